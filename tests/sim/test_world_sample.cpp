// The sample world in the program folder: the database loads, the region around each of the
// Favorites airports loads whole, every runway lies on dry level ground at its field elevation,
// and paging across a tile edge at the start airport reads the incoming tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "country_data.h"
#include "flt.h"
#include "local_coords.h"
#include "region.h"
#include "sample_world.h"
#include "test_ground_fixture.h"
#include "test_support.h"
#include "prefs.h"

namespace {

std::string log_text() {
  err.flush();
  return read_file("Error.out");
}

class SampleWorld : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    init_country_data();
  }
  // The next tests find the program folder and an empty region as they were.
  void TearDown() override {
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    ground_fixture::clear_region();
  }
  char saved_app_path[sizeof app_path];
};

TEST_F(SampleWorld, DatabaseHoldsTheFavoritesAndTheStartAirportsILS) {
  EXPECT_GT(geo.apt_last, 24);
  for (const char* id : {"KSBD", "KTRM", "KBKL", "KCGX"}) EXPECT_GE(airport_index(id), 0) << id;
  int kinds[10] = {};
  for (int n = 0; n <= geo.nav_last - 2; n++) kinds[intlim(nav_type[n], 0, 9)]++;
  EXPECT_GT(kinds[3], 0);  // VOR
  EXPECT_GT(kinds[2], 0);  // NDB
  for (int k : {4, 6, 7, 8, 9}) EXPECT_GT(kinds[k], 0) << "kind " << k;
}

TEST_F(SampleWorld, EveryFavoritesRunwayLiesOnDryGroundAtFieldElevation) {
  for (const char* id : {"KSBD", "KTRM", "KBKL", "KCGX"}) {
    SCOPED_TRACE(id);
    int n = airport_index(id);
    ASSERT_GE(n, 0);
    std::size_t logged = log_text().size();
    load_region_at(n);
    EXPECT_EQ(log_text().size(), logged) << log_text().substr(logged);  // all six tiles read
    for (int r = 0; r < RWY_MAX; r++) {
      if (apt_len[n][r] < 1) continue;
      float x = x_with_latlon(apt_lat[n][r], apt_lon[n][r]), y = y_with_lat(apt_lat[n][r]);
      float half = apt_len[n][r] / 2.0f;
      for (float along : {-half, 0.0f, half}) {
        float px = x + isin(apt_hdng[n][r]) * along, py = y + icos(apt_hdng[n][r]) * along;
        float h = 0;
        int i = 0, j = 0, t = 0;
        find_local_h(px, py, &h, &i, &j, &t);
        EXPECT_NEAR(h, apt_z[n], 0.01) << "runway " << r << " at " << along;
        EXPECT_EQ(grid_wet[i][j][t], 0) << "runway " << r << " at " << along;
        EXPECT_EQ(grid_field[i][j][t], 1) << "runway " << r << " at " << along;
      }
    }
  }
}

TEST_F(SampleWorld, StartAirportRegionAndAPageAcrossATileEdge) {
  int n = airport_index("KSBD");
  ASSERT_GE(n, 0);
  load_region_at(n);
  EXPECT_EQ(geo.lat0, 33);
  EXPECT_EQ(geo.lon0, -119);
  // The airport lies in quadrant 4, the middle of the northern row, on land above sea level.
  float h = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(x_with_latlon(apt_lat[n][0], apt_lon[n][0]), y_with_lat(apt_lat[n][0]), &h, &i, &j, &t);
  EXPECT_EQ(i / 59, 1);
  EXPECT_EQ(j / 79, 1);
  // The sea lies off the coast to the south-west; the mountains rise north of the field.
  EXPECT_EQ(grid_wet[10][10][0], 1);
  float peak = 0;
  for (int ii = 59; ii < 118; ii++)
    for (int jj = 79; jj < 158; jj++) peak = std::fmax(peak, grid_y[ii][jj]);
  EXPECT_GT(peak, 2000);

  // Flying east over the edge of the region's middle column pages in the tiles of 116 W.
  flt.lon = geo.lon0 + 2.06f;
  flt.lat = 34.2f;
  EXPECT_EQ(page_tiles(), 3);
  EXPECT_EQ(geo.lon0, -118);
  int q5i = 2 * 59 + 30, q5j = 79 + 40;
  EXPECT_EQ(grid_wet[q5i][q5j][0] + grid_wet[q5i][q5j][1], 0);  // the desert, not a missing tile
  EXPECT_GT(grid_y[q5i][q5j], 100);
  // The start airport's ground is still where it was, in its new column.
  find_local_h(x_with_latlon(apt_lat[n][0], apt_lon[n][0]), y_with_lat(apt_lat[n][0]), &h, &i, &j, &t);
  EXPECT_EQ(i / 59, 0);
  EXPECT_NEAR(h, apt_z[n], 0.01);
}

}  // namespace
