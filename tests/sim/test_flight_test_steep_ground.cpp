// A click on the Local VR map at 0 ft on the sample scenery's steepest ground, 32.2 to 40.9
// degrees, 30-75 km from KSBD: where the aircraft could not stand (its weight's line beyond its
// wheels, a slope its brakes cannot hold, a propeller meeting the ground) or would rest on more than
// its wheels (a wing tip on the ground rising beside it) the click says so and
// leaves the aircraft where it is; where it can, it lies along the slope and stands there without
// a strike or a roll beyond the slope's, at every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "chart_windows.h"
#include "controls.h"
#include "flight_step.h"
#include "gear_contact.h"
#include "local_coords.h"
#include "place_chart_fixture.h"
#include "plat_box.h"
#include "region.h"
#include "start_states.h"
#include "test_pilot.h"

using namespace test_pilot;

namespace {

// A triangle of the region's terrain. Its cell's corner [i][j] and the next ones east and north
// span the cell.
struct triangle {
  int i, j, t;
  float slope;  // deg
};
constexpr triangle SLOPE_32 = {32, 29, 1, 32.2f};
constexpr triangle SLOPE_34 = {144, 63, 1, 33.9f};
constexpr triangle SLOPE_37 = {33, 28, 1, 37.1f};
constexpr triangle SLOPE_41 = {119, 97, 1, 40.9f};

struct steep_case {
  const char* what;
  const char* aircraft;
  triangle ground;
  float from_uphill;  // deg
  const char* refused;  // the refusal's reason, or null where the aircraft stands there
  // How long it stands on the brakes (s): a helicopter's rotor, governed up from rest, turns at
  // its full speed after some 10 s, its flat-pitched blades lifting a little.
  float seconds = 10;
  // How far its roll and pitch may stray from the pose it was laid at (deg).
  float attitude_within = 1.5f;
};
const steep_case CASES[] = {
    {"the trainer facing up 33.9 degrees", TRAINER, SLOPE_34, 0, "its weight would tip it over on that slope."},
    {"the trainer facing down 40.9 degrees", TRAINER, SLOPE_41, 180, "its brakes could not hold it on that slope."},
    // Its weight's line passes 2.5 cm outside the line from its nose wheel to its downhill main wheel.
    {"the trainer across 40.9 degrees", TRAINER, SLOPE_41, 90, "its weight would tip it over on that slope."},
    {"the trainer across 33.9 degrees", TRAINER, SLOPE_34, -90, nullptr},
    {"the twin-jet across 40.9 degrees", TWINJET, SLOPE_41, -90, nullptr},
    // Its idling tail rotor pushes it downhill and rolls it further down: it would roll over.
    {"Rotor 4 across 40.9 degrees", ROTOR, SLOPE_41, 90, "its weight would tip it over on that slope."},
    {"Rotor 4 facing down 40.9 degrees", ROTOR, SLOPE_41, 180, nullptr, 65},
    // Its idling rotors' turn is held by its skids, as in flight; what the slope pulls across, their
    // grip holds.
    {"Rotor 4 across 40.9 degrees rising on its right", ROTOR, SLOPE_41, -90, nullptr, 65},
    // Pitched and rolled along the slope at once, it lies as its skids meet the ground; its rotor,
    // governed up from rest, sways it some 1.7 degrees on the way.
    {"Rotor 4 on the diagonal of 40.9 degrees rising ahead and on its left", ROTOR, SLOPE_41, 45, nullptr, 65, 3},
    {"Rotor 4 on the diagonal of 40.9 degrees falling ahead and on its left", ROTOR, SLOPE_41, 135, nullptr, 65, 3},
};

// One frame on the brakes as the main loop steps it: how deep the airframe's lowest point then lies
// in the ground (m; 0 when clear of it).
float frame_on_the_brakes() {
  usr.brakes = 1;
  // Hands off: the keypad yoke and pedals centred, read by the controls as the main loop reads them.
  usr.joy_kind = -1;
  usr.yoke_ptch = usr.yoke_roll = usr.yoke_hdng = 0;
  control();
  step_frame_as_the_loop_does();
  float deepest = 0;
  each_airframe_point([&](int, float x, float y, float z, int, int) {
    deepest = std::fmax(deepest, point_below_surface(x, y, z));
  });
  return deepest;
}

class SteepGroundClick : public place_chart_fixture::SampleWorld {
 protected:
  // A sample aircraft of the suite folder, as File > Open Aircraft loads it.
  bool load_aircraft(const char* file) {
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    const int loaded = load_suite_aircraft(file, 0);
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    return loaded == 1;
  }
  // The world point a click at pixel (px, py) of the area map places the aircraft at.
  static void clicked_point(int px, int py, float* x, float* y) {
    const int p1x = pixelxfinder(grid_x[0][0], CHART_AREA), p1y = pixelyfinder(grid_z[0][0], CHART_AREA);
    const int p2x = pixelxfinder(grid_x[REGION_NI - 1][REGION_NJ - 1], CHART_AREA);
    const int p2y = pixelyfinder(grid_z[REGION_NI - 1][REGION_NJ - 1], CHART_AREA);
    *x = interp(static_cast<float>(p1x), grid_x[0][0], static_cast<float>(p2x), grid_x[REGION_NI - 1][REGION_NJ - 1],
                static_cast<float>(px));
    *y = interp(static_cast<float>(p1y), grid_z[0][0], static_cast<float>(p2y), grid_z[REGION_NI - 1][REGION_NJ - 1],
                static_cast<float>(py));
  }
  // A pixel of the open area map whose click lands in triangle `g`, and its slope's rise east and
  // north; false when none near the triangle's middle does.
  static bool pixel_on(const triangle& g, int* px, int* py, float* rise_east, float* rise_north) {
    const float cx = (grid_x[g.i][g.j] + grid_x[g.i + 1][g.j + 1]) / 2;
    const float cy = (grid_z[g.i][g.j] + grid_z[g.i + 1][g.j + 1]) / 2;
    const int mx = pixelxfinder(cx, CHART_AREA), my = pixelyfinder(cy, CHART_AREA);
    for (int d = 0; d <= 3; d++)
      for (int dx = -d; dx <= d; dx++)
        for (int dy = -d; dy <= d; dy++) {
          float x = 0, y = 0, h = 0;
          int i = 0, j = 0, t = 0;
          clicked_point(mx + dx, my + dy, &x, &y);
          find_local_h(x, y, &h, &i, &j, &t);
          if (i != g.i || j != g.j || t != g.t) continue;
          terrain_slope(i, j, t, rise_east, rise_north);
          *px = mx + dx, *py = my + dy;
          return true;
        }
    return false;
  }
};

// Each row at every step, in calm air: the click, then, where the aircraft was set down, its time on
// the brakes.
TEST_F(SteepGroundClick, GroundTooSteepToStandOnIsToldAndTheRestStandAlongIt) {
  for (const steep_case& c : CASES) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load_aircraft(c.aircraft));
    for (float dt : STEPS) {
      SCOPED_TRACE(dt);
      msc.start_kind = START_KIND_RUNWAY;
      msc.start_apt = ksbd;
      msc.start_end = 0;
      set_fltvars(START_AIRPORT);
      msc.chart_map = MAP_LOCAL;
      open(3);
      int px = 0, py = 0;
      float rise_east = 0, rise_north = 0;
      ASSERT_TRUE(pixel_on(c.ground, &px, &py, &rise_east, &rise_north));
      ASSERT_NEAR(std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg, c.ground.slope, 0.1f);
      usr.sit_y = 0;
      usr.sit_v = 0;
      usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg + c.from_uphill, 0, 360);
      const double x = flt.loc_x, y = flt.loc_y;
      const int boxes = plat_box_count();
      click(3, px, py);
      if (c.refused) {
        EXPECT_EQ(plat_box_count() - boxes, 1) << "told at the click";
        EXPECT_NE(plat_last_box_text().find("This aircraft cannot stand on the ground there:"), std::string::npos);
        EXPECT_NE(plat_last_box_text().find(c.refused), std::string::npos) << plat_last_box_text();
        EXPECT_TRUE(mnw.up[3]) << "the map stays up for another place";
        EXPECT_EQ(flt.loc_x, x);
        EXPECT_EQ(flt.loc_y, y);
        close(3);
        continue;
      }
      EXPECT_EQ(plat_box_count(), boxes);
      ASSERT_FALSE(mnw.up[3]);
      // Set down at the rest the start reckons: the slope's attitude and its springs' give as the
      // slope's statics load them.
      const float pitch = flt.the180, roll = flt.phi180;
      set_step(dt);
      last_crash_cause.clear();
      const int crashes = flight_crashes;
      const double at_x = flt.loc_x, at_y = flt.loc_y;
      float deepest = 0, most_roll_off = 0;
      for (int n = 0; n < static_cast<int>(c.seconds / dt) && flight_crashes == crashes; n++) {
        deepest = std::fmax(deepest, frame_on_the_brakes());
        most_roll_off = std::fmax(most_roll_off, std::fabs(wrap_angle180(flt.phi180 - roll)));
      }
      ASSERT_EQ(flight_crashes, crashes) << last_crash_cause;
      EXPECT_LT(deepest, 0.01f) << "m of the airframe in the ground";
      EXPECT_LT(most_roll_off, c.attitude_within) << "deg of roll off the start's " << roll;
      EXPECT_NEAR(wrap_angle180(flt.the180 - pitch), 0, c.attitude_within) << "deg of pitch off the start's " << pitch;
      EXPECT_LT(std::hypot(flt.loc_x - at_x, flt.loc_y - at_y), 0.6) << "m moved on the brakes";
      EXPECT_EQ(flt.on_ground, 1);
    }
  }
}

// Set down by a click at 0 ft where a valley's side rises beside the ground under the wheels, brakes
// set, for 10 s at every step: where the click refuses, saying a wing tip would touch the ground,
// a wing tip lies on it when set down anyway; where it accepts, nothing but the wheels touches.
struct valley_case {
  const char* what;
  const char* aircraft;
  triangle ground;
  float east, north;  // of the way across the triangle's cell
  float heading;      // deg true
  const char* refused;
};
const valley_case VALLEY_CASES[] = {
    {"the twin-jet heading 135 on 32.2 degrees", TWINJET, SLOPE_32, 0.7f, 0.3f, 135, "a wing tip would touch the ground."},
    {"the twin-jet heading 315 on 32.2 degrees", TWINJET, SLOPE_32, 0.3f, 0.7f, 315, "a wing tip would touch the ground."},
    {"the twin-jet heading 315 on 37.1 degrees", TWINJET, SLOPE_37, 0.7f, 0.3f, 315, "a wing tip would touch the ground."},
    {"the twin-jet heading 135 on 37.1 degrees", TWINJET, SLOPE_37, 0.3f, 0.7f, 135, "a wing tip would touch the ground."},
    {"the twin-jet heading 105 on 37.1 degrees", TWINJET, SLOPE_37, 0.3f, 0.7f, 105, nullptr},
};

TEST_F(SteepGroundClick, NothingButTheWheelsTouchWhereTheClickAccepts) {
  for (const valley_case& c : VALLEY_CASES) {
    SCOPED_TRACE(c.what);
    for (float dt : STEPS) {
      SCOPED_TRACE(dt);
      ASSERT_TRUE(load_aircraft(c.aircraft));
      const triangle& g = c.ground;
      usr.sit_x = grid_x[g.i][g.j] + c.east * (grid_x[g.i + 1][g.j] - grid_x[g.i][g.j]);
      usr.sit_z = grid_z[g.i][g.j] + c.north * (grid_z[g.i][g.j + 1] - grid_z[g.i][g.j]);
      float h = 0, rise_east = 0, rise_north = 0;
      int i = 0, j = 0, t = 0;
      find_local_h(usr.sit_x, usr.sit_z, &h, &i, &j, &t);
      ASSERT_TRUE(i == g.i && j == g.j && t == g.t) << i << " " << j << " " << t;
      terrain_slope(i, j, t, &rise_east, &rise_north);
      ASSERT_NEAR(std::atan(std::hypot(rise_east, rise_north)) * con.radtodeg, g.slope, 0.1f);
      usr.sit_y = 0;
      usr.sit_v = 0;
      usr.sit_psi = c.heading;
      const char* refused = ground_start_refusal();
      if (c.refused) {
        ASSERT_NE(refused, nullptr);
        EXPECT_STREQ(refused, c.refused);
      } else {
        EXPECT_EQ(refused, nullptr) << refused;
      }
      // Set down there anyway, as the start at 0 ft does.
      set_fltvars(START_BEACON);
      set_step(dt);
      last_crash_cause.clear();
      const int crashes = flight_crashes;
      float deepest = 0;
      for (int n = 0; n < static_cast<int>(10 / dt) && flight_crashes == crashes; n++) {
        deepest = std::fmax(deepest, frame_on_the_brakes());
      }
      if (c.refused) {
        EXPECT_TRUE(deepest > 0 || flight_crashes != crashes) << "the airframe stays clear of the ground";
      } else {
        EXPECT_EQ(flight_crashes, crashes) << last_crash_cause;
        EXPECT_EQ(deepest, 0.0f) << "m of the airframe in the ground";
      }
    }
  }
}

// Rotor 4 set down across the steepest slope rising on its right, light and at its maximum weight,
// its rotors idling and its brakes set: the click accepts it where it stands 60 s at every step, and
// refuses it where it would not. Its skids hold its idling rotors' turn, as in flight.
TEST_F(SteepGroundClick, Rotor4AcrossTheSteepestSlopeStandsWhereTheClickAcceptsIt) {
  const triangle& g = SLOPE_41;
  for (const bool full : {false, true})
    for (float dt : STEPS) {
      SCOPED_TRACE(testing::Message() << (full ? "full, " : "light, ") << dt);
      ASSERT_TRUE(load_aircraft(ROTOR));
      flt.jett_load = 0;
      flt.fuel = full ? pln.m_fuel : 0.1f * pln.m_fuel;
      flt.payload = full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
      usr.sit_x = grid_x[g.i][g.j] + 0.75f * (grid_x[g.i + 1][g.j] - grid_x[g.i][g.j]);
      usr.sit_z = grid_z[g.i][g.j] + 0.25f * (grid_z[g.i][g.j + 1] - grid_z[g.i][g.j]);
      float h = 0, rise_east = 0, rise_north = 0;
      int i = 0, j = 0, t = 0;
      find_local_h(usr.sit_x, usr.sit_z, &h, &i, &j, &t);
      ASSERT_TRUE(i == g.i && j == g.j && t == g.t) << i << " " << j << " " << t;
      terrain_slope(i, j, t, &rise_east, &rise_north);
      usr.sit_y = 0;
      usr.sit_v = 0;
      usr.sit_psi = fltwrap(std::atan2(rise_east, rise_north) * con.radtodeg - 90, 0, 360);
      const char* refused = ground_start_refusal();
      const std::string said = refused ? refused : "";
      set_fltvars(START_BEACON);
      set_step(dt);
      last_crash_cause.clear();
      const int crashes = flight_crashes;
      const float roll = flt.phi180, pitch = flt.the180;
      double at_x = flt.loc_x, at_y = flt.loc_y;
      float moved = 0, attitude_off = 0, deepest = 0;
      for (int n = 0; n < static_cast<int>(60 / dt) && flight_crashes == crashes; n++) {
        deepest = std::fmax(deepest, frame_on_the_brakes());
        if (n * dt < 3) {
          at_x = flt.loc_x, at_y = flt.loc_y;
          continue;
        }
        moved = std::fmax(moved, static_cast<float>(std::hypot(flt.loc_x - at_x, flt.loc_y - at_y)));
        attitude_off = std::max({attitude_off, std::fabs(wrap_angle180(flt.phi180 - roll)),
                                 std::fabs(wrap_angle180(flt.the180 - pitch))});
      }
      const bool stands = flight_crashes == crashes && moved <= 0.5f && attitude_off <= 3 && deepest <= 0.01f;
      EXPECT_EQ(stands, refused == nullptr) << (refused ? "refused (" + said + ")" : std::string("accepted")) << ": moved "
                                            << moved << " m, " << attitude_off << " deg off its laid pose, "
                                            << deepest << " m of the airframe in the ground, " << last_crash_cause;
    }
}

}  // namespace
