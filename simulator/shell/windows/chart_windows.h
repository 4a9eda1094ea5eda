// The two chart windows: the area map of the whole loaded region (window 3) and the airport
// chart around one airport (window 26). Both are drawn from the terrain grids and the airport and
// navaid tables, carry a vertical profile strip and a control strip (zoom, pan, centre, NAV
// choice or profile shift, and the start heading, altitude and speed), and place the aircraft
// where the map is clicked. The world map and the isometric picture borrow the aircraft symbol
// and the path step.
#pragma once

#include <cstdint>

#include "region.h"

// Chart types.
inline constexpr int CHART_AIRPORT = 18;  // window 26
inline constexpr int CHART_AREA = 19;     // window 3
// Map flavours of msc.chart_map.
inline constexpr int MAP_LOW_ENROUTE = 503;
inline constexpr int MAP_LOCAL = 504;
inline constexpr int MAP_RADAR = 505;
inline constexpr int MAP_AIRPORT = 999;
// Width of the control strip at the right of both charts.
inline constexpr int CHART_STRIP_W = 71;
// The airport chart opens with its airport this far (m) from the map's lower-left corner.
inline constexpr float CHART_APT_OFFSET = 25950.0f;
inline constexpr float CHART_ZOOM_MAX = 38.44f;

// Pixels of every grid point, rebuilt by each map drawing; points far off the map are held at
// the edge of the 16-bit range, which lies off every map.
extern int16_t chart_x[REGION_NI][REGION_NJ];
extern int16_t chart_y[REGION_NI][REGION_NJ];
// 1 where that pixel lies inside the map area shrunk by one pixel on every side.
extern int point_on_map[REGION_NI][REGION_NJ];

// Draws chart window `typechart` (18 or 19): `refresh` 0 resets the view and draws everything,
// 1 redraws the map and profile only.
void plt_nrt_plot(int typechart, int refresh);
// The entry widgets (drawn when `up`), the control strip and a click on the map.
void plt_nrt_click(int up, int typechart);
// The map area (x1, y1)..(x2, y2) and the profile strip.
void plot_sea_and_navaids(int typechart, int x1, int y1, int x2, int y2);
// Local east (north) metres to the chart's pixel column (row).
int pixelxfinder(float simx, int typechart);
int pixelyfinder(float simy, int typechart);
// Point (x, y) moved by the figure offset (dx, dy) turned clockwise by heading h.
int twodxcalc(int x, int dx, int dy, int h);
int twodycalc(int y, int dx, int dy, int h);
// Symbol colour of a navaid (nav_apt 0) or an airport (1).
int ret_col(int typechart, int nav_apt);
// One line of a figure at (x, y) turned by h.
void plane_line(int col, int h, int x, int y, int dx1, int dy1, int dx2, int dy2);
// The aircraft symbol; with `flash` it blinks for about 0.9 s and ends yellow.
void flashplane(int x, int y, int h, int flash);
// The name label of navaid n (nav_apt 0) or airport n (1).
void plot_name(int x, int y, int n, int typechart, int nav_apt);
// The name and frequency box of navaid n, set off along heading hdng.
void plot_freqbox(int x, int y, int n, int typechart, int typenav, int hdng);
// The symbol of navaid n at (x, y).
void plot_navaid(int x, int y, int n, int typechart);
// Airport n as a symbol, its runway layout, or (is_plan) its plan in the chart's inset.
void plot_apt(int x, int y, int n, int typechart, int is_plan);
// One step of the flight path at (x1, y1) for path point c: a thick segment from the previous
// step when both points are recorded.
void plot_path(int first, int x1, int y1, int c);
