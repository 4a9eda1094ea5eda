// The forces that answer the aircraft's own motion, taken at the end of the step: the surfaces'
// damping that the force build-up gathers matches what the forces do, and a damping far stiffer
// than the step slows a motion to rest instead of throwing it past.
#include "implicit_damping.h"

#include <cmath>

#include "bodies_gear.h"
#include "test_flight_fixture.h"

namespace {

using namespace flight_fixture;

class ImplicitDamping : public testing::Test {
 protected:
  void SetUp() override { build_aircraft(2.0f); }
  void TearDown() override { bind_foil_links(); }
};

// What a rate of 0.05 rad/s about each axis does to the moments, against what the build-up
// gathered: the same sign (it damps) and about the same size.
TEST_F(ImplicitDamping, TheSurfacesDampEveryTurnAsTheirForcesDo) {
  set_a1();
  const float still[3] = {flt.L, flt.M, flt.N};
  const float gathered[3] = {motion_damping(3, 3), motion_damping(4, 4), motion_damping(5, 5)};
  float* const rates[3] = {&flt.Prad, &flt.Qrad, &flt.Rrad};
  const char* axes[3] = {"roll", "pitch", "yaw"};
  for (int axis = 0; axis < 3; axis++) {
    SCOPED_TRACE(axes[axis]);
    *rates[axis] = 0.05f;
    set_a1();
    const float turned[3] = {flt.L, flt.M, flt.N};
    *rates[axis] = 0;
    const float per_rate = (turned[axis] - still[axis]) / 0.05f;
    EXPECT_LT(gathered[axis], 0.0f);
    EXPECT_LT(per_rate, 0.0f);
    EXPECT_NEAR(gathered[axis] / per_rate, 1.0f, 0.35f) << gathered[axis] << " N m s against " << per_rate;
  }
  // A turn about one axis pushes nothing about the others that it does not also feel: the
  // gathered damping is symmetric.
  for (int i = 0; i < DAMPING_AXES; i++)
    for (int j = 0; j < DAMPING_AXES; j++) EXPECT_FLOAT_EQ(motion_damping(i, j), motion_damping(j, i));
}

// A sink of 10 m/s against a damper fifty times stiffer than the step: alone, the force would
// throw the aircraft up at 490 m/s within the step; taken at the step's end it slows the sink to
// almost nothing, still downward.
TEST_F(ImplicitDamping, AStiffDamperSlowsTheMotionWithoutThrowingItPast) {
  flt.sinthe = flt.sinphi = flt.sinpsi = 0;
  flt.costhe = flt.cosphi = flt.cospsi = 1;
  msc.dt = 0.05f;
  const float mass = 1, k = 1000, sink = -10;
  clear_motion_damping();
  const float up[DAMPING_AXES] = {0, 0, 1, 0, 0, 0};
  add_motion_damping(k, up);
  flt.ax = flt.ay = 0;
  flt.az = -k * sink / mass;
  flt.Pdot = flt.Qdot = flt.Rdot = 0;
  solve_damped_accelerations(mass, 1, 1, 1);
  const float after = sink + flt.az * msc.dt;
  EXPECT_LT(after, 0.0f);
  EXPECT_NEAR(after, sink / (1 + k / mass * msc.dt), 1e-3f);
  EXPECT_FLOAT_EQ(flt.ax, 0.0f);

  // Nothing gathered: the forces' own accelerations stand.
  clear_motion_damping();
  flt.az = 3;
  flt.Qdot = 7;
  solve_damped_accelerations(mass, 1, 1, 1);
  EXPECT_FLOAT_EQ(flt.az, 3.0f);
  EXPECT_FLOAT_EQ(flt.Qdot, 7.0f);
}

// Dampers along one line of action at several points, gathered as sums and added at once, give
// the matrix that adding each alone gives: here a line whose moments grow with the arms, turned.
TEST_F(ImplicitDamping, DampersGatheredAlongOneDirectionAddAsEachAlone) {
  const float centre[DAMPING_AXES] = {0.1f, 0.2f, 0.97f, 0.3f, -0.2f, 0.05f};
  const float per_arm[3][DAMPING_AXES] = {
      {0, 0, 0, 0, -1, 0.2f}, {0, 0, 0, -1, 0, 0.4f}, {0, 0, 0, 0.3f, 0.1f, 0}};
  struct damper {
    float k, x, y, z;
  };
  const damper points[] = {
      {300, 1.5f, -1.2f, -1.0f}, {50, -2.0f, 1.3f, -0.8f}, {0, 4, 4, 4}, {1200, 0.2f, 1.1f, -1.4f}};

  clear_motion_damping();
  add_motion_damping(1, centre);  // something gathered before stays
  for (const damper& d : points) {
    float line[DAMPING_AXES];
    for (int i = 0; i < DAMPING_AXES; i++)
      line[i] = centre[i] + d.x * per_arm[0][i] + d.y * per_arm[1][i] + d.z * per_arm[2][i];
    add_motion_damping(d.k, line);
  }
  float each[DAMPING_AXES][DAMPING_AXES];
  for (int i = 0; i < DAMPING_AXES; i++)
    for (int j = 0; j < DAMPING_AXES; j++) each[i][j] = motion_damping(i, j);

  clear_motion_damping();
  add_motion_damping(1, centre);
  parallel_dampers sums;
  for (const damper& d : points) gather_damper(sums, d.k, d.x, d.y, d.z);
  add_parallel_dampers(sums, centre, per_arm);
  for (int i = 0; i < DAMPING_AXES; i++)
    for (int j = 0; j < DAMPING_AXES; j++)
      EXPECT_NEAR(motion_damping(i, j), each[i][j], 1e-3f * (1 + std::fabs(each[i][j]))) << i << ", " << j;
}

}  // namespace
