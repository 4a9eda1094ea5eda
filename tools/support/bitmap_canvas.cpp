#include "bitmap_canvas.h"

#include <cstdio>
#include <cstring>

// Dot-font text blown up `scale` times, with a one-step shadow in black.
void big_text(canvas& target, const char* text, int x, int y, int scale, int colour) {
  const int len = static_cast<int>(std::strlen(text));
  canvas small(6 * len + 2, 10);
  small.lock();
  MACIBM_drstring(12, 1, 8, text, 5);  // any non-black index marks the glyph pixels
  for (int pass = 0; pass < 2; pass++) {
    const int shift = pass == 0 ? scale / 2 + 1 : 0;
    const int ink = pass == 0 ? 11 : colour;
    for (int j = 0; j < small.height; j++)
      for (int i = 0; i < small.width; i++) {
        if (small.pixels[static_cast<size_t>(j) * small.width + i] == 11) continue;
        for (int v = 0; v < scale; v++)
          for (int u = 0; u < scale; u++) {
            const int px = x + i * scale + u + shift, py = y + j * scale + v + shift;
            if (px >= 0 && py >= 0 && px < target.width && py < target.height)
              target.pixels[static_cast<size_t>(py) * target.width + px] = static_cast<uint8_t>(ink);
          }
      }
  }
  target.lock();
}

int text_width(const char* text, int scale) { return static_cast<int>(std::strlen(text)) * 6 * scale; }

bool write_picture(const std::string& folder, int id, const canvas& c) {
  plat_rgb colours[256] = {};
  for (int k = 0; k < 235; k++) colours[k + 11] = {pe[k].red, pe[k].green, pe[k].blue};
  const std::string path = folder + std::to_string(id) + ".bmp";
  if (!write_bitmap_file(path.c_str(), c.width, c.height, c.pixels.data(), colours, 256)) {
    std::fprintf(stderr, "make_bitmaps: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

