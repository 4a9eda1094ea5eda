// Draws every bitmap of the simulator's cockpit panel (panel backgrounds, top strip, radio stack,
// GPS, instrument faces, engine gauges, ECAM, small controls and levers, graph window) with the
// suite's own rasteriser and dot font, and writes them into <suite folder>/bitmaps/Aviotra/.
//
// Only palette indices 11..52 are used, so a picture shows as drawn under any time of day. Black
// (11) is left wherever the simulator erases by drawing again in black or draws over its own
// content: dial centres, digit windows, pointer tracks and lamp sockets.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

// Panel colours.
constexpr int BLACK = 11, GREEN = 12, YELLOW = 17;
constexpr int G1 = 22, G2 = 23, G3 = 24, G4 = 25, G5 = 26, G6 = 27, G7 = 28, G8 = 29, G9 = 30, G10 = 31, G11 = 32;
constexpr int WHITE = 33, AMBER = 38, BLUE = 44, PALE = 37, ORANGE = 48;
constexpr int PANEL = G4;   // panel face
constexpr int INK = G11;    // printed labels on the panel
constexpr double PI = 3.14159265358979323846;

// A raised plate: face colour, light upper-left edge, dark lower-right edge.
void plate(canvas& c, int x, int y, int w, int h, int face, int width = 1) {
  fill(c, x, y, w, h, face);
  bevel(c, x, y, w, h, G8, G1, width);
}

// A sunken black window with a dark rim below-right and a light rim above-left of it.
void window(canvas& c, int x, int y, int w, int h) {
  fill(c, x, y, w, h, BLACK);
  fill(c, x - 1, y - 1, w + 2, 1, G1);
  fill(c, x - 1, y - 1, 1, h + 2, G1);
  fill(c, x - 1, y + h, w + 2, 1, G7);
  fill(c, x + w, y - 1, 1, h + 2, G7);
}

// Everything within radius r of (cx, cy) (pixel centres; half-pixel centres for even sizes).
void disc(canvas& c, double cx, double cy, double r, int colour) {
  for (int j = static_cast<int>(cy - r) - 1; j <= static_cast<int>(cy + r) + 1; j++)
    for (int i = static_cast<int>(cx - r) - 1; i <= static_cast<int>(cx + r) + 1; i++)
      if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r) put(c, i, j, colour);
}

// A round bezel between radii r1 and r2, lit from the upper left.
void bezel(canvas& c, double cx, double cy, double r1, double r2) {
  for (int j = static_cast<int>(cy - r2) - 1; j <= static_cast<int>(cy + r2) + 1; j++)
    for (int i = static_cast<int>(cx - r2) - 1; i <= static_cast<int>(cx + r2) + 1; i++) {
      const double dx = i - cx, dy = j - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d < r1 || d > r2) continue;
      // Light falls from the upper left: the outer rim is bright there, the inner rim shaded.
      const double lit = -(dx + dy) / (d + 1e-9);
      const double across = (d - r1) / (r2 - r1 + 1e-9);
      const double shade = across > 0.5 ? lit : -lit;
      int colour = G4;
      if (shade > 0.6)
        colour = G8;
      else if (shade > 0.2)
        colour = G6;
      else if (shade < -0.6)
        colour = G1;
      else if (shade < -0.2)
        colour = G2;
      put(c, i, j, colour);
    }
}

// A compass-angle radial line (0 up, clockwise) from r1 to r2.
void radial(canvas& c, double cx, double cy, double r1, double r2, double deg, int colour, int thick = 1) {
  const double s = std::sin(deg * PI / 180), k = std::cos(deg * PI / 180);
  const int steps = static_cast<int>((r2 - r1) * 3) + 1;
  for (int n = 0; n <= steps; n++) {
    const double r = r1 + (r2 - r1) * n / steps;
    const int x = static_cast<int>(std::lround(cx + r * s)), y = static_cast<int>(std::lround(cy - r * k));
    put(c, x, y, colour);
    if (thick > 1) {
      put(c, x + (std::fabs(k) > 0.7 ? 1 : 0), y + (std::fabs(k) > 0.7 ? 0 : 1), colour);
    }
  }
}

void line(canvas& c, int x1, int y1, int x2, int y2, int colour) {
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  for (int n = 0; n <= steps; n++) {
    const double t = steps ? static_cast<double>(n) / steps : 0;
    put(c, static_cast<int>(std::lround(x1 + (x2 - x1) * t)), static_cast<int>(std::lround(y1 + (y2 - y1) * t)),
        colour);
  }
}

// Engraved text: a dark shadow one pixel below-right.
void engraved(canvas& c, int x, int y, const char* s, int colour) {
  dots(c, x + 1, y + 1, s, G1);
  dots(c, x, y, s, colour);
}

void engraved_centred(canvas& c, int cx, int y, const char* s, int colour) {
  engraved(c, cx - dots_width(s) / 2, y, s, colour);
}

// A small panel screw.
void screw(canvas& c, int x, int y) {
  disc(c, x, y, 2.3, G7);
  put(c, x - 1, y - 1, G10);
  line(c, x - 1, y + 1, x + 1, y - 1, G2);
}

// A round knob with a grip ring and an index mark.
void knob(canvas& c, double cx, double cy, double r) {
  disc(c, cx, cy, r + 1, G1);
  disc(c, cx, cy, r, G6);
  for (int a = 0; a < 360; a += 30) radial(c, cx, cy, r - 1.5, r, a, G3);
  disc(c, cx - r * 0.25, cy - r * 0.25, r * 0.55, G8);
  disc(c, cx, cy, r * 0.45, G6);
  radial(c, cx, cy, 0, r * 0.9, 0, G11);
}

// A rectangular two-way rocker knob: upper half raises, lower half lowers.
void rocker(canvas& c, int x, int y, int w, int h) {
  plate(c, x, y, w, h, G5);
  fill(c, x + 2, y + h / 2, w - 4, 1, G1);
  const int cx = x + w / 2;
  for (int k = 0; k < 3; k++) {
    fill(c, cx - k, y + 3 + k, 2 * k + 1, 1, G11);
    fill(c, cx - k, y + h - 4 - k, 2 * k + 1, 1, G11);
  }
}

// The square plate of a round instrument with its four screws.
void instrument_plate(canvas& c) {
  plate(c, 0, 0, c.width, c.height, PANEL, 2);
  screw(c, 6, 6);
  screw(c, c.width - 7, 6);
  screw(c, 6, c.height - 7);
  screw(c, c.width - 7, c.height - 7);
}

// A round dial face: plate, bezel, black dial of radius r.
void round_face(canvas& c, double cx, double cy, double r_dial, double r_bezel) {
  instrument_plate(c);
  bezel(c, cx, cy, r_dial, r_bezel);
  disc(c, cx, cy, r_dial - 0.01, BLACK);
}

bool write(const std::string& folder, int id, const canvas& c, bool& ok) {
  ok = write_picture(folder, id, c) && ok;
  return ok;
}

// ---------------------------------------------------------------- panel-wide pieces

void draw_top_strip(canvas& c) {
  plate(c, 0, 0, 800, 22, G3);
  fill(c, 0, 21, 800, 1, G1);
  // Magnetic compass window with its lubber line above.
  window(c, 354, 2, 38, 10);
  fill(c, 372, 12, 3, 1, YELLOW);
  engraved(c, 318, 4, "COMP", INK);
  // Status box.
  window(c, 416, 4, 278, 13);
  // Thermometer: a black channel for the marker, scale above it.
  engraved(c, 700, 6, "OAT", INK);
  window(c, 725, 12, 67, 6);
  const int marks[] = {-20, 0, 32, 50, 100};
  for (int f : marks) {
    const int x = 738 + f / 2;
    fill(c, x, 8, 1, 3, f == 32 ? 43 : INK);
  }
  c.lock();
  subADD_sne(736, 2, 0, G10);
  subADD_sne(751, 2, 3, G10);
  subADD_sne(756, 2, 2, G10);
  subADD_sne(781, 2, 1, G10);
  subADD_sne(786, 2, 0, G10);
  subADD_sne(791, 2, 0, G10);
  // Click bands of the two settings shortcuts: slight panels.
  bevel(c, 2, 3, 122, 16, G5, G1);
  bevel(c, 128, 3, 208, 16, G5, G1);
}

// Switch row, stall lamp, tail-number plate and autopilot target windows, shared by both panels.
void draw_panel_common(canvas& c, int switch_offset) {
  const int w = c.width;
  plate(c, 0, 0, w, c.height, PANEL, 2);
  // A brushed look: faint horizontal lines.
  for (int y = 30; y < c.height - 2; y += 6) fill(c, 2, y, w - 4, 1, G5);
  // Switch row.
  fill(c, 2, 3, w - 4, 21, G2);
  fill(c, 2, 24, w - 4, 1, G1);
  // Stall lamp socket and label.
  window(c, 7, 7, 9, 9);
  engraved(c, 2, 26, "STALL", AMBER);
  // Switch labels under their sockets (sockets drawn by code at y 257 in window rows = local 10).
  struct label {
    int x;
    const char* text;
  };
  const label fixed[] = {{46, "HUD"}, {92, "HUD2"}, {125, "COL"}};
  for (const auto& l : fixed) engraved_centred(c, l.x, 26, l.text, INK);
  const label moved[] = {{517, "CHUTE"}, {562, "HOOK"}, {607, "ICE"}, {652, "JETT"}, {697, "JATO"}};
  for (const auto& l : moved) engraved_centred(c, l.x + switch_offset, 26, l.text, INK);
  // Pause box.
  window(c, switch_offset + 731, 5, 67, 17);
  // The helicopter's engine gauges stand where the label would go.
  if (switch_offset == 0) engraved_centred(c, switch_offset + 764, 26, "PAUSE", INK);
  // Tail-number plate.
  plate(c, 160, 3, 100, 19, G5);
  window(c, 163, 6, 94, 13);
  // Autopilot target windows and their knobs.
  struct target {
    int x, digits, knob;
    const char* label;
  };
  const target targets[] = {{270, 5, 305, "ALT"}, {352, 5, 390, "VS"}, {440, 4, 475, "SPD"}};
  // The helicopter's switch row takes the place of the autopilot targets.
  for (const auto& t : targets) {
    if (switch_offset != 0) break;
    window(c, t.x, 6, t.knob - t.x - 2, 16);
    rocker(c, t.knob, 8, 21, 21);
    engraved(c, t.x, 26, t.label, INK);
  }
  // Screws along the edges.
  for (int x = 40; x < w - 20; x += 120) screw(c, x, c.height - 6);
}

void draw_aeroplane_panel(canvas& c) {
  draw_panel_common(c, 0);
  // Engine section frame area and lever quadrant recess.
  plate(c, 640, 190, 158, 140, G3);
  engraved_centred(c, 719, 313, "POWER", INK);
  // Instrument-row dividers.
  fill(c, 4, 175, 480, 1, G1);
  fill(c, 4, 176, 480, 1, G7);
}

void draw_helicopter_panel(canvas& c) {
  draw_panel_common(c, -171);
  plate(c, 470, 190, 157, 140, G3);
  engraved_centred(c, 548, 313, "POWER", INK);
  fill(c, 4, 175, 460, 1, G1);
  fill(c, 4, 176, 460, 1, G7);
}

void draw_radio_stack(canvas& c) {
  plate(c, 0, 0, 155, 309, G3, 2);
  // Marker lamp sockets.
  for (int x : {4, 19, 34}) window(c, x, 5, 14, 12);
  engraved(c, 6, 19, "O", BLUE);
  engraved(c, 21, 19, "M", AMBER);
  engraved(c, 36, 19, "I", WHITE);
  // Ident selector: five lights with labels.
  // The panel draws each light (10 x 9) at (56 + 20 k, 10): the labels sit above them.
  plate(c, 51, 1, 101, 19, G4);
  const char* idents[5] = {"AD", "N1", "N2", "C1", "C2"};
  for (int k = 0; k < 5; k++) {
    window(c, 55 + 20 * k, 9, 3, 3);
    dots(c, 56 + 20 * k, 2, idents[k], G10);
  }
  // DME.
  fill(c, 2, 24, 151, 1, G1);
  engraved(c, 4, 43, "DME", INK);
  for (int x : {12, 45, 78}) window(c, x - 2, 30, 24, 12);
  engraved(c, 104, 43, "N1 N2", INK);
  window(c, 112, 29, 8, 10);
  window(c, 130, 29, 8, 10);
  // Two radio rows (COM left, NAV right) with volume knobs.
  for (int row = 0; row < 2; row++) {
    const int top = row == 0 ? 52 : 101;
    const int digits_y = row == 0 ? 61 : 110;
    const int knob_y = row == 0 ? 77 : 126;
    fill(c, 2, top - 2, 151, 1, G1);
    engraved(c, 36, top, row == 0 ? "COM1" : "COM2", INK);
    engraved(c, 104, top, row == 0 ? "NAV1" : "NAV2", INK);
    window(c, 35, digits_y - 1, 44, 11);
    window(c, 103, digits_y - 1, 44, 11);
    rocker(c, 33, knob_y, 24, 24);
    rocker(c, 57, knob_y, 24, 24);
    rocker(c, 101, knob_y, 24, 24);
    rocker(c, 125, knob_y, 24, 24);
    const int vy = knob_y + 12;
    disc(c, 17, vy, 9, G1);
    disc(c, 17, vy, 8, G6);
    disc(c, 16, vy - 1, 5, G8);
    disc(c, 17, vy, 4.6, G4);  // mark ring (erase colour of the volume mark)
    engraved(c, 8, knob_y - 8, "VOL", G10);
  }
  // Transponder.
  fill(c, 2, 149, 151, 1, G1);
  engraved(c, 4, 151, "XPDR", INK);
  window(c, 10, 159, 2, 2);  // reply light
  window(c, 74, 155, 80, 11);
  for (int k = 0; k < 4; k++) rocker(c, 72 + 20 * k, 172, 20, 20);
  plate(c, 46, 155, 16, 16, G5);
  plate(c, 29, 171, 16, 16, G5);
  dots(c, 2, 190, "IDENT", G10);
  // Autopilot buttons (faces 148/149 drawn by the panel).
  fill(c, 2, 201, 151, 1, G1);
  engraved(c, 4, 203, "AUTOPILOT", INK);
  const int ap_x[7] = {8, 28, 48, 71, 91, 111, 131};
  const char* ap_label[7] = {"HDG", "NV1", "NV2", "ALT", "VS", "GS", "ATO"};
  for (int k = 0; k < 7; k++) {
    window(c, ap_x[k], 210, 20, 13);
    dots_centred(c, ap_x[k] + 10, 226, ap_label[k], G10);
  }
  // Fuel gauge: pointer track, scale marks.
  fill(c, 2, 238, 151, 1, G1);
  engraved(c, 4, 242, "FUEL", INK);
  window(c, 22, 262, 38, 5);
  for (int x : {25, 40, 55}) fill(c, x, 257, 1, 4, WHITE);
  dots(c, 22, 268, "E", G10);
  dots(c, 37, 268, "H", G10);
  dots(c, 53, 268, "F", G10);
  // Trim tracks.
  engraved(c, 80, 242, "AIL", INK);
  window(c, 80, 254, 34, 3);
  fill(c, 96, 250, 2, 3, WHITE);
  engraved(c, 80, 271, "RUD", INK);
  window(c, 80, 283, 34, 3);
  fill(c, 96, 279, 2, 3, WHITE);
  // Parking brake box.
  engraved(c, 7, 280, "BRAKE", INK);
  window(c, 7, 290, 66, 13);
  // Gear handle recess (face 160 drawn over it).
  fill(c, 117, 247, 36, 60, G2);
}

void draw_gps(canvas& c) {
  plate(c, 0, 0, 154, 77, G3, 2);
  window(c, 6, 6, 120, 48);
  // Course-deviation marks: the bar rows 27..31 stay black.
  for (int x : {70, 95, 120}) {
    fill(c, x, 24, 1, 3, G10);
    fill(c, x, 32, 1, 3, G10);
  }
  const char* kinds[3] = {"APT", "VOR", "NDB"};
  for (int k = 0; k < 3; k++) {
    window(c, 131, 9 + 22 * k, 18, 10);
    dots(c, 130, 20 + 22 * k, kinds[k], G10);
  }
  rocker(c, 46, 55, 21, 21);
  engraved(c, 10, 60, "GPS", AMBER);
  plate(c, 103, 55, 21, 21, G5);
  dots(c, 106, 62, "CR", G10);
}

// ---------------------------------------------------------------- round instrument faces

void draw_airspeed_face(canvas& c) { round_face(c, 64, 64, 60, 64); }

void draw_attitude_face(canvas& c) {
  round_face(c, 64, 64, 58, 64);
  // Adjust knob in the lower right corner.
  knob(c, 114, 119, 9);
  dots(c, 92, 121, "ADJ", G10);
}

void draw_altimeter_face(canvas& c) {
  round_face(c, 64, 64, 60, 64);
  const double cx = 64, cy = 64;
  for (int k = 0; k < 50; k++) {
    const double a = k * 7.2;
    radial(c, cx, cy, k % 5 == 0 ? 53 : 56, 59, a, WHITE);
  }
  c.lock();
  for (int n = 0; n < 10; n++) {
    const double a = n * 36 * PI / 180;
    const int x = static_cast<int>(std::lround(cx + 48 * std::sin(a))) - 2;
    const int y = static_cast<int>(std::lround(cy - 48 * std::cos(a))) - 3;
    plot_number(x, y, WHITE, 0, n);
  }
  knob(c, 29, 114, 10);
  dots(c, 2, 100, "BARO", G10);
}

void draw_turn_face(canvas& c) {
  round_face(c, 64, 64, 60, 64);
  const double cx = 64, cy = 64;
  // Wing-level and standard-rate marks.
  for (double a : {90.0, 270.0}) radial(c, cx, cy, 36, 44, a, WHITE, 2);
  for (double a : {120.0, 240.0}) radial(c, cx, cy, 36, 44, a, WHITE, 2);
  dots(c, 13, 83, "L", WHITE);
  dots(c, 111, 83, "R", WHITE);
  dots_centred(c, 64, 12, "TURN COORD", G10);
  dots_centred(c, 64, 86, "2 MIN", G9);
  // Slip-ball tube: black inside, glass rim outside, centre notches above and below.
  frame(c, 45, 101, 39, 10, G7);
  fill(c, 46, 102, 37, 8, BLACK);
  fill(c, 59, 99, 1, 2, WHITE);
  fill(c, 69, 99, 1, 2, WHITE);
  fill(c, 59, 111, 1, 2, WHITE);
  fill(c, 69, 111, 1, 2, WHITE);
}

void draw_hsi_face(canvas& c) {
  round_face(c, 64, 64, 53, 64);
  // Fixed heading marks round the card.
  for (int a = 0; a < 360; a += 45) radial(c, 64, 64, 54, 58, a, a == 0 ? YELLOW : WHITE, 2);
  // Glideslope scales either side, background 23 with reference lines on rows 62 and 66.
  for (int x : {6, 117}) {
    fill(c, x - 1, 40, 7, 49, G1);
    fill(c, x, 41, 5, 47, G2);
    fill(c, x, 62, 5, 1, G10);
    fill(c, x, 66, 5, 1, G10);
    for (int k : {-20, -10, 10, 20}) fill(c, x + 1, 64 + k, 3, 1, G9);
  }
  dots(c, 5, 31, "GS", G10);
  // Course knob (left) and heading-bug knob (right).
  knob(c, 17, 114, 9);
  dots(c, 30, 118, "CRS", G10);
  knob(c, 112, 114, 9);
  dots(c, 80, 118, "HDG", ORANGE);
}

void draw_vvi_face(canvas& c) {
  round_face(c, 64, 64, 60, 64);
  dots(c, 79, 61, "FPM", G9);
  dots(c, 20, 32, "UP", G9);
  dots(c, 20, 90, "DN", G9);
}

// Supplementary instruments, 100 wide, dial centre (50, 50).
void draw_cdi_face(canvas& c) {
  round_face(c, 50, 50, 44, 49);
  window(c, 33, 10, 35, 12);
  window(c, 33, 80, 35, 12);
  window(c, 77, 46, 17, 7);
  knob(c, 17, 90, 9);
  dots(c, 30, 92, "OBS", G10);
  c.lock();
  for (int k = -5; k <= 5; k++)
    if (k != 0) fill(c, 50 + 4 * k, 50, 1, 1, WHITE);
}

void draw_map_face(canvas& c) {
  instrument_plate(c);
  window(c, 10, 10, 62, 79);
  dots(c, 78, 62, "RNG", G10);
  rocker(c, 79, 58, 17, 31);
  dots_centred(c, 40, 91, "MAP", G10);
}

void draw_scope_face(canvas& c) {
  round_face(c, 50, 50, 46, 49);
  fill(c, 49, 3, 3, 6, YELLOW);
}

void draw_radalt_face(canvas& c) {
  round_face(c, 50, 50, 44, 49);
  struct mark {
    int feet;
    double angle;
  };
  const mark marks[] = {{0, 0}, {100, 36}, {200, 72}, {500, 180}, {1000, 198}, {1500, 216}, {2000, 234}, {2500, 252}};
  for (const auto& m : marks) radial(c, 50, 50, 37, 43, m.angle, WHITE);
  for (int f = 0; f < 500; f += 20) radial(c, 50, 50, 40, 43, f * 180.0 / 500, WHITE);
  c.lock();
  const struct {
    int value, digits;
    double angle;
  } labels[] = {{0, 1, 0}, {1, 1, 36}, {2, 1, 72}, {5, 1, 180}, {10, 2, 198}, {20, 2, 234}};
  for (const auto& l : labels) {
    const double a = l.angle * PI / 180;
    intnum(static_cast<int>(50 + 31 * std::sin(a)) - 3 * l.digits, static_cast<int>(50 - 31 * std::cos(a)) - 3,
           l.value, l.digits, WHITE, -1, 1, 0);
  }
  knob(c, 14, 90, 8);
  dots(c, 26, 92, "DH", G10);
}

void draw_vario_face(canvas& c) {
  round_face(c, 50, 50, 44, 49);
  for (int k = -4; k <= 4; k++) radial(c, 50, 50, 37, 43, 270 + 32 * k, WHITE, k == 0 ? 2 : 1);
  c.lock();
  for (int k = 1; k <= 4; k++)
    for (int side : {-1, 1}) {
      const double a = (270 + side * 32 * k) * PI / 180;
      plot_number(static_cast<int>(50 + 31 * std::sin(a)) - 2, static_cast<int>(50 - 31 * std::cos(a)) - 3, WHITE,
                  0, k);
    }
}

void draw_radar_face(canvas& c) {
  instrument_plate(c);
  window(c, 8, 8, 85, 89);
  rocker(c, 30, 99, 18, 15);
  rocker(c, 48, 99, 16, 15);
  plate(c, 81, 99, 15, 15, G5);
  dots(c, 66, 101, "PW", G10);
}

void draw_chrono_strip(canvas& c) {
  plate(c, 0, 0, 100, 27, PANEL, 1);
  plate(c, 10, 4, 25, 20, G5);
  dots(c, 14, 10, "ST", G10);
  plate(c, 35, 4, 23, 20, G5);
  dots(c, 39, 10, "RS", G10);
  window(c, 59, 8, 31, 13);
  fill(c, 71, 12, 1, 1, G7);
  fill(c, 71, 16, 1, 1, G7);
}

void draw_adf_face(canvas& c) {
  plate(c, 0, 0, 100, 147, PANEL, 2);
  bezel(c, 50, 50, 45, 49);
  disc(c, 50, 50, 44.99, BLACK);
  screw(c, 6, 6);
  screw(c, 93, 6);
  knob(c, 15, 99, 9);
  dots(c, 28, 92, "CARD", G10);
  window(c, 35, 107, 32, 12);
  dots(c, 70, 109, "KHZ", G10);
  for (int k = 0; k < 3; k++) rocker(c, 25 + 20 * k, 122, 20, 24);
  dots(c, 4, 127, "ADF", AMBER);
}

void draw_engine_face(canvas& c) {
  plate(c, 0, 0, 76, 76, PANEL, 1);
  bezel(c, 38, 38, 31, 36);
  disc(c, 38, 38, 30.99, BLACK);
}

void draw_egt_strip(canvas& c) {
  plate(c, 0, 0, 58, 15, PANEL, 1);
  dots(c, 2, 4, "EGT", INK);
  window(c, 20, 2, 31, 5);
  for (int x : {20, 35, 50}) fill(c, x, 9, 1, 3, WHITE);
}

// ---------------------------------------------------------------- glass panel and ECAM

void draw_glass_screen(canvas& c) {
  plate(c, 0, 0, 388, 294, G3, 2);
  window(c, 7, 22, 184, 236);
  window(c, 199, 22, 182, 236);
  engraved(c, 8, 8, "PFD", INK);
  engraved(c, 200, 8, "ND", INK);
  const char* buttons[6] = {"X2", "X.5", "MD1", "MD2", "WX", "TCAS"};
  for (int k = 0; k < 6; k++) {
    plate(c, 200 + 30 * k, 260, 29, 20, G5);
    dots_centred(c, 214 + 30 * k, 282, buttons[k], G10);
  }
  for (int k = 2; k < 6; k++) window(c, 271 + 30 * (k - 2), 264, 3, 3);
  rocker(c, 160, 262, 31, 31);
  dots(c, 126, 270, "BARO", G10);
}

void draw_ecam_frame(canvas& c) {
  plate(c, 0, 0, 156, 154, G3, 2);
  window(c, 3, 3, 150, 126);
  const char* pages[5] = {"ENG", "FUEL", "FCTL", "HYD", "STS"};
  for (int k = 0; k < 5; k++) {
    plate(c, 1 + 30 * k, 132, 30, 21, G5);
    dots_centred(c, 16 + 30 * k, 135, pages[k], G10);
    window(c, 15 + 30 * k, 145, 3, 3);
  }
}

void draw_ecam_controls(canvas& c) {
  fill(c, 0, 0, 148, 104, BLACK);
  // Wing schematic: fuselage and wings with slots for the coded indicators.
  fill(c, 72, 4, 4, 40, G6);
  line(c, 12, 20, 72, 12, G6);
  line(c, 76, 12, 136, 20, G6);
  for (int k = 0; k < 3; k++) {
    const char* names[3] = {"AIL", "RUD", "ELV"};
    dots(c, 8, 50 + 18 * k, names[k], PALE);
    fill(c, 67, 57 + 18 * k, 61, 1, G8);
    for (int x : {67, 82, 97, 112, 127}) fill(c, x, 54 + 18 * k, 1, 3, x == 97 ? WHITE : G8);
  }
}

void draw_ecam_hydraulics(canvas& c) {
  fill(c, 0, 0, 148, 104, BLACK);
  for (int row : {57, 75}) {
    fill(c, 86, row, 54, 1, G8);
    for (int x = 86; x <= 139; x += 53 / 4) fill(c, x, row - 3, 1, 3, G8);
  }
  dots(c, 82, 82, "0", G9);
  dots(c, 128, 82, "3K", G9);
}

// ---------------------------------------------------------------- small controls

void draw_button(canvas& c, bool pressed) {
  fill(c, 0, 0, c.width, c.height, G2);
  if (pressed)
    plate(c, 2, 2, c.width - 2, c.height - 2, G4);
  else
    plate(c, 0, 0, c.width - 2, c.height - 2, G5);
  if (pressed) bevel(c, 2, 2, c.width - 2, c.height - 2, G1, G7);
}

void draw_switch(canvas& c, bool on_state) {
  plate(c, 0, 0, c.width, c.height, G3);
  window(c, 2, 2, c.width - 4, c.height - 4);
  const int x = on_state ? c.width / 2 : 2;
  plate(c, x, 2, c.width / 2 - 2, c.height - 4, on_state ? G10 : G7);
}

void draw_light(canvas& c, bool lit) {
  fill(c, 0, 0, c.width, c.height, G1);
  fill(c, 1, 1, c.width - 2, c.height - 2, lit ? GREEN : 14);
  if (lit) fill(c, 2, 2, 3, 2, WHITE);
}

void draw_marker_lamp(canvas& c, int lit_colour, bool lit) {
  fill(c, 0, 0, c.width, c.height, G1);
  disc(c, 6.5, 5.5, 5, lit ? lit_colour : G3);
  if (lit) disc(c, 5, 4, 1.5, WHITE);
}

void draw_gear_face(canvas& c) {
  plate(c, 0, 0, 32, 56, G4, 1);
  window(c, 6, 4, 20, 28);
  for (auto p : {std::pair{14, 38}, std::pair{8, 48}, std::pair{20, 48}}) window(c, p.first, p.second, 4, 4);
  dots(c, 3, 34, "G", G10);
}

void draw_gear_handle(canvas& c, bool down) {
  fill(c, 0, 0, 16, 24, BLACK);
  const int y = down ? 14 : 2;
  fill(c, 7, 0, 2, 24, G8);
  disc(c, 7.5, y + 3.5, 5.5, G11);
  disc(c, 6.5, y + 2.5, 2.5, WHITE);
}

void draw_trim_face(canvas& c) {
  plate(c, 0, 0, 16, 64, G4, 1);
  window(c, 5, 10, 5, 44);
  for (int y = 2; y < 62; y += 3) fill(c, 11, y, 4, 1, y < 31 ? G8 : G2);
  fill(c, 3, 31, 1, 1, WHITE);
}

void draw_lever_background(canvas& c, int slot_x, int first_row, int step, int rows) {
  fill(c, 0, 0, c.width, c.height, BLACK);
  fill(c, slot_x, 0, 1, c.height, G4);
  fill(c, slot_x + 2, 0, 1, c.height, G8);
  for (int k = 0; k < rows; k++) fill(c, 0, first_row + step * k, 3, 1, G8);
}

void draw_handle(canvas& c, int colour) {
  plate(c, 0, 0, c.width, c.height, colour);
  fill(c, 1, c.height / 2, c.width - 2, 1, G1);
}

void draw_graph_background(canvas& c) {
  plate(c, 0, 0, 620, 420, G3, 2);
  for (int k = 0; k < 4; k++) window(c, 104, 90 * k + 23, 503, 83);
  window(c, 4, 20, 96, 360);
  plate(c, 110, 380, 10, 35, G5);
  plate(c, 120, 380, 10, 35, G5);
  dots(c, 134, 384, "+", G10);
  dots(c, 134, 402, "-", G10);
  dots(c, 330, 394, "TIME", INK);
}

void draw_graph_strip(canvas& c) {
  fill(c, 0, 0, 501, 81, BLACK);
  for (int x = 0; x < 501; x += 50) fill(c, x, 0, 1, 81, G2);
  fill(c, 0, 40, 501, 1, G4);
  for (int y : {7, 73}) fill(c, 0, y, 501, 1, G2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_panel <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Aviotra/";
  std::filesystem::create_directories(folder);
  bool ok = true;

  auto make = [&](int id, int w, int h, auto draw) {
    canvas c(w, h);
    c.lock();
    draw(c);
    write(folder, id, c, ok);
  };

  make(206, 800, 22, draw_top_strip);
  make(128, 800, 333, draw_aeroplane_panel);
  make(129, 629, 333, draw_helicopter_panel);
  make(198, 155, 309, draw_radio_stack);
  make(199, 154, 77, draw_gps);
  make(178, 128, 130, draw_airspeed_face);
  make(179, 128, 130, draw_attitude_face);
  make(180, 128, 130, draw_altimeter_face);
  make(181, 128, 130, draw_turn_face);
  make(182, 128, 130, draw_hsi_face);
  make(183, 128, 130, draw_vvi_face);
  make(184, 388, 294, draw_glass_screen);
  make(185, 100, 100, draw_cdi_face);
  make(186, 100, 100, draw_map_face);
  make(187, 100, 100, draw_scope_face);
  make(188, 100, 100, draw_radalt_face);
  make(189, 100, 100, draw_vario_face);
  make(190, 100, 116, draw_radar_face);
  make(191, 100, 27, draw_chrono_strip);
  make(192, 100, 147, draw_adf_face);
  make(193, 76, 76, draw_engine_face);
  make(194, 58, 15, draw_egt_strip);
  make(195, 156, 154, draw_ecam_frame);
  make(196, 148, 104, draw_ecam_controls);
  make(197, 148, 104, draw_ecam_hydraulics);

  for (int k = 0; k < 3; k++) {
    make(142 + 2 * k, 14, 14, [](canvas& c) { draw_button(c, false); });
    make(143 + 2 * k, 14, 14, [](canvas& c) { draw_button(c, true); });
  }
  make(148, 20, 13, [](canvas& c) { draw_button(c, false); });
  make(149, 20, 13, [](canvas& c) { draw_button(c, true); });
  make(150, 18, 10, [](canvas& c) { draw_switch(c, false); });
  make(151, 18, 10, [](canvas& c) { draw_switch(c, true); });
  make(152, 10, 9, [](canvas& c) { draw_light(c, false); });
  make(153, 10, 9, [](canvas& c) { draw_light(c, true); });
  const int marker_colours[3] = {BLUE, AMBER, WHITE};
  for (int k = 0; k < 3; k++) {
    const int lit = marker_colours[k];
    make(154 + 2 * k, 14, 12, [lit](canvas& c) { draw_marker_lamp(c, lit, false); });
    make(155 + 2 * k, 14, 12, [lit](canvas& c) { draw_marker_lamp(c, lit, true); });
  }
  make(160, 32, 56, draw_gear_face);
  make(161, 16, 24, [](canvas& c) { draw_gear_handle(c, false); });
  make(162, 16, 24, [](canvas& c) { draw_gear_handle(c, true); });
  make(163, 16, 64, draw_trim_face);
  make(164, 31, 28, [](canvas& c) { draw_lever_background(c, 14, 1, 10, 3); });
  make(165, 31, 38, [](canvas& c) { draw_lever_background(c, 14, 1, 10, 4); });
  make(166, 31, 38, [](canvas& c) {
    draw_lever_background(c, 14, 1, 10, 4);
    fill(c, 20, 0, 10, 3, AMBER);
  });
  make(167, 30, 65, [](canvas& c) { draw_lever_background(c, 13, 15, 16, 4); });
  make(168, 42, 65, [](canvas& c) { draw_lever_background(c, 25, 1, 16, 4); });
  make(169, 5, 4, [](canvas& c) { fill(c, 0, 0, 5, 4, WHITE); });
  const struct {
    int id, w, h, colour;
  } handles[] = {{170, 19, 5, G9}, {171, 19, 5, G9}, {172, 25, 9, G8}, {173, 23, 9, G8},
                 {174, 14, 14, G3}, {175, 10, 27, 44}, {176, 10, 27, 36}, {177, 29, 8, G10}};
  for (const auto& h : handles) {
    const int colour = h.colour;
    make(h.id, h.w, h.h, [colour](canvas& c) { draw_handle(c, colour); });
  }
  make(200, 620, 420, draw_graph_background);
  make(205, 501, 81, draw_graph_strip);
  return ok ? 0 : 1;
}
