// How a build tool saves a file it made: whole, through the library's safe save, or with the
// reason on standard error.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "HL_FILE_io.h"

// True when saved; otherwise "<tool>: could not save <path> (<reason>)" is printed.
inline bool tool_save(const char* tool, const std::string& path, std::string_view bytes) {
  const std::string why = save_file_bytes(path.c_str(), bytes);
  if (why.empty()) return true;
  std::fprintf(stderr, "%s: could not save %s (%s)\n", tool, path.c_str(), why.c_str());
  return false;
}
