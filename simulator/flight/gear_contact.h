// Contact of the aircraft's wheels, skids, body points and wing tips with the ground, a roof, the
// carrier's deck or the frigate's moving deck: spring-damper normal force, rolling, braking and
// side friction by runway condition, wheels and skids standing still within their grip (braked
// wheels and skids both ways, free wheels across), and nose-wheel steering.
#pragma once

#include <vector>

#include "implicit_damping.h"

// Contact point kinds: what kind of point touches selects its spring, damper and friction.
inline constexpr int CONTACT_NOSE = 0;  // nose (or tail) wheel
inline constexpr int CONTACT_LEFT_MAIN = 1;
inline constexpr int CONTACT_RIGHT_MAIN = 2;
inline constexpr int CONTACT_LEFT_SKID = 3;
inline constexpr int CONTACT_RIGHT_SKID = 4;
inline constexpr int CONTACT_BODY = 5;
inline constexpr int CONTACT_TIP = 6;  // wing or tail tip
inline constexpr int CONTACT_KINDS = 7;

// Rolling friction of a free wheel.
inline constexpr float ROLLING_FRICTION = 0.04f;

// The surface height last found under each kind of point (m).
extern float z_use[CONTACT_KINDS];

// The point handled last: its normal force (N), and the speed (m/s) at which it moved into the
// surface along the surface's normal before that force acted (negative moving away).
struct point_contact {
  float nrml, speed_into;
};
extern point_contact last_point_contact;

// How far the point at body arms x (aft), y (right), z (up) from the centre of gravity (m) lies
// below the surface straight under it (the terrain there, or the deck or roof the aircraft stands
// over), as a contact point finds it: negative above it.
float point_below_surface(float x, float y, float z);

// Contact of point kind w at body arms x (aft), y (right), z (up) from the centre of gravity (m):
// adds its forces to the gear totals and returns 1 when it carries a positive normal force (the
// aircraft is then on the ground), else 0. A wheel's normal force goes to its slot of
// flt.gear_nrml; a skid end's is added to the main wheel's slot of its side, which the force build-up
// clears each sub-step. A body point (CONTACT_BODY) names its body `part` (12..18) and its
// `station` along it: the floats' bottoms (17, 18) slide on their keels and, slow, stand held there.
int handle_contact_point(int w, float xarm, float yarm, float zarm, int part = -1, int station = -1);

// A vector in heading axes: forward and right along the level, and up.
struct heading_vector {
  float forward, right, up;
};

// Where the point at body arms x (aft), y (right), z (up) lies from the centre of gravity in heading
// axes, the body turned by the pitch and roll of these sines and cosines: forward and right of it
// as the attitude turns it, and up as the ground contact measures it (the roll's share of the
// height not lessened by the pitch). On a slope a point's place over the ground matters as much as
// its height: a gear leg's foot swings downhill as the aircraft rolls, and a propeller's tip ahead
// as it pitches up.
heading_vector arm_in_heading_axes(float x, float y, float z, float sinthe, float costhe, float sinphi, float cosphi);

// The velocity (m/s) in heading axes of the point at body arms x, y, z (m), relative to a surface
// moving at `ground_east`, `ground_north` (m/s): the centre's motion and the body's rates about it.
// With `level_levers` the rates turn the point as if the aircraft stood level, as the water's
// forces take their moments (addFgear).
heading_vector point_velocity(float x, float y, float z, float ground_east, float ground_north,
                              bool level_levers = false);
// The line along which a force of direction `d` (heading axes, unit) acts at body arms x, y, z, for
// the damping solve (add_motion_damping); returns `line`.
const float* contact_line(const heading_vector& d, float x, float y, float z, float line[DAMPING_AXES],
                          bool level_levers = false);

// Pitch and roll rates of the frigate's deck (rad/s), from the total simulated time alone.
float the_dot_now();
float phi_dot_now();

// Friction coefficient of a tyre at its limit: 1 on a clean dry runway, less when damp or slushy
// (runway condition 2) or wet or icy (3), and less again at or below freezing (sea-level
// temperature in degrees F). Brakes reach 0.9 of it.
float runway_friction(int rwy_cond, float temp_sl_f);

// The most a point of contact kind w holds standing still on the surface, for each newton it bears
// (the runway's friction as the weather makes it), with the brakes set to `brakes` (0..1) and the
// steering input `steering` (-1..1; without nose-wheel steering it brakes one main wheel harder):
// along its heading and across it. A braked main wheel holds both ways, along by its brake's share
// of the tyre's grip, across by its side grip (half of it on a tail-wheel aircraft); a free main
// wheel, a steered nose wheel or a tail wheel across only; a castering nose wheel (ahead of the
// mains, not steered) nothing; a skid end both ways, by the ground's full friction, and an airframe
// point of body `part` slides against that much (a float's keel against half of it, and standing
// holds both ways by as much). The flight holds every standing wheel, skid and keel by these and
// slides every other airframe point against them; the click judges a rest by them. A skid bearing
// the aircraft also holds it against yawing, whatever turns it (`holds_turn`).
// Whether body `part` is a float, whose keel's bottom bears the aircraft on the ground.
bool is_keel(int part);

struct standing_grip {
  float ahead, right;
  bool holds_turn = false;
};
standing_grip grip_standing(int w, float brakes, float steering, int part = -1);

// Forgets the surface heights and where standing wheels and skids hold (a new aircraft or a new
// flight).
void reset_gear_contact_memory();
// The spring (N/m) and damper (N s/m) of contact kind w as the design lays them out, for its
// maximum weight.
float laid_out_spring(int w);
float laid_out_damper(int w);
// A point that bears the aircraft at rest (its contact kind, body arm x (m), and for an airframe
// point its body's part and station) and its share of the load there.
struct bearing_share {
  int kind;
  float x, share;
  int part = -1, station = -1;
};
// A start set down at rest on a slope rising `rise_ahead` along the heading and `rise_right` across
// it (m/m): each wheel, skid or keel that will stand holds its part of the weight's pull along the slope
// from the first step, by its share of the load, as it would once settled there.
void hold_at_rest_on_slope(float rise_ahead, float rise_right, const std::vector<bearing_share>& shares);
