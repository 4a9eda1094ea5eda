/*
 * Draws the tile's mesh as a coloured map and turns presses on it into edits of the tile arrays.
 * One pass of handle_map serves the tile fields, navigation, mode buttons, the map click and the
 * elevation field in that order, then redraws everything from the arrays. Drawing stores each
 * point's surface pixel in int_plotx and int_ploty, and the hit tests of the next press read them,
 * so a map must be drawn before a press is served. Tile corner, zoom and offsets live in msc and
 * tie degrees to window pixels. The obstacle screen shares the drawing and navigation.
 */
#include "map_view.h"

#include <cmath>

#include "HL_BTN.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "env_files.h"
#include "shell.h"

int int_plotx[60][80];
int int_ploty[60][80];

namespace {

// Block starts at the current resolution: f = 0, d, 2d, ... below `limit`.
int block_count(float d, int limit) {
  // Each start is n * d rather than a running sum, so rounding errors do not pile up over the
  // blocks. With d = 14.75 and limit 59 the starts are 0, 14.75, 29.5 and 44.25, so the count is
  // 4. A d of 0 would never reach the limit, so d must be positive.
  int n = 0;
  while (static_cast<float>(n) * d < static_cast<float>(limit)) n++;
  return n;
}

int in_map_box(int x, int y, int xref, int yref) {
  return intbox(x, y, MAP_X1 + xref, MAP_Y1 + yref, MAP_X2 + xref, MAP_Y2 + yref);
}

// The mouse (surface pixels) lies inside the polygon of n surface points taken clockwise.
bool mouse_inside(const int* x, const int* y, int n, int px, int py) {
  for (int e = 0; e < n; e++) {
    // The modulo joins the last corner to the first, which closes the polygon.
    const int f = (e + 1) % n;
    // Pixel rows grow downward. Negating y makes the axis point up, so corners that run clockwise
    // on the screen are clockwise for the edge test too.
    if (!inside_cw_reg(static_cast<float>(x[e]), static_cast<float>(-y[e]), static_cast<float>(x[f]),
                       static_cast<float>(-y[f]), static_cast<float>(px), static_cast<float>(-py), 0))
      return false;
  }
  return true;
}

// The nearest block corner that is not on the tile's edge, with its neighbour bounds.
void nearest_candidate(int* ic, int* jc, int* i1, int* j1, int* i2, int* j2) {
  const float di = dfi(), dj = dfj();
  // If no corner comes closer than this, the outputs stay untouched. Callers preset them to 0 and
  // take i2 > i1 as the sign that a corner was found.
  int best = 9999;
  const int nf = block_count(di, ENV_NI - 1), ng = block_count(dj, ENV_NJ - 1);
  for (int kf = 0; kf < nf; kf++) {
    const float f = static_cast<float>(kf) * di;
    for (int kg = 0; kg < ng; kg++) {
      const float g = static_cast<float>(kg) * dj;
      // A corner qualifies only when a whole block lies on each side of it. At resolution 4 the
      // first start in i fails, because 0 - 14.75 is negative, while 44.25 passes, because its far
      // neighbour is 59.
      if (round(f - di) < 0 || round(g - dj) < 0 || round(f + di) >= ENV_NI || round(g + dj) >= ENV_NJ) continue;
      const int i = round(f), j = round(g);
      // The stored points are surface pixels, so the mouse is shifted by the surface's corner
      // first. The distance is the sum of the x and y differences, which is enough for ranking.
      const int d = std::abs(msc.mx - MAP_SURF_X - int_plotx[i][j]) + std::abs(msc.my - MAP_SURF_Y - int_ploty[i][j]);
      if (d < best) {
        best = d;
        *ic = i;
        *jc = j;
        *i1 = round(f - di);
        *i2 = round(f + di);
        *j1 = round(g - dj);
        *j2 = round(g + dj);
      }
    }
  }
}

void toggle_water_at_mouse() {
  const float di = dfi(), dj = dfj();
  const int px = msc.mx - MAP_SURF_X, py = msc.my - MAP_SURF_Y;
  const int nf = block_count(di, ENV_NI - 1), ng = block_count(dj, ENV_NJ - 1);
  for (int kf = 0; kf < nf; kf++)
    for (int kg = 0; kg < ng; kg++) {
      const float f = static_cast<float>(kf) * di, g = static_cast<float>(kg) * dj;
      const int i = round(f), j = round(g);
      // The size is the difference of two rounded starts, so neighbouring blocks meet without gap
      // or overlap although d is a fraction. At resolution 4 the first block is 15 by 20 cells.
      const int bi = round(f + di) - i, bj = round(g + dj) - j;
      for (int tri = 0; tri < 2; tri++) {
        int ci[3], cj[3];
        convert_ij_cw(i, j, tri, &ci[0], &cj[0], &ci[1], &cj[1], &ci[2], &cj[2], planediv[i][j], bi, bj);
        int x[3], y[3];
        for (int c = 0; c < 3; c++) {
          x[c] = int_plotx[ci[c]][cj[c]];
          y[c] = int_ploty[ci[c]][cj[c]];
        }
        if (!mouse_inside(x, y, 3, px, py)) continue;
        // At full resolution each triangle carries its own water flag, so only the one under the
        // mouse flips.
        if (msc.map_res == 99) {
          on_water[i][j][tri] = !on_water[i][j][tri];
        } else {
          // A coarse block is drawn by the flag of its first cell, so that flag decides the new
          // state. Both triangles of every cell in the block get it, which makes a mixed block
          // uniform.
          const int w = !on_water[i][j][0];
          for (int ii = i; ii < i + bi; ii++)
            for (int jj = j; jj < j + bj; jj++) on_water[ii][jj][0] = on_water[ii][jj][1] = w;
        }
      }
    }
}

void toggle_diagonal_at_mouse() {
  const int px = msc.mx - MAP_SURF_X, py = msc.my - MAP_SURF_Y;
  for (int i = 0; i < ENV_NI - 1; i++)
    for (int j = 0; j < ENV_NJ - 1; j++) {
      // Corners run (i, j), (i, j+1), (i+1, j+1), (i+1, j): north, east, then south, the clockwise
      // order mouse_inside needs.
      const int x[4] = {int_plotx[i][j], int_plotx[i][j + 1], int_plotx[i + 1][j + 1], int_plotx[i + 1][j]};
      const int y[4] = {int_ploty[i][j], int_ploty[i][j + 1], int_ploty[i + 1][j + 1], int_ploty[i + 1][j]};
      if (mouse_inside(x, y, 4, px, py)) planediv[i][j] = !planediv[i][j];
    }
}

}  // namespace

// 618 is the width of the map box, so one degree fills it at zoom 1. In tile -119 with no offset,
// longitude -118.5 gives 309 + 172 = 481.
int ret_x(float lon) {
  return round((lon - msc.map_os_lon - msc.map_lonfile) * msc.map_zoom * 618.0f) + MAP_X1;
}
// The factor is minus the height of the box, because latitude grows upward and pixels grow
// downward from MAP_Y2. In tile 33 at zoom 1 with no offset, latitude 33.25 gives -135 + 550 =
// 415.
int ret_y(float lat) {
  return round((lat - msc.map_os_lat - msc.map_latfile) * msc.map_zoom * -540.0f) + MAP_Y2;
}
// Inverse of ret_x up to its rounding to whole pixels. A change to scale or origin has to be made
// in both, or points jump when they are clicked. The same holds for ret_lat and ret_y.
float ret_lon(int x) {
  return static_cast<float>(x - MAP_X1) / (msc.map_zoom * 618.0f) + msc.map_os_lon + msc.map_lonfile;
}
float ret_lat(int y) {
  return static_cast<float>(y - MAP_Y2) / (msc.map_zoom * -540.0f) + msc.map_os_lat + msc.map_latfile;
}
// Resolution 99 means one block per mesh cell. Any other value is the number of blocks along each
// side, so it must not be 0.
float dfi() { return msc.map_res == 99 ? 1.0f : 59.0f / static_cast<float>(msc.map_res); }
float dfj() { return msc.map_res == 99 ? 1.0f : 79.0f / static_cast<float>(msc.map_res); }

int obstacle_in_tile(int n) {
  return intrange(obs_type[n], 1, 6) && env_tile_owns(static_cast<int>(msc.map_latfile),
                                                      static_cast<int>(msc.map_lonfile), obs_lat[n], obs_lon[n]);
}

int change_tile(int lat, int lon) {
  // The save writes under the corner still held in msc, so it has to come before the new corner is
  // set, and before the read replaces the arrays. Cancelling, or a save that fails, stops the
  // change.
  if (!handle_save(SCREEN_MAP, msc.map_dirty)) return 0;
  if (read_tile_file(lat, lon) == ENV_REFUSED) return 0;
  msc.map_latfile = static_cast<float>(lat);
  msc.map_lonfile = static_cast<float>(lon);
  msc.map_zoom = 1;
  msc.map_os_lat = msc.map_os_lon = 0;
  msc.map_dirty = 0;
  msc.obs_index_selected = 0;
  return 1;
}

void handle_map_navigation(int updating) {
  int hit = 0;
  // A redraw serves no press, and a held press acts once, not on every pass of the main loop.
  if (!updating && !msc.dragging) {
    const int x = msc.mx, y = msc.my;
    if (intbox(x, y, 105, 7, 155, 23)) {
      msc.map_zoom *= 1.2f;
      // The offset is the south-west corner of the view, so it moves in to keep the middle roughly
      // in place. From zoom 1 to 1.2 the view shrinks by about 0.167 degree and the corner moves
      // 0.075, nearly half of that.
      msc.map_os_lat += 0.09f / msc.map_zoom;
      msc.map_os_lon += 0.09f / msc.map_zoom;
      hit = 1;
    }
    if (intbox(x, y, 105, 24, 155, 40)) {
      msc.map_zoom /= 1.2f;
      msc.map_os_lat -= 0.09f / msc.map_zoom;
      msc.map_os_lon -= 0.09f / msc.map_zoom;
      hit = 1;
    }
    if (intbox(x, y, 121, 47, 140, 65)) {
      // Dividing by the zoom keeps the step the same on the screen: 54 pixels north or south and
      // about 62 east or west.
      msc.map_os_lat += 0.1f / msc.map_zoom;
      hit = 1;
    }
    if (intbox(x, y, 103, 65, 121, 84)) {
      msc.map_os_lon -= 0.1f / msc.map_zoom;
      hit = 1;
    }
    if (intbox(x, y, 140, 65, 158, 84)) {
      msc.map_os_lon += 0.1f / msc.map_zoom;
      hit = 1;
    }
    if (intbox(x, y, 121, 84, 140, 102)) {
      msc.map_os_lat -= 0.1f / msc.map_zoom;
      hit = 1;
    }
  }
  // Must come before the limit below, which lifts the zoom back to 1 and would hide that the user
  // zoomed out past the whole tile.
  if (msc.map_zoom < 1) msc.map_os_lat = msc.map_os_lon = 0;
  msc.map_zoom = fltlim(msc.map_zoom, 1, 20);
  msc.map_os_lat = fltlim(msc.map_os_lat, -0.9f, 0.9f);
  msc.map_os_lon = fltlim(msc.map_os_lon, -0.9f, 0.9f);
  if (hit) MACIBM_fillrect(MAP_BLACK, MAP_SURF_X, MAP_SURF_Y, MAP_SURF_DX, MAP_SURF_DY, 0);
}

void handle_map(int updating) {
  // 1. The tile fields, limited to real latitudes and longitudes. A held press steps once.
  float lat = msc.map_latfile, lon = msc.map_lonfile;
  const int field_up = updating || !msc.dragging;
  if (!msc.dragging || updating) {
    instdbtn_range(MAP_WIDGET, 60, 15, &lat, 2, 0, field_up, 1, -90, 89);
    instdbtn_range(MAP_WIDGET, 50, 60, &lon, 3, 0, field_up, 1, -180, 179);
  }
  if (round(lat) != round(msc.map_latfile) || round(lon) != round(msc.map_lonfile)) {
    if (change_tile(round(lat), round(lon))) {
      // The new tile's screen from scratch, its fields over the background.
      MACIBM_startwind(0, 0);
      MACIBM_bitmap(0, 0, 128);
      // The rest of this pass then counts as a redraw, so the press that changed the tile cannot
      // also act as a navigation press or map click.
      updating = 1;
      msc.mousedown = 0;
      instdbtn_range(MAP_WIDGET, 60, 15, &lat, 2, 0, 1, 1, -90, 89);
      instdbtn_range(MAP_WIDGET, 50, 60, &lon, 3, 0, 1, 1, -180, 179);
    } else {
      // Refused or cancelled: the fields name the tile that stays, not the one asked for.
      msc.mousedown = 0;
      lat = msc.map_latfile;
      lon = msc.map_lonfile;
      instdbtn_range(MAP_WIDGET, 60, 15, &lat, 2, 0, 1, 1, -90, 89);
      instdbtn_range(MAP_WIDGET, 50, 60, &lon, 3, 0, 1, 1, -180, 179);
    }
  }
  // 2. Zoom and pan.
  handle_map_navigation(updating);
  // 3. Mode and resolution.
  if (!msc.dragging) {
    // The second pass runs with the mode and resolution the first may have changed, so buttons
    // drawn before the change can show the final choice.
    for (int pass = 0; pass < 2; pass++) {
      inonebool(9, 115, &msc.map_mode, 0);
      inonebool(9, 184, &msc.map_mode, 1);
      inonebool(9, 276, &msc.map_mode, 2);
      inonebool(9, 332, &msc.map_mode, 3);
      inonebool(9, 422, &msc.map_res, 4);
      inonebool(9, 437, &msc.map_res, 5);
      inonebool(9, 452, &msc.map_res, 16);
      inonebool(9, 467, &msc.map_res, 32);
      inonebool(9, 482, &msc.map_res, 99);
    }
  }
  // 4. Clicks in the map.
  if (!updating && intbox(msc.mx, msc.my, MAP_X1, MAP_Y1, MAP_X2, MAP_Y2)) {
    // The main loop calls with updating 0 only while a button is down, so being here means a press
    // in the map. The mark is set before the mode is looked at, so merely picking a point leads to
    // the save question too.
    msc.map_dirty = 1;
    int ic = 0, jc = 0, i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    switch (msc.map_mode) {
      case 0:
        // The search is repeated on every pass of a held press, so a dragged point follows the
        // mouse.
        nearest_candidate(&ic, &jc, &i1, &j1, &i2, &j2);
        if (i2 > i1) interp_points(ic, jc, i1, j1, i2, j2, msc.mx, msc.my, 4);
        break;
      case 1:
        nearest_candidate(&ic, &jc, &i1, &j1, &i2, &j2);
        if (i2 > i1) {
          // The bounds are kept with the point, because the elevation is typed in a later press
          // and its change must spread over the block size used for the pick.
          msc.map_ic_elev = ic;
          msc.map_jc_elev = jc;
          msc.map_i1_elev = i1;
          msc.map_j1_elev = j1;
          msc.map_i2_elev = i2;
          msc.map_j2_elev = j2;
        }
        break;
      case 2:
        // Only a fresh press counts. A held one would flip the flags back and forth on each pass.
        if (!msc.dragging) toggle_water_at_mouse();
        break;
      case 3:
        if (!msc.dragging && msc.map_res == 99) toggle_diagonal_at_mouse();
        break;
      default:
        break;
    }
  }
  // 5. The elevation of the picked point, in feet. Only a press in the field changes it, so a
  // point below sea level is never lifted to the field's 0 by a redraw.
  if (!msc.dragging) {
    const int ic = intlim(msc.map_ic_elev, 0, ENV_NI - 1), jc = intlim(msc.map_jc_elev, 0, ENV_NJ - 1);
    const float v = planez[ic][jc] * con.mtrstoft;
    // The field works on a copy, so its limits reach planez only through the press test below.
    float shown = v;
    // Limited to the elevations a tile holds, so what is typed can be saved and read back.
    instdbtn_range(MAP_WIDGET, 57, 229, &shown, 5, 0, 1, 0, 0, std::floor(ENV_ELEV_MAX * con.mtrstoft));
    if (!updating && msc.mousedown && intbox(msc.mx, msc.my, 57, 229, 107, 264)) {
      planez[ic][jc] = shown * con.fttomtrs;
      msc.map_dirty = 1;
      // Changes of half a foot or less are not spread, so a mere press in the field leaves the
      // elevations around the point alone.
      if (std::fabs(shown - v) > 0.5f)
        interp_points(ic, jc, msc.map_i1_elev, msc.map_j1_elev, msc.map_i2_elev, msc.map_j2_elev, 0, 0, 5);
    }
  }
  // 6. The map.
  plot_terrain();
}

void interp_points(int ic, int jc, int i1, int j1, int i2, int j2, int mx, int my, int mode) {
  if (!intrange(ic, 0, ENV_NI - 1) || !intrange(jc, 0, ENV_NJ - 1)) return;
  i1 = intlim(i1, 0, ENV_NI - 1);
  i2 = intlim(i2, 0, ENV_NI - 1);
  j1 = intlim(j1, 0, ENV_NJ - 1);
  j2 = intlim(j2, 0, ENV_NJ - 1);
  if (mode == 4) {
    // The map shows beyond the tile when panned; a point there would make the saved tile unreadable.
    float lat = ret_lat(my), lon = ret_lon(mx);
    env_keep_in_tile(static_cast<int>(msc.map_latfile), static_cast<int>(msc.map_lonfile), &lat, &lon);
    planelat[ic][jc] = lat;
    planelon[ic][jc] = lon;
  }
  // At full resolution an edit concerns one point only. This also keeps bounds picked at a coarser
  // resolution from spreading an elevation.
  if (msc.map_res == 99) return;
  auto blend = [mode](int ia, int ja, int ib, int jb, float ta, float tb, float t, int i, int j) {
    if (mode == 4) {
      planelat[i][j] = interp(ta, planelat[ia][ja], tb, planelat[ib][jb], t);
      planelon[i][j] = interp(ta, planelon[ia][ja], tb, planelon[ib][jb], t);
    } else {
      planez[i][j] = interp(ta, planez[ia][ja], tb, planez[ib][jb], t);
    }
  };
  // First the line i = ic is filled, from the moved point to both bounds; the loops after it blend
  // outward from that line, so the order matters. With ic = 12, jc = 16 and bounds 0..24 and
  // 0..32, this fills j 1..15 and 17..31. Points on the bounds never change, so the mesh outside
  // stays joined.
  for (int j = j1 + 1; j < j2; j++) {
    if (j == jc) continue;
    if (j < jc)
      blend(ic, j1, ic, jc, static_cast<float>(j1), static_cast<float>(jc), static_cast<float>(j), ic, j);
    else
      blend(ic, jc, ic, j2, static_cast<float>(jc), static_cast<float>(j2), static_cast<float>(j), ic, j);
  }
  for (int j = j1 + 1; j < j2; j++)
    for (int i = i1 + 1; i < i2; i++) {
      if (i == ic) continue;
      if (i < ic)
        blend(i1, j, ic, j, static_cast<float>(i1), static_cast<float>(ic), static_cast<float>(i), i, j);
      else
        blend(ic, j, i2, j, static_cast<float>(ic), static_cast<float>(i2), static_cast<float>(i), i, j);
    }
}

void plot_terrain() {
  int xref = 0, yref = 0;
  MACIBM_startsurf3(MAP_SURF_X, MAP_SURF_Y, MAP_SURF_DX, MAP_SURF_DY, MAP_BLACK, &xref, &yref, 1);
  // The clipping edges are set in surface pixels, ahead of the clipped polygons and lines that
  // follow.
  X_LFT = xref + MAP_X1;
  X_RGT = xref + MAP_X2;
  Y_TOP = yref + MAP_Y1;
  Y_BOT = yref + MAP_Y2;
  float lowest = 9999, highest = -9999;
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      int_plotx[i][j] = ret_x(planelon[i][j]) + xref;
      int_ploty[i][j] = ret_y(planelat[i][j]) + yref;
      lowest = fltmin2(lowest, planez[i][j]);
      highest = fltmax2(highest, planez[i][j]);
    }
  // Widening the range by 1 at each end keeps it from being empty on a flat tile, where the
  // interpolation would divide by zero. Ground all at 100 gives 99..101.
  lowest -= 1;
  highest += 1;
  auto ramp = [&](float z) {
    // The ramp runs backwards: the lowest ground gets the high palette index and the highest
    // ground the low one.
    return intlim(static_cast<int>(interp(lowest, MAP_RAMP_HIGH, highest, MAP_RAMP_LOW, z)), MAP_RAMP_LOW,
                  MAP_RAMP_HIGH);
  };
  const float di = dfi(), dj = dfj();
  const int nf = block_count(di, ENV_NI - 1), ng = block_count(dj, ENV_NJ - 1);
  for (int kf = 0; kf < nf; kf++)
    for (int kg = 0; kg < ng; kg++) {
      const float f = static_cast<float>(kf) * di, g = static_cast<float>(kg) * dj;
      const int i = round(f), j = round(g);
      const int ie = round(f + di), je = round(g + dj);
      if (msc.map_res == 99) {
        for (int tri = 0; tri < 2; tri++) {
          int ci[3], cj[3];
          convert_ij_cw(i, j, tri, &ci[0], &cj[0], &ci[1], &cj[1], &ci[2], &cj[2], planediv[i][j], 1, 1);
          const float mean = (planez[ci[0]][cj[0]] + planez[ci[1]][cj[1]] + planez[ci[2]][cj[2]]) / 3.0f;
          const int colour = on_water[i][j][tri] ? MAP_WATER : ramp(mean);
          MACIBM_clipped_poly3(colour, int_plotx[ci[0]][cj[0]], int_ploty[ci[0]][cj[0]], int_plotx[ci[1]][cj[1]],
                               int_ploty[ci[1]][cj[1]], int_plotx[ci[2]][cj[2]], int_ploty[ci[2]][cj[2]]);
        }
      } else {
        // Only the four corners count; the mesh points inside a coarse block do not affect its
        // colour.
        const float mean = (planez[i][j] + planez[i][je] + planez[ie][je] + planez[ie][j]) / 4.0f;
        const int colour = on_water[i][j][0] ? MAP_WATER : ramp(mean);
        MACIBM_clipped_poly4(colour, int_plotx[i][j], int_ploty[i][j], int_plotx[i][je], int_ploty[i][je],
                             int_plotx[ie][je], int_ploty[ie][je], int_plotx[ie][j], int_ploty[ie][j]);
      }
      MACIBM_hsclippedline(MAP_OUTLINE, int_plotx[i][j], int_ploty[i][j], int_plotx[i][je], int_ploty[i][je]);
      MACIBM_hsclippedline(MAP_OUTLINE, int_plotx[i][je], int_ploty[i][je], int_plotx[ie][je], int_ploty[ie][je]);
      MACIBM_hsclippedline(MAP_OUTLINE, int_plotx[ie][je], int_ploty[ie][je], int_plotx[ie][j], int_ploty[ie][j]);
      MACIBM_hsclippedline(MAP_OUTLINE, int_plotx[ie][j], int_ploty[ie][j], int_plotx[i][j], int_ploty[i][j]);
    }
  // Runways near the tile, as two lines along each.
  const float lat_lo = msc.map_latfile - 0.1f, lat_hi = msc.map_latfile + 1.1f;
  // The margin of 0.1 degree lets runways just outside the tile show when the map is panned.
  const float lon_lo = msc.map_lonfile - 0.1f, lon_hi = msc.map_lonfile + 1.1f;
  for (int n = 0; n < APT_MAX; n++) {
    if (apt_type[n] != 1) continue;
    for (int r = 0; r < RWY_MAX; r++) {
      const float lat0 = apt_lat[n][r], lon0 = apt_lon[n][r];
      if (apt_len[n][r] <= 0 || !fltbox(lon0, lat0, lon_lo, lat_lo, lon_hi, lat_hi)) continue;
      const float len = static_cast<float>(apt_len[n][r]), wid = static_cast<float>(apt_width[n][r]);
      const float h = static_cast<float>(apt_hdng[n][r]) * con.degtorad;
      const float ch = std::cos(h), sh = std::sin(h);
      // Lengths are in feet: 6076.1155 per nautical mile and 60 miles per degree of latitude. A
      // degree of longitude shrinks with the cosine, so at latitude 60 a foot east spans twice the
      // degrees of a foot north.
      const float east_scale = 1.0f / (6076.1155f * 60.0f * std::cos(lat0 * con.degtorad));
      const float north_scale = 1.0f / (6076.1155f * 60.0f);
      const float sides[2] = {-0.5f * wid, 4.5f * wid};
      for (float w : sides) {
        // Offsets north and east of the runway's stored position, which is taken as its middle.
        // Positive w lies to the right of the heading: at heading 90 it moves the line south.
        const float n1 = -len / 2 * ch - w * sh, e1 = -len / 2 * sh + w * ch;
        const float n2 = len / 2 * ch - w * sh, e2 = len / 2 * sh + w * ch;
        const int x1 = ret_x(lon0 + e1 * east_scale) + xref, y1 = ret_y(lat0 + n1 * north_scale) + yref;
        const int x2 = ret_x(lon0 + e2 * east_scale) + xref, y2 = ret_y(lat0 + n2 * north_scale) + yref;
        // The line is not clipped here, so it is drawn only when both ends lie in the box.
        if (in_map_box(x1, y1, xref, yref) && in_map_box(x2, y2, xref, yref))
          MACIBM_line(MAP_RUNWAY, x1, y1, x2, y2, 1);
      }
    }
  }
  plot_obstacles(xref, yref);
  const int ic = intlim(msc.map_ic_elev, 0, ENV_NI - 1), jc = intlim(msc.map_jc_elev, 0, ENV_NJ - 1);
  if (in_map_box(int_plotx[ic][jc], int_ploty[ic][jc], xref, yref))
    MACIBM_framerect(MAP_ELEV_MARK, int_plotx[ic][jc] - 4, int_ploty[ic][jc] - 4, 8, 8, 1);
  MACIBM_finishsurf3();
}

void plot_obstacles(int xref, int yref) {
  static int pulse = 23;
  // Each call moves the selected obstacle's colour one step within 23..33. The main loop calls
  // with zero offsets on every pass of the obstacle screen, which makes the obstacle pulse between
  // map redraws.
  pulse = intwrap(pulse + 1, 23, 33);
  for (int n = 0; n < OBS_MAX; n++) {
    if (!obstacle_in_tile(n)) continue;
    const int c = n == msc.obs_index_selected ? pulse : MAP_OBSTACLE;
    const int x = ret_x(obs_lon[n]) + xref, y = ret_y(obs_lat[n]) + yref;
    if (!in_map_box(x, y, xref, yref)) continue;
    // The position is the foot of the symbol, and the shapes rise 5 pixels above it. Kind 1 counts
    // as an obstacle of the tile but has no symbol.
    switch (obs_type[n]) {
      case 2:
        MACIBM_framerect(c, x - 2, y - 5, 5, 5, 1);
        break;
      case 3:
        MACIBM_line(c, x - 2, y, x, y - 5, 1);
        MACIBM_line(c, x + 2, y, x, y - 5, 1);
        break;
      case 4:
        MACIBM_line(c, x - 4, y - 5, x + 4, y - 5, 1);
        MACIBM_line(c, x - 2, y, x - 2, y - 5, 1);
        MACIBM_line(c, x + 2, y, x + 2, y - 5, 1);
        break;
      case 5:
        MACIBM_line(c, x - 3, y - 5, x + 3, y - 5, 1);
        MACIBM_line(c, x - 3, y, x + 3, y, 1);
        MACIBM_line(c, x - 3, y - 5, x - 1, y - 3, 1);
        MACIBM_line(c, x - 1, y - 3, x - 3, y, 1);
        MACIBM_line(c, x + 3, y - 5, x + 1, y - 3, 1);
        MACIBM_line(c, x + 1, y - 3, x + 3, y, 1);
        break;
      case 6:
        MACIBM_framerect(c, x, y - 5, 2, 5, 1);
        break;
      default:
        break;
    }
  }
}

void smooth_terrain_except_water() {
  auto dry = [](int i, int j) { return !on_water[i][j][0] && !on_water[i][j][1]; };
  // Works in place, so the left and lower neighbours are already smoothed when a point reads them.
  // The weights add up to 1 (0.9 + 4 * 0.025), so level ground stays level, and a point at 100
  // among four at 0 becomes 90.
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      // At the tile's edge the missing neighbour is replaced by the point itself, which keeps the
      // indices in range.
      const int left = intmax2(i - 1, 0), right = intmin2(i + 1, ENV_NI - 1);
      const int below = intmax2(j - 1, 0), above = intmin2(j + 1, ENV_NJ - 1);
      if (dry(i, j) && dry(left, j) && dry(left, below))
        planez[i][j] = 0.9f * planez[i][j] +
                       0.025f * (planez[left][j] + planez[right][j] + planez[i][above] + planez[i][below]);
    }
  // The smoothed tile would otherwise be dropped at Exit or at a tile change without a question.
  msc.map_dirty = 1;
}
