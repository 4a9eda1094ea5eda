// Projection, near-plane and view clipping, haze rows and the scene palette of the 3-D view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "fal.h"
#include "initgen.h"
#include "primitives.h"
#include "projection.h"
#include "scene_palette.h"
#include "scn.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {

// The size in pixels of the surface that the tests draw on; count() and the stray-pixel loops scan
// this range of columns and rows.
constexpr int W = 800, H = 568;

// Shared ground for the projection and clipping tests. These work on library globals (con, wth,
// scn, pix, the fs_ arrays), so SetUp puts the view, zoom and haze back to one known state and
// TearDown undoes what a test may leave behind.
class ViewProjection : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    // World 0 is made only when it is not yet in use, so the tests of one run share a single
    // surface. What an earlier test drew is still there until lock_view clears it.
    if (!gw_inuse[0]) MACIBM_initgworld(0, W, H);
    std::memset(&scn, 0, sizeof scn);
    usr.panel_hidden = 1;
    pln.is_heli = 0;
    set_mon(0, 0.0f);  // the full view, zoom 1
    no_haze = 0;
    set_visibility(10 * con.nmtomtrs);
  }
  void TearDown() override {
    // A test that called lock_view can end with the surface still locked, also when an ASSERT cuts
    // it short. The check on locked lets tests that never drew skip the call.
    if (locked) MACIBM_copytoport(0, 0, 0, 0, 0, 0, 0, 1);
    set_mon(0, 0.0f);
  }
  // Sets the effective visibility E and derives the haze limits from it. With the 10 nautical
  // miles of SetUp, haze starts at 1 and is complete at 15 nautical miles. HazeRowsByDepth
  // expresses its depths in the same shares of E, so the factors here and its cases must change
  // together.
  static void set_visibility(float E) {
    wth.vis_eff = E;
    wth.haze_near = 0.1f * E;
    wth.haze_far = 1.5f * E;
  }
  // The view surface cleared to colour 11 and locked, the clip rectangle on the view.
  static void lock_view() {
    // Clearing to 11 matters as much as the lock: the tests count colours 70 and 59, so pixels of
    // an earlier test or loop case must be gone first. The clip rectangle is copied from con as it
    // stands at this moment.
    MACIBM_settogworld(0, W, H, 11, 1);
    X_LFT = con.off_int_lft, X_RGT = con.off_int_rgt, Y_TOP = con.off_int_top, Y_BOT = con.off_int_bot;
  }
  // Needs the surface locked by lock_view. Rows are row entries apart in pix, which need not equal
  // W, hence y * row + x.
  static long count(int colour) {
    long n = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) n += pix[y * row + x] == colour;
    return n;
  }
};

// A point in view axes: x to the right, y the depth ahead, z up. The expected pixel is 400 + x/y *
// 600 * zoom across and 227.2 - z/y * 600 * zoom down, cut to an integer; px and py count only
// when in_view is 1.
struct pxcase {
  float zoom;
  float x, y, z;
  int in_view, px, py;
};

// For the case at zoom 2 with x = -1, y = 10, z = -1, both ratios are -0.1, so the pixel is 400 -
// 120 = 280 and 227.2 + 120 = 347.2, giving 347.
TEST_F(ViewProjection, KnownPointsToThePixel) {
  const pxcase cases[] = {
      {1, 1, 10, 0.5f, 1, 460, 197},   // 400 + 0.1 x 600, 227.2 - 0.05 x 600
      {1, 0, 100, 0, 1, 400, 227},     // the view centre
      {1, -6, 10, -5, 1, 40, 527},     // 400 - 360, 227.2 + 300
      {2, 1, 10, 0.5f, 1, 520, 167},   // zoom 2: 1200 pixels per unit ratio
      {2, -1, 10, -1, 1, 280, 347},
      {1, 10, 10, 0, 0, 0, 0},         // beyond the right edge
      {2, 1, 2, 0, 0, 0, 0},           // beyond the right edge at zoom 2
  };
  for (const pxcase& c : cases) {
    // Going back to the full view first keeps the zoom of the previous case from affecting this
    // one.
    set_mon(0, 0.0f);
    set_mon(-1, c.zoom);
    // No expected pixel is negative, so -1 shows whether find_pxy wrote its outputs. For a point
    // out of view it must leave them alone.
    int x = -1, y = -1;
    EXPECT_EQ(find_pxy(c.x, c.y, c.z, &x, &y), c.in_view) << c.x << " " << c.y << " " << c.z << " zoom " << c.zoom;
    if (c.in_view) {
      EXPECT_EQ(x, c.px);
      EXPECT_EQ(y, c.py);
    } else {
      EXPECT_EQ(x, -1);  // untouched
    }
  }
}

// With a depth of 1 the x and z arguments are themselves the ratios that find_pxy compares with
// con.rat_rgt and con.rat_bot. A ratio equal to the limit is already outside. Depth 1 is accepted
// here, although the grid, line and polygon tests below put the near plane at 3.
TEST_F(ViewProjection, RatioBorderIsOutsideAndTheLastColumnIsInside) {
  int x = -1, y = -1;
  EXPECT_EQ(find_pxy(con.rat_rgt, 1, 0, &x, &y), 0);
  EXPECT_EQ(find_pxy(0, 1, con.rat_bot, &x, &y), 0);
  // The right edge of the view is its last column, so nothing projects onto column 800.
  EXPECT_EQ(con.off_int_rgt, W - 1);
  // A hundred-thousandth inside the border is in view, and must still land on column 799 at most,
  // or drawing would run past the row.
  EXPECT_EQ(find_pxy(con.rat_rgt * 0.99999f, 1, 0, &x, &y), 1);
  EXPECT_LE(x, W - 1);
}

TEST_F(ViewProjection, GridSlotBehindTheNearPlaneKeepsItsPixel) {
  // Marker values that no projection here would produce, so a slot that is left alone can be told
  // from one that is rewritten.
  grid_plot_x[3][4] = 77, grid_plot_y[3][4] = 88;
  std::memset(&con.sinVIEWpsi, 0, sizeof(float) * 6);
  // Cosines of 1 with sines of 0 make the view rotation the identity: the second argument of
  // assign_pxy is then the depth.
  con.cosVIEWpsi = con.cosVIEWthe = con.cosVIEWphi = 1;
  assign_pxy(0, 3.0f, 0, 3, 4);
  // A depth of exactly 3 counts as behind the near plane. Both flags are cleared but the old pixel
  // stays, so readers of grid_plot_x must look at the flags first.
  EXPECT_EQ(grid_infront[3][4], 0);
  EXPECT_EQ(grid_onscreen[3][4], 0);
  EXPECT_EQ(grid_plot_x[3][4], 77);
  // The same slot with a point straight ahead: the ratio is 0, so it lands on the centre column,
  // 400.
  assign_pxy(0, 100, 0, 3, 4);
  EXPECT_EQ(grid_onscreen[3][4], 1);
  EXPECT_EQ(grid_plot_x[3][4], 400);
}

// The depths of a segment's two ends, and the part of it to keep as a range of t, where t = 0 is
// the first end and t = 1 the second.
struct hithercase {
  float y0, y1;
  int kept;
  float tmin, tmax;
};

// The crossing is at t = (3 - y0) / (y1 - y0). From 1 to 5 that is 2/4, so 0.5 to 1 is kept; from
// 5 to 1 it is -2/-4, so 0 to 0.5. A segment coming from behind that only reaches the plane (1 to
// 3) is dropped, while one lying in it (3 to 3) is kept whole.
TEST_F(ViewProjection, NearPlaneSegmentClip) {
  const hithercase cases[] = {{1, 5, 1, 0.5f, 1}, {1, 3, 0, 0, 0}, {3, 3, 1, 0, 1},
                              {4, 10, 1, 0, 1},   {5, 1, 1, 0, 0.5f}, {2, 2, 0, 0, 0}};
  for (const hithercase& c : cases) {
    float tmin = -1, tmax = -1;
    EXPECT_EQ(thr_hither_clip(c.y0, c.y1, &tmin, &tmax), c.kept) << c.y0 << " " << c.y1;
    if (c.kept) {
      EXPECT_FLOAT_EQ(tmin, c.tmin);
      EXPECT_FLOAT_EQ(tmax, c.tmax);
    }
  }
}

// The area (pixels) of a view-space polygon cut at the near plane and at the view rectangle,
// worked out independently: Sutherland-Hodgman in floats, then the shoelace.
double reference_area(std::vector<std::array<double, 3>> p) {
  // The near plane is cut first, in view space, because the division by depth below would mirror
  // points behind the eye and fail at depth 0.
  std::vector<std::array<double, 3>> q;
  for (size_t k = 0; k < p.size(); k++) {
    const auto& a = p[k];
    const auto& b = p[(k + 1) % p.size()];
    const bool ina = a[1] > 3, inb = b[1] > 3;
    if (ina) q.push_back(a);
    if (ina != inb) {
      // The ends lie on different sides, so their depths differ and the divisor is never 0. The
      // new point gets depth 3 exactly.
      const double t = (3 - a[1]) / (b[1] - a[1]);
      q.push_back({a[0] + t * (b[0] - a[0]), 3, a[2] + t * (b[2] - a[2])});
    }
  }
  std::vector<std::array<double, 2>> s;
  for (const auto& v : q)
    s.push_back({v[0] / v[1] * con.zom_pp45 + con.off_view_center_fx, con.off_view_center_fy - v[2] / v[1] * con.zom_pp45});
  // Cuts s at one edge and replaces it, so the four calls below work on each other's result. Axis
  // 0 is the column and axis 1 the row; keep_above keeps the side with the larger coordinate.
  // Points on the limit count as inside.
  auto clip = [&](int axis, double limit, bool keep_above) {
    std::vector<std::array<double, 2>> out;
    for (size_t k = 0; k < s.size(); k++) {
      const auto& a = s[k];
      const auto& b = s[(k + 1) % s.size()];
      const bool ina = keep_above ? a[axis] >= limit : a[axis] <= limit;
      const bool inb = keep_above ? b[axis] >= limit : b[axis] <= limit;
      if (ina) out.push_back(a);
      if (ina != inb) {
        const double t = (limit - a[axis]) / (b[axis] - a[axis]);
        out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
      }
    }
    s = out;
  };
  clip(0, con.off_flt_lft, true);
  clip(0, con.off_flt_rgt, false);
  clip(1, con.off_flt_top, true);
  clip(1, con.off_flt_bot, false);
  // Each edge adds a signed cross product. The sum is twice the area, and its sign depends only on
  // the winding, which fabs removes. A polygon clipped away entirely leaves s empty, and the area
  // is 0.
  double area = 0;
  for (size_t k = 0; k < s.size(); k++) {
    const auto& a = s[k];
    const auto& b = s[(k + 1) % s.size()];
    area += a[0] * b[1] - b[0] * a[1];
  }
  return std::fabs(area) / 2;
}

// A polygon with three or four corners; the number of corners selects manage_poly3 or
// manage_poly4.
struct polycase {
  const char* name;
  std::vector<std::array<float, 3>> p;  // view space, clockwise on screen
};

// Draws each polygon and compares the pixel count with the area from reference_area. The "inside"
// triangle is 0.4 * 600 = 240 pixels wide and 0.3 * 600 = 180 high, so its area is 21600 and the
// tolerance 432 + 1600 = 2032 pixels.
TEST_F(ViewProjection, ClippedPolygonsKeepTheirArea) {
  const polycase cases[] = {
      {"inside", {{-2, 10, 1}, {2, 10, 1}, {0, 10, -2}}},
      {"across the left edge", {{-20, 10, 1}, {2, 10, 1}, {0, 10, -2}}},
      {"across the top and right edges", {{-1, 10, 8}, {30, 10, 1}, {0, 10, -1}}},
      {"across the near plane and two edges", {{-5, 1, -1}, {8, 40, -1}, {-30, 40, -20}}},
      {"ground quad across the near plane and three edges", {{-50, 200, -5}, {50, 200, -5}, {50, 1, -5}, {-50, 1, -5}}},
  };
  for (const polycase& c : cases) {
    lock_view();
    if (c.p.size() == 3)
      manage_poly3(70, c.p[0][0], c.p[0][1], c.p[0][2], c.p[1][0], c.p[1][1], c.p[1][2], c.p[2][0], c.p[2][1],
                   c.p[2][2], 1, 0);
    else
      manage_poly4(70, c.p[0][0], c.p[0][1], c.p[0][2], c.p[1][0], c.p[1][1], c.p[1][2], c.p[2][0], c.p[2][1],
                   c.p[2][2], c.p[3][0], c.p[3][1], c.p[3][2], 1, 0);
    std::vector<std::array<double, 3>> ref;
    for (const auto& v : c.p) ref.push_back({v[0], v[1], v[2]});
    const double area = reference_area(ref);
    const long drawn = count(70);
    // Without this lower bound an expected area near 0 would pass even when nothing is drawn,
    // since the tolerance below is at least 1600.
    ASSERT_GT(area, 100) << c.name;
    // Pixel centres against the exact outline: within a pixel's width along the perimeter.
    EXPECT_NEAR(static_cast<double>(drawn), area, 0.02 * area + 1600) << c.name;
    // Nothing outside the view rectangle.
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        // Only rows above and below the view are looked at. The ASSERT stops at the first stray
        // pixel instead of reporting thousands.
        if (y < con.off_int_top || y > con.off_int_bot) {
          ASSERT_NE(pix[y * row + x], 70) << c.name << " at " << x << "," << y;
        }
      }
  }
}

TEST_F(ViewProjection, NothingBehindTheNearPlaneAndTheFullScreenFill) {
  lock_view();
  // The depths are 2, 2 and 1, all nearer than 3, so clipping leaves no polygon.
  manage_poly3(70, -5, 2, -1, 5, 2, -1, 0, 1, -3, 1, 1);
  EXPECT_EQ(count(70), 0) << "every vertex behind the near plane";
  // A wall ahead whose edges all lie outside the view: the whole view.
  manage_poly4(70, -1000, 50, 1000, 1000, 50, 1000, 1000, 50, -1000, -1000, 50, -1000, 1, 1);
  // Both edges belong to the view, hence the + 1 in each direction. At depth 50 the wall reaches a
  // ratio of 20, or 12000 pixels each way, so no edge of it crosses the view and the count must be
  // exact.
  const long view_pixels = static_cast<long>(con.off_int_rgt - con.off_int_lft + 1) * (con.off_int_bot - con.off_int_top + 1);
  EXPECT_EQ(count(70), view_pixels);
}

// Feeds full_screen_poly directly through the fs_ globals. fs_vert_max is the index of the last
// vertex, so 1 means two points and 3 means four.
TEST_F(ViewProjection, FullScreenFillNeedsThreeDistinctPoints) {
  lock_view();
  fs_vert_max = 1;
  fs_x[0] = -100, fs_y[0] = -100, fs_x[1] = 900, fs_y[1] = 700;
  // These bounds enclose the whole view, so only the test for distinct points can stop the fill.
  fs_xmin = -100, fs_ymin = -100, fs_xmax = 900, fs_ymax = 700;
  full_screen_poly(70);
  EXPECT_EQ(count(70), 0);
  fs_vert_max = 3;
  // The four vertices form two pairs, each about 0.001 apart. Merged, they are a line, which has
  // no inside to fill.
  fs_x[0] = -100, fs_y[0] = -100, fs_x[1] = -100.001f, fs_y[1] = -100.001f, fs_x[2] = 900, fs_y[2] = 700;
  fs_x[3] = 900.001f, fs_y[3] = 700;
  full_screen_poly(70);
  EXPECT_EQ(count(70), 0) << "two distinct points after dropping repeats";
}

TEST_F(ViewProjection, LinesNearTheEyeAtHighZoomStayInTheView) {
  set_mon(-1, 1000);
  std::memset(&con.sinVIEWpsi, 0, sizeof(float) * 6);
  con.cosVIEWpsi = con.cosVIEWthe = con.cosVIEWphi = 1;
  // With the eye at the origin and no rotation, the world coordinates given to thr_line are view
  // coordinates.
  con.VIEW_loc_x = con.VIEW_loc_y = con.VIEW_loc_z = 0;
  lock_view();
  thr_line(-5000, 3.0001f, 40, 5000, 4000, -30, 59);  // ends far beyond the int range once projected
  thr_line(-1, -10, 0, 1, 20, 0, 59);                 // from behind the eye
  // The second line has x = 0 and z = 0 at its midpoint, at depth 5, so it passes through the view
  // centre and some pixels must be set whatever the zoom.
  long drawn = count(59);
  EXPECT_GT(drawn, 0);
  for (int y = 0; y < H; y++) {
    if (y < con.off_int_top || y > con.off_int_bot) {
      for (int x = 0; x < W; x++) ASSERT_NE(pix[y * row + x], 59);
    }
  }
}

// Up to and including 0.1 E the colour stays in row 0, beyond that it moves through rows 1 to 9,
// and from 1.5 E on nothing is drawn. A row is 18 entries long, so 67 at 0.5 E becomes 67 + 18 * 3
// = 121: same column, row 3.
TEST_F(ViewProjection, HazeRowsByDepth) {
  const float E = wth.vis_eff;
  struct {
    float depth;
    int drawn, row;
  } cases[] = {{0.05f * E, 1, 0}, {0.1f * E, 1, 0}, {0.1001f * E, 1, 1}, {0.5f * E, 1, 3},
               {1.4f * E, 1, 9},  {1.4999f * E, 1, 9}, {1.5f * E, 0, 0},   {1.6f * E, 0, 0}};
  for (const auto& c : cases) {
    int colour = 67;
    EXPECT_EQ(haze_color(c.depth, &colour), c.drawn) << c.depth / E;
    if (c.drawn) {
      EXPECT_EQ(colour, 67 + 18 * c.row) << c.depth / E;
    }
  }
  // With no_haze set, a depth of 5 E, far beyond the limit, is still drawn and keeps its colour.
  no_haze = 1;
  int colour = 67;
  EXPECT_EQ(haze_color(5 * E, &colour), 1);
  EXPECT_EQ(colour, 67);
  no_haze = 0;
}

// ---------------------------------------------------------------- the scene palette

class ScenePalette : public testing::Test {
 protected:
  // Installs the simulator's own colour transform and a clear, warm day with all instruments
  // working, so a case needs to change only what it tests.
  void SetUp() override {
    start_library_headless();
    saved = hooks.change_colors_for_time;
    hooks.change_colors_for_time = sim_change_colors_for_time;
    std::memset(&scn, 0, sizeof scn);
    wth.cloud_type = 0;
    wth.temp_sl = 59;
    for (int& w : fal.works) w = 1;
    pln.paneltype = 1;
  }
  void TearDown() override {
    // The palette is global, so later tests get it back as a lit day. This happens before the old
    // hook returns, with the transform the test itself used.
    scn.time = 1;
    scn.lamp = 0;
    set_palette_for_conditions(0);
    hooks.change_colors_for_time = saved;
  }
  // pe starts at colour 11, so colour 62 is pe[51]. An index below 11 has no entry here.
  static plat_rgb entry(int index) { return {pe[index - 11].red, pe[index - 11].green, pe[index - 11].blue}; }
  // The expected byte for a level: 1.2 * 0.3 = 0.36 gives 91.8, so 92, while 1.2 * 1.0 gives 306
  // and is limited to 255.
  static uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(std::round(v * 255.0f), 0.0f, 255.0f)); }
  void (*saved)(int, float*, float*, float*) = nullptr;
};

// Recomputes the entries from the base sky colour and the brightness of the hour, once for day
// (time 1) and once for night (time 4).
TEST_F(ScenePalette, DayAndNightEntries) {
  struct {
    int time;
    float sky[3], bright;
  } cases[] = {{1, {0.3f, 0.5f, 1.0f}, 1.2f}, {4, {0.02f, 0.04f, 0.08f}, 0.2f}};
  for (const auto& c : cases) {
    scn.time = c.time;
    set_palette_for_conditions(0);
    const plat_rgb sky = entry(62);
    EXPECT_EQ(sky.r, byte(1.2f * c.sky[0]));
    EXPECT_EQ(sky.g, byte(1.2f * c.sky[1]));
    EXPECT_EQ(sky.b, byte(1.2f * c.sky[2]));
    EXPECT_EQ(entry(64).r, byte(0.7f * c.bright));
    // Row 0, column 0: 0.6 of the gentle ground, one eleventh toward the sky.
    const float near_g = 0.8f * c.bright * 0.6f, far_g = 1.2f * c.sky[1];
    // By day near_g is 0.8 * 1.2 * 0.6 = 0.576 and far_g is 0.6, so the entry is 0.578, or byte
    // 147.
    EXPECT_EQ(entry(65).g, byte(near_g + (far_g - near_g) / 11));
    // Row 9 of the water column lies ten elevenths toward the sky.
    const float near_b = 0.2f * c.bright, far_b = 1.2f * c.sky[2];
    // Index 65 + 162 + 14 = 241. At night the blend runs from 0.04 to 0.096 and gives 0.0909, or
    // byte 23; by day it exceeds 1 and is limited to 255.
    EXPECT_EQ(entry(65 + 18 * 9 + 14).b, byte(near_b + (far_b - near_b) * 10 / 11));
    EXPECT_EQ(scn.lights_on, c.time == 1 ? 0 : 1);
    EXPECT_EQ(scn.star_last, 1999);
  }
}

// The switch to snow includes 32 degrees itself; 32.1 is already green. The checks compare
// channels with each other rather than with fixed bytes, so small changes of shade do not break
// them.
TEST_F(ScenePalette, SnowAtFreezingAndGreyAboveTheDeck) {
  scn.time = 1;
  wth.temp_sl = 32;
  set_palette_for_conditions(0);
  EXPECT_GT(entry(65).r, 0.9f * entry(65).g) << "snow is grey-white";
  wth.temp_sl = 32.1f;
  set_palette_for_conditions(0);
  EXPECT_LT(entry(65).r, 0.6f * entry(65).g) << "green above freezing";
  wth.cloud_type = 1;
  scn.abovetops = 1;
  set_palette_for_conditions(0);
  // Seen from above an overcast deck, the sampled entries have equal red, green and blue, and the
  // first is darker than the last.
  for (int k : {65, 150, 245}) {
    EXPECT_EQ(entry(k).r, entry(k).g);
    EXPECT_EQ(entry(k).g, entry(k).b);
  }
  EXPECT_LT(entry(65).r, entry(245).r);
}

TEST_F(ScenePalette, TimeOfDayTransformOfNamedColours) {
  // White (index 33) on the panel: day as is, dusk dimmed, night red under a round-dial panel,
  // green with light amplification; scene entries keep their colour unless amplified.
  struct {
    int time, lamp, panel_lit, paneltype;
    float r, g, b;
  } cases[] = {{1, 0, 1, 1, 0.99f, 0.99f, 0.99f}, {2, 0, 1, 1, 0.9f, 0.9f, 0.9f},
               {3, 0, 1, 1, 0.99f, 0.7f, 0.7f},  {3, 0, 0, 1, 0.6f, 0.6f, 0.6f},
               {4, 0, 1, 1, 0.99f, 0, 0},        {4, 0, 1, 2, 0.8f, 0.6f, 0.6f},
               {4, 0, 0, 1, 0.1f, 0.1f, 0.1f},   {1, 1, 1, 1, 0, 0.6f, 0}};
  for (const auto& c : cases) {
    scn.time = c.time;
    scn.lamp = c.lamp;
    fal.works[ITEM_PANEL_LIGHTS] = c.panel_lit;
    pln.paneltype = c.paneltype;
    // The transform changes its arguments in place, so each case starts again from white.
    float r = 1, g = 1, b = 1;
    sim_change_colors_for_time(33, &r, &g, &b);
    EXPECT_NEAR(r, c.r, 1e-5) << c.time << " " << c.lamp << " " << c.panel_lit << " " << c.paneltype;
    EXPECT_NEAR(g, c.g, 1e-5);
    EXPECT_NEAR(b, c.b, 1e-5);
  }
  scn.time = 4, scn.lamp = 0;
  float r = 0.3f, g = 0.5f, b = 1.0f;
  // Index 62 is the sky entry that DayAndNightEntries reads. Night alone leaves it as it is; with
  // the lamp on, the same call turns it green.
  sim_change_colors_for_time(62, &r, &g, &b);
  EXPECT_FLOAT_EQ(b, 1.0f) << "scene entries are left to the scene palette";
  scn.lamp = 1;
  sim_change_colors_for_time(62, &r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_NEAR(g, 0.99f, 1e-6);
  fal.works[ITEM_PANEL_LIGHTS] = 1;
}

}  // namespace
