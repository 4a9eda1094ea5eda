// Start-up, exit, message boxes, windows and menus.
#pragma once
#include <string>

#include "HL_TYPES.h"

int MACIBM_init(const char* main_name, int main_dx, int main_dy, int main_type);
void set_res(int init_call);
void MACIBM_alert(const char* C_string1, const char* C_string2, const char* C_string3, const char* C_string4,
                  int is_about);
[[noreturn]] void MACIBM_exitalert(const char* C_string1, const char* C_string2, const char* C_string3,
                                   const char* C_string4);
[[noreturn]] void MACIBM_numberexitalert(const char* C_string1, int number);
int MACIBM_respond_alert(const char* C_name);
void MACIBM_aboutalert();
void update_mouse();

// Windows 0..61.
void set_win_params(int index, const char* C_string, int dx, int dy, int win_type);
void MACIBM_startwind(int index, int bringtofront);
void MACIBM_handlezap(int index);
void MACIBM_killwind(int index);
void MACIBM_invalwind(int index);
int win_to_index(plat_hwnd wind);
void set_win_title(int index, const char* C_string);
void set_up_win_globals(int index);
void MACIBM_setclip(int x1, int y1, int x2, int y2);

// Menus 1..234.
void MACIBM_create_menu(int menu_index, const char* C_string);
void MACIBM_create_submenu(int menu_index_to_append_on, int menu_index_this_is, int item_to_append_to,
                           const char* C_string);
void MACIBM_append_menu(int menu_index, int item_index, int command_key_index, const char* C_string);
void MACIBM_delete_menu_item(int men, int id);
void MACIBM_delete_menu(int men);
void MACIBM_check_menu(int menu_ind, int id, int val);
void MACIBM_gray_menu(int menu_ind, int id, int val);

// What every program's window procedure does alike: a destroyed window is marked closed, the
// mouse position (taken on a press too, so a click with no move before it hits where it lands) and
// button flag go to the program's msc, and a press makes its window current.
void track_standard_message(int index, unsigned uMsg, intptr_t lparam);
// Paints window `index` on a paint message: `draw(index)` into the window's paint surface.
void paint_window_with(plat_hwnd wind, int index, void (*draw)(int index));
// Paints window `index` on a paint message: bitmap `ID` at its top-left corner.
void paint_window_bitmap(plat_hwnd wind, int index, int ID);

// The start-up the four editors share. An editor's WinMain opens with start_editor, draws its
// splash's progress bar with splash_progress_bar or step by step, and its window procedure hands
// every message first to editor_window_message.
struct editor_program {
  const char* name;        // the program's name: the main window's title
  int width, height;       // the main window's client size
  int exit_command;        // the menu command that the desktop's quit request becomes
  void (*clear_records)();  // clears the program's own records before its window opens; may be null
};
// Keeps the instance and show flag, lets a previous instance stand alone, clears the window table
// and the program's records and opens the main window: 1 when the program goes on, 0 when its
// WinMain returns at once.
int start_editor(int hinst, int hprevinst, int show, const editor_program& program);
// The progress bar under the splash picture: SPLASH_STEPS steps, drawn one at a time (a step past
// the last draws nothing) or all with a wait of `seconds_per_step` before each.
inline constexpr int SPLASH_STEPS = 44;
void splash_progress_step(int step);
void splash_progress_bar(float seconds_per_step);
// What every editor's window procedure does first: the standard message tracking, and a menu
// command made current in the main window (not raised over the program's other windows) and handed to
// the program's `handlemenu`. Returns the window's index.
int editor_window_message(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam,
                          void (*handlemenu)(int item));

// The exit status of a fatal exit; the normal Exit leaves with 0, or with
// FAILED_SAVE_EXIT_STATUS once MACIBM_note_failed_save() was called (a save the user was told of
// failed on the way out).
inline constexpr int FATAL_EXIT_STATUS = 1;
inline constexpr int FAILED_SAVE_EXIT_STATUS = 3;
// Notes a save that failed on the way out (the save itself has logged and shown why): a line in
// the log, and the normal Exit ends with FAILED_SAVE_EXIT_STATUS.
void MACIBM_note_failed_save();
// Opens the program's log "Error.out" in the start folder; where that cannot be written (or
// something other than a file stands there), in the program's own folder under the configuration
// folder. Programs started from one folder share its log: each appends, and the log starts empty
// only when no other running program holds it. MACIBM_init calls it first.
void open_program_log(const char* main_name);
// The log's path when the start folder could not take it (the program's folder under the
// configuration folder); empty while it is "Error.out" in the start folder.
const std::string& log_moved_to();
