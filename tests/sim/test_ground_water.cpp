// Water: float patches, waves, and float planes coming to rest at their waterline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
  flt.vy = 10;  // north, along the heading
  handle_float_point(LEFT_FLOAT, 0, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  const float with_speed = flt.F_vert_gear;
  flt.F_vert_gear = 0;
  flt.F_axil_gear = 0;
  flt.vy = 0;
  handle_float_point(LEFT_FLOAT, 0, 4, pln.misc_x, -pln.misc_y, pln.misc_z);
  EXPECT_GT(with_speed, flt.F_vert_gear);
}

// The forces of one patch beyond its buoyancy, in heading axes (forward, right, up), for the
// aircraft's motion and the water's; the aircraft level, heading north, the left float's keel
// `keel_depth` m under.
struct water_push {
  float forward, right, up;
};
water_push push_beyond_buoyancy(int s, int r, float keel_depth, const water_motion& water, float* buoyancy = nullptr) {
  const auto forces = [&](const water_motion& w) {
    flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
    handle_float_point(LEFT_FLOAT, s, r, pln.misc_x, -pln.misc_y, pln.misc_z, w);
    return water_push{flt.F_axil_gear, flt.F_side_gear, flt.F_vert_gear};
  };
  const double keel = -pln.misc_z - pln.body_z[LEFT_FLOAT][s][4];
  flt.h = static_cast<float>(keel - keel_depth);
  const flightstruct moving = flt;
  flt.vx = flt.vy = flt.vz = flt.vu = flt.Prad = flt.Qrad = flt.Rrad = 0;
  const water_push still = forces({});
  if (buoyancy) *buoyancy = still.up;
  flt = moving;
  const water_push f = forces(water);
  return {f.forward - still.forward, f.right - still.right, f.up - still.up};
}

// The patch's velocity against the water (heading axes, m/s), as the test works it out.
water_push motion_against(int s, int r, const water_motion& water) {
  const float x = pln.body_x[LEFT_FLOAT][s][r] + pln.misc_x, y = pln.body_y[LEFT_FLOAT][s][r] - pln.misc_y;
  const float z = pln.body_z[LEFT_FLOAT][s][r] + pln.misc_z;
  return {static_cast<float>(flt.vy) - water.north - z * flt.Qrad - y * flt.Rrad,
          static_cast<float>(flt.vx) - water.east + z * flt.Prad - x * flt.Rrad,
          flt.vu - x * flt.Qrad - y * flt.Prad - water.rise};
}

// Under a wave's crest a patch lies as deep as the crest's height puts it, and its forces act where
// it is on the float: the same forces, and the same moments about the centre of gravity, as in still
// water with the aircraft that much lower, whatever it does.
TEST_F(Water, ACrestSetsAPatchsDepthButNotWhereItsForcesAct) {
  const float crest = 0.5f;
  for (const auto& [vx, vy, vu, Q] : {std::array{0.0f, 0.0f, 0.0f, 0.0f}, std::array{0.3f, 2.0f, -0.2f, 0.1f}}) {
    SCOPED_TRACE(testing::Message() << "moving " << vx << ", " << vy << ", " << vu << " m/s, pitching " << Q);
    const auto forces = [&](double height, float surface) {
      place(50000, 50000, height);
      flt.vx = vx;
      flt.vy = vy;
      flt.vu = vu;
      flt.Qrad = Q;
      flt.Prad = flt.Rrad = 0;
      flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = flt.L = flt.M = flt.N = 0;
      handle_float_point(LEFT_FLOAT, 1, 4, pln.misc_x, -pln.misc_y, pln.misc_z, {.surface = surface});
      return std::array{flt.F_axil_gear, flt.F_side_gear, flt.F_vert_gear, flt.L, flt.M, flt.N};
    };
    const auto still = forces(1.2, 0), under_crest = forces(1.2 + crest, crest);
    ASSERT_GT(still[2], 100.0f) << "the patch is under water";
    for (size_t i = 0; i < still.size(); i++)
      EXPECT_NEAR(under_crest[i], still[i], 1e-3f * std::fabs(still[i]) + 1e-3f) << i;
  }
}

// Whatever the aircraft and the water do, no water force but the buoyancy pushes a patch along its
// motion against the water: the water takes energy and gives none, beyond what its waves move.
TEST_F(Water, NoWaterForceButTheBuoyancyFeedsThePatchsMotionAgainstTheWater) {
  // The bow's bottom swept up, and the stern's.
  for (int r : {3, 4, 5}) {
    pln.body_z[LEFT_FLOAT][0][r] = -0.1f;
    pln.body_z[LEFT_FLOAT][4][r] = -0.2f;
  }
  struct motion {
    const char* name;
    float vx, vy, vu, P, Q, R;
    water_motion water;
  };
  const motion motions[] = {
      {"planing", 0, 20, -0.3f, 0, 0.05f, 0, {}},
      {"backward", 0, -5, 0.2f, 0, 0, 0, {}},
      {"sliding sideways and turning", 3, 2, 0, 0.1f, 0, 0.4f, {}},
      {"still in a rising wave", 0, 0, 0, 0, 0, 0, {0.4f, 0, 0}},
      {"slow in a wave's orbit", 0.5f, 1.5f, 0.1f, 0.05f, -0.05f, 0.02f, {-0.2f, -0.3f, 0.1f}},
      {"rising with the wave", 0, 1, 0.4f, 0, 0, 0, {0.4f, 0.2f, 0}},
  };
  for (const motion& m : motions)
    for (int s : {0, 2, 4})
      for (int r : {3, 4, 5}) {
        SCOPED_TRACE(std::string(m.name) + ", station " + std::to_string(s) + ", radial " + std::to_string(r));
        place(50000, 50000, 1.0);
        flt.vx = m.vx;
        flt.vy = m.vy;
        flt.vu = m.vu;
        flt.Prad = m.P;
        flt.Qrad = m.Q;
        flt.Rrad = m.R;
        const water_push f = push_beyond_buoyancy(s, r, 0.3f, m.water);
        const water_push v = motion_against(s, r, m.water);
        EXPECT_LE(f.forward * v.forward + f.right * v.right + f.up * v.up, 1e-3f);
      }
}

// The float resists sliding sideways as a keel, the more the deeper it lies; moving with the
// water it feels nothing; and the water presses on a slope it meets and pulls on one it leaves,
// each against the motion, the pull no harder than the still water presses on the patch.
TEST_F(Water, TheFloatResistsSlidingAsAKeelAndTheWaterPressesOnASlopeItMeetsAndPullsOnOneItLeaves) {
  place(50000, 50000, 1.0);
  flt.vx = 1;  // sliding right
  const float shallow = push_beyond_buoyancy(2, 3, 0.2f, {}).right, deep = push_beyond_buoyancy(2, 3, 0.4f, {}).right;
  EXPECT_LT(shallow, 0.0f);
  EXPECT_LT(deep, shallow);

  place(50000, 50000, 1.0);
  flt.vx = 0.3f;
  flt.vy = 2;
  flt.vu = 0.4f;
  const water_push along = push_beyond_buoyancy(2, 4, 0.2f, {0.4f, 2, 0.3f});
  EXPECT_NEAR(along.forward, 0.0f, 1e-4f);
  EXPECT_NEAR(along.right, 0.0f, 1e-4f);
  EXPECT_NEAR(along.up, 0.0f, 1e-4f);

  pln.body_z[LEFT_FLOAT][0][4] = -0.1f;  // the bow rises forward
  pln.body_z[LEFT_FLOAT][4][4] = -0.1f;  // the stern aft
  struct row {
    const char* name;
    int station;
    float speed;  // forward, m/s
    bool pressed;
  };
  const row rows[] = {{"bow forward", 0, 5, true},
                      {"bow backward", 0, -5, false},
                      {"stern forward", 4, 5, false},
                      {"stern backward", 4, -5, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    place(50000, 50000, 1.0);
    flt.vu = 0;
    flt.vy = r.speed;
    float buoyancy = 0;
    const water_push f = push_beyond_buoyancy(r.station, 4, 0.2f, {}, &buoyancy);
    EXPECT_LT(f.forward * r.speed, 0.0f) << "against the motion";
    if (r.pressed) {
      EXPECT_GT(f.up, 0.0f);
    } else {
      EXPECT_LT(f.up, 0.0f);
      EXPECT_GE(f.up, -buoyancy - 1e-3f) << "N, the patch's buoyancy " << buoyancy;
    }
  }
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
  // A crest a quarter wave length toward the west of the aircraft, a trough as far east.
  EXPECT_NEAR(wave_at(0, -10).height, 1.0f, 1e-5f);
  EXPECT_NEAR(wave_at(0, 10).height, -1.0f, 1e-5f);
  EXPECT_NEAR(wave_at(0, 0).height, 0.0f, 1e-5f);
  EXPECT_NEAR(wave_at(10, 0).height, 0.0f, 1e-5f);  // along the crest
  // The water runs round its orbit at the rate the waves pass (2 pi 5 / 40 rad/s): under the crest
  // it flows west with the waves, under the trough east against them, and it falls where the trough
  // comes next, at the aircraft.
  const float orbit = 1.0f * 2 * std::numbers::pi_v<float> * 5 / 40;  // m/s
  const water_motion crest = wave_at(0, -10).water, trough = wave_at(0, 10).water, next = wave_at(0, 0).water;
  EXPECT_NEAR(crest.east, -orbit, 1e-5f);
  EXPECT_NEAR(trough.east, orbit, 1e-5f);
  EXPECT_NEAR(crest.north, 0.0f, 1e-5f);
  EXPECT_NEAR(crest.rise, 0.0f, 1e-5f);
  EXPECT_NEAR(next.rise, -orbit, 1e-5f);
  EXPECT_NEAR(next.east, 0.0f, 1e-5f);
  // Flying east into them at 15 m/s meets (5 + 15) / 40 waves a second; west with them, none.
  flt.vx = 15;
  EXPECT_NEAR(wave_encounter_rate(), 0.5f, 1e-6f);
  flt.vx = -5;
  EXPECT_NEAR(wave_encounter_rate(), 0.0f, 1e-6f);
  // No wave length: flat water.
  wth.wave_l = 0;
  EXPECT_EQ(wave_at(0, 10).height, 0.0f);
  EXPECT_EQ(wave_at(0, 10).water.east, 0.0f);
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
                           "\n[17][2][4],  x =", "nrmlforce_B=", "axilforce_F=", "sideforce_K=",
                           "GRAND TOTALS AT END OF FORCE AND MOMENT BUILD-UP", "f_vertical=", "Rdot (yaw)  ="})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // A float point's lines one after the other in their order, the keel's area after them.
  const size_t point = text.find("\n[17][2][4],  x =");
  ASSERT_NE(point, std::string::npos);
  std::istringstream lines(text.substr(point + 1));
  std::string line;
  std::getline(lines, line);
  for (const char* label : {"dxf=", "dx =", "height=", "axial_v=", "displacement=", "nrmlforce_B=", "nrmlforce_D=",
                            "nrmlforce_M=", "axilforce_P=", "axilforce_F=", "sideforce_K=", "keel_area="}) {
    std::getline(lines, line);
    EXPECT_EQ(line.rfind(label, 0), 0u) << line << " where " << label << " belongs";
  }
  // Banners: three rule bytes, the title, rule bytes up to 100 characters.
  const std::string rule(3, static_cast<char>(0xA5));
  const size_t banner = text.find(rule + "LEFT FLOAT WATER CONTACT");
  ASSERT_NE(banner, std::string::npos);
  EXPECT_EQ(text.find('\n', banner) - banner, 100u);
}

// Every force on a float patch is in the cycle dump, the waves' push on lines of its own after the
// keel's area: a patch's printed forces sum to what it adds to the totals, up, forward and
// sideways, and its buoyancy line carries the buoyancy alone.
TEST_F(Water, TheCycleDumpPrintsForcesThatSumToThePatchsTotal) {
  // The patch's dump lines, label to value.
  const auto patch_lines = [](const std::string& text) {
    std::vector<std::pair<std::string, float>> lines;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the point's own line
    while (std::getline(in, line)) {
      const size_t eq = line.find('=');
      if (line.empty() || eq == std::string::npos || line.find(',') != std::string::npos) continue;
      lines.emplace_back(line.substr(0, eq + 1), std::stof(line.substr(eq + 1)));
    }
    return lines;
  };
  using dump_lines = std::vector<std::pair<std::string, float>>;
  const auto line_of = [](const dump_lines& lines, const std::string& label) {
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == label; });
  };
  const auto sum_of = [](const dump_lines& lines, const char* prefix) {
    float sum = 0;
    for (const auto& [label, value] : lines)
      if (label.rfind(prefix, 0) == 0 && label != "keel_area=") sum += value;
    return sum;
  };
  // A slow drift and turn in a wave's orbit, its water accelerating up, north and east.
  const water_motion wave{.rise = 0.2f, .north = -0.3f, .east = 0.1f,
                          .accel_up = 1.5f, .accel_north = -2.0f, .accel_east = 1.0f, .decay = 0.6f};
  std::ostringstream report;
  flight_report = &report;
  for (int s : {0, 2, 4})
    for (int r : {3, 4}) {
      SCOPED_TRACE(testing::Message() << "station " << s << ", radial " << r);
      place(50000, 50000, 1.1);
      flt.vx = 0.1f;
      flt.vy = 0.15f;
      flt.Rrad = 0.05f;
      forget_float_wetting();
      start_float_points();
      const auto dumped = [&](const water_motion& w) {
        report.str("");
        flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
        usr.dumping = 1;
        handle_float_point(LEFT_FLOAT, s, r, pln.misc_x, -pln.misc_y, pln.misc_z, w);
        usr.dumping = 0;
        return patch_lines(report.str());
      };
      const auto lines = dumped(wave);
      const float up = flt.F_vert_gear, forward = flt.F_axil_gear, right = flt.F_side_gear;
      ASSERT_GT(up, 100.0f) << "the patch is under water";
      for (const char* label : {"nrmlforce_W=", "axilforce_W=", "sideforce_W="})
        EXPECT_TRUE(line_of(lines, label) != lines.end() && line_of(lines, label) > line_of(lines, "keel_area="))
            << label << " after keel_area=";
      // Each printed to a tenth of a newton.
      EXPECT_NEAR(sum_of(lines, "nrmlforce_"), up, 0.3f) << "up";
      EXPECT_NEAR(sum_of(lines, "axilforce_"), forward, 0.3f) << "forward";
      EXPECT_NEAR(sum_of(lines, "sideforce_"), right, 0.3f) << "sideways";
      // The buoyancy alone: as in water that does not accelerate.
      water_motion unaccelerated = wave;
      unaccelerated.accel_up = unaccelerated.accel_north = unaccelerated.accel_east = 0;
      const dump_lines still = dumped(unaccelerated);
      ASSERT_NE(line_of(lines, "nrmlforce_B="), lines.end());
      ASSERT_NE(line_of(still, "nrmlforce_B="), still.end());
      EXPECT_EQ(line_of(lines, "nrmlforce_B=")->second, line_of(still, "nrmlforce_B=")->second);
    }
  flight_report = &rep_file;
  forget_float_wetting();
}

// The waves push each float patch as hard as the water it displaces accelerates where it lies,
// counted once: summed over the floats, the push is what the dump's displaced water and the water's
// acceleration over each patch's stretch of skin give (from its point halfway to each neighbour along
// the float), in waves shorter than the float (8 m) and longer (20 m), at phases where the water
// accelerates hard either way.
TEST_F(Water, TheWavesPushEachFloatPatchWithTheWatersAccelerationWhereItLiesOnce) {
  // Each patch of a cycle dump: its body part, station and line, its point (m, body axes with the
  // mounting offset), its buoyancy and its push along the body (N).
  struct dumped_patch {
    int en, s, r;
    float x, y, buoyancy, forward;
  };
  const auto patches_of = [](const std::string& text) {
    std::vector<dumped_patch> patches;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      float x = 0, y = 0;
      int en = 0, s = 0, r = 0;
      if (std::sscanf(line.c_str(), "[%d][%d][%d],  x =%f  y =%f", &en, &s, &r, &x, &y) == 5) {
        patches.push_back({en, s, r, x, y, 0, 0});
      } else if (!patches.empty() && line.rfind("nrmlforce_B=", 0) == 0) {
        patches.back().buoyancy = std::stof(line.substr(12));
      } else if (!patches.empty() && line.rfind("axilforce_W=", 0) == 0) {
        patches.back().forward = std::stof(line.substr(12));
      }
    }
    return patches;
  };
  for (const float length : {8.0f, 20.0f}) {
    wth.wave_h = 0.1f;
    wth.wave_l = length;
    wth.wave_spd = std::sqrt(con.g * length / (2 * std::numbers::pi_v<float>));
    wth.wave_dir = 0;  // from ahead: along the floats
    reset_contact_memory();
    // Held at its waterline while the waves build up to their height.
    const double waterline = expected_float_height(flt.weight);
    for (int n = 0; n < 1000; n++) {
      place(50000, 50000, waterline);
      set_a1();
      set_a2();
    }
    for (const double phase : {0.0, 0.1, 0.4, 0.5, 0.6, 0.9}) {
      SCOPED_TRACE(testing::Message() << length << " m waves at phase " << phase);
      place(50000, 50000, waterline);
      wave_phase = phase - wave_encounter_rate() * msc.dt;
      std::ostringstream report;
      flight_report = &report;
      usr.dumping = 1;
      set_a1();
      set_a2();
      usr.dumping = 0;
      flight_report = &rep_file;
      float displaced = 0, forward = 0, expected = 0;
      const std::vector<dumped_patch> patches = patches_of(report.str());
      // The point of the patch at station s of the same line, or `p`'s own where there is none.
      const auto x_at = [&](const dumped_patch& p, int s) {
        for (const dumped_patch& q : patches)
          if (q.en == p.en && q.r == p.r && q.s == s) return q.x;
        return p.x;
      };
      for (const dumped_patch& p : patches) {
        const float mass = p.buoyancy / con.g;
        displaced += mass;
        forward += p.forward;
        // Heading north: a point aft lies south of the aircraft, one to the right east.
        const float fore = 0.5f * (p.x + x_at(p, p.s - 1)), aft = 0.5f * (p.x + x_at(p, p.s + 1));
        constexpr int SAMPLES = 200;
        float mean = 0;
        for (int i = 0; i < SAMPLES; i++)
          mean += wave_at(-(fore + (aft - fore) * (i + 0.5f) / SAMPLES), p.y).water.accel_north / SAMPLES;
        expected += mass * mean;
      }
      ASSERT_GT(displaced, 0.5f * flt.weight);
      ASSERT_GT(std::fabs(expected), 10.0f);
      // The orbit shrinks a little over the float's draught.
      EXPECT_GT(forward / expected, 0.85f) << forward << " N forward";
      EXPECT_LT(forward / expected, 1.02f) << forward << " N forward";
    }
  }
  wth.wave_h = wth.wave_l = wth.wave_spd = 0;
  reset_contact_memory();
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
