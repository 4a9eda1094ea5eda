#include "gear_contact.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "flt.h"
#include "implicit_damping.h"
#include "local_coords.h"
#include "msc.h"
#include "region.h"
#include "usr.h"
#include "wth.h"

float z_use[CONTACT_KINDS];
point_contact last_point_contact;

namespace {

// The frigate's helicopter deck lies this far above its roll and pitch axes (m).
constexpr float FRIGATE_DECK_ABOVE_AXES = 10.0f;
// Normal force below which a wheel or skid neither steers nor stops the yaw (N).
constexpr float STEER_MIN_LOAD = 1.0f;
constexpr float FREEZING_F = 32.0f;

// A wheel, a skid or a float's keel slower than this (m/s) holds where it stands, up to its grip: a
// braked wheel, a skid or a keel both ways, a free wheel across only; faster, it rolls or slides with
// its friction.
constexpr float GRIP_HOLD_SPEED = 1.0f;
// Stiffness (N/m) and damping (N s/m) of the tyre or skid holding a point at its spot, for each kg
// of the weight flown: as stiff as a tyre's tread and wall, some 100 kN/m under a light aircraft, so
// full power on the brakes moves it about a centimetre, and the hold, damped at 0.67 of critical,
// settles within a second at any weight. A hold a fifth as stiff let an aircraft braked on a steep
// slope turn on its heavier wheel while the lighter one slipped at its grip, each degree putting
// more of the slope's pull along its heading, until its brakes gave way or it rolled over a few
// tenths of a degree short of where its statics hold it.
constexpr float GRIP_HOLD_STIFFNESS_PER_KG = 100.0f;
constexpr float GRIP_HOLD_DAMPING_PER_KG = 13.4f;

// A float's keel is metal sliding on the ground: it grips about half as hard as a tyre at its limit
// on the same surface, whatever the runway's condition makes of that.
constexpr float FLOAT_KEEL_GRIP_SHARE = 0.5f;
// The bodies whose bottoms are floats' keels.
constexpr int FIRST_FLOAT_PART = 17, LAST_FLOAT_PART = 18;

// The share of the ground's full friction that an airframe point of body `part` slides against.
float body_grip_share(int part) { return is_keel(part) ? FLOAT_KEEL_GRIP_SHARE : 1.0f; }

// The points that hold where they stand: the main wheels, both ends of each skid, the nose (or
// tail) wheel, then each station of the floats' keels. Each keeps how far it moved along the
// surface since it stopped, along its heading laid on the surface and across it (m); counted from
// its own motion over the surface, it holds on a swinging deck too.
constexpr int NOSE_GRIP_POINT = 6;
constexpr int FIRST_KEEL_GRIP_POINT = 7;
constexpr int GRIP_POINTS = FIRST_KEEL_GRIP_POINT + (LAST_FLOAT_PART - FIRST_FLOAT_PART + 1) * PLN_STATIONS;
struct grip_hold {
  bool held;
  float ahead, right;
};
grip_hold holds[GRIP_POINTS];

bool is_main_wheel(int w) { return w == CONTACT_LEFT_MAIN || w == CONTACT_RIGHT_MAIN; }
bool is_skid(int w) { return w == CONTACT_LEFT_SKID || w == CONTACT_RIGHT_SKID; }

struct contact_constants {
  float spring, damper;
};

// The springs and dampers are laid out for the maximum weight; the aircraft flies the weight set
// for the flight. Each stiffens with the weight flown, so the gear sags as designed and rings at
// the same rate at any weight: sprung for a far heavier aircraft it would throw a light one off
// the runway.
contact_constants constants_of(int w) {
  const float ratio = pln.m_max > 0 ? flt.weight * (1 + msc.ice) / pln.m_max : 1.0f;
  return {laid_out_spring(w) * ratio, laid_out_damper(w) * ratio};
}

// The velocity (m/s, east and north) of the surface under the wheels: the frigate's deck swings
// with its pitch and roll; everything else stands still.
struct deck_velocity {
  float east, north;
};

deck_velocity deck_under_wheels() {
  if (!geo.on_frigate) return {0, 0};
  return {FRIGATE_DECK_ABOVE_AXES * phi_dot_now(), FRIGATE_DECK_ABOVE_AXES * the_dot_now()};
}

// The surface under a point: its height (m) and, when it is terrain, the triangle it lies in.
// Decks, roofs and the frigate's deck count as level.
struct surface {
  double height;
  int i = 0, j = 0, t = 0;
  bool terrain = false;
};

surface surface_under(double east, double north) {
  if (geo.on_carrier) return {geo.carrier_deck_h};
  if (geo.on_roof) return {geo.roof_h};
  if (geo.on_frigate) {
    const double pitch = geo.boat_the, roll = geo.boat_phi;
    return {geo.frig_pt[2] + FRIGATE_DECK_ABOVE_AXES * std::cos(pitch) * std::cos(roll) -
            std::tan(roll) * (east - geo.frig_pt[0]) + std::tan(pitch) * (north - geo.frig_pt[1])};
  }
  // The point lies within a few metres of the aircraft: its search starts from the aircraft's
  // cell. What geo holds stays the aircraft's own cell, whichever points were looked up.
  surface s{0};
  s.height = ground_height_at(east, north, &s.i, &s.j, &s.t, geo.cell_i, geo.cell_j);
  s.terrain = true;
  return s;
}

// A point at body arms x, y, z over the surface: the surface straight under it and how far the
// point lies below that surface (m, straight down).
struct point_over_surface {
  surface under;
  float below;
};
point_over_surface place_point(float x, float y, float z) {
  const heading_vector arm = arm_in_heading_axes(x, y, z, flt.sinthe, flt.costhe, flt.sinphi, flt.cosphi);
  // Where the point lies and the height of the ground under it are worked out whole: the region
  // reaches far enough from its origin for a float to lose the millimetres a spring feels.
  const double east = flt.loc_x + (arm.forward * flt.sinpsi + arm.right * flt.cospsi);
  const double north = flt.loc_y + (arm.forward * flt.cospsi - arm.right * flt.sinpsi);
  const surface under = surface_under(east, north);
  // -arm.up, in the order level ground has always had it worked out.
  return {under, static_cast<float>((under.height - flt.loc_z) + x * flt.sinthe + y * flt.sinphi -
                                    z * flt.costhe * flt.cosphi)};
}

}  // namespace

heading_vector arm_in_heading_axes(float x, float y, float z, float sinthe, float costhe, float sinphi, float cosphi) {
  // The body's right and up axes rolled about its forward one, then all three pitched about the
  // right; x counts aft. The height keeps the roll's full share whatever the pitch, as the contact
  // has always measured it, so that level ground meets every point as it did.
  const float up_rolled = z * cosphi - y * sinphi;
  return {-x * costhe - up_rolled * sinthe, y * cosphi + z * sinphi, -x * sinthe - y * sinphi + z * costhe * cosphi};
}

float point_below_surface(float x, float y, float z) { return place_point(x, y, z).below; }

float laid_out_spring(int w) {
  if (w == CONTACT_NOSE) return pln.ngearcon;
  return is_main_wheel(w) ? pln.mgearcon : pln.skidcon;
}

float laid_out_damper(int w) {
  if (w == CONTACT_NOSE) return pln.ngeardmp;
  return is_main_wheel(w) ? pln.mgeardmp : pln.skiddmp;
}

namespace {

float dot(const heading_vector& a, const heading_vector& b) {
  return a.forward * b.forward + a.right * b.right + a.up * b.up;
}

// The upward unit normal of the surface where a point touches it, in heading axes: the terrain's
// triangle under the point, straight up on decks and roofs. Only a point at or below the surface
// needs the slope.
heading_vector surface_normal(const surface& under, float below) {
  if (!under.terrain || below < 0) return {0, 0, 1};
  const terrain_normal_t n = terrain_normal(under.i, under.j, under.t);
  return {n.east * flt.sinpsi + n.north * flt.cospsi, n.east * flt.cospsi - n.north * flt.sinpsi, n.up};
}

// How far up the leg (the body's up axis, m) from its foot `depth` m into the surface of normal `n`
// the surface lies: the foot's depth along the normal over the leg's share of the normal. A leg
// lying almost along the surface counts as standing on it at least this share, so that a point
// dragged nearly flat is not taken far up a line it never meets the surface along.
constexpr float LEG_UP_ALONG_NORMAL_LEAST = 0.2f;
float met_up_the_leg(const heading_vector& n, float depth) {
  if (depth <= 0) return 0;
  const heading_vector leg{-flt.cosphi * flt.sinthe, flt.sinphi, flt.cosphi * flt.costhe};
  return depth / fltmax2(dot(n, leg), LEG_UP_ALONG_NORMAL_LEAST);
}

}  // namespace

// The velocity (m/s) in heading axes of the point (x aft, y right, z up of the centre of gravity),
// relative to the surface moving at `ground_east`, `ground_north`: the motion of the centre and the
// body's rates about it. The rates turn the point about the centre in body axes, and that motion is
// turned into heading axes through the pitch and roll, as the force accumulators turn a force there
// into body axes: so a point's speed along a force and the force's moment agree at any attitude,
// and a damper there only ever takes energy.
heading_vector point_velocity(float x, float y, float z, float ground_east, float ground_north, bool level_levers) {
  const float ve = static_cast<float>(flt.vx) - ground_east, vn = static_cast<float>(flt.vy) - ground_north;
  const float ahead = -z * flt.Qrad - y * flt.Rrad, right = z * flt.Prad - x * flt.Rrad,
              up = -x * flt.Qrad - y * flt.Prad;
  const float st = level_levers ? 0 : flt.sinthe, ct = level_levers ? 1 : flt.costhe;
  const float sf = level_levers ? 0 : flt.sinphi, cf = level_levers ? 1 : flt.cosphi;
  return {ve * flt.sinpsi + vn * flt.cospsi + ahead * ct + right * sf * st - up * cf * st,
          ve * flt.cospsi - vn * flt.sinpsi + right * cf + up * sf,
          flt.vu + ahead * st - right * sf * ct + up * cf * ct};
}

// The line along which a contact force of direction `d` (heading axes, unit) acts at the point, for
// the damping solve: the direction in body axes (the heading axes turned by the pitch and roll),
// then the moments of a unit force there as the gear's force accumulators take them.
const float* contact_line(const heading_vector& d, float x, float y, float z, float line[DAMPING_AXES],
                          bool level_levers) {
  const body_axes_force body = turned_into_body(d.forward, d.right, d.up);
  line[0] = body.axial;
  line[1] = body.side;
  line[2] = body.normal;
  // The moments as the accumulators take them: of the force in body axes, or of its heading-axes
  // components on level levers.
  const body_moments m =
      moments_at(level_levers ? turned_into_body(d.forward, d.right, d.up, true) : body, x, y, z);
  line[3] = m.L;
  line[4] = m.M;
  line[5] = m.N;
  return line;
}

namespace {

// The directions along the surface in which friction acts: the heading laid on the surface, and
// the surface's right of it. On level ground, straight ahead and right.
struct surface_axes {
  heading_vector ahead, right;
};

surface_axes axes_along(const heading_vector& n) {
  const float rise_ahead = -n.forward / n.up;
  const float length = std::sqrt(1 + rise_ahead * rise_ahead);
  const heading_vector ahead{1 / length, 0, rise_ahead / length};
  const heading_vector right{n.right * ahead.up, n.up * ahead.forward - n.forward * ahead.up,
                             -n.right * ahead.forward};
  return {ahead, right};
}

// The steering input of the frame: the pedals or the roll axis, as the user chose.
float steering_input() { return usr.nwheel_steer ? usr.joy_hdng : usr.joy_roll; }

bool is_tail_wheel() { return pln.ngearx > pln.mgearx; }

// The nose wheel turns no further than this either way (deg), whatever the design asks: beyond it
// the wheel would push sideways rather than roll.
constexpr float STEER_ANGLE_MAX = 80.0f;
// The sideways grip of a steered tyre, as a share of the runway's friction: the aircraft it turns
// pulls its speed times its yaw rate sideways, at most this times g.
constexpr float STEER_GRIP = 0.5f;

// The speed over the surface along the heading (m/s), backward negative.
float rolling_speed() {
  const deck_velocity deck = deck_under_wheels();
  return point_velocity(0, 0, 0, deck.east, deck.north).forward;
}

// The angle (rad, right positive) at which the steerable nose wheel stands when rolling at `rolling`
// m/s: small inputs steer finely; full input and low speed bring the wheel to its stop sooner.
float nose_wheel_angle(float rolling) {
  const float ratio = usr.joy_ratio[1];
  float u = ratio > 0 ? steering_input() / ratio : steering_input();
  u *= fltlim(5 + 8 * (std::fabs(u) - 1), 1, 5);
  u *= fltlim(5 - std::fabs(rolling) / 5, 1, 5);
  return fltlim(u, -1, 1) * fltlim(pln.nwsteer, -STEER_ANGLE_MAX, STEER_ANGLE_MAX) * con.degtorad;
}

// The nose wheel sets the yaw rate itself: the aircraft turns about the main wheels as it rolls
// over the ground (not through the air), at most at the wheel's largest angle and no faster than
// the tyres' grip allows. Standing, it does not turn. The rate set is the one the next rate
// integration starts from (R, deg/s, as a skid sets it); the other points of this sub-step still
// move at the body's rate (Rrad), so a held main wheel feels the aircraft yaw over it.
void steer_nose_wheel() {
  const float rolling = rolling_speed();
  if (pln.nwsteerEQ) {
    const float wheelbase = pln.mgearx - pln.ngearx;
    if (wheelbase == 0) return;
    float rate = rolling * std::tan(nose_wheel_angle(rolling)) / wheelbase;
    const float grip = STEER_GRIP * runway_friction(wth.rwy_cond, wth.temp_sl) * con.g;
    const float speed = std::fabs(rolling);
    if (speed * std::fabs(rate) > grip) rate = (rate > 0 ? grip : -grip) / speed;
    flt.R = rate * con.radtodeg;
  } else if (std::fabs(rolling) < 1) {
    flt.R = 0;
  }
}

}  // namespace

float runway_friction(int rwy_cond, float temp_sl_f) {
  const bool freezing = temp_sl_f <= FREEZING_F;
  if (rwy_cond == 2) return freezing ? 0.4f : 0.8f;
  if (rwy_cond == 3) return freezing ? 0.2f : 0.4f;
  return DRY_RUNWAY_FRICTION;
}

float the_dot_now() { return std::cos(0.5 * msc.time_total) * con.degtorad; }

float phi_dot_now() { return 3.0 * std::cos(0.5 * (msc.time_total - 1.0)) * con.degtorad; }

void reset_gear_contact_memory() {
  for (float& z : z_use) z = 0;
  for (grip_hold& h : holds) h = {false, 0, 0};
}

namespace {

// Friction along the surface (N): backward along the heading laid on it, and to its right.
struct friction {
  float back, right;
};

// How hard a main wheel's brake is set, 0..1: the brakes, and without nose-wheel steering the
// steering input braking one side harder.
float brake_setting(int w, float brakes, float steering) {
  float brake = brakes;
  if (!pln.nwsteerEQ) brake += (w == CONTACT_LEFT_MAIN ? -0.5f : 0.5f) * steering;
  return fltlim(brake, 0, 1);
}
float brake_setting(int w) { return brake_setting(w, usr.brakes, steering_input()); }

// A nose wheel ahead of the mains that does not steer turns freely to where it rolls: nothing
// holds it sideways.
bool is_castering(int w) { return w == CONTACT_NOSE && !is_tail_wheel() && !pln.nwsteerEQ; }

// The braking coefficient of the runway: the brakes reach this share of a tyre's grip.
constexpr float BRAKING_SHARE = 0.9f;

// The most a point standing still holds, for each newton it bears, with its brake set to `brake`
// (a main wheel's; 0..1).
standing_grip grip_standing_braked(int w, float brake) {
  const float co_max = runway_friction(wth.rwy_cond, wth.temp_sl), co_brake = BRAKING_SHARE * co_max;
  if (w == CONTACT_NOSE) return {0, is_castering(w) ? 0.0f : co_brake};
  if (!is_main_wheel(w)) return {co_max, co_max, is_skid(w)};
  const float side = co_brake * (is_tail_wheel() ? 0.5f : 1.0f);
  return {brake > 0 ? interp(0, ROLLING_FRICTION, 1, co_brake, brake) : 0.0f, side};
}

// Where a holding point keeps its hold: the main wheels, then the front and back ends of the left
// and right skids, then the nose wheel, then the floats' keels station by station; -1 for a point
// that does not hold.
int grip_point(int w, float x, int part, int station) {
  if (w == CONTACT_BODY) {
    if (!is_keel(part) || station < 0 || station >= PLN_STATIONS) return -1;
    return FIRST_KEEL_GRIP_POINT + (part - FIRST_FLOAT_PART) * PLN_STATIONS + station;
  }
  if (is_main_wheel(w)) return w - CONTACT_LEFT_MAIN;
  if (is_skid(w)) return 2 + 2 * (w - CONTACT_LEFT_SKID) + (x == pln.skidx ? 0 : 1);
  if (w == CONTACT_NOSE && !is_castering(w)) return NOSE_GRIP_POINT;
  return -1;
}

// The friction of a point rolling or sliding over the surface at `speed` m/s, `drift` degrees off its
// heading: a wheel's rolling resistance or its brake, a tyre's side grip, an airframe's or a skid's
// friction; all fade below a metre a second.
friction moving_friction(int w, float x, float nrml, float speed, float drift, float co_max, float co_brake) {
  float dir = fltlim(speed, 0, 1);
  if (std::fabs(drift) > 90) dir = -dir;
  float back = nrml * co_max * dir;
  if (w == CONTACT_NOSE) back = nrml * ROLLING_FRICTION * dir;
  if (is_main_wheel(w)) back = interp(0, ROLLING_FRICTION, 1, co_brake, brake_setting(w)) * nrml * dir;

  const float slip = fltlim(static_cast<float>(std::sin(drift * con.degtorad)) * speed + flt.Rrad * x, -1, 1);
  float right = (w <= CONTACT_RIGHT_MAIN ? co_brake : co_max) * nrml * slip;
  if (is_castering(w)) right = 0;
  if (is_main_wheel(w) && is_tail_wheel()) right *= 0.5f;
  return {back, right};
}

// The most friction a standing point of body `part` bearing `nrml` can hold, as its brake is set now.
friction grip_of(int w, int part, float nrml) {
  const standing_grip g = grip_standing(w, usr.brakes, steering_input(), part);
  return {g.ahead * nrml, g.right * nrml};
}

// The contact force in heading axes (N): the normal force along the normal, the friction along
// the surface.
heading_vector contact_force(float nrml, const heading_vector& n, const friction& f, const surface_axes& along) {
  return {nrml * n.forward - f.back * along.ahead.forward + f.right * along.right.forward,
          nrml * n.right - f.back * along.ahead.right + f.right * along.right.right,
          nrml * n.up - f.back * along.ahead.up + f.right * along.right.up};
}

// The pull (N) of a point held at its spot along `axis` (heading axes, along the surface), `moved`
// m past it at `speed` m/s: a spring and damper no stronger than `limit`. Beyond the limit the
// spot follows the point, so it slides pulling at its limit; and the spring keeps only what the
// damper leaves of it, so a point that slows under that pull comes to rest with its spring
// hardly stretched and stays there. The spring counts the move of this step at the step's speed,
// and the damping solve takes spring and damper at the step's end, so the hold settles at any step
// instead of ringing.
float hold_pull(float& moved, float speed, float limit, const heading_vector& axis, float x, float y, float z) {
  moved += speed * msc.dt;
  const float mass = fltmax2(flt.weight, 1.0f);
  const float stiffness = GRIP_HOLD_STIFFNESS_PER_KG * mass, damper = GRIP_HOLD_DAMPING_PER_KG * mass;
  const float pull = stiffness * moved + damper * speed;
  if (std::fabs(pull) <= limit) {
    float line[DAMPING_AXES];
    add_motion_damping(damper + stiffness * msc.dt, contact_line(axis, x, y, z, line));
    return pull;
  }
  const float slide = pull > 0 ? limit : -limit;
  moved = (slide - damper * speed) / stiffness;
  return slide;
}

// The friction of a point that stands still on the surface, held at where it stopped both ways.
friction holding_friction(grip_hold& h, const surface_axes& along, const heading_vector& v, const friction& grip,
                          float x, float y, float z) {
  const float back = hold_pull(h.ahead, dot(v, along.ahead), grip.back, along.ahead, x, y, z);
  const float right = -hold_pull(h.right, dot(v, along.right), grip.right, along.right, x, y, z);
  return {back, right};
}

// The friction of a free wheel that stands still: it rolls along its own heading with its rolling
// resistance and holds across it, up to its tyre's side grip. The steered nose wheel stands turned
// from the aircraft's heading by its angle; it holds across its own.
friction free_wheel_friction(int w, grip_hold& h, const surface_axes& along, const heading_vector& v,
                             const friction& rolling, const friction& grip, float x, float y, float z) {
  h.ahead = 0;
  if (w != CONTACT_NOSE || !pln.nwsteerEQ) {
    return {rolling.back, -hold_pull(h.right, dot(v, along.right), grip.right, along.right, x, y, z)};
  }
  const float angle = nose_wheel_angle(rolling_speed());
  const float c = std::cos(angle), s = std::sin(angle);
  const heading_vector across{c * along.right.forward - s * along.ahead.forward,
                              c * along.right.right - s * along.ahead.right, c * along.right.up - s * along.ahead.up};
  const float side = -hold_pull(h.right, dot(v, across), grip.right, across, x, y, z);
  return {rolling.back + side * s, side * c};
}

// The friction of an airframe's bottom sliding over the surface as a sled does: against the
// point's own motion along the surface, at `co_slide` of its load, fading below a metre a second as
// every sliding point's friction does (a float's keel that slow stands held instead). Reckoned from
// the aircraft's motion as a whole, a bottom pivoting on the ground would take the centre of
// gravity's swing over it for sliding, and the friction so added at the bottom, below the centre,
// would turn it further.
friction sled_friction(float nrml, const heading_vector& v, const surface_axes& along, float co_slide) {
  if (!(nrml > 0)) return {0, 0};
  const float ahead = dot(v, along.ahead), right = dot(v, along.right);
  const float sliding = std::sqrt(ahead * ahead + right * right);
  if (!(sliding > 0)) return {0, 0};
  const float per_speed = co_slide * nrml * fltmin2(sliding, 1.0f) / sliding;
  return {per_speed * ahead, -per_speed * right};
}

// The friction of point w carrying `nrml` along the surface: a wheel, a skid end or a float's keel
// slower than GRIP_HOLD_SPEED stands where it stopped, within its grip, a braked wheel, a skid or a
// keel both ways, a free wheel across; any other point rolls or slides.
friction surface_friction(int w, int part, int station, float x, float y, float z, float nrml,
                          const heading_vector& v, const surface_axes& along, float speed, float drift) {
  const float co_max = runway_friction(wth.rwy_cond, wth.temp_sl);
  const float co_brake = BRAKING_SHARE * co_max;
  const int point = grip_point(w, x, part, station);
  const bool stands = point >= 0 && nrml > 0 && speed < GRIP_HOLD_SPEED;
  if (!stands) {
    if (point >= 0) holds[point].held = false;
    if (w == CONTACT_BODY) return sled_friction(nrml, v, along, body_grip_share(part) * co_max);
    return nrml > 0 ? moving_friction(w, x, nrml, speed, drift, co_max, co_brake) : friction{0, 0};
  }
  grip_hold& h = holds[point];
  if (!h.held) h = {true, 0, 0};
  const friction grip = grip_of(w, part, nrml);
  // A braked main wheel, a skid's end and a keel, which grip along their heading, stand held both ways.
  if (w == CONTACT_BODY || is_skid(w) || (is_main_wheel(w) && brake_setting(w) > 0))
    return holding_friction(h, along, v, grip, x, y, z);
  const friction rolling = moving_friction(w, x, nrml, speed, drift, co_max, co_brake);
  return free_wheel_friction(w, h, along, v, rolling, grip, x, y, z);
}

}  // namespace

standing_grip grip_standing(int w, float brakes, float steering, int part) {
  if (w < 0 || w >= CONTACT_KINDS) return {0, 0};
  const standing_grip grip = grip_standing_braked(w, is_main_wheel(w) ? brake_setting(w, brakes, steering) : 0.0f);
  if (w != CONTACT_BODY) return grip;
  const float share = body_grip_share(part);
  return {grip.ahead * share, grip.right * share, grip.holds_turn};
}

void hold_at_rest_on_slope(float rise_ahead, float rise_right, const std::vector<bearing_share>& shares) {
  // The weight's pull along the surface, ahead along the heading laid on it and to its right, per
  // kilogram of the aircraft (N/kg). The holds' stiffness is in proportion to the mass too, so how
  // far each hold stretches does not depend on it: the start sets the stretch before the flight
  // has weighed the aircraft.
  const float ahead_len = std::sqrt(1 + rise_ahead * rise_ahead);
  const float across = std::sqrt(1 + rise_ahead * rise_ahead + rise_right * rise_right);
  const float pull_ahead = -con.g * rise_ahead / ahead_len, pull_right = -con.g * rise_right / (across * ahead_len);
  // The points that will stand: both ways those that grip along their heading (a braked main wheel,
  // a skid's end), across a free wheel that does not caster. Each holds by its share of the load,
  // as its grip does.
  float ahead_share[GRIP_POINTS] = {}, right_share[GRIP_POINTS] = {};
  float ahead_sum = 0, right_sum = 0;
  for (const bearing_share& b : shares) {
    const int p = grip_point(b.kind, b.x, b.part, b.station);
    if (p < 0 || !(b.share > 0)) continue;
    const bool both_ways = grip_standing(b.kind, usr.brakes, steering_input(), b.part).ahead > 0;
    if (both_ways) ahead_share[p] = b.share, ahead_sum += b.share;
    right_share[p] = b.share, right_sum += b.share;
  }
  const float stiffness = GRIP_HOLD_STIFFNESS_PER_KG;
  for (int p = 0; p < GRIP_POINTS; p++) {
    if (!(right_share[p] > 0)) continue;
    holds[p] = {true, ahead_sum > 0 ? pull_ahead * ahead_share[p] / (ahead_sum * stiffness) : 0.0f,
                pull_right * right_share[p] / (right_sum * stiffness)};
  }
}

int handle_contact_point(int w, float x, float y, float z, int part, int station) {
  if (w < 0 || w >= CONTACT_KINDS) return 0;
  const contact_constants k = constants_of(w);

  const deck_velocity deck = deck_under_wheels();
  const float rel_x = static_cast<float>(flt.vx) - deck.east;
  const float rel_y = static_cast<float>(flt.vy) - deck.north;
  const float track = (rel_x == 0 && rel_y == 0) ? flt.psi : fltwrap(std::atan2(rel_x, rel_y) * con.radtodeg, 0, 360);
  const float drift = fltwrap(flt.psi - track, -180, 180);
  const float speed = pythag(rel_x, rel_y);

  const point_over_surface placed = place_point(x, y, z);
  const surface& under = placed.under;
  z_use[w] = static_cast<float>(under.height);

  // How far the point lies below the surface straight down. Terrain slopes as the triangle under
  // the point, and the point meets it along its normal: its depth across the slope, its speed into
  // it counting the speed over the ground. Rolling into rising ground so pushes back, as a wall
  // would, instead of lifting for nothing. On level ground both are the straight-down ones.
  const float below = placed.below;
  const heading_vector n = surface_normal(under, below);
  const float depth = below * n.up;
  // A leg's foot sinks into the surface by as much as its spring gives: the wheel or skid meets
  // the surface that far up the leg, and there the contact's forces act and its motion is taken.
  // On a slope the along-slope grip so has the lever it has from where the tyre stands. A body's
  // bottom (a float's keel, a hull's or a belly's) meets it so too, up the body from its pressed
  // point: taken at that point, below the surface, its grip would have the longer lever, and across
  // a slope a float plane would tip over its downhill float before its statics say. A tip meets the
  // surface where its point lies.
  const float z_met = w <= CONTACT_BODY ? z + met_up_the_leg(n, depth) : z;
  const heading_vector v = point_velocity(x, y, z_met, deck.east, deck.north);

  // Nothing pushes before the point reaches the surface, however fast it descends.
  float nrml = 0;
  if (depth >= 0) nrml = fltmax2(dampedforce(depth, -dot(v, n), k.spring, k.damper), 0.0f);
  // The damper pushes along the normal against the point's approach.
  float line[DAMPING_AXES];
  if (nrml > 0) add_motion_damping(k.damper, contact_line(n, x, y, z_met, line));
  last_point_contact = {nrml, -dot(v, n)};
  const surface_axes along = axes_along(n);
  const friction f = surface_friction(w, part, station, x, y, z_met, nrml, v, along, speed, drift);

  if (w <= CONTACT_RIGHT_MAIN) flt.gear_nrml[w] = nrml;
  // Skids are a helicopter's main gear: each reports the load of both its ends with the main wheel of
  // its side. Reported nowhere, a helicopter resting banked on one skid would show nothing under it.
  if (w == CONTACT_LEFT_SKID) flt.gear_nrml[CONTACT_LEFT_MAIN] += nrml;
  if (w == CONTACT_RIGHT_SKID) flt.gear_nrml[CONTACT_RIGHT_MAIN] += nrml;

  if (w == CONTACT_NOSE && nrml > STEER_MIN_LOAD) steer_nose_wheel();
  // A skid holds the aircraft against yawing: the next rate integration ends at no yaw rate.
  if (nrml > STEER_MIN_LOAD && grip_standing_braked(w, 0).holds_turn) flt.R = -flt.Rdot * msc.dt;

  if (w == CONTACT_BODY || w == CONTACT_TIP) flt.airframe_nrml += nrml;

  const heading_vector force = contact_force(nrml, n, f, along);
  addFgear(force.forward, force.right, force.up, x, y, z_met);

  if (nrml > 0) {
    flt.on_ground = 1;
    return 1;
  }
  return 0;
}

bool is_keel(int part) { return part >= FIRST_FLOAT_PART && part <= LAST_FLOAT_PART; }
