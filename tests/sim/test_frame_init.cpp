// The one-time initialisation: atmosphere, view mapping, item lists, strips, stars, the carrier,
// the settings windows and the data-output files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "HL_TYPES.h"
#include "flt.h"
#include "grf.h"
#include "initgen.h"
#include "plat_box.h"
#include "pnl.h"
#include "shp.h"
#include "sky.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {

// Runs the one-time set-up routines directly on the headless library and reads their results from
// shared global structures such as con, usr, pnl, sky and shp. The fixture clears only usr and pln
// and resets the zoom, so the other globals keep what an earlier test left in them. A test
// therefore sets the inputs it depends on before it calls a routine. The view size depends on
// usr.panel_hidden and pln.is_heli, so both are cleared before set_mon runs.
class Init : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memset(&usr, 0, sizeof usr);
    std::memset(&pln, 0, sizeof pln);
    set_mon(0, 0.0f);  // zoom back to 1
  }
};

TEST_F(Init, AtmosphereTable) {
  fill_atmosphere_table();
  EXPECT_FLOAT_EQ(wth.atm_table[0][0], 0);
  EXPECT_FLOAT_EQ(wth.atm_table[0][1], 0.0023769f * con.endtomed);
  // The line above compares the sea-level density with the conversion factor itself; this one pins
  // the factor, since 0.0023769 slugs per cubic foot is about 1.225 kg per cubic metre.
  EXPECT_NEAR(wth.atm_table[0][1], 1.225f, 0.002f);
  EXPECT_NEAR(wth.atm_table[1][0], 3048.0f, 0.01f);
  EXPECT_NEAR(wth.atm_table[21][0], 259000 * 0.3048f, 0.1f);
  EXPECT_FLOAT_EQ(wth.atm_table[21][1], 0);
  // Heights must rise strictly: two equal rows would leave a zero height difference for anything
  // that interpolates between them.
  for (int i = 1; i < ATM_ROWS; i++) EXPECT_GT(wth.atm_table[i][0], wth.atm_table[i - 1][0]);
}

// The first three fields are the inputs; the rest is the pixel box and view centre that set_mon
// must derive from them.
struct moncase {
  int panel_hidden, is_heli, gw;
  int width, height;
  float cx, cy;
};

class ViewMapping : public Init, public testing::WithParamInterface<moncase> {};

TEST_P(ViewMapping, SizeAndCentre) {
  const moncase& c = GetParam();
  usr.panel_hidden = c.panel_hidden;
  pln.is_heli = c.is_heli;
  // A factor of 0 sets the zoom back to 1 instead of multiplying it, so the scale is 600 in every
  // case here.
  set_mon(c.gw, 0.0f);
  EXPECT_EQ(con.gwor_x_size, c.width);
  EXPECT_EQ(con.gwor_y_size, c.height);
  EXPECT_FLOAT_EQ(con.off_view_center_fx, c.cx);
  EXPECT_FLOAT_EQ(con.off_view_center_fy, c.cy);
  EXPECT_FLOAT_EQ(con.zom_pp45, 600);
  EXPECT_EQ(con.off_int_top, 5);
  EXPECT_EQ(con.off_int_bot, c.height - 5);
  // The edge ratios are pixel distances from the centre over the scale: with cx = 400 the left one
  // is -400 / 600, about -0.667.
  EXPECT_FLOAT_EQ(con.rat_lft, -c.cx / 600);
  EXPECT_FLOAT_EQ(con.rat_bot, (c.cy - 5) / 600);
}

// With the panel shown the centre stays at row 110 whether the view is 235 or 568 high; with it
// hidden the centre lies at 40 percent of the height, 0.4 * 568 = 227.2. Graphics world 1 is
// centred exactly, 579 / 2 and 371 / 2.
INSTANTIATE_TEST_SUITE_P(Views, ViewMapping,
                         testing::Values(moncase{0, 0, 0, 800, 235, 400, 110}, moncase{0, 1, 0, 800, 568, 400, 110},
                                         moncase{1, 0, 0, 800, 568, 400, 227.2f},
                                         moncase{0, 0, 1, 579, 371, 289.5f, 185.5f}));

// Index -1 changes the zoom only. Halving at zoom 1 is refused, then 600 * 4 * 0.5 gives 1200, and
// twenty doublings stop at 1000 times the base scale.
TEST_F(Init, ZoomStaysWithinItsLimits) {
  set_mon(-1, 0.5f);
  EXPECT_FLOAT_EQ(con.zom_pp45, 600);
  set_mon(-1, 4.0f);
  set_mon(-1, 0.5f);
  EXPECT_FLOAT_EQ(con.zom_pp45, 1200);
  EXPECT_FLOAT_EQ(con.zom_45pp, 1.0f / 1200);
  for (int k = 0; k < 20; k++) set_mon(-1, 2.0f);
  EXPECT_FLOAT_EQ(con.zom_pp45, 600000);
  EXPECT_EQ(con.gwor_x_size, 800);  // the pixel box stays
}

TEST_F(Init, ItemLists) {
  usr.scrn_sel[3] = usr.scrn_sel[7] = usr.scrn_sel[59] = 1;
  usr.graf_sel[1] = usr.graf_sel[2] = 1;
  // Stale values, to show that rebuilding the lists also clears the flight totals and the recorded
  // graph data.
  flt.dist_air = 500;
  grf.dat[2][100][3] = 5;
  set_rlt_grf_choices();
  EXPECT_EQ(usr.scrn_list[0], 3);
  EXPECT_EQ(usr.scrn_list[1], 7);
  EXPECT_EQ(usr.scrn_list[2], 59);
  // The lists are packed in index order and closed by -1, so a reader stops there and not at a
  // fixed length.
  EXPECT_EQ(usr.scrn_list[3], -1);
  EXPECT_EQ(usr.graf_list[1], 2);
  EXPECT_EQ(usr.graf_list[2], -1);
  EXPECT_EQ(usr.scrn_on, 1);
  EXPECT_EQ(usr.graf_on, 1);
  EXPECT_EQ(usr.disk_on, 0);
  EXPECT_FLOAT_EQ(grf.dat[2][100][3], -999);
  EXPECT_EQ(grf.write_ctr, -1);
  EXPECT_FLOAT_EQ(flt.dist_air, 0);

  // Eleven more choices make fourteen. Items 3 and 7 and the eight from 10 to 17 fill the ten
  // places, so 18 to 20 and the earlier 59 drop out.
  for (int k = 10; k < 21; k++) usr.scrn_sel[k] = 1;
  set_rlt_grf_choices();
  EXPECT_EQ(usr.scrn_list[9], 17);  // only the first ten: 3, 7, 10..17
}

TEST_F(Init, StripsScalesAndTicks) {
  draw_panel_strips();
  // Colour 33 is the mark and 22 the background. Tape ticks grow from row 11 towards row 0, three
  // rows for a short one and five for a long one.
  for (int y = 0; y < 12; y++) EXPECT_EQ(pnl.as_tape[5][y], y >= 9 ? 33 : 22) << y;    // 0: short tick
  for (int y = 0; y < 12; y++) EXPECT_EQ(pnl.as_tape[15][y], y >= 7 ? 33 : 22) << y;   // 5: long tick
  for (int y = 0; y < 12; y++) EXPECT_EQ(pnl.rose1[5][y], y <= 5 ? 33 : 22) << y;      // k = -1
  // On rose1 the ticks start at row 0 instead. The one at column 15 is three columns wide and ends
  // at row 2, while on rose2 the same tick is a single column.
  for (int x : {14, 15, 16}) EXPECT_EQ(pnl.rose1[x][2], 33);                          // widened at 0
  EXPECT_EQ(pnl.rose1[15][3], 22);
  EXPECT_EQ(pnl.rose2[14][0], 22);
  EXPECT_EQ(pnl.rose2[15][0], 33);
  EXPECT_EQ(pnl.rose1[355][0], 33);
}

TEST_F(Init, StarFieldClearOfTheMoon) {
  build_star_field();
  const float deg = 180.0f / std::numbers::pi_v<float>;
  // Slot 0 of the star arrays holds the moon, so the stars are checked from slot 1. Angles are
  // stored in radians and compared in degrees, with small margins for rounding.
  const float moon_e = sky.star_elev[0] * deg, moon_a = sky.star_azim[0] * deg;
  EXPECT_GE(moon_e, 6 - 1e-3);
  EXPECT_LE(moon_e, 12 + 1e-3);
  for (int s = 1; s < STAR_COUNT; s++) {
    const float e = sky.star_elev[s] * deg, a = sky.star_azim[s] * deg;
    EXPECT_GE(a, -1e-3);
    EXPECT_LE(a, 360 + 1e-3);
    EXPECT_LE(e, 82 + 1e-3);
    // A star fails only when it is close in both elevation and azimuth; sharing just one of them
    // with the moon is allowed.
    EXPECT_FALSE(std::fabs(e - moon_e) < 0.999f && std::fabs(a - moon_a) < 0.999f) << s;
  }
}

TEST_F(Init, Carrier) {
  build_carrier();
  EXPECT_NEAR(shp.cat_psi, 2.69f, 0.01f);
  EXPECT_NEAR(shp.land_psi, 352.53f, 0.01f);
  EXPECT_FLOAT_EQ(shp.cat_x, -15);
  EXPECT_FLOAT_EQ(shp.cat_y, -90);
  // Slot 41 belongs to the centre line, which starts between the aft ends of the edge lines.
  EXPECT_EQ(shp.deck_lite_col[41], 55);
  EXPECT_NEAR(shp.deck_lite_x[41], 1, 1e-4);
  EXPECT_NEAR(shp.deck_lite_y[41], -310.835f, 1e-3);
  // Slot 40 still has another colour, so this pair fixes the boundary: one light more or less
  // before the centre line would shift it.
  EXPECT_EQ(shp.deck_lite_col[40], 59);
  EXPECT_EQ(shp.deck_lite_col[68], 18);
  EXPECT_FLOAT_EQ(shp.deck_lite_z[72], 24.5f);
  // The length is taken from both end points, so it holds whatever direction the first five
  // segments run in.
  for (int c = 0; c < 5; c++)
    EXPECT_NEAR(std::hypot(shp.seg_x[c][1] - shp.seg_x[c][0], shp.seg_y[c][1] - shp.seg_y[c][0]), 26, 1e-3);
  EXPECT_EQ(shp.deck_mark_col[0], 81);
  EXPECT_EQ(shp.deck_mark_col[4], 80);
  EXPECT_EQ(shp.deck_mark_col[7], 81);
  EXPECT_EQ(shp.deck_mark_col[26], 80);
  // A mark is a quadrilateral one metre wide around its line.
  EXPECT_NEAR(std::hypot(shp.deck_mark_x[0][3] - shp.deck_mark_x[0][0], shp.deck_mark_y[0][3] - shp.deck_mark_y[0][0]),
              1, 1e-4);
  EXPECT_EQ(shp.isl_col[0], 81);
  EXPECT_EQ(shp.isl_col[7], 82);
  EXPECT_EQ(shp.isl_col[8], 82);
  EXPECT_FLOAT_EQ(shp.isl_z[8][0], 36.5f);
  EXPECT_FLOAT_EQ(shp.seg_z[17][1], 57);
}

TEST_F(Init, SettingsWindowsDeclared) {
  declare_settings_windows();
  EXPECT_STREQ(mnw.windowname[27], "Flight Plan");
  EXPECT_EQ(mnw.win_type[27], 8);
  EXPECT_EQ(mnw.x[27], 105);
  EXPECT_EQ(mnw.y[27], 92);
  EXPECT_STREQ(mnw.windowname[26], "");
  EXPECT_EQ(mnw.dx[15], 539);
}

TEST_F(Init, DataFilesThatCannotBeOpenedSwitchOutputOff) {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::string dir = scratch_folder("outfiles");
  std::filesystem::current_path(dir);
  // A directory with the file's name makes opening the box file fail, while the report file beside
  // it still opens.
  std::filesystem::create_directory("Aviotra.box");
  const int boxes = plat_box_count();
  open_output_files();
  // The output files are opened relative to the working directory, so going back here is also what
  // lets the second open below succeed.
  std::filesystem::current_path(here);
  EXPECT_EQ(box_file_ok, 0);
  EXPECT_TRUE(rep_file.is_open());
  EXPECT_EQ(plat_box_count(), boxes + 1);
  usr.disk_sel[4] = 1;
  set_rlt_grf_choices();
  // The selection alone does not switch disk output on; box_file_ok must be set too.
  EXPECT_EQ(usr.disk_on, 0);

  open_output_files();
  EXPECT_EQ(box_file_ok, 1);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  // The selection made above survived the failure, so rebuilding the lists is enough to turn
  // output on.
  set_rlt_grf_choices();
  EXPECT_EQ(usr.disk_on, 1);
}

}  // namespace
