// The region's lists of airports, VORs and NDBs with their Location and Output menu entries, the
// grid cells that carry an airport's beacon, the low-enroute chart scale and the overcast grid's
// coordinates: brought up to date whenever the region is loaded or moved.
#pragma once

#include "HL_TYPES_apt.h"

inline constexpr int REGION_LIST_MAX = 70;

extern int apt_inreg[APT_MAX];  // 1 when the airport's runway 0 lies in the region
extern int menu_apt[REGION_LIST_MAX];
extern int menu_vor[REGION_LIST_MAX];
extern int menu_ndb[REGION_LIST_MAX];

void finish_nav_readin();
// Appends the runway-end items of airport n to submenu `menu`, ids item + 1, item + 2, ...
void tack_on_runway_items(int menu, int item, int n);
// "Rwy 09L", "Pad 36": the text of one runway end (C_string holds at least 8 characters).
void rway_to_cs(int input, char lr, int helipad, char* C_string);
// 1 when the local point (xtest east, ytest north) lies on the grid triangle b, h, v.
int ontri(int bx, int by, int hx, int hy, int vx, int vy, float xtest, float ytest);
