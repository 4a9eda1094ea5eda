// What the bitmap tools share: a picture drawn through the rasteriser's locked-surface path,
// big shadowed dot-font text, and the writer of numbered 8-bit bitmap files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "plat_window.h"

// A picture being drawn: the rasteriser's locked-surface path writes straight into it.
struct canvas {
  int width, height;
  std::vector<uint8_t> pixels;
  canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 11) {}
  void lock() {
    pix = pixels.data();
    row = width;
    locked_dx = width;
    locked_dy = height;
    locked = 1;
  }
};

// One pixel, a filled rectangle and a one-pixel outline in palette colour `colour`; whatever falls
// outside the canvas is left out.
void put(canvas& c, int x, int y, int colour);
void fill(canvas& c, int x, int y, int w, int h, int colour);
void frame(canvas& c, int x, int y, int w, int h, int colour);
// A raised (or, with light and dark swapped, sunken) edge of `width` pixels inside the rectangle.
void bevel(canvas& c, int x, int y, int w, int h, int light, int dark, int width = 1);

// Dot-font text with its top-left at (x, y), 6 pixels a character; leaves `c` locked.
void dots(canvas& c, int x, int y, const char* s, int colour);
int dots_width(const char* s);
void dots_centred(canvas& c, int cx, int y, const char* s, int colour);

// Text in the variable-width face written straight into the picture, its cell's top-left at (x, y).
struct writer {
  plat_dc dc;
  explicit writer(canvas& target);
  static int width(const char* text);
  void at(int x, int y, const char* text, int colour);
  void right_aligned(int right, int y, const char* text, int colour);
  // Words filled into lines no wider than `width`, 13 pixels apart; returns the row after the last.
  int paragraph(int x, int y, int width, const char* text, int colour);
};

// The cells of a digit field 35 pixels high at (x, y), 10 pixels a digit, drawn on the locked
// surface: a `split` line between cells, a faint "+" in each upper half and "-" in each lower half
// in `hint` (a click there adds or subtracts the digit's place value).
void digit_hints(int x, int y, int digits, int split, int hint);

// Dot-font text blown up `scale` times, with a one-step shadow in black; leaves `target` locked.
void big_text(canvas& target, const char* text, int x, int y, int scale, int colour);

// Width in pixels of `text` drawn by big_text at `scale`.
int text_width(const char* text, int scale);

// Writes `c` as "<folder><id>.bmp" in the suite's start-up palette; false (with a line on stderr) on failure.
bool write_picture(const std::string& folder, int id, const canvas& c);

// The suite's splash picture: sky, ridges, fields, a runway and an aircraft climbing out, with the
// program's name and subtitle in big letters.
void draw_splash(canvas& c, const char* name, const char* subtitle);
