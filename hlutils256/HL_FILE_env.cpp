/*
 * Reads, checks and writes terrain tiles, and writes the airport and navaid tables to disk.
 * read_env_file looks at the path first, then tries the binary form and after it the text form.
 * Both fill the global envtile through take_point and take_obstacle, and the first reason for a
 * failure is kept for env_read_fault. write_env_tile runs the same value checks before it opens
 * the file. Values are scanned between scan_soft_begin and scan_soft_end, so a return from inside
 * has to end soft reading and close the stream.
 */
#include "HL_FILE_env.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "HL_FILE_apt.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "plat_sys.h"

// One tile is held at a time. Points are stored as they are read, so after ENV_DAMAGED or
// ENV_REFUSED it can hold a mix of the new tile and the former one.
envtilestruct envtile;

namespace {

const char* const TILE_LABEL = "terrain tile";
std::string fault;

void set_fault(const std::string& why) {
  // The first reason wins, so the general messages of finish_read do not replace a specific one.
  if (fault.empty()) fault = why;
}

// The edges count as inside, widened by ENV_EDGE_SLACK: for lat_file 37 the latitude may run from
// 37 to 38, plus the slack on either side.
bool inside_tile(float lat, float lon, int lat_file, int lon_file) {
  return lat >= lat_file - ENV_EDGE_SLACK && lat <= lat_file + 1 + ENV_EDGE_SLACK && lon >= lon_file - ENV_EDGE_SLACK &&
         lon <= lon_file + 1 + ENV_EDGE_SLACK;
}

// One point as read; the flags are the packed booleans (binary) or already split (text).
bool take_point(int i, int j, float lat, float lon, float z, int diag, int wet0, int wet1, int lat_file, int lon_file) {
  if (const char* why = env_point_fault(lat_file, lon_file, lat, lon, z)) {
    set_fault(why);
    return false;
  }
  // i runs along longitude and j along latitude, the same layout that env_flat_water fills.
  envtile.lat[i][j] = lat;
  envtile.lon[i][j] = lon;
  envtile.z[i][j] = z;
  envtile.div[i][j] = diag ? 1 : 0;
  envtile.wet[i][j][0] = wet0 ? 1 : 0;
  envtile.wet[i][j][1] = wet1 ? 1 : 0;
  return true;
}

bool take_obstacle(int kind, float lat, float lon, float dz, int lat_file, int lon_file) {
  if (const char* why = env_obstacle_fault(lat_file, lon_file, kind, lat, lon, dz)) {
    set_fault(why);
    return false;
  }
  // A full table does not spoil the tile: the surplus is counted and reading goes on. The check
  // above comes first, so a bad obstacle fails the tile even when there is no room for it.
  if (envtile.obs_count >= OBS_MAX) {
    envtile.obs_dropped++;
    return true;
  }
  int n = envtile.obs_count++;
  envtile.obs_type[n] = kind;
  envtile.obs_lat[n] = lat;
  envtile.obs_lon[n] = lon;
  envtile.obs_dz[n] = dz;
  return true;
}

void start_read() {
  fault.clear();
  envtile.obs_count = 0;
  envtile.obs_dropped = 0;
}

// Ends a soft read: a scanner failure (truncated file, NaN) is a damaged tile, never the end of
// the program.
int finish_read(bool values_ok) {
  // The scanner's failure is asked for while soft reading is still on, and inf.eof() below before
  // inf.clear() wipes it.
  bool scanned_ok = !scan_soft_failed();
  if (!scanned_ok) set_fault(inf.eof() ? "the file is cut short" : "a value is not a number");
  scan_soft_end();
  inf.clear();
  inf.close();
  return (values_ok && scanned_ok) ? ENV_READ : ENV_DAMAGED;
}

// A header the caller asked to have refused: the file is closed and the tile refused with why.
int refuse_header(const char* why) {
  set_fault(why);
  scan_soft_end();
  inf.clear();
  inf.close();
  return ENV_REFUSED;
}

// Opens the tile at path in one of its forms; ENV_READ when the header is sound and the values
// follow, else what the caller returns.
int open_tile(const char* path, int ftype, int on_bad_header) {
  fault.clear();
  if (inf_open(path, ftype, ENV_VERSION, on_bad_header == ENV_HEADER_FATAL)) return ENV_READ;
  inf.clear();
  inf.close();
  // Another version is told apart from a missing file in the ENV_HEADER_REFUSED mode; any other
  // mode that gets this far returns ENV_MISSING for both.
  if (inf_other_version && on_bad_header == ENV_HEADER_REFUSED) {
    set_fault("it is a terrain file of another version");
    return ENV_REFUSED;
  }
  return ENV_MISSING;
}

// Why what stands at `found` cannot be a tile before anything is read from it: a folder, a pipe or
// a device (never opened: a pipe would hold the program, a device read for ever), an empty file,
// one that cannot be looked at. Empty when it is a file to read.
std::string why_not_a_file(const std::string& found, const std::filesystem::file_status& st, std::error_code ec) {
  namespace fs = std::filesystem;
  if (ec) return "it cannot be read";
  if (fs::is_directory(st)) return "it is a folder, not a file";
  if (!fs::is_regular_file(st)) return "it is not a regular file";
  const auto size = fs::file_size(found, ec);
  if (!ec && size == 0) return "the file is empty";
  return "";
}

}  // namespace

// Refers to the shared string, so the text changes with the next read; a caller that needs it
// longer must copy it.
const std::string& env_read_fault() { return fault; }

// Returns null for a good point. The readers and env_save_fault both go through this test, so what
// is saved keeps to the limits that reading applies.
const char* env_point_fault(int lat_file, int lon_file, float lat, float lon, float z) {
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(z)) return "a value is not a number";
  if (!inside_tile(lat, lon, lat_file, lon_file)) return "a point lies outside its tile";
  if (!(z >= ENV_ELEV_MIN && z <= ENV_ELEV_MAX)) return "an elevation is out of range";
  return nullptr;
}

const char* env_obstacle_fault(int lat_file, int lon_file, int kind, float lat, float lon, float dz) {
  if (kind < 1 || kind > 6) return "an obstacle has an unknown kind";
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(dz)) return "a value is not a number";
  if (!inside_tile(lat, lon, lat_file, lon_file)) return "an obstacle lies outside its tile";
  // dz may be negative, since its size alone is limited.
  if (!(std::fabs(dz) <= ENV_OBS_HEIGHT_MAX)) return "an obstacle height is out of range";
  return nullptr;
}

void env_keep_in_tile(int lat_file, int lon_file, float* lat, float* lon) {
  *lat = fltlim(*lat, static_cast<float>(lat_file), static_cast<float>(lat_file + 1));
  *lon = fltlim(*lon, static_cast<float>(lon_file), static_cast<float>(lon_file + 1));
}

int env_tile_path(int lat, int lon, char* path, std::size_t path_size) {
  if (path_size == 0) return 0;
  path[0] = 0;
  char name[24];
  if (!return_latlon_str_ENV(lat, lon, name, 1)) return 0;
  return ap_dir(DATA_FOLDER, name, path, path_size);
}

std::string env_tile_path(int lat, int lon) {
  char name[24];
  if (!return_latlon_str_ENV(lat, lon, name, 1)) return std::string();
  return ap_dir(DATA_FOLDER, name);
}

void env_flat_water(int lat, int lon) {
  fault.clear();
  // The tile's corner stays on the globe whatever asks for it, so lat + 1 cannot overflow.
  lat = intlim(lat, -90, 89);
  lon = intlim(lon, -180, 179);
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      envtile.lat[i][j] = interp(0, static_cast<float>(lat), ENV_NJ - 1, static_cast<float>(lat + 1), static_cast<float>(j));
      envtile.lon[i][j] = interp(0, static_cast<float>(lon), ENV_NI - 1, static_cast<float>(lon + 1), static_cast<float>(i));
      envtile.z[i][j] = 0;
      envtile.div[i][j] = 0;
      envtile.wet[i][j][0] = 1;
      envtile.wet[i][j][1] = 1;
    }
  envtile.obs_count = 0;
  envtile.obs_dropped = 0;
}

int read_env_binary(const char* path, int lat_file, int lon_file, int on_bad_header) {
  if (int opened = open_tile(path, FILE_TYPE_BINARY, on_bad_header); opened != ENV_READ) return opened;
  start_read();
  // Every point and the end mark after the header: a shorter file is cut short, whatever its
  // values would say.
  const std::uintmax_t least = 5 + 16u * ENV_NI * ENV_NJ + 4;
  std::error_code size_ec;
  const std::uintmax_t size = std::filesystem::file_size(plat_find_path(path), size_ec);
  // The minimum takes 16 bytes for each point, three floats and a flag word, and 4 for the end
  // mark; obstacles make a file longer, so a larger size is normal. When the size cannot be had,
  // the soft scan finds the cut itself.
  if (!size_ec && size < least) {
    set_fault("the file is cut short");
    inf.clear();
    inf.close();
    return ENV_DAMAGED;
  }
  scan_soft_begin();
  bool ok = true;
  // j is the outer loop here, in the text form and in write_env_tile. The points carry no index,
  // so the order alone places them.
  for (int j = 0; j < ENV_NJ && ok && !scan_soft_failed(); j++)
    for (int i = 0; i < ENV_NI && ok && !scan_soft_failed(); i++) {
      float lat = fltscanNOSN(TILE_LABEL);
      float lon = fltscanNOSN(TILE_LABEL);
      float z = fltscanNOSN(TILE_LABEL);
      int flags = intscanNOSN(TILE_LABEL);
      // After a soft failure the values just read mean nothing, so they must not reach the checks
      // and leave a misleading reason.
      if (scan_soft_failed()) break;
      // Bits 3 and 4 are carried and ignored; anything above them is not a flag word.
      if (flags < 0 || flags > 31) {
        set_fault("a point's flags are out of range");
        ok = false;
        break;
      }
      int b1, b2, b3, b4, b5;
      int_to_bol(flags, &b1, &b2, &b3, &b4, &b5);
      // Of the five bits the lowest three are used: 7 sets div and both wet flags, while 24 leaves
      // all three clear.
      ok = take_point(i, j, lat, lon, z, b1, b2, b3, lat_file, lon_file);
    }
  while (ok && !scan_soft_failed()) {
    int kind = intscanNOSN(TILE_LABEL);
    if (scan_soft_failed()) break;
    // The end mark stands where a kind would, so it is tested before the rest of an obstacle is
    // read.
    if (kind == ENV_END_MARK) break;
    float lat = fltscanNOSN(TILE_LABEL);
    float lon = fltscanNOSN(TILE_LABEL);
    float dz = fltscanNOSN(TILE_LABEL);
    intscanNOSN(TILE_LABEL);  // the editor's cell: every reader skips it
    intscanNOSN(TILE_LABEL);
    if (scan_soft_failed()) break;
    ok = take_obstacle(kind, lat, lon, dz, lat_file, lon_file);
  }
  return finish_read(ok);
}

int read_env_text(const char* path, int lat_file, int lon_file, int on_bad_header) {
  if (int opened = open_tile(path, FILE_TYPE_ANY, on_bad_header); opened != ENV_READ) return opened;
  const bool refuse = on_bad_header != ENV_HEADER_FATAL;
  start_read();
  scan_soft_begin();
  int code = intscan(TILE_LABEL);
  int ni = intscan(TILE_LABEL);
  int nj = intscan(TILE_LABEL);
  // When one of the three numbers could not be read, the comparisons are skipped, the loops below
  // do not start, and finish_read reports the damage.
  if (!scan_soft_failed()) {
    if (code != ENV_TEXT_CODE) {
      if (refuse) return refuse_header("it is not really an environment file");
      scan_soft_end();
      MACIBM_exitalert("I'm trying to read an environment file that is not really an environment file!", path,
                       "Most befuddling", "");
    }
    if (ni != ENV_NI || nj != ENV_NJ) {
      if (refuse) return refuse_header("its number of points does not match a terrain tile");
      scan_soft_end();
      MACIBM_exitalert("Data resolution mis-match in USGS geometry read-in!", "", "", "");
    }
  }
  bool ok = true;
  for (int j = 0; j < ENV_NJ && ok && !scan_soft_failed(); j++)
    for (int i = 0; i < ENV_NI && ok && !scan_soft_failed(); i++) {
      float lat = fltscanNOSN(TILE_LABEL);
      float lon = fltscanNOSN(TILE_LABEL);
      float z = fltscanNOSN(TILE_LABEL);
      int b1 = bolscanNOSN(TILE_LABEL);
      int b2 = bolscanNOSN(TILE_LABEL);
      int b3 = bolscanNOSN(TILE_LABEL);
      // The text form spells out five booleans for a point; the last two are read to keep the
      // place in the line and dropped.
      bolscanNOSN(TILE_LABEL);
      bolscanNOSN(TILE_LABEL);
      rln(TILE_LABEL);
      if (scan_soft_failed()) break;
      ok = take_point(i, j, lat, lon, z, b1, b2, b3, lat_file, lon_file);
    }
  if (ok && !scan_soft_failed()) {
    // The number 1 between points and obstacles shows that the scan is still in step with the
    // file.
    int check = intscan(TILE_LABEL);
    if (!scan_soft_failed() && check != 1) {
      if (refuse) return refuse_header("its checkpoint is wrong");
      scan_soft_end();
      MACIBM_exitalert("Env file checkpoint busted!", "", "", "");
    }
  }
  while (ok && !scan_soft_failed()) {
    int kind = intscanNOSN(TILE_LABEL);
    if (scan_soft_failed()) break;
    if (kind == ENV_END_MARK) break;
    float lat = fltscanNOSN(TILE_LABEL);
    float lon = fltscanNOSN(TILE_LABEL);
    float dz = fltscanNOSN(TILE_LABEL);
    intscanNOSN(TILE_LABEL);
    intscanNOSN(TILE_LABEL);
    rln(TILE_LABEL);
    if (scan_soft_failed()) break;
    ok = take_obstacle(kind, lat, lon, dz, lat_file, lon_file);
  }
  return finish_read(ok);
}

int read_env_file(const char* path, int lat_file, int lon_file) {
  fault.clear();
  // Out of the system's reach is neither missing nor damaged: the tile may well be there.
  if (const std::string too_long = plat_path_too_long(path); !too_long.empty()) {
    set_fault(too_long);
    return ENV_REFUSED;
  }
  const std::string found = plat_find_path(path);
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(found, ec);
  // Tested before ec, because an absent file can set ec too and would then pass for a damaged
  // tile.
  if (st.type() == std::filesystem::file_type::not_found) return ENV_MISSING;
  std::string why = why_not_a_file(found, st, ec);
  if (why.empty()) {
    int got = read_env_binary(path, lat_file, lon_file, ENV_HEADER_REFUSED);
    // The file was found above, so ENV_MISSING from the binary reader means that it did not open
    // as a binary tile, and the text form gets its turn. A binary tile with a sound header but bad
    // values comes back as damaged and is not tried as text.
    if (got == ENV_MISSING) got = read_env_text(path, lat_file, lon_file, ENV_HEADER_REFUSED);
    if (got != ENV_MISSING) return got;
    // Neither form accepted the file; a plain open tells an unreadable one from one with the wrong
    // content.
    why = std::ifstream(found, std::ios::binary) ? "it does not start as a terrain tile" : "it cannot be read";
  }
  set_fault(why);
  return ENV_DAMAGED;
}

// Slots that fail this test are left out of the file without an error. env_save_fault and
// write_env_tile share it, so an empty slot, or one the tile does not own, cannot block a save.
bool env_obstacle_written(int lat_file, int lon_file, int kind, float lat, float lon, float dz) {
  return intrange(kind, 1, 6) && std::isfinite(lat) && std::isfinite(lon) && std::isfinite(dz) &&
         env_tile_owns(lat_file, lon_file, lat, lon);
}

std::string env_save_fault(int lat_file, int lon_file, const float (*lat)[ENV_NJ], const float (*lon)[ENV_NJ],
                           const float (*z)[ENV_NJ], int obs_slots, const int* obs_type, const float* obs_lat,
                           const float* obs_lon, const float* obs_dz) {
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++)
      if (const char* why = env_point_fault(lat_file, lon_file, lat[i][j], lon[i][j], z[i][j]))
        return std::string(why) + " (point " + std::to_string(i) + ", " + std::to_string(j) + ")";
  for (int n = 0; n < obs_slots; n++)
    if (env_obstacle_written(lat_file, lon_file, obs_type[n], obs_lat[n], obs_lon[n], obs_dz[n]))
      if (const char* why = env_obstacle_fault(lat_file, lon_file, obs_type[n], obs_lat[n], obs_lon[n], obs_dz[n]))
        return std::string(why) + " (obstacle slot " + std::to_string(n) + ")";
  return "";
}

int write_env_tile(int lat_file, int lon_file, const float (*lat)[ENV_NJ], const float (*lon)[ENV_NJ],
                   const float (*z)[ENV_NJ], const int (*div)[ENV_NJ], const int (*wet)[ENV_NJ][2],
                   int obs_slots, const int* obs_type, const float* obs_lat, const float* obs_lon,
                   const float* obs_dz, void (*cell_of)(float lon, float lat, int* i, int* j)) {
  std::string path = env_tile_path(lat_file, lon_file);
  if (path.empty()) {
    MACIBM_alert("I cannot save a terrain tile at this latitude and longitude.", "", "", "", 0);
    return 0;
  }
  // A value the readers would refuse makes the whole tile unreadable: the old file stays instead.
  const std::string refused =
      env_save_fault(lat_file, lon_file, lat, lon, z, obs_slots, obs_type, obs_lat, obs_lon, obs_dz);
  if (!refused.empty()) {
    err << "Terrain tile " << path << " not saved: " << refused << std::endl;
    MACIBM_alert("This terrain tile is not saved, because it could not be read back:", path.c_str(), refused.c_str(),
                 "The file stays as it was.", 0);
    return 0;
  }
  // ec is not looked at: a folder that could not be made shows up when ouf_open fails.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!ouf_open(path.c_str(), FILE_TYPE_BINARY, ENV_VERSION)) return 0;
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      ouf_bin_flt(lat[i][j]);
      ouf_bin_flt(lon[i][j]);
      ouf_bin_flt(z[i][j]);
      ouf_bin_int(bol_to_int(div[i][j], wet[i][j][0], wet[i][j][1], 0, 0));
    }
  for (int n = 0; n < obs_slots; n++) {
    if (!env_obstacle_written(lat_file, lon_file, obs_type[n], obs_lat[n], obs_lon[n], obs_dz[n])) continue;
    // The cell stays -1, -1 when cell_of is null. The readers here skip both numbers, but they
    // must be written to keep the record's length.
    int ci = -1, cj = -1;
    if (cell_of) cell_of(obs_lon[n], obs_lat[n], &ci, &cj);
    ouf_bin_int(obs_type[n]);
    ouf_bin_flt(obs_lat[n]);
    ouf_bin_flt(obs_lon[n]);
    ouf_bin_flt(obs_dz[n]);
    ouf_bin_int(ci);
    ouf_bin_int(cj);
  }
  ouf_bin_int(ENV_END_MARK);
  return ouf_close();
}

// Values go out as the tables hold them. The files are in feet, so the tables must be too: after a
// read with dat_units::metres, the next such load would convert the numbers a second time.
int write_apt_dat(const char* path) {
  if (!ouf_open(path, FILE_TYPE_ANY, DAT_VERSION)) return 0;
  ouf << DAT_VERSION << " version code 2\n";
  for (int n = 0; n < APT_MAX; n++)
    if (apt_type[n] == 1)
      dump_apt_line(1, apt_lat[n], apt_lon[n], apt_num[n], apt_lr[n], apt_hdng[n], apt_len[n], apt_width[n],
                    apt_lite[n], apt_z[n], apt_twr[n], apt_id[n], apt_name[n]);
  // read_dat reports DAT_READ at this mark alone, so even an empty table needs it.
  ouf << DAT_END_MARK << "\n";
  return ouf_close();
}

int write_nav_dat(const char* path) {
  if (!ouf_open(path, FILE_TYPE_ANY, DAT_VERSION)) return 0;
  ouf << DAT_VERSION << " version code 2\n";
  // Slots of type 0, such as those read_dat cleared, are skipped, so the records close up on the
  // next load.
  for (int n = 0; n < NAV_MAX; n++)
    if (intrange(nav_type[n], 2, 9))
      dump_nav_line(nav_type[n], nav_lat[n], nav_lon[n], nav_z[n], nav_f1[n], nav_f2[n], nav_hdng[n], nav_id[n],
                    nav_name[n]);
  ouf << DAT_END_MARK << "\n";
  return ouf_close();
}
