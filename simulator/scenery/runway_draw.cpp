// Runway marks, masts, pylons and buildings of the 3-D view.
#include "runway_draw.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "night_sky.h"
#include "primitives.h"
#include "projection.h"
#include "region.h"
#include "runway_marks.h"
#include "scene.h"
#include "scn.h"
#include "wth.h"

namespace {

constexpr int RUNWAY_GREY = 82;  // surfaces, taxiways, apron (row-0 dark grey)
constexpr int MARK_WHITE = 80;   // stripes and markings (row-0 light grey)
constexpr int WALL_MID = 81;
constexpr float SHORT_MAST = 150;  // masts up to this height carry ten pulsing lights

// Marks of the runway passes (the runway geometry's numbering).
constexpr int MARK_SURFACE = 0, MARK_SHOULDERS = 1, MARK_SHOULDERS_LAST = 2, MARK_CONNECTOR = 3,
              MARK_CONNECTOR_LAST = 5, MARK_TAXIWAY = 6, MARK_APRON = 7, MARK_EDGE = 8, MARK_EDGE_LAST = 9,
              MARK_FIRST_MARKING = 10;

// These three kinds have three bands in plot_a_bldng, so their roof is cross-section 3, the one
// helipad measures against.
bool high_rise(int kind) { return kind == 90 || kind == 91 || kind == 92; }

// Wall colour of side k of band s of a building kind.
int wall_colour(int kind, int s, int k) {
  // Even sides are the north and south walls, by the corner order in plot_a_bldng, so those two
  // take one shade and the east and west walls another.
  if ((kind == 1 && s == 1) || kind == 6 || (kind == 93 && s == 1)) return RUNWAY_GREY;
  return k % 2 == 0 ? MARK_WHITE : WALL_MID;
}

// The window pitch along a wall (u) and up a band (v) by the building's distance.
void window_pitch(float depth, float* ustep, float* vstep) {
  // Steps are fractions of the wall, and window_lights runs both from 0.1 to 0.9. Below one
  // nautical mile that gives 9 columns by 17 rows, from six miles on only 2 by 3.
  const float nm = con.nmtomtrs;
  if (depth < 1 * nm)
    *ustep = 0.1f, *vstep = 0.05f;
  else if (depth < 3 * nm)
    *ustep = 0.2f, *vstep = 0.1f;
  else if (depth < 6 * nm)
    *ustep = 0.4f, *vstep = 0.2f;
  else
    *ustep = 0.8f, *vstep = 0.4f;
}

int window_colour(int b) {
  static constexpr int COLOURS[4] = {LIGHT_WHITE, LIGHT_PALE_YELLOW, LIGHT_PALE_GREEN, LIGHT_YELLOW};
  return COLOURS[b % 4];
}

// Lit windows over wall k of band s (corners in the borrowed planes). A point nearer than the near
// plane is not drawn: projected from behind the eye it would land mirrored on the screen.
void window_lights(int b, int k, int k2, int s, float ustep, float vstep) {
  // The corners are already in view space, so a window is corner k plus u of one edge and v of the
  // other, with no transform per light. Only the edge from corner k to the next section is used,
  // so the windows form a parallelogram even where the two sections differ in size.
  const float x0 = grid_tran_x[k][s], y0 = grid_tran_y[k][s], z0 = grid_tran_z[k][s];
  const float ax = grid_tran_x[k2][s] - x0, ay = grid_tran_y[k2][s] - y0, az = grid_tran_z[k2][s] - z0;
  const float bx = grid_tran_x[k][s + 1] - x0, by = grid_tran_y[k][s + 1] - y0, bz = grid_tran_z[k][s + 1] - z0;
  const int colour = window_colour(b);
  for (int iu = 0;; iu++) {
    const float u = 0.1f + iu * ustep;
    if (!(u < 0.91f)) break;
    for (int iv = 0;; iv++) {
      const float v = 0.1f + iv * vstep;
      if (!(v < 0.91f)) break;
      int px, py;
      const float depth = y0 + u * ay + v * by;
      if (depth > HITHER_DEPTH && find_pxy(x0 + u * ax + v * bx, depth, z0 + u * az + v * bz, &px, &py))
        view_pixel(colour, px, py);
    }
  }
}

// The ring of helipad lights on a high-rise roof at height R.
void helipad(int b, float R) {
  // The aircraft's position is tested, not the eye's, and its height plays no part. start_looking
  // clears on_roof before the buildings are drawn, so the contact has to be found again each
  // frame.
  if (std::fabs(static_cast<float>(flt.loc_x) - bldg_x[b]) <= bldg_halfx[b][3] &&
      std::fabs(static_cast<float>(flt.loc_y) - bldg_z[b]) <= bldg_halfz[b][3]) {
    geo.on_roof = 1;
    geo.roof_h = R;
  }
  for (int k = 0; k < 36; k++) {
    float ax, ay, az;
    xfrm_SCENE(bldg_x[b] + 30 * isin(10 * k) - con.VIEW_loc_x, bldg_z[b] + 30 * icos(10 * k) - con.VIEW_loc_y,
               R - con.VIEW_loc_z, &ax, &ay, &az);
    int px, py;
    if (show_light(ay, k) && find_pxy(ax, ay, az, &px, &py)) view_pixel(LIGHT_PALE_YELLOW, px, py);
  }
}

// Callers keep r below LOCAL_RWYS, which bounds the mark_last index; a mark_last of -1 means the
// runway has no marks yet.
bool runway_drawn(int r) { return r <= geo.rwy_last && rnw.mark_last[r] >= 0; }

}  // namespace

// Each mark is handled alone: its corners go to view space, and the drawing route depends on
// whether all four project. no_haze and scn.strip_it are set before the range check, so they
// change even when nothing is drawn.
void plot_runway(int m1, int m2, int rway, int base_col, int bu) {
  no_haze = 0;
  scn.strip_it = bu;
  if (rway < 0 || rway >= LOCAL_RWYS) return;
  m1 = intmax2(m1, 0);
  // Clamping to mark_last makes a pass over absent marks an empty loop: with mark_last 7, a call
  // from mark 10 draws nothing.
  m2 = intmin2(m2, intmin2(rnw.mark_last[rway], RWY_MARK_MAX - 1));
  for (int m = m1; m <= m2; m++) {
    float vx[4], vy[4], vz[4];
    int px[4], py[4];
    int projected = 0;
    for (int c = 0; c < 4; c++) {
      xfrm_SCENE(rnw.mark_x[m][c][rway] - con.VIEW_loc_x, rnw.mark_z[m][c][rway] - con.VIEW_loc_y,
                 rnw.mark_y[m][c][rway] - con.VIEW_loc_z, &vx[c], &vy[c], &vz[c]);
      // A corner that fails either test leaves px and py unset, so the screen coordinates may be
      // used only when the count reaches 4.
      if (vy[c] > HITHER_DEPTH && find_pxy(vx[c], vy[c], vz[c], &px[c], &py[c])) projected++;
    }
    if (projected == 4) {
      if (!scn.strip_it) {
        // haze_color changes its argument, so each mark starts from a fresh copy of base_col. One
        // mean depth sets the haze for the whole mark.
        int colour = base_col;
        if (haze_color((vy[0] + vy[1] + vy[2] + vy[3]) / 4, &colour))
          MACIBM_poly4(colour, px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], 1);
      } else {
        any_poly4_3D(base_col, vx[0], vy[0], vz[0], vx[1], vy[1], vz[1], vx[2], vy[2], vz[2], vx[3], vy[3], vz[3], 0,
                     0);
      }
    } else {
      any_poly4_3D(base_col, vx[0], vy[0], vz[0], vx[1], vy[1], vz[1], vx[2], vy[2], vz[2], vx[3], vy[3], vz[3], 1,
                   m == MARK_SURFACE ? 1 : 0);
    }
  }
}

void plot_a_tower(int b) {
  if (b < 0 || b >= TWR_MAX || twr_type[b] == 0) return;
  // Axes change names here: twr_z is north and becomes y, while twr_y is the ground elevation and
  // becomes z.
  const float x = twr_x[b], y = twr_z[b], z = twr_y[b], h = twr_h[b];
  const int kind = static_cast<int>(twr_type[b]);
  if (kind == 4) {
    const int colour = scn.lights_on ? MARK_WHITE : RUNWAY_GREY;
    // All sizes scale with the height. A 50 m pylon stands 40 m wide at the base and 20 m at the
    // top, with two crossing braces and a 50 m crossarm.
    thr_line(x - 0.4f * h, y, z, x - 0.2f * h, y, z + h, colour);
    thr_line(x + 0.4f * h, y, z, x + 0.2f * h, y, z + h, colour);
    thr_line(x - 0.4f * h, y, z, x + 0.2f * h, y, z + h, colour);
    thr_line(x + 0.4f * h, y, z, x - 0.2f * h, y, z + h, colour);
    thr_line(x - 0.5f * h, y, z + h, x + 0.5f * h, y, z + h, colour);
    return;
  }
  if (kind != 3) return;
  if (h <= SHORT_MAST) {
    const int colour = scn.lights_on ? pulse_color(b) : RUNWAY_GREY;
    // Dividing by 9 puts the first of the ten lights on the ground and the last exactly at the
    // top.
    for (int k = 0; k <= 9; k++) generalplot(x, y, z + k * h / 9, colour, 0);
    return;
  }
  // Adding the slot number puts masts out of step with each other: slot 5 shows its larger lights
  // when scn.blink is 25, 55 and so on.
  const int p = scn.blink + b;
  const int size = p % 30 == 0 ? 2 : 0;
  // Thirteen lights at steps of h/13 stop at 12/13 of the height, leaving the top to the beacon
  // drawn next.
  for (int k = 0; k <= 12; k++) generalplot(x, y, z + k * h / 13, k % 2 == 0 ? LIGHT_RED : LIGHT_WHITE, size);
  // The size follows a cosine that repeats every 60 counts and is cut toward zero: p = 0 gives 2,
  // p = 10 gives 1 and p = 30 gives -2.
  generalplot(x, y, z + h, LIGHT_RED, static_cast<int>(2.5f * icos((6 * p) % 360)));
}

// Corners are written to grid_tran_x, grid_tran_y and grid_tran_z as [corner][section], and the
// walls, windows and lights below read them from there. Whatever those arrays held in these
// entries is lost.
void plot_a_bldng(int b) {
  no_haze = 0;
  if (b < 0 || b >= BLDG_MAX || bldg_type[b] == 0) return;
  const int kind = bldg_type[b];
  // n is the number of bands and also the index of the top section, so the corner loop runs to n
  // inclusive.
  const int n = (kind == 2 || kind == 6) ? 1 : 3;
  for (int c = 0; c < 4; c++)
    for (int s = 0; s <= n; s++) {
      // Corners run clockwise from above: north-west, north-east, south-east, south-west. Wall k
      // joins corner k to the next, so wall 0 faces north.
      const float dx = (c == 1 || c == 2) ? bldg_halfx[b][s] : -bldg_halfx[b][s];
      const float dy = (c == 0 || c == 1) ? bldg_halfz[b][s] : -bldg_halfz[b][s];
      xfrm_SCENE(bldg_x[b] + dx - con.VIEW_loc_x, bldg_z[b] + dy - con.VIEW_loc_y,
                 bldg_y[b] + bldg_top[b][s] - con.VIEW_loc_z, &grid_tran_x[c][s], &grid_tran_y[c][s],
                 &grid_tran_z[c][s]);
    }

  const int window_band = kind == 90 ? 0 : kind == 91 ? 1 : kind == 92 ? 2 : -1;
  float ustep = 0, vstep = 0;
  // One corner's depth sets the pitch for the whole building, so its walls share the same window
  // spacing.
  if (window_band >= 0) window_pitch(grid_tran_y[0][0], &ustep, &vstep);

  for (int s = 0; s < n; s++)
    for (int k = 0; k < 4; k++) {
      const int k2 = (k + 1) % 4;
      // poly4_normal must stay first in the condition because it draws the wall; testing the band
      // first would leave the other bands undrawn. Its result also keeps windows off walls it
      // turns down.
      if (poly4_normal(k, s, k2, s, k2, s + 1, k, s + 1, wall_colour(kind, s, k), 0) && s == window_band)
        window_lights(b, k, k2, s, ustep, vstep);
    }

  if (poly4_normal(0, n, 1, n, 2, n, 3, n, RUNWAY_GREY, 1) && high_rise(kind)) helipad(b, bldg_y[b] + bldg_top[b][3]);

  const int colour = b % 3 == 0 ? ((scn.blink + b) % 30 == 0 ? 33 : LIGHT_RED) : pulse_color(b);
  if (scn.lights_on && kind != 93)
    for (int c = 0; c < 4; c++) heavy_light(grid_tran_x[c][n], grid_tran_y[c][n], grid_tran_z[c][n], colour);
}

void plot_runway_passes() {
  const int last = intmin2(geo.rwy_last, LOCAL_RWYS - 1);
  const int vis = scn.vis_class > 0 ? 1 : 0;
  // Within the second loop each runway is finished before the next, so where two cross, the later
  // surface covers the earlier one's markings.
  for (int r = 0; r <= last; r++) {
    if (!runway_drawn(r)) continue;
    if (geo.rwy_big[r]) plot_runway(MARK_TAXIWAY, MARK_TAXIWAY, r, RUNWAY_GREY, vis);
    plot_runway(MARK_CONNECTOR, MARK_CONNECTOR_LAST, r, RUNWAY_GREY, 0);
    if (geo.rwy_big[r]) plot_runway(MARK_APRON, MARK_APRON, r, RUNWAY_GREY, vis);
  }
  for (int r = 0; r <= last; r++) {
    if (!runway_drawn(r)) continue;
    plot_runway(MARK_SURFACE, MARK_SURFACE, r, RUNWAY_GREY, vis);
    if (geo.rwy_huge[r]) plot_runway(MARK_SHOULDERS, MARK_SHOULDERS_LAST, r, RUNWAY_GREY, vis);
    plot_runway(MARK_EDGE, MARK_EDGE_LAST, r, MARK_WHITE, vis);
    plot_runway(MARK_FIRST_MARKING, rnw.mark_last[r], r, MARK_WHITE, 0);
  }
}

void plot_runway_light_passes() {
  // This uses wth.visibility rather than wth.vis_eff, so drifting scud does not switch the lights
  // on and off.
  const bool lights = scn.time == 2 || scn.time == 3 || scn.time == 4 || wth.visibility < 5 * con.nmtomtrs;
  for (int r = 0; r <= intmin2(geo.rwy_last, LOCAL_RWYS - 1); r++) {
    if (!runway_drawn(r)) continue;
    const int end = scn.rway_ahead[r] ? 0 : 1;
    plotVASI(r, end);
    if (lights) plotrunwaylights(r, end);
  }
}

void plot_buildings_and_towers() {
  // sort_obs_twr lists the nearest first, so counting down paints far to near. With no buildings
  // obs_last is -1 and the loop does not run.
  for (int k = intmin2(scn.obs_last, BLDG_MAX - 1); k >= 0; k--) plot_a_bldng(obs_sorted[k]);
  for (int t = 0; t < TWR_MAX; t++)
    if (twr_seen[t]) plot_a_tower(t);
}
