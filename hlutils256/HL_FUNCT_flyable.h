// What the simulator flies: one rule over the aircraft record in the file's own units (ft, lb, hp,
// rpm, kt), the same for the simulator's load, which refuses what it cannot fly, and for the
// designer's save, which saves every design and says when the simulator would refuse it. Every
// refusal of a design's values lives here with the words the simulator shows; what the files
// themselves hold (a missing or damaged airfoil) the loader checks where it reads them.
#pragma once

#include <string>

#include "HL_TYPES_pln.h"

// The limits, each named once; the messages are built from them.
inline constexpr float FLYABLE_LENGTH_MAX_FT = 1000.0f;  // every length of the aircraft
inline constexpr float FLYABLE_TIP_SPEED_MAX = 680.0f;   // m/s: about twice the speed of sound
inline constexpr float FLYABLE_REACH_SIZES = 5.0f;       // parts within this many times the aircraft's size
inline constexpr float FLYABLE_REACH_LEAST_FT = 30.0f;   // ... but never less than this
// What engines weigh for their power: piston and turboprop lb per horsepower, jet lb per pound of
// thrust; indexed by the engine kind. The simulator's inertia takes a light engine of the kind, and
// the engines together never more than their share of the empty weight; lighter than the lightest
// engines built no aircraft can be.
struct engine_weight {
  double typical, lightest;
};
inline constexpr engine_weight ENGINE_WEIGHT_PER_POWER[4] = {
    {0.0, 0.0}, {1.75, 0.5}, {0.5, 0.25}, {0.2, 0.1}};  // none, piston, turboprop, jet
inline constexpr double ENGINES_SHARE_OF_EMPTY_MAX = 0.5;
// The row of engine kind `type`; none's outside the kinds.
inline const engine_weight& engine_weight_of(int type) {
  return ENGINE_WEIGHT_PER_POWER[type >= ENGINE_NONE && type <= ENGINE_JET ? type : ENGINE_NONE];
}
// Every bound on a weight holds at the lightest the aircraft flies: empty, without fuel or
// payload. These are the simulator's own limits, not the world's: the flights tried up to them
// stay sound, and the refusals say no more than that the simulator flies nothing beyond them.
// Rockets push at most this many times that weight.
inline constexpr float FLYABLE_JATO_WEIGHTS = 80.0f;
// Reaction jets at most this share of that weight at the aircraft's full size.
inline constexpr float FLYABLE_PUFFER_WEIGHTS = 0.1f;
// The least weight (lb) per square foot of the flying surfaces and of the propeller and rotor
// discs. Lighter aircraft are built (paragliders about 0.03 of wing, human-powered helicopters
// about 0.01 of disc); the simulator does not fly them. Written as the messages show them, so
// that a load refused never reads as the bound itself.
inline constexpr double FLYABLE_LOADING_LEAST = 0.05;
inline constexpr double FLYABLE_DISC_LOADING_LEAST = 0.1;
// The sink (m/s) of a landing a propeller or rotor must clear the ground through: at rest its tips
// stand at least as high as the gear, skids or airframe give when they take that sink.
inline constexpr double FLYABLE_LANDING_SINK = 1.5;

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
