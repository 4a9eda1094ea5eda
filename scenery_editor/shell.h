// Terrasmith's own record and its frame: start-up, main loop, window procedure, menus, the four
// editing screens, name entry, preferences and the save questions.
#pragma once
#include <cstdint>

#include "plat_msg.h"

struct miscstruct {
  int mx, my;     // last mouse position in the main window's client area
  int mousedown;  // 1 while a button is held
  int dragging;   // the button was already held at the previous pass of the main loop
  float dragtime;  // seconds since the button went down, while dragging
  int edit_mode;  // screen shown: 301 terrain map, 302 obstacles, 303 airports, 304 navaids
  int lo_ind, hi_ind;  // first and last table index of the airport or navaid list
  int map_dirty, apt_dirty, nav_dirty;  // changed since their last write
  float map_latfile, map_lonfile;       // south-west corner of the tile in memory, whole degrees
  float map_zoom;                       // 1..20
  float map_os_lat, map_os_lon;         // pan offsets in degrees, -0.9..0.9
  int map_mode;                         // terrain-map click mode 0..3
  int map_res;                          // 4, 5, 16, 32 or 99 (every point)
  int map_ic_elev, map_jc_elev;         // point whose elevation the terrain screen shows
  int map_i1_elev, map_j1_elev, map_i2_elev, map_j2_elev;  // its neighbour bounds
  int obs_mode;            // obstacle-screen mode: 0 delete, 95 move, 94 select, 2..6 place a kind
  int obs_index_selected;  // selected obstacle slot
  int apt_index, nav_index;  // selected airport and navaid slots
};
extern miscstruct msc;

// Screens, which are also the Edit menu's command ids and writeout's file types.
inline constexpr int SCREEN_MAP = 301, SCREEN_OBS = 302, SCREEN_APT = 303, SCREEN_NAV = 304;
inline constexpr int PREFS_VERSION = 354;

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
void init_data();
intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam);
void set_up_menus();
void handlemenu(int item);
// updating 1: full redraw; 0: a click or a drag pass.
void handle_screen(int updating);
void up_progress();
void handle_wrlkey(int chr_key);
// Adds (or, for the codes 0x2D and 0xBD, removes) one character of a name of `size` bytes; a
// name never grows past what the database readers keep.
void edit_string(char* string, int modchar, int size = 40);

// The start values of the record (before the preferences are read).
void set_start_values();
// "Terrasmith.prf": read (values out of range keep their start values) and written. Return 1
// when the file was read / saved. A missing file or one of another version is not read, quietly;
// one that cannot be reached (a link loop, a folder shut to us) is named with the system's reason
// in one alert and left as it is; a damaged one (a line without its number, a number run into other characters, a NUL, a cut
// file) is kept aside as "Terrasmith.prf.damaged" with one alert, and the start values stay.
int read_prefs();
int write_prefs();

// Writes the tile (301), "apt_dat" (303) or "nav_dat" (304) from memory and clears its changed
// flag. Returns 1 when saved; a failure has been reported and the old file stays.
int writeout(int type);
// The save question for one file: 1 go on (saved, or not wanted), 0 cancelled or the save failed.
int handle_save(int mode, int mod);

// Where this program's log "Error.out" lives (its own folder, so programs running together keep
// their logs apart).
const char* log_folder();
