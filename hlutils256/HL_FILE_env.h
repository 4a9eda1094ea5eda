// The scenery files every program shares: the terrain tile (binary, version 3; an older text form
// the scenery editor still reads) and the airport and navaid data files "apt_dat" and "nav_dat"
// (text, version 354). All of them live in the data folder DATA_FOLDER; tiles one level deeper,
// in a folder per 10-by-10-degree block.
//
// Binary tile: 'i' (or 'a': every value byte-reversed), int32 3, then 4800 point records for
// j = 0..79 (outer, south to north) and i = 0..59 (inner, west to east): float latitude, float
// longitude, float elevation (m), int flags (bit 0 the cell's diagonal, bits 1 and 2 water of
// triangles 0 and 1); then obstacle records int kind (1..6), float latitude, float longitude,
// float height (as typed; the simulator takes feet), int i, int j (the cell; skipped by readers),
// ended by the int 99.
#pragma once
#include <cstddef>
#include <string>

inline constexpr int ENV_VERSION = 3;
inline constexpr int ENV_NI = 60;       // points west to east
inline constexpr int ENV_NJ = 80;       // points south to north
inline constexpr int ENV_END_MARK = 99;  // the obstacle kind that ends a tile
inline constexpr int ENV_TEXT_CODE = 1001;  // type code of the text form
inline constexpr int OBS_MAX = 60000;   // obstacles one tile can hand on

inline constexpr int DAT_VERSION = 354;
inline constexpr int APT_READ_MAX = 10000;  // airports a database may hold
inline constexpr int NAV_READ_MAX = 19997;  // navaids: the last table slots belong to the carrier
inline constexpr int DAT_END_MARK = 99;

// Results of the tile readers.
inline constexpr int ENV_READ = 1;      // read whole and sound
inline constexpr int ENV_MISSING = 0;   // no file, or not a tile of this form
inline constexpr int ENV_DAMAGED = -1;  // a tile that cannot be used: truncated, unterminated, bad values
inline constexpr int ENV_REFUSED = -2;  // a tile of another version, or a text tile with a wrong header

// What a tile reader does with a tile of another version (and the text form with a wrong type
// code, point count or checkpoint).
inline constexpr int ENV_HEADER_MISSING = 0;  // counts as missing (the binary form only)
inline constexpr int ENV_HEADER_FATAL = 1;    // ends the program with the library's message
inline constexpr int ENV_HEADER_REFUSED = 2;  // ENV_REFUSED, env_read_fault() says why

// What a tile reader hands on: the points [i][j] and the obstacles in file order.
struct envtilestruct {
  float lat[ENV_NI][ENV_NJ];
  float lon[ENV_NI][ENV_NJ];
  float z[ENV_NI][ENV_NJ];
  int div[ENV_NI][ENV_NJ];
  int wet[ENV_NI][ENV_NJ][2];
  int obs_count;    // obstacles kept, at most OBS_MAX
  int obs_dropped;  // obstacles of the file beyond OBS_MAX
  int obs_type[OBS_MAX];
  float obs_lat[OBS_MAX];
  float obs_lon[OBS_MAX];
  float obs_dz[OBS_MAX];
};
extern envtilestruct envtile;

// How far (degrees) a point or obstacle may lie outside its tile's square and still be taken.
inline constexpr float ENV_EDGE_SLACK = 0.02f;
// Elevations (m) and obstacle heights a sound tile holds.
inline constexpr float ENV_ELEV_MIN = -1000.0f, ENV_ELEV_MAX = 10000.0f;
inline constexpr float ENV_OBS_HEIGHT_MAX = 20000.0f;

// The readers' rule for one point and one obstacle of the tile of corner lat_file, lon_file:
// nullptr when a sound tile may hold it, else why not. The writer checks a tile with the same rule
// before it replaces a file, so whatever is saved reads back.
const char* env_point_fault(int lat_file, int lon_file, float lat, float lon, float z);
const char* env_obstacle_fault(int lat_file, int lon_file, int kind, float lat, float lon, float dz);
// Where an editor may put a point of the tile: within its square, edges included.
void env_keep_in_tile(int lat_file, int lon_file, float* lat, float* lon);

// The tile of south-west corner lat, lon: data folder, 10-degree folder, tile name. Returns 1 and
// the path; 0 and an empty path for a corner outside -90..89, -180..179 or a path that does not fit.
int env_tile_path(int lat, int lon, char* path, std::size_t path_size);
std::string env_tile_path(int lat, int lon);

// Fills envtile with the regular flat tile of corner lat, lon: point (i, j) at lat + j/79,
// lon + i/59, elevation 0, diagonal 0, both triangles water, no obstacles.
void env_flat_water(int lat, int lon);

// Reads the binary tile at path, expected at corner lat, lon, into envtile. ENV_MISSING when the
// file is absent or does not start with a binary mark (envtile untouched); ENV_DAMAGED when it is
// truncated, has no end mark, or holds a value that is not finite, lies outside the tile, or
// is out of range (envtile partly filled: do not use it). A tile of another version is handled
// as on_bad_header says (ENV_HEADER_*). Obstacles beyond OBS_MAX are read, checked and counted in
// obs_dropped.
int read_env_binary(const char* path, int lat, int lon, int on_bad_header);
// The older text form (scenery editor): "I", "3 version", 1001, 60, 80, 4800 point lines
// "lat lon elev b1 b2 b3 b4 b5", the checkpoint 1, obstacle lines "kind lat lon height i j", 99.
// Another version, a wrong type code, point count or checkpoint: ENV_REFUSED with
// ENV_HEADER_REFUSED, else the end of the program with its message. Other faults give ENV_DAMAGED
// as above. ENV_MISSING when the file is absent or not a text file.
int read_env_text(const char* path, int lat, int lon, int on_bad_header = ENV_HEADER_FATAL);
// A tile as the scenery editor reads it, never ending the program: the binary form, else the
// text form, both refusing a bad header, as a path longer than the system takes is refused
// (ENV_REFUSED, envtile untouched). ENV_MISSING only when nothing stands at path; anything there
// that neither form takes (an empty file, one that is not a tile, a folder, a pipe or a device, a
// file that cannot be read) is ENV_DAMAGED. A pipe or a device is never opened.
int read_env_file(const char* path, int lat, int lon);
// Why the last tile read gave ENV_DAMAGED or ENV_REFUSED (empty otherwise).
const std::string& env_read_fault();

// A tile owns the positions in [lat_file, lat_file + 1) by [lon_file, lon_file + 1), so an
// obstacle on an edge shared by two tiles belongs to one of them only.
inline bool env_tile_owns(int lat_file, int lon_file, float lat, float lon) {
  return lat >= static_cast<float>(lat_file) && lat < static_cast<float>(lat_file + 1) &&
         lon >= static_cast<float>(lon_file) && lon < static_cast<float>(lon_file + 1);
}

// The obstacle goes into the tile of corner lat_file, lon_file when it is saved: kind 1..6, finite
// values, a position the tile owns (env_tile_owns).
bool env_obstacle_written(int lat_file, int lon_file, int kind, float lat, float lon, float dz);
// The check before a save: why the readers would refuse the tile made of these points and of the
// obstacles it would be written with (env_point_fault, env_obstacle_fault), naming the first
// point or obstacle slot at fault; empty when it reads back.
std::string env_save_fault(int lat_file, int lon_file, const float (*lat)[ENV_NJ], const float (*lon)[ENV_NJ],
                           const float (*z)[ENV_NJ], int obs_slots, const int* obs_type, const float* obs_lat,
                           const float* obs_lon, const float* obs_dz);

// Writes the binary tile of corner lat_file, lon_file from the point arrays [i][j] and the
// obstacle table (slots 0..obs_slots-1). Obstacles are written in slot order when
// env_obstacle_written; cell_of(lon, lat, &i, &j) names their cell
// (i and j start at -1, kept when no cell holds the obstacle). The 10-degree folder is made when
// missing. A tile the readers would not take back (env_save_fault) is refused with an alert naming
// the first such value and a line in the log, and nothing is written. Returns 1 when the file was saved; on failure the
// previous file stays as it was.
int write_env_tile(int lat_file, int lon_file, const float (*lat)[ENV_NJ], const float (*lon)[ENV_NJ],
                   const float (*z)[ENV_NJ], const int (*div)[ENV_NJ], const int (*wet)[ENV_NJ][2],
                   int obs_slots, const int* obs_type, const float* obs_lat, const float* obs_lon,
                   const float* obs_dz, void (*cell_of)(float lon, float lat, int* i, int* j));

// Writes "apt_dat" from every airport slot of type 1, or "nav_dat" from every navaid slot of
// type 2..9, to path (values as the tables hold them: feet). Returns 1 when saved.
int write_apt_dat(const char* path);
int write_nav_dat(const char* path);
