// Foilsmith: entry, window procedure, menus and the commands that create, open, save and switch
// the part being edited.
#include "shell.h"

#include <cstring>
#include <string>

#include "HL_FILE_afl.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "foil_files.h"
#include "foil_model.h"
#include "plat_sys.h"

// Starts zeroed, so device is neither airfoil nor flap until start_editing calls switchmode;
// update_screen shows the splash until then.
miscstruct msc;

// These return references, so a caller can write the mouse state through them as well as read it.
int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

// The part's name and path are held whole, as long as the system takes them.
static void copy_name(char (&dst)[PATH_CAP], const char* src) { std::snprintf(dst, sizeof dst, "%s", src); }

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  (void)cmdline;
  const editor_program foilsmith = {"Foilsmith", 800, 560, CMD_EXIT, nullptr};
  if (!start_editor(hinst, hprevinst, show, foilsmith)) return 0;
  start_editing();
  plat_msg msg;
  while (plat_get_message(&msg)) {
    plat_dispatch_message(&msg);
    // Runs after each message, so the scan line follows the mouse without a handler of its own.
    lineup(0);
  }
  return 0;
}

// Needs the window to exist. The tables stay zero until the repaint requested at the end, when
// update_screen generates them from the default parameters.
void start_editing() {
  splash_progress_bar(0.05f);
  std::memset(cl, 0, sizeof cl);
  std::memset(cd, 0, sizeof cd);
  std::memset(cm, 0, sizeof cm);
  msc.view = VIEW_ALPHA;
  switchmode(AIRFOIL_DEVICE);
  reset_to_default();
  MACIBM_invalwind(0);
}

// The item numbers are the values handlemenu switches on. Those of the Part and View menus also
// serve directly as msc.device and msc.view, so they cannot be renumbered on their own. The
// initial check mark has to agree with the view set in start_editing.
void set_up_menus() {
  MACIBM_create_menu(2, "File");
  MACIBM_append_menu(2, CMD_NEW, 0, "New");
  MACIBM_append_menu(2, CMD_OPEN, 0, "Open");
  MACIBM_append_menu(2, CMD_SAVE, 0, "Save");
  MACIBM_append_menu(2, CMD_SAVE_AS, 5, "Save As");
  MACIBM_append_menu(2, 205, -1, "-");
  MACIBM_append_menu(2, CMD_EXIT, 1, "Exit");
  MACIBM_create_menu(3, "Part");
  MACIBM_append_menu(3, CMD_AIRFOIL, -1, "Airfoil");
  MACIBM_append_menu(3, CMD_FLAP, -1, "Flap");
  MACIBM_create_menu(4, "View");
  MACIBM_append_menu(4, VIEW_ALPHA, -1, "Cl Cd Cm VS. Alpha");
  MACIBM_append_menu(4, VIEW_LIFT, -1, "Cd Cm VS. Cl");
  MACIBM_check_menu(4, VIEW_ALPHA, 1);
  MACIBM_create_menu(5, "About");
  MACIBM_append_menu(5, CMD_ABOUT, 0, "About");
}

void handlemenu(int item) {
  switch (item) {
    case CMD_NEW:
      donewdeal(REQUEST_NEW, msc.device);
      break;
    case CMD_OPEN:
      donewdeal(REQUEST_OPEN, msc.device);
      break;
    case CMD_SAVE:
      // A part without a chosen name has only the suggested path from reset_to_default, so Save
      // asks for one first.
      if (!msc.haveaname)
        saveasproc();
      else
        writeoutpart(msc.device, msc.path_name);
      break;
    case CMD_SAVE_AS:
      saveasproc();
      break;
    case CMD_EXIT:
      donewdeal(REQUEST_EXIT, msc.device);
      break;
    case CMD_AIRFOIL:
    case CMD_FLAP:
      // Choosing the kind already being edited also goes through here, and replaces the part with
      // a default one.
      donewdeal(REQUEST_SWITCH, item);
      break;
    case VIEW_ALPHA:
    case VIEW_LIFT:
      msc.view = item;
      MACIBM_check_menu(4, VIEW_ALPHA, item == VIEW_ALPHA);
      MACIBM_check_menu(4, VIEW_LIFT, item == VIEW_LIFT);
      MACIBM_invalwind(0);
      break;
    case CMD_ABOUT:
      MACIBM_aboutalert();
      break;
    default:
      break;
  }
}

// Stands between the menu and dothing: a command that would replace or close a changed part goes
// ahead only after the user has answered. An answer other than 1 or 2 drops the command and keeps
// the part.
void donewdeal(int request, int newdevice) {
  if (!msc.devicemod) {
    dothing(request, newdevice);
  } else {
    switch (MACIBM_respond_alert(msc.C_openfile)) {
      case 1:
        // Yes: the command goes ahead only when the part was really saved, so nothing is lost.
        if (!msc.haveaname) {
          if (saveasproc()) dothing(request, newdevice);
        } else if (writeoutpart(msc.device, msc.path_name)) {
          dothing(request, newdevice);
        }
        break;
      case 2:
        dothing(request, newdevice);
        break;
      default:
        break;
    }
  }
  // Repaints after whichever path was taken; selectpart relies on this, as it does not request a
  // repaint itself.
  MACIBM_invalwind(0);
}

// Acts without asking, so call it through donewdeal. newdevice counts only for a new part or a
// switch; opening takes the kind from the file.
void dothing(int request, int newdevice) {
  switch (request) {
    case REQUEST_NEW:
    case REQUEST_SWITCH:
      // switchmode has to come first, because reset_to_default picks the name and folder from
      // msc.device.
      switchmode(newdevice);
      reset_to_default();
      break;
    case REQUEST_OPEN:
      selectpart();
      break;
    case REQUEST_EXIT:
      MACIBM_exitalert("", "", "", "");
    default:
      break;
  }
}

int saveasproc() {
  // The dialog works on copies: a cancelled or failed save keeps the part's name and path.
  char file[PATH_CAP], path[PATH_CAP];
  copy_name(file, msc.C_openfile);
  copy_name(path, msc.path_name);
  if (!MACIBM_save(file, path, msc.device)) return 0;
  // The part is written before the new name is adopted, so a refused part, such as one with
  // negative drag, leaves the title and path as they were.
  if (!writeoutpart(msc.device, path)) return 0;
  copy_name(msc.C_openfile, file);
  copy_name(msc.path_name, path);
  msc.haveaname = 1;
  set_win_title(0, msc.C_openfile);
  return 1;
}

void selectpart() {
  char file[PATH_CAP], path[PATH_CAP];
  copy_name(file, msc.C_openfile);
  copy_name(path, msc.path_name);
  if (!MACIBM_open(file, path, msc.device)) return;
  int device = msc.device;
  // A file that cannot be read is refused with its message and the part being edited stays.
  if (!readinpart(path, &device)) return;
  copy_name(msc.C_openfile, file);
  copy_name(msc.path_name, path);
  // Only the kind is switched here. Calling reset_to_default as well would overwrite the
  // parameters readinpart has just loaded.
  if (device != msc.device) switchmode(device);
  msc.haveaname = 1;
  msc.devicemod = 0;
  set_win_title(0, msc.C_openfile);
}

// Any number other than FLAP_DEVICE selects the airfoil. The parameters and the file name are left
// alone, so the caller has to supply those that belong to the new kind.
void switchmode(int newdevice) {
  msc.device = newdevice == FLAP_DEVICE ? FLAP_DEVICE : AIRFOIL_DEVICE;
  set_win_title(0, msc.C_openfile);
  msc.devicemod = 0;
}

// Resets the parameters of both kinds, though only the name depends on the current one. C_openfile
// is filled before ap_dir, which takes it to build the path.
void reset_to_default() {
  set_default_parameters();
  const bool flap = msc.device == FLAP_DEVICE;
  copy_name(msc.C_openfile, flap ? "Untitled Flap.flp" : "Untitled Airfoil.afl");
  ap_dir(flap ? "flaps" : "airfoils", msc.C_openfile, msc.path_name, sizeof msc.path_name);
  set_win_title(0, msc.C_openfile);
  msc.haveaname = 0;
}

// editor_window_message runs first for every message and gets handlemenu for the menu commands;
// clicks and painting are then handled here. All messages, handled or not, end in the default
// procedure.
intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = editor_window_message(wind, uMsg, wparam, lparam, handlemenu);
  switch (uMsg) {
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      handleclick(0);
      msc.devicemod = 1;  // every click marks the part changed
      break;
    case MSG_PAINT:
      paint_window_with(wind, index, update_screen);
      break;
    default:
      break;
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}
