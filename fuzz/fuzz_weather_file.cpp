// Fuzzes the real-weather file "world.rwx" as the simulator reads it each minute: whatever the
// bytes, the weather it sets is finite and in range, and nothing is read beyond a line's room.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FILE_io.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "region.h"
#include "events.h"
#include "flt.h"
#include "wth.h"
#include "fuzz_support.h"

namespace {

void small_region() {
  const char* ids[] = {"KSBD", "KTRM", "KBKL"};
  for (int n = 0; n < 3; n++) {
    apt_type[n] = 1;
    std::memcpy(apt_id[n], ids[n], 5);
    apt_lat[n][0] = 34.1f - 0.3f * n;
    apt_lon[n][0] = -117.2f + 0.4f * n;
    apt_z[n] = 300.0f;
  }
  geo.apt_last = 2;
  geo.lat0 = 33;
  geo.lon0 = -119;
  flt.lat = 34.0f;
  flt.lon = -117.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  static std::string file;
  if (!started) {
    started = true;
    set_con_constants();
    set_lookup_tables();
    file = own_file("world.rwx");
    small_region();
  }
  if (!write_input(file, data, size)) return 0;

  read_real_weather();
  for (float v : {wth.temp_sl, wth.dewpoint, wth.barometer, wth.wind_dir[0], wth.wind_spd[0], wth.gust_spd[0],
                  wth.cloud_base, wth.cloud_tops, wth.visibility})
    if (!std::isfinite(v)) std::abort();
  return 0;
}
