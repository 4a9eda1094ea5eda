// Projection, clipping at the near plane and the view, haze rows, and the polygon paths every
// object of the 3-D view draws through.
#include "projection.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "primitives.h"
#include "scn.h"
#include "wth.h"

// Draws view-space triangles and quadrilaterals as filled screen polygons. The any_poly entry
// points may cut a shape into smaller pieces, and manage_poly gives each piece one haze row from
// its mean depth. It then either projects the corners directly or sends the edges one by one
// through clipline into the clipper's buffer. That buffer and the fs_ outline are global and hold
// one polygon at a time, so start_polygon must run before the first edge and finish_polygon after
// the last.
int no_haze;
int fs_vert_max = -1;
float fs_x[FS_POINTS], fs_y[FS_POINTS];
float fs_xmin, fs_xmax, fs_ymin, fs_ymax;

namespace {

struct vpoint {
  float x, y, z;
};

vpoint mid(const vpoint& a, const vpoint& b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f}; }

void start_polygon() {
  // The bounds start at 10 because full_screen_poly tests the point (10, 10), so they span that
  // point whatever is collected.
  fs_xmin = fs_xmax = fs_ymin = fs_ymax = 10.0f;
  fs_vert_max = -1;
  poly_vert_max = -1;
}

void collect_full_screen_point(float x, float y) {
  fs_xmin = fltmin2(fs_xmin, x);
  fs_xmax = fltmax2(fs_xmax, x);
  fs_ymin = fltmin2(fs_ymin, y);
  fs_ymax = fltmax2(fs_ymax, y);
  // The bounds above still widen when the array is full; only the point itself is dropped. A
  // quadrilateral brings at most 8 points, two for each edge.
  if (fs_vert_max + 1 >= FS_POINTS) return;
  fs_vert_max++;
  fs_x[fs_vert_max] = x;
  fs_y[fs_vert_max] = y;
}

// Closes the clipped outline and fills it; with nothing inside the view, the whole view when the
// outline encloses it.
void finish_polygon(int color, int fullscreenit) {
  // No edge reached the buffer, so the polygon either misses the view or surrounds it; only the
  // collected outline can tell which.
  if (poly_vert_max < 0) {
    if (fullscreenit) full_screen_poly(color);
    return;
  }
  // Differing codes mean the outline left the view by one side and came back by another, so the
  // gap between last and first vertex is walked. Otherwise a last vertex equal to the first is
  // dropped, as the outline closes by itself.
  if (clip_code[poly_vert_max] != clip_code[0])
    thr_walk_poly(clip_code[poly_vert_max], clip_code[0]);
  else if (poly_vert_max > 0 && poly_x[poly_vert_max] == poly_x[0] && poly_y[poly_vert_max] == poly_y[0])
    poly_vert_max--;
  MACIBM_polyN(color, poly_x, poly_y, poly_vert_max, 1);
}

void manage_poly(int color, const vpoint* p, int n, int clipit, int fullscreenit) {
  float depth = 0;
  for (int k = 0; k < n; k++) depth += p[k].y;
  // The colour is a by-value parameter, so the haze row added here does not reach the caller.
  if (!haze_color(depth / static_cast<float>(n), &color)) return;
  // This path divides by depth with no near-plane test, so a caller passing clipit 0 must be sure
  // that each corner lies well in front of the eye. fullscreenit has no effect here.
  if (!clipit) {
    int x[4], y[4];
    for (int k = 0; k < n; k++) {
      x[k] = XFRM_x(p[k].x / p[k].y);
      y[k] = XFRM_y(p[k].z / p[k].y);
    }
    if (n == 3)
      MACIBM_poly3(color, x[0], y[0], x[1], y[1], x[2], y[2], 1);
    else
      MACIBM_poly4(color, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], 1);
    return;
  }
  start_polygon();
  for (int k = 0; k < n; k++) {
    const vpoint& a = p[k];
    // The modulo closes the outline: a triangle gives edges 0-1, 1-2 and 2-0.
    const vpoint& b = p[(k + 1) % n];
    clipline(a.x, a.y, a.z, b.x, b.y, b.z, fullscreenit);
  }
  finish_polygon(color, fullscreenit);
}

void piece(int color, const vpoint& a, const vpoint& b, const vpoint& c, int clipit) {
  const vpoint p[3] = {a, b, c};
  manage_poly(color, p, 3, clipit, 0);
}

}  // namespace

int find_pxy(float fx, float fy, float fz, int* x, int* y) {
  const float xr = fx / fy, yr = fz / fy;
  // The negated form also rejects a NaN ratio, such as 0/0 gives.
  if (!(con.rat_lft < xr && xr < con.rat_rgt && con.rat_top < yr && yr < con.rat_bot)) return 0;
  *x = XFRM_x(xr);
  *y = XFRM_y(yr);
  return 1;
}

void clipline(float ucx1, float ucy1, float ucz1, float ucx2, float ucy2, float ucz2, int fullscreenit) {
  // Nothing is rounded before the view clip below: the ends may lie far outside the view.
  float sx1, sy1, sx2, sy2;
  if (!project_segment(ucx1, ucy1, ucz1, ucx2, ucy2, ucz2, &sx1, &sy1, &sx2, &sy2)) return;
  // Ends are collected before the view clip, since an outline around the whole view has all its
  // edges outside and would otherwise leave no trace.
  if (fullscreenit) {
    collect_full_screen_point(sx1, sy1);
    collect_full_screen_point(sx2, sy2);
  }

  float a, b;
  // a and b are the fractions of the edge where the visible part starts and ends. With a view from
  // 0 to 100, an edge from x -50 to 150 keeps 0.25 to 0.75.
  thr_range_clip(sx1, sx2, con.off_flt_lft, con.off_flt_rgt, &a, &b);
  if (b <= a) return;
  const bool rightward = sx2 > sx1;
  // The codes tell which view side cut an end: 0 none, 2 left, 3 right, 4 top, 5 bottom.
  // finish_polygon compares them to close the outline.
  int entry = a <= 0 ? 0 : (rightward ? 2 : 3);
  int exit = b >= 1 ? 0 : (rightward ? 3 : 2);
  {
    const float ddx = sx2 - sx1, ddy = sy2 - sy1;
    // Both new ends are worked out from the old start, so none may be stored before all four
    // values are known.
    const float nx1 = sx1 + a * ddx, ny1 = sy1 + a * ddy, nx2 = sx1 + b * ddx, ny2 = sy1 + b * ddy;
    sx1 = nx1, sy1 = ny1, sx2 = nx2, sy2 = ny2;
  }
  auto outside_y = [](float y) { return y < con.off_flt_top || y > con.off_flt_bot; };
  if (outside_y(sy1) || outside_y(sy2)) {
    thr_range_clip(sy1, sy2, con.off_flt_top, con.off_flt_bot, &a, &b);
    if (b <= a) return;
    const bool downward = sy2 > sy1;
    // The fractions now refer to the edge already cut at left and right. A code is replaced only
    // where this second cut moved that end; an uncut end keeps its left or right code.
    if (a > 0) entry = downward ? 4 : 5;
    if (b < 1) exit = downward ? 5 : 4;
    const float ddx = sx2 - sx1, ddy = sy2 - sy1;
    const float nx1 = sx1 + a * ddx, ny1 = sy1 + a * ddy, nx2 = sx1 + b * ddx, ny2 = sy1 + b * ddy;
    sx1 = nx1, sy1 = ny1, sx2 = nx2, sy2 = ny2;
  }
  thr_form_poly(round(sx1), round(sy1), round(sx2), round(sy2), entry, exit);
}

int haze_color(float ybar, int* color) {
  if (no_haze) return 1;
  // The distance limit is skipped too while no_haze is set. On rejection the colour stays as it
  // was.
  if (!(ybar < wth.haze_far)) return 0;
  if (ybar > wth.haze_near) {
    const float span = wth.haze_far - wth.haze_near;
    // With haze from 1000 to 10000, a depth of 5500 gives v = 4.5, row 5 and a colour 90 higher.
    // Depths up to haze_near keep row 0.
    const float v = span > 0 ? 9.0f * (ybar - wth.haze_near) / span : 0.0f;
    *color += 18 * intlim(1 + static_cast<int>(v), 1, 9);
  }
  return 1;
}

void full_screen_poly(int color) {
  // A cheap test first: an outline whose bounds do not pass all four view sides cannot enclose the
  // view.
  if (!(fs_xmin < con.off_flt_lft && fs_xmax > con.off_flt_rgt && fs_ymin < con.off_flt_top &&
        fs_ymax > con.off_flt_bot))
    return;
  // Drop points that repeat their successor.
  int k = 0;
  // Neighbouring edges share a corner, so a triangle arrives as A B B C C A and shrinks to A B C.
  // After a drop k stays put, because the point moved into its place must be compared as well.
  while (fs_vert_max >= 1 && k <= fs_vert_max) {
    const int next = k == fs_vert_max ? 0 : k + 1;
    if (std::fabs(fs_x[k] - fs_x[next]) < 0.01f && std::fabs(fs_y[k] - fs_y[next]) < 0.01f) {
      for (int m = k; m < fs_vert_max; m++) fs_x[m] = fs_x[m + 1], fs_y[m] = fs_y[m + 1];
      fs_vert_max--;
    } else {
      k++;
    }
  }
  // Fewer than three distinct points enclose nothing.
  if (fs_vert_max < 2) return;
  for (k = 0; k <= fs_vert_max; k++) {
    const int next = k == fs_vert_max ? 0 : k + 1;
    // One fixed point, (10, 10), must pass against each edge in turn. Screen y grows downward, so
    // it is negated for the test.
    if (!inside_cw_reg(fs_x[k], -fs_y[k], fs_x[next], -fs_y[next], 10.0f, -10.0f, 0.0f)) return;
  }
  MACIBM_fillrect(color, con.off_int_lft, con.off_int_top, con.off_int_rgt - con.off_int_lft,
                  con.off_int_bot - con.off_int_top, 0);
}

void manage_poly3(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  int clipit, int fullscreenit) {
  const vpoint p[3] = {{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}};
  manage_poly(color, p, 3, clipit, fullscreenit);
}

void manage_poly4(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  float x4, float y4, float z4, int clipit, int fullscreenit) {
  const vpoint p[4] = {{x1, y1, z1}, {x2, y2, z2}, {x3, y3, z3}, {x4, y4, z4}};
  manage_poly(color, p, 4, clipit, fullscreenit);
}

void any_poly3_3D(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  int clipit, int fullscreenit) {
  const vpoint a{x1, y1, z1}, b{x2, y2, z2}, c{x3, y3, z3};
  // Both edge vectors start at the second corner, so the order of the corners decides which side
  // is visible. One test serves all pieces, as they lie in the same plane.
  if (!facing(a.x - b.x, a.y - b.y, a.z - b.z, c.x - b.x, c.y - b.y, c.z - b.z, b.x, b.y, b.z)) return;
  if (scn.vis_class <= 0) {
    manage_poly3(color, x1, y1, z1, x2, y2, z2, x3, y3, z3, clipit, fullscreenit);
    return;
  }
  // Side midpoints and the centroid are the shared corners of all the finer cuts. Each piece gets
  // haze from its own mean depth, so a large triangle fades in steps. Pieces never ask for the
  // whole-view fill.
  const vpoint m1 = mid(a, b), m2 = mid(b, c), m3 = mid(c, a);
  const vpoint g{(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
  if (scn.vis_class == 1) {
    piece(color, a, m1, g, clipit), piece(color, m1, b, g, clipit), piece(color, b, m2, g, clipit);
    piece(color, m2, c, g, clipit), piece(color, c, m3, g, clipit), piece(color, m3, a, g, clipit);
    return;
  }
  // Points halfway from each corner to the centroid split the triangle into six outer pieces along
  // the sides and six inner ones around g.
  const vpoint ga = mid(a, g), gb = mid(b, g), gc = mid(c, g);
  if (scn.vis_class == 2) {
    piece(color, a, m1, ga, clipit), piece(color, m1, b, gb, clipit), piece(color, b, m2, gb, clipit);
    piece(color, m2, c, gc, clipit), piece(color, c, m3, gc, clipit), piece(color, m3, a, ga, clipit);
    piece(color, ga, m1, g, clipit), piece(color, m1, gb, g, clipit), piece(color, gb, m2, g, clipit);
    piece(color, m2, gc, g, clipit), piece(color, gc, m3, g, clipit), piece(color, m3, ga, g, clipit);
    return;
  }
  // Halving the half-sides and the lines from side midpoints to the centroid doubles the twelve
  // pieces to 24.
  const vpoint q1 = mid(a, m1), q2 = mid(m1, b), q3 = mid(b, m2), q4 = mid(m2, c), q5 = mid(c, m3), q6 = mid(m3, a);
  const vpoint h1 = mid(m1, g), h2 = mid(m2, g), h3 = mid(m3, g);
  piece(color, a, q1, ga, clipit), piece(color, q1, m1, ga, clipit), piece(color, ga, m1, h1, clipit);
  piece(color, m1, q2, gb, clipit), piece(color, m1, gb, h1, clipit), piece(color, q2, b, gb, clipit);
  piece(color, gb, b, q3, clipit), piece(color, gb, q3, m2, clipit), piece(color, gb, m2, h2, clipit);
  piece(color, m2, gc, h2, clipit), piece(color, m2, q4, gc, clipit), piece(color, q4, c, gc, clipit);
  piece(color, c, q5, gc, clipit), piece(color, q5, m3, gc, clipit), piece(color, m3, h3, gc, clipit);
  piece(color, m3, ga, h3, clipit), piece(color, m3, q6, ga, clipit), piece(color, q6, a, ga, clipit);
  piece(color, ga, h1, g, clipit), piece(color, h1, gb, g, clipit), piece(color, gb, h2, g, clipit);
  piece(color, g, h2, gc, clipit), piece(color, g, gc, h3, clipit), piece(color, ga, g, h3, clipit);
}

void any_poly4_3D(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  float x4, float y4, float z4, int clipit, int fullscreenit) {
  if (!scn.strip_it) {
    manage_poly4(color, x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4, clipit, fullscreenit);
    return;
  }
  // The limits keep the divisor above zero and the count between 5 and 40; a product of 2 gives 10
  // strips, and 1.5 gives 13 after truncation.
  const int n = static_cast<int>(20.0f / fltlim(wth.vis_eff * con.mtrstonm, 0.5f, 4.0f));
  // The same offset moves both p1 and p2, so the strips cover the given shape exactly only when it
  // is a parallelogram.
  const float dx = x4 - x1, dy = y4 - y1, dz = z4 - z1;
  const float step = 1.0f / static_cast<float>(n);
  float u0 = 0;
  for (int s = 0; s < n; s++) {
    const float u1 = u0 + step;
    manage_poly4(color, x1 + u0 * dx, y1 + u0 * dy, z1 + u0 * dz, x2 + u0 * dx, y2 + u0 * dy, z2 + u0 * dz,
                 x2 + u1 * dx, y2 + u1 * dy, z2 + u1 * dz, x1 + u1 * dx, y1 + u1 * dy, z1 + u1 * dz, clipit, 0);
    // Handing the end fraction on unchanged makes neighbouring strips share identical edge points,
    // so rounding opens no gap between them.
    u0 = u1;
  }
}
