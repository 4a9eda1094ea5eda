// Fuzzes the scenery editor's elevation-grid reader: whatever the characters, both variants come
// back with a whole grid on a tile of the globe or with a refusal, never a read beyond the grid,
// a height that is not a number, or an end of the program.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "elevation_import.h"
#include "shell.h"
#include "tile_mesh.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = own_file("fuzz_grid.dem");
  if (!write_input(path, data, size)) return 0;
  for (int sci = 0; sci <= 1; sci++) {
    msc.map_latfile = 33;
    msc.map_lonfile = -119;
    const int got = read_USGS_file(path.c_str(), sci);
    if (got != 0 && got != 1) std::abort();
    if (got == 1 && (msc.map_latfile < -90 || msc.map_latfile > 89 || msc.map_lonfile < -180 ||
                     msc.map_lonfile > 179))
      std::abort();
  }
  for (const auto& column : int_rawz)
    for (float z : column)
      if (!std::isfinite(z)) std::abort();
  return 0;
}
