// The aircraft drawing as the simulator shows it.
#include "plane_shaded.h"

#include <cmath>

#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "initgen.h"
#include "night_sky.h"
#include "scene_palette.h"
#include "scn.h"

namespace {

constexpr int PROPELLER_COLOUR = 11;
// The tip lights take the lights' own entries, as the lights of the ground do: the panel's night
// lighting turns its green (12) red.
constexpr int LEFT_TIP_RED = LIGHT_LIGHT_RED;
constexpr int RIGHT_TIP_GREEN = LIGHT_GREEN;
// The fuselage beacon sits at its middle station, on the bottom radial.
constexpr int BEACON_STATION = 4, BEACON_RADIAL = 4;

void light_at(int b, int s, int r, int colour) { heavy_light(tran_x[b][s][r], tran_y[b][s][r], tran_z[b][s][r], colour); }

// The aircraft's shade `ramp` (an index of the grey ramp 22..33, lightest at 33) as a grey of the
// scene palette: the panel's lighting recolours the ramp itself at night, while the scene greys
// follow only the time of day, as the buildings beside the aircraft do.
int scene_grey(int ramp) {
  if (ramp >= 30) return PAL_HAZE_FIRST + 15;  // light grey
  if (ramp >= 26) return PAL_HAZE_FIRST + 16;  // mid grey
  return PAL_HAZE_FIRST + 17;                  // dark grey
}

// The shades of the grey ramp by the lighting; the outlines are drawn in the scene grey at once.
void shaded_colours() {
  fuse_col = 33 - scn.time;
  wing_col = fuse_col - 3;
  line_col = scene_grey(fuse_col - 7);
}

void shaded_flat_part(int b, int s, int r) {
  const int r1 = r + 1, s1 = s + 1;
  MACIBM_poly4(b <= 3 ? PROPELLER_COLOUR : scene_grey(wing_col), plot_x[b][s][r], plot_y[b][s][r], plot_x[b][s][r1],
               plot_y[b][s][r1], plot_x[b][s1][r1], plot_y[b][s1][r1], plot_x[b][s1][r], plot_y[b][s1][r], 1);
  // The tip of the leading edge carries the lights.
  if (b == 4) light_at(b, s, r1, LEFT_TIP_RED);
  if (b == 5) light_at(b, s, r1, RIGHT_TIP_GREEN);
  if (b == 10 || b == 11) light_at(b, s, r1, pulse_color(0));
}

void shaded_body_triangle(int b, int s, int r, int triangle, int x1, int y1, int x2, int y2, int x3, int y3,
                          int colour) {
  MACIBM_poly3(scene_grey(colour), x1, y1, x2, y2, x3, y3, 1);
  if (b == 12 && s == BEACON_STATION && r == BEACON_RADIAL && triangle == 2)
    light_at(b, BEACON_STATION, BEACON_RADIAL, pulse_color(0));
}

// Edges included: the pixel box's right and bottom edges are the last column and row of the view.
int shaded_zoom_out(int px, int py) {
  if (px >= con.off_int_lft && px <= con.off_int_rgt && py >= con.off_int_top && py <= con.off_int_bot) return 0;
  set_mon(-1, 0.5f);
  return 1;
}

}  // namespace

const plane_rendering simulator_shaded = {shaded_colours, shaded_flat_part, shaded_body_triangle, 1, shaded_zoom_out,
                                          nullptr};

void set_aircraft_pose(float east, float north, float up, float the, float psi, float phi) {
  con.PLAN_loc_x = east;
  con.PLAN_loc_y = north;
  con.PLAN_loc_z = up;
  con.sinPLANthe = std::sin(the), con.cosPLANthe = std::cos(the);
  con.sinPLANpsi = std::sin(psi), con.cosPLANpsi = std::cos(psi);
  con.sinPLANphi = std::sin(phi), con.cosPLANphi = std::cos(phi);
}

void draw_own_aircraft() {
  drplane_rendering = &simulator_shaded;
  plot_plane();
}
