// Every length, arm and size of each sample aircraft at the ends of its Hullsmith field and at the
// loader's bound, one at a time, flown at the program's time steps: the load refuses the design
// with a message, or the aircraft flies a few seconds with its state finite, its speed bounded
// and its panel drawn. The sanitizers of the test build catch a value that reaches a conversion
// unbounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "HL_FILE_acf.h"
#include "HL_FUNCT_flyable.h"
#include "HL_TYPES.h"
#include "flight_step.h"
#include "load_plane.h"
#include "panel.h"
#include "load_folder_fixture.h"
#include "panel_fixture.h"
#include "start_states.h"
#include "test_load_support.h"
#include "test_support.h"

namespace {

// A value of the file: its label, which of the lines so labelled, and its Hullsmith field's ends.
struct design_field {
  const char* label;
  int nth;
  float lo, hi;
};

// The loader's bound on every length (ft).
constexpr float LOADER_BOUND = 1000.0f;
// Hullsmith's length fields: four digits with one decimal, signed or not; the propeller's radius
// and its blade chord (shown in inches) three digits.
constexpr float SIGNED_LO = -999.9f, FIELD_HI = 999.9f;
constexpr float RADIUS_LO = 0.1f, RADIUS_HI = 99.9f;
constexpr float BLADE_CHORD_HI = 99.9f / 12.0f;

// The part sections' labels; nth is the part's number.
void add_part(std::vector<design_field>& f, int EN, bool disc, bool signed_y) {
  f.push_back({"semi-length, ft", EN, disc ? RADIUS_LO : 0.0f, disc ? RADIUS_HI : FIELD_HI});
  f.push_back({"cr, ft", EN, 0.0f, disc ? BLADE_CHORD_HI : FIELD_HI});
  f.push_back({"ct, ft", EN, 0.0f, disc ? BLADE_CHORD_HI : FIELD_HI});
  f.push_back({"long arm, ft", EN, SIGNED_LO, FIELD_HI});
  f.push_back({"lat  arm, ft", EN, signed_y ? SIGNED_LO : 0.0f, FIELD_HI});
  f.push_back({"vert arm, ft", EN, SIGNED_LO, FIELD_HI});
}

void add_whole(std::vector<design_field>& f, bool skid) {
  for (const char* l : {"pe long arm, pos aft", "pe lat arm, pos right", "pe vert arm, pos up", "long cg", "vert cg"})
    f.push_back({l, 0, SIGNED_LO, FIELD_HI});
  if (skid) {
    f.push_back({"skidx", 0, SIGNED_LO, FIELD_HI});
    f.push_back({"skidy", 0, 0.0f, FIELD_HI});
    f.push_back({"skidz", 0, SIGNED_LO, FIELD_HI});
    f.push_back({"skidl", 0, 0.0f, FIELD_HI});
    return;
  }
  for (const char* l : {"ngear long arm", "ngear vert arm", "mgear long arm", "mgear vert arm"})
    f.push_back({l, 0, SIGNED_LO, FIELD_HI});
  f.push_back({"mgear lat  arm", 0, 0.0f, FIELD_HI});
}

std::vector<design_field> fields_of(const std::string& file) {
  std::vector<design_field> f;
  if (file == test_pilot::ROTOR) {
    add_part(f, 0, true, false);
    add_part(f, 1, true, true);
    for (int EN : {9, 10}) add_part(f, EN, false, EN == 10);
    add_whole(f, true);
    return f;
  }
  if (file != test_pilot::TWINJET) add_part(f, 0, true, false);
  for (int EN : {5, 9, 10}) add_part(f, EN, false, false);
  if (file == test_pilot::TWINJET)
    for (int EN : {0, 1}) {
      f.push_back({"long arm, ft", EN, SIGNED_LO, FIELD_HI});
      f.push_back({"lat  arm, ft", EN, SIGNED_LO, FIELD_HI});
      f.push_back({"vert arm, ft", EN, SIGNED_LO, FIELD_HI});
    }
  add_whole(f, false);
  return f;
}

struct extremes_case {
  const char* file;
  float dt;
};

class DesignExtremes : public SampleInLoadFolder, public testing::WithParamInterface<extremes_case> {
 protected:
  // Refused with a message, or flown for a few seconds from the runway with full power (the
  // helicopter's collective half up) and the panel drawn; a flight that goes bad fails the test.
  void refused_or_flown(const std::string& text, float dt, int& refused, int& flown) {
    if (!load_acf_text(text)) {
      EXPECT_STRNE(load_plane_error(0), "");
      refused++;
      return;
    }
    flown++;
    log.clear();
    start_on_runway();
    msc.startup_done = 1;
    test_pilot::set_step(dt);
    usr.panel_hidden = 0;
    reset_flight_instruments();
    usr.brakes = 0;
    float fastest = 0;
    fly(2.0f, [&fastest](test_pilot::stick& s) {
      s.throttle = pln.is_heli ? 0.5f : 1.0f;
      updatepanel();
      fastest = std::fmax(fastest, flt.tas);
    });
    // From rest, a few seconds at full power stay below the never-exceed speed.
    const float bound = std::fmax(pln.Vne * con.ktstomsc, 50.0f);
    EXPECT_LT(fastest, bound) << "the true airspeed reached " << fastest << " m/s";
  }
};

TEST_P(DesignExtremes, EveryLengthAtItsFieldEndsAndTheLoadersBoundIsRefusedOrFlown) {
  const extremes_case& c = GetParam();
  const std::string original = read_file(std::string(SUITE_DIR) + "/" + c.file);
  ASSERT_FALSE(original.empty());
  int refused = 0, flown = 0;
  for (const design_field& f : fields_of(c.file)) {
    std::vector<float> values = {f.lo, f.hi, LOADER_BOUND};
    if (f.lo < 0) values.push_back(-LOADER_BOUND);
    for (float v : values) {
      char text[32];
      std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
      SCOPED_TRACE(std::string(f.label) + " #" + std::to_string(f.nth) + " = " + text);
      std::string variant = original;
      set_acf_value(variant, f.label, text, f.nth);
      refused_or_flown(variant, c.dt, refused, flown);
    }
  }
  RecordProperty("refused", refused);
  RecordProperty("flown", flown);
  EXPECT_GT(flown, 0);
}

std::vector<extremes_case> all_cases() {
  std::vector<extremes_case> cases;
  for (const char* file : {test_pilot::TRAINER, test_pilot::FLOATPLANE, test_pilot::TWINJET, test_pilot::ROTOR})
    for (float dt : test_pilot::STEPS) cases.push_back({file, dt});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Samples, DesignExtremes, testing::ValuesIn(all_cases()),
                         [](const testing::TestParamInfo<extremes_case>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name + "_step" + std::to_string(static_cast<int>(info.param.dt * 1000 + 0.5f));
                         });

}  // namespace

namespace {

class AreaMapLimits : public test_pilot::TestPilot, public testing::WithParamInterface<float> {};

// The helicopter started from the area map at the lowest and at the highest height and speed it
// offers: from rest on the ground, and at the ceiling at the top speed.
TEST_P(AreaMapLimits, TheHelicopterFliesFromBothEnds) {
  ASSERT_TRUE(load(test_pilot::ROTOR));
  for (const bool top : {false, true}) {
    SCOPED_TRACE(top ? "at the ceiling and the top speed" : "on the ground from rest");
    start_in_air(0, 0);
    test_pilot::set_step(GetParam());
    usr.sit_y = top ? FLIGHT_CEILING_FT * 0.3048f : ground;
    usr.sit_v = top ? FLIGHT_SPEED_MAX : 0.0f;
    set_fltvars(START_POSITION);
    controls.throttle = 0.5f;
    log.clear();
    float fastest = 0;
    EXPECT_TRUE(fly(top ? 10.0f : 3.0f, [&](test_pilot::stick&) { fastest = std::fmax(fastest, flt.tas); }));
    EXPECT_LE(fastest, 1.05f * FLIGHT_SPEED_MAX);
  }
}

// Hovering and climbing where the air is thin, the rotors meet little air to push: their wash
// stays within what any rotor drives, and the helicopter within any flight.
TEST_P(AreaMapLimits, TheRotorsWashStaysBoundedInThinAir) {
  ASSERT_TRUE(load(test_pilot::ROTOR));
  for (const float feet : {40000.0f, 150000.0f, 250000.0f})
    for (const float collective : {0.5f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << feet << " ft, collective " << collective);
      start_in_air(0, 0);
      test_pilot::set_step(GetParam());
      usr.sit_y = feet * 0.3048f;
      usr.sit_v = 0;
      set_fltvars(START_POSITION);
      controls.throttle = collective;
      float strongest_wash = 0, fastest_climb = 0;
      EXPECT_TRUE(fly(10.0f, [&](test_pilot::stick&) {
        for (int p = 0; p < 2; p++) {
          strongest_wash = std::fmax(strongest_wash, std::fabs(flt.propwash[p]));
          for (float ring : flt.ring_wash[p]) strongest_wash = std::fmax(strongest_wash, std::fabs(ring));
        }
        fastest_climb = std::fmax(fastest_climb, flt.vu);
      }));
      // Three times the speed of sound, which no rotor's wash comes near.
      EXPECT_LT(strongest_wash, 1000.0f);
      EXPECT_LT(fastest_climb, 100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AreaMapLimits, testing::ValuesIn(test_pilot::STEPS),
                         [](const testing::TestParamInfo<float>& info) {
                           return "step" + std::to_string(static_cast<int>(info.param * 1000 + 0.5f));
                         });

}  // namespace

namespace {

// A refusal states the simulator's own limit, shows the refused value on the far side of the limit
// it shows however close to it the value lies, and names the window where the value is set.
TEST(RuleRefusals, AtTheirBoundsTheValueShownLiesBeyondTheLimitShown) {
  // Words in the first line the refused value follows, and words in the second the limit follows.
  struct shown_pair {
    const char* value_after;
    const char* limit_after;
  };
  struct refusal_case {
    const char* what;
    const char* file;
    void (*edit)(planestruct&);
    bool above;  // refused above its limit, else below it
    std::vector<shown_pair> shown;
    const char* window;
    const char* said = "";  // words of the first line, the value as it is written
  };
  // The flying surfaces' area (sq ft) as the rule sums it.
  const auto surface_area = [](const planestruct& p) {
    double area = 0;
    for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
      if (p.semilen[EN] * 0.3048f > 0.05f) area += std::fabs(p.semilen[EN]) * 0.5 * (p.Croot[EN] + p.Ctip[EN]);
    return area;
  };
  static double wing_area = 0;
  const refusal_case cases[] = {
      // 3135 lb on 31353 sq ft of disc is 0.09999 lb per square foot, 0.1000 to four decimals.
      {"a 99.9-ft propeller on 3135 lb", test_pilot::TRAINER,
       [](planestruct& p) {
         p.m_empty = 3135;
         p.m_max = 4000;
         p.semilen[0] = 99.9f;
         p.omegamax = 213;
         p.omegamin = 100;
       },
       false,
       {{" is ", "of less than "}, {"An empty weight of ", "at least "}},
       "the Props window"},
      {"wings and tails a millionth short of their least weight", test_pilot::TRAINER,
       [](planestruct& p) {
         p.pmax = 10;
         p.m_empty = static_cast<float>(FLYABLE_LOADING_LEAST * wing_area * (1 - 1e-6));
       },
       false,
       {{" is ", "of less than "}, {"An empty weight of ", "at least "}},
       "the Wing 1, Wing 2, Horizontal Stabilizer, Vertical Stabilizer 1 and Vertical Stabilizer 2 windows"},
      // 12 lb on 240.15 sq ft is 0.049969 lb per square foot: 0.0500 to four decimals, so five.
      {"the trainer's wings of 19.2 ft and 5.29 ft root chord on 12 lb", test_pilot::TRAINER,
       [](planestruct& p) {
         for (int EN : {4, 5}) {
           p.semilen[EN] = 19.2f;
           p.Croot[EN] = 5.29f;
         }
         p.pmax = 10;
         p.m_empty = 12;
       },
       false,
       {{" is ", "of less than "}, {"An empty weight of ", "at least "}},
       "the Wing 1, Wing 2, Horizontal Stabilizer, Vertical Stabilizer 1 and Vertical Stabilizer 2 windows",
       "An empty weight of 12 lb on 240 sq ft of wings and tails is 0.04997 lb per square foot!"},
      {"rotors a millionth short of their least weight", test_pilot::ROTOR,
       [](planestruct& p) {
         const double disc = 3.141592653589793 * (p.semilen[0] * p.semilen[0] + p.semilen[1] * p.semilen[1]);
         p.m_empty = static_cast<float>(FLYABLE_DISC_LOADING_LEAST * disc * (1 - 1e-6));
         p.pmax = 1;
       },
       false,
       {{" is ", "of less than "}},
       "the Main Rotor and Tail Rotor windows"},
      // 80 times 1450.015 lb is 116001.2 lb; 116001.3 lb would read 116001 as a whole number.
      {"rockets a tenth of a pound too strong", test_pilot::TRAINER,
       [](planestruct& p) {
         p.m_empty = 1450.015f;
         p.jatodur = 8;
         p.jatothrust = 116001.3f;
       },
       true,
       {{"JATO thrust of ", "here at most "}},
       "the Expert menu's Special Controls window"},
      // A limit of about 360000.2 ft-lb, and a roll moment of 360000.4 that would read as 360000.
      {"puffers a fifth of a foot-pound too strong", test_pilot::TRAINER,
       [](planestruct& p) {
         const double size = aircraft_size_ft(p);
         p.m_empty = static_cast<float>(360000.2 / (FLYABLE_PUFFER_WEIGHTS * size));
         p.m_max = p.m_empty;
         const double most = FLYABLE_PUFFER_WEIGHTS * p.m_empty * size;
         p.puffL = static_cast<float>(std::floor(most) + 0.4);
       },
       true,
       {{"roll moment of ", "here at most "}},
       "the Expert menu's VTOL Controls window"},
      {"a helicopter's puffers too strong", test_pilot::ROTOR, [](planestruct& p) { p.puffN = 999999; }, true,
       {{"yaw moment of ", "here at most "}},
       "the Weight & Balance window; no window holds a helicopter's puffer moments"},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.what);
    static planestruct design;
    ASSERT_EQ(read_aircraft_file((std::string(SUITE_DIR) + "/" + c.file).c_str(), &design, ACF_FOR_DESIGN), 1);
    wing_area = surface_area(design);
    c.edit(design);
    std::string lines[4];
    ASSERT_EQ(aircraft_flight_fault(design, lines), 1);
    const std::string said = lines[0] + "\n" + lines[1] + "\n" + lines[2];
    EXPECT_EQ(lines[1].rfind("Aviotra does not fly ", 0), 0u) << said;
    EXPECT_NE(lines[2].find(c.window), std::string::npos) << said;
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << said;
    for (const shown_pair& pair : c.shown) {
      const size_t value_at = lines[0].find(pair.value_after), limit_at = lines[1].find(pair.limit_after);
      EXPECT_NE(value_at, std::string::npos) << said;
      EXPECT_NE(limit_at, std::string::npos) << said;
      if (value_at == std::string::npos || limit_at == std::string::npos) continue;
      const double value = std::strtod(lines[0].c_str() + value_at + std::strlen(pair.value_after), nullptr);
      const double limit = std::strtod(lines[1].c_str() + limit_at + std::strlen(pair.limit_after), nullptr);
      if (c.above)
        EXPECT_GT(value, limit) << said;
      else
        EXPECT_LT(value, limit) << said;
    }
  }
}

}  // namespace

namespace {

class SaveRule : public test_pilot::TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    enter_load_folder("save-rule");
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0);
  }
  void TearDown() override {
    leave_load_folder();
    TestPilot::TearDown();
  }
};

// What the simulator refuses to fly, the designer's save writes all the same, and names in the same
// words: the rule, the load and the file saved and read back agree. The samples are refused by none.
TEST_F(SaveRule, TheDesignerSavesWhatTheSimulatorRefusesAndSaysWhy) {
  const struct {
    const char* file;
    const char* label;
    int nth;
    const char* value;
    const char* named;
    // Values set before it, as "label=value" of the first line so labelled.
    std::vector<std::pair<const char*, const char*>> before = {};
  } cases[] = {
      {test_pilot::ROTOR, "long arm, ft", 1, "999.9", "tail rotor, set in the Rotor System window"},
      {test_pilot::ROTOR, "long arm, ft", 1, "-999.9", "tail rotor, set in the Rotor System window"},
      {test_pilot::ROTOR, "semi-length, ft", 1, "1000.0", "tail rotor would move"},
      {test_pilot::ROTOR, "cr, ft", 1, "1000.0", "blade chord of 1000 ft for the tail rotor"},
      {test_pilot::ROTOR, "puffer N", 0, "999999", "puffer yaw moment of 999999 ft-lb"},
      {test_pilot::FLOATPLANE, "semi-length, ft", 0, "99.9", "radius 99.9 ft at 2700 rpm"},
      {test_pilot::TRAINER, "long arm, ft", 0, "900.0", "Engine 1, set in the Engines window at x 900.0"},
      {test_pilot::TRAINER, "mgear lat  arm", 0, "999.9", "main gear, set in the Landing Gear window"},
      {test_pilot::TRAINER, "semi-length, ft", 0, "1000.1", "length of 1000.1 ft for the propeller 1"},
      {test_pilot::TRAINER, "max power", 0, "99999.9", "more than the whole empty weight of 1450 lb"},
      // A helicopter's engine is set in its Engine window.
      {test_pilot::ROTOR, "empty weight", 0, "50",
       "whole empty weight of 50 lb!\nLower the engine's power in the Engine window, or raise"},
      {test_pilot::TRAINER, "JATO thrust", 0, "9999999", "JATO thrust of 9999999 lb for an empty weight of 1450 lb",
       {{"JATO duration", "10"}}},
      // Weighed at the empty weight, which the weight window flies, however heavy the maximum.
      {test_pilot::TRAINER, "JATO thrust", 0, "200000", "does not fly rockets pushing harder than 80 times the empty",
       {{"max weight", "9999999"}, {"JATO duration", "8"}}},
      {test_pilot::TRAINER, "puffer L", 0, "999999",
       "puffer roll moment of 999999 ft-lb for an empty weight of 1450 lb!\nAviotra does not fly reaction jets",
       {{"max weight", "9999999"}}},
      {test_pilot::TRAINER, "empty weight", 0, "10", "An empty weight of 10 lb on 229 sq ft of wings and tails",
       {{"max weight", "229"}, {"max power", "20.0"}}},
      {test_pilot::TRAINER, "semi-length, ft", 0, "99.9", "on 31353 sq ft of propeller and rotor discs",
       {{"rpm hi", "213"}, {"rpm lo", "100"}, {"rpm hi green", "213"}, {"rpm lo green", "100"}}},
      // A propeller that reaches the ground as the trainer stands, its hub 4.0 ft over the wheels; the
      // longest the rule takes leaves room for what the gear gives in a landing.
      {test_pilot::TRAINER, "semi-length, ft", 0, "4.2",
       "The blade tips of the propeller reach 0.20 ft below the ground as the aircraft stands at rest on its wheels "
       "at its maximum weight (pitch 0.0 deg)!\nIt would strike the ground at every start on land"},
      {test_pilot::TRAINER, "semi-length, ft", 0, "3.6",
       "The blade tips of the propeller clear the ground by only 0.40 ft as the aircraft stands at rest on its "
       "wheels at its maximum weight (pitch 0.0 deg)!\nIt would strike the ground on its take-off run or in landing: "
       "a propeller must clear the ground at rest by what the gear gives in a landing at 1.5 m/s of sink (0.44 ft "
       "here), and its radius (3.6 ft, set in the Props window) may be at most 3.5 ft."},
      // The float trainer on land rests on its floats.
      {test_pilot::FLOATPLANE, "semi-length, ft", 0, "7.5",
       "It would strike the ground wherever it is set down on land"},
      // The remedy names the wheel whose lowering lifts the tips: the nose wheel where the main wheels
      // set lower pitch the nose down, the main wheels of a taildragger.
      {test_pilot::TRAINER, "mgear vert arm", 0, "-4.1",
       "(pitch -1.2 deg)!\nIt would strike the ground on its take-off run or in landing: a propeller must clear the "
       "ground at rest by what the gear gives in a landing at 1.5 m/s of sink (0.44 ft here), and its radius (3.5 ft, "
       "set in the Props window) may be at most 3.4 ft.\nGo into Hullsmith and shorten the propeller's radius in the "
       "Props window, raise its hub in the Engines window or lower the nose wheel in the Landing Gear window.",
       {{"semi-length, ft", "3.5"}}},
      {test_pilot::TRAINER, "semi-length, ft", 0, "4.5", "or lower the main wheels in the Landing Gear window.",
       {{"ngear long arm", "22.0"}, {"ngear vert arm", "-1.5"}, {"mgear long arm", "6.0"}}},
      // What the simulator has always refused, and the designer's fields can hold.
      {test_pilot::TRAINER, "Vso", 0, "0", "You entered a Vso of zero!"},
      {test_pilot::TRAINER, "rpm lo", 0, "9999", "idle rpm greater then the maximum"},
      {test_pilot::TRAINER, "empty weight", 0, "9999999", "empty weight that is greater than the maximum"},
      {test_pilot::TRAINER, "cr, ft", 4, "0.0", "chord of zero or less for the left wing 1"},
      {test_pilot::TWINJET, "spool time", 0, "0", "jet spool-up time of zero"},
      {test_pilot::ROTOR, "skidl", 0, "0.0", "skid length of zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.label + " = " + c.value);
    std::string text = read_file(std::string(SUITE_DIR) + "/" + c.file);
    for (const auto& [label, value] : c.before) set_acf_value(text, label, value);
    set_acf_value(text, c.label, c.value, c.nth);
    EXPECT_EQ(load_acf_text(text), 0);
    std::string refused;
    for (int line = 0; line < 4; line++) refused += std::string(load_plane_error(line)) + "\n";
    EXPECT_NE(refused.find(c.named), std::string::npos) << refused;

    // The same design in the designer's record: the rule gives the load's words, and the save
    // writes it whole.
    static planestruct design;
    ASSERT_EQ(read_aircraft_file((load_folder() + "Test.acf").c_str(), &design, ACF_FOR_DESIGN), 1);
    const planestruct flown = pln;
    copy_aircraft_file_members(&design, &pln);
    std::snprintf(pln.C_file, sizeof pln.C_file, "Test.acf");
    std::string lines[4];
    EXPECT_EQ(aircraft_flight_fault(pln, lines), 1);
    for (int line = 0; line < 4; line++) EXPECT_EQ(lines[line], load_plane_error(line));
    const std::string saved = load_folder() + "Saved.acf";
    EXPECT_EQ(write_aircraft_file(saved.c_str()), 1) << aircraft_file_error(2);
    // Read back, the saved design is refused for the same cause: nothing of it was lost or mended.
    static planestruct reread;
    ASSERT_EQ(read_aircraft_file(saved.c_str(), &reread, ACF_FOR_DESIGN), 1);
    std::snprintf(reread.C_file, sizeof reread.C_file, "%s", pln.C_file);
    std::string again[4];
    EXPECT_EQ(aircraft_flight_fault(reread, again), 1);
    EXPECT_EQ(again[0], lines[0]);
    pln = flown;
  }
  // The samples as they are fly.
  for (const char* file : {test_pilot::TRAINER, test_pilot::FLOATPLANE, test_pilot::TWINJET, test_pilot::ROTOR}) {
    static planestruct design;
    ASSERT_EQ(read_aircraft_file((std::string(SUITE_DIR) + "/" + file).c_str(), &design, ACF_FOR_FLIGHT), 1);
    std::string lines[4];
    EXPECT_EQ(aircraft_flight_fault(design, lines), 0) << file << ": " << lines[0];
  }
}

}  // namespace
