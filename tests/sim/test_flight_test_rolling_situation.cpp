// A situation saved on the ground loads as it was: on the runway the taildragger (sitting 9 degrees
// nose up on its wheels) saved rolling loads level and rolls on without climbing, and the float
// trainer saved resting on its floats loads level as situations on level ground always have, at
// every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_TYPES_pln.h"
#include "msc.h"
#include "prefs.h"
#include "start_states.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"

using namespace test_pilot;

namespace {

class RollingSituationTest : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  void TearDown() override {
    if (in_load_folder) leave_load_folder();
    TestPilot::TearDown();
  }
  // The trainer made a taildragger: main wheels 1.6 ft ahead of the centre of gravity, a tail wheel
  // under the fin.
  bool load_taildragger() {
    enter_load_folder("rolling-situation");
    in_load_folder = true;
    std::string text = sample_aircraft_text();
    set_acf_value(text, "ngear long arm", "22.0");
    set_acf_value(text, "ngear vert arm", "-1.5");
    set_acf_value(text, "mgear long arm", "6.0");
    return load_sample_aircraft() == 1 && load_acf_text(text) == 1;
  }
  bool in_load_folder = false;
};

// Rolling down the runway at 20 m/s, below its stall speed, the situation is saved (position,
// heading and speed, as the situation file holds them) and loaded: the taildragger loads level as
// a situation always loaded on level ground, with no climb, and rolls on for 3 s with its wheels
// on the runway.
TEST_P(RollingSituationTest, ASituationSavedRollingOnLevelGroundLoadsWithoutAClimb) {
  ASSERT_TRUE(load_taildragger());
  ASSERT_GT(pln.the_eqlbm, 8.0f) << "deg nose up at rest";
  start_on_runway();
  const float speed = 20;
  ASSERT_LT(speed, msc.vref) << "m/s: rolling, below the stall speed";
  usr.sit_x = static_cast<float>(flt.loc_x);
  usr.sit_z = static_cast<float>(flt.loc_y);
  usr.sit_y = static_cast<float>(flt.loc_z);
  usr.sit_psi = flt.psi;
  usr.sit_v = speed;
  set_fltvars(START_POSITION);
  EXPECT_EQ(flt.the, 0.0f) << "deg: level, as before";
  EXPECT_EQ(flt.vz, 0.0) << "m/s of climb";
  EXPECT_NEAR(std::hypot(flt.vx, flt.vy), speed, 1e-3) << "m/s along the runway";

  set_step(GetParam());
  usr.brakes = 0;
  const double start_height = flt.loc_z;
  double highest = start_height;
  ASSERT_TRUE(fly(3, [&](stick& s) {
    s = stick{};
    highest = std::max(highest, flt.loc_z);
  }));
  EXPECT_LT(highest - start_height, 0.15) << "m risen off the runway";
  EXPECT_EQ(flt.on_ground, 1);
}

// The float trainer set down on the runway at 0 ft (a Local VR click) rests on its floats 2.25
// degrees nose up; saved there as a situation file and loaded again from the File menu, it loads
// level at the height it was saved at, still, and rests there 3 s.
TEST_P(RollingSituationTest, ASituationSavedAtRestOnLevelLandLoadsLevel) {
  // The runway's threshold, where the trainer starts: the float trainer would start on final.
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  usr.sit_x = static_cast<float>(flt.loc_x);
  usr.sit_z = static_cast<float>(flt.loc_y);
  usr.sit_y = 0;
  usr.sit_psi = flt.psi;
  usr.sit_v = 0;
  ASSERT_TRUE(load(FLOATPLANE));
  set_fltvars(START_BEACON);
  ASSERT_GT(flt.the, 2.0f) << "deg nose up on its floats";
  set_step(GetParam());
  ASSERT_TRUE(fly(2));
  char kept[sizeof app_path];
  std::memcpy(kept, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  const std::string path = scratch_folder("rolling-situation") + "on-floats.sit";
  const double saved = flt.loc_z;
  const bool done = write_situation_file(path.c_str()) == 1 && load_situation_file(path.c_str()) == 1;
  std::memcpy(app_path, kept, sizeof app_path);
  ASSERT_TRUE(done) << "saved and loaded";
  EXPECT_EQ(flt.the, 0.0f) << "deg: level, as before";
  EXPECT_EQ(flt.vz, 0.0) << "m/s of climb";
  EXPECT_NEAR(flt.loc_z, saved, 0.01) << "m";
  set_step(GetParam());
  ASSERT_TRUE(fly(3));
  EXPECT_EQ(flt.on_ground, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, RollingSituationTest, testing::ValuesIn(STEPS));

}  // namespace
