// The sample region around the start airport: its Location and Output menu entries, the beacon
// cells, and the local airport built at "KSBD".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "country_data.h"
#include "flt.h"
#include "local_airport.h"
#include "local_coords.h"
#include "msc.h"
#include "nav_readin.h"
#include "plat_internal.h"
#include "plat_menu.h"
#include "region.h"
#include "runway_marks.h"
#include "sample_world.h"
#include "test_ground_fixture.h"
#include "test_support.h"
#include "weather_sectors.h"
#include "prefs.h"

namespace {

// A failed lookup is recorded without stopping the test. The zero-initialised info is returned
// then, so callers compare against defined values.
plat_menu_item_info item_at(int menu, int position) {
  plat_menu_item_info info{};
  EXPECT_TRUE(plat_menu_item(mnw.menu[menu], position, &info)) << "menu " << menu << " position " << position;
  return info;
}

// Loads the region around KSBD afresh for each test. The menus, airport tables and app_path are
// globals shared with other tests, so SetUp begins by clearing and TearDown puts back the path and
// clears the region.
class SampleRegion : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    // The old path is saved before anything can fail: TearDown copies it back even when an
    // assertion ends SetUp early.
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    init_country_data();
    // Earlier tests may have left region entries in the menus: start from the bare menus.
    for (int menu : {9, 10, 11, 12, 13})
      while (plat_menu_item_count(mnw.menu[menu]) > 0) MACIBM_delete_menu_item(menu, 0);
    while (plat_menu_item_count(mnw.menu[5]) > 9) MACIBM_delete_menu_item(5, 9);
    // These hold highest indexes, not counts, so a loaded list has last + 1 entries.
    geo.last_apt = geo.last_vor = geo.last_ndb = -999;
    ksbd = airport_index("KSBD");
    // A fatal failure here keeps the test body from running with -1 as an airport index.
    ASSERT_GE(ksbd, 0);
    load_region_at(ksbd);
  }
  void TearDown() override {
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    ground_fixture::clear_region();
  }
  int ksbd = -1;
  char saved_app_path[sizeof app_path];
};

TEST(RunwayItems, TextsOfRunwayEnds) {
  char text[16];
  struct Case {
    int number;
    char lr;
    int pad;
    const char* want;
  };
  // The cases cover the zero padding of a one-digit number, the letters L and R, 'x' which prints
  // no letter, and the pad flag which changes the prefix.
  const Case cases[] = {{9, 'L', 0, "Rwy 09L"}, {27, 'R', 0, "Rwy 27R"}, {36, 'x', 1, "Pad 36"}, {18, 'x', 0, "Rwy 18"}};
  for (const Case& c : cases) {
    rway_to_cs(c.number, c.lr, c.pad, text);
    EXPECT_STREQ(text, c.want);
  }
}

TEST_F(SampleRegion, TakeoffSubmenusListTheRegionAirportsInTableOrder) {
  ASSERT_GE(geo.last_apt, 0);
  // menu_apt maps a list position to an airport index. Its first entry must be the lowest index
  // flagged in apt_inreg, which the loop below checks.
  const int first = menu_apt[0];
  EXPECT_TRUE(apt_inreg[first]);
  for (int a = 0; a < first; a++) EXPECT_FALSE(apt_inreg[a]) << a;
  for (int parent : {9, 10, 11}) {
    const plat_menu_item_info sub = item_at(parent, 0);
    EXPECT_EQ(sub.label, std::string(apt_name[first]).substr(0, 13));
    // The submenus of the three parents start at 15, 85 and 155, one menu for each airport. An
    // item's command id is its menu number times 100 plus its position counted from 1, so the
    // first item of menu 85 is 8501.
    EXPECT_EQ(sub.submenu, mnw.menu[parent == 9 ? 15 : parent == 10 ? 85 : 155]);
  }
  // The runway ends of the first airport: ids 1501, 1502, ...
  const plat_menu_item_info end0 = item_at(15, 0);
  const plat_menu_item_info end1 = item_at(15, 1);
  EXPECT_EQ(end0.command_id, 1501);
  EXPECT_EQ(end1.command_id, 1502);
  char want[16];
  // The third argument is the pad flag: a runway shorter than 500 ft, compared in metres, is
  // labelled as a pad.
  rway_to_cs(apt_num[first][0], apt_lr[first][0], apt_len[first][0] < 500 * con.fttomtrs, want);
  EXPECT_EQ(end0.label, want);
  EXPECT_EQ(item_at(85, 0).command_id, 8501);
  EXPECT_EQ(item_at(155, 1).command_id, 15502);
  // KSBD is among them.
  bool found = false;
  for (int k = 0; k <= geo.last_apt; k++) found = found || menu_apt[k] == ksbd;
  EXPECT_TRUE(found);
  // The Output menu: nine fixed items, one chart per airport, a separator and "Reset Flight Path".
  EXPECT_EQ(item_at(5, 9).command_id, 510);
  // With last_apt = 3 there are 9 + 4 + 2 = 15 items. The reset item is then at position 14 with
  // id 515, as ids run 501 + position and the separator uses up one.
  EXPECT_EQ(plat_menu_item_count(mnw.menu[5]), 9 + geo.last_apt + 1 + 2);
  EXPECT_EQ(item_at(5, 9 + geo.last_apt + 2).label, "Reset Flight Path");
  EXPECT_EQ(item_at(5, 9 + geo.last_apt + 2).command_id, 512 + geo.last_apt);
}

TEST_F(SampleRegion, OverVorAndOverNdbListTheirOwnKinds) {
  const int vors = plat_menu_item_count(mnw.menu[12]);
  ASSERT_GT(vors, 0);
  EXPECT_EQ(vors, geo.last_vor + 1);
  for (int k = 0; k < vors; k++) {
    const plat_menu_item_info it = item_at(12, k);
    EXPECT_EQ(it.command_id, 1201 + k);
    EXPECT_EQ(nav_type[menu_vor[k]], 3);
    // The label may be a shortened name, so only its own length is compared.
    EXPECT_EQ(it.label, std::string(nav_name[menu_vor[k]]).substr(0, it.label.size()));
  }
  for (int k = 0; k < plat_menu_item_count(mnw.menu[13]); k++) EXPECT_EQ(nav_type[menu_ndb[k]], 2);
}

// A name with an '&' in it reads in the menus as it is written.
TEST_F(SampleRegion, NamesWithAnAmpersandShowItInTheMenus) {
  int position = -1;
  for (int k = 0; k <= geo.last_apt; k++)
    if (menu_apt[k] == ksbd) position = k;
  ASSERT_GE(position, 0);
  ASSERT_GE(geo.last_vor, 0);
  const int vor = menu_vor[0];
  // The names are edited in the global tables, so whole buffers are kept for restoring.
  char saved_apt[sizeof apt_name[0]], saved_vor[sizeof nav_name[0]];
  std::memcpy(saved_apt, apt_name[ksbd], sizeof saved_apt);
  std::memcpy(saved_vor, nav_name[vor], sizeof saved_vor);
  std::snprintf(apt_name[ksbd], sizeof apt_name[ksbd], "%s", "Smith & Sons");
  std::snprintf(nav_name[vor], sizeof nav_name[vor], "%s", "R&D VOR");
  // Rebuilds the menu entries from the edited name tables without loading the region again.
  finish_nav_readin();
  EXPECT_EQ(plat_label_text(item_at(9, position).label), "Smith & Sons");
  // Output charts follow the same airport order as the Takeoff list, offset by the nine fixed
  // items.
  EXPECT_EQ(plat_label_text(item_at(5, 9 + position).label), "Smith & Sons");
  EXPECT_EQ(plat_label_text(item_at(12, 0).label), "R&D VOR");
  std::memcpy(apt_name[ksbd], saved_apt, sizeof saved_apt);
  std::memcpy(nav_name[vor], saved_vor, sizeof saved_vor);
  // A second rebuild brings the menus back in line with the restored names.
  finish_nav_readin();
}

TEST_F(SampleRegion, ReloadingReplacesTheEntriesInsteadOfAddingThem) {
  const int takeoff = plat_menu_item_count(mnw.menu[9]);
  const int output = plat_menu_item_count(mnw.menu[5]);
  const int vors = plat_menu_item_count(mnw.menu[12]);
  load_region_at(ksbd);
  EXPECT_EQ(plat_menu_item_count(mnw.menu[9]), takeoff);
  EXPECT_EQ(plat_menu_item_count(mnw.menu[5]), output);
  EXPECT_EQ(plat_menu_item_count(mnw.menu[12]), vors);
}

TEST_F(SampleRegion, BeaconCellHoldsTheTowerPoint) {
  float h;
  int i, j, t;
  // Only the cell indexes i and j are used from this call.
  find_local_h(x_with_latlon(apt_twr_lat[ksbd], apt_twr_lon[ksbd]), y_with_lat(apt_twr_lat[ksbd]), &h, &i, &j, &t);
  int found = 0;
  // Searches the 3 by 3 cells around the tower. Clamping at the grid edge can count one cell
  // twice, which does not matter because only a count above zero is tested.
  for (int di = -1; di <= 1; di++)
    for (int dj = -1; dj <= 1; dj++) found += grid_apt[intlim(i + di, 0, 177)][intlim(j + dj, 0, 158)] == ksbd;
  if (grid_field[i][j][0] || grid_field[i][j][1]) {
    EXPECT_GT(found, 0);
  }
  EXPECT_EQ(grid_apt[REGION_NI - 1][5], -1);
  // The overcast grid spans the region with a degree to spare.
  EXPECT_NEAR(ocast_x[8][8], grid_x[0][0], 1);
  // Overcast indexes 8 to 32 cover grid columns 0 to 177, and 8 to 24 cover rows 0 to 158.
  EXPECT_NEAR(ocast_x[32][8], grid_x[177][0], 1);
  EXPECT_NEAR(ocast_z[8][24], grid_z[0][158], 1);
}

TEST_F(SampleRegion, LocalAirportAtKsbd) {
  // setnewlocale builds the airport named by msc.start_apt, so this must be set first.
  msc.start_apt = ksbd;
  setnewlocale();
  int runways = 0;
  // A length of zero marks an unused runway entry.
  for (int r = 0; r < RWY_MAX; r++) runways += apt_len[ksbd][r] > 0;
  EXPECT_EQ(geo.rwy_last, runways - 1);
  // Runway 0's start threshold bar sits 2 m before the end the database gives.
  const float l = static_cast<float>(apt_len[ksbd][0]);
  const float mid_x = x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]), mid_z = y_with_lat(apt_lat[ksbd][0]);
  const int hdng = apt_hdng[ksbd][0];
  // rx and ry turn an across and along offset by the heading. For 10001 ft, l is about 3048.3 m,
  // so the bar's middle slot 507 lies 1526.15 m back from the midpoint.
  EXPECT_NEAR(lite_x[507][0], mid_x + rx(0, -l / 2 - 2, hdng), 0.05);
  EXPECT_NEAR(lite_z[507][0], mid_z + ry(0, -l / 2 - 2, hdng), 0.05);
  EXPECT_NEAR(lite_y[507][0], apt_z[ksbd] + 0.5f, 0.05);
  EXPECT_EQ(geo.le_last[0], 49);  // 10001 ft at 200 ft spacing: 50, limited to 49
  EXPECT_GT(rnw.mark_last[0], 100);
  // Halls and the tower stand clear of the runway; building the airport again adds nothing.
  int before = 0;
  for (int b = 0; b < BLDG_MAX; b++) before += bldg_type[b] == 93 || bldg_type[b] == 1;
  // Four halls, plus the tower if the airport has one.
  EXPECT_EQ(before, apt_twr[ksbd] ? 5 : 4);
  for (int b = 0; b < BLDG_MAX; b++)
    if (bldg_type[b] == 93 || bldg_type[b] == 1) {
      EXPECT_FALSE(in_runway123(bldg_x[b], bldg_z[b]));
    }
  setnewlocale();
  int after = 0;
  for (int b = 0; b < BLDG_MAX; b++) after += bldg_type[b] == 93 || bldg_type[b] == 1;
  EXPECT_EQ(after, before);
}

TEST_F(SampleRegion, AnAirportWithoutRunwaysLeavesNoStaleRunway) {
  msc.start_apt = ksbd;
  setnewlocale();
  // The first build leaves real runway data behind, so the second one has something stale to
  // clear.
  const int saved_len[3] = {apt_len[ksbd][0], apt_len[ksbd][1], apt_len[ksbd][2]};
  for (int r = 0; r < 3; r++) apt_len[ksbd][r] = 0;
  setnewlocale();
  // As a highest index, -1 means no runway at all.
  EXPECT_EQ(geo.rwy_last, -1);
  EXPECT_EQ(in_runway123(lite_x[0][0], lite_z[0][0]), 0);
  // apt_len is a global table that later tests read, so the lengths go back.
  for (int r = 0; r < 3; r++) apt_len[ksbd][r] = saved_len[r];
}

}  // namespace
