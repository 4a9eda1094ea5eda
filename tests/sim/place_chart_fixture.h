// The sample world loaded around "KSBD" with the sample trainer on its runway, the settings and
// chart windows declared with the simulator's own bitmaps: the stage of the place and chart
// window tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "country_data.h"
#include "initgen.h"
#include "load_plane.h"
#include "local_coords.h"
#include "msc.h"
#include "nav_readin.h"
#include "prefs.h"
#include "pth.h"
#include "scn.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "sample_world.h"
#include "test_support.h"
#include "windows.h"

namespace place_chart_fixture {

class SampleWorld : public testing::Test {
 public:
  void SetUp() override {
    ground_fixture::clear_records();
    drain_messages();
    for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
    drain_messages();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::memcpy(saved_bitmaps, bitmap_folder, sizeof bitmap_folder);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
    declare_settings_windows();
    // Closing a window applies it, as the simulator's start-up arranges.
    saved_after_zap = hooks.after_zap;
    hooks.after_zap = process_zap;
    ksbd = load_sample_region();
    ASSERT_GE(ksbd, 0);

    ASSERT_EQ(load_suite_aircraft(SAMPLE_AIRCRAFT, 0), 1) << load_plane_error(0);
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    msc.start_kind = START_KIND_RUNWAY;
    msc.start_apt = ksbd;
    msc.start_end = 0;
    set_fltvars(START_AIRPORT);
    scn.time = 1;
    pth.chart_nav = 1;
  }
  void TearDown() override {
    hooks.after_zap = saved_after_zap;
    for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
    drain_messages();
    msc.mousedown = 0;
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    std::memcpy(bitmap_folder, saved_bitmaps, sizeof bitmap_folder);
    ground_fixture::clear_region();
  }

  // Opens window `index` and paints it, as a menu command does.
  static void open(int index) {
    msc.mx = msc.my = -1;  // the pointer elsewhere while it paints
    MACIBM_startwind(index, 1);
    drain_messages();
    ASSERT_TRUE(mnw.up[index]);
  }
  // A press at (x, y) of window `index`, as the window procedure gives it.
  static void click(int index, int x, int y) {
    msc.mx = x;
    msc.my = y;
    msc.mousedown = 1;
    handlewindowclick(index);
    msc.mousedown = 0;
  }
  // Closes window `index`, which applies what it set.
  static void close(int index) {
    MACIBM_killwind(index);
    drain_messages();
  }

  int ksbd = -1;
  void (*saved_after_zap)(int) = nullptr;
  char saved_app_path[sizeof app_path];
  char saved_bitmaps[sizeof bitmap_folder];
};

}  // namespace place_chart_fixture
