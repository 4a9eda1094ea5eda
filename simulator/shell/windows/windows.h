// The simulator's windows: the main window 0 and the settings, selection and chart windows 1..27,
// their click and paint procedures, what closing each applies, and the airport starts they share.
#pragma once

inline constexpr int SIM_WINDOWS = 28;

// What each window does with a click and a paint; null where it has none. The windows' own
// parts fill the entries when they are built; the main window's are the panel's.
struct windowprocs {
  void (*click)();
  void (*plot)();
  int repeats;  // the click repeats while the button is held
};
extern windowprocs window_procs[SIM_WINDOWS];

// A press in window `index`.
void handlewindowclick(int index);
// Draws window `index` (inside the paint bracket).
void updatewin(int index);
// 1 while any of windows 1..27 is up.
int winsup();
// Applies the settings of window `index` as it closes.
void process_zap(int index);
// The main loop's held-button work: after half a second the pressed window's click repeats, while
// that window is still up.
void repeat_held_click();
// The first entry 0..maxdim of the airport table (type 1) or the navaid table whose identifier's
// first four characters match id_req's: 1 with *index set, or 0 with *index untouched.
int get_index_from_id(const char* id_req, int type, int maxdim, int* index);
// Moves the aircraft to the airport apt_id_req, runway end rway_sel; an alert when it is not known.
void gotofield(const char* apt_id_req, int rway_sel);
// Moves the aircraft to the airport nearest the centre of the region origin: 1 when it moved; 0,
// with an alert, when there is no airport to go to (the aircraft stays where it is).
int set_up_env_with_request_latlon();
// The first airport whose first runway lies nearest to (lat, lon) in degrees; -1 when there is none.
// `also`, when given, must hold (be non-zero) for an airport to count.
int nearest_airport(float lat, float lon, int (*also)(int) = nullptr);
// The region origin for the region around airport apt's first runway (apt is not checked).
void region_around(int apt);
// Non-zero when the loaded region is the one around airport apt's first runway.
int region_is_around(int apt);
// The origin (south-west corner, whole degrees) of the region around airport apt's first runway,
// without moving the region: 1, or 0 with nothing set when apt is no airport slot.
int region_origin_around(int apt, int* lat0, int* lon0);
