/*
 * Saves an airfoil's or flap's parameters and coefficient tables as text, and reads such files
 * back for two uses: the full tables, or just the parameters. Two member-pointer arrays fix the
 * order of the constants line for writers and readers alike, so both directions stay in step.
 * Reading loads the whole text into a cursor with uniform line ends, then goes through header,
 * type code, constants and tables, and the first step that fails returns a status saying where and
 * why. Writing checks the numbers first, then goes through the shared stream ouf between ouf_open
 * and ouf_close.
 */
#include "HL_FILE_afl.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>

#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "plat_sys.h"

// ---- Parameter order of the files' constants lines.

static float AFLstruct::*const airfoil_file_order[AIRFOIL_PARAM_COUNT] = {
    &AFLstruct::trat,   &AFLstruct::Re,     &AFLstruct::almin,  &AFLstruct::almax,   &AFLstruct::clB,
    &AFLstruct::clM,    &AFLstruct::Lpow,   &AFLstruct::Lstall, &AFLstruct::Ldrop1,  &AFLstruct::Ldrop2,
    &AFLstruct::Lpowstl, &AFLstruct::DminCL, &AFLstruct::Dmin,  &AFLstruct::Dal10,   &AFLstruct::Dpow,
    &AFLstruct::cmal2,  &AFLstruct::cmal3,  &AFLstruct::cm1,    &AFLstruct::cm2,     &AFLstruct::cm3,
    &AFLstruct::cm4,    &AFLstruct::Bwidth, &AFLstruct::Bdepth, &AFLstruct::Bpower,  &AFLstruct::Bloc};

// The position in this list is the position on the constants line. Reordering it would make
// existing files load their numbers into the wrong members without any error, as nothing on that
// line names a value.
static float FLPstruct::*const flap_file_order[FLAP_PARAM_COUNT] = {
    &FLPstruct::lco1, &FLPstruct::lco2, &FLPstruct::lco3, &FLPstruct::dco1, &FLPstruct::dco2,
    &FLPstruct::dco3, &FLPstruct::mco1, &FLPstruct::mco2, &FLPstruct::mco3};

// Returns a pointer into the caller's struct, so the same call serves to write a value out and to
// read one in. The file order is not the struct order: n = 2 gives almin, while the third member
// declared is clB. n is not checked and must lie in 0..24.
float* airfoil_file_param(AFLstruct& a, int n) { return &(a.*airfoil_file_order[n]); }
float* flap_file_param(FLPstruct& f, int n) { return &(f.*flap_file_order[n]); }

// The rows are a tenth of a degree apart up to 20 degrees and a whole degree apart beyond, and the
// two scales meet without a gap: row 200 is 20.0, row 201 is 21 and row 270 is 90. wanted_angle
// repeats this rule for the readers, so the two must change together.
float foil_row_angle(int i) {
  if (i < -200) return (float)(i + 180);
  if (i > 200) return (float)(i - 180);
  return i / 10.0f;
}

// ---- Writing.

static bool all_finite(const float* v, int n) {
  for (int i = 0; i < n; i++)
    if (!std::isfinite(v[i])) return false;
  return true;
}

static void refuse_non_finite(const char* path) {
  MACIBM_alert("This part was not saved: some of its values are not numbers.", path,
               "Change the parameters so that every curve has finite values,", "then save again.", 0);
}

// The constants line uses the stream's usual 6 decimals whatever an earlier file left behind.
static constexpr int CONSTANTS_PRECISION = 6;

int write_airfoil_file(const char* path, const AFLstruct& a, const float* cl, const float* cd) {
  // airfoil_file_param takes a non-const reference, so the const argument is copied to be reached
  // through it.
  AFLstruct params = a;
  bool finite = all_finite(cl, FOIL_TABLE_SIZE) && all_finite(cd, FOIL_TABLE_SIZE);
  // Tables and parameters are all tested before ouf_open, so a refusal happens before the output
  // is started.
  for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++) finite = finite && std::isfinite(*airfoil_file_param(params, n));
  if (!finite) {
    refuse_non_finite(path);
    return 0;
  }
  if (!ouf_open(path, FILE_TYPE_AIRFOIL, AFL_VERSION)) return 0;
  // The precision set below stays on the shared stream, so it is kept here and put back before
  // closing.
  std::streamsize kept_precision = ouf.precision();
  ouf << AIRFOIL_TYPE_CODE << " device type code\n";
  ouf << std::setprecision(CONSTANTS_PRECISION) << "constants: ";
  for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++)
    ouf << *airfoil_file_param(params, n) << (n + 1 < AIRFOIL_PARAM_COUNT ? " " : "");
  ouf << "\n";
  ouf << "index     cl         cd\n";
  // Table entries are shifted by 270 because rows run from -270: row -270 is entry 0 and row 100
  // is entry 370. setw holds for the next item alone and setprecision lasts until changed, so each
  // row sets the precision for its angle and again for its coefficients.
  auto row_with_lift = [&](int i) {
    ouf << std::setw(4) << std::setprecision(1) << foil_row_angle(i) << " " << std::setw(8) << std::setprecision(5)
        << cl[i + FOIL_ROW_MAX] << " " << std::setw(8) << cd[i + FOIL_ROW_MAX] << "\n";
  };
  auto row_drag_only = [&](int i) {
    ouf << std::setw(4) << std::setprecision(1) << foil_row_angle(i) << " " << std::setw(8) << std::setprecision(5)
        << cd[i + FOIL_ROW_MAX] << "\n";
  };
  // Rows -270..-100 carry lift (171 rows) and rows -99..0 carry drag alone (100 rows).
  // parse_airfoil_tables relies on this split, since a row itself does not tell how many numbers
  // it has.
  for (int i = -FOIL_ROW_MAX; i <= -FOIL_FIRST_LIFT_ROW; i++) row_with_lift(i);
  for (int i = -FOIL_FIRST_LIFT_ROW + 1; i <= 0; i++) row_drag_only(i);
  ouf << "\n";
  ouf << std::setprecision(5);
  // These eight lines repeat parameters already on the constants line. parse_airfoil_tables takes
  // them from here, by position: the labels are skipped unread, so the order must match its values
  // array.
  ouf << a.clM << "   clM\n";
  ouf << a.clB << "   clB\n";
  ouf << a.cmal2 << " cmal2\n";
  ouf << a.cmal3 << " cmal3\n";
  ouf << a.cm1 << "   cm1\n";
  ouf << a.cm2 << "   cm2\n";
  ouf << a.cm3 << "   cm3\n";
  ouf << a.cm4 << "   cm4\n";
  ouf << "\n";
  // Row 0 is written a second time, as the first of the positive half, which makes 271 rows on
  // each side of the value lines.
  for (int i = 0; i < FOIL_FIRST_LIFT_ROW; i++) row_drag_only(i);
  for (int i = FOIL_FIRST_LIFT_ROW; i <= FOIL_ROW_MAX; i++) row_with_lift(i);
  ouf.precision(kept_precision);
  return ouf_close();
}

int write_flap_file(const char* path, const FLPstruct& f, const float* cl, const float* cd, const float* cm) {
  FLPstruct params = f;
  // All 401 entries of each table must be finite, including those between the rows that are saved.
  bool finite = all_finite(cl, FLAP_TABLE_LAST + 1) && all_finite(cd, FLAP_TABLE_LAST + 1) &&
                all_finite(cm, FLAP_TABLE_LAST + 1);
  for (int n = 0; n < FLAP_PARAM_COUNT; n++) finite = finite && std::isfinite(*flap_file_param(params, n));
  if (!finite) {
    refuse_non_finite(path);
    return 0;
  }
  if (!ouf_open(path, FILE_TYPE_FLAP, AFL_VERSION)) return 0;
  std::streamsize kept_precision = ouf.precision();
  ouf << FLAP_TYPE_CODE << " device type code\n";
  ouf << std::setprecision(CONSTANTS_PRECISION) << "constants: ";
  for (int n = 0; n < FLAP_PARAM_COUNT; n++)
    ouf << *flap_file_param(params, n) << (n + 1 < FLAP_PARAM_COUNT ? " " : "");
  ouf << "\n";
  ouf << "def cl cd cm\n";
  // 400 / (51 - 1) gives a step of 8, so file row 1 holds entry 8 and row 50 holds entry 400, the
  // last one. The division must come out even for the last row to land on the table's end.
  int step = FLAP_TABLE_LAST / (FLAP_FILE_ROWS - 1);
  for (int i = 0; i < FLAP_FILE_ROWS; i++)
    ouf << i << " " << cl[step * i] << " " << cd[step * i] << " " << cm[step * i] << "\n";
  ouf.precision(kept_precision);
  return ouf_close();
}

// ---- Reading: a cursor over the file's text with its line ends made LF.

namespace {

// A failed number scan leaves pos on the text that was refused, after any white space.
// scan_failure depends on that to report the line and quote the word.
struct text_cursor {
  std::string text;
  size_t pos = 0;
};

// CR LF and a lone CR both become LF, so every file reads the same.
void load_cursor(text_cursor& c, const std::string& raw) {
  c.text.clear();
  c.text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); i++) {
    if (raw[i] == '\r') {
      c.text += '\n';
      // The LF of a CR LF pair is passed over, as the CR has already given a line end. Without
      // this each such line would count twice and both skip_line and the reported line numbers
      // would be off.
      if (i + 1 < raw.size() && raw[i + 1] == '\n') i++;
    } else {
      c.text += raw[i];
    }
  }
  c.pos = 0;
}

// CR is not in the list because load_cursor has turned each one into LF.
bool is_space(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f'; }

void skip_space(text_cursor& c) {
  while (c.pos < c.text.size() && is_space(c.text[c.pos])) c.pos++;
}

// A number as the stream would take it: white space first, an optional '+', then as much as makes
// a number. Values that are not finite or do not fit count as missing.
bool scan_float(text_cursor& c, float& value) {
  // Line ends count as white space here, so a scan can run on into the next line. That is how the
  // readers pass from row to row without calling skip_line.
  skip_space(c);
  size_t at = c.pos;
  // std::from_chars accepts neither leading white space nor a '+', so both are passed by hand.
  if (at < c.text.size() && c.text[at] == '+') at++;
  const char* first = c.text.data() + at;
  const char* last = c.text.data() + c.text.size();
  double v = 0;
  auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // The range is tested while the value is still a double, because converting one that no float
  // can hold is undefined. On failure neither value nor pos is changed from here on.
  if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  value = (float)v;
  c.pos = (size_t)(end - c.text.data());
  return true;
}

bool scan_int(text_cursor& c, int& value) {
  skip_space(c);
  size_t at = c.pos;
  if (at < c.text.size() && c.text[at] == '+') at++;
  const char* first = c.text.data() + at;
  const char* last = c.text.data() + c.text.size();
  // Reading stops at the first character that is no digit, so "12.5" gives 12 and leaves ".5" for
  // the next scan. A number too big for an int fails.
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc()) return false;
  c.pos = (size_t)(end - c.text.data());
  return true;
}

// The rest of the line and its end; false when the text ends first.
bool skip_line(text_cursor& c) {
  size_t end = c.text.find('\n', c.pos);
  if (end == std::string::npos) {
    // Moving to the end of the text makes scan_failure report a file that is cut short instead of
    // quoting a word.
    c.pos = c.text.size();
    return false;
  }
  c.pos = end + 1;
  return true;
}

bool skip_word(text_cursor& c) {
  skip_space(c);
  size_t start = c.pos;
  while (c.pos < c.text.size() && !is_space(c.text[c.pos])) c.pos++;
  return c.pos > start;
}

// The braces zero the whole status, so wanted stays null and found stays empty unless scan_failure
// fills them.
afl_read_status status_of(int code) {
  afl_read_status s{};
  s.code = code;
  s.reader = "";
  return s;
}

// A scan that stopped at the cursor: the library reader's name for the step, and for the user the
// line, what belonged there and what stands there instead.
afl_read_status scan_failure(const text_cursor& c, const char* reader, const char* wanted, int item = 0,
                             int items = 0) {
  afl_read_status s = status_of(AFL_READ_SCAN);
  s.reader = reader;
  s.wanted = wanted;
  s.item = item;
  s.items = items;
  const std::string& t = c.text;
  const size_t at = std::min(c.pos, t.size());
  if (at == t.size()) {
    // The last line with anything on it.
    s.cut_short = 1;
    // A last line without its line end still counts: "a\nb\n" and "a\nb" both give 2, and an empty
    // text gives 0.
    s.line = (int)std::count(t.begin(), t.end(), '\n') + (t.empty() || t.back() == '\n' ? 0 : 1);
    return s;
  }
  s.line = (int)std::count(t.begin(), t.begin() + (std::ptrdiff_t)at, '\n') + 1;
  size_t end = at;
  while (end < t.size() && !is_space(t[end])) end++;
  // found has 24 bytes, which leaves 20 for the word itself. A word of 25 characters shows its
  // first 20 followed by "...".
  const size_t keep = sizeof s.found - 4;  // room for "..." and the terminator
  size_t n = 0;
  for (size_t i = at; i < end && n < keep; i++, n++) {
    const unsigned char ch = (unsigned char)t[i];
    // Bytes outside printable ASCII become '?', so the message stays readable whatever the file
    // holds.
    s.found[n] = ch >= 0x20 && ch < 0x7F ? (char)ch : '?';
  }
  if (end - at > keep) {
    std::memcpy(s.found + n, "...", 3);
    n += 3;
  }
  s.found[n] = 0;
  // A number the stream reads but no float holds, or an infinity, is out of range; "nan" is no number.
  double v = 0;
  const char* first = t.data() + at + (t[at] == '+' ? 1 : 0);
  auto [stop, ec] = std::from_chars(first, t.data() + end, v, std::chars_format::general);
  (void)stop;
  // A number was refused here, so if the word still reads as one, its size was the reason. This
  // also covers whole numbers too big for scan_int, which a double can hold.
  s.too_large = ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isnan(v)) ? 1 : 0;
  return s;
}

// Marker line "I" (or "A"), then the version line.
afl_read_status read_header(text_cursor& c) {
  // The first line must be the single letter and nothing else, not even a trailing space.
  if (c.text.size() < 2 || (c.text[0] != 'I' && c.text[0] != 'A') || c.text[1] != '\n')
    return status_of(AFL_READ_NO_FILE);
  c.pos = 2;
  int version = 0;
  // A second line without a number gives the same code as a missing marker. AFL_READ_WRONG_VERSION
  // is kept for a number that was read and differs.
  if (!scan_int(c, version)) return status_of(AFL_READ_NO_FILE);
  if (version != AFL_VERSION) return status_of(AFL_READ_WRONG_VERSION);
  if (!skip_line(c)) return scan_failure(c, "rln middle", "its device type code");
  return status_of(AFL_READ_OK);
}

// Line 3: the type code with its label.
afl_read_status read_type_code(text_cursor& c) {
  // The code found is stored but not judged here. Each caller compares it with the type it
  // accepts, and the status it returns carries the code on.
  afl_read_status s = status_of(AFL_READ_OK);
  if (!scan_int(c, s.type_code)) return scan_failure(c, "intscan", "its device type code");
  if (!skip_line(c)) return scan_failure(c, "rln middle", "its constants line");
  return s;
}

// The simulator's limits on drag: nothing below 0, except down to -0.01 from -9.9 to 0 degrees.
constexpr float DRAG_FLOOR_NEAR_ZERO = -0.01f;

// Takes the row as a magnitude with the sign apart, because the tables in memory are indexed by k
// = 0..270 for either side.
float wanted_angle(int k, bool positive) {
  float magnitude = k <= 200 ? k / 10.0f : (float)(k - 180);
  return positive ? magnitude : -magnitude;
}

// One table row: its angle, then lift when it has one, then drag; checked as the simulator does.
afl_read_status read_row(text_cursor& c, int k, bool positive, float* lift, float& drag) {
  float angle = 0;
  if (!scan_float(c, angle)) return scan_failure(c, "fltscanNOSN", "the angle of a table row");
  // A null lift means that the row has two numbers instead of three. The caller decides this from
  // k.
  if (lift && !scan_float(c, *lift)) return scan_failure(c, "fltscanNOSN", "the lift of a table row");
  if (!scan_float(c, drag)) return scan_failure(c, "fltscanNOSN", "the drag of a table row");
  float wanted = wanted_angle(k, positive);
  afl_read_status s = status_of(AFL_READ_OK);
  s.row = k;
  s.positive = positive;
  // The tolerance absorbs rounding between the printed and the computed angle. Neighbouring rows
  // are at least 0.1 apart, so a shifted row cannot pass as the right one.
  if (std::fabs(angle - wanted) > 0.00001f) {
    s.code = AFL_READ_ANGLE;
    s.angle_wanted = wanted;
    s.angle_got = angle;
    return s;
  }
  // The looser floor applies to k = 0..99 on the negative side. Row 0 of the positive side is held
  // to 0.
  float floor_value = (!positive && k < FOIL_FIRST_LIFT_ROW) ? DRAG_FLOOR_NEAR_ZERO : 0.0f;
  if (drag < floor_value) s.code = AFL_READ_NEGATIVE_DRAG;
  return s;
}

// Line 4: its label, the part's parameters in the file's order (25 of an airfoil, 9 of a flap) and
// its line end. The editor and the simulator both read it here, so a damaged line is told in the
// same words by every program.
afl_read_status read_constants(text_cursor& c, float* const params[], int count) {
  // The label is passed as one word whatever it says. Values then go straight through the
  // pointers, so after a failure the target holds the numbers read up to that point.
  if (!skip_word(c)) return scan_failure(c, "constants", "its constants line");
  for (int n = 0; n < count; n++)
    if (!scan_float(c, *params[n])) return scan_failure(c, "fltscanNOSN", "constants", n + 1, count);
  if (!skip_line(c)) return scan_failure(c, "rln middle", "the lines after its constants");
  return status_of(AFL_READ_OK);
}

afl_read_status read_constants(text_cursor& c, AFLstruct& a) {
  float* params[AIRFOIL_PARAM_COUNT];
  for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++) params[n] = airfoil_file_param(a, n);
  return read_constants(c, params, AIRFOIL_PARAM_COUNT);
}

afl_read_status read_constants(text_cursor& c, FLPstruct& f) {
  float* params[FLAP_PARAM_COUNT];
  for (int n = 0; n < FLAP_PARAM_COUNT; n++) params[n] = flap_file_param(f, n);
  return read_constants(c, params, FLAP_PARAM_COUNT);
}

}  // namespace

namespace {

// The last two digits are looked at first because 11, 12 and 13 break the pattern: 1 gives "1st",
// 11 gives "11th", 21 gives "21st" and 112 gives "112th".
std::string ordinal(int n) {
  const int tens = n % 100, ones = n % 10;
  const char* end = (tens >= 11 && tens <= 13) ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
  return std::to_string(n) + end;
}

}  // namespace

std::string afl_scan_cause(const afl_read_status& s) {
  const std::string wanted = s.wanted && *s.wanted ? s.wanted : "a value";
  const std::string line = "line " + std::to_string(s.line);
  const std::string count = std::to_string(s.items);
  // For a file ending at the fifth constant, item is 5 and items is 25, which reads "after 4 of
  // its 25 constants". With item 1 nothing of the group was read, so the wording becomes "before
  // its 25 constants".
  if (s.cut_short) {
    std::string where = "before " + wanted;
    if (s.items > 0)
      where = s.item > 1 ? "after " + std::to_string(s.item - 1) + " of its " + count + " " + wanted
                         : "before its " + count + " " + wanted;
    return "It is cut short: the file ends with " + line + ", " + where + ".";
  }
  // A counted group names its place, as in "the 5th of its 25 constants"; other steps use wanted
  // as it stands.
  const std::string what = s.items > 0 ? "the " + ordinal(s.item) + " of its " + count + " " + wanted : wanted;
  const std::string line_text = "Line " + std::to_string(s.line);
  return line_text + " holds \"" + s.found + "\" where " + what + " belongs: " +
         (s.too_large ? "that number is out of range." : "that is not a number.");
}

std::string afl_unopened_reason(const char* path_name, bool& damaged) {
  const file_head head = examine_file_head(path_name, FILE_TYPE_ANY, AFL_VERSION);
  // Set before the byte-order mark is looked at, so that early return also leaves damaged with a
  // value.
  damaged = head.fault != file_head_fault::unreadable;
  // The head is judged past this signature, as inf_open reads it; the airfoil reader refuses it, for
  // no airfoil or flap file carries one.
  if (head.byte_order_mark) return "it starts with a UTF-8 byte-order mark, which no airfoil or flap file has";
  switch (head.fault) {
    case file_head_fault::unreadable: return head.why;
    case file_head_fault::empty: return "the file is empty";
    case file_head_fault::no_marker: return "it is not an airfoil or flap file (its first line is not \"I\")";
    case file_head_fault::no_version: return "its second line holds no version number";
    case file_head_fault::cut_short: return "it ends within its version line";
    case file_head_fault::other_version: return "its version is " + std::to_string(head.version);
    default: return "a read of the file failed";
  }
}

bool afl_read_text(const char* path, std::string& text) {
  text.clear();
  if (!path || !*path) return false;
  return read_input_file(path, text);
}

// Numbers go into out as they are read, so after any failure it is partly filled and must not be
// used. The final status still carries the type code.
afl_read_status parse_airfoil_tables(const std::string& text, airfoil_file_tables& out) {
  text_cursor c;
  load_cursor(c, text);
  afl_read_status s = read_header(c);
  if (s.code != AFL_READ_OK) return s;
  s = read_type_code(c);
  if (s.code != AFL_READ_OK) return s;
  if (s.type_code != AIRFOIL_TYPE_CODE) {
    s.code = AFL_READ_WRONG_TYPE;
    return s;
  }
  // Of the constants line the simulator keeps the Reynolds number and the stall angle.
  AFLstruct constants{};
  const afl_read_status constants_read = read_constants(c, constants);
  if (constants_read.code != AFL_READ_OK) return constants_read;
  out.Re = constants.Re;
  out.almax = constants.almax;
  if (!skip_line(c)) return scan_failure(c, "rln middle", "its table");

  // The file runs from -90 degrees up to 0, so k counts down. Lift slots start at row 100: k = 270
  // goes to slot 170 and k = 100 to slot 0.
  for (int k = FOIL_ROW_MAX; k >= 0; k--) {
    float* lift = k >= FOIL_FIRST_LIFT_ROW ? &out.cl_neg[k - FOIL_FIRST_LIFT_ROW] : nullptr;
    afl_read_status r = read_row(c, k, false, lift, out.cd_neg[k]);
    if (r.code != AFL_READ_OK) return r;
  }
  // Ends the line of the last negative row. The empty line after it is passed by the white space
  // skip of the first value's scan.
  if (!skip_line(c)) return scan_failure(c, "rln middle", "its value lines");
  float* values[8] = {&out.clM, &out.clB, &out.cmal2, &out.cmal3, &out.cm1, &out.cm2, &out.cm3, &out.cm4};
  for (float* v : values) {
    if (!scan_float(c, *v)) return scan_failure(c, "fltscan", "a value line");
    if (!skip_line(c)) return scan_failure(c, "rln middle", "a value line");
  }
  // This drops the empty line after the eight values whole. If that line were absent, the positive
  // row 0 would be dropped in its place and the next row would fail its angle check.
  if (!skip_line(c)) return scan_failure(c, "rln middle", "the rows of positive angles");
  for (int k = 0; k <= FOIL_ROW_MAX; k++) {
    float* lift = k >= FOIL_FIRST_LIFT_ROW ? &out.cl_pos[k - FOIL_FIRST_LIFT_ROW] : nullptr;
    afl_read_status r = read_row(c, k, true, lift, out.cd_pos[k]);
    if (r.code != AFL_READ_OK) return r;
  }
  // The zero-lift angle is -clB / clM.
  if (out.clM == 0) {
    s.code = AFL_READ_ZERO_SLOPE;
    return s;
  }
  return s;
}

afl_read_status read_airfoil_tables(const char* path, airfoil_file_tables& out) {
  std::string text;
  if (!afl_read_text(path, text)) return status_of(AFL_READ_NO_FILE);
  return parse_airfoil_tables(text, out);
}

afl_read_status parse_flap_tables(const std::string& text, flap_file_tables& out) {
  text_cursor c;
  load_cursor(c, text);
  afl_read_status s = read_header(c);
  if (s.code != AFL_READ_OK) return s;
  s = read_type_code(c);
  if (s.code != AFL_READ_OK) return s;
  if (s.type_code != FLAP_TYPE_CODE) {
    s.code = AFL_READ_WRONG_TYPE;
    return s;
  }
  // The constants line is read as the editor reads it, though the table alone is kept.
  FLPstruct constants{};
  const afl_read_status constants_read = read_constants(c, constants);
  if (constants_read.code != AFL_READ_OK) return constants_read;
  if (!skip_line(c)) return scan_failure(c, "rln middle", "its table");
  // No skip_line follows a row, since the next index scan passes the line end. The last row may
  // therefore end the file without one.
  for (int i = 0; i < FLAP_FILE_ROWS; i++) {
    int index = 0;
    if (!scan_int(c, index)) return scan_failure(c, "intscanNOSN", "the index of a table row");
    // The || stops at the first value that fails, which leaves the cursor there for the message.
    if (!scan_float(c, out.cl[i]) || !scan_float(c, out.cd[i]) || !scan_float(c, out.cm[i]))
      return scan_failure(c, "fltscanNOSN", "the increments of a table row");
    // A row that lost a value shifts the ones after it; its index then tells.
    if (index != i) {
      // Suppose row 3 has lost its moment. Its scan then takes the 4 that begins the next line,
      // and the next index is read from that row's lift, say 0.13, giving 0 where 4 is wanted.
      s.code = AFL_READ_ANGLE;
      s.row = i;
      s.positive = 1;
      s.angle_wanted = (float)i;
      s.angle_got = (float)index;
      return s;
    }
  }
  return s;
}

afl_read_status read_flap_tables(const char* path, flap_file_tables& out) {
  std::string text;
  if (!afl_read_text(path, text)) return status_of(AFL_READ_NO_FILE);
  return parse_flap_tables(text, out);
}

afl_read_status parse_foil_parameters(const std::string& text, int* device, AFLstruct& a, FLPstruct& f) {
  text_cursor c;
  load_cursor(c, text);
  afl_read_status s = read_header(c);
  if (s.code != AFL_READ_OK) return s;
  s = read_type_code(c);
  if (s.code != AFL_READ_OK) return s;
  if (s.type_code != AIRFOIL_TYPE_CODE && s.type_code != FLAP_TYPE_CODE) {
    s.code = AFL_READ_WRONG_TYPE;
    return s;
  }
  // Reading goes into copies, so a constants line that fails halfway leaves the caller's part as
  // it was. The derived terms of an airfoil are carried over unchanged and still belong to the old
  // parameters until they are recomputed.
  AFLstruct new_a = a;
  FLPstruct new_f = f;
  const bool airfoil = s.type_code == AIRFOIL_TYPE_CODE;
  const afl_read_status constants = airfoil ? read_constants(c, new_a) : read_constants(c, new_f);
  if (constants.code != AFL_READ_OK) return constants;
  if (airfoil)
    a = new_a;
  else
    f = new_f;
  // device may be null when the caller does not need to know which kind was read; it is left alone
  // on failure.
  if (device) *device = airfoil ? AIRFOIL_DEVICE : FLAP_DEVICE;
  return s;
}

afl_read_status read_foil_parameters(const char* path, int* device, AFLstruct& a, FLPstruct& f) {
  std::string text;
  if (!afl_read_text(path, text)) return status_of(AFL_READ_NO_FILE);
  return parse_foil_parameters(text, device, a, f);
}
