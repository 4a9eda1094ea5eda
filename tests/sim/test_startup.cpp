// Aviotra starts headless on the sample world, asks for an aircraft on its first start, runs its
// loop and leaves through its Exit command, writing its preferences.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "plat_box.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "shell.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string sample_aircraft() {
  for (const fs::directory_entry& entry : fs::directory_iterator(SUITE_DIR))
    if (entry.path().extension() == ".acf") return entry.path().string();
  return "";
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

}  // namespace
