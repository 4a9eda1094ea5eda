// Aviotra's window procedure: keys, mouse and menu commands of every window go out from here,
// and the Exit command that ends the flight.
#include "shell.h"

#include "HL_GRAPH.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "cycle_dump.h"
#include "keys.h"
#include "flt.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "plat_sys.h"
#include "prefs.h"
#include "region.h"
#include "usr.h"

int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

namespace {

// Mouse positions are those of the window's client area: a position the capture reports outside it
// is held at its edge.
void take_mouse_position(int index, intptr_t lparam) {
  const int x = static_cast<int16_t>(lparam & 0xFFFF), y = static_cast<int16_t>((lparam >> 16) & 0xFFFF);
  const int w = index >= 0 && index < WINDOW_MAX && mnw.dx[index] > 0 ? mnw.dx[index] : 800;
  const int h = index >= 0 && index < WINDOW_MAX && mnw.dy[index] > 0 ? mnw.dy[index] : 580;
  msc.mx = intlim(x, 0, w - 1);
  msc.my = intlim(y, 0, h - 1);
}

}  // namespace

void exit_simulation() {
  // Only a start that got as far as its region load has settings worth keeping.
  if (geo.last_apt >= 0 || msc.startup_done) {
    if (!save_prefs_file()) MACIBM_note_failed_save();
    write_report_end(rep_file);
  }
  MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = win_to_index(wind);
  switch (uMsg) {
    case MSG_KEYDOWN:
      translate_key(static_cast<unsigned>(wparam), plat_shift_down() ? 1 : 0);
      break;
    case MSG_MOVE:
      set_up_win_globals(index);
      break;
    case MSG_DESTROY:
      // A window closed under a held button takes the hold with it.
      if (index == mnw.dragging_index) msc.mousedown = 0;
      MACIBM_handlezap(index);
      break;
    case MSG_COMMAND:
      MACIBM_startwind(0, 1);
      handlemenu(static_cast<int>(wparam));
      break;
    case MSG_MOUSEMOVE:
      take_mouse_position(index, lparam);
      break;
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      take_mouse_position(index, lparam);
      // The main window is not raised over an open settings window: the click only ends there.
      if (index != 0 || !winsup()) MACIBM_startwind(index, 1);
      msc.mousedown = 1;
      msc.hold_time = 0;
      handlewindowclick(index);
      if (index == 0 && !winsup()) plat_hide_cursor();
      break;
    case MSG_LBUTTONUP:
    case MSG_RBUTTONUP:
      msc.mousedown = 0;
      if (index == 0 && !winsup()) plat_hide_cursor();
      break;
    case MSG_PAINT: {
      MACIBM_startwind(index, 0);
      msc.skip_timing = 1;
      const plat_dc saved = active_dc;
      active_dc = plat_begin_paint(wind);
      // The splash stands until start-up is done; afterwards the main window's plot is the panel,
      // and the view keeps what it last drew behind any open window.
      if (index != 0 || msc.startup_done)
        updatewin(index);
      else
        MACIBM_bitmap(0, 0, 500);
      plat_end_paint(wind);
      active_dc = saved;
      break;
    }
    default:
      break;
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
