// Points of light: night sky, city lights, crosses, obstruction pulses, runway and approach lights,
// the sequenced flasher and the slope indicators.
#include "night_sky.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "msc.h"
#include "projection.h"
#include "region.h"
#include "runway_marks.h"
#include "scn.h"
#include "sky.h"
#include "wth.h"

namespace {

// Equal to the radius, so a moon whose centre has just left the view still shows the edge that
// reaches in; any farther out, no pixel of it could land inside.
constexpr float MOON_MARGIN = 10;    // pixels beyond the view in which the moon's centre still draws
constexpr int MOON_RADIUS = 10;

// The shooting star: start and step in pixels, and how long it has burnt (s). None burns at first.
struct shooting_star {
  int sx = 0, sy = 0, dx = 0, dy = 0;
  // At 1 or more the star is out. plot_shooting_star sets this to 0 to light one, which then lasts
  // about a second.
  float burn_time = 1;
} meteor;

// All four limits count as inside, so the right and bottom ones are the last column and row that
// may be written, not one past them.
bool in_view(int x, int y) {
  return x >= con.off_int_lft && x <= con.off_int_rgt && y >= con.off_int_top && y <= con.off_int_bot;
}

// A run of |n| pixels from x (y) as the library's runs go: a negative n runs the other way and ends
// just before x (y).
void view_run(int color, int x, int y, int n, bool vertical) {
  // A run of 3 covers offsets 0 to 2, a run of -3 covers -3 to -1, and a run of 0 leaves last
  // below first and draws nothing.
  int first = 0, last = n - 1;
  if (n < 0) first = n, last = -1;
  for (int k = first; k <= last; k++)
    if (vertical)
      view_pixel(color, x, y + k);
    else
      view_pixel(color, x + k, y);
}

// Slot c of runway r into view space relative to the eye; false for an empty slot (one cleared
// because it stood on another runway or a taxiway connector).
bool slot_in_view(int c, int r, float* ax, float* ay, float* az) {
  if (c < 0 || c >= RWY_LITE_SLOTS || r < 0 || r >= LOCAL_RWYS) return false;
  // Only the two horizontal coordinates mark an empty slot, and both must be exactly zero; the
  // height is not looked at.
  if (lite_x[c][r] == 0 && lite_z[c][r] == 0) return false;
  // The light arrays keep north in z and height in y, while xfrm_SCENE takes east, north, up,
  // hence the crossed order.
  xfrm_SCENE(lite_x[c][r] - con.VIEW_loc_x, lite_z[c][r] - con.VIEW_loc_y, lite_y[c][r] - con.VIEW_loc_z, ax, ay, az);
  return true;
}

// The view roll's cosine and sine, taken once for all the stars of a group.
struct view_roll {
  float c, s;
};
view_roll current_roll() { return {std::cos(scn.VIEW_phi), std::sin(scn.VIEW_phi)}; }

// Star offsets turned by the view roll and scaled into view ratios.
void star_ratios(const view_roll& roll, float dpsi, float dthe, float* u, float* v) {
  *u = (dpsi * roll.c - dthe * roll.s) * 1.1f;
  *v = (dthe * roll.c + dpsi * roll.s) * 1.1f;
}

// A filled disc into the locked surface, cut to the view rectangle (the library's circle draws
// only into windows).
void view_disc(int color, int cx, int cy, int r) {
  if (!locked) {
    MACIBM_fillcircle(color, cx, cy, r);
    return;
  }
  for (int dy = -r; dy <= r; dy++) {
    // Half the width of the disc on this row: with r = 10 and dy = 6 it is sqrt(100 - 36) = 8,
    // giving 17 pixels.
    const int half = static_cast<int>(std::sqrt(static_cast<float>(r * r - dy * dy)));
    for (int dx = -half; dx <= half; dx++) view_pixel(color, cx + dx, cy + dy);
  }
}

// The moon lives in entry 0 of the star arrays, which is why plotnightsky starts its star groups
// at 1.
void plot_moon() {
  const float dpsi = fltwrap(sky.star_azim[0] - scn.VIEW_psi, -con.pi, con.pi);
  const float dthe = fltwrap(sky.star_elev[0] - scn.VIEW_the, -con.pi, con.pi);
  float u, v;
  star_ratios(current_roll(), dpsi, dthe, &u, &v);
  // Rejects ratios that are not finite or are hugely out of view before they become integer
  // pixels, where such values would have no meaningful result.
  if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(u) > 100 || std::fabs(v) > 100) return;
  const int x = XFRM_x(u), y = XFRM_y(v);
  if (x >= con.off_int_lft - MOON_MARGIN && x <= con.off_int_rgt + MOON_MARGIN && y >= con.off_int_top - MOON_MARGIN &&
      y <= con.off_int_bot + MOON_MARGIN)
    view_disc(LIGHT_GREY, x, y, MOON_RADIUS);
}

// Mean time in seconds between shooting stars for each space level; plot_shooting_star turns it
// into a chance per frame.
float shooting_star_interval() {
  switch (wth.space_level) {
    case 1:
      return 600;
    case 2:
      return 300;
    case 3:
      return 150;
    case 4:
      return 30;
    default:
      return 300;
  }
}

// Applied to both ends of a streak: the box is convex, so a line whose two ends pass lies in it
// whole.
bool meteor_end_inside(int x, int y) { return x >= 0 && x <= con.off_int_rgt && y >= 5 && y <= 230; }

void plot_shooting_star() {
  const float dt = msc.dt;
  // The draw falls below 1 with a chance of dt / interval, so the average rate does not depend on
  // the frame rate: at dt = 0.05 and 300 s it is 1 in 6000 per frame. The test of dt comes first
  // to keep a zero step out of the division.
  if (dt > 0 && fltrand(0, shooting_star_interval() / dt) < 1) {
    meteor.sx = intrand(0, 800);
    meteor.sy = intrand(5, 230);
    meteor.dx = intrand(-16, 16);
    meteor.dy = intrand(4, 16);
    meteor.burn_time = 0;
  }
  if (!(meteor.burn_time < 1)) return;
  // The streak is drawn from this new position to the next one, so the streaks of successive
  // frames join end to end.
  meteor.sx += meteor.dx;
  meteor.sy += meteor.dy;
  meteor.burn_time += dt;
  // Grey for the first tenth of a second, white until 0.7 s, then grey again until it goes out.
  int colour = LIGHT_GREY;
  if (meteor.burn_time > 0.1f) colour = LIGHT_WHITE;
  if (meteor.burn_time > 0.7f) colour = LIGHT_GREY;
  const int x2 = meteor.sx + meteor.dx, y2 = meteor.sy + meteor.dy;
  if (meteor_end_inside(meteor.sx, meteor.sy) && meteor_end_inside(x2, y2))
    MACIBM_line(colour, meteor.sx, meteor.sy, x2, y2, 1);
}

// The two rows of edge lights start at slots 0 and 50. Amber takes a + 1 slots of each row, at the
// low end or, with ahead set, at the high end. With a = 5 and le = 30, the first row has amber in
// 0 to 5, or in 25 to 30 when ahead.
void edge_lights(int r, int ahead) {
  const int a = geo.amb_n[r], le = geo.le_last[r], re = geo.re_last[r];
  if (!ahead) {
    rwayplot(LIGHT_AMBER, 0, a, r);
    rwayplot(LIGHT_AMBER, 50, 50 + a, r);
    rwayplot(LIGHT_PALE_YELLOW, a + 1, le, r);
    rwayplot(LIGHT_PALE_YELLOW, 51 + a, re, r);
  } else {
    rwayplot(LIGHT_PALE_YELLOW, 0, le - a - 1, r);
    rwayplot(LIGHT_PALE_YELLOW, 50, re - a - 1, r);
    rwayplot(LIGHT_AMBER, le - a, le, r);
    rwayplot(LIGHT_AMBER, re - a, re, r);
  }
}

// Three zones by slot number: plain, alternating with red on the even slots, then all red,
// mirrored when ahead is 0. With ahead set, b1 = 120 and b2 = 140, slot 119 is pale yellow, 120
// red, 121 pale yellow, and everything from 140 on is red.
void centre_line_lights(int r, int ahead) {
  const int b1 = geo.cl_h[r], b2 = geo.cl_q[r], b3 = geo.cl_q0[r], b4 = geo.cl_h0[r];
  for (int c = 100; c <= intmin2(geo.cl_last[r], RWY_LITE_SLOTS - 1); c++) {
    int colour;
    if (ahead)
      colour = c < b1 ? LIGHT_PALE_YELLOW : c < b2 ? (c % 2 == 0 ? LIGHT_RED : LIGHT_PALE_YELLOW) : LIGHT_RED;
    else
      colour = c < b3 ? LIGHT_RED : c < b4 ? (c % 2 == 0 ? LIGHT_RED : LIGHT_PALE_YELLOW) : LIGHT_PALE_YELLOW;
    rwayplot(colour, c, c, r);
  }
}

void sequenced_flasher(int r, int os) {
  float ax, ay, az;
  // Slot 280 of each end holds the moving flash, which step_rwy_flashers and restart_rwy_flashers
  // reposition; here it is only drawn where it stands.
  if (!slot_in_view(os + 280, r, &ax, &ay, &az)) return;
  // Written as a negated range so that a NaN depth is rejected too.
  if (!(ay > HITHER_DEPTH && ay < wth.lite_half)) return;
  int px, py;
  if (!find_pxy(ax, ay, az, &px, &py)) return;
  view_run(LIGHT_WHITE, px, py, 2, false);
  view_run(LIGHT_WHITE, px, py + 1, 2, false);
}

// The range tests must come before mark_last is indexed; the callers rely on this check before
// using rway as an index themselves.
bool runway_ready(int r) { return r >= 0 && r < LOCAL_RWYS && r <= geo.rwy_last && rnw.mark_last[r] >= 0; }

}  // namespace

void view_pixel(int color, int x, int y) {
  if (in_view(x, y)) MACIBM_hspoint(color, x, y);
}

// Left and top are not tested here, so the caller has to supply a corner that is already within
// those two edges.
void light_block(int color, int x, int y, int size) {
  for (int dy = 0; dy < size; dy++)
    for (int dx = 0; dx < size; dx++)
      if (x + dx <= X_RGT && y + dy <= Y_BOT) MACIBM_hspoint(color, x + dx, y + dy);
}

// Relies on lite_all, lite_half and lite_eighth rising in that order. Light 9 shows only within
// the first distance, light 10 up to the second, and light 16 up to the third. A NaN depth fails
// the first test and hides the light.
int show_light(float ay, int ctr) {
  if (!(ay >= HITHER_DEPTH)) return 0;
  if (ay < wth.lite_all) return 1;
  if (ay < wth.lite_half && ctr % 2 == 0) return 1;
  if (ay < wth.lite_eighth && ctr % 8 == 0) return 1;
  return 0;
}

void cityplot(int i, int j, int tri, int index, int color) {
  if (i < 0 || i >= REGION_NI || j < 0 || j >= REGION_NJ || tri < 0 || tri > 1 || index < 0 || index > 2) return;
  float ax, ay, az;
  xfrm_SCENE(city_x[i][j][tri][index] - con.VIEW_loc_x, city_z[i][j][tri][index] - con.VIEW_loc_y,
             city_y[i][j][tri][index] - con.VIEW_loc_z, &ax, &ay, &az);
  int px, py;
  // The constant 8 passes both the every-second and every-eighth tests, so city lights are not
  // thinned out before the farthest distance.
  if (show_light(ay, 8) && find_pxy(ax, ay, az, &px, &py)) view_pixel(color, px, py);
}

// The slot number doubles as the thinning number, so the same lights drop out at a given distance
// in every frame instead of flickering. Ranges are cut to the slots that exist, and a range with
// c2 below c1 draws nothing.
void rwayplot(int color, int c1, int c2, int rway) {
  for (int c = intmax2(c1, 0); c <= intmin2(c2, RWY_LITE_SLOTS - 1); c++) {
    float ax, ay, az;
    if (!slot_in_view(c, rway, &ax, &ay, &az)) continue;
    int px, py;
    if (show_light(ay, c) && find_pxy(ax, ay, az, &px, &py)) view_pixel(color, px, py);
  }
}

void generalplot(float x, float y, float z, int color, int size) {
  float ax, ay, az;
  xfrm_SCENE(x - con.VIEW_loc_x, y - con.VIEW_loc_y, z - con.VIEW_loc_z, &ax, &ay, &az);
  if (!(ay > HITHER_DEPTH && ay < wth.lite_half)) return;
  int px, py;
  if (!find_pxy(ax, ay, az, &px, &py)) return;
  // Centred on the point: size 2 gives runs of 5 pixels from px - 2 to px + 2.
  view_run(color, px - size, py, 2 * size + 1, false);
  view_run(color, px, py - size, 2 * size + 1, true);
}

int pulse_color(int offset) {
  // The offset may be negative (a position west or south of the local origin).
  static constexpr int PULSE[25] = {35, 35, 21, 20, 19, 18, 36, 18, 19, 20, 21, 35, 11,
                                    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
  // C++ keeps the sign of the dividend in %, so 25 is added and the remainder taken again: a sum
  // of -3 gives 22, a valid index.
  const int p = ((scn.blink + offset) % 25 + 25) % 25;
  return PULSE[p];
}

void heavy_light(float ax, float ay, float az, int color) {
  if (!(ay > HITHER_DEPTH && ay < wth.lite_eighth)) return;
  int px, py;
  if (!find_pxy(ax, ay, az, &px, &py)) return;
  // Each pixel is tested on its own, so a light on the edge of the view is cut rather than dropped
  // whole.
  view_pixel(color, px, py);
  view_pixel(color, px + 1, py);
  view_pixel(color, px, py + 1);
  view_pixel(color, px + 1, py + 1);
}

void heavy_rway_plot(int color, int c, int rway) {
  float ax, ay, az;
  if (slot_in_view(c, rway, &ax, &ay, &az)) heavy_light(ax, ay, az, color);
}

void plot_star_group(int color, int c1, int c2) {
  const view_roll roll = current_roll();
  for (int c = intmax2(c1, 0); c <= intmin2(c2, STAR_COUNT - 1); c++) {
    float dpsi = sky.star_azim[c] - scn.VIEW_psi;
    if (dpsi > con.pi) dpsi -= 2 * con.pi;
    // Drops stars far to the side before the roll is applied.
    if (!(std::fabs(dpsi) < con.rat_rgt)) continue;
    float dthe = sky.star_elev[c] - scn.VIEW_the;
    if (dthe > con.pi) dthe -= 2 * con.pi;
    if (!(std::fabs(dthe) < con.rat_rgt)) continue;
    float u, v;
    star_ratios(roll, dpsi, dthe, &u, &v);
    if (u >= con.rat_lft && u <= con.rat_rgt && v >= con.rat_top && v <= con.rat_bot)
      view_pixel(color, XFRM_x(u), XFRM_y(v));
  }
}

void plotnightsky() {
  plot_moon();
  // Limited to the array size before being split: with n = 100 the groups are 1 to 50, 51 to 75
  // and 76 to 100, without gap or overlap.
  const int n = intlim(scn.star_last, 0, STAR_COUNT - 1);
  plot_star_group(LIGHT_WHITE, 1, n / 2);
  plot_star_group(LIGHT_WHITE, n / 2 + 1, 3 * n / 4);
  plot_star_group(LIGHT_GREY, 3 * n / 4 + 1, n);
  plot_shooting_star();
}

void plotVASI(int rway, int end) {
  if (!runway_ready(rway)) return;
  end = intlim(end, 0, 1);
  // Shifts every slot number below to the block of the chosen end.
  const int os = FAR_END_OFFSET * end;
  const int apt = intlim(msc.start_apt, 0, APT_MAX - 1);
  const float dist = pythag(lite_x[os + 276][rway] - con.VIEW_loc_x, lite_z[os + 276][rway] - con.VIEW_loc_y);
  // Angle in degrees of the eye above the airport's height, seen from the first box. At 150 m up
  // and 2862 m away it is 3.0: the two-bar kind then shows red far boxes and white near ones, the
  // four-box kind two white and two red.
  const float gs = std::atan((con.VIEW_loc_z - apt_z[apt]) / dist) * con.radtodeg;
  const int kind = geo.gls_kind[rway][end];
  if (kind == 2) {
    const int far_box = gs >= 3.5f ? LIGHT_WHITE : LIGHT_RED, near_box = gs >= 2.5f ? LIGHT_WHITE : LIGHT_RED;
    heavy_rway_plot(far_box, os + 276, rway);
    heavy_rway_plot(far_box, os + 277, rway);
    heavy_rway_plot(near_box, os + 278, rway);
    heavy_rway_plot(near_box, os + 279, rway);
  } else if (kind == 3) {
    static constexpr float PAPI_WHITE_FROM[4] = {2.6f, 2.9f, 3.1f, 3.4f};
    for (int k = 0; k < 4; k++) heavy_rway_plot(gs >= PAPI_WHITE_FROM[k] ? LIGHT_WHITE : LIGHT_RED, os + 276 + k, rway);
  }
}

void plotrunwaylights(int rway, int end) {
  if (!runway_ready(rway)) return;
  end = intlim(end, 0, 1);
  const int A = scn.rway_ahead[rway];
  const int os = FAR_END_OFFSET * end;
  const int rwy_kind = geo.rwy_kind[rway][end], app_kind = geo.app_kind[rway][end];
  // Kind 6 has no bars but still gets the sequenced flasher at the end of this function.
  const bool approach_bars = app_kind >= 2 && app_kind <= 5;
  if (geo.rwy_big[rway] && rwy_kind >= 2) {
    rwayplot(LIGHT_BLUE, 150, geo.ti_last[rway], rway);
    rwayplot(LIGHT_BLUE, 200, geo.to_last[rway], rway);
    rwayplot(LIGHT_BLUE, 527, 560, rway);
  }
  if (rwy_kind >= 2) edge_lights(rway, A);
  // Lights 501 to 513 and 514 to 526 form two rows whose colours swap with the direction. Both
  // rows are drawn whichever end is chosen, so their slots take no os.
  const int toward = A ? LIGHT_GREEN : LIGHT_RED, away = A ? LIGHT_RED : LIGHT_GREEN;
  if (rwy_kind >= 3 || approach_bars) {
    rwayplot(toward, 501, 503, rway);
    rwayplot(toward, 511, 513, rway);
    rwayplot(away, 514, 516, rway);
    rwayplot(away, 524, 526, rway);
  }
  // Fills the gap between the two outer groups, making each row continuous.
  if (approach_bars) {
    rwayplot(toward, 504, 510, rway);
    rwayplot(away, 517, 523, rway);
  }
  if (rwy_kind >= 4) centre_line_lights(rway, A);
  if (rwy_kind == 5) rwayplot(LIGHT_PALE_YELLOW, os + 361, os + 480, rway);
  if (approach_bars) {
    rwayplot(LIGHT_PALE_YELLOW, os + 250, os + 275, rway);
    if (app_kind >= 4) rwayplot(LIGHT_PALE_YELLOW, os + 481, os + 500, rway);
    if (app_kind == 5) rwayplot(LIGHT_RED, os + 281, os + 360, rway);
  }
  if (app_kind >= 3 && app_kind <= 6) sequenced_flasher(rway, os);
}

// Moves the flash horizontally by adding a step, while its height is set outright. Nothing here
// ends the run, so it goes on until restart_rwy_flashers puts the flash back.
void step_rwy_flashers() {
  for (int r = 0; r <= intmin2(geo.rwy_last, LOCAL_RWYS - 1); r++)
    for (int e = 0; e < 2; e++) {
      const int s = FAR_END_OFFSET * e + 280;
      lite_x[s][r] += scn.rab_dx[r][e];
      lite_z[s][r] += scn.rab_dy[r][e];
      lite_y[s][r] = scn.rab_z[r][e];
    }
}

void restart_rwy_flashers() {
  for (int r = 0; r <= intmin2(geo.rwy_last, LOCAL_RWYS - 1); r++)
    for (int e = 0; e < 2; e++) {
      const int s = FAR_END_OFFSET * e + 280;
      lite_x[s][r] = scn.rab_x[r][e];
      lite_z[s][r] = scn.rab_y[r][e];
      lite_y[s][r] = scn.rab_z[r][e];
    }
}
