// Test entry. Each test process works in a folder of its own: CTest runs tests side by side,
// and a start of the library empties an "Error.out" no other running process holds. Death tests fork
// a fresh process, since the window layer runs threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The sanitizer build's tests leave what they allocate for the process's end.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // No test opens a real window or sound device, however it is started.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A death test's child works in its parent's folder, so the parent reads what it wrote.
  for (int k = 1; k < argc; k++)
    if (std::string(argv[k]).rfind("--gtest_internal_run_death_test", 0) == 0) {
      std::error_code ignored;
      fs::current_path(fs::current_path() / "run" / std::to_string(getppid()), ignored);
      testing::InitGoogleTest(&argc, argv);
      GTEST_FLAG_SET(death_test_style, "threadsafe");
      return RUN_ALL_TESTS();
    }
  const fs::path folder = fs::current_path() / "run" / std::to_string(getpid());
  fs::create_directories(folder);
  fs::current_path(folder);
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  fs::current_path(folder.parent_path().parent_path(), ignored);
  fs::remove_all(folder, ignored);
  return result;
}
