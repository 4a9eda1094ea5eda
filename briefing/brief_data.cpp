// Stormsmith's loading: the airports of the database, the hourly reports of the weather file
// matched to them, and what the briefing takes from an aircraft file.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_FILE_dat.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_wxr.h"
#include "HL_MNW.h"
#include "HL_TYPES_pln.h"
#include "plat_sys.h"
#include "shell.h"

char wxr_id[WXR_MAX + 1][5];
char wxr_name[WXR_MAX + 1][NAME_LEN];
float wxr_lat[WXR_MAX + 1], wxr_lon[WXR_MAX + 1];
float wxr_z_time[WXR_MAX + 1];
int wxr_cld_type[WXR_MAX + 1];
float wxr_cld_base[WXR_MAX + 1], wxr_cld_tops[WXR_MAX + 1];
float wxr_vis[WXR_MAX + 1];
int wxr_obs_vis[WXR_MAX + 1], wxr_obs_den[WXR_MAX + 1];
float wxr_temp[WXR_MAX + 1], wxr_dewp[WXR_MAX + 1];
float wxr_wnd_dir[WXR_MAX + 1], wxr_wnd_spd[WXR_MAX + 1], wxr_wnd_gus[WXR_MAX + 1];
float wxr_baro[WXR_MAX + 1];
int apt_apt_max;
int wxr_apt_max;

namespace {

constexpr float MPH_TO_KNOTS = 0.868976f;  // statute miles per nautical mile

// Seconds of the day as hours * 100 + minutes (no wrap at 24 hours).
float seconds_to_hhmm(float seconds) {
  const int whole = static_cast<int>(fltlim(seconds, -1e8f, 1e8f));
  const int hours = whole / 3600;
  const int minutes = whole / 60 - 60 * hours;
  return static_cast<float>(hours * 100 + minutes);
}

// Decodes one report into slot n, its station identifier already there.
void decode_into_slot(int n, const char* text) {
  wxr_z_time[n] = wxr_lat[n] = wxr_lon[n] = -99.0f;
  wxr_cld_base[n] = wxr_cld_tops[n] = wxr_vis[n] = -99.0f;
  wxr_temp[n] = wxr_dewp[n] = wxr_wnd_dir[n] = wxr_wnd_spd[n] = wxr_wnd_gus[n] = wxr_baro[n] = -99.0f;
  wxr_cld_type[n] = wxr_obs_vis[n] = wxr_obs_den[n] = -99;
  decode_wxr(text, 0, &wxr_z_time[n], &wxr_cld_type[n], &wxr_cld_base[n], &wxr_cld_tops[n], &wxr_vis[n],
             &wxr_obs_vis[n], &wxr_obs_den[n], &wxr_temp[n], &wxr_dewp[n], &wxr_wnd_dir[n], &wxr_wnd_spd[n],
             &wxr_wnd_gus[n], &wxr_baro[n]);
}

// The first airport whose identifier is the slot's takes the report; the slot is then kept.
bool match_station(int n) {
  const int k = find_airport_by_id(wxr_id[n], apt_apt_max - 1, id_match::first);
  if (k < 0) return false;
  wxr_lat[n] = apt_lat[k][0];
  wxr_lon[n] = apt_lon[k][0];
  std::memcpy(wxr_name[n], apt_name[k], NAME_LEN);
  wxr_name[n][NAME_LEN - 1] = 0;
  return true;
}

}  // namespace

void load_airport_file(const char* path) {
  const dat_result got = read_apt_dat({path, dat_units::feet, nullptr, nullptr});
  if (got.status == DAT_NOT_OPENED || got.status == DAT_FAILED_AFTER_VERSION)
    MACIBM_exitalert("I am unable to access a nav or airport data file!", "The path I am looking at is as follows:",
                     path, "Make sure the file listed above is available in the path listed above!");
  if (got.status == DAT_TOO_MANY) MACIBM_numberexitalert("Too many airports in world database!", got.count);
  apt_apt_max = got.count;
}

int load_weather_file(const char* path) {
  std::string text;
  if (!read_input_file(path, text)) return 0;
  std::size_t at = 0;
  // A byte-order mark some editors put first is no part of the first station's identifier.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  wxr_apt_max = 0;
  float basis = 0;
  while (at < text.size()) {
    // Line ends and blanks before an identifier are skipped, so CR, LF and CR LF files read alike.
    while (at < text.size() && (text[at] == '\r' || text[at] == '\n' || text[at] == ' ' || text[at] == '\t')) at++;
    if (at + 4 > text.size()) break;
    const int n = wxr_apt_max;
    if (n >= WXR_MAX)
      MACIBM_exitalert("Too many reporting stations!",
                       "Call Velden Labs immediately... the number or reporting stations has exceeded expectations.",
                       "", "");
    std::memcpy(wxr_id[n], text.data() + at, 4);
    wxr_id[n][4] = 0;
    at += 4;
    if (at < text.size() && text[at] != '\r' && text[at] != '\n') at++;  // the separator
    // The report: up to the line end, at most WXR_TEXT_LEN - 1 characters, later ones taking the last place.
    char report[WXR_TEXT_LEN];
    int len = 0;
    while (at < text.size() && text[at] != '\r' && text[at] != '\n') {
      if (len < WXR_TEXT_LEN - 1)
        report[len++] = text[at];
      else
        report[WXR_TEXT_LEN - 2] = text[at];
      at++;
    }
    report[len] = 0;
    decode_into_slot(n, report);
    if (wxr_z_time[n] > 0) basis = wxr_z_time[n];
    wxr_z_time[n] = seconds_to_hhmm(wxr_z_time[n]);
    if (match_station(n)) wxr_apt_max++;
  }
  bri.dep_ztime = seconds_to_hhmm(basis + 1200.0f);
  return 1;
}

void init_data() {
  load_airport_file(ap_dir(DATA_FOLDER, "apt_dat").c_str());
  load_weather_file_or_end((std::string(app_path) + WEATHER_FILE_NAME).c_str());
}

void load_weather_file_or_end(const char* path) {
  if (load_weather_file(path)) return;
  const std::string why = input_file_refusal(path);
  // The file is named as it is on the disk, whatever its letter case; the name looked for when
  // nothing is there.
  const std::string found = plat_find_path(path);
  const std::string name = std::filesystem::path(found).filename().string();
  const char* const purpose =
      "This will allow me to give you a briefing, and Aviotra flights in real up-to-the-hour weather.";
  if (why == INPUT_FILE_MISSING) {
    const std::string first = "I have not detected the file '" + name + "' in the Aviotra folder! I am searching:";
    MACIBM_exitalert(first.c_str(), found.c_str(), purpose, "");
  }
  // The file is there: say what keeps it from being read.
  const std::string first = "I cannot read the weather file '" + name + "' in the Aviotra folder:";
  const std::string reason = "The file cannot be read: " + (why.empty() ? std::string("a read failed") : why) + ".";
  MACIBM_exitalert(first.c_str(), found.c_str(), reason.c_str(), purpose);
}

namespace {
constexpr float VNO_MAX = 999;

// Hullsmith opens only what the aircraft reader takes, and then shows a Vno beyond its three
// digits as 999; a file it cannot open is mended in its text, where the briefing reads Vno.
const char* vno_remedy(const char* path) {
  static planestruct whole;
  if (read_aircraft_file(path, &whole, ACF_FOR_DESIGN))
    return "Open it in Hullsmith, which shows that Vno as 999, and save it there.";
  return "Hullsmith cannot open this file either: correct its Vno in a text editor, or choose another aircraft.";
}
}  // namespace

int read_plane_for_briefing(const char* path) {
  if (!inf_open(path, FILE_TYPE_ANY, 35, 0)) {
    // The aircraft reader's own words for what is wrong: not readable, no aircraft file, another version.
    explain_aircraft_open_failure(path);
    alert_aircraft_file_error();
    return 0;
  }
  char tail[TITLE_LEN] = {};
  scan_soft_begin();
  for (int k = 0; k < 4; k++) rln(path);
  stringscan(tail, path, TITLE_LEN);
  // The line after the tail number names the airspeed unit of the speeds that follow.
  const int asi_units = intscan(path);
  for (int k = 0; k < 3; k++) rln(path);
  const float vno_as_written = fltscan(path);
  for (int k = 0; k < 24; k++) rln(path);
  const int entype = intscan(path);
  const bool cut_short = inf.eof();
  inf.close();
  const std::string why = scan_soft_message();
  const bool clean = scan_soft_end();
  if (!clean) {
    MACIBM_alert("This file does not have the shape of an aircraft file:", path,
                 cut_short ? "It is cut short: it ends before the lines the briefing reads." : why.c_str(),
                 cut_short ? why.c_str() : "", 0);
    return 0;
  }
  // The designer enters Vno with three digits: anything beyond is no aircraft's speed.
  if (!std::isfinite(vno_as_written) || vno_as_written < 0 || vno_as_written > VNO_MAX) {
    MACIBM_alert("The aircraft file could not be loaded:", path, "Its Vno is not a speed from 0 to 999 kt or mph.",
                 vno_remedy(path), 0);
    return 0;
  }
  // A design in miles per hour gives its Vno in mph; the time en route wants knots.
  const float vno = asi_units == 1 ? vno_as_written * MPH_TO_KNOTS : vno_as_written;
  std::memcpy(bri.plane_tailnum, tail, sizeof tail);
  float v = 0.75f * vno;
  if (entype == 1) v *= 1.1f;
  if (entype == 2) v *= 1.5f;
  if (entype == 3) v *= 2.0f;
  bri.Vcruise = v;
  return 1;
}
