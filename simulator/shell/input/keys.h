// The key map: function keys move the engine levers, the keypad is a yoke, the arrows turn the
// free view, and every other key acts as a character through the panel, the menus or the radios.
#pragma once

// One key press as the window procedure gets it: virtual-key code and Shift.
void translate_key(unsigned vkey, int shifted);
// F1..F9 19..27, Backspace 28, F11 29, F12 30; with Shift 31..42.
void function_key(int key);
// Keypad yoke: 207 centre roll and yaw, 208/209 pitch, 210/211 roll, 212/213 yaw.
void yoke_key(int key);
// Free view: 25 left, 26 right, 27 up, 28 down.
void freeview_key(int key);
// Character keys.
void handle_simkey(signed char key);
// The flight-path view's keys: I/K forward and back, J/L sideways, C orbit, F/f the next point.
void path_view_key(char key);
