// Fuzzes Stormsmith's reader of an aircraft file (its tail number and cruise speed) and the
// briefing made with it: whatever the bytes, the file is refused with a message, or the speed is
// a number no less than zero and the tail number fits its record.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_briefing_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start_briefing_here();
  if (!started) return 0;
  static const std::string path = std::string(app_path) + "fuzz-plane.acf";
  if (!write_input(path, data, size)) return 0;
  if (!read_plane_for_briefing(path.c_str())) return 0;
  if (!std::isfinite(bri.Vcruise) || bri.Vcruise < 0) __builtin_trap();
  if (std::memchr(bri.plane_tailnum, 0, sizeof bri.plane_tailnum) == nullptr) __builtin_trap();
  compose_briefing_here();
  return 0;
}
