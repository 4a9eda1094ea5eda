// The aircraft carrier's geometry in ship axes: x to starboard, y forward (bow near 0, stern near
// -310), z up from the waterline (flight deck at 20..21), metres.
#pragma once

inline constexpr int SHIP_HULL_PTS = 5;
inline constexpr int SHIP_DECK_PTS = 12;
inline constexpr int SHIP_MARKS = 40;
inline constexpr int SHIP_SEGS = 22;
inline constexpr int SHIP_LITES = 73;
inline constexpr int SHIP_ISLAND = 9;

struct shipstruct {
  float cable_pull;  // arresting-cable deceleration (m/s2)
  float land_psi;    // landing-deck heading, degrees 0..360
  float lens_x, lens_y, lens_z;  // base point of the landing-light lens
  float hull_x[SHIP_HULL_PTS][2], hull_y[SHIP_HULL_PTS][2], hull_z[SHIP_HULL_PTS][2];  // [0] waterline, [1] deck
  float deck_x[SHIP_DECK_PTS][2], deck_y[SHIP_DECK_PTS][2], deck_z[SHIP_DECK_PTS][2];  // [0] z 20, [1] z 21
  float deck_mark_x[SHIP_MARKS][4], deck_mark_y[SHIP_MARKS][4], deck_mark_z[SHIP_MARKS][4];
  int deck_mark_col[SHIP_MARKS];
  float seg_x[SHIP_SEGS][2], seg_y[SHIP_SEGS][2], seg_z[SHIP_SEGS][2];
  float deck_lite_x[SHIP_LITES], deck_lite_y[SHIP_LITES], deck_lite_z[SHIP_LITES];
  int deck_lite_col[SHIP_LITES];
  float isl_x[SHIP_ISLAND][4], isl_y[SHIP_ISLAND][4], isl_z[SHIP_ISLAND][4];
  int isl_col[SHIP_ISLAND];
  float cat_x, cat_y;  // catapult start point
  float cat_psi;       // catapult heading, degrees 0..360
};
extern shipstruct shp;
