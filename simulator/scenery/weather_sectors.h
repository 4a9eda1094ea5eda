// Region data that move with the terrain but do not come from the tiles: the storm field (one
// 200 by 200 sector per tile, in wth.storm_field), the overcast deck's relief (a grid of eight
// steps per degree reaching one degree beyond the region on every side), and the magnetic
// variation from a fixed world table.
#pragma once

inline constexpr int OCAST_NI = 41;  // overcast points west to east: region at 8..32
inline constexpr int OCAST_NJ = 33;  // overcast points south to north: region at 8..24
inline constexpr int OCAST_STEP = 8;     // overcast points per degree
inline constexpr int STORM_STEP = 200;   // storm points per tile

extern float ocast_x[OCAST_NI][OCAST_NJ];    // east coordinate of each point (m)
extern float ocast_z[OCAST_NI][OCAST_NJ];    // north coordinate of each point (m)
extern float ocast_h[OCAST_NI][OCAST_NJ];    // deck height offset, -2000 ft..0 (m)
extern int ocast_div[OCAST_NI][OCAST_NJ];    // per cell: 1 when split along [i][j]..[i+1][j+1]
extern int ocast_col[OCAST_NI][OCAST_NJ][2];  // per cell and triangle: shade 65..245

// Random midpoint-displacement relief over points i1_sec..i2_sec by j1_sec..j2_sec of the grid z
// (row length jdim), displacements drawn from delzlo..delzhi, subdivision levels level1..level2.
// The rectangle's border points are left as they are.
void fractalize(int i1_sec, int j1_sec, int i2_sec, int j2_sec, float* z, int jdim, float delzlo,
                float delzhi, int level1, int level2);
// Builds the storm sector of region quadrant 0..5 afresh (values 0..1, borders 0).
void gen_wx_for_sec(int quadrant);
// Builds overcast sector isec 0..4 (east), jsec 0..3 (north) afresh: heights and shades.
void fill_a_sector_with_ocast(int isec, int jsec);
// Move the storm field and the overcast grids with the region (ranges in tile units; deli and
// delj in array steps), walking against the move so no source is overwritten before it is read.
void shift_weather(int i1, int i2, int j1, int j2, int deli, int delj);
void shift_cloud(int i1, int i2, int j1, int j2, int deli, int delj);
// Magnetic variation at a position, whole degrees to add to a true heading.
int find_var(float latdeg, float londeg);
// The storm and overcast moves of a region page (type 2 west, 3 east, 4 north, 5 south), and
// the overcast sectors that come in with it.
void shift_sectors_for_page(int type_shift);
void fill_incoming_ocast(int type_shift);
// All twenty overcast sectors (a full region load).
void fill_all_ocast();
