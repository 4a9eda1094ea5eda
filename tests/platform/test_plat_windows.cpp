// Windows, composition, palette, input routing and the message queue of the platform layer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "plat_msg.h"
#include "plat_sys.h"
#include "plat_video.h"
#include "plat_window.h"
#include "test_support.h"

namespace {

std::vector<plat_msg> handled;  // what reached the window procedure, sent or dispatched

// The message is stored before the default procedure runs, so a message sent from inside that call
// lands behind the one that caused it. The close box test relies on this order when it expects
// MSG_CLOSE and then MSG_DESTROY.
intptr_t record_proc(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  handled.push_back({wind, message, wparam, lparam});
  return plat_def_window_proc(wind, message, wparam, lparam);
}

// Gives every test a freshly started headless platform whose windows report to record_proc.
// Messages can be observed in two places: the list pump() returns holds what went through the
// queue, while `handled` also holds what was sent straight to the procedure.
class PlatWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless mode is chosen before plat_init. A failed ASSERT here skips the test body, but
    // TearDown still runs.
    plat_set_headless(true);
    ASSERT_TRUE(plat_init(true));
    ASSERT_TRUE(plat_register_class("test", record_proc));
    // `handled` is a global and outlives a single test, so it is emptied here.
    handled.clear();
  }
  void TearDown() override { plat_quit(); }

  // Every queued message, taken and dispatched.
  static std::vector<plat_msg> pump() {
    // Dispatching runs record_proc, so pumping also appends to `handled`. The loop runs until the
    // queue is empty, and a message queued by a handler during the loop is taken in the same call.
    std::vector<plat_msg> taken;
    plat_msg msg;
    while (plat_peek_message(&msg, true)) {
      taken.push_back(msg);
      plat_dispatch_message(&msg);
    }
    return taken;
  }
  static void fill_client(plat_hwnd wind, uint8_t colour) {
    plat_dc dc = plat_get_dc(wind);
    // Rows are filled one at a time because they start `pitch` bytes apart, which need not equal
    // the width.
    for (int y = 0; y < dc.height; ++y) std::memset(dc.pixels + y * dc.pitch, colour, dc.width);
    plat_dc_touch(&dc);
  }
  static uint8_t screen_at(int x, int y) {
    // The buffer is kept between calls, but the screen is composed anew for each pixel asked for,
    // so a check sees the windows as they are now. x and y must lie on the screen, since the index
    // is not checked.
    static std::vector<uint8_t> screen(PLAT_SCREEN_W * PLAT_SCREEN_H);
    plat_compose(screen.data());
    return screen[y * PLAT_SCREEN_W + x];
  }
  static std::vector<plat_msg> of_kind(const std::vector<plat_msg>& list, unsigned message) {
    std::vector<plat_msg> out;
    for (const auto& m : list)
      if (m.message == message) out.push_back(m);
    return out;
  }
};

// One window to create and the client rectangle expected for it, in screen coordinates. Right and
// bottom are exclusive: width is right - left.
struct geometry_case {
  plat_frame frame;
  bool menu;
  int x, y, w, h;
  plat_rect client;
};

TEST_F(PlatWindows, ClientAreaIsTheOuterRectangleLessTheFrame) {
  // A popup without a menu loses nothing, and with a menu it loses 24 rows at the top. The CLOSE
  // frame takes 3 pixels left, right and below and 23 above: 110 + 3 = 113, 110 + 585 - 3 = 692,
  // 114 + 23 = 137, 114 + 397 - 3 = 508. In the 4 by 4 case the right edge would be 4 - 3 = 1,
  // left of 3, so it is raised to 3.
  const geometry_case cases[] = {
      {PLAT_FRAME_POPUP, true, 0, -2, 800, 604, {0, 22, 800, 602}},
      {PLAT_FRAME_CAPTION, true, -3, -2, 806, 604, {0, 39, 800, 599}},
      {PLAT_FRAME_CLOSE, false, 110, 114, 585, 397, {113, 137, 692, 508}},
      {PLAT_FRAME_POPUP, false, 10, 20, 50, 40, {10, 20, 60, 60}},
      {PLAT_FRAME_CLOSE, false, 0, 0, 4, 4, {3, 23, 3, 23}},  // too small: an empty client, no failure
  };
  for (const auto& c : cases) {
    plat_hwnd wind = plat_create_window("w", c.frame, c.menu, c.x, c.y, c.w, c.h);
    ASSERT_NE(wind, 0);
    plat_rect r = plat_client_rect(wind);
    EXPECT_EQ(r.left, c.client.left);
    EXPECT_EQ(r.top, c.client.top);
    EXPECT_EQ(r.right, c.client.right);
    EXPECT_EQ(r.bottom, c.client.bottom);
    plat_dc dc = plat_get_dc(wind);
    EXPECT_EQ(dc.width, c.client.right - c.client.left);
    EXPECT_EQ(dc.height, c.client.bottom - c.client.top);
    plat_rect outer = plat_window_rect(wind);
    // The outer width stays as requested even where the client came out empty.
    EXPECT_EQ(outer.right - outer.left, c.w);
    plat_destroy_window(wind);
  }
}

TEST_F(PlatWindows, CreationQueuesOnePaintAndDestroyIsSentAtOnce) {
  plat_hwnd a = plat_create_window("a", PLAT_FRAME_CLOSE, false, 10, 10, 100, 100);
  plat_hwnd b = plat_create_window("b", PLAT_FRAME_CLOSE, false, 50, 50, 100, 100);
  plat_post_message(b, MSG_COMMAND, 5, 0);
  plat_destroy_window(b);
  // Nothing has been pumped yet, so this entry can only have been sent directly. The count of one
  // also shows that creating the windows sent nothing to the procedure.
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].wind, b);
  EXPECT_EQ(handled[0].message, unsigned(MSG_DESTROY));
  EXPECT_FALSE(plat_window_exists(b));
  // Only a's paint is left: b's queued messages went with it.
  auto taken = pump();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].wind, a);
  EXPECT_EQ(taken[0].message, unsigned(MSG_PAINT));
  // Dispatching the paint does not queue another one.
  EXPECT_TRUE(pump().empty());
}

TEST_F(PlatWindows, UnknownHandlesAndWildValuesAreHarmless) {
  plat_destroy_window(999);
  plat_raise_window(-1);
  plat_move_window(999, 5, 5);
  plat_set_window_title(999, nullptr);
  EXPECT_EQ(plat_get_dc(999).pixels, nullptr);
  EXPECT_EQ(plat_send_message(999, MSG_PAINT, 0, 0), 0);
  // A null title, far-off coordinates, a negative width and a huge height still have to give a
  // usable handle.
  plat_hwnd wind = plat_create_window(nullptr, PLAT_FRAME_CLOSE, false, 2000000000, -2000000000, -5, 1 << 30);
  ASSERT_NE(wind, 0);
  plat_dc dc = plat_get_dc(wind);
  plat_dc_set_clip(&dc, -100, -100, 2000000000, 2000000000);
  // The requested clip reaches far past the client on both sides and must come back limited to
  // 0..width.
  EXPECT_GE(dc.clip.left, 0);
  EXPECT_LE(dc.clip.right, dc.width);
  plat_text(&dc, PLAT_FONT_SYSTEM, 2000000000, -2000000000, "x", 40);
  // These coordinates do not fit the 16-bit halves in which lparam carries x and y.
  plat_inject_mouse(MSG_LBUTTONDOWN, -70000, 70000);
  plat_inject_mouse(MSG_LBUTTONUP, 70000, -70000);
  pump();
  std::vector<uint8_t> screen(PLAT_SCREEN_W * PLAT_SCREEN_H);
  plat_compose(screen.data());
}

TEST_F(PlatWindows, ComposesInZOrderAndClipsToTheScreen) {
  // The windows cover 100..300 and 200..400 on both axes. Point (250, 250) lies in both and shows
  // which is on top, while (150, 150) and (350, 350) each lie in one only.
  plat_hwnd low = plat_create_window("low", PLAT_FRAME_POPUP, false, 100, 100, 200, 200);
  plat_hwnd high = plat_create_window("high", PLAT_FRAME_POPUP, false, 200, 200, 200, 200);
  fill_client(low, 40);
  fill_client(high, 41);
  EXPECT_EQ(screen_at(150, 150), 40);
  EXPECT_EQ(screen_at(250, 250), 41);
  plat_raise_window(low);
  EXPECT_EQ(screen_at(250, 250), 40);
  EXPECT_EQ(screen_at(350, 350), 41);
  // Sticking out on every side: the visible part is drawn, the rest clipped.
  plat_hwnd big = plat_create_window("big", PLAT_FRAME_POPUP, false, -50, -50, 900, 700);
  fill_client(big, 42);
  EXPECT_EQ(screen_at(0, 0), 42);
  EXPECT_EQ(screen_at(799, 599), 42);
  // The client pixels travel with the window: the corner at (799, 599) still shows 42 with no
  // second fill. The pixel (699, 499) is just outside the new position and outside both other
  // windows.
  plat_move_window(big, 700, 500);
  EXPECT_EQ(screen_at(699, 499), 0);  // the bare screen around the windows
  EXPECT_EQ(screen_at(799, 599), 42);
  EXPECT_EQ(screen_at(250, 250), 40);
}

TEST_F(PlatWindows, ChromeKeepsTheLayerColoursWhileTheClientBufferIsKept) {
  plat_hwnd wind = plat_create_window("title", PLAT_FRAME_CLOSE, false, 100, 100, 206, 126);
  fill_client(wind, 200);
  // The client starts 23 rows below the top at 100, so row 113 belongs to the caption. Its colour
  // must come from indices 0..10 or 246..255, which a palette change leaves alone.
  uint8_t caption = screen_at(150, 113);
  EXPECT_TRUE(caption <= 10 || caption >= 246) << int(caption);
  // Covered and uncovered again, the client shows without any paint.
  plat_hwnd cover = plat_create_window("cover", PLAT_FRAME_POPUP, false, 0, 0, 800, 600);
  plat_destroy_window(cover);
  EXPECT_EQ(screen_at(150, 150), 200);
  // The cover's own paint left the queue when the cover was destroyed.
  EXPECT_EQ(of_kind(pump(), MSG_PAINT).size(), 1u);  // the one queued at creation
}

// Colour of screen pixel (x, y) in a 24-bit screenshot.
plat_rgb shot_pixel(const std::string& path, int x, int y) {
  std::string bmp = read_file(path);
  uint32_t offset = 0;
  std::memcpy(&offset, bmp.data() + 10, 4);
  // Rows are stored bottom up, so screen row 0 is the last one in the file, and a pixel's bytes
  // run blue, green, red. No row padding is counted, which holds as long as PLAT_SCREEN_W * 3 is a
  // multiple of 4.
  size_t at = offset + static_cast<size_t>(PLAT_SCREEN_H - 1 - y) * PLAT_SCREEN_W * 3 + x * 3;
  // A file that ends before the pixel yields a colour that matches none of the expected values, so
  // the test fails on the comparison.
  if (bmp.size() < at + 3) return {1, 2, 3};
  return {uint8_t(bmp[at + 2]), uint8_t(bmp[at + 1]), uint8_t(bmp[at])};
}

TEST_F(PlatWindows, PaletteChangeRecoloursWhatIsAlreadyDrawn) {
  std::string folder = scratch_folder("palette");
  plat_hwnd wind = plat_create_window("w", PLAT_FRAME_POPUP, false, 0, 0, 100, 100);
  fill_client(wind, 77);
  plat_rgb first{10, 20, 30}, second{200, 100, 50};
  plat_set_palette(77, 1, &first);
  ASSERT_TRUE(plat_screenshot((folder + "a.bmp").c_str()));
  // Only the palette entry changes between the two shots. The client is not filled again, so the
  // new colour must come from looking up index 77 at the time of the shot.
  plat_set_palette(77, 1, &second);
  ASSERT_TRUE(plat_screenshot((folder + "b.bmp").c_str()));
  plat_rgb a = shot_pixel(folder + "a.bmp", 50, 50), b = shot_pixel(folder + "b.bmp", 50, 50);
  EXPECT_EQ(a.r, 10);
  EXPECT_EQ(a.b, 30);
  EXPECT_EQ(b.r, 200);
  EXPECT_EQ(b.g, 100);
  EXPECT_EQ(read_file(folder + "a.bmp").substr(0, 2), "BM");
  uint16_t bits = 0;
  // Bytes 28 and 29 of the file hold the bits per pixel.
  std::memcpy(&bits, read_file(folder + "a.bmp").data() + 28, 2);
  EXPECT_EQ(bits, 24);
}

TEST_F(PlatWindows, TheLayersOwnPaletteEntriesStay) {
  plat_rgb before0 = plat_get_palette(0), before250 = plat_get_palette(250);
  std::vector<plat_rgb> red(256, plat_rgb{255, 0, 0});
  // All 256 entries are offered, but only the middle ones are taken: 11 and 245 are the outermost
  // that turn red. An index past the table reads back with red 0.
  plat_set_palette(0, 256, red.data());
  EXPECT_EQ(plat_get_palette(0).r, before0.r);
  EXPECT_EQ(plat_get_palette(250).g, before250.g);
  EXPECT_EQ(plat_get_palette(11).r, 255);
  EXPECT_EQ(plat_get_palette(245).r, 255);
  EXPECT_EQ(plat_get_palette(999).r, 0);
}

TEST_F(PlatWindows, MouseGoesToTheClientUnderItInClientCoordinates) {
  plat_hwnd wind = plat_create_window("w", PLAT_FRAME_CLOSE, false, 100, 100, 206, 126);
  pump();
  handled.clear();
  plat_inject_mouse(MSG_MOUSEMOVE, 103 + 1, 123 + 1);
  plat_inject_mouse(MSG_MOUSEMOVE, 103 + 10, 123 + 20);  // waiting moves merge into the last
  plat_inject_mouse(MSG_RBUTTONDOWN, 103 + 11, 123 + 21);
  plat_inject_mouse(MSG_RBUTTONUP, 103 + 11, 123 + 21);
  plat_inject_mouse(MSG_MOUSEMOVE, 5, 5);  // outside every window: nothing
  auto taken = pump();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].message, unsigned(MSG_MOUSEMOVE));
  // The client starts at (103, 123), so the second move is client point (10, 20), with x in the
  // low 16 bits and y above them. The first move, at (1, 1), has been replaced.
  EXPECT_EQ(taken[0].lparam, 10 | (20 << 16));
  EXPECT_EQ(taken[1].message, unsigned(MSG_RBUTTONDOWN));
  EXPECT_EQ(taken[2].message, unsigned(MSG_RBUTTONUP));
  for (const auto& m : taken) EXPECT_EQ(m.wind, wind);
}

TEST_F(PlatWindows, ButtonUpReachesTheWindowThatGotThePress) {
  plat_hwnd pressed = plat_create_window("a", PLAT_FRAME_CLOSE, false, 100, 100, 206, 126);
  plat_hwnd other = plat_create_window("b", PLAT_FRAME_CLOSE, false, 400, 100, 206, 126);
  pump();
  plat_inject_mouse(MSG_LBUTTONDOWN, 150, 150);
  plat_inject_mouse(MSG_MOUSEMOVE, 450, 150);  // over the other window
  plat_inject_mouse(MSG_LBUTTONUP, 10, 590);   // over nothing at all
  auto taken = pump();
  ASSERT_EQ(taken.size(), 3u);
  for (const auto& m : taken) EXPECT_EQ(m.wind, pressed);
  EXPECT_EQ(taken[2].message, unsigned(MSG_LBUTTONUP));
  // Kept inside the client while captured: x at the right edge, y at the top.
  EXPECT_EQ(taken[1].lparam & 0xFFFF, 199);
  // Here x is 10 - 103, below zero, and becomes 0, while y is 590 - 123 = 467 and becomes 99, the
  // bottom row of the 100-row client.
  EXPECT_EQ(taken[2].lparam & 0xFFFF, 0);
  EXPECT_EQ((taken[2].lparam >> 16) & 0xFFFF, 99);
  // Capture ended: the next move goes by position again.
  plat_inject_mouse(MSG_MOUSEMOVE, 450, 150);
  taken = pump();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].wind, other);
}

TEST_F(PlatWindows, CloseBoxClosesOtherWindowsAndAsksTheMainOneToExit) {
  plat_hwnd main = plat_create_window("main", PLAT_FRAME_CLOSE, false, 0, 0, 300, 200);
  plat_hwnd settings = plat_create_window("settings", PLAT_FRAME_CLOSE, false, 400, 300, 200, 150);
  pump();
  handled.clear();
  // The close box sits at the right end of the caption.
  plat_inject_mouse(MSG_LBUTTONDOWN, 400 + 200 - 8, 300 + 10);
  plat_inject_mouse(MSG_LBUTTONUP, 400 + 200 - 8, 300 + 10);
  pump();
  // Neither mouse message reaches the procedure, because the press was on the frame and not in the
  // client.
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_EQ(handled[0].message, unsigned(MSG_CLOSE));
  EXPECT_EQ(handled[1].message, unsigned(MSG_DESTROY));
  EXPECT_FALSE(plat_window_exists(settings));
  // The main window's close box and the desktop's quit take the exit command.
  plat_set_exit_command(206);
  plat_inject_mouse(MSG_LBUTTONDOWN, 300 - 8, 10);
  plat_inject_mouse(MSG_LBUTTONUP, 300 - 8, 10);
  auto taken = pump();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].wind, main);
  EXPECT_EQ(taken[0].message, unsigned(MSG_COMMAND));
  EXPECT_EQ(taken[0].wparam, 206u);
  EXPECT_TRUE(plat_window_exists(main));
  // With the command back at 0, the same kind of request ends the message loop: plat_get_message
  // returns false but still fills in MSG_QUIT.
  plat_set_exit_command(0);
  plat_inject_key(VK_F4, false, true);
  plat_msg msg;
  EXPECT_FALSE(plat_get_message(&msg));
  EXPECT_EQ(msg.message, unsigned(MSG_QUIT));
}

TEST_F(PlatWindows, ReleasedAwayFromTheCloseBoxNothingCloses) {
  plat_hwnd wind = plat_create_window("w", PLAT_FRAME_CLOSE, false, 400, 300, 200, 150);
  pump();
  plat_inject_mouse(MSG_LBUTTONDOWN, 400 + 200 - 8, 300 + 10);
  // The release is over the window's own client, yet no button-up is queued, because the press
  // began on the frame.
  plat_inject_mouse(MSG_LBUTTONUP, 450, 350);
  EXPECT_TRUE(pump().empty());
  EXPECT_TRUE(plat_window_exists(wind));
}

TEST_F(PlatWindows, DraggingTheCaptionMovesTheWindow) {
  plat_hwnd back = plat_create_window("back", PLAT_FRAME_CLOSE, false, 100, 100, 200, 150);
  plat_create_window("front", PLAT_FRAME_CLOSE, false, 150, 150, 200, 150);
  pump();
  // The point is on the caption of `back`, left of and above `front`. The pointer then travels by
  // (50, 30), taking the corner from (100, 100) to (150, 130).
  plat_inject_mouse(MSG_LBUTTONDOWN, 120, 110);
  plat_inject_mouse(MSG_MOUSEMOVE, 170, 140);
  plat_inject_mouse(MSG_LBUTTONUP, 170, 140);
  auto taken = pump();
  plat_rect r = plat_window_rect(back);
  EXPECT_EQ(r.left, 150);
  EXPECT_EQ(r.top, 130);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, unsigned(MSG_MOVE));
  EXPECT_EQ(taken[0].wind, back);
  // MSG_MOVE carries the new client origin on the screen, not the outer corner: (153, 153).
  EXPECT_EQ(taken[0].lparam, (150 + 3) | ((130 + 23) << 16));
}

TEST_F(PlatWindows, KeysGoToTheTopWindowWithTheirShiftState) {
  plat_create_window("a", PLAT_FRAME_CLOSE, false, 0, 0, 100, 100);
  plat_hwnd top = plat_create_window("b", PLAT_FRAME_CLOSE, false, 100, 0, 100, 100);
  pump();
  plat_inject_key('Q', true);
  plat_msg msg;
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.wind, top);
  EXPECT_EQ(msg.message, unsigned(MSG_KEYDOWN));
  EXPECT_EQ(msg.wparam, uintptr_t('Q'));
  EXPECT_TRUE(plat_shift_down());
  // The character the key types follows as a message of its own.
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.wind, top);
  EXPECT_EQ(msg.message, unsigned(MSG_CHAR));
  EXPECT_EQ(msg.wparam, uintptr_t('Q'));
  // The keypad shows the two values apart: MSG_KEYDOWN carries the key code, MSG_CHAR the digit it
  // types.
  plat_inject_key(VK_NUMPAD7, false);
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.wparam, uintptr_t(VK_NUMPAD7));
  EXPECT_FALSE(plat_shift_down());
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.message, unsigned(MSG_CHAR));
  EXPECT_EQ(msg.wparam, uintptr_t('7'));
  // The menu keys never reach the program, even with no menu to open.
  plat_inject_key(VK_F10, false);
  plat_inject_key('F', false, true);
  EXPECT_TRUE(pump().empty());
}

TEST_F(PlatWindows, SendCallsTheProcedureAtOnceAndPeekCanLeaveTheMessage) {
  plat_hwnd wind = plat_create_window("w", PLAT_FRAME_POPUP, false, 0, 0, 10, 10);
  // Takes the paint queued at creation, which the peeks below would otherwise find first.
  pump();
  handled.clear();
  plat_send_message(wind, MSG_PAINT, 1, 2);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].wparam, 1u);
  plat_post_message(wind, MSG_COMMAND, 7, 0);
  plat_msg msg;
  // Peeking with false leaves the message queued, so the next peek gets it again and removes it,
  // and the third finds nothing.
  ASSERT_TRUE(plat_peek_message(&msg, false));
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.wparam, 7u);
  EXPECT_FALSE(plat_peek_message(&msg, true));
  // The exit code comes back in the wparam of the quit message.
  plat_post_quit(3);
  EXPECT_FALSE(plat_get_message(&msg));
  EXPECT_EQ(msg.wparam, 3u);
}

}  // namespace
