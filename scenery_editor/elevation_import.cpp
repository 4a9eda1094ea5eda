/*
 * Reads a text elevation grid and makes it the ground of the tile in memory. The scanners all
 * consume the shared stream inf, so the order of their calls in read_USGS_file follows the layout
 * of the file and cannot be changed alone. The reader thins the heights into int_rawz and leaves
 * the grid's corner in msc; import_USGS compares that corner with the previous one, asks before
 * taking over another tile that has a file, settles the obstacles and then has the mesh built.
 * int_rawz is filled during reading, so a failed or declined import leaves new heights there while
 * the shown ground stays.
 */
#include "elevation_import.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_mnw.h"
#include "env_files.h"
#include "map_view.h"
#include "plat_box.h"
#include "shell.h"
#include "tile_mesh.h"

namespace {

constexpr int SCAN_LIMIT = 1001;
// Thinning by ten turns samples 0 to 1200 into indexes 0 to 120, so int_rawz needs at least 121
// places each way.
constexpr int GRID_SAMPLES = 1201;

// Slides a window of n characters (at most 4) along the input, so a pattern that begins inside a
// false start is found: in 121201 the windows 1212 and 2120 fail and 1201 matches. Blanks are
// skipped, so a match may span them. The stream is left just after the match. Only a failed read
// logs fail_text; running into the limit returns 0 without it.
int scan_until(const char* req, int n, const char* fail_text) {
  char window[4] = {0, 0, 0, 0};
  for (int count = 1; count <= SCAN_LIMIT; count++) {
    char c = 0;
    if (!(inf >> c)) {
      err << fail_text << std::endl;
      return 0;
    }
    for (int k = 0; k < n - 1; k++) window[k] = window[k + 1];
    window[n - 1] = c;
    if (count < n) continue;
    bool match = true;
    for (int k = 0; k < n && match; k++) match = window[k] == req[k];
    if (match) return 1;
  }
  return 0;
}

// A signed whole number written by hand, so nothing after it is swallowed.
bool read_signed_digits(long* value) {
  char c = 0;
  if (!(inf >> c)) return false;
  int sign = 1;
  // The digits must follow the sign directly, since get, unlike >>, skips no blanks.
  if (c == '+' || c == '-') {
    if (c == '-') sign = -1;
    if (!inf.get(c)) return false;
  }
  if (c < '0' || c > '9') {
    // Sets the failure by hand, so that later reads fail just as they would after a failed stream
    // read.
    inf.setstate(std::ios::failbit);
    return false;
  }
  long v = 0;
  while (c >= '0' && c <= '9') {
    // Further digits are consumed but no longer counted once v reaches 100000, so v stays at
    // 999999 or less and cannot overflow.
    if (v < 100000) v = v * 10 + (c - '0');
    // Looks ahead without taking, so the character after the number stays for the next read.
    if (inf.peek() < '0' || inf.peek() > '9') break;
    inf.get(c);
  }
  *value = sign * v;
  return true;
}

// One blank-separated item, read as a number: a D exponent counts like an E exponent.
bool read_height(float* value) {
  std::string item;
  if (!(inf >> item)) return false;
  // strtod knows no D exponent: 1.25D+02 is read as 1.25E+02, which is 125.
  for (char& c : item)
    if (c == 'D' || c == 'd') c = 'E';
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(item.c_str(), &end);
  // The whole item must be a number. Trailing characters, infinities, NaN and sizes above 100000
  // fail the stream too, not just this call.
  if (end == item.c_str() || *end != 0 || !std::isfinite(v) || std::fabs(v) > 100000.0) {
    inf.setstate(std::ios::failbit);
    return false;
  }
  *value = static_cast<float>(v);
  return true;
}

}  // namespace

int scan_until_3(char p_req, char q_req, char r_req) {
  const char req[3] = {p_req, q_req, r_req};
  return scan_until(req, 3, "Error in scan_until_3!");
}

int scan_until_4(char p_req, char q_req, char r_req, char s_req) {
  const char req[4] = {p_req, q_req, r_req, s_req};
  return scan_until(req, 4, "Error in scan_until_4!");
}

// Returns 0 on failure, which is also a valid coordinate. The failure shows only in the state of
// inf, which every failing path leaves set.
double latlon_scan() {
  // The mantissa by hand up to the exponent letter: a stream read of a double would take an
  // "E+06" as part of the number.
  char c = 0;
  if (!(inf >> c)) return 0;
  std::string mantissa;
  // A sign belongs to the mantissa only as its first character. The loop stops at the first
  // character that does not fit, which is thereby consumed as the exponent letter.
  while ((c >= '0' && c <= '9') || c == '.' || ((c == '-' || c == '+') && mantissa.empty())) {
    mantissa += c;
    if (!inf.get(c)) return 0;
  }
  // c is now the exponent letter, whatever it is.
  long e = 0;
  if (!read_signed_digits(&e)) return 0;
  char* end = nullptr;
  const double m = std::strtod(mantissa.c_str(), &end);
  if (end == mantissa.c_str()) {
    inf.setstate(std::ios::failbit);
    return 0;
  }
  if (e > 30 || e < -30) {
    inf.setstate(std::ios::failbit);
    return 0;
  }
  // For -0.4428D+06 the mantissa is -0.4428 and e is 6, giving -442800 arc-seconds, and divided by
  // 3600 that is -123 degrees.
  return m * std::pow(10.0, static_cast<double>(e)) / 3600.0;
}

int read_USGS_file(const char* pathname, int using_sci) {
  // The second attempt comes after a failed one, whose error flags would make every read fail.
  // clear follows close because closing a stream that is not open sets a flag itself.
  inf.close();
  inf.clear();
  open_input_file(inf, pathname);
  inf.imbue(std::locale::classic());
  if (!scan_until_3('3', '2', '4')) {
    err << "Can't find  324 on start-up" << std::endl;
    inf.close();
    return 0;
  }
  double lon[4], lat[4];
  // The results are not checked one by one: a failed read leaves inf failed, and the next scan
  // then returns 0.
  for (int k = 0; k < 4; k++) {
    lon[k] = latlon_scan();
    lat[k] = latlon_scan();
  }
  // The smallest longitude and latitude of the four corners make the south-west corner: -123,
  // -123, -122, -122 with 47, 48, 48, 47 give -123 and 47.
  double lon_west = std::trunc(lon[0]), lat_south = std::trunc(lat[0]);
  for (int k = 1; k < 4; k++) {
    if (lon_west > lon[k]) lon_west = std::trunc(lon[k]);
    if (lat_south > lat[k]) lat_south = std::trunc(lat[k]);
  }
  if (!scan_until_4('1', '2', '0', '1')) {
    err << "Can't find 1201 on start-up" << std::endl;
    inf.close();
    return 0;
  }
  for (int i = 0; i < GRID_SAMPLES; i++) {
    if (!scan_until_4('1', '2', '0', '1')) {
      err << "Can't find 1201 recurrent" << std::endl;
      inf.close();
      return 0;
    }
    if (using_sci) {
      if (!scan_until_4('D', '+', '0', '0')) {
        err << "Can't find D+00 recurrent" << std::endl;
        inf.close();
        return 0;
      }
    } else if (!scan_until_3('0', '.', '0')) {
      err << "Can't find  0.0 recurrent" << std::endl;
      inf.close();
      return 0;
    }
    // The pattern may have ended in the middle of a number, in which case the first item skipped
    // is the rest of it.
    std::string skipped;
    inf >> skipped >> skipped;
    // Several samples share one place, for example 6 to 14 all go to index 1, and a later one
    // overwrites an earlier one.
    const int ii = round(static_cast<float>(i) / 10.0f);
    for (int j = 0; j < GRID_SAMPLES; j++) {
      float z = 0;
      if (!read_height(&z)) break;
      int_rawz[ii][round(static_cast<float>(j) / 10.0f)] = z;
    }
  }
  inf.close();
  // A corner outside the world names no tile.
  if (!std::isfinite(lat_south) || !std::isfinite(lon_west) || lat_south < -90 || lat_south > 89 ||
      lon_west < -180 || lon_west > 179) {
    err << "The elevation grid's corner " << lat_south << ", " << lon_west << " is not on the globe" << std::endl;
    return 0;
  }
  // Set only once the grid has been read and its corner checked, so a failed reading does not move
  // the corner in msc.
  msc.map_latfile = static_cast<float>(lat_south);
  msc.map_lonfile = static_cast<float>(lon_west);
  return 1;
}

int import_USGS(const char* filename, const char* pathname) {
  const float old_lat = msc.map_latfile, old_lon = msc.map_lonfile;
  // The exponent variant is tried only when the plain one fails, and it starts again from the top
  // of the file.
  if (!read_USGS_file(pathname, 0) && !read_USGS_file(pathname, 1)) {
    // The tile in memory and every unsaved edit stay; the program goes on.
    const std::string log = std::string("See the file ") + log_folder() + "Error.out";
    MACIBM_alert("Unable to read file!", filename,
                 (log + " for progress and error messages encountered while trying to read.").c_str(), "", 0);
    msc.map_latfile = old_lat;
    msc.map_lonfile = old_lon;
    return 0;
  }
  const int lat = static_cast<int>(msc.map_latfile), lon = static_cast<int>(msc.map_lonfile);
  if (lat != static_cast<int>(old_lat) || lon != static_cast<int>(old_lon)) {
    // The grid belongs to another tile. Its file, when there is one, is read before the question
    // so that the question says what the import does with it; nothing in memory changes yet.
    const std::string path = env_tile_path(lat, lon);
    std::string fault;
    const int found = read_env_tile(path, lat, lon, fault);
    // With no file at that place nothing can be lost, so no question is asked.
    if (found != ENV_MISSING) {
      const std::string text =
          found == ENV_READ
              ? "The elevation grid covers the tile " + path +
                    ", which already has a file.\nReplace its ground with the grid? Its obstacles are kept."
              : "The elevation grid covers the tile " + path + ", whose file I cannot use (" + fault +
                    ").\nTake the grid for this tile? Saving the tile then replaces that file, and its obstacles, "
                    "which I cannot read, are lost.";
      if (plat_message_box(text.c_str(), "Quorvane Alert Question", PLAT_BOX_YESNO_QUESTION) != PLAT_ANSWER_YES) {
        // The reader has already moved the corner to the grid's tile. Without putting it back, the
        // tile still in memory would go under the wrong corner.
        msc.map_latfile = old_lat;
        msc.map_lonfile = old_lon;
        msc.mousedown = 0;
        return 0;
      }
      msc.mousedown = 0;
      if (found != ENV_READ)
        err << "Terrain tile " << path << " (" << fault << ") is to be replaced by the imported grid, without its obstacles, when the tile is saved"
            << std::endl;
    }
    // envtile still holds the tile read above, so its obstacles can be taken from there. In the
    // other cases the table is emptied, or obstacles of the previous tile would pass into this
    // one.
    if (found == ENV_READ)
      take_obstacles_from_envtile(path);
    else
      clear_obstacles();
    // The old selection pointed into the table that has just been replaced.
    msc.obs_index_selected = 0;
  }
  set_grid_water_diags();
  // The imported tile is new to its file: without this it could be dropped without a question.
  msc.map_dirty = 1;
  MACIBM_startwind(0, 0);
  handle_map(1);
  return 1;
}
