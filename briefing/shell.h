// Stormsmith's own records and procedures: the briefing request, the table of weather reports
// kept for the airports of the database, and the screen that picks the flight.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "plat_msg.h"

struct miscstruct {
  int mx, my;     // mouse position in the window
  int mousedown;  // a button is held
  int mousedrag;  // it has been held for more than 0.5 s
  // A press not yet served by the main loop, and where it was: a click whose release comes
  // before the loop's next pass still counts.
  int pressed, press_x, press_y;
};
extern miscstruct msc;

struct briefstruct {
  int dep;                        // departure airport slot
  int arr;                        // destination airport slot
  char plane_path[PATH_CAP];      // full path of the chosen aircraft file, whole
  char plane_name[PATH_CAP];      // its file name; "Unselected.acf" until one is chosen
  float alt;                      // cruise altitude in feet, as entered
  float Vcruise;                  // cruise speed from the aircraft file; 0 until one is chosen
  char plane_tailnum[TITLE_LEN];  // the aircraft's tail number
  float dep_ztime;                // departure time, hours * 100 + minutes (zulu)
};
extern briefstruct bri;

// The reports kept: one slot per report whose station is an airport of the database.
inline constexpr int WXR_MAX = 1500;
extern char wxr_id[WXR_MAX + 1][5];  // one spare slot: a line is read into slot n before it is matched
extern char wxr_name[WXR_MAX + 1][NAME_LEN];
extern float wxr_lat[WXR_MAX + 1], wxr_lon[WXR_MAX + 1];
extern float wxr_z_time[WXR_MAX + 1];  // hours * 100 + minutes
extern int wxr_cld_type[WXR_MAX + 1];
extern float wxr_cld_base[WXR_MAX + 1], wxr_cld_tops[WXR_MAX + 1];
extern float wxr_vis[WXR_MAX + 1];  // metres
extern int wxr_obs_vis[WXR_MAX + 1], wxr_obs_den[WXR_MAX + 1];
extern float wxr_temp[WXR_MAX + 1], wxr_dewp[WXR_MAX + 1];
extern float wxr_wnd_dir[WXR_MAX + 1], wxr_wnd_spd[WXR_MAX + 1], wxr_wnd_gus[WXR_MAX + 1];
extern float wxr_baro[WXR_MAX + 1];
extern int apt_apt_max;  // airports loaded
extern int wxr_apt_max;  // reports kept

inline constexpr int CMD_EXIT = 201, CMD_ABOUT = 301;
inline constexpr const char* WEATHER_FILE_NAME = "WORLD.rwx";

int WinMain(int hinst, int hprevinst, const char* cmdline, int show);
void handlemenu(int item);
// One pass of the main loop: messages, the press and drag state, the wait, the screen.
void main_loop_pass();
void update_screen(int repeating);

// Loading (brief_data.cpp).
void init_data();
// The airports of the database file at path (fatal when it cannot be read).
void load_airport_file(const char* path);
// The reports of the weather file at path, matched to the loaded airports; sets dep_ztime.
// Returns 0 when the file cannot be opened (nothing changes then).
int load_weather_file(const char* path);
// load_weather_file, or the end of the program: a missing file with the message that asks for
// it, a file that is there but cannot be read (a folder, a pipe, its permissions) with the reason.
void load_weather_file_or_end(const char* path);
// Reads the tail number and the cruise speed from the aircraft file at path by line position.
// A file that cannot be read is reported and changes nothing; returns 1 when read.
int read_plane_for_briefing(const char* path);

// Composition (brief_text.cpp).
void gen_rep();
// Builds the request and the four paragraphs without drawing them.
void compose_briefing(std::string& request, std::string paragraphs[4]);
void spit_a_field(std::string& string, int index);
// The stations the paragraphs speak of: the report nearest the departure and the three
// destination slots.
void choose_stations(int* dep_report, int dest_reports[3]);
// Splits text into at most max_lines lines of at most `width` characters, at blanks (a word
// longer than a line is broken); what does not fit is left out.
std::vector<std::string> wrap_lines(const std::string& text, int width, int max_lines);
