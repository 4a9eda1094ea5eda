// The immediate-mode widgets.
#include "HL_BTN.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "HL_MNW.h"
#include "plat_window.h"

namespace {

// Tests the position alone; a widget that must also see the button held asks msc_mousedown()
// itself.
bool mouse_in(int x1, int y1, int x2, int y2) { return intbox(msc_mx(), msc_my(), x1, y1, x2, y2) != 0; }

// A value brought into lo..hi by whole turns of the range (values one step out land as a
// single wrap would put them).
int wrap_into(int v, int lo, int hi) {
  // Both limits belong to the range, so 1..4 has a span of 4. The caller must keep hi >= lo: with
  // hi one below lo the remainder would divide by zero.
  const long span = static_cast<long>(hi) - lo + 1;
  long offset = (static_cast<long>(v) - lo) % span;
  // In C++ the remainder takes the sign of the dividend: -5 in 1..4 gives offset -6, remainder -2,
  // then 2, and so the value 3.
  if (offset < 0) offset += span;
  return static_cast<int>(lo + offset);
}

// A choice's label within the `width` pixels it erases: in the system face when it fits there,
// else in the narrower variable face, and cut at the box's right edge whatever the face.
void label_in_box(const char* label, int x, int y, int width) {
  if (!label) return;
  // The clip is saved whole and put back after the text, so the narrowing cannot leak into later
  // drawing.
  const plat_rect clip = active_dc.clip;
  MACIBM_setclip(std::max(x, clip.left), clip.top, std::min(x + width, clip.right), clip.bottom);
  MACIBM_drstring(12, x, y, label, plat_text_width(PLAT_FONT_SYSTEM, label) <= width ? 4 : 6);
  active_dc.clip = clip;
}

// The cycling-choice widget of n labels.
int in_text_btn(int x, int y, const char* const* labels, int n, int dx, int width, int* var, int up) {
  // The two boxes share row y; a click on it steps down and up again, which keeps the value but
  // still redraws the label.
  if (mouse_in(x + dx, y - 20, x + dx + 15, y)) {
    (*var)--;
    up = 1;
  }
  if (mouse_in(x + dx, y, x + dx + 15, y + 15)) {
    (*var)++;
    up = 1;
  }
  // Two labels are a 0/1 flag, three or more count from 1, and lo turns the value back into an
  // index. With four labels a step up from 4 gives 5, which wraps to 1 and shows labels[0]. The
  // wrap runs on each call, so a stray caller's value is in range before it indexes the array.
  const int lo = n == 2 ? 0 : 1, hi = n == 2 ? 1 : n;
  *var = wrap_into(*var, lo, hi);
  if (up) {
    MACIBM_fillrect(11, x, y - 10, width, 13, 0);
    label_in_box(labels[*var - lo], x, y, width);
  }
  return up;
}

// The dot-font characters of `string`, 10 pixels apart, on a surface of `count` cells; drawing
// stops at the string's end or after `limit` characters.
void plot_chars(int color, int x, int y, const char* string, int count, int limit) {
  int sx = x, sy = y;
  // The surface ends with the last 5-pixel letter: 4 cells need 3 * 10 + 5 = 35 pixels. Letters
  // are placed from sx and sy, whose addresses this call receives.
  MACIBM_startsurf3(x, y, 10 * count - 5, 7, 11, &sx, &sy, 1);
  for (int k = 0; k < count && k < limit && string && string[k]; k++)
    plot_letter(sx + 10 * k, sy, color, 0, string[k]);
  MACIBM_finishsurf3();
}

// The identifier entry of `cells` characters in a buffer of `string_size` bytes.
int in_char_btn(int color, int x, int y, char* string, int up, std::size_t string_size, int cells) {
  if (!string || string_size == 0) return up;
  // Characters that lie inside the buffer; in6charbtn keeps room for the terminator.
  const int usable = cells == 6 ? static_cast<int>(std::min<std::size_t>(6, string_size - 1))
                                : static_cast<int>(std::min<std::size_t>(4, string_size));
  int code[6] = {};
  for (int k = 0; k < usable; k++) code[k] = char_to_code(string[k]);
  for (int k = 0; k < usable; k++) {
    // Cell 0 starts at x, the others one column after the previous cell's end.
    const int left = k == 0 ? x : x + 10 * k + 1, right = x + 10 * k + 10;
    if (!mouse_in(left, y, right, y + 35)) continue;
    // Rows y .. y + 16 step down, y + 17 .. y + 35 step up. From "A" (11) a click above gives 10,
    // which is "9"; the limits are space (0) and "Z" (36).
    code[k] = intlim(code[k] + (msc_my() < y + 17 ? -1 : 1), 0, 36);
    up = 1;
  }
  // Written back on each call, clicked or not, so characters outside the set are replaced: a zero
  // byte or a lower-case letter reads as code 1 and comes back as "0".
  for (int k = 0; k < usable; k++) string[k] = code_to_char(code[k]);
  // usable is at most string_size - 1 here, so this byte lies inside the buffer. The
  // four-character form adds no terminator and relies on usable to stop plot_chars.
  if (cells == 6) string[usable] = 0;
  plot_chars(color, x + 2, y + 14, string, cells, usable);
  return up;
}


// A text copied into a terminated buffer of n + 1 bytes.
template <int n>
struct bounded_text {
  char text[n + 1];
  // strncpy reads at most n characters and adds no terminator when the source has n or more, hence
  // the zero written after it.
  explicit bounded_text(const char* source) {
    std::strncpy(text, source, n);
    text[n] = 0;
  }
};

}  // namespace

// ---------------------------------------------------------------- drawing

void block(int x, int y, int on) {
  const int light = on ? 12 : 15, face = on ? 13 : 16, dark = on ? 14 : 34;
  MACIBM_line(light, x, y, x + 7, y, 0);
  MACIBM_line(light, x, y + 1, x + 6, y + 1, 0);
  MACIBM_line(light, x, y + 2, x, y + 7, 0);
  MACIBM_line(light, x + 1, y + 2, x + 1, y + 6, 0);
  MACIBM_fillrect(face, x + 2, y + 2, 5, 5, 0);
  MACIBM_line(dark, x + 7, y + 1, x + 7, y + 8, 0);
  MACIBM_line(dark, x + 8, y, x + 8, y + 8, 0);
  MACIBM_line(dark, x + 1, y + 7, x + 6, y + 7, 0);
  MACIBM_line(dark, x, y + 8, x + 6, y + 8, 0);
}

// Inverse of char_to_code over codes 0..36: 13 gives 'A' + 2, which is "C", and "C" gives 13
// again.
char code_to_char(int icode) {
  if (icode == 0) return ' ';
  if (icode >= 1 && icode <= 10) return static_cast<char>('0' + icode - 1);
  if (icode >= 11 && icode <= 36) return static_cast<char>('A' + icode - 11);
  return '0';
}

int char_to_code(char ccode) {
  if (ccode == ' ') return 0;
  if (ccode >= '0' && ccode <= '9') return ccode - '0' + 1;
  if (ccode >= 'A' && ccode <= 'Z') return ccode - 'A' + 11;
  return 1;
}

void plot4char(int color, int x, int y, const char* string) { plot_chars(color, x, y, string, 4, 4); }
void plot6char(int color, int x, int y, const char* string) { plot_chars(color, x, y, string, 6, 6); }

// ---------------------------------------------------------------- widgets

int instringbtn(int x, int y, char* C_file, std::size_t file_size, char* C_path, std::size_t path_size, int up,
                int file_type) {
  if (mouse_in(x, y, x + 13, y + 13) && path_size > 0) {
    // The dialog's path starts as a copy of the file name. The precision stops the read at
    // file_size when C_file has no terminator, and snprintf cuts the copy to path_size.
    std::snprintf(C_path, path_size, "%.*s", static_cast<int>(strnlen(C_file, file_size)), C_file);
    up = run_file_dialog(false, C_file, file_size, C_path, path_size, file_type);
    // No later widget of this pass takes the click.
    msc_mx() = -9;
    msc_my() = -9;
  }
  if (up) {
    MACIBM_fillrect(11, x + 17, y, 210, 13, 0);
    MACIBM_drstring(12, x + 20, y + 10, C_file, 4);
  }
  return up;
}

int inboolbtn(int x, int y, int* var) {
  int hit = 0;
  if (mouse_in(x - 2, y - 2, x + 9, y + 9)) {
    *var = *var == 0 ? 1 : 0;
    hit = 1;
  }
  block(x, y, *var);
  return hit;
}

// The boxes of a group share var and are redrawn on each call. One drawn before the pressed box
// shows the old choice until the next pass.
void inonebool(int x, int y, int* var, int boxnum) {
  if (msc_mousedown() && mouse_in(x, y, x + 10, y + 10)) *var = boxnum;
  block(x + 1, y + 1, *var == boxnum);
}

int in2textbtn(int x, int y, const char* C1, const char* C2, int dx, int width, int* var, int up) {
  const char* labels[] = {C1, C2};
  return in_text_btn(x, y, labels, 2, dx, width, var, up);
}

int in3textbtn(int x, int y, const char* C1, const char* C2, const char* C3, int dx, int width, int* var, int up) {
  const char* labels[] = {C1, C2, C3};
  return in_text_btn(x, y, labels, 3, dx, width, var, up);
}

int in4textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, int dx, int width,
               int* var, int up) {
  const char* labels[] = {C1, C2, C3, C4};
  return in_text_btn(x, y, labels, 4, dx, width, var, up);
}

int in5textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5, int dx,
               int width, int* var, int up) {
  const char* labels[] = {C1, C2, C3, C4, C5};
  return in_text_btn(x, y, labels, 5, dx, width, var, up);
}

int in6textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5,
               const char* C6, int dx, int width, int* var, int up) {
  const char* labels[] = {C1, C2, C3, C4, C5, C6};
  return in_text_btn(x, y, labels, 6, dx, width, var, up);
}

int in8textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5,
               const char* C6, const char* C7, const char* C8, int dx, int width, int* var, int up) {
  const char* labels[] = {C1, C2, C3, C4, C5, C6, C7, C8};
  return in_text_btn(x, y, labels, 8, dx, width, var, up);
}

int in4charbtn(int color, int x, int y, char* string, int up, std::size_t string_size) {
  return in_char_btn(color, x, y, string, up, string_size, 4);
}

int in6charbtn(int color, int x, int y, char* string, int up, std::size_t string_size) {
  return in_char_btn(color, x, y, string, up, string_size, 6);
}

int instdbtn_range(int color, int x, int y, float* var, int dig, int dec, int up, int sign, float lo, float hi) {
  // Place value of each digit cell, from the leftmost.
  float s[7];
  // With dig 4 and dec 1 the cells are worth 100, 10, 1 and 0.1.
  for (int k = 0; k < 7; k++) s[k] = static_cast<float>(std::pow(10.0, dig - 1 - k) / std::pow(10.0, dec));
  for (int k = 0; k < 7; k++) {
    if (k >= 1 && dig <= k) break;
    // The change repeats on each call that finds the button down.
    if (msc_mousedown() && mouse_in(x + 10 * k, y, x + 10 * k + 10, y + 35)) {
      if (msc_my() < y + 17)
        *var += s[k];
      else
        *var -= s[k];
      up = 1;
    }
  }
  if (!(*var == *var)) *var = lo;  // no NaN survives an entry
  // The limits apply without a press too, so merely showing the widget can change the caller's
  // value. NaN has to be gone by now, because it compares false with both limits.
  if (*var < lo) *var = lo;
  if (*var > hi) *var = hi;
  // Size 4 with spacing 5 gives a digit pitch of 4 + 1 + 5 = 10 pixels, the step of the hit cells
  // above; the two must change together.
  if (up) fltnum(x + 3, y + 13, *var, dig, dec, color, 4, sign, 5);
  return up;
}

float instdbtn_largest(int dig, int dec) {
  const int places = intlim(dig, 1, 7);
  static const double nines[7] = {9.0, 9.9, 9.99, 9.999, 9.9999, 9.99999, 9.999999};
  const double s1 = std::pow(10.0, dig - 1) / std::pow(10.0, dec);
  // For dig 4 and dec 1, s1 is 100 and the result 100 * 9.999 = 999.9.
  return static_cast<float>(s1 * nines[places - 1]);
}

int instdbtn(int color, int x, int y, float* var, int dig, int dec, int up, int sign) {
  const float hi = instdbtn_largest(dig, dec);
  const float lo = sign ? -hi : 0.0f;
  return instdbtn_range(color, x, y, var, dig, dec, up, sign, lo, hi);
}

void plot_name_list(int os_x, int os_y, const char name[][40], const char id[][5], int* center_index, int ind1,
                    int ind2, int mod_index) {
  // An empty range must leave here: wrap_into would get a span of zero or less.
  if (ind2 < ind1) return;
  if (mod_index) {
    if (intrange(msc_mx(), os_x, os_x + 315)) {
      // Row bands and their steps; a position on a shared edge takes both.
      static const int bands[9][3] = {{-27, 3, -10}, {3, 13, -3},  {13, 23, -2}, {23, 33, -1}, {33, 43, 0},
                                      {43, 53, 1},   {53, 63, 2},  {63, 73, 3},  {73, 103, 10}};
      // The bands line up with the rows drawn below, so a click on a row brings that entry to the
      // centre, while the outer bands jump by ten. At os_y + 13 both -3 and -2 apply, giving -5.
      for (const auto& band : bands)
        if (intrange(msc_my(), os_y + band[0], os_y + band[1])) *center_index += band[2];
    }
    *center_index = wrap_into(*center_index, ind1, ind2);
  }
  // Wrapped again for display only: without mod_index the caller's *center_index stays untouched.
  const int center = wrap_into(*center_index, ind1, ind2);
  int sx = os_x, sy = os_y;
  MACIBM_startsurf3(os_x, os_y, 269, 73, 11, &sx, &sy, 1);
  for (int n = -3; n <= 3; n++) {
    // Neighbours wrap too: around the first entry the rows above show the list's end, and a list
    // of fewer than seven entries repeats itself.
    const int c = wrap_into(center + n, ind1, ind2);
    const int colour = (n >= -1 && n <= 1) ? 12 : (n == -2 || n == 2) ? 13 : 14;
    const bounded_text<39> entry_name(name[c]);
    const bounded_text<4> entry_id(id[c]);
    HS_plot_string(sx + 10, sy + 33 + 10 * n, colour, entry_name.text, sx + 230, 0);
    HS_plot_string(sx + 231, sy + 33 + 10 * n, colour, entry_id.text, sx + 265, 0);
  }
  MACIBM_framerect(12, sx + 5, sy + 31, 259, 10, 1);
  MACIBM_finishsurf3();
}
