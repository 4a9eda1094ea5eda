// Menus: the bar of the main window, popups and cascading submenus, drawn and tracked by the
// layer. Tracking is modal: the program's loop waits until a command is chosen or the menu closes.
#include <algorithm>
#include <cctype>
#include <map>

#include "plat_internal.h"

// Keeps menus as records found by handle and runs the modal session in which the user picks from
// them. A session starts from a mouse press or a key, fills the shared tracking state, and hands
// drawing and input callbacks to the modal loop. Input changes the highlighted bar item and the
// stack of open popups, in which each popup is the child of the one before it. Drawing and hit
// tests use the same computed rectangles. A choice is only recorded during the session and is
// posted as a command message once the loop has ended.
struct menu_rec {
  bool bar = false;
  std::vector<plat_menu_item_info> items;
};
static std::map<plat_menu, menu_rec> menus;
// Handles start at 1 because 0 stands for "no menu" in items and windows.
static plat_menu next_menu = 1;

static constexpr int BAR_PAD = 7;     // left and right of a bar label
static constexpr int POPUP_EDGE = 3;  // popup frame
static constexpr int ITEM_H = 18;     // command and submenu rows
static constexpr int SEPARATOR_H = 8;
static constexpr int CHECK_W = 20;    // gutter for the check mark
static constexpr int ARROW_W = 20;    // gutter for the submenu arrow
static constexpr int ACCEL_GAP = 16;  // between a label and its key text after a tab
static constexpr int COLUMN_GAP = 7;  // dividing bar between columns

// The pointer stays good while other menus are added or removed, as map nodes do not move;
// destroying this menu ends it.
static menu_rec* find_menu(plat_menu menu) {
  auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second;
}

void plat_menus_clear() {
  menus.clear();
  // Numbering starts again, so a handle kept from before the clear may name a different, newer
  // menu.
  next_menu = 1;
}

// ---- building

static plat_menu create_menu(bool bar) {
  plat_menu handle = next_menu++;
  menus[handle].bar = bar;
  return handle;
}

plat_menu plat_create_menu_bar() { return create_menu(true); }
plat_menu plat_create_popup() { return create_menu(false); }

// Appending to an unknown handle is ignored without a report, and the screen is not marked for
// redrawing.
static void append(plat_menu menu, const plat_menu_item_info& item) {
  menu_rec* rec = find_menu(menu);
  if (!rec) return;
  rec->items.push_back(item);
  plat_mark_dirty();
}

void plat_append_item(plat_menu menu, int command_id, const char* label, bool new_column) {
  plat_menu_item_info item{command_id, false, false, true, new_column, 0, label ? label : ""};
  append(menu, item);
}

void plat_append_separator(plat_menu menu) {
  plat_menu_item_info item{0, true, false, true, false, 0, ""};
  append(menu, item);
}

// True when `menu` is `sub` or lies inside it: such an append would make a loop.
static bool contains(plat_menu sub, plat_menu menu, int depth = 0) {
  if (sub == menu) return true;
  menu_rec* rec = find_menu(sub);
  if (!rec || depth > 32) return false;
  for (const auto& item : rec->items)
    if (item.submenu && contains(item.submenu, menu, depth + 1)) return true;
  return false;
}

void plat_append_submenu(plat_menu menu, plat_menu sub, const char* label, bool new_column) {
  // A refused append changes nothing: the item is not added and `sub` remains a menu of its own.
  if (!find_menu(sub) || contains(sub, menu)) return;
  plat_menu_item_info item{0, false, false, true, new_column, sub, label ? label : ""};
  append(menu, item);
}

void plat_destroy_menu(plat_menu menu) {
  auto it = menus.find(menu);
  if (it == menus.end()) return;
  // The submenu handles are copied out first, because erasing the record frees the items that hold
  // them.
  std::vector<plat_menu> subs;
  for (const auto& item : it->second.items)
    if (item.submenu) subs.push_back(item.submenu);
  menus.erase(it);
  // Submenus go with their menu: a later destroy of one of them is then ignored.
  for (plat_menu sub : subs) plat_destroy_menu(sub);
  // Windows still showing this bar fall back to having none, so they do not keep a dead handle.
  for (auto& win : plat_windows)
    if (win->menu_bar == menu) win->menu_bar = 0;
  plat_mark_dirty();
}

bool plat_delete_item(plat_menu menu, int position) {
  menu_rec* rec = find_menu(menu);
  if (!rec || position < 0 || position >= static_cast<int>(rec->items.size())) return false;
  // The submenu handle is read before the erase, which moves the later items down and ends
  // references to this one. The submenu is then destroyed along with its item.
  plat_menu sub = rec->items[position].submenu;
  rec->items.erase(rec->items.begin() + position);
  if (sub) plat_destroy_menu(sub);
  plat_mark_dirty();
  return true;
}

// Changes each command item with this id directly in `menu`; submenus are not searched, so the
// caller passes the menu that holds the item.
void plat_check_item(plat_menu menu, int command_id, bool checked) {
  menu_rec* rec = find_menu(menu);
  if (!rec) return;
  for (auto& item : rec->items)
    if (!item.separator && !item.submenu && item.command_id == command_id) item.checked = checked;
  plat_mark_dirty();
}

void plat_enable_item(plat_menu menu, int command_id, bool enabled) {
  menu_rec* rec = find_menu(menu);
  if (!rec) return;
  for (auto& item : rec->items)
    if (!item.separator && !item.submenu && item.command_id == command_id) item.enabled = enabled;
  plat_mark_dirty();
}

int plat_menu_item_count(plat_menu menu) {
  menu_rec* rec = find_menu(menu);
  // An unknown menu gives -1, which keeps it apart from an existing menu with no items, which
  // gives 0.
  return rec ? static_cast<int>(rec->items.size()) : -1;
}

bool plat_menu_item(plat_menu menu, int position, plat_menu_item_info* info) {
  menu_rec* rec = find_menu(menu);
  if (!rec || position < 0 || position >= static_cast<int>(rec->items.size())) return false;
  // A null `info` is accepted, so a caller can just test whether the position exists.
  if (info) *info = rec->items[position];
  return true;
}

void plat_set_window_menu(plat_hwnd wind, plat_menu bar) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win || !win->has_menu) return;
  // An unknown or zero handle takes the bar off the window.
  win->menu_bar = find_menu(bar) ? bar : 0;
  plat_mark_dirty();
}

// The comparison is exact and label mnemonics are upper case, so the letter has to be passed in
// upper case.
bool plat_menu_has_mnemonic(plat_menu bar, char mnemonic) {
  menu_rec* rec = find_menu(bar);
  if (!rec) return false;
  for (const auto& item : rec->items)
    if (!item.separator && plat_label_mnemonic(item.label) == mnemonic) return true;
  return false;
}

// ---- layout

static std::string label_part(const std::string& label) { return label.substr(0, label.find('\t')); }
static std::string key_part(const std::string& label) {
  size_t tab = label.find('\t');
  return tab == std::string::npos ? "" : label.substr(tab + 1);
}

// Item rectangles of a popup relative to its top-left corner; columns start at items made with
// new_column and wherever the next row would leave the screen.
struct popup_layout {
  int w = 0, h = 0;
  std::vector<plat_rect> items;
  std::vector<int> dividers;  // x of the dividing bars
};

// Works in two passes: the first gives each item a column and its top and bottom, the second sets
// left and right. The split is needed because a column's width is known only after its widest item
// has been measured.
static popup_layout layout_popup(const menu_rec& rec) {
  popup_layout out;
  const int max_bottom = PLAT_SCREEN_H - POPUP_EDGE;
  std::vector<int> column_of(rec.items.size());
  std::vector<int> widths;
  std::vector<bool> divided;
  int y = POPUP_EDGE, tallest = POPUP_EDGE;
  out.items.resize(rec.items.size());
  for (size_t i = 0; i < rec.items.size(); ++i) {
    const auto& item = rec.items[i];
    int h = item.separator ? SEPARATOR_H : ITEM_H;
    bool first = widths.empty();
    // Three things start a column: the first item, an item that asks for one, and a row that would
    // pass the bottom limit.
    if (first || item.new_column || (y + h > max_bottom && y > POPUP_EDGE)) {
      widths.push_back(0);
      // Only a column that an item asked for gets a dividing bar; one made by running out of
      // height gets just the gap.
      divided.push_back(!first && item.new_column);
      y = POPUP_EDGE;
    }
    column_of[i] = static_cast<int>(widths.size()) - 1;
    int w = CHECK_W + plat_label_width(PLAT_FONT_VARIABLE, label_part(item.label)) + ARROW_W;
    std::string keys = key_part(item.label);
    // A label 40 pixels wide with a key text of 30 needs 20 + 40 + 20 + 16 + 30 = 126 pixels.
    if (!keys.empty()) w += ACCEL_GAP + plat_text_width(PLAT_FONT_VARIABLE, keys.c_str());
    widths.back() = std::max(widths.back(), w);
    out.items[i] = {0, y, 0, y + h};
    y += h;
    tallest = std::max(tallest, y);
  }
  // An empty menu still gets one column, which makes a popup 3 + 40 + 3 = 46 pixels wide and, by
  // the minimum height below, 12 + 3 = 15 high.
  if (widths.empty()) widths.push_back(CHECK_W + ARROW_W), divided.push_back(false);
  std::vector<int> lefts(widths.size());
  int x = POPUP_EDGE;
  for (size_t c = 0; c < widths.size(); ++c) {
    if (c > 0) {
      // With columns of 100 and 80 pixels, x is 103 after the first. The bar goes to 106, the
      // second column starts at 110 and the popup is 193 wide.
      if (divided[c]) out.dividers.push_back(x + COLUMN_GAP / 2);
      x += COLUMN_GAP;
    }
    lefts[c] = x;
    x += widths[c];
  }
  for (size_t i = 0; i < rec.items.size(); ++i) {
    out.items[i].left = lefts[column_of[i]];
    // Each item gets the full width of its column, so the highlight and the hit area reach past a
    // short label.
    out.items[i].right = lefts[column_of[i]] + widths[column_of[i]];
  }
  out.w = x + POPUP_EDGE;
  out.h = std::max(tallest, POPUP_EDGE + ITEM_H / 2) + POPUP_EDGE;
  return out;
}

// Bar items in screen coordinates.
static std::vector<plat_rect> layout_bar(const plat_window_rec& win) {
  std::vector<plat_rect> out;
  menu_rec* rec = find_menu(win.menu_bar);
  if (!rec) return out;
  plat_rect bar = plat_menubar_rect(win);
  int x = bar.left + 2;
  for (const auto& item : rec->items) {
    int w = item.separator ? 8 : plat_label_width(PLAT_FONT_VARIABLE, label_part(item.label)) + 2 * BAR_PAD;
    out.push_back({x, bar.top + 1, x + w, bar.bottom - 2});
    x += w;
  }
  return out;
}

// The outer max wins: a popup larger than the screen is placed at 0 and runs off the right or
// bottom edge.
static void place_on_screen(int* x, int* y, int w, int h) {
  *x = std::max(0, std::min(*x, PLAT_SCREEN_W - w));
  *y = std::max(0, std::min(*y, PLAT_SCREEN_H - h));
}

// ---- tracking state

struct open_popup {
  plat_menu menu = 0;
  int x = 0, y = 0;
  // Computed when the popup opens and then used for both drawing and hit tests; the items
  // themselves are looked up by handle each time.
  popup_layout layout;
  // Index of the highlighted item, -1 for none. In a popup with an open child it is the item the
  // child came from.
  int hot = -1;
};

static struct {
  plat_hwnd wind = 0;
  plat_menu bar = 0;
  int bar_hot = -1;
  // Outermost first: entry 0 hangs from the bar and each later entry is a submenu of the one
  // before it.
  std::vector<open_popup> popups;
  // Command id picked in this session; 0 means none, so an item with id 0 posts no command.
  int chosen = 0;
  bool active = false;
  bool opened_after_escape = false;  // the pointer opened a title while no menu was open (after Escape)
} track;
static plat_modal track_modal;

// `menu` must exist, as its record is used without a test; callers check the handle first.
static open_popup make_popup(plat_menu menu, int x, int y, bool below_bar, int parent_left) {
  open_popup p;
  p.menu = menu;
  p.layout = layout_popup(*find_menu(menu));
  // A submenu that would pass the right edge opens on the parent's left instead, overlapping it by
  // the frame. With the parent at 500 and a width of 120 it starts at 500 - 120 + 3 = 383.
  if (!below_bar && x + p.layout.w > PLAT_SCREEN_W) x = parent_left - p.layout.w + POPUP_EDGE;
  place_on_screen(&x, &y, p.layout.w, p.layout.h);
  p.x = x;
  p.y = y;
  return p;
}

static bool selectable(const plat_menu_item_info& item) { return !item.separator; }

static int first_selectable(const open_popup& p) {
  menu_rec* rec = find_menu(p.menu);
  if (!rec) return -1;
  for (size_t i = 0; i < rec->items.size(); ++i)
    if (selectable(rec->items[i])) return static_cast<int>(i);
  return -1;
}

static plat_rect bar_item_rect(const plat_window_rec& win, int position) {
  std::vector<plat_rect> items = layout_bar(win);
  if (position < 0 || position >= static_cast<int>(items.size())) return {0, 0, 0, 0};
  return items[position];
}

// Opens the popup of bar item `position` (when it has one) below the bar.
static void open_bar_popup(int position, bool with_hot) {
  // The old popups go and the title is highlighted before the checks below, so an item without a
  // popup, or a greyed one, is still shown as the current title.
  track.popups.clear();
  track.bar_hot = position;
  plat_window_rec* win = plat_find_window(track.wind);
  menu_rec* bar = find_menu(track.bar);
  if (!win || !bar || position < 0 || position >= static_cast<int>(bar->items.size())) return;
  const auto& item = bar->items[position];
  if (!item.submenu || !find_menu(item.submenu) || !item.enabled) return;
  plat_rect r = bar_item_rect(*win, position);
  track.popups.push_back(make_popup(item.submenu, r.left, r.bottom + 1, true, r.left));
  if (with_hot) track.popups.back().hot = first_selectable(track.popups.back());
}

static void open_submenu(size_t level, int item_index, bool with_hot) {
  // Closes everything deeper than `level` first, so a sibling's submenu cannot stay open beside
  // the new one.
  track.popups.resize(level + 1);
  open_popup& parent = track.popups[level];
  menu_rec* rec = find_menu(parent.menu);
  if (!rec || item_index < 0 || item_index >= static_cast<int>(rec->items.size())) return;
  const auto& item = rec->items[item_index];
  if (!item.submenu || !item.enabled || !find_menu(item.submenu)) return;
  const plat_rect& r = parent.layout.items[item_index];
  open_popup sub =
      make_popup(item.submenu, parent.x + r.right + POPUP_EDGE - 1, parent.y + r.top - POPUP_EDGE, false, parent.x);
  if (with_hot) sub.hot = first_selectable(sub);
  // This push may move the stack in memory and end `parent` and `r`, so it comes after their last
  // use.
  track.popups.push_back(sub);
}

static int popup_at(int x, int y) {
  // Searches from the deepest popup up, because a submenu is drawn over its parent where they
  // overlap.
  for (int level = static_cast<int>(track.popups.size()) - 1; level >= 0; --level) {
    const open_popup& p = track.popups[level];
    if (plat_in_rect({p.x, p.y, p.x + p.layout.w, p.y + p.layout.h}, x, y)) return level;
  }
  return -1;
}

static int item_at(const open_popup& p, int x, int y) {
  for (size_t i = 0; i < p.layout.items.size(); ++i) {
    const plat_rect& r = p.layout.items[i];
    if (plat_in_rect({p.x + r.left, p.y + r.top, p.x + r.right, p.y + r.bottom}, x, y)) return static_cast<int>(i);
  }
  // The frame and the gaps between columns belong to no item.
  return -1;
}

static int bar_item_at(int x, int y) {
  plat_window_rec* win = plat_find_window(track.wind);
  if (!win) return -1;
  std::vector<plat_rect> items = layout_bar(*win);
  menu_rec* bar = find_menu(track.bar);
  for (size_t i = 0; i < items.size(); ++i)
    if (plat_in_rect(items[i], x, y) && !bar->items[i].separator) return static_cast<int>(i);
  return -1;
}

static void choose(int command_id) {
  track.chosen = command_id;
  // Only ends the modal loop; the command is posted later, when the session is being closed.
  track_modal.done = true;
}

// Chooses or opens an item of the popup at `level`.
static void activate(size_t level, int index) {
  menu_rec* rec = find_menu(track.popups[level].menu);
  if (!rec || index < 0 || index >= static_cast<int>(rec->items.size())) return;
  const auto& item = rec->items[index];
  track.popups[level].hot = index;
  // A greyed item takes the highlight but leaves the menu open with nothing chosen.
  if (item.separator || !item.enabled) return;
  if (item.submenu)
    open_submenu(level, index, true);
  else
    choose(item.command_id);
}

static void track_move(int x, int y) {
  int level = popup_at(x, y);
  if (level >= 0) {
    open_popup& p = track.popups[level];
    int index = item_at(p, x, y);
    menu_rec* rec = find_menu(p.menu);
    if (index >= 0 && rec && rec->items[index].separator) index = -1;
    // While the pointer rests on the item whose submenu is open, nothing changes. Without this
    // test each small movement would close and rebuild the submenu and lose its highlight.
    bool child_open = static_cast<int>(track.popups.size()) > level + 1 && p.hot == index && index >= 0;
    if (child_open) return;
    // Moving to another item closes the submenus below this level. `p` refers into the stack, so
    // the popup is indexed afresh afterwards.
    track.popups.resize(level + 1);
    track.popups[level].hot = index;
    if (index >= 0 && rec->items[index].submenu) open_submenu(level, index, false);
    return;
  }
  int b = bar_item_at(x, y);
  if (b >= 0) {
    if (b != track.bar_hot) {
      // True when no popup was open as the pointer reached this title; going from one open title
      // to the next makes it false again.
      track.opened_after_escape = track.popups.empty();
      open_bar_popup(b, false);
    }
    return;
  }
  if (!track.popups.empty()) {
    // Off the menus only the deepest popup loses its highlight; its parents keep theirs, which
    // mark the path to it.
    open_popup& last = track.popups.back();
    last.hot = -1;
  }
}

static void track_down(int x, int y) {
  // A press inside a popup only moves the highlight. The choice is made on release, so the user
  // can press, slide to another item and let go there.
  if (popup_at(x, y) >= 0) return track_move(x, y);
  int b = bar_item_at(x, y);
  if (b >= 0) {
    // A press on the open title closes the menu, unless the pointer only just opened it on its way
    // there after Escape had closed the menus: then the press is the one that means to open it.
    if (b == track.bar_hot && !track.popups.empty() && !track.opened_after_escape)
      track_modal.done = true;
    else if (b != track.bar_hot || track.popups.empty())
      open_bar_popup(b, false);
    // The exception holds for one press: the next press on the same open title closes the menu.
    track.opened_after_escape = false;
    return;
  }
  // A press anywhere else closes the menu and is not passed on.
  track_modal.done = true;
}

static void track_up(int x, int y) {
  int level = popup_at(x, y);
  if (level >= 0) {
    int index = item_at(track.popups[level], x, y);
    menu_rec* rec = find_menu(track.popups[level].menu);
    // Submenu items are skipped because moving onto them has already opened their popup, and
    // activating would open it again.
    if (index >= 0 && rec && !rec->items[index].submenu) activate(level, index);
    return;
  }
  int b = bar_item_at(x, y);
  menu_rec* bar = find_menu(track.bar);
  // A title without a submenu acts as a command on release. A title with one ignores the release,
  // so a plain click leaves its popup open.
  if (b >= 0 && bar && !bar->items[b].submenu && bar->items[b].enabled) choose(bar->items[b].command_id);
}

static int bar_count() {
  menu_rec* bar = find_menu(track.bar);
  return bar ? static_cast<int>(bar->items.size()) : 0;
}

static void step_bar(int direction) {
  int count = bar_count();
  if (count == 0) return;
  menu_rec* bar = find_menu(track.bar);
  int b = track.bar_hot;
  for (int tries = 0; tries < count; ++tries) {
    // Adding `count` keeps the remainder from going negative: from item 0 of 5, a step of -1 gives
    // (0 - 1 + 5) % 5 = 4.
    b = (b + direction + count) % count;
    if (!bar->items[b].separator) break;
  }
  bool was_open = !track.popups.empty();
  // With a popup open, the neighbour's popup opens in its place; with none open, only the
  // highlight moves along the bar.
  if (was_open)
    open_bar_popup(b, true);
  else
    track.bar_hot = b;
}

static void step_hot(open_popup& p, int direction) {
  menu_rec* rec = find_menu(p.menu);
  if (!rec || rec->items.empty()) return;
  int count = static_cast<int>(rec->items.size());
  // With nothing highlighted the start lies just outside the list. In a menu of 4, down gives (-1
  // + 1 + 4) % 4 = 0 and up gives (4 - 1 + 4) % 4 = 3.
  int i = p.hot < 0 ? (direction > 0 ? -1 : count) : p.hot;
  for (int tries = 0; tries < count; ++tries) {
    i = (i + direction + count) % count;
    // Greyed items are stopped at as well; only separators are stepped over.
    if (selectable(rec->items[i])) break;
  }
  p.hot = i;
}

// False when no item of the bar or the open menu has the letter.
static bool track_letter(char letter) {
  if (track.popups.empty()) {
    menu_rec* bar = find_menu(track.bar);
    if (!bar) return false;
    for (size_t i = 0; i < bar->items.size(); ++i) {
      if (bar->items[i].separator || plat_label_mnemonic(bar->items[i].label) != letter) continue;
      // Also called for a title without a submenu, where it just moves the highlight. A greyed
      // match still counts as found, so its letter does not close the menu.
      open_bar_popup(static_cast<int>(i), true);
      if (!bar->items[i].submenu && bar->items[i].enabled) choose(bar->items[i].command_id);
      return true;
    }
    return false;
  }
  size_t level = track.popups.size() - 1;
  open_popup& p = track.popups[level];
  menu_rec* rec = find_menu(p.menu);
  if (!rec) return false;
  std::vector<int> matches;
  for (size_t i = 0; i < rec->items.size(); ++i)
    if (selectable(rec->items[i]) && plat_label_mnemonic(rec->items[i].label) == letter)
      matches.push_back(static_cast<int>(i));
  if (matches.empty()) return false;
  if (matches.size() == 1) {
    activate(level, matches[0]);
    return true;
  }
  // Several items share the letter: each press moves to the next of them.
  auto next = std::upper_bound(matches.begin(), matches.end(), p.hot);
  p.hot = next == matches.end() ? matches[0] : *next;
  return true;
}

static void track_key(const plat_input& in) {
  const unsigned vk = in.vkey;
  switch (vk) {
    case VK_ESCAPE:
      // One press closes the menu; only a submenu steps back to its parent.
      if (track.popups.size() > 1)
        track.popups.pop_back();
      else
        track_modal.done = true;
      return;
    // Modifier keys are caught here because the default branch would close the menu for them.
    case VK_SHIFT:
    case VK_CONTROL:
      return;
    case VK_MENU:
    case VK_F10:
      track_modal.done = true;
      return;
    // In a submenu this steps back to the parent; in the outermost popup or on the bare bar it
    // goes to the previous title.
    case VK_LEFT:
      if (track.popups.size() > 1)
        track.popups.pop_back();
      else
        step_bar(-1);
      return;
    case VK_RIGHT:
      if (!track.popups.empty()) {
        open_popup& p = track.popups.back();
        menu_rec* rec = find_menu(p.menu);
        if (rec && p.hot >= 0 && rec->items[p.hot].submenu && rec->items[p.hot].enabled) {
          open_submenu(track.popups.size() - 1, p.hot, true);
          return;
        }
      }
      // Reached when the highlighted item has no submenu to open; from a nested popup this closes
      // the whole stack and opens the next title's popup.
      step_bar(1);
      return;
    case VK_DOWN:
    case VK_UP:
      if (track.popups.empty()) {
        open_bar_popup(track.bar_hot, true);
        return;
      }
      step_hot(track.popups.back(), vk == VK_DOWN ? 1 : -1);
      return;
    case VK_RETURN:
    case VK_SPACE:
      // With no popup open the keys act on the highlighted title: a command is chosen, a submenu
      // opens with its first item highlighted.
      if (track.popups.empty()) {
        menu_rec* bar = find_menu(track.bar);
        if (bar && track.bar_hot >= 0 && !bar->items[track.bar_hot].submenu) {
          if (bar->items[track.bar_hot].enabled) choose(bar->items[track.bar_hot].command_id);
        } else {
          open_bar_popup(track.bar_hot, true);
        }
        return;
      }
      // With nothing highlighted the index is -1, which is ignored, and the menu stays open.
      activate(track.popups.size() - 1, track.popups.back().hot);
      return;
    default:
      // Virtual keys of letters and digits equal their upper-case characters, so the code can be
      // compared with label mnemonics directly.
      if (((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) && track_letter(static_cast<char>(vk))) return;
      // A key the menu has no use for closes it and goes on to the program: no key is lost.
      track_modal.done = true;
      plat_return_input(in);
  }
}

static void track_input(const plat_input& in) {
  switch (in.kind) {
    case PLAT_IN_MOVE:
      track_move(in.x, in.y);
      break;
    case PLAT_IN_DOWN:
      track_down(in.x, in.y);
      break;
    case PLAT_IN_UP:
      track_up(in.x, in.y);
      break;
    case PLAT_IN_KEY:
      track_key(in);
      break;
    // Key releases, typed text and the wheel are dropped, so letting go of the key that opened the
    // menu does not close it.
    default:
      break;
  }
}

// ---- drawing

static void draw_check(plat_dc* dc, int x, int y, uint8_t colour) {
  // A tick of two strokes, three pixels thick.
  for (int t = 0; t < 3; ++t) {
    plat_line(dc, x, y + 2 + t, x + 2, y + 4 + t, colour);
    plat_line(dc, x + 2, y + 4 + t, x + 6, y + t, colour);
  }
}

static void draw_arrow(plat_dc* dc, int x, int y, uint8_t colour) {
  // Four columns of 7, 5, 3 and 1 pixels make a triangle pointing right.
  for (int i = 0; i < 4; ++i) plat_vline(dc, x + i, y + i, y + 6 - i, colour);
}

static void draw_popup(plat_dc* screen, const open_popup& p) {
  menu_rec* rec = find_menu(p.menu);
  if (!rec) return;
  int x2 = p.x + p.layout.w, y2 = p.y + p.layout.h;
  plat_fill(screen, p.x, p.y, x2, y2, PLAT_C_FACE);
  plat_edge(screen, p.x, p.y, x2, y2, true);
  // A dark line beside a light one makes the bar look carved into the face; separators are drawn
  // the same way.
  for (int x : p.layout.dividers) {
    plat_vline(screen, p.x + x - 1, p.y + POPUP_EDGE, y2 - POPUP_EDGE - 1, PLAT_C_SHADOW);
    plat_vline(screen, p.x + x, p.y + POPUP_EDGE, y2 - POPUP_EDGE - 1, PLAT_C_WHITE);
  }
  int text_h = plat_font_height(PLAT_FONT_VARIABLE);
  for (size_t i = 0; i < rec->items.size(); ++i) {
    const auto& item = rec->items[i];
    // Layout rectangles are relative to the popup and are paired with the items by index.
    plat_rect r = p.layout.items[i];
    r = {p.x + r.left, p.y + r.top, p.x + r.right, p.y + r.bottom};
    if (item.separator) {
      // For a row from 21 to 29 this gives 24, so the two lines at 24 and 25 sit in its middle.
      int my = (r.top + r.bottom) / 2 - 1;
      plat_hline(screen, r.left + 1, r.right - 2, my, PLAT_C_SHADOW);
      plat_hline(screen, r.left + 1, r.right - 2, my + 1, PLAT_C_WHITE);
      continue;
    }
    bool hot = static_cast<int>(i) == p.hot;
    if (hot) plat_fill(screen, r.left, r.top, r.right, r.bottom, PLAT_C_SELECTED);
    int ty = r.top + (ITEM_H - text_h) / 2;
    uint8_t ink = hot ? PLAT_C_WHITE : PLAT_C_BLACK;
    std::string keys = key_part(item.label);
    auto draw_texts = [&](int dx, int dy, uint8_t colour) {
      plat_label(screen, PLAT_FONT_VARIABLE, r.left + CHECK_W + dx, ty + dy, label_part(item.label), colour);
      if (!keys.empty()) {
        int kw = plat_text_width(PLAT_FONT_VARIABLE, keys.c_str());
        // Key texts end at the arrow gutter, so they line up on the right of their column whatever
        // their length.
        plat_text(screen, PLAT_FONT_VARIABLE, r.right - ARROW_W - kw + dx, ty + dy, keys.c_str(), colour);
      }
      if (item.checked) draw_check(screen, r.left + 6 + dx, r.top + 5 + dy, colour);
      if (item.submenu) draw_arrow(screen, r.right - 12 + dx, r.top + 5 + dy, colour);
    };
    if (!item.enabled) {
      // Greyed items: etched text that cannot be chosen.
      if (!hot) draw_texts(1, 1, PLAT_C_WHITE);
      draw_texts(0, 0, PLAT_C_SHADOW);
    } else {
      draw_texts(0, 0, ink);
    }
  }
}

void plat_draw_menu_bar(plat_dc* screen, const plat_window_rec& win) {
  plat_rect bar = plat_menubar_rect(win);
  plat_fill(screen, bar.left, bar.top, bar.right, bar.bottom, PLAT_C_FACE);
  plat_hline(screen, bar.left, bar.right - 1, bar.bottom - 1, PLAT_C_SHADOW);
  menu_rec* rec = find_menu(win.menu_bar);
  if (!rec) return;
  std::vector<plat_rect> items = layout_bar(win);
  int text_h = plat_font_height(PLAT_FONT_VARIABLE);
  // The window handle stays in the tracking state after a session, so `active` has to be tested
  // too.
  bool tracking = track.active && track.wind == win.handle;
  // Cuts off titles that do not fit in a narrow window's bar. The old clip is put back at the end,
  // as the same screen context goes on being used.
  plat_rect old = plat_push_clip(screen, bar);
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = rec->items[i];
    if (item.separator) continue;
    const plat_rect& r = items[i];
    bool hot = tracking && static_cast<int>(i) == track.bar_hot;
    if (hot) plat_fill(screen, r.left, r.top, r.right, r.bottom, PLAT_C_SELECTED);
    int ty = r.top + (r.bottom - r.top - text_h) / 2;
    if (!item.enabled) {
      plat_label(screen, PLAT_FONT_VARIABLE, r.left + BAR_PAD + 1, ty + 1, label_part(item.label), PLAT_C_WHITE);
      plat_label(screen, PLAT_FONT_VARIABLE, r.left + BAR_PAD, ty, label_part(item.label), PLAT_C_SHADOW);
    } else {
      plat_label(screen, PLAT_FONT_VARIABLE, r.left + BAR_PAD, ty, label_part(item.label),
                 hot ? PLAT_C_WHITE : PLAT_C_BLACK);
    }
  }
  screen->clip = old;
}

static void draw_tracking(plat_dc* screen) {
  // Parents are drawn before children, the reverse of the order in which a hit is looked up.
  for (const auto& p : track.popups) draw_popup(screen, p);
}

// ---- tracking entry points

static void run_tracking(plat_hwnd wind) {
  track.active = true;
  track_modal.draw = draw_tracking;
  track_modal.input = track_input;
  plat_run_modal(&track_modal);
  track.active = false;
  track.popups.clear();
  track.bar_hot = -1;
  plat_mark_dirty();
  // The choice reaches the program after the menu has closed, as a queued command.
  if (track.chosen && plat_find_window(wind))
    plat_post_internal(wind, MSG_COMMAND, static_cast<uintptr_t>(track.chosen), 0);
}

static bool start_tracking(plat_hwnd wind) {
  // One session at a time: a second start would overwrite the state that the running loop is
  // using.
  if (track.active) return false;
  plat_window_rec* win = plat_find_window(wind);
  if (!win || !find_menu(win->menu_bar) || find_menu(win->menu_bar)->items.empty()) return false;
  track.wind = wind;
  track.bar = win->menu_bar;
  track.popups.clear();
  track.bar_hot = -1;
  track.chosen = 0;
  track.opened_after_escape = false;
  // Clears `done` from the last session, which would otherwise end the new loop at once.
  track_modal = plat_modal{};
  return true;
}

void plat_track_menu_mouse(plat_hwnd wind, int x, int y) {
  if (!start_tracking(wind)) return;
  int b = bar_item_at(x, y);
  // Nothing needs undoing here, because `active` is set only when the loop is about to run.
  if (b < 0) return;
  open_bar_popup(b, false);
  run_tracking(wind);
}

void plat_track_menu_keys(plat_hwnd wind, char mnemonic) {
  if (!start_tracking(wind)) return;
  menu_rec* bar = find_menu(track.bar);
  int first = -1;
  // Finds the first title that is not a separator; a bar made up of separators alone starts no
  // session.
  for (size_t i = 0; i < bar->items.size() && first < 0; ++i)
    if (!bar->items[i].separator) first = static_cast<int>(i);
  if (first < 0) return;
  track.bar_hot = first;
  if (mnemonic) {
    track_letter(mnemonic);
    // The letter named a command on the bar itself, so it is posted directly and no menu is shown.
    // A letter that matches nothing still starts tracking, on the first title.
    if (track_modal.done && track.chosen) {
      plat_post_internal(wind, MSG_COMMAND, static_cast<uintptr_t>(track.chosen), 0);
      return;
    }
  }
  run_tracking(wind);
}

// ---- where items appear (tests and tools)

plat_rect plat_menu_item_rect(plat_hwnd wind, const int* path, int depth) {
  plat_window_rec* win = plat_find_window(wind);
  if (!win || !path || depth < 1) return {0, 0, 0, 0};
  plat_rect r = bar_item_rect(*win, path[0]);
  menu_rec* bar = find_menu(win->menu_bar);
  // An empty rectangle means path[0] was out of range, so this return also protects the indexing
  // below.
  if (depth == 1 || !bar || r.right == r.left) return r;
  plat_menu menu = bar->items[path[0]].submenu;
  if (!find_menu(menu)) return {0, 0, 0, 0};
  open_popup p = make_popup(menu, r.left, r.bottom + 1, true, r.left);
  for (int level = 1; level < depth; ++level) {
    menu_rec* rec = find_menu(p.menu);
    int index = path[level];
    if (!rec || index < 0 || index >= static_cast<int>(rec->items.size())) return {0, 0, 0, 0};
    const plat_rect& ir = p.layout.items[index];
    plat_rect item{p.x + ir.left, p.y + ir.top, p.x + ir.right, p.y + ir.bottom};
    if (level + 1 == depth) return item;
    plat_menu sub = rec->items[index].submenu;
    if (!find_menu(sub)) return {0, 0, 0, 0};
    // The same offsets as when a submenu is really opened; the two must change together or the
    // reported positions will be off.
    p = make_popup(sub, p.x + ir.right + POPUP_EDGE - 1, p.y + ir.top - POPUP_EDGE, false, p.x);
  }
  return {0, 0, 0, 0};
}
