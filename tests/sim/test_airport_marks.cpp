// Runway marking geometry and light slots of one runway, as numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "local_airport.h"
#include "msc.h"
#include "region.h"
#include "runway_marks.h"
#include "scn.h"

namespace {

constexpr float TOL = 0.01f;

class RunwayMarks : public ::testing::Test {
 protected:
  float l = 0, w = 0;
  void SetUp() override {
    set_con_constants();
    set_lookup_tables();
    msc.start_apt = 0;
    apt_num[0][0] = 9;
    apt_lr[0][0] = 'L';
    l = 6000 * con.fttomtrs;
    w = 150 * con.fttomtrs;
    // Start end: PAPI, touchdown lights, ALSF2; far end: VASI, MIRL, SSALR.
    setuprunway(0, 0, 0, l, w, 0, 0, 212355);
  }
  void expect_corner(int m, int c, float east, float north) {
    EXPECT_NEAR(rnw.mark_x[m][c][0], east, TOL) << "mark " << m << " corner " << c;
    EXPECT_NEAR(rnw.mark_z[m][c][0], north, TOL) << "mark " << m << " corner " << c;
  }
  void expect_slot(int s, float east, float north, float up) {
    EXPECT_NEAR(lite_x[s][0], east, TOL) << "slot " << s;
    EXPECT_NEAR(lite_z[s][0], north, TOL) << "slot " << s;
    EXPECT_NEAR(lite_y[s][0], up, TOL) << "slot " << s;
  }
};

TEST_F(RunwayMarks, SizeClassAndMarkCount) {
  // 6000 by 150 ft: 9000 > 7000, a huge runway with blast-pad chevrons.
  EXPECT_EQ(geo.rwy_big[0], 1);
  EXPECT_EQ(geo.rwy_huge[0], 1);
  // 12 surfaces and stripes, 16 chevrons, 12 threshold bars, 09L (16 + 13 + 9 blocks),
  // 27R (13 + 9 + 14 blocks), 8 touchdown, 4 aiming, 32 centre-line dashes.
  EXPECT_EQ(rnw.mark_last[0], 157);
}

TEST_F(RunwayMarks, SurfaceTaxiwayAndApron) {
  // Surface extended by 5 % at each end (corners 0 (x0,y2), 1 (x2,y2), 2 (x2,y0), 3 (x0,y0)).
  expect_corner(0, 0, -0.5f * w, 0.55f * l);
  expect_corner(0, 2, 0.5f * w, -0.55f * l);
  expect_corner(6, 3, 2 * w, -0.5f * l);   // parallel taxiway
  expect_corner(7, 1, 4.5f * w, -0.1f * l);  // apron
}

TEST_F(RunwayMarks, ThresholdBarsDesignatorAndTouchdownZone) {
  const float y1 = (0.25f / 36 - 0.5f) * l, y2 = (0.75f / 36 - 0.5f) * l;
  // The first of the six threshold bars at the start end follows the 28 surfaces and chevrons.
  expect_corner(28, 3, -0.4f * w, y1);
  expect_corner(28, 1, -0.34f * w, y2);
  expect_corner(33, 1, 0.4f * w, y2);
  // Runway 09L: the tens glyph 0 has its base corner at -0.19 w, along 1/36 - 0.5 of the length;
  // every block is 0.033 w wide and 0.066 w long.
  const float ya = (1.0f / 36 - 0.5f) * l;
  expect_corner(34, 3, -0.19f * w, ya);
  expect_corner(34, 1, (-0.19f + 0.033f) * w, ya + 0.066f * w);
  // After 38 designator blocks and the first centre-line dash, the touchdown-zone bars of section 3.
  const float t1 = (3.25f / 36 - 0.5f) * l, t2 = (3.75f / 36 - 0.5f) * l;
  expect_corner(73, 3, -0.4f * w, t1);
  expect_corner(76, 1, 0.4f * w, t2);
  expect_corner(72, 3, -0.02f * w, (2.25f / 36 - 0.5f) * l);  // the dash of section 2
}

TEST_F(RunwayMarks, FarEndReadsUprightForItsPilot) {
  // 27R at the far end: turned by 180 degrees about its base corner, tens glyph 2 at +0.19 w.
  const float yb = (35.0f / 36 - 0.5f) * l;
  int far_first = -1;
  for (int m = 0; m <= rnw.mark_last[0]; m++)
    if (std::fabs(rnw.mark_x[m][3][0] - 0.19f * w) < TOL && std::fabs(rnw.mark_z[m][3][0] - yb) < TOL) far_first = m;
  ASSERT_GE(far_first, 0);
  expect_corner(far_first, 1, (0.19f - 0.033f) * w, yb - 0.066f * w);
}

TEST_F(RunwayMarks, LightSlots) {
  const float sl = l / 2;
  EXPECT_EQ(geo.le_last[0], 30);  // 6000 ft at 200 ft spacing
  EXPECT_EQ(geo.re_last[0], 80);
  EXPECT_EQ(geo.cl_last[0], 130);
  EXPECT_EQ(geo.cl_h[0], 130 - 15);
  EXPECT_EQ(geo.cl_q[0], 130 - 7);
  EXPECT_EQ(geo.amb_n[0], 10);
  expect_slot(0, -(w / 2 + 1), -sl, 0.5f);
  expect_slot(30, -(w / 2 + 1), sl, 0.5f);
  expect_slot(15, -(w / 2 + 1), 0, 0.5f);
  expect_slot(100, 0, -sl + 30, 0);
  // Threshold bar: 502 and 512 at the edges, 501 and 513 a tenth of the width beyond.
  expect_slot(501, -0.6f * w, -sl - 2, 0.5f);
  expect_slot(502, -0.5f * w, -sl - 2, 0.5f);
  expect_slot(507, 0, -sl - 2, 0.5f);
  expect_slot(513, 0.6f * w, -sl - 2, 0.5f);
  // ALSF2 at the start: the crossbar beside slot 251, 450 m out; PAPI boxes 150 m in.
  expect_slot(250, -0.05f * w, -sl - 500, 0);
  expect_slot(270, -0.15f * w, -sl - 450, 0);
  expect_slot(276, -w - 6, -sl + 150, 1.5f);
  // The far end mirrors it: SSALR crossbar 150 m out, VASI boxes, turned about the midpoint.
  expect_slot(250 + 311, 0.05f * w, sl + 500, 0);
  expect_slot(270 + 311, 0.15f * w, sl + 150, 0);
  expect_slot(276 + 311, 0.8f * w + 1, sl - 200, 1.5f);
  // Sequenced flashers start 1050 m before each threshold and step 50 m toward it.
  EXPECT_NEAR(scn.rab_y[0][0], -sl - 1050, TOL);
  EXPECT_NEAR(scn.rab_y[0][1], sl + 1050, TOL);
  EXPECT_NEAR(scn.rab_dy[0][0], 50, TOL);
  EXPECT_NEAR(scn.rab_dy[0][1], -50, TOL);
}

TEST_F(RunwayMarks, TurnedAndMovedToTheMidpoint) {
  // Heading 90: along the runway is east, across to the right is south.
  setuprunway(1000, 2000, 300, l, w, 90, 0, 212355);
  expect_corner(0, 0, 1000 + 0.55f * l, 2000 + 0.5f * w);
  EXPECT_NEAR(rnw.mark_y[0][0][0], 300, TOL);
  expect_slot(0, 1000 - l / 2, 2000 + w / 2 + 1, 300.5f);
}

class RunwayLights : public ::testing::Test {
 protected:
  void SetUp() override {
    set_con_constants();
    set_lookup_tables();
  }
};

TEST_F(RunwayLights, ClearingKeepsSlotsOutsideTheQuadrilateral) {
  for (int s = 0; s < 4; s++) {
    lite_x[s][1] = 10.0f * s;
    lite_z[s][1] = 0;
  }
  // A clockwise square from (5,-5) to (25,5) (y up): slots at 10 and 20 go, 0 and 30 stay.
  clear_light_range(1, 5, -5, 5, 5, 25, 5, 25, -5, 0, 3);
  EXPECT_EQ(lite_x[0][1], 0.0f);
  EXPECT_EQ(lite_x[1][1], 0.0f);
  EXPECT_EQ(lite_x[2][1], 0.0f);
  EXPECT_EQ(lite_x[3][1], 30.0f);
}

TEST_F(RunwayLights, DoInterpSpacesEvenly) {
  as_grnd_xy(0, 0, 0, 0, 0, 2);
  as_grnd_xy(4, 0, 40, 4, 0, 2);
  do_interp(0, 4, 2);
  EXPECT_NEAR(lite_z[1][2], 10, TOL);
  EXPECT_NEAR(lite_y[3][2], 3, TOL);
}

}  // namespace
