// Landing gear and the crash test: contact forces and friction of single points, the touch-down
// cues and crash table at their thresholds, and an aircraft settling on its gear.
#include <gtest/gtest.h>

#include <cmath>

#include "HL_FUNCT_math.h"
#include "gear_contact.h"
#include "test_ground_fixture.h"

using namespace ground_fixture;

namespace {

class Gear : public testing::Test {
 protected:
  void SetUp() override {
    build_gear_aircraft();
    flat_region(100.0f, 0);
    place(50000, 50000, 2.0);
  }
  void TearDown() override { clear_region(); }

  // Totals cleared as the force build-up's first half does.
  static void clear_totals() {
    flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
    flt.L = flt.M = flt.N = 0;
    flt.on_ground = 0;
  }
};

TEST(GroundCues, TouchdownCueTable) {
  start_library_headless();
  const float mass = 1000;
  const float g = con.g;
  struct row {
    int kind;
    float vz, nrml;
    touchdown_cue_t want;
  };
  const row rows[] = {
      {CONTACT_NOSE, -2.0f, 0, {SOUND_TOUCHDOWN_SOFT, 0, 300}},
      {CONTACT_LEFT_MAIN, -2.54f, 0, {SOUND_TOUCHDOWN_SOFT, 0, 300}},
      {CONTACT_RIGHT_MAIN, -2.55f, 0, {SOUND_TOUCHDOWN_HARD, 0, 300}},
      {CONTACT_LEFT_MAIN, -3.0f, 0, {SOUND_TOUCHDOWN_HARD, 0, 300}},
      // The jolt follows the wheel's load in g: a quarter of the weight is half strength.
      {CONTACT_LEFT_MAIN, -1.0f, 0.25f * mass * g, {SOUND_TOUCHDOWN_SOFT, 50, 300}},
      {CONTACT_NOSE, -1.0f, 0.5f * mass * g, {SOUND_TOUCHDOWN_SOFT, 100, 300}},
      {CONTACT_NOSE, -1.0f, 3.0f * mass * g, {SOUND_TOUCHDOWN_SOFT, 100, 300}},
      {CONTACT_BODY, -0.5f, 0, {SOUND_TOUCHDOWN_HARD, 100, 250}},
      {CONTACT_TIP, -0.5f, 0, {SOUND_TOUCHDOWN_HARD, 100, 250}},
      {CONTACT_LEFT_SKID, -5.0f, 0, {NO_SOUND, 0, 0}},
      {CONTACT_RIGHT_SKID, -5.0f, 0, {NO_SOUND, 0, 0}},
  };
  for (const row& r : rows) {
    const touchdown_cue_t cue = touchdown_cue(r.kind, r.vz, r.nrml, mass);
    EXPECT_EQ(cue.sound, r.want.sound) << r.kind << " " << r.vz;
    EXPECT_NEAR(cue.jolt, r.want.jolt, 1) << r.kind << " " << r.nrml;
    EXPECT_EQ(cue.jolt_time, r.want.jolt_time) << r.kind;
  }
}

TEST(GroundCues, CrashTableAtItsThresholds) {
  struct row {
    int on_ground;
    float vu, phi180;
    int want;
  };
  const row rows[] = {
      {0, -30.0f, 120.0f, NO_CRASH},  // nothing touches: no crash
      {1, -20.01f, 0, 1},             // no time for the windscreen
      {1, -25.0f, 0, 1},
      {1, -20.0f, 0, 0},
      {1, -12.0f, 0, 0},
      {1, -10.01f, 0, 0},
      {1, -10.0f, 0, NO_CRASH},
      {1, -3.0f, 90.0f, NO_CRASH},
      {1, -3.0f, 90.5f, 0},  // on its back, whatever the speed
      {1, 0.0f, -91.0f, 0},
  };
  for (const row& r : rows) EXPECT_EQ(crash_test(r.on_ground, r.vu, r.phi180), r.want) << r.vu << " " << r.phi180;
}

TEST(GroundCues, FrictionByRunwayConditionAndTemperature) {
  struct row {
    int cond;
    float temp_f, want;
  };
  const row rows[] = {{1, 40, 1.0f}, {1, 10, 1.0f}, {2, 40, 0.8f}, {2, 32, 0.4f},
                      {3, 40, 0.4f}, {3, 32.5f, 0.4f}, {3, 20, 0.2f}};
  for (const row& r : rows) EXPECT_FLOAT_EQ(runway_friction(r.cond, r.temp_f), r.want) << r.cond << " " << r.temp_f;
  // Braking reaches 0.9 of it: 0.36 wet at 40 F, 0.18 at 20 F.
  EXPECT_NEAR(0.9f * runway_friction(3, 40), 0.36f, 1e-6f);
  EXPECT_NEAR(0.9f * runway_friction(3, 20), 0.18f, 1e-6f);
}

TEST_F(Gear, AWheelAboveTheGroundPushesNothingHoweverFastItSinks) {
  // The main wheel 1 cm above the runway, sinking at 1 m/s.
  place(50000, 50000, -pln.mgearz + 0.01);
  flt.vu = -1.0f;
  clear_totals();
  EXPECT_EQ(handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz), 0);
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_EQ(flt.F_vert_gear, 0.0f);
  EXPECT_EQ(flt.gear_nrml[CONTACT_LEFT_MAIN], 0.0f);

  // 1 cm into it: spring and damper together, laid out for the maximum weight and carrying the
  // weight flown.
  place(50000, 50000, -pln.mgearz - 0.01);
  flt.vu = -1.0f;
  clear_totals();
  EXPECT_EQ(handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz), 1);
  EXPECT_EQ(flt.on_ground, 1);
  const float flown = flt.weight / pln.m_max;
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], (pln.mgearcon * 0.01f + pln.mgeardmp * 1.0f) * flown, 1.0f);
}

TEST_F(Gear, NormalForceNeverExceedsFiveTimesTheMaximumWeight) {
  place(50000, 50000, -pln.mgearz - 3.0);
  flt.vu = -30.0f;
  clear_totals();
  handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz);
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], 5 * pln.m_max * con.g, 1.0f);
}

// Sliding, full brakes give 0.9 of the normal force; a slow braked wheel holds where it stands, up
// to that limit, and one at rest with nothing pushing it needs no force at all.
TEST_F(Gear, BrakesOnADryRunwayScaleWithSpeedUpToOneMetrePerSecond) {
  usr.brakes = 1;
  struct row {
    float vy, share;  // northward speed, share of 0.9 N expected (negative: pushes forward)
  };
  const row rows[] = {{5.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {-2.0f, -1.0f}};
  for (const row& r : rows) {
    place(50000, 50000, -pln.mgearz - 0.05);
    flt.vy = r.vy;
    clear_totals();
    reset_gear_contact_memory();
    handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, 0, pln.mgearz);
    const float nrml = flt.gear_nrml[CONTACT_LEFT_MAIN];
    EXPECT_NEAR(flt.F_axil_gear, -0.9f * nrml * r.share, 0.01f * nrml) << r.vy;
  }
}

TEST_F(Gear, DifferentialBrakingWithoutNoseWheelSteering) {
  pln.nwsteerEQ = 0;
  usr.brakes = 0;
  usr.nwheel_steer = 1;
  usr.joy_hdng = 1.0f;  // full right pedal: the right wheel brakes, the left rolls free
  place(50000, 50000, -pln.mgearz - 0.05);
  flt.vy = 5;
  clear_totals();
  handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz);
  const float left = flt.F_axil_gear;
  clear_totals();
  handle_contact_point(CONTACT_RIGHT_MAIN, pln.mgearx, pln.mgeary, pln.mgearz);
  const float right = flt.F_axil_gear;
  const float nrml = flt.gear_nrml[CONTACT_RIGHT_MAIN];
  EXPECT_NEAR(left, -ROLLING_FRICTION * nrml, 0.01f * nrml);
  EXPECT_NEAR(right, -interp(0, ROLLING_FRICTION, 1, 0.9f, 0.5f) * nrml, 0.01f * nrml);
}

// The steered nose wheel sets the yaw rate from the speed over the ground: a pedal of 0.5 at 2 m/s
// with sensitivity 1 (0.5 x 1 x 4.6 = 2.3 times the steering angle) puts the wheel at its stop of
// 20 degrees, and the aircraft turns as the wheel rolls, backward too; a small pedal at speed turns
// it in proportion; full pedal fast turns it only as hard as the tyres grip, half of g sideways;
// standing, in a wind or not, it does not turn. It sets the rate (deg/s) the next integration
// starts from.
TEST_F(Gear, SteerableNoseWheelSetsTheYawRate) {
  usr.nwheel_steer = 1;
  usr.joy_ratio[1] = 1;
  const float wheelbase = pln.mgearx - pln.ngearx;
  struct row {
    float pedal, rolling, airspeed, rate;  // -, m/s north, m/s, rad/s
  };
  const row rows[] = {
      {0.5f, 2, 2, 2 * std::tan(20 * con.degtorad) / wheelbase},
      {0.5f, -2, 2, -2 * std::tan(20 * con.degtorad) / wheelbase},
      {0.05f, 10, 10, 10 * std::tan(0.05f * 3 * 20 * con.degtorad) / wheelbase},
      {1, 20, 20, 0.5f * con.g / 20},
      {-1, 20, 20, -0.5f * con.g / 20},
      {1, 0, 0, 0},
      {1, 0, 10, 0},
  };
  for (const row& r : rows) {
    usr.joy_hdng = r.pedal;
    place(50000, 50000, -pln.ngearz - 0.05);
    flt.vy = r.rolling;
    flt.v = r.airspeed;
    clear_totals();
    handle_contact_point(CONTACT_NOSE, pln.ngearx, 0, pln.ngearz);
    EXPECT_NEAR(flt.R, r.rate * con.radtodeg, 0.06f) << r.pedal << " at " << r.rolling << " m/s";
  }
}

TEST_F(Gear, CasteringNoseWheelTakesNoSideForceAndATailWheelHalvesTheMains) {
  pln.nwsteerEQ = 0;
  place(50000, 50000, -pln.ngearz - 0.05);
  flt.vx = 1;  // sliding sideways to the east while heading north
  clear_totals();
  handle_contact_point(CONTACT_NOSE, pln.ngearx, 0, pln.ngearz);
  EXPECT_EQ(flt.F_side_gear, 0.0f);

  clear_totals();
  handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, 0, pln.mgearz);
  const float tricycle = flt.F_side_gear;
  EXPECT_LT(tricycle, 0.0f);  // pushes back to the west
  // The same wheel behind a tail wheel.
  pln.ngearx = 4.0f;
  clear_totals();
  handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, 0, pln.mgearz);
  EXPECT_NEAR(flt.F_side_gear, 0.5f * tricycle, 1e-3f * std::fabs(tricycle));
}

// Standing, a wheel creeping 2 cm/s for half a second: its tyre holds it back across its heading,
// braked or not, a spring for the centimetre it went and a damper for the creep (more than 0.25 N
// a kg); along its heading only a braked wheel holds, a free one rolls on with its rolling
// resistance. The steered nose wheel, turned, rolls along its own heading; a castering one holds
// nothing.
TEST_F(Gear, AStandingWheelHoldsAcrossItsHeadingBrakedOrNot) {
  struct row {
    const char* name;
    int w;
    float brakes, steer;
    int steerable;
    float creep_deg;  // direction of the creep, from the heading (north)
    bool holds;
  };
  const row rows[] = {
      {"free main wheel, across", CONTACT_LEFT_MAIN, 0, 0, 1, 90, true},
      {"free main wheel, along", CONTACT_LEFT_MAIN, 0, 0, 1, 0, false},
      {"braked main wheel, along", CONTACT_LEFT_MAIN, 1, 0, 1, 0, true},
      {"steered nose wheel, across", CONTACT_NOSE, 0, 0, 1, -90, true},
      {"steered nose wheel turned 20 degrees, along it", CONTACT_NOSE, 0, 1, 1, 20, false},
      {"steered nose wheel turned 20 degrees, across it", CONTACT_NOSE, 0, 1, 1, 110, true},
      {"castering nose wheel, across", CONTACT_NOSE, 0, 0, 0, 90, false},
  };
  msc.dt = 0.05f;
  usr.nwheel_steer = 0;
  usr.joy_ratio[1] = 1;
  for (const row& r : rows) {
    usr.brakes = r.brakes;
    usr.joy_roll = r.steer;
    pln.nwsteerEQ = r.steerable;
    const bool nose = r.w == CONTACT_NOSE;
    place(50000, 50000, -(nose ? pln.ngearz : pln.mgearz) - 0.05);
    const float east = std::sin(r.creep_deg * con.degtorad), north = std::cos(r.creep_deg * con.degtorad);
    flt.vx = 0.02f * east;
    flt.vy = 0.02f * north;
    reset_gear_contact_memory();
    for (int n = 0; n < 10; n++) {
      clear_totals();
      flt.R = flt.Rrad = 0;
      handle_contact_point(r.w, nose ? pln.ngearx : pln.mgearx, nose ? 0 : -pln.mgeary, nose ? pln.ngearz : pln.mgearz);
    }
    const float held_back = -(flt.F_axil_gear * north + flt.F_side_gear * east) / flt.weight;
    if (r.holds)
      EXPECT_GT(held_back, 0.25f) << r.name << ": N a kg";
    else
      EXPECT_LT(std::fabs(held_back), 0.01f) << r.name << ": N a kg";
  }
}

TEST_F(Gear, GearUpNeverTouches) {
  place(50000, 50000, 0.2);  // belly almost on the runway
  for (int& leg : usr.gear_down) leg = 0;
  set_a1();
  set_a2();
  EXPECT_EQ(flt.gear_nrml[0] + flt.gear_nrml[1] + flt.gear_nrml[2], 0.0f);
  EXPECT_EQ(o_down[CONTACT_NOSE] + o_down[CONTACT_LEFT_MAIN] + o_down[CONTACT_RIGHT_MAIN], 0);
}

TEST_F(Gear, StaticLoadEqualsTheWeightAfterTenSecondsOnLevelGround) {
  place(50000, 50000, pln.h_eqlbm + 0.05);
  usr.brakes = 1;
  run_for(10.0f);
  const float weight = flt.weight * con.g;
  EXPECT_NEAR(gear_load(), weight, 0.005f * weight);
  // The nose carries the share its arm gives it.
  const float nose_share = pln.mgearx / (pln.mgearx - pln.ngearx);
  EXPECT_NEAR(flt.gear_nrml[CONTACT_NOSE] / gear_load(), nose_share, 0.005f);
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], flt.gear_nrml[CONTACT_RIGHT_MAIN], 0.005f * weight);
  EXPECT_LT(std::fabs(flt.vu), 0.01f);
  EXPECT_EQ(flt.on_ground, 1);
}

TEST_F(Gear, LandingTooHardCrashesAndRestartsTheFlight) {
  // Sinking at 12 m/s onto the runway: the crash puts the aircraft back at the start airport's
  // runway start (with no airport database loaded, where it was, reset to rest).
  place(50000, 50000, pln.h_eqlbm + 0.05);
  flt.vz = -12;
  flt.vu = -12;
  flt.P = 5;
  set_a1();
  set_a2();
  EXPECT_EQ(msc.start_kind, 900);
  EXPECT_EQ(flt.vz, 0.0);
  EXPECT_EQ(flt.P, 0.0f);
  EXPECT_EQ(flt.az, 0.0f);
}

TEST_F(Gear, TouchingDownGentlyIsNoCrash) {
  place(50000, 50000, pln.h_eqlbm + 0.05);
  flt.vz = -2;
  flt.vu = -2;
  set_a1();
  set_a2();
  EXPECT_EQ(flt.on_ground, 1);
  EXPECT_EQ(flt.vz, -2.0);
  EXPECT_GT(flt.az, 0.0f);
}

// Level at 50 m/s into ground rising 15 degrees: the speed into the hillside is a crash, though
// the aircraft does not sink at all.
TEST_F(Gear, FlyingLevelIntoAHillsideCrashes) {
  const double x = 50500, y = 50500;
  sloped_region(std::tan(15.0f * con.degtorad), x, y);
  place(x, y, pln.h_eqlbm + 0.05);
  flt.vy = 50;
  flt.vz = flt.vu = 0;
  msc.start_kind = 0;
  EXPECT_LT(speed_along_surface_normal(), -12.0f);
  set_a1();
  set_a2();
  EXPECT_EQ(msc.start_kind, 900) << "crashed and restarted";
}

// Touching down at 2 m/s sink relative to a runway rising 3 degrees, at 30 m/s: no crash.
TEST_F(Gear, ALandingOnASlopedRunwayIsNoCrash) {
  for (float degrees : {3.0f}) {
    const double x = 50500, y = 50500;
    const float rise = std::tan(degrees * con.degtorad);
    sloped_region(rise, x, y);
    place(x, y, pln.h_eqlbm + 0.05);
    flt.vy = 30;
    flt.vz = flt.vu = 30 * rise - 2;
    msc.start_kind = 0;
    EXPECT_NEAR(speed_along_surface_normal(), -2 * std::cos(degrees * con.degtorad), 0.01f);
    set_a1();
    set_a2();
    EXPECT_EQ(flt.on_ground, 1) << degrees;
    EXPECT_NE(msc.start_kind, 900) << degrees;
  }
}

}  // namespace
