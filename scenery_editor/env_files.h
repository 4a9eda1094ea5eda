// The tile in memory and the scenery files as Terrasmith reads and writes them (formats in the
// library's HL_FILE_env.h).
#pragma once
#include <string>

#include "HL_FILE_env.h"
#include "HL_TYPES_mnw.h"

// The tile in memory, [i][j]: i west to east 0..59, j south to north 0..79. The last column and
// row of planediv and on_water belong to no cell; they are carried with the rest.
extern float planelat[ENV_NI][ENV_NJ];
extern float planelon[ENV_NI][ENV_NJ];
extern float planez[ENV_NI][ENV_NJ];   // metres
extern int planediv[ENV_NI][ENV_NJ];   // diagonal choice of cell (i, j)
extern int on_water[ENV_NI][ENV_NJ][2];  // water flag of triangles 0 and 1 of cell (i, j)

// The obstacle table: kind 0 empty, 1..6 an obstacle, 99 the end mark left by the tile reading.
extern int obs_type[OBS_MAX];
extern float obs_lat[OBS_MAX];
extern float obs_lon[OBS_MAX];
extern float obs_dz[OBS_MAX];  // height as typed (the simulator takes feet)

// Full paths of the two database files, set at start-up.
extern char apt_path[PATH_CAP];
extern char nav_path[PATH_CAP];

// The regular flat all-water tile of corner lat_file, lon_file.
void make_flat_tile(int lat_file, int lon_file);

// The library's tile reading (read_env_file) of the tile at `path` into envtile, as this editor
// takes it: a tile that stands there but cannot be reached (a link loop, a folder on its way shut
// to us) is refused (ENV_REFUSED) with the system's reason, for it may be sound. `fault` receives
// why a tile is refused or damaged. An empty path is a missing tile.
int read_env_tile(const std::string& path, int lat_file, int lon_file, std::string& fault);
// Reads the tile of corner lat_file, lon_file into memory: the binary form, else the text form
// (read_env_tile). A missing tile becomes the flat all-water tile. A damaged tile,
// or anything else standing at its path that is no tile, is reported (alert and a line in
// "Error.out" naming the file and why) and read as missing. The obstacle table is emptied first,
// so no obstacle of the tile shown before can be saved into this one. A tile of another version,
// with a wrong text header or out of reach is reported the same way and refused: nothing in
// memory changes.
// Returns what the reader found (ENV_READ, ENV_MISSING, ENV_DAMAGED or ENV_REFUSED).
int read_tile_file(int lat_file, int lon_file);
// Empties the obstacle table.
void clear_obstacles();
// Fills the obstacle table with the obstacles of the tile the library's reader just took into
// envtile (ENV_READ) from `path`, with the end mark; obstacles beyond the table are reported.
void take_obstacles_from_envtile(const std::string& path);
// The file part of the tile save: writes the tile in memory as the tile of corner lat_file,
// lon_file with the obstacles of the table that lie in it. Returns 1 when saved.
int write_tile_file(int lat_file, int lon_file);

// Start-up reading of "apt_dat" and "nav_dat" (apt_path, nav_path) into the airport and navaid
// tables; progress, when given, is called after every 200 records.
void read_database_files(void (*progress)());
// Writes the airport or navaid table to apt_path or nav_path. Returns 1 when saved.
int write_apt_file();
int write_nav_file();

// The cell (i 0..58, j 0..78) whose quadrilateral holds the position; the last cell found wins,
// and the outputs stay as they were when no cell holds it.
void find_ij_with_loc(float lon, float lat, int* i_ctr, int* j_ctr);
