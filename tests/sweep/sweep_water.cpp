// The float trainer at rest on the water, its engine stopped (mixture cut), at every step.
// Waves: across the Water window's range (0.3 to 99 m long, a tenth of the cap a sea allows to the
// cap, from ahead, 45 degrees, the beam and behind), calm air, 5 minutes. Over each minute, its
// position taken as its mean over a wave period, it moves against the waves' travel at most
// 0.03 m/s; in waves no longer than the floats measure along their travel (which they bridge)
// along them at most their Stokes drift + 0.1 m/s and across at most 0.1; in longer waves never
// faster than the water's orbit at the surface (pi H / T); never at the waves' own speed.
// Wind: on calm water, in the sample waves and in 1 m x 14 m ones, 3 to 15 m/s at the floats from ahead, the beam and
// behind, 3 minutes: it turns its nose into the wind (within 20 degrees), sails downwind, faster in
// a stronger wind, upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "bodies_gear.h"
#include "sweep_cells.h"
#include "sweep_pilot.h"
#include "wth.h"

using namespace test_pilot;

namespace sweep {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

std::string dotless(float dt) {
  std::string step = step_name(dt);
  for (char& c : step)
    if (c == '.') c = '_';
  return step;
}

class Water : public SweepPilot {
 protected:
  // The float trainer at rest on flat water at the step, its engine stopped, in calm air; waves
  // `height` x `length` (m) at deep water's speed, coming from `from` (deg) off its heading.
  bool at_rest(float dt, float height, float length, float from) {
    if (!load_sample(SAMPLES[1])) return false;
    start_on_water();
    set_step(dt);
    set_weight(false);
    wth.wave_h = height;
    wth.wave_l = length;
    wth.wave_spd = length > 0 ? std::sqrt(con.g * length / (2 * PI)) : 0;
    wth.wave_dir = fltwrap(flt.psi180 + from, 0, 360);
    for (float& m : flt.mixture) m = 0;
    controls = stick{};
    return true;
  }
  // How far the floats reach along a horizontal way `way` (deg from the heading), end to end (m).
  static float floats_along(float way) {
    const float c = std::cos(way * PI / 180), s = std::sin(way * PI / 180);
    float low = 1e9f, high = -1e9f;
    each_airframe_point([&](int, float x, float y, float, int part, int) {
      if (part != 17 && part != 18) return;
      const float along = -x * c + y * s;  // x aft, y right
      low = std::min(low, along), high = std::max(high, along);
    });
    return high > low ? high - low : 0;
  }
};

// The mean motion (m/s) over each minute, along the waves' travel and across it, the positions
// taken as their mean over `period` s.
struct drift {
  float along, across;
};
std::vector<drift> minute_drifts(const std::vector<sample>& frames, float period, float travel_deg) {
  const float te = std::sin(travel_deg * PI / 180), tn = std::cos(travel_deg * PI / 180);
  const auto mean_over = [&](float t0) {
    double x = 0, y = 0;
    int n = 0;
    for (const sample& f : frames)
      if (f.t >= t0 && f.t < t0 + period) x += f.x, y += f.y, n++;
    return std::pair{x / std::max(n, 1), y / std::max(n, 1)};
  };
  std::vector<drift> drifts;
  const float first = frames.front().t, last = frames.back().t;
  for (float t = first; t + 60 + period <= last + 0.01f; t += 60) {
    const auto [x0, y0] = mean_over(t);
    const auto [x1, y1] = mean_over(t + 60);
    const float e = static_cast<float>(x1 - x0) / 60, n = static_cast<float>(y1 - y0) / 60;
    drifts.push_back({e * te + n * tn, n * te - e * tn});
  }
  return drifts;
}

struct wave_group {
  float length;
  float dt;
};

class Waves : public Water, public testing::WithParamInterface<wave_group> {};

TEST_P(Waves, Cells) {
  const wave_group& p = GetParam();
  for (const float share : {0.1f, 0.5f, 1.0f})
    for (const int from : {0, 45, 90, 180}) {
      const float cap = p.length / 7;
      ASSERT_TRUE(at_rest(p.dt, share * cap, p.length, static_cast<float>(from)));
      const sea_wave wave = flown_waves();
      // The waves travel away from where they come from.
      const float travel = fltwrap(wth.wave_dir + 180, 0, 360);
      const float bridged = floats_along(static_cast<float>(from));
      const float period = wave.length / wave.speed;
      const float stokes = wave.speed * (PI * wave.height / wave.length) * (PI * wave.height / wave.length);
      const float orbit = PI * wave.height / period;
      flight_watch w;
      // Settled from the start's drop for a few seconds first.
      fly_watched(5, w, [](stick& s) { s = stick{}; });
      std::vector<sample> frames;
      fly_watched(300, w, [&](stick& s) {
        s = stick{};
        frames.push_back({w.t, flt.loc_x, flt.loc_y, flt.loc_z, 0, 0, 0, 0, 0, 0, 0, 0, 0, flt.on_ground});
      });
      float against = 0, across = 0, along = -1e9f, fastest = 0;
      if (frames.size() > 2)
        for (const drift& d : minute_drifts(frames, period, travel)) {
          against = std::max(against, -d.along);
          across = std::max(across, std::fabs(d.across));
          along = std::max(along, d.along);
          fastest = std::max(fastest, std::hypot(d.along, d.across));
        }
      const bool short_waves = wave.length <= bridged;
      bool within = w.ended.empty() && against <= 0.03f && along < wave.speed;
      std::string bound = "against <= 0.03 m/s, along < the waves' speed " + num(wave.speed);
      if (short_waves) {
        within = within && along <= stokes + 0.1f && across <= 0.1f;
        bound += ", bridged (floats " + num(bridged, 1) + " m): along <= Stokes " + num(stokes, 3) +
                 " + 0.1, across <= 0.1";
      } else {
        within = within && fastest <= orbit;
        bound += ", longer than the floats " + num(bridged, 1) + " m: speed <= orbit pi H / T " + num(orbit, 3);
      }
      const std::string figure = (w.ended.empty() ? std::string() : w.ended + ", ") + "against " + num(against, 3) +
                                 ", along " + num(along, 3) + ", across " + num(across, 3) + ", speed " +
                                 num(fastest, 3) + " m/s";
      char name[96];
      std::snprintf(name, sizeof name, "waves/%gm/%.3gm/from%03d", p.length, wave.height, from);
      record(name, p.dt, within, figure, bound);
    }
}

std::vector<wave_group> wave_groups() {
  std::vector<wave_group> groups;
  for (const float length : {0.3f, 1.0f, 2.0f, 5.0f, 14.0f, 40.0f, 99.0f})
    for (const float dt : STEPS) groups.push_back({length, dt});
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Sweep, Waves, testing::ValuesIn(wave_groups()),
                         [](const testing::TestParamInfo<wave_group>& info) {
                           char name[32];
                           std::snprintf(name, sizeof name, "%gm", info.param.length);
                           std::string n = name;
                           for (char& c : n)
                             if (c == '.') c = '_';
                           return n + "_step" + dotless(info.param.dt);
                         });

// Calm water, the sample waves (0.3 m x 10 m, 2 m/s) and the Water window's 3.3 ft x 46 ft waves
// (1 m x 14 m, 4.67 m/s), the waves from ahead.
struct water_kind {
  const char* name;
  float height, length, speed;
};
constexpr water_kind WATERS[] = {{"calm", 0, 0, 0}, {"sample_waves", 0.3f, 10, 2}, {"1m_14m_waves", 1, 14, 4.67f}};

struct wind_group {
  int water;  // of WATERS
  float dt;
};

class Wind : public Water, public testing::WithParamInterface<wind_group> {};

TEST_P(Wind, Cells) {
  const wind_group& p = GetParam();
  for (const int from : {0, 90, 180}) {
    float slower = 0;  // the downwind speed in the last, lighter wind
    for (const float at_floats : {3.0f, 6.0f, 10.0f, 15.0f}) {
      const water_kind& water = WATERS[p.water];
      ASSERT_TRUE(at_rest(p.dt, water.height, water.length, 0));
      wth.wave_spd = water.speed;
      // Half the wind set in the weather blows at the floats.
      for (int l = 0; l < WIND_LAYERS; l++) {
        wth.wind_spd[l] = 2 * at_floats;
        wth.wind_dir[l] = fltwrap(flt.psi + static_cast<float>(from), 0, 360);
      }
      flight_watch w;
      fly_watched(120, w, [](stick& s) { s = stick{}; });
      const double x0 = flt.loc_x, y0 = flt.loc_y;
      float most_roll = 0;
      fly_watched(60, w, [&](stick& s) {
        s = stick{};
        most_roll = std::max(most_roll, std::fabs(flt.phi180));
      });
      const float wind = std::hypot(wth.wind_x, wth.wind_y);
      const float downwind = wind > 0 ? static_cast<float>(((flt.loc_x - x0) * wth.wind_x + (flt.loc_y - y0) * wth.wind_y) / wind / 60) : 0;
      const float into_wind = std::atan2(-wth.wind_x, -wth.wind_y) * 180 / PI;
      const float off_wind = std::fabs(wrap_angle180(flt.psi180 - into_wind));
      const bool within = w.ended.empty() && off_wind <= 20 && downwind > slower && most_roll <= 30 && flt.on_ground;
      const std::string figure = (w.ended.empty() ? std::string() : w.ended + ", ") + "wind at the floats " +
                                 num(wind, 1) + " m/s, nose " + num(off_wind, 1) + " deg off it, downwind " +
                                 num(downwind, 3) + " m/s (lighter wind " + num(slower, 3) + "), roll up to " +
                                 num(most_roll, 1) + " deg" + (flt.on_ground ? "" : ", off the water");
      char name[96];
      std::snprintf(name, sizeof name, "wind/%s/%gms/from%03d", water.name, at_floats, from);
      record(name, p.dt, within, figure,
             "nose within 20 deg of the wind, sails downwind faster than in the lighter wind, roll <= 30 deg, afloat");
      slower = std::max(slower, downwind);
    }
  }
}

std::vector<wind_group> wind_groups() {
  std::vector<wind_group> groups;
  for (int water = 0; water < 3; water++)
    for (const float dt : STEPS) groups.push_back({water, dt});
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Sweep, Wind, testing::ValuesIn(wind_groups()),
                         [](const testing::TestParamInfo<wind_group>& info) {
                           return std::string(WATERS[info.param.water].name) + "_step" + dotless(info.param.dt);
                         });

}  // namespace
}  // namespace sweep
