// The projected point grid (one slot per terrain grid point, refilled each frame by whatever
// draws with it) and the 3-D primitives built on it: facets of slots, the near-plane segment clip
// and a clipped 3-D line.
#pragma once
#include "region.h"

extern float grid_tran_x[REGION_NI][REGION_NJ];  // view x (right), m
extern float grid_tran_y[REGION_NI][REGION_NJ];  // view depth, m
extern float grid_tran_z[REGION_NI][REGION_NJ];  // view z (up), m
extern int grid_plot_x[REGION_NI][REGION_NJ];    // pixel, valid while grid_onscreen
extern int grid_plot_y[REGION_NI][REGION_NJ];
extern int grid_infront[REGION_NI][REGION_NJ];   // depth beyond the near plane
extern int grid_onscreen[REGION_NI][REGION_NJ];  // projects inside the view

// A point in view axes: x right, y depth, z up (m).
struct view_point {
  float x, y, z;
};
// The facets below on view-space points rather than grid slots, for objects that keep their own
// points (the ships): a triangle or quadrilateral drawn when one corner lies beyond the near plane
// and the first three corners face the eye (1 when drawn), and a quadrilateral seen from either side.
void facet3_normal(const view_point& p0, const view_point& p1, const view_point& p2, int col);
int facet4_normal(const view_point& p0, const view_point& p1, const view_point& p2, const view_point& p3, int col,
                  int fullscreen);
void facet4_both_sides(const view_point& p0, const view_point& p1, const view_point& p2, const view_point& p3,
                       int col);

// The point, already relative to the eye (east, north, up), into slot [i][j].
void assign_pxy(float xin, float yin, float zin, int i, int j);
// A triangle of three slots in colour col when it faces the eye.
void poly3_normal(int i0, int j0, int i1, int j1, int i2, int j2, int col);
// A quadrilateral of four slots when its first three corners face the eye; 1 when drawn.
int poly4_normal(int i0, int j0, int i1, int j1, int i2, int j2, int i3, int j3, int col, int fullscreen);
// A quadrilateral of four slots seen from either side.
void deck_poly4(int i0, int j0, int i1, int j1, int i2, int j2, int i3, int j3, int col);
// The part [*tmin, *tmax] of a segment with end depths y0, y1 beyond the near plane; 0 when none.
int thr_hither_clip(float y0, float y1, float* tmin, float* tmax);
// The segment between two view-space points cut at the near plane and projected to pixels, kept
// in floats since a near end can map far beyond the int range; 0 when nothing of it lies beyond
// the near plane or a projected end is not a finite number.
int project_segment(float ax, float ay, float az, float bx, float by, float bz, float* sx1, float* sy1, float* sx2,
                    float* sy2);
// A line between two world points (east, north, up), cut at the near plane and the view.
void thr_line(float fx1, float fy1, float fz1, float fx2, float fy2, float fz2, int color);
