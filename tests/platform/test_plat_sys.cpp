// Surfaces, text, folders and case-insensitive lookup of the platform layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plat_surface.h"
#include "plat_sys.h"
#include "plat_window.h"
#include "test_support.h"

namespace {

// A drawing target over a plain buffer, as a window's client area would be.
struct target_buffer {
  // One byte per pixel, a colour index, stored row by row without padding.
  std::vector<uint8_t> pixels;
  // Points into the vector above, so a copy of this struct would go on drawing into the original's
  // pixels.
  plat_dc dc{};
  // The buffer gets its full size before its address is taken; resizing it later could leave
  // dc.pixels dangling.
  target_buffer(int w, int h, uint8_t colour) : pixels(static_cast<size_t>(w) * h, colour) {
    dc.pixels = pixels.data();
    dc.pitch = w;
    dc.width = w;
    dc.height = h;
    // Right and bottom are one past the last pixel here, while plat_dc_set_clip takes the last
    // pixel itself.
    dc.clip = {0, 0, w, h};
  }
  // There is no bounds check, so x and y must lie inside the target.
  uint8_t at(int x, int y) const { return pixels[y * dc.pitch + x]; }
  int count(uint8_t colour) const {
    int n = 0;
    for (uint8_t p : pixels) n += p == colour;
    return n;
  }
};

TEST(PlatSurfaces, SizesOutsideTheRangeAreRefused) {
  // A refused size gives handle 0. Widths 0 and 4097 fail while 4096 passes, which fixes both ends
  // of the range.
  EXPECT_EQ(plat_create_surface(0, 10), 0);
  EXPECT_EQ(plat_create_surface(10, -1), 0);
  EXPECT_EQ(plat_create_surface(4097, 10), 0);
  plat_surface s = plat_create_surface(4096, 1);
  EXPECT_EQ(plat_surface_width(s), 4096);
  plat_destroy_surface(s);
  // A destroyed handle stays harmless to ask about: its width reads 0 and locking it gives a null
  // pointer.
  EXPECT_EQ(plat_surface_width(s), 0);
  int pitch = 7;
  EXPECT_EQ(plat_lock_surface(s, &pitch), nullptr);
  plat_fill_surface(s, 0, 0, 5, 5, 1);  // unknown: ignored
}

TEST(PlatSurfaces, KeyedCopyLeavesIndexElevenPixelsAlone) {
  plat_surface s = plat_create_surface(4, 1);
  int pitch = 0;
  uint8_t* p = plat_lock_surface(s, &pitch);
  // Index 11 alternates with other colours, so skipped and copied pixels lie side by side.
  p[0] = 11, p[1] = 40, p[2] = 11, p[3] = 41;
  for (bool keyed : {true, false}) {
    // The background 99 occurs nowhere in the source, so finding it after the copy means the pixel
    // was left alone.
    target_buffer t(4, 1, 99);
    plat_copy_surface(s, 0, 0, 4, 1, &t.dc, 0, 0, keyed);
    EXPECT_EQ(t.at(0, 0), keyed ? 99 : 11);
    EXPECT_EQ(t.at(1, 0), 40);
    EXPECT_EQ(t.at(2, 0), keyed ? 99 : 11);
    EXPECT_EQ(t.at(3, 0), 41);
  }
  plat_destroy_surface(s);
}

TEST(PlatSurfaces, CopiesAreClippedOnEverySide) {
  plat_surface s = plat_create_surface(10, 10);
  plat_fill_surface(s, 0, 0, 10, 10, 50);
  plat_fill_surface(s, -5, -5, 3, 3, 51);  // clipped fill: top-left 3 x 3
  // Right and bottom of the source are exclusive. Placed at (-4, -6), a 10 x 10 copy keeps 6
  // columns and 4 rows, 24 pixels; at (15, 17) it keeps 5 by 3, 15 pixels. The rectangle from (5,
  // 5) to (2, 2) is reversed and paints nothing. The last two rows use values whose sums or
  // differences come near or pass the limit of a 32-bit int.
  const struct {
    int x1, y1, x2, y2, dx, dy;
    int painted;  // pixels of the 20 x 20 target that change
  } cases[] = {
      {0, 0, 10, 10, 5, 5, 100},         {0, 0, 10, 10, -4, -6, 24},
      {0, 0, 10, 10, 15, 17, 15},        {-5, -5, 20, 20, 0, 0, 100},
      {0, 0, 10, 10, 30, 0, 0},          {5, 5, 2, 2, 0, 0, 0},
      {0, 0, 10, 10, -2000000000, 0, 0}, {0, 0, 2000000000, 10, 1999999990, 0, 0},
  };
  for (const auto& c : cases) {
    target_buffer t(20, 20, 0);
    plat_copy_surface(s, c.x1, c.y1, c.x2, c.y2, &t.dc, c.dx, c.dy, false);
    // The source holds only 50 and 51, so every pixel no longer 0 was painted.
    EXPECT_EQ(400 - t.count(0), c.painted) << c.x1 << "," << c.y1 << " to " << c.dx << "," << c.dy;
  }
  // A clip rectangle narrows the target further; the source's top-left lands where asked.
  target_buffer t(20, 20, 0);
  // The corners are inclusive: columns and rows 2 to 4 remain, 3 x 3 = 9 pixels.
  plat_dc_set_clip(&t.dc, 2, 2, 4, 4);
  plat_copy_surface(s, 0, 0, 10, 10, &t.dc, 0, 0, false);
  EXPECT_EQ(400 - t.count(0), 9);
  // Clipping drops pixels without shifting the picture: target (2, 2) shows source (2, 2), the
  // last pixel of the 51 corner.
  EXPECT_EQ(t.at(2, 2), 51);
  EXPECT_EQ(t.at(4, 4), 50);
  plat_destroy_surface(s);
}

TEST(PlatText, DrawsOneIndexInsideTheClipAndMeasuresWidth) {
  plat_set_headless(true);
  ASSERT_TRUE(plat_init(true));
  int system_w = plat_text_width(PLAT_FONT_SYSTEM, "Aviotra");
  int variable_w = plat_text_width(PLAT_FONT_VARIABLE, "Aviotra");
  EXPECT_GT(system_w, variable_w);
  EXPECT_EQ(plat_text_width(PLAT_FONT_SYSTEM, ""), 0);
  target_buffer t(100, 30, 0);
  // Drawing returns the same width that measuring gives.
  EXPECT_EQ(plat_text(&t.dc, PLAT_FONT_SYSTEM, 2, 2, "Aviotra", 33), system_w);
  EXPECT_GT(t.count(33), 20);
  EXPECT_EQ(t.count(33) + t.count(0), 100 * 30);  // no smoothing: one index only
  target_buffer clipped(100, 30, 0);
  // Column 9 is still inside the clip, so the check below begins at column 10.
  plat_dc_set_clip(&clipped.dc, 0, 0, 9, 29);
  plat_text(&clipped.dc, PLAT_FONT_SYSTEM, 2, 2, "Aviotra", 33);
  for (int y = 0; y < 30; ++y)
    for (int x = 10; x < 100; ++x) EXPECT_EQ(clipped.at(x, y), 0);
  // Text from single-byte code pages is drawn, not refused.
  EXPECT_GT(plat_text_width(PLAT_FONT_VARIABLE, "Z\xFCrich"), plat_text_width(PLAT_FONT_VARIABLE, "Zrich"));
  plat_quit();
}

TEST(PlatFolders, LookupFindsEveryComponentWhateverItsCase) {
  // The names below are joined to the root directly, so it has to end in a slash.
  std::string root = scratch_folder("lookup");
  std::filesystem::create_directories(root + "Additional Nav Data/+30-090");
  write_file(root + "Additional Nav Data/+30-090/+34-085.ENV", "x");
  // Backslashes come back as slashes and a trailing slash is kept. When the last component is
  // missing, the path returns exactly as asked, without correcting even the folders that exist.
  const struct {
    std::string asked, found;
  } cases[] = {
      {root + "additional nav data/+30-090/+34-085.env", root + "Additional Nav Data/+30-090/+34-085.ENV"},
      {root + "ADDITIONAL NAV DATA/", root + "Additional Nav Data/"},
      {root + "additional nav data\\+30-090\\+34-085.env", root + "Additional Nav Data/+30-090/+34-085.ENV"},
      {root + "additional nav data/missing.env", root + "additional nav data/missing.env"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat_find_path(c.asked), c.found) << c.asked;
}

TEST(PlatFolders, ProgramAndConfigFolders) {
  std::string program = plat_program_folder();
  // Calling back() on an empty string is undefined, so the test stops here if there is no folder.
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(program));
  std::string base = scratch_folder("xdg");
  // Copied into a string, because the setenv below may invalidate the pointer getenv returned.
  std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  plat_set_config_folder("");
  std::string config = plat_config_folder();
  EXPECT_EQ(config, base + "/quorvane/");
  // The test does not create this folder itself; it must exist once its path has been returned.
  EXPECT_TRUE(std::filesystem::is_directory(config));
  // Given without a final slash and returned with one; it also wins over XDG_CONFIG_HOME, which is
  // still set.
  plat_set_config_folder(base + "own");
  EXPECT_EQ(plat_config_folder(), base + "own/");
  plat_set_config_folder("");
  if (saved.empty())
    unsetenv("XDG_CONFIG_HOME");
  else
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
