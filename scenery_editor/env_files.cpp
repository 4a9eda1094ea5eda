/*
 * Keeps the tile in memory and its obstacle table, and moves them and the two databases between
 * memory and disk through the library. A tile reading lands in the library's envtile first and is
 * copied into the arrays here only when its result allows it, which is how a refused tile leaves
 * the shown one alone. envtile is shared, so a caller must take what it needs before the next
 * reading. apt_path and nav_path must be filled before the database functions are called.
 */
#include "env_files.h"

#include <string>

#include "HL_FILE_dat.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"

float planelat[ENV_NI][ENV_NJ];
float planelon[ENV_NI][ENV_NJ];
float planez[ENV_NI][ENV_NJ];
int planediv[ENV_NI][ENV_NJ];
int on_water[ENV_NI][ENV_NJ][2];

int obs_type[OBS_MAX];
float obs_lat[OBS_MAX];
float obs_lon[OBS_MAX];
float obs_dz[OBS_MAX];

char apt_path[PATH_CAP];
char nav_path[PATH_CAP];

namespace {

// Editing and saving use these copies, so envtile can be filled with another tile, as the
// elevation import does, without changing the one shown.
void take_points_from_envtile() {
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      planelat[i][j] = envtile.lat[i][j];
      planelon[i][j] = envtile.lon[i][j];
      planez[i][j] = envtile.z[i][j];
      planediv[i][j] = envtile.div[i][j];
      on_water[i][j][0] = envtile.wet[i][j][0];
      on_water[i][j][1] = envtile.wet[i][j][1];
    }
}

// The library reader's findings for one database file, in this program's words.
void word_dat_result(const dat_result& got, const char* path, const char* unable, const char* too_many) {
  // A status other than these three brings no message, and control simply returns to the caller.
  if (got.status == DAT_NOT_OPENED) MACIBM_exitalert(unable, "The path I am looking at is as follows:", path, "");
  if (got.status == DAT_FAILED_AFTER_VERSION)
    MACIBM_exitalert("Error reading in global data file after version-scan!", "", "", "");
  if (got.status == DAT_TOO_MANY) MACIBM_numberexitalert(too_many, got.count);
}

}  // namespace

void make_flat_tile(int lat_file, int lon_file) {
  // The library builds the flat tile in envtile, overwriting what was read there. The obstacle
  // table is not touched, so callers that need it empty clear it themselves.
  env_flat_water(lat_file, lon_file);
  take_points_from_envtile();
}

int read_env_tile(const std::string& path, int lat_file, int lon_file, std::string& fault) {
  fault.clear();
  if (path.empty()) return ENV_MISSING;
  // A tile behind a link loop or a folder shut to us may be sound: neither damaged nor missing.
  fault = input_file_unreachable(path);
  if (!fault.empty()) return ENV_REFUSED;
  // Fills envtile only. The reason is fetched right after the reading it belongs to.
  const int got = read_env_file(path.c_str(), lat_file, lon_file);
  fault = env_read_fault();
  return got;
}

int read_tile_file(int lat_file, int lon_file) {
  std::string path = env_tile_path(lat_file, lon_file);
  std::string fault;
  const int got = read_env_tile(path, lat_file, lon_file, fault);
  if (got == ENV_REFUSED) {
    // Nothing is replaced, so no unsaved edit is lost with a file the editor cannot use.
    err << "Terrain tile " << path << " not opened (" << fault << ")." << std::endl;
    MACIBM_alert("I cannot open this terrain tile, so the tile shown stays:", path.c_str(), fault.c_str(), "", 0);
    return ENV_REFUSED;
  }
  // Whatever the table held belongs to the tile shown before.
  clear_obstacles();
  if (got == ENV_DAMAGED) {
    err << "Terrain tile " << path << " cannot be used (" << fault << "); shown as flat water." << std::endl;
    MACIBM_alert("This terrain tile is damaged, so it is shown as flat water:", path.c_str(), fault.c_str(),
                 "Saving this tile replaces the damaged file.", 0);
  }
  // Damaged and missing tiles both end as flat water, the missing one without an alert. The
  // returned value lets the caller tell them apart.
  if (got != ENV_READ) {
    make_flat_tile(lat_file, lon_file);
    return got;
  }
  take_points_from_envtile();
  take_obstacles_from_envtile(path);
  return ENV_READ;
}

void clear_obstacles() {
  for (int n = 0; n < OBS_MAX; n++) {
    obs_type[n] = 0;
    obs_lat[n] = obs_lon[n] = obs_dz[n] = 0;
  }
}

void take_obstacles_from_envtile(const std::string& path) {
  clear_obstacles();
  // One slot stays free for the end mark.
  int kept = envtile.obs_count < OBS_MAX - 1 ? envtile.obs_count : OBS_MAX - 1;
  for (int n = 0; n < kept; n++) {
    obs_type[n] = envtile.obs_type[n];
    obs_lat[n] = envtile.obs_lat[n];
    obs_lon[n] = envtile.obs_lon[n];
    obs_dz[n] = envtile.obs_dz[n];
  }
  // kept is at most OBS_MAX - 1, so the mark has a slot even in a full table. The slots after it
  // are 0 from the clearing above.
  obs_type[kept] = ENV_END_MARK;
  // Adds those that do not fit here to those the library has already left out. If the table had
  // 100 slots, with 120 obstacles in envtile and 5 dropped before, 99 would be kept and 120 - 99 +
  // 5 = 26 reported.
  int dropped = envtile.obs_count - kept + envtile.obs_dropped;
  if (dropped > 0) {
    char count[INT_TO_STR_CAP];
    int_to_str(dropped, count);
    err << "Terrain tile " << path << ": " << dropped << " obstacles beyond the table were not read." << std::endl;
    MACIBM_alert("This terrain tile holds more obstacles than I can keep; obstacles not read:", count, path.c_str(),
                 "Saving this tile leaves them out.", 0);
  }
}

// The whole table is handed over, empty slots and end mark included. find_ij_with_loc goes along
// as a function, so the library can look up positions in the mesh held here.
int write_tile_file(int lat_file, int lon_file) {
  return write_env_tile(lat_file, lon_file, planelat, planelon, planez, planediv, on_water, OBS_MAX, obs_type, obs_lat,
                        obs_lon, obs_dz, find_ij_with_loc);
}

void read_database_files(void (*progress)()) {
  // Feet, as written, so that saving gives back what was read.
  word_dat_result(read_apt_dat({apt_path, dat_units::feet, nullptr, progress}), apt_path,
                  "I am unable to access the airport data file!", "Too many airports in world database!");
  word_dat_result(read_nav_dat({nav_path, dat_units::feet, nullptr, progress}), nav_path,
                  "I am unable to access the nav data file!", "Too many navs in world database!");
}

int write_apt_file() { return write_apt_dat(apt_path); }
int write_nav_file() { return write_nav_dat(nav_path); }

// Goes through all 59 by 79 cells without stopping at a hit, which is why the last one wins.
// Callers must give the outputs a value beforehand if they need to notice that no cell was found.
void find_ij_with_loc(float lon, float lat, int* i_ctr, int* j_ctr) {
  for (int i = 0; i < ENV_NI - 1; i++)
    for (int j = 0; j < ENV_NJ - 1; j++) {
      // Clockwise: (i, j), (i, j+1), (i+1, j+1), (i+1, j).
      const float x[4] = {planelon[i][j], planelon[i][j + 1], planelon[i + 1][j + 1], planelon[i + 1][j]};
      const float y[4] = {planelat[i][j], planelat[i][j + 1], planelat[i + 1][j + 1], planelat[i + 1][j]};
      bool inside = true;
      // Tests the position against each edge in turn, from corner e to corner f; for e = 3, f
      // wraps to 0 and closes the outline. The test expects clockwise corners, so the order in x
      // and y must stay the same in both and must not be reversed.
      for (int e = 0; e < 4 && inside; e++) {
        int f = (e + 1) % 4;
        inside = inside_cw_reg(x[e], y[e], x[f], y[f], lon, lat, 0) != 0;
      }
      if (inside) {
        *i_ctr = i;
        *j_ctr = j;
      }
    }
}
