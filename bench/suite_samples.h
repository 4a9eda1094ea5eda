// What the benchmarks on the suite folder's samples share: the library started without a window
// in the suite folder, the sample world around an airport, and a sample aircraft.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "country_data.h"
#include "initgen.h"
#include "load_plane.h"
#include "msc.h"
#include "plat_sys.h"
#include "region.h"
#include "wth.h"

namespace suite_samples {

// The index of the airport with this identifier in the loaded airport table; -1 when none.
inline int airport_index(const char* id) {
  for (int n = 0; n <= geo.apt_last; n++)
    if (std::strcmp(apt_id[n], id) == 0) return n;
  return -1;
}

// Starts the library headless with a main window 800 pixels wide and `main_height` high, its
// settings in the temporary folder `config_name`, reading the suite folder.
inline bool start_in_suite_folder(const char* config_name, int main_height) {
  namespace fs = std::filesystem;
  plat_set_headless(true);
  const fs::path config = fs::temp_directory_path() / config_name;
  fs::create_directories(config);
  plat_set_config_folder(config.string() + "/");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
  fs::current_path(config);
  if (!MACIBM_init("Aviotra", 800, main_height, 6)) return false;
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  return true;
}

// The sample world's database and the region around airport `id` in standard air; the airport
// becomes the start airport.
inline bool load_world_around(const char* id) {
  fill_atmosphere_table();
  wth.temp_sl = 59;
  wth.barometer = 29.92f;
  init_country_data();
  const int apt = airport_index(id);
  if (apt < 0) return false;
  geo.lat0 = round(apt_lat[apt][0] - 1.0f);
  geo.lon0 = round(apt_lon[apt][0] - 1.5f);
  load_region();
  msc.start_apt = apt;
  return true;
}

// Loads the suite folder's aircraft `file` as the one flown.
inline bool load_sample_plane(const char* file) {
  plane_flown = 1;
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", file);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s/%s", SUITE_DIR, file);
  return load_plane() == 1;
}

}  // namespace suite_samples
