// Flight tests of the sample trainer at its maximum weight in standard sea-level air, against the
// handbook figures of its class (a 160 hp high-wing trainer): ground roll and lift-off, static
// thrust, stall speeds, best climb, cruise and full-throttle rpm, the power for level flight at
// 90 kt, glide ratio, phugoid, brakes and idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

constexpr float KT = 0.514444f;     // m/s per knot
constexpr float FPM = 0.00508f;     // m/s per ft/min
constexpr float RPM = 0.10472f;     // rad/s per rpm
constexpr float FT = 0.3048f;       // m per ft

class MaxWeightTest : public TestPilot {
 protected:
  // The trainer loaded to its maximum weight.
  void load_heavy() {
    ASSERT_TRUE(load(TRAINER));
    flt.payload = pln.m_max - pln.m_empty - flt.fuel - flt.jett_load;
    ASSERT_GT(flt.payload, 0.0f);
  }
  // Level at `altitude` m above sea level over flat land at sea level, heading north: nothing to
  // run into however far the test flies.
  void start_heavy_in_air(float altitude, float speed) {
    ASSERT_NO_FATAL_FAILURE(load_heavy());
    ground_fixture::flat_region(0, 0);
    usr.sit_x = usr.sit_z = 50 * ground_fixture::CELL;
    usr.sit_y = altitude;
    usr.sit_psi = 0;
    usr.sit_v = speed;
    set_fltvars(START_POSITION);
    ground = 0;
    heading = flt.psi180;
    controls = stick{};
    controls.throttle = flt.throttle_req[0];
    usr.brakes = 0;
    flt.payload = pln.m_max - pln.m_empty - flt.fuel - flt.jett_load;
    set_step(0.05f);
  }
  float heavy_weight() const { return pln.m_max; }
  float rpm() const { return flt.eng_speed[0] / RPM; }

  // How the elevator answers a speed error: pitch attitude (deg) per m/s, and its rate (deg/s) per
  // m/s that finds the trim.
  struct speed_gain {
    float proportional, integral;
  };
  static constexpr speed_gain GENTLE{0.5f, 0.1f};
  // Settles the speed in about 30 s after a change of power, where the gentle hold swings for a
  // minute.
  static constexpr speed_gain FIRM{1.5f, 0.3f};

  // Holds `speed` (m/s true) with the elevator and the wings level on the heading, at a throttle
  // chosen by `throttle_rule`, for `seconds`.
  template <typename Throttle>
  bool hold_speed(float speed, float seconds, Throttle throttle_rule, speed_gain gain = GENTLE) {
    float pitch_hold = flt.the180;
    return fly(seconds, [&](stick& s) {
      s.throttle = throttle_rule();
      pitch_hold = fltlim(pitch_hold + gain.integral * (flt.tas - speed) * msc.dt, -20, 20);
      pitch_to(s, pitch_hold + gain.proportional * (flt.tas - speed));
      bank_to(s, fltlim(0.5f * heading_error(), -10, 10));
    });
  }
};

TEST_F(MaxWeightTest, TheBrakesHoldAtFullPowerAndTheStaticThrustIsTheClasss) {
  ASSERT_NO_FATAL_FAILURE(load_heavy());
  start_on_runway();
  set_step(0.05f);
  ASSERT_TRUE(fly(2));
  const double x0 = flt.loc_x, y0 = flt.loc_y;
  ASSERT_TRUE(fly(10, [](stick& s) { s.throttle = 1; }));
  const float moved = static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0));
  RecordProperty("braked_creep_m", std::to_string(moved));
  RecordProperty("static_thrust_N", std::to_string(flt.thrust[0]));
  RecordProperty("static_rpm", std::to_string(rpm()));
  EXPECT_LT(moved, 0.3f);
  EXPECT_GT(flt.thrust[0], 1800.0f);
  EXPECT_LT(flt.thrust[0], 2700.0f);
}

TEST_F(MaxWeightTest, TakeOffRollAndLiftOffSpeed) {
  ASSERT_NO_FATAL_FAILURE(load_heavy());
  start_on_runway();
  set_step(0.05f);
  ASSERT_TRUE(fly(1));
  const double x0 = flt.loc_x, y0 = flt.loc_y;
  usr.brakes = 0;
  float roll = -1, lift_off = 0;
  ASSERT_TRUE(fly(45, [&](stick& s) {
    s.throttle = 1;
    const bool rotating = flt.kias > 50 || !flt.on_ground;
    if (rotating)
      pitch_to(s, 10);  // the attitude of a normal lift-off in this class
    else
      s.pitch = 0;
    s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
    s.roll = flt.on_ground ? fltlim(0.01f * heading_error(), -0.2f, 0.2f)
                           : fltlim(-0.05f * flt.phi180 - 0.02f * flt.P, -1, 1);
    if (roll < 0 && !flt.on_ground) {
      roll = static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0));
      lift_off = flt.kias;
    }
  }));
  RecordProperty("ground_roll_m", std::to_string(roll));
  RecordProperty("lift_off_kias", std::to_string(lift_off));
  ASSERT_GT(roll, 0) << "no lift-off";
  EXPECT_GT(roll, 250.0f);
  EXPECT_LT(roll, 450.0f);
  EXPECT_GT(lift_off, 55.0f);
  EXPECT_LT(lift_off, 72.0f);
}

// Throttle closed, height held as the speed bleeds off: the least indicated speed is the stall.
class StallTest : public MaxWeightTest, public testing::WithParamInterface<int> {};

TEST_P(StallTest, StallSpeedFlapsUpAndFull) {
  const int flaps = GetParam();
  ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(1500, 40));
  flt.flap_req = flt.flap_detent = flaps;
  ASSERT_TRUE(trim_level(40, 40));
  const float target = height();
  float pitch_hold = flt.the180, least = 1e9f;
  ASSERT_TRUE(fly(70, [&](stick& s) {
    s.throttle = 0;
    const float climb_wanted = fltlim(0.1f * (target - height()), -2, 2);
    pitch_hold = fltlim(pitch_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -15, 30);
    pitch_to(s, pitch_hold + 0.5f * (climb_wanted - flt.vu));
    bank_to(s, 0);
    if (height() > target - 30) least = std::min(least, flt.kias);
  }));
  RecordProperty("stall_kias", std::to_string(least));
  EXPECT_LT(height(), target - 30) << "the wing held the height down to " << least << " kt";
  if (flaps == 0) {
    EXPECT_GT(least, 45.0f);
    EXPECT_LT(least, 58.0f);
  } else {
    EXPECT_GT(least, 40.0f);
    EXPECT_LT(least, 53.0f);
  }
}
INSTANTIATE_TEST_SUITE_P(Flaps, StallTest, testing::Values(0, 50));

// Full throttle near sea level at the best-climb speed of the class (74 kt), from level flight:
// once the speed has settled, the steady climb over 30 s, at each step the program takes.
class BestClimbTest : public MaxWeightTest, public testing::WithParamInterface<float> {};

TEST_P(BestClimbTest, SteadyBestClimbRate) {
  ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(30, 74 * KT));
  set_step(GetParam());
  ASSERT_TRUE(hold_speed(74 * KT, 30, [] { return 1.0f; }, FIRM));
  // Two halves: a climb still falling off reads more in the first.
  float climb[2] = {}, slowest = 1e9f, fastest = 0;
  int n[2] = {};
  for (int half = 0; half < 2; half++)
    ASSERT_TRUE(hold_speed(74 * KT, 15, [&] {
      climb[half] += flt.vu;
      n[half]++;
      slowest = std::min(slowest, flt.tas);
      fastest = std::max(fastest, flt.tas);
      return 1.0f;
    }, FIRM));
  const float first = climb[0] / n[0] / FPM, second = climb[1] / n[1] / FPM;
  const float fpm = (climb[0] + climb[1]) / (n[0] + n[1]) / FPM;
  RecordProperty("best_climb_fpm", std::to_string(fpm));
  RecordProperty("best_climb_top_ft", std::to_string(height() / FT));
  EXPECT_NEAR(slowest / KT, 74, 0.5f) << "the speed has not settled";
  EXPECT_NEAR(fastest / KT, 74, 0.5f) << "the speed has not settled";
  EXPECT_NEAR(first, second, 20) << "the climb has not settled";
  EXPECT_LT(height(), 1000 * FT) << "no longer near sea level";
  EXPECT_GE(fpm, 650.0f);
  EXPECT_LT(fpm, 900.0f);
}
INSTANTIATE_TEST_SUITE_P(Steps, BestClimbTest, testing::ValuesIn(STEPS));

// Level at 2000 ft with 75 % power, and at full throttle: speed and engine speed.
TEST_F(MaxWeightTest, CruiseAtSeventyFivePercentAndFullThrottleRpm) {
  ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(2000 * FT, 55));
  const float target = height();
  float thro = 0.7f, pitch_hold = flt.the180;
  const auto level = [&](stick& s, float power_share) {
    const float climb_wanted = fltlim(0.1f * (target - height()), -2, 2);
    pitch_hold = fltlim(pitch_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -15, 20);
    pitch_to(s, pitch_hold + 0.5f * (climb_wanted - flt.vu));
    if (power_share < 1) thro = fltlim(thro + 0.3f * (power_share - flt.power[0] / pln.pmax) * msc.dt, 0, 1);
    s.throttle = power_share < 1 ? thro : 1.0f;
    bank_to(s, fltlim(0.5f * heading_error(), -10, 10));
  };
  ASSERT_TRUE(fly(150, [&](stick& s) { level(s, 0.75f); }));
  RecordProperty("cruise_75_ktas", std::to_string(flt.tas / KT));
  RecordProperty("cruise_75_rpm", std::to_string(rpm()));
  RecordProperty("cruise_75_power_share", std::to_string(flt.power[0] / pln.pmax));
  EXPECT_NEAR(flt.power[0] / pln.pmax, 0.75f, 0.03f);
  EXPECT_NEAR(flt.vu, 0, 0.3f);
  EXPECT_GT(flt.tas / KT, 100.0f);
  EXPECT_LT(flt.tas / KT, 125.0f);
  EXPECT_LE(rpm(), 2700.0f);
  ASSERT_TRUE(fly(120, [&](stick& s) { level(s, 1.0f); }));
  RecordProperty("full_throttle_ktas", std::to_string(flt.tas / KT));
  RecordProperty("full_throttle_rpm", std::to_string(rpm()));
  EXPECT_LE(rpm(), 2700.0f);
}

// Level at 90 kt true near sea level: the class needs about 80 of its 160 hp.
TEST_F(MaxWeightTest, LevelFlightAtNinetyKnotsNeedsHalfThePower) {
  ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(300, 90 * KT));
  ASSERT_TRUE(trim_level(90 * KT, 90));
  ASSERT_NEAR(flt.tas, 90 * KT, 0.5f) << "no trim";
  ASSERT_NEAR(flt.vu, 0, 0.2f) << "no trim";
  const float hp = flt.power[0] / con.hptowatt;
  RecordProperty("level_90kt_hp", std::to_string(hp));
  EXPECT_GT(hp, 70.0f);
  EXPECT_LT(hp, 90.0f);
}

// Power off, glides at speeds about the best glide: the best ratio of distance to height lost,
// and the engine keeps its idle speed all the while.
TEST_F(MaxWeightTest, BestGlideRatioAndIdleRpm) {
  float best = 0, least_rpm = 1e9f;
  for (float kt : {60.0f, 65.0f, 70.0f, 75.0f, 80.0f}) {
    ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(1500, kt * KT));
    ASSERT_TRUE(hold_speed(kt * KT, 40, [] { return 0.0f; }));
    const double x0 = flt.loc_x, y0 = flt.loc_y, z0 = flt.loc_z;
    ASSERT_TRUE(hold_speed(kt * KT, 20, [&] {
      least_rpm = std::min(least_rpm, rpm());
      return 0.0f;
    }));
    const double ratio = std::hypot(flt.loc_x - x0, flt.loc_y - y0) / (z0 - flt.loc_z);
    RecordProperty("glide_ratio_" + std::to_string(static_cast<int>(kt)) + "kt", std::to_string(ratio));
    best = std::max(best, static_cast<float>(ratio));
  }
  RecordProperty("best_glide_ratio", std::to_string(best));
  RecordProperty("least_idle_rpm", std::to_string(least_rpm));
  EXPECT_GE(best, 8.5f);
  EXPECT_LE(best, 10.0f);
  EXPECT_GT(least_rpm, 500.0f);
}

// From trim at 90 kt, 3 m/s more speed and hands off: the period of the speed's swing.
TEST_F(MaxWeightTest, PhugoidPeriod) {
  ASSERT_NO_FATAL_FAILURE(start_heavy_in_air(1500, 90 * KT));
  ASSERT_TRUE(trim_level(90 * KT, 60));
  log.clear();
  const float v0 = flt.tas;
  const double gain = (v0 + 3) / v0;
  flt.vx *= gain;
  flt.vy *= gain;
  flt.vz *= gain;
  ASSERT_TRUE(fly(90));
  std::vector<float> crossings;
  for (size_t i = 1; i < log.size(); i++) {
    const float a = log[i - 1].tas - v0, b = log[i].tas - v0;
    if ((a > 0) != (b > 0)) crossings.push_back(log[i - 1].t + (log[i].t - log[i - 1].t) * a / (a - b));
  }
  ASSERT_GE(crossings.size(), 4u) << "no oscillation";
  const float period = 2 * (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
  RecordProperty("phugoid_period_s", std::to_string(period));
  EXPECT_GT(period, 18.0f);
  EXPECT_LT(period, 30.0f);
}

}  // namespace
