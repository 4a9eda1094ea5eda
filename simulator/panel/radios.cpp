// Navigation-radio reception: which station NAV1, NAV2 and the ADF hear, and the GPS target.
// Reception is the nearest station of the kind on the tuned frequency within a range that grows
// with altitude, measured plainly in degrees of latitude and longitude.
#include <cmath>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "local_coords.h"
#include "panel.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"

namespace {

constexpr int NAV_NDB = 2, NAV_VOR = 3, NAV_LOC1 = 4, NAV_LOC2 = 5, NAV_GS = 6;
constexpr float NONE_YET = 9.9e9f;

// Usable range (degrees) at altitude h (m): a straight line through its values at 0 and 30000 ft.
float usable_range(float h, float at_0ft, float at_30000ft) {
  // A localizer's range is 4/9 of a degree at 0 ft and 1 degree at 15000 ft; the line goes on
  // growing above 30000 ft.
  const float feet = h * con.mtrstoft;
  return at_0ft + (at_30000ft - at_0ft) * feet / 30000.0f;
}

void take_station(int w, int n, int kind) {
  rdo.rec[w] = 1;
  rdo.nav_x[w] = x_with_latlon(nav_lat[n], nav_lon[n]);
  rdo.nav_z[w] = y_with_lat(nav_lat[n]);
  rdo.nav_elev[w] = nav_z[n];  // metres since the database load
  rdo.nav_kind[w] = kind;
  std::memcpy(rdo.ident[w], nav_id[n], 4);
}

// Three passes, each with its own nearest. Localizers come before glideslopes because take_station
// sets their kind to 0 and the glideslope pass then raises it to 3; a VOR comes last and replaces
// what was taken before.
void tune_nav(int w) {
  const float h = flt.h;
  const float loc_range = usable_range(h, 4.0f / 9.0f, 14.0f / 9.0f);
  const float vor_range = usable_range(h, 8.0f / 9.0f, 28.0f / 9.0f);
  const int f1 = rdo.nav_mhz[w], f2 = rdo.nav_khz[w];
  const int last = last_navaid();
  // Only the flag is cleared: without a match, position and ident stay those of the station heard
  // last.
  rdo.rec[w] = 0;

  float nearest = NONE_YET;
  for (int n = 0; n <= last; n++) {
    if (nav_type[n] != NAV_LOC1 && nav_type[n] != NAV_LOC2) continue;
    const float x = x_with_latlon(nav_lat[n], nav_lon[n]), z = y_with_lat(nav_lat[n]);
    // On course 90 a bearing of 100 is 10 off and heard, while 270 is 180 off. Tested before
    // check_nav, which lowers nearest on each match, so a station dropped here cannot shut out one
    // farther off.
    const float off = fltwrap(static_cast<float>(true_bearing_to(x, z)) - static_cast<float>(nav_hdng[n]), -180, 180);
    if (off < -90 || off > 90) continue;  // behind the localizer
    if (!check_nav(n, f1, f2, &nearest, loc_range)) continue;
    take_station(w, n, 0);
    rdo.nav_course[w] = static_cast<float>(nav_hdng[n]);
  }

  nearest = NONE_YET;
  for (int n = 0; n <= last; n++) {
    if (nav_type[n] != NAV_GS) continue;
    if (!check_nav(n, f1, f2, &nearest, loc_range)) continue;
    // The aircraft must fly within 90 degrees of the glideslope's heading: 100 passes against 90,
    // 270 does not.
    const int diff = intwrap(round(flt.psi) - nav_hdng[n], -179, 180);
    if (std::abs(diff) >= 90) continue;
    rdo.gs_x[w] = x_with_latlon(nav_lat[n], nav_lon[n]);
    rdo.gs_z[w] = y_with_lat(nav_lat[n]);
    rdo.gs_elev[w] = nav_z[n];
    rdo.nav_kind[w] = 3;
  }

  nearest = NONE_YET;
  for (int n = 0; n <= last; n++) {
    if (nav_type[n] != NAV_VOR) continue;
    if (!check_nav(n, f1, f2, &nearest, vor_range)) continue;
    take_station(w, n, 9);
  }
}

void tune_adf() {
  const float ndb_range = usable_range(flt.h, 4.0f / 9.0f, 14.0f / 9.0f);
  // Digits 3, 6 and 2 give 362. The -1 passed below leaves the second frequency part unchecked.
  const int khz = 100 * rdo.adf_dig[0] + 10 * rdo.adf_dig[1] + rdo.adf_dig[2];
  const int last = last_navaid();
  rdo.rec[4] = 0;
  float nearest = NONE_YET;
  for (int n = 0; n <= last; n++) {
    if (nav_type[n] != NAV_NDB) continue;
    if (!check_nav(n, khz, -1, &nearest, ndb_range)) continue;
    rdo.rec[4] = 1;
    rdo.ndb_x = x_with_latlon(nav_lat[n], nav_lon[n]);
    rdo.ndb_z = y_with_lat(nav_lat[n]);
    std::memcpy(rdo.ident[4], nav_id[n], 4);
  }
}

void tune_gps() {
  // An index from an old preferences file may point past the tables: such a target is not used.
  if (rdo.gps_mode == 1) {
    if (!intrange(rdo.gps_index, 0, last_airport()) || apt_type[rdo.gps_index] != 1) return;
    rdo.gps_lat = apt_lat[rdo.gps_index][0];
    rdo.gps_lon = apt_lon[rdo.gps_index][0];
  } else {
    if (!intrange(rdo.gps_index, 0, last_navaid()) || nav_type[rdo.gps_index] != rdo.gps_mode) return;
    rdo.gps_lat = nav_lat[rdo.gps_index];
    rdo.gps_lon = nav_lon[rdo.gps_index];
  }
  // The course is fixed once, as the bearing when a new target is taken. A target refused above
  // leaves gps_changed set, so the next usable one still gets its course.
  if (pnl.gps_changed) {
    get_gps_data(&rdo.gps_brg, &rdo.gps_dist);
    rdo.gps_crs = rdo.gps_brg;
    pnl.gps_changed = 0;
  }
}

}  // namespace

// An empty table gives -1, so loops up to it do not run; the upper limit keeps indices inside the
// arrays.
int last_navaid() { return intlim(geo.nav_last, -1, NAV_MAX - 1); }
int last_airport() { return intlim(geo.apt_last, -1, APT_MAX - 1); }

// The east offset goes first, so 0 is north and 90 east; the result runs from -180 to 180.
double true_bearing_to(float x, float z) {
  return std::atan2(static_cast<double>(x) - flt.loc_x, static_cast<double>(z) - flt.loc_y) * 180.0 /
         3.14159265358979323846;
}

int check_nav(int n, int f1, int f2, float* minrange, float max_usable_range) {
  if (n < 0 || n >= NAV_MAX) return 0;
  if (f1 >= 0 && nav_f1[n] != f1) return 0;
  if (f2 >= 0 && nav_f2[n] != f2) return 0;
  const float dlat = nav_lat[n] - flt.lat, dlon = nav_lon[n] - flt.lon;
  const float distance = std::sqrt(dlat * dlat + dlon * dlon);
  // Negated so that NaN is rejected too; at equal distance the station found first stays.
  if (!(distance < max_usable_range) || !(distance < *minrange)) return 0;
  *minrange = distance;
  return 1;
}

void setnav(int w) {
  switch (w) {
    case 0:
    case 1:
      tune_nav(w);
      break;
    case 4:
      tune_adf();
      break;
    case 5:
      tune_gps();
      break;
    default:
      break;
  }
}
