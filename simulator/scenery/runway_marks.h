// Runway marks and light slots of the local airport, in runway-relative metres turned by the
// runway heading: across to the right of the centre line, along in the heading's direction,
// from the runway's midpoint. The local-airport builder adds the midpoint's position afterwards.
#pragma once

inline constexpr int RWY_MARK_MAX = 173;  // marks per runway
inline constexpr int RWY_LITE_SLOTS = 812;  // light slots per runway
inline constexpr int LOCAL_RWYS = 3;
// Slot offset of a runway's far-end block of approach, slope-indicator and flasher lights.
inline constexpr int FAR_END_OFFSET = 311;

struct runwaystruct {
  int mark_last[LOCAL_RWYS];  // last mark in use per runway, -1 none
  float mark_x[RWY_MARK_MAX][4][LOCAL_RWYS];  // east of corner c of mark m of runway r
  float mark_z[RWY_MARK_MAX][4][LOCAL_RWYS];  // north
  float mark_y[RWY_MARK_MAX][4][LOCAL_RWYS];  // elevation (0 while relative)
};
extern runwaystruct rnw;

// [slot][runway]: east, north, up of each runway light (an empty slot has east = north = 0).
extern float lite_x[RWY_LITE_SLOTS][LOCAL_RWYS];
extern float lite_z[RWY_LITE_SLOTS][LOCAL_RWYS];
extern float lite_y[RWY_LITE_SLOTS][LOCAL_RWYS];

// Rectangle across x0·w..x2·w, along y0·l..y2·l; corners 0 (x0,y2), 1 (x2,y2), 2 (x2,y0), 3 (x0,y0).
void as_mark_xy(float x0, float y0, float x2, float y2, int hdng, float l, float w, int rway);
// Quadrilateral with the four corners given as fractions (across·w, along·l).
void as_diag_xy(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, int hdng, float l,
                float w, int rway);
// One mark per filled block of a 3 by 7 glyph pattern (21 cells, base row first).
void num_block(float xbase, float ybase, int hdng, float l, float w, const int* s, int inverted, int rway);
// Glyph dig: 0..9 digits, 10 the letter L, 11 the letter R; base corner at x0, y0 (fractions).
void rway_number(float x0, float y0, int hdng, float l, float w, int dig, int inverted, int rway);
// The number and side letter of runway rway of the local airport at along fraction lnrat1;
// inverted for the far end (the reciprocal number, the other letter, turned by 180 degrees).
void build_number(float lnrat1, int hdng, float l, float w, int inverted, int rway);
void as_grnd_xy(int index, float x, float y, float z, int hdng, int rway);
// Fills slots strictly between c1 and c2 evenly on the line between them.
void do_interp(int c1, int c2, int rway);
// Corners 0..3 of mark surf into slots l1..l4.
void lights_on_surf(int l1, int l2, int l3, int l4, int surf, int rway);
// Empties the slots i1..i2 of runway rway inside the quadrilateral (1 m margin).
void clear_light_range(int rway, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       int i1, int i2);
// Empties the lights of runway blockee standing on mark i of runway blocker.
void clear_region(int i, int blockee, int blocker);
// The glyph patterns (for tests and the drawing).
const int* runway_glyph(int dig);
