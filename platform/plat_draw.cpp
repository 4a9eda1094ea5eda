// Small drawing helpers for what the layer draws itself: frames, captions, buttons, icons.
#include <algorithm>
#include <cstdlib>

#include "plat_internal.h"

// Paints simple shapes, buttons and captions into the one-byte-per-pixel buffer of a plat_dc.
// Shapes are reduced to plat_fill, which does the clipping, while words go through plat_text or
// plat_label. Rectangles exclude their right and bottom edges, but plat_hline and plat_vline
// include both ends. The clip is shared state in the dc: plat_push_clip narrows it and returns the
// former one, which the caller must put back.
plat_rect plat_make_rect(int left, int top, int right, int bottom) { return plat_rect{left, top, right, bottom}; }

bool plat_in_rect(plat_rect r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Intersects the current clip with r, so nested clips can only shrink.
plat_rect plat_push_clip(plat_dc* dc, plat_rect r) {
  plat_rect old = dc->clip;
  dc->clip.left = std::max(old.left, r.left);
  dc->clip.top = std::max(old.top, r.top);
  dc->clip.right = std::min(old.right, r.right);
  dc->clip.bottom = std::min(old.bottom, r.bottom);
  // Rectangles that do not meet would give an inverted clip; it is collapsed to zero size instead.
  // Old 0..10 with r 20..30 gives left 20, right 10, then right 20.
  if (dc->clip.right < dc->clip.left) dc->clip.right = dc->clip.left;
  if (dc->clip.bottom < dc->clip.top) dc->clip.bottom = dc->clip.top;
  return old;
}

void plat_fill(plat_dc* dc, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (!dc || !dc->pixels) return;
  // The clip is trusted only as far as the buffer goes.
  x1 = std::max({x1, dc->clip.left, 0});
  y1 = std::max({y1, dc->clip.top, 0});
  x2 = std::min({x2, dc->clip.right, dc->width});
  y2 = std::min({y2, dc->clip.bottom, dc->height});
  // std::fill needs an ordered range. An empty height needs no such test, since the loop then runs
  // zero times.
  if (x2 <= x1) return;
  for (int y = y1; y < y2; ++y) std::fill(dc->pixels + y * dc->pitch + x1, dc->pixels + y * dc->pitch + x2, colour);
}

void plat_hline(plat_dc* dc, int x1, int x2, int y, uint8_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  // The ends are inclusive and plat_fill's are not, hence the + 1: 3 to 7 fills five pixels.
  plat_fill(dc, x1, y, x2 + 1, y + 1, colour);
}

void plat_vline(plat_dc* dc, int x, int y1, int y2, uint8_t colour) {
  if (y2 < y1) std::swap(y1, y2);
  plat_fill(dc, x, y1, x + 1, y2 + 1, colour);
}

void plat_line(plat_dc* dc, int x0, int y0, int x1, int y1, uint8_t colour) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // The cap bounds the work for far-off ends: a line stops after 4096 pixels, clipped ones
  // included.
  for (int steps = 0; steps < 4096; ++steps) {
    plat_fill(dc, x0, y0, x0 + 1, y0 + 1, colour);
    if (x0 == x1 && y0 == y1) break;
    // Integer error stepping; one pass may move along both axes. From (0,0) to (3,1) err starts at
    // 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void plat_outline(plat_dc* dc, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x2 <= x1 || y2 <= y1) return;
  plat_hline(dc, x1, x2 - 1, y1, colour);
  plat_hline(dc, x1, x2 - 1, y2 - 1, colour);
  plat_vline(dc, x1, y1, y2 - 1, colour);
  plat_vline(dc, x2 - 1, y1, y2 - 1, colour);
}

// Draws a bevel of two one-pixel rings, the lit colours at top and left. The dark sides of each
// ring come after its lit ones and so own the top-right and bottom-left corners.
void plat_edge(plat_dc* dc, int x1, int y1, int x2, int y2, bool raised) {
  if (x2 - x1 < 2 || y2 - y1 < 2) return;
  uint8_t outer_lit = raised ? PLAT_C_LIGHT : PLAT_C_SHADOW;
  uint8_t outer_dark = raised ? PLAT_C_DARK : PLAT_C_WHITE;
  uint8_t inner_lit = raised ? PLAT_C_WHITE : PLAT_C_DARK;
  uint8_t inner_dark = raised ? PLAT_C_SHADOW : PLAT_C_LIGHT;
  plat_hline(dc, x1, x2 - 1, y1, outer_lit);
  plat_vline(dc, x1, y1, y2 - 1, outer_lit);
  plat_hline(dc, x1, x2 - 1, y2 - 1, outer_dark);
  plat_vline(dc, x2 - 1, y1, y2 - 1, outer_dark);
  plat_hline(dc, x1 + 1, x2 - 2, y1 + 1, inner_lit);
  plat_vline(dc, x1 + 1, y1 + 1, y2 - 2, inner_lit);
  plat_hline(dc, x1 + 1, x2 - 2, y2 - 2, inner_dark);
  plat_vline(dc, x2 - 2, y1 + 1, y2 - 2, inner_dark);
}

void plat_button(plat_dc* dc, plat_rect r, const char* label, bool pressed, bool focused) {
  plat_fill(dc, r.left, r.top, r.right, r.bottom, PLAT_C_FACE);
  if (focused) {
    plat_outline(dc, r.left, r.top, r.right, r.bottom, PLAT_C_BLACK);
    plat_edge(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, !pressed);
  } else {
    plat_edge(dc, r.left, r.top, r.right, r.bottom, !pressed);
  }
  std::string text = label ? label : "";
  int w = plat_label_width(PLAT_FONT_VARIABLE, text);
  int h = plat_font_height(PLAT_FONT_VARIABLE);
  int shift = pressed ? 1 : 0;
  // Keeps the label off the two outermost pixels. A label wider than the button gets a start left
  // of it and is cut at both sides.
  plat_rect old = plat_push_clip(dc, plat_make_rect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2));
  plat_label(dc, PLAT_FONT_VARIABLE, r.left + (r.right - r.left - w) / 2 + shift,
             r.top + (r.bottom - r.top - h) / 2 + shift, text, PLAT_C_BLACK);
  dc->clip = old;
  if (focused) {
    // Dotted focus rectangle inside the face.
    int x1 = r.left + 4, y1 = r.top + 4, x2 = r.right - 5, y2 = r.bottom - 5;
    // Every second pixel is set. The far sides use - 5 because the last column is right - 1: a
    // button from 0 to 20 has its sides at 4 and 15.
    for (int x = x1; x <= x2; x += 2) {
      plat_fill(dc, x, y1, x + 1, y1 + 1, PLAT_C_BLACK);
      plat_fill(dc, x, y2, x + 1, y2 + 1, PLAT_C_BLACK);
    }
    for (int y = y1; y <= y2; y += 2) {
      plat_fill(dc, x1, y, x1 + 1, y + 1, PLAT_C_BLACK);
      plat_fill(dc, x2, y, x2 + 1, y + 1, PLAT_C_BLACK);
    }
  }
}

// The box keeps 2 pixels from the caption's top and right. A caption 18 high gives a box 14 high
// and 16 wide.
plat_rect plat_caption_close_rect(plat_rect caption) {
  int h = caption.bottom - caption.top;
  int bh = std::max(h - 4, 4);
  int bw = bh + 2;
  return plat_make_rect(caption.right - 2 - bw, caption.top + 2, caption.right - 2, caption.top + 2 + bh);
}

void plat_caption(plat_dc* dc, plat_rect r, const char* title, bool active, bool close_box, bool close_pressed) {
  plat_fill(dc, r.left, r.top, r.right, r.bottom, active ? PLAT_C_CAPTION : PLAT_C_CAPTION_IDLE);
  plat_rect close = plat_caption_close_rect(r);
  int text_right = close_box ? close.left - 2 : r.right - 2;
  plat_rect old = plat_push_clip(dc, plat_make_rect(r.left, r.top, text_right, r.bottom));
  int h = plat_font_height(PLAT_FONT_SYSTEM);
  plat_text(dc, PLAT_FONT_SYSTEM, r.left + 4, r.top + (r.bottom - r.top - h) / 2, title ? title : "",
            active ? PLAT_C_WHITE : PLAT_C_IDLE_TEXT);
  dc->clip = old;
  if (!close_box) return;
  plat_fill(dc, close.left, close.top, close.right, close.bottom, PLAT_C_FACE);
  plat_edge(dc, close.left, close.top, close.right, close.bottom, !close_pressed);
  int shift = close_pressed ? 1 : 0;
  int cx1 = close.left + 4 + shift, cx2 = close.right - 6 + shift;
  int cy1 = close.top + 3 + shift, cy2 = close.bottom - 5 + shift;
  // The shorter span serves both axes, so the strokes run at 45 degrees. A box of 16 by 14 gives 6
  // for each.
  int size = std::min(cx2 - cx1, cy2 - cy1);
  cx2 = cx1 + size;
  cy2 = cy1 + size;
  // The second pass, one pixel to the right, thickens the strokes to two pixels.
  for (int t = 0; t < 2; ++t) {
    plat_line(dc, cx1 + t, cy1, cx2 + t, cy2, PLAT_C_BLACK);
    plat_line(dc, cx1 + t, cy2, cx2 + t, cy1, PLAT_C_BLACK);
  }
}

// Each row reaches the largest span with span² + dy² within radius². Radius 5 at dy 3 gives span
// 4, so nine pixels; radius 0 gives one pixel.
void plat_filled_circle(plat_dc* dc, int cx, int cy, int radius, uint8_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    int span = 0;
    while ((span + 1) * (span + 1) + dy * dy <= radius * radius) ++span;
    plat_fill(dc, cx - span, cy + dy, cx + span + 1, cy + dy + 1, colour);
  }
}
