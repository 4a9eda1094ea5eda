// The area map and the airport chart: projection, symbols, map and profile drawing, the control
// strip and click-to-place.
#include "chart_windows.h"

#include <cmath>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "controls.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "nav_readin.h"
#include "panel.h"
#include "pth.h"
#include "rdo.h"
#include "scn.h"
#include "start_states.h"
#include "usr.h"

// Both chart windows share these three arrays, so they describe whichever chart was drawn last.
// plot_sea_and_navaids refills them from the current origin and zoom before plot_water reads them;
// reading them after a pan or zoom but before a redraw gives stale pixels.
int16_t chart_x[REGION_NI][REGION_NJ];
int16_t chart_y[REGION_NI][REGION_NJ];
int point_on_map[REGION_NI][REGION_NJ];

namespace {

constexpr int LAST_I = REGION_NI - 1, LAST_J = REGION_NJ - 1;

// A pixel from a position in pixels: truncated toward zero and held far inside the int range, so
// that points far off the map (or not a number) stay off it without overflowing.
int to_pixel(double v) {
  // The limit leaves room for arithmetic on the result: adding a map offset, or subtracting one
  // held pixel from another, reaches about 2e8 at most, well inside a 32-bit int.
  constexpr double FAR = 1.0e8;
  if (!(v == v)) return static_cast<int>(-FAR);
  return static_cast<int>(std::trunc(v < -FAR ? -FAR : v > FAR ? FAR : v));
}

// Saturates instead of wrapping: 40000 becomes 32767, whereas a plain cast could bring a far point
// back onto the map. plot_sea_and_navaids detects a held value by comparing it with the full
// pixel.
int16_t held16(int v) { return static_cast<int16_t>(intlim(v, INT16_MIN, INT16_MAX)); }

// Any type other than the airport chart yields window 3, which is why plt_nrt_plot and
// plt_nrt_click turn away unknown types before asking.
int window_of(int typechart) { return typechart == CHART_AIRPORT ? 26 : 3; }

// Metres to pixels at zoom 1.
float metres_to_pixels(int typechart) { return typechart == CHART_AIRPORT ? con.mtrtoplt : con.mtrtonrt; }

// A point r pixels from (x, y) along compass angle a, less `nudge` before truncation.
int polar_x(int x, float r, int a, float nudge = 0) { return to_pixel(x + r * isin(a) - nudge); }
// Screen rows grow downward, so the cosine is subtracted here while the sine is added in polar_x:
// angle 0 points up the screen and 90 to the right.
int polar_y(int y, float r, int a, float nudge = 0) { return to_pixel(y - r * icos(a) - nudge); }

// Clamps the chosen index so that it can be used on the airport tables without a further check.
int chart_airport() { return intlim(msc.chart_apt, 0, APT_MAX - 1); }

// The world extent (m) the zoom and pan steps are measured on.
void chart_extent(int typechart, float* ex, float* ey) {
  // The airport chart's map area runs from column 7 to 354 and row 7 to 310, hence 347 by 303
  // pixels. The area chart is measured on the region's corner-to-corner span instead. Dividing
  // either by the zoom gives the span used for the pan and zoom steps.
  if (typechart == CHART_AIRPORT) {
    *ex = con.plttomtr * 347;
    *ey = con.plttomtr * 303;
  } else {
    *ex = grid_x[LAST_I][LAST_J] - grid_x[0][0];
    *ey = grid_z[LAST_I][LAST_J] - grid_z[0][0];
  }
}

// The cell has a corner on the map.
bool cell_on_map(int i, int j) {
  // Reads the corners at i + 1 and j + 1, so i must stay below LAST_I and j below LAST_J, as the
  // loops in plot_water do.
  return point_on_map[i][j] || point_on_map[i][j + 1] || point_on_map[i + 1][j] || point_on_map[i + 1][j + 1];
}

// Each cell is split into two triangles with their own wet flags; a shore cell may have just one
// of them set.
bool both_triangles_wet(int i, int j) { return grid_wet[i][j][0] && grid_wet[i][j][1]; }

// Open sea: every diagonal neighbour cell is water through.
bool open_sea(int i, int j) {
  // The index tests come first so that the lookups never use row or column -1. Cells on those
  // edges therefore count as not open: cell (0, 5) returns false and its water gets the near-shore
  // colour. The cell's own flags are not looked at.
  return i > 0 && j > 0 && j < LAST_J - 1 && both_triangles_wet(i - 1, j - 1) && both_triangles_wet(i - 1, j + 1) &&
         both_triangles_wet(i + 1, j - 1) && both_triangles_wet(i + 1, j + 1);
}

void plot_water(int typechart) {
  for (int i = 0; i < LAST_I; i++)
    for (int j = 0; j < LAST_J; j++) {
      if (!cell_on_map(i, j)) continue;
      for (int t = 0; t < 2; t++) {
        // Only the MAP_LOCAL flavour paints dry land; in the others a dry triangle is skipped and
        // leaves the background showing.
        if (!grid_wet[i][j][t] && msc.chart_map != MAP_LOCAL) continue;
        int i1, j1, i2, j2, i3, j3;
        convert_ij_cw(i, j, t, &i1, &j1, &i2, &j2, &i3, &j3, grid_div[i][j], 1, 1);
        // The choices below run from weakest to strongest, each overwriting the one before: sea
        // shade, then terrain shade for MAP_LOCAL, then the radar colour, and last the airport
        // chart's single colour, which wins in every flavour.
        int colour = open_sea(i, j) ? 12 : 13;
        if (msc.chart_map == MAP_LOCAL) colour = grid_shade[i][j][t];
        if (msc.chart_map == MAP_RADAR) colour = 11;
        if (typechart == CHART_AIRPORT) colour = 27;
        // Set only when all three corners lie on the map. The map is a rectangle, so such a
        // triangle cannot cross its edge.
        const int fast = point_on_map[i1][j1] && point_on_map[i2][j2] && point_on_map[i3][j3];
        MACIBM_poly3(colour, chart_x[i1][j1], chart_y[i1][j1], chart_x[i2][j2], chart_y[i2][j2], chart_x[i3][j3],
                     chart_y[i3][j3], fast);
      }
    }
}

void plot_obstacles(int typechart, int x1, int y1, int x2, int y2) {
  const int c = ret_col(CHART_AREA, 0);
  for (int b = 0; b < BLDG_MAX; b++) {
    if (!intrange(bldg_type[b], 2, 92)) continue;
    const int px = pixelxfinder(bldg_x[b], typechart), py = pixelyfinder(bldg_z[b], typechart);
    // The mark reaches two columns and three rows from its point, so a four-pixel margin keeps the
    // whole of it within the map.
    if (!intbox(px, py, x1 + 4, y1 + 4, x2 - 4, y2 - 4)) continue;
    MACIBM_line(c, px - 2, py + 3, px, py - 3, 0);
    MACIBM_line(c, px, py - 3, px + 2, py + 3, 0);
  }
}

// The airport chart's airport with its 10-nm ring.
void plot_chart_airport() {
  const int a = chart_airport();
  const int px = pixelxfinder(x_with_latlon(apt_lat[a][0], apt_lon[a][0]), CHART_AIRPORT);
  const int py = pixelyfinder(y_with_lat(apt_lat[a][0]), CHART_AIRPORT);
  plot_apt(px, py, a, CHART_AIRPORT, 0);
  // Ten nautical miles go to metres, then to pixels at zoom 1, then by the zoom, so the ring grows
  // with the map.
  const int r = to_pixel(static_cast<double>(con.nmtomtrs) * con.mtrtoplt * geo.chart_zoom * 10);
  MACIBM_framecircle(11, px, py, r);
  // The label goes just inside the ring, on whichever side has more room: below the airport when
  // it lies in the upper half of the map, above it otherwise. With r = 100, an airport at row 100
  // gets its label at 197, and one at row 200 gets it at 109.
  const int label_y = py + 3 < 158 ? py + 3 + (r - 6) : py + 3 - (r - 6);
  MACIBM_drstring(11, px - 15, label_y, "1O nm", 6);
}

void plot_navaids(int typechart) {
  // The area chart stops at type 3; the airport chart goes on to the types that plot_navaid draws
  // as beams and lens shapes.
  const int hi = typechart == CHART_AREA ? 3 : 9;
  // nav_last is the index of the last entry, not a count, so the loop includes it; the cap keeps
  // it within the table.
  for (int n = 0; n <= intmin2(geo.nav_last, NAV_MAX - 1); n++) {
    if (!nav_inreg[n] || !intrange(nav_type[n], 2, hi)) continue;
    plot_navaid(pixelxfinder(x_with_latlon(nav_lat[n], nav_lon[n]), typechart),
                pixelyfinder(y_with_lat(nav_lat[n]), typechart), n, typechart);
  }
}

void plot_airports() {
  for (int a = 0; a <= intmin2(geo.apt_last, APT_MAX - 1); a++) {
    if (!apt_inreg[a]) continue;
    plot_apt(pixelxfinder(x_with_latlon(apt_lat[a][0], apt_lon[a][0]), CHART_AREA),
             pixelyfinder(y_with_lat(apt_lat[a][0]), CHART_AREA), a, CHART_AREA, 0);
  }
}

// Height lines every `step` feet up the profile strip, labelled at the left.
void plot_height_lines(float s, int px1, int py1, int px2, int py2) {
  // t grows as the chart zooms out, which selects a coarser step. Heights are drawn at seven times
  // the horizontal scale, so lines lie about 13 * step / t rows apart: t = 200 picks 200 ft and a
  // spacing of about 13 rows. The thresholds stop the labels from crowding as the zoom changes.
  const double t = 20.0 * con.fttomtrs / s;
  const int step = t < 150 ? 100 : t < 350 ? 200 : t < 750 ? 500 : t < 1500 ? 1000 : t < 3000 ? 2000 : 5000;
  const int g = msc.chart_map == MAP_LOCAL ? 33 - 2 * scn.time : 27;
  const double rise = static_cast<double>(step) * con.fttomtrs * s * 7;
  int alt = step;
  int row = to_pixel(py2 - alt * static_cast<double>(con.fttomtrs) * s * 7);
  // Every line lies at least a row above the last, so the strip fills in a bounded number of steps.
  for (int lines = 0; row > py1 && lines < 1000; lines++) {
    const int digits = alt >= 10000 ? 5 : alt >= 1000 ? 4 : 3;
    MACIBM_line(g, px1 + 29, row, px2, row, 0);
    // Labels are right-aligned on a cell of five pixels per digit: a three-digit height starts ten
    // pixels further right than a five-digit one, and all end before the line starts at px1 + 29.
    intnum(px1 + 3 + 5 * (5 - digits), row - 3, alt, digits, g, 3, 1, 0);
    alt += step;
    row = to_pixel(row - rise);
  }
}

// The vertical profile along the chosen course, with a 3-degree glide line and the path.
void plot_profile(int typechart) {
  const bool airport = typechart == CHART_AIRPORT;
  const int w = window_of(typechart);
  const int px1 = airport ? 7 : 0, py1 = airport ? 312 : mnw.dy[w] - 78;
  const int px2 = airport ? 239 : mnw.dx[w] - CHART_STRIP_W, py2 = airport ? 394 : mnw.dy[w] - 4;
  const float s = geo.chart_zoom * metres_to_pixels(typechart);

  int h;
  float xr, yr, zr;
  if (!airport) {
    // The area chart takes its course and reference point from the receiver picked by the NAV 1 /
    // NAV 2 button; the clamp keeps the index to those two.
    const int n = intlim(pth.chart_nav, 0, 1);
    h = to_pixel(rdo.nav_course[n]);
    xr = rdo.gs_x[n];
    yr = rdo.gs_z[n];
    zr = rdo.gs_elev[n];
  } else {
    const int a = chart_airport();
    // The airport chart starts from the longest runway. The comparison is strict, so among equal
    // lengths the lowest index is kept.
    int longest = 0;
    for (int r = 1; r < RWY_MAX; r++)
      if (apt_len[a][r] > apt_len[a][longest]) longest = r;
    h = apt_hdng[a][longest];
    xr = x_with_latlon(apt_lat[a][longest], apt_lon[a][longest]);
    yr = y_with_lat(apt_lat[a][longest]);
    zr = apt_z[a];
    // A receiver of kind 3 whose reference point is within 3 nm of the runway, measured separately
    // east and north, replaces the runway's course and position. If both receivers qualify, the
    // second one prevails. The elevation stays that of the airport.
    for (int n = 0; n < 2; n++)
      if (rdo.nav_kind[n] == 3 && std::fabs(rdo.gs_x[n] - xr) * con.mtrstonm < 3 &&
          std::fabs(rdo.gs_z[n] - yr) * con.mtrstonm < 3) {
        h = to_pixel(rdo.nav_course[n]);
        xr = rdo.gs_x[n];
        yr = rdo.gs_z[n];
      }
  }

  const int background = msc.chart_map == MAP_LOCAL ? scn.sky_col : msc.chart_map == MAP_RADAR ? 11 : 31;
  // The clip still covers only the map when this is called, so it is opened to the full 800 by 600
  // before the strip below the map can be filled.
  MACIBM_setclip(0, 0, 800, 600);
  MACIBM_fillrect(background, px1, py1, px2 - px1, py2 - py1, 0);
  MACIBM_fillrect(background, px1, py2 + 2, px2 - px1, 2, 0);
  // Five extra rows below the strip let the runway bar show; the clip is narrowed again before the
  // path is drawn, which keeps the path off the bar.
  MACIBM_setclip(px1, py1, px2, py2 + 5);

  // Without a loaded region the strip has no scale: it stays empty.
  if (s > 0 && std::isfinite(s)) {
    const int c = msc.chart_map == MAP_RADAR ? 31 : 11;
    // On a course of 180 to 360 the aircraft approaches from the east, so the runway sits at the
    // left and the path comes in from the right. Other courses are mirrored.
    const bool on_left = intrange(h, 180, 360);
    // r1 and r2 are the two ends of a 20-pixel runway bar, r2 being the end that faces the
    // approach. chart_shift is in metres, so it is multiplied by s and a shifted view keeps its
    // place in metres when the zoom changes.
    const int r1 = to_pixel((on_left ? px1 + 10 : px2 - 10) - geo.chart_shift * s);
    const int r2 = to_pixel((on_left ? px1 + 30 : px2 - 30) - geo.chart_shift * s);
    MACIBM_fillrect(c, intmin2(r1, r2), py2 + 2, 20, 2, 0);
    const float reach = 190 * icos(3);
    // The line is 190 pixels long at true scale. Its rise uses 1330, which is 190 * 7, to match
    // the sevenfold height scale: about 70 rows at 3 degrees. Changing the factor 7 elsewhere in
    // the profile means changing this number too.
    MACIBM_line(c, r2, py2 - 1, to_pixel(on_left ? r2 + reach : r2 - reach), to_pixel(py2 - 1 - 1330 * isin(3)), 0);
    plot_height_lines(s, px1, py1, px2, py2);

    MACIBM_setclip(px1, py1, px2, py2);
    const float sh = isin(h), ch = icos(h);
    for (int c_pt = 0; c_pt < PATH_POINTS; c_pt++) {
      const pathpoint& p = pth.pt[c_pt];
      // d is the distance still to fly along the course, in pixels, found by projecting the offset
      // to the reference point onto the heading. On heading 90, a point 1000 m west of it gives d
      // = 1000 * s and is drawn that far left of r2. Points past the reference give a negative d.
      const int d = to_pixel(s * ((xr - p.x) * static_cast<double>(sh) + (yr - p.z) * static_cast<double>(ch)));
      plot_path(c_pt == 0, on_left ? r2 + d : r2 - d, (py2 - 1) - to_pixel((p.y - zr) * static_cast<double>(s) * 7),
                c_pt);
    }
  }
  // Leaves the full-screen clip behind, so drawing that follows is not cut to the strip.
  MACIBM_setclip(0, 0, 800, 600);
}

// The start heading, altitude and speed of a placed aircraft, kept in the situation start.
void entry_widgets(int up, int dx) {
  // The heading is edited in place. Altitude and speed go through local copies in feet and knots
  // and are converted back on every call, since usr holds them in metric units.
  instdbtn_range(12, dx - 51, 41, &usr.sit_psi, 3, 0, up, 0, 0.0f, 360.0f);
  // No higher or faster than the simulator flies, so a start made here can be saved and loaded back.
  float feet = usr.sit_y * con.mtrstoft;
  instdbtn_range(12, dx - 66, 103, &feet, 6, 0, up, 0, 0.0f, FLIGHT_CEILING_FT);
  usr.sit_y = feet * con.fttomtrs;
  float knots = usr.sit_v * con.msctokts;
  instdbtn_range(12, dx - 61, 165, &knots, 5, 0, up, 0, 0.0f, FLIGHT_SPEED_MAX * con.msctokts);
  usr.sit_v = knots * con.ktstomsc;
}

// Zoom, pan, centre, the clamp to the region, and the NAV choice or the profile shift.
void control_strip(int typechart, int dx, int bx1, int by1, int bx2, int by2) {
  const int mx = msc.mx, my = msc.my;
  float ex, ey;
  chart_extent(typechart, &ex, &ey);
  float& zoom = geo.chart_zoom;
  if (intbox(mx, my, dx - 71, 263, dx, 281) && zoom < 30) {
    // Zooming in cuts the visible span to two thirds, and moving the origin by a quarter of the
    // new span keeps the centre fixed. For a span of 90 km at zoom 1, the new span is 60 km and
    // the origin moves 15 km. From 1, steps of 1.5 pass the limit of 30 at the ninth press, ending
    // near 38.44.
    zoom *= 1.5f;
    geo.chart_org_x += 0.25f * ex / zoom;
    geo.chart_org_y += 0.25f * ey / zoom;
  }
  if (intbox(mx, my, dx - 71, 281, dx, 299) && zoom > 1) {
    // The origin must move before the zoom is divided: a quarter of the old span is half of what
    // the view gains, so the centre stays put.
    geo.chart_org_x -= 0.25f * ex / zoom;
    geo.chart_org_y -= 0.25f * ey / zoom;
    zoom /= 1.5f;
    // Repeated multiplying and dividing can land a hair under 1, so the zoom is brought back to
    // exactly 1.
    if (zoom < 1) zoom = 1;
  }
  // One pan step is a fifth of the visible span, so a press moves the picture by the same share of
  // the map at any zoom.
  const float sx = 0.2f * ex / zoom, sy = 0.2f * ey / zoom;
  if (intbox(mx, my, dx - 44, 310, dx - 24, 330)) geo.chart_org_y += sy;
  if (intbox(mx, my, dx - 44, 346, dx - 24, 366)) geo.chart_org_y -= sy;
  if (intbox(mx, my, dx - 62, 328, dx - 42, 348)) geo.chart_org_x -= sx;
  if (intbox(mx, my, dx - 26, 328, dx - 6, 348)) geo.chart_org_x += sx;
  if (intbox(mx, my, dx - 71, 370, dx, 415)) {
    // Puts the origin half a visible span west and south of the aircraft, which brings it to the
    // middle; the clamp below may then move the view back inside the region.
    geo.chart_org_x = static_cast<float>(flt.loc_x) - 0.5f * ex / zoom;
    geo.chart_org_y = static_cast<float>(flt.loc_y) - 0.5f * ey / zoom;
  }

  // Finds where the region's west and north edges, then its east and south edges, fall with the
  // new origin. An edge that has come inside the map is pushed back to the map's border. All four
  // pixels are taken before any correction, and where opposite edges both show, the later test
  // decides.
  const int x1 = pixelxfinder(grid_x[0][LAST_J], typechart), y1 = pixelyfinder(grid_z[0][LAST_J], typechart);
  const int x2 = pixelxfinder(grid_x[LAST_I][0], typechart), y2 = pixelyfinder(grid_z[LAST_I][0], typechart);
  if (x1 > bx1) geo.chart_org_x = grid_x[0][0];
  if (y1 > by1) geo.chart_org_y = grid_z[LAST_I][LAST_J] - ey / zoom;
  if (x2 < bx2) geo.chart_org_x = grid_x[LAST_I][LAST_J] - ex / zoom;
  if (y2 < by2) geo.chart_org_y = grid_z[0][0];

  if (typechart == CHART_AREA) {
    in2textbtn(dx - 54, 475, "NAV 1", "NAV 2", 11, 40, &pth.chart_nav, 1);
  } else {
    // The profile slides by half a pan step, a tenth of the visible span; the map itself does not
    // move.
    if (intbox(mx, my, dx - 71, 460, dx - 35, 480)) geo.chart_shift -= 0.5f * sx;
    if (intbox(mx, my, dx - 35, 460, dx, 480)) geo.chart_shift += 0.5f * sx;
  }
  // Redraws with refresh 1, which keeps the zoom and origin just set; refresh 0 would reset them.
  plt_nrt_plot(typechart, 1);
}

}  // namespace

int pixelxfinder(float simx, int typechart) {
  // The subtraction is done in double so that little precision is lost at high zoom. The chart
  // origin lands on the lower-left corner of the map: column 0 on the area chart, and column 7 on
  // the airport chart because of its frame.
  const int dat = to_pixel((static_cast<double>(simx) - geo.chart_org_x) * metres_to_pixels(typechart) * geo.chart_zoom);
  return typechart == CHART_AREA ? dat : dat + 7;
}

int pixelyfinder(float simy, int typechart) {
  // Rows count down from the map's bottom, dy - 80 or 310, because north is up and screen rows
  // grow downward.
  const int dat = to_pixel((static_cast<double>(simy) - geo.chart_org_y) * metres_to_pixels(typechart) * geo.chart_zoom);
  return typechart == CHART_AREA ? (mnw.dy[3] - 80) - dat : 310 - dat;
}

// Figures are laid out with the nose at negative dy. At heading 0 the offset (0, -6) lies six rows
// above the point; at heading 90 it lies six columns to the right. Positive dx falls on the left
// side at heading 0, which matters only for figures that are not symmetric.
int twodxcalc(int x, int dx, int dy, int h) { return to_pixel(x - dx * icos(h) - dy * isin(h)); }

int twodycalc(int y, int dx, int dy, int h) { return to_pixel(y + dy * icos(h) - dx * isin(h)); }

int ret_col(int typechart, int nav_apt) {
  if (typechart != CHART_AREA) return 11;
  switch (msc.chart_map) {
    case MAP_LOW_ENROUTE: return nav_apt ? 45 : 11;
    // The colour moves two palette entries for each step of scn.time; plot_height_lines uses the
    // same formula, so the two need changing together.
    case MAP_LOCAL: return 33 - 2 * scn.time;
    case MAP_RADAR: return 31;
    default: return 11;
  }
}

void plane_line(int col, int h, int x, int y, int dx1, int dy1, int dx2, int dy2) {
  MACIBM_line(col, twodxcalc(x, dx1, dy1, h), twodycalc(y, dx1, dy1, h), twodxcalc(x, dx2, dy2, h),
              twodycalc(y, dx2, dy2, h), 0);
}

void flashplane(int x, int y, int h, int flash) {
  const int passes = flash ? 6 : 1;
  for (int ctr = 0; ctr < passes; ctr++) {
    // Even passes use 18 and odd passes 17, so the six flashing passes finish on 17 while a single
    // steady pass leaves 18.
    const int col = ctr % 2 == 0 ? 18 : 17;
    if (!pln.is_heli) {
      plane_line(col, h, x, y, -10, -1, 10, -1);
      plane_line(col, h, x, y, -10, 0, 10, 0);
      plane_line(col, h, x, y, -5, 1, 5, 1);
    } else {
      // The two crossed blades are drawn twice, one pixel apart, to make them thicker.
      for (int k = 0; k < 2; k++) {
        plane_line(col, h, x + k, y + k, -10, -10, 10, 10);
        plane_line(col, h, x + k, y + k, -10, 10, 10, -10);
      }
    }
    plane_line(col, h, x, y, -4, 6, 4, 6);
    plane_line(col, h, x, y, -3, 7, 3, 7);
    plane_line(col, h, x, y, -1, -5, -1, 5);
    plane_line(col, h, x, y, 0, -6, 0, 7);
    plane_line(col, h, x, y, 1, -5, 1, 5);
    delay(0.15f);
  }
}

void plot_name(int x, int y, int n, int typechart, int nav_apt) {
  const int col = ret_col(typechart, nav_apt);
  if (nav_apt == 0) {
    if (n < 0 || n >= NAV_MAX) return;
    // The name less its last four characters (the kind of station), at most ten shown; a name
    // of four characters or fewer has nothing left.
    const int kept = static_cast<int>(strnlen(nav_name[n], NAME_LEN - 1)) - 4;
    if (kept <= 0) return;
    // Zero-filled and one longer than the ten characters copied, so the label is always
    // terminated.
    char label[11] = {};
    std::memcpy(label, nav_name[n], static_cast<size_t>(intmin2(kept, 10)));
    MACIBM_drstring(col, x, y, label, 6);
    return;
  }
  if (n < 0 || n >= APT_MAX) return;
  const char* name = apt_name[n];
  const int len = static_cast<int>(strnlen(name, NAME_LEN - 1));
  auto separator = [](char ch) { return ch == ' ' || ch == '-'; };
  int separators = 0;
  for (int k = 0; k < len; k++)
    if (separator(name[k])) separators++;
  // Only the first two words are shown, split at spaces or hyphens. The count never exceeds the
  // words present, so start cannot run beyond the end of the name; two separators in a row give an
  // empty word.
  const int words = intmin2(separators + 1, 2);
  int start = 0;
  for (int l = 1; l <= words; l++) {
    int end = start;
    while (end < len && !separator(name[end])) end++;
    char word[NAME_LEN] = {};
    std::memcpy(word, name + start, static_cast<size_t>(end - start));
    // The last word always sits at y - 6 and an earlier one nine rows higher, so the label stacks
    // upward from the symbol: two words land at y - 15 and y - 6.
    MACIBM_drstring(col, x - 10, y - 9 * words - 6 + 9 * l, word, 6);
    start = end + 1;
  }
}

void plot_freqbox(int x, int y, int n, int typechart, int typenav, int hdng) {
  if (n < 0 || n >= NAV_MAX) return;
  const int c = ret_col(typechart, 0);
  const bool area = typechart == CHART_AREA;
  const bool localizer = typenav == 4 || typenav == 5;
  // a and b are the radii where the leader line starts and where the box is anchored. On the area
  // chart 30 matches the compass circle that plot_navaid draws around type 3.
  const int a = area ? 30 : localizer ? 0 : 8;
  const int b = area ? (typenav == 2 ? 20 : 40) : 30;
  const int p1x = polar_x(x, static_cast<float>(a), hdng), p1y = polar_y(y, static_cast<float>(a), hdng);
  const int p2x = polar_x(x, static_cast<float>(b), hdng), p2y = polar_y(y, static_cast<float>(b), hdng);
  if (msc.chart_map == MAP_AIRPORT) MACIBM_line(c, p1x, p1y, p2x, p2y, 0);
  // These two flavours have a plain paper background, so the box is filled to hide the map under
  // the text; in the others the map shows through the frame.
  if (msc.chart_map == MAP_LOW_ENROUTE || msc.chart_map == MAP_AIRPORT)
    MACIBM_fillrect(31, p2x - 13, p2y - 10, 63, 20, 0);
  MACIBM_framerect(c, p2x - 13, p2y - 10, 63, 20, 0);
  // The name fills the box's upper half, above the frequency, and is cut at the box: the text
  // face's capitals stand three rows high in their cell, so the cell goes three rows lower.
  const plat_rect map_clip = active_dc.clip;
  // The box is intersected with the clip in force, so a name near the border cannot spill off the
  // map. The saved clip is put back straight after.
  plat_dc_set_clip(&active_dc, intmax2(p2x - 12, map_clip.left), intmax2(p2y - 9, map_clip.top),
                   intmin2(p2x + 48, map_clip.right - 1), intmin2(p2y, map_clip.bottom - 1));
  plot_name(p2x - 11, p2y + 2, n, typechart, 0);
  active_dc.clip = map_clip;
  intnum(p2x - 11, p2y + 1, nav_f1[n], 3, c, 3, 1, 0);
  // Types 3, 4 and 5 show two further digits from nav_f2 after a short stroke that serves as the
  // decimal point; the other types show only the three digits of nav_f1.
  if (typenav == 3 || localizer) {
    MACIBM_line(c, p2x + 4, p2y + 6, p2x + 4, p2y + 7, 0);
    intnum(p2x + 6, p2y + 1, nav_f2[n], 2, c, 3, 1, 0);
  }
}

void plot_navaid(int x, int y, int n, int typechart) {
  if (n < 0 || n >= NAV_MAX) return;
  const int t = nav_type[n], course = nav_hdng[n];
  const int c = ret_col(typechart, 0);
  auto dot = [c](int px, int py) { MACIBM_line(c, px, py, px, py, 0); };
  auto line = [c](int ax, int ay, int bx, int by) { MACIBM_line(c, ax, ay, bx, by, 0); };
  if (t == 2) {
    MACIBM_framecircle(c, x, y, 2);
    for (int a = 0; a < 360; a += 40) dot(polar_x(x, 4, a), polar_y(y, 4, a));
    for (int a = 0; a < 360; a += 20) dot(polar_x(x, 6, a), polar_y(y, 6, a));
    plot_freqbox(x, y, n, typechart, 2, 45);
  } else if (t == 3) {
    // The first corner is repeated as the seventh, so that six consecutive segments close the
    // outline.
    const int hexagon[7][2] = {{-4, 0}, {-2, -3}, {2, -3}, {4, 0}, {2, 3}, {-2, 3}, {-4, 0}};
    for (int k = 0; k < 6; k++)
      line(x + hexagon[k][0], y + hexagon[k][1], x + hexagon[k + 1][0], y + hexagon[k + 1][1]);
    for (int side : {-1, 1}) {
      line(x + 5 * side, y - 1, x + 3 * side, y - 3);
      line(x + 5 * side, y - 2, x + 4 * side, y - 3);
      line(x + 6 * side, y - 2, x + 4 * side, y - 4);
    }
    line(x - 2, y + 4, x + 2, y + 4);
    line(x - 2, y + 5, x + 2, y + 5);
    if (typechart == CHART_AREA) {
      MACIBM_framecircle(c, x, y, 30);
      for (int k = 0; k < 36; k++) {
        // The rose is turned by the magnetic variation, so its ticks mark magnetic directions on a
        // map drawn to true north. Every ninth tick, one per quarter turn, starts nearer the
        // centre and is longer.
        const int a = intwrap(10 * k - geo.mag_var, 0, 359);
        const float r0 = k % 9 == 0 ? 24.0f : 27.0f;
        line(polar_x(x, r0, a, 0.1f), polar_y(y, r0, a, 0.1f), polar_x(x, 29, a, 0.1f), polar_y(y, 29, a, 0.1f));
      }
    }
    plot_freqbox(x, y, n, typechart, 3, 45);
  } else if (t == 4 || t == 5) {
    // The beam is drawn on the reciprocal of the course, the side aircraft approach from: a course
    // of 90 gives a feather pointing west from the station.
    const int a = intwrap(course + 180, 0, 359);
    const bool airport = typechart == CHART_AIRPORT;
    const float tip = (airport ? 110.0f : 25.0f) * geo.chart_zoom;
    const float side = (airport ? 120.0f : 30.0f) * geo.chart_zoom;
    const int tx = polar_x(x, tip, a), ty = polar_y(y, tip, a);
    // Adding 356 and taking the remainder is a turn of -4 degrees that stays in range, so the
    // edges lie 4 degrees either side of the centre line. They are longer than the centre line,
    // which gives the wide end its notch.
    const int s1x = polar_x(x, side, (a + 356) % 360), s1y = polar_y(y, side, (a + 356) % 360);
    const int s2x = polar_x(x, side, (a + 4) % 360), s2y = polar_y(y, side, (a + 4) % 360);
    line(x, y, tx, ty);
    line(x, y, s1x, s1y);
    line(x, y, s2x, s2y);
    line(tx, ty, s1x, s1y);
    line(tx, ty, s2x, s2y);
    if (airport) plot_freqbox(x, y, n, CHART_AIRPORT, t, intwrap(a - 90, 0, 359));
  } else if (t >= 7 && t <= 9) {
    // The lens is longest along its own heading, so adding 90 degrees lays it across the course.
    const int h = intwrap(course + 90, 0, 359);
    const int lens[6][2] = {{-3, -5}, {0, -12}, {3, -5}, {3, 5}, {0, 12}, {-3, 5}};
    int qx[6], qy[6];
    for (int k = 0; k < 6; k++) {
      qx[k] = twodxcalc(x, lens[k][0], lens[k][1], h);
      qy[k] = twodycalc(y, lens[k][0], lens[k][1], h);
    }
    const int pairs[6][2] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {2, 3}, {5, 0}};
    for (const auto& p : pairs) line(qx[p[0]], qy[p[0]], qx[p[1]], qy[p[1]]);
  }
}

void plot_apt(int x, int y, int n, int typechart, int is_plan) {
  if (n < 0 || n >= APT_MAX) return;
  const int c = ret_col(typechart, 1);
  // At the 1.5 zoom step, runways replace the symbol after one press on the airport chart and
  // after three on the area chart, where 1.5 and 2.25 are still too small and 3.375 passes 3.
  const bool layout = is_plan || (typechart == CHART_AIRPORT && geo.chart_zoom > 1) ||
                      (typechart == CHART_AREA && geo.chart_zoom > 3);
  if (layout) {
    float corner[RWY_MAX][4][2];
    bool drawn[RWY_MAX] = {};
    for (int r = 0; r < RWY_MAX; r++) {
      const float half_len = apt_len[n][r] / 2.0f;
      // Written as a negated test so that a length that is not a number is skipped along with zero
      // and negative ones. drawn stays false for these, and their corners, which are never filled
      // in, must not be read.
      if (!(half_len > 0)) continue;
      drawn[r] = true;
      const float cx = x_with_latlon(apt_lat[n][r], apt_lon[n][r]), cy = y_with_lat(apt_lat[n][r]);
      // The width is raised to at least a twentieth of the length so that a runway does not shrink
      // to a hairline. A runway of 3000 by 45 m gets a half width of 75 m instead of 22.5.
      const float half_w = fltmax2(apt_width[n][r] / 2.0f, 0.05f * half_len);
      const float s = isin(apt_hdng[n][r]), k = icos(apt_hdng[n][r]);
      // The corners go round the rectangle in order, two on one long side and then two on the
      // other; swapping any would make MACIBM_poly4 receive a crossed shape.
      const float f[4][2] = {{cx + half_w * k - half_len * s, cy - half_w * s - half_len * k},
                             {cx + half_w * k + half_len * s, cy - half_w * s + half_len * k},
                             {cx - half_w * k + half_len * s, cy + half_w * s + half_len * k},
                             {cx - half_w * k - half_len * s, cy + half_w * s - half_len * k}};
      std::memcpy(corner[r], f, sizeof f);
    }
    float scale = 0, box_cx = 0, box_cy = 0;
    if (is_plan) {
      // The bounding box starts from the centre of runway 0, even if that runway is not drawn, and
      // grows to take in every drawn corner.
      float lo_x = x_with_latlon(apt_lat[n][0], apt_lon[n][0]), lo_y = y_with_lat(apt_lat[n][0]);
      float hi_x = lo_x, hi_y = lo_y;
      for (int r = 0; r < RWY_MAX; r++)
        for (int k = 0; drawn[r] && k < 4; k++) {
          lo_x = fltmin2(lo_x, corner[r][k][0]), hi_x = fltmax2(hi_x, corner[r][k][0]);
          lo_y = fltmin2(lo_y, corner[r][k][1]), hi_y = fltmax2(hi_y, corner[r][k][1]);
        }
      // The smaller of the two ratios fits the whole layout into 102 by 94 pixels without
      // distorting it.
      scale = fltmin2(102 / (hi_x - lo_x), 94 / (hi_y - lo_y));
      // Runways all of length 0 give the plan no extent: nothing to draw.
      if (!std::isfinite(scale)) return;
      box_cx = (lo_x + hi_x) / 2;
      box_cy = (lo_y + hi_y) / 2;
    }
    for (int r = 0; r < RWY_MAX; r++) {
      if (!drawn[r]) continue;
      int px[4], py[4];
      for (int k = 0; k < 4; k++) {
        if (is_plan) {
          px[k] = x + round((corner[r][k][0] - box_cx) * scale);
          py[k] = y - round((corner[r][k][1] - box_cy) * scale);
        } else {
          px[k] = pixelxfinder(corner[r][k][0], typechart);
          py[k] = pixelyfinder(corner[r][k][1], typechart);
        }
      }
      MACIBM_poly4(c, px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], 0);
    }
  } else {
    MACIBM_framecircle(c, x, y, 4);
    for (int a = 0; a < 360; a += 90)
      MACIBM_line(c, polar_x(x, 4, a, 0.1f), polar_y(y, 4, a, 0.1f), polar_x(x, 6, a, 0.1f), polar_y(y, 6, a, 0.1f), 0);
  }
  if (!is_plan) plot_name(x, y, n, typechart, 1);
}

void plot_path(int first, int x1, int y1, int c) {
  // The previous position and the colour phase survive between calls and are shared by the map and
  // the profile. Callers must therefore step through the points in order and pass first for the
  // opening one, or a segment would start from the end of another picture's path.
  static int col = 0, x2 = 0, y2 = 0;
  col = 1 - col;
  // The predecessor of point 0 wraps round to the last point, so both validity tests always use
  // indexes inside the table.
  const int loc = intwrap(c - 1, 0, PATH_POINTS - 1);
  if (!first && c >= 0 && c < PATH_POINTS && pth.pt_valid[loc] && pth.pt_valid[c]) {
    // The second line is offset across the segment's main direction, one row down for a mostly
    // level segment and one column right for a steep one, so the path looks two pixels thick
    // either way.
    const bool wide = std::abs(x2 - x1) > std::abs(y2 - y1);
    const int ox = wide ? 0 : 1, oy = wide ? 1 : 0;
    const int colour = col == 1 ? 18 : 17;
    MACIBM_line(colour, x1, y1, x2, y2, 0);
    MACIBM_line(colour, x1 + ox, y1 + oy, x2 + ox, y2 + oy, 0);
  }
  // Stored even when nothing was drawn. An unrecorded point thus breaks the path on both sides
  // instead of being bridged.
  x2 = x1;
  y2 = y1;
}

void plot_sea_and_navaids(int typechart, int x1, int y1, int x2, int y2) {
  MACIBM_setclip(x1, y1, x2, y2);
  // MAP_LOCAL gets no background fill here, because plot_water paints its dry triangles as well as
  // its wet ones.
  if (msc.chart_map == MAP_LOW_ENROUTE || msc.chart_map == MAP_AIRPORT)
    MACIBM_fillrect(31, x1, y1, x2 - x1, y2 - y1, 0);
  if (msc.chart_map == MAP_RADAR) MACIBM_fillrect(23, x1, y1, x2 - x1, y2 - y1, 0);

  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++) {
      const int px = pixelxfinder(grid_x[i][j], typechart), py = pixelyfinder(grid_z[i][j], typechart);
      chart_x[i][j] = held16(px);
      chart_y[i][j] = held16(py);
      // A point held at the 16-bit edge lies far off every map.
      point_on_map[i][j] = px == chart_x[i][j] && py == chart_y[i][j] && intbox(px, py, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    }
  // From here on, later calls paint over earlier ones, so the order sets what stays visible: water
  // at the bottom, then obstacles, radar, airports and navaids, the path, and the aircraft on top.
  plot_water(typechart);
  plot_obstacles(typechart, x1, y1, x2, y2);
  // The weather radar paints the storm field over the whole map area.
  if (msc.chart_map == MAP_RADAR) update_glass(CHART_AREA, x2 - x1, y2 - y1);
  if (typechart == CHART_AIRPORT) plot_chart_airport();
  plot_navaids(typechart);
  if (typechart == CHART_AREA) plot_airports();
  for (int c = 0; c < PATH_POINTS; c++)
    plot_path(c == 0, pixelxfinder(pth.pt[c].x, typechart), pixelyfinder(pth.pt[c].z, typechart), c);
  flashplane(pixelxfinder(static_cast<float>(flt.loc_x), typechart),
             pixelyfinder(static_cast<float>(flt.loc_y), typechart), flt.psi_int, 0);
  // Comes last because it replaces the map's clip with its own and finishes on the full screen.
  plot_profile(typechart);
}

void plt_nrt_plot(int typechart, int refresh) {
  if (typechart != CHART_AREA && typechart != CHART_AIRPORT) return;
  const int w = window_of(typechart);
  const int dx = mnw.dx[w], dy = mnw.dy[w];
  const int line_colour = msc.chart_map == MAP_RADAR ? 31 : 11;
  if (refresh == 0) {
    geo.chart_zoom = 1;
    geo.chart_shift = 0;
    if (typechart == CHART_AREA) {
      geo.chart_org_x = grid_x[0][0];
      geo.chart_org_y = grid_z[0][0];
      MACIBM_bitmap(dx - CHART_STRIP_W, 0, 131);
    } else {
      const int a = chart_airport();
      geo.chart_org_x = x_with_latlon(apt_lat[a][0], apt_lon[a][0]) - CHART_APT_OFFSET;
      geo.chart_org_y = y_with_lat(apt_lat[a][0]) - CHART_APT_OFFSET;
      MACIBM_bitmap(0, 0, 203);
    }
    // Moves the mouse position outside every box, so the call below only draws the entry widgets.
    // With a real position left in place, it could take the click that opened the window as a
    // press on the strip or as a place on the map.
    msc.mx = msc.my = -1;
    plt_nrt_click(1, typechart);
  }
  if (typechart == CHART_AREA) {
    if (refresh == 0) {
      in2textbtn(dx - 54, 475, "NAV 1", "NAV 2", 11, 40, &pth.chart_nav, 1);
      for (int row : {dy - 80, dy - 79, dy - 4, dy - 3}) MACIBM_line(line_colour, 0, row, dx - 72, row, 0);
    }
    plot_sea_and_navaids(CHART_AREA, 0, 0, dx - CHART_STRIP_W, dy - 80);
  } else {
    if (refresh == 0) {
      const int a = chart_airport();
      const int e = std::abs(round(apt_z[a] * con.mtrstoft));
      const int digits = e >= 1000 ? 4 : e >= 100 ? 3 : e >= 10 ? 2 : 1;
      // The start moves six pixels left per extra digit, so the last digit stays in the same
      // column: a three-digit elevation starts at 294 and a four-digit one at 288.
      intnum(306 - 6 * (digits - 1), 313, e, digits, 11, 3, 2, 0);
      plot_apt(297, 375, a, CHART_AIRPORT, 1);
    }
    plot_sea_and_navaids(CHART_AIRPORT, 7, 7, 354, 310);
  }
}

void plt_nrt_click(int up, int typechart) {
  if (typechart != CHART_AREA && typechart != CHART_AIRPORT) return;
  const int w = window_of(typechart);
  const int dx = mnw.dx[w], dy = mnw.dy[w];
  const bool airport = typechart == CHART_AIRPORT;
  const int bx1 = airport ? 7 : 0, by1 = airport ? 7 : 0;
  const int bx2 = airport ? 354 : dx - CHART_STRIP_W, by2 = airport ? 310 : dy - 80;

  // Runs before the map test, so a heading, altitude or speed changed here is already in usr when
  // the aircraft is placed.
  entry_widgets(up, dx);
  if (intbox(msc.mx, msc.my, dx - CHART_STRIP_W, 255, dx, dy)) control_strip(typechart, dx, bx1, by1, bx2, by2);

  if (!intbox(msc.mx, msc.my, bx1, by1, bx2, by2)) return;
  const int p1x = pixelxfinder(grid_x[0][0], typechart), p1y = pixelyfinder(grid_z[0][0], typechart);
  const int p2x = pixelxfinder(grid_x[LAST_I][LAST_J], typechart);
  const int p2y = pixelyfinder(grid_z[LAST_I][LAST_J], typechart);
  // Turns the clicked pixel back into metres by interpolating between the region's opposite
  // corners, the reverse of pixelxfinder at the current zoom and origin. The place is stored
  // before the ground check, which takes no arguments, so after a refusal usr still holds the
  // clicked spot although set_fltvars was not called.
  usr.sit_x = interp(static_cast<float>(p1x), grid_x[0][0], static_cast<float>(p2x), grid_x[LAST_I][LAST_J],
                     static_cast<float>(msc.mx));
  usr.sit_z = interp(static_cast<float>(p1y), grid_z[0][0], static_cast<float>(p2y), grid_z[LAST_I][LAST_J],
                     static_cast<float>(msc.my));
  // Set down at rest on ground it cannot stand on, it would tip over, slide away or strike it:
  // the window stays for another place. The propellers and rotors are judged as the levers cant
  // them now, paused or not.
  refresh_engine_cant();
  if (const char* why = ground_start_refusal()) {
    MACIBM_alert("This aircraft cannot stand on the ground there:", why, "The aircraft stays where it is.", "", 0);
    return;
  }
  // The symbol blinks at the clicked spot, which has to happen while the window is still open.
  flashplane(msc.mx, msc.my, to_pixel(usr.sit_psi), 1);
  // The window that took the click closes, so the flight goes on from the new place.
  MACIBM_killwind(w);
  set_fltvars(START_BEACON);
}
