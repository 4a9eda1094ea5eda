// Every number of an aircraft file at the largest finite float, of either sign, one at a time: the
// load refuses the file with a message, or the aircraft stands on the runway and flies a few steps
// with its panel drawn. The sanitizers of the test build catch a value that reaches a conversion
// or an index unbounded.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "HL_TYPES.h"
#include "load_plane.h"
#include "panel.h"
#include "load_folder_fixture.h"
#include "panel_fixture.h"
#include "test_load_support.h"
#include "test_support.h"

namespace {

// One number of the file: the line it is on and its place among the line's values.
struct file_number {
  size_t line;
  int token;
  std::string label;
};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool is_number(const std::string& token) {
  char* end = nullptr;
  std::strtod(token.c_str(), &end);
  return !token.empty() && end == token.c_str() + token.size();
}

std::vector<std::string> tokens_of(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Every value the reader reads: the leading numbers of each line up to the sounds section, which
// nobody reads. Of the 504 body points only the first of each body: all of them are lengths that
// one check bounds alike.
std::vector<file_number> numbers_of(const std::vector<std::string>& lines) {
  std::vector<file_number> numbers;
  for (size_t i = 2; i < lines.size(); i++) {  // after the file's marker and version lines
    if (lines[i].find("checkpoint") != std::string::npos) {
      if (lines[i].rfind("122", 0) == 0) break;
      continue;
    }
    const bool body_point = lines[i].find("][") != std::string::npos;
    if (body_point && lines[i].find("[0][0]") == std::string::npos) continue;
    const std::vector<std::string> tokens = tokens_of(lines[i]);
    int count = 0;
    while (count < static_cast<int>(tokens.size()) && is_number(tokens[count])) count++;
    if (count == 0) continue;
    std::string label;
    for (size_t k = count; k < tokens.size(); k++) label += (label.empty() ? "" : " ") + tokens[k];
    for (int k = 0; k < count; k++) numbers.push_back({i, k, label});
  }
  return numbers;
}

std::string with_number(std::vector<std::string> lines, const file_number& n, const std::string& value) {
  std::vector<std::string> tokens = tokens_of(lines[n.line]);
  tokens[n.token] = value;
  std::string line;
  for (const std::string& token : tokens) line += (line.empty() ? "" : " ") + token;
  lines[n.line] = line;
  std::string text;
  for (const std::string& l : lines) text += l + '\n';
  return text;
}

class ValueBounds : public SampleInLoadFolder {
 protected:
  // On the runway with the panel drawn, then a few steps with the throttle open.
  bool fly_with_panel() {
    log.clear();
    start_on_runway();
    msc.startup_done = 1;
    msc.dt = 0.05f;
    msc.frames_per_tenth = 2;
    usr.panel_hidden = 0;
    reset_flight_instruments();
    panplot();
    updatepanel();
    usr.brakes = 0;
    return fly(0.2f, [](test_pilot::stick& s) {
      s.throttle = 1;
      updatepanel();
    });
  }

  // Loads the text: refused with a message, or flown. False when the flight went bad.
  bool refused_or_flown(const std::string& text, int& refused, int& flown) {
    if (!load_acf_text(text)) {
      EXPECT_STRNE(load_plane_error(0), "");
      refused++;
      return true;
    }
    flown++;
    return fly_with_panel();
  }
};

// The limits of a value's range as the refusal names them ("...; it must be LO to HI.").
bool named_range(const std::string& why, float& lo, float& hi) {
  const size_t at = why.find("; it must be ");
  return at != std::string::npos && std::sscanf(why.c_str() + at, "; it must be %f to %f", &lo, &hi) == 2;
}

class EveryNumber : public ValueBounds, public testing::WithParamInterface<const char*> {};

// Each number at the largest float of either sign; and when the reader refuses it for its range,
// the range's own limit, which the simulator must be able to fly (or refuse by its own checks).
TEST_P(EveryNumber, AtTheLargestFloatAndAtItsLimitIsRefusedOrFlown) {
  const std::vector<std::string> lines = split_lines(read_file(std::string(SUITE_DIR) + "/" + GetParam()));
  const std::vector<file_number> numbers = numbers_of(lines);
  // Instruments to artificial stability: some 300 values.
  ASSERT_GT(numbers.size(), 250u);
  char largest[32];
  std::snprintf(largest, sizeof largest, "%.9g", static_cast<double>(FLT_MAX));
  int refused = 0, flown = 0, limits = 0;
  for (const file_number& n : numbers)
    for (const std::string& value : {std::string(largest), "-" + std::string(largest)}) {
      SCOPED_TRACE("line " + std::to_string(n.line + 1) + " \"" + n.label + "\" value " + std::to_string(n.token) +
                   " = " + value);
      if (!refused_or_flown(with_number(lines, n, value), refused, flown)) return;
      float lo = 0, hi = 0;
      if (!named_range(load_plane_error(2), lo, hi)) continue;
      char limit[32];
      std::snprintf(limit, sizeof limit, "%.9g", static_cast<double>(value[0] == '-' ? lo : hi));
      SCOPED_TRACE(std::string("at its limit ") + limit);
      limits++;
      if (!refused_or_flown(with_number(lines, n, limit), refused, flown)) return;
    }
  // Lengths of parts the aircraft does not have are read and never used.
  EXPECT_GT(refused, 0);
  EXPECT_GT(flown, 0);
  EXPECT_GT(limits, 200);
  RecordProperty("refused", refused);
  RecordProperty("flown", flown);
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryNumber,
                         testing::Values(test_pilot::TRAINER, test_pilot::TWINJET, test_pilot::ROTOR),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find(' '));
                         });

// The values that stopped the simulator are each refused by name.
TEST_F(ValueBounds, AbsurdSpeedPowerRatioDragWeightAndPufferAreRefused) {
  const struct {
    const char* label;
    int nth;
    const char* named;
  } cases[] = {{"Vso", 0, "\"Vso\" is 3.40282e+38"},
               {"max power", 0, "\"max power\" is 3.40282e+38"},
               {"chord rat", 0, "\"chord rat\" is 3.40282e+38"},
               {"cd fuse", 0, "\"cd fuse\" is 3.40282e+38"},
               {"max weight", 0, "\"max weight\" is 3.40282e+38"},
               {"puffer L", 0, "\"puffer L\" is 3.40282e+38"},
               {"puffer M", 0, "\"puffer M\" is -3.40282e+38"},
               {"puffer N", 0, "\"puffer N\" is 3.40282e+38"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = sample_aircraft_text();
    const bool negative = std::string(c.named).find("-3.4") != std::string::npos;
    set_acf_value(text, c.label, negative ? "-3.40282347e+38" : "3.40282347e+38", c.nth);
    EXPECT_EQ(load_acf_text(text), 0);
    EXPECT_STREQ(load_plane_error(0), "The aircraft file could not be loaded:");
    EXPECT_NE(std::string(load_plane_error(2)).find(c.named), std::string::npos) << load_plane_error(2);
  }
}

}  // namespace
