// The aircraft-file reader on arbitrary bytes: every damaged file must be refused with a message,
// never end the process or read outside the record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_TYPES_pln.h"
#include "fuzz_support.h"

namespace {
planestruct scratch;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = own_file("fuzz-aircraft.acf");
  if (!write_input(path, data, size)) return 0;
  // Both rule sets: a design in progress and an aircraft about to fly.
  const int rules = size && (data[size - 1] & 1) ? ACF_FOR_FLIGHT : ACF_FOR_DESIGN;
  if (read_aircraft_file(path.c_str(), &scratch, rules)) {
    // A file that loads holds only counts the record can take.
    for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++)
      if (scratch.els[EN] < 0 || scratch.els[EN] > PLN_ELS) __builtin_trap();
    if (scratch.numen < 0 || scratch.numen > PLN_PROPS) __builtin_trap();
  }
  return 0;
}
