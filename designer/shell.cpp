// Hullsmith: entry, window procedure and menus.
#include "shell.h"

#include <cstring>
#include <string>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "plat_sys.h"

miscstruct msc;

int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  active_inst = hinst;
  active_windstyle = show;
  if (hprevinst) return 0;
  std::memset(&mnw, 0, sizeof mnw);
  std::memset(&msc, 0, sizeof msc);
  plat_set_exit_command(206);
  if (!MACIBM_init("Hullsmith", 800, 560, 7)) return 0;
  plat_msg msg;
  while (plat_get_message(&msg)) plat_dispatch_message(&msg);
  return 0;
}

void resetwindownames() {
  for (int index = 0; index < WINDOW_MAX; index++) {
    if (!mnw.up[index]) continue;
    const std::string title = std::string(mnw.windowname[index]) + ", " + pln.C_file;
    set_win_title(index, title.c_str());
  }
}

void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, 206, 1, "Exit");
  MACIBM_create_menu(7, "About");
  MACIBM_append_menu(7, 701, 0, "About");
}

void handlemenu(int item) {
  if (item == 206) MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
  if (item == 701) MACIBM_aboutalert();
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = win_to_index(wind);
  if (uMsg == MSG_COMMAND) {
    MACIBM_startwind(0, 1);
    handlemenu(static_cast<int>(wparam));
  } else if (uMsg == MSG_PAINT) {
    if (index == 0) paint_window_bitmap(wind, index, 500);
  } else {
    track_standard_message(index, uMsg, lparam);
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
