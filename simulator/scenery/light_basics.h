// The three point-light helpers the ship, traffic and aircraft drawings share with the rest of the
// night lights: distance thinning, the 2-by-2 light and the pulsing red of beacons.
#pragma once

// 1 when light number ctr at view depth ay is shown: every light within 0.5 E, every second
// within E, every eighth within 1.5 E (E the effective visibility); none at 3 m or nearer.
int show_light(float ay, int ctr);
// A 2-by-2 light at a view-space point when its depth lies strictly between 3 m and 1.5 E.
void heavy_light(float ax, float ay, float az, int color);
// The pulsing red of a beacon at phase offset `offset` (any int): 11 (black) while it is off.
int pulse_color(int offset);
