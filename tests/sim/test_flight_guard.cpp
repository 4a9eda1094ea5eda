// The guard restarts a flight once. Lost again soon after a restart, by the guard or by the crash
// screen, the flight pauses on a state that was sound, with one box that names this flight's time
// and writes every value readably. A new aircraft or start chosen by the user is a new flight.
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "flight_step.h"
#include "load_plane.h"
#include "plat_box.h"
#include "start_states.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "test_support.h"

namespace {

using namespace test_pilot;

// Starts made by the guard.
int guard_starts = 0;
void restart_on_the_runway() {
  guard_starts++;
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
}

// A speed no flight reaches: the state is lost by the end of the frame.
void lose_the_state() { flt.vy = 8.95e25; }
// Standing on its gear, the aircraft meets the ground at 15 m/s: a crash.
void crash_into_the_ground() { flt.vz = -15; }

// How the flight is restarted the first time: by the guard after a lost state, or by the crash
// screen after a crash while standing.
enum restart_path { BY_GUARD, BY_CRASH_SCREEN };

class Guard : public TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    restart_flight = restart_on_the_runway;
    guard_starts = 0;
    saved_restarts = flight_restarts;
    saved_startup = msc.startup_done;
    saved_window = mnw.up[0];
    ASSERT_TRUE(load(TRAINER));
  }
  void TearDown() override {
    restart_flight = nullptr;
    msc.paused = 0;
    msc.startup_done = saved_startup;
    mnw.up[0] = saved_window;
    // The guard logs its first restarts of a run: these leave its count as they found it.
    flight_restarts = saved_restarts;
    TestPilot::TearDown();
  }
  // A running program shows the guard's boxes in its window; a headless one (and the crash
  // screen of these tests, which would wait seconds over its picture) shows none.
  static void window_shown(bool up) {
    msc.startup_done = up ? 1 : 0;
    mnw.up[0] = up ? 1 : 0;
  }
  // The user's start on the runway at step `dt`, after a session that has flown for long.
  void user_start(float dt) {
    msc.dt = dt;
    msc.time_total = 5000;
    window_shown(false);
    start_on_runway();
    msc.paused = 0;
  }
  static void frames(int n) {
    for (int k = 0; k < n; k++) step_frame_as_the_loop_does();
  }
  // The first restart of the flight, by `path`; says whether it came.
  static bool restart_once(restart_path path) {
    const int starts = guard_starts, resets = flight_memory_resets;
    if (path == BY_GUARD)
      lose_the_state();
    else
      crash_into_the_ground();
    step_frame_as_the_loop_does();
    const bool restarted = path == BY_GUARD ? guard_starts == starts + 1 : flight_memory_resets > resets;
    return restarted && msc.paused == 0 && flight_state_finite();
  }
  // The words of the box: this flight's time, and no value written out in a long row of digits.
  static void expect_box_of_this_flight(double flown) {
    const std::string box = plat_last_box_text();
    EXPECT_NE(box.find("at " + fixed_text(flown, 1) + " s of flight"), std::string::npos) << box;
    EXPECT_EQ(box.find("5000"), std::string::npos) << "the session's time: " << box;
    int digits = 0, longest = 0;
    for (char ch : box) {
      digits = ch >= '0' && ch <= '9' ? digits + 1 : 0;
      longest = digits > longest ? digits : longest;
    }
    EXPECT_LE(longest, 7) << box;
  }
  // The state the flight holds is `sound`: the same place, motion and attitude.
  static void expect_held(const flightstruct& sound) {
    EXPECT_EQ(msc.paused, 1);
    EXPECT_TRUE(flight_state_finite()) << lost_state_cause();
    EXPECT_EQ(flt.loc_x, sound.loc_x);
    EXPECT_EQ(flt.loc_y, sound.loc_y);
    EXPECT_EQ(flt.loc_z, sound.loc_z);
    EXPECT_EQ(flt.vx, sound.vx);
    EXPECT_EQ(flt.vy, sound.vy);
    EXPECT_EQ(flt.vz, sound.vz);
    EXPECT_EQ(flt.the, sound.the);
    EXPECT_EQ(flt.psi, sound.psi);
    EXPECT_EQ(flt.phi, sound.phi);
    EXPECT_EQ(flt.P, sound.P);
    EXPECT_EQ(flt.Q, sound.Q);
    EXPECT_EQ(flt.R, sound.R);
  }

  int saved_restarts = 0, saved_startup = 0, saved_window = 0;
};

// The guard's words write a value of any size readably.
TEST_F(Guard, TheCauseWritesHugeValuesReadably) {
  start_on_runway();
  lose_the_state();
  EXPECT_EQ(lost_state_cause(), "the speed reached 8.95e25 m/s; no flight is faster than 4000 m/s");
  flt.vy = 0;
  flt.R = -3.5e7f;
  EXPECT_EQ(lost_state_cause(), "the yaw rate reached -3.5e7 deg/s; no flight turns faster than 20000 deg/s");
}

// Lost again after the guard's restart or the crash screen's: no second restart; the flight is
// paused where it was in the last sound frame, or at the restart's start state when no frame was
// sound since; the box tells it at this flight's time; P flies on from there.
TEST_F(Guard, LostAgainAfterARestartPausesOnASoundState) {
  const struct {
    const char* what;
    restart_path path;
    int sound_frames;  // frames flown sound between the restart and the loss
  } cases[] = {{"the guard's restart, lost in the next frame", BY_GUARD, 0},
               {"the guard's restart, lost after five frames", BY_GUARD, 5},
               {"the crash screen's restart, lost in the next frame", BY_CRASH_SCREEN, 0},
               {"the crash screen's restart, lost after five frames", BY_CRASH_SCREEN, 5}};
  for (float dt : STEPS)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + number_text(dt) + " s");
      user_start(dt);
      frames(10);
      window_shown(c.path == BY_GUARD);
      const int boxes = plat_box_count();
      ASSERT_TRUE(restart_once(c.path));
      if (c.path == BY_GUARD) {
        // The first box: this flight's eleven frames, the value readable.
        EXPECT_EQ(plat_box_count(), boxes + 1);
        expect_box_of_this_flight(11 * dt);
      }
      window_shown(true);
      const int starts = guard_starts;
      frames(c.sound_frames);
      const flightstruct sound = flt;
      const int boxes_before_pause = plat_box_count();
      lose_the_state();
      step_frame_as_the_loop_does();
      EXPECT_EQ(guard_starts, starts) << "restarted again";
      expect_held(sound);
      EXPECT_EQ(plat_box_count(), boxes_before_pause + 1);
      EXPECT_NE(plat_last_box_text().find("is paused"), std::string::npos) << plat_last_box_text();
      expect_box_of_this_flight((c.sound_frames + 1) * dt);

      // P flies on from the held state.
      msc.paused = 0;
      frames(10);
      EXPECT_EQ(guard_starts, starts);
      EXPECT_EQ(msc.paused, 0);
      EXPECT_TRUE(flight_state_finite()) << lost_state_cause();
      EXPECT_LT(std::fabs(flt.loc_y - sound.loc_y), 5.0);
    }
}

// Another aircraft or start chosen by the user is a new flight: a loss restarts it and a crash
// while standing shows the crash screen, as in the first seconds of any flight.
TEST_F(Guard, AnotherAircraftOrStartBeginsTheCountAfresh) {
  enum choice { LOCATION_MENU, SITUATION, CHART_CLICK, OPEN_AIRCRAFT };
  const struct {
    const char* what;
    choice chosen;
  } choices[] = {{"the Location menu", LOCATION_MENU},
                 {"a situation", SITUATION},
                 {"a chart click", CHART_CLICK},
                 {"File > Open Aircraft", OPEN_AIRCRAFT}};
  for (const auto& c : choices)
    for (restart_path second : {BY_GUARD, BY_CRASH_SCREEN}) {
      SCOPED_TRACE(std::string(c.what) + (second == BY_GUARD ? ", then lost" : ", then a crash"));
      user_start(0.05f);
      frames(10);
      ASSERT_TRUE(restart_once(BY_GUARD));
      frames(10);
      // Each start stands the aircraft where it stood, on its gear.
      usr.sit_x = static_cast<float>(flt.loc_x);
      usr.sit_z = static_cast<float>(flt.loc_y);
      usr.sit_psi = flt.psi;
      usr.sit_v = 0;
      switch (c.chosen) {
        case LOCATION_MENU:
          set_fltvars(START_AIRPORT);
          break;
        case SITUATION:
          usr.sit_y = static_cast<float>(flt.loc_z);
          set_fltvars(START_POSITION);
          break;
        case CHART_CLICK:
          usr.sit_y = static_cast<float>(flt.loc_z) - 100;  // below the ground: on it
          set_fltvars(START_BEACON);
          break;
        case OPEN_AIRCRAFT:
          ASSERT_TRUE(load(TRAINER));
          start_on_runway();
          break;
      }
      EXPECT_EQ(msc.paused, 0);
      frames(10);
      EXPECT_TRUE(restart_once(second)) << "a new flight restarts";
    }
}

// A design that crashes standing and loses its state, as a user makes it in Hullsmith: the
// helicopter of 1 lb with the puffers at their field's end, standing on the runway at its empty
// weight (and at its maximum). A refusal at load is sound too; flown, it is restarted at most once
// in 8 s, and the pilot who presses P after every pause finds it paused again, never restarted.
TEST_F(Guard, ADesignLostStandingIsRestartedOnceThenOnlyPaused) {
  enter_load_folder("flight-guard");
  std::string text = read_file(std::string(SUITE_DIR) + "/" + ROTOR);
  set_acf_value(text, "empty weight", "1");
  set_acf_value(text, "max power", "1.0");
  set_acf_value(text, "max weight", "9999999");
  for (const char* puffer : {"puffer L", "puffer M", "puffer N"}) set_acf_value(text, puffer, "999999");
  const int loaded = load_acf_text(text);
  leave_load_folder();
  if (!loaded) {
    EXPECT_STRNE(load_plane_error(0), "");
    return;
  }
  for (float dt : STEPS)
    for (bool full : {false, true})
      for (bool stick_held : {false, true}) {
        SCOPED_TRACE(std::string(stick_held ? "the stick held" : "hands off") + (full ? ", full" : ", empty") + " at " +
                     number_text(dt) + " s");
        user_start(dt);
        flt.fuel = flt.payload = flt.jett_load = 0;
        if (full) flt.payload = pln.m_max - pln.m_empty;
        usr.brakes = 1;
        int restarts = 0, pauses = 0;
        for (int n = 0; n < static_cast<int>(8.0f / dt + 0.5f); n++) {
          controls = stick{};
          if (stick_held) controls.pitch = controls.roll = controls.yaw = 1;
          const int starts = guard_starts, resets = flight_memory_resets;
          apply_controls();
          step_frame_as_the_loop_does();
          EXPECT_TRUE(flight_state_finite()) << lost_state_cause();
          // Every start and every pause sets the flight model's memory afresh once.
          const int paused = msc.paused;
          restarts += flight_memory_resets - resets - paused;
          pauses += paused;
          EXPECT_GE(flight_memory_resets - resets - paused, guard_starts - starts);
          msc.paused = 0;  // P
        }
        EXPECT_LE(restarts, 1) << pauses << " pauses";
      }
}

}  // namespace
