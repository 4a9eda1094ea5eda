// The simulator's terrain region: six tiles read into the grids, missing and damaged tiles, the
// height lookup and local coordinates, and paging as the aircraft flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "flt.h"
#include "local_coords.h"
#include "region.h"
#include "test_support.h"

namespace {

constexpr int LAT0 = 40, LON0 = 10;

// The synthetic ground: a tilted plane, different in every tile's interior so moved tiles can be
// recognised, and the same along shared edges.
float ground(int tile_lat, int tile_lon, int i, int j) {
  float plane = 100.0f + 7.0f * ((tile_lon - LON0) * 59 + i) + 3.0f * ((tile_lat - LAT0) * 79 + j);
  bool edge = i == 0 || j == 0 || i == ENV_NI - 1 || j == ENV_NJ - 1;
  return edge ? plane : plane + 0.25f * (tile_lat - LAT0 + 1) + 0.5f * (tile_lon - LON0 + 1);
}

float t_lat[ENV_NI][ENV_NJ], t_lon[ENV_NI][ENV_NJ], t_z[ENV_NI][ENV_NJ];
int t_div[ENV_NI][ENV_NJ], t_wet[ENV_NI][ENV_NJ][2];

void write_tile(int lat, int lon) {
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      t_lat[i][j] = lat + j / 79.0f;
      t_lon[i][j] = lon + i / 59.0f;
      t_z[i][j] = ground(lat, lon, i, j);
      t_div[i][j] = (i + j) % 2;
      t_wet[i][j][0] = t_wet[i][j][1] = 0;
    }
  const int kinds[4] = {2, 3, 1, 2};
  const float lats[4] = {0.30f, 0.50f, 0.60f, 0.70f};
  const float heights[4] = {100, 300, 50, 500};  // feet
  float olat[4], olon[4];
  for (int n = 0; n < 4; n++) {
    olat[n] = lat + lats[n];
    olon[n] = lon + 0.5f;
  }
  ASSERT_EQ(write_env_tile(lat, lon, t_lat, t_lon, t_z, t_div, t_wet, 4, kinds, olat, olon, heights, nullptr), 1);
}

std::string log_text() {
  err.flush();
  return read_file("Error.out");
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class WorldRegion : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    dir = scratch_folder("world_region");
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    for (int n = 0; n < APT_MAX; n++) apt_type[n] = 0;
    geo.apt_last = -1;
    geo.lat0 = LAT0;
    geo.lon0 = LON0;
    flt.h = 300;
    flt.lat = LAT0 + 1.0f;
    flt.lon = LON0 + 1.5f;
    for (int lat = LAT0; lat <= LAT0 + 1; lat++)
      for (int lon = LON0; lon <= LON0 + 2; lon++) write_tile(lat, lon);
  }
  // The next tests find the program folder and an empty region as they were.
  void TearDown() override {
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    std::memset(grid_x, 0, sizeof grid_x);
    std::memset(grid_z, 0, sizeof grid_z);
    std::memset(grid_y, 0, sizeof grid_y);
  }
  // Grid point (i, j) of tile (lat, lon) in the region as it stands.
  static float grid_at(int lat, int lon, int i, int j) {
    return grid_y[(lon - geo.lon0) * 59 + i][(lat - geo.lat0) * 79 + j];
  }
  std::string dir;
  char saved_app_path[sizeof app_path];
};

TEST_F(WorldRegion, LoadReadsTheSixTilesIntoTheGrid) {
  load_region();
  EXPECT_EQ(grid_x[0][0], 0);
  EXPECT_EQ(grid_z[0][0], 0);
  for (int q = 0; q < 6; q++) {
    int lat = LAT0 + q / 3, lon = LON0 + q % 3;
    EXPECT_EQ(grid_at(lat, lon, 10, 20), ground(lat, lon, 10, 20)) << "quadrant " << q;
    EXPECT_EQ(geo.tile_lon_ref[q % 3][q / 3], LON0);
    EXPECT_EQ(geo.tile_x_ref[q % 3][q / 3], 0);
  }
  const double mpd = 60.0 * con.nmtomtrs;
  EXPECT_NEAR(grid_x[177][0], std::cos(LAT0 * con.degtorad) * 3 * mpd, 1.0);
  EXPECT_NEAR(grid_z[0][158], 2 * mpd, 0.5);
  EXPECT_EQ(grid_wet[100][100][1], 0);
  EXPECT_EQ(grid_div[3][4], 1);
  EXPECT_EQ(obs_resort, 1);
  // Each tile: a block, a high-rise (500 ft is over 130 m) and a mast; kind 1 makes nothing.
  int blocks = 0, high_rises = 0, masts = 0;
  for (int b = 0; b < BLDG_MAX; b++) {
    blocks += bldg_type[b] == 2;
    high_rises += bldg_type[b] >= 90 && bldg_type[b] <= 92;
  }
  for (int t = 0; t < TWR_MAX; t++) masts += twr_type[t] == 3;
  EXPECT_EQ(blocks, 6);
  EXPECT_EQ(high_rises, 6);
  EXPECT_EQ(masts, 6);
  for (int t = 0; t < TWR_MAX; t++) {
    if (twr_type[t] == 3) {
      EXPECT_NEAR(twr_h[t], 300 * con.fttomtrs, 1e-3);
    }
  }
  EXPECT_EQ(log_text().find("Terrain tile 40"), std::string::npos);
}

TEST_F(WorldRegion, MissingOrDamagedTilesAreWaterAndLoggedOnce) {
  std::string cut = read_file(env_tile_path(41, 12));
  write_file(env_tile_path(41, 12), cut.substr(0, cut.size() - 2));  // no end mark
  std::string nan = read_file(env_tile_path(41, 11));
  const float bad = std::nanf("");
  std::memcpy(&nan[5 + 16 * 500 + 8], &bad, 4);
  write_file(env_tile_path(41, 11), nan);
  std::filesystem::remove(env_tile_path(40, 12));
  write_file(env_tile_path(41, 10), "not a tile at all\n");  // there, but not a tile: damaged, not missing
  // A link that loops: out of reach, neither missing nor damaged.
  const std::string sound_tile = read_file(env_tile_path(40, 11));
  std::filesystem::remove(env_tile_path(40, 11));
  std::filesystem::create_symlink(env_tile_path(40, 11), env_tile_path(40, 11));
  std::size_t logged = log_text().size();
  for (int pass = 0; pass < 2; pass++) {
    load_region();
    for (auto [lat, lon] : {std::pair{41, 12}, {41, 11}, {40, 12}}) {
      EXPECT_EQ(grid_at(lat, lon, 20, 30), 0);
      EXPECT_EQ(grid_wet[(lon - LON0) * 59 + 20][(lat - LAT0) * 79 + 30][0], 1);
      EXPECT_EQ(grid_shade[(lon - LON0) * 59 + 20][(lat - LAT0) * 79 + 30][1], 79);
    }
    EXPECT_EQ(grid_at(40, 10, 20, 30), ground(40, 10, 20, 30));
  }
  EXPECT_EQ(count_of(log_text().substr(logged), "Terrain tile 40 11 cannot be reached and is shown as water ("), 1)
      << log_text().substr(logged);
  std::filesystem::remove(env_tile_path(40, 11));
  write_file(env_tile_path(40, 11), sound_tile);
  std::string added = log_text().substr(logged);
  EXPECT_EQ(count_of(added, "Terrain tile 41 12 is damaged and shown as water"), 1) << added;
  EXPECT_EQ(count_of(added, "Terrain tile 41 11 is damaged and shown as water"), 1) << added;
  EXPECT_EQ(count_of(added, "Terrain tile 40 12 is missing and shown as water"), 1) << added;
  EXPECT_EQ(count_of(added, "Terrain tile 41 10 is damaged and shown as water (it does not start as a terrain tile"), 1)
      << added;
  // A damaged tile's line says why.
  EXPECT_EQ(count_of(added, "Terrain tile 41 11 is damaged and shown as water ("), 1) << added;
}

// From a program folder whose path leaves no room for a tile's, the tiles that are there are
// logged as out of the system's reach, with the path's length, not as missing.
TEST_F(WorldRegion, TilesPastTheSystemsPathLimitAreOutOfReachNotMissing) {
  const std::string base = scratch_folder("world_region long program folder");
  const std::string program = make_deep_folder(base, 4060);
  ASSERT_EQ(program.size(), 4060u);
  std::filesystem::create_symlink(dir + DATA_FOLDER, program + DATA_FOLDER);
  std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
  const std::size_t logged = log_text().size();
  load_region();
  const std::string added = log_text().substr(logged);
  EXPECT_EQ(count_of(added, "Terrain tile 40 10 cannot be reached and is shown as water (its path is 4101 bytes long, "
                            "and the system takes paths of at most 4095 bytes)"),
            1)
      << added;
  EXPECT_EQ(count_of(added, "is missing"), 0) << added;
  remove_deep(base.substr(0, base.size() - 1));
}

TEST_F(WorldRegion, HeightOnTheTrianglePlanes) {
  load_region();
  // The middle of a triangle: its cell, and the mean of its corners.
  for (auto [ci, cj] : {std::pair{5, 7}, {60, 40}, {130, 120}, {176, 157}})
    for (int t = 0; t < 2; t++) {
      int c[3][2];
      convert_ij_dxy(ci, cj, t, &c[0][0], &c[0][1], &c[1][0], &c[1][1], &c[2][0], &c[2][1], grid_div[ci][cj]);
      float x = 0, y = 0, mean = 0;
      for (auto& k : c) {
        x += grid_x[k[0]][k[1]] / 3;
        y += grid_z[k[0]][k[1]] / 3;
        mean += grid_y[k[0]][k[1]] / 3;
      }
      float h = -1;
      int i = -1, j = -1, tri = -1;
      find_local_h(x, y, &h, &i, &j, &tri);
      EXPECT_EQ(i, ci);
      EXPECT_EQ(j, cj);
      EXPECT_EQ(tri, t);
      EXPECT_NEAR(h, mean, 1e-3);
    }
  // A grid point lies on edges: it still gets a cell next to it and its own elevation.
  float h = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(grid_x[70][90], grid_z[70][90], &h, &i, &j, &t);
  EXPECT_NEAR(h, grid_y[70][90], 1e-2);
  EXPECT_TRUE(std::abs(i - 70) <= 1 && std::abs(j - 90) <= 1);
  // Outside the region: the nearest cell, a finite height.
  find_local_h(-50000, 1e7, &h, &i, &j, &t);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 157);
  EXPECT_TRUE(std::isfinite(h));
  find_local_h(std::nanf(""), 100, &h, &i, &j, &t);
  EXPECT_TRUE(std::isfinite(h));
}

TEST_F(WorldRegion, LocalCoordinatesInvertEachOther) {
  load_region();
  EXPECT_EQ(y_with_lat(LAT0), grid_z[0][0]);
  for (float lat : {40.1f, 40.77f, 41.5f})
    for (float lon : {10.2f, 11.01f, 12.9f}) {
      float x = x_with_latlon(lat, lon), y = y_with_lat(lat);
      EXPECT_NEAR(lat_with_y(y), lat, 1e-5);
      EXPECT_NEAR(lon_with_xy(x, y), lon, 1e-5);
    }
  // Moved one tile west, the tiles read before keep their own references.
  flt.lon = LON0 + 0.9f;
  ASSERT_EQ(page_tiles(), 2);
  for (float lat : {40.3f, 41.6f})
    for (float lon : {9.5f, 10.4f, 11.7f}) {
      float x = x_with_latlon(lat, lon), y = y_with_lat(lat);
      EXPECT_NEAR(lon_with_xy(x, y), lon, 1e-5) << lat << " " << lon;
    }
}

TEST_F(WorldRegion, PagingMovesOneTileAndReadsTheIncomingOnes) {
  load_region();
  geo.cell_i = 89;
  geo.cell_j = 79;
  grid_field[118][5][0] = 1;  // a field on the eastern tiles' first column
  float x00 = grid_x[0][0];
  float old_x = grid_x[59 + 20][30];

  flt.lon = LON0 + 0.94f;  // nearer than 0.95 degree to the west edge
  EXPECT_EQ(page_tiles(), 2);
  EXPECT_EQ(geo.lon0, LON0 - 1);
  EXPECT_NEAR(grid_x[0][0], x00 - std::cos(LAT0 * con.degtorad) * 60 * con.nmtomtrs, 0.5);
  EXPECT_EQ(grid_at(40, 10, 20, 30), ground(40, 10, 20, 30));
  EXPECT_EQ(grid_x[118 + 20][30], old_x);
  EXPECT_EQ(geo.cell_i, 89 + 59);
  EXPECT_EQ(grid_field[177][5][0], 0);  // the last column holds no cell
  EXPECT_EQ(page_tiles(), 0);           // right after a move nothing moves back

  flt.lon = LON0 + 1.06f;  // past 2.05 degrees from the new west edge
  EXPECT_EQ(page_tiles(), 3);
  EXPECT_EQ(geo.lon0, LON0);
  EXPECT_NEAR(grid_x[0][0], x00, 0.5);
  EXPECT_EQ(grid_at(41, 12, 20, 30), ground(41, 12, 20, 30));

  flt.lat = LAT0 + 1.56f;
  float z79 = grid_z[0][79];
  EXPECT_EQ(page_tiles(), 4);
  EXPECT_EQ(geo.lat0, LAT0 + 1);
  EXPECT_EQ(grid_z[0][0], z79);
  EXPECT_EQ(grid_at(41, 11, 20, 30), ground(41, 11, 20, 30));
  EXPECT_EQ(grid_at(42, 11, 20, 30), 0);  // no such tile: water

  flt.lat = LAT0 + 1.44f;
  EXPECT_EQ(page_tiles(), 5);
  EXPECT_EQ(geo.lat0, LAT0);
  EXPECT_NEAR(grid_z[0][0], 0, 0.5);
  EXPECT_EQ(grid_at(40, 10, 20, 30), ground(40, 10, 20, 30));
}

TEST_F(WorldRegion, TilesSkippedHighUpAreReadOnTheWayDown) {
  flt.h = TILE_CEILING_FT * con.fttomtrs + 10;
  std::size_t logged = log_text().size();
  load_region();
  for (int q = 0; q < 6; q++) EXPECT_EQ(grid_at(LAT0 + q / 3, LON0 + q % 3, 20, 30), 0);
  EXPECT_EQ(page_tiles(), 0);
  EXPECT_EQ(grid_at(LAT0, LON0, 20, 30), 0);  // still above the ceiling

  flt.h = 3000;
  for (int frame = 0; frame < 6; frame++) EXPECT_EQ(page_tiles(), 0);
  for (int q = 0; q < 6; q++) {
    int lat = LAT0 + q / 3, lon = LON0 + q % 3;
    EXPECT_EQ(grid_at(lat, lon, 20, 30), ground(lat, lon, 20, 30)) << "quadrant " << q;
  }
  EXPECT_EQ(log_text().size(), logged);
}

TEST(WorldWind, LayersByHeight) {
  const struct {
    float h;
    int layer;
  } cases[] = {{-50, 0}, {0, 0}, {304.7f, 0}, {304.8f, 1}, {1000, 3}, {2133.6f, 6}, {4571.9f, 7}, {4572, 8}, {20000, 8}};
  for (const auto& c : cases) EXPECT_EQ(wind_index(c.h), c.layer) << c.h;
}

// Over a grid from 0 to 1000 m: the cell truncates toward zero with the last value mapping to the
// count; the nearest point rounds, the last value mapping to count - 1, limited to the grid.
TEST(WorldGridIndex, CellTruncatesNearestPointRounds) {
  const struct {
    float p;
    int cell, point;
  } cases[] = {{-150, -1, 0}, {-50, 0, 0}, {0, 0, 0}, {49, 0, 0},   {51, 0, 1},
               {999, 9, 10},   {1000, 10, 10}, {1050, 10, 10}, {1e9f, 1010, 10}, {-1e9f, -1000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(region_cell(0, 1000, 10, c.p), c.cell) << c.p;
    EXPECT_EQ(nearest_region_point(0, 1000, 11, c.p), c.point) << c.p;
  }
  // A grid without extent (no region loaded) gives index 0.
  EXPECT_EQ(region_cell(500, 500, 10, 700), 0);
  EXPECT_EQ(nearest_region_point(500, 500, 11, 700), 0);
}

}  // namespace
