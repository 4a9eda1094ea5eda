// Writes a synthetic elevation grid in the plain text form Terrasmith imports: one degree square
// (35..36 N, 121..120 W), 1201 profiles west to east of 1201 heights south to north, metres.
// The ground: sea at 0 m along a wavy coast in the west, a flat lake inland, and rolling hills
// that rise away from the coast. The file goes to <suite folder>/elevation/.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tool_save.h"
#include "synthetic_ground.h"

namespace {

// printf-style text added to `out`.
[[gnu::format(printf, 2, 3)]] void add(std::string& out, const char* format, ...) {
  char piece[128];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  if (n > 0) out.append(piece, std::min(static_cast<size_t>(n), sizeof piece - 1));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_elevation_grid <suite folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/elevation/";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + SYNTHETIC_GRID_FILE;
  std::string text;
  // Header: the codes 3 (arc-seconds), 2 (metres), 4 (corners), then the four corners as
  // longitude and latitude in arc-seconds, then the number of profiles.
  const double w = SYNTHETIC_GRID_LON * 3600.0, s = SYNTHETIC_GRID_LAT * 3600.0;
  add(text, "SYNTHETIC GROUND FOR THE SCENERY EDITOR\n 3 2 4\n");
  const double corners[4][2] = {{w, s}, {w, s + 3600.0}, {w + 3600.0, s + 3600.0}, {w + 3600.0, s}};
  for (const auto& c : corners) add(text, " %.15fD+06 %.15fD+06\n", c[0] / 1e6, c[1] / 1e6);
  add(text, " 1 1201\n");
  for (int i = 0; i < SYNTHETIC_GRID_N; i++) {
    // Profile: row, column, heights in it, one, then 0.0 and two items before the heights.
    add(text, " 1 %d 1201 1\n 0.0 %d %d\n", i + 1, 0, 9);
    for (int j = 0; j < SYNTHETIC_GRID_N; j++) {
      const double x = i / 1200.0, y = j / 1200.0;
      add(text, " %d%s", static_cast<int>(std::lround(synthetic_height(x, y))), (j % 12 == 11) ? "\n" : "");
    }
    add(text, "\n");
  }
  return tool_save("make_elevation_grid", path, text) ? 0 : 1;
}
