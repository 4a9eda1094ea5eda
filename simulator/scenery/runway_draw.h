// The man-made scenery of the 3-D view: the local airport's runway marks (surfaces, taxiways, apron,
// stripes, markings), radio masts and pylons, and buildings with their window, helipad and
// obstruction lights.
#pragma once

// Marks m1..m2 of local runway rway in a row-0 base colour; bu 1 cuts them into strips for haze.
void plot_runway(int m1, int m2, int rway, int base_col, int bu);
// Tower slot b: a pylon (kind 4) or a radio mast with its lights (kind 3).
void plot_a_tower(int b);
// Building slot b with its window, helipad and obstruction lights; sets the roof contact of geo
// when the aircraft stands over a drawn high-rise roof.
void plot_a_bldng(int b);

// The seven runway passes of the local airport in painter's order: every taxiway and apron under
// every runway surface, then shoulders, edge stripes and markings.
void plot_runway_passes();
// Slope indicators and, in low light or low visibility, the runway lights of every local runway,
// each for the end the view looks toward.
void plot_runway_light_passes();
// The buildings within visibility far to near, then the towers within visibility.
void plot_buildings_and_towers();
