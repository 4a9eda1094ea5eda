// The background views of the main window: the aircraft from the top, side, front or in 3-D,
// drawn by the aircraft drawing into an off-screen surface and copied inside the window's frame.
#pragma once

// Size and place of the view inside the main window.
inline constexpr int VIEW_WIDTH = 776;
inline constexpr int VIEW_HEIGHT = 536;
inline constexpr int VIEW_LEFT = 12;
inline constexpr int VIEW_TOP = 12;

// Draws the view chosen by msc.background_type; with `rotate` the 3-D views first turn the
// aircraft into place at 60 degrees per second (a key or click ends the turn early).
void plot_all_views(int rotate);
// Draws one frame of the aircraft at these angles (degrees) and copies it to the main window.
void manage_plot(float the, float psi, float phi);
// The distance factor that fits the aircraft about its centre of gravity into the view.
float find_dis_to_plane();
