// Skids: what each skid carries is reported with the main gear of its side, so a helicopter resting
// on its skids shows what holds it; the sample helicopter touching down hard and banked settles on
// a skid with its load reported, and full collective then lifts it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HL_FUNCT_math.h"
#include "gear_contact.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "test_pilot.h"

namespace {

using namespace ground_fixture;

// The ground tests' aircraft (1000 kg at most, 950 kg flown) on two skids instead of its wheels,
// springs and rest height derived as at load.
class Skids : public testing::Test {
 protected:
  void SetUp() override {
    build_gear_aircraft();
    pln.gearEQ = 0, pln.skidEQ = 1;
    pln.skidx = -1.4f, pln.skidl = 3.0f;  // from 1.4 m ahead of the centre of gravity, 3 m long
    pln.skidy = 1.0f, pln.skidz = -1.0f;  // 1 m out to each side, 1 m below it
    gear_and_rest_attitude();
    flat_region(100.0f, 0);
  }
  void TearDown() override { clear_region(); }
};

TEST_F(Skids, EachSkidReportsItsLoadWithTheMainGearOfItsSide) {
  struct row {
    const char* point;
    int kind;
    float x, y, z;
    int slot;  // of gear_nrml, -1: not gear, reported nowhere
  };
  const float front = pln.skidx, back = pln.skidx + pln.skidl;
  const row rows[] = {
      {"left skid, front", CONTACT_LEFT_SKID, front, -pln.skidy, pln.skidz, CONTACT_LEFT_MAIN},
      {"left skid, back", CONTACT_LEFT_SKID, back, -pln.skidy, pln.skidz, CONTACT_LEFT_MAIN},
      {"right skid, front", CONTACT_RIGHT_SKID, front, pln.skidy, pln.skidz, CONTACT_RIGHT_MAIN},
      {"right skid, back", CONTACT_RIGHT_SKID, back, pln.skidy, pln.skidz, CONTACT_RIGHT_MAIN},
      {"body point", CONTACT_BODY, 0, 0, pln.skidz, -1},
      {"tip", CONTACT_TIP, 0, -pln.skidy, pln.skidz, -1},
  };
  for (const row& r : rows) {
    // Every point 2 cm into the ground, at rest.
    place(50000, 50000, -pln.skidz - 0.02);
    flt.gear_nrml[0] = flt.gear_nrml[1] = flt.gear_nrml[2] = 0;
    flt.F_vert_gear = 0;
    EXPECT_EQ(handle_contact_point(r.kind, r.x, r.y, r.z), 1) << r.point;
    ASSERT_GT(flt.F_vert_gear, 0.0f) << r.point;
    for (int slot = 0; slot < 3; slot++)
      EXPECT_EQ(flt.gear_nrml[slot], slot == r.slot ? flt.F_vert_gear : 0.0f) << r.point << ", slot " << slot;
  }
}

TEST_F(Skids, BothEndsOfASkidAddUp) {
  place(50000, 50000, -pln.skidz - 0.02);
  flt.gear_nrml[CONTACT_LEFT_MAIN] = 0;
  flt.F_vert_gear = 0;
  handle_contact_point(CONTACT_LEFT_SKID, pln.skidx, -pln.skidy, pln.skidz);
  const float one_end = flt.gear_nrml[CONTACT_LEFT_MAIN];
  handle_contact_point(CONTACT_LEFT_SKID, pln.skidx + pln.skidl, -pln.skidy, pln.skidz);
  EXPECT_GT(one_end, 0.0f);
  EXPECT_FLOAT_EQ(flt.gear_nrml[CONTACT_LEFT_MAIN], 2 * one_end);
  EXPECT_FLOAT_EQ(flt.gear_nrml[CONTACT_LEFT_MAIN], flt.F_vert_gear);
}

// Resting level on the skids: the gear's reported load is the weight, half on each side.
TEST_F(Skids, AtRestTheReportedLoadIsTheWeight) {
  place(50000, 50000, pln.h_eqlbm + 0.05);
  run_for(10.0f);
  const float weight = flt.weight * con.g;
  EXPECT_EQ(flt.on_ground, 1);
  EXPECT_LT(std::fabs(flt.vu), 0.01f);
  EXPECT_NEAR(gear_load(), weight, 0.005f * weight);
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], flt.gear_nrml[CONTACT_RIGHT_MAIN], 0.005f * weight);
  EXPECT_EQ(flt.gear_nrml[CONTACT_NOSE], 0.0f);
}

using namespace test_pilot;

class SkidLanding : public TestPilot {
 protected:
  // Down toward the runway sinking at `sink` m/s (negative) at `speed` m/s true airspeed with the
  // wings at `bank` degrees, until something touches; the collective stays low enough for the rotor
  // to hold its governed speed. The vertical speed of the frame before is kept in `sink_at_touch`.
  bool descend_to_touchdown(float sink, float speed, float bank) {
    float waited = 0;
    do {
      if (waited > 60) {
        ADD_FAILURE() << "no touch-down within a minute, " << height() << " m up";
        return false;
      }
      sink_at_touch = flt.vu;
      if (!fly(msc.dt, [&](stick& s) {
            collective = fltlim(collective + 0.1f * (sink - flt.vu) * msc.dt, 0, 0.6f);
            s.throttle = fltlim(collective + 0.1f * (sink - flt.vu), 0, 0.6f);
            bank_to(s, bank);
            // The nose down to speed up, up to slow down.
            pitch_to(s, fltlim(2 * (flt.tas - speed), -8, 8));
            s.yaw = 0;
          }))
        return false;
      waited += msc.dt;
    } while (!flt.on_ground);
    return true;
  }
  float collective = 0.3f;
  float sink_at_touch = 0;
};

// The sample helicopter touches down at -890 ft/min with 20 degrees of left bank at 37 kt, at the
// simulator's step, at 0.05 s and at the largest step. A pilot who keeps the collective and the bank
// brings it to rest on its left skid, the right one in the air, its centre of gravity a foot higher
// than level on both skids, and all that carries it reported; full collective with the wings
// levelled then lifts it off, as it does right at the touch-down. Low over the runway it never
// hangs on nothing: whenever it is that low and nearly still, something reported carries it.
TEST_F(SkidLanding, ABankedHardTouchDownRestsOnASkidWithItsLoadReportedAndFullCollectiveLiftsOff) {
  constexpr float SINK = -4.5f, SPEED = 19.0f, BANK = -20.0f;
  struct after_touchdown {
    const char* pilot;
    float resting;  // s with the collective and bank kept before full collective
  };
  const after_touchdown cases[] = {{"keeps collective and bank, then full collective", 9},
                                   {"full collective at once", 0}};
  for (const after_touchdown& c : cases)
    for (float dt : STEPS) {
      SCOPED_TRACE(testing::Message() << c.pilot << ", step " << dt << " s");
      ASSERT_TRUE(load(ROTOR));
      start_in_air(30, SPEED);
      initpower(0.5f);  // the rotor turning at its governed speed
      set_step(dt);
      collective = 0.3f;
      ASSERT_TRUE(descend_to_touchdown(SINK, SPEED, BANK));
      EXPECT_NEAR(sink_at_touch, SINK, 0.5f);
      EXPECT_NEAR(flt.phi180, BANK, 3.0f);
      EXPECT_NEAR(flt.tas, SPEED, 3.0f);

      const float weight = weight_newtons();
      float hanging = 0, longest_hang = 0;
      // How long the helicopter has been low and nearly still with nothing reported under it.
      const auto watch = [&] {
        const float reported = flt.gear_nrml[0] + flt.gear_nrml[1] + flt.gear_nrml[2];
        const bool low_and_still = height() - pln.h_eqlbm < 0.5f && std::fabs(flt.vu) < 0.5f;
        hanging = low_and_still && !(reported > 0) ? hanging + msc.dt : 0.0f;
        longest_hang = std::max(longest_hang, hanging);
      };
      const float held = controls.throttle;
      const auto keep = [&](stick& s) {
        s.throttle = held;
        bank_to(s, BANK);
        pitch_to(s, 0);
        s.yaw = 0;
        watch();
      };
      if (c.resting > 0) {
        ASSERT_TRUE(fly(4, keep));
        float highest = -1e9f, unreported = 0;
        ASSERT_TRUE(fly(c.resting - 4, [&](stick& s) {
          keep(s);
          highest = std::max(highest, height() - pln.h_eqlbm);
          const float reported = flt.gear_nrml[0] + flt.gear_nrml[1] + flt.gear_nrml[2];
          unreported = std::max(unreported, std::fabs(flt.F_vert_gear - reported));
        }));
        EXPECT_LT(highest, 0.5f) << "resting, a foot above level on both skids";
        EXPECT_EQ(flt.on_ground, 1);
        EXPECT_LT(unreported, 0.01f * weight) << "a push that is not the skids'";
        EXPECT_GT(flt.gear_nrml[CONTACT_LEFT_MAIN], 0.1f * weight) << "the low skid";
        EXPECT_EQ(flt.gear_nrml[CONTACT_RIGHT_MAIN], 0.0f) << "the high skid";
      }

      ASSERT_TRUE(fly(10, [&](stick& s) {
        s.throttle = 1;
        bank_to(s, 0);
        pitch_to(s, 0);
        s.yaw = 0;
        watch();
      }));
      EXPECT_LT(longest_hang, 1.0f) << "low over the runway with nothing reported under it";
      EXPECT_EQ(flt.on_ground, 0);
      EXPECT_GT(height() - pln.h_eqlbm, 5.0f) << "lifted off and climbing";
    }
}

}  // namespace
