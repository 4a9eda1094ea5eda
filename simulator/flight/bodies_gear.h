// The second half of every sub-step's force build-up: the bodies' aerodynamic forces, drag
// devices, the arresting cable, contact with the ground, a deck or the water and its waves,
// touch-down cues, the crash test, the torque trim, and the accelerations the integration takes.
#pragma once

#include <string>

#include "HL_FUNCT_rest.h"
#include "float_contact.h"
#include "gear_contact.h"

// The forces and moments of the sub-step turned into the accelerations the integration takes (ax,
// ay, az in world axes; Pdot, Qdot, Rdot), the motion's own damping taken implicitly; the catapult
// holds or launches the aircraft, and a cycle dump writes the totals. Returns 0 when the crash test
// ended the flight instead (crash_ends_flight has started the next one), else 1.
int set_a2();
// The mass (kg) and moments of inertia (kg m^2) the accelerations are taken with: the weight flown,
// the heavier for its ice.
struct mass_and_inertia {
  float mass, Ixx, Iyy, Izz;
};
mass_and_inertia flown_mass();

// The contact flags of the previous sub-step, by contact point kind (gear_contact.h).
extern int o_down[CONTACT_KINDS];

// What a contact that has just begun sounds and feels like: the touch-down sound (9, or 10 for a
// hard one; none for a skid) and a joystick jolt of strength 0..100 for a time (ms). A wheel's jolt
// follows its load in g (nrml in N on an aircraft of mass kg), its sound the sink rate vz (m/s).
inline constexpr int NO_SOUND = -1;
inline constexpr int SOUND_TOUCHDOWN_HARD = 10;
inline constexpr int SOUND_TOUCHDOWN_SOFT = 9;
struct touchdown_cue_t {
  int sound;
  int jolt;       // 0..100
  int jolt_time;  // ms
};
touchdown_cue_t touchdown_cue(int kind, float vz, float nrml, float mass);

// What each kind of contact point gives, and when it is a crash (the crash test). Whatever
// touches, the aircraft sinking faster than 10 m/s into the surface or rolled beyond 90 deg is one.
// - a wheel (gear_contact.cpp): its leg's spring and damper, rolling or braked friction along and
//   its tyre's grip across; slower than 1 m/s it holds where it stands, up to its grip: a braked
//   main wheel both ways, a free wheel across its heading (the steered nose wheel across its own);
//   a castering nose wheel does not hold. The nose wheel on the ground sets the yaw rate;
// - a skid end: the skid's spring and damper, friction both ways, and it stops the yaw; slower than
//   1 m/s it holds where it stands both ways;
// - a tip or a body point on the ground or a deck: the airframe's spring and friction, as a
//   skid's; meeting the surface faster than 10 m/s is a crash (a strike), and so is a tip dragged
//   along with the aircraft tipped over its gear onto it (a ground loop);
// - a float or hull point over water (float_contact.cpp): buoyancy, heave damping, planing lift,
//   a keel's resistance to sliding sideways and skin friction; water is no ground, so nothing
//   strikes it;
// - a propeller's or rotor's disc (parts 0..3) over ground: no force; its blades' tip circle
//   meeting the ground or a deck is a crash at once.
//
// How long (s) a tip has been dragged along the ground with the aircraft tipped over its gear onto
// it, and the part (4..11) whose tip it is.
struct tip_drag {
  float seconds = 0;
  int part = 4;
};
// The point of the airframe (a tip or a body's, not the gear) that moved into the ground fastest
// in a sub-step while it touched: that speed (m/s) along the surface's normal, the part (4..11 a
// tip, 12..18 a body) and, for a body, the station of the point among its stations (0 the nose).
struct airframe_strike {
  float speed = 0;
  int part = -1;
  int station = 0, stations = 1;
};
// The propellers and rotors (parts 0..3): whether the aircraft has part `part` as a disc of blades,
// the disc (body arms x aft, y right, z up, m) with its axis along its thrust line (a propeller's
// forward, canted or vectored as its engine is; a main rotor's up the mast, its blades' tip path
// tilted further by the cyclic, which they follow as they flap; a tail rotor's sideways), and its
// name as the crash message gives it ("main rotor", "tail rotor", "propeller").
bool has_disc(int part);
disc_circle disc_of(int part);
const char* disc_name(int part);
// A part of the airframe that touches the ground, as the messages name it: the tip of a lifting
// part (4..11: "a wing tip", "a stabiliser tip", "a fin tip") or a body (12 "its fuselage", 13..16
// "an engine nacelle", 17 and 18 "a float or tank").
const char* airframe_part_words(int part);

// The crash test of a sub-step, from the speed (m/s) along the normal of the surface under the
// aircraft (negative into it), the roll, the tip dragged in a ground loop, the airframe's strike
// and the propeller or rotor (part 0..3) whose disc met the surface: -1 when the flight goes on,
// else the argument for the crash display (1, a sink beyond 20 m/s, skips the cracked windscreen),
// with what happened in `cause` when given ("it hit the ground at 12 m/s of sink", "its main rotor
// struck the ground"), each figure written to the digits that show it beyond its bound. Into a
// hillside counts as much as straight down.
inline constexpr int NO_CRASH = -1;
inline constexpr int NO_DISC = -1;
int crash_test(int on_ground, float v_normal, float phi180, tip_drag tip = {}, airframe_strike strike = {},
               std::string* cause = nullptr, int disc = NO_DISC);
// The aircraft's speed (m/s) along the upward normal of the surface under it: the vertical speed
// over water, decks and roofs, across the slope of the terrain's triangle elsewhere.
float speed_along_surface_normal();

// 1 when the aircraft is over water: the terrain triangle under it is wet and no ship's deck is
// under it.
int over_water();

// The waves flown: the weather's, as high, long and fast as a sea can make them (no higher than a
// seventh of their length, no faster than deep water carries them); all 0 on flat water.
struct sea_wave {
  float height = 0, length = 0, speed = 0;  // m, m, m/s
};
sea_wave flown_waves();
// How fast the waves' orbit shrinks with depth: their wave number 2 pi / length (1/m), 0 on flat
// water.
float wave_decay(const sea_wave& wave);
// The waves `wave` at a point this far north and east of the aircraft (m), with the encounter phase
// the aircraft has reached: the surface's height there (m) and how the water moves; flat, still
// water where the waves have no length or height to speak of. A sub-step bounds the weather's
// waves once for all its float points.
struct wave_point {
  float height = 0;
  water_motion water;
};
wave_point wave_at(float north, float east, const sea_wave& wave = flown_waves());
// The waves' motion `water`, taken at the middle of a patch of skin, as the whole patch meets it: its
// mean over the patch, which spans `turn_along` and `turn_across` radians of the waves' phase along
// the body and across it. A wave shorter than the patch pushes its ends opposite ways.
water_motion over_stretch(water_motion water, float turn_along, float turn_across);
// Waves the aircraft meets per second: its velocity and the waves' combined along the direction
// the waves come from, over their length; 0 on flat water.
float wave_encounter_rate(const sea_wave& wave = flown_waves());
// The encounter phase (cycles, 0..1), advanced every sub-step over water.
extern double wave_phase;

// World-axis force (north, east, up) of a body-axis force (axial, side, normal) at an attitude
// given by its sines and cosines of pitch, heading and roll.
struct world_force {
  double north, east, up;
};
world_force body_to_world(float fa, float fs, float fn, float sinthe, float costhe, float sinpsi, float cospsi,
                          float sinphi, float cosphi);

// 1 (the default) lets the ground contact skip the contact points while the aircraft is too high
// above the terrain around it for any of them to touch: the result is the same, without the
// terrain lookups. 0 handles every point in every sub-step.
extern int contact_gate;
// 1 when a contact point may touch the terrain, a deck or a roof in this sub-step.
int contact_points_can_touch();
// Between these two calls the contact points' reach from the centre of gravity is worked out once:
// the step brackets its sub-steps with them, as nothing in a sub-step moves the points (a crash
// restart forgets it with the rest of the contact memory).
void hold_contact_reach();
void release_contact_reach();
// Forgets the contacts and the wave phase of the last flight (a new aircraft or a new flight).
void reset_contact_memory();
