// Feeds garbage report lines to the weather decoder: it must stay within its token and field
// limits and write only finite values in their ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HL_FUNCT_wxr.h"
#include "HL_TYPES_con.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr float UNSET = -99;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    set_con_constants();
    return true;
  }();
  (void)ready;
  // The decoder takes a C string: the input up to its first NUL.
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();

  float z_time = UNSET, cld_base = UNSET, cld_tops = UNSET, vis = UNSET, temp = UNSET, dewp = UNSET;
  float wnd_dir = UNSET, wnd_spd = UNSET, wnd_gus = UNSET, baro = UNSET;
  int cld_type = -99, obs_vis = -99, obs_den = -99;
  decode_wxr(text.c_str(), 250.0f, &z_time, &cld_type, &cld_base, &cld_tops, &vis, &obs_vis, &obs_den, &temp, &dewp,
             &wnd_dir, &wnd_spd, &wnd_gus, &baro);

  for (float v : {z_time, cld_base, cld_tops, vis, temp, dewp, wnd_dir, wnd_spd, wnd_gus, baro}) check(std::isfinite(v));
  check(cld_type == -99 || cld_type == 0 || cld_type == 1);
  check(obs_vis == -99 || (obs_vis >= 1 && obs_vis <= 4));
  check(obs_den == -99 || (obs_den >= 1 && obs_den <= 3));
  check(z_time == UNSET || (z_time >= -36000 - 3600 - 600 - 60 && z_time <= 9 * 36000 + 9 * 3600 + 9 * 600 + 9 * 60));
  check(temp == UNSET || (temp > 0 && temp <= 9999));
  check(baro == UNSET || (baro >= 20 && baro < 35));
  check(wnd_dir == UNSET || (wnd_dir >= -110 && wnd_dir <= 990));
  return 0;
}
