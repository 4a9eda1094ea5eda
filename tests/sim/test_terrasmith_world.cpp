// The simulator's readers on a world the scenery editor saved. Run by the scenery editor's tests
// (tests/scenery/test_editor_world.cpp), which build the world with the editor and name its folder
// in TERRASMITH_WORLD, so it is disabled in the simulator's own run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "country_data.h"
#include "local_coords.h"
#include "region.h"
#include "test_support.h"
#include "prefs.h"

namespace {

std::string env_or_empty(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

TEST(TerrasmithWorld, DISABLED_RegionLoadsAtTheNewAirport) {
  const std::string world = env_or_empty("TERRASMITH_WORLD");
  ASSERT_FALSE(world.empty());
  start_library_headless();
  std::snprintf(app_path, sizeof app_path, "%s", world.c_str());
  init_country_data();
  const int apt = airport_index(env_or_empty("TERRASMITH_AIRPORT").c_str());
  ASSERT_GE(apt, 0);
  int nav = -1;
  for (int n = 0; n < NAV_MAX; n++)
    if (nav_type[n] >= 2 && nav_type[n] <= 9 && env_or_empty("TERRASMITH_NAVAID") == nav_id[n]) nav = n;
  ASSERT_GE(nav, 0);
  // The start-up's region around runway 0 of the start airport.
  set_region_origin(apt);
  load_region();
  err.flush();
  EXPECT_EQ(read_file("Error.out").find("cannot be used"), std::string::npos);

  // The edited tile, as the editor wrote it, is in the region point for point.
  const int lat = std::atoi(env_or_empty("TERRASMITH_TILE_LAT").c_str());
  const int lon = std::atoi(env_or_empty("TERRASMITH_TILE_LON").c_str());
  ASSERT_EQ(read_env_binary(env_tile_path(lat, lon).c_str(), lat, lon, 1), ENV_READ);
  const int oi = (lon - geo.lon0) * 59, oj = (lat - geo.lat0) * 79;
  ASSERT_TRUE(oi >= 0 && oi <= 118 && oj >= 0 && oj <= 79);
  int same = 0, wet = 0, dry = 0, points = 0;
  for (int i = 0; i < ENV_NI - 1; i++)
    for (int j = 0; j < ENV_NJ - 1; j++) {
      // Points of runway fields are levelled by the simulator.
      bool field = false;
      for (int a = -1; a <= 0; a++)
        for (int b = -1; b <= 0; b++) {
          const int gi = oi + i + a, gj = oj + j + b;
          if (gi >= 0 && gj >= 0) field = field || grid_field[gi][gj][0] || grid_field[gi][gj][1];
        }
      if (field || grid_field[oi + i][oj + j][0] || grid_field[oi + i][oj + j][1]) continue;
      points++;
      same += std::fabs(grid_y[oi + i][oj + j] - envtile.z[i][j]) < 0.01f;
      for (int t = 0; t < 2; t++) {
        EXPECT_EQ(grid_wet[oi + i][oj + j][t], envtile.wet[i][j][t]) << i << " " << j;
        (envtile.wet[i][j][t] ? wet : dry)++;
      }
    }
  EXPECT_EQ(same, points);
  EXPECT_GT(wet, 100);
  EXPECT_GT(dry, 100);
  // The placed radio mast stands in the region.
  int masts = 0;
  for (int t = 0; t < TWR_MAX; t++) masts += twr_type[t] == 3;
  EXPECT_GE(masts, 1);
  // The ground under the new runway is land at about the field's elevation.
  float h = 0;
  int ci = 0, cj = 0, ct = 0;
  find_local_h(x_with_latlon(apt_lat[apt][0], apt_lon[apt][0]), y_with_lat(apt_lat[apt][0]), &h, &ci, &cj, &ct);
  EXPECT_EQ(grid_wet[ci][cj][ct], 0);
  EXPECT_NEAR(h, apt_z[apt], 1.0f);
}

}  // namespace
