// A stand-in program for code that links only the shared library: tools, library tests and
// benchmarks. It has the window procedure and menu set-up every program supplies, and a
// mouse record the widgets read.
#include "lib_program.h"

#include "HL_MNW.h"

libprogramstruct lib_msc;

int& msc_mx() { return lib_msc.mx; }
int& msc_my() { return lib_msc.my; }
int& msc_mousedown() { return lib_msc.mousedown; }

void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, 201, 1, "Exit");
  if (lib_msc.extra_menus) lib_msc.extra_menus();
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  int index = win_to_index(wind);
  if (uMsg == MSG_COMMAND) {
    lib_msc.last_command = static_cast<int>(wparam);
    if (wparam == 201) MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
  } else if (uMsg == MSG_PAINT) {
    lib_msc.paints[index]++;
  } else {
    track_standard_message(index, uMsg, lparam);
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
