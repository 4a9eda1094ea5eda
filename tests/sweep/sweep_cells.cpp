#include "sweep_cells.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace sweep {

namespace {

// The checked-in list: one cell name a line, then a reason; '#' begins a comment. A name with a '*'
// names every cell it matches (a family out for one cause).
const std::set<std::string>& known_cells() {
  static const std::set<std::string> known = [] {
    std::set<std::string> names;
    std::ifstream in(SWEEP_KNOWN);
    std::string line;
    while (std::getline(in, line)) {
      const size_t end = line.find_first_of(" \t#");
      const std::string name = line.substr(0, end);
      if (!name.empty()) names.insert(name);
    }
    return names;
  }();
  return known;
}

// Each test of the sweep writes its own part of the table, named after it: the tests run side by
// side in processes of their own.
std::ofstream& table_part() {
  static std::string opened_for;
  static std::ofstream out;
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
  if (name != opened_for) {
    for (char& c : name)
      if (c == '/') c = '_';
    std::filesystem::create_directories(SWEEP_CELLS);
    out.close();
    out.open(std::string(SWEEP_CELLS) + "/" + name + ".tsv", std::ios::trunc);
    opened_for = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
  }
  return out;
}

}  // namespace

std::string step_name(float dt) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3g", dt);
  return text;
}

void record(const std::string& cell, float dt, bool within, const std::string& figure, const std::string& bound) {
  const std::string name = cell + "/step" + step_name(dt);
  const bool named = known_cells().count(name) > 0;
  bool matched = false;
  for (const std::string& known : known_cells())
    if (known.find('*') != std::string::npos && fnmatch(known.c_str(), name.c_str(), 0) == 0) matched = true;
  // A cell within its bound is reported only where the list names it alone: a family's pattern may
  // hold cells that were never outside.
  const bool known = named || matched;
  const char* verdict = within ? (named ? "within-known" : "within") : (known ? "known" : "OUTSIDE");
  table_part() << name << '\t' << step_name(dt) << '\t' << verdict << '\t' << figure << '\t' << bound << '\n';
  table_part().flush();
  if (!within && !known) ADD_FAILURE() << name << " is outside its bound: " << figure << " (bound: " << bound << ")";
  if (!within && known) std::printf("known outside its bound: %s: %s (bound: %s)\n", name.c_str(), figure.c_str(), bound.c_str());
  if (within && named)
    std::printf("known cell now within its bound (take it off the list): %s: %s\n", name.c_str(), figure.c_str());
}

}  // namespace sweep
