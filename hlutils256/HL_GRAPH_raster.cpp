// The rasteriser: direct writes into the locked surface, or drawing into the current window's
// buffer when none is locked; the polygon clipper; text.
//
// Every write is clipped (to the locked surface, or to the window's clip rectangle), whatever the
// coordinates. Edge walks run in 64-bit 16.16 fixed point: within the 16-bit coordinate range the
// pixels are exactly those of 32-bit 16.16 arithmetic, and beyond it nothing overflows.
#include "HL_GRAPH_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH_surf.h"
#include "HL_TYPES.h"

// Every primitive here picks its target from `locked`: set, it writes through pix and row, or does
// nothing if it has no surface path; clear, it writes into active_dc and marks that touched
// afterwards, or does nothing if it has no window path. Clipped polygons go through the shared
// state below. X_LFT to Y_BOT must hold the clip bounds before a clipped call; thr_clip_poly_side
// then adds each side's surviving piece to the vertex buffer, clip_and_draw closes the outline,
// and MACIBM_polyN fans it into triangles. The buffer is global, so it holds one polygon at a
// time.
int X_LFT, X_RGT, Y_TOP, Y_BOT;
// Index of the last vertex in the buffer, not a count: -1 is empty and a triangle ends at 2.
int poly_vert_max = -1;
int poly_x[POLY_BUFFER_SIZE], poly_y[POLY_BUFFER_SIZE];
// Where each buffered vertex lies: 0 for a side's own end point, 2 on the left edge, 3 right, 4
// top, 5 bottom. thr_walk_poly needs these to know which corners to insert between two cut sides.
int clip_code[POLY_BUFFER_SIZE];

namespace {

// ---------------------------------------------------------------- 16.16 in 64 bits

// n x 65536 / d rounded, halves away from zero: the step of Fixed(n) / Fixed(d). d != 0.
int64_t fixed_slope(int64_t n, int64_t d) {
  // The product is widened to 128 bits before the division, so no 64-bit n can overflow it. For n
  // = 3 and d = 5 the exact 39321.6 becomes 39322.
  return static_cast<int64_t>(fixed_detail::div_round(static_cast<__int128>(n) * 65536, d));
}

// A 16.16 value's whole part, limited to the int range.
int64_t whole(int64_t v) { return v >> 16; }

// Saturates instead of wrapping, so sums such as x + dx - 1 can be formed in 64 bits and still be
// passed on as int coordinates.
int clamp_int(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

// A float truncated toward zero into the int range (NaN gives 0).
int trunc_int(double v) {
  // NaN is the one value unequal to itself. The range is tested before the cast because converting
  // an out-of-range float to int is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(v);
}

// ---------------------------------------------------------------- the locked surface

bool surface_ready() { return locked && pix && locked_dx > 0 && locked_dy > 0; }

// Coordinates arrive in 64 bits and are tested before any narrowing. The surface itself is not
// tested here: callers check surface_ready first.
void surf_pixel(int color, int64_t x, int64_t y) {
  if (x < 0 || y < 0 || x >= locked_dx || y >= locked_dy) return;
  pix[static_cast<ptrdiff_t>(y) * row + x] = static_cast<unsigned char>(color);
}

// Columns xl..xr of row y, both included.
void surf_span(int color, int64_t y, int64_t xl, int64_t xr) {
  // Either end may lie off the surface. After the limits are applied a span wholly outside comes
  // out reversed and is dropped: -5..-1 becomes 0..-1. A span passed in reversed draws nothing
  // either, so callers must know which end is left.
  if (y < 0 || y >= locked_dy) return;
  if (xl < 0) xl = 0;
  if (xr > locked_dx - 1) xr = locked_dx - 1;
  if (xr < xl) return;
  memscan(pix + static_cast<ptrdiff_t>(y) * row, static_cast<int>(xl), static_cast<int>(xr), color);
}

// The fixed-point walk: hyp steps from (x1, y1), the end point not written.
void surf_line(int color, int x1, int y1, int x2, int y2) {
  // The step count is the length cut to a whole number, so each step moves about one pixel. From
  // (0, 0) to (3, 4) there are 5 steps of 39322 and 52429, and the pixels written are (0,0),
  // (0,0), (1,1), (1,2) and (2,3). A line of no length draws nothing.
  const int64_t xDist = static_cast<int64_t>(x2) - x1, yDist = static_cast<int64_t>(y2) - y1;
  const int64_t hyp = static_cast<int64_t>(std::sqrt(static_cast<double>(xDist) * static_cast<double>(xDist) + static_cast<double>(yDist) * static_cast<double>(yDist)));
  if (hyp <= 0) return;
  const int64_t xInc = fixed_slope(xDist, hyp), yInc = fixed_slope(yDist, hyp);
  const int64_t xStart = static_cast<int64_t>(x1) * 65536, yStart = static_cast<int64_t>(y1) * 65536;

  // Only the steps that land on the surface are walked.
  double first = 0, last = static_cast<double>(hyp - 1);
  // Solves for the steps at which one axis is within 0..size and narrows first..last to them. The
  // bounds are widened by a step or more each way to absorb rounding in the doubles; surf_pixel
  // rejects the extra ones. An axis that doesn't move either leaves the range alone or empties it
  // with last = -1.
  auto narrow = [&](int64_t start, int64_t inc, int size) {
    const double lo = 0, hi = static_cast<double>(size) * 65536.0;
    if (inc == 0) {
      if (start < 0 || static_cast<double>(start) >= hi) last = -1;
      return;
    }
    double ta = (lo - static_cast<double>(start)) / static_cast<double>(inc);
    double tb = (hi - static_cast<double>(start)) / static_cast<double>(inc);
    if (ta > tb) std::swap(ta, tb);
    first = std::max(first, std::floor(ta) - 1);
    last = std::min(last, std::ceil(tb) + 1);
  };
  narrow(xStart, xInc, locked_dx);
  narrow(yStart, yInc, locked_dy);
  if (last < first) return;
  for (int64_t i = static_cast<int64_t>(first); i <= static_cast<int64_t>(last); i++)
    surf_pixel(color, whole(xStart + i * xInc), whole(yStart + i * yInc));
}

// The scan-line fill: rows y0..y2-1 after sorting, spans with both ends included.
void surf_poly3(int color, int x0, int y0, int x1, int y1, int x2, int y2) {
  // Three swaps sort the corners by y, so y0 <= y1 <= y2 from here on. The triangle must have some
  // height, as the long edge's slope divides by y2 - y0; MACIBM_poly3 drops flat ones before
  // calling.
  if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);
  if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
  if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);

  // The long edge; its position at row r is x0 + (r - y0) d, exactly the per-row sum.
  const int64_t d = fixed_slope(static_cast<int64_t>(x2) - x0, static_cast<int64_t>(y2) - y0);
  const int64_t X0 = static_cast<int64_t>(x0) * 65536;
  // Fills the rows between the long edge and one short edge. Rows above the surface are skipped by
  // multiplication: with r_first = -100 both edges advance by 100 slopes at once and the loop
  // starts at row 0. long_left must be right, since surf_span drops reversed spans.
  auto fill_rows = [&](int64_t r_first, int64_t r_last, int64_t long_at_first, int64_t start_at_first,
                       int64_t d_start, bool long_left) {
    const int64_t top = std::max<int64_t>(r_first, 0), bottom = std::min<int64_t>(r_last, locked_dy - 1);
    if (bottom < top) return;
    int64_t x = long_at_first + (top - r_first) * d;
    int64_t x_start = start_at_first + (top - r_first) * d_start;
    for (int64_t r = top; r <= bottom; r++) {
      if (long_left)
        surf_span(color, r, whole(x), whole(x_start));
      else
        surf_span(color, r, whole(x_start), whole(x));
      x += d;
      x_start += d_start;
    }
  };
  // Upper part: both edges leave the same corner, so the smaller slope is the left one. With y0 ==
  // y1 there is no upper part, and the test also keeps the divisor from being zero.
  if (y0 < y1) {
    const int64_t d_start = fixed_slope(static_cast<int64_t>(x1) - x0, static_cast<int64_t>(y1) - y0);
    fill_rows(y0, static_cast<int64_t>(y1) - 1, X0, X0, d_start, d < d_start);
  }
  // Lower part: the edges start apart at row y1, so their positions there, not their slopes, tell
  // which is left. The long edge is recomputed from X0 because the upper part may have been
  // skipped or clipped.
  if (y2 > y1) {
    const int64_t d_start = fixed_slope(static_cast<int64_t>(x2) - x1, static_cast<int64_t>(y2) - y1);
    const int64_t x_at_y1 = X0 + (static_cast<int64_t>(y1) - y0) * d;
    const int64_t x_start = static_cast<int64_t>(x1) * 65536;
    fill_rows(y1, static_cast<int64_t>(y2) - 1, x_at_y1, x_start, d_start, x_at_y1 < x_start);
  }
}

// ---------------------------------------------------------------- the window's buffer

bool window_ready() {
  // An empty clip rectangle counts as not ready. MACIBM_arc relies on this, as std::clamp needs
  // its lower bound not above its upper one.
  return active_dc.pixels && active_dc.clip.right > active_dc.clip.left && active_dc.clip.bottom > active_dc.clip.top;
}

// The clip rectangle is half open: right and bottom are the first column and row outside. It is
// the only bound tested, so it has to lie within the buffer.
void win_pixel(int color, int64_t x, int64_t y) {
  const plat_rect& c = active_dc.clip;
  if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return;
  active_dc.pixels[static_cast<ptrdiff_t>(y) * active_dc.pitch + x] = static_cast<uint8_t>(color);
}

// Columns xl..xr of row y, both included.
void win_span(int color, int64_t y, int64_t xl, int64_t xr) {
  const plat_rect& c = active_dc.clip;
  if (y < c.top || y >= c.bottom) return;
  // The span includes both ends while c.right is outside, hence c.right - 1. The empty test must
  // come before the memset, whose size is unsigned.
  xl = std::max<int64_t>(xl, c.left);
  xr = std::min<int64_t>(xr, c.right - 1);
  if (xr < xl) return;
  std::memset(active_dc.pixels + static_cast<ptrdiff_t>(y) * active_dc.pitch + xl, color,
              static_cast<size_t>(xr - xl + 1));
}

// A line with both end points, Bresenham's steps. Far-reaching lines are first cut to a margin
// round the clip rectangle so the walk stays short.
void win_line(int color, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const plat_rect& c = active_dc.clip;
  // Lines with every coordinate within this distance of zero are walked whole, so their steps are
  // exact; only longer-reaching ones pay for the cut, which rounds the ends to new pixels.
  const int64_t reach = 16384;
  if (std::max({std::llabs(x1), std::llabs(y1), std::llabs(x2), std::llabs(y2)}) > reach) {
    // The margin lies outside the clip rectangle on all four sides, so an end moved onto it is not
    // itself visible.
    const double xmin = c.left - 2.0, xmax = c.right + 1.0, ymin = c.top - 2.0, ymax = c.bottom + 1.0;
    double t0 = 0, t1 = 1;
    const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    // Narrows t0..t1, the part of the line kept, against one side of the box; false means nothing
    // is left. Negative p is a line coming in through that side, positive p one going out. With x
    // from -20000 to 20000 and xmin = -2, p = -40000 and q = -19998, so t0 becomes 0.49995, which
    // is x = -2.
    auto edge = [&](double p, double q) {  // Liang-Barsky
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) {
        if (t > t1) return false;
        if (t > t0) t0 = t;
      } else {
        if (t < t0) return false;
        if (t < t1) t1 = t;
      }
      return true;
    };
    if (!edge(-dx, static_cast<double>(x1) - xmin) || !edge(dx, xmax - static_cast<double>(x1)) ||
        !edge(-dy, static_cast<double>(y1) - ymin) || !edge(dy, ymax - static_cast<double>(y1)))
      return;
    // All four new coordinates are worked out from the old x1 and y1 before any is replaced.
    const int64_t nx1 = std::llround(static_cast<double>(x1) + t0 * dx);
    const int64_t ny1 = std::llround(static_cast<double>(y1) + t0 * dy);
    const int64_t nx2 = std::llround(static_cast<double>(x1) + t1 * dx);
    const int64_t ny2 = std::llround(static_cast<double>(y1) + t1 * dy);
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  }
  // dy is held negative so one error term serves both axes. From (0, 0) to (3, 1), err starts at 3
  // - 1 = 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
  const int64_t dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  int64_t x = x1, y = y1;
  for (;;) {
    win_pixel(color, x, y);
    // Tested after the write, so the end point is drawn and a line of no length gives one pixel.
    if (x == x2 && y == y2) break;
    // Doubled once and kept, because the x step changes err before the y test is made.
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// A filled triangle: the pixels whose centres lie inside (upper edge rows included, the lower
// vertex row left to the outline), then the outline with both ends of each side.
void win_poly3(int color, int x0, int y0, int x1, int y1, int x2, int y2) {
  const plat_rect& c = active_dc.clip;
  const int64_t xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
  const int64_t top = std::max<int64_t>(std::min({ys[0], ys[1], ys[2]}), c.top);
  const int64_t bottom = std::min<int64_t>(std::max({ys[0], ys[1], ys[2]}), c.bottom - 1);
  for (int64_t y = top; y <= bottom; y++) {
    double cross[3];
    int n = 0;
    for (int e = 0; e < 3; e++) {
      const int a = e, b = (e + 1) % 3;
      const int64_t ya = ys[a], yb = ys[b];
      // Each side covers its upper row but not its lower one, so a corner shared by two sides is
      // counted once and a row has either no crossings or two. Level sides are skipped, which also
      // avoids dividing by zero.
      if (ya == yb || y < std::min(ya, yb) || y >= std::max(ya, yb)) continue;
      cross[n++] = static_cast<double>(xs[a]) +
                   static_cast<double>(y - ya) * static_cast<double>(xs[b] - xs[a]) / static_cast<double>(yb - ya);
    }
    if (n < 2) continue;
    const double xl = std::min(cross[0], cross[1]), xr = std::max(cross[0], cross[1]);
    // Crossings at 2.3 and 5.7 fill columns 3..5. Limiting them to just outside the clip rectangle
    // keeps the casts to integers in range however far the corners lie; win_span does the exact
    // clipping.
    const double lo = std::max(std::ceil(xl), static_cast<double>(c.left) - 1);
    const double hi = std::min(std::floor(xr), static_cast<double>(c.right));
    if (hi >= lo) win_span(color, y, static_cast<int64_t>(lo), static_cast<int64_t>(hi));
  }
  // The outline adds what the fill leaves out: the lowest row, and slivers too thin to hold a
  // pixel centre.
  win_line(color, x0, y0, x1, y1);
  win_line(color, x1, y1, x2, y2);
  win_line(color, x2, y2, x0, y0);
}

// An ellipse inscribed in the box (left, top)..(right, bottom), right and bottom outside: the
// pixels whose centres lie inside it, row by row.
struct ellipse {
  // The centre and the half axes, in coordinates where pixel n covers n..n+1. A box from 0 to 10
  // has its centre at 5 and a half axis of 5, and holds pixels 0..9.
  double cx, cy, a, b;
  int64_t top, bottom;  // rows top..bottom-1

  ellipse(int64_t left, int64_t top_edge, int64_t right, int64_t bottom_edge) {
    // The sides may come in either order, so a negative radius gives the same ellipse as a
    // positive one.
    if (right < left) std::swap(left, right);
    if (bottom_edge < top_edge) std::swap(top_edge, bottom_edge);
    cx = (static_cast<double>(left) + static_cast<double>(right)) / 2;
    cy = (static_cast<double>(top_edge) + static_cast<double>(bottom_edge)) / 2;
    a = (static_cast<double>(right) - static_cast<double>(left)) / 2;
    b = (static_cast<double>(bottom_edge) - static_cast<double>(top_edge)) / 2;
    top = top_edge;
    bottom = bottom_edge;
  }
  bool empty() const { return a <= 0 || b <= 0; }
  // Columns l..r of row y; false when the row holds none.
  bool span(int64_t y, int64_t* l, int64_t* r) const {
    // Uses the height of the row's pixel centres; the 0.5 taken off below turns a position back
    // into a column. In a 10 by 10 box at the origin, row 0 has v = -0.9 and a half width of 2.18,
    // so it spans columns 3..6.
    if (empty() || y < top || y >= bottom) return false;
    const double v = (static_cast<double>(y) + 0.5 - cy) / b;
    const double t = 1 - v * v;
    if (t < 0) return false;
    const double hw = a * std::sqrt(t);
    *l = static_cast<int64_t>(std::ceil(cx - hw - 0.5));
    *r = static_cast<int64_t>(std::floor(cx + hw - 0.5));
    // Near a narrow tip the row can pass between two pixel centres, which leaves l above r and no
    // pixels.
    return *l <= *r;
  }
  // The outline of row y: the row's pixels that have a 4-neighbour outside the ellipse, as at
  // most two runs.
  int outline(int64_t y, int64_t runs[2][2]) const {
    int64_t l, r;
    if (!span(y, &l, &r)) return 0;
    // il..ir becomes the interior: columns with a neighbour inside on all four sides. In the 10 by
    // 10 box, row 1 spans 1..8 and row 0 spans 3..6, so the interior is 3..6 and the runs are 1..2
    // and 7..8.
    int64_t il = l + 1, ir = r - 1, nl, nr;
    if (span(y - 1, &nl, &nr)) {
      il = std::max(il, nl);
      ir = std::min(ir, nr);
    } else {
      // With no row above, every pixel of this one is on the outline. The interior is made empty,
      // and the limits taken from the row below can only shrink it further.
      ir = il - 1;
    }
    if (span(y + 1, &nl, &nr)) {
      il = std::max(il, nl);
      ir = std::min(ir, nr);
    } else {
      ir = il - 1;
    }
    if (ir < il) {
      runs[0][0] = l, runs[0][1] = r;
      return 1;
    }
    runs[0][0] = l, runs[0][1] = il - 1;
    runs[1][0] = ir + 1, runs[1][1] = r;
    return 2;
  }
};

void win_ellipse(int color, const ellipse& e, bool filled) {
  if (e.empty()) return;
  const plat_rect& c = active_dc.clip;
  const int64_t first = std::max<int64_t>(e.top, c.top), last = std::min<int64_t>(e.bottom - 1, c.bottom - 1);
  for (int64_t y = first; y <= last; y++) {
    if (filled) {
      int64_t l, r;
      if (e.span(y, &l, &r)) win_span(color, y, l, r);
    } else {
      int64_t runs[2][2];
      const int n = e.outline(y, runs);
      for (int k = 0; k < n; k++) win_span(color, y, runs[k][0], runs[k][1]);
    }
  }
}

// Compass angle in degrees 0..360 (0 up, 90 right) of (dx, dy) with y growing downwards.
double compass(double dx, double dy) {
  // The arguments are exchanged from the usual atan2(y, x) to put zero at the top and turn
  // clockwise. Directions on the left come out negative and are moved up a turn: (-1, 0) gives
  // -90, then 270.
  double a = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
  if (a < 0) a += 360;
  return a;
}

void touch_window() { plat_dc_touch(&active_dc); }

// Kept between calls: type 4 or 6 in MACIBM_drstring changes it, and other window text is drawn in
// whichever was chosen last.
plat_font selected_font = PLAT_FONT_SYSTEM;

bool inside_clip(int x, int y) { return intbox(x, y, X_LFT, Y_TOP, X_RGT, Y_BOT) != 0; }

// Whether the point lies inside the polygon (crossing rule).
bool polygon_holds(const int* xs, const int* ys, int n, double px, double py) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double yi = ys[i], yj = ys[j], xi = xs[i], xj = xs[j];
    // A side counts only when its ends lie on different sides of py, so a level side is left out
    // before the division by yj - yi.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// Clips the polygon of n vertices (clockwise on screen) into the buffer and draws it. A polygon
// that holds the whole clip rectangle without any side crossing it fills the rectangle.
void clip_and_draw(int color, const int* xs, const int* ys, int n) {
  // The buffer must be emptied first, as thr_form_poly joins each new piece to whatever vertex is
  // last. The sides then go in order round the polygon.
  poly_vert_max = -1;
  for (int k = 0; k < n; k++) thr_clip_poly_side(xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
  if (poly_vert_max >= 0) {
    const int last = poly_vert_max;
    // Closes the outline. If it ends on another edge than it began on, the corners between are
    // added; if the last side came back to the starting vertex, the repeat is dropped.
    if (clip_code[last] != clip_code[0])
      thr_walk_poly(clip_code[last], clip_code[0]);
    else if (poly_x[last] == poly_x[0] && poly_y[last] == poly_y[0])
      poly_vert_max--;
  } else if (polygon_holds(xs, ys, n, (X_LFT + X_RGT) / 2.0 + 0.25, (Y_TOP + Y_BOT) / 2.0 + 0.25)) {
    // No side crossed the rectangle, yet a point near its middle is inside the polygon, so the
    // four corners become the outline. If that point is outside, the buffer stays empty and
    // MACIBM_polyN draws nothing.
    thr_add_poly_point(X_LFT, Y_TOP, 4);
    thr_add_poly_point(X_RGT, Y_TOP, 3);
    thr_add_poly_point(X_RGT, Y_BOT, 5);
    thr_add_poly_point(X_LFT, Y_BOT, 2);
  }
  MACIBM_polyN(color, poly_x, poly_y, poly_vert_max, 1);
}

}  // namespace

// ---------------------------------------------------------------- primitives

void memscan(unsigned char* add, int x1, int x2, int color) {
  // One byte per pixel: the whole span is a single block fill at memory speed.
  const int n = x2 - x1 + 1;
  // Must precede the cast to size_t, where a negative length would become enormous. The ends
  // aren't clipped here; that is the caller's part.
  if (n <= 0) return;
  std::memset(add + x1, static_cast<unsigned char>(color), static_cast<size_t>(n));
}

// This one has no window path: without a locked surface it draws nothing.
void MACIBM_hspoint(int color, int x, int y) {
  if (surface_ready()) surf_pixel(color, x, y);
}

void MACIBM_hshline(int color, int x, int y, int dx) {
  if (locked) {
    if (!surface_ready()) return;
    // A negative length runs to the left and leaves out x itself: x = 10 with dx = -3 covers 7..9.
    // A length of zero gives a reversed span, which surf_span drops.
    int64_t start = x, length = dx;
    if (length < 0) {
      start += length;
      length = -length;
    }
    surf_span(color, y, start, start + length - 1);
  } else {
    // The window's line includes both ends, hence the -1: x = 10 and dx = 3 cover 10..12.
    MACIBM_line(color, x, y, clamp_int(static_cast<int64_t>(x) + dx - 1), y, 0);
  }
}

void MACIBM_hsvline(int color, int x, int y, int dy) {
  if (locked) {
    // The column is fixed, so x is tested once here and the rows are limited below; the loop can
    // then write without a test per pixel.
    if (!surface_ready() || x < 0 || x >= locked_dx) return;
    int64_t start = y, length = dy;
    if (length < 0) {
      start += length;
      length = -length;
    }
    const int64_t first = std::max<int64_t>(start, 0), last = std::min<int64_t>(start + length - 1, locked_dy - 1);
    for (int64_t r = first; r <= last; r++) pix[static_cast<ptrdiff_t>(r) * row + x] = static_cast<unsigned char>(color);
  } else {
    MACIBM_line(color, x, y, x, clamp_int(static_cast<int64_t>(y) + dy - 1), 0);
  }
}

// The two paths differ at the far end: on a locked surface (x2, y2) is left out, in the window it
// is drawn.
void MACIBM_line(int color, int x1, int y1, int x2, int y2, int fast) {
  if (locked) {
    if (surface_ready()) surf_line(color, x1, y1, x2, y2);
    return;
  }
  if (!window_ready()) return;
  win_line(color, x1, y1, x2, y2);
  touch_window();
}

void MACIBM_hsclippedline(int color, int px1, int py1, int px2, int py2) {
  // A line wholly inside keeps its integer ends and avoids the rounding of the float path below.
  if (inside_clip(px1, py1) && inside_clip(px2, py2)) {
    MACIBM_line(color, px1, py1, px2, py2, 0);
    return;
  }
  const float dx = static_cast<float>(px2) - static_cast<float>(px1);
  const float dy = static_cast<float>(py2) - static_cast<float>(py1);
  float tmin1, tmax1, tmin2, tmax2;
  thr_range_clip(static_cast<float>(px1), static_cast<float>(px2), static_cast<float>(X_LFT),
                 static_cast<float>(X_RGT), &tmin1, &tmax1);
  thr_range_clip(static_cast<float>(py1), static_cast<float>(py2), static_cast<float>(Y_TOP),
                 static_cast<float>(Y_BOT), &tmin2, &tmax2);
  // The visible part is where both axes are in range: the later of the two entries to the earlier
  // of the two exits. The negated test also rejects NaN.
  const float tmin = std::max(tmin1, tmin2), tmax = std::min(tmax1, tmax2);
  if (!(tmax > tmin)) return;
  MACIBM_line(color, trunc_int(static_cast<float>(px1) + tmin * dx), trunc_int(static_cast<float>(py1) + tmin * dy),
              trunc_int(static_cast<float>(px1) + tmax * dx), trunc_int(static_cast<float>(py1) + tmax * dy), 0);
}

void MACIBM_arc(int color, int x, int y, int r1, int r2, int start, int stop) {
  // Compared before wrapping, so equal angles draw nothing while a pair such as 0 and 360 goes on
  // and can come out as a full circle.
  if (start == stop) return;
  if (!window_ready()) return;
  start = wrap_degrees(start);
  stop = wrap_degrees(stop);
  const plat_rect& c = active_dc.clip;
  // Radii whose circle cannot meet the clip rectangle are skipped.
  const double cx = x, cy = y;
  // Distances from the centre to the nearest and farthest points of the clip rectangle bound the
  // radii worth drawing, with 2 pixels of slack for truncation. With the nearest point 300 away,
  // radii below 298 are skipped. The 4e9 cap keeps the loop's bound finite and within range.
  const double near_x = std::clamp<double>(cx, c.left, c.right), near_y = std::clamp<double>(cy, c.top, c.bottom);
  const double far_x = std::max(std::abs(cx - c.left), std::abs(cx - c.right));
  const double far_y = std::max(std::abs(cy - c.top), std::abs(cy - c.bottom));
  const int64_t r_lo = std::max<int64_t>({r1, 1, static_cast<int64_t>(std::hypot(near_x - cx, near_y - cy)) - 2});
  const int64_t r_hi = std::min<int64_t>(r2, static_cast<int64_t>(std::min(std::hypot(far_x, far_y), 4e9)) + 2);
  for (int64_t r = r_lo; r <= r_hi; r++) {
    const double rr = static_cast<double>(r);
    // The radial points the arc runs between, as whole pixels.
    const int64_t stop_x = trunc_int(isin(stop) * rr), stop_y = -static_cast<int64_t>(trunc_int(icos(stop) * rr));
    const int64_t start_x = trunc_int(isin(start) * rr), start_y = -static_cast<int64_t>(trunc_int(icos(start) * rr));
    // Both ends falling on the same pixel means the whole ring is drawn. At small radii this can
    // also happen for angles that differ.
    const bool full = stop_x == start_x && stop_y == start_y;
    const double a_start = compass(static_cast<double>(start_x), static_cast<double>(start_y));
    // Angles are measured clockwise from the start, so an arc across the top needs no special
    // case. From 350 to 10 the sweep is -340 + 360 = 20; a pixel at 5 is 15 along and kept, one at
    // 180 is 190 along and skipped.
    double sweep = compass(static_cast<double>(stop_x), static_cast<double>(stop_y)) - a_start;
    if (sweep < 0) sweep += 360;
    const ellipse e(x - r, y - r, x + r, y + r);
    const int64_t first = std::max<int64_t>(e.top, c.top), last = std::min<int64_t>(e.bottom - 1, c.bottom - 1);
    for (int64_t py = first; py <= last; py++) {
      int64_t runs[2][2];
      const int n = e.outline(py, runs);
      for (int k = 0; k < n; k++) {
        const int64_t l = std::max<int64_t>(runs[k][0], c.left), rgt = std::min<int64_t>(runs[k][1], c.right - 1);
        for (int64_t px = l; px <= rgt; px++) {
          if (!full) {
            double a = compass(static_cast<double>(px) + 0.5 - e.cx, static_cast<double>(py) + 0.5 - e.cy) - a_start;
            if (a < 0) a += 360;
            if (a > sweep) continue;
          }
          win_pixel(color, px, py);
        }
      }
    }
  }
  touch_window();
}

void MACIBM_framerect(int color, int x, int y, int l, int h, int fast) {
  if (locked) {
    // On a locked surface the frame covers columns x..x+l and rows y..y+h, a pixel more each way
    // than in the window, where x+l and y+h lie outside. The verticals stop at y+h-1 because the
    // bottom line already holds both corners.
    MACIBM_hshline(color, x, y, clamp_int(static_cast<int64_t>(l) + 1));
    MACIBM_hshline(color, x, clamp_int(static_cast<int64_t>(y) + h), clamp_int(static_cast<int64_t>(l) + 1));
    MACIBM_hsvline(color, x, y, h);
    MACIBM_hsvline(color, clamp_int(static_cast<int64_t>(x) + l), y, h);
    return;
  }
  if (!window_ready()) return;
  int64_t left = x, right = static_cast<int64_t>(x) + l, top = y, bottom = static_cast<int64_t>(y) + h;
  // Negative sizes are turned round; a size of zero either way draws nothing.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return;
  const plat_rect& c = active_dc.clip;
  win_span(color, top, left, right - 1);
  win_span(color, bottom - 1, left, right - 1);
  const int64_t first = std::max<int64_t>(top, c.top), last = std::min<int64_t>(bottom - 1, c.bottom - 1);
  for (int64_t r = first; r <= last; r++) {
    win_pixel(color, left, r);
    win_pixel(color, right - 1, r);
  }
  touch_window();
}

void MACIBM_fillrect(int color, int x, int y, int l, int h, int fast) {
  if (locked) {
    if (!surface_ready()) return;
    // The locked fill includes row y+h and column x+l; the window fill below stops one short of
    // each. Callers that draw to both get sizes a pixel apart.
    const int64_t first = std::max<int64_t>(y, 0), last = std::min<int64_t>(static_cast<int64_t>(y) + h, locked_dy - 1);
    for (int64_t r = first; r <= last; r++) surf_span(color, r, x, static_cast<int64_t>(x) + l);
    return;
  }
  if (!window_ready()) return;
  const plat_rect& c = active_dc.clip;
  const int64_t first = std::max<int64_t>(y, c.top), last = std::min<int64_t>(static_cast<int64_t>(y) + h, c.bottom) - 1;
  for (int64_t r = first; r <= last; r++) win_span(color, r, x, static_cast<int64_t>(x) + l - 1);
  touch_window();
}

void MACIBM_framecircle(int color, int x, int y, int r) {
  // Drawn in the window only; while a surface is locked the call does nothing.
  if (locked || !window_ready()) return;
  win_ellipse(color, ellipse(static_cast<int64_t>(x) - r, static_cast<int64_t>(y) - r, static_cast<int64_t>(x) + r,
                             static_cast<int64_t>(y) + r),
              false);
  touch_window();
}

void MACIBM_filloval(int color, int x, int y, int rx, int ry) {
  if (locked || !window_ready()) return;
  win_ellipse(color, ellipse(static_cast<int64_t>(x) - rx, static_cast<int64_t>(y) - ry, static_cast<int64_t>(x) + rx,
                             static_cast<int64_t>(y) + ry),
              true);
  touch_window();
}

void MACIBM_fillcircle(int color, int x, int y, int r) { MACIBM_filloval(color, x, y, r, r); }

void MACIBM_poly3(int color, int x0, int y0, int x1, int y1, int x2, int y2, int fast) {
  // Triangles with no height or no width are dropped on both paths. surf_poly3 depends on the
  // height test, as it divides by the height.
  if ((y0 == y1 && y1 == y2) || (x0 == x1 && x1 == x2)) return;
  if (locked) {
    if (surface_ready()) surf_poly3(color, x0, y0, x1, y1, x2, y2);
    return;
  }
  if (!window_ready()) return;
  win_poly3(color, x0, y0, x1, y1, x2, y2);
  touch_window();
}

void MACIBM_poly4(int color, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int fast) {
  // Cut along the diagonal from corner 1 to corner 3, so the corners must go round the shape in
  // order and that diagonal must lie inside it.
  MACIBM_poly3(color, x1, y1, x3, y3, x4, y4, fast);
  MACIBM_poly3(color, x1, y1, x2, y2, x3, y3, fast);
}

void MACIBM_polyN(int color, int* poly_x, int* poly_y, int vert_max, int fast) {
  // vert_max is the last index, so below 2 there is no triangle, and the upper limit keeps k + 1
  // inside the buffer. The fan from vertex 0 suits convex outlines: vert_max = 4 gives triangles
  // 0-1-2, 0-2-3 and 0-3-4.
  if (vert_max < 2 || vert_max >= POLY_BUFFER_SIZE) return;
  for (int k = 1; k < vert_max; k++)
    MACIBM_poly3(color, poly_x[0], poly_y[0], poly_x[k], poly_y[k], poly_x[k + 1], poly_y[k + 1], fast);
}

void MACIBM_clipped_poly3(int color, int x1, int y1, int x2, int y2, int x3, int y3) {
  // A triangle wholly inside bypasses the clipper and its shared buffer. Otherwise the corners
  // should run clockwise on screen, the direction in which thr_walk_poly adds corners.
  if (inside_clip(x1, y1) && inside_clip(x2, y2) && inside_clip(x3, y3)) {
    MACIBM_poly3(color, x1, y1, x2, y2, x3, y3, 1);
    return;
  }
  const int xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
  clip_and_draw(color, xs, ys, 3);
}

void MACIBM_clipped_poly4(int color, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (inside_clip(x1, y1) && inside_clip(x2, y2) && inside_clip(x3, y3) && inside_clip(x4, y4)) {
    MACIBM_poly4(color, x1, y1, x2, y2, x3, y3, x4, y4, 1);
    return;
  }
  const int xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
  clip_and_draw(color, xs, ys, 4);
}

// ---------------------------------------------------------------- the clipper

void thr_range_clip(float x1, float x2, float xmin, float xmax, float* tmin, float* tmax) {
  if (x1 == x2) {
    // A side parallel to the range: all of it or none.
    *tmin = 0;
    *tmax = (x1 >= xmin && x1 <= xmax) ? 1.0f : 0.0f;
    return;
  }
  // tmin and tmax are the fractions of the side at which it enters and leaves the range. From -64
  // to 192 against 0..128 they are 0.25 and 0.75. A side wholly outside gives tmax below tmin, as
  // 200 to 300 gives 0 and -0.72, so callers must compare the two before using them.
  if (x1 < x2) {
    const float r = 1.0f / (x2 - x1);
    *tmin = x1 < xmin ? (xmin - x1) * r : 0.0f;
    *tmax = x2 > xmax ? (xmax - x1) * r : 1.0f;
  } else {
    const float r = 1.0f / (x1 - x2);
    *tmin = x1 > xmax ? (x1 - xmax) * r : 0.0f;
    *tmax = x2 < xmin ? (x1 - xmin) * r : 1.0f;
  }
}

void thr_add_poly_point(int x, int y, int clip_code_new) {
  if (poly_vert_max < -1) poly_vert_max = -1;
  // Only repeated points with code 0 are merged, such as the corner shared by two sides. Points on
  // an edge are kept even when they coincide, since their codes steer thr_walk_poly.
  if (poly_vert_max >= 0 && poly_vert_max < POLY_BUFFER_SIZE && clip_code_new == 0 &&
      clip_code[poly_vert_max] == 0 && poly_x[poly_vert_max] == x && poly_y[poly_vert_max] == y)
    return;
  // Once the buffer is full, further vertices are dropped without notice.
  if (poly_vert_max + 1 >= POLY_BUFFER_SIZE) return;
  poly_vert_max++;
  poly_x[poly_vert_max] = x;
  poly_y[poly_vert_max] = y;
  clip_code[poly_vert_max] = clip_code_new;
}

void thr_walk_poly(int c1, int c2) {
  // Edges in clockwise order on screen: left, top, right, bottom; the corner after each edge.
  static const int order[4] = {2, 4, 3, 5};
  auto position = [](int code) {
    for (int k = 0; k < 4; k++)
      if (order[k] == code) return k;
    return -1;
  };
  const int from = position(c1), to = position(c2);
  // Code 0 has no position, so nothing is added next to a vertex that isn't on an edge.
  if (from < 0 || to < 0 || from == to) return;
  // Each corner carries the code of the edge it leads to. From left (2) to right (3) this adds the
  // top left and top right corners; from bottom (5) to left (2) the index wraps and only the
  // bottom left is added.
  for (int k = from; k != to; k = (k + 1) % 4) {
    switch (order[k]) {
      case 2:
        thr_add_poly_point(X_LFT, Y_TOP, 4);
        break;
      case 4:
        thr_add_poly_point(X_RGT, Y_TOP, 3);
        break;
      case 3:
        thr_add_poly_point(X_RGT, Y_BOT, 5);
        break;
      case 5:
        thr_add_poly_point(X_LFT, Y_BOT, 2);
        break;
    }
  }
}

void thr_form_poly(int x1, int y1, int x2, int y2, int c1, int c2) {
  // The outline left the rectangle by one edge and returns by another, so the corners between go
  // in before the new piece. For the first piece the buffer is empty and clip_and_draw makes this
  // join at the end.
  if (poly_vert_max >= 0 && poly_vert_max < POLY_BUFFER_SIZE && clip_code[poly_vert_max] != c1)
    thr_walk_poly(clip_code[poly_vert_max], c1);
  thr_add_poly_point(x1, y1, c1);
  thr_add_poly_point(x2, y2, c2);
}

void thr_clip_poly_side(int x1, int y1, int x2, int y2) {
  float tmin, tmax;
  thr_range_clip(static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(X_LFT), static_cast<float>(X_RGT),
                 &tmin, &tmax);
  // A side outside the range adds nothing; the gap it leaves is bridged when the next visible side
  // arrives.
  if (tmax <= tmin) return;
  // An uncut end has code 0. A cut end takes the edge it was cut at, told from the direction: a
  // side running right enters at the left edge (2) and leaves at the right (3).
  int c1 = tmin <= 0 ? 0 : (x2 > x1 ? 2 : 3);
  int c2 = tmax >= 1 ? 0 : (x2 > x1 ? 3 : 2);
  float dx = static_cast<float>(x2) - static_cast<float>(x1), dy = static_cast<float>(y2) - static_cast<float>(y1);
  int nx2 = trunc_int(static_cast<float>(x1) + tmax * dx), ny2 = trunc_int(static_cast<float>(y1) + tmax * dy);
  int nx1 = trunc_int(static_cast<float>(x1) + tmin * dx), ny1 = trunc_int(static_cast<float>(y1) + tmin * dy);
  x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;

  thr_range_clip(static_cast<float>(y1), static_cast<float>(y2), static_cast<float>(Y_TOP), static_cast<float>(Y_BOT),
                 &tmin, &tmax);
  if (tmax <= tmin) return;
  // The second cut works on the piece already trimmed in x, so its code replaces the first. With
  // bounds 0..128, the side (-64, -192) to (64, 64) is first cut to (0, -64) on the left, then to
  // (32, 0) on the top, and c1 goes from 2 to 4.
  if (tmin > 0) c1 = y2 > y1 ? 4 : 5;
  if (tmax < 1) c2 = y2 > y1 ? 5 : 4;
  dx = static_cast<float>(x2) - static_cast<float>(x1), dy = static_cast<float>(y2) - static_cast<float>(y1);
  nx2 = trunc_int(static_cast<float>(x1) + tmax * dx), ny2 = trunc_int(static_cast<float>(y1) + tmax * dy);
  nx1 = trunc_int(static_cast<float>(x1) + tmin * dx), ny1 = trunc_int(static_cast<float>(y1) + tmin * dy);
  thr_form_poly(nx1, ny1, nx2, ny2, c1, c2);
}

// ---------------------------------------------------------------- text

void MACIBM_drstring(int color, int x, int y, const char* C_string, int type_string) {
  if (!C_string) return;
  if (type_string == 5) {
    // An empty string would ask for a surface of no width.
    if (!C_string[0]) return;
    if (locked) {
      HS_plot_string(x, y - 7, color, C_string, 800, 0);
      return;
    }
    // The dot font needs a locked surface: a small one, copied with black transparent.
    const int length = static_cast<int>(strnlen(C_string, HS_STRING_MAX));
    int sx = x, sy = y - 7;
    // The position goes in by value and comes back through the pointers, so the text must be
    // plotted at the returned sx and sy. MACIBM_finishsurf3 has to follow the plotting.
    MACIBM_startsurf3(sx, sy, 6 * length, 7, 11, &sx, &sy, 0);
    HS_plot_string(sx, sy, color, C_string, 800, 0);
    MACIBM_finishsurf3();
    return;
  }
  // The other fonts are drawn into the window's buffer only, so a locked surface gets no text from
  // them.
  if (locked) return;
  if (type_string == 4) selected_font = PLAT_FONT_SYSTEM;
  if (type_string == 6) selected_font = PLAT_FONT_VARIABLE;
  if (!active_dc.pixels) return;
  plat_text(&active_dc, selected_font, x, y - 13, C_string, color);
  touch_window();
}
