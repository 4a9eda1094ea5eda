// Draws Foilsmith's two window backgrounds into <suite folder>/bitmaps/Foilsmith/: 301 for an
// airfoil and 302 for a flap, 800 x 560, with the parameter fields' labels and cells at the
// positions the editor's fields take, the read-out labels and the plot's frame and legend.
#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "bitmap_canvas.h"

namespace {

constexpr int PANEL = 23, CELL_EDGE = 26, CELL_SPLIT = 24, HINT = 28, TEXT = 31;

struct field_label {
  int x, y, digits, colour;
  const char* label;
};

// A digit-entry field: black cells with a faint "+" in each upper half and "-" in each lower
// half (a click there adds or subtracts the digit's place value); the sign sits left of the cells.
void draw_field(canvas& c, const field_label& f) {
  const int width = 10 * f.digits;
  MACIBM_fillrect(11, f.x - 7, f.y, width + 7, 35, 1);
  MACIBM_framerect(CELL_EDGE, f.x - 8, f.y - 1, width + 8, 36, 1);
  digit_hints(f.x, f.y, f.digits, CELL_SPLIT, HINT);
  MACIBM_drstring(f.colour, f.x - 6, f.y - 4, f.label, 5);
  c.lock();
}

void text(int x, int y, int colour, const char* s) { MACIBM_drstring(colour, x, y, s, 5); }

// What both backgrounds share: the panel, the read-out labels and the plot frame with its legend.
void draw_common(canvas& c, bool flap) {
  c.lock();
  MACIBM_fillrect(PANEL, 0, 0, 800, 560, 1);
  MACIBM_fillrect(11, 0, 0, 95, 62, 1);
  text(4, 15, 31, flap ? "DEF" : "ALF");
  text(4, 30, 12, "CL");
  text(4, 45, 19, "CD");
  text(4, 60, 17, "CM");
  // The plot: the editor clears (248, 3)..(656, 436) and draws the curves inside the frame.
  MACIBM_fillrect(11, 248, 3, 409, 434, 1);
  MACIBM_framerect(CELL_EDGE, 249, 19, 402, 402, 1);
  const int legend_y = 452;
  text(256, legend_y, 12, flap ? "LIFT INCREMENT  CL X 0.5" : "LIFT  CL X 0.5");
  text(256, legend_y + 12, 19, flap ? "DRAG INCREMENT  CD X 5" : "DRAG  CD X 50");
  text(256, legend_y + 24, 17, flap ? "MOMENT INCREMENT  CM X 1" : "MOMENT  CM X 1");
  text(256, legend_y + 40, TEXT, "100 PIXELS UP: 0.5 OF THE SCALED VALUE");
  text(256, legend_y + 52, TEXT, "THE LINE AT MID HEIGHT IS ZERO");
  const char* views[] = {
      "VIEW MENU:",
      "",
      "CL CD CM VS. ALPHA:",
      flap ? "DEFLECTION 0 AT LEFT" : "ALPHA -20 AT LEFT",
      flap ? "TO FULL AT RIGHT." : "TO +20 AT RIGHT.",
      "",
      "CD CM VS. CL:",
      flap ? "CL 0 AT LEFT," : "CL -1.6 AT LEFT,",
      flap ? "2 AT RIGHT." : "+1.6 AT RIGHT.",
      "",
      "MOVE THE MOUSE OVER",
      "THE PLOT TO READ THE",
      "VALUES AT TOP LEFT.",
  };
  int y = 40;
  for (const char* line : views) {
    text(664, y, TEXT, line);
    y += 12;
  }
  text(8, 470, TEXT, "CLICK THE UPPER HALF OF A");
  text(8, 482, TEXT, "DIGIT TO ADD, THE LOWER");
  text(8, 494, TEXT, "HALF TO SUBTRACT.");
  text(8, 512, TEXT, flap ? "COEFFICIENTS OF C, C2, C3" : "ANGLES IN DEGREES");
  text(8, 524, TEXT, flap ? "C: DEFLECTION RATIO 0..1" : "");
}

canvas airfoil_background() {
  canvas c(800, 560);
  draw_common(c, false);
  const field_label fields[] = {
      {101, 19, 3, 12, "RE"},
      {9, 85, 5, 12, "CL AT 0"},    {70, 85, 5, 12, "SLOPE"},     {131, 85, 5, 12, "CURVE"},  {192, 85, 5, 12, "CL MAX"},
      {9, 138, 5, 12, "STL DROP"},  {70, 138, 5, 12, "CURVE"},    {131, 138, 5, 12, "DROP 20"},
      {9, 191, 5, 19, "CD MIN"},    {70, 191, 5, 19, "AT CL"},    {131, 191, 5, 19, "CD AT 10"}, {192, 191, 5, 19, "CURVE"},
      {9, 244, 5, 19, "BKT CL"},    {70, 244, 5, 19, "BKT WID"},  {131, 244, 5, 19, "BKT DEEP"}, {192, 244, 5, 19, "BKT PWR"},
      {70, 297, 5, 17, "ALPHA 2"},  {131, 297, 5, 17, "ALPHA 3"},
      {9, 350, 5, 17, "CM AT -20"}, {70, 350, 5, 17, "CM 2"},     {131, 350, 5, 17, "CM 3"},  {192, 350, 5, 17, "CM AT 20"},
      {70, 403, 5, 31, "STALL -"},  {131, 403, 5, 31, "STALL +"},
  };
  for (const field_label& f : fields) draw_field(c, f);
  // The moment curve's fixed end angles, drawn as numbers by the editor on black.
  MACIBM_fillrect(11, 2, 304, 54, 20, 1);
  MACIBM_fillrect(11, 185, 304, 54, 20, 1);
  text(3, 293, 17, "ALPHA 1");
  text(186, 293, 17, "ALPHA 4");
  text(136, 40, TEXT, "REYNOLDS");
  text(136, 52, TEXT, "MILLIONS");
  text(8, 438 + 14, TEXT, "STALL ANGLES");
  return c;
}

canvas flap_background() {
  canvas c(800, 560);
  draw_common(c, true);
  const char* names[3][3] = {{"CL X C", "CL X C2", "CL X C3"}, {"CD X C", "CD X C2", "CD X C3"},
                             {"CM X C", "CM X C2", "CM X C3"}};
  const int colours[3] = {12, 19, 17};
  for (int r = 0; r < 3; r++)
    for (int k = 0; k < 3; k++) draw_field(c, {9 + 61 * k, 85 + 53 * r, 5, colours[r], names[r][k]});
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_foilsmith <suite folder>\n");
    return 2;
  }
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Foilsmith/";
  std::filesystem::create_directories(folder);
  bool ok = write_picture(folder, 301, airfoil_background());
  ok = write_picture(folder, 302, flap_background()) && ok;
  return ok ? 0 : 1;
}
