// The overcast deck's relief: a grid of 41 by 33 points (eight per degree, one degree beyond the
// region on every side) with a height offset below the cloud tops and a shade per triangle. The
// weather sectors fill it and move it with the region; the cloud-deck drawing shows it.
#pragma once

inline constexpr int OCAST_NI = 41;
inline constexpr int OCAST_NJ = 33;

extern float ocast_x[OCAST_NI][OCAST_NJ];    // east (m)
extern float ocast_z[OCAST_NI][OCAST_NJ];    // north (m)
extern float ocast_h[OCAST_NI][OCAST_NJ];    // height offset of the deck, -2000 ft..0 (m)
extern int ocast_div[OCAST_NI][OCAST_NJ];    // per cell: the diagonal that splits it
extern int ocast_col[OCAST_NI][OCAST_NJ][2];  // per cell and triangle: palette shade 65..245
