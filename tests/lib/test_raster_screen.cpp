// A test screen of every kind of drawing, saved as "drawing_test_screen.bmp" for a look by eye.
#include <gtest/gtest.h>

#include <cstring>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "lib_program.h"
#include "plat_video.h"
#include "test_support.h"

namespace {

// Type 4 text draws nothing while a surface is locked, so labels have to be placed before
// surface_panel() takes its lock or after it is released.
void label(int x, int y, const char* text) { MACIBM_drstring(33, x, y, text, 4); }

// Lines, rectangles, circles, arcs and polygons through the window.
void window_shapes() {
  label(10, 20, "Window: lines, rectangles, circles, arcs, polygons");
  // Nine lines fan out from one point; their lower ends are 15 pixels apart, from x = 20 to x =
  // 140, giving a range of slopes.
  for (int k = 0; k <= 8; k++) MACIBM_line(12 + k, 20, 40, 20 + 15 * k, 150, 0);
  MACIBM_line(17, 160, 40, 160, 150, 0);
  MACIBM_framerect(18, 180, 40, 60, 40, 0);
  MACIBM_fillrect(43, 190, 50, 40, 20, 0);
  MACIBM_framecircle(33, 290, 70, 30);
  MACIBM_fillcircle(47, 290, 70, 18);
  MACIBM_filloval(60, 370, 70, 40, 18);
  MACIBM_arc(54, 290, 130, 14, 18, 270, 90);   // the upper half, from left clockwise to right
  MACIBM_arc(36, 370, 130, 8, 10, 0, 360);     // a whole ring
  MACIBM_arc(53, 370, 130, 16, 16, 90, 180);   // a quarter, right to down
  MACIBM_poly3(13, 180, 150, 210, 95, 240, 150, 0);
  MACIBM_poly4(41, 250, 100, 280, 100, 270, 150, 240, 150, 0);
  int xs[6] = {430, 470, 490, 470, 430, 410}, ys[6] = {40, 40, 75, 110, 110, 75};
  // Passes 5, the index of the last vertex, for the six points.
  MACIBM_polyN(50, xs, ys, 5, 0);
  label(410, 135, "polyN: a hexagon");
}

// The same kinds of drawing into a locked surface, with the clipper and the built-in fonts.
void surface_panel() {
  const int w = 370, h = 210;
  MACIBM_initgworld(3, w, h);
  // From here until the copy at the end, drawing goes to the surface, with coordinates relative to
  // the panel.
  MACIBM_settogworld(3, w, h, 22, 1);
  // A surface rectangle includes one more column and row than its size, so w - 1 and h - 1 put the
  // frame on the last column and row.
  MACIBM_framerect(33, 0, 0, w - 1, h - 1, 0);
  for (int k = 0; k <= 8; k++) MACIBM_line(12 + k, 10, 10, 10 + 12 * k, 100, 0);
  MACIBM_fillrect(43, 120, 10, 40, 20, 0);
  MACIBM_framerect(18, 115, 5, 50, 30, 0);
  MACIBM_poly3(13, 120, 100, 150, 45, 180, 100, 0);
  // Clipped: a clip box drawn in grey, triangles and lines reaching out of it on every side.
  X_LFT = 200, X_RGT = 350, Y_TOP = 10, Y_BOT = 100;
  // The frame lies one pixel outside the limits, so clipped shapes can touch it but not cover it.
  // Horizontally it starts at 199 and, with size 152, ends at 351, one past X_RGT.
  MACIBM_framerect(29, X_LFT - 1, Y_TOP - 1, X_RGT - X_LFT + 2, Y_BOT - Y_TOP + 2, 0);
  MACIBM_clipped_poly3(18, 180, 0, 260, 40, 190, 80);
  MACIBM_clipped_poly3(47, 330, 30, 370, 60, 300, 120);
  MACIBM_clipped_poly4(53, 240, 70, 300, 60, 310, 130, 250, 130);
  // The top ends move right as the bottom ends move left, so all six lines cross at (280, 55) and
  // leave the box at different places.
  for (int k = 0; k < 6; k++) MACIBM_hsclippedline(17, 180 + 40 * k, 0, 380 - 40 * k, 110);
  // Dot font, LED digits and glyph digits.
  HS_plot_string(10, 115, 12, "DOT FONT: ABCDEFGHIJKLMNOPQRSTUVWXYZ", 360, 1);
  HS_plot_string(10, 125, 12, "0123456789 ' : . , - + ( ) lower case too", 360, 1);
  intnum(10, 140, 31415, 5, 17, -1, 0, 0);
  intnum(60, 140, 271, 5, 17, 6, 2, 1);
  fltnum(150, 140, -12.75f, 4, 2, 36, 6, 1, 1);
  // Runs to 10, one past the digits, to show the extra glyph as well.
  for (int d = 0; d <= 10; d++) digit(10 + 14 * d, 160, 5, 53, d, 1);
  ADD_sne(12, 170, 160, 123);
  ADD_se(17, 24, 170, 170, 456);
  ADD_bne(12, 200, 160, 789);
  ADD_be(17, 24, 200, 170, 90);
  HS_plot_string(240, 162, 13, "GLYPH DIGITS", 360, 0);
  HS_plot_string(10, 190, 14, "LED: 0-9 AND MINUS", 360, 0);
  // The finished panel goes to the window at (410, 160) and so ends at (780, 370). This copy comes
  // before the dispose, which gives the pixels up.
  MACIBM_copytoport(3, 410, 160, 0, 0, w, h, 1);
  MACIBM_disposegworld(3);
}

void widgets() {
  label(10, 190, "Widgets");
  // Places the mouse outside the window with its button up, so that no widget reacts and the
  // values below are shown as set.
  lib_msc.mx = lib_msc.my = -100;
  lib_msc.mousedown = 0;
  int on = 1, off = 0, choice = 2;
  inboolbtn(20, 200, &on);
  inboolbtn(35, 200, &off);
  for (int k = 1; k <= 3; k++) inonebool(60 + 15 * k, 199, &choice, k);
  label(140, 210, "check boxes, radio boxes");
  int lights = 3;
  in4textbtn(20, 245, "day", "late dawn/early dusk", "early dawn/late dusk", "night", 180, 160, &lights, 1);
  MACIBM_framerect(12, 200, 225, 15, 20, 0);
  MACIBM_framerect(12, 200, 245, 15, 15, 0);
  // Both arrays have room for the text and its terminating zero: four characters in five bytes,
  // six in eight.
  char id4[5] = "KSFO", id6[8] = "N123AB";
  in4charbtn(12, 20, 265, id4, 1);
  in6charbtn(12, 80, 265, id6, 1);
  plot4char(13, 160, 279, "ab12");
  plot6char(13, 210, 279, "XY(Z)");
  float altitude = 8500, frequency = 118.35f;
  instdbtn(12, 20, 310, &altitude, 5, 0, 1, 0);
  instdbtn(12, 90, 310, &frequency, 5, 2, 1, 1);
  char file[400] = "Cessna 172.acf", path[400] = "";
  instringbtn(20, 360, file, path, 1, 306);
  MACIBM_framerect(12, 20, 360, 13, 13, 0);
  // Each name takes a fixed row of 40 bytes and each identifier one of 5, zero included; the two
  // tables are matched by index.
  static char names[12][40] = {"ALPHA FIELD", "BRAVO INTERNATIONAL", "CHARLIE COUNTY", "DELTA MUNICIPAL",
                               "ECHO REGIONAL", "FOXTROT STRIP", "GOLF VALLEY", "HOTEL HARBOUR", "INDIA RANCH",
                               "JULIET LAKE", "KILO MOUNTAIN", "LIMA CROSSING"};
  static char ids[12][5] = {"KALP", "KBRV", "KCHL", "KDLT", "KECH", "KFOX", "KGLF", "KHTL", "KIND", "KJUL", "KKIL",
                            "KLMA"};
  int center = 4;
  // The range 0..11 gives the first and last index of the twelve entries, and center 4 picks the
  // fifth, ECHO REGIONAL.
  plot_name_list(20, 390, names, ids, &center, 0, 11, 0);
  label(20, 485, "name list (centre ECHO REGIONAL)");
  MACIBM_drstring(12, 20, 520, "DRSTRING TYPE 5 WITHOUT A LOCK", 5);
  MACIBM_drstring(17, 20, 545, "Variable-width font (type 6)", 6);
}

// The picture itself is not compared with anything; the test fails only if a step crashes or the
// file cannot be saved.
TEST(DrawingScreen, EveryKindOfDrawing) {
  start_library_headless();
  MACIBM_startwind(0, 1);
  // A window rectangle fills exactly its width and height, so this covers the whole window without
  // the one-pixel adjustment that surfaces need.
  MACIBM_fillrect(11, 0, 0, active_dc.width, active_dc.height, 0);
  window_shapes();
  surface_panel();
  widgets();
  // Pending messages are handled before the picture is taken.
  drain_messages();
  ASSERT_TRUE(plat_screenshot("drawing_test_screen.bmp"));
}

}  // namespace
