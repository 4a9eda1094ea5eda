/*
 * Holds the airport and navaid tables as parallel arrays joined by slot index, and looks up a slot
 * in either through one shared linear search.
 */
#include "HL_TYPES_apt.h"

#include <cstring>

int apt_type[APT_MAX];
float apt_lat[APT_MAX][RWY_MAX];
float apt_lon[APT_MAX][RWY_MAX];
int apt_num[APT_MAX][RWY_MAX];
char apt_lr[APT_MAX][RWY_MAX];
int apt_hdng[APT_MAX][RWY_MAX];
int apt_len[APT_MAX][RWY_MAX];
int apt_width[APT_MAX][RWY_MAX];
int apt_lite[APT_MAX][RWY_MAX];
float apt_z[APT_MAX];
int apt_twr[APT_MAX];
char apt_id[APT_MAX][ID_LEN];
char apt_name[APT_MAX][NAME_LEN];

int nav_type[NAV_MAX];
float nav_lat[NAV_MAX], nav_lon[NAV_MAX];
float nav_z[NAV_MAX];
int nav_f1[NAV_MAX], nav_f2[NAV_MAX];
int nav_hdng[NAV_MAX];
char nav_id[NAV_MAX][ID_LEN];
char nav_name[NAV_MAX][NAME_LEN];
int nav_inreg[NAV_MAX];

namespace {

// Compares identifiers only and does not consult the type arrays, so an empty id matches a slot
// whose identifier is blank.
int find_by_id(const char (*ids)[ID_LEN], int slots, const char* id, int last, id_match which) {
  int found = -1;
  // The bound is inclusive: a caller with n filled slots passes n - 1, and a negative last gives
  // -1.
  for (int n = 0; n <= last && n < slots; n++) {
    if (std::strncmp(ids[n], id, ID_LEN - 1) != 0) continue;
    found = n;
    // With matches at slots 3 and 8 and a bound of 10, first stops at 3, while last scans on and
    // overwrites 3 with 8.
    if (which == id_match::first) break;
  }
  return found;
}

}  // namespace

int find_airport_by_id(const char* id, int last, id_match which) { return find_by_id(apt_id, APT_MAX, id, last, which); }
int find_navaid_by_id(const char* id, int last, id_match which) { return find_by_id(nav_id, NAV_MAX, id, last, which); }
