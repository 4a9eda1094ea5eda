// Off-screen surfaces, the palette and bitmaps.
#include "HL_GRAPH_surf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "plat_sys.h"

// Keeps numbered off-screen surfaces that can be drawn into and copied to the window, the 235
// palette entries behind indices 11 to 245, and 8-bit bitmap files. A surface goes through create,
// fill and lock, copy to the window, then dispose, and the lock is published in a few globals, so
// one surface at a time is the drawing target. Palette changes collect in `pe` and reach the
// platform when the palette is applied. A bitmap is read on its first draw, kept by number, and
// drawn through a table that maps its colours to the nearest entries of `pe`.
int gw_inuse[GWORLD_MAX];
// Meaningful for a slot while its `gw_inuse` flag is 1; a disposed slot goes back to 0.
plat_surface dd_off[GWORLD_MAX];
// 1 from MACIBM_settogworld until MACIBM_copytoport; MACIBM_bitmap draws nothing in that time.
int locked;
// First byte of the locked surface, with `row` as its pitch. MACIBM_copytoport leaves the old
// pointer in place, so test `locked` before using it.
unsigned char* pix;
int row;
// Real size of the locked surface as the platform reports it, not the size the caller asked to
// have filled.
int locked_dx, locked_dy;
// Arguments of MACIBM_startsurf3, held for the matching MACIBM_finishsurf3. There is one set, so
// these pairs can't nest.
int surf3_x1, surf3_y1, surf3_dx, surf3_dy, surf3_blit_the_black;
// Entry k holds the colour of palette index k + 11, so index 11 is pe[0] and index 245 is pe[234].
paletteentry pe[235];
int IBMpen[256], IBMbrush[256];
// Put directly in front of the bitmap number, so it has to end with its own path separator.
char bitmap_folder[PATH_CAP];

namespace {

// Must run before a slot number indexes `gw_inuse` or `dd_off`; valid slots are 0 to GWORLD_MAX -
// 1.
void check_slot(int w) {
  if (w < 0 || w >= GWORLD_MAX) MACIBM_numberexitalert("Gworld index out of range!", w);
}

// Halves away from zero, limited to a byte.
uint8_t fraction_to_byte(float product) {
  // The argument is already scaled to the byte range: 127.5 becomes 128, -0.5 becomes -1 and is
  // then raised to 0, and 256 is lowered to 255.
  float rounded = product >= 0 ? std::floor(product + 0.5f) : -std::floor(-product + 0.5f);
  if (!(rounded >= 0)) rounded = 0;  // also catches NaN
  if (rounded > 255) rounded = 255;
  return static_cast<uint8_t>(rounded);
}

struct rgb_fraction {
  float r, g, b;
};

// The fixed named colours of indices 11..61.
const rgb_fraction qvan_colors[51] = {
    {0, 0, 0},                {0.2f, 0.8f, 0.2f},       {0, 0.6667f, 0},          {0, 0.3333f, 0},
    {0, 0.2667f, 0},          {0, 0.1333f, 0},          {1, 1, 0},                {1, 0, 0},
    {0.9333f, 0, 0},          {0.7333f, 0, 0},          {0.5333f, 0, 0},          {0.0667f, 0.0667f, 0.0667f},
    {0.1333f, 0.1333f, 0.1333f}, {0.2f, 0.2f, 0.2f},    {0.2667f, 0.2667f, 0.2667f}, {0.3333f, 0.3333f, 0.3333f},
    {0.4f, 0.4f, 0.4f},       {0.4667f, 0.4667f, 0.4667f}, {0.5333f, 0.5333f, 0.5333f}, {0.6f, 0.6f, 0.6f},
    {0.7333f, 0.7333f, 0.7333f}, {0.8667f, 0.8667f, 0.8667f}, {1, 1, 1},          {0.047f, 0.0633f, 0.035f},
    {0.2667f, 0, 0},          {1, 0.2f, 0.2f},          {1, 1, 0.6f},             {0.8f, 0.8f, 0},
    {0.11f, 0.22f, 0.55f},    {0.08f, 0.16f, 0.4f},     {0.66f, 0.44f, 0.22f},    {0.48f, 0.32f, 0.16f},
    {0.2f, 0.6f, 0.8f},       {0.4f, 0.4f, 0.8f},       {0, 0, 0.4f},             {0.2f, 0.2f, 0.4f},
    {0.2f, 0.4f, 0.8f},       {1, 0.8f, 0.2f},          {0.2f, 0.2f, 0.6f},       {0.2f, 0.2f, 0.8f},
    {0.4f, 0.2f, 0.8f},       {0, 0, 0.3333f},          {0.4f, 1, 0.6f},          {1, 0.85f, 0},
    {1, 1, 1},                {0.7f, 0.7f, 0.7f},       {0.2f, 0.8f, 0.2f},       {0.1f, 0.4f, 0.1f},
    {1, 1, 0.6f},             {1, 0.4f, 0},             {0.4f, 0.4f, 1}};

// The muted start-up colours of indices 56..245, as bytes.
const uint8_t startup_colors[190][3] = {
    {0, 0, 0},       {255, 255, 255}, {255, 255, 255}, {173, 148, 173}, {165, 140, 173}, {165, 140, 165},
    {165, 132, 165}, {165, 132, 156}, {156, 132, 165}, {156, 132, 156}, {148, 132, 156}, {148, 123, 148},
    {148, 123, 140}, {148, 115, 140}, {140, 123, 148}, {140, 115, 132}, {140, 107, 140}, {140, 107, 132},
    {132, 115, 140}, {132, 115, 132}, {132, 107, 132}, {132, 107, 123}, {132, 99, 123},  {132, 99, 115},
    {123, 115, 148}, {123, 107, 132}, {123, 107, 123}, {123, 99, 132},  {123, 99, 123},  {123, 99, 115},
    {123, 90, 115},  {123, 90, 107},  {115, 107, 140}, {115, 99, 132},  {115, 99, 123},  {115, 99, 115},
    {115, 90, 115},  {115, 90, 107},  {115, 90, 99},   {115, 82, 107},  {115, 82, 99},   {107, 132, 189},
    {107, 115, 165}, {107, 107, 140}, {107, 99, 132},  {107, 90, 115},  {107, 82, 107},  {107, 82, 99},
    {107, 74, 90},   {99, 132, 189},  {99, 123, 181},  {99, 123, 173},  {99, 115, 173},  {99, 107, 148},
    {99, 99, 148},   {99, 99, 140},   {99, 90, 123},   {99, 90, 115},   {99, 90, 107},   {99, 82, 115},
    {99, 82, 107},   {99, 82, 99},    {99, 74, 90},    {99, 74, 82},    {90, 123, 181},  {90, 115, 181},
    {90, 115, 173},  {90, 115, 165},  {90, 107, 165},  {90, 107, 156},  {90, 107, 148},  {90, 99, 148},
    {90, 90, 140},   {90, 90, 123},   {90, 82, 123},   {90, 82, 107},   {90, 74, 90},    {90, 74, 82},
    {90, 66, 90},    {90, 66, 82},    {90, 66, 74},    {82, 115, 165},  {82, 107, 156},  {82, 107, 148},
    {82, 99, 165},   {82, 99, 156},   {82, 99, 148},   {82, 90, 148},   {82, 90, 140},   {82, 90, 132},
    {82, 90, 123},   {82, 90, 115},   {82, 82, 132},   {82, 82, 123},   {82, 82, 115},   {82, 74, 115},
    {82, 74, 107},   {82, 74, 99},    {82, 66, 82},    {82, 57, 74},    {74, 107, 148},  {74, 99, 156},
    {74, 99, 148},   {74, 99, 140},   {74, 90, 140},   {74, 90, 132},   {74, 90, 123},   {74, 82, 140},
    {74, 82, 132},   {74, 82, 123},   {74, 82, 115},   {74, 74, 123},   {74, 74, 115},   {74, 74, 107},
    {74, 66, 90},    {74, 57, 74},    {74, 49, 66},    {74, 49, 57},    {66, 99, 148},   {66, 90, 140},
    {66, 82, 132},   {66, 82, 123},   {66, 82, 115},   {66, 74, 107},   {66, 74, 99},    {66, 66, 107},
    {66, 66, 99},    {66, 66, 90},    {66, 57, 90},    {66, 57, 82},    {66, 57, 74},    {66, 57, 66},
    {66, 49, 66},    {66, 49, 57},    {66, 41, 74},    {66, 41, 66},    {66, 41, 57},    {66, 41, 49},
    {57, 90, 140},   {57, 90, 132},   {57, 82, 123},   {57, 82, 115},   {57, 74, 123},   {57, 74, 107},
    {57, 74, 99},    {57, 66, 99},    {57, 66, 90},    {57, 66, 82},    {57, 57, 99},    {57, 57, 82},
    {57, 57, 74},    {57, 49, 82},    {57, 49, 74},    {57, 49, 66},    {57, 41, 66},    {57, 41, 57},
    {57, 41, 49},    {57, 33, 49},    {57, 33, 41},    {49, 74, 107},   {49, 66, 107},   {49, 66, 90},
    {49, 57, 90},    {49, 57, 82},    {49, 49, 90},    {49, 49, 66},    {49, 41, 66},    {49, 41, 57},
    {49, 41, 49},    {49, 33, 57},    {49, 33, 49},    {41, 49, 74},    {41, 49, 66},    {41, 41, 66},
    {41, 41, 57},    {41, 33, 57},    {41, 33, 49},    {41, 24, 49},    {41, 24, 41},    {41, 24, 33},
    {33, 41, 57},    {33, 33, 57},    {33, 33, 49},    {33, 33, 41},    {33, 24, 41},    {33, 24, 33},
    {33, 16, 33},    {33, 16, 24},    {24, 24, 41},    {24, 16, 41}};

// The largest bitmap the header check lets through (4096 x 4096 with its table), with room to spare.
constexpr std::uintmax_t BITMAP_FILE_MAX_BYTES = 32u << 20;

// Builds the value from low byte to high, whatever the host's byte order or the pointer's
// alignment. The top byte is widened to unsigned first, because a byte of 128 or more shifted by
// 24 doesn't fit a signed int.
uint32_t read_u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// Checks everything the drawing code later relies on, and writes to `bitmap` only once all checks
// have passed, so on not_found or bad the caller's object is unchanged.
bitmap_status load_bitmap_file(const std::string& path, loaded_bitmap& bitmap) {
  // A folder, pipe or device where the bitmap should be is a bad bitmap, not a hang or an abort.
  std::error_code ec;
  // The status is that of the path itself, not of a link's target, so a dangling link gets past
  // this test instead of counting as not found.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return bitmap_status::not_found;
  std::string bytes;
  if (!read_input_file(path, bytes, BITMAP_FILE_MAX_BYTES)) return bitmap_status::bad;
  const std::vector<uint8_t> file(bytes.begin(), bytes.end());
  // 14 bytes of file header plus 40 of info header. With 54 bytes present, each fixed offset read
  // below is in range, the last being the four bytes at info + 36.
  if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') return bitmap_status::bad;
  const uint32_t bits_offset = read_u32(&file[10]);
  const uint8_t* info = &file[14];
  bitmapinfoheader header;
  header.biSize = read_u32(info);
  header.biWidth = static_cast<int32_t>(read_u32(info + 4));
  header.biHeight = static_cast<int32_t>(read_u32(info + 8));
  header.biPlanes = read_u16(info + 12);
  header.biBitCount = read_u16(info + 14);
  header.biCompression = read_u32(info + 16);
  header.biClrUsed = read_u32(info + 32);
  // MACIBM_bitmap reads one byte per pixel and never unpacks, so other depths and compressed files
  // are refused here.
  if (header.biSize != 40 || header.biPlanes != 1 || header.biBitCount != 8 || header.biCompression != 0)
    return bitmap_status::bad;
  // A negative height is legal and means the top row comes first. The lower limit also keeps the
  // negation below from overflowing, and the limit on colours keeps the table within the 256-entry
  // maps.
  if (header.biWidth < 1 || header.biWidth > 4096 || header.biHeight == 0 || header.biHeight < -4096 ||
      header.biHeight > 4096 || header.biClrUsed > 256)
    return bitmap_status::bad;
  const uint32_t colours = header.biClrUsed ? header.biClrUsed : 256;
  // Rows are padded to a multiple of four bytes: a width of 5 takes 8. The 64-bit type keeps the
  // size sum below from wrapping.
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) + 3) & ~3ull;
  const uint64_t rows = static_cast<uint64_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
  // The pixels must follow the colour table directly, because FindDIBBits works out their place
  // from the header and never sees this offset. With 16 colours it must be 54 + 64 = 118. Bytes
  // after the last row are accepted and dropped.
  if (bits_offset != 14 + 40 + colours * 4 || file.size() < bits_offset + stride * rows) return bitmap_status::bad;
  header.biSizeImage = read_u32(info + 20);
  header.biXPelsPerMeter = static_cast<int32_t>(read_u32(info + 24));
  header.biYPelsPerMeter = static_cast<int32_t>(read_u32(info + 28));
  header.biClrImportant = read_u32(info + 36);
  // Kept as one block, header decoded to host order, so the DIB helpers find the bits.
  bitmap.dib.assign(file.begin() + 14, file.begin() + static_cast<long>(bits_offset + stride * rows));
  // The copy below must cover exactly the 40 header bytes; a larger struct would overwrite the
  // first colours of the table.
  static_assert(sizeof(bitmapinfoheader) == 40);
  std::memcpy(bitmap.dib.data(), &header, sizeof header);
  bitmap.width = header.biWidth;
  // The height is kept positive here and its sign moves to `top_down`; the header inside `dib`
  // still holds the signed value.
  bitmap.height = static_cast<int>(rows);
  bitmap.top_down = header.biHeight < 0;
  return bitmap_status::ok;
}

namespace {

// "<ID>.bmp" from the program's bitmap folder, found whatever its letter case.
bitmap_status load_bitmap(int ID, loaded_bitmap& bitmap) {
  return load_bitmap_file(plat_find_path(std::string(bitmap_folder) + std::to_string(ID) + ".bmp"), bitmap);
}

// A bitmap as kept: the file, and its colours mapped to the palette as it was at the last draw.
// Mapping 256 colours to the nearest of 235 costs more than drawing the pixels, and a panel redraw
// blits dozens of bitmaps: the map is made again only when the palette or the colours after the
// time-of-day transform have changed.
struct kept_bitmap {
  loaded_bitmap file;
  // nearest_for_palette hands out generations from 1 up, so 0 can't match and the first draw
  // builds the map.
  unsigned palette_generation = 0;  // of the palette the map was made for; 0 before the first map
  // Entries beyond the file's colour table stay zero, as in the array MACIBM_bitmap compares with,
  // so the two can be compared whole.
  uint8_t transformed[256][3] = {};
  uint8_t to_index[256] = {};
};

// Bitmaps are read once and kept: settings windows redraw their backgrounds often.
std::map<int, kept_bitmap>& bitmap_cache() {
  // A map's entries stay where they are when others are added, so a reference to one bitmap
  // survives the loading of another. Nothing here removes an entry, so a file changed on disk is
  // not read again.
  static std::map<int, kept_bitmap> cache;
  return cache;
}

// The suite's palette entry nearest to a colour (lowest index on a tie), as GDI maps bitmap colours.
uint8_t search_nearest_palette_index(int r, int g, int b) {
  // The largest possible distance is 3 * 255 * 255 = 195075, far below the starting value, so
  // entry 0 always replaces it and the result lies in 11 to 245. The strict comparison below keeps
  // the first of equals: the same colour at k = 4 and k = 9 gives 15.
  int best = 11, best_distance = 1 << 30;
  for (int k = 0; k < 235; k++) {
    const int dr = pe[k].red - r, dg = pe[k].green - g, db = pe[k].blue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = k + 11;
    }
  }
  return static_cast<uint8_t>(best);
}

// The answers of the search for the palette as it stands: the bitmaps of a panel share most of
// their colours, and the sky's palette changes make every bitmap map its colours again.
struct nearest_memo {
  // Copy of `pe` for which the answers in `found` hold; the two must change together.
  paletteentry palette[235] = {};
  unsigned generation = 0;  // counts the palettes seen
  std::unordered_map<uint32_t, uint8_t> found;
};

// Compares the whole palette on each call, so code that writes to `pe` needs to give no notice.
nearest_memo& nearest_for_palette() {
  static nearest_memo memo;
  // The test for generation 0 matters when `pe` is still all zero: it would equal the fresh copy,
  // the generation would stay 0, and new bitmaps, which also start at 0, would never get their map
  // built.
  if (memo.generation == 0 || std::memcmp(memo.palette, pe, sizeof pe) != 0) {
    std::memcpy(memo.palette, pe, sizeof pe);
    memo.generation++;
    memo.found.clear();
  }
  return memo;
}

// Searches once per distinct colour and palette. The memo must come from nearest_for_palette after
// the last change to `pe`, or old answers are returned.
uint8_t nearest_palette_index(nearest_memo& memo, uint8_t r, uint8_t g, uint8_t b) {
  // One byte per component, so different colours can't share a key: (1, 2, 3) gives 0x010203.
  const uint32_t key = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  // Inserts a placeholder 0 only if the key is new, and `added` tells whether it still has to be
  // replaced by a real answer. One lookup serves both cases.
  const auto [at, added] = memo.found.try_emplace(key, 0);
  if (added) at->second = search_nearest_palette_index(r, g, b);
  return at->second;
}

}  // namespace

// ---------------------------------------------------------------- surfaces

void MACIBM_initgworld(int w, int dx, int dy) {
  check_slot(w);
  // A slot has to be disposed before it is created again; otherwise the handle of the old surface
  // would be overwritten and lost.
  if (gw_inuse[w]) MACIBM_numberexitalert("Trying to init a gworld that is already in use!", w);
  dd_off[w] = plat_create_surface(dx, dy);
  if (!dd_off[w]) MACIBM_numberexitalert("Can't create surface", w);
  gw_inuse[w] = 1;
}

// Makes the slot the drawing target. The fill comes before the lock, and `locked` is set last,
// when the pointer, pitch and size that go with it are all in place.
void MACIBM_settogworld(int w, int dx, int dy, int color, int fullfill) {
  check_slot(w);
  if (!gw_inuse[w]) MACIBM_numberexitalert("Trying to set to a gworld that is not in use!", w);
  plat_fill_surface(dd_off[w], 0, 0, dx, dy, static_cast<uint8_t>(color));
  pix = plat_lock_surface(dd_off[w], &row);
  if (!pix) MACIBM_numberexitalert("Can't lock offscreen world.", w);
  locked_dx = plat_surface_width(dd_off[w]);
  locked_dy = plat_surface_height(dd_off[w]);
  locked = 1;
}

// Ends the drawing and shows the result. The corners are surface coordinates, and pixel (x1, y1)
// lands at (x_offset + x1, y_offset + y1) in the window.
void MACIBM_copytoport(int w, int x_offset, int y_offset, int x1, int y1, int x2, int y2, int blit_the_black) {
  check_slot(w);
  if (!gw_inuse[w]) MACIBM_numberexitalert("Trying to copy from a gworld that is not in use!", w);
  // The lock ends before any test of the destination, so a copy that turns out to be off the
  // screen still returns drawing to the window.
  locked = 0;
  plat_unlock_surface(dd_off[w]);

  // Screen position of the copy, used only for the limits below; the copy itself takes window
  // coordinates.
  const int xdest = x_offset + x1 + wrc.left;
  const int ydest = y_offset + y1 + wrc.top;
  // Cuts the source to what fits: with x1 = 0, a width of 50 and a destination 20 pixels from the
  // screen's right edge, x2 becomes 20.
  if ((x2 - x1) + xdest > PLAT_SCREEN_W) x2 = x1 + PLAT_SCREEN_W - xdest;
  if ((y2 - y1) + ydest > PLAT_SCREEN_H) y2 = y1 + PLAT_SCREEN_H - ydest;
  // A destination left of or above the screen is not shown.
  if (xdest < 0 || ydest < 0) return;
  // The caller's flag is turned round here: the last argument is true when `blit_the_black` is 0.
  plat_copy_surface(dd_off[w], x1, y1, x2, y2, &active_dc, x_offset + x1, y_offset + y1, blit_the_black == 0);
  plat_dc_touch(&active_dc);
}

// Does nothing harmful on a slot that holds no surface, but leaves `locked` and `pix` alone, so a
// locked surface must go through MACIBM_copytoport first.
void MACIBM_disposegworld(int w) {
  check_slot(w);
  if (gw_inuse[w] && dd_off[w]) plat_destroy_surface(dd_off[w]);
  dd_off[w] = 0;
  gw_inuse[w] = 0;
}

// Redirects the drawing of one window rectangle to slot 2, which must be free. The caller's
// reference point is moved so the same drawing code fits the surface: with x = 100, an xref of 150
// becomes 50. Each call needs its MACIBM_finishsurf3.
void MACIBM_startsurf3(int x, int y, int dx, int dy, int color, int* xref, int* yref, int blit_the_black) {
  *xref -= x;
  *yref -= y;
  surf3_x1 = x;
  surf3_y1 = y;
  surf3_dx = dx;
  surf3_dy = dy;
  surf3_blit_the_black = blit_the_black;
  MACIBM_initgworld(2, dx, dy);
  MACIBM_settogworld(2, dx, dy, color, 1);
}

// The rectangle's window position goes in as the offset and the source starts at 0, 0, so the
// surface lands where it was taken from. The caller's xref and yref stay shifted.
void MACIBM_finishsurf3() {
  MACIBM_copytoport(2, surf3_x1, surf3_y1, 0, 0, surf3_dx, surf3_dy, surf3_blit_the_black);
  MACIBM_disposegworld(2);
}

// ---------------------------------------------------------------- palette

void MACIBM_assigncolor(int index, float r, float g, float b) {
  // Indices outside the 235 entries are ignored without a report.
  if (index < 11 || index > 245) return;
  if (hooks.change_colors_for_time) change_colors_for_time(index, &r, &g, &b);
  paletteentry& entry = pe[index - 11];
  // 0.3333 * 255 is 84.99 and rounds to 85; a transform that leaves 0..1 is limited to 0 or 255.
  entry.red = fraction_to_byte(r * 255.0f);
  entry.green = fraction_to_byte(g * 255.0f);
  entry.blue = fraction_to_byte(b * 255.0f);
}

// Writes indices 11 to 61. The last six, 56 to 61, are also written by set_startup_colors, so
// whichever runs later decides them.
void set_qvan_colors() {
  for (int k = 0; k < 51; k++) MACIBM_assigncolor(11 + k, qvan_colors[k].r, qvan_colors[k].g, qvan_colors[k].b);
}

void set_startup_colors() {
  // Given as fractions of four decimals, as the table was written.
  auto fraction = [](uint8_t byte) { return static_cast<float>(std::round(byte / 255.0 * 10000.0) / 10000.0); };
  // The rounding loses nothing: 173 becomes 0.6784, and times 255 that is 172.99, which
  // MACIBM_assigncolor rounds back to 173 if no transform steps in.
  for (int k = 0; k < 190; k++)
    MACIBM_assigncolor(56 + k, fraction(startup_colors[k][0]), fraction(startup_colors[k][1]),
                       fraction(startup_colors[k][2]));
}

// The time-of-day transform belongs to the simulator; the other programs leave colours as they are.
void change_colors_for_time(int index, float* r_rat, float* g_rat, float* b_rat) {
  // Without a hook the three values stay as the caller set them.
  if (hooks.change_colors_for_time) hooks.change_colors_for_time(index, r_rat, g_rat, b_rat);
}

// Changes to `pe` reach the platform only through this call, whereas MACIBM_bitmap matches against
// `pe` at once. Call it after a group of colour changes.
void apply_palette() {
  plat_rgb colours[235];
  for (int k = 0; k < 235; k++) colours[k] = {pe[k].red, pe[k].green, pe[k].blue};
  plat_set_palette(11, 235, colours);
}

// ---------------------------------------------------------------- bitmaps

uint16_t DIBNumColors(const bitmapinfoheader* header) {
  // A count in the header wins; 0 stands for the full table of the bit depth, so an 8-bit bitmap
  // then has 256 colours.
  if (header->biClrUsed != 0) return static_cast<uint16_t>(header->biClrUsed);
  switch (header->biBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

// Each colour takes four bytes, so a full 8-bit table is 1024 bytes.
uint16_t PaletteSize(const bitmapinfoheader* header) { return static_cast<uint16_t>(DIBNumColors(header) * 4); }

// Needs header, colour table and pixels in one block, as load_bitmap_file stores them. With 256
// colours the pixels start 40 + 1024 = 1064 bytes in.
const uint8_t* FindDIBBits(const bitmapinfoheader* header) {
  return reinterpret_cast<const uint8_t*>(header) + header->biSize + PaletteSize(header);
}

// Draws in three steps: fetch the bitmap from the cache or the disk, bring its colour map up to
// date, then copy the clipped rows through that map into the window's buffer.
void MACIBM_bitmap(int x, int y, int ID) {
  if (locked) return;
  auto found = bitmap_cache().find(ID);
  if (found == bitmap_cache().end()) {
    kept_bitmap kept;
    loaded_bitmap& bitmap = kept.file;
    switch (load_bitmap(ID, bitmap)) {
      case bitmap_status::not_found:
        MACIBM_numberexitalert("Can't find resource bitmap!", ID);
      case bitmap_status::bad:
        MACIBM_numberexitalert("Can't load resource bitmap!", ID);
      case bitmap_status::ok:
        break;
    }
    // Stored only after the load, and moved so the pixel block isn't copied. The local object is
    // emptied by this, which is why the references below are taken from the map entry.
    found = bitmap_cache().emplace(ID, std::move(kept)).first;
  }
  kept_bitmap& kept = found->second;
  const loaded_bitmap& bitmap = kept.file;
  const auto* header = reinterpret_cast<const bitmapinfoheader*>(bitmap.dib.data());
  const int colours = header->biClrUsed ? static_cast<int>(header->biClrUsed) : 256;
  const uint8_t* table = bitmap.dib.data() + header->biSize;  // blue, green, red, reserved
  const uint8_t* bits = FindDIBBits(header);

  // Entries 11 and up pass through the colour transform (identity outside the simulator),
  // then every entry maps to the nearest colour of the suite's palette.
  uint8_t transformed[256][3] = {};
  // Runs on every draw, since the transform may answer differently each time; comparing its
  // results is what shows whether the map is out of date.
  for (int c = 0; c < colours; c++) {
    int r = table[c * 4 + 2], g = table[c * 4 + 1], b = table[c * 4];
    if (c >= 11) {
      // Dividing and multiplying by 256 is exact in a float, so an unchanged colour comes back as
      // it was: 200 gives 0.78125 and then 200 again. A result of 1.0 gives 256 and is limited to
      // 255.
      float rf = r / 256.0f, gf = g / 256.0f, bf = b / 256.0f;
      change_colors_for_time(0, &rf, &gf, &bf);
      r = fraction_to_byte(rf * 256.0f);
      g = fraction_to_byte(gf * 256.0f);
      b = fraction_to_byte(bf * 256.0f);
    }
    transformed[c][0] = static_cast<uint8_t>(r);
    transformed[c][1] = static_cast<uint8_t>(g);
    transformed[c][2] = static_cast<uint8_t>(b);
  }
  nearest_memo& memo = nearest_for_palette();
  // Either change makes the map stale: new palette entries move the nearest match, and new
  // transformed colours change what is being matched.
  if (kept.palette_generation != memo.generation ||
      std::memcmp(kept.transformed, transformed, sizeof transformed) != 0) {
    for (int c = 0; c < colours; c++)
      kept.to_index[c] = nearest_palette_index(memo, transformed[c][0], transformed[c][1], transformed[c][2]);
    // Pixels past the colour table draw in its first colour.
    for (int c = colours; c < 256; c++) kept.to_index[c] = kept.to_index[0];
    // The generation and the colours are recorded together with the map they describe; leaving one
    // out would cause needless rebuilding or keep a stale map.
    kept.palette_generation = memo.generation;
    std::memcpy(kept.transformed, transformed, sizeof transformed);
  }
  const uint8_t* to_index = kept.to_index;

  // Must match the row padding load_bitmap_file checked the file size with.
  const int stride = (bitmap.width + 3) & ~3;
  const plat_rect& clip = active_dc.clip;
  // Tested after loading and mapping, so a missing bitmap is reported even when there is no buffer
  // to draw into.
  if (!active_dc.pixels) return;
  for (int j = 0; j < bitmap.height; j++) {
    const int dy = y + j;
    if (dy < clip.top || dy >= clip.bottom) continue;
    // Files normally hold the bottom row first: in a bitmap 10 rows high, screen row 0 comes from
    // stored row 9.
    const uint8_t* src = bits + static_cast<size_t>(bitmap.top_down ? j : bitmap.height - 1 - j) * stride;
    uint8_t* dest = active_dc.pixels + static_cast<size_t>(dy) * active_dc.pitch;
    // First and last column inside the clip rectangle, right edge excluded. With x = -5 and a left
    // edge of 0, drawing starts at column 5; with x = 30, a right edge of 100 and a width of 80 it
    // stops before column 70. A bitmap wholly outside gives an empty range.
    const int i_first = clip.left - x > 0 ? clip.left - x : 0;
    const int i_last = clip.right - x < bitmap.width ? clip.right - x : bitmap.width;
    for (int i = i_first; i < i_last; i++) dest[x + i] = to_index[src[i]];
  }
  plat_dc_touch(&active_dc);
}

// Writes the layout load_bitmap_file accepts, up to its limit of 4096 on each side. `indices`
// holds width * height bytes, top row first and without padding, and `colours` holds
// `colour_count` entries.
bool write_bitmap_file(const char* path, int width, int height, const uint8_t* indices, const plat_rgb* colours,
                       int colour_count) {
  if (width < 1 || height < 1 || colour_count < 1 || colour_count > 256) return false;
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  const uint32_t bits_offset = 14 + 40 + static_cast<uint32_t>(colour_count) * 4;
  const uint32_t file_size = bits_offset + stride * static_cast<uint32_t>(height);
  // Starting from zeros settles whatever isn't written below: the compression field, the fourth
  // byte of each colour and the padding at the row ends.
  std::vector<uint8_t> file(file_size, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; k++) file[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    file[at] = static_cast<uint8_t>(v);
    file[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, file_size);
  put32(10, bits_offset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));  // bottom-up rows
  put16(26, 1);
  put16(28, 8);
  put32(34, stride * static_cast<uint32_t>(height));
  // Always written out, even for 256, so a reader takes the table size from here; the pixel offset
  // above rests on the same count.
  put32(46, static_cast<uint32_t>(colour_count));
  for (int c = 0; c < colour_count; c++) {
    // The file stores blue, green, red, the order MACIBM_bitmap reads back.
    file[54 + c * 4] = colours[c].b;
    file[54 + c * 4 + 1] = colours[c].g;
    file[54 + c * 4 + 2] = colours[c].r;
  }
  // The first row given goes to the last place in the file. Only `width` bytes are copied, so the
  // padding stays zero.
  for (int j = 0; j < height; j++)
    std::memcpy(&file[bits_offset + stride * static_cast<uint32_t>(height - 1 - j)],
                indices + static_cast<size_t>(j) * static_cast<size_t>(width), static_cast<size_t>(width));
  // An empty result from the save counts as success.
  return save_file_bytes(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size())).empty();
}
