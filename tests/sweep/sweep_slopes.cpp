// The sample scenery's slopes: every sample, light and at its maximum weight, put down at 0 ft by
// the Local VR click on triangles from level to the steepest (one in every 2 degrees of slope, and
// the named ones), facing 8 headings off the way up; the click's verdict, then the start made anyway
// and flown 60 s on the brakes, the engines idling and the controls hands off as the main loop reads
// them. Where the click accepts, it stands: after 3 s it moves no more than 0.5 m, its attitude
// stays within 3 degrees of the pose it was laid at and nothing of the airframe strikes the ground;
// where it refuses, it does not stand, unless the click accepts the same within half a degree less
// slope (the click's limit lies within half a degree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "controls.h"
#include "gear_contact.h"
#include "local_coords.h"
#include "region.h"
#include "start_states.h"
#include "sweep_cells.h"
#include "sweep_pilot.h"
#include "usr.h"

using namespace test_pilot;

namespace sweep {
namespace {

struct triangle {
  int i, j, t;
  float slope;  // deg
};

float slope_of(int i, int j, int t) {
  float east = 0, north = 0;
  terrain_slope(i, j, t, &east, &north);
  return std::atan(std::hypot(east, north)) * 180 / 3.14159265f;
}

// A point well inside triangle `g` (a quarter of its cell from the cell's sides); false where none
// of the four tried lands in it.
bool point_in(const triangle& g, float* x, float* y) {
  static constexpr float FRACTIONS[4][2] = {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}, {0.75f, 0.75f}};
  for (const auto& f : FRACTIONS) {
    const float px = grid_x[g.i][g.j] + f[0] * (grid_x[g.i + 1][g.j] - grid_x[g.i][g.j]);
    const float py = grid_z[g.i][g.j] + f[1] * (grid_z[g.i][g.j + 1] - grid_z[g.i][g.j]);
    float h = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(px, py, &h, &i, &j, &t);
    if (i == g.i && j == g.j && t == g.t) {
      *x = px, *y = py;
      return true;
    }
  }
  return false;
}

// Every dry triangle of the sample region with a point well inside it, by slope; the region's
// border cells are left out.
const std::vector<triangle>& dry_triangles() {
  static std::vector<triangle> all;
  if (all.empty()) {
    for (int i = 2; i < REGION_NI - 3; i++)
      for (int j = 2; j < REGION_NJ - 3; j++)
        for (int t = 0; t < 2; t++) {
          if (grid_wet[i][j][t]) continue;
          all.push_back({i, j, t, slope_of(i, j, t)});
        }
    std::sort(all.begin(), all.end(), [](const triangle& a, const triangle& b) { return a.slope < b.slope; });
  }
  return all;
}

// The swept triangles: from the least steep, each next the steepest no more than 2 degrees steeper
// than the last (or, where the scenery has none, the next steeper), up to the steepest; and the
// slopes the README and the open faults name.
std::vector<triangle> swept_triangles() {
  std::vector<triangle> all;
  for (const triangle& g : dry_triangles()) {
    float x = 0, y = 0;
    if (point_in(g, &x, &y)) all.push_back(g);
  }
  std::vector<triangle> chosen;
  if (all.empty()) return chosen;
  chosen.push_back(all.front());
  for (size_t n = 1; n < all.size();) {
    size_t pick = n;
    while (pick + 1 < all.size() && all[pick + 1].slope <= chosen.back().slope + 2) pick++;
    chosen.push_back(all[pick]);
    n = pick + 1;
  }
  for (const float named : {20.5f, 27.1f}) {
    const triangle* best = nullptr;
    for (const triangle& g : all)
      if (!best || std::fabs(g.slope - named) < std::fabs(best->slope - named)) best = &g;
    if (best && std::fabs(best->slope - named) < 0.06f) chosen.push_back(*best);
  }
  std::sort(chosen.begin(), chosen.end(), [](const triangle& a, const triangle& b) { return a.slope < b.slope; });
  chosen.erase(std::unique(chosen.begin(), chosen.end(),
                           [](const triangle& a, const triangle& b) { return a.i == b.i && a.j == b.j && a.t == b.t; }),
               chosen.end());
  return chosen;
}

struct slope_group {
  int aircraft;
  bool full;
  float dt;
  int from_uphill;  // deg, clockwise from facing straight up the slope
};

std::string group_name(const testing::TestParamInfo<slope_group>& info) {
  std::string step = step_name(info.param.dt);
  for (char& c : step)
    if (c == '.') c = '_';
  return std::string(SAMPLES[info.param.aircraft].name) + (info.param.full ? "_full" : "_light") + "_hdg" +
         std::to_string(info.param.from_uphill) + "_step" + step;
}

class Slopes : public SweepPilot, public testing::WithParamInterface<slope_group> {
 protected:
  // The Local VR click at 0 ft onto `g` facing `from_uphill` off its way up: the heading it set,
  // and its verdict (null where it accepts).
  const char* click_on(const triangle& g, float* heading_set) {
    float x = 0, y = 0, east = 0, north = 0;
    point_in(g, &x, &y);
    terrain_slope(g.i, g.j, g.t, &east, &north);
    usr.sit_x = x;
    usr.sit_z = y;
    usr.sit_y = 0;
    usr.sit_v = 0;
    usr.sit_psi = fltwrap(std::atan2(east, north) * 180 / 3.14159265f + static_cast<float>(GetParam().from_uphill), 0, 360);
    *heading_set = usr.sit_psi;
    refresh_engine_cant();
    return ground_start_refusal();
  }

  // Whether the click accepts this aircraft, facing as it faces, on a triangle of the region up to
  // half a degree less steep than `slope`: its limit then lies within half a degree.
  bool accepted_within_half_a_degree_less(float slope) {
    const std::vector<triangle>& all = dry_triangles();
    int tried = 0;
    for (auto g = std::lower_bound(all.begin(), all.end(), slope - 0.5f,
                                   [](const triangle& a, float s) { return a.slope < s; });
         g != all.end() && g->slope < slope && tried < 40; ++g) {
      float x = 0, y = 0, heading_set = 0;
      if (!point_in(*g, &x, &y)) continue;
      tried++;
      if (!click_on(*g, &heading_set)) return true;
    }
    return false;
  }

  void fly_cell(const triangle& g) {
    const slope_group& p = GetParam();
    start_on_runway();
    set_weight(p.full);
    float heading_set = 0;
    // The verdict's words, kept before the click is asked again.
    const char* said = click_on(g, &heading_set);
    const bool refused = said != nullptr;
    const std::string why = refused ? said : "";
    const bool within_half_degree = refused && accepted_within_half_a_degree_less(g.slope);
    // Made anyway, as the click makes it where it accepts.
    start_on_runway();
    set_weight(p.full);
    click_on(g, &heading_set);
    set_fltvars(START_BEACON);
    set_step(p.dt);
    controls = stick{};
    levers_by_keys = true;
    const float laid_the = flt.the180, laid_phi = flt.phi180, laid_psi = flt.psi180;
    const bool on_floats = std::string(SAMPLES[p.aircraft].file) == FLOATPLANE;
    double x3 = flt.loc_x, y3 = flt.loc_y;
    float moved = 0, attitude_off = 0, deepest = 0;
    flight_watch w;
    fly_watched(60, w, [&](stick& s) {
      s = stick{};
      usr.brakes = 1;
      each_airframe_point([&](int, float px, float py, float pz, int part, int) {
        if (on_floats && (part == 17 || part == 18)) return;
        deepest = std::max(deepest, point_below_surface(px, py, pz));
      });
      if (w.t < 3) {
        x3 = flt.loc_x, y3 = flt.loc_y;
        return;
      }
      moved = std::max(moved, static_cast<float>(std::hypot(flt.loc_x - x3, flt.loc_y - y3)));
      attitude_off = std::max({attitude_off, std::fabs(wrap_angle180(flt.the180 - laid_the)),
                               std::fabs(wrap_angle180(flt.phi180 - laid_phi)),
                               std::fabs(wrap_angle180(flt.psi180 - laid_psi))});
    });
    levers_by_keys = false;
    const bool stands = w.ended.empty() && moved <= 0.5f && attitude_off <= 3 && deepest <= 0.01f;
    std::string figure = std::string(refused ? "refused (" + why + ")" : "accepted") +
                         (stands ? ", stood" : ", did not stand") + ": moved " + num(moved) + " m, attitude off " +
                         num(attitude_off, 1) + " deg, airframe " + num(deepest, 3) + " m in the ground" +
                         (w.ended.empty() ? "" : ", " + w.ended);
    bool within = refused ? !stands || within_half_degree : stands;
    if (refused && stands) figure += within_half_degree ? ", the click accepts within 0.5 deg less" : ", the click refuses 0.5 deg less too";
    char name[96];
    std::snprintf(name, sizeof name, "slope/%s/%s/%.1fdeg/hdg%03d", SAMPLES[p.aircraft].name, p.full ? "full" : "light",
                  g.slope, p.from_uphill);
    record(name, p.dt, within, figure,
           "accepted: after 3 s moves <= 0.5 m, attitude within 3 deg of the laid pose, no strike; refused: does not "
           "stand, or the click accepts within 0.5 deg less slope");
  }
};

TEST_P(Slopes, Cells) {
  ASSERT_TRUE(load_sample(SAMPLES[GetParam().aircraft]));
  for (const triangle& g : swept_triangles()) fly_cell(g);
}

std::vector<slope_group> slope_groups() {
  std::vector<slope_group> groups;
  for (int a = 0; a < 4; a++)
    for (const bool full : {false, true})
      for (const float dt : STEPS)
        for (int h = 0; h < 360; h += 45) groups.push_back({a, full, dt, h});
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Sweep, Slopes, testing::ValuesIn(slope_groups()), group_name);

}  // namespace
}  // namespace sweep
