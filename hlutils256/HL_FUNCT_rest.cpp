#include "HL_FUNCT_rest.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"

namespace {

float asin_degrees(float ratio) {
  const double angle = std::asin(ratio);
  return static_cast<float>(angle * con.radtodeg);
}

// At pitch `pitch_rad`, the height at which points of stiffness k each carry the weight W, and the
// energy of weight and springs there. A point at x, z lies x sin(pitch) - z cos(pitch) below the
// centre of gravity.
struct pressed_rest {
  double height, energy;
};

pressed_rest rest_at_pitch(const std::vector<side_point>& points, double pitch_rad, double W, double k) {
  std::vector<double> low(points.size());
  for (size_t i = 0; i < points.size(); i++)
    low[i] = points[i].x * std::sin(pitch_rad) - points[i].z * std::cos(pitch_rad);
  std::sort(low.begin(), low.end(), std::greater<>());
  // The lowest n points pressed in: sum(low - h) k = W, with the next point still clear.
  double sum = 0, height = low.empty() ? 0 : low[0];
  for (size_t n = 1; n <= low.size(); n++) {
    sum += low[n - 1];
    height = (sum - W / k) / static_cast<double>(n);
    if (n == low.size() || height >= low[n]) break;
  }
  double energy = W * height;
  for (double l : low)
    if (l > height) energy += 0.5 * k * (l - height) * (l - height);
  return {height, energy};
}

double radians(double degrees) { return degrees * con.degtorad; }

// rest_at_pitch with a stiffness per point: the pressed points carry W where
// sum(k (low - h)) = W, taken lowest first until the next point stays clear.
pressed_rest sprung_rest_at_pitch(const std::vector<sprung_point>& points, double pitch_rad, double W) {
  struct low_point {
    double low, k;
  };
  std::vector<low_point> low(points.size());
  for (size_t i = 0; i < points.size(); i++)
    low[i] = {points[i].x * std::sin(pitch_rad) - points[i].z * std::cos(pitch_rad), points[i].k};
  std::sort(low.begin(), low.end(), [](const low_point& a, const low_point& b) { return a.low > b.low; });
  double k_sum = 0, k_low_sum = 0, height = low.empty() ? 0 : low[0].low;
  for (size_t n = 1; n <= low.size(); n++) {
    k_sum += low[n - 1].k;
    k_low_sum += low[n - 1].k * low[n - 1].low;
    if (!(k_sum > 0)) continue;
    height = (k_low_sum - W) / k_sum;
    if (n == low.size() || height >= low[n].low) break;
  }
  double energy = W * height;
  for (const low_point& l : low)
    if (l.low > height) energy += 0.5 * l.k * (l.low - height) * (l.low - height);
  return {height, energy};
}

}  // namespace

float deflection_up_to_a_foot(float foot, float m_max_lb, float foot_at_lb) {
  const float deflection = interp(1.0f, 0.2f * foot, foot_at_lb, 1.0f * foot, m_max_lb);
  return fltmin2(deflection, 1.0f * foot);
}

float skid_stiffness(float W, float foot, float m_max_lb) {
  return 2.0f * 0.25f * W / deflection_up_to_a_foot(foot, m_max_lb, SKID_FOOT_AT_LB);
}

rest_pose rest_on_wheels(float ngearx, float ngearz, float mgearx, float mgearz) {
  const float h_n = -ngearz;
  const float h_m = -mgearz;
  const float spread = mgearx - ngearx;
  const float ratio = spread != 0.0f ? fltlim((h_n - h_m) / spread, -1.0f, 1.0f) : 0.0f;
  return {interp(mgearx, h_m, ngearx, h_n, 0.0f), asin_degrees(ratio)};
}

rest_pose rest_on_skid(float skidx, float skidz, float skidl, float W, float skidcon) {
  const float F_f = W * (skidx + skidl) / skidl;
  const float F_r = -W * skidx / skidl;
  const float h_f = -skidz - F_f / (2.0f * skidcon);
  const float h_r = -skidz - F_r / (2.0f * skidcon);
  const float ratio = fltlim((h_f - h_r) / skidl, -1.0f, 1.0f);
  return {interp(skidx + skidl, h_r, skidx, h_f, 0.0f), asin_degrees(ratio)};
}

namespace {

// A search of the pitches a rest can have (within 60 degrees either way) for the least energy,
// a tenth of a degree apart and then around the best to a thousandth; rest_at(pitch in radians)
// gives the pressed rest at that pitch.
constexpr int STEEPEST_DEG = 60, COARSE_PER_DEG = 10, FINE_PER_COARSE = 100;

template <class RestAt>
struct pitch_search {
  RestAt& rest_at;
  double best, least;

  pitch_search(RestAt& rest, double from_deg) : rest_at(rest), best(from_deg), least(rest(radians(from_deg)).energy) {}
  // Whether `pitch` (deg) lies lower than the best so far; it becomes the best if so.
  bool lower_at(double pitch) {
    const double energy = rest_at(radians(pitch)).energy;
    if (!(energy < least)) return false;
    least = energy, best = pitch;
    return true;
  }
  // The rest around the best so far, to a thousandth of a degree.
  rest_pose refined() {
    const double coarse = best;
    for (int n = -FINE_PER_COARSE; n <= FINE_PER_COARSE; n++)
      lower_at(coarse + static_cast<double>(n) / (COARSE_PER_DEG * FINE_PER_COARSE));
    return {static_cast<float>(rest_at(radians(best)).height), static_cast<float>(best)};
  }
};

// The rest of least energy over every pitch a rest can have.
template <class RestAt>
rest_pose least_energy_rest(RestAt&& rest_at) {
  pitch_search<RestAt> search(rest_at, 0.0);
  for (int n = -STEEPEST_DEG * COARSE_PER_DEG; n <= STEEPEST_DEG * COARSE_PER_DEG; n++)
    search.lower_at(static_cast<double>(n) / COARSE_PER_DEG);
  return search.refined();
}

// The rest the aircraft settles into from where it is set down at `from_deg`: down the energy's
// slope a tenth of a degree at a time to the first pitch each side of which lies higher. A lower
// rest beyond a rise (a taildragger tipped onto its nose) is not the one it takes.
template <class RestAt>
rest_pose settled_rest(RestAt&& rest_at, double from_deg) {
  pitch_search<RestAt> search(rest_at, std::clamp<double>(from_deg, -STEEPEST_DEG, STEEPEST_DEG));
  for (const double way : {1.0 / COARSE_PER_DEG, -1.0 / COARSE_PER_DEG})
    while (std::fabs(search.best + way) <= STEEPEST_DEG && search.lower_at(search.best + way)) {
    }
  return search.refined();
}

}  // namespace

rest_pose rest_on_points(const std::vector<side_point>& points, double W, double k) {
  if (points.empty() || !(k > 0)) return {0, 0};
  return least_energy_rest([&](double pitch_rad) { return rest_at_pitch(points, pitch_rad, W, k); });
}

namespace {

// Whether any of the points is sprung to bear a weight.
bool any_bears(const std::vector<sprung_point>& points) {
  double k_sum = 0;
  for (const sprung_point& s : points) k_sum += s.k > 0 ? s.k : 0;
  return k_sum > 0;
}

}  // namespace

rest_pose rest_on_sprung_points(const std::vector<sprung_point>& points, double W) {
  if (!any_bears(points)) return {0, 0};
  return least_energy_rest([&](double pitch_rad) { return sprung_rest_at_pitch(points, pitch_rad, W); });
}

rest_pose settled_on_sprung_points(const std::vector<sprung_point>& points, double W, float set_down_pitch) {
  if (!any_bears(points) || !std::isfinite(set_down_pitch)) return {0, 0};
  return settled_rest([&](double pitch_rad) { return sprung_rest_at_pitch(points, pitch_rad, W); }, set_down_pitch);
}

double load_at_rest(const rest_pose& rest, const sprung_point& s) {
  const double pressed = below_ground_at_rest(rest, {s.x, 0, s.z});
  return pressed > 0 ? s.k * pressed : 0.0;
}

arm_point thrust_line(float sin_vert, float cos_vert, float sin_side, float cos_side) {
  return {-cos_vert * cos_side, sin_side, sin_vert * cos_side};
}

disc_circle disc_about(float x, float y, float z, arm_point axis, float radius) {
  float ax = axis.x, ay = axis.y, az = axis.z;
  const float length = std::sqrt(ax * ax + ay * ay + az * az);
  if (length > 0) ax /= length, ay /= length, az /= length;
  return {x, y, z, ax, ay, az, radius};
}

arm_point lowest_tip(const disc_circle& d, const float down[3]) {
  const float along = down[0] * d.ax + down[1] * d.ay + down[2] * d.az;
  const float ux = down[0] - along * d.ax, uy = down[1] - along * d.ay, uz = down[2] - along * d.az;
  const float length = std::sqrt(ux * ux + uy * uy + uz * uz);
  const float reach = length > 1e-6f ? d.radius / length : 0.0f;
  return {d.x + ux * reach, d.y + uy * reach, d.z + uz * reach};
}

void down_at_pitch(float pitch_deg, float down[3]) {
  const double pitch = radians(pitch_deg);
  down[0] = static_cast<float>(std::sin(pitch));
  down[1] = 0;
  down[2] = static_cast<float>(-std::cos(pitch));
}

float below_ground_at_rest(const rest_pose& rest, arm_point p) {
  const double pitch = radians(rest.pitch);
  return static_cast<float>(-rest.height + p.x * std::sin(pitch) - p.z * std::cos(pitch));
}
