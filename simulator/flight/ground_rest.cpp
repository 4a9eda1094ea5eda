#include "ground_rest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "airframe_points.h"
#include "bodies_gear.h"
#include "controls.h"
#include "events.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "implicit_damping.h"
#include "jets.h"
#include "local_coords.h"
#include "msc.h"
#include "props.h"
#include "region.h"
#include "start_states.h"
#include "usr.h"
#include "wth.h"

namespace {
// An aircraft with neither wheels nor skids rests on its floats, on water or on land.
bool rests_on_its_floats() { return !pln.gearEQ && !pln.skidEQ; }
}  // namespace

bool terrain_under::afloat() const { return triangle_wet(i, j, t) && rests_on_its_floats(); }

terrain_under terrain_under_point(double x, double y) {
  terrain_under under;
  under.height = ground_height_at(x, y, &under.i, &under.j, &under.t);
  return under;
}

namespace {

// visit(kind, x, y, z, depth, part, station) at each point that bears the aircraft at rest on level
// ground (its wheels, its skids' ends, or its floats' or hull's bottoms), with how deep it presses
// into that ground (m). A gear leg counts when it is down, or when `legs_down` says the start will
// lower it.
template <class Visit>
void each_point_bearing_at_rest(bool legs_down, Visit&& visit) {
  const rest_pose level_rest{pln.h_eqlbm, pln.the_eqlbm};
  each_contact_point([&](int kind, float x, float y, float z, int part, int station) {
    if (kind <= CONTACT_RIGHT_MAIN && !usr.gear_down[kind] && !legs_down) return;
    const float level_depth = below_ground_at_rest(level_rest, {x, y, z});
    if (level_depth > 0) visit(kind, x, y, z, level_depth, part, station);
  });
}

}  // namespace

std::vector<bearing_point> bearing_points(bool legs_down) {
  const float rest_sin = std::sin(pln.the_eqlbm * con.degtorad), rest_cos = std::cos(pln.the_eqlbm * con.degtorad);
  std::vector<bearing_point> points;
  each_point_bearing_at_rest(legs_down, [&](int kind, float x, float y, float z, float level_depth, int part,
                                            int station) {
    const heading_vector arm = arm_in_heading_axes(x, y, z, rest_sin, rest_cos, 0, 1);
    points.push_back({{arm.forward, arm.right}, laid_out_spring(kind), level_depth, kind, x, part, station});
  });
  return points;
}

namespace {

settled_on_plane settle_at_height(const std::vector<bearing_point>& points, const plane_point& weight, float height,
                                  float normal_share, const push_on_plane& push) {
  settled_on_plane settled;
  settled.loads.assign(points.size(), 0);
  double level_load = 0;
  for (const bearing_point& p : points) level_load += p.stiffness * p.level_depth;
  if (!(level_load > 0)) return settled;
  const double load = level_load * normal_share;
  std::vector<bool> bears(points.size(), true);
  // Each pass takes the points still pressed; a point the tilt would lift bears nothing in the next.
  for (size_t pass = 0; pass < points.size(); pass++) {
    // The extra press of point i: sink - pitch * ahead + roll * right; the weight's line meets the
    // plane at weight.ahead - height * pitch, weight.right + height * roll.
    // The engines' push presses or lightens the plane and, with its lever at the centre's height
    // and the engines' own moments, moves the load as the weight's line does.
    double a[3][3] = {}, b[3] = {load - level_load * push.up,
                                 load * weight.ahead + level_load * (push.nose_down + height * push.ahead),
                                 load * weight.right + level_load * (push.right_down + height * push.right)};
    for (size_t i = 0; i < points.size(); i++) {
      if (!bears[i]) continue;
      const double k = points[i].stiffness, x = points[i].at.ahead, y = points[i].at.right;
      const double row[3] = {1, x, y}, column[3] = {k, -k * x, k * y};
      for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) a[r][c] += row[r] * column[c];
        b[r] -= row[r] * k * points[i].level_depth;
      }
    }
    a[1][1] += load * height;
    a[2][2] -= load * height;
    // The tilt's stiffness, pitch and roll, once the sink has taken the load: it must hold the
    // weight's line, else the aircraft tips.
    if (!(a[0][0] > 0)) return settled;
    double tilt[2][2];
    for (int r = 0; r < 2; r++)
      for (int c = 0; c < 2; c++) tilt[r][c] = a[r + 1][c + 1] - a[r + 1][0] * a[0][c + 1] / a[0][0];
    const double det = tilt[0][0] * tilt[1][1] - tilt[0][1] * tilt[1][0];
    // Pitching up lightens the points ahead (a negative diagonal holds), rolling right presses those
    // on the right (a positive one holds).
    if (!(tilt[0][0] < 0 && tilt[1][1] > 0 && det < 0)) return settled;
    const double rhs[2] = {b[1] - a[1][0] * b[0] / a[0][0], b[2] - a[2][0] * b[0] / a[0][0]};
    const double pitch = (rhs[0] * tilt[1][1] - tilt[0][1] * rhs[1]) / det;
    const double roll = (tilt[0][0] * rhs[1] - tilt[1][0] * rhs[0]) / det;
    const double sink = (b[0] - a[0][1] * pitch - a[0][2] * roll) / a[0][0];
    bool lifted = false;
    for (size_t i = 0; i < points.size(); i++) {
      if (!bears[i]) continue;
      const double pressed = points[i].level_depth + sink - pitch * points[i].at.ahead + roll * points[i].at.right;
      if (pressed < 0) bears[i] = false, lifted = true;
      settled.loads[i] = static_cast<float>(fltmax2(static_cast<float>(pressed), 0.0f) * points[i].stiffness / load);
    }
    if (lifted) continue;
    settled = {true, static_cast<float>(sink), static_cast<float>(pitch), static_cast<float>(roll), settled.loads};
    return settled;
  }
  return settled;
}

}  // namespace

// The pull of the weight along a plane rising `a` ahead and `b` to the right (a unit of the load
// across the plane pulls with these along it), and where its line meets the plane with the centre
// of gravity `height` above it.
plane_point pull_along_plane(float a, float b) {
  const float across = std::sqrt(1 + a * a + b * b), ahead_len = std::sqrt(1 + a * a);
  return {-a * across / ahead_len, -b / ahead_len};
}

namespace {

// The springs' give lifts or lowers the centre as the slope's normal load eases or presses them,
// and the height it then stands at is the lever of the weight's pull along the plane: its line
// meets the plane the further downhill the higher the centre stands. That height is found again
// until it moves by less than this, this many times at most.
constexpr int SETTLE_HEIGHT_PASSES = 8;
constexpr float SETTLE_HEIGHT_CLOSE = 1e-5f;  // m

}  // namespace

settled_on_plane settle_on_plane(const std::vector<bearing_point>& points, const plane_point& pull, float height,
                                 float normal_share, const push_on_plane& push) {
  float standing = height;
  settled_on_plane settled;
  for (int pass = 0; pass < SETTLE_HEIGHT_PASSES; pass++) {
    settled = settle_at_height(points, {standing * pull.ahead, standing * pull.right}, standing, normal_share, push);
    if (!settled.stands) return settled;
    const float risen = height - settled.sink;
    if (std::fabs(risen - standing) < SETTLE_HEIGHT_CLOSE) break;
    standing = risen;
  }
  return settled;
}

namespace {

// The idling engines are turned by the flight's own engine and propeller steps, this long each, from
// where the start leaves them until their push, moments and shaft speeds change by less than the
// last figure between steps, or for this long at most.
constexpr float IDLE_STEP = 0.02f;          // s
constexpr float IDLE_SETTLED = 1e-4f;       // N, N m, rad/s, share of a jet's spool
constexpr float IDLE_SECONDS_AT_MOST = 60;  // s

bool is_finite(const engines_push& p) {
  return std::isfinite(p.axial) && std::isfinite(p.side) && std::isfinite(p.normal) && std::isfinite(p.L) &&
         std::isfinite(p.M) && std::isfinite(p.N);
}

}  // namespace

// The push of every step the engines take from the start's idle setting, which leaves them all but
// stopped, until they have settled turning at idle, or of the first `steps_at_most`: the first is
// what the flight's first step pushes with, the last the settled idle. None for an aircraft whose
// engines are not weighed.
std::vector<engines_push> engines_coming_to_idle(float height, size_t steps_at_most) {
  const bool propellers = pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP;
  if (!(propellers || pln.entype == ENGINE_JET)) return {};
  // The engines are turned on a copy of the flight's state, which is then put back as it was.
  const flightstruct kept_flight = flt;
  const weatherstruct kept_weather = wth;
  const float kept_dt = msc.dt;
  const int kept_dumping = usr.dumping;
  const failurestruct kept_failures = fal;
  const float kept_L_rotor = L_rotor, kept_M_rotor = M_rotor;
  const float kept_ground_h = geo.ground_h;
  usr.dumping = 0;
  // The start mends every failure.
  for (int& w : fal.works) w = 1;
  msc.dt = IDLE_STEP;
  // The thrust lines as the levers cant them now: a start before any frame has set them.
  refresh_engine_cant();
  set_atmosphere(height);
  initpower(GROUND_START_POWER);
  set_mixture();
  keep_engines_running();
  flt.tas = flt.v_axial = flt.mach = flt.qbar = 0;
  flt.alpha = flt.beta = flt.sinalpha = flt.sinbeta = 0;
  flt.cosalpha = flt.cosbeta = 1;
  flt.Prad = flt.Qrad = flt.Rrad = 0;
  flt.def_cyclic[0] = flt.def_cyclic[1] = 0;
  // As a new flight's first frame has them: a rotor's lagged moments none yet, and the ground
  // effect of the rest over the ground (left over from the last flight, or none after a load); a
  // helicopter's pedals centred, as the controls set its tail rotor's pitch.
  L_rotor = M_rotor = 0;
  flt.h = height;
  flt.sinthe = std::sin(pln.the_eqlbm * con.degtorad);
  flt.costhe = std::cos(pln.the_eqlbm * con.degtorad);
  geo.ground_h = height - pln.h_eqlbm;
  set_ground_effect();
  if (pln.is_heli) flt.prop_pitch[1] = (pln.minpitch[1] + pln.maxpitch[1]) / 2;
  const int engines = intlim(pln.numen, 0, FLT_ENGINES);
  std::vector<engines_push> pushes;
  for (float t = 0; t < IDLE_SECONDS_AT_MOST; t += IDLE_STEP) {
    float speeds_before[FLT_ENGINES];
    for (int e = 0; e < engines; e++) speeds_before[e] = propellers ? flt.eng_speed[e] : flt.spool[e];
    flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
    flt.L = flt.M = flt.N = 0;
    // A helicopter's governor holds its rotor's speed through the throttle's lag.
    lag_throttles(IDLE_STEP);
    if (propellers)
      props();
    else
      jets();
    const engines_push push{flt.F_axil_prop, flt.F_side_prop, flt.F_nrml_prop, flt.L, flt.M, flt.N};
    // Settled once neither the push nor any shaft's speed or spool changes any more.
    float change = 0;
    if (!pushes.empty()) {
      const engines_push& last = pushes.back();
      change = std::max({std::fabs(push.axial - last.axial), std::fabs(push.side - last.side),
                         std::fabs(push.normal - last.normal), std::fabs(push.L - last.L),
                         std::fabs(push.M - last.M), std::fabs(push.N - last.N)});
    }
    for (int e = 0; e < engines; e++)
      change = std::max(change, std::fabs((propellers ? flt.eng_speed[e] : flt.spool[e]) - speeds_before[e]));
    pushes.push_back(push);
    if (!is_finite(push) || pushes.size() >= steps_at_most) break;
    if (pushes.size() > 1 && change < IDLE_SETTLED) break;
  }
  flt = kept_flight;
  wth = kept_weather;
  msc.dt = kept_dt;
  usr.dumping = kept_dumping;
  fal = kept_failures;
  L_rotor = kept_L_rotor;
  M_rotor = kept_M_rotor;
  geo.ground_h = kept_ground_h;
  // The propellers' gyroscopic couplings of the copy are not the flight's.
  clear_motion_damping();
  // The turning stops at the first push that is not a number.
  if (!pushes.empty() && !is_finite(pushes.back())) return {};
  return pushes;
}

// The engines' push on an aircraft lying along a ground plane at its rest pitch, for each unit of
// its weight, at every step from where its start over ground at `ground_height` (m) leaves them
// until they idle, or of the first `steps_at_most`: the first as the start sets it down, the last
// once idling. A single push of nothing where the engines are not weighed.
std::vector<push_on_plane> pushes_coming_to_idle(float ground_height, size_t steps_at_most) {
  const float mass = gross_mass();
  if (!(mass > 0)) return {push_on_plane{}};
  const float weight = mass * con.g;
  const float sinthe = std::sin(pln.the_eqlbm * con.degtorad), costhe = std::cos(pln.the_eqlbm * con.degtorad);
  std::vector<push_on_plane> on_plane;
  for (const engines_push& push : engines_coming_to_idle(ground_height + pln.h_eqlbm, steps_at_most)) {
    push_on_plane p;
    p.ahead = (push.axial * costhe - push.normal * sinthe) / weight;
    p.right = push.side / weight;
    p.up = (push.axial * sinthe + push.normal * costhe) / weight;
    p.nose_down = -push.M / weight;
    p.right_down = (push.L * costhe + push.N * sinthe) / weight;
    p.turn_right = (push.N * costhe - push.L * sinthe) / weight;
    on_plane.push_back(p);
  }
  if (on_plane.empty()) on_plane.push_back({});
  return on_plane;
}

// At rest on a slope the aircraft lies along the terrain's triangle under it: the slope's pitch
// along the heading and its roll across it added to the rest attitude on level ground. The points
// that bear it at rest on level ground (its wheels, its skids' ends, or its floats' or hull's
// bottoms) are pressed into the slope, along its normal, as deep as into level ground, each
// where it stands over the terrain; its height is theirs on average. Laid so, a propeller ahead
// clears rising ground as it clears level ground, and so do a tail or a wing tip. It rests as its
// springs take the weight and the engines' `push`; a start lays it with the push its engines have
// when it is set down, all but stopped, so that its first step finds it at rest.
rest_along_terrain rest_on_terrain(const terrain_under& under, double x0, double y0, float heading,
                                   const push_on_plane* push) {
  float rise_east = 0, rise_north = 0;
  terrain_slope(under.i, under.j, under.t, &rise_east, &rise_north);
  // Level ground: the rest on the gear as it is computed.
  if (rise_east == 0 && rise_north == 0) return {pln.the_eqlbm, 0, under.height + pln.h_eqlbm, 0, 0, 0, {}};

  const float psi = heading * con.degtorad;
  const float sinpsi = std::sin(psi), cospsi = std::cos(psi);
  const float rise_ahead = rise_east * sinpsi + rise_north * cospsi;
  const float rise_right = rise_east * cospsi - rise_north * sinpsi;
  const float slope_pitch = std::atan(rise_ahead) * con.radtodeg;
  // Its springs settle as the slope's statics load them: it lies pitched and rolled by their give,
  // each pressed as deep as its load asks.
  const float normal_up = 1 / std::sqrt(1 + rise_east * rise_east + rise_north * rise_north);
  const std::vector<bearing_point> points = bearing_points(false);
  const plane_point pull = pull_along_plane(rise_ahead, rise_right);
  const settled_on_plane settled =
      settle_on_plane(points, pull, pln.h_eqlbm, normal_up,
                      push ? *push : pushes_coming_to_idle(static_cast<float>(under.height), 1).front());
  const float the = fltwrap(pln.the_eqlbm + slope_pitch + settled.pitch * con.radtodeg, 0, 360);
  // The wings lie along the slope across the pitched-up heading: the roll that keeps the body's
  // right axis on the surface as the ground contact places a point, which lowers a point to the
  // right by the roll's full sine whatever the pitch (it rises ahead by that sine times the pitch's):
  // the roll of a true rotation, laid on a slope both pitched and rolled, would leave the downhill
  // skid or wheels deeper than the uphill ones, and it would roll back uphill off its laid pose.
  const float slope_roll =
      -std::atan2(rise_right, 1 + rise_ahead * static_cast<float>(std::sin(the * con.degtorad))) * con.radtodeg;
  const float phi = fltwrap(slope_roll + settled.roll * con.radtodeg, 0, 360);

  // Each point's depth as the ground contact measures it: straight down from the point over the
  // surface under it, the normal's share of that pressing the point's spring.
  const float sinthe = std::sin(the * con.degtorad), costhe = std::cos(the * con.degtorad);
  const float sinphi = std::sin(phi * con.degtorad), cosphi = std::cos(phi * con.degtorad);
  double heights = 0;
  int bearing = 0;
  each_point_bearing_at_rest(false, [&](int, float x, float y, float z, float level_depth, int, int) {
    if (settled.stands) {
      const bearing_point& p = points[bearing];
      level_depth += settled.sink - settled.pitch * p.at.ahead + settled.roll * p.at.right;
    }
    const heading_vector arm = arm_in_heading_axes(x, y, z, sinthe, costhe, sinphi, cosphi);
    // Where the ground contact will meet it: the point's whole position, not one rounded to a float.
    const double east = x0 + (arm.forward * sinpsi + arm.right * cospsi);
    const double north = y0 + (arm.forward * cospsi - arm.right * sinpsi);
    int i = 0, j = 0, t = 0;
    const double surface = ground_height_at(east, north, &i, &j, &t, under.i, under.j);
    heights += surface - arm.up - level_depth / normal_up;
    bearing++;
  });
  const double height = bearing > 0 ? heights / bearing : under.height + pln.h_eqlbm / normal_up;
  std::vector<bearing_share> shares;
  if (settled.stands)
    for (size_t i = 0; i < points.size() && i < settled.loads.size(); i++)
      shares.push_back({points[i].kind, points[i].x, settled.loads[i], points[i].part, points[i].station});
  return {the, phi, height, slope_pitch, rise_ahead, rise_right, shares};
}

namespace {

float turn_of(const plane_point& o, const plane_point& a, const plane_point& b) {
  return (a.ahead - o.ahead) * (b.right - o.right) - (a.right - o.right) * (b.ahead - o.ahead);
}

}  // namespace

// The outline of the points, each corner once, turning one way round; fewer than three corners
// when they lie on one line.
std::vector<plane_point> outline_of(std::vector<plane_point> points) {
  if (points.size() < 3) return points;
  std::sort(points.begin(), points.end(), [](const plane_point& a, const plane_point& b) {
    return a.ahead < b.ahead || (a.ahead == b.ahead && a.right < b.right);
  });
  std::vector<plane_point> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); i++) {
    while (k >= 2 && turn_of(hull[k - 2], hull[k - 1], points[i]) <= 0) k--;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; i--) {
    while (k >= lower && turn_of(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) k--;
    hull[k++] = points[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Whether p lies inside the outline (on its edge counts), which has three corners or more.
bool within(const std::vector<plane_point>& hull, const plane_point& p) {
  for (size_t i = 0; i < hull.size(); i++)
    if (turn_of(hull[i], hull[(i + 1) % hull.size()], p) < 0) return false;
  return true;
}

namespace {

// A force along the ground plane and its turn about the plane's normal at the foot of the normal
// through the centre of gravity: ahead, right (N or shares of the load) and turning right (their
// product with m).
struct grip_line {
  double ahead, right, turn;
};

grip_line cross(const grip_line& p, const grip_line& q) {
  return {p.right * q.turn - p.turn * q.right, p.turn * q.ahead - p.ahead * q.turn, p.ahead * q.right - p.right * q.ahead};
}
double dot(const grip_line& p, const grip_line& q) { return p.ahead * q.ahead + p.right * q.right + p.turn * q.turn; }

// Whether holds along `grips`, each pulling anywhere between its full grip one way and the other,
// can together meet `along` (the force along the plane and its turn). They can unless some
// direction parts it from every sum they can make: across a face of that set of sums, which lies
// across two of the grips, or across one grip and what is to be met, where the grips span a plane
// or a line.
constexpr double GRIPS_CLOSE = 1e-9;
bool grips_hold(const std::vector<grip_line>& grips, const grip_line& along) {
  std::vector<grip_line> across;
  const auto consider = [&](const grip_line& u) {
    if (dot(u, u) > 0) across.push_back(u);
  };
  consider({1, 0, 0});
  consider({0, 1, 0});
  consider({0, 0, 1});
  consider(along);
  for (size_t j = 0; j < grips.size(); j++) {
    consider(cross(grips[j], along));
    consider(cross(grips[j], cross(grips[j], along)));
    for (size_t k = j + 1; k < grips.size(); k++) {
      const grip_line face = cross(grips[j], grips[k]);
      consider(face);
      for (const grip_line& g : grips) consider(cross(g, face));
    }
  }
  for (const grip_line& u : across) {
    double reach = 0;
    for (const grip_line& g : grips) reach += std::fabs(dot(u, g));
    const double need = std::fabs(dot(u, along));
    if (need > reach + GRIPS_CLOSE * std::sqrt(dot(u, u))) return false;
  }
  return true;
}

}  // namespace

const char* ground_start_refusal() {
  const terrain_under under = terrain_under_point(usr.sit_x, usr.sit_z);
  if (!(under.height > usr.sit_y) || under.afloat()) return nullptr;
  float rise_east = 0, rise_north = 0;
  terrain_slope(under.i, under.j, under.t, &rise_east, &rise_north);
  const float heading = fltwrap(usr.sit_psi, 0, 360);
  const float psi = heading * con.degtorad;
  const float a = rise_east * std::sin(psi) + rise_north * std::cos(psi);  // rise ahead
  const float b = rise_east * std::cos(psi) - rise_north * std::sin(psi);  // rise to the right

  // Laid along the slope, the aircraft stands on the ground plane as it stands on level ground;
  // its weight pulls along the plane by this for each unit of its load across it.
  const plane_point pull = pull_along_plane(a, b);

  // Where the points that bear it at rest stand on that plane, as they stand on level ground.
  const std::vector<bearing_point> points = bearing_points(true);
  std::vector<plane_point> feet;
  for (const bearing_point& p : points) feet.push_back(p.at);
  const std::vector<plane_point> base = outline_of(feet);
  // A design that stands on level ground over what bears it tips over where its weight's line,
  // moved further by the springs' give as the slope loads them, leaves what bears it.
  const float normal_share = 1 / std::sqrt(1 + a * a + b * b);
  // The start sets the aircraft down with its engines all but stopped; they spin up to idle under
  // it. It must stand at every push they give on the way, as the slope's statics give each.
  const std::vector<push_on_plane> pushes = pushes_coming_to_idle(static_cast<float>(under.height));
  std::vector<settled_on_plane> settled;
  for (const push_on_plane& push : pushes)
    settled.push_back(settle_on_plane(points, pull, pln.h_eqlbm, normal_share, push));
  const bool on_its_base = base.size() >= 3 && within(base, {0, 0});
  for (const settled_on_plane& s : settled)
    if (on_its_base && !s.stands) return "its weight would tip it over on that slope.";

  // What holds it from sliding: each point that bears it by its share of the load as the slope's
  // statics give it, with the grip the contact holds it by standing still, its brakes set and the
  // steering centred as the start leaves them: a braked main wheel both ways, a free wheel only
  // across its heading, a castering nose wheel not at all, a skid or an airframe point by the
  // ground's friction. Together they must hold the weight's pull and the engines' push along the
  // plane and the engines' turn about its normal: the pull on a castering nose wheel's share turns
  // the aircraft about its main wheels unless their brakes hold it. A skid holds the turn itself.
  for (size_t n = 0; n < pushes.size(); n++) {
    const settled_on_plane& rest = settled[n];
    if (!rest.stands) {
      if (std::hypot(pull.ahead, pull.right) > runway_friction(wth.rwy_cond, wth.temp_sl))
        return "it would slide down that slope.";
      continue;
    }
    std::vector<grip_line> grips;
    bool on_wheels = false, turn_held = false;
    for (size_t i = 0; i < points.size() && i < rest.loads.size(); i++) {
      const standing_grip grip = grip_standing(points[i].kind, 1, 0, points[i].part);
      const plane_point& at = points[i].at;
      const double load = rest.loads[i];
      if (grip.ahead > 0) grips.push_back({grip.ahead * load, 0, -grip.ahead * load * at.right});
      if (grip.right > 0) grips.push_back({0, grip.right * load, grip.right * load * at.ahead});
      if (points[i].kind <= CONTACT_RIGHT_MAIN && rest.loads[i] > 0) on_wheels = true;
      if (grip.holds_turn && load > 0) turn_held = true;
    }
    // A point bearing it that holds it against yawing takes the whole turn: the grips then need
    // only hold the force along the plane.
    if (turn_held)
      for (grip_line& g : grips) g.turn = 0;
    // The engines' push along the plane adds to the weight's pull there.
    const grip_line along{pull.ahead + pushes[n].ahead / normal_share, pull.right + pushes[n].right / normal_share,
                          turn_held ? 0.0 : pushes[n].turn_right / normal_share};
    if (!grips_hold(grips, along))
      return on_wheels ? "its brakes could not hold it on that slope." : "it would slide down that slope.";
  }

  // Each propeller's or rotor's blades clear the slope as they clear level ground where the slope
  // is a plane; where it rises more steeply ahead or behind they may not. Nothing but what bears it
  // on level ground may touch: where the terrain rises beside it more steeply than under its
  // wheels, or where the springs' give lays it over further than the slope, a wing tip, a tail or
  // the fuselage would rest on the ground. Both as it is set down and once its engines idle.
  static std::string struck;
  const auto touches_at_rest = [&](const push_on_plane& push) -> const char* {
    const rest_along_terrain rest = rest_on_terrain(under, usr.sit_x, usr.sit_z, heading, &push);
    const float sinthe = std::sin(rest.the * con.degtorad), costhe = std::cos(rest.the * con.degtorad);
    const float sinphi = std::sin(rest.phi * con.degtorad), cosphi = std::cos(rest.phi * con.degtorad);
    // Whether a point at body arms x, y, z reaches the terrain under it as the aircraft rests there,
    // measured straight down as the ground contact measures it.
    const auto reaches_ground = [&](float x, float y, float z) {
      const heading_vector arm = arm_in_heading_axes(x, y, z, sinthe, costhe, sinphi, cosphi);
      int i = 0, j = 0, t = 0;
      const double surface = ground_height_at(usr.sit_x + (arm.forward * std::sin(psi) + arm.right * std::cos(psi)),
                                              usr.sit_z + (arm.forward * std::cos(psi) - arm.right * std::sin(psi)),
                                              &i, &j, &t, under.i, under.j);
      return surface > rest.height + arm.up;
    };
    float down[3];
    down_at_pitch(pln.the_eqlbm, down);
    for (int part = 0; part <= 3; part++) {
      if (!has_disc(part)) continue;
      const arm_point tip = lowest_tip(disc_of(part), down);
      if (reaches_ground(tip.x, tip.y, tip.z)) {
        struck = std::string("its ") + disc_name(part) + " would strike the ground.";
        return struck.c_str();
      }
    }
    const rest_pose level_rest{pln.h_eqlbm, pln.the_eqlbm};
    int touching = -1;
    // An aircraft on floats bears on their bottoms: where more of a float meets the slope than meets
    // level ground, the float bears it there, as the ground contact lets it.
    const bool floats_bear = rests_on_its_floats();
    each_airframe_point([&](int, float x, float y, float z, int part, int) {
      if (touching >= 0 || below_ground_at_rest(level_rest, {x, y, z}) > 0) return;
      if (floats_bear && is_keel(part)) return;
      if (reaches_ground(x, y, z)) touching = part;
    });
    if (touching >= 0) {
      struck = std::string(airframe_part_words(touching)) + " would touch the ground.";
      return struck.c_str();
    }
    return nullptr;
  };
  if (const char* touches = touches_at_rest(pushes.front())) return touches;
  return pushes.size() > 1 ? touches_at_rest(pushes.back()) : nullptr;
}

