// The terrain screen: the tile drawn as a coloured map, tile choice, zoom and pan, moving mesh
// points, elevations, water and diagonals; the map drawing the obstacle screen shares.
#pragma once

// The map box in window pixels (clicks and drawing), edges included.
inline constexpr int MAP_X1 = 172, MAP_Y1 = 10, MAP_X2 = 790, MAP_Y2 = 550;
// The off-screen surface that shows the map.
inline constexpr int MAP_SURF_X = 167, MAP_SURF_Y = 5, MAP_SURF_DX = 628, MAP_SURF_DY = 550;
// Palette indices of the map.
inline constexpr int MAP_BLACK = 11, MAP_WIDGET = 12, MAP_RUNWAY = 17, MAP_ELEV_MARK = 18, MAP_OUTLINE = 27,
                     MAP_OBSTACLE = 33, MAP_WATER = 45, MAP_RAMP_LOW = 51, MAP_RAMP_HIGH = 245;

// The surface pixel of every mesh point as last drawn.
extern int int_plotx[60][80];
extern int int_ploty[60][80];

void handle_map(int updating);
void plot_terrain();
void plot_obstacles(int xref, int yref);
// mode 4: point (ic, jc) goes to the window pixel (mx, my) and the points inside the bounds follow
// by interpolation; mode 5: only the elevations inside the bounds are interpolated.
void interp_points(int ic, int jc, int i1, int j1, int i2, int j2, int mx, int my, int mode);

int ret_x(float lon);
int ret_y(float lat);
float ret_lon(int x);
float ret_lat(int y);
// Points per block east and north at the current resolution.
float dfi();
float dfj();

// The navigation buttons (zoom and pan) that the terrain and obstacle screens share.
void handle_map_navigation(int updating);
// Replaces the tile in memory by the tile of corner lat, lon: asks to save the old one, reads the
// new one; a tile file the reader refuses leaves the old tile. 1 when the tile changed.
int change_tile(int lat, int lon);
// The obstacle of slot n is an obstacle of the tile in memory: kind 1..6, position inside the
// tile (south and west edges included; the north and east edges belong to the next tiles).
int obstacle_in_tile(int n);
// Special menu: elevations smoothed except where water touches; marks the tile changed.
void smooth_terrain_except_water();
