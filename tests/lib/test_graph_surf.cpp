// Off-screen surfaces, the palette and bitmaps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "plat_video.h"
#include "test_support.h"

namespace {

// Draws into memory that holds one palette index per pixel and reads the result back from window
// 0, which the fixture makes the active drawing target. An off-screen surface goes through a fixed
// order: MACIBM_initgworld takes a slot, MACIBM_settogworld locks it and makes its pixels
// reachable through pix and row, MACIBM_copytoport copies it to the window and unlocks it, and
// MACIBM_disposegworld frees the slot. The palette tests change entries of pe and look at what is
// shown or matched afterwards. The bitmap tests point bitmap_folder at files they write themselves
// and put it back at the end.
class Surfaces : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    MACIBM_startwind(0, 0);
  }
  // Fills window 0's client area with one colour.
  void fill_window(uint8_t colour) {
    // Goes row by row, because pitch, the distance between rows in memory, need not equal the
    // width.
    for (int y = 0; y < active_dc.height; y++)
      std::memset(active_dc.pixels + static_cast<size_t>(y) * active_dc.pitch, colour,
                  static_cast<size_t>(active_dc.width));
    // The pixels were written directly, so the platform layer has to be told that they changed.
    plat_dc_touch(&active_dc);
  }
  // Takes client coordinates and checks no bounds, so callers must stay inside the window.
  uint8_t window_pixel(int x, int y) { return active_dc.pixels[static_cast<size_t>(y) * active_dc.pitch + x]; }
};

TEST_F(Surfaces, StartUpPaletteHoldsBothTables) {
  // The cases include both ends of the 235 entries: index 11 is pe[0] and index 245 is pe[234].
  const struct {
    int index, r, g, b;
  } cases[] = {{11, 0, 0, 0},     {12, 51, 204, 51},     {34, 12, 16, 9},     {55, 255, 255, 255},
               {56, 0, 0, 0},     {57, 255, 255, 255},   {59, 173, 148, 173}, {61, 165, 140, 165},
               {245, 24, 16, 41}, {150, 82, 82, 115}};
  for (const auto& c : cases) {
    const plat_rgb colour = plat_get_palette(c.index);
    EXPECT_EQ(colour.r, c.r) << c.index;
    EXPECT_EQ(colour.g, c.g) << c.index;
    EXPECT_EQ(colour.b, c.b) << c.index;
  }
}

TEST_F(Surfaces, AssignColorRoundsInSinglePrecisionAndIgnoresForeignIndices) {
  MACIBM_assigncolor(100, 0.7f, 0.5f, 1.2f);
  // 0.7f lies slightly below 0.7, so in double precision the product with 255 is just under 178.5
  // and would round to 178. In single precision the product itself becomes 178.5 and rounds up to
  // 179.
  EXPECT_EQ(pe[100 - 11].red, 179);
  EXPECT_EQ(pe[100 - 11].green, 128);  // 127.5 rounds away from zero
  EXPECT_EQ(pe[100 - 11].blue, 255);   // limited
  // Indices 10 and 246 lie one step outside the table. They must not be clamped onto the end
  // entries either, which is why those two are compared.
  const paletteentry before_first = pe[0], before_last = pe[234];
  MACIBM_assigncolor(10, 1, 1, 1);
  MACIBM_assigncolor(246, 1, 1, 1);
  MACIBM_assigncolor(-40, 1, 1, 1);
  EXPECT_EQ(std::memcmp(&pe[0], &before_first, sizeof before_first), 0);
  EXPECT_EQ(std::memcmp(&pe[234], &before_last, sizeof before_last), 0);
}

TEST_F(Surfaces, PaletteChangeRecoloursWhatIsAlreadyOnTheScreen) {
  fill_window(200);
  const std::string before_path = scratch_folder("shots") + "before.bmp";
  ASSERT_TRUE(plat_screenshot(before_path.c_str()));
  // The window is not filled again after this, so the two screenshots can differ only through the
  // palette.
  MACIBM_assigncolor(200, 1, 0, 0);
  apply_palette();
  const std::string after_path = scratch_folder("shots2") + "after.bmp";
  ASSERT_TRUE(plat_screenshot(after_path.c_str()));
  // The composed screen keeps its indices; the colours shown change with the palette.
  const std::vector<uint8_t> screen = composed_screen();
  // The composed screen is PLAT_SCREEN_W wide, and client row 10 lies wrc.top rows further down in
  // it.
  EXPECT_EQ(screen[static_cast<size_t>(wrc.top + 10) * PLAT_SCREEN_W + 10], 200);
  EXPECT_EQ(plat_get_palette(200).r, 255);
  EXPECT_NE(read_file(before_path), read_file(after_path));
  // The palette outlives the test, so the start-up colours are put back and applied.
  set_startup_colors();
  apply_palette();
}

TEST_F(Surfaces, ColourKeyedCopyLeavesBlackPixelsOut) {
  fill_window(20);
  MACIBM_initgworld(0, 10, 10);
  MACIBM_settogworld(0, 10, 10, 11, 1);
  ASSERT_EQ(locked, 1);
  // pix and row describe the locked surface, so this write has to come between MACIBM_settogworld
  // and the copy.
  pix[2 * row + 2] = 33;
  // With a last argument of 0 the copy skips pixels of index 11, the black the surface was filled
  // with. With 1, as further down, they are copied too.
  MACIBM_copytoport(0, 100, 100, 0, 0, 10, 10, 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(window_pixel(102, 102), 33);
  EXPECT_EQ(window_pixel(100, 100), 20);
  EXPECT_EQ(window_pixel(109, 109), 20);

  // The copy above released the lock, so the surface has to be set again before it can be copied
  // once more.
  MACIBM_settogworld(0, 10, 10, 11, 1);
  MACIBM_copytoport(0, 100, 100, 0, 0, 10, 10, 1);
  EXPECT_EQ(window_pixel(100, 100), 11);
  EXPECT_EQ(window_pixel(110, 110), 20);  // right and bottom exclusive
  MACIBM_disposegworld(0);
  EXPECT_EQ(gw_inuse[0], 0);
  MACIBM_disposegworld(0);  // a free slot is only marked free again
}

TEST_F(Surfaces, SettogworldClearsOnlyTheGivenArea) {
  MACIBM_initgworld(1, 20, 20);
  MACIBM_settogworld(1, 20, 20, 30, 1);
  // A copy of zero size is used just to release the lock; the contents of the surface stay as they
  // are.
  MACIBM_copytoport(1, 0, 0, 0, 0, 0, 0, 1);
  MACIBM_settogworld(1, 5, 5, 40, 1);
  // The 5 by 5 area ends at pixel (4, 4), so (5, 5) keeps the 30 from the first fill. locked_dx
  // and locked_dy still give the size of the whole surface, not of the cleared area.
  EXPECT_EQ(pix[4 * row + 4], 40);
  EXPECT_EQ(pix[5 * row + 5], 30);
  EXPECT_EQ(locked_dx, 20);
  EXPECT_EQ(locked_dy, 20);
  MACIBM_copytoport(1, 0, 0, 0, 0, 0, 0, 1);
  MACIBM_disposegworld(1);
}

TEST_F(Surfaces, CopyPastTheScreenEdgeIsShortenedAndOutsideTheSurfaceIsClipped) {
  fill_window(20);
  MACIBM_initgworld(0, 50, 50);
  MACIBM_settogworld(0, 50, 50, 40, 1);
  // Lands at client x 780: the screen ends 20 pixels on.
  MACIBM_copytoport(0, 780, 0, 0, 0, 50, 50, 1);
  // Column 799 is the last one of the window, and the copy must still reach it after being
  // shortened from 50 columns to 20.
  EXPECT_EQ(window_pixel(799, 10), 40);
  // A source rectangle larger than the surface reads nothing outside it.
  MACIBM_settogworld(0, 50, 50, 41, 1);
  MACIBM_copytoport(0, 0, 200, 0, 0, 400, 400, 1);
  // Of the 400 by 400 requested, only the surface's own 50 by 50 arrive: (49, 249) is the last
  // pixel drawn and (50, 250) keeps the window's colour.
  EXPECT_EQ(window_pixel(49, 249), 41);
  EXPECT_EQ(window_pixel(50, 250), 20);
  MACIBM_disposegworld(0);
}

TEST_F(Surfaces, TemporarySurfaceShiftsTheCallersCoordinates) {
  fill_window(20);
  int x = 300, y = 200;
  // The surface starts at (290, 195) in the window, so the caller's point (300, 200) is rewritten
  // to (10, 5). Drawing code can then go on using its own variables with pix.
  MACIBM_startsurf3(290, 195, 20, 10, 11, &x, &y, 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 5);
  pix[y * row + x] = 17;
  // Copies the surface back to where it was taken from and frees slot 2, the one this pair of
  // calls uses.
  MACIBM_finishsurf3();
  EXPECT_EQ(window_pixel(300, 200), 17);
  EXPECT_EQ(window_pixel(299, 200), 20);  // index 11 around it is transparent
  EXPECT_EQ(gw_inuse[2], 0);
}

TEST_F(Surfaces, SlotMisuseIsFatal) {
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"range", [] { MACIBM_initgworld(5, 10, 10); }, "Gworld index out of range!\n5"},
      {"negative", [] { MACIBM_disposegworld(-1); }, "Gworld index out of range!\n-1"},
      {"twice", [] { MACIBM_initgworld(4, 10, 10); MACIBM_initgworld(4, 10, 10); },
       "Trying to init a gworld that is already in use!\n4"},
      {"set free", [] { MACIBM_settogworld(3, 10, 10, 11, 1); }, "Trying to set to a gworld that is not in use!\n3"},
      {"copy free", [] { MACIBM_copytoport(3, 0, 0, 0, 0, 1, 1, 1); },
       "Trying to copy from a gworld that is not in use!\n3"},
      {"surf3 nested", [] { int x = 0, y = 0; MACIBM_startsurf3(0, 0, 5, 5, 11, &x, &y, 0);
                            MACIBM_startsurf3(0, 0, 5, 5, 11, &x, &y, 0); },
       "Trying to init a gworld that is already in use!\n2"},
  };
  // EXPECT_EXIT runs each call in a child process, so the slots taken by the cases, such as slot 4
  // in "twice", remain free in the test program itself.
  for (const auto& c : cases) EXPECT_EXIT(c.call(), testing::ExitedWithCode(FATAL_EXIT_STATUS), c.message) << c.name;
}

TEST_F(Surfaces, BitmapsAreMappedToThePaletteAndCheckedBeforeUse) {
  const std::string saved_folder = bitmap_folder;
  const std::string folder = scratch_folder("bitmaps-test");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", folder.c_str());
  // Colours of entries 0..10 and 11.. both map to the nearest suite colour.
  std::vector<plat_rgb> colours(16, plat_rgb{0, 0, 0});
  colours[3] = {250, 250, 0};   // nearest: 17 yellow
  colours[12] = {50, 205, 50};  // nearest: 12 bright green
  // Two rows of three pixels: 3, 12, 0 on top and 12, 3, 0 below. Drawn at (10, 20), the top row
  // reads 17, 12, 11, and (13, 20) already lies to the right of the bitmap.
  const uint8_t indices[6] = {3, 12, 0, 12, 3, 0};
  ASSERT_TRUE(write_bitmap_file((folder + "130.bmp").c_str(), 3, 2, indices, colours.data(), 16));
  fill_window(20);
  MACIBM_bitmap(10, 20, 130);
  EXPECT_EQ(window_pixel(10, 20), 17);
  EXPECT_EQ(window_pixel(11, 20), 12);
  EXPECT_EQ(window_pixel(12, 20), 11);
  EXPECT_EQ(window_pixel(13, 20), 20);
  EXPECT_EQ(window_pixel(10, 21), 12);

  // Nothing is drawn while a surface is locked.
  MACIBM_initgworld(0, 4, 4);
  MACIBM_settogworld(0, 4, 4, 11, 1);
  MACIBM_bitmap(100, 100, 130);
  // The empty copy unlocks the surface without drawing on the window, so pixel (100, 100) can show
  // only what MACIBM_bitmap did.
  MACIBM_copytoport(0, 0, 0, 0, 0, 0, 0, 1);
  MACIBM_disposegworld(0);
  EXPECT_EQ(window_pixel(100, 100), 20);

  // A damaged header or a missing file ends the program with the bitmap's number.
  std::string damaged = read_file(folder + "130.bmp");
  // Byte 28 is the low byte of the bit depth: the file header takes 14 bytes, and the field lies
  // 14 bytes into the info header.
  damaged[28] = 24;  // 24 bits per pixel
  write_file(folder + "131.bmp", damaged);
  std::string truncated = read_file(folder + "130.bmp");
  // Cutting at the end leaves the header intact, so the loss shows only when the file's length is
  // compared with what the header calls for.
  truncated.resize(truncated.size() - 3);
  write_file(folder + "132.bmp", truncated);
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 131), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't load resource bitmap!\n131");
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 132), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't load resource bitmap!\n132");
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 133), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't find resource bitmap!\n133");
  // So does a folder, a named pipe or an endless device in a bitmap's place, at once.
  std::filesystem::create_directory(folder + "134.bmp");
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never comes to an end,
  // so a loader that simply opened and read these would hang.
  ASSERT_EQ(mkfifo((folder + "135.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder + "136.bmp");
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 134), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't load resource bitmap!\n134");
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 135), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't load resource bitmap!\n135");
  EXPECT_EXIT(MACIBM_bitmap(0, 0, 136), testing::ExitedWithCode(FATAL_EXIT_STATUS), "Can't load resource bitmap!\n136");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", saved_folder.c_str());
}

// The colour map of a bitmap is kept between draws, so it must follow every change of the palette
// and of the time-of-day colours.
TEST_F(Surfaces, ABitmapDrawnAgainFollowsPaletteAndTimeOfDayChanges) {
  const std::string saved_folder = bitmap_folder;
  const std::string folder = scratch_folder("bitmaps-recolour");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", folder.c_str());
  paletteentry saved_palette[235];
  std::memcpy(saved_palette, pe, sizeof pe);
  const auto saved_hook = hooks.change_colors_for_time;
  std::vector<plat_rgb> colours(16, plat_rgb{0, 0, 0});
  colours[12] = {200, 100, 50};
  const uint8_t indices[4] = {12, 12, 12, 12};
  ASSERT_TRUE(write_bitmap_file((folder + "137.bmp").c_str(), 4, 1, indices, colours.data(), 16));
  auto drawn = [&] {
    // Filling the window first makes sure that the pixel returned comes from this draw and not
    // from an earlier one.
    fill_window(20);
    MACIBM_bitmap(0, 0, 137);
    return window_pixel(0, 0);
  };
  const uint8_t first = drawn();
  EXPECT_EQ(drawn(), first);

  // A palette entry that now matches the colour exactly takes it.
  const int exact = first == 240 ? 241 : 240;
  MACIBM_assigncolor(exact, 200 / 255.0f, 100 / 255.0f, 50 / 255.0f);
  EXPECT_EQ(drawn(), exact);

  // Darker colours at dusk map to the entry that matches the darkened colour.
  const int dusk = exact == 242 ? 243 : 242;
  // These are half of 200, 100 and 50, which is what the hook below makes of the bitmap's colour
  // before it is matched.
  MACIBM_assigncolor(dusk, 100 / 255.0f, 50 / 255.0f, 25 / 255.0f);
  hooks.change_colors_for_time = [](int, float* r, float* g, float* b) { *r /= 2, *g /= 2, *b /= 2; };
  EXPECT_EQ(drawn(), dusk);
  hooks.change_colors_for_time = saved_hook;
  // Only the hook changed since the last draw, not the palette. A map kept by palette alone would
  // still give the dusk entry here.
  EXPECT_EQ(drawn(), exact);

  std::memcpy(pe, saved_palette, sizeof pe);
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", saved_folder.c_str());
}

TEST(DibHelpers, CountColoursByDepth) {
  bitmapinfoheader header{};
  header.biSize = 40;
  const struct {
    uint16_t bits;
    uint32_t used;
    uint16_t colours;
  } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}, {8, 12, 12}};
  // A count in biClrUsed takes precedence over the bit depth, so 8 bits with 12 used gives 12
  // colours, and 24 bits has no table at all. Entries take 4 bytes: 12 colours make 48 bytes, and
  // the pixels start 40 + 48 = 88 bytes after the header's start. Only the address is compared, so
  // no pixel data is needed behind the header.
  for (const auto& c : cases) {
    header.biBitCount = c.bits;
    header.biClrUsed = c.used;
    EXPECT_EQ(DIBNumColors(&header), c.colours);
    EXPECT_EQ(PaletteSize(&header), c.colours * 4);
    EXPECT_EQ(FindDIBBits(&header), reinterpret_cast<const uint8_t*>(&header) + 40 + c.colours * 4);
  }
}

}  // namespace
