// The place and data-selection windows: their plot and click procedures.
#include "place_windows.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "chart_windows.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "pth.h"
#include "region.h"
#include "scene_palette.h"
#include "scn.h"
#include "usr.h"
#include "windows.h"

// Turns pointer hits at msc.mx and msc.my into changes to the shared records, and draws the
// windows from those same records. Layout helpers such as yval and group_x serve both directions,
// so drawing and hit testing agree. The world map and the latitude and longitude window both set
// the region origin through set_region_centre; the latter also keeps a copy of the loaded origin
// until latlon_window_closed settles it. The isometric picture works out its own scale from the
// region grid and then places terrain, city lights and the flown path with one projection.
int gid_index = 0;

namespace {

// ---------------------------------------------------------------- window 1

constexpr int ID_COLUMN_X = 93, ID_COLUMN_STEP = 17, ID_ROW_Y = 16, ID_ROW_STEP = 11, ID_ROWS = 37;

// The typed identifier's first four characters, a missing one read as a blank.
void padded_entry(char out[5]) {
  // Blanks go in first and the copy stops at the first zero byte, so "KS" becomes "KS" plus two
  // blanks and later bytes of the record are ignored.
  std::memset(out, ' ', 4);
  out[4] = 0;
  for (int p = 0; p < 4 && msc.apt_id_entry[p]; p++) out[p] = msc.apt_id_entry[p];
}

// ---------------------------------------------------------------- windows 2 and 7

// The loaded airports by name, *index the chosen one.
void airport_list(int* index, int clicked) {
  // The last index is capped at APT_MAX - 1 even if geo.apt_last is larger, which keeps the list
  // inside the airport tables.
  plot_name_list(20, 61, apt_name, apt_id, index, 0, intmin2(geo.apt_last, APT_MAX - 1), clicked);
}

// ---------------------------------------------------------------- window 5

// The region origin as loaded, kept while window 5 edits it.
struct {
  // Nonzero while lat0 and lon0 hold a copy; latclick fills them only when this is 0, so later
  // clicks cannot overwrite the loaded origin.
  int held;
  int lat0, lon0;
} latlon_window_origin;

// ---------------------------------------------------------------- window 8

// Column x origin of a data-output group.
int group_x(int g) { return g < 20 ? 4 : g < 40 ? 236 : 430; }

// The group shown on `row` of column 0..2, -1 for a row between blocks.
int group_at(int column, int row) {
  const int first[3] = {0, 20, 40}, last[3] = {19, 39, 50};
  // Searches for the group whose yval matches, so the layout is defined in yval alone. In column
  // 0, row 2 finds group 2, but row 3 finds none because group 3 sits on row 4.
  for (int g = first[column]; g <= last[column]; g++)
    if (yval(g) == row * 15 + 46) return g;
  return -1;
}

// Keeps at most `most` flags on: the lowest other group's flag goes off, its box redrawn.
void limit_flags(int* flags, int most, int clicked, int box_dx) {
  int on = 0;
  for (int k = 0; k < DATA_ITEMS; k++) on += flags[k] != 0;
  // One call turns off a single flag, which is enough when one click has taken a full list one
  // over. The clicked group is passed over so that the new choice survives.
  if (on <= most) return;
  for (int k = 0; k < DATA_ITEMS; k++)
    if (flags[k] && k != clicked) {
      flags[k] = 0;
      block(group_x(k) + box_dx, yval(k) - 11, 0);
      return;
    }
}

// ---------------------------------------------------------------- window 6

const char* direction_word(int bearing) {
  static const char* const words[] = {"north", "north-east", "east", "south-east", "south",
                                      "south-west", "west", "north-west", "north"};
  // Each limit is the upper edge of a 45 degree sector centred on its direction. North straddles 0
  // and so appears twice in words: 22 stops at the first limit, 23 gives north-east, and 350
  // passes all eight and falls to words[8].
  const float limits[] = {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
  for (int k = 0; k < 8; k++)
    if (static_cast<float>(bearing) < limits[k]) return words[k];
  return words[8];
}

// ---------------------------------------------------------------- window 25

constexpr int ISO_X1 = 11, ISO_Y1 = 11, ISO_W = 739, ISO_H = 518;

}  // namespace

// ---------------------------------------------------------------- window 1: airport by identifier

void outline_apt_chars(int plot) {
  // Frames are placed from the entry now in msc.apt_id_entry, so unframing must come before that
  // entry changes. A character whose code is not a row number gets no frame.
  char entry[5];
  padded_entry(entry);
  for (int p = 0; p < 4; p++)
    for (int c = 0; c < ID_ROWS; c++)
      if (c == char_to_code(entry[p]))
        MACIBM_framerect(plot ? 17 : 45, ID_COLUMN_X + ID_COLUMN_STEP * p, ID_ROW_Y + ID_ROW_STEP * c, 15, 12, 0);
}

void id_click() {
  const int mx = msc.mx, my = msc.my;
  int column = -1;
  // The search ends at the first match, so an edge pixel shared by two columns belongs to the left
  // one: x 110 gives column 0.
  for (int p = 0; p < 4 && column < 0; p++)
    if (intrange(mx, ID_COLUMN_X + ID_COLUMN_STEP * p, ID_COLUMN_X + ID_COLUMN_STEP * (p + 1))) column = p;
  // Above the first row is outside, as below the last.
  if (column < 0 || my < ID_ROW_Y) return;
  // Integer division truncates towards zero, so without the test above, y 10 would give -6 / 11 =
  // 0 and count as the first row. Within the table, y 38 gives 22 / 11 = row 2.
  const int row = (my - ID_ROW_Y) / ID_ROW_STEP;
  if (row >= ID_ROWS) return;
  // The old frames are found from the stored entry, so they are removed before the memcpy replaces
  // it.
  outline_apt_chars(0);
  char entry[5];
  padded_entry(entry);
  entry[column] = code_to_char(row);
  // Copies all five bytes, terminator and padding blanks included, so a click in the third column
  // of an empty entry stores two blanks, the character and another blank.
  std::memcpy(msc.apt_id_entry, entry, sizeof entry);
  outline_apt_chars(1);
}

void id_plot() {
  MACIBM_bitmap(0, 0, 130);
  outline_apt_chars(1);
}

// ---------------------------------------------------------------- windows 2 and 7: airport lists

void namclick() {
  delay(0.05f);
  airport_list(&msc.start_apt, 1);
}

void namplot() {
  MACIBM_bitmap(0, 0, 207);
  airport_list(&msc.start_apt, 0);
}

void gidclick() {
  delay(0.05f);
  airport_list(&gid_index, 1);
}

void gidplot() {
  // Each plot starts the lookup at the chosen start airport; gidclick then moves gid_index alone
  // and leaves msc.start_apt as it was.
  gid_index = msc.start_apt;
  MACIBM_bitmap(0, 0, 207);
  airport_list(&gid_index, 0);
}

// ---------------------------------------------------------------- window 4: world map

float world_map_lat(int y) { return interp(400, -60, 0, 80, static_cast<float>(y)); }
// Linear in x, as the latitude is in y: x 400 is longitude 0, and y 200 is latitude 10, halfway
// between 80 and -60.
float world_map_lon(int x) { return interp(0, -180, 800, 180, static_cast<float>(x)); }

void set_region_centre(float lat, float lon) {
  // The origin is the south-west corner, one degree below and one and a half degrees left of the
  // centre. Centre 34.2, -118.4 gives origin 33, -120, while longitude 179.5 gives 178 and is held
  // at 177, since 177 + 3 reaches 180.
  geo.lat0 = intlim(round(lat - 1.0f), -90, 88);
  geo.lon0 = intlim(round(lon - 1.5f), -180, 177);
}

void wrlplot() {
  set_palette_for_conditions(1);
  MACIBM_bitmap(0, 0, 133);
  // The inverse of world_map_lat and world_map_lon; the end points must stay the same in both, or
  // the aircraft is drawn where a click would not find it.
  const int x = round(interp(-180, 0, 180, 800, flt.lon)), y = round(interp(-60, 400, 80, 0, flt.lat));
  flashplane(x, y, round(flt.psi), 1);
}

void wrlclick() {
  const float lat = world_map_lat(msc.my), lon = world_map_lon(msc.mx);
  // When no airport is found the region origin stays as it was, but the window still closes and
  // the set-up call still runs.
  const bool somewhere_to_go = nearest_airport(lat, lon) >= 0;
  if (somewhere_to_go) set_region_centre(lat, lon);
  flashplane(msc.mx, msc.my, 0, 1);
  MACIBM_killwind(4);
  set_up_env_with_request_latlon();
}

// ---------------------------------------------------------------- window 5: latitude and longitude

void latclick(int up) {
  // Runs before the widgets can change geo. Because latplot also comes through here, the copy is
  // normally taken as the window is drawn.
  if (!latlon_window_origin.held) latlon_window_origin = {1, geo.lat0, geo.lon0};
  // Adds back the half extents that set_region_centre subtracts, so an untouched field returns the
  // same origin: 33 shows as 34 and is stored as 33 again.
  float latitude = static_cast<float>(geo.lat0) + 1.0f;
  instdbtn_range(12, 153, 14, &latitude, 2, 0, up, 1, -60, 60);
  float longitude = static_cast<float>(geo.lon0) + 1.5f;
  instdbtn_range(12, 143, 59, &longitude, 3, 0, up, 1, -180, 180);
  set_region_centre(latitude, longitude);
}

void latplot() {
  MACIBM_bitmap(0, 0, 132);
  latclick(1);
}

void latlon_window_closed(int moved) {
  // A move keeps the edited origin. Either way the copy is released, so the next opening records
  // the origin loaded by then.
  if (latlon_window_origin.held && !moved) {
    geo.lat0 = latlon_window_origin.lat0;
    geo.lon0 = latlon_window_origin.lon0;
  }
  latlon_window_origin.held = 0;
}

// ---------------------------------------------------------------- window 6: where am I?

void where_am_i_text(char* text, int size) {
  const int a = nearest_airport(flt.lat, flt.lon);
  if (a < 0) {
    std::snprintf(text, static_cast<size_t>(size), "There is no airport loaded to tell your position by.");
    return;
  }
  const double ax = x_with_latlon(apt_lat[a][0], apt_lon[a][0]), ay = y_with_lat(apt_lat[a][0]);
  const double east = flt.loc_x - ax, north = flt.loc_y - ay;
  // With east as the first argument, atan2 measures clockwise from north, as a compass does: due
  // east gives 90, and due west gives -90, wrapped to 270. The direction runs from the airport to
  // the aircraft.
  const int bearing = intwrap(round(static_cast<float>(std::atan2(east, north) / con.degtorad)), 0, 359);
  const int miles = round(static_cast<float>(std::sqrt(east * east + north * north) * con.mtrstonm));
  std::snprintf(text, static_cast<size_t>(size), "%d miles %s of %.39s (%.4s)", miles, direction_word(bearing),
                apt_name[a], apt_id[a]);
}

void whrplot() {
  MACIBM_bitmap(0, 0, 213);
  fltnum(65, 51, flt.lat, 4, 2, 12, 4, 1, 2);
  fltnum(65, 71, flt.lon, 5, 2, 12, 4, 1, 2);
  char text[MSC_TEXT_LEN];
  where_am_i_text(text, sizeof text);
  MACIBM_drstring(12, 25, 99, text, 4);
}

// ---------------------------------------------------------------- window 8: data output

int yval(int ind) {
  // Groups 0, 20 and 40 each start a column at row 0, and the offsets leave one empty row between
  // blocks: group 27 is on row 8 and group 28 on row 10, at pixel 196.
  int row = ind;
  if (intrange(ind, 3, 4)) row = ind + 1;
  else if (intrange(ind, 5, 7)) row = ind + 2;
  else if (intrange(ind, 8, 14)) row = ind + 3;
  else if (intrange(ind, 15, 19)) row = ind + 4;
  else if (intrange(ind, 20, 24)) row = ind - 20;
  else if (intrange(ind, 25, 27)) row = ind - 19;
  else if (intrange(ind, 28, 36)) row = ind - 18;
  else if (intrange(ind, 37, 38)) row = ind - 17;
  else if (ind == 39) row = ind - 16;
  else if (intrange(ind, 40, 41)) row = ind - 40;
  else if (intrange(ind, 42, 47)) row = ind - 39;
  else if (intrange(ind, 48, 50)) row = ind - 38;
  return row * 15 + 46;
}

void datclick() {
  const int mx = msc.mx, my = msc.my;
  if (!intrange(my, 30, 400)) return;
  const int column = intrange(mx, 0, 60) ? 0 : intrange(mx, 230, 300) ? 1 : intrange(mx, 420, 490) ? 2 : -1;
  if (column < 0) return;
  // Bands start 12 pixels above yval, so y 34 to 48 is row 0, whose yval is 46. Values 30 to 33
  // truncate to row 0 as well.
  const int g = group_at(column, (my - 34) / 15);
  if (g < 0) return;
  const int x = group_x(g), y = yval(g) - 11;
  inboolbtn(x + 5, y, &usr.disk_sel[g]);
  inboolbtn(x + 22, y, &usr.graf_sel[g]);
  inboolbtn(x + 39, y, &usr.scrn_sel[g]);
  // The offsets 22 and 39 must equal those of the boxes above, because limit_flags redraws the box
  // it clears. Disk output has no such limit.
  limit_flags(usr.graf_sel, GRAF_LIST_LEN, g, 22);
  limit_flags(usr.scrn_sel, SCRN_LIST_LEN, g, 39);
}

void datplot() {
  MACIBM_bitmap(0, 0, 134);
  for (int k = 0; k < DATA_ITEMS; k++) {
    const int x = group_x(k), y = yval(k) - 11;
    if (usr.disk_sel[k]) block(x + 5, y, 1);
    if (usr.graf_sel[k]) block(x + 22, y, 1);
    if (usr.scrn_sel[k]) block(x + 39, y, 1);
  }
}

// ---------------------------------------------------------------- window 9: time of day

void timclick(int up) {
  in4textbtn(TIME_OF_DAY_X, 52, "                day", " late dawn/early dusk", " early dawn/late dusk", "               night",
             68, TIME_OF_DAY_WIDTH, &scn.time, up);
}

void timplot() {
  MACIBM_bitmap(0, 0, 135);
  timclick(1);
}

// ---------------------------------------------------------------- window 25: isometric region

void isomize(float xin, float yin, float zin, int* x, int* y, float scale) {
  // North shifts a point right by 0.3 and up by 0.7 of its distance, and elevation adds to the
  // rise. At scale 0.01, 10000 east, 10000 north and 1000 high land at x 143, y 447.
  const float dx = xin - grid_x[0][0], dz = yin - grid_z[0][0];
  *x = round((dx + 0.3f * dz) * scale) + 13;
  *y = 527 - round((0.7f * dz + zin) * scale);
}

void isoplot() {
  MACIBM_bitmap(0, 0, 202);
  const int li = REGION_NI - 1, lj = REGION_NJ - 1;
  // The test below is written with negated comparisons so that a NaN extent also returns, before
  // the surface is started.
  const float dx = grid_x[li][lj] - grid_x[0][0], dz = grid_z[li][lj] - grid_z[0][0];
  // Without a loaded region there is nothing to draw.
  if (!(dx > 0) || !(dz > 0)) return;
  // The smaller of the two fits wins, so both width and height stay in the picture. Using 0.8
  // where isomize uses 0.7 leaves headroom for elevation.
  const float scale = 0.99f * fltmin2(739 / (dx + 0.3f * dz), 518 / (0.8f * dz));
  int last_x, last_y;
  isomize(grid_x[li][lj], grid_z[li][lj], grid_y[li][lj], &last_x, &last_y, scale);
  // Moves the picture by half the gap above the far corner: a corner at y 111 gives an offset of
  // 50.
  const int yoffset = (last_y - 11) / 2;
  auto place = [&](float xin, float yin, float zin, int* x, int* y) {
    isomize(xin, yin, zin, x, y, scale);
    *y -= yoffset;
  };
  auto project = [&](int i, int j, int* x, int* y) { place(grid_x[i][j], grid_z[i][j], grid_y[i][j], x, y); };

  // MACIBM_startsurf3 receives these by address, and they are added only when drawing; bounds
  // tests use window positions without them.
  int xref = 0, yref = 0;
  MACIBM_startsurf3(ISO_X1, ISO_Y1, ISO_W, ISO_H, scn.sky_col, &xref, &yref, 0);
  // Counting down from the corner opposite grid point 0,0 paints far cells first, so nearer
  // terrain covers what lies behind it.
  for (int j = lj - 1; j >= 0; j--)
    for (int i = li - 1; i >= 0; i--)
      for (int t = 0; t < 2; t++) {
        int i1, j1, i2, j2, i3, j3;
        convert_ij_cw(i, j, t, &i1, &j1, &i2, &j2, &i3, &j3, grid_div[i][j], 1, 1);
        int x1, y1, x2, y2, x3, y3;
        project(i1, j1, &x1, &y1);
        project(i2, j2, &x2, &y2);
        project(i3, j3, &x3, &y3);
        MACIBM_poly3(grid_shade[i][j][t], x1 + xref, y1 + yref, x2 + xref, y2 + yref, x3 + xref, y3 + yref, 0);
        if (!scn.lights_on || !grid_lit[i][j][t] || !locked) continue;
        for (int k = 0; k < 3; k++) {
          // Only draws below 2 light a lamp, so the pattern can differ from one plot to the next.
          if (intrand(0, 10) >= 2) continue;
          int lx, ly;
          place(city_x[i][j][t][k], city_z[i][j][t][k], city_y[i][j][t][k], &lx, &ly);
          // A light is written straight into the picture, so it must lie inside it.
          if (!intbox(lx, ly, ISO_X1, ISO_Y1, ISO_X1 + ISO_W - 1, ISO_Y1 + ISO_H - 1)) continue;
          pix[(ly + yref) * row + (lx + xref)] = static_cast<unsigned char>(k == 1 ? 54 : 53);
        }
      }

  // Stays 1 until a path point falls inside the picture, so points skipped before that do not use
  // up the start of the path.
  int first = 1;
  for (int c = 0; c < PATH_POINTS; c++) {
    int x, y;
    place(pth.pt[c].x, pth.pt[c].z, pth.pt[c].y, &x, &y);
    if (!intbox(x, y, 11, 11, 750, 529)) continue;
    plot_path(first, x + xref, y + yref, c);
    first = 0;
  }
  MACIBM_finishsurf3();
}
