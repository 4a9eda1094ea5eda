// The joystick: found at start-up, read every frame into stick, pedal and throttle positions, its
// hat and buttons turned into simulator functions by a code per button slot, its centres
// calibrated; and the force-feedback requests of the flight model and the panel.
#pragma once
#include "usr.h"

// Button-slot states of this read and of the previous one (slot table: hat forward, back, left,
// right; buttons 1..4 alone; buttons 5..12).
extern int n_button_pressed[JOY_SLOTS];
extern int o_button_pressed[JOY_SLOTS];

// Finds the joystick and starts force feedback: 1 when a stick answered (usr.joy_kind 5 or 6),
// else 0 after telling the pilot that the mouse flies (usr.joy_kind -1).
int MACIBM_initjoy();
// One read: cal 1 gives the raw limited positions, but 1 runs the button functions, mouse_key 1
// adds the yoke offsets.
void MACIBM_getjoy(float* joy_ptch, float* joy_roll, float* joy_hdng, float* joy_thro, int cal, int but,
                   int mouse_key);
// Takes the null zone nz off *dat in place and returns sign * |*dat|^1.5.
float curve_joy(float* dat, float nz);
// Measures the stick centres over 100 reads (none without a stick).
void cal_stick();
// One force-feedback request, types 16..24.
void forcecall(int type, int a1, int a2, int a3);
// The once-a-second stick forces: the centring spring from the airspeed (or rotor speed) and the
// engine's vibration.
void stick_forces_each_second();
// The exit path's last words to the stick: every effect off, the stick released.
void close_stick();

// The function of code `code` (0..28) as it acts on a press (edge 1), a hold (edge 0) or a
// release (edge -1); for the key table tests and the button pass.
void joy_function(int code, int edge);
// Button slots from one raw read (slot table above).
void fill_button_slots(unsigned buttons, unsigned pov, int slots[JOY_SLOTS]);
