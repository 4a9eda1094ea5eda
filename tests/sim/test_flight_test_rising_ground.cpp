// The sample trainer with the test pilot off level ground: flown at climb speed into the mountain
// slope north-east of the start airport with the throttle then full, and turned on the runway by
// the roll axis until the aileron lays it on a wing tip; at every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "bodies_gear.h"
#include "data_output.h"
#include "gear_contact.h"
#include "local_coords.h"
#include "start_states.h"
#include "test_pilot.h"
#include "usr.h"
#include "wth.h"

using namespace test_pilot;

namespace {

class RisingGroundTest : public TestPilot {
 protected:
  // Kinetic energy, of the motion and of the rotation, and potential energy per kg (m^2/s^2).
  static double energy() {
    const double p = flt.Prad, q = flt.Qrad, r = flt.Rrad;
    return 0.5 * (flt.vx * flt.vx + flt.vy * flt.vy + flt.vz * flt.vz) +
           0.5 * (pln.Jxx_unitmass * p * p + pln.Jyy_unitmass * q * q + pln.Jzz_unitmass * r * r) +
           wth.gravity * flt.loc_z;
  }
  // The engines' power per kg along the path (W/kg) in the last sub-step.
  static double thrust_power() {
    const world_force f = body_to_world(flt.F_axil_prop, flt.F_side_prop, flt.F_nrml_prop, flt.sinthe, flt.costhe,
                                        flt.sinpsi, flt.cospsi, flt.sinphi, flt.cosphi);
    return (f.east * flt.vx + f.north * flt.vy + f.up * flt.vz) / flt.weight;
  }
  // The air's power per kg on the aircraft (W/kg): its drag, in still air.
  static double air_power() {
    const world_force f =
        body_to_world(flt.F_axil_aero, flt.F_side_aero, flt.F_nrml_aero, flt.sinvpath_air, flt.cosvpath_air,
                      flt.sinhpath_air, flt.coshpath_air, flt.sinphi_path, flt.cosphi_path);
    return (f.east * flt.vx + f.north * flt.vy + f.up * flt.vz) / flt.weight;
  }
};

// The step and whether the trainer flies at its maximum weight (else with no payload).
class IntoTheHillTest : public RisingGroundTest, public testing::WithParamInterface<std::tuple<float, bool>> {};

// 65 KCAS at 15 m above the foot of the 13-degree slope, held at 8 degrees nose up, full
// throttle: the trainer meets the hillside. Either that is a crash, or on its wheels it gains no
// energy beyond what the propeller gives and the air takes: over no stretch of the roll does the
// gear do work on the aircraft, so it does not climb the mountain on its wheels.
TEST_P(IntoTheHillTest, AtClimbSpeedTheWheelsGiveNoEnergy) {
  ASSERT_TRUE(load(TRAINER));
  start_along_runway(11600, 15, 65 / con.msctokts);
  set_step(std::get<0>(GetParam()));
  flt.payload = std::get<1>(GetParam()) ? pln.m_max - pln.m_empty - flt.fuel - flt.jett_load : 0;
  elev_hold = 0;
  // The gear's work per kg so far (m^2/s^2), the least it was, and the most it rose above that.
  double gear_work = 0, least = 0, most_given = 0, climbed = 0, rolled = 0;
  bool crashed = false;
  const int frames = static_cast<int>(40 / msc.dt);
  for (int n = 0; n < frames && !crashed; n++) {
    // The roll axis steers the nose wheel on the ground: hands off it.
    pitch_to(controls, 8);
    controls.throttle = 1;
    const double e0 = energy(), z0 = flt.loc_z, x0 = flt.loc_x, y0 = flt.loc_y;
    const frame_end end = step_one_frame();
    ASSERT_NE(end, FRAME_RESTARTED) << "the guard restarted the flight";
    crashed = end == FRAME_CRASHED;
    ASSERT_TRUE(std::isfinite(energy()));
    if (crashed || !flt.on_ground) continue;
    gear_work += energy() - e0 - (thrust_power() + air_power()) * msc.dt;
    least = std::min(least, gear_work);
    most_given = std::max(most_given, gear_work - least);
    climbed += flt.loc_z - z0;
    rolled += std::hypot(flt.loc_x - x0, flt.loc_y - y0);
  }
  if (crashed) return;
  EXPECT_LT(most_given, 10.0) << "m^2/s^2 the wheels gave; rolled " << rolled << " m, climbed " << climbed << " m";
}

// Full power from the runway with the roll axis held over, which steers the nose wheel: the
// trainer turns at what its wheel and the tyres' grip allow, on its wheels. With the yoke pushed and
// a third of the aileron (the README's ground loop) it circles on them for a minute, no tip
// touching. With the aileron full over and the yoke a touch back, near flying speed the aileron
// lifts one wheel and lays the trainer over its gear onto the other wing's tip: the tip's load shows
// in the data output beside the wheels', and dragged along the ground for more than a moment the
// tip strikes, a crash; the trainer does not circle on it. (With the yoke centred the nose stays
// down, the wing pressing the trainer onto its nose and downwind main wheel, and it runs on them
// leaning about 20 degrees, clear of its tip.) The same push without the aileron runs straight
// down the runway.
class LeaningTest : public RisingGroundTest, public testing::WithParamInterface<float> {};

TEST_P(LeaningTest, TheRollAxisTurnsTheTrainerOnItsWheelsUntilTheAileronLaysItOnATip) {
  struct push_case {
    const char* name;
    float pitch, roll, seconds;
    bool tips;
  };
  const push_case cases[] = {{"yoke pushed, aileron a third left", -0.43f, -0.31f, 60, false},
                             {"yoke a touch back, aileron full left", 0.1f, -1, 40, true},
                             {"yoke centred, aileron full left", 0, -1, 40, false},
                             {"yoke pushed, no aileron", -0.43f, 0, 15, false}};
  for (const push_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    set_step(GetParam());
    usr.brakes = 0;
    int leaning = 0, shown = 0;
    bool crashed = false;
    float turned = 0;
    const int frames = static_cast<int>(c.seconds / msc.dt);
    for (int n = 0; n < frames && !crashed; n++) {
      controls.throttle = 1;
      controls.pitch = c.pitch;
      controls.roll = c.roll;
      const float psi_before = flt.psi180;
      const frame_end end = step_one_frame();
      ASSERT_NE(end, FRAME_RESTARTED) << n * msc.dt << " s";
      crashed = end == FRAME_CRASHED;
      if (crashed) continue;
      turned += std::fabs(wrap_angle180(flt.psi180 - psi_before));
      if (!(flt.airframe_nrml > 0)) continue;
      leaning++;
      float v[4];
      group_values(39, v);
      if (v[3] > 0) shown++;
    }
    EXPECT_EQ(crashed, c.tips) << "on a wing tip for " << leaning * msc.dt << " s";
    EXPECT_EQ(shown, leaning) << shown << " of " << leaning << " frames";
    if (c.tips) {
      EXPECT_GT(leaning, 0);
    } else {
      EXPECT_EQ(leaning, 0) << "frames on a wing tip";
    }
    if (c.roll == 0) {
      EXPECT_LT(std::fabs(heading_error()), 5.0f);
    } else if (!c.tips) {
      EXPECT_GT(turned, 360.0f) << "degrees: circles on its wheels";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StepsAndWeights, IntoTheHillTest,
                         testing::Combine(testing::ValuesIn(STEPS), testing::Bool()));
INSTANTIATE_TEST_SUITE_P(Steps, LeaningTest, testing::ValuesIn(STEPS));

}  // namespace
