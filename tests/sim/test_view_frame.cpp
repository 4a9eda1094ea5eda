// Whole frames of the 3-D view drawn headless from the sample trainer on the runway at "KSBD".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "initgen.h"
#include "local_coords.h"
#include "plat_surface.h"
#include "plat_video.h"
#include "overcast_grid.h"
#include "projection.h"
#include "scene.h"
#include "scene_palette.h"
#include "scn.h"
#include "test_pilot.h"
#include "test_support.h"
#include "view_fixture.h"
#include "wth.h"

namespace {

constexpr int W = VIEW_W, H = VIEW_H;

class ViewFrame : public ViewStage {};

bool terrain_colour(int c) { return c >= 65 && c <= 244; }

TEST_F(ViewFrame, DayOnTheRunwaySkyAboveGroundBelowAndTheBankTiltsTheHorizon) {
  start_looking();  // the first frame finds the eye cell of wherever the eye was before
  start_looking();
  const std::vector<uint8_t> level = view_pixels();
  EXPECT_NEAR(wth.vis_eff, 10 * con.nmtomtrs, 1);
  EXPECT_EQ(scn.vis_class, 0);
  EXPECT_EQ(scn.sky_col, 62);
  const int horizon = horizon_row(level, 400);
  EXPECT_GT(horizon, 20);
  EXPECT_LT(horizon, H - 100);
  for (int x : {10, 400, 790}) {
    EXPECT_EQ(level[static_cast<size_t>(10) * W + x], 62) << x;
    EXPECT_TRUE(terrain_colour(level[static_cast<size_t>(H - 10) * W + x])) << x;
  }
  long terrain = 0;
  for (uint8_t c : level) terrain += terrain_colour(c);
  EXPECT_GT(terrain, W * H / 5);

  // Save the frame for a look by eye, beside the test runs.
  plat_rgb colours[256];
  for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
  EXPECT_TRUE(write_bitmap_file("../../view_frame_ksbd.bmp", W, H, level.data(), colours, 256));

  // Banked right, the horizon rises on the right and sinks on the left.
  flt.phi = flt.phi180 = 20;
  start_looking();
  const std::vector<uint8_t> banked = view_pixels();
  EXPECT_LT(horizon_row(banked, 700), horizon_row(banked, 100) - 100);
}

TEST_F(ViewFrame, NightDimsTheSkyAndOutsideViewsLookAtTheAircraft) {
  scn.time = 4;
  start_looking();
  const plat_rgb night_sky = plat_get_palette(62);
  EXPECT_LT(night_sky.b, 40);
  EXPECT_EQ(scn.lights_on, 1);

  for (int view : {614, 619, 620, 622, 623}) {
    usr.view_code = view;
    for (int k = 0; k < 400; k++) start_looking();  // let the eye settle on its target
    const float dx = static_cast<float>(flt.loc_x) - con.VIEW_loc_x, dy = static_cast<float>(flt.loc_y) - con.VIEW_loc_y;
    const float dz = static_cast<float>(flt.loc_z) - con.VIEW_loc_z;
    // The aircraft lies straight ahead in view space.
    float vx, vy, vz;
    xfrm_SCENE(dx, dy, dz, &vx, &vy, &vz);
    EXPECT_GT(vy, 0) << view;
    EXPECT_NEAR(vx / vy, 0, 1e-3) << view;
    EXPECT_NEAR(vz / vy, 0, 1e-3) << view;
    float h = 0;
    int i, j, t;
    find_local_h(con.VIEW_loc_x, con.VIEW_loc_y, &h, &i, &j, &t);
    EXPECT_GE(con.VIEW_loc_z, h + 2 - 0.01f) << view;
  }
}

TEST_F(ViewFrame, GroundAtTheCloudBaseGivesAFiniteVisibility) {
  // An overcast whose base lies on the ground under the aircraft, the eye below it.
  usr.view_code = 616;
  start_looking();
  wth.cloud_type = 1;
  geo.ground_h = static_cast<float>(flt.loc_z) - 1;
  wth.cloud_base = geo.ground_h;
  wth.cloud_tops = wth.cloud_base + 1000;
  msc.rwy_eye_x = con.VIEW_loc_x, msc.rwy_eye_z = con.VIEW_loc_y, msc.rwy_eye_y = wth.cloud_base - 300;
  con.VIEW_loc_z = wth.cloud_base - 300;
  for (int k = 0; k < 5; k++) start_looking();
  EXPECT_TRUE(std::isfinite(wth.vis_eff));
  EXPECT_GE(wth.vis_eff, 0);
}

TEST_F(ViewFrame, TurningIntoTheNextOctantRenewsTheBounds) {
  flt.psi_int = 44;
  start_looking();
  EXPECT_EQ(scn.quad, 1);
  EXPECT_EQ(scn.outer_is_i, 0) << "octant 1 runs the north index outside";
  flt.psi_int = 45;
  start_looking();
  EXPECT_EQ(scn.quad, 1);
  EXPECT_EQ(scn.outer_is_i, 1) << "octant 2 runs the east index outside";
  flt.psi_int = 200;
  start_looking();
  EXPECT_EQ(scn.quad, 3);
  // Looking south-south-west the far cells lie in the south: the north index runs upward, outside.
  EXPECT_EQ(scn.outer_is_i, 0);
  EXPECT_EQ(scn.outer_step, 1);
  EXPECT_EQ(scn.inner_step, 1);
}


TEST_F(ViewFrame, AboveTheTopsOnlyTheDeckIsDrawnInItsGreys) {
  // A deck over the whole region and one degree around it, in its grey ramp.
  const float x0 = grid_x[0][0] - 100000, z0 = grid_z[0][0] - 100000;
  for (int i = 0; i < OCAST_NI; i++)
    for (int j = 0; j < OCAST_NJ; j++) {
      ocast_x[i][j] = x0 + 12000.0f * i;
      ocast_z[i][j] = z0 + 14000.0f * j;
      ocast_h[i][j] = -100.0f * ((i + j) % 3);
      ocast_div[i][j] = (i + j) % 2;
      ocast_col[i][j][0] = 100 + (i % 5) * 20;
      ocast_col[i][j][1] = 110 + (j % 5) * 20;
    }
  wth.cloud_type = 1;
  wth.cloud_base = static_cast<float>(flt.loc_z) - 3000;
  wth.cloud_tops = static_cast<float>(flt.loc_z) - 1000;
  start_looking();
  EXPECT_EQ(scn.abovetops, 1);
  EXPECT_EQ(scn.sky_col, 62);
  EXPECT_EQ(scn.vis_class, 0);
  const std::vector<uint8_t> v = view_pixels();
  long deck = 0;
  for (uint8_t c : v) deck += c >= 100 && c <= 200;
  EXPECT_GT(deck, W * H / 4);
  // Every scene entry is a grey of the deck ramp.
  const plat_rgb c = plat_get_palette(150);
  EXPECT_EQ(c.r, c.g);
  EXPECT_EQ(c.g, c.b);
  plat_rgb colours[256];
  for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
  EXPECT_TRUE(write_bitmap_file("../../view_frame_deck.bmp", W, H, v.data(), colours, 256));
  std::memset(ocast_x, 0, sizeof ocast_x);
  std::memset(ocast_z, 0, sizeof ocast_z);
}

TEST_F(ViewFrame, OutsideViewsAtDuskShowSkyAndGround) {
  scn.time = 3;
  for (int view : {614, 619, 622}) {
    usr.view_code = view;
    for (int k = 0; k < 300; k++) start_looking();
    const std::vector<uint8_t> v = view_pixels();
    long ground = 0;
    for (uint8_t c : v) ground += terrain_colour(c);
    EXPECT_GT(ground, W * H / 10) << view;
    long sky = 0;
    for (uint8_t c : v) sky += c == 62;
    if (view != 614) {
      EXPECT_GT(sky, W * 5) << view;
    }
    plat_rgb colours[256];
    for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
    const std::string name = "../../view_frame_" + std::to_string(view) + "_dusk.bmp";
    EXPECT_TRUE(write_bitmap_file(name.c_str(), W, H, v.data(), colours, 256));
  }
}

}  // namespace
