// The sample world and aircraft of the suite folder as the tests over KSBD load them. The caller
// makes the suite folder the program folder (app_path) first and puts it back when done.
#pragma once

#include <cstdio>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_pln.h"
#include "country_data.h"
#include "flt.h"
#include "load_plane.h"
#include "prefs.h"
#include "region.h"
#include "test_support.h"

// As the shell relocates: the region around airport n, the aircraft over its first runway's end.
inline void load_region_at(int n) {
  set_region_origin(n);
  flt.lat = apt_lat[n][0];
  flt.lon = apt_lon[n][0];
  flt.h = apt_z[n];
  load_region();
}

// Reads the sample world's database and loads the region around KSBD as the start-up does;
// returns KSBD's index, or -1 with no region loaded when the database has no KSBD.
inline int load_sample_region() {
  init_country_data();
  const int ksbd = airport_index("KSBD");
  if (ksbd < 0) return -1;
  set_region_origin(ksbd);
  load_region();
  return ksbd;
}

// Loads aircraft `file` of the suite folder, `flown` as plane_flown; load_plane's result.
inline int load_suite_aircraft(const char* file, int flown) {
  plane_flown = flown;
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", file);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s/%s", SUITE_DIR, file);
  return load_plane();
}
