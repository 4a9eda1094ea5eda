// The airfoil and flap files: exact lines, round trips through the editor's and the simulator's
// readings, line ends, and damaged files refused with their messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HL_FILE_afl.h"
#include "cut_foil_files.h"
#include "foil_files.h"
#include "foil_model.h"
#include "plat_box.h"
#include "plat_sys.h"
#include "test_support.h"

namespace {

// Splits at \n only and drops it. A final \n adds no empty last element, so the size is the number
// of lines in the file; a \r would stay in the text.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Puts `end` after every line, the last one included, so joining split lines with the default end
// restores a saved file exactly. No lines give an empty text, which the "empty" damage case uses.
std::string join_lines(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Gives each test its scratch folder and default parameters.
class FoilFiles : public testing::Test {
 protected:
  void SetUp() override {
    plat_set_headless(true);
    folder = scratch_folder("foil_files");
    // The editor's parameters are globals shared by all tests here; without this reset, a value
    // changed by one test would show up in the files of the next.
    set_default_parameters();
  }
  // Writes the current airfoil (or flap) and returns its text.
  std::string saved(int device, const char* name) {
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failed save the test therefore carries on with whatever the file
    // holds.
    std::string path = folder + name;
    EXPECT_EQ(writeoutpart(device, path.c_str()), 1);
    return read_file(path);
  }
  std::string folder;
};

// The 557 lines are 5 of heading (0..4), 271 rows from -90 to 0 degrees (5..275), a blank, 8 value
// lines (277..284), a blank, and 271 rows from 0 to 90 degrees (286..556).
TEST_F(FoilFiles, DefaultAirfoilLineByLine) {
  std::vector<std::string> lines = split_lines(saved(AIRFOIL_DEVICE, "default.afl"));
  ASSERT_EQ(lines.size(), 557u);
  EXPECT_EQ(lines[0], "I");
  EXPECT_EQ(lines[1], "363 version");
  EXPECT_EQ(lines[2], "1234 device type code");
  EXPECT_EQ(lines[3],
            "constants: 0.100000 4.500000 -15.000000 15.000000 0.250000 0.102000 1.400000 1.600000 0.100000 "
            "0.800000 1.400000 0.200000 0.006500 0.011400 2.300000 -10.000000 16.000000 0.050000 -0.050000 "
            "-0.025000 -0.075000 0.000000 0.000000 2.000000 0.000000");
  EXPECT_EQ(lines[4], "index     cl         cd");
  EXPECT_EQ(lines[5], "-90.0  0.00000  1.28000");       // row -270: the angle overflows its 4 places
  EXPECT_EQ(lines[75].substr(0, 15), "-20.0 -0.20000 ");
  // On the straight part of the curve lift is clB + clM * angle: 0.25 - 0.102 * 10 = -0.77.
  EXPECT_EQ(lines[175].substr(0, 15), "-10.0 -0.77000 ");  // last row with lift
  EXPECT_EQ(lines[176].substr(0, 5), "-9.9 ");             // first row of drag only
  EXPECT_EQ(lines[275].substr(0, 5), " 0.0 ");
  EXPECT_EQ(lines[276], "");
  // The number comes before its name on these lines, and the reader depends on that: a line with
  // the name alone is one of the refused cases further down.
  const char* values[] = {"0.10200   clM",  "0.25000   clB",  "-10.00000 cmal2", "16.00000 cmal3",
                          "0.05000   cm1",  "-0.05000   cm2", "-0.02500   cm3",  "-0.07500   cm4"};
  for (int n = 0; n < 8; n++) EXPECT_EQ(lines[277 + n], values[n]);
  EXPECT_EQ(lines[285], "");
  EXPECT_EQ(lines[286], lines[275]);  // the row of angle 0 is written twice
  EXPECT_EQ(lines[386].substr(0, 14), "10.0  1.27000 ");
  EXPECT_EQ(lines[556], "90.0  0.00000  1.28000");
  // Every row's drag with its 5 decimals, 8 wide.
  EXPECT_EQ(lines[5].size(), 23u);
  // The two widths add up as 5 + 1 + 8 + 1 + 8 = 23 for -90.0 with lift and drag, and 4 + 1 + 8 =
  // 13 for -9.9 with drag alone.
  EXPECT_EQ(lines[176].size(), 13u);
}

// Airfoil rows have 5 decimals and flap rows 6. Saving an airfoil first in the same run would
// reveal a number format left behind by the first writer.
TEST_F(FoilFiles, FlapLinesAndNoPrecisionCarriedOverFromAnAirfoil) {
  saved(AIRFOIL_DEVICE, "first.afl");
  std::vector<std::string> lines = split_lines(saved(FLAP_DEVICE, "second.flp"));
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(lines[2], "2345 device type code");
  EXPECT_EQ(lines[3], "constants: 2.000000 0.000000 -0.600000 0.040000 0.040000 0.000000 -0.600000 -0.100000 -0.100000");
  EXPECT_EQ(lines[4], "def cl cd cm");
  // Each column is a cubic without a constant term in x = index / 50. At index 25, x is 0.5 and cl
  // = 2 * 0.5 + 0 * 0.25 - 0.6 * 0.125 = 0.925; at index 50, x is 1 and the three coefficients
  // simply add up to 1.4.
  EXPECT_EQ(lines[30], "25 0.925000 0.030000 -0.337500");
  EXPECT_EQ(lines[55], "50 1.400000 0.080000 -0.800000");
}

TEST_F(FoilFiles, AirfoilRoundTripThroughBothReadings) {
  afl.Re = 3.1f;
  afl.almax = 14.5f;
  afl.clB = 0.31f;
  afl.Bwidth = 0.15f;
  afl.Bdepth = 0.0015f;
  afl.Bloc = 0.4f;
  afl.cmal3 = 12.25f;
  // A copy is needed because the reset below and then the read both overwrite the global afl.
  AFLstruct written = afl;
  std::string path = folder + "trip.afl";
  ASSERT_EQ(writeoutpart(AIRFOIL_DEVICE, path.c_str()), 1);

  // Back to the defaults before reading, so the changed values can only match if they really came
  // from the file.
  set_default_parameters();
  int device = 0;
  ASSERT_EQ(readinpart(path.c_str(), &device), 1);
  EXPECT_EQ(device, AIRFOIL_DEVICE);
  for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++)
    EXPECT_FLOAT_EQ(*airfoil_file_param(afl, n), *airfoil_file_param(written, n)) << "parameter " << n;

  // Rebuilds cl and cd from the parameters just read, so that the rows the simulator's reader
  // finds can be checked against the constants in the same file.
  generate_tables(AIRFOIL_DEVICE);
  airfoil_file_tables t;
  afl_read_status s = read_airfoil_tables(path.c_str(), t);
  ASSERT_EQ(s.code, AFL_READ_OK);
  EXPECT_FLOAT_EQ(t.Re, 3.1f);
  EXPECT_FLOAT_EQ(t.almax, 14.5f);
  const float want[8] = {afl.clM, afl.clB, afl.cmal2, afl.cmal3, afl.cm1, afl.cm2, afl.cm3, afl.cm4};
  const float got[8] = {t.clM, t.clB, t.cmal2, t.cmal3, t.cm1, t.cm2, t.cm3, t.cm4};
  // Half a unit of the fifth decimal is the largest error that printing can cause; the row checks
  // below allow slightly more for float rounding.
  for (int n = 0; n < 8; n++) EXPECT_NEAR(got[n], want[n], 5e-6) << "value line " << n;
  // The editor keeps one table with 0 degrees in the middle, at FOIL_ROW_MAX, while the reader
  // returns two halves counted outwards from 0. At k = 0 both halves are compared with the same
  // entry, since the row of angle 0 is in the file twice. Lift starts at row 100, so cl_pos[0] is
  // the lift at 10 degrees.
  for (int k = 0; k <= FOIL_ROW_MAX; k++) {
    EXPECT_NEAR(t.cd_pos[k], cd[FOIL_ROW_MAX + k], 5.1e-6) << k;
    EXPECT_NEAR(t.cd_neg[k], cd[FOIL_ROW_MAX - k], 5.1e-6) << k;
    if (k >= FOIL_FIRST_LIFT_ROW) {
      EXPECT_NEAR(t.cl_pos[k - 100], cl[FOIL_ROW_MAX + k], 5.1e-6) << k;
      EXPECT_NEAR(t.cl_neg[k - 100], cl[FOIL_ROW_MAX - k], 5.1e-6) << k;
    }
  }
}

TEST_F(FoilFiles, FlapRoundTripThroughBothReadings) {
  // None of these nine values occurs among the flap defaults, so a coefficient left unread would
  // fail the comparison.
  flp = FLPstruct{1.6f, -0.7f, 0.125f, 0.01f, 0.05f, 0.03f, -0.35f, 0.15f, -0.002f};
  FLPstruct written = flp;
  std::string path = folder + "trip.flp";
  ASSERT_EQ(writeoutpart(FLAP_DEVICE, path.c_str()), 1);
  set_default_parameters();
  int device = AIRFOIL_DEVICE;
  ASSERT_EQ(readinpart(path.c_str(), &device), 1);
  EXPECT_EQ(device, FLAP_DEVICE);  // a flap read while an airfoil is shown switches the mode
  for (int n = 0; n < FLAP_PARAM_COUNT; n++)
    EXPECT_FLOAT_EQ(*flap_file_param(flp, n), *flap_file_param(written, n)) << "coefficient " << n;
  generate_tables(FLAP_DEVICE);
  flap_file_tables t;
  ASSERT_EQ(read_flap_tables(path.c_str(), t).code, AFL_READ_OK);
  // The editor's flap tables have eight entries for each row of the file, so row 50 is compared
  // with entry 400. The tolerance is a tenth of the airfoil's because flap rows have six decimals.
  for (int i = 0; i < FLAP_FILE_ROWS; i++) {
    EXPECT_NEAR(t.cl[i], cl[8 * i], 5.1e-7);
    EXPECT_NEAR(t.cd[i], cd[8 * i], 5.1e-7);
    EXPECT_NEAR(t.cm[i], cm[8 * i], 5.1e-7);
  }
}

// Rewrites one saved text with each line end and parses it from memory, so the line end is the
// only difference between the readings.
TEST_F(FoilFiles, EveryLineEndReadsTheSame) {
  std::vector<std::string> lines = split_lines(saved(AIRFOIL_DEVICE, "ends.afl"));
  airfoil_file_tables lf, other;
  ASSERT_EQ(parse_airfoil_tables(join_lines(lines), lf).code, AFL_READ_OK);
  for (const char* end : {"\r\n", "\r"}) {
    ASSERT_EQ(parse_airfoil_tables(join_lines(lines, end), other).code, AFL_READ_OK);
    // Equal digits must give equal bits, so the tables are compared byte for byte instead of
    // within a tolerance.
    EXPECT_EQ(std::memcmp(&lf, &other, sizeof lf), 0);
    int device = 0;
    // Zeroed first, so finding 0.0114 in Dal10 afterwards shows that the constants line was read
    // under this line end.
    AFLstruct a{};
    FLPstruct f{};
    EXPECT_EQ(parse_foil_parameters(join_lines(lines, end), &device, a, f).code, AFL_READ_OK);
    EXPECT_FLOAT_EQ(a.Dal10, 0.0114f);
  }
  std::vector<std::string> flap = split_lines(saved(FLAP_DEVICE, "ends.flp"));
  flap_file_tables flap_lf, flap_crlf;
  ASSERT_EQ(parse_flap_tables(join_lines(flap), flap_lf).code, AFL_READ_OK);
  ASSERT_EQ(parse_flap_tables(join_lines(flap, "\r\n"), flap_crlf).code, AFL_READ_OK);
  EXPECT_EQ(std::memcmp(&flap_lf, &flap_crlf, sizeof flap_lf), 0);
}

// Each case spoils one line of a good file, or cuts the file short, and expects the code for
// exactly that damage.
TEST_F(FoilFiles, DamagedAirfoilFilesGiveTheirFailure) {
  const std::vector<std::string> good = split_lines(saved(AIRFOIL_DEVICE, "good.afl"));
  // Line numbers below count from 0: line 5 + 270 + i holds row i up to 0 degrees, line 286 + i row
  // i of the positive angles. Rows are named by k, the magnitude row of the simulator's tables.
  struct damage_case {
    const char* what;
    int line;          // the line replaced, -1 to keep only the first `keep` lines
    const char* text;  // its replacement
    // Used only when `line` is -1; the other cases leave it at 0.
    int keep;
    int code;
    // Checked only for AFL_READ_ANGLE and AFL_READ_NEGATIVE_DRAG, the failures that report a row.
    // For the other codes the 0 means nothing.
    int row;
  };
  const damage_case cases[] = {
      {"no marker", 0, "X", 0, AFL_READ_NO_FILE, 0},
      {"other version", 1, "362 version", 0, AFL_READ_WRONG_VERSION, 0},
      {"version not a number", 1, "three sixty-three", 0, AFL_READ_NO_FILE, 0},
      {"flap type code", 2, "2345 device type code", 0, AFL_READ_WRONG_TYPE, 0},
      {"type code not a number", 2, "device type code", 0, AFL_READ_SCAN, 0},
      {"constants line short", 3, "constants: 0.1 4.5", 0, AFL_READ_SCAN, 0},
      // A short row shifts every later value: the next angle is read as drag...
      {"short row of negative angles", 10, "-85.0  0.07000", 0, AFL_READ_NEGATIVE_DRAG, 265},
      // ...or the next drag as an angle.
      {"short row of positive angles", 400, "11.4  1.30000", 0, AFL_READ_ANGLE, 115},
      {"wrong angle", 125, "-15.5  -1.00000  0.01420", 0, AFL_READ_ANGLE, 150},
      {"negative drag beyond 10 degrees", 125, "-15.0 -1.10000 -0.00500", 0, AFL_READ_NEGATIVE_DRAG, 150},
      {"drag below -0.01 near zero", 225, "-5.0 -0.02000", 0, AFL_READ_NEGATIVE_DRAG, 50},
      {"negative drag at positive 0", 286, " 0.0 -0.00500", 0, AFL_READ_NEGATIVE_DRAG, 0},
      {"not a number in a row", 300, " 1.4      nan", 0, AFL_READ_SCAN, 0},
      {"infinite in a row", 400, "11.4      inf  0.01300", 0, AFL_READ_SCAN, 0},
      {"huge value", 400, "11.4  1e300  0.01300", 0, AFL_READ_SCAN, 0},
      {"zero lift slope", 277, "0.00000   clM", 0, AFL_READ_ZERO_SLOPE, 0},
      {"value line missing its number", 280, "cmal3", 0, AFL_READ_SCAN, 0},
      {"cut in the middle", -1, "", 300, AFL_READ_SCAN, 0},
      {"last row missing", -1, "", 556, AFL_READ_SCAN, 0},
      {"empty", -1, "", 0, AFL_READ_NO_FILE, 0},
  };
  for (const damage_case& c : cases) {
    // A fresh copy for every case, so damage doesn't add up from one to the next.
    std::vector<std::string> lines = good;
    if (c.line >= 0)
      lines[c.line] = c.text;
    else
      lines.resize(c.keep);
    airfoil_file_tables t;
    afl_read_status s = parse_airfoil_tables(join_lines(lines), t);
    EXPECT_EQ(s.code, c.code) << c.what;
    if (c.code == AFL_READ_ANGLE || c.code == AFL_READ_NEGATIVE_DRAG) {
      EXPECT_EQ(s.row, c.row) << c.what;
    }
  }
  // A drag a little below 0 is accepted from -9.9 to 0 degrees of the negative angles.
  std::vector<std::string> lines = good;
  lines[225] = "-5.0 -0.00500";
  airfoil_file_tables t;
  EXPECT_EQ(parse_airfoil_tables(join_lines(lines), t).code, AFL_READ_OK);
  // The angle failure tells what was wanted and what was found.
  lines = good;
  lines[125] = "-15.5  -1.00000  0.01420";
  afl_read_status s = parse_airfoil_tables(join_lines(lines), t);
  EXPECT_FLOAT_EQ(s.angle_wanted, -15.0f);
  EXPECT_FLOAT_EQ(s.angle_got, -15.5f);
}

// Feeds shortened texts to the parsers, which must refuse them or at least return without running
// past the end.
TEST_F(FoilFiles, NoTruncationOfAFileIsReadOutOfBounds) {
  std::string air = saved(AIRFOIL_DEVICE, "cut.afl");
  std::string flap = saved(FLAP_DEVICE, "cut.flp");
  airfoil_file_tables t;
  flap_file_tables ft;
  AFLstruct a{};
  FLPstruct f{};
  int device = 0;
  // Cut anywhere before the last row starts, a file is refused; cut inside the last number it may
  // still read, as the values need no line end.
  size_t air_last_row = air.rfind('\n', air.size() - 2);
  // The search starts at size - 2 to pass over the file's final newline, so it finds the one just
  // before the last row. A cut at or before that position contains nothing of the last row.
  size_t flap_last_row = flap.rfind('\n', flap.size() - 2);
  // Cutting at every 37th byte keeps the run short and still lands at different places within the
  // rows; the smaller flap file can afford steps of 7.
  for (size_t n = 0; n < air.size(); n += 37) {
    afl_read_status s = parse_airfoil_tables(air.substr(0, n), t);
    if (n <= air_last_row) {
      EXPECT_NE(s.code, AFL_READ_OK) << n;
    }
  }
  for (size_t n = 0; n < flap.size(); n += 7) {
    afl_read_status s = parse_flap_tables(flap.substr(0, n), ft);
    if (n <= flap_last_row) {
      EXPECT_NE(s.code, AFL_READ_OK) << n;
    }
  }
  // Every single cut is tried here. The lines before the constants take 36 bytes, so 200 covers
  // all of them and reaches well into the constants line. The result is ignored: the calls only
  // have to return.
  for (size_t n = 0; n < 200; n++) parse_foil_parameters(air.substr(0, n), &device, a, f);
}

TEST_F(FoilFiles, DamagedFlapFiles) {
  std::vector<std::string> good = split_lines(saved(FLAP_DEVICE, "good.flp"));
  struct flap_case {
    int line;
    const char* text;
    int code;
  };
  const flap_case cases[] = {{2, "1234 device type code", AFL_READ_WRONG_TYPE},
                             {20, "15 0.5", AFL_READ_ANGLE},  // short row: the next index is off
                             {21, "17 0.5 0.01 -0.1", AFL_READ_ANGLE},  // line of row 16
                             {55, "50 1.4 0.08", AFL_READ_SCAN},
                             {30, "x 0.9 0.03 -0.3", AFL_READ_SCAN}};
  for (const flap_case& c : cases) {
    std::vector<std::string> lines = good;
    lines[c.line] = c.text;
    flap_file_tables t;
    EXPECT_EQ(parse_flap_tables(join_lines(lines), t).code, c.code) << c.text;
  }
  // The opposite mix-up to the first case: an undamaged flap file given to the airfoil reader is
  // refused by its type code.
  airfoil_file_tables t;
  EXPECT_EQ(parse_airfoil_tables(join_lines(good), t).code, AFL_READ_WRONG_TYPE);
}

TEST_F(FoilFiles, EditorRefusesFilesItCannotUseAndKeepsThePart) {
  struct open_case {
    const char* text;
    const char* first_line_of_message;
  };
  // The last text stops after eight of nine coefficients, so a reader that stored each value as it
  // came would already have replaced lco1.
  const open_case cases[] = {
      {"", "Sorry, I can't open the part!!!"},
      {"I\n363 version\n999 device type code\nconstants: 1 2 3\n", "This does not appear to be a valid file type for Foilsmith!"},
      {"I\n300 version\n1234 device type code\n", "The following file is the wrong version for this version of Aviotra:"},
      {"I\n363 version\n2345 device type code\nconstants: 1 2 3 4 5 6 7 8\n", "File-scanning error!"},
  };
  for (const open_case& c : cases) {
    std::string path = folder + "bad.flp";
    write_file(path, c.text);
    set_default_parameters();
    // The default of lco1 is 2, so a 7 that survives shows that a refused file neither changed the
    // flap in memory nor reset it.
    flp.lco1 = 7;
    int device = AIRFOIL_DEVICE;
    EXPECT_EQ(readinpart(path.c_str(), &device), 0) << c.text;
    EXPECT_EQ(device, AIRFOIL_DEVICE);
    EXPECT_FLOAT_EQ(flp.lco1, 7.0f);
    EXPECT_EQ(plat_last_box_text().substr(0, std::string(c.first_line_of_message).size()), c.first_line_of_message);
  }
  int device = AIRFOIL_DEVICE;
  EXPECT_EQ(readinpart((folder + "missing.afl").c_str(), &device), 0);
  // A folder, a pipe or an endless device chosen as a part: refused at once, the part kept.
  for (const std::string& odd : odd_files(folder, ".afl")) {
    // Counting boxes shows that each refusal raises exactly one message, not one per failed step.
    const int boxes = plat_box_count();
    EXPECT_EQ(readinpart(odd.c_str(), &device), 0) << odd;
    EXPECT_EQ(plat_box_count(), boxes + 1) << odd;
    // rfind with position 0 can match only at the start of the text, so this tests the message's
    // opening words.
    EXPECT_EQ(plat_last_box_text().rfind("Sorry, I can't open the part!!!", 0), 0u) << plat_last_box_text();
    EXPECT_FLOAT_EQ(flp.lco1, 7.0f);
  }
}

// A part that cannot be opened is named with what is wrong with it, never "Undetermined".
TEST_F(FoilFiles, APartThatCannotBeOpenedIsNamedWithItsReason) {
  const std::vector<std::string> odd = odd_files(folder, ".afl");
  const std::string loop = folder + "loop.afl";
  // Creating a link throws when the name already exists, so one left by an earlier run is removed
  // first. The link points to itself, and following it fails with the system's "too many levels"
  // error, whose text appears in the expected reason.
  std::filesystem::remove(loop);
  std::filesystem::create_symlink("loop.afl", loop);
  // Writes the file and returns its path, so the table below can create its files while it is
  // being initialised.
  const auto put = [&](const char* name, const std::string& text) {
    write_file(folder + name, text);
    return folder + name;
  };
  const std::string good = "I\n363 version\n1234 device type code\n";
  const struct {
    std::string path;
    const char* reason;
    // True for the files that can be opened but hold the wrong contents, false for those that
    // can't be opened at all.
    bool damaged;  // "Revert to back-up!" follows
  } cases[] = {
      {odd[0], "Reason: it is a folder.", false},
      {odd[1], "Reason: it is not a plain file but a pipe or a device.", false},
      {loop, "Reason: it cannot be reached (Too many levels of symbolic links).", false},
      {folder + "missing.afl", "Reason: it is missing or cannot be reached.", false},
      {put("empty.afl", ""), "Reason: the file is empty.", true},
      {put("garbage.afl", "\x01\x02garbage\n"), "Reason: it is not an airfoil or flap file (its first line is not \"I\").",
       true},
      {put("mark.afl", "\xEF\xBB\xBF" + good),
       "Reason: it starts with a UTF-8 byte-order mark, which no airfoil or flap file has.", true},
      {put("noversion.afl", "I\nversion\n"), "Reason: its second line holds no version number.", true},
  };
  for (const auto& c : cases) {
    int device = AIRFOIL_DEVICE;
    EXPECT_EQ(readinpart(c.path.c_str(), &device), 0) << c.path;
    const std::string& text = plat_last_box_text();
    // The whole message is compared, not just its beginning. Without the back-up advice it still
    // ends in the blank line after the reason.
    const std::string expected = "Sorry, I can't open the part!!!\n\n" + c.path + "\n\n" + c.reason + "\n\n" +
                                 (c.damaged ? "Revert to back-up!" : "");
    EXPECT_EQ(text, expected);
  }
}

// A part the editor cannot read to the end of its constants is named with where and why, in
// words: cut short (after how many constants), or which line holds what instead of a number.
TEST_F(FoilFiles, APartThatStopsInItsHeadOrConstantsNamesTheLineAndTheCause) {
  const std::string flap = "I\n363 version\n2345 device type code\n";
  const std::string air = "I\n363 version\n1234 device type code\n";
  const struct {
    std::string text;
    const char* cause;
  } cases[] = {
      {flap + "constants: 1 2 3 4 5 6 7 8\n", "It is cut short: the file ends with line 4, after 8 of its 9 constants."},
      {flap + "constants: 1 2 3 4 5", "It is cut short: the file ends with line 4, after 5 of its 9 constants."},
      {"I\r363 version\r2345 device type code\rconstants: 1 2 3\r",
       "It is cut short: the file ends with line 4, after 3 of its 9 constants."},
      {flap + "constants:\n", "It is cut short: the file ends with line 4, before its 9 constants."},
      {flap + "constants: 1 2 3 4 5 6 7 8\r\ndef cl cd cm\r\n",
       "Line 5 holds \"def\" where the 9th of its 9 constants belongs: that is not a number."},
      {air + "constants: 0.1 4.5 x15 15\n", "Line 4 holds \"x15\" where the 3rd of its 25 constants belongs: that is not a number."},
      {air + "constants: 0.1 4.5 nan 15\n", "Line 4 holds \"nan\" where the 3rd of its 25 constants belongs: that is not a number."},
      {air + "constants: 0.1 1e999\n", "Line 4 holds \"1e999\" where the 2nd of its 25 constants belongs: that number is out of range."},
      {flap + "constants: 1 2 3 4 5 6 7 8 9", "It is cut short: the file ends with line 4, before the lines after its constants."},
      {air, "It is cut short: the file ends with line 3, before its constants line."},
      {"I\n363 version\ndevice type code\n", "Line 3 holds \"device\" where its device type code belongs: that is not a number."},
      {"I\n363 version", "It is cut short: the file ends with line 2, before its device type code."},
  };
  const std::string path = folder + "short.flp";
  for (const auto& c : cases) {
    // Adds the text under test to any failure message, as every case writes to the same path.
    SCOPED_TRACE(c.text);
    write_file(path, c.text);
    set_default_parameters();
    // Again a value other than the default, to show that constants read before the failure aren't
    // kept.
    flp.lco1 = 7;
    int device = AIRFOIL_DEVICE;
    EXPECT_EQ(readinpart(path.c_str(), &device), 0);
    EXPECT_EQ(device, AIRFOIL_DEVICE);
    EXPECT_FLOAT_EQ(flp.lco1, 7.0f);
    EXPECT_EQ(plat_last_box_text(), std::string("File-scanning error!\n\n") + c.cause + "\n\nfile:\n\n" + path);
  }
}

// A part spoilt in its constants line is told in the sentence the simulator gives for it.
TEST_F(FoilFiles, APartSpoiltInItsConstantsIsToldAsTheSimulatorTellsIt) {
  // These files fail within the scan, so the expected box has the scanning headline, the table's
  // cause as a full sentence, and then the path.
  for (const cut_foil_file& c : CUT_FOIL_FILES) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + c.name;
    write_file(path, c.text);
    int device = AIRFOIL_DEVICE;
    EXPECT_EQ(readinpart(path.c_str(), &device), 0);
    EXPECT_EQ(plat_last_box_text(), std::string("File-scanning error!\n\n") + c.cause + "\n\nfile:\n\n" + path);
  }
  // This second table is refused earlier, with the message for a part that can't be opened. Its
  // causes are phrases without a full stop, so the expected text adds one.
  for (const cut_foil_file& c : HEADLESS_FOIL_FILES) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + c.name;
    write_file(path, c.text);
    int device = AIRFOIL_DEVICE;
    EXPECT_EQ(readinpart(path.c_str(), &device), 0);
    EXPECT_EQ(plat_last_box_text(),
              "Sorry, I can't open the part!!!\n\n" + path + "\n\nReason: " + c.cause + ".\n\nRevert to back-up!");
  }
}

TEST_F(FoilFiles, SaveIsRefusedBeforeAnythingIsWritten) {
  std::string path = folder + "kept.afl";
  write_file(path, "previous contents");
  // The reader refuses a file with zero lift slope, so writeoutpart has to turn this airfoil down,
  // and before it opens the path: the old contents must survive.
  afl.clM = 0;
  int boxes = plat_box_count();
  EXPECT_EQ(writeoutpart(AIRFOIL_DEVICE, path.c_str()), 0);
  EXPECT_EQ(read_file(path), "previous contents");
  EXPECT_EQ(plat_box_count(), boxes + 1);
  // The library writers refuse values that are not numbers whoever calls them.
  set_default_parameters();
  generate_tables(AIRFOIL_DEVICE);
  // Calls the library writer directly, without writeoutpart in front, so the refusal has to come
  // from the writer's own check of the tables.
  cd[300] = NAN;
  EXPECT_EQ(write_airfoil_file(path.c_str(), afl, cl, cd), 0);
  EXPECT_EQ(read_file(path), "previous contents");
  generate_tables(FLAP_DEVICE);
  // Set after generate_tables, so the tables are still finite and the coefficient alone must cause
  // the refusal.
  flp.dco2 = INFINITY;
  EXPECT_EQ(write_flap_file(path.c_str(), flp, cl, cd, cm), 0);
  EXPECT_EQ(read_file(path), "previous contents");
  // A folder that does not exist: the save fails and says so.
  set_default_parameters();
  EXPECT_EQ(writeoutpart(AIRFOIL_DEVICE, (folder + "no such folder/x.afl").c_str()), 0);
}

// Only Bdepth differs between the two saves: 0.01 takes the drag below zero at some angle and is
// refused, while 0.002 is saved and reads back.
TEST_F(FoilFiles, NegativeDragIsRefusedWithTheSimulatorsReason) {
  afl.Bwidth = 0.2f;
  afl.Bdepth = 0.01f;
  afl.Bloc = 0.5f;
  std::string path = folder + "bucket.afl";
  write_file(path, "previous contents");
  EXPECT_EQ(writeoutpart(AIRFOIL_DEVICE, path.c_str()), 0);
  EXPECT_NE(plat_last_box_text().find("negative drag at some angle of attack"), std::string::npos);
  EXPECT_EQ(read_file(path), "previous contents");
  // A shallow bucket is saved, and the simulator reads it.
  afl.Bdepth = 0.002f;
  EXPECT_EQ(writeoutpart(AIRFOIL_DEVICE, path.c_str()), 1);
  airfoil_file_tables t;
  EXPECT_EQ(read_airfoil_tables(path.c_str(), t).code, AFL_READ_OK);
}

TEST_F(FoilFiles, SampleFilesOfTheSuiteReadCleanly) {
  const char* airfoils[] = {"Clark-Y (good propeller).afl", "NACA 2412 (popular).afl", "NACA 0009 (symmetrical).afl"};
  for (const char* name : airfoils) {
    airfoil_file_tables t;
    afl_read_status s = read_airfoil_tables((std::string(SUITE_DIR) + "/airfoils/" + name).c_str(), t);
    // Fatal on purpose: the checks below divide by clM, which means nothing when the reading
    // failed.
    ASSERT_EQ(s.code, AFL_READ_OK) << name;
    EXPECT_GT(t.clM, 0.09f) << name;
    // Lift clB + clM * angle is zero at -clB / clM; the default airfoil's 0.25 and 0.102 would
    // give about -2.45 degrees. A symmetrical section has its zero at 0 degrees, hence the small
    // margin instead of a plain 0.
    EXPECT_LT(-t.clB / t.clM, 0.01f) << name;  // zero lift at or below 0 degrees
  }
  // Found whatever the letter case of the name.
  airfoil_file_tables t;
  // Both the folder and the file name differ in case from the names used above, so on a
  // case-sensitive file system the reader has to search for the match itself.
  EXPECT_EQ(read_airfoil_tables((std::string(SUITE_DIR) + "/AIRFOILS/naca 2412 (POPULAR).afl").c_str(), t).code,
            AFL_READ_OK);
  flap_file_tables f;
  ASSERT_EQ(read_flap_tables((std::string(SUITE_DIR) + "/flaps/plain flap.flp").c_str(), f).code, AFL_READ_OK);
  // Entry 50 is the last row of the flap table.
  EXPECT_NEAR(f.cl[50], 0.9f, 1e-6);
}

}  // namespace
