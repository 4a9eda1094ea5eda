// The test pilot on the water: the float trainer at idle after a turn settles in the sample waves as
// it does on calm water, the waves rocking it and drifting it slowly, no more; at every step the
// simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "HL_FUNCT_math.h"
#include "accumulators.h"
#include "test_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace {

// Calm water, and the sample weather's waves (0.3 m high, 10 m long, 2 m/s) from four sides of the
// start's heading (north).
struct water_case {
  const char* name;
  float height, length, speed;
  int from;  // deg
};
constexpr water_case WATERS[] = {{"calm water", 0, 0, 0, 0},
                                 {"the sample waves from ahead", 0.3f, 10, 2, 0},
                                 {"the sample waves from the right", 0.3f, 10, 2, 90},
                                 {"the sample waves from behind", 0.3f, 10, 2, 180},
                                 {"the sample waves from the left", 0.3f, 10, 2, 270}};

void set_waves(const water_case& w) {
  wth.wave_h = w.height;
  wth.wave_l = w.length;
  wth.wave_spd = w.speed;
  wth.wave_dir = w.from;
}

class FloatPlaneOnWater : public TestPilot, public testing::WithParamInterface<float> {};

// Full power for 10 s, half power with the roll held full for 10 s, then idle with the controls
// centred: from 30 to 100 s after idle the float trainer turns and moves in the waves as it does on
// calm water, apart from their rocking and a slow drift; it neither spins nor surges back and forth.
TEST_P(FloatPlaneOnWater, SettlesAtIdleAfterATurn) {
  float calm_speed = 0;
  for (const water_case& w : WATERS) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(load(FLOATPLANE));
    start_on_water();
    set_step(GetParam());
    set_waves(w);
    ASSERT_TRUE(fly(10, [](stick& s) { s.throttle = 1; }));
    ASSERT_TRUE(fly(10, [](stick& s) {
      s.throttle = 0.5f;
      s.roll = 1;
    }));
    ASSERT_TRUE(fly(30, [](stick& s) { s = stick{}; }));
    // The turn rate over each 5 s, a wave's encounter or more, and the largest yaw rate: the waves
    // swing the heading to and fro about the turn.
    float yaw_rate = 0, swing = 0, speed = 0, backward = 0;
    float heading_then = flt.psi180, since = 0;
    ASSERT_TRUE(fly(70, [&](stick& s) {
      s = stick{};
      swing = std::max(swing, std::fabs(flt.R));
      since += msc.dt;
      if (since >= 5) {
        yaw_rate = std::max(yaw_rate, std::fabs(wrap_angle180(flt.psi180 - heading_then)) / since);
        heading_then = flt.psi180;
        since = 0;
      }
      speed = std::max(speed, static_cast<float>(std::hypot(flt.vx, flt.vy)));
      backward = std::max(backward, -static_cast<float>(flt.vx * flt.sinpsi + flt.vy * flt.cospsi));
    }));
    RecordProperty(std::string("idle_turn_deg_s ") + w.name, std::to_string(yaw_rate));
    RecordProperty(std::string("idle_yaw_rate_deg_s ") + w.name, std::to_string(swing));
    RecordProperty(std::string("idle_speed_m_s ") + w.name, std::to_string(speed));
    if (w.height == 0) calm_speed = speed;
    EXPECT_LT(yaw_rate, 2.0f) << "deg/s";
    EXPECT_LT(swing, 4.0f) << "deg/s";
    EXPECT_LT(speed, calm_speed + 1.0f) << "m/s";
    EXPECT_LT(backward, 0.5f) << "m/s backward";
    EXPECT_EQ(flt.on_ground, 1) << "afloat";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FloatPlaneOnWater, testing::ValuesIn(STEPS));

}  // namespace

