// The float trainer set down on land: its height and pitch at rest put its float bottoms on the
// ground carrying its weight, and placed there (a start over a beacon below the ground, as a click
// on the Local VR map at 0 ft places it) it rests on its floats, engine idling, and slides at full
// power without leaping, at every step the simulator allows. The aircraft with gear or skids keep
// their rest, and on water the float trainer starts as it always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "airframe_points.h"
#include "chart_windows.h"
#include "derived_geometry.h"
#include "flight_step.h"
#include "local_coords.h"
#include "place_chart_fixture.h"
#include "start_states.h"
#include "test_pilot.h"

using namespace test_pilot;

namespace {

// The points an aircraft without gear touches the ground with, in side view (aft, up from the
// centre of gravity): its tips and its bodies' lowest lines.
struct side_point {
  float x, z;
};
std::vector<side_point> airframe_points() {
  std::vector<side_point> points;
  each_airframe_point([&points](int, float x, float, float z, int, int) { points.push_back({x, z}); });
  return points;
}

class RestOnLand : public TestPilot {};

// At h_eqlbm and the_eqlbm the float bottoms touch the ground, pressed in no deeper than their
// springs' sag, and their springs carry the weight with no pitching moment left.
TEST_F(RestOnLand, TheFloatTrainersHeightAtRestPutsItsFloatsOnTheGround) {
  ASSERT_TRUE(load(FLOATPLANE));
  const float W = pln.m_max * con.g, k = pln.skidcon;
  const float the = pln.the_eqlbm * con.degtorad;
  float deepest = -1e9f, load_carried = 0, moment = 0;
  for (const side_point& p : airframe_points()) {
    const float depth = p.x * std::sin(the) - p.z * std::cos(the) - pln.h_eqlbm;
    deepest = std::max(deepest, depth);
    if (depth <= 0) continue;
    load_carried += k * depth;
    moment += k * depth * (p.x * std::cos(the) + p.z * std::sin(the));
  }
  RecordProperty("h_eqlbm_m", std::to_string(pln.h_eqlbm));
  RecordProperty("the_eqlbm_deg", std::to_string(pln.the_eqlbm));
  EXPECT_GT(deepest, 0.0f) << "m into the ground: the lowest float point touches it";
  EXPECT_LE(deepest, skid_static_deflection(pln.m_max)) << "m into the ground";
  EXPECT_NEAR(load_carried, W, 0.01f * W) << "N";
  EXPECT_NEAR(moment, 0.0f, 0.01f * W) << "N m";
  EXPECT_LT(std::fabs(wrap_angle180(pln.the_eqlbm)), 10.0f) << "deg";
}

// The aircraft on wheels or skids rest as they always have.
TEST_F(RestOnLand, AircraftOnWheelsOrSkidsKeepTheirRest) {
  struct row {
    const char* file;
    float h_eqlbm, the_eqlbm;
  };
  for (const row& r : {row{TRAINER, 1.127760f, 0}, row{TWINJET, 1.371600f, 0}, row{ROTOR, 0.980665f, 0}}) {
    SCOPED_TRACE(r.file);
    ASSERT_TRUE(load(r.file));
    EXPECT_NEAR(pln.h_eqlbm, r.h_eqlbm, 1e-6f);
    EXPECT_EQ(pln.the_eqlbm, r.the_eqlbm);
  }
}

// On water the same start lays the float trainer as it rests on level ground, its bottoms at the
// surface, not along a slope of its floats' springs: the water, not the springs, then settles it to
// its waterline.
TEST_F(RestOnLand, OnWaterTheFloatTrainerStartsWithItsBottomsAtTheSurface) {
  ASSERT_TRUE(load(FLOATPLANE));
  start_on_water();
  EXPECT_FLOAT_EQ(static_cast<float>(flt.loc_z), pln.h_eqlbm);
  EXPECT_FLOAT_EQ(flt.the, pln.the_eqlbm);
  EXPECT_EQ(flt.phi, 0.0f);
}

// Where the float trainer is set down on land: the start's threshold of KSBD, and the grass beside
// the runway, each by a start over a beacon from 0 ft.
struct place {
  const char* name;
  float ahead, right;  // m from the threshold along and across the runway
};
constexpr place PLACES[] = {{"on the runway's threshold", 0, 0}, {"on the grass beside the runway", 300, 60}};

class FloatPlaneOnLand : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  // At rest at `where`, heading down the runway, from 0 ft: the start puts it on the ground.
  void set_down(const place& where) {
    // The runway's end as the trainer starts there: the float trainer would start on final.
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    const float psi = flt.psi, course = psi * con.degtorad;
    const double x = flt.loc_x + where.ahead * std::sin(course) + where.right * std::cos(course);
    const double y = flt.loc_y + where.ahead * std::cos(course) - where.right * std::sin(course);
    ASSERT_TRUE(load(FLOATPLANE));
    usr.sit_x = static_cast<float>(x);
    usr.sit_z = static_cast<float>(y);
    usr.sit_y = 0;
    usr.sit_psi = psi;
    usr.sit_v = 0;
    set_fltvars(START_BEACON);
    ground = ground_below(x, y);
    heading = flt.psi180;
    controls = stick{};
    set_step(GetParam());
  }
};

// Idling 30 s it settles where it is placed, rising no more than a few centimetres, and stays
// there; at full power for 20 s it may slide, but neither leaps nor crashes.
TEST_P(FloatPlaneOnLand, RestsOnItsFloats) {
  for (const place& where : PLACES) {
    SCOPED_TRACE(where.name);
    set_down(where);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(ground, 1.0f) << "m: land, above the sea";
    const float start = height();
    const double x0 = flt.loc_x, y0 = flt.loc_y;
    float highest = start;
    ASSERT_TRUE(fly(30, [&](stick& s) {
      s.throttle = 0;
      highest = std::max(highest, height());
    }));
    const float moved = static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0));
    RecordProperty(std::string("idle_rise_m ") + where.name, std::to_string(highest - start));
    RecordProperty(std::string("idle_moved_m ") + where.name, std::to_string(moved));
    EXPECT_LT(highest - start, 0.03f) << "m risen from where it was placed";
    EXPECT_LT(moved, 1.0f) << "m moved idling";
    EXPECT_LT(std::fabs(heading_error()), 1.0f) << "deg turned idling";
    EXPECT_LT(std::fabs(flt.vu), 0.01f) << "m/s";
    EXPECT_EQ(flt.on_ground, 1);

    float full_highest = height();
    ASSERT_TRUE(fly(20, [&](stick& s) {
      s.throttle = 1;
      full_highest = std::max(full_highest, height());
    }));
    const float speed = static_cast<float>(std::hypot(flt.vx, flt.vy));
    RecordProperty(std::string("full_power_speed_m_s ") + where.name, std::to_string(speed));
    EXPECT_LT(full_highest - start, 0.3f) << "m risen at full power";
    EXPECT_LT(speed, 3.0f) << "m/s sliding at full power";
    EXPECT_EQ(flt.on_ground, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FloatPlaneOnLand, testing::ValuesIn(STEPS));

// Landed on the runway wings level at 28 m/s, hands off, sinking onto its floats: it slides on
// their keels and stops, neither nosing over onto its bow nor crashing.
class FloatPlaneLandingOnLand : public FloatPlaneOnLand {};

TEST_P(FloatPlaneLandingOnLand, SlidesOnItsKeelsToAStop) {
  constexpr float SPEED = 28;  // m/s
  for (const float sink : {1.5f, 3.0f}) {
    SCOPED_TRACE(testing::Message() << sink << " m/s of sink");
    set_down(PLACES[0]);
    ASSERT_FALSE(HasFatalFailure());
    // Level, its keels 5 cm above the runway 300 m past the threshold.
    const float course = flt.psi * con.degtorad;
    usr.sit_x = static_cast<float>(flt.loc_x + 300 * std::sin(course));
    usr.sit_z = static_cast<float>(flt.loc_y + 300 * std::cos(course));
    ground = ground_below(usr.sit_x, usr.sit_z);
    usr.sit_y = ground + pln.h_eqlbm + 0.05f;
    usr.sit_v = SPEED;
    set_fltvars(START_POSITION);
    flt.vz = -sink;
    float lowest_pitch = 0, most_roll = 0;
    ASSERT_TRUE(fly(15, [&](stick& s) {
      s = stick{};
      lowest_pitch = std::min(lowest_pitch, flt.the180);
      most_roll = std::max(most_roll, std::fabs(flt.phi180));
    }));
    const float speed = static_cast<float>(std::hypot(flt.vx, flt.vy));
    RecordProperty("lowest_pitch_deg " + std::to_string(sink), std::to_string(lowest_pitch));
    // Its floats' upswept bows lie flat on the runway at 15.6 degrees nose down.
    EXPECT_GT(lowest_pitch, -15.0f) << "deg: on its keels, not on its bows";
    EXPECT_LT(most_roll, 5.0f) << "deg";
    EXPECT_LT(speed, 0.1f) << "m/s after 15 s";
    EXPECT_EQ(flt.on_ground, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FloatPlaneLandingOnLand, testing::ValuesIn(STEPS));

// A click on the Local VR map at 0 ft onto land puts the float trainer on its floats: flown at every
// step for 10 s, it rests where the click put it, with no crash starting it anew on final.
class LocalVrClick : public place_chart_fixture::SampleWorld {};

TEST_F(LocalVrClick, AtZeroFeetOntoLandTheFloatTrainerRestsOnItsFloats) {
  char kept[sizeof app_path];
  std::memcpy(kept, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  ASSERT_EQ(load_suite_aircraft(FLOATPLANE, 1), 1);
  std::memcpy(app_path, kept, sizeof app_path);
  for (float dt : STEPS) {
    SCOPED_TRACE(dt);
    msc.chart_map = MAP_LOCAL;
    open(3);
    usr.sit_y = 0;
    usr.sit_v = 0;
    const float ksbd_x = x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]);
    const float ksbd_y = y_with_lat(apt_lat[ksbd][0]);
    click(3, pixelxfinder(ksbd_x, CHART_AREA), pixelyfinder(ksbd_y, CHART_AREA));
    ASSERT_FALSE(mnw.up[3]);
    const float ground = ground_below(flt.loc_x, flt.loc_y);
    ASSERT_GT(ground, 1.0f) << "m: land";
    EXPECT_NEAR(flt.loc_z, ground + pln.h_eqlbm, 0.01);
    set_step(dt);
    const int restarts = flight_restarts;
    const float start = static_cast<float>(flt.loc_z) - ground;
    float highest = start, lowest = start;
    for (int n = 0; n < static_cast<int>(10 / dt); n++) {
      step_frame_as_the_loop_does();
      highest = std::max(highest, static_cast<float>(flt.loc_z) - ground);
      lowest = std::min(lowest, static_cast<float>(flt.loc_z) - ground);
    }
    EXPECT_EQ(flight_restarts, restarts);
    EXPECT_LT(highest - start, 0.03f) << "m risen: a crash starts it on final, far above";
    EXPECT_GT(lowest - start, -0.1f) << "m sunk";
    EXPECT_EQ(flt.on_ground, 1);
  }
}

}  // namespace
