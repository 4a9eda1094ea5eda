// Aviotra's window procedure, menu bar and command dispatch.
#include "shell.h"

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "flt.h"
#include "initgen.h"
#include "location_menus.h"
#include "msc.h"
#include "plat_sys.h"
#include "prefs.h"
#include "region.h"
#include "usr.h"

// Turns platform messages into simulator actions. handle_IBM_win receives each message, stores
// mouse state in msc, brackets paints, and passes a menu command's id to handlemenu, which closes
// the settings windows before acting. Views go on to choose_view, while Exit ends in
// exit_simulation and does not come back. The ids given to the menu bar in set_up_menus are the
// same numbers handlemenu switches on, so both must change together.
int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

int winsup() {
  for (int index = 1; index <= 27; index++)
    if (mnw.up[index]) return 1;
  return 0;
}

// An id of 0 with the text "-" is a divider and has no case in handlemenu.
void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, 203, -1, "Load Situation");
  MACIBM_append_menu(2, 204, -1, "Save Situation");
  MACIBM_append_menu(2, 0, -1, "-");
  MACIBM_append_menu(2, 206, 1, "Exit");
  add_location_menus();
  MACIBM_create_menu(7, "Special");
  MACIBM_append_menu(7, 703, -1, "Reset Preferences and Exit");
  MACIBM_append_menu(7, 0, -1, "-");
  MACIBM_append_menu(7, 711, -1, "Report Logged Time on Exit");
  MACIBM_create_menu(8, "About");
  MACIBM_append_menu(8, 801, 0, "About");
}

void exit_simulation() {
  // Only a start that got as far as its region load has settings worth keeping.
  if (geo.last_apt >= 0 || msc.startup_done) {
    // A failed save is only noted, so the report line below is still written.
    if (!save_prefs_file()) MACIBM_note_failed_save();
    rep_file << "\n\nend simulation.";
  }
  MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
}

namespace {

// The views 601..626: the check mark moves to the chosen view, and most outside views hide the panel.
void choose_view(int item) {
  // One pass clears the old mark and sets the new one, so exactly one of the 26 ids stays checked.
  for (int id = 601; id <= 626; id++) MACIBM_check_menu(6, id, id == item);
  const int was_hidden = usr.panel_hidden;
  usr.view_code = item;
  // The panel stays for 601 to 604, 611, 613, 618, 619 and 624. Item 617, for example, hides it.
  usr.panel_hidden = !(item <= 604 || item == 611 || item == 613 || item == 618 || item == 619 || item == 624);
  if (item == 617) {
    // The eye is fixed once, at the moment of choosing, 20 beyond the aircraft in x. The eye's z
    // takes loc_y and its y takes loc_z, because the two records name these axes differently.
    msc.spot_eye_x = static_cast<float>(flt.loc_x) + 20.0f;
    msc.spot_eye_z = static_cast<float>(flt.loc_y);
    msc.spot_eye_y = static_cast<float>(flt.loc_z);
  }
  set_mon(0, 0.0f);
  // Only a change from hidden to shown asks for a repaint of the main window. The old state had to
  // be read before panel_hidden was overwritten.
  if (was_hidden && !usr.panel_hidden) MACIBM_invalwind(0);
}

}  // namespace

void handlemenu(int item) {
  // Every command first closes the settings windows, which apply their settings on the way.
  for (int index = 1; index <= 27; index++) MACIBM_killwind(index);
  switch (item) {
    case 203:
      load_situation();
      break;
    case 204:
      save_situation();
      break;
    case 206:
      // exit_simulation is declared noreturn, so control cannot run on into the next case.
      exit_simulation();
    case 703:
      reset_prefs_and_exit();
    case 711:
      msc.note_time = !msc.note_time;
      MACIBM_check_menu(7, 711, msc.note_time);
      break;
    case 801:
      MACIBM_aboutalert();
      break;
    default:
      if (item >= 601 && item <= 626) choose_view(item);
      break;
  }
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = win_to_index(wind);
  switch (uMsg) {
    case MSG_DESTROY:
      MACIBM_handlezap(index);
      break;
    case MSG_COMMAND:
      MACIBM_startwind(0, 1);
      handlemenu(static_cast<int>(wparam));
      break;
    case MSG_MOUSEMOVE:
      // The position is packed in lparam, x in the low 16 bits and y in the next 16: 0x00C80140
      // gives x 320 and y 200.
      msc.mx = static_cast<int>(lparam & 0xFFFF);
      msc.my = static_cast<int>((lparam >> 16) & 0xFFFF);
      break;
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      MACIBM_startwind(index, 1);
      msc.mousedown = 1;
      // The hold is timed from this press. repeat_held_click acts on mousedown and hold_time until
      // the release clears mousedown.
      msc.hold_time = 0;
      msc.skip_timing = 1;
      break;
    case MSG_LBUTTONUP:
    case MSG_RBUTTONUP:
      msc.mousedown = 0;
      break;
    case MSG_PAINT: {
      MACIBM_startwind(index, 0);
      msc.skip_timing = 1;
      // The drawing context is put back after the paint, so drawing that was under way elsewhere
      // continues on its own context.
      const plat_dc saved = active_dc;
      active_dc = plat_begin_paint(wind);
      if (index == 0) MACIBM_bitmap(0, 0, 500);
      plat_end_paint(wind);
      active_dc = saved;
      break;
    }
    default:
      break;
  }
  // Handled messages also reach the platform's default procedure, since the cases break rather
  // than return.
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
