// Draws Terrasmith's four screen backgrounds (128 terrain map, 129 obstacles, 130 airports,
// 131 navaids) with the suite's rasteriser and dot font: the frames of the map, the zoom and pan
// buttons, the labels of the mode, resolution and type boxes, field labels, the list frame and
// the Delete and New buttons, each at the place where the screen's handler tests the mouse.
// The splash (500) is the suite's common one.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

constexpr int W = 800, H = 560;
// Start-up palette indices: greys, white, yellow.
constexpr int DARK = 24, FRAME = 27, LIGHT = 31, WHITE = 33, YELLOW = 17;

void text(int x, int y, const char* s, int colour = LIGHT) { HS_plot_string(x, y, colour, s, W - 1, 0); }

// A button with its hit box x1..x2, y1..y2 and a centred label.
void button(int x1, int y1, int x2, int y2, const char* label) {
  MACIBM_fillrect(DARK, x1, y1, x2 - x1, y2 - y1, 1);
  MACIBM_framerect(FRAME, x1, y1, x2 - x1, y2 - y1, 1);
  const int width = static_cast<int>(std::strlen(label)) * 6;
  text(x1 + (x2 - x1 - width) / 2 + 1, y1 + (y2 - y1 - 7) / 2 + 1, label, WHITE);
}

// A number field of `digits` cells at x, y (10 pixels a digit, 35 high) with its label to the left.
void field(int x, int y, int digits, const char* label, bool sign) {
  const int left = x - (sign ? 12 : 0);
  MACIBM_framerect(FRAME, left - 2, y - 1, (x + 10 * digits) - left + 5, 37, 1);
  const int width = static_cast<int>(std::strlen(label)) * 6;
  text(left - 8 - width, y + 14, label);
}

void heading(int x, int y, const char* s) { text(x, y, s, YELLOW); }

// The map frame and the zoom and pan buttons the terrain and obstacle screens share.
void map_screen(const char* title) {
  MACIBM_framerect(FRAME, 166, 4, 629, 551, 1);
  heading(8, 5, title);
  button(105, 7, 155, 23, "IN");
  button(105, 24, 155, 40, "OUT");
  button(121, 47, 140, 65, "N");
  button(103, 65, 121, 84, "W");
  button(140, 65, 158, 84, "E");
  button(121, 84, 140, 102, "S");
}

void mode_label(int y, const char* s) { text(24, y + 2, s); }

canvas terrain_screen() {
  canvas c(W, H);
  c.lock();
  map_screen("TERRAIN");
  field(60, 15, 2, "LAT", true);
  field(50, 60, 3, "LON", true);
  heading(8, 104, "MAP CLICKS");
  mode_label(115, "MOVE A POINT");
  text(24, 127, "drag it where");
  text(24, 137, "the ground changes");
  mode_label(184, "PICK THE POINT");
  text(24, 196, "whose elevation");
  text(24, 206, "is shown below");
  field(57, 229, 5, "", false);
  text(112, 243, "FT");
  mode_label(276, "WATER ON OR OFF");
  text(24, 288, "per triangle");
  mode_label(332, "FLIP A DIAGONAL");
  text(24, 344, "every point view");
  heading(8, 408, "RESOLUTION");
  mode_label(422, "4 BY 4 BLOCKS");
  mode_label(437, "5 BY 5 BLOCKS");
  mode_label(452, "16 BY 16 BLOCKS");
  mode_label(467, "32 BY 32 BLOCKS");
  mode_label(482, "EVERY POINT");
  text(8, 520, "Save with File menu");
  return c;
}

canvas obstacle_screen() {
  canvas c(W, H);
  c.lock();
  map_screen("OBSTACLES");
  heading(8, 122, "MAP CLICKS");
  mode_label(136, "DELETE NEAREST");
  mode_label(151, "MOVE NEAREST");
  mode_label(166, "SELECT NEAREST");
  heading(8, 182, "PLACE");
  mode_label(196, "BUILDING");
  mode_label(211, "RADIO MAST");
  mode_label(226, "BROADCAST TOWER");
  mode_label(241, "HANGAR");
  mode_label(256, "SMOKESTACK");
  text(24, 280, "HEIGHT OF THE");
  text(24, 290, "SELECTED ONE");
  field(57, 305, 5, "", false);
  text(112, 319, "FT");
  text(8, 520, "Saved with the tile");
  return c;
}

// The list frame of the name list at 371, 42 and the Delete and New buttons.
void list_and_buttons(const char* what) {
  MACIBM_framerect(FRAME, 371 - 2, 42 - 2, 273, 77, 1);
  text(381, 26, "NAME", YELLOW);
  text(602, 26, "ID", YELLOW);
  text(381, 124, "click above or below to scroll");
  text(381, 136, "type a name on the keyboard");
  std::string del = std::string("DELETE ") + what, add = std::string("NEW ") + what;
  button(368, 165, 643, 185, del.c_str());
  button(368, 188, 643, 208, add.c_str());
}

canvas airport_screen() {
  canvas c(W, H);
  c.lock();
  heading(8, 5, "AIRPORTS");
  list_and_buttons("AIRPORT");
  field(116, 218, 5, "ELEV FT", true);
  field(277, 218, 4, "ID", false);
  text(440, 246, "TOWER");
  for (int r = 0; r < 3; r++) {
    const int y = 286 + 90 * r, y2 = 307 + 90 * r, y3 = 352 + 90 * r;
    char name[16];
    std::snprintf(name, sizeof name, "RUNWAY %d", r + 1);
    heading(8, y - 16, name);
    MACIBM_line(DARK, 8, y - 20, 790, y - 20, 1);
    text(77, y - 10, "LAT");
    text(159, y - 10, "LON");
    text(253, y - 10, "NUM");
    text(318, y - 10, "HDG");
    text(400, y - 10, "LENGTH FT");
    text(480, y - 10, "WIDTH");
    text(539, y - 10, "SLOPE");
    text(597, y - 10, "RWY LTS");
    text(653, y - 10, "APPROACH");
    text(8, y2 + 2, "END 1");
    text(8, y3 - 8, "END 2");
  }
  return c;
}

canvas navaid_screen() {
  canvas c(W, H);
  c.lock();
  heading(8, 5, "NAVAIDS");
  list_and_buttons("NAVAID");
  heading(30, 230, "TYPE");
  const struct {
    int y;
    const char* label;
  } types[] = {{246, "NDB"},           {270, "VOR"},          {294, "ILS LOCALIZER"},
               {318, "GLIDESLOPE"},    {342, "LOCALIZER"},    {366, "OUTER MARKER"},
               {390, "MIDDLE MARKER"}, {414, "INNER MARKER"}};
  for (const auto& t : types) text(51, t.y + 2, t.label);
  field(393, 218, 4, "IDENTIFIER", false);
  field(402, 296, 6, "LATITUDE", true);
  field(392, 339, 7, "LONGITUDE", true);
  field(392, 382, 5, "ELEVATION FT", true);
  field(392, 425, 3, "HEADING", true);
  field(392, 468, 3, "FREQUENCY", false);
  MACIBM_framerect(FRAME, 430, 467, 25, 37, 1);
  text(472, 482, "MHZ, NDB KHZ");
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_terrasmith <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Terrasmith/";
  std::filesystem::create_directories(folder);
  bool ok = write_picture(folder, 128, terrain_screen());
  ok = write_picture(folder, 129, obstacle_screen()) && ok;
  ok = write_picture(folder, 130, airport_screen()) && ok;
  ok = write_picture(folder, 131, navaid_screen()) && ok;
  return ok ? 0 : 1;
}
