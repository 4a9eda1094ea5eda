// Hullsmith's own record and procedures: entry, window table, menus, window procedure, paint,
// menu commands, open and discard checks, window titles.
#pragma once
#include <cstdint>

#include "HL_TYPES_mnw.h"
#include "plat_msg.h"

struct miscstruct {
  int mx, my;              // last mouse position in the client area of the window that had it
  int planemod;            // 1 while the design has changes not saved
  int planenamed;          // 1 once the aircraft has a file name chosen in a dialog
  int background_type;     // Background menu id of the main window's view, 501..505
  int pict_id[WINDOW_MAX]; // background bitmap of each design window
  int mousedown;           // 1 between a press and its release
};
extern miscstruct msc;

// Menu id minus window index: airplane Standard and Expert, helicopter Standard and Expert.
extern int k1, k2, k3, k4;
// 1 from the choice of 3-D Quick or 3-D Long until the next paint of the main window.
extern int waiting_to_rotate;

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
// Registers the design windows, chooses the top view and starts an untitled airplane.
void inithullsmith();
// Paints window `index`: the main window's frame and view, or a design window's screen.
void update_hull_smith(int index);
// Executes menu command `item`.
void handlemenu(int item);
// Asks to save unsaved changes: 1 go on, 0 cancel. A save that fails asks again.
int do_new_thing();
// Opens an aircraft file chosen by the user; a file that cannot be read leaves the design as it was.
void openplane();
// Closes every open design window; the main window stays.
void close_design_windows();
// Opens (or brings to the front) window `index` with its title.
void makeawindow(int index);
// Retitles every open window: its registered name, ", " and the aircraft file name.
void resetwindownames();
// dst (400 characters) = name + ", " + file.
void makeHULLSMTHwindowname(char* dst, const char* name, const char* file);
// One pass of the rule for dragging body profiles: while the button is held over the profile row
// of the open body window last pressed on, its click repeats.
void repeat_body_drag();
