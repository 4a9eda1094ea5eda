// Every simulator test draws with the simulator's own bitmaps: the settings windows paint their
// backgrounds as they open.
#include <gtest/gtest.h>

#include <cstdio>

#include "HL_GRAPH.h"
#include "test_support.h"

namespace {

class SimulatorBitmaps : public testing::Environment {
 public:
  void SetUp() override {
    // A death test's child starts the program itself, from nothing.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) return;
    start_library_headless();
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Aviotra/", SUITE_DIR);
  }
};

const testing::Environment* const simulator_bitmaps = testing::AddGlobalTestEnvironment(new SimulatorBitmaps);

}  // namespace
