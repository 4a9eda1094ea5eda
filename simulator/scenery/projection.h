// View-space points to pixels, and view-space triangles and quadrilaterals to clipped, hazed
// polygons of the 3-D view. View space: x right, y depth (ahead), z up, metres from the eye.
#pragma once

// Nothing nearer than this depth (m) is projected.
inline constexpr float HITHER_DEPTH = 3.0f;
inline constexpr int FS_POINTS = 24;

// While 1 no colour is hazed and nothing is rejected for distance (the cloud deck sets it).
extern int no_haze;
// The near-clipped, projected edge ends of the polygon under construction, for the test whether it
// covers the whole view; fs_vert_max is the last used index (-1 empty).
extern int fs_vert_max;
extern float fs_x[FS_POINTS], fs_y[FS_POINTS];
extern float fs_xmin, fs_xmax, fs_ymin, fs_ymax;

// 1 and the pixel when x/depth and z/depth lie strictly inside the view's ratio bounds; else 0 and
// *x, *y untouched. No depth test: callers test the depth first.
int find_pxy(float fx, float fy, float fz, int* x, int* y);
// Adds one polygon edge, cut at the near plane and at the view rectangle, to the clipper's buffer.
void clipline(float ucx1, float ucy1, float ucz1, float ucx2, float ucy2, float ucz2, int fullscreenit);
// Adds the haze row of a mean depth to a row-0 colour; 0 when the depth lies beyond 1.5 E.
int haze_color(float ybar, int* color);
// Fills the whole view when the collected outline encloses it.
void full_screen_poly(int color);
void manage_poly3(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  int clipit, int fullscreenit);
void manage_poly4(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  float x4, float y4, float z4, int clipit, int fullscreenit);
// With a back-face test, cut into 6, 12 or 24 pieces for haze by the visibility class.
void any_poly3_3D(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  int clipit, int fullscreenit);
// Cut into strips across p1-p4 while a runway pass asks for them (p3 unused then).
void any_poly4_3D(int color, float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                  float x4, float y4, float z4, int clipit, int fullscreenit);
