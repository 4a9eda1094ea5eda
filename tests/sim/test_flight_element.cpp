// Element forces: the subsonic and supersonic coefficient models, the turn through the
// flow-direction angle, and the control-surface increments.
#include <cmath>
#include <sstream>

#include "element.h"
#include "test_flight_fixture.h"

namespace {

using namespace flight_fixture;

class Element : public testing::Test {
 protected:
  void SetUp() override { build_aircraft(); }
  void TearDown() override { flight_report = &rep_file; }
  // Element 0 of the left wing in a flow of speed V at angle alpha.
  void flow(float V, float alpha, float dalpha = 0) {
    flt.el_v[PART_WING_L][0] = V;
    flt.el_alpha[PART_WING_L][0] = alpha;
    flt.el_dalpha[PART_WING_L][0] = dalpha;
  }
  struct force {
    float lift, drag, momt, cl;
  };
  force element(float modcl = 0, float modcd = 0, float modcm = 0) {
    force f{};
    f.cl = F_el_force(modcl, modcd, modcm, &f.lift, &f.drag, &f.momt, PART_WING_L, 0);
    return f;
  }
};

TEST_F(Element, LiftAndDragOfOneElement) {
  flt.mach = 0.15f;
  flow(50, 4);
  const force f = element();
  // Straight line 0.1 per degree through -2 degrees, then the finite-wing, compressibility and
  // induced-drag terms of a 1.875 m2 element of a wing of aspect ratio 6.67 and efficiency 0.8.
  const float M = 50 / wth.sound_speed;
  const float pg = 1 / std::sqrt(1 - M * M);
  const float cl2d = 0.6f;
  const float cd2d = 0.006f + 0.0002f * 16;
  const float cdi = cl2d * cl2d / (0.8f * con.pi * (10.0f / 1.5f));
  const float qS = 0.5f * wth.rho * 50 * 50 * 1.875f;
  EXPECT_NEAR(f.cl, cl2d * pg, 1e-4f);
  EXPECT_NEAR(f.lift, cl2d * pg * qS, 0.05f);
  EXPECT_NEAR(f.drag, (cd2d + cdi) * qS, 0.05f);
  EXPECT_NEAR(f.momt, -0.05f * pg * qS * 1.5f, 0.05f);
  EXPECT_GT(f.lift, 1700);  // about 1.8 kN: a sixth of a light aircraft's weight on one element
  EXPECT_LT(f.lift, 1900);
}

TEST_F(Element, FlowDirectionTurnsLiftAndDrag) {
  flt.mach = 0.15f;
  flow(50, 4, 0);
  const force straight = element();
  flow(50, 4, 90);
  const force turned = element();
  EXPECT_NEAR(turned.lift, straight.drag, 0.01f);
  EXPECT_NEAR(turned.drag, -straight.lift, 0.01f);
  EXPECT_FLOAT_EQ(turned.cl, straight.cl);  // the coefficient returned is the unturned one
}

TEST_F(Element, MachOneTakesTheSupersonicModel) {
  flow(300, 0);
  flt.mach = 1.0f;
  const force super = element();
  EXPECT_NEAR(super.cl, 0, 1e-6f);
  const float theta = 4.0f * con.degtorad;  // aspect ratio 6.67: the thickest wedge
  const float beta = std::sqrt(1.1f * 1.1f - 1);
  const float cd = 4 * theta * std::sin(theta) / beta + 0.0005f;
  EXPECT_NEAR(super.drag / (0.5f * wth.rho * 300 * 300 * 1.875f), cd, 1e-5f);
  flt.mach = 0.999f;
  const force sub = element();
  EXPECT_NEAR(sub.cl, 0.2f * 1.6667f, 0.01f);  // subsonic straight line, compressibility capped
}

TEST_F(Element, SupersonicLiftFollowsTheFlatPlate) {
  flow(600, 2);
  flt.mach = 2.0f;
  float cl = 0, cd = 0, cm = 0;
  Fco_supersonic(0, 0, 0, &cl, &cd, &cm, PART_WING_L, 0);
  EXPECT_NEAR(cl, 4 * 2 * con.degtorad / std::sqrt(3.0f), 2e-3f);
  EXPECT_FLOAT_EQ(cm, -0.25f * cl);
}

TEST_F(Element, DragDivergenceRisesToItsCapAndNeverJumps) {
  fol.clM[PART_WING_L][0][0] = 0;  // a flat lift line: cl is clB whatever the angle
  auto cd_at = [&](float clB, float mach) {
    fol.clB[PART_WING_L][0][0] = clB;
    flow(mach * wth.sound_speed, 0);
    flt.mach = 0.5f;
    float cl = 0, cd = 0, cm = 0;
    Fco_subsonic(0, 0, 0, &cl, &cd, &cm, PART_WING_L, 0);
    return cd;
  };
  // cl 0.3 becomes 0.5 at the compressibility cap: divergence at 0.6, 2.5 * 0.2^2 at Mach 0.8.
  // The induced drag is taken before the compressibility factor.
  const float cdi = 0.3f * 0.3f / (0.8f * con.pi * (10.0f / 1.5f));
  EXPECT_NEAR(cd_at(0.3f, 0.8f), 0.006f + cdi + 0.1f, 1e-4f);
  EXPECT_NEAR(cd_at(0.3f, 0.95f), cd_at(0.3f, 0.8f), 1e-6f);
  // A negative cl puts the divergence above the cap: no step anywhere up to Mach 1.
  EXPECT_NEAR(cd_at(-0.5f, 0.85f), cd_at(-0.5f, 0.95f), 1e-6f);
  EXPECT_NEAR(cd_at(-0.5f, 0.85f), cd_at(-0.5f, 0.79f), 1e-6f);
}

TEST_F(Element, ReversedReynoldsPairStillBlends) {
  pln.diffRe[PART_WING_L] = 1;
  make_airfoil(PART_WING_L);
  // A second airfoil with more lift.
  for (int k = 0; k < FOIL_LIFT_ROWS; k++) fol.cl_pos[PART_WING_L][1][0][k] = fol.cl_pos[PART_WING_L][0][0][k] + 0.2f;
  for (int k = 0; k < FOIL_DRAG_ROWS; k++) fol.cd_pos[PART_WING_L][1][0][k] = fol.cd_pos[PART_WING_L][0][0][k];
  fol.clM[PART_WING_L][1][0] = 0.1f;
  fol.clB[PART_WING_L][1][0] = 0.4f;
  fol.alpha0[PART_WING_L][1][0] = -4.0f;
  flow(50, 4);
  flt.mach = 0.01f;
  const float re = 50 * wth.rho * 1.5f / con.muair / 1e6f;
  auto cl_with = [&](float re_first, float re_second) {
    pln.Re[PART_WING_L][0][0] = re_first;
    pln.Re[PART_WING_L][0][1] = re_second;
    float cl = 0, cd = 0, cm = 0;
    Fco_subsonic(0, 0, 0, &cl, &cd, &cm, PART_WING_L, 0);
    return cl;
  };
  const float low = cl_with(re - 1, re + 1);
  const float reversed = cl_with(re + 1, re - 1);
  const float pg = 1 / std::sqrt(1 - sqr(50 / wth.sound_speed));
  EXPECT_NEAR(low, 0.7f * pg, 1e-3f);       // halfway between 0.6 and 0.8
  EXPECT_NEAR(reversed, 0.7f * pg, 1e-3f);  // the same, not the nearer end
  EXPECT_NEAR(cl_with(re + 1, re + 3), 0.6f * pg, 1e-3f);  // below the pair: the nearer airfoil
}

TEST_F(Element, ControlSurfaceIncrements) {
  float cl, cd, cm;
  const float per_degree = (14.92f * 0.25f + 1.114f - 11.58f * 0.0625f) * con.pi / 180 * 0.67f;
  struct control_case {
    int type;
    float def, cl, cd, cm;
  };
  const control_case cases[] = {
      {CON_PLAIN, 0, 0, 0, 0},
      {CON_PLAIN, 5, -5 * per_degree, 5 * 0.003f, 5 * 0.625f * per_degree},
      {CON_PLAIN, -5, 5 * per_degree, 5 * 0.003f, -5 * 0.625f * per_degree},
      {CON_SPOILER, 5, -10 * per_degree, 10 * 0.003f, 2.5f * 0.625f * per_degree},
      {CON_SPEEDBRAKE, 5, -2.5f * per_degree, 10 * 0.003f, 0},
      {CON_DRAG_RUDDER, 5, 0, 20 * 0.003f, 0},
      {CON_PLAIN, 10, -10 * per_degree, 10 * 0.003f, 10 * 0.625f * per_degree},
      {CON_PLAIN, 60, -0.5f * 60 * per_degree, 60 * 0.003f, 60 * 0.625f * per_degree},
      {CON_PLAIN, 80, -0.5f * 80 * per_degree, 80 * 0.003f, 80 * 0.625f * per_degree},
  };
  for (const auto& c : cases) {
    set_con_eff(PART_WING_L, c.type, 0.25f, c.def, &cl, &cd, &cm, "AILERON");
    EXPECT_NEAR(cl, c.cl, 1e-5f) << c.type << " " << c.def;
    EXPECT_NEAR(cd, c.cd, 1e-5f) << c.type << " " << c.def;
    EXPECT_NEAR(cm, c.cm, 1e-5f) << c.type << " " << c.def;
  }
  set_con_eff(PART_WING_L, CON_PLAIN, 0.25f, 12.5f, &cl, &cd, &cm, "AILERON");
  EXPECT_NEAR(cl, -12.5f * per_degree * 0.99f, 1e-5f);  // halfway down the first loss step
  flt.stalled[PART_WING_L] = 1;
  set_con_eff(PART_WING_L, CON_PLAIN, 0.25f, 5, &cl, &cd, &cm, "AILERON");
  EXPECT_NEAR(cl, -5 * per_degree * 0.2f, 1e-5f);
  flt.stalled[PART_WING_L] = 0;
  pln.con_smooth = 1;
  set_con_eff(PART_WING_L, CON_PLAIN, 0.25f, 5, &cl, &cd, &cm, "AILERON");
  EXPECT_NEAR(cl, -5 * per_degree * 0.7f, 1e-5f);
}

TEST_F(Element, DumpLinesOnlyWhileDumping) {
  std::ostringstream report;
  flight_report = &report;
  float cl, cd, cm;
  set_con_eff(PART_WING_L, CON_PLAIN, 0.25f, 5, &cl, &cd, &cm, "RUDDER");
  EXPECT_EQ(report.str(), "");
  usr.dumping = 1;
  set_con_eff(PART_WING_L, CON_PLAIN, 0.25f, 5, &cl, &cd, &cm, "RUDDER");
  usr.dumping = 0;
  const std::string text = report.str();
  EXPECT_NE(text.find("   RUDDER THEORETICAL RESULTS FOR  0.25 CHORD SURFACE:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   AFTER RUDDER DEFELCTION OF  5.00 DEG:\n"), std::string::npos) << text;
}

}  // namespace

namespace {

using namespace flight_fixture;

// The stall flag and the stall angle speak of the same angle: a part whose airfoil stalls at 16
// degrees, with a finite-wing reduction of 0.8, stalls at 20 degrees of its own angle of attack.
TEST(ElementStall, FlagSetAtThePartsOwnStallAngle) {
  build_aircraft();
  pln.al_D_al0[PART_WING_L] = 0.8f;
  flt.alpha_stall[PART_WING_L] = 16 / 0.8f;
  float cl, cd, cm;
  anyfoil(19.9f, &cl, &cd, &cm, PART_WING_L, 0, 0, 0);
  EXPECT_EQ(flt.stalled[PART_WING_L], 0);
  anyfoil(20.5f, &cl, &cd, &cm, PART_WING_L, 0, 0, 0);
  EXPECT_EQ(flt.stalled[PART_WING_L], 1);
  // Slats stretch the stall angle with the angle they stretch.
  pln.slat[PART_WING_L][0] = 1;
  flt.slat_fac[PART_WING_L] = 1.2f;
  flt.alpha_stall[PART_WING_L] = 16 / 0.8f * 1.2f;
  anyfoil(23.5f, &cl, &cd, &cm, PART_WING_L, 0, 0, 0);
  EXPECT_EQ(flt.stalled[PART_WING_L], 0);
  anyfoil(24.5f, &cl, &cd, &cm, PART_WING_L, 0, 0, 0);
  EXPECT_EQ(flt.stalled[PART_WING_L], 1);
}

}  // namespace
