// The one indexed screen: palette, composition of windows and overlays, and its
// presentation in a resizable desktop window, scaled with the aspect kept.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

plat_rgb plat_palette[256];

static SDL_Window* screen_window = nullptr;
static SDL_Renderer* screen_renderer = nullptr;
static SDL_Texture* screen_texture = nullptr;
static uint8_t screen_indices[PLAT_SCREEN_W * PLAT_SCREEN_H];
static uint8_t screen_previous[PLAT_SCREEN_W * PLAT_SCREEN_H];
static uint32_t screen_rgb[PLAT_SCREEN_W * PLAT_SCREEN_H];
static bool screen_dirty = true;
static bool screen_palette_dirty = true;
static bool screen_needs_render = true;
static uint32_t screen_last_present = 0;
static uint32_t screen_last_compose = 0;
// The display's refresh rate while presents wait for it; 0 when they do not or it is unknown.
static int screen_vsync_hz = 0;

// Chrome colours of the layer's own entries.
static const struct {
  int index;
  plat_rgb colour;
} layer_colours[] = {
    {PLAT_C_BLACK, {0, 0, 0}},
    {PLAT_C_DARK, {64, 64, 64}},
    {PLAT_C_SHADOW, {128, 128, 128}},
    {PLAT_C_FACE, {192, 192, 192}},
    {PLAT_C_LIGHT, {224, 224, 224}},
    {PLAT_C_WHITE, {255, 255, 255}},
    {PLAT_C_CAPTION, {0, 0, 128}},
    {PLAT_C_CAPTION_IDLE, {128, 128, 128}},
    {PLAT_C_SELECTED, {0, 0, 128}},
    {PLAT_C_IDLE_TEXT, {212, 208, 200}},
    {PLAT_C_ICON, {0, 64, 200}},
    {PLAT_C_FIELD, {255, 255, 255}},
    {PLAT_C_FOLDER, {240, 208, 96}},
    {PLAT_C_FOLDER_EDGE, {128, 96, 0}},
    {249, {255, 0, 0}},
    {250, {0, 255, 0}},
    {251, {255, 255, 0}},
    {252, {0, 0, 255}},
    {253, {255, 0, 255}},
    {254, {0, 255, 255}},
    {255, {255, 255, 255}},
};

static void set_layer_colours() {
  for (auto& entry : plat_palette) entry = {0, 0, 0};
  for (const auto& c : layer_colours) plat_palette[c.index] = c.colour;
}

bool plat_screen_open(bool headless, const char* title) {
  set_layer_colours();
  screen_dirty = screen_palette_dirty = screen_needs_render = true;
  if (headless) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Hidden until its renderer is made: a renderer of another kind than the window's replaces the
  // system's window, and a window shown at once would flash up and be swapped under the user.
  screen_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PLAT_SCREEN_W, PLAT_SCREEN_H,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!screen_window) {
    std::fprintf(stderr, "Cannot open the screen window: %s\n", SDL_GetError());
    return false;
  }
  // Presents wait for the display's refresh, which paces a program that draws every frame; but only
  // where the display tells its rate: a refresh of unknown rate (a virtual display's) could not be
  // paced to, and the programs pace themselves to a target rate instead.
  SDL_DisplayMode mode;
  const int refresh_hz = SDL_GetWindowDisplayMode(screen_window, &mode) == 0 ? mode.refresh_rate : 0;
  if (refresh_hz > 0)
    screen_renderer = SDL_CreateRenderer(screen_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!screen_renderer) screen_renderer = SDL_CreateRenderer(screen_window, -1, SDL_RENDERER_ACCELERATED);
  if (!screen_renderer) screen_renderer = SDL_CreateRenderer(screen_window, -1, SDL_RENDERER_SOFTWARE);
  if (screen_renderer) {
    // Letterboxed scaling; mouse positions then arrive in screen pixels.
    SDL_RenderSetLogicalSize(screen_renderer, PLAT_SCREEN_W, PLAT_SCREEN_H);
    screen_texture = SDL_CreateTexture(screen_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       PLAT_SCREEN_W, PLAT_SCREEN_H);
  }
  if (!screen_renderer || !screen_texture) {
    std::fprintf(stderr, "Cannot draw into the screen window: %s\n", SDL_GetError());
    plat_screen_close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(screen_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC))
    screen_vsync_hz = refresh_hz;
  SDL_ShowWindow(screen_window);
  return true;
}

void plat_screen_close() {
  if (screen_texture) SDL_DestroyTexture(screen_texture);
  if (screen_renderer) SDL_DestroyRenderer(screen_renderer);
  if (screen_window) SDL_DestroyWindow(screen_window);
  screen_texture = nullptr;
  screen_renderer = nullptr;
  screen_window = nullptr;
  screen_vsync_hz = 0;
}

void plat_screen_title(const char* title) {
  if (screen_window) SDL_SetWindowTitle(screen_window, title ? title : "");
}

void plat_mark_dirty() { screen_dirty = true; }

void plat_screen_exposed() { screen_needs_render = true; }

plat_dc plat_screen_dc(uint8_t* indices) {
  plat_dc dc{};
  dc.wind = 0;
  dc.pixels = indices;
  dc.pitch = PLAT_SCREEN_W;
  dc.width = PLAT_SCREEN_W;
  dc.height = PLAT_SCREEN_H;
  dc.clip = {0, 0, PLAT_SCREEN_W, PLAT_SCREEN_H};
  return dc;
}

void plat_set_palette(int first, int count, const plat_rgb* colours) {
  if (!colours || count <= 0) return;
  // Entries 0..10 and 246..255 stay the layer's.
  long long from = std::max<long long>(first, 11), to = std::min<long long>(static_cast<long long>(first) + count, 246);
  for (long long index = from; index < to; ++index) plat_palette[index] = colours[index - first];
  screen_palette_dirty = true;
}

plat_rgb plat_get_palette(int index) {
  if (index < 0 || index > 255) return {0, 0, 0};
  return plat_palette[index];
}

void plat_compose(uint8_t* indices) {
  if (!indices) return;
  std::memset(indices, PLAT_C_BLACK, PLAT_SCREEN_W * PLAT_SCREEN_H);
  plat_dc screen = plat_screen_dc(indices);
  plat_draw_windows(&screen);
  plat_draw_modals(&screen);
}

static void convert_and_upload() {
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i)
    lut[i] = 0xFF000000u | (uint32_t(plat_palette[i].r) << 16) | (uint32_t(plat_palette[i].g) << 8) | plat_palette[i].b;
  for (int i = 0; i < PLAT_SCREEN_W * PLAT_SCREEN_H; ++i) screen_rgb[i] = lut[screen_indices[i]];
  SDL_UpdateTexture(screen_texture, nullptr, screen_rgb, PLAT_SCREEN_W * 4);
}

void plat_present() {
  if (!screen_renderer) return;
  uint32_t now = plat_ticks_ms();
  bool changed = false;
  // Programs that draw without saying so are still shown, a few times a second.
  bool stale = now - screen_last_compose >= 250;
  if (screen_dirty || stale) {
    plat_compose(screen_indices);
    screen_last_compose = now;
    screen_dirty = false;
    // Composing is cheap; converting and uploading only when a pixel really changed.
    if (std::memcmp(screen_indices, screen_previous, sizeof screen_indices) != 0) {
      std::memcpy(screen_previous, screen_indices, sizeof screen_indices);
      changed = true;
    }
  }
  if (changed || screen_palette_dirty) {
    convert_and_upload();
    screen_palette_dirty = false;
    screen_needs_render = true;
  }
  if (screen_needs_render) {
    SDL_SetRenderDrawColor(screen_renderer, 0, 0, 0, 255);
    SDL_RenderClear(screen_renderer);
    SDL_RenderCopy(screen_renderer, screen_texture, nullptr, nullptr);
    SDL_RenderPresent(screen_renderer);
    screen_needs_render = false;
  }
  screen_last_present = now;
}

int plat_vsync_rate() { return screen_renderer ? screen_vsync_hz : 0; }

int plat_target_frame_rate() {
  const char* asked = std::getenv("QUORVANE_FRAME_RATE");
  const int rate = asked ? std::atoi(asked) : 0;
  return rate >= 10 && rate <= 240 ? rate : 60;
}

void plat_present_every(uint32_t min_gap_ms) {
  if (!screen_renderer) return;
  if (min_gap_ms && plat_ticks_ms() - screen_last_present < min_gap_ms) return;
  plat_present();
}

bool plat_screenshot(const char* path) {
  if (!path || !path[0]) return false;
  static uint8_t indices[PLAT_SCREEN_W * PLAT_SCREEN_H];
  plat_compose(indices);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, PLAT_SCREEN_W, PLAT_SCREEN_H, 24, SDL_PIXELFORMAT_BGR24);
  if (!shot) return false;
  auto* bytes = static_cast<uint8_t*>(shot->pixels);
  for (int y = 0; y < PLAT_SCREEN_H; ++y) {
    uint8_t* row = bytes + y * shot->pitch;
    for (int x = 0; x < PLAT_SCREEN_W; ++x) {
      const plat_rgb& c = plat_palette[indices[y * PLAT_SCREEN_W + x]];
      row[x * 3 + 0] = c.b;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.r;
    }
  }
  bool ok = SDL_SaveBMP(shot, path) == 0;
  SDL_FreeSurface(shot);
  return ok;
}
