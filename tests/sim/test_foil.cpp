// The airfoil lookup: table side by sign, the two-slope row grid, the straight-line region, the
// moment polyline, the stall flag, slats, and the dump lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "foil.h"

namespace {

constexpr int EN = 6;

float slat_fac[PLN_PARTS];
float alpha_stall[PLN_PARTS];
int stalled[PLN_PARTS];
int dumping;

// Tables that tell rows and sides apart: lift +k or -k / 100, drag k / 1000 positive or k / 2000
// negative; straight line 0.1 per degree through 0.
class FoilLookup : public testing::Test {
 protected:
  void SetUp() override {
    std::memset(&fol, 0, sizeof fol);
    std::memset(&pln, 0, sizeof pln);
    for (int k = 0; k < FOIL_DRAG_ROWS; k++) {
      fol.cd_pos[EN][0][0][k] = k / 1000.0f;
      fol.cd_neg[EN][0][0][k] = k / 2000.0f;
    }
    for (int k = FOIL_FIRST_LIFT_ROW; k < FOIL_DRAG_ROWS; k++) {
      fol.cl_pos[EN][0][0][k - 100] = k / 100.0f;
      fol.cl_neg[EN][0][0][k - 100] = -k / 100.0f;
    }
    fol.clM[EN][0][0] = 0.1f;
    fol.cmal2[EN][0][0] = -10;
    fol.cmal3[EN][0][0] = 15;
    fol.cm1[EN][0][0] = 0.04f;
    fol.cm2[EN][0][0] = -0.05f;
    fol.cm3[EN][0][0] = -0.03f;
    fol.cm4[EN][0][0] = -0.09f;
    pln.al_D_al0[EN] = 1;
    for (int p = 0; p < PLN_PARTS; p++) {
      slat_fac[p] = 1;
      alpha_stall[p] = 15;
      stalled[p] = 0;
    }
    dumping = 0;
    foil_links = {slat_fac, alpha_stall, stalled, &dumping, nullptr};
  }
  struct coefficients {
    float cl, cd, cm;
  };
  coefficients look(float alpha, int el = 0) {
    coefficients c{};
    anyfoil(alpha, &c.cl, &c.cd, &c.cm, EN, 0, 0, el);
    return c;
  }
};

TEST_F(FoilLookup, RowsOfTheTwoSlopeGrid) {
  struct row_case {
    float alpha;
    float cl, cd;
  };
  const row_case cases[] = {
      {5.0f, 0.5f, 0.050f},       // straight-line lift, drag from row 50
      {9.99f, 0.999f, 0.0999f},   // just below 10: still the straight line
      {10.0f, 1.00f, 0.100f},     // exactly 10: table rows 100 and 101
      {12.35f, 1.235f, 0.1235f},  // between rows 123 and 124
      {20.0f, 2.00f, 0.200f},     // row 200
      {20.5f, 2.005f, 0.2005f},   // row 200.5
      {45.0f, 2.25f, 0.225f},     // row 225
      {90.0f, 2.6999f, 0.26999f}, // row 269.99: 1 % of row 269, 99 % of row 270
      {130.0f, 2.6999f, 0.26999f},
      {-12.35f, -1.235f, 0.06175f},  // negative side
      {-90.0f, -2.6999f, 0.134995f},
  };
  for (const row_case& c : cases) {
    coefficients r = look(c.alpha);
    EXPECT_NEAR(r.cl, c.cl, 2e-5) << c.alpha;
    EXPECT_NEAR(r.cd, c.cd, 2e-6) << c.alpha;
  }
}

TEST_F(FoilLookup, SideFollowsTheAngleAsItComesIn) {
  // 0 reads the negative tables.
  EXPECT_NEAR(look(0).cd, 0.0f, 1e-7);
  EXPECT_NEAR(look(-4).cd, 0.02f, 1e-7);
  EXPECT_NEAR(look(4).cd, 0.04f, 1e-7);
  // A zero-lift angle of 2 degrees and a finite-wing factor of 3: alpha 1 reduces to ae -1, yet
  // the positive table is read at row 10.
  fol.clB[EN][0][0] = -0.2f;
  fol.alpha0[EN][0][0] = 2;
  pln.al_D_al0[EN] = 3;
  coefficients r = look(1);
  EXPECT_NEAR(r.cd, 0.010f, 1e-7);
  EXPECT_NEAR(r.cl, 0.1f * -1 - 0.2f, 1e-6);
}

TEST_F(FoilLookup, MomentPolylineAndItsEnds) {
  struct moment_case {
    float alpha, cm;
  };
  const moment_case cases[] = {
      {-20, 0.04f}, {-10, -0.05f}, {15, -0.03f}, {20, -0.09f}, {2.5f, -0.04f}, {-15, -0.005f},
      {90, -0.32f}, {-90, 0.32f},  {55, -0.205f},
      {110, -0.32f - 0.23f * 20 / 70},  // beyond 90 the last line goes on
      {-125, 0.32f + 0.28f * 35 / 70},
  };
  for (const moment_case& c : cases) EXPECT_NEAR(look(c.alpha).cm, c.cm, 1e-6) << c.alpha;
  // Break angles the other way round still cover every angle.
  fol.cmal2[EN][0][0] = 10;
  fol.cmal3[EN][0][0] = -10;
  EXPECT_NEAR(look(0).cm, -0.03f + (-0.09f + 0.03f) * 10 / 30, 1e-6);    // cmal3..20 comes first
  EXPECT_NEAR(look(15).cm, -0.03f + (-0.09f + 0.03f) * 25 / 30, 1e-6);
  EXPECT_NEAR(look(-15).cm, 0.04f + (-0.05f - 0.04f) * 5 / 30, 1e-6);    // -20..cmal2
}

TEST_F(FoilLookup, StallFlagIsSetByPositiveAnglesAboveTheStallAndClearedBelow) {
  look(15.5f);
  EXPECT_EQ(stalled[EN], 1);
  look(14.9f);
  EXPECT_EQ(stalled[EN], 0);
  look(-40);
  EXPECT_EQ(stalled[EN], 0);
  look(15.0f);  // not above
  EXPECT_EQ(stalled[EN], 0);
  // The incoming angle and the stall angle are compared in one frame: a reduction factor of 0.5 does
  // not keep 25 degrees below a 15-degree stall.
  pln.al_D_al0[EN] = 0.5f;
  look(25);
  EXPECT_EQ(stalled[EN], 1);
  EXPECT_EQ(stalled[EN - 1], 0);
}

TEST_F(FoilLookup, SlatStretchesTheAngleAndBoostsTheLift) {
  slat_fac[EN] = 1.3f;
  pln.slat[EN][2] = 1;
  coefficients with_slat = look(13, 2);
  // 13 / 1.3 = 10: table rows 100/101, lift 1.00 boosted to 1.30.
  EXPECT_NEAR(with_slat.cd, 0.100f, 1e-6);
  EXPECT_NEAR(with_slat.cl, 1.30f, 1e-5);
  // Another element of the same part has no slat: neither stretch nor boost.
  coefficients plain = look(13, 1);
  EXPECT_NEAR(plain.cd, 0.130f, 1e-6);
  EXPECT_NEAR(plain.cl, 1.30f, 1e-5);
  // The stall angle grows with the slats, so 17 degrees is unstalled at a 15 x 1.3 stall angle.
  alpha_stall[EN] = 15 * 1.3f;
  look(17, 2);
  EXPECT_EQ(stalled[EN], 0);
}

TEST_F(FoilLookup, NothingThatIsNotANumberComesOut) {
  const float bad[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f};
  for (float alpha : bad) {
    coefficients r = look(alpha);
    EXPECT_TRUE(std::isfinite(r.cl) && std::isfinite(r.cd)) << alpha;
  }
  slat_fac[EN] = 0;  // a zero slat factor divides the angle by zero
  pln.slat[EN][0] = 1;
  coefficients r = look(5);
  EXPECT_TRUE(std::isfinite(r.cl) && std::isfinite(r.cd) && std::isfinite(r.cm));
}

TEST_F(FoilLookup, DumpLinesOnlyWhileDumping) {
  std::ostringstream report;
  foil_links.report = &report;
  look(5);
  EXPECT_EQ(report.str(), "");
  dumping = 1;
  pln.al_D_al0[EN] = 0.8f;
  look(5);
  EXPECT_EQ(report.str(),
            "   Finite-wing lift-slope reduction is to 0.80 of infinite.\n"
            "   At an effective angle of attack (after finite-wing and slat alpha reduction) of 4.0 degrees:\n"
            "   We look up drag coefficients in tables to get cd=0.04000\n"
            "   We use straight-line lift and moment curves to get cl=0.4000, cm=-0.0388\n");
  report.str("");
  pln.diffRe[EN] = 1;
  pln.diffRT[EN] = 1;
  pln.slat[EN][0] = 1;
  slat_fac[EN] = 1.25f;
  pln.al_D_al0[EN] = 1;
  look(25);
  EXPECT_EQ(report.str(),
            "   Finite-wing lift-slope reduction is to 1.00 of infinite.\n"
            "   Alpha-ratio due to slats is 0.80 at current slat deflection.\n"
            "These coefficients are using the LOW Reynolds number airfoil ROOT,\n"
            "   At an effective angle of attack (after finite-wing and slat alpha reduction) of 20.0 degrees:\n"
            "   We look up lift, drag, and moment coefficients in tables to get cl=2.00, cd=0.2000 cm=-0.09\n"
            "   Slats are boosting the resulting lift by 25%, to a value of 2.50\n");
}

TEST_F(FoilLookup, StoredAirfoilGetsItsZeroLiftAngle) {
  airfoil_file_tables t{};
  t.clM = 0.1f;
  t.clB = 0.25f;
  t.cd_pos[270] = 1.28f;
  t.cl_neg[0] = -0.7f;
  store_airfoil(t, 4, 1, 1);
  EXPECT_FLOAT_EQ(fol.alpha0[4][1][1], -2.5f);
  EXPECT_FLOAT_EQ(fol.cd_pos[4][1][1][270], 1.28f);
  EXPECT_FLOAT_EQ(fol.cl_neg[4][1][1][0], -0.7f);
  EXPECT_FLOAT_EQ(fol.clB[4][1][1], 0.25f);
}

}  // namespace
