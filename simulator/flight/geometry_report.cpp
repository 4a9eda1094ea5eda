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

// Turns the int answer of record_has_part into a bool for the loaded plane pln; the report and the
// wash tests skip a part for which this is false.
bool has(int EN) { return record_has_part(pln, EN) != 0; }

// Parts 4, 6 and 8 are left-hand, 5, 7 and 9 right-hand; only parts of one side wash each other.
bool left_side(int EN) { return EN == 4 || EN == 6 || EN == 8; }
// Only meaningful for parts 4 to 9: any other number counts as not left and would match the
// right-hand parts, so callers keep their loops within that range.
bool same_side(int a, int b) { return left_side(a) == left_side(b); }

// Washer w casts its wash on washee e: both exist, e lies behind w, on the same side.
bool wash_pair(int w, int e) { return has(e) && has(w) && pln.xarm[e] > pln.xarm[w] && same_side(e, w); }

// The table starts at part 4, so part 7 reads entry 3; a number outside 4 to 9 gives an empty
// string instead of reading past the table.
const char* washer_name(int EN) {
  static const char* const names[6] = {"left  wing number one", "right wing number one", "left  wing number two",
                                       "right wing number two", "left  horizontal stab", "right horizontal stab"};
  return EN >= 4 && EN <= 9 ? names[EN - 4] : "";
}

// Fixed text that explains the signs used in the rest of the report. Since x grows aft, wash_pair
// takes the part with the greater xarm as the one behind.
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
    // On a helicopter, parts 0 and 1 are headed as main and tail rotor instead of propellers.
    if (pln.is_heli && EN == 0)
      out << "mrotr:       ";
    else if (pln.is_heli && EN == 1)
      out << "tailr:       ";
    else if (!pln.is_heli || EN > 3)
      out << labels[EN];
    // The second bound keeps el inside the PLN_ELS columns of the arrays, whatever count the
    // record holds.
    for (int el = 0; el < pln.els[EN] && el < PLN_ELS; el++) {
      // The first row follows the part's label; later rows are padded by the label's 13 characters
      // so the figures stay in their columns.
      if (el > 0) out << "             ";
      out << std::setw(6) << std::setprecision(2) << pln.s[EN][el] << " square meters   " << std::setw(6)
          << pln.mac[EN][el] << " meters\n";
    }
    out << "\n";
  }
}

void fuselage_report(std::ostream& out) {
  // The precision set here stays on the stream, so each figure below prints with one decimal,
  // while setw has to be repeated because it lasts for one item only.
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

// Sets fixed notation on each call, so that setprecision counts decimals rather than significant
// digits in whatever the caller prints next.
std::ostream& report_file() {
  rep_file << std::fixed;
  return rep_file;
}

void warn_of_rest_attitude() {
  // Wrapping first makes a pitch of 350 degrees count as -10, which passes; exactly 30 degrees
  // either way passes too.
  if (std::fabs(fltwrap(pln.the_eqlbm, -180.0f, 180.0f)) > 30.0f)
    MACIBM_alert("This thing sits on the ground with an excessive attitute.",
                 "Check up on the landing gear locations and heights in Hullsmith.", "",
                 "I will let you go flying, but you may encounter problems on the ground.", 0);
}

// Marks in pln.in_wash[w][e][el] which elements of each surface lie in the wash of another, then
// prints the marks as a table.
void downwash_map() {
  // Clears parts 10 to 12 as well, though the marking below stops at 9, so no marks from an
  // earlier load remain. It also zeroes spec_wash, so downwash_factors has to run after this
  // function.
  for (int w = 4; w <= 12; w++) {
    pln.spec_wash[w] = 0;
    for (int e = 4; e <= 12; e++)
      for (int el = 0; el < PLN_ELS; el++) pln.in_wash[w][e][el] = 0;
  }
  for (int e = 4; e <= 9; e++)
    for (int w = 4; w <= 9; w++) {
      // Being behind is a strict comparison, so a surface never washes itself, nor one at the same
      // xarm.
      if (!wash_pair(w, e)) continue;
      // An element is washed when its sideways distance from the centreline is less than the
      // washer's semilen: with a semilen of 5, an element at 4.2 is marked and one at 5.0 is not.
      for (int el = 0; el < pln.els[e] && el < PLN_ELS; el++)
        if (std::fabs(get_wing_yarm(e, get_wing_rarm(e, el))) < pln.semilen[w]) pln.in_wash[w][e][el] = 1;
    }

  std::ostream& out = report_file();
  out << "DOWNWASH SITUATION:  W1=wing 1\n";
  out << "                     W2=wing 2\n";
  out << "                     HS=horizontal stabilizer\n\n";
  static const char* const labels[3] = {"WING ONE:        ", "WING TWO:        ", "HORIZONTAL STAB: "};
  // Pairs 0, 1 and 2 start at left-hand parts 4, 6 and 8; the right-hand partner is the next
  // number up.
  for (int pair = 0; pair < 3; pair++) {
    const int left = 4 + 2 * pair;
    if (!has(left)) continue;
    const int count = pln.els[left];
    auto element = [&](int e, int el) {
      out << ' ';
      // Six blanks take the place of the three two-letter marks, so rows with fewer elements still
      // line up around FUSE.
      if (el >= count) {
        out << "      ";
      } else {
        // Picks the washers on the element's own side: for part 9, side is 1 and parts 5, 7 and 9
        // are looked up. An element washed by wing one alone prints W1----.
        const int side = left_side(e) ? 0 : 1;
        out << (pln.in_wash[4 + side][e][el] ? "W1" : "--");
        out << (pln.in_wash[6 + side][e][el] ? "W2" : "--");
        out << (pln.in_wash[8 + side][e][el] ? "HS" : "--");
      }
      out << ' ';
    };
    out << labels[pair];
    // The left side runs from the highest element down and the right side from 0 up, so element 0
    // of both sides stands next to FUSE.
    for (int el = PLN_ELS - 1; el >= 0; el--) element(left, el);
    out << "FUSE";
    for (int el = 0; el < PLN_ELS; el++) element(left + 1, el);
    out << "\n";
  }
  out << "\n";
}

// Works out the wash strength in degrees per unit of lift coefficient for each washing pair,
// stores it in pln.spec_wash under the washer's number and reports the figures it came from.
void downwash_factors() {
  std::ostream& out = report_file();
  for (int e = 4; e <= 9; e++)
    for (int w = 4; w <= 9; w++) {
      if (!wash_pair(w, e)) continue;
      // Separations are measured in the washer's semi-spans: arms of 1 and 6 with a semilen of 5
      // give 1.0.
      const float xDs = std::fabs(pln.xarm[e] - pln.xarm[w]) / pln.semilen[w];
      const float hDs = std::fabs(pln.zarm[e] - pln.zarm[w]) / pln.semilen[w];
      // A root chord of zero would divide by zero, so such a surface is treated as untapered, with
      // a ratio of 1.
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

// Writes the whole report in reading order. downwash_map must come before downwash_factors,
// because it zeroes the spec_wash values that the latter fills in.
void dump_geo() {
  warn_of_rest_attitude();
  std::ostream& out = report_file();
  sign_conventions(out);
  element_breakdown(out);
  fuselage_report(out);
  downwash_map();
  downwash_factors();
  // Pushes the buffered text out now, so the report is complete on file even though the stream
  // stays open.
  out.flush();
}
