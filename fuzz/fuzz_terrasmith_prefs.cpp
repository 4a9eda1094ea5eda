// Fuzzes Terrasmith's preferences reader: whatever the bytes, the file is read into values within
// their ranges, passed over (another version), or kept aside as damaged with the start values in
// place, never read beyond its end or ending the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "shell.h"
#include "fuzz_support.h"

namespace {
std::string damaged;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!app_path_own_folder()) std::abort();
  std::snprintf(prefs_path, sizeof prefs_path, "%sTerrasmith.prf", app_path);
  damaged = std::string(prefs_path) + ".damaged";
  set_start_values();
  msc.map_latfile = -34;
  msc.map_lonfile = 151;
  msc.map_mode = 2;
  msc.apt_index = 17;
  msc.nav_index = 19000;
  if (write_prefs()) copy_seed(first_corpus_folder(*argc, *argv), "prefs.prf", prefs_path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove(damaged, ec);
  if (!write_input(prefs_path, data, size)) return 0;
  set_start_values();
  const int read = read_prefs();
  const bool kept_aside = std::filesystem::exists(damaged, ec);
  if (read && kept_aside) std::abort();
  if (kept_aside && (msc.map_latfile != 33 || msc.map_lonfile != -119 || msc.map_mode != 0)) std::abort();
  if (msc.map_latfile < -90 || msc.map_latfile > 89 || msc.map_lonfile < -180 || msc.map_lonfile > 179) std::abort();
  if (msc.map_latfile != static_cast<int>(msc.map_latfile) || msc.map_lonfile != static_cast<int>(msc.map_lonfile))
    std::abort();
  if (msc.map_mode < 0 || msc.map_mode > 3 || msc.apt_index < 0 || msc.apt_index >= APT_MAX || msc.nav_index < 0 ||
      msc.nav_index >= NAV_MAX)
    std::abort();
  return 0;
}
