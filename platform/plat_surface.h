// Off-screen 8-bit surfaces: memory the drawing layer composes into before one copy to a window.
#pragma once
#include <cstdint>
#include "plat_window.h"

typedef int plat_surface;  // 0 is none

// A new surface of w x h pixels (1..4096 each), content undefined. 0 on failure.
plat_surface plat_create_surface(int w, int h);
void plat_destroy_surface(plat_surface s);
int plat_surface_width(plat_surface s);
int plat_surface_height(plat_surface s);
// Fills (x1, y1)..(x2, y2), right and bottom exclusive, clipped to the surface.
void plat_fill_surface(plat_surface s, int x1, int y1, int x2, int y2, uint8_t colour);
// Direct pixel access: the top-left byte and the pitch. Null for an unknown surface.
uint8_t* plat_lock_surface(plat_surface s, int* pitch);
void plat_unlock_surface(plat_surface s);
// Copies the source rectangle (x1, y1)..(x2, y2) (right and bottom exclusive) so that its top-left
// lands on (dest_x, dest_y) of the target, clipped on every side to both the surface and the target.
// With `key_black` pixels of index 11 leave the target unchanged.
void plat_copy_surface(plat_surface s, int x1, int y1, int x2, int y2, plat_dc* target, int dest_x, int dest_y,
                       bool key_black);
