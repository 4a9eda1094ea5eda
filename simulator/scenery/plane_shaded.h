// The simulator's rendering of the aircraft drawing: shaded facets in the grey tones of the time
// of day, navigation and beacon lights, wing and tail roots fitted to the fuselage, and a zoom-out
// whenever the model leaves the view.
#pragma once
#include "DRPLANE.h"

extern const plane_rendering simulator_shaded;

// The aircraft's place (east, north, up in m) and attitude (pitch, heading, roll in rad) for the
// drawing's transform.
void set_aircraft_pose(float east, float north, float up, float the, float psi, float phi);
// The user's aircraft in the 3-D view (the outside views and the flight-path replay), into the
// locked view surface with the view and aircraft transforms start_looking set.
void draw_own_aircraft();
