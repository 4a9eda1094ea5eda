// The simulator's start-up and its endless main loop with the adaptive time step.
#pragma once
#include <cstdint>

// The time step never shrinks below this (s): a hundred frames per tenth of a second.
inline constexpr float DT_MIN = 0.001f;
inline constexpr float DT_MAX = 0.07f;

// The program's records and hooks, and its main window; false when the window cannot open.
bool open_program();
[[noreturn]] void simulate();
// The start-up sequence, up to the first pass of the loop.
void start_up();
// One pass of the loop: 0 when it only handled a queued message, 1 when it did the frame's work.
int main_loop_pass();
// One step of the start-up progress bar over the splash; nothing once start-up is done.
void show_init();

// The loop's pieces.
void time_step_check(uint32_t now_ms);
// Adapts msc.dt to `frames` simulated frames that took `realsecs` of real time.
void adapt_time_step(float realsecs, int frames);
void tenth_second_work();
// The panel throttle row that follows the joystick throttle, or -1 while it stays.
int throttle_lever_row();
int frames_per_tenth_for(float dt);

// What the loop keeps from pass to pass.
struct loopstatestruct {
  uint32_t start;            // clock at the last timing check (ms)
  int frames_timed;          // frames simulated since then
  int slowcounter;           // slow checks in a row
  int warned;                // the too-slow warning has been shown
  uint32_t mouse_down_time;  // clock when the mouse was last seen up (ms)
  int my_prev;               // last throttle row taken from the joystick
  int my_prev_set;
  int progress_steps;        // steps of the start-up progress bar
};
extern loopstatestruct loop_state;
// The loop's millisecond clock (monotonic); tests replace it.
extern uint32_t (*frame_clock_ms)();
