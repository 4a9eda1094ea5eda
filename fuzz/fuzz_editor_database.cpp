// Fuzzes the airport and navaid files as the scenery editor reads them at start-up, through the
// library's one database reader (read softly here, so a damaged file is refused where it breaks):
// whatever the bytes, every record kept holds a known type and a wrapped heading, and the tables
// are never read or written beyond their limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "env_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (first_call_sets_constants()) {
    std::snprintf(apt_path, sizeof apt_path, "%s", own_file("apt_dat").c_str());
    std::snprintf(nav_path, sizeof nav_path, "%s", own_file("nav_dat").c_str());
  }
  if (!write_database_input(apt_path, nav_path, data, size)) return 0;

  std::memset(apt_type, 0, sizeof apt_type);
  std::memset(nav_type, 0, sizeof nav_type);
  scan_soft_begin();
  read_database_files(nullptr);
  scan_soft_end();
  for (int n = 0; n < APT_MAX; n++) {
    if (apt_type[n] == 0) continue;
    for (int r = 0; r < RWY_MAX; r++)
      if (apt_hdng[n][r] < 0 || apt_hdng[n][r] > 359) std::abort();
    if (std::strlen(apt_id[n]) >= ID_LEN || std::strlen(apt_name[n]) >= NAME_LEN) std::abort();
  }
  for (int n = 0; n < NAV_MAX; n++) {
    if (nav_type[n] == 0) continue;
    if (n >= NAV_READ_MAX || nav_type[n] == DAT_END_MARK) std::abort();
    if (nav_hdng[n] < 0 || nav_hdng[n] > 359) std::abort();
  }
  return 0;
}
