// The force-feedback service: fourteen calls that a force-feedback stick takes, shaped like the
// force-feedback libraries of such sticks. Every call is accepted whether or not a stick with force
// feedback is there; without one it does nothing. Headless runs record the calls for tests.
#pragma once
#include <vector>

// Chooses the stick the forces go to (1 the first).
void plat_ff_set_joystick_port(int port);
// Opens force feedback on the chosen stick; `mode` 0 is the normal mode.
void plat_ff_init_stick(int mode);
// Lets the opened stick play effects.
void plat_ff_enable_forces();
// Releases the stick's force feedback.
void plat_ff_close_stick();
// A centring spring on the lateral axis: centre -100..100, stiffness either side 0..100; replaces the last.
void plat_ff_x_spring(int centre, int stiffness_left, int stiffness_right);
// The same on the longitudinal axis.
void plat_ff_y_spring(int centre, int stiffness_back, int stiffness_forward);
// A continuous lateral vibration: magnitudes 0..100, frequency 0..50 per second; replaces the last.
void plat_ff_x_vibration(int magnitude_left, int magnitude_right, int frequency);
// The same on the longitudinal axis.
void plat_ff_y_vibration(int magnitude_back, int magnitude_forward, int frequency);
void plat_ff_x_vibration_clear();
void plat_ff_y_vibration_clear();
// A rough shaking on both axes, magnitude 0..100, until cleared.
void plat_ff_buffeting(int magnitude);
void plat_ff_buffeting_clear();
// One push: magnitude 0..100, direction 0..359 degrees, duration 0..2500 ms.
void plat_ff_jolt(int magnitude, int direction, int duration_ms);
// Removes every effect playing.
void plat_ff_clear_forces();

// One recorded call: its name as above without the prefix, and its arguments (unused ones 0).
struct plat_ff_call {
  const char* name;
  int a1, a2, a3;
};
// Every call made so far, newest last (recorded with or without a device), for tests.
const std::vector<plat_ff_call>& plat_ff_recorded();
void plat_ff_clear_recorded();
