// What the file-reading fuzz targets share: the input written out as the file under test, and
// the program folder the simulator's readers look in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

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
