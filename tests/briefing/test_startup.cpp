// Stormsmith starts headless on the sample world and leaves through its Exit command.
#include <gtest/gtest.h>

#include "shell.h"
#include "test_support.h"

TEST(StormsmithStartup, StartsAndLeavesThroughExit) { expect_program_starts_and_exits(WinMain); }
