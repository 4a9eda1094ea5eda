#include "bodies_gear.h"

#include <cmath>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <string>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "angles.h"
#include "cycle_dump.h"
#include "flight_step.h"
#include "float_contact.h"
#include "local_coords.h"
#include "flt.h"
#include "implicit_damping.h"
#include "joystick.h"
#include "msc.h"
#include "pnl.h"
#include "region.h"
#include "shp.h"
#include "sound.h"
#include "start_states.h"
#include "usr.h"
#include "wth.h"

int o_down[CONTACT_KINDS];
double wave_phase = 0;

namespace {

// A wing or tail tip dragged along the ground faster than this (m/s) for longer than this (s), with
// the aircraft tipped over its gear onto it, has struck the ground. Tipped over, the tip bears more
// than this share of the weight (a glider resting on its tip puts a few per cent on it), or the
// aircraft swings about it faster than this (deg/s), beyond what the nose wheel's grip turns it.
constexpr float TIP_STRIKE_SPEED = 5.0f;
constexpr float TIP_STRIKE_TIME = 1.0f;
constexpr float TIP_STRIKE_LOAD_SHARE = 0.1f;
constexpr float TIP_STRIKE_YAW_RATE = 60.0f;
tip_drag tip_dragged_for;
// The tips' load (N) in this sub-step, and the part whose tip bears the most.
struct tips_down {
  float load, heaviest;
  int part;
};
tips_down tips;
airframe_strike strongest_strike;
// The propeller or rotor whose disc met the ground or a deck in this sub-step.
int disc_struck = NO_DISC;

// Fuselage lift and side-force coefficient at 90 degrees, and its drag coefficient there.
constexpr float FUSE_CL_90 = 0.27f;
// The fuselage's angles of attack and sideslip count only this far (deg).
constexpr float FUSE_ANGLE_MAX = 15.0f;
// Sink rate (m/s) above which a touch-down sounds hard.
constexpr float HARD_TOUCHDOWN_VZ = -2.54f;
// Sink rates (m/s) of a crash with and without the cracked windscreen, and the roll (deg) at
// which any touch is one.
constexpr float CRASH_VU_INSTANT = -20.0f;
constexpr float CRASH_VU = -10.0f;
constexpr float CRASH_ROLL = 90.0f;
// A tip or a body point that meets the ground faster than this (m/s, along the surface's normal)
// has struck it: as fast as the aircraft may sink onto its gear. A tail strike on landing meets the
// runway at some 4 m/s; a wing tip rolled, stalled or swung into the ground meets it at 13 to 26. A
// nose borne down onto the runway, by rockets of 20 to 50 times the weight, puts the propeller into
// it first: that crash is the propeller's, before the nose strikes.
constexpr float AIRFRAME_STRIKE_SPEED = -CRASH_VU;
// Below this wave length (m) the water is flat; a wave higher than this share of its length breaks.
constexpr float WAVE_LENGTH_MIN = 0.1f;
constexpr float WAVE_STEEPNESS_MAX = 1.0f / 7.0f;
// New waves build up over this many of their periods.
constexpr float WAVE_BUILD_PERIODS = 3.0f;
// How far the waves flown have built up (0..1), and the waves and direction they are.
float waves_grown = 0;
sea_wave grown_waves;
float grown_from = 0;
// The catapult takes the aircraft to its launch speed over this run (m): a = V^2 / (2 run).
constexpr float CATAPULT_RUN = 100.0f;

bool is_nacelle(int part) { return part >= 13 && part <= 16; }

const char* body_name(int part) {
  switch (part) {
    case 13: return "Nacelle #1";
    case 14: return "Nacelle #2";
    case 15: return "Nacelle #3";
    case 16: return "Nacelle #4";
    case 17: return "Float/Fuel Tank #1";
    default: return "Float/Fuel Tank #2";
  }
}

// The lifting part whose tip touches, as the crash message names it.
const char* tip_name(int part) {
  if (part >= 10) return "a fin tip";
  if (part >= 8) return "a stabiliser tip";
  return "a wing tip";
}

// What struck the ground fastest, as the crash message names it: the fuselage's front, middle or
// back third by the station, another body, or the tip of a lifting part.
std::string strike_name(const airframe_strike& strike) {
  if (strike.part != 12) return std::string("with ") + airframe_part_words(strike.part);
  const int third = strike.stations / 3;
  if (strike.station < third) return "nose first";
  if (strike.station >= strike.stations - third) return "tail first";
  return "belly first";
}

const char* water_banner(int part) {
  switch (part) {
    case 12: return "FUSE WATER-CONTACT";
    case 17: return "LEFT FLOAT WATER CONTACT";
    case 18: return "RIGHT FLOAT WATER CONTACT";
    default: return nullptr;
  }
}

void fuselage_forces(float rho, bool dump) {
  const float speed = pln.fusewash ? flt.tas + flt.propwash[0] : flt.tas;
  const float q = 0.5f * rho * speed * speed;
  const float af = fltlim(flt.alpha, -FUSE_ANGLE_MAX, FUSE_ANGLE_MAX);
  const float bf = fltlim(flt.beta, -FUSE_ANGLE_MAX, FUSE_ANGLE_MAX);
  const float cl = interp(0, 0, 90, FUSE_CL_90, af);
  const float cy = interp(0, 0, 90, FUSE_CL_90, bf);
  const float lift = cl * pln.fuse_s_top * q;
  const float side = cy * pln.fuse_s_sid * q;
  const float offset = std::sqrt(af * af + bf * bf);
  const float cd = interp(0, pln.fuse_cd, 90, FUSE_CL_90, offset);
  const float area = interp(0, pln.fuse_s_frn, 90, (pln.fuse_s_top + pln.fuse_s_sid) / 2, std::fabs(offset));
  const float drag = cd * area * q;
  addFaero(-drag, side, lift, pln.fusexcent, 0, pln.fusezcent);

  if (!dump) return;
  std::ostream& out = *flight_report;
  out << " FUSELAGE:\n";
  out << "   fuse speed                       =" << fx(8, 2, flt.tas) << " m/s\n";
  if (pln.fusewash) out << "   fuse speed after propwash        =" << fx(8, 2, speed) << " m/s\n";
  out << "   air density for fuse             =" << fx(8, 5, rho) << " kg/cubic mtr\n";
  out << "\n";
  out << "   alpha for fuse for lift force    =" << fx(8, 4, af) << " degrees\n";
  out << "   beta  for fuse for side force    =" << fx(8, 4, bf) << " degrees\n";
  out << "   fuse coefficient for lift force  =" << fx(8, 4, cl) << "\n";
  out << "   fuse coefficient for side force  =" << fx(8, 4, cy) << "\n";
  out << "   fuse top  area for lift force    =" << fx(8, 2, pln.fuse_s_top) << " square meters\n";
  out << "   fuse side area for side force    =" << fx(8, 2, pln.fuse_s_sid) << " square meters\n";
  out << "   fuselage lift force              =" << fx(8, 0, lift) << " N\n";
  out << "   fuselage side force              =" << fx(8, 0, side) << " N\n";
  out << "\n";
  out << "   fuselage offset angle            =" << fx(8, 2, offset) << " degrees\n";
  out << "   cd for fuse                      =" << fx(8, 4, cd) << "\n";
  out << "   area for fuse for drag           =" << fx(8, 4, area) << "\n";
  out << "   fuselage drag                    =" << fx(8, 0, drag) << " N\n\n";
}

// Nacelles, tanks and floats: drag only, with no moment.
void other_body_forces(float rho, bool dump) {
  for (int part = 13; part <= 18; part++) {
    if (!have_this_part(part)) continue;
    if (is_nacelle(part) && pln.entype == ENGINE_JET) continue;  // a jet's nacelle is counted with the engine
    const float cd = pln.fuse_cd * (is_nacelle(part) && pln.entype == ENGINE_PISTON ? 2.0f : 1.0f);
    const float area = is_nacelle(part) ? pln.nace_s : pln.misc_s;
    const float speed = is_nacelle(part) ? flt.tas + flt.propwash[part - 13] : flt.tas;
    const float drag = 0.5f * rho * speed * speed * area * cd;
    addFaero(-drag, 0, 0, 0, 0, 0);
    if (!dump) continue;
    std::ostream& out = *flight_report;
    out << "\n" << body_name(part) << ":\n";
    out << "   cd     =" << fx(8, 4, cd) << "\n";
    out << "   area   =" << fx(8, 2, area) << " square meters\n";
    out << "   speed  =" << fx(8, 2, speed) << " m/s\n";
    out << "   density=" << fx(8, 5, rho) << " kg/cubic mtr\n";
    out << "   drag   =" << fx(8, 0, drag) << " N\n\n";
  }
}

void drag_devices(float rho, bool dump) {
  if (pln.fbrkEQ && flt.speedbrake > 0) {
    const float drag = flt.speedbrake * pln.speedbrake_area * flt.tas * flt.tas * rho * 0.3075f;
    addFaero(-drag, 0, 0, 0, 0, 0);
    if (dump) *flight_report << "   Fuselage-mounted speedbrakes adding " << fx(1, 0, drag) << " N of drag.\n";
  }
  if (pln.chuteEQ && pnl.chute_on) {
    const float drag = pln.chute_area * flt.tas * flt.tas * rho * 0.71f;
    addFaero(-drag, 0, 0, 0, 0, 0);
    if (dump) *flight_report << "   Chutes adding " << fx(1, 0, drag) << " N of drag.\n";
  }
}

// The farthest any contact point or any point of a propeller's or rotor's disc can lie below the
// centre of gravity at any attitude (m): the penetration of a point counts |x|, |y| and |z| at most
// once each, a disc's tip the blades' length more than its hub. Gear legs count up or down.
float contact_reach() {
  float reach = 0;
  each_contact_point([&reach](int, float x, float y, float z, int, int) {
    reach = fltmax2(reach, std::fabs(x) + std::fabs(y) + std::fabs(z));
  });
  for (int part = 0; part <= 3; part++)
    if (has_disc(part))
      reach = fltmax2(reach, std::fabs(pln.xarm[part]) + std::fabs(pln.yarm[part]) + std::fabs(pln.zarm[part]) +
                                 pln.semilen[part]);
  return reach;
}

}  // namespace

const char* airframe_part_words(int part) {
  if (part >= 17) return "a float or tank";
  if (part >= 13) return "an engine nacelle";
  if (part == 12) return "its fuselage";
  return tip_name(part);
}

const char* disc_name(int part) {
  if (pln.is_heli && part == 0) return "main rotor";
  if (pln.is_heli && part == 1) return "tail rotor";
  return "propeller";
}

bool has_disc(int part) { return have_this_part(part) && pln.semilen[part] > 0; }

disc_circle disc_of(int part) {
  arm_point axis =
      thrust_line(pln.sin_vertcant[part], pln.cos_vertcant[part], pln.sin_sidecant[part], pln.cos_sidecant[part]);
  if (pln.is_heli && part == 0) {
    axis.x += std::sin(flt.def_cyclic[0] * con.degtorad);  // back for nose up
    axis.y += std::sin(flt.def_cyclic[1] * con.degtorad);  // right for roll right
  }
  return disc_about(pln.xarm[part], pln.yarm[part], pln.zarm[part], axis, pln.semilen[part]);
}

int contact_gate = 1;

namespace {

bool reach_held = false, reach_known = false;
float held_reach = 0;

float current_contact_reach() {
  if (!reach_held) return contact_reach();
  if (!reach_known) {
    held_reach = contact_reach();
    reach_known = true;
  }
  return held_reach;
}

}  // namespace

void hold_contact_reach() {
  reach_held = true;
  reach_known = false;
}

void release_contact_reach() { reach_held = reach_known = false; }

int contact_points_can_touch() {
  // Decks and roofs are not terrain: their points are always handled.
  if (geo.on_carrier || geo.on_roof || geo.on_frigate) return 1;
  const float reach = current_contact_reach();
  // What the aircraft can sink in this sub-step, with a metre in hand.
  const float fall = 2 * std::fabs(flt.vu) * msc.dt + 1.0f;
  const float top = terrain_top_within(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), reach,
                                      geo.cell_i, geo.cell_j, geo.cell_t);
  return flt.h - top <= reach + fall ? 1 : 0;
}

namespace {

// The propeller or rotor (part 0..3) whose disc meets the ground or a deck in this sub-step, else
// NO_DISC. The blades' tip circle is tested at its point nearest the surface, the lowest along the
// normal of the surface under the aircraft.
int disc_meeting_surface() {
  float normal_east = 0, normal_north = 0, normal_up = 1;
  if (!geo.on_carrier && !geo.on_frigate && !geo.on_roof) {
    const terrain_normal_t n = terrain_normal(geo.cell_i, geo.cell_j, geo.cell_t);
    normal_east = n.east, normal_north = n.north, normal_up = n.up;
  }
  // The body's axes in world axes at the attitude flown, and down the normal in body arms (x aft,
  // y right, z up).
  const auto axis = [&](float fa, float fs, float fn) {
    const world_force a = body_to_world(fa, fs, fn, flt.sinthe, flt.costhe, flt.sinpsi, flt.cospsi, flt.sinphi,
                                        flt.cosphi);
    return static_cast<float>(a.east * normal_east + a.north * normal_north + a.up * normal_up);
  };
  const float down[3] = {axis(1, 0, 0), -axis(0, 1, 0), -axis(0, 0, 1)};
  for (int part = 0; part <= 3; part++) {
    if (!has_disc(part)) continue;
    const arm_point tip = lowest_tip(disc_of(part), down);
    // That tip is placed over the surface and measured against it as every contact point is, so a
    // disc and the wheels under it sit on the same ground.
    if (point_below_surface(tip.x, tip.y, tip.z) > 0) return part;
  }
  return NO_DISC;
}

// Every point that can touch the ground or a deck, by kind; the flags of the kinds that touch; the
// propeller or rotor whose disc meets the surface.
void ground_contact(int down[CONTACT_KINDS]) {
  tips = {0, 0, 4};
  // Points that cannot reach the terrain would find no contact: their lookups are skipped.
  if (contact_gate && !contact_points_can_touch()) return;
  disc_struck = disc_meeting_surface();
  each_contact_point([down](int kind, float x, float y, float z, int part, int station) {
    // A leg that is up touches nothing.
    if (kind <= CONTACT_RIGHT_MAIN && !usr.gear_down[kind]) return;
    if (handle_contact_point(kind, x, y, z, part, station)) down[kind] = 1;
    if (kind != CONTACT_TIP && kind != CONTACT_BODY) return;
    const point_contact met = last_point_contact;
    if (met.nrml > 0 && met.speed_into > strongest_strike.speed)
      strongest_strike = {met.speed_into, part, intmax2(station, 0),
                          kind == CONTACT_BODY ? intmin2(f_body_s_dim(part), PLN_STATIONS) : 1};
    if (kind != CONTACT_TIP) return;
    tips.load += met.nrml;
    if (met.nrml > tips.heaviest) tips = {tips.load, met.nrml, part};
  });
}

void touchdown_cues(const int down[CONTACT_KINDS]) {
  for (int k = 0; k < CONTACT_KINDS; k++) {
    if (!down[k] || o_down[k]) continue;
    const float nrml = k <= CONTACT_RIGHT_MAIN ? flt.gear_nrml[k] : 0.0f;
    const touchdown_cue_t cue = touchdown_cue(k, static_cast<float>(flt.vz), nrml, flt.weight);
    if (cue.sound != NO_SOUND) play_buffer(cue.sound, 0);
    if (cue.jolt_time > 0) forcecall(23, cue.jolt, 0, cue.jolt_time);
  }
  for (int k = 0; k < CONTACT_KINDS; k++) o_down[k] = down[k];
}

void water_contact(bool dump) {
  if (dump) {
    std::ostream& out = *flight_report;
    out << "\n";
    rule(out);
    banner(out, "FLOATS/FUEL TANKS");
    rule(out);
    out << "flt.v   =" << fx(4, 2, flt.v) << "\n";
    out << "flt.h   =" << fx(4, 2, flt.h) << "\n";
    out << "flt.vu  =" << fx(4, 2, flt.vu) << "\n";
    out << "flt.the =" << fx(4, 2, flt.the) << "\n";
    out << "flt.Qrad=" << fx(4, 2, flt.Qrad) << "\n";
    out << "flt.Prad=" << fx(4, 2, flt.Prad) << "\n";
    out << "flt.Rrad=" << fx(4, 2, flt.Rrad) << "\n";
  }
  // The phase the aircraft has met so far: integrated, so a change of speed does not move the
  // waves under it.
  const sea_wave waves = flown_waves();
  wave_phase += wave_encounter_rate(waves) * msc.dt;
  wave_phase = std::isfinite(wave_phase) ? wave_phase - std::floor(wave_phase) : 0.0;
  // New waves build up over a few of their periods rather than in a step: water at rest does not
  // take up its orbit at once, and the aircraft on it rides them as they grow.
  const bool same_waves = waves.height == grown_waves.height && waves.length == grown_waves.length &&
                          waves.speed == grown_waves.speed && wth.wave_dir == grown_from;
  if (!same_waves) waves_grown = 0;
  grown_waves = waves;
  grown_from = wth.wave_dir;
  if (waves.length > 0) {
    const float period = std::sqrt(2 * std::numbers::pi_v<float> * waves.length / con.g);
    waves_grown = fltmin2(waves_grown + msc.dt / (WAVE_BUILD_PERIODS * period), 1);
  }
  const sea_wave growing{waves.height * waves_grown, waves.length, waves.speed};

  start_float_points();
  for (int part = 12; part <= 18; part++) {
    if (!have_this_part(part)) continue;
    if (dump) {
      std::ostream& out = *flight_report;
      out << "\n";
      rule(out);
      if (const char* title = water_banner(part)) banner(out, title);
      rule(out);
    }
    float xos = 0, yos = 0, zos = 0;
    get_body_os(part, &xos, &yos, &zos);
    const int stations = intmin2(f_body_s_dim(part), PLN_STATIONS);
    const int mid = f_body_r_dim(part) / 2;
    const int first_r = intmax2(mid - 1, 0), last_r = intmin2(mid + 1, PLN_RADIALS - 1);
    // The float's length along each of its bottom lines bridges the waves once for all its points.
    float bridged[3] = {1, 1, 1};
    for (int r = first_r; r <= last_r && stations > 0; r++)
      bridged[r - first_r] = float_bridging(
          std::fabs(pln.body_x[part][stations - 1][r] - pln.body_x[part][0][r]), wave_decay(growing));
    // The float as a whole follows the flow at its middle, bridged over its length.
    const auto to_north = [](float x, float y) { return -x * flt.cospsi - y * flt.sinpsi; };
    const auto to_east = [](float x, float y) { return y * flt.cospsi - x * flt.sinpsi; };
    float followed_north = 0, followed_east = 0;
    if (stations > 0) {
      const float mx = 0.5f * (pln.body_x[part][0][mid] + pln.body_x[part][stations - 1][mid]) + xos;
      const float my = pln.body_y[part][0][mid] + yos;
      const water_motion middle = wave_at(to_north(mx, my), to_east(mx, my), growing).water;
      const float float_bridged = bridged[mid - first_r];
      followed_north = middle.north * float_bridged;
      followed_east = middle.east * float_bridged;
    }
    // Each point stands for a stretch of skin reaching halfway to its neighbours, which meets the
    // waves over all its length and breadth: their mean there, taken at its middle. Taken at the
    // point alone, a wave shorter than a few stations' spacing (the trainer's are 1.5 m apart) is
    // sampled too seldom for the stretches' pushes to cancel along the float as the water's do, and
    // what is left pushes it steadily; at rest in 2 m waves it ran with them at their own speed. The
    // waves' number along the body and across it (1/m; their sign does not count):
    const float k = wave_decay(growing);
    const float from_north = icos(wth.wave_dir), from_east = isin(wth.wave_dir);
    const float k_along = k * (from_north * flt.cospsi + from_east * flt.sinpsi);
    const float k_across = k * (from_east * flt.cospsi - from_north * flt.sinpsi);
    const int radials = f_body_r_dim(part);
    for (int s = 0; s < stations; s++)
      for (int r = first_r; r <= last_r; r++) {
        const int s0 = intmax2(s - 1, 0), s1 = intmin2(s + 1, stations - 1);
        const int r0 = intmax2(r - 1, 0), r1 = intmin2(r + 1, radials - 1);
        const auto& x = pln.body_x[part];
        const auto& y = pln.body_y[part];
        const float bx = 0.25f * (x[s0][r] + 2 * x[s][r] + x[s1][r]) + xos;
        const float by = 0.25f * (y[s][r0] + 2 * y[s][r] + y[s][r1]) + yos;
        wave_point wave = wave_at(to_north(bx, by), to_east(bx, by), growing);
        wave.water = over_stretch(wave.water, 0.5f * k_along * (x[s1][r] - x[s0][r]),
                                  0.5f * k_across * (y[s][r0] - y[s][r1]));
        wave.water.bridged = bridged[r - first_r];
        wave.water.float_north = followed_north;
        wave.water.float_east = followed_east;
        handle_float_point(part, s, r, xos, yos, zos, wave.water);
      }
  }
  finish_float_points();
}

void gear_drag(bool dump) {
  if (!usr.gear_handle) return;
  const float drag = (pln.retractEQ == 1 ? 0.3f : 0.1f) * pln.sgear * flt.qbar;
  if (dump) *flight_report << "\npre-gear-aerodynamics:\n";
  addFaero(-drag, 0, 0, pln.mgearx, 0, pln.mgearz);
  if (dump) *flight_report << "\ngear:\n" << "drag=" << fx(1, 0, drag) << " N\n" << "\npost-gear-aerodynamics\n";
}

// The pilot's trim against the propeller's torque, growing with the square of the speed.
void torque_trim() {
  if (pln.is_heli || (pln.entype != ENGINE_PISTON && pln.entype != ENGINE_TURBOPROP)) return;
  if (!(pln.numen == 1 || (pln.numen == 2 && pln.propdir[0] == pln.propdir[1]))) return;
  if (!(pln.omegamax > 0)) return;
  flt.L += 0.75f * pln.numen * pln.pmax / pln.omegamax * flt.vne_ratio_sqd * pln.propdir[0] * 2;
}

float angular_acceleration(float moment, float inertia) { return inertia > 0 ? moment / inertia * con.radtodeg : 0.0f; }

void dump_totals(const world_force& f) {
  std::ostream& out = *flight_report;
  out << "\n";
  rule(out);
  banner(out, "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP");
  rule(out);
  auto block = [&out](const char* title, const char* l1, double v1, const char* l2, double v2, const char* l3,
                      double v3, const char* unit, int w, int p) {
    out << "\n";
    banner(out, title);
    out << l1 << fx(w, p, v1) << unit << l2 << fx(w, p, v2) << unit << l3 << fx(w, p, v3) << unit;
  };
  block("FINAL PROPULSIVE (ENGINE) FORCES, ALONG AIRCRAFT AXIS (pos forward/right/up)", "f_axial =", flt.F_axil_prop,
        "f_side  =", flt.F_side_prop, "f_normal=", flt.F_nrml_prop, " N\n", 8, 1);
  block("FINAL AERODYNAMIC FORCES, ALONG FLIGHT PATH AXIS (pos forward/right/up)", "f_axial =", flt.F_axil_aero,
        "f_side  =", flt.F_side_aero, "f_normal=", flt.F_nrml_aero, " N\n", 8, 1);
  block("FINAL GEAR FORCES, ALONG HEADING/VERTICAL AXIS (pos forward/right/up)", "f_axial   =", flt.F_axil_gear,
        "f_side    =", flt.F_side_gear, "f_vertical=", flt.F_vert_gear, " N\n", 8, 1);
  block("FINAL TOTAL FORCES, ALONG SURFACE AXIS", "f_north=", f.north, "f_east =", f.east, "f_up   =", f.up,
        " N\n", 8, 1);
  block("FINAL TOTAL FORCES, ALONG GLOBAL AXIS (pos north/east/up)", "f_x=", f.east, "f_y=", f.north, "f_z=",
        f.up, " N\n", 8, 1);
  block("FINAL TOTAL TOTAL MOMENTS, ABOUT AIRCRAFT AXIS (pos right/up/right)", "L (roll) =", flt.L, "M (pitch)=",
        flt.M, "N (yaw)  =", flt.N, " N-m\n", 8, 1);
  block("FINAL TOTAL LINEAR ACCELS, ALONG GLOBAL AXIS (pos north/east/up)", "a_x=", flt.ax, "a_y=", flt.ay, "a_z=",
        flt.az, " m/ss\n", 6, 0);
  block("FINAL TOTAL ANGULAR ACCELS, ABOUT AIRCRAFT AXIS (pos right/up/right)", "Pdot (roll) =", flt.Pdot,
        "Qdot (pitch)=", flt.Qdot, "Rdot (yaw)  =", flt.Rdot, " deg/ss\n", 6, 0);
}

}  // namespace

touchdown_cue_t touchdown_cue(int kind, float vz, float nrml, float mass) {
  if (kind == CONTACT_LEFT_SKID || kind == CONTACT_RIGHT_SKID) return {NO_SOUND, 0, 0};
  if (kind == CONTACT_BODY || kind == CONTACT_TIP) return {SOUND_TOUCHDOWN_HARD, 100, 250};
  const int sound = vz < HARD_TOUCHDOWN_VZ ? SOUND_TOUCHDOWN_HARD : SOUND_TOUCHDOWN_SOFT;
  // The wheel's load in g sets the jolt, full strength from half the aircraft's weight.
  const float weight = mass * con.g;
  const float jolt = weight > 0 ? nrml / weight * 200 : 0.0f;
  const int magnitude = !(jolt > 0) ? 0 : jolt >= 100 ? 100 : static_cast<int>(jolt);
  return {sound, magnitude, 300};
}

float speed_along_surface_normal() {
  // Decks, roofs and water are level; the terrain under the aircraft slopes as its triangle does.
  if (geo.on_carrier || geo.on_frigate || geo.on_roof || over_water()) return static_cast<float>(flt.vz);
  const terrain_normal_t n = terrain_normal(geo.cell_i, geo.cell_j, geo.cell_t);
  return static_cast<float>(n.east * flt.vx + n.north * flt.vy + n.up * flt.vz);
}

int crash_test(int on_ground, float v_normal, float phi180, tip_drag tip, airframe_strike strike, std::string* cause,
               int disc) {
  // A disc meets the surface whether or not anything else touches.
  if (!on_ground && disc == NO_DISC) return NO_CRASH;
  int crash = NO_CRASH;
  std::string why;
  // Each figure is written to the digits that show it beyond its bound: "10.3", not "10".
  if (on_ground && v_normal < CRASH_VU) {
    crash = v_normal < CRASH_VU_INSTANT ? 1 : 0;
    const float bound = crash == 1 ? -CRASH_VU_INSTANT : -CRASH_VU;
    why = "it hit the ground at " + beyond_bound_text(-v_normal, beyond::above, bound, fixed_text(-v_normal, 0)) +
          " m/s of sink";
  } else if (on_ground && strike.speed > AIRFRAME_STRIKE_SPEED) {
    // The sink beyond 20 m/s alone skips the cracked windscreen: a strike at any speed shows it.
    crash = 0;
    why = "it struck the ground " + strike_name(strike) + " at " +
          beyond_bound_text(strike.speed, beyond::above, AIRFRAME_STRIKE_SPEED, fixed_text(strike.speed, 0)) + " m/s";
  } else if (disc != NO_DISC) {
    crash = 0;
    why = std::string("its ") + disc_name(disc) + " struck the ground";
  } else if (std::fabs(phi180) > CRASH_ROLL) {
    crash = 0;
    why = "it rolled over on the ground (" +
          beyond_bound_text(phi180, beyond::above, CRASH_ROLL, fixed_text(phi180, 0)) + " deg)";
  } else if (tip.seconds > TIP_STRIKE_TIME) {
    crash = 0;
    why = std::string("it dragged ") + tip_name(tip.part) + " along the ground";
  }
  if (cause) *cause = why;
  return crash;
}

water_motion over_stretch(water_motion water, float turn_along, float turn_across) {
  // A plane wave's mean over a stretch of it of `turn` radians at its middle's value, times
  // sin(turn / 2) / (turn / 2).
  const auto mean_share = [](float turn) {
    const float half = 0.5f * turn;
    return std::fabs(half) > 1e-3f ? std::sin(half) / half : 1.0f;
  };
  const float share = mean_share(turn_along) * mean_share(turn_across);
  water.surface *= share;
  water.rise *= share;
  water.north *= share;
  water.east *= share;
  water.accel_up *= share;
  water.accel_north *= share;
  water.accel_east *= share;
  return water;
}

int over_water() {
  if (geo.on_carrier || geo.on_frigate) return 0;
  return triangle_wet(geo.cell_i, geo.cell_j, geo.cell_t);
}

sea_wave flown_waves() {
  const float length = wth.wave_l;
  if (!(length >= WAVE_LENGTH_MIN)) return {};
  // Deep water carries a wave of length L at sqrt(g L / 2 pi), slower water less; a wave steeper
  // than a seventh of its length breaks. Bounded so, its orbit and its surface's acceleration stay
  // within what a sea makes (the surface under half a g).
  const float fastest = std::sqrt(con.g * length / (2 * std::numbers::pi_v<float>));
  const float height = wth.wave_h >= 0 ? fltmin2(wth.wave_h, length * WAVE_STEEPNESS_MAX) : 0.0f;
  const float speed = std::isnan(wth.wave_spd) ? 0.0f : fltlim(wth.wave_spd, -fastest, fastest);
  return {height, length, speed};
}

float wave_encounter_rate(const sea_wave& wave) {
  if (wave.length == 0) return 0;
  // The waves come from wave_dir: they run toward the opposite way at their speed.
  const float along = wave.speed + static_cast<float>(flt.vy) * icos(wth.wave_dir) +
                      static_cast<float>(flt.vx) * isin(wth.wave_dir);
  return along / wave.length;
}

float wave_decay(const sea_wave& wave) {
  return wave.length > 0 ? 2 * std::numbers::pi_v<float> / wave.length : 0.0f;
}

wave_point wave_at(float north, float east, const sea_wave& wave) {
  if (wave.length == 0 || !(wave.height > 0)) return {};
  // A point further toward where the waves come from meets each crest earlier.
  const float from_north = icos(wth.wave_dir), from_east = isin(wth.wave_dir);
  const double ahead = north * from_north + east * from_east;
  // The phase in whole turns is dropped before the angle is taken, so single precision serves.
  double cycles = wave_phase + ahead / wave.length;
  cycles -= std::floor(cycles);
  const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(cycles);
  const float amplitude = 0.5f * wave.height;
  // The surface stands lowest where the phase's sine is highest: the point offsets a float is
  // given (its height less the surface's) then rise with the sine.
  const float crest = -amplitude * std::sin(angle), swing = -amplitude * std::cos(angle);
  // The water under a wave runs round an orbit as high as the wave at the rate the wave passes a
  // fixed point: it rises ahead of a crest and flows with the waves under it, against them under a
  // trough.
  const float rate = 2 * std::numbers::pi_v<float> * wave.speed / wave.length;  // rad/s
  const float flow = -rate * crest, rise = rate * swing;
  // Round the orbit the water accelerates at its rate times its velocity turned a quarter turn:
  // down under a crest, with the waves where the surface rises.
  const float onward = -rate * rise;
  return {crest,
          {rise, flow * from_north, flow * from_east, rate * flow, onward * from_north, onward * from_east,
           wave_decay(wave), 1, crest}};
}

world_force body_to_world(float fa, float fs, float fn, float st, float ct, float sp, float cp, float sf, float cf) {
  world_force f;
  f.north = ct * cp * fa + (sf * st * cp - cf * sp) * fs - (sf * sp + cf * st * cp) * fn;
  f.east = ct * sp * fa + (cf * cp + sf * st * sp) * fs - (cf * st * sp - sf * cp) * fn;
  f.up = cf * ct * fn + st * fa - sf * ct * fs;
  return f;
}

void reset_contact_memory() {
  reach_known = false;
  tip_dragged_for = {};
  for (int& d : o_down) d = 0;
  wave_phase = 0;
  waves_grown = 0;
  grown_waves = {};
  forget_float_wetting();
  reset_gear_contact_memory();
}

namespace {

// A tip dragged at speed with the aircraft tipped over its gear onto it (a ground loop) has struck
// the ground; one that rests and slides while the aircraft runs straight has not. `weight` in N.
void count_tip_drag(bool tip_down, float weight) {
  const bool tipped_over = tips.load > TIP_STRIKE_LOAD_SHARE * weight || std::fabs(flt.R) > TIP_STRIKE_YAW_RATE;
  const bool dragging =
      tip_down && tipped_over && pythag(static_cast<float>(flt.vx), static_cast<float>(flt.vy)) > TIP_STRIKE_SPEED;
  tip_dragged_for = {dragging ? tip_dragged_for.seconds + msc.dt : 0, tips.part};
}

// Once the accelerations are final: the catapult holds the aircraft or launches it along its deck.
void catapult() {
  if (flt.cat_state == 27) {
    flt.vx = flt.vy = 0;
  } else if (flt.cat_state == 28) {
    const float launch = msc.vref * msc.vref / (2 * CATAPULT_RUN);
    flt.ax = sin_deg(shp.cat_psi) * launch;
    flt.ay = cos_deg(shp.cat_psi) * launch;
  }
}

}  // namespace

int set_a2() {
  const float rho = wth.rho;
  const bool dump = dumping();

  fuselage_forces(rho, dump);
  other_body_forces(rho, dump);
  drag_devices(rho, dump);

  if (flt.cable_caught) addFagear(-flt.weight * shp.cable_pull, 0, 0, 0.2f * pln.mgearz);

  flt.on_ground = 0;
  for (float& n : flt.gear_nrml) n = 0;
  flt.airframe_nrml = 0;
  strongest_strike = {};
  disc_struck = NO_DISC;
  const bool water = over_water();
  int down[CONTACT_KINDS] = {};
  if (!water) {
    ground_contact(down);
    forget_float_wetting();
  }
  touchdown_cues(down);
  if (water) water_contact(dump);

  const mass_and_inertia m = flown_mass();
  count_tip_drag(down[CONTACT_TIP] != 0, m.mass * wth.gravity);
  std::string cause;
  const int crash =
      crash_test(flt.on_ground, speed_along_surface_normal(), flt.phi180, tip_dragged_for, strongest_strike, &cause,
                 disc_struck);
  if (crash != NO_CRASH) {
    crash_ends_flight(crash, cause);
    return 0;
  }

  gear_drag(dump);
  torque_trim();

  const world_force prop = body_to_world(flt.F_axil_prop, flt.F_side_prop, flt.F_nrml_prop, flt.sinthe, flt.costhe,
                                         flt.sinpsi, flt.cospsi, flt.sinphi, flt.cosphi);
  const world_force aero =
      body_to_world(flt.F_axil_aero, flt.F_side_aero, flt.F_nrml_aero, flt.sinvpath_air, flt.cosvpath_air,
                    flt.sinhpath_air, flt.coshpath_air, flt.sinphi_path, flt.cosphi_path);
  world_force total{prop.north + aero.north, prop.east + aero.east, prop.up + aero.up};
  total.north += flt.F_axil_gear * flt.cospsi - flt.F_side_gear * flt.sinpsi;
  total.east += flt.F_axil_gear * flt.sinpsi + flt.F_side_gear * flt.cospsi;
  total.up += flt.F_vert_gear;

  const float mass = m.mass;
  if (mass > 0) {
    flt.ax = static_cast<float>(total.east / mass);
    flt.ay = static_cast<float>(total.north / mass);
    flt.az = static_cast<float>(total.up / mass) - wth.gravity;
  } else {
    flt.ax = flt.ay = 0;
    flt.az = -wth.gravity;
  }

  flt.Pdot = angular_acceleration(flt.L, m.Ixx);
  flt.Qdot = angular_acceleration(flt.M, m.Iyy);
  flt.Rdot = angular_acceleration(flt.N, m.Izz);
  // The forces that grow with the aircraft's own motion are taken at the end of the sub-step, so a
  // light airframe or a stiff damper does not outrun it.
  solve_damped_accelerations(m.mass, m.Ixx, m.Iyy, m.Izz);
  catapult();
  if (dump) dump_totals(total);
  return 1;
}

mass_and_inertia flown_mass() {
  const float ice = 1 + msc.ice;
  const float inertia = flt.weight * ice * ice;
  return {flt.weight * ice, pln.Jxx_unitmass * inertia, pln.Jyy_unitmass * inertia, pln.Jzz_unitmass * inertia};
}

