/*
 * Draws pictures into 8-bit canvases and writes them out as numbered bitmaps. Pixels are reached
 * in two ways: the MACIBM_ calls draw on whichever canvas last ran lock(), which points shared
 * globals at its buffer, while put, fill and writer go straight to the canvas they were given.
 * Locking a second canvas therefore redirects later rasteriser calls, so code that does it must
 * lock its target again. Index 11 is the fresh canvas's background and also the shadow colour.
 */
#include "bitmap_canvas.h"

#include <cstdio>
#include <cstring>
#include <sstream>

// Dot-font text blown up `scale` times, with a one-step shadow in black.
void big_text(canvas& target, const char* text, int x, int y, int scale, int colour) {
  const int len = static_cast<int>(std::strlen(text));
  canvas small(6 * len + 2, 10);
  small.lock();
  // The scratch canvas starts filled with 11, so a pixel that differs from 11 belongs to a glyph.
  MACIBM_drstring(12, 1, 8, text, 5);  // any non-black index marks the glyph pixels
  for (int pass = 0; pass < 2; pass++) {
    // The shadow pass goes first so that the letters cover it; at scale 9 it lies 9 / 2 + 1 = 5
    // pixels right and down.
    const int shift = pass == 0 ? scale / 2 + 1 : 0;
    const int ink = pass == 0 ? 11 : colour;
    for (int j = 0; j < small.height; j++)
      for (int i = 0; i < small.width; i++) {
        if (small.pixels[static_cast<size_t>(j) * small.width + i] == 11) continue;
        for (int v = 0; v < scale; v++)
          for (int u = 0; u < scale; u++) {
            const int px = x + i * scale + u + shift, py = y + j * scale + v + shift;
            if (px >= 0 && py >= 0 && px < target.width && py < target.height)
              target.pixels[static_cast<size_t>(py) * target.width + px] = static_cast<uint8_t>(ink);
          }
      }
  }
  // The globals still point into `small`, whose buffer is freed on return, so they must be moved
  // back to the target.
  target.lock();
}

// Counts six scaled columns a character and leaves out the shadow: four characters at scale 3 give
// 72.
int text_width(const char* text, int scale) { return static_cast<int>(std::strlen(text)) * 6 * scale; }

bool write_picture(const std::string& folder, int id, const canvas& c) {
  plat_rgb colours[256] = {};
  // Canvas indices are offset by 11 from `pe`, so index 11 takes pe[0] and 245 takes pe[234];
  // those outside 11 to 245 stay zero.
  for (int k = 0; k < 235; k++) colours[k + 11] = {pe[k].red, pe[k].green, pe[k].blue};
  const std::string path = folder + std::to_string(id) + ".bmp";
  if (!write_bitmap_file(path.c_str(), c.width, c.height, c.pixels.data(), colours, 256)) {
    std::fprintf(stderr, "make_bitmaps: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}


// Sky over rolling country with a runway running to the horizon and an aircraft climbing out.
void draw_splash(canvas& c, const char* name, const char* subtitle) {
  c.lock();
  const int w = c.width, h = c.height;
  const int horizon = h * 58 / 100;
  const int sky[] = {52, 45, 49, 40, 50, 39, 47, 44, 43};
  const int bands = sizeof sky / sizeof sky[0];
  for (int k = 0; k < bands; k++) {
    // Both edges come from the same cumulative formula, so rounding leaves no gap between bands: a
    // horizon of 278 gives 0 to 30, then 30 to 61.
    const int y1 = horizon * k / bands, y2 = horizon * (k + 1) / bands;
    MACIBM_fillrect(sky[k], 0, y1, w, y2 - y1, 1);
  }
  // Sun low in the west.
  for (int r = 34; r > 0; r -= 2) {
    // The radius shrinks each time, so the smaller, differently coloured shapes land on top; a
    // wide and a tall rectangle together approximate a disc.
    const int colour = r > 26 ? 48 : (r > 16 ? 54 : 17);
    MACIBM_poly4(colour, w / 6 - r, horizon - 60 - r / 2, w / 6 + r, horizon - 60 - r / 2, w / 6 + r,
                 horizon - 60 + r / 2, w / 6 - r, horizon - 60 + r / 2, 1);
    MACIBM_poly4(colour, w / 6 - r / 2, horizon - 60 - r, w / 6 + r / 2, horizon - 60 - r, w / 6 + r / 2,
                 horizon - 60 + r, w / 6 - r / 2, horizon - 60 + r, 1);
  }
  // Distant ridges.
  int ridge_x[8], ridge_y[8];
  const int ridge_heights[] = {18, 42, 25, 55, 30, 47, 20, 0};
  for (int k = 0; k < 8; k++) {
    ridge_x[k] = w * k / 7;
    ridge_y[k] = horizon - ridge_heights[k];
  }
  for (int k = 0; k < 7; k++)
    MACIBM_poly4(128, ridge_x[k], ridge_y[k], ridge_x[k + 1], ridge_y[k + 1], ridge_x[k + 1], horizon, ridge_x[k],
                 horizon, 1);
  // Fields, darker far away.
  const int ground[] = {16, 15, 14, 13, 12};
  for (int k = 0; k < 5; k++) {
    // Squared steps make bands grow towards the viewer: 202 rows below the horizon split at 0, 8,
    // 32, 72, 129 and 202.
    const int y1 = horizon + (h - horizon) * k * k / 25, y2 = horizon + (h - horizon) * (k + 1) * (k + 1) / 25;
    MACIBM_fillrect(ground[k], 0, y1, w, y2 - y1, 1);
  }
  // The runway in perspective, its centre line and threshold bars.
  const int cx = w / 2;
  MACIBM_poly4(25, cx - 6, horizon, cx + 6, horizon, cx + w / 5, h, cx - w / 5, h, 1);
  MACIBM_line(32, cx - 6, horizon, cx - w / 5, h, 1);
  MACIBM_line(32, cx + 6, horizon, cx + w / 5, h, 1);
  for (int k = 1; k < 12; k += 2) {
    // Only odd k are drawn, leaving the even steps as gaps between dashes; k = 11 ends exactly at
    // h because 12 * 12 = 144.
    const int y1 = horizon + (h - horizon) * k * k / 144, y2 = horizon + (h - horizon) * (k + 1) * (k + 1) / 144;
    const int half = 1 + (y2 - horizon) / 60;
    MACIBM_poly4(33, cx - half, y1, cx + half, y1, cx + half, y2, cx - half, y2, 1);
  }
  // Skipping zero keeps the middle free for the centre line and leaves four bars on each side.
  for (int k = -4; k <= 4; k++)
    if (k) MACIBM_fillrect(33, cx + k * w / 48 - 6, h - 24, 10, 18, 1);
  // The aircraft climbing out, seen from behind and below: wings, tail and fuselage.
  const int ax = w * 76 / 100, ay = horizon * 68 / 100;
  MACIBM_poly4(23, ax - 95, ay + 4, ax + 95, ay - 10, ax + 95, ay - 4, ax - 95, ay + 10, 1);
  MACIBM_poly4(23, ax - 30, ay - 28, ax + 30, ay - 32, ax + 30, ay - 28, ax - 30, ay - 24, 1);
  MACIBM_poly3(23, ax, ay - 55, ax + 4, ay - 28, ax - 4, ay - 28, 1);
  MACIBM_poly4(22, ax - 9, ay - 20, ax + 9, ay - 21, ax + 7, ay + 14, ax - 7, ay + 15, 1);
  MACIBM_poly4(18, ax - 97, ay + 4, ax - 91, ay + 4, ax - 91, ay + 10, ax - 97, ay + 10, 1);
  MACIBM_poly4(13, ax + 91, ay - 10, ax + 97, ay - 10, ax + 97, ay - 4, ax + 91, ay - 4, 1);

  big_text(c, name, (w - text_width(name, 9)) / 2, 48, 9, 17);
  big_text(c, subtitle, (w - text_width(subtitle, 3)) / 2, 148, 3, 33);
  const char* credit = "QUORVANE FLIGHT SUITE 1.0";
  big_text(c, credit, 12, 10, 2, 31);
  // Clears only the flag; the next rasteriser drawing on a canvas needs lock() again.
  locked = 0;
}


void put(canvas& c, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
  c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)] =
      static_cast<uint8_t>(colour);
}

void fill(canvas& c, int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) put(c, i, j, colour);
}

void frame(canvas& c, int x, int y, int w, int h, int colour) {
  fill(c, x, y, w, 1, colour);
  fill(c, x, y + h - 1, w, 1, colour);
  fill(c, x, y, 1, h, colour);
  fill(c, x + w - 1, y, 1, h, colour);
}

void bevel(canvas& c, int x, int y, int w, int h, int light, int dark, int width) {
  // Each pass draws a ring one pixel further in. The dark strips come last, so they own the
  // top-right and bottom-left corners.
  for (int k = 0; k < width; k++) {
    fill(c, x + k, y + k, w - 2 * k, 1, light);
    fill(c, x + k, y + k, 1, h - 2 * k, light);
    fill(c, x + k, y + h - 1 - k, w - 2 * k, 1, dark);
    fill(c, x + w - 1 - k, y + k, 1, h - 2 * k, dark);
  }
}

void dots(canvas& c, int x, int y, const char* s, int colour) {
  c.lock();
  MACIBM_drstring(colour, x, y + 7, s, 5);
}

// The last character's blank column is dropped, so three characters measure 17; an empty string
// gives -1.
int dots_width(const char* s) { return static_cast<int>(std::strlen(s)) * 6 - 1; }

void dots_centred(canvas& c, int cx, int y, const char* s, int colour) { dots(c, cx - dots_width(s) / 2, y, s, colour); }

// Keeps a raw pointer into the target's pixels, so the canvas must outlive the writer and its
// vector must not be reallocated. No lock is needed.
writer::writer(canvas& target) {
  dc.wind = 0;
  dc.pixels = target.pixels.data();
  dc.pitch = target.width;
  dc.width = target.width;
  dc.height = target.height;
  dc.clip = {0, 0, target.width, target.height};
}

int writer::width(const char* text) { return plat_text_width(PLAT_FONT_VARIABLE, text); }

void writer::at(int x, int y, const char* text, int colour) {
  if (text && text[0]) plat_text(&dc, PLAT_FONT_VARIABLE, x, y, text, colour);
}

void writer::right_aligned(int right, int y, const char* text, int colour) {
  if (text && text[0]) at(right - width(text), y, text, colour);
}

// Fills lines greedily, and runs of whitespace, newlines included, count as one break. A single
// word wider than `width` is drawn whole on its own line. Three lines from y = 10 land at 10, 23
// and 36 and return 49; text without words still returns y + 13.
int writer::paragraph(int x, int y, int width, const char* text, int colour) {
  std::istringstream words(text);
  std::string line, word;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // The qualified name is needed because the parameter `width` hides the member function.
    if (!line.empty() && writer::width(longer.c_str()) > width) {
      at(x, y, line.c_str(), colour);
      y += 13;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) at(x, y, line.c_str(), colour);
  return y + 13;
}

// Takes no canvas, so the caller must have locked the intended one beforehand.
void digit_hints(int x, int y, int digits, int split, int hint) {
  for (int k = 0; k < digits; k++) {
    const int cx = x + 10 * k;
    if (k > 0) MACIBM_line(split, cx, y, cx, y + 35, 1);
    MACIBM_line(hint, cx + 3, y + 4, cx + 8, y + 4, 1);
    MACIBM_line(hint, cx + 5, y + 2, cx + 5, y + 7, 1);
    MACIBM_line(hint, cx + 3, y + 31, cx + 8, y + 31, 1);
  }
}
