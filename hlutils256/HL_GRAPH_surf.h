// Off-screen surfaces, the palette and bitmaps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "HL_TYPES.h"
#include "plat_surface.h"
#include "plat_video.h"

inline constexpr int GWORLD_MAX = 5;

extern int gw_inuse[GWORLD_MAX];
extern plat_surface dd_off[GWORLD_MAX];
extern int locked;          // 1 while a surface is locked for direct pixel writes
extern unsigned char* pix;  // top-left byte of the locked surface
extern int row;             // pitch of the locked surface
// Size of the locked surface: every direct pixel write is clipped to it.
extern int locked_dx, locked_dy;
extern int surf3_x1, surf3_y1, surf3_dx, surf3_dy, surf3_blit_the_black;

struct paletteentry {
  uint8_t red, green, blue, flags;
};
inline constexpr uint8_t PC_NOCOLLAPSE = 0x04;
extern paletteentry pe[235];  // pe[k] is palette index k + 11
// Pens and brushes are palette indices: drawing with IBMpen[i] or IBMbrush[i] writes index i.
extern int IBMpen[256], IBMbrush[256];

void MACIBM_initgworld(int w, int dx, int dy);
void MACIBM_settogworld(int w, int dx, int dy, int color, int fullfill);
void MACIBM_copytoport(int w, int x_offset, int y_offset, int x1, int y1, int x2, int y2, int blit_the_black);
void MACIBM_disposegworld(int w);
void MACIBM_startsurf3(int x, int y, int dx, int dy, int color, int* xref, int* yref, int blit_the_black);
void MACIBM_finishsurf3();

void MACIBM_assigncolor(int index, float r, float g, float b);
void set_qvan_colors();
void set_startup_colors();
void change_colors_for_time(int index, float* r_rat, float* g_rat, float* b_rat);
// Writes pe (indices 11..245) into the screen palette.
void apply_palette();

void MACIBM_bitmap(int x, int y, int ID);

// An 8-bit device-independent bitmap header as stored in the bitmap files.
struct bitmapinfoheader {
  uint32_t biSize;
  int32_t biWidth, biHeight;
  uint16_t biPlanes, biBitCount;
  uint32_t biCompression, biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed, biClrImportant;
};
uint16_t DIBNumColors(const bitmapinfoheader* header);
uint16_t PaletteSize(const bitmapinfoheader* header);
const uint8_t* FindDIBBits(const bitmapinfoheader* header);

// A bitmap file as read: its info header (in host order), colour table and rows as one block,
// checked before use.
struct loaded_bitmap {
  std::vector<uint8_t> dib;  // info header, colour table, pixel bits
  int width = 0, height = 0;
  bool top_down = false;
};
enum class bitmap_status { ok, not_found, bad };
// Reads an uncompressed 8-bit bitmap file whose header, colour count and sizes agree with the
// file's length; anything else is `bad`, and nothing outside the file is ever read.
bitmap_status load_bitmap_file(const std::string& path, loaded_bitmap& bitmap);

// Writes an uncompressed 8-bit bitmap file, rows top to bottom in `indices`, with a colour table of
// `colour_count` entries. Through a temporary file; false when it cannot be written whole.
bool write_bitmap_file(const char* path, int width, int height, const uint8_t* indices, const plat_rgb* colours,
                       int colour_count);

// The folder of a program's bitmaps: app_path + "bitmaps/" + program name + "/";
// bitmap ID is the file "<ID>.bmp" there.
extern char bitmap_folder[PATH_CAP];
