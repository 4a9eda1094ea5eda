// The airframe, anything but the gear, meeting the ground: a tip or a body point that strikes it
// hard is a crash, and so is a propeller or a rotor that meets it at all; the crash says what
// struck. A tail strike on landing, a firm landing, a glider's tip resting as it runs, a braked
// stop, a taildragger's three-point landing and the helicopter's landings are not. At every step
// the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "bodies_gear.h"
#include "flight_step.h"
#include "load_plane.h"
#include "start_states.h"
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
  BRAKED_STOP,      // the trainer rolling at 30 m/s on its wheels, power off, full brakes
  PUSHED_OVER,      // the trainer at full power along the runway, the yoke held full forward
  ROTOR_FLARE,      // the helicopter 2 m up at 15 m/s sinking 2 m/s, the cyclic held full back
  ROTOR_ROLLOVER,   // the helicopter on the runway, the cyclic's roll full right, collective 0.75
  RUN_ON_LANDING,   // the helicopter down from 10 m at 19 m/s, sinking slowly, then the collective low
  HARD_TOUCHDOWN,   // the helicopter sinking 5 m/s at 15 m/s onto its skids, the collective kept
  NOSE_OVER,        // the taildragger rolling at 15 m/s on its main wheels, power off, full brakes
  THREE_POINT,      // the taildragger at 26 m/s 2 m up, power off, held at its three-point attitude
};

// The trainer made a taildragger: main wheels 1.6 ft ahead of the centre of gravity, a tail wheel
// under the fin, sitting 9 degrees nose up on them.
std::string taildragger_text() {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "ngear long arm", "22.0");
  set_acf_value(text, "ngear vert arm", "-1.5");
  set_acf_value(text, "mgear long arm", "6.0");
  return text;
}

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

  // A design of the table's own, the sample trainer's text edited, in a program folder of its own.
  bool load_design(const std::string& text) {
    // A fresh folder each time: loading the trainer since has pointed the program elsewhere.
    if (in_load_folder) leave_load_folder();
    enter_load_folder("airframe-strike");
    in_load_folder = true;
    return load_sample_aircraft() == 1 && load_acf_text(text) == 1;
  }

  bool start(flight f) {
    bool loaded = false;
    if (f == CARTWHEEL || f == RESTING_TIP)
      loaded = load_glider();
    else if (f == NOSE_OVER || f == THREE_POINT)
      loaded = load_design(taildragger_text());
    else if (f == ROTOR_FLARE || f == ROTOR_ROLLOVER || f == RUN_ON_LANDING || f == HARD_TOUCHDOWN)
      loaded = load(ROTOR);
    else
      loaded = load(TRAINER);
    if (!loaded) return false;
    elev_hold = 0;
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
      case BRAKED_STOP:
      case NOSE_OVER:
        // Level, the main wheels 5 cm above the runway.
        start_along_runway(300, 0.05f - pln.mgearz, f == BRAKED_STOP ? 30.0f : 15.0f);
        break;
      case THREE_POINT:
        start_along_runway(300, 2, 26);
        break;
      case ROTOR_FLARE:
        start_along_runway(300, pln.h_eqlbm + 2, 15);
        initpower(0.5f);  // the rotor turning at its governed speed
        flt.vz = -2;
        break;
      case RUN_ON_LANDING:
        start_along_runway(300, 10, 19);
        initpower(0.5f);
        break;
      case HARD_TOUCHDOWN:
        start_along_runway(300, pln.h_eqlbm + 1, 15);
        initpower(0.5f);
        flt.vz = -5;
        break;
      case ROTOR_ROLLOVER:
        start_on_runway();
        initpower(0.5f);
        break;
      default:
        start_on_runway();
        usr.brakes = 0;
    }
    set_step(GetParam());
    held_back = touched = false;
    return true;
  }

  void hold(flight f, float t) {
    switch (f) {
      case PUSHED_OVER:
        controls.throttle = 1;
        controls.pitch = -1;
        break;
      case BRAKED_STOP:
      case NOSE_OVER:
        controls.throttle = 0;
        usr.brakes = 1;
        break;
      case THREE_POINT:
        controls.throttle = 0;
        if (flt.on_ground)
          controls.pitch = 1;
        else
          pitch_to(controls, 9);
        break;
      case ROTOR_FLARE:
        controls.throttle = 0.45f;
        controls.pitch = 1;
        break;
      case ROTOR_ROLLOVER:
        controls.throttle = 0.75f;
        controls.roll = 1;
        break;
      case RUN_ON_LANDING:
      case HARD_TOUCHDOWN:
        // The collective held till the skids touch, on the run-on working toward 1 m/s of sink (no
        // higher than the rotor keeps its governed speed at) and then lowered as the skids slide.
        // (The start's own flag is the last flight's until the first step.)
        touched = touched || (t > 0 && flt.on_ground);
        if (f == HARD_TOUCHDOWN)
          controls.throttle = 0.4f;
        else
          controls.throttle = touched ? 0.1f : fltlim(0.45f + 0.1f * (-1 - flt.vu), 0, 0.6f);
        pitch_to(controls, 0);
        bank_to(controls, 0);
        controls.yaw = 0;
        break;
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
  bool touched = false;  // the helicopter's skids have met the runway
};

// Each flight: whether it crashes within its time, and what the crash names as having struck.
// Rolled and diving or stalled onto its nose wheel, the aircraft meets the ground with its
// propeller before a wing tip strikes it; the narrow-track motor glider, its aileron held over at
// full power, lays a wing tip on the runway and drags it. A tail strike on landing meets the ground at
// some 4 m/s, bearing a third to half of the weight; a firm landing touches on its wheels alone; a
// glider's resting tip slides along at a fraction of a metre a second; taxiing round on the grass
// beside the runway, nothing strikes. The helicopter flared onto its tail strikes the ground with
// a rotor, rolled over at lift-off with its main rotor long before it lies on its side; the
// taildragger braked hard noses over onto its propeller, and the trainer pushed onto its nose wheel
// at full power runs its propeller into the runway. Braked to a stop, landed three-point or
// on the skids, run on or dropped at 5 m/s, no propeller or rotor meets the ground.
TEST_P(AirframeStrikeTest, AHardStrikeOfTheAirframeIsACrashThatSaysWhatStruck) {
  struct flight_case {
    const char* what;
    flight f;
    float seconds;
    const char* struck;  // null: no crash; else its cause as told (a propeller or rotor: its end)
  } cases[] = {
      {"the trainer rolled over 6 m up", ROLLED_OVER_LOW, 10, "propeller struck the ground"},
      {"the trainer stalled off at full power", STALLED_OFF, 45, "propeller struck the ground"},
      {"the motor glider's cartwheel", CARTWHEEL, 45, "it dragged a wing tip along the ground"},
      {"the trainer's tail strike on landing", TAIL_STRIKE, 25, nullptr},
      {"the trainer's firm landing", FIRM_LANDING, 20, nullptr},
      {"the motor glider's resting tip", RESTING_TIP, 30, nullptr},
      {"the trainer taxiing round on the grass beside the runway", TAXI_ON_GRASS, 60, nullptr},
      {"the helicopter flared onto its tail", ROTOR_FLARE, 40, "rotor struck the ground"},
      {"the helicopter rolled over at lift-off", ROTOR_ROLLOVER, 20, "main rotor struck the ground"},
      {"the taildragger braked hard", NOSE_OVER, 20, "propeller struck the ground"},
      {"the trainer run along the runway with the yoke full forward", PUSHED_OVER, 45, "propeller struck the ground"},
      {"the trainer braked to a stop from 30 m/s", BRAKED_STOP, 20, nullptr},
      {"the taildragger's three-point landing", THREE_POINT, 30, nullptr},
      {"the helicopter's run-on landing", RUN_ON_LANDING, 60, nullptr},
      {"the helicopter touching down at 5 m/s of sink", HARD_TOUCHDOWN, 40, nullptr},
  };
  for (const flight_case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(start(c.f));
    last_crash_cause.clear();
    float t = 0, most_on_airframe = 0, touch_sink = 0, sink_before = static_cast<float>(flt.vz);
    bool crashed = false;
    float most_roll = 0, tail_wheel_load = 0;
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
      if (!crashed) {
        most_on_airframe = std::max(most_on_airframe, flt.airframe_nrml / weight_newtons());
        most_roll = std::max(most_roll, std::fabs(flt.phi180));
        tail_wheel_load = std::max(tail_wheel_load, flt.gear_nrml[CONTACT_NOSE] / weight_newtons());
      }
      // The sink the frame before the wheels touched.
      if (flt.on_ground && touch_sink == 0) touch_sink = -sink_before;
      sink_before = flt.vu;
      off_centre_line = std::max(off_centre_line, static_cast<float>(std::fabs((flt.loc_x - x0) * std::cos(course) -
                                                                                (flt.loc_y - y0) * std::sin(course))));
    }
    if (c.struck && std::string(c.struck).find("struck the ground") != std::string::npos) {
      // A propeller or a rotor: "its main rotor struck the ground".
      EXPECT_TRUE(crashed);
      EXPECT_EQ(last_crash_cause.find("its "), 0u) << last_crash_cause;
      EXPECT_NE(last_crash_cause.find(c.struck), std::string::npos) << last_crash_cause;
      if (c.f == ROTOR_ROLLOVER) {
        EXPECT_LT(most_roll, 90.0f) << "deg of roll before the crash";
      }
      continue;
    }
    if (c.struck) {
      EXPECT_TRUE(crashed);
      EXPECT_EQ(last_crash_cause.find(c.struck), 0u) << last_crash_cause;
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
    if (c.f == BRAKED_STOP || c.f == RUN_ON_LANDING || c.f == HARD_TOUCHDOWN) {
      EXPECT_EQ(flt.on_ground, 1);
      EXPECT_LT(pythag(static_cast<float>(flt.vx), static_cast<float>(flt.vy)), 0.5f) << "m/s: stopped";
    }
    if (c.f == HARD_TOUCHDOWN) {
      EXPECT_GT(touch_sink, 4.5f) << "m/s of sink at the touch-down";
    }
    if (c.f == RUN_ON_LANDING) {
      EXPECT_LT(touch_sink, 2.0f) << "m/s of sink at the touch-down";
    }
    if (c.f == THREE_POINT) {
      EXPECT_EQ(flt.on_ground, 1);
      EXPECT_GT(tail_wheel_load, 0.05f) << "of the weight on the tail wheel";
    }
    if (c.f == TAXI_ON_GRASS) {
      EXPECT_GT(off_centre_line, 40.0f) << "m from the centre line of a runway 61 m wide";
      EXPECT_EQ(flt.on_ground, 1) << "still rolling";
    }
  }
}

// The README's ground loop in the sample weather's wind and gusts, held through the crash
// screen's restarts: full power, the roll full left, the yoke a touch back, the brakes off. Each
// start goes onto its left tip near flying speed, swings round on it and crashes within 45 s, as in
// calm air: by the tip dragged along, or by the tip or the nose driven into the ground as it swings.
TEST_P(AirframeStrikeTest, TheGroundLoopInTheSampleWeatherCrashesAsInCalmAir) {
  ASSERT_TRUE(load(TRAINER));
  ASSERT_NO_FATAL_FAILURE(in_the_sample_weather(1));
  start_on_runway();
  set_step(GetParam());
  msc.frame_ctr = msc.tenth_ctr = 0;
  int crashes = 0;
  float since_start = 0;
  const int frames = static_cast<int>(3 * 45 / msc.dt);
  for (int n = 0; n < frames && crashes < 3; n++) {
    controls.throttle = 1;
    controls.roll = -1;
    controls.pitch = 0.1f;
    usr.brakes = 0;
    const frame_end end = step_one_frame();
    ASSERT_NE(end, FRAME_RESTARTED) << since_start << " s";
    since_start += msc.dt;
    if (end != FRAME_CRASHED) {
      ASSERT_LT(since_start, 45.0f) << "no crash since the start " << crashes;
      continue;
    }
    crashes++;
    EXPECT_GT(since_start, 10.0f) << "crash " << crashes << ": " << last_crash_cause;
    since_start = 0;
  }
  EXPECT_EQ(crashes, 3);
  EXPECT_GT(pythag(wth.wind_x, wth.wind_y), 1.0f) << "m/s of wind";
}

INSTANTIATE_TEST_SUITE_P(Steps, AirframeStrikeTest, testing::ValuesIn(STEPS));

// The crash test's strike of the airframe: into the ground faster than 10 m/s, as fast as the gear
// may sink, a crash, which names the fuselage's nose, belly or tail by the station that struck (9
// stations here), a tip by its part, a nacelle or a float; beyond 20 m/s too with the cracked
// windscreen, which only a sink beyond 20 m/s skips. Each figure just past its bound is written to
// the digits that show it beyond.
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
      {{25, 12, 0, 9}, 0, "it struck the ground nose first at 25 m/s"},
      {{10.02f, 12, 8, 9}, 0, "it struck the ground tail first at 10.02 m/s"},
      {{10.3f, 4, 0, 1}, 0, "it struck the ground with a wing tip at 10.3 m/s"},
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

// Sinks, rolls and discs: a figure just past its bound is written to the digits that show it beyond
// ("10.3", not "10"); a sink beyond 20 m/s skips the cracked windscreen, nothing else does; a
// propeller or rotor that meets the ground is a crash named by what it is, touching or not.
TEST(AirframeStrike, TheCrashTestWritesEachFigureBeyondItsBound) {
  struct row {
    int on_ground;
    float v_normal, phi180;
    int disc;
    int crash;
    const char* cause;
  } rows[] = {
      {1, -10.3f, 10, NO_DISC, 0, "it hit the ground at 10.3 m/s of sink"},
      {1, -10.5f, 10, NO_DISC, 0, "it hit the ground at 10.5 m/s of sink"},
      {1, -10.02f, 10, NO_DISC, 0, "it hit the ground at 10.02 m/s of sink"},
      {1, -20.3f, 10, NO_DISC, 1, "it hit the ground at 20.3 m/s of sink"},
      {1, -1, 90.4f, NO_DISC, 0, "it rolled over on the ground (90.4 deg)"},
      {1, -1, -90.02f, NO_DISC, 0, "it rolled over on the ground (-90.02 deg)"},
      {1, -1, 10, 0, 0, "its propeller struck the ground"},
      {0, -1, 10, 1, 0, "its propeller struck the ground"},
      {1, -9.9f, 89.9f, NO_DISC, NO_CRASH, ""},
  };
  const int was_heli = pln.is_heli;
  pln.is_heli = 0;
  for (const row& r : rows) {
    std::string cause;
    EXPECT_EQ(crash_test(r.on_ground, r.v_normal, r.phi180, tip_drag{}, {}, &cause, r.disc), r.crash) << r.cause;
    EXPECT_EQ(cause, r.cause);
  }
  // A helicopter's discs are its rotors.
  pln.is_heli = 1;
  std::string cause;
  EXPECT_EQ(crash_test(1, -1, 10, tip_drag{}, {}, &cause, 0), 0);
  EXPECT_EQ(cause, "its main rotor struck the ground");
  EXPECT_EQ(crash_test(1, -1, 10, tip_drag{}, {}, &cause, 1), 0);
  EXPECT_EQ(cause, "its tail rotor struck the ground");
  pln.is_heli = was_heli;
}

}  // namespace
