// The settings windows of the weather (10..13), flight mode (14), joystick (15), fuel and weights
// (16, 17), reliability (18..20), sound (21), warnings (22) and the flight plan (27). Each plot
// procedure draws the window's background bitmap and runs its click procedure in drawing mode;
// the click procedures are built from the library's immediate-mode widgets.
#pragma once

inline constexpr int JOY_FUNCTIONS = 29;  // joystick button functions 0..28

// `all`, `forceup`: 0 for a click, 1 for drawing.
void spaclick(int all);
void spaplot();
void atmplotdata(int all);
void atmclick();
void atmplot();
void gndclick(int all);
void gndplot();
void watclick(int all);
void watplot();
void fltclick();
void fltplot();
void up_damp();
void joyclick();
void joyplot();
void up_joy(int x, float dat);
// Window 15's live part, on every main-loop pass while it is up: the stick's null zone, the
// selected button slot and the function boxes of that slot.
void drawnull();
void fueclick(int forceup);
void fueplot();
void wgtclick(int forceup);
void wgtplot();
void relclick();
void relplot();
void insclick();
void insplot();
void eqpclick();
void eqpplot();
// Reliability item c's row: re-randomised from the slider value frat when `reset`, then drawn and
// edited (mode choice and mean time to fail), offset by x_os and the first item y_os of its column.
void set_fail_sit(int c, int x_os, int y_os, int reset, float frat);
void sndclick();
void sndplot();
void wrnclick();
void wrnplot();
void plnclick();
void plnplot();
// A 20 x 12 meter block whose bottom edge is at y: lit (12) or dark (23).
void level_block(int x, int y, int bln);

// The fuel window's endurance in hours at 75 % throttle for the fuel on board; 0 when the
// aircraft burns nothing (no engines, or no flow).
float fuel_endurance_hours();
// The largest stick deflections seen by window 15 (pitch, roll) and its selected button slot.
extern float null_seen[2];
extern int joy_slot_selected;

