#include "country_data.h"

#include <cmath>
#include <string>

#include "HL_FILE_apt.h"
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

void log_skipped(const char* file, const char* id, const std::string& why) {
  err << file << ": record " << id << " left out: " << why << std::endl;
}

}  // namespace

int open_apt_nav_dat(const char* c_file) {
  std::string path = ap_dir(DATA_FOLDER, c_file);
  if (!inf_open(path.c_str(), FILE_TYPE_ANY, DAT_VERSION, 1))
    MACIBM_exitalert("I am unable to access a nav or airport data file!", "The path I am looking at is as follows:",
                     path.c_str(), "Make sure the file listed above is available in the path listed above!");
  if (!inf.good()) MACIBM_exitalert("Error reading in global data file after version-scan!", "", "", "");
  return intscan(c_file);
}

void read_country_data() {
  const float ft = con.fttomtrs;
  const float nm = con.mtrstonm;

  open_apt_nav_dat("apt_dat");
  int n = 0;
  for (;;) {
    int type = intscanNOSN("apt_dat");
    if (type == DAT_END_MARK || scan_soft_failed()) break;
    if (n >= APT_READ_MAX) MACIBM_numberexitalert("Too many airports in world database!", n);
    apt_type[n] = type;
    scan_apt_line(apt_lat[n], apt_lon[n], apt_num[n], apt_lr[n], apt_hdng[n], apt_len[n], apt_width[n], apt_lite[n],
                  &apt_z[n], &apt_twr[n], apt_id[n], apt_name[n]);
    if (scan_soft_failed()) {
      apt_type[n] = 0;  // half a record is no record
      break;
    }
    std::string why = airport_fault(n);
    if (!why.empty()) {
      log_skipped("apt_dat", apt_id[n], why);
      apt_type[n] = 0;  // the next record takes this slot
      continue;
    }
    for (int r = 0; r < RWY_MAX; r++) {
      apt_len[n][r] = static_cast<int>(std::trunc(apt_len[n][r] * ft));
      apt_width[n][r] = static_cast<int>(std::trunc(apt_width[n][r] * ft));
    }
    apt_z[n] = apt_z[n] * ft;
    // Three runway widths to the left of runway 0's midpoint, looking along its heading.
    float s = isin(apt_hdng[n][0]);
    float c = icos(apt_hdng[n][0]);
    float w = static_cast<float>(apt_width[n][0]);
    int lat_whole = static_cast<int>(std::trunc(apt_lat[n][0]));
    apt_twr_lat[n] = w * s * nm * 3 / 60 + apt_lat[n][0];
    apt_twr_lon[n] = apt_lon[n][0] - w * c * nm * 3 / (icos(lat_whole < 0 ? -lat_whole : lat_whole) * 60);
    apt_twr_y[n] = apt_z[n] + 27;
    n++;
  }
  inf.close();
  geo.apt_last = n - 1;

  open_apt_nav_dat("nav_dat");
  n = 0;
  for (;;) {
    nav_type[n] = intscanNOSN("nav_dat");
    // The end mark stays in the slot behind the last navaid until the carrier's radios take it.
    if (nav_type[n] == DAT_END_MARK || scan_soft_failed()) break;
    if (n >= NAV_READ_MAX) MACIBM_numberexitalert("Too many navs in world database!", n);
    scan_nav_line(&nav_lat[n], &nav_lon[n], &nav_z[n], &nav_f1[n], &nav_f2[n], &nav_hdng[n], nav_id[n], nav_name[n]);
    if (scan_soft_failed()) {
      nav_type[n] = 0;
      break;
    }
    std::string why = navaid_fault(n);
    if (!why.empty()) {
      log_skipped("nav_dat", nav_id[n], why);
      continue;  // the next record takes this slot
    }
    nav_z[n] = nav_z[n] * ft;
    n++;
  }
  inf.close();
  geo.nav_last = n - 1 + 2;
}

void init_country_data() {
  read_country_data();
  // Every position, region and start is taken from an airport: without one nothing can start.
  if (geo.apt_last < 0)
    MACIBM_exitalert("There is no usable airport in the airport database!",
                     "Every record of \"apt_dat\" was left out; \"Error.out\" says why.",
                     ap_dir(DATA_FOLDER, "apt_dat").c_str(), "Put back a good \"apt_dat\" file and start again.");
}
