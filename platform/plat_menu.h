// Menus: popups with command items, separators and submenus, drawn and tracked by the layer.
#pragma once
#include <string>
#include "plat_window.h"

typedef int plat_menu;  // 0 is none

plat_menu plat_create_menu_bar();
plat_menu plat_create_popup();
// Label texts use '&' before the mnemonic letter. `new_column` starts a column with a dividing bar.
void plat_append_item(plat_menu menu, int command_id, const char* label, bool new_column);
void plat_append_separator(plat_menu menu);
void plat_append_submenu(plat_menu menu, plat_menu sub, const char* label, bool new_column);
// Removes the item at `position` (from 0); a submenu there is destroyed with it. False when out of range.
bool plat_delete_item(plat_menu menu, int position);
// Destroys a menu; unknown or already destroyed menus are ignored.
void plat_destroy_menu(plat_menu menu);
// Check mark and greying by command id, searched in this menu only.
void plat_check_item(plat_menu menu, int command_id, bool checked);
void plat_enable_item(plat_menu menu, int command_id, bool enabled);
// Item count of a menu (tests); -1 for an unknown menu.
int plat_menu_item_count(plat_menu menu);
// Attaches the bar to a window created with a menu bar, and redraws the bar.
void plat_set_window_menu(plat_hwnd wind, plat_menu bar);

// What one item holds (tests). False when `position` is out of range.
struct plat_menu_item_info {
  int command_id;  // 0 for separators and submenus
  bool separator, checked, enabled, new_column;
  plat_menu submenu;
  std::string label;  // as given, with its '&'
};
bool plat_menu_item(plat_menu menu, int position, plat_menu_item_info* info);

// Tests and tools: where an item appears on the screen when its menus are opened from the bar of
// `wind`. `path` holds positions: path[0] on the bar, path[1] in its popup, path[2] in that
// item's submenu and so on; `depth` is how many. An empty rectangle when the path leads nowhere.
plat_rect plat_menu_item_rect(plat_hwnd wind, const int* path, int depth);
