// The carrier and the frigates, drawn in the terrain cells that hold them. While drawn they tell
// the flight model whether the user's aircraft stands on a deck, run the carrier's arresting
// cables and publish the carrier's landing aids in the two navaid slots behind the database's.
#pragma once

// The carrier whose reference point is (east, north, elevation) in metres; its bow lies north.
void draw_a_carr(float x_cg, float y_cg, float z_cg);
// A frigate with the reference point (east, north, elevation), at the deck attitude of geo.
void draw_a_boat(float x_cg, float y_cg, float z_cg);
// The light of the carrier's landing lens (68 lowest .. 72 highest) for a glide angle in degrees:
// 70 within a degree of 3.5.
int lens_ball_light(float glide_deg);
// The carrier's localizer and glideslope, for a carrier with the reference point (east, north,
// elevation), into the two navaid slots behind the database's.
void publish_carrier_radios(float x_cg, float y_cg, float z_cg);
