// The message queue: input from the window system translated into window messages, the
// layer's own handling of captions, close boxes and the menu bar, and the modal loops.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "plat_internal.h"

// The last pointer position seen, in screen coordinates. Wheel events and made-up button releases
// carry no position of their own and take this one, so the modal loop must keep it up to date as
// well as route_mouse.
int plat_mouse_x = 0, plat_mouse_y = 0;
// A quit request that could not be acted on yet, because a modal loop was running or there was no
// main window. process_input turns it into post_exit once both conditions clear.
bool plat_quit_pending = false;

// Shift is stored beside the message so that plat_shift_down can answer for the moment of the key
// press, even if the program takes the message much later.
struct queued_msg {
  plat_msg msg;
  int shift;  // Shift state with an input message, -1 for others
};
// Second stage of two: process_input moves entries from input_queue, routed to a window, into this
// queue, and the program reads from here.
static std::deque<queued_msg> msg_queue;
static std::deque<plat_input> input_queue;
// When the queue is this long, plat_queue_input throws away the oldest entry to make room for the
// newest.
static constexpr size_t INPUT_LIMIT = 4096;

static std::string class_name;
// One class can be registered at a time. Null means none, and then dispatching and sending return
// 0 without calling anything.
static plat_wndproc class_proc = nullptr;
// Command sent to the main window in place of a quit message; 0 means there is none.
static int exit_command = 0;
static bool shift_state = false;

// Pointer state: the window that got a press keeps the mouse until every button is up.
static plat_hwnd capture_window = 0;
// Bit 1 is the left button and bit 2 the right, so 3 means both are held. The capture ends when
// this reaches 0.
static int capture_buttons = 0;
static plat_hwnd drag_window = 0;
// Drag offsets are the pointer's distance from the window's corner at the press; the start
// position lets end_drag tell a real move from a mere click on the caption.
static int drag_dx = 0, drag_dy = 0, drag_start_x = 0, drag_start_y = 0;

// Running modal loops, innermost last, which is also the drawing order. The pointers are borrowed
// from the callers of plat_run_modal. While this is not empty, process_input routes nothing, so
// the windows below get no input.
static std::vector<plat_modal*> modal_stack;

// ---- queue

static void post_with_shift(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam, int shift) {
  msg_queue.push_back({{wind, message, wparam, lparam}, shift});
}

void plat_post_internal(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  post_with_shift(wind, message, wparam, lparam, -1);
}

// Window 0 is let through for messages that belong to no window; any other handle must exist at
// the time of posting.
void plat_post_message(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (wind != 0 && !plat_find_window(wind)) return;
  plat_post_internal(wind, message, wparam, lparam);
}

// The quit message joins the end of the queue, so what was posted earlier is still handled first.
void plat_post_quit(int code) { plat_post_internal(0, MSG_QUIT, static_cast<uintptr_t>(code), 0); }

// Besides removing queued messages, this lets go of the mouse capture and the caption drag, so
// later input is not routed through the handle.
void plat_drop_messages_for(plat_hwnd wind) {
  msg_queue.erase(
      std::remove_if(msg_queue.begin(), msg_queue.end(), [&](const queued_msg& q) { return q.msg.wind == wind; }),
      msg_queue.end());
  if (capture_window == wind) capture_window = 0, capture_buttons = 0;
  if (drag_window == wind) drag_window = 0;
}

// Resets messages, the class and the pointer state, but leaves input_queue alone; plat_input_clear
// empties that one.
void plat_messages_clear() {
  msg_queue.clear();
  class_proc = nullptr;
  class_name.clear();
  exit_command = 0;
  capture_window = drag_window = 0;
  capture_buttons = 0;
  shift_state = false;
  plat_quit_pending = false;
}

void plat_input_clear() { input_queue.clear(); }

// The entry goes to the front so that it is the next one read. The end of plat_run_modal relies on
// this: a key handed back hides the text behind it, which therefore survives.
void plat_return_input(const plat_input& in) { input_queue.push_front(in); }

// Fails while another class is registered, so plat_unregister_class has to come first. A null name
// is stored as an empty one.
bool plat_register_class(const char* name, plat_wndproc proc) {
  if (class_proc || !proc) return false;
  class_name = name ? name : "";
  class_proc = proc;
  return true;
}

void plat_unregister_class(const char* name) {
  if (class_name == (name ? name : "")) {
    class_proc = nullptr;
    class_name.clear();
  }
}

void plat_set_exit_command(int command_id) { exit_command = command_id; }

// What the desktop's quit request and the main window's close box ask for.
static void post_exit() {
  plat_hwnd main = plat_main_window();
  // With an exit command set, no quit message is posted here: the main window gets the command and
  // its procedure decides what follows.
  if (exit_command && main)
    plat_post_internal(main, MSG_COMMAND, static_cast<uintptr_t>(exit_command), 0);
  else
    plat_post_quit(0);
}

// ---- input from the window system

// Keys by their symbol; letters, digits and function keys are ranges.
static const struct {
  SDL_Keycode key;
  unsigned vk;
} keycode_table[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Keys whose symbol the keyboard layout moves: taken by their place on a US keyboard.
static const struct {
  SDL_Scancode code;
  unsigned vk;
} scancode_table[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},      {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},      {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},  {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},          {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},  {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_5}, {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

// The ranges work by offset: SDLK_c is 2 past SDLK_a and gives 'A' + 2, which is 'C'. Zero means
// the symbol is unknown and lets plat_vkey_of try the next table.
static unsigned vkey_from_keycode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<unsigned>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<unsigned>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<unsigned>(key - SDLK_F1);
  for (const auto& k : keycode_table)
    if (k.key == key) return k.vk;
  return 0;
}

// Reached when the symbol is in no table. On a German layout the key right of L yields an umlaut,
// which has no entry, but its place is SDL_SCANCODE_SEMICOLON, so it becomes VK_OEM_1.
static unsigned vkey_from_scancode(SDL_Scancode code) {
  for (const auto& k : scancode_table)
    if (k.code == code) return k.vk;
  return 0;
}

// Keypad keys by their place on the keyboard, whatever NumLock says: keypad 8 is keypad 8, never
// the arrow the desktop makes of it with NumLock off.
static unsigned vkey_from_keypad(SDL_Scancode code) {
  // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 needs its own case below. Keypad 8
  // gives VK_NUMPAD1 + 7.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (code - SDL_SCANCODE_KP_1);
  switch (code) {
    case SDL_SCANCODE_KP_0:
      return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD:
      return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE:
      return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
      return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
      return VK_ADD;
    // Keypad Enter is not told apart from the main Return key.
    case SDL_SCANCODE_KP_ENTER:
      return VK_RETURN;
    default:
      return 0;
  }
}

// The keypad must be tried first: keypad 8 reported with the symbol SDLK_UP would otherwise match
// the symbol table and become VK_UP. The result is 0 when all three lookups fail.
static unsigned plat_vkey_of(const SDL_Keysym& key) {
  unsigned vk = vkey_from_keypad(key.scancode);
  if (!vk) vk = vkey_from_keycode(key.sym);
  if (!vk) vk = vkey_from_scancode(key.scancode);
  return vk;
}

void plat_queue_input(const plat_input& in) {
  if (input_queue.size() >= INPUT_LIMIT) input_queue.pop_front();
  input_queue.push_back(in);
}

// The desktop took the focus away while a button was held: its release would never come, so
// it is made up here and reaches the window that got the press.
static void release_held_buttons() {
  if (plat_close_pressed) {
    plat_close_pressed = 0;  // a close box released elsewhere does nothing
    plat_mark_dirty();
  }
  // A caption drag starts with the left button, so it counts as bit 1 even though it takes no
  // capture.
  int held = capture_buttons | (drag_window ? 1 : 0);
  for (int button = 1; button <= 2; ++button) {
    if (!(held & button)) continue;
    plat_input up;
    up.kind = PLAT_IN_UP;
    up.button = button;
    up.x = plat_mouse_x;
    up.y = plat_mouse_y;
    // The release goes through the queue, behind input already waiting, so route_mouse ends the
    // drag or capture exactly as for a real release.
    plat_queue_input(up);
  }
}

// Turns one SDL event into at most one queued input. Cases that return early queue nothing
// themselves, apart from a lost focus, which may queue releases.
static void translate_event(const SDL_Event& e) {
  plat_input in;
  switch (e.type) {
    case SDL_QUIT:
      in.kind = PLAT_IN_QUIT;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        plat_screen_exposed();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_held_buttons();
      return;
    case SDL_MOUSEMOTION:
      // A hidden cursor is shown again as soon as the mouse really moves.
      if (SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE) SDL_ShowCursor(SDL_ENABLE);
      in.kind = PLAT_IN_MOVE;
      in.x = e.motion.x;
      in.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return;
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? PLAT_IN_DOWN : PLAT_IN_UP;
      // SDL's button numbers are mapped to 1 and 2, which double as the bits of capture_buttons.
      in.button = e.button.button == SDL_BUTTON_LEFT ? 1 : 2;
      in.x = e.button.x;
      in.y = e.button.y;
      break;
    case SDL_MOUSEWHEEL:
      in.kind = PLAT_IN_WHEEL;
      // SDL reports a flipped wheel with the opposite sign, so it is turned back to give both
      // settings the same direction.
      in.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      in.x = plat_mouse_x;
      in.y = plat_mouse_y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = e.type == SDL_KEYDOWN ? PLAT_IN_KEY : PLAT_IN_KEYUP;
      in.vkey = plat_vkey_of(e.key.keysym);
      if (!in.vkey) return;
      in.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      // For the Shift key itself the event decides, not the modifier flags: a press counts as
      // Shift down and a release as Shift up.
      if (in.vkey == VK_SHIFT) in.shift = e.type == SDL_KEYDOWN;
      in.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      in.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      in.repeat = e.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      in.kind = PLAT_IN_TEXT;
      // Text longer than the buffer is cut, and the result always ends in a zero.
      std::snprintf(in.text, sizeof in.text, "%s", e.text.text);
      break;
    default:
      return;
  }
  plat_queue_input(in);
}

// Only collects: events land in input_queue and are routed later by process_input or handed to a
// modal loop.
void plat_pump_input() {
  if (!plat_initialised()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) translate_event(e);
}

// ---- routing outside modal loops

static intptr_t client_lparam(const plat_window_rec& win, int x, int y, bool clamp) {
  // The client area starts at an offset inside the window, so both the window's corner and that
  // offset are subtracted.
  int cx = x - (win.x + win.client_x), cy = y - (win.y + win.client_y);
  if (clamp) {
    // The inner maximum keeps the upper bound at 0 or more for an empty client area; std::clamp
    // needs its lower bound not to exceed the upper one.
    cx = std::clamp(cx, 0, std::max(win.client_w - 1, 0));
    cy = std::clamp(cy, 0, std::max(win.client_h - 1, 0));
  }
  // x fills the low 16 bits and y the next 16: x 5 and y 2 give 0x20005. A negative coordinate
  // keeps its low 16 bits, so -1 becomes 0xFFFF and the reader must sign-extend it.
  return static_cast<intptr_t>((static_cast<unsigned>(cx) & 0xFFFFu) | ((static_cast<unsigned>(cy) & 0xFFFFu) << 16));
}

// Moves are not piled up: a move waiting last in the queue for the same window takes the new
// position, so a program that handles one message per pass still keeps up with the mouse.
static void post_move(plat_hwnd wind, intptr_t lparam) {
  // Only the last message may be changed. Updating an earlier move would carry the new position
  // ahead of a click posted in between.
  if (!msg_queue.empty() && msg_queue.back().msg.wind == wind && msg_queue.back().msg.message == MSG_MOUSEMOVE) {
    msg_queue.back().msg.lparam = lparam;
    return;
  }
  plat_post_internal(wind, MSG_MOUSEMOVE, 0, lparam);
}

static unsigned button_message(int button, bool down) {
  if (button == 2) return down ? MSG_RBUTTONDOWN : MSG_RBUTTONUP;
  return down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP;
}

static void end_drag() {
  plat_window_rec* win = plat_find_window(drag_window);
  // Cleared before the checks, so the drag is over even when the window has gone or has not moved.
  drag_window = 0;
  if (!win || (win->x == drag_start_x && win->y == drag_start_y)) return;
  // MSG_MOVE reports the corner of the client area on the screen, not that of the frame, packed in
  // the same way as mouse positions.
  int cx = win->x + win->client_x, cy = win->y + win->client_y;
  plat_post_internal(
      win->handle, MSG_MOVE, 0,
      static_cast<intptr_t>((static_cast<unsigned>(cx) & 0xFFFFu) | ((static_cast<unsigned>(cy) & 0xFFFFu) << 16)));
}

static void drag_to(int x, int y) {
  plat_window_rec* win = plat_find_window(drag_window);
  if (!win) return;
  // Keep part of the caption on the screen so that the window can always be dragged back.
  int nx = std::clamp(x - drag_dx, 40 - win->w, PLAT_SCREEN_W - 40);
  // The top edge may leave the screen by the border's width and can sink until border and caption
  // just fit above the bottom. Sideways 40 pixels stay visible: a window 200 wide stops at x -160.
  int ny = std::clamp(y - drag_dy, -PLAT_BORDER, PLAT_SCREEN_H - PLAT_BORDER - PLAT_CAPTION_H);
  if (nx != win->x || ny != win->y) plat_move_window(win->handle, nx, ny);
}

// The main window's box asks the program to exit. Other windows get MSG_CLOSE, which
// plat_def_window_proc answers by destroying them, so a window procedure can refuse by handling it
// itself.
static void close_window_by_box(plat_window_rec* win) {
  if (win->handle == plat_main_window())
    post_exit();
  else
    plat_post_internal(win->handle, MSG_CLOSE, 0, 0);
}

// The order of the checks sets who owns the mouse: a caption drag first, then a pressed close box,
// then the capturing window, and only after these whatever lies under the pointer.
static void route_mouse(const plat_input& in) {
  plat_mouse_x = in.x;
  plat_mouse_y = in.y;
  int bit = in.button == 2 ? 2 : 1;
  plat_window_rec* win = nullptr;
  if (in.kind == PLAT_IN_MOVE) {
    if (drag_window) return drag_to(in.x, in.y);
    if (plat_close_pressed) return;
    if (plat_window_rec* held = plat_find_window(capture_window)) {
      // Positions are clamped while a button is held, so a window dragged out of sees its own edge
      // rather than coordinates outside its client area.
      post_move(held->handle, client_lparam(*held, in.x, in.y, true));
      return;
    }
    if (plat_hit_test(in.x, in.y, &win) == PLAT_HIT_CLIENT)
      post_move(win->handle, client_lparam(*win, in.x, in.y, false));
    return;
  }
  if (in.kind == PLAT_IN_DOWN) {
    if (drag_window || plat_close_pressed) return;
    if (plat_window_rec* held = plat_find_window(capture_window)) {
      // A second button pressed during a capture belongs to the same window, wherever the pointer
      // is.
      capture_buttons |= bit;
      plat_post_internal(held->handle, button_message(in.button, true), 0, client_lparam(*held, in.x, in.y, true));
      return;
    }
    switch (plat_hit_test(in.x, in.y, &win)) {
      case PLAT_HIT_CLIENT:
        // The press takes the capture, so later moves and the release reach this window even when
        // they happen outside it.
        capture_window = win->handle;
        capture_buttons = bit;
        plat_post_internal(win->handle, button_message(in.button, true), 0, client_lparam(*win, in.x, in.y, false));
        break;
      case PLAT_HIT_MENUBAR:
        if (in.button == 1) plat_track_menu_mouse(win->handle, in.x, in.y);
        break;
      case PLAT_HIT_CAPTION:
        plat_raise_window(win->handle);
        if (in.button == 1) {
          drag_window = win->handle;
          // Pressing at x 130 in a window at 100 stores 30; when the pointer reaches 150, drag_to
          // puts the window at 120.
          drag_dx = in.x - win->x;
          drag_dy = in.y - win->y;
          drag_start_x = win->x;
          drag_start_y = win->y;
        }
        break;
      case PLAT_HIT_CLOSE:
        plat_raise_window(win->handle);
        if (in.button == 1) {
          // The press is merely remembered. Closing is decided on release, so the user can still
          // slide off the box to change their mind.
          plat_close_pressed = win->handle;
          plat_mark_dirty();
        }
        break;
      case PLAT_HIT_FRAME:
        plat_raise_window(win->handle);
        break;
      case PLAT_HIT_NOWHERE:
        break;
    }
    return;
  }
  if (in.kind == PLAT_IN_UP) {
    if (drag_window) {
      // Releases of the right button are swallowed during a drag and do not end it.
      if (in.button == 1) end_drag();
      return;
    }
    if (plat_close_pressed) {
      if (in.button != 1) return;
      // Looked up again, since the window may have been destroyed between press and release.
      plat_window_rec* pressed = plat_find_window(plat_close_pressed);
      plat_close_pressed = 0;
      plat_mark_dirty();
      if (pressed && plat_hit_test(in.x, in.y, &win) == PLAT_HIT_CLOSE && win == pressed) close_window_by_box(pressed);
      return;
    }
    if (plat_window_rec* held = plat_find_window(capture_window)) {
      capture_buttons &= ~bit;
      // With both buttons down the bits are 3; letting go of the left leaves 2 and the capture
      // stays until the right is up too.
      if (capture_buttons == 0) capture_window = 0;
      plat_post_internal(held->handle, button_message(in.button, false), 0, client_lparam(*held, in.x, in.y, true));
      return;
    }
    // No living window holds the capture here, so a stale handle is cleared and the release goes
    // to the client area under the pointer, if there is one.
    capture_window = 0;
    if (plat_hit_test(in.x, in.y, &win) == PLAT_HIT_CLIENT)
      plat_post_internal(win->handle, button_message(in.button, false), 0, client_lparam(*win, in.x, in.y, false));
  }
}

// Gives 0 unless the main window exists, was made with a menu and has a bar attached, so callers
// may use the bar without checking again.
static plat_hwnd menu_window() {
  plat_window_rec* main = plat_find_window(plat_main_window());
  return main && main->has_menu && main->menu_bar ? main->handle : 0;
}

// A key with Alt or Ctrl is a command, never typing: a character the desktop makes of it is dropped.
static bool command_key_last = false;

static void route_key(const plat_input& in) {
  plat_window_rec* top = plat_top_window();
  // Remembered from each key press, because the text it produces arrives as a separate input that
  // route_text then has to drop.
  if (in.kind == PLAT_IN_KEY) command_key_last = in.alt || in.ctrl;
  if (in.kind == PLAT_IN_KEY) {
    // F10 opens the bar without choosing a letter, hence the 0. Ahead of the Alt check, it is
    // taken even when Alt is held.
    if (in.vkey == VK_F10 && !in.shift && !in.ctrl) {
      if (plat_hwnd bar = menu_window()) plat_track_menu_keys(bar, 0);
      return;
    }
    if (in.alt) {
      // Keys with Alt belong to the system: the close key and the menu bar's letters.
      if (in.vkey == VK_F4 && top) {
        close_window_by_box(top);
      } else if (plat_hwnd bar = menu_window()) {
        bool letter = (in.vkey >= 'A' && in.vkey <= 'Z') || (in.vkey >= '0' && in.vkey <= '9');
        plat_window_rec* holder = plat_find_window(bar);
        if (letter && plat_menu_has_mnemonic(holder->menu_bar, static_cast<char>(in.vkey)))
          plat_track_menu_keys(bar, static_cast<char>(in.vkey));
      }
      // Nothing typed with Alt reaches a window as MSG_KEYDOWN, whether or not a menu took it.
      return;
    }
    if (in.vkey == VK_MENU) return;
    // Bit 30 of the last parameter marks an auto-repeated key, as in Windows key messages.
    if (top) post_with_shift(top->handle, MSG_KEYDOWN, in.vkey, in.repeat ? (1 << 30) : 0, in.shift ? 1 : 0);
    return;
  }
  if (in.kind == PLAT_IN_KEYUP && top && !in.alt && in.vkey != VK_MENU)
    post_with_shift(top->handle, MSG_KEYUP, in.vkey, 0, in.shift ? 1 : 0);
}

// Typed text: one character message per printable character, to the window the keys go to.
static void route_text(const plat_input& in) {
  plat_window_rec* top = plat_top_window();
  if (!top || command_key_last) return;
  for (const char* p = in.text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Text arrives as UTF-8, whose multi-byte characters consist of bytes from 0x80 up, so they
    // are dropped whole. Control characters are dropped as well; Return and Tab reach the program
    // as key messages alone.
    if (c >= 0x20 && c < 0x7F) plat_post_internal(top->handle, MSG_CHAR, c, 0);
  }
}

static void route_input(const plat_input& in) {
  switch (in.kind) {
    case PLAT_IN_MOVE:
    case PLAT_IN_DOWN:
    case PLAT_IN_UP:
      route_mouse(in);
      break;
    case PLAT_IN_KEY:
    case PLAT_IN_KEYUP:
      route_key(in);
      break;
    case PLAT_IN_QUIT:
      if (plat_main_window())
        post_exit();
      else
        plat_quit_pending = true;
      break;
    case PLAT_IN_TEXT:
      route_text(in);
      break;
    // Outside modal loops the wheel is ignored; inside one the modal gets it through its input
    // call.
    case PLAT_IN_WHEEL:
      break;
  }
}

void plat_request_quit() { plat_quit_pending = true; }

static void process_input() {
  // A quit request waits for the main window and for any modal loop to end.
  if (plat_quit_pending && modal_stack.empty() && plat_main_window()) {
    plat_quit_pending = false;
    post_exit();
  }
  while (!input_queue.empty() && modal_stack.empty()) {
    plat_input in = input_queue.front();
    // Removed before routing, so that code called from route_input which reads the queue itself
    // does not meet the same input again.
    input_queue.pop_front();
    route_input(in);
  }
}

// ---- modal loops

void plat_run_modal(plat_modal* modal) {
  if (!modal) return;
  // A press in progress ends here; its window still gets the release once the loop is over.
  plat_hwnd held = capture_window;
  // Kept locally because the capture is cleared for the duration of the loop; the missing releases
  // are posted from these bits at the end.
  int held_buttons = capture_buttons;
  capture_window = 0;
  capture_buttons = 0;
  // Ending the drag here still posts MSG_MOVE if the window had moved.
  if (drag_window) end_drag();
  if (plat_close_pressed) plat_close_pressed = 0;
  modal_stack.push_back(modal);
  plat_mark_dirty();
  // Tells after the loop whether the last input taken was a key press, whose character may still
  // be waiting at the front of the queue.
  bool last_was_key = false;
  while (!modal->done) {
    plat_pump_input();
    if (!input_queue.empty()) {
      plat_input in = input_queue.front();
      input_queue.pop_front();
      last_was_key = in.kind == PLAT_IN_KEY;
      if (in.kind == PLAT_IN_QUIT) {
        // A quit request does not end the modal; it waits in the flag until process_input runs
        // with no modal left.
        plat_quit_pending = true;
        continue;
      }
      if (in.kind == PLAT_IN_MOVE || in.kind == PLAT_IN_DOWN || in.kind == PLAT_IN_UP) {
        // route_mouse does not run during the loop, so the position is recorded here; the releases
        // posted afterwards use it.
        plat_mouse_x = in.x;
        plat_mouse_y = in.y;
      }
      modal->input(in);
      plat_mark_dirty();
      continue;
    }
    // Checked only once the queue is empty, so injected input is fully played to the modal before
    // it is cancelled.
    if (plat_headless() || !plat_initialised()) {
      // Nobody can answer: the modal ends as if cancelled.
      if (modal->cancel) modal->cancel();
      // Set here as well, so the loop ends even if the modal has no cancel function or its cancel
      // leaves the flag alone.
      modal->done = true;
      break;
    }
    plat_present_every(0);
    // Sleeps until an event comes or 15 ms pass. With a null argument SDL leaves the event in its
    // queue for the next pump.
    SDL_WaitEventTimeout(nullptr, 15);
  }
  // The key that ended the loop was the modal's (a menu letter, a box's answer): the character it
  // typed is the modal's too. A key handed back keeps its character.
  if (last_was_key && !input_queue.empty() && input_queue.front().kind == PLAT_IN_TEXT) input_queue.pop_front();
  modal_stack.erase(std::find(modal_stack.begin(), modal_stack.end(), modal));
  plat_mark_dirty();
  // The window is looked up again because it may have been destroyed during the loop; then no
  // release is posted.
  if (plat_window_rec* win = plat_find_window(held)) {
    for (int button = 1; button <= 2; ++button)
      if (held_buttons & button)
        plat_post_internal(win->handle, button_message(button, false), 0,
                           client_lparam(*win, plat_mouse_x, plat_mouse_y, true));
  }
  plat_present_every(0);
}

void plat_draw_modals(plat_dc* screen) {
  for (plat_modal* modal : modal_stack)
    if (modal->draw) modal->draw(screen);
}

// ---- the program's side

bool plat_peek_message(plat_msg* msg, bool remove) {
  // Without an initialised window system the pump is skipped, but injected input and posted
  // messages still work.
  if (plat_initialised()) {
    plat_pump_input();
    plat_present_every(15);
  }
  process_input();
  if (msg_queue.empty()) return false;
  if (msg) *msg = msg_queue.front().msg;
  if (remove) {
    // Shift follows messages as they are removed: merely peeking leaves it alone, and so do
    // messages marked -1.
    if (msg_queue.front().shift >= 0) shift_state = msg_queue.front().shift != 0;
    msg_queue.pop_front();
  }
  return true;
}

// Waits for a message and returns false on MSG_QUIT, with the message filled in so the caller can
// read the exit code from its wparam.
bool plat_get_message(plat_msg* msg) {
  plat_msg local{};
  if (!msg) msg = &local;
  for (;;) {
    if (plat_peek_message(msg, true)) return msg->message != MSG_QUIT;
    // With no window system there is nothing to wait for, so a quit message is made up instead of
    // looping forever.
    if (!plat_initialised()) {
      *msg = {0, MSG_QUIT, 0, 0};
      return false;
    }
    plat_present_every(0);
    SDL_WaitEventTimeout(nullptr, 15);
  }
}

intptr_t plat_dispatch_message(const plat_msg* msg) {
  // The window may have gone since the message was read, so it is checked once more before the
  // call.
  if (!msg || !class_proc || !plat_find_window(msg->wind)) return 0;
  return class_proc(msg->wind, msg->message, msg->wparam, msg->lparam);
}

// Calls the window procedure at once, without the queue, so it overtakes messages already posted.
intptr_t plat_send_message(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  if (!class_proc || !plat_find_window(wind)) return 0;
  return class_proc(wind, message, wparam, lparam);
}

intptr_t plat_def_window_proc(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  // MSG_CLOSE is the one message with a default action. For the main window that is an exit
  // request rather than destruction.
  if (message == MSG_CLOSE && plat_find_window(wind)) {
    if (wind == plat_main_window())
      post_exit();
    else
      plat_destroy_window(wind);
  }
  return 0;
}

plat_dc plat_begin_paint(plat_hwnd wind) { return plat_get_dc(wind); }

void plat_end_paint(plat_hwnd wind) {
  if (plat_find_window(wind)) plat_mark_dirty();
}

// The Shift state of the last input message the program removed, not that of the keyboard at this
// instant.
bool plat_shift_down() { return shift_state; }

// ---- tests and tools

void plat_inject_mouse(unsigned message, int screen_x, int screen_y) {
  // Injected input joins the same queue as real input and takes effect at the next peek or modal
  // pass; messages not listed below are ignored.
  plat_input in;
  // Far beyond any window, but never near an overflow.
  in.x = std::clamp(screen_x, -(1 << 16), 1 << 16);
  in.y = std::clamp(screen_y, -(1 << 16), 1 << 16);
  switch (message) {
    case MSG_MOUSEMOVE:
      in.kind = PLAT_IN_MOVE;
      break;
    case MSG_LBUTTONDOWN:
      in.kind = PLAT_IN_DOWN;
      break;
    case MSG_LBUTTONUP:
      in.kind = PLAT_IN_UP;
      break;
    case MSG_RBUTTONDOWN:
      in.kind = PLAT_IN_DOWN;
      in.button = 2;
      break;
    case MSG_RBUTTONUP:
      in.kind = PLAT_IN_UP;
      in.button = 2;
      break;
    default:
      return;
  }
  plat_queue_input(in);
}

// The character a key types on a US keyboard, for injected keys (the window system sends its own).
static char typed_char(unsigned vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  // The digit picks its shifted symbol from the string: Shift+2 gives '@' and Shift+0 gives ')'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_OEM_1:
      return shift ? ':' : ';';
    case VK_OEM_PLUS:
      return shift ? '+' : '=';
    case VK_OEM_COMMA:
      return shift ? '<' : ',';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PERIOD:
      return shift ? '>' : '.';
    case VK_OEM_2:
      return shift ? '?' : '/';
    case VK_OEM_3:
      return shift ? '~' : '`';
    case VK_OEM_4:
      return shift ? '{' : '[';
    case VK_OEM_5:
      return shift ? '|' : '\\';
    case VK_OEM_6:
      return shift ? '}' : ']';
    case VK_OEM_7:
      return shift ? '"' : '\'';
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
    default:
      // Keys such as Return, Backspace and the arrows type nothing, so plat_inject_key queues no
      // text for them.
      return 0;
  }
}

void plat_inject_keypad_digit(int digit, bool numlock) {
  if (digit < 0 || digit > 9) return;
  // What the desktop reports for the key with NumLock off: the navigation key printed under the digit.
  static const SDL_Keycode navigation[10] = {SDLK_INSERT, SDLK_END,   SDLK_DOWN, SDLK_PAGEDOWN, SDLK_LEFT,
                                             SDLK_CLEAR,  SDLK_RIGHT, SDLK_HOME, SDLK_UP,       SDLK_PAGEUP};
  // A full SDL event is built and sent through translate_event, so the scancode lookup is
  // exercised as it would be by a real key.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  // Digit 8 gives SDL_SCANCODE_KP_1 + 7; 0 stands apart because its scancode follows that of 9.
  e.key.keysym.scancode = digit == 0 ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + digit - 1);
  e.key.keysym.sym = numlock ? SDL_GetKeyFromScancode(e.key.keysym.scancode) : navigation[digit];
  e.key.keysym.mod = numlock ? KMOD_NUM : KMOD_NONE;
  translate_event(e);
  if (numlock) {
    // SDL_Event is a union, so the key's fields are wiped before the same memory is used for text;
    // this also leaves a zero after the digit.
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    e.text.text[0] = static_cast<char>('0' + digit);
    translate_event(e);
  }
}

// Queues the press and, if the key types something, its character directly behind it, the order
// that plat_run_modal and route_text rely on. No key release is queued.
void plat_inject_key(unsigned vkey, bool shift, bool alt, bool ctrl) {
  plat_input in;
  in.kind = PLAT_IN_KEY;
  in.vkey = vkey;
  in.shift = shift;
  in.alt = alt;
  in.ctrl = ctrl;
  plat_queue_input(in);
  char c = alt || ctrl ? 0 : typed_char(vkey, shift);
  if (c) {
    plat_input text;
    text.kind = PLAT_IN_TEXT;
    text.text[0] = c;
    plat_queue_input(text);
  }
}
