// Draws Hullsmith's pictures into <suite folder>/bitmaps/Hullsmith/: the main window's frame, the
// background of every design screen (labels, units and frames at the positions of the screen's
// widget table, so what the user reads sits where the click goes), the body section box and the
// element column pieces.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "bitmap_canvas.h"
#include "plat_sys.h"
#include "plat_window.h"
#include "screens.h"

namespace {

// Colours of the screens.
constexpr int BACKGROUND = 49;   // also what an erased element column shows
constexpr int FIELD_INK = 11;    // the black of number and name boxes
constexpr int FRAME = 27;
constexpr int FRAME_LIGHT = 30;
constexpr int HALF_MARK = 24;
constexpr int LABEL = 32;
constexpr int HEADING = 48;
constexpr int UNIT = 30;
constexpr int ARROW = 31;

bool is_heading(const char* text) {
  int letters = 0, capitals = 0;
  for (const char* p = text; *p; p++)
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) {
      letters++;
      if (*p >= 'A' && *p <= 'Z') capitals++;
    }
  return letters > 0 && capitals * 2 > letters;
}

// A number box: black and framed, with notches in the frame's sides where the upper half (adds)
// meets the lower half (takes away); nothing crosses the row the digits stand in.
void number_box(int x1, int y1, int x2, int y2) {
  MACIBM_fillrect(FIELD_INK, x1, y1 + 4, x2 - x1 + 1, y2 - y1 - 8, 1);
  MACIBM_framerect(FRAME, x1, y1 + 4, x2 - x1 + 1, y2 - y1 - 8, 1);
  const int middle = (y1 + y2) / 2;
  MACIBM_hshline(HALF_MARK, x1 + 1, middle, 2);
  MACIBM_hshline(HALF_MARK, x2 - 2, middle, 2);
}

void triangle(int cx, int y, int up, int colour) {
  for (int k = 0; k < 4; k++) MACIBM_hshline(colour, cx - k, up ? y + k : y + 3 - k, 2 * k + 1);
}

// A widget's label and unit where the screen's table places them.
void draw_labels(writer& out, const screen_widget& w) {
  const widget_box unit = unit_box(w), label = label_box(w);
  if (unit.x2 >= unit.x1) out.at(unit.x1, unit.y1, w.unit, UNIT);
  if (label.x2 >= label.x1) out.at(label.x1, label.y1, w.label, LABEL);
}

void draw_choice(writer& out, const screen_widget& w) {
  const widget_box c = choice_box(w);
  MACIBM_fillrect(FIELD_INK, c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1, 1);
  MACIBM_framerect(FRAME, c.x1, c.y1, c.x2 - c.x1 + 1, c.y2 - c.y1 + 1, 1);
  triangle(w.x + w.dx + 7, w.y - 19, 1, ARROW);
  triangle(w.x + w.dx + 7, w.y + 7, 0, ARROW);
  draw_labels(out, w);
}

void draw_widget(writer& out, const screen_widget& w) {
  const widget_box b = field_box(w);
  switch (w.kind) {
    case WIDGET_FIELD:
    case WIDGET_ANGLE:
      number_box(b.x1, b.y1, b.x2, b.y2);
      draw_labels(out, w);
      break;
    case WIDGET_SPECIAL:
      if (w.choice[0]) {
        draw_choice(out, w);
      } else if (w.digits > 0) {
        number_box(b.x1, b.y1, b.x2, b.y2);
        draw_labels(out, w);
      }
      break;
    case WIDGET_CHOICE:
      draw_choice(out, w);
      break;
    case WIDGET_IDENT:
      number_box(b.x1 - 2, b.y1, b.x2 + 2, b.y2);
      for (int k = 1; k < w.digits; k++) MACIBM_hsvline(HALF_MARK, w.x + 10 * k, b.y1 + 6, 24);
      break;
    case WIDGET_RADIO:
      MACIBM_framerect(FRAME_LIGHT, w.x, w.y, 11, 11, 1);
      draw_labels(out, w);
      break;
    case WIDGET_CHECK:
      MACIBM_framerect(FRAME_LIGHT, w.x - 1, w.y - 1, 11, 11, 1);
      draw_labels(out, w);
      break;
    case WIDGET_FILE:
      MACIBM_fillrect(FRAME, w.x, w.y, 14, 14, 1);
      MACIBM_framerect(FRAME_LIGHT, w.x, w.y, 14, 14, 1);
      for (int k = 0; k < 3; k++) MACIBM_fillrect(33, w.x + 3 + 3 * k, w.y + 9, 2, 2, 1);
      MACIBM_fillrect(FIELD_INK, w.x + 17, w.y, 211, 14, 1);
      MACIBM_framerect(FRAME, w.x + 16, w.y - 1, 213, 16, 1);
      draw_labels(out, w);
      break;
    case WIDGET_COUNT:
      number_box(b.x1 - 1, b.y1, b.x2 + 1, b.y2);
      triangle(w.x + 5, w.y - 6, 1, ARROW);
      triangle(w.x + 5, w.y + 37, 0, ARROW);
      draw_labels(out, w);
      break;
    case WIDGET_TEXT: {
      const widget_box cell = label_box(w);
      out.at(cell.x1, cell.y1, w.label, is_heading(w.label) ? HEADING : LABEL);
      break;
    }
    case WIDGET_FRAME:
      MACIBM_framerect(FRAME, w.x, w.y, w.width, w.digits, 1);
      break;
  }
}

// Numbers over the element columns, so the user knows which is the root.
void draw_column_numbers(writer& out, int index) {
  int x0 = 0, pitch = 0, count = 0, y = 0;
  if (index == 6) {
    x0 = ENGINE_COLUMN_X0;
    pitch = ENGINE_COLUMN_PITCH;
    count = 4;
    y = ENGINE_ROWS[0] - 14;
  } else if (index >= 9 && index <= 13) {
    x0 = SURFACE_COLUMN_X0;
    pitch = SURFACE_COLUMN_PITCH;
    count = 8;
    y = SURFACE_INCIDENCE_ROW - 13;
  }
  for (int k = 0; k < count; k++) {
    char number[12];
    std::snprintf(number, sizeof number, "%d", k + 1);
    out.at(x0 + pitch * k + 8, y, number, UNIT);
  }
}

canvas screen(const design_window& window) {
  canvas c(window.width, window.height);
  c.lock();
  MACIBM_fillrect(BACKGROUND, 0, 0, c.width, c.height, 1);
  MACIBM_framerect(FRAME, 0, 0, c.width, c.height, 1);
  writer out(c);
  for (const screen_widget& w : screen_widgets(window.index)) draw_widget(out, w);
  draw_column_numbers(out, window.index);
  return c;
}

canvas main_frame() {
  canvas c(800, 560);
  c.lock();
  MACIBM_fillrect(24, 0, 0, 800, 560, 1);
  MACIBM_framerect(30, 0, 0, 800, 560, 1);
  MACIBM_framerect(26, 4, 4, 792, 552, 1);
  MACIBM_framerect(30, 10, 10, 780, 540, 1);
  MACIBM_fillrect(11, 12, 12, 776, 536, 1);
  return c;
}

canvas section_box() {
  canvas c(68, 127);
  c.lock();
  MACIBM_fillrect(BACKGROUND, 0, 0, 68, 127, 1);
  MACIBM_fillrect(FIELD_INK, 2, 0, 64, 127, 1);
  // Quarter-radius grid right of the centre line, above and below the centre row.
  for (int k = 1; k <= 4; k++) {
    const int d = (61 * k + 2) / 4;
    MACIBM_hsvline(23, 3 + d, 1, 125);
    MACIBM_hshline(23, 3, 63 - d, 62);
    MACIBM_hshline(23, 3, 63 + d, 62);
  }
  MACIBM_hsvline(26, 3, 0, 127);
  MACIBM_hshline(26, 3, 63, 62);
  MACIBM_framerect(FRAME, 2, 0, 64, 127, 1);
  return c;
}

canvas column_piece(int width, int draw) {
  canvas c(width, 35);
  c.lock();
  MACIBM_fillrect(BACKGROUND, 0, 0, width, 35, 1);
  if (draw) number_box(0, 0, width - 1, 35);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_hullsmith <suite folder>\n");
    return 2;
  }
  plat_set_headless(true);
  if (!plat_init(true)) return 1;
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Hullsmith/";
  std::filesystem::create_directories(folder);

  bool ok = true;
  for (const design_window& window : design_windows) {
    // Windows that share a background draw it once, from the first of them.
    bool drawn = false;
    for (const design_window& earlier : design_windows) {
      if (&earlier == &window) break;
      if (earlier.bitmap == window.bitmap) drawn = true;
    }
    if (!drawn) ok = write_picture(folder, window.bitmap, screen(window)) && ok;
  }
  ok = write_picture(folder, 200, main_frame()) && ok;
  ok = write_picture(folder, 201, section_box()) && ok;
  ok = write_picture(folder, 1001, column_piece(40, 1)) && ok;
  ok = write_picture(folder, 2001, column_piece(40, 0)) && ok;
  ok = write_picture(folder, 1002, column_piece(50, 1)) && ok;
  ok = write_picture(folder, 2002, column_piece(50, 0)) && ok;
  plat_quit();
  return ok ? 0 : 1;
}
