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
// Dampers along one direction at many points, as the water's patches give them: each is gathered
// into sums of its k (N per m/s) over the point's arms x, y, z (m), and all are added at once, as a
// call of add_motion_damping for each would add them.
struct parallel_dampers {
  double k = 0;
  double k_arm[3] = {};
  double k_arm_arm[3][3] = {};  // upper triangle
};
// Inline: every wet patch of a float gathers two a sub-step.
inline void gather_damper(parallel_dampers& dampers, float k, float x, float y, float z) {
  if (!(k > 0)) return;
  const double arm[3] = {x, y, z};
  dampers.k += k;
  for (int u = 0; u < 3; u++) {
    const double k_arm = k * arm[u];
    dampers.k_arm[u] += k_arm;
    for (int v = u; v < 3; v++) dampers.k_arm_arm[u][v] += k_arm * arm[v];
  }
}
// `line_at_centre`: the line of the direction through the centre of gravity; `line_per_arm`[u]: how
// the line changes for each metre of arm u (x, y, z). The line is that of add_motion_damping.
void add_parallel_dampers(const parallel_dampers& dampers, const float line_at_centre[DAMPING_AXES],
                          const float line_per_arm[3][DAMPING_AXES]);
// How moment `moment` (3 L, 4 M, 5 N) changes with rate `rate` (3 P, 4 Q, 5 R), N m per rad/s.
void add_rate_coupling(int moment, int rate, float value);

// Replaces the flight state's accelerations (ax, ay, az in world axes; Pdot, Qdot, Rdot) by those
// of the step taken implicitly over msc.dt, for the mass and the moments of inertia given (kg and
// kg m^2; an axis without inertia keeps its acceleration).
void solve_damped_accelerations(float mass, float Ixx, float Iyy, float Izz);

// The matrix as gathered, for tests: entry [row][column].
float motion_damping(int row, int column);
