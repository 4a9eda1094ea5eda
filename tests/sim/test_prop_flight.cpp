// The sample aircraft flown by the whole simulation step from the runway of the sample world's
// start airport: the trainer and the twin-jet take off under their own power and climb, the
// helicopter lifts off and hovers with its controls held.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "country_data.h"
#include "load_plane.h"
#include "local_coords.h"
#include "start_states.h"
#include "weather.h"
#include "test_ground_fixture.h"
#include "sample_world.h"
#include "test_pilot.h"
#include "test_support.h"
#include "prefs.h"

using namespace ground_fixture;

namespace {

// A pilot who flies by a few simple rules, standing in for the flight controls: the commands
// (-1..1, positive roll right, nose up, nose right) become the surface deflections as the
// controls would make them.
struct pilot {
  float elev_con = 0, ailn_con = 0, rudd_con = 0;

  void apply() const {
    usr.joy_roll = ailn_con;  // steers the nose wheel on the ground
    if (ailn_con < 0) {
      flt.def_ail[0] = -ailn_con * pln.ailn_up;
      flt.def_ail[1] = ailn_con * pln.ailn_dn;
    } else {
      flt.def_ail[0] = -ailn_con * pln.ailn_dn;
      flt.def_ail[1] = ailn_con * pln.ailn_up;
    }
    const float d = elev_con > 0 ? elev_con * pln.elev_up : elev_con * pln.elev_dn;
    flt.def_elev[0] = flt.def_elev[1] = d;
    flt.def_rudd = -rudd_con * pln.rudd_def;
    if (pln.is_heli) {
      flt.def_cyclic[0] = pln.elevcyclic * elev_con;
      flt.def_cyclic[1] = pln.ailncyclic * ailn_con;
      flt.prop_pitch[1] = pln.propdir[0] > 0 ? interp(-1, pln.maxpitch[1], 1, pln.minpitch[1], rudd_con)
                                             : interp(-1, pln.minpitch[1], 1, pln.maxpitch[1], rudd_con);
    }
    for (int e = 0; e < PLN_PROPS; e++) {
      const double v = pln.vertcant[e] * con.degtorad, s = pln.sidecant[e] * con.degtorad;
      pln.sin_vertcant[e] = static_cast<float>(std::sin(v));
      pln.cos_vertcant[e] = static_cast<float>(std::cos(v));
      pln.sin_sidecant[e] = static_cast<float>(std::sin(s));
      pln.cos_sidecant[e] = static_cast<float>(std::cos(s));
    }
  }
};

// Puts the aircraft back where and how it was held: position, attitude, speeds and rates.
void hold_in_place(const flightstruct& rig) {
  flt.loc_x = rig.loc_x;
  flt.loc_y = rig.loc_y;
  flt.loc_z = rig.loc_z;
  flt.h = rig.h;
  flt.vx = flt.vy = flt.vz = 0;
  flt.v = flt.tas = flt.v_axial = flt.vu = flt.kias = flt.qbar = flt.mach = 0;
  flt.the = rig.the;
  flt.psi = rig.psi;
  flt.phi = rig.phi;
  flt.the180 = rig.the180;
  flt.psi180 = rig.psi180;
  flt.phi180 = rig.phi180;
  flt.sinthe = rig.sinthe;
  flt.costhe = rig.costhe;
  flt.sinpsi = rig.sinpsi;
  flt.cospsi = rig.cospsi;
  flt.sinphi = rig.sinphi;
  flt.cosphi = rig.cosphi;
  flt.P = flt.Q = flt.R = flt.Prad = flt.Qrad = flt.Rrad = 0;
  flt.the_dot = flt.psi_dot = flt.phi_dot = 0;
  flt.alpha = flt.beta = 0;
}

class SampleFlight : public testing::Test {
 protected:
  void SetUp() override {
    clear_records();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    ksbd = load_sample_region();
    ASSERT_GE(ksbd, 0);
    // The flights run without the sample world's real-weather file.
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    // In still air that stays still, whatever weather an earlier test left set.
    wth.wind_level = wth.storm_level = wth.shear_level = 1;
    wth.trend = 4;
    for (int& c : wth.change_on) c = 0;
    for (int l = 0; l < WIND_LAYERS; l++) wth.wind_spd[l] = wth.gust_spd[l] = wth.wind_var[l] = wth.turbulence[l] = 0;
    wth.therm_cover = wth.therm_climb = 0;
  }
  void TearDown() override { clear_region(); }

  // The aircraft on the runway of KSBD, engines idling, brakes set.
  void start_on_runway(const char* file) {
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    const int loaded = load_suite_aircraft(file, 1);
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    ASSERT_EQ(loaded, 1) << load_plane_error(0);
    msc.start_kind = START_KIND_RUNWAY;
    msc.start_apt = ksbd;
    msc.start_end = 0;
    set_fltvars(START_AIRPORT);
    msc.dt = 0.05f;
    msc.frames_per_tenth = 2;
    heading = flt.psi180;
    ground = static_cast<float>(flt.loc_z) - pln.h_eqlbm;
    calm_air();
  }

  // A calm day: no wind, gusts, turbulence, shear or thermals.
  static void calm_air() {
    for (int n = 0; n < WIND_LAYERS; n++) wth.wind_spd[n] = wth.gust_spd[n] = wth.turbulence[n] = wth.wind_var[n] = 0;
    wth.wind_level = wth.shear_level = 1;
    wth.therm_climb = wth.therm_cover = 0;
    wth.wind_x = wth.wind_y = wth.wind_z = 0;
    reset_wxcalc_state();
  }

  // Frames of the simulation step as the main loop runs them, the pilot acting before each.
  template <typename Rule>
  void fly(float seconds, Rule rule) {
    const int frames = static_cast<int>(seconds / msc.dt);
    for (int n = 0; n < frames; n++) {
      rule();
      me.apply();
      test_pilot::step_frame_as_the_loop_does();
      ASSERT_TRUE(std::isfinite(flt.loc_z) && std::isfinite(flt.vx)) << "frame " << n;
    }
  }
  float height() const { return static_cast<float>(flt.loc_z) - ground; }
  float heading_error() const { return wrap_angle180(heading - flt.psi180); }

  // Full power, brakes off; the wings held level and the nose on the runway heading; from the
  // rotation speed on, the nose is held at the climb attitude.
  void take_off(float rotate_kt, float climb_pitch) {
    for (int e = 0; e < pln.numen; e++) flt.throttle_req[e] = 1;
    usr.brakes = 0;
    usr.gear_handle = 1;
    fly(90, [&] {
      const bool rotating = flt.kias > rotate_kt;
      me.elev_con = rotating ? fltlim(0.15f * (climb_pitch - flt.the180) - 0.05f * flt.Q, -1, 1) : 0;
      // The nose wheel turns the aircraft at a rate of its own: gentle on the ground.
      me.ailn_con = flt.on_ground ? fltlim(0.01f * heading_error(), -0.2f, 0.2f)
                                  : fltlim(-0.05f * flt.phi180 - 0.02f * flt.P, -1, 1);
      me.rudd_con = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
    });
  }

  int ksbd = -1;
  float heading = 0, ground = 0;
  pilot me;
  char saved_app_path[sizeof app_path];
};

TEST_F(SampleFlight, TheTrainerTakesOffUnderItsOwnPowerAndClimbs) {
  start_on_runway("Trainer 160.acf");
  take_off(55, 8);
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_GT(height(), 60.0f);
  EXPECT_GT(flt.vu, 1.0f);
  EXPECT_GT(flt.kias, 55.0f);
}

TEST_F(SampleFlight, TheTwinjetAcceleratesAndClimbs) {
  start_on_runway("Twinjet 7.acf");
  take_off(105, 10);
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_GT(height(), 150.0f);
  EXPECT_GT(flt.vu, 3.0f);
  EXPECT_GT(flt.kias, 110.0f);
}

TEST_F(SampleFlight, TheHelicopterLiftsOffAndHoversWithItsControlsHeld) {
  // The hover trim: held in place 3 m above the runway, the collective, cyclic and pedals are
  // worked until the helicopter would neither climb nor sink, roll, pitch or yaw, and its attitude
  // until the tail rotor's side force no longer pushes it sideways.
  start_on_runway("Rotor 4.acf");
  const float rest = height();
  flt.loc_z += 3;
  flt.h = static_cast<float>(flt.loc_z);
  flightstruct rig = flt;
  float collective = 6;
  float pitch = 0, roll = 0;
  fly(40, [&] {
    flt.prop_pitch[0] = collective;
    const flightstruct now = flt;
    const float forward = now.ax * rig.sinpsi + now.ay * rig.cospsi;
    const float right = now.ax * rig.cospsi - now.ay * rig.sinpsi;
    pitch = fltlim(pitch + 0.5f * forward * msc.dt, -10, 10);
    roll = fltlim(roll - 0.5f * right * msc.dt, -10, 10);
    rig.the180 = pitch;
    rig.phi180 = roll;
    rig.the = fltwrap(pitch, 0, 360);
    rig.phi = fltwrap(roll, 0, 360);
    rig.sinthe = std::sin(pitch * con.degtorad);
    rig.costhe = std::cos(pitch * con.degtorad);
    rig.sinphi = std::sin(roll * con.degtorad);
    rig.cosphi = std::cos(roll * con.degtorad);
    hold_in_place(rig);
    collective = fltlim(collective - 0.3f * now.az * msc.dt, pln.minpitch[0], pln.maxpitch[0]);
    me.elev_con = fltlim(me.elev_con - 0.02f * now.Qdot * msc.dt, -1, 1);
    me.ailn_con = fltlim(me.ailn_con - 0.02f * now.Pdot * msc.dt, -1, 1);
    me.rudd_con = fltlim(me.rudd_con - 0.02f * now.Rdot * msc.dt, -1, 1);
  });
  ASSERT_LT(std::fabs(flt.az) + std::fabs(flt.ax) + std::fabs(flt.ay), 0.3f) << "no trim";
  ASSERT_LT(std::fabs(flt.Pdot) + std::fabs(flt.Qdot) + std::fabs(flt.Rdot), 3.0f) << "no trim";
  EXPECT_GT(collective, pln.minpitch[0]);
  EXPECT_LT(collective, pln.maxpitch[0]);
  EXPECT_LT(std::fabs(pitch) + std::fabs(roll), 5.0f) << "a hover nearly level";
  const pilot trimmed = me;

  // Let go with the controls held at the trim: the helicopter hovers where it was.
  hold_in_place(rig);
  float lowest = 1e9f, highest = -1e9f, swing = 0, speed = 0;
  fly(30, [&] {
    flt.prop_pitch[0] = collective;
    lowest = std::fmin(lowest, height());
    highest = std::fmax(highest, height());
    swing = std::fmax(swing, std::fmax(std::fabs(flt.the180 - pitch), std::fabs(flt.phi180 - roll)));
    speed = std::fmax(speed, flt.v);
  });
  EXPECT_EQ(flt.on_ground, 0);
  EXPECT_GT(lowest, rest + 2.5f);
  EXPECT_LT(highest, rest + 3.5f);
  EXPECT_LT(swing, 2.0f);
  EXPECT_LT(speed, 0.5f);
  EXPECT_NEAR(flt.eng_speed[0], pln.omegamax, 0.01f * pln.omegamax) << "governed rotor speed";

  // Lift-off from the runway with the stick and pedals at the trim: the rotor spins up from rest
  // with the collective down; at speed the collective comes up over two seconds to half a degree
  // above the hover trim, and the helicopter rises gently off its skids.
  start_on_runway("Rotor 4.acf");
  me = trimmed;
  float raised = pln.minpitch[0];
  float lift_off = -1, t = 0, attitude = 0;
  fly(20, [&] {
    if (flt.eng_speed[0] > 0.98f * pln.omegamax)
      raised = std::fmin(raised + msc.dt * collective / 2, collective + 0.5f);
    flt.prop_pitch[0] = raised;
    if (lift_off < 0 && !flt.on_ground && height() > rest + 0.5f) lift_off = t;
    if (lift_off >= 0 && t < lift_off + 5)
      attitude = std::fmax(attitude, std::fmax(std::fabs(flt.the180), std::fabs(flt.phi180)));
    t += msc.dt;
  });
  ASSERT_GE(lift_off, 0) << "no lift-off";
  EXPECT_LT(lift_off, 15.0f);
  EXPECT_LT(attitude, 10.0f) << "over the first five seconds in the air";
  EXPECT_GT(height(), rest + 5.0f) << "and it keeps rising";
}

}  // namespace
