// The background views drawn headless: the wireframe spans the aircraft's extent at the fit scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DRPLANE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "designer_fixture.h"
#include "shell.h"
#include "views.h"

namespace {

struct extent {
  int x1 = 99999, y1 = 99999, x2 = -1, y2 = -1;
};

// The lit wireframe pixels inside the main window's view.
extent drawn_extent() {
  const plat_dc dc = plat_get_dc(mnw.wind[0]);
  extent e;
  for (int y = VIEW_TOP; y < VIEW_TOP + VIEW_HEIGHT && y < dc.height; y++)
    for (int x = VIEW_LEFT; x < VIEW_LEFT + VIEW_WIDTH && x < dc.width; x++)
      if (dc.pixels[y * dc.pitch + x] == 12) {
        e.x1 = std::min(e.x1, x);
        e.x2 = std::max(e.x2, x);
        e.y1 = std::min(e.y1, y);
        e.y2 = std::max(e.y2, y);
      }
  return e;
}

TEST(BackgroundViews, TopAndFrontViewsSpanTheAircraft) {
  start_designer();
  open_through_menu(copy_of_sample("views"));
  const float pixels_per_foot = 300.0f / find_dis_to_plane();
  const float tip = get_wing_yarm(5, pln.semilen[5]);
  float nose = 1e9f, tail = -1e9f;
  for (int s = 0; s < 9; s++) {
    nose = std::min(nose, pln.body_x[12][s][0]);
    tail = std::max(tail, pln.body_x[12][s][0]);
  }

  handlemenu(501);  // top: the span runs up the screen, the length across
  extent top = drawn_extent();
  EXPECT_NEAR(top.y2 - top.y1, 2.0f * tip * pixels_per_foot, 4.0f);
  EXPECT_GE(top.x2 - top.x1, (tail - nose) * pixels_per_foot - 4.0f);
  EXPECT_GT(top.x1, VIEW_LEFT);
  EXPECT_LT(top.x2, VIEW_LEFT + VIEW_WIDTH - 1);

  handlemenu(503);  // front: the span runs across
  extent front = drawn_extent();
  EXPECT_NEAR(front.x2 - front.x1, 2.0f * tip * pixels_per_foot, 4.0f);
  EXPECT_LT(front.y2 - front.y1, front.x2 - front.x1);
}

TEST(BackgroundViews, FitFactorHasItsLeastAndIgnoresPartsTheAircraftLacks) {
  start_designer();
  handlemenu(201);
  msc.planemod = 0;
  for (int s = 0; s < 9; s++)
    for (int r = 0; r < 8; r++) pln.body_x[12][s][r] = 0.0f;
  pln.body_r[12] = 0.0f;
  // The least lateral extent is one foot either side.
  const float least = 1.1f / (536.0f / 600.0f);
  EXPECT_FLOAT_EQ(find_dis_to_plane(), least);
  pln.numen = 2;
  pln.xarm[3] = 500.0f;    // a propeller beyond numen
  pln.semilen[6] = 0.1f;   // a surface of 0.1 does not count
  pln.xarm[6] = 500.0f;
  EXPECT_FLOAT_EQ(find_dis_to_plane(), least);
  pln.body_x[12][8][0] = 100.0f;  // a long fuselage is fitted by its length about the CG
  EXPECT_NEAR(find_dis_to_plane(), 1.1f * 100.0f / (776.0f / 600.0f), 1e-3f);
}

}  // namespace

namespace {

TEST(AircraftDrawing, PropellersAdvanceByAFractionOfTheBladeStepPerCall) {
  start_designer();
  handlemenu(201);
  msc.planemod = 0;
  pln.numen = 1;
  pln.semilen[0] = 3.0f;
  pln.Croot[0] = pln.Ctip[0] = 0.5f;
  const struct {
    float blades;
    int step;
  } cases[] = {{2.0f, 54}, {3.0f, 36}, {4.0f, 27}};
  MACIBM_initgworld(0, VIEW_WIDTH, VIEW_HEIGHT);
  for (const auto& c : cases) {
    pln.numblades[0] = c.blades;
    manage_plot(0.0f, 270.0f, -90.0f);  // draws once through the view
    const int before = track_ang;
    manage_plot(0.0f, 270.0f, -90.0f);
    EXPECT_EQ((track_ang - before + 360) % 360, c.step) << c.blades << " blades";
  }
  // A record that names no blades draws no propeller and never divides by zero.
  pln.numblades[0] = 0.0f;
  const int before = track_ang;
  manage_plot(0.0f, 270.0f, -90.0f);
  EXPECT_EQ(track_ang, before);
  MACIBM_disposegworld(0);
}

}  // namespace
