// Hullsmith's own record and procedures.
#pragma once
#include <cstdint>

#include "plat_msg.h"

struct miscstruct {
  int mx, my, mousedown;
  int planemod;    // the design has changes not saved
  int planenamed;  // the design has a file name
};
extern miscstruct msc;

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
void handlemenu(int item);
// Retitles every open window: its registered name, ", " and the aircraft file name.
void resetwindownames();
