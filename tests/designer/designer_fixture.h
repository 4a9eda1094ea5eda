// Designer tests: Hullsmith started headless from the build's suite folder, with helpers to open
// the sample, click a design window where a user would, and compare saved files line by line.
#pragma once
#include <string>
#include <vector>

// Starts the designer once per test process (its start-up without the message loop).
void start_designer();
// A copy of a sample aircraft (the trainer unless named) in a scratch folder; returns its path.
std::string copy_of_sample(const std::string& folder_name, const std::string& sample = "Trainer 160.acf");
// Opens `path` through File > Open with the chooser answered.
void open_through_menu(const std::string& path);
// The designer started with a copy of the sample aircraft open (copy_of_sample); its path.
std::string start_with_sample(const std::string& folder_name, const std::string& sample = "Trainer 160.acf");
// Presses and releases the left button at client (x, y) of open window `index`, as the window
// system delivers it.
void click_window(int index, int x, int y);
// Chooses menu command `item` as the menu bar delivers it: a command message to the main window.
void choose_menu_item(int item);
// Presses and releases the left button on the close box of open window `index`.
void close_with_close_box(int index);
// The file's lines.
std::vector<std::string> file_lines(const std::string& path);
// Indices of the lines that differ (files of the same length).
std::vector<int> differing_lines(const std::vector<std::string>& a, const std::vector<std::string>& b);
