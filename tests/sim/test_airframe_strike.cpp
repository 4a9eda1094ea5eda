// The airframe, anything but the gear, meeting the ground: a tip or a body point that strikes it
// hard is a crash, and the crash says what struck; a tail strike on landing, a firm landing and a
// glider's tip resting as it runs are not. At every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "bodies_gear.h"
#include "events.h"
#include "flight_step.h"
#include "load_plane.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

// The flights of the table.
enum flight {
  ROLLED_OVER_LOW,  // the trainer 6 m up at 50 m/s, the roll held full for 1.3 s, then the yoke -0.2
  STALLED_OFF,      // the trainer at full power, the yoke held full back from 45 kt
  CARTWHEEL,        // the narrow-track motor glider at full power, 0.3 aileron held
  TAIL_STRIKE,      // the trainer, power off, the yoke held full back from 3 m at 28 m/s
  FIRM_LANDING,     // the trainer sinking at 3 m/s onto the runway at 30 m/s, power off
  RESTING_TIP,      // the glider hands-off at full power: its tip rests and slides as it runs
  TAXI_ON_GRASS,    // the trainer at a third of its power, the nose wheel held over: off the runway and round
};

class AirframeStrikeTest : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  void TearDown() override {
    if (in_load_folder) leave_load_folder();
    TestPilot::TearDown();
  }

  // The narrow-track motor glider of the resting-tip flights, in a program folder of its own.
  bool load_glider() {
    // A fresh folder each time: loading the trainer since has pointed the program elsewhere.
    if (in_load_folder) leave_load_folder();
    enter_load_folder("airframe-strike");
    in_load_folder = true;
    return load_sample_aircraft() == 1 && load_acf_text(motor_glider_text("0.3", "3.0")) == 1;
  }

  bool start(flight f) {
    const bool glider = f == CARTWHEEL || f == RESTING_TIP;
    if (glider ? !load_glider() : !load(TRAINER)) return false;
    switch (f) {
      case ROLLED_OVER_LOW:
        start_in_air(6, 50);
        break;
      case TAIL_STRIKE:
        start_along_runway(0, 3, 28);
        break;
      case FIRM_LANDING:
        start_along_runway(300, 1, 30);
        flt.vz = -3;
        break;
      default:
        start_on_runway();
        usr.brakes = 0;
    }
    set_step(GetParam());
    held_back = false;
    return true;
  }

  void hold(flight f, float t) {
    switch (f) {
      case ROLLED_OVER_LOW:
        controls.roll = t < 1.3f ? 1.0f : 0.0f;
        controls.pitch = t < 1.3f ? 0.0f : -0.2f;
        break;
      case STALLED_OFF:
        controls.throttle = 1;
        held_back = held_back || flt.kias >= 45;
        controls.pitch = held_back ? 1.0f : 0.0f;
        break;
      case CARTWHEEL:
        controls.throttle = 1;
        controls.roll = 0.3f;
        break;
      case TAIL_STRIKE:
        controls.throttle = 0;
        controls.pitch = 1;
        break;
      case FIRM_LANDING:
        controls.throttle = 0;
        if (flt.on_ground)
          controls.pitch = 0;
        else
          pitch_to(controls, 4);
        break;
      case RESTING_TIP:
        controls.throttle = 1;
        break;
      case TAXI_ON_GRASS:
        controls.throttle = 0.35f;
        controls.roll = 0.6f;
        break;
    }
  }

  bool in_load_folder = false;
  bool held_back = false;
};

// Each flight: whether it crashes within its time, and what the crash names as having struck.
// Rolled, stalled or swung into the ground, a wing tip meets it at 13-26 m/s; a tail strike on
// landing at some 4 m/s, bearing a third to half of the weight; a firm landing touches on its
// wheels alone; a glider's resting tip slides along at a fraction of a metre a second; taxiing round
// on the grass beside the runway, nothing strikes.
TEST_P(AirframeStrikeTest, AHardStrikeOfTheAirframeIsACrashThatSaysWhatStruck) {
  struct flight_case {
    const char* what;
    flight f;
    float seconds;
    const char* struck;  // null: no crash
  } cases[] = {
      {"the trainer rolled over 6 m up", ROLLED_OVER_LOW, 10, "with a wing tip"},
      {"the trainer stalled off at full power", STALLED_OFF, 45, "with a wing tip"},
      {"the motor glider's cartwheel", CARTWHEEL, 45, "with a wing tip"},
      {"the trainer's tail strike on landing", TAIL_STRIKE, 25, nullptr},
      {"the trainer's firm landing", FIRM_LANDING, 20, nullptr},
      {"the motor glider's resting tip", RESTING_TIP, 30, nullptr},
      {"the trainer taxiing round on the grass beside the runway", TAXI_ON_GRASS, 60, nullptr},
  };
  for (const flight_case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(start(c.f));
    last_crash_cause.clear();
    float t = 0, most_on_airframe = 0, touch_sink = 0, sink_before = static_cast<float>(flt.vz);
    bool crashed = false;
    // How far the flight strays from the runway's centre line (m).
    const double x0 = flt.loc_x, y0 = flt.loc_y;
    const float course = flt.psi * con.degtorad;
    float off_centre_line = 0;
    const int frames = static_cast<int>(c.seconds / msc.dt);
    for (int n = 0; n < frames && !crashed; n++) {
      hold(c.f, t);
      const frame_end end = step_one_frame();
      ASSERT_NE(end, FRAME_RESTARTED) << t << " s";
      crashed = end == FRAME_CRASHED;
      t += msc.dt;
      if (!crashed) most_on_airframe = std::max(most_on_airframe, flt.airframe_nrml / weight_newtons());
      // The sink the frame before the wheels touched.
      if (flt.on_ground && touch_sink == 0) touch_sink = -sink_before;
      sink_before = flt.vu;
      off_centre_line = std::max(off_centre_line, static_cast<float>(std::fabs((flt.loc_x - x0) * std::cos(course) -
                                                                                (flt.loc_y - y0) * std::sin(course))));
    }
    if (c.struck) {
      EXPECT_TRUE(crashed);
      EXPECT_EQ(last_crash_cause.find(std::string("it struck the ground ") + c.struck), 0u) << last_crash_cause;
      continue;
    }
    EXPECT_FALSE(crashed) << "at " << t << " s: " << last_crash_cause;
    if (c.f == TAIL_STRIKE) {
      EXPECT_GT(most_on_airframe, 0.2f) << "of the weight on the tail";
    }
    if (c.f == FIRM_LANDING) {
      EXPECT_GT(touch_sink, 2.0f) << "m/s of sink at the touch-down";
      EXPECT_EQ(most_on_airframe, 0.0f) << "on its wheels alone";
      EXPECT_EQ(flt.on_ground, 1);
    }
    if (c.f == TAXI_ON_GRASS) {
      EXPECT_GT(off_centre_line, 40.0f) << "m from the centre line of a runway 61 m wide";
      EXPECT_EQ(flt.on_ground, 1) << "still rolling";
    }
  }
}

// The README's ground loop in the sample weather's wind and gusts, held through the crash
// screen's restarts: full power, the roll full left, the brakes off. Each start goes onto its left
// tip near flying speed, swings round on it and crashes within 45 s, as in calm air: by the tip
// dragged along, or by the tip or the nose driven into the ground as it swings.
TEST_P(AirframeStrikeTest, TheGroundLoopInTheSampleWeatherCrashesAsInCalmAir) {
  ASSERT_TRUE(load(TRAINER));
  std::srand(1);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  ASSERT_EQ(read_real_weather(), 1) << "the sample weather has a report for KSBD";
  start_on_runway();
  set_step(GetParam());
  msc.frame_ctr = msc.tenth_ctr = 0;
  int crashes = 0;
  float since_start = 0;
  const int frames = static_cast<int>(3 * 45 / msc.dt);
  for (int n = 0; n < frames && crashes < 3; n++) {
    controls.throttle = 1;
    controls.roll = -1;
    usr.brakes = 0;
    const frame_end end = step_one_frame();
    ASSERT_NE(end, FRAME_RESTARTED) << since_start << " s";
    since_start += msc.dt;
    if (end != FRAME_CRASHED) {
      ASSERT_LT(since_start, 45.0f) << "no crash since the start " << crashes;
      continue;
    }
    crashes++;
    EXPECT_GT(since_start, 20.0f) << "crash " << crashes << ": " << last_crash_cause;
    since_start = 0;
  }
  EXPECT_EQ(crashes, 3);
  EXPECT_GT(pythag(wth.wind_x, wth.wind_y), 1.0f) << "m/s of wind";
}

INSTANTIATE_TEST_SUITE_P(Steps, AirframeStrikeTest, testing::ValuesIn(STEPS));

// The crash test's strike of the airframe: into the ground faster than 10 m/s, as fast as the gear
// may sink, a crash, which names the fuselage's nose, belly or tail by the station that struck (9
// stations here), a tip by its part, a nacelle or a float; beyond 20 m/s with no cracked
// windscreen, as a sink.
TEST(AirframeStrike, TheCrashTestNamesWhatStruck) {
  struct row {
    airframe_strike strike;
    int crash;
    const char* cause;
  } rows[] = {
      {{12, 12, 0, 9}, 0, "it struck the ground nose first at 12 m/s"},
      {{12, 12, 4, 9}, 0, "it struck the ground belly first at 12 m/s"},
      {{12, 12, 8, 9}, 0, "it struck the ground tail first at 12 m/s"},
      {{17, 4, 0, 1}, 0, "it struck the ground with a wing tip at 17 m/s"},
      {{11, 9, 0, 1}, 0, "it struck the ground with a stabiliser tip at 11 m/s"},
      {{11, 10, 0, 1}, 0, "it struck the ground with a fin tip at 11 m/s"},
      {{11, 14, 2, 9}, 0, "it struck the ground with an engine nacelle at 11 m/s"},
      {{11, 17, 2, 9}, 0, "it struck the ground with a float or tank at 11 m/s"},
      {{25, 12, 0, 9}, 1, "it struck the ground nose first at 25 m/s"},
      {{9.9f, 12, 1, 9}, NO_CRASH, ""},
      {{4, 12, 8, 9}, NO_CRASH, ""},
      {{0, -1, 0, 1}, NO_CRASH, ""},
  };
  for (const row& r : rows) {
    std::string cause;
    EXPECT_EQ(crash_test(1, -1, 10, tip_drag{}, r.strike, &cause), r.crash) << r.cause;
    EXPECT_EQ(cause, r.cause);
  }
  EXPECT_EQ(crash_test(0, -1, 10, tip_drag{}, {30, 12, 0, 9}), NO_CRASH) << "not on the ground";
  // A sink beyond the gear's is told as a sink.
  std::string cause;
  EXPECT_EQ(crash_test(1, -12, 10, tip_drag{}, {15, 12, 0, 9}, &cause), 0);
  EXPECT_EQ(cause, "it hit the ground at 12 m/s of sink");
}

}  // namespace
