// Draws every program's splash with the suite's own rasteriser and dot font, and writes it
// as an 8-bit file into <suite folder>/bitmaps/<program>/500.bmp. A program's other
// bitmaps come from a tool of its own (tools/make_bitmaps_<program>.cpp).
//
// The pictures are drawn in the suite's start-up palette, so they show as drawn.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();

  struct program {
    const char* name;
    const char* title;
    const char* subtitle;
    int width, height;
  };
  const program programs[] = {
      {"Aviotra", "AVIOTRA", "FLIGHT SIMULATOR", 800, 580},
      {"Hullsmith", "HULLSMITH", "AIRCRAFT DESIGNER", 800, 560},
      {"Foilsmith", "FOILSMITH", "AIRFOIL AND FLAP EDITOR", 800, 560},
      {"Terrasmith", "TERRASMITH", "SCENERY EDITOR", 800, 560},
  };
  bool ok = true;
  for (const program& p : programs) {
    const std::string folder = std::string(argv[1]) + "/bitmaps/" + p.name + "/";
    std::filesystem::create_directories(folder);
    canvas splash(p.width, p.height);
    draw_splash(splash, p.title, p.subtitle);
    ok = write_picture(folder, 500, splash) && ok;
  }
  return ok ? 0 : 1;
}
