// Aviotra's entry, window procedure and menu commands.
#pragma once
#include <cstdint>

#include "msc.h"
#include "plat_msg.h"

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
void handlemenu(int item);
// 1 while any of the settings windows 1..27 is up: the loop then neither draws nor simulates.
int winsup();
// The Exit command: the preferences and the report's last line once a region was loaded, then
// the library's exit path.
[[noreturn]] void exit_simulation();
