// The engines of the sample aircraft as the simulator loads them: the trainer's propeller at full
// static power, the light jet's spool and thrust, and the light helicopter's hover power.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "element.h"
#include "fal.h"
#include "flt.h"
#include "jets.h"
#include "load_plane.h"
#include "msc.h"
#include "props.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {

class SampleEngines : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }

  // Loads a sample aircraft the way the simulator does, then sets up sea-level standard air and a
  // working aircraft with its engines running.
  void load(const char* file) {
    std::snprintf(pln.C_file, sizeof pln.C_file, "%s", file);
    std::snprintf(pln.C_path, sizeof pln.C_path, "%s/%s", SUITE_DIR, file);
    plane_flown = 1;
    ASSERT_EQ(load_plane(), 1) << file << ": " << load_plane_error(0) << " " << load_plane_error(1) << " "
                               << load_plane_error(2) << " " << load_plane_error(3);
    // The load sets the initial masses; everything else of the flight state starts clean.
    const float payload = flt.payload, fuel = flt.fuel, jett_load = flt.jett_load;
    std::memset(&flt, 0, sizeof flt);
    flt.payload = payload;
    flt.fuel = fuel;
    flt.jett_load = jett_load;
    std::memset(&fal, 0, sizeof fal);
    std::memset(&usr, 0, sizeof usr);
    for (int& w : fal.works) w = 1;
    fal.oil_factor = 1;
    wth.rho = 1.225f;
    wth.rho_ratio = 1;
    wth.barometer = 29.92f;
    wth.sound_speed = 340.3f;
    msc.dt = 0.025f;
    for (int p = 0; p < PLN_PARTS; p++) {
      flt.slat_fac[p] = 1;
      flt.alpha_stall[p] = 90;
      flt.ge_cl[p] = flt.ge_cdi[p] = 1;
    }
    for (int e = 0; e < PLN_PROPS; e++) {
      const double v = pln.vertcant[e] * con.degtorad, s = pln.sidecant[e] * con.degtorad;
      pln.sin_vertcant[e] = static_cast<float>(std::sin(v));
      pln.cos_vertcant[e] = static_cast<float>(std::cos(v));
      pln.sin_sidecant[e] = static_cast<float>(std::sin(s));
      pln.cos_sidecant[e] = static_cast<float>(std::cos(s));
    }
    for (int e = 0; e < pln.numen; e++) {
      flt.eng_running[e] = 1;
      flt.mix_power[e] = 1;
      flt.mixture[e] = 1;
      flt.throttle[e] = flt.throttle_req[e] = 1;
      flt.prop_cmd[e] = pln.omegamax;
      flt.eng_speed[e] = pln.omegamax;
    }
    reset_prop_memory();
  }

  // Sub-steps of the engine model, with the throttles following their levers as the simulation
  // step has them do.
  void run_props(float seconds) {
    const int steps = static_cast<int>(seconds / msc.dt);
    for (int i = 0; i < steps; i++) {
      for (int e = 0; e < pln.numen; e++)
        flt.throttle[e] = (1 - msc.dt) * flt.throttle[e] + msc.dt * flt.throttle_req[e];
      flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
      flt.L = flt.M = flt.N = 0;
      props();
    }
  }
  float weight_newtons() const { return (pln.m_empty + flt.payload + flt.fuel + flt.jett_load) * con.g; }

  char saved_app_path[sizeof app_path];
};

// The trainer's fixed-pitch propeller at full throttle on the ground: its thrust and torque are
// the blade-element sums over its rings at the speed it settles to, and they agree with the
// usual figures for a 160 hp trainer.
TEST_F(SampleEngines, TrainerStaticThrustAndTorqueAreTheBladeElementSums) {
  load("Trainer 160.acf");
  flt.eng_speed[0] = 2000 * con.rpmtorsc;
  run_props(15);

  const float omega = flt.eng_speed[0];
  const float rpm = omega * con.rsctorpm;
  EXPECT_GT(rpm, 2000);
  EXPECT_LT(rpm, 2700) << "a fixed-pitch propeller does not reach its rated speed standing still";
  EXPECT_NEAR(flt.torque[0], flt.prop_torque[0], 0.005f * flt.torque[0]) << "engine and propeller in balance";
  EXPECT_GT(flt.power[0], 0.75f * pln.pmax);

  // Blade elements at the four clock positions: the inflow is the ring's induced speed, the blade
  // meets it at its pitch less the inflow angle, and the airfoil data of the element model give
  // thrust along the axis and drag in the disc plane.
  float thrust = 0, torque = 0;
  const float blades = pln.numblades[0];
  for (int el = 0; el < pln.els[0]; el++) {
    const float r = get_wing_rarm(0, el);
    const float Vn = flt.ring_wash[0][el];
    const float Vr = r * omega;
    const float phi = std::atan2(Vn, Vr);
    const float W2 = Vn * Vn + Vr * Vr;
    flt.el_v[0][el] = std::sqrt(W2);
    flt.el_alpha[0][el] = flt.prop_pitch[0] + pln.anginc[0][el] - phi * con.radtodeg;
    float cl = 0, cd = 0, cm = 0;
    Fco_subsonic(0, 0, 0, &cl, &cd, &cm, 0, el);
    const float q_area = 0.5f * wth.rho * W2 * pln.s[0][el];
    thrust += blades * q_area * (cl * std::cos(phi) - cd * std::sin(phi));
    torque += blades * q_area * r * (cl * std::sin(phi) + cd * std::cos(phi));
  }
  EXPECT_NEAR(flt.thrust[0], thrust, 0.005f * thrust);
  EXPECT_NEAR(flt.prop_torque[0], torque, 0.005f * torque);

  // About 400..600 lbf standing still at sea level, as a 160 hp fixed-pitch trainer gives, at a
  // figure of merit a fixed-pitch propeller reaches.
  RecordProperty("static_thrust_N", std::to_string(flt.thrust[0]));
  RecordProperty("static_rpm", std::to_string(rpm));
  RecordProperty("air_density", std::to_string(wth.rho));
  EXPECT_GT(flt.thrust[0], 1800);
  EXPECT_LT(flt.thrust[0], 2700);
  const float ideal_power = std::pow(flt.thrust[0], 1.5f) / std::sqrt(2 * wth.rho * pln.discarea[0]);
  const float merit = ideal_power / flt.power[0];
  RecordProperty("figure_of_merit", std::to_string(merit));
  EXPECT_GT(merit, 0.45f);
  EXPECT_LT(merit, 0.9f);
}

TEST_F(SampleEngines, TwinjetSpoolsFromIdleAndPushesAThirdOfItsWeight) {
  load("Twinjet 7.acf");
  EXPECT_EQ(pln.entype, 3);
  for (int e = 0; e < 2; e++) {
    flt.throttle[e] = 0;
    flt.spool[e] = 0;
  }
  const auto run_jets = [&](float seconds) {
    const int steps = static_cast<int>(seconds / msc.dt);
    for (int i = 0; i < steps; i++) {
      flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
      flt.L = flt.M = flt.N = 0;
      jets();
    }
  };
  run_jets(120);
  EXPECT_NEAR(flt.N1[0], 25, 0.5f) << "idle";
  EXPECT_NEAR(flt.N1[1], 25, 0.5f);

  for (int e = 0; e < 2; e++) flt.throttle[e] = 1;
  float t = 0;
  while (flt.F_axil_prop < 0.9f * 2 * pln.tmax && t < 60) {
    run_jets(msc.dt);
    t += msc.dt;
  }
  // 90 % thrust is 90 % of the way from the idle spool to full: (1 - spool)^-0.75 grows by
  // 1.5 / spooltime per second from idle's 1.57 to 8.9.
  EXPECT_NEAR(t, 4.9f * pln.spooltime, 0.15f * pln.spooltime) << "idle to 90 % thrust";
  run_jets(30);
  EXPECT_GT(flt.F_axil_prop, 0.95f * 2 * pln.tmax);
  EXPECT_LE(flt.F_axil_prop, 2 * pln.tmax);
  EXPECT_NEAR(flt.N, 0, 1) << "the engines sit symmetrically";
  EXPECT_GT(flt.F_axil_prop / weight_newtons(), 0.33f) << "enough to accelerate and climb";

  // Reversed at 60 m/s on the landing run.
  flt.tas = 60;
  flt.qbar = 0.5f * wth.rho * 60 * 60;
  flt.mach = 60 / wth.sound_speed;
  for (int e = 0; e < 2; e++) flt.reverser[e] = 1;
  run_jets(msc.dt);
  EXPECT_LT(flt.F_axil_prop, -0.3f * 2 * pln.tmax);
}

TEST_F(SampleEngines, RotorHoversWithinItsEnginePower) {
  load("Rotor 4.acf");
  ASSERT_TRUE(pln.is_heli);
  ASSERT_GT(pln.discarea[0], 0);
  const float weight = weight_newtons();

  // Find the collective at which the settled rotor lifts the helicopter; the governor holds the
  // rotor at its rated speed meanwhile.
  const auto lift_at = [&](float collective) {
    flt.prop_pitch[0] = collective;
    run_props(6);
    return flt.F_nrml_prop;
  };
  float lo = pln.minpitch[0], hi = pln.maxpitch[0];
  ASSERT_LT(lift_at(lo), weight);
  ASSERT_GT(lift_at(hi), weight) << "the rotor cannot lift the helicopter";
  for (int i = 0; i < 14; i++) {
    const float mid = 0.5f * (lo + hi);
    (lift_at(mid) < weight ? lo : hi) = mid;
  }
  run_props(10);
  EXPECT_NEAR(flt.F_nrml_prop, weight, 0.02f * weight);
  EXPECT_NEAR(flt.eng_speed[0], pln.omegamax, 0.01f * pln.omegamax) << "governed rotor speed";
  EXPECT_LT(flt.throttle_req[0], 0.99f) << "the engine has power in reserve";

  // The hover power lies between the ideal induced power and the engine's rating.
  const float power = flt.power[0];
  const float ideal = std::pow(flt.F_nrml_prop, 1.5f) / std::sqrt(2 * wth.rho * pln.discarea[0]);
  EXPECT_LT(power, pln.pmax);
  EXPECT_GT(ideal / power, 0.45f);
  EXPECT_LT(ideal / power, 0.85f);

  // The tail rotor can balance the engine's torque within its pitch range.
  const auto yaw_at = [&](float tail_pitch) {
    flt.prop_pitch[1] = tail_pitch;
    run_props(3);
    return flt.N;
  };
  EXPECT_GT(yaw_at(pln.minpitch[1]), 0);
  EXPECT_LT(yaw_at(pln.maxpitch[1]), 0);
}

}  // namespace
