// What the editor tests share: the library started headless with Terrasmith's own bitmaps, a
// scratch program folder with a small database, and scripted mouse presses on the screens.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "env_files.h"
#include "map_view.h"
#include "shell.h"
#include "test_support.h"

namespace editor_fixture {

// A database of one airport (slot 0, "QHOM") and one VOR, written by the library's writers.
inline void write_small_database(const std::string& data) {
  for (int n = 0; n < APT_MAX; n++) apt_type[n] = 0;
  for (int n = 0; n < NAV_MAX; n++) nav_type[n] = 0;
  apt_type[0] = 1;
  apt_lat[0][0] = 33.5f;
  apt_lon[0][0] = -118.5f;
  apt_num[0][0] = 9;
  apt_lr[0][0] = apt_lr[0][1] = apt_lr[0][2] = 'x';
  apt_hdng[0][0] = 90;
  apt_len[0][0] = 5000;
  apt_width[0][0] = 100;
  apt_z[0] = 300;
  apt_twr[0] = 1;
  std::snprintf(apt_id[0], ID_LEN, "QHOM");
  std::snprintf(apt_name[0], NAME_LEN, "Home Field");
  nav_type[0] = 3;
  nav_lat[0] = 33.6f;
  nav_lon[0] = -118.4f;
  nav_z[0] = 500;
  nav_f1[0] = 112;
  nav_f2[0] = 30;
  std::snprintf(nav_id[0], ID_LEN, "QVOR");
  std::snprintf(nav_name[0], NAME_LEN, "Home VOR");
  ASSERT_EQ(write_apt_dat((data + "apt_dat").c_str()), 1);
  ASSERT_EQ(write_nav_dat((data + "nav_dat").c_str()), 1);
}

class Editor : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Terrasmith/", SUITE_DIR);
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    dir = scratch_folder(std::string("terrasmith_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    std::snprintf(prefs_path, sizeof prefs_path, "%sTerrasmith.prf", dir.c_str());
    data = dir + DATA_FOLDER + "/";
    std::filesystem::create_directories(data);
    write_small_database(data);
    init_data();
    drain_messages();
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }

  // A press at window pixel (x, y) served as the main loop serves it, then released.
  static void click(int x, int y) {
    msc.mx = x;
    msc.my = y;
    msc.mousedown = 1;
    msc.dragging = 0;
    MACIBM_startwind(0, 0);
    handle_screen(0);
    msc.mousedown = 0;
  }
  static void redraw() {
    MACIBM_startwind(0, 0);
    handle_screen(1);
  }

  std::string dir, data;
  char saved_app_path[sizeof app_path];
};

}  // namespace editor_fixture
