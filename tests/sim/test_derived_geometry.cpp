// Derived geometry of the sample aircraft against values worked out by hand from its file
// (ft, lb converted at 0.3048 and 0.4535925, g = 9.79828), and the helpers at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "HL_FUNCT_geom.h"
#include "HL_TYPES.h"
#include "derived_geometry.h"
#include "load_plane.h"
#include "msc.h"
#include "test_load_support.h"

namespace {

constexpr double FT = 0.3048;

class DerivedGeometry : public testing::Test {
 protected:
  void SetUp() override {
    enter_load_folder(testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
  }
  void TearDown() override { leave_load_folder(); }
};

TEST_F(DerivedGeometry, WingOfTheSample) {
  // 18 ft half span, chord 5.3 ft tapering to 4.3 ft in six elements.
  EXPECT_NEAR(pln.s[4][0], 1.453933, 1e-4);
  EXPECT_NEAR(pln.mac[4][0], 1.590175, 1e-4);
  float half_wing = 0;
  for (int el = 0; el < pln.els[4]; el++) half_wing += pln.s[4][el];
  EXPECT_NEAR(half_wing, 8.026823, 1e-3);  // 86.4 ft^2 each side
  EXPECT_NEAR(pln.AR[4], 7.5, 1e-4);
  EXPECT_NEAR(pln.e[4], 0.824736, 1e-4);
  EXPECT_NEAR(pln.al_D_al0[4], 0.833853, 1e-4);
  EXPECT_NEAR(pln.cl_D_cl0[4], 0.921813, 1e-4);
  EXPECT_NEAR(pln.cm_D_cm0[4], 7.5 / 9.5, 1e-4);
  EXPECT_NEAR(pln.delta_fac[4], 0.0023098, 1e-5);
  EXPECT_EQ(pln.fwd_foil, 4);  // the two wing halves tie; the first wins
}

TEST_F(DerivedGeometry, ArmsAreMovedToTheCentreOfGravity) {
  EXPECT_NEAR(pln.xarm[4], (7.8 - 7.6) * FT, 1e-5);
  EXPECT_NEAR(pln.zarm[4], (3.0 + 0.3) * FT, 1e-5);
  EXPECT_NEAR(pln.pex, (6.8 - 7.6) * FT, 1e-5);
  EXPECT_NEAR(pln.pey, -0.9 * FT, 1e-5);  // lateral values stay
  EXPECT_NEAR(pln.body_x[12][0][0], -7.6 * FT, 1e-5);
  EXPECT_NEAR(file_cgx, 7.6 * FT, 1e-6);
  EXPECT_NEAR(file_cgz, -0.3 * FT, 1e-6);
}

TEST_F(DerivedGeometry, FuselageAreas) {
  // Octagonal sections: 2 sqrt 2 times half width times half height at the cabin.
  EXPECT_NEAR(pln.fuse_s_frn, 1.208740, 1e-4);
  EXPECT_NEAR(pln.fuse_s_top, 6.359213, 1e-4);
  EXPECT_NEAR(pln.fuse_s_sid, 7.255727, 1e-4);
  EXPECT_GT(pln.Jxx_unitmass, 0);
  EXPECT_GT(pln.Jyy_unitmass, pln.Jxx_unitmass);  // long and narrow
  const std::string report = load_report_text();
  EXPECT_NE(report.find("\n\nBased on fuselage and wing surface-area distribution:\n"), std::string::npos);
  EXPECT_NE(report.find("\nEngine number 1, however, weighs 127 kg, and is at:\n"), std::string::npos);
  EXPECT_NE(report.find("\nFinal radii of gyration are then as follows:\n"), std::string::npos);
}

TEST_F(DerivedGeometry, TricycleGearAndRestingAttitude) {
  EXPECT_NEAR(pln.mgearcon, 47837.20, 0.5);
  EXPECT_FLOAT_EQ(pln.ngearcon, pln.mgearcon);  // a nose wheel takes the main wheels' spring
  // Dampers at 0.7 of critical for the load of each leg.
  EXPECT_NEAR(pln.ngeardmp, 4989.88, 0.5);
  EXPECT_NEAR(pln.mgeardmp, 6037.84, 0.5);
  // Skids, body points and wing tips: half the weight over a deflection reaching 1 ft at 3000 lb.
  EXPECT_NEAR(pln.skidcon, 20618.79, 0.5);
  EXPECT_FLOAT_EQ(pln.skiddmp, 0.05f * pln.skidcon);
  EXPECT_NEAR(pln.h_eqlbm, 3.7 * FT, 1e-5);
  EXPECT_FLOAT_EQ(pln.the_eqlbm, 0.0f);
  EXPECT_NEAR(pln.ngearz, -1.182153, 1e-5);
  EXPECT_NEAR(pln.mgearz, -1.207407, 1e-5);
  EXPECT_NEAR(msc.vref, 36.048474, 1e-3);
}

TEST_F(DerivedGeometry, TailWheelGearAndRestingAttitude) {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "ngear long arm", "25.0");
  set_acf_value(text, "ngear vert arm", "-2.0");
  set_acf_value(text, "mgear long arm", "6.5");
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  EXPECT_NEAR(pln.ngearcon, 7631.25, 0.5);  // its own, load-based spring
  EXPECT_NEAR(pln.mgearcon, 60356.23, 0.5);
  EXPECT_NEAR(pln.the_eqlbm, 6.206268, 1e-4);
  EXPECT_NEAR(pln.h_eqlbm, 1.091514, 1e-5);
}

TEST_F(DerivedGeometry, PropwashOfTheSample) {
  // The propeller (radius 0.91 m) washes the wing's first element and the stabilizer's first two.
  EXPECT_EQ(pln.in_propwash[4][0][0], 1);
  EXPECT_EQ(pln.in_propwash[4][0][1], 0);
  EXPECT_EQ(pln.in_propwash[8][0][1], 1);
  EXPECT_EQ(pln.in_propwash[8][0][2], 0);
  EXPECT_NEAR(pln.max_washdir[4][0], 21.0375, 1e-3);
  EXPECT_NEAR(pln.hi_washdir[4][0], 37.5686, 1e-3);
  EXPECT_NEAR(pln.lo_washdir[4][0], 0.0, 1e-3);
  const std::string report = load_report_text();
  EXPECT_NE(report.find("\nFor propwash from engine NUMBER ONE onto LEFT WING ONE:\n"
                        "There will be no   propwash if the propwash stream angle is above   38 degrees.\n"
                        "There will be full propwash if the propwash stream angle is         21 degrees.\n"),
            std::string::npos);
  const std::string blank(6, ' ');
  const std::string line = "WING ONE:        " + blank + blank + " ----  ----  ----  ----  ----  1--- FUSE 1---  "
                           "----  ----  ----  ----  ---- " + blank + blank + "\n";
  EXPECT_NE(report.find(line), std::string::npos) << line;
}

TEST_F(DerivedGeometry, PusherPropellerWashesNothingAhead) {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "long arm, ft", "30.0", 0);
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  for (int EN = 4; EN <= 9; EN++)
    for (int el = 0; el < pln.els[EN]; el++) EXPECT_EQ(pln.in_propwash[EN][0][el], 0) << EN << " " << el;
}

TEST_F(DerivedGeometry, EfficiencyAgainstSweep) {
  const float straight = wing_efficiency(7.5f, 0);
  const float swept = wing_efficiency(7.5f, 30);
  EXPECT_NEAR(straight, 0.824736, 1e-5);
  EXPECT_NEAR(swept, 0.612530, 1e-5);
  EXPECT_NEAR(wing_efficiency(7.5f, 25), straight + 25.0f / 30.0f * (swept - straight), 1e-5);
  EXPECT_FLOAT_EQ(wing_efficiency(7.5f, 335), wing_efficiency(7.5f, 25));  // forward sweep of 25
  EXPECT_LT(wing_efficiency(7.5f, 60), swept);
  // At the edges the law stays a number (the limits 0.5..1 follow).
  for (int sweep : {90, 180, 270}) EXPECT_TRUE(std::isfinite(wing_efficiency(7.5f, sweep))) << sweep;
  EXPECT_TRUE(std::isfinite(wing_efficiency(0.0f, 0)));
  EXPECT_TRUE(std::isfinite(wing_efficiency(-3.0f, 0)));
}

TEST_F(DerivedGeometry, JoinedWingsShareOnePlanform) {
  // Wing 2 starts where wing 1 ends (within a fifth of its tip chord).
  for (int EN : {4, 5, 6, 7}) {
    pln.dihed[EN] = 0;
    pln.xarm[EN] = pln.yarm[EN] = pln.zarm[EN] = 0;
  }
  pln.semilen[5] = pln.semilen[4] = 5.0f;
  pln.Croot[5] = 2.0f;
  pln.Ctip[5] = 1.0f;
  pln.sweep1[5] = pln.sweepnow[5] = 0;
  pln.semilen[7] = pln.semilen[6] = 3.0f;
  pln.Croot[7] = 1.0f;
  pln.Ctip[7] = 0.5f;
  pln.sweep1[7] = pln.sweepnow[7] = 340;  // 20 degrees forward
  pln.yarm[7] = get_wing_yarm(5, 5.0f) + 0.1f;
  const planformstruct joined = part_planform(6);
  EXPECT_FLOAT_EQ(joined.c_r, 2.0f);
  EXPECT_FLOAT_EQ(joined.c_t, 0.5f);
  EXPECT_FLOAT_EQ(joined.b, 8.0f);
  EXPECT_EQ(joined.sweep, 353);  // (0 * 5 - 20 * 3) / 8 = -7.5, toward zero -7
  // Apart by more than a fifth of the tip chord: each wing keeps its own.
  pln.yarm[7] = get_wing_yarm(5, 5.0f) + 0.3f;
  const planformstruct own = part_planform(7);
  EXPECT_FLOAT_EQ(own.c_r, 1.0f);
  EXPECT_FLOAT_EQ(own.b, 3.0f);
  EXPECT_EQ(own.sweep, 340);
}

TEST_F(DerivedGeometry, StackedWingsMakeABiplane) {
  pln.semilen[4] = pln.semilen[6] = 5.0f;
  pln.Ctip[4] = pln.Ctip[6] = 1.0f;
  pln.xarm[4] = pln.xarm[6] = 0.0f;
  pln.zarm[4] = 0.0f;
  pln.zarm[6] = 1.5f;
  EXPECT_NEAR(biplane_efficiency(), 0.643307, 1e-5);
  pln.xarm[6] = 2.0f;  // staggered more than stacked
  EXPECT_LT(biplane_efficiency(), 0.0f);
  pln.xarm[6] = 0.0f;
  pln.semilen[6] = 0.0f;  // no second wing
  EXPECT_LT(biplane_efficiency(), 0.0f);
}

TEST_F(DerivedGeometry, HelpersAtTheirEdges) {
  EXPECT_NEAR(static_deflection(1500 * 0.4535925f) / FT, 0.239975, 1e-4);
  EXPECT_NEAR(static_deflection(5000 * 0.4535925f) / FT, 0.333311, 1e-4);
  EXPECT_NEAR(static_deflection(40000 * 0.4535925f) / FT, 1.0, 1e-6);
  EXPECT_NEAR(static_deflection(1 * 0.4535925f) / FT, 0.2, 1e-6);
  struct skid_case {
    float lb, ft;
  };
  const skid_case skids[] = {{1, 0.2}, {1370, 0.565188}, {1500, 0.599867}, {3000, 1.0}, {40000, 1.0}};
  for (const skid_case& c : skids)
    EXPECT_NEAR(skid_static_deflection(c.lb * 0.4535925f) / FT, c.ft, 1e-4) << c.lb << " lb";

  // A straight planform swept nearly 90 degrees lies nearly along the x axis; at 90 it stays a number.
  EXPECT_NEAR(leading_edge_sweep({1, 1, 5, 89}), 89.0f, 1e-3);
  EXPECT_TRUE(std::isfinite(leading_edge_sweep({1, 1, 5, 90})));
  EXPECT_NEAR(leading_edge_sweep({2, 1, 5, 0}), std::atan(0.25 / 5) * 180 / M_PI, 1e-4);

  // Wheels at one station: no load to share, nothing that is not a number.
  pln.gearEQ = 1;
  pln.ngearx = pln.mgearx = 0.5f;
  gear_and_rest_attitude();
  for (float v : {pln.ngearcon, pln.mgearcon, pln.the_eqlbm, pln.h_eqlbm, pln.ngearz, pln.mgearz})
    EXPECT_TRUE(std::isfinite(v));
  // Neither wing 1 nor wing 2: the stall speed comes from what lifts.
  pln.semilen[4] = pln.semilen[5] = 0;
  EXPECT_TRUE(std::isfinite(reference_stall_speed()));
  EXPECT_GT(reference_stall_speed(), 36.0f);
}

TEST_F(DerivedGeometry, EnginesWeighNoMoreThanHalfTheAirframe) {
  // The airframe alone: no engine's weight taken out of it.
  const int entype = pln.entype;
  pln.m_empty = 500 * 0.4535925f;
  pln.entype = ENGINE_NONE;
  radii_of_gyration();
  const double airframe[3] = {pln.Jxx_unitmass, pln.Jyy_unitmass, pln.Jzz_unitmass};
  pln.entype = entype;
  const double x = pln.xarm[0], y = pln.yarm[0], z = pln.zarm[0];
  const double engine_at[3] = {y * y + z * z, x * x + z * z, x * x + y * y};

  // On a 500-lb airframe: 100 hp weighs 175 lb at 1.75 lb per hp; 1000 hp would weigh 1750 lb and
  // leave the airframe nothing, so it is taken as built to half the empty weight.
  const struct {
    float hp, engine_lb;
  } cases[] = {{100, 175}, {1000, 250}, {99999.9f, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    pln.pmax = c.hp * 745.7f;
    radii_of_gyration();
    const double fraction = c.engine_lb / 500.0;
    const double got[3] = {pln.Jxx_unitmass, pln.Jyy_unitmass, pln.Jzz_unitmass};
    for (int axis = 0; axis < 3; axis++)
      EXPECT_NEAR(got[axis], (1 - fraction) * airframe[axis] + fraction * engine_at[axis], 2e-3 * airframe[axis]);
    EXPECT_GT(pln.Jxx_unitmass, 0.49 * airframe[0]) << "the airframe keeps at least half its roll inertia";
  }
}

}  // namespace
