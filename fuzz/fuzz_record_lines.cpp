// Feeds garbage to the airport and navaid record-line readers, the way the database loaders read
// them: a record type, then the rest of its line. Reading is soft, so a damaged line must end in a
// refused file, never in a crash or an overrun. Every record read is written back and read again:
// the second writing must equal the first.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HL_FILE_apt.h"
#include "HL_FILE_io.h"
#include "HL_TYPES_apt.h"
#include "fuzz_support.h"

namespace {

constexpr int DB_VERSION = 354;
constexpr int MAX_RECORDS = 64;

struct record {
  int type = 0;
  float lat[RWY_MAX] = {}, lon[RWY_MAX] = {}, z = 0;
  int num[RWY_MAX] = {}, hdng[RWY_MAX] = {}, len[RWY_MAX] = {}, width[RWY_MAX] = {}, lite[RWY_MAX] = {};
  char lr[RWY_MAX] = {};
  int twr = 0, f1 = 0, f2 = 0;
  char id[ID_LEN] = {};
  char name[NAME_LEN] = {};
};

void check(bool ok) {
  if (!ok) std::abort();
}

void check_record(const record& r) {
  check(strnlen(r.id, ID_LEN) < ID_LEN);
  check(strnlen(r.name, NAME_LEN) <= NAME_LEN - 2);
  for (int k = 0; k < (r.type == 1 ? RWY_MAX : 1); k++) check(r.hdng[k] >= 0 && r.hdng[k] <= 359);
}

// Reads every record of an open database file; stops at the end marker, at a damaged line or at
// the limit.
std::vector<record> read_records() {
  std::vector<record> out;
  scan_soft_begin();
  while (static_cast<int>(out.size()) < MAX_RECORDS) {
    record r;
    r.type = intscanNOSN("fuzz");
    if (scan_soft_failed() || r.type == 99) break;
    int ok = 0;
    if (r.type == 1)
      ok = scan_apt_line(r.lat, r.lon, r.num, r.lr, r.hdng, r.len, r.width, r.lite, &r.z, &r.twr, r.id, r.name);
    else if (r.type >= 2 && r.type <= 9)
      ok = scan_nav_line(&r.lat[0], &r.lon[0], &r.z, &r.f1, &r.f2, &r.hdng[0], r.id, r.name);
    else
      rln("fuzz");
    if (scan_soft_failed()) break;
    if (ok) {
      check_record(r);
      out.push_back(r);
    }
  }
  scan_soft_end();
  inf.close();
  return out;
}

std::string write_records(const std::string& path, const std::vector<record>& records) {
  check(ouf_open(path.c_str(), 307, DB_VERSION) == 1);
  for (const record& r : records) {
    if (r.type == 1)
      dump_apt_line(1, r.lat, r.lon, r.num, r.lr, r.hdng, r.len, r.width, r.lite, r.z, r.twr, r.id, r.name);
    else
      dump_nav_line(r.type, r.lat[0], r.lon[0], r.z, r.f1, r.f2, r.hdng[0], r.id, r.name);
  }
  ouf << "99\n";
  check(ouf_close() == 1);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Scratch files in a folder of their own, in memory where the system has it (the round trip
  // is bound by file creation and the flush of each save), else in this process's own folder;
  // away from the corpus the fuzzer keeps growing either way.
  static const std::string base = [] {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return own_file("db");
    const std::filesystem::path folder = process_folder_under("/dev/shm/fuzz_record_lines");
    if (folder.empty()) std::abort();
    return (folder / "db").string();
  }();
  const std::string in_path = base + ".in", first = base + ".a", second = base + ".b";
  {
    std::ofstream f(in_path, std::ios::binary | std::ios::trunc);
    f << "I\n" << DB_VERSION << " version\n";
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (!inf_open(in_path.c_str(), 307, DB_VERSION, 0)) return 0;
  std::vector<record> records = read_records();
  if (records.empty()) return 0;

  std::string text = write_records(first, records);
  check(inf_open(first.c_str(), 307, DB_VERSION, 0) == 1);
  std::vector<record> again = read_records();
  check(again.size() == records.size());
  check(write_records(second, again) == text);
  return 0;
}
