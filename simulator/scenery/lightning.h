// Lightning in a thunderstorm: strikes at random points round the aircraft where the storm field
// is strong, logged in the stormscope's ring, heard as thunder and, below the cloud tops, shown as
// a jagged bolt in its terrain cell while the sky flashes.
#pragma once

// Tries one strike near the aircraft (the once-a-second event, in rain).
void start_strike();
// Advances the flash of the bolt showing and ends it when its time is up or the rain has stopped
// (every frame).
void manage_strike();
// Builds branch `branch` (0 the main bolt) down from its top point (east, north, height in m).
void build_branch(int branch, float x_start, float y_start, float z_start);
// The ring's write index back to its start (a fresh run, tests).
void reset_strike_ring();
