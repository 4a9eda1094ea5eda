// The window table, the library's start-up globals and what the library needs of each program.
#pragma once
#include <cstdint>
#include <fstream>
#include "plat_file.h"
#include "plat_menu.h"
#include "plat_msg.h"
#include "plat_window.h"

inline constexpr int WINDOW_MAX = 62;
inline constexpr int MENU_MAX = 235;
inline constexpr int TITLE_LEN = 400;
// A path as the system takes it, terminator included: paths are held whole, never cut to a title.
inline constexpr int PATH_CAP = static_cast<int>(PLAT_PATH_CAP);

struct menuwindowstruct {
  int up[WINDOW_MAX];
  plat_hwnd wind[WINDOW_MAX];
  int win_type[WINDOW_MAX];
  int x[WINDOW_MAX], y[WINDOW_MAX];
  int dx[WINDOW_MAX], dy[WINDOW_MAX];
  char windowname[WINDOW_MAX][TITLE_LEN];
  plat_menu menu[MENU_MAX];
  int dragging_index;
};
extern menuwindowstruct mnw;

// Start-up globals.
extern int active_inst;       // the program instance given to its entry
extern int active_windstyle;  // the show flag given to its entry
extern char app_path[PATH_CAP];    // the program's folder, ending in the separator
extern char prefs_path[PATH_CAP];  // the preferences file, for programs that keep preferences
extern std::ofstream err;          // the log "Error.out"
extern plat_menu main_menu;        // the menu bar of window 0
extern int hres_orig, vres_orig, cres_orig;
extern char C_s[TITLE_LEN];  // shared text buffer

// The current window's drawing target and client rectangle in screen coordinates.
extern plat_dc active_dc;
extern plat_rect wrc;

// Each program supplies its window procedure and its menu set-up, and gives the library its
// mouse state (the members mx, my and mousedown of its own msc record).
intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam);
void set_up_menus();
int& msc_mx();
int& msc_my();
int& msc_mousedown();

// Where the simulator's build of the library differs from the other programs': each hook is
// null in the other programs and set by the simulator before MACIBM_init.
struct libhookstruct {
  void (*alert_before)(int is_about);  // stop the sound loops, play the alert or about sound
  void (*alert_after)();               // restart the sound loops
  void (*exit_after_box)(int fatal);   // invalidate the preferences on a fatal exit, logbook summary
  void (*exit_close_streams)();        // close the data-output and report streams
  void (*exit_before_restore)();       // release force feedback and sound
  void (*before_create_window)(int index);  // stop the sound loops
  void (*after_zap)(int index);             // apply the closed window's settings, restart the loops
  void (*dialog_before)();                  // stop the sound loops around the file chooser
  void (*dialog_after)();
  void (*change_colors_for_time)(int index, float* r, float* g, float* b);  // the time-of-day colour transform
};
extern libhookstruct hooks;
