// The message queue, window procedures and keyboard codes.
#pragma once
#include <cstdint>
#include "plat_window.h"

// Messages the programs handle. Mouse messages carry the client x in the low 16 bits of
// lparam and y in the high 16 bits; they go to the window under the pointer, except that from a
// press until every button is up they all go to the pressed window, kept inside its client area.
// MSG_KEYDOWN carries a virtual-key code in wparam (bit 30 of lparam set for auto-repeats) and
// goes to the top window; MSG_CHAR follows a key that types a character and carries that
// character (printable ASCII) in wparam, to the same window: a key code is never a character, so
// text entry takes MSG_CHAR only and editing keys from MSG_KEYDOWN; MSG_COMMAND carries the menu command id in wparam; MSG_MOVE, posted
// when a caption drag ends, carries the client area's new top-left screen corner in lparam.
enum plat_message : unsigned {
  MSG_NULL = 0,
  MSG_DESTROY = 0x0002,
  MSG_MOVE = 0x0003,
  MSG_PAINT = 0x000F,
  MSG_CLOSE = 0x0010,
  MSG_QUIT = 0x0012,
  MSG_KEYDOWN = 0x0100,
  MSG_KEYUP = 0x0101,
  MSG_CHAR = 0x0102,
  MSG_COMMAND = 0x0111,
  MSG_MOUSEMOVE = 0x0200,
  MSG_LBUTTONDOWN = 0x0201,
  MSG_LBUTTONUP = 0x0202,
  MSG_RBUTTONDOWN = 0x0204,
  MSG_RBUTTONUP = 0x0205
};

// Virtual-key codes: letters and digits are their upper-case ASCII codes.
enum plat_vkey : unsigned {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_PAUSE = 0x13, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
  VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6,
  VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_MULTIPLY, VK_ADD, VK_SEPARATOR, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
  VK_OEM_1 = 0xBA,       // ;
  VK_OEM_PLUS = 0xBB,    // =
  VK_OEM_COMMA = 0xBC,   // ,
  VK_OEM_MINUS = 0xBD,   // -
  VK_OEM_PERIOD = 0xBE,  // .
  VK_OEM_2 = 0xBF,       // /
  VK_OEM_3 = 0xC0,       // `
  VK_OEM_4 = 0xDB,       // [
  VK_OEM_5 = 0xDC,       // backslash
  VK_OEM_6 = 0xDD,       // ]
  VK_OEM_7 = 0xDE        // '
};

struct plat_msg {
  plat_hwnd wind;
  unsigned message;
  uintptr_t wparam;
  intptr_t lparam;
};

typedef intptr_t (*plat_wndproc)(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam);

// The one window class: every window's messages go to `proc`. False when a class is already registered.
bool plat_register_class(const char* name, plat_wndproc proc);
void plat_unregister_class(const char* name);

// The menu command that closing the main window or a quit request from the desktop takes.
void plat_set_exit_command(int command_id);

// As if the desktop asked the program to quit: once the main window exists, its exit command
// (or MSG_QUIT) is posted at the next peek or wait. May be called before the window exists.
void plat_request_quit();

// Takes waiting input from the window system into the queue, then the first queued message.
// Returns false when the queue is empty. `remove` false leaves the message queued.
bool plat_peek_message(plat_msg* msg, bool remove);
// Waits for the next message; returns false when it is MSG_QUIT.
bool plat_get_message(plat_msg* msg);
// Calls the window procedure with the message; returns its result.
intptr_t plat_dispatch_message(const plat_msg* msg);
// Appends a message to the queue.
void plat_post_message(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam);
void plat_post_quit(int code);
// Calls the window procedure now and returns its result.
intptr_t plat_send_message(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam);
// What a window procedure does with what it does not handle: a closed main window takes the
// exit command, another closed window is destroyed; everything else is ignored.
intptr_t plat_def_window_proc(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam);

// Painting: the target to draw into while handling MSG_PAINT, and its end.
plat_dc plat_begin_paint(plat_hwnd wind);
void plat_end_paint(plat_hwnd wind);

// True while Shift is held.
bool plat_shift_down();

// Tests and tools: feeds input as if it came from the window system (the layer's own handling of
// chrome, menus and capture applies). Mouse coordinates are screen pixels. The input is queued
// and acted on at the next plat_peek_message (or by a modal loop already running), so a whole
// sequence, e.g. a click on the menu bar and then on an item, can be queued before it runs.
// `alt` holds Alt with the key (Alt+letter opens a bar menu, Alt+F4 closes the top window), `ctrl` Ctrl.
void plat_inject_mouse(unsigned message, int screen_x, int screen_y);
void plat_inject_key(unsigned vkey, bool shift, bool alt = false, bool ctrl = false);
// A press of keypad key `digit` (0..9) as the window system reports it, with NumLock on (the
// digit it types follows) or off (reported as the navigation key printed under the digit).
void plat_inject_keypad_digit(int digit, bool numlock);
