// Fuzzes the whole airport and navaid files as the simulator reads them at start-up (read softly
// here, so a damaged file is refused where it breaks): whatever the bytes, every airport and
// navaid kept lies on the globe with its sizes in range, and the counts stay in their tables.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "region.h"
#include "country_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (first_call_sets_constants()) {
    if (!app_path_own_folder()) return 0;
    std::filesystem::create_directories(ap_dir(DATA_FOLDER, ""));
  }
  if (!write_database_input(ap_dir(DATA_FOLDER, "apt_dat"), ap_dir(DATA_FOLDER, "nav_dat"), data, size)) return 0;

  scan_soft_begin();
  read_country_data();
  scan_soft_end();
  if (geo.apt_last < -1 || geo.apt_last >= APT_READ_MAX) std::abort();
  if (geo.nav_last < 1 || geo.nav_last > NAV_READ_MAX + 1) std::abort();
  for (int n = 0; n <= geo.apt_last; n++) {
    if (apt_type[n] != 1) std::abort();
    if (!(std::fabs(apt_lat[n][0]) <= 90) || !(std::fabs(apt_lon[n][0]) <= 180)) std::abort();
    if (!std::isfinite(apt_twr_lat[n]) || !std::isfinite(apt_twr_lon[n])) std::abort();
    for (int r = 0; r < RWY_MAX; r++)
      if (apt_len[n][r] < 0 || apt_width[n][r] < 0 || apt_hdng[n][r] < 0 || apt_hdng[n][r] > 360) std::abort();
  }
  for (int n = 0; n <= geo.nav_last - 2; n++)
    if (!(std::fabs(nav_lat[n]) <= 90) || !(std::fabs(nav_lon[n]) <= 180) || !std::isfinite(nav_z[n])) std::abort();
  return 0;
}
