// Engine gauges and the ECAM drawn headless for the sample trainer and the twin-jet, the
// ground-proximity warnings at their boundaries and on a scripted descent, and the crash screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "fal.h"
#include "flt.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "plat_window.h"
#include "pnl.h"
#include "region.h"
#include "panel_fixture.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {


class Gauges : public PanelScreen {
 protected:
  void fly(const char* file) {
    ASSERT_TRUE(start_panel(file));
    reset_engine_gauges();
    reset_GPWS();
    panplot();
    updatepanel();
  }
  void passes(int n) {
    for (int k = 0; k < n; k++) updatepanel();
  }
  // Whether a needle of colour 33 reaches along angle (position + 180) from the gauge centre.
  bool needle_at(int x, int y, int position) const {
    const int a = wrap360(position + 180);
    for (float r : {10.0f, 14.0f}) {
      const int px = static_cast<int>(static_cast<float>(x) + r * isin(a));
      const int py = static_cast<int>(static_cast<float>(y) - r * icos(a));
      bool hit = false;
      for (int dy = -1; dy <= 1 && !hit; dy++)
        for (int dx = -1; dx <= 1 && !hit; dx++) hit = pixel(px + dx, py + dy) == 33;
      if (!hit) return false;
    }
    return true;
  }
  static int gx(int row, int e) { return pan_os[18 + 4 * row + e] + pan_os[1]; }
  static int gy(int row) { return pan_os[30 + row]; }

};

TEST_F(Gauges, TrainerTachometerNeedleAtItsPosition) {
  fly(test_pilot::TRAINER);
  ASSERT_EQ(pln.entype, 1);
  ASSERT_FALSE(pln.ecam);
  const int x = gx(1, 0), y = gy(1);
  // Fractions of the scale's full 270 degrees and the dial position each gives.
  for (float fraction : {0.0f, 0.25f, 0.5f, 0.8f}) {
    const float rpm = fraction * 270.0f / pnl.tac_scale;
    flt.eng_speed[0] = rpm / con.rsctorpm;
    passes(2);
    const int p = round(rpm * pnl.tac_scale);
    EXPECT_NEAR(p, fraction * 270, 1);
    EXPECT_TRUE(needle_at(x, y, p)) << fraction;
    if (fraction > 0) {
      EXPECT_FALSE(needle_at(x, y, 0)) << "the old needle is erased";
    }
  }
  save("gauges_trainer.bmp");
}

TEST_F(Gauges, DialMovesOnlyBeyondTwoPositionsFuelFlowPins) {
  fly(test_pilot::TRAINER);
  const int x = gx(1, 0), y = gy(1);
  flt.eng_speed[0] = 90.0f / pnl.tac_scale / con.rsctorpm;
  passes(1);
  ASSERT_TRUE(needle_at(x, y, 90));
  flt.eng_speed[0] = 92.0f / pnl.tac_scale / con.rsctorpm;
  passes(1);
  EXPECT_TRUE(needle_at(x, y, 90)) << "a change of 2 positions leaves the needle";
  flt.eng_speed[0] = 1e30f;  // overspeed far past the scale: stays on the dial, no out-of-range read
  passes(1);
  flt.eng_speed[0] = NAN;
  passes(1);
}

TEST_F(Gauges, ExhaustTemperatureFollowsWithALag) {
  fly(test_pilot::TRAINER);
  flt.egt_shown[0] = 0;
  flt.egt_rat[0] = 1;
  passes(1);
  EXPECT_NEAR(flt.egt_shown[0], msc.dt, 1e-6);
  passes(200);
  EXPECT_NEAR(flt.egt_shown[0], 1, 0.01);
  const int x = gx(0, 0), y = gy(0);
  EXPECT_EQ(pixel(x + 21, y + 4), 33);
}

TEST_F(Gauges, TwinJetEngineGaugesAndEcamPages) {
  fly(test_pilot::TWINJET);
  ASSERT_EQ(pln.entype, 3);
  const int x0 = pan_os[1];
  // Its own panel has round dials: N1 needles of both engines.
  flt.N1[0] = flt.N1[1] = 50;
  passes(2);
  const int p = round(50 * pnl.n1_scale);
  EXPECT_TRUE(needle_at(gx(1, 0), gy(1), p));
  EXPECT_TRUE(needle_at(gx(1, 1), gy(1), p));
  save("gauges_twinjet.bmp");
  // The same aircraft with the engine display: the engine page shows the same needles.
  pln.ecam = 1;
  pnl.ecam_page = 4;
  reset_engine_gauges();
  panplot();
  passes(2);
  EXPECT_TRUE(needle_at(gx(1, 0), gy(1), p));
  EXPECT_TRUE(needle_at(gx(1, 1), gy(1), p));
  save("gauges_twinjet_page4.bmp");
  // Fuel page with the engines stopped: endurance and range stay readable numbers.
  for (float& f : flt.fuel_flow) f = 0;
  pnl.ecam_page = 5;
  init_ecam();
  pnl.redraw_eng = 1;
  passes(1);
  EXPECT_GT(count(47, x0 + 718, 290, x0 + 797, 405), 50);
  // The fuel figures stand on their labels' rows (the first label's dots fill rows 300..306).
  EXPECT_EQ(count(47, x0 + 718, 290, x0 + 755, 300), 0);
  EXPECT_GT(count(47, x0 + 718, 300, x0 + 755, 307), 20);
  save("gauges_twinjet_page5.bmp");
  // Flight-control page: slats moving show in colour 17.
  flt.slat_now = 0.2f;
  flt.slat_cmd = 1;
  pnl.ecam_page = 6;
  init_ecam();
  pnl.redraw_eng = 1;
  passes(1);
  EXPECT_EQ(pixel(x0 + 662 + 10, 307), 17);
  // Hydraulics page: the pressure pointers settle at the pressure.
  fal.hyd_press = 1;
  pnl.ecam_page = 7;
  init_ecam();
  pnl.redraw_eng = 1;
  passes(400);
  EXPECT_GT(count(33, x0 + 734 + 51, 357, x0 + 734 + 55, 362), 0);
  save("gauges_twinjet_page7.bmp");
  EXPECT_EQ(pnl.redraw_eng, 0);
}

TEST_F(Gauges, AfterburnerWordBesideTheFirstGauge) {
  fly(test_pilot::TWINJET);
  pln.burnerinc = 1000;
  flt.burner_on[0] = 1;
  passes(1);
  const int x = gx(0, 0) - 17, y = gy(0) + 12;
  EXPECT_GT(count(17, x - 2, y - 12, x + 40, y + 4), 5);
  flt.burner_on[0] = 0;
  passes(1);
  EXPECT_EQ(count(17, x - 2, y - 12, x + 40, y + 4), 0);
}

// ---------------------------------------------------------------- ground proximity

class Gpws : public ::testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    reset_GPWS();
    pln.bitchinbettyEQ = 1;
    pln.mgearx = 0;
    pln.mgearz = 0;
    pln.Vfe = 100;
    msc.warn_gpws = 1;
    msc.time_total = 10;
    geo.ground_h = 0;
    flt.sinthe = 0;
    flt.costhe = 1;
    flt.on_ground = 0;
    usr.gear_handle = 1;
    flt.kias = 150;
  }
  std::vector<int> check(float feet, float fpm) {
    flt.h = feet / con.mtrstoft;
    flt.vu = fpm / con.msctofpm;
    msc.time_total += 2.5f;
    update_GPWS();
    int out[8];
    const int n = gpws_warnings(out);
    return std::vector<int>(out, out + n);
  }
};

TEST_F(Gpws, SinkRateAndPullUpAtTheirBoundaries) {
  struct row {
    float feet, fpm;
    int want;  // 0 none
  };
  const row rows[] = {
      {1250, -2990, 0}, {1250, -3010, 11}, {1250, -4240, 11}, {1250, -4260, 12},
      {0.0f + 100, -1150, 0}, {100, -1170, 11}, {2600, -9000, 0},  // above 2500 ft nothing
  };
  for (const row& r : rows) {
    const std::vector<int> got = check(r.feet, r.fpm);
    if (r.want == 0)
      EXPECT_TRUE(got.empty()) << r.feet << " " << r.fpm;
    else
      EXPECT_EQ(got, std::vector<int>{r.want}) << r.feet << " " << r.fpm;
  }
}

TEST_F(Gpws, GearAndTerrainWithTheGearUp) {
  usr.gear_handle = 0;
  flt.kias = 100;  // exactly Vfe: neither
  EXPECT_TRUE(check(400, -100).empty());
  flt.kias = 99;
  EXPECT_EQ(check(400, -100), std::vector<int>{13});
  flt.kias = 101;
  EXPECT_EQ(check(400, -100), std::vector<int>{14});
  EXPECT_TRUE(check(600, -100).empty());
  EXPECT_TRUE(check(400, 100).empty()) << "climbing";
}

TEST_F(Gpws, ScriptedDescentCallsOutInOrderAndOnlyOnce) {
  EXPECT_TRUE(check(300, -500).empty());
  EXPECT_TRUE(check(60, -500).empty());
  EXPECT_EQ(check(5, -500), (std::vector<int>{24, 23, 22}));
  EXPECT_TRUE(check(4, -500).empty());
  // On the ground the callouts stay silent; after lift-off they wait for a climb past their heights.
  flt.on_ground = 1;
  EXPECT_TRUE(check(2, 0).empty());
  flt.on_ground = 0;
  EXPECT_TRUE(check(20, 500).empty());
  EXPECT_EQ(check(5, -100), std::vector<int>{24});
}

TEST_F(Gpws, ChecksAtMostEveryTwoSecondsAndOnlyWhenFitted) {
  flt.h = 5 / con.mtrstoft;
  flt.vu = 0;
  msc.time_total += 2.5f;
  update_GPWS();
  int out[8];
  EXPECT_EQ(gpws_warnings(out), 3);
  reset_GPWS();
  pln.bitchinbettyEQ = 0;
  update_GPWS();
  EXPECT_EQ(gpws_warnings(out), 0);
}

// ---------------------------------------------------------------- crash

TEST_F(Gauges, CrashShowsTheCrackedWindscreenAndRestartsOnTheRunway) {
  fly(test_pilot::TRAINER);
  const int before = count(20, 0, 0, 800, 600);
  msc.start_kind = 1000;
  msc.ice = 0;
  fal.works[ITEM_VACUUM] = 1;
  flt.vu = -12;
  bendmetal(0);
  EXPECT_GT(count(20, 0, 0, 800, 600), before) << "drops";
  EXPECT_GT(count(33, 0, 0, 800, 240), 0) << "cracks";
  save("gauges_crash.bmp");
  EXPECT_EQ(msc.start_kind, 900);
  EXPECT_EQ(flt.vu, 0.0f);
}

}  // namespace
