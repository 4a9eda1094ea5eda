// Situation files: saved and loaded whole, and a file that cannot be used changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "initgen.h"
#include "msc.h"
#include "plat_box.h"
#include "prefs.h"
#include "region.h"
#include "scn.h"
#include "test_support.h"
#include "usr.h"

namespace {

// Builds a small known world, writes it to a situation file, loads that file back and checks the
// result. The fixture sets up a scratch program folder, two airports, a preference set and an
// aircraft position; a test then writes the file, often edits its text, and loads it. An accepted
// load is judged by the globals it sets, a refused one by its 0 return, one more message box and
// untouched records. These records are global, so a test first moves a value away from the saved
// one if the load is to prove that it restores it.
prefsvalues snapshot() {
  prefsvalues p;
  // Clears the padding and any bytes the copy leaves unwritten: two snapshots are compared with
  // memcmp, which would see stray bytes there as a change.
  std::memset(&p, 0, sizeof p);
  prefs_from_records(p);
  return p;
}

// Changes the first match only, so a pattern must be long enough to hit the intended line. If it
// is not found, the test is marked failed but goes on with the text unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class Situation : public testing::Test {
 protected:
  // dir ends in a separator, since file names are appended to it directly. aircraft is the full
  // path that the situation file holds, which lets a case search for it and spoil it.
  std::string dir, aircraft, path;
  char saved_app_path[sizeof app_path];

  // app_path is a global that outlives the test; left pointing at the scratch folder, it would
  // mislead whatever runs next in the same process.
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }

  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("situation");
    std::snprintf(prefs_path, sizeof prefs_path, "%sAviotra.prf", dir.c_str());
    // A real aircraft with its airfoils, found from the program folder as the loader does.
    namespace fs = std::filesystem;
    aircraft = dir + "Jet.acf";
    fs::copy_file(fs::path(SUITE_DIR) / "Trainer 160.acf", aircraft);
    fs::copy(fs::path(SUITE_DIR) / "airfoils", dir + "airfoils", fs::copy_options::recursive);
    fs::copy(fs::path(SUITE_DIR) / "flaps", dir + "flaps", fs::copy_options::recursive);
    // Has to come before the next line overwrites app_path, or TearDown would restore the scratch
    // folder.
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    path = dir + "trip.sit";

    std::memset(apt_type, 0, sizeof apt_type);
    apt_type[0] = apt_type[1] = 1;
    std::snprintf(apt_id[0], ID_LEN, "KSBD");
    std::snprintf(apt_id[1], ID_LEN, "KTRM");
    // The second airport is the one that decides the region: its 33.6 and -116.2 give the corner
    // 33, -118 that SavedAndLoaded expects.
    apt_lat[0][0] = 34.1f;
    apt_lon[0][0] = -117.2f;
    apt_lat[1][0] = 33.6f;
    apt_lon[1][0] = -116.2f;
    // These are the indices of the last entries, not counts: 1 means two airports, and -1 means no
    // navaids.
    geo.apt_last = 1;
    geo.nav_last = -1;

    prefsvalues p = snapshot();
    factory_prefs(p);
    std::snprintf(p.C_file, sizeof p.C_file, "Jet.acf");
    std::snprintf(p.C_path, sizeof p.C_path, "%s", aircraft.c_str());
    p.start_apt = 1;
    // This value is written as the file's "3 time" line and comes back as scn.time, so the tests
    // look for 3 there.
    p.lighting = 3;
    apply_prefs(p);
    std::memset(&flt, 0, sizeof flt);
    // The region around the start airport as its load leaves it: its corner the frame's origin,
    // every tile laid out from its west edge.
    grid_x[0][0] = grid_z[0][0] = 0;
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 2; j++) {
        geo.tile_lon_ref[i][j] = static_cast<float>(geo.lon0);
        geo.tile_x_ref[i][j] = 0;
      }
    // The five values all differ, so two swapped lines would show, and each is an exact binary
    // fraction, so six decimals in the file lose nothing.
    flt.loc_x = 1234.5;
    flt.loc_y = 2345.25;
    flt.loc_z = 1500.75;
    flt.psi = 123.5f;
    flt.v = 61.5f;
    // Starts the loaded position at zero: a refused load must leave it so, and the saved values
    // can then only have come from the file.
    usr.sit_x = usr.sit_z = usr.sit_y = usr.sit_psi = usr.sit_v = 0;
  }
};

TEST_F(Situation, SavedAndLoaded) {
  ASSERT_EQ(write_situation_file(path.c_str()), 1);
  const std::string text = read_file(path);
  // The 17 characters are the "I" line, the version line and the first two letters of "Jet.acf",
  // which shows that the aircraft's name follows the version directly.
  EXPECT_EQ(text.substr(0, 17), "I\n1380 version\nJe");
  EXPECT_NE(text.find("\n1 apt start \n0 rway selection\n3 time\n"), std::string::npos);
  // The order in the file is east, north, heading, elevation, speed: the heading stands between
  // the two horizontal positions and the height.
  const std::string tail =
      "1234.500000 situation data\n2345.250000 situation data\n123.500000 situation data\n1500.750000 situation "
      "data\n61.500000 situation data\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  scn.time = 1;
  msc.start_apt = 0;
  ASSERT_EQ(load_situation_file(path.c_str()), 1);
  EXPECT_EQ(scn.time, 3);
  EXPECT_EQ(msc.start_apt, 1);
  EXPECT_EQ(geo.lat0, 33);   // round(33.6 - 1)
  EXPECT_EQ(geo.lon0, -118);  // round(-116.2 - 1.5)
  EXPECT_FLOAT_EQ(usr.sit_x, 1234.5f);
  // The axes change names on the way: flt.loc_y, the north position, returns as usr.sit_z, and
  // flt.loc_z, the elevation, as usr.sit_y.
  EXPECT_FLOAT_EQ(usr.sit_z, 2345.25f);
  EXPECT_FLOAT_EQ(usr.sit_psi, 123.5f);
  EXPECT_FLOAT_EQ(usr.sit_y, 1500.75f);
  EXPECT_FLOAT_EQ(usr.sit_v, 61.5f);
}

// From a program folder whose path is longer than a window title, the File menu's commands save
// a situation there and load it back, with the aircraft of that folder.
TEST_F(Situation, SavedAndLoadedFromAProgramFolderWithALongPath) {
  const std::string program = long_program_folder("situation long program folder", 500);
  ASSERT_EQ(program.size(), 500u);
  std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
  const std::string jet = program + "Trainer 160.acf";
  // The fixture's Jet.acf lies in another folder, so the aircraft is set to the one inside the
  // long program folder before saving.
  std::snprintf(pln.C_file, sizeof pln.C_file, "Trainer 160.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s", jet.c_str());
  const std::string trip = program + "trip.sit";
  // The answer must be in place before the command runs, because the command asks for a file name;
  // it is given again before the load.
  plat_script_file_answer(trip);
  save_situation();
  // The line breaks on both sides prove that the 500-character folder and the file name were
  // written whole, not cut short.
  ASSERT_NE(read_file(trip).find("\n" + jet + "\n"), std::string::npos) << plat_last_box_text();

  scn.time = 1;
  plat_script_file_answer(trip);
  load_situation();
  EXPECT_EQ(scn.time, 3);
  EXPECT_FLOAT_EQ(usr.sit_x, 1234.5f);
  EXPECT_EQ(std::string(pln.C_path), jet);
  // rfind with position 0 can match only at the start, so this checks that the wing's airfoil path
  // begins with the long folder.
  EXPECT_EQ(std::string(pln.Rafl0[PART_WING_L]).rfind(program + "airfoils/", 0), 0u) << pln.Rafl0[PART_WING_L];
}

TEST_F(Situation, HeadingBeyondATurnIsTheSameHeading) {
  ASSERT_EQ(write_situation_file(path.c_str()), 1);
  // 400 is one turn too many, 400 - 360 = 40; the later -90 gives 360 - 90 = 270.
  write_file(path, replaced(read_file(path), "123.500000 situation", "400 situation"));
  ASSERT_EQ(load_situation_file(path.c_str()), 1);
  EXPECT_FLOAT_EQ(usr.sit_psi, 40);
  EXPECT_FLOAT_EQ(usr.sit_x, 1234.5f);
  // The search is for 400 because the file still holds the first edit; the leading line break ties
  // the match to the start of a line.
  write_file(path, replaced(read_file(path), "\n400 situation", "\n-90 situation"));
  ASSERT_EQ(load_situation_file(path.c_str()), 1);
  EXPECT_FLOAT_EQ(usr.sit_psi, 270);
}

TEST_F(Situation, TheHighestAndFastestTheSimulatorFliesLoadsBack) {
  // The ceiling is given in feet and loc_z is in metres: 259,000 ft is about 78,943 m. The limits
  // themselves must pass, so the range includes its ends.
  flt.loc_z = FLIGHT_CEILING_FT * con.fttomtrs;
  flt.v = FLIGHT_SPEED_MAX;
  ASSERT_EQ(write_situation_file(path.c_str()), 1);
  ASSERT_EQ(load_situation_file(path.c_str()), 1) << plat_last_box_text();
  // Near 79,000 a float moves in steps of 1/128, about 0.008, so 0.01 allows roughly one step of
  // rounding.
  EXPECT_NEAR(usr.sit_y, FLIGHT_CEILING_FT * con.fttomtrs, 0.01f);
  EXPECT_FLOAT_EQ(usr.sit_v, FLIGHT_SPEED_MAX);
}

// What would not load back is not saved.
TEST_F(Situation, BeyondWhatTheSimulatorFliesIsNotSaved) {
  struct beyond {
    double elevation;
    float speed;
    const char* why;
  };
  const float ceiling = FLIGHT_CEILING_FT * con.fttomtrs;
  // Each case breaks one limit and keeps the other value ordinary, so the message has to name the
  // right one.
  for (const beyond& b : {beyond{ceiling + 100, 100, "the aircraft's elevation is out of range."},
                          beyond{1000, FLIGHT_SPEED_MAX + 10, "the aircraft's speed is out of range."}}) {
    flt.loc_z = b.elevation;
    flt.v = b.speed;
    const int boxes = plat_box_count();
    EXPECT_EQ(write_situation_file(path.c_str()), 0) << b.why;
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_NE(plat_last_box_text().find(b.why), std::string::npos) << plat_last_box_text();
    // 3888 kt is about 2000 m/s, which is why a file with a speed of 2001 is refused further down.
    EXPECT_NE(plat_last_box_text().find("no higher than 259000 ft and no faster than 3888 kt."), std::string::npos);
    // A refused save must not leave even a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// The data-file choice belongs to the flight in progress: a loaded situation neither ends a
// recording nor starts one, whatever its rows say.
TEST_F(Situation, ALoadKeepsTheFlightsDataFileChoice) {
  const int kept_box_file_ok = box_file_ok;
  box_file_ok = 1;
  for (const int recording : {1, 0}) {
    // The file gets the opposite choice: all rows off while recording, all on while not. A load
    // that took over its rows would flip the result.
    for (int k = 0; k < DATA_ITEMS; k++) usr.disk_sel[k] = !recording;
    ASSERT_EQ(write_situation_file(path.c_str()), 1);
    for (int k = 0; k < DATA_ITEMS; k++) usr.disk_sel[k] = recording && (k == 5 || k == 49);
    // Runs after the rows are set because disk_on follows from them; the next line makes sure it
    // did before the load is tried.
    set_rlt_grf_choices();
    ASSERT_EQ(usr.disk_on, recording);
    ASSERT_EQ(load_situation_file(path.c_str()), 1) << plat_last_box_text();
    EXPECT_EQ(usr.disk_on, recording);
    for (int k = 0; k < DATA_ITEMS; k++) EXPECT_EQ(usr.disk_sel[k], recording && (k == 5 || k == 49)) << k;
  }
  box_file_ok = kept_box_file_ok;
}

struct badsituation {
  const char* name;
  // Receives the text of a good file and the aircraft's path, and returns the spoiled text.
  std::function<std::string(const std::string& text, const std::string& aircraft)> make;  // empty: no file
  const char* first_line;
  // Left out where the first line of the message already tells what is wrong.
  const char* fault = "";  // what the message says is wrong with the file
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// badsituation; failures then show the case's name instead of raw bytes.
void PrintTo(const badsituation& b, std::ostream* os) { *os << b.name; }

// Uses WithParamInterface rather than TestWithParam because Situation already derives from
// testing::Test, and a second such base would be ambiguous.
class BadSituation : public Situation, public testing::WithParamInterface<badsituation> {};

TEST_P(BadSituation, ChangesNothingAndSaysSo) {
  // Starts from a file the writer itself produced, so a refusal comes from the case's own edit and
  // not from some other flaw in the text.
  ASSERT_EQ(write_situation_file(path.c_str()), 1);
  const std::string good = read_file(path);
  const std::string bad = GetParam().make(good, aircraft);
  // The good file has to go first, or the "missing" case would load it and succeed.
  std::remove(path.c_str());
  if (!bad.empty()) write_file(path, bad);

  // Set before the first snapshot and different from the 3 in the file, so a load that applied its
  // preferences before finding the fault would be noticed.
  scn.time = 1;
  const prefsvalues before = snapshot();
  const int boxes = plat_box_count();
  EXPECT_EQ(load_situation_file(path.c_str()), 0);
  const prefsvalues after = snapshot();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(scn.time, 1);
  EXPECT_FLOAT_EQ(usr.sit_x, 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(plat_last_box_text().rfind(GetParam().first_line, 0), 0u) << plat_last_box_text();
  EXPECT_NE(plat_last_box_text().find(GetParam().fault), std::string::npos) << plat_last_box_text();
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSituation,
    testing::Values(
        badsituation{"missing", [](const std::string&, const std::string&) { return std::string(); },
                     "Couldn't open file:"},
        badsituation{"other_version",
                     [](const std::string& t, const std::string&) { return replaced(t, "1380 version", "1370 version"); },
                     "I cannot read this situation:", "It was written by another version of Aviotra."},
        badsituation{"no_situation_file", [](const std::string&, const std::string&) { return std::string("z\n"); },
                     "I cannot read this situation:", "It does not start as a situation file."},
        badsituation{"preferences_only",
                     [](const std::string& t, const std::string&) { return t.substr(0, t.find("1234.5")); },
                     "I cannot read this situation:", "It ends before its east position."},
        badsituation{"cut_in_the_position",
                     [](const std::string& t, const std::string&) { return t.substr(0, t.find("123.5")); },
                     "I cannot read this situation:", "It ends before its heading."},
        badsituation{"heading_not_a_number",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "123.500000 situation", "north-east situation");
                     },
                     "I cannot read this situation:", "Its heading is not a number."},
        badsituation{"speed_not_a_number",
                     [](const std::string& t, const std::string&) { return replaced(t, "61.500000 situation", "nan situation"); },
                     "I cannot read this situation:", "Its speed is not a number."},
        badsituation{"wrong_checkpoint",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "104 checkpoint", "105 checkpoint");
                     },
                     "I cannot read this situation:", "Its line \"104 checkpoint\" is missing or out of place."},
        badsituation{"damaged_value",
                     [](const std::string& t, const std::string&) { return replaced(t, "\n3 time", "\nthree time"); },
                     "I cannot read this situation:", "Its \"time\" line is not a number."},
        badsituation{"damaged_data_row",
                     [](const std::string& t, const std::string&) {
                       // Many rows may read "0 0 0"; including the damping line that follows picks
                       // the last row before it.
                       return replaced(t, "\n0 0 0\n0.000000 damping", "\n0 x 0\n0.000000 damping");
                     },
                     "I cannot read this situation:", "Its \"data-output row\" line is not a number."},
        badsituation{"aircraft_gone",
                     [](const std::string& t, const std::string& a) { return replaced(t, a, a + ".gone"); },
                     "I cannot find the aircraft of this situation:"},
        badsituation{"outside_the_region",
                     [](const std::string& t, const std::string&) {
                       // East positions count from the region's west edge, so -50000 lies 50 km
                       // west of it.
                       return replaced(t, "1234.500000 situation", "-50000 situation");
                     },
                     "This situation places the aircraft outside its scenery region."},
        // East of the region the meridian three degrees on lies nearer than three degrees at the
        // equator would (279.5 km at this latitude).
        badsituation{"east_of_the_region",
                     [](const std::string& t, const std::string&) {
                       // Three degrees at the equator are about 333 km, so 326 km would pass a
                       // limit that ignored the latitude.
                       return replaced(t, "1234.500000 situation", "326000 situation");
                     },
                     "This situation places the aircraft outside its scenery region."},
        badsituation{"just_east_of_the_region",
                     [](const std::string& t, const std::string&) {
                       // Only about 1 km past the 279.5 km edge, so the limit must be close as
                       // well as scaled by latitude.
                       return replaced(t, "1234.500000 situation", "280600 situation");
                     },
                     "This situation places the aircraft outside its scenery region."},
        badsituation{"north_of_the_region",
                     [](const std::string& t, const std::string&) {
                       // The region is two one-degree tiles high, 2 x 60 x 1852 = 222,240 m, which
                       // puts this 50 km past its north edge.
                       return replaced(t, "2345.250000 situation", "272240 situation");
                     },
                     "This situation places the aircraft outside its scenery region."},
        // Never swapped for a start the user did not ask for, such as 200 kt on the runway.
        badsituation{"speed_out_of_range",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "61.500000 situation", "5000 situation");
                     },
                     "This situation's speed is out of range."},
        badsituation{"speed_below_zero",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "61.500000 situation", "-3 situation");
                     },
                     "This situation's speed is out of range."},
        badsituation{"elevation_out_of_range",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "1500.750000 situation", "900000 situation");
                     },
                     "This situation's elevation is out of range."},
        badsituation{"above_the_ceiling",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "1500.750000 situation", "79000 situation");  // 259,186 ft
                     },
                     "This situation's elevation is out of range."},
        badsituation{"faster_than_flown",
                     [](const std::string& t, const std::string&) {
                       return replaced(t, "61.500000 situation", "2001 situation");
                     },
                     "This situation's speed is out of range."}),
    [](const testing::TestParamInfo<badsituation>& info) { return std::string(info.param.name); });

// Opening a pipe for reading can wait forever for a writer, so the loader has to turn such a path
// down without blocking; a hang here is a failure too.
TEST_F(Situation, FolderPipeOrDeviceAsASituationIsRefusedAtOnce) {
  for (const std::string& odd : odd_files(dir, ".sit")) {
    const int boxes = plat_box_count();
    EXPECT_EQ(load_situation_file(odd.c_str()), 0) << odd;
    EXPECT_EQ(plat_box_count(), boxes + 1) << odd;
    EXPECT_EQ(plat_last_box_text().rfind("Couldn't open file:", 0), 0u) << plat_last_box_text();
  }
}

TEST_F(Situation, NotANumberIsNotSaved) {
  // NaN compares false with both ends of a range, so a check that only asks "too high or too low"
  // would let it through.
  flt.loc_z = NAN;
  const int boxes = plat_box_count();
  EXPECT_EQ(write_situation_file(path.c_str()), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(read_file(path), "");
}

// A situation is flown with its aircraft: one whose name the file cannot hold is not saved.
TEST_F(Situation, AircraftNameWithALineEndIsNotSaved) {
  // The file holds one value per line, so a break inside the name would push the following lines
  // out of place. The two names try a line feed in the middle and a carriage return at the end.
  for (const char* name : {"Two\nLines.acf", "Jet.acf\r"}) {
    std::snprintf(pln.C_file, sizeof pln.C_file, "%s", name);
    std::snprintf(pln.C_path, sizeof pln.C_path, "%s%s", dir.c_str(), name);
    const int boxes = plat_box_count();
    EXPECT_EQ(write_situation_file(path.c_str()), 0);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_NE(plat_last_box_text().find("the aircraft's file name holds a line break"), std::string::npos)
        << plat_last_box_text();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

}  // namespace
