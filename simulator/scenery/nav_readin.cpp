/*
 * Rebuilds what depends on the loaded region. finish_nav_readin sets the chart scale, takes the
 * old menu entries out, flags the airports and navaids inside the region and numbers them into
 * lists. A list slot fixes both the menu ids and the array entry that leads back to the database
 * index. The airport list then drives the beacon cells. Grid and database tables must be filled
 * beforehand, and the counts left in geo tell the next call what to remove.
 */
#include "nav_readin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_con.h"
#include "country_data.h"
#include "initgen.h"
#include "local_coords.h"
#include "region.h"
#include "weather_sectors.h"

int apt_inreg[APT_MAX];
int menu_apt[REGION_LIST_MAX];
int menu_vor[REGION_LIST_MAX];
int menu_ndb[REGION_LIST_MAX];

namespace {

// The bases lie REGION_LIST_MAX (70) apart, so the ids of the three groups cannot overlap: 15 to
// 84, 85 to 154, 155 to 224. A longer list needs wider spacing.
constexpr int SUBMENU_BASE[3] = {15, 85, 155};
constexpr int SUBMENU_PARENT[3] = {9, 10, 11};
constexpr int OUTPUT_MENU = 5;
constexpr int OUTPUT_FIXED_ITEMS = 9;

// The first 13 characters of a name (out holds 14).
void short_name(const char* name, char* out) { std::snprintf(out, 14, "%.13s", name); }

// A name from the database as a menu item shows it: each '&' doubled, so that it is shown rather
// than taken for the mark of an underlined letter.
std::string menu_label(const char* name) {
  std::string label;
  for (const char* c = name; *c; c++) {
    if (*c == '&') label += '&';
    label += *c;
  }
  return label;
}

void remove_previous_entries() {
  // A count from an earlier run (or -999 before the first) says how many entries to remove.
  const int last_apt = intmin2(geo.last_apt, REGION_LIST_MAX - 1);
  // Deletes at position 0 each time, because the remaining items move up.
  for (int t = 0; t <= last_apt; t++) {
    for (int m = 0; m < 3; m++) {
      MACIBM_delete_menu(SUBMENU_BASE[m] + t);
      MACIBM_delete_menu_item(SUBMENU_PARENT[m], 0);
    }
  }
  // Four airports (last_apt 3) left six entries after the fixed ones: four names, the separator
  // and the reset item.
  if (geo.last_apt > -3)
    for (int t = 0; t < geo.last_apt + 3; t++) MACIBM_delete_menu_item(OUTPUT_MENU, OUTPUT_FIXED_ITEMS);
  for (int t = 0; t <= intmin2(geo.last_vor, REGION_LIST_MAX - 1); t++) MACIBM_delete_menu_item(12, 0);
  for (int t = 0; t <= intmin2(geo.last_ndb, REGION_LIST_MAX - 1); t++) MACIBM_delete_menu_item(13, 0);
}

void grid_point(int i, int j, float* x, float* z) {
  // An index off the grid takes the nearest edge point instead of reading outside the arrays.
  i = intlim(i, 0, REGION_NI - 1);
  j = intlim(j, 0, REGION_NJ - 1);
  *x = grid_x[i][j];
  *z = grid_z[i][j];
}

}  // namespace

void rway_to_cs(int input, char lr, int helipad, char* C_string) {
  int n = 0;
  const char* kind = helipad ? "Pad" : "Rwy";
  for (int k = 0; k < 3; k++) C_string[n++] = kind[k];
  C_string[n++] = ' ';
  C_string[n++] = int_to_char((input / 10) % 10);
  C_string[n++] = int_to_char(input % 10);
  // 'x' marks a runway without a side letter.
  if (lr != 'x') C_string[n++] = lr;
  C_string[n] = 0;
}

void tack_on_runway_items(int menu, int item, int n) {
  n = intlim(n, 0, APT_MAX - 1);
  int k = 0;
  for (int r = 0; r < RWY_MAX; r++) {
    const float length = static_cast<float>(apt_len[n][r]);  // metres
    // An unused runway slot takes no ids, so the items stay numbered without gaps.
    if (length <= 1) continue;
    const int helipad = length < 500 * con.fttomtrs ? 1 : 0;
    const char lr = apt_lr[n][r];
    const char opposite = lr == 'x' ? 'x' : (lr == 'L' ? 'R' : 'L');
    char end0[16], end1[16];
    rway_to_cs(apt_num[n][r], lr, helipad, end0);
    // The far end has the reciprocal number and the other side: 09L pairs with 27R.
    rway_to_cs(intwrap(apt_num[n][r] + 18, 1, 36), opposite, helipad, end1);
    MACIBM_append_menu(menu, item + k + 1, -1, end0);
    MACIBM_append_menu(menu, item + k + 2, -1, end1);
    k += 2;
  }
}

int ontri(int bx, int by, int hx, int hy, int vx, int vy, float xtest, float ytest) {
  float b_x, b_z, h_x, h_z, v_x, v_z;
  grid_point(bx, by, &b_x, &b_z);
  grid_point(hx, hy, &h_x, &h_z);
  grid_point(vx, vy, &v_x, &v_z);
  // West and east limits of the triangle at the point's north coordinate, taken on the edges b-v
  // and v-h.
  const float xv_edge = interp(b_z, b_x, v_z, v_x, ytest);
  const float xd_edge = interp(v_z, v_x, h_z, h_x, ytest);
  // Limited first, since converting a float beyond the range of long is undefined. The comparison
  // is then in whole metres, edges included.
  const long xt = static_cast<long>(fltlim(xtest, -1e9f, 1e9f));
  const long xv = static_cast<long>(fltlim(xv_edge, -1e9f, 1e9f));
  const long xd = static_cast<long>(fltlim(xd_edge, -1e9f, 1e9f));
  int across = 0;
  if (b_x < h_x)
    across = xv <= xt && xt <= xd;
  else if (b_x > h_x)
    across = xd <= xt && xt <= xv;
  else
    return 0;
  const float zh_edge = interp(b_x, b_z, h_x, h_z, xtest);
  // The point must also lie on the same side of edge b-h as corner v.
  const int along = v_z < b_z ? ytest < zh_edge : ytest > zh_edge;
  return across && along ? 1 : 0;
}

void finish_nav_readin() {
  const float dx = grid_x[REGION_NI - 1][REGION_NJ - 1] - grid_x[0][0];
  const float dz = grid_z[REGION_NI - 1][REGION_NJ - 1] - grid_z[0][0];
  if (dz > 0) {
    // Scales the region's north-south extent to 414 units, so the window height always comes to
    // 494 while the width follows dx. Without extent the old scale stays, which avoids a division
    // by zero.
    con.mtrtonrt = 414 / dz;
    con.nrttomtr = 1 / con.mtrtonrt;
    set_win_params(3, "Area Low Enroute", round(dx * con.mtrtonrt) + 71, round(dz * con.mtrtonrt) + 80, 8);
  }

  // Must run before the counts in geo are reset below, as it removes by the old ones.
  remove_previous_entries();

  for (int a = 0; a <= intmin2(geo.apt_last, APT_MAX - 1); a++)
    apt_inreg[a] = latlon_in_region(apt_lat[a][0], apt_lon[a][0]) ? 1 : 0;
  for (int n = 0; n <= intmin2(geo.nav_last, NAV_MAX - 1); n++)
    nav_inreg[n] = latlon_in_region(nav_lat[n], nav_lon[n]) ? 1 : 0;

  geo.last_apt = geo.last_vor = geo.last_ndb = -1;
  int left_out = 0;
  for (int a = 0; a <= intmin2(geo.apt_last, APT_MAX - 1); a++) {
    if (!apt_inreg[a]) continue;
    geo.last_apt++;
    // Counting goes on past the full list so that the report can give the true total: with 72
    // airports, 70 are listed and last_apt reaches 71 until it is limited below.
    if (geo.last_apt >= REGION_LIST_MAX) {
      left_out++;
      continue;
    }
    menu_apt[geo.last_apt] = a;
    char name[14];
    // Shortened before the '&' is doubled, so the cut cannot split a pair.
    short_name(apt_name[a], name);
    for (int m = 0; m < 3; m++) {
      MACIBM_create_submenu(SUBMENU_PARENT[m], SUBMENU_BASE[m] + geo.last_apt, geo.last_apt + 1,
                            menu_label(name).c_str());
      // Slot 3 has submenus 18, 88 and 158, with runway items from 1801, 8801 and 15801. Each
      // submenu has 99 ids before the next one's begin.
      tack_on_runway_items(SUBMENU_BASE[m] + geo.last_apt, 100 * (SUBMENU_BASE[m] + geo.last_apt), a);
    }
    MACIBM_append_menu(OUTPUT_MENU, 510 + geo.last_apt, -1, menu_label(name).c_str());
  }
  if (left_out > 0)
    rep_file << "\nThe region holds " << geo.last_apt + 1 << " airports; the menus list the first "
             << REGION_LIST_MAX << ".";
  // With no airport in the region this gives 0, and menu_apt[0] keeps whatever it held before.
  geo.last_apt = intlim(geo.last_apt, 0, REGION_LIST_MAX - 1);
  MACIBM_append_menu(OUTPUT_MENU, 511 + geo.last_apt, -1, "-");
  MACIBM_append_menu(OUTPUT_MENU, 512 + geo.last_apt, -1, "Reset Flight Path");

  for (int n = 0; n <= intmin2(geo.nav_last, NAV_MAX - 1); n++) {
    if (!nav_inreg[n]) continue;
    // Types other than 3 and 2 get no menu entry, though their nav_inreg flag is set all the same.
    if (nav_type[n] == 3) {
      geo.last_vor++;
      if (geo.last_vor < REGION_LIST_MAX) {
        menu_vor[geo.last_vor] = n;
        MACIBM_append_menu(12, 1201 + geo.last_vor, -1, menu_label(nav_name[n]).c_str());
      }
    } else if (nav_type[n] == 2) {
      geo.last_ndb++;
      if (geo.last_ndb < REGION_LIST_MAX) {
        menu_ndb[geo.last_ndb] = n;
        MACIBM_append_menu(13, 1301 + geo.last_ndb, -1, menu_label(nav_name[n]).c_str());
      }
    }
  }
  geo.last_vor = intlim(geo.last_vor, 0, REGION_LIST_MAX - 1);
  geo.last_ndb = intlim(geo.last_ndb, 0, REGION_LIST_MAX - 1);

  // Beacon cells: the last row and column of the grid belong to no cell.
  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++) grid_apt[i][j] = -1;
  for (int i = 0; i < REGION_NI - 1; i++)
    for (int j = 0; j < REGION_NJ - 1; j++)
      for (int t = 0; t < 2; t++) {
        if (!grid_field[i][j][t]) continue;
        int i1, j1, i2, j2, i3, j3;
        convert_ij_dxy(i, j, t, &i1, &j1, &i2, &j2, &i3, &j3, grid_div[i][j]);
        for (int k = 0; k <= geo.last_apt; k++) {
          const int a = menu_apt[k];
          if (!apt_inreg[a]) continue;  // an empty region keeps one slot without an airport
          // Tests the tower position, not runway 0. Where several listed airports match a cell,
          // the last one stays.
          if (ontri(i1, j1, i2, j2, i3, j3, x_with_latlon(apt_twr_lat[a], apt_twr_lon[a]), y_with_lat(apt_twr_lat[a])))
            grid_apt[i][j] = a;
        }
      }

  const float x_span = grid_x[REGION_NI - 1][0] - grid_x[0][0];
  const float z_span = grid_z[0][REGION_NJ - 1] - grid_z[0][0];
  for (int i = 0; i < OCAST_NI; i++)
    for (int j = 0; j < OCAST_NJ; j++) {
      // Index 8 falls on the region's south-west corner and i = 32, j = 24 on its far edges, so
      // the grid starts a third of the width west and half the height south of the region.
      ocast_x[i][j] = grid_x[0][0] + (i - 8) * x_span / 24;
      ocast_z[i][j] = grid_z[0][0] + (j - 8) * z_span / 16;
    }
}
