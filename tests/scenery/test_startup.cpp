// Terrasmith starts headless on the sample world and leaves through its Exit command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_MNW.h"
#include "shell.h"
#include "test_support.h"

TEST(TerrasmithStartup, StartsAndLeavesThroughExit) { expect_program_starts_and_exits(WinMain); }

// The program folder's path is far longer than a window title.
TEST(TerrasmithStartup, StartsFromAFolderWithALongPath) { expect_program_starts_from_a_long_folder(WinMain, 500); }

// Preferences kept beside Aviotra's in a configuration folder whose path is far longer than a
// window title, and in one longer than the system takes in a path. A death test's child runs the
// test again up to its own death test, so nothing before one clears what an earlier one left.
TEST(TerrasmithStartup, PreferencesUnderALongConfigurationFolder) {
  namespace fs = std::filesystem;
  const std::string root = (fs::current_path() / "scratch" / "long config").string();
  fs::create_directories(root);
  const std::string aviotra = "I\n1380 version\nAviotra's own\n";
  // Terrasmith's own, as it writes them: read at the start and written back at Exit.
  const std::string own = "I\n354 version\n-34.000000 dat\n151.000000 dat\n2 dat\n17 dat\n19 dat\n";

  std::string home = make_deep_folder(root + "/", 396);
  home.pop_back();
  ASSERT_EQ(home.size(), 395u);
  write_deep_file(home + "/quorvane/Aviotra.prf", aviotra);
  write_deep_file(home + "/quorvane/Terrasmith.prf", own);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home), testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(home + "/quorvane/Terrasmith.prf"), own);
  EXPECT_EQ(read_file(home + "/quorvane/Aviotra.prf"), aviotra);

  // Past the system's limit: the start ends saying which path is too long, and keeps every file.
  const std::string deep_root = root + "/past the limit";
  fs::create_directories(deep_root);
  home = make_deep_folder(deep_root + "/", 4201);
  home.pop_back();
  write_deep_file(home + "/quorvane/Aviotra.prf", aviotra);
  write_deep_file(home + "/quorvane/Terrasmith.prf", own);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "The preferences file cannot be used: its path is " + std::to_string(home.size() + 24) +
                  " bytes long, and the system takes paths of at most 4095 bytes");
  EXPECT_EQ(read_deep_file(home + "/quorvane/Aviotra.prf"), aviotra);
  EXPECT_EQ(read_deep_file(home + "/quorvane/Terrasmith.prf"), own);
  std::vector<std::string> files = deep_files(deep_root);
  std::sort(files.begin(), files.end());
  const std::string deep_folder = home.substr(deep_root.size() + 1) + "/quorvane/";
  EXPECT_EQ(files, (std::vector<std::string>{deep_folder + "Aviotra.prf", deep_folder + "Terrasmith.prf"}));
  remove_deep(root);  // a tree this deep is more than the test's own clean-up can clear
}

// Exit saves the preferences through a temporary file beside them. A configuration folder that
// leaves room for that is taken and the preferences are written back at Exit; one whose path
// holds the preferences but not the temporary is refused at the start as plainly as a longer one.
TEST(TerrasmithStartup, PreferencesWhereASaveHasNoRoomForItsTemporary) {
  namespace fs = std::filesystem;
  const std::string root = (fs::current_path() / "scratch" / "config without room").string();
  fs::create_directories(root);
  const std::string own = "I\n354 version\n-34.000000 dat\n151.000000 dat\n2 dat\n17 dat\n19 dat\n";
  // Written back in the program's own form.
  const std::string loose = "I\n354 version\n-34 dat\n151 dat\n2 dat\n17 dat\n19 dat\n";

  // "<home>/quorvane/" and the temporary's shortest name of 25 bytes: 4095 bytes.
  const std::string roomy_root = root + "/roomy";
  fs::create_directories(roomy_root);
  std::string home = make_deep_folder(roomy_root + "/", 4061);
  home.pop_back();
  ASSERT_EQ(home.size(), 4060u);
  write_deep_file(home + "/quorvane/Terrasmith.prf", loose);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home), testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_deep_file(home + "/quorvane/Terrasmith.prf"), own);

  const std::string tight_root = root + "/tight";
  fs::create_directories(tight_root);
  home = make_deep_folder(tight_root + "/", 4062);
  home.pop_back();
  ASSERT_EQ(home.size(), 4061u);
  write_deep_file(home + "/quorvane/Terrasmith.prf", own);
  EXPECT_EXIT(start_with_configuration_home(WinMain, home), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "The preferences file cannot be used: its folder's path is 4071 bytes long, which leaves no room "
              "beside it for the temporary file a save writes first");
  EXPECT_EQ(read_deep_file(home + "/quorvane/Terrasmith.prf"), own);
  // Beside them only the log of the refused start.
  std::vector<std::string> files = deep_files(tight_root);
  std::sort(files.begin(), files.end());
  const std::string folder = home.substr(tight_root.size() + 1) + "/quorvane/";
  EXPECT_EQ(files, (std::vector<std::string>{folder + "Terrasmith.prf", folder + "Terrasmith/Error.out"}));
  remove_deep(root);
}

namespace {

// The folder `path` (ending in '/'), however long, opened one name at a time.
int open_deep_folder(const std::string& path) {
  int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t at = 1; fd >= 0 && at < path.size();) {
    const std::size_t end = path.find('/', at);
    const int child = ::openat(fd, path.substr(at, end - at).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = child;
    at = end + 1;
  }
  return fd;
}

}  // namespace

// The executable itself in a folder whose path is longer than the system takes: the system cannot
// name that folder, so the start says so plainly instead of looking for its files elsewhere.
TEST(TerrasmithStartup, AFolderPastTheSystemsPathLimitIsRefusedPlainly) {
  namespace fs = std::filesystem;
  const std::string root = scratch_folder("terrasmith past the limit");
  const std::string folder = make_deep_folder(root, 4200);
  const int fd = open_deep_folder(folder);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::linkat(AT_FDCWD, (fs::path(SUITE_DIR) / "Terrasmith").c_str(), fd, "Terrasmith", 0), 0);
  const std::string home = "XDG_CONFIG_HOME=" + scratch_folder("terrasmith past the limit config");
  std::vector<std::string> settings = {home, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  for (char** e = environ; *e; e++)
    if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0 && std::string(*e).rfind("SDL_", 0) != 0)
      settings.push_back(*e);
  std::vector<char*> env;
  for (std::string& e : settings) env.push_back(e.data());
  env.push_back(nullptr);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 2);
    ::dup2(out[1], 1);
    if (::fchdir(fd) != 0) ::_exit(126);
    char* argv[] = {const_cast<char*>("Terrasmith"), nullptr};
    ::execve("./Terrasmith", argv, env.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(fd);
  std::string said;
  char block[4096];
  for (ssize_t n; (n = ::read(out[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), FATAL_EXIT_STATUS) << said;
  EXPECT_NE(said.find("The program's folder cannot be used: its path is longer than the system takes (at most 4095 "
                      "bytes). So I must stop here; every file is kept as it was."),
            std::string::npos)
      << said;
  remove_deep(root.substr(0, root.size() - 1));
}
