// The local airport in the 3-D view at "KSBD": runway marks, tower and halls by day, lights and stars
// at night, the slope indicators, the light routines' thinning, pulses and edges, and the Location
// menus' starts on a runway end and on an ILS final.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "initgen.h"
#include "local_airport.h"
#include "local_coords.h"
#include "menus.h"
#include "nav_readin.h"
#include "night_sky.h"
#include "plat_surface.h"
#include "projection.h"
#include "region.h"
#include "runway_draw.h"
#include "runway_marks.h"
#include "scene.h"
#include "scene_palette.h"
#include "scn.h"
#include "sky.h"
#include "start_states.h"
#include "test_pilot.h"
#include "test_support.h"
#include "view_fixture.h"
#include "wth.h"

namespace {

constexpr int W = VIEW_W, H = VIEW_H;

// Row-0 scene colours and their haze rows.
bool of_base(int c, int base) { return c >= base && c <= 244 && (c - base) % 18 == 0; }
bool grey_family(int c) { return c >= 65 && c <= 244 && (c - 65) % 18 >= 15; }  // 80, 81, 82 hazed
// The window colour of building slot b.
int window_colour_of(int b) {
  static constexpr int COLOURS[4] = {LIGHT_WHITE, LIGHT_PALE_YELLOW, LIGHT_PALE_GREEN, LIGHT_YELLOW};
  return COLOURS[b % 4];
}

class AirportView : public ViewStage {
 protected:
  void SetUp() override {
    start_library_headless();
    ViewStage::SetUp();
    ksbd = airport_index("KSBD");
  }
  // Saves a frame beside the test runs for a look by eye.
  static void save(const std::vector<uint8_t>& v, const char* name) {
    plat_rgb colours[256];
    for (int k = 0; k < 256; k++) colours[k] = plat_get_palette(k);
    EXPECT_TRUE(write_bitmap_file(name, W, H, v.data(), colours, 256));
  }
  static int at(const std::vector<uint8_t>& v, int x, int y) { return v[static_cast<size_t>(y) * W + x]; }
  // The pixel of a world point in the last frame's view; false when behind the eye or off the view.
  static bool pixel_of(float x, float y, float z, int* px, int* py, float* depth = nullptr) {
    float ax, ay, az;
    xfrm_SCENE(x - con.VIEW_loc_x, y - con.VIEW_loc_y, z - con.VIEW_loc_z, &ax, &ay, &az);
    if (depth) *depth = ay;
    return ay > HITHER_DEPTH && find_pxy(ax, ay, az, px, py) && *px >= 0 && *px < W && *py >= 5 && *py < H - 5;
  }
  // The first row from the top in column x that is not sky (stars are sky).
  static int horizon_row(const std::vector<uint8_t>& v, int x) {
    for (int y = con.off_int_top; y <= con.off_int_bot; y++) {
      const int c = at(v, x, y);
      if (c != 62 && c != LIGHT_WHITE && c != LIGHT_GREY) return y;
    }
    return H;
  }
  void frames(int n) {
    for (int k = 0; k < n; k++) start_looking();
  }
  int ksbd = -1;
};

TEST_F(AirportView, ByDayTheRunwayLiesUnderTheNoseWithItsCentreLineTowerAndHallsAhead) {
  frames(2);
  const std::vector<uint8_t> v = view_pixels();
  save(v, "../../airport_view_day.bmp");
  ASSERT_EQ(msc.start_apt, ksbd);
  ASSERT_EQ(geo.rwy_last, 0);
  // Under the nose: the runway surface.
  for (int x : {300, 400, 500}) EXPECT_TRUE(of_base(at(v, x, H - 20), 82)) << x << ": " << at(v, x, H - 20);
  // Straight ahead toward the horizon: centre-line dashes of the marking colour.
  int marking = 0;
  for (int y = con.off_int_top; y <= con.off_int_bot; y++) marking += of_base(at(v, 400, y), 80);
  EXPECT_GT(marking, 0);
  // Left and right of the nose at the threshold: the threshold stripes.
  int stripes = 0;
  for (int y = con.off_int_top; y <= con.off_int_bot; y++)
    for (int x = 0; x < W; x++) stripes += of_base(at(v, x, y), 80);
  EXPECT_GT(stripes, 3000);
  // The control tower and the four halls stand where their slots say, in the building greys.
  int seen = 0, grey = 0;
  for (int b = 0; b < BLDG_MAX; b++) {
    if (bldg_type[b] != 1 && bldg_type[b] != 93) continue;
    int px, py;
    if (!pixel_of(bldg_x[b], bldg_z[b], bldg_y[b] + 0.5f * bldg_top[b][1], &px, &py)) continue;
    seen++;
    grey += grey_family(at(v, px, py));
  }
  EXPECT_GE(seen, 3);
  EXPECT_EQ(grey, seen);
  // The view keeps to its rectangle: the rows outside it hold the clear colour only.
  for (int x = 0; x < W; x += 7) EXPECT_EQ(at(v, x, 0), 62);
}

TEST_F(AirportView, AtNightTheLightsArePointsOnTheRunwayLinesAndStarsShineAboveTheHorizon) {
  scn.time = 4;
  build_star_field();
  // The moon straight ahead, a little above the horizon.
  sky.star_azim[0] = fltwrap(static_cast<float>(flt.psi) * con.degtorad, 0, 2 * con.pi);
  sky.star_elev[0] = 12 * con.degtorad;
  frames(2);
  const std::vector<uint8_t> v = view_pixels();
  save(v, "../../airport_view_night.bmp");
  ASSERT_EQ(scn.lights_on, 1);
  ASSERT_EQ(scn.rway_ahead[0], 1);
  // Stars above the horizon.
  int stars = 0;
  for (int x = 0; x < W; x++) {
    const int horizon = horizon_row(v, x);
    for (int y = con.off_int_top; y < horizon - 2; y++) stars += at(v, x, y) == LIGHT_WHITE || at(v, x, y) == LIGHT_GREY;
  }
  EXPECT_GT(stars, 40);
  // The moon: a grey disc of radius 10 around its point.
  const int moon_y = XFRM_y(1.1f * (sky.star_elev[0] - scn.VIEW_the));
  ASSERT_GT(moon_y, 20);
  ASSERT_LT(moon_y, H / 2);
  EXPECT_EQ(at(v, 400, moon_y), LIGHT_GREY);
  EXPECT_EQ(at(v, 408, moon_y), LIGHT_GREY);
  EXPECT_NE(at(v, 400, moon_y - 12), LIGHT_GREY);
  // Edge lights: every light that shows lies on its pixel in the edge colours, amber for the last
  // stretch before the far end.
  int checked = 0, lit = 0, amber = 0;
  for (int c = 0; c <= geo.le_last[0]; c++) {
    int px, py;
    float depth;
    if (!pixel_of(lite_x[c][0], lite_z[c][0], lite_y[c][0], &px, &py, &depth) || !show_light(depth, c)) continue;
    checked++;
    const int colour = at(v, px, py);
    lit += colour == LIGHT_PALE_YELLOW || colour == LIGHT_AMBER;
    amber += colour == LIGHT_AMBER;
  }
  EXPECT_GE(checked, 10);
  EXPECT_GE(lit, checked * 3 / 4);
  EXPECT_GE(amber, 1);
  // Between the edge rows nothing is lit but the runway: no light pixel floats off its lines.
  int stray = 0;
  for (int y = horizon_row(v, 400) + 60; y < H - 5; y++) {
    const int c = at(v, 400, y);
    stray += c == LIGHT_PALE_YELLOW || c == LIGHT_AMBER || c == LIGHT_BLUE;
  }
  EXPECT_EQ(stray, 0);
}

TEST_F(AirportView, SlopeIndicatorsShowWhiteAboveAndRedBelowTheirAngles) {
  // The eye on the extended centre line short of the start threshold, at a given angle above the
  // first indicator box, looking at the aircraft standing on the threshold.
  const int hdng = apt_hdng[ksbd][0];
  auto look_from = [&](float angle) {
    const float d = 1000;
    const float bx = lite_x[276][0], bz = lite_z[276][0];
    const float ex = bx - d * isin(hdng), ez = bz - d * icos(hdng);
    const float ey = apt_z[ksbd] + d * std::tan(angle * con.degtorad);
    usr.view_code = 616;
    msc.rwy_eye_x = con.VIEW_loc_x = ex;
    msc.rwy_eye_z = con.VIEW_loc_y = ez;
    msc.rwy_eye_y = con.VIEW_loc_z = ey;
    reset_scene_memory();
    frames(1);
    return view_pixels();
  };
  auto box_colour = [&](const std::vector<uint8_t>& v, int slot) {
    int px, py;
    EXPECT_TRUE(pixel_of(lite_x[slot][0], lite_z[slot][0], lite_y[slot][0], &px, &py)) << slot;
    return at(v, px, py);
  };
  ASSERT_EQ(geo.gls_kind[0][0], 3);  // PAPI at KSBD 6
  std::vector<uint8_t> v = look_from(3.0f);
  EXPECT_EQ(box_colour(v, 276), LIGHT_WHITE);
  EXPECT_EQ(box_colour(v, 277), LIGHT_WHITE);
  EXPECT_EQ(box_colour(v, 278), LIGHT_RED);
  EXPECT_EQ(box_colour(v, 279), LIGHT_RED);

  geo.gls_kind[0][0] = 2;  // the same boxes as a VASI
  v = look_from(3.52f);
  for (int s = 276; s <= 279; s++) EXPECT_EQ(box_colour(v, s), LIGHT_WHITE) << s;
  v = look_from(2.4f);
  for (int s = 276; s <= 279; s++) EXPECT_EQ(box_colour(v, s), LIGHT_RED) << s;
}

TEST_F(AirportView, LightRoutinesThinPulseAndKeepToTheView) {
  frames(1);
  const float E = wth.lite_half;
  struct Case {
    float depth;
    int ctr, shown;
  };
  const Case cases[] = {{2.9f, 0, 0}, {0.4f * E, 7, 1}, {0.6f * E, 7, 0}, {0.6f * E, 6, 1},
                        {1.2f * E, 6, 0}, {1.2f * E, 16, 1}, {1.6f * E, 16, 0}};
  for (const Case& c : cases) EXPECT_EQ(show_light(c.depth, c.ctr), c.shown) << c.depth << " " << c.ctr;

  // Pulses: a dark red rise and fall over 12 steps of 25, black for the rest, for any offset.
  scn.blink = 0;
  EXPECT_EQ(pulse_color(5), 18);
  EXPECT_EQ(pulse_color(12), 11);
  for (int off : {-1, -26, -1000, 7, 123456}) {
    const int c = pulse_color(off);
    EXPECT_TRUE(c == 11 || c == 18 || c == 19 || c == 20 || c == 21 || c == 35 || c == 36) << off << ": " << c;
  }
  EXPECT_EQ(pulse_color(-1), pulse_color(24));

  // Crosses and blocks at the view's corners write nothing outside the view rectangle.
  MACIBM_settogworld(0, W, H, 62, 1);
  const float depth = 100;
  const float corners[4][2] = {{con.rat_lft, con.rat_top}, {con.rat_rgt, con.rat_top}, {con.rat_lft, con.rat_bot},
                               {con.rat_rgt, con.rat_bot}};
  // The view's axes in the world, to place the crosses' world points.
  float axis[3][3];
  xfrm_SCENE(1, 0, 0, &axis[0][0], &axis[0][1], &axis[0][2]);
  xfrm_SCENE(0, 1, 0, &axis[1][0], &axis[1][1], &axis[1][2]);
  xfrm_SCENE(0, 0, 1, &axis[2][0], &axis[2][1], &axis[2][2]);
  for (const auto& k : corners) {
    const float v[3] = {0.999f * k[0] * depth, depth, 0.999f * k[1] * depth};
    heavy_light(v[0], v[1], v[2], LIGHT_WHITE);
    float w[3];
    for (int i = 0; i < 3; i++) w[i] = axis[i][0] * v[0] + axis[i][1] * v[1] + axis[i][2] * v[2];
    generalplot(con.VIEW_loc_x + w[0], con.VIEW_loc_y + w[1], con.VIEW_loc_z + w[2], LIGHT_GREEN, 3);
  }
  for (int x = 0; x < W; x++) {
    for (int y = 0; y < con.off_int_top; y++) EXPECT_EQ(pix[y * row + x], 62) << x << "," << y;
    for (int y = con.off_int_bot + 1; y < H; y++) EXPECT_EQ(pix[y * row + x], 62) << x << "," << y;
  }
  int corner_lit = 0;
  for (int y = 0; y < H; y++) corner_lit += pix[y * row + (W - 1)] == LIGHT_WHITE || pix[y * row + (W - 1)] == LIGHT_GREEN;
  EXPECT_GT(corner_lit, 0);
  view_pixel(LIGHT_WHITE, W, 100);
  view_pixel(LIGHT_WHITE, -1, 100);
  view_pixel(LIGHT_WHITE, 100, H);
  EXPECT_EQ(pix[101 * row + 0], 62);
}

TEST_F(AirportView, TheSequencedFlasherRunsTowardTheThresholdAndStartsAgain) {
  setnewlocale();
  ASSERT_EQ(geo.rwy_last, 0);
  restart_rwy_flashers();
  const float x0 = lite_x[280][0], z0 = lite_z[280][0];
  ASSERT_NE(scn.rab_dx[0][0], 0) << scn.rab_dy[0][0];
  EXPECT_FLOAT_EQ(x0, scn.rab_x[0][0]);
  for (int k = 0; k < 10; k++) step_rwy_flashers();
  // Ten steps of 50 m toward the start threshold: 500 m along the runway heading.
  const int hdng = apt_hdng[ksbd][0];
  EXPECT_NEAR(lite_x[280][0] - x0, 500 * isin(hdng), 0.5);
  EXPECT_NEAR(lite_z[280][0] - z0, 500 * icos(hdng), 0.5);
  // The far end's runs the other way.
  restart_rwy_flashers();
  const float x1 = lite_x[311 + 280][0];
  step_rwy_flashers();
  EXPECT_NEAR(lite_x[311 + 280][0] - x1, -50 * isin(hdng), 0.1);
}

TEST_F(AirportView, HighRiseWallsWindowsRoofContactAndHelipad) {
  // A 150 m high-rise 1500 m ahead of the aircraft, at night.
  const int hdng = static_cast<int>(flt.psi);
  const float bx = static_cast<float>(flt.loc_x) + 1500 * isin(hdng) + 300 * icos(hdng);
  const float bz = static_cast<float>(flt.loc_y) + 1500 * icos(hdng) - 300 * isin(hdng);
  int i = 0, j = 0;
  make_a_bldng(lat_with_y(bz), lon_with_xy(bx, bz), 150, 90, &i, &j);
  obs_resort = 1;
  scn.time = 4;
  frames(2);
  const std::vector<uint8_t> v = view_pixels();
  save(v, "../../airport_view_highrise.bmp");
  int b = -1;
  for (int k = 0; k < BLDG_MAX; k++)
    if (bldg_type[k] == 90 && std::fabs(bldg_x[k] - bx) < 1) b = k;
  ASSERT_GE(b, 0);
  int px, py;
  ASSERT_TRUE(pixel_of(bldg_x[b], bldg_z[b], bldg_y[b] + 75, &px, &py));
  // Wall greys with lit windows over them.
  int wall = 0, windows = 0;
  for (int y = py - 20; y <= py + 20; y++)
    for (int x = px - 20; x <= px + 20; x++) {
      wall += grey_family(at(v, x, y));
      windows += at(v, x, y) == window_colour_of(b);
    }
  EXPECT_GT(wall, 200);
  EXPECT_GT(windows, 10);

  // Over the roof, 10 m above it: the roof is drawn facing the eye, so the aircraft stands on it.
  const float roof = bldg_y[b] + bldg_top[b][3];
  flt.loc_x = bldg_x[b] - 0.5f * bldg_halfx[b][3] * isin(hdng);
  flt.loc_y = bldg_z[b] - 0.5f * bldg_halfz[b][3] * icos(hdng);
  flt.loc_z = roof + 10;
  flt.the = flt.the180 = -30;
  frames(2);
  EXPECT_EQ(geo.on_roof, 1);
  EXPECT_FLOAT_EQ(geo.roof_h, roof);
  const std::vector<uint8_t> top = view_pixels();
  save(top, "../../airport_view_roof.bmp");
  int helipad = 0;
  for (uint8_t c : top) helipad += c == LIGHT_PALE_YELLOW;
  EXPECT_GT(helipad, 3);
  // Beside the building the roof holds nothing.
  flt.loc_x = bldg_x[b] + 3 * bldg_halfx[b][0];
  frames(1);
  EXPECT_EQ(geo.on_roof, 0);
}

TEST_F(AirportView, WindowsOfAWallBehindTheEyeAreNotMirroredOntoTheView) {
  // Looking north at night; a high-rise whose west wall runs 10 m right of the eye from 60 m behind
  // it to 60 m ahead.
  flt.psi = flt.psi180 = 0;
  flt.the = flt.the180 = 0;
  flt.phi = flt.phi180 = 0;
  const float bx = static_cast<float>(flt.loc_x) + 30, bz = static_cast<float>(flt.loc_y);
  int i = 0, j = 0;
  make_a_bldng(lat_with_y(bz), lon_with_xy(bx, bz), 150, 90, &i, &j);
  int b = -1;
  for (int k = 0; k < BLDG_MAX; k++)
    if (bldg_type[k] == 90 && std::fabs(bldg_x[k] - bx) < 1) b = k;
  ASSERT_GE(b, 0);
  bldg_x[b] = bx;
  bldg_z[b] = bz;
  for (int s = 0; s < 4; s++) {
    bldg_halfx[b][s] = 20;
    bldg_halfz[b][s] = 60;
    bldg_top[b][s] = 30.0f * s;
  }
  obs_resort = 1;
  scn.time = 4;
  const int colour = window_colour_of(b);
  // The same frame without the building shows what else has the window colour.
  bldg_type[b] = 0;
  frames(2);
  const std::vector<uint8_t> without = view_pixels();
  bldg_type[b] = 90;
  obs_resort = 1;
  frames(2);
  const std::vector<uint8_t> with = view_pixels();
  int left = 0, right = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++)
      if (at(with, x, y) == colour && at(without, x, y) != colour) (x < W / 2 ? left : right)++;
  EXPECT_GT(right, 0) << "the windows ahead of the eye";
  EXPECT_EQ(left, 0) << "window points behind the eye land mirrored in the left half";
}

TEST_F(AirportView, TheViewBuildsTheNearestAirportAheadInPlaceOfThePreviousOne) {
  // The eye over another airport of the region, 2 km short of its first runway's midpoint.
  int other = -1;
  for (int a = 0; a <= geo.apt_last && other < 0; a++)
    if (a != ksbd && apt_inreg[a] && apt_len[a][0] > 300 && apt_len[a][1] == 0) other = a;
  ASSERT_GE(other, 0);
  const float ox = x_with_latlon(apt_lat[other][0], apt_lon[other][0]), oz = y_with_lat(apt_lat[other][0]);
  const int hdng = apt_hdng[other][0];
  con.VIEW_loc_x = ox - 2000 * isin(hdng);
  con.VIEW_loc_y = oz - 2000 * icos(hdng);
  con.VIEW_loc_z = apt_z[other] + 300;
  scn.VIEW_psi = hdng * con.degtorad;
  set_bounds(1 + wrap_degrees(hdng) / 45);
  EXPECT_EQ(msc.start_apt, other);
  EXPECT_EQ(geo.rwy_last, 0);
  // Its runway's marks stand where the database puts it; KSBD's are gone.
  float mx = 0, mz = 0;
  for (int c = 0; c < 4; c++) mx += rnw.mark_x[0][c][0] / 4, mz += rnw.mark_z[0][c][0] / 4;
  EXPECT_NEAR(mx, ox, 1);
  EXPECT_NEAR(mz, oz, 1);
  EXPECT_EQ(obs_resort, 1);
}

class LocationMenus : public AirportView {
 protected:
  // The slot of an airport in the region's Location lists.
  int list_slot(int apt) {
    for (int k = 0; k <= geo.last_apt; k++)
      if (menu_apt[k] == apt) return k;
    return -1;
  }
};

TEST_F(LocationMenus, TakeoffItemStartsOnItsRunwayEndAndItsAirportAppears) {
  const int slot = list_slot(ksbd);
  ASSERT_GE(slot, 0);
  // "Rwy 24": the far end of runway 0, the second item of the airport's Takeoff submenu.
  handlemenu((15 + slot) * 100 + 2);
  const int hdng = apt_hdng[ksbd][0];
  const float half = apt_len[ksbd][0] / 2.0f;
  const float mid_x = x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]), mid_z = y_with_lat(apt_lat[ksbd][0]);
  EXPECT_NEAR(flt.loc_x, mid_x + half * isin(hdng), 1);
  EXPECT_NEAR(flt.loc_y, mid_z + half * icos(hdng), 1);
  EXPECT_NEAR(flt.psi, std::fmod(hdng + 180.0f, 360.0f), 0.5);
  EXPECT_NEAR(flt.loc_z, apt_z[ksbd] + pln.h_eqlbm, 0.5);
  EXPECT_EQ(msc.start_apt, ksbd);
  // The airport is built around the aircraft, and the frame shows the runway under the nose.
  EXPECT_EQ(geo.rwy_last, 0);
  EXPECT_NEAR(lite_x[520][0], mid_x + (half + 2) * isin(hdng), 0.5);
  frames(2);
  const std::vector<uint8_t> v = view_pixels();
  const int below = con.off_int_bot - 10;
  EXPECT_TRUE(of_base(at(v, 400, below), 82)) << at(v, 400, below);

  // Another airport of the region: the aircraft moves there and its runways replace KSBD's.
  int other = -1;
  for (int k = 0; k <= geo.last_apt && other < 0; k++)
    if (menu_apt[k] != ksbd && apt_len[menu_apt[k]][0] > 300) other = k;
  ASSERT_GE(other, 0);
  const int apt = menu_apt[other];
  handlemenu((15 + other) * 100 + 1);
  EXPECT_EQ(msc.start_apt, apt);
  const float ox = x_with_latlon(apt_lat[apt][0], apt_lon[apt][0]), oz = y_with_lat(apt_lat[apt][0]);
  const float ohalf = apt_len[apt][0] / 2.0f;
  EXPECT_NEAR(flt.loc_x, ox - ohalf * isin(apt_hdng[apt][0]), 1);
  EXPECT_NEAR(flt.loc_y, oz - ohalf * icos(apt_hdng[apt][0]), 1);
  EXPECT_NEAR(lite_x[507][0], ox - (ohalf + 2) * isin(apt_hdng[apt][0]), 1);
  EXPECT_NEAR(lite_z[507][0], oz - (ohalf + 2) * icos(apt_hdng[apt][0]), 1);
}

TEST_F(LocationMenus, IlsFinalItemStartsOnTheGlidePathOfItsRunwayEnd) {
  const int slot = list_slot(ksbd);
  ASSERT_GE(slot, 0);
  // "Rwy 06" of the ILS Final submenu.
  handlemenu((155 + slot) * 100 + 1);
  const int hdng = apt_hdng[ksbd][0];
  const float half = apt_len[ksbd][0] / 2.0f;
  const float thr_x = x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]) - half * isin(hdng);
  const float thr_z = y_with_lat(apt_lat[ksbd][0]) - half * icos(hdng);
  const float dx = static_cast<float>(flt.loc_x) - thr_x, dz = static_cast<float>(flt.loc_y) - thr_z;
  const float d = std::sqrt(dx * dx + dz * dz);
  EXPECT_NEAR(d, 9 * con.nmtomtrs, 5);
  // Straight out on the extended centre line, heading for the threshold...
  EXPECT_NEAR(dx / d, -isin(hdng), 1e-3);
  EXPECT_NEAR(dz / d, -icos(hdng), 1e-3);
  EXPECT_NEAR(flt.psi, hdng, 0.5);
  // ...on a 3 degree path above the field.
  EXPECT_NEAR(std::atan((flt.loc_z - apt_z[ksbd]) / d) / con.degtorad, 3.0, 0.02);
  EXPECT_EQ(flt.on_ground, 0);
}

}  // namespace
