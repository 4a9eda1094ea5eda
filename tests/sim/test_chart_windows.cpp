// The area map and the airport chart on the sample world: projection of the sample airports to
// pixels and back, click-to-place at the entered height, the control strip's zoom and pan limits,
// the held-button repeat, and the far points, short names, empty plans and missing region.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "HL_FUNCT_math.h"
#include "chart_windows.h"
#include "place_chart_fixture.h"
#include "place_windows.h"
#include "usr.h"
#include "wth.h"

using place_chart_fixture::SampleWorld;

namespace {

using Charts = SampleWorld;

float local_x(int a) { return x_with_latlon(apt_lat[a][0], apt_lon[a][0]); }
float local_y(int a) { return y_with_lat(apt_lat[a][0]); }

// The client pixels of window `index`, as they stand.
std::vector<uint8_t> window_pixels(int index) {
  MACIBM_startwind(index, 0);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < active_dc.height; y++)
    pixels.insert(pixels.end(), active_dc.pixels + y * active_dc.pitch, active_dc.pixels + y * active_dc.pitch + active_dc.width);
  return pixels;
}

// Opens the airport chart of airport a and gives its pixels.
std::vector<uint8_t> airport_chart_pixels(int a) {
  msc.chart_map = MAP_AIRPORT;
  msc.chart_apt = a;
  SampleWorld::open(26);
  return window_pixels(26);
}

TEST_F(Charts, AreaMapProjectsTheSampleAirportsToPixelsAndBack) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  const float k = con.mtrtonrt;
  int shown = 0;
  for (int a = 0; a <= geo.apt_last; a++) {
    if (!apt_inreg[a]) continue;
    const int px = pixelxfinder(local_x(a), CHART_AREA), py = pixelyfinder(local_y(a), CHART_AREA);
    EXPECT_TRUE(intbox(px, py, 0, 0, mnw.dx[3] - CHART_STRIP_W, mnw.dy[3] - 80)) << apt_id[a];
    EXPECT_NEAR(geo.chart_org_x + px / k, local_x(a), 1 / k) << apt_id[a];
    EXPECT_NEAR(geo.chart_org_y + ((mnw.dy[3] - 80) - py) / k, local_y(a), 1 / k) << apt_id[a];
    shown++;
  }
  EXPECT_GT(shown, 20);
}

TEST_F(Charts, AirportChartHoldsItsAirportAtTheOffsetAndProjectsBack) {
  msc.chart_map = MAP_AIRPORT;
  msc.chart_apt = ksbd;
  open(26);
  EXPECT_EQ(pixelxfinder(local_x(ksbd), CHART_AIRPORT), 7 + 173);
  EXPECT_EQ(pixelyfinder(local_y(ksbd), CHART_AIRPORT), 310 - 173);
  const float k = con.mtrtoplt;
  for (int a = 0; a <= geo.apt_last; a++) {
    if (!apt_inreg[a]) continue;
    const int px = pixelxfinder(local_x(a), CHART_AIRPORT), py = pixelyfinder(local_y(a), CHART_AIRPORT);
    if (!intbox(px, py, 7, 7, 354, 310)) continue;
    EXPECT_NEAR(geo.chart_org_x + (px - 7) / k, local_x(a), 1 / k) << apt_id[a];
    EXPECT_NEAR(geo.chart_org_y + (310 - py) / k, local_y(a), 1 / k) << apt_id[a];
  }
}

TEST_F(Charts, AClickOnTheAreaMapPlacesTheAircraftThereAtTheEnteredHeight) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  usr.sit_psi = 90;
  usr.sit_y = 6000 * con.fttomtrs;
  usr.sit_v = 100 * con.ktstomsc;
  const int px = pixelxfinder(local_x(ksbd), CHART_AREA), py = pixelyfinder(local_y(ksbd), CHART_AREA) + 8;
  click(3, px, py);
  EXPECT_FALSE(mnw.up[3]);
  EXPECT_FALSE(winsup());
  EXPECT_NEAR(pixelxfinder(static_cast<float>(flt.loc_x), CHART_AREA), px, 1);
  EXPECT_NEAR(pixelyfinder(static_cast<float>(flt.loc_y), CHART_AREA), py, 1);
  EXPECT_NEAR(flt.loc_z, 6000 * con.fttomtrs, 1.0);
  EXPECT_NEAR(flt.psi, 90, 0.01f);
  EXPECT_NEAR(flt.v, 100 * con.ktstomsc, 0.1f);
  EXPECT_EQ(flt.on_ground, 0);
}

TEST_F(Charts, AClickBelowTheGroundPutsTheAircraftOnIt) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  usr.sit_y = 0;
  click(3, pixelxfinder(local_x(ksbd), CHART_AREA) + 3, pixelyfinder(local_y(ksbd), CHART_AREA) - 30);
  float h;
  int i, j, t;
  find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &h, &i, &j, &t);
  EXPECT_GT(h, 0);
  EXPECT_NEAR(flt.loc_z, h + pln.h_eqlbm, 0.5);
}

// The start fields go no higher or faster than the simulator flies, so such a start saves and loads
// back as a situation.
TEST_F(Charts, StartFieldsStopAtTheHighestAndFastestTheSimulatorFlies) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  usr.sit_y = 0;
  usr.sit_v = 0;
  const int dx = mnw.dx[3];
  for (int press = 0; press < 9; press++) {
    click(3, dx - 66 + 5, 103 + 5);  // the hundred-thousands of feet, upwards
    click(3, dx - 61 + 5, 165 + 5);  // the ten-thousands of knots, upwards
  }
  EXPECT_NEAR(usr.sit_y, FLIGHT_CEILING_FT * con.fttomtrs, 0.01f);
  EXPECT_NEAR(usr.sit_v, FLIGHT_SPEED_MAX, 0.01f);
}

// The chart closes its own window, so the flight goes on.
TEST_F(Charts, AClickOnTheAirportChartPlacesTheAircraftAndClosesTheChart) {
  msc.chart_map = MAP_AIRPORT;
  msc.chart_apt = ksbd;
  open(26);
  usr.sit_y = 3000 * con.fttomtrs;
  click(26, 200, 150);
  EXPECT_FALSE(mnw.up[26]);
  EXPECT_FALSE(winsup());
  EXPECT_NEAR(pixelxfinder(static_cast<float>(flt.loc_x), CHART_AIRPORT), 200, 1);
  EXPECT_NEAR(pixelyfinder(static_cast<float>(flt.loc_y), CHART_AIRPORT), 150, 1);
  EXPECT_NEAR(flt.loc_z, 3000 * con.fttomtrs, 1.0);
}

TEST_F(Charts, ZoomStepsToItsLimitsAndPanningStopsAtTheEdge) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  const int dx = mnw.dx[3];
  const float x0 = geo.chart_org_x, y0 = geo.chart_org_y;
  click(3, dx - 30, 290);  // zoom out at 1
  EXPECT_EQ(geo.chart_zoom, 1.0f);
  EXPECT_EQ(geo.chart_org_x, x0);
  EXPECT_EQ(geo.chart_org_y, y0);
  click(3, dx - 52, 338);  // west from the west edge
  EXPECT_EQ(geo.chart_org_x, grid_x[0][0]);
  float zoom = 1;
  for (int step = 1; step <= 10; step++) {
    click(3, dx - 30, 270);
    if (step <= 9) zoom *= 1.5f;
    EXPECT_FLOAT_EQ(geo.chart_zoom, zoom) << step;
  }
  EXPECT_NEAR(geo.chart_zoom, CHART_ZOOM_MAX, 0.01f);
  // A paint resets the view.
  MACIBM_invalwind(3);
  EXPECT_EQ(geo.chart_zoom, 1.0f);
  EXPECT_EQ(geo.chart_org_x, grid_x[0][0]);
}

TEST_F(Charts, AHeldZoomButtonKeepsZooming) {
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  msc.mx = mnw.dx[3] - 30;
  msc.my = 270;
  msc.mousedown = 1;
  handlewindowclick(3);
  msc.hold_time = 0.6f;
  repeat_held_click();
  repeat_held_click();
  EXPECT_FLOAT_EQ(geo.chart_zoom, 1.5f * 1.5f * 1.5f);
}

TEST_F(Charts, FarPointsAtTheLargestZoomStayOffTheMap) {
  msc.chart_map = MAP_AIRPORT;
  msc.chart_apt = ksbd;
  open(26);
  for (int step = 0; step < 9; step++) click(26, 400, 270);
  ASSERT_NEAR(geo.chart_zoom, CHART_ZOOM_MAX, 0.01f);
  EXPECT_EQ(chart_x[0][0], INT16_MIN);
  EXPECT_EQ(point_on_map[0][0], 0);
  int on_map = 0;
  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++) {
      on_map += point_on_map[i][j];
      if (point_on_map[i][j]) {
        EXPECT_TRUE(intbox(chart_x[i][j], chart_y[i][j], 8, 8, 353, 309));
      }
    }
  EXPECT_LT(on_map, 20);
}

TEST_F(Charts, ShortNamesEmptyPlansAndNoRegionDrawNothingAndEnd) {
  const std::vector<uint8_t> before = airport_chart_pixels(ksbd);
  const int nav = NAV_MAX - 3;
  std::snprintf(nav_name[nav], NAME_LEN, "ABC");
  plot_name(100, 100, nav, CHART_AIRPORT, 0);
  const int apt = APT_MAX - 1;
  for (int r = 0; r < RWY_MAX; r++) apt_len[apt][r] = 0;
  plot_apt(297, 375, apt, CHART_AIRPORT, 1);
  EXPECT_EQ(window_pixels(26), before);
  nav_name[nav][0] = 0;

  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  ground_fixture::clear_region();
  con.mtrtonrt = 0;
  MACIBM_startwind(3, 0);
  plt_nrt_plot(CHART_AREA, 0);
  plt_nrt_plot(CHART_AIRPORT, 0);
}

// Every pixel of colour `ink` in the part of `pixels` (window `index`) within (x1, y1)..(x2, y2)
// lies in the box (bx1, by1)..(bx2, by2), edges included; returns how many there are.
int ink_inside(const std::vector<uint8_t>& pixels, int index, int ink, int x1, int y1, int x2, int y2, int bx1, int by1,
               int bx2, int by2) {
  int count = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) {
      if (pixels[y * mnw.dx[index] + x] != ink) continue;
      EXPECT_TRUE(intbox(x, y, bx1, by1, bx2, by2)) << "ink at " << x << "," << y;
      count++;
    }
  return count;
}

TEST_F(Charts, WeatherRadarMapShowsTheStorms) {
  wth.storm_level = 3;  // field 1 gives (3 - 1) x 10 / 4 = 5: palette index 16
  for (auto& column : wth.storm_field)
    for (float& cell : column) cell = 1;
  msc.chart_map = MAP_RADAR;
  open(3);
  const std::vector<uint8_t> pixels = window_pixels(3);
  int storm = 0, all = 0;
  for (int y = 0; y < mnw.dy[3] - 80; y++)
    for (int x = 0; x < mnw.dx[3] - CHART_STRIP_W; x++, all++) storm += pixels[y * mnw.dx[3] + x] == 16;
  wth.storm_level = 1;
  std::memset(wth.storm_field, 0, sizeof wth.storm_field);
  EXPECT_GT(storm * 2, all);  // the symbols and names stand over the weather
}

TEST_F(Charts, NavaidNameStaysInItsBox) {
  const int n = geo.nav_last;  // a VOR with a name too long for its box
  char saved_name[NAME_LEN];
  std::memcpy(saved_name, nav_name[n], NAME_LEN);
  std::snprintf(nav_name[n], NAME_LEN, "WBEGJMQWBE VOR");
  msc.chart_map = MAP_LOW_ENROUTE;
  open(3);
  MACIBM_fillrect(40, 100, 60, 200, 120, 0);
  MACIBM_setclip(0, 0, mnw.dx[3] - CHART_STRIP_W, mnw.dy[3] - 80);
  plot_freqbox(150, 150, n, CHART_AREA, 3, 45);
  MACIBM_setclip(0, 0, 800, 600);
  std::memcpy(nav_name[n], saved_name, NAME_LEN);
  // The box stands at 40 pixels along 45 degrees: its frame is 63 x 20 from (P2x - 13, P2y - 10).
  const int p2x = static_cast<int>(150 + 40 * isin(45)), p2y = static_cast<int>(150 - 40 * icos(45));
  const std::vector<uint8_t> pixels = window_pixels(3);
  const int ink = ink_inside(pixels, 3, 11, 100, 60, 299, 179, p2x - 13, p2y - 10, p2x + 49, p2y + 9);
  // The name stands in the box's upper half.
  EXPECT_GT(ink_inside(pixels, 3, 11, p2x - 12, p2y - 9, p2x + 48, p2y - 1, p2x - 12, p2y - 9, p2x + 48, p2y - 1), 40);
  EXPECT_GT(ink, 0);
}

TEST_F(Charts, AirportElevationDigitsStandOnTheirLabelsRows) {
  const std::vector<uint8_t> pixels = airport_chart_pixels(ksbd);
  auto rows = [&](int x1, int x2) {
    std::vector<int> out;
    for (int y = 312; y <= 327; y++)
      for (int x = x1; x <= x2; x++)
        if (pixels[y * mnw.dx[26] + x] == 11) {
          out.push_back(y);
          break;
        }
    return out;
  };
  const std::vector<int> label = rows(250, 270), digits = rows(285, 310), unit = rows(318, 330);
  ASSERT_FALSE(digits.empty());
  EXPECT_EQ(label.front(), digits.front());
  EXPECT_EQ(label.back(), digits.back());
  EXPECT_EQ(unit, label);
}

TEST_F(Charts, TimeOfDayChoicesStayInTheirFieldInsideTheWindow) {
  const int saved_time = scn.time;
  open(9);
  for (int t = 1; t <= 4; t++) {
    scn.time = t;
    timclick(1);
    const std::vector<uint8_t> pixels = window_pixels(9);
    // The text inside the field; the field and the text clear of the window's last columns.
    EXPECT_GT(ink_inside(pixels, 9, 12, 0, 30, mnw.dx[9] - 1, 60, TIME_OF_DAY_X, 42,
                         TIME_OF_DAY_X + TIME_OF_DAY_WIDTH - 1, 54),
              0)
        << t;
    for (int y = 42; y < 55; y++)
      for (int x = mnw.dx[9] - 4; x < mnw.dx[9]; x++) EXPECT_NE(pixels[y * mnw.dx[9] + x], 11) << t << ": " << x << "," << y;
  }
  scn.time = saved_time;
}

TEST_F(Charts, TemperatureSignWellLiesInsideItsBox) {
  open(11);
  const std::vector<uint8_t> pixels = window_pixels(11);
  auto at = [&](int x, int y) { return pixels[y * mnw.dx[11] + x]; };
  const int edge = at(483, 30);  // the digits' box
  for (int y = 29; y < 65; y++) EXPECT_EQ(at(473, y), edge) << y;  // left of the sign's well
  for (int x = 474; x < 483; x++) {
    EXPECT_EQ(at(x, 30), edge) << x;  // above it
    EXPECT_EQ(at(x, 60), edge) << x;  // below it
  }
}

TEST(ChartSymbols, ColoursOfTheMapFlavours) {
  struct {
    int chart, map, time, navaid, airport;
  } cases[] = {{CHART_AIRPORT, MAP_AIRPORT, 1, 11, 11}, {CHART_AREA, MAP_LOW_ENROUTE, 1, 11, 45},
               {CHART_AREA, MAP_LOCAL, 2, 29, 29},       {CHART_AREA, MAP_LOCAL, 4, 25, 25},
               {CHART_AREA, MAP_RADAR, 1, 31, 31},       {CHART_AREA, MAP_AIRPORT, 1, 11, 11}};
  for (const auto& c : cases) {
    msc.chart_map = c.map;
    scn.time = c.time;
    EXPECT_EQ(ret_col(c.chart, 0), c.navaid) << c.map;
    EXPECT_EQ(ret_col(c.chart, 1), c.airport) << c.map;
  }
  scn.time = 1;
}

TEST(ChartSymbols, TurnedFiguresPointNorthUpAndTurnClockwise) {
  start_library_headless();
  EXPECT_EQ(twodxcalc(100, 0, -10, 0), 100);
  EXPECT_EQ(twodycalc(100, 0, -10, 0), 90);
  EXPECT_EQ(twodxcalc(100, 0, -10, 90), 110);
  EXPECT_EQ(twodycalc(100, 0, -10, 90), 100);
  EXPECT_EQ(twodxcalc(100, 5, 0, 0), 95);
}

}  // namespace
