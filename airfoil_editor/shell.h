// Foilsmith's own record and procedures: one window showing an airfoil or a flap, its parameter
// fields on the left and the plot of its coefficient curves on the right.
#pragma once
#include <cstdint>

#include "HL_TYPES_mnw.h"
#include "plat_msg.h"

struct miscstruct {
  int haveaname;   // 1 when the part has a file name the user chose (opened or saved)
  int devicemod;   // 1 when the part may have changed since it was opened, saved or created
  int mx, my;      // mouse position in the window
  int device;      // 301 airfoil, 302 flap: also the file type and the background bitmap
  int view;        // 401 curves against angle (or deflection), 402 drag and moment against lift
  int mousedown;   // 1 while a mouse button is held
  char C_openfile[PATH_CAP];  // file name shown in the window title
  char path_name[PATH_CAP];   // full path of the file, whole
};
extern miscstruct msc;

// Menu commands.
inline constexpr int CMD_NEW = 201, CMD_OPEN = 202, CMD_SAVE = 203, CMD_SAVE_AS = 204, CMD_EXIT = 206;
inline constexpr int CMD_AIRFOIL = 301, CMD_FLAP = 302;
inline constexpr int VIEW_ALPHA = 401, VIEW_LIFT = 402;
inline constexpr int CMD_ABOUT = 501;
// What donewdeal and dothing are asked to do.
inline constexpr int REQUEST_NEW = 0, REQUEST_OPEN = 1, REQUEST_EXIT = 2, REQUEST_SWITCH = 3;

// The plot: 401 columns at screen x 250..650, values at y = 220 - 200 v, shown within y 3..435.
inline constexpr int PLOT_X = 250, PLOT_Y1 = 20, PLOT_Y2 = 420, PLOT_COLUMNS = 400;

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
// The part of the start after the window exists: the splash bar, then an untitled airfoil.
void start_editing();

void handlemenu(int item);
void donewdeal(int request, int newdevice);
void dothing(int request, int newdevice);
// The Save dialog and the save; 1 when a file was chosen and saved.
int saveasproc();
void selectpart();
void switchmode(int newdevice);
void reset_to_default();

// Drawing and input (foil_screen.cpp).
void update_screen(int index);
// Draws every field (up 1) or lets the pressed field take the click (up 0).
void handleclick(int up);
void plotelement(int x, int curvecode, int scancode);
void elementpoint(int color, int x, float y);
void lineup(int forcenum);
// Regenerates the tables from the parameters and draws the curves and the scan line.
void generate();
// The plot column of the scan line.
int scan_column();
