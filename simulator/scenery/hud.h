// The head-up displays over the forward view: the standard display (speed, altitude and heading
// tapes, the aircraft reference, the flight-path marker and, on approach, the localizer and
// glideslope bars with the angle-of-attack indexer) and the synthetic display (a wire mesh of the
// terrain round the aircraft, the region's runway outlines and approach hoops on a 3-degree path).
#pragma once

// The standard display in the panel's HUD colour, into the locked view surface.
void plot_nrml_hud();
// The synthetic display; leaves the line clip rectangle set to the HUD box for the rest of the
// frame.
void plot_cool_hud();
// The displays that the aircraft, the view and the panel's switches call for, in the forward
// views 601..603 and the full-screen view with HUD 625 (the scene driver draws the frame).
void draw_head_up_displays(int view);
