// The forces that grow with the aircraft's own motion, taken implicitly. A light airframe under
// large surfaces, a heavy rotor or a stiff damper turns any explicit step into a runaway once the
// step outlasts the motion's own time; a mature engine therefore takes these forces at the end of
// the step. The force build-up gathers how the forces and moments change with the body's velocity
// and rates (the surfaces' lift and their chords' turn, the gear's dampers, the rotors' damping,
// the propellers' gyroscopic moments) in a 6 by 6 matrix; the accelerations are then solved with it
// so that a step of any length damps a motion instead of overshooting it. Where the step is short
// against every such motion the accelerations are those of the forces alone.
#pragma once

// Body axes of the matrix: velocities forward, right and up (m/s), then the roll, pitch and yaw
// rates P, Q, R (rad/s); forces in N along the same axes and moments L, M, N in N m.
inline constexpr int DAMPING_AXES = 6;

// Forgets what the last sub-step gathered; called as each force build-up starts.
void clear_motion_damping();

// A force along a line of action that opposes the motion along it: `k` (N per m/s) times the
// velocity, along the line, of the point it acts on. `line` holds the force's direction in body
// axes (forward, right, up, a unit vector) and the moments L, M, N of a unit force there; by
// virtual work the same six numbers give the point's velocity along the line.
void add_motion_damping(float k, const float line[DAMPING_AXES]);
// How moment `moment` (3 L, 4 M, 5 N) changes with rate `rate` (3 P, 4 Q, 5 R), N m per rad/s.
void add_rate_coupling(int moment, int rate, float value);

// Replaces the flight state's accelerations (ax, ay, az in world axes; Pdot, Qdot, Rdot) by those
// of the step taken implicitly over msc.dt, for the mass and the moments of inertia given (kg and
// kg m^2; an axis without inertia keeps its acceleration).
void solve_damped_accelerations(float mass, float Ixx, float Iyy, float Izz);

// The matrix as gathered, for tests: entry [row][column].
float motion_damping(int row, int column);
