#include "flight_step.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FUNCT_blade.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "bodies_gear.h"
#include "cycle_dump.h"
#include "events.h"
#include "fal.h"
#include "flt.h"
#include "foil.h"
#include "forces.h"
#include "gear_contact.h"
#include "initgen.h"
#include "integrate.h"
#include "local_coords.h"
#include "msc.h"
#include "panel.h"
#include "props.h"
#include "region.h"
#include "scn.h"
#include "start_states.h"
#include "traffic.h"
#include "usr.h"
#include "weather.h"
#include "wth.h"

std::ostream* flight_report = &rep_file;
int flight_restarts = 0;
int flight_memory_resets = 0;

float gross_mass() { return pln.m_empty + flt.payload + flt.fuel + flt.jett_load; }

namespace {
void restart_at_the_start_airport();
}
void (*restart_flight)() = restart_at_the_start_airport;

namespace {

constexpr double TWO_PI = 6.283185307179586;
// Sea-level temperatures the atmosphere is computed for (deg F); beyond them the temperature
// at height would fall through absolute zero.
constexpr float TEMP_SL_MIN = -100.0f, TEMP_SL_MAX = 150.0f;
// Log lines about a lost state before the guard goes quiet.
constexpr int RESTART_LOG_LINES = 20;
// Far beyond any flight: twice the fastest start the program offers (m/s), a body rate of some
// fifty turns a second (deg/s), a height of twice the ceiling (m), and half the earth's
// circumference from the region (m). A state beyond them is lost like a non-number.
constexpr double SPEED_BEYOND = 2.0 * FLIGHT_SPEED_MAX;
constexpr double RATE_BEYOND = 20000.0;
constexpr double HEIGHT_BEYOND = 2.0 * FLIGHT_CEILING_FT * 0.3048;
constexpr double DEPTH_BEYOND = -20000.0;
constexpr double DISTANCE_BEYOND = 2.0e7;
// A remembered force, speed or flow beyond this is left over from a lost state.
constexpr float MEMORY_BEYOND = 1.0e12f;
// Lost again within this much flight (s) after the guard or the crash screen restarted it, the
// flight is not restarted once more but paused: the aircraft, not a moment of bad luck, is at
// fault.
constexpr double LOST_AGAIN_WITHIN = 10.0;
// A crash within this much flight (s) after a restart is not restarted once more but held, paused
// at the start: an aircraft or a start that crashes on its own would otherwise crash and restart
// over and over before the pilot has taken the controls, which takes about this long. A pilot's
// own crash as quick is held too, and costs no more than pressing P.
constexpr double CRASHED_AT_ONCE_WITHIN = 3.0;

// The standard temperature profile: altitude (m) and temperature (K), worked out on first use.
struct temperature_profile {
  bool ready = false;
  float alt[5];
  float temp[5];
} profile;

// Logbook times in double; each resyncs with its float copy in msc when someone else set it.
struct logbook_times {
  double total, day, night, instrument, chrono;
} logbook;

// The whole state at the end of the last step that ended sound, or the start state of the last
// restart while no step since has.
flightstruct last_finite;
bool have_last_finite = false;
// Flight time (s) since the guard or the crash screen last restarted the flight; a new start by
// the user forgets it.
double flown_since_restart = 1e30;
// Flight time (s) since this flight started, by the user or by a restart.
double flown_this_flight = 0;
// The box has told of a crash at once after a restart, and the flight has crashed only at once
// since: it is not told again.
bool told_crash_at_once = false;

void advance_time(double& acc, float& shown, double dt) {
  if (static_cast<float>(acc) != shown) acc = shown;
  acc += dt;
  shown = static_cast<float>(acc);
}

void make_profile() {
  const float alt_ft[5] = {0, 36152, 82346, 155348, 175344};
  const float temp_r[5] = {518.69f, 390.5f, 390.5f, 508.8f, 508.8f};
  for (int i = 0; i < 5; i++) {
    profile.alt[i] = alt_ft[i] * con.fttomtrs;
    profile.temp[i] = temp_r[i] * con.dgrtodgk;
  }
  profile.ready = true;
}

float table_density(float h) {
  const float (&t)[ATM_ROWS][2] = wth.atm_table;
  if (h < t[0][0]) return t[0][1];
  if (h > t[ATM_ROWS - 1][0]) return t[ATM_ROWS - 1][1];
  float rho = t[0][1];
  // Every interval that holds h is taken in turn; the last one wins.
  for (int i = 0; i < ATM_ROWS - 1; i++)
    if (fltrange(h, t[i][0], t[i + 1][0])) rho = interp(t[i][0], t[i][1], t[i + 1][0], t[i + 1][1], h);
  return rho;
}

float profile_temperature(float h) {
  if (h < profile.alt[1]) return interp(profile.alt[0], profile.temp[0], profile.alt[1], profile.temp[1], h);
  for (int i = 1; i < 4; i++)
    if (h < profile.alt[i + 1])
      return interp(profile.alt[i], profile.temp[i], profile.alt[i + 1], profile.temp[i + 1], h);
  return profile.temp[4];
}

void set_weight_and_fuel_flow() {
  flt.weight = gross_mass();
  const int engines = intlim(pln.numen, 0, FLT_ENGINES);
  for (int e = 0; e < engines; e++) {
    float flow;
    if (pln.entype == ENGINE_JET) {
      flow = burnin_fuel(flt.thrust[e]);
      if (pln.burnerinc > 1 && flt.burner_on[e]) flow *= 2;
    } else {
      flow = burnin_fuel(flt.power[e]);
    }
    flt.fuel_flow[e] = flt.eng_running[e] ? flow : 0.0f;
  }
}

void set_path_roll() {
  if (!crs_wrapped()) {
    flt.sinphi_path = flt.sinphi;
    flt.cosphi_path = flt.cosphi;
    return;
  }
  // Flying backwards along the heading: the force axes are rolled half a turn about the path.
  const double turned = (static_cast<double>(flt.phi) + 180.0) * con.degtorad;
  flt.sinphi_path = static_cast<float>(std::sin(turned));
  const float c = static_cast<float>(std::fabs(std::cos(turned)));
  flt.cosphi_path = flt.the180 < 0 ? -c : c;
}

void advance_logbook(float dt) {
  const bool below = scn.belowbases != 0;
  const bool instrument = (below && wth.visibility < 3.0f * con.nmtomtrs) || (!below && !scn.abovetops);
  if (instrument) advance_time(logbook.instrument, msc.time_instrument, dt);
  if (scn.time >= 3) advance_time(logbook.night, msc.time_night, dt);
  if (msc.chrono_on) advance_time(logbook.chrono, msc.time_chrono, dt);
  advance_time(logbook.total, msc.time_total, dt);
  advance_time(logbook.day, msc.time_of_day, dt);
}

float wrap_once_2pi(float a) { return fltwrap(a, 0.0f, static_cast<float>(TWO_PI)); }

// The terrain under the aircraft, its cell and triangle in geo, searched from the cell found last.
void find_ground_under_aircraft() {
  find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &geo.ground_h, &geo.cell_i,
               &geo.cell_j, &geo.cell_t, geo.cell_i, geo.cell_j);
}

// One sub-step of forces and motion; false when a crash ended the flight in it.
bool sub_step() {
  geo.boat_the = wrap_once_2pi(geo.boat_the + the_dot_now() * msc.dt);
  geo.boat_phi = wrap_once_2pi(geo.boat_phi + phi_dot_now() * msc.dt);
  geo.boat_psi = wrap_once_2pi(geo.boat_psi);
  set_a1();
  if (!set_a2()) return false;
  integ_v();
  integ_x();
  return true;
}

void run_periodic_events() {
  const int due = periodic_events_due(msc.frame_ctr, msc.frames_per_tenth, msc.tenth_ctr);
  if (due & EVENT_TENTH) mod_evt();
  if (due & EVENT_SECOND) mod_sec();
  if (due & EVENT_HALF_SECOND) mod_semisec();
}

bool sound_value(double v) { return std::isfinite(v); }

// Sets every member of the motion state that is not finite to a neutral value.
void neutralise_state() {
  double* doubles[] = {&flt.vx, &flt.vy, &flt.vz};
  for (double* d : doubles)
    if (!(std::fabs(*d) <= SPEED_BEYOND)) *d = 0;
  if (!(std::fabs(flt.loc_x - grid_x[0][0]) <= DISTANCE_BEYOND)) flt.loc_x = grid_x[0][0];
  if (!(std::fabs(flt.loc_y - grid_z[0][0]) <= DISTANCE_BEYOND)) flt.loc_y = grid_z[0][0];
  if (!(flt.loc_z >= DEPTH_BEYOND && flt.loc_z <= HEIGHT_BEYOND)) flt.loc_z = geo.ground_h + 1000.0;
  if (std::sqrt(flt.vx * flt.vx + flt.vy * flt.vy + flt.vz * flt.vz) > SPEED_BEYOND) flt.vx = flt.vy = flt.vz = 0;
  for (float* rate : {&flt.P, &flt.Q, &flt.R})
    if (!(std::fabs(*rate) <= RATE_BEYOND)) *rate = 0;
  if (!(flt.tas <= SPEED_BEYOND)) flt.tas = 0;
  float* floats[] = {&flt.the, &flt.psi, &flt.phi, &flt.P, &flt.Q, &flt.R, &flt.Prad, &flt.Qrad, &flt.Rrad,
                     &flt.Pdot, &flt.Qdot, &flt.Rdot, &flt.ax, &flt.ay, &flt.az, &flt.the_dot, &flt.psi_dot,
                     &flt.phi_dot, &flt.alpha, &flt.beta, &flt.tas, &flt.v, &flt.mach, &flt.qbar, &flt.kias};
  for (float* f : floats)
    if (!sound_value(*f)) *f = 0;
  flt.h = static_cast<float>(flt.loc_z);
}

// Zeroes what the flight model carries from step to step beside the motion (the discs' wash and
// thrust, the elements' flow, the force totals) wherever it is not finite or far beyond any
// flight, so that a start does not take the lost state's leftovers into its first step.
void clear_unsound_memory() {
  const auto clear = [](float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; i++)
      if (!(std::fabs(values[i]) <= MEMORY_BEYOND)) values[i] = 0;
  };
  clear(flt.propwash, FLT_ENGINES);
  clear(&flt.ring_thrust[0][0], FLT_ENGINES * FLT_ELS);
  clear(&flt.ring_wash[0][0], FLT_ENGINES * FLT_ELS);
  clear(&flt.el_v[0][0], FLT_PARTS * FLT_ELS);
  clear(&flt.el_alpha[0][0], FLT_PARTS * FLT_ELS);
  clear(&flt.el_dalpha[0][0], FLT_PARTS * FLT_ELS);
  for (float* a : {flt.prop_torque, flt.torque, flt.power, flt.thrust, flt.eng_speed, flt.N1, flt.MP, flt.spool,
                   flt.egt_shown, flt.fuel_flow})
    clear(a, FLT_ENGINES);
  float* floats[] = {&flt.F_axil_prop, &flt.F_side_prop, &flt.F_nrml_prop, &flt.F_axil_aero, &flt.F_side_aero,
                     &flt.F_nrml_aero, &flt.F_axil_gear, &flt.F_side_gear, &flt.F_vert_gear, &flt.L,
                     &flt.M,           &flt.N,           &flt.v,           &flt.mach,        &flt.v_axial,
                     &flt.kias,        &flt.vu,          &flt.qbar,        &flt.vne_ratio_sqd, &flt.lat,
                     &flt.lon,         &flt.h_ind,       &flt.dist_air,    &flt.hpath,       &flt.vpath,
                     &flt.hpath_air,   &flt.vpath_air};
  for (float* f : floats) clear(f, 1);
}

// Where the start state puts the aircraft, for the words of the guard.
std::string start_place() {
  const int a = intlim(msc.start_apt, 0, APT_MAX - 1);
  const std::string id(apt_id[a], strnlen(apt_id[a], ID_LEN - 1));
  if (msc.start_kind == START_KIND_VFR) return "on a visual final to " + id;
  if (msc.start_kind == START_KIND_ILS) return "on an ILS final to " + id;
  return "on the runway at " + id;
}

// Tells the pilot what happened (`what`, "The aircraft crashed"), when in this flight, why and
// where the flight goes on: in the log when `logged`, and in a box for the user of a running program.
void tell_pilot(const char* what, double at, const std::string& cause, const std::string& where, const char* advice,
                bool logged) {
  const std::string when = "at " + fixed_text(at, 1) + " s of flight";
  if (logged) {
    err << what << " " << when << ": " << cause << ". " << where << "\n";
    err.flush();
  }
  if (!msc.startup_done || !mnw.up[0]) return;
  const std::string head = std::string(what) + ", " + when + ":";
  const std::string said = first_letter_capital(cause + ".");
  MACIBM_alert(head.c_str(), said.c_str(), where.c_str(), advice, 0);
}

// What went past its bound and where the flight goes on: logged every time up to a limit.
void tell_lost_state(const std::string& cause, const std::string& where, double at) {
  tell_pilot("The flight went past what any flight reaches", at, cause, where,
             "If it happens again, change the aircraft in Hullsmith or open another (File > Open Aircraft).",
             flight_restarts <= RESTART_LOG_LINES);
}

// After the redline overspeed the aircraft's most forward lifting surface has broken off.
int surface_broken_off(int part) { return flt.surface_lost && part == pln.fwd_foil ? 1 : 0; }

// What the flight model keeps from one sub-step or step to the next, forgotten; what the guard
// keeps of the flight (its last sound state, when it was restarted) stays.
void reset_model_memory() {
  reset_force_memory();
  reset_integration_memory();
  reset_prop_memory();
  reset_gear_contact_memory();
  reset_contact_memory();
  reset_wxcalc_state();
  bind_foil_links();
  flight_memory_resets++;
}

// No acceleration of the state left behind carries into the one the flight goes on from.
void start_at_rest() {
  flt.Pdot = flt.Qdot = flt.Rdot = 0;
  flt.ax = flt.ay = flt.az = 0;
}

void back_to_last_sound_state() {
  if (have_last_finite) {
    flt = last_finite;
  } else {
    neutralise_state();
  }
  // From rest, so the same step does not repeat the fault at once.
  start_at_rest();
  reset_model_memory();
}

// The guard or the crash screen has just restarted the flight from a start state (after the start
// reset the memory): the guard counts the flight from here, and the start state is the sound state
// to go back to until a step ends sound.
void note_flight_restart() {
  flown_since_restart = 0;
  if (flight_state_finite()) {
    last_finite = flt;
    have_last_finite = true;
  }
}

constexpr const char* PAUSED_WORDS = "the flight goes back to where it last was sound and is paused (P flies on).";

void restart_after_lost_state(const std::string& cause) {
  flight_restarts++;
  const double at = flown_this_flight;
  const bool again = flown_since_restart < LOST_AGAIN_WITHIN;
  if (restart_flight && !again) {
    // The start may leave the state unsound too: then the flight goes back to where it was sound
    // before it.
    const flightstruct sound = last_finite;
    const bool had_sound = have_last_finite;
    restart_flight();
    start_at_rest();
    clear_unsound_memory();
    if (flight_state_finite()) {
      note_flight_restart();
      tell_lost_state(cause, "The flight starts again " + start_place() + ".", at);
      return;
    }
    last_finite = sound;
    have_last_finite = had_sound;
  }
  clear_unsound_memory();
  back_to_last_sound_state();
  const bool pause = again && restart_flight;
  std::string where = "The flight goes back to where it last was sound.";
  if (pause)
    where = "It did so again within " + fixed_text(LOST_AGAIN_WITHIN, 0) + " s of its restart: " + PAUSED_WORDS;
  flown_since_restart = 0;
  tell_lost_state(cause, where, at);
  // After the box, which starts the sounds again.
  if (pause) pause_flight();
}

void restart_at_the_start_airport() { set_fltvars(START_AIRPORT); }

}  // namespace

void lag_throttles(float dt) {
  if (pln.entype == ENGINE_NONE || !fal.works[ITEM_THROTTLES]) return;
  const int engines = intlim(pln.numen, 0, FLT_ENGINES);
  for (int e = 0; e < engines; e++) flt.throttle[e] = (1 - dt) * flt.throttle[e] + dt * flt.throttle_req[e];
}

double flight_time_total() {
  if (static_cast<float>(logbook.total) != msc.time_total) logbook.total = msc.time_total;
  return logbook.total;
}

void set_atmosphere(float h) {
  if (!profile.ready) make_profile();
  const float temp_sl = std::isfinite(wth.temp_sl) ? fltlim(wth.temp_sl, TEMP_SL_MIN, TEMP_SL_MAX) : 59.0f;
  const float temp_ratio = 518.69f / (temp_sl + 459.67f);
  const float temp_offset = (temp_sl - 59.02f) * con.dgrtodgk;
  const float height = std::isfinite(h) ? h : 0.0f;
  wth.temp_k = temp_offset + profile_temperature(height);
  wth.sound_speed = sound_speed_at(wth.temp_k);
  wth.rho = table_density(height) * temp_ratio;
  wth.rho_ratio = wth.rho / con.rhoSL;
}

void set_mixture() {
  const float sigma = wth.rho_ratio;
  for (int e = 0; e < FLT_ENGINES; e++) {
    const float m = flt.mixture[e];
    if (pln.entype == ENGINE_PISTON) {
      const float best = sigma - 0.3f, cut = sigma - 0.4f;
      const float power_loss = m > best ? (m - best) * 0.1f : (best - m) * 5;
      const float temp_loss = m > best ? (m - best) * 2 : (best - m) * 5;
      const float throttle_root = std::sqrt(fltmax2(flt.throttle[e], 0.0f));
      flt.mix_power[e] = fltlim(m > cut ? 1 - power_loss : 0.0f, 0, 1);
      flt.egt_rat[e] = fltlim((m > cut ? 1 - temp_loss : 0.0f) * throttle_root, 0, 1);
    } else {
      flt.mix_power[e] = m > 0.5f ? 1.0f : 0.0f;
    }
  }
}

int flight_substeps(float frame_dt) {
  if (!(frame_dt > 0)) return 2;
  // A hair over a whole number of sub-steps (float rounding of 0.02 / 0.01) takes no extra one.
  const float steps = std::ceil(frame_dt / FLIGHT_SUBSTEP_MAX - 1e-3f);
  return steps > 2 ? static_cast<int>(fltmin2(steps, FLIGHT_SUBSTEPS_MAX)) : 2;
}

int periodic_events_due(int frame_ctr, int frames_per_tenth, int tenth_ctr) {
  const int fpt = frames_per_tenth < 1 ? 1 : frames_per_tenth;
  if (frame_ctr % fpt != 0) return 0;
  int due = EVENT_TENTH;
  if (tenth_ctr == 0) due |= EVENT_SECOND;
  if (tenth_ctr == 0 || tenth_ctr == 5) due |= EVENT_HALF_SECOND;
  return due;
}

void reset_flight_memory() {
  reset_model_memory();
  have_last_finite = false;
  flown_since_restart = 1e30;
  flown_this_flight = 0;
  told_crash_at_once = false;
}

std::string last_crash_cause;
int flight_crashes = 0;

void crash_ends_flight(int instant, const std::string& cause) {
  last_crash_cause = cause;
  flight_crashes++;
  const double at = flown_this_flight;
  const bool at_once = flown_since_restart < CRASHED_AT_ONCE_WITHIN;
  const bool told = told_crash_at_once;
  bendmetal(instant);
  start_at_rest();
  note_flight_restart();
  told_crash_at_once = at_once;
  // A pilot's crash: the new flight is the pilot's to fly.
  if (!at_once) return;
  // A crash so soon after the restart: one that the aircraft or its start causes would only come
  // again with another restart. It waits at its start for the pilot; told once, however often P
  // finds it crashing again at once.
  if (!told)
    tell_pilot("The aircraft crashed", at, cause,
               "It crashed within " + fixed_text(CRASHED_AT_ONCE_WITHIN, 0) +
                   " s of its restart: the flight starts again " + start_place() +
                   " and is paused (P flies on).",
               "If it crashes as soon as it starts, choose another start (Location menu) or another aircraft "
               "(File > Open Aircraft).",
               true);
  // After the box, which starts the sounds again.
  pause_flight();
}

std::string lost_state_cause() {
  const struct {
    double value;
    const char* name;
  } values[] = {// The motion first, then what it moves: where a non-number began it spreads within the step.
                {flt.Pdot, "roll acceleration"}, {flt.Qdot, "pitch acceleration"}, {flt.Rdot, "yaw acceleration"},
                {flt.ax, "east acceleration"},   {flt.ay, "north acceleration"},  {flt.az, "vertical acceleration"},
                {flt.P, "roll rate"},            {flt.Q, "pitch rate"},           {flt.R, "yaw rate"},
                {flt.vx, "east speed"},          {flt.vy, "north speed"},         {flt.vz, "vertical speed"},
                {flt.alpha, "angle of attack"},  {flt.beta, "sideslip"},          {flt.tas, "airspeed"},
                {flt.the, "pitch"},              {flt.psi, "heading"},            {flt.phi, "roll"},
                {flt.loc_x, "east position"},    {flt.loc_y, "north position"},   {flt.loc_z, "height"},
                {flt.h, "altitude"}};
  for (const auto& v : values)
    if (!sound_value(v.value)) return std::string("the ") + v.name + " stopped being a number";
  const double speed = std::sqrt(flt.vx * flt.vx + flt.vy * flt.vy + flt.vz * flt.vz);
  const double fastest = std::fmax(speed, flt.tas);
  if (fastest > SPEED_BEYOND)
    return "the speed reached " + readable_text(fastest) + " m/s; no flight is faster than " +
           readable_text(SPEED_BEYOND) + " m/s";
  const struct {
    double rate;
    const char* name;
  } rates[] = {{flt.P, "roll rate"}, {flt.Q, "pitch rate"}, {flt.R, "yaw rate"}};
  for (const auto& r : rates)
    if (std::fabs(r.rate) > RATE_BEYOND)
      return std::string("the ") + r.name + " reached " + readable_text(r.rate) +
             " deg/s; no flight turns faster than " + readable_text(RATE_BEYOND) + " deg/s";
  if (flt.loc_z > HEIGHT_BEYOND)
    return "the height reached " + readable_text(flt.loc_z) + " m; no flight climbs above " +
           readable_text(HEIGHT_BEYOND) + " m";
  if (flt.loc_z < DEPTH_BEYOND)
    return "the height fell to " + readable_text(flt.loc_z) + " m; nothing lies below " + readable_text(DEPTH_BEYOND) +
           " m";
  const double away = std::fmax(std::fabs(flt.loc_x - grid_x[0][0]), std::fabs(flt.loc_y - grid_z[0][0]));
  if (away > DISTANCE_BEYOND)
    return "the aircraft went " + readable_text(away / 1000) + " km from the scenery; no flight goes farther than " +
           readable_text(DISTANCE_BEYOND / 1000) + " km";
  return "";
}

int flight_state_finite() { return lost_state_cause().empty() ? 1 : 0; }

void deg2integ() {
  part_lost_in_flight = surface_broken_off;

  set_weight_and_fuel_flow();
  lag_throttles(msc.dt);
  find_ground_under_aircraft();
  set_atmosphere(flt.h);
  set_mixture();
  move_traffic(msc.dt);

  run_periodic_events();

  set_path_roll();
  advance_logbook(msc.dt);
  flown_this_flight += msc.dt;

  const float frame_dt = msc.dt;
  const int steps = flight_substeps(frame_dt);
  msc.dt = frame_dt / static_cast<float>(steps);
  if (usr.dump_req) {
    usr.dumping = 1;
    trackdiv();
  }
  hold_contact_reach();
  bool flying = sub_step();
  if (usr.dumping) {
    usr.dumping = 0;
    usr.dump_req = 0;
  }
  for (int step = 1; step < steps && flying; step++) {
    // The ground under the aircraft stays current in geo for every later sub-step: the contact
    // points and the water test read it.
    find_ground_under_aircraft();
    flying = sub_step();
  }
  release_contact_reach();
  msc.dt = frame_dt;

  // A crash ended the flight: the next step flies the new one from its start.
  if (!flying) return;
  const std::string lost = lost_state_cause();
  if (!lost.empty()) {
    restart_after_lost_state(lost);
    return;
  }
  last_finite = flt;
  have_last_finite = true;
  flown_since_restart += msc.dt;
}
