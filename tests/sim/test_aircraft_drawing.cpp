// The aircraft drawing of the three sample aircraft from the front, the side and above, in the
// simulator's shaded rendering and the designer's wireframe: the drawn silhouette spans the
// aircraft's span and length at the zoom it was drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DRPLANE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "fal.h"
#include "initgen.h"
#include "plane_shaded.h"
#include "plat_surface.h"
#include "projection.h"
#include "scene_palette.h"
#include "scn.h"
#include "test_pilot.h"
#include "usr.h"
#include "wth.h"

namespace {

constexpr int W = 800, H = 568;
constexpr int SKY = 62;
// Zoom factor of the drawings (600 pixels per unit view ratio at 1).
constexpr float ZOOM = 40.0f;

struct range {
  float lo = 1e9f, hi = -1e9f;
  void add(float v) { lo = std::min(lo, v), hi = std::max(hi, v); }
  float size() const { return hi - lo; }
};

// Extents of the aircraft in its own axes (x aft, y right, z up): the fuselage alone, the lifting
// surfaces' tips, and everything with each propeller or rotor as a whole disc.
struct model_extent {
  range fuse[3], span, all[3];
};

model_extent measure_model() {
  model_extent m;
  auto add_all = [&](float x, float y, float z) { m.all[0].add(x), m.all[1].add(y), m.all[2].add(z); };
  for (int s = 0; s < f_body_s_dim(12); s++)
    for (int r = 0; r < 8; r++) {
      m.fuse[0].add(pln.body_x[12][s][r]), m.fuse[1].add(pln.body_y[12][s][r]), m.fuse[2].add(pln.body_z[12][s][r]);
      add_all(pln.body_x[12][s][r], pln.body_y[12][s][r], pln.body_z[12][s][r]);
    }
  for (int b = 13; b <= 18; b++) {
    if (!have_this_part(b)) continue;
    float xo, yo, zo;
    get_body_os(b, &xo, &yo, &zo);
    for (int s = 0; s < f_body_s_dim(b); s++)
      for (int r = 0; r < 8; r++) add_all(pln.body_x[b][s][r] + xo, pln.body_y[b][s][r] + yo, pln.body_z[b][s][r] + zo);
  }
  for (int b = 4; b <= 11; b++) {
    if (!have_this_part(b)) continue;
    for (float L : {0.0f, pln.semilen[b]}) {
      const float c = L > 0 ? pln.Ctip[b] : pln.Croot[b];
      const float x = get_wing_xarm(b, L), y = get_wing_yarm(b, L), z = get_wing_zarm(b, L);
      add_all(x - 0.25f * c, y, z);
      add_all(x + 0.75f * c, y, z);
      if (b <= 7) m.span.add(y);
    }
  }
  // The designer's markers: wheels, engines, the pilot's eye and the centre of gravity.
  add_all(pln.mgearx, pln.mgeary, pln.mgearz);
  add_all(pln.mgearx, -pln.mgeary, pln.mgearz);
  add_all(pln.ngearx, 0, pln.ngearz);
  add_all(pln.pex, pln.pey, pln.pez);
  add_all(pln.cgx, 0, pln.cgz);
  for (int b = 0; b <= 3; b++) {
    if (b < pln.numen) add_all(pln.xarm[b], pln.yarm[b], pln.zarm[b]);
    if (!have_this_part(b)) continue;
    const float reach = pln.semilen[b] + std::max(pln.Croot[b], pln.Ctip[b]);
    for (float d : {-reach, reach}) {
      add_all(pln.xarm[b] + d, pln.yarm[b], pln.zarm[b]);
      add_all(pln.xarm[b], pln.yarm[b] + d, pln.zarm[b]);
      add_all(pln.xarm[b], pln.yarm[b], pln.zarm[b] + d);
    }
  }
  return m;
}

struct pixel_box {
  int x1 = 99999, y1 = 99999, x2 = -1, y2 = -1;
  long count = 0;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
};

enum class side { front, side, top };

class AircraftDrawing : public test_pilot::TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    if (!gw_inuse[0]) MACIBM_initgworld(0, W, H);
    std::memset(&scn, 0, sizeof scn);
    scn.time = 1;
    usr.panel_hidden = 1;
    wth.lite_all = wth.lite_half = wth.lite_eighth = 1e7f;
    set_mon(0, 0.0f);
    set_mon(-1, ZOOM);
    X_LFT = con.off_int_lft, X_RGT = con.off_int_rgt, Y_TOP = con.off_int_top, Y_BOT = con.off_int_bot;
  }
  void TearDown() override {
    drplane_rendering = &designer_wireframe;
    set_mon(0, 0.0f);
    TestPilot::TearDown();
  }

  // The aircraft `distance` m from the eye, seen from `from`, drawn into the cleared view surface.
  static void draw(const plane_rendering& rendering, side from, float distance) {
    const float deg = con.degtorad;
    auto set_view = [](float the) {
      con.sinVIEWthe = std::sin(the), con.cosVIEWthe = std::cos(the);
      con.sinVIEWpsi = 0, con.cosVIEWpsi = 1, con.sinVIEWphi = 0, con.cosVIEWphi = 1;
    };
    con.VIEW_loc_x = con.VIEW_loc_y = con.VIEW_loc_z = 0;
    con.sinPLANthe = 0, con.cosPLANthe = 1, con.sinPLANphi = 0, con.cosPLANphi = 1;
    const float heading = from == side::front ? 180.0f : from == side::side ? 90.0f : 0.0f;
    con.sinPLANpsi = std::sin(heading * deg), con.cosPLANpsi = std::cos(heading * deg);
    con.PLAN_loc_x = 0;
    if (from == side::top) {
      set_view(-90 * deg);
      con.PLAN_loc_y = 0, con.PLAN_loc_z = -distance;
    } else {
      set_view(0);
      con.PLAN_loc_y = distance, con.PLAN_loc_z = 0;
    }
    MACIBM_settogworld(0, W, H, SKY, 1);
    drplane_rendering = &rendering;
    plot_plane();
  }

  static std::vector<uint8_t> view_pixels() {
    int pitch = 0;
    uint8_t* p = plat_lock_surface(dd_off[0], &pitch);
    std::vector<uint8_t> out(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++) std::memcpy(&out[static_cast<size_t>(y) * W], p + static_cast<ptrdiff_t>(y) * pitch, W);
    plat_unlock_surface(dd_off[0]);
    return out;
  }

  static pixel_box drawn(const std::vector<uint8_t>& v) {
    pixel_box b;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++)
        if (v[static_cast<size_t>(y) * W + x] != SKY) {
          b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
          b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
          b.count++;
        }
    return b;
  }
};

struct aircraft_case {
  const char* file;
  bool has_wings;
};

TEST_F(AircraftDrawing, SilhouetteSpansTheAircraftFromFrontSideAndTopInBothRenderings) {
  const aircraft_case cases[] = {{test_pilot::TRAINER, true}, {test_pilot::TWINJET, true}, {test_pilot::ROTOR, false}};
  for (const aircraft_case& c : cases) {
    ASSERT_TRUE(load(c.file)) << c.file;
    const model_extent m = measure_model();
    const float largest = std::max({m.all[0].size(), m.all[1].size(), m.all[2].size()});
    // Far enough for a near-orthographic picture, near enough for about 400 pixels.
    const float distance = ZOOM * 600.0f * largest / 400.0f;
    const float k = con.zom_pp45 / distance;
    // Rounding, unwritten line ends and markers, plus the perspective of the model's own depth.
    auto low = [&](float metres) { return metres * k * (1 - largest / distance) - 3; };
    auto high = [&](float metres) { return metres * k * (1 + largest / distance) + 12; };
    for (const plane_rendering* rendering : {&simulator_shaded, &designer_wireframe}) {
      const bool shaded = rendering == &simulator_shaded;
      const std::string what = std::string(c.file) + (shaded ? " shaded" : " wireframe");
      for (side from : {side::front, side::side, side::top}) {
        draw(*rendering, from, distance);
        const std::vector<uint8_t> v = view_pixels();
        const pixel_box b = drawn(v);
        ASSERT_GT(b.count, 0) << what;
        EXPECT_FLOAT_EQ(con.zom_pp45, ZOOM * 600) << what << ": the model fits, nothing zooms out";
        const float across = from == side::side ? m.fuse[0].size() : (c.has_wings ? m.span.size() : m.fuse[1].size());
        const float across_all = from == side::side ? m.all[0].size() : m.all[1].size();
        EXPECT_GE(b.width(), low(across)) << what << " view " << static_cast<int>(from);
        EXPECT_LE(b.width(), high(across_all)) << what << " view " << static_cast<int>(from);
        const float up = from == side::top ? m.fuse[0].size() : m.fuse[2].size();
        const float up_all = from == side::top ? m.all[0].size() : m.all[2].size();
        EXPECT_GE(b.height(), low(up)) << what << " view " << static_cast<int>(from);
        EXPECT_LE(b.height(), high(up_all)) << what << " view " << static_cast<int>(from);
        // The wireframe draws in its one colour; the shaded model fills its outline.
        long other = 0;
        for (uint8_t p : v) other += p != SKY && p != 12;
        if (shaded) {
          if (from == side::side) {
            EXPECT_GT(b.count, b.width() * b.height() / 10) << what;
          }
        } else {
          EXPECT_EQ(other, 0) << what;
        }
      }
    }
  }
}

TEST_F(AircraftDrawing, ShadedTrainerHasGreyBodyBlackPropellerAndTipLights) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  const model_extent m = measure_model();
  const float distance = ZOOM * 600.0f * m.all[1].size() / 400.0f;
  draw(simulator_shaded, side::front, distance);
  std::vector<int> seen(256, 0);
  for (uint8_t p : view_pixels()) seen[p]++;
  // The scene's greys (row 0 of the haze rows: light, mid, dark), which follow the time of day.
  const int light = PAL_HAZE_FIRST + 15, mid = PAL_HAZE_FIRST + 16, dark = PAL_HAZE_FIRST + 17;
  EXPECT_GT(seen[light], 0) << "the top facets in the day's lightest grey";
  EXPECT_GT(seen[mid], 0) << "the wings";
  EXPECT_GT(seen[11], 0) << "the propeller";
  // Each tip's 2-by-2 light, where nearer parts drawn after it leave it showing.
  EXPECT_GE(seen[36], 2) << "the left tip's red light";
  EXPECT_LE(seen[36], 4);
  EXPECT_GE(seen[57], 2) << "the right tip's green light";
  EXPECT_LE(seen[57], 4);

  // At night the tones darken, and none is an entry of the grey ramp 22..33 that the panel's red
  // night lighting recolours: the panel lighting belongs to the panel.
  scn.time = 4;
  draw(simulator_shaded, side::front, distance);
  std::fill(seen.begin(), seen.end(), 0);
  for (uint8_t p : view_pixels()) seen[p]++;
  EXPECT_EQ(seen[light], 0);
  EXPECT_GT(seen[mid], 0);
  EXPECT_GT(seen[dark], 0);
  for (int c = 22; c <= 33; c++) EXPECT_EQ(seen[c], 0) << "palette entry " << c << " takes the panel's red";
}

// The tip lights as the palette of the hour shows them: the left red and the right green at every
// time of day, whatever the panel's night lighting does to the colours it owns.
TEST_F(AircraftDrawing, TipLightsShowRedLeftAndGreenRightAtEveryTimeOfDay) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  const model_extent m = measure_model();
  const float distance = ZOOM * 600.0f * m.all[1].size() / 400.0f;
  auto* const saved_hook = hooks.change_colors_for_time;
  hooks.change_colors_for_time = sim_change_colors_for_time;
  struct lighting_case {
    int time, panel_type, panel_lit;
  };
  const lighting_case cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {4, 2, 1}, {4, 1, 0}};
  for (const lighting_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " panel type " << c.panel_type << " lit " << c.panel_lit);
    scn.time = c.time;
    pln.paneltype = c.panel_type;
    fal.works[ITEM_PANEL_LIGHTS] = c.panel_lit;
    set_palette_for_conditions(0);
    draw(simulator_shaded, side::top, distance);
    const std::vector<uint8_t> v = view_pixels();
    for (const int tip : {4, 5}) {
      int px = 0, py = 0;
      ASSERT_TRUE(find_pxy(tran_x[tip][0][1], tran_y[tip][0][1], tran_z[tip][0][1], &px, &py));
      const paletteentry& shown = pe[v[static_cast<size_t>(py) * W + px] - 11];
      const int red = shown.red, green = shown.green;
      if (tip == 4) {
        EXPECT_GT(red, 2 * green) << "the left tip is red";
      } else {
        EXPECT_GT(green, 2 * red) << "the right tip is green";
      }
    }
  }
  scn.time = 1;
  fal.works[ITEM_PANEL_LIGHTS] = 1;
  set_palette_for_conditions(0);
  hooks.change_colors_for_time = saved_hook;
}

TEST_F(AircraftDrawing, AModelThatLeavesTheViewZoomsOutOneStepAndWaits) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  const model_extent m = measure_model();
  const float distance = ZOOM * 600.0f * m.all[1].size() / 2000.0f;  // five times too big
  draw(simulator_shaded, side::front, distance);
  EXPECT_EQ(drawn(view_pixels()).count, 0);
  EXPECT_FLOAT_EQ(con.zom_pp45, ZOOM * 300);
  draw(simulator_shaded, side::front, distance);
  EXPECT_FLOAT_EQ(con.zom_pp45, ZOOM * 150);
  draw(simulator_shaded, side::front, distance);
  EXPECT_GT(drawn(view_pixels()).count, 0) << "small enough now";
  EXPECT_FLOAT_EQ(con.zom_pp45, ZOOM * 150);
}

TEST_F(AircraftDrawing, AnEyeInsideTheWingDrawsNothing) {
  for (const char* file : {test_pilot::TRAINER, test_pilot::TWINJET, test_pilot::ROTOR}) {
    ASSERT_TRUE(load(file));
    for (const plane_rendering* rendering : {&simulator_shaded, &designer_wireframe}) {
      for (float heading : {0.0f, 90.0f, 200.0f}) {
        con.sinPLANthe = 0, con.cosPLANthe = 1, con.sinPLANphi = 0, con.cosPLANphi = 1;
        con.sinPLANpsi = std::sin(heading * con.degtorad), con.cosPLANpsi = std::cos(heading * con.degtorad);
        con.sinVIEWthe = 0, con.cosVIEWthe = 1, con.sinVIEWpsi = 0, con.cosVIEWpsi = 1, con.sinVIEWphi = 0,
        con.cosVIEWphi = 1;
        con.PLAN_loc_x = 100, con.PLAN_loc_y = 200, con.PLAN_loc_z = 300;
        // The eye at the middle of the right wing (or of the fuselage for the helicopter).
        const int part = have_this_part(5) ? 5 : 12;
        const float L = part == 5 ? 0.5f * pln.semilen[5] : 0;
        float ex, ey, ez;
        xfrm_VIEWP(get_wing_yarm(part, L), -get_wing_xarm(part, L), get_wing_zarm(part, L), &ex, &ey, &ez);
        con.VIEW_loc_x = con.PLAN_loc_x + ex, con.VIEW_loc_y = con.PLAN_loc_y + ey, con.VIEW_loc_z = con.PLAN_loc_z + ez;
        MACIBM_settogworld(0, W, H, SKY, 1);
        drplane_rendering = rendering;
        plot_plane();
        EXPECT_EQ(drawn(view_pixels()).count, 0) << file << " at " << heading;
      }
    }
  }
}

TEST_F(AircraftDrawing, BladeAndElementCountsFromADamagedFileStayWithinThePointRows) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  const model_extent m = measure_model();
  const float distance = ZOOM * 600.0f * m.all[1].size() / 400.0f;
  const struct {
    float blades;
    int elements;
    int engines;
  } cases[] = {{25.0f, 8, 1}, {1e9f, 99, 1}, {NAN, -3, 1}, {-4.0f, 8, 0}, {9.0f, 8, 1}};
  for (const auto& c : cases) {
    pln.numblades[0] = c.blades;
    pln.els[4] = pln.els[5] = c.elements;
    pln.numen = c.engines;
    for (const plane_rendering* rendering : {&simulator_shaded, &designer_wireframe}) {
      draw(*rendering, side::front, distance);
      EXPECT_GT(drawn(view_pixels()).count, 0) << c.blades;
      EXPECT_GE(track_ang, 0);
      EXPECT_LE(track_ang, 359);
    }
  }
}

TEST_F(AircraftDrawing, SkidsAndOutlinesAreCutAtTheNearPlaneAndTheView) {
  ASSERT_TRUE(load(test_pilot::ROTOR));
  drplane_rendering = &designer_wireframe;
  MACIBM_settogworld(0, W, H, SKY, 1);
  con.sinVIEWthe = 0, con.cosVIEWthe = 1, con.sinVIEWpsi = 0, con.cosVIEWpsi = 1, con.sinVIEWphi = 0, con.cosVIEWphi = 1;
  con.sinPLANthe = 0, con.cosPLANthe = 1, con.sinPLANphi = 0, con.cosPLANphi = 1, con.sinPLANpsi = 0, con.cosPLANpsi = 1;
  con.VIEW_loc_x = con.VIEW_loc_y = con.VIEW_loc_z = 0;
  con.PLAN_loc_x = con.PLAN_loc_y = con.PLAN_loc_z = 0;
  line_col = 12;
  // From behind the eye to far ahead, across the view: only the part beyond the near plane shows,
  // and within the view rectangle.
  draw_line(5, 0.3f, -1, -500, 0.3f, -1);
  const pixel_box b = drawn(view_pixels());
  EXPECT_GT(b.count, 0);
  EXPECT_GE(b.x1, con.off_int_lft);
  EXPECT_LE(b.x2, con.off_int_rgt);
  EXPECT_GE(b.y1, con.off_int_top);
  EXPECT_LE(b.y2, con.off_int_bot);
  // Wholly behind the near plane: nothing.
  MACIBM_settogworld(0, W, H, SKY, 1);
  draw_line(-2, 0, 0, 2, 5, 0);
  EXPECT_EQ(drawn(view_pixels()).count, 0);
}

}  // namespace
