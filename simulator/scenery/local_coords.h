// Latitude and longitude to and from the region's local frame, the terrain height under a local
// point, and the wind layer of a height. These procedures name the north coordinate y (the one
// grid_z holds) and elevations h.
#pragma once

float y_with_lat(float lat);
float lat_with_y(float y);
// East coordinate through the reference of the region tile that holds the point.
float x_with_latlon(float lat, float lon);
float lon_with_xy(float x, float y);
// Terrain elevation at local x (east), y (north) on the plane of the triangle that holds the
// point, with its cell *i, *j (0..176, 0..157) and triangle *t. A point outside the region gets
// the nearest cell and the extended plane of its triangle 0.
void find_local_h(float x, float y, float* h, int* i, int* j, int* t);
// The same, searching first the cell (last_i, last_j) the caller found last and the cells around
// it: a point that moved little since is found in a few edge tests. The result is the one above.
void find_local_h(float x, float y, float* h, int* i, int* j, int* t, int last_i, int last_j);
// The highest terrain within r (m, horizontally) of x, y, which lies in triangle ct of cell (ci, cj)
// as find_local_h found it: exact when the circle lies in that triangle, else the highest corner of
// the cells it meets. A very large value where the region cannot tell (near or beyond its border).
float terrain_top_within(float x, float y, float r, int ci, int cj, int ct);
// Rise of the terrain (m per m) toward the east and the north on triangle ct of cell (ci, cj); 0 for
// a cell outside the grid or a triangle without area.
void terrain_slope(int ci, int cj, int ct, float* east, float* north);
// 1 when (x, y) lies inside the clockwise polygon of n local points (east px, north py), or
// beyond its edges by less than `margin` (m).
int inside_cw_polygon(const float* px, const float* py, int n, float x, float y, float margin);
// Wind layer 0..8 of a height above sea level (m).
int wind_index(float h);
