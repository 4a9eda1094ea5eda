// The menu bar and its commands.
#pragma once

#include "nav_readin.h"

// The airport index of each airport slot of the Location and Output lists (menu_apt), and the
// navaid index of each Over VOR and Over NDB item (menu_vor, menu_ndb) are filled by the region
// load; geo.last_apt, last_vor, last_ndb hold the last slot in use, -999 before the first load.
inline constexpr int REGION_LIST_SLOTS = REGION_LIST_MAX;

// Id ranges of the Takeoff, VFR Final and ILS Final lists.
inline constexpr int TAK1 = 1500, TAK2 = 8499, VFR1 = 8500, VFR2 = 15499, IFR1 = 15500, IFR2 = 22499;

void set_up_menus();
void handlemenu(int item);
