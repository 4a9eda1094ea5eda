// The panel tests' stage: the test pilot with a full-screen borderless window standing in for the
// simulator's main window, and the suite's panel bitmaps and pictures ready to draw.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "HL_GRAPH_surf.h"
#include "HL_TYPES.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "plat_video.h"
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

  // The colour of the screen's pixel at (x, y); -1 off the screen.
  int pixel(int x, int y) const {
    const plat_dc dc = plat_get_dc(screen);
    if (x < 0 || y < 0 || x >= dc.width || y >= dc.height) return -1;
    return dc.pixels[y * dc.pitch + x];
  }
  // Pixels of `colour` in the box from (x0, y0) up to, not including, (x1, y1).
  int count(int colour, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += pixel(x, y) == colour;
    return n;
  }
  // Into the test folder, beside the per-process folders that are removed at the end.
  void save(const char* name) const {
    const std::string path = (std::filesystem::current_path().parent_path().parent_path() / name).string();
    const plat_dc dc = plat_get_dc(screen);
    plat_rgb colours[256];
    for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
    EXPECT_TRUE(write_bitmap_file(path.c_str(), dc.width, dc.height, dc.pixels, colours, 256)) << path;
  }
  // The centre of instrument n on the panel.
  int cx(int n) const { return pnl.ins_x[ins_slot(n)]; }
  int cy(int n) const { return pnl.ins_y[ins_slot(n)]; }

  char saved_folder[PATH_CAP] = {};
  plat_hwnd saved_window = 0;
  plat_hwnd screen = 0;
};
