// The parametric airfoil and flap model: curve values at given angles, slopes, stall, bucket,
// tables and the refusal of parameters that cannot make finite curves.
#include <gtest/gtest.h>

#include <cmath>

#include "foil_model.h"

namespace {

class FoilModel : public testing::Test {
 protected:
  void SetUp() override { set_default_parameters(); }
};

struct angle_case {
  float al;
  float want;
  float tol;
};

TEST_F(FoilModel, DefaultLiftAtTheNamedAngles) {
  const angle_case cases[] = {
      {14.9f, 1.5986f, 0.0005f},  // just below the stall: close to Lstall
      {15.0f, 1.5f, 1e-6f},       // the drop has happened at almax itself
      {20.0f, 0.7f, 1e-6f},       // Lstall - Ldrop1 - Ldrop2
      {90.0f, 0.0f, 1e-6f},
      {-90.0f, 0.0f, 1e-6f},
      {-10.0f, 0.25f - 1.02f, 1e-6f},
      {10.0f, 0.25f + 1.02f, 1e-6f},
      {0.0f, 0.25f, 1e-6f},
      {-15.0f, -1.1f, 1e-6f},     // no drop yet at almin: 2 clB - Lstall
      {-15.01f, -1.0f, 0.001f},   // just past it the drop has happened
      {-20.0f, -0.2f, 1e-6f},     // -Lstall + 2 clB + Ldrop1 + Ldrop2
      {55.0f, 0.35f, 1e-6f},      // halfway from 20 (0.7) to 90 (0)
  };
  for (const angle_case& c : cases) EXPECT_NEAR(fcolift(c.al), c.want, c.tol) << "al " << c.al;
}

TEST_F(FoilModel, LiftSlopeAndStallFollowTheParameters) {
  struct param_set {
    float clB, clM, Lstall, almin, almax;
  };
  const param_set sets[] = {{0.25f, 0.102f, 1.6f, -15, 15}, {0.0f, 0.11f, 1.3f, -13, 13}, {0.4f, 0.09f, 1.5f, -12, 17}};
  for (const param_set& p : sets) {
    afl.clB = p.clB;
    afl.clM = p.clM;
    afl.Lstall = p.Lstall;
    afl.almin = p.almin;
    afl.almax = p.almax;
    generate_tables(AIRFOIL_DEVICE);
    EXPECT_NEAR((fcolift(5) - fcolift(-5)) / 10, p.clM, 1e-5);
    EXPECT_NEAR(fcolift(-p.clB / p.clM), 0.0f, 1e-5);
    // The largest lift of the table lies just below the stall angle and is close to Lstall.
    int best = 0;
    for (int i = 0; i < FOIL_TABLE_SIZE; i++)
      if (cl[i] > cl[best]) best = i;
    EXPECT_NEAR(foil_row_angle(best - FOIL_ROW_MAX), p.almax - 0.1f, 1e-4);
    EXPECT_NEAR(cl[best], p.Lstall, 0.01);
    EXPECT_NEAR(fcolift(p.almax), p.Lstall - afl.Ldrop1, 1e-5);
    EXPECT_NEAR(fcolift(p.almin), 2 * p.clB - p.Lstall, 1e-5);
  }
}

TEST_F(FoilModel, DragAndMomentEnds) {
  const float drag_dmin[] = {0.004f, 0.0065f, 0.02f};
  for (float dmin : drag_dmin) {
    afl.Dmin = dmin;
    set_derived_terms();
    EXPECT_NEAR(fcodrag(10), afl.Dal10, 1e-7);
    EXPECT_NEAR(fcodrag(afl.alDmin), dmin, 1e-7);
    EXPECT_FLOAT_EQ(fcodrag(90), 1.28f);
    EXPECT_FLOAT_EQ(fcodrag(-90), 1.28f);
    EXPECT_FLOAT_EQ(fcomomt(90), -0.32f);
    EXPECT_FLOAT_EQ(fcomomt(-90), 0.32f);
  }
}

TEST_F(FoilModel, MomentPassesThroughItsPoints) {
  afl.cmal2 = -8;
  afl.cmal3 = 12;
  afl.cm1 = 0.04f;
  afl.cm2 = -0.06f;
  afl.cm3 = -0.02f;
  afl.cm4 = -0.1f;
  const angle_case cases[] = {{-20, 0.04f, 1e-6f}, {-8, -0.06f, 1e-6f}, {12, -0.02f, 1e-6f}, {20, -0.1f, 1e-6f},
                              {2, -0.04f, 1e-6f},  {-55, 0.18f, 1e-6f}, {55, -0.21f, 1e-6f}};
  for (const angle_case& c : cases) EXPECT_NEAR(fcomomt(c.al), c.want, c.tol) << "al " << c.al;
}

TEST_F(FoilModel, DragBucketDepthAndWidth) {
  afl.clB = 0;
  afl.clM = 0.1f;
  afl.DminCL = 0;
  afl.Bwidth = 0.2f;
  afl.Bdepth = 0.002f;
  afl.Bpower = 2;
  afl.Bloc = 0;  // centre at 0 degrees
  set_derived_terms();
  auto plain = [](float al) { return afl.Dmin + afl.delD * std::pow(std::fabs(al / 10), afl.Dpow); };
  const angle_case cases[] = {
      {0, 0.003f, 1e-7f},   // centre: 1.5 Bdepth
      {1, 0.001f, 1e-7f},   // s = Bwidth1: Bdepth / 2
      {-1, 0.001f, 1e-7f},
      {2, 0.0f, 1e-7f},     // s = Bwidth2: the edge
      {-5, 0.0f, 1e-7f},    // outside
  };
  for (const angle_case& c : cases) EXPECT_NEAR(plain(c.al) - fcodrag(c.al), c.want, c.tol) << "al " << c.al;
  afl.Bpower = 0;  // no bucket unless all three are positive
  set_derived_terms();
  EXPECT_NEAR(plain(0) - fcodrag(0), 0.0, 1e-7);
}

TEST_F(FoilModel, AirfoilTablesHoldTheCurvesAtTheirAngles) {
  EXPECT_EQ(generate_tables(AIRFOIL_DEVICE), 1);
  EXPECT_FLOAT_EQ(cls, 0.5f);
  EXPECT_FLOAT_EQ(cds, 50.0f);
  EXPECT_FLOAT_EQ(cms, 1.0f);
  const int rows[] = {-270, -201, -200, -150, -1, 0, 1, 149, 150, 200, 201, 270};
  const float angles[] = {-90, -21, -20, -15, -0.1f, 0, 0.1f, 14.9f, 15, 20, 21, 90};
  for (int n = 0; n < 12; n++) {
    int i = rows[n];
    ASSERT_FLOAT_EQ(foil_row_angle(i), angles[n]);
    EXPECT_FLOAT_EQ(cl[i + 270], fcolift(angles[n])) << "row " << i;
    EXPECT_FLOAT_EQ(cd[i + 270], fcodrag(angles[n])) << "row " << i;
    EXPECT_FLOAT_EQ(cm[i + 270], fcomomt(angles[n])) << "row " << i;
  }
  EXPECT_EQ(airfoil_has_negative_drag(), 0);
}

TEST_F(FoilModel, FlapTablesFromThePolynomials) {
  generate_tables(FLAP_DEVICE);
  EXPECT_FLOAT_EQ(cls, 0.5f);
  EXPECT_FLOAT_EQ(cds, 5.0f);
  EXPECT_FLOAT_EQ(cms, 1.0f);
  EXPECT_EQ(cl[0], 0.0f);
  EXPECT_EQ(cd[0], 0.0f);
  EXPECT_EQ(cm[0], 0.0f);
  EXPECT_FLOAT_EQ(cl[400], 1.4f);
  EXPECT_FLOAT_EQ(cd[400], 0.08f);
  EXPECT_FLOAT_EQ(cm[400], -0.8f);
  EXPECT_NEAR(cl[200], 2 * 0.5 - 0.6 * 0.125, 1e-6);
}

TEST_F(FoilModel, ParametersThatCannotMakeFiniteCurvesAreRefused) {
  struct bad_case {
    const char* what;
    void (*spoil)();
  };
  const bad_case cases[] = {
      {"zero slope", [] { afl.clM = 0; }},
      {"almin at -10", [] { afl.almin = -10; }},
      {"almax at 20", [] { afl.almax = 20; }},
      {"least drag at 10 degrees",
       [] {
         afl.clM = 0.125f;
         afl.DminCL = afl.clB + 10 * afl.clM;
       }},
      {"negative lift exponent", [] { afl.Lpow = -1; }},
      {"negative drag exponent at the least drag",
       [] {
         afl.Dpow = -2;
         afl.DminCL = afl.clB;
       }},
      {"not a number", [] { afl.Dal10 = NAN; }},
      {"infinite", [] { afl.cm3 = INFINITY; }},
  };
  ASSERT_EQ(foil_parameter_problem(AIRFOIL_DEVICE), nullptr);
  for (const bad_case& c : cases) {
    set_default_parameters();
    c.spoil();
    EXPECT_NE(foil_parameter_problem(AIRFOIL_DEVICE), nullptr) << c.what;
    // The editor keeps drawing: nothing that is not a number reaches the tables.
    generate_tables(AIRFOIL_DEVICE);
    for (int i = 0; i < FOIL_TABLE_SIZE; i++)
      ASSERT_TRUE(std::isfinite(cl[i]) && std::isfinite(cd[i]) && std::isfinite(cm[i])) << c.what << " entry " << i;
  }
  set_default_parameters();
  flp.mco2 = NAN;
  EXPECT_NE(foil_parameter_problem(FLAP_DEVICE), nullptr);
  EXPECT_EQ(foil_parameter_problem(AIRFOIL_DEVICE), nullptr);
}

TEST_F(FoilModel, ProblemCheckLeavesTheTablesAlone) {
  generate_tables(FLAP_DEVICE);
  float before = cl[400];
  foil_parameter_problem(AIRFOIL_DEVICE);
  EXPECT_EQ(cl[400], before);
  EXPECT_FLOAT_EQ(cds, 5.0f);
}

TEST_F(FoilModel, DeepBucketGivesNegativeDrag) {
  afl.Bwidth = 0.2f;
  afl.Bdepth = 0.01f;  // 1.5 Bdepth is far below Dmin
  afl.Bloc = 0.5f;     // centred at a positive angle, where no drag below 0 is allowed
  generate_tables(AIRFOIL_DEVICE);
  EXPECT_EQ(airfoil_has_negative_drag(), 1);
}

}  // namespace
