// One place has one ground: the ground at a latitude and longitude is the same in the region
// loaded around KSBD, in that region once it has paged a tile east, and in the region loaded afresh
// around KPSP, whose origin the page gave it. A page keeps the aircraft where it is, on its ground,
// with its latitude and longitude; and a situation saved at rest after a page loads the aircraft at
// the same place on the same ground, where it rests, at every step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "prefs.h"
#include "region.h"
#include "sample_world.h"
#include "start_states.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "windows.h"

using namespace test_pilot;

namespace {

// The ground at a latitude and longitude in the region as it stands.
float ground_at(float lat, float lon) { return ground_below(x_with_latlon(lat, lon), y_with_lat(lat)); }

// The scene's paging step, as the first frame after a start runs it: the aircraft's latitude and
// longitude from its position, then the move.
int page_as_the_scene_does() {
  flt.lat = lat_with_y(static_cast<float>(flt.loc_y));
  flt.lon = lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y));
  return page_tiles();
}

// Runs `what` with the suite folder as the program folder, where the program finds its world and
// aircraft, and puts the folder the flight uses back.
template <typename What>
auto in_suite_folder(What what) {
  char kept[sizeof app_path];
  std::memcpy(kept, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  const auto result = what();
  std::memcpy(app_path, kept, sizeof app_path);
  return result;
}

class RegionGround : public TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    ksbd = airport_index("KSBD");
    kpsp = airport_index("KPSP");
  }
  // The region loaded around airport `n` as a relocation loads it, from the suite folder.
  static void load_around(int n) {
    in_suite_folder([n] {
      load_region_at(n);
      return 0;
    });
  }
  int ksbd = -1, kpsp = -1;
};

// Places between 118 W and 116 W, which all three regions hold: a grid of them, the tile edge at
// 117 W, and the last cells west of the edge at 116 W, where KSBD's region meets the tile it pages
// in.
struct place {
  float lat, lon;
};
std::vector<place> places_held_by_all() {
  std::vector<place> p;
  for (int a = 0; a < 19; a++) {
    const float lat = 33.05f + 0.1f * a;
    for (int o = 0; o < 40; o++) p.push_back({lat, -117.975f + 0.05f * o});
    for (float lon : {-117.0f, -116.012f, -116.004f, -116.0f}) p.push_back({lat, lon});
  }
  return p;
}

TEST_F(RegionGround, APlaceHasTheSameGroundInEveryRegionBuiltAroundIt) {
  ASSERT_GE(ksbd, 0);
  ASSERT_GE(kpsp, 0);
  const std::vector<place> places = places_held_by_all();
  auto grounds = [&] {
    std::vector<float> g;
    for (const place& p : places) g.push_back(ground_at(p.lat, p.lon));
    return g;
  };
  load_around(ksbd);
  ASSERT_EQ(geo.lon0, -119);
  const std::vector<float> around_ksbd = grounds();
  // Paged one tile east, as flying past 116.95 W does: the origin KPSP's region has.
  flt.lat = 34.0f;
  flt.lon = -116.9f;
  ASSERT_EQ(page_tiles(), 3);
  ASSERT_EQ(geo.lon0, -118);
  const std::vector<float> paged = grounds();
  load_around(kpsp);
  ASSERT_EQ(geo.lon0, -118);
  const std::vector<float> around_kpsp = grounds();

  // Within the terrain's own resolution: the grid points agree, and the maps differ by centimetres.
  const struct {
    const char* region;
    const std::vector<float>& ground;
  } others[] = {{"KSBD's region paged east", paged}, {"KPSP's region", around_kpsp}};
  for (const auto& other : others) {
    float worst = 0;
    std::size_t at = 0;
    for (std::size_t n = 0; n < places.size(); n++) {
      const float off = std::fabs(other.ground[n] - around_ksbd[n]);
      if (off > worst) worst = off, at = n;
    }
    EXPECT_LT(worst, 0.1f) << "m: the ground in " << other.region << " at " << places[at].lat << " N "
                           << -places[at].lon << " W: " << other.ground[at] << ", in KSBD's region "
                           << around_ksbd[at];
  }
}

// After a page in each direction, a place of the paged region told to a region loaded afresh at
// the paged region's origin (as a situation tells its place to the region its load builds) is the
// same place there, with the same ground.
TEST_F(RegionGround, APlaceToldToAFreshRegionAfterEveryPageIsTheSamePlace) {
  ASSERT_GE(ksbd, 0);
  const struct {
    const char* way;
    float lat, lon;  // where the aircraft is when the region pages
    int page;
  } pages[] = {{"west", 34.0f, -118.1f, 2}, {"east", 34.0f, -116.9f, 3}, {"north", 34.6f, -117.5f, 4},
               {"south", 33.4f, -117.5f, 5}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.way);
    load_around(ksbd);
    flt.lat = p.lat;
    flt.lon = p.lon;
    ASSERT_EQ(page_tiles(), p.page);
    struct told {
      float lat, lon, ground;
      double x, y;  // in the fresh region
    };
    std::vector<told> places;
    for (int a = 1; a < 20; a++)
      for (int o = 1; o < 30; o++) {
        const float lat = geo.lat0 + 0.1f * a - 0.03f, lon = geo.lon0 + 0.1f * o - 0.07f;
        const float x = x_with_latlon(lat, lon), y = y_with_lat(lat);
        told t = {lat, lon, ground_below(x, y), 0, 0};
        position_in_fresh_region(x, y, geo.lat0, geo.lon0, &t.x, &t.y);
        places.push_back(t);
      }
    in_suite_folder([] {
      load_region();
      return 0;
    });
    float worst_ground = 0, worst_lat = 0, worst_lon = 0;
    for (const told& t : places) {
      const float x = static_cast<float>(t.x), y = static_cast<float>(t.y);
      worst_ground = std::fmax(worst_ground, std::fabs(ground_below(x, y) - t.ground));
      worst_lat = std::fmax(worst_lat, std::fabs(lat_with_y(y) - t.lat));
      worst_lon = std::fmax(worst_lon, std::fabs(lon_with_xy(x, y) - t.lon));
    }
    EXPECT_LT(worst_ground, 0.1f) << "m of ground";
    EXPECT_LT(worst_lat, 2e-5f) << "deg N";
    EXPECT_LT(worst_lon, 2e-5f) << "deg E";
  }
}

// The sample world's data ends at 35 N, 33 N, 119 W and 115 W: the tiles beyond are missing and
// shown as water. Paged toward them, a region keeps the ground of the last cells inside the data
// as a region loaded afresh there has it, wherever the missing tile is read.
TEST_F(RegionGround, TheGroundUpToTheDataEdgeStandsWhenTheRegionPagesTowardTheMissingTile) {
  const struct {
    const char* edge;
    const char* airport;  // the region loaded afresh, which holds the edge
    bool parallel;        // the edge runs east-west
    float at;             // its latitude or longitude
    float inward;         // +1 north or east of it, -1 south or west
    float lat, lon;       // where the aircraft is when the region pages toward the edge
    int page;
  } edges[] = {{"north", "KSBD", true, 35, -1, 34.6f, -117.5f, 4},
               {"south", "KSBD", true, 33, 1, 33.4f, -117.5f, 5},
               {"west", "KSBD", false, -119, 1, 34.0f, -118.1f, 2},
               {"east", "KPSP", false, -115, -1, 34.0f, -115.9f, 3}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.edge);
    const int airport = airport_index(e.airport);
    ASSERT_GE(airport, 0);
    load_around(airport);
    // Along the edge, 0.3 to 1.3 km inside it: the last cell of the data, from the region's corner.
    std::vector<place> places;
    for (float km : {0.3f, 0.5f, 1.0f, 1.3f})
      for (int k = 0; k < (e.parallel ? 30 : 20); k++) {
        if (e.parallel) {
          places.push_back({e.at + e.inward * km / 111.12f, geo.lon0 + 0.004f + 0.1f * k});
        } else {
          const float lat = geo.lat0 + 0.004f + 0.1f * k;
          places.push_back({lat, e.at + e.inward * km / (111.12f * std::cos(lat * 0.0174533f))});
        }
      }
    std::vector<float> fresh;
    for (const place& p : places) fresh.push_back(ground_at(p.lat, p.lon));
    flt.lat = e.lat;
    flt.lon = e.lon;
    ASSERT_EQ(page_tiles(), e.page);
    float worst = 0;
    std::size_t at = 0;
    for (std::size_t n = 0; n < places.size(); n++) {
      const float off = std::fabs(ground_at(places[n].lat, places[n].lon) - fresh[n]);
      if (off > worst) worst = off, at = n;
    }
    EXPECT_LT(worst, 0.1f) << "m: the ground at " << places[at].lat << " N " << -places[at].lon
                           << " W after the page: " << ground_at(places[at].lat, places[at].lon) << ", fresh "
                           << fresh[at];
  }
}

// Where the trainer is set down: a point of the region loaded around an airport (m east, north)
// and the move the first frame makes there.
struct start_point {
  const char* airport;
  float x, y;
  int page;
  const char* saved_with;  // the airport the situation names, where it is one of the region's own
};
constexpr start_point STARTS[] = {
    // Three places west of KPSP, past 116.95 W: KSBD's region pages east to KPSP's origin.
    {"KSBD", 234000, 90070.61f, 3, "KPSP"},
    {"KSBD", 217000, 86070.61f, 3, "KPSP"},
    {"KSBD", 235000, 90070.61f, 3, "KPSP"},
    // North of 34.55 N in KPSP's region, which pages north to a corner no airport's region has.
    {"KPSP", 137035, 188904.1f, 4, nullptr},
    // In the last cell south of 35 N, where the data ends: the region pages north toward the
    // missing tiles.
    {"KSBD", 138000, 221000, 4, nullptr},
    {"KSBD", 138000, 222000, 4, nullptr},
};

class PagedSituation : public RegionGround, public testing::WithParamInterface<float> {
 protected:
  // Saved as a situation and loaded again, as the File menu's commands do, from the suite folder.
  bool save_and_load_situation() {
    const std::string path = scratch_folder("paged-situation") + "standing.sit";
    const bool done = in_suite_folder(
        [&] { return write_situation_file(path.c_str()) == 1 && load_situation_file(path.c_str()) == 1; });
    controls = stick{};
    EXPECT_TRUE(done) << "saved and loaded";
    return done;
  }
  // `seconds` on the brakes, idling, without a crash.
  bool rest_for(float seconds) {
    return fly(seconds, [](stick&) { usr.brakes = 1; });
  }
};

// The trainer set down at 0 ft at each place, facing north: the first frame pages the region, and
// the aircraft stays on its ground with its latitude and longitude. Saved at rest, the situation
// names an airport whose region holds the aircraft; loaded, the aircraft stands at the same place on
// the ground it was saved on, as high over it, and rests there.
TEST_P(PagedSituation, ASituationSavedAfterThePageLoadsOnTheGroundItWasSavedOn) {
  ASSERT_TRUE(load(TRAINER));
  for (const start_point& s : STARTS) {
    SCOPED_TRACE(testing::Message() << "set down at " << s.x << " / " << s.y << " of " << s.airport << "'s region");
    const int airport = airport_index(s.airport);
    ASSERT_GE(airport, 0);
    load_around(airport);
    msc.start_apt = airport;
    usr.sit_x = s.x;
    usr.sit_z = s.y;
    usr.sit_y = 0;
    usr.sit_psi = 0;
    usr.sit_v = 0;
    set_fltvars(START_BEACON);
    set_step(GetParam());
    const float lat = lat_with_y(s.y), lon = lon_with_xy(s.x, s.y);
    const float ground_then = ground_below(flt.loc_x, flt.loc_y);
    ASSERT_EQ(page_as_the_scene_does(), s.page);
    EXPECT_NEAR(ground_below(flt.loc_x, flt.loc_y), ground_then, 0.01f) << "m: the ground under it after the page";
    if (!rest_for(3)) continue;
    EXPECT_NEAR(flt.lat, lat, 2e-5f) << "deg N after the page";
    EXPECT_NEAR(flt.lon, lon, 2e-5f) << "deg E after the page";
    const float ground = ground_below(flt.loc_x, flt.loc_y);
    const double over = flt.loc_z - ground;
    const float lat_saved = flt.lat, lon_saved = flt.lon;
    if (!save_and_load_situation()) continue;
    if (s.saved_with) {
      EXPECT_TRUE(region_is_around(airport_index(s.saved_with))) << "the situation names " << s.saved_with;
    }
    EXPECT_NEAR(lat_with_y(static_cast<float>(flt.loc_y)), lat_saved, 2e-5f) << "deg N";
    EXPECT_NEAR(lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y)), lon_saved, 2e-5f)
        << "deg E";
    EXPECT_NEAR(ground_below(flt.loc_x, flt.loc_y), ground, 0.1f) << "m: the ground under it";
    EXPECT_NEAR(flt.loc_z - ground_below(flt.loc_x, flt.loc_y), over, 0.1) << "m over it";
    if (!rest_for(5)) continue;
    EXPECT_EQ(flt.on_ground, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, PagedSituation, testing::ValuesIn(STEPS));

}  // namespace
