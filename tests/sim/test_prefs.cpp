// The preferences file: factory values, the round trip, damaged files, range checks, the checked
// save, the invalidation on a fatal exit, and the Exit command that writes them.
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
#include "atc.h"
#include "fal.h"
#include "flt.h"
#include "plat_box.h"
#include "pnl.h"
#include "prefs.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "shell.h"
#include "test_support.h"

namespace {

// Fills only the type, the identifier and the first coordinate pair of slot n. A type of zero
// means an empty slot, so 1 puts the airport in use. geo.apt_last is left alone and has to be set
// by the caller.
void set_airport(int n, const char* id, float lat, float lon) {
  apt_type[n] = 1;
  std::snprintf(apt_id[n], ID_LEN, "%s", id);
  apt_lat[n][0] = lat;
  apt_lon[n][0] = lon;
}

// Three airports (KSBD twice, the second one counts) and a VOR and an NDB.
void small_database() {
  // The tables are cleared in full first, so that no airport or navaid from an earlier database
  // can be found beside the small one.
  std::memset(apt_type, 0, sizeof apt_type);
  std::memset(apt_id, 0, sizeof apt_id);
  std::memset(nav_type, 0, sizeof nav_type);
  set_airport(0, "KSBD", 34.0f, -117.0f);
  set_airport(1, "KAAA", 40.0f, -100.0f);
  set_airport(2, "KSBD", 34.095f, -117.235f);
  // apt_last and nav_last hold the index of the last entry, not a count: three airports give 2,
  // two navaids give 1.
  geo.apt_last = 2;
  // Type 3 is the VOR and type 2 the NDB. The range table leans on this order: index 0 is accepted
  // as a VOR but refused as an NDB.
  nav_type[0] = 3;
  nav_type[1] = 2;
  geo.nav_last = 1;
}

// Wipes the global records as a new process would find them, so that whatever a test sees
// afterwards came from the file. pln, geo and prefs_path are not touched: the aircraft name and
// the airport tables outlive this call.
void zero_records() {
  std::memset(&msc, 0, sizeof msc);
  std::memset(&usr, 0, sizeof usr);
  std::memset(&wth, 0, sizeof wth);
  std::memset(&pnl, 0, sizeof pnl);
  std::memset(&rdo, 0, sizeof rdo);
  std::memset(&atc, 0, sizeof atc);
  std::memset(&fal, 0, sizeof fal);
  std::memset(&scn, 0, sizeof scn);
  std::memset(&flt, 0, sizeof flt);
}

prefsvalues snapshot() {
  prefsvalues p;
  // Tests compare whole snapshots with memcmp, so padding and the bytes behind a string's end must
  // be equal too. Without this clearing two equal sets of preferences could differ.
  std::memset(&p, 0, sizeof p);
  prefs_from_records(p);
  return p;
}

// Changes only the first match, and a pattern that is not there fails the test instead of quietly
// leaving the file good. Patterns start with a line feed to tie them to the start of a line: "\n2
// time" cannot match inside "12 time".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives each test a preferences path in a scratch folder, a small airport database and the factory
// settings in the global records. Nothing is saved by the setup itself; a test calls saved() to
// write the file, clears the records, then reads with read_back() or starts up with initprefs().
class Prefs : public testing::Test {
 protected:
  std::string dir, aircraft;

  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("prefs");
    // File names are joined straight onto dir, which therefore has to end in a separator.
    std::snprintf(prefs_path, sizeof prefs_path, "%sAviotra.prf", dir.c_str());
    aircraft = dir + "Trainer.acf";
    write_file(aircraft, "I\n35 version\n");
    // The order matters: factory_settings starts from the present records, so they must be clean,
    // and the start airport is looked up by identifier, so the database must be there first.
    zero_records();
    small_database();
    // This global outlives a test, so it is put back for the next one.
    prefs_blamed = 0;
    factory_settings();
  }

  // The factory table with our aircraft, as hardprefs leaves it.
  void factory_settings() {
    // The snapshot comes first so that a field the factory table leaves alone keeps its present
    // value rather than an undefined one.
    prefsvalues p = snapshot();
    factory_prefs(p);
    std::snprintf(p.C_file, sizeof p.C_file, "Trainer.acf");
    std::snprintf(p.C_path, sizeof p.C_path, "%s", aircraft.c_str());
    apply_prefs(p);
  }

  // Saves through the real writer and returns the bytes on disk, so callers can compare, damage or
  // edit them. A failed save fails the test here.
  std::string saved() {
    EXPECT_EQ(save_prefs_file(), 1);
    return read_file(prefs_path);
  }

  // Runs the reader alone, without the alerts and the factory fallback of initprefs, and returns 0
  // if either the opening with its version check or the parsing fails. inf is a shared global
  // reader, so it is closed and cleared on both paths.
  int read_back() {
    int ok = inf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION, 0) ? grab_prefs() : 0;
    inf.close();
    inf.clear();
    return ok;
  }
};

// Each pattern spans neighbouring lines where it can, so it pins the order of the lines as well as
// their number format and labels.
TEST_F(Prefs, FactoryValuesAsWritten) {
  const std::string text = saved();
  for (const char* line :
       {"I\n1380 version\nTrainer.acf\n", "\n\n100 checkpoint\n\n2 apt start \n0 rway selection\n2 time\n59.000000 temp\n",
        "\n29.920000 wx\n29.920000 wx\n1.000000 wx\n", "\n1 cld type\n1524.000000 tops,  m\n",
        "\n18520.000000 vis,   km\n0.000000 0.000000 0.000000 0.000000 0.000000  wx data\n",
        "\n0.300000 wave stuff, metric\n10.000000 wave stuff, metric\n2.000000 wave stuff, metric\n0 wave stuff, "
        "metric\n2 more stuff\n1 more stuff\n",
        "\n0 0 0\n0.000000 damping\n1.000000 joystick ratio (sensitivity)\n", "\n0.010000 nullzone\n2 joy use\n1 joy use\n",
        "\n0.500000 0.500000 nav volumes\n111 70 nav 1\n111 70 nav 2\n121 0 com 1\n121 0 com 2\n2 1 0 adf\n",
        "\n1 gps mode\n1600 gps index\n1600 gps index\n2100 gps index\n700 gps index\n11 gps id code\n",
        "\n105 checkpoint\n\n0.050000 period\n0 note time flown\n1.000000 total failure chance\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Two header lines, "I" and the version, then 168 lines of preferences. Adding or removing a
  // line in the writer has to change this count.
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 2 + 168);
}

TEST_F(Prefs, RoundTripReadsBackTheSame) {
  scn.time = 3;
  msc.dt = 0.0432f;
  wth.wind_dir[4] = 270;
  wth.wind_spd[4] = 12.5f;
  wth.turbulence[4] = 3;
  // Row 59 is the last data row, directly before the damping line, so a loop that stops one row
  // short shows up here.
  usr.scrn_sel[7] = usr.graf_sel[59] = 1;
  rdo.gps_mode = 3;
  rdo.gps_index = 0;
  msc.note_time = 1;
  const std::string first = saved();
  // Taken before the records are cleared; it is the only copy of what was saved that the reader's
  // result can be held against.
  const prefsvalues before = snapshot();

  zero_records();
  ASSERT_EQ(read_back(), 1);
  const prefsvalues after = snapshot();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(scn.time, 3);
  EXPECT_FLOAT_EQ(msc.dt, 0.0432f);
  EXPECT_EQ(usr.graf_sel[59], 1);
  // Saving what was read must give the same bytes, so repeated starts and exits do not let the
  // printed numbers drift.
  EXPECT_EQ(saved(), first);
}

// Every preference set away from its factory value, each to a value of its own.
void set_every_preference() {
  std::snprintf(pln.C_file, sizeof pln.C_file, "Every Field.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "/aircraft/Every Field.acf");
  msc.start_apt = 1;
  msc.start_end = 3;
  scn.time = 4;
  wth.temp_sl = -12.5f;
  pnl.baro_set = 30.12f;
  wth.barometer = 28.75f;
  wth.storm_level = 2;
  wth.wind_level = 3;
  wth.shear_level = 4;
  // Gives 0, 1, 0, 1, 0, so that neighbouring switches differ and a shift by one line is noticed.
  for (int s = 0; s < 5; s++) wth.change_on[s] = s % 2;
  wth.cloud_type = 0;
  wth.cloud_tops = 3123.5f;
  wth.cloud_base = 1456.25f;
  wth.visibility = 8000.5f;
  for (int i = 0; i < WIND_LAYERS; i++) {
    wth.wind_dir[i] = 10.0f * static_cast<float>(i + 1);
    wth.wind_spd[i] = 1.5f + static_cast<float>(i);
    wth.wind_var[i] = 5.0f + static_cast<float>(i);
    wth.gust_spd[i] = 0.25f * static_cast<float>(i);
    wth.turbulence[i] = static_cast<float>(i % 10);
  }
  wth.wave_h = 1.25f;
  wth.wave_l = 33.5f;
  wth.wave_spd = 4.75f;
  wth.wave_dir = 215;
  wth.space_level = 3;
  wth.rwy_cond = 2;
  msc.sound_on = 0;
  atc.voice_on = 0;
  atc.text_on = 1;
  msc.warn_slow = 0;
  msc.warn_redline = 1;
  msc.warn_flaps = 0;
  msc.warn_gpws = 1;
  for (int k = 0; k < DATA_ITEMS; k++) {
    // Must stay 0: the reader never turns file output on from the preferences, so a 1 here would
    // not survive the round trip.
    usr.disk_sel[k] = 0;
    // Screen and graph use different strides, so swapped columns show: row 1 is off on the screen
    // (1 % 3 is 1) but on in the graph (1 % 7 is 1).
    usr.scrn_sel[k] = k % 3 == 0;
    usr.graf_sel[k] = k % 7 == 1;
  }
  usr.damping = 0.75f;
  usr.joy_ratio[0] = 0.5f;
  usr.joy_ratio[1] = 0.625f;
  usr.joy_ratio[2] = 0.875f;
  usr.nwheel_steer = 1;
  // Must be 0 here. With 1 the reader puts the radios back to their factory frequencies, and the
  // values set below would be lost.
  usr.nwheel_steer2 = 0;
  usr.quadrant_keys = 1;
  usr.hel_button_throt = 1;
  usr.force_rat = 1.5f;
  usr.nullzone[0] = 0.125f;
  usr.nullzone[1] = 0.0625f;
  // The remainder keeps each code within 0 to JOY_CODE_MAX, as the reader replaces a higher one;
  // the step of 5 makes neighbouring slots differ.
  for (int b = 0; b < JOY_SLOTS; b++) usr.joy_use[b] = (b * 5) % (JOY_CODE_MAX + 1);
  rdo.nav_vol[0] = 0.25f;
  rdo.nav_vol[1] = 0.75f;
  rdo.nav_mhz[0] = 109;
  rdo.nav_khz[0] = 15;
  rdo.nav_mhz[1] = 116;
  rdo.nav_khz[1] = 90;
  rdo.com_mhz[0] = 118;
  rdo.com_khz[0] = 25;
  rdo.com_mhz[1] = 133;
  rdo.com_khz[1] = 95;
  rdo.adf_dig[0] = 3;
  rdo.adf_dig[1] = 4;
  rdo.adf_dig[2] = 5;
  rdo.obs[0] = 123.5f;
  rdo.obs[1] = 359.0f;
  rdo.dme_mode = 1;
  rdo.gps_mode = 2;
  rdo.gps_index = 1;
  rdo.gps_apt_index = 2;
  // Entry 0 is the VOR and entry 1 the NDB of small_database. An index of the wrong kind would be
  // replaced on reading.
  rdo.gps_vor_index = 0;
  rdo.gps_ndb_index = 1;
  // Codes 20 to 23 lie below 37, the first value the range table shows being refused.
  for (int c = 0; c < 4; c++) rdo.gps_code[c] = 20 + c;
  msc.dt = 0.025f;
  msc.note_time = 1;
  fal.fail_chance = 3.5f;
}

// The file as this version writes it, with every line set apart from the factory table: the
// writer and the reader keep to it byte for byte.
TEST_F(Prefs, EveryPreferenceKeepsItsLine) {
  const std::string fixture = read_file(std::string(SOURCE_DIR) + "/tests/sim/data/every_preference.prf");
  // Stops the test at once if the fixture cannot be found, as an empty text would make the later
  // comparisons meaningless.
  ASSERT_FALSE(fixture.empty());
  set_every_preference();
  const prefsvalues set = snapshot();
  EXPECT_EQ(saved(), fixture);

  zero_records();
  // The reader is given the fixture itself, not the file just saved, so writer and reader are each
  // checked against the same bytes and cannot agree on a shared mistake.
  write_file(prefs_path, fixture);
  ASSERT_EQ(read_back(), 1);
  const prefsvalues back = snapshot();
  EXPECT_EQ(std::memcmp(&set, &back, sizeof set), 0);
  EXPECT_EQ(saved(), fixture);
  // The stormy weather of the fixture stays here: later tests fly in the factory's calm.
  zero_records();
  factory_settings();
}

TEST_F(Prefs, StartAirportAndRegionFromTheLastKsbd) {
  EXPECT_EQ(msc.start_apt, 2);
  EXPECT_EQ(geo.lat0, 33);   // round(34.095 - 1)
  EXPECT_EQ(geo.lon0, -119);  // round(-117.235 - 1.5), halves away from zero
  // Four bytes replace the identifier and leave its terminator in place. With both KSBD entries
  // renamed no match remains, and the search falls back to airport 0.
  std::memcpy(apt_id[0], "KXXX", 4);
  std::memcpy(apt_id[2], "KXXX", 4);
  EXPECT_EQ(factory_start_apt(), 0);
}

struct damage {
  const char* name;
  // Receives the good file's text and returns the damaged one; an empty result means that no file
  // is written at all.
  std::function<std::string(const std::string&)> make;
  bool kept_aside;  // a file meant to be read but unreadable is moved to "Aviotra.prf.damaged"
};

// Lets the test framework print the case's name in a failure message instead of the bytes of the
// struct.
void PrintTo(const damage& d, std::ostream* os) { *os << d.name; }

class DamagedPrefs : public Prefs, public testing::WithParamInterface<damage> {};

TEST_P(DamagedPrefs, FallBackToFactoryPreferences) {
  // All three differ from the factory values (2, 0.05 and 1), so a fallback that left a saved
  // value in place would be seen. The "letters_for_a_number" case also looks for this 0.03 in the
  // text.
  scn.time = 4;
  msc.dt = 0.03f;
  wth.cloud_type = 0;
  const std::string good = saved();
  // The good file must go, or the "missing" case would start from valid preferences.
  std::filesystem::remove(prefs_path);
  const std::string bad = GetParam().make(good);
  if (!bad.empty()) write_file(prefs_path, bad);
  zero_records();
  // Lined up before initprefs, because a start without usable preferences asks for an aircraft
  // file and nobody is there to answer.
  plat_script_file_answer(aircraft);
  const int boxes = plat_box_count();
  initprefs();
  EXPECT_EQ(scn.time, 2);
  EXPECT_FLOAT_EQ(msc.dt, 0.05f);
  EXPECT_EQ(wth.cloud_type, 1);
  EXPECT_EQ(msc.start_apt, 2);
  EXPECT_STREQ(pln.C_path, aircraft.c_str());
  const std::string aside = std::string(prefs_path) + ".damaged";
  if (GetParam().kept_aside) {
    // One alert says the settings were reset and where the old file is.
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_NE(plat_last_box_text().find("reset to the factory settings"), std::string::npos);
    EXPECT_NE(plat_last_box_text().find(aside), std::string::npos);
    // The moved file must hold the damaged bytes unchanged, so the user can still recover settings
    // from it.
    EXPECT_EQ(read_file(aside), bad);
    EXPECT_FALSE(std::filesystem::exists(prefs_path));
  } else {
    EXPECT_EQ(plat_box_count(), boxes + 2);  // the welcome and the task-bar note
    EXPECT_FALSE(std::filesystem::exists(aside));
  }
}

// An invalidated file carries version -1, which the program writes on purpose, so it counts as a
// first start like a missing file: nothing is kept aside and the welcome appears. The "no_end"
// case cuts the text before the last checkpoint, which also drops the period and the lines after
// it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefs,
    testing::Values(damage{"missing", [](const std::string&) { return std::string(); }, false},
                    damage{"half_written", [](const std::string& t) { return t.substr(0, t.size() / 2); }, true},
                    damage{"other_checkpoint",
                           [](const std::string& t) { return replaced(t, "102 checkpoint", "112 checkpoint"); }, true},
                    damage{"other_version", [](const std::string& t) { return replaced(t, "1380 version", "1379 version"); },
                           true},
                    damage{"invalidated", [](const std::string&) { return std::string("I\n-1 version\nz\nz\nz\nz\nz\n"); },
                           false},
                    damage{"letters_for_a_number",
                           [](const std::string& t) { return replaced(t, "\n0.030000 period", "\nfast period"); }, true},
                    damage{"no_end", [](const std::string& t) { return t.substr(0, t.find("105 checkpoint")); }, true}),
    [](const testing::TestParamInfo<damage>& info) { return std::string(info.param.name); });

TEST_F(Prefs, CrLfFileReadsLikeLf) {
  scn.time = 4;
  const std::string good = saved();
  // Each line feed becomes a carriage return and a line feed. The numbers would hardly notice, but
  // the aircraft name would keep a trailing carriage return if the reader did not drop it.
  std::string crlf;
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  write_file(prefs_path, crlf);
  zero_records();
  const int boxes = plat_box_count();
  initprefs();
  EXPECT_EQ(scn.time, 4);
  EXPECT_STREQ(pln.C_file, "Trainer.acf");
  EXPECT_EQ(plat_box_count(), boxes);
}

struct aircraftname {
  const char* what;
  std::string name;
  bool fits;                    // the file holds it on a line of its own
  std::size_t path_length = 0;  // the path cut to this length (0: as it is)
};

void PrintTo(const aircraftname& a, std::ostream* os) { *os << a.what; }

class AircraftNames : public Prefs, public testing::WithParamInterface<aircraftname> {};

// Any name is either kept as it is, or not written at all: the preferences keep the aircraft they
// named before, the rest of the settings is saved, and the user is told.
TEST_P(AircraftNames, RoundTripOrStayAsBefore) {
  // Saves with Trainer.acf first, so the file already names an aircraft to keep when the new name
  // is refused.
  saved();
  std::string path = dir + GetParam().name;
  // The cut applies to the whole path, and the name is what remains behind dir, so path_length
  // must not be shorter than dir.
  if (GetParam().path_length) path.resize(GetParam().path_length);
  const std::string name = path.substr(dir.size());
  // A longer path would be cut by snprintf below, and the test would then compare against a name
  // that was never set.
  ASSERT_LT(path.size(), sizeof pln.C_path);
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", name.c_str());
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s", path.c_str());
  scn.time = 4;
  const int boxes = plat_box_count();
  ASSERT_EQ(save_prefs_file(), 1);
  zero_records();
  ASSERT_EQ(read_back(), 1);
  EXPECT_EQ(scn.time, 4);
  if (GetParam().fits) {
    EXPECT_EQ(plat_box_count(), boxes);
    EXPECT_EQ(pln.C_file, name);
    EXPECT_EQ(pln.C_path, path);
  } else {
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_EQ(plat_last_box_text().rfind("I cannot keep this aircraft in the preferences:", 0), 0u);
    // zero_records leaves pln alone, so it still held the refused name before the read;
    // Trainer.acf can only have come from the file.
    EXPECT_STREQ(pln.C_file, "Trainer.acf");
    EXPECT_EQ(pln.C_path, aircraft);
  }
}

// The last two cases stand on either side of the limit: a path of PLN_NAME_LEN - 2 characters is
// kept, one more is refused although C_path could hold it. A carriage return at the end is refused
// because it would read back as part of a CR LF line end.
INSTANTIATE_TEST_SUITE_P(
    Files, AircraftNames,
    testing::Values(aircraftname{"blanks_around", "  Trainer 2 .acf ", true},
                    aircraftname{"tab_and_backslash", "Tab\there\\.acf", true},
                    aircraftname{"utf8", "Fl\xc3\xbcgel \xe2\x9c\x88.acf", true},
                    aircraftname{"line_feed", "Two\nLines.acf", false},
                    aircraftname{"carriage_return_inside", "Two\rLines.acf", false},
                    aircraftname{"carriage_return_at_the_end", "Trainer.acf\r", false},
                    aircraftname{"as_long_as_a_line_reads", std::string(PLN_NAME_LEN, 'a'), true, PLN_NAME_LEN - 2},
                    aircraftname{"longer_than_a_line_reads", std::string(PLN_NAME_LEN, 'a'), false, PLN_NAME_LEN - 1}),
    [](const testing::TestParamInfo<aircraftname>& info) { return std::string(info.param.what); });

// A first start, and an aircraft whose name the file cannot hold: no aircraft is named, and the
// next start asks for one but keeps the settings.
TEST_F(Prefs, NoAircraftNamedBeforeTheNextStartAsksForOne) {
  plat_script_file_answer(aircraft);
  initprefs();
  std::snprintf(pln.C_file, sizeof pln.C_file, "Two\nLines.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "%sTwo\nLines.acf", dir.c_str());
  scn.time = 4;
  ASSERT_EQ(save_prefs_file(), 1);
  EXPECT_NE(plat_last_box_text().find("The next start will ask for an aircraft."), std::string::npos)
      << plat_last_box_text();
  zero_records();
  plat_script_file_answer(aircraft);
  const int boxes = plat_box_count();
  initprefs();
  // One box only: the file is valid and merely lacks an aircraft, so this start shows neither the
  // welcome nor the reset alert.
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(plat_last_box_text().rfind("Your preferences name no aircraft.", 0), 0u) << plat_last_box_text();
  EXPECT_EQ(scn.time, 4);
  EXPECT_EQ(pln.C_path, aircraft);
}

struct rangecase {
  const char* from;
  const char* to;
  // Reads the record only when called, after the file has been read; int and float fields both
  // come back as double.
  std::function<double()> value;
  double expected;
};

void PrintTo(const rangecase& c, std::ostream* os) { *os << '"' << c.to << '"'; }

class PrefsRanges : public Prefs, public testing::WithParamInterface<rangecase> {};

// Edits one spot in a saved factory file and reads it again. The read must still return 1: a
// number out of range is replaced on its own and does not make the file damaged.
TEST_P(PrefsRanges, OutOfRangeTakesTheFactoryValue) {
  write_file(prefs_path, replaced(saved(), GetParam().from, GetParam().to));
  zero_records();
  ASSERT_EQ(read_back(), 1);
  // Float fields widen to double inexactly, 0.3f for one, so the comparison needs a small
  // tolerance.
  EXPECT_NEAR(GetParam().value(), GetParam().expected, 1e-4);
}

// Many rows come in pairs on both sides of a limit: runway 5 stays and 6 becomes 0, joystick code
// 28 stays and 29 becomes 2. The period is clamped instead: 0.5 becomes 0.1 and 0.001 becomes
// 0.01. Labels such as "wx" occur on several lines, so those patterns include a neighbouring line
// to hit the right one. The cases have no names and are numbered by position, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefsRanges,
    testing::Values(
        rangecase{"\n2 apt start ", "\n9999 apt start ", [] { return msc.start_apt; }, 2},
        rangecase{"\n2 apt start ", "\n1 apt start ", [] { return msc.start_apt; }, 1},
        rangecase{"\n0 rway selection", "\n6 rway selection", [] { return msc.start_end; }, 0},
        rangecase{"\n0 rway selection", "\n5 rway selection", [] { return msc.start_end; }, 5},
        rangecase{"\n2 time", "\n0 time", [] { return scn.time; }, 2},
        rangecase{"\n1 cld type", "\n7 cld type", [] { return wth.cloud_type; }, 1},
        rangecase{"\n18520.000000 vis", "\n1e9 vis", [] { return wth.visibility; }, 18520},
        rangecase{"\n1.000000 wx\n1.000000", "\n9.000000 wx\n1.000000", [] { return wth.storm_level; }, 1},
        rangecase{"\n2 more stuff", "\n8 more stuff", [] { return wth.space_level; }, 2},
        // What the water window can set reads back: 99.9 ft high waves, 999 kt.
        rangecase{"\n0.300000 wave", "\n30.000000 wave", [] { return wth.wave_h; }, 30},
        rangecase{"\n0.300000 wave", "\n31.000000 wave", [] { return wth.wave_h; }, 0.3},
        rangecase{"\n2.000000 wave", "\n500.000000 wave", [] { return wth.wave_spd; }, 500},
        rangecase{"\n2 joy use", "\n29 joy use", [] { return usr.joy_use[0]; }, 2},
        rangecase{"\n2 joy use", "\n28 joy use", [] { return usr.joy_use[0]; }, 28},
        rangecase{"\n111 70 nav 1", "\n200 70 nav 1", [] { return rdo.nav_mhz[0]; }, 111},
        rangecase{"\n121 0 com 2", "\n121 99 com 2", [] { return rdo.com_khz[1]; }, 0},
        rangecase{"\n2 1 0 adf", "\n2 12 0 adf", [] { return rdo.adf_dig[1]; }, 1},
        rangecase{"\n0 dme mode", "\n2 dme mode", [] { return rdo.dme_mode; }, 0},
        rangecase{"\n1 gps mode", "\n4 gps mode", [] { return rdo.gps_mode; }, 1},
        rangecase{"\n2100 gps index", "\n0 gps index", [] { return rdo.gps_vor_index; }, 0},
        rangecase{"\n700 gps index", "\n0 gps index", [] { return rdo.gps_ndb_index; }, 700},
        rangecase{"\n11 gps id code", "\n37 gps id code", [] { return rdo.gps_code[0]; }, 11},
        rangecase{"\n1.000000 force rat", "\n-3 force rat", [] { return usr.force_rat; }, 1},
        rangecase{"\n0.050000 period", "\n0.5 period", [] { return msc.dt; }, 0.1},
        rangecase{"\n0.050000 period", "\n0.001 period", [] { return msc.dt; }, 0.01},
        // Switches are on only for 1; data rows for any non-zero number, but never for the file.
        rangecase{"\n1 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 cld",
                  "\n2 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 prefs on/off\n1 cld",
                  [] { return wth.change_on[0]; }, 0},
        rangecase{"\n0 0 0\n0.000000 damping", "\n1 1 0\n0.000000 damping", [] { return usr.scrn_sel[59]; }, 1},
        rangecase{"\n0 0 0\n0.000000 damping", "\n1 1 0\n0.000000 damping", [] { return usr.disk_sel[59]; }, 0},
        rangecase{"\n0 0 0\n0.000000 damping", "\n2 2 2\n0.000000 damping", [] { return usr.graf_sel[59]; }, 1}));

TEST_F(Prefs, AvionicsSwitchPutsTheRadiosBack) {
  rdo.nav_mhz[0] = 115;
  rdo.adf_dig[0] = 7;
  rdo.obs[0] = 90;
  // This switch makes the reader restore the factory frequencies, 111 and a first ADF digit of 2
  // here, while the OBS course of 90 is kept as saved.
  usr.nwheel_steer2 = 1;
  saved();
  zero_records();
  ASSERT_EQ(read_back(), 1);
  EXPECT_EQ(rdo.nav_mhz[0], 111);
  EXPECT_EQ(rdo.adf_dig[0], 2);
  EXPECT_FLOAT_EQ(rdo.obs[0], 90);
}

TEST_F(Prefs, FailedSaveIsReportedAndKeepsTheOldFile) {
  const std::string old_text = saved();
  scn.time = 4;
  // A value that is not a number makes the save fail although the disk is fine. One alert must
  // appear and the old file must stay byte for byte.
  wth.visibility = NAN;
  int boxes = plat_box_count();
  EXPECT_EQ(save_prefs_file(), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(read_file(prefs_path), old_text);

  // A valid value again, so the next failure can only come from the write-protected file.
  wth.visibility = 1000;
  std::filesystem::permissions(prefs_path, std::filesystem::perms::owner_read);
  boxes = plat_box_count();
  EXPECT_EQ(save_prefs_file(), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(read_file(prefs_path), old_text);
  // Write access is given back so that the scratch file can be replaced or removed later.
  std::filesystem::permissions(prefs_path, std::filesystem::perms::owner_all);

  std::snprintf(prefs_path, sizeof prefs_path, "%sno such folder/Aviotra.prf", dir.c_str());
  EXPECT_EQ(save_prefs_file(), 0);
}

// The same text feeds the "invalidated" case of the damaged files, which shows how the next start
// treats it.
TEST_F(Prefs, InvalidatedFileHoldsVersionMinusOne) {
  saved();
  invalidate_prefs();
  EXPECT_EQ(read_file(prefs_path), "I\n-1 version\nz\nz\nz\nz\nz\n");
}

TEST_F(Prefs, LogbookSummary) {
  msc.note_time = 1;
  // Seconds are shown as hours and whole minutes without padding: 3900 s is 1:5, 59 s is cut to
  // 0:0 and 7260 s is 2:1.
  msc.time_total = 3900;
  msc.time_night = 59;
  msc.time_instrument = 7260;
  exit_prefs_and_logbook(0);
  EXPECT_EQ(plat_last_box_text(),
            "Logbook results:\n\nTotal time logged: 1:5.\n\nNight time logged: 0:0.\n\nActual instrument time "
            "logged: 2:1.");
}

// Death tests run in a fresh process: the file they leave is found by a fixed name.
std::string fixed_prefs_file(const char* name) {
  // Creating a folder that exists is no error, so each caller may do this. Files from earlier runs
  // stay there, and tests that depend on a clean start remove them first.
  std::filesystem::create_directories(std::filesystem::current_path() / "scratch");
  return (std::filesystem::current_path() / "scratch" / name).string();
}

// Tests here let a child process end through the real exit path and then inspect the file it left.
// Changes to the records inside EXPECT_EXIT are lost with the child, so the file is the only way
// its settings reach the parent.
class PrefsExit : public Prefs {
 protected:
  std::string file;
  void use_fixed_file(const char* name) {
    file = fixed_prefs_file(name);
    std::snprintf(prefs_path, sizeof prefs_path, "%s", file.c_str());
    // Connects the exit path to the function that saves the preferences; use_fixed_file must
    // therefore run before the EXPECT_EXIT that relies on it.
    hooks.exit_after_box = exit_prefs_and_logbook;
  }
};

TEST_F(PrefsExit, ExitCommandWritesThePreferences) {
  use_fixed_file("frame-exit.prf");
  // Removed beforehand, so a file found afterwards was written by the exiting process and not by
  // an earlier run.
  std::filesystem::remove(file);
  EXPECT_EXIT(
      {
        scn.time = 3;
        msc.startup_done = 1;
        handlemenu(206);
      },
      testing::ExitedWithCode(0), "");
  zero_records();
  ASSERT_EQ(read_back(), 1);
  EXPECT_EQ(scn.time, 3);
}

// An aircraft saved with a line break in its name is flown, and the simulator ends: the next start
// keeps the settings and the aircraft the preferences named before.
TEST_F(PrefsExit, LineBreakInTheAircraftNameKeepsTheSettingsThroughExitAndTheNextStart) {
  use_fixed_file("frame-exit-line-break.prf");
  // An earlier run may have left this file, and the last check of the test expects it to be
  // absent.
  std::filesystem::remove(file + ".damaged");
  saved();
  const std::string two_lines = dir + "Two\nLines.acf";
  write_file(two_lines, "I\n35 version\n");
  EXPECT_EXIT(
      {
        scn.time = 3;
        std::snprintf(pln.C_file, sizeof pln.C_file, "Two\nLines.acf");
        std::snprintf(pln.C_path, sizeof pln.C_path, "%s", two_lines.c_str());
        msc.startup_done = 1;
        handlemenu(206);
      },
      testing::ExitedWithCode(0), "");
  zero_records();
  ASSERT_EQ(read_back(), 1);
  // Cleared a second time so that the start below has to load everything itself, after read_back
  // has shown the file to be readable.
  zero_records();
  const int boxes = plat_box_count();
  initprefs();
  EXPECT_EQ(plat_box_count(), boxes);
  EXPECT_EQ(scn.time, 3);
  EXPECT_EQ(pln.C_path, aircraft);
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
}

TEST_F(PrefsExit, FailedSaveAtExitEndsWithAFailureStatus) {
  use_fixed_file("frame-exit-fails.prf");
  // A plain file where the preferences' folder should be: the save cannot even start.
  write_file(file, "not a folder");
  // Points below a plain file, so no folder can be opened or created there; file still names the
  // plain file, which must come through unchanged.
  std::snprintf(prefs_path, sizeof prefs_path, "%s/Aviotra.prf", file.c_str());
  EXPECT_EXIT(
      {
        msc.startup_done = 1;
        handlemenu(206);
      },
      testing::ExitedWithCode(FAILED_SAVE_EXIT_STATUS), "");
  EXPECT_EQ(read_file(file), "not a folder");
  // The log says which file was not saved, and why the program ends as it does.
  const std::string log = read_file("Error.out");
  EXPECT_NE(log.find("I could not save the file! " + file + "/Aviotra.prf ("),
            std::string::npos)
      << log;
  // The text spells out status 3 while the exit check uses the constant, so a change of
  // FAILED_SAVE_EXIT_STATUS has to be made here too.
  EXPECT_NE(log.find("A file could not be saved on the way out; ending with status 3."), std::string::npos) << log;
}

TEST_F(PrefsExit, DataFileFaultKeepsThePreferences) {
  use_fixed_file("frame-keep.prf");
  const std::string good = saved();
  // Ends with the same status as a preferences reset, so only the file's content tells the two
  // apart: a fault in another data file must leave the preferences byte for byte.
  EXPECT_EXIT(MACIBM_exitalert("A data file is damaged.", "", "", ""), testing::ExitedWithCode(FATAL_EXIT_STATUS), "");
  EXPECT_EQ(read_file(file), good);
}

TEST_F(PrefsExit, ResetPreferencesInvalidatesThem) {
  use_fixed_file("frame-reset.prf");
  saved();
  // The reset command also ends the program, and the invalidated file makes the next start fall
  // back to the factory settings.
  EXPECT_EXIT(handlemenu(703), testing::ExitedWithCode(FATAL_EXIT_STATUS), "");
  EXPECT_EQ(read_file(file), "I\n-1 version\nz\nz\nz\nz\nz\n");
}

}  // namespace
