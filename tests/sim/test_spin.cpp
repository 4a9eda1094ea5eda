// The trainer's spin at the frame steps the simulator flies, against the same spin flown at a
// millisecond step where taking the damping at the end of the step changes nothing. The lift's
// damping is gathered from the straight-line lift slope; past the stall the lift curve is flat or
// falls, so that damping is stiffer than the forces' own there. It must not brake the
// autorotation: the developed spin turns, rolls and yaws at every step as at the short one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "frame.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

constexpr float ALTITUDE = 5000;     // m above flat sea-level land: the spin loses about 2,800 m
constexpr float ENTRY_TIME = 10;     // s from the pull into the stall until the spin counts as developed
// s of the developed spin that are averaged: it swings once a second between 20 and 250 deg/s of
// roll, and only the mean over some ten turns is the same whatever the step.
constexpr float MEASURED_TIME = 45;
constexpr float REFERENCE_STEP = 0.001f;
constexpr int LEFT_WING = 4, RIGHT_WING = 5;

enum class load_kind { empty, maximum };

// The developed spin's means: body rates and the turn about the vertical (deg/s), sink (m/s),
// and the share of frames in which a wing was stalled.
struct spin_figures {
  float roll = 0, yaw = 0, turn = 0, sink = 0, stalled = 0;
};

std::string describe(const spin_figures& f) {
  return "roll " + std::to_string(f.roll) + " yaw " + std::to_string(f.yaw) + " turn " + std::to_string(f.turn) +
         " deg/s, sink " + std::to_string(f.sink) + " m/s, stalled " + std::to_string(f.stalled);
}

class SpinTest : public TestPilot, public testing::WithParamInterface<load_kind> {
 protected:
  // Level over flat land at 1.2 times the stall speed, at the empty weight with no fuel or at the
  // maximum weight.
  void start(load_kind weight) {
    ASSERT_TRUE(load(TRAINER));
    ground_fixture::flat_region(0, 0);
    usr.sit_x = usr.sit_z = 50 * ground_fixture::CELL;
    usr.sit_y = ALTITUDE;
    usr.sit_psi = 0;
    usr.sit_v = 30;
    set_fltvars(START_POSITION);
    if (weight == load_kind::empty) {
      flt.payload = 0;
      flt.fuel = 0;
    } else {
      flt.payload = pln.m_max - pln.m_empty - flt.fuel - flt.jett_load;
    }
    const float mass = pln.m_empty + flt.payload + flt.fuel + flt.jett_load;
    const float stall = std::sqrt(2 * wth.gravity * mass / (wth.rho * wing_area() * wing_clmax()));
    const double gain = 1.2f * stall / std::sqrt(flt.vx * flt.vx + flt.vy * flt.vy + flt.vz * flt.vz);
    flt.vx *= gain;
    flt.vy *= gain;
    flt.vz *= gain;
    ground = 0;
    heading = flt.psi180;
    usr.brakes = 0;
  }

  // Full aft stick, full right rudder, power idle, held from the stall through the entry into the
  // developed spin, which is then averaged. Says in `flown` whether the flight went to its end.
  spin_figures spin(load_kind weight, float step, bool* flown) {
    spin_figures f;
    *flown = false;
    start(weight);
    if (HasFatalFailure()) return f;
    msc.dt = step;
    msc.frames_per_tenth = frames_per_tenth_for(step);
    const auto pro_spin = [](stick& s) { s = {1, 0, 1, 0}; };
    if (!fly(ENTRY_TIME, pro_spin)) return f;
    const double z0 = flt.loc_z;
    int n = 0;
    const bool spun = fly(MEASURED_TIME, [&](stick& s) {
      pro_spin(s);
      const float the = flt.the180 * con.degtorad, phi = flt.phi180 * con.degtorad;
      f.roll += flt.P;
      f.yaw += flt.R;
      f.turn += -std::sin(the) * flt.P + std::sin(phi) * std::cos(the) * flt.Q + std::cos(phi) * std::cos(the) * flt.R;
      f.stalled += flt.stalled[LEFT_WING] || flt.stalled[RIGHT_WING] ? 1.0f : 0.0f;
      n++;
    });
    if (!spun || n == 0) return f;
    *flown = true;
    f.roll /= n;
    f.yaw /= n;
    f.turn /= n;
    f.stalled /= n;
    f.sink = static_cast<float>(z0 - flt.loc_z) / (n * step);
    return f;
  }
};

TEST_P(SpinTest, TheDevelopedSpinTurnsAtEveryStepAsAtAMillisecond) {
  bool flown = false;
  const spin_figures reference = spin(GetParam(), REFERENCE_STEP, &flown);
  ASSERT_TRUE(flown);
  RecordProperty("reference", describe(reference));
  // A spin: stalled, turning fast and rolling into the turn, not a spiral dive.
  ASSERT_GT(reference.stalled, 0.5f) << describe(reference);
  ASSERT_GT(reference.turn, 60.0f) << describe(reference);
  ASSERT_GT(reference.roll, 60.0f) << describe(reference);
  for (float step : STEPS) {
    SCOPED_TRACE("step " + std::to_string(step) + " s");
    const spin_figures at_step = spin(GetParam(), step, &flown);
    ASSERT_TRUE(flown);
    RecordProperty("step_" + std::to_string(step), describe(at_step));
    EXPECT_NEAR(at_step.roll, reference.roll, 0.1f * reference.roll) << describe(at_step);
    EXPECT_NEAR(at_step.yaw, reference.yaw, 0.1f * reference.yaw) << describe(at_step);
    EXPECT_NEAR(at_step.turn, reference.turn, 0.1f * reference.turn) << describe(at_step);
  }
}

INSTANTIATE_TEST_SUITE_P(Weights, SpinTest, testing::Values(load_kind::empty, load_kind::maximum),
                         [](const testing::TestParamInfo<load_kind>& info) {
                           return info.param == load_kind::empty ? "Empty" : "Maximum";
                         });

}  // namespace
