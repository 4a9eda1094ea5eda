/*
 * Builds the marks and light positions of the local airport's runways. Mark shapes arrive as
 * fractions of width and length, are scaled to metres, turned by the heading and appended to rnw;
 * numbers take the same path, one rectangle per filled glyph cell. Lights go to fixed slots
 * instead: end points are placed first, do_interp fills the gaps between them, and clear_region
 * then empties those standing on another runway. The appending code only moves mark_last forward,
 * so it must be back at -1 before a runway is rebuilt.
 */
#include "runway_marks.h"

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "local_coords.h"
#include "msc.h"
#include "region.h"

runwaystruct rnw;
float lite_x[RWY_LITE_SLOTS][LOCAL_RWYS];
float lite_z[RWY_LITE_SLOTS][LOCAL_RWYS];
float lite_y[RWY_LITE_SLOTS][LOCAL_RWYS];

namespace {

// 3 columns by 7 rows, base row first, left to right.
constexpr int GLYPHS[12][21] = {
    {1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1},  // 0
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1},  // 1
    {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1},  // 2
    {1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1},  // 3
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1},  // 4
    {1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1},  // 5
    {1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0},  // 6
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1},  // 7
    {1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1},  // 8
    {0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1},  // 9
    {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0},  // L
    {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0},  // R
};

// The limit is checked before mark_last is stored; 172 is the last index that fits.
int next_mark(int rway) {
  const int m = rnw.mark_last[rway] + 1;
  if (m >= RWY_MARK_MAX) MACIBM_numberexitalert("Too many runway markings.", m);
  rnw.mark_last[rway] = m;
  return m;
}

void set_corner(int m, int c, int rway, float a, float b, int hdng) {
  rnw.mark_x[m][c][rway] = rx(a, b, hdng);
  rnw.mark_z[m][c][rway] = ry(a, b, hdng);
  rnw.mark_y[m][c][rway] = 0;
}

int valid_slot(int c) { return c >= 0 && c < RWY_LITE_SLOTS; }

}  // namespace

// An index out of range is clamped to the nearest glyph here, whereas rway_number draws nothing
// for it.
const int* runway_glyph(int dig) { return GLYPHS[intlim(dig, 0, 11)]; }

void as_mark_xy(float x0, float y0, float x2, float y2, int hdng, float l, float w, int rway) {
  // With x0 < x2 and y0 < y2 this order runs clockwise, which the polygon test in
  // clear_light_range relies on.
  as_diag_xy(x0, y2, x2, y2, x2, y0, x0, y0, hdng, l, w, rway);
}

void as_diag_xy(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int hdng, float l,
                float w, int rway) {
  // The clamp has to precede next_mark, which indexes mark_last with rway unchecked.
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  const int m = next_mark(rway);
  set_corner(m, 0, rway, x0 * w, y0 * l, hdng);
  set_corner(m, 1, rway, x1 * w, y1 * l, hdng);
  set_corner(m, 2, rway, x2 * w, y2 * l, hdng);
  set_corner(m, 3, rway, x3 * w, y3 * l, hdng);
}

void num_block(float xbase, float ybase, int hdng, float l, float w, const int* s, int inverted, int rway) {
  // Block heights are divided by l below, so a zero length must stop here.
  if (l <= 0) return;
  // Negating both axes is a half turn, not a mirror image, so the glyph reads correctly from the
  // far end and its corners stay clockwise.
  const float sign = inverted ? -1.0f : 1.0f;
  for (int c = 0; c < 21; c++) {
    if (s[c] != 1) continue;
    const int column = c % 3, row = c / 3;
    const float x0 = 0.033f * column, x2 = 0.033f * (column + 1);
    // The factor w / l cancels the later scaling by l, so block size depends on width alone. On a
    // 45 m runway a block is about 1.5 m across and 3 m along, and a glyph about 4.5 by 20.8 m.
    const float y0 = 0.066f * row * w / l, y2 = 0.066f * (row + 1) * w / l;
    as_mark_xy(xbase + sign * x0, ybase + sign * y0, xbase + sign * x2, ybase + sign * y2, hdng, l, w, rway);
  }
}

void rway_number(float x0, float y0, int hdng, float l, float w, int dig, int inverted, int rway) {
  if (dig < 0 || dig > 11) return;
  num_block(x0, y0, hdng, l, w, GLYPHS[dig], inverted, rway);
}

void build_number(float lnrat1, int hdng, float l, float w, int inverted, int rway) {
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  const int a = intlim(msc.start_apt, 0, APT_MAX - 1);
  int n = apt_num[a][rway];
  const char letter = apt_lr[a][rway];
  // The reciprocal lies 18 tens of degrees away, wrapped to 1..36: 09 becomes 27, and 27 becomes
  // 45 and then 9.
  if (inverted) n = intwrap(n + 18, 1, 36);
  const bool has_letter = letter != 'x';
  const float sign = inverted ? -1.0f : 1.0f;
  // A glyph is 0.099 of the width across, so these offsets centre the group on the runway: from
  // -0.19 to 0.189 with a letter, from -0.12 to 0.119 without.
  const float tens = sign * (has_letter ? -0.19f : -0.12f);
  const float units = sign * (has_letter ? -0.05f : 0.02f);
  // A number below 10 gets a leading zero, since n / 10 is then glyph 0.
  rway_number(tens, lnrat1, hdng, l, w, n / 10, inverted, rway);
  rway_number(units, lnrat1, hdng, l, w, n % 10, inverted, rway);
  if (has_letter) {
    int glyph = letter == 'R' ? 11 : 10;
    // Left and right change sides when seen from the other end, so 09L pairs with 27R.
    if (inverted) glyph = glyph == 11 ? 10 : 11;
    rway_number(sign * 0.09f, lnrat1, hdng, l, w, glyph, inverted, rway);
  }
}

// Here x and y are metres across and along, not fractions as for marks. A slot out of range is
// ignored, while a runway out of range is clamped.
void as_grnd_xy(int index, float x, float y, float z, int hdng, int rway) {
  if (!valid_slot(index)) return;
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  lite_x[index][rway] = rx(x, y, hdng);
  lite_z[index][rway] = ry(x, y, hdng);
  lite_y[index][rway] = z;
}

void do_interp(int c1, int c2, int rway) {
  if (!valid_slot(c1) || !valid_slot(c2)) return;
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  // Both end slots must already be filled. From 10 to 14, slots 11, 12 and 13 land at the quarter
  // points, height included; adjacent or reversed slots leave nothing to do.
  for (int c = c1 + 1; c < c2; c++) {
    lite_x[c][rway] = interp(c1, lite_x[c1][rway], c2, lite_x[c2][rway], c);
    lite_z[c][rway] = interp(c1, lite_z[c1][rway], c2, lite_z[c2][rway], c);
    lite_y[c][rway] = interp(c1, lite_y[c1][rway], c2, lite_y[c2][rway], c);
  }
}

void lights_on_surf(int l1, int l2, int l3, int l4, int surf, int rway) {
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  surf = intlim(surf, 0, RWY_MARK_MAX - 1);
  const int slots[4] = {l1, l2, l3, l4};
  for (int c = 0; c < 4; c++) {
    // A slot number out of range skips just that corner.
    if (!valid_slot(slots[c])) continue;
    lite_x[slots[c]][rway] = rnw.mark_x[surf][c][rway];
    lite_z[slots[c]][rway] = rnw.mark_z[surf][c][rway];
    lite_y[slots[c]][rway] = rnw.mark_y[surf][c][rway];
  }
}

void clear_light_range(int rway, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       int i1, int i2) {
  rway = intlim(rway, 0, LOCAL_RWYS - 1);
  i1 = intlim(i1, 0, RWY_LITE_SLOTS - 1);
  i2 = intlim(i2, 0, RWY_LITE_SLOTS - 1);
  const float qx[4] = {x1, x2, x3, x4}, qy[4] = {y1, y2, y3, y4};
  for (int l = i1; l <= i2; l++) {
    if (inside_cw_polygon(qx, qy, 4, lite_x[l][rway], lite_z[l][rway], 1)) {
      // East and north of zero mark the slot as empty; its height is left as it was.
      lite_x[l][rway] = 0;
      lite_z[l][rway] = 0;
    }
  }
}

// Marks and lights start out relative to their own runway's midpoint, so the two runways can be
// compared only once those midpoints have been added.
void clear_region(int i, int blockee, int blocker) {
  blockee = intlim(blockee, 0, LOCAL_RWYS - 1);
  blocker = intlim(blocker, 0, LOCAL_RWYS - 1);
  i = intlim(i, 0, RWY_MARK_MAX - 1);
  const float* x[4];
  const float* z[4];
  for (int c = 0; c < 4; c++) {
    x[c] = &rnw.mark_x[i][c][blocker];
    z[c] = &rnw.mark_z[i][c][blocker];
  }
  auto clear = [&](int i1, int i2) {
    clear_light_range(blockee, *x[0], *z[0], *x[1], *z[1], *x[2], *z[2], *x[3], *z[3], i1, i2);
  };
  // The slot named by each last index is itself kept: le_last 40 clears 1..39. An index of 0 gives
  // an end below the start, so nothing is cleared.
  clear(1, geo.le_last[blockee] - 1);
  clear(51, geo.re_last[blockee] - 1);
  clear(151, geo.ti_last[blockee] - 1);
  clear(201, geo.to_last[blockee] - 1);
  clear(250, 360);
  clear(481, 526);
}
