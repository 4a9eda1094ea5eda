// The airport and navaid tables every program shares (static, zero at start).
//
// Units. The database files hold feet. The simulator reads them in metres (dat_units::metres of
// HL_FILE_dat.h) and every simulator consumer takes metres; the scenery editor and the briefing
// program keep feet (dat_units::feet), so that what the editor saves is what it read.
#pragma once

inline constexpr int APT_MAX = 10000;  // airports
inline constexpr int RWY_MAX = 3;      // runways per airport
inline constexpr int NAV_MAX = 20000;  // navaid slots
inline constexpr int ID_LEN = 5;       // 4-character identifier and terminator
inline constexpr int NAME_LEN = 40;    // name buffer; at most 38 characters are read back

extern int apt_type[APT_MAX];            // 1 = airport, other values a free slot
extern float apt_lat[APT_MAX][RWY_MAX];  // degrees, north positive
extern float apt_lon[APT_MAX][RWY_MAX];  // degrees, east positive
extern int apt_num[APT_MAX][RWY_MAX];    // painted runway number
extern char apt_lr[APT_MAX][RWY_MAX];    // 'L', 'R' or 'x'
extern int apt_hdng[APT_MAX][RWY_MAX];   // degrees 0..359
extern int apt_len[APT_MAX][RWY_MAX];    // ft; whole m in the simulator
extern int apt_width[APT_MAX][RWY_MAX];  // ft; whole m in the simulator
extern int apt_lite[APT_MAX][RWY_MAX];   // lights code (code_to_lgts)
extern float apt_z[APT_MAX];             // elevation: ft; m in the simulator
extern int apt_twr[APT_MAX];             // 1 with a control tower
extern char apt_id[APT_MAX][ID_LEN];
extern char apt_name[APT_MAX][NAME_LEN];

// Navaid kinds: 2 NDB, 3 VOR, 4 and 5 localizers, 6 glideslope, 7 8 9 marker beacons.
extern int nav_type[NAV_MAX];
extern float nav_lat[NAV_MAX], nav_lon[NAV_MAX];  // degrees
extern float nav_z[NAV_MAX];                      // elevation: ft; m in the simulator
extern int nav_f1[NAV_MAX], nav_f2[NAV_MAX];      // frequency whole part and hundredths
extern int nav_hdng[NAV_MAX];                     // degrees 0..359
extern char nav_id[NAV_MAX][ID_LEN];
extern char nav_name[NAV_MAX][NAME_LEN];
extern int nav_inreg[NAV_MAX];  // 1 inside the loaded terrain region (set by the simulator)

// Looking a record up by its identifier (the first four characters compared). The database may
// hold one identifier more than once, so the caller says which match it takes.
enum class id_match {
  first,  // the lowest index
  last,   // the highest index
};
// The airport (or navaid) among slots 0..last (bounded by the table) whose identifier is id; -1
// when none is.
int find_airport_by_id(const char* id, int last, id_match which);
int find_navaid_by_id(const char* id, int last, id_match which);
