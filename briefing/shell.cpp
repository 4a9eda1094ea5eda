// Stormsmith: entry, main loop, window procedure, menus and the screen that picks the flight.
#include "shell.h"

#include <cstdio>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "plat_sys.h"

miscstruct msc;
briefstruct bri;

int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  (void)cmdline;
  const editor_program stormsmith = {"Stormsmith", 686, 560, CMD_EXIT, [] {
                                       std::memset(&bri, 0, sizeof bri);
                                       std::snprintf(bri.plane_name, sizeof bri.plane_name, "%s", "Unselected.acf");
                                     }};
  if (!start_editor(hinst, hprevinst, show, stormsmith)) return 0;
  init_data();
  MACIBM_invalwind(0);
  for (;;) main_loop_pass();
}

void main_loop_pass() {
  static uint32_t held_since = 0;
  static int was_down = 0, was_dragging = 0;
  plat_msg msg;
  while (plat_peek_message(&msg, true)) plat_dispatch_message(&msg);
  msc.mousedrag = 0;
  if (!msc.mousedown)
    held_since = plat_ticks_ms();
  else if ((plat_ticks_ms() - held_since) / 1000.0f > 0.5f)
    msc.mousedrag = 1;
  delay(0.02f);
  if (msc.pressed || (msc.mousedown && !was_down)) {
    // The press is served where it happened, even when the button is already up again.
    const int held = msc.mousedown, mx = msc.mx, my = msc.my;
    if (msc.pressed) {
      msc.mx = msc.press_x;
      msc.my = msc.press_y;
    }
    msc.mousedown = 1;
    msc.pressed = 0;
    update_screen(0);
    msc.mousedown = held;
    msc.mx = mx;
    msc.my = my;
  }
  if (msc.mousedrag)
    update_screen(1);
  else if (was_dragging)
    update_screen(0);
  was_down = msc.mousedown;
  was_dragging = msc.mousedrag;
}

void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, CMD_EXIT, 1, "Exit");
  MACIBM_create_menu(3, "About");
  MACIBM_append_menu(3, CMD_ABOUT, 0, "About");
}

void handlemenu(int item) {
  if (item == CMD_EXIT) MACIBM_exitalert("", "", "", "");
  if (item == CMD_ABOUT) MACIBM_aboutalert();
}

void update_screen(int repeating) {
  MACIBM_startwind(0, 0);
  // An empty database shows empty lists.
  plot_name_list(21, 57, apt_name, apt_id, &bri.dep, 0, apt_apt_max - 1, msc.mousedown);
  plot_name_list(351, 57, apt_name, apt_id, &bri.arr, 0, apt_apt_max - 1, msc.mousedown);
  if (repeating == 1) return;
  // The file button opens its dialog only for a press on it, not for a repaint under the pointer.
  const int mx = msc.mx, my = msc.my;
  const bool pressed_button = msc.mousedown && intbox(mx, my, 20, 200, 33, 213);
  if (!pressed_button) msc.mx = msc.my = -9;
  // The aircraft still chosen when a file is refused: the field and the request keep naming it.
  briefstruct kept;
  std::memcpy(kept.plane_name, bri.plane_name, sizeof kept.plane_name);
  std::memcpy(kept.plane_path, bri.plane_path, sizeof kept.plane_path);
  const int chosen = instringbtn(20, 200, bri.plane_name, bri.plane_path, 1, FILE_TYPE_AIRCRAFT);
  if (!pressed_button) {
    msc.mx = mx;
    msc.my = my;
  }
  if (pressed_button && chosen && !read_plane_for_briefing(bri.plane_path)) {
    std::memcpy(bri.plane_name, kept.plane_name, sizeof bri.plane_name);
    std::memcpy(bri.plane_path, kept.plane_path, sizeof bri.plane_path);
    // The button drew the refused name: draw the kept one over it.
    instringbtn(20, 200, bri.plane_name, bri.plane_path, 1, 0);
  }
  instdbtn(12, 494, 177, &bri.alt, 5, 0, 1, 0);
  gen_rep();
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = editor_window_message(wind, uMsg, wparam, lparam, handlemenu);
  switch (uMsg) {
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      msc.press_x = msc.mx;
      msc.press_y = msc.my;
      msc.pressed = 1;
      break;
    case MSG_PAINT:
      paint_window_with(wind, index, [](int) {
        MACIBM_bitmap(0, 0, 500);
        update_screen(0);
      });
      break;
    default:
      break;
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
