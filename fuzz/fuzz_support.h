// What the file-reading fuzz targets share: the input written out as the file under test, and
// the program folder the simulator's readers look in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "HL_TYPES_con.h"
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
