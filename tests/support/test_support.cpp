/*
 * Prepares the ground for tests: starts the library without a real display, makes files and
 * folders to feed it, and runs whole programs in child processes to check their exit status. Short
 * paths go through std::filesystem and streams. Deep ones are walked with openat from one folder
 * handle to the next, since the system limits the length of each path it is given, not the depth
 * of the tree. The program starts build on both kinds of folder and ask for the quit before
 * calling the entry, so its message loop has a reason to end.
 */
#include "test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "plat_box.h"
#include "plat_sys.h"
#include "plat_video.h"

void start_library_headless() {
  static bool started = false;
  if (started) return;
  started = true;
  // Headless mode, the configuration folder and the splash are all in place before MACIBM_init,
  // which starts the library.
  plat_set_headless(true);
  plat_set_config_folder(scratch_folder("config"));
  // A small splash of the stand-in program: a black frame around white.
  const std::string bitmaps = scratch_folder("bitmaps");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", bitmaps.c_str());
  const plat_rgb colours[2] = {{0, 0, 0}, {255, 255, 255}};
  uint8_t splash[16 * 16];
  // Index 0 (black) goes to the outermost pixels and 1 (white) to the 14 x 14 inside.
  for (int j = 0; j < 16; j++)
    for (int i = 0; i < 16; i++) splash[j * 16 + i] = (i == 0 || j == 0 || i == 15 || j == 15) ? 0 : 1;
  write_bitmap_file((bitmaps + "500.bmp").c_str(), 16, 16, splash, colours, 2);
  MACIBM_init("Library test", 800, 560, 7);
  // Clears what the start queued, so a test's first drain handles only its own messages.
  drain_messages();
}

// Runs until a peek finds nothing, so messages queued by a window procedure during the loop are
// pumped too.
void drain_messages() {
  plat_msg msg;
  while (plat_peek_message(&msg, true)) plat_dispatch_message(&msg);
}

std::vector<uint8_t> composed_screen() {
  std::vector<uint8_t> screen(PLAT_SCREEN_W * PLAT_SCREEN_H);
  plat_compose(screen.data());
  return screen;
}

// A second call with the same name deletes what the first one's folder held, so tests needing two
// folders at once must name them differently.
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
  // mkfifo and create_symlink fail on a name that exists, so leftovers go first; remove_all on the
  // link removes the link, not the device.
  for (const std::string& p : paths) fs::remove_all(p);
  fs::create_directory(paths[0]);
  EXPECT_EQ(mkfifo(paths[1].c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", paths[2]);
  return paths;
}

namespace {

// The components of `path` from the root, and the handle of the folder holding the last one
// (walked one folder at a time, so its length does not matter); -1 when a folder is missing.
int open_parent(const std::string& path, std::string& last, bool make_folders = false) {
  // O_PATH is enough to make and open entries below a folder. The walk starts at the root with
  // `pos` just past the first '/', so `path` must be absolute.
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::size_t pos = 1;
  for (;;) {
    std::size_t next = path.find('/', pos);
    // A trailing '/' does not count as a further component: "/a/b/c" and "/a/b/c/" both give the
    // handle of /a/b and "c" in `last`. The caller closes the handle.
    if (next == std::string::npos || next + 1 == path.size()) {
      last = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      return fd;
    }
    const std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    // A doubled '/' yields an empty name, which is skipped.
    if (part.empty()) continue;
    // The result is ignored because the folder may already exist; the openat below decides whether
    // the walk goes on.
    if (make_folders) ::mkdirat(fd, part.c_str(), 0755);
    const int child = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    if (child < 0) return -1;
    fd = child;
  }
}

void remove_below(int folder) {
  // closedir closes the descriptor it was given, so the stream gets a duplicate and `folder` stays
  // usable for openat and unlinkat. The two share a read position, so `folder` must be freshly
  // opened.
  DIR* listing = ::fdopendir(::dup(folder));
  if (!listing) return;
  std::vector<std::pair<std::string, bool>> entries;
  while (const dirent* e = ::readdir(listing)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") entries.push_back({name, e->d_type == DT_DIR});
  }
  ::closedir(listing);
  // Names are collected before anything is deleted, since changing a folder while readdir walks it
  // may skip entries. A folder is emptied first, because AT_REMOVEDIR takes only empty ones.
  for (const auto& [name, is_folder] : entries) {
    if (is_folder) {
      const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0) {
        remove_below(child);
        ::close(child);
      }
    }
    ::unlinkat(folder, name.c_str(), is_folder ? AT_REMOVEDIR : 0);
  }
}

void list_below(int folder, const std::string& prefix, std::vector<std::string>& files) {
  DIR* listing = ::fdopendir(::dup(folder));
  if (!listing) return;
  while (const dirent* e = ::readdir(listing)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (e->d_type == DT_DIR) {
      const int child = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child >= 0) {
        list_below(child, prefix + name + "/", files);
        ::close(child);
      }
    } else {
      // Whatever is not a folder is listed, links and pipes included.
      files.push_back(prefix + name);
    }
  }
  ::closedir(listing);
}

}  // namespace

std::string make_deep_folder(const std::string& base, std::size_t length) {
  std::string path = base;
  int fd = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  while (fd >= 0 && path.size() < length) {
    const std::size_t room = length - path.size() - 1;  // the name and its separator
    // Names stop at 200 bytes, below the usual limit of 255. From a 10-byte base to length 300,
    // the first name takes 200 (path 211), then room is 300 - 211 - 1 = 88 and the path ends at
    // 300.
    const std::string name(std::min<std::size_t>(std::max<std::size_t>(room, 1), 200), 'd');
    ::mkdirat(fd, name.c_str(), 0755);
    const int child = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = child;
    path += name + "/";
  }
  if (fd >= 0) ::close(fd);
  return path;
}

std::vector<std::string> deep_files(const std::string& path) {
  std::vector<std::string> files;
  std::string last;
  const int parent = open_parent(path, last);
  if (parent < 0) return files;
  const int folder = ::openat(parent, last.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(parent);
  if (folder < 0) return files;
  list_below(folder, "", files);
  ::close(folder);
  return files;
}

void write_deep_file(const std::string& path, const std::string& text) {
  std::string last;
  const int parent = open_parent(path, last, true);
  // A failed ASSERT leaves only this function, so the calling test runs on. The message gives the
  // path's length rather than its very long text.
  ASSERT_GE(parent, 0) << path.size();
  const int fd = ::openat(parent, last.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::close(parent);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fd);
}

std::string read_deep_file(const std::string& path) {
  std::string last, text;
  const int parent = open_parent(path, last);
  if (parent < 0) return text;
  const int fd = ::openat(parent, last.c_str(), O_RDONLY | O_CLOEXEC);
  ::close(parent);
  if (fd < 0) return text;
  char block[4096];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

void remove_deep(const std::string& path) {
  std::string last;
  const int parent = open_parent(path, last);
  if (parent < 0) return;
  // With O_NOFOLLOW a link fails to open here and is unlinked itself, leaving its target alone; a
  // plain file takes the same branch.
  const int folder = ::openat(parent, last.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    remove_below(folder);
    ::close(folder);
    ::unlinkat(parent, last.c_str(), AT_REMOVEDIR);
  } else {
    ::unlinkat(parent, last.c_str(), 0);
  }
  ::close(parent);
}

int airport_index(const char* id) {
  // Only entries of type 1 are compared, and the first match wins.
  for (int n = 0; n < APT_MAX; n++)
    if (apt_type[n] == 1 && std::strcmp(apt_id[n], id) == 0) return n;
  return -1;
}

namespace {

// The program started headless from `program_folder` with the desktop's quit already asked for:
// it must leave through its exit path with status 0.
void expect_start_and_exit_from(program_entry entry, const std::string& program_folder) {
  // The block runs in a child process, so the platform settings and the quit request do not reach
  // the parent's tests.
  EXPECT_EXIT(
      {
        plat_set_headless(true);
        plat_set_config_folder(scratch_folder("config"));
        plat_set_program_folder(program_folder);
        plat_request_quit();
        entry(1, 0, "", 1);
        std::exit(3);  // the program must leave through its exit path
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

void expect_program_starts_and_exits(program_entry entry) {
  // The call with a previous instance runs in this process, so the window's state can be compared
  // before and after.
  const int main_window_up = mnw.up[0];
  EXPECT_EQ(entry(1, 1, "", 1), 0);  // a previous instance touches nothing
  EXPECT_EQ(mnw.up[0], main_window_up);
  expect_start_and_exit_from(entry, SUITE_DIR);
}

std::string long_program_folder(const std::string& name, std::size_t length) {
  namespace fs = std::filesystem;
  const std::string folder = make_deep_folder(scratch_folder(name), length);
  // Links keep the files reachable without copying them. They are made by whole path, so `length`
  // plus the longest file name must stay within PATH_MAX.
  for (const fs::directory_entry& e : fs::directory_iterator(SUITE_DIR))
    fs::create_symlink(e.path(), folder + e.path().filename().string());
  return folder;
}

void expect_program_starts_from_a_long_folder(program_entry entry, std::size_t length) {
  const std::string folder = long_program_folder("long program folder", length);
  // A path of another length would let the start pass without testing the length asked for.
  ASSERT_EQ(folder.size(), length);
  expect_start_and_exit_from(entry, folder);
}

void start_with_configuration_home(program_entry entry, const std::string& home, const char* file_answer) {
  plat_set_headless(true);
  plat_set_config_folder("");
  // Changes the environment of the whole process, replacing an inherited value, which is why this
  // belongs in a death test's child.
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  plat_set_program_folder(SUITE_DIR);
  if (file_answer) plat_script_file_answer(file_answer);
  plat_request_quit();
  entry(1, 0, "", 1);
  std::exit(3);  // the program must leave through its exit path
}
