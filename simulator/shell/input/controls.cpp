#include "controls.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "aut.h"
#include "bodies_gear.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "joystick.h"
#include "keys.h"
#include "msc.h"
#include "panel_calls.h"
#include "props.h"
#include "rdo.h"
#include "region.h"
#include "usr.h"

controlstatestruct ctl;

namespace {


// NaN never reaches the surfaces: a command that is not a number counts as centred.
float finite_or(float v, float otherwise) { return std::isfinite(v) ? v : otherwise; }

bool any_reverser() {
  for (int r : flt.reverser)
    if (r) return true;
  return false;
}

// Without pedals a helicopter in the air yaws by itself: in forward flight it cancels the
// sideslip, in the hover it holds its heading. Cancelling the yaw rate alone would leave any steady
// yaw moment (the main rotor's torque once the collective is above the hover's, a side gust) turning
// the helicopter for as long as it lasts, so the hover also answers the heading lost since the
// automatic yaw took over. That heading follows the nose as speed builds, and is taken afresh at
// each lift-off and each new start; the error it answers is bounded, so a long turn is never undone.
// Returns how much pedal it gives per deg/s of yaw rate.
float automatic_yaw(float vref, float c_rat) {
  constexpr float HOLD_SPAN = 15;           // degrees of heading error answered at most
  constexpr float HOLD_GAIN = 2;            // a degree of heading lost counts as 2 deg/s of yaw rate
  constexpr float HOLD_FOLLOW_TIME = 0.5f;  // s for the held heading to follow the nose at full speed
  if (!ctl.yaw_hold_on || ctl.yaw_hold_start != flight_memory_resets || !std::isfinite(ctl.yaw_hold_psi)) {
    ctl.yaw_hold_on = 1;
    ctl.yaw_hold_start = flight_memory_resets;
    ctl.yaw_hold_psi = flt.psi;
  }
  const float s = fltlim(flt.kias * con.ktstomsc / vref, 0, 1);
  const float follow = fltlim(finite_or(msc.dt * s * s / HOLD_FOLLOW_TIME, 1), 0, 1);
  float error = fltwrap(flt.psi - ctl.yaw_hold_psi, -180, 180) * (1 - follow);
  error = std::isfinite(error) ? fltlim(error, -HOLD_SPAN, HOLD_SPAN) : 0;
  ctl.yaw_hold_psi = fltwrap(flt.psi - error, 0, 360);
  usr.joy_hdng = -(s * flt.beta * 0.02f + (1 - s) * (flt.R + HOLD_GAIN * error) * 0.02f) * c_rat;
  return (1 - s) * 0.02f * c_rat;
}

// Returns how much pedal a helicopter's yaw gets per deg/s of yaw rate.
float lateral_autopilot(float c_rat) {
  float deshdng = static_cast<float>(rdo.hdg_bug);
  if (aut.nav1 || aut.nav2) {
    const int w = aut.nav1 ? 0 : 1;
    float base;
    if (aut.nav1 && pln.supptype != 1 && pln.supptype != 7) base = rdo.gps_crs;
    else if (rdo.nav_kind[w] == 9) base = rdo.obs[w] - static_cast<float>(geo.mag_var);
    else base = rdo.nav_course[w];
    deshdng = fltwrap(base + fltlim(rdo.nav_dev[w] * 800 / fallout(flt.kias, -1, 1), -30, 30), 0, 360);
  }
  float desphi = fltwrap(deshdng - flt.psi, -180, 180);
  const float phi_standard_rate = std::atan(flt.v * con.pi / (con.g * 60)) * con.radtodeg;
  desphi = fltlim(desphi, -phi_standard_rate, phi_standard_rate);
  desphi = fltlim(desphi, -30, 30);
  usr.joy_roll = (-0.0001f * flt.Pdot + 0.01f * (desphi - flt.phi180) - 0.001f * flt.P) * c_rat;
  if (!pln.is_heli) return 0;
  usr.joy_hdng = (-0.05f * flt.beta - 0.05f * flt.R) * c_rat;
  return 0.05f * c_rat;
}

void vertical_autopilot(float c_rat) {
  if (ctl.old_alt == 0) {
    ctl.old_alt = 1;
    ctl.initial_trim = flt.stab_trim;
    ctl.tune = 0;
  }
  float des_vvi = 0;
  if (aut.vvi) des_vvi = aut.vvi_des;
  if (aut.alt) des_vvi = fltlim((aut.alt_des - flt.h_ind) * 0.05f, -std::fabs(aut.vvi_des), std::fabs(aut.vvi_des));
  if (aut.gls) des_vvi = -flt.v * std::sin((2 * rdo.gs_dev[1] + static_cast<float>(rdo.nav_kind[1])) * con.degtorad);
  const float del_v = (des_vvi - flt.vu) * 0.1f;
  const float del_a = (0 - flt.az) * 0.2f;
  ctl.tune = finite_or(ctl.tune + (del_v + del_a) * msc.dt, 0);
  // F-23: at rest the climb angle is taken over 1 m/s, never 0/0.
  const float pitch_des = std::asin(fltlim(des_vvi / std::fmax(flt.v, 1.0f), -0.99f, 0.99f)) * con.radtodeg + ctl.tune;
  const float pitch_con = pln.is_heli ? 0.1f : 1.0f;
  if (fal.works[ITEM_PITCH_TRIM]) {
    const float trim = ctl.initial_trim +
                       (0.5f * pitch_con * (pitch_des - flt.the180) - 0.1f * flt.Q) * pln.hstbtrimmax * c_rat;
    flt.stab_trim = finite_or(trim, flt.stab_trim);
  }
  if (std::fabs(flt.stab_trim) > pln.hstbtrimmax) ctl.tune *= 0.95f;
  flt.stab_trim = fltlim(flt.stab_trim, -pln.hstbtrimmax, pln.hstbtrimmax);
  plottrim();
}

void auto_throttle() {
  ctl.o_throt = usr.thro_con;
  const float dt = std::fmax(msc.dt, 0.001f);
  usr.joy_thro = (aut.spd_des - flt.kias) * 0.05f + 0.5f - (flt.kias - ctl.o_speed) / dt * 0.25f;
  ctl.o_speed = flt.kias;
  const float defmax = msc.dt * 0.1f;
  usr.joy_thro = fltlim(finite_or(usr.joy_thro, ctl.o_throt), ctl.o_throt - defmax, ctl.o_throt + defmax);
}

// Returns how much pedal the rudder command gives per deg/s of yaw rate, the pedal input giving
// `hdng_rate_gain` of it.
float artificial_stability(float c_rat, float hdng_rate_gain) {
  const float kias = flt.kias;
  const float part_lospeed = fltlim(interp(pln.ASloV, 1, pln.AShiV, 0, kias), 0, 1);
  const float part_hispeed = fltlim(interp(pln.ASloV, 0, pln.AShiV, 1, kias), 0, 1);
  const float ptch_trim_rat = pln.hstbtrimmax != 0 ? flt.stab_trim / pln.hstbtrimmax * 0.5f : 0.0f;
  const float hdng_trim_rat = flt.rud_trim * 0.5f;
  const float roll_trim_rat = flt.ail_trim * 0.5f;
  const float ASptch_lo = ((usr.joy_ptch + ptch_trim_rat) * pln.ASmaxp1 - flt.Q) * pln.ASp1;
  const float ASptch_hi = ((usr.joy_ptch + ptch_trim_rat) * pln.ASmaxp2 - flt.alpha) * pln.ASp2;
  const float AShdng_lo = ((usr.joy_hdng + hdng_trim_rat) * pln.ASmaxh1 - flt.R) * pln.ASh1;
  const float AShdng_hi = ((usr.joy_hdng + hdng_trim_rat) * pln.ASmaxh2 - flt.beta) * pln.ASh2;
  const float ASroll_lo = ((usr.joy_roll + roll_trim_rat) * pln.ASmaxr1 - flt.P) * pln.ASr1;
  const float ASroll_hi = ((usr.joy_roll + roll_trim_rat) * pln.ASmaxr2 - flt.P) * pln.ASr2;
  const float k = fal.works[ITEM_STABILITY] ? c_rat : 0.0f;
  const float k_yaw = flt.on_ground ? 0.0f : k;
  usr.elev_con = usr.joy_ptch + k * (ASptch_lo * part_lospeed + ASptch_hi * part_hispeed);
  usr.rudd_con = usr.joy_hdng + k_yaw * (AShdng_lo * part_lospeed + AShdng_hi * part_hispeed);
  usr.ailn_con = usr.joy_roll + k * (ASroll_lo * part_lospeed + ASroll_hi * part_hispeed);
  usr.thro_con = usr.joy_thro;
  return hdng_rate_gain +
         k_yaw * (pln.ASh1 * (1 - hdng_rate_gain * pln.ASmaxh1) * part_lospeed -
                  pln.ASh2 * hdng_rate_gain * pln.ASmaxh2 * part_hispeed);
}

// The yaw dampers (the automatic yaw, the autopilot's, the artificial stability's) answer the yaw
// rate of the frame's start, `gain` pedal per deg/s, and hold that pedal for the whole frame. With a
// pedal turning the airframe at `authority` deg/s^2, the frame ends with the rate they answered less
// gain x authority x dt of it: beyond once that overshoots and, beyond twice, swings wider every
// frame, however short the frame, once the tail rotor is large enough. Their answer to the rate is
// therefore taken at the end of the frame, as an implicit step takes a damping force: divided by
// 1 + gain x authority x dt, it is their own where the frame is short against the motion, and brings
// the rate no further than to what they ask where it is not.
void damp_within_the_frame(float gain) {
  if (!pln.is_heli || !(gain > 0)) return;
  const float izz = flown_mass().Izz;
  if (!(izz > 0)) return;
  const float pitch_per_pedal = std::fabs(pln.maxpitch[1] - pln.minpitch[1]) / 2;
  const float authority = tail_rotor_yaw_per_degree() * pitch_per_pedal / izz * con.radtodeg;
  const float within = gain * authority * msc.dt;
  if (!(within > 0) || !std::isfinite(within) || !std::isfinite(flt.R)) return;
  usr.rudd_con += gain * flt.R * within / (1 + within);
}

void failures_and_trims() {
  const float authority = fal.hyd_press;
  const float e = fal.works[ITEM_ELEVATOR] ? 1.0f : 0.0f;
  const float r = fal.works[ITEM_RUDDER] ? 1.0f : 0.0f;
  const float a = fal.works[ITEM_AILERONS] ? 1.0f : 0.0f;
  usr.elev_con = fltlim(finite_or(e * usr.elev_con * authority, 0), -1, 1);
  usr.rudd_con = fltlim(finite_or(r * usr.rudd_con * authority, 0), -1, 1);
  usr.ailn_con = fltlim(finite_or(a * usr.ailn_con * authority, 0), -1, 1);
  usr.thro_con = fltlim(finite_or(usr.thro_con, 0), 0, 1);
  if (!pln.flyingstabEQ) usr.elev_con = fltlim(usr.elev_con + flt.stab_trim, -1, 1);
  usr.rudd_con = fltlim(usr.rudd_con + 0.25f * flt.rud_trim, -1, 1);
  usr.ailn_con = fltlim(usr.ailn_con + 0.1f * flt.ail_trim, -1, 1);
}

void deflections() {
  const float elev = usr.elev_con, ailn = usr.ailn_con, rudd = usr.rudd_con;
  if (pln.ailnEQ) {
    if (ailn < 0) {
      flt.def_ail[0] = -ailn * pln.ailn_up;
      flt.def_ail[1] = ailn * pln.ailn_dn;
    } else {
      flt.def_ail[0] = -ailn * pln.ailn_dn;
      flt.def_ail[1] = ailn * pln.ailn_up;
    }
    for (float& d : flt.def_ail) d += pln.ailpitch * elev - static_cast<float>(flt.flap_detent) * pln.ailflaps * 0.02f;
  }
  if (pln.splrEQ) {
    flt.def_splr[0] = ailn < 0 ? -ailn * pln.splr_def : 0.0f;
    flt.def_splr[1] = ailn < 0 ? 0.0f : ailn * pln.splr_def;
  }
  if (pln.drudEQ) {
    flt.def_drud[0] = std::fmax(0.0f, -rudd * pln.drud_def);
    flt.def_drud[1] = std::fmax(0.0f, rudd * pln.drud_def);
  }
  float d;
  if (pln.xarm[8] >= 0) d = elev > 0 ? elev * pln.elev_up : elev * pln.elev_dn;
  else d = elev > 0 ? -elev * pln.elev_dn : -elev * pln.elev_up;
  flt.def_elev[0] = d - ailn * pln.stabroll;
  flt.def_elev[1] = d + ailn * pln.stabroll;
  flt.def_rudd = -rudd * pln.rudd_def;
  if (pln.is_heli || (pln.vectEQ && pln.entype != 3)) {
    flt.def_cyclic[0] = pln.elevcyclic * elev;
    flt.def_cyclic[1] = pln.ailncyclic * ailn;
  } else {
    flt.def_cyclic[0] = flt.def_cyclic[1] = 0;
  }
  if (pln.is_heli)
    flt.prop_pitch[1] = pln.propdir[0] > 0 ? interp(-1, pln.maxpitch[1], 1, pln.minpitch[1], rudd)
                                           : interp(-1, pln.minpitch[1], 1, pln.maxpitch[1], rudd);
}

void touchdown_and_reverse() {
  if (flt.on_ground && !ctl.old_onsurface) {
    if (pln.autosbrkEQ && flt.speedbrake == -1) {
      flt.speedbrake = 2;
      handle(171, 483);
    }
    if (pln.autofbrkEQ) {
      usr.brakes = 1;
      plotbrakes();
    }
    if (aut.hdg || aut.nav1 || aut.nav2 || aut.alt || aut.vvi || aut.gls || aut.spd) handle_simkey('!');
  }
  const bool reversing = any_reverser();
  if (reversing && !ctl.old_revtrhust && pln.autosbrkEQ && flt.speedbrake == -1) {
    flt.speedbrake = 2;
    handle(171, 483);
  }
  ctl.old_onsurface = flt.on_ground;
  ctl.old_revtrhust = reversing ? 1 : 0;
}

}  // namespace

void control() {
  if (msc.mouse_flight) {
    usr.yoke_ptch = (static_cast<float>(msc.my) - 127) / 100;
    usr.yoke_roll = (static_cast<float>(msc.mx) - 400) / 100;
  }
  MACIBM_getjoy(&usr.joy_ptch, &usr.joy_roll, &usr.joy_hdng, &usr.joy_thro, 0, 1, 1);

  // Above the reference speed the autopilot and stability gains fall with the square of speed.
  const float vref = msc.vref > 0 ? msc.vref : 1.0f;
  const float q_rat = pln.is_heli ? 1.0f : fltlim(finite_or(sqr(flt.kias * con.ktstomsc / vref), 1), 1, 100);
  const float c_rat = 1 / q_rat;

  // Pedal per deg/s of yaw rate the dampers give.
  float yaw_rate_gain = 0;
  if (usr.nwheel_steer == 0 && pln.is_heli && !flt.on_ground) yaw_rate_gain = automatic_yaw(vref, c_rat);
  else ctl.yaw_hold_on = 0;

  const bool autopilot_works = fal.works[ITEM_AUTOPILOT] != 0;
  if (autopilot_works && (aut.hdg || aut.nav1 || aut.nav2)) {
    const float gain = lateral_autopilot(c_rat);
    if (pln.is_heli) yaw_rate_gain = gain;
  }
  if (autopilot_works && (aut.alt || aut.vvi || aut.gls)) vertical_autopilot(c_rat);
  else if (autopilot_works) ctl.old_alt = 0;
  if (autopilot_works && aut.spd) auto_throttle();

  usr.joy_ptch = fltlim(finite_or(usr.joy_ptch, 0), -1, 1);
  usr.joy_roll = fltlim(finite_or(usr.joy_roll, 0), -1, 1);
  usr.joy_hdng = fltlim(finite_or(usr.joy_hdng, 0), -1, 1);
  usr.joy_thro = fltlim(finite_or(usr.joy_thro, 0), 0, 1);

  // A pedal input held at its stop no longer answers the rate.
  if (std::fabs(usr.joy_hdng) >= 1) yaw_rate_gain = 0;
  yaw_rate_gain = artificial_stability(c_rat, yaw_rate_gain);
  damp_within_the_frame(yaw_rate_gain);
  failures_and_trims();
  deflections();
  refresh_engine_cant();
  touchdown_and_reverse();
}

void refresh_engine_cant() {
  for (int p = 0; p < PLN_PROPS; p++) {
    const double vert = static_cast<double>(pln.vertcant[p]) * con.degtorad;
    const double side = static_cast<double>(pln.sidecant[p]) * con.degtorad;
    pln.sin_vertcant[p] = static_cast<float>(std::sin(vert));
    pln.cos_vertcant[p] = static_cast<float>(std::cos(vert));
    pln.sin_sidecant[p] = static_cast<float>(std::sin(side));
    pln.cos_sidecant[p] = static_cast<float>(std::cos(side));
  }
}
