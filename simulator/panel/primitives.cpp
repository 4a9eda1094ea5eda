// The moving parts of the instruments: needles, bars, marks, the compass card, the attitude
// picture, digit drums, glass tapes and the GPS helpers. An instrument erases by drawing the same
// shape again in its background colour.
#include <cmath>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "flt.h"
#include "local_coords.h"
#include "panel.h"
#include "pnl.h"
#include "rdo.h"
#include "usr.h"

namespace {

// A point at compass angle a (whole degrees) and distance r from (x, y).
int along_x(int x, int a, float r) { return static_cast<int>(static_cast<float>(x) + r * isin(a)); }
// Rows grow downward, so the cosine is subtracted: angle 0 points up and 90 right. The result is
// cut to a whole pixel, not rounded.
int along_y(int y, int a, float r) { return static_cast<int>(static_cast<float>(y) - r * icos(a)); }

// Thickening offset of a needle: a mostly horizontal one grows downward.
void thickening(int ang, int* dx, int* dy) {
  // The ranges assume an angle already in 0..359, so callers wrap it first. At 90 the second line
  // goes one row lower; at 0 it goes one column to the right.
  const bool sideways = (ang >= 45 && ang <= 135) || (ang >= 225 && ang <= 315);
  *dx = sideways ? 0 : 1;
  *dy = sideways ? 1 : 0;
}

void dot(int color, int x, int y) { MACIBM_hspoint(color, x, y); }

// A 2 x 2 decimal point whose upper right pixel is (x, y).
void decimal_point(int color, int x, int y) {
  for (int j = 0; j <= 1; j++)
    for (int i = -1; i <= 0; i++) dot(color, x + i, y + j);
}

void glyph_big(int type, int x, int y, int digit, int color) {
  // Type 4 passes a black background with the digit; other types pass only the digit's colour.
  if (type == 4)
    subADD_be(x, y, digit, color, PAN_BLACK);
  else
    subADD_bne(x, y, digit, color);
}

void glyph_small(int type, int x, int y, int digit, int color) {
  if (type == 4)
    subADD_se(x, y, digit, color, PAN_BLACK);
  else
    subADD_sne(x, y, digit, color);
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the second step: -10 becomes 350.
int wrap360(int a) { return ((a % 360) + 360) % 360; }

// ---------------------------------------------------------------- pointers and bars

void needle(int x1, int y1, int ang, float l, int c, int type) {
  ang = wrap360(ang);
  const int tx = along_x(x1, ang, l), ty = along_y(y1, ang, l);
  int dx, dy;
  thickening(ang, &dx, &dy);
  // Type 10 is two adjoining lines. Type 11 puts its lines at offsets -1 and +2, leaving a
  // two-pixel gap between them. Any other type is a single line. Erasing needs the same type as
  // drawing.
  if (type == 10) {
    MACIBM_line(c, x1, y1, tx, ty, 0);
    MACIBM_line(c, x1 + dx, y1 + dy, tx + dx, ty + dy, 0);
  } else if (type == 11) {
    MACIBM_line(c, x1 - dx, y1 - dy, tx - dx, ty - dy, 0);
    MACIBM_line(c, x1 + 2 * dx, y1 + 2 * dy, tx + 2 * dx, ty + 2 * dy, 0);
  } else {
    MACIBM_line(c, x1, y1, tx, ty, 0);
  }
}

// A two-pixel bar along one radius, from distance l1 to l2, so the centre of the dial stays
// untouched.
void pole(int x, int y, int ang, float l1, float l2, int c) {
  ang = wrap360(ang);
  const int x1 = along_x(x, ang, l1), y1 = along_y(y, ang, l1);
  const int x2 = along_x(x, ang, l2), y2 = along_y(y, ang, l2);
  int dx, dy;
  thickening(ang, &dx, &dy);
  MACIBM_line(c, x1, y1, x2, y2, 0);
  MACIBM_line(c, x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0);
}

// A small triangle with its tip at (x, y) and its base four rows below.
void ecam_pointer(int x, int y, int col) {
  MACIBM_line(col, x, y, x + 2, y + 4, 0);
  MACIBM_line(col, x + 2, y + 4, x - 2, y + 4, 0);
  MACIBM_line(col, x - 2, y + 4, x, y, 0);
}

// Changes a bar from height h1 to h2 by drawing only the difference: going from 40 to 55 adds the
// part between them in colour 12, and going back blackens it.
void tape(int x, int y, int h1, int h2) {
  // On a full or engine repaint the old bar is taken as absent, so it is drawn from the base up.
  if (pnl.redraw_all || pnl.redraw_eng) h1 = 0;
  h1 = intlim(h1, 0, 110);
  h2 = intlim(h2, 0, 110);
  if (h1 == h2) return;
  const int color = h2 > h1 ? 12 : PAN_BLACK;
  for (int col = x - 2; col <= x + 2; col++) MACIBM_line(color, col, y - h1, col, y - h2, 0);
}

void fuel_pointer(int dat, int c) {
  const int os = pan_os[0];
  const int x = os + 514 + dat;
  for (int col = x - 1; col <= x + 1; col++) {
    if (col == os + 514 || col == os + 529 || col == os + 544) continue;  // scale marks stay
    MACIBM_line(c, col, 533, col, 537, 0);
  }
}

// A three-row bar centred on y; c of 0 erases it with the panel type's background.
void gsbar(int x, int y, int c) {
  const int drawn[3] = {37, 17, 38};
  const int background = pln.paneltype == 2 ? PAN_BLACK : 23;
  for (int k = 0; k < 3; k++) {
    const int r = y - 1 + k;
    // Rows gsy1 and gsy2 are skipped when drawing and erasing alike, so what stands there survives
    // the bar passing over it.
    if (r == pln.gsy1 || r == pln.gsy2) continue;
    MACIBM_hshline(c ? drawn[k] : background, x, r, pln.gsw);
  }
}

// ---------------------------------------------------------------- marks (locked surface)

void little_tick(int x, int y, int col) {
  // A 2 x 2 block whose lower right pixel is (x, y).
  for (int j = y - 1; j <= y; j++)
    for (int i = x - 1; i <= x; i++) dot(col, i, j);
}

// Eight ticks 5 pixels apart, four on each side of an empty centre, along a line tilted hdng
// degrees up from the horizontal.
void little_ticks(int x, int y, int col, int hdng) {
  if (hdng == 0 || hdng == 90) {
    for (int k = -4; k <= 4; k++) {
      if (k == 0) continue;
      if (hdng == 0)
        little_tick(x + 5 * k, y, col);
      else
        little_tick(x, y + 5 * k, col);
    }
    return;
  }
  for (int k = 1; k <= 4; k++) {
    // At 45 degrees the fourth pair lies 14 pixels across and 14 up or down, 20 * 0.707 cut to
    // whole pixels.
    const int dx = static_cast<int>(5.0f * static_cast<float>(k) * icos(hdng));
    const int dy = static_cast<int>(5.0f * static_cast<float>(k) * isin(hdng));
    little_tick(x - dx, y + dy, col);
    little_tick(x + dx, y - dy, col);
  }
}

void center_tick(int x, int y, int col) {
  // An open ring six pixels wide and five high; the corners are left out.
  MACIBM_hshline(col, x - 2, y - 3, 4);
  MACIBM_hshline(col, x - 2, y + 1, 4);
  for (int r = y - 2; r <= y; r++) {
    dot(col, x - 3, r);
    dot(col, x + 2, r);
  }
}

void ADD_wings(int x, int y, int col) {
  const int sky[10][2] = {{-2, 40}, {-2, 41}, {-1, 42}, {-1, 43}, {0, 44},
                          {0, 45},  {1, 43},  {1, 42},  {2, 41},  {2, 40}};
  // The pointer is drawn before y is shifted, so usr.adi_adjust moves the wings but not this mark.
  for (const auto& p : sky) dot(col, x + p[0], y - p[1]);
  y += usr.adi_adjust;
  MACIBM_hshline(col, x - 18, y, 15);
  // Two diagonals meet at (x + 1, y + 5) and form the V between the wings.
  for (int i = 0; i <= 4; i++) {
    dot(col, x - 3 + i, y + 1 + i);
    dot(col, x + 1 + i, y + 5 - i);
  }
  MACIBM_hshline(col, x + 6, y, 15);
}

// Draws the card turned so that n_hdg is at the top: a mark for heading h stands at angle h -
// n_hdg.
void plot_dg(int x, int y, int n_hdg, int rad) {
  constexpr int INK = 33;
  n_hdg = wrap360(n_hdg);
  const int letters_r = rad - 14;
  // True when the first tick to the right of the top falls on a multiple of 10. At heading 7 that
  // tick is 10, so it is long; at heading 3 it is 5, so it is short. Ticks then alternate.
  bool long_tick = (n_hdg % 5) != (n_hdg % 10);
  // Only one quarter is computed. The four dots below are the same point turned by 0, 90, 180 and
  // 270 degrees, and since 90 is a multiple of 10 the tick length is right in each quarter.
  for (int a = 5 - n_hdg % 5; a <= 90; a += 5) {
    const int inner = long_tick ? rad - 7 : rad - 4;
    for (int r = inner; r <= rad - 1; r++) {
      const int s = static_cast<int>(static_cast<float>(r) * isin(a));
      const int k = static_cast<int>(static_cast<float>(r) * icos(a));
      dot(INK, x + s, y - k);
      dot(INK, x + k, y + s);
      dot(INK, x - s, y + k);
      dot(INK, x - k, y - s);
    }
    long_tick = !long_tick;
  }
  const char cardinal[4] = {'N', 'E', 'S', 'W'};
  for (int q = 0; q < 4; q++) {
    const int a = wrap360(90 * q - n_hdg);
    plot_letter(along_x(x, a, static_cast<float>(letters_r)) - 2, along_y(y, a, static_cast<float>(letters_r)) - 3,
                INK, 0, cardinal[q]);
  }
  // Labels are headings in tens of degrees; 0, 9, 18 and 27 are missing because the letters stand
  // there.
  for (int label : {3, 6, 12, 15, 21, 24, 30, 33}) {
    const int a = wrap360(10 * label - n_hdg);
    const int px = along_x(x, a, static_cast<float>(letters_r)), py = along_y(y, a, static_cast<float>(letters_r));
    if (label < 10) {
      subADD_bne(px - 2, py - 3, label, INK);
    } else {
      const int tens_dx = label == 21 ? -4 : -5, units_dx = label == 21 ? -1 : 1;
      subADD_bne(px + tens_dx, py - 3, label / 10, INK);
      subADD_bne(px + units_dx, py - 3, label % 10, INK);
    }
  }
}

// ---------------------------------------------------------------- attitude picture

void hline(int ctr, int h1x, int h1y, const int* xlft, const int* xrgt, float tanphi_inv, int online1, int online2,
           int color, int ah_os_y) {
  // ctr indexes the chord arrays, so a row outside them is dropped before any read.
  if (ctr < 0 || ctr >= PLN_AH_ROWS) return;
  const int y = ah_os_y + ctr;
  // xline is where the horizon line through (h1x, h1y) crosses this row. An infinite tanphi_inv, a
  // level horizon, sends it far off to one side, so a row gets its whole chord or nothing; the row
  // of h1y itself yields a NaN and takes 30000.
  const float shift = static_cast<float>(y - h1y) * tanphi_inv;
  const int xline = std::isfinite(shift) ? static_cast<int>(fltlim(static_cast<float>(h1x) - shift, -30000, 30000))
                                         : (shift > 0 ? -30000 : 30000);
  int x1 = xlft[ctr], x2 = xrgt[ctr];
  // online1 claims the part right of the crossing and online2 the part left of it. Both together
  // fill the chord, neither draws nothing.
  if (online1 && online2) {
    // the whole chord
  } else if (online1) {
    if (!(x2 > xline)) return;
    x1 = intmax2(x1, xline);
  } else if (online2) {
    if (!(x1 < xline)) return;
    x2 = intmin2(x2, xline);
  } else {
    return;
  }
  // The right end is exclusive, and an empty or reversed chord draws nothing.
  if (x2 > x1) MACIBM_hshline(color, x1, y, x2 - x1);
}

// Fills one colour's side of the horizon, either over the inner primary area or, with full at 0,
// over the roll area around it only.
void drop_it(int h1x, int h1y, int online1, int online2, int color, float tanphi_inv, int ah_os_y, int full) {
  if (full) {
    for (int c = pln.ah_top_prim; c <= pln.ah_bot_prim; c++)
      hline(c, h1x, h1y, pln.ahx1_prim, pln.ahx2_prim, tanphi_inv, online1, online2, color, ah_os_y);
    return;
  }
  // The surround is taken in pieces: whole rows above the primary area, whole rows below it, then
  // the strips to its left and right. The inner picture is never painted over.
  for (int c = pln.ah_top_roll; c <= pln.ah_top_prim - 1; c++)
    hline(c, h1x, h1y, pln.ahx1_roll, pln.ahx2_roll, tanphi_inv, online1, online2, color, ah_os_y);
  for (int c = pln.ah_bot_prim + 1; c <= pln.ah_bot_roll; c++)
    hline(c, h1x, h1y, pln.ahx1_roll, pln.ahx2_roll, tanphi_inv, online1, online2, color, ah_os_y);
  for (int c = pln.ah_top_prim; c <= pln.ah_bot_prim; c++) {
    if (c < 0 || c >= PLN_AH_ROWS) continue;
    // The strip is passed as a chord of its own, from the outer edge to the inner one.
    hline(c, h1x, h1y, pln.ahx1_roll, pln.ahx1_prim, tanphi_inv, online1, online2, color, ah_os_y);
    hline(c, h1x, h1y, pln.ahx2_prim, pln.ahx2_roll, tanphi_inv, online1, online2, color, ah_os_y);
  }
}

// A radial line of dots from r1 to r2; phi runs counterclockwise from the top, so 90 points left.
void rollbar(int phi, float r1, float r2, int ah_os_x, int ah_os_y) {
  phi = wrap360(phi);
  const float s = isin(phi), c = icos(phi);
  float px = static_cast<float>(ah_os_x + pln.ah_semidim_int) - r1 * s;
  float py = static_cast<float>(ah_os_y + pln.ah_semidim_int) - r1 * c;
  // Both ends count: radii 30 to 35 give six dots. The position stays in floating point and is
  // rounded only for each dot, so the slant does not drift.
  const int count = static_cast<int>(r2 - r1) + 1;
  for (int k = 0; k < count; k++) {
    dot(31, round(px), round(py));
    px -= s;
    py -= c;
  }
}

void pitchbar(float locpitch, int dy1, int dx1, int dy12, int dx12, float sinphi, float cosphi, int ah_os_x,
              int ah_os_y) {
  // The scale is 1.5 pixels per unit of pitch, so 10 moves the bar 15 pixels from the centre. dx1
  // and dy1 lead to its first end, dx12 and dy12 from there to the other.
  const int h1x = static_cast<int>(1.5f * locpitch * sinphi) + pln.ah_semidim_int - dx1;
  const int h1y = static_cast<int>(1.5f * locpitch * cosphi) + pln.ah_semidim_int + dy1;
  const int h2x = h1x + dx12, h2y = h1y - dy12;
  // A bar is never clipped: it is left out unless both ends lie within the circle of type 1, less
  // two pixels, or the square of the other types.
  if (pln.paneltype == 1) {
    const float c = pln.ah_semidim_flt, limit = pln.ah_semidim_flt - 2;
    if (pythag(static_cast<float>(h1x) - c, static_cast<float>(h1y) - c) >= limit) return;
    if (pythag(static_cast<float>(h2x) - c, static_cast<float>(h2y) - c) >= limit) return;
  } else {
    const int hi = pln.ah_dim_int - 1;
    if (!intrange(h1x, 1, hi) || !intrange(h1y, 1, hi) || !intrange(h2x, 1, hi) || !intrange(h2y, 1, hi)) return;
  }
  MACIBM_line(31, ah_os_x + h1x, ah_os_y + h1y, ah_os_x + h2x, ah_os_y + h2y, 0);
}

// ---------------------------------------------------------------- digit drums (locked surface)

void plot_v_tape(int x, int y, float n) {
  // Written as a negation so that a NaN is refused as well.
  if (!(n >= 0 && n < 10)) return;
  // The strip holds ten digits of nine rows. 3.33 starts at row 30 and shows most of the 3 with
  // the top of the 4 below; 9.97 rounds to row 90, which wraps to the 0.
  const int h = ((round(9 * n) % 90) + 90) % 90;
  for (int k = 0; k <= 8; k++) {
    // Wrapping here lets the 9 roll on into the 0.
    const int strip_row = (h + k) % 90;
    for (int i = 0; i < 5; i++) dot(pnl.num_strip[i][strip_row], x + i, y + k);
  }
}

// Shows a number on four drums. Negative values read as 0, and each drum turns only while the one
// to its right passes from 9 to 10.
void v_tape_4(int x, int y, float fnum) {
  if (!std::isfinite(fnum)) return;
  fnum = fltlim(fnum, 0, 99999);
  const int i = static_cast<int>(fnum);
  const int thousands = i / 1000, hundreds = (i % 1000) / 100, tens = (i % 100) / 10;
  // The units drum keeps the fraction and runs continuously. For 1999.5 it is at 9.5, and the
  // carry of 0.5 passes on to give 9.5, 9.5 and 1.5 on the others.
  const float f4 = fnum - 1000.0f * static_cast<float>(thousands) - 100.0f * static_cast<float>(hundreds) -
                   10.0f * static_cast<float>(tens);
  const float f3 = static_cast<float>(tens) + (f4 > 9 ? f4 - 9 : 0);
  const float f2 = static_cast<float>(hundreds) + (f3 > 9 ? f3 - 9 : 0);
  const float f1 = static_cast<float>(thousands) + (f2 > 9 ? f2 - 9 : 0);
  plot_v_tape(x, y, f1);  // blank from 10000 on
  plot_v_tape(x + 6, y, f2);
  plot_v_tape(x + 12, y, f3);
  plot_v_tape(x + 18, y, f4);
}

// ---------------------------------------------------------------- glass tapes

void plot_tape_bug(int color, int x, int ytop, int yctr, int ybot, int dat) {
  // dat is the offset from yctr. The bug covers five rows, so it is dropped unless all of them fit
  // on the tape.
  if (dat < ytop + 2 || dat > ybot - 2) return;
  for (int r = yctr + dat - 2; r <= yctr + dat + 2; r++) MACIBM_hshline(color, x, r, 4);
}

// Scans the tape pixel by pixel, finds the scale position p at each and draws a tick or number
// where p is a multiple of modline or modnum. With dir 21 the tape is vertical; otherwise y is a
// column and the x arguments are rows.
void plot_glass_tape(int color, int x1, int x2, int ytop, int yctr, int ybot, int yextop, int yexbot, int dat,
                     int modline, int modnum, int pixrat, int plotnum, int dir, int type) {
  // These three divide below, so zero must not get past here.
  if (modline < 1 || modnum < 1 || pixrat < 1) return;
  for (int d = ytop; d <= ybot; d++) {
    const int y = yctr + d;
    int p;
    if (dir == 21) {
      // Subtracting makes values grow upward on the screen.
      p = dat - d;
    } else {
      // The heading scale closes on itself: with 2 pixels per degree, p = 0 becomes 720 and is
      // labelled 360.
      const int span = 360 * pixrat;  // a heading of 0 reads 360
      p = dat + d;
      while (p < pixrat) p += span;
      while (p > 360 * pixrat) p -= span;
    }
    if (p < 0) continue;
    if (p % modline == 0) {
      if (dir == 21)
        MACIBM_hshline(color, x2, y, 4);
      else
        MACIBM_hsvline(color, y, x2, 4);
    }
    // Numbers between yextop and yexbot are left out, keeping that stretch clear; the ticks are
    // still drawn there.
    if (plotnum && p % modnum == 0 && (y < yextop || y > yexbot)) {
      const int n = p / pixrat;
      // Numbers above 999 become exponent form on type 22 and a plain 17-pixel line on other
      // types.
      if (n <= 999) {
        if (dir == 21)
          ADD_bne(color, x1, y - 3, n);
        else
          ADD_bne(color, y - 7, x1, n);
      } else if (type == 22) {
        REALTIME_expnum(5, x1 - 1, y - 3, static_cast<float>(n), color);
      } else {
        MACIBM_hshline(color, x1, y, 17);
      }
    }
  }
}

// Writes a number as digits with a decimal point after the first, then a small power of ten. 1500
// scales to 150 with e = 3, shown as 1.5 and 3 by type 5 and as 1.50 and 3 by the others.
void REALTIME_expnum(int type, int x, int y, float input, int color) {
  if (!std::isfinite(input)) return;
  float m = std::fabs(input);
  int e = 2;
  // Stopping at 999 and not 1000 keeps the rounding below from reaching 1000, whose hundreds digit
  // would read 0.
  while (m >= 999) {
    m /= 10;
    e++;
  }
  const int n = static_cast<int>(m + 0.5f);
  if (type == 5) {
    glyph_big(type, x, y, (n / 100) % 10, color);
    glyph_big(type, x + 8, y, (n / 10) % 10, color);
    decimal_point(color, x + 6, y + 5);
    glyph_small(type, x + 13, y, e % 10, color);
  } else {
    glyph_big(type, x, y, (n / 100) % 10, color);
    decimal_point(color, x + 6, y + 5);
    glyph_big(type, x + 8, y, (n / 10) % 10, color);
    glyph_big(type, x + 13, y, n % 10, color);
    glyph_small(type, x + 18, y, e % 10, color);
  }
  // The small threshold keeps a minus sign off values that are zero but for rounding.
  if (input < -0.000001f) MACIBM_hshline(color, x - 4, y + 3, 2);
}

// ---------------------------------------------------------------- maps and GPS

int xfrmx(float sinpsi, float cospsi, float x, float y) { return static_cast<int>(x * cospsi + y * sinpsi); }
// Works with xfrmx as one rotation. With sine 1 and cosine 0 the point (0, 10) becomes (10, 0).
// Both results are cut toward zero.
int xfrmy(float sinpsi, float cospsi, float x, float y) { return static_cast<int>(y * cospsi - x * sinpsi); }

void plot_GPS_cdi(int x, int col) {
  // x is subtracted, so a larger deflection moves the three-pixel mark to the left.
  const int xx = 585 - x + pan_os[0];
  for (int c = xx - 1; c <= xx + 1; c++) MACIBM_line(col, c, 325, c, 321, 0);
}

// Gives the course and distance from the aircraft to the GPS point, the distance in the units of
// flt.loc_x.
void get_gps_data(float* crs, float* dis) {
  const double dx = static_cast<double>(x_with_latlon(rdo.gps_lat, rdo.gps_lon)) - flt.loc_x;
  const double dy = static_cast<double>(y_with_lat(rdo.gps_lat)) - flt.loc_y;
  // With dx as the first argument the angle runs clockwise from the y axis. A point straight along
  // negative x gives -90, which the next step turns into 270.
  double bearing = std::atan2(dx, dy) * 180.0 / 3.14159265358979323846;
  if (bearing < 0) bearing += 360;
  *crs = static_cast<float>(bearing);
  *dis = static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
