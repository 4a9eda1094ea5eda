// Text in two faces, rendered without smoothing and written as one palette index.
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>

#include "plat_internal.h"

// Turns byte strings into pixels of a single palette index. Text is first made UTF-8, then
// measured or rendered by SDL_ttf into a mask that is cached per face and text, and plat_text
// copies the mask's inked pixels through the clip. Labels add the '&' mnemonic rules on top of
// that. plat_font_open must succeed for a face before its text shows; without it widths are
// estimated and heights keep a default.
static const char* const font_files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
// Wanted cell heights: the bold system face about 16 px, the variable face about 13 px.
static const int font_cell[2] = {16, 13};

static TTF_Font* fonts[2] = {nullptr, nullptr};
// Stand in until a face is opened, so layout can be computed without fonts.
static int font_heights[2] = {16, 13};
static int font_ascents[2] = {13, 11};
static bool font_ttf_started = false;
// Stays set after closing, so at most one warning is printed in the whole run.
static bool font_warned = false;

// A rendered text: one byte per pixel, non-zero where the glyphs are.
struct text_mask {
  // Rows are packed without padding: pixel (x, y) is bits[y * w + x]. Both sizes stay 0 when the
  // rendered surface could not be used.
  int w = 0, h = 0;
  std::vector<uint8_t> bits;
};
// Map entries do not move when others are added, so a pointer to a mask holds until the cache is
// cleared.
static std::map<std::pair<int, std::string>, text_mask> mask_cache;
static size_t mask_cache_bytes = 0;

static int face_slot(plat_font font) { return font == PLAT_FONT_SYSTEM ? 0 : 1; }

// May be called again: open faces are skipped and missing ones retried. True only when both faces
// are open.
bool plat_font_open() {
  if (!font_ttf_started) {
    if (TTF_Init() != 0) {
      if (!font_warned) std::fprintf(stderr, "Text is not drawn: %s\n", TTF_GetError());
      font_warned = true;
      return false;
    }
    font_ttf_started = true;
  }
  bool ok = true;
  for (int slot = 0; slot < 2; ++slot) {
    if (fonts[slot]) continue;
    // The largest size whose cell fits the wanted height.
    TTF_Font* best = nullptr;
    // Sizes are tried upwards, keeping just the last one that fitted. The loop ends at the first
    // that is too tall or fails to open; if that is size 8, the face counts as missing.
    for (int size = 8; size <= 24; ++size) {
      TTF_Font* f = TTF_OpenFont(font_files[slot], size);
      if (!f) break;
      if (TTF_FontHeight(f) > font_cell[slot]) {
        TTF_CloseFont(f);
        break;
      }
      if (best) TTF_CloseFont(best);
      best = f;
    }
    if (!best) {
      if (!font_warned) std::fprintf(stderr, "Text is not drawn: cannot open %s\n", font_files[slot]);
      font_warned = true;
      ok = false;
      // The other face still gets its turn.
      continue;
    }
    TTF_SetFontHinting(best, TTF_HINTING_MONO);
    fonts[slot] = best;
    font_heights[slot] = TTF_FontHeight(best);
    font_ascents[slot] = TTF_FontAscent(best);
  }
  return ok;
}

// Fonts must be closed before TTF_Quit. The masks go too, so a later opening renders afresh.
void plat_font_close() {
  for (auto& f : fonts) {
    if (f) TTF_CloseFont(f);
    f = nullptr;
  }
  mask_cache.clear();
  mask_cache_bytes = 0;
  if (font_ttf_started) TTF_Quit();
  font_ttf_started = false;
}

int plat_font_height(plat_font font) { return font_heights[face_slot(font)]; }
int plat_font_ascent(plat_font font) { return font_ascents[face_slot(font)]; }

// Texts of the suite may come from files written in a single-byte code page; anything that is
// not valid UTF-8 is read as Latin-1.
static bool valid_utf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot lead.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // Also rejects a sequence cut off by the end: a final 0xE9, which is é in Latin-1, would need
    // two more bytes.
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += 1 + extra;
  }
  return true;
}

static std::string as_utf8(const char* text) {
  std::string in = text ? text : "";
  if (valid_utf8(in)) return in;
  std::string out;
  for (unsigned char c : in) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Latin-1 values equal their code points, so two bytes suffice: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Null means nothing to draw: no font, empty text or a failed rendering. The pointer is good only
// until a later call clears the cache or the fonts are closed.
static const text_mask* rendered(int slot, const std::string& utf8) {
  auto key = std::make_pair(slot, utf8);
  auto found = mask_cache.find(key);
  if (found != mask_cache.end()) return &found->second;
  if (!fonts[slot] || utf8.empty()) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Solid(fonts[slot], utf8.c_str(), white);
  if (!s) return nullptr;
  text_mask mask;
  if (s->format->BitsPerPixel == 8 && s->w > 0 && s->h > 0) {
    mask.w = s->w;
    mask.h = s->h;
    mask.bits.resize(static_cast<size_t>(mask.w) * mask.h);
    SDL_LockSurface(s);
    const auto* src = static_cast<const uint8_t*>(s->pixels);
    // The surface's rows may be padded to its pitch, so they are copied one by one.
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x) mask.bits[y * mask.w + x] = src[y * s->pitch + x] != 0;
    SDL_UnlockSurface(s);
  }
  SDL_FreeSurface(s);
  // A bounded cache: the suite draws the same labels again and again.
  if (mask_cache.size() > 4000 || mask_cache_bytes > (16u << 20)) {
    // Clearing comes before the new mask is added, so the mask returned below survives it.
    mask_cache.clear();
    mask_cache_bytes = 0;
  }
  mask_cache_bytes += mask.bits.size() + utf8.size();
  return &mask_cache.emplace(key, std::move(mask)).first->second;
}

static int utf8_width(int slot, const std::string& utf8) {
  if (utf8.empty()) return 0;
  // Estimates 8 or 6 pixels per byte: "abc" gives 24 in the system face and 18 in the other.
  if (!fonts[slot]) return static_cast<int>(utf8.size()) * (slot == 0 ? 8 : 6);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(fonts[slot], utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

int plat_text_width(plat_font font, const char* text) { return utf8_width(face_slot(font), as_utf8(text)); }

// Returns the full width of the text, however little of it the clip or a missing font lets
// through.
int plat_text(plat_dc* dc, plat_font font, int x, int y, const char* text, int colour) {
  int slot = face_slot(font);
  std::string utf8 = as_utf8(text);
  int width = utf8_width(slot, utf8);
  if (!dc || !dc->pixels) return width;
  const text_mask* mask = rendered(slot, utf8);
  if (!mask) return width;
  using ll = long long;
  // The bounds are worked out in long long because x plus the mask's width could overflow an int.
  // With x at -3, drawing starts at column 0 with mask column 3.
  int x1 = static_cast<int>(std::max<ll>({x, dc->clip.left, 0}));
  int x2 = static_cast<int>(std::min<ll>({ll(x) + mask->w, dc->clip.right, dc->width}));
  int y1 = static_cast<int>(std::max<ll>({y, dc->clip.top, 0}));
  int y2 = static_cast<int>(std::min<ll>({ll(y) + mask->h, dc->clip.bottom, dc->height}));
  auto ink = static_cast<uint8_t>(colour);
  for (int py = y1; py < y2; ++py) {
    const uint8_t* bits = mask->bits.data() + static_cast<size_t>(py - y) * mask->w;
    uint8_t* out = dc->pixels + py * dc->pitch;
    for (int px = x1; px < x2; ++px)
      if (bits[px - x]) out[px] = ink;
  }
  if (dc->wind) plat_dc_touch(dc);
  return width;
}

// Drops single '&' signs, a trailing one included, and turns "&&" into one: "A&&B &C&" gives "A&B
// C".
std::string plat_label_text(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size())
      ++i;
    else if (label[i] == '&')
      continue;
    out += label[i];
  }
  return out;
}

// Position in the plain text of the mnemonic character, or -1.
static int mnemonic_position(const std::string& label) {
  // Counts as plat_label_text copies, so the result indexes its output: "R&&D &Go" gives 4, the G
  // of "R&D Go". The first mnemonic wins.
  int plain = 0;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size()) {
      ++i;
      if (label[i] != '&') return plain;
    }
    ++plain;
  }
  return -1;
}

char plat_label_mnemonic(const std::string& label) {
  int pos = mnemonic_position(label);
  std::string plain = plat_label_text(label);
  if (pos < 0 || pos >= static_cast<int>(plain.size())) return 0;
  // toupper needs a non-negative value, hence the cast.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(plain[pos])));
}

int plat_label_width(plat_font font, const std::string& label) {
  return plat_text_width(font, plat_label_text(label).c_str());
}

void plat_label(plat_dc* dc, plat_font font, int x, int y, const std::string& label, int colour) {
  std::string plain = plat_label_text(label);
  plat_text(dc, font, x, y, plain.c_str(), colour);
  int pos = mnemonic_position(label);
  if (pos < 0 || pos >= static_cast<int>(plain.size())) return;
  // The underline is placed by measuring the text before the mnemonic and then the text up to and
  // including it; the difference is its width.
  int start = plat_text_width(font, plain.substr(0, pos).c_str());
  int width = plat_text_width(font, plain.substr(0, pos + 1).c_str()) - start;
  int base = y + plat_font_ascent(font) + 1;
  plat_fill(dc, x + start, base, x + start + std::max(width, 1), base + 1, static_cast<uint8_t>(colour));
}
