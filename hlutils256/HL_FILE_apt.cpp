/*
 * Turns airport and navaid records into text lines on the shared stream ouf and reads them back.
 * Writing gives each value a form that the reading side can parse. Reading takes what is left of a
 * line after the caller has consumed the record type, runs the numbers through a line_parser, and
 * then cuts out identifier and name by character position, since both may hold blanks. Results
 * reach the caller's variables after the whole line has parsed. A separate pair of functions packs
 * and unpacks the runway lights code.
 */
#include "HL_FILE_apt.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"

namespace {

const char* const APT_LABEL = "scan apt line";
const char* const NAV_LABEL = "scan nav line";
constexpr int NAME_KEPT = NAME_LEN - 2;  // 38 characters, as stringscan with 40 keeps

// A value that the readers could not parse back is written as 0, so the database stays readable.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

// Identifiers are written as exactly four characters, short ones padded with blanks, so every
// reader finds the name where the line format puts it. Control characters become blanks and
// leading blanks are dropped, since the navaid reader skips blanks before the identifier.
std::string id_field(const char* id) {
  // At most ID_LEN - 1 characters are looked at, so the identifier may fill them without a
  // terminator. "  AB" leaves here as "AB  ", and an all-blank identifier as four blanks.
  std::string out(id, strnlen(id, ID_LEN - 1));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
  out.erase(0, out.find_first_not_of(' ') == std::string::npos ? out.size() : out.find_first_not_of(' '));
  out.resize(ID_LEN - 1, ' ');
  return out;
}

// A name stays on its line and within what the readers keep.
std::string name_field(const char* name) {
  std::string out(name, strnlen(name, NAME_KEPT));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
  return out;
}

// The left/right letter is read as the next non-blank character; a blank or a zero is written as
// 'x' (no letter).
char letter_field(char c) { return (static_cast<unsigned char>(c) <= ' ' || c == 127) ? 'x' : c; }

// Runs one numeric field of a line through the stream's number parsing.
struct line_parser {
  std::istringstream in;
  const char* label;
  // Once false it stays false: later fields return 0 without touching the stream, so a bad line is
  // reported once and callers can test ok after the last field.
  bool ok = true;

  // The classic locale fixes the decimal point as '.', whatever locale the program runs under.
  line_parser(const std::string& line, const char* lbl) : in(line), label(lbl) { in.imbue(std::locale::classic()); }

  float flt() {
    float v = 0;
    if (!ok) return 0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) fail("fltscanNOSN");
    return ok ? v : 0;
  }
  int integer(const char* reader = "intscanNOSN") {
    int v = 0;
    if (!ok) return 0;
    in >> v;
    if (in.fail()) fail(reader);
    return ok ? v : 0;
  }
  char letter() {
    char c = 0;
    if (!ok) return 0;
    in >> c;
    if (in.fail()) fail("scan letter");
    return ok ? c : 0;
  }
  // Where the parsed fields end in the line.
  std::size_t position(const std::string& line) {
    // When the last number ends the line, the stream is at end of file and tellg would give -1.
    // The line's length then stands for the position, and the text fields come out empty.
    if (in.eof()) return line.size();
    std::streampos p = in.tellg();
    return p < 0 ? line.size() : static_cast<std::size_t>(p);
  }
  void fail(const char* reader) {
    ok = false;
    scan_failure("File-scanning error!", reader, "file:", label);
  }
};

std::string part(const std::string& line, std::size_t from, std::size_t count) {
  // substr throws when it starts beyond the end, so a line too short for its identifier or name
  // yields an empty string instead.
  if (from >= line.size()) return std::string();
  return line.substr(from, count);
}

void copy_id(const std::string& id, char* out) {
  std::string t = id.substr(0, ID_LEN - 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  std::memcpy(out, t.c_str(), t.size() + 1);
}

void copy_name(const std::string& name, char* out) {
  std::string t = name.substr(0, NAME_KEPT);
  std::memcpy(out, t.c_str(), t.size() + 1);
}

}  // namespace

void dump_apt_line(int apt_type, const float* apt_lat, const float* apt_lon, const int* apt_num, const char* apt_lr,
                   const int* apt_hdng, const int* apt_len, const int* apt_width, const int* apt_lite, float apt_z,
                   int apt_twr, const char* apt_id, const char* apt_name) {
  // ouf is shared, so its format flags and precision are put back at the end; setw lasts for one
  // value and needs no restoring.
  std::ios::fmtflags flags = ouf.flags();
  std::streamsize precision = ouf.precision();
  ouf << std::fixed << std::right;
  ouf << std::setw(1) << apt_type << ' ';
  for (int r = 0; r < RWY_MAX; r++) {
    ouf << std::setprecision(6) << std::setw(10) << finite_or_zero(apt_lat[r]) << ' ';
    ouf << std::setw(11) << finite_or_zero(apt_lon[r]) << ' ';
    ouf << std::setw(2) << apt_num[r] << ' ';
    ouf << letter_field(apt_lr[r]) << ' ';
    ouf << std::setw(3) << apt_hdng[r] << ' ';
    ouf << std::setw(6) << apt_len[r] << ' ';
    ouf << std::setw(3) << apt_width[r] << ' ';
    ouf << std::setw(6) << apt_lite[r] << ' ';
  }
  // With precision 0 the elevation is rounded to a whole number, so a fraction does not survive a
  // save and reload.
  ouf << std::setprecision(0) << std::setw(6) << finite_or_zero(apt_z) << ' ';
  ouf << std::setw(1) << (apt_twr ? 1 : 0) << ' ';
  ouf << id_field(apt_id) << ' ' << name_field(apt_name) << '\n';
  ouf.flags(flags);
  ouf.precision(precision);
}

int scan_apt_line(float* apt_lat, float* apt_lon, int* apt_num, char* apt_lr, int* apt_hdng, int* apt_len,
                  int* apt_width, int* apt_lite, float* apt_z, int* apt_twr, char* apt_id, char* apt_name) {
  std::string line;
  if (!read_rest_of_line(line, "fltscanNOSN", APT_LABEL)) return 0;
  line_parser p(line, APT_LABEL);
  float lat[RWY_MAX], lon[RWY_MAX];
  int num[RWY_MAX], hdng[RWY_MAX], len[RWY_MAX], width[RWY_MAX], lite[RWY_MAX];
  char lr[RWY_MAX];
  for (int r = 0; r < RWY_MAX; r++) {
    lat[r] = p.flt();
    lon[r] = p.flt();
    num[r] = p.integer();
    lr[r] = p.letter();
    hdng[r] = wrap_degrees(p.integer());
    len[r] = p.integer();
    width[r] = p.integer();
    lite[r] = p.integer();
  }
  float z = p.flt();
  int twr = p.integer("bolscanNOSN") == 1 ? 1 : 0;
  if (!p.ok) return 0;
  // One blank, the four identifier characters, one blank, then the name.
  std::size_t at = p.position(line);
  for (int r = 0; r < RWY_MAX; r++) {
    apt_lat[r] = lat[r];
    apt_lon[r] = lon[r];
    apt_num[r] = num[r];
    apt_lr[r] = lr[r];
    apt_hdng[r] = hdng[r];
    apt_len[r] = len[r];
    apt_width[r] = width[r];
    apt_lite[r] = lite[r];
  }
  *apt_z = z;
  *apt_twr = twr;
  // For the tail " KSFO Bay", with at on the first blank, the identifier is taken from at + 1 and
  // the name from at + 6.
  copy_id(part(line, at + 1, ID_LEN - 1), apt_id);
  copy_name(part(line, at + ID_LEN + 1, NAME_KEPT), apt_name);
  return 1;
}

void dump_nav_line(int nav_type, float nav_lat, float nav_lon, float nav_z, int nav_f1, int nav_f2, int nav_hdng,
                   const char* nav_id, const char* nav_name) {
  std::ios::fmtflags flags = ouf.flags();
  std::streamsize precision = ouf.precision();
  ouf << std::fixed << std::right;
  ouf << nav_type << ' ';
  ouf << std::setprecision(6) << std::setw(10) << finite_or_zero(nav_lat) << ' ';
  ouf << std::setw(11) << finite_or_zero(nav_lon) << ' ';
  ouf << std::setprecision(1) << std::setw(8) << finite_or_zero(nav_z) << ' ';
  ouf << std::setw(8) << nav_f1 << ' ';
  ouf << std::setw(8) << nav_f2 << ' ';
  ouf << std::setw(4) << nav_hdng << ' ';
  ouf << id_field(nav_id) << ' ' << name_field(nav_name) << '\n';
  ouf.flags(flags);
  ouf.precision(precision);
}

int scan_nav_line(float* nav_lat, float* nav_lon, float* nav_z, int* nav_f1, int* nav_f2, int* nav_hdng,
                  char* nav_id, char* nav_name) {
  std::string line;
  if (!read_rest_of_line(line, "fltscanNOSN", NAV_LABEL)) return 0;
  line_parser p(line, NAV_LABEL);
  float lat = p.flt();
  float lon = p.flt();
  float z = p.flt();
  int f1 = p.integer();
  int f2 = p.integer();
  int hdng = wrap_degrees(p.integer());
  if (!p.ok) return 0;
  std::size_t at = p.position(line);
  std::string id, name;
  // An identifier written as blanks would otherwise let the skipping loop below run on into the
  // name and take its first four letters as the identifier.
  if (part(line, at, ID_LEN + 1) == std::string(ID_LEN + 1, ' ')) {
    // Blank separator, four blanks of an empty identifier, blank separator: the name follows.
    name = part(line, at + ID_LEN + 1, NAME_KEPT);
  } else {
    // The identifier starts at the first non-blank character, however many blanks come first.
    while (at < line.size() && line[at] == ' ') at++;
    // In the tail " LAX  Los" at moves to 1: the identifier is "LAX " and the name starts at 1 + 5
    // = 6, past the separating blank.
    id = part(line, at, ID_LEN - 1);
    name = part(line, at + ID_LEN, NAME_KEPT);
  }
  *nav_lat = lat;
  *nav_lon = lon;
  *nav_z = z;
  *nav_f1 = f1;
  *nav_f2 = f2;
  *nav_hdng = hdng;
  copy_id(id, nav_id);
  copy_name(name, nav_name);
  return 1;
}

// The low three digits describe one end and the next three the other; in each group the hundreds
// give gls, the tens rwy and the units app. Code 236121 gives 1, 2, 1 for the first end and 2, 3,
// 6 for the second.
void code_to_lgts(int* gls, int* rwy, int* app, int code) {
  for (int e = 0; e < 2; e++) {
    int r = (e == 0) ? code % 1000 : (code / 1000) % 1000;
    // The kinds start at 1, so a zero digit, a zero code or a negative code reads as none.
    gls[e] = rwy[e] = app[e] = 1;
    // The tests run from high to low and subtract what they matched: 236 sets gls 2 and leaves 36,
    // which sets rwy 3 and leaves 6 for app.
    if (r >= 300) { gls[e] = 3; r -= 300; }
    if (r >= 200) { gls[e] = 2; r -= 200; }
    if (r >= 100) { gls[e] = 1; r -= 100; }
    if (r >= 50) { rwy[e] = 5; r -= 50; }
    if (r >= 40) { rwy[e] = 4; r -= 40; }
    if (r >= 30) { rwy[e] = 3; r -= 30; }
    if (r >= 20) { rwy[e] = 2; r -= 20; }
    if (r > 9) { rwy[e] = 1; r -= 10; }
    if (r > 5) { app[e] = 6; r -= 6; }
    if (r > 4) { app[e] = 5; r -= 5; }
    if (r > 3) { app[e] = 4; r -= 4; }
    if (r > 2) { app[e] = 3; r -= 3; }
    if (r > 1) { app[e] = 2; r -= 2; }
    if (r > 0) { app[e] = 1; r -= 1; }
  }
}

int lgts_to_code(const int* gls, const int* rwy, const int* app) {
  int code = 0;
  for (int e = 0; e < 2; e++) {
    int factor = (e == 0) ? 1 : 1000;
    // A kind outside its range adds nothing and leaves a zero digit, which code_to_lgts reads back
    // as 1.
    if (gls[e] >= GLS_NONE && gls[e] <= GLS_PAPI) code += factor * 100 * gls[e];
    if (rwy[e] >= RWY_LIGHTS_NONE && rwy[e] <= RWY_TDZL) code += factor * 10 * rwy[e];
    if (app[e] >= APP_NONE && app[e] <= APP_ODALS) code += factor * app[e];
  }
  return code;
}
