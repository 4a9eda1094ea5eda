#include "test_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "plat_sys.h"
#include "plat_video.h"

void start_library_headless() {
  static bool started = false;
  if (started) return;
  started = true;
  plat_set_headless(true);
  plat_set_config_folder(scratch_folder("config"));
  // A small splash of the stand-in program: a black frame around white.
  const std::string bitmaps = scratch_folder("bitmaps");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", bitmaps.c_str());
  const plat_rgb colours[2] = {{0, 0, 0}, {255, 255, 255}};
  uint8_t splash[16 * 16];
  for (int j = 0; j < 16; j++)
    for (int i = 0; i < 16; i++) splash[j * 16 + i] = (i == 0 || j == 0 || i == 15 || j == 15) ? 0 : 1;
  write_bitmap_file((bitmaps + "500.bmp").c_str(), 16, 16, splash, colours, 2);
  MACIBM_init("Library test", 800, 560, 7);
  drain_messages();
}

void drain_messages() {
  plat_msg msg;
  while (plat_peek_message(&msg, true)) plat_dispatch_message(&msg);
}

std::vector<uint8_t> composed_screen() {
  std::vector<uint8_t> screen(PLAT_SCREEN_W * PLAT_SCREEN_H);
  plat_compose(screen.data());
  return screen;
}

std::string scratch_folder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::current_path() / "scratch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string() + "/";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> odd_files(const std::string& folder, const std::string& ext) {
  namespace fs = std::filesystem;
  const std::vector<std::string> paths = {folder + "folder" + ext, folder + "pipe" + ext, folder + "zero" + ext};
  for (const std::string& p : paths) fs::remove_all(p);
  fs::create_directory(paths[0]);
  EXPECT_EQ(mkfifo(paths[1].c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", paths[2]);
  return paths;
}

int airport_index(const char* id) {
  for (int n = 0; n < APT_MAX; n++)
    if (apt_type[n] == 1 && std::strcmp(apt_id[n], id) == 0) return n;
  return -1;
}

void expect_program_starts_and_exits(program_entry entry) {
  const int main_window_up = mnw.up[0];
  EXPECT_EQ(entry(1, 1, "", 1), 0);  // a previous instance touches nothing
  EXPECT_EQ(mnw.up[0], main_window_up);
  EXPECT_EXIT(
      {
        plat_set_headless(true);
        plat_set_config_folder(scratch_folder("config"));
        plat_set_program_folder(SUITE_DIR);
        plat_request_quit();
        entry(1, 0, "", 1);
        std::exit(3);  // the program must leave through its exit path
      },
      testing::ExitedWithCode(0), "");
}
