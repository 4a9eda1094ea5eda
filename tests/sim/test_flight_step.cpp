// The simulation step: atmosphere, mixture, weight and fuel flow, throttle lag, the cadence of
// the periodic events, the sub-steps, the cycle dump, the logbook timers, the guard against
// a state that is no longer a number, and the reset between flights.
#include <fstream>
#include <sstream>
#include <string>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "integrate.h"
#include "plat_box.h"
#include "start_states.h"
#include "region.h"
#include "test_flight_fixture.h"

namespace {

using namespace flight_fixture;

class Step : public testing::Test {
 protected:
  void SetUp() override { build_aircraft(); }
  void TearDown() override {
    flight_report = &rep_file;
    bind_foil_links();
  }
  // Level flight far above the atmosphere table, where the air has no density: nothing pushes.
  void vacuum_cruise() {
    std::memset(&flt, 0, sizeof flt);
    flt.loc_x = grid_x[0][0] + 1000;
    flt.loc_y = grid_z[0][0] + 1000;
    flt.loc_z = flt.h = 100000;
    flt.vy = 200;
    flt.costhe = flt.cosphi = flt.cosalpha = flt.cosbeta = 1;
    flt.payload = 100;
    flt.fuel = 80;
  }
};

TEST_F(Step, AtmosphereAtAltitudeAndTemperature) {
  const float rankine = con.dgrtodgk;
  struct air_case {
    float temp_sl, h, temp_k, rho;
  };
  const float rho0 = 0.0023769f * con.endtomed;
  const float rho10k = 0.001756f * con.endtomed;
  const air_case cases[] = {
      // Standard day at sea level: 288.15 K; the density 518.69 / 518.67 of the table's.
      {59, 0, (518.69f - 0.02f) * rankine, rho0 * 518.69f / 518.67f},
      // A hot day: lower density, higher temperature.
      {100, 0, (518.69f + 40.98f) * rankine, rho0 * 518.69f / 559.67f},
      // Exactly at a table row: that row's density.
      {59, 3048, (518.69f - 0.02f - (518.69f - 390.5f) * 10000 / 36152) * rankine, rho10k * 518.69f / 518.67f},
      // In the stratosphere the temperature holds at 390.5 R.
      {59, 15000, (390.5f - 0.02f) * rankine, -1},
      // Above the table: its last density (0) and the top temperature.
      {59, 90000, (508.8f - 0.02f) * rankine, 0},
  };
  for (const auto& c : cases) {
    wth.temp_sl = c.temp_sl;
    set_atmosphere(c.h);
    EXPECT_NEAR(wth.temp_k, c.temp_k, 0.02f) << c.temp_sl << " " << c.h;
    EXPECT_NEAR(wth.sound_speed, std::sqrt(401.8f * c.temp_k), 0.02f) << c.h;
    if (c.rho >= 0) {
      EXPECT_NEAR(wth.rho, c.rho, 1e-5f) << c.temp_sl << " " << c.h;
    }
    EXPECT_NEAR(wth.rho_ratio, wth.rho / 1.225f, 1e-6f);
  }
  wth.temp_sl = 59;
  set_atmosphere(0);
  EXPECT_NEAR(wth.rho_ratio, 0.99919f, 2e-4f);
  EXPECT_NEAR(wth.sound_speed, 340.3f, 0.2f);
}

TEST_F(Step, AtmosphereStaysFiniteInAbsurdWeather) {
  for (float temp_sl : {-459.67f, -1000.0f, 1e9f, NAN}) {
    wth.temp_sl = temp_sl;
    for (float h : {-500.0f, 0.0f, 20000.0f, 1e6f, NAN}) {
      set_atmosphere(h);
      EXPECT_TRUE(std::isfinite(wth.rho) && std::isfinite(wth.sound_speed) && std::isfinite(wth.temp_k))
          << temp_sl << " " << h;
    }
  }
  wth.temp_sl = 59;
}

TEST_F(Step, PistonMixture) {
  pln.entype = 1;
  set_atmosphere(0);
  const float sigma = wth.rho_ratio;
  struct mix_case {
    float mixture, power, egt;  // egt at throttle 0.64
  };
  const mix_case cases[] = {
      {sigma - 0.4f, 0, 0},
      {sigma - 0.3f, 1, 0.8f},
      {sigma - 0.35f, 1 - 0.25f, (1 - 0.25f) * 0.8f},
      {sigma - 0.2f, 1 - 0.01f, (1 - 0.2f) * 0.8f},
      {1.5f, 1 - (1.5f - (sigma - 0.3f)) * 0.1f, 0},
  };
  flt.throttle[0] = 0.64f;
  for (const auto& c : cases) {
    flt.mixture[0] = c.mixture;
    set_mixture();
    EXPECT_NEAR(flt.mix_power[0], c.power, 1e-5f) << c.mixture;
    EXPECT_NEAR(flt.egt_rat[0], c.egt, 1e-5f) << c.mixture;
  }
  pln.entype = 3;
  flt.mixture[0] = 0.6f;
  set_mixture();
  EXPECT_FLOAT_EQ(flt.mix_power[0], 1);
  flt.mixture[0] = 0.5f;
  set_mixture();
  EXPECT_FLOAT_EQ(flt.mix_power[0], 0);
}

TEST_F(Step, EventsRunTenOneAndTwoTimesPerSimulatedSecond) {
  for (int fpt : {1, 2, 3, 7}) {
    int tenth_ctr = 0, tenths = 0, seconds = 0, halves = 0;
    const int frames = 10 * fpt * 5;  // five simulated seconds
    for (int frame = 1; frame <= frames; frame++) {
      const int due = periodic_events_due(frame, fpt, tenth_ctr);
      tenths += (due & EVENT_TENTH) != 0;
      seconds += (due & EVENT_SECOND) != 0;
      halves += (due & EVENT_HALF_SECOND) != 0;
      if (frame % fpt == 0) tenth_ctr = (tenth_ctr + 1) % 10;  // the main loop's tick
    }
    EXPECT_EQ(tenths, 50) << fpt;
    EXPECT_EQ(seconds, 5) << fpt;
    EXPECT_EQ(halves, 10) << fpt;
  }
  EXPECT_EQ(periodic_events_due(5, 0, 0), EVENT_TENTH | EVENT_SECOND | EVENT_HALF_SECOND);
}

TEST_F(Step, TwoHalfStepsThenTheFullStepAgain) {
  vacuum_cruise();
  msc.dt = 0.05f;
  const double y0 = flt.loc_y;
  deg2integ();
  EXPECT_FLOAT_EQ(msc.dt, 0.05f);
  EXPECT_NEAR(flt.loc_y - y0, 200 * 0.05, 1e-5);
  EXPECT_FLOAT_EQ(wth.rho, 0);
  EXPECT_FLOAT_EQ(flt.F_nrml_aero, 0);
  EXPECT_FLOAT_EQ(flt.weight, 700 + 100 + 80);
}

TEST_F(Step, FuelFlowAndThrottleLag) {
  vacuum_cruise();
  pln.entype = 1;
  pln.numen = 2;
  pln.pmax = 100000;
  flt.power[0] = flt.power[1] = 100000;
  flt.eng_running[0] = 1;
  flt.throttle_req[0] = flt.throttle_req[1] = 1;
  msc.dt = 0.1f;
  deg2integ();
  EXPECT_NEAR(flt.fuel_flow[0], burnin_fuel(100000), 1e-9);
  EXPECT_FLOAT_EQ(flt.fuel_flow[1], 0);  // not running
  EXPECT_NEAR(flt.throttle[0], 0.1f, 1e-6f);
  fal.works[18] = 0;  // the throttles fail: the levers move, the engines do not follow
  flt.throttle_req[0] = 0;
  deg2integ();
  EXPECT_NEAR(flt.throttle[0], 0.1f, 1e-6f);
}

TEST_F(Step, CycleDumpCoversTheFirstHalfStepOnly) {
  vacuum_cruise();
  flt.loc_z = flt.h = 3000;  // in air, so the surfaces write their blocks
  flt.vy = 50;
  flt.tas = 50;
  std::ostringstream report;
  flight_report = &report;
  bind_foil_links();
  usr.dump_req = 1;
  deg2integ();
  EXPECT_EQ(usr.dump_req, 0);
  EXPECT_EQ(usr.dumping, 0);
  const std::string text = report.str();
  const size_t first = text.find("LEFT WING ONE");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("LEFT WING ONE", first + 1), std::string::npos);
  const size_t length = text.size();
  deg2integ();
  EXPECT_EQ(report.str().size(), length);
}

// A frame's step is flown in sub-steps of at most 10 ms, never fewer than two: a slow frame runs
// more of them, not longer ones. In a vacuum the aircraft coasts: whatever the cut, it moves by the
// frame's step, and the step reads as before afterwards.
TEST_F(Step, AFrameIsFlownInSubStepsOfAtMostTenMilliseconds) {
  const struct {
    float dt;
    int steps;
  } cases[] = {{1.0f / 60, 2}, {0.01f, 2}, {0.02f, 2}, {0.021f, 3}, {0.05f, 5}, {0.07f, 7}, {0.1f, 10}, {0.5f, 10},
               {0, 2}, {NAN, 2}};
  for (const auto& c : cases) EXPECT_EQ(flight_substeps(c.dt), c.steps) << c.dt;
  for (const float dt : {1.0f / 60, 0.07f}) {
    vacuum_cruise();
    msc.dt = dt;
    const double y = flt.loc_y;
    deg2integ();
    EXPECT_FLOAT_EQ(msc.dt, dt);
    EXPECT_NEAR(flt.loc_y - y, 200.0 * dt, 1e-6);
  }
}

TEST_F(Step, LogbookTimesKeepTheirResolutionOnLongFlights) {
  vacuum_cruise();
  msc.dt = 0.01f;
  msc.time_total = 200000;  // 55 hours: a float alone would round every 0.01 s step
  msc.time_of_day = 0;
  msc.chrono_on = 1;
  msc.time_chrono = 0;
  for (int k = 0; k < 100; k++) deg2integ();
  EXPECT_NEAR(flight_time_total(), 200001.0, 1e-6);
  EXPECT_NEAR(msc.time_total, 200001.0f, 0.02f);
  EXPECT_NEAR(msc.time_chrono, 1.0f, 1e-5f);
  msc.chrono_on = 0;
  msc.time_total = 0;  // someone else resets the clock: the step follows
  deg2integ();
  EXPECT_NEAR(flight_time_total(), 0.01, 1e-6);
}

TEST_F(Step, StateThatStopsBeingANumberIsRestoredAndLogged) {
  vacuum_cruise();
  msc.dt = 0.05f;
  deg2integ();
  const double y = flt.loc_y;
  const int restarts = flight_restarts;
  flt.Q = NAN;  // a rate that went wrong in the last half-step
  deg2integ();
  EXPECT_TRUE(flight_state_finite());
  EXPECT_EQ(flight_restarts, restarts + 1);
  EXPECT_TRUE(std::isfinite(flt.loc_y));
  EXPECT_NEAR(flt.loc_y, y, 1e-9);  // back where the step began
  err.flush();
  std::ifstream log("Error.out");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("stopped being a number"), std::string::npos);
  // With a start state to go to, the flight of a new start restarts there.
  reset_flight_memory();
  static int starts = 0;
  restart_flight = [] {
    starts++;
    flt.P = flt.Q = flt.R = 0;
    flt.Pdot = flt.Qdot = flt.Rdot = 0;
  };
  flt.Q = INFINITY;
  deg2integ();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(flight_state_finite());
  restart_flight = nullptr;
  // Without any sound state to go back to, the motion is neutralised.
  reset_flight_memory();
  flt.vx = NAN;
  flt.the = INFINITY;
  deg2integ();
  EXPECT_TRUE(flight_state_finite());
}

// A state that is still a number but far beyond any flight (a runaway's speed, a spin of
// hundreds of turns a second, a place off the earth) is lost as a non-number is: back to the
// last sound state, with the same message.
TEST_F(Step, StateFarBeyondAnyFlightIsLostAsANonNumberIs) {
  const struct {
    const char* what;
    void (*spoil)();
  } cases[] = {{"speed", [] { flt.vy = 3.5e14; }},
               {"body rate", [] { flt.R = 1e6f; }},
               {"height", [] { flt.loc_z = 1e9; }},
               {"place", [] { flt.loc_x = grid_x[0][0] - 1e12; }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vacuum_cruise();
    msc.dt = 0.05f;
    deg2integ();
    const double y = flt.loc_y;
    const int restarts = flight_restarts;
    c.spoil();
    deg2integ();
    EXPECT_EQ(flight_restarts, restarts + 1);
    EXPECT_TRUE(flight_state_finite());
    EXPECT_NEAR(flt.loc_y, y, 1e-9);
    EXPECT_LT(flt.tas, 1000.0f);
  }
  // Without a sound state to go back to, the motion is brought back within the bounds.
  reset_flight_memory();
  flt.vx = 1e300;
  flt.P = 1e30f;
  flt.loc_z = -1e9;
  deg2integ();
  EXPECT_TRUE(flight_state_finite());
}

// The guard names what went past its bound and where the flight goes on, in the log and once in a
// box; a flight lost again within seconds of its restart is paused, never restarted over and over.
TEST_F(Step, TheGuardTellsTheTrueCauseOnceAndNeverRestartsOverAndOver) {
  static int starts = 0;
  static flightstruct start;
  restart_flight = [] {
    starts++;
    flt = start;
  };
  std::snprintf(apt_id[0], ID_LEN, "KTST");
  msc.start_apt = 0;
  msc.start_kind = START_KIND_RUNWAY;
  // A running program, whose window shows the box.
  const int window_up = mnw.up[0], started_up = msc.startup_done;
  msc.startup_done = 1;
  mnw.up[0] = 1;
  const struct {
    const char* what;
    void (*spoil)();
    const char* cause;
  } cases[] = {
      {"a roll rate far beyond any flight", [] { flt.P = -1.08e8f; },
       "the roll rate reached -1.08e8 deg/s; no flight turns faster than 20000 deg/s"},
      {"a speed far beyond any flight", [] { flt.vy = 2045; flt.vx = 4000; },
       "the speed reached 4492 m/s; no flight is faster than 4000 m/s"},
      // A non-number spreads through the whole state within the step: the log names one of it.
      {"a rate that is no number", [] { flt.Q = NAN; }, " stopped being a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vacuum_cruise();
    msc.dt = 0.05f;
    msc.paused = 0;
    reset_flight_memory();  // a new start
    deg2integ();
    start = flt;
    const int boxes = plat_box_count(), started = starts;
    c.spoil();
    const std::string cause = lost_state_cause();
    EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
    deg2integ();
    EXPECT_EQ(starts, started + 1) << "restarted at the start airport";
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string box = plat_last_box_text();
    // The box starts the sentence with a capital.
    EXPECT_NE(box.find(std::string(c.cause).substr(1) + "."), std::string::npos) << box;
    EXPECT_NE(box.find("The flight starts again on the runway at KTST."), std::string::npos) << box;
    err.flush();
    std::ifstream log("Error.out");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(std::string(c.cause) + ". The flight starts again on the runway at KTST."), std::string::npos);
    EXPECT_EQ(msc.paused, 0);

    // Lost again a second later: back to where it last was sound, paused, and told once more.
    for (int k = 0; k < 20; k++) deg2integ();
    c.spoil();
    deg2integ();
    EXPECT_EQ(starts, started + 1) << "no second restart";
    EXPECT_EQ(msc.paused, 1);
    EXPECT_TRUE(flight_state_finite());
    EXPECT_EQ(plat_box_count(), boxes + 2);
    EXPECT_NE(plat_last_box_text().find("is paused"), std::string::npos) << plat_last_box_text();
  }
  msc.paused = 0;
  msc.startup_done = started_up;
  mnw.up[0] = window_up;
  restart_flight = nullptr;
}

// A restart after a lost state leaves nothing of it: the discs' wash, the elements' flow and the
// force totals that the start does not set are cleared where they stopped being numbers, so the
// first step of the new start does not lose its state again (a restart every frame).
TEST_F(Step, ARestartClearsWhatTheLostStateLeft) {
  vacuum_cruise();
  msc.dt = 0.05f;
  deg2integ();
  static flightstruct start;
  start = flt;
  restart_flight = [] {
    const flightstruct lost = flt;
    flt = start;
    // A start sets the motion and the engines it has; the rest is what the lost state left.
    std::memcpy(flt.propwash, lost.propwash, sizeof flt.propwash);
    std::memcpy(flt.ring_wash, lost.ring_wash, sizeof flt.ring_wash);
    std::memcpy(flt.el_v, lost.el_v, sizeof flt.el_v);
    flt.F_axil_prop = lost.F_axil_prop;
    flt.dist_air = lost.dist_air;
  };
  const int restarts = flight_restarts;
  flt.Q = NAN;
  flt.propwash[1] = NAN;
  flt.ring_wash[1][3] = INFINITY;
  flt.el_v[5][2] = NAN;
  flt.F_axil_prop = NAN;
  flt.dist_air = 1e30f;
  deg2integ();
  EXPECT_EQ(flight_restarts, restarts + 1);
  for (int k = 0; k < 10; k++) deg2integ();
  EXPECT_EQ(flight_restarts, restarts + 1);
  EXPECT_TRUE(std::isfinite(flt.propwash[1]));
  EXPECT_TRUE(std::isfinite(flt.ring_wash[1][3]));
  EXPECT_TRUE(std::isfinite(flt.el_v[5][2]));
  EXPECT_TRUE(std::isfinite(flt.F_axil_prop));
  EXPECT_LT(flt.dist_air, 1e12f);
  restart_flight = nullptr;
}

TEST_F(Step, ResetForgetsWhatTheLastFlightLeft) {
  pln.spec_wash[PART_WING_L] = 4;
  pln.in_wash[PART_WING_L][PART_STAB_L][0] = 1;
  set_a1();
  EXPECT_NE(downwash_on[PART_STAB_L][0], 0);
  reset_flight_memory();
  EXPECT_FLOAT_EQ(downwash_on[PART_STAB_L][0], 0);
}

TEST_F(Step, PathRollTurnsOverWhenFlyingBackwards) {
  vacuum_cruise();
  flt.vy = -50;  // track south, heading north
  flt.psi = flt.psi180 = 0;
  flt.phi = 30;
  flt.sinphi = 0.5f;
  flt.cosphi = std::sqrt(0.75f);
  flt.the = 0;
  flt.hpath = 180;
  deg2integ();
  EXPECT_NEAR(flt.sinphi_path, -0.5f, 1e-5f);
  EXPECT_NEAR(flt.cosphi_path, std::sqrt(0.75f), 1e-5f);
}

}  // namespace
