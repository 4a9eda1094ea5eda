// The windows that choose where to fly and what to record: airport by identifier (1) and by
// name (2), the identifier lookup (7), the world map (4), the region by latitude and longitude (5),
// the position report (6), the data-output selection (8), the time of day (9) and the isometric
// picture of the region (25). Each plot procedure draws the window's background bitmap and then
// its widgets; clicks change the records at once, and closing a window applies the move
// (process_zap).
#pragma once

// `up` is 0 for a click, 1 for drawing only.
void id_click();
void id_plot();
void namclick();
void namplot();
void gidclick();
void gidplot();
void wrlclick();
void wrlplot();
void latclick(int up);
void latplot();
void whrplot();
void datclick();
void datplot();
// The time-of-day field: the longest choice in the window's text face is 160 pixels wide, so the
// field holds it and ends 7 pixels inside the window's right edge (its background's well matches).
inline constexpr int TIME_OF_DAY_X = 16, TIME_OF_DAY_WIDTH = 160;
void timclick(int up);
void timplot();
void isoplot();

// Frames (plot 1) or unframes (0) the typed identifier's characters in window 1's columns.
void outline_apt_chars(int plot);
// Pixel row of data-output group `ind` in window 8.
int yval(int ind);
// The position report's line: distance and direction from the nearest airport, or that there is
// no airport to tell it by.
void where_am_i_text(char* text, int size);
// Isometric screen position of local point (xin east, yin north, zin elevation).
void isomize(float xin, float yin, float zin, int* x, int* y, float scale);

// The identifier lookup's own list position.
extern int gid_index;

// Window 5 edits the region origin in place: when its close did not move the aircraft
// (`moved` 0, no airport to go to) the origin of the region that is loaded comes back.
void latlon_window_closed(int moved);
// The world map's projection (pixels of the 800 x 450 map).
float world_map_lat(int y);
float world_map_lon(int x);
// Region origin around a centre latitude and longitude, held so the region's three by two tiles
// lie on the globe and do not cross the date line.
void set_region_centre(float lat, float lon);
