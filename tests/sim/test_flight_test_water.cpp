// The test pilot on the water: the float trainer at idle after a turn settles in the sample waves as
// it does on calm water, the waves rocking it and drifting it slowly, no more; at rest it rides
// whatever waves the Water window accepts; at every step the simulator allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "accumulators.h"
#include "bodies_gear.h"
#include "float_contact.h"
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

class FloatPlaneOnWater : public TestPilot, public testing::WithParamInterface<float> {
 protected:
  // The float trainer started on the water, in waves `w`, at the step of the test.
  bool afloat_in(const water_case& w) {
    if (!load(FLOATPLANE)) return false;
    start_on_water();
    set_step(GetParam());
    set_waves(w);
    return true;
  }
  // Flies `seconds` hands off, the throttle closed, and gives its mean speed over the water (m/s)
  // in `mean`; false on a crash or a restart.
  bool mean_speed_hands_off(float seconds, float& mean) {
    double speed = 0;
    int frames = 0;
    const bool flown = fly(seconds, [&](stick& s) {
      s = stick{};
      speed += std::hypot(flt.vx, flt.vy);
      frames++;
    });
    mean = static_cast<float>(speed / std::max(frames, 1));
    return flown;
  }
};

// Full power for 10 s, half power with the roll held full for 10 s, then idle with the controls
// centred: from 30 to 100 s after idle the float trainer turns and moves in the waves as it does on
// calm water, apart from their rocking and a slow drift (its mean speed within 0.3 m/s of calm
// water's); it neither spins nor surges back and forth.
TEST_P(FloatPlaneOnWater, SettlesAtIdleAfterATurn) {
  float calm_speed = 0;
  for (const water_case& w : WATERS) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(afloat_in(w));
    ASSERT_TRUE(fly(10, [](stick& s) { s.throttle = 1; }));
    ASSERT_TRUE(fly(10, [](stick& s) {
      s.throttle = 0.5f;
      s.roll = 1;
    }));
    ASSERT_TRUE(fly(30, [](stick& s) { s = stick{}; }));
    // The turn rate over each 5 s, a wave's encounter or more, and the largest yaw rate: the waves
    // swing the heading to and fro about the turn.
    float yaw_rate = 0, swing = 0, speed = 0, backward = 0, mean_speed = 0;
    int frames = 0;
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
      mean_speed += static_cast<float>(std::hypot(flt.vx, flt.vy));
      frames++;
      backward = std::max(backward, -static_cast<float>(flt.vx * flt.sinpsi + flt.vy * flt.cospsi));
    }));
    RecordProperty(std::string("idle_turn_deg_s ") + w.name, std::to_string(yaw_rate));
    RecordProperty(std::string("idle_yaw_rate_deg_s ") + w.name, std::to_string(swing));
    mean_speed /= static_cast<float>(frames);
    RecordProperty(std::string("idle_speed_m_s ") + w.name, std::to_string(mean_speed));
    RecordProperty(std::string("idle_fastest_m_s ") + w.name, std::to_string(speed));
    if (w.height == 0) calm_speed = mean_speed;
    EXPECT_LT(yaw_rate, 2.0f) << "deg/s";
    EXPECT_LT(swing, 4.0f) << "deg/s";
    // The waves push it no faster and hold it back no more than this.
    EXPECT_NEAR(mean_speed, calm_speed, 0.3f) << "m/s";
    EXPECT_LT(backward, 0.5f) << "m/s backward";
    EXPECT_EQ(flt.on_ground, 1) << "afloat";
  }
}

// Overtaken by the sample waves at idle, whatever speed it slows from, the float trainer does not
// lock onto their faces and surf along at their speed: after settling its mean speed stays within
// 0.3 m/s of calm water's.
TEST_P(FloatPlaneOnWater, DoesNotSurfTheSampleWavesAtIdle) {
  const auto settled_speed = [&](const water_case& w, float full_power_s) {
    EXPECT_TRUE(afloat_in(w));
    EXPECT_TRUE(fly(full_power_s, [](stick& s) { s.throttle = 1; }));
    EXPECT_TRUE(fly(40, [](stick& s) { s = stick{}; }));
    float mean = 0;
    EXPECT_TRUE(mean_speed_hands_off(60, mean));
    return mean;
  };
  const float calm_speed = settled_speed(WATERS[0], 8);
  for (const float full_power_s : {6.0f, 8.0f, 11.0f, 14.0f}) {
    SCOPED_TRACE(testing::Message() << full_power_s << " s at full power first");
    EXPECT_NEAR(settled_speed(WATERS[3], full_power_s), calm_speed, 0.3f) << "m/s";
  }
}

// Idling away from rest with the controls centred, the float trainer makes its way through the
// sample waves from every side as on calm water: from 30 to 100 s its mean speed is within 0.3 m/s
// of calm water's; heading into waves, the sample ones or 14 m apart and 1 m high, it is never
// faster than on calm water by more than 0.15 m/s: the waves may slow it, never propel it.
TEST_P(FloatPlaneOnWater, IdlesAwayFromRestThroughTheWavesAsOnCalmWater) {
  const water_case steep_from_ahead{"14 m waves 1 m high from ahead", 1, 14, 4.67f, 0};
  std::vector<water_case> waters(std::begin(WATERS), std::end(WATERS));
  waters.push_back(steep_from_ahead);
  float calm_speed = 0;
  for (const water_case& w : waters) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(afloat_in(w));
    ASSERT_TRUE(fly(30, [](stick& s) { s = stick{}; }));
    float mean_speed = 0;
    ASSERT_TRUE(mean_speed_hands_off(70, mean_speed));
    RecordProperty(std::string("idle_from_rest_m_s ") + w.name, std::to_string(mean_speed));
    if (w.height == 0) calm_speed = mean_speed;
    if (w.length == WATERS[1].length) {
      EXPECT_NEAR(mean_speed, calm_speed, 0.3f) << "m/s";
    }
    if (w.from == 0) {
      EXPECT_LE(mean_speed, calm_speed + 0.15f) << "m/s heading into the waves";
    }
    EXPECT_EQ(flt.on_ground, 1) << "afloat";
  }
}

// Full power from rest with the yoke held a little back and left there, as a pilot new to floats
// may hold it: the float trainer climbs onto its step and is 3 m up within 50 s, on calm water, in
// the sample waves and in the sample weather (its wind and its waves).
TEST_P(FloatPlaneOnWater, LeavesTheWaterWithTheYokeALittleBack) {
  struct run {
    const char* name;
    const water_case& water;
    bool sample_weather;
  };
  const run runs[] = {{"calm water", WATERS[0], false},
                      {"the sample waves", WATERS[1], false},
                      {"the sample weather", WATERS[1], true}};
  for (const float yoke : {0.1f, 0.2f})
    for (const run& r : runs) {
      SCOPED_TRACE(testing::Message() << r.name << ", yoke " << yoke << " back");
      ASSERT_TRUE(load(FLOATPLANE));
      if (r.sample_weather) {
        ASSERT_NO_FATAL_FAILURE(in_the_sample_weather(1));
      }
      start_on_water();
      set_step(GetParam());
      set_waves(r.water);
      const float afloat = flt.h;
      bool up = false;
      for (int second = 0; second < 50 && !up; second++)
        ASSERT_TRUE(fly(1, [&](stick& s) {
          s = stick{};
          s.throttle = 1;
          s.pitch = yoke;
          up = up || flt.h - afloat > 3;
        }));
      EXPECT_TRUE(up) << "still on the water after 50 s, at " << flt.tas << " m/s";
    }
}

// Full power from rest, from 8 m/s on the water until the float trainer is 3 m up, every frame
// counted, the hops off the water on the way too: on calm water no frame carries more than 1 g of
// acceleration (the world velocity's change over the frame), whatever the step, and the floats
// neither buzz on the water nor porpoise on their step, be the nose held at a planing attitude or
// the yoke held back and left there; into the sample waves, the nose held anywhere from 7 to 9
// degrees, none carries more than 3 g.
TEST_P(FloatPlaneOnWater, RunsSmoothlyToTakeOff) {
  struct run {
    const char* name;
    const water_case& water;
    float nose;  // deg held, or 0 for the yoke held at `yoke`
    float yoke;
    float bound;  // g
  };
  const run runs[] = {{"calm water, the nose held at 8 degrees", WATERS[0], 8, 0, 1},
                      {"calm water, the yoke held 0.15 back", WATERS[0], 0, 0.15f, 1},
                      {"calm water, the yoke held 0.2 back", WATERS[0], 0, 0.2f, 1},
                      {"calm water, the yoke held 0.25 back", WATERS[0], 0, 0.25f, 1},
                      {"the sample waves, the nose held at 7 degrees", WATERS[1], 7, 0, 3},
                      {"the sample waves, the nose held at 8 degrees", WATERS[1], 8, 0, 3},
                      {"the sample waves, the nose held at 9 degrees", WATERS[1], 9, 0, 3}};
  for (const run& r : runs) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(afloat_in(r.water));
    const float afloat = flt.h;
    ASSERT_TRUE(fly(3));
    double vx = flt.vx, vy = flt.vy, vz = flt.vz;
    bool running = false, up = false;
    float hardest = 0, at_speed = 0;
    // A second at a time, to leave the controls once it is up.
    for (int second = 0; second < 60 && !up; second++)
      ASSERT_TRUE(fly(1, [&](stick& s) {
        s.throttle = 1;
        if (r.nose > 0) {
          pitch_to(s, r.nose);
          bank_to(s, 0);
          s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
        } else {
          s.pitch = r.yoke;
        }
        const float g =
            static_cast<float>(std::sqrt(sqr(flt.vx - vx) + sqr(flt.vy - vy) + sqr(flt.vz - vz))) / msc.dt / con.g;
        vx = flt.vx, vy = flt.vy, vz = flt.vz;
        if (running && !up && g > hardest) {
          hardest = g;
          at_speed = flt.tas;
        }
        running = running || (flt.on_ground && flt.tas > 8);
        up = up || (running && flt.h - afloat > 3);
      }));
    RecordProperty(std::string("take_off_run_hardest_g: ") + r.name, std::to_string(hardest));
    EXPECT_TRUE(up) << "3 m up within 60 s of full power";
    EXPECT_LE(hardest, r.bound) << "g at " << at_speed << " m/s";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FloatPlaneOnWater, testing::ValuesIn(STEPS));

constexpr float FT = 0.3048f, KT = 0.5144f;

// Waves as the Water window may set them: height, separation, speed (m, m, m/s), from ahead.
struct wave_setting {
  const char* name;
  float height, length, speed;
};
void set_waves(const wave_setting& w) { set_waves(water_case{w.name, w.height, w.length, w.speed, 0}); }

// The fastest the water of the flown waves moves: its orbit's speed.
float orbit_speed() {
  const sea_wave wave = flown_waves();
  return wave.length > 0 ? std::numbers::pi_v<float> * wave.height * std::fabs(wave.speed) / wave.length : 0.0f;
}

// The window's extremes are flown as the nearest waves a sea makes: no higher than a seventh of
// their length, no faster than deep water carries them; the weather keeps what was set, and the
// water's orbit, rise and acceleration stay within what such a wave gives.
TEST(FlownWaves, AreWavesASeaCanMake) {
  const float g = con.g;
  const wave_setting settings[] = {{"9.9 m, 1 ft, 99 kt", 9.9f, 1 * FT, 99 * KT},
                                   {"0.9 m, 1 ft, 20 kt", 0.9f, 1 * FT, 20 * KT},
                                   {"9.9 m, 10 m, 99 kt", 9.9f, 10, 99 * KT},
                                   {"9.9 m, 99 m, 24 kt", 9.9f, 99, 24 * KT},
                                   {"the sample waves", 0.3f, 10, 2}};
  for (const wave_setting& w : settings) {
    SCOPED_TRACE(w.name);
    set_waves(w);
    const sea_wave wave = flown_waves();
    EXPECT_EQ(wth.wave_h, w.height) << "the weather keeps what was set";
    EXPECT_EQ(wth.wave_spd, w.speed);
    EXPECT_FLOAT_EQ(wave.length, w.length);
    EXPECT_LE(wave.height, w.length / 7 + 1e-6f);
    EXPECT_LE(wave.speed, std::sqrt(g * w.length / (2 * std::numbers::pi_v<float>)) + 1e-4f);
    if (w.height <= w.length / 7 && w.speed <= std::sqrt(g * w.length / (2 * std::numbers::pi_v<float>))) {
      EXPECT_FLOAT_EQ(wave.height, w.height) << "a sea's own waves are flown as set";
      EXPECT_FLOAT_EQ(wave.speed, w.speed);
    }
    // Round the wave: the water's speed within its orbit's, its acceleration under half a g.
    const float rate = 2 * std::numbers::pi_v<float> * wave.speed / wave.length;
    float fastest = 0;
    for (int i = 0; i < 64; i++) {
      const wave_point p = wave_at(wave.length * i / 64, 0);
      fastest = std::max(fastest, std::hypot(p.water.rise, std::hypot(p.water.north, p.water.east)));
      EXPECT_LE(std::fabs(p.height), 0.5f * wave.height + 1e-5f);
    }
    EXPECT_LE(fastest, orbit_speed() * 1.001f + 1e-6f);
    EXPECT_LE(orbit_speed() * rate, 0.5f * g);
  }
  set_waves(wave_setting{"flat", 0, 0, 0});
  EXPECT_EQ(flown_waves().length, 0.0f);
  EXPECT_EQ(orbit_speed(), 0.0f);
}

// A float patch's side area is |dx dz|, reported in the cycle dump only.
TEST_F(TestPilot, FloatPatchSideAreaIsItsRunByItsRise) {
  ASSERT_TRUE(load(FLOATPLANE));
  start_on_water();
  for (int s = 0; s < 5; s++) {
    const float_patch p = float_patch_of(17, s, 4);
    EXPECT_FLOAT_EQ(p.sid_area, std::fabs(p.dx * p.dz)) << s;
  }
}

class FloatPlaneAtRest : public FloatPlaneOnWater {
 protected:
  // The float trainer at rest on the water, its engine stopped (mixture cut), in waves `w` from
  // ahead.
  bool rest_in(const wave_setting& w) {
    if (!afloat_in({w.name, w.height, w.length, w.speed, 0})) return false;
    for (float& m : flt.mixture) m = 0;
    return true;
  }
};

// Whatever waves the window accepts, the float trainer at rest rides them: no crash, no restart,
// no faster than the water moves, in waves steeper than a tenth of their length no faster than the
// waves run, as it surfs their faces; in the largest waves a sea makes it never leaves the water.
TEST_P(FloatPlaneAtRest, RidesTheWindowsExtremeWaves) {
  const wave_setting extremes[] = {{"9.9 m, 1 ft, 99 kt", 9.9f, 1 * FT, 99 * KT},
                                   {"0.9 m, 1 ft, 20 kt", 0.9f, 1 * FT, 20 * KT},
                                   {"9.9 m, 10 m, 99 kt", 9.9f, 10, 99 * KT},
                                   {"9.9 m, 99 m, 24 kt", 9.9f, 99, 24 * KT}};
  for (const wave_setting& w : extremes) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(rest_in(w));
    const bool a_sea = w.height <= w.length / 7;
    float fastest = 0, heave = 0;
    int dry_frames = 0;
    // The start sets it down from above the water: it settles in the first seconds.
    ASSERT_TRUE(fly(5, [](stick& s) { s = stick{}; })) << "a crash or a restart";
    ASSERT_TRUE(fly(40, [&](stick& s) {
      s = stick{};
      fastest = std::max(fastest, static_cast<float>(std::hypot(flt.vx, flt.vy)));
      heave = std::max(heave, std::fabs(flt.vu));
      if (!flt.on_ground) dry_frames++;
    })) << "a crash or a restart";
    RecordProperty(std::string("rest_fastest_m_s ") + w.name, std::to_string(fastest));
    RecordProperty(std::string("rest_heave_m_s ") + w.name, std::to_string(heave));
    const sea_wave wave = flown_waves();
    if (wave.height <= wave.length / 10) {
      EXPECT_LE(fastest, orbit_speed() + 0.3f) << "m/s";
    } else {
      EXPECT_LE(fastest, wave.speed) << "m/s";
    }
    // Pitching over the wave as it rides it, its centre rises and falls a little faster.
    EXPECT_LE(heave, 1.25f * orbit_speed() + 0.3f) << "m/s";
    if (a_sea) {
      EXPECT_EQ(dry_frames, 0) << "it left the water";
    }
  }
}

// The mean drift (m/s) over each minute flown, split along the waves' travel, across it and along
// the heading; positions are taken as their mean over a wave's period, so the orbit's own swing does
// not count.
struct minute_drift {
  float along, across, forward;
};
std::vector<minute_drift> drift_by_minute(const std::vector<sample>& frames, float period, float travel_deg) {
  const float te = -std::sin(travel_deg * std::numbers::pi_v<float> / 180);
  const float tn = -std::cos(travel_deg * std::numbers::pi_v<float> / 180);
  const auto mean_at = [&](float t0) {
    double x = 0, y = 0;
    int n = 0;
    const float first = frames.front().t, last = frames.back().t;
    t0 = std::clamp(t0, first, std::max(first, last - period));
    for (const sample& f : frames)
      if (f.t >= t0 && f.t < t0 + period) x += f.x, y += f.y, n++;
    return std::pair{x / std::max(n, 1), y / std::max(n, 1)};
  };
  std::vector<minute_drift> drifts;
  const float start = frames.front().t;
  for (float t = start; t + 60 <= frames.back().t + 0.5f; t += 60) {
    const auto [x0, y0] = mean_at(t);
    const auto [x1, y1] = mean_at(t + 60);
    const float e = static_cast<float>(x1 - x0) / 60, n = static_cast<float>(y1 - y0) / 60;
    // The heading at the minute's end.
    float heading = frames.back().psi;
    for (const sample& f : frames)
      if (f.t <= t + 60) heading = f.psi;
    const float he = std::sin(heading * std::numbers::pi_v<float> / 180);
    const float hn = std::cos(heading * std::numbers::pi_v<float> / 180);
    drifts.push_back({e * te + n * tn, e * tn - n * te, e * he + n * hn});
  }
  return drifts;
}

// At rest in waves across the Water window's range, from ahead, the beam and behind, the float
// trainer rides their orbit: over each minute its mean motion against the waves' travel is at most
// 0.03 m/s, and it neither spins nor leaves the water. In the sample waves from every side, and in
// waves from ahead and behind no steeper than a tenth of their length, it moves across them at most
// 0.1 m/s, along them no more than their Stokes drift, c (pi H / L)^2, and 0.1 m/s. Steeper waves,
// and waves from the beam, push a float as long as they are harder than the water they carry
// along, as it pitches and heaves a little out of step with them: it drifts with them faster than
// their Stokes drift, and lying across them it sails slowly along its heading; over each minute it
// still moves no faster than their orbit, the water's own motion. The sample waves, where a slow
// drift would grow, and short steep waves from behind, which may swing it round after minutes, are
// flown ten minutes; the rest three, where a drift shows from the first minute.
TEST_P(FloatPlaneAtRest, RidesTheWavesOrbitWithoutDrifting) {
  struct wave_case {
    const char* name;
    float height, length, speed;
    int from;
    float minutes;
  };
  const wave_case cases[] = {{"the sample waves from ahead", 0.3f, 10, 2, 0, 10},
                             {"the sample waves from the beam", 0.3f, 10, 2, 90, 3},
                             {"1 m, 20 m from ahead", 1, 20, 5.6f, 0, 3},
                             {"1 m, 20 m from the beam", 1, 20, 5.6f, 90, 3},
                             {"2 m, 40 m from ahead", 2, 40, 7.9f, 0, 3},
                             {"2 m, 40 m from the beam", 2, 40, 7.9f, 90, 3},
                             {"the largest from ahead", 9.9f, 99, 99, 0, 3},
                             {"the largest from the beam", 9.9f, 99, 99, 90, 3},
                             {"the steepest 10 m waves from ahead", 3, 10, 4, 0, 3},
                             {"the steepest 10 m waves from the beam", 3, 10, 4, 90, 3},
                             {"the steepest 10 m waves from behind", 3, 10, 4, 180, 10},
                             {"1.7 m, 14 m from ahead", 1.7f, 14, 4.67f, 0, 3},
                             {"the steepest 14 m waves from ahead", 2, 14, 4.67f, 0, 3},
                             {"the steepest 14 m waves from 60 degrees", 2, 14, 4.67f, 60, 3},
                             {"3.2 m, 25 m from ahead", 3.2f, 25, 6.25f, 0, 3},
                             {"the steepest 14 m waves from behind", 2, 14, 4.67f, 180, 3},
                             {"1 m, 7 m from ahead", 1, 7, 3.3f, 0, 3},
                             {"1 m, 7 m from behind", 1, 7, 3.3f, 180, 10},
                             {"0.43 m, 3 m from ahead", 0.43f, 3, 2.16f, 0, 3},
                             {"0.43 m, 3 m from the beam", 0.43f, 3, 2.16f, 90, 3},
                             {"the shortest from ahead", 9.9f, 1 * FT, 99, 0, 3},
                             {"the steepest 2 m waves from ahead", 0.29f, 2, 1.766f, 0, 3},
                             {"the steepest 2 m waves from behind", 0.29f, 2, 1.766f, 180, 3}};
  for (const wave_case& w : cases) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(rest_in({w.name, w.height, w.length, w.speed}));
    wth.wave_dir = static_cast<float>(w.from);
    const sea_wave wave = flown_waves();
    const float stokes = wave.speed * sqr(std::numbers::pi_v<float> * wave.height / wave.length);
    const std::size_t first = log.size();
    float spin = 0;
    int dry_frames = 0;
    ASSERT_TRUE(fly(60 * w.minutes, [&](stick& s) {
      s = stick{};
      spin = std::max(spin, std::fabs(flt.R));
      // The start sets it down from above the water: it settles in the first seconds.
      if (!flt.on_ground && time_flown > 5) dry_frames++;
    })) << "a crash or a restart";
    const std::vector<sample> frames(log.begin() + static_cast<std::ptrdiff_t>(first), log.end());
    float against = 0, across = 0, along = -1e9f;
    for (const minute_drift& d : drift_by_minute(frames, wave.length / wave.speed, static_cast<float>(w.from))) {
      against = std::max(against, -d.along);
      across = std::max(across, std::fabs(d.across));
      along = std::max(along, d.along);
    }
    RecordProperty(std::string("rest_drift_against_across_along_m_s ") + w.name,
                   std::to_string(against) + " " + std::to_string(across) + " " + std::to_string(along));
    EXPECT_LE(against, 0.03f) << "m/s against the waves";
    const bool sample = w.height == WATERS[1].height && w.length == WATERS[1].length;
    const bool along_the_floats = w.from % 180 == 0;
    if (sample || (along_the_floats && wave.height <= wave.length / 10)) {
      EXPECT_LE(across, 0.1f) << "m/s across the waves";
      EXPECT_LE(along, stokes + 0.1f) << "m/s with the waves, their Stokes drift " << stokes;
    } else {
      const float orbit = std::numbers::pi_v<float> * wave.height * wave.speed / wave.length;
      EXPECT_LE(std::hypot(along, across), orbit) << "m/s, the orbit's speed";
    }
    EXPECT_LT(spin, 15.0f) << "deg/s";
    EXPECT_EQ(dry_frames, 0) << "it left the water";
  }
}

// At rest with its engine stopped, in a steady wind of 6 m/s at the floats (24 kt as the Set Weather
// window sets it: half of it blows at the floats), from ahead and from the beam, on calm water and
// in the sample waves from ahead, the float trainer sails: it turns its nose into the wind and in
// the third minute drifts downwind at 0.2 m/s or more, as the air's drag on the airframe and the
// water's on the floats balance. Nothing of the water's own holds it.
TEST_P(FloatPlaneAtRest, SailsDownwind) {
  const wave_setting waters[] = {{"calm water", 0, 0, 0}, {"the sample waves", 0.3f, 10, 2}};
  for (const wave_setting& water : waters)
    for (const int from : {0, 90}) {
      SCOPED_TRACE(testing::Message() << water.name << ", the wind from " << from << " degrees off the nose");
      ASSERT_TRUE(rest_in(water));
      for (int l = 0; l < WIND_LAYERS; l++) {
        wth.wind_spd[l] = 12;
        wth.wind_dir[l] = flt.psi + static_cast<float>(from);
      }
      ASSERT_TRUE(fly(120, [](stick& s) { s = stick{}; }));
      const double x0 = flt.loc_x, y0 = flt.loc_y;
      ASSERT_TRUE(fly(60, [](stick& s) { s = stick{}; }));
      const float wind = std::hypot(wth.wind_x, wth.wind_y);
      ASSERT_NEAR(wind, 6.0f, 0.5f) << "m/s at the floats";
      const double way = (flt.loc_x - x0) * wth.wind_x + (flt.loc_y - y0) * wth.wind_y;
      const float downwind = static_cast<float>(way) / wind / 60;
      RecordProperty(std::string("downwind_m_s ") + water.name + " " + std::to_string(from), std::to_string(downwind));
      EXPECT_GE(downwind, 0.2f) << "m/s downwind";
      // Its nose into the wind: the heading against the wind's way within 20 degrees.
      const float into_wind = std::atan2(-wth.wind_x, -wth.wind_y) * 180 / std::numbers::pi_v<float>;
      EXPECT_LT(std::fabs(wrap_angle180(flt.psi180 - into_wind)), 20.0f) << "deg off the wind";
      EXPECT_EQ(flt.on_ground, 1) << "afloat";
    }
}

// Pushed to 0.5 m/s along its heading on calm water with no wind and its engine stopped, the float
// trainer coasts down as drag that grows with the square of its speed gives: 1/v grows steadily with
// time, as fast over each of the three 20 s that follow, and nothing holds it at a crawl or draws
// it toward any speed.
TEST_P(FloatPlaneAtRest, CoastsDownAsItsDragAloneGives) {
  ASSERT_TRUE(rest_in({"calm water", 0, 0, 0}));
  for (int l = 0; l < WIND_LAYERS; l++) wth.wind_spd[l] = wth.gust_spd[l] = wth.turbulence[l] = 0;
  wth.wind_x = wth.wind_y = wth.wind_z = 0;
  ASSERT_TRUE(fly(20, [](stick& s) { s = stick{}; }));
  flt.vx = 0.5 * flt.sinpsi;
  flt.vy = 0.5 * flt.cospsi;
  const auto forward = [] { return static_cast<float>(flt.vx * flt.sinpsi + flt.vy * flt.cospsi); };
  float slowing[3] = {};
  float before = 1 / forward();
  for (float& rate : slowing) {
    float least = 1e9f;
    ASSERT_TRUE(fly(20, [&](stick& s) {
      s = stick{};
      least = std::min(least, forward());
    }));
    ASSERT_GT(least, 0.0f) << "m/s: it stopped or went back";
    rate = (1 / forward() - before) / 20;
    before = 1 / forward();
  }
  RecordProperty("coast_down_slowing_per_m", std::to_string(slowing[0]) + " " + std::to_string(slowing[1]) + " " +
                                                 std::to_string(slowing[2]));
  ASSERT_GT(slowing[0], 0.0f) << "1/m/s per s";
  for (const float rate : slowing) EXPECT_NEAR(rate / slowing[0], 1.0f, 0.15f);
}

// At idle in the largest waves, from ahead and from behind, it moves forward along its heading,
// minute by minute, never backwards.
TEST_P(FloatPlaneAtRest, MovesForwardAtIdleInTheLargestWaves) {
  for (const int from : {0, 180}) {
    SCOPED_TRACE(from);
    ASSERT_TRUE(load(FLOATPLANE));
    start_on_water();
    set_step(GetParam());
    set_waves(wave_setting{"the largest", 9.9f, 99, 99});
    wth.wave_dir = static_cast<float>(from);
    const sea_wave wave = flown_waves();
    const std::size_t first = log.size();
    ASSERT_TRUE(fly(180, [](stick& s) { s = stick{}; }));
    const std::vector<sample> frames(log.begin() + static_cast<std::ptrdiff_t>(first), log.end());
    for (const minute_drift& d : drift_by_minute(frames, wave.length / wave.speed, static_cast<float>(from))) {
      RecordProperty("idle_forward_m_s " + std::to_string(from), std::to_string(d.forward));
      EXPECT_GT(d.forward, 0.0f) << "m/s forward";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FloatPlaneAtRest, testing::ValuesIn(STEPS));

}  // namespace

