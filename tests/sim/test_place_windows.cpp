// The place and data-selection windows on the sample world: what each one's clicks change and what
// closing it applies, the identifier grid's edges, the data-output limits, the position report,
// the world map's far corners and the windows' behaviour with no airport loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "place_chart_fixture.h"
#include "place_windows.h"
#include "plat_box.h"
#include "usr.h"

using place_chart_fixture::SampleWorld;

namespace {

// Where the aircraft stands from the first runway of airport a (m).
double distance_from(int a) {
  const double x = x_with_latlon(apt_lat[a][0], apt_lon[a][0]), y = y_with_lat(apt_lat[a][0]);
  return std::hypot(flt.loc_x - x, flt.loc_y - y);
}

// A click on identifier cell (column p, character ch) of window 1.
void type_id_char(int p, char ch) {
  msc.mx = 93 + 17 * p + 7;
  msc.my = 16 + 11 * char_to_code(ch) + 5;
  msc.mousedown = 1;
  handlewindowclick(1);
  msc.mousedown = 0;
}

struct edit_case;
void PrintTo(const edit_case& c, std::ostream* os);

struct edit_case {
  const char* name;
  int window;
  std::function<void(SampleWorld&)> edit;    // clicks while the window is up
  std::function<void(SampleWorld&)> applied; // checks after it closed
};

void PrintTo(const edit_case& c, std::ostream* os) { *os << c.name; }

class EditsApply : public SampleWorld, public testing::WithParamInterface<edit_case> {};

TEST_P(EditsApply, OnClose) {
  const edit_case& c = GetParam();
  open(c.window);
  c.edit(*this);
  close(c.window);
  EXPECT_FALSE(winsup());
  c.applied(*this);
}

std::vector<edit_case> edit_cases() {
  static int expected = -1;
  return {
      {"AirportByIdFliesFromTheTypedAirport", 1,
       [](SampleWorld&) {
         for (int p = 0; p < 4; p++) type_id_char(p, "KTRM"[p]);
         EXPECT_EQ(std::string(msc.apt_id_entry, 4), "KTRM");
       },
       [](SampleWorld&) {
         const int ktrm = airport_index("KTRM");
         EXPECT_EQ(msc.start_apt, ktrm);
         EXPECT_LT(distance_from(ktrm), apt_len[ktrm][0]);
         EXPECT_NEAR(flt.loc_z, apt_z[ktrm] + pln.h_eqlbm, 1.0);
       }},
      {"AirportByNameStepsTheListAndFliesFromTheNext", 2,
       [](SampleWorld& w) {
         expected = w.ksbd + 1 > geo.apt_last ? 0 : w.ksbd + 1;
         SampleWorld::click(2, 100, 61 + 47);  // the row under the middle one
         EXPECT_EQ(msc.start_apt, expected);
       },
       [](SampleWorld&) {
         EXPECT_EQ(msc.start_apt, expected);
         EXPECT_LT(distance_from(expected), apt_len[expected][0]);
       }},
      {"LatLonMovesTheRegionADegreeNorth", 5,
       [](SampleWorld&) {
         const int lat0 = geo.lat0;
         SampleWorld::click(5, 168, 20);  // the latitude's units digit, upper half
         EXPECT_EQ(geo.lat0, lat0 + 1);
         expected = nearest_airport(static_cast<float>(geo.lat0) + 1.0f, static_cast<float>(geo.lon0) + 1.5f);
       },
       [](SampleWorld&) {
         EXPECT_EQ(msc.start_apt, expected);
         EXPECT_LT(distance_from(expected), apt_len[expected][0]);
       }},
      {"TimeOfDayStepsToLateDawn", 9, [](SampleWorld&) { SampleWorld::click(9, 91, 60); },
       [](SampleWorld&) { EXPECT_EQ(scn.time, 2); }},
      {"DataOutputRebuildsTheGraphList", 8,
       [](SampleWorld&) {
         SampleWorld::click(8, 4 + 22 + 4, yval(5) - 7);
         EXPECT_EQ(usr.graf_sel[5], 1);
       },
       [](SampleWorld&) {
         EXPECT_EQ(usr.graf_list[0], 5);
         EXPECT_EQ(usr.graf_on, 1);
       }},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, EditsApply, testing::ValuesIn(edit_cases()),
                         [](const testing::TestParamInfo<edit_case>& info) { return std::string(info.param.name); });

using PlaceWindows = SampleWorld;

TEST_F(PlaceWindows, IdentifierGridEdges) {
  open(1);
  std::snprintf(msc.apt_id_entry, sizeof msc.apt_id_entry, "KSBD");
  click(1, 110, 16 + 11 * char_to_code('A') + 5);
  EXPECT_EQ(std::string(msc.apt_id_entry), "ASBD");  // x 110 is still column 0
  click(1, 111, 16 + 11 * char_to_code('B') + 5);
  EXPECT_EQ(std::string(msc.apt_id_entry), "ABBD");  // and 111 column 1
  click(1, 100, 10);                                 // above the first row
  click(1, 100, 15);
  click(1, 100, 16 + 11 * 37);                       // below the last
  click(1, 170, 100);                                // right of the columns
  EXPECT_EQ(std::string(msc.apt_id_entry), "ABBD");
}

TEST_F(PlaceWindows, DataOutputLimitsGraphAndScreenButNotDisk) {
  open(8);
  const int groups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  auto press = [](int g, int box) { click(8, (g < 20 ? 4 : g < 40 ? 236 : 430) + box + 4, yval(g) - 7); };
  for (int g : groups) {
    press(g, 5);
    press(g, 22);
    press(g, 39);
  }
  int disk = 0, graf = 0, scrn = 0;
  for (int k = 0; k < DATA_ITEMS; k++) disk += usr.disk_sel[k], graf += usr.graf_sel[k], scrn += usr.scrn_sel[k];
  EXPECT_EQ(disk, 11);
  EXPECT_EQ(graf, 4);
  EXPECT_EQ(scrn, 10);
  // Each new one took the place of the lowest other.
  EXPECT_EQ(usr.graf_sel[10], 1);
  EXPECT_EQ(usr.graf_sel[6], 0);
  EXPECT_EQ(usr.scrn_sel[0], 0);
  EXPECT_EQ(usr.scrn_sel[10], 1);
  // A row between two blocks selects nothing.
  const userstruct before = usr;
  click(8, 30, 3 * 15 + 40);
  EXPECT_EQ(std::memcmp(&before, &usr, sizeof usr), 0);
}

TEST_F(PlaceWindows, PositionReportDirections) {
  flt.lat = apt_lat[ksbd][0];
  flt.lon = apt_lon[ksbd][0];
  const double ax = x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]), ay = y_with_lat(apt_lat[ksbd][0]);
  const double d = 10 * con.nmtomtrs;
  struct {
    int bearing;
    const char* word;
  } cases[] = {{90, "east"}, {0, "north"}, {338, "north"}, {337, "north-west"}, {200, "south"}, {225, "south-west"}};
  for (const auto& c : cases) {
    flt.loc_x = ax + d * std::sin(c.bearing * con.degtorad);
    flt.loc_y = ay + d * std::cos(c.bearing * con.degtorad);
    char text[MSC_TEXT_LEN];
    where_am_i_text(text, sizeof text);
    const std::string want = std::string("10 miles ") + c.word + " of " + apt_name[ksbd] + " (KSBD)";
    EXPECT_EQ(std::string(text), want) << c.bearing;
  }
  open(6);  // and the window draws it
}

TEST_F(PlaceWindows, WorldMapFarCornerLoadsARegionOnTheGlobe) {
  open(4);
  click(4, 0, 449);
  EXPECT_FALSE(mnw.up[4]);
  EXPECT_GE(geo.lat0, -90);
  EXPECT_LE(geo.lat0, 88);
  EXPECT_GE(geo.lon0, -180);
  EXPECT_LE(geo.lon0, 177);
  // The nearest airport of the sample world is far from there: the region went with it.
  EXPECT_EQ(apt_inreg[msc.start_apt], 1);
  EXPECT_LT(distance_from(msc.start_apt), apt_len[msc.start_apt][0]);
}

TEST_F(PlaceWindows, WorldMapProjectionRoundTrips) {
  for (float lat : {-60.0f, 0.0f, 34.1f, 80.0f})
    EXPECT_NEAR(world_map_lat(round(interp(-60, 400, 80, 0, lat))), lat, 0.2f);
  for (float lon : {-180.0f, -117.2f, 0.0f, 180.0f})
    EXPECT_NEAR(world_map_lon(round(interp(-180, 0, 180, 800, lon))), lon, 0.3f);
}

// With no airport loaded the position report says so, and a relocation keeps the aircraft and
// the region where they are.
TEST_F(PlaceWindows, NoAirportLoaded) {
  std::vector<int> saved(apt_type, apt_type + APT_MAX);
  for (int& t : apt_type) t = 0;
  char text[MSC_TEXT_LEN];
  where_am_i_text(text, sizeof text);
  EXPECT_NE(std::string(text).find("no airport"), std::string::npos);
  open(6);

  const double x = flt.loc_x, y = flt.loc_y;
  const int lat0 = geo.lat0, lon0 = geo.lon0;
  const int boxes = plat_box_count();
  open(5);
  click(5, 168, 20);
  EXPECT_EQ(geo.lat0, lat0 + 1);
  close(5);
  EXPECT_EQ(plat_box_count() - boxes, 1);
  EXPECT_EQ(geo.lat0, lat0);
  EXPECT_EQ(geo.lon0, lon0);
  EXPECT_EQ(flt.loc_x, x);
  EXPECT_EQ(flt.loc_y, y);

  open(4);
  click(4, 300, 150);
  EXPECT_EQ(plat_box_count() - boxes, 2);
  EXPECT_EQ(geo.lat0, lat0);
  EXPECT_EQ(flt.loc_x, x);
  std::copy(saved.begin(), saved.end(), apt_type);
}

// Night lights far above the terrain land outside the picture and are left out.
TEST_F(PlaceWindows, IsometricNightLightsStayInThePicture) {
  scn.lights_on = 1;
  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++)
      for (int t = 0; t < 2; t++) {
        grid_lit[i][j][t] = 1;
        for (int k = 0; k < 3; k++) {
          city_x[i][j][t][k] = grid_x[i][j] + (k - 1) * 1.0e6f;
          city_z[i][j][t][k] = grid_z[i][j] - 1.0e6f;
          city_y[i][j][t][k] = 1.0e7f * (k - 1);
        }
      }
  open(25);
  scn.lights_on = 0;
  std::memset(grid_lit, 0, sizeof grid_lit);
}

}  // namespace
