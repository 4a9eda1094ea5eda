// Windows as rectangles on the one screen, each with its own kept 8-bit client buffer.
// Handles are small positive ints; 0 is no window.
#pragma once
#include <cstdint>

typedef int plat_hwnd;

// Frame kinds, from the window types of the window table.
enum plat_frame {
  PLAT_FRAME_POPUP = 6,    // no caption; a menu bar when the window has one
  PLAT_FRAME_CAPTION = 7,  // caption, no close box
  PLAT_FRAME_CLOSE = 8     // caption with a close box
};

// Frame sizes drawn by the layer. A window's client area is its outer rectangle less these.
inline constexpr int PLAT_BORDER = 3;         // left, right and bottom border of framed windows
inline constexpr int PLAT_CAPTION_H = 20;     // caption strip under the top border
inline constexpr int PLAT_MENUBAR_H = 18;     // menu bar of a captioned window
inline constexpr int PLAT_POPUP_MENUBAR_H = 24;  // menu bar of the borderless main window

struct plat_rect { int left, top, right, bottom; };

// Creates a window with outer rectangle (x, y, w, h) in screen pixels. `has_menu` reserves
// the menu bar (window 0 only). The window is on top; its client buffer is cleared to index 0
// and a paint message is queued for it. Returns 0 on failure.
plat_hwnd plat_create_window(const char* title, plat_frame frame, bool has_menu, int x, int y, int w, int h);
// Destroys a window and sends it the destroy message synchronously; unknown handles are ignored.
void plat_destroy_window(plat_hwnd wind);
bool plat_window_exists(plat_hwnd wind);
// Raises a window to the top of the z-order.
void plat_raise_window(plat_hwnd wind);
void plat_set_window_title(plat_hwnd wind, const char* title);
// Outer rectangle in screen coordinates.
plat_rect plat_window_rect(plat_hwnd wind);
// Client rectangle in screen coordinates (right and bottom exclusive).
plat_rect plat_client_rect(plat_hwnd wind);
// Moves a window's outer rectangle to (x, y).
void plat_move_window(plat_hwnd wind, int x, int y);

// A drawing target: the window's client buffer with a clip rectangle in client coordinates
// (right and bottom exclusive), the stand-in for a drawing context.
struct plat_dc {
  plat_hwnd wind;
  uint8_t* pixels;  // top-left pixel of the client buffer; null for no window
  int pitch;        // bytes from one row to the next
  int width, height;
  plat_rect clip;   // always inside 0..width, 0..height
};
// The drawing target of a window with its clip reset to the whole client area; pixels is null
// for an unknown window or an empty client area. A target fetched before its window was
// destroyed stays safe to write to for a while (nothing shows it), but should not be kept.
plat_dc plat_get_dc(plat_hwnd wind);
// Restricts a target's clip to (x1, y1)..(x2, y2) inclusive, intersected with the client area.
void plat_dc_set_clip(plat_dc* dc, int x1, int y1, int x2, int y2);
// Marks a window's client buffer changed so the next present shows it.
void plat_dc_touch(plat_dc* dc);

// Text faces of the drawing layer.
enum plat_font { PLAT_FONT_SYSTEM = 4, PLAT_FONT_VARIABLE = 6 };
// Draws text with a transparent background, colour = palette index, its cell's top-left at (x, y),
// clipped to the target. Returns the width drawn in pixels.
int plat_text(plat_dc* dc, plat_font font, int x, int y, const char* text, int colour);
// Width in pixels of `text` in `font`.
int plat_text_width(plat_font font, const char* text);

// Hides the mouse cursor until the next mouse move.
void plat_hide_cursor();
