// The Location menu's region submenus and the Output menu the region lists fill in.
#pragma once

// Creates "Location" (menu 3) with the submenus "Takeoff" 9, "VFR Final" 10, "ILS Final" 11,
// "Over VOR" 12 and "Over NDB" 13, and "Output" (menu 5) with its fixed items.
void add_location_menus();
