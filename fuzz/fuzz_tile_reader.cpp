// Fuzzes the terrain tile reader: whatever the bytes, a tile comes back read and sound, missing or
// damaged, never as a read beyond the file, a value out of range, or an end of the program.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HL_FILE_env.h"
#include "fuzz_support.h"

namespace {
constexpr int LAT = 33, LON = -119;  // the corner the seed tiles are made for
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = own_file("fuzz_tile.env");
  if (!write_input(path, data, size)) return 0;

  int got = read_env_binary(path.c_str(), LAT, LON, 0);
  if (got != ENV_READ && got != ENV_MISSING && got != ENV_DAMAGED) std::abort();
  if (got == ENV_DAMAGED && env_read_fault().empty()) std::abort();
  if (got != ENV_READ) return 0;
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      if (!std::isfinite(envtile.lat[i][j]) || !std::isfinite(envtile.lon[i][j])) std::abort();
      if (!(envtile.z[i][j] >= ENV_ELEV_MIN && envtile.z[i][j] <= ENV_ELEV_MAX)) std::abort();
      if (std::fabs(envtile.lat[i][j] - (LAT + 0.5f)) > 0.5f + ENV_EDGE_SLACK) std::abort();
      if (std::fabs(envtile.lon[i][j] - (LON + 0.5f)) > 0.5f + ENV_EDGE_SLACK) std::abort();
      if ((envtile.div[i][j] | envtile.wet[i][j][0] | envtile.wet[i][j][1]) & ~1) std::abort();
    }
  if (envtile.obs_count < 0 || envtile.obs_count > OBS_MAX || envtile.obs_dropped < 0) std::abort();
  for (int n = 0; n < envtile.obs_count; n++) {
    if (envtile.obs_type[n] < 1 || envtile.obs_type[n] > 6) std::abort();
    if (!std::isfinite(envtile.obs_dz[n])) std::abort();
  }
  return 0;
}
