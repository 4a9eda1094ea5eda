// The preferences file "Aviotra.prf" (at prefs_path, text, version 1380) and situation files
// (".sit": the preferences followed by five lines that place the aircraft).
#pragma once
#include <string>

#include "HL_TYPES_pln.h"
#include "usr.h"
#include "wth.h"

inline constexpr int PREFS_VERSION = 1380;

// Everything the preferences hold, in file order. Read into a scratch copy first and applied to
// the records only when the whole file was read. The file itself is described once, line by line
// with each value's live record member, factory value and range (`walk_prefs` in prefs.cpp): a new
// preference is a member here and its line there.
struct prefsvalues {
  char C_file[PLN_NAME_LEN];
  char C_path[PLN_NAME_LEN];
  int start_apt, start_end, lighting;
  float temp_sl;
  float baro_set, barometer;
  float storm_level, wind_level, shear_level;
  int change_on[5];
  int cloud_type;
  float cloud_tops, cloud_base, visibility;
  float wind_dir[WIND_LAYERS], wind_var[WIND_LAYERS], wind_spd[WIND_LAYERS], gust_spd[WIND_LAYERS],
      turbulence[WIND_LAYERS];
  float wave_h, wave_l, wave_spd;
  int wave_dir;
  int space_level, rwy_cond;
  int sound_on, voice_on, text_on;
  int warn_slow, warn_redline, warn_flaps, warn_gpws;
  int disk_sel[DATA_ITEMS], scrn_sel[DATA_ITEMS], graf_sel[DATA_ITEMS];
  float damping;
  float joy_ratio[3];
  int nwheel_steer, nwheel_steer2, quadrant_keys, hel_button_throt;
  float force_rat;
  float nullzone[2];
  int joy_use[JOY_SLOTS];
  float nav_vol[2];
  int nav_mhz[2], nav_khz[2], com_mhz[2], com_khz[2];
  int adf_dig[3];
  float obs[2];
  int dme_mode, gps_mode;
  int gps_index, gps_apt_index, gps_vor_index, gps_ndb_index;
  int gps_code[4];
  float dt;
  int note_time;
  float fail_chance;
};

// Where the aircraft is, as a situation file keeps it.
struct situationvalues {
  float x, z;   // east and north from the region's first grid point (m)
  float psi;    // true heading (degrees)
  float y;      // elevation (m)
  float v;      // speed (m/s)
};

// The preferences procedures the rest of the simulator calls.
void dump_prefs();    // the preference lines to ouf (opened by the caller with ouf_open)
int grab_prefs();     // reads them from inf (opened by the caller): 1 and applied when the whole
                      // file was read; 0 and nothing changed at a missing checkpoint or a damaged line
int PREFScheckpoint(int pointwanted);
void hardprefs();     // factory preferences, after asking for an aircraft
void initprefs();     // start-up: the preferences file, or factory preferences

// The pieces, for the situation commands and tests.
void prefs_from_records(prefsvalues& p);
void factory_prefs(prefsvalues& p);    // the factory table (names and logbook option untouched)
int read_prefs(prefsvalues& p);        // 1 when all six checkpoints were found
void check_prefs(prefsvalues& p);      // every value outside its range takes its factory value
void apply_prefs(const prefsvalues& p);  // to the records, with the region origin and radio reset
int prefs_finite(const prefsvalues& p);
int factory_start_apt();               // the last airport "KSBD" loaded, 0 when none
void set_region_origin(int apt);       // region around the airport's first runway

// Writes the preferences to prefs_path through a checked temporary file; 1 when saved. An aircraft
// whose names the file cannot hold on a line each is not written: the one the file named before
// stays, and the user is told.
int save_prefs_file();
// The fatal exit path overwrites the preferences with an invalid file (version -1) only while
// this is set: while they are read at start-up and for the Reset Preferences command.
extern int prefs_blamed;
void invalidate_prefs();
[[noreturn]] void reset_prefs_and_exit();
// The exit path's step after its message box: the invalidation above and the logbook summary.
void exit_prefs_and_logbook(int fatal);

// Situations. The commands ask for a file; the file procedures return 1 on success. A situation
// that would not load back (an aircraft name the file cannot hold, a place, elevation or speed
// beyond what the simulator flies) is not written, and the user is told.
void save_situation();
void load_situation();
int write_situation_file(const char* path);
int load_situation_file(const char* path);
// Reads a situation file into p (starting from the records) and s without applying anything;
// 1 when it was read whole, 0 (quietly) when it is missing, of another version or damaged. `why`,
// when given, receives what is wrong with it as a sentence ("Its heading is not a number.").
int read_situation_file(const char* path, prefsvalues& p, situationvalues& s, std::string* why = nullptr);
// The checks of a situation read whole, before anything is applied: its aircraft must exist and
// its position lie in the region (else an alert and 0); every other value is brought into its range.
int check_situation(prefsvalues& p, situationvalues& s);
