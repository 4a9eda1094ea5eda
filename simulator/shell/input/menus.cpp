// The menu bar and the command dispatch.
#include "flight_path.h"
#include "menus.h"

#include <cstdio>
#include <cstring>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "flt.h"
#include "initgen.h"
#include "load_plane.h"
#include "local_coords.h"
#include "msc.h"
#include "panel_calls.h"
#include "prefs.h"
#include "region.h"
#include "scn.h"
#include "shell.h"
#include "sound.h"
#include "start_states.h"
#include "usr.h"
#include "windows.h"


namespace {

// An item whose access character is the first `key` of its label (0: none).
void item(int menu, int id, const char* label, char key = 0) {
  // -1 means no access character. The search is case-sensitive and takes the first match: 'a' in
  // "Set Weather Space..." gives 6, the a of Weather. The test on key matters because strchr would
  // find the terminating zero.
  int key_index = -1;
  if (key) {
    const char* at = std::strchr(label, key);
    if (at) key_index = static_cast<int>(at - label);
  }
  MACIBM_append_menu(menu, id, key_index, label);
}

// The View table in set_up_menus makes its dividing lines the same way, with id 0 and the label
// "-".
void separator(int menu) { MACIBM_append_menu(menu, 0, -1, "-"); }

// What a region-list command names, decoded before any window closes (a window's close may load
// another region and rebuild the lists).
struct place_command {
  // Stays 0 until the checks in decode_place have passed, so handlemenu ignores an id that names
  // no place.
  int kind = 0;  // 0 none, 1 airport start, 2 over a navaid
  int start_kind = 0, apt = -1, end = 0, nav = -1;
};

place_command decode_place(int id) {
  place_command c;
  // An airport id is (base + slot) * 100 + end + 1. In the takeoff range 1703 gives slot 17 - 15 =
  // 2 and end 2; in the VFR range 8601 gives slot 1 and end 0. An id in neither the VFR range nor
  // from IFR1 up counts as a takeoff.
  if (id >= TAK1 && id <= IFR2) {
    int base = 15;
    c.start_kind = START_KIND_RUNWAY;
    if (id >= VFR1 && id <= VFR2) {
      base = 85;
      c.start_kind = START_KIND_VFR;
    } else if (id >= IFR1) {
      base = 155;
      c.start_kind = START_KIND_ILS;
    }
    const int slot = id / 100 - base;
    // The slot is checked before it indexes menu_apt, and the airport index taken from there is
    // checked in turn before use.
    if (slot < 0 || slot >= REGION_LIST_SLOTS) MACIBM_numberexitalert("Apt sel out of range!", slot);
    c.apt = menu_apt[slot];
    if (c.apt < 0 || c.apt > geo.apt_last) MACIBM_numberexitalert("loc_index out of range!", c.apt);
    // The last two digits less one, 0..5: an id ending in 06 gives 5, and one ending in 00 gives
    // -1 and raises the alert.
    c.end = id - (id / 100) * 100 - 1;
    if (c.end < 0 || c.end > 5) MACIBM_numberexitalert("rway_sel out of range!", c.end);
    c.kind = 1;
  } else if ((id >= 1201 && id <= 1270) || (id >= 1301 && id <= 1370)) {
    // Up to 70 VORs start at 1201 and up to 70 NDBs at 1301, so 1305 is NDB slot 4. A slot past
    // the region's last navaid leaves kind 0 and the command does nothing, without the alert that
    // a bad airport id raises.
    const bool vor = id <= 1270;
    const int slot = id - (vor ? 1201 : 1301);
    if (slot <= (vor ? geo.last_vor : geo.last_ndb)) {
      c.nav = vor ? menu_vor[slot] : menu_ndb[slot];
      if (c.nav >= 0 && c.nav < NAV_MAX) c.kind = 2;
    }
  }
  return c;
}

void start_over_navaid(int nav) {
  // The position, heading and speed in usr are filled before set_fltvars is called; get_me_lost
  // keeps the same order.
  usr.sit_x = x_with_latlon(nav_lat[nav], nav_lon[nav]);
  usr.sit_z = y_with_lat(nav_lat[nav]);
  usr.sit_y = nav_z[nav] + 1000;  // the database holds metres
  usr.sit_psi = 0;
  usr.sit_v = 1.5f * msc.vref;
  set_fltvars(START_BEACON);
  MACIBM_invalwind(0);
}

void open_aircraft(const char* file_in, const char* path_in) {
  // C_file and C_path carry the search pattern into the dialog, so the names of the loaded
  // aircraft are lost from pln here. That is why the caller passes copies, which are put back when
  // the dialog is cancelled.
  std::snprintf(pln.C_file, sizeof pln.C_file, "*.acf");
  std::snprintf(pln.C_path, sizeof pln.C_path, "*.acf");
  if (!MACIBM_open(pln.C_file, pln.C_path, FILE_TYPE_AIRCRAFT)) {
    std::snprintf(pln.C_file, sizeof pln.C_file, "%s", file_in);
    std::snprintf(pln.C_path, sizeof pln.C_path, "%s", path_in);
    return;
  }
  // A refused aircraft leaves the one flown before in place (and names it again). The loops stop
  // while the old aircraft is still loaded, so its own engine loop is the one stopped.
  stop_engine_and_windrain();
  load_plane();
  play_engine_and_windrain();
  // Only the kind of start is set here; a VFR or ILS final chosen earlier doesn't carry over to
  // the new aircraft.
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
  MACIBM_invalwind(0);
}

void get_me_lost() {
  // A random point between the first and the last corner of the region's grid.
  const float x = fltrand(grid_x[0][0], grid_x[REGION_NI - 1][REGION_NJ - 1]);
  const float z = fltrand(grid_z[0][0], grid_z[REGION_NI - 1][REGION_NJ - 1]);
  float h = 0;
  int i = 0, j = 0, t = 0;
  // The ground height must be known before the altitude is set, so that the 1000 to 3000 added
  // below counts from the terrain and not from sea level. The three indices are outputs this
  // function doesn't use.
  find_local_h(x, z, &h, &i, &j, &t);
  usr.sit_x = x;
  usr.sit_z = z;
  usr.sit_y = h + fltrand(1000, 3000);
  usr.sit_psi = fltrand(0, 360);
  usr.sit_v = 1.3f * msc.vref;
  set_fltvars(START_POSITION);
}

void graphic_flight_record() {
  bool any = false;
  // -1 marks an unused entry in graf_list; one other value is enough to open the window.
  for (int g : usr.graf_list) any = any || g != -1;
  if (!any) {
    MACIBM_alert("You have not selected any data to view!", "Go to the 'Settings' menu, and select 'Set Data Output'.",
                 "Then select whatever data you want to view... the middle column selects data for graphical viewing.",
                 "Then fly around for awhile and then view the data with this menu item.", 0);
    return;
  }
  MACIBM_startwind(23, 1);
}

// Views 601..626: the check mark moves to the chosen view, and most outside views hide the panel.
void choose_view(int view) {
  // Runs over the whole range, gaps such as 604 and 611 included, so the old mark is cleared
  // without knowing which view had it.
  for (int id = 601; id <= 626; id++) MACIBM_check_menu(6, id, id == view);
  // Kept from before the change, because the panel needs redrawing only when it comes back from
  // hidden.
  const int was_hidden = usr.panel_hidden;
  usr.view_code = view;
  // The panel stays for the three forward views 601 to 603 and for 619; the side, rear and
  // remaining views hide it.
  usr.panel_hidden = !(view <= 603 || view == 619);
  if (view == 617) {
    // The eye is fixed at the aircraft's position of this moment, 20 off in x, and choosing the
    // view again places it anew. The axes change over: loc_z goes to the eye's y and loc_y to its
    // z.
    msc.spot_eye_x = static_cast<float>(flt.loc_x) + 20.0f;
    msc.spot_eye_z = static_cast<float>(flt.loc_y);
    msc.spot_eye_y = static_cast<float>(flt.loc_z);
  }
  set_mon(0, 0.0f);
  if (was_hidden && !usr.panel_hidden) MACIBM_invalwind(0);
}

void instructions(int id) {
  switch (id) {
    case 705:
      MACIBM_alert("The joystick or yoke will the operate ailerons and elevator. Rudder pedals will operate the rudder. "
                   "(Rudder will stay centered if you don't have pedals).",
                   "If you have a Thrust-Master throttle or a throttle wheel on your joystick, it will operate the "
                   "aircraft throttle.",
                   "If you have no joystick or yoke, the mouse will work instead... just click in the center of the "
                   "windshield to actviate mouse control.",
                   "Go to the 'Settings' menu and select 'Set Flight Mode...' to assign nosewheel steering.", 0);
      break;
    case 706:
      MACIBM_alert("Instructions are hardly needed. Just point and click to operate controls.",
                   "Click above radio frequency knobs to increase frequency, below them to decrease.",
                   "Click on the left and right side of the HSI OBS button to change the HSI OBS. Same with the "
                   "pressure-setting on the altimeter.",
                   "Just click the mouse wherever you want the throttle, flaps, etc to be to move them.", 0);
      break;
    case 707:
      MACIBM_alert("You never have to use the keyboard.",
                   "If you want to use the keyboard, equivalents are available for almost everything.",
                   "See the manual for a complete list of keyboard equivalents.",
                   "You can also hit all the keys listed in the view menu to select views.", 0);
      break;
    case 708:
      MACIBM_alert("Just hit the space bar to bring up the air traffic control menu.",
                   "Then point and click with the mouse to make your selection. (Selection in pulsing yellow "
                   "recommended).",
                   "Go to the 'Set Sound' option in the 'Settings' menu to select ATC audio output.",
                   "Spoken ATC needs the espeak-ng speech synthesiser installed on this machine; without it the "
                   "messages are shown as text.",
                   0);
      break;
    case 709:
      MACIBM_alert("Aviotra is part of a free suite of flight programs that you can build and run yourself.",
                   "If something goes wrong, note what you did, the aircraft and the place, and keep the file "
                   "'Aviotra.out'.",
                   "Starting with the 'Reset Preferences and Exit' command cures most trouble with settings.",
                   "Report problems to the people who gave you this copy, with those notes attached.", 0);
      break;
    default: break;
  }
}

struct window_command {
  int id, window;
};
// These commands need nothing but their window opened, so they have no branch in handlemenu. Two
// ids may share a window, as 313 and 508 both open window 4.
constexpr window_command WINDOW_COMMANDS[] = {
    {309, 1},  {310, 2},  {313, 4},  {314, 5},  {322, 6},  {325, 7},  {401, 8},  {403, 9},  {405, 10},
    {406, 11}, {407, 12}, {408, 13}, {410, 14}, {411, 15}, {413, 16}, {414, 17}, {416, 18}, {417, 19},
    {418, 20}, {420, 21}, {422, 22}, {507, 25}, {508, 4}};

}  // namespace

void set_up_menus() {
  // An id is the menu number times 100 plus the item's position, counting separators: the line
  // after Open Aircraft takes 202, so Load Situation is 203. handlemenu tests these numbers as
  // literals, so moving an item means changing both.
  MACIBM_create_menu(2, "File");
  item(2, 201, "Open Aircraft", 'O');
  separator(2);
  item(2, 203, "Load Situation");
  item(2, 204, "Save Situation");
  separator(2);
  item(2, 206, "Exit", 'x');

  MACIBM_create_menu(3, "Location");
  // The arguments are the parent menu, the submenu's own number and its position in the parent,
  // separators counted. Submenus 9 to 13 get no items in this function. The navaid ids follow the
  // same numbering: submenu 12 holds 1201 on, submenu 13 holds 1301 on.
  MACIBM_create_submenu(3, 9, 1, "Takeoff");
  separator(3);
  MACIBM_create_submenu(3, 10, 3, "VFR Final");
  MACIBM_create_submenu(3, 11, 4, "ILS Final");
  separator(3);
  MACIBM_create_submenu(3, 12, 6, "Over VOR");
  MACIBM_create_submenu(3, 13, 7, "Over NDB");
  separator(3);
  item(3, 309, "Airport ID...");
  item(3, 310, "Airport Name...");
  item(3, 311, "Enroute...");
  item(3, 312, "Local VR...");
  item(3, 313, "World Map...");
  item(3, 314, "Lat-Lon...");
  separator(3);
  MACIBM_create_submenu(3, 14, 16, "Favorites");
  separator(3);
  item(3, 318, "Frigate App");
  item(3, 319, "Carrier App");
  item(3, 320, "Catshot");
  separator(3);
  item(3, 322, "Find Me");
  item(3, 323, "Get Me Lost");
  separator(3);
  item(3, 325, "Find Apt ID");
  // handlemenu matches each of these ids to its airport code, so a new favourite needs a line
  // there too.
  item(14, 1401, "San Bernardino");
  item(14, 1402, "Thermal");
  item(14, 1403, "Burke Lakefront");
  item(14, 1404, "Merrill C Meigs");

  MACIBM_create_menu(4, "Settings");
  item(4, 401, "Set Data Output...", 'D');
  separator(4);
  item(4, 403, "Set Time Of Day...", 'T');
  separator(4);
  item(4, 405, "Set Weather Space...", 'a');
  item(4, 406, "Set Weather Atmosphere...", 'm');
  item(4, 407, "Set Weather Ground...", 'G');
  item(4, 408, "Set Weather Water...", 'r');
  separator(4);
  item(4, 410, "Set Flight Mode...", 'F');
  item(4, 411, "Set Joystick Options...", 'J');
  separator(4);
  item(4, 413, "Set Fuel Load...", 'L');
  item(4, 414, "Set Weights...", 'W');
  separator(4);
  item(4, 416, "Set Realistic Reliability...", 'R');
  item(4, 417, "Set Instrument Reliability...", 'I');
  item(4, 418, "Set Equipment Reliability...", 'y');
  separator(4);
  item(4, 420, "Set Sound...", 'S');
  separator(4);
  item(4, 422, "Set Warnings...", 'n');

  MACIBM_create_menu(5, "Output");
  item(5, 501, "Graphic Flight Record", 'p');
  separator(5);
  item(5, 503, "Low Enroute", 'E');
  item(5, 504, "Local Virtual-World", 'V');
  item(5, 505, "Weather Radar Map", 'h');
  item(5, 506, "3-D Flight-Path", '3');
  item(5, 507, "Isometric Region", 'c');
  item(5, 508, "World Map", 'W');
  // This line takes position 509, so entries added after it start at 510, where handlemenu expects
  // the airport charts.
  separator(5);

  MACIBM_create_menu(6, "View");
  // Rows with id 0 are dividing lines. The bracketed keys are only text: the keys themselves work
  // through handle_simkey, so a changed label needs its partner changed there. QQ and QQQ stand
  // for repeated presses along the ring.
  static const struct {
    int id;
    const char* label;
  } views[] = {{601, "[W] Forwards"},      {602, "[S] Down 4 Deg"},     {603, "[X] Down 8 Deg"},
               {0, "-"},                   {605, "[Q] Left 45 Deg"},    {606, "[E] Right 45 Deg"},
               {607, "[QQ] Left 90 Deg"},  {608, "[EE] Right 90 Deg"},  {609, "[QQQ] Left 135 Deg"},
               {610, "[EEE] Right 135 Deg"}, {0, "-"},                  {612, "[Z] Backwards"},
               {0, "-"},                   {614, "[V] Satellite"},      {615, "[T] Control Tower"},
               {616, "[#] On Runway"},     {617, "[@] Spot View"},      {0, "-"},
               {619, "[A] Chase"},         {620, "[C] Circling"},       {621, "[|] Free: Arrow Keys Rotate"},
               {622, "[R] Above 40 Deg"},  {623, "[F] Above 10 Deg"},   {0, "-"},
               {625, "[_] Full-Screen With HUD"}, {626, "[+] Full-Screen Without HUD"}, {0, "-"},
               {628, "[=] Zoom In"},       {629, "[-] Zoom Out"},       {0, "-"},
               {631, "[,] Light-Amplification"}};
  for (const auto& v : views) item(6, v.id, v.label);

  MACIBM_create_menu(7, "Special");
  item(7, 701, "Cycle Dump");
  separator(7);
  item(7, 703, "Reset Preferences and Exit");
  separator(7);
  item(7, 705, "Instructions: Flight Controls");
  item(7, 706, "Instructions: Cockpit");
  item(7, 707, "Instructions: Keyboard");
  item(7, 708, "Instructions: Air Traffic Control");
  item(7, 709, "Instructions: Tech Support");
  separator(7);
  item(7, 711, "Report Logged Time on Exit");

  MACIBM_create_menu(8, "About");
  item(8, 801, "About", 'A');
}

void handlemenu(int id) {
  // Copies taken while pln still names the loaded aircraft, for open_aircraft to put back.
  char file_in[PLN_NAME_LEN], path_in[PLN_NAME_LEN];
  std::snprintf(file_in, sizeof file_in, "%s", pln.C_file);
  std::snprintf(path_in, sizeof path_in, "%s", pln.C_path);

  // The region lists may change while the windows close: a list command is read first, and
  // dropped when the lists it was chosen from are gone.
  const place_command place = decode_place(id);
  // The region's corner from before the windows close; a difference afterwards shows that another
  // region was loaded.
  const int lat0 = geo.lat0, lon0 = geo.lon0;
  // Window 0 stays open. This runs for every command, so a view or zoom key from handle_simkey
  // closes the other windows as well.
  for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
  const bool region_changed = geo.lat0 != lat0 || geo.lon0 != lon0;

  // last_apt is an index, so the count is one more, and a region without airports gives 0. With
  // last_apt 2 there are 3 charts, ids 510 to 512, and 511 + 3 = 514 clears the path.
  const int charts = geo.last_apt >= 0 ? geo.last_apt + 1 : 0;
  for (const window_command& w : WINDOW_COMMANDS)
    if (id == w.id) MACIBM_startwind(w.window, 1);

  if (id == 801) MACIBM_aboutalert();
  else if (id == 201) open_aircraft(file_in, path_in);
  else if (id == 203) load_situation();
  else if (id == 204) save_situation();
  else if (id == 206) exit_simulation();
  else if (place.kind == 1 && !region_changed) {
    // The start's kind, airport and runway end are stored before set_fltvars is called with
    // START_AIRPORT.
    msc.start_kind = place.start_kind;
    msc.start_apt = place.apt;
    msc.start_end = place.end;
    set_fltvars(START_AIRPORT);
    MACIBM_invalwind(0);
  } else if (place.kind == 2 && !region_changed) {
    start_over_navaid(place.nav);
  } else if (id == 311 || id == 312) {
    // Window 3 serves several maps and chart_map tells which, so it is set before the window
    // opens. Items 311 and 312 give the same maps as 503 and 504 in the Output menu.
    msc.chart_map = id == 311 ? 503 : 504;
    MACIBM_startwind(3, 1);
  } else if (id >= 1401 && id <= 1499) {
    // An id up to 1499 without a line here only redraws the main window.
    if (id == 1401) gotofield("KSBD", 0);
    if (id == 1402) gotofield("KTRM", 0);
    if (id == 1403) gotofield("KBKL", 0);
    if (id == 1404) gotofield("KCGX", 1);
    MACIBM_invalwind(0);
  } else if (id >= 318 && id <= 320) {
    set_fltvars(id == 318 ? START_FRIGATE_APP : id == 319 ? START_CARRIER_APP : START_CATAPULT);
    MACIBM_invalwind(0);
  } else if (id == 323) {
    get_me_lost();
  } else if (id == 501) {
    graphic_flight_record();
  } else if (id >= 503 && id <= 505) {
    msc.chart_map = id;
    MACIBM_startwind(3, 1);
  } else if (id == 506) {
    start_movie();
  } else if (id >= 510 && id < 510 + charts) {
    // 999 lies outside the map ids 503 to 505 and marks a single airport's chart. menu_apt turns
    // the position in the menu into the airport's index.
    msc.chart_map = 999;
    msc.chart_apt = menu_apt[id - 510];
    // Room for the name, the id, a space, two brackets and the final zero, with some to spare;
    // snprintf cuts anything longer.
    char title[NAME_LEN + ID_LEN + 8];
    std::snprintf(title, sizeof title, "%s (%s)", apt_name[msc.chart_apt], apt_id[msc.chart_apt]);
    MACIBM_startwind(26, 1);
    // The title is set after the window has been started, since it depends on the airport chosen.
    set_win_title(26, title);
  } else if (id == 511 + charts) {
    clear_path();
  } else if (id >= 601 && id <= 626) {
    choose_view(id);
  } else if (id == 628 || id == 629) {
    // The two factors are reciprocals, and the -1 sets these calls apart from the set_mon(0, 0.0f)
    // that choose_view makes.
    set_mon(-1, id == 628 ? 2.0f : 0.5f);
  } else if (id == 631) {
    // The flag is flipped first, so the check mark shows the new state; item 711 works the same
    // way.
    scn.lamp = !scn.lamp;
    MACIBM_check_menu(6, 631, scn.lamp);
  } else if (id == 701) {
    usr.dump_req = 1;
    MACIBM_alert("I will dump all the data for the next cycle of Aviotra to the file 'Aviotra.out'.",
                 "This will include all the angles of attack, forces, velocities, etc. for this instant in time.",
                 "Quit Aviotra and open the file Aviotra.out' with a word processor to read the resultant file.",
                 "Be sure to turn off text-wrapping in your word processor or allow very wide text area for the "
                 "file to look right.",
                 0);
  } else if (id == 703) {
    reset_prefs_and_exit();
  } else if (id >= 705 && id <= 709) {
    instructions(id);
  } else if (id == 711) {
    msc.note_time = !msc.note_time;
    MACIBM_check_menu(7, 711, msc.note_time);
  }
}
