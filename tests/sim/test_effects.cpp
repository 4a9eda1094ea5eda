// The effects of the 3-D view drawn headless from the sample trainer at "KSBD": the head-up
// displays, lightning, rain and snow on the windshield, and the flight-path replay in window 24.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "flight_path.h"
#include "hud.h"
#include "initgen.h"
#include "lightning.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "plat_surface.h"
#include "plat_video.h"
#include "pnl.h"
#include "precipitation.h"
#include "pth.h"
#include "rdo.h"
#include "region.h"
#include "scene.h"
#include "scene_palette.h"
#include "scn.h"
#include "test_pilot.h"
#include "test_support.h"
#include "view_fixture.h"
#include "windows.h"
#include "wth.h"

namespace {

constexpr int W = VIEW_W, H = VIEW_H;
constexpr int BACKGROUND = 62;

class Effects : public ViewStage {
 protected:
  void SetUp() override {
    ViewStage::SetUp();
    wth.storm_level = 1;
    pln.HUDtype = 2;
    pnl.hud_on = 1;
    pnl.hud2_on = 0;
    pnl.hud_color = 57;
    rdo.rec[1] = 0;
    reset_window_precip();
    reset_strike_ring();
    for (float& t : wth.ring_time) t = -1;
  }
  // Surface 0 cleared and locked as the scene leaves it for its drawings.
  static void clear_view() {
    MACIBM_settogworld(0, W, H, BACKGROUND, 1);
    X_LFT = con.off_int_lft, X_RGT = con.off_int_rgt, Y_TOP = con.off_int_top, Y_BOT = con.off_int_bot;
  }
  // A surface's pixels, row by row.
  static std::vector<uint8_t> pixels_of(int w) {
    const int dx = plat_surface_width(dd_off[w]), dy = plat_surface_height(dd_off[w]);
    int pitch = 0;
    uint8_t* p = plat_lock_surface(dd_off[w], &pitch);
    std::vector<uint8_t> out(static_cast<size_t>(dx) * static_cast<size_t>(dy));
    for (int y = 0; y < dy; y++)
      std::memcpy(&out[static_cast<size_t>(y) * dx], p + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(dx));
    plat_unlock_surface(dd_off[w]);
    return out;
  }
  // The locked surface 0 as the drawing left it.
  static std::vector<uint8_t> locked_pixels() {
    std::vector<uint8_t> out(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++)
      std::memcpy(&out[static_cast<size_t>(y) * W], pix + static_cast<ptrdiff_t>(y) * row, W);
    return out;
  }
  static int at(const std::vector<uint8_t>& v, int x, int y) { return v[static_cast<size_t>(y) * W + x]; }
  // Pixels of `colour` inside and outside the box (edges inside).
  static void count(const std::vector<uint8_t>& v, int colour, int x1, int y1, int x2, int y2, int* inside,
                    int* outside) {
    *inside = *outside = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        if (at(v, x, y) == colour) (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? *inside : *outside) += 1;
  }
};

// ---------------------------------------------------------------- head-up displays

TEST_F(Effects, StandardHudDrawsInTheViewsThatShowIt) {
  struct viewcase {
    int view, hud_type;
    bool shown;
  };
  const viewcase cases[] = {{601, 2, true},  {602, 2, true},  {603, 2, true}, {625, 2, true},
                            {626, 2, false}, {601, 1, false}, {625, 1, true}, {619, 2, false}};
  for (const viewcase& c : cases) {
    usr.view_code = c.view;
    pln.HUDtype = c.hud_type;
    start_looking();
    const std::vector<uint8_t> v = pixels_of(0);
    int inside = 0, outside = 0;
    count(v, 57, con.HUD_lft, con.HUD_top, con.HUD_rgt, con.HUD_bot, &inside, &outside);
    EXPECT_EQ(inside > 200, c.shown) << c.view << " type " << c.hud_type << ": " << inside;
    EXPECT_EQ(outside, 0) << c.view;
  }
  // The aircraft reference sits at the view centre, lowered by 4 degrees of the display's scale in
  // the first down view.
  usr.view_code = 601;
  pln.HUDtype = 2;
  start_looking();
  std::vector<uint8_t> v = pixels_of(0);
  EXPECT_EQ(at(v, 400, 227), 57);
  EXPECT_EQ(at(v, 400 - 105, 227), 57);  // the 10-degree mark
  usr.view_code = 602;
  start_looking();
  v = pixels_of(0);
  EXPECT_EQ(at(v, 400, 227 - 41), 57);
}

TEST_F(Effects, AngleOfAttackIndexerAtItsEdgesAndTheMarkerStaysInTheBox) {
  rdo.rec[1] = 1;
  const int x0 = con.HUD_lft + 50, y0 = con.HUD_bot - 50;
  struct aoacase {
    float alpha;
    int upper, square, lower;
  };
  const aoacase cases[] = {{9.0f, 11, 57, 11}, {7.0f, 11, 57, 11}, {9.5f, 57, 11, 11}, {6.5f, 11, 11, 57}};
  for (const aoacase& c : cases) {
    flt.alpha = c.alpha;
    flt.beta = 0;
    clear_view();
    plot_nrml_hud();
    const std::vector<uint8_t> v = locked_pixels();
    EXPECT_EQ(at(v, x0, y0 - 8), c.upper) << c.alpha;
    EXPECT_EQ(at(v, x0 - 5, y0 - 5), c.square) << c.alpha;
    EXPECT_EQ(at(v, x0, y0 + 8), c.lower) << c.alpha;
  }
  // Without a station on the second receiver there are no bars and no indexer.
  rdo.rec[1] = 0;
  flt.alpha = 8;
  clear_view();
  plot_nrml_hud();
  EXPECT_EQ(at(locked_pixels(), x0 - 5, y0 - 5), BACKGROUND);

  // A flight-path marker far to the side stops 2 pixels inside the box.
  flt.alpha = 0;
  flt.beta = -80;
  clear_view();
  plot_nrml_hud();
  const int fx = con.HUD_rgt - 2, iy = static_cast<int>(con.off_view_center_fy);
  const std::vector<uint8_t> v = locked_pixels();
  EXPECT_EQ(at(v, fx - 2, iy - 2), 57);
  EXPECT_EQ(at(v, fx + 1, iy - 2), 57);
  EXPECT_EQ(at(v, fx + 2, iy - 2), BACKGROUND);
}

TEST_F(Effects, SyntheticHudStaysInItsBoxAndRunwayHeadingsWrapFully) {
  pln.HUDtype = 3;
  pnl.hud2_on = 1;
  ASSERT_TRUE(fly(0.1f));  // the flight step finds the aircraft's cell
  start_looking();
  const std::vector<uint8_t> v = pixels_of(0);
  int inside = 0, outside = 0;
  count(v, 58, con.HUD_lft, con.HUD_top, con.HUD_rgt, con.HUD_bot, &inside, &outside);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // Saved for a look by eye, beside the test runs.
  plat_rgb colours[256];
  for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
  EXPECT_TRUE(write_bitmap_file("../../view_synthetic_hud.bmp", W, H, v.data(), colours, 256));

  // A runway heading far outside 0..359 draws as its wrapped heading.
  ASSERT_GE(geo.last_apt, 0);
  const int a = menu_apt[0];
  ASSERT_TRUE(a >= 0 && a < APT_MAX);
  const int saved = apt_hdng[a][0];
  auto outline = [&](int heading) {
    apt_hdng[a][0] = heading;
    clear_view();
    plot_cool_hud();
    return locked_pixels();
  };
  EXPECT_EQ(outline(80), outline(-1000));
  EXPECT_EQ(outline(280), outline(100000));
  EXPECT_NE(outline(80), outline(280));
  apt_hdng[a][0] = saved;
}

// ---------------------------------------------------------------- lightning

class Lightning : public Effects {
 protected:
  void SetUp() override {
    Effects::SetUp();
    for (auto& column : wth.storm_field)
      for (float& f : column) f = 1;
    wth.storm_level = 5;
    msc.time_total = 100;
    pnl.scope_new = 0;
    wth.strike_on = wth.strike_flash = wth.strike_nbranch = 0;
  }
  static int entries() {
    int n = 0;
    for (float t : wth.ring_time) n += t >= 0;
    return n;
  }
};

TEST_F(Lightning, AStrikeLandsInTheRingWithItsBolt) {
  int tries = 0;
  while (entries() == 0 && tries++ < 50) start_strike();  // a candidate may fall off the region
  ASSERT_EQ(entries(), 1);
  int k = 0;
  while (wth.ring_time[k] < 0) k++;
  EXPECT_FLOAT_EQ(wth.ring_time[k], 220);
  EXPECT_LE(std::fabs(wth.ring_x[k] - static_cast<float>(flt.loc_x)), 20 * con.nmtomtrs + 1);
  EXPECT_LE(std::fabs(wth.ring_y[k] - static_cast<float>(flt.loc_y)), 20 * con.nmtomtrs + 1);
  EXPECT_EQ(pnl.scope_new, 1);
  EXPECT_EQ(wth.strike_on, 1);
  EXPECT_FLOAT_EQ(wth.strike_time, 100);
  EXPECT_GE(wth.strike_dur, 0.2f);
  EXPECT_LE(wth.strike_dur, 0.6f);
  EXPECT_TRUE(wth.strike_i >= 0 && wth.strike_i < REGION_NI && wth.strike_j >= 0 && wth.strike_j < REGION_NJ);
  // The strike's cell is the grid cell that holds its point.
  EXPECT_NEAR(grid_x[wth.strike_i][wth.strike_j], wth.ring_x[k], 3000);
  EXPECT_FLOAT_EQ(wth.branch_z[0][0], 3000);
  EXPECT_FLOAT_EQ(wth.branch_x[0][0], wth.ring_x[k]);
  EXPECT_TRUE(wth.strike_nbranch >= 0 && wth.strike_nbranch <= 3);

  // The flash alternates frame by frame and the bolt goes out after its time.
  const int flash = wth.strike_flash;
  manage_strike();
  EXPECT_NE(wth.strike_flash, flash);
  msc.time_total = 100 + wth.strike_dur + 0.01f;
  manage_strike();
  EXPECT_EQ(wth.strike_on, 0);
  manage_strike();
  EXPECT_EQ(wth.strike_flash, 0);

  // When the rain stops under a showing bolt, the bolt and its flash end at once.
  wth.strike_on = 1;
  wth.strike_flash = 1;
  msc.time_total = 100;
  wth.storm_level = 1;
  manage_strike();
  EXPECT_EQ(wth.strike_on, 0);
  EXPECT_EQ(wth.strike_flash, 0);
}

TEST_F(Lightning, TheBoltShowsInItsCellAndTheSkyFlashes) {
  // A bolt 4 km ahead of the aircraft on the runway.
  const float x = static_cast<float>(flt.loc_x) + 4000 * std::sin(flt.psi * 0.0174533f);
  const float y = static_cast<float>(flt.loc_y) + 4000 * std::cos(flt.psi * 0.0174533f);
  float h = 0;
  int tri = 0;
  find_local_h(x, y, &h, &wth.strike_i, &wth.strike_j, &tri);
  wth.strike_nbranch = 2;
  build_branch(0, x, y, 3000);
  for (int b = 1; b <= 2; b++) {
    const int mid = wth.branch_end[b - 1] / 2;
    build_branch(b, wth.branch_x[b - 1][mid], wth.branch_y[b - 1][mid], wth.branch_z[b - 1][mid]);
  }
  wth.strike_on = 1;
  wth.strike_flash = 0;
  wth.strike_time = msc.time_total;
  wth.strike_dur = 0.5f;
  start_looking();  // the bolt's flash phase turns on in this frame's upkeep
  start_looking();
  const std::vector<uint8_t> v = pixels_of(0);
  int bolt = 0;
  for (uint8_t c : v) bolt += c == 59;
  EXPECT_GT(bolt, 50);
  EXPECT_TRUE(scn.sky_col == 55 || scn.sky_col == 62);
  plat_rgb colours[256];
  for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
  EXPECT_TRUE(write_bitmap_file("../../view_lightning.bmp", W, H, v.data(), colours, 256));
}

// A point less than one storm cell west and south of the region's first grid point truncates to
// cell 0 and lies in the field. Here the cells are made wider than the 40 nm square the
// candidates are drawn from, with the square just south-west of the first grid point.
TEST_F(Lightning, APointWithinOneCellOutsideTheFirstGridPointLiesInCellZero) {
  const float x0 = grid_x[0][0], xn = grid_x[REGION_NI - 1][REGION_NJ - 1];
  const float y0 = grid_z[0][0], yn = grid_z[REGION_NI - 1][REGION_NJ - 1];
  const float reach = 20 * con.nmtomtrs + 1;
  grid_x[0][0] = static_cast<float>(flt.loc_x) + reach;
  grid_z[0][0] = static_cast<float>(flt.loc_y) + reach;
  grid_x[REGION_NI - 1][REGION_NJ - 1] = grid_x[0][0] + 601 * 3 * reach;
  grid_z[REGION_NI - 1][REGION_NJ - 1] = grid_z[0][0] + 401 * 3 * reach;
  start_strike();
  grid_x[0][0] = x0, grid_x[REGION_NI - 1][REGION_NJ - 1] = xn;
  grid_z[0][0] = y0, grid_z[REGION_NI - 1][REGION_NJ - 1] = yn;
  EXPECT_EQ(entries(), 1);
  EXPECT_EQ(wth.strike_i, 0);
  EXPECT_EQ(wth.strike_j, 0);
}

TEST_F(Lightning, NoStrikeAtAFieldOfExactlyTwoAndNoBoltAboveTheTops) {
  for (auto& column : wth.storm_field)
    for (float& f : column) f = 0.5f;
  wth.storm_level = 4;
  for (int k = 0; k < 100; k++) start_strike();
  EXPECT_EQ(entries(), 0);
  EXPECT_EQ(wth.strike_on, 0);

  wth.storm_level = 5;
  scn.abovetops = 1;
  for (int k = 0; k < 100; k++) start_strike();
  EXPECT_GT(entries(), 0);  // logged for the stormscope
  EXPECT_EQ(wth.strike_on, 0);
}

TEST_F(Lightning, TheSixtyFirstStrikeOverwritesTheOldest) {
  int logged = 0;
  for (int k = 0; k < 1000 && logged < 61; k++) {
    msc.time_total = static_cast<float>(logged);
    pnl.scope_new = 0;
    start_strike();
    logged += pnl.scope_new;
  }
  ASSERT_EQ(logged, 61);
  EXPECT_EQ(entries(), 60);
  float oldest = 1e9f;
  for (float t : wth.ring_time) oldest = std::fmin(oldest, t);
  EXPECT_FLOAT_EQ(oldest, 1 + 120);  // the first strike (time 0) is gone
}

TEST_F(Lightning, BranchesReachTheGroundOrStopAboveIt) {
  for (int trial = 0; trial < 200; trial++) {
    build_branch(0, 100, 200, 3000);
    const int end = wth.branch_end[0];
    ASSERT_TRUE(end >= 1 && end <= 19);
    if (end == 19) {
      EXPECT_FLOAT_EQ(wth.branch_z[0][19], 0);
    } else {
      EXPECT_FLOAT_EQ(wth.branch_z[0][end], wth.branch_z[0][end - 1]);
      EXPECT_FLOAT_EQ(wth.branch_x[0][end], wth.branch_x[0][end - 1]);
    }
    for (int k = 1; k < end; k++) {
      EXPECT_LT(wth.branch_z[0][k], wth.branch_z[0][k - 1]);
      EXPECT_LE(std::fabs(wth.branch_x[0][k] - wth.branch_x[0][k - 1]), 1.5f * 75 + 0.01f);
    }
  }
  // Side branches start on the middle point of the branch before them.
  wth.strike_on = 0;
  int tries = 0;
  while ((wth.strike_on == 0 || wth.strike_nbranch < 2) && tries++ < 500) start_strike();
  ASSERT_GE(wth.strike_nbranch, 2);
  for (int b = 1; b <= wth.strike_nbranch; b++) {
    const int mid = wth.branch_end[b - 1] / 2;
    EXPECT_FLOAT_EQ(wth.branch_x[b][0], wth.branch_x[b - 1][mid]) << b;
    EXPECT_FLOAT_EQ(wth.branch_z[b][0], wth.branch_z[b - 1][mid]) << b;
  }
}

// ---------------------------------------------------------------- windshield precipitation

class Precipitation : public Effects {
 protected:
  void SetUp() override {
    Effects::SetUp();
    wth.storm_level = 5;
    wth.storm_here = 4;
    wth.cloud_base = 3000;
    wth.cloud_tops = 6000;
    con.VIEW_loc_z = 500;
    flt.kias = 150;
    flt.tas = flt.v = 80;
    msc.dt = 0.05f;
  }
  // Frames of precipitation in `view` into a cleared surface whose view box is (x1, y1)..(x2, y2);
  // the pixels of the last frame.
  static std::vector<uint8_t> frames(int view, int n, float x1, float y1, float x2, float y2) {
    usr.view_code = view;
    con.off_flt_lft = x1, con.off_flt_top = y1, con.off_flt_rgt = x2, con.off_flt_bot = y2;
    for (int f = 0; f < n; f++) {
      clear_view();
      do_window_precip();
    }
    return locked_pixels();
  }
  static int drawn(const std::vector<uint8_t>& v, int* outside, int x1, int y1, int x2, int y2) {
    int inside = 0;
    *outside = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        if (v[static_cast<size_t>(y) * W + x] != BACKGROUND) (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? inside : *outside)++;
    return inside;
  }
};

TEST_F(Precipitation, RainAndSnowStayInsideTheViewBox) {
  const int views[] = {601, 602, 605, 608, 612, 614, 615, 619, 620, 621, 622, 623, 625};
  for (float temp : {59.0f, 20.0f})
    for (int view : views) {
      wth.temp_sl = temp;
      int outside = 0;
      // A small box in the middle of the surface, and the whole view with its edges at the
      // surface's last columns.
      std::vector<uint8_t> v = frames(view, 40, 200, 100, 420, 300);
      const int inside = drawn(v, &outside, 200, 100, 420, 300);
      EXPECT_EQ(outside, 0) << view << " at " << temp;
      if (!(temp <= 32 && view == 612)) {
        EXPECT_GT(inside, 0) << view << " at " << temp;
      }
      v = frames(view, 40, 0, 5, W - 1, H - 5);
      drawn(v, &outside, 0, 5, W - 1, H - 5);
      EXPECT_EQ(outside, 0) << view << " at " << temp;
    }
  EXPECT_NEAR(wth.rain_rat, 1.0f, 1e-6);  // (1 + 1) x 1 x 0.5
}

TEST_F(Precipitation, StrengthCountsAndTheQuietCases) {
  // No rain strength: still one drop, at most a streak of four pixels.
  wth.storm_level = 1;
  wth.storm_here = 0;
  int outside = 0;
  std::vector<uint8_t> v = frames(601, 5, 0, 5, W - 1, H - 5);
  EXPECT_FLOAT_EQ(wth.rain_rat, 0);
  const int one = drawn(v, &outside, 0, 5, W - 1, H - 5);
  EXPECT_GE(one, 1);
  EXPECT_LE(one, 4);
  // Above the base the strength falls with the height to nothing at the tops.
  wth.storm_level = 5;
  wth.storm_here = 4;
  con.VIEW_loc_z = 4500;
  frames(601, 1, 0, 5, W - 1, H - 5);
  EXPECT_NEAR(wth.rain_rat, 0.5f, 1e-4);

  // At standstill no snowflake appears; at exactly 32 degrees it snows.
  con.VIEW_loc_z = 500;
  wth.temp_sl = 32;
  flt.v = flt.tas = 0;
  flt.kias = 0;
  reset_window_precip();
  v = frames(601, 30, 0, 5, W - 1, H - 5);
  EXPECT_EQ(drawn(v, &outside, 0, 5, W - 1, H - 5), 0);
  flt.v = flt.tas = 40;
  v = frames(601, 30, 0, 5, W - 1, H - 5);
  const int flakes = drawn(v, &outside, 0, 5, W - 1, H - 5);
  EXPECT_GT(flakes, 50);
  for (uint8_t c : v) {
    if (c != BACKGROUND) {
      ASSERT_EQ(c, 33);  // day snow
    }
  }
}

// ---------------------------------------------------------------- flight-path view

class FlightPath : public Effects {
 protected:
  void SetUp() override {
    Effects::SetUp();
    std::snprintf(saved_folder, sizeof saved_folder, "%s", bitmap_folder);
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
    declare_settings_windows();
    std::memset(&pth, 0, sizeof pth);
    // A circle of 1 km radius, 300 m above the start, flown once.
    const float cx = static_cast<float>(flt.loc_x), cy = static_cast<float>(flt.loc_y),
                cz = static_cast<float>(flt.loc_z) + 300;
    for (int p = 0; p < 200; p++) {
      const float a = p * 0.0314159f;
      pth.pt[p] = {cx + 1000 * std::sin(a), cy + 1000 * std::cos(a), cz, 0, a + 1.5708f, 0.3f};
      pth.pt_valid[p] = 1;
    }
    pth.wr_index = 199;
    wth.storm_level = 4;
    wth.cloud_type = 1;
    wth.cloud_base = 2000;
    wth.cloud_tops = 3000;
    msc.dt = 0.05f;
  }
  void TearDown() override {
    if (mnw.up[PATH_WINDOW]) MACIBM_killwind(PATH_WINDOW);
    if (gw_inuse[PATH_SURFACE]) MACIBM_disposegworld(PATH_SURFACE);
    drain_messages();
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", saved_folder);
    Effects::TearDown();
  }
  char saved_folder[PATH_CAP] = {};
};

TEST_F(FlightPath, WindowOpensTwiceWithOneSurfaceAndClosesCleanly) {
  wth.strike_on = wth.strike_flash = 1;  // a flash at the moment the view opens does not stay
  start_movie();
  EXPECT_EQ(wth.strike_on, 0);
  EXPECT_EQ(wth.strike_flash, 0);
  ASSERT_TRUE(mnw.up[PATH_WINDOW]);
  ASSERT_TRUE(gw_inuse[PATH_SURFACE]);
  const plat_surface first = dd_off[PATH_SURFACE];
  EXPECT_EQ(usr.view_code, 999);
  EXPECT_EQ(usr.panel_hidden, 1);
  EXPECT_EQ(wth.storm_level, 1);
  EXPECT_EQ(wth.cloud_type, 0);
  EXPECT_FLOAT_EQ(pth.vis_fac, 1);
  EXPECT_EQ(pth.rp_index, 199);
  EXPECT_NEAR(pth.radius, 1000 + 4000, 5);

  start_movie();  // again, while open: one surface, the pilot's weather still saved
  EXPECT_TRUE(gw_inuse[PATH_SURFACE]);
  EXPECT_EQ(plat_surface_width(first), first == dd_off[PATH_SURFACE] ? PATH_SURFACE_W : 0);
  EXPECT_EQ(plat_surface_width(dd_off[PATH_SURFACE]), PATH_SURFACE_W);

  // The replay draws the path as the dashed red and grey line.
  for (int f = 0; f < 40; f++) play_movie();
  const std::vector<uint8_t> v = pixels_of(PATH_SURFACE);
  int red = 0, grey = 0;
  for (uint8_t c : v) red += c == 19, grey += c == 23;
  EXPECT_GT(red, 100);
  EXPECT_GT(grey, 30);

  // Closing the window stops the view.
  MACIBM_killwind(PATH_WINDOW);
  process_zap(PATH_WINDOW);
  EXPECT_FALSE(gw_inuse[PATH_SURFACE]);
  EXPECT_EQ(usr.view_code, 601);
  EXPECT_EQ(usr.panel_hidden, 0);
  EXPECT_EQ(wth.storm_level, 4);
  EXPECT_EQ(wth.cloud_type, 1);

  // And it opens again afterwards.
  start_movie();
  EXPECT_TRUE(gw_inuse[PATH_SURFACE]);
  stop_movie();
  EXPECT_FALSE(gw_inuse[PATH_SURFACE]);
  EXPECT_EQ(wth.storm_level, 4);
}

TEST_F(FlightPath, AnEmptyRecordStillGivesADefinedCamera) {
  std::memset(&pth, 0, sizeof pth);
  start_movie();
  EXPECT_TRUE(std::isfinite(msc.path_cam_x) && std::isfinite(msc.path_cam_z) && std::isfinite(msc.path_cam_y));
  EXPECT_NEAR(pth.ctr_x, static_cast<float>(flt.loc_x), 1);
  EXPECT_FLOAT_EQ(pth.radius, 4000);
  for (int f = 0; f < 20; f++) play_movie();
  EXPECT_TRUE(std::isfinite(con.VIEW_loc_x));
  stop_movie();
}

}  // namespace
