#include "region.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "flt.h"
#include "frame.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "plat_sys.h"
#include "weather_sectors.h"

geostruct geo;

float grid_x[REGION_NI][REGION_NJ];
float grid_z[REGION_NI][REGION_NJ];
float grid_y[REGION_NI][REGION_NJ];
int grid_boat[REGION_NI][REGION_NJ];
int grid_carrier[REGION_NI][REGION_NJ];
int grid_apt[REGION_NI][REGION_NJ];
int grid_div[REGION_NI][REGION_NJ];
int grid_wet[REGION_NI][REGION_NJ][2];
int grid_field[REGION_NI][REGION_NJ][2];
int grid_shade[REGION_NI][REGION_NJ][2];
int grid_steep[REGION_NI][REGION_NJ][2];
int grid_lit[REGION_NI][REGION_NJ][2];
float city_x[REGION_NI][REGION_NJ][2][3];
float city_z[REGION_NI][REGION_NJ][2][3];
float city_y[REGION_NI][REGION_NJ][2][3];

int bldg_type[BLDG_MAX];
float bldg_x[BLDG_MAX], bldg_z[BLDG_MAX], bldg_y[BLDG_MAX];
float bldg_halfx[BLDG_MAX][4], bldg_halfz[BLDG_MAX][4], bldg_top[BLDG_MAX][4];
float twr_type[TWR_MAX];
float twr_x[TWR_MAX], twr_z[TWR_MAX], twr_y[TWR_MAX], twr_h[TWR_MAX];
int obs_resort;

namespace {

// Runway fields near the tile being read: every runway of every airport near it, in table order.
struct fieldbox {
  float x1, x2, z1, z2;  // west, east, south, north (m)
  float elev;            // field elevation (m)
};
fieldbox field_boxes[APT_MAX * RWY_MAX];

// Tiles read as flat water because the aircraft was above the ceiling: read again below it.
int tile_skipped[3][2];

// Tiles whose file was read. A tile shown as water (missing, damaged or skipped) leaves the points
// it shares with such a tile to it: else whichever of the two was read last would decide the
// ground along their edge, and a place there would have other ground in a region paged toward the
// missing tile than in one loaded afresh around it.
int tile_read[3][2];

// Some tile of the region whose file was read holds grid point (gi, gj): the tiles on both sides of
// a shared row or column, and the four around a shared corner.
bool point_of_read_tile(int gi, int gj) {
  for (int qi = intmax2((gi - 1) / TILE_CELLS_I, 0); qi <= intmin2(gi / TILE_CELLS_I, 2); qi++)
    for (int qj = intmax2((gj - 1) / TILE_CELLS_J, 0); qj <= intmin2(gj / TILE_CELLS_J, 1); qj++)
      if (tile_read[qi][qj]) return true;
  return false;
}

// Missing or damaged tiles already told in "Error.out", one bit per tile of the globe.
unsigned char tile_logged[180][360];

int bldg_ring = 0;
int twr_ring = 0;

// The meridian every tile's east coordinates are laid out from: the region's west edge at its last
// full load. A tile paged in later is laid out from it too, so the region stays one seamless map
// however it moved, and a place keeps the ground a region loaded afresh around it gives (two such
// maps differ by a slant of a few centimetres within a cell).
int layout_lon = 0;

double metres_per_degree() { return static_cast<double>(con.nmtomtrs) * 60.0; }

bool above_ceiling() { return !(flt.h < TILE_CEILING_FT * con.fttomtrs); }

// One line in "Error.out" per tile and start: "Terrain tile <lat> <lon> <what> (<why>): <path>".
void log_tile_once(int lat, int lon, const std::string& path, const char* what, const std::string& why) {
  if (lat < -90 || lat > 89 || lon < -180 || lon > 179) return;
  unsigned char& logged = tile_logged[lat + 90][lon + 180];
  if (logged) return;
  logged = 1;
  err << "Terrain tile " << lat << " " << lon << " " << what;
  if (!why.empty()) err << " (" << why << ")";
  err << ": " << path << std::endl;
}

bool ranges_overlap(float a1, float a2, float b1, float b2) {
  return fltrange(a1, b1, b2) || fltrange(a2, b1, b2) || fltrange(b1, a1, a2) || fltrange(b2, a1, a2);
}

// Step 1 of the tile read: the boxes of the runway fields of airports near the tile.
int collect_field_boxes(int lat, int lon, float z_ref) {
  int count = 0;
  const double mpd = metres_per_degree();
  for (int e = 0; e <= geo.apt_last && e < APT_MAX; e++) {
    if (!fltbox(apt_lat[e][0], apt_lon[e][0], lat - 0.1f, lon - 0.1f, lat + 1.1f, lon + 1.1f)) continue;
    for (int r = 0; r < RWY_MAX; r++) {
      if (apt_len[e][r] < 1) continue;
      double rlat = apt_lat[e][r], rlon = apt_lon[e][r];
      double x = std::cos(rlat * con.degtorad) * (rlon - layout_lon) * mpd;
      double z = (rlat - geo.lat0) * mpd + z_ref;
      double h = apt_hdng[e][r] * static_cast<double>(con.degtorad);
      double half = apt_len[e][r] / 2.0;
      double sh = std::sin(h), ch = std::cos(h);
      fieldbox b = {1e30f, -1e30f, 1e30f, -1e30f, apt_z[e]};
      for (double w : {-0.5 * apt_width[e][r], 4.5 * apt_width[e][r]})
        for (double along : {-half, half}) {
          float cx = static_cast<float>(x + sh * along + ch * w);
          float cz = static_cast<float>(z + ch * along - sh * w);
          b.x1 = fltmin2(b.x1, cx);
          b.x2 = fltmax2(b.x2, cx);
          b.z1 = fltmin2(b.z1, cz);
          b.z2 = fltmax2(b.z2, cz);
        }
      field_boxes[count++] = b;
    }
  }
  return count;
}

// Step 6: cells overlapping a runway field take its elevation and are dry field. A tile shown as
// water (`have_file` false) leaves the points a read tile holds as that tile set them.
void flatten_fields(int ioff, int joff, int boxes, bool have_file) {
  if (boxes == 0) return;
  for (int i = ioff; i < ioff + TILE_CELLS_I; i++)
    for (int j = joff; j < joff + TILE_CELLS_J; j++) {
      float west = fltmin2(grid_x[i][j], grid_x[i][j + 1]);
      float east = fltmax2(grid_x[i + 1][j], grid_x[i + 1][j + 1]);
      float south = fltmin2(grid_z[i][j], grid_z[i + 1][j]);
      float north = fltmax2(grid_z[i][j + 1], grid_z[i + 1][j + 1]);
      for (int b = 0; b < boxes; b++) {
        const fieldbox& f = field_boxes[b];
        if (!ranges_overlap(south, north, f.z1, f.z2) || !ranges_overlap(west, east, f.x1, f.x2)) continue;
        for (int di = 0; di <= 1; di++)
          for (int dj = 0; dj <= 1; dj++)
            if (have_file || !point_of_read_tile(i + di, j + dj)) grid_y[i + di][j + dj] = f.elev;
        for (int t = 0; t < 2; t++) {
          grid_field[i][j][t] = 1;
          grid_wet[i][j][t] = 0;
        }
      }
    }
}

void triangle_corners(int i, int j, int t, int* a, int* b) {
  convert_ij_dxy(i, j, t, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], grid_div[i][j]);
}

// Step 8: the shade of every triangle from its slope.
void shade_triangles(int ioff, int joff) {
  for (int t = 0; t < 2; t++)
    for (int i = ioff; i < ioff + TILE_CELLS_I; i++)
      for (int j = joff; j < joff + TILE_CELLS_J; j++) {
        if (grid_wet[i][j][t]) {
          grid_shade[i][j][t] = 79;
          grid_steep[i][j][t] = 0;
          continue;
        }
        int a[3], b[3];
        triangle_corners(i, j, t, a, b);
        double y1 = grid_y[a[0]][b[0]], y2 = grid_y[a[1]][b[1]], y3 = grid_y[a[2]][b[2]];
        double dx = static_cast<double>(grid_x[a[0]][b[0]]) - grid_x[a[1]][b[1]];
        double dz = static_cast<double>(grid_z[a[0]][b[0]]) - grid_z[a[2]][b[2]];
        double s = std::fabs((y1 - y2) / dx) + std::fabs((y1 - y3) / dz);
        // Corners that share a position give no slope: count the triangle as steep.
        if (!std::isfinite(s)) s = 1;
        if (s < 0.15) {
          grid_steep[i][j][t] = 0;
          grid_shade[i][j][t] = intlim(round(static_cast<float>(65 + 9 * s / 0.15)), 65, 74);
        } else {
          grid_steep[i][j][t] = 1;
          grid_shade[i][j][t] = intlim(round(static_cast<float>(75 + 3 * (s - 0.15) / 0.45)), 75, 78);
        }
      }
}

// Any triangle of the 9-by-9 cells around cell (i, j) lies on a runway field. Only real cells
// are looked at: the last row and column of the grid hold no cell.
bool near_field(int i, int j) {
  int i1 = intlim(i - 4, 0, REGION_NI - 2), i2 = intlim(i + 4, 0, REGION_NI - 2);
  int j1 = intlim(j - 4, 0, REGION_NJ - 2), j2 = intlim(j + 4, 0, REGION_NJ - 2);
  for (int ii = i1; ii <= i2; ii++)
    for (int jj = j1; jj <= j2; jj++)
      if (grid_field[ii][jj][0] || grid_field[ii][jj][1]) return true;
  return false;
}

// Step 9: night-time city lights.
void place_city_lights(int ioff, int joff, bool have_file) {
  for (int i = ioff; i < ioff + TILE_CELLS_I; i++)
    for (int j = joff; j < joff + TILE_CELLS_J; j++) {
      if (!have_file) {
        grid_lit[i][j][0] = grid_lit[i][j][1] = 0;
        continue;
      }
      bool near = near_field(i, j);
      for (int t = 0; t < 2; t++) {
        int lit = near ? 1 : (intrand(1, 10) == 1 ? 1 : 0);
        if (grid_wet[i][j][t] || grid_field[i][j][t] || grid_steep[i][j][t]) lit = 0;
        grid_lit[i][j][t] = lit;
        if (!lit) continue;
        int a[3], b[3];
        triangle_corners(i, j, t, a, b);
        for (int k = 0; k < 3; k++) {
          float u = fltrand(0.01f, 0.99f);
          float v = fltrand(0.01f, 0.99f);
          auto place = [&](const float (*g)[REGION_NJ]) {
            float c1 = g[a[0]][b[0]], c2 = g[a[1]][b[1]], c3 = g[a[2]][b[2]];
            float p = c2 + u * (c3 - c2);
            return c1 + v * (p - c1);
          };
          city_x[i][j][t][k] = place(grid_x);
          city_z[i][j][t][k] = place(grid_z);
          city_y[i][j][t][k] = place(grid_y);
        }
      }
    }
}

}  // namespace

cell_ground cell_ground_of(int i, int j) {
  if (i < 0 || j < 0 || i > REGION_NI - 2 || j > REGION_NJ - 2) return CELL_UNREAD;
  if (tile_read[intmin2(i / TILE_CELLS_I, 2)][intmin2(j / TILE_CELLS_J, 1)]) return CELL_READ;
  for (int di = 0; di <= 1; di++)
    for (int dj = 0; dj <= 1; dj++)
      if (point_of_read_tile(i + di, j + dj)) return CELL_JOIN;
  return CELL_UNREAD;
}

int triangle_wet(int i, int j, int t) {
  return grid_wet[intlim(i, 0, REGION_NI - 1)][intlim(j, 0, REGION_NJ - 1)][intlim(t, 0, 1)] ? 1 : 0;
}

namespace {

int dry_count(int i, int j) { return (grid_wet[i][j][0] ? 0 : 1) + (grid_wet[i][j][1] ? 0 : 1); }

// Step 10: frigates and at most one carrier in the tile's coves.
void place_ships(int ioff, int joff, bool have_file) {
  geo.frig_pt[0] = geo.frig_pt[1] = geo.frig_pt[2] = 0;
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      grid_boat[i + ioff][j + joff] = 0;
      grid_carrier[i + ioff][j + joff] = 0;
    }
  if (!have_file) return;
  bool carrier_placed = false;
  for (int i = 1; i <= ENV_NI - 3; i++)
    for (int j = 1; j <= ENV_NJ - 3; j++) {
      int gi = i + ioff, gj = j + joff;
      if (!intrange(gi, 1, REGION_NI - 2) || !intrange(gj, 1, REGION_NJ - 2))
        MACIBM_exitalert("i/j-ind out of range!", "", "", "");
      if (!grid_wet[gi][gj][0] || !grid_wet[gi][gj][1]) continue;
      int dry = dry_count(gi - 1, gj) + dry_count(gi + 1, gj) + dry_count(gi, gj - 1) + dry_count(gi, gj + 1);
      if (dry != 1) continue;
      grid_boat[gi][gj] = fltrand(0, 1) < 0.1f ? 1 : 0;
      if (!grid_boat[gi][gj] && !carrier_placed) {
        grid_carrier[gi][gj] = 1;
        carrier_placed = true;
      }
    }
}

// Step 7: the tile's obstacles as buildings and towers (heights in feet in the file).
void make_obstacles() {
  int si = 0, sj = 0;
  for (int n = 0; n < envtile.obs_count; n++) {
    int kind = envtile.obs_type[n];
    float lat = envtile.obs_lat[n], lon = envtile.obs_lon[n];
    float dz = envtile.obs_dz[n] * con.fttomtrs;
    if (kind == 2)
      make_a_bldng(lat, lon, dz, dz < 130 ? 2 : intrand(90, 92), &si, &sj);
    else if (kind == 3 || kind == 4)
      make_a_tower(lat, lon, dz, kind, &si, &sj);
    else if (kind == 5 || kind == 6)
      make_a_bldng(lat, lon, dz, kind, &si, &sj);
  }
}

// The per-cell arrays' last column and row belong to no cell; a shift must not leave a real
// cell's values there for the loops that look at neighbours.
void clear_edge_cells() {
  auto clear = [](int i, int j) {
    grid_div[i][j] = 0;
    grid_boat[i][j] = grid_carrier[i][j] = 0;
    for (int t = 0; t < 2; t++) {
      grid_wet[i][j][t] = grid_field[i][j][t] = grid_steep[i][j][t] = grid_lit[i][j][t] = 0;
      grid_shade[i][j][t] = 0;
    }
  };
  for (int j = 0; j < REGION_NJ; j++) clear(REGION_NI - 1, j);
  for (int i = 0; i < REGION_NI; i++) clear(i, REGION_NJ - 1);
}

void copy_point(int i, int j, int ti, int tj) {
  grid_x[ti][tj] = grid_x[i][j];
  grid_z[ti][tj] = grid_z[i][j];
  grid_y[ti][tj] = grid_y[i][j];
  grid_div[ti][tj] = grid_div[i][j];
  grid_boat[ti][tj] = grid_boat[i][j];
  grid_carrier[ti][tj] = grid_carrier[i][j];
  for (int t = 0; t < 2; t++) {
    grid_shade[ti][tj][t] = grid_shade[i][j][t];
    grid_steep[ti][tj][t] = grid_steep[i][j][t];
    grid_wet[ti][tj][t] = grid_wet[i][j][t];
    grid_field[ti][tj][t] = grid_field[i][j][t];
    grid_lit[ti][tj][t] = grid_lit[i][j][t];
    for (int k = 0; k < 3; k++) {
      city_x[ti][tj][t][k] = city_x[i][j][t][k];
      city_z[ti][tj][t][k] = city_z[i][j][t][k];
      city_y[ti][tj][t][k] = city_y[i][j][t][k];
    }
  }
}

// The quadrants a page of `type` brings in, in the order they are read.
struct incoming_quadrants {
  int count;
  int quadrant[3];
};
incoming_quadrants quadrants_paged_in(int type) {
  switch (type) {
    case 2: return {2, {0, 3, 0}};
    case 3: return {2, {2, 5, 0}};
    case 4: return {3, {3, 4, 5}};
    default: return {3, {0, 1, 2}};
  }
}

}  // namespace

void load_region() {
  for (int b = 0; b < BLDG_MAX; b++) bldg_type[b] = 0;
  for (int b = 0; b < TWR_MAX; b++) twr_type[b] = 0;
  grid_x[0][0] = 0;
  grid_z[0][0] = 0;
  layout_lon = geo.lon0;
  for (int q = 0; q < 6; q++) tile_read[q % 3][q / 3] = 0;
  for (int q = 0; q < 6; q++) read_quadrant(geo.lat0 + q / 3, geo.lon0 + q % 3, q);
  finish_nav_readin();
  obs_resort = 1;
  fill_all_ocast();
}

void read_quadrant(int lat, int lon, int quadrant) {
  quadrant = intlim(quadrant, 0, 5);
  const int qi = quadrant % 3, qj = quadrant / 3;
  const int ioff = TILE_CELLS_I * qi, joff = TILE_CELLS_J * qj;
  // The north coordinate of the region's south edge: reading point [0][0] of quadrant 0 must not
  // move it.
  const float z_ref = grid_z[0][0];
  const double mpd = metres_per_degree();

  int boxes = collect_field_boxes(lat, lon, z_ref);
  for (int step = 0; step < 4; step++) show_init();

  // Every tile shares the layout meridian, x 0 on it.
  geo.tile_lon_ref[qi][qj] = static_cast<float>(layout_lon);
  geo.tile_x_ref[qi][qj] = 0;

  bool have_file = false;
  tile_skipped[qi][qj] = 0;
  if (above_ceiling()) {
    tile_skipped[qi][qj] = 1;
  } else {
    std::string path = env_tile_path(lat, lon);
    int got = path.empty() ? ENV_MISSING : read_env_binary(path.c_str(), lat, lon, 1);
    std::error_code fs_error;
    if (got == ENV_READ) {
      have_file = true;
      if (envtile.obs_dropped > 0) log_tile_once(lat, lon, path, "is used without its obstacles beyond the first 60000", "");
    } else if (got == ENV_DAMAGED) {
      log_tile_once(lat, lon, path, "is damaged and shown as water", env_read_fault());
    } else if (const std::string too_long = plat_path_too_long(path); !too_long.empty()) {
      // There may well be a file: the system cannot reach it by a path this long.
      log_tile_once(lat, lon, path, "cannot be reached and is shown as water", too_long);
    } else if (const std::string unreachable = path.empty() ? "" : input_file_unreachable(path);
               !unreachable.empty()) {
      // A link that loops, a folder shut to us: the tile may well be sound behind it.
      log_tile_once(lat, lon, path, "cannot be reached and is shown as water", unreachable);
    } else if (!path.empty() && std::filesystem::is_regular_file(plat_find_path(path), fs_error)) {
      log_tile_once(lat, lon, path, "is damaged and shown as water", "it does not start as a terrain tile of this version");
    } else {
      log_tile_once(lat, lon, path, "is missing and shown as water", "");
    }
  }
  tile_read[qi][qj] = have_file ? 1 : 0;
  if (!have_file) env_flat_water(lat, lon);

  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      int gi = i + ioff, gj = j + joff;
      double plat = envtile.lat[i][j], plon = envtile.lon[i][j];
      if (i < ENV_NI - 1 && j < ENV_NJ - 1) {
        grid_div[gi][gj] = envtile.div[i][j];
        grid_wet[gi][gj][0] = envtile.wet[i][j][0];
        grid_wet[gi][gj][1] = envtile.wet[i][j][1];
        grid_field[gi][gj][0] = grid_field[gi][gj][1] = 0;
      }
      if (!have_file && point_of_read_tile(gi, gj)) continue;
      grid_x[gi][gj] = static_cast<float>(std::cos(plat * con.degtorad) * (plon - layout_lon) * mpd);
      grid_z[gi][gj] = static_cast<float>((plat - geo.lat0) * mpd + z_ref);
      grid_y[gi][gj] = envtile.z[i][j];
    }

  flatten_fields(ioff, joff, boxes, have_file);
  if (have_file) make_obstacles();
  shade_triangles(ioff, joff);
  place_city_lights(ioff, joff, have_file);
  place_ships(ioff, joff, have_file);
  if (have_file) gen_wx_for_sec(quadrant);
}

void make_a_bldng(float lat, float lon, float dz, int type, int* i, int* j) {
  float x = x_with_latlon(lat, lon);
  float z = y_with_lat(lat);
  float y = 0;
  int t = 0;
  find_local_h(x, z, &y, i, j, &t);
  for (int b = 0; b < BLDG_MAX; b++)
    if (bldg_type[b] != 0 && std::fabs(bldg_x[b] - x) < 25 && std::fabs(bldg_z[b] - z) < 25) return;
  bldg_ring = (bldg_ring + 1) % BLDG_MAX;
  const int b = bldg_ring;
  bldg_type[b] = type;
  bldg_x[b] = x;
  bldg_z[b] = z;
  bldg_y[b] = y;
  auto section = [b](int k, float half_x, float half_z, float top) {
    bldg_halfx[b][k] = half_x;
    bldg_halfz[b][k] = half_z;
    bldg_top[b][k] = top;
  };
  switch (type) {
    case 1:
      section(0, 3, 3, 0);
      section(1, 3, 3, 19);
      section(2, 5, 5, 23);
      section(3, 3, 3, 24);
      break;
    case 2: {
      float w = fltrand(0.2f, 0.4f) * dz;
      section(0, w, w, 0);
      section(1, w, w, dz);
      break;
    }
    case 5:
      section(0, 0.35f * dz, 0.35f * dz, 0);
      section(1, 0.25f * dz, 0.25f * dz, 0.4f * dz);
      section(2, 0.2f * dz, 0.2f * dz, 0.8f * dz);
      section(3, 0.25f * dz, 0.25f * dz, dz);
      break;
    case 6:
      section(0, 0.05f * dz, 0.05f * dz, 0);
      section(1, 0.025f * dz, 0.025f * dz, dz);
      break;
    case 90: {
      float w = fltrand(40, 50), n = 0.9f * w;
      section(0, w, w, 0);
      section(1, w, w, 0.94f * dz);
      section(2, n, n, 0.97f * dz);
      section(3, n, n, dz);
      break;
    }
    case 91: {
      float w = fltrand(40, 50), n = fltrand(30, 40);
      section(0, n, n, 0);
      section(1, w, w, 0.1f * dz);
      section(2, w, w, 0.9f * dz);
      section(3, n, n, dz);
      break;
    }
    case 92: {
      float w = fltrand(40, 50), n = fltrand(30, 40);
      section(0, n, n, 0);
      section(1, n, n, 0.1f * dz);
      section(2, w, w, 0.1f * dz);
      section(3, w, w, dz);
      break;
    }
    case 93:
      section(0, 10, 20, 0);
      section(1, 10, 20, 5);
      section(2, 11, 20, 5.1f);
      section(3, 1, 20, 6);
      break;
    default:
      break;
  }
}

void make_a_tower(float lat, float lon, float dz, int type, int* i, int* j) {
  float x = x_with_latlon(lat, lon);
  float z = y_with_lat(lat);
  float y = 0;
  int t = 0;
  find_local_h(x, z, &y, i, j, &t);
  for (int b = 0; b < TWR_MAX; b++)
    if (twr_type[b] != 0 && std::fabs(twr_x[b] - x) < 10 && std::fabs(twr_z[b] - z) < 10) return;
  twr_ring = (twr_ring + 1) % TWR_MAX;
  twr_type[twr_ring] = static_cast<float>(type);
  twr_x[twr_ring] = x;
  twr_z[twr_ring] = z;
  twr_y[twr_ring] = y;
  twr_h[twr_ring] = dz;
}

int page_tiles() {
  const float lat = flt.lat, lon = flt.lon;
  int type = 0;
  if (lon < geo.lon0 + 0.95f) {
    type = 2;
    geo.lon0 -= 1;
  } else if (lon > geo.lon0 + 2.05f) {
    type = 3;
    geo.lon0 += 1;
  } else if (lat < geo.lat0 + 0.45f) {
    type = 5;
    geo.lat0 -= 1;
  } else if (lat > geo.lat0 + 1.55f) {
    type = 4;
    geo.lat0 += 1;
  }
  if (type == 0) {
    // A tile skipped above the ceiling is read now that the aircraft is below it, one a frame.
    if (above_ceiling()) return 0;
    for (int q = 0; q < 6; q++)
      if (tile_skipped[q % 3][q / 3]) {
        read_quadrant(geo.lat0 + q / 3, geo.lon0 + q % 3, q);
        break;
      }
    return 0;
  }
  drop_old_quadrants(type);
  // Until they are read, the incoming places hold the tiles that left: none of them was read yet.
  const incoming_quadrants incoming = quadrants_paged_in(type);
  for (int k = 0; k < incoming.count; k++) tile_read[incoming.quadrant[k] % 3][incoming.quadrant[k] / 3] = 0;
  for (int k = 0; k < incoming.count; k++) {
    const int q = incoming.quadrant[k];
    read_quadrant(geo.lat0 + q / 3, geo.lon0 + q % 3, q);
  }
  finish_nav_readin();
  fill_incoming_ocast(type);
  return type;
}

void drop_old_quadrants(int type_shift) {
  const float mpd = static_cast<float>(metres_per_degree());
  // The new south-west corner's coordinates are set once the shift has moved the old corner point
  // on: set before, they would go with it into a tile that stays, where an incoming tile shown as
  // water does not write over them.
  switch (type_shift) {
    case 2: {
      const float west_x =
          static_cast<float>(grid_x[0][0] - std::cos(geo.lat0 * static_cast<double>(con.degtorad)) * mpd);
      shift_geo(0, 2, 0, 2, TILE_CELLS_I, 0);
      grid_x[0][0] = west_x;
      shift_ref(1, 0, 2, 0);
      shift_ref(1, 1, 2, 1);
      shift_ref(0, 0, 1, 0);
      shift_ref(0, 1, 1, 1);
      break;
    }
    case 3:
      shift_geo(1, 3, 0, 2, -TILE_CELLS_I, 0);
      shift_ref(1, 0, 0, 0);
      shift_ref(1, 1, 0, 1);
      shift_ref(2, 0, 1, 0);
      shift_ref(2, 1, 1, 1);
      break;
    case 4:
      shift_geo(0, 3, 1, 2, 0, -TILE_CELLS_J);
      shift_ref(0, 1, 0, 0);
      shift_ref(1, 1, 1, 0);
      shift_ref(2, 1, 2, 0);
      break;
    case 5: {
      const float south_z = grid_z[0][0] - mpd;
      shift_geo(0, 3, 0, 1, 0, TILE_CELLS_J);
      grid_z[0][0] = south_z;
      shift_ref(0, 0, 0, 1);
      shift_ref(1, 0, 1, 1);
      shift_ref(2, 0, 2, 1);
      break;
    }
    default:
      return;
  }
  shift_sectors_for_page(type_shift);
  clear_edge_cells();
}

void shift_geo(int i1, int i2, int j1, int j2, int deli, int delj) {
  // Source and target both stay inside the grid, whatever the arguments.
  int ilo = intlim(i1 * TILE_CELLS_I, 0, REGION_NI - 1), ihi = intlim(i2 * TILE_CELLS_I, 0, REGION_NI - 1);
  int jlo = intlim(j1 * TILE_CELLS_J, 0, REGION_NJ - 1), jhi = intlim(j2 * TILE_CELLS_J, 0, REGION_NJ - 1);
  ilo = intmax2(ilo, -deli);
  ihi = intmin2(ihi, REGION_NI - 1 - deli);
  jlo = intmax2(jlo, -delj);
  jhi = intmin2(jhi, REGION_NJ - 1 - delj);
  // Walk against the move so that no source is overwritten before it is read.
  const int istep = deli > 0 ? -1 : 1, jstep = delj > 0 ? -1 : 1;
  const int istart = deli > 0 ? ihi : ilo, iend = deli > 0 ? ilo : ihi;
  const int jstart = delj > 0 ? jhi : jlo, jend = delj > 0 ? jlo : jhi;
  if (ilo <= ihi && jlo <= jhi)
    for (int i = istart;; i += istep) {
      for (int j = jstart;; j += jstep) {
        copy_point(i, j, i + deli, j + delj);
        if (j == jend) break;
      }
      if (i == iend) break;
    }
  geo.cell_i = intlim(geo.cell_i + deli, 0, REGION_NI - 2);
  geo.view_i = intlim(geo.view_i + deli, 0, REGION_NI - 2);
  geo.cell_j = intlim(geo.cell_j + delj, 0, REGION_NJ - 2);
  geo.view_j = intlim(geo.view_j + delj, 0, REGION_NJ - 2);
}

void shift_ref(int i1, int j1, int i2, int j2) {
  i1 = intlim(i1, 0, 2);
  i2 = intlim(i2, 0, 2);
  j1 = intlim(j1, 0, 1);
  j2 = intlim(j2, 0, 1);
  geo.tile_lon_ref[i2][j2] = geo.tile_lon_ref[i1][j1];
  geo.tile_x_ref[i2][j2] = geo.tile_x_ref[i1][j1];
  tile_skipped[i2][j2] = tile_skipped[i1][j1];
  tile_read[i2][j2] = tile_read[i1][j1];
}
