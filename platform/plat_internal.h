// Shared state of the layer's own modules. Nothing above the platform layer includes this.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "plat_box.h"
#include "plat_menu.h"
#include "plat_msg.h"
#include "plat_surface.h"
#include "plat_sys.h"
#include "plat_video.h"
#include "plat_window.h"

// The layer's own palette entries (0..10, 246..255): the suite never sets them, so chrome,
// menus, boxes and the chooser keep their colours through every palette rebuild.
enum plat_colour : uint8_t {
  PLAT_C_BLACK = 0,
  PLAT_C_DARK = 1,    // outer shadow of raised edges
  PLAT_C_SHADOW = 2,  // inner shadow, greyed text
  PLAT_C_FACE = 3,    // frames, menus, buttons
  PLAT_C_LIGHT = 4,   // inner light edge
  PLAT_C_WHITE = 5,
  PLAT_C_CAPTION = 6,       // caption of the active window
  PLAT_C_CAPTION_IDLE = 7,  // caption of the other windows
  PLAT_C_SELECTED = 8,      // highlighted menu item, selected list row
  PLAT_C_IDLE_TEXT = 9,     // title text of an inactive caption
  PLAT_C_ICON = 10,         // information and question icons
  PLAT_C_FIELD = 246,       // background of edit fields and lists
  PLAT_C_FOLDER = 247,      // folder symbols of the chooser
  PLAT_C_FOLDER_EDGE = 248
};

// ---- screen (plat_screen.cpp)
extern plat_rgb plat_palette[256];
bool plat_screen_open(bool headless, const char* title);
void plat_screen_close();
void plat_screen_title(const char* title);
// Something on the screen changed: the next present composes again.
void plat_mark_dirty();
// Presents when at least `min_gap_ms` passed since the last present.
void plat_present_every(uint32_t min_gap_ms);
// The window system asked for a redraw of what is already composed.
void plat_screen_exposed();
plat_dc plat_screen_dc(uint8_t* indices);

// ---- drawing helpers for chrome (plat_draw.cpp); rectangles right/bottom exclusive
void plat_fill(plat_dc* dc, int x1, int y1, int x2, int y2, uint8_t colour);
void plat_hline(plat_dc* dc, int x1, int x2, int y, uint8_t colour);  // x1..x2 inclusive
void plat_vline(plat_dc* dc, int x, int y1, int y2, uint8_t colour);  // y1..y2 inclusive
void plat_line(plat_dc* dc, int x0, int y0, int x1, int y1, uint8_t colour);
void plat_outline(plat_dc* dc, int x1, int y1, int x2, int y2, uint8_t colour);
// Two-pixel edge: raised (buttons, frames) or sunken (fields, pressed buttons).
void plat_edge(plat_dc* dc, int x1, int y1, int x2, int y2, bool raised);
void plat_button(plat_dc* dc, plat_rect r, const char* label, bool pressed, bool focused);
// Caption strip with title and, when `close_box`, the close box at its right end.
void plat_caption(plat_dc* dc, plat_rect r, const char* title, bool active, bool close_box, bool close_pressed);
plat_rect plat_caption_close_rect(plat_rect caption);
void plat_filled_circle(plat_dc* dc, int cx, int cy, int radius, uint8_t colour);
// Narrows the clip of `dc` to r (screen compose) and returns the old clip.
plat_rect plat_push_clip(plat_dc* dc, plat_rect r);
bool plat_in_rect(plat_rect r, int x, int y);
plat_rect plat_make_rect(int left, int top, int right, int bottom);

// ---- text (plat_font.cpp)
bool plat_font_open();
void plat_font_close();
int plat_font_height(plat_font font);
int plat_font_ascent(plat_font font);
// Menu and button labels: '&' marks the next character as mnemonic (underlined), "&&" is '&'.
std::string plat_label_text(const std::string& label);
char plat_label_mnemonic(const std::string& label);  // upper case, 0 when none
int plat_label_width(plat_font font, const std::string& label);
void plat_label(plat_dc* dc, plat_font font, int x, int y, const std::string& label, int colour);

// ---- windows (plat_window.cpp)
struct plat_window_rec {
  plat_hwnd handle = 0;
  std::string title;
  plat_frame frame = PLAT_FRAME_POPUP;
  bool has_menu = false;
  int x = 0, y = 0, w = 0, h = 0;  // outer rectangle
  int client_x = 0, client_y = 0;  // client origin inside the outer rectangle
  int client_w = 0, client_h = 0;
  std::shared_ptr<std::vector<uint8_t>> pixels;
  plat_menu menu_bar = 0;
  bool destroying = false;
};
// Windows bottom to top.
extern std::vector<std::unique_ptr<plat_window_rec>> plat_windows;
plat_window_rec* plat_find_window(plat_hwnd wind);
plat_window_rec* plat_top_window();
plat_hwnd plat_main_window();
enum plat_hit { PLAT_HIT_NOWHERE, PLAT_HIT_CLIENT, PLAT_HIT_CAPTION, PLAT_HIT_CLOSE, PLAT_HIT_MENUBAR, PLAT_HIT_FRAME };
plat_hit plat_hit_test(int x, int y, plat_window_rec** found);
plat_rect plat_caption_rect(const plat_window_rec& win);
plat_rect plat_menubar_rect(const plat_window_rec& win);
void plat_draw_windows(plat_dc* screen);
void plat_windows_clear();
// Close box pressed and not yet released (drawn pressed).
extern plat_hwnd plat_close_pressed;

// ---- menus (plat_menu.cpp)
void plat_draw_menu_bar(plat_dc* screen, const plat_window_rec& win);
// Starts modal tracking of a window's bar: by a mouse press at (x, y) on the bar, or from the
// keyboard (F10 with `mnemonic` 0, Alt+letter with the letter).
void plat_track_menu_mouse(plat_hwnd wind, int x, int y);
void plat_track_menu_keys(plat_hwnd wind, char mnemonic);
bool plat_menu_has_mnemonic(plat_menu bar, char mnemonic);
void plat_menus_clear();

// ---- input and modal loops (plat_msg.cpp)
enum plat_input_kind {
  PLAT_IN_MOVE,
  PLAT_IN_DOWN,
  PLAT_IN_UP,
  PLAT_IN_WHEEL,
  PLAT_IN_KEY,
  PLAT_IN_KEYUP,
  PLAT_IN_TEXT,
  PLAT_IN_QUIT
};
struct plat_input {
  plat_input_kind kind = PLAT_IN_MOVE;
  int x = 0, y = 0;   // screen pixels (mouse)
  int button = 1;     // 1 left, 2 right
  int wheel = 0;      // lines, positive away from the user
  unsigned vkey = 0;  // virtual key
  bool shift = false, ctrl = false, alt = false, repeat = false;
  char text[32] = {};  // UTF-8 of typed characters
};
// Takes waiting window-system events into the input queue.
void plat_pump_input();
void plat_queue_input(const plat_input& in);
// Puts input a modal loop took but had no use for back at the head of the queue.
void plat_return_input(const plat_input& in);
void plat_input_clear();
extern int plat_mouse_x, plat_mouse_y;

// A modal overlay: drawn over everything, takes all input until `done`.
struct plat_modal {
  void (*draw)(plat_dc* screen) = nullptr;
  void (*input)(const plat_input& in) = nullptr;
  void (*cancel)() = nullptr;  // headless with no input left
  bool done = false;
};
void plat_run_modal(plat_modal* modal);
void plat_draw_modals(plat_dc* screen);
// A quit request not yet turned into the exit command: it waits for the main window and for
// the end of any modal loop.
extern bool plat_quit_pending;

void plat_messages_clear();
void plat_post_internal(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam);
void plat_drop_messages_for(plat_hwnd wind);

// ---- surfaces, boxes, chooser
std::vector<std::string> plat_wrap_text(plat_font font, const std::string& text, int width);
void plat_surfaces_clear();
void plat_boxes_clear();
bool plat_initialised();
// Runs `work` with the process's error output sent nowhere (the audio and speech libraries write
// their own complaints there) and returns its result.
bool plat_without_stderr(bool (*work)());
