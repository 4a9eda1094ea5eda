// Fuzzes the airfoil and flap file readings: every failure must come back as a result, never as a
// read beyond the text or an end of the program.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HL_FILE_afl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  airfoil_file_tables airfoil;
  afl_read_status s = parse_airfoil_tables(text, airfoil);
  if (s.code == AFL_READ_OK) {
    // What a clean reading gives the simulator is finite and has a zero-lift angle.
    if (!std::isfinite(airfoil.clM) || airfoil.clM == 0 || !std::isfinite(airfoil.Re)) std::abort();
    for (float cd : airfoil.cd_pos)
      if (!(cd >= 0)) std::abort();
  }
  flap_file_tables flap;
  parse_flap_tables(text, flap);
  AFLstruct a{};
  FLPstruct f{};
  int device = 0;
  s = parse_foil_parameters(text, &device, a, f);
  if (s.code == AFL_READ_OK && device != AIRFOIL_DEVICE && device != FLAP_DEVICE) std::abort();
  return 0;
}
