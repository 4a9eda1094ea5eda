// The aircraft the designer's tests make from the defaults load in the simulator. Runs when
// DESIGNER_OUTPUT names the folder they were saved in (the designer's tests run first then).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "plat_box.h"
#include "test_load_support.h"
#include "test_support.h"

namespace {

TEST(DesignerOutput, NewAeroplaneAndHelicopterLoad) {
  const char* folder = std::getenv("DESIGNER_OUTPUT");
  if (!folder || !folder[0]) GTEST_SKIP() << "run with the designer's new aircraft (DESIGNER_OUTPUT)";
  enter_load_folder("designer_output");
  for (const char* name : {"New Aeroplane.acf", "New Helicopter.acf"}) {
    const std::string text = read_file(std::string(folder) + "/" + name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(load_acf_text(text, name), 1) << name << ": " << plat_last_box_text();
  }
  leave_load_folder();
}

}  // namespace
