// Carrier and frigate: deck contact, the arresting cables, the faceted models and their lights,
// and the carrier's landing aids in the navaid table.
//
// The ships keep their view-space points in their own scratch arrays rather than in slots of the
// terrain's projected point grid, so a terrain cell drawn after a ship in the same frame still
// finds its own corners there.
#include "ships.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "night_sky.h"
#include "local_coords.h"
#include "msc.h"
#include "pnl.h"
#include "primitives.h"
#include "projection.h"
#include "region.h"
#include "shp.h"

namespace {

constexpr int NAV_LOCALIZER = 4, NAV_GLIDESLOPE = 6;
constexpr int CARRIER_RADIO_MHZ = 108;
constexpr int CARRIER_GLIDESLOPE_HEADING = 4;
// The radios stand this far beyond the first centre-line light along the landing deck (m).
constexpr float CARRIER_RADIO_ARM = 80.0f;
constexpr int CENTRE_LINE_FIRST_LIGHT = 41;
constexpr int LENS_MIDDLE_LIGHT = 70;
constexpr float LENS_GLIDE_DEG = 3.5f;
constexpr int DECK_MARKS_USED = 27;
constexpr int CARRIER_CABLES = 5;
constexpr int CARRIER_DECK_LIGHTS = 68;  // the deck rows and the lens's datum lights

// Frigate helicopter deck: the circle of lights round its centre and the four beacons (ship axes).
constexpr float PAD_CENTRE_Y = -55.0f, PAD_Z = 10.0f;
constexpr float PAD_LIGHT_RADIUS = 12.0f, PAD_BEACON_RADIUS = 16.8f;
constexpr int PAD_LIGHTS = 36;

// Ship scratch points in view axes: rows by columns, like the carrier's largest table.
view_point pts[12][4];

// A world point relative to the eye, into view axes.
view_point to_view(float east, float north, float up) {
  view_point p;
  xfrm_SCENE(east - con.VIEW_loc_x, north - con.VIEW_loc_y, up - con.VIEW_loc_z, &p.x, &p.y, &p.z);
  return p;
}

// The user's aircraft inside the clockwise polygon (east, north points), edge by edge.
bool aircraft_inside(const float* east, const float* north, int count) {
  return inside_cw_polygon(east, north, count, static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), 0) != 0;
}

bool aircraft_on_deck_polygon(float x_cg, float y_cg, const int* points, int count) {
  float east[6], north[6];
  for (int k = 0; k < count; k++) {
    east[k] = x_cg + shp.deck_x[points[k]][1];
    north[k] = y_cg + shp.deck_y[points[k]][1];
  }
  return aircraft_inside(east, north, count);
}

// One pixel (or a 2-by-2 block) for a light at a view-space point, when thinning and the view allow.
void deck_light(const view_point& p, int number, int colour, bool block) {
  if (!show_light(p.y, number)) return;
  int px = 0, py = 0;
  if (!find_pxy(p.x, p.y, p.z, &px, &py)) return;
  light_block(colour, px, py, block ? 2 : 1);
}

void carrier_deck_contact(float x_cg, float y_cg, float z_cg) {
  static const int main_deck[6] = {0, 1, 2, 3, 4, 5};
  static const int left_overhang[4] = {6, 7, 8, 1};
  static const int right_overhang[4] = {4, 10, 11, 9};
  if (aircraft_on_deck_polygon(x_cg, y_cg, main_deck, 6) || aircraft_on_deck_polygon(x_cg, y_cg, left_overhang, 4) ||
      aircraft_on_deck_polygon(x_cg, y_cg, right_overhang, 4)) {
    geo.on_carrier = 1;
    geo.carrier_deck_h = z_cg + shp.deck_z[0][1];
  }
}

void arresting_cables(float x_cg, float y_cg) {
  if (flt.cable_caught) {
    // Rolling backwards frees the hook.
    if (std::fabs(flt.beta) > 90) flt.cable_caught = 0;
    return;
  }
  if (!pnl.hook_on || !flt.on_ground || !(std::fabs(flt.beta) < 90) || !(flt.kias > 10)) return;
  const float east[4] = {x_cg + shp.seg_x[0][0], x_cg + shp.seg_x[CARRIER_CABLES - 1][0],
                         x_cg + shp.seg_x[CARRIER_CABLES - 1][1], x_cg + shp.seg_x[0][1]};
  const float north[4] = {y_cg + shp.seg_y[0][0], y_cg + shp.seg_y[CARRIER_CABLES - 1][0],
                          y_cg + shp.seg_y[CARRIER_CABLES - 1][1], y_cg + shp.seg_y[0][1]};
  if (!aircraft_inside(east, north, 4)) return;
  if (!(fltrand(0, 2 * msc.dt) < 0.9f)) return;
  flt.cable_caught = 1;
  shp.cable_pull = sqr(flt.v / 2) * 2 / 100;
}


void carrier_hull_and_edge(float x_cg, float y_cg, float z_cg) {
  for (int p = 0; p < SHIP_HULL_PTS; p++)
    for (int c = 0; c < 2; c++)
      pts[p][c] = to_view(x_cg + shp.hull_x[p][c], y_cg + shp.hull_y[p][c], z_cg + shp.hull_z[p][c]);
  for (int i = 0; i < SHIP_HULL_PTS; i++) {
    const int n = (i + 1) % SHIP_HULL_PTS;
    facet4_normal(pts[i][0], pts[n][0], pts[n][1], pts[i][1], 81, 0);
  }
  for (int p = 0; p < SHIP_DECK_PTS; p++)
    for (int c = 0; c < 2; c++)
      pts[p][c] = to_view(x_cg + shp.deck_x[p][c], y_cg + shp.deck_y[p][c], z_cg + shp.deck_z[p][c]);
  static const int outline[12][2] = {{0, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 2},  {2, 3},
                                     {3, 4}, {4, 10}, {10, 11}, {11, 9}, {9, 5}, {5, 0}};
  for (const auto& e : outline) facet4_normal(pts[e[0]][0], pts[e[1]][0], pts[e[1]][1], pts[e[0]][1], 80, 0);
}

// The deck seen from above: surface, markings, lights, the lens's ball and the line segments. The
// deck's upper points are still in pts from the edge.
void carrier_deck_top(float x_cg, float y_cg, float z_cg) {
  static const int surface[4][4] = {{0, 1, 4, 5}, {1, 2, 3, 4}, {6, 7, 8, 1}, {9, 4, 10, 11}};
  for (const auto& q : surface) facet4_both_sides(pts[q[0]][1], pts[q[1]][1], pts[q[2]][1], pts[q[3]][1], 82);

  for (int m = 0; m < DECK_MARKS_USED; m++) {
    view_point c[4];
    for (int k = 0; k < 4; k++)
      c[k] = to_view(x_cg + shp.deck_mark_x[m][k], y_cg + shp.deck_mark_y[m][k], z_cg + shp.deck_mark_z[m][k]);
    facet4_both_sides(c[0], c[1], c[2], c[3], shp.deck_mark_col[m]);
  }

  for (int n = 0; n < CARRIER_DECK_LIGHTS; n++)
    deck_light(to_view(x_cg + shp.deck_lite_x[n], y_cg + shp.deck_lite_y[n], z_cg + shp.deck_lite_z[n]), n,
               shp.deck_lite_col[n], false);

  const float lens_x = x_cg + shp.lens_x, lens_y = y_cg + shp.lens_y, lens_z = z_cg + shp.lens_z;
  const float dz = static_cast<float>(flt.loc_z) - lens_z;
  const float r = pythag(static_cast<float>(flt.loc_x) - lens_x, static_cast<float>(flt.loc_y) - lens_y);
  const int k = lens_ball_light(std::atan2(dz, r) * con.radtodeg);
  deck_light(to_view(x_cg + shp.deck_lite_x[k], y_cg + shp.deck_lite_y[k], z_cg + shp.deck_lite_z[k]), k,
             shp.deck_lite_col[k], true);

  for (int s = 0; s < SHIP_SEGS; s++)
    thr_line(x_cg + shp.seg_x[s][0], y_cg + shp.seg_y[s][0], z_cg + shp.seg_z[s][0], x_cg + shp.seg_x[s][1],
             y_cg + shp.seg_y[s][1], z_cg + shp.seg_z[s][1], s < CARRIER_CABLES ? 81 : 80);
}

void carrier_island(float x_cg, float y_cg, float z_cg) {
  for (int i = 0; i < SHIP_ISLAND; i++)
    for (int j = 0; j < 4; j++) pts[i][j] = to_view(x_cg + shp.isl_x[i][j], y_cg + shp.isl_y[i][j], z_cg + shp.isl_z[i][j]);
  for (int i = 0; i < SHIP_ISLAND - 1; i++)
    for (int j = 0; j < 4; j++) {
      const int j1 = (j + 1) % 4;
      facet4_normal(pts[i][j], pts[i][j1], pts[i + 1][j1], pts[i + 1][j], shp.isl_col[i], 0);
    }
  const int top = SHIP_ISLAND - 1;
  facet4_normal(pts[top][0], pts[top][1], pts[top][2], pts[top][3], 82, 0);
}

void set_carrier_slot(int n, int type, float lat, float lon, float elevation, int heading) {
  nav_type[n] = type;
  nav_lat[n] = lat;
  nav_lon[n] = lon;
  nav_z[n] = elevation;
  nav_f1[n] = CARRIER_RADIO_MHZ;
  nav_f2[n] = 0;
  nav_hdng[n] = heading;
  nav_inreg[n] = 1;
  std::memcpy(nav_id[n], "----", 5);
  std::snprintf(nav_name[n], NAME_LEN, "%s", "USS Enterprise");
}

// The ship points of the frigate: deck (column 1) and waterline (column 0), ship axes.
constexpr float FRIGATE_DECK[9][3] = {{-13.5f, -80, 10}, {-15, -24, 10}, {-15, -24, 12}, {-13.5f, 80, 12}, {0, 112, 13},
                                      {13.5f, 80, 12},   {15, -24, 12},  {15, -24, 10},  {13.5f, -80, 10}};
constexpr float FRIGATE_WATERLINE[9][3] = {{-12, -80, 0},  {-13.5f, -24, 0}, {-13.5f, -24, 0},
                                           {-12, 56, 0},   {0, 88, 0},       {12, 56, 0},
                                           {13.5f, -24, 0}, {13.5f, -24, 0},  {12, -80, 0}};

void set_boat_transform(float x_cg, float y_cg, float z_cg) {
  con.sinBOATpsi = std::sin(geo.boat_psi), con.cosBOATpsi = std::cos(geo.boat_psi);
  con.sinBOATthe = std::sin(geo.boat_the), con.cosBOATthe = std::cos(geo.boat_the);
  con.sinBOATphi = std::sin(geo.boat_phi), con.cosBOATphi = std::cos(geo.boat_phi);
  con.BOAT_loc_x = x_cg;
  con.BOAT_loc_y = y_cg;
  con.BOAT_loc_z = z_cg;
}

view_point boat_point_in_view(float x, float y, float z) {
  float wx, wy, wz;
  xfrm_BOAT(x, y, z, &wx, &wy, &wz);
  return to_view(wx, wy, wz);
}

void frigate_pad_lights(float x_cg) {
  for (int n = 0; n < PAD_LIGHTS; n++) {
    const int a = 10 * n;
    deck_light(boat_point_in_view(PAD_LIGHT_RADIUS * isin(a), PAD_LIGHT_RADIUS * icos(a) + PAD_CENTRE_Y, PAD_Z), n, 59,
               false);
  }
  const int beacon = pulse_color(static_cast<int>(fltlim(x_cg, -1e9f, 1e9f)));
  for (int a = 45; a < 360; a += 90) {
    const view_point p =
        boat_point_in_view(PAD_BEACON_RADIUS * isin(a), PAD_BEACON_RADIUS * icos(a) + PAD_CENTRE_Y, PAD_Z);
    heavy_light(p.x, p.y, p.z, beacon);
  }
}

}  // namespace

int lens_ball_light(float glide_deg) {
  if (!std::isfinite(glide_deg)) glide_deg = 0;
  const float off = fltlim(glide_deg - LENS_GLIDE_DEG, -2.0f, 2.0f);
  return LENS_MIDDLE_LIGHT + static_cast<int>(off);
}

void publish_carrier_radios(float x_cg, float y_cg, float z_cg) {
  const int loc = geo.nav_last, gs = geo.nav_last - 1;
  if (gs < 0 || loc >= NAV_MAX) return;
  const float psi = shp.land_psi * con.degtorad;
  const float x = x_cg + shp.deck_lite_x[CENTRE_LINE_FIRST_LIGHT] + CARRIER_RADIO_ARM * std::sin(psi);
  const float y = y_cg + shp.deck_lite_y[CENTRE_LINE_FIRST_LIGHT] + CARRIER_RADIO_ARM * std::cos(psi);
  const float lat = lat_with_y(y), lon = lon_with_xy(x, y);
  const float elevation = z_cg + shp.lens_z;
  set_carrier_slot(loc, NAV_LOCALIZER, lat, lon, elevation, static_cast<int>(shp.land_psi));
  set_carrier_slot(gs, NAV_GLIDESLOPE, lat, lon, elevation, CARRIER_GLIDESLOPE_HEADING);
}

void draw_a_carr(float x_cg, float y_cg, float z_cg) {
  carrier_deck_contact(x_cg, y_cg, z_cg);
  arresting_cables(x_cg, y_cg);
  carrier_hull_and_edge(x_cg, y_cg, z_cg);
  if (z_cg + shp.deck_z[0][1] < con.VIEW_loc_z) carrier_deck_top(x_cg, y_cg, z_cg);
  carrier_island(x_cg, y_cg, z_cg);
  publish_carrier_radios(x_cg, y_cg, z_cg);
}

void draw_a_boat(float x_cg, float y_cg, float z_cg) {
  set_boat_transform(x_cg, y_cg, z_cg);
  float wx[9][2], wy[9][2], wz[9][2];
  for (int i = 0; i < 9; i++) {
    xfrm_BOAT(FRIGATE_WATERLINE[i][0], FRIGATE_WATERLINE[i][1], FRIGATE_WATERLINE[i][2], &wx[i][0], &wy[i][0], &wz[i][0]);
    xfrm_BOAT(FRIGATE_DECK[i][0], FRIGATE_DECK[i][1], FRIGATE_DECK[i][2], &wx[i][1], &wy[i][1], &wz[i][1]);
  }

  static const int pad[4] = {0, 1, 7, 8};
  float east[4], north[4];
  for (int k = 0; k < 4; k++) east[k] = wx[pad[k]][1], north[k] = wy[pad[k]][1];
  if (aircraft_inside(east, north, 4)) {
    geo.on_frigate = 1;
    geo.frig_pt[0] = x_cg;
    geo.frig_pt[1] = y_cg;
    geo.frig_pt[2] = z_cg;
  }

  // The hull meets the sea of its cell however the ship rolls and pitches.
  for (int i = 0; i < 9; i++) {
    const float rise = wz[i][1] - wz[i][0];
    if (!(std::fabs(rise) > 1e-3f)) continue;
    const float r = (wz[i][1] - z_cg) / rise;
    wx[i][0] = wx[i][1] - (wx[i][1] - wx[i][0]) * r;
    wy[i][0] = wy[i][1] - (wy[i][1] - wy[i][0]) * r;
    wz[i][0] = wz[i][1] - (wz[i][1] - wz[i][0]) * r;
  }
  for (int i = 0; i < 9; i++)
    for (int c = 0; c < 2; c++) pts[i][c] = to_view(wx[i][c], wy[i][c], wz[i][c]);

  if (facet4_normal(pts[0][1], pts[1][1], pts[7][1], pts[8][1], 82, 0)) frigate_pad_lights(x_cg);
  facet3_normal(pts[3][1], pts[4][1], pts[5][1], 81);
  facet4_normal(pts[1][1], pts[2][1], pts[6][1], pts[7][1], 80, 0);
  facet4_normal(pts[2][1], pts[3][1], pts[5][1], pts[6][1], 81, 0);
  static const int sides[7][3] = {{0, 1, 80}, {2, 3, 80}, {3, 4, 81}, {4, 5, 81}, {5, 6, 80}, {7, 8, 80}, {8, 0, 81}};
  for (const auto& s : sides) facet4_normal(pts[s[0]][0], pts[s[1]][0], pts[s[1]][1], pts[s[0]][1], s[2], 0);
}
