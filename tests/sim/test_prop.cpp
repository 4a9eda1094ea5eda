// Propellers, rotors and their piston engines: the engine's torque, the blade elements and the
// moments a disc puts on the airframe, the disc and ring propwash, the shafts and the governors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>

#include "HL_FILE_afl.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "msc.h"
#include "props.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"
#include "standard_air.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float RPM = 2.0f * PI / 60.0f;

struct disc_shape {
  float radius, chord, blades, inertia;
  float tip_pitch;  // the blades' geometric pitch at the tip (deg); 0 for an untwisted rotor blade
};
// A 1.9 m two-bladed propeller of a 160 hp engine, a light helicopter's 7.7 m rotor and its tail rotor.
constexpr disc_shape PROPELLER = {0.95f, 0.12f, 2, 0.4f, 12.7f};
constexpr disc_shape MAIN_ROTOR = {3.84f, 0.183f, 2, 64.0f, 0};
constexpr disc_shape TAIL_ROTOR = {0.53f, 0.10f, 2, 0.05f, 0};

void load_airfoil(int EN, const char* name) {
  airfoil_file_tables tables{};
  const std::string path = std::string(SUITE_DIR) + "/airfoils/" + name;
  ASSERT_EQ(read_airfoil_tables(path.c_str(), tables).code, AFL_READ_OK) << path;
  store_airfoil(tables, EN, 0, 0);
}

// Disc p as the aircraft load leaves it (SI units, element areas, rings, inertia, finite-wing
// factors). A propeller's blades are twisted to a constant geometric pitch; a rotor blade washes
// out 8 degrees from root to tip.
void set_up_disc(int p, const disc_shape& shape, float vertcant) {
  pln.semilen[p] = shape.radius;
  pln.Croot[p] = pln.Ctip[p] = shape.chord;
  pln.els[p] = PLN_ELS;
  pln.numblades[p] = shape.blades;
  pln.miprop[p] = shape.inertia;
  pln.propdir[p] = 1;
  pln.discarea[p] = PI * shape.radius * shape.radius;
  const float tip_advance = std::tan(shape.tip_pitch * PI / 180) * 2 * PI * shape.radius;
  for (int el = 0; el < PLN_ELS; el++) {
    const float r1 = shape.radius * el / PLN_ELS, r2 = shape.radius * (el + 1) / PLN_ELS;
    const float r = (r1 + r2) / 2;
    pln.s[p][el] = shape.chord * shape.radius / PLN_ELS;
    pln.mac[p][el] = shape.chord;
    pln.ringarea[p][el] = PI * (r2 * r2 - r1 * r1);
    pln.anginc[p][el] = shape.tip_pitch > 0 ? std::atan(tip_advance / (2 * PI * r)) * 180 / PI
                                            : -8.0f * (r / shape.radius - 0.75f);
  }
  pln.e[p] = 1;
  pln.AR[p] = shape.radius / shape.chord;
  pln.al_D_al0[p] = pln.cl_D_cl0[p] = pln.cm_D_cm0[p] = 1;
  pln.vertcant[p] = vertcant;
  pln.sin_vertcant[p] = std::sin(vertcant * PI / 180);
  pln.cos_vertcant[p] = std::cos(vertcant * PI / 180);
  pln.sidecant[p] = 0;
  pln.sin_sidecant[p] = 0;
  pln.cos_sidecant[p] = 1;
}

void side_cant(int p, float sidecant) {
  pln.sidecant[p] = sidecant;
  pln.sin_sidecant[p] = std::sin(sidecant * PI / 180);
  pln.cos_sidecant[p] = std::cos(sidecant * PI / 180);
}

struct moments {
  float L, M, N;
};

class PropTest : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    all_working_standard_air();
    fal.oil_factor = 1;
    wth.rho = 1.225f;
    wth.rho_ratio = 1;
    wth.sound_speed = 340.3f;
    msc.dt = 0.025f;
    for (int p = 0; p < PLN_PARTS; p++) {
      flt.slat_fac[p] = 1;
      flt.alpha_stall[p] = 90;
      flt.ge_cl[p] = flt.ge_cdi[p] = 1;
    }
    reset_prop_memory();
  }

  // A single-engine airplane: 160 hp at 2700 rpm, idle 600 rpm, at full throttle.
  void airplane(const disc_shape& shape = PROPELLER) {
    pln.entype = 1;
    pln.numen = 1;
    pln.pmax = 160 * 745.7f;
    pln.omegamin = 600 * RPM;
    pln.omegamax = 2700 * RPM;
    load_airfoil(0, "Clark-Y (good propeller).afl");
    set_up_disc(0, shape, 0);
    running(0, 1.0f, 2400 * RPM);
    flt.prop_cmd[0] = pln.omegamax;
  }

  // A light helicopter: 124 hp at 530 rotor rpm, the tail rotor geared 6.4 times faster and
  // pushing the tail to the right.
  void helicopter() {
    pln.is_heli = 1;
    pln.collectEQ = 1;
    pln.entype = 1;
    pln.numen = 1;
    pln.pmax = 124 * 745.7f;
    pln.omegamin = 150 * RPM;
    pln.omegamax = 530 * RPM;
    pln.trotor_rat = 6.4f;
    load_airfoil(0, "NACA 0009 (symmetrical).afl");
    load_airfoil(1, "NACA 0009 (symmetrical).afl");
    set_up_disc(0, MAIN_ROTOR, 90);
    set_up_disc(1, TAIL_ROTOR, 90);
    side_cant(1, 90);
    pln.xarm[1] = 4.5f;
    running(0, 0.6f, pln.omegamax);
    flt.eng_speed[1] = pln.omegamax * pln.trotor_rat;
    flt.prop_pitch[0] = 6;
    flt.prop_pitch[1] = 6;
  }

  void running(int eng, float throttle, float omega) {
    flt.eng_running[eng] = 1;
    flt.throttle[eng] = flt.throttle_req[eng] = throttle;
    flt.mix_power[eng] = 1;
    flt.eng_speed[eng] = omega;
  }

  void clear_totals() {
    flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
    flt.L = flt.M = flt.N = 0;
  }
  moments run_props() {
    clear_totals();
    props();
    return {flt.L, flt.M, flt.N};
  }
  void run_for(float seconds) {
    const int steps = static_cast<int>(seconds / msc.dt);
    for (int i = 0; i < steps; i++) run_props();
  }
  moments run_aprop(int p) {
    clear_totals();
    aprop(p, pln.xarm[p], pln.yarm[p], pln.zarm[p]);
    return {flt.L, flt.M, flt.N};
  }
  float tmax() const { return pln.pmax / pln.omegamax; }
};

// ---- the engine

struct torque_case {
  int running;
  float throttle;
  float r;  // place in the speed range, 0 idle .. 1 rated
  int heli;
  float torque;  // in units of rated power / rated speed
};

TEST_F(PropTest, EngineTorqueFollowsTheThrottleAndTheSpeedRange) {
  const torque_case cases[] = {
      {1, 1.0f, 1.0f, 0, 1.0f},     // full throttle at the rated speed: rated power
      {1, 1.0f, 0.75f, 0, 1.0625f}, // the curve's peak
      {1, 0.0f, 1.0f, 0, -0.99f},   // idle throttle brakes above a tenth of the range
      {1, 0.0f, 0.1f, 0, 0.0f},
      {1, 0.25f, 0.5f, 0, 0.38f},   // the square root of the throttle between idle and full
      {0, 1.0f, 0.5f, 0, -0.25f},   // a dead engine drags its propeller
      {0, 1.0f, 0.5f, 1, 0.0f},     // a helicopter's rotor freewheels instead
  };
  for (const torque_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << c.running << " throttle " << c.throttle << " r " << c.r
                                    << " heli " << c.heli);
    airplane();
    pln.is_heli = c.heli;
    const float omega = pln.omegamin + c.r * (pln.omegamax - pln.omegamin);
    flt.eng_running[0] = c.running;
    flt.throttle[0] = c.throttle;
    flt.eng_speed[0] = omega;
    apropengine(0);
    EXPECT_NEAR(flt.torque[0], c.torque * tmax(), 1e-3f * tmax());
    EXPECT_NEAR(flt.power[0], flt.torque[0] * omega, 1e-3f * pln.pmax);
  }
}

TEST_F(PropTest, SuperchargingKeepsSeaLevelPowerUpToTheCriticalAltitude) {
  airplane();
  flt.eng_speed[0] = pln.omegamax;
  wth.rho_ratio = 0.7f;
  const struct {
    float critalt;  // m
    float factor;   // share of the rated power
  } cases[] = {
      {0, (0.7f - 0.1f) / 0.9f},  // normally aspirated: the density ratio alone
      {5000, 1.0f},               // boosted to sea-level density
      {1.0e6f, 1.0f},             // a critical altitude beyond the atmosphere stays a number
  };
  for (const auto& c : cases) {
    pln.critalt = c.critalt;
    apropengine(0);
    EXPECT_NEAR(flt.torque[0], c.factor * tmax(), 1e-3f * tmax()) << c.critalt;
  }
}

TEST_F(PropTest, OilLossCutsPowerAndTheShaftSpeed) {
  airplane();
  fal.works[ITEM_OIL] = 0;
  fal.oil_factor = 0.5f;
  flt.eng_speed[0] = pln.omegamax;
  apropengine(0);
  EXPECT_NEAR(flt.torque[0], 0.5f * tmax(), 1e-3f * tmax());
  flt.eng_running[0] = 0;
  apropengine(0);
  EXPECT_NEAR(flt.torque[0], -tmax(), 1e-3f * tmax()) << "the drag of a dead engine stays";

  // With a huge inertia the shaft itself hardly moves: what is left is the oil loss.
  pln.miprop[0] = 1.0e9f;
  flt.eng_speed[0] = 200;
  run_props();
  EXPECT_NEAR(flt.eng_speed[0], 200 * 0.95f, 0.01f);
}

TEST_F(PropTest, ManifoldPressureLagsTowardTheBoostedBarometer) {
  airplane();
  flt.MP[0] = 10;
  flt.throttle[0] = 0.5f;
  apropengine(0);
  EXPECT_NEAR(flt.MP[0], 10 + (29.92f * 0.75f - 10) * msc.dt, 1e-4f);
}

TEST_F(PropTest, ReactionTorqueRollsOrYawsAgainstTheRotation) {
  airplane();
  flt.eng_speed[0] = pln.omegamax;
  apropengine(0);
  EXPECT_NEAR(flt.L, -tmax(), 1e-3f * tmax()) << "clockwise from behind: left wing down";
  EXPECT_EQ(flt.N, 0.0f);

  clear_totals();
  set_up_disc(0, PROPELLER, 90);
  pln.propdir[0] = -1;
  apropengine(0);
  EXPECT_NEAR(flt.L, 0.0f, 1e-3f * tmax());
  EXPECT_NEAR(flt.N, -tmax(), 1e-3f * tmax()) << "a lifting disc yaws the airframe instead";
}

TEST_F(PropTest, AnEmptySpeedRangeOrNoRatedSpeedStaysFinite) {
  const struct {
    float omegamin, omegamax;
  } cases[] = {{2700 * RPM, 2700 * RPM}, {0, 0}, {300, 200}};
  for (const auto& c : cases) {
    airplane();
    pln.omegamin = c.omegamin;
    pln.omegamax = c.omegamax;
    run_for(2);
    EXPECT_TRUE(std::isfinite(flt.eng_speed[0]) && flt.eng_speed[0] >= 0) << c.omegamin << " " << c.omegamax;
    EXPECT_TRUE(std::isfinite(flt.torque[0]) && std::isfinite(flt.thrust[0]));
  }
}

// ---- blade elements and the moments of a disc

TEST_F(PropTest, StaticThrustBalancesTheRingsByMomentumTheory) {
  airplane();
  flt.eng_speed[0] = 2300 * RPM;
  run_for(12);
  // The engine and the propeller have found their common speed.
  EXPECT_NEAR(flt.torque[0], flt.prop_torque[0], 0.01f * flt.torque[0]);
  float ring_sum = 0;
  for (int el = 0; el < PLN_ELS; el++) {
    ring_sum += flt.ring_thrust[0][el];
    // Each ring's induced speed is the momentum-theory one for the thrust it makes.
    const float T = flt.ring_thrust[0][el];
    if (T > 1) {
      EXPECT_NEAR(flt.ring_wash[0][el], std::sqrt(T / (2 * wth.rho * pln.ringarea[0][el])),
                  0.02f * flt.ring_wash[0][el])
          << el;
    }
  }
  EXPECT_NEAR(flt.thrust[0], ring_sum, 1e-3f * flt.thrust[0]);
  EXPECT_GT(flt.thrust[0], 0);
  EXPECT_NEAR(flt.F_axil_prop, flt.thrust[0], 1e-3f * flt.thrust[0]);
}

TEST_F(PropTest, TheAdvancingBladeOfARigidPropellerYawsTheNose) {
  for (int dir : {1, -1}) {
    airplane();
    pln.propdir[0] = dir;
    flt.tas = 40;
    flt.alpha = 10;
    flt.v_axial = 40 * std::cos(10 * PI / 180);
    const moments m = run_aprop(0);
    // Clockwise from behind, the descending blade on the right takes the higher angle: nose left.
    EXPECT_LT(m.N * dir, 0) << dir;
    EXPECT_LT(std::fabs(m.M), 1e-3f * std::fabs(m.N)) << "a rigid propeller does not pitch from it";
  }
}

TEST_F(PropTest, ARotorFlapsBackInForwardFlight) {
  helicopter();
  flt.tas = 20;
  flt.v_axial = 20;
  const moments m = run_aprop(0);
  // The advancing side's extra lift shows a quarter turn later, over the nose.
  EXPECT_GT(m.M, 0);
  EXPECT_LT(std::fabs(m.L), 0.1f * m.M);
}

TEST_F(PropTest, CyclicPitchesAndRollsTheWayTheStickAsks) {
  struct cyclic_case {
    int heli, dir;
    float pitch_cyclic, roll_cyclic;
    int nose_up, roll_right;  // expected signs of M and L
  };
  const cyclic_case cases[] = {
      {1, 1, 4, 0, 1, 0},  {1, 1, 0, 4, 0, 1},  {1, -1, 4, 0, 1, 0}, {1, -1, 0, 4, 0, 1},
      {1, 1, -4, 0, -1, 0}, {1, -1, 0, -4, 0, -1},
      // A lifting propeller of a vertical take-off airplane: its blades do not flap.
      {0, 1, 4, 0, 1, 0},  {0, 1, 0, 4, 0, 1},  {0, -1, 4, 0, 1, 0}, {0, -1, 0, 4, 0, 1},
  };
  for (const cyclic_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heli " << c.heli << " dir " << c.dir << " cyclic " << c.pitch_cyclic << " "
                                    << c.roll_cyclic);
    if (c.heli) {
      helicopter();
    } else {
      airplane();
      set_up_disc(0, MAIN_ROTOR, 90);
      flt.eng_speed[0] = 530 * RPM;
      flt.prop_pitch[0] = 6;
    }
    pln.propdir[0] = c.dir;
    flt.def_cyclic[0] = c.pitch_cyclic;
    flt.def_cyclic[1] = c.roll_cyclic;
    const moments m = run_aprop(0);
    const float big = std::fmax(std::fabs(m.L), std::fabs(m.M));
    ASSERT_GT(big, 10.0f);
    if (c.nose_up) {
      EXPECT_GT(m.M * c.nose_up, 0.9f * big);
    } else {
      EXPECT_GT(m.L * c.roll_right, 0.9f * big);
    }
  }
}

struct gyro_case {
  int dir;
  float P, Q, R;  // rad/s
};

TEST_F(PropTest, GyroscopicMomentsYawWithPitchRateAndPitchWithYawRate) {
  const gyro_case cases[] = {{1, 0, 0.5f, 0}, {-1, 0, 0.5f, 0}, {1, 0, 0, 0.5f}, {-1, 0, 0, -0.5f}, {1, 0.5f, 0, 0}};
  for (const gyro_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " rates " << c.P << " " << c.Q << " " << c.R);
    airplane();
    pln.propdir[0] = c.dir;
    flt.Prad = flt.Qrad = flt.Rrad = 0;
    const flightstruct start = flt;
    const moments still = run_props();
    flt = start;
    flt.Prad = c.P;
    flt.Qrad = c.Q;
    flt.Rrad = c.R;
    const moments turning = run_props();
    // The hub sits at the reference point, so the rates change nothing but the gyroscopic terms.
    const float h = c.dir * pln.miprop[0] * start.eng_speed[0];
    EXPECT_NEAR(turning.L - still.L, 0.0f, 1e-3f);
    EXPECT_NEAR(turning.M - still.M, -h * c.R, 1e-3f * std::fabs(h));
    EXPECT_NEAR(turning.N - still.N, h * c.Q, 1e-3f * std::fabs(h));
  }
}

// ---- propwash

TEST_F(PropTest, InAHoverTheInflowNeverCountsBelowItsFloor) {
  airplane();
  flt.thrust[0] = 1000;
  run_aprop(0);
  EXPECT_NEAR(flt.propwash[0], msc.dt * 1000 / (pln.discarea[0] * wth.rho * 5), 1e-4f);
  // Each inner ring's momentum-theory wash, over the floor of 1 m/s of flow through it (the outer
  // rings, near the tips, are held back by what a blade can drive).
  for (int el = 0; el < PLN_ELS / 2; el++)
    EXPECT_NEAR(flt.ring_wash[0][el], msc.dt * flt.ring_thrust[0][el] / (pln.ringarea[0][el] * wth.rho * 1) / 2, 1e-4f)
        << el;
}

TEST_F(PropTest, RotorsLoseInducedFlowInTranslation) {
  const struct {
    int p;
    float knots, factor;
  } cases[] = {{0, 10, 1}, {0, 15, 0.8f}, {0, 20, 0.6f}, {1, 18, 1}, {1, 21, 0.9f}, {1, 30, 0.8f}};
  for (const auto& c : cases) {
    helicopter();
    flt.tas = c.knots * 0.51444447f;
    for (float& w : flt.ring_wash[c.p]) w = 4;
    run_aprop(c.p);
    const int el = 5;
    const float inflow = c.p == 1 ? 0.0f : std::fmax(std::cos(90 * PI / 180) * flt.tas, 0.0f);
    const float v = std::fabs(4 + inflow);
    const float lagged = (1 - msc.dt) * 4;
    const float factor = (flt.ring_wash[c.p][el] - lagged) * pln.ringarea[c.p][el] * wth.rho * v * 2 /
                         (msc.dt * flt.ring_thrust[c.p][el]);
    EXPECT_NEAR(factor, c.factor, 0.01f) << c.p << " at " << c.knots << " kt";
  }
}

TEST_F(PropTest, OneEngineFeedsBothSlipstreamSlots) {
  airplane();
  run_for(1);
  EXPECT_GT(flt.propwash[0], 0);
  EXPECT_EQ(flt.propwash[1], flt.propwash[0]);
}

// ---- shafts and governors

TEST_F(PropTest, GovernorsMoveTheBladePitchWithinTheirLimits) {
  struct governor_case {
    float minpitch, maxpitch;
    int reverser;
    float omega_rpm, start_pitch;
    float expect_lo, expect_hi;  // the pitch after a long time
  };
  const governor_case cases[] = {
      {15, 15, 0, 2800, 15, 15, 15},       // fixed pitch keeps its pitch
      {10, 40, 0, 2800, 20, 40, 40},       // overspeed coarsens to the stop
      {10, 40, 0, 2000, 20, 10, 10},       // underspeed fines to the stop
      {10, 40, 1, 2800, 20, -60, -60},     // reverse: down to -60 at most
      {10, 40, 1, 2000, -30, 10, 10},      // and never above flat pitch
  };
  for (const governor_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minpitch << ".." << c.maxpitch << " reverser " << c.reverser << " at "
                                    << c.omega_rpm);
    airplane();
    pln.minpitch[0] = c.minpitch;
    pln.maxpitch[0] = c.maxpitch;
    pln.revthrustEQ = 1;
    flt.reverser[0] = c.reverser;
    flt.prop_pitch[0] = c.start_pitch;
    pln.miprop[0] = 1.0e9f;  // the shaft holds its speed
    flt.eng_speed[0] = c.omega_rpm * RPM;
    flt.prop_cmd[0] = 2400 * RPM;
    run_for(60);
    EXPECT_GE(flt.prop_pitch[0], c.expect_lo);
    EXPECT_LE(flt.prop_pitch[0], c.expect_hi);
  }
}

TEST_F(PropTest, TheConstantSpeedGovernorHoldsItsRpm) {
  airplane();
  set_up_disc(0, {0.95f, 0.12f, 2, 0.4f, 0.01f}, 0);  // blades nearly flat: the governor sets the pitch
  pln.minpitch[0] = 10;
  pln.maxpitch[0] = 45;
  flt.prop_pitch[0] = 20;
  flt.tas = flt.v_axial = 50;
  for (float rpm : {2200.0f, 2500.0f}) {
    flt.prop_cmd[0] = rpm * RPM;
    run_for(30);
    EXPECT_NEAR(flt.eng_speed[0], rpm * RPM, 0.01f * rpm * RPM) << rpm;
    EXPECT_GT(flt.prop_pitch[0], pln.minpitch[0]);
    EXPECT_LT(flt.prop_pitch[0], pln.maxpitch[0]);
  }
}

TEST_F(PropTest, ALightShaftSettlesAtTheLongestStep) {
  for (float inertia : {0.4f, 0.01f, 0.0f}) {
    airplane();
    pln.miprop[0] = inertia;
    msc.dt = 0.035f;  // half of the longest frame
    flt.eng_speed[0] = 1000 * RPM;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 800; i++) {
      run_props();
      ASSERT_TRUE(std::isfinite(flt.eng_speed[0]) && flt.eng_speed[0] >= 0) << inertia << " step " << i;
      if (i >= 760) {
        lo = std::fmin(lo, flt.eng_speed[0]);
        hi = std::fmax(hi, flt.eng_speed[0]);
      }
    }
    EXPECT_LT(hi - lo, 0.002f * hi) << "the shaft of inertia " << inertia << " still swings";
  }
}

TEST_F(PropTest, ShaftStepIsExplicitUntilTheShaftGetsStiff) {
  EXPECT_FLOAT_EQ(shaft_step(10, 2, 1, 0.1f), 0.5f);
  // Stiffness 100 N m s over 0.1 s would overshoot tenfold: half the way to balance instead.
  EXPECT_FLOAT_EQ(shaft_step(10, 2, 100, 0.1f), 10.0f / 100 / 2);
  EXPECT_TRUE(std::isfinite(shaft_step(10, 0, 0, 0.1f)));
}

TEST_F(PropTest, ADiscWithoutSizeStaysFinite) {
  airplane();
  pln.numblades[0] = 0;
  pln.miprop[0] = 0;
  pln.discarea[0] = 0;
  for (float& a : pln.ringarea[0]) a = 0;
  flt.thrust[0] = 500;
  run_for(3);
  EXPECT_TRUE(std::isfinite(flt.eng_speed[0]));
  EXPECT_TRUE(std::isfinite(flt.propwash[0]));
  for (float w : flt.ring_wash[0]) EXPECT_TRUE(std::isfinite(w));
  EXPECT_EQ(flt.thrust[0], 0.0f);
}

TEST_F(PropTest, TheRotorGovernorWorksTheThrottle) {
  const struct {
    int governor_works, button_throttle, entype;
    float omega_share;
    float expect;  // -1: the request rises; 0: it stays; 1: it is 1
  } cases[] = {{1, 0, 1, 0.9f, -1}, {0, 0, 1, 0.9f, 1}, {1, 1, 1, 0.9f, 0}, {1, 1, 2, 0.9f, -1}};
  for (const auto& c : cases) {
    helicopter();
    pln.entype = c.entype;
    fal.works[ITEM_GOVERNOR] = c.governor_works;
    usr.hel_button_throt = c.button_throttle;
    flt.eng_speed[0] = c.omega_share * pln.omegamax;
    flt.throttle[0] = 0;  // the rotor slows down: the governor must open the throttle
    flt.throttle_req[0] = 0.5f;
    run_props();
    if (c.expect < 0) {
      EXPECT_GT(flt.throttle_req[0], 0.5f);
    } else {
      EXPECT_EQ(flt.throttle_req[0], c.expect > 0 ? 1.0f : 0.5f);
    }
  }
}

TEST_F(PropTest, TheTailRotorTurnsWithTheMainRotorUntilItsDriveFails) {
  helicopter();
  run_props();
  EXPECT_NEAR(flt.eng_speed[1], flt.eng_speed[0] * pln.trotor_rat, 1e-3f);
  fal.works[ITEM_TAIL_ROTOR] = 0;
  run_props();
  EXPECT_EQ(flt.eng_speed[1], 1.0f);
}

TEST_F(PropTest, TheTailRotorCountersTheMainRotorsTorque) {
  helicopter();
  const moments m = run_aprop(1);
  EXPECT_GT(flt.F_side_prop, 0) << "it pushes the tail to the right";
  EXPECT_LT(m.N, 0) << "nose left, against the engine's reaction";
}

TEST_F(PropTest, TheCycleDumpDescribesEveryBladePosition) {
  airplane();
  std::ostringstream out;
  std::ostream* saved = flight_report;
  flight_report = &out;
  usr.dumping = 1;
  run_aprop(0);
  usr.dumping = 0;
  flight_report = saved;
  const std::string text = out.str();
  EXPECT_NE(text.find("PROPELLER BLADES ALL 4 LOCATIONS (12/3/6/9 O'CLOCK), RADIAL ELEMENT 8 of 8"), std::string::npos);
  EXPECT_NE(text.find("BLADE AT  9 O'CLOCK AS SEEN FROM AFT LOOKING FORWARDS"), std::string::npos);
  EXPECT_NE(text.find("   EFFECT: (after multiplying by #blades/4) thrust="), std::string::npos);
}

}  // namespace
