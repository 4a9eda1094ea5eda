// The force build-up: control signs, flaps and their asymmetric failure, the fin's slipstream,
// the speedbrake's armed setting, downwash between sub-steps and the cycle-dump lines.
#include <sstream>

#include "test_flight_fixture.h"

namespace {

using namespace flight_fixture;

class Forces : public testing::Test {
 protected:
  void SetUp() override { build_aircraft(2.0f); }
  void TearDown() override {
    flight_report = &rep_file;
    bind_foil_links();
  }
  struct moments {
    float L, M, N, lift;
  };
  moments build() {
    set_a1();
    return {flt.L, flt.M, flt.N, flt.F_nrml_aero};
  }
};

TEST_F(Forces, LevelFlightMakesLiftAndDragButNoRollOrYaw) {
  const moments m = build();
  EXPECT_GT(m.lift, 5000);
  EXPECT_LT(flt.F_axil_aero, 0);  // drag
  EXPECT_NEAR(m.L, 0, 1.0);
  EXPECT_NEAR(m.N, 0, 1.0);
  EXPECT_NEAR(flt.F_side_aero, 0, 1e-3);
}

TEST_F(Forces, PositiveCommandsRollRightPitchUpYawRight) {
  const moments neutral = build();
  struct control_case {
    const char* name;
    float ailn, elev, rudd;
    float moments::*axis;
  };
  const control_case cases[] = {{"aileron", 0.5f, 0, 0, &moments::L},
                                {"elevator", 0, 0.5f, 0, &moments::M},
                                {"rudder", 0, 0, 0.5f, &moments::N}};
  for (const auto& c : cases) {
    deflect(c.ailn, c.elev, c.rudd);
    const moments plus = build();
    deflect(-c.ailn, -c.elev, -c.rudd);
    const moments minus = build();
    deflect(0, 0, 0);
    EXPECT_GT(plus.*c.axis, neutral.*c.axis + 10) << c.name;
    EXPECT_LT(minus.*c.axis, neutral.*c.axis - 10) << c.name;
  }
}

TEST_F(Forces, FlapsAddLiftOnBothSidesUntilTheSymmetryFails) {
  for (int EN : {PART_WING_L, PART_WING_R})
    for (int el = 0; el < 2; el++) pln.flap[EN][el] = 1;
  for (int k = 0; k < PLN_FLAP_STEPS; k++) {
    pln.clflap[k] = 0.02f * k;
    pln.cdflap[k] = 0.001f * k;
  }
  const moments clean = build();
  flt.flap_detent = 50;
  const moments flaps = build();
  EXPECT_GT(flaps.lift, clean.lift + 500);
  EXPECT_NEAR(flaps.L, 0, 1.0);
  fal.works[28] = 0;
  const moments failed = build();
  EXPECT_GT(std::fabs(failed.L), 500);
  // The working side lifts more: the aircraft rolls away from it.
  EXPECT_EQ(failed.L > 0, sidefail == 0);
  fal.works[28] = 1;
}

TEST_F(Forces, ArmedSpeedbrakeAddsNothing) {
  for (int EN : {PART_WING_L, PART_WING_R}) pln.sbrk[EN][1] = 1;
  pln.sbrk_crat = 0.2f;
  pln.sbrk_def = 60;
  const moments stowed = build();
  const float drag_stowed = flt.F_axil_aero;
  flt.speedbrake = -1;
  build();
  EXPECT_FLOAT_EQ(flt.F_axil_aero, drag_stowed);
  flt.speedbrake = 2;
  const moments out = build();
  EXPECT_LT(flt.F_axil_aero, drag_stowed);
  EXPECT_LT(out.lift, stowed.lift);
}

TEST_F(Forces, FinTakesTheWholeSlipstream) {
  pln.entype = 1;
  pln.numen = 1;
  flt.propwash[0] = 12;
  pln.in_propwash[PART_FIN][0][0] = 1;
  build();
  // The engine model has moved the slipstream on before the surfaces take it.
  EXPECT_GT(flt.propwash[0], 0);
  const float without = flt.el_v[PART_FIN][1];
  EXPECT_NEAR(flt.el_v[PART_FIN][0], without + flt.propwash[0], 1e-3);
}

TEST_F(Forces, WingElementTakesItsShareOfTheSlipstreamByFlowDirection) {
  pln.entype = 1;
  pln.numen = 1;
  pln.cos_vertcant[0] = 1;
  flt.propwash[0] = 10;
  pln.in_propwash[PART_WING_L][0][0] = 1;
  msc.dt = 0;  // the engine model holds the slipstream where it is
  build();
  // The local flow direction here is atan2(50 sin 2, 50 cos 2 + wash), about 1.67 degrees.
  const float w = flt.propwash[0];
  const float d = std::atan2(50 * std::sin(2 * con.degtorad), 50 * std::cos(2 * con.degtorad) + w) * con.radtodeg;
  struct share_case {
    float lo, full, hi, share;
  };
  const share_case cases[] = {{-10, d, 10, 1}, {d - 2, d + 2, d + 4, 0.5f}, {d + 1, d + 2, d + 3, 0},
                              {-10, -5, d - 1, 0}, {-10, d - 4, d + 4, 0.5f}};
  // The element sits at 4 degrees (2 of flight, 2 of incidence); the wash adds along its chord.
  const float a = 4 * con.degtorad;
  for (const auto& c : cases) {
    pln.lo_washdir[PART_WING_L][0] = c.lo;
    pln.max_washdir[PART_WING_L][0] = c.full;
    pln.hi_washdir[PART_WING_L][0] = c.hi;
    build();
    const float wash = flt.propwash[0];
    const float expect = std::hypot(50 * std::cos(a) + wash * c.share, 50 * std::sin(a));
    EXPECT_NEAR(flt.el_v[PART_WING_L][0], expect, 2e-3) << c.lo << " " << c.full << " " << c.hi;
  }
}

TEST_F(Forces, DownwashReachesTheTailOnTheNextHalfStep) {
  pln.spec_wash[PART_WING_L] = pln.spec_wash[PART_WING_R] = 4;
  for (int el = 0; el < 2; el++) pln.in_wash[PART_WING_L][PART_STAB_L][el] = pln.in_wash[PART_WING_R][PART_STAB_L][el] = 1;
  EXPECT_FLOAT_EQ(downwash_on[PART_STAB_L][0], 0);
  build();
  const float first_alpha = flt.el_alpha[PART_STAB_L][0];
  EXPECT_LT(downwash_on[PART_STAB_L][0], -1);
  EXPECT_FLOAT_EQ(downwash_on[PART_STAB_R][0], 0);
  build();
  EXPECT_NEAR(flt.el_alpha[PART_STAB_L][0], first_alpha + downwash_on[PART_STAB_L][0], 1e-3);
  reset_flight_memory();
  EXPECT_FLOAT_EQ(downwash_on[PART_STAB_L][0], 0);
}

TEST_F(Forces, CycleDumpWritesTheSurfaceBlocks) {
  std::ostringstream report;
  flight_report = &report;
  bind_foil_links();
  build();
  EXPECT_EQ(report.str(), "");
  usr.dumping = 1;
  build();
  usr.dumping = 0;
  const std::string text = report.str();
  const std::string rule(100, static_cast<char>(0xA5));
  const std::string three(3, static_cast<char>(0xA5));
  // The running totals follow each stage: the airframe's after JATO, the propulsion's after the puffers.
  EXPECT_EQ(text.rfind("After JATO:\n" + three + "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS", 0), 0u);
  const size_t puffers = text.find("After puffers:\n" + three + "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS");
  ASSERT_NE(puffers, std::string::npos);
  EXPECT_EQ(text.find("\n" + rule + "\n" + rule + "\n", puffers), text.find("LEFT WING ONE") - 3 - 2 * 101 - 1);
  // Every element's lines end with the aerodynamic totals as they then stand.
  size_t elements = 0, totals = 0;
  for (size_t at = text.find("   momt="); at != std::string::npos; at = text.find("   momt=", at + 1)) elements++;
  for (size_t at = text.find("RUNNING AERODYNAMIC"); at != std::string::npos; at = text.find("RUNNING AERODYNAMIC", at + 1))
    totals++;
  EXPECT_EQ(totals, elements + 1);
  EXPECT_NE(text.find("LEFT WING ONE"), std::string::npos);
  EXPECT_NE(text.find("VERT STAB NUMBER 1"), std::string::npos);
  EXPECT_EQ(text.find("VERT STAB NUMBER 2"), std::string::npos);  // the aircraft has one fin
  EXPECT_NE(text.find("ELEMENT #4"), std::string::npos);
  EXPECT_NE(text.find("   AILERON THEORETICAL RESULTS FOR"), std::string::npos);
  EXPECT_NE(text.find("   Finally, surface is at an alpha of "), std::string::npos);
}

TEST_F(Forces, JatoBurnsItsTimeAndSwitchesOff) {
  pnl.jato_on = 1;
  pln.jatothrust = 1000;
  pln.jatotheta = 10;
  flt.jato_left = 0.03f;
  msc.dt = 0.025f;
  build();
  EXPECT_NEAR(flt.F_axil_prop, 1000 * std::cos(10 * con.degtorad), 0.1);
  EXPECT_NEAR(flt.F_nrml_prop, 1000 * std::sin(10 * con.degtorad), 0.1);
  EXPECT_EQ(pnl.jato_on, 1);
  build();
  EXPECT_EQ(pnl.jato_on, 0);
  pln.jatotheta = -370;  // any angle reads the table inside its bounds
  pnl.jato_on = 1;
  build();
  EXPECT_NEAR(flt.F_nrml_prop, -1000 * std::sin(10 * con.degtorad), 0.1);
  pnl.jato_on = 0;
}

}  // namespace
