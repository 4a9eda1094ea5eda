// Draws Stormsmith's one picture, 500 in <suite folder>/bitmaps/Stormsmith/: the splash shown at
// start and the window's background, 686 x 560. Over the suite's splash scene it carries the
// program's name, the frames and labels of the two airport lists, the aircraft button, the
// altitude field and the two text boxes, at the places the program draws them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

constexpr int PANEL = 23, EDGE = 27, LABEL = 33, HINT = 31;

void text(int x, int y, int colour, const char* s) { MACIBM_drstring(colour, x, y, s, 5); }

// A dark panel with an edge, for a widget to be drawn into.
void panel(int x, int y, int dx, int dy) {
  MACIBM_fillrect(11, x, y, dx, dy, 1);
  MACIBM_framerect(EDGE, x - 1, y - 1, dx + 1, dy + 1, 1);
}

canvas briefing_picture() {
  canvas c(686, 560);
  draw_splash(c, "", "");
  c.lock();
  const char* name = "STORMSMITH";
  big_text(c, name, 686 - text_width(name, 4) - 14, 6, 4, 17);
  // The airport lists: seven rows in a 269 x 73 surface each, the chosen row framed in the middle.
  const struct {
    int x;
    const char* label;
  } lists[] = {{21, "DEPARTURE"}, {351, "DESTINATION"}};
  for (const auto& list : lists) {
    MACIBM_fillrect(PANEL, list.x - 4, 44, 277, 91, 1);
    text(list.x, 53, LABEL, list.label);
    text(list.x + 160, 53, HINT, "CLICK TO SCROLL");
    panel(list.x, 57, 269, 73);
  }
  // The aircraft button: a click on the box opens the aircraft files; the name shows to its right.
  MACIBM_fillrect(PANEL, 14, 180, 250, 40, 1);
  text(20, 193, LABEL, "AIRCRAFT");
  MACIBM_fillrect(12, 20, 200, 14, 14, 1);
  MACIBM_framerect(14, 20, 200, 13, 13, 1);
  MACIBM_line(11, 23, 206, 30, 206, 1);
  MACIBM_line(11, 27, 203, 30, 206, 1);
  MACIBM_line(11, 27, 209, 30, 206, 1);
  panel(37, 200, 210, 13);
  // The altitude field: five digits, a click on a digit's upper half adds, the lower subtracts.
  MACIBM_fillrect(PANEL, 400, 160, 160, 60, 1);
  text(406, 172, LABEL, "CRUISE ALTITUDE");
  text(406, 190, LABEL, "FEET");
  panel(494, 177, 50, 35);
  digit_hints(494, 177, 5, 24, HINT);
  // The two text boxes: the request and the briefing.
  MACIBM_fillrect(PANEL, 14, 244, 576, 86, 1);
  text(20, 256, LABEL, "YOUR REQUEST");
  panel(20, 261, 562, 63);
  MACIBM_fillrect(PANEL, 14, 336, 576, 224, 1);
  text(20, 348, LABEL, "YOUR BRIEFING");
  panel(20, 353, 562, 187);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_stormsmith <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Stormsmith/";
  std::filesystem::create_directories(folder);
  return write_picture(folder, 500, briefing_picture()) ? 0 : 1;
}
