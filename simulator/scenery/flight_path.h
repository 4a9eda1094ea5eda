// The flight-path view: window 24 "3-D Flight Path" shows the recorded path as a dashed line in
// the 3-D scene with the aircraft at a chosen point of it, from a camera the joystick turns and
// the keys move. The weather is cleared while the view is open and restored when it closes.
#pragma once

// The replay window's size and off-screen surface.
inline constexpr int PATH_WINDOW = 24;
inline constexpr int PATH_SURFACE = 1;
inline constexpr int PATH_SURFACE_W = 579, PATH_SURFACE_H = 371;
// The window's background picture.
inline constexpr int PATH_BITMAP = 201;

// Opens the view (the Output menu's "3-D Flight-Path"); a second call while it is open keeps its
// one surface and the weather saved by the first.
void start_movie();
// One frame of the view; the main loop calls it while window 24 is up.
void play_movie();
// Closes the view: the surface released, the forward view and the panel back, the weather
// restored.
void stop_movie();
// The recorded path as a two-pixel dashed line into the locked view surface (view 999).
void plot_flight_path();
// The aircraft's place and attitude for the drawing: the recorded point the replay shows.
void set_replay_pose();
// Repaints window 24: its background and the last frame.
void plot_path_window();
