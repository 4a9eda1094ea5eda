// The Open and Save chooser, drawn by the layer: the folder, a scrolling list of its folders and
// matching files, a name field, a type selector and the two buttons. It never changes the
// process's working folder.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "plat_file.h"
#include "plat_internal.h"

namespace fs = std::filesystem;

// Lets the user pick a file path to open or save. plat_file_dialog fills the static dlg state,
// reads the starting folder, lays out the parts and runs a modal whose drawing and input both work
// on dlg. Enter, the OK button, a double click on a file and a scripted path all lead to
// accept_name, which moves to a folder, sets a typed pattern, shows a message or calls finish.
// finish sets accepted as well as done, while cancelling sets done alone, and that is how the
// result is told apart at the end. Layout has to run before input, since rows and hits are
// computed from its rectangles.
static std::deque<std::string> scripted_paths;

void plat_script_file_answer(const std::string& path) { scripted_paths.push_back(path); }

static constexpr int DLG_W = 540, DLG_H = 392;
// Shared by the file list and the opened type selector.
static constexpr int ROW_H = 16;
// Also the height of the two arrow buttons, which are square.
static constexpr int SCROLL_W = 16;
static constexpr int FIELD_H = 22;
// Room for any path the system takes, and one more byte to be told it is too long.
static constexpr int NAME_LIMIT = static_cast<int>(PLAT_PATH_CAP);
// Limits folders and files together. Entries are counted in the order the system gives them,
// before sorting, so a cut list does not simply end at a late letter.
static constexpr size_t ENTRY_MAX = 20000;
static constexpr uint32_t DOUBLE_CLICK_MS = 500;

// One row of the list. The name has no path; it is joined to dlg.folder when the row is opened.
struct dialog_entry {
  std::string name;
  bool folder;
};

// The button the mouse went down on, kept until it is released.
enum dialog_press { PRESS_NONE, PRESS_OK, PRESS_CANCEL, PRESS_CLOSE };

static struct {
  bool save = false;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // label, pattern
  // Index into filters, which plat_file_dialog makes sure is not empty.
  int filter = 0;
  std::string typed_pattern;  // a wildcard typed as name, in force until another filter is picked
  std::string folder;         // absolute, ending in '/'
  // The parent "..", then folders, then files. read_folder rebuilds it, which ends any reference
  // into it.
  std::vector<dialog_entry> entries;
  // First row shown, and the chosen row or -1 for none.
  int top = 0, selected = -1;
  std::string name;
  // Byte offset into name, kept at the start of a character or at the end.
  size_t caret = 0;
  bool name_selected = false;  // the whole name is selected: typing replaces it
  std::string default_ext;
  bool drop_open = false;
  dialog_press pressed = PRESS_NONE;
  uint32_t last_click_ms = 0;
  int last_click_row = -1;
  bool accepted = false;
  // Means something only when accepted is set.
  std::string result;
  plat_rect frame{}, caption{}, path_field{}, list{}, scroll{}, name_field{}, type_field{}, ok{}, cancel{};
} dlg;
static plat_modal dlg_modal;

// ---- names and patterns

std::string plat_folder_for_display(const std::string& folder) {
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return folder;
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  if (folder == h || folder == h + "/") return "~/";
  // The slash is part of the comparison, so with the home "/home/u" the folder "/home/user2/" is
  // left as it is, while "/home/u/maps/" becomes "~/maps/".
  if (folder.compare(0, h.size() + 1, h + "/") == 0) return "~" + folder.substr(h.size());
  return folder;
}

static std::string lower(std::string s) {
  // The cast matters: std::tolower is undefined for the negative values that a plain char can
  // hold.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

static bool glob_match(const char* pat, const char* name) {
  // Iterative '*' and '?' matching; one star's retry point is enough for these patterns.
  const char *star = nullptr, *retry = nullptr;
  while (*name) {
    // A star in the pattern is kept out of the literal comparison, so it acts as a wildcard even
    // where the name itself contains one.
    if (*pat == '?' || (*pat && *pat != '*' && *pat == *name)) {
      ++pat;
      ++name;
    } else if (*pat == '*') {
      star = pat++;
      retry = name;
    } else if (star) {
      // Lets the last star swallow one more byte and tries again. For "*.acf" and "a.b.acf" the
      // first dot matches but "b" does not, so matching restarts later and succeeds at the second
      // dot.
      pat = star + 1;
      name = ++retry;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  // The name is used up; the match holds only if nothing but stars was left of the pattern.
  return *pat == 0;
}

static bool catch_all(const std::string& pattern) { return pattern == "*.*" || pattern == "*"; }

// The patterns of a list such as "*.acf" or "*.afl;*.flp", trimmed and in lower case.
static std::vector<std::string> split_patterns(const std::string& patterns) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = lower(patterns.substr(start, end - start));
    while (!p.empty() && p.front() == ' ') p.erase(p.begin());
    while (!p.empty() && p.back() == ' ') p.pop_back();
    // Empty pieces, as from ";;" or a final ";", are dropped.
    if (!p.empty()) out.push_back(p);
    start = end + 1;
  }
  return out;
}

// Case-insensitive match of a file name against patterns such as "*.acf" or "*.afl;*.flp".
// "*.*" takes every file, also those without an extension. The blanks and dots a name ends with
// belong to no extension: Save As writes "End.acf " as typed, and it is an aircraft.
bool plat_pattern_match(const std::string& patterns, const std::string& name) {
  const std::string n = lower(name);
  const size_t kept = n.find_last_not_of(" .");
  // "End.acf " is tried both whole and as "end.acf", and the second form fits "*.acf". A name of
  // only blanks and dots has nothing to keep and stays whole.
  const std::string bare = kept == std::string::npos ? n : n.substr(0, kept + 1);
  for (const std::string& p : split_patterns(patterns))
    if (catch_all(p) || glob_match(p.c_str(), n.c_str()) || glob_match(p.c_str(), bare.c_str())) return true;
  return false;
}

// Hidden entries stay out of the list, except files a type's own pattern names: a save may have
// written ".acf" as an aircraft.
static bool shown_hidden_file(const std::string& patterns, const std::string& name) {
  // Patterns are tried one by one, so that in a list such as "*.*;*.acf" the catch-all cannot let
  // hidden files in but "*.acf" still can.
  for (const std::string& p : split_patterns(patterns))
    if (!catch_all(p) && plat_pattern_match(p, name)) return true;
  return false;
}

static bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

static bool is_folder(const std::string& path) {
  // With an error code the call reports failure instead of throwing; a path that cannot be
  // examined counts as no folder.
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

// Anything that exists and is not a folder counts, devices and pipes included.
static bool is_file(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec) && !fs::is_directory(fs::path(path), ec);
}

// Why `path` cannot be reached, in plain words with the system's own reason; "" when it is
// simply not there (or is there).
static std::string unreachable_reason(const std::string& path) {
  // Length is checked first, so an overlong path gets its own wording and not the system's.
  const std::string too_long = plat_path_too_long(path);
  if (!too_long.empty()) return too_long;
  std::error_code ec;
  (void)fs::status(fs::path(path), ec);
  if (!ec || ec == std::errc::no_such_file_or_directory) return "";
  return "the system says: " + ec.message();
}

static std::string missing_folder_message(const std::string& folder) {
  const std::string why = unreachable_reason(folder);
  if (why.empty()) return "The folder " + folder + " does not exist.";
  return "This folder cannot be used: " + why + ".\n\n" + folder;
}

// Keeps the rule that dlg.folder ends in "/", so names can be appended directly. Normalising works
// on the text alone and is what makes ".." go up: "/maps/old/.." becomes "/maps/".
static std::string as_folder(const fs::path& p) {
  std::string s = p.lexically_normal().string();
  if (s.empty()) s = "/";
  if (s.back() != '/') s += '/';
  return s;
}

static std::string current_folder() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  // The working folder can be gone or unreadable; the root is the fallback.
  return ec ? std::string("/") : as_folder(cwd);
}

static std::string current_pattern() {
  if (!dlg.typed_pattern.empty()) return dlg.typed_pattern;
  return dlg.filters[dlg.filter].second;
}

// Rebuilds the list from dlg.folder and the pattern in force, so both must be set before the call.
// Selection and scroll position start over.
static void read_folder() {
  dlg.entries.clear();
  dlg.top = 0;
  dlg.selected = -1;
  std::vector<dialog_entry> folders, files;
  std::error_code ec;
  // If the folder cannot be opened, ec stops the loop at once and the list holds just "..", which
  // still leads out.
  fs::directory_iterator it(fs::path(dlg.folder), fs::directory_options::skip_permission_denied, ec);
  std::string pattern = current_pattern();
  // increment(ec) keeps a read error from throwing; the loop ends and the entries found so far are
  // shown.
  for (; !ec && it != fs::directory_iterator() && folders.size() + files.size() < ENTRY_MAX; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty()) continue;
    const bool hidden = name[0] == '.';
    std::error_code type_ec;
    if (it->is_directory(type_ec)) {
      // Folders are listed whatever the pattern, or there would be no way to browse. Hidden ones
      // are left out, but can be reached by typing their name.
      if (!hidden) folders.push_back({name, true});
    } else if (hidden ? shown_hidden_file(pattern, name) : plat_pattern_match(pattern, name)) {
      files.push_back({name, false});
    }
  }
  auto by_name = [](const dialog_entry& a, const dialog_entry& b) {
    std::string la = lower(a.name), lb = lower(b.name);
    // Names that differ only in letter case are ordered by their bytes, so the order does not
    // depend on what std::sort does with equals.
    return la != lb ? la < lb : a.name < b.name;
  };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  // Added after sorting so that it stays on top; the root has no parent to offer.
  if (dlg.folder != "/") dlg.entries.push_back({"..", true});
  dlg.entries.insert(dlg.entries.end(), folders.begin(), folders.end());
  dlg.entries.insert(dlg.entries.end(), files.begin(), files.end());
  plat_mark_dirty();
}

static void go_to_folder(const std::string& folder) {
  dlg.folder = as_folder(fs::path(folder));
  read_folder();
}

// Name and caret change together, since a caret left beyond the end of a shorter name would make
// the next insert throw.
static void set_name(const std::string& name) {
  dlg.name = name;
  dlg.caret = dlg.name.size();
  dlg.name_selected = false;
}

// A selected name goes as a whole; true when there was one.
static bool drop_selected_name() {
  if (!dlg.name_selected) return false;
  set_name("");
  return true;
}

// ---- layout

static int visible_rows() { return std::max(1, (dlg.list.bottom - dlg.list.top - 4) / ROW_H); }

static void layout_dialog() {
  int x = (PLAT_SCREEN_W - DLG_W) / 2, y = (PLAT_SCREEN_H - DLG_H) / 2;
  dlg.frame = {x, y, x + DLG_W, y + DLG_H};
  dlg.caption = {x + PLAT_BORDER, y + PLAT_BORDER, x + DLG_W - PLAT_BORDER, y + PLAT_BORDER + PLAT_CAPTION_H};
  int left = x + 12, right = x + DLG_W - 12;
  int top = dlg.caption.bottom + 8;
  dlg.path_field = {left + 70, top, right, top + FIELD_H};
  top += FIELD_H + 8;
  // Fifteen whole rows plus the edges, matching what visible_rows takes off.
  dlg.list = {left, top, right, top + 4 + 15 * ROW_H};
  dlg.scroll = {right - 2 - SCROLL_W, top + 2, right - 2, dlg.list.bottom - 2};
  top = dlg.list.bottom + 12;
  dlg.name_field = {left + 96, top, right - 75 - 12, top + FIELD_H};
  dlg.ok = {right - 75, top, right, top + 23};
  top += FIELD_H + 10;
  dlg.type_field = {left + 96, top, right - 75 - 12, top + FIELD_H};
  dlg.cancel = {right - 75, top, right, top + 23};
}

// Used for drawing and for hit testing, so the two agree.
static plat_rect drop_row(int i) {
  int top = dlg.type_field.bottom + i * ROW_H;
  return {dlg.type_field.left, top, dlg.type_field.right, top + ROW_H};
}

static plat_rect list_row(int row) {
  // The inset of 2 is repeated in dialog_down, which turns a click back into a row; change both
  // together.
  int top = dlg.list.top + 2 + (row - dlg.top) * ROW_H;
  return {dlg.list.left + 2, top, dlg.scroll.left, top + ROW_H};
}

static void keep_visible(int row) {
  if (row < 0) return;
  if (row < dlg.top) dlg.top = row;
  // Scrolls just far enough: with 15 rows shown from 0, choosing row 15 makes the top 1, and rows
  // 1 to 15 are seen.
  if (row >= dlg.top + visible_rows()) dlg.top = row - visible_rows() + 1;
}

static void scroll_by(int rows) {
  // With 20 entries and 15 rows the top can be at most 5. A list that fits does not scroll. The
  // selection is not moved and may leave the view.
  int most = std::max(0, static_cast<int>(dlg.entries.size()) - visible_rows());
  dlg.top = std::clamp(dlg.top + rows, 0, most);
}

// ---- choosing

static void finish(const std::string& path) {
  dlg.result = fs::path(path).lexically_normal().string();
  dlg.accepted = true;
  dlg_modal.done = true;
}

// What Enter or the OK button does with the name field. The name is taken as it stands: blanks at
// its ends are part of a file's name. Blanks alone name nothing, unless Open finds a file so named.
static void accept_name() {
  // A copy, because the home folder may be put in below and set_name clears dlg.name.
  std::string typed = dlg.name;
  const bool blanks_only = typed.find_first_not_of(" \t") == std::string::npos;
  const bool blank_named_file = !typed.empty() && !dlg.save && is_file(dlg.folder + typed);
  if (blanks_only && !blank_named_file) {
    // Selecting a folder does not write its name into the field, so Enter on a blank field opens
    // the selected folder here.
    if (dlg.selected >= 0 && dlg.entries[dlg.selected].folder) {
      go_to_folder(dlg.folder + dlg.entries[dlg.selected].name);
    }
    return;
  }
  // Only "~" alone or before a slash means the home folder; "~maps" is an ordinary name. With HOME
  // unset the text stays as typed.
  if (typed == "~" || typed.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    if (home) typed = std::string(home) + typed.substr(1);
  }
  // typed cannot be empty here before the home folder is put in, because the check for blanks has
  // already returned for an empty name.
  std::string full = typed[0] == '/' ? typed : dlg.folder + typed;
  fs::path as_path(full);
  std::string base = as_path.filename().string();
  if (has_wildcard(base)) {
    std::string parent = as_path.parent_path().string();
    if (is_folder(parent)) {
      // Must be set before go_to_folder, whose read of the folder uses it.
      dlg.typed_pattern = base;
      set_name("");
      go_to_folder(parent);
    } else {
      plat_message_box(missing_folder_message(parent).c_str(), dlg.title.c_str(), PLAT_BOX_OK_INFO);
    }
    return;
  }
  // Comes before the Save steps, so that typing a folder's name enters it and does not offer to
  // save over it.
  if (is_folder(full)) {
    set_name("");
    go_to_folder(full);
    return;
  }
  if (dlg.save) {
    // With the default "acf", "End" becomes "End.acf" but "End.v2" stays. Both strings are
    // extended, since base is shown in the question below.
    if (base.find('.') == std::string::npos && !dlg.default_ext.empty()) {
      full += "." + dlg.default_ext;
      base += "." + dlg.default_ext;
    }
    // A file to be saved need not exist, but its folder must.
    std::string parent = fs::path(full).parent_path().string();
    if (!is_folder(parent)) {
      plat_message_box(missing_folder_message(parent).c_str(), dlg.title.c_str(), PLAT_BOX_OK_INFO);
      return;
    }
    // Asked again because the added extension may have turned the name into that of a folder.
    if (is_folder(full)) {
      set_name("");
      go_to_folder(full);
      return;
    }
    if (is_file(full)) {
      std::string question = base + " already exists. Do you want to replace it?";
      // Any answer but Yes returns without finishing, so the chooser stays open with the name
      // still in the field.
      if (plat_message_box(question.c_str(), dlg.title.c_str(), PLAT_BOX_YESNO_QUESTION) != PLAT_ANSWER_YES) return;
    }
    finish(full);
    return;
  }
  if (is_file(full)) return finish(full);
  // Data named in another letter case is still found.
  std::string found = plat_find_path(full);
  if (found != full && is_file(found)) return finish(found);
  // The reason first: a box too small for a very long path still shows it.
  const std::string why = unreachable_reason(full);
  const std::string message = why.empty() ? base + " was not found. Check the name and try again."
                                          : "This file cannot be opened: " + why + ".\n\n" + full;
  plat_message_box(message.c_str(), dlg.title.c_str(), PLAT_BOX_OK_INFO);
}

static void open_row(int row) {
  if (row < 0 || row >= static_cast<int>(dlg.entries.size())) return;
  const dialog_entry& e = dlg.entries[row];
  if (e.folder) {
    // The path is joined into a new string before the call; read_folder then clears the entries
    // and e no longer refers to anything.
    go_to_folder(dlg.folder + e.name);
  } else {
    set_name(e.name);
    // Goes the same way as a typed name, so a double click in the Save chooser asks before
    // replacing too.
    accept_name();
  }
}

static void select_row(int row) {
  if (dlg.entries.empty()) return;
  // Clamping here lets the keys pass rows beyond either end.
  row = std::clamp(row, 0, static_cast<int>(dlg.entries.size()) - 1);
  dlg.selected = row;
  keep_visible(row);
  // A folder leaves the name alone, so a name meant for saving survives moving through the list.
  if (!dlg.entries[row].folder) set_name(dlg.entries[row].name);
}

static void pick_filter(int index) {
  dlg.filter = std::clamp(index, 0, static_cast<int>(dlg.filters.size()) - 1);
  // A typed pattern would otherwise outrank the filter just picked.
  dlg.typed_pattern.clear();
  dlg.drop_open = false;
  read_folder();
}

// ---- editing the name

static size_t previous_char(const std::string& s, size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  return at;
}

static size_t next_char(const std::string& s, size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  return at;
}

// First byte of the name shown in the field, so that the caret stays visible.
static size_t name_scroll() {
  int room = dlg.name_field.right - dlg.name_field.left - 10;
  size_t start = 0;
  // Drops whole characters from the front until the part up to the caret fits. The result is
  // computed anew on each use and not stored, so drawing and clicking agree as long as name and
  // caret are unchanged.
  while (start < dlg.caret &&
         plat_text_width(PLAT_FONT_VARIABLE, dlg.name.substr(start, dlg.caret - start).c_str()) > room)
    start = next_char(dlg.name, start);
  return start;
}

static void place_caret(int x) {
  dlg.name_selected = false;
  // Taken before the caret moves, since the scroll depends on it and the click refers to the text
  // as last drawn.
  size_t start = name_scroll();
  int base = dlg.name_field.left + 4;
  size_t best = start;
  int best_dist = std::abs(x - base);
  // Measures every character boundary from the first one shown and keeps the one nearest the
  // click. With nothing after start, next_char does not advance and the loop is skipped.
  for (size_t at = next_char(dlg.name, start); at > start && at <= dlg.name.size(); at = next_char(dlg.name, at)) {
    int px = base + plat_text_width(PLAT_FONT_VARIABLE, dlg.name.substr(start, at - start).c_str());
    if (std::abs(x - px) < best_dist) best = at, best_dist = std::abs(x - px);
    // next_char stays at the end once there, so without this the loop would not finish.
    if (at == dlg.name.size()) break;
  }
  dlg.caret = best;
}

static void type_text(const char* text) {
  std::string add;
  // Control characters and DEL are dropped. The unsigned comparison lets the bytes of multi-byte
  // characters through.
  for (const char* p = text; *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) add += *p;
  // Input with nothing printable must not wipe a selected name.
  if (add.empty()) return;
  drop_selected_name();
  if (dlg.name.size() + add.size() > NAME_LIMIT) return;
  dlg.name.insert(dlg.caret, add);
  dlg.caret += add.size();
}

static void dialog_key(const plat_input& in) {
  if (in.vkey == VK_BACK || in.vkey == VK_DELETE) {
    // With the whole name selected either key removes it all, and the single-character steps below
    // are skipped.
    if (drop_selected_name()) return;
  } else if (in.vkey == VK_LEFT || in.vkey == VK_RIGHT || in.vkey == VK_HOME || in.vkey == VK_END) {
    dlg.name_selected = false;
  }
  switch (in.vkey) {
    case VK_RETURN:
      // An open type selector takes Enter and Escape first, so the first press closes it and
      // leaves the chooser alone.
      if (dlg.drop_open)
        dlg.drop_open = false;
      else
        accept_name();
      return;
    case VK_ESCAPE:
      if (dlg.drop_open)
        dlg.drop_open = false;
      else
        dlg_modal.done = true;
      return;
    case VK_BACK:
      if (dlg.caret > 0) {
        size_t from = previous_char(dlg.name, dlg.caret);
        dlg.name.erase(from, dlg.caret - from);
        dlg.caret = from;
      }
      return;
    case VK_DELETE:
      if (dlg.caret < dlg.name.size()) dlg.name.erase(dlg.caret, next_char(dlg.name, dlg.caret) - dlg.caret);
      return;
    case VK_LEFT:
      dlg.caret = previous_char(dlg.name, dlg.caret);
      return;
    case VK_RIGHT:
      dlg.caret = next_char(dlg.name, dlg.caret);
      return;
    case VK_HOME:
      dlg.caret = 0;
      return;
    case VK_END:
      dlg.caret = dlg.name.size();
      return;
    case VK_UP:
      // With nothing selected both arrows choose the first row: here directly, for Down as -1 + 1.
      select_row(dlg.selected < 0 ? 0 : dlg.selected - 1);
      return;
    case VK_DOWN:
      select_row(dlg.selected + 1);
      return;
    case VK_PRIOR:
      // Paging counts from the first row when none is selected. From row 12 with 15 shown this
      // gives -3, which select_row makes 0.
      select_row(std::max(dlg.selected, 0) - visible_rows());
      return;
    case VK_NEXT:
      select_row(std::max(dlg.selected, 0) + visible_rows());
      return;
    default:
      return;
  }
}

static void dialog_down(int x, int y) {
  if (dlg.drop_open) {
    for (int i = 0; i < static_cast<int>(dlg.filters.size()); ++i)
      if (plat_in_rect(drop_row(i), x, y)) return pick_filter(i);
    // A click outside the open selector only closes it; what lies under the mouse does not react.
    dlg.drop_open = false;
    return;
  }
  if (plat_in_rect(plat_caption_close_rect(dlg.caption), x, y)) {
    dlg.pressed = PRESS_CLOSE;
  } else if (plat_in_rect(dlg.ok, x, y)) {
    dlg.pressed = PRESS_OK;
  } else if (plat_in_rect(dlg.cancel, x, y)) {
    dlg.pressed = PRESS_CANCEL;
  } else if (plat_in_rect(dlg.type_field, x, y)) {
    dlg.drop_open = true;
  } else if (plat_in_rect(dlg.name_field, x, y)) {
    place_caret(x);
  } else if (plat_in_rect(dlg.scroll, x, y)) {
    int rows = visible_rows();
    if (y < dlg.scroll.top + SCROLL_W)
      scroll_by(-1);
    else if (y >= dlg.scroll.bottom - SCROLL_W)
      scroll_by(1);
    else
      scroll_by(y < (dlg.scroll.top + dlg.scroll.bottom) / 2 ? -rows : rows);
  } else if (plat_in_rect(dlg.list, x, y)) {
    int row = dlg.top + (y - dlg.list.top - 2) / ROW_H;
    // Integer division rounds toward zero, so a click on the upper edge would otherwise count as
    // the first row. Clicks below the last entry are ignored.
    if (y < dlg.list.top + 2 || row >= static_cast<int>(dlg.entries.size())) return;
    uint32_t now = plat_ticks_ms();
    // Unsigned subtraction keeps the interval right when the tick counter wraps.
    bool twice = row == dlg.last_click_row && now - dlg.last_click_ms <= DOUBLE_CLICK_MS;
    // Forgetting the row after a double click keeps a third quick click from opening something in
    // the folder just entered.
    dlg.last_click_row = twice ? -1 : row;
    dlg.last_click_ms = now;
    select_row(row);
    if (twice) open_row(row);
  }
}

static void dialog_up(int x, int y) {
  dialog_press was = dlg.pressed;
  // Cleared before accept_name, which may put up a message box, so the button is not still marked
  // as held meanwhile.
  dlg.pressed = PRESS_NONE;
  if (was == PRESS_CLOSE && plat_in_rect(plat_caption_close_rect(dlg.caption), x, y)) dlg_modal.done = true;
  if (was == PRESS_CANCEL && plat_in_rect(dlg.cancel, x, y)) dlg_modal.done = true;
  if (was == PRESS_OK && plat_in_rect(dlg.ok, x, y)) accept_name();
}

static void dialog_input(const plat_input& in) {
  switch (in.kind) {
    case PLAT_IN_DOWN:
      if (in.button == 1) dialog_down(in.x, in.y);
      return;
    case PLAT_IN_UP:
      if (in.button == 1) dialog_up(in.x, in.y);
      return;
    case PLAT_IN_WHEEL:
      // Three rows for each wheel step; a positive step moves towards the top.
      if (plat_in_rect(dlg.list, in.x, in.y)) scroll_by(-3 * in.wheel);
      return;
    case PLAT_IN_KEY:
      if (in.ctrl && !in.alt && in.vkey == 'A') {
        // An empty name has nothing to select.
        dlg.name_selected = !dlg.name.empty();
        dlg.caret = dlg.name.size();
      } else if (!in.alt && !in.ctrl) {
        dialog_key(in);
      }
      return;
    case PLAT_IN_TEXT:
      type_text(in.text);
      return;
    default:
      return;
  }
}

// ---- drawing

static void draw_sunken_field(plat_dc* dc, plat_rect r) {
  plat_fill(dc, r.left, r.top, r.right, r.bottom, PLAT_C_FIELD);
  plat_edge(dc, r.left, r.top, r.right, r.bottom, false);
}

static void draw_folder_symbol(plat_dc* dc, int x, int y) {
  plat_fill(dc, x, y + 3, x + 6, y + 5, PLAT_C_FOLDER);
  plat_fill(dc, x, y + 5, x + 13, y + 13, PLAT_C_FOLDER);
  plat_outline(dc, x, y + 5, x + 13, y + 13, PLAT_C_FOLDER_EDGE);
}

static void draw_file_symbol(plat_dc* dc, int x, int y) {
  plat_fill(dc, x + 1, y + 1, x + 11, y + 14, PLAT_C_WHITE);
  plat_outline(dc, x + 1, y + 1, x + 11, y + 14, PLAT_C_SHADOW);
  for (int line = 0; line < 3; ++line) plat_hline(dc, x + 3, x + 8, y + 5 + 3 * line, PLAT_C_SHADOW);
}

static void draw_scroll_arrow(plat_dc* dc, plat_rect r, bool up) {
  plat_fill(dc, r.left, r.top, r.right, r.bottom, PLAT_C_FACE);
  plat_edge(dc, r.left, r.top, r.right, r.bottom, true);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    // Four lines growing from the tip: the up arrow starts at cy - 2 and widens downwards, the
    // down arrow starts at cy + 1 and widens upwards.
    int y = up ? cy - 2 + i : cy + 1 - i;
    plat_hline(dc, cx - i, cx + i, y, PLAT_C_BLACK);
  }
}

static void draw_list(plat_dc* dc) {
  draw_sunken_field(dc, dlg.list);
  int text_h = plat_font_height(PLAT_FONT_VARIABLE);
  // Keeps long names off the edge and the scroll bar; the old clip is put back before the bar is
  // drawn.
  plat_rect old = plat_push_clip(dc, {dlg.list.left + 2, dlg.list.top + 2, dlg.scroll.left, dlg.list.bottom - 2});
  int rows = visible_rows();
  for (int row = dlg.top; row < static_cast<int>(dlg.entries.size()) && row < dlg.top + rows; ++row) {
    plat_rect r = list_row(row);
    bool chosen = row == dlg.selected;
    if (chosen) plat_fill(dc, r.left, r.top, r.right, r.bottom, PLAT_C_SELECTED);
    const dialog_entry& e = dlg.entries[row];
    if (e.folder)
      draw_folder_symbol(dc, r.left + 3, r.top + 1);
    else
      draw_file_symbol(dc, r.left + 3, r.top + 1);
    plat_text(dc, PLAT_FONT_VARIABLE, r.left + 22, r.top + (ROW_H - text_h) / 2, e.name.c_str(),
              chosen ? PLAT_C_WHITE : PLAT_C_BLACK);
  }
  dc->clip = old;
  // The scroll bar: arrows, track and a thumb sized to the share of rows shown.
  const plat_rect& s = dlg.scroll;
  plat_fill(dc, s.left, s.top, s.right, s.bottom, PLAT_C_LIGHT);
  draw_scroll_arrow(dc, {s.left, s.top, s.right, s.top + SCROLL_W}, true);
  draw_scroll_arrow(dc, {s.left, s.bottom - SCROLL_W, s.right, s.bottom}, false);
  int count = static_cast<int>(dlg.entries.size());
  int track_top = s.top + SCROLL_W, track_h = s.bottom - SCROLL_W - track_top;
  if (count > rows && track_h > 8) {
    // With 30 entries, 15 rows and a track of 208 the thumb is 104 high, and a top of 5 puts it
    // 104 * 5 / 15 = 34 down. At the last top it ends exactly at the track's end.
    int thumb_h = std::max(8, track_h * rows / count);
    int thumb_top = track_top + (track_h - thumb_h) * dlg.top / std::max(1, count - rows);
    plat_fill(dc, s.left, thumb_top, s.right, thumb_top + thumb_h, PLAT_C_FACE);
    plat_edge(dc, s.left, thumb_top, s.right, thumb_top + thumb_h, true);
  }
}

static void draw_dialog(plat_dc* dc) {
  const plat_rect& f = dlg.frame;
  int text_h = plat_font_height(PLAT_FONT_VARIABLE);
  plat_fill(dc, f.left, f.top, f.right, f.bottom, PLAT_C_FACE);
  plat_edge(dc, f.left, f.top, f.right, f.bottom, true);
  plat_caption(dc, dlg.caption, dlg.title.c_str(), true, true, dlg.pressed == PRESS_CLOSE);
  auto label_at = [&](plat_rect field, const char* text) {
    plat_label(dc, PLAT_FONT_VARIABLE, f.left + 12, field.top + (FIELD_H - text_h) / 2, text, PLAT_C_BLACK);
  };
  // The folder, its tail kept when it is too long for the field.
  label_at(dlg.path_field, "Look in:");
  draw_sunken_field(dc, dlg.path_field);
  int room = dlg.path_field.right - dlg.path_field.left - 10;
  const std::string folder = plat_folder_for_display(dlg.folder);
  std::string shown = folder;
  if (plat_text_width(PLAT_FONT_VARIABLE, shown.c_str()) > room) {
    size_t cut = 0;
    // Takes whole characters off the front, measuring with the dots included, until the rest fits.
    while (cut < folder.size() && plat_text_width(PLAT_FONT_VARIABLE, ("..." + folder.substr(cut)).c_str()) > room)
      cut = next_char(folder, cut);
    shown = "..." + folder.substr(cut);
  }
  plat_rect old = plat_push_clip(
      dc, {dlg.path_field.left + 2, dlg.path_field.top + 2, dlg.path_field.right - 2, dlg.path_field.bottom - 2});
  plat_text(dc, PLAT_FONT_VARIABLE, dlg.path_field.left + 4, dlg.path_field.top + (FIELD_H - text_h) / 2, shown.c_str(),
            PLAT_C_BLACK);
  dc->clip = old;
  draw_list(dc);
  // The name field with its caret.
  label_at(dlg.name_field, "File &name:");
  draw_sunken_field(dc, dlg.name_field);
  size_t start = name_scroll();
  int tx = dlg.name_field.left + 4, ty = dlg.name_field.top + (FIELD_H - text_h) / 2;
  old = plat_push_clip(
      dc, {dlg.name_field.left + 2, dlg.name_field.top + 2, dlg.name_field.right - 2, dlg.name_field.bottom - 2});
  if (dlg.name_selected) {
    int wide = plat_text_width(PLAT_FONT_VARIABLE, dlg.name.substr(start).c_str());
    plat_fill(dc, tx - 1, ty, tx + wide + 1, ty + text_h, PLAT_C_SELECTED);
  }
  plat_text(dc, PLAT_FONT_VARIABLE, tx, ty, dlg.name.substr(start).c_str(),
            dlg.name_selected ? PLAT_C_WHITE : PLAT_C_BLACK);
  int cx = tx + plat_text_width(PLAT_FONT_VARIABLE, dlg.name.substr(start, dlg.caret - start).c_str());
  plat_vline(dc, cx, ty, ty + text_h - 1, PLAT_C_BLACK);
  dc->clip = old;
  // The type selector: the current filter and a drop button.
  label_at(dlg.type_field, "Files of &type:");
  draw_sunken_field(dc, dlg.type_field);
  // A pattern that is one of the filters' is named as that filter, as the Save chooser names it.
  std::string type_label = dlg.typed_pattern.empty() ? dlg.filters[dlg.filter].first : dlg.typed_pattern;
  for (const auto& [label, pattern] : dlg.filters)
    if (!dlg.typed_pattern.empty() && lower(pattern) == lower(dlg.typed_pattern)) type_label = label;
  plat_rect drop_button{dlg.type_field.right - 2 - SCROLL_W, dlg.type_field.top + 2, dlg.type_field.right - 2,
                        dlg.type_field.bottom - 2};
  old = plat_push_clip(dc,
                       {dlg.type_field.left + 2, dlg.type_field.top + 2, drop_button.left, dlg.type_field.bottom - 2});
  // tx comes from the name field; both fields have the same left edge in layout_dialog.
  plat_text(dc, PLAT_FONT_VARIABLE, tx, dlg.type_field.top + (FIELD_H - text_h) / 2, type_label.c_str(), PLAT_C_BLACK);
  dc->clip = old;
  draw_scroll_arrow(dc, drop_button, false);
  plat_button(dc, dlg.ok, dlg.save ? "&Save" : "&Open", dlg.pressed == PRESS_OK, true);
  plat_button(dc, dlg.cancel, "Cancel", dlg.pressed == PRESS_CANCEL, false);
  // Drawn last so that the open selector lies over everything else.
  if (dlg.drop_open) {
    int n = static_cast<int>(dlg.filters.size());
    plat_rect all{dlg.type_field.left, dlg.type_field.bottom, dlg.type_field.right, drop_row(n - 1).bottom};
    plat_fill(dc, all.left, all.top, all.right, all.bottom + 1, PLAT_C_FIELD);
    plat_outline(dc, all.left, all.top, all.right, all.bottom + 1, PLAT_C_BLACK);
    for (int i = 0; i < n; ++i) {
      plat_rect r = drop_row(i);
      // While a typed pattern is in force no filter is marked as current.
      bool current = i == dlg.filter && dlg.typed_pattern.empty();
      if (current) plat_fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom, PLAT_C_SELECTED);
      plat_text(dc, PLAT_FONT_VARIABLE, r.left + 4, r.top + (ROW_H - text_h) / 2, dlg.filters[i].first.c_str(),
                current ? PLAT_C_WHITE : PLAT_C_BLACK);
    }
  }
}

// ---- entry

bool plat_file_dialog(bool save, const char* title, const plat_file_filter* filters, int filter_count,
                      int* filter_index, std::string& path, const char* default_ext) {
  dlg.save = save;
  dlg.title = title ? title : (save ? "Save As" : "Open");
  dlg.filters.clear();
  for (int i = 0; filters && i < filter_count; ++i) {
    std::string label = filters[i].label ? filters[i].label : "";
    // A filter without a pattern shows every file, and one without a label is named by its
    // pattern.
    std::string pattern = filters[i].pattern && filters[i].pattern[0] ? filters[i].pattern : "*.*";
    dlg.filters.push_back({label.empty() ? pattern : label, pattern});
  }
  // Guarantees one filter, which the index and the drawing rely on.
  if (dlg.filters.empty()) dlg.filters.push_back({"All files (*.*)", "*.*"});
  // An index out of range is pulled in: 7 with three filters becomes 2.
  dlg.filter = std::clamp(filter_index ? *filter_index : 0, 0, static_cast<int>(dlg.filters.size()) - 1);
  dlg.typed_pattern.clear();
  dlg.default_ext = default_ext ? default_ext : "";
  while (!dlg.default_ext.empty() && dlg.default_ext[0] == '.') dlg.default_ext.erase(dlg.default_ext.begin());
  dlg.drop_open = false;
  dlg.pressed = PRESS_NONE;
  // Otherwise a click in an earlier chooser could count as the first half of a double click in
  // this one.
  dlg.last_click_row = -1;
  dlg.accepted = false;
  dlg.result.clear();
  set_name("");

  // The starting folder and name from the path given.
  std::string start_folder = current_folder();
  std::string start_name;
  if (!path.empty()) {
    fs::path given(path);
    if (given.is_relative()) given = fs::path(start_folder) / given;
    if (is_folder(given.string())) {
      start_folder = as_folder(given);
    } else {
      std::string parent = given.parent_path().string();
      // If the parent is missing too, the chooser starts in the working folder but still offers
      // the name.
      if (is_folder(parent)) start_folder = as_folder(parent);
      start_name = given.filename().string();
    }
  }
  // A starting name such as "*.acf" becomes the pattern and the field stays empty. This must
  // precede read_folder, which filters by it.
  if (has_wildcard(start_name)) {
    dlg.typed_pattern = start_name;
    start_name.clear();
  }
  dlg.folder = start_folder;
  read_folder();
  set_name(start_name);
  // The name offered is selected, so typing replaces it.
  dlg.name_selected = !dlg.name.empty();
  layout_dialog();

  // Reset before a scripted path is tried, because finish sets the done flag of this same modal.
  dlg_modal = plat_modal{};
  dlg_modal.draw = draw_dialog;
  dlg_modal.input = dialog_input;
  if (!scripted_paths.empty()) {
    std::string answer = scripted_paths.front();
    scripted_paths.pop_front();
    if (answer.empty()) return false;
    set_name(answer);
    accept_name();
  }
  if (!dlg.accepted && !dlg_modal.done) plat_run_modal(&dlg_modal);
  // On cancel the caller's path and filter index are left untouched.
  if (!dlg.accepted) return false;
  path = dlg.result;
  // A typed pattern does not change this; it stays the filter last picked or first given.
  if (filter_index) *filter_index = dlg.filter;
  return true;
}
