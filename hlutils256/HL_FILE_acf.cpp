/*
 * Saves, loads, checks and copies an aircraft record by walking one ordered list of lines,
 * walk_file, in one of four modes. The entry points set the mode, record and path through
 * start_walk, and the small line helpers then switch on the mode for each value. All of this lives
 * in file-scope variables, so one walk must finish before the next starts. The first refusal or
 * scan error sets a flag that turns the rest of the walk into a no-op and leaves four message
 * lines for the caller. A save walks twice, once to check and once to write, so a refused value is
 * found before the output file is opened.
 */
#include "HL_FILE_acf.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <ios>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_pln.h"
#include "plat_sys.h"

namespace {

// One description of the file serves every pass over it, so that the writer, the reader, the copy
// of the file's members and the check before a save agree to the line.
enum class walk_mode { write, read, copy, check };

// This and the variables below are the whole state of a walk. start_walk sets all but two of them:
// copy_to, which copy_aircraft_file_members sets, and rules, which read_aircraft_stream sets and
// which keeps its last value between walks.
walk_mode mode = walk_mode::check;
planestruct* rec = nullptr;      // the record written, read into, copied from or checked
planestruct* copy_to = nullptr;  // copy: the record the file's members go to
int rules = ACF_FOR_DESIGN;
const char* file_label = "";     // path named in the messages
bool failed = false;

// Holds the last message until the next set_error or clear_error. Each line is cut to fit its
// buffer, so a long path loses its end.
char error_line[4][PLN_NAME_LEN];

// A null line becomes an empty one. The texts are copied, so callers may pass c_str() of a
// temporary string.
void set_error(const char* l1, const char* l2, const char* l3, const char* l4) {
  const char* lines[4] = {l1, l2, l3, l4};
  for (int i = 0; i < 4; i++) std::snprintf(error_line[i], sizeof error_line[i], "%s", lines[i] ? lines[i] : "");
}

void clear_error() { set_error("", "", "", ""); }

// The part's name in the messages, as the simulator names it.
const char* part_name(int EN) {
  // With no record set, or for a part with an empty name, the message speaks of the aircraft as a
  // whole.
  const char* name = rec ? aircraft_part_name(*rec, EN) : "";
  return name[0] ? name : "the aircraft";
}

// What the user of the program reading can do about a value the reader refuses. Hullsmith reads
// with this same table and saves no such value, so it cannot open the file either.
std::string value_remedy = ACF_VALUE_REMEDY_ELSEWHERE;

// A value outside what the suite can use: the read or the save stops with the value named.
void refuse(const std::string& reason) {
  // The first refusal wins; without this test a later one would replace the message that names the
  // original cause.
  if (failed) return;
  failed = true;
  if (mode == walk_mode::read)
    set_error("The aircraft file could not be loaded:", file_label, reason.c_str(), value_remedy.c_str());
  else
    set_error("The aircraft could not be saved:", file_label, reason.c_str(),
              "The file on the disk was left as it was.");
}

// After every value read: a failed scan stops the walk with the reader's own message.
bool scan_ok() {
  // Once the walk has failed, the message already stored stays, even if the scanner has a fault of
  // its own to report.
  if (failed) return false;
  if (scan_soft_failed()) {
    failed = true;
    set_error("The aircraft file could not be loaded:", file_label, scan_soft_message().c_str(),
              "The file is damaged or not an aircraft file.");
    return false;
  }
  return true;
}

// Each line helper asks this first, so after a failure the walk runs on to its end without reading
// or writing anything more, and no caller has to unwind it.
bool live() { return !failed; }

// Counts and codes are bounded before anything uses them as a loop bound or an index.
void bound_int(int value, int lo, int hi, const std::string& what) {
  // Both ends are allowed: with 0 to 3, a code of 3 passes and 4 is refused. Writing and copying
  // skip the test, so a write relies on the check walk made before it.
  if (mode != walk_mode::read && mode != walk_mode::check) return;
  if (value < lo || value > hi)
    refuse(what + " is " + std::to_string(value) + "; it must be " + std::to_string(lo) + " to " +
           std::to_string(hi) + ".");
}

// Finds the member's byte offset within *rec and copies its bytes to the same offset in *copy_to.
// The argument must therefore be a reference into *rec itself; a local variable would give a
// meaningless offset. For a char array T is the array type, so the whole array is copied, not just
// the text up to its terminator.
template <class T>
void copy_member(const T& member) {
  const std::ptrdiff_t offset = reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(rec);
  std::memcpy(reinterpret_cast<char*>(copy_to) + offset, &member, sizeof member);
}

// What a value of the file may hold, in the file's units: wide enough for every design the
// designer's fields and its propeller design can make, narrow enough that the simulator can fly
// and draw it (its panel turns speeds, powers and the flight they give into whole pixels).
struct value_range {
  // Both limits are themselves allowed values.
  float lo, hi;
};
// Only finite: blade counts have their own check below, and the simulator bounds lengths with a
// message of its own.
constexpr value_range ANY_FINITE = {-FLT_MAX, FLT_MAX};
constexpr value_range SPEED = {0.0f, 2000.0f};            // kt or mph
constexpr value_range BLEND_SPEED = {0.0f, 10000.0f};     // kt, four-digit fields
constexpr value_range MACH = {0.0f, 10.0f};
constexpr value_range POWER = {0.0f, 100000.0f};          // hp
constexpr value_range ALTITUDE = {0.0f, 100000.0f};       // ft
constexpr value_range ENGINE_RPM = {0.0f, 100000.0f};
constexpr value_range FORCE = {0.0f, 1.0e7f};             // lb
constexpr value_range DURATION = {0.0f, 1000.0f};         // s
constexpr value_range AREA = {0.0f, 100000.0f};           // ft^2
// One full turn either way; it serves incidences, pitch limits, cants and most of the control
// deflections.
constexpr value_range ANGLE = {-360.0f, 360.0f};          // deg
constexpr value_range WIDE_ANGLE = {-1000.0f, 1000.0f};   // deg or deg/s, three-digit fields
constexpr value_range GEAR_RATIO = {0.0f, 1000.0f};
constexpr value_range CHORD_RATIO = {0.0f, 1.0f};
constexpr value_range DRAG_COEFFICIENT = {0.0f, 10.0f};
constexpr value_range MASS = {0.0f, 1.0e7f};              // lb
constexpr value_range MOMENT = {0.0f, 1.0e7f};            // ft-lb
constexpr value_range GAIN = {-100.0f, 100.0f};
// The propeller design's own results reach far beyond its fields: advance (in) and speed (kt).
constexpr value_range DESIGN_ADVANCE = {0.0f, 1.0e6f};
constexpr value_range DESIGN_SPEED = {0.0f, 1.0e6f};

// An EN of -1 leaves the part out of the message. The finite test has to come first: a NaN
// compares false with both limits and would slip through the range test. As an example, 2500
// against SPEED exceeds 2000 and is refused, while 2000 passes.
void check_value(float v, const value_range& range, const char* label, int EN) {
  std::string what = "the value \"" + std::string(label) + "\"";
  if (EN >= 0) what += std::string(" of ") + part_name(EN);
  if (!std::isfinite(v))
    refuse(what + " is not a number.");
  else if (v < range.lo || v > range.hi)
    refuse(what + " is " + number_text(v) + "; it must be " + number_text(range.lo) + " to " +
           number_text(range.hi) + ".");
}

// ---- line forms

void end_line(const char* sep, const char* label) { ouf << sep << label << '\n'; }

// The label is only written. A read takes its value by position, so the order of calls is what
// ties a line to its member. No range is tested here; callers that need one follow with bound_int.
// The width is set for every number because setw applies to the next output only.
void line_int(int& v, const char* label, const char* sep = " ") {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write: ouf << std::setw(6) << v; end_line(sep, label); break;
    case walk_mode::read: v = intscan(file_label); scan_ok(); break;
    case walk_mode::copy: copy_member(v); break;
    case walk_mode::check: break;
  }
}

// Any nonzero value is written as 1, so a member holding 5 comes back as 1 after a save and a
// load. A copy keeps the 5.
void line_flag(int& v, const char* label) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write: ouf << std::setw(6) << (v ? 1 : 0); end_line(" ", label); break;
    case walk_mode::read: v = bolscan(file_label); scan_ok(); break;
    case walk_mode::copy: copy_member(v); break;
    case walk_mode::check: break;
  }
}

// The decimals count matters only for writing, where it rounds: 3.26 with one decimal is stored as
// 3.3. A read tests the range only after scan_ok, so that a failed scan is reported as such and
// its leftover value is not judged.
void line_flt(float& v, int decimals, const value_range& range, const char* label, int EN = -1) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write:
      ouf << std::setprecision(decimals) << std::setw(6) << v;
      end_line(" ", label);
      break;
    case walk_mode::read:
      v = fltscan(file_label);
      if (scan_ok()) check_value(v, range, label, EN);
      break;
    case walk_mode::copy: copy_member(v); break;
    case walk_mode::check: check_value(v, range, label, EN); break;
  }
}

// Taking the array by reference keeps its size in the type, which is what lets copy_member move
// all of it. Writing stops at the terminator or after PLN_NAME_LEN - 1 characters, and an empty
// text still writes its own empty line, which keeps the later lines in place.
void line_text(char (&v)[PLN_NAME_LEN], const char* what) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write: ouf.write(v, static_cast<std::streamsize>(strnlen(v, PLN_NAME_LEN - 1))); ouf << '\n'; break;
    case walk_mode::read: stringscan(v, file_label, PLN_NAME_LEN); scan_ok(); break;
    case walk_mode::copy: copy_member(v); break;
    case walk_mode::check: {
      // A line end inside a text would shift every later line of the file.
      const size_t length = strnlen(v, PLN_NAME_LEN - 1);
      // Only the part that would be written is searched, so stray bytes behind the terminator do
      // not block a save.
      if (std::memchr(v, '\n', length) || std::memchr(v, '\r', length))
        refuse(std::string(what) + " holds a line break.");
      break;
    }
  }
}

// The number and marker are written without a gap, so the marker must bring its own leading space:
// 100 with " checkpoint: INSTRUMENTS" gives "100 checkpoint: INSTRUMENTS", with a blank line
// before and after. A read passes on the number alone and ignores the marker.
void line_checkpoint(int number, const char* marker) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write: ouf << '\n' << number << marker << "\n\n"; break;
    case walk_mode::read: checkpoint(number); scan_ok(); break;
    case walk_mode::copy:
    case walk_mode::check: break;
  }
}

// Lines no reader reads.
void line_fixed(const char* text) {
  if (live() && mode == walk_mode::write) ouf << text << '\n';
}

// Artificial stability: the command at full deflection, then its gain.
void line_pair(float& a, float& b, const char* label) {
  // Both values share one line, so rln is called once, after the second scan. They have separate
  // limits: a goes up to 1000 either way, b only up to 100.
  if (!live()) return;
  switch (mode) {
    case walk_mode::write:
      ouf << std::setprecision(3) << std::setw(6) << a << ' ' << std::setw(6) << b;
      end_line(" ", label);
      break;
    case walk_mode::read:
      a = fltscanNOSN(file_label);
      b = fltscanNOSN(file_label);
      rln(file_label);
      if (scan_ok()) {
        check_value(a, WIDE_ANGLE, label, -1);
        check_value(b, GAIN, label, -1);
      }
      break;
    case walk_mode::copy: copy_member(a); copy_member(b); break;
    case walk_mode::check: check_value(a, WIDE_ANGLE, label, -1); check_value(b, GAIN, label, -1); break;
  }
}

// A row holds one incidence per element; `count` is already bounded to 0..8.
void row_flt(float* v, int count, const char* name, int EN) {
  // With a count of zero the line still exists: a write puts out the name alone, and a read still
  // calls rln for it. A copy moves just the first count elements, so the target keeps whatever it
  // held beyond them.
  if (!live()) return;
  switch (mode) {
    case walk_mode::write:
      for (int i = 0; i < count; i++) ouf << std::setprecision(3) << std::setw(6) << v[i] << ' ';
      end_line(" ", name);
      break;
    case walk_mode::read:
      for (int i = 0; i < count; i++) v[i] = fltscanNOSN(file_label);
      rln(file_label);
      if (scan_ok())
        for (int i = 0; i < count; i++) check_value(v[i], ANGLE, name, EN);
      break;
    case walk_mode::copy: for (int i = 0; i < count; i++) copy_member(v[i]); break;
    case walk_mode::check: for (int i = 0; i < count; i++) check_value(v[i], ANGLE, name, EN); break;
  }
}

// Flags are reduced to 0 or 1 without padding, so values 1, 0, 4 are written as "1 0 1 " before
// the name. Since any integer can be reduced that way, the check has nothing to refuse.
void row_flag(int* v, int count, const char* name) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write:
      for (int i = 0; i < count; i++) ouf << (v[i] ? 1 : 0) << ' ';
      end_line(" ", name);
      break;
    case walk_mode::read:
      for (int i = 0; i < count; i++) v[i] = bolscanNOSN(file_label);
      rln(file_label);
      scan_ok();
      break;
    case walk_mode::copy: for (int i = 0; i < count; i++) copy_member(v[i]); break;
    case walk_mode::check: break;
  }
}

// The station s and radial r appear only in the written index tag, such as [3][5]. A read does not
// compare them, so a point lands where the loops of walk_file stand, whatever the tag says.
void line_point(float& x, float& y, float& z, int s, int r, int EN) {
  if (!live()) return;
  switch (mode) {
    case walk_mode::write:
      ouf << std::setprecision(4) << std::setw(8) << x << ' ' << std::setw(8) << y << ' ' << std::setw(8) << z
          << ' ' << " [" << s << "][" << r << "]\n";
      break;
    case walk_mode::read:
      x = fltscanNOSN(file_label);
      y = fltscanNOSN(file_label);
      z = fltscanNOSN(file_label);
      rln(file_label);
      if (scan_ok()) {
        check_value(x, ANY_FINITE, "body point", EN);
        check_value(y, ANY_FINITE, "body point", EN);
        check_value(z, ANY_FINITE, "body point", EN);
      }
      break;
    case walk_mode::copy: copy_member(x); copy_member(y); copy_member(z); break;
    case walk_mode::check:
      check_value(x, ANY_FINITE, "body point", EN);
      check_value(y, ANY_FINITE, "body point", EN);
      check_value(z, ANY_FINITE, "body point", EN);
      break;
  }
}

// ---- sections

void walk_part(int check, int EN, const char* label) {
  // The lines of one lifting part. Which lines exist depends on EN, and how many values a row
  // holds depends on the element count read just before it, so the order here is part of the file
  // format.
  planestruct& p = *rec;
  std::string marker = std::string(" checkpoint, ") + label;
  line_checkpoint(check, marker.c_str());
  line_text(p.Rafl0[EN], "the root airfoil name");
  line_text(p.Rafl1[EN], "the root airfoil name");
  line_text(p.Tafl0[EN], "the tip airfoil name");
  line_text(p.Tafl1[EN], "the tip airfoil name");
  // Parts 0 to 3 are the propellers and carry eight lines that no other part has. Moving this
  // limit would shift every following line against existing files.
  if (EN <= 3) {
    line_int(p.propdir[EN], "rotation dir");
    line_flt(p.numblades[EN], 0, ANY_FINITE, "number blades", EN);
    if (live() && (mode == walk_mode::read || mode == walk_mode::check)) {
      // Two drawing points per blade in rows of 18: at most 9 blades; a propeller the aircraft
      // has needs at least one.
      const float blades = p.numblades[EN];
      // During a load the record starts zeroed, so record_has_part can judge only by members whose
      // lines came earlier; those of later lines are still zero. The engine lines precede the
      // parts in the file.
      const float least = record_has_part(p, EN) ? 1.0f : 0.0f;
      // Stated as the negation of the accepted range, so that a NaN, which fails every comparison,
      // would be refused too.
      if (!(blades >= least && blades < 10.0f))
        refuse(std::string("the blade count of ") + part_name(EN) + " is " + number_text(blades) + "; it must be " +
               (least > 0.0f ? "1" : "0") + " to 9.");
    }
    line_flt(p.des_adv[EN], 1, DESIGN_ADVANCE, "design advance per rev (inches)", EN);
    line_flt(p.des_rpm[EN], 1, ENGINE_RPM, "design rpm", EN);
    line_flt(p.des_vel[EN], 1, DESIGN_SPEED, "design speed (kt)", EN);
    line_flt(p.minpitch[EN], 0, ANGLE, "flat pitch", EN);
    line_flt(p.maxpitch[EN], 0, ANGLE, "open pitch", EN);
  }
  line_int(p.sweep1[EN], "sweep1, deg");
  line_int(p.sweep2[EN], "sweep2, deg");
  line_int(p.dihed[EN], "dihedral, deg");
  // These three are whole numbers that line_int does not limit, so the bounds are applied here,
  // before the walk goes on.
  if (live()) {
    // Whole degrees: every setting a design can hold lies within one turn either way.
    bound_int(p.sweep1[EN], -360, 360, std::string("the sweep of ") + part_name(EN));
    bound_int(p.sweep2[EN], -360, 360, std::string("the swept setting of ") + part_name(EN));
    bound_int(p.dihed[EN], -360, 360, std::string("the dihedral of ") + part_name(EN));
  }
  line_flt(p.semilen[EN], 1, ANY_FINITE, "semi-length, ft", EN);
  line_flt(p.Croot[EN], 2, ANY_FINITE, "cr, ft", EN);
  line_flt(p.Ctip[EN], 2, ANY_FINITE, "ct, ft", EN);
  line_flt(p.xarm[EN], 1, ANY_FINITE, "long arm, ft", EN);
  line_flt(p.yarm[EN], 1, ANY_FINITE, "lat  arm, ft", EN);
  line_flt(p.zarm[EN], 1, ANY_FINITE, "vert arm, ft", EN);
  line_flag(p.diffRe[EN], "RE file interp");
  line_flag(p.diffRT[EN], "root/tip file interp");
  line_int(p.varsweepEQ[EN], "variable sweep");
  line_int(p.els[EN], "integ sections");
  if (live()) {
    // Zero elements are refused only when a part the aircraft has is read for flight. A design
    // read, and the check before a save, accept a part with no elements yet.
    const int least = rules == ACF_FOR_FLIGHT && mode == walk_mode::read && record_has_part(p, EN) ? 1 : 0;
    bound_int(p.els[EN], least, PLN_ELS, std::string("the element count of ") + part_name(EN));
  }
  // A refused element count ends the part here. The clamp that follows matters when writing and
  // copying, where bound_int does nothing: a count of -3 becomes 0, and one above PLN_ELS becomes
  // PLN_ELS.
  if (!live()) return;
  // Whatever the mode, a row never runs past the arrays.
  const int count = p.els[EN] < 0 ? 0 : (p.els[EN] > PLN_ELS ? PLN_ELS : p.els[EN]);
  row_flt(p.anginc[EN], count, "angle incidence", EN);
  // Wings (4 to 7) have six flag rows, horizontal stabilizers (8 and 9) three, vertical
  // stabilizers (10 and 11) one and propellers none. A row added for one group must be added for
  // both directions at once, which this shared walk does by itself.
  if (EN >= 4 && EN <= 7) {
    row_flag(p.ailn[EN], count, "ailn");
    row_flag(p.splr[EN], count, "splr");
    row_flag(p.flap[EN], count, "flap");
    row_flag(p.slat[EN], count, "slat");
    row_flag(p.sbrk[EN], count, "sbrk");
    row_flag(p.drud[EN], count, "drud");
  } else if (EN == 8 || EN == 9) {
    row_flag(p.elev[EN], count, "elev");
    row_flag(p.flap[EN], count, "flap");
    row_flag(p.slat[EN], count, "slat");
  } else if (EN == 10 || EN == 11) {
    row_flag(p.rudd[EN], count, "rudd");
  }
}

// Indexed by EN, so the order must match the part numbering. The labels end up in the written
// checkpoint lines only.
const char* const part_labels[PLN_LIFTING_PARTS] = {"prop1EN", "prop2EN", "prop3EN", "prop4EN", "wng1lEN", "wng1rEN",
                                                    "wng2lEN", "wng2rEN", "hstblEN", "hstbrEN", "vstb1EN", "vstb2EN"};

// The instrument panel's selectors pick drawings and scales; a value outside them has none.
void bound_panel(const planestruct& p) {
  // The lowest code is 1 in each case, so a record that is still all zero cannot be saved until
  // its panel settings are filled in.
  bound_int(p.paneltype, 1, 2, "the panel type");
  bound_int(p.radiotype, 1, 2, "the radio arrangement");
  bound_int(p.AStype, 1, 3, "the airspeed-indicator type");
  bound_int(p.supptype, 1, 7, "the supplementary-instrument type");
  bound_int(p.HUDtype, 1, 3, "the head-up display type");
  bound_int(p.VVItype, 1, 2, "the vertical-speed indicator type");
}

// The whole file in order, from the value after the version line on.
void walk_file() {
  planestruct& p = *rec;

  // Checkpoint numbers rise by one per section. The lifting parts use 102 + EN, so parts 0 to 11
  // fill 102 to 113, and the foils section follows with 114.
  line_checkpoint(100, " checkpoint: INSTRUMENTS");
  // On a load the record's aircraft type comes from this line. The kind in the file's head does
  // not decide it, as read_aircraft_file opens with FILE_TYPE_ANY.
  line_flag(p.is_heli, "aircraft type, plane/helicopter");
  line_text(p.tailnum, "the tail number");
  line_int(p.asi_units, "indication type, 1=mph, 2=kts");
  line_flt(p.Vso, 0, SPEED, "Vso");
  line_flt(p.Vs, 0, SPEED, "Vs");
  line_flt(p.Vfe, 0, SPEED, "Vfe");
  line_flt(p.Vno, 0, SPEED, "Vno");
  line_flt(p.Vne, 0, SPEED, "Vne");
  line_flt(p.Mmo, 2, MACH, "Mmo");
  line_flt(p.pex, 1, ANY_FINITE, "pe long arm, pos aft");
  line_flt(p.pey, 1, ANY_FINITE, "pe lat arm, pos right");
  line_flt(p.pez, 1, ANY_FINITE, "pe vert arm, pos up");
  line_int(p.paneltype, "paneltype");
  line_int(p.radiotype, "radiotype");
  line_int(p.AStype, "AS type");
  line_int(p.supptype, "layout type");
  line_int(p.HUDtype, "HUD type");
  line_int(p.VVItype, "VVI type");
  if (live()) bound_panel(p);
  // Panel locations count from 1. Element 0 of the array is not in the file, so a load leaves it
  // zero and a copy leaves the target's value alone.
  for (int loc = 1; loc <= 8; loc++) {
    line_int(p.ins_of_loc[loc], "ins in this loc");
    if (live())
      bound_int(p.ins_of_loc[loc], 0, 8, "the instrument code in panel location " + std::to_string(loc));
  }
  line_flag(p.ff_hydraulic, "ff hydraulic");
  line_flag(p.ff_stickshaker, "ff stick-shaker");

  line_checkpoint(101, " checkpoint: POWERPLANT");
  line_int(p.entype, "engine type");
  // The code is tested right after its line, so a bad one stops the walk before any later line is
  // scanned.
  if (live()) bound_int(p.entype, 0, 3, "the engine type");
  line_int(p.bypass, "engine bypass");
  line_int(p.numen, "number engines");
  if (live()) bound_int(p.numen, 0, PLN_PROPS, "the engine count");
  line_flt(p.pmax, 1, POWER, "max power");
  line_flt(p.critalt, 0, ALTITUDE, "crit alt");
  line_flt(p.omegamin, 0, ENGINE_RPM, "rpm lo");
  line_flt(p.omegamax, 0, ENGINE_RPM, "rpm hi");
  line_flt(p.omegamingreen, 0, ENGINE_RPM, "rpm lo green");
  line_flt(p.omegamaxgreen, 0, ENGINE_RPM, "rpm hi green");
  line_flt(p.tmax, 0, FORCE, "max thrust");
  line_flt(p.spooltime, 0, DURATION, "spool time");
  line_flt(p.facejet, 0, AREA, "jet face area");
  line_flt(p.burnerinc, 0, FORCE, "afterburner inc");
  line_int(p.revthrustEQ, "revthrustEQ thrust, 0/1");
  line_flt(p.vertcant[0], 1, ANGLE, "vert cant 0");
  line_flt(p.sidecant[0], 1, ANGLE, "side cant 0");
  line_flt(p.vertcant[1], 1, ANGLE, "vert cant 1");
  line_flt(p.sidecant[1], 1, ANGLE, "side cant 1");
  line_flt(p.trotor_rat, 1, GEAR_RATIO, "tail rotor rat");
  line_int(p.vectEQ, "vectored thrust, 0/1");
  // The one line whose label follows a tab instead of a space.
  line_int(p.varpitchEQ, "variable-pitch prop", "\t");

  // Parts come in EN order without exception; a part the aircraft does not have still takes up its
  // lines.
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) walk_part(102 + EN, EN, part_labels[EN]);

  line_checkpoint(114, " checkpoint: FOILS");
  line_text(p.flap_str, "the flap file name");
  if (live()) {
    if (mode == walk_mode::read) {
      // Written as a whole number, read as a floating value and truncated.
      const float type = fltscan(file_label);
      if (scan_ok()) {
        // The cast drops the fraction towards zero, so the open interval from -1 to 2 is exactly
        // what yields 0 or 1: -0.5 and 0.9 become 0, and 1.9 becomes 1. The test must precede the
        // cast, because converting a float that does not fit an int is undefined.
        if (!(type > -1.0f && type < 2.0f))
          refuse("the horizontal-stabilizer type is " + number_text(type) + "; it must be 0 or 1.");
        else
          p.hstabtype = static_cast<int>(type);
      }
    } else {
      line_int(p.hstabtype, "hstabtype (0=stabilizer,trimmable or not, 1=stabilator)");
      // Takes effect in the check walk; in the write and copy walks bound_int returns at once.
      bound_int(p.hstabtype, 0, 1, "the horizontal-stabilizer type");
    }
  }
  line_flt(p.hstbtrimmax, 1, ANGLE, "flying stabilizer maximum trim deflection");

  line_checkpoint(115, " checkpoint: CONTROLS");
  // Six lines in a row carry the same label, so nothing but their order tells the surfaces apart.
  line_flt(p.ailn_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.elev_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.rudd_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.splr_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.drud_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.sbrk_crat, 2, CHORD_RATIO, "chord rat");
  line_flt(p.ailn_up, 1, ANGLE, "ailn up");
  line_flt(p.ailn_dn, 1, ANGLE, "ailn dn");
  line_flt(p.elev_up, 1, ANGLE, "elev up");
  line_flt(p.elev_dn, 1, ANGLE, "elev dn");
  line_flt(p.rudd_def, 1, ANGLE, "rudd def");
  line_flt(p.splr_def, 1, ANGLE, "splr def");
  line_flt(p.drud_def, 1, ANGLE, "drud def");
  line_flt(p.sbrk_def, 1, ANGLE, "sbrk def");
  line_flt(p.slat_inc, 0, ANGLE, "slat_inc");
  line_int(p.con_smooth, "con surf type");

  line_checkpoint(116, " checkpoint: FUSE");
  line_flt(p.fuse_cd, 3, DRAG_COEFFICIENT, "cd fuse");
  line_int(p.fusewash, "fuse in propwash 0/1");
  line_int(p.nace_eq, "nace-equipped");
  line_int(p.misc_eq, "misc-equipped");
  line_flt(p.misc_x, 1, ANY_FINITE, "misc-x");
  line_flt(p.misc_y, 1, ANY_FINITE, "misc-y");
  line_flt(p.misc_z, 1, ANY_FINITE, "misc-z");
  // Only these three radii are stored. The other elements of body_r are zero after a load and are
  // left untouched in the target of a copy.
  line_flt(p.body_r[12], 1, ANY_FINITE, "fuse rad");
  line_flt(p.body_r[13], 1, ANY_FINITE, "nace rad");
  line_flt(p.body_r[17], 1, ANY_FINITE, "misc rad");
  // Every body writes PLN_FILE_STATIONS times PLN_RADIALS points, used or not. The file holds
  // neither number, so changing one of them would make existing files unreadable from here on.
  for (int EN = PLN_FIRST_BODY; EN < PLN_PARTS; EN++)
    for (int s = 0; s < PLN_FILE_STATIONS; s++)
      for (int r = 0; r < PLN_RADIALS; r++) line_point(p.body_x[EN][s][r], p.body_y[EN][s][r], p.body_z[EN][s][r], s, r, EN);

  line_checkpoint(117, " checkpoint: WEIGHT&BAL");
  line_flt(p.cgx, 1, ANY_FINITE, "long cg");
  line_flt(p.cgz, 1, ANY_FINITE, "vert cg");
  line_flt(p.m_empty, 0, MASS, "empty weight");
  line_flt(p.m_max, 0, MASS, "max weight");
  line_flt(p.m_fuel, 0, MASS, "fuel weight");
  line_flt(p.m_jettison, 0, MASS, "water weight");

  line_checkpoint(118, " checkpoint: GEAR");
  line_int(p.gearEQ, "gear equipped Y/N");
  line_int(p.retractEQ, "gear retractible");
  line_int(p.skidEQ, "pln.skidEQ");
  line_flt(p.nwsteer, 1, ANGLE, "max nosewheel steering, deg");
  line_flt(p.sgear, 1, AREA, "sgear, ft*ft");
  line_flt(p.ngearx, 1, ANY_FINITE, "ngear long arm");
  line_flt(p.ngearz, 1, ANY_FINITE, "ngear vert arm");
  line_flt(p.mgearx, 1, ANY_FINITE, "mgear long arm");
  line_flt(p.mgeary, 1, ANY_FINITE, "mgear lat  arm");
  line_flt(p.mgearz, 1, ANY_FINITE, "mgear vert arm");
  line_flt(p.skidx, 1, ANY_FINITE, "skidx");
  line_flt(p.skidy, 1, ANY_FINITE, "skidy");
  line_flt(p.skidz, 1, ANY_FINITE, "skidz");
  line_flt(p.skidl, 1, ANY_FINITE, "skidl");

  line_checkpoint(119, " checkpoint: SPECIAL CONTROLS");
  line_flt(p.jatox, 1, ANY_FINITE, "JATO long arm");
  line_flt(p.jatoz, 1, ANY_FINITE, "JATO vert arm");
  line_flt(p.jatotheta, 0, WIDE_ANGLE, "JATO angle (0=long axis aft)");
  line_flt(p.jatothrust, 0, FORCE, "JATO thrust");
  line_flt(p.jatodur, 0, DURATION, "JATO duration");
  line_flt(p.stabroll, 1, ANGLE, "stab diff deflection");
  line_flt(p.ailpitch, 1, ANGLE, "ail def with pitch");
  line_flt(p.ailflaps, 0, ANGLE, "ail def with flaps");
  line_int(p.antiiceEQ, "anti-ice eq");
  line_int(p.arrestingEQ, "arresting gear eq");
  line_int(p.bitchinbettyEQ, "bitchin' betty eq");
  line_int(p.autosbrkEQ, "auto speedbrake deploy");
  line_int(p.autofbrkEQ, "auto brake deploy");
  line_int(p.autosweepEQ, "auto wing-sweep with flaps");
  line_int(p.autoslatEQ, "auto slat with flaps");
  line_flt(p.speedbrake_area, 0, AREA, "fuselage speedbrake area");
  line_flt(p.chute_area, 0, AREA, "chute area");

  line_checkpoint(120, " checkpoint: VTOL CONTROLS");
  line_flt(p.elevcyclic, 0, WIDE_ANGLE, "elevcyclic");
  line_flt(p.ailncyclic, 0, WIDE_ANGLE, "ailncyclic");
  line_flt(p.puffL, 0, MOMENT, "puffer L");
  line_flt(p.puffM, 0, MOMENT, "puffer M");
  line_flt(p.puffN, 0, MOMENT, "puffer N");

  line_checkpoint(121, " checkpoint: ART STAB");
  line_flt(p.ASloV, 0, BLEND_SPEED, "ASloV");
  line_flt(p.AShiV, 0, BLEND_SPEED, "AShiV");
  // In each pair the limit on the command comes first and the gain second. Swapping the arguments
  // would also swap the ranges: a command of 250 is allowed in first place but refused in second.
  line_pair(p.ASmaxp1, p.ASp1, "ptch 1");
  line_pair(p.ASmaxh1, p.ASh1, "hdng 1");
  line_pair(p.ASmaxr1, p.ASr1, "roll 1");
  line_pair(p.ASmaxp2, p.ASp2, "ptch 2");
  line_pair(p.ASmaxh2, p.ASh2, "hdng 2");
  line_pair(p.ASmaxr2, p.ASr2, "roll 2");

  // The sounds section: written for the file's fixed length, read by nobody.
  if (mode != walk_mode::write) return;
  line_checkpoint(122, " checkpoint: SOUNDS");
  line_fixed("engine sound file");
  line_fixed("wind sound file");
  line_fixed("flap sound file");
  line_fixed("gear sound file");
  line_fixed("touchdown sound file");
}

// Clears the failure flag but not the message lines, which is why the loading and saving functions
// call clear_error themselves. The path is kept as a pointer, so it must stay valid for the whole
// walk; a null one becomes an empty text.
void start_walk(walk_mode new_mode, planestruct* record, const char* label) {
  mode = new_mode;
  rec = record;
  file_label = label ? label : "";
  failed = false;
}

// Why inf_open refused the file: it cannot be read, is not of the format, is of another version or
// ends within its head.
void explain_open_failure(const char* path) {
  // Examines the file again by its path to learn the reason, since inf_open reports only success
  // or failure here.
  const file_head head = examine_file_head(path, FILE_TYPE_ANY, ACF_VERSION);
  switch (head.fault) {
    case file_head_fault::unreadable:
    case file_head_fault::read_failed: {
      // An unreadable file may come without a system reason, and this text then keeps the message
      // complete.
      const std::string why = head.why.empty() ? "a read failed" : head.why;
      set_error("The aircraft file could not be opened:", path, ("The file cannot be read: " + why + ".").c_str(), "");
      return;
    }
    case file_head_fault::empty: set_error("This is not an aircraft file:", path, "The file is empty.", ""); return;
    case file_head_fault::cut_short:
      set_error("The aircraft file could not be loaded:", path, "It is cut short: it ends within its version line.",
                "The file is damaged or not an aircraft file.");
      return;
    case file_head_fault::other_version:
      set_error("The following file is the wrong version for this version of Aviotra:", path,
                "Throw that file away. You should only use the files that came with the program.", "");
      return;
    // Any other fault gets the bare statement, with no further reason on the third line.
    default: set_error("This is not an aircraft file:", path, "", ""); return;
  }
}

}  // namespace

// ---- writing

void spitapart(int check, int EN, const char* label) {
  // An EN outside the lifting parts writes nothing. The output stream must already be open, and
  // its number format is used as found: unlike write_aircraft_file, this sets no fixed notation
  // and makes no check first.
  if (EN < 0 || EN >= PLN_LIFTING_PARTS) return;
  start_walk(walk_mode::write, &pln, pln.C_path);
  walk_part(check, EN, label);
}

// Returns nonzero only if the check passes, the file opens and ouf_close reports success. A
// refused value is shown to the user here; when opening or closing fails, this function just
// returns 0.
int write_aircraft_file(const char* path) {
  clear_error();
  start_walk(walk_mode::check, &pln, path);
  walk_file();
  if (failed) {
    alert_aircraft_file_error();
    return 0;
  }

  if (!ouf_open(path, pln.is_heli ? ACF_KIND_HELICOPTER : ACF_KIND_AIRPLANE, ACF_VERSION)) return 0;
  // Other writers rely on the stream's precision as they left it.
  const std::streamsize precision = ouf.precision();
  // Saved before the next line changes them, and put back after the walk together with the
  // precision.
  const std::ios_base::fmtflags flags = ouf.flags();
  // Fixed notation makes the precision count decimals, and right alignment pads on the left:
  // 3.14159 at two decimals and width 6 is written as "  3.14".
  ouf << std::fixed << std::noshowpoint << std::noshowpos << std::right;
  // The same walk again, now producing output. Nothing refuses a value in write mode, so it cannot
  // stop halfway through the list.
  start_walk(walk_mode::write, &pln, path);
  walk_file();
  ouf.precision(precision);
  ouf.flags(flags);
  // The result of closing decides the result of the save.
  return ouf_close();
}

// ---- reading

void set_aircraft_value_remedy(const char* remedy) { value_remedy = remedy ? remedy : ""; }

// Reads one part into the record of the current read walk, so it returns 0 unless the last walk
// started was a read. After a failure in that walk it scans nothing and returns 0 as well.
int grabapart(int check, int EN) {
  if (!rec || mode != walk_mode::read || EN < 0 || EN >= PLN_LIFTING_PARTS) return 0;
  walk_part(check, EN, part_labels[EN]);
  return failed ? 0 : 1;
}

// Expects inf to be open and already past the version line. On failure the record keeps the values
// read up to that point, so callers should use it only when 1 is returned.
int read_aircraft_stream(const char* path, planestruct* record, int read_rules) {
  clear_error();
  // The file does not cover every member, and rows may be shorter than their arrays; zeroing gives
  // all of those a known value.
  std::memset(record, 0, sizeof *record);
  // Must be set before the walk, because walk_part uses it to choose the least element count.
  rules = read_rules;
  start_walk(walk_mode::read, record, path);
  scan_soft_begin();
  walk_file();
  // Asks for a scanner fault one last time, before the soft scan is ended.
  scan_ok();
  scan_soft_end();
  inf.close();
  // Closing does not reset the end-of-file and error flags, and inf is shared with later reads.
  inf.clear();
  return failed ? 0 : 1;
}

int read_aircraft_file(const char* path, planestruct* record, int read_rules) {
  clear_error();
  // A failed open also leaves the record zeroed, so no values of a previous aircraft remain in it.
  // The stream is closed before the file is examined again. The message is only stored; showing it
  // is up to the caller.
  if (!inf_open(path, FILE_TYPE_ANY, ACF_VERSION, 0)) {
    inf.close();
    inf.clear();
    std::memset(record, 0, sizeof *record);
    explain_open_failure(path);
    return 0;
  }
  return read_aircraft_stream(path, record, read_rules);
}

void explain_aircraft_open_failure(const char* path) {
  clear_error();
  explain_open_failure(path);
}

const char* aircraft_file_error(int line) { return line >= 0 && line < 4 ? error_line[line] : ""; }

void alert_aircraft_file_error() {
  // Shows whatever was stored last, so it belongs directly after the call that failed.
  MACIBM_alert(error_line[0], error_line[1], error_line[2], error_line[3], 0);
}

void copy_aircraft_file_members(const planestruct* from, planestruct* to) {
  // Copying a record onto itself would hand memcpy overlapping memory, which is undefined.
  if (from == to) return;
  // Dropping const is acceptable because copy mode only reads from *rec. Members that have no line
  // in the file keep the target's values, and no range is tested on the way.
  start_walk(walk_mode::copy, const_cast<planestruct*>(from), "");
  copy_to = to;
  walk_file();
  // The target belongs to the caller, so no pointer to it is kept after the walk.
  copy_to = nullptr;
}
