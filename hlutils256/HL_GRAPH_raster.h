// The rasteriser: points, runs, lines, arcs, rectangles, ellipses, filled triangles and
// polygons, clipped lines and polygons, and text.
//
// Each primitive takes a palette index. While an off-screen surface is locked (`locked`) it writes
// into that surface, clipped to the surface; otherwise it draws into the current window's buffer
// (`active_dc`), clipped to its clip rectangle. The two paths differ by one pixel at right and
// bottom edges (see each primitive). The `fast` arguments are ignored: the lock state decides.
#pragma once
#include "Fixed.h"

// The clip rectangle of the clipped line and polygons, all edges inside. The caller sets it.
extern int X_LFT, X_RGT, Y_TOP, Y_BOT;

// The polygon buffer the clipper fills, with the code of each point: 0 a polygon vertex that was
// not clipped, 2 on the left edge, 3 on the right, 4 on the top, 5 on the bottom.
inline constexpr int POLY_BUFFER_SIZE = 24;
extern int poly_vert_max;  // index of the last point; -1 when empty
extern int poly_x[POLY_BUFFER_SIZE], poly_y[POLY_BUFFER_SIZE];
extern int clip_code[POLY_BUFFER_SIZE];

// One pixel of the locked surface; nothing when none is locked.
void MACIBM_hspoint(int color, int x, int y);
// Runs of |dx| (|dy|) pixels; a negative length runs left (up) from x (y), ending just before it.
void MACIBM_hshline(int color, int x, int y, int dx);
void MACIBM_hsvline(int color, int x, int y, int dy);
// Locked: the fixed-point walk from (x1, y1), end point not written. Window: both end points drawn.
void MACIBM_line(int color, int x1, int y1, int x2, int y2, int fast);
// The line clipped to X_LFT..X_RGT, Y_TOP..Y_BOT.
void MACIBM_hsclippedline(int color, int px1, int py1, int px2, int py2);
// A thick arc round (x, y) from compass angle `start` clockwise to `stop` (0 up, 90 right), one
// circle per radius r1..r2; always into the window, locked or not.
void MACIBM_arc(int color, int x, int y, int r1, int r2, int start, int stop);
// Locked: columns x..x+l, rows y..y+h. Window: columns x..x+l-1, rows y..y+h-1.
void MACIBM_framerect(int color, int x, int y, int l, int h, int fast);
void MACIBM_fillrect(int color, int x, int y, int l, int h, int fast);
// Window only: nothing while a surface is locked.
void MACIBM_framecircle(int color, int x, int y, int r);
void MACIBM_filloval(int color, int x, int y, int rx, int ry);
void MACIBM_fillcircle(int color, int x, int y, int r);
// Filled triangle: locked, rows from the top vertex down to, not including, the bottom one.
void MACIBM_poly3(int color, int x0, int y0, int x1, int y1, int x2, int y2, int fast);
void MACIBM_poly4(int color, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int fast);
// A fan of triangles over vertices 0..vert_max; nothing unless vert_max is 2..23 (the clipper's
// buffer: a polygon cut by the near plane and every view edge still fills).
void MACIBM_polyN(int color, int* poly_x, int* poly_y, int vert_max, int fast);
// Filled triangle and quadrilateral clipped to the clip rectangle; vertices clockwise on screen.
void MACIBM_clipped_poly3(int color, int x1, int y1, int x2, int y2, int x3, int y3);
void MACIBM_clipped_poly4(int color, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// One line of text whose bottom lies at about y: type 5 the dot font (locked or not), 4 the system
// font, 6 the variable-width font, any other the font chosen last (window only).
void MACIBM_drstring(int color, int x, int y, const char* C_string, int type_string);
// Fills add[x1]..add[x2] with `color`.
void memscan(unsigned char* add, int x1, int x2, int color);

// The clipper, also used directly by the 3-D renderer.
// [tmin, tmax]: the part of x1 + t (x2 - x1), t in 0..1, inside xmin..xmax; empty when tmax <= tmin.
void thr_range_clip(float x1, float x2, float xmin, float xmax, float* tmin, float* tmax);
// Appends a point; an unclipped vertex equal to the last one is stored once; a full buffer takes no more.
void thr_add_poly_point(int x, int y, int clip_code_new);
// Adds the clip rectangle's corners met going clockwise from edge c1 to edge c2.
void thr_walk_poly(int c1, int c2);
void thr_form_poly(int x1, int y1, int x2, int y2, int c1, int c2);
void thr_clip_poly_side(int x1, int y1, int x2, int y2);
