// The periodic events: their cadences per simulated second, the failure rolls per reliability
// mode and the items each mode may fail, gravity, ice, fuel, engines, hydraulics, oil, the speed
// warnings, the weather trend, the path record, the storm at the aircraft, the glideslope
// warning, the animated surfaces and gear, and the slat and ground-effect factors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "HL_TYPES.h"
#include "events.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "frame.h"
#include "msc.h"
#include "plat_box.h"
#include "pnl.h"
#include "pth.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "test_support.h"
#include "usr.h"
#include "weather.h"
#include "wth.h"
#include "standard_air.h"

namespace {

// Drives the periodic event functions directly: a test sets fields in the global state structs,
// calls mod_evt (ten per second), mod_sec (once a second) or mod_semisec (twice a second), and
// reads the results back from the same globals. The fixture rebuilds that shared state before each
// test, so a test states just what differs from a working aircraft in standard air. Simulated time
// stands still unless a test moves msc.time_total, which has to happen before the event that
// should see it. Derived fixtures call this SetUp first and then add their own weather or radio
// setup on top.
class Events : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    // app_path is a global that outlives the test, so it points at a scratch folder here and
    // TearDown puts the saved bytes back.
    std::snprintf(app_path, sizeof app_path, "%s", scratch_folder("events").c_str());
    all_working_standard_air();
    reset_wxcalc_state();
    reset_event_state();
    geo.apt_last = -1;
    msc.start_apt = -1;
    pln.m_fuel = 1000;
    // Mode 1 never fails by itself, so the failures a test sees are those it asks for by changing
    // a mode.
    for (int m = 0; m < FAIL_MODES; m++) {
      fal.fail_mode[m] = 1;
      fal.fail_mtbf[m] = 10;
    }
    wth.visibility = 10 * con.nmtomtrs;
    wth.cloud_base = 3000;
    wth.cloud_tops = 6000;
    wth.storm_level = wth.wind_level = wth.shear_level = 1;
    // Trend 4 holds the weather steady; the trend tests switch to 1 to make it move.
    wth.trend = 4;
    wth.temp_k = 288.15f;
    msc.dt = 0.05f;
    msc.frames_per_tenth = 2;
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }

  // n seconds of the once-a-second event.
  void seconds(int n) {
    // The clock moves before the call because the event works from the time elapsed since its last
    // run; calling mod_sec without moving msc.time_total burns no fuel.
    for (int k = 0; k < n; k++) {
      msc.time_total += 1;
      mod_sec();
    }
  }
  char saved_app_path[sizeof app_path];
};

// ---- cadences

class Cadence : public Events, public testing::WithParamInterface<float> {};

TEST_P(Cadence, EachRunsAtItsRateInsideTheTenthTick) {
  msc.dt = GetParam();
  // A tenth is rounded to whole frames: a step of 0.035 s gives 3 frames (0.105 s), and 0.07 s
  // gives 1 frame (0.07 s).
  msc.frames_per_tenth = frames_per_tenth_for(msc.dt);
  const int fpt = msc.frames_per_tenth;
  int tenths = 0, secs = 0, halves = 0;
  const int cadence_seconds = 20;
  // As the main loop counts: the frame, the step with its events, then the ten-per-second tick.
  for (int frame = 0; frame < cadence_seconds * 10 * fpt; frame++) {
    msc.frame_ctr++;
    // The due bits are asked for after frame_ctr has moved on and before tenth_second_work, which
    // keeps the order of the main loop. Swapping these steps would shift the events against the
    // tenth counter.
    const int due = periodic_events_due(msc.frame_ctr, msc.frames_per_tenth, msc.tenth_ctr);
    if (due & EVENT_TENTH) {
      mod_evt();
      tenths++;
    }
    // The second and half-second events may fall due only in a frame that also carries the tenth,
    // and they run after mod_evt in that frame.
    if (due & EVENT_SECOND) {
      ASSERT_TRUE(due & EVENT_TENTH);
      mod_sec();
      secs++;
    }
    if (due & EVENT_HALF_SECOND) {
      ASSERT_TRUE(due & EVENT_TENTH);
      mod_semisec();
      halves++;
    }
    msc.time_total += msc.dt;
    if (msc.frame_ctr % msc.frames_per_tenth == 0) tenth_second_work();
  }
  // These counts follow ticks, not time: 20 x 10 tenths give 200, 20 and 40 whatever the time step
  // is.
  EXPECT_EQ(tenths, cadence_seconds * 10);
  EXPECT_EQ(secs, cadence_seconds);
  EXPECT_EQ(halves, cadence_seconds * 2);
  // Per simulated second: exactly the rates where a tenth is a whole number of frames; otherwise
  // the tenth is the nearest whole number of frames.
  const float simulated = msc.time_total;
  // The rate per simulated second shows the rounding of the tenth. At 0.05 s it is 0.1 / (2 x
  // 0.05) = 1, at 0.035 s it is 0.1 / 0.105 = 0.95, and at 0.07 s it is 0.1 / 0.07 = 1.43.
  const float per_second = 0.1f / (fpt * msc.dt);
  EXPECT_NEAR(secs / simulated, per_second, 1e-3f);
  EXPECT_NEAR(tenths / simulated, 10 * per_second, 1e-2f);
  if (std::fabs(fpt * msc.dt - 0.1f) < 1e-6f) {
    EXPECT_NEAR(secs / simulated, 1.0f, 1e-3f);
  }
  // The blink counter runs from 0 to 60 and wraps, so 200 tenths leave it at 200 - 3 x 61 = 17.
  EXPECT_EQ(scn.blink, tenths % 61);
}

INSTANTIATE_TEST_SUITE_P(TimeSteps, Cadence, testing::Values(0.01f, 0.02f, 0.035f, 0.05f, 0.07f, 0.1f));

// ---- failure rolls

struct rollcase {
  int mode;       // 1 always working, 2 mean time, 3 inoperative
  float mtbf;     // minutes
  float chance;   // per 1000, squared per call
  int calls;
  // One call stands for one second, so a mean time of 10 minutes gives 1/600. A chance of 10 adds
  // (10/1000) squared = 1e-4.
  double p;       // expected failures per call
};

class FailureRolls : public Events, public testing::WithParamInterface<rollcase> {};

TEST_P(FailureRolls, FailAsOftenAsTheModeSays) {
  const rollcase& c = GetParam();
  fal.fail_mode[5] = c.mode;
  fal.fail_mtbf[5] = c.mtbf;
  fal.fail_chance = c.chance;
  long failed = 0;
  for (int n = 0; n < c.calls; n++) failed += failme(5);
  const double expected = c.p * c.calls;
  const double sigma = std::sqrt(c.calls * c.p * (1 - c.p));
  // Five standard deviations keep a random run from failing by luck: 300000 calls at 1/60 expect
  // 5000 with a tolerance of about 351. Where p is 0 or 1 the deviation is zero, and the remaining
  // 0.5 demands the exact count.
  EXPECT_NEAR(static_cast<double>(failed), expected, 5 * sigma + 0.5) << "mode " << c.mode;
}

// Mode 1 still fails at 1e-4 when fail_chance is 10, because that roll is separate from the mode.
// In the last case the second roll counts only where the first did not fail, hence the factor (1 -
// 1/3600).
INSTANTIATE_TEST_SUITE_P(
    Modes, FailureRolls,
    testing::Values(rollcase{1, 10, 0, 200000, 0}, rollcase{3, 10, 0, 1000, 1}, rollcase{2, 1, 0, 300000, 1.0 / 60},
                    rollcase{2, 10, 0, 600000, 1.0 / 600}, rollcase{2, 60, 0, 1800000, 1.0 / 3600},
                    rollcase{2, 600, 0, 3600000, 1.0 / 36000}, rollcase{1, 10, 10, 3000000, 1e-4},
                    rollcase{2, 60, 10, 1800000, 1.0 / 3600 + 1e-4 * (1 - 1.0 / 3600)}));

TEST_F(Events, NoSuchModeNeverFails) {
  // At 1000 the extra roll has a probability of 1, so a result of 0 can come only from the range
  // check on the mode number.
  fal.fail_chance = 1000;
  EXPECT_EQ(failme(-1), 0);
  EXPECT_EQ(failme(FAIL_MODES), 0);
}

// Every mode inoperative: one second fails exactly the items whose condition holds.
struct fitcase {
  const char* what;
  void (*fit)();
  std::set<int> fixed;        // items that fail
  // Which engine's item fails is not fixed, so these groups are checked by count and range instead
  // of by item number.
  int engine_items;           // engine-dependent groups that fail one item among the fitted engines
};

class FailureItems : public Events, public testing::WithParamInterface<fitcase> {};

TEST_P(FailureItems, OnlyFittedSystemsFail) {
  const fitcase& c = GetParam();
  // With each mode inoperative a single second is enough: whatever still works afterwards was held
  // back by its fitting condition and not by luck.
  for (int m = 0; m < FAIL_MODES; m++) fal.fail_mode[m] = 3;
  c.fit();
  seconds(1);
  std::set<int> failed;
  for (int i = 0; i < FAIL_ITEMS; i++)
    if (!fal.works[i]) failed.insert(i);
  std::set<int> per_engine;
  // Whatever failed beyond the fixed list must belong to an engine group. The twin jet's 4 are one
  // each of engine, governor, reverser and oil; the helicopter has no reverser and gets 3.
  for (int i : failed)
    if (!c.fixed.count(i)) per_engine.insert(i);
  for (int i : c.fixed) EXPECT_TRUE(failed.count(i)) << "item " << i;
  EXPECT_EQ(static_cast<int>(per_engine.size()), c.engine_items) << testing::PrintToString(per_engine);
  const int numen = pln.numen;
  for (int i : per_engine) {
    // The governor range keeps one slot even without engines, since the glider fails the governor
    // item of engine 0. The other ranges are empty when numen is 0.
    bool engine_group = (i >= ITEM_ENGINE && i < ITEM_ENGINE + numen) ||
                        (i >= ITEM_GOVERNOR && i < ITEM_GOVERNOR + (numen ? numen : 1)) ||
                        (i >= ITEM_REVERSER && i < ITEM_REVERSER + numen) || (i >= ITEM_OIL && i < ITEM_OIL + numen);
    EXPECT_TRUE(engine_group) << "item " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Aircraft, FailureItems,
    testing::Values(
        // A glider with round gauges: vacuum, instruments, controls, trims, panel lights, autopilot,
        // and the governor of its engine 0 (the governor mode asks for no engine).
        fitcase{"glider", [] { pln.paneltype = 1; }, {0, 1, 2, 3, 4, 5, 6, 14, 15, 27, 29, 39, 40}, 1},
        fitcase{"twin jet with everything",
                [] {
                  pln.paneltype = 2;
                  pln.numen = 2;
                  pln.entype = 3;
                  pln.ailnEQ = pln.flapEQ = pln.slatEQ = pln.gearEQ = 1;
                  pln.ff_hydraulic = pln.revthrustEQ = pln.antiiceEQ = 1;
                },
                {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 34, 39, 40},
                4},
        fitcase{"helicopter",
                [] {
                  pln.paneltype = 1;
                  pln.is_heli = 1;
                  pln.numen = 1;
                  pln.entype = 2;
                },
                {0, 1, 2, 3, 4, 5, 6, 14, 15, 18, 27, 29, 39, 40, 41},
                3}));

TEST_F(Events, VacuumFailureStartsTheGyroDrift) {
  pln.paneltype = 1;
  fal.fail_mode[0] = 3;
  seconds(1);
  EXPECT_EQ(fal.works[ITEM_VACUUM], 0);
  EXPECT_FLOAT_EQ(fal.vac_fail_time, msc.time_total);
  // The drift can go either way, so its size is what gets checked: 10 to 40 for the first gyro and
  // 10 to 20 for the second.
  EXPECT_GE(std::fabs(fal.gyro_drift[0]), 10);
  EXPECT_LE(std::fabs(fal.gyro_drift[0]), 40);
  EXPECT_GE(std::fabs(fal.gyro_drift[1]), 10);
  EXPECT_LE(std::fabs(fal.gyro_drift[1]), 20);
}

TEST_F(Events, AnEngineFailureTurnsTheEcamPage) {
  pln.numen = 1;
  pln.entype = 1;
  pln.ecam = 1;
  pnl.ecam_page = 4;
  fal.fail_mode[1] = 3;  // airspeed indicator: no ECAM event
  seconds(1);
  EXPECT_EQ(pnl.ecam_page, 4);
  // With a single engine fitted, the item that fails can only be ITEM_ENGINE itself, which makes
  // the exact check below possible.
  fal.fail_mode[9] = 3;
  seconds(1);
  EXPECT_EQ(fal.works[ITEM_ENGINE], 0);
  EXPECT_EQ(pnl.ecam_page, 8);
}

// ---- once a second

TEST_F(Events, GravityAtAltitude) {
  for (float h : {0.0f, 1000.0f, 10000.0f, 100000.0f}) {
    flt.h = h;
    seconds(1);
    // The expected value is the inverse-square law from the earth's centre, summed in double so
    // that a small height is not lost beside the radius.
    const double r = static_cast<double>(con.rearth) + h;
    EXPECT_NEAR(wth.gravity, con.muearth / (r * r), 1e-4) << h;
  }
  flt.h = 0;
  seconds(1);
  EXPECT_NEAR(wth.gravity, 9.798f, 1e-3);
}

struct icecase {
  const char* what;
  float celsius;
  int cloud_type, above_tops, below_bases, anti_ice;
  float ice, after_10s;
  int icing;
};

class Ice : public Events, public testing::WithParamInterface<icecase> {};

TEST_P(Ice, AccretesInCloudAndShedsInWarmAir) {
  const icecase& c = GetParam();
  wth.temp_k = c.celsius + 273.15f;
  wth.cloud_type = c.cloud_type;
  scn.abovetops = c.above_tops;
  scn.belowbases = c.below_bases;
  pnl.antiice_on = c.anti_ice;
  msc.ice = c.ice;
  seconds(10);
  EXPECT_NEAR(msc.ice, c.after_10s, 2e-5) << c.what;
  EXPECT_EQ(msc.icing, c.icing) << c.what;
}

// Ice grows by 0.00333 a second in cloud, so ten seconds add 0.0333. The range includes -20 but
// not -25. Warm air takes off 0.000333 per degree and second: at 5 degrees 0.1 falls to 0.08335 in
// ten seconds, and ice that is already 0 does not go negative.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Ice,
    testing::Values(icecase{"in cloud at -10", -10, 1, 0, 0, 0, 0, 0.0333f, 1},
                    icecase{"in cloud at -20", -20, 1, 0, 0, 0, 0.1f, 0.1333f, 1},
                    icecase{"below the base", -10, 1, 0, 1, 0, 0.1f, 0.1f, 0},
                    icecase{"clear sky", -10, 0, 0, 0, 0, 0.1f, 0.1f, 0},
                    icecase{"colder than -20", -25, 1, 0, 0, 0, 0.1f, 0.1f, 0},
                    icecase{"anti-ice on", -10, 1, 0, 0, 1, 0.05f, 0, 0},
                    icecase{"warm air at 5", 5, 0, 0, 0, 0, 0.1f, 0.1f - 10 * 5 * 0.000333f, 0},
                    icecase{"no ice at 5", 5, 0, 0, 0, 0, 0, 0, 0}));

TEST_F(Events, IceStopsAtItsBound) {
  wth.temp_k = 263.15f;
  wth.cloud_type = 1;
  // Without the bound, 600 seconds at 0.00333 would reach about 2.
  seconds(600);
  EXPECT_FLOAT_EQ(msc.ice, ICE_MAX);
}

TEST_F(Events, AntiIceNeedsItsItem) {
  wth.temp_k = 263.15f;
  wth.cloud_type = 1;
  pnl.antiice_on = 1;
  // The switch is on but its item has failed, so ice grows exactly as if the switch were off.
  fal.works[ITEM_ANTI_ICE] = 0;
  seconds(10);
  EXPECT_NEAR(msc.ice, 0.0333f, 1e-5);
}

TEST_F(Events, FuelBurnsOnceASecondAndNeverComesBack) {
  pln.numen = 2;
  pln.m_fuel = 100;
  flt.fuel = 50;
  flt.fuel_flow[0] = 0.1f;
  flt.fuel_flow[1] = 0.2f;
  flt.fuel_flow[2] = 5;  // no third engine
  // The first call only sets the reference time and burns nothing. The ten seconds after it burn
  // 10 x (0.1 + 0.2) = 3, which takes 50 down to 47.
  mod_sec();             // the clock starts
  seconds(10);
  EXPECT_NEAR(flt.fuel, 47, 1e-4);
  // Setting the clock back makes the elapsed time negative. The burn must then be skipped, or fuel
  // would be added.
  msc.time_total = 0;  // a new start
  mod_sec();
  EXPECT_NEAR(flt.fuel, 47, 1e-4);
  // One second now asks for 100.2 with 47 left, so the tank has to stop at 0.
  flt.fuel_flow[0] = 100;
  seconds(1);
  EXPECT_EQ(flt.fuel, 0);
}

TEST_F(Events, EnginesRunWithFuelMixtureAndTheirItem) {
  pln.numen = 3;
  pln.entype = 1;
  flt.fuel = 10;
  for (float& m : flt.mix_power) m = 1;
  // An engine runs only if it is fitted, has fuel and mixture, and its item works. Engine 1 stops
  // for its item, and index 3 stays at 0 because three engines are fitted.
  fal.works[ITEM_ENGINE + 1] = 0;
  seconds(1);
  EXPECT_EQ(flt.eng_running[0], 1);
  EXPECT_EQ(flt.eng_running[1], 0);
  EXPECT_EQ(flt.eng_running[2], 1);
  EXPECT_EQ(flt.eng_running[3], 0);
  flt.fuel = 0;
  seconds(1);
  for (int e = 0; e < 4; e++) EXPECT_EQ(flt.eng_running[e], 0);
}

struct hydcase {
  const char* what;
  void (*fit)();
  float pressure;
  int rat_out;
};

class Hydraulics : public Events, public testing::WithParamInterface<hydcase> {};

TEST_P(Hydraulics, PressureFromPumpsRatAndFailure) {
  const hydcase& c = GetParam();
  msc.time_total = 1000;
  // Equal times mean that no time has elapsed, so mod_sec burns no fuel and the pressure follows
  // from the state set here alone.
  evs.last_time = 1000;
  flt.fuel = 10;
  for (float& m : flt.mix_power) m = 1;
  // The case runs after the fuel and mixture defaults so that it can override them, as the ram-air
  // turbine cases do with fuel 0.
  c.fit();
  mod_sec();
  EXPECT_NEAR(fal.hyd_press, c.pressure, 1e-4) << c.what;
  EXPECT_EQ(fal.rat_out, c.rat_out) << c.what;
}

// A helicopter's pressure is its speed ratio, 30/40 = 0.75. The pump cases fit 0.7 + 0.2 x speed
// ratio: 100/200 on pistons, or a mean N1 of 50 percent, gives 0.8. The turbine gives 200/400 =
// 0.5. A limit of zero counts as a ratio of 0 instead of being divided by. A failed item overrides
// even the aircraft without hydraulic controls, which would otherwise read 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Hydraulics,
    testing::Values(
        hydcase{"no hydraulic controls", [] { pln.numen = 1, pln.entype = 1; }, 1, 0},
        hydcase{"helicopter without hydraulic controls",
                [] {
                  pln.is_heli = 1, pln.numen = 1, pln.entype = 2, pln.omegamax = 40;
                  flt.eng_speed[0] = 30;
                },
                0.75f, 0},
        hydcase{"helicopter without a maximum speed", [] { pln.is_heli = 1, flt.eng_speed[0] = 30; }, 0, 0},
        hydcase{"twin jet",
                [] {
                  pln.ff_hydraulic = 1, pln.numen = 2, pln.entype = 3;
                  flt.N1[0] = 40, flt.N1[1] = 60;
                },
                0.8f, 0},
        hydcase{"piston pumps",
                [] {
                  pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 1, pln.omegamax = 200;
                  flt.eng_speed[0] = 100;
                },
                0.8f, 0},
        hydcase{"pumps without a maximum speed",
                [] { pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 1, flt.eng_speed[0] = 100; }, 0.7f, 0},
        hydcase{"ram-air turbine",
                [] {
                  pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 3, pln.Vne = 400;
                  flt.fuel = 0, flt.kias = 200;
                },
                0.5f, 1},
        hydcase{"ram-air turbine without Vne",
                [] { pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 3, flt.fuel = 0, flt.kias = 200; }, 0, 1},
        hydcase{"ram-air turbine on the ground",
                [] {
                  pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 3, pln.Vne = 400;
                  flt.fuel = 0, flt.on_ground = 1;
                },
                0.7f, 0},
        hydcase{"above 20000 m",
                [] { pln.ff_hydraulic = 1, pln.numen = 1, pln.entype = 3, flt.fuel = 0, flt.h = 25000; }, 1, 1},
        hydcase{"failed 45 s ago",
                [] {
                  fal.works[ITEM_HYDRAULICS] = 0;
                  evs.time_hyd_fail = 955;
                },
                0.425f, 0}));

TEST_F(Events, OilPressureLossFadesThePowerOverFiveMinutes) {
  msc.time_total = 500;
  evs.last_time = 500;
  mod_sec();
  EXPECT_EQ(fal.oil_factor, 1);
  fal.works[ITEM_OIL + 2] = 0;
  // The failure lies 150 s back out of 300, so the factor is 1 - 150/300 = 0.5. At 700 s it lies
  // 350 s back, and the factor stops at 0 instead of going negative.
  evs.time_oil_fail = 350;
  mod_sec();
  EXPECT_NEAR(fal.oil_factor, 0.5f, 1e-5);
  msc.time_total = 700;
  mod_sec();
  EXPECT_EQ(fal.oil_factor, 0);
}

TEST_F(Events, StickForcesNeedNoMaximumSpeed) {
  pln.is_heli = 1;
  flt.eng_speed[0] = 30;
  EXPECT_EQ(stick_spring_force(), 0);
  // The -1 values show whether the call writes its outputs. Without a maximum speed it still
  // reports vibration, with magnitude 0 and a frequency.
  int m = -1, f = -1;
  EXPECT_EQ(stick_vibration(&m, &f), 1);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(f, 4);  // 30 rad/s is 4.8 turns a second
  pln.omegamax = 40;
  EXPECT_EQ(stick_spring_force(), 28);  // 0.5 x 0.75^2
  pln.is_heli = 0;
  pln.numen = 2;
  // The two engines turn at 30 and 10, so the vibration below works from their mean of 20 against
  // a maximum of 40.
  flt.eng_speed[1] = 10;
  flt.vne_ratio_sqd = 0.5f;
  EXPECT_EQ(stick_spring_force(), 37);
  stick_vibration(&m, &f);
  EXPECT_EQ(m, 15);  // trunc(20/40 x 20) = 10, halved plus 10
  pln.entype = 3;
  EXPECT_EQ(stick_vibration(&m, &f), 0);
}

TEST_F(Events, RedlineAndFlapWarningsShowOnce) {
  msc.warn_redline = msc.warn_flaps = 1;
  pln.Vne = 200;
  pln.Vfe = 100;
  pln.asi_units = 2;
  flt.kias = 230;
  // The box count runs on across tests, so the checks compare with its value at the start.
  const int boxes = plat_box_count();
  seconds(2);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("You just busted the redline speed."), std::string::npos);
  EXPECT_EQ(flt.surface_lost, 1);

  // 150 lies under the redline of 200 but over the flap limit of 100, so this part can raise the
  // flap warning alone.
  flt.kias = 150;
  flt.flap_req = 10;
  seconds(2);
  EXPECT_EQ(plat_box_count(), boxes + 2);
  EXPECT_NE(plat_last_box_text().find("You just extended the flaps above Vfe."), std::string::npos);
  EXPECT_EQ(flt.flap_damage, 1);
  flt.flap_req = 0;
  seconds(1);
  EXPECT_EQ(flt.flap_damage, 0);
}

TEST_F(Events, MilesPerHourPanelsWarnOnTheirUnit) {
  msc.warn_redline = 1;
  pln.Vne = 200;
  pln.asi_units = 1;
  // The warning comes at 10 percent over Vne, here 220, compared in the panel's unit. 192 knots is
  // under 200 as it stands, so a warning at this speed proves that the conversion to miles per
  // hour was made.
  flt.kias = 191;  // 219.65 mph
  seconds(1);
  EXPECT_EQ(flt.surface_lost, 0);
  flt.kias = 192;  // 220.8 mph
  seconds(1);
  EXPECT_EQ(flt.surface_lost, 1);
}

TEST_F(Events, WarningsNeedTheirLimitsAndSwitches) {
  pln.asi_units = 2;
  flt.kias = 300;
  flt.flap_req = 50;
  // A limit of zero means that there is none; otherwise any speed would exceed it.
  msc.warn_redline = msc.warn_flaps = 1;  // no Vne, no Vfe
  seconds(1);
  EXPECT_EQ(flt.surface_lost, 0);
  EXPECT_EQ(flt.flap_damage, 0);
  pln.Vne = 200;
  pln.Vfe = 100;
  msc.warn_redline = msc.warn_flaps = 0;
  seconds(1);
  EXPECT_EQ(flt.surface_lost, 0);
  EXPECT_EQ(flt.flap_damage, 0);
}

TEST_F(Events, TrendMovesTheSwitchedSettings) {
  wth.trend = 1;  // rapidly deteriorating
  wth.change_on[0] = wth.change_on[1] = 1;
  // One second moves each value by 1/500: the cloud base sinks from 3000 to 2994 and the tops rise
  // from 6000 to 6012.
  seconds(1);
  EXPECT_NEAR(wth.visibility, 10 * con.nmtomtrs * 499 / 500, 0.01);
  EXPECT_NEAR(wth.cloud_base, 3000.0f * 499 / 500, 1e-3);
  EXPECT_NEAR(wth.cloud_tops, 6000.0f * 501 / 500, 1e-3);
  wth.trend = 4;
  const float vis = wth.visibility;
  seconds(5);
  EXPECT_EQ(wth.visibility, vis);
}

TEST_F(Events, DeterioratingTrendRaisesThePrecipitation) {
  wth.trend = 1;
  wth.change_on[2] = 1;
  seconds(100);
  // 100 steps of 0.01 take the level from 1 to 2, and the tolerance allows for one step more or
  // less.
  EXPECT_NEAR(wth.storm_level, 2, 0.011);  // a hundredth every second at |del| 1
}

// ---- ten per second

TEST_F(Events, PathRecordsEveryTenMetresAndWraps) {
  // 5 m from the start is too close for a new point. 11 m is far enough, and it writes slot 1 and
  // clears slot 2, which marks the break between the newest and the oldest point.
  flt.loc_x = 5;
  mod_evt();
  EXPECT_EQ(pth.wr_index, 0);
  flt.loc_x = 11;
  mod_evt();
  EXPECT_EQ(pth.wr_index, 1);
  EXPECT_EQ(pth.pt[1].x, 11);
  EXPECT_EQ(pth.pt_valid[1], 1);
  EXPECT_EQ(pth.pt_valid[2], 0);
  // From the last slot the index wraps to 0. Slot 1 was valid from the earlier record, so finding
  // it cleared shows that the break moves along with the wrap.
  pth.wr_index = PATH_POINTS - 1;
  pth.pt_valid[0] = 1;
  flt.loc_y = 100;
  flt.psi180 = 90;
  mod_evt();
  EXPECT_EQ(pth.wr_index, 0);
  EXPECT_EQ(pth.pt_valid[0], 1);
  EXPECT_EQ(pth.pt_valid[1], 0);
  EXPECT_FLOAT_EQ(pth.pt[0].z, 100);
  EXPECT_NEAR(pth.pt[0].psi, M_PI / 2, 1e-6);
  pth.wr_index = 123456;  // damaged
  mod_evt();
  EXPECT_TRUE(pth.wr_index >= 0 && pth.wr_index < PATH_POINTS);
}

class Storm : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    saved[0] = grid_x[0][0];
    saved[1] = grid_z[0][0];
    saved[2] = grid_x[REGION_NI - 1][REGION_NJ - 1];
    saved[3] = grid_z[REGION_NI - 1][REGION_NJ - 1];
    // One metre per storm cell.
    grid_x[0][0] = 0;
    grid_z[0][0] = 0;
    grid_x[REGION_NI - 1][REGION_NJ - 1] = STORM_NI;
    grid_z[REGION_NI - 1][REGION_NJ - 1] = STORM_NJ;
    wth.storm_level = 3;
  }
  // The base TearDown restores only app_path, so the grid corners have to be put back here.
  void TearDown() override {
    grid_x[0][0] = saved[0];
    grid_z[0][0] = saved[1];
    grid_x[REGION_NI - 1][REGION_NJ - 1] = saved[2];
    grid_z[REGION_NI - 1][REGION_NJ - 1] = saved[3];
    Events::TearDown();
  }
  float saved[4];
};

TEST_F(Storm, MeanOverTheBlockRoundTheAircraft) {
  wth.storm_field[300][200] = 1;
  wth.storm_field[302][198] = 0.5f;
  wth.storm_field[303][200] = 7;  // outside the block
  flt.loc_x = 300.5;
  flt.loc_y = 200.5;
  mod_evt();
  // The block is 5 x 5 cells, two to each side of cell [300][200], so [302][198] is its corner and
  // [303][200] lies outside. At storm level 3 the result is twice the mean: 2 x 1.5 / 25 = 0.12.
  EXPECT_NEAR(wth.storm_here, 2 * 1.5f / 25, 1e-6);
  scn.abovetops = 1;
  mod_evt();
  EXPECT_EQ(wth.storm_here, 0);
}

TEST_F(Storm, TheBlockStaysInTheFieldAtItsEdges) {
  for (int i = 0; i < STORM_NI; i++)
    for (int j = 0; j < STORM_NJ; j++) wth.storm_field[i][j] = 0.5f;
  // A uniform field of 0.5 must give 2 x 0.5 = 1 wherever the aircraft is. These places include
  // corners, far-off positions and NaN, so the position has to be limited before it becomes an
  // index.
  const double places[][2] = {{0, 0}, {601, 401}, {600.9, 0.2}, {-50, 900}, {1e9, -1e9}, {NAN, NAN}};
  for (const auto& at : places) {
    flt.loc_x = at[0];
    flt.loc_y = at[1];
    mod_evt();
    EXPECT_NEAR(wth.storm_here, 1.0f, 1e-5) << at[0] << " " << at[1];
  }
}

class Glideslope : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    pln.bitchinbettyEQ = 1;
    pln.supptype = 1;
    msc.warn_gpws = 1;
    rdo.rec[0] = 1;
    rdo.nav_kind[0] = 3;
    rdo.nav_course[0] = 0;  // the localizer lies north
    rdo.nav_x[0] = 1000;
    rdo.nav_z[0] = 8000;
    rdo.gs_x[0] = 1000;
    rdo.gs_z[0] = 2000;
    flt.loc_x = 1000;
    // The aircraft is 3 nautical miles south of the glideslope station, heading north and sinking,
    // on a line with the localizer farther on at 8000.
    flt.loc_y = 2000 - 3 * con.nmtomtrs;
    flt.psi180 = 0;
    flt.vu = -3;
  }
  // Places the aircraft `below` degrees under the 3-degree path above a field at `field` metres.
  void at(float field, float below) {
    rdo.gs_elev[0] = field;
    // 1.5 degrees under the path puts it 3 x 1852 x tan(1.5 degrees), about 145 m, above the
    // field.
    flt.loc_z = field + 3 * con.nmtomtrs * std::tan((3 - below) * M_PI / 180);
  }
  int warnings_in(float seconds) {
    int warned = 0;
    float last = evs.time_next_warn;
    for (int n = 0; n < seconds * 10; n++) {
      msc.time_total += 0.1f;
      mod_evt();
      // A warning moves evs.time_next_warn on, so each change of that time counts as one warning.
      if (evs.time_next_warn != last) warned++;
      last = evs.time_next_warn;
    }
    return warned;
  }
};

TEST_F(Glideslope, DeviationsOfTheLocalizerAndGlideslope) {
  at(100, 1.5f);
  mod_evt();
  EXPECT_EQ(rdo.nav_flag[0], 1);
  EXPECT_NEAR(rdo.nav_dev[0], 0, 1e-4);
  EXPECT_NEAR(rdo.gs_dev[0], -1.5f, 1e-3);
  flt.loc_x = 1100;  // east of the course line: the localizer bears left
  mod_evt();
  EXPECT_LT(rdo.nav_dev[0], 0);
  // Once the station at 8000 is passed, the localizer drops its flag and its deviation goes to 0.
  flt.loc_y = 9000;  // beyond the station
  mod_evt();
  EXPECT_EQ(rdo.nav_flag[0], 0);
  EXPECT_EQ(rdo.nav_dev[0], 0);
  rdo.rec[0] = 0;
  mod_evt();
  EXPECT_EQ(rdo.nav_flag[0], 0);
}

TEST_F(Glideslope, WarnsAtMostEveryTwoSecondsLowAndBelowThePath) {
  at(100, 1.5f);
  EXPECT_EQ(warnings_in(10), 5);
  EXPECT_EQ(evs.in_the_pipe, 1);
}

TEST_F(Glideslope, NoWarningOnThePathOrAbove1000Feet) {
  at(100, 0.5f);
  EXPECT_EQ(warnings_in(10), 0);
  // The aircraft is again about 145 m above the field, but loc_z rises from about 245 m (805 feet)
  // to 545 m (1790 feet). So the 1000-foot limit does not go by the height above gs_elev.
  at(400, 1.5f);
  EXPECT_EQ(warnings_in(10), 0);
}

TEST_F(Glideslope, ClimbingAwayDisarms) {
  at(100, 1.5f);
  // This second arms the warning first, so the check below shows that the climb clears in_the_pipe
  // and not that it was never set.
  warnings_in(1);
  flt.vu = 1200 * con.fpmtomsc;
  EXPECT_EQ(warnings_in(10), 0);
  EXPECT_EQ(evs.in_the_pipe, 0);
}

TEST_F(Events, VorDeviationToAndFrom) {
  rdo.rec[1] = 1;
  rdo.nav_kind[1] = 9;
  rdo.nav_x[1] = 0;
  rdo.nav_z[1] = 10000;  // due north
  rdo.obs[1] = 10;
  geo.mag_var = 0;
  mod_evt();
  EXPECT_EQ(rdo.nav_flag[1], 1);
  EXPECT_NEAR(rdo.nav_dev[1], -5, 1e-4);  // 10 degrees off, limited to 5
  // 182 is nearly the course away from the station, so the flag turns to 2. The deviation is
  // measured from 180 and is +2, the opposite sign to flag 1, where a setting above the bearing
  // gave a negative value.
  rdo.obs[1] = 182;
  mod_evt();
  EXPECT_EQ(rdo.nav_flag[1], 2);
  EXPECT_NEAR(rdo.nav_dev[1], 2, 1e-3);
  EXPECT_EQ(rdo.gs_dev[1], 0);
}

TEST_F(Events, SurfacesMoveTowardTheirCommands) {
  pln.slatEQ = pln.flapEQ = 1;
  pln.vectEQ = 1;
  pln.varsweepEQ[4] = 1;
  pln.sweep1[4] = 10;
  // The sweep runs from 10 through 0 to -10 and must end as 350, so it has to take the short way
  // across north instead of 340 degrees round.
  pln.sweep2[4] = 350;  // -10
  pln.sweep1[6] = 25;
  flt.slat_cmd = 1;
  flt.flap_req = 3;
  flt.vect_cmd = 10;
  flt.sweep_cmd = 1;
  mod_evt();
  EXPECT_NEAR(flt.slat_now, 0.02f, 1e-6);
  EXPECT_EQ(flt.flap_detent, 1);
  EXPECT_FLOAT_EQ(pln.vertcant[0], 3);
  EXPECT_FLOAT_EQ(pln.vertcant[3], 3);
  // The slats need 50 ticks at 0.02 each, so 60 more are enough. The cant moves by 3 a tick and
  // must stop at 10, not at 12.
  for (int n = 0; n < 60; n++) mod_evt();
  EXPECT_NEAR(flt.slat_now, 1, 1e-5);
  EXPECT_EQ(flt.flap_detent, 3);
  EXPECT_EQ(pln.vertcant[0], 10);
  EXPECT_NEAR(flt.sweep_now, 1, 1e-5);
  EXPECT_EQ(pln.sweepnow[4], 350);
  EXPECT_EQ(pln.sweepnow[6], 25);
  // With the flap item failed the new request is ignored, and the detent stays where it was.
  fal.works[ITEM_FLAPS] = 0;
  flt.flap_req = 0;
  mod_evt();
  EXPECT_EQ(flt.flap_detent, 3);
}

TEST_F(Events, GearLegsFollowTheHandleAfterTheirTime) {
  pln.retractEQ = 1;
  usr.gear_handle = 1;
  usr.gear_time[0] = 1;
  usr.gear_time[1] = 2;
  usr.gear_time[2] = 3;
  // At 1.5 s only the first leg has passed its own time; the last one follows after 3 s.
  msc.time_total = 1.5f;
  mod_evt();
  EXPECT_EQ(usr.gear_down[0], 1);
  EXPECT_EQ(usr.gear_down[1], 0);
  msc.time_total = 3.5f;
  mod_evt();
  EXPECT_EQ(usr.gear_down[2], 1);
}

TEST_F(Events, TailWheelNoseOverLetsOffTheBrakes) {
  pln.ngearx = 2;
  pln.the_eqlbm = 10;  // nose up at rest
  // The pitch is below its rest angle on an aircraft of this gear layout, so each tick takes 0.05
  // off the brakes, down to a floor of 0.25.
  flt.the180 = 5;
  usr.brakes = 1;
  mod_evt();
  EXPECT_FLOAT_EQ(usr.brakes, 0.95f);
  for (int n = 0; n < 100; n++) mod_evt();
  EXPECT_FLOAT_EQ(usr.brakes, 0.25f);
  // The floor limits the easing only: brakes that are already off must not be raised to 0.25.
  usr.brakes = 0;
  mod_evt();
  EXPECT_EQ(usr.brakes, 0);
}

// ---- twice a second

TEST_F(Events, SlatFactorAndStallAngle) {
  pln.semilen[4] = pln.semilen[5] = 5;
  pln.slat_effect[4] = 1.25f;
  pln.slat_effect[5] = 1;
  pln.alpha_max[4] = pln.alpha_max[5] = 16;
  flt.slat_now = 0.5f;
  mod_semisec();
  // Half-extended slats apply half of their gain: 1 + 0.25 x 0.5 = 1.125, which raises the stall
  // angle from 16 to 18.
  EXPECT_FLOAT_EQ(flt.slat_fac[4], 1.125f);
  EXPECT_FLOAT_EQ(flt.alpha_stall[4], 18);
  EXPECT_FLOAT_EQ(flt.slat_fac[5], 1);
  EXPECT_FLOAT_EQ(flt.alpha_stall[5], 16);
  EXPECT_EQ(flt.slat_fac[6], 0) << "no such part";
}

TEST_F(Events, GroundEffectBySemispansAboveTheGround) {
  pln.semilen[4] = 5;
  pln.AR[4] = 8;
  flt.costhe = 1;
  geo.ground_h = 100;
  struct gcase {
    float height;
    float cdi;
  };
  // The height counts in semispans of 5 m, with a floor of 0.1, so 0.5 m and 0 m give the same
  // result. The drag factor is 64g^2 / (1 + 64g^2): 64/65 at g = 1 and 0.64/1.64 at g = 0.1.
  for (const gcase& c : {gcase{5, 64.0f / 65}, gcase{0.5f, 0.64f / 1.64f}, gcase{0, 0.64f / 1.64f}}) {
    flt.h = 100 + c.height;
    mod_semisec();
    const double g = std::fmax(c.height / 5.0, 0.1);
    EXPECT_NEAR(flt.ge_cdi[4], c.cdi, 1e-5) << c.height;
    EXPECT_NEAR(flt.ge_cl[4], 1 + (std::pow(1 / (g * g * g) + 1, 0.04) - 1) * 3 / 8, 1e-5) << c.height;
  }
  // The lift term divides by the aspect ratio, so a zero has to give a plain factor of 1.
  pln.AR[4] = 0;
  mod_semisec();
  EXPECT_EQ(flt.ge_cl[4], 1) << "no aspect ratio";
}

TEST_F(Events, HelicopterGroundEffectOnTheRotorOnly) {
  pln.is_heli = 1;
  pln.semilen[0] = 5;
  pln.AR[0] = 10;
  // Part 4 has the dimensions that earn ground effect on an aeroplane, so its 0 below comes from
  // is_heli and not from missing data.
  pln.semilen[4] = 5;
  pln.AR[4] = 8;
  flt.costhe = 1;
  flt.h = 5;
  mod_semisec();
  EXPECT_NEAR(flt.ge_cdi[0], 64.0f / 65, 1e-5);
  EXPECT_EQ(flt.ge_cdi[4], 0);
}

}  // namespace
