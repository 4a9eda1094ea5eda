// Loading an aircraft: the sample with its airfoils and flap file, the file's checks with their
// messages, what a refused file leaves behind, the start-up fallback to the sample, and file-name
// handling (letter case, CR LF, names that would leave their folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_FUNCT_geom.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "cut_foil_files.h"
#include "derived_panel.h"
#include "flt.h"
#include "foil.h"
#include "load_plane.h"
#include "msc.h"
#include "plat_box.h"
#include "pnl.h"
#include "test_load_support.h"
#include "test_support.h"

namespace {

// Every record a load writes, to compare before and after a refused file.
struct loadsnapshot {
  // Copied whole, so C_file and C_path are compared along with the numbers: a refused load has to
  // put the old name and path back too.
  planestruct p;
  foilstruct f;
  // From here on single values are picked out of larger globals. Anything further that a
  // comparison should cover needs a member here, a copy in take() and a term in same_records();
  // left out of the last, it goes unchecked without any test failing.
  float payload, fuel, jett_load, vref;
  int ins_on[PANEL_SLOTS], ins_x[PANEL_SLOTS], ins_y[PANEL_SLOTS];
  float as_scale;
  int pan[PAN_OS_SIZE];
};
// Shared by the tests at namespace scope. Nothing clears them between tests, so a test that
// compares calls take(before) ahead of its first load and take(after) once the load has returned.
loadsnapshot before, after;

// Reads the live globals, so the moment of the call decides what is kept. The array copies take
// their length from the destination, which relies on the snapshot's arrays having the same element
// type and length as the globals.
void take(loadsnapshot& s) {
  s.p = pln;
  s.f = fol;
  s.payload = flt.payload;
  s.fuel = flt.fuel;
  s.jett_load = flt.jett_load;
  s.vref = msc.vref;
  std::memcpy(s.ins_on, pnl.ins_on, sizeof s.ins_on);
  std::memcpy(s.ins_x, pnl.ins_x, sizeof s.ins_x);
  std::memcpy(s.ins_y, pnl.ins_y, sizeof s.ins_y);
  s.as_scale = pnl.as_scale;
  std::memcpy(s.pan, pan_os, sizeof s.pan);
}

// The two big records and the arrays are compared byte by byte, so 0 and -0 in them count as
// different. The loose floats use ==, where 0 equals -0 and a NaN would not even equal itself.
bool same_records(const loadsnapshot& a, const loadsnapshot& b) {
  return std::memcmp(&a.p, &b.p, sizeof a.p) == 0 && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 &&
         a.payload == b.payload && a.fuel == b.fuel && a.jett_load == b.jett_load && a.vref == b.vref &&
         std::memcmp(a.ins_on, b.ins_on, sizeof a.ins_on) == 0 && std::memcmp(a.ins_x, b.ins_x, sizeof a.ins_x) == 0 &&
         std::memcmp(a.ins_y, b.ins_y, sizeof a.ins_y) == 0 && a.as_scale == b.as_scale &&
         std::memcmp(a.pan, b.pan, sizeof a.pan) == 0;
}

// Without a line break find() returns npos and substr() then gives back the whole text, so a
// message of one line works as well.
std::string first_line(const std::string& box) { return box.substr(0, box.find('\n')); }

// Every test starts with the sample aircraft already loaded and flown, in a load folder named
// after the test. Tests may therefore overwrite or delete files there, and those about refused
// files have an aircraft whose survival can be checked.
class LoadPlane : public testing::Test {
 protected:
  void SetUp() override {
    enter_load_folder(testing::UnitTest::GetInstance()->current_test_info()->name());
    // A fatal failure here makes gtest skip the test body, so no test runs on a half-loaded
    // aircraft; TearDown still runs and leaves the folder.
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
    // The start-up tests further down set this to 0 by hand. With 1 a refused file leaves the
    // aircraft flown, with 0 the loader turns to the sample instead.
    ASSERT_EQ(plane_flown, 1);
  }
  void TearDown() override { leave_load_folder(); }
};

TEST_F(LoadPlane, SampleLoadsInSIWithItsAirfoilsAndFlap) {
  EXPECT_STREQ(pln.C_file, SAMPLE_AIRCRAFT);
  EXPECT_STREQ(pln.tailnum, "N160QT");
  // The file holds horsepower, pounds and revolutions per minute, the record SI units: 160 hp
  // becomes 119312 W, 2700 rpm about 282.74 rad/s and 2300 lb about 1043.26 kg.
  EXPECT_NEAR(pln.pmax, 160 * 745.7f, 1);
  EXPECT_NEAR(pln.omegamax, 2700 * 2 * M_PI / 60, 0.01);
  EXPECT_NEAR(pln.m_max, 2300 * 0.4535925, 0.01);
  EXPECT_EQ(pln.propdir[0], 1);
  EXPECT_EQ(pln.flapEQ, 1);
  EXPECT_EQ(pln.ailnEQ, 1);
  EXPECT_EQ(pln.elevEQ, 1);
  EXPECT_EQ(pln.ruddEQ, 1);
  EXPECT_EQ(pln.slatEQ, 0);
  // Clark-Y on the propeller, NACA 2412 on the wing, NACA 0009 on the tail.
  EXPECT_FLOAT_EQ(fol.clM[0][0][0], 0.098f);
  EXPECT_FLOAT_EQ(fol.clM[4][0][0], 0.105f);
  EXPECT_FLOAT_EQ(fol.clM[8][0][0], 0.109f);
  // Reynolds numbers are kept in millions, so this is 6 million.
  EXPECT_FLOAT_EQ(pln.Re[4][0][0], 6.0f);
  // The angle where the lift line crosses zero: with 0.23 at zero angle and a slope of 0.105 per
  // degree, -0.23 / 0.105 is about -2.19 degrees.
  EXPECT_NEAR(fol.alpha0[4][0][0], -0.23 / 0.105, 1e-4);
  // alpha_max is stored with the factor al_D_al0 divided out, so the product gives back the 16
  // degrees of the airfoil file's constants line.
  EXPECT_NEAR(pln.alpha_max[4] * pln.al_D_al0[4], 16.0, 1e-4);
  EXPECT_NEAR(pln.clflap[50], 0.9, 0.01);
  EXPECT_FLOAT_EQ(pln.clflap[0], 0.0f);
  // Half the fuel and the payload that fills up to the maximum with it.
  EXPECT_NEAR(flt.fuel, 120 * 0.4535925, 1e-3);
  // With full fuel of 240 lb and 1450 lb empty, 610 lb remain up to 2300 lb; half of that is 305
  // lb, about 138.35 kg.
  EXPECT_NEAR(flt.payload, 0.5 * (2300 - 240 - 1450) * 0.4535925, 1e-2);
  EXPECT_FLOAT_EQ(flt.jett_load, 0.0f);
  EXPECT_EQ(pln.jettisonEQ, 0);
  // No stabilizer trim: the airplane's fixed travel.
  EXPECT_EQ(pln.flyingstabEQ, 0);
  EXPECT_FLOAT_EQ(pln.hstbtrimmax, 0.5f);

  const std::string report = load_report_text();
  for (const char* line : {"Simulating Trainer 160.acf\n", "\nFinite Wing for Left Wing #1\n",
                           "The propeller DISC AREA is broken down", "ELEMENT BREAK-DOWN:",
                           "DOWNWASH SITUATION:  W1=wing 1\n", "PROPWASH SITUATION:"})
    EXPECT_NE(report.find(line), std::string::npos) << line;
  // rfind() with position 0 can match only at the very start, so this asks whether the report
  // begins with 100 of these bytes and a line break, without searching the rest.
  EXPECT_EQ(report.rfind(std::string(100, '\xA5') + "\n", 0), 0u);
}

TEST_F(LoadPlane, EverySampleAircraftLoads) {
  namespace fs = std::filesystem;
  int samples = 0;
  // The order of a directory iterator is unspecified and each load replaces the aircraft before
  // it, so the checks inside the loop may rest only on the file just loaded.
  for (const fs::directory_entry& entry : fs::directory_iterator(SUITE_DIR)) {
    if (entry.path().extension() != ".acf") continue;
    const std::string name = entry.path().filename().string();
    // Adds the file name to any failure below, which would otherwise not tell which aircraft it
    // belongs to.
    SCOPED_TRACE(name);
    samples++;
    EXPECT_EQ(load_acf_text(read_file(entry.path().string()), name.c_str()), 1)
        << load_plane_error(0) << "\n" << load_plane_error(1) << "\n" << load_plane_error(2);
    EXPECT_EQ(std::string(pln.C_file), name);
    for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
      // Parts the aircraft does not have are passed over, since the values checked below are
      // expected only of parts that exist.
      if (!record_has_part(pln, EN)) continue;
      // A slope of zero would mean that no airfoil was read for the part; alpha0 is also a
      // quotient with this slope below the line.
      EXPECT_NE(fol.clM[EN][0][0], 0.0f) << EN;
      EXPECT_TRUE(std::isfinite(pln.alpha_max[EN]) && pln.alpha_max[EN] > 0) << EN;
      EXPECT_TRUE(std::isfinite(pln.AR[EN]) && std::isfinite(pln.e[EN])) << EN;
    }
    // Derived values, where a division by zero or a root of a negative number would show up as
    // infinity or NaN without the load itself failing.
    for (float v : {pln.Jxx_unitmass, pln.Jyy_unitmass, pln.Jzz_unitmass, pln.the_eqlbm, pln.h_eqlbm, msc.vref,
                    pnl.as_scale, pnl.tac_scale, pnl.trq_scale, pnl.ff_scale})
      EXPECT_TRUE(std::isfinite(v));
  }
  // Without this the test would pass on a folder that holds no aircraft at all, as the loop body
  // would never run.
  EXPECT_GE(samples, 1);
}

// Every length of the file, in feet, times `factor`: the labelled lines and the body points.
void scale_lengths(std::string& text, float factor) {
  // Each label is compared with the end of a line, so the spelling has to match the file to the
  // blank, as in the two blanks of "lat  arm, ft". A label that no longer matches leaves its
  // length unscaled and reports nothing.
  static const char* const labels[] = {"pe long arm, pos aft", "pe lat arm, pos right", "pe vert arm, pos up",
                                       "semi-length, ft", "cr, ft", "ct, ft", "long arm, ft", "lat  arm, ft",
                                       "vert arm, ft", "misc-x", "misc-y", "misc-z", "long cg", "vert cg",
                                       "ngear long arm", "ngear vert arm", "mgear long arm", "mgear lat  arm",
                                       "mgear vert arm"};
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a line break ends at the end of the text. The break is put back only
    // where there was one, and at = end + 1 then ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    bool length = line.find("][") != std::string::npos;  // a body point: x y z [s][r]
    // The size test comes first because the subtraction is unsigned: for a line shorter than the
    // label it would wrap round, and compare() would throw for a position past the end.
    for (const std::string label : labels)
      if (line.size() > label.size() && line.compare(line.size() - label.size(), std::string::npos, label) == 0)
        length = true;
    if (length) {
      // Takes numbers until the first word that is not one, scales them and keeps the rest as it
      // stands. With a factor of 1e6, "5.0 cr, ft" becomes "5000000.000000 cr, ft"; a body point
      // has its three coordinates scaled and keeps its "[s][r]".
      std::istringstream values(line);
      std::string scaled;
      float v;
      while (values >> v) scaled += std::to_string(v * factor) + " ";
      // The read that met the label set the stream's fail bit. Until that is cleared getline()
      // would fetch nothing, and the label would be lost from the line.
      values.clear();
      std::string rest;
      std::getline(values, rest);
      line = scaled + rest;
    }
    out += line;
    if (end < text.size()) out += '\n';
    at = end + 1;
  }
  text = out;
}

// One way to spoil the sample: edit changes the aircraft text in place, and first_line is the
// opening line of the message the loader must then give.
struct refusal_case {
  const char* name;
  std::function<void(std::string&)> edit;
  const char* first_line;
};

TEST_F(LoadPlane, RefusedFileLeavesTheAircraftFlownBefore) {
  // The last argument of set_acf_value picks one of several equal labels, counted from 0: for wing
  // lengths and chords it is the part, so 4 is the left wing 1, 5 the right wing 1 and 9 the right
  // horizontal stabilizer. For the engine weight case the limit is 160 hp * 0.5 lb = 80 lb, far
  // above the 2 lb entered.
  const refusal_case cases[] = {
      {"wrong checkpoint", [](std::string& t) { replace_text(t, "\n105 checkpoint", "\n155 checkpoint"); },
       "The aircraft file could not be loaded:"},
      {"wrong version", [](std::string& t) { replace_text(t, "I\n35 version", "I\n34 version"); },
       "The following file is the wrong version for this version of Aviotra:"},
      {"engine count", [](std::string& t) { set_acf_value(t, "number engines", "7"); },
       "The aircraft file could not be loaded:"},
      {"instrument code", [](std::string& t) { set_acf_value(t, "ins in this loc", "11", 2); },
       "The aircraft file could not be loaded:"},
      {"cut short", [](std::string& t) { t.resize(t.find("\n117 checkpoint")); },
       "The aircraft file could not be loaded:"},
      {"Vso zero", [](std::string& t) { set_acf_value(t, "Vso", "0"); }, "You entered a Vso of zero!"},
      {"Vso minus zero", [](std::string& t) { set_acf_value(t, "Vso", "-0"); }, "You entered a Vso of zero!"},
      {"Vs zero", [](std::string& t) { set_acf_value(t, "Vs", "0"); }, "You entered a Vs  of zero!"},
      {"Vne zero", [](std::string& t) { set_acf_value(t, "Vne", "0"); }, "You entered a Vne of zero!"},
      {"four wide on top",
       [](std::string& t) { set_acf_value(t, "ins in this loc", "5", 3); }, "Invalid panel layout!"},
      {"empty weight 0 lb", [](std::string& t) { set_acf_value(t, "empty weight", "0"); },
       "You have entered an empty weight of zero!"},
      {"maximum weight 0 lb", [](std::string& t) { set_acf_value(t, "max weight", "0"); },
       "You have entered a maximum weight of zero!"},
      {"maximum weight 0.9 lb", [](std::string& t) { set_acf_value(t, "max weight", "0.9"); },
       "You have selected an empty weight that is greater than the maximum weight for this airplane!"},
      {"empty weight 2 lb under a 160 hp engine", [](std::string& t) { set_acf_value(t, "empty weight", "2"); },
       "The engine of this power would weigh at least 80 lb (0.5 lb per hp, the lightest built), more than the "
       "whole empty weight of 2 lb!"},
      {"missing airfoil", [](std::string& t) { set_acf_airfoil(t, 4, 0, "Missing.afl"); },
       "An airfoil file that is required by the aircraft you are attempting to fly could not be found."},
      // A name is found as written: the file on the disk ends without the blank.
      {"airfoil named with a blank the file has not", [](std::string& t) {
         set_acf_airfoil(t, 4, 0, "NACA 2412 (popular).afl ");
       },
       "An airfoil file that is required by the aircraft you are attempting to fly could not be found."},
      {"airfoil outside its folder", [](std::string& t) { set_acf_airfoil(t, 4, 0, "../Trainer 160.acf"); },
       "The airfoil named for the left wing 1 cannot be used:"},
      {"missing flap file", [](std::string& t) { replace_text(t, "plain flap.flp", "Nothing.flp"); },
       "The flap file that is required by the aircraft you are attempting to fly could not be found."},
      {"flap file outside its folder", [](std::string& t) { replace_text(t, "plain flap.flp", ".."); },
       "This flap file name would lead outside the 'flaps' folder, so it is not used:"},
      {"similar Reynolds numbers",
       [](std::string& t) { set_acf_value(t, "RE file interp", "1", 4); },
       "You are attempting Reynolds number interpolation with two airfoils of similar Reynolds numbers."},
      {"wing without elements", [](std::string& t) { set_acf_value(t, "integ sections", "0", 4); },
       "The left wing 1 has no elements!"},
      {"zero root chord", [](std::string& t) { set_acf_value(t, "cr, ft", "0", 9); },
       "You entered a chord of zero or less for the right horizontal stabilizer!"},
      {"negative tip chord", [](std::string& t) { set_acf_value(t, "ct, ft", "-1", 5); },
       "You entered a chord of zero or less for the right wing 1!"},
      {"propeller without length", [](std::string& t) { set_acf_value(t, "semi-length, ft", "0", 0); },
       "You entered a length of zero for the propeller 1!"},
      {"skid without length", [](std::string& t) { set_acf_value(t, "pln.skidEQ", "1"); },
       "You entered a skid length of zero!"},
      {"jet without spool time", [](std::string& t) { set_acf_value(t, "engine type", "3"); },
       "You entered a jet spool-up time of zero!"},
      {"every length a million times too large", [](std::string& t) { scale_lengths(t, 1e6f); },
       "You entered a length of 6.8e+06 ft for the pilot's eye!"},
      {"one wing a million times too long", [](std::string& t) { set_acf_value(t, "semi-length, ft", "2.2e7", 4); },
       "You entered a length of 2.2e+07 ft for the left wing 1!"},
      {"centre of gravity out of reach", [](std::string& t) { set_acf_value(t, "long cg", "-1000.5"); },
       "You entered a length of -1000.5 ft for the centre of gravity!"},
  };
  // One snapshot serves all cases, because no refusal may change anything. Should one case leave a
  // change behind, the cases after it would fail as well, so the first failure is the one to look
  // at.
  take(before);
  const int boxes = plat_box_count();
  int shown = 0;
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for every case, so that the edits do not add up and the message can come only
    // from this case's edit.
    std::string text = sample_aircraft_text();
    c.edit(text);
    EXPECT_EQ(load_acf_text(text), 0);
    EXPECT_EQ(load_plane_error(0), std::string(c.first_line));
    // The message is checked in both places it goes: the lines kept for load_plane_error() and the
    // box shown to the user.
    EXPECT_EQ(first_line(plat_last_box_text()), c.first_line);
    shown++;
    // The aircraft flown before stays, named as before, with everything derived from it.
    take(after);
    EXPECT_TRUE(same_records(before, after));
    EXPECT_STREQ(pln.C_file, SAMPLE_AIRCRAFT);
  }
  // Exactly one box per refusal. A second box in one case, or a silent refusal, would shift the
  // total.
  EXPECT_EQ(plat_box_count() - boxes, shown);
}

// From a program folder whose path leaves no room for an airfoil's or the flap file's, the message
// says so, naming the file, instead of blaming its name or calling it missing.
TEST_F(LoadPlane, APathPastTheSystemsLimitIsSaidToBeTooLong) {
  // With its ending the flap name has 64 bytes, so the path is 4040 + 6 for "flaps/" + 64 = 4110
  // bytes. For the airfoil it is 4060 + 9 for "airfoils/" + 28 for the name = 4097. In the flap
  // case the same airfoil takes only 4077 bytes and fits, so the loader gets as far as the flap
  // file.
  const std::string flap(60, 'f');
  const struct {
    const char* name;
    std::size_t folder_length;
    std::string flap_name;  // in place of the sample's, when given
    std::string lines[4];
  } cases[] = {
      {"airfoil", 4060, "",
       {"The airfoil named for the propeller 1 cannot be used:", "Clark-Y (good propeller).afl",
        "Its path is 4097 bytes long, and the system takes paths of at most 4095 bytes.",
        "Please move the program to a folder with a shorter path."}},
      {"flap file", 4040, flap + ".flp",
       {"The flap file of this aircraft cannot be used:", flap + ".flp",
        "Its path is 4110 bytes long, and the system takes paths of at most 4095 bytes.",
        "Please move the program to a folder with a shorter path."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string program = long_program_folder("load long program folder", c.folder_length);
    // The byte counts in the expected messages hold only for a folder of exactly this length. The
    // check stands before app_path is changed, so leaving the test here leaves that path alone.
    ASSERT_EQ(program.size(), c.folder_length);
    std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
    std::string text = sample_aircraft_text();
    if (!c.flap_name.empty()) replace_text(text, "plain flap.flp", c.flap_name);
    EXPECT_EQ(load_acf_text(text), 0);
    for (int line = 0; line < 4; line++) EXPECT_EQ(load_plane_error(line), c.lines[line]) << line;
    // Puts the test's own folder back, so that the next case and the fixture's clean-up do not
    // start from the overlong path.
    std::snprintf(app_path, sizeof app_path, "%s", load_folder().c_str());
  }
}

TEST_F(LoadPlane, ReadErrorsNameTheirCause) {
  std::string text = sample_aircraft_text();
  // The reader still wants 105 at this place and now meets 155; the message has to give both
  // numbers.
  replace_text(text, "\n105 checkpoint", "\n155 checkpoint");
  ASSERT_EQ(load_acf_text(text), 0);
  EXPECT_NE(std::string(load_plane_error(2)).find("Wanted checkpoint 105, but got point 155."), std::string::npos);

  text = sample_aircraft_text();
  set_acf_value(text, "number engines", "7");
  ASSERT_EQ(load_acf_text(text), 0);
  EXPECT_NE(std::string(load_plane_error(2)).find("engine count is 7"), std::string::npos);

  text = sample_aircraft_text();
  // Part 8 is the tail, so the message must give the part's name as well as the full path that was
  // tried.
  set_acf_airfoil(text, 8, 0, "Missing.afl");
  ASSERT_EQ(load_acf_text(text), 0);
  EXPECT_EQ(std::string(load_plane_error(1)),
            "The name of the airfoil file is: " + load_folder() + "airfoils/Missing.afl");
  EXPECT_STREQ(load_plane_error(2), "The foil file is used by the horiz stab.");
  EXPECT_STREQ(load_plane_error(3), "Make sure the missing airfoil file is in the 'airfoils' folder.");

  // An airfoil cut short: where the reading stopped, in words, not the reader's own name.
  const std::string whole = read_file(load_folder() + "airfoils/NACA 2412 (popular).afl");
  // A third of a good airfoil: its beginning is valid, so the reading starts normally and runs out
  // of text on the way.
  write_file(load_folder() + "airfoils/Cut.afl", whole.substr(0, whole.size() / 3));
  text = sample_aircraft_text();
  set_acf_airfoil(text, 8, 0, "Cut.afl");
  ASSERT_EQ(load_acf_text(text), 0);
  EXPECT_STREQ(load_plane_error(0), "File-scanning error!");
  EXPECT_NE(std::string(load_plane_error(1)).find("cut short"), std::string::npos) << load_plane_error(1);
}

// An airfoil or flap file spoilt in its constants line is told in the sentence the airfoil editor
// gives for it, though the simulator keeps only two of its constants.
TEST_F(LoadPlane, AFoilSpoiltInItsConstantsIsToldAsTheEditorTellsIt) {
  // The sample aircraft with the file as its flap or its wing's airfoil: its path, once refused.
  const auto refused_with = [](const cut_foil_file& c) {
    // The same file text can go in as a flap or as an airfoil; the flap flag decides both the
    // folder it is written to and which name in the aircraft text points to it.
    const std::string path = load_folder() + (c.flap ? "flaps/" : "airfoils/") + c.name;
    write_file(path, c.text);
    std::string text = sample_aircraft_text();
    if (c.flap)
      replace_text(text, "plain flap.flp", c.name);
    else
      set_acf_airfoil(text, 8, 0, c.name);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value, which does not
    // compile in a lambda that returns a string.
    EXPECT_EQ(load_acf_text(text), 0);
    return path;
  };
  for (const cut_foil_file& c : CUT_FOIL_FILES) {
    SCOPED_TRACE(c.name);
    const std::string path = refused_with(c);
    EXPECT_STREQ(load_plane_error(0), "File-scanning error!");
    // The cause comes from the shared table of cut files, so the wording is held in one place for
    // all the cases.
    EXPECT_STREQ(load_plane_error(1), c.cause);
    EXPECT_STREQ(load_plane_error(2), "file:");
    EXPECT_EQ(std::string(load_plane_error(3)), path);
  }
  // One that is there but does not start as a part is not called missing.
  for (const cut_foil_file& c : HEADLESS_FOIL_FILES) {
    SCOPED_TRACE(c.name);
    refused_with(c);
    // The four lines are joined before searching, so the test fixes what is said and not which
    // line says it.
    std::string said;
    for (int line = 0; line < 4; line++) said += std::string(load_plane_error(line)) + "\n";
    EXPECT_NE(said.find("cannot be read."), std::string::npos) << said;
    EXPECT_NE(said.find("Reason: " + std::string(c.cause) + "."), std::string::npos) << said;
    EXPECT_NE(said.find("Revert to back-up!"), std::string::npos) << said;
    // Here npos is the wanted result: the word must appear nowhere in the message, since the file
    // does exist.
    EXPECT_EQ(said.find("missing"), std::string::npos) << said;
  }
}

TEST_F(LoadPlane, CheckedValuesThatLoad) {
  // The counterpart of refusal_case: edit changes the text, the load must succeed, and expect then
  // checks the globals that load has just filled.
  struct load_case {
    const char* name;
    std::function<void(std::string&)> edit;
    std::function<void()> expect;
  };
  const load_case cases[] = {
      {"helicopter with zero speeds",
       [](std::string& t) {
         // Throws the sample text away and starts from the helicopter's. The zero speeds set next
         // would be refused for the airplane, as the Vso, Vs and Vne cases of the refusal test
         // show.
         t = helicopter_text();
         for (const char* v : {"Vso", "Vs", "Vfe", "Vno", "Vne"}) set_acf_value(t, v, "0");
       },
       [] {
         EXPECT_EQ(pln.is_heli, 1);
         EXPECT_EQ(pln.collectEQ, 1);
         // The helicopter's fixed travel, where the sample airplane without stabilizer trim gets
         // 0.5.
         EXPECT_FLOAT_EQ(pln.hstbtrimmax, 1.0f);
       }},
      {"three wide and one narrow on top", [](std::string& t) { set_acf_value(t, "ins in this loc", "8", 3); },
       [] {
         // The edit counts locations from 0 and the record from 1, so index 3 in the text is
         // location 4 here.
         EXPECT_EQ(ins_at_loc[4], 8);
         EXPECT_EQ(loc_of_ins[8], 8);  // placed twice: the last location stands
       }},
      {"empty weight 12.3 lb under a 20 hp engine",
       [](std::string& t) {
         // Just above the engine limit: 20 hp * 0.5 lb = 10 lb, and 12.3 lb is more, so the file
         // loads. The 2 lb under 160 hp in the refusal test fall on the other side.
         set_acf_value(t, "empty weight", "12.3");
         set_acf_value(t, "max power", "20.0");
       },
       [] { EXPECT_NEAR(pln.m_empty, 12.3 * 0.4535925, 1e-5); }},
      {"fuel beyond the maximum weight", [](std::string& t) { set_acf_value(t, "fuel weight", "2000"); },
       [] {
         // By the sample's sum the payload would be 0.5 * (2300 - 2000 - 1450) = -575 lb; it is
         // held at 0. The fuel is still half of what the file gives, 1000 lb, though no weight is
         // left for it.
         EXPECT_FLOAT_EQ(flt.payload, 0.0f);
         EXPECT_NEAR(flt.fuel, 1000 * 0.4535925, 1e-2);
       }},
      {"tail wheel",
       [](std::string& t) {
         // Arms count positive towards the tail, so 25.0 against 6.5 puts the single wheel behind
         // the main gear.
         set_acf_value(t, "ngear long arm", "25.0");
         set_acf_value(t, "mgear long arm", "6.5");
       },
       [] {
         // The sign of the steering angle follows the order of the wheels: -10 with the steered
         // wheel behind the main gear, +10 in the nose wheel case below.
         EXPECT_FLOAT_EQ(pln.nwsteer, -10.0f);
         EXPECT_EQ(pln.nwsteerEQ, 1);
       }},
      {"nose wheel", [](std::string&) {},
       [] {
         EXPECT_FLOAT_EQ(pln.nwsteer, 10.0f);
         EXPECT_EQ(pln.nwsteerEQ, 1);
       }},
      {"artificial stability speeds",
       [](std::string& t) {
         set_acf_value(t, "ASloV", "100");
         set_acf_value(t, "AShiV", "50");
       },
       [] { EXPECT_FLOAT_EQ(pln.AShiV, 101.0f); }},
      {"stabilizer trim", [](std::string& t) { set_acf_value(t, "flying stabilizer maximum trim deflection", "-3.0"); },
       [] {
         EXPECT_EQ(pln.flyingstabEQ, 1);
         EXPECT_FLOAT_EQ(pln.hstbtrimmax, -3.0f);
       }},
      {"jettisonable load", [](std::string& t) { set_acf_value(t, "water weight", "100"); },
       [] {
         EXPECT_EQ(pln.jettisonEQ, 1);
         // The load starts half full, like the fuel: 50 of the 100 lb, about 22.68 kg.
         EXPECT_NEAR(flt.jett_load, 50 * 0.4535925, 1e-3);
       }},
      {"no flap elements and no flap name",
       [](std::string& t) {
         replace_text(t, "plain flap.flp", "");
         // One call changes one line, as the slat case shows, where only the left half gains
         // slats. The flap elements of both wing halves therefore need the edit twice, and the
         // second call finds the line the first has left.
         replace_text(t, "1 1 1 0 0 0  flap", "0 0 0 0 0 0  flap");
         replace_text(t, "1 1 1 0 0 0  flap", "0 0 0 0 0 0  flap");
       },
       [] { EXPECT_EQ(pln.flapEQ, 0); }},
      {"slats on wing 1",
       [](std::string& t) {
         replace_text(t, "0 0 0 0 0 0  slat", "0 0 0 1 1 1  slat");
         set_acf_value(t, "slat_inc", "5");
       },
       [] {
         EXPECT_EQ(pln.slatEQ, 1);
         // The stall angle moved up by the slat's 5 degrees, as a ratio to the angle without it.
         // The 126% in the report fits an alpha_max of about 19 degrees: (19 + 5) / 19 = 1.26.
         EXPECT_NEAR(pln.slat_effect[4], (pln.alpha_max[4] + 5) / pln.alpha_max[4], 1e-5);
         EXPECT_FLOAT_EQ(pln.slat_effect[5], 1.0f);  // the right half has none
         EXPECT_NE(load_report_text().find("\nFor left wing #1:\nFull slat deployment will cause coefficient data to "
                                           "spread out alpha-wise to 126% of original.\n"),
                   std::string::npos);
       }},
      {"airfoil name in other letters, with a CR",
       [](std::string& t) { set_acf_airfoil(t, 4, 0, "naca 2412 (POPULAR).AFL\r"); },
       [] { EXPECT_FLOAT_EQ(fol.clM[4][0][0], 0.105f); }},
      // Saved under a name with blanks at its ends by the airfoil editor, chosen so in the designer.
      {"airfoil named with blanks at its ends",
       [](std::string& t) {
         // The file must be on the disk under the name with blanks before the load, since names
         // are taken as written. The refusal test has the opposite case, a blank in the aircraft
         // text that the file's name lacks.
         write_airfoil_variant("NACA 2412 (popular).afl", " Wing foil.afl ");
         set_acf_airfoil(t, 4, 0, " Wing foil.afl ");
       },
       [] { EXPECT_FLOAT_EQ(fol.clM[4][0][0], 0.105f); }},
  };
  for (const load_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sample_aircraft_text();
    c.edit(text);
    // Not fatal, so the remaining cases still run; the error lines are added because expect()
    // would show only wrong numbers and not the reason.
    EXPECT_EQ(load_acf_text(text), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
    c.expect();
  }
}

TEST_F(LoadPlane, HelicopterInstrumentInRightColumnStopsAtThatLocation) {
  std::string text = helicopter_text();
  // Index 7 is location 8, the lower end of the right column; index 3 in the second half is
  // location 4, its upper end.
  set_acf_value(text, "ins in this loc", "4", 7);
  EXPECT_EQ(load_acf_text(text), 0);
  EXPECT_STREQ(load_plane_error(0), "You have instruments selected for the right-most column in this helicopter!");
  // Refused before the location's instrument is counted as the top row's fourth wide one.
  text = helicopter_text();
  // On the airplane the same value in the same place gives "Invalid panel layout!" instead, so
  // this also fixes which of the two checks comes first.
  set_acf_value(text, "ins in this loc", "5", 3);
  EXPECT_EQ(load_acf_text(text), 0);
  EXPECT_STREQ(load_plane_error(0), "You have instruments selected for the right-most column in this helicopter!");
}

TEST_F(LoadPlane, CrLfFileLoadsAsTheSample) {
  // The sample as the fixture loaded it, from text with plain line feeds.
  take(before);
  std::string text = sample_aircraft_text();
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // Loaded under the sample's own name, because C_file is part of the record that same_records()
  // compares.
  ASSERT_EQ(load_acf_text(crlf, SAMPLE_AIRCRAFT), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
  take(after);
  EXPECT_TRUE(same_records(before, after));
}

TEST_F(LoadPlane, AirfoilFilesOfAPartInTheirOrder) {
  // Root and tip pairs of different Reynolds numbers; the stall angle of the last file read stands.
  write_airfoil_variant("NACA 2412 (popular).afl", "root low.afl", "constants: 0.120000 6.000000",
                        "constants: 0.120000 2.000000");
  write_airfoil_variant("NACA 2412 (popular).afl", "tip low.afl", "constants: 0.120000 6.000000",
                        "constants: 0.120000 3.000000");
  write_airfoil_variant("NACA 2412 (popular).afl", "tip high.afl",
                        "constants: 0.120000 6.000000 -16.000000 16.000000",
                        "constants: 0.120000 5.000000 -16.000000 14.000000");
  std::string text = sample_aircraft_text();
  // Both switches are needed for four files: one adds a second Reynolds number, the other a
  // separate tip. The slots 0 to 3 are then root low, root high, tip low and tip high, and Re[4]
  // has root or tip as its second index and low or high as its third.
  set_acf_value(text, "RE file interp", "1", 4);
  set_acf_value(text, "root/tip file interp", "1", 4);
  set_acf_airfoil(text, 4, 0, "root low.afl");
  set_acf_airfoil(text, 4, 1, "NACA 2412 (popular).afl");
  set_acf_airfoil(text, 4, 2, "tip low.afl");
  set_acf_airfoil(text, 4, 3, "tip high.afl");
  ASSERT_EQ(load_acf_text(text), 1) << load_plane_error(0) << "\n" << load_plane_error(1);
  EXPECT_FLOAT_EQ(pln.Re[4][0][0], 2.0f);
  EXPECT_FLOAT_EQ(pln.Re[4][0][1], 6.0f);
  EXPECT_FLOAT_EQ(pln.Re[4][1][0], 3.0f);
  EXPECT_FLOAT_EQ(pln.Re[4][1][1], 5.0f);
  // 14 is found only in "tip high.afl", the last of the four; the other three say 16.
  EXPECT_NEAR(pln.alpha_max[4] * pln.al_D_al0[4], 14.0, 1e-4);

  // Tip files closer than a million apart.
  set_acf_airfoil(text, 4, 3, "NACA 2412 (popular).afl");
  write_airfoil_variant("NACA 2412 (popular).afl", "tip low.afl", "constants: 0.120000 6.000000",
                        "constants: 0.120000 5.020000");
  EXPECT_EQ(load_acf_text(text), 0);
  EXPECT_EQ(std::string(load_plane_error(1)), load_folder() + "airfoils/tip low.afl");
  EXPECT_EQ(std::string(load_plane_error(2)), load_folder() + "airfoils/NACA 2412 (popular).afl");
}

TEST_F(LoadPlane, AirfoilRowsAreCheckedForTheirAngleAndDrag) {
  // One row or header line of an airfoil, as it is and as it is changed to. When loads is 1 no
  // message is expected and first_line is not looked at.
  struct foil_case {
    const char* name;
    const char* from;
    const char* to;
    int loads;
    const char* first_line;
  };
  // Rows near zero hold the angle and the drag; the row at -10 has the lift between them. A drag
  // of -0.005 passes at -0.5 degrees but not at the zero that opens the positive side, which the
  // blank line before it tells apart, nor at -10; at -0.5 degrees -0.011 is too much as well.
  const foil_case cases[] = {
      {"negative drag near zero, negative side", "\n-0.5  0.00600\n", "\n-0.5 -0.00500\n", 1, ""},
      {"too negative near zero", "\n-0.5  0.00600\n", "\n-0.5 -0.01100\n", 0,
       "An airfoil used by this aircraft has negative drag at some angle of attack!"},
      {"negative drag at positive zero", "\n\n 0.0  0.00601\n", "\n\n 0.0 -0.00500\n", 0,
       "An airfoil used by this aircraft has negative drag at some angle of attack!"},
      {"negative drag at -10", "\n-10.0 -0.82000  0.00952\n", "\n-10.0 -0.82000 -0.00500\n", 0,
       "An airfoil used by this aircraft has negative drag at some angle of attack!"},
      {"row out of place", "\n 0.3  0.00602\n", "\n 0.4  0.00602\n", 0,
       "An error occurred during read-in of the airfoil file."},
      {"not an airfoil", "1234 device type code", "2345 device type code", 0,
       "An airfoil file that is required by the aircraft you are attempting to fly is corrupted."},
      {"other version", "363 version", "362 version", 0,
       "The following file is the wrong version for this version of Aviotra:"},
      {"no lift slope", "\n0.10500   clM\n", "\n0.00000   clM\n", 0,
       "An airfoil file that is required by the aircraft you are attempting to fly is corrupted."},
  };
  for (const foil_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round overwrites the same file from the unchanged original, so a change does not carry
    // over into the next case.
    write_airfoil_variant("NACA 2412 (popular).afl", "variant.afl", c.from, c.to);
    std::string text = sample_aircraft_text();
    set_acf_airfoil(text, 5, 0, "variant.afl");
    EXPECT_EQ(load_acf_text(text), c.loads);
    if (!c.loads) {
      EXPECT_STREQ(load_plane_error(0), c.first_line);
    }
  }
  // Written by the case of the misplaced row, three cases before the last, so the report must keep
  // it through later loads. The angle wanted, 0.3, and the one found, 0.4, both come out as 0 in
  // whole degrees.
  EXPECT_NE(load_report_text().find("Exited because looking in wingfile " + load_folder() +
                                    "airfoils/variant.afl for alpha 0 but getting 0.\n"),
            std::string::npos);
}

TEST_F(LoadPlane, FlapFileOfAnotherKindIsRefused) {
  // A good airfoil under a flap file's name: it can be opened and read, so only a check of the
  // contents can turn it away.
  write_file(load_folder() + "flaps/wrong.flp", read_file(load_folder() + "airfoils/NACA 2412 (popular).afl"));
  std::string text = sample_aircraft_text();
  replace_text(text, "plain flap.flp", "wrong.flp");
  EXPECT_EQ(load_acf_text(text), 0);
  EXPECT_STREQ(load_plane_error(0), "An error occurred during read-in of the flaps file.");
  EXPECT_EQ(std::string(load_plane_error(2)), load_folder() + "flaps/wrong.flp");
}

TEST_F(LoadPlane, MissingFileAsksForAnotherOnce) {
  // The dialog brings the sample back in.
  std::snprintf(pln.C_file, sizeof pln.C_file, "Gone.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "%sGone.acf", load_folder().c_str());
  plat_script_file_answer(load_folder() + SAMPLE_AIRCRAFT);
  EXPECT_EQ(load_plane(), 1);
  EXPECT_STREQ(pln.C_file, SAMPLE_AIRCRAFT);

  // Cancelled: the aircraft flown stays.
  take(before);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%sGone.acf", load_folder().c_str());
  // An empty answer stands for a cancelled dialog.
  plat_script_file_answer("");
  EXPECT_EQ(load_plane(), 0);
  EXPECT_STREQ(load_plane_error(0), "File opening failed or aborted.");
  take(after);
  EXPECT_TRUE(same_records(before, after));
}

TEST_F(LoadPlane, FolderPipeOrDeviceAsAnAircraftIsRefusedAtOnce) {
  // Here too the snapshot comes before C_path is changed, so every round checks that the refused
  // path has been replaced by the old one.
  take(before);
  for (const std::string& odd : odd_files(load_folder(), ".acf")) {
    std::snprintf(pln.C_path, sizeof pln.C_path, "%s", odd.c_str());
    const int boxes = plat_box_count();
    EXPECT_EQ(load_plane(), 0) << odd;
    // One box and no scripted dialog answer: such a path is refused with a message, where a
    // missing file would ask for another.
    EXPECT_EQ(plat_box_count(), boxes + 1) << odd;
    EXPECT_STREQ(load_plane_error(0), "The aircraft file could not be opened:");
    take(after);
    EXPECT_TRUE(same_records(before, after));
  }
}

TEST_F(LoadPlane, StartUpFallsBackToTheSample) {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "Vso", "0");
  write_file(load_folder() + "Broken.acf", text);
  // Pretends that nothing has been flown yet, which makes the refusal a start-up failure: there is
  // no earlier aircraft to stay with.
  plane_flown = 0;
  std::snprintf(pln.C_file, sizeof pln.C_file, "Broken.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "%sBroken.acf", load_folder().c_str());
  const int boxes = plat_box_count();
  EXPECT_EQ(load_plane(), 1);
  EXPECT_STREQ(pln.C_file, SAMPLE_AIRCRAFT);
  EXPECT_EQ(std::string(pln.C_path), load_folder() + SAMPLE_AIRCRAFT);
  // Two boxes: the refusal of Broken.acf, then the notice that the sample is flown instead. The
  // next check reads the last one.
  EXPECT_EQ(plat_box_count() - boxes, 2);
  EXPECT_NE(plat_last_box_text().find("You will fly the sample aircraft instead:"), std::string::npos);
  EXPECT_EQ(plane_flown, 1);
}

TEST_F(LoadPlane, StartUpEndsWhenTheSampleFailsToo) {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "Vso", "0");
  write_file(load_folder() + "Broken.acf", text);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%sBroken.acf", load_folder().c_str());
  plane_flown = 0;
  // A broken sample: its own message ends the program.
  write_file(load_folder() + SAMPLE_AIRCRAFT, text);
  // EXPECT_EXIT runs the load in a child process and matches the text against what it writes to
  // standard error. Changes made by the child are lost here, so C_path and plane_flown still stand
  // for the second run below.
  EXPECT_EXIT(load_plane(), testing::ExitedWithCode(FATAL_EXIT_STATUS), "You entered a Vso of zero!");
  // No sample, and the Open dialog cancelled.
  std::remove((load_folder() + SAMPLE_AIRCRAFT).c_str());
  // The scripted answer is given inside the statement, so it is set in the child that uses it. The
  // extra parentheses keep its comma from being taken for one between macro arguments.
  EXPECT_EXIT((plat_script_file_answer(""), load_plane()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "File opening failed or aborted.");
}

// The designer's new-aircraft record, as its reset leaves it: no speeds, weights or chords yet.
TEST_F(LoadPlane, RawDesignerDefaultsStopAtTheFirstCheck) {
  // write_aircraft_file() takes its data from the global pln, so the flown record is set aside
  // here and put back before the load, which must find a proper aircraft in place.
  const planestruct flown = pln;
  std::memset(&pln, 0, sizeof pln);
  pln.asi_units = 2;
  pln.paneltype = pln.radiotype = pln.AStype = pln.supptype = pln.HUDtype = pln.VVItype = 1;
  // Instruments 1 to 8, each in the location of its own number; index 0 stays at zero.
  for (int loc = 1; loc <= 8; loc++) pln.ins_of_loc[loc] = loc;
  pln.entype = pln.numen = 1;
  pln.con_smooth = 2;
  // The elements by part: 6 on each wing half (4 to 7), 4 on each half of the horizontal tail (8
  // and 9) and 1 on parts 10 and 11, which stand upright with a dihedral of 90.
  for (int EN = 4; EN <= 7; EN++) pln.els[EN] = 6;
  pln.els[8] = pln.els[9] = 4;
  pln.els[10] = pln.els[11] = 1;
  pln.dihed[10] = pln.dihed[11] = 90;
  for (int p = 0; p < PLN_PROPS; p++) pln.numblades[p] = 2;
  // Every part gets a file name, present or not; parts 0 to 3 are the propellers.
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++)
    std::snprintf(pln.Rafl0[EN], PLN_NAME_LEN, "%s",
                  EN <= 3 ? "Clark-Y (good propeller).afl" : "NACA 2412 (popular).afl");
  std::snprintf(pln.flap_str, PLN_NAME_LEN, "plain flap.flp");
  const std::string path = load_folder() + "Defaults.acf";
  ASSERT_EQ(write_aircraft_file(path.c_str()), 1) << aircraft_file_error(2);
  pln = flown;
  EXPECT_EQ(load_acf_text(read_file(path), "Defaults.acf"), 0);
  // Weights, chords and the other speeds are zero as well, so this also fixes the order of the
  // checks: Vso is looked at before them.
  EXPECT_STREQ(load_plane_error(0), "You entered a Vso of zero!");
  EXPECT_STREQ(load_plane_error(1), "You need to change this in Hullsmith.");
}

}  // namespace
