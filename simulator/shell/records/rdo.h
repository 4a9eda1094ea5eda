// The radio stack: received stations, deviations, frequencies, selectors and the GPS.
// Receiver indices: 0 NAV1, 1 NAV2, 2 COM1, 3 COM2, 4 ADF, 5 GPS.
#pragma once

struct radiostruct {
  float nav_x[2], nav_z[2], nav_elev[2];  // received localizer or VOR
  float gs_x[2], gs_z[2], gs_elev[2];     // received glideslope
  float ndb_x, ndb_z;
  float nav_course[2];
  int nav_kind[2];     // 0 localizer, 3 localizer with glideslope, 9 VOR
  float nav_dev[2];
  float gs_dev[2];
  int nav_flag[2];
  float gps_crs, gps_brg, gps_dist;
  float nav_vol[2];    // NAV1/NAV2 audio volume
  int com_mhz[2];      // 118..134
  int com_khz[2];      // hundredths 0..95
  int nav_mhz[2];      // 108..117
  int nav_khz[2];      // hundredths 0..95
  int adf_dig[3];      // 0..9 each
  int xpdr_dig[4];     // 0..7 each
  int rec[6];          // reception flag per receiver
  char ident[5][4];    // received identifiers, not terminated
  float obs[2];        // OBS1/OBS2 (degrees magnetic)
  int hdg_bug;
  int dme_mode;        // 0 NAV1, 1 NAV2
  int ident_sel;       // whose morse identifier is heard, 0..4
  int gps_mode;        // 1 airport, 2 NDB, 3 VOR
  int gps_cursor;
  int gps_index;       // GPS target in the airport table (mode 1) or the navaid table
  int gps_code[4];     // identifier letters as character codes 0..36
  int gps_apt_index, gps_vor_index, gps_ndb_index;  // last target of each mode
  float gps_lat, gps_lon;
};
extern radiostruct rdo;
