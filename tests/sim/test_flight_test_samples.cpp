// Flight tests of the other sample aircraft with the headless test pilot: the twin-jet accelerates
// and climbs, and slows at idle; the helicopter lifts off and hovers, the float plane takes off
// from water; and a flight state that stops being a number fails the flight at once.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "frame.h"
#include "keys.h"
#include "plat_msg.h"
#include "test_pilot.h"
#include "usr.h"
#include "wth.h"

using namespace test_pilot;

namespace {

class SampleFlightTest : public TestPilot {
 protected:
  float stall_speed() const { return std::sqrt(2 * weight_newtons() / (wth.rho * wing_area() * wing_clmax())); }

  // Full power from rest, straight along the start heading; past `rotate` times the stall speed the
  // nose comes up to `climb_pitch` and stays there.
  bool take_off(float rotate, float climb_pitch, float seconds) {
    if (!fly(0.5f)) return false;
    const float v_rotate = rotate * stall_speed();
    usr.brakes = 0;
    return fly(seconds, [&](stick& s) {
      s.throttle = 1;
      if (flt.tas > v_rotate || !flt.on_ground)
        pitch_to(s, climb_pitch);
      else
        s.pitch = 0;
      s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
      if (flt.on_ground)
        s.roll = fltlim(0.01f * heading_error(), -0.2f, 0.2f);
      else
        bank_to(s, 0);
      lowest_airborne_speed = flt.on_ground ? 1e9f : std::min(lowest_airborne_speed, flt.tas);
    });
  }
  float lowest_airborne_speed = 1e9f;

  // The helicopter pilot's hover `above` m over the ground at `rest`.
  void hover(stick& s, float rest, float above) { hover_hands(s, rest, above, collective, pitch_hold, bank_hold); }
  float collective = 0.3f, pitch_hold = 0, bank_hold = 0;

  // F1 through the key handler every 2 s until the helicopter is off the ground and climbing at
  // `climb` m/s; false (with a failure) when it does not lift off within a minute.
  bool lift_off_by_keys(float climb) {
    levers_by_keys = true;
    float since_press = 0, waited = 0;
    while (flt.on_ground || flt.vu < climb) {
      if (waited >= 60) {
        ADD_FAILURE() << "no lift-off at " << flt.prop_pitch[0] << " deg of collective";
        return false;
      }
      since_press += msc.dt;
      if (since_press >= 2) {
        translate_key(VK_F1, 0);
        since_press = 0;
      }
      if (!fly(msc.dt)) return false;
      waited += msc.dt;
    }
    return true;
  }

  // The keyed lift-offs: F1 until the helicopter is off the ground and climbing at `climb` m/s.
  // A lift-off to a climb (m/s), and how long (s) the helicopter then holds its heading hands-off in
  // the sample weather, within how many degrees.
  struct lift_off_case {
    const char* name;
    float climb;
    float holds_for, heading_within;
  };
  static constexpr lift_off_case LIFT_OFFS[] = {{"just off the ground", 0.25f, 20, 20},
                                                {"climbing 300 ft/min", 1.52f, 30, 10}};

  // Nothing touched for `seconds`: the largest change of heading and the largest bank on the way
  // (degrees); `flown` is false when the flight state went bad.
  struct hands_off_flight {
    bool flown;
    float turned, bank;
  };
  hands_off_flight hands_off(float seconds) {
    const float heading_then = flt.psi180;
    hands_off_flight f{false, 0, 0};
    f.flown = fly(seconds, [&](stick&) {
      f.turned = std::max(f.turned, std::fabs(wrap_angle180(flt.psi180 - heading_then)));
      f.bank = std::max(f.bank, std::fabs(flt.phi180));
    });
    return f;
  }

  // The helicopter lifted off the runway into a hover `above` m high, held for `seconds`; returns
  // the height of the ground at rest.
  float hovering(float above, float seconds) {
    start_on_runway();
    set_step(0.05f);
    usr.brakes = 0;
    const float rest = height();
    EXPECT_TRUE(fly(seconds, [&](stick& s) { hover(s, rest, above); }));
    return rest;
  }
};

TEST_F(SampleFlightTest, TheTwinjetAcceleratesAndClimbs) {
  ASSERT_TRUE(load(TWINJET));
  start_on_runway();
  set_step(0.05f);
  ASSERT_TRUE(take_off(1.2f, 10, 60));
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_GT(height(), 150.0f);
  EXPECT_GT(flt.vu, 3.0f);
  EXPECT_GT(flt.tas, lowest_airborne_speed + 5) << "still accelerating after lift-off";
}

// Level at 250 kt some 2600 m over the airport, then the power levers to idle for 30 s with the
// height held: a light jet slows by one or two knots a second, faster with its gear down.
TEST_F(SampleFlightTest, TheTwinjetSlowsAtIdleInLevelFlight) {
  constexpr float KNOT = 0.5144f;
  constexpr float CRUISE = 250 * KNOT;
  struct idle_case {
    int gear;
    float least_lost_kt, most_lost_kt;
  };
  const idle_case cases[] = {{0, 35, 65}, {1, 45, 80}};
  float lost[2] = {};
  for (const idle_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << (c.gear ? "down" : "up"));
    ASSERT_TRUE(load(TWINJET));
    start_in_air(2600, CRUISE);
    set_step(0.05f);
    ASSERT_TRUE(trim_level(CRUISE, 90, 0.005f));  // gently: near its target the spool answers slowly
    EXPECT_NEAR(flt.tas, CRUISE, 3 * KNOT) << "trimmed at 250 kt";
    usr.gear_handle = c.gear;
    for (int& leg : usr.gear_down) leg = c.gear;
    const float before = flt.tas;
    // No speed it could slow to: the levers stay at idle while the height is held.
    ASSERT_TRUE(trim_level(0, 30));
    EXPECT_EQ(flt.throttle_req[0], 0.0f);
    EXPECT_NEAR(height(), 2600, 20);
    lost[c.gear] = (before - flt.tas) / KNOT;
    EXPECT_GT(lost[c.gear], c.least_lost_kt);
    EXPECT_LT(lost[c.gear], c.most_lost_kt);
  }
  EXPECT_GT(lost[1], lost[0] + 6) << "the gear's drag";
}

// The seaplane way: full power with the nose held up at 8 degrees through the hump until the floats
// plane and the wing lifts the aircraft off, within the run a float plane of the class needs; on
// calm water and into the sample weather's waves (0.3 m high, 10 m long, 2 m/s), at every step the
// simulator allows.
TEST_F(SampleFlightTest, TheFloatPlaneTakesOffFromWater) {
  struct water_case {
    const char* name;
    float wave_height, wave_length, wave_speed;
  };
  const water_case waters[] = {{"calm water", 0, 0, 0}, {"the sample waves", 0.3f, 10, 2}};
  for (const water_case& w : waters)
    for (const float step : STEPS) {
      SCOPED_TRACE(std::string(w.name) + " at " + std::to_string(step) + " s");
      ASSERT_TRUE(load(FLOATPLANE));
      start_on_water();
      set_step(step);
      wth.wave_h = w.wave_height;
      wth.wave_l = w.wave_length;
      wth.wave_spd = w.wave_speed;
      wth.wave_dir = 0;  // from ahead
      ASSERT_TRUE(fly(3));
      EXPECT_EQ(flt.on_ground, 1) << "floating";
      EXPECT_LT(std::fabs(flt.vu), w.wave_height == 0 ? 0.2f : 0.5f) << "at rest, or rocking with the waves";
      const double x0 = flt.loc_x, y0 = flt.loc_y;
      float run = -1, fastest = 0;
      ASSERT_TRUE(fly(60, [&](stick& s) {
        s.throttle = 1;
        pitch_to(s, 8);
        bank_to(s, 0);
        s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
        fastest = std::max(fastest, flt.tas);
        if (run < 0 && !flt.on_ground && height() > 3)
          run = static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0));
      }));
      RecordProperty(std::string("water_run_m ") + w.name + " " + std::to_string(step), std::to_string(run));
      ASSERT_GT(run, 0) << "no lift-off: at most " << fastest << " m/s (stall speed " << stall_speed() << " m/s)";
      EXPECT_LT(run, 1000.0f);
      EXPECT_EQ(flt.on_ground, 0);
      EXPECT_GT(height(), 30.0f);
    }
}

// Lift-off from the runway and a hover at 5 m.
TEST_F(SampleFlightTest, TheHelicopterLiftsOffAndHovers) {
  ASSERT_TRUE(load(ROTOR));
  ASSERT_TRUE(pln.is_heli);
  const float rest = hovering(5, 20);
  float lowest = 1e9f, highest = -1e9f, fastest = 0;
  ASSERT_TRUE(fly(15, [&](stick& s) {
    hover(s, rest, 5);
    lowest = std::min(lowest, height());
    highest = std::max(highest, height());
    fastest = std::max(fastest, flt.v);
  }));
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_GT(lowest, rest + 3);
  EXPECT_LT(highest, rest + 7);
  EXPECT_LT(fastest, 2.0f);
  EXPECT_LT(std::fabs(flt.phi180) + std::fabs(flt.the180), 15.0f) << "nearly level";
  EXPECT_NEAR(flt.eng_speed[0], pln.omegamax, 0.03f * pln.omegamax) << "governed rotor speed";
}

// From a still hover at 3 m the pilot lets go of the stick and pedals (centred, the collective
// where it was): for 20 s the stability augmentation and the automatic yaw keep the helicopter
// near its heading and attitude.
TEST_F(SampleFlightTest, TheHelicopterHoldsItsHoverHandsOff) {
  ASSERT_TRUE(load(ROTOR));
  hovering(3, 20);
  const float heading_then = flt.psi180;
  controls.pitch = controls.roll = controls.yaw = 0;
  float turned = 0, pitch = 0, bank = 0;
  ASSERT_TRUE(fly(20, [&](stick&) {
    turned = std::max(turned, std::fabs(wrap_angle180(flt.psi180 - heading_then)));
    pitch = std::max(pitch, std::fabs(flt.the180));
    bank = std::max(bank, std::fabs(flt.phi180));
  }));
  RecordProperty("hands_off_heading_change_deg", std::to_string(turned));
  RecordProperty("hands_off_largest_pitch_deg", std::to_string(pitch));
  RecordProperty("hands_off_largest_bank_deg", std::to_string(bank));
  EXPECT_LT(turned, 20.0f);
  EXPECT_LT(pitch, 10.0f);
  EXPECT_LT(bank, 10.0f);
  EXPECT_EQ(flt.on_ground, 0);
}

// A new user's lift-off with the default settings: from the start on the runway (rotor still
// spinning up) F1 raises the collective a notch every 2 s through the key handler until the
// helicopter is off the ground and climbing at the rate of the case; then nothing is touched for
// 20 s. The automatic yaw keeps the heading, and the mast's tilt the wings level.
TEST_F(SampleFlightTest, TheHelicopterClimbsAwayHandsOffAfterAKeyboardLiftOff) {
  for (const lift_off_case& c : LIFT_OFFS) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(ROTOR));
    start_on_runway();
    set_step(0.05f);
    ASSERT_EQ(usr.nwheel_steer, 0) << "no rudder pedals: the helicopter yaws by itself in the air";
    ASSERT_EQ(usr.damping, 0.0f) << "no extra damping";
    ASSERT_TRUE(lift_off_by_keys(c.climb));
    const float collective = flt.prop_pitch[0];
    const hands_off_flight f = hands_off(20);
    ASSERT_TRUE(f.flown);
    RecordProperty(std::string("keyboard_lift_off_heading_change_deg_") + (c.climb > 1 ? "climb" : "rise"),
                   std::to_string(f.turned));
    EXPECT_EQ(flt.prop_pitch[0], collective) << "nothing touched";
    EXPECT_LT(f.turned, 20.0f);
    EXPECT_LT(f.bank, 10.0f);
    EXPECT_EQ(flt.on_ground, 0);
  }
}

// The same lift-off as a user makes it in the program: at the step it runs at, 1/60 s, with its
// cadence of the ten-per-second events (which draw the gusts), in calm air and in the weather it
// starts with at KSBD (12 kt from 240 with its turbulence, six draws of the gusts). The keyed
// lift-off ends in a climb of 500 to 1000 ft/min, so the main rotor's torque is above the hover's
// and the gusts change it; hands off for 20 s the heading stays within 20 degrees and the wings
// within 10 degrees of level. What a user reads of it: lifted off into a climb of 300 ft/min, it
// keeps its heading within 10 degrees for half a minute.
TEST_F(SampleFlightTest, TheHelicopterClimbsAwayHandsOffInTheSampleWeather) {
  for (unsigned seed = 0; seed <= 6; seed++) {
    for (const lift_off_case& c : LIFT_OFFS) {
      SCOPED_TRACE(testing::Message() << c.name << (seed ? ", sample weather, gusts " : ", calm") << seed);
      ASSERT_TRUE(load(ROTOR));
      if (seed) {
        ASSERT_NO_FATAL_FAILURE(in_the_sample_weather(seed));
        ASSERT_GT(wth.wind_spd[0], 5.0f) << "a wind to fly in";
        ASSERT_GT(wth.turbulence[0], 0.0f);
      }
      start_on_runway();
      set_step(1.0f / 60);
      ASSERT_TRUE(lift_off_by_keys(c.climb));
      const hands_off_flight f = hands_off(c.holds_for);
      ASSERT_TRUE(f.flown);
      EXPECT_LT(f.turned, c.heading_within) << "climbing " << flt.vu << " m/s";
      EXPECT_LT(f.bank, 10.0f);
      EXPECT_EQ(flt.on_ground, 0);
    }
  }
}

// The test pilot's half-minute hover at 3 m with the keyboard's settings: without pedals in the
// air the helicopter keeps its own heading, and the pilot keeps it over its spot.
TEST_F(SampleFlightTest, TheTestPilotHoversHalfAMinuteOverItsSpot) {
  ASSERT_TRUE(load(ROTOR));
  ASSERT_EQ(usr.nwheel_steer, 0) << "yaw by the helicopter in the air";
  const float rest = hovering(3, 10);
  const double x0 = flt.loc_x, y0 = flt.loc_y;
  const float heading_then = flt.psi180;
  float farthest = 0, turned = 0;
  ASSERT_TRUE(fly(30, [&](stick& s) {
    hover(s, rest, 3);
    farthest = std::max(farthest, static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0)));
    turned = std::max(turned, std::fabs(wrap_angle180(flt.psi180 - heading_then)));
  }));
  RecordProperty("hover_farthest_m", std::to_string(farthest));
  RecordProperty("hover_heading_change_deg", std::to_string(turned));
  EXPECT_LT(farthest, 10.0f);
  EXPECT_LT(turned, 20.0f);
  EXPECT_EQ(flt.on_ground, 0);
}

// The pilot stops at the first frame whose state is not a number, with a failure saying when.
TEST_F(SampleFlightTest, ANonFiniteStateFailsTheFlightAtOnce) {
  ASSERT_TRUE(load(TRAINER));
  start_in_air(1500, 50);
  set_step(LARGEST_STEP);
  ASSERT_TRUE(fly(1));
  const size_t frames = log.size();
  flt.vz = std::numeric_limits<double>::quiet_NaN();
  bool flown = true;
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter catcher(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    flown = fly(5);
  }
  EXPECT_FALSE(flown);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("the flight"), std::string::npos);
  EXPECT_EQ(log.size(), frames) << "stopped at the first frame";
}

}  // namespace
