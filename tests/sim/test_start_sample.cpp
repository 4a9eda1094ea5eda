// The sample trainer started on the runway of the sample world's start airport KSBD, flown by
// the whole simulation step: it stands still on its gear with the parking brake set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "country_data.h"
#include "load_plane.h"
#include "local_coords.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "sample_world.h"
#include "test_pilot.h"
#include "test_support.h"
#include "prefs.h"

using namespace ground_fixture;

namespace {

// The frame counters as the main loop advances them around each simulation step.
void run_frames(float seconds) {
  const int frames = static_cast<int>(seconds / msc.dt);
  for (int n = 0; n < frames; n++) {
    test_pilot::step_frame_as_the_loop_does();
  }
}

TEST(StartSample, TheTrainerStandsStillOnTheRunwayOfKSBD) {
  clear_records();
  char saved_app_path[sizeof app_path];
  std::memcpy(saved_app_path, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  const int ksbd = load_sample_region();
  ASSERT_GE(ksbd, 0);

  const int loaded = load_suite_aircraft(SAMPLE_AIRCRAFT, 0);
  std::memcpy(app_path, saved_app_path, sizeof app_path);
  ASSERT_EQ(loaded, 1) << load_plane_error(0);

  msc.start_kind = START_KIND_RUNWAY;
  msc.start_apt = ksbd;
  msc.start_end = 0;
  set_fltvars(START_AIRPORT);
  msc.dt = 0.05f;
  msc.frames_per_tenth = 2;
  const double x0 = flt.loc_x, y0 = flt.loc_y;

  run_frames(10.0f);
  const float weight = flt.weight * wth.gravity;
  EXPECT_EQ(flt.on_ground, 1);
  EXPECT_LT(std::hypot(flt.vx, flt.vy), 0.05);
  EXPECT_LT(std::fabs(flt.vu), 0.02f);
  EXPECT_LT(std::hypot(flt.loc_x - x0, flt.loc_y - y0), 0.5);
  EXPECT_NEAR(flt.loc_z, apt_z[ksbd] + pln.h_eqlbm, 0.05);
  EXPECT_NEAR(flt.the180, wrap_angle180(pln.the_eqlbm), 1.0f);
  EXPECT_LT(std::fabs(flt.phi180), 0.5f);
  // The gear carries the aircraft; the idle slipstream over the wing takes a little of it.
  EXPECT_NEAR(gear_load(), weight, 0.03f * weight);
  clear_region();
}

}  // namespace
