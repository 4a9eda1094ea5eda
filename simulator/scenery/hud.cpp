// The standard and synthetic head-up displays.
#include "hud.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "flt.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "panel.h"
#include "pnl.h"
#include "primitives.h"
#include "rdo.h"
#include "region.h"
#include "usr.h"

namespace {

constexpr float DEG = 0.0174532925f;
constexpr int UNLIT = 11;  // black: an indexer element that is off

// A pixel coordinate from a float; a value that is not a number or lies far off lands off the
// surface, where the clipped writers draw nothing.
int to_pixel(float v) {
  if (!std::isfinite(v)) return -100000;
  return static_cast<int>(fltlim(v, -100000.0f, 100000.0f));
}

// A seven-pixel chevron: the apex and three pixels along each arm; the arms leave the apex by
// (dx1, dy1) and (dx2, dy2) per pixel.
void chevron(int c, int x, int y, int dx1, int dy1, int dx2, int dy2) {
  MACIBM_hspoint(c, x, y);
  for (int k = 1; k <= 3; k++) {
    MACIBM_hspoint(c, x + k * dx1, y + k * dy1);
    MACIBM_hspoint(c, x + k * dx2, y + k * dy2);
  }
}

// A w-by-h outline from (x, y).
void frame(int c, int x, int y, int w, int h) {
  MACIBM_hshline(c, x, y, w);
  MACIBM_hshline(c, x, y + h - 1, w);
  MACIBM_hsvline(c, x, y, h);
  MACIBM_hsvline(c, x + w - 1, y, h);
}

// The angle-of-attack indexer: the upper chevron lit above 9 degrees (slow), the centre square
// from 7 to 9, the lower chevron below 7 (fast); the others drawn unlit.
void aoa_indexer(int c, float alpha) {
  const int x0 = con.HUD_lft + 50, y0 = con.HUD_bot - 50;
  const int upper = alpha > 9 ? c : UNLIT;
  const int centre = (alpha >= 7 && alpha <= 9) ? c : UNLIT;
  const int lower = alpha < 7 ? c : UNLIT;
  MACIBM_line(upper, x0, y0 - 8, x0 - 5, y0 - 15, 1);
  MACIBM_line(upper, x0, y0 - 8, x0 + 5, y0 - 15, 1);
  frame(centre, x0 - 5, y0 - 5, 10, 10);
  MACIBM_line(lower, x0, y0 + 8, x0 - 5, y0 + 15, 1);
  MACIBM_line(lower, x0, y0 + 8, x0 + 5, y0 + 15, 1);
}

void runway_outline_and_hoops(int a, int r) {
  const float x = x_with_latlon(apt_lat[a][r], apt_lon[a][r]), y = y_with_lat(apt_lat[a][r]);
  // Headings from the database may be anything: wrapped fully before they index the tables.
  const int h = wrap_degrees(apt_hdng[a][r]);
  const float L = static_cast<float>(apt_len[a][r]) * 0.5f, W = static_cast<float>(apt_width[a][r]);
  const float z = apt_z[a];
  const float cx[4] = {-W / 2, W / 2, W / 2, -W / 2}, cy[4] = {-L, -L, L, L};
  float px[4], py[4];
  for (int k = 0; k < 4; k++) {
    px[k] = x + rx(cx[k], cy[k], h);
    py[k] = y + ry(cx[k], cy[k], h);
  }
  for (int k = 0; k < 4; k++) thr_line(px[k], py[k], z, px[(k + 1) % 4], py[(k + 1) % 4], z, 57);

  if (!(pythag(x - con.VIEW_loc_x, y - con.VIEW_loc_y) < 15 * con.nmtomtrs)) return;
  const float sin_h = isin(h), cos_h = icos(h), sin_3 = std::sin(3 * DEG);
  for (int n = 0; n < 8; n++) {
    const float d = 6000.0f * std::pow((n + 2) / 9.0f, 1.5f);
    const float s = 0.02f * d;
    const float hx = x - d * sin_h, hy = y - d * cos_h, hz = z + d * sin_3;
    const float dx = s * cos_h, dy = -s * sin_h;
    thr_line(hx - dx, hy - dy, hz + s, hx - dx, hy - dy, hz - s, 57);
    thr_line(hx + dx, hy + dy, hz + s, hx + dx, hy + dy, hz - s, 57);
    thr_line(hx - dx, hy - dy, hz - s, hx + dx, hy + dy, hz - s, 57);
  }
}

}  // namespace

void plot_nrml_hud() {
  // Ten and five degrees at the display's fixed 600 pixels per radian.
  static int def10 = 0, def5 = 0;
  if (def10 == 0) {
    def10 = static_cast<int>(std::tan(10 * DEG) * 600);
    def5 = def10 / 2;
  }
  const int c = pnl.hud_color;
  const int ix = static_cast<int>(con.off_view_center_fx), iy = static_cast<int>(con.off_view_center_fy);
  const int top = con.HUD_top - iy + 4, bottom = con.HUD_bot - iy - 4;
  const int left = con.HUD_lft - ix + 34, right = con.HUD_rgt - ix - 34;

  // Speed, altitude and heading tapes with their index chevrons.
  const float altitude_ft = static_cast<float>(flt.loc_z) * con.mtrstoft;
  plot_glass_tape(c, con.HUD_lft + 2, con.HUD_lft + 20, top, iy, bottom, -999, -999, to_pixel(flt.kias * 2), 20,
                  40, 2, 1, 21, 22);
  plot_glass_tape(c, con.HUD_rgt - 17, con.HUD_rgt - 23, top, iy, bottom, -999, -999, to_pixel(altitude_ft * 0.1f),
                  25, 50, 10, 1, 21, 22);
  plot_glass_tape(c, con.HUD_top + 2, con.HUD_top + 10, left, ix, right, -999, -999, to_pixel(flt.mag_psi * 5), 25,
                  50, 5, 1, 20, 22);
  chevron(c, con.HUD_lft + 25, iy, 1, -1, 1, 1);
  chevron(c, ix, con.HUD_top + 15, -1, 1, 1, 1);
  chevron(c, con.HUD_rgt - 25, iy, -1, -1, -1, 1);

  // The aircraft reference (boresight) with its ten-degree marks, lowered in the down views.
  const int o = usr.view_code == 602 ? -41 : usr.view_code == 603 ? -83 : 0;
  MACIBM_hshline(c, ix - 10, iy + o, 20);
  MACIBM_hsvline(c, ix, iy + o - 10, 20);
  MACIBM_hsvline(c, ix - def10, iy + o - 5, 10);
  MACIBM_hsvline(c, ix + def10, iy + o - 5, 10);
  MACIBM_hshline(c, ix - 5, iy + def10 + o, 10);

  // The flight-path marker, kept inside the HUD box.
  const int fx = intlim(ix - to_pixel(std::tan(flt.beta * DEG) * con.zom_pp45), con.HUD_lft + 2, con.HUD_rgt - 2);
  const int fy =
      intlim(to_pixel(std::tan(flt.alpha * DEG) * con.zom_pp45) + iy + o, con.HUD_top + 2, con.HUD_bot - 2);
  frame(c, fx - 2, fy - 2, 4, 4);

  // On approach: localizer and glideslope bars and the angle-of-attack indexer.
  if (!rdo.rec[1] || pln.HUDtype == 3) return;
  MACIBM_hsvline(c, to_pixel(def5 * rdo.nav_dev[1] / 5 + ix), iy - def5, def10);
  MACIBM_hshline(c, ix - def5, to_pixel(def5 * rdo.gs_dev[1] / 2 + iy), def10);
  aoa_indexer(c, flt.alpha);
}

void plot_cool_hud() {
  X_LFT = con.HUD_lft;
  X_RGT = con.HUD_rgt;
  Y_TOP = con.HUD_top;
  Y_BOT = con.HUD_bot;

  // The terrain mesh round the aircraft's cell; it shrinks at the region's edges.
  const int i_lo = intlim(geo.cell_i - 10, 0, REGION_NI - 2), i_hi = intlim(geo.cell_i + 10, 0, REGION_NI - 2);
  const int j_lo = intlim(geo.cell_j - 10, 0, REGION_NJ - 2), j_hi = intlim(geo.cell_j + 10, 0, REGION_NJ - 2);
  for (int i = i_lo; i < i_hi; i++)
    for (int j = j_lo; j < j_hi; j++) {
      thr_line(grid_x[i][j], grid_z[i][j], grid_y[i][j], grid_x[i][j + 1], grid_z[i][j + 1], grid_y[i][j + 1], 58);
      thr_line(grid_x[i][j], grid_z[i][j], grid_y[i][j], grid_x[i + 1][j], grid_z[i + 1][j], grid_y[i + 1][j], 58);
    }

  // The region's runways with their approach hoops.
  const int last = intmin2(geo.last_apt, REGION_LIST_MAX - 1);
  for (int slot = 0; slot <= last; slot++) {
    const int a = menu_apt[slot];
    if (a < 0 || a >= APT_MAX) continue;
    for (int r = 0; r < RWY_MAX; r++)
      if (apt_len[a][r] > 1) runway_outline_and_hoops(a, r);
  }
}

void draw_head_up_displays(int view) {
  if (view != 601 && view != 602 && view != 603 && view != 625) return;
  if (pln.HUDtype == 3 && pnl.hud2_on) plot_cool_hud();
  if (view == 625 || (pln.HUDtype != 1 && pnl.hud_on)) plot_nrml_hud();
}
