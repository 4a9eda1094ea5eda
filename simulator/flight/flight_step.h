// The simulation step: once-per-frame bookkeeping (weight, fuel flow, throttle lag, terrain,
// atmosphere, mixture, periodic events, path roll, logbook timers, the cycle dump), then the
// sub-steps of force build-up and integration (see flight_substeps); a crash ends the step there
// (crash_ends_flight).
#pragma once
#include <ostream>
#include <string>

void deg2integ();

// Where the cycle-dump lines go: the engineering report file, unless a test points it elsewhere.
extern std::ostream* flight_report;

// Total flight time (s) as the step accumulates it, in double so that long flights keep their
// resolution; msc.time_total is its float copy.
double flight_time_total();

// The aircraft's mass as loaded (kg): empty, payload, fuel and what it may jettison.
float gross_mass();

// The atmosphere at altitude h (m) for the sea-level temperature of the weather record: writes
// the density, density ratio, temperature and speed of sound of wth.
void set_atmosphere(float h);
// The throttles follow their levers with a lag of about a second (dt in s).
void lag_throttles(float dt);
// Mixture: the power share and exhaust-temperature fraction of each engine from its lever.
void set_mixture();

// The flight model integrates at a rate of its own: a frame's step is cut into sub-steps of at
// most FLIGHT_SUBSTEP_MAX seconds, at least two even in a fast frame, so a slow frame runs more
// of them instead of one long step. Forces, contacts and integration run once per sub-step; the
// frame's bookkeeping and periodic events once per frame.
inline constexpr float FLIGHT_SUBSTEP_MAX = 0.01f;  // s
// The main loop's timing check, every ten frames, holds the frame's step at 0.07 s at most. A
// situation loaded while flying brings its own step, up to 0.1 s, which flies until that check
// (at start-up the step is first lowered to the display's frame length). The sub-steps cover
// the 0.1 s.
inline constexpr float FLIGHT_SUBSTEPS_MAX = 10.0f;
int flight_substeps(float frame_dt);

// Which periodic events are due in a frame, from the frame counter, the frames per tenth and
// the tenth counter: the once- and twice-a-second events only ever in a ten-per-second tick.
inline constexpr int EVENT_TENTH = 1, EVENT_SECOND = 2, EVENT_HALF_SECOND = 4;
int periodic_events_due(int frame_ctr, int frames_per_tenth, int tenth_ctr);

// Forgets everything the flight model keeps from one sub-step or step to the next: downwash,
// the pitch of the last pass, the rotor filter, the contact and wave state, the gust state, and
// the guard's memory of the flight (its last sound state, when it was last restarted, how long it
// has flown). Called when an aircraft is loaded and when a flight is started or restarted: a new
// aircraft or start chosen by the user is a new flight for the guard.
void reset_flight_memory();
// A crash (the crash test's `instant` and `cause`, "it hit the ground at 12 m/s of sink") ends the
// flight: the crash screen shows it and starts a new flight on the runway, which the guard counts
// as a restart. A crash so soon after a restart that no pilot could have caused it is a loop no
// pilot can break: the new flight waits paused at its start, and a box tells why (once, however
// often P finds it crashing at once again).
void crash_ends_flight(int instant, const std::string& cause);
// What the latest crash was, in the crash test's words; empty before the first.
extern std::string last_crash_cause;
// How many crashes have ended a flight, wherever each restart put the aircraft.
extern int flight_crashes;
// How many times that memory was reset: the controls take a new start's state afresh when it moves.
extern int flight_memory_resets;

// The guard against a state that is no longer a number: 1 when position, velocity, attitude
// and rates are all finite, and the speed, the body rates and the position lie within what any
// flight reaches (a state far beyond them is lost as a non-number is).
int flight_state_finite();
// What went past its bound, in words ("the roll rate reached ... deg/s; no flight turns faster
// than ... deg/s"); empty while the state is sound.
std::string lost_state_cause();
// How many times the guard has had to step in. Each time it logs the cause and where the flight
// goes on, and tells the user of a running program in a box.
extern int flight_restarts;
// How the guard restarts the flight: through the start state at the chosen airport. When it is
// null, or leaves the state unsound, the state goes back to the last sound one. A flight lost
// again within a few seconds of a restart, by the guard or by the crash screen, is not restarted
// once more: it goes back to its last sound state (or the restart's start state) and is paused.
extern void (*restart_flight)();
