// The aircraft file: its fixed lines, the sample aircraft, round trips, damaged files and safe saves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_FILE_acf.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_geom.h"
#include "HL_TYPES_pln.h"
#include "plat_box.h"
#include "test_support.h"

namespace {

// These tests hold the aircraft file's reader and writer against the text of one sample aircraft.
// The fixture loads that text before each test; a test then cuts it into lines, changes one,
// writes the result to a scratch folder and reads it back into first or second. Results are judged
// by the return value, by the three-part error text, or by comparing whole files and whole
// records. The writer takes only a path and saves whatever pln holds, so a test must fill pln
// before it saves. The records are globals and outlive a single test.
const std::string SAMPLE = std::string(SUITE_DIR) + "/Trainer 160.acf";

// Splits at line feeds only, so a carriage return would stay in its line. A final line feed adds
// no empty last entry, while blank lines inside the text are kept: "a\n\nb\n" gives "a", "" and
// "b".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // When the last line has no line feed, end is the text's size, so start passes it and the loop
    // stops.
    start = end + 1;
  }
  return lines;
}

// Every line gets an ending, the last one too, so joining the lines of a text that ends in a line
// feed gives the same text back.
std::string join(const std::vector<std::string>& lines, const std::string& eol = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// The size test must come first: with a longer tail the unsigned subtraction would wrap round and
// compare would throw.
bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Index of the n-th line (from 1) that ends with `tail`.
size_t find_line(const std::vector<std::string>& lines, const std::string& tail, int n = 1) {
  // The && order lets n count down only on lines that match, so n = 7 with "integ sections" stops
  // at the seventh such line and passes over the others.
  for (size_t i = 0; i < lines.size(); i++)
    if (ends_with(lines[i], tail) && --n == 0) return i;
  // ADD_FAILURE records the failure without ending the test. The caller goes on with index 0,
  // which is a usable index as long as the list is not empty.
  ADD_FAILURE() << "no line ending in " << tail;
  return 0;
}

// Replaces the value in front of a line's label.
void set_value(std::vector<std::string>& lines, size_t index, const std::string& value) {
  // The reference edits the list in place. The padding before the old value is dropped, so "   127
  // Vno" given "fast" becomes "fast Vno". In a row of several values only the first is replaced.
  std::string& line = lines[index];
  const size_t first = line.find_first_not_of(' ');
  // A tab counts as an end because some lines, such as the variable-pitch one, part value and
  // label with it. A line with no blank after its value gives npos here, and substr would then
  // throw.
  const size_t after = line.find_first_of(" \t", first);
  line = value + line.substr(after);
}

// By custom of these tests, first holds the record as read from the sample and second takes the
// file under test.
planestruct first, second;

// Gives each test a started library, a scratch folder, the sample's text and two zeroed records.
class AircraftFile : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("acf");
    sample = read_file(SAMPLE);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on an
    // empty sample.
    ASSERT_FALSE(sample.empty()) << "the sample aircraft was not made: " << SAMPLE;
    // Zeroed because the tests compare records with memcmp, which also sees padding and members
    // the reader does not fill.
    std::memset(&first, 0, sizeof first);
    std::memset(&second, 0, sizeof second);
  }
  // Runs even when an ASSERT has ended the body early, so a shared stream left open does not carry
  // over into the next test.
  void TearDown() override {
    if (inf.is_open()) inf.close();
    ouf_abandon();
  }
  // Returns the full path for the read that follows. Folder and name are joined as they are, so
  // dir must already end in a separator.
  std::string put(const std::string& name, const std::string& text) {
    write_file(dir + name, text);
    return dir + name;
  }
  // Reads the sample into pln, as the designer holds it.
  void load_sample_into_pln() {
    ASSERT_EQ(read_aircraft_file(SAMPLE.c_str(), &first, ACF_FOR_FLIGHT), 1) << aircraft_file_error(2);
    // The copy leaves first as an untouched reference that tests can compare with or restore pln
    // from.
    pln = first;
  }
  std::string dir, sample;
};

TEST_F(AircraftFile, SampleHasEveryLineInItsPlace) {
  const std::vector<std::string> lines = lines_of(sample);
  // Fatal, because the checks below index straight into the list, as far as 983. An index is one
  // less than the line's number in the file.
  ASSERT_EQ(lines.size(), static_cast<size_t>(ACF_LINES));
  EXPECT_EQ(lines[0], "I");
  EXPECT_EQ(lines[1], "35 version");
  EXPECT_EQ(lines[3], "100 checkpoint: INSTRUMENTS");
  EXPECT_EQ(lines[5], "     0 aircraft type, plane/helicopter");
  EXPECT_EQ(lines[6], "N160QT");  // line 7: the tail number the briefing picks up
  EXPECT_EQ(lines[7], "     2 indication type, 1=mph, 2=kts");
  EXPECT_EQ(lines[11], "   127 Vno");          // line 12
  EXPECT_EQ(lines[36], "     1 engine type");  // line 37
  // Location loc holds instrument code loc in the sample, so index 25 reads "     3 ins in this
  // loc".
  for (int loc = 1; loc <= 8; loc++) EXPECT_EQ(lines[22 + loc], "     " + std::to_string(loc) + " ins in this loc");
  EXPECT_EQ(lines[56], "     0\tvariable-pitch prop");
  // Line numbers counted from 1. For prop1EN the marker is 59, so the checkpoint is at index 58,
  // with blank lines at 57 and 59. The checkpoint numbers run from 102 to 113, and 114 follows
  // with the foils.
  const int markers[12] = {59, 87, 115, 143, 171, 198, 225, 252, 279, 303, 327, 349};
  const char* labels[12] = {"prop1EN", "prop2EN", "prop3EN", "prop4EN", "wng1lEN", "wng1rEN",
                            "wng2lEN", "wng2rEN", "hstblEN", "hstbrEN", "vstb1EN", "vstb2EN"};
  for (int EN = 0; EN < 12; EN++) {
    EXPECT_EQ(lines[markers[EN] - 1], std::to_string(102 + EN) + " checkpoint, " + labels[EN]);
    EXPECT_EQ(lines[markers[EN] - 2], "");
    EXPECT_EQ(lines[markers[EN]], "");
  }
  EXPECT_EQ(lines[370], "114 checkpoint: FOILS");
  EXPECT_EQ(lines[372], "plain flap.flp");
  EXPECT_EQ(lines[407], "  0.0000   0.0000   0.3000  [0][0]");  // the spinner's top point
  // The pair 1.4142, 1.4142 is the point at 45 degrees on a circle of radius 2.
  EXPECT_EQ(lines[488], "  3.0000   1.4142   1.4142  [1][1]");  // a default nacelle, station 1 radial 1
  EXPECT_EQ(lines[912], "117 checkpoint: WEIGHT&BAL");
  EXPECT_EQ(lines[917], "  2300 max weight");
  EXPECT_EQ(lines[970], " 0.000  0.000 ptch 1");
  EXPECT_EQ(lines[977], "122 checkpoint: SOUNDS");
  EXPECT_EQ(lines[983], "touchdown sound file");
}

TEST_F(AircraftFile, SampleRoundTripsUnchanged) {
  load_sample_into_pln();
  const std::string copy = dir + "copy.acf";
  ASSERT_EQ(write_aircraft_file(copy.c_str()), 1);
  // Equal text shows that the writer puts each value back in the form the reader took it from. The
  // second read then shows that the written copy yields the same record, byte for byte.
  EXPECT_EQ(read_file(copy), sample);
  ASSERT_EQ(read_aircraft_file(copy.c_str(), &second, ACF_FOR_FLIGHT), 1);
  EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

// The sample must pass what the simulator checks when it loads an aircraft.
TEST_F(AircraftFile, SamplePassesTheLoadersChecks) {
  load_sample_into_pln();
  const planestruct& p = pln;
  EXPECT_EQ(p.is_heli, 0);
  for (float v : {p.Vso, p.Vs, p.Vfe, p.Vno, p.Vne}) EXPECT_GT(v, 0.0f);
  int wide_top = 0, wide_bottom = 0;
  for (int loc = 1; loc <= 8; loc++) {
    const int code = p.ins_of_loc[loc];
    // These codes count as wide, and each row of four locations may hold three. The sample has
    // codes 1 to 8 in order, so the top row has 1, 2, 3 and the bottom row 5, 6, 7: both are
    // exactly at the limit.
    const bool wide = code == 1 || code == 2 || code == 3 || code == 5 || code == 6 || code == 7;
    (loc <= 4 ? wide_top : wide_bottom) += wide;
  }
  EXPECT_LE(wide_top, 3);
  EXPECT_LE(wide_bottom, 3);
  EXPECT_GE(p.m_empty * 0.4535925f, 1.0f);
  EXPECT_GE(p.m_max * 0.4535925f, 1.0f);
  EXPECT_LE(p.m_empty, p.m_max);
  // Pounds to kilograms: the sample's 2300 becomes about 1043, inside the band of 900 to 1100.
  EXPECT_NEAR(p.m_max * 0.4535925f, 1000.0f, 100.0f);
  // Horsepower to watts: the band lets through about 158 to 164 horsepower.
  EXPECT_NEAR(p.pmax * 745.7f, 120000.0f, 2000.0f);
  for (int s = 1; s < 9; s++) EXPECT_NE(p.body_x[12][s][0], p.body_x[12][s - 1][0]) << "station " << s;
  EXPECT_FALSE(p.paneltype == 2 && (p.supptype == 3 || p.supptype == 6));
  EXPECT_FALSE(p.hstabtype == 1 && p.hstbtrimmax != 0.0f);
  EXPECT_TRUE(p.entype == 1 || p.entype == 2) << "a piston engine with a propeller in its wash";
  EXPECT_EQ(p.vectEQ, 0);
  EXPECT_TRUE(record_has_part(p, 4) || record_has_part(p, 6));
  EXPECT_TRUE(p.gearEQ);
  EXPECT_LT(p.ngearx - p.cgx, 0.0f);  // nose wheel ahead of the centre of gravity
  EXPECT_GT(p.mgearx - p.cgx, 0.0f);  // main wheels behind it
  EXPECT_GT(p.mgeary, 0.0f);
  EXPECT_LT(p.omegamin, p.omegamax);
  // Wings, tail, fin with their control surfaces; the propeller designed.
  for (int EN : {0, 4, 5, 8, 9, 10}) {
    EXPECT_TRUE(record_has_part(p, EN)) << EN;
    EXPECT_GE(p.els[EN], 1) << EN;
    EXPECT_GT(p.Croot[EN], 0.0f) << EN;
  }
  EXPECT_FALSE(record_has_part(p, 6) || record_has_part(p, 11) || record_has_part(p, 1));
  EXPECT_EQ(p.ailn[5][5], 1);
  EXPECT_EQ(p.flap[4][0], 1);
  EXPECT_EQ(p.elev[9][0], 1);
  EXPECT_EQ(p.rudd[10][0], 1);
  EXPECT_EQ(p.yarm[4], -p.yarm[5]);
  EXPECT_EQ(std::memcmp(p.anginc[4], p.anginc[5], sizeof p.anginc[4]), 0);
  // Wing area of both halves near 16 m^2.
  const float area = (p.Croot[5] + p.Ctip[5]) * 0.5f * p.semilen[5] * 2.0f * 0.09290304f;
  // Mean chord times the length of one half, doubled for both halves; 0.09290304 turns square feet
  // into square metres.
  EXPECT_NEAR(area, 16.0f, 0.5f);
  // The files it names are beside it.
  namespace fs = std::filesystem;
  for (int EN = 0; EN < 12; EN++) {
    // A part the aircraft lacks may name an airfoil that is not there, so its name is not looked
    // up.
    if (!record_has_part(p, EN)) continue;
    EXPECT_TRUE(fs::exists(std::string(SUITE_DIR) + "/airfoils/" + p.Rafl0[EN])) << p.Rafl0[EN];
  }
  EXPECT_TRUE(fs::exists(std::string(SUITE_DIR) + "/flaps/" + p.flap_str)) << p.flap_str;
}

TEST_F(AircraftFile, LineFormsOfRowsWideValuesAndFlags) {
  load_sample_into_pln();
  // Parts 6 and 7 get opposite counts: with 0 elements a row shrinks to its label, with 6 it has
  // all its columns.
  pln.els[6] = 0;
  pln.els[7] = 6;
  for (int el = 0; el < 6; el++) pln.anginc[7][el] = 0.0f;
  pln.ailn[7][0] = pln.ailn[7][1] = 1;
  // Seven digits in a field six wide: the line must grow by one character and not lose a digit.
  pln.m_max = 1234567.0f;
  pln.ff_hydraulic = 2;  // a flag: written as 1
  pln.fusewash = 2;      // an int: written as it is
  pln.hstabtype = 1;
  // The blanks and brackets show that a name is read to the end of its line and not to the first
  // blank.
  std::snprintf(pln.Rafl0[4], PLN_NAME_LEN, "%s", "Clark-Y (good propeller).afl");
  const std::string path = dir + "forms.acf";
  ASSERT_EQ(write_aircraft_file(path.c_str()), 1);

  const std::vector<std::string> lines = lines_of(read_file(path));
  ASSERT_EQ(lines.size(), static_cast<size_t>(ACF_LINES));
  // The label comes once for each part, in part order, so the seventh is part 6 and the eighth
  // part 7.
  const size_t wing2_left = find_line(lines, "integ sections", 7);
  EXPECT_EQ(lines[wing2_left + 1], " angle incidence");
  EXPECT_EQ(lines[wing2_left + 2], " ailn");
  const size_t wing2_right = find_line(lines, "integ sections", 8);
  EXPECT_EQ(lines[wing2_right + 1], " 0.000  0.000  0.000  0.000  0.000  0.000  angle incidence");
  EXPECT_EQ(lines[wing2_right + 2], "1 1 0 0 0 0  ailn");
  EXPECT_EQ(lines[917], "1234567 max weight");
  EXPECT_EQ(lines[31], "     1 ff hydraulic");
  EXPECT_EQ(lines[398], "     2 fuse in propwash 0/1");

  ASSERT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_DESIGN), 1) << aircraft_file_error(2);
  EXPECT_EQ(second.m_max, 1234567.0f);
  // The 2 set above does not survive the file, while fusewash below keeps its 2.
  EXPECT_EQ(second.ff_hydraulic, 1);
  EXPECT_EQ(second.fusewash, 2);
  EXPECT_EQ(second.hstabtype, 1);
  EXPECT_EQ(second.els[6], 0);
  EXPECT_EQ(second.ailn[7][1], 1);
  EXPECT_STREQ(second.Rafl0[4], "Clark-Y (good propeller).afl");
}

TEST_F(AircraftFile, DamagedFilesAreRefusedWithTheReason) {
  struct edit {
    const char* what;
    const char* line_tail;  // the line to change, by the end of its text
    // Counted from 1 over the lines that share the label, so the sixth "integ sections" belongs to
    // part 5, right wing 1.
    int occurrence;
    // Kept as text so that it can hold what a number could not: a word, "nan", or 1e39, which is
    // above the largest float of about 3.4e38. The value -2147483648 has no positive int
    // counterpart, so a range check built on the absolute value would miss it.
    const char* value;
    const char* expect;  // part of the message
  } cases[] = {
      {"wrong checkpoint", "checkpoint, prop1EN", 1, "103", "Wanted checkpoint 102, but got point 103."},
      {"elements beyond the arrays", "integ sections", 6, "12",
       "the element count of right wing 1 is 12; it must be 0 to 8."},
      {"negative elements", "integ sections", 4, "-1", "the element count of propeller 4 is -1"},
      {"engines beyond four", "number engines", 1, "7", "the engine count is 7; it must be 0 to 4."},
      {"sweep past a whole turn", "sweep1, deg", 6, "2147483647",
       "the sweep of right wing 1 is 2147483647; it must be -360 to 360."},
      {"dihedral past a whole turn", "dihedral, deg", 6, "-361", "the dihedral of right wing 1 is -361"},
      {"unknown instrument", "ins in this loc", 3, "9",
       "the instrument code in panel location 3 is 9; it must be 0 to 8."},
      {"too many blades", "number blades", 1, "12", "the blade count of propeller 1 is 12; it must be 1 to 9."},
      {"unknown panel", "paneltype", 1, "5", "the panel type is 5; it must be 1 to 2."},
      {"unknown engine", "engine type", 1, "9", "the engine type is 9; it must be 0 to 3."},
      {"unknown tail type", "1=stabilator)", 1, "7", "the horizontal-stabilizer type is 7; it must be 0 or 1."},
      {"sweep beyond a turn", "sweep1, deg", 5, "2147483647",
       "the sweep of left wing 1 is 2147483647; it must be -360 to 360."},
      {"swept setting beyond a turn", "sweep2, deg", 6, "-361", "the swept setting of right wing 1 is -361"},
      {"dihedral beyond a turn", "dihedral, deg", 9, "-2147483648",
       "the dihedral of left horizontal stabilizer is -2147483648"},
      {"a word for a number", "Vne", 1, "fast", "File-scanning error!"},
      {"not a number", "max power", 1, "nan", "File-scanning error!"},
      {"beyond a float", "max power", 1, "1e39", "File-scanning error!"},
  };
  for (const edit& c : cases) {
    // A fresh split for every case, so each file carries one damage only and the message can come
    // from nothing else.
    std::vector<std::string> lines = lines_of(sample);
    set_value(lines, find_line(lines, c.line_tail, c.occurrence), c.value);
    const std::string path = put("damaged.acf", join(lines));
    EXPECT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_DESIGN), 0) << c.what;
    // The error text has three parts: 0 is the headline, 1 the file's path and 2 the reason.
    EXPECT_STREQ(aircraft_file_error(0), "The aircraft file could not be loaded:") << c.what;
    EXPECT_EQ(aircraft_file_error(1), path) << c.what;
    EXPECT_NE(std::string(aircraft_file_error(2)).find(c.expect), std::string::npos)
        << c.what << ": " << aircraft_file_error(2);
  }
}

TEST_F(AircraftFile, FilesThatAreNotAircraftOfThisVersion) {
  // The older-version cases keep every line of the sample after the second, so their version line
  // is what sets them apart from a good file.
  std::vector<std::string> lines = lines_of(sample);
  struct {
    const char* what;
    std::string text;
    const char* expect;
  } cases[] = {
      {"older version", "I\n34 version\n" + join(std::vector<std::string>(lines.begin() + 2, lines.end())),
       "The following file is the wrong version for this version of Aviotra:"},
      {"no marker", "X\n35 version\n", "This is not an aircraft file:"},
      // The head is judged as the reader takes it: past a UTF-8 signature, the marker on a line of its own.
      {"older version after a signature",
       "\xEF\xBB\xBFI\n34 version\n" + join(std::vector<std::string>(lines.begin() + 2, lines.end())),
       "The following file is the wrong version for this version of Aviotra:"},
      {"marker run into other letters", "Ix\n35 version\n", "This is not an aircraft file:"},
      {"ends within its version line", "I\n35 version", "It is cut short: it ends within its version line."},
      {"truncated", join(std::vector<std::string>(lines.begin(), lines.begin() + 500)), "File-scanning error!"},
      {"empty", "", "This is not an aircraft file:"},
  };
  for (auto& c : cases) {
    const std::string path = put("other.acf", c.text);
    EXPECT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_DESIGN), 0) << c.what;
    // Some cases expect their text in the headline and others in the reason, so both are searched
    // as one string.
    const std::string message = std::string(aircraft_file_error(0)) + " " + aircraft_file_error(2);
    EXPECT_NE(message.find(c.expect), std::string::npos) << c.what << ": " << message;
  }
  // A file that is not there has a headline of its own, apart from the one for files that open but
  // cannot be loaded.
  EXPECT_EQ(read_aircraft_file((dir + "missing.acf").c_str(), &second, ACF_FOR_DESIGN), 0);
  EXPECT_STREQ(aircraft_file_error(0), "The aircraft file could not be opened:");
}

TEST_F(AircraftFile, EveryLineEndReadsAlike) {
  ASSERT_EQ(read_aircraft_file(SAMPLE.c_str(), &first, ACF_FOR_FLIGHT), 1);
  for (const char* eol : {"\r\n", "\r"}) {
    // Cleared on each round, or the record left by the first line ending could let the second one
    // pass.
    std::memset(&second, 0, sizeof second);
    const std::string path = put("eol.acf", join(lines_of(sample), eol));
    ASSERT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_FLIGHT), 1) << aircraft_file_error(2);
    // The second character is a line feed for "\r\n" and the closing null for "\r".
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0) << (eol[1] ? "CR LF" : "CR");
    // A name is taken as text, so a carriage return left on its line would show here.
    EXPECT_STREQ(second.tailnum, "N160QT");
  }
}

TEST_F(AircraftFile, FlyingNeedsElementsOnEveryPartTheAircraftHas) {
  std::vector<std::string> lines = lines_of(sample);
  const size_t prop = find_line(lines, "integ sections", 1);
  set_value(lines, prop, "0");
  // With no elements the row of angles holds only its label, so the values must go together with
  // the count.
  lines[prop + 1] = " angle incidence";
  const std::string path = put("bare prop.acf", join(lines));
  // The same file passes for design and fails for flight: the least element count rises from 0 to
  // 1 for a part the aircraft has.
  EXPECT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_DESIGN), 1) << aircraft_file_error(2);
  EXPECT_EQ(read_aircraft_file(path.c_str(), &second, ACF_FOR_FLIGHT), 0);
  EXPECT_STREQ(aircraft_file_error(2), "the element count of propeller 1 is 0; it must be 1 to 8.");
}

TEST_F(AircraftFile, RefusedSaveKeepsThePreviousFile) {
  load_sample_into_pln();
  const std::string path = put("keep.acf", sample);
  struct {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer; they reach pln
    // because it is a global.
    void (*spoil)();
    const char* expect;
  } cases[] = {
      {"not a number", [] { pln.pmax = NAN; }, "the value \"max power\" is not a number."},
      {"infinite element", [] { pln.anginc[9][2] = INFINITY; },
       "the value \"angle incidence\" of right horizontal stabilizer is not a number."},
      {"line break in a name", [] { std::snprintf(pln.tailnum, PLN_NAME_LEN, "N1\nAB"); },
       "the tail number holds a line break."},
      {"too many elements", [] { pln.els[5] = 9; }, "the element count of right wing 1 is 9"},
  };
  for (auto& c : cases) {
    // Restores the good record, so that each refusal is caused by this case's change alone.
    pln = first;
    c.spoil();
    EXPECT_EQ(write_aircraft_file(path.c_str()), 0) << c.what;
    // A refused save must leave the file already at that path as it was, byte for byte.
    EXPECT_EQ(read_file(path), sample) << c.what;
    EXPECT_NE(plat_last_box_text().find(c.expect), std::string::npos) << c.what << ": " << plat_last_box_text();
    EXPECT_STREQ(aircraft_file_error(0), "The aircraft could not be saved:") << c.what;
  }
  // The record is good again here, so only the missing folder can make this save fail.
  pln = first;
  EXPECT_EQ(write_aircraft_file((dir + "no such folder/x.acf").c_str()), 0);
}

TEST_F(AircraftFile, CopyTakesOnlyWhatTheFileCarries) {
  ASSERT_EQ(read_aircraft_file(SAMPLE.c_str(), &first, ACF_FOR_FLIGHT), 1);
  // Starts from zero and then plants values in members the file does not carry. A copy of the
  // whole record would wipe them, since first was zeroed and then filled from the file.
  std::memset(&pln, 0, sizeof pln);
  std::snprintf(pln.C_file, PLN_NAME_LEN, "kept.acf");
  pln.Re[4][0][0] = 3.0f;          // derived by the simulator, not in the file
  pln.body_x[12][12][0] = 5.0f;    // a station the file does not hold
  pln.vertcant[3] = 7.0f;          // cants 2 and 3 are not in the file
  pln.anginc[5][7] = 4.0f;         // beyond the six elements the file holds
  pln.body_r[14] = 2.0f;
  copy_aircraft_file_members(&first, &pln);
  EXPECT_STREQ(pln.C_file, "kept.acf");
  EXPECT_EQ(pln.Re[4][0][0], 3.0f);
  EXPECT_EQ(pln.body_x[12][12][0], 5.0f);
  EXPECT_EQ(pln.vertcant[3], 7.0f);
  EXPECT_EQ(pln.anginc[5][7], 4.0f);
  EXPECT_EQ(pln.body_r[14], 2.0f);
  const std::string path = dir + "copied.acf";
  ASSERT_EQ(write_aircraft_file(path.c_str()), 1);
  // The other half of the check: the planted values show that nothing too much was copied, and
  // this text would differ if a member that the file holds had been left at zero where the sample
  // has another value.
  EXPECT_EQ(read_file(path), sample);
}

}  // namespace
