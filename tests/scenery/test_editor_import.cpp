// The elevation import: the scanners and the corner reading, the mesh builder's flatness rules,
// and the whole synthetic grid imported into a tile with its coast and lake found as water.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "../../tools/support/synthetic_ground.h"
#include "HL_FUNCT_math.h"
#include "editor_fixture.h"
#include "elevation_import.h"
#include "plat_box.h"
#include "tile_mesh.h"

using editor_fixture::Editor;

namespace {

class Import : public Editor {
 protected:
  // Opens `text` as the input stream the scanners read.
  void feed(const std::string& text) {
    write_file(dir + "scan.txt", text);
    inf.close();
    inf.clear();
    inf.open(dir + "scan.txt");
  }
  static std::string log_since(std::size_t from) {
    err.flush();
    const std::string text = read_file("Error.out");
    return from < text.size() ? text.substr(from) : "";
  }
  static std::size_t log_size() {
    err.flush();
    return read_file("Error.out").size();
  }
  static std::string grid_path() { return std::string(SUITE_DIR) + "/elevation/" + SYNTHETIC_GRID_FILE; }
};

TEST_F(Import, CornerCoordinatesInEitherExponentLetter) {
  feed("-0.428400000000000D+06 0.1188E+06 -4284.0E+02 12.5e-1");
  EXPECT_NEAR(latlon_scan(), -119.0, 1e-9);
  EXPECT_NEAR(latlon_scan(), 33.0, 1e-9);
  EXPECT_NEAR(latlon_scan(), -119.0, 1e-9);
  EXPECT_NEAR(latlon_scan(), 1.25 / 3600.0, 1e-12);
}

TEST_F(Import, PatternsAreFoundAcrossBlanksAndLineEnds) {
  feed("ab 12\n01 x");
  EXPECT_EQ(scan_until_4('1', '2', '0', '1'), 1);
  feed(std::string(1200, 'x') + "324");
  EXPECT_EQ(scan_until_3('3', '2', '4'), 0);
  const std::size_t from = log_size();
  feed("");
  EXPECT_EQ(scan_until_3('3', '2', '4'), 0);
  EXPECT_NE(log_since(from).find("Error in scan_until_3!"), std::string::npos);
}

TEST_F(Import, AFileThatIsNoGridIsRefusedAndTheEditsStay) {
  write_file(dir + "notes.txt", "this is not an elevation grid\n");
  planez[4][4] = 77;
  msc.apt_dirty = 1;
  const std::size_t from = log_size();
  const int boxes = plat_box_count();
  EXPECT_EQ(import_USGS("notes.txt", (dir + "notes.txt").c_str()), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("Error.out"), std::string::npos);
  EXPECT_EQ(planez[4][4], 77);
  EXPECT_EQ(msc.map_latfile, 33);
  const std::string log = log_since(from);
  // Both attempts, the plain one and the exponent one, each end at the file's end.
  EXPECT_EQ(log, "Error in scan_until_3!\nCan't find  324 on start-up\nError in scan_until_3!\n"
                 "Can't find  324 on start-up\n");
}

TEST_F(Import, ExponentVariantAndCornersTruncatedTowardZero) {
  // Corners at 33.5..34.5 N, 118.5..117.5 W; profiles marked by D+00 only, every height 7 m.
  std::string text = "GRID 3 2 4\n";
  const char* corners = " -0.426600000000000D+06 0.120600000000000D+06 -0.426600000000000D+06 0.124200000000000D+06"
                        " -0.423000000000000D+06 0.124200000000000D+06 -0.423000000000000D+06 0.120600000000000D+06\n";
  text += corners;
  text += " 1 1201\n";
  std::string heights;
  for (int j = 0; j < 1201; j++) heights += " 7";
  for (int i = 0; i < 1201; i++) text += " 1 1201 1 0.1D+00 0.2D+00 0.3D+00\n" + heights + "\n";
  write_file(dir + "sci.dem", text);
  EXPECT_EQ(read_USGS_file((dir + "sci.dem").c_str(), 0), 0);
  ASSERT_EQ(read_USGS_file((dir + "sci.dem").c_str(), 1), 1);
  EXPECT_EQ(msc.map_latfile, 33);
  EXPECT_EQ(msc.map_lonfile, -118);
  EXPECT_EQ(int_rawz[0][0], 7);
  EXPECT_EQ(int_rawz[120][120], 7);
}

TEST_F(Import, FlatnessRules) {
  make_flat_tile(33, -119);
  msc.map_latfile = 33;
  planediv[5][5] = 0;  // triangle 0: (5,5), (6,5), (5,6)
  planez[5][5] = 0;
  planez[6][5] = 0.5f;
  planez[5][6] = 1.4f;
  EXPECT_EQ(water_check(5, 5, 0), 1);
  planez[6][5] = 0;
  planez[5][6] = 1.6f;
  EXPECT_EQ(water_check(5, 5, 0), 0);
  planez[5][5] = planez[6][5] = planez[5][6] = 100;
  EXPECT_EQ(water_check(5, 5, 0), 1);
  msc.map_latfile = 20;
  EXPECT_EQ(water_check(5, 5, 0), 0);
  msc.map_latfile = 33;
}

TEST_F(Import, FlatGroundIsARegularMeshOfWaterNorthOf28AndDrySouthOfIt) {
  const struct {
    float lat, height;
    int water;
  } cases[] = {{33, 0, 1}, {33, 100, 1}, {20, 100, 0}};
  for (const auto& c : cases) {
    msc.map_latfile = c.lat;
    msc.map_lonfile = -119;
    for (auto& column : int_rawz)
      for (float& z : column) z = c.height;
    set_grid_water_diags();
    int wet = 0;
    for (int i = 0; i < ENV_NI - 1; i++)
      for (int j = 0; j < ENV_NJ - 1; j++) wet += on_water[i][j][0] + on_water[i][j][1];
    EXPECT_EQ(wet, c.water ? 2 * 59 * 79 : 0) << c.lat << " " << c.height;
    EXPECT_FLOAT_EQ(planelon[30][40], -119 + 30 / 59.0f);
    EXPECT_FLOAT_EQ(planez[30][40], c.height);
  }
}

// A grid's void markers and heights no tile holds become the nearest height a tile holds, so the
// imported tile can be saved and read back.
TEST_F(Import, HeightsBeyondWhatATileHoldsAreLimited) {
  msc.map_latfile = 33;
  msc.map_lonfile = -119;
  for (int i = 0; i <= 120; i++)
    for (int j = 0; j <= 120; j++) int_rawz[i][j] = i < 60 ? -32767.0f : 50000.0f;
  set_grid_water_diags();
  EXPECT_EQ(planez[0][40], ENV_ELEV_MIN);
  EXPECT_EQ(planez[59][40], ENV_ELEV_MAX);
  for (int n = 0; n < OBS_MAX; n++) obs_type[n] = 0;
  EXPECT_EQ(env_save_fault(33, -119, planelat, planelon, planez, OBS_MAX, obs_type, obs_lat, obs_lon, obs_dz), "");
}

TEST_F(Import, CellOutsideEveryCellLeavesTheOutputs) {
  make_flat_tile(33, -119);
  int i = -1, j = -1;
  find_ij_with_loc(-130, 10, &i, &j);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(j, -1);
}

TEST_F(Import, TheSyntheticGridBecomesATileWithItsCoastAndLake) {
  ASSERT_TRUE(std::filesystem::exists(grid_path())) << grid_path();
  msc.map_dirty = 0;
  ASSERT_EQ(import_USGS(SYNTHETIC_GRID_FILE, grid_path().c_str()), 1);
  EXPECT_EQ(msc.map_latfile, SYNTHETIC_GRID_LAT);
  EXPECT_EQ(msc.map_lonfile, SYNTHETIC_GRID_LON);
  EXPECT_EQ(msc.map_dirty, 1);
  // The kept samples: cell 0 holds the fifth height of the fifth profile, cell 120 the last.
  EXPECT_NEAR(int_rawz[0][0], std::lround(synthetic_height(4 / 1200.0, 4 / 1200.0)), 1e-3);
  EXPECT_NEAR(int_rawz[120][120], std::lround(synthetic_height(1.0, 1.0)), 1e-3);
  EXPECT_NEAR(int_rawz[60][30], std::lround(synthetic_height(604 / 1200.0, 304 / 1200.0)), 1e-3);

  auto frac = [](int i, int j, double* x, double* y) {
    *x = planelon[i][j] - SYNTHETIC_GRID_LON;
    *y = planelat[i][j] - SYNTHETIC_GRID_LAT;
  };
  int sea = 0, lake = 0, land = 0, heights = 0;
  for (int i = 0; i < ENV_NI - 1; i++)
    for (int j = 0; j < ENV_NJ - 1; j++) {
      // Where the cell's four corners lie.
      bool all_sea = true, all_lake = true, all_land = true;
      for (int di = 0; di <= 1; di++)
        for (int dj = 0; dj <= 1; dj++) {
          double x, y;
          frac(i + di, j + dj, &x, &y);
          all_sea = all_sea && x < synthetic_coast(y) - 0.03;
          all_lake = all_lake && std::hypot(x - SYNTHETIC_LAKE_X, y - SYNTHETIC_LAKE_Y) < SYNTHETIC_LAKE_R - 0.03;
          all_land = all_land && x > synthetic_coast(y) + 0.04 &&
                     std::hypot(x - SYNTHETIC_LAKE_X, y - SYNTHETIC_LAKE_Y) > SYNTHETIC_LAKE_R + 0.04;
        }
      const bool wet = on_water[i][j][0] && on_water[i][j][1];
      const bool dry = !on_water[i][j][0] && !on_water[i][j][1];
      if (all_sea) {
        sea++;
        EXPECT_TRUE(wet) << "sea cell " << i << " " << j;
      }
      if (all_lake) {
        lake++;
        EXPECT_TRUE(wet) << "lake cell " << i << " " << j;
      }
      if (all_land) {
        land++;
        EXPECT_TRUE(dry) << "land cell " << i << " " << j;
        // The height of the ground under the point, within what one grid step changes it.
        double x, y;
        frac(i, j, &x, &y);
        const double h = synthetic_height(x, y);
        double step = 0;
        for (int sx = -1; sx <= 1; sx++)
          for (int sy = -1; sy <= 1; sy++)
            step = std::max(step, std::fabs(synthetic_height(x + sx / 120.0, y + sy / 120.0) - h));
        EXPECT_NEAR(planez[i][j], h, step + 1.0) << "point " << i << " " << j;
        heights++;
      }
    }
  EXPECT_GT(sea, 200);
  EXPECT_GT(lake, 3);
  EXPECT_GT(land, 2000);
  EXPECT_EQ(heights, land);
  // The mesh gathers where the ground changes: points still inside the tile and in order.
  for (int i = 1; i < ENV_NI; i++) ASSERT_GT(planelon[i][40], planelon[i - 1][40]);
  for (int j = 1; j < ENV_NJ; j++) ASSERT_GT(planelat[30][j], planelat[30][j - 1]);
}

// From a program folder whose path is longer than a window title, the File menu's import takes a
// grid of that folder.
TEST_F(Import, TheMenuImportsAGridFromAProgramFolderWithALongPath) {
  const std::string program = long_program_folder("terrasmith long program folder", 500);
  ASSERT_EQ(program.size(), 500u);
  std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
  msc.map_latfile = SYNTHETIC_GRID_LAT;  // the grid's own tile: no question about another
  msc.map_lonfile = SYNTHETIC_GRID_LON;
  msc.map_dirty = 0;
  int_rawz[0][0] = -1;
  plat_script_file_answer(program + "elevation/" + SYNTHETIC_GRID_FILE);
  handlemenu(401);
  EXPECT_EQ(msc.map_dirty, 1) << plat_last_box_text();
  EXPECT_NEAR(int_rawz[0][0], std::lround(synthetic_height(4 / 1200.0, 4 / 1200.0)), 1e-3);
}

TEST_F(Import, ImportOverAnExistingTileAsksAndKeepsItsObstacles) {
  make_flat_tile(SYNTHETIC_GRID_LAT, SYNTHETIC_GRID_LON);
  obs_type[0] = 4;
  obs_lat[0] = SYNTHETIC_GRID_LAT + 0.5f;
  obs_lon[0] = SYNTHETIC_GRID_LON + 0.5f;
  obs_dz[0] = 400;
  ASSERT_EQ(write_tile_file(SYNTHETIC_GRID_LAT, SYNTHETIC_GRID_LON), 1);
  make_flat_tile(33, -119);
  obs_type[0] = 2;
  obs_lat[0] = 33.5f;
  obs_lon[0] = -118.5f;
  msc.map_latfile = 33;
  msc.map_lonfile = -119;
  plat_script_box_answer(PLAT_ANSWER_NO);
  EXPECT_EQ(import_USGS(SYNTHETIC_GRID_FILE, grid_path().c_str()), 0);
  EXPECT_EQ(msc.map_latfile, 33);
  EXPECT_EQ(obs_type[0], 2);
  plat_script_box_answer(PLAT_ANSWER_YES);
  ASSERT_EQ(import_USGS(SYNTHETIC_GRID_FILE, grid_path().c_str()), 1);
  EXPECT_EQ(obs_type[0], 4);
  EXPECT_EQ(obs_dz[0], 400);
  EXPECT_EQ(obs_type[1], ENV_END_MARK);
}

// A tile file the reader cannot use (another version, damage) is named in the one question, which
// says what happens: the file stays as it is on No; on Yes the grid is taken without obstacles.
TEST_F(Import, ImportOverATileFileThatCannotBeUsedSaysWhatItDoes) {
  const std::string path = env_tile_path(SYNTHETIC_GRID_LAT, SYNTHETIC_GRID_LON);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const struct {
    const char* what;
    std::string bytes;
    const char* why;  // what the question says is wrong with the file
  } cases[] = {
      {"another version", std::string("i\x02\0\0\0", 5) + std::string(64, '\0'),
       "(it is a terrain file of another version)"},
      {"cut short", std::string("i\x03\0\0\0", 5) + std::string(64, '\0'), "(the file is cut short)"},
      {"text cut short", "I\n3 version\n1001\n60\n80\n35.0 -121.0 1.0 0 0 0 1 1\n", "(the file is cut short)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path, c.bytes);
    make_flat_tile(33, -119);
    for (int n = 0; n < OBS_MAX; n++) obs_type[n] = 0;
    obs_type[0] = 2;
    msc.map_latfile = 33;
    msc.map_lonfile = -119;
    msc.map_dirty = 0;
    for (plat_answer answer : {PLAT_ANSWER_NO, PLAT_ANSWER_YES}) {
      const int boxes = plat_box_count();
      plat_script_box_answer(answer);
      EXPECT_EQ(import_USGS(SYNTHETIC_GRID_FILE, grid_path().c_str()), answer == PLAT_ANSWER_YES);
      // One question, no message after it that says otherwise.
      EXPECT_EQ(plat_box_count(), boxes + 1);
      const std::string& question = plat_last_box_text();
      EXPECT_NE(question.find(path), std::string::npos) << question;
      EXPECT_NE(question.find("cannot use"), std::string::npos) << question;
      EXPECT_NE(question.find(c.why), std::string::npos) << question;
      EXPECT_EQ(question.find("obstacles are kept"), std::string::npos) << question;
      EXPECT_EQ(read_file(path), c.bytes);
      const bool taken = answer == PLAT_ANSWER_YES;
      EXPECT_EQ(msc.map_latfile, taken ? SYNTHETIC_GRID_LAT : 33);
      EXPECT_EQ(obs_type[0], taken ? 0 : 2);
      EXPECT_EQ(msc.map_dirty, taken ? 1 : 0);
    }
  }
}

}  // namespace
