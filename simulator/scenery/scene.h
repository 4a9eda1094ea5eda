// The scene driver: one frame of the out-of-the-window view, from paging and the camera through
// the palette, visible bounds and haze terms to the painter's-order drawing and the copy into the
// main window.
#pragma once
#include "region.h"

// Buildings within visibility, nearest first, valid 0..scn.obs_last.
extern int obs_sorted[BLDG_MAX];
// 1 for each tower within visibility.
extern int twr_seen[TWR_MAX];
// 1 for each grid point within the view radius (written by set_bounds).
extern int pv_inrange[REGION_NI][REGION_NJ];

// Draws one frame of the 3-D view for the current view code.
void start_looking();
// Fills obs_sorted, scn.obs_last and twr_seen for the current eye position.
void sort_obs_twr();
// Chooses the local airport and sets the visible cell bounds and far-to-near traversal of the
// grid in use (terrain or cloud deck) for view octant 1..8.
void set_bounds(int view_oct);
// Forgets what the previous frame remembered (a fresh start, tests).
void reset_scene_memory();
