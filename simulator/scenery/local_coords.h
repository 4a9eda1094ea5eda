// Latitude and longitude to and from the region's local frame, the terrain height under a local
// point, and the wind layer of a height. These procedures name the north coordinate y (the one
// grid_z holds) and elevations h.
#pragma once

float y_with_lat(float lat);
float lat_with_y(float y);
// East coordinate through the reference of the region tile that holds the point.
float x_with_latlon(float lat, float lon);
float lon_with_xy(float x, float y);
// The local east and north position (m) that the place at local x, y has in a region loaded afresh
// with its south-west corner at lat0, lon0 (whole degrees): how a place is told to a region not yet
// built, such as the one a situation file's load builds.
void position_in_fresh_region(double x, double y, int lat0, int lon0, double* east, double* north);
// Whether a local position (m east, north) lies in a region loaded afresh with its south edge at
// latitude lat0 (whole degrees), edges included: within the two degrees of latitude it spans, and
// between its west edge and the meridian three degrees east, which draws nearer the further the
// place lies from the equator.
bool inside_fresh_region(double east, double north, int lat0);
// Terrain elevation at local x (east), y (north) on the plane of the triangle that holds the
// point, with its cell *i, *j (0..176, 0..157) and triangle *t. A point outside the region gets
// the nearest cell and the extended plane of its triangle 0.
void find_local_h(float x, float y, float* h, int* i, int* j, int* t);
// The same, searching first the cell (last_i, last_j) the caller found last and the cells around
// it: a point that moved little since is found in a few edge tests. The result is the one above.
void find_local_h(float x, float y, float* h, int* i, int* j, int* t, int last_i, int last_j);
// The same height, at a position kept to the millimetre: a float east or north some hundred
// kilometres out is good to a centimetre or two, and on a steep slope that moves the height under
// a wheel by millimetres, which its spring feels as a jolt whenever the wheel crosses a step.
double ground_height_at(double x, double y, int* i, int* j, int* t);
double ground_height_at(double x, double y, int* i, int* j, int* t, int last_i, int last_j);
// The highest terrain within r (m, horizontally) of x, y, which lies in triangle ct of cell (ci, cj)
// as find_local_h found it: exact when the circle lies in that triangle, else the highest corner of
// the cells it meets. A very large value where the region cannot tell (near or beyond its border).
float terrain_top_within(float x, float y, float r, int ci, int cj, int ct);
// Rise of the terrain (m per m) toward the east and the north on triangle ct of cell (ci, cj); 0 for
// a cell outside the grid or a triangle without area.
void terrain_slope(int ci, int cj, int ct, float* east, float* north);
// The upward unit normal (east, north, up components) of triangle ct of cell (ci, cj): straight up
// where terrain_slope finds no slope.
struct terrain_normal_t {
  float east, north, up;
};
terrain_normal_t terrain_normal(int ci, int cj, int ct);
// 1 when (x, y) lies inside the clockwise polygon of n local points (east px, north py), or
// beyond its edges by less than `margin` (m).
int inside_cw_polygon(const float* px, const float* py, int n, float x, float y, float margin);
// Whether a position (degrees) lies in the loaded region: latitude within lat0..lat0 + 2 and
// longitude within lon0..lon0 + 3, both ends included, so a place exactly on the region's north or
// east edge counts. Every in-region flag and test of an airport or navaid follows this rule.
bool latlon_in_region(float lat, float lon);
// Where a position falls on a grid laid over the region, from its proportion between the grid's
// first value (index 0) and its last. Two rules, on purpose:
// - region_cell: the cell, truncated toward zero, with the last value mapping to `count` (the
//   storm field, the lightning strike's terrain cell and the cloud deck). Past the first value it
//   goes negative, past the last above `count`, at most 1000 beyond either; a grid without extent
//   gives 0. Each caller bounds or refuses the result itself.
// - nearest_region_point: the nearest of `count` grid points, the last value mapping to
//   count - 1, limited to the grid (the terrain under the traffic); a grid without extent gives 0.
int region_cell(float first, float last, int count, float p);
int nearest_region_point(float first, float last, int count, float p);
// Wind layer 0..8 of a height above sea level (m).
int wind_index(float h);
