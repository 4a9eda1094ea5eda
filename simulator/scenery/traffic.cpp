// Traffic: placement, motion and lights.
#include "traffic.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "local_coords.h"
#include "night_sky.h"
#include "projection.h"
#include "region.h"
#include "scn.h"
#include "wth.h"

float traf_x[TRAFFIC_COUNT][TRAFFIC_POINTS];
float traf_z[TRAFFIC_COUNT][TRAFFIC_POINTS];
float traf_y[TRAFFIC_COUNT][TRAFFIC_POINTS];
float traf_speed[TRAFFIC_COUNT];
int traf_hdng[TRAFFIC_COUNT];

namespace {

// Half span and tail arm of the outline lights, and how far below the aircraft point they hang (m).
constexpr float OUTLINE_ARM = 20.0f;
constexpr float OUTLINE_DROP = 2.0f;

bool valid_index(int t) { return t >= 0 && t < TRAFFIC_COUNT; }

// Forward is (s, c) and right is (c, -s). At heading 90 the left light lies 20 m north of the
// aircraft, the right one 20 m south and the tail light 20 m west.
void place_outline(int t) {
  const float s = isin(traf_hdng[t]), c = icos(traf_hdng[t]);
  const float x = traf_x[t][0], z = traf_z[t][0], y = traf_y[t][0] - OUTLINE_DROP;
  const float east[3] = {x - OUTLINE_ARM * c, x + OUTLINE_ARM * c, x - OUTLINE_ARM * s};
  const float north[3] = {z + OUTLINE_ARM * s, z - OUTLINE_ARM * s, z - OUTLINE_ARM * c};
  for (int p = 1; p < TRAFFIC_POINTS; p++) {
    traf_x[t][p] = east[p - 1];
    traf_z[t][p] = north[p - 1];
    traf_y[t][p] = y;
  }
}

}  // namespace

// Sets point 0 only; the outline points are derived from it by place_outline in move_traffic.
void make_a_plane(int t, int initial) {
  if (!valid_index(t)) return;
  const int bearing = intrand(0, 359);
  const float d = (initial ? fltrand(0, TRAFFIC_RANGE_NM) : TRAFFIC_RANGE_NM) * con.nmtomtrs;
  traf_x[t][0] = static_cast<float>(flt.loc_x) + isin(bearing) * d;
  traf_z[t][0] = static_cast<float>(flt.loc_y) + icos(bearing) * d;
  const float feet = fltrand(500, 30000);
  traf_y[t][0] = feet * con.fttomtrs;
  // Speed rises with height: 200 kt at 500 ft, 400 kt at 15,250 ft, 600 kt at 30,000 ft.
  traf_speed[t] = interp(500, 200, 30000, 600, feet) * con.ktstomsc;
  // The bearing runs from the user to the aircraft, so adding 180 turns it back. Bearing 350 gives
  // 485..575, which wraps to 125..215.
  traf_hdng[t] = intwrap(bearing + 180 + intrand(-45, 45), 0, 359);
}

void move_traffic(float dt) {
  const float range = TRAFFIC_RANGE_NM * con.nmtomtrs;
  for (int t = 0; t < TRAFFIC_COUNT; t++) {
    traf_x[t][0] += traf_speed[t] * isin(traf_hdng[t]) * dt;
    traf_z[t][0] += traf_speed[t] * icos(traf_hdng[t]) * dt;
    const int i = nearest_region_point(grid_x[0][0], grid_x[REGION_NI - 1][REGION_NJ - 1], REGION_NI, traf_x[t][0]);
    const int j = nearest_region_point(grid_z[0][0], grid_z[REGION_NI - 1][REGION_NJ - 1], REGION_NJ, traf_z[t][0]);
    // The clearance only lifts: past a ridge the aircraft keeps its new height until it is
    // re-made. This precedes place_outline so that the lights take the final height.
    if (traf_y[t][0] < grid_y[i][j] + TRAFFIC_CLEARANCE) traf_y[t][0] = grid_y[i][j] + TRAFFIC_CLEARANCE;
    const float away = pythag(traf_x[t][0] - static_cast<float>(flt.loc_x), traf_z[t][0] - static_cast<float>(flt.loc_y));
    if (away > range)
      make_a_plane(t, 0);
    else
      place_outline(t);
  }
}

void draw_a_plane(int t) {
  if (!valid_index(t)) return;
  static const int colours[TRAFFIC_POINTS] = {0, 18, 57, 55};
  // Counting down draws the beacon last, on top of outline lights that fall on the same pixels.
  for (int p = TRAFFIC_POINTS - 1; p >= 0; p--) {
    float ax, ay, az;
    xfrm_SCENE(traf_x[t][p] - con.VIEW_loc_x, traf_z[t][p] - con.VIEW_loc_y, traf_y[t][p] - con.VIEW_loc_z, &ax, &ay,
               &az);
    // Written as a negated range so that a depth that is not a number is skipped too.
    if (!(ay > HITHER_DEPTH && ay < wth.lite_eighth)) continue;
    int px = 0, py = 0;
    if (!find_pxy(ax, ay, az, &px, &py)) continue;
    if (p > 0) {
      MACIBM_hspoint(colours[p], px, py);
      continue;
    }
    light_block(pulse_color(t), px, py, 2);
  }
}

void draw_traffic() {
  for (int t = 0; t < TRAFFIC_COUNT; t++) {
    const float y = traf_y[t][0];
    // An aircraft inside the layer is hidden from both sides, and a viewer who is neither above
    // the tops nor below the bases sees none.
    if (wth.cloud_type == 0 || (scn.abovetops && y > wth.cloud_tops) || (scn.belowbases && y < wth.cloud_base))
      draw_a_plane(t);
  }
}
