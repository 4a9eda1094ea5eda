#include "country_data.h"

#include <cmath>
#include <string>

#include "HL_FILE_dat.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_con.h"
#include "region.h"

float apt_twr_lat[APT_MAX];
float apt_twr_lon[APT_MAX];
float apt_twr_y[APT_MAX];

namespace {

// What a sound record holds. Latitudes stop short of the poles, where a degree of longitude has
// no length; elevations in feet from the Dead Sea shore to above Everest.
constexpr float LAT_LIMIT = 89.5f;
constexpr float LON_LIMIT = 180.0f;
constexpr float ELEV_MIN_FT = -2000.0f, ELEV_MAX_FT = 30000.0f;
constexpr int RWY_LEN_MAX_FT = 60000, RWY_WIDTH_MAX_FT = 2000;

bool on_globe(float lat, float lon) { return std::fabs(lat) <= LAT_LIMIT && std::fabs(lon) <= LON_LIMIT; }
bool elevation_ok(float z) { return z >= ELEV_MIN_FT && z <= ELEV_MAX_FT; }

// Why airport n (feet, as read) cannot be used; empty when it can.
std::string airport_fault(int n) {
  if (apt_type[n] != 1) return "not an airport record";
  if (!on_globe(apt_lat[n][0], apt_lon[n][0])) return "runway 0 lies off the globe";
  if (!elevation_ok(apt_z[n])) return "elevation out of range";
  for (int r = 0; r < RWY_MAX; r++) {
    if (!intrange(apt_len[n][r], 0, RWY_LEN_MAX_FT) || !intrange(apt_width[n][r], 0, RWY_WIDTH_MAX_FT))
      return "runway size out of range";
    if (apt_len[n][r] > 0 && !on_globe(apt_lat[n][r], apt_lon[n][r])) return "a runway lies off the globe";
  }
  return std::string();
}

std::string navaid_fault(int n) {
  if (!intrange(nav_type[n], 2, 9)) return "unknown navaid type";
  if (!on_globe(nav_lat[n], nav_lon[n])) return "position off the globe";
  if (!elevation_ok(nav_z[n])) return "elevation out of range";
  return std::string();
}

// A record with no fault is kept; otherwise it is left out with a line in "Error.out".
bool kept(const char* file, const char* id, const std::string& why) {
  if (why.empty()) return true;
  err << file << ": record " << id << " left out: " << why << std::endl;
  return false;
}

bool keep_airport(int n) { return kept("apt_dat", apt_id[n], airport_fault(n)); }
bool keep_navaid(int n) { return kept("nav_dat", nav_id[n], navaid_fault(n)); }

// Three runway widths to the left of runway 0's midpoint, looking along its heading (metres).
void place_tower(int n) {
  const float nm = con.mtrstonm;
  const float s = isin(apt_hdng[n][0]);
  const float c = icos(apt_hdng[n][0]);
  const float w = static_cast<float>(apt_width[n][0]);
  const int lat_whole = static_cast<int>(std::trunc(apt_lat[n][0]));
  apt_twr_lat[n] = w * s * nm * 3 / 60 + apt_lat[n][0];
  apt_twr_lon[n] = apt_lon[n][0] - w * c * nm * 3 / (icos(lat_whole < 0 ? -lat_whole : lat_whole) * 60);
  apt_twr_y[n] = apt_z[n] + 27;
}

// The library reader's findings in this program's words; a damaged file (soft reading only)
// keeps what was read before the damage.
void word_dat_result(const dat_result& got, const std::string& path, const char* too_many) {
  if (got.status == DAT_NOT_OPENED)
    MACIBM_exitalert("I am unable to access a nav or airport data file!", "The path I am looking at is as follows:",
                     path.c_str(), "Make sure the file listed above is available in the path listed above!");
  if (got.status == DAT_FAILED_AFTER_VERSION)
    MACIBM_exitalert("Error reading in global data file after version-scan!", "", "", "");
  if (got.status == DAT_TOO_MANY) MACIBM_numberexitalert(too_many, got.count);
}

}  // namespace

void read_country_data() {
  const std::string apt_path = ap_dir(DATA_FOLDER, "apt_dat");
  const dat_result apts = read_apt_dat({apt_path.c_str(), dat_units::metres, keep_airport, nullptr});
  word_dat_result(apts, apt_path, "Too many airports in world database!");
  for (int n = 0; n < apts.count; n++) place_tower(n);
  geo.apt_last = apts.count - 1;

  const std::string nav_path = ap_dir(DATA_FOLDER, "nav_dat");
  const dat_result navs = read_nav_dat({nav_path.c_str(), dat_units::metres, keep_navaid, nullptr});
  word_dat_result(navs, nav_path, "Too many navs in world database!");
  // The end mark stays in the slot behind the last navaid until the carrier's radios take it.
  nav_type[navs.count] = navs.status == DAT_READ ? DAT_END_MARK : 0;
  geo.nav_last = navs.count - 1 + 2;
}

void init_country_data() {
  read_country_data();
  // Every position, region and start is taken from an airport: without one nothing can start.
  if (geo.apt_last < 0)
    MACIBM_exitalert("There is no usable airport in the airport database!",
                     "Every record of \"apt_dat\" was left out; \"Error.out\" says why.",
                     ap_dir(DATA_FOLDER, "apt_dat").c_str(), "Put back a good \"apt_dat\" file and start again.");
}
