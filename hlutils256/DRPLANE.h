// The aircraft drawing: the record `pln` as a projected 3-D model (propellers, lifting surfaces
// with their control-surface outlines, bodies) into the current drawing target, with the view and
// aircraft transforms and the screen mapping of `con` as the caller set them.
//
// One module serves every program. What all renderings share lives here: the projection of every
// part, the depth order of whole parts, the hidden-facet test of body triangles, the control
// outlines and the skids. What differs (colours, filled or outlined facets, lights, the fit of
// roots to the fuselage, the zoom-out when the model leaves the view, markers) is a rendering: a
// table of the steps a program draws its own way. The designer's wireframe is `designer_wireframe`.
#pragma once

inline constexpr int DRPLANE_PARTS = 19;
inline constexpr int DRPLANE_ROWS = 18;
inline constexpr int DRPLANE_COLUMNS = 8;
// The near plane (m ahead of the eye): a model with a point at or nearer is not drawn that frame,
// and lines are cut there.
inline constexpr float DRPLANE_NEAR_DEPTH = 3.0f;

// The points of the current frame by part, row (station) and column (radial): view axes and pixels.
extern float tran_x[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
extern float tran_y[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
extern float tran_z[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
extern int plot_x[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
extern int plot_y[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
// Palette indices of bodies, surfaces and lines.
extern int fuse_col, wing_col, line_col;
// Rotation of the propellers, 0..359, kept from call to call.
extern int track_ang;

// The steps a rendering draws its own way.
struct plane_rendering {
  // Sets fuse_col, wing_col and line_col for this frame.
  void (*set_colours)();
  // Draws the quadrilateral of propeller blade or surface b whose lower corner is row s, column r
  // (corners (s, r), (s, r + 1), (s + 1, r + 1), (s + 1, r) in plot_x/plot_y).
  void (*draw_flat_part)(int b, int s, int r);
  // Draws a body triangle that faces the eye; corners as pixel triples, colour the shade asked for.
  void (*draw_body_triangle)(int b, int s, int r, int triangle, int x1, int y1, int x2, int y2, int x3, int y3,
                             int colour);
  // 1 when the roots of the lifting surfaces are moved out to the fuselage outline.
  int fit_roots;
  // Asked with each projected key point: returns 1 when the point is out of view and the rendering
  // has made room (the model is then not drawn this frame). Null: never.
  int (*zoomed_out_for)(int px, int py);
  // Runs after the model (markers). Null: nothing.
  void (*after_model)();
};
extern const plane_rendering designer_wireframe;
// The rendering plot_plane uses; the designer's wireframe unless the program sets its own.
extern const plane_rendering* drplane_rendering;

// Draws the aircraft.
void plot_plane();
// Draws the facet of part b whose lower corner is row s, column r.
void handle_plane_poly(int b, int s, int r);
// Outlines the control surfaces of flag row `control` (one flag per element) on lifting part EN,
// between the chord positions pc1 and pc2 (fractions of the local chord from the quarter-chord line).
void draw_control(int EN, const int* control, float pc1, float pc2);
// Joins two points of the aircraft with a line in line_col.
void draw_line(float x1, float y1, float z1, float x2, float y2, float z2);
// Moves the root end (x1w, y1w, z1w) of an edge of lifting part b outward along the edge towards
// (x2w, y2w, z2w) to where it meets the fuselage outline between fuselage stations s and s + 1.
void scoot_out_wing(int b, int s, float* x1w, float* y1w, float* z1w, float x2w, float y2w, float z2w);
// 10 x 10 markers in line_col at the projection of an aircraft point: engine, gear, centre of
// gravity, pilot's eye.
void viewtc(float x, float y, float z);
void viewgear(float x, float y, float z);
void viewcg(float x, float y, float z);
void viewpe(float x, float y, float z);
