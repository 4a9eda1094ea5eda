// The map displays: the glass panel's map with its modes and overlays, the small moving map, the
// weather radar over the storm field and the weather picture of the chart window. Each is drawn
// on off-screen surface 3 and copied to its place.
#include <cmath>
#include <cstdlib>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "nav_readin.h"
#include "panel.h"
#include "pnl.h"
#include "traffic.h"
#include "region.h"
#include "wth.h"

namespace {

// The four values must stay consecutive: type minus GLASS_MAP is the slot, 0 to 3, into the arrays
// of map_memory, and update_glass accepts exactly this range.
constexpr int GLASS_MAP = 16, MOVING_MAP = 17, WEATHER_RADAR = 18, CHART_MAP = 19;
constexpr int SURFACE = 3;
constexpr int AIRCRAFT_COLOR = 17;
constexpr float LO_COL = 11.0f;  // the palette index below the first weather colour
constexpr int NAV_NDB = 2, NAV_VOR = 3;

// The drawn state is kept per display, but the surface's place and size only once, because all
// four displays share one surface.
struct map_memory {
  // Per display type 16..19: the aircraft's display position and rounded heading last drawn.
  int x_old[4], y_old[4], p_old[4];
  int drawn[4];
  // Place and size of surface 3.
  int made;
  int prev_sitx1, prev_sity1, prev_sitdx, prev_sitdy;
};
map_memory mem;

// How one display is laid out for this pass.
struct map_view {
  int type;
  int x1, y1;    // place on the window
  int w, h;      // size
  int mode;      // 0..3
  int color;     // symbols, tape and label
  float range;   // nm
  float k;       // pixels per metre
  int px, py;    // the aircraft's pixel
  float s, c;    // the map's heading sine and cosine (0 and 1 when north up)
  double ax, az; // the aircraft (local metres)
};

double radians_of(double deg) { return deg * 3.14159265358979323846 / 180.0; }

// Fills in the whole layout for one pass. A false result means no usable scale came out;
// update_glass then leaves before wants_redraw, so a pending redraw request stays set.
bool set_up(map_view* v, int type, int sitdx, int sitdy) {
  v->type = type;
  v->w = sitdx;
  v->h = sitdy;
  v->ax = flt.loc_x;
  v->az = flt.loc_y;
  v->color = type == MOVING_MAP ? 13 : 33;
  switch (type) {
    case GLASS_MAP:
      v->x1 = pnl.ins_x[ins_slot(INS_GLASS)] + 200;
      v->y1 = pnl.ins_y[ins_slot(INS_GLASS)] + 23;
      v->mode = intlim(pnl.efis_mode, 0, 2);
      v->range = pnl.efis_range;
      break;
    case MOVING_MAP:
      v->x1 = pnl.ins_x[ins_slot(INS_SUPP)] - 40;
      v->y1 = pnl.ins_y[ins_slot(INS_SUPP)] - 54;
      v->mode = intlim(pnl.mmap_mode, 0, 2);
      v->range = pnl.map_range;
      break;
    case WEATHER_RADAR:
      v->x1 = pnl.ins_x[ins_slot(INS_SUPP)] - 42;
      v->y1 = pnl.ins_y[ins_slot(INS_SUPP)] - 56;
      v->mode = 1;
      v->range = pnl.radar_range;
      break;
    default:
      v->x1 = v->y1 = 0;
      v->mode = 3;
      v->range = 0;
      break;
  }
  // Mode 1 sets the aircraft three quarters of the way down, leaving more of the picture for what
  // lies ahead.
  if (v->mode == 1) {
    v->px = v->w / 2;
    v->py = v->h * 3 / 4;
  } else {
    v->px = v->w / 2;
    v->py = v->h / 2;
  }
  if (v->mode == 3) {
    // The chart window's mapping: its origin at the left and bottom edges, scaled by its zoom.
    const float zoom = geo.chart_zoom > 0 ? geo.chart_zoom : 1;
    v->k = con.mtrtonrt * zoom;
    // The negated test also catches a NaN. The fallback fits the region grid's north-south extent
    // to the display's height at zoom 1.
    if (!(v->k > 0)) {
      const float extent = grid_z[REGION_NI - 1][REGION_NJ - 1] - grid_z[0][0];
      v->k = extent > 0 ? static_cast<float>(v->h) / extent * zoom : 0;
    }
    // The subtraction is done in double, before the narrowing to float, and the limit keeps the
    // conversion to int within range.
    v->px = static_cast<int>(fltlim(static_cast<float>((v->ax - geo.chart_org_x) * v->k), -1e6f, 1e6f));
    v->py = v->h - static_cast<int>(fltlim(static_cast<float>((v->az - geo.chart_org_y) * v->k), -1e6f, 1e6f));
  } else {
    const float range = v->range > 0.1f ? v->range : 0.1f;
    // The range is the distance from the aircraft to the top edge, not across the display. With h
    // = 200 in mode 1, py is 150, so 10 nm gives 150 / 18520, about 0.0081 pixels per metre. The
    // floor of 0.1 nm keeps the divisor above zero.
    v->k = static_cast<float>(v->py) / (range * 1852.0f);
  }
  // Modes 0 and 1 turn the map with the heading; modes 2 and 3 keep north up.
  if (v->mode <= 1) {
    v->s = static_cast<float>(std::sin(radians_of(flt.psi)));
    v->c = static_cast<float>(std::cos(radians_of(flt.psi)));
  } else {
    v->s = 0;
    v->c = 1;
  }
  return std::isfinite(v->k) && v->k > 0;
}

// Asking has side effects: it clears the display's redraw request and stores the new position and
// heading. Call it once per pass, and draw when it returns true, or the change is lost.
bool wants_redraw(const map_view& v) {
  const int slot = v.type - GLASS_MAP;
  // The position is compared in whole pixels at the current scale, so movement too small to show
  // causes no redraw.
  const int xa = static_cast<int>(fltlim(static_cast<float>(v.ax * v.k), -1e9f, 1e9f));
  const int ya = static_cast<int>(fltlim(static_cast<float>(v.az * v.k), -1e9f, 1e9f));
  const int p = round(flt.psi);
  bool redraw = pnl.redraw_all || v.type == CHART_MAP || !mem.drawn[slot];
  // At 3 frames per tenth this is every 24 frames. The lower limit of 1 keeps the remainder below
  // from dividing by zero.
  const int eight_tenths = 8 * intlim(msc.frames_per_tenth, 1, 99);
  if (v.type == GLASS_MAP && msc.frame_ctr % eight_tenths == 0) redraw = true;
  int* request = v.type == GLASS_MAP ? &pnl.efis_redraw : v.type == MOVING_MAP ? &pnl.map_redraw
                 : v.type == WEATHER_RADAR ? &pnl.radar_redraw : nullptr;
  if (request && *request) {
    redraw = true;
    *request = 0;
  }
  if (xa != mem.x_old[slot] || ya != mem.y_old[slot] || p != mem.p_old[slot]) redraw = true;
  mem.x_old[slot] = xa;
  mem.y_old[slot] = ya;
  mem.p_old[slot] = p;
  return redraw;
}

void make_surface(const map_view& v) {
  const bool moved = v.x1 != mem.prev_sitx1 || v.y1 != mem.prev_sity1 || v.w != mem.prev_sitdx || v.h != mem.prev_sitdy;
  // Displays that take turns on the surface differ in place or size, so each switch rebuilds it.
  // The old surface is released first, since both use the same number.
  if (!mem.made || moved || v.type == CHART_MAP) {
    if (mem.made) MACIBM_disposegworld(SURFACE);
    MACIBM_initgworld(SURFACE, v.w, v.h);
    mem.made = 1;
    mem.prev_sitx1 = v.x1;
    mem.prev_sity1 = v.y1;
    mem.prev_sitdx = v.w;
    mem.prev_sitdy = v.h;
  }
  MACIBM_settogworld(SURFACE, v.w, v.h, PAN_BLACK, 1);
}

// The storm field spans the region's grid: its corner and extent (local metres).
struct storm_extent {
  double x0, z0, X, Z;
};

storm_extent storm_field_extent() {
  const double x0 = grid_x[0][0], z0 = grid_z[0][0];
  return {x0, z0, grid_x[REGION_NI - 1][REGION_NJ - 1] - x0, grid_z[REGION_NI - 1][REGION_NJ - 1] - z0};
}

// The storm field's cell under a local point, or false outside the field.
bool storm_cell(const storm_extent& f, double x, double z, int* i, int* j) {
  const double fi = (x - f.x0) * STORM_NI / f.X, fj = (z - f.z0) * STORM_NJ / f.Z;
  // The range is tested before the casts because truncation would turn -0.5 into cell 0. A NaN
  // fails the test too.
  if (!(fi >= 0 && fi < STORM_NI && fj >= 0 && fj < STORM_NJ)) return false;
  *i = static_cast<int>(fi);
  *j = static_cast<int>(fj);
  return true;
}

// Works backwards from the screen: for each pixel it finds the local point beneath and looks up
// the storm cell there, so no gaps appear at any scale or heading.
void weather_layer(const map_view& v) {
  if (!(wth.storm_level > 1.01f)) return;
  // The field's extent is read once per picture, not once per pixel.
  const storm_extent field = storm_field_extent();
  // storm_cell divides by both extents, so an empty or reversed grid must stop here.
  if (!(field.X > 0) || !(field.Z > 0)) return;
  const double k = v.k, s = v.s, c = v.c;
  double sx, sz;
  if (v.type == CHART_MAP) {
    const float zoom = geo.chart_zoom > 0 ? geo.chart_zoom : 1;
    sx = geo.chart_org_x;
    sz = geo.chart_org_y + 120.0 * 1852.0 / zoom;
  } else {
    // The local point of the top left pixel, found by undoing the rotation and scaling of place().
    sx = v.ax - c * v.px / k + s * v.py / k;
    sz = v.az + s * v.px / k + c * v.py / k;
  }
  // Local metres per step of one column right and one row down. On heading 90 (s = 1, c = 0) a
  // column step goes south and a row step goes west.
  const double col_x = c / k, col_z = -s / k;
  const double row_x = -s / k, row_z = -c / k;
  // A storm level of 3 gives 5, so a cell of 0.5 becomes 2.5 and is drawn in colour 13 (11 + 2.5,
  // truncated). Results below 1 leave the pixel as it was.
  const float level = (wth.storm_level - 1) * 10.0f / 4.0f;
  for (int r = 0; r < v.h; r++) {
    const double rx = sx + (r + 1) * row_x, rz = sz + (r + 1) * row_z;
    for (int jcol = 0; jcol < v.w; jcol++) {
      int i, j;
      if (!storm_cell(field, rx + jcol * col_x, rz + jcol * col_z, &i, &j)) continue;
      const float value = wth.storm_field[i][j] * level;
      if (value >= 1) MACIBM_hspoint(static_cast<int>(LO_COL + value), jcol, r);
    }
  }
}

void heading_tape(const map_view& v) {
  const int half = v.w / 2;
  // The tape counts in fifths of a degree: a heading of 90.5 becomes 452, the fraction dropped.
  const int value = static_cast<int>(fltlim(flt.mag_psi, -1e6f, 1e6f) * 5);
  plot_glass_tape(v.color, 0, 7, -(half - 9), half, v.w - 9 - half, -2, -3, value, 25, 50, 5, 1, 0, 0);
  for (int col = half - 1; col <= half + 1; col++) MACIBM_hsvline(v.color, col, 12, 4);
}

void range_label(const map_view& v, int row) {
  ADD_bne(v.color, 2, row, static_cast<int>(v.range));
  HS_plot_string(20, row, v.color, "nm", v.w, 0);
}

// A local offset turned into the display's column and row.
void place(const map_view& v, double dx, double dz, int* col, int* row) {
  *col = v.px + static_cast<int>(fltlim(static_cast<float>((dx * v.c - dz * v.s) * v.k), -1e6f, 1e6f));
  *row = v.py + static_cast<int>(fltlim(static_cast<float>((-dz * v.c - dx * v.s) * v.k), -1e6f, 1e6f));
}

// Takes the symbol's top left corner; the 10 pixels kept at the right and bottom leave room for
// its body.
bool symbol_fits(const map_view& v, int col, int row) { return col > 0 && col < v.w - 10 && row > 0 && row < v.h - 10; }

void airports_and_navaids(const map_view& v) {
  const int last_apt = last_airport();
  for (int n = 0; n <= last_apt; n++) {
    if (!apt_inreg[n] || apt_type[n] != 1) continue;
    int col, row;
    place(v, x_with_latlon(apt_lat[n][0], apt_lon[n][0]) - v.ax, y_with_lat(apt_lat[n][0]) - v.az, &col, &row);
    // From the centre point to the symbol's top left corner.
    col -= 4;
    row -= 4;
    if (!symbol_fits(v, col, row)) continue;
    hs_plot_nav(1, col, row, v.color);
    // Stops at ten letters, the end of the array or the terminator, whichever comes first. Each
    // letter is checked by itself, so a name near an edge is cut rather than dropped.
    for (int k = 0; k < 10 && k < NAME_LEN && apt_name[n][k]; k++) {
      const int lx = col - 15 + 5 * k, ly = row - 5;
      if (intbox(lx, ly, 0, 0, v.w - 6, v.h - 6)) plot_letter(lx, ly, v.color, 0, apt_name[n][k]);
    }
  }
  const int last_nav = last_navaid();
  for (int n = 0; n <= last_nav; n++) {
    if (!nav_inreg[n] || (nav_type[n] != NAV_NDB && nav_type[n] != NAV_VOR)) continue;
    int col, row;
    place(v, x_with_latlon(nav_lat[n], nav_lon[n]) - v.ax, y_with_lat(nav_lat[n]) - v.az, &col, &row);
    col -= 4;
    row -= 4;
    if (symbol_fits(v, col, row)) hs_plot_nav(nav_type[n], col, row, v.color);
  }
}

void traffic(const map_view& v) {
  for (int t = 0; t < TRAFFIC_COUNT; t++) {
    const double dx = traf_x[t][0] - v.ax, dz = traf_z[t][0] - v.az;
    int col, row;
    place(v, dx, dz, &col, &row);
    if (!(col > 11 && col < v.w - 11 && row > 3 && row < v.h - 11)) continue;
    const float above_ft = (traf_y[t][0] - static_cast<float>(flt.loc_z)) * con.mtrstoft;
    const float nm = pythag(static_cast<float>(dx), static_cast<float>(dz)) * con.mtrstonm;
    int color = v.color;
    // Only traffic within 2000 ft and 10 nm is highlighted and gets a height label in hundreds of
    // feet. One 1500 ft above at 7 nm is drawn in colour 17 with 15 beneath it; at 4 nm the colour
    // is 18.
    if (std::fabs(above_ft) < 2000 && nm < 5)
      color = 18;
    else if (std::fabs(above_ft) < 2000 && nm < 10)
      color = 17;
    MACIBM_framerect(color, col - 2, row - 2, 5, 5, 0);
    if (color != v.color) fltnum(col - 6, row + 4, above_ft / 100, 3, 0, color, 2, 1, 1);
  }
}

void aircraft_symbol(const map_view& v) {
  // On the chart the aircraft may lie outside the picture; it then gets no symbol.
  if (!(v.px > 8 && v.px < v.w - 8 && v.py > 8 && v.py < v.h - 8)) return;
  float s = 0, c = 1;
  // A heading-up map is already turned, so the symbol points straight up. On a north-up map the
  // symbol itself is turned.
  if (v.mode >= 2) {
    s = static_cast<float>(std::sin(radians_of(flt.psi)));
    c = static_cast<float>(std::cos(radians_of(flt.psi)));
  }
  const float lines[5][4] = {{0, 6, 0, -6}, {0, 0, -8, -4}, {0, 0, 8, -4}, {0, -6, -4, -8}, {0, -6, 4, -8}};
  for (const auto& l : lines)
    MACIBM_line(AIRCRAFT_COLOR, v.px + xfrmx(s, c, l[0], l[1]), v.py - xfrmy(s, c, l[0], l[1]),
                v.px + xfrmx(s, c, l[2], l[3]), v.py - xfrmy(s, c, l[2], l[3]), 0);
}

}  // namespace

void update_glass(int type, int sitdx, int sitdy) {
  // Guards the slot index as well as the surface's size.
  if (type < GLASS_MAP || type > CHART_MAP || sitdx < 1 || sitdy < 1) return;
  map_view v{};
  if (!set_up(&v, type, sitdx, sitdy)) return;
  if (!wants_redraw(v)) return;
  mem.drawn[type - GLASS_MAP] = 1;

  // Everything from here to the copy draws on the shared surface, so the order matters: weather
  // goes first to lie beneath the symbols, and the copy comes last, before another display reuses
  // the surface.
  make_surface(v);
  if ((type == GLASS_MAP && pnl.efis_wx) || type == WEATHER_RADAR || type == CHART_MAP) weather_layer(v);
  if (type != CHART_MAP) {
    const bool tape = type == GLASS_MAP && v.mode <= 1;
    if (tape) heading_tape(v);
    range_label(v, tape ? 13 : 2);
  }
  if (type == GLASS_MAP || type == MOVING_MAP) airports_and_navaids(v);
  if (type == GLASS_MAP && pnl.efis_tcas) traffic(v);
  aircraft_symbol(v);
  MACIBM_copytoport(SURFACE, v.x1, v.y1, 0, 0, v.w, v.h, type == CHART_MAP ? 1 : 0);
}

void reset_glass_map() {
  // The surface must go before the memory is cleared; afterwards nothing would record that it
  // exists. With the memory zeroed, each display draws afresh on its next pass.
  if (mem.made) MACIBM_disposegworld(SURFACE);
  mem = map_memory{};
}
