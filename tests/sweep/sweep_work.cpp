// Ordinary work: every sample, light and at its maximum weight, at every step, through the runway
// take-off with the README's hands, landings at approach speed at 1.0, 1.5 and 2.5 m/s of sink (the
// float trainer on the water and on the runway its runway start brings it to), a braked stop, taxi
// turns and full power on the brakes; Rotor 4 lifted off by the collective's key, hovering and
// landing at 0, 5 and 10 m/s forward. Each is judged as physics bounds it: no crash, no value that
// is not a number, no frame over 3 g on the ground or the water, and at rest again after a stop.
// Designs saved at the bounds Hullsmith's save note names for the samples' fields fly the same work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "keys.h"
#include "load_plane.h"
#include "plat_msg.h"
#include "start_states.h"
#include "sweep_cells.h"
#include "sweep_pilot.h"
#include "test_load_support.h"
#include "test_support.h"
#include "test_ground_fixture.h"
#include "usr.h"

using namespace test_pilot;

namespace sweep {
namespace {

constexpr float KT = 0.514444f;  // m/s per knot

// A group of cells, one process: `which` of the aircraft flown (a sample, or a design saved at a
// named bound), light or at its maximum weight, at one step.
struct work_group {
  int which;
  bool full;
  float dt;
};

// Every group of `count` aircraft: light and full, at every step.
std::vector<work_group> groups_of(int count) {
  std::vector<work_group> groups;
  for (int which = 0; which < count; which++)
    for (const bool full : {false, true})
      for (const float dt : STEPS) groups.push_back({which, full, dt});
  return groups;
}

// The group's test name: what was flown, its weight and step, with no '.'.
std::string group_name(const char* flown, const work_group& g) {
  std::string name = std::string(flown) + (g.full ? "_full" : "_light") + "_step" + step_name(g.dt);
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
}

std::string verdict_text(const flight_watch& w) {
  return (w.ended.empty() ? "flown" : w.ended) + ", hardest " + num(w.hardest_g) + " g at " + num(w.hardest_at, 2) + " s";
}
const char* const WORK_BOUND = "no crash, no NaN, no restart, under 3 g on the ground or water";

// The work, flown by a sample or a design made from one.
class Work : public SweepPilot {
 protected:
  int sample = 0;        // of SAMPLES: the aircraft or the sample the design was made from
  std::string prefix;    // of the cells' names, e.g. "work/trainer"
  bool full = false;
  float dt = STEPS[0];

  const sample_aircraft& aircraft() const { return SAMPLES[sample]; }
  std::string cell(const std::string& work) const { return prefix + (full ? "/full/" : "/light/") + work; }
  void judge(const std::string& work, const flight_watch& w, bool more_within = true, const std::string& more = "",
             const std::string& more_bound = "") {
    const bool within = w.ended.empty() && w.hardest_g <= GROUND_G && more_within;
    record(cell(work), dt, within, verdict_text(w) + more, std::string(WORK_BOUND) + more_bound);
  }
  void begin() {
    set_step(dt);
    set_weight(full);
    controls = stick{};
    elev_hold = 0;
  }

  // Keeps the start's heading on the ground with the yoke's roll (the nose wheel) and the pedals.
  void hold_heading_on_the_ground(stick& s) {
    s.roll = fltlim(0.05f * heading_error() - 0.05f * flt.R, -1, 1);
    s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
  }

  // Starts where the aircraft takes off, brakes off: the float trainer on the water, the others on
  // the runway. Says whether it is on the water.
  bool start_rolling() {
    const bool on_water = std::string(aircraft().file) == FLOATPLANE;
    if (on_water)
      start_on_water();
    else
      start_on_runway();
    begin();
    usr.brakes = 0;
    return on_water;
  }

  // The README's first take-off: full power, brakes off, the centre line held; at about 50 kt
  // (at the twin-jet's weight, 1.1 times its stall speed) the yoke five presses back, held, then
  // wings level; it must be off the ground within 90 s.
  void take_off() {
    const bool on_water = start_rolling();
    const float rotate = std::max(50 * KT, 1.1f * stall_speed());
    // On the water the README's hands are six presses back from the start.
    const float presses = on_water ? 6 : 5;
    bool pulled = on_water;
    float airborne_at = -1;
    flight_watch w;
    fly_watched(90, w, [&](stick& s) {
      s.throttle = 1;
      pulled = pulled || flt.tas > rotate;
      s.pitch = pulled ? std::pow(0.05f * presses, 1.5f) : 0;
      if (flt.on_ground) {
        hold_heading_on_the_ground(s);
      } else {
        bank_to(s, 0);
        s.yaw = 0;
      }
      if (airborne_at < 0 && !flt.on_ground && height() > 10) airborne_at = w.t;
    });
    judge("takeoff", w, airborne_at > 0, ", 10 m up at " + (airborne_at > 0 ? num(airborne_at, 1) + " s" : "never"),
          ", 10 m up within 90 s");
  }

  // From `clear` m up at approach speed (1.3 times the stall speed), the sink held at `sink` m/s
  // by the pitch and the speed by the power until the touch; then power off, the attitude held and
  // the brakes on after 2 s, 60 s in all.
  void land(const std::string& work, float sink, bool on_water) {
    if (on_water) {
      ground_fixture::flat_region(0, 1);
      usr.sit_x = usr.sit_z = 50 * ground_fixture::CELL;
      usr.sit_y = 25;
      usr.sit_psi = 0;
      usr.sit_v = 30;
      set_fltvars(START_POSITION);
      ground = 0;
      heading = flt.psi180;
      usr.brakes = 0;
    } else {
      start_along_runway(200, 25, 30);
    }
    begin();
    const float approach = 1.3f * stall_speed();
    flt.vx = approach * flt.sinpsi;
    flt.vy = approach * flt.cospsi;
    controls.throttle = 0.3f;
    float pitch_hold = flt.the180, thro_hold = 0.3f, touch_sink = 0, on_ground_for = 0;
    float last_vu = flt.vu;
    flight_watch w;
    fly_watched(60, w, [&](stick& s) {
      if (!w.touched) {
        pitch_hold = fltlim(pitch_hold + 1.0f * (-sink - flt.vu) * msc.dt, -15, 20);
        pitch_to(s, pitch_hold + 1.5f * (-sink - flt.vu));
        thro_hold = fltlim(thro_hold + 0.05f * (approach - flt.tas) * msc.dt, 0, 1);
        s.throttle = fltlim(thro_hold + 0.1f * (approach - flt.tas), 0, 1);
        bank_to(s, fltlim(0.5f * heading_error(), -10, 10));
        s.yaw = 0;
        last_vu = flt.vu;
      } else {
        if (touch_sink == 0) touch_sink = -last_vu;
        on_ground_for += msc.dt;
        s.throttle = 0;
        pitch_to(s, pitch_hold);
        s.roll = fltlim(0.05f * heading_error(), -1, 1);
        usr.brakes = on_ground_for > 2 && !on_water ? 1 : 0;
      }
    });
    judge(work, w, w.touched, ", touched at " + num(touch_sink) + " m/s of sink", ", touches down");
  }

  // Rolled to 15 m/s (the twin-jet 25), then power off and the brakes on: at rest again within 40 s.
  void braked_stop() {
    start_on_runway();
    begin();
    usr.brakes = 0;
    const float speed = std::string(aircraft().file) == TWINJET ? 25.0f : 15.0f;
    bool braking = false;
    float stopped_at = -1;
    flight_watch w;
    fly_watched(120, w, [&](stick& s) {
      braking = braking || ground_speed() > speed;
      s.throttle = braking ? 0 : 1;
      usr.brakes = braking ? 1 : 0;
      hold_heading_on_the_ground(s);
      if (braking && stopped_at < 0 && ground_speed() < 0.05f) stopped_at = w.t;
    });
    judge("braked_stop", w, stopped_at > 0 && ground_speed() < 0.05f,
          ", at rest " + (stopped_at > 0 ? "from " + num(stopped_at, 1) + " s, " + num(ground_speed(), 3) + " m/s at the end" : "never"),
          ", at rest again (under 0.05 m/s)");
  }

  // Taxiing at a walking pace and more with the wheel held full over one way (on the water, the
  // yoke and the rudder full over at a third of the power), 40 s.
  void taxi_turn(int side) {
    const bool on_water = start_rolling();
    flight_watch w;
    fly_watched(40, w, [&](stick& s) {
      s.throttle = on_water ? 0.3f : ground_speed() < 5 ? 0.4f : 0.1f;
      s.roll = static_cast<float>(side);
      s.yaw = static_cast<float>(side);
      s.pitch = 0;
    });
    judge(side < 0 ? "taxi_turn_left" : "taxi_turn_right", w);
  }

  // Full power on the brakes, the yoke centred, 30 s.
  void full_power_on_the_brakes() {
    start_on_runway();
    begin();
    usr.brakes = 1;
    const double x = flt.loc_x, y = flt.loc_y;
    flight_watch w;
    fly_watched(30, w, [&](stick& s) {
      s = stick{};
      s.throttle = 1;
      usr.brakes = 1;
    });
    judge("full_power_on_brakes", w, true, ", moved " + num(std::hypot(flt.loc_x - x, flt.loc_y - y), 3) + " m");
  }

  // F1 every 2 s, as the README lifts the helicopter off, until it climbs at 0.5 m/s, then 10 s of
  // that collective: off the ground within 90 s.
  void rotor_lift_off() {
    start_on_runway();
    begin();
    usr.brakes = 0;
    levers_by_keys = true;
    float since_press = 0, off_at = -1, climbing_for = 0;
    flight_watch w;
    fly_watched(100, w, [&](stick& s) {
      s = stick{};
      if (off_at < 0 && !flt.on_ground && flt.vu > 0.5f) off_at = w.t;
      if (off_at < 0) {
        since_press += msc.dt;
        if (since_press >= 2) {
          translate_key(VK_F1, 0);
          since_press = 0;
        }
      } else {
        climbing_for += msc.dt;
      }
      // Hands on the cyclic: level, no drift.
      const float forward = static_cast<float>(flt.vx * flt.sinpsi + flt.vy * flt.cospsi);
      const float right = static_cast<float>(flt.vx * flt.cospsi - flt.vy * flt.sinpsi);
      pitch_to(s, fltlim(2 * forward, -10, 10));
      bank_to(s, fltlim(-2 * right, -10, 10));
      s.yaw = fltlim(0.05f * heading_error() - 0.05f * flt.R, -1, 1);
    });
    levers_by_keys = false;
    judge("liftoff", w, off_at > 0 && off_at <= 90,
          ", off and climbing at " + (off_at > 0 ? num(off_at, 1) + " s" : "never"), ", off within 90 s");
  }

  // Lifted from the runway into a hover 3 m up, held 60 s.
  void rotor_hover() {
    start_on_runway();
    begin();
    usr.brakes = 0;
    const float rest = height();
    float collective = 0.3f, pitch_hold = 0, bank_hold = 0, highest = 0;
    flight_watch w;
    fly_watched(60, w, [&](stick& s) {
      hover_hands(s, rest, 3, collective, pitch_hold, bank_hold);
      highest = std::max(highest, height() - rest);
    });
    judge("hover", w, highest > 1, ", highest " + num(highest) + " m", ", off the ground");
  }

  // From 6 m up at `forward` m/s, the sink held at `sink` by the collective until the skids touch,
  // then the collective lowered and the attitude held, 15 s.
  void rotor_land(float forward, float sink) {
    start_along_runway(300, 6.0f, std::max(forward, 0.1f));
    initpower(0.5f);
    begin();
    float collective = 0.5f, touch_sink = 0, last_vu = 0;
    flight_watch w;
    fly_watched(15, w, [&](stick& s) {
      s = stick{};
      if (!w.touched) {
        collective = fltlim(collective + 0.3f * (-sink - flt.vu) * msc.dt, 0, 1);
        s.throttle = fltlim(collective + 0.3f * (-sink - flt.vu), 0, 1);
        last_vu = flt.vu;
      } else {
        if (touch_sink == 0) touch_sink = -last_vu;
        s.throttle = 0.1f;
      }
      pitch_to(s, 0);
      bank_to(s, 0);
    });
    judge("land_fwd" + num(forward, 0) + "_sink" + num(sink, 1), w, w.touched,
          ", touched at " + num(touch_sink) + " m/s of sink", ", touches down");
  }

  // Every piece of work the aircraft does: the helicopter's, or the aeroplane's on its wheels or
  // floats.
  void fly_all_work() {
    const std::string file = aircraft().file;
    if (file == ROTOR) {
      rotor_lift_off();
      rotor_hover();
      for (const float forward : {0.0f, 5.0f, 10.0f})
        for (const float sink : {1.0f, 1.5f, 2.5f}) rotor_land(forward, sink);
      return;
    }
    // The float trainer's runway landings first: its take-off, turns and landings on the water
    // replace the world with the sea.
    for (const float sink : {1.0f, 1.5f, 2.5f})
      land((file == FLOATPLANE ? "land_runway_sink" : "land_sink") + num(sink, 1), sink, false);
    if (file == FLOATPLANE)
      for (const float sink : {1.0f, 1.5f, 2.5f}) land("land_water_sink" + num(sink, 1), sink, true);
    take_off();
    taxi_turn(-1);
    taxi_turn(1);
    // Floats have no brakes.
    if (file == FLOATPLANE) return;
    braked_stop();
    full_power_on_the_brakes();
  }
};

class OrdinaryWork : public Work, public testing::WithParamInterface<work_group> {};

TEST_P(OrdinaryWork, Cells) {
  sample = GetParam().which;
  prefix = std::string("work/") + aircraft().name;
  full = GetParam().full;
  dt = GetParam().dt;
  ASSERT_TRUE(load_sample(aircraft()));
  fly_all_work();
}

INSTANTIATE_TEST_SUITE_P(Sweep, OrdinaryWork, testing::ValuesIn(groups_of(std::size(SAMPLES))),
                         [](const testing::TestParamInfo<work_group>& info) {
                           return group_name(SAMPLES[info.param.which].name, info.param);
                         });

// The bounds Hullsmith's save note names for the samples' own fields, each saved at its bound and
// flown through the same work: the trainer's propeller at 3.5 ft, Rotor 4's tail rotor at 3.6 ft,
// and its main rotor tilted 10 degrees forward at 34.1 ft.
struct field_edit {
  const char* label;
  int nth;
  const char* value;
};
struct named_bound {
  const char* name;  // in the cells' names
  int sample;        // of SAMPLES
  std::vector<field_edit> edits;
};
const named_bound NAMED_BOUNDS[] = {
    {"trainer_propeller_3.5ft", 0, {{"semi-length, ft", 0, "3.5"}}},
    {"rotor4_tail_rotor_3.6ft", 3, {{"semi-length, ft", 1, "3.6"}}},
    {"rotor4_main_rotor_34.1ft_tilted_10deg", 3, {{"semi-length, ft", 0, "34.1"}, {"vert cant 0", 0, "80.0"}}}};

class DesignBounds : public Work, public testing::WithParamInterface<work_group> {
 protected:
  void SetUp() override {
    Work::SetUp();
    enter_load_folder("sweep-named-bounds");
  }
  void TearDown() override {
    leave_load_folder();
    Work::TearDown();
  }
};

TEST_P(DesignBounds, Cells) {
  const named_bound& b = NAMED_BOUNDS[GetParam().which];
  sample = b.sample;
  prefix = std::string("bound/") + b.name;
  full = GetParam().full;
  dt = GetParam().dt;
  std::string text = read_file(std::string(SUITE_DIR) + "/" + aircraft().file);
  for (const field_edit& e : b.edits) set_acf_value(text, e.label, e.value, e.nth);
  ASSERT_EQ(load_acf_text(text), 1) << "saved at the bound its note names";
  // A design the rule refuses leaves the sample flown in its place.
  ASSERT_EQ(pln.is_heli != 0, SAMPLES[b.sample].file == std::string(ROTOR)) << load_plane_error(0);
  fly_all_work();
}

INSTANTIATE_TEST_SUITE_P(Sweep, DesignBounds, testing::ValuesIn(groups_of(std::size(NAMED_BOUNDS))),
                         [](const testing::TestParamInfo<work_group>& info) {
                           return group_name(NAMED_BOUNDS[info.param.which].name, info.param);
                         });

}  // namespace
}  // namespace sweep
