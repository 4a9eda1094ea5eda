// Makes the sample aircraft "Trainer 160.acf" in the program folder (aircraft files live beside
// the programs): a light single-engine training aircraft, high wing, fixed tricycle gear, one
// 160 hp piston engine with a two-bladed fixed-pitch propeller.
// It also makes the light twin-jet "Twinjet 7.acf", the light helicopter "Rotor 4.acf" and the
// trainer on floats "Trainer 160 Floats.acf", each described at its table below.
// Usage: make_aircraft <program folder>
//
// It starts from the designer's new-aircraft defaults (which name the sample airfoils and the
// flap file) and sets the values below, in the designer's units: ft, ft^2, lb, hp, rpm, kt, deg.
// x is measured aft from the propeller hub, z up from the thrust line, y to the right.
// The figures are the usual textbook ones for this class of aircraft: 36 ft span and 173 ft^2 of
// wing (16 m^2), 2300 lb (1043 kg) gross, 1450 lb empty, 240 lb of fuel, 160 hp (119 kW) at
// 2700 rpm, a 72 in propeller of 66 in pitch, stall 40/48 kt, never-exceed 160 kt.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "body_edits.h"
#include "defaults.h"
#include "plat_sys.h"
#include "screens.h"

namespace {

const char* const SAMPLE_FILE = "Trainer 160.acf";
const char* const SAMPLE_TAIL = "N160QT";

struct float_value {
  float* member;
  float value;
};
struct int_value {
  int* member;
  int value;
};

// clang-format off
const float_value float_values[] = {
  // Speeds (kt) and the pilot's eye, left seat.
  {&pln.Vso, 40.0f}, {&pln.Vs, 48.0f}, {&pln.Vfe, 85.0f}, {&pln.Vno, 127.0f}, {&pln.Vne, 160.0f},
  {&pln.Mmo, 0.30f},
  {&pln.pex, 6.8f}, {&pln.pey, -0.9f}, {&pln.pez, 1.8f},
  // Engine: 160 hp, idle 600 rpm, green arc 2100..2700 rpm, rated at sea level.
  {&pln.pmax, 160.0f}, {&pln.critalt, 0.0f},
  {&pln.omegamin, 600.0f}, {&pln.omegamax, 2700.0f}, {&pln.omegamingreen, 2100.0f}, {&pln.omegamaxgreen, 2700.0f},
  // Propeller 1 (part 0) at the hub: 72 in across, a cruise propeller of 66 in advance per turn
  // at 2400 rpm, its blades 6.6 in wide at the hub tapering to 2.4 in at the tip (about 2.65 kN of
  // static thrust at sea level, as a 160 hp fixed-pitch trainer gives, and below 2700 rpm at full
  // throttle in level flight).
  {&pln.semilen[0], 3.0f}, {&pln.Croot[0], 0.55f}, {&pln.Ctip[0], 0.20f},
  {&pln.des_adv[0], 66.0f}, {&pln.des_rpm[0], 2400.0f},
  // Wing 1, right half (part 5): 18 ft from the centre line, chord 5.3 ft tapering to 4.3 ft,
  // quarter chord 7.8 ft aft of the hub, on top of the cabin.
  {&pln.semilen[5], 18.0f}, {&pln.Croot[5], 5.30f}, {&pln.Ctip[5], 4.30f},
  {&pln.xarm[5], 7.8f}, {&pln.yarm[5], 0.0f}, {&pln.zarm[5], 3.0f},
  // Horizontal stabilizer, right half (part 9): 11.2 ft span, 38 ft^2 with the elevators.
  {&pln.semilen[9], 5.6f}, {&pln.Croot[9], 4.00f}, {&pln.Ctip[9], 2.80f},
  {&pln.xarm[9], 22.8f}, {&pln.yarm[9], 0.0f}, {&pln.zarm[9], 0.5f},
  // Fin with rudder (part 10): 4.6 ft high, 18 ft^2, swept back 30 degrees.
  {&pln.semilen[10], 4.6f}, {&pln.Croot[10], 5.00f}, {&pln.Ctip[10], 2.80f},
  {&pln.xarm[10], 22.0f}, {&pln.yarm[10], 0.0f}, {&pln.zarm[10], 1.0f},
  // Control surfaces: chord fractions and travel (deg).
  {&pln.ailn_crat, 0.25f}, {&pln.elev_crat, 0.40f}, {&pln.rudd_crat, 0.40f},
  {&pln.ailn_up, 20.0f}, {&pln.ailn_dn, 15.0f}, {&pln.elev_up, 28.0f}, {&pln.elev_dn, 23.0f},
  {&pln.rudd_def, 17.0f},
  // Fuselage drag on its frontal area (13 ft^2): the cabin and the cowling with the slipstream's
  // scrub, about 1.3 ft^2 of drag area nose-on and 2 ft^2 at the angle of attack of the climb and
  // of the glide. The fuselage is not marked as in the propwash: the flight model would then take
  // all of it at the far wake's speed under power, while its closed-throttle engine barely brakes
  // the propeller in a glide, and no coefficient gave both the class's glide and its steady climb
  // (700 ft/min at full weight near sea level). The designer's editing radius fits the cabin
  // section.
  {&pln.fuse_cd, 0.100f}, {&pln.body_r[12], 3.5f},
  // Weight and balance: the centre of gravity a little ahead of the wing's quarter chord.
  {&pln.cgx, 7.6f}, {&pln.cgz, -0.3f},
  {&pln.m_empty, 1450.0f}, {&pln.m_max, 2300.0f}, {&pln.m_fuel, 240.0f},
  // Fixed tricycle gear: nose wheel 4.1 ft ahead of the centre of gravity, main wheels 1.4 ft
  // behind it on an 8.4 ft track, wheels 4 ft below the thrust line; steering 10 deg each way.
  // The spring-steel legs with their bare wheels, brakes and steps, the two wing struts with their
  // fittings, the antennas and the other protuberances outside the slipstream make about 3.2 ft^2
  // of drag area, which the flight model takes as a tenth of a fixed gear's area.
  {&pln.nwsteer, 10.0f}, {&pln.sgear, 32.0f},
  {&pln.ngearx, 3.5f}, {&pln.ngearz, -4.0f},
  {&pln.mgearx, 9.0f}, {&pln.mgeary, 4.2f}, {&pln.mgearz, -4.0f},
};

const int_value int_values[] = {
  {&pln.entype, 1}, {&pln.numen, 1}, {&pln.varpitchEQ, 0},
  {&pln.propdir[0], 0},
  {&pln.dihed[5], 2},
  {&pln.sweep1[10], 30}, {&pln.sweep2[10], 30},
  {&pln.fusewash, 0},
  {&pln.gearEQ, 1}, {&pln.retractEQ, 0}, {&pln.skidEQ, 0},
};

// Wing 1: six elements of 3 ft, 1.5 deg at the root washing out to -1.5 at the tip; flaps on the
// inner three, ailerons on the outer two.
const float wing_incidence[6] = {1.25f, 0.75f, 0.25f, -0.25f, -0.75f, -1.25f};
const int wing_flap[6] = {1, 1, 1, 0, 0, 0};
const int wing_aileron[6] = {0, 0, 0, 0, 1, 1};
// Horizontal stabilizer: four elements at -2 deg, elevators across the span.
const float stab_incidence[4] = {-2.0f, -2.0f, -2.0f, -2.0f};

// Fuselage stations from the spinner to the tail: x, half-width, height of the section's centre
// and half-height (ft). The sections are ellipses.
struct station { float x, half_width, centre_z, half_height; };
const station fuselage[9] = {
  { 0.0f, 0.3f, 0.0f, 0.3f},   // spinner
  { 1.5f, 1.3f, 0.0f, 1.2f},   // cowling
  { 3.0f, 1.8f, 0.6f, 1.8f},   // firewall
  { 6.0f, 2.0f, 1.0f, 2.3f},   // cabin, front seats
  { 9.5f, 2.0f, 1.0f, 2.3f},   // cabin, rear seats
  {13.0f, 1.6f, 1.1f, 1.8f},   // baggage
  {17.0f, 1.1f, 1.2f, 1.3f},   // tail cone
  {21.5f, 0.7f, 1.2f, 0.9f},
  {26.0f, 0.3f, 1.3f, 0.5f},   // tail post
};
// clang-format on

void build_sample(const std::string& path) {
  reset_plane_record(0, SAMPLE_FILE, path.c_str());
  std::snprintf(pln.tailnum, PLN_NAME_LEN, "%s", SAMPLE_TAIL);
  for (const float_value& v : float_values) *v.member = v.value;
  for (const int_value& v : int_values) *v.member = v.value;

  for (int el = 0; el < 6; el++) {
    pln.anginc[5][el] = wing_incidence[el];
    pln.flap[5][el] = wing_flap[el];
    pln.ailn[5][el] = wing_aileron[el];
  }
  for (int el = 0; el < 4; el++) {
    pln.anginc[9][el] = stab_incidence[el];
    pln.elev[9][el] = 1;
  }
  pln.rudd[10][0] = 1;
  copy_foil(5, 4);
  copy_foil(9, 8);

  // The blade elements from the propeller's design point, as the designer makes them.
  design_prop(0, DESIGN_PROP_FROM_ADVANCE);

  for (int s = 0; s < 9; s++)
    for (int r = 0; r < PLN_RADIALS; r++) {
      const double a = r / 8.0 * 2.0 * std::numbers::pi;
      pln.body_x[12][s][r] = fuselage[s].x;
      pln.body_y[12][s][r] = static_cast<float>(std::sin(a) * fuselage[s].half_width);
      pln.body_z[12][s][r] = static_cast<float>(fuselage[s].centre_z + std::cos(a) * fuselage[s].half_height);
    }
}


// ---- "Twinjet 7.acf": a light twin-jet of the business class, low straight wing, two turbofans
// on the rear fuselage, retractable tricycle gear. Textbook figures of the class: 47 ft span and
// 280 ft^2 of wing (AR 7.9), 11850 lb (5375 kg) gross, 6600 lb empty, 3780 lb of fuel, two
// engines of 2200 lbf (9.8 kN) static thrust, stall 82/94 kt, maximum operating speed 261 kt
// and Mach 0.705. x is measured aft from the nose, z up from the fuselage's centre line.

const char* const TWINJET_FILE = "Twinjet 7.acf";
const char* const TWINJET_TAIL = "N700TJ";

// clang-format off
const float_value twinjet_float_values[] = {
  // Speeds (kt) and the pilot's eye, left seat.
  {&pln.Vso, 82.0f}, {&pln.Vs, 94.0f}, {&pln.Vfe, 174.0f}, {&pln.Vno, 261.0f}, {&pln.Vne, 290.0f},
  {&pln.Mmo, 0.705f},
  {&pln.pex, 5.5f}, {&pln.pey, -1.2f}, {&pln.pez, 1.6f},
  // Engines: 2200 lbf each, a spool time of 2 s (about 10 s from idle to 90 % thrust), a 2 ft^2
  // intake face.
  {&pln.tmax, 2200.0f}, {&pln.spooltime, 2.0f}, {&pln.facejet, 2.0f},
  // Engine positions (the first two propeller sections carry them): pods on the rear fuselage.
  {&pln.xarm[0], 31.0f}, {&pln.yarm[0], -4.3f}, {&pln.zarm[0], 1.5f},
  {&pln.xarm[1], 31.0f}, {&pln.yarm[1], 4.3f}, {&pln.zarm[1], 1.5f},
  // Wing 1, right half (part 5): 23.5 ft from the centre line, chord 7.9 ft tapering to 4.0 ft,
  // quarter chord 19.5 ft aft of the nose, under the cabin floor.
  {&pln.semilen[5], 23.5f}, {&pln.Croot[5], 7.90f}, {&pln.Ctip[5], 4.00f},
  {&pln.xarm[5], 19.5f}, {&pln.yarm[5], 0.0f}, {&pln.zarm[5], -2.0f},
  // Horizontal stabilizer, right half (part 9): 19 ft span, 66 ft^2, on the fin.
  {&pln.semilen[9], 9.5f}, {&pln.Croot[9], 4.50f}, {&pln.Ctip[9], 2.50f},
  {&pln.xarm[9], 39.5f}, {&pln.yarm[9], 0.0f}, {&pln.zarm[9], 4.0f},
  // Fin with rudder (part 10): 8 ft high, 42 ft^2, swept back 35 degrees.
  {&pln.semilen[10], 8.0f}, {&pln.Croot[10], 7.00f}, {&pln.Ctip[10], 3.50f},
  {&pln.xarm[10], 37.0f}, {&pln.yarm[10], 0.0f}, {&pln.zarm[10], 2.5f},
  // Control surfaces: chord fractions and travel (deg).
  {&pln.ailn_crat, 0.25f}, {&pln.elev_crat, 0.35f}, {&pln.rudd_crat, 0.35f},
  {&pln.ailn_up, 20.0f}, {&pln.ailn_dn, 15.0f}, {&pln.elev_up, 20.0f}, {&pln.elev_dn, 15.0f},
  {&pln.rudd_def, 25.0f},
  // Fuselage drag on its frontal area; the designer's editing radii of cabin and engine pods.
  {&pln.fuse_cd, 0.100f}, {&pln.body_r[12], 3.0f}, {&pln.body_r[13], 1.2f},
  // Weight and balance: the centre of gravity a little ahead of the wing's quarter chord.
  {&pln.cgx, 19.0f}, {&pln.cgz, 0.0f},
  {&pln.m_empty, 6600.0f}, {&pln.m_max, 11850.0f}, {&pln.m_fuel, 3780.0f},
  // Retractable tricycle gear: nose wheel 13 ft ahead of the centre of gravity, main wheels 2 ft
  // behind it on a 13.2 ft track, wheels 4.5 ft below the centre line; steering 40 deg each way.
  {&pln.nwsteer, 40.0f}, {&pln.sgear, 6.0f},
  {&pln.ngearx, 6.0f}, {&pln.ngearz, -4.5f},
  {&pln.mgearx, 21.0f}, {&pln.mgeary, 6.6f}, {&pln.mgearz, -4.5f},
};

const int_value twinjet_int_values[] = {
  {&pln.entype, 3}, {&pln.bypass, 0}, {&pln.numen, 2}, {&pln.revthrustEQ, 1},
  {&pln.dihed[5], 4},
  {&pln.sweep1[9], 10}, {&pln.sweep2[9], 10}, {&pln.dihed[9], 2},
  {&pln.sweep1[10], 35}, {&pln.sweep2[10], 35},
  {&pln.nace_eq, 1}, {&pln.fusewash, 0},
  {&pln.gearEQ, 1}, {&pln.retractEQ, 1}, {&pln.skidEQ, 0},
  // Both head-up displays: the standard one and the synthetic terrain and runways.
  {&pln.HUDtype, 3},
};

// Wing 1: six elements of about 3.9 ft, 2 deg at the root washing out to -1 at the tip; flaps on
// the inner four, ailerons on the outer two.
const float twinjet_wing_incidence[6] = {1.75f, 1.25f, 0.75f, 0.25f, -0.25f, -0.75f};
const int twinjet_wing_flap[6] = {1, 1, 1, 1, 0, 0};
const int twinjet_wing_aileron[6] = {0, 0, 0, 0, 1, 1};
// Horizontal stabilizer: four elements at -2.5 deg, elevators across the span.
const float twinjet_stab_incidence[4] = {-2.5f, -2.5f, -2.5f, -2.5f};

// Fuselage stations from the nose to the tail cone (ft), elliptic sections.
const station twinjet_fuselage[9] = {
  { 0.0f, 0.2f, -0.3f, 0.2f},  // nose tip
  { 2.5f, 1.5f, -0.1f, 1.4f},  // radome
  { 6.0f, 2.4f,  0.1f, 2.5f},  // cockpit
  {10.0f, 2.7f,  0.2f, 2.8f},  // cabin
  {16.0f, 2.7f,  0.2f, 2.8f},
  {22.0f, 2.7f,  0.2f, 2.8f},  // rear cabin
  {28.0f, 2.2f,  0.4f, 2.3f},  // baggage, engine pylons
  {35.0f, 1.4f,  0.7f, 1.5f},  // tail cone
  {43.5f, 0.3f,  1.2f, 0.4f},  // tail
};
// Engine pods about their engine's position (ft): intake lip, fan, core, nozzle.
const station twinjet_pod[5] = {
  {-4.0f, 1.1f, 0.0f, 1.1f},
  {-2.5f, 1.2f, 0.0f, 1.2f},
  { 0.0f, 1.2f, 0.0f, 1.2f},
  { 2.5f, 1.0f, 0.0f, 1.0f},
  { 4.0f, 0.7f, 0.0f, 0.7f},
};
// clang-format on

// Elliptic sections of body EN from a station table; radial 0 on top, radial 2 on the right.
void shape_body(int EN, const station* stations, int count) {
  for (int s = 0; s < count; s++)
    for (int r = 0; r < PLN_RADIALS; r++) {
      const double a = r / 8.0 * 2.0 * std::numbers::pi;
      pln.body_x[EN][s][r] = stations[s].x;
      pln.body_y[EN][s][r] = static_cast<float>(std::sin(a) * stations[s].half_width);
      pln.body_z[EN][s][r] = static_cast<float>(stations[s].centre_z + std::cos(a) * stations[s].half_height);
    }
}

void build_twinjet(const std::string& path) {
  reset_plane_record(0, TWINJET_FILE, path.c_str());
  std::snprintf(pln.tailnum, PLN_NAME_LEN, "%s", TWINJET_TAIL);
  for (const float_value& v : twinjet_float_values) *v.member = v.value;
  for (const int_value& v : twinjet_int_values) *v.member = v.value;

  for (int el = 0; el < 6; el++) {
    pln.anginc[5][el] = twinjet_wing_incidence[el];
    pln.flap[5][el] = twinjet_wing_flap[el];
    pln.ailn[5][el] = twinjet_wing_aileron[el];
  }
  for (int el = 0; el < 4; el++) {
    pln.anginc[9][el] = twinjet_stab_incidence[el];
    pln.elev[9][el] = 1;
  }
  pln.rudd[10][0] = 1;
  copy_foil(5, 4);
  copy_foil(9, 8);

  shape_body(12, twinjet_fuselage, 9);
  // Nacelles 3 and 4 too: the designer keeps nacelles 2..4 in the shape of nacelle 1, so the file
  // opens and saves in it as it was made.
  for (int EN = 13; EN <= 16; EN++) shape_body(EN, twinjet_pod, 5);
}

// ---- "Rotor 4.acf": a light two-seat piston helicopter, two-bladed teetering main rotor, tail
// rotor on a boom, skids. Textbook figures of the class: 25.2 ft main rotor of 7.2 in chord at
// 530 rpm (tip speed 700 ft/s), 3.5 ft tail rotor at 6.4 times the main rotor's speed, 124 hp,
// 1370 lb (621 kg) gross, 880 lb empty, 115 lb of fuel, never-exceed 102 kt. The engine's speeds
// are the main rotor's. x is measured aft from the nose of the cabin, z up from the cabin's centre.

const char* const ROTOR_FILE = "Rotor 4.acf";
const char* const ROTOR_TAIL = "N404RH";
const char* const ROTOR_AIRFOIL = "NACA 0009 (symmetrical).afl";

// clang-format off
const float_value rotor_float_values[] = {
  // Speeds (kt); a helicopter has no stall, the dial starts at 0. The pilot's eye, right seat.
  {&pln.Vso, 10.0f}, {&pln.Vs, 10.0f}, {&pln.Vfe, 102.0f}, {&pln.Vno, 102.0f}, {&pln.Vne, 102.0f},
  {&pln.Mmo, 0.20f},
  {&pln.pex, 3.0f}, {&pln.pey, 0.8f}, {&pln.pez, 1.5f},
  // Engine: 124 hp at 530 rotor rpm, idle at 150 rotor rpm, green arc 510..540.
  {&pln.pmax, 124.0f}, {&pln.critalt, 0.0f},
  {&pln.omegamin, 150.0f}, {&pln.omegamax, 530.0f}, {&pln.omegamingreen, 510.0f}, {&pln.omegamaxgreen, 540.0f},
  // Main rotor (part 0) on the mast above the centre of gravity; collective 0..14 deg. The mast
  // leans 2.3 deg to the left, its hub 0.1 ft left of the centre of gravity: in the hover the
  // rotor's pull to the left matches the tail rotor's push to the right and their roll moments
  // cancel, so the helicopter hovers level without drifting sideways, stick centred.
  {&pln.semilen[0], 12.6f}, {&pln.Croot[0], 0.60f}, {&pln.Ctip[0], 0.60f},
  {&pln.xarm[0], 6.5f}, {&pln.yarm[0], -0.1f}, {&pln.zarm[0], 5.0f}, {&pln.sidecant[0], -2.3f},
  {&pln.minpitch[0], 0.0f}, {&pln.maxpitch[0], 14.0f},
  // Tail rotor (part 1) on the left of the boom's end, thrust to the right; pitch -8..19 deg, the
  // blades set 0.2 deg above it: centred pedals give the 5.7 deg that hold the rotor's torque in
  // the hover, so that the yaw damping and the automatic yaw need add little there.
  {&pln.semilen[1], 1.8f}, {&pln.Croot[1], 0.33f}, {&pln.Ctip[1], 0.33f},
  {&pln.xarm[1], 21.4f}, {&pln.yarm[1], -0.5f}, {&pln.zarm[1], 2.0f},
  {&pln.minpitch[1], -8.0f}, {&pln.maxpitch[1], 19.0f},
  // The designer's helicopter rule: the main rotor lifts, the tail rotor pushes sideways.
  {&pln.vertcant[0], 90.0f}, {&pln.vertcant[1], 90.0f}, {&pln.sidecant[1], 90.0f},
  {&pln.trotor_rat, 6.4f},
  // Horizontal stabilizer, right half (part 9), on the boom.
  {&pln.semilen[9], 1.6f}, {&pln.Croot[9], 1.00f}, {&pln.Ctip[9], 1.00f},
  {&pln.xarm[9], 18.0f}, {&pln.yarm[9], 0.0f}, {&pln.zarm[9], 1.5f},
  // Fin (part 10) at the boom's end.
  {&pln.semilen[10], 2.5f}, {&pln.Croot[10], 1.80f}, {&pln.Ctip[10], 1.20f},
  {&pln.xarm[10], 20.5f}, {&pln.yarm[10], 0.0f}, {&pln.zarm[10], 1.5f},
  // Cyclic travel per unit stick (deg).
  {&pln.elevcyclic, 8.0f}, {&pln.ailncyclic, 6.0f},
  // Fuselage drag on its frontal area; the designer's editing radius of the cabin.
  {&pln.fuse_cd, 0.300f}, {&pln.body_r[12], 2.7f},
  // Weight and balance: the centre of gravity under the mast.
  {&pln.cgx, 6.5f}, {&pln.cgz, 0.0f},
  {&pln.m_empty, 880.0f}, {&pln.m_max, 1370.0f}, {&pln.m_fuel, 115.0f},
  // Skids: 9 ft long from 4.5 ft ahead of the centre of gravity, 6.4 ft apart, 3.5 ft below.
  {&pln.skidx, 2.0f}, {&pln.skidy, 3.2f}, {&pln.skidz, -3.5f}, {&pln.skidl, 9.0f},
  // Stability augmentation: in the hover and at low speed (set 1) rate damping in all three axes,
  // the stick asking for a rate; from 50 kt (set 2) a yaw damper that holds the sideslip, some
  // angle-of-attack stability in pitch and the same roll-rate damping. In the hover the yaw damper
  // asks for no rate of its own: the automatic yaw turns the nose toward a sideways drift, and
  // amplified it would swing the heading of a hover that drifts a metre or two a second. Its rate
  // gain is what a 0.05-s step takes without the tail rotor beating frame by frame.
  {&pln.ASloV, 30.0f}, {&pln.AShiV, 50.0f},
  {&pln.ASmaxp1, 20.0f}, {&pln.ASp1, 0.020f},
  {&pln.ASmaxh1, 0.0f}, {&pln.ASh1, 0.080f},
  {&pln.ASmaxr1, 30.0f}, {&pln.ASr1, 0.030f},
  {&pln.ASmaxp2, 10.0f}, {&pln.ASp2, 0.010f},
  {&pln.ASmaxh2, 10.0f}, {&pln.ASh2, 0.020f},
  {&pln.ASmaxr2, 30.0f}, {&pln.ASr2, 0.030f},
};

const int_value rotor_int_values[] = {
  {&pln.entype, 1}, {&pln.numen, 1}, {&pln.varpitchEQ, 1},
  {&pln.propdir[0], 0}, {&pln.propdir[1], 0},
  {&pln.els[0], 8}, {&pln.els[1], 4},
  {&pln.els[8], 2}, {&pln.els[9], 2},
  {&pln.fusewash, 0},
  {&pln.gearEQ, 0}, {&pln.retractEQ, 0}, {&pln.skidEQ, 1},
  // Helicopters keep the right-most column of the panel empty.
  {&pln.ins_of_loc[4], 0}, {&pln.ins_of_loc[8], 0},
};

// Main rotor blade: linear twist of -8 deg from root to tip, zero at three quarters of the radius,
// so the collective is the pitch at 0.75 R.
const float rotor_main_twist[8] = {5.5f, 4.5f, 3.5f, 2.5f, 1.5f, 0.5f, -0.5f, -1.5f};
// Tail rotor blade: no twist, set a little above the pitch the pedals give (deg).
const float rotor_tail_incidence = 0.2f;

// Cabin bubble and tail boom (ft), elliptic sections.
const station rotor_fuselage[9] = {
  { 0.0f, 0.4f, 0.0f, 0.5f},   // nose of the bubble
  { 1.5f, 1.8f, 0.0f, 2.0f},
  { 3.5f, 2.2f, 0.1f, 2.4f},   // seats
  { 6.0f, 2.1f, 0.3f, 2.4f},   // mast and engine bay
  { 8.5f, 1.5f, 0.6f, 1.9f},
  {10.5f, 0.6f, 1.4f, 0.7f},   // boom root
  {14.0f, 0.4f, 1.5f, 0.4f},
  {18.0f, 0.35f, 1.5f, 0.35f},
  {21.5f, 0.3f, 1.6f, 0.3f},   // boom end
};
// clang-format on

void build_rotor(const std::string& path) {
  // The designer's helicopter defaults (the record part of set_up_for_type(1, ...)).
  reset_plane_record(1, ROTOR_FILE, path.c_str());
  std::snprintf(pln.tailnum, PLN_NAME_LEN, "%s", ROTOR_TAIL);
  for (const float_value& v : rotor_float_values) *v.member = v.value;
  for (const int_value& v : rotor_int_values) *v.member = v.value;

  for (int el = 0; el < pln.els[0]; el++) pln.anginc[0][el] = rotor_main_twist[el];
  for (int el = 0; el < pln.els[1]; el++) pln.anginc[1][el] = rotor_tail_incidence;
  for (int EN = 0; EN <= 1; EN++) {
    std::snprintf(pln.Rafl0[EN], PLN_NAME_LEN, "%s", ROTOR_AIRFOIL);
    std::snprintf(pln.Rafl1[EN], PLN_NAME_LEN, "%s", ROTOR_AIRFOIL);
    std::snprintf(pln.Tafl0[EN], PLN_NAME_LEN, "%s", ROTOR_AIRFOIL);
    std::snprintf(pln.Tafl1[EN], PLN_NAME_LEN, "%s", ROTOR_AIRFOIL);
  }
  for (int el = 0; el < pln.els[9]; el++) pln.anginc[9][el] = 0.0f;
  copy_foil(9, 8);

  shape_body(12, rotor_fuselage, 9);
}

// The rules the designer applies whenever a design window is drawn, applied before the sample is
// written, so that a sample opened, looked at in every window and saved comes back as shipped:
// an airplane's propellers 2..4 follow propeller 1 (a one-engine airplane flies propeller 1 only),
// the body sections as their windows keep them, and the repeated and mirrored parts copied.
void keep_as_the_designer_does() {
  if (!pln.is_heli) copy_propeller_zero();
  for (int index : {17, 18, 19}) keep_body_window_sections(index);
  copy_mirrored_parts();
}

// Writes the aircraft in pln to path and reads it back as the simulator would; 1 when both work.
int save_and_check(const std::string& path) {
  keep_as_the_designer_does();
  if (!write_aircraft_file(path.c_str())) {
    std::fprintf(stderr, "make_aircraft: %s\n%s\n", aircraft_file_error(0), aircraft_file_error(2));
    return 0;
  }
  static planestruct check;
  if (!read_aircraft_file(path.c_str(), &check, ACF_FOR_FLIGHT)) {
    std::fprintf(stderr, "make_aircraft: %s\n%s\n", aircraft_file_error(0), aircraft_file_error(2));
    return 0;
  }
  return 1;
}

// ---- "Trainer 160 Floats.acf": the trainer on a pair of floats in place of its wheels, for
// water flying. Floats of the size this class carries: 21 ft long, 2.6 ft across, 2.4 ft deep,
// their centre lines 7.8 ft apart, the keel 6.5 ft below the thrust line (about 2 ft of propeller
// clearance afloat); the float installation adds 190 lb to the empty weight. Stations of the
// left float (part 17) run aft from its bow at misc_x, misc_y, misc_z (ft); the right float (part
// 18) is its mirror image. The bow and the afterbody sweep up from the keel.
const char* const FLOATS_FILE = "Trainer 160 Floats.acf";
const char* const FLOATS_TAIL = "N160QF";

// clang-format off
const float_value floats_float_values[] = {
  {&pln.misc_x, -1.5f}, {&pln.misc_y, 3.9f}, {&pln.misc_z, -5.3f}, {&pln.body_r[17], 1.3f},
  {&pln.m_empty, 1640.0f},
  // No wheels: nothing to steer. The wing struts, the antennas and the other protuberances stay,
  // with the floats' struts and their bracing wires: about 2 ft^2 of drag area.
  {&pln.nwsteer, 0.0f}, {&pln.sgear, 20.0f},
};

const int_value floats_int_values[] = {
  {&pln.gearEQ, 0}, {&pln.retractEQ, 0}, {&pln.skidEQ, 0}, {&pln.misc_eq, 1},
};

const station float_stations[5] = {
  { 0.0f, 0.5f, 0.7f, 0.5f},   // bow
  { 5.0f, 1.2f, 0.0f, 1.2f},
  {10.0f, 1.3f, 0.0f, 1.2f},   // step
  {15.0f, 1.1f, 0.2f, 0.9f},   // afterbody
  {21.0f, 0.4f, 0.6f, 0.4f},   // stern
};
// clang-format on

void build_floats(const std::string& path) {
  build_sample(path);
  std::snprintf(pln.C_file, PLN_NAME_LEN, "%s", FLOATS_FILE);
  std::snprintf(pln.C_path, PLN_NAME_LEN, "%s", path.c_str());
  std::snprintf(pln.tailnum, PLN_NAME_LEN, "%s", FLOATS_TAIL);
  for (const float_value& v : floats_float_values) *v.member = v.value;
  for (const int_value& v : floats_int_values) *v.member = v.value;
  shape_body(17, float_stations, 5);
  shape_body(18, float_stations, 5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_aircraft <program folder>\n");
    return 2;
  }
  plat_set_headless(true);
  set_con_constants();

  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  const std::string path = (std::filesystem::path(argv[1]) / SAMPLE_FILE).string();
  build_sample(path);
  if (!save_and_check(path)) return 1;

  // The light twin-jet and the light helicopter.
  const std::string twinjet_path = (std::filesystem::path(argv[1]) / TWINJET_FILE).string();
  build_twinjet(twinjet_path);
  if (!save_and_check(twinjet_path)) return 1;
  const std::string rotor_path = (std::filesystem::path(argv[1]) / ROTOR_FILE).string();
  build_rotor(rotor_path);
  if (!save_and_check(rotor_path)) return 1;
  // The float plane.
  const std::string floats_path = (std::filesystem::path(argv[1]) / FLOATS_FILE).string();
  build_floats(floats_path);
  if (!save_and_check(floats_path)) return 1;
  return 0;
}
