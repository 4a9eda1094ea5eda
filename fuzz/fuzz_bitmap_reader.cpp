// Fuzzes the bitmap reader: whatever the bytes, a file is refused or read into a block that holds
// exactly its header, colour table and rows, never read beyond the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HL_GRAPH_surf.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = own_file("fuzz-bitmap.bmp");
  if (!write_input(path, data, size)) return 0;

  loaded_bitmap bitmap;
  if (load_bitmap_file(path, bitmap) != bitmap_status::ok) return 0;
  if (bitmap.width < 1 || bitmap.width > 4096 || bitmap.height < 1 || bitmap.height > 4096) std::abort();
  const bitmapinfoheader* header = reinterpret_cast<const bitmapinfoheader*>(bitmap.dib.data());
  const size_t stride = (static_cast<size_t>(bitmap.width) + 3) & ~size_t{3};
  const size_t bits = static_cast<size_t>(FindDIBBits(header) - bitmap.dib.data());
  if (bits + stride * static_cast<size_t>(bitmap.height) != bitmap.dib.size()) std::abort();
  if (bits != 40 + PaletteSize(header)) std::abort();
  return 0;
}
