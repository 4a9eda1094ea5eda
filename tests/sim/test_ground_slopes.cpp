// Contact with sloping terrain: a point meets the ground along the normal of the triangle under it,
// its friction lies along the surface, and level ground is met exactly as before. A wing tip on the
// ground carries its load, and the data output shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "data_output.h"
#include "gear_contact.h"
#include "test_ground_fixture.h"

using namespace ground_fixture;

namespace {

// The level-ground figures of the gear (N, N m): settled under the brakes, whose wheels hold
// where they stopped both ways and the nose wheel across, and rolling from the rates it settled
// with. The tyres' side force acts where each tyre meets the ground, up its leg from the unpressed
// foot by the spring's give: its lever in roll is that much shorter than the leg's full length.
// The ground under each point is met at the point's whole position, not one rounded to a float,
// and a standing wheel holds its spot as stiffly as a tyre.
constexpr float LEVEL_NOSE = 2330.5325f, LEVEL_LEFT = 3488.7876f;
constexpr float LEVEL_AXIL = -666.44147f, LEVEL_SIDE = -14994.934f, LEVEL_VERT = 16661.037f;
constexpr float LEVEL_L = 14695.109f, LEVEL_N = -589.75146f;

class SlopedGear : public testing::Test {
 protected:
  void SetUp() override { build_gear_aircraft(); }
  void TearDown() override { clear_region(); }

  static void clear_totals() {
    flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
    flt.L = flt.M = flt.N = 0;
    flt.on_ground = 0;
  }
  // The left main wheel `below` m under the surface straight down, on ground rising `degrees`
  // toward the north, heading north, the aircraft at x, y (m east and north in the region).
  void left_main_in_slope(float degrees, float below, double x = 2500, double y = 2500) {
    const double rise = std::tan(degrees * con.degtorad);
    // Level with the point: heights of metres, not kilometres, keep the depths exact.
    flat_region(0, 0);
    for (int i = 0; i < REGION_NI; i++)
      for (int j = 0; j < REGION_NJ; j++) grid_y[i][j] = static_cast<float>((j * CELL - y) * rise);
    find_local_h(static_cast<float>(x), static_cast<float>(y), &geo.ground_h, &geo.cell_i, &geo.cell_j, &geo.cell_t);
    // The wheel stands behind the centre of gravity, where the ground lies lower.
    place(x, y, -pln.mgearz - below - pln.mgearx * std::tan(degrees * con.degtorad));
    flt.vu = 0;
    flt.Prad = flt.Qrad = flt.Rrad = 0;
    clear_totals();
  }
  float spring() const { return pln.mgearcon * flt.weight / pln.m_max; }
  float damper() const { return pln.mgeardmp * flt.weight / pln.m_max; }
};

// At rest 5 cm deep straight down in ground rising 20 degrees: the spring takes the depth across
// the slope, and the force stands along the normal, leaning back down the slope.
TEST_F(SlopedGear, AtRestOnASlopeTheForceStandsAlongTheNormal) {
  const float degrees = 20, below = 0.05f;
  left_main_in_slope(degrees, below);
  ASSERT_EQ(handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz), 1);
  const float c = std::cos(degrees * con.degtorad), s = std::sin(degrees * con.degtorad);
  const float nrml = spring() * below * c;
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], nrml, 1e-3f * nrml);
  EXPECT_NEAR(flt.F_vert_gear, nrml * c, 1e-3f * nrml);
  EXPECT_NEAR(flt.F_axil_gear, -nrml * s, 1e-3f * nrml) << "pushes back down the slope";
  EXPECT_NEAR(flt.F_side_gear, 0, 1e-3f * nrml);
}

// Standing far out in the region, where a float east or north is good only to a centimetre or two,
// in that 20-degree slope: moved a millimetre at a time up the slope, the left main wheel sinks
// a millimetre's rise deeper each time, and its spring's push grows as evenly. Worked out at float
// positions the wheel met the same height for a step or two and then a jump of millimetres, which
// kicked an aircraft standing on a steep hillside into rocking on its springs.
TEST_F(SlopedGear, FarOutInTheRegionAWheelMeetsTheSlopeToTheMillimetre) {
  const float degrees = 20, below = 0.05f;
  const double x = 166121.078, y = 123063.812, step = 0.001;
  const float c = std::cos(degrees * con.degtorad), t = std::tan(degrees * con.degtorad);
  const float each_step = spring() * static_cast<float>(step) * t * c;
  left_main_in_slope(degrees, below, x, y);
  float last = 0;
  for (int n = 0; n <= 40; n++) {
    SCOPED_TRACE(testing::Message() << n << " mm up the slope");
    flt.loc_y = y + n * step;
    clear_totals();
    ASSERT_EQ(handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz), 1);
    const float nrml = flt.gear_nrml[CONTACT_LEFT_MAIN];
    if (n > 0) {
      EXPECT_NEAR(nrml - last, each_step, 0.05f * each_step) << "N more for a millimetre";
    }
    last = nrml;
  }
}

// Rolling level at 5 m/s into that slope with no vertical speed: the damper meets the speed into
// the ground, and the friction lies along the surface, so nothing lifts the aircraft for free.
TEST_F(SlopedGear, RollingIntoRisingGroundMeetsItsSpeedAcrossTheSlope) {
  const float degrees = 20, below = 0.02f, speed = 5;
  left_main_in_slope(degrees, below);
  flt.vy = speed;
  flt.v = speed;
  ASSERT_EQ(handle_contact_point(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz), 1);
  const float c = std::cos(degrees * con.degtorad), s = std::sin(degrees * con.degtorad);
  const float nrml = spring() * below * c + damper() * speed * s;
  EXPECT_NEAR(flt.gear_nrml[CONTACT_LEFT_MAIN], nrml, 1e-3f * nrml);
  // Normal force and rolling friction together push against the motion: the power is negative.
  EXPECT_LT(flt.F_axil_gear * speed, 0.0f);
  const float rolling = ROLLING_FRICTION * nrml;
  EXPECT_NEAR(flt.F_axil_gear, -nrml * s - rolling * c, 1e-3f * nrml);
  EXPECT_NEAR(flt.F_vert_gear, nrml * c - rolling * s, 1e-3f * nrml);
}

// On level ground the contact forces are those the gear has always had: a settled aircraft under
// brakes and one rolling with a yaw rate and side slip, compared with the recorded values.
TEST_F(SlopedGear, LevelGroundIsMetAsBefore) {
  flat_region(100.0f, 0);
  place(50000, 50000, pln.h_eqlbm + 0.05);
  usr.brakes = 1;
  run_for(3.0f);
  EXPECT_FLOAT_EQ(flt.gear_nrml[CONTACT_NOSE], LEVEL_NOSE);
  EXPECT_FLOAT_EQ(flt.gear_nrml[CONTACT_LEFT_MAIN], LEVEL_LEFT);

  place(50000, 50000, pln.h_eqlbm - 0.02);
  usr.brakes = 0;
  flt.vx = 1.5f;
  flt.vy = 12;
  flt.vu = -0.3f;
  flt.Rrad = 0.1f;
  flt.R = flt.Rrad / con.degtorad;
  clear_totals();
  for (int w = CONTACT_NOSE; w <= CONTACT_RIGHT_MAIN; w++) {
    const float y = w == CONTACT_NOSE ? 0.0f : w == CONTACT_LEFT_MAIN ? -pln.mgeary : pln.mgeary;
    const float x = w == CONTACT_NOSE ? pln.ngearx : pln.mgearx;
    handle_contact_point(w, x, y, w == CONTACT_NOSE ? pln.ngearz : pln.mgearz);
  }
  EXPECT_FLOAT_EQ(flt.F_axil_gear, LEVEL_AXIL);
  EXPECT_FLOAT_EQ(flt.F_side_gear, LEVEL_SIDE);
  EXPECT_FLOAT_EQ(flt.F_vert_gear, LEVEL_VERT);
  EXPECT_FLOAT_EQ(flt.L, LEVEL_L);
  EXPECT_FLOAT_EQ(flt.N, LEVEL_N);
}

// The right wing tip 3 cm into the runway while the aircraft rolls on at 5 m/s: the airframe's
// spring and full friction act there, no wheel reports the load, and the data output's fourth
// gear column shows it in pounds.
TEST_F(SlopedGear, AWingTipOnTheGroundCarriesItsLoadAndShowsIt) {
  flat_region(100.0f, 0);
  const float tip_x = 0.2f, tip_y = 5.0f, tip_z = 0.8f, below = 0.03f;
  place(50000, 50000, -tip_z - below);
  flt.vu = 0;
  flt.Prad = flt.Qrad = flt.Rrad = 0;
  flt.vy = 5;
  flt.v = 5;
  clear_totals();
  for (float& n : flt.gear_nrml) n = 0;
  flt.airframe_nrml = 0;
  ASSERT_EQ(handle_contact_point(CONTACT_TIP, tip_x, tip_y, tip_z), 1);
  const float nrml = pln.skidcon * flt.weight / pln.m_max * below;
  ASSERT_GT(nrml, 0.0f);
  EXPECT_NEAR(flt.airframe_nrml, nrml, 1e-3f * nrml);
  EXPECT_NEAR(flt.F_vert_gear, nrml, 1e-3f * nrml);
  EXPECT_NEAR(flt.F_axil_gear, -runway_friction(wth.rwy_cond, wth.temp_sl) * nrml, 1e-3f * nrml);
  EXPECT_GT(flt.N, 0.0f) << "the dragging right tip yaws the nose right";
  EXPECT_EQ(flt.gear_nrml[CONTACT_NOSE] + flt.gear_nrml[CONTACT_LEFT_MAIN] + flt.gear_nrml[CONTACT_RIGHT_MAIN], 0.0f);

  char label[DATA_LABEL_LEN + 1];
  group_label(39, label);
  EXPECT_EQ(std::strncmp(label + 30, "BODY f,lb", 9), 0) << label;
  float v[4];
  group_values(39, v);
  EXPECT_NEAR(v[3], nrml * con.ntntolbs, 0.01f);
}

}  // namespace
