// The terrain region the simulator holds: three by two tiles of one degree around the aircraft,
// its grids in the local frame (metres, x east, z north, y up; [i][j] with i eastward 0..177 and j
// northward 0..158), the buildings and towers made from the tiles' obstacles, and the record `geo`
// of where the aircraft is. Filled by load_region and moved one tile at a time by page_tiles.
#pragma once

inline constexpr int REGION_NI = 178;  // grid points west to east: 3 tiles of 59 cells, + 1
inline constexpr int REGION_NJ = 159;  // grid points south to north: 2 tiles of 79 cells, + 1
inline constexpr int TILE_CELLS_I = 59;
inline constexpr int TILE_CELLS_J = 79;
inline constexpr int BLDG_MAX = 800;
inline constexpr int TWR_MAX = 1200;
inline constexpr int RUNWAY_LIGHT_SLOTS = 812;
// Tiles are not read at or above this altitude (feet).
inline constexpr float TILE_CEILING_FT = 100000.0f;

struct geostruct {
  float ground_h;  // terrain height under the aircraft (m)
  int mag_var;     // magnetic variation at the aircraft, whole degrees to add to a true heading
  int rwy_last;    // index of the last runway of the local airport
  int lat0, lon0;  // region origin: the south-west corner, whole degrees
  // Per tile [east][north]: the meridian its x values were laid out from (the region's west edge at
  // its last full load, kept as the region pages) and the x on that meridian (0).
  float tile_lon_ref[3][2];
  float tile_x_ref[3][2];
  int last_apt, last_ndb, last_vor;  // last index of the region lists menu_apt, menu_ndb, menu_vor
  int view_i, view_j;                // grid cell under the view point
  int cell_i, cell_j, cell_t;        // grid cell and triangle under the aircraft
  float chart_zoom, chart_org_x, chart_org_y, chart_shift;  // the chart window's state
  int on_carrier;  // over the carrier deck
  int on_frigate;  // on a frigate's helicopter deck
  int on_roof;     // over a high-rise roof
  float carrier_deck_h;
  float roof_h;
  float boat_the, boat_psi, boat_phi;  // frigate pitch, heading, roll (rad)
  float frig_pt[3];                    // frigate-deck reference point: x, z, y
  int apt_last;  // index of the last airport loaded
  int nav_last;  // index of the last navaid slot in use (the carrier's two included)
  // Runway-light bookkeeping of the local airport, per runway.
  int cl_last[3], le_last[3], ti_last[3], re_last[3], to_last[3];
  int amb_n[3], le_amb[3], re_amb[3], re_amb0[3];
  int cl_q[3], cl_h[3], cl_q0[3], cl_h0[3];
  int rwy_big[3], rwy_huge[3];
  int gls_kind[3][2], rwy_kind[3][2], app_kind[3][2];
};
extern geostruct geo;

// Per point.
extern float grid_x[REGION_NI][REGION_NJ];  // east (m)
extern float grid_z[REGION_NI][REGION_NJ];  // north (m)
extern float grid_y[REGION_NI][REGION_NJ];  // elevation (m), flattened on runway fields
extern int grid_boat[REGION_NI][REGION_NJ];     // a frigate floats in this cell
extern int grid_carrier[REGION_NI][REGION_NJ];  // the carrier floats in this cell
extern int grid_apt[REGION_NI][REGION_NJ];      // an airport beacon stands in this cell
// Per cell (the last row and column hold nothing).
extern int grid_div[REGION_NI][REGION_NJ];  // diagonal choice
// Per triangle [i][j][t].
extern int grid_wet[REGION_NI][REGION_NJ][2];    // water
extern int grid_field[REGION_NI][REGION_NJ][2];  // on an airport's flattened runway field
extern int grid_shade[REGION_NI][REGION_NJ][2];  // 65..74 gentle, 75..78 steep, 79 water
extern int grid_steep[REGION_NI][REGION_NJ][2];  // slope measure 0.15 or more
extern int grid_lit[REGION_NI][REGION_NJ][2];    // carries three city lights
// 1 when triangle t of cell i, j is water; indices outside the region count as its edge's.
int triangle_wet(int i, int j, int t);
// What is known of the ground of cell (i, j): CELL_READ when its tile's file was read; CELL_JOIN
// when its tile is shown as water (missing, damaged or skipped) but some of its corners are points
// a read tile holds, so that its triangles join read heights to the water made up beside them;
// CELL_UNREAD otherwise, and for indices outside the region's cells.
enum cell_ground { CELL_UNREAD = 0, CELL_JOIN = 1, CELL_READ = 2 };
cell_ground cell_ground_of(int i, int j);
extern float city_x[REGION_NI][REGION_NJ][2][3];
extern float city_z[REGION_NI][REGION_NJ][2][3];
extern float city_y[REGION_NI][REGION_NJ][2][3];

// Buildings, a ring of 800 slots (kind 0 empty): centre, ground under it, four cross-sections.
extern int bldg_type[BLDG_MAX];
extern float bldg_x[BLDG_MAX], bldg_z[BLDG_MAX], bldg_y[BLDG_MAX];
extern float bldg_halfx[BLDG_MAX][4], bldg_halfz[BLDG_MAX][4], bldg_top[BLDG_MAX][4];
// Radio masts and pylons, a ring of 1200 slots (kind 3 or 4 as a float, 0 empty).
extern float twr_type[TWR_MAX];
extern float twr_x[TWR_MAX], twr_z[TWR_MAX], twr_y[TWR_MAX], twr_h[TWR_MAX];
// Set by load_region: the scene re-sorts buildings and towers.
extern int obs_resort;

// Reads the six tiles around geo.lat0, geo.lon0 afresh and empties the building and tower tables.
void load_region();
// Reads the tile of south-west corner lat, lon into region quadrant 0..5 (0..2 the southern row
// west to east, 3..5 the northern row).
void read_quadrant(int lat, int lon, int quadrant);
// Adds a building or tower at a position (dz the height in m); i and j are scratch.
void make_a_bldng(float lat, float lon, float dz, int type, int* i, int* j);
void make_a_tower(float lat, float lon, float dz, int type, int* i, int* j);
// The paging step, first thing of every 3-D frame: moves the region one tile when the aircraft
// nears its edge, and reads again a tile that was skipped at high altitude once below the ceiling.
// Returns the move made (2 west, 3 east, 4 north, 5 south) or 0.
int page_tiles();
// Moves every per-region array by one tile after geo.lat0/lon0 changed.
void drop_old_quadrants(int type_shift);
void shift_geo(int i1, int i2, int j1, int j2, int deli, int delj);
void shift_ref(int i1, int j1, int i2, int j2);
