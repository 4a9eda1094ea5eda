// Body smoothing, section copies and the mirrored surfaces on the sample aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "HL_FILE_acf.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "body_edits.h"
#include "defaults.h"
#include "designer_fixture.h"
#include "shell.h"
#include "test_support.h"

namespace {

// Reloads a fresh copy for each test, because pln is global and the tests edit it. A failed
// assertion here leaves only this helper; the calling test still runs on.
void open_sample() {
  start_designer();
  open_through_menu(copy_of_sample("geometry"));
  ASSERT_STREQ(pln.C_file, "Trainer 160.acf");
}

TEST(BodyEdits, SmoothingKeepsTheEndsAndTheMeanRadius) {
  open_sample();
  // A copy by value, taken before smoothing, so the later comparisons have the old points to set
  // against the new.
  planestruct before = pln;
  const float radius = ret_ave_rad(12, 9, 8);
  smoothit(12, 0.1f, 0.2f, 9, 8);
  EXPECT_NEAR(ret_ave_rad(12, 9, 8), radius, 1e-4f);
  for (int s : {0, 8})
    for (int r = 0; r < 8; r++) {
      EXPECT_EQ(pln.body_y[12][s][r], before.body_y[12][s][r]);
      EXPECT_EQ(pln.body_z[12][s][r], before.body_z[12][s][r]);
    }
  // At least one inner station has to change, or a smoothing that did nothing would pass the
  // checks above.
  bool moved = false;
  for (int s = 1; s < 8; s++)
    for (int r = 0; r < 8; r++) moved = moved || pln.body_z[12][s][r] != before.body_z[12][s][r];
  EXPECT_TRUE(moved);
}

TEST(BodyEdits, SmoothingABodyOnItsCentreLineStaysANumber) {
  open_sample();
  // All eight points of a station coincide, leaving the body no width. Dividing by a radius of
  // zero would give NaN or infinity, which isfinite rejects.
  for (int s = 0; s < 5; s++)
    for (int r = 0; r < 8; r++) {
      pln.body_y[13][s][r] = 0.0f;
      pln.body_z[13][s][r] = 0.5f;
    }
  smoothit(13, 0.1f, 0.2f, 5, 8);
  for (int s = 0; s < 5; s++)
    for (int r = 0; r < 8; r++) {
      EXPECT_TRUE(std::isfinite(pln.body_y[13][s][r]));
      EXPECT_TRUE(std::isfinite(pln.body_z[13][s][r]));
    }
}

TEST(BodyEdits, SmoothingCommandMarksTheDesignChanged) {
  open_sample();
  handlemenu(601);
  EXPECT_EQ(msc.planemod, 1);
}

TEST(BodyEdits, CopyColumnCopiesToTheSideClickedButNeverAnEnd) {
  open_sample();
  const float z2 = pln.body_z[12][2][0];
  msc.mx = 2 * 66 + 20;  // left part of station 2's column: copies to station 1
  handle_copysection(12, 9, 8);
  EXPECT_EQ(pln.body_z[12][1][0], z2);
  // Station 1 now holds station 2's height, so a wrong copy onto station 0 shows up wherever the
  // two heights differ.
  const float z0 = pln.body_z[12][0][0];
  msc.mx = 12;  // station 0's column: the source is station 1, the end never changes
  handle_copysection(12, 9, 8);
  EXPECT_EQ(pln.body_z[12][0][0], z0);
}

TEST(SurfaceCopies, LeftHalvesMirrorTheRightAfterAnyCommand) {
  open_sample();
  // Only the right-hand surfaces, the odd indices, are edited; the left one is the index below.
  // After the command, surface 4 should have the same semilen, 17.5, but yarm -1.25, since the
  // sideways arm changes sign.
  pln.semilen[5] = 17.5f;
  pln.yarm[5] = 1.25f;
  pln.anginc[5][1] = 2.5f;
  pln.flap[5][2] = 1;
  pln.elev[9][0] = 0;
  handlemenu(501);
  for (const auto& pair : {std::pair{5, 4}, std::pair{7, 6}, std::pair{9, 8}}) {
    const int right = pair.first, left = pair.second;
    EXPECT_EQ(pln.semilen[left], pln.semilen[right]);
    EXPECT_EQ(pln.yarm[left], -pln.yarm[right]);
    EXPECT_EQ(pln.els[left], pln.els[right]);
    EXPECT_STREQ(pln.Rafl0[left], pln.Rafl0[right]);
    for (int el = 0; el < pln.els[right]; el++) {
      EXPECT_EQ(pln.anginc[left][el], pln.anginc[right][el]);
      EXPECT_EQ(pln.flap[left][el], pln.flap[right][el]);
      EXPECT_EQ(pln.slat[left][el], pln.slat[right][el]);
    }
  }
  for (int nacelle = 14; nacelle <= 16; nacelle++)
    for (int s = 0; s < 5; s++)
      for (int r = 0; r < 8; r++) EXPECT_EQ(pln.body_y[nacelle][s][r], pln.body_y[13][s][r]);
}

}  // namespace

namespace {

TEST(NewDesignState, ResetWithTheRecordsOwnNameKeepsIt) {
  start_designer();
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", "Kept.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s", "/somewhere/Kept.acf");
  // The arguments are the record's own buffers. If the reset cleared pln before saving the names,
  // both would be lost.
  set_up_for_type(1, pln.C_file, pln.C_path);
  EXPECT_STREQ(pln.C_file, "Kept.acf");
  EXPECT_STREQ(pln.C_path, "/somewhere/Kept.acf");
  EXPECT_EQ(pln.is_heli, 1);
  EXPECT_EQ(msc.planemod, 0);
  EXPECT_EQ(msc.planenamed, 0);
  // Leaves an untitled design of type 0 for the tests that follow in this process.
  set_up_for_type(0, "Untitled.acf", "Untitled.acf");
}

}  // namespace

namespace {

TEST(BodyEdits, ClickOnAClosedNosePutsItOnTheCentreLine) {
  open_sample();
  handlemenu(317);  // the fuselage window is where the sections are drawn
  drain_messages();
  MACIBM_startwind(17, 0);
  const float rad = pln.body_r[12];
  msc.mx = 10 + 30;
  msc.my = 240;
  handle_modsection(12, 9, 8, 0, 99, rad, 0);
  // Pixels per unit of height, measured up from screen row 255. With rad 3.05, k is 20, so a click
  // at row 240 is 15 pixels up and gives a height of 0.75.
  const float k = 61.0f / rad;
  for (int r = 0; r < 8; r++) {
    EXPECT_EQ(pln.body_y[12][0][r], 0.0f) << r;
    EXPECT_NEAR(pln.body_z[12][0][r], (255 - 240) / k, 1e-4f) << r;
  }
  // On an open station the nearest point moves; the top never ends below the bottom.
  msc.mx = 10 + 66 * 4 + 5;
  msc.my = 312;
  handle_modsection(12, 9, 8, 0, 99, rad, 0);
  EXPECT_GE(pln.body_z[12][4][0], pln.body_z[12][4][4]);
  // Points 1, 2 and 3 pair with 7, 6 and 5 across the centre line; 0 and 4, the top and bottom,
  // have no partner.
  for (int r = 1; r <= 3; r++) EXPECT_EQ(pln.body_y[12][4][8 - r], -pln.body_y[12][4][r]);
  handlemenu(501);
}

}  // namespace
