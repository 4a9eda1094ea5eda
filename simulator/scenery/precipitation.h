// Rain and snow on the windshield: up to 400 drops or flakes drawn as single pixels over the 3-D
// view, moved each frame by the view direction, the airspeed and the time step; rain streaks blown
// across the glass, snow rushing out of the point the aircraft flies towards.
#pragma once

inline constexpr int PRECIP_DROPS = 400;

// Moves and draws the drops of this frame into the locked view surface and publishes their
// strength in wth.rain_rat (also the rain sound's strength).
void do_window_precip();
// Every drop back to its starting state (a fresh run, tests).
void reset_window_precip();
