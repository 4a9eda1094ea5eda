// Fuzzes the preferences and situation readers and the checks a situation passes before it is
// applied: whatever the bytes, a file is refused whole or read into values every one of which is
// in its range once checked (a situation's position inside the scenery region), never read beyond
// its end or ending the program.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "region.h"
#include "flt.h"
#include "msc.h"
#include "plat_sys.h"
#include "prefs.h"
#include "fuzz_support.h"

namespace {

// Two airports and a VOR, so start airports and radio indices have something to be checked against.
void small_database() {
  apt_type[0] = apt_type[1] = 1;
  std::memcpy(apt_id[0], "KSBD", 5);
  std::memcpy(apt_id[1], "KTRM", 5);
  apt_lat[0][0] = 34.1f;
  apt_lon[0][0] = -117.2f;
  apt_lat[1][0] = 33.6f;
  apt_lon[1][0] = -116.2f;
  geo.apt_last = 1;
  nav_type[0] = 3;
  geo.nav_last = 0;
}

bool in(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

void check(prefsvalues& p) {
  check_prefs(p);
  if (!(p.start_apt >= 0 && p.start_apt <= geo.apt_last)) std::abort();
  if (p.start_end < 0 || p.start_end > 5 || p.lighting < 1 || p.lighting > 4) std::abort();
  if (!in(p.visibility, 0, 1e6f) || !in(p.dt, 0.01f, 0.1f) || !in(p.temp_sl, -150, 250)) std::abort();
  for (int i = 0; i < WIND_LAYERS; i++)
    if (!in(p.wind_spd[i], 0, 1e3f) || !in(p.wind_dir[i], 0, 360)) std::abort();
  for (int r = 0; r < 2; r++)
    if (p.nav_mhz[r] < 108 || p.nav_mhz[r] > 117) std::abort();
  if (p.gps_mode < 1 || p.gps_mode > 3) std::abort();
  if (std::memchr(p.C_path, 0, sizeof p.C_path) == nullptr) std::abort();
}

void check(const situationvalues& s) {
  const float degree = 60 * con.nmtomtrs;
  if (!in(s.x, 0, 3 * degree) || !in(s.z, 0, 2 * degree) || !in(s.psi, 0, 360)) std::abort();
  if (!in(s.y, ENV_ELEV_MIN, FLIGHT_CEILING_FT * con.fttomtrs) || !in(s.v, 0, FLIGHT_SPEED_MAX)) std::abort();
}

// Both readers of the one format on the input: the preferences alone, and a situation's five lines
// after them.
void read_both_ways(const uint8_t* data, size_t size) {
  if (!write_input(prefs_path, data, size)) return;
  prefsvalues p;
  std::memset(&p, 0, sizeof p);
  situationvalues s;
  if (read_situation_file(prefs_path, p, s) && check_situation(p, s)) {
    check(p);
    check(s);
  }
  std::memset(&p, 0, sizeof p);
  if (inf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION, 0)) {
    prefs_from_records(p);
    scan_soft_begin();
    const int complete = read_prefs(p);
    if (scan_soft_end() && complete) check(p);
  }
  inf.close();
  inf.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    started = true;
    set_con_constants();
    set_lookup_tables();
    msc.startup_done = 1;  // no start-up progress bar to draw
    small_database();
    // A refused situation's message goes nowhere.
    plat_set_headless(true);
    std::snprintf(prefs_path, sizeof prefs_path, "fuzz-prefs.prf");
    // The aircraft the seed situation names: only its existence is checked.
    if (!write_input(own_file("Trainer 160.acf"), nullptr, 0)) return 0;
  }
  // The situations' relative aircraft names are found from the own folder.
  in_own_folder([&] { read_both_ways(data, size); });
  return 0;
}
