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
#include <string>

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
#include "msc.h"
#include "plat_sys.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"

// Moves the settings between the running records, a prefsvalues copy and the text files for
// preferences and situations. Saving takes a copy with prefs_from_records and prints it with
// write_prefs. Loading fills a copy with read_prefs, repairs it with check_prefs and then hands it
// to apply_prefs, so a file that stops halfway leaves the records as they were. Writer and reader
// share one line order, with numbered checkpoints between the sections. prefs_blamed is 1 while a
// start reads the preferences, and a fatal exit in that time disables the file.
int prefs_blamed = 0;

namespace {

// One code per joystick slot, in slot order. check_prefs takes the entry of the same slot, so one
// bad code in a file does not reset the other slots.
constexpr int FACTORY_JOY_USE[JOY_SLOTS] = {2, 1, 5, 6, 22, 21, 19, 20, 15, 16, 11, 12, 10, 9, 17, 18};
// The nav_type values that valid_navaid compares with.
constexpr int NAV_NDB = 2;
constexpr int NAV_VOR = 3;

// Text longer than the buffer is cut, and the result still ends in a zero. Passing the text
// through "%s" keeps a percent sign in a path from being taken as a format.
void copy_text(char* dest, const char* text, std::size_t cap) {
  std::snprintf(dest, cap, "%s", text);
}

// ---------------------------------------------------------------- ranges

bool int_in(int v, int lo, int hi) { return lo <= v && v <= hi; }
// Limits converted from other units may sit a rounding step off the stored value.
bool flt_in(float v, float lo, float hi) {
  // The slack grows with the larger limit and widens both ends: for 0 to 360 it is 0.036, so -0.03
  // passes and is kept as it was read.
  const float slack = 1e-4f * std::fmax(std::fabs(lo), std::fabs(hi));
  return std::isfinite(v) && lo - slack <= v && v <= hi + slack;
}

// The index is checked against the loaded count and the array size before apt_type is read, so a
// wild number from a file never reaches the array. An entry of another type than 1 is refused even
// when its index is in range.
bool valid_airport(int apt) {
  const int last = intmin2(geo.apt_last, APT_MAX - 1);
  return int_in(apt, 0, last) && apt_type[apt] == 1;
}
// Same bounds rule as valid_airport; the entry must also be of the wanted kind, so an NDB index is
// refused where a VOR is expected.
bool valid_navaid(int nav, int kind) {
  const int last = intmin2(geo.nav_last, NAV_MAX - 1);
  return int_in(nav, 0, last) && nav_type[nav] == kind;
}
// Mode 1 looks in the airports, 2 in the NDBs and any other mode in the VORs. check_prefs
// therefore brings the mode into 1 to 3 before it asks here.
bool valid_gps_target(int mode, int index) {
  if (mode == 1) return valid_airport(index);
  return valid_navaid(index, mode == 2 ? NAV_NDB : NAV_VOR);
}

// The caller works out valid from the value itself, so one call judges and repairs one setting
// without touching its neighbours.
template <typename T>
void keep_or_factory(T& value, const T& factory, bool valid) {
  if (!valid) value = factory;
}

// An empty path is answered before the disk is asked. A folder does not count as an aircraft, and
// the error_code form turns a disk error into "no" instead of an exception.
bool aircraft_exists(const char* path) {
  if (!path[0]) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(plat_find_path(path), ec);
}

// ---------------------------------------------------------------- writing

void put(int value, const char* label) { ouf << value << label << '\n'; }
// Nothing is put between value and label, so a label has to bring its own leading space or it
// would run into the number.
void put(float value, const char* label) { ouf << value << label << '\n'; }
// Flags are stored as 0 or 1 whatever non-zero value the record holds.
void put_flag(int value, const char* label) { ouf << (value ? 1 : 0) << label << '\n'; }
// Writes three lines, an empty one, the number and another empty one, which match the three steps
// of PREFScheckpoint.
void put_checkpoint(int number) { ouf << '\n' << number << " checkpoint\n\n"; }

// Prints to ouf, which the caller has opened. read_prefs takes the values by position, so a line
// added, dropped or moved here needs the same change there.
void write_prefs(const prefsvalues& p) {
  // Fixed notation with six decimals keeps exponents out of the file. The setting stays on the
  // stream, so the situation lines that write_situation_file adds afterwards are printed the same
  // way.
  ouf << std::fixed;
  ouf.precision(6);
  ouf << p.C_file << '\n' << p.C_path << '\n';
  put_checkpoint(100);
  put(p.start_apt, " apt start ");
  put(p.start_end, " rway selection");
  put(p.lighting, " time");
  put(p.temp_sl, " temp");
  put_checkpoint(101);
  put(p.baro_set, " wx");
  put(p.barometer, " wx");
  put(p.storm_level, " wx");
  put(p.wind_level, " wx");
  put(p.shear_level, " wx");
  for (int s : p.change_on) put_flag(s, " prefs on/off");
  put(p.cloud_type, " cld type");
  put(p.cloud_tops, " tops,  m");
  put(p.cloud_base, " bases, m");
  put(p.visibility, " vis,   km");
  // The order on the line is direction, speed, variation, gust, turbulence. It differs from the
  // order in which the records are copied, and read_prefs relies on it.
  for (int i = 0; i < WIND_LAYERS; i++)
    ouf << p.wind_dir[i] << ' ' << p.wind_spd[i] << ' ' << p.wind_var[i] << ' ' << p.gust_spd[i] << ' '
        << p.turbulence[i] << "  wx data\n";
  put_checkpoint(102);
  put(p.wave_h, " wave stuff, metric");
  put(p.wave_l, " wave stuff, metric");
  put(p.wave_spd, " wave stuff, metric");
  put(p.wave_dir, " wave stuff, metric");
  put(p.space_level, " more stuff");
  put(p.rwy_cond, " more stuff");
  put_checkpoint(103);
  put_flag(p.sound_on, " prefs on/off");
  put_flag(p.voice_on, " prefs on/off");
  put_flag(p.text_on, " prefs on/off");
  put_flag(p.warn_slow, " prefs on/off");
  put_flag(p.warn_redline, " prefs on/off");
  put_flag(p.warn_flaps, " prefs on/off");
  put_flag(p.warn_gpws, " prefs on/off");
  // The columns are disk, screen and graph. The disk column is written although read_prefs
  // discards it; the reader counts on it being there.
  for (int k = 0; k < DATA_ITEMS; k++)
    ouf << (p.disk_sel[k] ? 1 : 0) << ' ' << (p.scrn_sel[k] ? 1 : 0) << ' ' << (p.graf_sel[k] ? 1 : 0) << '\n';
  put(p.damping, " damping");
  for (float r : p.joy_ratio) put(r, " joystick ratio (sensitivity)");
  put_flag(p.nwheel_steer, " nwheel steering type");
  put_flag(p.nwheel_steer2, " nwheel steering type");
  put_flag(p.quadrant_keys, " recip hel throt type");
  put_flag(p.hel_button_throt, " prefs on/off");
  put(p.force_rat, " force rat");
  for (float z : p.nullzone) put(z, " nullzone");
  for (int u : p.joy_use) put(u, " joy use");
  put_checkpoint(104);
  ouf << p.nav_vol[0] << ' ' << p.nav_vol[1] << " nav volumes\n";
  ouf << p.nav_mhz[0] << ' ' << p.nav_khz[0] << " nav 1\n";
  ouf << p.nav_mhz[1] << ' ' << p.nav_khz[1] << " nav 2\n";
  ouf << p.com_mhz[0] << ' ' << p.com_khz[0] << " com 1\n";
  ouf << p.com_mhz[1] << ' ' << p.com_khz[1] << " com 2\n";
  ouf << p.adf_dig[0] << ' ' << p.adf_dig[1] << ' ' << p.adf_dig[2] << " adf\n";
  put(p.obs[0], " obs 1");
  put(p.obs[1], " obs 2");
  put(p.dme_mode, " dme mode");
  put(p.gps_mode, " gps mode");
  put(p.gps_index, " gps index");
  put(p.gps_apt_index, " gps index");
  put(p.gps_vor_index, " gps index");
  put(p.gps_ndb_index, " gps index");
  for (int c : p.gps_code) put(c, " gps id code");
  put_checkpoint(105);
  put(p.dt, " period");
  put_flag(p.note_time, " note time flown");
  put(p.fail_chance, " total failure chance");
}

// ---------------------------------------------------------------- reading

// The wave direction is stored as a float; anything an int cannot hold is out of range.
int float_to_whole(float value) { return fltrange(value, -1.0e6f, 1.0e6f) ? static_cast<int>(value) : -1; }

void alert_unreadable_situation() {
  MACIBM_alert("Couldn't read prefs file!", "Are situation and Aviotra the same version?", "I cannot read this situation.",
               "We will just pretend this never happened.", 0);
}

// The aircraft dialog of a start without usable preferences; cancelling ends the program.
void choose_aircraft_or_exit() {
  // The dialog works on the buffers in pln, which is why start_with_factory_prefs calls this
  // before it copies the names out of the records.
  copy_text(pln.C_file, "*.acf", sizeof pln.C_file);
  copy_text(pln.C_path, (std::string(app_path) + "*.acf").c_str(), sizeof pln.C_path);
  if (!MACIBM_open(pln.C_file, pln.C_path, FILE_TYPE_AIRCRAFT))
    MACIBM_exitalert("I did not get a valid aircraft from you.",
                     "If you want to try again, navigate to the same folder that this program is in.",
                     "Then select an aircraft file.", "Aircraft files have a '.acf' suffix.");
}

void log_time_line(char* line, std::size_t cap, const char* what, float seconds) {
  int hrs = 0, min = 0;
  sec_to_hrs_min(seconds, &hrs, &min);
  std::snprintf(line, cap, "%s%d:%d.", what, hrs, min);
}

}  // namespace

// ---------------------------------------------------------------- the values

void prefs_from_records(prefsvalues& p) {
  // The loaders start from this snapshot too, so a member that a later step leaves alone holds its
  // running value instead of garbage. A new setting has to be added here, in apply_prefs,
  // write_prefs and read_prefs, and given a factory value and a check.
  copy_text(p.C_file, pln.C_file, sizeof p.C_file);
  copy_text(p.C_path, pln.C_path, sizeof p.C_path);
  p.start_apt = msc.start_apt;
  p.start_end = msc.start_end;
  // The lighting choice, 1 to 4 in check_prefs, lives in scn.time.
  p.lighting = scn.time;
  p.temp_sl = wth.temp_sl;
  p.baro_set = pnl.baro_set;
  p.barometer = wth.barometer;
  p.storm_level = wth.storm_level;
  p.wind_level = wth.wind_level;
  p.shear_level = wth.shear_level;
  for (int s = 0; s < 5; s++) p.change_on[s] = wth.change_on[s];
  p.cloud_type = wth.cloud_type;
  p.cloud_tops = wth.cloud_tops;
  p.cloud_base = wth.cloud_base;
  p.visibility = wth.visibility;
  for (int i = 0; i < WIND_LAYERS; i++) {
    p.wind_dir[i] = wth.wind_dir[i];
    p.wind_var[i] = wth.wind_var[i];
    p.wind_spd[i] = wth.wind_spd[i];
    p.gust_spd[i] = wth.gust_spd[i];
    p.turbulence[i] = wth.turbulence[i];
  }
  p.wave_h = wth.wave_h;
  p.wave_l = wth.wave_l;
  p.wave_spd = wth.wave_spd;
  p.wave_dir = wth.wave_dir;
  p.space_level = wth.space_level;
  p.rwy_cond = wth.rwy_cond;
  p.sound_on = msc.sound_on;
  p.voice_on = atc.voice_on;
  p.text_on = atc.text_on;
  p.warn_slow = msc.warn_slow;
  p.warn_redline = msc.warn_redline;
  p.warn_flaps = msc.warn_flaps;
  p.warn_gpws = msc.warn_gpws;
  for (int k = 0; k < DATA_ITEMS; k++) {
    p.disk_sel[k] = usr.disk_sel[k];
    p.scrn_sel[k] = usr.scrn_sel[k];
    p.graf_sel[k] = usr.graf_sel[k];
  }
  p.damping = usr.damping;
  for (int a = 0; a < 3; a++) p.joy_ratio[a] = usr.joy_ratio[a];
  p.nwheel_steer = usr.nwheel_steer;
  p.nwheel_steer2 = usr.nwheel_steer2;
  p.quadrant_keys = usr.quadrant_keys;
  p.hel_button_throt = usr.hel_button_throt;
  p.force_rat = usr.force_rat;
  for (int a = 0; a < 2; a++) p.nullzone[a] = usr.nullzone[a];
  for (int b = 0; b < JOY_SLOTS; b++) p.joy_use[b] = usr.joy_use[b];
  for (int r = 0; r < 2; r++) {
    p.nav_vol[r] = rdo.nav_vol[r];
    p.nav_mhz[r] = rdo.nav_mhz[r];
    p.nav_khz[r] = rdo.nav_khz[r];
    p.com_mhz[r] = rdo.com_mhz[r];
    p.com_khz[r] = rdo.com_khz[r];
    p.obs[r] = rdo.obs[r];
  }
  for (int d = 0; d < 3; d++) p.adf_dig[d] = rdo.adf_dig[d];
  p.dme_mode = rdo.dme_mode;
  p.gps_mode = rdo.gps_mode;
  p.gps_index = rdo.gps_index;
  p.gps_apt_index = rdo.gps_apt_index;
  p.gps_vor_index = rdo.gps_vor_index;
  p.gps_ndb_index = rdo.gps_ndb_index;
  for (int c = 0; c < 4; c++) p.gps_code[c] = rdo.gps_code[c];
  p.dt = msc.dt;
  p.note_time = msc.note_time;
  p.fail_chance = fal.fail_chance;
}

// The search runs to the end of the table, so with several matches the last one wins. Without a
// match the answer is index 0, which need not be a valid airport; set_region_origin and initprefs
// test it again before they use it.
int factory_start_apt() {
  int found = 0;
  const int last = intmin2(geo.apt_last, APT_MAX - 1);
  for (int e = 0; e <= last; e++)
    if (std::strncmp(apt_id[e], "KSBD", 4) == 0) found = e;
  return found;
}

// Puts the region's corner on whole degrees with the airport well inside: 0.5 to 1.5 degrees above
// lat0 and 1 to 2 degrees beyond lon0. An airport at 34.1, -117.2 gives round(33.1) = 33 and
// round(-118.7) = -119. For an invalid index the old origin stays.
void set_region_origin(int apt) {
  if (!valid_airport(apt)) return;
  geo.lat0 = round(apt_lat[apt][0] - 1.0f);
  geo.lon0 = round(apt_lon[apt][0] - 1.5f);
}

// Leaves C_file, C_path and note_time as they are, so p must be filled before the call. Otherwise
// apply_prefs would copy undefined names into pln.
void factory_prefs(prefsvalues& p) {
  p.start_apt = factory_start_apt();
  p.start_end = 0;
  p.lighting = 2;
  p.temp_sl = 59;
  p.baro_set = p.barometer = 29.92f;
  p.storm_level = p.wind_level = p.shear_level = 1.0f;
  for (int& s : p.change_on) s = 1;
  p.cloud_type = 1;
  // Heights and visibility are kept in metres, so the conversion factors in con must be set by
  // now; 5000 ft becomes 1524 m.
  p.cloud_tops = 5000 * con.fttomtrs;
  p.cloud_base = 4000 * con.fttomtrs;
  p.visibility = 10 * con.nmtomtrs;
  for (int i = 0; i < WIND_LAYERS; i++)
    p.wind_dir[i] = p.wind_var[i] = p.wind_spd[i] = p.gust_spd[i] = p.turbulence[i] = 0;
  p.wave_h = 0.3f;
  p.wave_l = 10.0f;
  p.wave_spd = 2.0f;
  p.wave_dir = 0;
  p.space_level = 2;
  p.rwy_cond = 1;
  p.sound_on = p.voice_on = p.text_on = 1;
  p.warn_slow = p.warn_redline = p.warn_flaps = p.warn_gpws = 1;
  for (int k = 0; k < DATA_ITEMS; k++) p.disk_sel[k] = p.scrn_sel[k] = p.graf_sel[k] = 0;
  p.damping = 0;
  for (float& r : p.joy_ratio) r = 1.0f;
  p.nwheel_steer = p.nwheel_steer2 = p.quadrant_keys = p.hel_button_throt = 0;
  p.force_rat = 1.0f;
  p.nullzone[0] = p.nullzone[1] = 0.01f;
  for (int b = 0; b < JOY_SLOTS; b++) p.joy_use[b] = FACTORY_JOY_USE[b];
  for (int r = 0; r < 2; r++) {
    p.nav_vol[r] = 0.5f;
    p.nav_mhz[r] = 111;
    p.nav_khz[r] = 70;
    p.com_mhz[r] = 121;
    p.com_khz[r] = 0;
    p.obs[r] = 0;
  }
  p.adf_dig[0] = 2;
  p.adf_dig[1] = 1;
  p.adf_dig[2] = 0;
  p.dme_mode = 0;
  p.gps_mode = 1;
  // The factory mode 1 means an airport, so the active index repeats the airport index of the next
  // line.
  p.gps_index = 1600;
  p.gps_apt_index = 1600;
  p.gps_vor_index = 2100;
  p.gps_ndb_index = 700;
  for (int& c : p.gps_code) c = 11;
  p.dt = 0.05f;
  p.fail_chance = 1.0f;
}

// Skips the empty line, reads the number and skips the second empty line. When a section has lost
// or gained a line, some other value turns up where the number should be, and the result is 0.
int PREFScheckpoint(int pointwanted) {
  show_init();
  rln(prefs_path);
  const int got = intscan(prefs_path);
  rln(prefs_path);
  return got == pointwanted ? 1 : 0;
}

// Expects inf to be open already. It stops with 0 at the first checkpoint that does not match,
// leaving p partly filled. A 1 says just that the checkpoints matched: bad numbers are reported by
// scan_soft_end, and ranges are left to check_prefs.
int read_prefs(prefsvalues& p) {
  const char* L = prefs_path;
  stringscan(p.C_file, L, PLN_NAME_LEN);
  stringscan(p.C_path, L, PLN_NAME_LEN);
  if (!PREFScheckpoint(100)) return 0;
  p.start_apt = intscan(L);
  p.start_end = intscan(L);
  p.lighting = intscan(L);
  p.temp_sl = fltscan(L);

  if (!PREFScheckpoint(101)) return 0;
  p.baro_set = fltscan(L);
  p.barometer = fltscan(L);
  p.storm_level = fltscan(L);
  p.wind_level = fltscan(L);
  p.shear_level = fltscan(L);
  for (int& s : p.change_on) s = bolscan(L);
  p.cloud_type = intscan(L);
  p.cloud_tops = fltscan(L);
  p.cloud_base = fltscan(L);
  p.visibility = fltscan(L);
  for (int i = 0; i < WIND_LAYERS; i++) {
    // Five numbers share one line, so the scans that stay on the line are used and rln below moves
    // past the label. Without it the next layer would start reading at the label text.
    p.wind_dir[i] = fltscanNOSN(L);
    p.wind_spd[i] = fltscanNOSN(L);
    p.wind_var[i] = fltscanNOSN(L);
    p.gust_spd[i] = fltscanNOSN(L);
    p.turbulence[i] = fltscanNOSN(L);
    rln(L);
  }

  if (!PREFScheckpoint(102)) return 0;
  p.wave_h = fltscan(L);
  p.wave_l = fltscan(L);
  p.wave_spd = fltscan(L);
  // A number beyond a million either way becomes -1, which lies outside 0 to 360, so check_prefs
  // replaces it with the factory 0. A fraction is cut off: 359.9 becomes 359.
  p.wave_dir = float_to_whole(fltscan(L));
  p.space_level = intscan(L);
  p.rwy_cond = intscan(L);

  if (!PREFScheckpoint(103)) return 0;
  p.sound_on = bolscan(L);
  p.voice_on = bolscan(L);
  p.text_on = bolscan(L);
  p.warn_slow = bolscan(L);
  p.warn_redline = bolscan(L);
  p.warn_flaps = bolscan(L);
  p.warn_gpws = bolscan(L);
  // The data-file choice is not kept from one flight to the next.
  for (int k = 0; k < DATA_ITEMS; k++) {
    // The number is read and dropped, since the screen and graph columns come after it. These rows
    // carry no label, so the loop needs no rln.
    intscanNOSN(L);
    p.disk_sel[k] = 0;
    p.scrn_sel[k] = intscanNOSN(L) != 0;
    p.graf_sel[k] = intscanNOSN(L) != 0;
  }
  p.damping = fltscan(L);
  for (float& r : p.joy_ratio) r = fltscan(L);
  p.nwheel_steer = bolscan(L);
  p.nwheel_steer2 = bolscan(L);
  p.quadrant_keys = bolscan(L);
  p.hel_button_throt = bolscan(L);
  p.force_rat = fltscan(L);
  for (float& z : p.nullzone) z = fltscan(L);
  for (int& u : p.joy_use) u = intscan(L);

  if (!PREFScheckpoint(104)) return 0;
  p.nav_vol[0] = fltscanNOSN(L);
  p.nav_vol[1] = fltscanNOSN(L);
  rln(L);
  for (int r = 0; r < 2; r++) {
    p.nav_mhz[r] = intscanNOSN(L);
    p.nav_khz[r] = intscanNOSN(L);
    rln(L);
  }
  // The file lists both nav radios before both com radios, so the two kinds cannot share one loop.
  for (int r = 0; r < 2; r++) {
    p.com_mhz[r] = intscanNOSN(L);
    p.com_khz[r] = intscanNOSN(L);
    rln(L);
  }
  for (int& d : p.adf_dig) d = intscanNOSN(L);
  rln(L);
  p.obs[0] = fltscan(L);
  p.obs[1] = fltscan(L);
  p.dme_mode = intscan(L);
  p.gps_mode = intscan(L);
  p.gps_index = intscan(L);
  p.gps_apt_index = intscan(L);
  p.gps_vor_index = intscan(L);
  p.gps_ndb_index = intscan(L);
  for (int& c : p.gps_code) c = intscan(L);

  if (!PREFScheckpoint(105)) return 0;
  p.dt = fltscan(L);
  p.note_time = bolscan(L);
  p.fail_chance = fltscan(L);
  return 1;
}

// Judges the settings one by one, so a single bad number costs that setting and not the whole
// file. The airport and navaid tables must be loaded, because indices are checked against them.
// File names and flags pass through unchanged. Copying p into f first gives f the members that
// factory_prefs does not set.
void check_prefs(prefsvalues& p) {
  prefsvalues f = p;
  factory_prefs(f);
  const float ft = con.fttomtrs, nm = con.nmtomtrs, kt = con.ktstomsc;

  keep_or_factory(p.start_apt, f.start_apt, valid_airport(p.start_apt));
  keep_or_factory(p.start_end, f.start_end, int_in(p.start_end, 0, 5));
  keep_or_factory(p.lighting, f.lighting, int_in(p.lighting, 1, 4));
  keep_or_factory(p.temp_sl, f.temp_sl, flt_in(p.temp_sl, -150, 250));
  keep_or_factory(p.baro_set, f.baro_set, flt_in(p.baro_set, 28, 32));
  keep_or_factory(p.barometer, f.barometer, flt_in(p.barometer, 25, 35));
  keep_or_factory(p.storm_level, f.storm_level, flt_in(p.storm_level, 1, 5));
  keep_or_factory(p.wind_level, f.wind_level, flt_in(p.wind_level, 1, 5));
  keep_or_factory(p.shear_level, f.shear_level, flt_in(p.shear_level, 1, 5));
  keep_or_factory(p.cloud_type, f.cloud_type, int_in(p.cloud_type, 0, 1));
  // The limits are written in feet and converted to the metres of the stored value; the lower one,
  // -2000 ft, is -609.6 m.
  keep_or_factory(p.cloud_tops, f.cloud_tops, flt_in(p.cloud_tops, -2000 * ft, 99999 * ft));
  keep_or_factory(p.cloud_base, f.cloud_base, flt_in(p.cloud_base, -2000 * ft, 97999 * ft));
  keep_or_factory(p.visibility, f.visibility, flt_in(p.visibility, 0.1f * nm, 20 * nm));
  for (int i = 0; i < WIND_LAYERS; i++) {
    keep_or_factory(p.wind_dir[i], f.wind_dir[i], flt_in(p.wind_dir[i], 0, 360));
    keep_or_factory(p.wind_var[i], f.wind_var[i], flt_in(p.wind_var[i], 0, 180));
    // Wind speeds are stored in metres per second, so the limit of 99 knots is about 50.9.
    keep_or_factory(p.wind_spd[i], f.wind_spd[i], flt_in(p.wind_spd[i], 0, 99 * kt));
    keep_or_factory(p.gust_spd[i], f.gust_spd[i], flt_in(p.gust_spd[i], 0, 99 * kt));
    keep_or_factory(p.turbulence[i], f.turbulence[i], flt_in(p.turbulence[i], 0, 9));
  }
  keep_or_factory(p.wave_h, f.wave_h, flt_in(p.wave_h, 0, 9.9f));
  keep_or_factory(p.wave_l, f.wave_l, flt_in(p.wave_l, 0, 99));
  keep_or_factory(p.wave_spd, f.wave_spd, flt_in(p.wave_spd, 0, 99));
  keep_or_factory(p.wave_dir, f.wave_dir, int_in(p.wave_dir, 0, 360));
  keep_or_factory(p.space_level, f.space_level, int_in(p.space_level, 1, 4));
  keep_or_factory(p.rwy_cond, f.rwy_cond, int_in(p.rwy_cond, 1, 3));

  keep_or_factory(p.damping, f.damping, flt_in(p.damping, 0, 1));
  for (int a = 0; a < 3; a++) keep_or_factory(p.joy_ratio[a], f.joy_ratio[a], flt_in(p.joy_ratio[a], 0.5f, 1));
  keep_or_factory(p.force_rat, f.force_rat, flt_in(p.force_rat, 0.5f, 2));
  for (int a = 0; a < 2; a++) keep_or_factory(p.nullzone[a], f.nullzone[a], flt_in(p.nullzone[a], 0, 1));
  for (int b = 0; b < JOY_SLOTS; b++)
    keep_or_factory(p.joy_use[b], f.joy_use[b], int_in(p.joy_use[b], 0, JOY_CODE_MAX));

  for (int r = 0; r < 2; r++) {
    keep_or_factory(p.nav_vol[r], f.nav_vol[r], flt_in(p.nav_vol[r], 0, 1));
    // The two parts of a frequency are judged apart: a nav radio read as 113 and 200 keeps its 113
    // and gets the factory 70.
    keep_or_factory(p.nav_mhz[r], f.nav_mhz[r], int_in(p.nav_mhz[r], 108, 117));
    keep_or_factory(p.nav_khz[r], f.nav_khz[r], int_in(p.nav_khz[r], 0, 95));
    keep_or_factory(p.com_mhz[r], f.com_mhz[r], int_in(p.com_mhz[r], 118, 134));
    keep_or_factory(p.com_khz[r], f.com_khz[r], int_in(p.com_khz[r], 0, 95));
    keep_or_factory(p.obs[r], f.obs[r], flt_in(p.obs[r], 0, 360));
  }
  for (int d = 0; d < 3; d++) keep_or_factory(p.adf_dig[d], f.adf_dig[d], int_in(p.adf_dig[d], 0, 9));
  keep_or_factory(p.dme_mode, f.dme_mode, int_in(p.dme_mode, 0, 1));
  // The mode has to be settled before gps_index, because it decides which table the index points
  // into. A bad mode becomes 1, and the index is then judged as an airport.
  keep_or_factory(p.gps_mode, f.gps_mode, int_in(p.gps_mode, 1, 3));
  keep_or_factory(p.gps_index, f.gps_index, valid_gps_target(p.gps_mode, p.gps_index));
  keep_or_factory(p.gps_apt_index, f.gps_apt_index, valid_airport(p.gps_apt_index));
  keep_or_factory(p.gps_vor_index, f.gps_vor_index, valid_navaid(p.gps_vor_index, NAV_VOR));
  keep_or_factory(p.gps_ndb_index, f.gps_ndb_index, valid_navaid(p.gps_ndb_index, NAV_NDB));
  for (int c = 0; c < 4; c++) keep_or_factory(p.gps_code[c], f.gps_code[c], int_in(p.gps_code[c], 0, 36));

  // The time step is moved to the nearer limit instead of being reset: 0.5 becomes 0.1 and 0.001
  // becomes 0.01.
  p.dt = fltlim(p.dt, 0.01f, 0.1f);
  keep_or_factory(p.fail_chance, f.fail_chance, flt_in(p.fail_chance, 0, 1000));
}

// The reverse of prefs_from_records, followed by the steps that depend on the new values. It takes
// p as it stands, so values from a file must have passed check_prefs. It loads neither aircraft
// nor scenery; load_situation_file does that afterwards.
void apply_prefs(const prefsvalues& p) {
  copy_text(pln.C_file, p.C_file, sizeof pln.C_file);
  copy_text(pln.C_path, p.C_path, sizeof pln.C_path);
  msc.start_apt = p.start_apt;
  msc.start_end = p.start_end;
  scn.time = p.lighting;
  wth.temp_sl = p.temp_sl;
  pnl.baro_set = p.baro_set;
  wth.barometer = p.barometer;
  wth.storm_level = p.storm_level;
  wth.wind_level = p.wind_level;
  wth.shear_level = p.shear_level;
  for (int s = 0; s < 5; s++) wth.change_on[s] = p.change_on[s];
  wth.cloud_type = p.cloud_type;
  wth.cloud_tops = p.cloud_tops;
  wth.cloud_base = p.cloud_base;
  wth.visibility = p.visibility;
  for (int i = 0; i < WIND_LAYERS; i++) {
    wth.wind_dir[i] = p.wind_dir[i];
    wth.wind_var[i] = p.wind_var[i];
    wth.wind_spd[i] = p.wind_spd[i];
    wth.gust_spd[i] = p.gust_spd[i];
    wth.turbulence[i] = p.turbulence[i];
  }
  wth.wave_h = p.wave_h;
  wth.wave_l = p.wave_l;
  wth.wave_spd = p.wave_spd;
  wth.wave_dir = p.wave_dir;
  // The thermals have no place in prefsvalues or in the file, so they are cleared whenever
  // settings are applied.
  wth.therm_cover = 0;
  wth.therm_climb = 0;
  wth.space_level = p.space_level;
  wth.rwy_cond = p.rwy_cond;
  msc.sound_on = p.sound_on;
  atc.voice_on = p.voice_on;
  atc.text_on = p.text_on;
  msc.warn_slow = p.warn_slow;
  msc.warn_redline = p.warn_redline;
  msc.warn_flaps = p.warn_flaps;
  msc.warn_gpws = p.warn_gpws;
  for (int k = 0; k < DATA_ITEMS; k++) {
    usr.disk_sel[k] = p.disk_sel[k];
    usr.scrn_sel[k] = p.scrn_sel[k];
    usr.graf_sel[k] = p.graf_sel[k];
  }
  usr.damping = p.damping;
  for (int a = 0; a < 3; a++) usr.joy_ratio[a] = p.joy_ratio[a];
  usr.nwheel_steer = p.nwheel_steer;
  usr.nwheel_steer2 = p.nwheel_steer2;
  usr.quadrant_keys = p.quadrant_keys;
  usr.hel_button_throt = p.hel_button_throt;
  usr.force_rat = p.force_rat;
  for (int a = 0; a < 2; a++) usr.nullzone[a] = p.nullzone[a];
  for (int b = 0; b < JOY_SLOTS; b++) usr.joy_use[b] = p.joy_use[b];
  for (int r = 0; r < 2; r++) {
    rdo.nav_vol[r] = p.nav_vol[r];
    rdo.nav_mhz[r] = p.nav_mhz[r];
    rdo.nav_khz[r] = p.nav_khz[r];
    rdo.com_mhz[r] = p.com_mhz[r];
    rdo.com_khz[r] = p.com_khz[r];
    rdo.obs[r] = p.obs[r];
  }
  for (int d = 0; d < 3; d++) rdo.adf_dig[d] = p.adf_dig[d];
  rdo.dme_mode = p.dme_mode;
  rdo.gps_mode = p.gps_mode;
  rdo.gps_index = p.gps_index;
  rdo.gps_apt_index = p.gps_apt_index;
  rdo.gps_vor_index = p.gps_vor_index;
  rdo.gps_ndb_index = p.gps_ndb_index;
  for (int c = 0; c < 4; c++) rdo.gps_code[c] = p.gps_code[c];
  msc.dt = p.dt;
  msc.note_time = p.note_time;
  fal.fail_chance = p.fail_chance;

  // The region origin follows the start airport, so this has to wait until msc.start_apt holds the
  // new value.
  set_region_origin(msc.start_apt);
  // Keeps the menu's check mark in step with the flag just copied.
  MACIBM_check_menu(7, 711, msc.note_time);
  // With this option on, the radios get fixed frequencies, the same as the factory ones, whatever
  // p asked for. The block must stay below the radio copying, which would otherwise overwrite it.
  if (usr.nwheel_steer2) {
    for (int r = 0; r < 2; r++) {
      rdo.nav_mhz[r] = 111;
      rdo.nav_khz[r] = 70;
      rdo.com_mhz[r] = 121;
      rdo.com_khz[r] = 0;
    }
    rdo.adf_dig[0] = 2;
    rdo.adf_dig[1] = 1;
    rdo.adf_dig[2] = 0;
  }
}

// A float added to prefsvalues has to be listed here as well. An infinity or not-a-number would be
// printed as a word that the number scans cannot read back, so the savers ask this before they
// open a file.
int prefs_finite(const prefsvalues& p) {
  const float values[] = {p.temp_sl, p.baro_set, p.barometer, p.storm_level, p.wind_level, p.shear_level,
                          p.cloud_tops, p.cloud_base, p.visibility, p.wave_h, p.wave_l, p.wave_spd, p.damping,
                          p.force_rat, p.nullzone[0], p.nullzone[1], p.nav_vol[0], p.nav_vol[1], p.obs[0],
                          p.obs[1], p.dt, p.fail_chance, p.joy_ratio[0], p.joy_ratio[1], p.joy_ratio[2]};
  for (float v : values)
    if (!std::isfinite(v)) return 0;
  for (int i = 0; i < WIND_LAYERS; i++)
    for (float v : {p.wind_dir[i], p.wind_var[i], p.wind_spd[i], p.gust_spd[i], p.turbulence[i]})
      if (!std::isfinite(v)) return 0;
  return 1;
}

namespace {

// A present file may still turn out to be unreadable or of another version. It is the one kind
// that initprefs moves aside and reports; the other two lead to the welcome of a first start.
enum class prefs_file_kind { absent, invalidated, present };

// What stands at the preferences path before it is read: nothing, a file that Reset Preferences
// disabled on purpose (version -1), or a file meant to be read.
prefs_file_kind prefs_file_state() {
  std::ifstream in(plat_find_path(prefs_path), std::ios::binary);
  if (!in.is_open()) return prefs_file_kind::absent;
  std::string marker;
  // The version stands on the second line, so the first is read and ignored.
  std::getline(in, marker);
  // The classic locale keeps local digit grouping out of the number.
  in.imbue(std::locale::classic());
  int version = 0;
  in >> version;
  // If the second line holds no number, or there is no second line, the stream has failed and the
  // file counts as present, so it will be kept aside and not mistaken for a disabled one.
  return in && version == -1 ? prefs_file_kind::invalidated : prefs_file_kind::present;
}

// Moves an unreadable preferences file aside to "<prefs>.damaged" (replacing an older one);
// returns that path, or an empty string when it could not be moved.
std::string keep_damaged_prefs() {
  // The file is moved from the place where plat_find_path found it, while the new name is built
  // from prefs_path.
  const std::string found = plat_find_path(prefs_path);
  const std::string damaged = std::string(prefs_path) + ".damaged";
  std::error_code ec;
  // The error_code form reports a failed move through the empty result; an exception here would
  // end the start.
  std::filesystem::rename(found, damaged, ec);
  return ec ? std::string() : damaged;
}

// The order matters: the dialog puts the aircraft into pln, prefs_from_records picks it up,
// factory_prefs sets the rest around it, and apply_prefs writes the whole set back.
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
  // Prints into ouf as it stands; opening and closing the file is left to the caller.
  prefsvalues p;
  prefs_from_records(p);
  write_prefs(p);
}

// Returns 1 when the settings were applied and 0 when nothing was changed. Both answers count:
// complete says the checkpoints matched, clean that the scans met no error. scan_soft_end is
// called even after an early stop, so that the soft mode does not stay on for the next reader.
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

// Also reached after Reset Preferences, since a disabled file is treated like a missing one.
void hardprefs() {
  MACIBM_alert("Welcome to Aviotra for Macintosh/Windows95.",
               "Since you have never flown with us before, you will now select an aircraft to start your flying in "
               "Aviotra.",
               "", "", 0);
  start_with_factory_prefs();
}

// Ends in one of four ways: settings read, settings read but the aircraft gone, file unreadable,
// or no usable file. In the last two the factory settings apply and the user picks an aircraft; in
// the second the aircraft alone is replaced. prefs_blamed is raised first, so that a crash of the
// reading disables the file and the next start does not stumble over it again.
void initprefs() {
  prefs_blamed = 1;
  const prefs_file_kind kind = prefs_file_state();
  int read = 0;
  if (inf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION, 0)) read = grab_prefs();
  // Closed and cleared even after a failed open, because inf is shared and its error state would
  // spoil the next file read through it.
  inf.close();
  inf.clear();
  // Lowered before the dialogs below: cancelling the aircraft choice also ends the program, and
  // that must not be blamed on the preferences file.
  prefs_blamed = 0;
  if (!read && kind == prefs_file_kind::present) {
    // The user's settings are lost for this start, but the file is kept for them to see.
    const std::string damaged = keep_damaged_prefs();
    MACIBM_alert("I could not read your preferences file, so your settings were reset to the factory settings.",
                 damaged.empty() ? "The damaged file could not be kept." : "The damaged file is kept as:",
                 damaged.c_str(), "You will now select an aircraft to start your flying in Aviotra.", 0);
    start_with_factory_prefs();
  } else if (!read) {
    hardprefs();
    MACIBM_alert("Important note for Windows 95 users:",
                 "It is recommended that you set the task bar so that it is NOT always on top.",
                 "Do this in the 'Settings' menu of the task bar.", "This allows access to all of Aviotra's controls.",
                 0);
  } else if (!aircraft_exists(pln.C_path)) {
    // The preferences name an aircraft that is gone: the rest of them still holds.
    MACIBM_alert("I cannot find the aircraft your preferences name:", pln.C_path, "",
                 "You will now select an aircraft to start your flying in Aviotra.", 0);
    // Just the names in pln change here; the settings that grab_prefs applied stay in force.
    choose_aircraft_or_exit();
  }
  // The flight position starts at the chosen airport. With an invalid index it stays as it was,
  // and the airport arrays are not touched.
  if (valid_airport(msc.start_apt)) {
    flt.lat = apt_lat[msc.start_apt][0];
    flt.lon = apt_lon[msc.start_apt][0];
  }
  // The selections have just come from the file or the factory set, so the lists built from them
  // must be made anew.
  set_rlt_grf_choices();
}

// ---------------------------------------------------------------- files

int save_prefs_file() {
  prefsvalues p;
  prefs_from_records(p);
  // Tested before ouf_open, so that a refusal leaves the old file untouched.
  if (!prefs_finite(p)) {
    MACIBM_alert("I could not save the preferences:", "a setting is not a number.",
                 "The preferences file stays as it was.", "", 0);
    return 0;
  }
  if (!ouf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION)) return 0;
  write_prefs(p);
  // The result of closing is the result of the save, so a failure noticed at that point reaches
  // the caller.
  return ouf_close();
}

// Version -1 marks the file as disabled on purpose. At the next start prefs_file_state recognises
// it, and the user gets the welcome instead of the report of a damaged file.
void invalidate_prefs() {
  if (!ouf_open(prefs_path, FILE_TYPE_ANY, -1)) return;
  ouf << "z\nz\nz\nz\nz\n";
  ouf_close();
}

// Does not write the file itself: raising prefs_blamed makes exit_prefs_and_logbook disable it
// when the exit alert ends the program.
void reset_prefs_and_exit() {
  prefs_blamed = 1;
  MACIBM_exitalert("I have disabled the preferences file.",
                   "The next time you start Aviotra or, it will revert to the factory settings.",
                   "This should allow normal operation if the preferences file has become corrupted somehow.",
                   "I will now terminate the program. Run Aviotra again to start in the standard condition.");
}

// The file is dealt with before the logbook test, whose early return would otherwise skip it for
// users who log no time.
void exit_prefs_and_logbook(int fatal) {
  if (fatal && prefs_blamed) invalidate_prefs();
  if (!msc.note_time || locked) return;
  // The longest label has 31 characters, which leaves ample room for the hours and minutes.
  char total[80], night[80], instrument[80];
  log_time_line(total, sizeof total, "Total time logged: ", msc.time_total);
  log_time_line(night, sizeof night, "Night time logged: ", msc.time_night);
  log_time_line(instrument, sizeof instrument, "Actual instrument time logged: ", msc.time_instrument);
  MACIBM_alert("Logbook results:", total, night, instrument, 0);
}

int write_situation_file(const char* path) {
  prefsvalues p;
  prefs_from_records(p);
  // The file counts x and z from the corner of the scenery grid, so they stay small and start at
  // 0. The axes change names on the way: z comes from loc_y, and the height y from loc_z.
  const double x = flt.loc_x - grid_x[0][0];
  const double z = flt.loc_y - grid_z[0][0];
  const double y = flt.loc_z;
  // As in save_prefs_file, the values are tested before the file is opened.
  if (!prefs_finite(p) || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(y) || !std::isfinite(flt.psi) ||
      !std::isfinite(flt.v)) {
    MACIBM_alert("I could not save the situation:", "a value is not a number.", "Nothing was written.", "", 0);
    return 0;
  }
  if (!ouf_open(path, FILE_TYPE_SITUATION, PREFS_VERSION)) return 0;
  write_prefs(p);
  // The order x, z, heading, height, speed is the one in which read_situation_file takes them
  // back.
  ouf << x << " situation data\n";
  ouf << z << " situation data\n";
  ouf << flt.psi << " situation data\n";
  ouf << y << " situation data\n";
  ouf << flt.v << " situation data\n";
  return ouf_close();
}

// Fills p and s without touching the running records, and both are to be used only after a 1. The
// five flight values are read once the checkpoints have matched; after an early stop s stays zero.
// inf is closed and cleared on both ways out.
int read_situation_file(const char* path, prefsvalues& p, situationvalues& s) {
  if (!inf_open(path, FILE_TYPE_ANY, PREFS_VERSION, 0)) {
    inf.close();
    inf.clear();
    return 0;
  }
  prefs_from_records(p);
  s = situationvalues{};
  scan_soft_begin();
  const int complete = read_prefs(p);
  if (complete) {
    s.x = fltscan(prefs_path);
    s.z = fltscan(prefs_path);
    s.psi = fltscan(prefs_path);
    s.y = fltscan(prefs_path);
    s.v = fltscan(prefs_path);
  }
  const int clean = scan_soft_end();
  inf.close();
  inf.clear();
  return complete && clean;
}

// Whatever can refuse the situation comes before apply_prefs, so a refused file leaves the current
// flight as it is. After that point nothing turns back.
int load_situation_file(const char* path) {
  const std::string found = plat_find_path(path);
  const std::string name = std::filesystem::path(found).filename().string();
  // Tried first so that a missing file gets its own message, apart from that of a file with
  // unreadable contents.
  if (!std::ifstream(found, std::ios::binary).is_open()) {
    MACIBM_alert("Couldn't open file:", name.c_str(), "Couldn't open path:", path, 0);
    return 0;
  }
  prefsvalues p;
  situationvalues s;
  if (!read_situation_file(path, p, s)) {
    alert_unreadable_situation();
    return 0;
  }
  // load_plane below needs this file, so a missing aircraft has to be noticed while the old flight
  // is still whole.
  if (!aircraft_exists(p.C_path)) {
    MACIBM_alert("I cannot find the aircraft of this situation:", p.C_path, "I cannot read this situation.",
                 "We will just pretend this never happened.", 0);
    return 0;
  }
  // The region is at most three degrees of longitude by two of latitude.
  const float degree = 60 * con.nmtomtrs;
  // A degree counts as 60 nautical miles, 111120 m, so x may reach 333360 m and z 222240 m. A
  // position outside has no sensible substitute and the situation is refused.
  if (!flt_in(s.x, 0, 3 * degree) || !flt_in(s.z, 0, 2 * degree)) {
    MACIBM_alert("This situation places the aircraft outside its scenery region.", "I cannot read this situation.",
                 "We will just pretend this never happened.", "", 0);
    return 0;
  }
  // Heading, height and speed are repaired one by one instead: a height of -2000 m, for example,
  // is replaced by 5000 ft, or 1524 m.
  keep_or_factory(s.psi, 0.0f, flt_in(s.psi, 0, 360));
  keep_or_factory(s.y, 5000 * con.fttomtrs, flt_in(s.y, -1000, 100000 * con.fttomtrs));
  keep_or_factory(s.v, 200 * con.ktstomsc, flt_in(s.v, 0, 2000));

  check_prefs(p);
  apply_prefs(p);
  usr.sit_x = s.x;
  usr.sit_z = s.z;
  usr.sit_psi = s.psi;
  usr.sit_y = s.y;
  usr.sit_v = s.v;
  // Comes after apply_prefs, which has moved the region origin to the situation's start airport
  // and put its aircraft into pln for load_plane.
  load_region();
  load_plane();
  set_fltvars(11);
  // The screen and graph selections came with the situation, so their lists are rebuilt before the
  // old graph is cleared.
  set_rlt_grf_choices();
  cleargraph();
  MACIBM_invalwind(0);
  return 1;
}

void save_situation() {
  // The dialog gets writable buffers that start with a suggested name; when it is cancelled
  // nothing is written.
  char file[FILE_NAME_CAP] = "Untitled.sit";
  char path[FILE_NAME_CAP] = "Untitled.sit";
  if (MACIBM_save(file, path, FILE_TYPE_SITUATION)) write_situation_file(path);
}

void load_situation() {
  char file[FILE_NAME_CAP] = "*.sit";
  char path[FILE_NAME_CAP] = "*.sit";
  // The result can be dropped, because load_situation_file tells the user about its own refusals.
  if (MACIBM_open(file, path, FILE_TYPE_SITUATION)) load_situation_file(path);
}
