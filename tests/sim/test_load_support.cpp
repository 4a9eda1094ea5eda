/*
 * Gives the loading tests a private program folder and edits aircraft files as plain text.
 * Entering builds the folder, saves and redirects the global application path and opens the report
 * and data files there; leaving puts the path back, so the two calls belong in pairs. In between,
 * a test takes the sample's text, changes rows found by label or by part section, and writes and
 * loads the result. The edit helpers split the text afresh on each call, because a replacement
 * shifts the offsets behind it.
 */
#include "test_load_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "HL_FILE_io.h"
#include "HL_TYPES.h"
#include "initgen.h"
#include "load_plane.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Set on entering and read by the helpers below; names are appended to it directly, so it has to
// end in a separator.
std::string folder;
char saved_app_path[sizeof app_path];

// Start of each line and its text without the line end.
struct line_span {
  size_t start, length;
};

// Text ending in a newline yields a last, empty line: "a\n" gives {0,1} and {2,0}. Empty text
// gives one empty line.
std::vector<line_span> lines_of(const std::string& text) {
  std::vector<line_span> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back({start, end - start});
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

// Index of the first line of part EN's section: the line after its checkpoint's blank line.
size_t part_first_line(const std::vector<line_span>& lines, const std::string& text, int EN) {
  // Part 1 is found by a line starting "103 checkpoint"; its section begins two lines further on.
  const std::string marker = std::to_string(102 + EN) + " checkpoint";
  for (size_t i = 0; i < lines.size(); i++)
    if (text.compare(lines[i].start, marker.size(), marker) == 0) return i + 2;
  ADD_FAILURE() << "no section for part " << EN;
  return 0;
}

}  // namespace

void enter_load_folder(const std::string& name) {
  start_library_headless();
  folder = scratch_folder("load-" + name);
  // Without the recursive option, fs::copy takes the files directly inside each folder but none of
  // its subfolders.
  for (const char* sub : {"airfoils", "flaps"}) fs::copy(fs::path(SUITE_DIR) / sub, fs::path(folder) / sub);
  fs::copy_file(fs::path(SUITE_DIR) / SAMPLE_AIRCRAFT, fs::path(folder) / SAMPLE_AIRCRAFT);
  std::memcpy(saved_app_path, app_path, sizeof app_path);
  std::snprintf(app_path, sizeof app_path, "%s", folder.c_str());
  // Opening a stream that is still open fails, so both are closed and their error state cleared
  // first.
  for (std::ofstream* file : {&rep_file, &box_file}) {
    if (file->is_open()) file->close();
    file->clear();
  }
  rep_file.open(folder + "Aviotra.out", std::ios::out | std::ios::trunc);
  box_file.open(folder + "Aviotra.box", std::ios::out | std::ios::trunc);
  plane_flown = 0;
}

void leave_load_folder() {
  std::memcpy(app_path, saved_app_path, sizeof app_path);
  for (std::ofstream* file : {&rep_file, &box_file}) {
    if (file->is_open()) file->close();
    file->clear();
  }
}

const std::string& load_folder() { return folder; }

std::string sample_aircraft_text() { return read_file(folder + SAMPLE_AIRCRAFT); }

void set_acf_value(std::string& text, const std::string& label, const std::string& value, int nth) {
  for (const line_span& line : lines_of(text)) {
    const std::string content = text.substr(line.start, line.length);
    const size_t first = content.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const size_t end = content.find_first_of(" \t", first);
    // The label is everything after the single character behind the value and must match to the
    // end of the line. A row with several values therefore does not match by its label alone.
    if (end == std::string::npos || content.substr(end + 1) != label) continue;
    // With nth 1 the first match only counts down to 0 and the second one is replaced.
    if (nth-- > 0) continue;
    text.replace(line.start, line.length, value + content.substr(end));
    return;
  }
  ADD_FAILURE() << "no line labelled " << label;
}

void set_acf_airfoil(std::string& text, int EN, int k, const std::string& name) {
  const std::vector<line_span> lines = lines_of(text);
  const line_span line = lines[part_first_line(lines, text, EN) + k];
  text.replace(line.start, line.length, name);
}

void set_acf_incidence(std::string& text, int EN, const std::string& values) {
  const std::vector<line_span> lines = lines_of(text);
  for (size_t i = part_first_line(lines, text, EN); i < lines.size(); i++) {
    const std::string content = text.substr(lines[i].start, lines[i].length);
    // The row is known by its last 15 characters, the length of "angle incidence", since the
    // number of values before them varies.
    if (content.size() >= 15 && content.compare(content.size() - 15, 15, "angle incidence") == 0) {
      text.replace(lines[i].start, lines[i].length, values + "  angle incidence");
      return;
    }
  }
  ADD_FAILURE() << "no incidence row for part " << EN;
}

void replace_text(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // A failed assertion returns from this helper only; the calling test goes on with the text
  // unchanged.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

int load_acf_text(const std::string& text, const char* file) {
  write_file(folder + file, text);
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", file);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s%s", folder.c_str(), file);
  return load_plane();
}

int load_sample_aircraft() {
  plane_flown = 0;
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", SAMPLE_AIRCRAFT);
  std::snprintf(pln.C_path, sizeof pln.C_path, "%s%s", folder.c_str(), SAMPLE_AIRCRAFT);
  return load_plane();
}

void write_airfoil_variant(const char* from, const char* to, const std::string& old1, const std::string& new1) {
  std::string text = read_file(folder + "airfoils/" + from);
  ASSERT_FALSE(text.empty()) << from;
  // An empty old1 makes the variant a plain copy.
  if (!old1.empty()) replace_text(text, old1, new1);
  write_file(folder + "airfoils/" + to, text);
}

std::string load_report_text() {
  // The stream buffers its output, so without the flush the file could lack the latest lines.
  rep_file.flush();
  return read_file(folder + "Aviotra.out");
}

std::string motor_glider_text(const char* wheel_arm, const char* wing_height) {
  std::string text = sample_aircraft_text();
  for (int wing : {4, 5}) {
    set_acf_value(text, "semi-length, ft", "30.0", wing);
    set_acf_value(text, "cr, ft", "3.50", wing);
    set_acf_value(text, "ct, ft", "1.50", wing);
    set_acf_value(text, "vert arm, ft", wing_height, wing);
  }
  set_acf_value(text, "empty weight", "700");
  set_acf_value(text, "max weight", "1100");
  set_acf_value(text, "max power", "80.0");
  set_acf_value(text, "mgear lat  arm", wheel_arm);
  return text;
}

std::string helicopter_text() {
  std::string text = sample_aircraft_text();
  set_acf_value(text, "aircraft type, plane/helicopter", "1");
  set_acf_value(text, "ins in this loc", "0", 3);
  set_acf_value(text, "ins in this loc", "0", 7);
  set_acf_value(text, "semi-length, ft", "1.2", 1);
  set_acf_value(text, "cr, ft", "0.30", 1);
  set_acf_value(text, "ct, ft", "0.30", 1);
  set_acf_value(text, "long arm, ft", "25.0", 1);
  set_acf_value(text, "integ sections", "2", 1);
  // Two values, to match the two integration sections set for this part just above.
  set_acf_incidence(text, 1, "8.0 8.0");
  return text;
}
