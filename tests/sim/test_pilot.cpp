/*
 * Flies the flight model from a test: a start method places the aircraft and resets `controls`,
 * the rule given to `fly` moves them, and `frame` passes them through `apply_controls`, steps the
 * simulation and judges the result before logging it. The closed-loop helpers act on the aircraft
 * through the stick, so their corrections take the same path as hand inputs. The flight state
 * lives in the simulator's globals; `ground` and `heading`, taken at the start, are the references
 * for height and heading. Load an aircraft first, then start, then fly.
 */
#include "test_pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "aut.h"
#include "controls.h"
#include "country_data.h"
#include "events.h"
#include "flight_step.h"
#include "sample_world.h"
#include "test_support.h"
#include "foil.h"
#include "load_plane.h"
#include "local_coords.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "prefs.h"
#include "wth.h"

namespace test_pilot {

float ground_below(double x, double y) {
  float h = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(static_cast<float>(x), static_cast<float>(y), &h, &i, &j, &t);
  return h;
}

namespace {

// Parts 4 to 7 inclusive count as wings; `wing_area` and `wing_clmax` both rest on this range.
bool is_wing(int part) { return part >= 4 && part <= 7; }

// Still air without thermals, storms or a changing trend, and nothing that can fail: the tests
// measure the aircraft, not the weather.
void calm_and_reliable() {
  wth.wind_level = wth.storm_level = wth.shear_level = 1;
  wth.trend = 4;
  for (int& c : wth.change_on) c = 0;
  for (int l = 0; l < WIND_LAYERS; l++)
    wth.wind_spd[l] = wth.gust_spd[l] = wth.wind_var[l] = wth.turbulence[l] = 0;
  wth.therm_cover = wth.therm_climb = 0;
  std::memset(wth.thermal_map, 0, sizeof wth.thermal_map);
  std::memset(wth.storm_field, 0, sizeof wth.storm_field);
  wth.wind_x = wth.wind_y = wth.wind_z = 0;
  wth.shear_on = 0;
  for (int& mode : fal.fail_mode) mode = 1;
  fal.fail_chance = 0;
  for (int& w : fal.works) w = 1;
  fal.hyd_press = 1;
  fal.oil_factor = 1;
}

}  // namespace

void TestPilot::SetUp() {
  ground_fixture::clear_records();
  // Saved before the next line overwrites the global path, so that `TearDown` can put it back.
  std::memcpy(saved_app_path, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  start_airport = load_sample_region();
  // A negative index ends `SetUp` here; googletest then skips the test body but still runs
  // `TearDown`.
  ASSERT_GE(start_airport, 0);
  calm_and_reliable();
  restart_flight = nullptr;
}

void TestPilot::TearDown() {
  std::memcpy(app_path, saved_app_path, sizeof app_path);
  ground_fixture::clear_region();
}

bool TestPilot::load(const char* file) {
  // An earlier `load` in the same test leaves the path on the empty folder, so it is pointed at
  // the suite again.
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  const int loaded = load_suite_aircraft(file, 1);
  calm_and_reliable();
  // The suite folder's real-weather report would bring wind and gusts in flight: the flight looks
  // for it in an empty folder instead.
  const std::filesystem::path calm = std::filesystem::temp_directory_path() / "aviotra_test_pilot";
  std::filesystem::create_directories(calm);
  std::snprintf(app_path, sizeof app_path, "%s/", calm.string().c_str());
  // EXPECT rather than ASSERT: a fatal assertion needs a void function, and this one returns the
  // outcome to its caller.
  EXPECT_EQ(loaded, 1) << file << ": " << load_plane_error(0) << " " << load_plane_error(1);
  return loaded == 1;
}

void TestPilot::start_on_runway() {
  msc.start_kind = START_KIND_RUNWAY;
  msc.start_apt = start_airport;
  msc.start_end = 0;
  set_fltvars(START_AIRPORT);
  // Leaves `height()` reading `pln.h_eqlbm` at rest, not zero: with `loc_z` 350 and `h_eqlbm` 1.5,
  // `ground` is 348.5.
  ground = static_cast<float>(flt.loc_z) - pln.h_eqlbm;
  heading = flt.psi180;
  controls = stick{};
  usr.brakes = 1;
}

void TestPilot::start_in_air(float height_above, float speed) {
  // Over the start airport's runway, on its ground.
  msc.start_kind = START_KIND_RUNWAY;
  msc.start_apt = start_airport;
  msc.start_end = 0;
  // This first start only yields the runway position; the second one below puts the aircraft in
  // the air there.
  set_fltvars(START_AIRPORT);
  const double x = flt.loc_x, y = flt.loc_y;
  ground = ground_below(x, y);
  usr.sit_x = static_cast<float>(x);
  // The start position has its height in `sit_y`, so the world's north coordinate goes into
  // `sit_z`.
  usr.sit_z = static_cast<float>(y);
  usr.sit_y = ground + height_above;
  usr.sit_psi = 0;
  usr.sit_v = speed;
  set_fltvars(START_POSITION);
  heading = flt.psi180;
  controls = stick{};
  // Takes over the throttle the start chose, so the first `apply_controls` does not move the
  // levers.
  controls.throttle = flt.throttle_req[0];
  usr.brakes = 0;
}

void TestPilot::start_along_runway(float distance, float clear, float speed) {
  // Also sets `ground`, which stays that of the runway end: `height()` is not measured from the
  // terrain under the new point.
  start_on_runway();
  const float course = flt.psi;
  // The course runs clockwise from north, so sine gives east and cosine north: 100 m on course 90
  // adds 100 to x and nothing to y.
  const double x = flt.loc_x + distance * std::sin(course * con.degtorad);
  const double y = flt.loc_y + distance * std::cos(course * con.degtorad);
  float h = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(static_cast<float>(x), static_cast<float>(y), &h, &i, &j, &t);
  usr.sit_x = static_cast<float>(x);
  usr.sit_z = static_cast<float>(y);
  usr.sit_y = h + clear;
  usr.sit_psi = course;
  usr.sit_v = speed;
  set_fltvars(START_POSITION);
  usr.gear_handle = 1;
  for (int& leg : usr.gear_down) leg = 1;
  usr.brakes = 0;
  controls = stick{};
  heading = flt.psi180;
}

void TestPilot::in_the_sample_weather(unsigned seed) {
  std::srand(seed);
  // `load` left the path on the empty folder; it now stays on the suite, so later readings in
  // flight find the report too.
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  ASSERT_EQ(read_real_weather(), 1) << "the sample weather has a report";
}

void TestPilot::start_on_water() {
  ground_fixture::flat_region(0, 1);
  usr.sit_x = 50 * ground_fixture::CELL;
  usr.sit_z = 50 * ground_fixture::CELL;
  usr.sit_y = -10;  // below the surface: the start puts it on it, at rest
  usr.sit_psi = 0;
  usr.sit_v = 0;
  set_fltvars(START_BEACON);
  ground = 0;
  heading = flt.psi180;
  controls = stick{};
  usr.brakes = 0;
}

namespace {

// The stick reading curves a position p to sign(p)|p|^1.5: the yoke offset that reads as `wanted`.
float yoke_for(float wanted) {
  // The sign is handled apart because `pow` of a negative base with a fractional exponent is not a
  // number. A wanted 0.25 gives an offset of about 0.397, and 0.397^1.5 is 0.25 again.
  const float w = fltlim(wanted, -1, 1);
  return (w < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(w), 2.0f / 3.0f);
}

}  // namespace

void TestPilot::apply_controls() {
  // No stick: the pilot flies the keypad yoke, with no null zone and full sensitivity.
  usr.joy_kind = -1;
  usr.nullzone[0] = usr.nullzone[1] = 0;
  usr.joy_ratio[0] = usr.joy_ratio[1] = usr.joy_ratio[2] = 1;
  usr.ctr_ptch = usr.ctr_roll = usr.ctr_hdng = 0;
  usr.yoke_ptch = yoke_for(controls.pitch);
  usr.yoke_roll = yoke_for(controls.roll);
  usr.yoke_hdng = yoke_for(controls.yaw);
  control();
  // Stick and pedals have already been applied; only the levers are left as the keys set them.
  if (levers_by_keys) return;
  // The power levers: the pilot's hand, or the auto-throttle's command as the main loop moves the
  // throttle lever to it. The helicopter's lever is its collective.
  const float lever = aut.spd ? usr.thro_con : fltlim(controls.throttle, 0, 1);
  if (pln.is_heli)
    flt.prop_pitch[0] = interp(0, pln.minpitch[0], 1, pln.maxpitch[0], lever);
  else
    for (int e = 0; e < pln.numen; e++) flt.throttle_req[e] = lever;
}

TestPilot::frame_end TestPilot::step_one_frame() {
  apply_controls();
  // Copied before the step, since only a change in the counters tells what happened in it. If both
  // change, the restart is the one reported.
  const int restarts = flight_restarts, crashes = flight_crashes;
  step_frame_as_the_loop_does();
  if (flight_restarts != restarts) return FRAME_RESTARTED;
  // Known by the crash itself: a restart may put the aircraft back where it crashed.
  return flight_crashes != crashes ? FRAME_CRASHED : FRAME_FLOWN;
}

bool TestPilot::frame() {
  const frame_end end = step_one_frame();
  time_flown += msc.dt;

  const double values[] = {flt.loc_x, flt.loc_y, flt.loc_z, flt.vx,    flt.vy,    flt.vz,   flt.the,
                           flt.psi,   flt.phi,   flt.P,     flt.Q,     flt.R,     flt.ax,   flt.ay,
                           flt.az,    flt.tas,   flt.alpha, flt.beta,  flt.kias,  flt.Pdot, flt.Qdot,
                           flt.Rdot,  flt.F_axil_aero, flt.F_nrml_aero, flt.F_axil_prop, flt.F_nrml_prop};
  // Checked first, and infinities fail as well as NaN. Frames that fail here or below are never
  // logged.
  for (double v : values)
    if (!std::isfinite(v)) {
      ADD_FAILURE() << "the flight state is no longer a number at " << time_flown << " s";
      return false;
    }
  if (end == FRAME_RESTARTED) {
    ADD_FAILURE() << "the flight model's guard restarted the flight at " << time_flown << " s";
    return false;
  }
  if (end == FRAME_CRASHED) {
    ADD_FAILURE() << "the flight crashed at " << time_flown << " s: " << last_crash_cause;
    return false;
  }
  // The values follow the field order of `sample`. Time was advanced above, so the first entry is
  // at one step, not zero; the starts clear neither `log` nor `time_flown`.
  log.push_back({time_flown, flt.loc_x, flt.loc_y, flt.loc_z, height(), flt.tas, flt.kias, flt.vu, flt.alpha,
                 flt.the180, flt.phi180, flt.psi180, flt.Q, flt.on_ground});
  return true;
}

void TestPilot::pitch_to(stick& s, float pitch_wanted) {
  // The integrator is clamped to the stick's range so it cannot wind up beyond it. At 2 degrees
  // too low it grows by 0.06 per second, while the next line adds 0.10 at once and damps with the
  // pitch rate. That sum is not limited here; `yoke_for` does it.
  elev_hold = fltlim(elev_hold + 0.03f * (pitch_wanted - flt.the180) * msc.dt, -1, 1);
  s.pitch = elev_hold + 0.05f * (pitch_wanted - flt.the180) - 0.03f * flt.Q;
}

// Without an integrator, a steady rolling moment leaves a steady bank error: holding 0.1 of stick
// takes 2 degrees.
void TestPilot::bank_to(stick& s, float bank) { s.roll = fltlim(0.05f * (bank - flt.phi180) - 0.02f * flt.P, -1, 1); }

bool TestPilot::trim_level(float speed, float seconds, float throttle_trim_rate) {
  const float target = height();
  float pitch_hold = flt.the180, thro_hold = controls.throttle, roll_trim = 0;
  // Seeds the integrator with the present stick, so the loop takes over without a jump.
  elev_hold = controls.pitch;
  const bool flown = fly(seconds, [&](stick& s) {
    // Height through the climb rate, climb rate through the pitch attitude; speed through the
    // throttle. The integrators find the trim.
    const float climb_wanted = fltlim(0.1f * (target - height()), -2, 2);
    // At 10 m low in level flight the wanted climb is 1 m/s: the held pitch rises 0.3 degrees per
    // second and the next line adds 0.5 degrees directly.
    pitch_hold = fltlim(pitch_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -15, 20);
    pitch_to(s, pitch_hold + 0.5f * (climb_wanted - flt.vu));
    thro_hold = fltlim(thro_hold + throttle_trim_rate * (speed - flt.tas) * msc.dt, 0, 1);
    s.throttle = fltlim(thro_hold + 0.1f * (speed - flt.tas), 0, 1);
    bank_to(s, fltlim(0.5f * heading_error(), -10, 10));
    roll_trim = s.roll;
    s.yaw = 0;
  });
  // The aileron that held the wings level against the propeller's torque stays as the roll trim.
  controls.pitch = elev_hold;
  // Pitch and throttle keep only their integrators; the last frame's passing corrections are
  // dropped.
  controls.throttle = thro_hold;
  controls.roll = roll_trim;
  controls.yaw = 0;
  return flown;
}

float TestPilot::weight_newtons() const { return flt.weight * wth.gravity; }

float TestPilot::wing_area() const {
  float area = 0;
  for (int part = 0; part < PLN_PARTS; part++)
    if (is_wing(part))
      for (int el = 0; el < pln.els[part] && el < PLN_ELS; el++) area += pln.s[part][el];
  return area;
}

// Reads only the first table of each wing part and skips parts without elements; with no wings the
// result is 0.
float TestPilot::wing_clmax() const {
  float clmax = 0;
  for (int part = 0; part < PLN_PARTS; part++)
    if (is_wing(part) && pln.els[part] > 0)
      for (float cl : fol.cl_pos[part][0][0]) clmax = std::max(clmax, cl);
  return clmax;
}

// Wrapping picks the short way round: 170 less -170 is 340, which becomes -20, a turn to the left.
float TestPilot::heading_error() const { return wrap_angle180(heading - flt.psi180); }

void TestPilot::hover_hands(stick& s, float rest, float above, float& collective, float& pitch_hold,
                            float& bank_hold) {
  // Turns the world velocity into the aircraft's heading: facing east, `forward` is `vx` and
  // `right` is `-vy`.
  const float forward = static_cast<float>(flt.vx * flt.sinpsi + flt.vy * flt.cospsi);
  const float right = static_cast<float>(flt.vx * flt.cospsi - flt.vy * flt.sinpsi);
  const float climb_wanted = fltlim(0.5f * (rest + above - height()), -1, 1.5f);
  collective = fltlim(collective + 0.05f * (climb_wanted - flt.vu) * msc.dt, 0, 1);
  s.throttle = fltlim(collective + 0.05f * (climb_wanted - flt.vu), 0, 1);
  pitch_hold = fltlim(pitch_hold + 0.2f * forward * msc.dt, -10, 10);
  // The sign is opposite to pitch: forward drift is braked nose up (positive), rightward drift by
  // banking left (negative). A drift of 1 m/s asks for 2 degrees at once, and the trim adds 0.2
  // degrees per second.
  bank_hold = fltlim(bank_hold - 0.2f * right * msc.dt, -10, 10);
  pitch_to(s, fltlim(pitch_hold + 2 * forward, -10, 10));
  bank_to(s, fltlim(bank_hold - 2 * right, -10, 10));
  s.yaw = fltlim(0.05f * heading_error() - 0.05f * flt.R, -1, 1);
}

}  // namespace test_pilot
