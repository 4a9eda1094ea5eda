// The 800 x 604 8-bit screen and its 256-entry palette.
#pragma once
#include <cstdint>

// The programs lay their windows out on an 800 x 600 display, but their main windows are 604
// rows tall with the frame (a 580-row panel under a 24-row menu bar, or a 560-row client under a
// caption and menu bar): the screen has room for them whole.
inline constexpr int PLAT_SCREEN_W = 800;
inline constexpr int PLAT_SCREEN_H = 604;

struct plat_rgb { uint8_t r, g, b; };

// Sets palette entries first..first+count-1 (colours[0] is entry `first`). Only 11..245 are the
// suite's: entries 0..10 and 246..255 hold the layer's own colours for window frames, menus and
// boxes and are left as they are. Everything already drawn takes the new colours at the next
// present, as on an indexed display.
void plat_set_palette(int first, int count, const plat_rgb* colours);
// Reads one palette entry (index 0..255).
plat_rgb plat_get_palette(int index);

// Composes the windows in z-order (chrome, menu bar, client buffers, open menus and boxes)
// into `indices` (800 x 600 bytes, row after row).
void plat_compose(uint8_t* indices);
// Composes and shows the screen in the window, scaled with its aspect kept. Cheap when nothing changed.
void plat_present();
// The display's refresh rate (Hz) when presents wait for it (vsync), so that presenting a changed
// screen paces the caller; 0 without vsync, headless, or when the display does not tell its rate.
int plat_vsync_rate();
// Frames a second for a program that draws every frame where presents do not pace it: the user's
// QUORVANE_FRAME_RATE (10..240), else 60.
int plat_target_frame_rate();
// Writes the composed screen, through the current palette, to a 24-bit BMP file. False on failure.
bool plat_screenshot(const char* path);
