// The stage of the 3-D view's drawing tests: the sample trainer on its start runway at KSBD by day
// in clear air, the view full-screen at zoom 1, drawn headless, with the finished view read back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "plat_surface.h"
#include "scene.h"
#include "scene_palette.h"
#include "scn.h"
#include "test_pilot.h"
#include "wth.h"

inline constexpr int VIEW_W = 800, VIEW_H = 568;

class ViewStage : public test_pilot::TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    if (!gw_inuse[0]) MACIBM_initgworld(0, VIEW_W, VIEW_H);
    saved_hook = hooks.change_colors_for_time;
    hooks.change_colors_for_time = sim_change_colors_for_time;
    ASSERT_TRUE(load(test_pilot::TRAINER));
    start_on_runway();
    std::memset(&scn, 0, sizeof scn);
    scn.time = 1;
    wth.cloud_type = 0;
    wth.visibility = 10 * con.nmtomtrs;
    wth.temp_sl = 59;
    wth.storm_here = 0;
    usr.view_code = 601;
    usr.panel_hidden = 1;
    set_mon(0, 0.0f);  // zoom 1, whatever an earlier test left
    reset_scene_memory();
  }
  void TearDown() override {
    hooks.change_colors_for_time = saved_hook;
    scn.time = 1;
    set_palette_for_conditions(0);
    TestPilot::TearDown();
  }
  // The finished view surface, row by row.
  static std::vector<uint8_t> view_pixels() {
    int pitch = 0;
    uint8_t* p = plat_lock_surface(dd_off[0], &pitch);
    std::vector<uint8_t> out(static_cast<size_t>(VIEW_W) * VIEW_H);
    for (int y = 0; y < VIEW_H; y++)
      std::memcpy(&out[static_cast<size_t>(y) * VIEW_W], p + static_cast<ptrdiff_t>(y) * pitch, VIEW_W);
    plat_unlock_surface(dd_off[0]);
    return out;
  }
  // The first row from the top in column x that is not sky (colour 62).
  static int horizon_row(const std::vector<uint8_t>& v, int x) {
    for (int y = con.off_int_top; y <= con.off_int_bot; y++)
      if (v[static_cast<size_t>(y) * VIEW_W + x] != 62) return y;
    return VIEW_H;
  }

 private:
  void (*saved_hook)(int, float*, float*, float*) = nullptr;
};
