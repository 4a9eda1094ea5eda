// The aircraft-geometry helpers and the propeller design.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "HL_FUNCT_geom.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "test_support.h"

namespace {

// Checks the geometry helpers and design_prop through the shared record pln: a test writes the
// inputs into its fields, calls a helper and compares the return value or the fields written back.
// The fixture zeroes the record and clears the lost-part hook before each test, so a test sets
// just the fields that matter to it. Propeller results are worked out again here in double and in
// metres, from a blade length in feet and an advance per turn in inches.
constexpr double kPi = std::numbers::pi;

class Geom : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memset(&pln, 0, sizeof pln);
    part_lost_in_flight = nullptr;
  }
  // The hook is a global, so one left installed would go on hiding parts from tests that run
  // later.
  void TearDown() override { part_lost_in_flight = nullptr; }
};

TEST_F(Geom, ElementCentresAlongTheSpan) {
  pln.els[5] = 4;
  pln.semilen[5] = 10.0f;
  // Four elements over a length of 10 are 2.5 wide each, so the first centre is at 0.5 * 2.5 =
  // 1.25 and the last at 3.5 * 2.5 = 8.75.
  EXPECT_FLOAT_EQ(get_wing_rarm(5, 0), 1.25f);
  EXPECT_FLOAT_EQ(get_wing_rarm(5, 3), 8.75f);
  pln.els[6] = 0;  // a part without elements has no centre to divide towards
  pln.semilen[6] = 10.0f;
  EXPECT_EQ(get_wing_rarm(6, 0), 0.0f);
}

TEST_F(Geom, LeftHalvesLieOnTheNegativeSide) {
  // Both halves get identical inputs, so a difference in the results can come only from the part
  // number.
  for (int EN : {4, 5}) {
    pln.dihed[EN] = 5;
    pln.yarm[EN] = 0.5f;
    pln.zarm[EN] = 1.0f;
    pln.xarm[EN] = 2.0f;
  }
  // Five degrees of dihedral turn an arm of 10 into about 9.96 sideways and 0.87 up. Only the
  // sideways share changes sign for part 4, and the mounting offset of 0.5 does not.
  const float side = std::cos(5.0 * kPi / 180.0) * 10.0;
  const float rise = std::sin(5.0 * kPi / 180.0) * 10.0;
  EXPECT_NEAR(get_wing_yarm(4, 10.0f), 0.5f - side, 1e-4);
  EXPECT_NEAR(get_wing_yarm(5, 10.0f), 0.5f + side, 1e-4);
  EXPECT_NEAR(get_wing_zarm(4, 10.0f), 1.0f + rise, 1e-4);
  EXPECT_NEAR(get_wing_zarm(5, 10.0f), 1.0f + rise, 1e-4);
  EXPECT_NEAR(get_wing_xarm(5, 10.0f), 2.0f, 1e-5);  // no sweep
}

TEST_F(Geom, SweepAndAnhedral) {
  pln.sweepnow[7] = 30;
  pln.dihed[7] = -10;  // anhedral reads the tables through the wrap, not past their start
  // A sweep of 30 degrees moves the point by sin 30 * 4 = 2 in x. The remaining cos 30 * 4 = 3.46
  // is then split by the anhedral into about 3.41 sideways and 0.60 down.
  EXPECT_NEAR(get_wing_xarm(7, 4.0f), 2.0f, 1e-5);
  EXPECT_NEAR(get_wing_zarm(7, 4.0f), -std::sin(10.0 * kPi / 180.0) * std::cos(kPi / 6.0) * 4.0, 1e-4);
  EXPECT_NEAR(get_wing_yarm(7, 4.0f), std::cos(10.0 * kPi / 180.0) * std::cos(kPi / 6.0) * 4.0, 1e-4);
}

TEST_F(Geom, PointCountsOfEachPart) {
  pln.numblades[0] = 2.0f;
  pln.numblades[1] = 3.0f;
  pln.numblades[2] = 40.0f;  // more blades than the point rows hold
  pln.numblades[3] = 0.0f;
  struct {
    int part, s_dim, r_dim;
  } cases[] = {{0, 4, 1}, {1, 6, 1}, {2, 18, 1}, {3, 0, 1}, {5, 2, 1}, {11, 2, 1},
               {12, 9, 8}, {13, 5, 8}, {18, 5, 8}};
  // Each blade takes two points, so 2 blades give 4 and 3 give 6, while the 40 blades of part 2
  // stop at 18 points, the share of nine blades.
  for (auto c : cases) {
    EXPECT_EQ(f_body_s_dim(c.part), c.s_dim) << "part " << c.part;
    EXPECT_EQ(f_body_r_dim(c.part), c.r_dim) << "part " << c.part;
  }
}

TEST_F(Geom, WhichPartsTheAircraftHas) {
  struct {
    const char* what;
    int entype, numen, is_heli, nace_eq, misc_eq;
    float misc_y;
    int part, has;
  } cases[] = {
      {"single piston, prop 1", 1, 1, 0, 0, 0, 0.0f, 0, 1},
      {"single piston, prop 2", 1, 1, 0, 0, 0, 0.0f, 1, 0},
      {"single jet", 3, 1, 0, 0, 0, 0.0f, 0, 0},
      {"helicopter without engines", 0, 0, 1, 0, 0, 0.0f, 1, 1},
      {"helicopter, third rotor", 1, 1, 1, 0, 0, 0.0f, 2, 0},
      {"four props", 2, 4, 0, 0, 0, 0.0f, 3, 1},
      {"fuselage", 0, 0, 0, 0, 0, 0.0f, 12, 1},
      {"twin nacelle 2", 1, 2, 0, 1, 0, 0.0f, 14, 1},
      {"twin nacelle 3", 1, 2, 0, 1, 0, 0.0f, 15, 0},
      {"nacelles not fitted", 1, 2, 0, 0, 0, 0.0f, 13, 0},
      {"left float", 1, 1, 0, 0, 1, 0.0f, 17, 1},
      {"right float on the centre line", 1, 1, 0, 0, 1, 0.01f, 18, 0},
      {"right float off the centre line", 1, 1, 0, 0, 1, 0.02f, 18, 1},
      {"beyond the parts", 1, 1, 0, 0, 1, 1.0f, 19, 0},
  };
  // Every row writes all six fields, so nothing carries over from the row before.
  for (auto c : cases) {
    pln.entype = c.entype;
    pln.numen = c.numen;
    pln.is_heli = c.is_heli;
    pln.nace_eq = c.nace_eq;
    pln.misc_eq = c.misc_eq;
    pln.misc_y = c.misc_y;
    EXPECT_EQ(have_this_part(c.part), c.has) << c.what;
  }
}

TEST_F(Geom, SurfacesExistBySpanAndCanBeLostInFlight) {
  pln.semilen[4] = 0.05f;
  pln.semilen[5] = 0.06f;
  EXPECT_EQ(have_this_part(4), 0);
  EXPECT_EQ(have_this_part(5), 1);
  // have_this_part asks the hook as well as the span, while record_has_part judges the record
  // alone and still reports the part.
  part_lost_in_flight = [](int part) { return part == 5 ? 1 : 0; };
  EXPECT_EQ(have_this_part(5), 0);
  EXPECT_EQ(record_has_part(pln, 5), 1);
}

TEST_F(Geom, BodyMountingOffsets) {
  pln.xarm[1] = 4.0f;
  pln.yarm[1] = -6.0f;
  pln.zarm[1] = 1.5f;
  pln.misc_x = 3.0f;
  pln.misc_y = 5.0f;
  pln.misc_z = -2.0f;
  struct {
    int en;
    float x, y, z;
  } cases[] = {{12, 0, 0, 0}, {14, 4, -6, 1.5f}, {17, 3, -5, -2}, {18, 3, 5, -2}, {5, 9, 9, 9}};
  for (auto c : cases) {
    // Starting from 9 tells a written zero, as for part 12, from outputs left alone, as for part
    // 5.
    float x = 9, y = 9, z = 9;
    get_body_os(c.en, &x, &y, &z);
    EXPECT_EQ(x, c.x) << c.en;
    EXPECT_EQ(y, c.y) << c.en;
    EXPECT_EQ(z, c.z) << c.en;
  }
}

// A 75 in propeller of 53 in pitch at 2400 rpm.
void fixed_pitch_prop() {
  // A diameter of 75 in is a radius of 37.5 in, or 3.125 ft.
  pln.semilen[0] = 3.125f;
  pln.des_adv[0] = 53.0f;
  pln.des_rpm[0] = 2400.0f;
}

TEST_F(Geom, PropellerFromItsAdvance) {
  fixed_pitch_prop();
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);
  EXPECT_EQ(pln.els[0], 8);
  const double L = 3.125 * 0.3048, A = 53.0 * 0.3048 / 12.0;
  for (int el = 0; el < 8; el++) {
    const double r = (el + 0.5) / 8.0 * L;
    // The blade angle is the arctangent of the advance per turn over the circumference at the
    // element's centre. For element 0 that is 1.346 m over 0.374 m, about 74.5 degrees.
    EXPECT_NEAR(pln.anginc[0][el], std::atan(A / (2 * kPi * r)) * 180.0 / kPi, 1e-3) << el;
  }
  // 40 turns a second of 53 in: 176.7 ft/s, 104.7 kt.
  EXPECT_NEAR(pln.des_vel[0], 104.66, 0.05);
}

TEST_F(Geom, PropellerFromItsSpeedGivesTheSameBlade) {
  fixed_pitch_prop();
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);
  float from_advance[8];
  std::memcpy(from_advance, pln.anginc[0], sizeof from_advance);
  // The second design has to recover the advance from the des_vel that the first one left behind,
  // so the old value is cleared and the angles are copied beforehand.
  pln.des_adv[0] = 0.0f;
  design_prop(0, DESIGN_PROP_FROM_SPEED);
  EXPECT_NEAR(pln.des_adv[0], 53.0, 0.01);
  for (int el = 0; el < 8; el++) EXPECT_NEAR(pln.anginc[0][el], from_advance[el], 1e-3);
}

TEST_F(Geom, PropellerAtRestHasFlatBlades) {
  fixed_pitch_prop();
  pln.des_vel[0] = 0.0f;
  design_prop(0, DESIGN_PROP_FROM_SPEED);
  for (int el = 0; el < 8; el++) EXPECT_EQ(pln.anginc[0][el], 0.0f);
  // The advance of 53 set above is replaced: no speed at 40 turns a second means no advance, and
  // the arctangent of zero is a flat blade.
  EXPECT_EQ(pln.des_adv[0], 0.0f);
}

TEST_F(Geom, DesignPointsWithNothingToDesignLeaveTheRecord) {
  struct {
    const char* what;
    float semilen, rpm;
    int type;
  } cases[] = {{"no blade, from speed", 0.0f, 2400.0f, DESIGN_PROP_FROM_SPEED},
               {"no blade, from advance", 0.0f, 2400.0f, DESIGN_PROP_FROM_ADVANCE},
               {"no rotation, from speed", 3.0f, 0.0f, DESIGN_PROP_FROM_SPEED},
               {"inf radius", INFINITY, 2400.0f, DESIGN_PROP_FROM_ADVANCE}};
  for (auto c : cases) {
    // The values set below are markers. A design that gave up only after writing something, such
    // as the usual 8 elements, would change one of them.
    std::memset(&pln, 0, sizeof pln);
    pln.semilen[1] = c.semilen;
    pln.des_rpm[1] = c.rpm;
    pln.des_adv[1] = 50.0f;
    pln.des_vel[1] = 100.0f;
    pln.anginc[1][3] = 7.0f;
    pln.els[1] = 2;
    pln.varpitchEQ = 1;
    design_prop(1, c.type);
    EXPECT_EQ(pln.els[1], 2) << c.what;
    EXPECT_EQ(pln.anginc[1][3], 7.0f) << c.what;
    EXPECT_EQ(pln.des_adv[1], 50.0f) << c.what;
    EXPECT_EQ(pln.des_vel[1], 100.0f) << c.what;
  }
}

TEST_F(Geom, NoRotationFromAdvanceIsAStandingBlade) {
  fixed_pitch_prop();
  pln.des_rpm[0] = 0.0f;
  // With the advance given, no division by the turn rate is needed, so the blade is still designed
  // and the speed is 53 in times zero turns.
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);
  EXPECT_EQ(pln.des_vel[0], 0.0f);
  for (int el = 0; el < 8; el++) EXPECT_TRUE(std::isfinite(pln.anginc[0][el]));
}

TEST_F(Geom, VariablePitchIsRelativeToTheTipPitch) {
  fixed_pitch_prop();
  pln.varpitchEQ = 1;
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);
  const double A = 53.0 * 0.3048 / 12.0, L = 3.125 * 0.3048;
  // The tip pitch is about 12.7 degrees, so the upper limit becomes 22.7 and the outermost
  // element, at 13.5 degrees, is stored as about 0.8.
  const double tip = std::atan(A / (2 * kPi * L)) * 180.0 / kPi;
  EXPECT_EQ(pln.minpitch[0], 0.0f);
  EXPECT_NEAR(pln.maxpitch[0], tip + 10.0, 1e-3);
  const double r7 = 7.5 / 8.0 * L;
  EXPECT_NEAR(pln.anginc[0][7], std::atan(A / (2 * kPi * r7)) * 180.0 / kPi - tip, 1e-3);
}

TEST_F(Geom, HelicopterRotorKeepsItsPitchRange) {
  fixed_pitch_prop();
  pln.is_heli = 1;
  pln.varpitchEQ = 1;
  pln.minpitch[0] = -2.0f;
  pln.maxpitch[0] = 14.0f;
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);
  // With is_heli set, the limits stay as entered instead of becoming 0 and the tip pitch plus 10.
  EXPECT_EQ(pln.minpitch[0], -2.0f);
  EXPECT_EQ(pln.maxpitch[0], 14.0f);
  EXPECT_LT(pln.anginc[0][7], 1.0f);  // shifted by the tip pitch
}

}  // namespace
