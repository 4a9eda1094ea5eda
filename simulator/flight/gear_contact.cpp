#include "gear_contact.h"

#include <cmath>

#include "HL_FUNCT_math.h"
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

namespace {

// The frigate's helicopter deck lies this far above its roll and pitch axes (m).
constexpr float FRIGATE_DECK_ABOVE_AXES = 10.0f;
// Normal force below which a wheel or skid neither steers nor stops the yaw (N).
constexpr float STEER_MIN_LOAD = 1.0f;
constexpr float FREEZING_F = 32.0f;

// A braked wheel slower than this (m/s) holds where it stands, up to its friction limit; faster, it
// slides with the friction of the brakes.
constexpr float BRAKE_HOLD_SPEED = 1.0f;
// Stiffness (N/m) and damping (N s/m) of the tyre and brake holding a wheel at its spot, for each
// kg of the weight flown: full power moves a light aircraft a few centimetres, and the hold settles
// within a second at any weight.
constexpr float BRAKE_HOLD_STIFFNESS_PER_KG = 20.0f;
constexpr float BRAKE_HOLD_DAMPING_PER_KG = 6.0f;

// Where each main wheel stopped (east, north) while its brake holds it; none while it rolls.
struct wheel_hold {
  bool held;
  float east, north;
};
wheel_hold holds[CONTACT_KINDS];

struct contact_constants {
  float spring, damper;
};

// The springs and dampers are laid out for the maximum weight; the aircraft flies the weight set
// for the flight. Each stiffens with the weight flown, so the gear sags as designed and rings at
// the same rate at any weight: sprung for a far heavier aircraft it would throw a light one off
// the runway.
contact_constants constants_of(int w) {
  const float ratio = pln.m_max > 0 ? flt.weight * (1 + msc.ice) / pln.m_max : 1.0f;
  switch (w) {
    case CONTACT_NOSE:
      return {pln.ngearcon * ratio, pln.ngeardmp * ratio};
    case CONTACT_LEFT_MAIN:
    case CONTACT_RIGHT_MAIN:
      return {pln.mgearcon * ratio, pln.mgeardmp * ratio};
    default:
      return {pln.skidcon * ratio, pln.skiddmp * ratio};
  }
}

// The surface under a point: its height (m) and, when it is terrain, the triangle it lies in.
// Decks, roofs and the frigate's deck count as level.
struct surface {
  float height;
  int i = 0, j = 0, t = 0;
  bool terrain = false;
};

surface surface_under(float east, float north) {
  if (geo.on_carrier) return {geo.carrier_deck_h};
  if (geo.on_roof) return {geo.roof_h};
  if (geo.on_frigate) {
    const double pitch = geo.boat_the, roll = geo.boat_phi;
    return {static_cast<float>(geo.frig_pt[2] + FRIGATE_DECK_ABOVE_AXES * std::cos(pitch) * std::cos(roll) -
                               std::tan(roll) * (east - geo.frig_pt[0]) + std::tan(pitch) * (north - geo.frig_pt[1]))};
  }
  // The point lies within a few metres of the aircraft: its search starts from the aircraft's
  // cell. What geo holds stays the aircraft's own cell, whichever points were looked up.
  surface s{0};
  find_local_h(east, north, &s.height, &s.i, &s.j, &s.t, geo.cell_i, geo.cell_j);
  s.terrain = true;
  return s;
}

// A contact force in heading axes (forward, right, up; N).
struct heading_force {
  float forward, right, up;
};

// The force of a point touching terrain whose upward unit normal is (ne, nn, nu) (east, north,
// up): the normal force `nrml` along it, the friction `f_axil` backward along the heading and
// `f_side` to the right, both along the surface. On level ground the three stand as given.
heading_force on_sloped_surface(float nrml, float f_axil, float f_side, float ne, float nn, float nu) {
  const float sp = flt.sinpsi, cp = flt.cospsi;
  // The heading laid on the surface, and the surface's right of it.
  const float rise_ahead = -(ne * sp + nn * cp) / nu;
  const float a_len = std::sqrt(1 + rise_ahead * rise_ahead);
  const float ae = sp / a_len, an = cp / a_len, au = rise_ahead / a_len;
  const float se = an * nu - au * nn, sn = au * ne - ae * nu, su = ae * nn - an * ne;
  const float fe = nrml * ne - f_axil * ae + f_side * se;
  const float fn = nrml * nn - f_axil * an + f_side * sn;
  const float fu = nrml * nu - f_axil * au + f_side * su;
  return {fe * sp + fn * cp, fe * cp - fn * sp, fu};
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

// The nose wheel sets the yaw rate itself: the aircraft turns about the main wheels as it rolls
// over the ground (not through the air), at most at the wheel's largest angle and no faster than
// the tyres' grip allows. Standing, it does not turn.
void steer_nose_wheel() {
  // The speed over the surface along the heading, backward negative; a frigate's deck swings under
  // the wheels.
  float vx = static_cast<float>(flt.vx), vy = static_cast<float>(flt.vy);
  if (geo.on_frigate) {
    vx -= FRIGATE_DECK_ABOVE_AXES * phi_dot_now();
    vy -= FRIGATE_DECK_ABOVE_AXES * the_dot_now();
  }
  const float rolling = vx * flt.sinpsi + vy * flt.cospsi;
  if (pln.nwsteerEQ) {
    const float wheelbase = pln.mgearx - pln.ngearx;
    if (wheelbase == 0) return;
    const float ratio = usr.joy_ratio[1];
    float u = ratio > 0 ? steering_input() / ratio : steering_input();
    // Small inputs steer finely; full input and low speed bring the wheel to its stop sooner.
    u *= fltlim(5 + 8 * (std::fabs(u) - 1), 1, 5);
    u *= fltlim(5 - std::fabs(rolling) / 5, 1, 5);
    const float angle = fltlim(u, -1, 1) * fltlim(pln.nwsteer, -STEER_ANGLE_MAX, STEER_ANGLE_MAX) * con.degtorad;
    float rate = rolling * std::tan(angle) / wheelbase;
    const float grip = STEER_GRIP * runway_friction(wth.rwy_cond, wth.temp_sl) * con.g;
    const float speed = std::fabs(rolling);
    if (speed * std::fabs(rate) > grip) rate = (rate > 0 ? grip : -grip) / speed;
    flt.Rrad = rate;
    flt.R = rate * con.radtodeg;
  } else if (std::fabs(rolling) < 1) {
    flt.R = 0;
    flt.Rrad = 0;
  }
}

}  // namespace

float runway_friction(int rwy_cond, float temp_sl_f) {
  const bool freezing = temp_sl_f <= FREEZING_F;
  if (rwy_cond == 2) return freezing ? 0.4f : 0.8f;
  if (rwy_cond == 3) return freezing ? 0.2f : 0.4f;
  return 1.0f;
}

float the_dot_now() { return std::cos(0.5 * msc.time_total) * con.degtorad; }

float phi_dot_now() { return 3.0 * std::cos(0.5 * (msc.time_total - 1.0)) * con.degtorad; }

void reset_gear_contact_memory() {
  for (float& z : z_use) z = 0;
  for (wheel_hold& h : holds) h = {false, 0, 0};
}

namespace {

// Braking friction of a main wheel (N, positive backward along the heading) at east, north with the
// brake's friction limit: static while the wheel is slow, so a braked aircraft stands still against
// its engines, sliding friction once the force needed passes the limit or the wheel rolls fast.
float braking_friction(int w, float east, float north, float speed, float dir, float limit) {
  wheel_hold& h = holds[w];
  if (!(limit > 0) || speed >= BRAKE_HOLD_SPEED) {
    h.held = false;
    return limit * dir;
  }
  if (!h.held) h = {true, east, north};
  const float along = (east - h.east) * flt.sinpsi + (north - h.north) * flt.cospsi;
  const float v_along = static_cast<float>(flt.vx) * flt.sinpsi + static_cast<float>(flt.vy) * flt.cospsi;
  const float mass = fltmax2(flt.weight, 1.0f);
  const float stiffness = BRAKE_HOLD_STIFFNESS_PER_KG * mass;
  const float hold = stiffness * along + BRAKE_HOLD_DAMPING_PER_KG * mass * v_along;
  if (std::fabs(hold) <= limit) return hold;
  // Slipping: the spot follows the wheel, so the brake pulls at its limit.
  if (std::fabs(along) > limit / stiffness) {
    const float slip = (along > 0 ? 1.0f : -1.0f) * (std::fabs(along) - limit / stiffness);
    h.east += slip * flt.sinpsi;
    h.north += slip * flt.cospsi;
  }
  return hold > 0 ? limit : -limit;
}

}  // namespace

int handle_contact_point(int w, float x, float y, float z) {
  if (w < 0 || w >= CONTACT_KINDS) return 0;
  const contact_constants k = constants_of(w);
  const float co_max = runway_friction(wth.rwy_cond, wth.temp_sl);
  const float co_brake = 0.9f * co_max;

  const float east = static_cast<float>(flt.loc_x) + y * flt.cospsi - x * flt.sinpsi;
  const float north = static_cast<float>(flt.loc_y) - x * flt.cospsi - y * flt.sinpsi;

  // The frigate's deck swings under the wheels with its pitch and roll.
  float gvx = 0, gvy = 0;
  if (geo.on_frigate) {
    gvx = FRIGATE_DECK_ABOVE_AXES * phi_dot_now();
    gvy = FRIGATE_DECK_ABOVE_AXES * the_dot_now();
  }
  const float rel_x = static_cast<float>(flt.vx) - gvx;
  const float rel_y = static_cast<float>(flt.vy) - gvy;
  const float track = (rel_x == 0 && rel_y == 0) ? flt.psi : fltwrap(std::atan2(rel_x, rel_y) * con.radtodeg, 0, 360);
  const float drift = fltwrap(flt.psi - track, -180, 180);
  const float speed = pythag(rel_x, rel_y);

  const surface under = surface_under(east, north);
  z_use[w] = under.height;

  // How far the point lies below the surface straight down, and how fast it sinks.
  const float below = (z_use[w] - flt.h) + x * flt.sinthe + y * flt.sinphi - z * flt.costhe * flt.cosphi;
  const float sink = flt.vu - x * flt.Qrad - y * flt.Prad;

  // Terrain slopes as the triangle under the point, and the point meets it along its normal: its
  // depth across the slope, its speed into it counting the speed over the ground. Rolling into
  // rising ground so pushes back, as a wall would, instead of lifting for nothing. Only a point
  // at or below the surface needs the slope: along the normal it is below exactly as straight down.
  float rise_east = 0, rise_north = 0;
  if (under.terrain && below >= 0) terrain_slope(under.i, under.j, under.t, &rise_east, &rise_north);
  const bool level = rise_east == 0 && rise_north == 0;
  float depth = below, approach = sink;
  float ne = 0, nn = 0, nu = 1;
  if (!level) {
    const float n_len = std::sqrt(1 + rise_east * rise_east + rise_north * rise_north);
    ne = -rise_east / n_len;
    nn = -rise_north / n_len;
    nu = 1 / n_len;
    depth = below * nu;
    const float arm_east = y * flt.cospsi - x * flt.sinpsi, arm_north = -x * flt.cospsi - y * flt.sinpsi;
    const float v_east = rel_x + arm_north * flt.Rrad, v_north = rel_y - arm_east * flt.Rrad;
    approach = v_east * ne + v_north * nn + sink * nu;
  }

  // Nothing pushes before the point reaches the surface, however fast it descends.
  float nrml = 0;
  if (depth >= 0) {
    nrml = dampedforce(depth, -approach, k.spring, k.damper);
    if (nrml < 0) nrml = 0;
  }
  if (nrml > 0) {
    // The damper pushes along the normal against the point's approach: the normal in body axes,
    // and the moments of a unit push there.
    if (level) {
      const float line[DAMPING_AXES] = {flt.sinthe, -flt.sinphi * flt.costhe, flt.cosphi * flt.costhe, -y, -x, 0};
      add_motion_damping(k.damper, line);
    } else {
      const float st = flt.sinthe, ct = flt.costhe, sf = flt.sinphi, cf = flt.cosphi;
      const float sp = flt.sinpsi, cp = flt.cospsi;
      const float ahead = ne * sp + nn * cp, right = ne * cp - nn * sp;
      const float line[DAMPING_AXES] = {
          ne * ct * sp + nn * ct * cp + nu * st,
          ne * (cf * cp + sf * st * sp) + nn * (sf * st * cp - cf * sp) - nu * sf * ct,
          -ne * (cf * st * sp - sf * cp) - nn * (sf * sp + cf * st * cp) + nu * cf * ct,
          right * z - nu * y,
          -ahead * z - nu * x,
          -ahead * y - right * x};
      add_motion_damping(k.damper, line);
    }
  }

  float dir = fltlim(speed, 0, 1);
  if (std::fabs(drift) > 90) dir = -dir;

  float f_axil = 0;
  if (w == CONTACT_NOSE) {
    f_axil = nrml * ROLLING_FRICTION * dir;
  } else if (w == CONTACT_LEFT_MAIN || w == CONTACT_RIGHT_MAIN) {
    float brake = usr.brakes;
    if (!pln.nwsteerEQ) {
      // Without nose-wheel steering the pilot steers by braking one side harder.
      const float u = steering_input();
      brake += (w == CONTACT_LEFT_MAIN ? -0.5f : 0.5f) * u;
    }
    brake = fltlim(brake, 0, 1);
    if (brake > 0 && nrml > 0)
      f_axil = braking_friction(w, east, north, speed, dir, interp(0, ROLLING_FRICTION, 1, co_brake, brake) * nrml);
    else {
      holds[w].held = false;
      f_axil = ROLLING_FRICTION * nrml * dir;
    }
  } else {
    f_axil = nrml * co_max * dir;
  }

  const float slip = fltlim(static_cast<float>(std::sin(drift * con.degtorad)) * speed + flt.Rrad * x, -1, 1);
  float f_side = (w <= CONTACT_RIGHT_MAIN ? co_brake : co_max) * nrml * slip;
  if (w == CONTACT_NOSE && !is_tail_wheel() && !pln.nwsteerEQ) f_side = 0;  // a castering nose wheel
  if ((w == CONTACT_LEFT_MAIN || w == CONTACT_RIGHT_MAIN) && is_tail_wheel()) f_side *= 0.5f;

  if (w <= CONTACT_RIGHT_MAIN) flt.gear_nrml[w] = nrml;
  // Skids are a helicopter's main gear: each reports the load of both its ends with the main wheel of
  // its side. Reported nowhere, a helicopter resting banked on one skid would show nothing under it.
  if (w == CONTACT_LEFT_SKID) flt.gear_nrml[CONTACT_LEFT_MAIN] += nrml;
  if (w == CONTACT_RIGHT_SKID) flt.gear_nrml[CONTACT_RIGHT_MAIN] += nrml;

  if (w == CONTACT_NOSE && nrml > STEER_MIN_LOAD) steer_nose_wheel();
  // A skid holds the aircraft against yawing: the next rate integration ends at no yaw rate.
  if ((w == CONTACT_LEFT_SKID || w == CONTACT_RIGHT_SKID) && nrml > STEER_MIN_LOAD) flt.R = -flt.Rdot * msc.dt;

  if (w == CONTACT_BODY || w == CONTACT_TIP) flt.airframe_nrml += nrml;

  if (level) {
    addFagear(-f_axil, y, z);
    addFsgear(f_side, x, z);
    addFngear(nrml, x, y);
  } else {
    const heading_force f = on_sloped_surface(nrml, f_axil, f_side, ne, nn, nu);
    addFagear(f.forward, y, z);
    addFsgear(f.right, x, z);
    addFngear(f.up, x, y);
  }

  if (nrml > 0) {
    flt.on_ground = 1;
    return 1;
  }
  return 0;
}
