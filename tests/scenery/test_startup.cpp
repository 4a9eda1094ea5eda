// Terrasmith starts headless on the sample world and leaves through its Exit command.
#include <gtest/gtest.h>

#include "shell.h"
#include "test_support.h"

TEST(TerrasmithStartup, StartsAndLeavesThroughExit) { expect_program_starts_and_exits(WinMain); }
