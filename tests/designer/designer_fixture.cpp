/*
 * Runs the real designer in-process and drives it as a user would. The set-up runs first and fills
 * the global records mnw, pln and msc, which then last for the whole process, so each test
 * inherits what the previous one left. Opening goes through a scratch copy and a menu command, and
 * clicks go in as injected mouse messages. These helpers drain the message queue before returning,
 * so a test can read the records straight away.
 */
#include "designer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "plat_box.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "plat_window.h"
#include "shell.h"
#include "test_support.h"

void start_designer() {
  static bool started = false;
  if (started) return;
  // Set before the work, so a failed start is not tried again by the next test.
  started = true;
  plat_set_headless(true);
  plat_set_config_folder(scratch_folder("designer_config_" + std::to_string(getpid())));
  plat_set_program_folder(SUITE_DIR);
  std::memset(&mnw, 0, sizeof mnw);
  std::memset(&pln, 0, sizeof pln);
  std::memset(&msc, 0, sizeof msc);
  ASSERT_TRUE(MACIBM_init("Hullsmith", 800, 560, 7));
  inithullsmith();
  drain_messages();
}

std::string copy_of_sample(const std::string& folder_name, const std::string& sample) {
  const std::string folder = scratch_folder(folder_name + "_" + std::to_string(getpid()));
  // Joined without a separator, so scratch_folder's result has to end in one.
  const std::string path = folder + sample;
  std::filesystem::copy_file(std::filesystem::path(SUITE_DIR) / sample, path,
                             std::filesystem::copy_options::overwrite_existing);
  return path;
}

std::string start_with_sample(const std::string& folder_name, const std::string& sample) {
  start_designer();
  const std::string path = copy_of_sample(folder_name, sample);
  open_through_menu(path);
  EXPECT_EQ(pln.C_file, sample);
  return path;
}

void open_through_menu(const std::string& path) {
  // Clears a changed mark left by an earlier test.
  msc.planemod = 0;
  // The answer must be waiting before command 202 asks for a file.
  plat_script_file_answer(path);
  handlemenu(202);
  drain_messages();
}

void click_window(int index, int x, int y) {
  ASSERT_TRUE(mnw.up[index]) << "window " << index << " is not open";
  const plat_rect client = plat_client_rect(mnw.wind[index]);
  plat_inject_mouse(MSG_MOUSEMOVE, client.left + x, client.top + y);
  plat_inject_mouse(MSG_LBUTTONDOWN, client.left + x, client.top + y);
  plat_inject_mouse(MSG_LBUTTONUP, client.left + x, client.top + y);
  drain_messages();
}

void choose_menu_item(int item) {
  plat_send_message(mnw.wind[0], MSG_COMMAND, static_cast<uintptr_t>(item), 0);
  drain_messages();
}

void close_with_close_box(int index) {
  ASSERT_TRUE(mnw.up[index]) << "window " << index << " is not open";
  // The box sits at the right end of the caption, under the top border.
  const plat_rect outer = plat_window_rect(mnw.wind[index]);
  const int x = outer.right - PLAT_BORDER - 11, y = outer.top + PLAT_BORDER + PLAT_CAPTION_H / 2;
  plat_inject_mouse(MSG_MOUSEMOVE, x, y);
  plat_inject_mouse(MSG_LBUTTONDOWN, x, y);
  plat_inject_mouse(MSG_LBUTTONUP, x, y);
  drain_messages();
}

std::vector<std::string> file_lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<int> differing_lines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<int> out;
  // A length mismatch fails the test but does not stop it, so the loop ends at the shorter file
  // and surplus lines are not listed.
  EXPECT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size() && k < b.size(); k++)
    if (a[k] != b[k]) out.push_back(static_cast<int>(k));
  return out;
}
