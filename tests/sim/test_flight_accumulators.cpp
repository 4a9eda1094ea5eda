// The force accumulators and the small flight helpers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "HL_TYPES.h"
#include "accumulators.h"
#include "flt.h"
#include "test_support.h"

namespace {

class Accumulators : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memset(&flt, 0, sizeof flt);
    std::memset(&pln, 0, sizeof pln);
    flt.cosalpha = flt.cosbeta = 1;
    flt.costhe = flt.cosphi = 1;
  }
};

TEST_F(Accumulators, LiftBehindTheCentreOfGravityPitchesDown) {
  addFaero(0, 0, 1000, 2.0f, 0, 0);
  EXPECT_FLOAT_EQ(flt.F_nrml_aero, 1000);
  EXPECT_FLOAT_EQ(flt.M, -2000);
  EXPECT_FLOAT_EQ(flt.L, 0);
  EXPECT_FLOAT_EQ(flt.N, 0);
}

TEST_F(Accumulators, PathForcesTurnIntoBodyAxesForTheMoments) {
  // At 90 degrees angle of attack the lift points forward along the body.
  flt.sinalpha = 1;
  flt.cosalpha = 0;
  addFaero(0, 0, 100, 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(flt.F_nrml_aero, 100);
  EXPECT_FLOAT_EQ(flt.M, -100);  // forward force above the centre of gravity: nose down
}

TEST_F(Accumulators, PropulsiveAndGearMomentRules) {
  addFaprop(100, 1, 2);  // thrust right of and above the centre of gravity
  EXPECT_FLOAT_EQ(flt.F_axil_prop, 100);
  EXPECT_FLOAT_EQ(flt.M, -200);
  EXPECT_FLOAT_EQ(flt.N, -100);
  addFsgear(10, 3, 0, 1);
  EXPECT_FLOAT_EQ(flt.F_side_gear, 10);
  EXPECT_FLOAT_EQ(flt.L, 10);
  EXPECT_FLOAT_EQ(flt.N, -130);
  addFngear(50, -1, 2, 0);  // nose-wheel load ahead and right
  EXPECT_FLOAT_EQ(flt.F_vert_gear, 50);
  EXPECT_FLOAT_EQ(flt.L, 10 - 100);
  EXPECT_FLOAT_EQ(flt.M, -200 + 50);
}

// A contact force takes the lever its point has as the aircraft is pitched and rolled: its moment
// is that of the force at the point's place in heading axes, whatever the attitude.
TEST_F(Accumulators, GearForcesTakeTheLeverOfThePointAsTheAircraftStands) {
  struct attitude {
    const char* name;
    float pitch_deg, roll_deg;
  };
  const attitude attitudes[] = {{"level", 0, 0}, {"facing up 25 deg", 25, 0}, {"across 38 deg", 0, -38},
                                {"diagonally", 20, 30}};
  for (const attitude& a : attitudes) {
    SCOPED_TRACE(a.name);
    const float the = a.pitch_deg * con.degtorad, phi = a.roll_deg * con.degtorad;
    const float st = std::sin(the), ct = std::cos(the), sf = std::sin(phi), cf = std::cos(phi);
    // The body's axes in heading axes (forward, right, up).
    const float fwd[3] = {ct, 0, st}, rgt[3] = {sf * st, cf, -sf * ct}, up[3] = {-cf * st, sf, cf * ct};
    // A main wheel behind, right of and below the centre of gravity, pressed up and pulled back and
    // sideways by the slope.
    const float x = 0.3f, y = 1.2f, z = -1.5f, force[3] = {-400, 150, 5000};
    float place[3];
    for (int i = 0; i < 3; i++) place[i] = -x * fwd[i] + y * rgt[i] + z * up[i];
    // The moment about the centre in heading axes (forward, right, up), r x F with up flipped to
    // down for a right-handed frame, then each axis's share as the body's roll, pitch and yaw.
    const double r[3] = {place[0], place[1], -place[2]}, f[3] = {force[0], force[1], -force[2]};
    const double m[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    auto about = [&](const float axis[3]) { return m[0] * axis[0] + m[1] * axis[1] - m[2] * axis[2]; };
    std::memset(&flt, 0, sizeof flt);
    flt.sinthe = st, flt.costhe = ct, flt.sinphi = sf, flt.cosphi = cf;
    addFgear(force[0], force[1], force[2], x, y, z);
    EXPECT_FLOAT_EQ(flt.F_axil_gear, force[0]);
    EXPECT_FLOAT_EQ(flt.F_side_gear, force[1]);
    EXPECT_FLOAT_EQ(flt.F_vert_gear, force[2]);
    EXPECT_NEAR(flt.L, about(fwd), 0.5);
    EXPECT_NEAR(flt.M, about(rgt), 0.5);
    EXPECT_NEAR(flt.N, -about(up), 0.5);  // nose right turns about the body's down axis
  }
}

TEST_F(Accumulators, DampedForceIsLimitedToFiveTimesMaximumWeight) {
  pln.m_max = 1000;
  const float limit = 5 * 1000 * con.g;
  EXPECT_FLOAT_EQ(dampedforce(0.1f, 0, 1000, 0), 100);
  EXPECT_FLOAT_EQ(dampedforce(1e6f, 0, 1e6f, 0), limit);
  EXPECT_FLOAT_EQ(dampedforce(0, -1e6f, 0, 1e6f), -limit);
  EXPECT_FLOAT_EQ(dampedforce(NAN, 0, 1, 0), 0);
}

TEST_F(Accumulators, InducedAngleStopsAboveMachOne) {
  pln.AR[4] = 8;
  flt.mach = 1.0f;
  const float full = 0.5f / (con.pi * 8) * con.radtodeg;
  EXPECT_NEAR(induce_alpha(0.5f, 4), full, 1e-5f);
  flt.mach = 1.01f;
  EXPECT_FLOAT_EQ(induce_alpha(0.5f, 4), 0);
  flt.mach = 0.3f;
  pln.AR[4] = 50;  // limited to 20
  EXPECT_NEAR(induce_alpha(0.5f, 4), 0.5f / (con.pi * 20) * con.radtodeg, 1e-5f);
}

TEST_F(Accumulators, CloserLinearTakesTheShortWayRound) {
  struct step_case {
    float now, term, delta, expect;
  };
  const step_case cases[] = {{350, 10, 5, 355}, {10, 350, 5, 5}, {100, 102, 5, 102},
                             {100, 200, 5, 105}, {358, 2, 10, 2}, {2, 358, 3, 359}};
  for (const auto& c : cases)
    EXPECT_NEAR(closer_linear(c.now, c.term, c.delta, 0, 360), c.expect, 1e-4f) << c.now << " -> " << c.term;
  EXPECT_NEAR(closer_linear(90, 10, 10, 0, 100), 100, 1e-4f);  // engine range 0..100: 90 -> 10 goes up
}

TEST_F(Accumulators, CloserAssympIsAFirstOrderLag) {
  EXPECT_FLOAT_EQ(closer_assymp(10, 20, 0.25f), 12.5f);
  EXPECT_FLOAT_EQ(closer_assymp(10, 20, 0), 10);
  EXPECT_FLOAT_EQ(closer_assymp(10, 20, 1), 20);
}

TEST_F(Accumulators, TriangleArea) {
  EXPECT_FLOAT_EQ(findarea(0, 0, 0, 3, 0, 0, 0, 4, 0), 6);
  EXPECT_FLOAT_EQ(findarea(0, 0, 0, 0, 3, 0, 0, 0, 4), 6);
  EXPECT_FLOAT_EQ(findarea(1, 1, 1, 2, 2, 2, 3, 3, 3), 0);
}

TEST_F(Accumulators, Interp9HitsItsNodesAndBlendsBetween) {
  auto at = [](float x, float y) {
    return interp9(6, 9, 12, 1.0f, 0.5f, 0.2f, 11, 21, 31, 12, 22, 32, 13, 23, 33, x, y);
  };
  EXPECT_FLOAT_EQ(at(9, 0.5f), 22);
  EXPECT_FLOAT_EQ(at(6, 1.0f), 11);
  EXPECT_FLOAT_EQ(at(12, 0.2f), 33);
  EXPECT_FLOAT_EQ(at(7.5f, 1.0f), 16);
  EXPECT_FLOAT_EQ(at(6, 0.75f), 11.5f);
  EXPECT_FLOAT_EQ(at(15, 0.2f), 43);  // extrapolated from the outer quadrant
}

TEST_F(Accumulators, SpecificDownwashByDistance) {
  EXPECT_NEAR(findspecwash(0, 0.6f, 6, 1), 6.2f, 1e-5f);   // e0 of the table
  EXPECT_NEAR(findspecwash(0, 0.3f, 6, 1), 6.2f, 1e-5f);   // closer: held at the 0.6 value
  EXPECT_NEAR(findspecwash(0, 1.6f, 6, 1), 4.7f, 1e-5f);   // e0 - m0
  EXPECT_NEAR(findspecwash(0, 0.6f, 9, 0.5f), 5.1f, 1e-5f);
  EXPECT_NEAR(findspecwash(0.4f, 0.6f, 6, 1), 6.2f - 5.25f * 0.4f, 1e-4f);
}

TEST_F(Accumulators, SpecificDownwashDiesOutFarBehindInsteadOfTurningToUpwash) {
  EXPECT_FLOAT_EQ(findspecwash(0, 5, 9, 1), 0);
  float previous = findspecwash(0, 0.6f, 9, 1);
  for (float x = 0.7f; x < 20; x += 0.1f) {
    const float w = findspecwash(0, x, 9, 1);
    EXPECT_GE(w, 0) << x;
    EXPECT_LE(w, previous + 1e-5f) << x;
    previous = w;
  }
}

TEST_F(Accumulators, CircleScanRows) {
  float y = -5;
  int x1 = 0, x2 = 0;
  work_down_circle(5, &y, &x1, &x2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 0);
  EXPECT_FLOAT_EQ(y, -4);
  work_down_circle(5, &y, &x1, &x2);
  EXPECT_EQ(x1, -3);
  EXPECT_EQ(x2, 3);
  y = 0;
  work_down_circle(5, &y, &x1, &x2);
  EXPECT_EQ(x1, -5);
  EXPECT_EQ(x2, 5);
}

TEST_F(Accumulators, FuelFlowByEngineKind) {
  struct fuel_case {
    int entype, bypass;
    float pmax_hp, tmax_lb, full_pph, idle_share;
  };
  const fuel_case cases[] = {{1, 0, 200, 0, 200 * 0.42f, 0.01f},
                             {2, 0, 600, 0, 600 * 0.63f, 0.05f},
                             {3, 0, 0, 3000, 3000 * 0.5f, 0.05f},
                             {3, 1, 0, 3000, 3000 * 0.8f, 0.05f}};
  for (const auto& c : cases) {
    pln.entype = c.entype;
    pln.bypass = c.bypass;
    pln.pmax = c.pmax_hp * con.hptowatt;
    pln.tmax = c.tmax_lb * con.lbstontn;
    const float full_at = c.entype == ENGINE_JET ? pln.tmax : pln.pmax;
    const float to_kgs = con.lbstokgs / 3600.0f;
    EXPECT_NEAR(burnin_fuel(full_at), c.full_pph * to_kgs, 1e-3f * c.full_pph * to_kgs) << c.entype;
    EXPECT_NEAR(burnin_fuel(0), c.full_pph * c.idle_share * to_kgs, 1e-3f * c.full_pph * to_kgs) << c.entype;
    EXPECT_NEAR(burnin_fuel(-full_at), burnin_fuel(0), 1e-9f) << "never below idle";
    EXPECT_GT(burnin_fuel(2 * full_at), burnin_fuel(full_at)) << "not limited above";
  }
  pln.entype = 0;
  EXPECT_FLOAT_EQ(burnin_fuel(1000), 0);
}

TEST_F(Accumulators, AnglesWrapWhateverTheirTurns) {
  EXPECT_FLOAT_EQ(wrap_angle180(190), -170);
  EXPECT_FLOAT_EQ(wrap_angle180(-730), -10);
  EXPECT_FLOAT_EQ(wrap_angle360(-10), 350);
  EXPECT_FLOAT_EQ(wrap_angle360(725), 5);
  EXPECT_TRUE(std::isnan(wrap_angle360(NAN)));
}

// One turn off is worked out by a single subtraction: to the bit what the remainder gives, at the
// ends of the shortcut too.
TEST_F(Accumulators, OneTurnOffWrapsAsTheRemainderDoes) {
  auto by_remainder180 = [](float a) {
    double w = std::fmod(static_cast<double>(a) + 180.0, 360.0);
    if (w < 0) w += 360.0;
    return static_cast<float>(w - 180.0);
  };
  auto by_remainder360 = [](float a) {
    double w = std::fmod(static_cast<double>(a), 360.0);
    if (w < 0) w += 360.0;
    return static_cast<float>(w);
  };
  auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  const float values[] = {180.00002f,  359.99997f,  360,         360.00003f,  539.99994f, 540,    540.00006f, 719.99994f,
                          720,         -180.00002f, -359.99997f, -360,        -539.99994f, -540,  -540.00006f, -1e-30f,
                          -1e-7f,      -0.0f,       1e-7f,       200.5f,      -333.25f};
  for (const float a : values) {
    if (!(a >= -180 && a <= 180)) {
      EXPECT_EQ(bits(wrap_angle180(a)), bits(by_remainder180(a))) << a;
    }
    if (!(a >= 0 && a <= 360)) {
      EXPECT_EQ(bits(wrap_angle360(a)), bits(by_remainder360(a))) << a;
    }
  }
}

}  // namespace
