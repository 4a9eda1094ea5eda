#include "HL_FILE_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale>
#include <random>
#include <system_error>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_mnw.h"
#include "plat_box.h"
#include "plat_file.h"
#include "plat_sys.h"

std::ifstream inf;
std::ofstream ouf;
int inf_is_bin = 0;
int rev_inf_bin = 0;
char x_eln = '\n';
int inf_other_version = 0;
char filter_str[400];
char def_ext[4];
filedialogstruct fn = {76, -1, filter_str, 1, nullptr, FILE_NAME_CAP, nullptr, FILE_NAME_CAP, def_ext, 0};

namespace {

// Soft reading (see scan_soft_begin).
bool soft_mode = false;
bool soft_failed = false;
std::string soft_message;

// The save in progress: ouf writes `save_temp`, renamed over `save_target` by ouf_close.
std::string save_target;
std::string save_temp;

const char* const SAVE_FAILED = "I could not save the file!";


bool stopped() { return soft_mode && soft_failed; }

// A reading failure: fatal, or kept in soft reading.
void fail(const char* t1, const char* t2, const char* t3, const char* t4) {
  if (soft_mode) {
    if (!soft_failed) {
      soft_failed = true;
      soft_message = std::string(t1) + " " + t2 + " " + t3 + " " + t4;
      while (!soft_message.empty() && soft_message.back() == ' ') soft_message.pop_back();
    }
    return;
  }
  MACIBM_exitalert(t1, t2, t3, t4);
}

void scan_fail(const char* reader, const char* fname) { fail("File-scanning error!", reader, "file:", fname); }

uint32_t decode_u32(const unsigned char b[4], bool reversed) {
  if (reversed)
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
  return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// Four bytes of the binary file in the byte order of its marker. Straight from the stream's buffer:
// a tile is tens of thousands of values, read while the simulator flies. A short read flags the
// stream as istream::read would.
bool read_u32(std::istream& in, bool reversed, uint32_t* out) {
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  unsigned char b[4];
  std::streambuf* buffer = in.rdbuf();
  for (unsigned char& byte : b) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit | std::ios::failbit);
      return false;
    }
    byte = static_cast<unsigned char>(c);
  }
  *out = decode_u32(b, reversed);
  return true;
}
bool read_bin_u32(uint32_t* out) { return read_u32(inf, rev_inf_bin != 0, out); }

int32_t as_int(uint32_t u) {
  int32_t v;
  std::memcpy(&v, &u, 4);
  return v;
}
float as_float(uint32_t u) {
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

// After a CR, an LF that follows belongs to the same line end. Peeking at the end of the file
// must not leave the stream flagged, since the line itself ended cleanly.
void take_lf_after_cr(std::istream& in = inf) {
  if (in.peek() == '\n')
    in.get();
  else if (in.eof())
    in.clear();
}

bool is_line_end(int c) { return c == '\n' || c == '\r'; }

// What the head of a file holds besides its fault.
struct head_found {
  int version = 0;
  char eol = '\n';           // text: the line end of the marker line
  bool reversed = false;     // binary: marker 'a'
  bool marked = false;       // the marker (in text with its line end) is right
  bool byte_order_mark = false;
};

// The container's head as every reader takes it: text, the marker letter (after a UTF-8 signature
// a text editor may have put first) ended by its line, then the version line; binary, 'i' or 'a'
// and four bytes of version. Then the version is compared with `wanted`.
file_head_fault read_head(std::istream& in, bool binary, int wanted, head_found& h) {
  const auto nothing = [&](file_head_fault fault) { return in.bad() ? file_head_fault::read_failed : fault; };
  constexpr int END = std::char_traits<char>::eof();
  int marker = in.get();
  if (!binary && marker == 0xEF && in.get() == 0xBB && in.get() == 0xBF) {
    h.byte_order_mark = true;
    marker = in.get();
  }
  if (marker == END) return nothing(file_head_fault::empty);
  if (binary) {
    if (marker != 'i' && marker != 'a') return file_head_fault::no_marker;
    h.marked = true;
    h.reversed = marker == 'a';
    uint32_t u;
    if (!read_u32(in, h.reversed, &u)) return nothing(file_head_fault::cut_short);
    h.version = as_int(u);
  } else {
    if (marker != 'A' && marker != 'I') return file_head_fault::no_marker;
    const int eol = in.get();
    if (!is_line_end(eol)) return nothing(file_head_fault::no_marker);
    h.marked = true;
    h.eol = static_cast<char>(eol);
    if (eol == '\r' && in.peek() == '\n') {
      // CR LF: the LF ends the line, as the run-time's text mode would have it.
      in.get();
      h.eol = '\n';
    }
    in >> h.version;
    if (in.fail()) return nothing(file_head_fault::no_version);
    for (;;) {
      const int c = in.get();
      if (c == END || c == '\n') break;
      if (c == '\r') {
        take_lf_after_cr(in);
        break;
      }
    }
  }
  if (h.version != wanted) return file_head_fault::other_version;
  // A file that ends within its version line has nothing for the readers after it.
  if (!in.good()) return nothing(file_head_fault::cut_short);
  return file_head_fault::none;
}

int scan_int(const char* reader, const char* fname) {
  if (stopped()) return 0;
  if (inf_is_bin) {
    uint32_t u;
    if (!read_bin_u32(&u)) {
      scan_fail(reader, fname);
      return 0;
    }
    return as_int(u);
  }
  int v = 0;
  inf >> v;
  if (inf.fail()) {
    scan_fail(reader, fname);
    return 0;
  }
  return v;
}

float scan_flt(const char* reader, const char* fname) {
  if (stopped()) return 0;
  float v = 0;
  if (inf_is_bin) {
    uint32_t u;
    if (!read_bin_u32(&u)) {
      scan_fail(reader, fname);
      return 0;
    }
    v = as_float(u);
  } else {
    inf >> v;
    if (inf.fail()) {
      scan_fail(reader, fname);
      return 0;
    }
  }
  // A damaged file must not hand on a NaN or an infinity.
  if (!std::isfinite(v)) {
    scan_fail(reader, fname);
    return 0;
  }
  return v;
}

}  // namespace

namespace {

constexpr const char* SAVE_TEMP_END = ".saving";
constexpr std::size_t SAVE_TAG_DIGITS = 16;

// A tag no other save, in this program or another, is likely to draw; exclusive creation settles
// the rest.
std::string unique_save_tag() {
  static std::mt19937_64 draw(std::random_device{}() ^
                              static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  static uint64_t count = 0;
  char tag[SAVE_TAG_DIGITS + 1];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(draw() + ++count));
  return tag;
}

// What a temporary's name adds to the stem: "." + tag + ".saving".
constexpr std::size_t SAVE_TEMP_ADDS = 1 + SAVE_TAG_DIGITS + 7;

// A target split into its folder (with its separator; empty for a bare name) and its name.
struct folder_and_name {
  std::string folder, name;
};
folder_and_name split_target(const std::string& target) {
  const std::size_t cut = target.find_last_of(plat_separator);
  if (cut == std::string::npos) return {"", target};
  return {target.substr(0, cut + 1), target.substr(cut + 1)};
}

// The start of the target's temporaries' names: the target's name, shortened where the tag would
// carry the name past the file system's limit or the whole path past the system's.
std::string save_temp_stem(const folder_and_name& target) {
  std::size_t room = plat_name_max(target.folder);
  room = room > SAVE_TEMP_ADDS ? room - SAVE_TEMP_ADDS : 0;
  const std::size_t path_room = PLAT_PATH_CAP - 1;
  const std::size_t used = target.folder.size() + SAVE_TEMP_ADDS;
  room = std::min(room, used < path_room ? path_room - used : 0);
  return target.name.substr(0, room);
}

// "<stem>.<16 hex digits>.saving", or the "<name>.saving" of older builds (only when the stem is
// the whole name).
bool is_save_temp_of(const std::string& entry, const std::string& stem, bool whole_name) {
  const std::string end = SAVE_TEMP_END;
  if (entry.size() < stem.size() + end.size() || entry.compare(0, stem.size(), stem) != 0 ||
      entry.compare(entry.size() - end.size(), end.size(), end) != 0)
    return false;
  const std::string middle = entry.substr(stem.size(), entry.size() - stem.size() - end.size());
  if (middle.empty()) return whole_name;
  if (middle.size() != SAVE_TAG_DIGITS + 1 || middle[0] != '.') return false;
  return middle.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
}

// Temporaries of `target` left by saves killed more than a day ago; a save running now is younger.
void sweep_stale_save_temps(const folder_and_name& target, const std::string& stem) {
  namespace fs = std::filesystem;
  const fs::path folder = target.folder.empty() ? fs::path(".") : fs::path(target.folder);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!is_save_temp_of(entry, stem, stem == target.name)) continue;
    std::error_code entry_ec;
    if (!it->is_regular_file(entry_ec) || entry_ec) continue;
    const auto written = it->last_write_time(entry_ec);
    if (!entry_ec && written < old) fs::remove(it->path(), entry_ec);
  }
}

}  // namespace

namespace {

// A link loop or a folder shut to us is no missing file: the system's own words say which; a path
// the system cannot take at all is named with its length.
std::string unreachable_reason(const std::string& found, const std::error_code& ec) {
  if (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return "";
  if (ec == std::errc::filename_too_long)
    if (std::string too_long = plat_path_too_long(found); !too_long.empty()) return too_long;
  return "it cannot be reached (" + ec.message() + ")";
}

// Why the file at `found` (already looked up) is not read, or empty.
std::string refusal_of_found(const std::string& found, std::uintmax_t max_bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // status follows links, so a link to a device is judged by the device.
  const fs::file_status st = fs::status(found, ec);
  if (std::string why = unreachable_reason(found, ec); !why.empty()) return why;
  if (ec || !fs::exists(st)) return INPUT_FILE_MISSING;
  if (fs::is_directory(st)) return "it is a folder";
  if (!fs::is_regular_file(st)) return "it is not a plain file but a pipe or a device";
  const std::uintmax_t size = fs::file_size(found, ec);
  if (ec) return "its size cannot be read";
  if (size > max_bytes) return "it is far larger than any file of its kind";
  return "";
}

}  // namespace

std::string input_file_refusal(const std::string& path, std::uintmax_t max_bytes) {
  const std::string found = plat_find_path(path);
  const std::string why = refusal_of_found(found, max_bytes);
  if (!why.empty()) return why;
  // A plain file may still be shut to us by its permissions; only a plain file gets this far,
  // so the open cannot block.
  std::FILE* probe = std::fopen(found.c_str(), "rb");
  if (!probe) return std::string("it cannot be opened (") + std::strerror(errno) + ")";
  std::fclose(probe);
  return "";
}

std::string input_file_unreachable(const std::string& path) {
  const std::string found = plat_find_path(path);
  std::error_code ec;
  (void)std::filesystem::status(found, ec);
  return unreachable_reason(found, ec);
}

bool open_input_file(std::ifstream& in, const std::string& path, std::uintmax_t max_bytes) {
  if (in.is_open()) in.close();
  in.clear();
  const std::string found = plat_find_path(path);
  if (!refusal_of_found(found, max_bytes).empty()) {
    in.setstate(std::ios::failbit);
    return false;
  }
  in.open(found, std::ios::in | std::ios::binary);
  return in.is_open();
}

bool read_input_file(const std::string& path, std::string& bytes, std::uintmax_t max_bytes) {
  bytes.clear();
  std::ifstream in;
  if (!open_input_file(in, path, max_bytes)) return false;
  // istream::read turns a failing read into badbit instead of an exception.
  char block[1 << 16];
  while (in) {
    in.read(block, sizeof block);
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_bytes) break;
  }
  if (in.bad() || bytes.size() > max_bytes) {
    bytes.clear();
    return false;
  }
  return true;
}

void report_failed_save(const char* name, const std::string& why) {
  if (err.is_open()) err << SAVE_FAILED << ' ' << name << " (" << why << ")\n" << std::flush;
  const std::string reason = "It was not saved because " + why + ". The file stays as it was.";
  std::string log_note;
  if (!log_moved_to().empty()) log_note = "This program's log \"Error.out\" is kept in " + log_moved_to() + ".";
  MACIBM_alert(SAVE_FAILED, name, reason.c_str(), log_note.c_str(), 0);
}

namespace {

// The system's error after a failed write or close of a stream; the stream itself keeps no reason.
std::string writing_failed(int error_number) {
  if (error_number == 0) return "writing it failed";
  return "writing it failed: " + std::error_code(error_number, std::generic_category()).message();
}

}  // namespace

std::string save_path_too_long(const std::string& target) {
  const std::string too_long = plat_path_too_long(target);
  if (!too_long.empty()) return too_long;
  const folder_and_name parts = split_target(target);
  // A save needs a temporary that keeps at least one byte of the target's name.
  if (!save_temp_stem(parts).empty()) return "";
  return "its folder's path is " + std::to_string(parts.folder.size()) +
         " bytes long, which leaves no room beside it for the temporary file a save writes first (the system "
         "takes paths of at most " +
         std::to_string(PLAT_PATH_CAP - 1) + " bytes)";
}

std::string save_temp_create(const char* name, std::string& target, std::string& temp) {
  namespace fs = std::filesystem;
  temp.clear();
  // A link is kept: the file it names is replaced, beside itself.
  target = plat_resolve_links(plat_find_path(name));
  if (target.empty()) return "its links lead round in a loop";
  const std::string too_long = plat_path_too_long(target);
  if (!too_long.empty()) return too_long;
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  // A missing file is what a save makes; any other error (a name too long for the file system, a
  // folder that may not be entered) stops it here, before a temporary is made.
  if (ec && ec != std::errc::no_such_file_or_directory) return "the system cannot reach it: " + ec.message();
  if (!ec && fs::exists(st)) {
    // A file flagged read-only stays as it is, as it would where files are replaced in place.
    if ((st.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
        fs::perms::none)
      return "it is flagged read-only";
    if (fs::is_directory(st)) return "a folder stands in its place";
    if (!fs::is_regular_file(st)) return "a pipe or a device stands in its place";
  }
  const folder_and_name parts = split_target(target);
  const std::string stem = save_temp_stem(parts);
  // No room for even one byte of the name: a temporary would bear no mark of its target.
  if (stem.empty()) return "its folder's path leaves no room for a temporary file beside it";
  sweep_stale_save_temps(parts, stem);
  std::error_code why;
  for (int attempt = 0; attempt < 8; attempt++) {
    const std::string candidate = parts.folder + stem + "." + unique_save_tag() + SAVE_TEMP_END;
    if (plat_create_exclusive(candidate, &why)) {
      temp = candidate;
      return "";
    }
    // Only a name already taken is worth another draw.
    if (why != std::errc::file_exists) break;
  }
  return "no new file can be made in its folder: " + why.message();
}

std::string save_temp_commit(const std::string& temp, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string why;
  // The data is on the disk before the name moves, so a power cut leaves the old file or the new.
  std::error_code sync_error;
  if (!plat_sync_file(temp, &sync_error)) {
    why = "its data could not be flushed to the disk: " + sync_error.message();
  } else {
    // The new file keeps the permissions of the one it replaces.
    const fs::file_status st = fs::status(target, ec);
    if (!ec && fs::exists(st)) fs::permissions(temp, st.permissions(), ec);
    ec.clear();
    fs::rename(temp, target, ec);
    if (ec) why = "the finished file could not take its name: " + ec.message();
  }
  if (!why.empty()) {
    fs::remove(temp, ec);
    return why;
  }
  plat_sync_folder(fs::path(target).parent_path().string());
  return "";
}

std::string save_file_bytes(const char* name, std::string_view bytes) {
  std::string target, temp;
  const std::string why = save_temp_create(name, target, temp);
  if (!why.empty()) return why;
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    const int error_number = errno;
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return writing_failed(error_number);
  }
  return save_temp_commit(temp, target);
}

void scan_soft_begin() {
  soft_mode = true;
  soft_failed = false;
  soft_message.clear();
}
int scan_soft_failed() { return soft_failed ? 1 : 0; }
const std::string& scan_soft_message() { return soft_message; }
int scan_soft_end() {
  int clean = soft_failed ? 0 : 1;
  soft_mode = false;
  soft_failed = false;
  return clean;
}
void scan_failure(const char* t1, const char* t2, const char* t3, const char* t4) { fail(t1, t2, t3, t4); }
int read_rest_of_line(std::string& line, const char* reader, const char* fname) {
  line.clear();
  if (stopped()) return 0;
  if (inf_is_bin) return 1;
  for (;;) {
    int c = inf.get();
    if (c == std::char_traits<char>::eof()) {
      // The last line of a file may end without its line end; an empty read is a failure.
      if (line.empty()) {
        scan_fail(reader, fname);
        return 0;
      }
      inf.clear();
      return 1;
    }
    if (c == '\n') return 1;
    if (c == '\r') {
      take_lf_after_cr();
      return 1;
    }
    // Damaged files may hold endless lines; what a line reader needs fits well within this.
    if (line.size() < 4096) line.push_back(static_cast<char>(c));
  }
}

int inf_open(const char* inf_name, int ftype, int version, int alert_bad_version) {
  if (inf.is_open()) {
    inf.clear();
    inf.close();
  }
  inf.clear();
  inf_other_version = 0;
  inf_is_bin = (ftype == FILE_TYPE_BINARY) ? 1 : 0;
  open_input_file(inf, inf_name);
  inf.imbue(std::locale::classic());
  if (!inf.is_open() || !inf.good()) return 0;
  // A damaged head is a file the caller may refuse quietly, not the end of the program.
  head_found h;
  const file_head_fault fault = read_head(inf, inf_is_bin != 0, version, h);
  if (h.marked) {
    if (inf_is_bin)
      rev_inf_bin = h.reversed ? 1 : 0;
    else
      x_eln = h.eol;
  }
  if (fault == file_head_fault::other_version) {
    inf_other_version = 1;
    if (alert_bad_version)
      MACIBM_exitalert("The following file is the wrong version for this version of Aviotra:", inf_name,
                       "Throw that file away. You should only use the files that came with the program.",
                       "You may have to re-install Aviotra from the CD.");
    return 0;
  }
  return fault == file_head_fault::none ? 1 : 0;
}

file_head examine_file_head(const char* path, int ftype, int version) {
  file_head head;
  head.why = input_file_refusal(path);
  if (!head.why.empty()) {
    head.fault = file_head_fault::unreadable;
    return head;
  }
  std::ifstream in;
  if (!open_input_file(in, path)) {
    head.fault = file_head_fault::unreadable;
    head.why = "it cannot be opened";
    return head;
  }
  in.imbue(std::locale::classic());
  head_found h;
  head.fault = read_head(in, ftype == FILE_TYPE_BINARY, version, h);
  head.byte_order_mark = h.byte_order_mark;
  head.version = h.version;
  return head;
}

std::string keep_damaged_file(const char* path, const char* what, const char* next) {
  const std::string found = plat_find_path(path);
  std::string damaged = std::string(path) + ".damaged";
  std::error_code ec;
  std::filesystem::rename(found, damaged, ec);
  if (ec) damaged.clear();
  MACIBM_alert(what, damaged.empty() ? "The damaged file could not be kept." : "The damaged file is kept as:",
               damaged.c_str(), next, 0);
  return damaged;
}

int ouf_open(const char* ouf_name, int ftype, int version) {
  if (ouf.is_open()) ouf_abandon();
  ouf.clear();
  std::string target, temp;
  const std::string why = save_temp_create(ouf_name, target, temp);
  if (!why.empty()) {
    report_failed_save(ouf_name, why);
    return 0;
  }
  save_target = target;
  save_temp = temp;
  errno = 0;
  ouf.open(save_temp, std::ios::out | std::ios::trunc | std::ios::binary);
  ouf.imbue(std::locale::classic());
  if (ouf.is_open() && ouf.good()) {
    if (ftype == FILE_TYPE_BINARY) {
      ouf.put('i');
      ouf_bin_int(version);
    } else {
      ouf << std::fixed;
      ouf << "I\n" << version << " version\n";
    }
  }
  if (ouf.is_open() && ouf.good()) return 1;
  const int error_number = errno;
  ouf_abandon();
  report_failed_save(ouf_name, writing_failed(error_number));
  return 0;
}

int ouf_close() {
  if (save_target.empty()) {
    if (ouf.is_open()) ouf.close();
    return 0;
  }
  // The buffered rest goes to the disk here, so a full disk shows at this flush or close.
  errno = 0;
  ouf.flush();
  bool written = ouf.good();
  ouf.close();
  written = written && !ouf.fail();
  const int error_number = errno;
  std::string why;
  if (written) {
    why = save_temp_commit(save_temp, save_target);
  } else {
    std::error_code ec;
    std::filesystem::remove(save_temp, ec);
    why = writing_failed(error_number);
  }
  const std::string name = save_target;
  save_target.clear();
  save_temp.clear();
  ouf.clear();
  if (!why.empty()) {
    report_failed_save(name.c_str(), why);
    return 0;
  }
  return 1;
}

void ouf_abandon() {
  if (ouf.is_open()) ouf.close();
  ouf.clear();
  if (!save_temp.empty()) {
    std::error_code ec;
    std::filesystem::remove(save_temp, ec);
  }
  save_target.clear();
  save_temp.clear();
}

const std::string& ouf_target() { return save_target; }

void ouf_bin_int(int value) {
  uint32_t u;
  std::memcpy(&u, &value, 4);
  char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
               static_cast<char>((u >> 24) & 0xFF)};
  ouf.write(b, 4);
}
void ouf_bin_flt(float value) {
  int v;
  std::memcpy(&v, &value, 4);
  ouf_bin_int(v);
}

void rln(const char* fname) {
  if (inf_is_bin || stopped()) return;
  for (;;) {
    int c = inf.get();
    if (c == std::char_traits<char>::eof()) {
      scan_fail("rln middle", fname);
      return;
    }
    if (c == '\n') break;
    if (c == '\r') {
      take_lf_after_cr();
      break;
    }
  }
  if (!inf.good()) scan_fail("rln finish", fname);
}

int intscan(const char* fname) {
  int v = scan_int("intscan", fname);
  rln(fname);
  return stopped() ? 0 : v;
}
float fltscan(const char* fname) {
  float v = scan_flt("fltscan", fname);
  rln(fname);
  return stopped() ? 0 : v;
}
int bolscan(const char* fname) {
  int v = scan_int("bolscan", fname);
  rln(fname);
  return (!stopped() && v == 1) ? 1 : 0;
}
int intscanNOSN(const char* fname) { return scan_int("intscanNOSN", fname); }
float fltscanNOSN(const char* fname) { return scan_flt("fltscanNOSN", fname); }
int bolscanNOSN(const char* fname) { return scan_int("bolscanNOSN", fname) == 1 ? 1 : 0; }

void stringscan(char* C_string, const char* fname, int dim) {
  if (inf_is_bin) return;
  if (stopped()) {
    if (dim > 0) C_string[0] = 0;
    return;
  }
  // Up to dim - 2 characters are kept; the rest of the line is read and dropped.
  int keep = dim - 2;
  int n = 0;
  for (;;) {
    int c = inf.get();
    if (c == std::char_traits<char>::eof()) {
      if (dim > 0) C_string[0] = 0;
      scan_fail("stringscan", fname);
      return;
    }
    if (c == '\n') break;
    if (c == '\r') {
      take_lf_after_cr();
      break;
    }
    if (n < keep) C_string[n++] = static_cast<char>(c);
  }
  if (dim > 0) C_string[n] = 0;
}

int checkpoint(int pointwanted) {
  const char* label = "file used by checkpoint";
  rln(label);
  int got = intscan(label);
  rln(label);
  if (stopped()) return 0;
  if (got != pointwanted) {
    char wanted_text[INT_TO_STR_CAP], got_text[INT_TO_STR_CAP];
    int_to_str(pointwanted, wanted_text);
    int_to_str(got, got_text);
    std::string third = std::string("Wanted checkpoint ") + wanted_text + ", but got point " + got_text + ".";
    fail("An error occurred during read-in of the aircraft file.",
         "Either the file has been corrupted,or it is not really an aircraft file.", third.c_str(), "");
    return 0;
  }
  return 1;
}

std::string ap_dir(const char* dir, const char* file) {
  std::string folder = dir;
  for (char& c : folder)
    if (c == '\\') c = plat_separator;
  std::string path = app_path;
  if (!folder.empty()) {
    path += folder;
    if (path.back() != plat_separator) path.push_back(plat_separator);
  }
  return path + file;
}

int ap_dir(const char* dir, const char* file, char* path, std::size_t path_size) {
  if (path_size == 0) return 0;
  std::string joined = ap_dir(dir, file);
  if (joined.size() + 1 > path_size) {
    path[0] = 0;
    return 0;
  }
  std::memcpy(path, joined.c_str(), joined.size() + 1);
  return 1;
}

int safe_file_name(const char* name, int show_alert) {
  bool safe = name[0] != 0 && std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr &&
              std::strchr(name, plat_separator) == nullptr && std::strcmp(name, ".") != 0 &&
              std::strcmp(name, "..") != 0;
  if (!safe && show_alert)
    MACIBM_alert("This file name would lead outside its folder, so it is not used:", name,
                 "A file may only name files in its own folder.", "", 0);
  return safe ? 1 : 0;
}

void build_IBM_filter(const char* name, const char* ext) {
  std::size_t ext_len = strnlen(ext, 16);
  std::string label = std::string(name) + " (*." + std::string(ext, ext_len) + ")";
  std::string pattern = "*." + std::string(ext, ext_len);
  std::size_t need = label.size() + 1 + pattern.size() + 2;
  if (need > sizeof filter_str) return;
  std::memset(filter_str, 0, sizeof filter_str);
  std::memcpy(filter_str, label.c_str(), label.size());
  std::memcpy(filter_str + label.size() + 1, pattern.c_str(), pattern.size());
  // The extension and its terminator, at most four characters.
  std::memset(def_ext, 0, sizeof def_ext);
  std::memcpy(def_ext, ext, ext_len < 3 ? ext_len : 3);
  fn.lpstrDefExt = def_ext;
}

void set_up_IBM_filter(int file_type) {
  switch (file_type) {
    case FILE_TYPE_AIRFOIL: build_IBM_filter("Airfoil", "afl"); break;
    case FILE_TYPE_FLAP: build_IBM_filter("Flap", "flp"); break;
    case FILE_TYPE_SITUATION: build_IBM_filter("Situation", "sit"); break;
    case FILE_TYPE_AIRCRAFT: build_IBM_filter("Aircraft", "acf"); break;
    case FILE_TYPE_ANY: build_IBM_filter("Any", "*"); break;
    default: break;  // keeps the previous dialog's filter
  }
}

int run_file_dialog(bool save, char* C_file, std::size_t file_size, char* C_path, std::size_t path_size,
                    int file_type) {
  if (file_size == 0 || path_size == 0) return 0;
  // A path as long as the system takes, and no longer than the caller's buffer holds.
  const std::size_t path_max = std::min(path_size, PLAT_PATH_CAP) - 1;
  set_up_IBM_filter(file_type);
  fn.owner = save ? 0 : -1;
  fn.lpstrFile = C_path;
  fn.nMaxFile = static_cast<int>(path_max + 1);
  fn.lpstrFileTitle = C_file;
  fn.nMaxFileTitle = static_cast<int>(std::min(file_size, PLAT_PATH_CAP));
  fn.nFilterIndex = 1;
  fn.Flags = save ? FILE_DIALOG_OVERWRITE_PROMPT : (FILE_DIALOG_PATH_MUST_EXIST | FILE_DIALOG_FILE_MUST_EXIST);
  plat_file_filter filter = {filter_str, filter_str + std::strlen(filter_str) + 1};
  int filter_index = 0;
  std::string path(C_path, strnlen(C_path, path_max));
  const char* ext = (def_ext[0] == 0 || def_ext[0] == '*') ? nullptr : def_ext;

  if (hooks.dialog_before) hooks.dialog_before();
  bool chosen = plat_file_dialog(save, save ? "Save As" : "Open", &filter, 1, &filter_index, path, ext);
  if (hooks.dialog_after) hooks.dialog_after();
  if (!chosen) return 0;

  std::size_t cut = path.find_last_of(plat_separator);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (path.size() > path_max || name.size() >= file_size) {
    // The path does not fit the caller's buffers: refused in plain words, whole, and nothing is lost.
    const bool name_too_long = path.size() <= path_max;
    const std::string why = name_too_long ? "Its name is " + std::to_string(name.size()) +
                                                " bytes long, and this program takes names of at most " +
                                                std::to_string(file_size - 1) + " bytes."
                                          : "Its path is " + std::to_string(path.size()) +
                                                " bytes long, and this program takes paths of at most " +
                                                std::to_string(path_max) + " bytes.";
    MACIBM_alert(save ? "I cannot save to this file:" : "I cannot open this file:", path.c_str(), why.c_str(),
                 name_too_long ? "Please choose one with a shorter name."
                               : "Please choose one in a folder with a shorter path.",
                 0);
    return 0;
  }
  std::memcpy(C_path, path.c_str(), path.size() + 1);
  std::memcpy(C_file, name.c_str(), name.size() + 1);
  return 1;
}
