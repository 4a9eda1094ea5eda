// Water: float patches, waves, and float planes coming to rest at their waterline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_geom.h"
#include "float_contact.h"
#include "load_plane.h"
#include "test_ground_fixture.h"

using namespace ground_fixture;

namespace {

constexpr int LEFT_FLOAT = 17, RIGHT_FLOAT = 18;

// Two floats 6 m long, 0.8 m across and deep, their centre lines 2.4 m apart and 1 m below the
// centre of gravity; stations every 1.5 m with elliptic sections, radial 0 on top.
void build_float_aircraft() {
  build_gear_aircraft();
  pln.gearEQ = 0;
  pln.misc_eq = 1;
  pln.misc_x = 0;
  pln.misc_y = 1.2f;
  pln.misc_z = -1.0f;
  for (int EN : {LEFT_FLOAT, RIGHT_FLOAT})
    for (int s = 0; s < 5; s++)
      for (int r = 0; r < PLN_RADIALS; r++) {
        const double a = r / 8.0 * 2.0 * std::numbers::pi;
        pln.body_x[EN][s][r] = -3.0f + 1.5f * s;
        pln.body_y[EN][s][r] = static_cast<float>(0.4 * std::sin(a));
        pln.body_z[EN][s][r] = static_cast<float>(0.4 * std::cos(a));
      }
  usr.damping = 0.5f;
}

// Where that aircraft floats: the bottom patches (1.5 m by 0.283 m, ends half) carry from the
// keel down, the two beside them from 0.117 m above it; depth D of the keel solves
// 2 x (6 x 0.283 x D + 6 x 0.4 x (D - 0.117)) = mass / water density.
double expected_float_height(double mass) {
  const double keel = 1.0 + 0.4;
  const double side_rise = 0.4 - 0.4 * std::cos(std::numbers::pi / 4);
  const double bottom = 6 * 0.5 * (0.4 * std::sin(std::numbers::pi / 4) * 2);
  const double sides = 6 * 0.5 * 0.4 * 2;
  const double depth = (mass / con.rho_h20 / 2 + sides * side_rise) / (bottom + sides);
  return keel - depth;
}

class Water : public testing::Test {
 protected:
  void SetUp() override {
    build_float_aircraft();
    flat_region(0.0f, 1);
  }
  void TearDown() override { clear_region(); }
};

TEST_F(Water, EndStationsHaveHalfPatchesAndSlopesSteeperThan45DegreesDoNotPlane) {
  place(50000, 50000, 5.0);  // level
  const float_patch end = float_patch_of(LEFT_FLOAT, 0, 4);
  const float_patch mid = float_patch_of(LEFT_FLOAT, 2, 4);
  EXPECT_NEAR(end.dxf, 0.75f, 1e-6f);
  EXPECT_NEAR(mid.dxf, 1.5f, 1e-6f);
  EXPECT_NEAR(end.wet_area, 0.5f * mid.wet_area, 1e-6f);

  struct row {
    float dz_total;  // rise of the keel from station 1 to station 3 (m), over 3 m
    float want;
  };
  const row rows[] = {{-1.5f, -0.5f}, {1.5f, 0.5f}, {-6.0f, 0.0f}, {6.0f, 0.0f}, {0.0f, 0.0f}};
  for (const row& r : rows) {
    pln.body_z[LEFT_FLOAT][1][4] = -0.4f;
    pln.body_z[LEFT_FLOAT][3][4] = -0.4f + r.dz_total;
    EXPECT_NEAR(float_patch_of(LEFT_FLOAT, 2, 4).slope, r.want, 1e-6f) << r.dz_total;
  }
  // No length along the body: no slope at all, however the keel rises.
  pln.body_x[LEFT_FLOAT][1][4] = pln.body_x[LEFT_FLOAT][3][4] = 0;
  EXPECT_EQ(float_patch_of(LEFT_FLOAT, 2, 4).slope, 0.0f);
}

TEST_F(Water, APointAtTheSurfaceHasNoBuoyancyButItsDampingCounts) {
  place(50000, 50000, 1.4);  // the keel of every float exactly at the surface
  flt.vu = -1.0f;
  handle_float_point(LEFT_FLOAT, 2, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  const float_patch p = float_patch_of(LEFT_FLOAT, 2, 4);
  EXPECT_NEAR(flt.F_vert_gear, 1.0f * p.wet_area * con.rho_h20, 1e-3f);
  EXPECT_EQ(flt.on_ground, 1);

  // Above the surface nothing at all.
  flt.F_vert_gear = 0;
  flt.on_ground = 0;
  place(50000, 50000, 1.5);
  handle_float_point(LEFT_FLOAT, 2, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  EXPECT_EQ(flt.F_vert_gear, 0.0f);
  EXPECT_EQ(flt.on_ground, 0);
}

TEST_F(Water, AnUpsweptBowPlanesUpward) {
  pln.body_z[LEFT_FLOAT][0][4] = 0.0f;  // the keel rises 0.4 m toward the bow
  place(50000, 50000, 0.9);  // the bow's keel 0.1 m under
  flt.v_axial = 10;
  handle_float_point(LEFT_FLOAT, 0, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  const float with_speed = flt.F_vert_gear;
  flt.F_vert_gear = 0;
  flt.F_axil_gear = 0;
  flt.v_axial = 0;
  handle_float_point(LEFT_FLOAT, 0, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  EXPECT_GT(with_speed, flt.F_vert_gear);
}

TEST_F(Water, OverWaterTheWheelsAreNotTested) {
  build_gear_aircraft();
  place(50000, 50000, 0.5);  // wheels half a metre under the surface
  set_a1();
  set_a2();
  EXPECT_EQ(gear_load(), 0.0f);
}

TEST_F(Water, WavesComeFromTheirDirectionAndMeetTheAircraftAtItsSpeed) {
  wth.wave_h = 2.0f;
  wth.wave_l = 40.0f;
  wth.wave_spd = 5.0f;
  wth.wave_dir = 90;  // from the east
  wave_phase = 0;
  // A crest a quarter wave length toward the east of the aircraft.
  EXPECT_NEAR(wave_height_at(0, 10), 1.0f, 1e-5f);
  EXPECT_NEAR(wave_height_at(0, 0), 0.0f, 1e-5f);
  EXPECT_NEAR(wave_height_at(10, 0), 0.0f, 1e-5f);  // along the crest
  // Flying east into them at 15 m/s meets (5 + 15) / 40 waves a second; west with them, none.
  flt.vx = 15;
  EXPECT_NEAR(wave_encounter_rate(), 0.5f, 1e-6f);
  flt.vx = -5;
  EXPECT_NEAR(wave_encounter_rate(), 0.0f, 1e-6f);
  // No wave length: flat water.
  wth.wave_l = 0;
  EXPECT_EQ(wave_height_at(0, 10), 0.0f);
  EXPECT_EQ(wave_encounter_rate(), 0.0f);
}

TEST_F(Water, AFloatAircraftComesToRestAtItsWaterline) {
  const double want = expected_float_height(flt.weight);
  place(50000, 50000, want + 0.05);
  run_for(20.0f);
  EXPECT_NEAR(flt.loc_z, want, 0.01);
  EXPECT_LT(std::fabs(flt.vu), 0.02f);
  EXPECT_LT(std::fabs(flt.the180), 0.2f);
  EXPECT_LT(std::fabs(flt.phi180), 0.2f);
  EXPECT_NEAR(flt.F_vert_gear, flt.weight * con.g, 0.01f * flt.weight * con.g);
  EXPECT_EQ(flt.on_ground, 1);
}

TEST_F(Water, TheCycleDumpExplainsTheWaterForces) {
  std::ostringstream report;
  flight_report = &report;
  usr.dumping = 1;
  place(50000, 50000, 1.2);
  set_a1();
  set_a2();
  usr.dumping = 0;
  flight_report = &rep_file;
  const std::string text = report.str();
  for (const char* line : {" FUSELAGE:\n", "FLOATS/FUEL TANKS", "LEFT FLOAT WATER CONTACT", "RIGHT FLOAT WATER CONTACT",
                           "\n[17][2][4],  x =", "nrmlforce_B=", "axilforce_F=",
                           "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP", "f_vertical=", "Rdot (yaw)  ="})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Banners: three rule bytes, the title, rule bytes up to 100 characters.
  const std::string rule(3, static_cast<char>(0xA5));
  const size_t banner = text.find(rule + "LEFT FLOAT WATER CONTACT");
  ASSERT_NE(banner, std::string::npos);
  EXPECT_EQ(text.find('\n', banner) - banner, 100u);
}

// The sample float plane, as the loader gives it to the simulator.
TEST_F(Water, TheSampleFloatPlaneFloats) {
  char saved_app_path[sizeof app_path];
  std::memcpy(saved_app_path, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s/%s", SUITE_DIR, "Trainer 160 Floats.acf");
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", "Trainer 160 Floats.acf");
  const int loaded = load_plane();
  std::memcpy(app_path, saved_app_path, sizeof app_path);
  ASSERT_EQ(loaded, 1) << load_plane_error(0);
  ASSERT_EQ(pln.gearEQ, 0);
  ASSERT_TRUE(have_this_part(LEFT_FLOAT) && have_this_part(RIGHT_FLOAT));

  flt.weight = pln.m_empty + flt.payload + flt.fuel + flt.jett_load;
  usr.damping = 0.5f;
  place(50000, 50000, 2.0);
  run_for(30.0f);
  // At rest on the water, nose a little up, the keel a good way under and the propeller clear.
  EXPECT_LT(std::fabs(flt.vu), 0.02f);
  EXPECT_NEAR(flt.F_vert_gear, flt.weight * con.g, 0.01f * flt.weight * con.g);
  EXPECT_LT(std::fabs(flt.the180), 5.0f);
  EXPECT_LT(std::fabs(flt.phi180), 0.5f);
  const float keel = pln.misc_z + pln.body_z[LEFT_FLOAT][2][4];
  EXPECT_GT(flt.loc_z + keel, -0.5);
  EXPECT_LT(flt.loc_z + keel, -0.1);
  EXPECT_GT(flt.loc_z - pln.semilen[0], 0.3);
}

}  // namespace
