// Terrasmith: entry, window procedure and menus.
#include "shell.h"

#include <cstring>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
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
  plat_set_exit_command(205);
  if (!MACIBM_init("Terrasmith", 800, 560, 7)) return 0;
  // Polls the queue and waits a little between passes, so the program stays responsive idle.
  for (;;) {
    plat_msg msg;
    while (plat_peek_message(&msg, true)) plat_dispatch_message(&msg);
    plat_delay_ms(20);
  }
}

void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, 205, 1, "Exit");
  MACIBM_create_menu(5, "About");
  MACIBM_append_menu(5, 501, 0, "About");
}

void handlemenu(int item) {
  if (item == 205) MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
  if (item == 501) MACIBM_aboutalert();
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
