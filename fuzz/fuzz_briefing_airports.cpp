// Fuzzes the airport file as the weather-briefing program reads it at start-up, through the
// library's one database reader (read softly here, so a damaged file is refused where it breaks),
// then matches a report to its station: the count stays in the table and every airport kept has
// a wrapped heading and a terminated identifier and name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "shell.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string airports = own_file("apt_dat"), reports = own_file("WORLD.rwx");
  if (first_call_sets_constants()) {
    static const uint8_t report[] = "KSBD 011755Z 24012KT 25SM CLR 26/08 A2994\n";
    if (!write_input(reports, report, sizeof report - 1)) return 0;
  }
  if (!write_input(airports, data, size, DAT_HEADER)) return 0;
  std::memset(apt_type, 0, sizeof apt_type);
  scan_soft_begin();
  load_airport_file(airports.c_str());
  scan_soft_end();
  if (apt_apt_max < 0 || apt_apt_max > APT_READ_MAX) std::abort();
  for (int n = 0; n < apt_apt_max; n++) {
    for (int r = 0; r < RWY_MAX; r++)
      if (apt_hdng[n][r] < 0 || apt_hdng[n][r] > 359) std::abort();
    if (std::strlen(apt_id[n]) >= ID_LEN || std::strlen(apt_name[n]) >= NAME_LEN) std::abort();
  }
  if (!load_weather_file(reports.c_str()) || wxr_apt_max < 0 || wxr_apt_max > 1) std::abort();
  return 0;
}
