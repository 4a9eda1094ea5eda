#include "local_coords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "region.h"

namespace {

// A point within this distance (m) of a triangle's edge counts as on it when no triangle of the
// ring holds it strictly, so points on grid lines and diagonals find their cell at once.
constexpr float EDGE_SLACK = 0.01f;

// The edge slack for a point: at least the rounding of the edge tests, which work in floats and
// so, far from the frame's origin (hundreds of km once the region has paged), can put a point on a
// shared edge outside both triangles by a few centimetres.
float edge_slack(float x, float y) {
  const float far = std::fmax(std::fabs(x), std::fabs(y));
  return std::isfinite(far) ? std::fmax(EDGE_SLACK, 8 * FLT_EPSILON * far) : EDGE_SLACK;
}

int clamp_index(double v, int hi) {
  if (!std::isfinite(v) || v < 0) return 0;
  if (v > hi) return hi;
  return static_cast<int>(v);
}

// Estimated cell along one axis from the first tile's spacing.
int estimate_cell(float p, float p0, float pn, int n, int hi) {
  return clamp_index(std::trunc(static_cast<double>(interp(p0, 0, pn, static_cast<float>(n), p))), hi);
}

int tile_east_index(float lon) { return intlim(round(lon - 0.5f) - geo.lon0, 0, 2); }
int tile_north_index(float lat) { return intlim(round(lat - 0.5f) - geo.lat0, 0, 1); }

double metres_per_degree() { return static_cast<double>(con.nmtomtrs) * 60.0; }

// Triangle t of cell (i, j) holds the point: 2 strictly, 1 within `slack`, 0 not.
int triangle_holds(int i, int j, int t, float x, float y, float slack) {
  int a[3], b[3];
  convert_ij_cw(i, j, t, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], grid_div[i][j], 1, 1);
  bool strict = true, loose = true;
  for (int e = 0; e < 3; e++) {
    int f = (e + 1) % 3;
    float x1 = grid_x[a[e]][b[e]], y1 = grid_z[a[e]][b[e]];
    float x2 = grid_x[a[f]][b[f]], y2 = grid_z[a[f]][b[f]];
    if (strict && !inside_cw_reg(x1, y1, x2, y2, x, y, 0)) strict = false;
    if (!strict && !inside_cw_reg(x1, y1, x2, y2, x, y, slack)) {
      loose = false;
      break;
    }
  }
  return strict ? 2 : (loose ? 1 : 0);
}

// The bounding box of the region's border points, with the edge slack.
bool inside_region_outline(float x, float y, float slack) {
  double min_x = grid_x[0][0], max_x = min_x, min_y = grid_z[0][0], max_y = min_y;
  auto take = [&](int i, int j) {
    min_x = std::min<double>(min_x, grid_x[i][j]);
    max_x = std::max<double>(max_x, grid_x[i][j]);
    min_y = std::min<double>(min_y, grid_z[i][j]);
    max_y = std::max<double>(max_y, grid_z[i][j]);
  };
  for (int i = 0; i < REGION_NI; i++) {
    take(i, 0);
    take(i, REGION_NJ - 1);
  }
  for (int j = 0; j < REGION_NJ; j++) {
    take(0, j);
    take(REGION_NI - 1, j);
  }
  return x >= min_x - slack && x <= max_x + slack && y >= min_y - slack && y <= max_y + slack;
}

}  // namespace

float y_with_lat(float lat) {
  return static_cast<float>((static_cast<double>(lat) - geo.lat0) * metres_per_degree() + grid_z[0][0]);
}

float lat_with_y(float y) {
  return static_cast<float>((static_cast<double>(y) - grid_z[0][0]) / metres_per_degree() + geo.lat0);
}

float x_with_latlon(float lat, float lon) {
  int ti = tile_east_index(lon), tj = tile_north_index(lat);
  double c = std::cos(static_cast<double>(lat) * con.degtorad);
  return static_cast<float>(c * (static_cast<double>(lon) - geo.tile_lon_ref[ti][tj]) * metres_per_degree() +
                            geo.tile_x_ref[ti][tj]);
}

namespace {

// The region tile a local point lies in, by its share of the region's extent.
void tile_of_point(double x, double y, int* ti, int* tj) {
  double span_x = static_cast<double>(grid_x[REGION_NI - 1][REGION_NJ - 1]) - grid_x[0][0];
  double span_z = static_cast<double>(grid_z[REGION_NI - 1][REGION_NJ - 1]) - grid_z[0][0];
  *ti = span_x != 0 ? clamp_index(std::trunc(3.0 * (x - grid_x[0][0]) / span_x), 2) : 0;
  *tj = span_z != 0 ? clamp_index(std::trunc(2.0 * (y - grid_z[0][0]) / span_z), 1) : 0;
}

}  // namespace

float lon_with_xy(float x, float y) {
  int ti = 0, tj = 0;
  tile_of_point(x, y, &ti, &tj);
  double scale = std::cos(static_cast<double>(lat_with_y(y)) * con.degtorad) * metres_per_degree();
  // At the poles a degree of longitude has no length: every x lies on the reference meridian.
  if (!(std::fabs(scale) > 1e-6)) return geo.tile_lon_ref[ti][tj];
  return static_cast<float>((static_cast<double>(x) - geo.tile_x_ref[ti][tj]) / scale + geo.tile_lon_ref[ti][tj]);
}

void position_in_fresh_region(double x, double y, int lat0, int lon0, double* east, double* north) {
  const double mpd = metres_per_degree();
  const double from_south = y - grid_z[0][0];
  const double lat = from_south / mpd + geo.lat0;
  int ti = 0, tj = 0;
  tile_of_point(x, y, &ti, &tj);
  // Worked out from the differences of the two frames rather than through the latitude and
  // longitude, which as floats would move the place by up to a metre: where the frames agree (the
  // region has not moved since its load) the place comes back to the last bit.
  *north = from_south + static_cast<double>(geo.lat0 - lat0) * mpd;
  *east = (x - geo.tile_x_ref[ti][tj]) +
          std::cos(lat * con.degtorad) * (static_cast<double>(geo.tile_lon_ref[ti][tj]) - lon0) * mpd;
}

bool inside_fresh_region(double east, double north, int lat0) {
  const double mpd = metres_per_degree();
  if (!(north >= 0 && north <= 2 * mpd)) return false;
  const double lat = lat0 + north / mpd;
  return east >= 0 && east <= std::cos(lat * con.degtorad) * 3 * mpd;
}

namespace {

// The triangle that holds the point strictly, within one ring of the cell (si, sj): the last
// one visited, as in the ring search.
bool held_near(int si, int sj, float x, float y, int* fi, int* fj, int* ft) {
  const int imax = REGION_NI - 2, jmax = REGION_NJ - 2;
  if (si < 0 || si > imax || sj < 0 || sj > jmax) return false;
  // The cell itself first: it holds the point on almost every call.
  bool found = false;
  for (int st = 0; st < 2; st++)
    if (triangle_holds(si, sj, st, x, y, EDGE_SLACK) == 2) {
      *fi = si;
      *fj = sj;
      *ft = st;
      found = true;
    }
  if (found) return true;
  for (int ii = intmax2(si - 1, 0); ii <= intmin2(si + 1, imax); ii++)
    for (int jj = intmax2(sj - 1, 0); jj <= intmin2(sj + 1, jmax); jj++) {
      if (ii == si && jj == sj) continue;
      for (int st = 0; st < 2; st++)
        if (triangle_holds(ii, jj, st, x, y, EDGE_SLACK) == 2) {
          *fi = ii;
          *fj = jj;
          *ft = st;
          found = true;
        }
    }
  return found;
}

// Horizontal distance between two grid points.
double side_length(int i1, int j1, int i2, int j2) {
  return std::hypot(static_cast<double>(grid_x[i2][j2]) - grid_x[i1][j1],
                    static_cast<double>(grid_z[i2][j2]) - grid_z[i1][j1]);
}

// Triangle t of cell (i, j): its corners, twice its signed area and, for a triangle with area,
// the rise of its plane (m per m) toward the east and the north.
struct grid_triangle {
  double x[3], y[3], h[3];
  double area2, gx = 0, gy = 0;
};

grid_triangle triangle_at(int ci, int cj, int ct) {
  int a[3], b[3];
  convert_ij_dxy(ci, cj, ct, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], grid_div[ci][cj]);
  grid_triangle g;
  for (int k = 0; k < 3; k++) {
    g.x[k] = grid_x[a[k]][b[k]];
    g.y[k] = grid_z[a[k]][b[k]];
    g.h[k] = grid_y[a[k]][b[k]];
  }
  const double dx1 = g.x[1] - g.x[0], dy1 = g.y[1] - g.y[0], dh1 = g.h[1] - g.h[0];
  const double dx2 = g.x[2] - g.x[0], dy2 = g.y[2] - g.y[0], dh2 = g.h[2] - g.h[0];
  g.area2 = dx1 * dy2 - dx2 * dy1;
  if (g.area2 != 0) {
    g.gx = (dh1 * dy2 - dh2 * dy1) / g.area2;
    g.gy = (dx1 * dh2 - dx2 * dh1) / g.area2;
  }
  return g;
}

// Height at x, y on the plane of triangle t of cell (i, j).
double plane_height(int fi, int fj, int ft, double x, double y) {
  int a1, b1, a2, b2, a3, b3;
  convert_ij_dxy(fi, fj, ft, &a1, &b1, &a2, &b2, &a3, &b3, grid_div[fi][fj]);
  double x1 = grid_x[a1][b1], y1 = grid_z[a1][b1], h1 = grid_y[a1][b1];
  double dx12 = grid_x[a2][b2] - x1, dy12 = grid_z[a2][b2] - y1, dh12 = grid_y[a2][b2] - h1;
  double dx13 = grid_x[a3][b3] - x1, dy13 = grid_z[a3][b3] - y1, dh13 = grid_y[a3][b3] - h1;
  double den_y = dy13 * dx12 - dy12 * dx13;
  double den_x = dx13 * dy12 - dx12 * dy13;
  double hv = (h1 + grid_y[a2][b2] + grid_y[a3][b3]) / 3.0;
  // A triangle without area (corners in a line) has no plane: its mean elevation stands in.
  if (den_y != 0 && den_x != 0) {
    double my = (dh13 * dx12 - dh12 * dx13) / den_y;
    double mx = (dh13 * dy12 - dh12 * dy13) / den_x;
    double plane = h1 + mx * (x - x1) + my * (y - y1);
    if (std::isfinite(plane)) hv = plane;
  }
  return hv;
}

// How far (m) the point x, y lies from triangle t of cell (i, j): 0 within it.
double distance_to_triangle(int i, int j, int t, double x, double y) {
  int a[3], b[3];
  convert_ij_cw(i, j, t, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], grid_div[i][j], 1, 1);
  double nearest = DBL_MAX;
  double turn[3];
  for (int e = 0; e < 3; e++) {
    const int f = (e + 1) % 3;
    const double x1 = grid_x[a[e]][b[e]], y1 = grid_z[a[e]][b[e]];
    const double ex = grid_x[a[f]][b[f]] - x1, ey = grid_z[a[f]][b[f]] - y1;
    const double len2 = ex * ex + ey * ey;
    const double along = len2 > 0 ? std::clamp(((x - x1) * ex + (y - y1) * ey) / len2, 0.0, 1.0) : 0.0;
    nearest = std::min(nearest, std::hypot(x - x1 - along * ex, y - y1 - along * ey));
    turn[e] = ex * (y - y1) - ey * (x - x1);
  }
  const bool inside = (turn[0] >= 0 && turn[1] >= 0 && turn[2] >= 0) || (turn[0] <= 0 && turn[1] <= 0 && turn[2] <= 0);
  return inside ? 0.0 : nearest;
}

// Where the ground under a point is not known (outside the region, or in a cell that joins read
// heights to the water a tile that could not be read is shown as), the ground it stands for is
// the plane of the nearest triangle of known ground about the point's cell (ci, cj), read ground
// before the water beside it: the ground at the edge of what was read goes on as it lies there.
// Every lookup of the ground, the starts' and the flight's, so sees one ground past the last row
// or column read, and never a wall down to made-up water where the ground read was flat.
void nearest_known_triangle(float x, float y, int ci, int cj, int* i, int* j, int* t) {
  const int imax = REGION_NI - 2, jmax = REGION_NJ - 2;
  for (const cell_ground wanted : {CELL_READ, CELL_UNREAD}) {
    double nearest = DBL_MAX;
    for (int ii = intmax2(ci - 1, 0); ii <= intmin2(ci + 1, imax); ii++)
      for (int jj = intmax2(cj - 1, 0); jj <= intmin2(cj + 1, jmax); jj++) {
        if (cell_ground_of(ii, jj) != wanted) continue;
        for (int st = 0; st < 2; st++) {
          const double d = distance_to_triangle(ii, jj, st, x, y);
          if (d < nearest) nearest = d, *i = ii, *j = jj, *t = st;
        }
      }
    if (nearest < DBL_MAX) return;
  }
}

// The triangle that holds x, y: its cell *i, *j and its triangle *t in that cell.
void find_triangle(float x, float y, int* i, int* j, int* t) {
  const int imax = REGION_NI - 2, jmax = REGION_NJ - 2;  // last cell
  int ic = estimate_cell(x, grid_x[0][0], grid_x[58][0], 58, imax);
  int jc = estimate_cell(y, grid_z[0][0], grid_z[0][78], 78, jmax);

  const float slack = edge_slack(x, y);
  int i1 = ic, i2 = ic, j1 = jc, j2 = jc;
  int fi = ic, fj = jc, ft = 0;
  bool found = false, near = false;
  int ni = ic, nj = jc, nt = 0;
  for (;;) {
    for (int ii = i1; ii <= i2; ii++)
      for (int jj = j1; jj <= j2; jj++) {
        if (ii != i1 && ii != i2 && jj != j1 && jj != j2) continue;
        for (int st = 0; st < 2; st++) {
          int holds = triangle_holds(ii, jj, st, x, y, slack);
          if (holds == 2) {
            fi = ii;
            fj = jj;
            ft = st;
            found = true;
          } else if (holds == 1 && !near) {
            ni = ii;
            nj = jj;
            nt = st;
            near = true;
          }
        }
      }
    if (found) break;
    if (near) {
      fi = ni;
      fj = nj;
      ft = nt;
      break;
    }
    // A point outside the region's outline lies in no triangle: the ring search would only grow to
    // the whole grid and end at the estimated cell, so go there at once.
    if (i1 == ic && j1 == jc && i2 == ic && j2 == jc && !inside_region_outline(x, y, slack)) break;
    i1 = intlim(i1 - 1, 0, imax);
    j1 = intlim(j1 - 1, 0, jmax);
    i2 = intlim(i2 + 1, 0, imax);
    j2 = intlim(j2 + 1, 0, jmax);
    if (i1 == 0 && j1 == 0 && i2 == imax && j2 == jmax) break;
  }
  *i = fi;
  *j = fj;
  *t = ft;
  if ((!found && !near) || cell_ground_of(fi, fj) == CELL_JOIN) nearest_known_triangle(x, y, fi, fj, i, j, t);
}

// The same, searching first about the cell (last_i, last_j).
void find_triangle_near(float x, float y, int* i, int* j, int* t, int last_i, int last_j) {
  if (!held_near(last_i, last_j, x, y, i, j, t)) {
    find_triangle(x, y, i, j, t);
    return;
  }
  if (cell_ground_of(*i, *j) == CELL_JOIN) nearest_known_triangle(x, y, *i, *j, i, j, t);
}

}  // namespace

// The triangle is found at a float position: only the height needs the whole position.
double ground_height_at(double x, double y, int* i, int* j, int* t) {
  find_triangle(static_cast<float>(x), static_cast<float>(y), i, j, t);
  return plane_height(*i, *j, *t, x, y);
}

double ground_height_at(double x, double y, int* i, int* j, int* t, int last_i, int last_j) {
  find_triangle_near(static_cast<float>(x), static_cast<float>(y), i, j, t, last_i, last_j);
  return plane_height(*i, *j, *t, x, y);
}

void find_local_h(float x, float y, float* h, int* i, int* j, int* t) {
  *h = static_cast<float>(ground_height_at(x, y, i, j, t));
}

void find_local_h(float x, float y, float* h, int* i, int* j, int* t, int last_i, int last_j) {
  *h = static_cast<float>(ground_height_at(x, y, i, j, t, last_i, last_j));
}

float terrain_top_within(float x, float y, float r, int ci, int cj, int ct) {
  constexpr float UNKNOWN = 1e30f;
  const int imax = REGION_NI - 2, jmax = REGION_NJ - 2;
  if (!(r >= 0) || !std::isfinite(x) || !std::isfinite(y)) return UNKNOWN;
  // Points outside the region get a border cell and the extended plane: nothing is known there.
  if (ci < 1 || cj < 1 || ci > imax - 1 || cj > jmax - 1 || ct < 0 || ct > 1) return UNKNOWN;

  // Most often the whole circle lies in the point's own triangle: its plane's highest point there.
  const grid_triangle g = triangle_at(ci, cj, ct);
  const double *px = g.x, *py = g.y, *ph = g.h;
  const double area2 = g.area2;
  if (area2 != 0) {
    bool inside = true;
    for (int k = 0; k < 3 && inside; k++) {
      const int n = (k + 1) % 3;
      const double ex = px[n] - px[k], ey = py[n] - py[k];
      // The point's distance from the edge times the edge's length, positive toward the inside:
      // at least r times the length, compared in squares.
      const double d_len = (ex * (y - py[k]) - ey * (x - px[k])) * (area2 > 0 ? 1 : -1);
      if (!(d_len >= 0 && d_len * d_len >= r * r * (ex * ex + ey * ey))) inside = false;
    }
    if (inside) {
      // The plane h = h0 + gx (x - x0) + gy (y - y0) rises by |grad| per metre at most.
      const double gx = g.gx, gy = g.gy;
      const double top = ph[0] + gx * (x - px[0]) + gy * (y - py[0]) + std::sqrt(gx * gx + gy * gy) * r;
      // A centimetre in hand for the rounding of the height lookups.
      if (std::isfinite(top)) return static_cast<float>(top + 0.01);
    }
  }

  // Else the highest corner of the cells around whose corners' box meets the circle's box, as
  // long as the ring of cells around the point's cell is wider than the circle (within a cell the
  // terrain never rises above its highest corner).
  double top = -UNKNOWN, narrowest = UNKNOWN;
  for (int i = ci - 1; i <= ci + 2; i++)
    for (int j = cj - 1; j <= cj + 2; j++) {
      if (i < ci + 2) narrowest = std::min(narrowest, side_length(i, j, i + 1, j));
      if (j < cj + 2) narrowest = std::min(narrowest, side_length(i, j, i, j + 1));
    }
  // Half the ring's width kept in hand for cells that are not square.
  if (!(r < 0.5 * narrowest)) return UNKNOWN;
  for (int i = ci - 1; i <= ci + 1; i++)
    for (int j = cj - 1; j <= cj + 1; j++) {
      double lo_x = grid_x[i][j], hi_x = lo_x, lo_y = grid_z[i][j], hi_y = lo_y, high = grid_y[i][j];
      for (int di = 0; di <= 1; di++)
        for (int dj = 0; dj <= 1; dj++) {
          lo_x = std::min<double>(lo_x, grid_x[i + di][j + dj]);
          hi_x = std::max<double>(hi_x, grid_x[i + di][j + dj]);
          lo_y = std::min<double>(lo_y, grid_z[i + di][j + dj]);
          hi_y = std::max<double>(hi_y, grid_z[i + di][j + dj]);
          high = std::max<double>(high, grid_y[i + di][j + dj]);
        }
      if (x + r < lo_x || x - r > hi_x || y + r < lo_y || y - r > hi_y) continue;
      top = std::max(top, high);
    }
  return top > -UNKNOWN ? static_cast<float>(top + 0.01) : UNKNOWN;
}

void terrain_slope(int ci, int cj, int ct, float* east, float* north) {
  *east = *north = 0;
  if (ci < 0 || cj < 0 || ci > REGION_NI - 2 || cj > REGION_NJ - 2 || ct < 0 || ct > 1) return;
  const grid_triangle g = triangle_at(ci, cj, ct);
  if (g.area2 == 0 || !std::isfinite(g.gx) || !std::isfinite(g.gy)) return;
  *east = static_cast<float>(g.gx);
  *north = static_cast<float>(g.gy);
}

terrain_normal_t terrain_normal(int ci, int cj, int ct) {
  float rise_east = 0, rise_north = 0;
  terrain_slope(ci, cj, ct, &rise_east, &rise_north);
  const float length = std::sqrt(1 + rise_east * rise_east + rise_north * rise_north);
  return {-rise_east / length, -rise_north / length, 1 / length};
}

int inside_cw_polygon(const float* px, const float* py, int n, float x, float y, float margin) {
  for (int k = 0; k < n; k++) {
    const int next = (k + 1) % n;
    if (!inside_cw_reg(px[k], py[k], px[next], py[next], x, y, margin)) return 0;
  }
  return 1;
}

bool latlon_in_region(float lat, float lon) {
  return fltrange(lat, static_cast<float>(geo.lat0), static_cast<float>(geo.lat0 + 2)) &&
         fltrange(lon, static_cast<float>(geo.lon0), static_cast<float>(geo.lon0 + 3));
}

int region_cell(float first, float last, int count, float p) {
  const float v = interp(first, 0, last, static_cast<float>(count), p);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(fltlim(v, -1000.0f, static_cast<float>(count) + 1000.0f)));
}

int nearest_region_point(float first, float last, int count, float p) {
  const float share = (p - first) / (last - first);
  if (!std::isfinite(share)) return 0;
  return intlim(round(fltlim(share, -2.0f, 2.0f) * static_cast<float>(count - 1)), 0, count - 1);
}

int wind_index(float h) {
  static const float limits[8] = {304.8f, 609.6f, 914.4f, 1219.2f, 1524.0f, 2133.6f, 3048.0f, 4572.0f};
  for (int k = 0; k < 8; k++)
    if (h < limits[k]) return k;
  return 8;
}
