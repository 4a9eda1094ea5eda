#include "props.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "angles.h"
#include "cycle_dump.h"
#include "element.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "implicit_damping.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"

float L_rotor, M_rotor;

void reset_prop_memory() {
  L_rotor = 0;
  M_rotor = 0;
}

float shaft_step(float net, float inertia, float stiffness, float dt) {
  const float effective = fltmax3(inertia, 2.0f * dt * stiffness, MIN_SHAFT_INERTIA);
  return net * dt / effective;
}

namespace {

// A shaft never turns faster than this many times its rated speed: beyond it the engine's torque
// curve has long turned to braking, so only a broken design gets there.
constexpr float SHAFT_SPEED_LIMIT = 4.0f;
// How hard a running engine holds its idle speed: idle torque gained (in rated torques) per unit of
// the speed range below idle, up to a limit.
constexpr float IDLE_HOLD_GAIN = 10.0f;
constexpr float IDLE_HOLD_MAX = 0.3f;

// How fast each engine's torque changes with its shaft speed (N m per rad/s), from the last
// apropengine; the shaft integration takes its stiffness from it.
float engine_torque_slope[PLN_PROPS];

int engine_count() { return intlim(pln.numen, 0, PLN_PROPS); }

// The speed range over which the torque curve runs; an idle speed at (or above) the rated speed
// would divide by zero, so the range never shrinks below 1 % of the rated speed or 1 rad/s.
float shaft_range() { return fltmax3(pln.omegamax - pln.omegamin, 0.01f * pln.omegamax, 1.0f); }

float max_shaft_speed() { return SHAFT_SPEED_LIMIT * fltmax2(pln.omegamax, 0.0f); }

// A whole-degree angle wrapped into 0..359; a value that is not a number counts as 0.
int whole_degrees(float a) {
  if (!std::isfinite(a)) return 0;
  return wrap_degrees(static_cast<int>(std::fmod(a, 360.0f)));
}

// Stiffness of a propeller's absorbed torque: at a fixed advance it grows with the square of the
// speed, so its slope is twice the torque over the speed.
float prop_stiffness(float torque, float omega) { return 2.0f * std::fabs(torque) / fltmax2(omega, 1.0f); }

// Angular momentum of propeller p along its thrust line acting on the airframe as the airframe
// turns: a propeller turning clockwise seen from behind yaws the nose right as the nose pitches up,
// and pitches the nose down as the nose yaws right.
void gyroscopic_moments(int p, float omega) {
  const float h = static_cast<float>(pln.propdir[p]) * pln.miprop[p] * omega;
  // Thrust line in the moment axes: forward, right, down.
  const float hx = h * pln.cos_vertcant[p] * pln.cos_sidecant[p];
  const float hy = h * pln.sin_sidecant[p];
  const float hz = -h * pln.sin_vertcant[p] * pln.cos_sidecant[p];
  flt.L += hy * flt.Rrad - hz * flt.Qrad;
  flt.M += hz * flt.Prad - hx * flt.Rrad;
  flt.N += hx * flt.Qrad - hy * flt.Prad;
  // A heavy disc on a light airframe precesses faster than a step: the coupling is taken implicitly.
  add_rate_coupling(3, 5, hy);
  add_rate_coupling(3, 4, -hz);
  add_rate_coupling(4, 3, hz);
  add_rate_coupling(4, 5, -hx);
  add_rate_coupling(5, 4, hx);
  add_rate_coupling(5, 3, -hy);
}

float oil_loss_speed_factor(int eng) { return fal.works[ITEM_OIL + eng] ? 1.0f : (fal.oil_factor + 9.0f) / 10.0f; }

void airplane_props() {
  const int engines = engine_count();
  for (int p = 0; p < engines; p++) {
    apropengine(p);
    aprop(p, pln.xarm[p], pln.yarm[p], pln.zarm[p]);
  }
  if (engines == 1) flt.propwash[1] = flt.propwash[0];

  const float dt = msc.dt;
  for (int p = 0; p < engines; p++) {
    float& omega = flt.eng_speed[p];
    const float net = flt.torque[p] - flt.prop_torque[p];
    const float stiffness = fltmax2(prop_stiffness(flt.prop_torque[p], omega) - engine_torque_slope[p], 0.0f);
    const float d_omega = shaft_step(net, pln.miprop[p], stiffness, dt);
    const float omega_dot = dt > 0 ? d_omega / dt : 0.0f;

    if (pln.collectEQ) {
      if (fal.works[ITEM_GOVERNOR + p])
        flt.throttle_req[p] = fltlim(flt.throttle_req[p] + (0.5f * (pln.omegamax - omega) - omega_dot) * dt, 0, 1);
      else
        flt.throttle_req[p] = 1;
    } else if (pln.revthrustEQ && flt.reverser[p]) {
      flt.prop_pitch[p] = fltlim(flt.prop_pitch[p] - (0.3f * (omega - pln.omegamax) + 0.1f * omega_dot) * dt,
                                 -60.0f, pln.minpitch[p]);
    } else {
      flt.prop_pitch[p] = fltlim(flt.prop_pitch[p] + (0.3f * (omega - flt.prop_cmd[p]) + 0.1f * omega_dot) * dt,
                                 pln.minpitch[p], pln.maxpitch[p]);
    }

    gyroscopic_moments(p, omega);

    omega = fltlim(omega + d_omega, 0, max_shaft_speed());
    omega *= oil_loss_speed_factor(p);
  }
}

void helicopter_props() {
  const int engines = engine_count();
  float torque_sum = 0;
  float engine_slope = 0;
  if (engines >= 1) {
    apropengine(0);
    torque_sum += flt.torque[0];
    engine_slope += engine_torque_slope[0];
  }
  if (engines == 2) {
    apropengine(1);
    torque_sum += flt.torque[1];
    engine_slope += engine_torque_slope[1];
  }

  // The rotor's roll and pitch moments (with the engines' reaction torques) reach the airframe
  // through a lag of about a second.
  const float dt = msc.dt;
  aprop(0, pln.xarm[0], pln.yarm[0], pln.zarm[0]);
  flt.L = flt.L * dt + L_rotor * (1 - dt);
  flt.M = flt.M * dt + M_rotor * (1 - dt);
  L_rotor = flt.L;
  M_rotor = flt.M;

  aprop(1, pln.xarm[1], pln.yarm[1], pln.zarm[1]);

  float& omega = flt.eng_speed[0];
  const float inertia = pln.miprop[1] * pln.trotor_rat + pln.miprop[0];
  const float net = torque_sum - flt.prop_torque[0] - flt.prop_torque[1];
  const float stiffness = fltmax2(
      prop_stiffness(flt.prop_torque[0], omega) + prop_stiffness(flt.prop_torque[1], omega) - engine_slope, 0.0f);
  const float d_omega = shaft_step(net, inertia, stiffness, dt);
  const float omega_dot = dt > 0 ? d_omega / dt : 0.0f;
  omega = fltlim(omega + d_omega, 0, max_shaft_speed());
  flt.eng_speed[1] = fal.works[ITEM_TAIL_ROTOR] ? omega * pln.trotor_rat : 1.0f;

  if (usr.hel_button_throt == 0 || pln.entype == ENGINE_TURBOPROP) {
    for (int e = 0; e < engines; e++) {
      if (fal.works[ITEM_GOVERNOR + e])
        flt.throttle_req[e] = fltlim(flt.throttle_req[e] + (0.5f * (pln.omegamax - omega) - omega_dot) * dt, 0, 1);
      else
        flt.throttle_req[e] = 1;
    }
  }

  // Rotor damping: the disc resists the airframe's roll and pitch.
  const float rotor_damping = pln.miprop[0] * omega;
  flt.L -= rotor_damping * flt.Prad;
  flt.M -= rotor_damping * flt.Qrad;
  static const float roll_line[DAMPING_AXES] = {0, 0, 0, 1, 0, 0}, pitch_line[DAMPING_AXES] = {0, 0, 0, 0, 1, 0};
  add_motion_damping(rotor_damping, roll_line);
  add_motion_damping(rotor_damping, pitch_line);
}

// Cyclic pitch (deg) at clock position k (1..4: 12, 3, 6 and 9 o'clock seen from behind) of
// propeller p. A positive pitch cyclic asks for nose up, a positive roll cyclic for roll right (or,
// on a propeller's forward thrust, nose right). A rigid propeller's blade makes its extra thrust
// where it is; a rotor blade flaps and makes it a quarter turn later, so a rotor's cyclic leads
// by a quarter turn against the direction of rotation.
float cyclic_pitch(int p, int k) {
  const float pitch_cyclic = flt.def_cyclic[0];
  const float roll_cyclic = flt.def_cyclic[1];
  if (pln.is_heli) {
    const float dir = static_cast<float>(pln.propdir[p]);
    switch (k) {
      case 1: return -dir * roll_cyclic;
      case 2: return dir * pitch_cyclic;
      case 3: return dir * roll_cyclic;
      default: return -dir * pitch_cyclic;
    }
  }
  switch (k) {
    case 1: return -pitch_cyclic;
    case 2: return -roll_cyclic;
    case 3: return pitch_cyclic;
    default: return roll_cyclic;
  }
}

// Clock position whose blade thrust acts at position k: a rigid propeller's at k itself, a rotor's
// from a quarter turn before (its blades flap); a tail rotor's all at the hub.
int source_position(int k, bool rotor, bool cw) {
  if (!rotor) return k;
  if (cw) return k == 1 ? 4 : k - 1;
  return k == 4 ? 1 : k + 1;
}

void dump_element_banner(std::ostream& out, int el, int els) {
  out << "\n\n";
  rule(out);
  out << std::string(3, RULE_BYTE) << "PROPELLER BLADES ALL 4 LOCATIONS (12/3/6/9 O'CLOCK), RADIAL ELEMENT " << el + 1
      << " of " << els << std::string(23, RULE_BYTE) << "\n";
  rule(out);
  out << "\n";
}

}  // namespace

void props() {
  if (pln.is_heli)
    helicopter_props();
  else
    airplane_props();
}

namespace {

// The density a supercharger makes up (share of sea level) for its critical altitude (m). Beyond the
// top of the standard atmosphere the base would turn negative and the power NaN. The aircraft keeps
// one critical altitude, so the power is worked out again only when it changes.
float supercharger_boost(float critalt) {
  static float last_critalt = 0, last_boost = 0;
  static bool known = false;
  if (!known || !(critalt == last_critalt)) {
    const float base = fltmax2(1.0f - 2.306e-5f * critalt, 0.0f);
    last_boost = 1.0f - static_cast<float>(std::pow(static_cast<double>(base), 4.14));
    last_critalt = critalt;
    known = true;
  }
  return last_boost;
}

}  // namespace

void apropengine(int eng) {
  if (eng < 0 || eng >= PLN_PROPS) return;
  const float dt = msc.dt;
  const float omega = pln.is_heli ? flt.eng_speed[0] : flt.eng_speed[eng];

  // A supercharged engine keeps sea-level density up to its critical altitude.
  const float boost = supercharger_boost(pln.critalt);
  const float sigma_engine = fltlim(wth.rho_ratio + boost, 0, 1);
  const float altitude_factor = (sigma_engine - 0.1f) / 0.9f;

  const float tmax = pln.omegamax > 0 ? pln.pmax / pln.omegamax : 0.0f;
  const float range = shaft_range();
  const float r_raw = (omega - pln.omegamin) / range;
  const float r = fltlim(r_raw, 0, 99);
  const float dr_domega = (r_raw > 0 && r_raw < 99) ? 1.0f / range : 0.0f;

  const float full = (0.5f + 1.5f * r - r * r) * tmax;
  // Below its idle speed the idle setting opens up to hold it, as a carburettor's idle does: the
  // torque curve alone gives a hundredth of the rated torque there, which a windmilling propeller in
  // a slow glide overcomes until the engine all but stops.
  const float below_idle = r_raw < 0 ? -r_raw : 0.0f;
  const float idle_hold = fltmin2(IDLE_HOLD_GAIN * below_idle, IDLE_HOLD_MAX);
  const float idle = (0.01f - r * r + idle_hold) * tmax;
  const float didle_domega =
      (r_raw < 0 && IDLE_HOLD_GAIN * below_idle < IDLE_HOLD_MAX) ? -IDLE_HOLD_GAIN * tmax / range : 0.0f;
  float torque;
  float slope;
  if (flt.eng_running[eng]) {
    const float root_throttle = std::sqrt(fltmax2(flt.throttle[eng], 0.0f));
    const float factor = altitude_factor * flt.mix_power[eng];
    torque = (idle + (full - idle) * root_throttle) * factor;
    slope = ((-2.0f * r + 1.5f * root_throttle) * tmax * dr_domega + (1 - root_throttle) * didle_domega) * factor;
  } else {
    torque = -r * r * tmax;  // the dead engine drags its propeller
    slope = -2.0f * r * tmax * dr_domega;
  }
  if (!fal.works[ITEM_OIL + eng] && torque > 0) {
    torque *= fal.oil_factor;
    slope *= fal.oil_factor;
  }
  if (pln.is_heli && torque < 0) {
    torque = 0;  // the rotor freewheels
    slope = 0;
  }
  flt.torque[eng] = torque;
  engine_torque_slope[eng] = slope;
  flt.power[eng] = torque * omega;

  if (pln.is_heli && pln.entype == ENGINE_TURBOPROP) {
    const float share = pln.pmax > 0 ? fltmax2(flt.power[eng] / pln.pmax, 0.0f) : 0.0f;
    const float target = flt.eng_running[eng] ? 100.0f * static_cast<float>(std::pow(share, 1.75)) : 0.0f;
    flt.N1[eng] = closer_linear(flt.N1[eng], target, 10.0f * dt, 0, 100);
  }
  if (pln.entype == ENGINE_PISTON)
    flt.MP[eng] += (wth.barometer * sigma_engine * (0.5f + 0.5f * flt.throttle[eng]) - flt.MP[eng]) * dt;

  const float dir = static_cast<float>(pln.propdir[eng]);
  flt.L -= torque * dir * pln.cos_vertcant[eng];
  flt.N += torque * dir * pln.sin_vertcant[eng];
}

void aprop(int p, float x, float y, float z) {
  if (p < 0 || p >= PLN_PROPS) return;
  const float dt = msc.dt;
  const bool tail_rotor = pln.is_heli && p == 1;
  const bool main_rotor = pln.is_heli && p == 0;
  const float omega = flt.eng_speed[p];
  const float svc = pln.sin_vertcant[p], cvc = pln.cos_vertcant[p];
  const float ssc = pln.sin_sidecant[p], csc = pln.cos_sidecant[p];
  const float rho = wth.rho;

  // Inflow through the disc before the propeller's own induction. The tail rotor's thrust line is
  // sideways: sideslip and yaw rate blow through it (counted along its own thrust direction).
  float Vn0;
  int disc_angle = 0;
  if (tail_rotor) {
    Vn0 = (-flt.tas * flt.sinbeta - flt.Rrad * x) * ssc;
  } else {
    disc_angle = whole_degrees(static_cast<float>(round(flt.alpha)) + pln.vertcant[p]);
    Vn0 = icos(disc_angle) * flt.tas - flt.Prad * y * svc - flt.Qrad * (x * svc + z * cvc) - flt.Rrad * y * cvc;
  }

  // Momentum theory divides a thrust by the air's density: in thin air the lagged wash overshoots
  // without end. No blade drives its air faster than it meets it, and the far wake moves at twice
  // the disc's induced speed: the wash stays within twice the tips' speed beyond the inflow.
  const float wash_limit = 2.0f * std::fabs(pln.semilen[p] * omega) + std::fabs(Vn0);

  // Disc propwash: momentum theory with a lag of about a second. A disc without area has none.
  {
    float& w = flt.propwash[p];
    const float V = fallout(Vn0 + w, -5, 5);
    const float area = pln.discarea[p] * rho * std::fabs(V);
    const float target = area > 0 ? fltlim(flt.thrust[p] / area, -wash_limit, wash_limit) : 0.0f;
    w = (1 - dt) * w + dt * target;
  }

  flt.prop_torque[p] = 0;
  const bool cw = pln.propdir[p] > 0;
  const bool dump = dumping();
  if (dump) propheader(p, x, y, z, cw ? 1 : 0, disc_angle);
  flt.thrust[p] = 0;

  const float blades = pln.numblades[p];
  const float knots = flt.tas * con.msctokts;
  const float lift_factor = main_rotor   ? fltlim(interp(13, 1, 17, 0.6f, knots), 0.6f, 1)
                            : tail_rotor ? fltlim(interp(19, 1, 23, 0.8f, knots), 0.8f, 1)
                                         : 1.0f;
  const float advance = isin(disc_angle) * flt.v_axial;
  const int els = intlim(pln.els[p], 0, PLN_ELS);

  for (int el = 0; el < els; el++) {
    const float Vn = Vn0 + flt.ring_wash[p][el];
    const float base_pitch = flt.prop_pitch[p] + pln.anginc[p][el];
    const float R = get_wing_rarm(p, el);
    if (dump) dump_element_banner(*flight_report, el, els);

    float share[5] = {0, 0, 0, 0, 0};
    // What each position met and made: a position that meets the same speed and pitch as an
    // earlier one (no cyclic, no advance) makes the same forces, which are not worked out again.
    float met_speed[5], met_pitch[5], made_lift[5], made_drag[5], met_v[5], met_dalpha[5];
    for (int k = 1; k <= 4; k++) {
      float Vr = R * omega;
      if (k == 2) Vr += (cw ? 1.0f : -1.0f) * advance;  // the advancing blade
      if (k == 4) Vr += (cw ? -1.0f : 1.0f) * advance;  // the retreating blade
      const float pitch = base_pitch + cyclic_pitch(p, k);
      met_speed[k] = Vr;
      met_pitch[k] = pitch;
      int same = 0;
      if (!dump)
        for (int j = 1; j < k && !same; j++)
          if (met_speed[j] == Vr && met_pitch[j] == pitch) same = j;
      if (same) {
        flt.el_v[p][el] = met_v[same];
        flt.el_dalpha[p][el] = met_dalpha[same];
        flt.el_alpha[p][el] = met_dalpha[same] + pitch;
        made_lift[k] = made_lift[same];
        made_drag[k] = made_drag[same];
        met_v[k] = met_v[same];
        met_dalpha[k] = met_dalpha[same];
        flt.prop_torque[p] += R * made_drag[k] * blades * 0.25f;
        share[k] = blades * made_lift[k] * 0.25f;
        continue;
      }
      flt.el_v[p][el] = pythag(Vn, Vr);
      flt.el_dalpha[p][el] = atan2_deg(-Vn, Vr);
      flt.el_alpha[p][el] = flt.el_dalpha[p][el] + pitch;
      met_v[k] = flt.el_v[p][el];
      met_dalpha[k] = flt.el_dalpha[p][el];

      if (dump) {
        std::ostream& out = *flight_report;
        static const int clock[5] = {0, 12, 3, 6, 9};
        out << std::string(3, RULE_BYTE) << "BLADE AT " << std::setw(2) << clock[k]
            << " O'CLOCK AS SEEN FROM AFT LOOKING FORWARDS" << std::string(44, RULE_BYTE) << "\n";
        out << "   thrust=" << fx(6, 1, flt.ring_thrust[p][el])
            << " N, propwash speed increment thru ring=" << fx(6, 1, flt.ring_wash[p][el]) << " m/s.\n";
        out << "   speed in the plane of the prop disk due to rotation of the propeller:                    "
            << fx(3, 1, Vr) << " m/s\n";
        out << "   total segment speed (includes speed in the plane of AND speed normal to the prop disk):  "
            << fx(3, 1, flt.el_v[p][el]) << " m/s\n\n";
        out << "   governor prop pitch:                     " << fx(5, 1, flt.prop_pitch[p]) << "\n";
        out << "   incidence this segment:                  " << fx(5, 1, pln.anginc[p][el]) << "\n";
        out << "   pitch before cyclic deflections:         " << fx(5, 1, base_pitch) << "\n";
        out << "   final pitch (after cyclic defs):         " << fx(5, 1, pitch) << "\n";
        out << "   incoming airspeed thru this part of disc:" << fx(5, 1, Vn) << " m/s\n";
        out << "   corkscrew path from disk:                " << fx(5, 1, flt.el_dalpha[p][el]) << " degrees. (-arctan("
            << fx(4, 1, Vn) << " m/s/" << fx(4, 1, Vr) << " m/s))\n";
        out << "   blade element angle of attack:           " << fx(5, 1, flt.el_alpha[p][el]) << "\n";
      }

      // The blade meets the flow along its corkscrew path: the path's sine and cosine are the two
      // speeds over the total.
      const float V = flt.el_v[p][el];
      const float sin_path = V > 0 ? -Vn / V : 0.0f, cos_path = V > 0 ? Vr / V : 1.0f;
      float lift = 0, drag = 0, momt = 0;
      F_el_force_turned(0, 0, 0, &lift, &drag, &momt, p, el, sin_path, cos_path);
      made_lift[k] = lift;
      made_drag[k] = drag;
      flt.prop_torque[p] += R * drag * blades * 0.25f;
      share[k] = blades * lift * 0.25f;

      if (dump)
        *flight_report << "   EFFECT: (after multiplying by #blades/4) thrust=" << fx(6, 0, share[k])
                       << " N, RUNNING TOTAL drag on prop=" << fx(6, 0, flt.prop_torque[p]) << " N-m.\n\n";
    }
    if (dump) *flight_report << "\n";

    // The four blades' thrusts act at 12, 3, 6 and 9 o'clock, R from the hub (a tail rotor's all at
    // its hub): their sum at the hub, and the differences of opposite blades as moments about it.
    float at[5];
    for (int k = 1; k <= 4; k++) at[k] = share[source_position(k, main_rotor, cw)];
    const float ring_thrust = at[1] + at[2] + at[3] + at[4];
    const float up_down = tail_rotor ? 0.0f : R * (at[1] - at[3]);     // 12 against 6 o'clock
    const float left_right = tail_rotor ? 0.0f : R * (at[2] - at[4]);  // 3 against 9 o'clock
    const float axial = cvc * csc, side = ssc, normal = svc * csc;
    addFaprop(axial * ring_thrust, y, z);
    addFsprop(side * ring_thrust, x, z);
    addFnprop(normal * ring_thrust, x, y);
    flt.L += side * cvc * up_down - normal * left_right;
    flt.M -= (axial * cvc + normal * svc) * up_down;
    flt.N -= axial * left_right + side * svc * up_down;
    flt.thrust[p] += ring_thrust;

    flt.ring_thrust[p][el] = share[1] + share[2] + share[3] + share[4];

    // Ring propwash: momentum theory at the disc. A helicopter's rotors lose part of their induced
    // flow as they move into clean air (translational lift).
    float& ring = flt.ring_wash[p][el];
    const float v = std::fabs(fallout(ring + fltmax2(Vn0, 0.0f), -1, 1));
    const float mass_flow = pln.ringarea[p][el] * rho * v;
    const float target =
        mass_flow > 0 ? fltlim(lift_factor * flt.ring_thrust[p][el] / mass_flow / 2, -wash_limit, wash_limit) : 0.0f;
    ring = (1 - dt) * ring + dt * target;
  }
  if (dump) propforcerep();
}

float tail_rotor_yaw_per_degree() {
  constexpr int p = 1;
  if (!pln.is_heli) return 0;
  const int els = intlim(pln.els[p], 0, PLN_ELS);
  const float side = std::fabs(pln.sin_sidecant[p]);
  float per_degree = 0;
  for (int el = 0; el < els; el++) {
    // The element's lift a degree either side of its angle, along the path it met.
    const float alpha = flt.el_alpha[p][el], V = flt.el_v[p][el];
    if (!(V > 0) || !std::isfinite(alpha)) continue;
    float s_path = 0, c_path = 1;
    sincos_deg(flt.el_dalpha[p][el], &s_path, &c_path);
    float lift[2] = {0, 0}, drag = 0, momt = 0;
    for (int side_of = 0; side_of < 2; side_of++) {
      flt.el_alpha[p][el] = alpha + (side_of ? 1.0f : -1.0f);
      F_el_force_turned(0, 0, 0, &lift[side_of], &drag, &momt, p, el, s_path, c_path);
    }
    flt.el_alpha[p][el] = alpha;
    per_degree += pln.numblades[p] * (lift[1] - lift[0]) / 2;
  }
  const float yaw = std::fabs(per_degree * side * pln.xarm[p]);
  return std::isfinite(yaw) ? yaw : 0.0f;
}
