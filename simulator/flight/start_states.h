// Start states: every relocation of the aircraft (start-up, the Location menu, a crash, a chart
// click, a loaded situation) places it for one kind of start, sets its speed, power and gear, and
// resets the flight, the levers, failures, autopilot, air-traffic control and the flight path.
#pragma once

// The click's verdict and the rest a start lays the aircraft at.
#include "ground_rest.h"

// Start types of set_fltvars.
inline constexpr int START_AIRPORT = 10;      // at the chosen airport, as msc.start_kind says
inline constexpr int START_POSITION = 11;     // at the situation start of usr
inline constexpr int START_BEACON = 12;       // in the air over a beacon (situation start of usr)
inline constexpr int START_FRIGATE_APP = 13;  // on approach to the nearest frigate
inline constexpr int START_CARRIER_APP = 14;  // on approach to the nearest carrier
inline constexpr int START_CATAPULT = 15;     // on the carrier's catapult

// Start kinds at an airport (msc.start_kind).
inline constexpr int START_KIND_RUNWAY = 900;
inline constexpr int START_KIND_VFR = 1000;
inline constexpr int START_KIND_ILS = 1100;

// Catapult states of flt.cat_state.
inline constexpr int CAT_HELD = 27;
inline constexpr int CAT_LAUNCHING = 28;
inline constexpr int CAT_FREE = 29;

// Places the aircraft for start type `type_start` and resets the flight. A start at rest on the
// ground lies along the terrain under it on its gear, skids or floats: a beacon start below the
// ground (a chart click at 0 ft), and a situation start within half a metre above its rest there;
// set down so with a speed, it rolls along the ground. On level ground a situation start keeps the
// level attitude and height it was saved at.
void set_fltvars(int type_start);
// The power a start on the ground sets its engines to: idle.
inline constexpr float GROUND_START_POWER = 0.02f;
// Every engine 0 .. numen - 1 at power setting pwr (0..1).
void initpower(float pwr);
// 1: gear down (fixed gear always is) and parking brake set; 0: gear up, brake released.
void setgear(int setting);

// The nearest ship's point of the loaded region (east, north, elevation, m): frigates for
// kind 13, carriers for 14 and 15. Returns 0 when the region holds none.
int find_nearest_ship(int type_start, float* x, float* y, float* z);
