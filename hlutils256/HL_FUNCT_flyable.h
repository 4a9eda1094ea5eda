// What the simulator flies: one rule over the aircraft record in the file's own units (ft, lb, hp,
// rpm, kt), the same for the simulator's load, which refuses what it cannot fly, and for the
// designer's save, which saves every design and says when the simulator would refuse it. Every
// refusal of a design's values lives here with the words the simulator shows; what the files
// themselves hold (a missing or damaged airfoil) the loader checks where it reads them.
#pragma once

#include <string>

struct planestruct;

// The limits, each named once; the messages are built from them.
inline constexpr float FLYABLE_LENGTH_MAX_FT = 1000.0f;  // every length of the aircraft
inline constexpr float FLYABLE_TIP_SPEED_MAX = 680.0f;   // m/s: about twice the speed of sound
inline constexpr float FLYABLE_REACH_SIZES = 5.0f;       // parts within this many times the aircraft's size
inline constexpr float FLYABLE_REACH_LEAST_FT = 30.0f;   // ... but never less than this
// The lightest engines built: piston and turboprop weight per horsepower, jet weight per pound
// of thrust (lb). Lighter than its engines no aircraft can be.
inline constexpr float FLYABLE_LIGHTEST_PISTON = 0.5f;
inline constexpr float FLYABLE_LIGHTEST_TURBOPROP = 0.25f;
inline constexpr float FLYABLE_LIGHTEST_JET = 0.1f;
// Rockets push at most this many times the maximum weight; reaction jets at most the maximum
// weight at the aircraft's full size.
inline constexpr float FLYABLE_JATO_WEIGHTS = 2.0f;
inline constexpr float FLYABLE_PUFFER_WEIGHTS = 1.0f;

// The panel's wide instruments (airspeed, attitude, altimeter, turn-and-slip, HSI, vertical speed):
// a row holds three of them at most.
int wide_instrument(int code);

// The name of part EN (0..11) in the messages: "propeller 1" .. "vertical stabilizer 2", "main
// rotor" and "tail rotor" on a helicopter; "" outside 0..11.
const char* aircraft_part_name(const planestruct& rec, int EN);

// Whether the simulator refuses to fly `rec`. Returns 1 with the four lines of its message (the
// last ones may be empty), the first fault found in the order the simulator meets them; 0 when the
// aircraft can be flown.
int aircraft_flight_fault(const planestruct& rec, std::string lines[4]);

// The size (ft) the reach is measured in: span, rotor or propeller diameter, or fuselage length.
double aircraft_size_ft(const planestruct& rec);
