// Draws the backgrounds of the simulator's environment, aircraft and system settings windows
// (weather, flight mode, joystick, fuel, weights, reliability, sound, warnings, flight plan) with
// the suite's own rasteriser and dot font, and writes them into <suite folder>/bitmaps/Aviotra/.
//
// Each picture is the window's fixed labels and the wells its widgets draw into: black digit and
// choice wells with their step arrows, check-box sockets and meter tracks, laid out where the
// window's click procedure puts its widgets. Only palette indices 11..52 are used, so the windows
// look the same at any time of day.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

// Palette indices for the wells: BLACK fills the areas widgets draw into and GREEN marks step
// arrows and decimal points. BLACK also serves as the lettering colour on push buttons.
constexpr int BLACK = 11, GREEN = 12;
constexpr int FACE = 23, EDGE = 27, RULE = 26, TEXT = 33, NOTE = 31, HEAD = 38;

// What a picture holds where a window's widgets draw: the wells of its entries and readouts, and
// its labels. A label that a well covers, or that runs past the edge, would not read whole, so
// the picture is refused.
struct box {
  int x1, y1, x2, y2;  // both edges included
  std::string what;
};
// Shared record of the picture being drawn. text() and well_at() append to it, and layout_faults()
// reads it once the picture is done, so it has to be emptied before each new picture or one
// window's labels would be tested against another's wells.
std::vector<box> labels_drawn, wells_drawn;

// Records a well without painting anything; callers paint their own pixels. Width and height
// become inclusive corners, so x 19 with w 51 is stored as 19..69.
void well_at(int x, int y, int w, int h, const char* what) { wells_drawn.push_back({x, y, x + w - 1, y + h - 1, what}); }

// Inclusive corners make one shared pixel count as overlap: 19..69 and 69..80 collide, while
// 19..69 and 70..80 only touch and pass.
bool overlap(const box& a, const box& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

// Every label clear of every well and inside the picture; the faults found, one a line.
std::string layout_faults(const canvas& c) {
  std::string faults;
  for (const box& label : labels_drawn) {
    // window_face() draws its bevel in the two outermost columns, so the last free one is width -
    // 3. In a 197-wide window a label may end at column 194 at the latest.
    if (label.x2 > c.width - 3) faults += "\"" + label.what + "\" runs past the right edge\n";
    // Only label-against-well pairs are tested, so wells may overlap one another, as the
    // temperature sign's well and its digit entry do. A label that hits two wells yields two fault
    // lines.
    for (const box& well : wells_drawn)
      if (overlap(label, well)) faults += "\"" + label.what + "\" lies under the " + well.what + "\n";
  }
  return faults;
}

// Dot-font text, top-left at (x, y), in capitals.
void text(canvas& c, int x, int y, const char* s, int colour = TEXT) {
  // HS_plot_string() is handed coordinates but no canvas, so the lock on this one comes first.
  c.lock();
  HS_plot_string(x, y, colour, s, c.width - 2, 0);
  // A label is recorded as 7 rows high, y to y + 6. An empty string is skipped because it has no
  // extent to test; lines() receives such strings as blank spacers.
  if (*s) labels_drawn.push_back({x, y, x + dots_width(s) - 1, y + 6, s});
}

// A black well that the window's click procedure draws into (a readout, a box, a list).
void well(canvas& c, int x, int y, int w, int h) {
  // Painting and recording go together here. Where text is meant to sit on a dark or coloured
  // plate, plain fill() is used instead, since a recorded well would get that text refused.
  fill(c, x, y, w, h, BLACK);
  well_at(x, y, w, h, "black well");
}

// Lines of text 10 pixels apart.
void lines(canvas& c, int x, int y, std::initializer_list<const char*> rows, int colour = NOTE) {
  // y advances for an empty string too, so "" in the list leaves a 10-pixel gap between
  // paragraphs.
  for (const char* row : rows) {
    text(c, x, y, row, colour);
    y += 10;
  }
}

// Goes straight to big_text(), so the heading never enters labels_drawn and layout_faults() does
// not see it. Its clearance from wells and edges has to be kept by hand.
void heading(canvas& c, int x, int y, const char* s) { big_text(c, s, x, y, 2, HEAD); }

// A small arrow head pointing up (dir -1) or down (1), 7 wide, centred on cx.
void arrow(canvas& c, int cx, int y, int dir, int colour) {
  // r counts from the tip, so the rows are 1, 3, 5 and 7 pixels wide. In both directions y is the
  // top row of the four: an up arrow has its tip at y, a down arrow at y + 3.
  for (int r = 0; r < 4; r++) {
    const int row = dir < 0 ? y + r : y + 3 - r;
    fill(c, cx - r, row, 2 * r + 1, 1, colour);
  }
}

// The window face with its bevelled edge.
canvas window_face(int w, int h) {
  // Emptying the lists here ties the record to the new canvas. Calling this twice within one
  // window would lose the labels and wells already noted.
  labels_drawn.clear();
  wells_drawn.clear();
  canvas c(w, h);
  fill(c, 0, 0, w, h, FACE);
  frame(c, 0, 0, w, h, EDGE);
  frame(c, 1, 1, w - 2, h - 2, RULE);
  return c;
}

// The wells of a digit entry (instdbtn) of `dig` cells at (x, y): arrows add (upper half) or
// subtract (lower half) each digit's place value.
void digit_entry(canvas& c, int x, int y, int dig, int dec = 0) {
  // Cells are 10 pixels wide plus one closing column, so 5 digits take 51. From the top, the 36
  // rows hold the up arrows at y + 3, the black digit strip at y + 9 to y + 26 and the down arrows
  // at y + 29. The whole block counts as one well.
  fill(c, x, y, 10 * dig + 1, 36, RULE);
  well_at(x, y, 10 * dig + 1, 36, "digit entry");
  for (int k = 0; k < dig; k++) {
    arrow(c, x + 10 * k + 5, y + 3, -1, GREEN);
    arrow(c, x + 10 * k + 5, y + 29, 1, GREEN);
  }
  fill(c, x + 1, y + 9, 10 * dig - 1, 18, BLACK);
  // The point goes at the left edge of the first decimal cell. For 3 digits with 1 decimal at x 17
  // that is 17 + 20 + 1 = 38, between the second and third digits. With dec 0 no point is drawn.
  if (dec > 0) put(c, x + 10 * (dig - dec) + 1, y + 23, GREEN);
}

// The well of a cycling text choice at (x, y) with its step arrows at x + dx.
void text_choice(canvas& c, int x, int y, int dx, int width) {
  // y lies inside the strip rather than at its top: the black part covers y - 10 to y + 2 and its
  // surround y - 12 to y + 4.
  fill(c, x - 2, y - 12, width + 4, 17, RULE);
  well_at(x - 2, y - 12, width + 4, 17, "choice");
  // The arrow column reaches above and below the strip, from y - 20 to y + 14, so it is recorded
  // as a second well. For a choice at y 53 a label within those 16 columns must stay out of rows
  // 33 to 67.
  well_at(x + dx, y - 20, 16, 35, "choice's arrows");
  fill(c, x, y - 10, width, 13, BLACK);
  fill(c, x + dx, y - 20, 16, 8, RULE);
  fill(c, x + dx, y + 5, 16, 10, RULE);
  arrow(c, x + dx + 7, y - 19, -1, GREEN);
  arrow(c, x + dx + 7, y + 7, 1, GREEN);
}

// A check-box socket at (x, y) with its label to the right.
void check_box(canvas& c, int x, int y, const char* label, int colour = TEXT) {
  // The 13-pixel surround starts two pixels out from the 9-pixel well, leaving a thin line of
  // window face between them.
  frame(c, x - 2, y - 2, 13, 13, RULE);
  well(c, x, y, 9, 9);
  // A null label leaves a bare socket. The offset of 1 centres the 7-row text on the 9-row box.
  if (label) text(c, x + 16, y + 1, label, colour);
}

// A meter track of four 20 x 12 blocks, the lowest with its bottom at `bottom`.
void meter_track(canvas& c, int x, int bottom) {
  // Blocks repeat every 14 pixels, 12 of block and 2 of gap, with a small margin around the four.
  // For bottom 86 the well covers rows 29 to 88 and its surround rows 28 to 89.
  well(c, x - 3, bottom - 4 * 14 - 1, 26, 4 * 14 + 4);
  frame(c, x - 4, bottom - 4 * 14 - 2, 28, 4 * 14 + 6, RULE);
}

// A push button with a centred label.
void button(canvas& c, int x1, int y1, int x2, int y2, const char* label) {
  // The corners are inclusive, hence the + 1 on the sizes. The button is not recorded as a well,
  // because its own label would then be reported as lying under it.
  fill(c, x1, y1, x2 - x1 + 1, y2 - y1 + 1, 28);
  frame(c, x1, y1, x2 - x1 + 1, y2 - y1 + 1, 31);
  // The darker bottom and right edges are painted over the light frame, which makes the button
  // look raised. Drawn before the frame, they would be covered by it.
  fill(c, x1 + 1, y2, x2 - x1, 1, 24);
  fill(c, x2, y1 + 1, 1, y2 - y1, 24);
  // Centring counts 6 pixels a character. "RESET NULL-ZONE" has 15, so between x 22 and 162 it
  // starts at (184 - 90) / 2 = 47.
  const int w = 6 * static_cast<int>(std::strlen(label));
  text(c, (x1 + x2 - w) / 2, (y1 + y2) / 2 - 3, label, BLACK);
}

// ---------------------------------------------------------------- the windows

canvas space_window() {  // 10
  canvas c = window_face(197, 84);
  text(c, 8, 8, "METEOR SHOWER DENSITY", HEAD);
  text_choice(c, 20, 53, 71, 157);
  return c;
}

// Works through the left column, the wind table, then the temperature, thermal and barometer
// entries on the right. Labels and wells are compared only after the window is finished, so a
// label may be drawn before or after the wells near it.
canvas atmosphere_window() {  // 11
  canvas c = window_face(618, 527);
  text(c, 8, 8, "CLOUD TOPS (FT MSL)", HEAD);
  digit_entry(c, 19, 31, 5);
  text(c, 105, 24, "CLOUD LAYER TYPE", HEAD);
  text_choice(c, 105, 51, 47, 100);
  text(c, 8, 72, "CLOUD BASE", HEAD);
  text(c, 19, 82, "FT MSL");
  text(c, 112, 82, "FT AGL");
  digit_entry(c, 19, 93, 5);
  digit_entry(c, 112, 93, 5);
  text(c, 8, 138, "VISIBILITY", HEAD);
  text(c, 8, 148, "(NAUTICAL MILES)");
  digit_entry(c, 17, 159, 3, 1);
  lines(c, 60, 162, {"MORE VISIBILITY", "MEANS MORE WORK", "FOR THE PROCESSOR"});
  text(c, 8, 214, "PRECIPITATION AND", HEAD);
  text(c, 8, 224, "THUNDERSTORMS", HEAD);
  // The arrow column starts at row 227, level with the second title line at 224. The line is clear
  // only because it ends to the left of x 111, so a longer title here would be refused.
  text_choice(c, 40, 247, 71, 157);
  text(c, 8, 280, "WIND AND TURBULENCE", HEAD);
  text_choice(c, 40, 313, 71, 157);
  text(c, 8, 346, "MICROBURST PROBABILITY", HEAD);
  text_choice(c, 40, 379, 71, 157);
  text(c, 8, 412, "WEATHER RATE OF CHANGE", HEAD);
  text_choice(c, 40, 445, 71, 157);
  text(c, 246, 410, "THE RATE OF CHANGE AFFECTS:", HEAD);
  const char* affects[5] = {"TOPS AND BASES", "VISIBILITY", "PRECIPITATION", "WIND, TURBULENCE", "MICROBURSTS"};
  for (int s = 0; s < 5; s++) check_box(c, 246, 428 + 17 * s, affects[s]);

  // The wind table: nine layers, the lowest at the top; the rows' step arrows above and below
  // each digit pair.
  const int table_x = 230;
  text(c, 288, 8, "DIR", HEAD);
  text(c, 330, 8, "KTS", HEAD);
  text(c, 365, 8, "SHEAR", HEAD);
  text(c, 365, 0 + 17, "DIR", NOTE);
  text(c, 410, 8, "SHEAR", HEAD);
  text(c, 410, 17, "KTS", NOTE);
  text(c, 450, 8, "TURB", HEAD);
  const char* bounds[9] = {"SFC-1000", "1-2000", "2-3000", "3-4000", "4-5000", "5-7000", "7-10000", "10-15000", "ABOVE"};
  for (int k = 0; k < 9; k++) {
    // cy is the middle of a 40-pixel row, running from 59 to 379. Up arrows start at cy - 19, the
    // black strip at cy - 9 and the down arrows at cy + 9; the rule at cy + 19 separates it from
    // the next row.
    const int cy = 59 + 40 * k;
    fill(c, table_x, cy + 19, 245, 1, RULE);
    text(c, table_x, cy - 3, bounds[k], NOTE);
    struct col {
      int x, cells;
    };
    // Each entry gives the left edge of a column's first digit and its number of digits. The
    // columns are 40 pixels apart, and turbulence has a single digit where the others have two.
    for (const col& w : {col{293, 2}, col{333, 2}, col{373, 2}, col{413, 2}, col{453, 1}}) {
      for (int k2 = 0; k2 < w.cells; k2++) {
        // The arrows are drawn singly instead of through digit_entry() because the five columns
        // share one black strip. They are not recorded as wells, so a label moved onto them would
        // go unreported.
        arrow(c, w.x + 10 * k2 + 5, cy - 19, -1, GREEN);
        arrow(c, w.x + 10 * k2 + 5, cy + 9, 1, GREEN);
      }
    }
    well(c, 290, cy - 9, 178, 12);
  }
  text(c, table_x, 8, "LAYER", HEAD);
  text(c, table_x, 17, "FT MSL", NOTE);

  text(c, 483, 8, "TEMPERATURE", HEAD);
  text(c, 483, 18, "(DEG F AT SEA LEVEL)", NOTE);
  // The sign's well, inside the digits' box.
  fill(c, 473, 29, 11, 36, RULE);
  well(c, 474, 38, 10, 18);
  // Has to follow the sign's well: its surround repaints column 483, the well's last one, as a
  // divider between sign and digits. Both black strips cover rows 38 to 55, so they read as one
  // entry.
  digit_entry(c, 483, 29, 3);
  text(c, 480, 70, "THERMALS", HEAD);
  text(c, 480, 85, "PCT", NOTE);
  digit_entry(c, 548, 75, 2);
  text(c, 480, 123, "FT/MIN", NOTE);
  // Starts 10 pixels further left than the two-digit entry above it, so both end at column 568.
  digit_entry(c, 538, 113, 3);
  text(c, 477, 160, "BAROMETER (IN HG)", HEAD);
  // Two decimals out of four digits put the point at 477 + 20 + 1 = 498, for readings such as
  // 29.92.
  digit_entry(c, 477, 173, 4, 2);
  button(c, 476, 215, 602, 240, "RESET WX PATTERN");
  return c;
}

canvas ground_window() {  // 12
  canvas c = window_face(197, 148);
  text(c, 8, 8, "RUNWAY CONDITIONS", HEAD);
  text_choice(c, 20, 53, 71, 157);
  lines(c, 8, 90, {"BELOW FREEZING, ANY", "MOISTURE ON THE RUNWAY", "TURNS TO ICE."});
  return c;
}

canvas water_window() {  // 13
  canvas c = window_face(197, 271);
  const char* labels[4] = {"WAVE HEIGHT (FT)", "WAVE SEPARATION (FT)", "WAVE SPEED (KTS)", "WAVE DIRECTION (DEG)"};
  // Rows are 55 pixels apart. An entry is 36 high, so the first one covers rows 55 to 90 and the
  // next label starts at 97. Only the wave height carries a decimal.
  for (int r = 0; r < 4; r++) {
    text(c, 8, 44 + 55 * r - 2, labels[r], HEAD);
    digit_entry(c, 18, 55 + 55 * r, 3, r == 0 ? 1 : 0);
  }
  text(c, 8, 8, "WATER CONDITIONS", HEAD);
  return c;
}

canvas flight_mode_window() {  // 14
  canvas c = window_face(350, 474);
  meter_track(c, 21, 86);
  text(c, 55, 22, "FLIGHT PERFORMANCE REALISM", HEAD);
  lines(c, 55, 36, {"TOP: TRICKY. NO ARTIFICIAL", "MATH HELPS THE AIRCRAFT."}, TEXT);
  lines(c, 55, 70, {"BOTTOM: EASY. EXTRA DAMPING", "IS ADDED TO THE MOTION."}, TEXT);
  text(c, 12, 125, "FORCE-FEEDBACK STRENGTH", HEAD);
  text_choice(c, 247, 149, 32, 77);
  text(c, 12, 145, "FOR A FORCE-FEEDBACK STICK", NOTE);
  struct option {
    // Top of the option's check box. The spacing is uneven (49, 49, then 61), so the values are
    // listed rather than computed.
    int y;
    const char* label;
    const char* note1;
    const char* note2;
  };
  const option options[4] = {
      {249, "RUDDER PEDALS", "STEER ON THE GROUND WITH THE PEDALS.", "NO AUTOMATIC COORDINATION."},
      {298, "AVIONICS STACK", "THE RADIOS START AT THEIR DEFAULT", "FREQUENCIES EACH TIME."},
      {347, "THROTTLE QUADRANT", "EACH ENGINE'S THROTTLE, PROP AND", "MIXTURE ON ITS OWN FUNCTION KEYS."},
      {408, "COLLECTIVE WITH TWIST-GRIP", "THE TWIST-GRIP IS THE THROTTLE OF", "PISTON HELICOPTERS."}};
  text(c, 12, 225, "EQUIPMENT", HEAD);
  for (const option& o : options) {
    check_box(c, 17, o.y, o.label);
    // x 33 is the socket's 17 plus the 16 that check_box() adds, so the notes line up under their
    // label.
    lines(c, 33, o.y + 14, {o.note1, o.note2});
  }
  return c;
}

canvas joystick_window() {  // 15
  canvas c = window_face(539, 527);
  text(c, 8, 8, "JOYSTICK SENSITIVITY", HEAD);
  const char* axes[3] = {"PITCH", "ROLL", "YAW"};
  const int meter_x[3] = {21, 55, 89};
  for (int a = 0; a < 3; a++) {
    text(c, meter_x[a] - 2, 38, axes[a]);
    meter_track(c, meter_x[a], 115);
  }
  text(c, 118, 58, "FULL", NOTE);
  text(c, 118, 108, "50 PCT", NOTE);
  text(c, 8, 136, "NULL-ZONE", HEAD);
  button(c, 22, 150, 162, 180, "RESET NULL-ZONE");
  button(c, 22, 185, 162, 210, "USE THIS NULL-ZONE");
  // The frame is 4 pixels larger than the 100 x 100 well and starts two pixels before it, the same
  // surround that check_box() draws.
  frame(c, 40, 215, 104, 104, RULE);
  well(c, 42, 217, 100, 100);
  lines(c, 8, 330,
        {"MOVE THE STICK GENTLY", "AROUND ITS CENTRE: THE", "BOX SHOWS HOW FAR IT", "WANDERS. PUSH USE THIS",
         "NULL-ZONE TO IGNORE", "THAT MUCH MOVEMENT.", "", "PRESS A STICK BUTTON", "TO SELECT ITS SLOT, THEN",
         "CLICK A FUNCTION FOR IT."});
  text(c, 197, 8, "JOYSTICK SETUP", HEAD);
  text(c, 197, 22, "BUTTON", NOTE);
  text(c, 322, 22, "FUNCTION", NOTE);
  for (int b = 0; b < 16; b++) {
    // The longest label is "HAT FORWARD", 11 characters, well inside 24; snprintf would cut a
    // longer one and still terminate it.
    char label[24];
    // Slots 0..3 are the hat's four directions, 4..15 buttons 1..12.
    if (b >= 4)
      std::snprintf(label, sizeof label, "BUTTON %d", b - 3);
    else
      std::snprintf(label, sizeof label, "HAT %s", b == 0 ? "FORWARD" : b == 1 ? "BACK" : b == 2 ? "LEFT" : "RIGHT");
    // A plain fill, not well(), because the slot's name is printed on top of it and a recorded
    // well would make the picture fail its check.
    fill(c, 198, 36 + 20 * b, 108, 13, 24);
    text(c, 203, 39 + 20 * b, label);
  }
  // A name's position sets its row, so reordering the list moves labels to other boxes. The size
  // and the loop bound are both 29; with fewer names the remaining pointers would be null, and
  // text() dereferences what it gets.
  const char* functions[29] = {"NOTHING",         "TRIM UP",          "TRIM DOWN",       "RUD TRIM LEFT",
                               "RUD TRIM RIGHT",  "AIL TRIM LEFT",    "AIL TRIM RIGHT",  "RUDDER LEFT",
                               "RUDDER RIGHT",    "LOOK UP",          "LOOK DOWN",       "LOOK LEFT",
                               "LOOK RIGHT",      "LOOK LEFT 45 DEG", "LOOK RIGHT 45 DEG", "FLAPS UP 1",
                               "FLAPS DOWN 1",    "THRUST VEC FORWARD", "THRUST VEC AFT", "GEAR",
                               "BRAKES",          "SPEEDBRAKES",      "OTTO DISCONNECT", "THRUST REVERSE",
                               "JETTISON",        "PAN LEFT IN FREE-VIEW", "PAN RIGHT IN FREE-VIEW",
                               "TILT UP IN FREE-VIEW", "TILT DOWN IN FREE-VIEW"};
  for (int f = 0; f < 29; f++) {
    well(c, 322, 35 + 15 * f, 11, 11);
    text(c, 338, 37 + 15 * f, functions[f]);
  }
  return c;
}

canvas fuel_window() {  // 16
  canvas c = window_face(270, 131);
  text(c, 8, 8, "FUEL RATIO", HEAD);
  text(c, 92, 8, "POUNDS", HEAD);
  text(c, 188, 8, "HOURS", HEAD);
  // One whole digit and two decimals, so a ratio reads like 0.75.
  digit_entry(c, 47, 26, 3, 2);
  well(c, 90, 27, 76, 16);
  well(c, 186, 27, 50, 16);
  lines(c, 8, 72,
        {"ENDURANCE ASSUMES 75 PCT THROTTLE AT", "10,000 FT FOR PROPELLERS AND 30,000 FT", "FOR JETS, WITH NO RESERVE."});
  return c;
}

canvas weights_window() {  // 17
  canvas c = window_face(436, 252);
  text(c, 8, 8, "WEIGHTS (POUNDS)", HEAD);
  // Each row's label and its explanation stand left of the row's first well: the fuel and drop
  // load ratios begin at x 70, so their words go on short lines.
  struct row {
    int y;
    const char* label;
    // Refers to an array the compiler builds for the braced list. Those arrays live as long as the
    // rows table below, so the notes must not be kept in a copied row that outlasts it.
    std::initializer_list<const char*> notes;
  };
  const row rows[5] = {{27, "EMPTY WEIGHT", {"AIRCRAFT ALONE"}},
                       {73, "FIXED PAYLOAD", {"CREW, PASSENGERS", "AND BAGS"}},
                       {117, "FUEL", {"RATIO OF", "FULL TANKS"}},
                       {162, "JETTISON", {"RATIO OF", "DROP LOAD"}},
                       {204, "TOTAL WEIGHT", {"ALL ON BOARD"}}};
  for (const row& r : rows) {
    text(c, 8, r.y + 2, r.label);
    lines(c, 8, r.y + 12, r.notes);
  }
  well(c, 116, 27, 76, 16);
  digit_entry(c, 115, 71, 7);
  // Covers columns 70 to 100. Text from x 8 at 6 pixels a character has room for ten characters
  // before it, which "FULL TANKS" uses up.
  digit_entry(c, 70, 117, 3, 2);
  well(c, 116, 118, 76, 16);
  digit_entry(c, 70, 162, 3, 2);
  well(c, 116, 163, 76, 16);
  well(c, 116, 204, 76, 16);
  text(c, 256, 208, "MAXIMUM");
  well(c, 328, 204, 76, 16);
  lines(c, 256, 60, {"ABOVE THE MAXIMUM", "WEIGHT YOU WILL BE", "BREAKING THE RULES."});
  return c;
}

// Draws one meter with its top and bottom captions. The track's bottom is row 75, and the captions
// at x + 34 stand clear of the well, which ends at x + 26.
void reliability_slider(canvas& c, int x) {
  meter_track(c, x + 4, 19 + 14 * 4);
  text(c, x + 34, 20, "PERFECTLY", NOTE);
  text(c, x + 34, 30, "RELIABLE", NOTE);
  text(c, x + 34, 62, "LIKELY", NOTE);
  text(c, x + 34, 72, "TO FAIL", NOTE);
}

// Takes the complete name table and an inclusive range of items. names is indexed by item but rows
// count from zero: for items 19 to 29, item 19 lands on row 0 with its name at y 131.
void reliability_rows(canvas& c, int x_os, int first, int last, const char* const* names) {
  text(c, x_os + 10, 96, "ITEM", HEAD);
  text(c, x_os + 152, 96, "MODE", HEAD);
  text(c, x_os + 270, 96, "MINUTES", HEAD);
  for (int item = first; item <= last; item++) {
    const int row = item - first;
    fill(c, x_os + 6, row * 39 + 112, 320, 1, RULE);
    text(c, x_os + 10, row * 39 + 131, names[item]);
    text_choice(c, x_os + 152, row * 39 + 142, 54, 122);
    digit_entry(c, x_os + 282, row * 39 + 121, 2);
  }
}

// The order carries meaning: entries 0 to 8 go to the instrument window, 9 to 18 to the left half
// of the equipment window and 19 to 29 to its right half. Inserting a name shifts those ranges,
// which are written as numbers in the calls.
const char* const ITEMS[30] = {"VACUUM SYSTEM", "AIRSPEED IND", "ARTIFICIAL HORIZON", "ALTIMETER", "TURN INDICATOR",
                               "HEADING IND", "VERTICAL VELOCITY", "LEFT EFIS DISPLAY", "RIGHT EFIS DISPLAY",
                               "ENGINE(S)", "ROLL CONTROLS", "PITCH CONTROLS", "YAW CONTROLS", "FLAPS", "SLATS",
                               "THROTTLE", "NOSE GEAR", "LEFT MAIN GEAR", "RIGHT MAIN GEAR", "HYDRAULICS",
                               "THROTTLE GOVERNOR", "STABILITY AUG", "FLAP CROSS-CONNECT", "STABILIZER TRIM",
                               "REVERSER LOCK", "ANTI-ICE SYSTEM", "ENGINE OIL PUMP", "COCKPIT LIGHTING",
                               "AUTOPILOT", "TAIL-ROTOR DRIVE"};

canvas instrument_reliability_window() {  // 19
  canvas c = window_face(350, 481);
  reliability_slider(c, 17);
  text(c, 140, 24, "INSTRUMENTS", HEAD);
  lines(c, 140, 40, {"THE SLIDER SETS EVERY", "ITEM BELOW. EACH ITEM", "CAN BE SET ON ITS OWN."});
  reliability_rows(c, 0, 0, 8, ITEMS);
  return c;
}

canvas equipment_reliability_window() {  // 20
  canvas c = window_face(682, 560);
  reliability_slider(c, 17);
  reliability_slider(c, 350);
  text(c, 140, 24, "AIRFRAME AND ENGINES", HEAD);
  text(c, 473, 24, "SYSTEMS", HEAD);
  reliability_rows(c, 0, 9, 18, ITEMS);
  // The offset of 332 puts this block's rules at columns 338 to 657, clear of the left block's,
  // which end at 325. Its eleven rows are what set the window's height; the left block has ten.
  reliability_rows(c, 332, 19, 29, ITEMS);
  return c;
}

canvas overall_reliability_window() {  // 18
  canvas c = window_face(344, 345);
  heading(c, 12, 14, "RELIABILITY");
  text(c, 12, 60, "OVERALL FAILURE CHANCE", HEAD);
  digit_entry(c, 166, 71, 1);
  // The three leading spaces indent continuation lines to the text after "0: ", and the empty
  // strings separate the entries.
  lines(c, 12, 130,
        {"0: NOTHING FAILS BEYOND WHAT THE", "   INSTRUMENT AND EQUIPMENT", "   RELIABILITY SCREENS SET.", "",
         "1: THE AIRCRAFT IS ABOUT AS", "   RELIABLE AS A REAL ONE.", "", "2 TO 9: THINGS FAIL MORE AND",
         "   MORE OFTEN."},
        TEXT);
  return c;
}

canvas sound_window() {  // 21
  canvas c = window_face(293, 250);
  check_box(c, 19, 18, "STANDARD SOUND (ENGINE, WIND)");
  check_box(c, 19, 41, "WARNING SOUNDS (IF EQUIPPED)");
  check_box(c, 19, 64, "AIR TRAFFIC CONTROL VOICE");
  check_box(c, 19, 87, "AIR TRAFFIC CONTROL TEXT");
  frame(c, 19, 111, 254, 124, RULE);
  well(c, 21, 113, 250, 120);
  return c;
}

canvas warnings_window() {  // 22
  canvas c = window_face(550, 172);
  check_box(c, 19, 29, "GIVE LOW FRAME-RATE WARNING");
  // Notes sit 16 pixels right of and 14 below their check box, as in the flight mode window.
  lines(c, 35, 43, {"A WARNING WHEN THE SIMULATOR RUNS TOO SLOWLY TO FLY WELL."});
  check_box(c, 19, 76, "REMOVE WINGS IF AIRCRAFT IS OVER-SPED");
  lines(c, 35, 90, {"BEYOND THE NEVER-EXCEED SPEED THE WINGS COME OFF."});
  check_box(c, 19, 123, "WARN IF FLAPS LOWERED ABOVE MAX FLAP EXTENSION SPEED");
  lines(c, 35, 137, {"A WARNING WHEN THE FLAPS ARE OUT TOO FAST."});
  text(c, 19, 8, "WARNINGS", HEAD);
  return c;
}

canvas flight_plan_window() {  // 27
  constexpr int PAPER = 32, LINE = 11, PRINT = 24;
  // Builds its canvas directly instead of through window_face(), as it needs a paper ground and a
  // single frame. Nothing in this function empties the label and well lists, so it relies on
  // main() having done so.
  canvas c(589, 415);
  fill(c, 0, 0, 589, 415, PAPER);
  frame(c, 0, 0, 589, 415, EDGE);
  // The form's boxes, numbered as on the paper form.
  struct box {
    // Position and size, unlike the file-level box of inclusive corners, which this local type
    // hides for the rest of the function.
    int x, y, w, h;
    const char* label;
  };
  // The boxes tile the form: each starts where its neighbour ends, and each row spans x 4 to 584.
  // Changing one width means moving the boxes to its right. The numbering passes from 3 to 5.
  const box boxes[] = {{4, 4, 70, 72, "1 TYPE"},
                       {74, 4, 80, 72, "2 ACFT ID"},
                       {154, 4, 190, 72, "3 AIRCRAFT TYPE"},
                       {344, 4, 70, 72, "5 DEPART"},
                       {414, 4, 100, 72, "6 DEPART TIME"},
                       {514, 4, 71, 72, "7 ALTITUDE"},
                       {4, 76, 581, 130, "8 ROUTE OF FLIGHT"},
                       {4, 206, 140, 80, "9 DESTINATION"},
                       {144, 206, 140, 80, "10 TIME ENROUTE"},
                       {284, 206, 301, 80, "11 REMARKS"},
                       {4, 286, 140, 70, "12 FUEL ON BOARD"},
                       {144, 286, 140, 70, "13 ALTERNATE"},
                       {284, 286, 301, 70, "14 PILOT"},
                       {4, 356, 140, 55, "15 COLOUR"},
                       {144, 356, 441, 55, "16 DESTINATION CONTACT"}};
  for (const box& b : boxes) {
    frame(c, b.x, b.y, b.w, b.h, LINE);
    text(c, b.x + 3, b.y + 3, b.label, LINE);
  }
  const char* kinds[3] = {"IFR", "VFR", "DVFR"};
  for (int k = 0; k < 3; k++) {
    // A solid plate with the well painted over its middle, which leaves a two-pixel border; the
    // well must come second.
    fill(c, 8, 19 + 17 * k, 13, 13, PRINT);
    well(c, 10, 21 + 17 * k, 9, 9);
    text(c, 26, 22 + 17 * k, kinds[k], LINE);
  }
  text(c, 78, 58, "TAIL NUMBER", PRINT);
  text(c, 160, 58, "AIRCRAFT FILE", PRINT);
  // The departure and destination entries, four cells each. x also selects y: 355 goes with row 28
  // in box 5, and 26 with row 234 in box 9.
  for (const int x : {355, 26}) {
    const int y = x == 355 ? 28 : 234;
    fill(c, x - 1, y - 1, 43, 38, PRINT);
    for (int k = 0; k < 4; k++) {
      arrow(c, x + 10 * k + 5, y + 3, -1, GREEN);
      arrow(c, x + 10 * k + 5, y + 29, 1, GREEN);
    }
    // The strip is 11 rows high where digit_entry() paints 18, which is why these entries are
    // built by hand with the same arrow offsets.
    well(c, x + 1, y + 12, 39, 11);
  }
  // One pixel larger on each side than the 51 x 36 digit entry, which is drawn over it and leaves
  // a thin border showing.
  fill(c, 526, 27, 53, 38, PRINT);
  digit_entry(c, 527, 28, 5);
  text(c, 527, 66, "FEET", PRINT);
  lines(c, 12, 100, {"AS CLEARED BY AIR TRAFFIC CONTROL."}, PRINT);
  lines(c, 150, 372, {"FILE THE PLAN BY CLOSING THIS WINDOW. AIR TRAFFIC CONTROL",
                      "WILL LOOK FOR THE DESTINATION AMONG ITS AIRPORTS."}, PRINT);
  return c;
}

}  // namespace

// Exit status is 2 for a wrong argument count, 1 if a picture was refused or could not be written,
// and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_settings <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Aviotra/";
  // An existing folder is accepted. This overload throws on failure and nothing here catches it,
  // so the program then ends before drawing.
  std::filesystem::create_directories(folder);
  struct picture {
    // The number passed to write_picture(), which differs from the one noted beside each window
    // function: space_window is marked 10 but written as picture 136.
    int id;
    canvas (*draw)();
  };
  const picture pictures[] = {{136, space_window},
                              {137, flight_mode_window},
                              {138, weights_window},
                              {139, instrument_reliability_window},
                              {140, sound_window},
                              {141, warnings_window},
                              {204, flight_plan_window},
                              {208, equipment_reliability_window},
                              {209, atmosphere_window},
                              {210, ground_window},
                              {211, water_window},
                              {212, fuel_window},
                              {214, joystick_window},
                              {215, overall_reliability_window}};
  bool ok = true;
  for (const picture& p : pictures) {
    // Repeats what window_face() does, for the sake of flight_plan_window(), which does not call
    // it. Without this, the flight plan would be checked against the warnings window's labels and
    // wells.
    labels_drawn.clear();
    wells_drawn.clear();
    const canvas c = p.draw();
    const std::string faults = layout_faults(c);
    if (!faults.empty()) {
      std::fprintf(stderr, "make_bitmaps_settings: picture %d:\n%s", p.id, faults.c_str());
      ok = false;
      // A refused picture is not written, but the loop goes on so that one run reports the faults
      // of the remaining pictures as well.
      continue;
    }
    // The call stands left of && so that it still runs after an earlier failure; with ok first,
    // one bad picture would stop the later ones from being written.
    ok = write_picture(folder, p.id, c) && ok;
  }
  return ok ? 0 : 1;
}
