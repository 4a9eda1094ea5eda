// Jet engines: the spool law, thrust by density, Mach number and bypass kind, ram drag, the
// afterburner, the reverser, oil loss and the thrust vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>

#include "HL_TYPES_pln.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "jets.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"
#include "standard_air.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TMAX = 9786.0f;  // 2200 lbf
constexpr float SPOOL_TIME = 3.0f;
constexpr float FACE = 0.19f;    // m^2
// The spool fraction at which a running engine's N1 is 25 %.
const float IDLE_SPOOL = std::pow(0.25f, 1 / 1.75f);
// How far the spool is from idle toward full: the engine's own thrust grows from a hundredth of
// full at idle to full along it.
float above_idle(float spool) { return std::clamp((spool - IDLE_SPOOL) / (1 - IDLE_SPOOL), 0.0f, 1.0f); }

class JetTest : public testing::Test {
 protected:
  void SetUp() override {
    all_working_standard_air();
    fal.oil_factor = 1;
    wth.rho = 1.225f;
    wth.rho_ratio = 1;
    msc.dt = 0.025f;
    pln.entype = 3;
    pln.numen = 2;
    pln.tmax = TMAX;
    pln.spooltime = SPOOL_TIME;
    pln.facejet = FACE;
    pln.revthrustEQ = 1;
    for (int e = 0; e < PLN_PROPS; e++) {
      pln.cos_vertcant[e] = 1;
      flt.eng_running[e] = 1;
    }
    pln.yarm[0] = -1.3f;
    pln.yarm[1] = 1.3f;
  }

  // Runs one engine alone for `seconds`.
  void run(int eng, float seconds) {
    const int steps = static_cast<int>(std::lround(seconds / msc.dt));
    for (int i = 0; i < steps; i++) step(eng);
  }
  void step(int eng) {
    flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
    flt.L = flt.M = flt.N = 0;
    ajet(eng, pln.xarm[eng], pln.yarm[eng], pln.zarm[eng]);
  }
  void at_speed(float tas) {
    flt.tas = tas;
    flt.qbar = 0.5f * wth.rho * tas * tas;
    flt.mach = tas / 340.3f;
  }
  float ram_drag() const { return 0.3f * FACE * flt.qbar; }
};

TEST_F(JetTest, AnIdlingEngineSettlesAtAQuarterN1) {
  for (float start : {0.0f, 0.3f, 0.9f}) {
    flt.spool[0] = start;
    flt.N1[0] = 100 * std::pow(start, 1.75f);
    flt.throttle[0] = 0;
    run(0, 120);
    EXPECT_NEAR(flt.N1[0], 25.0f, 0.5f) << "from spool " << start;
  }
}

// Left to settle, static thrust follows the throttle from a hundredth of full at idle to full, and
// the engine turns from a quarter N1 up. The thrust grows with the spool above idle, which a low
// throttle does not reach (0.25 still idles).
TEST_F(JetTest, SettledThrustFollowsTheThrottleFromAHundredthAtIdle) {
  struct throttle_case {
    float throttle, share;
  };
  const throttle_case cases[] = {{0, 0.01f}, {0.25f, 0.01f}, {0.5f, 0.1405f}, {0.75f, 0.5703f}, {1, 1}};
  for (const throttle_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "throttle " << c.throttle);
    flt.spool[0] = IDLE_SPOOL;
    flt.N1[0] = 25;
    flt.throttle[0] = c.throttle;
    run(0, 120);
    EXPECT_NEAR(flt.thrust[0], TMAX * c.share, 0.02f * TMAX);
    EXPECT_NEAR(flt.spool[0], jet_spool_for(c.throttle), 0.01f);
    EXPECT_GT(flt.N1[0], 24.9f);
  }
  EXPECT_NEAR(jet_spool_for(0), IDLE_SPOOL, 1e-6f);
  EXPECT_EQ(jet_spool_for(1), 1.0f);
}

// N1 settles where the throttle's spool target puts it, 0.05 + 0.95 throttle to the power 1.75, and
// never below a quarter: the gauges and the engine sound read it.
TEST_F(JetTest, SettledN1FollowsTheSpoolLawAtEveryThrottle) {
  struct n1_case {
    float throttle, n1;
  };
  const n1_case cases[] = {{0, 25}, {0.25f, 25}, {0.5f, 32.4f}, {0.75f, 62.2f}, {1, 100}};
  for (const n1_case& c : cases) {
    flt.spool[0] = IDLE_SPOOL;
    flt.N1[0] = 25;
    flt.throttle[0] = c.throttle;
    run(0, 600);  // the spool only creeps up to its target
    EXPECT_NEAR(flt.N1[0], c.n1, 0.5f) << "throttle " << c.throttle;
  }
}

TEST_F(JetTest, SpoolUpFromIdleToFullFollowsTheSpoolLaw) {
  flt.spool[0] = IDLE_SPOOL;
  flt.N1[0] = 25;
  flt.throttle[0] = 1;
  // From a quarter N1 up the spool moves at 2 (1 - spool)^1.75 / spooltime: (1 - spool)^-0.75 grows
  // by 1.5 / spooltime per second, so 90 % of full spool takes this long.
  const float expected = (std::pow(0.1f, -0.75f) - std::pow(1 - IDLE_SPOOL, -0.75f)) * SPOOL_TIME / 1.5f;
  float t = 0;
  while (flt.spool[0] < 0.9f && t < 100) {
    step(0);
    t += msc.dt;
  }
  EXPECT_NEAR(t, expected, 0.03f * expected);
  EXPECT_NEAR(t, 2.7f * SPOOL_TIME, 0.1f * SPOOL_TIME);
  EXPECT_NEAR(flt.thrust[0], TMAX * (0.01f + 0.99f * above_idle(flt.spool[0])), 1.0f) << "static thrust from the spool";
}

TEST_F(JetTest, BelowAQuarterN1TheEngineOnlyWindsUpSlowly) {
  flt.spool[0] = 0.1f;
  flt.N1[0] = 100 * std::pow(0.1f, 1.75f);
  flt.throttle[0] = 1;
  step(0);
  EXPECT_NEAR(flt.spool[0], 0.1f + 0.04f * msc.dt / SPOOL_TIME, 1e-6f);
}

TEST_F(JetTest, AStoppedEngineRunsDownAndOnlyDragsItsIntake) {
  at_speed(100);
  flt.eng_running[0] = 0;
  flt.spool[0] = 0.8f;
  flt.N1[0] = 100 * std::pow(0.8f, 1.75f);
  const float rundown = 3 * std::pow(flt.N1[0] / 100, 2.0f) * msc.dt / SPOOL_TIME;
  step(0);
  EXPECT_NEAR(flt.spool[0], 0.8f - rundown, 1e-6f);
  EXPECT_NEAR(flt.thrust[0], -ram_drag(), 1e-2f);
}

TEST_F(JetTest, TheReverserOnlyReversesTheEnginesOwnThrust) {
  at_speed(60);
  struct reverse_case {
    int running;
    float spool;
  };
  const reverse_case cases[] = {{1, 1.0f}, {1, IDLE_SPOOL}, {1, 0.05f}, {0, 0.2f}};
  for (const reverse_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "running " << c.running << " spool " << c.spool);
    flt.eng_running[0] = c.running;
    flt.throttle[0] = c.spool;
    flt.reverser[0] = 0;
    flt.spool[0] = c.spool;
    flt.N1[0] = 100 * std::pow(c.spool, 1.75f);
    const flightstruct start = flt;
    step(0);
    const float forward = flt.thrust[0];
    flt = start;
    flt.reverser[0] = 1;
    step(0);
    const float reverse = flt.thrust[0];
    // Forward thrust is the engine's own minus the intake's ram drag of a part-spooled engine.
    const float drag = c.running ? ram_drag() * (1 - above_idle(flt.spool[0])) : ram_drag();
    EXPECT_NEAR(reverse, -REVERSE_SHARE * (forward + drag) - drag, 1e-2f);
    EXPECT_LT(reverse, 0) << "reversing never pushes forward";
  }
}

TEST_F(JetTest, ReverseThrustIsFortyPercentAfterburnerIncluded) {
  pln.burnerinc = 4000;
  flt.burner_on[0] = 1;
  flt.spool[0] = 1;
  flt.N1[0] = 100;
  flt.throttle[0] = 1;
  flt.reverser[0] = 1;
  step(0);
  EXPECT_NEAR(flt.thrust[0], -0.4f * (TMAX + 4000), 0.5f);
  pln.revthrustEQ = 0;
  step(0);
  EXPECT_NEAR(flt.thrust[0], TMAX + 4000, 0.5f) << "no reverser fitted: the lever does nothing";
}

TEST_F(JetTest, ThrustLapsesWithDensityAndMachByBypass) {
  struct lapse_case {
    int bypass;
    float mach, sigma, factor;
  };
  const lapse_case cases[] = {
      {0, 0.0f, 1.0f, 1.0f},   {0, 0.5f, 0.5f, 0.5f * 1.075f},
      {0, 1.2f, 1.0f, 2.4f * 1.44f / (0.4f * 1.44f + 2) * 0.5f},
      {1, 1.5f, 1.0f, 2.4f * 2.25f / (0.4f * 2.25f + 2) * 1.75f},
      {1, 3.0f, 1.0f, 2.4f * 9 / (0.4f * 9 + 2) * 1.0f},
  };
  for (const lapse_case& c : cases) {
    pln.bypass = c.bypass;
    wth.rho_ratio = c.sigma;
    flt.mach = c.mach;
    flt.qbar = 0;
    flt.spool[0] = 1;
    flt.N1[0] = 100;
    flt.throttle[0] = 1;
    step(0);
    EXPECT_NEAR(flt.thrust[0], TMAX * c.factor, 0.5f) << "bypass " << c.bypass << " Mach " << c.mach;
  }
}

TEST_F(JetTest, OilLossScalesThrustAndN1) {
  fal.works[ITEM_OIL + 1] = 0;
  fal.oil_factor = 0.25f;
  flt.spool[1] = 1;
  flt.N1[1] = 100;
  flt.throttle[1] = 1;
  step(1);
  EXPECT_NEAR(flt.thrust[1], 0.25f * TMAX, 0.5f);
  EXPECT_NEAR(flt.N1[1], 25.0f, 0.01f);
}

TEST_F(JetTest, ThrustActsAlongTheVectorAtTheEngine) {
  flt.spool[1] = 1;
  flt.N1[1] = 100;
  flt.throttle[1] = 1;
  pln.zarm[1] = 0.5f;
  step(1);
  EXPECT_NEAR(flt.F_axil_prop, TMAX, 0.5f);
  EXPECT_NEAR(flt.N, -TMAX * 1.3f, 1.0f) << "the right engine yaws the nose left";
  EXPECT_NEAR(flt.M, -TMAX * 0.5f, 1.0f) << "above the reference point it pitches the nose down";

  pln.vertcant[1] = 90;
  pln.sin_vertcant[1] = 1;
  pln.cos_vertcant[1] = std::cos(PI / 2);
  step(1);
  EXPECT_NEAR(flt.F_nrml_prop, TMAX, 0.5f);
  EXPECT_NEAR(flt.F_axil_prop, 0.0f, 0.01f);
  EXPECT_EQ(flt.F_side_prop, 0.0f);
}

TEST_F(JetTest, NoSpoolTimeStaysFinite) {
  pln.spooltime = 0;
  flt.throttle[0] = 1;
  run(0, 5);
  EXPECT_TRUE(std::isfinite(flt.spool[0]));
  EXPECT_NEAR(flt.spool[0], 1.0f, 0.05f);
}

TEST_F(JetTest, JetsRunsEveryEngine) {
  for (int e = 0; e < 2; e++) {
    flt.spool[e] = 1;
    flt.N1[e] = 100;
    flt.throttle[e] = 1;
  }
  jets();
  EXPECT_NEAR(flt.F_axil_prop, 2 * TMAX, 1.0f);
  EXPECT_NEAR(flt.N, 0.0f, 1.0f) << "two engines cancel in yaw";
}

TEST_F(JetTest, TheCycleDumpNamesTheEngine) {
  std::ostringstream out;
  std::ostream* saved = flight_report;
  flight_report = &out;
  usr.dumping = 1;
  step(0);
  usr.dumping = 0;
  flight_report = saved;
  EXPECT_NE(out.str().find("JET ENGINE"), std::string::npos);
  EXPECT_NE(out.str().find("   longitudinal thrust vector="), std::string::npos);
}

}  // namespace
