// Helpers for tests of the shared library and the programs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Starts the library headless as a program with a captioned 800 x 560 main window, once per
// test process (later calls do nothing). The log and other files go to the current folder.
void start_library_headless();
// Pumps every queued message to its window procedure.
void drain_messages();
// The composed 800 x 600 screen as palette indices.
std::vector<uint8_t> composed_screen();
// A fresh empty folder under the test process's own working folder, ending in '/'.
std::string scratch_folder(const std::string& name);
// Whole file as text; empty when missing.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);

// Things that are no file, made in `folder` where a file of extension `ext` would be: a folder, a
// named pipe and a link to an endless device ("folder<ext>", "pipe<ext>", "zero<ext>"); their paths.
std::vector<std::string> odd_files(const std::string& folder, const std::string& ext);

// Folders past the system's whole-path limit (PATH_MAX), made, read and removed from each
// folder's handle. make_deep_folder makes folders nested under `base` (an existing folder ending
// in '/') until the path is `length` bytes long, and returns it ending in '/'.
std::string make_deep_folder(const std::string& base, std::size_t length);
// The plain files at or below `path`, however deep, as paths relative to it.
std::vector<std::string> deep_files(const std::string& path);
void write_deep_file(const std::string& path, const std::string& text);  // makes missing folders
std::string read_deep_file(const std::string& path);  // empty when missing
// Removes `path` and everything below it, however deep.
void remove_deep(const std::string& path);

// The index of the airport with this identifier in the loaded airport table; -1 when none.
int airport_index(const char* id);

// A program's entry, as each program's shell gives it.
typedef int (*program_entry)(int hinst, int hprevinst, const char* cmdline, int show);
// Runs a program headless from the suite folder of the build: it starts, takes the desktop's
// quit request as its Exit command and leaves with status 0; a previous instance returns 0 at once.
void expect_program_starts_and_exits(program_entry entry);
// A scratch folder `name` nested until its path is `length` bytes long, holding links to the suite
// folder's files: a program folder with a long path.
std::string long_program_folder(const std::string& name, std::size_t length);
// The same start and exit from such a folder.
void expect_program_starts_from_a_long_folder(program_entry entry, std::size_t length);
// For a death test: the program started headless with $XDG_CONFIG_HOME = `home`, the Open dialog
// answered with `file_answer` when given ("" cancels it), and left through its Exit command.
[[noreturn]] void start_with_configuration_home(program_entry entry, const std::string& home,
                                                const char* file_answer = nullptr);
