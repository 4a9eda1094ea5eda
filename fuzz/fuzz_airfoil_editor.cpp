// Fuzzes what Foilsmith does with a part it opens: whatever the bytes, the file is refused with a
// message, or the tables are made again from its parameters, every entry a number, and both views
// of the part draw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foil_model.h"
#include "shell.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    if (!start_program_here("Foilsmith", 800, 560, {301, 302, 500})) return false;
    std::memset(&msc, 0, sizeof msc);
    msc.view = VIEW_ALPHA;
    switchmode(AIRFOIL_DEVICE);
    reset_to_default();
    drain_messages_here();
    return true;
  }();
  if (!started) return 0;
  static const std::string path = std::string(app_path) + "fuzz-part.afl";
  msc.devicemod = 0;
  if (!open_input_through_menu(path, data, size, handlemenu, CMD_OPEN)) return 0;
  if (msc.path_name != path) return 0;
  for (int view : {VIEW_LIFT, VIEW_ALPHA}) {
    handlemenu(view);
    update_screen(0);
    drain_messages_here();
  }
  for (int k = 0; k < FOIL_TABLE_SIZE; k++)
    if (!std::isfinite(cl[k]) || !std::isfinite(cd[k]) || !std::isfinite(cm[k])) __builtin_trap();
  if (!std::isfinite(cls) || !std::isfinite(cds) || !std::isfinite(cms)) __builtin_trap();
  // Back to an untitled part, so that a refused next input leaves nothing of this one.
  msc.devicemod = 0;
  handlemenu(CMD_NEW);
  drain_messages_here();
  return 0;
}
