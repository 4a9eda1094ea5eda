// Fuzzes what Hullsmith does with an aircraft file it opens: whatever the bytes, the file is
// refused with a message, or every design window and background view of the design draws.
#include <cstddef>
#include <cstdint>
#include <string>

#include "HL_TYPES.h"
#include "shell.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    if (!start_program_here("Hullsmith", 800, 560,
                            {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
                             145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 200, 201, 500, 1001, 1002, 2001,
                             2002}))
      return false;
    inithullsmith();
    drain_messages_here();
    return true;
  }();
  if (!started) return 0;
  static const std::string path = std::string(app_path) + "fuzz-design.acf";
  msc.planemod = 0;
  if (!open_input_through_menu(path, data, size, handlemenu, 202)) return 0;
  if (pln.C_path != path) return 0;
  // Every design window of either kind of aircraft, then the background views.
  for (int item = 301; item <= 323; item++) handlemenu(item);
  for (int item = 401; item <= 411; item++) handlemenu(item);
  drain_messages_here();
  for (int item = 501; item <= 504; item++) {
    handlemenu(item);
    drain_messages_here();
  }
  // Back to an untitled design, so that a refused next input leaves nothing of this one.
  msc.planemod = 0;
  handlemenu(201);
  drain_messages_here();
  return 0;
}
