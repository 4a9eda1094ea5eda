// Makes the sample aircraft "Trainer 160.acf" in the program folder (aircraft files live beside
// the programs): a light single-engine training aircraft, high wing, fixed tricycle gear, one
// 160 hp piston engine with a two-bladed fixed-pitch propeller.
// Usage: make_aircraft <program folder>
//
// It starts from the designer's new-aircraft defaults (which name the sample airfoils and the
// flap file) and sets the values below, in the designer's units: ft, ft^2, lb, hp, rpm, kt, deg.
// x is measured aft from the propeller hub, z up from the thrust line, y to the right.
// The figures are the usual textbook ones for this class of aircraft: 36 ft span and 173 ft^2 of
// wing (16 m^2), 2300 lb (1043 kg) gross, 1450 lb empty, 240 lb of fuel, 160 hp (119 kW) at
// 2700 rpm, a 75 in propeller of 53 in pitch, stall 40/48 kt, never-exceed 160 kt.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_FUNCT_geom.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "defaults.h"
#include "plat_sys.h"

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
  // Propeller 1 (part 0) at the hub: 75 in across, 53 in advance per turn at 2400 rpm.
  {&pln.semilen[0], 3.1f}, {&pln.Croot[0], 0.45f}, {&pln.Ctip[0], 0.30f},
  {&pln.des_adv[0], 53.0f}, {&pln.des_rpm[0], 2400.0f},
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
  // Fuselage drag on its frontal area; the designer's editing radius fits the cabin section.
  {&pln.fuse_cd, 0.170f}, {&pln.body_r[12], 3.5f},
  // Weight and balance: the centre of gravity a little ahead of the wing's quarter chord.
  {&pln.cgx, 7.6f}, {&pln.cgz, -0.3f},
  {&pln.m_empty, 1450.0f}, {&pln.m_max, 2300.0f}, {&pln.m_fuel, 240.0f},
  // Fixed tricycle gear: nose wheel 4.1 ft ahead of the centre of gravity, main wheels 1.4 ft
  // behind it on an 8.4 ft track, wheels 4 ft below the thrust line; steering 10 deg each way.
  {&pln.nwsteer, 10.0f}, {&pln.sgear, 8.0f},
  {&pln.ngearx, 3.5f}, {&pln.ngearz, -4.0f},
  {&pln.mgearx, 9.0f}, {&pln.mgeary, 4.2f}, {&pln.mgearz, -4.0f},
};

const int_value int_values[] = {
  {&pln.entype, 1}, {&pln.numen, 1}, {&pln.varpitchEQ, 0},
  {&pln.propdir[0], 0},
  {&pln.dihed[5], 2},
  {&pln.sweep1[10], 30}, {&pln.sweep2[10], 30},
  {&pln.fusewash, 1},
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

// The designer edits the right-hand half and mirrors it to the left.
void mirror_to_left(int right, int left) {
  std::memcpy(pln.Rafl0[left], pln.Rafl0[right], PLN_NAME_LEN);
  std::memcpy(pln.Rafl1[left], pln.Rafl1[right], PLN_NAME_LEN);
  std::memcpy(pln.Tafl0[left], pln.Tafl0[right], PLN_NAME_LEN);
  std::memcpy(pln.Tafl1[left], pln.Tafl1[right], PLN_NAME_LEN);
  pln.sweep1[left] = pln.sweep1[right];
  pln.sweep2[left] = pln.sweep2[right];
  pln.dihed[left] = pln.dihed[right];
  pln.semilen[left] = pln.semilen[right];
  pln.Croot[left] = pln.Croot[right];
  pln.Ctip[left] = pln.Ctip[right];
  pln.xarm[left] = pln.xarm[right];
  pln.yarm[left] = 0.0f - pln.yarm[right];  // mirrored; a centre-line root stays +0
  pln.zarm[left] = pln.zarm[right];
  pln.diffRe[left] = pln.diffRe[right];
  pln.diffRT[left] = pln.diffRT[right];
  pln.varsweepEQ[left] = pln.varsweepEQ[right];
  pln.els[left] = pln.els[right];
  for (int el = 0; el < pln.els[right]; el++) {
    pln.anginc[left][el] = pln.anginc[right][el];
    pln.ailn[left][el] = pln.ailn[right][el];
    pln.splr[left][el] = pln.splr[right][el];
    pln.flap[left][el] = pln.flap[right][el];
    pln.slat[left][el] = pln.slat[right][el];
    pln.sbrk[left][el] = pln.sbrk[right][el];
    pln.drud[left][el] = pln.drud[right][el];
    pln.elev[left][el] = pln.elev[right][el];
  }
}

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
  mirror_to_left(5, 4);
  mirror_to_left(9, 8);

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

  if (!write_aircraft_file(path.c_str())) {
    std::fprintf(stderr, "make_aircraft: %s\n%s\n", aircraft_file_error(0), aircraft_file_error(2));
    return 1;
  }
  // The file must load as the simulator loads it.
  static planestruct check;
  if (!read_aircraft_file(path.c_str(), &check, ACF_FOR_FLIGHT)) {
    std::fprintf(stderr, "make_aircraft: %s\n%s\n", aircraft_file_error(0), aircraft_file_error(2));
    return 1;
  }
  return 0;
}
