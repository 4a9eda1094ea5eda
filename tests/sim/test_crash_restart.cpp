// Every crash a pilot could cause shows the crash screen and restarts the flight, however soon
// after a restart it comes: the helicopter rolled over by its cyclic and the trainer's ground loop,
// each flown again with the controls held through the restart. Only a crash at once after a
// restart, which no pilot could have caused, is held: the new flight waits paused at its start with
// one box and the pause control lit, and P flies on from there.
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "flight_step.h"
#include "panel_fixture.h"
#include "panel_offsets.h"
#include "plat_box.h"
#include "start_states.h"
#include "test_pilot.h"

namespace {

using namespace test_pilot;

// How a frame of the main loop ended: flown on, restarted (by the crash screen, or by the guard
// when it is on), or held paused.
enum frame_result { FLOWN, RESTARTED, HELD };

// One frame as the main loop runs it: the pilot's controls (`apply`), the step, the frame counters.
template <class Apply>
frame_result loop_frame(Apply apply) {
  const int resets = flight_memory_resets;
  apply();
  step_frame_as_the_loop_does();
  if (msc.paused) return HELD;
  return flight_memory_resets != resets ? RESTARTED : FLOWN;
}

// The start state of the runway: place, motion and attitude.
void expect_at_start(const flightstruct& start) {
  EXPECT_EQ(flt.loc_x, start.loc_x);
  EXPECT_EQ(flt.loc_y, start.loc_y);
  EXPECT_EQ(flt.loc_z, start.loc_z);
  EXPECT_EQ(flt.vx, start.vx);
  EXPECT_EQ(flt.vy, start.vy);
  EXPECT_EQ(flt.vz, start.vz);
  EXPECT_EQ(flt.the, start.the);
  EXPECT_EQ(flt.psi, start.psi);
  EXPECT_EQ(flt.phi, start.phi);
  EXPECT_EQ(flt.P, start.P);
  EXPECT_EQ(flt.Q, start.Q);
  EXPECT_EQ(flt.R, start.R);
}

class CrashRestart : public TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    saved_startup = msc.startup_done;
    saved_window = mnw.up[0];
    // Headless: the crash screen only restarts, and no box is shown.
    msc.startup_done = 0;
    mnw.up[0] = 0;
  }
  void TearDown() override {
    restart_flight = nullptr;
    msc.paused = 0;
    msc.startup_done = saved_startup;
    mnw.up[0] = saved_window;
    TestPilot::TearDown();
  }
  // The user's start on the runway at step `dt`, after a session that has flown for long.
  void user_start(float dt) {
    msc.dt = dt;
    msc.time_total = 5000;
    start_on_runway();
    msc.paused = 0;
  }
  frame_result loop_step() {
    return loop_frame([this] { apply_controls(); });
  }

  int saved_startup = 0, saved_window = 0;
};

// The pilot's own crashes, each flown again at once from the crash screen's restart with the
// controls still held and the brakes released: every crash restarts the flight, none is held. The
// helicopter at full collective with the cyclic held over rolls over within ten seconds of every
// start, its main rotor meeting the ground some 5 s after it (past the 3 s of a crash at once). The
// trainer at full power with the roll axis held full over circles on its nose wheel until the
// aileron lays it on a wing tip, half a minute after every start; with the yoke pushed and a
// third of the aileron it circles on its wheels, and whenever it does touch a tip, the crash is the
// crash screen's.
TEST_F(CrashRestart, APilotsCrashIsACrashScreenHoweverSoonAfterARestart) {
  const struct {
    const char* what;
    const char* file;
    stick held;
    bool must_crash;
    float earliest, latest;  // seconds after each start, where it must crash
  } cases[] = {
      {"Rotor 4, full collective, cyclic half right", ROTOR, {0, 0.5f, 0, 1}, true, 4, 10},
      {"Rotor 4, full collective, cyclic full right", ROTOR, {0, 1, 0, 1}, true, 4, 10},
      {"Rotor 4, full collective, cyclic half left", ROTOR, {0, -0.5f, 0, 1}, true, 4, 10},
      {"Rotor 4, full collective, cyclic full left", ROTOR, {0, -1, 0, 1}, true, 4, 10},
      {"the trainer's ground loop, full power, yoke 0.1, roll full left", TRAINER, {0.1f, -1, 0, 1}, true, 10, 45},
      {"the trainer circling, full power, yoke -0.43, roll -0.31", TRAINER, {-0.43f, -0.31f, 0, 1}, false, 0, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(load(c.file));
    for (float dt : STEPS) {
      SCOPED_TRACE(std::string(c.what) + " at " + number_text(dt) + " s");
      user_start(dt);
      int crashes = 0, held = 0;
      float since_start = 0;
      for (int n = 0; n < static_cast<int>(95.0f / dt) && crashes < 2 && !held; n++) {
        controls = c.held;
        usr.brakes = 0;
        const frame_result end = loop_step();
        since_start += dt;
        if (end == HELD) {
          held++;
          ADD_FAILURE() << "held " << since_start << " s after the start";
        }
        if (end != RESTARTED) continue;
        crashes++;
        if (c.must_crash) {
          EXPECT_GT(since_start, c.earliest) << "crash " << crashes;
          EXPECT_LT(since_start, c.latest) << "crash " << crashes;
        }
        since_start = 0;
      }
      EXPECT_EQ(held, 0);
      if (c.must_crash) {
        EXPECT_EQ(crashes, 2);
      }
      if (crashes > 0) {
        EXPECT_EQ(msc.start_kind, START_KIND_RUNWAY);
      }
    }
  }
}

// Starts made by the guard after a lost state.
void restart_on_the_runway() {
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
}

// A design forced past the load rule: the trainer standing 6 m higher than its gear holds it.
// Every start drops it onto the runway, where it hits at over 10 m/s of sink a second later,
// whatever the pilot does. Restarted once (by the crash screen after its first crash, or by the
// guard after a lost state), its crash at once is held: the new flight waits paused at its start.
// P flies on from there, with no box at once; crashing at once again, it is held again, never
// restarted.
TEST_F(CrashRestart, ALoopNoPilotCanBreakIsHeldAtItsStart) {
  enum first_restart { BY_CRASH_SCREEN, BY_GUARD };
  ASSERT_TRUE(load(TRAINER));
  pln.h_eqlbm += 6;
  for (float dt : STEPS)
    for (first_restart first : {BY_CRASH_SCREEN, BY_GUARD}) {
      SCOPED_TRACE(std::string(first == BY_GUARD ? "the guard's" : "the crash screen's") + " restart at " +
                   number_text(dt) + " s");
      user_start(dt);
      const flightstruct start = flt;
      restart_flight = restart_on_the_runway;
      int restarts = 0;
      if (first == BY_GUARD) {
        flt.vy = 8.95e25;  // lost
        const int guard = flight_restarts;
        EXPECT_EQ(loop_step(), RESTARTED);
        EXPECT_EQ(flight_restarts, guard + 1);
        restarts++;
      }
      frame_result end = FLOWN;
      for (int n = 0; n < static_cast<int>(8.0f / dt) && end != HELD; n++) {
        end = loop_step();
        if (end == RESTARTED) restarts++;
      }
      ASSERT_EQ(end, HELD);
      EXPECT_EQ(restarts, 1) << "restarted before the pause";
      expect_at_start(start);

      // P: it falls from its start, out of the impact.
      for (int again = 0; again < 2; again++) {
        msc.paused = 0;
        const double height = flt.loc_z;
        EXPECT_EQ(loop_step(), FLOWN);
        EXPECT_LT(flt.loc_z, height);
        EXPECT_EQ(flt.on_ground, 0);
        end = FLOWN;
        int frames = 1;
        for (; frames < static_cast<int>(8.0f / dt) && end == FLOWN; frames++) end = loop_step();
        EXPECT_EQ(end, HELD) << "the crash at once after P";
        EXPECT_LT(frames * dt, 2.0f);
        expect_at_start(start);
      }
    }
}

// A hard landing (12 m/s of sink from 3 m up) 2 s after a crash screen's restart, where no pilot
// could have brought the aircraft: held once at its start. The pilot who then presses P after every pause
// finds no other pause in 5 s: P never lands back in the impact.
TEST_F(CrashRestart, PAfterAHeldCrashNeverLandsBackInTheImpact) {
  ASSERT_TRUE(load(TRAINER));
  for (float dt : STEPS) {
    SCOPED_TRACE(number_text(dt) + " s");
    user_start(dt);
    flt.vz = -12;
    ASSERT_EQ(loop_step(), RESTARTED);
    const flightstruct start = flt;
    for (int n = 0; n < static_cast<int>(2.0f / dt); n++) ASSERT_EQ(loop_step(), FLOWN);
    // 3 m up, sinking: it lands hard a quarter of a second later.
    flt.loc_z += 3;
    flt.vz = -12;
    frame_result end = FLOWN;
    for (int n = 0; n < static_cast<int>(1.0f / dt) && end == FLOWN; n++) end = loop_step();
    ASSERT_EQ(end, HELD);
    expect_at_start(start);
    int pauses = 0;
    for (int n = 0; n < static_cast<int>(5.0f / dt); n++) {
      msc.paused = 0;  // P
      if (loop_step() != FLOWN) pauses++;
    }
    EXPECT_EQ(pauses, 0);
  }
}

// The same loop in a running program: the crash screen shows the held crash too, one box tells
// what happened and what the user can do, and the pause control's label lights; P brings no box at
// once, nor does the same crash at once again.
class CrashRestartOnThePanel : public PanelScreen {};

TEST_F(CrashRestartOnThePanel, TheHeldCrashIsToldOnceAndThePanelShowsThePause) {
  ASSERT_TRUE(start_panel(TRAINER));
  pln.h_eqlbm += 6;
  start_on_runway();
  const auto loop_step = [this] { return loop_frame([this] { apply_controls(); }); };
  // The first crash's crash screen as if headless: no picture to wait over.
  msc.startup_done = 0;
  frame_result end = FLOWN;
  for (int n = 0; n < 100 && end == FLOWN; n++) end = loop_step();
  ASSERT_EQ(end, RESTARTED);

  msc.startup_done = 1;
  const int s = panel_os::switches();
  EXPECT_EQ(count(17, s + 730, 250, s + 800, 270), 0);
  const int boxes = plat_box_count();
  // The time of this flight, since the restart, as the step adds it up.
  double flown = 0;
  for (int n = 0; n < 100 && end != HELD; n++) {
    end = loop_step();
    flown += msc.dt;
  }
  ASSERT_EQ(end, HELD);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  const std::string box = plat_last_box_text();
  const std::string when = "The aircraft crashed, at " + fixed_text(flown, 1) + " s of flight:";
  for (const std::string& words : {when, std::string("It hit the ground at "),
                                   std::string("It crashed within 3 s of its restart: the flight starts again on "
                                               "the runway at KSBD and is paused (P flies on)."),
                                   std::string("choose another start (Location menu) or another aircraft")})
    EXPECT_NE(box.find(words), std::string::npos) << words << " in " << box;
  EXPECT_EQ(box.find("Hullsmith"), std::string::npos) << box;
  EXPECT_GT(count(17, s + 730, 250, s + 800, 270), 0) << "the paused label";

  msc.paused = 0;
  EXPECT_EQ(loop_step(), FLOWN);
  end = FLOWN;
  for (int n = 0; n < 100 && end == FLOWN; n++) end = loop_step();
  EXPECT_EQ(end, HELD);
  EXPECT_EQ(plat_box_count(), boxes + 1) << plat_last_box_text();
  msc.paused = 0;
}

}  // namespace
