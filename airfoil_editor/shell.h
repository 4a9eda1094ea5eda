// Foilsmith's own record and procedures.
#pragma once
#include <cstdint>

#include "plat_msg.h"

struct miscstruct {
  int mx, my, mousedown;
};
extern miscstruct msc;

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
void handlemenu(int item);
