// The checks at the end of a load, each reached by a small change to the sample aircraft, the
// attitude warning, and the geometry report with its downwash map and factors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "HL_TYPES.h"
#include "accumulators.h"
#include "geometry_report.h"
#include "load_plane.h"
#include "plat_box.h"
#include "test_load_support.h"

namespace {

// The x of radial 0 of fuselage station s (the first body in the file).
void set_fuselage_x(std::string& text, int s, const char* x) {
  // The first match is taken, which is why the edit lands in the first body of the file.
  const std::string tag = " [" + std::to_string(s) + "][0]";
  const size_t at = text.find(tag);
  // ASSERT in a helper returns from the helper only. The caller carries on with unedited text,
  // though the test is already marked as failed.
  ASSERT_NE(at, std::string::npos);
  // The x value opens the line that carries the tag, so step back to the preceding newline. If
  // there is none, npos + 1 wraps to 0, the start of the text.
  const size_t start = text.rfind('\n', at) + 1;
  // Exactly 8 characters are overwritten. Callers pass a string of that width, such as "  0.0000",
  // to keep the columns after it in place.
  text.replace(start, 8, x);
}

// Turns the sample into a jet. A caller aiming at a check other than (f) must also clear the "fuse
// in propwash" flag, because jets with that flag set are refused there.
void jets(std::string& t) {
  set_acf_value(t, "engine type", "3");
  set_acf_value(t, "spool time", "5");
  set_acf_value(t, "max thrust", "3000");
}

// Gives vectored thrust together with pitch and roll cyclic, which satisfies check (g). Cases (j)
// and (k) rely on this to get as far as their own check, while the first (g) case takes the roll
// part away again.
void vectored(std::string& t) {
  set_acf_value(t, "vectored thrust, 0/1", "1");
  set_acf_value(t, "elevcyclic", "5");
  set_acf_value(t, "ailncyclic", "5");
}

class GeometryChecks : public testing::Test {
 protected:
  void SetUp() override {
    enter_load_folder(testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
  }
  void TearDown() override { leave_load_folder(); }
};

struct check_case {
  const char* name;
  // Changes the text in place. Each case receives its own copy of the sample, so edits do not add
  // up from case to case.
  std::function<void(std::string&)> edit;
  const char* first_line;
  const char* next_lines[3] = {};  // checked where given
};

TEST_F(GeometryChecks, EachCheckRefusesWithItsMessage) {
  // Each edit should bring just one check into play, so settings that would trip a different one
  // are put right in the same edit. The letters name the checks.
  const check_case cases[] = {
      {"(a) neighbouring stations at one x", [](std::string& t) { set_fuselage_x(t, 1, "  0.0000"); },
       "You have entered a fuselage with at least two sections at the same station!"},
      {"(b) glass panel with moving map",
       [](std::string& t) {
         set_acf_value(t, "paneltype", "2");
         set_acf_value(t, "layout type", "3");
       },
       "You have indicated in 'Hullsmith' that this aircraft has a GLASS PANEL."},
      {"(b) glass panel with weather radar",
       [](std::string& t) {
         set_acf_value(t, "paneltype", "2");
         set_acf_value(t, "layout type", "6");
       },
       "You have indicated in 'Hullsmith' that this aircraft has a GLASS PANEL."},
      {"(c) empty above maximum", [](std::string& t) { set_acf_value(t, "empty weight", "2400"); },
       "You have selected an empty weight that is greater than the maximum weight for this airplane!"},
      {"(d) stabilator with trim",
       [](std::string& t) {
         // The sample has elevators, so this aircraft breaks rule (e) as well, and both messages
         // open with the same line. The three further lines show that it was the trim that was
         // reported.
         set_acf_value(t, "hstabtype (0=stabilizer,trimmable or not, 1=stabilator)", "1");
         set_acf_value(t, "flying stabilizer maximum trim deflection", "3.0");
       },
       "There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR.",
       {"You select the tail type for your airplane in the Hullsmith Horizontal Stabilizer screen.",
        "If you select a tail-type of STABILATOR, you may NOT enter a STABILIZER trim. (Trim is automatically 40% for "
        "stabilators).",
        "You have selected a trim, though. Go into Hullsmith and set the STABILIZER trim to 0, or set the tail-type to "
        "STABILIZER."}},
      {"(e) stabilator with elevators",
       [](std::string& t) { set_acf_value(t, "hstabtype (0=stabilizer,trimmable or not, 1=stabilator)", "1"); },
       "There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR."},
      {"(f) fuselage in propwash of jets",
       [](std::string& t) {
         jets(t);
         set_acf_value(t, "fuse in propwash 0/1", "1");
       },
       "You have selected the fuselage as being in propwash, yet there are no propellers on this aircraft!"},
      {"(g) vectored propellers without roll control",
       [](std::string& t) {
         // Pitch cyclic stays at 5 from vectored(), so this shows that one axis of control is not
         // enough without puffers.
         vectored(t);
         set_acf_value(t, "ailncyclic", "0");
       },
       "This aircraft has vectored thrust, but does NOT have pitch and roll cyclic deflections or puffers!"},
      {"(g) vectored jets without puffers",
       [](std::string& t) {
         // With jets the puffers have to provide the control. Only puffer M is given here, and one
         // moment of the two does not satisfy the check.
         jets(t);
         set_acf_value(t, "fuse in propwash 0/1", "0");
         set_acf_value(t, "vectored thrust, 0/1", "1");
         set_acf_value(t, "puffer M", "500");
       },
       "The puffer moments in pitch and roll are zero."},
      {"(h) no flying surfaces",
       [](std::string& t) {
         // For this label the occurrence number equals the part number, so the loop zeroes both
         // halves of wing 1 and of the stabilizer, and the first vertical tail.
         for (int EN : {4, 5, 8, 9, 10}) set_acf_value(t, "semi-length, ft", "0.0", EN);
       },
       "This aircraft has no flying surfaces!"},
      {"(j) canted engine with vectored thrust",
       [](std::string& t) {
         vectored(t);
         set_acf_value(t, "vert cant 0", "5.0");
       },
       "This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not currently "
       "supported."},
      {"(k) vectored thrust with variable sweep",
       [](std::string& t) {
         vectored(t);
         set_acf_value(t, "variable sweep", "1", 4);
       },
       "Aircraft has vectored thrust and variable-sweep wing or stabilizer!"},
      {"(l) automatic sweep without variable sweep",
       [](std::string& t) { set_acf_value(t, "auto wing-sweep with flaps", "1"); },
       "Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep automatically "},
      {"(m) both wheels behind the CG", [](std::string& t) { set_acf_value(t, "ngear long arm", "8.0"); },
       "The center of gravity is not between the nose gear and the main gear!"},
      {"(m) nose wheel at the CG", [](std::string& t) { set_acf_value(t, "ngear long arm", "7.6"); },
       "The center of gravity is not between the nose gear and the main gear!"},
      {"(m) wheels at one station", [](std::string& t) { set_acf_value(t, "ngear long arm", "9.0"); },
       "The center of gravity is not between the nose gear and the main gear!"},
      {"(n) skid behind the CG",
       [](std::string& t) {
         // Arms are positive aft and the center of gravity is at 7.6 ft, so a skid running from
         // 8.0 to 13.0 ft lies wholly behind it.
         set_acf_value(t, "pln.skidEQ", "1");
         set_acf_value(t, "skidx", "8.0");
         set_acf_value(t, "skidl", "5.0");
       },
       "The center of gravity is not between the front and back of the skid!"},
      {"(o) idle above maximum rpm", [](std::string& t) { set_acf_value(t, "rpm lo", "3000"); },
       "You entered an idle rpm greater then the maximum engine rpm in Hullsmith!"},
      {"(o) idle at maximum rpm", [](std::string& t) { set_acf_value(t, "rpm lo", "2700"); },
       "You entered an idle rpm greater then the maximum engine rpm in Hullsmith!"},
      {"(p) helicopter with jets",
       [](std::string& t) {
         // This assignment replaces the whole text, so it must come before the other edits or they
         // would be lost.
         t = helicopter_text();
         jets(t);
         set_acf_value(t, "fuse in propwash 0/1", "0");
       },
       "You are using a jet engine on this helicopter!"},
      {"(p) helicopter without engines",
       [](std::string& t) {
         t = helicopter_text();
         set_acf_value(t, "number engines", "0");
         // Without engines there is no propeller either, so the flag is cleared to keep the
         // propwash question out of this case.
         set_acf_value(t, "fuse in propwash 0/1", "0");
       },
       "You have selected no engines for your helicopter!"},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sample_aircraft_text();
    c.edit(text);
    // The report already holds the break-down from SetUp. Remembering its length lets the search
    // below look only at what this load appends.
    const size_t written = load_report_text().size();
    EXPECT_EQ(load_acf_text(text), 0);
    EXPECT_STREQ(load_plane_error(0), c.first_line);
    for (int line = 1; line <= 3; line++) {
      // Entries left out of the initializer are null pointers, which means that line of the
      // message is not compared.
      if (c.next_lines[line - 1]) {
        EXPECT_STREQ(load_plane_error(line), c.next_lines[line - 1]);
      }
    }
    // The checks come before this pass writes anything.
    EXPECT_EQ(load_report_text().find("ELEMENT BREAK-DOWN:", written), std::string::npos);
    // After a refusal pln must still name the aircraft loaded before, not the rejected one.
    EXPECT_STREQ(pln.C_file, SAMPLE_AIRCRAFT);
  }
}

TEST_F(GeometryChecks, WhatTheChecksLetThrough) {
  // These are near neighbours of the refused cases, there to catch a check that has become too
  // strict. first_line is not looked at here, hence the empty strings.
  const check_case cases[] = {
      {"vectored propellers with pitch cyclic and puffers",
       [](std::string& t) {
         vectored(t);
         // The same roll setting as in the refused (g) case; the puffers added below are what
         // makes it acceptable.
         set_acf_value(t, "ailncyclic", "0");
         set_acf_value(t, "puffer L", "500");
         set_acf_value(t, "puffer M", "500");
       },
       ""},
      // The propeller raised clear of the ground the skid tips the nose down to.
      {"skid beginning at the CG",
       [](std::string& t) {
         set_acf_value(t, "vert arm, ft", "5.0");
         set_acf_value(t, "pln.skidEQ", "1");
         // A skid starting exactly at the center of gravity is accepted, whereas a nose wheel at
         // 7.6 ft is refused: the two checks treat their limit differently.
         set_acf_value(t, "skidx", "7.6");
         set_acf_value(t, "skidz", "-4.0");
         set_acf_value(t, "skidl", "5.0");
       },
       ""},
      {"stations at one x that are not neighbours", [](std::string& t) { set_fuselage_x(t, 2, "  0.0000"); }, ""},
      {"stabilator without elevators or trim",
       [](std::string& t) {
         set_acf_value(t, "hstabtype (0=stabilizer,trimmable or not, 1=stabilator)", "1");
         // Changing the tail type alone is refused under (e), so the elevators have to go in the
         // same edit.
         replace_text(t, "1 1 1 1  elev", "0 0 0 0  elev");
       },
       ""},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sample_aircraft_text();
    c.edit(text);
    EXPECT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  }
}

TEST_F(GeometryChecks, SteepRestingAttitudeOnlyWarns) {
  // The two heights tip the aircraft in opposite directions, so both signs of the angle are tried.
  for (const char* height : {"6.0", "-15.0"}) {
    SCOPED_TRACE(height);
    std::string text = sample_aircraft_text();
    // A tail wheel far above (or below) the main wheels: about 33 degrees either way; the propeller
    // raised clear of the ground the nose then points at.
    set_acf_value(text, "vert arm, ft", "10.0");
    set_acf_value(text, "ngear long arm", "25.0");
    set_acf_value(text, "mgear long arm", "6.5");
    set_acf_value(text, "ngear vert arm", height);
    // The box count runs on across loads, so the test compares the difference rather than the
    // total.
    const int boxes = plat_box_count();
    EXPECT_EQ(load_acf_text(text), 1) << load_plane_error(0);
    EXPECT_EQ(plat_box_count() - boxes, 1);
    // rfind with position 0 can match only at the very start, so this is a "begins with" test that
    // leaves the rest of the text open.
    EXPECT_EQ(plat_last_box_text().rfind("This thing sits on the ground with an excessive attitute.", 0), 0u);
    // A nose-down attitude is stored just below 360, so it is folded to a signed angle first: 327
    // becomes -33, whose size is 33. Without that step a slight -1, stored as 359, would pass as
    // steep.
    EXPECT_GT(std::fabs(pln.the_eqlbm > 180 ? pln.the_eqlbm - 360 : pln.the_eqlbm), 30.0f);
  }
}

TEST_F(GeometryChecks, ReportOfTheSample) {
  const std::string report = load_report_text();
  // The pieces are matched with their exact spacing because the report is laid out in columns. The
  // wing figures follow from the sample: 1.4539 is printed as 1.45, and the taper ratio is 4.3 /
  // 5.3 = 0.81.
  for (const char* part :
       {"\n\nx location positive aft      x force positive forwards    pitch/alpha pos nose up\n",
        "roll  cyclic prop pitch            positive request nose right      \n\n",
        "\nELEMENT BREAK-DOWN:\n\n             ----------------area   ----------mac\n",
        "left wing1:    1.45 square meters     1.59 meters\n             ",
        "prop1:       ", "vstb1:       ",
        "Based on fuselage geometry:\n   The frontal area of the fuselage is  1.2 square meters.\n",
        "These dimensions, like all dimensions in this output file, are with respect to the C.G.!\n\n",
        "DOWNWASH SITUATION:  W1=wing 1\n                     W2=wing 2\n                     HS=horizontal "
        "stabilizer\n\n",
        "Based on the left  wing number one AR of 7.50,\n                             TR of 0.81,\n",
        "the downwash of the left  wing number one on the left  horizontal stab will be "})
    EXPECT_NE(report.find(part), std::string::npos) << part;
  // Parts the aircraft does not have must be left out of the report, not listed with zero size.
  EXPECT_EQ(report.find("vstb2:"), std::string::npos);
  EXPECT_EQ(report.find("nacelles"), std::string::npos);
}

TEST_F(GeometryChecks, DownwashOfTheWingOnTheTail) {
  // Every stabilizer element lies closer to the centre line than the wing's length.
  for (int el = 0; el < 4; el++) {
    // The indices are the washing surface, the washed surface and the element of the latter. Wash
    // stays on its own side, 4 onto 8 and 5 onto 9, and goes only from front to rear.
    EXPECT_EQ(pln.in_wash[4][8][el], 1);
    EXPECT_EQ(pln.in_wash[5][9][el], 1);
    EXPECT_EQ(pln.in_wash[4][9][el], 0);  // the other side
    EXPECT_EQ(pln.in_wash[8][4][el], 0);  // the tail is behind
  }
  // Distances aft and in height are taken in wing half spans: 15 / 18 = 0.833 and 2.5 / 18 =
  // 0.139. As ratios they need no conversion from feet.
  const float xDs = (22.8f - 7.8f) / 18.0f;
  const float hDs = (3.0f - 0.5f) / 18.0f;
  EXPECT_NEAR(pln.spec_wash[4], findspecwash(hDs, xDs, pln.AR[4], 4.3f / 5.3f), 1e-4);
  EXPECT_GT(pln.spec_wash[4], 0.0f);
  const std::string blank(8, ' ');
  // The map has eight columns of eight characters on each side of FUSE. The stabilizer fills the
  // four nearest the fuselage, and the outer four stay blank.
  const std::string line = "HORIZONTAL STAB: " + blank + blank + blank + blank +
                           " W1----  W1----  W1----  W1---- FUSE W1----  W1----  W1----  W1---- " + blank + blank +
                           blank + blank + "\n";
  EXPECT_NE(load_report_text().find(line), std::string::npos) << line;
}

TEST_F(GeometryChecks, CanardWashesTheWingNearTheCentreLine) {
  std::string text = sample_aircraft_text();
  // Station 0 puts both stabilizer halves ahead of the wing at 7.8 ft, which reverses the
  // direction of the wash.
  set_acf_value(text, "long arm, ft", "0.0", 8);
  set_acf_value(text, "long arm, ft", "0.0", 9);
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  // Canard length 5.6 ft (1.71 m): the wing's elements at 0.46 and 1.37 m, not 2.29 m.
  EXPECT_EQ(pln.in_wash[8][4][0], 1);
  EXPECT_EQ(pln.in_wash[8][4][1], 1);
  EXPECT_EQ(pln.in_wash[8][4][2], 0);
  EXPECT_EQ(pln.in_wash[4][8][0], 0);
  // Both stabilizer halves are now equally far forward, and the lower number wins the tie.
  EXPECT_EQ(pln.fwd_foil, 8);
  // Six wing elements leave two blank columns, 16 spaces. HS appears only in the two cells on
  // either side of FUSE, matching elements 0 and 1 above.
  EXPECT_NE(load_report_text().find("WING ONE:        " + std::string(16, ' ') +
                                    " ------  ------  ------  ------  ----HS  ----HS FUSE ----HS  ----HS "),
            std::string::npos);
}

TEST_F(GeometryChecks, FarBehindTheWashDiesOutInsteadOfTurningUp) {
  std::string text = sample_aircraft_text();
  // This puts the tail (150 - 7.8) / 18 = 7.9 half spans behind the wing. The wash factor has to
  // stop at zero there instead of changing sign.
  set_acf_value(text, "long arm, ft", "150.0", 8);
  set_acf_value(text, "long arm, ft", "150.0", 9);
  set_acf_value(text, "long arm, ft", "150.0", 10);
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0);
  EXPECT_FLOAT_EQ(pln.spec_wash[4], 0.0f);
  EXPECT_FLOAT_EQ(pln.spec_wash[5], 0.0f);
}

}  // namespace
