// Aviotra's entry (WinMain, defined with the main loop in main_loop/frame.cpp) and its Exit
// command (input/window_procedure.cpp), with the menus and windows the entry's callers reach.
#pragma once
#include <cstdint>

#include "msc.h"
#include "plat_msg.h"

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
#include "menus.h"
#include "windows.h"
// The Exit command: the preferences and the report's last line once a region was loaded, then
// the library's exit path.
[[noreturn]] void exit_simulation();
