// Each sample set down at rest on the hillsides along KSBD's runway line, as a click on the Local
// VR map at 0 ft sets it down (a start over a beacon below the ground), facing up, across and down
// the slope, and a situation saved at rest there and loaded again: it lies along the slope on its
// gear, skids or floats, nothing else of it touching, and flies 10 s without a crash, standing
// where its brakes hold; at every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "chart_windows.h"
#include "controls.h"
#include "flight_step.h"
#include "gear_contact.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "place_chart_fixture.h"
#include "prefs.h"
#include "region.h"
#include "start_states.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "windows.h"

using namespace test_pilot;

namespace {

// The hillsides out along the start's runway heading from its threshold.
struct hillside {
  const char* name;
  float distance;  // m
  float slope;     // deg
};
constexpr hillside HILLSIDES[] = {{"the 10.7-degree hillside", 7795, 10.7f}, {"the 16.4-degree hillside", 9200, 16.4f}};

struct facing {
  const char* name;
  float from_uphill;  // deg
};
constexpr facing FACINGS[] = {{"facing up", 0}, {"facing across", 90}, {"facing down", 180}};

struct sample_case {
  const char* aircraft;
  bool on_floats;  // it rests on its floats (bodies 17 and 18), which have no brakes
};
constexpr sample_case SAMPLES[] = {{TRAINER, false}, {TWINJET, false}, {ROTOR, false}, {FLOATPLANE, true}};

class Hillsides : public TestPilot {
 protected:
  // The runway's threshold and heading as the trainer starts there (the float trainer would start
  // on final).
  void SetUp() override {
    TestPilot::SetUp();
    ASSERT_TRUE(load(TRAINER));
    start_on_runway();
    threshold_x = flt.loc_x;
    threshold_y = flt.loc_y;
    course = flt.psi * con.degtorad;
  }
  // Set down at rest from 0 ft on the hillside, `from_uphill` degrees off its rising heading; false
  // where the hillside is not as steep as it should be.
  bool set_down(const hillside& h, float from_uphill) {
    const double x = threshold_x + h.distance * std::sin(course), y = threshold_y + h.distance * std::cos(course);
    return set_down_at(x, y, h.slope, from_uphill);
  }
  // The same at `x` east, `y` north (m), where the slope should be `slope` degrees.
  bool set_down_at(double x, double y, float slope_there, float from_uphill) {
    const float slope = aim_at(x, y, from_uphill);
    EXPECT_NEAR(slope, slope_there, 0.1f) << "deg: the hillside";
    float height = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(x), static_cast<float>(y), &height, &i, &j, &t);
    set_fltvars(START_BEACON);
    start_the = flt.the180;
    start_phi = flt.phi180;
    ground = height;
    heading = flt.psi180;
    controls = stick{};
    return std::fabs(slope - slope_there) <= 0.1f;
  }
  // A start at 0 ft at `x` east, `y` north (m), `from_uphill` degrees off the slope's rising heading,
  // made ready as the click makes it before its verdict: the slope there (deg).
  static float aim_at(double x, double y, float from_uphill) {
    float height = 0, rise_east = 0, rise_north = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(x), static_cast<float>(y), &height, &i, &j, &t);
    terrain_slope(i, j, t, &rise_east, &rise_north);
    usr.sit_x = static_cast<float>(x);
    usr.sit_z = static_cast<float>(y);
    usr.sit_y = 0;
    usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg + from_uphill, 0, 360);
    usr.sit_v = 0;
    return std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg;
  }

  double threshold_x = 0, threshold_y = 0;
  float course = 0;  // rad
  // The attitude the start set it down at (deg): the slope's, with the give of its springs as the
  // slope's statics load them.
  float start_the = 0, start_phi = 0;
};

class HillsideRestTest : public Hillsides, public testing::WithParamInterface<float> {
 protected:
  // Saved as a situation and loaded again, as the File menu's commands do, from the suite folder.
  bool save_and_load_situation() {
    char kept[sizeof app_path];
    std::memcpy(kept, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    const std::string path = scratch_folder("hillside-rest") + "standing.sit";
    const bool done = write_situation_file(path.c_str()) == 1 && load_situation_file(path.c_str()) == 1;
    std::memcpy(app_path, kept, sizeof app_path);
    controls = stick{};
    EXPECT_TRUE(done) << "saved and loaded";
    return done;
  }

  // Lying along the slope as the start reckoned its rest there: the slope's pitch and roll, facing
  // as it faces, added to its rest attitude on level ground, and its springs' give under the loads
  // the slope's statics put on them.
  void expect_at_settled_rest() const {
    EXPECT_NEAR(wrap_angle180(flt.the180 - start_the), 0, 0.5f) << "deg of pitch from the start's " << start_the;
    EXPECT_NEAR(wrap_angle180(flt.phi180 - start_phi), 0, 0.5f) << "deg of roll from the start's " << start_phi;
  }

  // `seconds` flown hands off, power idle, brakes set: no crash, nothing but the gear, skids or
  // floats touching the ground. False, with the failure, at the first frame that fails. `farthest`,
  // given, keeps the farthest it moved from where it stood at the start (m).
  bool rest_for(float seconds, bool on_floats, float* farthest = nullptr) {
    const int frames = static_cast<int>(seconds / msc.dt + 0.5f);
    const double x0 = flt.loc_x, y0 = flt.loc_y;
    for (int n = 0; n < frames; n++) {
      usr.brakes = 1;
      const float t = (n + 1) * msc.dt;
      const frame_end end = step_one_frame();
      if (end == FRAME_RESTARTED) {
        ADD_FAILURE() << "the flight model's guard restarted the flight at " << t << " s";
        return false;
      }
      if (end == FRAME_CRASHED) {
        ADD_FAILURE() << "crashed at " << t << " s: " << last_crash_cause;
        return false;
      }
      float deepest = 0;
      int part_in = -1;
      each_airframe_point([&](int, float x, float y, float z, int part, int) {
        if (on_floats && (part == 17 || part == 18)) return;
        const float below = point_below_surface(x, y, z);
        if (below > deepest) deepest = below, part_in = part;
      });
      if (part_in >= 0) {
        ADD_FAILURE() << "part " << part_in << " " << deepest << " m in the ground at " << t << " s";
        return false;
      }
      if (farthest) *farthest = std::max(*farthest, static_cast<float>(std::hypot(flt.loc_x - x0, flt.loc_y - y0)));
    }
    return true;
  }

  // One row of the table: set down, 5 s to settle, then 5 s more standing still on the brakes.
  void rest_on(const sample_case& c, const hillside& h, const facing& f) {
    if (!set_down(h, f.from_uphill)) return;
    set_step(GetParam());
    if (!rest_for(5, c.on_floats)) return;
    EXPECT_EQ(flt.on_ground, 1);
    // Floats have no brakes: the float trainer slides and turns on the slope.
    if (!c.on_floats) expect_at_settled_rest();
    const double x = flt.loc_x, y = flt.loc_y;
    if (!rest_for(5, c.on_floats)) return;
    // Floats have no brakes.
    if (c.on_floats) return;
    EXPECT_LT(std::hypot(flt.loc_x - x, flt.loc_y - y), 0.05) << "m crept in 5 s on the brakes";
    EXPECT_LT(ground_speed(), 0.01) << "m/s";
  }

  // Settled on the hillside, saved as a situation and loaded again: the situation holds no attitude,
  // and the load lays the aircraft along the slope again, at the height it was saved at.
  void load_at_rest(const hillside& h, const facing& f) {
    if (!set_down(h, f.from_uphill)) return;
    set_step(GetParam());
    if (!rest_for(3, false)) return;
    const double saved = flt.loc_z;
    if (!save_and_load_situation()) return;
    expect_at_settled_rest();
    EXPECT_NEAR(flt.loc_z, saved, 0.01);
    set_step(GetParam());
    if (!rest_for(10, false)) return;
    EXPECT_EQ(flt.on_ground, 1);
    expect_at_settled_rest();
  }

  double ground_speed() const { return std::hypot(flt.vx, flt.vy); }
};

// Set down facing up, across and down each hillside, every sample lies along it and rests there for
// 10 s, the aircraft on wheels or skids standing still after the first 5.
TEST_P(HillsideRestTest, EverySampleSetDownOnAHillsideRestsAlongIt) {
  for (const sample_case& c : SAMPLES) {
    ASSERT_TRUE(load(c.aircraft));
    for (const hillside& h : HILLSIDES)
      for (const facing& f : FACINGS) {
        SCOPED_TRACE(std::string(c.aircraft) + " " + f.name + " " + h.name);
        rest_on(c, h, f);
      }
  }
}

// Where the click accepts the float trainer its keels hold it as a sled at rest holds: set down from
// 0 ft at the runway's threshold and facing up, across and down each hillside, idling hands off on
// its brakes for 60 s, it moves no more than half a metre after its first 3 s. Across and facing down
// the 27.1-degree slope its weight pulls harder than its keels grip: the click refuses it there and,
// set down anyway, it slides. (Facing up, the idling propeller's push up the slope makes up the 1 %
// of its weight by which the pull exceeds the grip: it slides only until its engine idles.)
TEST_P(HillsideRestTest, TheFloatTrainerStandsOnItsKeelsWhereTheClickAcceptsItAndSlidesWhereItRefuses) {
  ASSERT_TRUE(load(FLOATPLANE));
  const hillside level{"the runway's threshold", 0, 0};
  for (const hillside& h : {level, HILLSIDES[0], HILLSIDES[1]})
    for (const facing& f : FACINGS) {
      SCOPED_TRACE(std::string(f.name) + " on " + h.name);
      aim_at(threshold_x + h.distance * std::sin(course), threshold_y + h.distance * std::cos(course), f.from_uphill);
      ASSERT_STREQ(ground_start_refusal(), nullptr);
      if (!set_down(h, f.from_uphill)) continue;
      set_step(GetParam());
      float moved = 0;
      if (!rest_for(3, true) || !rest_for(57, true, &moved)) continue;
      RecordProperty(std::string("moved_m ") + f.name + " on " + h.name, std::to_string(moved));
      EXPECT_LE(moved, 0.5f) << "m moved after the first 3 s";
      EXPECT_EQ(flt.on_ground, 1);
    }
  // Triangle 1 of the cell [121][97], some 190 km east and 137 km north of the region's corner.
  const double steep_x = 188888.5, steep_y = 137423.0;
  for (const facing& f : {FACINGS[1], FACINGS[2]}) {
    SCOPED_TRACE(std::string(f.name) + " on the 27.1-degree slope");
    aim_at(steep_x, steep_y, f.from_uphill);
    EXPECT_STRNE(ground_start_refusal(), nullptr);
    if (!set_down_at(steep_x, steep_y, 27.1f, f.from_uphill)) continue;
    set_step(GetParam());
    const double x0 = flt.loc_x, y0 = flt.loc_y;
    for (int n = 0; n < static_cast<int>(60 / msc.dt); n++) {
      usr.brakes = 1;
      if (step_one_frame() != FRAME_FLOWN) break;
    }
    EXPECT_GT(std::hypot(flt.loc_x - x0, flt.loc_y - y0), 5.0) << "m slid";
  }
  // Facing diagonally up it, the downhill float's bottom meets the slope along more of its keel
  // than on level ground: that is the float bearing it, not a strike, and it stands there.
  for (const facing& f : {facing{"facing diagonally up, rising on its right", 45},
                          facing{"facing diagonally up, rising on its left", 315}}) {
    SCOPED_TRACE(std::string(f.name) + " on the 27.1-degree slope");
    aim_at(steep_x, steep_y, f.from_uphill);
    ASSERT_STREQ(ground_start_refusal(), nullptr);
    if (!set_down_at(steep_x, steep_y, 27.1f, f.from_uphill)) continue;
    set_step(GetParam());
    float moved = 0;
    if (!rest_for(3, true) || !rest_for(57, true, &moved)) continue;
    EXPECT_LE(moved, 0.5f) << "m moved after the first 3 s";
    EXPECT_EQ(flt.on_ground, 1);
  }
}

// The trainer saved at rest facing up, across and down the steeper hillside loads at rest there.
TEST_P(HillsideRestTest, ASituationSavedAtRestOnAHillsideLoadsAtRest) {
  for (const facing& f : FACINGS) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(load(TRAINER));
    load_at_rest(HILLSIDES[1], f);
  }
}

// On the hillside facing up, the aircraft faces an airport of a region of its own (the local
// airport follows the aircraft): saved at rest there and loaded again, the situation finds the
// aircraft where it stood, in the region it was flown in, and it rests there.
TEST_P(HillsideRestTest, ASituationSavedFacingAnAirportOfAnotherRegionLoadsWhereItWasSaved) {
  ASSERT_TRUE(load(TRAINER));
  ASSERT_TRUE(set_down(HILLSIDES[1], 0));
  set_step(GetParam());
  ASSERT_TRUE(rest_for(3, false));
  int other = -1;
  float nearest = 9.9e9f;
  for (int a = 0; a <= geo.apt_last && a < APT_MAX; a++) {
    if (apt_type[a] != 1 || !apt_inreg[a] || region_is_around(a)) continue;
    const float d = static_cast<float>(std::hypot(x_with_latlon(apt_lat[a][0], apt_lon[a][0]) - flt.loc_x,
                                                  y_with_lat(apt_lat[a][0]) - flt.loc_y));
    if (d < nearest) nearest = d, other = a;
  }
  ASSERT_GE(other, 0) << "an airport of the sample world in another airport's region";
  msc.start_apt = other;
  // The position is kept in the region's own frame: the region and the ground under the aircraft
  // show whether it is where it was.
  const int lat0 = geo.lat0, lon0 = geo.lon0;
  const double z = flt.loc_z;
  const float under = ground_below(flt.loc_x, flt.loc_y);
  ASSERT_TRUE(save_and_load_situation());
  EXPECT_EQ(geo.lat0, lat0);
  EXPECT_EQ(geo.lon0, lon0);
  EXPECT_NEAR(ground_below(flt.loc_x, flt.loc_y), under, 0.01f) << "m: the ground under the aircraft";
  EXPECT_NEAR(flt.loc_z, z, 0.01) << "m up";
  expect_at_settled_rest();
  set_step(GetParam());
  ASSERT_TRUE(rest_for(5, false));
  EXPECT_EQ(flt.on_ground, 1);
  expect_at_settled_rest();
}

INSTANTIATE_TEST_SUITE_P(Steps, HillsideRestTest, testing::ValuesIn(STEPS));

// A situation saved in the air stays as it was saved, however low and slow: the helicopter
// hovering 2 m over the steeper hillside, and the trainer 30 m over it, load level at their height.
TEST_F(Hillsides, ASituationSavedInTheAirOverAHillsideLoadsAsItWasSaved) {
  for (const char* aircraft : {ROTOR, TRAINER}) {
    SCOPED_TRACE(aircraft);
    ASSERT_TRUE(load(aircraft));
    ASSERT_TRUE(set_down(HILLSIDES[1], 0));
    const float above = aircraft == ROTOR ? 2.0f : 30.0f;
    usr.sit_y = static_cast<float>(flt.loc_z) + above;
    set_fltvars(START_POSITION);
    EXPECT_EQ(flt.loc_z, usr.sit_y);
    EXPECT_EQ(flt.the, 0.0f);
    EXPECT_EQ(flt.phi, 0.0f);
  }
}

// The user's own way there: Location > Local VR at 0 ft, heading up the steeper hillside, a click on
// the chart where it lies. The trainer lies along the slope, its propeller clear of it, and rests
// there 10 s without a crash starting it anew on the runway, at every step.
class HillsideChartClick : public place_chart_fixture::SampleWorld {};

TEST_F(HillsideChartClick, AtZeroFeetFacingUpTheSteeperHillsideTheTrainerRestsThere) {
  const hillside& h = HILLSIDES[1];
  const float course = flt.psi * con.degtorad;
  const float x = static_cast<float>(flt.loc_x + h.distance * std::sin(course));
  const float y = static_cast<float>(flt.loc_y + h.distance * std::cos(course));
  for (float dt : STEPS) {
    SCOPED_TRACE(dt);
    float height = 0, rise_east = 0, rise_north = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(x, y, &height, &i, &j, &t);
    terrain_slope(i, j, t, &rise_east, &rise_north);
    msc.chart_map = MAP_LOCAL;
    open(3);
    usr.sit_y = 0;
    usr.sit_v = 0;
    usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg, 0, 360);
    click(3, pixelxfinder(x, CHART_AREA), pixelyfinder(y, CHART_AREA));
    ASSERT_FALSE(mnw.up[3]);
    // The click's pixel lands on the same slope.
    find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &height, &i, &j, &t);
    terrain_slope(i, j, t, &rise_east, &rise_north);
    ASSERT_NEAR(std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg, h.slope, 0.1f);
    // Set down at the rest the start reckons: the slope's pitch and its springs' give.
    const float start_the = flt.the180, start_phi = flt.phi180;
    set_step(dt);
    last_crash_cause.clear();
    for (int n = 0; n < static_cast<int>(10 / dt) && last_crash_cause.empty(); n++) {
      step_frame_as_the_loop_does();
    }
    EXPECT_EQ(last_crash_cause, "");
    EXPECT_EQ(flt.on_ground, 1);
    EXPECT_NEAR(wrap_angle180(flt.the180 - start_the), 0, 0.5f) << "deg of pitch from the start's " << start_the;
    EXPECT_NEAR(wrap_angle180(flt.phi180 - start_phi), 0, 0.5f) << "deg of roll from the start's " << start_phi;
  }
}

// At the sample data's north edge (35 N, where the tiles north of KSBD's region are missing and
// shown as water), the trainer set down by a click on the Local VR map's top row at 0 ft, heading
// 040, on the flat ground there: the click lands on the last row read, the aircraft's nose over the
// cells beyond it, and the first frame pages the region north, bringing in the missing tiles'
// water. The click's verdict and the flight agree, at every step: accepted, it stands on its
// brakes for 30 s within half a metre; refused, set down there anyway it does not.
class ChartClickAtTheDataEdge : public place_chart_fixture::SampleWorld {};

TEST_F(ChartClickAtTheDataEdge, TheClickAndTheFlightAgreeOnTheGroundAtTheLastRowRead) {
  constexpr float EDGE_LAT = 35.0f;
  for (const float lon : {-117.90f, -118.49f, -117.01f})
    for (const float dt : STEPS) {
      SCOPED_TRACE(testing::Message() << -lon << " W, step " << dt << " s");
      // The region around KSBD afresh: the last flight paged it north. The suite folder stays the
      // program's, where the page finds (or misses) the tiles to the north.
      std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
      ASSERT_GE(load_sample_region(), 0);
      ASSERT_EQ(geo.lat0 + 2, static_cast<int>(EDGE_LAT)) << "the region's north edge";
      set_fltvars(START_AIRPORT);
      msc.chart_map = MAP_LOCAL;
      open(3);
      usr.sit_y = 0;
      usr.sit_v = 0;
      usr.sit_psi = 40;
      const int top_row = pixelyfinder(grid_z[0][REGION_NJ - 1], CHART_AREA);
      click(3, pixelxfinder(x_with_latlon(EDGE_LAT, lon), CHART_AREA), top_row);
      const bool refused = mnw.up[3];
      ASSERT_NEAR(usr.sit_z, y_with_lat(EDGE_LAT), 1.0f) << "m: the click lands on the last row read";
      float height = 0, rise_east = 0, rise_north = 0;
      int i = 0, j = 0, t = 0;
      find_local_h(usr.sit_x, usr.sit_z, &height, &i, &j, &t);
      terrain_slope(i, j, t, &rise_east, &rise_north);
      ASSERT_LT(std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg, 1.5f) << "deg: the flat ground there";
      // Refused, it is set down there anyway, the map left up.
      if (refused) set_fltvars(START_BEACON);
      const double x = flt.loc_x, y = flt.loc_y;
      set_step(dt);
      last_crash_cause.clear();
      const int crashes = flight_crashes;
      for (int n = 0; n < static_cast<int>(30 / dt) && flight_crashes == crashes; n++) {
        // The scene's paging step, first thing of every frame.
        flt.lat = lat_with_y(static_cast<float>(flt.loc_y));
        flt.lon = lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y));
        page_tiles();
        usr.brakes = 1;
        step_frame_as_the_loop_does();
      }
      EXPECT_EQ(geo.lat0 + 1, static_cast<int>(EDGE_LAT)) << "the region paged north";
      // A page keeps the frame: the place keeps its coordinates.
      const double gone = std::hypot(flt.loc_x - x, flt.loc_y - y);
      const bool stood = flight_crashes == crashes && flt.on_ground == 1 && gone < 0.5;
      EXPECT_EQ(stood, !refused) << (refused ? "refused, yet it stood" : "accepted, yet it moved ") << gone
                                 << " m; " << last_crash_cause;
    }
}

// Set down as the click on the Local VR map at 0 ft sets it down across the sample scenery's 27.1-degree
// slope, either side of it uphill, hands off, for 30 s at every step: the float trainer lies across
// it as its two floats' statics give, its roll never more than 5 degrees beyond the slope's, unless
// the click refuses it there.
class FloatsAcrossASlope : public place_chart_fixture::SampleWorld {};

TEST_F(FloatsAcrossASlope, TheFloatTrainerLiesAcrossTheSlopeOrTheClickRefusesIt) {
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  ASSERT_EQ(load_suite_aircraft(FLOATPLANE, 0), 1);
  std::memcpy(app_path, saved_app_path, sizeof app_path);
  // Triangle 1 of the cell [121][97], some 190 km east and 137 km north of the region's corner.
  const float x = 188888.5f, y = 137423.0f;
  float height = 0, rise_east = 0, rise_north = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(x, y, &height, &i, &j, &t);
  terrain_slope(i, j, t, &rise_east, &rise_north);
  const float slope = std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg;
  ASSERT_NEAR(slope, 27.1f, 0.05f) << "deg";
  for (const float from_uphill : {90.0f, -90.0f})
    for (const float dt : STEPS) {
      SCOPED_TRACE(testing::Message() << from_uphill << " deg from uphill, step " << dt << " s");
      usr.sit_x = x;
      usr.sit_z = y;
      usr.sit_y = 0;
      usr.sit_v = 0;
      usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg + from_uphill, 0, 360);
      if (ground_start_refusal() != nullptr) continue;
      set_fltvars(START_BEACON);
      set_step(dt);
      last_crash_cause.clear();
      const int crashes = flight_crashes;
      float most_roll = 0;
      for (int n = 0; n < static_cast<int>(30 / dt) && flight_crashes == crashes; n++) {
        usr.joy_kind = -1;
        usr.yoke_ptch = usr.yoke_roll = usr.yoke_hdng = 0;
        control();
        step_frame_as_the_loop_does();
        most_roll = std::fmax(most_roll, std::fabs(flt.phi180));
      }
      ASSERT_EQ(flight_crashes, crashes) << last_crash_cause;
      EXPECT_LT(most_roll, slope + 5) << "deg of roll";
      EXPECT_EQ(flt.on_ground, 1);
    }
}

}  // namespace
