// The scene driver: paging, camera, palette, obstacle order, visible bounds, haze terms, and the
// frame drawn in painter's order into the view surface and copied into its window.
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "atc.h"
#include "atc_options.h"
#include "country_data.h"
#include "data_output.h"
#include "fal.h"
#include "flight_path.h"
#include "flt.h"
#include "hud.h"
#include "initgen.h"
#include "lightning.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "local_airport.h"
#include "msc.h"
#include "night_sky.h"
#include "overcast_grid.h"
#include "plane_shaded.h"
#include "precipitation.h"
#include "projection.h"
#include "pth.h"
#include "runway_draw.h"
#include "scene_palette.h"
#include "scn.h"
#include "terrain_draw.h"
#include "traffic.h"
#include "usr.h"
#include "wth.h"

int obs_sorted[BLDG_MAX];
int twr_seen[TWR_MAX];
int pv_inrange[REGION_NI][REGION_NJ];

namespace {

// What start_looking remembers from frame to frame.
struct scene_memory {
  int abovetops, belowbases, cloud_type;
  int lighting, lamp, panel_lights, paneltype;
  float temp_sl;
  int view_i, view_j, octant, view_code, vis_nm;
  float sort_x, sort_y;
  int mon_given, mon_window_view, mon_heli;
  float zmin;
  int cloudme;
  float time_cloud, time_in, coud_rat;
} mem;

constexpr float DEG = 0.0174532925f;

float eased(float now, float target, float rate) { return closer_assymp(now, target, rate); }

// Chase distance: ten fuselage lengths for a helicopter, else ten spans.
float chase_distance() {
  if (pln.is_heli) return 10.0f * (pln.body_x[12][8][0] - pln.body_x[12][0][0]);
  return 20.0f * fltmax2(pln.semilen[4], pln.semilen[6]);
}

bool outside_view(int view) {
  return view == 614 || view == 615 || view == 616 || view == 617 || (view >= 619 && view <= 623);
}

// The eye position of the chosen view, eased toward its target (step 3).
void place_camera(int view) {
  const float dt = msc.dt;
  const float th = flt.the180 * DEG, ps = flt.psi180 * DEG, ph = flt.phi180 * DEG;
  const float east = static_cast<float>(flt.loc_x), north = static_cast<float>(flt.loc_y),
              up = static_cast<float>(flt.loc_z);
  const float chi = flt.hpath * DEG, gam = flt.vpath * DEG;
  const float d = chase_distance();
  const float lead_e = flt.v * std::sin(chi) * std::cos(gam) * (1 - dt);
  const float lead_n = flt.v * std::cos(chi) * std::cos(gam) * (1 - dt);
  auto ease_to = [&](float x, float y, float z, float rate) {
    con.VIEW_loc_x = eased(con.VIEW_loc_x, x, rate);
    con.VIEW_loc_y = eased(con.VIEW_loc_y, y, rate);
    con.VIEW_loc_z = eased(con.VIEW_loc_z, z, rate);
  };
  auto set_angles = [](float the, float psi, float phi) {
    scn.VIEW_the = the;
    scn.VIEW_psi = psi;
    scn.VIEW_phi = phi;
  };
  switch (view) {
    case 601:
    case 625:
    case 626:
      set_angles(th, ps, ph);
      break;
    case 602:
      set_angles(th - 4 * DEG, ps, ph);
      break;
    case 603:
      set_angles(th - 8 * DEG, ps, ph);
      break;
    case 605:
      set_angles((th + ph) / 2, ps - 45 * DEG, (ph - th) / 2);
      break;
    case 606:
      set_angles((th - ph) / 2, ps + 45 * DEG, (ph + th) / 2);
      break;
    case 607:
      set_angles(ph, ps - 90 * DEG, -th);
      break;
    case 608:
      set_angles(-ph, ps + 90 * DEG, th);
      break;
    case 609:
      set_angles((ph - th) / 2, ps - 135 * DEG, (-ph - th) / 2);
      break;
    case 610:
      set_angles((-th - ph) / 2, ps + 135 * DEG, (th - ph) / 2);
      break;
    case 612:
      set_angles(-th, ps + 180 * DEG, -ph);
      break;
    case 614:
      ease_to(east, north, 20000.0f, dt);
      break;
    case 615: {
      const int a = msc.start_apt;
      if (a >= 0 && a < APT_MAX)
        ease_to(x_with_latlon(apt_twr_lat[a], apt_twr_lon[a]), y_with_lat(apt_twr_lat[a]), apt_twr_y[a], dt);
      break;
    }
    case 616:
      ease_to(msc.rwy_eye_x, msc.rwy_eye_z, msc.rwy_eye_y, dt);
      break;
    case 617:
      ease_to(msc.spot_eye_x, msc.spot_eye_z, msc.spot_eye_y, dt);
      break;
    case 619:
      ease_to(east - d * std::sin(chi) + lead_e, north - d * std::cos(chi) + lead_n, up - d * std::sin(gam), dt);
      break;
    case 620: {
      const float t = msc.time_total;
      ease_to(east - d * std::sin(t) + lead_e, north - d * std::cos(t) + lead_n, up, dt);
      break;
    }
    case 621: {
      const float h = msc.free_psi, p = msc.free_the;
      ease_to(east - d * std::cos(p) * std::sin(h) + lead_e, north - d * std::cos(p) * std::cos(h) + lead_n,
              up + d * std::sin(p), dt);
      break;
    }
    case 622:
    case 623: {
      const float lift = (view == 622 ? 40 : 10) * DEG;
      ease_to(east - d * std::sin(ps) * std::cos(lift) + lead_e, north - d * std::cos(ps) * std::cos(lift) + lead_n,
              up + d * std::sin(lift) + flt.vu, dt);
      break;
    }
    case 999:
      ease_to(msc.path_cam_x, msc.path_cam_z, msc.path_cam_y, 10 * dt);
      break;
    default:
      break;
  }
}

// The aircraft pose in con and, for the outside views, the angles that look at it (step 5).
void aim_camera(int view) {
  if (view == 999) {  // the replay sets its own angles; the aircraft stands at the point it shows
    set_replay_pose();
    return;
  }
  const float east = static_cast<float>(flt.loc_x), north = static_cast<float>(flt.loc_y),
              up = static_cast<float>(flt.loc_z);
  // The pose as the flight step leaves it; set here too, since a start places the aircraft
  // before any step has run.
  set_aircraft_pose(east, north, up, flt.the * DEG, flt.psi * DEG, flt.phi * DEG);
  if (outside_view(view)) {
    const float dx = east - con.VIEW_loc_x, dy = north - con.VIEW_loc_y, dz = up - con.VIEW_loc_z;
    scn.VIEW_the = std::atan2(dz, pythag(dx, dy));
    scn.VIEW_psi = std::atan2(dx, dy);
    scn.VIEW_phi = 0;
    return;
  }
  xfrm_VIEWP(pln.pey, -pln.pex, pln.pez, &con.VIEW_loc_x, &con.VIEW_loc_y, &con.VIEW_loc_z);
  con.VIEW_loc_x += east;
  con.VIEW_loc_y += north;
  con.VIEW_loc_z += up;
}

int view_heading(int view) {
  switch (view) {
    case 605:
      return intwrap(flt.psi_int - 45, 0, 359);
    case 606:
      return intwrap(flt.psi_int + 45, 0, 359);
    case 607:
      return intwrap(flt.psi_int - 90, 0, 359);
    case 608:
      return intwrap(flt.psi_int + 90, 0, 359);
    case 609:
      return intwrap(flt.psi_int - 135, 0, 359);
    case 610:
      return intwrap(flt.psi_int + 135, 0, 359);
    case 612:
      return intwrap(flt.psi_int + 180, 0, 359);
    case 615:
    case 616:
    case 617:
    case 620:
    case 621:
    case 999:
      return wrap_degrees(static_cast<int>(scn.VIEW_psi / DEG));
    default:
      return wrap_degrees(flt.psi_int);
  }
}

// Effective visibility under an overcast, with the scud that drifts past below the base (step 14).
float effective_visibility(int view) {
  float E = wth.visibility;
  if (view == 999) return E * pth.vis_fac;
  if (!(wth.cloud_type == 1 && scn.belowbases)) return E;
  const float base = wth.cloud_base, height = static_cast<float>(flt.loc_z);
  const float hf = fltmax2(base - 50.0f, (geo.ground_h + base) / 2.0f);
  if (height > hf) {
    // With the ground at the base there is no layer of scud to fade through: the aircraft is in cloud.
    if (!(base - hf > 0.001f)) {
      E = 0;
    } else {
      const float r1 = sqr(interp(hf, 1, base, 0, height));
      float r2 = 1;
      if (!mem.cloudme && fltrand(0, 2) < msc.dt) {
        mem.cloudme = 1;
        mem.time_cloud = fltrand(0.5f, 3.0f);
        mem.time_in = 0;
        mem.coud_rat = interp(base, 0, hf, fltrand(0, 1), height);
      }
      if (mem.cloudme) {
        if (mem.time_in < 0.5f * mem.time_cloud)
          r2 = interp(0, 1, 0.1f * mem.time_cloud, mem.coud_rat, mem.time_in);
        else
          r2 = interp(0.8f * mem.time_cloud, mem.coud_rat, mem.time_cloud, 1, mem.time_in);
        r2 = fltlim(r2, mem.coud_rat, 1);
        mem.time_in += msc.dt;
        if (mem.time_in > mem.time_cloud) mem.cloudme = 0;
      }
      E *= r1 * r2;
    }
  }
  E /= 1 + wth.storm_here;
  return std::isfinite(E) ? E : 0.0f;
}

// The traversal of one axis far to near: `up` runs from lo to hi - 1, else from hi - 1 down to lo;
// the end lies one step past the last value.
void axis_order(int lo, int hi, bool up, int* first, int* end, int* step) {
  if (hi - 1 < lo) {  // nothing visible
    *first = *end = lo;
    *step = 1;
    return;
  }
  *step = up ? 1 : -1;
  *first = up ? lo : hi - 1;
  *end = up ? hi : lo - 1;
}

bool airport_in_region(int a) { return apt_type[a] == 1 && apt_inreg[a]; }

void choose_local_airport() {
  int best = -1;
  float best_dist = 9.9e9f;
  const float ex = con.VIEW_loc_x, ey = con.VIEW_loc_y;
  for (int a = 0; a <= geo.apt_last && a < APT_MAX; a++) {
    if (!airport_in_region(a)) continue;
    const float dx = x_with_latlon(apt_lat[a][0], apt_lon[a][0]) - ex, dy = y_with_lat(apt_lat[a][0]) - ey;
    const float dist = pythag(dx, dy);
    const float off = fltwrap(std::fabs(scn.VIEW_psi - std::atan2(dx, dy)), -con.pi, con.pi);
    const bool ahead = std::fabs(off) < 45 * DEG;
    if ((ahead || dist < 3 * con.nmtomtrs) && dist < best_dist) {
      best_dist = dist;
      best = a;
    }
  }
  if (best >= 0 && best != msc.start_apt) {
    msc.start_apt = best;
    setnewlocale();
  }
}

void terrain_bounds(int view_oct) {
  const int view = usr.view_code;
  if (view != 615 && view != 616 && view != 620) choose_local_airport();
  float R;
  if (view == 614)
    R = 20000;
  else if (view == 999)
    R = 1.5f * wth.vis_eff;
  else
    R = 1.5f * wth.visibility + flt.v;
  R = fltmax2(R, 1852.0f);

  int i_min = REGION_NI - 2, j_min = REGION_NJ - 2, i_max = 0, j_max = 0;
  const float ex = con.VIEW_loc_x, ey = con.VIEW_loc_y;
  for (int i = 1; i < REGION_NI; i++)
    for (int j = 1; j < REGION_NJ; j++) {
      const float x = grid_x[i][j], y = grid_z[i][j];
      if (x >= ex - R && x <= ex + R && y >= ey - R && y <= ey + R) {
        i_min = intmin2(i_min, i), i_max = intmax2(i_max, i);
        j_min = intmin2(j_min, j), j_max = intmax2(j_max, j);
        pv_inrange[i][j] = pythag(x - ex, y - ey) < R;
      } else {
        pv_inrange[i][j] = 0;
      }
    }
  if (i_min > i_max || j_min > j_max) {  // nothing of the region is near
    scn.i_min = scn.j_min = 0;
    scn.i_max = scn.j_max = 0;
    return;
  }
  if (view != 614) {
    if (view_oct == 2 || view_oct == 3) i_min = geo.view_i - 1;
    if (view_oct == 4 || view_oct == 5) j_max = geo.view_j + 1;
    if (view_oct == 6 || view_oct == 7) i_max = geo.view_i + 1;
    if (view_oct == 8 || view_oct == 1) j_min = geo.view_j - 1;
  }
  scn.i_min = intlim(i_min - 1, 0, REGION_NI - 2);
  scn.j_min = intlim(j_min - 1, 0, REGION_NJ - 2);
  scn.i_max = intlim(i_max + 1, 0, REGION_NI - 2);
  scn.j_max = intlim(j_max + 1, 0, REGION_NJ - 2);
}

void deck_bounds(int view_oct) {
  int i_min = 0, j_min = 0, i_max = OCAST_NI - 1, j_max = OCAST_NJ - 1;
  const float ex = con.VIEW_loc_x, ey = con.VIEW_loc_y;
  // The eye's deck cell, mapped over the point counts 41 and 33.
  const int ci = region_cell(ocast_x[0][0], ocast_x[OCAST_NI - 1][0], OCAST_NI, ex);
  const int cj = region_cell(ocast_z[0][0], ocast_z[0][OCAST_NJ - 1], OCAST_NJ, ey);
  if (usr.view_code == 614) {
    const float size_i = (ocast_x[OCAST_NI - 1][0] - ocast_x[0][0]) / OCAST_NI;
    const float size_j = (ocast_z[0][OCAST_NJ - 1] - ocast_z[0][0]) / OCAST_NJ;
    if (std::fabs(size_i) > 1.0f && std::fabs(size_j) > 1.0f) {
      const int ni = static_cast<int>(fltlim(20000.0f / size_i + 1, -1000, 1000));
      const int nj = static_cast<int>(fltlim(20000.0f / size_j + 1, -1000, 1000));
      i_min = ci - ni, i_max = ci + ni, j_min = cj - nj, j_max = cj + nj;
    }
  } else {
    if (view_oct == 2 || view_oct == 3) i_min = ci - 2;
    if (view_oct == 4 || view_oct == 5) j_max = cj + 2;
    if (view_oct == 6 || view_oct == 7) i_max = ci + 2;
    if (view_oct == 8 || view_oct == 1) j_min = cj - 2;
  }
  scn.i_min = intlim(i_min, 0, OCAST_NI - 2);
  scn.j_min = intlim(j_min, 0, OCAST_NJ - 2);
  scn.i_max = intlim(i_max, 0, OCAST_NI - 2);
  scn.j_max = intlim(j_max, 0, OCAST_NJ - 2);
}

void hud_frame() {
  MACIBM_hsvline(25, con.HUD_lft, con.HUD_top, con.HUD_bot - con.HUD_top);
  MACIBM_hsvline(25, con.HUD_rgt, con.HUD_top, con.HUD_bot - con.HUD_top);
  MACIBM_hshline(25, con.HUD_lft, con.HUD_top, con.HUD_rgt - con.HUD_lft);
  MACIBM_hshline(25, con.HUD_lft, con.HUD_bot, con.HUD_rgt - con.HUD_lft);
}

void view_texts() {
  if (atc.list_shown)
    plot_atc_options(0);
  else if (atc.msg_until > msc.time_total)
    HS_plot_string(6, 25, atc_text_col(0), atc.message, 635, 1);
  else if (flt.cat_state == 27)
    HS_plot_string(345, 80, atc_text_col(1), "Space bar to launch.", 635, 1);
  else if (usr.view_code != 999)
    plot_screen_data();
}

void overlays(int view) {
  if (view == 601 || view == 602 || view == 603 || view == 625 || view == 626) {
    if (pln.HUDtype != 1 || view == 625) hud_frame();
    draw_head_up_displays(view);
    if ((pln.entype == 0 || pln.is_heli || pln.vectEQ) && flt.v > 1 && view != 626) {
      const int colour = scn.time == 1 ? 11 : (scn.time == 4 ? 27 : 29);
      const float beta = flt.beta * DEG;
      MACIBM_line(colour, 400, 230, 400 + round(50 * std::sin(beta)), intmin2(230 - round(50 * std::cos(beta)), 230), 1);
    }
  }
  if (msc.mouse_flight && view != 999) {
    MACIBM_hshline(55, 397, 110, 7);
    MACIBM_hsvline(55, 400, 107, 7);
    MACIBM_hshline(55, 300, 10, 201);
    MACIBM_hshline(55, 300, 210, 201);
    MACIBM_hsvline(55, 300, 10, 200);
    MACIBM_hsvline(55, 500, 10, 200);
  }
}

void copy_to_window(int view) {
  if (view == 999) {
    if (mnw.up[24]) MACIBM_startwind(24, 0);
    MACIBM_copytoport(1, 11, 6, 0, 5, 579, 361, 1);
    return;
  }
  if (mnw.up[0]) MACIBM_startwind(0, 0);
  if (usr.panel_hidden) {
    MACIBM_copytoport(0, 0, 17, 0, 5, 800, 563, 1);
    return;
  }
  MACIBM_copytoport(0, 0, 17, 0, 5, 800, 230, 1);
  if (pln.is_heli) MACIBM_copytoport(0, 0, 17, 629, 230, 800, 563, 1);
}

}  // namespace

void reset_scene_memory() { mem = scene_memory{}; }

void sort_obs_twr() {
  const float V = wth.visibility, ex = con.VIEW_loc_x, ey = con.VIEW_loc_y;
  struct near_building {
    float dist;
    int b;
  };
  static near_building near[BLDG_MAX];
  int n = 0;
  for (int b = 0; b < BLDG_MAX; b++) {
    if (!bldg_type[b]) continue;
    const float dist = pythag(bldg_x[b] - ex, bldg_z[b] - ey);
    if (dist < V) near[n++] = {dist, b};
  }
  std::stable_sort(near, near + n, [](const near_building& p, const near_building& q) { return p.dist < q.dist; });
  // Of buildings at one distance only the first in the table is drawn.
  scn.obs_last = -1;
  for (int k = 0; k < n; k++)
    if (k == 0 || near[k].dist > near[k - 1].dist) obs_sorted[++scn.obs_last] = near[k].b;
  for (int t = 0; t < TWR_MAX; t++) twr_seen[t] = twr_type[t] != 0 && pythag(twr_x[t] - ex, twr_z[t] - ey) < V;
}

void set_bounds(int view_oct) {
  scn.outer_is_i = (view_oct == 2 || view_oct == 3 || view_oct == 6 || view_oct == 7) ? 1 : 0;
  scn.quad = (intlim(view_oct, 1, 8) + 1) / 2;
  bool terrain;
  if (wth.cloud_type == 0 || scn.belowbases)
    terrain = true;
  else if (scn.abovetops)
    terrain = false;
  else
    terrain = flt.vu <= 0;
  if (terrain)
    terrain_bounds(view_oct);
  else
    deck_bounds(view_oct);

  int i_first, i_end, i_step, j_first, j_end, j_step;
  axis_order(scn.i_min, scn.i_max, scn.quad == 3 || scn.quad == 4, &i_first, &i_end, &i_step);
  axis_order(scn.j_min, scn.j_max, scn.quad == 2 || scn.quad == 3, &j_first, &j_end, &j_step);
  if (scn.outer_is_i) {
    scn.outer_first = i_first, scn.outer_end = i_end, scn.outer_step = i_step;
    scn.inner_first = j_first, scn.inner_end = j_end, scn.inner_step = j_step;
  } else {
    scn.outer_first = j_first, scn.outer_end = j_end, scn.outer_step = j_step;
    scn.inner_first = i_first, scn.inner_end = i_end, scn.inner_step = i_step;
  }
}

void start_looking() {
  const int view = usr.view_code;
  // Before start-up chooses the first view there is nothing to look at.
  if (view == 0) return;
  // 1. Paging (the overcast sectors and region lists of a new side follow with their own steps).
  // A start or relocation places the aircraft without its latitude and longitude, which only the
  // flight step keeps: take them from the position so the region does not page on stale values.
  flt.lat = lat_with_y(static_cast<float>(flt.loc_y));
  flt.lon = lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y));
  const int shifted = page_tiles();

  // 3..6. Camera. An eye that lost its place (a position that was not a number) starts again at
  // the aircraft rather than easing from nowhere for ever.
  if (!std::isfinite(con.VIEW_loc_x) || !std::isfinite(con.VIEW_loc_y) || !std::isfinite(con.VIEW_loc_z)) {
    con.VIEW_loc_x = static_cast<float>(flt.loc_x);
    con.VIEW_loc_y = static_cast<float>(flt.loc_y);
    con.VIEW_loc_z = static_cast<float>(flt.loc_z);
  }
  place_camera(view);
  int tri = 0;
  find_local_h(con.VIEW_loc_x, con.VIEW_loc_y, &mem.zmin, &geo.view_i, &geo.view_j, &tri);
  if (con.VIEW_loc_z < mem.zmin + 2) con.VIEW_loc_z = mem.zmin + 2;
  aim_camera(view);
  con.sinVIEWthe = std::sin(scn.VIEW_the), con.cosVIEWthe = std::cos(scn.VIEW_the);
  con.sinVIEWpsi = std::sin(scn.VIEW_psi), con.cosVIEWpsi = std::cos(scn.VIEW_psi);
  con.sinVIEWphi = std::sin(scn.VIEW_phi), con.cosVIEWphi = std::cos(scn.VIEW_phi);

  // 7, 8. Cloud position and view octant.
  const bool clouds = wth.cloud_type != 0;
  scn.abovetops = clouds && con.VIEW_loc_z > wth.cloud_tops;
  scn.belowbases = clouds && con.VIEW_loc_z < wth.cloud_base;
  const int heading = view_heading(view);
  const int octant = 1 + heading / 45;

  // 9. Palette, only when what it depends on changed.
  const int panel_lights = fal.works[ITEM_PANEL_LIGHTS];
  if (scn.abovetops != mem.abovetops || wth.cloud_type != mem.cloud_type || scn.time != mem.lighting ||
      wth.temp_sl != mem.temp_sl || scn.lamp != mem.lamp || panel_lights != mem.panel_lights ||
      pln.paneltype != mem.paneltype)
    set_palette_for_conditions(0);
  mem.lighting = scn.time;
  mem.temp_sl = wth.temp_sl;
  mem.lamp = scn.lamp;
  mem.panel_lights = panel_lights;
  mem.paneltype = pln.paneltype;

  // 10. Obstacle order.
  if ((scn.belowbases || !clouds) &&
      (obs_resort || std::fabs(con.VIEW_loc_x - mem.sort_x) > 200 || std::fabs(con.VIEW_loc_y - mem.sort_y) > 200)) {
    sort_obs_twr();
    mem.sort_x = con.VIEW_loc_x;
    mem.sort_y = con.VIEW_loc_y;
    obs_resort = 0;
  }

  // 11. Visible bounds.
  const int vis_nm = static_cast<int>(wth.visibility * con.mtrstonm);
  if (scn.abovetops != mem.abovetops || scn.belowbases != mem.belowbases || wth.cloud_type != mem.cloud_type ||
      geo.view_i != mem.view_i || geo.view_j != mem.view_j || octant != mem.octant || view != mem.view_code ||
      vis_nm != mem.vis_nm || shifted)
    set_bounds(octant);
  mem.view_i = geo.view_i, mem.view_j = geo.view_j;
  mem.vis_nm = vis_nm, mem.octant = octant, mem.view_code = view;

  // 12. Crossing the cloud tops or bases changes the time step.
  if (clouds && mem.cloud_type != 0 && msc.frame_ctr > 0) {
    if (scn.abovetops != mem.abovetops)
      msc.dt = scn.abovetops ? fltmin2(msc.dt * 2, 0.1f) : fltmax2(msc.dt * 0.5f, 0.025f);
    if (scn.belowbases != mem.belowbases)
      msc.dt = scn.belowbases ? fltmin2(msc.dt * 4, 0.1f) : fltmax2(msc.dt * 0.25f, 0.025f);
  }
  mem.abovetops = scn.abovetops;
  mem.belowbases = scn.belowbases;
  mem.cloud_type = wth.cloud_type;

  // 13. Runways of the local airport ahead of the view.
  const int apt = msc.start_apt;
  if (geo.apt_last >= 0 && apt >= 0 && apt < APT_MAX)
    for (int r = 0; r <= intmin2(geo.rwy_last, RWY_MAX - 1); r++)
      scn.rway_ahead[r] = std::abs(intwrap(heading - apt_hdng[apt][r], -179, 180)) < 90;

  // 14..17. Effective visibility, haze distances, visibility class, sky colour.
  const float E = effective_visibility(view);
  wth.vis_eff = E;
  wth.haze_near = 0.1f * E;
  wth.haze_far = 1.5f * E;
  wth.lite_all = 0.5f * E;
  wth.lite_half = E;
  wth.lite_eighth = 1.5f * E;
  const float E_nm = E * con.mtrstonm;
  scn.vis_class = scn.abovetops ? 0 : E_nm > 3 ? 0 : E_nm > 2 ? 1 : E_nm > 1 ? 2 : 3;
  if (wth.strike_on && wth.strike_flash) {
    if (!scn.abovetops) scn.sky_col = 55;
  } else {
    scn.sky_col = (!clouds || scn.abovetops) ? 62 : 63;
  }

  // 18. The ship drawing sets the deck contacts again this frame.
  geo.on_carrier = 0;
  geo.on_frigate = 0;

  // 19. Screen mapping, the cleared view surface and the clip rectangle.
  const int window_view = view == 999 ? 1 : 0;
  if (!mem.mon_given || window_view != mem.mon_window_view || pln.is_heli != mem.mon_heli) {
    set_mon(window_view, 1.0f);
    mem.mon_given = 1;
    mem.mon_window_view = window_view;
    mem.mon_heli = pln.is_heli;
  }
  const int w = window_view;
  if (!gw_inuse[w]) return;
  MACIBM_settogworld(w, con.gwor_x_size, con.gwor_y_size, scn.sky_col, 1);
  X_LFT = con.off_int_lft;
  X_RGT = con.off_int_rgt;
  Y_TOP = con.off_int_top;
  Y_BOT = con.off_int_bot;

  // 20..24. The scene far to near: the night sky; terrain, runways, their lights, buildings and
  // towers; clouds above or precipitation on the windshield; traffic, lightning, the flight path and
  // the aircraft.
  if (((!clouds && wth.visibility > 3 * con.nmtomtrs) || scn.abovetops) && (scn.time == 3 || scn.time == 4))
    plotnightsky();
  if (!clouds || scn.belowbases) {
    plot_terrain();
    plot_runway_passes();
    plot_runway_light_passes();
    no_haze = 0;
    geo.on_roof = 0;
    plot_buildings_and_towers();
  }
  if (scn.abovetops) plot_ocastclouds();
  else if (wth.storm_level > 1 && view != 999) do_window_precip();
  draw_traffic();
  manage_strike();
  if (view == 999) plot_flight_path();
  if (outside_view(view) || view == 999) draw_own_aircraft();

  // 25, 26. Head-up frame, sideslip line, mouse-flight box.
  overlays(view);

  // 27. Texts: the controller's option list or message, or the catapult's prompt.
  view_texts();

  // 28. Into the window.
  copy_to_window(view);

  // 29. The catapult lets go once the aircraft has left the deck.
  if (!geo.on_carrier && flt.cat_state == 28) flt.cat_state = 29;
}
