// From an imported elevation grid to a terrain tile: the mesh gathers where the ground changes
// most, every point takes the ground's height, each cell's diagonal follows the ground, and flat
// areas are levelled and marked as water.
#pragma once

// The import grid: elevation (m) at 1/120-degree steps from the tile's south-west corner,
// [east][north]; index 120 lies on the east or north edge.
inline constexpr int RAWZ_N = 121;
extern float int_rawz[RAWZ_N][RAWZ_N];
// Per cell and triangle, the last regional flatness test (work array of set_grid_water_diags).
extern int int_regwet[60][80][2];

// Builds the whole tile in memory from int_rawz for the corner msc.map_latfile, msc.map_lonfile.
void set_grid_water_diags();
// Bilinear elevation of the import grid at a position.
float findz(float lon, float lat);
// The shift of a point along one axis, toward the side where distance times elevation change is larger.
float move_grid(float dx_lo, float dx_hi, float dz_lo, float dz_hi);
// The coordinate pulled toward the middle of its neighbours by spacefac.
float space_grid(float lodat, float dat, float hidat, float spacefac);
// Triangle tri of cell (i, j) is flat enough to be water (1) or not (0).
int water_check(int i, int j, int tri);
// The triangle and the same triangle of its four side neighbours are flat; neighbours beyond the
// cells count as flat.
int regional_water_check(int i, int j, int tri);
