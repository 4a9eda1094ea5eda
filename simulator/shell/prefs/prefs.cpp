// Preferences and situation files.
#include "prefs.h"

#include "load_plane.h"
#include "start_states.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <limits>
#include <string>
#include <type_traits>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH_surf.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "data_output.h"
#include "fal.h"
#include "flt.h"
#include "frame.h"
#include "initgen.h"
#include "local_coords.h"
#include "msc.h"
#include "plat_sys.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "sound.h"
#include "windows.h"

int prefs_blamed = 0;

namespace {

constexpr int FACTORY_JOY_USE[JOY_SLOTS] = {2, 1, 5, 6, 22, 21, 19, 20, 15, 16, 11, 12, 10, 9, 17, 18};
constexpr int NAV_NDB = 2;
constexpr int NAV_VOR = 3;
constexpr int FACTORY_ADF[3] = {2, 1, 0};

void copy_text(char* dest, const char* text, std::size_t cap) {
  std::snprintf(dest, cap, "%s", text);
}

// ---------------------------------------------------------------- ranges

bool int_in(int v, int lo, int hi) { return lo <= v && v <= hi; }
// Limits converted from other units may sit a rounding step off the stored value.
bool flt_in(float v, float lo, float hi) {
  const float slack = 1e-4f * std::fmax(std::fabs(lo), std::fabs(hi));
  return std::isfinite(v) && lo - slack <= v && v <= hi + slack;
}

bool valid_airport(int apt) {
  const int last = intmin2(geo.apt_last, APT_MAX - 1);
  return int_in(apt, 0, last) && apt_type[apt] == 1;
}
bool valid_navaid(int nav, int kind) {
  const int last = intmin2(geo.nav_last, NAV_MAX - 1);
  return int_in(nav, 0, last) && nav_type[nav] == kind;
}
bool valid_gps_target(int mode, int index) {
  if (mode == 1) return valid_airport(index);
  return valid_navaid(index, mode == 2 ? NAV_NDB : NAV_VOR);
}

bool aircraft_exists(const char* path) {
  if (!path[0]) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(plat_find_path(path), ec);
}

// ---------------------------------------------------------------- the aircraft's names

// A name the file holds on a line of its own and reads back whole: no line end in it (a CR ends a
// line as an LF does) and no longer than the reader keeps.
bool fits_a_line(const char* name) {
  const std::size_t length = strnlen(name, PLN_NAME_LEN);
  return length <= PLN_NAME_LEN - 2 && !std::memchr(name, '\n', length) && !std::memchr(name, '\r', length);
}
bool aircraft_names_fit(const prefsvalues& p) { return fits_a_line(p.C_file) && fits_a_line(p.C_path); }

// The aircraft the preferences file names: read at start-up or last saved. It stays there when the
// aircraft flown has names the file cannot hold.
struct {
  char file[PLN_NAME_LEN];
  char path[PLN_NAME_LEN];
} aircraft_in_prefs;

void remember_aircraft_in_prefs(const char* file, const char* path) {
  copy_text(aircraft_in_prefs.file, file, sizeof aircraft_in_prefs.file);
  copy_text(aircraft_in_prefs.path, path, sizeof aircraft_in_prefs.path);
}

// The aircraft's names as they go to the preferences file: the file's previous ones when it cannot
// hold them, and the user is told.
void names_for_the_file(prefsvalues& p) {
  if (aircraft_names_fit(p)) return;
  MACIBM_alert("I cannot keep this aircraft in the preferences:", p.C_file,
               "Its file name holds a line break or is too long for the preferences file.",
               aircraft_in_prefs.path[0] ? "The next start uses the aircraft the preferences named before."
                                         : "The next start will ask for an aircraft.",
               0);
  copy_text(p.C_file, aircraft_in_prefs.file, sizeof p.C_file);
  copy_text(p.C_path, aircraft_in_prefs.path, sizeof p.C_path);
}

// ---------------------------------------------------------------- reading

// The wave direction is stored as a float; anything an int cannot hold is out of range.
int float_to_whole(float value) { return fltrange(value, -1.0e6f, 1.0e6f) ? static_cast<int>(value) : -1; }

void alert_unreadable_situation(const char* path, const std::string& why) {
  MACIBM_alert("I cannot read this situation:", path, why.c_str(), "We will just pretend this never happened.", 0);
}

// The aircraft dialog of a start without usable preferences; cancelling ends the program.
void choose_aircraft_or_exit() {
  copy_text(pln.C_file, "*.acf", sizeof pln.C_file);
  copy_text(pln.C_path, (std::string(app_path) + "*.acf").c_str(), sizeof pln.C_path);
  if (!MACIBM_open(pln.C_file, pln.C_path, FILE_TYPE_AIRCRAFT))
    MACIBM_exitalert("I did not get a valid aircraft from you.",
                     "If you want to try again, navigate to the same folder that this program is in.",
                     "Then select an aircraft file.", "Aircraft files have a '.acf' suffix.");
}

// The origin (whole degrees) of the region a load of these preferences builds: around their start
// airport, or the region's own where they name none.
void origin_loaded_for(const prefsvalues& p, int* lat0, int* lon0) {
  *lat0 = geo.lat0;
  *lon0 = geo.lon0;
  if (valid_airport(p.start_apt)) region_origin_around(p.start_apt, lat0, lon0);
}

// Why a situation cannot be flown from, or nullptr: the place lies outside the scenery region its
// load builds (of south edge lat0), or the heading, elevation or speed beyond what the simulator
// flies. The same ranges hold for a situation saved and one loaded, so that whatever is saved loads
// back. A heading is the same heading a turn further: it is brought into 0..360 first. An elevation
// or a speed out of range is refused, never traded for a start the user did not ask for.
struct situation_fault {
  const char* refused;    // loading
  const char* not_saved;  // saving
};
const situation_fault* situation_out_of_range(situationvalues& s, int lat0) {
  static const situation_fault outside = {"This situation places the aircraft outside its scenery region.",
                                          "the aircraft is outside its scenery region."};
  static const situation_fault heading = {"This situation's heading is out of range.",
                                          "the aircraft's heading is out of range."};
  static const situation_fault elevation = {"This situation's elevation is out of range.",
                                            "the aircraft's elevation is out of range."};
  static const situation_fault speed = {"This situation's speed is out of range.",
                                        "the aircraft's speed is out of range."};
  if (!inside_fresh_region(s.x, s.z, lat0)) return &outside;
  if (std::isfinite(s.psi) && std::fabs(s.psi) < 1e6f) s.psi = std::fmod(std::fmod(s.psi, 360.0f) + 360.0f, 360.0f);
  if (!flt_in(s.psi, 0, 360)) return &heading;
  // From the lowest ground a scenery tile holds.
  if (!flt_in(s.y, ENV_ELEV_MIN, FLIGHT_CEILING_FT * con.fttomtrs)) return &elevation;
  if (!flt_in(s.v, 0, FLIGHT_SPEED_MAX)) return &speed;
  return nullptr;
}

void log_time_line(char* line, std::size_t cap, const char* what, float seconds) {
  int hrs = 0, min = 0;
  sec_to_hrs_min(seconds, &hrs, &min);
  std::snprintf(line, cap, "%s%d:%d.", what, hrs, min);
}

}  // namespace

// ---------------------------------------------------------------- the values

int factory_start_apt() {
  const int found = find_airport_by_id("KSBD", geo.apt_last, id_match::last);
  return found >= 0 ? found : 0;
}

void set_region_origin(int apt) {
  if (valid_airport(apt)) region_around(apt);
}

int PREFScheckpoint(int pointwanted) {
  show_init();
  rln(prefs_path);
  const int got = intscan(prefs_path);
  rln(prefs_path);
  return got == pointwanted ? 1 : 0;
}

namespace {
// ---------------------------------------------------------------- the one description

// One description of the file serves every pass over it, so that the writer, the reader, the
// factory table, the range checks and the copies to and from the live records agree to the line.
enum class walk_pass { write, read, factory, check, from_records, to_records, finite };

walk_pass pass = walk_pass::write;
bool walk_stopped = false;  // read: a checkpoint was missing
bool walk_finite = true;    // finite: every float is a number
bool row_started = false;   // write: the next value of a row is its first
// read: what the first damaged line holds, for the message (empty while every read was clean; a
// row's value waits for the row's label), and the checkpoint that was missing.
std::string failed_line;
bool failed_in_row = false;
int missing_checkpoint = 0;

const char* const L = prefs_path;  // names the file in the reader's messages

// A value's range check: true when the value may stay. `limited` corrects it instead.
struct always {
  template <class T>
  bool operator()(T&) const { return true; }
};
struct within {
  float lo, hi;
  bool operator()(int& v) const { return int_in(v, static_cast<int>(lo), static_cast<int>(hi)); }
  bool operator()(float& v) const { return flt_in(v, lo, hi); }
};
struct limited {
  float lo, hi;
  bool operator()(float& v) const {
    v = fltlim(v, lo, hi);
    return true;
  }
};
struct airport_index {
  bool operator()(int& v) const { return valid_airport(v); }
};
struct navaid_index {
  int kind;
  bool operator()(int& v) const { return valid_navaid(v, kind); }
};
struct gps_target {
  const int& mode;
  bool operator()(int& v) const { return valid_gps_target(mode, v); }
};

// How a value stands in its line.
enum class form {
  number,     // as it is (floats fixed, six places)
  flag,       // 1 or 0; read as set only for 1
  any_set,    // 1 or 0; read as set for any non-zero number (a row value)
  not_kept,   // 1 or 0; read and dropped, always 0 after reading (a row value)
  whole,      // an int written as such and read through a float
};

constexpr int NO_FACTORY = std::numeric_limits<int>::min();  // the factory table leaves the value as it is

bool live() { return !walk_stopped; }

void put_value(int v, form f) { ouf << (f == form::number || f == form::whole ? v : (v ? 1 : 0)); }
void put_value(float v, form) { ouf << v; }

int scan_value(int, form f, bool in_row) {
  switch (f) {
    case form::flag: return in_row ? bolscanNOSN(L) : bolscan(L);
    case form::any_set:
    case form::not_kept: {
      const int v = in_row ? intscanNOSN(L) : intscan(L);
      return f == form::any_set && v != 0;
    }
    case form::whole: return float_to_whole(in_row ? fltscanNOSN(L) : fltscan(L));
    case form::number: break;
  }
  return in_row ? intscanNOSN(L) : intscan(L);
}
float scan_value(float, form, bool in_row) { return in_row ? fltscanNOSN(L) : fltscan(L); }

// After a read: the line it belongs to, when it was the first to fail.
void note_failed_line(const char* label, bool in_row) {
  if (!failed_line.empty() || failed_in_row || !scan_soft_failed()) return;
  failed_in_row = in_row;
  if (!in_row) failed_line = label;
}

// One value: the file's copy `kept`, the live record's `live`.
template <class T, class Check = always>
void value(T& kept, T& live_value, const char* label, T factory, Check check = {}, form f = form::number,
           bool in_row = false) {
  if (!live()) return;
  switch (pass) {
    case walk_pass::write:
      if (in_row && !row_started) ouf << ' ';
      row_started = false;
      put_value(kept, f);
      if (!in_row) ouf << label << '\n';
      break;
    case walk_pass::read:
      kept = scan_value(kept, f, in_row);
      note_failed_line(label, in_row);
      break;
    case walk_pass::factory:
      if constexpr (std::is_same_v<T, int>) {
        if (factory == NO_FACTORY) break;
      }
      kept = factory;
      break;
    case walk_pass::check:
      if (!check(kept)) kept = factory;
      break;
    case walk_pass::from_records: kept = live_value; break;
    case walk_pass::to_records: live_value = kept; break;
    case walk_pass::finite:
      if constexpr (std::is_same_v<T, float>) walk_finite = walk_finite && std::isfinite(kept);
      break;
  }
}

template <class T, class Check = always>
void row_value(T& kept, T& live_value, T factory, Check check = {}, form f = form::number) {
  value(kept, live_value, "", factory, check, f, true);
}
void row_begin() { row_started = true; }
void row_end(const char* label) {
  if (!live()) return;
  if (pass == walk_pass::write) ouf << label << '\n';
  if (pass == walk_pass::read) {
    rln(L);
    if (failed_in_row && failed_line.empty()) failed_line = label[0] ? label : "data-output row";
  }
}

void flag(int& kept, int& live_value, const char* label, int factory) {
  value(kept, live_value, label, factory, always{}, form::flag);
}

template <std::size_t N>
void name(char (&kept)[N], char (&live_value)[N], const char* what) {
  if (!live()) return;
  switch (pass) {
    case walk_pass::write: ouf << kept << '\n'; break;
    case walk_pass::read:
      stringscan(kept, L, static_cast<int>(N));
      note_failed_line(what, false);
      break;
    case walk_pass::from_records: copy_text(kept, live_value, N); break;
    case walk_pass::to_records: copy_text(live_value, kept, N); break;
    default: break;
  }
}

void checkpoint_line(int number) {
  if (!live()) return;
  if (pass == walk_pass::write) ouf << '\n' << number << " checkpoint\n\n";
  if (pass == walk_pass::read && !PREFScheckpoint(number)) {
    walk_stopped = true;
    missing_checkpoint = number;
  }
}

// The preferences, in file order: each line with its factory value and its range.
void walk_prefs(prefsvalues& p) {
  const float ft = con.fttomtrs, nm = con.nmtomtrs, kt = con.ktstomsc;
  walk_stopped = false;
  walk_finite = true;
  failed_line.clear();
  failed_in_row = false;
  missing_checkpoint = 0;
  if (pass == walk_pass::write) {
    ouf << std::fixed;
    ouf.precision(6);
  }

  name(p.C_file, pln.C_file, "aircraft file name");
  name(p.C_path, pln.C_path, "aircraft path");

  checkpoint_line(100);
  value(p.start_apt, msc.start_apt, " apt start ", factory_start_apt(), airport_index{});
  value(p.start_end, msc.start_end, " rway selection", 0, within{0, 5});
  value(p.lighting, scn.time, " time", 2, within{1, 4});
  value(p.temp_sl, wth.temp_sl, " temp", 59.0f, within{-150, 250});

  checkpoint_line(101);
  value(p.baro_set, pnl.baro_set, " wx", 29.92f, within{28, 32});
  value(p.barometer, wth.barometer, " wx", 29.92f, within{25, 35});
  value(p.storm_level, wth.storm_level, " wx", 1.0f, within{1, 5});
  value(p.wind_level, wth.wind_level, " wx", 1.0f, within{1, 5});
  value(p.shear_level, wth.shear_level, " wx", 1.0f, within{1, 5});
  for (int s = 0; s < 5; s++) flag(p.change_on[s], wth.change_on[s], " prefs on/off", 1);
  value(p.cloud_type, wth.cloud_type, " cld type", 1, within{0, 1});
  value(p.cloud_tops, wth.cloud_tops, " tops,  m", 5000 * ft, within{-2000 * ft, 99999 * ft});
  value(p.cloud_base, wth.cloud_base, " bases, m", 4000 * ft, within{-2000 * ft, 97999 * ft});
  value(p.visibility, wth.visibility, " vis,   km", 10 * nm, within{0.1f * nm, 20 * nm});
  for (int i = 0; i < WIND_LAYERS; i++) {
    row_begin();
    row_value(p.wind_dir[i], wth.wind_dir[i], 0.0f, within{0, 360});
    row_value(p.wind_spd[i], wth.wind_spd[i], 0.0f, within{0, 99 * kt});
    row_value(p.wind_var[i], wth.wind_var[i], 0.0f, within{0, 180});
    row_value(p.gust_spd[i], wth.gust_spd[i], 0.0f, within{0, 99 * kt});
    row_value(p.turbulence[i], wth.turbulence[i], 0.0f, within{0, 9});
    row_end("  wx data");
  }

  checkpoint_line(102);
  // The water window sets up to 99.9 ft high, 999 ft apart and 999 kt.
  value(p.wave_h, wth.wave_h, " wave stuff, metric", 0.3f, within{0, 99.9f * ft});
  value(p.wave_l, wth.wave_l, " wave stuff, metric", 10.0f, within{0, 999 * ft});
  value(p.wave_spd, wth.wave_spd, " wave stuff, metric", 2.0f, within{0, 999 * kt});
  value(p.wave_dir, wth.wave_dir, " wave stuff, metric", 0, within{0, 360}, form::whole);
  value(p.space_level, wth.space_level, " more stuff", 2, within{1, 4});
  value(p.rwy_cond, wth.rwy_cond, " more stuff", 1, within{1, 3});

  checkpoint_line(103);
  flag(p.sound_on, msc.sound_on, " prefs on/off", 1);
  flag(p.voice_on, atc.voice_on, " prefs on/off", 1);
  flag(p.text_on, atc.text_on, " prefs on/off", 1);
  flag(p.warn_slow, msc.warn_slow, " prefs on/off", 1);
  flag(p.warn_redline, msc.warn_redline, " prefs on/off", 1);
  flag(p.warn_flaps, msc.warn_flaps, " prefs on/off", 1);
  flag(p.warn_gpws, msc.warn_gpws, " prefs on/off", 1);
  // The data-file choice is not kept from one flight to the next.
  for (int k = 0; k < DATA_ITEMS; k++) {
    row_begin();
    row_value(p.disk_sel[k], usr.disk_sel[k], 0, always{}, form::not_kept);
    row_value(p.scrn_sel[k], usr.scrn_sel[k], 0, always{}, form::any_set);
    row_value(p.graf_sel[k], usr.graf_sel[k], 0, always{}, form::any_set);
    row_end("");
  }
  value(p.damping, usr.damping, " damping", 0.0f, within{0, 1});
  for (int a = 0; a < 3; a++)
    value(p.joy_ratio[a], usr.joy_ratio[a], " joystick ratio (sensitivity)", 1.0f, within{0.5f, 1});
  flag(p.nwheel_steer, usr.nwheel_steer, " nwheel steering type", 0);
  flag(p.nwheel_steer2, usr.nwheel_steer2, " nwheel steering type", 0);
  flag(p.quadrant_keys, usr.quadrant_keys, " recip hel throt type", 0);
  flag(p.hel_button_throt, usr.hel_button_throt, " prefs on/off", 0);
  value(p.force_rat, usr.force_rat, " force rat", 1.0f, within{0.5f, 2});
  for (int a = 0; a < 2; a++) value(p.nullzone[a], usr.nullzone[a], " nullzone", 0.01f, within{0, 1});
  for (int b = 0; b < JOY_SLOTS; b++)
    value(p.joy_use[b], usr.joy_use[b], " joy use", FACTORY_JOY_USE[b], within{0, JOY_CODE_MAX});

  checkpoint_line(104);
  row_begin();
  for (int r = 0; r < 2; r++) row_value(p.nav_vol[r], rdo.nav_vol[r], 0.5f, within{0, 1});
  row_end(" nav volumes");
  for (int r = 0; r < 2; r++) {
    row_begin();
    row_value(p.nav_mhz[r], rdo.nav_mhz[r], 111, within{108, 117});
    row_value(p.nav_khz[r], rdo.nav_khz[r], 70, within{0, 95});
    row_end(r == 0 ? " nav 1" : " nav 2");
  }
  for (int r = 0; r < 2; r++) {
    row_begin();
    row_value(p.com_mhz[r], rdo.com_mhz[r], 121, within{118, 134});
    row_value(p.com_khz[r], rdo.com_khz[r], 0, within{0, 95});
    row_end(r == 0 ? " com 1" : " com 2");
  }
  row_begin();
  for (int d = 0; d < 3; d++) row_value(p.adf_dig[d], rdo.adf_dig[d], FACTORY_ADF[d], within{0, 9});
  row_end(" adf");
  value(p.obs[0], rdo.obs[0], " obs 1", 0.0f, within{0, 360});
  value(p.obs[1], rdo.obs[1], " obs 2", 0.0f, within{0, 360});
  value(p.dme_mode, rdo.dme_mode, " dme mode", 0, within{0, 1});
  value(p.gps_mode, rdo.gps_mode, " gps mode", 1, within{1, 3});
  value(p.gps_index, rdo.gps_index, " gps index", 1600, gps_target{p.gps_mode});
  value(p.gps_apt_index, rdo.gps_apt_index, " gps index", 1600, airport_index{});
  value(p.gps_vor_index, rdo.gps_vor_index, " gps index", 2100, navaid_index{NAV_VOR});
  value(p.gps_ndb_index, rdo.gps_ndb_index, " gps index", 700, navaid_index{NAV_NDB});
  for (int c = 0; c < 4; c++) value(p.gps_code[c], rdo.gps_code[c], " gps id code", 11, within{0, 36});

  checkpoint_line(105);
  value(p.dt, msc.dt, " period", 0.05f, limited{0.01f, 0.1f});
  flag(p.note_time, msc.note_time, " note time flown", NO_FACTORY);
  value(p.fail_chance, fal.fail_chance, " total failure chance", 1.0f, within{0, 1000});
}

void walk_prefs(prefsvalues& p, walk_pass how) {
  pass = how;
  walk_prefs(p);
}

}  // namespace

void prefs_from_records(prefsvalues& p) { walk_prefs(p, walk_pass::from_records); }

void factory_prefs(prefsvalues& p) { walk_prefs(p, walk_pass::factory); }

int read_prefs(prefsvalues& p) {
  walk_prefs(p, walk_pass::read);
  return walk_stopped ? 0 : 1;
}

void check_prefs(prefsvalues& p) { walk_prefs(p, walk_pass::check); }

void apply_prefs(const prefsvalues& p) {
  prefsvalues applied = p;
  walk_prefs(applied, walk_pass::to_records);
  // Thermals are set for one flight only.
  wth.therm_cover = 0;
  wth.therm_climb = 0;
  set_region_origin(msc.start_apt);
  MACIBM_check_menu(7, 711, msc.note_time);
  if (usr.nwheel_steer2) {
    prefsvalues radios = applied;
    walk_prefs(radios, walk_pass::factory);
    for (int r = 0; r < 2; r++) {
      rdo.nav_mhz[r] = radios.nav_mhz[r];
      rdo.nav_khz[r] = radios.nav_khz[r];
      rdo.com_mhz[r] = radios.com_mhz[r];
      rdo.com_khz[r] = radios.com_khz[r];
    }
    for (int d = 0; d < 3; d++) rdo.adf_dig[d] = radios.adf_dig[d];
  }
}

int prefs_finite(const prefsvalues& p) {
  prefsvalues checked = p;
  walk_prefs(checked, walk_pass::finite);
  return walk_finite ? 1 : 0;
}

namespace {

enum class prefs_file_kind { absent, invalidated, present };

// What stands at the preferences path before it is read: nothing, a file that Reset Preferences
// disabled on purpose (version -1), or a file meant to be read.
prefs_file_kind prefs_file_state() {
  std::error_code ec;
  if (!std::filesystem::exists(plat_find_path(prefs_path), ec)) return prefs_file_kind::absent;
  std::ifstream in;
  // Something that is no file (a folder, a pipe) is there to be kept aside, never read.
  if (!open_input_file(in, prefs_path)) return prefs_file_kind::present;
  std::string marker;
  std::getline(in, marker);
  in.imbue(std::locale::classic());
  int version = 0;
  in >> version;
  return in && version == -1 ? prefs_file_kind::invalidated : prefs_file_kind::present;
}

void start_with_factory_prefs() {
  choose_aircraft_or_exit();
  prefsvalues p;
  prefs_from_records(p);
  factory_prefs(p);
  apply_prefs(p);
}

}  // namespace

// ---------------------------------------------------------------- the preferences procedures

void dump_prefs() {
  prefsvalues p;
  prefs_from_records(p);
  names_for_the_file(p);
  walk_prefs(p, walk_pass::write);
}

int grab_prefs() {
  prefsvalues p;
  prefs_from_records(p);
  scan_soft_begin();
  const int complete = read_prefs(p);
  const int clean = scan_soft_end();
  if (!complete || !clean) return 0;
  check_prefs(p);
  apply_prefs(p);
  return 1;
}

void hardprefs() {
  MACIBM_alert("Welcome to Aviotra for Macintosh/Windows95.",
               "Since you have never flown with us before, you will now select an aircraft to start your flying in "
               "Aviotra.",
               "", "", 0);
  start_with_factory_prefs();
}

void initprefs() {
  prefs_blamed = 1;
  const prefs_file_kind kind = prefs_file_state();
  int read = 0;
  if (inf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION, 0)) read = grab_prefs();
  inf.close();
  inf.clear();
  prefs_blamed = 0;
  // Without preferences read there is no aircraft named in them yet.
  remember_aircraft_in_prefs(read ? pln.C_file : "", read ? pln.C_path : "");
  if (!read && kind == prefs_file_kind::present) {
    // The user's settings are lost for this start, but the file is kept for them to see.
    keep_damaged_file(prefs_path,
                      "I could not read your preferences file, so your settings were reset to the factory settings.",
                      "You will now select an aircraft to start your flying in Aviotra.");
    start_with_factory_prefs();
  } else if (!read) {
    hardprefs();
    MACIBM_alert("Important note for Windows 95 users:",
                 "It is recommended that you set the task bar so that it is NOT always on top.",
                 "Do this in the 'Settings' menu of the task bar.", "This allows access to all of Aviotra's controls.",
                 0);
  } else if (!aircraft_exists(pln.C_path)) {
    // The preferences name an aircraft that is gone: the rest of them still holds.
    // No name at all: an aircraft the file could not hold was flown last.
    MACIBM_alert(pln.C_path[0] ? "I cannot find the aircraft your preferences name:"
                               : "Your preferences name no aircraft.",
                 pln.C_path, "", "You will now select an aircraft to start your flying in Aviotra.", 0);
    choose_aircraft_or_exit();
  }
  if (valid_airport(msc.start_apt)) {
    flt.lat = apt_lat[msc.start_apt][0];
    flt.lon = apt_lon[msc.start_apt][0];
  }
  set_rlt_grf_choices();
}

// ---------------------------------------------------------------- files

int save_prefs_file() {
  prefsvalues p;
  prefs_from_records(p);
  if (!prefs_finite(p)) {
    MACIBM_alert("I could not save the preferences:", "a setting is not a number.",
                 "The preferences file stays as it was.", "", 0);
    return 0;
  }
  names_for_the_file(p);
  if (!ouf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION)) return 0;
  walk_prefs(p, walk_pass::write);
  if (!ouf_close()) return 0;
  remember_aircraft_in_prefs(p.C_file, p.C_path);
  return 1;
}

void invalidate_prefs() {
  if (!ouf_open(prefs_path, FILE_TYPE_ANY, -1)) return;
  ouf << "z\nz\nz\nz\nz\n";
  ouf_close();
}

void reset_prefs_and_exit() {
  prefs_blamed = 1;
  MACIBM_exitalert("I have disabled the preferences file.",
                   "The next time you start Aviotra or, it will revert to the factory settings.",
                   "This should allow normal operation if the preferences file has become corrupted somehow.",
                   "I will now terminate the program. Run Aviotra again to start in the standard condition.");
}

void exit_prefs_and_logbook(int fatal) {
  if (fatal && prefs_blamed) invalidate_prefs();
  if (!msc.note_time || locked) return;
  char total[80], night[80], instrument[80];
  log_time_line(total, sizeof total, "Total time logged: ", msc.time_total);
  log_time_line(night, sizeof night, "Night time logged: ", msc.time_night);
  log_time_line(instrument, sizeof instrument, "Actual instrument time logged: ", msc.time_instrument);
  MACIBM_alert("Logbook results:", total, night, instrument, 0);
}

namespace {

int region_around_holds_aircraft(int apt) {
  int lat0 = 0, lon0 = 0;
  if (!region_origin_around(apt, &lat0, &lon0)) return 0;
  return fltrange(flt.lat, static_cast<float>(lat0), static_cast<float>(lat0 + 2)) &&
         fltrange(flt.lon, static_cast<float>(lon0), static_cast<float>(lon0 + 3));
}

}  // namespace

int write_situation_file(const char* path) {
  prefsvalues p;
  prefs_from_records(p);
  // A loaded situation rebuilds the region around its airport afresh and reads its position in
  // that region. The local airport follows the aircraft and may lie in a region of its own: the
  // situation names the airport nearest the aircraft whose region is the one flown in, so the
  // aircraft is found where it was; where the region has paged to a corner that is no airport's
  // own, the nearest airport whose region holds the aircraft.
  if (!region_is_around(p.start_apt)) {
    int here = nearest_airport(flt.lat, flt.lon, region_is_around);
    if (here < 0) here = nearest_airport(flt.lat, flt.lon, region_around_holds_aircraft);
    if (here >= 0) p.start_apt = here;
  }
  // The place as that fresh region gives it. A region that has paged keeps the frame of its last
  // full load: its corner is no longer the frame's origin, nor its west edge the meridian the map
  // is laid out from. The load moves the region only to an airport it knows.
  int lat0 = 0, lon0 = 0;
  origin_loaded_for(p, &lat0, &lon0);
  double x = 0, z = 0;
  position_in_fresh_region(flt.loc_x, flt.loc_y, lat0, lon0, &x, &z);
  const double y = flt.loc_z;
  if (!prefs_finite(p) || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(y) || !std::isfinite(flt.psi) ||
      !std::isfinite(flt.v)) {
    MACIBM_alert("I could not save the situation:", "a value is not a number.", "Nothing was written.", "", 0);
    return 0;
  }
  // A situation is flown with its own aircraft: without it there is nothing to save.
  if (!aircraft_names_fit(p)) {
    MACIBM_alert("I could not save the situation:",
                 "the aircraft's file name holds a line break or is too long for a situation file.",
                 "Nothing was written.", "", 0);
    return 0;
  }
  // Read back as a loaded situation is.
  situationvalues s = {static_cast<float>(x), static_cast<float>(z), flt.psi, static_cast<float>(y), flt.v};
  if (const situation_fault* fault = situation_out_of_range(s, lat0)) {
    // A fall through thin air can take the aircraft past the fastest start.
    char limits[120];
    std::snprintf(limits, sizeof limits, "A situation starts no higher than %.0f ft and no faster than %.0f kt.",
                  FLIGHT_CEILING_FT, FLIGHT_SPEED_MAX * con.msctokts);
    MACIBM_alert("I could not save the situation:", fault->not_saved, limits, "Nothing was written.", 0);
    return 0;
  }
  if (!ouf_open(path, FILE_TYPE_SITUATION, PREFS_VERSION)) return 0;
  walk_prefs(p, walk_pass::write);
  ouf << x << " situation data\n";
  ouf << z << " situation data\n";
  ouf << flt.psi << " situation data\n";
  ouf << y << " situation data\n";
  ouf << flt.v << " situation data\n";
  return ouf_close();
}

int read_situation_file(const char* path, prefsvalues& p, situationvalues& s, std::string* why) {
  std::string fault;
  if (!inf_open(path, FILE_TYPE_ANY, PREFS_VERSION, 0)) {
    fault = inf_other_version ? "It was written by another version of Aviotra." : "It does not start as a situation file.";
  } else {
    prefs_from_records(p);
    s = situationvalues{};
    scan_soft_begin();
    if (!read_prefs(p)) {
      // A damaged line stops the reading at the next checkpoint: the line is the fault.
      if (!failed_line.empty()) {
        const std::size_t start = failed_line.find_first_not_of(' ');
        const std::string line = "\"" + failed_line.substr(start == std::string::npos ? 0 : start) + "\"";
        fault = inf.eof() ? "It ends before its " + line + " line." : "Its " + line + " line is not a number.";
      } else {
        fault = "Its line \"" + std::to_string(missing_checkpoint) + " checkpoint\" is missing or out of place.";
      }
    } else {
      // Where the aircraft is, in file order.
      const struct {
        float& value;
        const char* what;
      } place[] = {{s.x, "east position"}, {s.z, "north position"}, {s.psi, "heading"}, {s.y, "elevation"},
                   {s.v, "speed"}};
      for (const auto& line : place) {
        line.value = fltscan(path);
        if (scan_soft_failed()) {
          fault = inf.eof() ? std::string("It ends before its ") + line.what + "."
                            : std::string("Its ") + line.what + " is not a number.";
          break;
        }
      }
    }
    scan_soft_end();
  }
  inf.close();
  inf.clear();
  if (why) *why = fault;
  return fault.empty() ? 1 : 0;
}

int load_situation_file(const char* path) {
  const std::string found = plat_find_path(path);
  const std::string name = std::filesystem::path(found).filename().string();
  std::ifstream probe;
  if (!open_input_file(probe, found)) {
    MACIBM_alert("Couldn't open file:", name.c_str(), "Couldn't open path:", path, 0);
    return 0;
  }
  prefsvalues p;
  situationvalues s;
  std::string why;
  if (!read_situation_file(path, p, s, &why)) {
    alert_unreadable_situation(path, why);
    return 0;
  }
  if (!check_situation(p, s)) return 0;
  // The data file belongs to the flight in progress: a load neither ends its recording nor starts one.
  std::memcpy(p.disk_sel, usr.disk_sel, sizeof p.disk_sel);
  apply_prefs(p);
  usr.sit_x = s.x;
  usr.sit_z = s.z;
  usr.sit_psi = s.psi;
  usr.sit_y = s.y;
  usr.sit_v = s.v;
  load_region();
  stop_engine_and_windrain();
  load_plane();
  play_engine_and_windrain();
  set_fltvars(11);
  set_rlt_grf_choices();
  cleargraph();
  MACIBM_invalwind(0);
  return 1;
}

int check_situation(prefsvalues& p, situationvalues& s) {
  if (!aircraft_exists(p.C_path)) {
    MACIBM_alert("I cannot find the aircraft of this situation:", p.C_path, "I cannot read this situation.",
                 "We will just pretend this never happened.", 0);
    return 0;
  }
  // The start airport as the load takes it: the region is built around it.
  check_prefs(p);
  int lat0 = 0, lon0 = 0;
  origin_loaded_for(p, &lat0, &lon0);
  if (const situation_fault* fault = situation_out_of_range(s, lat0)) {
    MACIBM_alert(fault->refused, "I cannot read this situation.", "We will just pretend this never happened.", "", 0);
    return 0;
  }
  return 1;
}

// The dialogs take any path the system does.
void save_situation() {
  char file[PATH_CAP] = "Untitled.sit";
  char path[PATH_CAP] = "Untitled.sit";
  if (MACIBM_save(file, path, FILE_TYPE_SITUATION)) write_situation_file(path);
}

void load_situation() {
  char file[PATH_CAP] = "*.sit";
  char path[PATH_CAP] = "*.sit";
  if (MACIBM_open(file, path, FILE_TYPE_SITUATION)) load_situation_file(path);
}
