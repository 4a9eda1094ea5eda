// Draws the background of the simulator's flight-path window (bitmap 201, 600 by 419): a plate
// with a sunken black well where the replayed view shows, and the keys of the view under it.
// Written into <suite folder>/bitmaps/Aviotra/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

constexpr int BLACK = 11, DARK = 22, PLATE = 25, LIGHT = 29, INK = 33, RED = 19;

void draw_path_window(canvas& c) {
  fill(c, 0, 0, c.width, c.height, PLATE);
  bevel(c, 0, 0, c.width, c.height, LIGHT, DARK);
  // The well the view is copied into: columns 11..589, rows 11..366, with a sunken rim.
  bevel(c, 9, 9, 583, 360, DARK, LIGHT);
  fill(c, 10, 10, 581, 358, BLACK);
  // The keys of the view.
  fill(c, 14, 381, 14, 2, RED);
  dots(c, 34, 377, "THE RECORDED FLIGHT PATH", INK);
  dots(c, 14, 392, "I K  FORWARD, BACK     J L  SIDEWAYS     C  ORBIT THE PATH", INK);
  dots(c, 14, 404, "F  NEXT POINT     SHIFT F  FOUR POINTS ON     STICK  TURN THE CAMERA", INK);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_flightpath <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Aviotra/";
  std::filesystem::create_directories(folder);
  canvas c(600, 419);
  c.lock();
  draw_path_window(c);
  return write_picture(folder, 201, c) ? 0 : 1;
}
