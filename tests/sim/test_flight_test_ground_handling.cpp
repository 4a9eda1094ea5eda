// The test pilot on the ground: the nose wheel turns the trainer only as it rolls, at most at the
// wheel's angle and within the tyres' grip, and never while it stands; the keys that steer it; a
// crosswind landing's roll-out; a motor glider whose narrow gear leaves it resting on a wing tip
// runs and lifts off hands-off, its tip sliding along without a crash; at every step the simulator
// allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "bodies_gear.h"
#include "gear_contact.h"
#include "load_plane.h"
#include "start_states.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

float ground_speed() { return static_cast<float>(std::hypot(flt.vx, flt.vy)); }

class NoseWheelTest : public TestPilot, public testing::WithParamInterface<float> {};

// Full power, brakes off, the roll axis (which steers the nose wheel by default) held over for
// 25 s: while the nose wheel bears, the trainer turns no faster than its wheel at the design's
// 10 degrees turns it over the ground (wheelbase 5.5 ft), and the turn asks no more of the tyres
// than about half of g sideways. The yoke pushed with a third of the aileron (the README's ground
// loop) and the aileron at either stop alike.
TEST_P(NoseWheelTest, TurnsTheTrainerNoFasterThanItsWheelAndGripAllow) {
  struct hold_case {
    const char* name;
    float pitch, roll;
  };
  const hold_case cases[] = {{"yoke pushed, aileron a third left", -0.43f, -0.31f},
                             {"aileron full left", 0, -1},
                             {"aileron full right", 0, 1}};
  for (const hold_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    set_step(GetParam());
    usr.brakes = 0;
    const float wheelbase = pln.mgearx - pln.ngearx;
    const float wheel_turn = std::tan(pln.nwsteer * con.degtorad) / wheelbase;  // rad per m rolled
    float worst_over_wheel = 0, worst_sideways = 0, turned = 0;
    const int frames = static_cast<int>(25 / msc.dt);
    for (int n = 0; n < frames; n++) {
      controls.throttle = 1;
      controls.pitch = c.pitch;
      controls.roll = c.roll;
      const float psi_before = flt.psi180;
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      turned += std::fabs(wrap_angle180(flt.psi180 - psi_before));
      if (!(flt.gear_nrml[CONTACT_NOSE] > 0)) continue;
      const float rate = std::fabs(flt.Rrad), speed = ground_speed();
      worst_over_wheel = std::max(worst_over_wheel, rate - speed * wheel_turn);
      worst_sideways = std::max(worst_sideways, rate * speed / con.g);
    }
    EXPECT_LT(worst_over_wheel, 0.01f) << "rad/s beyond what the wheel turns it";
    EXPECT_LT(worst_sideways, 0.55f) << "g sideways";
    EXPECT_GT(turned, 90.0f) << "the wheel steers";
  }
}

// Parked with the brakes set in 30 kt of crosswind, the roll axis held full either way for 20 s:
// the wheel does not turn a trainer that stands.
TEST_P(NoseWheelTest, StandingWithTheBrakesSetInAWindTheTrainerDoesNotTurn) {
  for (const float roll : {-1.0f, 1.0f}) {
    SCOPED_TRACE(roll);
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    set_step(GetParam());
    for (int l = 0; l < WIND_LAYERS; l++) {
      wth.wind_spd[l] = 15;
      wth.wind_dir[l] = flt.psi + 90;
    }
    const float heading_then = flt.psi180;
    float turned = 0;
    const int frames = static_cast<int>(20 / msc.dt);
    for (int n = 0; n < frames; n++) {
      controls.roll = roll;
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      turned = std::max(turned, std::fabs(wrap_angle180(flt.psi180 - heading_then)));
    }
    ASSERT_GT(pythag(wth.wind_x, wth.wind_y), 5.0f) << "a wind across the runway";
    EXPECT_LT(ground_speed(), 0.2f);
    EXPECT_LT(turned, 1.0f) << "degrees";
  }
}

// Which keys steer on the ground, at some 40% of the power for 15 s: by default the roll keys
// steer the nose wheel and the rudder keys do not turn the trainer while the nose wheel bears;
// with the rudder pedals switched on, the other way round.
TEST_P(NoseWheelTest, TheRollKeysSteerOnTheGroundOrWithThePedalsTheRudderKeys) {
  struct key_case {
    const char* name;
    int pedals;
    float roll, yaw;
    bool steers;
  };
  const key_case cases[] = {{"roll, by default", 0, 1, 0, true},
                            {"rudder, by default", 0, 0, 1, false},
                            {"rudder, with the pedals", 1, 0, 1, true},
                            {"roll, with the pedals", 1, 1, 0, false}};
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    set_step(GetParam());
    usr.brakes = 0;
    usr.nwheel_steer = c.pedals;
    float turned = 0;
    const int frames = static_cast<int>(15 / msc.dt);
    for (int n = 0; n < frames; n++) {
      controls.throttle = 0.4f;
      controls.roll = c.roll;
      controls.yaw = c.yaw;
      const float psi_before = flt.psi180;
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      turned += std::fabs(wrap_angle180(flt.psi180 - psi_before));
    }
    EXPECT_EQ(flt.on_ground, 1);
    if (c.steers)
      EXPECT_GT(turned, 180.0f) << "degrees";
    else
      EXPECT_LT(turned, 5.0f) << "degrees";
  }
}

// A landing in a crosswind of some 15 kt from either side, from 12 m up over the runway at 58 kt,
// power off: the pedals take the crab out in the air, then on the ground the roll axis steers the
// nose wheel and the brakes stop the trainer after 3 s on its wheels. It rolls out on the centre
// line, on its heading, and stops.
TEST_P(NoseWheelTest, ACrosswindLandingRollsOutOnTheCentreLine) {
  for (const float from_side : {-90.0f, 90.0f}) {
    SCOPED_TRACE(from_side < 0 ? "wind from the left" : "wind from the right");
    ASSERT_TRUE(load(TRAINER));
    start_along_runway(0, 12, 30);
    const float course = flt.psi;
    const double x0 = flt.loc_x, y0 = flt.loc_y;
    // Near the ground the wind blows at half its strength.
    for (int l = 0; l < WIND_LAYERS; l++) {
      wth.wind_spd[l] = 30 * con.ktstomsc;
      wth.wind_dir[l] = course + from_side;
    }
    set_step(GetParam());
    const float across_e = std::cos(course * con.degtorad), across_n = -std::sin(course * con.degtorad);
    float rolled = 0, off_line = 0, off_heading = 0;
    // Down once the wheels have touched in a frame of this flight: the last flight's touch does not
    // count, or the flare would be skipped.
    bool touched = false;
    const int frames = static_cast<int>(40 / msc.dt);
    for (int n = 0; n < frames; n++) {
      controls.throttle = 0;
      controls.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
      if (!touched) {
        pitch_to(controls, 5);
        bank_to(controls, 0);
      } else {
        controls.pitch = 0;
        controls.roll = fltlim(0.02f * heading_error() - 0.005f * flt.R, -1, 1);
        usr.brakes = rolled > 3 ? 1.0f : 0.0f;
        rolled += msc.dt;
      }
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      touched = touched || flt.on_ground;
      if (rolled == 0) continue;
      const double across = (flt.loc_x - x0) * across_e + (flt.loc_y - y0) * across_n;
      off_line = std::max(off_line, std::fabs(static_cast<float>(across)));
      off_heading = std::max(off_heading, std::fabs(heading_error()));
    }
    EXPECT_GT(pythag(wth.wind_x, wth.wind_y), 6.0f) << "m/s of crosswind";
    EXPECT_GT(rolled, 20.0f) << "s on the ground";
    EXPECT_LT(off_line, 6.0f) << "m off the centre line";
    EXPECT_LT(off_heading, 10.0f) << "degrees off the runway's heading";
    EXPECT_LT(ground_speed(), 0.5f) << "stopped";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, NoseWheelTest, testing::ValuesIn(STEPS));

// Motor gliders made from the trainer in Hullsmith: wings of 30-ft semi-length and 3.5/1.5-ft
// chords, 700 lb empty, 1,100 lb at most, 80 hp; on main wheels 0.3 ft either side of the centre
// line under the high wing, or on one wheel under a low wing. Either rests on a wing tip.
struct glider {
  const char* name;
  const char* wheel_arm;  // ft either side
  const char* wing_height;  // ft
};
constexpr glider GLIDERS[] = {{"narrow track", "0.3", "3.0"}, {"one wheel, low wing", "0.0", "-2.0"}};

class RestingTipTest : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    enter_load_folder("resting-tip");
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0);
  }
  void TearDown() override {
    leave_load_folder();
    TestPilot::TearDown();
  }
  static int load_glider(const glider& g) { return load_acf_text(motor_glider_text(g.wheel_arm, g.wing_height)); }
};

// Hands-off at full power from the runway, in calm air and in the sample weather: the glider runs
// with its tip sliding on the runway and lifts off, no crash.
TEST_P(RestingTipTest, AGliderRunsOnItsRestingTipAndLiftsOffHandsOff) {
  for (const glider& g : GLIDERS)
    for (const bool weather : {false, true}) {
      SCOPED_TRACE(testing::Message() << g.name << (weather ? ", sample weather" : ", calm"));
      ASSERT_EQ(load_glider(g), 1) << load_plane_error(0) << "\n" << load_plane_error(1);
      if (weather) {
        ASSERT_NO_FATAL_FAILURE(in_the_sample_weather(1));
      }
      start_on_runway();
      set_step(GetParam());
      usr.brakes = 0;
      float on_tip = 0;
      bool airborne = false;
      const int frames = static_cast<int>(30 / msc.dt);
      for (int n = 0; n < frames && !airborne; n++) {
        controls.throttle = 1;
        ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << "at " << n * msc.dt << " s, " << ground_speed() << " m/s";
        if (flt.airframe_nrml > 0 && ground_speed() > 5) on_tip += msc.dt;
        airborne = !flt.on_ground && height() > 3;
      }
      EXPECT_GT(on_tip, 2.0f) << "s the tip slid along at speed";
      EXPECT_TRUE(airborne);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RestingTipTest, testing::ValuesIn(STEPS));

// The crash names the tip that struck: a wing's, a horizontal stabiliser's or a fin's.
TEST(TipStrike, TheCrashNamesThePartWhoseTipStruck) {
  struct row {
    int part;
    const char* cause;
  };
  const row rows[] = {{4, "it dragged a wing tip along the ground"},
                      {7, "it dragged a wing tip along the ground"},
                      {8, "it dragged a stabiliser tip along the ground"},
                      {9, "it dragged a stabiliser tip along the ground"},
                      {10, "it dragged a fin tip along the ground"},
                      {11, "it dragged a fin tip along the ground"}};
  for (const row& r : rows) {
    std::string cause;
    EXPECT_EQ(crash_test(1, 0, 30, tip_drag{2, r.part}, {}, &cause), 0) << r.part;
    EXPECT_EQ(cause, r.cause);
  }
  EXPECT_EQ(crash_test(1, 0, 30, tip_drag{0.5f, 4}), NO_CRASH) << "a moment's touch";
}

}  // namespace
