// What the file-reading fuzz targets share: the input written out as the file under test, and
// the program folder the simulator's readers look in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <filesystem>

#include <unistd.h>

#include "HL_TYPES_mnw.h"

// Writes the input as the file at `path`, after `head`; false when the file cannot be made.
inline bool write_input(const std::string& path, const uint8_t* data, size_t size, const char* head = "") {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fputs(head, f);
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}

// Makes the working folder (the fuzzer's scratch folder) the program folder; false when it cannot be named.
inline bool app_path_here() {
  char here[512];
  if (!getcwd(here, sizeof here)) return false;
  std::snprintf(app_path, sizeof app_path, "%s/", here);
  return true;
}

// Makes a folder of this process's own under the working folder the program folder, so parallel
// workers never share a file; it is removed when the process ends normally. False when it cannot
// be made.
inline bool app_path_own_folder() {
  static std::filesystem::path own;
  std::error_code ec;
  own = std::filesystem::current_path(ec) / ("worker-" + std::to_string(getpid()));
  if (ec) return false;
  std::filesystem::create_directories(own, ec);
  if (ec) return false;
  std::snprintf(app_path, sizeof app_path, "%s/", own.string().c_str());
  std::atexit([] {
    std::error_code gone;
    std::filesystem::remove_all(own, gone);
  });
  return true;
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
