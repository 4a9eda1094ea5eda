/*
 * Builds the fixed part of two menus, which has to exist before finish_nav_readin adds airports,
 * VORs and NDBs to it. That code passes over the nine fixed Output entries by count, separators
 * included, so a change in their number must also reach OUTPUT_FIXED_ITEMS.
 */
#include "location_menus.h"

#include "HL_MNW.h"

void add_location_menus() {
  MACIBM_create_menu(3, "Location");
  MACIBM_create_submenu(3, 9, 1, "Takeoff");
  MACIBM_append_menu(3, 0, -1, "-");
  MACIBM_create_submenu(3, 10, 3, "VFR Final");
  MACIBM_create_submenu(3, 11, 4, "ILS Final");
  MACIBM_append_menu(3, 0, -1, "-");
  MACIBM_create_submenu(3, 12, 6, "Over VOR");
  MACIBM_create_submenu(3, 13, 7, "Over NDB");
  MACIBM_create_menu(5, "Output");
  MACIBM_append_menu(5, 501, -1, "Graphic Flight Record");
  MACIBM_append_menu(5, 0, -1, "-");
  MACIBM_append_menu(5, 503, -1, "Low Enroute");
  MACIBM_append_menu(5, 504, -1, "Local Virtual-World");
  MACIBM_append_menu(5, 505, -1, "Weather Radar Map");
  MACIBM_append_menu(5, 506, -1, "3-D Flight-Path");
  MACIBM_append_menu(5, 507, -1, "Isometric Region");
  MACIBM_append_menu(5, 508, -1, "World Map");
  MACIBM_append_menu(5, 0, -1, "-");
}
