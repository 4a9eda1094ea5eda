// What the file-reading fuzz targets share: the input written out as the file under test in a
// folder of the process's own, which is also the program folder the readers look in, and a program
// started headless there for the targets that draw what they read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "HL_GRAPH_surf.h"
#include "HL_MNW.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "plat_box.h"
#include "plat_msg.h"
#include "plat_sys.h"

// Writes the input as the file at `path`, after `head`; false when the file cannot be made.
inline bool write_input(const std::string& path, const uint8_t* data, size_t size, const char* head = "") {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fputs(head, f);
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}

// Handles every message waiting, as the program's loop would.
inline void drain_messages_here() {
  plat_msg msg;
  while (plat_peek_message(&msg, true)) plat_dispatch_message(&msg);
}

// Writes the input as the file at `path` and opens it as a user would: the program's Open command
// (`open_command` through its `handlemenu`), the chooser answered with that file. False when the
// file cannot be made.
inline bool open_input_through_menu(const std::string& path, const uint8_t* data, size_t size,
                                    void (*handlemenu)(int), int open_command) {
  if (!write_input(path, data, size)) return false;
  plat_script_file_answer(path);
  handlemenu(open_command);
  drain_messages_here();
  return true;
}

// Makes the folder "<parent>/<pid>" for this process and removes it when the process ends
// normally; empty when it cannot be made. Call it once per parent.
inline std::filesystem::path process_folder_under(const std::string& parent) {
  static std::vector<std::filesystem::path> made;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(parent) / std::to_string(getpid());
  std::filesystem::create_directories(folder, ec);
  if (ec) return {};
  if (made.empty())
    std::atexit([] {
      for (const std::filesystem::path& gone : made) {
        std::error_code ignored;
        std::filesystem::remove_all(gone, ignored);
      }
    });
  made.push_back(folder);
  return folder;
}

// Makes a folder of this process's own the program folder (app_path, ending in '/'), so parallel
// workers never share a file. It lies beside the working folder, "<working folder>.files/<pid>",
// not inside it: libFuzzer reads the working folder and all below it as corpus, so files written
// there would come back as inputs. Made on the first call and removed when the process ends
// normally; false when it cannot be made.
inline bool app_path_own_folder() {
  static std::filesystem::path own;
  if (own.empty()) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) return false;
    own = process_folder_under(here.string() + ".files");
    if (own.empty()) return false;
  }
  std::snprintf(app_path, sizeof app_path, "%s/", own.string().c_str());
  return true;
}

// The path of the file `name` in this process's own folder (app_path_own_folder, which also makes
// it the program folder), where a target writes its input and scratch files. Ends the process when
// the folder cannot be made: a target that cannot write its input would test nothing.
inline std::string own_file(const std::string& name) {
  if (!app_path_own_folder()) std::abort();
  return std::string(app_path) + name;
}

// Runs `work` with this process's own folder (app_path_own_folder) as the current folder, so the
// files it makes by relative name land there and the names it reads are found from there; the
// working folder is the current one again after, since the fuzzer opens the corpus and writes new
// inputs by the names it was given.
template <class Work>
void in_own_folder(Work work) {
  const int working = open(".", O_RDONLY | O_DIRECTORY);
  if (working < 0 || !app_path_own_folder() || chdir(app_path) != 0) std::abort();
  work();
  if (fchdir(working) != 0) std::abort();
  close(working);
}

// Starts the library headless for program `name` with this process's own folder
// (app_path_own_folder) as program and settings folder; each bitmap it draws is a small plain
// picture made there, so that drawing needs none of the sample data. False when the folder cannot
// be made ready.
inline bool start_program_here(const char* name, int width, int height, std::initializer_list<int> bitmaps) {
  if (!app_path_own_folder()) return false;
  const std::string folder = app_path;
  const std::string pictures = folder + "bitmaps/";
  if (mkdir(pictures.c_str(), 0755) != 0 && access(pictures.c_str(), W_OK) != 0) return false;
  const plat_rgb colours[2] = {{0, 0, 0}, {255, 255, 255}};
  std::vector<uint8_t> indices(16 * 16);
  for (int k = 0; k < 16 * 16; k++) indices[static_cast<size_t>(k)] = (k / 16 + k % 16) & 1;
  for (int id : bitmaps)
    if (!write_bitmap_file((pictures + std::to_string(id) + ".bmp").c_str(), 16, 16, indices.data(), colours, 2))
      return false;
  plat_set_headless(true);
  plat_set_program_folder(folder);
  plat_set_config_folder(folder + "config");
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", pictures.c_str());
  // The library opens its log "Error.out" in the current folder.
  bool started = false;
  in_own_folder([&] { started = MACIBM_init(name, width, height, 7); });
  if (!started) return false;
  drain_messages_here();
  return true;
}

// Fills the conversion factors and sine tables on the first call only; true on that call, so a
// target can do its own one-time set-up after it.
inline bool first_call_sets_constants() {
  static bool started = false;
  if (started) return false;
  started = true;
  set_con_constants();
  set_lookup_tables();
  return true;
}

// The head of a database file ("apt_dat", "nav_dat") before its records.
inline constexpr char DAT_HEADER[] = "I\n354 version\n354 version code 2\n";

// Writes the two database files from one input: its first byte says where the rest goes, all
// to the airports, all to the navaids, or split between them. False for an empty input or a file
// that cannot be made.
inline bool write_database_input(const std::string& apt_path, const std::string& nav_path, const uint8_t* data,
                                 size_t size) {
  if (size == 0) return false;
  const int where = data[0] % 3;
  const uint8_t* body = data + 1;
  const size_t len = size - 1;
  const size_t half = where == 2 ? len / 2 : (where == 0 ? len : 0);
  return write_input(apt_path, body, half, DAT_HEADER) && write_input(nav_path, body + half, len - half, DAT_HEADER);
}

// The first corpus folder named on the command line (the target's own working folder under CTest),
// empty when none: seeds made at start go there.
inline std::string first_corpus_folder(int argc, char** argv) {
  for (int k = 1; k < argc; k++)
    if (argv[k][0] != '-') return argv[k];
  return "";
}

// Writes `bytes` as the seed `name` in `folder` (nothing when the folder is empty).
inline void write_seed(const std::string& folder, const char* name, const std::string& bytes) {
  if (folder.empty()) return;
  write_input(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Copies the file at `from` as the seed `name` in `folder` (nothing when the folder is empty).
inline void copy_seed(const std::string& folder, const char* name, const std::string& from) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::copy_file(from, folder + "/" + name, std::filesystem::copy_options::overwrite_existing, ec);
}
