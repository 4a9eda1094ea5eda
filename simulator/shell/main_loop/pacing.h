// Real-time pacing of the main loop: frames come at the display's refresh where presents wait
// for it (vsync), else at a fixed target rate. The adaptive time step then follows the real
// frame time; the loop never waits for the time step itself.
#pragma once
#include <cstdint>

struct pacingstruct {
  double period_ms;    // the target frame length
  int vsync;           // presents wait for the display, which then paces the frames
  int enabled;         // the loop waits at all (never headless)
  double deadline_ms;  // end of the current frame on the loop's clock; negative: none yet
  uint32_t frame_end;  // the loop's clock when the last paced frame ended (ms)
};
extern pacingstruct pacing;
// How the loop waits (ms); tests replace it.
extern void (*pace_wait_ms)(uint32_t ms);

// Takes the frame target from the layer: the display's refresh with vsync, else the target rate.
void pace_start();
// The target frame length in seconds.
float pace_period_s();
// The clock for the time-step check: the end of the last paced frame, so that the check measures
// whole frames whatever the work inside them takes; the clock now when the loop is not paced.
uint32_t pace_check_clock();
// Shows the frame, then waits out what is left of a frame shorter than the target. Frames are
// laid end to end so that their mean length is the target however coarse the clock is; a loop
// that falls behind goes on without waiting and is not made to catch up.
void pace_frame();
