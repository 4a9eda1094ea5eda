// Terrain and cloud-deck drawing over the projected point grid.
#include "terrain_draw.h"

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "airport_beacon.h"
#include "night_sky.h"
#include "overcast_grid.h"
#include "primitives.h"
#include "projection.h"
#include "region.h"
#include "scene.h"
#include "scn.h"
#include "ships.h"
#include "wth.h"

namespace {

// Calls cell(i, j) for every cell in the far-to-near order set_bounds left in scn.
template <typename F>
void for_each_cell_far_to_near(F cell) {
  // A zero step would never reach the end index and the loops would not finish, so such bounds
  // draw nothing.
  if (scn.outer_step == 0 || scn.inner_step == 0) return;
  // The loops stop on equality, which lets the steps be negative; each end must lie a whole number
  // of steps from its start.
  for (int o = scn.outer_first; o != scn.outer_end; o += scn.outer_step)
    for (int n = scn.inner_first; n != scn.inner_end; n += scn.inner_step) {
      if (scn.outer_is_i)
        cell(o, n);
      else
        cell(n, o);
    }
}

void triangle_slots(int i, int j, int t, int div, int* a, int* b) {
  convert_ij_cw(i, j, t, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], div, 1, 1);
}

bool all_on_screen(const int* a, const int* b) {
  return grid_onscreen[a[0]][b[0]] && grid_onscreen[a[1]][b[1]] && grid_onscreen[a[2]][b[2]];
}

void clipped_triangle(int colour, const int* a, const int* b, int clipit, int fullscreenit) {
  any_poly3_3D(colour, grid_tran_x[a[0]][b[0]], grid_tran_y[a[0]][b[0]], grid_tran_z[a[0]][b[0]],
               grid_tran_x[a[1]][b[1]], grid_tran_y[a[1]][b[1]], grid_tran_z[a[1]][b[1]], grid_tran_x[a[2]][b[2]],
               grid_tran_y[a[2]][b[2]], grid_tran_z[a[2]][b[2]], clipit, fullscreenit);
}

void cached_triangle(int colour, const int* a, const int* b) {
  MACIBM_poly3(colour, grid_plot_x[a[0]][b[0]], grid_plot_y[a[0]][b[0]], grid_plot_x[a[1]][b[1]],
               grid_plot_y[a[1]][b[1]], grid_plot_x[a[2]][b[2]], grid_plot_y[a[2]][b[2]], 1);
}

// Terrain and overcast go through the same projected point grid, so a plot function must project
// its own mesh before it draws a cell. Points are passed relative to the viewer.
void project_bounds(float (*east)(int, int), float (*north)(int, int), float (*up)(int, int)) {
  const int i_hi = intmin2(scn.i_max, REGION_NI - 1), j_hi = intmin2(scn.j_max, REGION_NJ - 1);
  for (int i = intmax2(scn.i_min, 0); i <= i_hi; i++)
    for (int j = intmax2(scn.j_min, 0); j <= j_hi; j++)
      assign_pxy(east(i, j) - con.VIEW_loc_x, north(i, j) - con.VIEW_loc_y, up(i, j) - con.VIEW_loc_z, i, j);
}

void lightning_in_cell(int i, int j) {
  if (!wth.strike_on || wth.strike_i != i || wth.strike_j != j) return;
  // strike_nbranch and branch_end are last indexes, not counts: a branch_end of 3 gives the
  // segments 0-1, 1-2 and 2-3. The limits keep s + 1 inside the arrays.
  for (int b = 0; b <= intmin2(wth.strike_nbranch, STRIKE_BRANCHES - 1); b++)
    for (int s = 0; s < intmin2(wth.branch_end[b], BRANCH_POINTS - 1); s++)
      thr_line(wth.branch_x[b][s], wth.branch_y[b][s], wth.branch_z[b][s], wth.branch_x[b][s + 1],
               wth.branch_y[b][s + 1], wth.branch_z[b][s + 1], 59);
}

// The ships of a cell stand at the middle of its diagonal.
void draw_ships_in_cell(int i, int j) {
  if (!grid_boat[i][j] && !grid_carrier[i][j]) return;
  // In the region arrays grid_z is north and grid_y is elevation, so they cross over here into y
  // and z. The caller's cell limit guarantees that i + 1 and j + 1 exist.
  const float x = 0.5f * (grid_x[i][j] + grid_x[i + 1][j + 1]), y = 0.5f * (grid_z[i][j] + grid_z[i + 1][j + 1]);
  const float z = 0.5f * (grid_y[i][j] + grid_y[i + 1][j + 1]);
  if (grid_boat[i][j]) draw_a_boat(x, y, z);
  if (grid_carrier[i][j]) draw_a_carr(x, y, z);
}

}  // namespace

void plot_terrain() {
  // plot_ocastclouds leaves this shared flag at 1, so it has to be cleared before the ground is
  // drawn.
  no_haze = 0;
  project_bounds([](int i, int j) { return grid_x[i][j]; }, [](int i, int j) { return grid_z[i][j]; },
                 [](int i, int j) { return grid_y[i][j]; });
  for_each_cell_far_to_near([](int i, int j) {
    if (i < 0 || j < 0 || i > REGION_NI - 2 || j > REGION_NJ - 2) return;
    // A cell is dropped when all four corners fail this test or all four fail the next; one good
    // corner keeps it. A dropped cell also loses its lightning, beacon and ships.
    if (!(pv_inrange[i][j] || pv_inrange[i][j + 1] || pv_inrange[i + 1][j] || pv_inrange[i + 1][j + 1])) return;
    if (!(grid_infront[i][j] || grid_infront[i][j + 1] || grid_infront[i + 1][j] || grid_infront[i + 1][j + 1]))
      return;
    for (int t = 0; t < 2; t++) {
      int a[3], b[3];
      triangle_slots(i, j, t, grid_div[i][j], a, b);
      int colour = grid_shade[i][j][t];
      if (!all_on_screen(a, b)) {
        // With a corner off screen the cached screen positions cannot be used, so the triangle is
        // clipped from its 3-D corners.
        clipped_triangle(colour, a, b, 1, 1);
      } else if (scn.vis_class == 0) {
        // The triangle is hazed as a whole by its mean depth: corners at 3000, 3300 and 3600 give
        // 3300. haze_color may change the colour, and when it returns false the triangle is not
        // drawn.
        const float depth = (grid_tran_y[a[0]][b[0]] + grid_tran_y[a[1]][b[1]] + grid_tran_y[a[2]][b[2]]) / 3.0f;
        if (haze_color(depth, &colour)) cached_triangle(colour, a, b);
      } else {
        clipped_triangle(colour, a, b, 0, 0);
      }
      if (scn.lights_on && grid_lit[i][j][t]) {
        cityplot(i, j, t, 0, LIGHT_PALE_GREEN);
        cityplot(i, j, t, 1, LIGHT_YELLOW);
        cityplot(i, j, t, 2, LIGHT_PALE_GREEN);
      }
    }
    // What stands in the cell comes after both its triangles, or its own ground would paint over
    // it. Nearer cells follow later and can still hide it.
    lightning_in_cell(i, j);
    if (scn.lights_on) plot_airport_beacon(grid_apt[i][j]);
    draw_ships_in_cell(i, j);
  });
}

void plot_ocastclouds() {
  no_haze = 1;
  // The height offsets are zero or negative, so the mesh hangs down from the cloud tops.
  project_bounds([](int i, int j) { return ocast_x[i][j]; }, [](int i, int j) { return ocast_z[i][j]; },
                 [](int i, int j) { return ocast_h[i][j] + wth.cloud_tops; });
  for_each_cell_far_to_near([](int i, int j) {
    if (i < 0 || j < 0 || i > OCAST_NI - 2 || j > OCAST_NJ - 2) return;
    for (int t = 0; t < 2; t++) {
      int a[3], b[3];
      triangle_slots(i, j, t, ocast_div[i][j], a, b);
      if (!(grid_infront[a[0]][b[0]] || grid_infront[a[1]][b[1]] || grid_infront[a[2]][b[2]])) continue;
      if (!all_on_screen(a, b))
        clipped_triangle(ocast_col[i][j][t], a, b, 1, 1);
      else
        cached_triangle(ocast_col[i][j][t], a, b);
    }
  });
}
