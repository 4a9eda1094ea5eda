// The panel tests' stage: the test pilot with a full-screen borderless window standing in for the
// simulator's main window, and the suite's panel bitmaps and pictures ready to draw.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "plat_window.h"
#include "pnl.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

class PanelScreen : public test_pilot::TestPilot {
 protected:
  void SetUp() override {
    start_library_headless();
    TestPilot::SetUp();
    std::snprintf(saved_folder, sizeof saved_folder, "%s", bitmap_folder);
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
    saved_window = mnw.wind[0];
    // One window for the whole run: destroying it would close the library's window 0.
    static const plat_hwnd full_screen = plat_create_window("panel", PLAT_FRAME_POPUP, false, 0, 0, 800, 600);
    screen = full_screen;
    ASSERT_NE(screen, 0);
    mnw.wind[0] = screen;
    mnw.up[0] = 1;
    draw_panel_strips();
    init_panel_pictures();
  }
  void TearDown() override {
    mnw.wind[0] = saved_window;
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", saved_folder);
    msc.startup_done = 0;
    TestPilot::TearDown();
  }
  // Loads `file` and stands it on the runway with the panel shown, started up, in standard air.
  bool start_panel(const char* file) {
    if (!load(file)) return false;
    start_on_runway();
    msc.startup_done = 1;
    msc.dt = 0.05f;
    msc.time_total = 100;
    msc.frames_per_tenth = 2;
    usr.panel_hidden = 0;
    pnl.baro_set = 29.92f;
    wth.temp_k = 288;
    reset_flight_instruments();
    return true;
  }

  char saved_folder[TITLE_LEN] = {};
  plat_hwnd saved_window = 0;
  plat_hwnd screen = 0;
};
