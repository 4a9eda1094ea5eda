/*
 * Describes each design window as a table of widgets bound to members of `pln`, and draws, edits
 * and range-checks the design through those tables. The tables are built once, at the first
 * request, and hold pointers into `pln`. handlewindowclick walks a window's table, either to draw
 * it or to act on the click at msc.mx, msc.my, and then runs the copies that keep dependent parts
 * equal. The same tables supply the limits for bring_design_into_field_ranges and the positions of
 * boxes, labels and units. Body windows also share their end types and the last radius seen
 * between calls.
 */
#include "screens.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "HL_BTN.h"
#include "HL_FILE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "body_edits.h"
#include "plat_window.h"
#include "shell.h"

// The first column is the window number that build_table switches on, and the last is 1 for a
// helicopter window. The numbers follow the menu positions, with gaps at the separators: airplane
// item 309 matches window 9, while a helicopter's Standard items add 34 to the position, so 311
// matches window 45.
const design_window design_windows[DESIGN_WINDOW_COUNT] = {
    {1, "Viewpoint", 590, 433, 128, 0},
    // 534 high, no more: with its frame it fills the program window under the menu bar.
    {2, "Panel", 662, 534, 155, 0},
    {4, "Force Feedback", 385, 152, 153, 0},
    {6, "Engines", 437, 509, 129, 0},
    {7, "Propellers", 499, 483, 148, 0},
    {9, "Wing 1", 472, 326, 130, 0},
    {10, "Wing 2", 472, 326, 130, 0},
    {11, "Horizontal Stab or Canard", 472, 333, 131, 0},
    {12, "Vertical Stab 1", 473, 264, 132, 0},
    {13, "Vertical Stab 2", 473, 264, 132, 0},
    {15, "Control Geometry", 686, 326, 133, 0},
    {17, "Fuselage", 608, 411, 149, 0},
    {18, "Nacelles", 346, 382, 154, 0},
    {19, "Fuel Tanks or Floats", 346, 513, 140, 0},
    {21, "Weight & Balance", 403, 346, 150, 0},
    {23, "Landing Gear", 460, 403, 151, 0},
    {24, "EXPERT: Propeller", 525, 111, 152, 0},
    {25, "EXPERT: Wing 1", 524, 155, 134, 0},
    {26, "EXPERT: Wing 2", 524, 155, 134, 0},
    {27, "EXPERT: Horizontal Stab or Canard", 524, 155, 135, 0},
    {28, "EXPERT: Vertical Stab 1", 524, 110, 136, 0},
    {29, "EXPERT: Vertical Stab 2", 524, 110, 136, 0},
    {31, "EXPERT: Special Controls", 657, 524, 137, 0},
    {32, "EXPERT: VTOL Controls", 484, 330, 138, 0},
    {34, "EXPERT: Artificial Stability System", 726, 505, 139, 0},
    {35, "Viewpoint", 590, 208, 141, 1},
    {36, "Panel", 662, 534, 155, 1},
    {38, "Force Feedback", 385, 152, 153, 1},
    {40, "Engine", 437, 279, 142, 1},
    {41, "Main Rotor", 499, 483, 148, 1},
    {42, "Tail Rotor", 499, 483, 148, 1},
    {43, "Rotor System", 507, 325, 143, 1},
    {45, "Horizontal Stab", 462, 153, 144, 1},
    {46, "Vertical Stab 1", 473, 152, 145, 1},
    {47, "Vertical Stab 2", 473, 152, 145, 1},
    {49, "Fuselage", 608, 411, 149, 1},
    {50, "Nacelles", 346, 382, 154, 1},
    {51, "Fuel Tanks or Floats", 346, 513, 140, 1},
    {53, "Weight & Balance", 403, 346, 150, 1},
    {55, "Landing Gear", 460, 403, 151, 1},
    {56, "Skid", 423, 247, 146, 1},
    {57, "EXPERT: Main Rotor", 525, 111, 152, 1},
    {58, "EXPERT: Tail Rotor", 525, 111, 152, 1},
    {59, "EXPERT: Horizontal Stab", 524, 110, 147, 1},
    {61, "EXPERT: Stability-Augmentation", 726, 505, 139, 1},
};

// Gives null for a number no window has, such as 3, which is a separator's position.
const design_window* find_design_window(int index) {
  for (const design_window& w : design_windows)
    if (w.index == index) return &w;
  return nullptr;
}

// Indexed by the number kept in pln.ins_of_loc, with 0 for an empty location. fiddle_ins_loc draws
// one name per row in this order, so reordering the names would change what a stored number means.
const char* const instrument_names[9] = {"      NONE\t\t",     "    airspeed\t\t",  " artifcl horizon\t",
                                         "    altimeter\t\t",  "  supplementary\t", "    turn-slip\t\t",
                                         " directional gyro\t", "  vertical speed\t", "      A.D.F.\t\t"};

// Locations 1 to 8 fill two rows of four. Location 6 gives column (6 - 1) % 4 = 1, so x = 130, and
// being above 4 it lies in the lower row at y = 430.
void instrument_location(int c, int* x, int* y) {
  const int column = (c - 1) % 4;
  *x = 130 * column;
  *y = c <= 4 ? 300 : 430;
}

namespace {

// The window's own widgets (WIDGET_SPECIAL).
enum special_widget {
  SPECIAL_PROP_CHORD = 1,    // propeller chord, shown in inches
  SPECIAL_BODY_RADIUS,       // body editing radius: a change redraws every section
  SPECIAL_HELI_ENGINE_TYPE,  // reciprocating (1) or turboprop (2)
  SPECIAL_HELI_ENGINES,      // engine count through a float copy
  SPECIAL_MAST_TILT,         // mast tilt from vertical, stored as 90 - vertcant[0]
  SPECIAL_INSTRUMENT_LOCATION,
  SPECIAL_RADIO_ARRANGEMENT,
  // handle_special does nothing for this one, but the range pass and field_box still use its
  // member, digits and position.
  SPECIAL_DRAWN_ELSEWHERE,   // a box of the background whose widget the window's code handles
};

// Formats of the fields other code draws: an engine's position, an element's incidence and a body
// station's x.
constexpr int ENGINE_ARM_DIGITS = 4, ENGINE_ARM_DECIMALS = 1;
// Used both where insecbtn draws the field and where bring_into_field_range limits the member. If
// the two differed, the range pass would admit values that the field cannot show.
constexpr int INCIDENCE_DIGITS = 3, INCIDENCE_DECIMALS = 1;
constexpr int STATION_DIGITS = 4, STATION_DECIMALS = 1;

// Body windows share these for as long as the program runs: open (0) or closed (1) ends.
int nosetype = 0;
// These belong to the windows and not to the design, so they are not part of `pln`.
// handlewindowclick turns them into the stations drawn as closed ends.
int tailtype = 0;
// Starts below the smallest radius, 0.1, so the first body window handled redraws in full. One
// value serves the three bodies, so going to a body with another radius forces a redraw too.
float radius_seen = -1.0f;
// One path buffer shared by the file widgets. The design keeps just the file name, in the widget's
// own text.
char foil_path[PLN_NAME_LEN];

// An airfoil or flap file is named in the aircraft file on a line of its own: a name with a line
// break in it would end that line early, so it is refused when chosen and the design keeps the
// file it named.
void choose_foil_file(const screen_widget& w, int all) {
  char before[PLN_NAME_LEN];
  // instringbtn writes the chosen name straight into the record, so the old one must be saved
  // before the call.
  std::snprintf(before, sizeof before, "%s", w.text);
  if (!instringbtn(w.x, w.y, w.text, PLN_NAME_LEN, w.path, sizeof foil_path, all, w.file_kind)) return;
  // The bounded length keeps the search inside the member's PLN_NAME_LEN characters even when no
  // terminator is among them.
  const std::size_t length = strnlen(w.text, PLN_NAME_LEN);
  if (!std::memchr(w.text, '\n', length) && !std::memchr(w.text, '\r', length)) return;
  const std::string chosen(w.text, length);
  std::snprintf(w.text, PLN_NAME_LEN, "%s", before);
  MACIBM_alert("This file cannot be named in the aircraft file:", chosen.c_str(),
               "Its name holds a line break, which would end the name's line in the file.",
               "Rename the file in its folder, then choose it again.", 0);
  // Called once more with `all` set, so that the restored name is drawn over the refused one.
  instringbtn(w.x, w.y, w.text, PLN_NAME_LEN, w.path, sizeof foil_path, 1, w.file_kind);
}

// Each row holds the body part, its number of stations and the position of its radius field.
// build_table and find_body_window pick rows by position, so the order must stay as it is.
const body_window body_windows[] = {
    {12, 9, 256, 32},  // fuselage
    {13, 5, 167, 79},  // nacelles
    {17, 5, 167, 79},  // fuel tanks or floats
};

// ---- table builders

screen_widget field(int x, int y, float* member, int digits, int decimals, int sign, const char* label,
                    const char* unit, label_side side = LABEL_ABOVE) {
  // Members not set here stay zero or null. In particular `ranged` stays false, which makes
  // field_range work out the limits from the digits, decimals and sign.
  screen_widget w{};
  w.kind = WIDGET_FIELD;
  w.x = x;
  w.y = y;
  w.number = member;
  w.digits = digits;
  w.decimals = decimals;
  w.sign = sign;
  w.label = label;
  w.unit = unit;
  w.side = side;
  return w;
}

screen_widget ranged(int x, int y, float* member, int digits, int decimals, int sign, float lo, float hi,
                     const char* label, const char* unit, label_side side = LABEL_ABOVE) {
  // The digits still set the width of the box, but field_range now takes lo and hi instead of what
  // the digits could hold.
  screen_widget w = field(x, y, member, digits, decimals, sign, label, unit, side);
  w.ranged = true;
  w.lo = lo;
  w.hi = hi;
  return w;
}

// The member is a whole number, so it goes into `flag` and `number` stays null. The range pass
// therefore leaves angles alone; handle_widget wraps them into the shown range instead. The sign
// is set because the field shows -179 to 180.
screen_widget angle(int x, int y, int* member, const char* label, label_side side = LABEL_ABOVE) {
  screen_widget w{};
  w.kind = WIDGET_ANGLE;
  w.x = x;
  w.y = y;
  w.flag = member;
  w.digits = 3;
  w.sign = 1;
  w.label = label;
  w.unit = "deg";
  w.side = side;
  return w;
}

// choice[2] stays null, and that is how handle_widget tells a two-way choice from a three-way one.
// The member holds 0 for the first text and 1 for the second.
screen_widget choice(int x, int y, int* member, const char* c0, const char* c1, int dx, int width, const char* label,
                     label_side side = LABEL_LEFT) {
  screen_widget w{};
  w.kind = WIDGET_CHOICE;
  w.x = x;
  w.y = y;
  w.flag = member;
  w.choice[0] = c0;
  w.choice[1] = c1;
  w.first_value = 0;
  w.dx = dx;
  w.width = width;
  w.label = label;
  w.side = side;
  return w;
}

screen_widget no_yes(int x, int y, int* member, const char* label, int width = 30) {
  return choice(x, y, member, " no", "yes", 5, width, label);
}

// Three-way members count from 1, unlike the two-way ones: for the engine type 1 is reciprocating,
// 2 turboprop and 3 jet.
screen_widget choice3(int x, int y, int* member, const char* c0, const char* c1, const char* c2, int dx, int width,
                      const char* label) {
  screen_widget w = choice(x, y, member, c0, c1, dx, width, label);
  w.choice[2] = c2;
  w.first_value = 1;
  return w;
}

// The buttons of a group share one member, and each compares it with its own value. They are
// marked to be handled a second time because a click on a later button would otherwise leave an
// earlier one drawn as still chosen.
screen_widget radio(int x, int y, int* member, int value, const char* label) {
  screen_widget w{};
  w.kind = WIDGET_RADIO;
  w.x = x;
  w.y = y;
  w.flag = member;
  w.value = value;
  w.label = label;
  w.side = LABEL_RIGHT;
  w.repeat = true;
  return w;
}

screen_widget check(int x, int y, int* member, const char* label) {
  screen_widget w{};
  w.kind = WIDGET_CHECK;
  w.x = x;
  w.y = y;
  w.flag = member;
  w.label = label;
  w.side = LABEL_RIGHT;
  return w;
}

// Taking the name as an array reference makes the compiler reject a member of any other length
// than the PLN_NAME_LEN that choose_foil_file relies on.
screen_widget foil_file(int x, int y, char (&name)[PLN_NAME_LEN], int kind, const char* label, label_side side = LABEL_LEFT) {
  screen_widget w{};
  w.kind = WIDGET_FILE;
  w.x = x;
  w.y = y;
  w.text = name;
  w.path = foil_path;
  w.file_kind = kind;
  w.label = label;
  w.side = side;
  return w;
}

screen_widget text(int x, int y, const char* words) {
  screen_widget w{};
  w.kind = WIDGET_TEXT;
  w.x = x;
  w.y = y;
  w.label = words;
  w.side = LABEL_NONE;
  return w;
}

// A frame of the background: x, y, width, height.
screen_widget frame(int x, int y, int width, int height) {
  // The height travels in `digits`, where field_box reads it back for widgets that have no digits
  // of their own.
  screen_widget w{};
  w.kind = WIDGET_FRAME;
  w.x = x;
  w.y = y;
  w.width = width;
  w.digits = height;
  w.side = LABEL_NONE;
  return w;
}

// `value` carries the part whose elements are counted, and part 0 stands for the engines. The
// limits are whole numbers kept as floats in lo and hi, and handle_widget casts them back.
screen_widget count(int part, int x, int y, int* member, int lo, int hi, const char* label) {
  screen_widget w{};
  w.kind = WIDGET_COUNT;
  w.x = x;
  w.y = y;
  w.flag = member;
  w.value = part;
  w.lo = static_cast<float>(lo);
  w.hi = static_cast<float>(hi);
  w.label = label;
  w.side = LABEL_LEFT;
  return w;
}

// A field whose label alone does not say what it is, with the name a note gives it.
screen_widget named(const char* name, screen_widget w) {
  w.name = name;
  return w;
}

// Keeps the geometry, limits and texts of the widget it is given and changes just the kind.
// is_choice and is_number_box can then still tell from choice[0] and digits which shape it has.
screen_widget special(int which, screen_widget w) {
  w.kind = WIDGET_SPECIAL;
  w.special = which;
  return w;
}

using table = std::vector<screen_widget>;

void add_viewpoint(table& t, bool heli) {
  t.push_back(text(20, 14, "TAIL NUMBER"));
  t.push_back(screen_widget{});
  t.back().kind = WIDGET_IDENT;
  t.back().x = 96;
  t.back().y = 30;
  t.back().text = pln.tailnum;
  // field_box takes the width from this: six characters of 10 each.
  t.back().digits = 6;
  t.back().side = LABEL_NONE;
  if (!heli) {
    t.push_back(text(19, 90, "AIRSPEED UNITS"));
    t.push_back(radio(19, 103, &pln.asi_units, 1, "miles per hour"));
    t.push_back(radio(19, 119, &pln.asi_units, 2, "knots"));
    t.push_back(field(48, 148, &pln.Vso, 3, 0, 0, "Vso: stall, flaps down", "kt or mph"));
    t.push_back(field(48, 193, &pln.Vs, 3, 0, 0, "Vs: stall, clean", "kt or mph"));
    t.push_back(field(48, 238, &pln.Vfe, 3, 0, 0, "Vfe: max with flaps out", "kt or mph"));
    t.push_back(field(48, 283, &pln.Vno, 3, 0, 0, "Vno: max structural cruise", "kt or mph"));
    t.push_back(field(48, 328, &pln.Vne, 3, 0, 0, "Vne: never exceed", "kt or mph"));
    t.push_back(field(48, 373, &pln.Mmo, 3, 2, 0, "Mmo: max operating Mach", "Mach"));
  } else {
    // There is no choice of airspeed units here, so the unit is plainly knots.
    t.push_back(field(48, 148, &pln.Vne, 3, 0, 0, "Vne: never exceed", "kt"));
  }
  t.push_back(text(249, 8, "PILOT'S EYE FROM THE REFERENCE"));
  t.push_back(field(249, 28, &pln.pex, 4, 1, 1, "x (aft)", "ft", LABEL_RIGHT));
  t.push_back(field(249, 73, &pln.pey, 4, 1, 1, "y (right)", "ft", LABEL_RIGHT));
  t.push_back(field(249, 118, &pln.pez, 4, 1, 1, "z (up)", "ft", LABEL_RIGHT));
}

void add_panel(table& t) {
  t.push_back(text(17, 36, "PANEL"));
  t.push_back(radio(17, 50, &pln.paneltype, 1, "round instruments"));
  t.push_back(radio(17, 66, &pln.paneltype, 2, "glass screens"));
  t.push_back(text(231, 36, "VERTICAL SPEED SCALE"));
  t.push_back(radio(231, 50, &pln.VVItype, 1, "scale 1"));
  t.push_back(radio(231, 66, &pln.VVItype, 2, "scale 2"));
  t.push_back(text(446, 36, "AIRSPEED DIAL"));
  t.push_back(radio(446, 50, &pln.AStype, 1, "linear"));
  t.push_back(radio(446, 66, &pln.AStype, 2, "compressed"));
  t.push_back(radio(446, 82, &pln.AStype, 3, "linear, wide"));
  t.push_back(text(17, 96, "SUPPLEMENTARY INSTRUMENT"));
  static const char* const supplementary[7] = {"VOR and glideslope", "stormscope",    "moving map",  "radar altimeter",
                                               "variometer",         "weather radar", "radio-magnetic ind."};
  // The stored choices run from 1 while the names are indexed from 0, hence k + 1.
  for (int k = 0; k < 7; k++) t.push_back(radio(17, 110 + 16 * k, &pln.supptype, k + 1, supplementary[k]));
  t.push_back(text(231, 96, "HEAD-UP DISPLAY"));
  t.push_back(radio(231, 110, &pln.HUDtype, 1, "style 1"));
  t.push_back(radio(231, 126, &pln.HUDtype, 2, "none"));
  t.push_back(radio(231, 142, &pln.HUDtype, 3, "style 2"));
  static const char* const location_names[9] = {"",           "LOCATION 1", "LOCATION 2", "LOCATION 3", "LOCATION 4",
                                                "LOCATION 5", "LOCATION 6", "LOCATION 7", "LOCATION 8"};
  for (int c = 1; c <= 8; c++) {
    int x = 0, y = 0;
    instrument_location(c, &x, &y);
    t.push_back(text(x + 30, y - 68, location_names[c]));
    t.push_back(frame(x + 20, y - 52, 108, 96));
    screen_widget w{};
    w.value = c;
    w.x = x;
    w.y = y;
    w.side = LABEL_NONE;
    // Choosing an instrument in one location empties the location that had it, which may already
    // have been drawn in this pass. The second handling redraws it.
    w.repeat = true;
    t.push_back(special(SPECIAL_INSTRUMENT_LOCATION, w));
  }
  t.push_back(text(20, 500, "Each instrument sits in one location only; choosing it moves it there."));
  t.push_back(text(RADIO_BOX_X1, 290, "LEFT AND RIGHT"));
  t.push_back(text(RADIO_BOX_X1, 303, "COLUMNS: CLICK"));
  t.push_back(text(RADIO_BOX_X1, 316, "TO SWAP"));
  t.push_back(frame(RADIO_BOX_X1 - 2, RADIO_BOX_Y1 - 2, RADIO_BOX_X2 - RADIO_BOX_X1 + 3, RADIO_BOX_Y2 - RADIO_BOX_Y1 + 14));
  // No position is set because handle_special uses the fixed RADIO_BOX limits. `repeat` must stay
  // false: the click swaps the two columns, so a second handling would swap them straight back.
  screen_widget w{};
  w.side = LABEL_NONE;
  t.push_back(special(SPECIAL_RADIO_ARRANGEMENT, w));
}

void add_force_feedback(table& t) {
  t.push_back(text(19, 20, "FORCE-FEEDBACK JOYSTICK"));
  t.push_back(text(19, 40, "What the joystick's forces tell the pilot"));
  t.push_back(text(19, 54, "in this aircraft."));
  t.push_back(check(19, 103, &pln.ff_hydraulic, "hydraulic controls"));
  t.push_back(check(19, 119, &pln.ff_stickshaker, "stick shaker"));
}

void add_engines(table& t) {
  t.push_back(choice3(105, 49, &pln.entype, " reciprocating", "   turboprop", "         jet", 41, 95, "engine type"));
  t.push_back(field(305, 28, &pln.vertcant[0], 2, 1, 1, "thrust tilt up", "deg", LABEL_RIGHT));
  // insecbtn draws one column of three position fields for each engine counted here; the three
  // texts that follow label those rows.
  t.push_back(count(0, 125, 69, &pln.numen, 0, 4, "engines"));
  t.push_back(text(8, 110 + 20, "x (aft), ft"));
  t.push_back(text(8, 155 + 20, "y (right), ft"));
  t.push_back(text(8, 200 + 20, "z (up), ft"));
  t.push_back(no_yes(387, 90, &pln.revthrustEQ, "reverse thrust"));
  t.push_back(text(10, 248, "PROPELLER ENGINES"));
  t.push_back(field(89, 267, &pln.pmax, 6, 1, 0, "max power", "hp", LABEL_LEFT));
  t.push_back(field(314, 267, &pln.critalt, 5, 0, 0, "critical alt", "ft", LABEL_LEFT));
  t.push_back(field(99, 308, &pln.omegamax, 5, 0, 0, "max rpm", "", LABEL_LEFT));
  t.push_back(field(99, 353, &pln.omegamin, 5, 0, 0, "idle rpm", "", LABEL_LEFT));
  t.push_back(field(314, 308, &pln.omegamaxgreen, 5, 0, 0, "green top", "rpm", LABEL_LEFT));
  t.push_back(field(314, 353, &pln.omegamingreen, 5, 0, 0, "green low", "rpm", LABEL_LEFT));
  t.push_back(text(10, 401, "JET ENGINES"));
  t.push_back(field(108, 420, &pln.tmax, 6, 0, 0, "max thrust", "lb", LABEL_LEFT));
  t.push_back(field(334, 420, &pln.burnerinc, 5, 0, 0, "burner", "lb", LABEL_LEFT));
  t.push_back(field(95, 461, &pln.facejet, 3, 0, 0, "intake area", "ft2", LABEL_LEFT));
  t.push_back(field(262, 461, &pln.spooltime, 2, 0, 0, "spool-up", "s", LABEL_LEFT));
  t.push_back(choice(335, 482, &pln.bypass, "high-bypass", " low-bypass", 33, 82, "", LABEL_NONE));
}

void add_propeller(table& t, int p) {
  t.push_back(ranged(76, 29, &pln.numblades[p], 1, 0, 0, 2.0f, 9.0f, "blades", "", LABEL_LEFT));
  t.push_back(no_yes(287, 50, &pln.varpitchEQ, "variable pitch"));
  // A radius and chord of 0 are no propeller, as a jet's: the shipped twin-jet holds them.
  t.push_back(ranged(292, 73, &pln.semilen[p], 3, 1, 0, 0.0f, 99.9f, "radius", "ft", LABEL_LEFT));
  // The limits apply to the number shown, in inches, while the member is in feet. The upper limit
  // of 99.9 is thus stored as 99.9 / 12 = 8.325.
  t.push_back(special(SPECIAL_PROP_CHORD,
                      ranged(292, 118, &pln.Croot[p], 3, 1, 0, 0.0f, 99.9f, "blade chord", "in", LABEL_LEFT)));
  t.push_back(choice(108, 184, &pln.propdir[p], " CW", "CCW", 8, 30, "turns"));
  t.push_back(text(20, 240, "DESIGN POINT: the blade twist is worked out for it"));
  t.push_back(ranged(212, 279, &pln.des_adv[p], 3, 0, 0, 0.0f, 999.0f, "advance per turn", "in", LABEL_LEFT));
  // 0 is no design speed (the blade design then keeps its pitches): the shipped rotors hold it.
  t.push_back(ranged(88, 322, &pln.des_rpm[p], 5, 0, 0, 0.0f, 99999.0f, "rpm", "", LABEL_LEFT));
  t.push_back(ranged(319, 322, &pln.des_vel[p], 3, 0, 0, 0.0f, 999.0f, "airspeed", "kt", LABEL_LEFT));
  t.push_back(ranged(130, 388, &pln.minpitch[p], 3, 1, 1, -90.0f, 90.0f, "min pitch", "deg", LABEL_LEFT));
  t.push_back(ranged(130, 433, &pln.maxpitch[p], 3, 1, 0, 0.0f, 90.0f, "max pitch", "deg", LABEL_LEFT));
}

void add_surface(table& t, int p, int min_els) {
  // Parts 5, 7 and 9 are right halves whose left halves are made by mirroring, so their root y is
  // not negative. A vertical stabilizer is a single part and may stand on either side of the
  // centre line.
  const bool vertical = p == 10 || p == 11;
  t.push_back(named("semi-length, ft", field(15, 14, &pln.semilen[p], 4, 1, 0, "", "ft semi-length", LABEL_NONE)));
  t.push_back(named("root chord, ft", field(53, 59, &pln.Croot[p], 4, 1, 0, "root", "", LABEL_LEFT)));
  t.push_back(named("tip chord, ft", field(53, 104, &pln.Ctip[p], 4, 1, 0, "tip", "", LABEL_LEFT)));
  t.push_back(text(53, 50, "CHORD, FT"));
  t.push_back(angle(195, 59, &pln.sweep1[p], "sweep", LABEL_ABOVE));
  t.push_back(angle(195, 104, &pln.dihed[p], "dihedral", LABEL_ABOVE));
  t.push_back(text(311, 5, "ROOT FROM REFERENCE"));
  t.push_back(named("root x, ft aft", field(311, 14, &pln.xarm[p], 4, 1, 1, "", "ft aft", LABEL_NONE)));
  t.push_back(named("root y, ft right",
                    field(311, 59, &pln.yarm[p], 4, 1, vertical ? 1 : 0, "", "ft right", LABEL_NONE)));
  t.push_back(named("root z, ft up", field(311, 104, &pln.zarm[p], 4, 1, 1, "", "ft up", LABEL_NONE)));
  t.push_back(count(p, 90, 149, &pln.els[p], min_els, 8, "elements"));
  t.push_back(text(4, SURFACE_INCIDENCE_ROW - 13, "1 is the root"));
  t.push_back(text(4, SURFACE_INCIDENCE_ROW + 10, "incidence, deg"));
  const char* const* labels = nullptr;
  // The labels come from the same function that columndraw uses for the bases of the boxes, so
  // texts and boxes stay on the same rows.
  const int rows = surface_check_rows(p, &labels);
  // Each label on the row of its boxes, placed as a check box's own label is.
  for (int k = 0; k < rows; k++)
    t.push_back(text(20, SURFACE_CHECK_ROW0 + SURFACE_CHECK_PITCH * k + CHECK_LABEL_DY, labels[k]));
}

void add_heli_hstab(table& t) {
  t.push_back(named("semi-length, ft", field(15, 14, &pln.semilen[9], 4, 1, 0, "", "ft semi-length", LABEL_NONE)));
  t.push_back(text(62, 50, "CHORD, FT: ROOT   TIP"));
  t.push_back(named("root chord, ft", field(62, 59, &pln.Croot[9], 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("tip chord, ft", field(146, 59, &pln.Ctip[9], 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(text(311, 5, "ROOT FROM REFERENCE"));
  t.push_back(named("root x, ft aft", field(311, 14, &pln.xarm[9], 4, 1, 1, "", "ft aft", LABEL_NONE)));
  t.push_back(named("root z, ft up", field(311, 59, &pln.zarm[9], 4, 1, 1, "", "ft up", LABEL_NONE)));
  t.push_back(field(223, 104, &pln.hstbtrimmax, 2, 0, 0, "trim travel", "deg", LABEL_LEFT));
}

void add_heli_vstab(table& t, int p) {
  t.push_back(named("semi-length, ft", field(15, 14, &pln.semilen[p], 4, 1, 0, "", "ft semi-length", LABEL_NONE)));
  t.push_back(text(53, 50, "CHORD, FT"));
  t.push_back(named("root chord, ft", field(53, 59, &pln.Croot[p], 3, 1, 0, "root", "", LABEL_LEFT)));
  t.push_back(named("tip chord, ft", field(53, 104, &pln.Ctip[p], 3, 1, 0, "tip", "", LABEL_LEFT)));
  t.push_back(angle(195, 59, &pln.sweep1[p], "sweep", LABEL_ABOVE));
  t.push_back(angle(195, 104, &pln.dihed[p], "dihedral", LABEL_ABOVE));
  t.push_back(text(311, 5, "ROOT FROM REFERENCE"));
  t.push_back(named("root x, ft aft", field(311, 14, &pln.xarm[p], 4, 1, 1, "", "ft aft", LABEL_NONE)));
  t.push_back(named("root y, ft right", field(311, 59, &pln.yarm[p], 4, 1, 1, "", "ft right", LABEL_NONE)));
  t.push_back(named("root z, ft up", field(311, 104, &pln.zarm[p], 4, 1, 1, "", "ft up", LABEL_NONE)));
}

void add_control_geometry(table& t) {
  t.push_back(text(98, 20, "CHORD"));
  t.push_back(text(98, 33, "RATIO"));
  t.push_back(text(147, 20, "TRAVEL, DEG"));
  t.push_back(text(147, 33, "up"));
  t.push_back(text(182, 33, "down"));
  // The chord ratios carry an explicit range of 0 to 0.6 instead of the one their digits would
  // give. The travels below take theirs from the digits.
  t.push_back(named("aileron chord ratio",
                    ranged(100, 50, &pln.ailn_crat, 3, 2, 0, 0.0f, 0.6f, "aileron", "", LABEL_LEFT)));
  t.push_back(named("elevator chord ratio",
                    ranged(100, 95, &pln.elev_crat, 3, 2, 0, 0.0f, 0.6f, "elevator", "", LABEL_LEFT)));
  t.push_back(named("rudder chord ratio",
                    ranged(100, 140, &pln.rudd_crat, 3, 2, 0, 0.0f, 0.6f, "rudder", "", LABEL_LEFT)));
  t.push_back(named("spoiler chord ratio",
                    ranged(100, 185, &pln.splr_crat, 3, 2, 0, 0.0f, 0.6f, "spoiler", "", LABEL_LEFT)));
  t.push_back(named("drag rudder chord ratio",
                    ranged(100, 230, &pln.drud_crat, 3, 2, 0, 0.0f, 0.6f, "drag rudder", "", LABEL_LEFT)));
  t.push_back(named("speedbrake chord ratio",
                    ranged(100, 275, &pln.sbrk_crat, 3, 2, 0, 0.0f, 0.6f, "speedbrake", "", LABEL_LEFT)));
  t.push_back(named("aileron travel up, deg", field(147, 50, &pln.ailn_up, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("aileron travel down, deg", field(182, 50, &pln.ailn_dn, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("elevator travel up, deg", field(147, 95, &pln.elev_up, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("elevator travel down, deg", field(182, 95, &pln.elev_dn, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("rudder travel each way, deg",
                    field(147, 140, &pln.rudd_def, 3, 1, 0, "", "each way", LABEL_NONE)));
  t.push_back(named("spoiler travel, deg", field(147, 185, &pln.splr_def, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("drag rudder travel, deg", field(147, 230, &pln.drud_def, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(named("speedbrake travel, deg", field(147, 275, &pln.sbrk_def, 3, 1, 0, "", "", LABEL_NONE)));
  t.push_back(foil_file(377, 33, pln.flap_str, FILE_TYPE_FLAP, "flap file", LABEL_ABOVE));
  t.push_back(field(533, 57, &pln.slat_inc, 2, 0, 0, "slat alpha gain", "deg", LABEL_LEFT));
  t.push_back(text(327, 148, "CONTROL SMOOTHING"));
  t.push_back(radio(327, 163, &pln.con_smooth, 1, "mode 1"));
  t.push_back(radio(327, 199, &pln.con_smooth, 2, "mode 2"));
  t.push_back(radio(327, 235, &pln.con_smooth, 3, "mode 3"));
}

// Airfoil files of part p: check boxes at y0, y0 + 16 and the four names at y1, y1 + 19.
void add_airfoils(table& t, int p, int check_y, int name_y) {
  t.push_back(check(33, check_y, &pln.diffRe[p], "blend two Reynolds-number airfoils"));
  t.push_back(check(33, check_y + 16, &pln.diffRT[p], "tip airfoils differ from the root"));
  t.push_back(text(69, name_y - 16, "ROOT AIRFOILS"));
  t.push_back(text(301, name_y - 16, "TIP AIRFOILS"));
  t.push_back(foil_file(49, name_y, pln.Rafl0[p], FILE_TYPE_AIRFOIL, "Re 1"));
  t.push_back(foil_file(49, name_y + 19, pln.Rafl1[p], FILE_TYPE_AIRFOIL, "Re 2"));
  // The tip names share their rows with the root names, whose labels serve for both.
  t.push_back(foil_file(281, name_y, pln.Tafl0[p], FILE_TYPE_AIRFOIL, "", LABEL_NONE));
  t.push_back(foil_file(281, name_y + 19, pln.Tafl1[p], FILE_TYPE_AIRFOIL, "", LABEL_NONE));
}

void add_expert_wing(table& t, int p) {
  t.push_back(no_yes(179, 35, &pln.varsweepEQ[p], "variable sweep"));
  // The unit goes with the label: right of the box it would pass the window's edge.
  screen_widget swept = angle(474, 14, &pln.sweep2[p], "swept setting, deg", LABEL_LEFT);
  // With a null unit text_cell gives an empty box, so no unit is laid out beside the field.
  swept.unit = nullptr;
  t.push_back(swept);
  add_airfoils(t, p, 61, 108);
}

void add_special_controls(table& t) {
  t.push_back(text(10, 8, "JATO"));
  t.push_back(named("JATO x (aft), ft", field(82, 29, &pln.jatox, 4, 1, 1, "x (aft)", "ft", LABEL_LEFT)));
  t.push_back(named("JATO z (up), ft", field(82, 74, &pln.jatoz, 4, 1, 1, "z (up)", "ft", LABEL_LEFT)));
  t.push_back(field(82, 119, &pln.jatotheta, 3, 0, 0, "angle", "deg", LABEL_LEFT));
  t.push_back(field(82, 164, &pln.jatothrust, 7, 0, 0, "thrust", "lb", LABEL_LEFT));
  t.push_back(field(82, 209, &pln.jatodur, 3, 0, 0, "burn time", "s", LABEL_LEFT));
  t.push_back(text(250, 8, "CONTROL MIXING"));
  t.push_back(field(375, 29, &pln.stabroll, 3, 1, 0, "stab per roll", "deg", LABEL_LEFT));
  t.push_back(field(341, 74, &pln.ailpitch, 3, 1, 1, "ailerons per pitch", "deg", LABEL_LEFT));
  t.push_back(field(341, 119, &pln.ailflaps, 3, 1, 0, "aileron droop, flaps", "deg", LABEL_LEFT));
  t.push_back(no_yes(397, 185, &pln.antiiceEQ, "anti-ice", 23));
  t.push_back(no_yes(397, 230, &pln.arrestingEQ, "arresting hook", 23));
  t.push_back(no_yes(608, 185, &pln.bitchinbettyEQ, "voice warning", 23));
  t.push_back(text(10, 272, "AUTOMATIC"));
  t.push_back(no_yes(163, 300, &pln.autosbrkEQ, "speedbrake", 23));
  t.push_back(no_yes(163, 342, &pln.autofbrkEQ, "fuselage speedbrake", 23));
  t.push_back(no_yes(163, 384, &pln.autosweepEQ, "wing sweep", 23));
  t.push_back(no_yes(163, 426, &pln.autoslatEQ, "slats", 23));
  t.push_back(field(217, 475, &pln.speedbrake_area, 3, 0, 0, "fuselage speedbrake", "ft2", LABEL_LEFT));
  t.push_back(field(504, 475, &pln.chute_area, 5, 0, 0, "drag chute", "ft2", LABEL_LEFT));
}

void add_vtol(table& t) {
  t.push_back(no_yes(258, 36, &pln.vectEQ, "vectored thrust"));
  // The next two members also serve the helicopter's cyclic in add_rotor_system, where their
  // fields have three digits instead of two. The range pass goes through windows of the design's
  // own type, so the two limits do not clash.
  t.push_back(field(328, 81, &pln.elevcyclic, 2, 0, 0, "vector per pitch stick", "deg", LABEL_LEFT));
  t.push_back(field(328, 126, &pln.ailncyclic, 2, 0, 0, "vector per roll stick", "deg", LABEL_LEFT));
  t.push_back(text(20, 170, "REACTION PUFFERS"));
  t.push_back(field(188, 191, &pln.puffM, 6, 0, 0, "pitch moment", "ft-lb", LABEL_LEFT));
  t.push_back(field(188, 236, &pln.puffL, 6, 0, 0, "roll moment", "ft-lb", LABEL_LEFT));
  t.push_back(field(188, 281, &pln.puffN, 6, 0, 0, "yaw moment", "ft-lb", LABEL_LEFT));
}

void add_stability(table& t) {
  t.push_back(field(204, 28, &pln.ASloV, 4, 0, 0, "set 1 alone up to", "kt", LABEL_LEFT));
  t.push_back(field(471, 28, &pln.AShiV, 4, 0, 0, "set 2 alone from", "kt", LABEL_LEFT));
  t.push_back(text(20, 118, "SET 1, LOW SPEED: RATES ASKED FOR AT FULL CONTROL"));
  t.push_back(text(102, 136, "MAXIMUM"));
  t.push_back(text(353, 136, "GAIN"));
  t.push_back(named("set 1 max pitch rate, deg/s",
                    field(102, 154, &pln.ASmaxp1, 3, 0, 0, "pitch rate", "deg/s", LABEL_LEFT)));
  t.push_back(named("set 1 pitch rate gain", field(353, 154, &pln.ASp1, 5, 4, 0, "", "", LABEL_NONE)));
  t.push_back(named("set 1 max yaw rate, deg/s",
                    field(102, 199, &pln.ASmaxh1, 3, 0, 0, "yaw rate", "deg/s", LABEL_LEFT)));
  t.push_back(named("set 1 yaw rate gain", field(353, 199, &pln.ASh1, 5, 4, 0, "", "", LABEL_NONE)));
  t.push_back(named("set 1 max roll rate, deg/s",
                    field(102, 244, &pln.ASmaxr1, 3, 0, 0, "roll rate", "deg/s", LABEL_LEFT)));
  t.push_back(named("set 1 roll rate gain", field(353, 244, &pln.ASr1, 5, 4, 0, "", "", LABEL_NONE)));
  t.push_back(text(20, 325, "SET 2, HIGH SPEED: ANGLES ASKED FOR AT FULL CONTROL"));
  t.push_back(text(102, 343, "MAXIMUM"));
  t.push_back(text(353, 343, "GAIN"));
  t.push_back(named("set 2 max alpha, deg", field(102, 361, &pln.ASmaxp2, 3, 0, 0, "alpha", "deg", LABEL_LEFT)));
  t.push_back(named("set 2 alpha gain", field(353, 361, &pln.ASp2, 5, 4, 0, "", "", LABEL_NONE)));
  t.push_back(named("set 2 max sideslip, deg", field(102, 406, &pln.ASmaxh2, 3, 0, 0, "sideslip", "deg", LABEL_LEFT)));
  t.push_back(named("set 2 sideslip gain", field(353, 406, &pln.ASh2, 5, 4, 0, "", "", LABEL_NONE)));
  t.push_back(named("set 2 max roll rate, deg/s",
                    field(102, 451, &pln.ASmaxr2, 3, 0, 0, "roll rate", "deg/s", LABEL_LEFT)));
  t.push_back(named("set 2 roll rate gain", field(353, 451, &pln.ASr2, 5, 4, 0, "", "", LABEL_NONE)));
}

void add_body(table& t, const body_window& body) {
  // The limits 0.1 and 99 must agree with section_radius, or the sections would be drawn at
  // another radius than the field shows. This widget comes first in the table so that a redraw it
  // asks for reaches the widgets after it.
  screen_widget radius = ranged(body.radius_x, body.radius_y, &pln.body_r[body.part], 3, 1, 0, 0.1f, 99.0f,
                                "drawing radius", "ft", LABEL_LEFT);
  t.push_back(special(SPECIAL_BODY_RADIUS, radius));
  if (body.part == 12) {
    t.push_back(no_yes(529, 53, &pln.fusewash, "in the propwash"));
    t.push_back(field(156, 79, &pln.fuse_cd, 4, 3, 0, "drag coefficient", "", LABEL_LEFT));
  } else if (body.part == 13) {
    t.push_back(no_yes(220, 53, &pln.nace_eq, "nacelles fitted"));
  } else {
    t.push_back(no_yes(220, 53, &pln.misc_eq, "tanks or floats fitted"));
    t.push_back(text(20, 354, "POSITION FROM THE REFERENCE (a pair at +y and -y)"));
    t.push_back(field(129, 374, &pln.misc_x, 4, 1, 1, "x (aft)", "ft", LABEL_LEFT));
    t.push_back(field(129, 419, &pln.misc_y, 4, 1, 0, "y (each side)", "ft", LABEL_LEFT));
    t.push_back(field(129, 464, &pln.misc_z, 4, 1, 1, "z (up)", "ft", LABEL_LEFT));
  }
  t.push_back(text(16, 135, "STATION X, FT (FROM THE REFERENCE)"));
  // The station fields are drawn by the section editor; the table gives their boxes.
  for (int s = 0; s < body.stations; s++) {
    static const char* const station_names[9] = {"station 1 x, ft", "station 2 x, ft", "station 3 x, ft",
                                                 "station 4 x, ft", "station 5 x, ft", "station 6 x, ft",
                                                 "station 7 x, ft", "station 8 x, ft", "station 9 x, ft"};
    // Radial 0 stands for the whole station, since the points of a station share one x. Columns
    // are 66 apart, so station index 2 has its field at x = 66 * 2 + 23 = 155.
    screen_widget station = named(station_names[s], field(66 * s + 23, 150, &pln.body_x[body.part][s][0],
                                                          STATION_DIGITS, STATION_DECIMALS, 1, "", "", LABEL_NONE));
    t.push_back(special(SPECIAL_DRAWN_ELSEWHERE, station));
  }
  t.push_back(choice(20, 329, &nosetype, " open", "closed", 15, 49, "", LABEL_NONE));
  // The tail choice sits under the last station: at x = 20 + 66 * 8 = 548 for the nine of the
  // fuselage, and at 284 for the five of the other bodies.
  t.push_back(choice(20 + 66 * (body.stations - 1), 329, &tailtype, " open", "closed", 15, 49, "", LABEL_NONE));
  // Under the end choices: above them the section boxes reach down to the choices' arrows.
  t.push_back(text(20, 341, "nose"));
  t.push_back(text(20 + 66 * (body.stations - 1), 341, "tail"));
  // The end stations get no copy mark, since copying works on interior stations. The fuselage has
  // marks under indexes 1 to 7.
  for (int s = 1; s <= body.stations - 2; s++) t.push_back(text(10 + 66 * s + 4, 333, "<copy>"));
}

void add_weight(table& t) {
  t.push_back(text(20, 8, "CENTRE OF GRAVITY FROM THE REFERENCE"));
  t.push_back(named("centre of gravity x (aft), ft", field(81, 28, &pln.cgx, 4, 1, 1, "x (aft)", "ft", LABEL_LEFT)));
  t.push_back(named("centre of gravity z (up), ft", field(81, 73, &pln.cgz, 4, 1, 1, "z (up)", "ft", LABEL_LEFT)));
  t.push_back(field(140, 140, &pln.m_empty, 7, 0, 0, "empty weight", "lb", LABEL_LEFT));
  t.push_back(field(140, 185, &pln.m_max, 7, 0, 0, "max weight", "lb", LABEL_LEFT));
  t.push_back(field(109, 252, &pln.m_fuel, 7, 0, 0, "fuel", "lb", LABEL_LEFT));
  t.push_back(field(109, 297, &pln.m_jettison, 7, 0, 0, "jettison load", "lb", LABEL_LEFT));
}

void add_gear(table& t) {
  t.push_back(no_yes(159, 35, &pln.gearEQ, "wheeled gear"));
  t.push_back(no_yes(293, 35, &pln.retractEQ, "retracts"));
  // Above its box: on the left it would run into the retract choice.
  t.push_back(field(389, 14, &pln.sgear, 3, 1, 0, "drag area", "ft2", LABEL_ABOVE));
  t.push_back(text(20, 62, "NOSE OR TAIL WHEEL FROM THE REFERENCE"));
  t.push_back(named("nose or tail wheel x (aft), ft",
                    field(120, 82, &pln.ngearx, 4, 1, 1, "x (aft)", "ft", LABEL_LEFT)));
  t.push_back(named("nose or tail wheel z (up), ft",
                    field(120, 127, &pln.ngearz, 4, 1, 1, "z (up)", "ft", LABEL_LEFT)));
  t.push_back(field(166, 168, &pln.nwsteer, 3, 1, 0, "steering", "deg", LABEL_LEFT));
  t.push_back(text(20, 245, "MAIN WHEELS FROM THE REFERENCE"));
  t.push_back(named("main wheels x (aft), ft", field(120, 265, &pln.mgearx, 4, 1, 1, "x (aft)", "ft", LABEL_LEFT)));
  // Unsigned, because one distance serves the wheels on both sides.
  t.push_back(named("main wheels y (each side), ft",
                    field(120, 310, &pln.mgeary, 4, 1, 0, "y (each side)", "ft", LABEL_LEFT)));
  t.push_back(named("main wheels z (up), ft", field(120, 355, &pln.mgearz, 4, 1, 1, "z (up)", "ft", LABEL_LEFT)));
}

void add_heli_engine(table& t) {
  // The member holds 1 or 2 while a two-way choice counts from 0, so the special handler shifts it
  // by one each way.
  screen_widget type = choice(143, 49, &pln.entype, " reciprocating", "   turboprop", 41, 95, "engine type");
  t.push_back(special(SPECIAL_HELI_ENGINE_TYPE, type));
  // The count is a whole number and the field edits a float, so `number` stays null and the member
  // is set through `flag`. Code that reads `number` of a special widget must therefore first ask
  // shows_a_conversion.
  screen_widget engines = ranged(384, 28, nullptr, 1, 0, 0, 1.0f, 2.0f, "engines", "", LABEL_LEFT);
  engines.flag = &pln.numen;
  t.push_back(special(SPECIAL_HELI_ENGINES, engines));
  t.push_back(field(89, 145, &pln.pmax, 5, 0, 0, "max power", "hp", LABEL_LEFT));
  t.push_back(field(314, 145, &pln.critalt, 5, 0, 0, "critical alt", "ft", LABEL_LEFT));
  t.push_back(field(99, 186, &pln.omegamax, 4, 0, 0, "max rpm", "", LABEL_LEFT));
  t.push_back(field(99, 231, &pln.omegamin, 4, 0, 0, "idle rpm", "", LABEL_LEFT));
  t.push_back(field(324, 186, &pln.omegamaxgreen, 4, 0, 0, "green top", "rpm", LABEL_LEFT));
  t.push_back(field(324, 231, &pln.omegamingreen, 4, 0, 0, "green low", "rpm", LABEL_LEFT));
}

void add_rotor_system(table& t) {
  // The member is measured from the horizontal and the field from the vertical: a tilt of 5 shown
  // is 85 stored.
  t.push_back(special(SPECIAL_MAST_TILT, field(168, 14, &pln.vertcant[0], 2, 1, 0, "mast tilt from vertical", "deg",
                                               LABEL_LEFT)));
  t.push_back(field(168, 55, &pln.sidecant[0], 2, 1, 1, "mast tilt sideways", "deg", LABEL_LEFT));
  t.push_back(ranged(168, 96, &pln.trotor_rat, 3, 1, 0, 1.0f, 99.9f, "tail-rotor gear ratio", "", LABEL_LEFT));
  t.push_back(text(168, 132, "MAIN ROTOR"));
  t.push_back(text(345, 132, "TAIL ROTOR"));
  t.push_back(named("main rotor hub x (aft), ft",
                    field(168, 141, &pln.xarm[0], 4, 1, 1, "hub x (aft), ft", "", LABEL_LEFT)));
  t.push_back(named("main rotor hub z (up), ft",
                    field(168, 186, &pln.zarm[0], 4, 1, 1, "hub z (up), ft", "", LABEL_LEFT)));
  t.push_back(named("tail rotor hub x (aft), ft", field(345, 141, &pln.xarm[1], 4, 1, 1, "", "", LABEL_NONE)));
  t.push_back(named("tail rotor hub z (up), ft", field(345, 186, &pln.zarm[1], 4, 1, 1, "", "", LABEL_NONE)));
  t.push_back(field(339, 231, &pln.elevcyclic, 3, 0, 0, "cyclic per pitch stick", "deg", LABEL_LEFT));
  t.push_back(field(339, 276, &pln.ailncyclic, 3, 0, 0, "cyclic per roll stick", "deg", LABEL_LEFT));
}

void add_skid(table& t) {
  t.push_back(no_yes(100, 35, &pln.skidEQ, "skids"));
  t.push_back(field(109, 64, &pln.skidx, 4, 1, 1, "front x (aft)", "ft", LABEL_LEFT));
  t.push_back(field(109, 109, &pln.skidy, 4, 1, 0, "y (each side)", "ft", LABEL_LEFT));
  t.push_back(field(109, 154, &pln.skidz, 4, 1, 1, "z (up)", "ft", LABEL_LEFT));
  t.push_back(field(109, 199, &pln.skidl, 4, 1, 0, "length", "ft", LABEL_LEFT));
}

// Window numbers without a case, such as the separators' 3 and 5, get an empty table. Of the
// paired surfaces just the right halves 5, 7 and 9 have windows, and copy_mirrored_parts makes the
// left ones. Wings need at least 4 elements, the airplane's horizontal tail 2 and its vertical
// ones 1.
table build_table(int index) {
  table t;
  switch (index) {
    case 1: add_viewpoint(t, false); break;
    case 35: add_viewpoint(t, true); break;
    case 2: case 36: add_panel(t); break;
    case 4: case 38: add_force_feedback(t); break;
    case 6: add_engines(t); break;
    case 7: add_propeller(t, 0); break;
    case 41: add_propeller(t, 0); break;
    case 42: add_propeller(t, 1); break;
    case 9: add_surface(t, 5, 4); break;
    case 10: add_surface(t, 7, 4); break;
    case 11:
      add_surface(t, 9, 2);
      t.push_back(choice(343, 170, &pln.hstabtype, "stabilizer", "stabilator", 25, 100, "tail"));
      t.push_back(field(223, 284, &pln.hstbtrimmax, 2, 0, 0, "trim travel", "deg", LABEL_LEFT));
      break;
    case 12: add_surface(t, 10, 1); break;
    case 13: add_surface(t, 11, 1); break;
    case 15: add_control_geometry(t); break;
    case 17: case 49: add_body(t, body_windows[0]); break;
    case 18: case 50: add_body(t, body_windows[1]); break;
    case 19: case 51: add_body(t, body_windows[2]); break;
    case 21: case 53: add_weight(t); break;
    case 23: case 55: add_gear(t); break;
    case 24: case 57: add_airfoils(t, 0, 16, 63); break;
    case 58: add_airfoils(t, 1, 16, 63); break;
    case 25: add_expert_wing(t, 5); break;
    case 26: add_expert_wing(t, 7); break;
    case 27: add_expert_wing(t, 9); break;
    case 28: add_airfoils(t, 10, 16, 63); break;
    case 29: add_airfoils(t, 11, 16, 63); break;
    case 59: add_airfoils(t, 9, 16, 63); break;
    case 31: add_special_controls(t); break;
    case 32: add_vtol(t); break;
    case 34: case 61: add_stability(t); break;
    case 40: add_heli_engine(t); break;
    case 43: add_rotor_system(t); break;
    case 45: add_heli_hstab(t); break;
    case 46: add_heli_vstab(t, 10); break;
    case 47: add_heli_vstab(t, 11); break;
    case 56: add_skid(t); break;
    default: break;
  }
  return t;
}

// v within lo..hi; a value that is not a number counts as lo.
float limited(float v, float lo, float hi) {
  if (!(v == v) || v < lo) return lo;
  return v > hi ? hi : v;
}

// An angle kept as 0..359 shown as -179..180.
int wrap_whole(int a, int lo) {
  // C++ gives a remainder the sign of the dividend, hence the correction below. Stored 270 with lo
  // = -179 gives 449 % 360 = 89 and shows 89 - 179 = -90. On the way back -90 with lo = 0 gives
  // -90 + 360 = 270.
  int v = (a - lo) % 360;
  if (v < 0) v += 360;
  return v + lo;
}

// The surface part a window edits (its element count), or -1.
int propeller_of(int index) {
  // These are the windows that edit a blade's shape and design point: propeller 0 is the
  // airplane's first propeller or the main rotor, and 1 is the tail rotor. The expert windows for
  // blade airfoils give -1, so they cause no redesign.
  if (index == 7 || index == 41) return 0;
  if (index == 42) return 1;
  return -1;
}

// The values a number field of `digits` digits shows.
void digits_range(int digits, int decimals, int sign, float* lo, float* hi) {
  *hi = instdbtn_largest(digits, decimals);
  *lo = sign ? -*hi : 0.0f;
}

// The values the field of widget w shows.
void field_range(const screen_widget& w, float* lo, float* hi) {
  // An explicit range wins over the digits, even where the digits could show more.
  if (w.ranged) {
    *lo = w.lo;
    *hi = w.hi;
    return;
  }
  digits_range(w.digits, w.decimals, w.sign, lo, hi);
}

// The field of widget w on *value (the member or a shown copy of it).
int number_widget(const screen_widget& w, float* value, int all) {
  // Uses the same limits as the range pass, so a number that can be entered here is not moved when
  // the file is read again.
  float lo = 0.0f, hi = 0.0f;
  field_range(w, &lo, &hi);
  return design_number_range(w.x, w.y, value, w.digits, w.decimals, all, w.sign, lo, hi);
}

// The number fields that show their member through a conversion: what the field shows for the
// member, and the member for a number shown.
bool shows_a_conversion(const screen_widget& w) {
  return w.kind == WIDGET_SPECIAL && (w.special == SPECIAL_PROP_CHORD || w.special == SPECIAL_HELI_ENGINES ||
                                      w.special == SPECIAL_MAST_TILT);
}

// Must be the exact counterpart of store_from_field. The mast tilt is the default case in both, so
// a new conversion needs its own case in each, as well as a place in shows_a_conversion.
float converted_for_field(const screen_widget& w) {
  switch (w.special) {
    case SPECIAL_PROP_CHORD: return *w.number * 12.0f;  // inches
    case SPECIAL_HELI_ENGINES: return static_cast<float>(*w.flag);
    default: return 90.0f - *w.number;  // mast tilt from vertical
  }
}

void store_from_field(const screen_widget& w, float shown) {
  switch (w.special) {
    case SPECIAL_PROP_CHORD: *w.number = shown / 12.0f; break;
    // Rounded because the field works on a float while the count is whole.
    case SPECIAL_HELI_ENGINES: *w.flag = round(shown); break;
    default: *w.number = 90.0f - shown; break;
  }
}

// `all` is taken by reference because a changed body radius raises it for the rest of the pass.
// The caller then hands the raised value on to the section editor.
void handle_special(const screen_widget& w, int& all) {
  if (shows_a_conversion(w)) {
    float shown = converted_for_field(w);
    // Stored just when the field reports a change. Converting there and back on every draw could
    // shift the member by a rounding error and make an untouched design differ.
    if (number_widget(w, &shown, all)) store_from_field(w, shown);
    return;
  }
  switch (w.special) {
    case SPECIAL_BODY_RADIUS: {
      number_widget(w, w.number, all);
      // Compares the limited radius, the one the sections are drawn with. A stored value beyond
      // the limits thus causes no redraw on each call.
      const float shown = limited(*w.number, w.lo, w.hi);
      if (std::fabs(shown - radius_seen) > 0.01f) {
        all = 1;
        radius_seen = shown;
      }
      break;
    }
    case SPECIAL_HELI_ENGINE_TYPE: {
      // A value outside the two kinds is shown as the nearer one, so a jet's 3 appears as
      // turboprop. It is not written back until the user picks the other kind.
      const int shown = intlim(*w.flag - 1, 0, 1);
      int choice = shown;
      in2textbtn(w.x, w.y, w.choice[0], w.choice[1], w.dx, w.width, &choice, all);
      if (choice != shown) *w.flag = choice + 1;
      break;
    }
    case SPECIAL_INSTRUMENT_LOCATION:
      fiddle_ins_loc(w.value, w.x, w.y, all);
      break;
    case SPECIAL_RADIO_ARRANGEMENT:
      // The click is tested only when not drawing, so a redraw cannot swap the columns.
      if (!all && intbox(msc.mx, msc.my, RADIO_BOX_X1, RADIO_BOX_Y1, RADIO_BOX_X2, RADIO_BOX_Y2))
        pln.radiotype = pln.radiotype == 1 ? 2 : 1;
      // 33 marks the chosen text, as in fiddle_ins_loc, and 13 the other. With radiotype 1 the
      // radios are marked on the left and the engine instruments on the right; with 2 it is the
      // reverse.
      MACIBM_drstring(pln.radiotype == 2 ? 33 : 13, 529, 350, "engine ins", 5);
      MACIBM_drstring(pln.radiotype == 1 ? 33 : 13, 529, 360, "  radios  ", 5);
      MACIBM_drstring(pln.radiotype == 1 ? 33 : 13, 592, 350, "engine ins", 5);
      MACIBM_drstring(pln.radiotype == 2 ? 33 : 13, 592, 360, "  radios  ", 5);
      break;
    default:
      break;
  }
}

// Each kind gets one call that both draws and edits; `all` tells the two apart where the button
// function takes it. Because it is passed by reference, a special widget can turn a click into a
// full redraw.
void handle_widget(const screen_widget& w, int& all) {
  switch (w.kind) {
    case WIDGET_FIELD:
      number_widget(w, w.number, all);
      break;
    case WIDGET_ANGLE: {
      // The member is kept as 0 to 359 and edited as -179 to 180, through a float copy. An edit is
      // rounded to whole degrees and wrapped back: -5 typed is stored as 355.
      float shown = static_cast<float>(wrap_whole(*w.flag, -179));
      if (design_number(w.x, w.y, &shown, 3, 0, all, 1)) *w.flag = wrap_whole(round(shown), 0);
      break;
    }
    case WIDGET_CHOICE:
      if (w.choice[2])
        in3textbtn(w.x, w.y, w.choice[0], w.choice[1], w.choice[2], w.dx, w.width, w.flag, all);
      else
        in2textbtn(w.x, w.y, w.choice[0], w.choice[1], w.dx, w.width, w.flag, all);
      break;
    case WIDGET_RADIO:
      inonebool(w.x, w.y, w.flag, w.value);
      break;
    case WIDGET_CHECK:
      inboolbtn(w.x, w.y, w.flag);
      break;
    case WIDGET_FILE:
      choose_foil_file(w, all);
      break;
    case WIDGET_IDENT:
      in6charbtn(12, w.x, w.y, w.text, all, PLN_NAME_LEN);
      break;
    case WIDGET_COUNT:
      insecbtn(w.value, w.flag, w.x, w.y, static_cast<int>(w.lo), static_cast<int>(w.hi), all);
      break;
    case WIDGET_SPECIAL:
      handle_special(w, all);
      break;
    // Part of the background, so a pass over the widgets has nothing to do for them.
    case WIDGET_TEXT:
    case WIDGET_FRAME:
      break;
  }
}


// Where the values brought into range are told of: the window being brought, and the list (none
// for a design set up or switched, whose changes the user made or asked for).
struct change_log {
  const design_window& window;
  std::vector<field_change>* changes;
  void add(const std::string& field, float read, float now) const {
    // Without a list the values are still brought into range; they just go unreported.
    if (changes) changes->push_back({std::string(window.name) + ", " + field, read, now});
  }
};

// *value brought within lo..hi; returns whether that changed it.
bool keep_within(float* value, float lo, float hi, const change_log& log, const std::string& field) {
  const float within = limited(*value, lo, hi);
  // A value that is not a number becomes lo in limited and compares unequal here, so it counts as
  // changed and is logged.
  if (within == *value) return false;
  // Logged before the store, which overwrites the value that was read.
  log.add(field, *value, within);
  *value = within;
  return true;
}

bool keep_within_digits(float* value, int digits, int decimals, const change_log& log, const std::string& field) {
  float lo = 0.0f, hi = 0.0f;
  // Taken as signed because the fields of these columns are drawn with a sign in insecbtn.
  digits_range(digits, decimals, 1, &lo, &hi);
  return keep_within(value, lo, hi, log, field);
}

// What a note calls the field of widget w: its own name, else its label and unit.
std::string field_name(const screen_widget& w) {
  if (w.name) return w.name;
  std::string name = w.label ? w.label : "";
  // With no own name, a label "steering" with unit "deg" gives "steering, deg". An empty unit adds
  // no comma.
  if (w.unit && w.unit[0]) name += (name.empty() ? "" : ", ") + std::string(w.unit);
  return name;
}

// The member of widget w brought into the range its field shows; returns whether that changed it.
bool bring_into_field_range(const screen_widget& w, const change_log& log) {
  float lo = 0.0f, hi = 0.0f;
  field_range(w, &lo, &hi);
  if (shows_a_conversion(w)) {
    // The limits belong to the number shown, so the check runs on the converted copy and the log
    // holds shown units. A blade chord of 10 ft shows as 120 in, is brought to 99.9 and stored as
    // 8.325 ft.
    float shown = converted_for_field(w);
    if (!keep_within(&shown, lo, hi, log, field_name(w))) return false;
    store_from_field(w, shown);
    return true;
  }
  if ((w.kind == WIDGET_FIELD || w.kind == WIDGET_SPECIAL) && w.number)
    return keep_within(w.number, lo, hi, log, field_name(w));
  if (w.kind == WIDGET_SPECIAL && w.special == SPECIAL_HELI_ENGINE_TYPE) {
    // Stored values are 1 and 2: a jet's 3 becomes 2, and a 0 becomes 1.
    const int shown = intlim(*w.flag - 1, 0, 1) + 1;
    if (shown == *w.flag) return false;
    log.add("engine type (1 reciprocating, 2 turboprop)", static_cast<float>(*w.flag), static_cast<float>(shown));
    *w.flag = shown;
    return true;
  }
  // Angles, choices, radio buttons, check boxes and files end here unchanged; what follows is for
  // the element counts.
  if (w.kind != WIDGET_COUNT) return false;
  // The element columns shown: an engine's position, a surface element's incidence.
  bool changed = false;
  const int EN = w.value;
  // The count comes from the record and may exceed the arrays, so it is limited before it is used
  // as an index. Just the columns a window would show are gone through.
  const int columns = intlim(*w.flag, 0, EN == 0 ? PLN_PROPS : PLN_ELS);
  for (int el = 0; el < columns; el++) {
    const std::string column = std::to_string(el + 1);
    if (EN != 0) {
      // The |= does not skip its right side as || would, so the later columns are still brought
      // into range after one has changed.
      changed |= keep_within_digits(&pln.anginc[EN][el], INCIDENCE_DIGITS, INCIDENCE_DECIMALS, log,
                                    "element " + column + " incidence, deg");
      continue;
    }
    const char* const axes[3] = {" x (aft)", " y (right)", " z (up)"};
    float* const arms[3] = {&pln.xarm[el], &pln.yarm[el], &pln.zarm[el]};
    for (int k = 0; k < 3; k++)
      changed |= keep_within_digits(arms[k], ENGINE_ARM_DIGITS, ENGINE_ARM_DECIMALS, log,
                                    "engine " + column + axes[k] + ", ft");
  }
  return changed;
}

// The values a window's widgets are bound to, in table order: a click that changes none of them
// changed nothing the window shows.
std::vector<float> widget_values(const table& widgets) {
  // The pointers in a table do not change, so two calls on the same table give values in the same
  // places and can be compared directly. Names are not included, as they are neither `number` nor
  // `flag`.
  std::vector<float> values;
  for (const screen_widget& w : widgets) {
    if (w.number) values.push_back(*w.number);
    if (w.flag) values.push_back(static_cast<float>(*w.flag));
  }
  return values;
}

// A number as the note shows it: the shortest decimals that give it back, never an exponent.
std::string note_number(float v) {
  // In fixed form the largest float takes 39 digits, so 64 characters are enough.
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return "?";
  // to_chars writes no terminator, so the end it returns sets the length.
  return std::string(text, r.ptr);
}

}  // namespace

// Gives the other propellers the shape, pitch, tilt and airfoils of propeller 0. The positions in
// xarm, yarm and zarm are left out, so each engine keeps its own place. It must not run for a
// helicopter, where propeller 1 is the tail rotor with its own windows.
void copy_propeller_zero() {
  for (int p = 1; p < PLN_PROPS; p++) {
    // With vectored thrust the others turn the opposite way to propeller 0: a direction of 0 there
    // gives 1 here, and 1 gives 0. Otherwise they turn the same way.
    pln.propdir[p] = pln.vectEQ ? (pln.propdir[0] == 0 ? 1 : 0) : pln.propdir[0];
    pln.numblades[p] = pln.numblades[0];
    pln.des_adv[p] = pln.des_adv[0];
    pln.des_rpm[p] = pln.des_rpm[0];
    pln.des_vel[p] = pln.des_vel[0];
    pln.minpitch[p] = pln.minpitch[0];
    pln.maxpitch[p] = pln.maxpitch[0];
    pln.sidecant[p] = pln.sidecant[0];
    pln.vertcant[p] = pln.vertcant[0];
    pln.els[p] = pln.els[0];
    pln.semilen[p] = pln.semilen[0];
    pln.Croot[p] = pln.Croot[0];
    pln.Ctip[p] = pln.Ctip[0];
    for (int el = 0; el < PLN_ELS; el++) pln.anginc[p][el] = pln.anginc[0][el];
    pln.diffRe[p] = pln.diffRe[0];
    pln.diffRT[p] = pln.diffRT[0];
    C_to_C(pln.Rafl0[0], pln.Rafl0[p]);
    C_to_C(pln.Rafl1[0], pln.Rafl1[p]);
    C_to_C(pln.Tafl0[0], pln.Tafl0[p]);
    C_to_C(pln.Tafl1[0], pln.Tafl1[p]);
  }
}

std::string field_change_text(const field_change& change) {
  // A design with a single blade reads: "Propellers, blades: read 1, now 2".
  return change.field + ": read " + note_number(change.read) + ", now " + note_number(change.now);
}

void bring_design_into_field_ranges(std::vector<field_change>* changes) {
  for (const design_window& window : design_windows) {
    // Skips the windows of the other type, so pln.is_heli must be right before the call. Some
    // members have a field on both types with different limits.
    if (window.heli != pln.is_heli) continue;
    const change_log log{window, changes};
    bool changed = false;
    for (const screen_widget& w : screen_widgets(window.index)) changed |= bring_into_field_range(w, log);
    // What a propeller window keeps along with its fields: on an airplane, propellers 1..3
    // following propeller 0. The tip chord stays: a value brought into range is no blade shaped here.
    const int p = propeller_of(window.index);
    if (changed && p >= 0 && !pln.is_heli) copy_propeller_zero();
  }
}

// The tables are built at the first call and do not grow afterwards, so the returned reference
// stays good for the run of the program. The window number is the position in the vector, which is
// why numbers without a window need a table too.
const std::vector<screen_widget>& screen_widgets(int index) {
  static std::vector<table> tables;
  if (tables.empty())
    for (int k = 0; k < WINDOW_MAX; k++) tables.push_back(build_table(k));
  static const table none;
  // A number outside the range gets a table with no widgets, so callers can loop over the result
  // without a test.
  if (index < 0 || index >= WINDOW_MAX) return none;
  return tables[static_cast<size_t>(index)];
}

// The part of a widget that takes the click, not its whole drawing. For a choice it is the narrow
// column at dx, and for a file just the small button.
widget_box field_box(const screen_widget& w) {
  switch (w.kind) {
    case WIDGET_FIELD:
    case WIDGET_ANGLE:
    case WIDGET_SPECIAL:
      if (w.choice[0]) return {w.x + w.dx, w.y - 20, w.x + w.dx + 15, w.y + 15};
      // A sign needs 5 more on the left. The pilot's eye x field at 249, 28, signed and with 4
      // digits, gives 242 to 291 across and 28 to 63 down.
      return {w.x - (w.sign ? 7 : 2), w.y, w.x + 10 * w.digits + 2, w.y + 35};
    case WIDGET_IDENT:
      return {w.x, w.y, w.x + 10 * w.digits, w.y + 35};
    case WIDGET_CHOICE:
      return {w.x + w.dx, w.y - 20, w.x + w.dx + 15, w.y + 15};
    case WIDGET_RADIO:
      return {w.x, w.y, w.x + 10, w.y + 10};
    case WIDGET_CHECK:
      return {w.x - 2, w.y - 2, w.x + 9, w.y + 9};
    case WIDGET_FILE:
      return {w.x, w.y, w.x + 13, w.y + 13};
    case WIDGET_COUNT:
      return {w.x, w.y, w.x + 10, w.y + 35};
    default:
      return {w.x, w.y, w.x + w.width, w.y + w.digits};
  }
}

namespace {

// A right edge left of the left edge means no box; label_box tests a unit for this before it
// places a label after it.
constexpr widget_box NO_BOX = {0, 0, -1, -1};

widget_box text_cell(int x, int y, const char* text) {
  if (!text || !text[0]) return NO_BOX;
  // Edges are inclusive, hence the two - 1.
  return {x, y, x + plat_text_width(PLAT_FONT_VARIABLE, text) - 1, y + TEXT_CELL_HEIGHT - 1};
}

widget_box text_cell_ending(int right, int y, const char* text) {
  if (!text || !text[0]) return NO_BOX;
  // The text ends at right - 1, one short of the given edge, so a gap the caller subtracts stays
  // clear.
  return text_cell(right - plat_text_width(PLAT_FONT_VARIABLE, text), y, text);
}

bool is_choice(const screen_widget& w) {
  return w.kind == WIDGET_CHOICE || (w.kind == WIDGET_SPECIAL && w.choice[0]);
}

bool is_number_box(const screen_widget& w) {
  return w.kind == WIDGET_FIELD || w.kind == WIDGET_ANGLE || w.kind == WIDGET_COUNT ||
         (w.kind == WIDGET_SPECIAL && !w.choice[0] && w.digits > 0);
}

// The row a number box's side texts sit on.
int side_text_row(const widget_box& b) { return (b.y1 + b.y2) / 2 - 7; }

}  // namespace

// Encloses the texts of a choice, unlike field_box, which gives its click column. A choice at 287,
// 50 with width 30 gives 284 to 320 across and 38 to 54 down.
widget_box choice_box(const screen_widget& w) { return {w.x - 3, w.y - 12, w.x + w.width + 3, w.y + 4}; }

widget_box frame_box(const screen_widget& w) {
  if (is_choice(w)) return choice_box(w);
  const widget_box b = field_box(w);
  // The click box of a number is taller than its frame by 4 at the top and 4 at the bottom.
  if (is_number_box(w) || w.kind == WIDGET_IDENT) return {b.x1, b.y1 + 4, b.x2, b.y2 - 4};
  switch (w.kind) {
    case WIDGET_RADIO: return {w.x, w.y, w.x + 10, w.y + 10};
    case WIDGET_CHECK: return {w.x - 1, w.y - 1, w.x + 9, w.y + 9};
    // Covers the button and the file name shown beside it, while field_box covers the button
    // alone.
    case WIDGET_FILE: return {w.x, w.y - 1, w.x + 228, w.y + 14};
    default: return NO_BOX;
  }
}

widget_box label_box(const screen_widget& w) {
  if (is_choice(w)) {
    const widget_box c = choice_box(w);
    if (w.side == LABEL_LEFT) return text_cell_ending(c.x1 - 6, w.y - 12, w.label);
    if (w.side == LABEL_ABOVE) return text_cell(c.x1, c.y1 - 22, w.label);
    return NO_BOX;
  }
  if (is_number_box(w)) {
    const widget_box b = field_box(w);
    switch (w.side) {
      case LABEL_ABOVE: return text_cell(b.x1, b.y1 - 13, w.label);
      // Ends 6 before the box. For a 35 high number box the row is 10 below its top, since (2y +
      // 35) / 2 - 7 is y + 10 in whole numbers.
      case LABEL_LEFT: return text_cell_ending(b.x1 - 6, side_text_row(b), w.label);
      case LABEL_RIGHT: {
        const widget_box unit = unit_box(w);
        // The order is box, unit, label. Without a unit the label moves up to the place the unit
        // would have had.
        return text_cell(unit.x2 >= unit.x1 ? unit.x2 + 6 : b.x2 + 5, side_text_row(b), w.label);
      }
      default: return NO_BOX;
    }
  }
  switch (w.kind) {
    case WIDGET_TEXT: return text_cell(w.x, w.y, w.label);
    case WIDGET_RADIO: return text_cell(w.x + 16, w.y - 2, w.label);
    case WIDGET_CHECK: return text_cell(w.x + 14, w.y + CHECK_LABEL_DY, w.label);
    case WIDGET_FILE:
      if (w.side == LABEL_LEFT) return text_cell_ending(w.x - 5, w.y - 1, w.label);
      if (w.side == LABEL_ABOVE) return text_cell(w.x + 17, w.y - 15, w.label);
      return NO_BOX;
    default: return NO_BOX;
  }
}

widget_box unit_box(const screen_widget& w) {
  if (!is_number_box(w)) return NO_BOX;
  const widget_box b = field_box(w);
  return text_cell(b.x2 + 5, side_text_row(b), w.unit);
}

// The order of the names must match the order of the flag arrays in insecbtn, because a name and
// its box meet only through the row number. Swapping two names here would make a box set another
// control than the one beside it.
int surface_check_rows(int part, const char* const** labels) {
  static const char* const wing[6] = {"aileron", "spoiler", "flap", "slat", "speedbrake", "drag rudder"};
  static const char* const hstab[3] = {"elevator", "flap", "slat"};
  static const char* const vstab[1] = {"rudder"};
  if (part >= 4 && part <= 7) {
    *labels = wing;
    return 6;
  }
  if (part == 8 || part == 9) {
    *labels = hstab;
    return 3;
  }
  if (part == 10 || part == 11) {
    *labels = vstab;
    return 1;
  }
  *labels = nullptr;
  return 0;
}

// The sections are drawn and kept at the radius the field shows.
float section_radius(const body_window& body) { return limited(pln.body_r[body.part], 0.1f, 99.0f); }

// Airplane and helicopter windows share the three bodies. The pairs must agree with the add_body
// cases of build_table, so that the clicks reach the same part the table was made for.
const body_window* find_body_window(int index) {
  switch (index) {
    case 17: case 49: return &body_windows[0];
    case 18: case 50: return &body_windows[1];
    case 19: case 51: return &body_windows[2];
    default: return nullptr;
  }
}

// Applies to each station the rules the section editor keeps on a draw or click, without a window
// being drawn. Windows that edit no body are passed over.
void keep_body_window_sections(int index) {
  const body_window* body = find_body_window(index);
  if (!body) return;
  for (int s = 0; s < body->stations; s++) keep_section(body->part, s, PLN_RADIALS, section_radius(*body));
}

void handlewindowclick(int EN, int actually_clicked) {
  // Here EN is a window number, and 0 is the main window: a click there closes the design windows
  // instead of editing.
  if (actually_clicked && EN == 0) {
    close_design_windows();
    return;
  }
  int all = actually_clicked ? 0 : 1;
  if (!actually_clicked) {
    // Some handlers look at the mouse without asking whether this is a draw, as insecbtn does.
    // Moving the point into the corner keeps an old click from being acted on again.
    msc.mx = 0;
    msc.my = 0;
  }
  const table& widgets = screen_widgets(EN);

  // What the propeller windows redesign from, and whether a click changed the propeller.
  const int p = propeller_of(EN);
  float design_before[3] = {};
  // Taken before the widgets run, as they write straight into the record. Afterwards there would
  // be nothing left to compare with.
  if (p >= 0) design_before[0] = pln.des_adv[p], design_before[1] = pln.des_rpm[p], design_before[2] = pln.des_vel[p];
  const std::vector<float> shown_before = p >= 0 ? widget_values(widgets) : std::vector<float>();

  const int engine_kind = pln.entype;
  for (const screen_widget& w : widgets) handle_widget(w, all);
  // The second pass redraws widgets that depend on one handled later in the first, such as the
  // other radio buttons of a group.
  for (const screen_widget& w : widgets)
    if (w.repeat) handle_widget(w, all);
  if (pln.entype != engine_kind) bring_design_into_field_ranges();

  if (p >= 0) {
    const bool adv = pln.des_adv[p] != design_before[0];
    const bool speed = pln.des_rpm[p] != design_before[1] || pln.des_vel[p] != design_before[2];
    if (actually_clicked && (adv || speed)) {
      // A change of rpm or airspeed takes precedence over a change of the advance. Drawing the
      // window does not redesign the blade, so merely opening it leaves the pitches as they were.
      design_prop(p, speed ? DESIGN_PROP_FROM_SPEED : DESIGN_PROP_FROM_ADVANCE);
      all = 1;
    }
    // The window has one chord field, so a blade the user shapes here is of constant chord; one
    // only looked at keeps the taper it was read with.
    if (actually_clicked && widget_values(widgets) != shown_before) pln.Ctip[p] = pln.Croot[p];
    // Writes the design point and pitch limits again, since a redesign comes after their fields
    // were drawn. Each position is the field's place in add_propeller plus 3 and 13: 212, 279
    // becomes 215, 292. Moving a field there means moving it here.
    fltnum(215, 292, pln.des_adv[p], 3, 0, 12, 4, 0, 5);
    fltnum(91, 335, pln.des_rpm[p], 5, 0, 12, 4, 0, 5);
    fltnum(322, 335, pln.des_vel[p], 3, 0, 12, 4, 0, 5);
    fltnum(133, 401, pln.minpitch[p], 3, 1, 12, 4, 1, 5);
    fltnum(133, 446, pln.maxpitch[p], 3, 1, 12, 4, 0, 5);
  }

  if (const body_window* body = find_body_window(EN)) {
    // The band holds the row of copy marks. The redraw is forced because the copy changes a
    // section that is already on the screen.
    if (actually_clicked && intrange(msc.my, 320, 340)) {
      all = 1;
      handle_copysection(body->part, body->stations, PLN_RADIALS);
    }
    // 99 is no station of any body, so an open end matches none.
    const int sc1 = nosetype ? 0 : 99;
    const int sc2 = tailtype ? body->stations - 1 : 99;
    handle_modsection(body->part, body->stations, PLN_RADIALS, sc1, sc2, section_radius(*body), all);
  }

  // These copies run after a draw as well as after a click, so the dependent parts match once the
  // window has been handled. A helicopter skips the first, which would overwrite its tail rotor
  // with the main rotor.
  if (!pln.is_heli) copy_propeller_zero();
  copy_mirrored_parts();
}

void fiddle_ins_loc(int c, int x, int y, int all) {
  // Location 0 is not used, and the upper test keeps c inside ins_of_loc.
  if (c < 1 || c >= PLN_LOCS) return;
  for (int w = 0; w <= 8; w++) {
    const int row = y - 40 + 10 * w;
    if (!all && intbox(msc.mx, msc.my, x + 24, row - 9, x + 124, row + 1)) {
      // The choice is stored first, then the same instrument is taken out of any other location.
      // If location 1 holds 1 and location 2 holds 2, choosing 2 in location 1 leaves location 2
      // empty and instrument 1 nowhere. The number 0 is exempt, as several locations may be empty.
      pln.ins_of_loc[c] = w;
      if (w != 0)
        for (int v = 1; v < PLN_LOCS; v++)
          if (v != c && pln.ins_of_loc[v] == w) pln.ins_of_loc[v] = 0;
    }
  }
  // The nine names are drawn at each call, so the mark also leaves the row that had it before.
  for (int w = 0; w <= 8; w++)
    MACIBM_drstring(pln.ins_of_loc[c] == w ? 33 : 13, x + 24, y - 40 + 10 * w, instrument_names[w], 5);
}

// Draws and edits a count together with its columns of fields. EN 0 stands for the engines with
// their positions; other values are surface parts with incidences and check boxes. The columns are
// handled on each call, so a click on one of their fields is served here too.
void insecbtn(int EN, int* num, int x, int y, int mindim, int maxdim, int all) {
  const int before = *num;
  if (msc.mousedown && intbox(msc.mx, msc.my, x, y, x + 10, y + 35))
    *num = intlim(*num + (msc.my < y + 17 ? 1 : -1), mindim, maxdim);
  const bool changed = *num != before;
  if (all || changed) intnum(x + 3, y + 13, *num, 1, 12, 4, 5, 1);

  const int x0 = EN == 0 ? ENGINE_COLUMN_X0 : SURFACE_COLUMN_X0;
  const int pitch = EN == 0 ? ENGINE_COLUMN_PITCH : SURFACE_COLUMN_PITCH;
  // Limited to the array size, whatever count the record holds, because the loop below indexes the
  // arrays with it.
  const int columns = intlim(*num, 0, EN == 0 ? PLN_PROPS : PLN_ELS);
  const bool increased = *num > before;
  if (!all && changed && !increased) {
    // After a step down the new count is the index of the column that has gone: from 5 to 4 the
    // column at x0 + pitch * 4 is wiped. The limit keeps the index within the possible columns.
    const int gone = intlim(*num, 0, (EN == 0 ? PLN_PROPS : PLN_ELS) - 1);
    columndraw(EN, x0 + pitch * gone, 0);
  }
  for (int el = 0; el < columns; el++) {
    const int c = x0 + pitch * el;
    // On a step up just the new last column is drawn. The others are already on the screen and are
    // called only to take a click.
    const int up = all || (increased && el == columns - 1);
    if (up) columndraw(EN, c, 1);
    if (EN == 0) {
      design_number(c, ENGINE_ROWS[0], &pln.xarm[el], ENGINE_ARM_DIGITS, ENGINE_ARM_DECIMALS, up, 1);
      design_number(c, ENGINE_ROWS[1], &pln.yarm[el], ENGINE_ARM_DIGITS, ENGINE_ARM_DECIMALS, up, 1);
      design_number(c, ENGINE_ROWS[2], &pln.zarm[el], ENGINE_ARM_DIGITS, ENGINE_ARM_DECIMALS, up, 1);
      continue;
    }
    design_number(c, SURFACE_INCIDENCE_ROW, &pln.anginc[EN][el], INCIDENCE_DIGITS, INCIDENCE_DECIMALS, up, 1);
    const int bx = c + 2;
    if (EN >= 4 && EN <= 7) {
      // The order is that of the wing labels in surface_check_rows: aileron, spoiler, flap, slat,
      // speedbrake, drag rudder.
      int* flags[6] = {&pln.ailn[EN][el], &pln.splr[EN][el], &pln.flap[EN][el],
                       &pln.slat[EN][el], &pln.sbrk[EN][el], &pln.drud[EN][el]};
      for (int k = 0; k < 6; k++) inboolbtn(bx, SURFACE_CHECK_ROW0 + SURFACE_CHECK_PITCH * k, flags[k]);
    } else if (EN == 8 || EN == 9) {
      // Same order as the horizontal tail's labels: elevator, flap, slat.
      int* flags[3] = {&pln.elev[EN][el], &pln.flap[EN][el], &pln.slat[EN][el]};
      for (int k = 0; k < 3; k++) inboolbtn(bx, SURFACE_CHECK_ROW0 + SURFACE_CHECK_PITCH * k, flags[k]);
    } else if (EN == 10 || EN == 11) {
      inboolbtn(bx, SURFACE_CHECK_ROW0, &pln.rudd[EN][el]);
    }
  }
}

// Paints the backing of one column, or wipes it when draw is 0. Both ways go through the same
// positions, so what is wiped is what was painted. The fields and check boxes themselves are drawn
// afterwards by insecbtn.
void columndraw(int EN, int x, int draw) {
  if (EN == 0) {
    for (int row : ENGINE_ROWS) MACIBM_bitmap(x - 7, row, draw ? 1002 : 2002);
    return;
  }
  MACIBM_bitmap(x - 7, SURFACE_INCIDENCE_ROW, draw ? 1001 : 2001);
  const char* const* labels = nullptr;
  const int rows = surface_check_rows(EN, &labels);
  // Each base starts one left of and one above the check box that insecbtn puts at x + 2.
  for (int k = 0; k < rows; k++) block_base(x + 1, SURFACE_CHECK_ROW0 - 1 + SURFACE_CHECK_PITCH * k, draw);
}

void block_base(int x, int y, int draw) { MACIBM_fillrect(draw ? 27 : 49, x, y, 11, 11, 0); }

int design_number_range(int x, int y, float* value, int digits, int decimals, int all, int sign, float lo, float hi) {
  // Works on a limited copy, so a stored value outside the range is shown as the nearest one
  // allowed but stays in the record until the user edits it. Twelve blades in a field of 2 to 9
  // show as 9 and remain 12.
  float shown = limited(*value, lo, hi);
  const float before = shown;
  instdbtn_range(12, x, y, &shown, digits, decimals, all, sign, lo, hi);
  // Returning 0 lets callers with a converted copy skip storing it.
  if (shown == before) return 0;
  *value = shown;
  return 1;
}

// For fields with no explicit range: the limits are the largest number the digits can show and,
// with a sign, its negative, otherwise 0.
int design_number(int x, int y, float* value, int digits, int decimals, int all, int sign) {
  float lo = 0.0f, hi = 0.0f;
  digits_range(digits, decimals, sign, &lo, &hi);
  return design_number_range(x, y, value, digits, decimals, all, sign, lo, hi);
}
