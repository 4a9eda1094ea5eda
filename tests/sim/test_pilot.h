// A headless test pilot: loads a sample aircraft of the suite folder over the sample world's start
// airport (KSBD), starts it on the runway, in the air or on flat water, and flies the whole
// simulation step through the flight controls as a user does: stick and pedals on the keypad yoke,
// the power levers by hand (or by the auto-throttle), the autopilot when engaged. Every frame is
// recorded; a state that stops being a number, a restart by the flight model's guard or a crash
// fails the flight at once.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "HL_TYPES_mnw.h"
#include "flight_step.h"
#include "flt.h"
#include "frame.h"
#include "msc.h"
#include "usr.h"

namespace test_pilot {

// What the pilot holds this frame: stick pitch (nose up +), roll (right +), pedals (nose right +),
// each -1..1, and the throttle 0..1 (the collective on a helicopter).
struct stick {
  float pitch = 0, roll = 0, yaw = 0, throttle = 0;
};

// One recorded frame, after the step.
struct sample {
  float t;          // s since the start of the flight
  double x, y, z;   // world position (m)
  float height;     // above the start's ground (m)
  float tas, kias, vu, alpha;
  float the, phi, psi;  // -180..180
  float Q;
  int on_ground;
};

// The sample aircraft of the suite folder.
inline constexpr const char* TRAINER = "Trainer 160.acf";
inline constexpr const char* FLOATPLANE = "Trainer 160 Floats.acf";
inline constexpr const char* TWINJET = "Twinjet 7.acf";
inline constexpr const char* ROTOR = "Rotor 4.acf";

// The largest step the simulator allows.
inline constexpr float LARGEST_STEP = 0.07f;
// The steps a flight is flown at to show it does not hang on the step: a display's frame, a
// slower one, and the largest.
inline constexpr float STEPS[] = {1.0f / 60.0f, 0.05f, LARGEST_STEP};

// The terrain's height (m) at a point of the world (m east, north).
float ground_below(double x, double y);

// Flies the next frames at step `dt` (s), with the frame counters of the tenth-second timers to
// match, as the main loop sets them.
inline void set_step(float dt) {
  msc.dt = dt;
  msc.frames_per_tenth = frames_per_tenth_for(dt);
}

// One frame of flight as the main loop flies it once the controls are read: the step, then the
// frame counters the tenth-second timers go by.
inline void step_frame_as_the_loop_does() {
  deg2integ();
  msc.frame_ctr = (msc.frame_ctr + 1) % 30000;
  if (msc.frame_ctr % msc.frames_per_tenth == 0) msc.tenth_ctr = (msc.tenth_ctr + 1) % 10;
}

class TestPilot : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a sample aircraft; fails the test (fatally in the caller via ASSERT_TRUE) when it cannot.
  bool load(const char* file);
  // At rest on the first runway end of KSBD, engines idling, parking brake set.
  void start_on_runway();
  // Level over KSBD, heading north, `height` m above its ground at `speed` m/s true airspeed.
  void start_in_air(float height, float speed);
  // Level at `speed` m/s, `clear` m above the ground `distance` m from the start's runway end on
  // the runway's heading, gear down, brakes off.
  void start_along_runway(float distance, float clear, float speed);
  // At rest on a flat sea at sea level replacing the world (for float planes).
  void start_on_water();
  // The weather the simulator starts with: the program folder's real-weather report for the
  // nearest station (wind, gusts and turbulence from it), read again by the flight's once-a-second
  // events as in the program. The gusts are drawn from the standard generator: `seed` repeats them.
  // Call it after `load`, which sets calm air.
  void in_the_sample_weather(unsigned seed);

  // Frames of `seconds` of the simulation step; before each, `rule(stick&)` may move the
  // controls. Returns false (with a test failure) when the flight state went bad.
  template <typename Rule>
  bool fly(float seconds, Rule rule);
  bool fly(float seconds) {
    return fly(seconds, [](stick&) {});
  }

  // The controls: the stick and pedals as yoke offsets and the power levers, then one frame of the
  // flight controls (commands, autopilot, deflections).
  void apply_controls();

  // One frame as the main loop runs it: the controls, the simulation step and the frame counters.
  // Says whether the flight model's guard restarted the flight or a crash ended it (wherever the
  // crash's restart put the aircraft, even back where it stood).
  enum frame_end { FRAME_FLOWN, FRAME_RESTARTED, FRAME_CRASHED };
  frame_end step_one_frame();

  // Closed-loop level flight at `speed` m/s for `seconds`, at the height of the start, wings
  // level, heading held: leaves `controls` at the trim the loop found. The power levers' trim moves
  // by `throttle_trim_rate` per second for each m/s of speed error: a jet's spool answers a small
  // change slowly, and a quick trim keeps its speed swinging.
  bool trim_level(float speed, float seconds, float throttle_trim_rate = 0.02f);

  // Elevator to bring the pitch attitude to `pitch_wanted` (deg), with an integrator that finds
  // the trim: `elev_hold`.
  void pitch_to(stick& s, float pitch_wanted);
  // Ailerons to hold the wings at `bank` (deg).
  void bank_to(stick& s, float bank);
  // A helicopter pilot's hands holding the hover `above` m over the ground at `rest`: the
  // collective works the climb rate, the cyclic the drift through the attitude, the pedals the
  // heading. `collective`, `pitch_hold` and `bank_hold` are the trims the hands find, kept between
  // frames.
  void hover_hands(stick& s, float rest, float above, float& collective, float& pitch_hold, float& bank_hold);
  float elev_hold = 0;

  float height() const { return static_cast<float>(flt.loc_z) - ground; }
  float weight_newtons() const;  // gross weight
  float wing_area() const;       // every element of the wings
  float wing_clmax() const;      // the largest lift coefficient of the wings' airfoils
  float heading_error() const;   // start heading less the present heading, -180..180

  std::vector<sample> log;
  stick controls;
  // The power levers are worked by the keys (F1/F2 through the key handler), not by the pilot's
  // hand: `controls.throttle` is then not applied.
  bool levers_by_keys = false;
  float ground = 0;        // elevation of the start's ground (m)
  float heading = 0;       // heading of the start (deg)
  float time_flown = 0;

 private:
  bool frame();
  char saved_app_path[sizeof app_path] = {};
  int start_airport = -1;
  int restarts_before = 0;
};

template <typename Rule>
bool TestPilot::fly(float seconds, Rule rule) {
  const int frames = static_cast<int>(seconds / msc.dt + 0.5f);
  for (int n = 0; n < frames; n++) {
    rule(controls);
    if (!frame()) return false;
  }
  return true;
}

}  // namespace test_pilot
