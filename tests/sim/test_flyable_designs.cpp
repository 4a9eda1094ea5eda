// Designs a user makes with Hullsmith's own fields, flown as the simulator's weight window allows:
// each either is refused at load with its true cause, or flies. A flight here is 8 s at each of the
// program's time steps (1/60 s, 0.05 s and the largest), from the runway at full power and in the
// air at half its never-exceed speed and at that speed, empty (no payload, no fuel) and at its
// maximum weight; it flies when the flight model's guard never steps in, no crash restarts it, and
// its body rates stay within what any aircraft turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "HL_FILE_acf.h"
#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "flight_step.h"
#include "load_plane.h"
#include "pnl.h"
#include "start_states.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "test_support.h"

namespace {

struct edit {
  const char* label;
  int nth;
  const char* value;
};

struct design {
  const char* name;
  const char* file;
  std::vector<edit> edits;
  // Empty when the design flies; else words of the simulator's refusal.
  const char* refused = "";
  // Every control held to its stop (the puffers' and rockets' worst case); the rockets fired.
  bool controls_held = false, jato_fired = false;
  // Flown too from 300 m up at this speed (m/s) when above zero.
  float also_in_air_at = 0;
  // From the runway the stick held to its stops lifts it off and rolls it into the ground: a crash
  // once off is flown, not the model's failing.
  bool rolls_into_the_ground = false;
  // From the runway its own moment (a wing of 30-ft chord, rockets of 20 times the weight and more)
  // bears the nose wheel down until the propeller meets the runway: the one crash that may come,
  // the design's and not the model's failing.
  bool noses_onto_its_propeller = false;
  // From the runway at its maximum weight its cyclic held to its stop tips it over on its skids
  // until the main rotor meets the ground, as any helicopter's does: the one crash that may come.
  bool rolls_onto_its_rotor = false;
};

// A failing case names its design.
void PrintTo(const design& d, std::ostream* out) { *out << d.name; }

using test_pilot::ROTOR;
using test_pilot::TRAINER;
using test_pilot::TWINJET;

constexpr const char* TOO_POWERFUL = "would weigh at least";
constexpr const char* LIGHTER_THAN_BUILT = "lb per square foot";
constexpr const char* PROPELLER_IN_THE_GROUND = "ft below the ground as the aircraft stands at rest";
constexpr const char* PROPELLER_NEAR_THE_GROUND = "clear the ground by only";

const std::vector<design>& designs() {
  static const std::vector<design> all = {
      // Power through its field: every engine of it fits the airframe until the lightest engine
      // built would outweigh the empty aircraft.
      {"trainer 700 hp", TRAINER, {{"max power", 0, "700.0"}}},
      {"trainer 1000 hp", TRAINER, {{"max power", 0, "1000.0"}}},
      {"trainer 2000 hp", TRAINER, {{"max power", 0, "2000.0"}}},
      {"trainer 5000 hp", TRAINER, {{"max power", 0, "5000.0"}}, TOO_POWERFUL},
      {"trainer at the power field's end", TRAINER, {{"max power", 0, "99999.9"}}, TOO_POWERFUL},
      {"trainer turboprop 5000 hp", TRAINER, {{"engine type", 0, "2"}, {"max power", 0, "5000.0"}}},
      {"floats 2000 hp", test_pilot::FLOATPLANE, {{"max power", 0, "2000.0"}}},
      {"rotor 1000 hp", ROTOR, {{"max power", 0, "1000"}}},
      {"rotor 2000 hp", ROTOR, {{"max power", 0, "2000"}}, TOO_POWERFUL},
      {"rotor at the power field's end", ROTOR, {{"max power", 0, "99999"}}, TOO_POWERFUL},
      {"twinjet at the thrust field's end", TWINJET, {{"max thrust", 0, "999999"}}, TOO_POWERFUL},
      // Maximum weight up to its field's end, flown empty and full.
      {"trainer 30000 lb", TRAINER, {{"max weight", 0, "30000"}}},
      {"trainer at the weight field's end", TRAINER, {{"max weight", 0, "9999999"}}},
      {"rotor 30000 lb", ROTOR, {{"max weight", 0, "30000"}}},
      {"rotor at the weight field's end", ROTOR, {{"max weight", 0, "9999999"}}},
      {"twinjet at the weight field's end", TWINJET, {{"max weight", 0, "9999999"}}},
      // The lightest empty weight the field takes, and the lightest the trainer's engine allows.
      {"trainer of 1 lb", TRAINER, {{"empty weight", 0, "1"}}, TOO_POWERFUL},
      {"trainer of 3 lb up to 229 lb", TRAINER, {{"empty weight", 0, "3"}, {"max weight", 0, "229"}}, TOO_POWERFUL},
      {"trainer of 80 lb", TRAINER, {{"empty weight", 0, "80"}, {"fuel weight", 0, "20"}}},
      {"rotor of 1 lb", ROTOR, {{"empty weight", 0, "1"}}, TOO_POWERFUL},
      // A propeller and a rotor at the tip-speed bound: 200 ft across, their discs carry less than
      // anything built; at the least weight per square foot of disc they fly, the propeller
      // windmilling too (empty, the engine has no fuel).
      {"trainer with a 200-ft propeller at 213 rpm", TRAINER,
       {{"semi-length, ft", 0, "100.0"}, {"rpm hi", 0, "213"}, {"rpm lo", 0, "100"}, {"rpm hi green", 0, "213"},
        {"rpm lo green", 0, "100"}},
       LIGHTER_THAN_BUILT},
      {"rotor of 200 ft at 213 rpm", ROTOR, {{"semi-length, ft", 0, "100.0"}, {"rpm hi", 0, "213"}},
       LIGHTER_THAN_BUILT},
      {"trainer with a propeller at the disc bound at 213 rpm", TRAINER,
       {{"semi-length, ft", 0, "67.9"}, {"rpm hi", 0, "213"}, {"rpm lo", 0, "100"}, {"rpm hi green", 0, "213"},
        {"rpm lo green", 0, "100"}},
       PROPELLER_IN_THE_GROUND},
      // The trainer's propeller turns 4.0 ft over the wheels' bottoms, and its gear gives 0.44 ft
      // when it lands at 1.5 m/s of sink: one of 3.5 ft clears that and flies; one of 3.6 ft (or
      // 3.95, which the radius field keeps as 4.0) would meet the runway under full power on its
      // brakes or in a landing, and one of 4.2 ft at every start.
      {"trainer with a 3.5-ft propeller", TRAINER, {{"semi-length, ft", 0, "3.5"}}},
      {"trainer with a 3.6-ft propeller", TRAINER, {{"semi-length, ft", 0, "3.6"}}, PROPELLER_NEAR_THE_GROUND},
      {"trainer with a 3.95-ft propeller", TRAINER, {{"semi-length, ft", 0, "3.95"}}, PROPELLER_NEAR_THE_GROUND},
      {"trainer with a 4.2-ft propeller", TRAINER, {{"semi-length, ft", 0, "4.2"}}, PROPELLER_IN_THE_GROUND},
      {"rotor at the disc bound at 213 rpm", ROTOR, {{"semi-length, ft", 0, "52.8"}, {"rpm hi", 0, "213"}}},
      // Rockets and puffers at their field's ends and at the rule's bound, which weighs them against
      // the empty weight the weight window flies. The puffers with every control held to its stop;
      // the rockets fired, and held only at twice the weight: the stick held to its stops at the
      // speeds stronger rockets reach turns any aircraft past what aircraft turn.
      {"trainer with JATO at the field's end", TRAINER, {{"JATO thrust", 0, "9999999"}, {"JATO duration", 0, "999"}},
       "does not fly rockets", false, true},
      {"trainer at the weight field's end with JATO at the thrust field's end", TRAINER,
       {{"max weight", 0, "9999999"}, {"JATO thrust", 0, "9999999"}, {"JATO duration", 0, "8"}},
       "does not fly rockets", false, true},
      {"trainer with JATO of twice its weight", TRAINER, {{"JATO thrust", 0, "4600"}, {"JATO duration", 0, "999"}},
       "", true, true, 0, true},
      // Boosters of 4 to 50 times the maximum weight burning 8 s, up to the rule's 80 times the empty;
      // from 20 times the weight they bear the nose wheel down until the propeller meets the runway.
      {"trainer with JATO of 4 times its weight", TRAINER, {{"JATO thrust", 0, "9200"}, {"JATO duration", 0, "8"}},
       "", false, true},
      {"trainer with JATO of 20 times its weight", TRAINER, {{"JATO thrust", 0, "46000"}, {"JATO duration", 0, "8"}},
       "", false, true, 0, false, true},
      {"trainer with JATO of 50 times its weight", TRAINER, {{"JATO thrust", 0, "115000"}, {"JATO duration", 0, "8"}},
       "", false, true, 0, false, true},
      {"trainer with JATO at the rule's bound", TRAINER, {{"JATO thrust", 0, "116000"}, {"JATO duration", 0, "8"}},
       "", false, true, 0, false, true},
      {"trainer with JATO beyond the rule's bound", TRAINER,
       {{"JATO thrust", 0, "116001"}, {"JATO duration", 0, "8"}}, "does not fly rockets", false, true},
      {"rotor with puffers at the field's end", ROTOR,
       {{"puffer L", 0, "999999"}, {"puffer M", 0, "999999"}, {"puffer N", 0, "999999"}}, "reaction jets",
       true},
      {"trainer at the weight field's end with puffers at theirs", TRAINER,
       {{"max weight", 0, "9999999"}, {"puffer L", 0, "999999"}, {"puffer M", 0, "999999"}, {"puffer N", 0, "999999"}},
       "reaction jets", true},
      {"rotor with puffers at the rule's bound", ROTOR,
       {{"puffer L", 0, "2200"}, {"puffer M", 0, "2200"}, {"puffer N", 0, "2200"}}, "", true, false, 0, false, false,
       true},
      {"trainer at the weight field's end with puffers at the rule's bound", TRAINER,
       {{"max weight", 0, "9999999"}, {"puffer L", 0, "5220"}, {"puffer M", 0, "5220"}, {"puffer N", 0, "5220"}},
       "", true},
      {"trainer with puffers beyond the rule's bound", TRAINER,
       {{"puffer L", 0, "5221"}, {"puffer M", 0, "5221"}, {"puffer N", 0, "5221"}}, "reaction jets", true},
      // Wings 400 ft across with the centre of gravity and the gear 995 ft aft.
      {"trainer of 400-ft span, balanced far aft", TRAINER,
       {{"semi-length, ft", 4, "200.0"}, {"semi-length, ft", 5, "200.0"}, {"long cg", 0, "995.0"},
        {"ngear long arm", 0, "990.0"}, {"mgear long arm", 0, "999.9"}}},
      // Lighter than anything built for its wings: 1 lb on 400 ft of span, and 10 lb on 6,000 sq ft.
      {"trainer of 1 lb and 400-ft span, balanced far aft", TRAINER,
       {{"empty weight", 0, "1"}, {"max power", 0, "2.0"}, {"semi-length, ft", 4, "200.0"},
        {"semi-length, ft", 5, "200.0"}, {"long cg", 0, "995.0"}, {"ngear long arm", 0, "990.0"},
        {"mgear long arm", 0, "999.9"}},
       LIGHTER_THAN_BUILT},
      {"trainer of 10 lb on 6000 sq ft", TRAINER,
       {{"empty weight", 0, "10"}, {"max weight", 0, "229"}, {"max power", 0, "20.0"}, {"semi-length, ft", 4, "99.9"},
        {"semi-length, ft", 5, "99.9"}, {"cr, ft", 4, "30.00"}, {"ct, ft", 4, "30.00"}, {"cr, ft", 5, "30.00"},
        {"ct, ft", 5, "30.00"}},
       LIGHTER_THAN_BUILT},
      // Wings of 30-ft chord at realistic weights: their own moment pitches a light airframe, and
      // the chord's turn through the air holds it; on the runway it bears the nose wheel down until
      // the propeller meets the runway.
      {"trainer of 310 lb on 6000 sq ft", TRAINER,
       {{"empty weight", 0, "310"}, {"semi-length, ft", 4, "99.9"}, {"semi-length, ft", 5, "99.9"},
        {"cr, ft", 4, "30.00"}, {"ct, ft", 4, "30.00"}, {"cr, ft", 5, "30.00"}, {"ct, ft", 5, "30.00"}},
       "", false, false, 0, false, true},
      {"trainer of 1000 lb on 6000 sq ft", TRAINER,
       {{"empty weight", 0, "1000"}, {"semi-length, ft", 4, "99.9"}, {"semi-length, ft", 5, "99.9"},
        {"cr, ft", 4, "30.00"}, {"ct, ft", 4, "30.00"}, {"cr, ft", 5, "30.00"}, {"ct, ft", 5, "30.00"}},
       "", false, false, 0, false, true},
      {"trainer of 2300 lb on 6000 sq ft", TRAINER,
       {{"empty weight", 0, "2300"}, {"semi-length, ft", 4, "99.9"}, {"semi-length, ft", 5, "99.9"},
        {"cr, ft", 4, "30.00"}, {"ct, ft", 4, "30.00"}, {"cr, ft", 5, "30.00"}, {"ct, ft", 5, "30.00"}},
       "", false, false, 0, false, true},
      // The trainer's own wing at the same weight.
      {"trainer of 1000 lb", TRAINER, {{"empty weight", 0, "1000"}}},
      // At the least weight per square foot the rule takes (12 lb on 229 sq ft), the trainer flies.
      {"trainer of 12 lb at the wing bound", TRAINER,
       {{"empty weight", 0, "12"}, {"max weight", 0, "229"}, {"max power", 0, "20.0"}}},
      // Real classes: an ultralight of 254 lb empty and 500 lb (2.2 lb per square foot) with 50 hp;
      // a human-powered aircraft of 96-ft span, 546 sq ft, 220 lb, 0.4 hp on a 13-ft propeller at
      // 110 rpm; a racer of 7,070 lb with 4,000 hp. On the trainer's gear the 13-ft propellers reach
      // into the ground; with their hubs raised clear they fly.
      {"ultralight", TRAINER,
       {{"empty weight", 0, "254"}, {"max weight", 0, "500"}, {"fuel weight", 0, "30"}, {"max power", 0, "50.0"},
        {"semi-length, ft", 4, "16.0"}, {"semi-length, ft", 5, "16.0"}, {"cr, ft", 4, "5.00"}, {"ct, ft", 4, "5.00"},
        {"cr, ft", 5, "5.00"}, {"ct, ft", 5, "5.00"}}},
      {"human-powered", TRAINER,
       {{"empty weight", 0, "70"}, {"max weight", 0, "220"}, {"fuel weight", 0, "0"}, {"max power", 0, "0.4"},
        {"rpm hi", 0, "110"}, {"rpm lo", 0, "20"}, {"rpm hi green", 0, "110"}, {"rpm lo green", 0, "20"},
        {"semi-length, ft", 0, "6.5"}, {"Vne", 0, "30"}, {"semi-length, ft", 4, "48.0"},
        {"semi-length, ft", 5, "48.0"}, {"cr, ft", 4, "5.70"}, {"ct, ft", 4, "5.70"}, {"cr, ft", 5, "5.70"},
        {"ct, ft", 5, "5.70"}},
       PROPELLER_IN_THE_GROUND},
      {"racer", TRAINER,
       {{"empty weight", 0, "5500"}, {"max weight", 0, "7070"}, {"fuel weight", 0, "800"}, {"max power", 0, "4000.0"},
        {"rpm hi", 0, "3000"}, {"rpm hi green", 0, "3000"}, {"semi-length, ft", 0, "6.5"}, {"Vne", 0, "450"}},
       PROPELLER_IN_THE_GROUND},
      {"human-powered, its hub raised", TRAINER,
       {{"empty weight", 0, "70"}, {"max weight", 0, "220"}, {"fuel weight", 0, "0"}, {"max power", 0, "0.4"},
        {"rpm hi", 0, "110"}, {"rpm lo", 0, "20"}, {"rpm hi green", 0, "110"}, {"rpm lo green", 0, "20"},
        {"semi-length, ft", 0, "6.5"}, {"vert arm, ft", 0, "3.0"}, {"Vne", 0, "30"}, {"semi-length, ft", 4, "48.0"},
        {"semi-length, ft", 5, "48.0"}, {"cr, ft", 4, "5.70"}, {"ct, ft", 4, "5.70"}, {"cr, ft", 5, "5.70"},
        {"ct, ft", 5, "5.70"}}},
      {"racer, its hub raised", TRAINER,
       {{"empty weight", 0, "5500"}, {"max weight", 0, "7070"}, {"fuel weight", 0, "800"}, {"max power", 0, "4000.0"},
        {"rpm hi", 0, "3000"}, {"rpm hi green", 0, "3000"}, {"semi-length, ft", 0, "6.5"}, {"vert arm, ft", 0, "3.5"},
        {"Vne", 0, "450"}}},
  };
  return all;
}

// No aircraft turns twice a second; the runaways of a design the flight cannot follow did.
constexpr float RATE_BEYOND_ANY_AIRCRAFT = 720.0f;  // deg/s

// A test pilot loading designs in a program folder of its own, the sample aircraft loaded there
// first: a design the test then refuses leaves that aircraft flown rather than none.
class DesignPilot : public test_pilot::TestPilot {
 protected:
  explicit DesignPilot(const char* folder) : folder_(folder) {}
  void SetUp() override {
    TestPilot::SetUp();
    enter_load_folder(folder_);
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0);
  }
  void TearDown() override {
    leave_load_folder();
    TestPilot::TearDown();
  }

 private:
  const char* folder_;
};

// The text of sample aircraft `file` with `edits` made.
std::string edited(const char* file, const std::vector<edit>& edits) {
  std::string text = read_file(std::string(SUITE_DIR) + "/" + file);
  for (const edit& e : edits) set_acf_value(text, e.label, e.value, e.nth);
  return text;
}

class FlyableDesigns : public DesignPilot, public testing::WithParamInterface<design> {
 protected:
  FlyableDesigns() : DesignPilot("flyable-designs") {}

  struct outcome {
    int restarts = 0, crashes = 0, crashes_before_lift_off = 0, propeller_strikes = 0, rotor_strikes = 0;
    float fastest_turn = 0;  // deg/s
  };

  // Where a flight starts: on the runway (no speed), or in the air.
  struct start {
    float height, speed;  // m, m/s
  };

  // One flight of 8 s; the rates are read after every frame.
  outcome fly_eight_seconds(const design& d, float dt, start from, bool full) {
    if (from.speed > 0)
      start_in_air(from.height, from.speed);
    else
      start_on_runway();
    usr.brakes = 0;
    test_pilot::set_step(dt);
    flt.jett_load = 0;
    flt.fuel = full ? pln.m_fuel : 0.0f;
    flt.payload = full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
    if (d.jato_fired) {
      pnl.jato_on = 1;
      flt.jato_left = pln.jatodur;
    }
    outcome o;
    bool lifted_off = false;
    const int frames = static_cast<int>(8.0f / dt + 0.5f);
    for (int n = 0; n < frames; n++) {
      controls.throttle = pln.is_heli ? 0.5f : 1.0f;
      if (d.controls_held) controls.pitch = controls.roll = controls.yaw = 1;
      const frame_end end = step_one_frame();
      o.restarts += end == FRAME_RESTARTED;
      o.crashes += end == FRAME_CRASHED;
      o.crashes_before_lift_off += end == FRAME_CRASHED && !lifted_off;
      o.propeller_strikes += end == FRAME_CRASHED && last_crash_cause == "its propeller struck the ground";
      o.rotor_strikes += end == FRAME_CRASHED && last_crash_cause == "its main rotor struck the ground";
      lifted_off = lifted_off || (end == FRAME_FLOWN && !flt.on_ground);
      if (end != FRAME_FLOWN) continue;
      for (float rate : {flt.P, flt.Q, flt.R}) o.fastest_turn = std::fmax(o.fastest_turn, std::fabs(rate));
    }
    return o;
  }
};

TEST_P(FlyableDesigns, IsRefusedForItsCauseOrFlies) {
  const design& d = GetParam();
  const int loaded = load_acf_text(edited(d.file, d.edits));
  if (d.refused[0]) {
    EXPECT_EQ(loaded, 0);
    const std::string said = std::string(load_plane_error(0)) + "\n" + load_plane_error(1);
    EXPECT_NE(said.find(d.refused), std::string::npos) << said;
    return;
  }
  ASSERT_EQ(loaded, 1) << load_plane_error(0) << "\n" << load_plane_error(1);
  const float vne = pln.Vne * con.ktstomsc;
  std::vector<start> starts = {{0, 0}, {500, 0.5f * vne}, {500, vne}};
  if (d.also_in_air_at > 0) starts.push_back({300, d.also_in_air_at});
  for (const float dt : test_pilot::STEPS)
    for (const start& from : starts)
      for (const bool full : {false, true}) {
        SCOPED_TRACE(testing::Message() << "step " << dt << " s, "
                                        << (from.speed > 0 ? "in the air at " + std::to_string(from.speed) + " m/s"
                                                           : std::string("from the runway"))
                                        << (full ? ", at the maximum weight" : ", empty"));
        const outcome o = fly_eight_seconds(d, dt, from, full);
        EXPECT_EQ(o.restarts, 0) << "the guard stepped in";
        if (d.rolls_into_the_ground && !(from.speed > 0))
          EXPECT_EQ(o.crashes_before_lift_off, 0) << "a crash on the runway";
        else if (d.noses_onto_its_propeller && !(from.speed > 0))
          EXPECT_EQ(o.crashes, o.propeller_strikes) << "a crash that is not the propeller's";
        else if (d.rolls_onto_its_rotor && !(from.speed > 0) && full)
          EXPECT_EQ(o.crashes, o.rotor_strikes) << "a crash that is not the main rotor's";
        else
          EXPECT_EQ(o.crashes, 0) << "a crash";
        EXPECT_LT(o.fastest_turn, RATE_BEYOND_ANY_AIRCRAFT);
      }
}

// A row's name as a test name: its letters and digits.
std::string test_name_of(const char* row_name) {
  std::string name;
  for (const char* c = row_name; *c; c++)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Designs, FlyableDesigns, testing::ValuesIn(designs()),
                         [](const testing::TestParamInfo<design>& info) { return test_name_of(info.param.name); });

// Designs whose propeller or rotor comes near the ground, made with Hullsmith's fields as they keep
// them: each is refused at load for its cause, and the radius its refusal names, typed back into
// its field, loads and flies; or it loads and flies. Flown light and at its maximum weight at each
// step: at rest on its brakes at idle, at full power on its brakes and then on its take-off run, and
// landing with its wings level at 1.5 m/s of sink; no propeller or rotor strikes, nothing crashes.
struct near_the_ground {
  const char* name;
  const char* file;
  std::vector<edit> edits;
  int radius_nth;       // the radius field's line among those labelled "semi-length, ft"
  const char* refused;  // words of the refusal; empty when the design flies as it is
};

void PrintTo(const near_the_ground& d, std::ostream* out) { *out << d.name; }

constexpr const char* TIPS_TOO_LOW = "The blade tips of the propeller ";
constexpr const char* NAMED_BOUND = " may be at most ";
constexpr const char* ROLLS_OVER_ONTO_A_SKID = "It would roll over onto one skid at every start";

const std::vector<edit> TAILDRAGGER = {
    {"ngear long arm", 0, "22.0"}, {"ngear vert arm", 0, "-1.5"}, {"mgear long arm", 0, "6.0"}};

std::vector<edit> with(std::vector<edit> edits, const edit& more) {
  edits.push_back(more);
  return edits;
}

const std::vector<near_the_ground>& near_designs() {
  static const std::vector<near_the_ground> all = {
      {"trainer", TRAINER, {}, 0, ""},
      {"trainer with a 3.9-ft propeller", TRAINER, {{"semi-length, ft", 0, "3.9"}}, 0, TIPS_TOO_LOW},
      {"trainer with a 4.0-ft propeller", TRAINER, {{"semi-length, ft", 0, "4.0"}}, 0, TIPS_TOO_LOW},
      {"trainer with its hub 1.0 ft lower", TRAINER, {{"vert arm, ft", 0, "-1.0"}}, 0, TIPS_TOO_LOW},
      {"trainer with its main wheels 0.1 ft lower and a 3.9-ft propeller", TRAINER,
       {{"mgear vert arm", 0, "-4.1"}, {"semi-length, ft", 0, "3.9"}}, 0, TIPS_TOO_LOW},
      {"taildragger with a 4.5-ft propeller", TRAINER, with(TAILDRAGGER, {"semi-length, ft", 0, "4.5"}), 0,
       TIPS_TOO_LOW},
      {"rotor", ROTOR, {}, 1, ""},
      // Skids lower than the fuselage's bottom: set down where skids and fuselage settle together, it
      // rests, lifts off and lands as it does on skids alone.
      {"rotor with its skids 2.5 ft below", ROTOR, {{"skidz", 0, "-2.5"}}, 1, ""},
      {"rotor with its skids 2.0 ft below", ROTOR, {{"skidz", 0, "-2.0"}}, 1, ""},
      {"rotor with its skids 1.5 ft below", ROTOR, {{"skidz", 0, "-1.5"}}, 1, ""},
      // A tail rotor whose push would roll it over onto a skid: the radius named stands and lands.
      {"rotor with a 4.5-ft tail rotor", ROTOR, {{"semi-length, ft", 1, "4.5"}}, 1, ROLLS_OVER_ONTO_A_SKID},
  };
  return all;
}

class NearTheGround : public DesignPilot, public testing::WithParamInterface<near_the_ground> {
 protected:
  NearTheGround() : DesignPilot("near-the-ground") {}

  // The flights of the design loaded, at step dt, with its tanks full and no payload or at its
  // maximum weight; what crashes says why.
  void fly_its_flights(float dt, bool full) {
    enum { AT_REST, TAKE_OFF, LANDING };
    for (const int f : {AT_REST, TAKE_OFF, LANDING}) {
      SCOPED_TRACE(testing::Message() << "step " << dt << " s, " << (full ? "full, " : "no payload, ")
                                      << (f == AT_REST ? "at rest" : f == TAKE_OFF ? "take-off" : "landing"));
      if (f == LANDING) {
        // The gear 5 cm above the runway at a landing's speed, sinking.
        start_along_runway(300, pln.h_eqlbm + 0.05f, pln.is_heli ? 10.0f : 30.0f);
        if (pln.is_heli) initpower(0.5f);
        flt.vz = -1.5f;
      } else {
        start_on_runway();
        if (pln.is_heli) initpower(0.5f);
      }
      test_pilot::set_step(dt);
      flt.jett_load = 0;
      flt.fuel = pln.m_fuel;
      flt.payload = full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
      elev_hold = 0;
      last_crash_cause.clear();
      float t = 0;
      int crashes = 0;
      bool touched = false;
      const float seconds = f == TAKE_OFF ? 35.0f : 8.0f;
      for (int n = 0; n < static_cast<int>(seconds / dt + 0.5f) && !crashes; n++) {
        controls = test_pilot::stick{};
        if (f == AT_REST) {
          usr.brakes = 1;
          controls.throttle = 0;
        } else if (f == TAKE_OFF) {
          // Full power held on the brakes, then released; the helicopter lifts off on its collective.
          usr.brakes = t < 3 ? 1 : 0;
          controls.throttle = pln.is_heli ? 0.55f : 1.0f;
          if (!pln.is_heli && flt.kias > 55) controls.pitch = 0.3f;
          if (pln.is_heli) {
            pitch_to(controls, 0);
            bank_to(controls, 0);
          }
        } else {
          usr.brakes = 0;
          touched = touched || (t > 0 && flt.on_ground);
          controls.throttle = pln.is_heli ? (touched ? 0.1f : 0.4f) : 0.0f;
          if (!touched) pitch_to(controls, 0);
          bank_to(controls, 0);
        }
        crashes += step_one_frame() == FRAME_CRASHED;
        t += dt;
      }
      EXPECT_EQ(crashes, 0) << "at " << t << " s: " << last_crash_cause;
    }
  }
};

TEST_P(NearTheGround, IsRefusedForItsCauseOrFliesAndTheBoundItNamesFlies) {
  const near_the_ground& d = GetParam();
  std::string text = edited(d.file, d.edits);
  const int loaded = load_acf_text(text);
  const std::string said = std::string(load_plane_error(0)) + "\n" + load_plane_error(1);
  if (d.refused[0]) {
    ASSERT_EQ(loaded, 0);
    EXPECT_NE(said.find(d.refused), std::string::npos) << said;
    // The radius typed is named as its field shows it.
    for (const edit& e : d.edits) {
      if (std::string(e.label) != "semi-length, ft" || e.nth != d.radius_nth) continue;
      EXPECT_NE(said.find(std::string("its radius (") + e.value + " ft"), std::string::npos) << said;
    }
    // The radius the refusal names, as its field keeps it, typed back in.
    const size_t at = said.find(NAMED_BOUND);
    if (at == std::string::npos) return;  // the cause lies elsewhere than in the radius
    const size_t from = at + std::strlen(NAMED_BOUND);
    const std::string bound = said.substr(from, said.find(" ft", from) - from);
    EXPECT_EQ(bound, fixed_text(std::strtod(bound.c_str(), nullptr), 1)) << said;
    set_acf_value(text, "semi-length, ft", bound, d.radius_nth);
    ASSERT_EQ(load_acf_text(text), 1) << bound << " ft: " << load_plane_error(0) << "\n" << load_plane_error(1);
    // A tenth longer is told again.
    set_acf_value(text, "semi-length, ft", fixed_text(std::strtod(bound.c_str(), nullptr) + 0.1, 1), d.radius_nth);
    EXPECT_EQ(load_acf_text(text), 0);
    set_acf_value(text, "semi-length, ft", bound, d.radius_nth);
    ASSERT_EQ(load_acf_text(text), 1);
  } else {
    ASSERT_EQ(loaded, 1) << said;
  }
  for (const float dt : test_pilot::STEPS)
    for (const bool full : {false, true}) fly_its_flights(dt, full);
}

INSTANTIATE_TEST_SUITE_P(Designs, NearTheGround, testing::ValuesIn(near_designs()),
                         [](const testing::TestParamInfo<near_the_ground>& info) {
                           return test_name_of(info.param.name);
                         });

// A design refused for its propeller names the rest it judged it at and a radius that clears; the
// same design with that radius, loaded, rests there at its maximum weight: the rule's rest and the
// flight's are one. A taildragger with its main wheels near the centre of gravity stands on its
// tail wheel, not tipped onto its nose as the lowest rest there is: its hub stands high enough
// for a radius.
struct named_rest {
  const char* name;
  std::vector<edit> edits;
};

void PrintTo(const named_rest& d, std::ostream* out) { *out << d.name; }

constexpr const char* AT_REST_AT_MAXIMUM_WEIGHT = "at rest on its wheels at its maximum weight (pitch ";

class TheRestARefusalNames : public DesignPilot, public testing::WithParamInterface<named_rest> {
 protected:
  TheRestARefusalNames() : DesignPilot("named-rest") {}
};

TEST_P(TheRestARefusalNames, IsTheRestTheFlightTakes) {
  std::string text = edited(TRAINER, GetParam().edits);
  ASSERT_EQ(load_acf_text(text), 0);
  const std::string said = load_plane_error(0) + std::string("\n") + load_plane_error(1);
  // The rest named, where the refusal names one rather than the tail-up run.
  const size_t at = said.find(AT_REST_AT_MAXIMUM_WEIGHT);
  const bool rest_named = at != std::string::npos;
  const double named_pitch =
      rest_named ? std::strtod(said.c_str() + at + std::strlen(AT_REST_AT_MAXIMUM_WEIGHT), nullptr) : 0.0;
  const size_t bound_at = said.find(NAMED_BOUND);
  ASSERT_NE(bound_at, std::string::npos) << said;
  const size_t from = bound_at + std::strlen(NAMED_BOUND);
  set_acf_value(text, "semi-length, ft", said.substr(from, said.find(" ft", from) - from), 0);
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  for (const float dt : test_pilot::STEPS) {
    SCOPED_TRACE(testing::Message() << "step " << dt << " s");
    start_on_runway();
    test_pilot::set_step(dt);
    flt.jett_load = 0;
    flt.fuel = pln.m_fuel;
    flt.payload = std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel);
    ASSERT_TRUE(fly(8.0f, [](test_pilot::stick& s) { s.throttle = 0; }));
    // Within what the contact's lever at the pitch flown moves it from the rule's straight legs.
    if (rest_named) {
      EXPECT_NEAR(flt.the180, named_pitch, 1.5) << said;
    }
    // Where the rule judged it at the simulator's own rest, it stands there.
    EXPECT_NEAR(flt.the180, fltwrap(pln.the_eqlbm, -180, 180), 1.5);
  }
}

// The taildragger with its main wheels moved aft to near the centre of gravity: its hub stands
// high over its tail-down rest, which the rule takes and the flight keeps, light and full.
TEST_F(TheRestARefusalNames, TheTaildraggerWithItsMainWheelsNearTheBalanceLoadsAndRestsOnItsTailWheel) {
  for (const char* main_wheels : {"6.9", "7.0"}) {
    ASSERT_EQ(load_acf_text(edited(TRAINER, with(TAILDRAGGER, {"mgear long arm", 0, main_wheels}))), 1)
        << main_wheels << " ft: " << load_plane_error(0) << "\n" << load_plane_error(1);
    for (const float dt : test_pilot::STEPS)
      for (const bool full : {false, true}) {
        SCOPED_TRACE(testing::Message() << main_wheels << " ft, step " << dt << " s" << (full ? ", full" : ", light"));
        start_on_runway();
        test_pilot::set_step(dt);
        flt.jett_load = 0;
        flt.fuel = full ? pln.m_fuel : 0.1f * pln.m_fuel;
        flt.payload = full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
        ASSERT_TRUE(fly(8.0f, [](test_pilot::stick& s) { s.throttle = 0; }));
        EXPECT_GT(flt.the180, 0.0f) << "tipped onto its nose";
        EXPECT_NEAR(flt.the180, fltwrap(pln.the_eqlbm, -180, 180), 1.5);
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, TheRestARefusalNames,
                         testing::Values(named_rest{"taildragger with its main wheels at 7.0 ft and a 4.5-ft propeller",
                                                    with(with(TAILDRAGGER, {"mgear long arm", 0, "7.0"}),
                                                         {"semi-length, ft", 0, "4.5"})},
                                         named_rest{"trainer with its main wheels 0.1 ft lower and a 3.9-ft propeller",
                                                    {{"mgear vert arm", 0, "-4.1"}, {"semi-length, ft", 0, "3.9"}}}),
                         [](const testing::TestParamInfo<named_rest>& info) { return test_name_of(info.param.name); });

// A helicopter standing with no input turns its rotor at full speed with its pedals centred, and its
// tail rotor pushes it sideways from high on the boom: where the push's moment about the downwind
// skid outweighs the weight's, it would roll over onto that skid, as statics give. The push grows
// with the tail rotor's radius; the rule refuses a radius whose push would roll it over empty and
// names the longest that stands, and the sample's and that one stand, light and at the maximum
// weight.
constexpr const char* TAIL_ROTOR_BOUND = "3.6";

struct tail_rotor_push {
  const char* radius;
  bool full;     // at the maximum weight; else light (no payload, a tenth of the fuel)
  bool refused;  // for the push's moment, naming TAIL_ROTOR_BOUND
};

void PrintTo(const tail_rotor_push& d, std::ostream* out) {
  *out << d.radius << " ft" << (d.refused ? ", refused" : d.full ? ", full" : ", light");
}

class TailRotorPush : public DesignPilot, public testing::WithParamInterface<tail_rotor_push> {
 protected:
  TailRotorPush() : DesignPilot("tail-rotor-push") {}
};

TEST_P(TailRotorPush, RollsRotor4OverItsSkidWhereItsMomentOutweighsTheWeights) {
  const tail_rotor_push& d = GetParam();
  const int loaded = load_acf_text(edited(ROTOR, {{"semi-length, ft", 1, d.radius}}));
  const std::string said = std::string(load_plane_error(0)) + "\n" + load_plane_error(1);
  if (d.refused) {
    ASSERT_EQ(loaded, 0);
    EXPECT_NE(said.find(ROLLS_OVER_ONTO_A_SKID), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("its radius (") + d.radius + " ft, set in the Tail Rotor window) may be at most " +
                        TAIL_ROTOR_BOUND + " ft."),
              std::string::npos)
        << said;
    return;
  }
  ASSERT_EQ(loaded, 1) << said;
  for (const float dt : test_pilot::STEPS) {
    SCOPED_TRACE(testing::Message() << "step " << dt << " s");
    start_on_runway();
    test_pilot::set_step(dt);
    flt.jett_load = 0;
    flt.fuel = d.full ? pln.m_fuel : 0.1f * pln.m_fuel;
    flt.payload = d.full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
    ASSERT_TRUE(fly(30.0f, [](test_pilot::stick& s) { s = test_pilot::stick{}; }));
    constexpr int LEFT_SKID = 1, RIGHT_SKID = 2;
    EXPECT_GT(flt.gear_nrml[RIGHT_SKID], 0.0f);
    EXPECT_GT(flt.gear_nrml[LEFT_SKID], 0.0f) << "rolled onto its right skid, " << flt.phi180 << " deg";
  }
}

// Where the tail rotor's airfoil cannot be read the push cannot be weighed: the rule says so, as
// the simulator flies no design whose airfoils it cannot read.
TEST_F(TailRotorPush, SaysSoWhereTheTailRotorsAirfoilCannotBeRead) {
  static planestruct design;
  ASSERT_EQ(read_aircraft_file((std::string(SUITE_DIR) + "/" + ROTOR).c_str(), &design, ACF_FOR_DESIGN), 1);
  design.semilen[1] = 4.5f;
  std::string lines[4];
  ASSERT_EQ(aircraft_flight_fault(design, lines), 1);
  EXPECT_NE(lines[1].find(ROLLS_OVER_ONTO_A_SKID), std::string::npos) << lines[1];
  for (const float radius : {1.8f, 4.5f})
    for (const char* name : {"No such airfoil.afl", "../Rotor 4.acf", ""}) {
      SCOPED_TRACE(testing::Message() << name << ", " << radius << " ft");
      design.semilen[1] = radius;
      std::snprintf(design.Rafl0[1], sizeof design.Rafl0[1], "%s", name);
      ASSERT_EQ(aircraft_flight_fault(design, lines), 1);
      EXPECT_EQ(lines[0], std::string("The airfoil named for the tail rotor (\"") + name +
                              "\") cannot be read from the 'airfoils' folder!");
      EXPECT_NE(lines[2].find("in the Expert menu's Tail Rotor window"), std::string::npos) << lines[2];
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, TailRotorPush,
                         testing::Values(tail_rotor_push{"1.8", false, false}, tail_rotor_push{"1.8", true, false},
                                         tail_rotor_push{TAIL_ROTOR_BOUND, false, false},
                                         tail_rotor_push{TAIL_ROTOR_BOUND, true, false},
                                         tail_rotor_push{"3.7", false, true}, tail_rotor_push{"3.8", false, true},
                                         tail_rotor_push{"4.5", false, true}),
                         [](const testing::TestParamInfo<tail_rotor_push>& info) {
                           return test_name_of(info.param.radius) +
                                  (info.param.refused ? "Refused" : info.param.full ? "Full" : "Light");
                         });

// The tail rotor twice the sample's, as large as the rule lets it: lifted off light at collective
// 0.8 with the pedals centred, the yaw dampers hold its blades steady. A tail rotor that turns the
// airframe hard answers a damper's pedal within a frame; the dampers must not drive it from stop to
// stop every frame.
class LargeTailRotorInTheAir : public DesignPilot {
 protected:
  LargeTailRotorInTheAir() : DesignPilot("large-tail-rotor") {}
};

TEST_F(LargeTailRotorInTheAir, ItsPitchHoldsSteadyAtEveryStep) {
  ASSERT_EQ(load_acf_text(edited(ROTOR, {{"semi-length, ft", 1, "3.6"}})), 1) << load_plane_error(0);
  const float travel = std::fabs(pln.maxpitch[1] - pln.minpitch[1]);
  for (const float dt : test_pilot::STEPS) {
    SCOPED_TRACE(testing::Message() << "step " << dt << " s");
    start_on_runway();
    test_pilot::set_step(dt);
    flt.jett_load = 0;
    flt.fuel = 0.1f * pln.m_fuel;
    flt.payload = 0;
    usr.brakes = 0;
    last_crash_cause.clear();
    int crashes = 0;
    float t = 0, highest = 0, widest_swing = 0, pitch = flt.prop_pitch[1];
    for (int n = 0; n < static_cast<int>(15.0f / dt + 0.5f) && !crashes; n++) {
      controls = test_pilot::stick{};
      controls.throttle = 0.8f;
      crashes += step_one_frame() == FRAME_CRASHED;
      t += dt;
      if (!flt.on_ground) widest_swing = std::fmax(widest_swing, std::fabs(flt.prop_pitch[1] - pitch));
      pitch = flt.prop_pitch[1];
      highest = std::fmax(highest, height());
    }
    EXPECT_EQ(crashes, 0) << "at " << t << " s: " << last_crash_cause;
    EXPECT_GT(highest, 5.0f) << "it did not lift off";
    EXPECT_LT(widest_swing, travel / 4) << "deg of tail-rotor pitch in one frame";
  }
}

// A main rotor tilted forward reaches far ahead and low: landing running, the skids' grip below the
// centre of gravity pitches the nose down and brings the front tips towards the runway. The rule
// judges the tips as it slides on its skids at its maximum weight; the longest radius it names, and
// one that passes, land at 10 m/s and 1.5 m/s of sink, light and at the maximum weight, the pilot
// holding the attitude through the touchdown with the collective lowered.
struct tilted_rotor {
  const char* radius;
  bool refused;  // as it slides on its skids, naming the longest radius that clears
};

void PrintTo(const tilted_rotor& d, std::ostream* out) { *out << d.radius << " ft"; }

constexpr const char* SLIDING_ON_ITS_SKIDS = "as the aircraft slides on its skids at its maximum weight";

class TiltedRotor : public DesignPilot, public testing::WithParamInterface<tilted_rotor> {
 protected:
  TiltedRotor() : DesignPilot("tilted-rotor") {}

  // From 6 m up at 10 m/s, the sink held at `sink` until the skids touch (the rotor's wash settled
  // on the way down), then the collective lowered and the attitude held; what crashes says why.
  void land_running(float dt, bool full, float sink) {
    start_along_runway(300, 6.0f, 10.0f);
    initpower(0.5f);
    test_pilot::set_step(dt);
    flt.jett_load = 0;
    flt.fuel = full ? pln.m_fuel : 0.1f * pln.m_fuel;
    flt.payload = full ? std::fmax(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
    elev_hold = 0;
    last_crash_cause.clear();
    float t = 0, collective = 0.5f;
    bool touched = false;
    int crashes = 0;
    for (int n = 0; n < static_cast<int>(12.0f / dt) && !crashes; n++) {
      controls = test_pilot::stick{};
      touched = touched || (t > 0 && flt.on_ground);
      if (touched) {
        controls.throttle = 0.1f;
      } else {
        collective = fltlim(collective + 0.3f * (-sink - flt.vu) * dt, 0, 1);
        controls.throttle = fltlim(collective + 0.3f * (-sink - flt.vu), 0, 1);
      }
      pitch_to(controls, 0);
      bank_to(controls, 0);
      crashes += step_one_frame() == FRAME_CRASHED;
      t += dt;
    }
    EXPECT_TRUE(touched);
    EXPECT_EQ(crashes, 0) << "at " << t << " s: " << last_crash_cause;
  }
};

TEST_P(TiltedRotor, ClearsTheRunwayLandingRunningAtTheRadiusTheRuleTakes) {
  const tilted_rotor& d = GetParam();
  std::string text = edited(ROTOR, {{"semi-length, ft", 0, d.radius}, {"vert cant 0", 0, "80.0"}});
  const int loaded = load_acf_text(text);
  const std::string said = std::string(load_plane_error(0)) + "\n" + load_plane_error(1);
  if (d.refused) {
    ASSERT_EQ(loaded, 0) << "passed by the rule";
    EXPECT_NE(said.find(SLIDING_ON_ITS_SKIDS), std::string::npos) << said;
    EXPECT_NE(said.find("on its take-off run or in landing"), std::string::npos) << said;
    const size_t at = said.find(NAMED_BOUND);
    ASSERT_NE(at, std::string::npos) << said;
    const size_t from = at + std::strlen(NAMED_BOUND);
    const std::string bound = said.substr(from, said.find(" ft", from) - from);
    set_acf_value(text, "semi-length, ft", bound, 0);
    ASSERT_EQ(load_acf_text(text), 1) << bound << " ft: " << load_plane_error(0) << "\n" << load_plane_error(1);
  } else {
    ASSERT_EQ(loaded, 1) << said;
  }
  for (const float dt : test_pilot::STEPS)
    for (const bool full : {false, true}) {
      SCOPED_TRACE(testing::Message() << "step " << dt << " s" << (full ? ", full" : ", light"));
      land_running(dt, full, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, TiltedRotor, testing::Values(tilted_rotor{"40.0", true}, tilted_rotor{"30.0", false}),
                         [](const testing::TestParamInfo<tilted_rotor>& info) {
                           return test_name_of(info.param.radius) + (info.param.refused ? "Refused" : "Passed");
                         });

}  // namespace
