// Fuzzes the older text form of the terrain tile as Terrasmith reads it: the bytes follow the
// form's sound header, so the search stays among point lines, the checkpoint and the obstacles.
// Whatever they hold, the tile is read, damaged or refused, never the end of the program, and a
// tile read passes the check before a save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "HL_FILE_env.h"
#include "HL_TYPES_mnw.h"
#include "env_files.h"
#include "fuzz_support.h"

namespace {
constexpr int LAT = 33, LON = -119;
constexpr const char* HEAD = "I\n3 version\n1001\n60\n80\n";
std::string path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!app_path_own_folder()) std::abort();
  path = env_tile_path(LAT, LON);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The seed: the body of a regular tile with ground, water, both diagonals and one obstacle.
  std::string body;
  char line[96];
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      std::snprintf(line, sizeof line, "%.6f %.6f %.1f %d %d %d 0 0\n", LAT + j / 79.0, LON + i / 59.0, 5.0 * i + j,
                    (i + j) % 2, i < 3, i < 3);
      body += line;
    }
  std::snprintf(line, sizeof line, "1\n4 %.6f %.6f 150.0 3 3\n99\n", LAT + 0.5, LON + 0.5);
  write_seed(first_corpus_folder(*argc, *argv), "text_tile_body.txt", body + line);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!write_input(path, data, size, HEAD)) return 0;
  const int got = read_tile_file(LAT, LON);
  if (got != ENV_READ && got != ENV_DAMAGED && got != ENV_REFUSED) std::abort();
  if (got == ENV_REFUSED && env_read_fault().empty()) std::abort();
  if (!env_save_fault(LAT, LON, planelat, planelon, planez, OBS_MAX, obs_type, obs_lat, obs_lon, obs_dz).empty())
    std::abort();
  return 0;
}
