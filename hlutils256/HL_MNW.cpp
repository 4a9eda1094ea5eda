// Start-up, the exit path, message boxes, the window table and the menus.
#include "HL_MNW.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "HL_FILE.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "plat_box.h"
#include "plat_file.h"
#include "plat_sys.h"

menuwindowstruct mnw;
int active_inst;
int active_windstyle;
char app_path[PATH_CAP];
char prefs_path[PATH_CAP];
std::ofstream err;
plat_menu main_menu;
int hres_orig, vres_orig, cres_orig;
char C_s[TITLE_LEN];
plat_dc active_dc;
plat_rect wrc;
libhookstruct hooks;

namespace {

// Set while the exit path runs: destroy messages then only mark windows closed, and a fatal
// error inside the exit path ends the process at once.
bool exiting = false;

// Copies at most cap-1 characters and always terminates.
void copy_bounded(char* dest, const std::string& text, size_t cap) {
  size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
  std::memcpy(dest, text.data(), n);
  dest[n] = 0;
}

const char* or_empty(const char* text) { return text ? text : ""; }

// Programs that keep preferences, by the title of their main window.
const char* prefs_file_for(const char* main_name) {
  if (std::strcmp(main_name, "Aviotra") == 0) return "Aviotra.prf";
  if (std::strcmp(main_name, "Terrasmith") == 0) return "Terrasmith.prf";
  return nullptr;
}

plat_frame frame_of(int win_type) {
  if (win_type == 6) return PLAT_FRAME_POPUP;
  if (win_type == 8) return PLAT_FRAME_CLOSE;
  return PLAT_FRAME_CAPTION;
}

void check_window_index(int index, const char* message) {
  if (index < 0 || index >= WINDOW_MAX) MACIBM_numberexitalert(message, index);
}

void check_menu_index(int menu_index, const char* message) {
  if (menu_index >= MENU_MAX) MACIBM_numberexitalert(message, menu_index);
  if (menu_index < 1) MACIBM_numberexitalert("Menu index must be 1->235!", menu_index);
}

bool menu_in_range(int menu_index) { return menu_index >= 1 && menu_index < MENU_MAX; }

// A path the start-up forms that the system cannot take, why, and what the user can do about it.
struct refused_path {
  std::string what, path, why, remedy;
};

// Holds `path` whole in `dest` (PATH_CAP bytes). A path the system cannot take (`why` says why
// not, "" when it can) leaves `dest` empty and, the first time, goes into `refused` with what it
// is and the remedy.
void keep_path(char* dest, const std::string& path, const std::string& why, const char* what, const char* remedy,
               refused_path& refused) {
  if (why.empty()) {
    std::memcpy(dest, path.c_str(), path.size() + 1);
    return;
  }
  dest[0] = 0;
  if (refused.why.empty()) refused = {what, path, why, remedy};
}
void keep_path(char* dest, const std::string& path, const char* what, const char* remedy, refused_path& refused) {
  keep_path(dest, path, plat_path_too_long(path), what, remedy, refused);
}

std::string moved_log_path;

// Opens the log at `path` for appending: a program started beside another in the same folder
// writes after its lines instead of over them.
bool open_log_at(const std::string& path) {
  err.clear();
  if (!plat_claim_log(path)) return false;
  err.open(path, std::ios::out | std::ios::app);
  return err.is_open();
}

}  // namespace

void open_program_log(const char* main_name) {
  namespace fs = std::filesystem;
  const char* const LOG_NAME = "Error.out";
  moved_log_path.clear();
  plat_keep_standard_streams();
  err.close();
  err.clear();
  std::error_code ec;
  const fs::file_status st = fs::status(LOG_NAME, ec);
  const bool opened = (!fs::exists(st) || fs::is_regular_file(st)) && open_log_at(LOG_NAME);
  if (!opened) {
    const std::string folder = plat_config_folder() + main_name + plat_separator;
    fs::create_directories(folder, ec);
    const std::string path = folder + LOG_NAME;
    if (open_log_at(path)) moved_log_path = path;
  }
  err.imbue(std::locale::classic());
  err.setf(std::ios::fixed);
}

int MACIBM_init(const char* main_name, int main_dx, int main_dy, int main_type) {
  for (int w = 0; w < GWORLD_MAX; w++) gw_inuse[w] = 0;
  fn = filedialogstruct{};
  fn.lStructSize = 76;
  fn.nMaxFile = 400;
  fn.nMaxFileTitle = 400;

  open_program_log(main_name);

  refused_path refused;
  const char* const MOVE_PROGRAM = "Please move the program to a folder with a shorter path.";
  std::string unnamed;
  const std::string program_folder = plat_program_folder(&unnamed);
  keep_path(app_path, program_folder, unnamed.empty() ? plat_path_too_long(program_folder) : unnamed,
            "The program's folder", MOVE_PROGRAM, refused);
  if (const char* prefs_file = prefs_file_for(main_name)) {
    // Exit saves them through a temporary beside them: a folder too long for that is refused now,
    // not at every Exit.
    const std::string path = plat_config_folder() + prefs_file;
    keep_path(prefs_path, path, save_path_too_long(path), "The preferences file",
              "Please start it with a configuration folder (XDG_CONFIG_HOME) of a shorter path.", refused);
  }
  if (!bitmap_folder[0] && app_path[0])
    keep_path(bitmap_folder, std::string(app_path) + "bitmaps" + plat_separator + main_name + plat_separator,
              "The program's pictures folder", MOVE_PROGRAM, refused);

  if (!plat_init(false)) MACIBM_exitalert("Can't create dd obj.", "", "", "");
  set_res(1);
  if (!refused.why.empty()) {
    // Said before anything else is read or written, so every file stays as it was; the reason
    // first, as a box may not hold the whole path.
    const std::string first = refused.what + " cannot be used: " + refused.why +
                              ". So I must stop here; every file is kept as it was.";
    MACIBM_exitalert(first.c_str(), refused.remedy.c_str(), refused.path.empty() ? "" : "The path:",
                     refused.path.c_str());
  }

  set_con_constants();
  set_lookup_tables();

  if (!plat_register_class("IBM_win", handle_IBM_win)) return 0;

  set_win_params(0, main_name, main_dx, main_dy, main_type);
  MACIBM_startwind(0, 1);

  for (paletteentry& entry : pe) entry.flags = PC_NOCOLLAPSE;
  set_qvan_colors();
  set_startup_colors();
  apply_palette();

  for (int i = 0; i < 256; i++) {
    IBMpen[i] = i;
    IBMbrush[i] = i;
  }
  MACIBM_startwind(0, 1);

  main_menu = plat_create_menu_bar();
  set_up_menus();
  plat_set_window_menu(mnw.wind[0], main_menu);

  MACIBM_bitmap(0, 0, 500);
  return 1;
}

// The layer's screen is always the 800 x 600 display with 256 colours (with room below for the
// main windows' frames), so the mode found at the first call is the wanted one and nothing is
// switched; the bookkeeping stays for the exit path.
void set_res(int init_call) {
  static bool recorded = false;
  const int hres = 800, vres = 600, cres = 8;
  if (!recorded) {
    hres_orig = hres;
    vres_orig = vres;
    cres_orig = cres;
    recorded = true;
  }
  const int want_h = init_call ? 800 : hres_orig;
  const int want_v = init_call ? 600 : vres_orig;
  const int want_c = init_call ? 8 : cres_orig;
  if (hres == want_h && vres == want_v && cres == want_c) return;
  if (init_call)
    MACIBM_alert("I am unable to set the screen resolution to the recommended values.", "We will TRY to still go flying.",
                 "I recommend that you exit the program and right-mouse-click on your desktop.",
                 "Then select 'Properties' from the resulting menu, select 'Settings' from the resulting window, and "
                 "select 800x600, 256 colors.",
                 0);
}

void MACIBM_alert(const char* C_string1, const char* C_string2, const char* C_string3, const char* C_string4,
                  int is_about) {
  const std::string text = std::string(or_empty(C_string1)) + "\n\n" + or_empty(C_string2) + "\n\n" +
                           or_empty(C_string3) + "\n\n" + or_empty(C_string4);
  plat_beep();
  if (hooks.alert_before) hooks.alert_before(is_about);
  plat_message_box(text.c_str(), "Quorvane Message", PLAT_BOX_OK_INFO);
  if (hooks.alert_after) hooks.alert_after();
  msc_mousedown() = 0;
}

namespace {
bool failed_save_noted = false;
int normal_exit_status() { return failed_save_noted ? FAILED_SAVE_EXIT_STATUS : 0; }
}  // namespace

void MACIBM_note_failed_save() {
  if (!failed_save_noted && err.is_open())
    err << "A file could not be saved on the way out; ending with status " << FAILED_SAVE_EXIT_STATUS << ".\n"
        << std::flush;
  failed_save_noted = true;
}

const std::string& log_moved_to() { return moved_log_path; }

void MACIBM_exitalert(const char* C_string1, const char* C_string2, const char* C_string3, const char* C_string4) {
  // A message makes it a fatal exit; an absent or empty one is the normal Exit.
  const bool fatal = C_string1 && C_string1[0];
  if (exiting) std::_Exit(fatal ? FATAL_EXIT_STATUS : normal_exit_status());
  exiting = true;

  if (fatal) {
    const std::string lines = std::string(C_string1) + "\n" + or_empty(C_string2) + "\n" + or_empty(C_string3) +
                              "\n" + or_empty(C_string4) + "\n";
    if (err.is_open()) err << lines << std::flush;
    std::cerr << lines << std::flush;
    if (!locked) MACIBM_alert(C_string1, C_string2, C_string3, C_string4, 0);
  }
  if (hooks.exit_after_box) hooks.exit_after_box(fatal);

  err.close();
  if (hooks.exit_close_streams) hooks.exit_close_streams();

  for (int index = 0; index < WINDOW_MAX; index++) MACIBM_killwind(index);

  for (int w = 0; w < 3; w++)
    if (dd_off[w]) {
      plat_destroy_surface(dd_off[w]);
      dd_off[w] = 0;
      gw_inuse[w] = 0;
    }
  if (hooks.exit_before_restore) hooks.exit_before_restore();

  set_res(0);
  plat_unregister_class("IBM_win");
  plat_quit();
  std::exit(fatal ? FATAL_EXIT_STATUS : normal_exit_status());
}

void MACIBM_numberexitalert(const char* C_string1, int number) {
  char number_text[16];
  int_to_str(number, number_text);
  MACIBM_exitalert(C_string1, number_text, "", "");
}

int MACIBM_respond_alert(const char* C_name) {
  msc_mousedown() = 0;
  copy_bounded(C_s, std::string("Save changes to ") + or_empty(C_name) + " first?", TITLE_LEN);
  switch (plat_message_box(C_s, "Quorvane Alert Question", PLAT_BOX_YESNOCANCEL_QUESTION)) {
    case PLAT_ANSWER_YES:
      return 1;
    case PLAT_ANSWER_NO:
      return 2;
    default:
      return 3;
  }
}

void MACIBM_aboutalert() {
  const std::string program = std::string(mnw.windowname[0]) + ", part of the Quorvane flight suite, version 1.0.";
  MACIBM_alert(program.c_str(),
               "Aviotra flies it; Hullsmith designs the aircraft, Foilsmith shapes the airfoils, Terrasmith builds "
               "the scenery and Stormsmith briefs the weather.",
               "Every aircraft, airfoil, scene and sound of the suite is made by the suite itself.",
               "Fly safe, and keep your airspeed up on the turn to final.", 1);
}

void update_mouse() {}

// ---------------------------------------------------------------- windows

void set_win_params(int index, const char* C_string, int dx, int dy, int win_type) {
  check_window_index(index, "Whoa! set_win_params out of bounds!");
  copy_bounded(mnw.windowname[index], or_empty(C_string), TITLE_LEN);
  mnw.win_type[index] = win_type;
  if (win_type == 6) {
    dy += 24;
  } else if (win_type == 7) {
    dx += 6;
    dy += 44;
  }
  mnw.x[index] = (800 - dx) / 2;
  // A window taller than the display starts at the screen's top, which has room for it: its
  // caption and menu bar stay whole.
  mnw.y[index] = std::max((600 - dy) / 2, 0);
  mnw.dx[index] = dx;
  mnw.dy[index] = dy;
}

void MACIBM_startwind(int index, int bringtofront) {
  check_window_index(index, "MACIBM_startwind out of bounds");
  if (!mnw.up[index]) {
    if (hooks.before_create_window) hooks.before_create_window(index);
    int width = mnw.dx[index], height = mnw.dy[index];
    if (index != 0) {
      width += 6;
      height += 26;
    }
    plat_hwnd wind = plat_create_window(mnw.windowname[index], frame_of(mnw.win_type[index]), index == 0,
                                        mnw.x[index], mnw.y[index], width, height);
    if (!wind) MACIBM_numberexitalert("Can't create window!! Bu-bye!", index);
    mnw.wind[index] = wind;
    mnw.up[index] = 1;
  } else if (bringtofront) {
    plat_raise_window(mnw.wind[index]);
  }
  if (bringtofront) mnw.dragging_index = index;
  active_dc = plat_get_dc(mnw.wind[index]);
  set_up_win_globals(index);
}

void MACIBM_handlezap(int index) {
  check_window_index(index, "zapwin out of bounds");
  const bool was_up = mnw.up[index] != 0;
  mnw.up[index] = 0;
  if (was_up && !exiting && hooks.after_zap) hooks.after_zap(index);
}

void MACIBM_killwind(int index) {
  check_window_index(index, "killwin out of bounds");
  if (!mnw.up[index]) return;
  plat_destroy_window(mnw.wind[index]);
  // The destroy message normally clears the slot through MACIBM_handlezap; make sure it is clear.
  mnw.up[index] = 0;
}

void MACIBM_invalwind(int index) {
  check_window_index(index, "invalwind out of bounds");
  if (mnw.up[index]) plat_send_message(mnw.wind[index], MSG_PAINT, 0, 0);
}

int win_to_index(plat_hwnd wind) {
  if (!mnw.up[0]) return 0;
  for (int index = 0; index < WINDOW_MAX; index++)
    if (mnw.up[index] && mnw.wind[index] == wind) return index;
  return 0;
}

void set_win_title(int index, const char* C_string) {
  if (index < 0 || index >= WINDOW_MAX || !mnw.up[index]) return;
  plat_set_window_title(mnw.wind[index], or_empty(C_string));
}

void set_up_win_globals(int index) {
  if (index < 0 || index >= WINDOW_MAX || !mnw.up[index]) return;
  wrc = plat_client_rect(mnw.wind[index]);
}

// A clip region excludes its right and bottom edges.
void MACIBM_setclip(int x1, int y1, int x2, int y2) { plat_dc_set_clip(&active_dc, x1, y1, x2 - 1, y2 - 1); }

void track_standard_message(int index, unsigned uMsg, intptr_t lparam) {
  // Positions are signed: a captured mouse left of or above the window reads negative.
  const auto take_position = [lparam] {
    msc_mx() = static_cast<int16_t>(lparam & 0xFFFF);
    msc_my() = static_cast<int16_t>((lparam >> 16) & 0xFFFF);
  };
  switch (uMsg) {
    case MSG_DESTROY:
      MACIBM_handlezap(index);
      break;
    case MSG_MOUSEMOVE:
      take_position();
      break;
    case MSG_LBUTTONDOWN:
    case MSG_RBUTTONDOWN:
      take_position();
      MACIBM_startwind(index, 1);
      msc_mousedown() = 1;
      break;
    case MSG_LBUTTONUP:
    case MSG_RBUTTONUP:
      msc_mousedown() = 0;
      break;
    default:
      break;
  }
}

namespace {
// Window `index` made current, `draw` into its paint surface, the drawing target given back.
template <class Draw>
void paint_window(plat_hwnd wind, int index, Draw draw) {
  MACIBM_startwind(index, 0);
  const plat_dc saved = active_dc;
  active_dc = plat_begin_paint(wind);
  draw();
  plat_end_paint(wind);
  active_dc = saved;
}
}  // namespace

void paint_window_with(plat_hwnd wind, int index, void (*draw)(int index)) {
  paint_window(wind, index, [&] { draw(index); });
}

int start_editor(int hinst, int hprevinst, int show, const editor_program& program) {
  active_inst = hinst;
  active_windstyle = show;
  if (hprevinst) return 0;
  std::memset(&mnw, 0, sizeof mnw);
  if (program.clear_records) program.clear_records();
  plat_set_exit_command(program.exit_command);
  return MACIBM_init(program.name, program.width, program.height, 7) ? 1 : 0;
}

void splash_progress_step(int step) {
  if (step < 0 || step >= SPLASH_STEPS) return;
  MACIBM_startwind(0, 0);
  MACIBM_fillrect(12, 59 + 5 * step, 541, 3, 5, 0);
}

void splash_progress_bar(float seconds_per_step) {
  for (int step = 0; step < SPLASH_STEPS; step++) {
    delay(seconds_per_step);
    splash_progress_step(step);
  }
}

int editor_window_message(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam,
                          void (*handlemenu)(int item)) {
  const int index = win_to_index(wind);
  track_standard_message(index, uMsg, lparam);
  if (uMsg == MSG_COMMAND) {
    // A program's other windows belong to its main window and stay above it: a command selects
    // the main window for drawing without raising it over them, so none leaves the screen.
    MACIBM_startwind(0, 0);
    handlemenu(static_cast<int>(wparam));
  }
  return index;
}

void paint_window_bitmap(plat_hwnd wind, int index, int ID) {
  paint_window(wind, index, [ID] { MACIBM_bitmap(0, 0, ID); });
}

// ---------------------------------------------------------------- menus

void MACIBM_create_menu(int menu_index, const char* C_string) {
  check_menu_index(menu_index, "Menu index out of range in create_menu!");
  std::string label = std::string("&") + or_empty(C_string);
  if (label.size() > TITLE_LEN - 1) label.resize(TITLE_LEN - 1);
  mnw.menu[menu_index] = plat_create_popup();
  plat_append_submenu(main_menu, mnw.menu[menu_index], label.c_str(), false);
}

void MACIBM_create_submenu(int menu_index_to_append_on, int menu_index_this_is, int item_to_append_to,
                           const char* C_string) {
  check_menu_index(menu_index_this_is, "Menu index out of range in create_sub_menu!");
  check_menu_index(menu_index_to_append_on, "Menu index out of range in create_sub_menu!");
  std::string label = or_empty(C_string);
  if (label.size() > TITLE_LEN - 1) label.resize(TITLE_LEN - 1);
  mnw.menu[menu_index_this_is] = plat_create_popup();
  plat_append_submenu(mnw.menu[menu_index_to_append_on], mnw.menu[menu_index_this_is], label.c_str(),
                      item_to_append_to % 25 == 0);
}

void MACIBM_append_menu(int menu_index, int item_index, int command_key_index, const char* C_string) {
  check_menu_index(menu_index, "Menu index out of range in append_menu!");
  std::string label = or_empty(C_string);
  if (!label.empty() && label[0] == '-') {
    plat_append_separator(mnw.menu[menu_index]);
    return;
  }
  if (command_key_index >= 0 && command_key_index < static_cast<int>(label.size()))
    label = label.substr(0, static_cast<size_t>(command_key_index)) + "&" +
            label.substr(static_cast<size_t>(command_key_index));
  if (label.size() > TITLE_LEN - 1) label.resize(TITLE_LEN - 1);
  plat_append_item(mnw.menu[menu_index], item_index, label.c_str(), item_index % 25 == 0);
}

void MACIBM_delete_menu_item(int men, int id) {
  check_menu_index(men, "Menu index out of range in delete_menu_item!");
  plat_delete_item(mnw.menu[men], id);
}

void MACIBM_delete_menu(int men) {
  check_menu_index(men, "Menu index out of range in delete_menu!");
  plat_destroy_menu(mnw.menu[men]);
  mnw.menu[men] = 0;
}

void MACIBM_check_menu(int menu_ind, int id, int val) {
  if (menu_in_range(menu_ind)) plat_check_item(mnw.menu[menu_ind], id, val != 0);
}

void MACIBM_gray_menu(int menu_ind, int id, int val) {
  if (menu_in_range(menu_ind)) plat_enable_item(mnw.menu[menu_ind], id, val != 0);
}
