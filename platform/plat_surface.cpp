// Off-screen 8-bit surfaces: plain memory, copied to window targets with clipping on every side.
#include <algorithm>
#include <cstring>
#include <map>

#include "plat_internal.h"

// Keeps byte-per-pixel images in a map keyed by handle, their rows packed so that the pitch equals
// the width. Pixels get in through a fill or through the pointer of the lock call, and leave
// through the copy. The copy cuts its rectangle first to the surface, then to the target's clip,
// and reports the target as touched. An unknown handle gives 0, null or no effect.
struct surface_rec {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
};
static std::map<plat_surface, surface_rec> surfaces;
static plat_surface next_surface = 1;
static constexpr int SURFACE_MAX = 4096;
static constexpr uint8_t KEY_COLOUR = 11;  // the suite's black, transparent in keyed copies

static surface_rec* find_surface(plat_surface s) {
  auto it = surfaces.find(s);
  return it == surfaces.end() ? nullptr : &it->second;
}

// Handles start again at 1, so one kept from before the clear can later name a different surface.
void plat_surfaces_clear() {
  surfaces.clear();
  next_surface = 1;
}

plat_surface plat_create_surface(int w, int h) {
  if (w < 1 || h < 1 || w > SURFACE_MAX || h > SURFACE_MAX) return 0;
  plat_surface handle = next_surface++;
  surface_rec& rec = surfaces[handle];
  rec.w = w;
  rec.h = h;
  rec.pixels.assign(static_cast<size_t>(w) * h, 0);
  return handle;
}

void plat_destroy_surface(plat_surface s) { surfaces.erase(s); }

int plat_surface_width(plat_surface s) {
  surface_rec* rec = find_surface(s);
  return rec ? rec->w : 0;
}

int plat_surface_height(plat_surface s) {
  surface_rec* rec = find_surface(s);
  return rec ? rec->h : 0;
}

void plat_fill_surface(plat_surface s, int x1, int y1, int x2, int y2, uint8_t colour) {
  surface_rec* rec = find_surface(s);
  if (!rec) return;
  x1 = std::clamp(x1, 0, rec->w);
  x2 = std::clamp(x2, 0, rec->w);
  y1 = std::clamp(y1, 0, rec->h);
  y2 = std::clamp(y2, 0, rec->h);
  // A reversed rectangle would give memset a negative length, which turns into a huge unsigned
  // one. Reversed rows need no test, as the loop then does not run.
  if (x2 <= x1) return;
  for (int y = y1; y < y2; ++y) std::memset(rec->pixels.data() + static_cast<size_t>(y) * rec->w + x1, colour, x2 - x1);
}

// The pointer leads into the surface's own storage and holds until the surface is destroyed or all
// are cleared. Creating others does not move it, since map entries stay in place.
uint8_t* plat_lock_surface(plat_surface s, int* pitch) {
  surface_rec* rec = find_surface(s);
  if (pitch) *pitch = rec ? rec->w : 0;
  return rec ? rec->pixels.data() : nullptr;
}

void plat_unlock_surface(plat_surface) {}

void plat_copy_surface(plat_surface s, int x1, int y1, int x2, int y2, plat_dc* target, int dest_x, int dest_y,
                       bool key_black) {
  surface_rec* rec = find_surface(s);
  if (!rec || !target || !target->pixels) return;
  using ll = long long;
  // Source rectangle inside the surface; the destination moves with every cut.
  ll sx1 = x1, sy1 = y1, sx2 = x2, sy2 = y2, dx = dest_x, dy = dest_y;
  // With x1 = -5 and dest_x = 10 the source starts at 0 and the destination at 15, so the visible
  // pixels stay where they belong.
  if (sx1 < 0) dx -= sx1, sx1 = 0;
  if (sy1 < 0) dy -= sy1, sy1 = 0;
  sx2 = std::min<ll>(sx2, rec->w);
  sy2 = std::min<ll>(sy2, rec->h);
  // Then inside the target's clip, which itself is kept inside the target.
  ll cl = std::max(target->clip.left, 0), ct = std::max(target->clip.top, 0);
  ll cr = std::min(target->clip.right, target->width), cb = std::min(target->clip.bottom, target->height);
  if (dx < cl) sx1 += cl - dx, dx = cl;
  if (dy < ct) sy1 += ct - dy, dy = ct;
  // Past the clip's right edge cr - dx is negative, which puts sx2 below sx1 and ends the copy at
  // the test below.
  sx2 = std::min(sx2, sx1 + (cr - dx));
  sy2 = std::min(sy2, sy1 + (cb - dy));
  if (sx2 <= sx1 || sy2 <= sy1) return;
  int w = static_cast<int>(sx2 - sx1);
  for (ll y = sy1; y < sy2; ++y) {
    const uint8_t* src = rec->pixels.data() + y * rec->w + sx1;
    uint8_t* dst = target->pixels + (dy + (y - sy1)) * target->pitch + dx;
    if (!key_black) {
      std::memcpy(dst, src, w);
    } else {
      for (int x = 0; x < w; ++x)
        if (src[x] != KEY_COLOUR) dst[x] = src[x];
    }
  }
  plat_dc_touch(target);
}
