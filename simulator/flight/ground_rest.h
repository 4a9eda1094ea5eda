// The rest of an aircraft set down on the ground: how it lies along the terrain under it on its
// springs, what bears it and the outline those points make on the ground plane, the idling engines'
// push weighed with its weight, and the verdict a click on the map gives where it could not stand
// there, in the words it says so. The starts lay the aircraft at this rest; the contact's own grip
// rules (gear_contact.h) tell what holds it from sliding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gear_contact.h"

// The terrain under the aircraft's reference point: its height and the triangle it lies in.
struct terrain_under {
  double height = 0;
  int i = 0, j = 0, t = 0;
  // Water carries an aircraft without wheels or skids by its buoyancy, not its bottoms' springs:
  // there it starts level at the surface, and the water lifts it to its waterline.
  bool afloat() const;
};

// The terrain under a point (east, north, m).
terrain_under terrain_under_point(double x, double y);

// A point of the ground plane under an aircraft at rest: how far ahead and right of the foot of the
// normal through its centre of gravity (m).
struct plane_point {
  float ahead, right;
};

// A point that bears the aircraft at rest: where it stands on the ground plane as on level ground,
// its spring (as laid out for the maximum weight) and how deep the level rest presses it (m); its
// contact kind and its arm along the body (m), by which its share of the load is told.
struct bearing_point {
  plane_point at;
  float stiffness, level_depth;
  int kind;
  float x;
  int part;  // the body whose bottom it is, for an airframe point
  int station = -1;  // and the station along it
};

// The points that bear the aircraft at rest on level ground (its wheels, its skids' ends, or its
// floats' or hull's bottoms); a gear leg counts when it is down, or when `legs_down` says the start
// will lower it.
std::vector<bearing_point> bearing_points(bool legs_down);

// How the aircraft settles on its springs along a ground plane, its wheels held where they stand:
// the weight, pressing across the plane as `normal_share` of it and meeting the plane at `weight`
// (m from the foot of the normal through the centre of gravity, `height` m above the plane), loads
// each spring as the slope's statics give, and the springs' give tilts the aircraft, which moves its
// weight's line further. `stands` is false where that tilt has no end: a spring would have to pull,
// or what bears it is a line its weight falls over.
struct settled_on_plane {
  bool stands = false;
  float sink = 0, pitch = 0, roll = 0;  // m deeper, rad nose up, rad right wing down
  std::vector<float> loads;             // each point's, as a share of the weight across the plane
};

// What the idling engines add to the weight, in the axes of the ground plane, for each unit of the
// aircraft's weight: their push along the plane, ahead and right, and away from it, their moments
// about the centre of gravity pressing the points ahead and those on the right (m), and their
// moment turning it to the right about the plane's normal (m).
struct push_on_plane {
  float ahead = 0, right = 0, up = 0;
  float nose_down = 0, right_down = 0, turn_right = 0;
};

// The pull of the weight along a plane rising `a` ahead and `b` to the right (m/m): a unit of the
// load across the plane pulls with these along it.
plane_point pull_along_plane(float a, float b);

// How the aircraft settles along a ground plane whose weight pulls along it by `pull` for each unit
// of its load across it, its centre of gravity `height` m above the plane as it rests on level
// ground, the weight pressing across the plane as `normal_share` of it, with the engines' `push`.
settled_on_plane settle_on_plane(const std::vector<bearing_point>& points, const plane_point& pull, float height,
                                 float normal_share, const push_on_plane& push);

// What the engines push with, as the flight's engine and propeller (or jet) steps make it, standing
// still in the air at `height` (m): the force in body axes (N, forward, right, up) and its moments
// about the centre of gravity (N m: roll right, pitch up, yaw right). A helicopter's are its rotors'
// at flat pitch, governed to their speed, the pedals centred: the main rotor's small lift or push
// down and the tail rotor's sideways push, which across a slope can roll it over.
struct engines_push {
  float axial = 0, side = 0, normal = 0, L = 0, M = 0, N = 0;
};

// The push of every step the engines take from the start's idle setting, which leaves them all but
// stopped, until they have settled turning at idle, or of the first `steps_at_most`, standing still
// in the air with the reference point at `height` (m): the first is what the flight's first step
// pushes with, the last the settled idle. None for an aircraft whose engines are not weighed. The
// flight's state is put back as it was.
std::vector<engines_push> engines_coming_to_idle(float height, size_t steps_at_most);

// The engines' push on an aircraft lying along a ground plane at its rest pitch, for each unit of
// its weight, at every step from where its start over ground at `ground_height` (m) leaves them
// until they idle, or of the first `steps_at_most`: the first as the start sets it down, the last
// once idling. A single push of nothing where the engines are not weighed.
std::vector<push_on_plane> pushes_coming_to_idle(float ground_height, size_t steps_at_most = SIZE_MAX);

// The attitude and height of the aircraft at rest along the terrain under it, on its heading.
struct rest_along_terrain {
  float the, phi;      // deg, 0..360
  double height;       // of the reference point (m)
  float ground_pitch;  // the ground's rise along the heading (deg, -90..90)
  // The ground's rise ahead and to the right (m/m), and the share of the load each point bearing
  // the aircraft takes there as the slope's statics give it (none on level ground).
  float rise_ahead = 0, rise_right = 0;
  std::vector<bearing_share> shares;
};

// The aircraft at rest along the terrain's triangle under it (`under`, at x0 east, y0 north, m) on
// heading `heading` (deg): the slope's pitch and roll added to the rest attitude on level ground,
// with its springs' give as the slope's statics and the engines' `push` load them (the push its
// engines have as a start sets it down, when none is given).
rest_along_terrain rest_on_terrain(const terrain_under& under, double x0, double y0, float heading,
                                   const push_on_plane* push = nullptr);

// The outline of the points, each corner once, turning one way round; fewer than three corners
// when they lie on one line.
std::vector<plane_point> outline_of(std::vector<plane_point> points);
// Whether p lies inside the outline (on its edge counts), which has three corners or more.
bool within(const std::vector<plane_point>& hull, const plane_point& p);

// Why the aircraft could not stand where the situation start of usr would set it down at rest (a
// start over a beacon below the ground, as a chart click at 0 ft makes): its weight's line outside
// what bears it, a slope its brakes or the ground's friction cannot hold it on, or a propeller or
// rotor meeting the ground; the line that says so, or null when it can stand there, or the start
// is not on the ground.
const char* ground_start_refusal();
