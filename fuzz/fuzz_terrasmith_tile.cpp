// Fuzzes Terrasmith's tile reading (the library's refusing reader, both forms, and what stands in
// place of a tile) and its check before a save: whatever the bytes, the tile is read, missing,
// damaged or refused, never the end of the program; a refused tile leaves the tile in memory as
// it was, and every tile read passes the check before a save, so it can be saved as it came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HL_FILE_env.h"
#include "HL_TYPES_mnw.h"
#include "env_files.h"
#include "fuzz_support.h"

namespace {
constexpr int LAT = 33, LON = -119;
constexpr float MARK = 123.25f;  // an elevation no tile reading leaves by chance
std::string path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!app_path_own_folder()) std::abort();
  path = env_tile_path(LAT, LON);
  // The seed: a tile the editor saves, with ground, water and two obstacles.
  make_flat_tile(LAT, LON);
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      planez[i][j] = 10.0f * i + j;
      on_water[i][j][0] = on_water[i][j][1] = i < 5;
    }
  for (int n = 0; n < OBS_MAX; n++) obs_type[n] = 0;
  obs_type[0] = 3;
  obs_type[1] = 5;
  obs_lat[0] = obs_lat[1] = LAT + 0.5f;
  obs_lon[0] = LON + 0.25f;
  obs_lon[1] = LON + 0.75f;
  obs_dz[0] = obs_dz[1] = 300;
  if (write_tile_file(LAT, LON)) copy_seed(first_corpus_folder(*argc, *argv), "editor_tile.env", path);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!write_input(path, data, size)) return 0;
  make_flat_tile(LAT, LON);
  planez[5][5] = MARK;
  const int got = read_tile_file(LAT, LON);
  if (got == ENV_REFUSED) {
    if (planez[5][5] != MARK || env_read_fault().empty()) std::abort();
    return 0;
  }
  if (got != ENV_READ && got != ENV_MISSING && got != ENV_DAMAGED) std::abort();
  if (!env_save_fault(LAT, LON, planelat, planelon, planez, OBS_MAX, obs_type, obs_lat, obs_lon, obs_dz).empty())
    std::abort();
  return 0;
}
