// Start-up and shut-down of the layer, the clock, folders and case-insensitive data lookup.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "plat_file.h"
#include "plat_internal.h"
#include "plat_sound.h"
#include "plat_speech.h"

namespace fs = std::filesystem;

static bool sys_initialised = false;
static bool sys_headless = false;
static bool sys_force_headless = false;
static std::string sys_config_override;

bool plat_initialised() { return sys_initialised; }

static bool dummy_driver_requested() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

bool plat_init(bool headless) {
  if (sys_initialised) return true;
  sys_headless = headless || sys_force_headless || dummy_driver_requested();
  if (sys_headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "Cannot start the window system: %s\n", SDL_GetError());
    return false;
  }
  if (!plat_screen_open(sys_headless, "")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  plat_font_open();
  sys_initialised = true;
  return true;
}

bool plat_headless() { return sys_force_headless || (sys_initialised ? sys_headless : dummy_driver_requested()); }

void plat_set_headless(bool on) { sys_force_headless = on; }

void plat_quit() {
  if (!sys_initialised) return;
  sys_initialised = false;
  plat_windows_clear();
  plat_menus_clear();
  plat_surfaces_clear();
  plat_messages_clear();
  plat_input_clear();
  plat_boxes_clear();
  plat_speech_close();
  plat_sound_close();
  plat_font_close();
  plat_screen_close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (sys_headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void plat_keep_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    // The lowest free number is taken, which is this one while the ones below are open.
    const int null_fd = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

uint32_t plat_ticks_ms() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void plat_delay_ms(uint32_t ms) {
  uint32_t start = plat_ticks_ms();
  for (;;) {
    // Input is only gathered here; it is acted on at the next message-queue call.
    if (sys_initialised) {
      plat_pump_input();
      plat_present_every(0);
    }
    uint32_t passed = plat_ticks_ms() - start;
    if (passed >= ms) break;
    uint32_t rest = ms - passed;
    SDL_Delay(std::min<uint32_t>(rest, sys_headless ? rest : 5));
  }
}

static std::string program_folder_override;

void plat_set_program_folder(const std::string& folder) {
  program_folder_override = folder;
  if (!program_folder_override.empty() && program_folder_override.back() != '/') program_folder_override += '/';
}

std::string plat_program_folder(std::string* why) {
  if (why) why->clear();
  if (!program_folder_override.empty()) return program_folder_override;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::string folder;
  if (ec == std::errc::filename_too_long) {
    // The system names no path this long. The working folder is no stand-in: a program may have
    // moved it, and then every file would be looked for in the wrong place.
    if (why)
      *why = "its path is longer than the system takes (at most " + std::to_string(PLAT_PATH_CAP - 1) + " bytes)";
    return "";
  }
  if (!ec && exe.has_parent_path()) {
    folder = exe.parent_path().string();
  } else {
    fs::path cwd = fs::current_path(ec);
    folder = ec ? std::string(".") : cwd.string();
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string plat_config_folder() {
  std::string folder = sys_config_override;
  if (folder.empty()) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {
      folder = std::string(xdg) + "/quorvane";
    } else if (home && home[0]) {
      folder = std::string(home) + "/.config/quorvane";
    } else {
      // No home at all (a bare service account): keep settings beside the program.
      folder = plat_program_folder() + "config";
    }
  }
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

void plat_set_config_folder(const std::string& folder) { sys_config_override = folder; }

static bool path_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

// An entry that stands there but cannot be followed for another reason than a missing target
// (a link loop, a folder shut to us).
static bool unreachable_entry(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(fs::path(path), ec)) || ec) return false;
  (void)fs::status(fs::path(path), ec);
  return ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
}

static bool same_letters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

// The entry of `folder` named `name` whatever its letter case; empty when there is none.
// The exact name wins; among several case variants the first in byte order, so the result
// does not depend on the order the file system lists them in.
static std::string match_in_folder(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::string exact = folder.empty() ? name : folder + "/" + name;
  if (fs::exists(fs::path(exact), ec)) return name;
  std::string best;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return "";
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    if (same_letters(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

// `unreachable`: the path found stands there but cannot be followed; returned all the same.
static std::string find_path_with(const std::string& path, bool* unreachable = nullptr) {
  bool absolute = path[0] == '/';
  bool trailing = path.back() == '/';
  std::string result = absolute ? "/" : "";
  size_t pos = 0;
  while (pos < path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string folder = result;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string found = (part == "." || part == "..") ? part : match_in_folder(folder, part);
    if (found.empty()) return "";
    if (!result.empty() && result.back() != '/') result += '/';
    result += found;
  }
  if (trailing && !result.empty() && result.back() != '/') result += '/';
  if (path_exists(result)) return result;
  if (!unreachable || !unreachable_entry(result)) return "";
  *unreachable = true;
  return result;
}

std::string plat_find_path(const std::string& path) {
  if (path.empty() || path_exists(path)) return path;
  // A link loop under the name in another letter case is found too, so whoever opens it hears
  // the system's reason rather than that nothing is there.
  bool unreachable = false;
  std::string found = find_path_with(path, &unreachable);
  if (!found.empty() && !unreachable) return found;
  const std::string loop = found;
  // Names written by the suite on other systems may carry backslashes.
  if (path.find('\\') != std::string::npos) {
    std::string forward = path;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    if (path_exists(forward)) return forward;
    found = find_path_with(forward);
    if (!found.empty()) return found;
  }
  return loop.empty() ? path : loop;
}
