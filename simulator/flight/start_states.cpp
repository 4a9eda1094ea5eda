#include "start_states.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "airframe_points.h"
#include "atc.h"
#include "aut.h"
#include "bodies_gear.h"
#include "controls.h"
#include "events.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "fpl.h"
#include "implicit_damping.h"
#include "initgen.h"
#include "jets.h"
#include "local_airport.h"
#include "local_coords.h"
#include "msc.h"
#include "plat_haptic.h"
#include "pnl.h"
#include "props.h"
#include "region.h"
#include "shell.h"
#include "shp.h"
#include "traffic.h"
#include "usr.h"
#include "wth.h"

namespace {

// Distances of the final-approach starts from the threshold (nm) and their path angle (deg).
constexpr float VFR_FINAL_NM = 1.5f;
constexpr float ILS_FINAL_NM = 9.0f;
constexpr float FINAL_PATH_DEG = 3.0f;
// An approach start never comes closer to the ground than this (ft).
constexpr float APPROACH_CLEARANCE_FT = 500.0f;
// Ship approaches: distance (nm) for helicopters and airplanes, and the path angle (deg).
constexpr float SHIP_APP_NM_HELI = 1.0f;
constexpr float SHIP_APP_NM = 2.0f;
constexpr double SHIP_PATH_DEG = 3.5;
// The carrier's flight deck above the water (m).
constexpr float CARRIER_DECK = 21.0f;
// Approach speed as a multiple of the reference stall speed.
constexpr float APPROACH_SPEED = 1.2f;
constexpr int VIEW_FORWARDS = 601;
constexpr int SETTINGS_WINDOW_LAST = 27;

double sin_deg(double a) { return std::sin(a * con.degtorad); }

// The runway start's airport: the chosen one, or the first of the database when the choice
// names no airport.
int start_airport() {
  if (intrange(msc.start_apt, 0, geo.apt_last) && apt_type[msc.start_apt] == 1) return msc.start_apt;
  MACIBM_alert("The start airport is not in the airport database.", "Starting at the first airport instead.", "",
               "", 0);
  msc.start_apt = 0;
  return 0;
}

// The power a start on the ground sets its engines to: idle.
constexpr float GROUND_START_POWER = 0.02f;

void start_at_airport() {
  if (msc.start_kind != START_KIND_VFR && msc.start_kind != START_KIND_ILS) msc.start_kind = START_KIND_RUNWAY;
  // An aircraft with nothing to stand on starts in the air.
  if (msc.start_kind == START_KIND_RUNWAY && pln.gearEQ != 1 && pln.skidEQ != 1) msc.start_kind = START_KIND_VFR;
  if (!intrange(msc.start_end, 0, 5)) {
    MACIBM_alert("rway_sel out of range!", "Starting from the first runway end instead.", "", "", 0);
    msc.start_end = 0;
  }
  if (geo.apt_last < 0) {
    MACIBM_alert("There is no airport in the airport database to start at.", "", "", "", 0);
    return;
  }
  const int n = start_airport();
  int r = msc.start_end / 2;
  const bool backwards = msc.start_end % 2 == 1;
  if (apt_len[n][r] < 1) r = 0;

  // From the runway's centre point to the threshold the start looks down.
  const int hdg = apt_hdng[n][r];
  const float half_len = apt_len[n][r] / 2.0f;
  const float sign = backwards ? 1.0f : -1.0f;
  const float dx = sign * isin(hdg) * half_len;
  const float dy = sign * icos(hdg) * half_len;
  const float hdg_offset = backwards ? 180.0f : 0.0f;

  flt.loc_x = x_with_latlon(apt_lat[n][r], apt_lon[n][r]) + dx;
  flt.loc_y = y_with_lat(apt_lat[n][r]) + dy;
  flt.loc_z = apt_z[n];
  flt.psi = fltwrap(hdg + hdg_offset, 0, 360);
  msc.rwy_eye_x = static_cast<float>(flt.loc_x) + 2.0f;
  msc.rwy_eye_z = static_cast<float>(flt.loc_y) + 2.0f;
  msc.rwy_eye_y = static_cast<float>(flt.loc_z) + 2.0f;

  if (msc.start_kind == START_KIND_RUNWAY) {
    flt.the = pln.the_eqlbm;
    flt.loc_z += pln.h_eqlbm;
    flt.v = 0.1f;
    initpower(GROUND_START_POWER);
    setgear(1);
    return;
  }

  const float d = (msc.start_kind == START_KIND_VFR ? VFR_FINAL_NM : ILS_FINAL_NM) * con.nmtomtrs;
  const int psi_whole = static_cast<int>(flt.psi);
  flt.loc_x -= isin(psi_whole) * d;
  flt.loc_y -= icos(psi_whole) * d;
  flt.loc_z += sin_deg(FINAL_PATH_DEG) * d;
  float ground = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &ground, &i, &j, &t);
  const float clearance = APPROACH_CLEARANCE_FT * con.fttomtrs;
  if (ground + clearance > flt.loc_z) {
    MACIBM_alert(
        "Starting off on a nice 3 degree glideslope to this runway would put you dangerously close to rising "
        "terrain.",
        "I will therefore start you off on a steeper glideslope to the field.",
        "This approach is likely to be challenging... remember to keep adequate terrain clearance!", "", 0);
    flt.loc_z = ground + clearance;
  }
  flt.the = 0;
  flt.v = APPROACH_SPEED * msc.vref;
  initpower(0.5f);
  setgear(0);
}

void take_situation_start() {
  flt.loc_x = usr.sit_x;
  flt.loc_y = usr.sit_z;
  flt.loc_z = usr.sit_y;
  flt.psi = fltwrap(usr.sit_psi, 0, 360);
  flt.v = usr.sit_v;
  flt.the = 0;
}

// The terrain under the aircraft's reference point: its height and the triangle it lies in.
struct terrain_under {
  double height = 0;
  int i = 0, j = 0, t = 0;
  // Water carries an aircraft without wheels or skids by its buoyancy, not its bottoms' springs:
  // there it starts level at the surface, and the water lifts it to its waterline.
  bool afloat() const { return triangle_wet(i, j, t) && !pln.gearEQ && !pln.skidEQ; }
};

terrain_under terrain_under_point(double x, double y) {
  terrain_under under;
  under.height = ground_height_at(x, y, &under.i, &under.j, &under.t);
  return under;
}

terrain_under terrain_under_aircraft() { return terrain_under_point(flt.loc_x, flt.loc_y); }

// visit(kind, x, y, z, depth) at each point that bears the aircraft at rest on level ground (its
// wheels, its skids' ends, or its floats' or hull's bottoms), with how deep it presses into that
// ground (m). A gear leg counts when it is down, or when `legs_down` says the start will lower it.
template <class Visit>
void each_point_bearing_at_rest(bool legs_down, Visit&& visit) {
  const rest_pose level_rest{pln.h_eqlbm, pln.the_eqlbm};
  each_contact_point([&](int kind, float x, float y, float z, int, int) {
    if (kind <= CONTACT_RIGHT_MAIN && !usr.gear_down[kind] && !legs_down) return;
    const float level_depth = below_ground_at_rest(level_rest, {x, y, z});
    if (level_depth > 0) visit(kind, x, y, z, level_depth);
  });
}

// The attitude and height of the aircraft at rest along the terrain under it, on its heading.
struct rest_along_terrain {
  float the, phi;      // deg, 0..360
  double height;       // of the reference point (m)
  float ground_pitch;  // the ground's rise along the heading (deg, -90..90)
  // The ground's rise ahead and to the right (m/m), and the share of the load each point bearing
  // the aircraft takes there as the slope's statics give it (none on level ground).
  float rise_ahead = 0, rise_right = 0;
  std::vector<bearing_share> shares;
};

// The way a start set down on the ground moves: along the ground under it, rising or falling as it
// does along the heading, whatever the pitch it rests at; else along the pitch, as a start in the
// air flies off.
struct start_path {
  bool along_ground = false;
  rest_along_terrain rest{};  // where it was set down: the ground's pitch, rise and the load's shares
};
start_path path_of_start;

void move_along_ground(const rest_along_terrain& rest) {
  path_of_start = {true, rest};
}

// A point of the ground plane under an aircraft at rest: how far ahead and right of the foot of the
// normal through its centre of gravity (m).
struct plane_point {
  float ahead, right;
};

// A point that bears the aircraft at rest: where it stands on the ground plane as on level ground,
// its spring (as laid out for the maximum weight) and how deep the level rest presses it (m); its
// contact kind and its arm along the body (m), by which its share of the load is told.
struct bearing_point {
  plane_point at;
  float stiffness, level_depth;
  int kind;
  float x;
};

std::vector<bearing_point> bearing_points(bool legs_down) {
  const float rest_sin = std::sin(pln.the_eqlbm * con.degtorad), rest_cos = std::cos(pln.the_eqlbm * con.degtorad);
  std::vector<bearing_point> points;
  each_point_bearing_at_rest(legs_down, [&](int kind, float x, float y, float z, float level_depth) {
    const heading_vector arm = arm_in_heading_axes(x, y, z, rest_sin, rest_cos, 0, 1);
    points.push_back({{arm.forward, arm.right}, laid_out_spring(kind), level_depth, kind, x});
  });
  return points;
}

// How the aircraft settles on its springs along a ground plane, its wheels held where they stand:
// the weight, pressing across the plane as `normal_share` of it and meeting the plane at `weight`
// (m from the foot of the normal through the centre of gravity, `height` m above the plane), loads
// each spring as the slope's statics give, and the springs' give tilts the aircraft, which moves its
// weight's line further. `stands` is false where that tilt has no end: a spring would have to pull,
// or what bears it is a line its weight falls over.
struct settled_on_plane {
  bool stands = false;
  float sink = 0, pitch = 0, roll = 0;  // m deeper, rad nose up, rad right wing down
  std::vector<float> loads;             // each point's, as a share of the weight across the plane
};

// What the idling engines add to the weight, in the axes of the ground plane, for each unit of the
// aircraft's weight: their push along the plane, ahead and right, and away from it, and their moments
// about the centre of gravity pressing the points ahead and those on the right (m).
struct push_on_plane {
  float ahead = 0, right = 0, up = 0;
  float nose_down = 0, right_down = 0;
};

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

// The pull of the weight along a plane rising `a` ahead and `b` to the right (a unit of the load
// across the plane pulls with these along it), and where its line meets the plane with the centre
// of gravity `height` above it.
plane_point pull_along_plane(float a, float b) {
  const float across = std::sqrt(1 + a * a + b * b), ahead_len = std::sqrt(1 + a * a);
  return {-a * across / ahead_len, -b / ahead_len};
}

// How the aircraft settles along a ground plane whose weight pulls along it by `pull` for each unit
// of its load across it, its centre of gravity `height` m above the plane as it rests on level
// ground. The springs' give lifts or lowers the centre as the slope's normal load eases or presses
// them, and the height it then stands at is the lever of the weight's pull along the plane: its
// line meets the plane the further downhill the higher the centre stands.
constexpr int SETTLE_HEIGHT_PASSES = 8;
constexpr float SETTLE_HEIGHT_CLOSE = 1e-5f;  // m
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

// The idling engines are turned by the flight's own engine and propeller steps, this long each, from
// where the start leaves them until their push, moments and shaft speeds change by less than the
// last figure between steps, or for this long at most.
constexpr float IDLE_STEP = 0.02f;          // s
constexpr float IDLE_SETTLED = 1e-4f;       // N, N m, rad/s, share of a jet's spool
constexpr float IDLE_SECONDS_AT_MOST = 60;  // s

// What the engines push with, as the flight's engine and propeller (or jet) steps make it, standing
// still in the air at `height` (m): the force in body axes (N, forward, right, up) and its moments
// about the centre of gravity (N m: roll right, pitch up, yaw right). A helicopter's are its rotors'
// at flat pitch, governed to their speed, the pedals centred: the main rotor's small lift or push
// down and the tail rotor's sideways push, which across a slope can roll it over.
struct engines_push {
  float axial = 0, side = 0, normal = 0, L = 0, M = 0, N = 0;
};

bool is_finite(const engines_push& p) {
  return std::isfinite(p.axial) && std::isfinite(p.side) && std::isfinite(p.normal) && std::isfinite(p.L) &&
         std::isfinite(p.M) && std::isfinite(p.N);
}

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
std::vector<push_on_plane> pushes_coming_to_idle(float ground_height, size_t steps_at_most = SIZE_MAX) {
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
                                   const push_on_plane* push = nullptr) {
  float rise_east = 0, rise_north = 0;
  terrain_slope(under.i, under.j, under.t, &rise_east, &rise_north);
  // Level ground: the rest on the gear as it is computed.
  if (rise_east == 0 && rise_north == 0) return {pln.the_eqlbm, 0, under.height + pln.h_eqlbm, 0, 0, 0, {}};

  const float psi = heading * con.degtorad;
  const float sinpsi = std::sin(psi), cospsi = std::cos(psi);
  const float rise_ahead = rise_east * sinpsi + rise_north * cospsi;
  const float rise_right = rise_east * cospsi - rise_north * sinpsi;
  // The wings lie along the slope across the pitched-up heading: the roll that keeps the body's
  // right axis on the surface.
  const float slope_pitch = std::atan(rise_ahead) * con.radtodeg;
  const float slope_roll = -std::atan(rise_right / std::sqrt(1 + rise_ahead * rise_ahead)) * con.radtodeg;
  // Its springs settle as the slope's statics load them: it lies pitched and rolled by their give,
  // each pressed as deep as its load asks.
  const float normal_up = 1 / std::sqrt(1 + rise_east * rise_east + rise_north * rise_north);
  const std::vector<bearing_point> points = bearing_points(false);
  const plane_point pull = pull_along_plane(rise_ahead, rise_right);
  const settled_on_plane settled =
      settle_on_plane(points, pull, pln.h_eqlbm, normal_up,
                      push ? *push : pushes_coming_to_idle(static_cast<float>(under.height), 1).front());
  const float the = fltwrap(pln.the_eqlbm + slope_pitch + settled.pitch * con.radtodeg, 0, 360);
  const float phi = fltwrap(slope_roll + settled.roll * con.radtodeg, 0, 360);

  // Each point's depth as the ground contact measures it: straight down from the point over the
  // surface under it, the normal's share of that pressing the point's spring.
  const float sinthe = std::sin(the * con.degtorad), costhe = std::cos(the * con.degtorad);
  const float sinphi = std::sin(phi * con.degtorad), cosphi = std::cos(phi * con.degtorad);
  double heights = 0;
  int bearing = 0;
  each_point_bearing_at_rest(false, [&](int, float x, float y, float z, float level_depth) {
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
      shares.push_back({points[i].kind, points[i].x, settled.loads[i]});
  return {the, phi, height, slope_pitch, rise_ahead, rise_right, shares};
}

float turn_of(const plane_point& o, const plane_point& a, const plane_point& b) {
  return (a.ahead - o.ahead) * (b.right - o.right) - (a.right - o.right) * (b.ahead - o.ahead);
}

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

  // What holds it from sliding: braked main wheels both ways, the nose or tail wheel only across
  // its heading, each by its share of the load as the slope's statics give it; skids, floats and
  // hulls by the ground's friction. A free wheel standing still holds nothing along its heading: its
  // rolling resistance fades with its speed, so it rolls as soon as it is pushed.
  const float co_max = runway_friction(wth.rwy_cond, wth.temp_sl), co_brake = 0.9f * co_max;
  for (size_t n = 0; n < pushes.size(); n++) {
    const settled_on_plane& rest = settled[n];
    float nose_share = 0, mains_share = 0;
    bool on_wheels = false, on_nose_wheel = false;
    for (size_t i = 0; i < points.size() && i < rest.loads.size(); i++) {
      const int kind = points[i].kind;
      if (kind == CONTACT_NOSE) nose_share += rest.loads[i], on_nose_wheel = true;
      if (kind == CONTACT_LEFT_MAIN || kind == CONTACT_RIGHT_MAIN) mains_share += rest.loads[i], on_wheels = true;
    }
    if (on_wheels && on_nose_wheel && rest.stands) {
      const float mains_side = co_brake * (pln.ngearx > pln.mgearx ? 0.5f : 1.0f);
      const float hold_ahead = co_brake * mains_share;
      const float hold_right = mains_side * mains_share + co_brake * nose_share;
      // The engines' push along the plane adds to the weight's pull there.
      const float along_ahead = pull.ahead + pushes[n].ahead / normal_share;
      const float along_right = pull.right + pushes[n].right / normal_share;
      if (std::fabs(along_ahead) > hold_ahead || std::fabs(along_right) > hold_right)
        return "its brakes could not hold it on that slope.";
    } else if (std::hypot(pull.ahead, pull.right) > co_max) {
      return "it would slide down that slope.";
    }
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
    each_airframe_point([&](int, float x, float y, float z, int part, int) {
      if (touching >= 0 || below_ground_at_rest(level_rest, {x, y, z}) > 0) return;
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

namespace {

// A situation saved at rest on the ground holds no attitude: one no higher than this (m) above
// its rest there is laid along the terrain at the height it was saved at, or at its rest where it
// lies lower. Higher it was flying, and flies on as it was.
constexpr float SITUATION_AT_REST_ABOVE = 0.5f;

void start_at_position() {
  take_situation_start();
  initpower(flt.v > msc.vref ? 0.5f : GROUND_START_POWER);
  setgear(flt.v < msc.vref ? 1 : 0);
  if (flt.v >= msc.vref) return;
  const terrain_under under = terrain_under_aircraft();
  if (under.afloat()) return;
  const rest_along_terrain rest = rest_on_terrain(under, flt.loc_x, flt.loc_y, flt.psi);
  if (flt.loc_z > rest.height + SITUATION_AT_REST_ABOVE) return;
  move_along_ground(rest);
  // On level ground the situation loads level, at the height it was saved at, as it always has.
  if (rest.ground_pitch == 0 && rest.phi == 0) return;
  flt.the = rest.the;
  flt.phi = rest.phi;
  flt.loc_z = std::max(flt.loc_z, rest.height);
}

void start_over_beacon() {
  take_situation_start();
  initpower(0.5f);
  setgear(0);
  const terrain_under under = terrain_under_aircraft();
  if (under.height > flt.loc_z) {
    // Below the ground: on it instead, at rest, laid along it; afloat on water, at the height and
    // pitch it rests at on level ground, its bottoms at the surface, from where it settles to its
    // waterline: its reference at the surface would put its floats a metre and more under water,
    // and the water would throw it up out of them.
    initpower(GROUND_START_POWER);
    setgear(1);
    if (under.afloat()) {
      flt.loc_z = under.height + pln.h_eqlbm;
      flt.the = pln.the_eqlbm;
      return;
    }
    const rest_along_terrain rest = rest_on_terrain(under, flt.loc_x, flt.loc_y, flt.psi);
    move_along_ground(rest);
    flt.loc_z = rest.height;
    flt.the = rest.the;
    flt.phi = rest.phi;
  }
}

void start_at_ship(int type_start, float sx, float sy, float sz) {
  if (type_start == START_CATAPULT) {
    flt.loc_x = sx + shp.cat_x;
    flt.psi = fltwrap(shp.cat_psi, 0, 360);
    initpower(0.5f);
    flt.loc_y = sy + shp.cat_y;
    flt.the = 0;
    setgear(1);
    flt.loc_z = sz + pln.h_eqlbm + CARRIER_DECK;
    flt.v = 0.01f;
    flt.cat_state = CAT_HELD;
    return;
  }
  // From the south along the landing direction: the frigate's pad takes any, the carrier's deck
  // its angled deck.
  const float d = (pln.is_heli ? SHIP_APP_NM_HELI : SHIP_APP_NM) * con.nmtomtrs;
  const int a = type_start == START_FRIGATE_APP ? 0 : static_cast<int>(shp.land_psi);
  flt.loc_x = sx - isin(a) * d;
  flt.psi = fltwrap(static_cast<float>(a), 0, 360);
  initpower(0.2f);
  flt.loc_y = sy - icos(a) * d;
  flt.the = 0;
  setgear(0);
  flt.loc_z = sz + std::sin(SHIP_PATH_DEG * con.degtorad) * d;
  flt.v = APPROACH_SPEED * msc.vref;
}

bool is_ship_start(int type_start) {
  return type_start == START_FRIGATE_APP || type_start == START_CARRIER_APP || type_start == START_CATAPULT;
}

void reset_flight_state() {
  flt.flap_damage = 0;
  flt.surface_lost = 0;
  flt.kias = 0;

  handlemenu(VIEW_FORWARDS);
  for (int index = 1; index <= SETTINGS_WINDOW_LAST; index++) MACIBM_killwind(index);

  const int psi_whole = round(flt.psi), the_whole = round(flt.the);
  if (path_of_start.along_ground) {
    // Rolling on the ground it rolls along it, at its speed, however it is pitched on its gear.
    const float pitch = path_of_start.rest.ground_pitch * con.degtorad;
    const float along = std::cos(pitch) * flt.v;
    flt.vx = isin(psi_whole) * along;
    flt.vy = icos(psi_whole) * along;
    flt.vz = std::sin(pitch) * flt.v;
  } else {
    flt.vx = isin(psi_whole) * flt.v;
    flt.vy = icos(psi_whole) * flt.v;
    flt.vz = isin(the_whole) * flt.v;
  }

  flt.h = static_cast<float>(flt.loc_z);
  flt.psi_int = static_cast<int>(flt.psi);
  geo.ground_h = -999.0f;
  flt.the180 = fltwrap(flt.the, -180, 180);
  flt.psi180 = fltwrap(flt.psi, -180, 180);
  flt.phi180 = fltwrap(flt.phi, -180, 180);

  msc.frame_ctr = 0;
  msc.tenth_ctr = 0;
  flt.cable_caught = 0;
  flt.F_axil_aero = flt.F_side_aero = flt.F_nrml_aero = 0;
  flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
  flt.M = flt.N = flt.L = 0;
  flt.P = flt.Q = flt.R = 0;
  flt.Prad = flt.Qrad = flt.Rrad = 0;
  flt.alpha = flt.beta = 0;
  flt.vu = 0;
  flt.tas = 0;
  flt.qbar = 0;
  flt.vne_ratio_sqd = 0;
  flt.Pdot = flt.Qdot = flt.Rdot = 0;
  flt.hpath = flt.psi;
  flt.vpath = 0;
  flt.sinthe = static_cast<float>(sin_deg(flt.the180));
  flt.costhe = static_cast<float>(std::cos(flt.the180 * con.degtorad));
  flt.sinpsi = static_cast<float>(sin_deg(flt.psi180));
  flt.cospsi = static_cast<float>(std::cos(flt.psi180 * con.degtorad));
  flt.sinphi = static_cast<float>(sin_deg(flt.phi180));
  flt.cosphi = static_cast<float>(std::cos(flt.phi180 * con.degtorad));
  // No angle of attack, sideslip or climb yet: the first force build-up reads these before the
  // first integration derives them.
  flt.sinalpha = flt.sinbeta = flt.sinvpath = flt.sinvpath_air = 0;
  flt.cosalpha = flt.cosbeta = flt.cosvpath = flt.cosvpath_air = 1;
  flt.hpath_air = flt.hpath;
  flt.sinhpath = flt.sinhpath_air = flt.sinpsi;
  flt.coshpath = flt.coshpath_air = flt.cospsi;
  flt.sinphi_path = flt.sinphi;
  flt.cosphi_path = flt.cosphi;

  flt.stab_trim = 0;
  flt.slat_now = flt.slat_cmd = 0;
  flt.speedbrake = 0;
  flt.sweep_now = flt.sweep_cmd = pln.autosweepEQ ? 1.0f : 0.0f;
  flt.flap_detent = flt.flap_req = 0;
  flt.ail_trim = 0;
  flt.rud_trim = 0;

  if (pln.vectEQ == 1 && !pln.is_heli) {
    flt.vect_cmd = 0;
    for (int e = 0; e < PLN_PROPS; e++) {
      pln.vertcant[e] = 0;
      pln.sin_vertcant[e] = 0;
      pln.cos_vertcant[e] = 1;
    }
  }
}

void reset_levers() {
  pnl.han_slat = 463;
  pnl.han_sbrk = 463;
  pnl.han_sweep = 460;
  pnl.han_vect = 446;
  pnl.han_flap = 446;
  if (pln.collectEQ) {
    pnl.han_thro[0] = static_cast<int>(interp(pln.maxpitch[0], 563, pln.minpitch[0], 515, flt.prop_pitch[0]));
  } else {
    const float reverse_end = pln.revthrustEQ == 1 ? -0.33f : 0.0f;
    for (int e = 0; e < FLT_ENGINES; e++)
      pnl.han_thro[e] = static_cast<int>(interp(reverse_end, 563, 1, 515, flt.throttle_req[e]));
  }
  for (int e = 0; e < FLT_ENGINES; e++) pnl.han_prop[e] = pnl.han_mixt[e] = 515;
}

void reset_systems() {
  for (int& w : fal.works) w = 1;

  atc.list_shown = 0;
  atc.page = 5;
  atc.vectoring = 0;
  atc.msg_until = 0;
  atc.ifr_state = 1;
  atc.checkin = 0;
  fpl.filed = 0;
  fpl.opened = 0;

  con.VIEW_loc_x = static_cast<float>(flt.loc_x);
  con.VIEW_loc_y = static_cast<float>(flt.loc_y);
  con.VIEW_loc_z = static_cast<float>(flt.loc_z);

  msc.paused = 0;
  pnl.efis_redraw = 1;
  pnl.map_redraw = 1;
  pnl.ecam_page = 4;
  pnl.gps_redraw = 1;
  aut.hdg = aut.nav1 = aut.nav2 = 0;
  aut.alt = aut.vvi = aut.gls = 0;
  aut.spd = 0;

  clear_path();
  flt.jato_left = pln.jatodur;

  pnl.jato_on = 0;
  msc.frames_per_tenth = 1;
  msc.skip_timing = 1;
  msc.mousedown = 0;
  pnl.chute_on = 0;
  pnl.hook_on = 0;
  msc.ice = 0;
  usr.adi_adjust = 0;

  for (float& age : wth.ring_time) age = -1.0f;  // the stormscope shows no old strikes
  pnl.gps_changed = 1;  // the GPS course starts from here
  pnl.efis_wx = pnl.efis_tcas = 1;
}

}  // namespace

int find_nearest_ship(int type_start, float* x, float* y, float* z) {
  float best = 9.9e9f;
  int found = 0;
  // A ship's point lies between a cell's corner and the opposite one, so the last row and
  // column of points hold no cell.
  for (int i = 0; i < REGION_NI - 1; i++)
    for (int j = 0; j < REGION_NJ - 1; j++) {
      const int has = type_start == START_FRIGATE_APP ? grid_boat[i][j] : grid_carrier[i][j];
      if (!has) continue;
      const float px = 0.5f * (grid_x[i][j] + grid_x[i + 1][j + 1]);
      const float py = 0.5f * (grid_z[i][j] + grid_z[i + 1][j + 1]);
      const float pz = 0.5f * (grid_y[i][j] + grid_y[i + 1][j + 1]);
      const float dist = pythag(px - static_cast<float>(flt.loc_x), py - static_cast<float>(flt.loc_y));
      if (dist < best) {
        best = dist;
        *x = px;
        *y = py;
        *z = pz;
        found = 1;
      }
    }
  return found;
}

void initpower(float pwr) {
  const int engines = intlim(pln.numen, 0, FLT_ENGINES);
  for (int e = 0; e < engines; e++) {
    flt.throttle_req[e] = pwr;
    flt.throttle[e] = pwr;
    flt.prop_cmd[e] = pln.omegamax;
    flt.mixture[e] = 1.0f;
    flt.eng_speed[e] = pln.is_heli ? pln.omegamax : pln.omegamin + (pln.omegamax - pln.omegamin) * std::sqrt(pwr);
    flt.MP[e] = 20 * pwr + 10;
    flt.N1[e] = 60 * pwr + 40;
    flt.fuel_flow[e] = 0;
    flt.egt_shown[e] = pwr;
    flt.spool[e] = jet_spool_for(pwr);  // a jet already settled at that throttle
    if (pwr < 0.1f) {
      flt.eng_speed[e] = 1.0f;
      flt.N1[e] = 0;
      flt.spool[e] = 0;
    }
    flt.prop_pitch[e] = interp(0, pln.minpitch[e], 1, pln.maxpitch[e], flt.throttle[e]);
  }
  // Every disc, a helicopter's tail rotor among them, starts without the last flight's wash.
  for (int e = 0; e < FLT_ENGINES; e++) {
    flt.thrust[e] = 0;
    flt.propwash[e] = 10.0f;
    for (int ring = 0; ring < FLT_ELS; ring++) {
      flt.ring_thrust[e][ring] = 0;
      flt.ring_wash[e][ring] = 10.0f;
    }
    flt.torque[e] = 0;
  }
}

void setgear(int setting) {
  usr.gear_handle = pln.retractEQ == 1 ? setting : 1;
  for (int& leg : usr.gear_down) leg = usr.gear_handle;
  usr.brakes = setting ? 1.0f : 0.0f;
}

void set_fltvars(int type_start) {
  float sx = 0, sy = 0, sz = 0;
  if (is_ship_start(type_start) && !find_nearest_ship(type_start, &sx, &sy, &sz)) {
    // The flight goes on where it is.
    MACIBM_alert("I can't find any ships in the area!", "", "", "", 0);
    return;
  }
  // Wings level, but where a start at rest lays the aircraft along a slope.
  flt.phi = 0;
  path_of_start = {};
  switch (type_start) {
    case START_AIRPORT:
      start_at_airport();
      break;
    case START_POSITION:
      start_at_position();
      break;
    case START_BEACON:
      start_over_beacon();
      break;
    default:
      break;
  }
  flt.cat_state = CAT_FREE;
  if (is_ship_start(type_start)) start_at_ship(type_start, sx, sy, sz);

  // Nothing the flight model kept from the last flight may act on this one.
  reset_flight_memory();
  reset_contact_memory();
  // Set down at rest on a slope, its wheels or skids hold the slope's pull from the start.
  const rest_along_terrain& laid = path_of_start.rest;
  if (path_of_start.along_ground && flt.v < 1 && !laid.shares.empty())
    hold_at_rest_on_slope(laid.rise_ahead, laid.rise_right, laid.shares);
  reset_flight_state();
  reset_levers();
  reset_systems();
  plat_ff_clear_forces();
  for (int t = 0; t < TRAFFIC_COUNT; t++) make_a_plane(t, 1);
  if (geo.apt_last >= 0) setnewlocale();
}
