// The main loop: the adaptive time step, the visibility protection, the cadences counted in
// frames over simulated time, the frame-counter wrap, the throttle lever that follows the
// joystick, and a start-up from a given preferences file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "HL_FILE.h"
#include "HL_FILE_env.h"
#include "HL_MNW.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flight_step.h"
#include "frame.h"
#include "initgen.h"
#include "pacing.h"
#include "plat_box.h"
#include "plat_sys.h"
#include "pnl.h"
#include "prefs.h"
#include "region.h"
#include "scn.h"
#include "shell.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {

uint32_t fake_ms = 0;
uint32_t fake_clock() { return fake_ms; }
// The loop's waits pass on the fake clock.
void fake_wait(uint32_t ms) { fake_ms += ms; }

class Frame : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    drain_messages();
    frame_clock_ms = fake_clock;
    // No aircraft is loaded here: the step's guard must not restart the flight (and the frame count).
    saved_restart = restart_flight;
    restart_flight = nullptr;
    fake_ms = 100000;
    std::memset(&loop_state, 0, sizeof loop_state);
    loop_state.start = fake_ms;
    std::memset(&msc, 0, sizeof msc);
    std::memset(&usr, 0, sizeof usr);
    std::memset(&wth, 0, sizeof wth);
    std::memset(&scn, 0, sizeof scn);
    std::memset(&pln, 0, sizeof pln);
    msc.dt = 0.05f;
    msc.frames_per_tenth = 2;
    msc.startup_done = 1;
    wth.visibility = 10 * con.nmtomtrs;
  }
  void TearDown() override {
    frame_clock_ms = plat_ticks_ms;
    restart_flight = saved_restart;
    pacing.enabled = 0;
    pace_wait_ms = plat_delay_ms;
  }
  // The loop paced as on a screen without vsync at `rate` frames a second.
  void pace_at(int rate) {
    pacing.period_ms = 1000.0 / rate;
    pacing.vsync = 0;
    pacing.enabled = 1;
    pacing.deadline_ms = -1;
    pacing.frame_end = fake_ms;
    pace_wait_ms = fake_wait;
  }
  void (*saved_restart)() = nullptr;

  // One frame that took `ms` of real time; messages queued meanwhile are handled first.
  void frame(uint32_t ms) {
    fake_ms += ms;
    while (!main_loop_pass()) {
    }
  }
};

struct stepcase {
  float dt;
  float realsecs;
  int frames;
  float ratio;
  float new_dt;
  int too_slow;
};

class AdaptiveStep : public Frame, public testing::WithParamInterface<stepcase> {};

TEST_P(AdaptiveStep, FromTheMeasuredRatio) {
  const stepcase& c = GetParam();
  msc.dt = c.dt;
  adapt_time_step(c.realsecs, c.frames);
  EXPECT_NEAR(msc.time_ratio, c.ratio, 1e-5);
  EXPECT_NEAR(msc.dt, c.new_dt, 1e-5);
  EXPECT_EQ(msc.too_slow, c.too_slow);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, AdaptiveStep,
    testing::Values(stepcase{0.05f, 0.5f, 10, 1.0f, 0.05f, 0},                           // on time
                    stepcase{0.05f, 1.0f, 10, 2.0f, 0.07f, 1},                           // 0.0707 capped
                    stepcase{0.05f, 0.05f, 10, 0.2f, 0.0362390f, 0},                     // ratio 0.1 limited
                    stepcase{0.02f, 0.3f, 10, 1.5f, 0.0244949f, 0},                      // lagging: power 0.5
                    stepcase{0.04f, 0.32f, 10, 0.8f, 0.0382541f, 0},                     // ahead: power 0.2
                    stepcase{0.05f, 100.0f, 10, 5.0f, 0.07f, 1},                         // ratio 50 limited
                    stepcase{0.05f, 0.8f, 20, 0.8f, 0.0478176f, 0},                      // twenty frames timed
                    stepcase{0.0012f, 0.0001f, 10, 0.2f, DT_MIN, 0}));                   // lower bound

TEST_F(Frame, FastFramesNeverStepToZero) {
  for (int check = 0; check < 500; check++) adapt_time_step(0.0f, 10);
  EXPECT_FLOAT_EQ(msc.dt, DT_MIN);
  EXPECT_EQ(frames_per_tenth_for(msc.dt), 99);
}

TEST_F(Frame, CheckWithoutMeasurableTimeWaitsForMoreFrames) {
  loop_state.frames_timed = 10;
  time_step_check(fake_ms);
  EXPECT_FLOAT_EQ(msc.dt, 0.05f);
  EXPECT_EQ(loop_state.frames_timed, 10);
  loop_state.frames_timed = 20;
  time_step_check(fake_ms + 800);
  EXPECT_NEAR(msc.time_ratio, 0.8f, 1e-5);
  EXPECT_EQ(loop_state.frames_timed, 0);
  EXPECT_EQ(loop_state.start, fake_ms + 800);
}

TEST_F(Frame, SkippedCheckRestartsTheMeasurement) {
  msc.skip_timing = 1;
  loop_state.frames_timed = 10;
  time_step_check(fake_ms + 9000);
  EXPECT_EQ(msc.skip_timing, 0);
  EXPECT_FLOAT_EQ(msc.dt, 0.05f);
  EXPECT_EQ(loop_state.start, fake_ms + 9000);
}

TEST_F(Frame, FramesPerTenth) {
  EXPECT_EQ(frames_per_tenth_for(0.001f), 99);
  EXPECT_EQ(frames_per_tenth_for(0.07f), 1);
  EXPECT_EQ(frames_per_tenth_for(0.05f), 2);
  EXPECT_EQ(frames_per_tenth_for(0.04f), 3);  // 2.5 rounds away from zero
  EXPECT_EQ(frames_per_tenth_for(0.0f), 1);
}

TEST_F(Frame, VisibilityProtection) {
  msc.warn_slow = 1;
  const float ten_nm = wth.visibility;
  const int boxes = plat_box_count();
  for (int check = 1; check <= 10; check++) adapt_time_step(1.0f, 10);
  EXPECT_FLOAT_EQ(wth.visibility, ten_nm);
  adapt_time_step(1.0f, 10);
  EXPECT_FLOAT_EQ(wth.visibility, ten_nm * 0.95f);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  adapt_time_step(1.0f, 10);
  EXPECT_EQ(plat_box_count(), boxes + 1);  // once per run
  adapt_time_step(0.5f, 10);               // a fast check starts the count again
  for (int check = 1; check <= 10; check++) adapt_time_step(1.0f, 10);
  EXPECT_FLOAT_EQ(wth.visibility, ten_nm * 0.95f * 0.95f);

  // Settles between 3.0 and 3.2 nm.
  for (int check = 0; check < 200; check++) adapt_time_step(1.0f, 10);
  EXPECT_GE(wth.visibility, 3.0f * con.nmtomtrs * 0.95f);
  EXPECT_LE(wth.visibility, 3.2f * con.nmtomtrs);
  wth.visibility = 2.0f * con.nmtomtrs;
  adapt_time_step(1.0f, 10);
  EXPECT_FLOAT_EQ(wth.visibility, 2.0f * con.nmtomtrs / 0.95f);
}

TEST_F(Frame, NoProtectionInOrAboveTheClouds) {
  wth.cloud_type = 1;
  scn.belowbases = 0;
  for (int check = 0; check < 30; check++) adapt_time_step(1.0f, 10);
  EXPECT_FLOAT_EQ(wth.visibility, 10 * con.nmtomtrs);
  scn.belowbases = 1;
  for (int check = 0; check < 11; check++) adapt_time_step(1.0f, 10);
  EXPECT_LT(wth.visibility, 10 * con.nmtomtrs);
}

TEST_F(Frame, CadencesOverSimulatedTime) {
  int ticks = 0, seconds = 0;
  for (int f = 0; f < 200; f++) {  // ten simulated seconds at 0.05 s in real time
    const int before = msc.tenth_ctr;
    frame(50);
    if (msc.tenth_ctr != before) ticks++;
    if (before == 9 && msc.tenth_ctr == 0) seconds++;
  }
  EXPECT_EQ(ticks, 100);
  EXPECT_EQ(seconds, 10);
  EXPECT_FLOAT_EQ(msc.dt, 0.05f);
  EXPECT_EQ(msc.frame_ctr, 200);
}

TEST_F(Frame, SlowMachineGrowsTheStepAndTicksEveryFrame) {
  wth.cloud_type = 1;
  for (int f = 0; f < 60; f++) frame(100);
  EXPECT_FLOAT_EQ(msc.dt, 0.07f);
  EXPECT_EQ(msc.too_slow, 1);
  EXPECT_EQ(msc.frames_per_tenth, 1);
  const int before = msc.tenth_ctr;
  frame(100);
  EXPECT_EQ(msc.tenth_ctr, (before + 1) % 10);
}

// Frames paced to 60 a second: the step follows the frame time down from a slow start, up
// through a slow spell of 50 ms frames, and down again once the frames are fast.
TEST_F(Frame, StepFollowsTheFrameTimeBothWays) {
  wth.cloud_type = 1;
  pace_at(60);
  msc.dt = 0.07f;
  for (int f = 0; f < 300; f++) frame(3);
  EXPECT_NEAR(msc.dt, 1.0f / 60, 0.0002f);
  for (int f = 0; f < 60; f++) frame(50);
  EXPECT_NEAR(msc.dt, 0.05f, 0.001f);
  for (int f = 0; f < 300; f++) frame(3);
  EXPECT_NEAR(msc.dt, 1.0f / 60, 0.0002f);
  EXPECT_LE(msc.dt, 1.0f / 50);
}

// A recorded run of 600 frames whose work takes 1 to 14 ms, with a 25 ms frame (a tile paged)
// now and then: they come at 60 a second and simulated time keeps pace with the clock.
TEST_F(Frame, RecordedRunKeepsPaceWithTheClock) {
  const uint32_t work_ms[] = {2, 3, 1, 4, 6, 2, 9, 3, 2, 14, 5, 1, 3, 2, 7, 4, 2, 3, 11, 2, 25, 3, 4, 2};
  pace_at(60);
  msc.dt = 1.0f / 60;
  const uint32_t start = fake_ms;
  double simulated = 0;
  for (int f = 0; f < 600; f++) {
    simulated += msc.dt;
    frame(work_ms[f % std::size(work_ms)]);
  }
  const double clock_s = (fake_ms - start) / 1000.0;
  EXPECT_NEAR(clock_s, 10.0, 0.1);
  EXPECT_NEAR(simulated, clock_s, 0.01 * clock_s);
  EXPECT_NEAR(msc.dt, 1.0f / 60, 0.001f);
}

TEST_F(Frame, CounterWrapKeepsTenFramesBetweenChecks) {
  msc.frame_ctr = 29975;
  std::vector<int> checks;
  for (int f = 0; f < 40; f++) {
    frame(50);
    if (loop_state.frames_timed == 0) checks.push_back(f);
  }
  ASSERT_GE(checks.size(), 3u);
  for (size_t k = 1; k < checks.size(); k++) EXPECT_EQ(checks[k] - checks[k - 1], 10);
  EXPECT_LT(msc.frame_ctr, 30000);
}

TEST_F(Frame, PausedOrSettingsWindowStopsTheClock) {
  msc.paused = 1;
  usr.panel_hidden = 1;
  pnl.redraw_all = 1;
  for (int f = 0; f < 20; f++) frame(50);
  EXPECT_EQ(msc.frame_ctr, 0);
  EXPECT_EQ(pnl.redraw_all, 0);
  msc.paused = 0;
  declare_settings_windows();
  MACIBM_startwind(22, 1);
  for (int f = 0; f < 20; f++) frame(50);
  EXPECT_EQ(msc.frame_ctr, 0);
  MACIBM_killwind(22);
  frame(50);
  EXPECT_EQ(msc.frame_ctr, 1);
}

TEST_F(Frame, MouseHoldTime) {
  frame(10);
  msc.mousedown = 1;
  frame(700);
  EXPECT_NEAR(msc.hold_time, 0.7f, 1e-5);
  msc.mousedown = 0;
  frame(10);
  msc.mousedown = 1;
  frame(100);
  EXPECT_NEAR(msc.hold_time, 0.1f, 1e-5);
}

TEST_F(Frame, ProgressBarOverTheSplash) {
  MACIBM_startwind(0, 0);
  const plat_dc dc = plat_get_dc(mnw.wind[0]);
  auto pixel = [&](int x, int y) { return dc.pixels[y * dc.pitch + x]; };
  dc.pixels[541 * dc.pitch + 69] = 0;
  show_init();  // start-up is over: nothing
  EXPECT_EQ(pixel(69, 541), 0);
  msc.startup_done = 0;
  loop_state.progress_steps = 1;
  show_init();
  for (int x = 69; x <= 71; x++)
    for (int y = 541; y <= 545; y++) EXPECT_EQ(pixel(x, y), 12) << x << "," << y;
  loop_state.progress_steps = 60;
  show_init();  // the bar ends at its 43rd block
  EXPECT_EQ(pixel(59 + 5 * 43, 543), 12);
}

struct leverstep {
  float thro;
  int row;  // -1: the lever stays
};

void expect_lever(int is_heli, const std::vector<leverstep>& steps) {
  pln.is_heli = is_heli;
  loop_state.my_prev_set = 0;
  for (size_t k = 0; k < steps.size(); k++) {
    usr.thro_con = steps[k].thro;
    EXPECT_EQ(throttle_lever_row(), steps[k].row) << "step " << k << (is_heli ? " helicopter" : " aeroplane");
  }
}

TEST_F(Frame, ThrottleLeverFollowsTheJoystick) {
  const float row = 1.0f / 48.0f;
  expect_lever(0, {{0, -1}, {row, -1}, {2 * row, 561}, {1, 515}, {1, -1}, {47 * row, -1}, {45 * row, 518},
                   {47 * row, 516}, {1, 515}, {0, 563}});
  expect_lever(1, {{0, -1}, {row, 562}, {row, -1}, {0, 563}});
}

TEST_F(Frame, ThrottleLeverOnlyForAnEngine) {
  pln.entype = 0;
  loop_state.my_prev_set = 0;
  for (int f = 0; f < 10; f++) frame(50);
  EXPECT_EQ(loop_state.my_prev_set, 0);
  pln.entype = 1;
  for (int f = 0; f < 10; f++) frame(50);
  EXPECT_EQ(loop_state.my_prev_set, 1);
}

// A start-up on a small world of its own, from a preferences file.
class StartUp : public Frame {
 protected:
  std::string dir;
  char saved_app_path[sizeof app_path];
  void SetUp() override {
    Frame::SetUp();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    dir = scratch_folder("startup");
    std::filesystem::create_directories(dir + DATA_FOLDER);
    std::memset(apt_type, 0, sizeof apt_type);
    std::memset(nav_type, 0, sizeof nav_type);
    const char* ids[3] = {"KAAA", "KSBD", "KTRM"};
    for (int n = 0; n < 3; n++) {
      apt_type[n] = 1;
      std::snprintf(apt_id[n], ID_LEN, "%s", ids[n]);
      std::snprintf(apt_name[n], NAME_LEN, "Field %d", n);
      for (int r = 0; r < RWY_MAX; r++) {
        apt_lat[n][r] = 34.0f + 0.1f * n;
        apt_lon[n][r] = -117.0f + 0.1f * n;
        apt_lr[n][r] = 'x';
      }
      apt_num[n][0] = 9;
      apt_hdng[n][0] = 90;
      apt_len[n][0] = 6000;
      apt_width[n][0] = 150;
      apt_lite[n][0] = 1;
    }
    nav_type[0] = 3;
    nav_lat[0] = 34.2f;
    nav_lon[0] = -117.1f;
    nav_f1[0] = 112;
    std::snprintf(nav_id[0], ID_LEN, "PDZ");
    ASSERT_EQ(write_apt_dat((dir + DATA_FOLDER + "/apt_dat").c_str()), 1);
    ASSERT_EQ(write_nav_dat((dir + DATA_FOLDER + "/nav_dat").c_str()), 1);
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    std::snprintf(prefs_path, sizeof prefs_path, "%sAviotra.prf", dir.c_str());
    // The sample trainer with the airfoil and flap files it names, and the sounds.
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(SUITE_DIR) / "Trainer 160.acf", dir + "Trainer.acf");
    fs::copy(fs::path(SUITE_DIR) / "airfoils", dir + "airfoils", fs::copy_options::recursive);
    fs::copy(fs::path(SUITE_DIR) / "flaps", dir + "flaps", fs::copy_options::recursive);
    fs::copy(fs::path(SUITE_DIR) / "sounds", dir + "sounds", fs::copy_options::recursive);
    if (gw_inuse[0]) MACIBM_disposegworld(0);
    // The panel paints at the end of start-up: its bitmaps come from the suite folder.
    std::memcpy(saved_bitmap_folder, bitmap_folder, sizeof bitmap_folder);
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
  }
  void TearDown() override {
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    std::memcpy(bitmap_folder, saved_bitmap_folder, sizeof bitmap_folder);
    Frame::TearDown();
  }
  char saved_bitmap_folder[sizeof bitmap_folder];
};

TEST_F(StartUp, FromAGivenPreferencesFile) {
  geo.apt_last = 2;
  prefsvalues p;
  std::memset(&p, 0, sizeof p);
  factory_prefs(p);
  std::snprintf(p.C_file, sizeof p.C_file, "Trainer.acf");
  std::snprintf(p.C_path, sizeof p.C_path, "%sTrainer.acf", dir.c_str());
  p.lighting = 3;
  p.dt = 0.07f;  // saved after a slow flight
  p.start_apt = 2;
  apply_prefs(p);
  ASSERT_EQ(save_prefs_file(), 1);
  std::memset(&msc, 0, sizeof msc);
  std::memset(&scn, 0, sizeof scn);

  const int boxes = plat_box_count();
  start_up();
  // Only the note that no joystick answered: the mouse and keys fly.
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(usr.joy_kind, -1);
  EXPECT_EQ(msc.startup_done, 1);
  EXPECT_EQ(geo.apt_last, 2);
  EXPECT_EQ(msc.start_apt, 2);
  EXPECT_EQ(scn.time, 3);
  // The saved step does not hold the start down: it starts at the frame length.
  EXPECT_FLOAT_EQ(msc.dt, pace_period_s());
  EXPECT_EQ(msc.frames_per_tenth, frames_per_tenth_for(pace_period_s()));
  EXPECT_EQ(geo.lat0, 33);
  EXPECT_EQ(geo.lon0, -118);
  EXPECT_TRUE(box_file.is_open());
  EXPECT_EQ(std::string(mnw.windowname[27]), "Flight Plan");

  const int ticks = 30 / msc.frames_per_tenth;
  for (int f = 0; f < 30; f++) frame(17);
  EXPECT_EQ(msc.frame_ctr, 30);
  EXPECT_EQ(msc.tenth_ctr, ticks % 10);
}

TEST_F(StartUp, FirstStartAsksForAnAircraft) {
  std::filesystem::remove(prefs_path);
  plat_script_file_answer(dir + "Trainer.acf");
  const int boxes = plat_box_count();
  start_up();
  // The aircraft chooser's note, the welcome and the no-joystick note.
  EXPECT_EQ(plat_box_count(), boxes + 3);
  EXPECT_EQ(msc.start_apt, 1);  // KSBD
  EXPECT_EQ(scn.time, 2);
  EXPECT_STREQ(pln.C_file, "Trainer.acf");
}

}  // namespace
