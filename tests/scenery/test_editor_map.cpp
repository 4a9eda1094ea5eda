// The terrain and obstacle screens driven by scripted presses: a point's elevation and a
// triangle's water changed, an obstacle placed, saved and read back with nothing else changed;
// zoom limits, tile fields and smoothing.
#include <cmath>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "editor_fixture.h"
#include "obstacles.h"
#include "plat_box.h"
#include "plat_window.h"

using editor_fixture::Editor;

namespace {

constexpr int LAT = 33, LON = -119;

// A dry tile with sloping ground and a pattern of diagonals.
void fill_land() {
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      planelat[i][j] = LAT + j / 79.0f;
      planelon[i][j] = LON + i / 59.0f;
      planez[i][j] = 50.0f + 4.0f * i + 2.5f * j;
      planediv[i][j] = (i * 3 + j) % 2;
      on_water[i][j][0] = on_water[i][j][1] = 0;
    }
}

struct tile_copy {
  float lat[ENV_NI][ENV_NJ], lon[ENV_NI][ENV_NJ], z[ENV_NI][ENV_NJ];
  int div[ENV_NI][ENV_NJ], wet[ENV_NI][ENV_NJ][2];
  void take() {
    std::memcpy(lat, planelat, sizeof lat);
    std::memcpy(lon, planelon, sizeof lon);
    std::memcpy(z, planez, sizeof z);
    std::memcpy(div, planediv, sizeof div);
    std::memcpy(wet, on_water, sizeof wet);
  }
};

class MapEditor : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    fill_land();
    ASSERT_EQ(write_tile_file(LAT, LON), 1);
    make_flat_tile(0, 0);
    ASSERT_EQ(change_tile(LAT, LON), 1);
    msc.edit_mode = SCREEN_MAP;
    redraw();
  }
  // The window pixel of triangle tri of cell (i, j)'s middle.
  static void triangle_middle(int i, int j, int tri, int* x, int* y) {
    int ci[3], cj[3];
    convert_ij_cw(i, j, tri, &ci[0], &cj[0], &ci[1], &cj[1], &ci[2], &cj[2], planediv[i][j], 1, 1);
    float lat = 0, lon = 0;
    for (int c = 0; c < 3; c++) {
      lat += planelat[ci[c]][cj[c]] / 3;
      lon += planelon[ci[c]][cj[c]] / 3;
    }
    *x = ret_x(lon);
    *y = ret_y(lat);
  }
};

TEST_F(MapEditor, ProjectionPutsTheTileInTheMapBox) {
  EXPECT_EQ(ret_x(LON), 172);
  EXPECT_EQ(ret_y(LAT), 550);
  EXPECT_EQ(ret_x(LON + 1), 790);
  EXPECT_EQ(ret_y(LAT + 1), 10);
  EXPECT_NEAR(ret_lon(481), LON + 0.5f, 1e-5);
  EXPECT_NEAR(ret_lat(280), LAT + 0.5f, 1e-5);
}

TEST_F(MapEditor, RaisedPointAndToggledWaterAreTheOnlyChangesSaved) {
  tile_copy before;
  before.take();
  // Pick point (20, 30), then add 100 ft with the hundreds digit of the elevation field.
  msc.map_mode = 1;
  click(ret_x(planelon[20][30]), ret_y(planelat[20][30]));
  EXPECT_EQ(msc.map_ic_elev, 20);
  EXPECT_EQ(msc.map_jc_elev, 30);
  EXPECT_EQ(msc.map_dirty, 1);
  click(57 + 20 + 5, 229 + 5);
  EXPECT_NEAR(planez[20][30], before.z[20][30] + 100 * con.fttomtrs, 0.01);
  // Water on triangle 0 of cell (40, 50).
  msc.map_mode = 2;
  int x, y;
  triangle_middle(40, 50, 0, &x, &y);
  click(x, y);
  EXPECT_EQ(on_water[40][50][0], 1);
  EXPECT_EQ(on_water[40][50][1], 0);

  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  EXPECT_EQ(msc.map_dirty, 0);
  make_flat_tile(0, 0);
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  int changed = 0;
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      EXPECT_EQ(planelat[i][j], before.lat[i][j]);
      EXPECT_EQ(planelon[i][j], before.lon[i][j]);
      EXPECT_EQ(planediv[i][j], before.div[i][j]);
      changed += planez[i][j] != before.z[i][j];
      changed += on_water[i][j][0] != before.wet[i][j][0];
      changed += on_water[i][j][1] != before.wet[i][j][1];
    }
  EXPECT_EQ(changed, 2);
  EXPECT_NE(planez[20][30], before.z[20][30]);
  EXPECT_EQ(on_water[40][50][0], 1);
}

TEST_F(MapEditor, MovedPointFollowsTheMouseAndEdgesStay) {
  msc.map_mode = 0;
  const int x = ret_x(planelon[10][10]) + 3, y = ret_y(planelat[10][10]) - 2;
  click(x, y);
  EXPECT_NEAR(planelon[10][10], ret_lon(x), 1e-5);
  EXPECT_NEAR(planelat[10][10], ret_lat(y), 1e-5);
  // A press on the corner point moves its nearest inner neighbour, never the corner.
  click(172, 550);
  EXPECT_EQ(planelon[0][0], LON);
  EXPECT_EQ(planelat[0][0], LAT);
}

// Whatever the map lets the user do, the tile saved reads back whole: points dragged past the
// tile's edges of a panned map, an elevation and an obstacle height typed beyond what a tile holds.
TEST_F(MapEditor, EditsPastTheTilesLimitsSaveATileThatReadsBackWhole) {
  msc.map_mode = 0;
  click(149, 74);  // pan east once: the map now shows 0.1 degree beyond the east edge
  ASSERT_GT(msc.map_os_lon, 0);
  // Press on point (58, 40) and drag it to the map's east end, then another one past the north edge.
  auto drag = [](int i, int j, int x, int y) {
    msc.mx = ret_x(planelon[i][j]);
    msc.my = ret_y(planelat[i][j]);
    msc.mousedown = 1;
    msc.dragging = 0;
    MACIBM_startwind(0, 0);
    handle_screen(0);
    msc.mx = x;
    msc.my = y;
    msc.dragging = 1;
    handle_screen(0);
    msc.mousedown = msc.dragging = 0;
  };
  drag(58, 40, MAP_X2, ret_y(planelat[58][40]));
  EXPECT_EQ(planelon[58][40], LON + 1);
  click(130, 56);  // pan north once
  drag(30, 78, ret_x(planelon[30][78]), MAP_Y1);
  EXPECT_EQ(planelat[30][78], LAT + 1);
  // Elevation of point (20, 30): the ten-thousands digit pressed up four times.
  msc.map_mode = 1;
  click(ret_x(planelon[20][30]), ret_y(planelat[20][30]));
  for (int n = 0; n < 4; n++) click(57 + 5, 229 + 5);
  EXPECT_LE(planez[20][30], ENV_ELEV_MAX);
  EXPECT_GT(planez[20][30], ENV_ELEV_MAX - 1);
  // An obstacle whose height is pressed up three times at the ten-thousands digit.
  msc.edit_mode = SCREEN_OBS;
  redraw();
  msc.obs_mode = 2;
  click(ret_x(LON + 0.5f), ret_y(LAT + 0.5f));
  const int slot = msc.obs_index_selected;
  for (int n = 0; n < 3; n++) click(57 + 5, 305 + 5);
  EXPECT_EQ(obs_dz[slot], ENV_OBS_HEIGHT_MAX);

  tile_copy before;
  before.take();
  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  make_flat_tile(0, 0);
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      ASSERT_EQ(planelat[i][j], before.lat[i][j]) << i << " " << j;
      ASSERT_EQ(planelon[i][j], before.lon[i][j]) << i << " " << j;
      ASSERT_EQ(planez[i][j], before.z[i][j]) << i << " " << j;
    }
  EXPECT_EQ(obs_type[0], 2);
  EXPECT_EQ(obs_dz[0], ENV_OBS_HEIGHT_MAX);
}

TEST_F(MapEditor, AnObstaclePlacedOrMovedPastTheTilesEdgeStaysOnItAndIsSaved) {
  msc.map_mode = 0;
  click(149, 74);  // pan east once: the map now shows beyond the east edge
  click(130, 56);  // and north once
  msc.edit_mode = SCREEN_OBS;
  redraw();
  msc.obs_mode = 2;
  click(MAP_X2 - 1, MAP_Y1 + 1);  // placed beyond the north-east corner
  const int placed = msc.obs_index_selected;
  ASSERT_EQ(obs_type[placed], 2);
  EXPECT_LT(obs_lat[placed], LAT + 1);
  EXPECT_LT(obs_lon[placed], LON + 1);
  msc.obs_mode = OBS_MODE_MOVE;
  click(MAP_X2 - 1, ret_y(LAT + 0.5f));  // the same obstacle moved past the east edge
  EXPECT_LT(obs_lon[placed], LON + 1);
  ASSERT_TRUE(obstacle_in_tile(placed));

  const float lat = obs_lat[placed], lon = obs_lon[placed];
  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  obs_type[placed] = 0;
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  int kept = 0;
  for (int n = 0; n < OBS_MAX; n++)
    if (obs_type[n] == 2 && obs_lat[n] == lat && obs_lon[n] == lon) kept++;
  EXPECT_EQ(kept, 1);
}

TEST_F(MapEditor, DiagonalTogglesOnlyAtFullResolution) {
  msc.map_mode = 3;
  int x, y;
  triangle_middle(5, 5, 0, &x, &y);
  const int div = planediv[5][5];
  click(x, y);
  EXPECT_EQ(planediv[5][5], !div);
  msc.map_res = 16;
  click(x, y);
  EXPECT_EQ(planediv[5][5], !div);
}

TEST_F(MapEditor, CoarseWaterSetsTheWholeBlock) {
  msc.map_res = 4;
  msc.map_mode = 2;
  redraw();
  // The south-west block: cells 0..14 east by 0..19 north at 4 blocks a side.
  click(ret_x(LON + 0.05f), ret_y(LAT + 0.02f));
  for (int i = 0; i < 15; i++)
    for (int j = 0; j < 20; j++) ASSERT_TRUE(on_water[i][j][0] && on_water[i][j][1]) << i << " " << j;
  EXPECT_EQ(on_water[15][0][0], 0);
}

TEST_F(MapEditor, ZoomStaysWithinItsLimits) {
  click(130, 30);  // zoom out at zoom 1
  EXPECT_EQ(msc.map_zoom, 1);
  EXPECT_EQ(msc.map_os_lat, 0);
  for (int n = 0; n < 10; n++) click(130, 15);
  EXPECT_NEAR(msc.map_zoom, std::pow(1.2, 10), 1e-3);
  for (int n = 0; n < 10; n++) click(130, 15);
  EXPECT_EQ(msc.map_zoom, 20);
  EXPECT_LE(msc.map_os_lat, 0.9f);
}

TEST_F(MapEditor, TileFieldsStayOnTheGlobeAndAskBeforeLeavingEdits) {
  msc.map_dirty = 1;
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  click(60 + 5, 15 + 5);  // latitude tens up: 43 N, cancelled
  EXPECT_EQ(msc.map_latfile, LAT);
  EXPECT_EQ(msc.map_dirty, 1);
  plat_script_box_answer(PLAT_ANSWER_NO);
  click(60 + 5, 15 + 5);
  EXPECT_EQ(msc.map_latfile, LAT + 10);
  EXPECT_EQ(msc.map_dirty, 0);
  EXPECT_EQ(on_water[5][5][0], 1);  // no file there: flat water
  for (int n = 0; n < 8; n++) click(60 + 5, 15 + 5);
  EXPECT_EQ(msc.map_latfile, 89);
  for (int n = 0; n < 5; n++) click(50 + 5, 60 + 25);  // longitude hundreds down
  EXPECT_EQ(msc.map_lonfile, -180);
}

TEST_F(MapEditor, ATileOfAnotherVersionIsRefusedAndTheProgramGoesOn) {
  std::string bad = read_file(env_tile_path(LAT, LON));
  bad[1] = 4;
  write_file(env_tile_path(LAT + 1, LON), bad);
  planez[3][3] = 1234;
  const int boxes = plat_box_count();
  EXPECT_EQ(change_tile(LAT + 1, LON), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(msc.map_latfile, LAT);
  EXPECT_EQ(planez[3][3], 1234);
}

// A change of tile that does not happen, refused (a tile behind a link loop) or cancelled at the
// save question, leaves the fields showing the tile that stays, as a full redraw shows them.
TEST_F(MapEditor, FieldsShowTheTileKeptWhenAChangeDoesNotHappen) {
  const auto fields = [] {
    const plat_dc dc = plat_get_dc(mnw.wind[0]);
    std::vector<int> shown;
    for (int y = 10; y < 100; y++)
      for (int x = 45; x < 95; x++) shown.push_back(dc.pixels[y * dc.pitch + x]);
    return shown;
  };
  const std::string north = env_tile_path(LAT + 10, LON);
  std::filesystem::create_directories(std::filesystem::path(north).parent_path());
  std::filesystem::create_symlink(std::filesystem::path(north).filename(), north);
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "cancelled");
    msc.map_dirty = refused ? 0 : 1;
    if (!refused) plat_script_box_answer(PLAT_ANSWER_CANCEL);
    const int boxes = plat_box_count();
    click(60 + 5, 15 + 5);  // latitude tens up
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_EQ(msc.map_latfile, LAT);
    const std::vector<int> after_click = fields();
    redraw();
    EXPECT_TRUE(after_click == fields());
  }
}

TEST_F(MapEditor, SmoothingSparesWaterAndAsksToSave) {
  planez[30][40] = 500;
  on_water[10][10][0] = 1;
  planez[10][10] = 900;
  msc.map_dirty = 0;
  const float right = planez[31][40], up = planez[30][41];
  smooth_terrain_except_water();
  // The west and south neighbours were smoothed earlier in the same sweep.
  const float left = planez[29][40], down = planez[30][39];
  EXPECT_NEAR(planez[30][40], 0.9f * 500 + 0.025f * (left + right + up + down), 0.01);
  EXPECT_EQ(planez[10][10], 900);  // touches water of its own cell
  EXPECT_EQ(msc.map_dirty, 1);
}

TEST_F(MapEditor, ObstaclePlacedMovedAndSavedWithTheTile) {
  msc.edit_mode = SCREEN_OBS;
  redraw();
  msc.obs_mode = 3;
  click(ret_x(LON + 0.4f), ret_y(LAT + 0.6f));
  const int slot = msc.obs_index_selected;
  EXPECT_EQ(obs_type[slot], 3);
  EXPECT_EQ(obs_type[0], ENV_END_MARK);  // the end mark of the read is never overwritten
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(obs_dz[slot], 0);
  click(57 + 10 + 5, 305 + 5);  // height + 1000
  EXPECT_EQ(obs_dz[slot], 1000);
  msc.obs_mode = OBS_MODE_MOVE;
  click(ret_x(LON + 0.5f), ret_y(LAT + 0.5f));
  EXPECT_NEAR(obs_lon[slot], LON + 0.5f, 0.003);
  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  EXPECT_EQ(obs_type[0], 3);
  EXPECT_EQ(obs_dz[0], 1000);
  EXPECT_NEAR(obs_lat[0], LAT + 0.5f, 0.003);
  EXPECT_EQ(obs_type[1], ENV_END_MARK);
  // Delete finds the nearest obstacle wherever the press is.
  msc.obs_index_selected = 0;
  msc.obs_mode = OBS_MODE_DELETE;
  click(700, 40);
  EXPECT_EQ(obs_type[0], 0);
}

}  // namespace
