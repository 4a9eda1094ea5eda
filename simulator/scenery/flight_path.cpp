// The flight-path view.
#include "flight_path.h"

#include <cmath>
#include <cstdint>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "frame.h"
#include "joystick.h"
#include "keys.h"
#include "msc.h"
#include "plane_shaded.h"
#include "pth.h"
#include "scene.h"
#include "scn.h"
#include "usr.h"
#include "weather.h"
#include "wth.h"

namespace {

// The weather settings saved while the view is open.
float old_rain_tstm = 1;
int old_cld_type = 0;
bool weather_saved = false;

// Frame-rate watch of the view's visibility.
uint32_t last_time = 0;
bool clock_started = false;
int ctr = 0;

// Centre and reach of the recorded points; without any, the aircraft's own place.
void find_path_centre() {
  double sx = 0, sz = 0, sy = 0;
  int n = 0;
  for (int p = 0; p < PATH_POINTS; p++)
    if (pth.pt_valid[p]) {
      sx += pth.pt[p].x, sz += pth.pt[p].z, sy += pth.pt[p].y;
      n++;
    }
  if (n == 0) {
    pth.ctr_x = static_cast<float>(flt.loc_x);
    pth.ctr_z = static_cast<float>(flt.loc_y);
    pth.ctr_y = static_cast<float>(flt.loc_z);
  } else {
    pth.ctr_x = static_cast<float>(sx / n);
    pth.ctr_z = static_cast<float>(sz / n);
    pth.ctr_y = static_cast<float>(sy / n);
  }
  float reach = 0;
  for (int p = 0; p < PATH_POINTS; p++)
    if (pth.pt_valid[p]) reach = fltmax2(reach, pythag(pth.pt[p].x - pth.ctr_x, pth.pt[p].z - pth.ctr_z));
  pth.radius = reach + 4000;
}

struct ratio_point {
  float x, z;  // view ratios across and up
};

bool in_ratio_window(const ratio_point& p) {
  return p.x >= con.rat_lft && p.x <= con.rat_rgt && p.z >= con.rat_top && p.z <= con.rat_bot;
}

// Pulls `p` onto the ratio window along the line towards `other`, edge by edge: right, left,
// the upper bound, the lower bound.
void pull_onto_window(ratio_point& p, const ratio_point& other) {
  auto across = [&](float edge) {
    p.z = interp(p.x, p.z, other.x, other.z, edge);
    p.x = edge;
  };
  auto up = [&](float edge) {
    p.x = interp(p.z, p.x, other.z, other.x, edge);
    p.z = edge;
  };
  if (p.x > con.rat_rgt) across(con.rat_rgt);
  if (p.x < con.rat_lft) across(con.rat_lft);
  if (p.z > con.rat_bot) up(con.rat_bot);
  if (p.z < con.rat_top) up(con.rat_top);
}

// A recorded point in view ratios; false when it lies within the near plane or behind the eye.
bool to_ratios(const pathpoint& pt, ratio_point* r) {
  float x, depth, z;
  xfrm_SCENE(pt.x - con.VIEW_loc_x, pt.z - con.VIEW_loc_y, pt.y - con.VIEW_loc_z, &x, &depth, &z);
  if (!(depth > 3)) return false;
  r->x = x / depth;
  r->z = z / depth;
  return std::isfinite(r->x) && std::isfinite(r->z);
}

}  // namespace

void start_movie() {
  // A second call while the view is open must not save the view's own cleared weather over the
  // pilot's.
  if (!weather_saved) {
    old_rain_tstm = wth.storm_level;
    old_cld_type = wth.cloud_type;
    weather_saved = true;
  }
  wth.storm_level = 1;
  wth.cloud_type = 0;
  limwx();
  // A bolt showing at this moment would otherwise hold the replay's sky in its flash.
  wth.strike_on = 0;
  wth.strike_flash = 0;

  MACIBM_startwind(PATH_WINDOW, 1);
  if (gw_inuse[PATH_SURFACE]) MACIBM_disposegworld(PATH_SURFACE);
  MACIBM_initgworld(PATH_SURFACE, PATH_SURFACE_W, PATH_SURFACE_H);
  MACIBM_bitmap(0, 0, PATH_BITMAP);

  usr.view_code = 999;
  usr.panel_hidden = 1;

  const pathpoint& first = pth.pt[0];
  const pathpoint& tenth = pth.pt[10];
  msc.path_cam_x = first.x;
  msc.path_cam_z = first.z;
  msc.path_cam_y = first.y;
  scn.VIEW_the = 0;
  scn.VIEW_psi = std::atan2(tenth.x - first.x, tenth.z - first.z);
  scn.VIEW_phi = 0;
  pth.vis_fac = 1;
  find_path_centre();
  pth.rp_index = intrange(pth.wr_index, 0, PATH_POINTS - 1) ? pth.wr_index : 0;
  path_view_key('C');  // the orbit key once: the camera out on the circle round the path
  msc.path_cam_y = pth.ctr_y + 0.1f * pth.radius;
  ctr = 0;
  clock_started = false;
  cal_stick();
}

void play_movie() {
  static float joy_ptch, joy_roll, joy_hdng, joy_thro;
  MACIBM_getjoy(&joy_ptch, &joy_roll, &joy_hdng, &joy_thro, 0, 0, 0);
  const float dt = msc.dt;
  scn.VIEW_the = fltlim(scn.VIEW_the + joy_ptch * dt * 2, -con.pid2, con.pid2);
  scn.VIEW_psi = fltwrap(scn.VIEW_psi + joy_roll * dt * 4, -con.pi, con.pi);
  start_looking();

  // Every 15 frames: when they took longer than a second, the view's visibility (and with it
  // the scenery drawn) shrinks, and grows again when they were quick.
  const uint32_t now = frame_clock_ms();
  if (!clock_started) {
    last_time = now;
    clock_started = true;
  }
  if (++ctr < 15) return;
  ctr = 0;
  const float realtime = fltmax2(static_cast<float>(now - last_time) / 1000.0f, 0.001f);
  const float simtime = 1;
  pth.vis_fac = fltlim(pth.vis_fac / std::sqrt(realtime / simtime), 0.5f, 2.0f);
  const float least = 7 * con.nmtomtrs;
  if (wth.visibility > 0 && wth.visibility * pth.vis_fac < least) pth.vis_fac = least / wth.visibility;
  last_time = now;
}

void stop_movie() {
  if (gw_inuse[PATH_SURFACE]) MACIBM_disposegworld(PATH_SURFACE);
  usr.view_code = 601;
  usr.panel_hidden = 0;
  if (weather_saved) {
    wth.storm_level = old_rain_tstm;
    wth.cloud_type = old_cld_type;
    weather_saved = false;
  }
  limwx();
  // The panel comes back: the main window paints it afresh.
  if (mnw.up[0]) MACIBM_invalwind(0);
  cal_stick();
}

void plot_flight_path() {
  for (int c = 1; c < PATH_POINTS; c++) {
    if (!pth.pt_valid[c - 1] || !pth.pt_valid[c]) continue;
    ratio_point a, b;
    if (!to_ratios(pth.pt[c - 1], &a) || !to_ratios(pth.pt[c], &b)) continue;
    if (!in_ratio_window(a) && !in_ratio_window(b)) continue;
    const ratio_point a0 = a, b0 = b;
    if (!in_ratio_window(a)) pull_onto_window(a, b0);
    if (!in_ratio_window(b)) pull_onto_window(b, a0);
    const int colour = c % 3 == 0 ? 23 : 19;
    const int x1 = XFRM_x(a.x), y1 = XFRM_y(a.z), x2 = XFRM_x(b.x), y2 = XFRM_y(b.z);
    MACIBM_line(colour, x1, y1, x2, y2, 1);
    MACIBM_line(colour, x1, y1 + 1, x2, y2 + 1, 1);
  }
}

void set_replay_pose() {
  const int index = intrange(pth.rp_index, 0, PATH_POINTS - 1) ? pth.rp_index : 0;
  const pathpoint& p = pth.pt[index];
  set_aircraft_pose(p.x, p.z, p.y, p.the, p.psi, p.phi);
}

void plot_path_window() {
  MACIBM_bitmap(0, 0, PATH_BITMAP);
  if (gw_inuse[PATH_SURFACE]) MACIBM_copytoport(PATH_SURFACE, 11, 6, 0, 5, 579, 361, 1);
}
