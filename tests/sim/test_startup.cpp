// Aviotra starts headless on the sample world, asks for an aircraft on its first start, runs its
// loop and leaves through its Exit command, writing its preferences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "frame.h"
#include "msc.h"
#include "plat_box.h"
#include "plat_internal.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "plat_video.h"
#include "shell.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string sample_aircraft() {
  for (const fs::directory_entry& entry : fs::directory_iterator(SUITE_DIR))
    if (entry.path().extension() == ".acf") return entry.path().string();
  return "";
}

// Rows of `top`..`bottom` of the composed screen, inside columns 0..799, that hold ink of colour `ink`.
std::set<int> rows_with(const std::vector<uint8_t>& screen, int top, int bottom, uint8_t ink) {
  std::set<int> rows;
  for (int y = std::max(top, 0); y < std::min(bottom, PLAT_SCREEN_H); y++)
    for (int x = 0; x < PLAT_SCREEN_W; x++)
      if (screen[y * PLAT_SCREEN_W + x] == ink) rows.insert(y - top);
  return rows;
}

// The glyph rows of the menu titles, drawn whole on a bar of their own.
std::set<int> title_glyph_rows(int bar_h) {
  const char* titles[] = {"&File", "&Location", "&Settings", "&Output", "&View", "&Special", "&About"};
  std::vector<uint8_t> pixels(PLAT_SCREEN_W * bar_h, PLAT_C_FACE);
  plat_dc bar{};
  bar.pixels = pixels.data();
  bar.pitch = bar.width = PLAT_SCREEN_W;
  bar.height = bar_h;
  bar.clip = {0, 0, PLAT_SCREEN_W, bar_h};
  const int text_h = plat_font_height(PLAT_FONT_VARIABLE);
  int x = 0;
  for (const char* t : titles) {
    plat_label(&bar, PLAT_FONT_VARIABLE, x, (bar_h - text_h) / 2, t, PLAT_C_BLACK);
    x += plat_label_width(PLAT_FONT_VARIABLE, t) + 8;
  }
  return rows_with(pixels, 0, bar_h, PLAT_C_BLACK);
}

// Window 0's rows above the panel: the top strip and the 3-D view.
std::vector<uint8_t> rows_above_panel() {
  const plat_dc dc = plat_get_dc(mnw.wind[0]);
  return std::vector<uint8_t>(dc.pixels, dc.pixels + 247 * dc.pitch);
}

int fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return 1;
}

// Checks the main window as a user first sees it: the menu bar and the panel whole on the screen,
// and the view kept behind the World Map, also through a repaint of the main window.
int check_main_window() {
  const plat_rect outer = plat_window_rect(mnw.wind[0]), client = plat_client_rect(mnw.wind[0]);
  if (outer.top < 0 || outer.bottom > PLAT_SCREEN_H || outer.left < 0 || outer.right > PLAT_SCREEN_W)
    return fail("the main window leaves the screen");
  if (client.right - client.left != 800 || client.bottom - client.top != 580) return fail("the panel is not 800 x 580");
  const std::vector<uint8_t> screen = composed_screen();
  if (rows_with(screen, outer.top, client.top, PLAT_C_BLACK) != title_glyph_rows(client.top - outer.top))
    return fail("menu titles lose glyph rows");

  while (!main_loop_pass()) {
  }  // one frame of the view
  const std::vector<uint8_t> view = rows_above_panel();
  plat_send_message(mnw.wind[0], MSG_COMMAND, 508, 0);  // Output > World Map
  drain_messages();
  if (!mnw.up[4]) return fail("no World Map");
  if (rows_above_panel() != view) return fail("the World Map's strip lost the view");
  MACIBM_invalwind(0);
  if (rows_above_panel() != view) return fail("a repaint under a settings window lost the view");
  // The strip above the World Map is not the splash.
  plat_dc splash = plat_get_dc(mnw.wind[0]);
  std::vector<uint8_t> splash_pixels(static_cast<size_t>(splash.pitch) * splash.height, 0);
  splash.pixels = splash_pixels.data();
  const plat_dc saved = active_dc;
  active_dc = splash;
  MACIBM_bitmap(0, 0, 500);
  active_dc = saved;
  const int strip_rows = plat_window_rect(mnw.wind[4]).top - client.top;
  const plat_dc shown = plat_get_dc(mnw.wind[0]);
  int same = 0;
  for (int i = 0; i < strip_rows * shown.pitch; i++) same += shown.pixels[i] == splash_pixels[i];
  if (same * 2 > strip_rows * shown.pitch) return fail("the World Map's strip shows the splash");
  return 0;
}

// Checks once start-up is done (its last step reads the loop clock), then ends the process.
uint32_t check_after_start_up() {
  if (!msc.startup_done) return plat_ticks_ms();
  frame_clock_ms = plat_ticks_ms;
  std::exit(check_main_window());
}

TEST(AviotraStartup, PreviousInstanceReturnsAtOnce) {
  const int main_window_up = mnw.up[0];
  EXPECT_EQ(WinMain(1, 1, "", 1), 0);
  EXPECT_EQ(mnw.up[0], main_window_up);
}

TEST(AviotraStartup, StartsAndLeavesThroughExit) {
  ASSERT_TRUE(fs::exists(fs::path(SUITE_DIR) / "additional nav data" / "apt_dat")) << "the sample world is not built";
  const std::string aircraft = sample_aircraft();
  ASSERT_FALSE(aircraft.empty()) << "no sample aircraft in " << SUITE_DIR;
  const fs::path prefs = fs::current_path() / "scratch" / "frame-startup" / "Aviotra.prf";
  fs::remove_all(prefs.parent_path());
  EXPECT_EXIT(
      {
        plat_set_headless(true);
        fs::create_directories(prefs.parent_path());
        plat_set_config_folder(prefs.parent_path().string() + "/");
        plat_set_program_folder(SUITE_DIR);
        plat_script_file_answer(aircraft);
        plat_request_quit();
        WinMain(1, 0, "", 1);
        std::exit(3);  // the program must leave through its exit path
      },
      testing::ExitedWithCode(0), "");
  const std::string text = read_file(prefs.string());
  EXPECT_EQ(text.rfind("I\n1380 version\n", 0), 0u);
  EXPECT_NE(text.find(fs::path(aircraft).filename().string()), std::string::npos);
}

TEST(AviotraStartup, MenuBarAndPanelWholeAndTheViewStaysBehindWindows) {
  const std::string aircraft = sample_aircraft();
  ASSERT_FALSE(aircraft.empty()) << "no sample aircraft in " << SUITE_DIR;
  const std::string config = scratch_folder("frame-screen");
  EXPECT_EXIT(
      {
        plat_set_headless(true);
        plat_set_config_folder(config);
        plat_set_program_folder(SUITE_DIR);
        plat_script_file_answer(aircraft);
        frame_clock_ms = check_after_start_up;
        WinMain(1, 0, "", 1);
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

// Preferences kept beside Terrasmith's in a configuration folder whose path is far longer than a
// window title, and in one longer than the system takes in a path. A death test's child runs the
// test again up to its own death test, so nothing before one clears what an earlier one left.
TEST(AviotraStartup, PreferencesUnderALongConfigurationFolder) {
  const std::string aircraft = sample_aircraft();
  ASSERT_FALSE(aircraft.empty()) << "no sample aircraft in " << SUITE_DIR;
  const std::string root = (fs::current_path() / "scratch" / "long config").string();
  fs::create_directories(root);
  const std::string terrasmith = "I\n354 version\nTerrasmith's own\n";

  std::string home = make_deep_folder(root + "/", 396);
  home.pop_back();
  ASSERT_EQ(home.size(), 395u);
  write_deep_file(home + "/quorvane/Terrasmith.prf", terrasmith);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home, aircraft.c_str()), testing::ExitedWithCode(0), "");
  const std::string saved = read_file(home + "/quorvane/Aviotra.prf");
  EXPECT_EQ(saved.rfind("I\n1380 version\n", 0), 0u) << saved.substr(0, 40);
  // The next start reads them back: it does not ask for an aircraft again.
  EXPECT_EXIT(start_with_configuration_home(WinMain, home, ""), testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(home + "/quorvane/Aviotra.prf").rfind("I\n1380 version\n", 0), 0u);
  EXPECT_EQ(read_file(home + "/quorvane/Terrasmith.prf"), terrasmith);

  // Past the system's limit: the start ends saying which path is too long, and keeps every file.
  const std::string deep_root = root + "/past the limit";
  fs::create_directories(deep_root);
  home = make_deep_folder(deep_root + "/", 4201);
  home.pop_back();
  write_deep_file(home + "/quorvane/Aviotra.prf", saved);
  write_deep_file(home + "/quorvane/Terrasmith.prf", terrasmith);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home, aircraft.c_str()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "The preferences file cannot be used: its path is " + std::to_string(home.size() + 21) +
                  " bytes long, and the system takes paths of at most 4095 bytes");
  EXPECT_EQ(read_deep_file(home + "/quorvane/Aviotra.prf"), saved);
  EXPECT_EQ(read_deep_file(home + "/quorvane/Terrasmith.prf"), terrasmith);
  const std::string deep_folder = home.substr(deep_root.size() + 1) + "/quorvane/";
  std::vector<std::string> files = deep_files(deep_root);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{deep_folder + "Aviotra.prf", deep_folder + "Terrasmith.prf"}));
  remove_deep(root);  // a tree this deep is more than the test's own clean-up can clear
}

// Exit saves the preferences through a temporary file beside them: a configuration folder whose
// path holds the preferences but not that temporary is refused at the start as plainly as a
// longer one, rather than failing every Exit.
TEST(AviotraStartup, PreferencesWhereASaveHasNoRoomForItsTemporary) {
  const std::string aircraft = sample_aircraft();
  const std::string root = (fs::current_path() / "scratch" / "config without room").string();
  fs::create_directories(root);
  const std::string prefs = "I\n1380 version\nAviotra's own\n";
  std::string home = make_deep_folder(root + "/", 4062);
  home.pop_back();
  ASSERT_EQ(home.size(), 4061u);
  write_deep_file(home + "/quorvane/Aviotra.prf", prefs);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home, aircraft.c_str()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "The preferences file cannot be used: its folder's path is 4071 bytes long, which leaves no room "
              "beside it for the temporary file a save writes first");
  EXPECT_EQ(read_deep_file(home + "/quorvane/Aviotra.prf"), prefs);
  EXPECT_EQ(deep_files(root), std::vector<std::string>{home.substr(root.size() + 1) + "/quorvane/Aviotra.prf"});
  remove_deep(root);
}

// A program folder far longer than a window title: the aircraft chosen there is loaded with the
// airfoil paths beside it, flown for a few frames, and its whole path kept in the preferences.
TEST(AviotraStartup, StartsAndFliesFromAFolderWithALongPath) {
  const std::string name = "aviotra long program folder";
  const std::string folder = long_program_folder(name, 500);
  ASSERT_EQ(folder.size(), 500u);
  const std::string aircraft = folder + fs::path(sample_aircraft()).filename().string();
  const std::string config = scratch_folder(name + " config");
  EXPECT_EXIT(
      {
        plat_set_headless(true);
        plat_set_config_folder(config);
        plat_set_program_folder(folder);
        plat_script_file_answer(aircraft);
        if (!open_program()) std::exit(4);
        start_up();
        if (std::string(pln.C_path) != aircraft) std::exit(5);
        if (std::string(pln.Rafl0[PART_WING_L]).rfind(folder, 0) != 0) std::exit(6);
        for (int frames = 0; frames < 3;) frames += main_loop_pass();
        plat_request_quit();
        for (;;) main_loop_pass();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_NE(read_file(config + "Aviotra.prf").find("\n" + aircraft + "\n"), std::string::npos);
}

}  // namespace
