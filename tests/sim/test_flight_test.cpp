// Flight tests of the sample trainer with the headless test pilot, as a flight-test engineer flies
// them: on the ground, trimmed level flight, the phugoid, the power-off glide and the stall. The
// references are the textbook ones, from the aircraft's weight, wing and power.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "test_ground_fixture.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

constexpr float CRUISE = 50;    // m/s true airspeed of the trim
constexpr float HEIGHT = 1500;  // m above the airport, clear of the hills to the north

class TrainerFlightTest : public TestPilot {
 protected:
  // Trimmed hands-off in level flight at `speed`; the recording starts after the trim.
  void trimmed_at(float speed) {
    ASSERT_TRUE(load(TRAINER));
    start_in_air(HEIGHT, speed);
    msc.dt = LARGEST_STEP;
    ASSERT_TRUE(trim_level(speed, 60));
    ASSERT_NEAR(flt.tas, speed, 0.5f) << "no trim";
    ASSERT_NEAR(flt.vu, 0, 0.1f) << "no trim";
    log.clear();
  }
  // The stall speed of the wing at the present air density.
  float stall_speed() const { return std::sqrt(2 * weight_newtons() / (wth.rho * wing_area() * wing_clmax())); }
};

TEST_F(TrainerFlightTest, TheGearCarriesTheWeightStandingStill) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  msc.dt = LARGEST_STEP;
  for (int e = 0; e < pln.numen; e++) flt.eng_running[e] = 0;  // engine off: no slipstream over the wing
  ASSERT_TRUE(fly(8));
  const float W = weight_newtons();
  EXPECT_EQ(flt.on_ground, 1);
  EXPECT_NEAR(ground_fixture::gear_load(), W, 0.005f * W);
  EXPECT_GT(flt.gear_nrml[1] + flt.gear_nrml[2], flt.gear_nrml[0]) << "the mains take most of it";
  EXPECT_NEAR(flt.gear_nrml[1], flt.gear_nrml[2], 0.01f * W) << "left and right alike";
}

// Run-up on the brakes, hands off: full throttle tips the trainer onto its nose wheel by up to three
// degrees, as a tricycle trainer dips, and the brakes hold it; at every step.
// The dip takes the wheels' push on the levers they have as the nose goes down, which moves the
// mains' push aft of where it acts on level levers and lets the nose down a little further.
class BrakedRunUpTest : public TrainerFlightTest, public testing::WithParamInterface<float> {};

TEST_P(BrakedRunUpTest, FullThrottleOnTheBrakesDipsTheNoseLittleAndHolds) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  set_step(GetParam());
  ASSERT_TRUE(fly(3));
  const float at_rest = flt.the180;
  const double x0 = flt.loc_x, y0 = flt.loc_y;
  float dip = 0;
  ASSERT_TRUE(fly(10, [&](stick& s) {
    s.throttle = 1;
    dip = std::max(dip, std::fabs(flt.the180 - at_rest));
  }));
  RecordProperty("run_up_pitch_change_deg", std::to_string(dip));
  EXPECT_GT(flt.thrust[0], 1800.0f) << "full power";
  EXPECT_LE(dip, 3.0f) << "attitude at rest " << at_rest << " deg";
  EXPECT_EQ(flt.on_ground, 1);
  EXPECT_LT(std::hypot(flt.loc_x - x0, flt.loc_y - y0), 0.3);
}
INSTANTIATE_TEST_SUITE_P(Steps, BrakedRunUpTest, testing::ValuesIn(STEPS));

// Full power, brakes off, the nose held on the runway heading; at 1.1 times the stall speed the
// stick comes back to an 8-degree attitude. The ground roll is compared with the usual estimate
// from the mean acceleration: thrust from the engine's power at 0.7 of the lift-off speed at a
// propeller efficiency of 0.5, rolling friction 0.04 of the weight. The unsupercharged engine gives
// its rated power only at sea level: at the airport's density it gives the usual lapse of it.
TEST_F(TrainerFlightTest, RotatesAndLiftsOffWithinAPlausibleGroundRoll) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  msc.dt = 0.05f;
  ASSERT_TRUE(fly(1));
  const float W = weight_newtons(), m = flt.weight;
  const float v_stall = stall_speed();
  const double x0 = flt.loc_x, y0 = flt.loc_y;
  usr.brakes = 0;
  float roll = -1, lift_off_speed = 0;
  ASSERT_TRUE(fly(40, [&](stick& s) {
    s.throttle = 1;
    const bool rotating = flt.tas > 1.1f * v_stall || !flt.on_ground;
    s.pitch = rotating ? fltlim(0.1f * (8 - flt.the180) - 0.05f * flt.Q, -1, 1) : 0;
    s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
    s.roll = flt.on_ground ? fltlim(0.01f * heading_error(), -0.2f, 0.2f)
                           : fltlim(-0.05f * flt.phi180 - 0.02f * flt.P, -1, 1);
    if (roll < 0 && !flt.on_ground && flt.tas > v_stall) {
      roll = static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0));
      lift_off_speed = flt.tas;
    }
  }));
  ASSERT_GT(roll, 0) << "no lift-off";
  EXPECT_GT(height(), pln.h_eqlbm + 30) << "climbing away";
  const float power = pln.pmax * pln.numen * (1.132f * wth.rho_ratio - 0.132f);
  const float thrust = 0.5f * power / (0.7f * lift_off_speed);
  const float estimate = lift_off_speed * lift_off_speed / (2 * (thrust - 0.04f * W) / m);
  RecordProperty("ground_roll_m", std::to_string(roll));
  RecordProperty("ground_roll_estimate_m", std::to_string(estimate));
  RecordProperty("lift_off_speed_ms", std::to_string(lift_off_speed));
  RecordProperty("stall_speed_ms", std::to_string(v_stall));
  RecordProperty("density_ratio", std::to_string(wth.rho_ratio));
  EXPECT_GT(roll, 0.7f * estimate) << "estimate " << estimate << " m";
  EXPECT_LT(roll, 1.5f * estimate) << "estimate " << estimate << " m";
  EXPECT_GT(lift_off_speed, 1.1f * v_stall);
  EXPECT_LT(lift_off_speed, 1.6f * v_stall);
}

TEST_F(TrainerFlightTest, TrimmedLevelFlightHoldsSpeedAndHeightForAMinute) {
  ASSERT_NO_FATAL_FAILURE(trimmed_at(CRUISE));
  const float h0 = height(), v0 = flt.tas;
  ASSERT_TRUE(fly(60));
  float dv = 0, dh = 0;
  for (const sample& s : log) {
    dv = std::max(dv, std::fabs(s.tas - v0));
    dh = std::max(dh, std::fabs(s.height - h0));
  }
  RecordProperty("speed_band_ms", std::to_string(dv));
  RecordProperty("height_band_m", std::to_string(dh));
  EXPECT_LT(dv, 0.5f);
  EXPECT_LT(dh, 5.0f);
}

// From trim, 3 m/s more speed and hands off: speed and height trade to and fro with the period
// of the phugoid, pi sqrt(2) V / g, and the swing dies slowly.
TEST_F(TrainerFlightTest, PhugoidPeriodAndLightDamping) {
  ASSERT_NO_FATAL_FAILURE(trimmed_at(CRUISE));
  const float v0 = flt.tas;
  const double gain = (v0 + 3) / v0;
  flt.vx *= gain;
  flt.vy *= gain;
  flt.vz *= gain;
  ASSERT_TRUE(fly(75));

  // Speed crossings of the trim speed, downward and upward, and the peaks between them.
  std::vector<float> crossings, peaks;
  float peak = 0;
  for (size_t i = 1; i < log.size(); i++) {
    const float a = log[i - 1].tas - v0, b = log[i].tas - v0;
    if (std::fabs(b) > std::fabs(peak)) peak = b;
    if ((a > 0) != (b > 0)) {
      crossings.push_back(log[i - 1].t + (log[i].t - log[i - 1].t) * a / (a - b));
      peaks.push_back(std::fabs(peak));
      peak = 0;
    }
  }
  ASSERT_GE(crossings.size(), 5u) << "no oscillation";
  const float period = 2 * (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
  const float expected = con.pi * std::sqrt(2.0f) * v0 / wth.gravity;
  RecordProperty("phugoid_period_s", std::to_string(period));
  RecordProperty("phugoid_expected_s", std::to_string(expected));
  EXPECT_NEAR(period, expected, 0.2f * expected);
  // Peaks a whole period apart: lightly damped, neither growing fast nor dying at once.
  const float per_cycle = peaks[3] / peaks[1];
  RecordProperty("phugoid_amplitude_ratio_per_cycle", std::to_string(per_cycle));
  EXPECT_GT(per_cycle, 0.5f);
  EXPECT_LT(per_cycle, 1.1f);
  // Height swings against speed: energy is traded.
  float h_lo = 1e9f, h_hi = -1e9f;
  for (const sample& s : log) {
    h_lo = std::min(h_lo, s.height);
    h_hi = std::max(h_hi, s.height);
  }
  EXPECT_GT(h_hi - h_lo, 5.0f);
}

// Throttle closed, the speed held by the elevator until the glide settles, then the forces read
// from the flight model: lift and drag (along and across the path relative to the air, the
// propeller's force included) balance the weight along the path, and the energy lost over the
// last stretch is the drag's work.
TEST_F(TrainerFlightTest, PowerOffGlideBalancesLiftDragAndWeight) {
  ASSERT_NO_FATAL_FAILURE(trimmed_at(40));
  const float speed = 40;
  float pitch_hold = flt.the180;
  const auto glide = [&](stick& s) {
    // Too fast: the nose comes up.
    s.throttle = 0;
    pitch_hold = fltlim(pitch_hold + 0.1f * (flt.tas - speed) * msc.dt, -20, 15);
    pitch_to(s, pitch_hold + 0.5f * (flt.tas - speed));
    bank_to(s, fltlim(0.5f * heading_error(), -10, 10));
  };
  ASSERT_TRUE(fly(60, glide));
  ASSERT_NEAR(flt.tas, speed, 0.3f) << "not settled";
  log.clear();

  const float m = flt.weight, W = weight_newtons();
  const double e0 = m * wth.gravity * flt.loc_z + 0.5 * m * flt.tas * flt.tas;
  double work = 0;
  float lift_sum = 0, drag_sum = 0, cos_sum = 0, sin_sum = 0;
  int n = 0;
  ASSERT_TRUE(fly(20, [&](stick& s) {
    glide(s);
    const float a = flt.alpha * con.degtorad;
    const float drag = -flt.F_axil_aero - flt.F_axil_prop * std::cos(a) + flt.F_nrml_prop * std::sin(a);
    const float lift = flt.F_nrml_aero + flt.F_axil_prop * std::sin(a) + flt.F_nrml_prop * std::cos(a);
    const float gamma = -flt.vpath_air * con.degtorad;  // descent angle
    lift_sum += lift;
    drag_sum += drag;
    cos_sum += std::cos(gamma);
    sin_sum += std::sin(gamma);
    n++;
    work += static_cast<double>(drag) * flt.tas * msc.dt;
  }));
  const double e1 = m * wth.gravity * flt.loc_z + 0.5 * m * flt.tas * flt.tas;
  RecordProperty("glide_L_over_W", std::to_string(lift_sum / n / W));
  RecordProperty("glide_cos_gamma", std::to_string(cos_sum / n));
  RecordProperty("glide_D_over_W", std::to_string(drag_sum / n / W));
  RecordProperty("glide_sin_gamma", std::to_string(sin_sum / n));
  RecordProperty("glide_energy_lost_J", std::to_string(e0 - e1));
  RecordProperty("glide_drag_work_J", std::to_string(work));
  EXPECT_NEAR(lift_sum / n / W, cos_sum / n, 0.01f * cos_sum / n);
  EXPECT_NEAR(drag_sum / n / W, sin_sum / n, 0.01f * sin_sum / n);
  EXPECT_GT(sin_sum / n, 0.03f) << "a glide, not level flight";
  EXPECT_NEAR(e0 - e1, work, 0.02 * work);
}

// Throttle closed in level flight, the height held with the elevator as the speed bleeds off until
// the wing no longer holds it: the least speed is the stall speed of the wing's lift coefficient.
TEST_F(TrainerFlightTest, StallSpeedInASlowDeceleration) {
  ASSERT_NO_FATAL_FAILURE(trimmed_at(35));
  const float target = height();
  float pitch_hold = flt.the180;
  float least = 1e9f;
  ASSERT_TRUE(fly(60, [&](stick& s) {
    s.throttle = 0;
    const float climb_wanted = fltlim(0.1f * (target - height()), -2, 2);
    pitch_hold = fltlim(pitch_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -15, 30);
    pitch_to(s, pitch_hold + 0.5f * (climb_wanted - flt.vu));
    bank_to(s, 0);
    if (height() > target - 30) least = std::min(least, flt.tas);
  }));
  EXPECT_LT(height(), target - 30) << "the wing held the height down to " << least << " m/s";
  const float expected = stall_speed();
  RecordProperty("least_speed_ms", std::to_string(least));
  RecordProperty("stall_speed_ms", std::to_string(expected));
  EXPECT_NEAR(least, expected, 0.1f * expected) << "CLmax " << wing_clmax() << ", S " << wing_area() << " m2";
}

}  // namespace
