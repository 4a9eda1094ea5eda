// A world made with the editor as a user makes it (an elevation grid imported, a point raised, a
// radio mast placed, an airport with two runways and a navaid added, everything saved), then
// loaded by the simulator's own readers at the new airport.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../../tools/support/synthetic_ground.h"
#include "HL_TYPES_con.h"
#include "apt_nav.h"
#include "editor_fixture.h"
#include "elevation_import.h"
#include "obstacles.h"

using editor_fixture::Editor;

namespace {

class World : public Editor {};

TEST_F(World, SimulatorLoadsTheSavedWorldAtTheNewAirport) {
  const std::string grid = std::string(SUITE_DIR) + "/elevation/" + SYNTHETIC_GRID_FILE;
  ASSERT_EQ(import_USGS(SYNTHETIC_GRID_FILE, grid.c_str()), 1);
  const float lat0 = SYNTHETIC_GRID_LAT, lon0 = SYNTHETIC_GRID_LON;
  // A point on the hills raised by 1000 ft.
  msc.edit_mode = SCREEN_MAP;
  redraw();
  msc.map_mode = 1;
  click(ret_x(planelon[45][60]), ret_y(planelat[45][60]));
  ASSERT_EQ(msc.map_ic_elev, 45);
  const float before = planez[45][60];
  click(57 + 10 + 5, 229 + 5);
  EXPECT_NEAR(planez[45][60], before + 1000 * con.fttomtrs, 0.01);
  // A radio mast.
  msc.edit_mode = SCREEN_OBS;
  redraw();
  msc.obs_mode = 3;
  click(ret_x(lon0 + 0.8f), ret_y(lat0 + 0.8f));
  click(57 + 20 + 5, 305 + 5);  // 100 ft
  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  // An airport on land with two runways, and a VOR beside it.
  msc.edit_mode = SCREEN_APT;
  redraw();
  click(500, 195);
  const int a = msc.apt_index;
  std::snprintf(apt_id[a], ID_LEN, "QTSA");
  std::snprintf(apt_name[a], NAME_LEN, "Terrasmith Field");
  const float field_x = 0.45f, field_y = 0.25f;
  for (int r = 0; r < 2; r++) {
    apt_lat[a][r] = lat0 + field_y + 0.01f * r;
    apt_lon[a][r] = lon0 + field_x;
    apt_num[a][r] = r == 0 ? 9 : 36;
    apt_hdng[a][r] = r == 0 ? 90 : 0;
    apt_len[a][r] = 5000;
    apt_width[a][r] = 100;
  }
  apt_z[a] = static_cast<float>(synthetic_height(field_x, field_y) * con.mtrstoft);
  msc.edit_mode = SCREEN_NAV;
  redraw();
  click(36 + 3, 270 + 3);
  click(500, 195);
  const int v = msc.nav_index;
  std::snprintf(nav_id[v], ID_LEN, "QTSV");
  nav_lat[v] = lat0 + field_y + 0.05f;
  nav_lon[v] = lon0 + field_x;
  nav_f1[v] = 113;
  nav_f2[v] = 40;
  ASSERT_EQ(writeout(SCREEN_APT), 1);
  ASSERT_EQ(writeout(SCREEN_NAV), 1);

  // The simulator's readers, in a test program of the simulator's own code.
  const std::filesystem::path sim = std::filesystem::path(SUITE_DIR).parent_path() / "tests" / "tests_sim";
  ASSERT_TRUE(std::filesystem::exists(sim)) << sim;
  const std::string log = dir + "simulator.log";
  const std::string command = "cd '" + dir + "' && TERRASMITH_WORLD='" + dir + "' TERRASMITH_AIRPORT=QTSA TERRASMITH_NAVAID=QTSV " +
                              "TERRASMITH_TILE_LAT=35 TERRASMITH_TILE_LON=-121 '" + sim.string() +
                              "' --gtest_also_run_disabled_tests --gtest_filter=TerrasmithWorld.* > '" + log +
                              "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << read_file(log);
  EXPECT_NE(read_file(log).find("[  PASSED  ] 1 test"), std::string::npos) << read_file(log);
}

}  // namespace
