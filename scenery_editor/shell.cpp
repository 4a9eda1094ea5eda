// Terrasmith: entry, start-up, main loop, window procedure, menus, screen dispatch, name entry,
// preferences and the save questions.
#include "shell.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "apt_nav.h"
#include "elevation_import.h"
#include "env_files.h"
#include "map_view.h"
#include "obstacles.h"
#include "plat_sys.h"

miscstruct msc;

int& msc_mx() { return msc.mx; }
int& msc_my() { return msc.my; }
int& msc_mousedown() { return msc.mousedown; }

namespace {

constexpr int MENU_FILE = 2, MENU_EDIT = 3, MENU_SPECIAL = 4, MENU_ABOUT = 5;

// Moves the working folder to this program's own log folder before the library opens its log,
// so a simulator or another editor running from the same folder keeps its "Error.out".
void use_own_log_folder() {
  std::error_code ec;
  std::filesystem::create_directories(log_folder(), ec);
  if (!ec) std::filesystem::current_path(log_folder(), ec);
}

// A preference value is taken when it is a finite number within lo..hi; otherwise it is added to
// `refused`, so the user hears which values were not taken and the start value stays.
bool pref_in_range(const char* name, float value, float lo, float hi, std::string& refused) {
  if (std::isfinite(value) && value >= lo && value <= hi) return true;
  char text[120];
  std::snprintf(text, sizeof text, "%s%s %g (from %g to %g)", refused.empty() ? "" : ", ", name, value, lo, hi);
  refused += text;
  return false;
}

// The leading number of a value line, as the writer puts it: blanks, the number, then a blank or
// the line's end. A number run into other characters or a NUL anywhere is damage (a cut or
// overwritten file), never a shorter number.
bool leading_value(const std::string& line, float* value) {
  if (line.find('\0') != std::string::npos) return false;
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  if (line[at] == '+') at++;
  double v = 0;
  const char* last = line.data() + line.size();
  const auto [end, ec] = std::from_chars(line.data() + at, last, v, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  if (end != last && *end != ' ' && *end != '\t') return false;
  *value = static_cast<float>(v);
  return true;
}

}  // namespace

const char* log_folder() {
  static std::string folder;
  if (folder.empty()) folder = plat_config_folder() + "Terrasmith/";
  return folder.c_str();
}

int WinMain(int hinst, int hprevinst, const char* cmdline, int show) {
  const editor_program terrasmith = {"Terrasmith", 800, 560, 205, [] {
                                       std::memset(&msc, 0, sizeof msc);
                                       use_own_log_folder();
                                     }};
  if (!start_editor(hinst, hprevinst, show, terrasmith)) return 0;
  init_data();
  MACIBM_invalwind(0);
  int was_down = 0;
  uint32_t press_start = plat_ticks_ms();
  for (;;) {
    plat_msg msg;
    while (plat_peek_message(&msg, true)) {
      plat_dispatch_message(&msg);
      // A press is served before its release is taken, so a quick click is not lost.
      if (msg.message == MSG_LBUTTONDOWN || msg.message == MSG_RBUTTONDOWN) break;
    }
    msc.dragging = msc.mousedown && was_down;
    if (!msc.dragging)
      press_start = plat_ticks_ms();
    else
      msc.dragtime = static_cast<float>(plat_ticks_ms() - press_start) / 1000.0f;
    if (msc.mousedown) {
      MACIBM_startwind(0, 0);
      handle_screen(0);
    }
    if (msc.edit_mode == SCREEN_OBS) {
      MACIBM_startwind(0, 0);
      plot_obstacles(0, 0);
    }
    was_down = msc.mousedown;
    // The pass itself never waits; this short pause keeps an idle editor from taking a whole core
    // and lets a held press repeat (list scrolling) at a pace the eye can follow.
    plat_delay_ms(msc.mousedown ? 25 : 15);
  }
}

void set_start_values() {
  msc.edit_mode = SCREEN_MAP;
  msc.map_latfile = 33;
  msc.map_lonfile = -119;
  msc.map_zoom = 1;
  msc.map_os_lat = msc.map_os_lon = 0;
  msc.map_mode = 0;
  msc.map_res = 99;
  msc.map_ic_elev = 29;
  msc.map_jc_elev = 39;
  msc.map_i1_elev = 28;
  msc.map_j1_elev = 38;
  msc.map_i2_elev = 30;
  msc.map_j2_elev = 40;
  msc.obs_mode = 0;
  msc.obs_index_selected = 0;
  msc.apt_index = msc.nav_index = 0;
  msc.map_dirty = msc.apt_dirty = msc.nav_dirty = 0;
}

int read_prefs() {
  constexpr int VALUES = 5;
  float value[VALUES] = {};
  bool clean = false;
  if (inf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION, 0)) {
    scan_soft_begin();
    std::string line;
    int n = 0;
    while (n < VALUES && read_rest_of_line(line, "prefs line", "Terrasmith.prf") && leading_value(line, &value[n])) n++;
    scan_soft_end();
    clean = n == VALUES;
  } else {
    // Another version is a file of another release, not damage.
    const bool other_version = inf_other_version;
    inf.clear();
    inf.close();
    if (other_version) return 0;
    // A link loop or a folder shut to us is no damage either, and it is no missing file: said, and
    // left as it stands.
    if (const std::string why = input_file_unreachable(prefs_path); !why.empty()) {
      err << "Preferences file " << prefs_path << " not read (" << why << "); start values used." << std::endl;
      MACIBM_alert("I could not read the preferences file \"Terrasmith.prf\", so the start values are used:",
                   prefs_path, (first_letter_capital(why) + ".").c_str(), "It is left as it stands.", 0);
      return 0;
    }
    std::error_code ec;
    if (!std::filesystem::exists(plat_find_path(prefs_path), ec)) return 0;
  }
  inf.clear();
  inf.close();
  if (!clean) {
    keep_damaged_file(prefs_path, "I could not read the preferences file \"Terrasmith.prf\", so the start values are used.",
                      "");
    return 0;
  }
  const float lat = value[0], lon = value[1], mode = value[2], apt = value[3], nav = value[4];
  std::string refused;
  if (pref_in_range("latitude", std::trunc(lat), -90, 89, refused)) msc.map_latfile = std::trunc(lat);
  if (pref_in_range("longitude", std::trunc(lon), -180, 179, refused)) msc.map_lonfile = std::trunc(lon);
  if (pref_in_range("map mode", mode, 0, 3, refused)) msc.map_mode = static_cast<int>(mode);
  if (pref_in_range("airport", apt, 0, APT_MAX - 1, refused)) msc.apt_index = static_cast<int>(apt);
  if (pref_in_range("navaid", nav, 0, NAV_MAX - 1, refused)) msc.nav_index = static_cast<int>(nav);
  if (!refused.empty()) {
    err << "Preferences file " << prefs_path << ": values out of range, start values used: " << refused << std::endl;
    MACIBM_alert("These values of the preferences file are out of range, so their start values are used:",
                 prefs_path, refused.c_str(), "", 0);
  }
  return 1;
}

int write_prefs() {
  if (!ouf_open(prefs_path, FILE_TYPE_ANY, PREFS_VERSION)) return 0;
  ouf << msc.map_latfile << " dat\n";
  ouf << msc.map_lonfile << " dat\n";
  ouf << msc.map_mode << " dat\n";
  ouf << msc.apt_index << " dat\n";
  ouf << msc.nav_index << " dat\n";
  return ouf_close();
}

void up_progress() {
  static int step = 0;
  if (step < SPLASH_STEPS) {
    splash_progress_step(step++);
    plat_delay_ms(0);
  }
}

void init_data() {
  set_start_values();
  read_prefs();
  make_flat_tile(static_cast<int>(msc.map_latfile), static_cast<int>(msc.map_lonfile));
  for (int n = 0; n < APT_MAX; n++) apt_type[n] = 0;
  for (int n = 0; n < NAV_MAX; n++) nav_type[n] = 0;
  for (int n = 0; n < OBS_MAX; n++) obs_type[n] = 0;
  ap_dir(DATA_FOLDER, "apt_dat", apt_path, sizeof apt_path);
  ap_dir(DATA_FOLDER, "nav_dat", nav_path, sizeof nav_path);
  read_database_files(up_progress);
  // The tile of the start corner comes from its file when there is one: a flat stand-in saved
  // over it would wipe out its ground and obstacles.
  const int lat = static_cast<int>(msc.map_latfile), lon = static_cast<int>(msc.map_lonfile);
  read_tile_file(lat, lon);
  // The elevation ramp: 51 black up to 245 bright green. The layer's palette calls cannot fail,
  // so the palette messages of a display driver have no cause here.
  set_qvan_colors();
  for (int e = 51; e <= 245; e++) {
    const float r = static_cast<float>(e - 51) / 194.0f;
    MACIBM_assigncolor(e, 0.2f * r, 0.8f * r, 0.2f * r);
  }
  apply_palette();
  MACIBM_startwind(0, 1);
}

intptr_t handle_IBM_win(plat_hwnd wind, unsigned uMsg, uintptr_t wparam, intptr_t lparam) {
  const int index = editor_window_message(wind, uMsg, wparam, lparam, handlemenu);
  switch (uMsg) {
    // A key code is never a character: the keys that shorten a name come as keys, the letters,
    // digits and spaces as the characters they type (Shift already applied).
    case MSG_KEYDOWN:
      if (wparam == VK_INSERT || wparam == VK_OEM_MINUS) handle_wrlkey(static_cast<int>(wparam));
      break;
    case MSG_CHAR:
      if (wparam != '-') handle_wrlkey(static_cast<int>(wparam));
      break;
    case MSG_LBUTTONUP:
    case MSG_RBUTTONUP:
      msc.dragging = 0;
      break;
    case MSG_PAINT:
      if (index == 0) paint_window_with(wind, index, [](int) { handle_screen(1); });
      break;
    default:
      break;
  }
  return plat_def_window_proc(wind, uMsg, wparam, lparam);
}

void set_up_menus() {
  MACIBM_create_menu(MENU_FILE, "File");
  MACIBM_append_menu(MENU_FILE, 201, -1, "Save Terrain and Obstacles");
  MACIBM_append_menu(MENU_FILE, 202, -1, "Save Airports");
  MACIBM_append_menu(MENU_FILE, 203, -1, "Save Navaids");
  MACIBM_append_menu(MENU_FILE, 0, -1, "-");
  MACIBM_append_menu(MENU_FILE, 205, 1, "Exit");
  MACIBM_create_menu(MENU_EDIT, "Edit");
  MACIBM_append_menu(MENU_EDIT, 301, 0, "Terrain");
  MACIBM_append_menu(MENU_EDIT, 302, 0, "Obstacles");
  MACIBM_append_menu(MENU_EDIT, 303, 0, "Airports");
  MACIBM_append_menu(MENU_EDIT, 304, 0, "Navaids");
  MACIBM_create_menu(MENU_SPECIAL, "Special");
  MACIBM_append_menu(MENU_SPECIAL, 401, 0, "Import 1200 x 1200 USGS File...");
  MACIBM_append_menu(MENU_SPECIAL, 0, -1, "-");
  MACIBM_append_menu(MENU_SPECIAL, 403, 0, "Smooth Terrain Data Except Water");
  MACIBM_create_menu(MENU_ABOUT, "About");
  MACIBM_append_menu(MENU_ABOUT, 501, 0, "About");
}

void handle_screen(int updating) {
  if (updating)
    for (int id = SCREEN_MAP; id <= SCREEN_NAV; id++) MACIBM_check_menu(MENU_EDIT, id, id == msc.edit_mode);
  switch (msc.edit_mode) {
    case SCREEN_MAP:
      if (updating) MACIBM_bitmap(0, 0, 128);
      handle_map(updating);
      break;
    case SCREEN_OBS:
      if (updating) MACIBM_bitmap(0, 0, 129);
      handle_obs(updating);
      if (!updating) msc.map_dirty = 1;  // obstacles are saved with the tile
      break;
    case SCREEN_APT:
      if (updating) MACIBM_bitmap(0, 0, 130);
      handle_apt(updating);
      if (!updating) msc.map_dirty = msc.apt_dirty = 1;
      break;
    case SCREEN_NAV:
      if (updating) MACIBM_bitmap(0, 0, 131);
      handle_nav(updating);
      if (!updating) msc.nav_dirty = 1;
      break;
    default:
      break;
  }
  if (updating) msc.mousedown = 0;
}

void handlemenu(int item) {
  switch (item) {
    case 201:
      writeout(SCREEN_MAP);
      break;
    case 202:
      writeout(SCREEN_APT);
      break;
    case 203:
      writeout(SCREEN_NAV);
      break;
    case 205:
      if (!handle_save(SCREEN_MAP, msc.map_dirty)) return;
      if (!handle_save(SCREEN_APT, msc.apt_dirty)) return;
      if (!handle_save(SCREEN_NAV, msc.nav_dirty)) return;
      if (!write_prefs()) MACIBM_note_failed_save();
      MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr);
    case 301:
    case 302:
    case 303:
    case 304:
      msc.edit_mode = item;
      MACIBM_startwind(0, 0);
      handle_screen(1);
      break;
    case 401: {
      if (!handle_save(SCREEN_MAP, msc.map_dirty)) return;
      char filename[PATH_CAP] = "";
      char pathname[PATH_CAP] = "";
      // The chooser starts in the program's folder when its path fits, else in the current folder.
      if (std::strlen(app_path) < sizeof pathname) std::strcpy(pathname, app_path);
      if (MACIBM_open(filename, pathname, FILE_TYPE_ANY)) {
        MACIBM_startwind(0, 0);
        import_USGS(filename, pathname);
        msc.edit_mode = SCREEN_MAP;
        MACIBM_startwind(0, 0);
        handle_screen(1);
      }
      break;
    }
    case 403:
      smooth_terrain_except_water();
      MACIBM_startwind(0, 0);
      handle_screen(1);
      break;
    case 501:
      MACIBM_aboutalert();
      break;
    default:
      break;
  }
}

void handle_wrlkey(int chr_key) {
  const bool taken = (chr_key >= 'a' && chr_key <= 'z') || (chr_key >= 'A' && chr_key <= 'Z') ||
                     (chr_key >= '0' && chr_key <= '9') || chr_key == 0x20 || chr_key == 0x2D || chr_key == 0xBD;
  if (!taken) return;
  MACIBM_startwind(0, 0);
  if (msc.edit_mode == SCREEN_APT && intrange(msc.apt_index, 0, APT_MAX - 1) && apt_type[msc.apt_index] == 1) {
    edit_string(apt_name[msc.apt_index], chr_key, NAME_LEN);
    msc.apt_dirty = 1;
    handle_apt(1);
  } else if (msc.edit_mode == SCREEN_NAV && intrange(msc.nav_index, 0, NAV_MAX - 1) &&
             intrange(nav_type[msc.nav_index], 2, 9)) {
    edit_string(nav_name[msc.nav_index], chr_key, NAME_LEN);
    msc.nav_dirty = 1;
    handle_nav(1);
  }
}

void edit_string(char* string, int modchar, int size) {
  // The readers of the database keep size - 2 characters of a name.
  const int keep = size - 2;
  int len = 0;
  while (len < 400 && len < size && string[len]) len++;
  if (modchar == 0x2D || modchar == 0xBD) {
    if (len > 0) string[len - 1] = 0;
    return;
  }
  if (len >= keep) return;
  string[len] = static_cast<char>(modchar);
  string[len + 1] = 0;
}

int writeout(int type) {
  int saved = 0;
  if (type == SCREEN_MAP) {
    saved = write_tile_file(static_cast<int>(msc.map_latfile), static_cast<int>(msc.map_lonfile));
    if (saved) msc.map_dirty = 0;
  } else if (type == SCREEN_APT) {
    saved = write_apt_file();
    if (saved) msc.apt_dirty = 0;
  } else if (type == SCREEN_NAV) {
    saved = write_nav_file();
    if (saved) msc.nav_dirty = 0;
  }
  return saved;
}

int handle_save(int mode, int mod) {
  if (!mod) return 1;
  const char* name = mode == SCREEN_MAP ? "Terrain file" : mode == SCREEN_APT ? "Airport file" : "Navaid file";
  switch (MACIBM_respond_alert(name)) {
    case 1:
      // A save that failed has been reported; going on would lose the edits.
      return writeout(mode);
    case 2:
      return 1;
    default:
      return 0;
  }
}
