// One line of the airport or navaid database, and the runway lights code.
#pragma once

// Lights kinds, numbered from 1 (none) per runway end.
inline constexpr int GLS_NONE = 1, GLS_VASI = 2, GLS_PAPI = 3;
inline constexpr int RWY_LIGHTS_NONE = 1, RWY_MIRL = 2, RWY_REIL = 3, RWY_RCLS = 4, RWY_TDZL = 5;
inline constexpr int APP_NONE = 1, APP_SSALR = 2, APP_SALS = 3, APP_ALSF1 = 4, APP_ALSF2 = 5, APP_ODALS = 6;

// Writes one airport line to ouf. The runway arguments are the three-element rows of one airport.
// Identifiers shorter than four characters are padded with blanks to four; names are cut to 38.
void dump_apt_line(int apt_type, const float* apt_lat, const float* apt_lon, const int* apt_num,
                   const char* apt_lr, const int* apt_hdng, const int* apt_len, const int* apt_width,
                   const int* apt_lite, float apt_z, int apt_twr, const char* apt_id, const char* apt_name);
// Reads the rest of an airport line from inf after the caller read the record type with
// intscanNOSN. id receives up to 4 characters (padding blanks removed), name up to 38. Headings are
// wrapped into 0..359. Returns 1 when the line read cleanly (0 only in soft reading, see
// scan_soft_begin; otherwise a failure ends the program with "File-scanning error!").
int scan_apt_line(float* apt_lat, float* apt_lon, int* apt_num, char* apt_lr, int* apt_hdng, int* apt_len,
                  int* apt_width, int* apt_lite, float* apt_z, int* apt_twr, char* apt_id, char* apt_name);
void dump_nav_line(int nav_type, float nav_lat, float nav_lon, float nav_z, int nav_f1, int nav_f2, int nav_hdng,
                   const char* nav_id, const char* nav_name);
int scan_nav_line(float* nav_lat, float* nav_lon, float* nav_z, int* nav_f1, int* nav_f2, int* nav_hdng,
                  char* nav_id, char* nav_name);

// Splits a lights code into the slope-indicator, runway-light and approach-light kinds of the
// runway's two ends; lgts_to_code packs them.
void code_to_lgts(int* gls, int* rwy, int* app, int code);
int lgts_to_code(const int* gls, const int* rwy, const int* app);
