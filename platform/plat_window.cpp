// Windows: rectangles on the one screen in z-order, each with a kept 8-bit client buffer and
// chrome drawn by the layer.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "plat_internal.h"

// Holds the windows in a vector whose order is the z-order: the last one is on top, drawn last and
// hit-tested first. Creation fixes the client area inside the frame and allocates its buffer;
// drawing goes into that buffer through the target from plat_get_dc. plat_draw_windows later
// paints chrome and buffers onto the screen from back to front. Changes here just mark the screen
// dirty for that later pass. Handles are looked up anew on each call, so one whose window is gone
// finds nothing.
std::vector<std::unique_ptr<plat_window_rec>> plat_windows;
plat_hwnd plat_close_pressed = 0;

// Not reset by plat_windows_clear, so a handle from before the clear does not come to name a newer
// window.
static plat_hwnd next_handle = 1;
static plat_hwnd main_handle = 0;
// Client buffers of destroyed windows are kept a while: a drawing target fetched before the
// window went away then writes into memory nobody shows instead of freed memory.
static std::deque<std::shared_ptr<std::vector<uint8_t>>> retired_buffers;
static constexpr size_t RETIRED_KEPT = 16;
// Positions are kept in a range where no sum overflows, sizes to what a buffer may take.
static constexpr int COORD_LIMIT = 1 << 14;
static constexpr int SIZE_LIMIT = 4096;

static int clamp_coord(int v) { return std::clamp(v, -COORD_LIMIT, COORD_LIMIT); }

plat_window_rec* plat_find_window(plat_hwnd wind) {
  if (wind <= 0) return nullptr;
  for (auto& w : plat_windows)
    if (w->handle == wind) return w.get();
  return nullptr;
}

plat_window_rec* plat_top_window() { return plat_windows.empty() ? nullptr : plat_windows.back().get(); }

// main_handle is left as it is when its window is destroyed; the lookup turns it into 0 here, and
// the next window created becomes the main one.
plat_hwnd plat_main_window() { return plat_find_window(main_handle) ? main_handle : 0; }

// Sends no MSG_DESTROY. The retired buffers go as well, so drawing targets fetched earlier must
// not be used after this.
void plat_windows_clear() {
  plat_windows.clear();
  retired_buffers.clear();
  main_handle = 0;
  plat_close_pressed = 0;
}

// Frame sizes of a kind: left, top (border, caption and menu bar), right, bottom.
static void frame_insets(plat_frame frame, bool has_menu, int* left, int* top, int* right, int* bottom) {
  // A popup has neither border nor caption, so its client area fills the window but for a menu bar
  // of its own height.
  if (frame == PLAT_FRAME_POPUP) {
    *left = *right = *bottom = 0;
    *top = has_menu ? PLAT_POPUP_MENUBAR_H : 0;
    return;
  }
  *left = *right = *bottom = PLAT_BORDER;
  *top = PLAT_BORDER + PLAT_CAPTION_H + (has_menu ? PLAT_MENUBAR_H : 0);
}

plat_hwnd plat_create_window(const char* title, plat_frame frame, bool has_menu, int x, int y, int w, int h) {
  // An unknown frame value is treated as a captioned window with a close button.
  if (frame != PLAT_FRAME_POPUP && frame != PLAT_FRAME_CAPTION && frame != PLAT_FRAME_CLOSE) frame = PLAT_FRAME_CLOSE;
  auto win = std::make_unique<plat_window_rec>();
  win->handle = next_handle++;
  win->title = title ? title : "";
  win->frame = frame;
  win->has_menu = has_menu;
  win->x = clamp_coord(x);
  win->y = clamp_coord(y);
  win->w = std::clamp(w, 0, SIZE_LIMIT);
  win->h = std::clamp(h, 0, SIZE_LIMIT);
  int left, top, right, bottom;
  frame_insets(frame, has_menu, &left, &top, &right, &bottom);
  win->client_x = left;
  win->client_y = top;
  // A window smaller than its frame gets an empty client area instead of a negative size; its
  // buffer is then empty and plat_get_dc returns null pixels.
  win->client_w = std::max(win->w - left - right, 0);
  win->client_h = std::max(win->h - top - bottom, 0);
  win->pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(win->client_w) * win->client_h, 0);
  plat_hwnd handle = win->handle;
  plat_windows.push_back(std::move(win));
  // True for the first window, and again for the first one created after the main window has gone.
  if (!plat_main_window()) {
    main_handle = handle;
    plat_screen_title(title);
  }
  plat_post_internal(handle, MSG_PAINT, 0, 0);
  plat_mark_dirty();
  return handle;
}

void plat_destroy_window(plat_hwnd wind) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win || win->destroying) return;
  // Set before the message goes out: a procedure that answers MSG_DESTROY by destroying the same
  // window again returns at the test above instead of recursing.
  win->destroying = true;
  // The procedure learns of it while the window still exists, so it can still map the handle.
  plat_send_message(wind, MSG_DESTROY, 0, 0);
  // Searched again by handle because the procedure may have created, raised or destroyed windows
  // meanwhile, which shifts positions in the vector and can even remove this entry.
  auto it = std::find_if(plat_windows.begin(), plat_windows.end(), [&](const auto& w) { return w->handle == wind; });
  if (it == plat_windows.end()) return;
  // Sharing the buffer before the erase keeps its memory alive. When a 17th is added the oldest is
  // let go, and targets still pointing into that one become invalid.
  retired_buffers.push_back((*it)->pixels);
  if (retired_buffers.size() > RETIRED_KEPT) retired_buffers.pop_front();
  plat_windows.erase(it);
  if (plat_close_pressed == wind) plat_close_pressed = 0;
  // Done after the procedure has run, so that messages it queued for this window during
  // MSG_DESTROY are dropped too.
  plat_drop_messages_for(wind);
  plat_mark_dirty();
}

bool plat_window_exists(plat_hwnd wind) { return plat_find_window(wind) != nullptr; }

void plat_raise_window(plat_hwnd wind) {
  auto it = std::find_if(plat_windows.begin(), plat_windows.end(), [&](const auto& w) { return w->handle == wind; });
  if (it == plat_windows.end() || it + 1 == plat_windows.end()) return;
  // Just the owning pointer changes place; the record keeps its address, so pointers from
  // plat_find_window survive a raise.
  std::unique_ptr<plat_window_rec> moved = std::move(*it);
  plat_windows.erase(it);
  plat_windows.push_back(std::move(moved));
  plat_mark_dirty();
}

void plat_set_window_title(plat_hwnd wind, const char* title) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win) return;
  win->title = title ? title : "";
  if (wind == plat_main_window()) plat_screen_title(win->title.c_str());
  plat_mark_dirty();
}

plat_rect plat_window_rect(plat_hwnd wind) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win) return {0, 0, 0, 0};
  return {win->x, win->y, win->x + win->w, win->y + win->h};
}

plat_rect plat_client_rect(plat_hwnd wind) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win) return {0, 0, 0, 0};
  int left = win->x + win->client_x, top = win->y + win->client_y;
  return {left, top, left + win->client_w, top + win->client_h};
}

// The client offset is relative to the window, so a move leaves the layout and the buffer
// untouched.
void plat_move_window(plat_hwnd wind, int x, int y) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win) return;
  win->x = clamp_coord(x);
  win->y = clamp_coord(y);
  plat_mark_dirty();
}

// The target is a snapshot holding a raw pointer into the client buffer, with no share in its
// ownership. For an unknown window everything is zero and the pixels are null, which
// plat_copy_surface ignores.
plat_dc plat_get_dc(plat_hwnd wind) {
  plat_dc dc{};
  plat_window_rec* win = plat_find_window(wind);
  if (!win) return dc;
  dc.wind = wind;
  dc.width = win->client_w;
  dc.height = win->client_h;
  dc.pitch = win->client_w;
  dc.pixels = win->pixels->empty() ? nullptr : win->pixels->data();
  dc.clip = {0, 0, dc.width, dc.height};
  // Whoever takes a target draws into it.
  plat_mark_dirty();
  return dc;
}

void plat_dc_set_clip(plat_dc* dc, int x1, int y1, int x2, int y2) {
  if (!dc) return;
  // x2 and y2 are inclusive here while the clip's right and bottom are exclusive: x1 = 10, x2 = 19
  // gives left 10, right 20. The sum is made in 64 bits because x2 may be the largest int.
  long long right = static_cast<long long>(x2) + 1, bottom = static_cast<long long>(y2) + 1;
  dc->clip.left = static_cast<int>(std::clamp<long long>(x1, 0, dc->width));
  dc->clip.top = static_cast<int>(std::clamp<long long>(y1, 0, dc->height));
  // Using the left edge as the lower bound makes a reversed rectangle an empty clip, not one with
  // right below left.
  dc->clip.right = static_cast<int>(std::clamp<long long>(right, dc->clip.left, dc->width));
  dc->clip.bottom = static_cast<int>(std::clamp<long long>(bottom, dc->clip.top, dc->height));
}

void plat_dc_touch(plat_dc* dc) {
  if (dc && plat_find_window(dc->wind)) plat_mark_dirty();
}

void plat_hide_cursor() {
  if (plat_initialised() && !plat_headless()) SDL_ShowCursor(SDL_DISABLE);
}

// Drawing and hit-testing both take the caption from here, so a click lands where the caption is
// seen.
plat_rect plat_caption_rect(const plat_window_rec& win) {
  if (win.frame == PLAT_FRAME_POPUP) return {0, 0, 0, 0};
  return {win.x + PLAT_BORDER, win.y + PLAT_BORDER, win.x + win.w - PLAT_BORDER, win.y + PLAT_BORDER + PLAT_CAPTION_H};
}

plat_rect plat_menubar_rect(const plat_window_rec& win) {
  if (!win.has_menu) return {0, 0, 0, 0};
  if (win.frame == PLAT_FRAME_POPUP) return {win.x, win.y, win.x + win.w, win.y + PLAT_POPUP_MENUBAR_H};
  int top = win.y + PLAT_BORDER + PLAT_CAPTION_H;
  return {win.x + PLAT_BORDER, top, win.x + win.w - PLAT_BORDER, top + PLAT_MENUBAR_H};
}

// The topmost window containing the point decides, even if the point is on its border; windows
// below are not asked. What is neither client, menu bar nor caption counts as frame.
plat_hit plat_hit_test(int x, int y, plat_window_rec** found) {
  if (found) *found = nullptr;
  for (auto it = plat_windows.rbegin(); it != plat_windows.rend(); ++it) {
    plat_window_rec& win = **it;
    if (!plat_in_rect({win.x, win.y, win.x + win.w, win.y + win.h}, x, y)) continue;
    if (found) *found = &win;
    plat_rect client{win.x + win.client_x, win.y + win.client_y, win.x + win.client_x + win.client_w,
                     win.y + win.client_y + win.client_h};
    if (plat_in_rect(client, x, y)) return PLAT_HIT_CLIENT;
    if (plat_in_rect(plat_menubar_rect(win), x, y)) return PLAT_HIT_MENUBAR;
    plat_rect caption = plat_caption_rect(win);
    if (plat_in_rect(caption, x, y)) {
      if (win.frame == PLAT_FRAME_CLOSE && plat_in_rect(plat_caption_close_rect(caption), x, y)) return PLAT_HIT_CLOSE;
      return PLAT_HIT_CAPTION;
    }
    return PLAT_HIT_FRAME;
  }
  return PLAT_HIT_NOWHERE;
}

static void draw_window(plat_dc* screen, const plat_window_rec& win, bool active) {
  plat_rect outer{win.x, win.y, win.x + win.w, win.y + win.h};
  plat_rect old = plat_push_clip(screen, outer);
  if (win.frame != PLAT_FRAME_POPUP) {
    plat_fill(screen, outer.left, outer.top, outer.right, outer.bottom, PLAT_C_FACE);
    plat_edge(screen, outer.left, outer.top, outer.right, outer.bottom, true);
    plat_caption(screen, plat_caption_rect(win), win.title.c_str(), active, win.frame == PLAT_FRAME_CLOSE,
                 plat_close_pressed == win.handle);
  }
  if (win.has_menu) plat_draw_menu_bar(screen, win);
  // The client buffer, clipped to the screen.
  int left = win.x + win.client_x, top = win.y + win.client_y;
  // With left = -10, a client 200 wide and a clip starting at 0, x1 is 0 and x2 is 190: the copy
  // takes 190 bytes per row, from buffer column 10 on.
  int x1 = std::max(left, screen->clip.left), x2 = std::min(left + win.client_w, screen->clip.right);
  int y1 = std::max(top, screen->clip.top), y2 = std::min(top + win.client_h, screen->clip.bottom);
  // The width must be positive before it reaches memcpy as an unsigned count; an empty range of
  // rows simply skips the loop.
  if (x2 > x1 && !win.pixels->empty()) {
    const uint8_t* src = win.pixels->data();
    for (int y = y1; y < y2; ++y)
      std::memcpy(screen->pixels + y * screen->pitch + x1, src + (y - top) * win.client_w + (x1 - left), x2 - x1);
  }
  // The next window must start from the full clip again, not from this window's rectangle.
  screen->clip = old;
}

void plat_draw_windows(plat_dc* screen) {
  // Later windows paint over earlier ones, and the last, topmost one gets the active caption.
  for (size_t i = 0; i < plat_windows.size(); ++i) draw_window(screen, *plat_windows[i], i + 1 == plat_windows.size());
}
