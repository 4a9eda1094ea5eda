// Sample aircraft parked with the brakes set on sloping ground near the start airport, no wind:
// where the tyres' or skids' grip holds the slope they stand still, beyond it they slide; the
// trainer braked to a stop on the runway stays where it stopped; the helicopter lifts off across a
// steeper hillside. At every step the simulator
// allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "controls.h"
#include "flight_step.h"
#include "gear_contact.h"
#include "local_coords.h"
#include "region.h"
#include "start_states.h"
#include "test_pilot.h"
#include "usr.h"
#include "wth.h"

using namespace test_pilot;

namespace {

// The hillside 5.45 km along the start's runway heading, 6.5 degrees steep.
constexpr float HILLSIDE_DISTANCE = 5450;
constexpr float HILLSIDE_SLOPE = 6.5f;
// Runway conditions: dry ground, friction 1 (the brakes' 0.9); wet above freezing, 0.4 (0.36).
constexpr int DRY = 1, WET = 3;

struct parked_case {
  const char* name;
  const char* aircraft;
  float heading_from_uphill;  // deg
  float slope;                // deg; the hillside's own where it is 6.5
  int ground;                 // runway condition
  float brakes;
  bool holds;
};

const parked_case PARKED_CASES[] = {
    {"trainer heading up the hillside", TRAINER, 0, HILLSIDE_SLOPE, DRY, 1, true},
    {"trainer across the hillside", TRAINER, 90, HILLSIDE_SLOPE, DRY, 1, true},
    {"helicopter heading up the hillside", ROTOR, 0, HILLSIDE_SLOPE, DRY, 1, true},
    {"helicopter across the hillside", ROTOR, 90, HILLSIDE_SLOPE, DRY, 1, true},
    {"helicopter up a 30-degree slope", ROTOR, 0, 30, DRY, 1, true},
    {"trainer up a wet 30-degree slope", TRAINER, 0, 30, WET, 1, false},
    {"trainer across a wet 30-degree slope", TRAINER, 90, 30, WET, 1, false},
    {"helicopter up a wet 30-degree slope", ROTOR, 0, 30, WET, 1, false},
    {"trainer up the hillside, brakes off", TRAINER, 0, HILLSIDE_SLOPE, DRY, 0, false},
};

// A set-down on the hillside laid as a plane this steep, heading this far from straight up it.
struct on_slope {
  float heading_from_uphill, slope;  // deg
};

std::string described(const on_slope& c) {
  return (testing::Message() << c.slope << " degrees, heading " << c.heading_from_uphill << " from uphill")
      .GetString();
}

class ParkedOnSlopeTest : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    std::memcpy(sample_heights.data(), grid_y, sizeof grid_y);
    runway_condition = wth.rwy_cond;
  }
  void TearDown() override {
    wth.rwy_cond = runway_condition;
    TestPilot::TearDown();
  }
  int runway_condition = DRY;
  // The sample world's heights, as each case starts from them.
  std::vector<float> sample_heights = std::vector<float>(REGION_NI * REGION_NJ);
  void restore_heights() { std::memcpy(grid_y, sample_heights.data(), sizeof grid_y); }

  double spot_x = 0, spot_y = 0;
  float rise_east = 0, rise_north = 0;

  // The hillside and its rise east and north.
  void find_hillside() {
    start_on_runway();
    spot_x = flt.loc_x + HILLSIDE_DISTANCE * std::sin(flt.psi * con.degtorad);
    spot_y = flt.loc_y + HILLSIDE_DISTANCE * std::cos(flt.psi * con.degtorad);
    float h = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(spot_x), static_cast<float>(spot_y), &h, &i, &j, &t);
    terrain_slope(i, j, t, &rise_east, &rise_north);
  }

  // The ground for a few kilometres about the spot laid as a plane `degrees` steep, rising the way
  // the hillside rises.
  void steepen_hillside(float degrees) {
    float h = 0;
    int ci = 0, cj = 0, ct = 0;
    find_local_h(static_cast<float>(spot_x), static_cast<float>(spot_y), &h, &ci, &cj, &ct);
    const float scale = std::tan(degrees * con.degtorad) / std::hypot(rise_east, rise_north);
    rise_east *= scale;
    rise_north *= scale;
    for (int i = intmax2(ci - 2, 0); i <= intmin2(ci + 3, REGION_NI - 1); i++)
      for (int j = intmax2(cj - 2, 0); j <= intmin2(cj + 3, REGION_NJ - 1); j++)
        grid_y[i][j] = h + rise_east * static_cast<float>(grid_x[i][j] - spot_x) +
                       rise_north * static_cast<float>(grid_z[i][j] - spot_y);
  }

  // Set down at 0 ft and 0 kt on the spot's hillside laid `slope` degrees steep, heading
  // `heading_from_uphill` from straight up it, as a click on the map sets the loaded aircraft down on
  // dry ground; hands off, the throttle left at the idle the start sets, at the step of the test.
  // The click's refusal, or nullptr where it accepts.
  const char* set_down_by_click(float heading_from_uphill, float slope) {
    restore_heights();
    find_hillside();
    steepen_hillside(slope);
    wth.rwy_cond = DRY;
    usr.sit_x = static_cast<float>(spot_x);
    usr.sit_z = static_cast<float>(spot_y);
    usr.sit_y = 0;
    usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg + heading_from_uphill, 0, 360);
    usr.sit_v = 0;
    // The click judges the propellers as the levers cant them now.
    refresh_engine_cant();
    const char* refused = ground_start_refusal();
    set_fltvars(START_BEACON);
    controls = stick{};
    controls.throttle = flt.throttle_req[0];
    set_step(GetParam());
    return refused;
  }
  // The trainer set down so on the slope `c`: whether the click accepts it there.
  bool set_down_trainer(const on_slope& c) {
    return load(TRAINER) && set_down_by_click(c.heading_from_uphill, c.slope) == nullptr;
  }

  // Let down onto the gear at the spot, lying along the slope (pitched up it, rolled across it) 10 cm
  // clear of it, so that every wheel or skid meets it together and gently; brakes set, hands off.
  // Level, the trainer heading up a slope would meet it first with its propeller, and dropped from
  // higher it would land hard enough to.
  void park(float heading_from_uphill) {
    float h = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(spot_x), static_cast<float>(spot_y), &h, &i, &j, &t);
    const float slope_cos = 1 / std::sqrt(1 + rise_east * rise_east + rise_north * rise_north);
    usr.sit_x = static_cast<float>(spot_x);
    usr.sit_z = static_cast<float>(spot_y);
    usr.sit_y = h + (pln.h_eqlbm + 0.1f) / slope_cos;
    usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg + heading_from_uphill, 0, 360);
    usr.sit_v = 0;
    set_fltvars(START_POSITION);
    const float psi = usr.sit_psi * con.degtorad;
    const float rise_ahead = rise_east * std::sin(psi) + rise_north * std::cos(psi);
    const float rise_right = rise_east * std::cos(psi) - rise_north * std::sin(psi);
    flt.the = fltwrap(std::atan(rise_ahead) * con.radtodeg, 0, 360);
    flt.phi = fltwrap(-std::atan(rise_right) * con.radtodeg, 0, 360);
    flt.the180 = fltwrap(flt.the, -180, 180);
    flt.phi180 = fltwrap(flt.phi, -180, 180);
    flt.sinthe = std::sin(flt.the180 * con.degtorad);
    flt.costhe = std::cos(flt.the180 * con.degtorad);
    flt.sinphi = std::sin(flt.phi180 * con.degtorad);
    flt.cosphi = std::cos(flt.phi180 * con.degtorad);
    usr.brakes = 1;
    controls = stick{};
    heading = flt.psi180;
  }

  double ground_speed() const { return std::hypot(flt.vx, flt.vy); }

  // Where a point is over the ground, east and north (m).
  struct position {
    double east = 0, north = 0;
  };
  static double distance(const position& a, const position& b) { return std::hypot(a.east - b.east, a.north - b.north); }
  static position reference_point() { return {flt.loc_x, flt.loc_y}; }
  // Midway between the main wheels, turned with the aircraft's pitch and roll.
  static position main_wheels() {
    const float forward = -pln.mgearx * flt.costhe - pln.mgearz * flt.cosphi * flt.sinthe;
    const float right = pln.mgearz * flt.sinphi;
    return {flt.loc_x + forward * flt.sinpsi + right * flt.cospsi, flt.loc_y + forward * flt.cospsi - right * flt.sinpsi};
  }
};

// Let down, then left standing: on the hillside the trainer, heading up it or across, and the
// helicopter on its skids stand still once settled, and so do the skids on a 30-degree slope,
// within their grip (friction 1). On wet ground the same 30 degrees is beyond any grip: they slide.
// With the brakes off the trainer rolls back down the hillside.
TEST_P(ParkedOnSlopeTest, BrakesHoldWhereTheGripDoes) {
  for (const parked_case& c : PARKED_CASES) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.aircraft));
    restore_heights();
    find_hillside();
    ASSERT_NEAR(std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg, HILLSIDE_SLOPE, 0.1f);
    if (c.slope != HILLSIDE_SLOPE) steepen_hillside(c.slope);
    wth.rwy_cond = c.ground;
    set_step(GetParam());
    park(c.heading_from_uphill);
    usr.brakes = c.brakes;
    ASSERT_TRUE(fly(5));
    const double x = flt.loc_x, y = flt.loc_y;
    if (c.holds) {
      ASSERT_TRUE(fly(25));
      EXPECT_LT(std::hypot(flt.loc_x - x, flt.loc_y - y), 0.02) << "m crept in 25 s";
      EXPECT_LT(ground_speed(), 0.005) << "m/s";
    } else {
      ASSERT_TRUE(fly(3));
      EXPECT_GT(std::hypot(flt.loc_x - x, flt.loc_y - y), 2.0) << "m slid in 3 s";
      EXPECT_GT(ground_speed(), 1.0) << "m/s";
    }
  }
}

// Parked with the brakes set across the hillside, either way, for two minutes: the wheels hold
// sideways, the nose wheel too, so the heading keeps within half a degree a minute.
TEST_P(ParkedOnSlopeTest, AcrossTheHillsideTheHeadingHolds) {
  for (const float heading_from_uphill : {90.0f, -90.0f}) {
    SCOPED_TRACE(heading_from_uphill);
    ASSERT_TRUE(load(TRAINER));
    restore_heights();
    find_hillside();
    set_step(GetParam());
    park(heading_from_uphill);
    ASSERT_TRUE(fly(5));
    for (int minute = 1; minute <= 2; minute++) {
      const float heading_then = flt.psi180;
      ASSERT_TRUE(fly(60));
      EXPECT_LT(std::fabs(wrap_angle180(flt.psi180 - heading_then)), 0.5f) << "degrees in minute " << minute;
    }
  }
}

// Full power to 16 m/s along the runway, then idle and full brakes: where the roll forward ends
// (below 1 cm/s) the main wheels stay within a centimetre or two for the 10 s after, held by their
// tyres, and the reference point above them rocks with the nose's spring by less than a decimetre.
TEST_P(ParkedOnSlopeTest, ABrakedStopStaysWhereItStops) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  set_step(GetParam());
  const float psi = flt.psi * con.degtorad;
  const auto rolling = [&] { return flt.vx * std::sin(psi) + flt.vy * std::cos(psi); };
  bool braking = false, stopped = false;
  position stop_point, stop_wheels;
  double point_moved = 0, wheels_moved = 0;
  float after = 0;
  const int frames = static_cast<int>(60 / msc.dt);
  for (int n = 0; n < frames && after < 10; n++) {
    controls.throttle = braking ? 0.0f : 1.0f;
    usr.brakes = braking ? 1.0f : 0.0f;
    ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
    if (!braking) {
      braking = rolling() >= 16;
    } else if (!stopped) {
      stopped = rolling() < 0.01;
      stop_point = reference_point();
      stop_wheels = main_wheels();
    } else {
      point_moved = std::max(point_moved, distance(reference_point(), stop_point));
      wheels_moved = std::max(wheels_moved, distance(main_wheels(), stop_wheels));
      after += msc.dt;
    }
  }
  ASSERT_GE(after, 10.0f) << "s stopped";
  EXPECT_LT(wheels_moved, 0.02) << "m the main wheels moved after the stop";
  EXPECT_LT(point_moved, 0.1) << "m the reference point moved after the stop";
  EXPECT_LT(ground_speed(), 0.005) << "m/s";
}

// The helicopter parked across a 9-degree hillside, either way, its rotor at its governed speed:
// the collective raised steadily with the cyclic holding the wings level, it lifts off the slope
// and climbs away, its rotors clear of the hillside (a crash fails the flight).
TEST_P(ParkedOnSlopeTest, TheHelicopterLiftsOffAcrossASteeperHillside) {
  for (const float heading_from_uphill : {90.0f, -90.0f}) {
    SCOPED_TRACE(heading_from_uphill);
    ASSERT_TRUE(load(ROTOR));
    restore_heights();
    find_hillside();
    steepen_hillside(9);
    set_step(GetParam());
    park(heading_from_uphill);
    initpower(0.5f);
    controls.throttle = 0;
    ASSERT_TRUE(fly(5));
    EXPECT_GT(std::fabs(flt.phi180), 7.0f) << "deg of roll, standing across the hillside";
    const float before = height();
    float collective = 0;
    ASSERT_TRUE(fly(15, [&](stick& s) {
      collective = fltmin2(collective + 0.1f * msc.dt, 0.8f);
      s.throttle = collective;
      bank_to(s, 0);
      pitch_to(s, 0);
    }));
    EXPECT_EQ(flt.on_ground, 0);
    EXPECT_GT(height() - before, 5.0f) << "m climbed";
  }
}

// Set down at rest on a plane slope as a click on the map at 0 ft sets it down, brakes set, hands
// off, the engine idling: the wheels share the weight as the slope's statics give it, the downhill
// main wheel bearing several times the uphill one across the slope and the nose wheel unloading
// facing up it; and the click's verdict is what the flight does: where it refuses, the aircraft does
// not stand (it tips or slides), where it accepts, it stands still with nothing but its wheels
// touching.
struct shares_case {
  const char* name;
  const char* aircraft;
  float heading_from_uphill;   // deg
  float slope;                 // deg
  float nose_share_at_most;    // of the load the wheels bear, once settled
  float downhill_over_uphill;  // the downhill main wheel's load over the uphill one's, at least
};
const shares_case SHARES_CASES[] = {
    {"trainer across a 36-degree slope", TRAINER, 90, 36, 1, 3},
    {"trainer across a 38.25-degree slope", TRAINER, 90, 38.25f, 1, 3},
    {"trainer across a 37-degree slope rising on its left", TRAINER, 90, 37, 1, 3},
    {"trainer across a 37-degree slope rising on its right", TRAINER, -90, 37, 1, 3},
    {"trainer facing up a 25-degree slope", TRAINER, 0, 25, 0.02f, 0},
    // Its idling engine spins up under it after the start and only then pushes: facing up the slope
    // it tips before the push comes, facing down its nose wheel rolls and the brakes alone hold it.
    {"trainer facing up an 18-degree slope", TRAINER, 0, 18, 1, 0},
    {"trainer facing up a 20-degree slope", TRAINER, 0, 20, 1, 0},
    {"trainer facing down a 19-degree slope", TRAINER, 180, 19, 1, 0},
    {"trainer facing down a 20-degree slope", TRAINER, 180, 20, 1, 0},
    // Where the click's verdict comes within a percent or two of the brakes' grip or of tipping,
    // the flight holds too: nothing in it keeps rocking it on its wheels.
    {"trainer facing down a 19.5-degree slope", TRAINER, 180, 19.5f, 1, 0},
    {"trainer across a 36.25-degree slope rising on its right", TRAINER, -90, 36.25f, 1, 3},
    // Within a few tenths of a degree of where the click refuses, diagonally down and across: the
    // ground met at whole positions, nothing jolts the springs there either.
    {"trainer diagonally down a 25-degree slope", TRAINER, -135, 25, 1, 0},
    {"trainer across a 36.6-degree slope rising on its left", TRAINER, 90, 36.6f, 1, 3},
    {"trainer across a 36.3-degree slope rising on its right", TRAINER, -90, 36.3f, 1, 3},
    // Its idling tail rotor pushes it downhill across a slope rising on its left, and rolls it over
    // where the map weighs that push with its weight.
    {"helicopter across a 39-degree slope rising on its left", ROTOR, 90, 39, 1, 3},
    {"helicopter across a 40-degree slope rising on its left", ROTOR, 90, 40, 1, 3},
};

TEST_P(ParkedOnSlopeTest, TheWheelsShareTheWeightAsTheSlopesStaticsGiveAndTheClickSaysSo) {
  for (const shares_case& c : SHARES_CASES) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.aircraft));
    const char* refused = set_down_by_click(c.heading_from_uphill, c.slope);
    heading = flt.psi180;
    float deepest = 0, moved = 0, turned = 0;
    double x = 0, y = 0;
    float the = 0, phi = 0;
    bool crashed = false;
    const int frames = static_cast<int>(10 / msc.dt + 0.5f);
    for (int n = 0; n < frames && !crashed; n++) {
      usr.brakes = 1;
      crashed = step_one_frame() != FRAME_FLOWN;
      each_airframe_point([&](int kind, float px, float py, float pz, int, int) {
        if (kind >= CONTACT_BODY) deepest = std::max(deepest, point_below_surface(px, py, pz));
      });
      if (n == frames / 2) x = flt.loc_x, y = flt.loc_y, the = flt.the180, phi = flt.phi180;
      if (n > frames / 2) {
        moved = static_cast<float>(std::hypot(flt.loc_x - x, flt.loc_y - y));
        turned = std::max(
            {turned, std::fabs(wrap_angle180(flt.the180 - the)), std::fabs(wrap_angle180(flt.phi180 - phi))});
      }
    }
    const float bearing =
        flt.gear_nrml[CONTACT_NOSE] + flt.gear_nrml[CONTACT_LEFT_MAIN] + flt.gear_nrml[CONTACT_RIGHT_MAIN];
    const bool stands = !crashed && deepest == 0 && moved < 0.05f && turned < 0.5f;
    EXPECT_EQ(stands, refused == nullptr) << (refused ? refused : "accepted") << "; " << deepest
                                          << " m of the airframe in the ground, " << moved << " m moved and " << turned
                                          << " deg turned in the last 5 s" << (crashed ? ", crashed" : "");
    if (crashed || !(bearing > 0)) continue;
    EXPECT_LE(flt.gear_nrml[CONTACT_NOSE] / bearing, c.nose_share_at_most) << "of the load on the nose wheel";
    const int downhill = c.heading_from_uphill > 0 ? CONTACT_RIGHT_MAIN : CONTACT_LEFT_MAIN;
    const int uphill = CONTACT_LEFT_MAIN + CONTACT_RIGHT_MAIN - downhill;
    EXPECT_GE(flt.gear_nrml[downhill], c.downhill_over_uphill * flt.gear_nrml[uphill])
        << flt.gear_nrml[downhill] << " N downhill, " << flt.gear_nrml[uphill] << " N uphill";
  }
}

// The trainer set down on its brakes facing down a gentle, a middling and a steep slope, diagonally
// down a steep one and across a steeper one, its engine idling: once the engine has spun up it no
// longer pitches or rolls back and forth on its springs (under 0.1 deg/s from 5 s to 15 s). Its wing
// tips, outside the slipstream and met only by that rocking, once turned their wake onto the tail in
// it each way the rocking went, and kicked it on for good, at 0.2 deg/s every second or so. On the
// sample world's hillsides, some hundred kilometres from the region's origin, the ground under each
// wheel was met at its position rounded to a float, a centimetre or two: on a steep slope each step
// jolted the springs by millimetres and rocked the aircraft at 0.05 to 0.5 deg/s.
TEST_P(ParkedOnSlopeTest, AnIdlingAircraftOnItsBrakesDoesNotRockOnItsSprings) {
  for (const on_slope c : {on_slope{180, 0.5f}, {180, 10}, {180, 19}, {135, 20}, {90, 30}}) {
    SCOPED_TRACE(described(c));
    ASSERT_TRUE(set_down_trainer(c)) << "the click accepts it";
    float rocking = 0;
    const int frames = static_cast<int>(15 / msc.dt + 0.5f);
    for (int n = 0; n < frames; n++) {
      usr.brakes = 1;
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      if (n * msc.dt >= 5) rocking = std::max({rocking, std::fabs(flt.Q), std::fabs(flt.P)});
    }
    EXPECT_LT(rocking, 0.1f) << "deg/s";
  }
}

// Set down by a click on hillsides the click accepts, up, across, diagonally and down them: on the
// first frame its wheels bear the weight's share across the slope, as the rest the start laid it at
// gives (within 0.2 %). The start once laid it at the ground's height under each wheel's position
// rounded to a float, a centimetre or two out on the sample world's hillsides, so the first frame
// dropped it onto its springs or threw it off them by up to 1.3 % of its weight.
TEST_P(ParkedOnSlopeTest, ASetDownOnAHillsideFindsItsWheelsWhereTheStartLaidThem) {
  for (const on_slope c : {on_slope{0, 10}, {90, 10}, {90, 23}, {90, 36}, {135, 10}, {135, 23}, {180, 10}, {180, 19}}) {
    SCOPED_TRACE(described(c));
    ASSERT_TRUE(set_down_trainer(c)) << "the click accepts it";
    usr.brakes = 1;
    ASSERT_EQ(step_one_frame(), FRAME_FLOWN);
    const float bearing =
        flt.gear_nrml[CONTACT_NOSE] + flt.gear_nrml[CONTACT_LEFT_MAIN] + flt.gear_nrml[CONTACT_RIGHT_MAIN];
    EXPECT_NEAR(bearing / (flt.weight * con.g * std::cos(c.slope * con.degtorad)), 1, 0.002f)
        << "of the weight's share across the slope";
  }
}

// Set down by a click a few hundredths of a degree short of where the click refuses, diagonally
// down and across with the slope rising on either side, brakes set, the engine idling: once the
// engine idles it stands for the rest of the minute, neither sliding, turning nor rolling over. Its
// lighter main wheel comes to its brake's grip as the engine spins up. Held at its spot far more
// softly than a tyre holds, that wheel slipped there while the aircraft turned on the heavier one,
// each degree putting more of the slope's pull along its heading, and after 15 to 20 s its brakes
// gave way (diagonally down from 25.2 degrees) or it rolled over (across from 36.7 and 36.4).
TEST_P(ParkedOnSlopeTest, JustShortOfTheClicksLimitItStandsForAMinute) {
  for (const on_slope c : {on_slope{-135, 25.5f}, {135, 25.5f}, {90, 36.75f}, {-90, 36.45f}}) {
    SCOPED_TRACE(described(c));
    ASSERT_TRUE(set_down_trainer(c)) << "the click accepts it";
    double x = 0, y = 0;
    float heading = 0, roll = 0;
    const int frames = static_cast<int>(60 / msc.dt + 0.5f), settled = static_cast<int>(15 / msc.dt + 0.5f);
    for (int n = 0; n < frames; n++) {
      usr.brakes = 1;
      ASSERT_EQ(step_one_frame(), FRAME_FLOWN) << n * msc.dt << " s";
      if (n == settled) x = flt.loc_x, y = flt.loc_y, heading = flt.psi180, roll = flt.phi180;
    }
    EXPECT_LT(std::hypot(flt.loc_x - x, flt.loc_y - y), 0.01) << "m moved from 15 s on";
    EXPECT_LT(std::fabs(wrap_angle180(flt.psi180 - heading)), 0.05f) << "deg turned from 15 s on";
    EXPECT_LT(std::fabs(wrap_angle180(flt.phi180 - roll)), 0.05f) << "deg rolled from 15 s on";
  }
}

// The trainer laid out with no nose-wheel steering, as Hullsmith lets a designer lay it out: its
// nose wheel casters to wherever it rolls and holds nothing sideways, so across a slope the main
// wheels' brakes alone hold the pull and the turn it gives about them. The click judges it by the
// grip the flight holds it with: where it accepts, the trainer stands on its brakes for 30 s (from
// 15 s on it moves under 5 cm and turns under half a degree); where it refuses, it would not.
TEST_P(ParkedOnSlopeTest, ANoseWheelThatDoesNotSteerIsJudgedByTheGripItHolds) {
  for (const on_slope c : {on_slope{90, 34}, {-90, 34}, {90, 24}, {-90, 24}}) {
    SCOPED_TRACE(described(c));
    ASSERT_TRUE(load(TRAINER));
    pln.nwsteerEQ = 0;
    const char* refused = set_down_by_click(c.heading_from_uphill, c.slope);
    heading = flt.psi180;
    double x = 0, y = 0;
    float psi = 0, moved = 0, turned = 0;
    bool crashed = false;
    const int frames = static_cast<int>(30 / msc.dt + 0.5f);
    for (int n = 0; n < frames && !crashed; n++) {
      usr.brakes = 1;
      crashed = step_one_frame() != FRAME_FLOWN;
      if (n == frames / 2) x = flt.loc_x, y = flt.loc_y, psi = flt.psi180;
      if (n > frames / 2) {
        moved = static_cast<float>(std::hypot(flt.loc_x - x, flt.loc_y - y));
        turned = std::max(turned, std::fabs(wrap_angle180(flt.psi180 - psi)));
      }
    }
    const bool stands = !crashed && moved < 0.05f && turned < 0.5f;
    EXPECT_EQ(stands, refused == nullptr) << (refused ? refused : "accepted") << "; " << moved << " m moved and "
                                          << turned << " deg turned from 15 s to 30 s" << (crashed ? ", crashed" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ParkedOnSlopeTest, testing::ValuesIn(STEPS));

}  // namespace
