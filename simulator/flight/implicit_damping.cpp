#include "implicit_damping.h"

#include <cmath>
#include <cstring>

#include "HL_TYPES_con.h"
#include "bodies_gear.h"
#include "flt.h"
#include "msc.h"

namespace {

// d(force, moment) / d(velocity, rate), body axes, in two shares: the rate couplings, which need
// not be symmetric, and the dampers', symmetric and so kept as its upper triangle alone. Every
// added term damps or couples; none feeds a motion.
double jacobian[DAMPING_AXES][DAMPING_AXES];
double upper[DAMPING_AXES][DAMPING_AXES];
bool gathered = false;

double entry(int row, int column) {
  return jacobian[row][column] + (row <= column ? upper[row][column] : upper[column][row]);
}

// Solves a x = b in place (b becomes x) by elimination with partial pivoting; false when singular.
bool solve(double a[DAMPING_AXES][DAMPING_AXES], double b[DAMPING_AXES]) {
  for (int col = 0; col < DAMPING_AXES; col++) {
    int pivot = col;
    for (int row = col + 1; row < DAMPING_AXES; row++)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    if (!(std::fabs(a[pivot][col]) > 0)) return false;
    if (pivot != col) {
      for (int k = 0; k < DAMPING_AXES; k++) std::swap(a[col][k], a[pivot][k]);
      std::swap(b[col], b[pivot]);
    }
    for (int row = col + 1; row < DAMPING_AXES; row++) {
      const double f = a[row][col] / a[col][col];
      if (f == 0) continue;
      for (int k = col; k < DAMPING_AXES; k++) a[row][k] -= f * a[col][k];
      b[row] -= f * b[col];
    }
  }
  for (int row = DAMPING_AXES - 1; row >= 0; row--) {
    double sum = b[row];
    for (int k = row + 1; k < DAMPING_AXES; k++) sum -= a[row][k] * b[k];
    b[row] = sum / a[row][row];
  }
  return true;
}

}  // namespace

void clear_motion_damping() {
  if (!gathered) return;
  std::memset(jacobian, 0, sizeof jacobian);
  std::memset(upper, 0, sizeof upper);
  gathered = false;
}

void add_motion_damping(float k, const float line[DAMPING_AXES]) {
  if (!(k > 0)) return;
  double l[DAMPING_AXES];
  for (int i = 0; i < DAMPING_AXES; i++) l[i] = line[i];
  for (int i = 0; i < DAMPING_AXES; i++) {
    const double kl = k * l[i];
    for (int j = i; j < DAMPING_AXES; j++) upper[i][j] -= kl * l[j];
  }
  gathered = true;
}

void add_parallel_dampers(const parallel_dampers& dampers, const float line_at_centre[DAMPING_AXES],
                          const float line_per_arm[3][DAMPING_AXES]) {
  if (!(dampers.k > 0)) return;
  // Each point's line is a + B arm: the sum of k (a + B arm)(a + B arm)^T over the points takes the
  // sums of k, k arm and k arm arm^T alone.
  double arm_arm[3][3];
  for (int u = 0; u < 3; u++)
    for (int v = 0; v < 3; v++) arm_arm[u][v] = u <= v ? dampers.k_arm_arm[u][v] : dampers.k_arm_arm[v][u];
  // The arms move only the moments' rows of a force's line: the rest take the first terms alone.
  bool moves[DAMPING_AXES];
  double moved[DAMPING_AXES] = {};      // B (sum of k arm)
  double spread[DAMPING_AXES][3] = {};  // B (sum of k arm arm^T)
  for (int i = 0; i < DAMPING_AXES; i++) {
    moves[i] = line_per_arm[0][i] != 0 || line_per_arm[1][i] != 0 || line_per_arm[2][i] != 0;
    if (!moves[i]) continue;
    for (int u = 0; u < 3; u++) {
      moved[i] += line_per_arm[u][i] * dampers.k_arm[u];
      for (int v = 0; v < 3; v++) spread[i][u] += line_per_arm[v][i] * arm_arm[v][u];
    }
  }
  for (int i = 0; i < DAMPING_AXES; i++) {
    const double a = line_at_centre[i];
    for (int j = i; j < DAMPING_AXES; j++) {
      const double b = line_at_centre[j];
      double sum = dampers.k * a * b + a * moved[j] + moved[i] * b;
      if (moves[i] && moves[j])
        for (int u = 0; u < 3; u++) sum += spread[i][u] * line_per_arm[u][j];
      upper[i][j] -= sum;
    }
  }
  gathered = true;
}

void add_rate_coupling(int moment, int rate, float value) {
  if (moment < 3 || moment >= DAMPING_AXES || rate < 3 || rate >= DAMPING_AXES || !std::isfinite(value)) return;
  jacobian[moment][rate] += value;
  gathered = true;
}

float motion_damping(int row, int column) {
  if (row < 0 || row >= DAMPING_AXES || column < 0 || column >= DAMPING_AXES) return 0;
  return static_cast<float>(entry(row, column));
}

void solve_damped_accelerations(float mass, float Ixx, float Iyy, float Izz) {
  if (!gathered) return;
  // The body's axes in world axes (east, north, up).
  const auto axis = [](float fa, float fs, float fn) {
    return body_to_world(fa, fs, fn, flt.sinthe, flt.costhe, flt.sinpsi, flt.cospsi, flt.sinphi, flt.cosphi);
  };
  const world_force body[3] = {axis(1, 0, 0), axis(0, 1, 0), axis(0, 0, 1)};
  const double a_world[3] = {flt.ax, flt.ay, flt.az};  // east, north, up

  const double inertia[DAMPING_AXES] = {mass, mass, mass, Ixx, Iyy, Izz};
  double explicit_acc[DAMPING_AXES];
  for (int i = 0; i < 3; i++)
    explicit_acc[i] = body[i].east * a_world[0] + body[i].north * a_world[1] + body[i].up * a_world[2];
  explicit_acc[3] = flt.Pdot * con.degtorad;
  explicit_acc[4] = flt.Qdot * con.degtorad;
  explicit_acc[5] = flt.Rdot * con.degtorad;

  // (M - dt J) a = M a_explicit: the step's change of velocity and rate answers the forces at its
  // end. An axis without mass or inertia keeps what the forces alone gave it.
  const double dt = msc.dt;
  double a[DAMPING_AXES][DAMPING_AXES];
  double b[DAMPING_AXES];
  for (int i = 0; i < DAMPING_AXES; i++) {
    const bool free_axis = inertia[i] > 0 && std::isfinite(inertia[i]);
    for (int j = 0; j < DAMPING_AXES; j++) {
      const bool coupled = free_axis && inertia[j] > 0 && std::isfinite(inertia[j]);
      a[i][j] = coupled ? -dt * entry(i, j) : 0.0;
    }
    a[i][i] += free_axis ? inertia[i] : 1.0;
    b[i] = free_axis ? inertia[i] * explicit_acc[i] : explicit_acc[i];
  }
  if (!solve(a, b)) return;
  for (double v : b)
    if (!std::isfinite(v)) return;

  double out[3] = {0, 0, 0};
  for (int i = 0; i < 3; i++) {
    out[0] += body[i].east * b[i];
    out[1] += body[i].north * b[i];
    out[2] += body[i].up * b[i];
  }
  flt.ax = static_cast<float>(out[0]);
  flt.ay = static_cast<float>(out[1]);
  flt.az = static_cast<float>(out[2]);
  flt.Pdot = static_cast<float>(b[3] * con.radtodeg);
  flt.Qdot = static_cast<float>(b[4] * con.radtodeg);
  flt.Rdot = static_cast<float>(b[5] * con.radtodeg);
}
