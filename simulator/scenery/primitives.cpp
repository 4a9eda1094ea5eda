// The projected point grid and the facets, segment clip and 3-D line built on it.
#include "primitives.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "projection.h"

// The facets read whatever was last stored, so assign_pxy must have filled every slot they use for
// the current view.
float grid_tran_x[REGION_NI][REGION_NJ];
float grid_tran_y[REGION_NI][REGION_NJ];
float grid_tran_z[REGION_NI][REGION_NJ];
// Left unchanged for a point not beyond the near plane, so an old pixel can remain here; test
// grid_onscreen first.
int grid_plot_x[REGION_NI][REGION_NJ];
int grid_plot_y[REGION_NI][REGION_NJ];
int grid_infront[REGION_NI][REGION_NJ];
int grid_onscreen[REGION_NI][REGION_NJ];

namespace {

view_point slot(int i, int j) { return {grid_tran_x[i][j], grid_tran_y[i][j], grid_tran_z[i][j]}; }

// Both edges start at p1, so the order in which the corners are given decides which side counts as
// the front.
bool faces_eye(const view_point& p0, const view_point& p1, const view_point& p2) {
  return facing(p0.x - p1.x, p0.y - p1.y, p0.z - p1.z, p2.x - p1.x, p2.y - p1.y, p2.z - p1.z, p1.x, p1.y, p1.z) != 0;
}

bool beyond_near_plane(const view_point& p) { return p.y > HITHER_DEPTH; }

}  // namespace

void facet3_normal(const view_point& p0, const view_point& p1, const view_point& p2, int col) {
  // One corner beyond the near plane is enough. A facet that straddles it is passed on with all
  // its corners, still in view space rather than pixels.
  if (!(beyond_near_plane(p0) || beyond_near_plane(p1) || beyond_near_plane(p2))) return;
  if (!faces_eye(p0, p1, p2)) return;
  manage_poly3(col, p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, 1, 0);
}

int facet4_normal(const view_point& p0, const view_point& p1, const view_point& p2, const view_point& p3, int col,
                  int fullscreen) {
  if (!(beyond_near_plane(p0) || beyond_near_plane(p1) || beyond_near_plane(p2) || beyond_near_plane(p3))) return 0;
  // The fourth corner plays no part in this test, so it should lie close to the plane of the other
  // three.
  if (!faces_eye(p0, p1, p2)) return 0;
  manage_poly4(col, p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, 1, fullscreen);
  return 1;
}

void facet4_both_sides(const view_point& p0, const view_point& p1, const view_point& p2, const view_point& p3,
                       int col) {
  manage_poly4(col, p0.x, p0.y, p0.z, p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z, 1, 0);
}

void assign_pxy(float xin, float yin, float zin, int i, int j) {
  // Cleared first, so a point that has moved behind the near plane does not keep the flag of an
  // earlier frame.
  grid_onscreen[i][j] = 0;
  xfrm_SCENE(xin, yin, zin, &grid_tran_x[i][j], &grid_tran_y[i][j], &grid_tran_z[i][j]);
  grid_infront[i][j] = grid_tran_y[i][j] > HITHER_DEPTH ? 1 : 0;
  if (grid_infront[i][j])
    grid_onscreen[i][j] = find_pxy(grid_tran_x[i][j], grid_tran_y[i][j], grid_tran_z[i][j], &grid_plot_x[i][j],
                                   &grid_plot_y[i][j]);
}

void poly3_normal(int i0, int j0, int i1, int j1, int i2, int j2, int col) {
  facet3_normal(slot(i0, j0), slot(i1, j1), slot(i2, j2), col);
}

int poly4_normal(int i0, int j0, int i1, int j1, int i2, int j2, int i3, int j3, int col, int fullscreen) {
  return facet4_normal(slot(i0, j0), slot(i1, j1), slot(i2, j2), slot(i3, j3), col, fullscreen);
}

void deck_poly4(int i0, int j0, int i1, int j1, int i2, int j2, int i3, int j3, int col) {
  facet4_both_sides(slot(i0, j0), slot(i1, j1), slot(i2, j2), slot(i3, j3), col);
}

// The results are fractions along the segment, 0 at the first end and 1 at the second. Were the
// near plane at depth 1, depths -1 and 3 would give 0.5 to 1, and depths 3 and -1 would give 0 to
// 0.5. The divisions happen only when the ends lie on different sides, so y1 - y0 is not zero.
int thr_hither_clip(float y0, float y1, float* tmin, float* tmax) {
  if (y0 < HITHER_DEPTH) {
    if (!(y1 > HITHER_DEPTH)) return 0;
    *tmin = (HITHER_DEPTH - y0) / (y1 - y0);
    *tmax = 1;
    return 1;
  }
  if (!(y0 >= HITHER_DEPTH)) return 0;  // NaN
  *tmin = 0;
  *tmax = y1 >= HITHER_DEPTH ? 1.0f : (HITHER_DEPTH - y0) / (y1 - y0);
  return 1;
}

int project_segment(float ax, float ay, float az, float bx, float by, float bz, float* sx1, float* sy1, float* sx2,
                    float* sy2) {
  float tmin, tmax;
  // The cut has to precede the division by depth, since a point behind the eye would project
  // mirrored.
  if (!thr_hither_clip(ay, by, &tmin, &tmax)) return 0;
  const float dx = bx - ax, dy = by - ay, dz = bz - az;
  const float x1 = ax + tmin * dx, y1 = ay + tmin * dy, z1 = az + tmin * dz;
  const float x2 = ax + tmax * dx, y2 = ay + tmax * dy, z2 = az + tmax * dz;
  *sx1 = x1 / y1 * con.zom_pp45 + con.off_view_center_fx;
  *sy1 = con.off_view_center_fy - z1 / y1 * con.zom_pp45;
  *sx2 = x2 / y2 * con.zom_pp45 + con.off_view_center_fx;
  *sy2 = con.off_view_center_fy - z2 / y2 * con.zom_pp45;
  // The outputs are already written when this fails, so they may be used only after a return of 1.
  // It also catches a NaN second depth, which thr_hither_clip lets through in tmax.
  return std::isfinite(*sx1) && std::isfinite(*sy1) && std::isfinite(*sx2) && std::isfinite(*sy2);
}

void thr_line(float fx1, float fy1, float fz1, float fx2, float fy2, float fz2, int color) {
  float ax, ay, az, bx, by, bz;
  xfrm_SCENE(fx1 - con.VIEW_loc_x, fy1 - con.VIEW_loc_y, fz1 - con.VIEW_loc_z, &ax, &ay, &az);
  xfrm_SCENE(fx2 - con.VIEW_loc_x, fy2 - con.VIEW_loc_y, fz2 - con.VIEW_loc_z, &bx, &by, &bz);
  float sx1, sy1, sx2, sy2;
  if (!project_segment(ax, ay, az, bx, by, bz, &sx1, &sy1, &sx2, &sy2)) return;
  float a, b;
  // First cut, against the left and right edges; a and b are the fractions kept, and b below a
  // means nothing is left.
  thr_range_clip(sx1, sx2, con.off_flt_lft, con.off_flt_rgt, &a, &b);
  if (b < a) return;
  float dx = sx2 - sx1, dy = sy2 - sy1;
  float nx1 = sx1 + a * dx, ny1 = sy1 + a * dy, nx2 = sx1 + b * dx, ny2 = sy1 + b * dy;
  // The second cut works on the shortened segment, so its fractions refer to nx1..nx2 and not to
  // the original ends; dx and dy are therefore taken anew before use.
  thr_range_clip(ny1, ny2, con.off_flt_top, con.off_flt_bot, &a, &b);
  if (b < a) return;
  dx = nx2 - nx1, dy = ny2 - ny1;
  // Rounding waits until both cuts are done, when the coordinates are within the view and fit an
  // int.
  MACIBM_hsclippedline(color, round(nx1 + a * dx), round(ny1 + a * dy), round(nx1 + b * dx), round(ny1 + b * dy));
}
