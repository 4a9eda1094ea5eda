// Stormsmith starts headless on the sample world and leaves through its Exit command.
#include <gtest/gtest.h>

#include "shell.h"
#include "test_support.h"

TEST(StormsmithStartup, StartsAndLeavesThroughExit) { expect_program_starts_and_exits(WinMain); }

// The program folder's path is far longer than a window title.
TEST(StormsmithStartup, StartsFromAFolderWithALongPath) { expect_program_starts_from_a_long_folder(WinMain, 500); }
