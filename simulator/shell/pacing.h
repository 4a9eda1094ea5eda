// Real-time pacing of the main loop.
#pragma once

// Waits out what is left of a frame of `frame_s` seconds of real time, measured from one call to
// the next, so that a fast machine does not run the simulation ahead of the clock. A loop that
// falls behind catches up without waiting; headless runs never wait.
void pace_frame(float frame_s);
