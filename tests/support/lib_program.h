// The stand-in program's own record (see lib_program.cpp).
#pragma once

struct libprogramstruct {
  int mx, my, mousedown;
  int last_command;
  int paints[62];
  void (*extra_menus)();  // more menus a test wants built
};
extern libprogramstruct lib_msc;
