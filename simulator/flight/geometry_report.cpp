// The checks at the end of a load, the geometry report and the downwash of each surface on those
// behind it.
#include "geometry_report.h"

#include <cmath>
#include <iomanip>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "initgen.h"
#include "load_plane.h"

namespace {

bool has(int EN) { return record_has_part(pln, EN) != 0; }

// Parts 4, 6 and 8 are left-hand, 5, 7 and 9 right-hand; only parts of one side wash each other.
bool left_side(int EN) { return EN == 4 || EN == 6 || EN == 8; }
bool same_side(int a, int b) { return left_side(a) == left_side(b); }

bool variable_sweep() { return pln.varsweepEQ[4] || pln.varsweepEQ[6] || pln.varsweepEQ[8]; }

// Washer w casts its wash on washee e: both exist, e lies behind w, on the same side.
bool wash_pair(int w, int e) { return has(e) && has(w) && pln.xarm[e] > pln.xarm[w] && same_side(e, w); }

const char* washer_name(int EN) {
  static const char* const names[6] = {"left  wing number one", "right wing number one", "left  wing number two",
                                       "right wing number two", "left  horizontal stab", "right horizontal stab"};
  return EN >= 4 && EN <= 9 ? names[EN - 4] : "";
}

void sign_conventions(std::ostream& out) {
  out << "\n\n";
  out << "x location positive aft      x force positive forwards    pitch/alpha pos nose up\n";
  out << "y location positive right    y force positive right       roll pos right\n";
  out << "z location positive up       z force positive up          yaw/beta pos nose right\n";
  out << "\n";
  out << "elevator, aileron, spoiler         positive control surface up      \n";
  out << "rudder                             positive control surface right   \n";
  out << "brake-yaw                          positive control surface deployed\n";
  out << "differential thrust vector for yaw positive request nose right      \n";
  out << "pitch cyclic prop pitch            positive request nose up         \n";
  out << "roll  cyclic prop pitch            positive request nose right      \n";
  out << "\n";
}

void element_breakdown(std::ostream& out) {
  static const char* const labels[PLN_LIFTING_PARTS] = {
      "prop1:       ", "prop2:       ", "prop3:       ", "prop4:       ", "left wing1:  ", "right wing1: ",
      "left wing2:  ", "right wing2: ", "left hstb:   ", "right hstb:  ", "vstb1:       ", "vstb2:       "};
  out << "\nELEMENT BREAK-DOWN:\n\n";
  out << "             ----------------area   ----------mac\n";
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    if (!has(EN)) continue;
    if (pln.is_heli && EN == 0)
      out << "mrotr:       ";
    else if (pln.is_heli && EN == 1)
      out << "tailr:       ";
    else if (!pln.is_heli || EN > 3)
      out << labels[EN];
    for (int el = 0; el < pln.els[EN] && el < PLN_ELS; el++) {
      if (el > 0) out << "             ";
      out << std::setw(6) << std::setprecision(2) << pln.s[EN][el] << " square meters   " << std::setw(6)
          << pln.mac[EN][el] << " meters\n";
    }
    out << "\n";
  }
}

void fuselage_report(std::ostream& out) {
  out << "Based on fuselage geometry:\n" << std::setprecision(1);
  out << "   The frontal area of the fuselage is " << std::setw(4) << pln.fuse_s_frn << " square meters.\n";
  out << "   The side    area of the fuselage is " << std::setw(4) << pln.fuse_s_sid << " square meters.\n";
  out << "   The top     area of the fuselage is " << std::setw(4) << pln.fuse_s_top << " square meters.\n";
  out << "   The longitudinal centroid of the fuselage is at " << std::setw(4) << pln.fusexcent << " meters.\n";
  out << "   The vertical     centroid of the fuselage is at " << std::setw(4) << pln.fusezcent << " meters.\n";
  out << "These dimensions, like all dimensions in this output file, are with respect to the C.G.!\n\n";
  if (pln.nace_eq && (pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP)) {
    out << "The frontal area of the engine nacelles is " << std::setw(4) << pln.nace_s << " square meters.\n";
    out << "The engine nacelles will have twice the drag coefficient as the fuselage... call Velden Labs if this "
           "is a problem.\n\n";
  }
}

}  // namespace

std::ostream& report_file() {
  rep_file << std::fixed;
  return rep_file;
}

int geometry_checks() {
  // (a) neighbouring fuselage stations at one x.
  for (int s = 1; s <= 8; s++)
    if (pln.body_x[12][s][0] == pln.body_x[12][s - 1][0])
      return load_refuse("You have entered a fuselage with at least two sections at the same station!",
                         "In other words, the longitudinal location of two fuselage cross-sections is the same.",
                         "This is not tenable for the aerodynamics/hydrodynamics flight model.",
                         "Please chnage this in Hullsmith.");
  // (b)
  if (pln.paneltype == 2 && (pln.supptype == 3 || pln.supptype == 6))
    return load_refuse("You have indicated in 'Hullsmith' that this aircraft has a GLASS PANEL.",
                       "However, you have selected either the Argus or weather-radar as the equipment option.",
                       "The glass panel contains all the information of both the Argus and weather radar systems.",
                       "Therefore you need to change your equipment type to some other option.");
  // (c)
  if (pln.m_empty > pln.m_max)
    return load_refuse("You have selected an empty weight that is greater than the maximum weight for this airplane!",
                       "Go into Hullsmith and set the empty weight to less than the maximum weight!",
                       "The airplane in question is:", pln.C_file);
  // (d)
  if (pln.hstabtype == 1 && pln.flyingstabEQ)
    return load_refuse("There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR.",
                       "You select the tail type for your airplane in the Hullsmith Horizontal Stabilizer screen.",
                       "If you select a tail-type of STABILATOR, you may NOT enter a STABILIZER trim. (Trim is "
                       "automatically 40% for stabilators).",
                       "You have selected a trim, though. Go into Hullsmith and set the STABILIZER trim to 0, or set "
                       "the tail-type to STABILIZER.");
  // (e)
  if (pln.hstabtype == 1 && has(8))
    for (int el = 0; el < pln.els[8] && el < PLN_ELS; el++)
      if (pln.elev[8][el])
        return load_refuse("There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR.",
                           "With STABILIZERS, an elevator moves for pitch control.",
                           "With STABILATORS, the whole tail moves for pitch control.",
                           "You have selected elevators as being on a STABILATOR, which is not acceptable. Correct "
                           "the design in Hullsmith.");
  // (f)
  if (pln.fusewash && (pln.entype == ENGINE_JET || pln.entype == ENGINE_NONE))
    return load_refuse("You have selected the fuselage as being in propwash, yet there are no propellers on this "
                       "aircraft!",
                       "This has me very confused.",
                       "Select reciprocating or turboprop engines, or select the fuselage as NOT being in propwash.",
                       "Do this in 'Hullsmith'.");
  // (g)
  if (pln.vectEQ) {
    if ((pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP) && (pln.elevcyclic == 0.0f || pln.ailncyclic == 0.0f) &&
        (pln.puffM == 0.0f || pln.puffL == 0.0f))
      return load_refuse("This aircraft has vectored thrust, but does NOT have pitch and roll cyclic deflections or "
                         "puffers!",
                         "There will be no control authority in hover!",
                         "Add pitch and roll cyclic deflections or add puffers.",
                         "...or check the aircraft as being NON-VECTORED THRUST in Foilsmith, 'engines' menu.");
    if (pln.entype == ENGINE_JET && (pln.puffL == 0.0f || pln.puffM == 0.0f))
      return load_refuse("The puffer moments in pitch and roll are zero.",
                         "This will not allow you to manuever the aircraft in pitch or roll.",
                         "Put in some puffers for pitch and roll control....",
                         "...you can use differential vectoring for rudder control.");
  }
  // (h)
  bool flying_surface = false;
  for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
    if (has(EN)) flying_surface = true;
  if (!flying_surface)
    return load_refuse("This aircraft has no flying surfaces!",
                       "You must have at least a stabilizer or something on the airplane!",
                       "Put on a wing or stabilizer or something in Hullsmith.", "");
  // (i) a warning only.
  if (std::fabs(fltwrap(pln.the_eqlbm, -180.0f, 180.0f)) > 30.0f)
    MACIBM_alert("This thing sits on the ground with an excessive attitute.",
                 "Check up on the landing gear locations and heights in Hullsmith.", "",
                 "I will let you go flying, but you may encounter problems on the ground.", 0);
  // (j)
  if (pln.vertcant[0] != 0.0f && pln.vectEQ)
    return load_refuse("This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not "
                       "currently supported.",
                       "You must set the thrust-vectoring option OFF OR set the engine cants to ZERO in Hullsmith.",
                       "Call customer support if niether of these options is feasible.", "");
  // (k)
  if (pln.vectEQ && variable_sweep())
    return load_refuse("Aircraft has vectored thrust and variable-sweep wing or stabilizer!",
                       "This is not allowed because the thrust vector and wing-sweep controls will overlap on the "
                       "engine control console.",
                       "Use vect thrust OR variable-sweep wings, not both.", "Correct the problem in Hullsmith.");
  // (l)
  if (pln.autosweepEQ && !variable_sweep())
    return load_refuse("Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep "
                       "automatically ",
                       "...yet neither the wings nor the horizontal stabilizer are selected for variable sweep!",
                       "This is untenable.", "Correct the problem in Hullsmith.");
  // (m)
  if (pln.gearEQ && !((pln.ngearx > 0.0f && pln.mgearx < 0.0f) || (pln.ngearx < 0.0f && pln.mgearx > 0.0f)))
    return load_refuse("The center of gravity is not between the nose gear and the main gear!",
                       "This will result in a plane that falls on it's nose or tail on the ground!",
                       "Keep the CG between the landing gear by using 'Hullsmith' to enter the gear and CG in the "
                       "right place",
                       "");
  // (n)
  if (pln.skidEQ && (pln.skidx > 0.0f || pln.skidx + pln.skidl < 0.0f))
    return load_refuse("The center of gravity is not between the front and back of the skid!",
                       "This will result in a machine that falls on it's nose or tail on the ground!", "", "");
  // (o) equal speeds too: the engine's torque curve divides by their difference.
  if ((pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP) && !(pln.omegamin < pln.omegamax))
    return load_refuse("You entered an idle rpm greater then the maximum engine rpm in Hullsmith!",
                       "That is not possible. Go back into Hullsmith, select the 'Engine' screen, and enter the "
                       "engine rpm data.",
                       "The airplane in question is:", pln.C_file);
  // (p)
  if (pln.is_heli && pln.entype == ENGINE_JET)
    return load_refuse("You are using a jet engine on this helicopter!",
                       "Helicopters may use reciprocating or turboprop engines only.",
                       "Generate a turboprop engine in Foilsmith, and select that engine for your helicopter in "
                       "Hullsmith.",
                       "");
  if (pln.is_heli && pln.entype == ENGINE_NONE)
    return load_refuse("You have selected no engines for your helicopter!",
                       "Make sure you have either 1 or 2 engines selected for your helicopter in Hullsmith", "", "");
  return 1;
}

void downwash_map() {
  for (int w = 4; w <= 12; w++) {
    pln.spec_wash[w] = 0;
    for (int e = 4; e <= 12; e++)
      for (int el = 0; el < PLN_ELS; el++) pln.in_wash[w][e][el] = 0;
  }
  for (int e = 4; e <= 9; e++)
    for (int w = 4; w <= 9; w++) {
      if (!wash_pair(w, e)) continue;
      for (int el = 0; el < pln.els[e] && el < PLN_ELS; el++)
        if (std::fabs(get_wing_yarm(e, get_wing_rarm(e, el))) < pln.semilen[w]) pln.in_wash[w][e][el] = 1;
    }

  std::ostream& out = report_file();
  out << "DOWNWASH SITUATION:  W1=wing 1\n";
  out << "                     W2=wing 2\n";
  out << "                     HS=horizontal stabilizer\n\n";
  static const char* const labels[3] = {"WING ONE:        ", "WING TWO:        ", "HORIZONTAL STAB: "};
  for (int pair = 0; pair < 3; pair++) {
    const int left = 4 + 2 * pair;
    if (!has(left)) continue;
    const int count = pln.els[left];
    auto element = [&](int e, int el) {
      out << ' ';
      if (el >= count) {
        out << "      ";
      } else {
        const int side = left_side(e) ? 0 : 1;
        out << (pln.in_wash[4 + side][e][el] ? "W1" : "--");
        out << (pln.in_wash[6 + side][e][el] ? "W2" : "--");
        out << (pln.in_wash[8 + side][e][el] ? "HS" : "--");
      }
      out << ' ';
    };
    out << labels[pair];
    for (int el = PLN_ELS - 1; el >= 0; el--) element(left, el);
    out << "FUSE";
    for (int el = 0; el < PLN_ELS; el++) element(left + 1, el);
    out << "\n";
  }
  out << "\n";
}

void downwash_factors() {
  std::ostream& out = report_file();
  for (int e = 4; e <= 9; e++)
    for (int w = 4; w <= 9; w++) {
      if (!wash_pair(w, e)) continue;
      const float xDs = std::fabs(pln.xarm[e] - pln.xarm[w]) / pln.semilen[w];
      const float hDs = std::fabs(pln.zarm[e] - pln.zarm[w]) / pln.semilen[w];
      const float taper = pln.Croot[w] > 0.0f ? pln.Ctip[w] / pln.Croot[w] : 1.0f;
      // Far behind a surface its wash dies out; it never turns into an upwash.
      pln.spec_wash[w] = fltmax2(0.0f, findspecwash(hDs, xDs, pln.AR[w], taper));
      out << "Based on the " << washer_name(w) << " AR of " << std::setw(4) << std::setprecision(2) << pln.AR[w]
          << ",\n";
      out << "                             TR of " << std::setw(4) << std::setprecision(2) << taper << ",\n";
      out << "                             x-separation of " << std::setw(2) << std::setprecision(1) << xDs
          << " semi-spans,\n";
      out << "                         and z-separation of " << std::setw(2) << std::setprecision(1) << hDs
          << " semi-spans,\n";
      out << "the downwash of the " << washer_name(w) << " on the " << washer_name(e) << " will be "
          << std::setw(3) << std::setprecision(1) << pln.spec_wash[w] << " degrees per coefficient of lift\n";
      out << "TIMES THE COSINE of the " << washer_name(w) << " sweep.\n\n";
    }
}

int dump_geo() {
  if (!geometry_checks()) return 0;
  std::ostream& out = report_file();
  sign_conventions(out);
  element_breakdown(out);
  fuselage_report(out);
  downwash_map();
  downwash_factors();
  out.flush();
  return 1;
}
