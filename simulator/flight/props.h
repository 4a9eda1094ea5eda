// Propellers and rotors with their piston or turboprop engines: the engine's shaft torque, the
// blade elements of each disc at four clock positions, the propwash of each disc and ring, the
// shaft speed with its governors, and a helicopter's rotor drive.
#pragma once

// The engine models of one sub-step: each engine's torque, each propeller's or rotor's forces,
// then the shaft speeds and governors. For aircraft whose engines turn propellers (types 1 and 2).
void props();
// Torque, power, manifold pressure (and a turboprop helicopter's N1) of engine eng, and the
// engine's reaction torque on the airframe.
void apropengine(int eng);
// Propeller or rotor eng with its hub at x, y, z (body axes, m): inflow, blade elements, thrust,
// absorbed torque, disc and ring propwash; its forces go into the propulsive totals.
void aprop(int eng, float x, float y, float z);

// The helicopter rotor's filtered roll and pitch moments, kept from one sub-step to the next.
extern float L_rotor, M_rotor;
// Forgets them (a new aircraft or a new flight).
void reset_prop_memory();

// The smallest rotating inertia a shaft is integrated with (kg m^2): a propeller whose blades
// have no size (no blades, no chord) still turns with its engine instead of dividing by zero.
inline constexpr float MIN_SHAFT_INERTIA = 0.001f;
// Speed change of a shaft of rotating inertia `inertia` over dt under the net torque `net`.
// `stiffness` (N m per rad/s) is how fast the net torque falls as the shaft speeds up. The step is
// the plain explicit one while that is well damped; a stiff shaft (a light propeller at a long
// step) moves at most half the way to the balance speed per step instead of swinging about it.
float shaft_step(float net, float inertia, float stiffness, float dt);

// The yaw moment (N m) one more degree of blade pitch gives a helicopter's tail rotor, at the flow
// its elements met in the last sub-step (the induced flow, which follows a thrust over about a
// second, held): how hard the pedals and the dampers that work them turn the airframe. 0 for an
// aircraft without a tail rotor.
float tail_rotor_yaw_per_degree();
