/*
 * Builds the start airport around one set of shared tables: marks in rnw, light slots in the lite
 * arrays, and slot limits and counts in geo. setnewlocale drives it: each existing runway goes
 * through setuprunway, then areas are cleared, and last the halls and tower are placed. Inside
 * setuprunway the marks come before the lights, because the taxiway lights take their places from
 * mark corners. in_runway123 reads the finished light slots back, so its answer holds only once
 * the runways are set up, and the placement of buildings relies on it.
 */
#include "local_airport.h"

#include <cmath>

#include "HL_FILE_apt.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "local_coords.h"
#include "msc.h"
#include "region.h"
#include "runway_marks.h"
#include "scn.h"
#include "weather.h"

namespace {

// Placement walks stop here whatever the runway sizes (a damaged table cannot hang the start).
constexpr int MAX_PLACEMENT_STEPS = 2000;

// Runway sizes and the elevation are held in metres once the database is loaded.
int runway_exists(int a, int r) { return apt_len[a][r] > 1; }

int local_airport() { return intlim(msc.start_apt, 0, APT_MAX - 1); }

// One row of lights from (x1, y1) to (x2, y2) in runway-relative metres, slots c1..c2.
void light_row(int c1, int c2, float x1, float y1, float x2, float y2, float h, int hdng, int r) {
  as_grnd_xy(c1, x1, y1, h, hdng, r);
  as_grnd_xy(c2, x2, y2, h, hdng, r);
  do_interp(c1, c2, r);
}

// Coordinates are fractions, across by the width and along by the length, with 0 at the runway's
// middle. The order of the first eight marks is fixed: setuprunway later refers to marks 3 to 7 by
// number, so a new mark must go after them.
void build_marks(float l, float w, int hdng, int r) {
  const int huge = geo.rwy_huge[r];
  rnw.mark_last[r] = -1;
  if (huge)
    as_mark_xy(-0.5f, -0.55f, 0.5f, 0.55f, hdng, l, w, r);
  else
    as_mark_xy(-0.5f, -0.5f, 0.5f, 0.5f, hdng, l, w, r);
  as_mark_xy(-0.65f, -0.52f, -0.5f, 0.52f, hdng, l, w, r);
  as_mark_xy(0.5f, -0.52f, 0.65f, 0.52f, hdng, l, w, r);
  const float s0 = huge ? 0.65f : 0.5f;
  as_mark_xy(s0, -0.5f, 2, -0.45f, hdng, l, w, r);
  as_mark_xy(s0, -0.02f, 2, 0.02f, hdng, l, w, r);
  as_mark_xy(s0, 0.45f, 2, 0.5f, hdng, l, w, r);
  as_mark_xy(2, -0.5f, 2.5f, 0.5f, hdng, l, w, r);
  as_mark_xy(2.5f, -0.4f, 4.5f, -0.1f, hdng, l, w, r);
  as_mark_xy(-0.5f, -0.5f, -0.48f, 0.5f, hdng, l, w, r);
  as_mark_xy(0.48f, -0.5f, 0.5f, 0.5f, hdng, l, w, r);
  as_mark_xy(-0.5f, -0.5f, 0.5f, -0.499f, hdng, l, w, r);
  as_mark_xy(-0.5f, 0.499f, 0.5f, 0.5f, hdng, l, w, r);
  if (huge) {
    // Each pass moves the stripe outward by 0.01 of the length, so the last one ends at 0.546,
    // still inside the 0.55 reach of the huge runway's first mark. The four loops list their
    // corners in the same turning direction, which is why the mirrored halves start from different
    // corners.
    for (int k = 0; k < 4; k++) {
      const float d = 0.01f * k;
      as_diag_xy(-0.4f, -0.514f - d, 0, -0.504f - d, 0, -0.506f - d, -0.4f, -0.516f - d, hdng, l, w, r);
    }
    for (int k = 0; k < 4; k++) {
      const float d = 0.01f * k;
      as_diag_xy(0, -0.504f - d, 0.4f, -0.514f - d, 0.4f, -0.516f - d, 0, -0.506f - d, hdng, l, w, r);
    }
    for (int k = 0; k < 4; k++) {
      const float d = 0.01f * k;
      as_diag_xy(0, 0.504f + d, -0.4f, 0.514f + d, -0.4f, 0.516f + d, 0, 0.506f + d, hdng, l, w, r);
    }
    for (int k = 0; k < 4; k++) {
      const float d = 0.01f * k;
      as_diag_xy(0.4f, 0.514f + d, 0, 0.504f + d, 0, 0.506f + d, 0.4f, 0.516f + d, hdng, l, w, r);
    }
  }
  static constexpr float THRESHOLD[6][2] = {{-0.4f, -0.34f}, {-0.28f, -0.22f}, {-0.16f, -0.1f},
                                            {0.1f, 0.16f},   {0.22f, 0.28f},   {0.34f, 0.4f}};
  static constexpr float TOUCHDOWN[4][2] = {{-0.4f, -0.34f}, {-0.28f, -0.22f}, {0.22f, 0.28f}, {0.34f, 0.4f}};
  static constexpr float AIMING[2][2] = {{-0.45f, -0.25f}, {0.25f, 0.45f}};
  // The length is cut into 36 slices, and slice k matches slice 35 - k at the other end. Marks
  // fill the middle half of a slice: on a 3600 m runway a slice is 100 m and a stripe 50 m, with
  // 25 m free on either side.
  for (int k = 0; k < 36; k++) {
    const float ya = k / 36.0f - 0.5f, yb = (k + 1) / 36.0f - 0.5f;
    const float y1 = ya + 0.25f * (yb - ya), y2 = ya + 0.75f * (yb - ya);
    if (k == 0 || k == 35)
      for (const auto& s : THRESHOLD) as_mark_xy(s[0], y1, s[1], y2, hdng, l, w, r);
    // Both numbers are anchored at the slice edge nearer their own runway end: -0.472 here and
    // +0.472 for slice 34.
    if (k == 1) build_number(ya, hdng, l, w, 0, r);
    if (k == 34) build_number(yb, hdng, l, w, 1, r);
    if (k == 3 || k == 32)
      for (const auto& s : TOUCHDOWN) as_mark_xy(s[0], y1, s[1], y2, hdng, l, w, r);
    if (k == 5 || k == 30)
      for (const auto& s : AIMING) as_mark_xy(s[0], y1, s[1], y2, hdng, l, w, r);
    if (k >= 2 && k <= 33) as_mark_xy(-0.02f, y1, 0.02f, y2, hdng, l, w, r);
  }
}

// Slots 250..500 (+ o) of one end, laid out as for the start end.
void build_end_lights(int o, float sl, float w, int hdng, int r, int gls_kind, int app_kind) {
  // Ten lights over 450 m stand 50 m apart, the outermost in the first slot. The rows from slot
  // 481 carry the same spacing on from 550 m to 1000 m out.
  light_row(250 + o, 259 + o, -0.05f * w, -sl - 500, -0.05f * w, -sl - 50, 0, hdng, r);
  light_row(260 + o, 269 + o, 0.05f * w, -sl - 500, 0.05f * w, -sl - 50, 0, hdng, r);
  const float bar_along = app_kind == 5 ? -sl - 450 : -sl - 150;
  for (int k = 0; k < 3; k++) {
    as_grnd_xy(270 + k + o, -0.05f * w - 0.1f * w * (k + 1), bar_along, 0, hdng, r);
    as_grnd_xy(273 + k + o, 0.05f * w + 0.1f * w * (k + 1), bar_along, 0, hdng, r);
  }
  if (gls_kind == 2) {
    as_grnd_xy(276 + o, -0.8f * w - 1, -sl + 200, 1.5f, hdng, r);
    as_grnd_xy(277 + o, -0.8f * w + 1, -sl + 200, 1.5f, hdng, r);
    as_grnd_xy(278 + o, -0.8f * w - 1, -sl + 50, 1.5f, hdng, r);
    as_grnd_xy(279 + o, -0.8f * w + 1, -sl + 50, 1.5f, hdng, r);
  } else if (gls_kind == 3) {
    as_grnd_xy(276 + o, -w - 6, -sl + 150, 1.5f, hdng, r);
    as_grnd_xy(277 + o, -w - 2, -sl + 150, 1.5f, hdng, r);
    as_grnd_xy(278 + o, 2 - w, -sl + 150, 1.5f, hdng, r);
    as_grnd_xy(279 + o, 6 - w, -sl + 150, 1.5f, hdng, r);
  }
  static constexpr float SIDE[4] = {-0.35f, -0.25f, 0.25f, 0.35f};
  // Slots 281 to 360 hold four rows before the threshold, and 361 to 480 six rows beyond it; with
  // 20 lights to a row the spacing is about 20 m.
  for (int k = 0; k < 4; k++)
    light_row(281 + 20 * k + o, 300 + 20 * k + o, SIDE[k] * w, -sl - 429, SIDE[k] * w, -sl - 50, 0, hdng, r);
  static constexpr float TDZ[6] = {-0.2f, -0.16f, -0.12f, 0.12f, 0.16f, 0.2f};
  for (int k = 0; k < 6; k++)
    light_row(361 + 20 * k + o, 380 + 20 * k + o, TDZ[k] * w, -sl + 20, TDZ[k] * w, -sl + 400, 0, hdng, r);
  light_row(481 + o, 490 + o, -0.05f * w, -sl - 1000, -0.05f * w, -sl - 550, 0, hdng, r);
  light_row(491 + o, 500 + o, 0.05f * w, -sl - 1000, 0.05f * w, -sl - 550, 0, hdng, r);
}

// Fills 13 slots from `first`, 0.1 of the width apart from -0.6 to 0.6; the outer two lie beyond
// the runway's edges.
void threshold_bar(int first, float along, float w, int hdng, int r) {
  as_grnd_xy(first, -0.6f * w, along, 0.5f, hdng, r);
  light_row(first + 1, first + 11, -0.5f * w, along, 0.5f * w, along, 0.5f, hdng, r);
  as_grnd_xy(first + 12, 0.6f * w, along, 0.5f, hdng, r);
}

// Steps from (*x, *z) by (dx, dz) once, then on while the point stands on a runway strip.
void step_clear_of_runways(float* x, float* z, float dx, float dz) {
  *x += dx;
  *z += dz;
  // The caller's step is taken before this test, so successive buildings never share a spot. If
  // the step limit runs out, the point is used where it stands.
  for (int n = 0; n < MAX_PLACEMENT_STEPS && in_runway123(*x, *z); n++) {
    *x += dx;
    *z += dz;
  }
}

}  // namespace

// Everything is first laid out around a midpoint at the origin, then the far end is mirrored, and
// only then is the whole moved to x, y, z. Mirroring is a plain change of sign, so it must come
// before the move.
void setuprunway(float x, float y, float z, float l, float w, int hdng, int r, int litecode) {
  r = intlim(r, 0, LOCAL_RWYS - 1);
  hdng = wrap_degrees(hdng);
  const float sl = l / 2;
  const float lft = l * con.mtrstoft, wft = w * con.mtrstoft;
  // The measure is the area in hundreds of square feet: 5000 by 60 ft gives 3000, big but not
  // huge, while 10000 by 150 ft gives 15000, which is both.
  geo.rwy_big[r] = lft * wft / 100 > 2500 ? 1 : 0;
  geo.rwy_huge[r] = lft * wft / 100 > 7000 ? 1 : 0;
  code_to_lgts(geo.gls_kind[r], geo.rwy_kind[r], geo.app_kind[r], litecode);
  const int spacing = lft < 500 ? 10 : 200;
  const int amb_ft = lft < 500 ? 20 : 2000;
  // e is the last index within a row, and rows start 50 slots apart, so above 49 it would run into
  // the next row. 8000 ft gives 40, hence slots 0 to 40 and 50 to 90; 12000 ft gives 60, is cut to
  // 49, and the lights stand further apart.
  const int e = intlim(round(lft / spacing), 10, 49);
  const int half_ft = static_cast<int>(fltlim(lft / 2, 0, 1e9f));
  const int quarter_ft = static_cast<int>(fltlim(lft / 4, 0, 1e9f));
  // Counts of lights measured in from an end. For 8000 ft, a is 10, c1 is 15 and c2 is 7, so
  // le_amb becomes 30 and re_amb0 becomes 60.
  const int a = intmin2(half_ft, amb_ft) / spacing;
  const int c1 = intmin2(half_ft, 3000) / 200, c2 = intmin2(quarter_ft, 1500) / 200;
  geo.le_last[r] = e;
  geo.re_last[r] = e + 50;
  geo.ti_last[r] = e + 150;
  geo.to_last[r] = e + 200;
  geo.amb_n[r] = a;
  geo.le_amb[r] = e - a;
  geo.re_amb[r] = e + 50 - a;
  geo.re_amb0[r] = a + 50;

  build_marks(l, w, hdng, r);

  light_row(0, e, -(w / 2 + 1), -sl, -(w / 2 + 1), sl, 0.5f, hdng, r);
  light_row(50, e + 50, w / 2 + 1, -sl, w / 2 + 1, sl, 0.5f, hdng, r);
  light_row(100, e + 100, 0, -sl + 30, 0, sl - 30, 0, hdng, r);
  geo.cl_last[r] = e + 100;
  geo.cl_h[r] = e + 100 - c1;
  geo.cl_h0[r] = c1 + 100;
  geo.cl_q[r] = e + 100 - c2;
  geo.cl_q0[r] = c2 + 100;
  // Marks 3 to 5 each take two rows of four slots, 527 to 550; mark 7 then takes two rows of five,
  // ending at 560, just below the mirrored range.
  for (int k = 0; k < 3; k++) {
    lights_on_surf(527 + 8 * k, 530 + 8 * k, 531 + 8 * k, 534 + 8 * k, 3 + k, r);
    do_interp(527 + 8 * k, 530 + 8 * k, r);
    do_interp(531 + 8 * k, 534 + 8 * k, r);
  }
  lights_on_surf(551, 555, 556, 560, 7, r);
  do_interp(551, 555, r);
  do_interp(556, 560, r);

  auto corner_to_slot = [r](int slot, int mark, int c) {
    lite_x[slot][r] = rnw.mark_x[mark][c][r];
    lite_z[slot][r] = rnw.mark_z[mark][c][r];
    lite_y[slot][r] = rnw.mark_y[mark][c][r];
  };
  // The outer taxiway row is split where mark 7 joins it: a tenth of the length before, three
  // tenths along mark 7's far side, the rest after. With e = 40 the pieces are slots 200 to 204,
  // 205 to 217 and 218 to 240, interpolated separately so that no lights cross the joints.
  const int h1 = round(0.1f * e), h2 = round(0.3f * e);
  corner_to_slot(150, 6, 3);
  corner_to_slot(e + 150, 6, 0);
  corner_to_slot(200, 6, 2);
  corner_to_slot(200 + h1, 7, 3);
  corner_to_slot(201 + h1, 7, 2);
  corner_to_slot(201 + h1 + h2, 7, 1);
  corner_to_slot(202 + h1 + h2, 7, 0);
  corner_to_slot(e + 200, 6, 1);
  do_interp(150, e + 150, r);
  do_interp(200, 200 + h1, r);
  do_interp(201 + h1, 201 + h1 + h2, r);
  do_interp(202 + h1 + h2, e + 200, r);

  for (int i = 0; i < 2; i++) build_end_lights(FAR_END_OFFSET * i, sl, w, hdng, r, geo.gls_kind[r][i], geo.app_kind[r][i]);
  threshold_bar(501, -sl - 2, w, hdng, r);
  threshold_bar(514, sl + 2, w, hdng, r);

  // Slots from 561 up were laid out as if for the start end; negating both ground coordinates
  // turns them half a circle about the midpoint. Heights stay as they are.
  for (int s = 561; s < RWY_LITE_SLOTS; s++) {
    lite_x[s][r] = -lite_x[s][r];
    lite_z[s][r] = -lite_z[s][r];
  }
  for (int m = 0; m < RWY_MARK_MAX; m++)
    for (int c = 0; c < 4; c++) {
      rnw.mark_x[m][c][r] += x;
      rnw.mark_z[m][c][r] += y;
      rnw.mark_y[m][c][r] += z;
    }
  for (int s = 0; s < RWY_LITE_SLOTS; s++) {
    lite_x[s][r] += x;
    lite_z[s][r] += y;
    lite_y[s][r] += z;
  }

  // s turns the starting point round for the far end. The step needs no such sign, since it is the
  // 50 m gap between two slots that are already mirrored.
  for (int i = 0; i < 2; i++) {
    const float s = i == 0 ? 1.0f : -1.0f;
    const float d = geo.app_kind[r][i] == 6 ? -sl - 500 : -sl - 1050;
    const int o = FAR_END_OFFSET * i;
    scn.rab_x[r][i] = x + s * rx(0, d, hdng);
    scn.rab_y[r][i] = y + s * ry(0, d, hdng);
    scn.rab_z[r][i] = z;
    scn.rab_dx[r][i] = lite_x[251 + o][r] - lite_x[250 + o][r];
    scn.rab_dy[r][i] = lite_z[251 + o][r] - lite_z[250 + o][r];
  }
}

int in_runway123(float x, float y) {
  for (int r = 0; r <= intmin2(geo.rwy_last, LOCAL_RWYS - 1); r++) {
    if (rnw.mark_last[r] < 0) continue;  // no runway in this place
    // The corners run clockwise as the polygon test needs: left edge start, left edge end, taxiway
    // end, taxiway start. With le_last 40 these are slots 0, 40, 240 and 200.
    const int slots[4] = {0, geo.le_last[r], geo.to_last[r], 200};
    float qx[4], qz[4];
    for (int c = 0; c < 4; c++) {
      const int s = intlim(slots[c], 0, RWY_LITE_SLOTS - 1);
      qx[c] = lite_x[s][r];
      qz[c] = lite_z[s][r];
    }
    if (inside_cw_polygon(qx, qz, 4, x, y, 25)) return 1;
  }
  return 0;
}

void setnewlocale() {
  const int a = local_airport();
  // An airport without a usable runway leaves no runway of the previous one standing.
  geo.rwy_last = -1;
  // rwy_last is the highest runway index in use, not a count; places below it may be empty, which
  // a mark_last of -1 shows.
  for (int r = 0; r < LOCAL_RWYS; r++)
    if (runway_exists(a, r)) geo.rwy_last = r;
  if (geo.rwy_last < 0) {
    for (int r = 0; r < LOCAL_RWYS; r++) rnw.mark_last[r] = -1;
    limwx();
    return;
  }

  const float elev = apt_z[a];
  for (int r = 0; r < LOCAL_RWYS; r++) {
    if (!runway_exists(a, r)) {
      rnw.mark_last[r] = -1;
      continue;
    }
    setuprunway(x_with_latlon(apt_lat[a][r], apt_lon[a][r]), y_with_lat(apt_lat[a][r]), elev,
                static_cast<float>(apt_len[a][r]), static_cast<float>(apt_width[a][r]), apt_hdng[a][r], r, apt_lite[a][r]);
    clear_region(3, r, r);
    clear_region(4, r, r);
    clear_region(5, r, r);
  }
  // Pairs wait until all runways are laid out, and each pair is handled in both orders.
  for (int r1 = 0; r1 <= geo.rwy_last; r1++)
    for (int r2 = 0; r2 <= geo.rwy_last; r2++) {
      if (r1 == r2 || !runway_exists(a, r1) || !runway_exists(a, r2)) continue;
      clear_region(0, r1, r2);
      clear_region(6, r1, r2);
    }

  // Finds the longest runway; on a tie the lower index wins. At least one runway exists here, so k
  // ends on a real one even when place 0 is empty.
  int k = 0;
  for (int r = 1; r < LOCAL_RWYS; r++)
    if (apt_len[a][r] > apt_len[a][k]) k = r;
  const int hdng = wrap_degrees(apt_hdng[a][k]);
  const float length = static_cast<float>(apt_len[a][k]);
  // Sideways distance of the building row from the centreline: a 45 m wide runway gives 189 m, a
  // 10 m one the minimum of 60 m.
  const float s = fltmax2(4.2f * apt_width[a][k], 60);
  float x = x_with_latlon(apt_lat[a][k], apt_lon[a][k]) + rx(s, -0.35f * length, hdng);
  float z = y_with_lat(apt_lat[a][k]) + ry(s, -0.35f * length, hdng);
  const float dx = rx(0, 45, hdng), dz = ry(0, 45, hdng);
  int scratch_i = 0, scratch_j = 0;
  for (int hall = 0; hall < 4; hall++) {
    step_clear_of_runways(&x, &z, dx, dz);
    make_a_bldng(lat_with_y(z), lon_with_xy(x, z), 0, 93, &scratch_i, &scratch_j);
  }
  if (apt_twr[a]) {
    // This step adds to the one inside the call below, leaving the tower at least 90 m past the
    // last hall.
    x += dx;
    z += dz;
    step_clear_of_runways(&x, &z, dx, dz);
    make_a_bldng(lat_with_y(z), lon_with_xy(x, z), 0, 1, &scratch_i, &scratch_j);
  }
  // The halls and tower join the drawing order at the next frame.
  obs_resort = 1;
  limwx();
}
