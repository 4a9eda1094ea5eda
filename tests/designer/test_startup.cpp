// Hullsmith starts headless on the sample world and leaves through its Exit command.
#include <gtest/gtest.h>

#include "shell.h"
#include "test_support.h"

TEST(HullsmithStartup, StartsAndLeavesThroughExit) { expect_program_starts_and_exits(WinMain); }

// The program folder's path is far longer than a window title.
TEST(HullsmithStartup, StartsFromAFolderWithALongPath) { expect_program_starts_from_a_long_folder(WinMain, 500); }
