// Fuzzes Stormsmith's reader of the weather file "WORLD.rwx" and the briefing made from it:
// whatever the bytes, only reports of known stations are kept, each with values that are numbers,
// and the briefing is composed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_briefing_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start_briefing_here();
  if (!started) return 0;
  static const std::string path = std::string(app_path) + "fuzz-WORLD.rwx";
  if (!write_input(path, data, size)) return 0;
  if (!load_weather_file(path.c_str())) __builtin_trap();
  if (wxr_apt_max < 0 || wxr_apt_max > WXR_MAX) __builtin_trap();
  for (int n = 0; n < wxr_apt_max; n++)
    for (float v : {wxr_lat[n], wxr_lon[n], wxr_z_time[n], wxr_cld_base[n], wxr_cld_tops[n], wxr_vis[n], wxr_temp[n],
                    wxr_dewp[n], wxr_wnd_dir[n], wxr_wnd_spd[n], wxr_wnd_gus[n], wxr_baro[n]})
      if (!std::isfinite(v)) __builtin_trap();
  if (!std::isfinite(bri.dep_ztime)) __builtin_trap();
  compose_briefing_here();
  return 0;
}
