// Hullsmith: entry, window procedure, paint and menus.
#include "shell.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FILE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "body_edits.h"
#include "defaults.h"
#include "plane_file.h"
#include "plat_sys.h"
#include "plat_window.h"
#include "screens.h"
#include "views.h"

miscstruct msc;
int k1, k2, k3, k4;
int waiting_to_rotate;

int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

namespace {

constexpr int MAIN_FRAME_BITMAP = 200;
// The body profile row where a held button keeps editing.
constexpr int DRAG_TOP = 189;
constexpr int DRAG_BOTTOM = 313;

bool design_window_open() {
  for (int index = 1; index < WINDOW_MAX; index++)
    if (mnw.up[index]) return true;
  return false;
}

// The design window a Standard or Expert item opens for the current type; 0 for none.
int window_of_item(int item) {
  int index = 0;
  if (!pln.is_heli) {
    if (item >= 301 && item <= 323) index = item - k1;
    if (item >= 401 && item <= 411) index = item - k2;
  } else {
    if (item >= 301 && item <= 322) index = item - k3;
    if (item >= 401 && item <= 405) index = item - k4;
  }
  const design_window* w = find_design_window(index);
  return w && w->heli == pln.is_heli ? index : 0;
}

}  // namespace

void close_design_windows() {
  for (int index = 1; index < WINDOW_MAX; index++)
    if (mnw.up[index]) MACIBM_killwind(index);
}

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  (void)cmdline;
  const editor_program hullsmith = {"Hullsmith", 800, 560, 206, [] {
                                      std::memset(&pln, 0, sizeof pln);
                                      std::memset(&msc, 0, sizeof msc);
                                    }};
  if (!start_editor(hinst, hprevinst, show, hullsmith)) return 0;
  splash_progress_bar(0.05f);
  inithullsmith();
  plat_msg msg;
  while (plat_get_message(&msg)) {
    plat_dispatch_message(&msg);
    repeat_body_drag();
  }
  return 0;
}

void repeat_body_drag() {
  const int windows[3] = {pln.is_heli ? 49 : 17, pln.is_heli ? 50 : 18, pln.is_heli ? 51 : 19};
  if (!msc.mousedown || msc.my < DRAG_TOP || msc.my > DRAG_BOTTOM) return;
  for (int index : windows)
    if (mnw.up[index] && mnw.dragging_index == index) {
      MACIBM_startwind(index, 0);
      handlewindowclick(index, 1);
    }
}

void inithullsmith() {
  k1 = AIRPLANE_STANDARD_OFFSET;
  k2 = AIRPLANE_EXPERT_OFFSET;
  k3 = HELICOPTER_STANDARD_OFFSET;
  k4 = HELICOPTER_EXPERT_OFFSET;
  // A design window opens under the main window's menu bar, never over it, so every menu stays
  // within reach while it is open.
  const int below_menu_bar = plat_client_rect(mnw.wind[0]).top;
  for (const design_window& w : design_windows) {
    set_win_params(w.index, w.name, w.width, w.height, 8);
    mnw.y[w.index] = std::max(mnw.y[w.index], below_menu_bar);
    msc.pict_id[w.index] = w.bitmap;
  }
  msc.background_type = 501;
  set_up_for_type(0, UNTITLED_PLANE, UNTITLED_PLANE);
}

void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_create_menu(3, "Standard");
  MACIBM_create_menu(4, "Expert");
  MACIBM_create_menu(5, "Background");
  MACIBM_create_menu(6, "Special   ");
  MACIBM_create_menu(7, "About");
  MACIBM_append_menu(7, 701, 0, "About");
  MACIBM_append_menu(2, 201, 0, "New");
  MACIBM_append_menu(2, 202, 0, "Open");
  MACIBM_append_menu(2, 203, 0, "Save");
  MACIBM_append_menu(2, 204, 5, "Save As");
  MACIBM_append_menu(2, 0, -1, "-");
  MACIBM_append_menu(2, 206, 1, "Exit");
  MACIBM_append_menu(5, 501, -1, "Top");
  MACIBM_append_menu(5, 502, -1, "Side");
  MACIBM_append_menu(5, 503, -1, "Front");
  MACIBM_append_menu(5, 504, -1, "3-D Quick");
  MACIBM_append_menu(5, 505, -1, "3-D Long");
  MACIBM_append_menu(6, 601, 7, "Smooth Fuselage");
  MACIBM_append_menu(6, 602, 7, "Smooth Nacelles");
  MACIBM_append_menu(6, 603, 12, "Smooth Fuel Tanks or Floats");
  MACIBM_append_menu(6, 0, -1, "-");
  MACIBM_append_menu(6, 605, -1, "Switch to AIRPLANE-MAKING mode");
  MACIBM_append_menu(6, 606, -1, "Switch to HELICOPTER-MAKING mode");
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = editor_window_message(wind, uMsg, wparam, lparam, handlemenu);
  switch (uMsg) {
    case MSG_DESTROY:
      // The background view comes back as soon as the last design window is gone.
      if (index != 0) MACIBM_invalwind(0);
      break;
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      handlewindowclick(index, 1);
      msc.planemod = 1;
      mnw.dragging_index = index;
      break;
    case MSG_PAINT:
      paint_window_with(wind, index, update_hull_smith);
      break;
    default:
      break;
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}

void update_hull_smith(int index) {
  if (pln.is_heli) {
    // The tail rotor's cant follows the main rotor's direction of rotation.
    pln.vertcant[1] = 90.0f;
    pln.sidecant[1] = pln.propdir[0] == 0 ? 90.0f : -90.0f;
  }
  if (index == 0) {
    MACIBM_bitmap(0, 0, MAIN_FRAME_BITMAP);
    if (!design_window_open()) plot_all_views(waiting_to_rotate);
    waiting_to_rotate = 0;
    return;
  }
  MACIBM_bitmap(0, 0, msc.pict_id[index]);
  handlewindowclick(index, 0);
}

void handlemenu(int item) {
  if (item == 701) MACIBM_aboutalert();
  if (item == 201 && do_new_thing()) set_up_for_type(pln.is_heli, UNTITLED_PLANE, UNTITLED_PLANE);
  if ((item == 605 || item == 606) && do_new_thing())
    set_up_for_type(pln.is_heli ? 0 : 1, UNTITLED_PLANE, UNTITLED_PLANE);
  if (item == 202 && do_new_thing()) openplane();
  // Only a written file makes the design match it; a cancelled or failed save leaves the mark as
  // it was, so an unchanged design is not asked to be saved on leaving.
  if ((item == 203 || item == 204) && writeout(item == 204)) msc.planemod = 0;
  if (item == 206 && do_new_thing()) MACIBM_exitalert("", "", "", "");

  copy_mirrored_parts();

  if (const int index = window_of_item(item)) makeawindow(index);
  if (item >= 501 && item <= 505) {
    msc.background_type = item;
    waiting_to_rotate = item == 504 || item == 505 ? 1 : 0;
    close_design_windows();
  }
  if (item >= 601 && item <= 603) {
    if (item == 601) smoothit(12, 0.1f, 0.2f, 9, 8);
    if (item == 602) smoothit(13, 0.1f, 0.2f, 5, 8);
    if (item == 603) smoothit(17, 0.1f, 0.2f, 5, 8);
    msc.planemod = 1;
    close_design_windows();
  }
  MACIBM_invalwind(0);
}

int do_new_thing() {
  if (!msc.planemod) return 1;
  for (;;) {
    switch (MACIBM_respond_alert(pln.C_file)) {
      case 1:
        if (writeout(0)) return 1;
        if (writeout_cancelled()) return 0;
        break;  // the save failed and was reported: ask again rather than lose the design
      case 2:
        return 1;
      default:
        return 0;
    }
  }
}

void openplane() {
  char file[PLN_NAME_LEN];
  char path[PLN_NAME_LEN];
  C_to_C(pln.C_file, file);
  C_to_C(pln.C_path, path);
  if (!MACIBM_open(file, path, FILE_TYPE_AIRCRAFT)) return;
  if (!inf_open(path, FILE_TYPE_ANY, 35, 0)) {
    // The design on the screen stays; the user is told which file would not open.
    MACIBM_alert("I am unable to open the airplane! Sorry!!!", "I am trying to open:", file,
                 "The file could not be opened as an aircraft file of this version.", 0);
    return;
  }
  char old_file[PLN_NAME_LEN];
  char old_path[PLN_NAME_LEN];
  C_to_C(pln.C_file, old_file);
  C_to_C(pln.C_path, old_path);
  C_to_C(file, pln.C_file);
  C_to_C(path, pln.C_path);
  if (!readin()) {
    C_to_C(old_file, pln.C_file);
    C_to_C(old_path, pln.C_path);
    return;
  }
  // A value brought into its field's range makes the design differ from the file: Save is asked
  // for before the design is left, and the user is told which values changed.
  msc.planemod = values_changed_on_reading().empty() ? 0 : 1;
  msc.planenamed = 1;
  close_design_windows();
  resetwindownames();
  note_values_changed_on_reading();
}

void makeHULLSMTHwindowname(char* dst, const char* name, const char* file) {
  const std::string title = std::string(name ? name : "") + ", " + (file ? file : "");
  const size_t length = title.size() < TITLE_LEN - 1 ? title.size() : TITLE_LEN - 1;
  title.copy(dst, length);
  dst[length] = '\0';
}

void makeawindow(int index) {
  MACIBM_startwind(index, 1);
  makeHULLSMTHwindowname(C_s, mnw.windowname[index], pln.C_file);
  set_win_title(index, C_s);
}

void resetwindownames() {
  for (int index = 0; index < WINDOW_MAX; index++) {
    if (!mnw.up[index]) continue;
    makeHULLSMTHwindowname(C_s, mnw.windowname[index], pln.C_file);
    set_win_title(index, C_s);
  }
}
