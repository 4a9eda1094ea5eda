// The aircraft drawing: projection, depth order and facets shared by every rendering, and the
// designer's wireframe rendering.
#include "DRPLANE.h"

#include <cmath>
#include <numbers>

#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"

float tran_x[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
float tran_y[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
float tran_z[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
int plot_x[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
int plot_y[DRPLANE_PARTS][DRPLANE_ROWS][DRPLANE_COLUMNS];
int fuse_col, wing_col, line_col;
int track_ang;

namespace {

// The fuselage station of the root-fit pre-test and the side radials.
constexpr int smid = 4;
constexpr int rrgt = 2;
constexpr int rlft = 6;

// A blade takes two rows of the point arrays, so 18 rows hold 9 blades.
constexpr int MAX_BLADES = DRPLANE_ROWS / 2;

// Depth of a point that would lie on or behind the eye: kept just ahead so no division is by zero.
constexpr float NEAREST_DEPTH = 1.0e-4f;
// Pixels computed from a clipped line end are held within this range before they become ints.
constexpr float PIXEL_LIMIT = 1.0e6f;

// y is the depth ahead of the eye, kept as computed and not raised to NEAREST_DEPTH, so callers
// can still tell a point behind the eye.
struct projected {
  float x, y, z;
  int px, py;
};

// An aircraft point (x aft, y right, z up) in view axes and pixels.
projected project(float x, float y, float z) {
  projected p{};
  xfrm_PLANE(y, -x, z, &p.x, &p.y, &p.z);
  const float depth = p.y > NEAREST_DEPTH ? p.y : NEAREST_DEPTH;
  p.px = XFRM_x(p.x / depth);
  p.py = XFRM_y(p.z / depth);
  return p;
}

void store_point(int b, int s, int r, float x, float y, float z) {
  const projected p = project(x, y, z);
  tran_x[b][s][r] = p.x;
  tran_y[b][s][r] = p.y;
  tran_z[b][s][r] = p.z;
  plot_x[b][s][r] = p.px;
  plot_y[b][s][r] = p.py;
}

// A point at or nearer than the near plane has no usable pixel (it would be mirrored or at
// infinity): the model is then not drawn this frame. Otherwise the rendering may zoom out for a
// point outside the view. False when nothing more is drawn this frame.
bool point_usable(int b, int s, int r) {
  // The negated comparison also refuses a depth that is not a number. It comes first so that
  // zoomed_out_for is not asked about a mirrored pixel.
  if (!(tran_y[b][s][r] > DRPLANE_NEAR_DEPTH)) return false;
  return !(drplane_rendering->zoomed_out_for && drplane_rendering->zoomed_out_for(plot_x[b][s][r], plot_y[b][s][r]));
}

// A view-space end into pixels, held in a range an int takes.
float pixel_x(float x, float depth) {
  return fltlim(x / depth * con.zom_pp45 + con.off_view_center_fx, -PIXEL_LIMIT, PIXEL_LIMIT);
}
float pixel_y(float z, float depth) {
  return fltlim(con.off_view_center_fy - z / depth * con.zom_pp45, -PIXEL_LIMIT, PIXEL_LIMIT);
}

// Blades a propeller is drawn with: the record's count within what the point rows hold.
int blades_of(int EN) {
  // The count is a float: 3.7 gives 3 blades, below 1 or not a number gives 0. The limit applies
  // before the conversion, so a huge value is not cast.
  const float n = pln.numblades[EN];
  if (!(n >= 1.0f)) return 0;
  return n >= static_cast<float>(MAX_BLADES) ? MAX_BLADES : static_cast<int>(n);
}

// Returns false when the rendering zoomed out and nothing more is drawn this frame.
bool project_propeller(int EN, float* depth_key) {
  const int blades = blades_of(EN);
  if (blades == 0) return true;
  const int del = static_cast<int>(360.0f / static_cast<float>(blades));
  const int engines = pln.numen > 0 ? pln.numen : 1;
  // Each propeller projected turns the shared angle by 0.3 of the blade spacing divided by the
  // engine count, cut to whole degrees. Three blades and two engines give 120 * 0.3 / 2 = 18
  // degrees; four and four give 6.75, an advance of 6. The turn stays even if the frame is then
  // given up.
  track_ang = wrap_degrees(static_cast<int>(static_cast<float>(del) * 0.3f / static_cast<float>(engines) +
                                            static_cast<float>(track_ang)));
  const float degtorad = std::numbers::pi_v<float> / 180.0f;
  const float sinvert = std::sin(pln.vertcant[EN] * degtorad), cosvert = std::cos(pln.vertcant[EN] * degtorad);
  const float sinside = std::sin(pln.sidecant[EN] * degtorad), cosside = std::cos(pln.sidecant[EN] * degtorad);
  const float cr = pln.Croot[EN] * 0.5f, ct = pln.Ctip[EN] * 0.5f, R = pln.semilen[EN];
  for (int n = 1; n <= blades; n++) {
    const int a = wrap_degrees(n * del + track_ang);
    const float sa = isin(a), ca = icos(a);
    // Corners in the propeller disc before canting, v upward and l to the right, ordered root,
    // tip, root, tip. At a = 0 the (v, l) pairs are (0, -cr), (R, -ct), (0, cr), (R, ct): the
    // blade points up, half a chord to either side of its axis.
    const float v[4] = {cr * sa, R * ca + ct * sa, -cr * sa, R * ca - ct * sa};
    const float l[4] = {-cr * ca, R * sa - ct * ca, cr * ca, R * sa + ct * ca};
    for (int k = 0; k < 4; k++) {
      const int s = 2 * (n - 1) + k / 2, r = k % 2;
      store_point(EN, s, r, v[k] * sinvert + pln.xarm[EN], l[k] * cosside + pln.yarm[EN],
                  v[k] * cosvert + pln.zarm[EN] - l[k] * sinside);
    }
    const int s = 2 * (n - 1);
    // All four corners must clear the near plane before the rendering is asked about zooming out,
    // and it is then asked about the two tips (column 1), not the roots.
    for (int k = 0; k < 4; k++)
      if (!(tran_y[EN][s + k / 2][k % 2] > DRPLANE_NEAR_DEPTH)) return false;
    if (!point_usable(EN, s, 1) || !point_usable(EN, s + 1, 1)) return false;
  }
  *depth_key = 0.25f * (tran_y[EN][0][0] + tran_y[EN][0][1] + tran_y[EN][1][0] + tran_y[EN][1][1]);
  return true;
}

bool project_surface(int EN, float* depth_key) {
  const float len = pln.semilen[EN];
  // These points lie on the quarter-chord line, at the root (0) and the tip (len). With a root
  // chord of 2, the leading edge is 0.5 ahead of it and the trailing edge 1.5 behind.
  const float xr = get_wing_xarm(EN, 0.0f), yr = get_wing_yarm(EN, 0.0f), zr = get_wing_zarm(EN, 0.0f);
  const float xt = get_wing_xarm(EN, len), yt = get_wing_yarm(EN, len), zt = get_wing_zarm(EN, len);
  // Corners: root and tip of the leading edge, root and tip of the trailing edge.
  float x[4] = {xr - 0.25f * pln.Croot[EN], xt - 0.25f * pln.Ctip[EN], xr + 0.75f * pln.Croot[EN],
                xt + 0.75f * pln.Ctip[EN]};
  float y[4] = {yr, yt, yr, yt};
  float z[4] = {zr, zt, zr, zt};
  // Each edge is tried against each fuselage segment in turn; a segment it does not cross leaves
  // the root alone, and later ones start from the root as already moved.
  if (drplane_rendering->fit_roots) {
    for (int s = 0; s < 8; s++)
      for (int edge = 0; edge < 2; edge++) {
        const int root = 2 * edge, tip = 2 * edge + 1;
        if (EN <= 9)
          scoot_out_wing(EN, s, &x[root], &y[root], &z[root], x[tip], y[tip], z[tip]);
        else  // the vertical tails fit in the side view against the fuselage top
          scoot_out_wing(EN, s, &x[root], &z[root], &y[root], x[tip], z[tip], y[tip]);
      }
  }
  float sum = 0.0f;
  for (int k = 0; k < 4; k++) {
    const int s = k / 2, r = k % 2;
    store_point(EN, s, r, x[k], y[k], z[k]);
    sum += tran_y[EN][s][r];
  }
  for (int k = 0; k < 4; k++)
    if (!point_usable(EN, k / 2, k % 2)) return false;
  *depth_key = 0.25f * sum;
  return true;
}

// The shift from get_body_os is added to each stored point. The first unusable point ends the
// work; otherwise the key is the mean depth, or 0 for a body without points, which avoids a
// division by zero.
bool project_body(int EN, float* depth_key) {
  float xos = 0.0f, yos = 0.0f, zos = 0.0f;
  get_body_os(EN, &xos, &yos, &zos);
  const int sdim = f_body_s_dim(EN), rdim = f_body_r_dim(EN);
  float sum = 0.0f;
  for (int s = 0; s < sdim; s++)
    for (int r = 0; r < rdim; r++) {
      store_point(EN, s, r, pln.body_x[EN][s][r] + xos, pln.body_y[EN][s][r] + yos, pln.body_z[EN][s][r] + zos);
      if (!point_usable(EN, s, r)) return false;
      sum += tran_y[EN][s][r];
    }
  *depth_key = sdim * rdim > 0 ? sum / static_cast<float>(sdim * rdim) : 0.0f;
  return true;
}

// Each marker row: "#" is a pixel in line_col.
void draw_marker(const char* const rows[10], float x, float y, float z, int origin) {
  const projected p = project(x, y, z);
  if (!(p.y > DRPLANE_NEAR_DEPTH)) return;
  for (int j = 0; j < 10; j++) {
    const char* row_text = rows[j];
    for (int i = 0; i < 10;) {
      if (row_text[i] != '#') {
        i++;
        continue;
      }
      // Neighbouring cells are joined into one horizontal line: ".##....##." draws two lines of 2
      // pixels. The cell numbered origin falls on the projected pixel, so origin 5 spans 5 pixels
      // left to 4 right.
      int run = 1;
      while (i + run < 10 && row_text[i + run] == '#') run++;
      if (run == 1)
        MACIBM_hspoint(line_col, p.px - origin + i, p.py - origin + j);
      else
        MACIBM_hshline(line_col, p.px - origin + i, p.py - origin + j, run);
      i += run;
    }
  }
}

// ---- the designer's wireframe

void wireframe_colours() { line_col = 12; }

void wireframe_flat_part(int b, int s, int r) {
  const int r1 = r + 1, s1 = s + 1;
  MACIBM_line(line_col, plot_x[b][s][r], plot_y[b][s][r], plot_x[b][s][r1], plot_y[b][s][r1], 0);
  MACIBM_line(line_col, plot_x[b][s][r1], plot_y[b][s][r1], plot_x[b][s1][r1], plot_y[b][s1][r1], 0);
  MACIBM_line(line_col, plot_x[b][s1][r1], plot_y[b][s1][r1], plot_x[b][s1][r], plot_y[b][s1][r], 0);
  MACIBM_line(line_col, plot_x[b][s1][r], plot_y[b][s1][r], plot_x[b][s][r], plot_y[b][s][r], 0);
}

// Ignores the position and the shade and outlines in line_col. Facets turned away were already
// dropped by handle_plane_poly, which is what hides the far side of a body.
void wireframe_body_triangle(int, int, int, int, int x1, int y1, int x2, int y2, int x3, int y3, int) {
  MACIBM_line(line_col, x1, y1, x2, y2, 0);
  MACIBM_line(line_col, x2, y2, x3, y3, 0);
  MACIBM_line(line_col, x3, y3, x1, y1, 0);
}

void wireframe_markers() {
  const int engines = pln.numen < 0 ? 0 : (pln.numen > 4 ? 4 : pln.numen);
  for (int i = 0; i < engines; i++) viewtc(pln.xarm[i], pln.yarm[i], pln.zarm[i]);
  if (pln.gearEQ == 1) {
    viewgear(pln.mgearx, pln.mgeary, pln.mgearz);
    viewgear(pln.mgearx, -pln.mgeary, pln.mgearz);
    viewgear(pln.ngearx, 0.0f, pln.ngearz);
  }
  viewpe(pln.pex, pln.pey, pln.pez);
  viewcg(pln.cgx, 0.0f, pln.cgz);
}

}  // namespace

const plane_rendering designer_wireframe = {wireframe_colours, wireframe_flat_part, wireframe_body_triangle, 0,
                                            nullptr, wireframe_markers};
// Must point to a table whose first three steps are set, since they are called without a test;
// zoomed_out_for and after_model may be null.
const plane_rendering* drplane_rendering = &designer_wireframe;

// Projects every part, sorts whole parts by depth, then draws, so nearer parts cover farther ones.
// Drawing waits until all parts are projected: one unusable point drops the model, skids and
// markers together, leaving no half-drawn aircraft.
void plot_plane() {
  const plane_rendering& rendering = *drplane_rendering;
  rendering.set_colours();

  float y_cntr[DRPLANE_PARTS] = {};
  int item[DRPLANE_PARTS];
  for (int k = 0; k < DRPLANE_PARTS; k++) item[k] = k;

  for (int EN = 0; EN < DRPLANE_PARTS; EN++) {
    if (!have_this_part(EN)) continue;
    bool go_on = true;
    if (EN <= 3)
      go_on = project_propeller(EN, &y_cntr[EN]);
    else if (EN <= 11)
      go_on = project_surface(EN, &y_cntr[EN]);
    else
      go_on = project_body(EN, &y_cntr[EN]);
    if (!go_on) return;
  }

  // Farthest first; equal keys keep their order.
  for (int pass = 0; pass < DRPLANE_PARTS; pass++)
    for (int k = 0; k < DRPLANE_PARTS - 1; k++)
      if (y_cntr[k + 1] > y_cntr[k]) {
        // Key and part number move together, so item[k] still names the owner of y_cntr[k]: keys
        // 10, 30, 20 end as 30, 20, 10 with items 1, 2, 0.
        flt_switch(&y_cntr[k], &y_cntr[k + 1]);
        int_switch(&item[k], &item[k + 1]);
      }

  for (int k = 0; k < DRPLANE_PARTS; k++) {
    const int part = item[k];
    if (!have_this_part(part)) continue;
    // Blades sit in separate row pairs: three blades fill rows 0 to 5 and are drawn at s = 0, 2,
    // 4. A step of 1 would also join one blade to the next.
    const int step = part <= 3 ? 2 : 1;
    const int rows = part <= 3 ? 2 * blades_of(part) : f_body_s_dim(part);
    const int columns = f_body_r_dim(part);
    for (int s = 0; s < rows - 1; s += step)
      for (int r = 0; r < columns; r++) handle_plane_poly(part, s, r);
  }
  if (pln.skidEQ == 1) {
    draw_line(pln.skidx, -pln.skidy, pln.skidz, pln.skidx + pln.skidl, -pln.skidy, pln.skidz);
    draw_line(pln.skidx, pln.skidy, pln.skidz, pln.skidx + pln.skidl, pln.skidy, pln.skidz);
  }
  if (rendering.after_model) rendering.after_model();
}

void handle_plane_poly(int b, int s, int r) {
  if (b < 0 || b >= DRPLANE_PARTS || s < 0 || s + 1 >= DRPLANE_ROWS || r < 0 || r >= DRPLANE_COLUMNS) return;
  const int s1 = s + 1;
  if (b <= 11) {
    if (r + 1 >= DRPLANE_COLUMNS) return;
    drplane_rendering->draw_flat_part(b, s, r);
    // Chord positions count from the quarter-chord line: -0.25 is the leading edge, 0.75 the
    // trailing edge. The sbrk band ends where the splr band begins: with both crat values at 0.1,
    // splr covers 0.5 to 0.6 and sbrk 0.4 to 0.5.
    draw_control(b, pln.rudd[b], 0.75f - pln.rudd_crat, 0.75f);
    draw_control(b, pln.ailn[b], 0.75f - pln.ailn_crat, 0.75f);
    draw_control(b, pln.splr[b], 0.6f - pln.splr_crat, 0.6f);
    draw_control(b, pln.flap[b], 0.6f, 0.75f);
    draw_control(b, pln.slat[b], -0.25f, -0.15f);
    draw_control(b, pln.sbrk[b], 0.6f - pln.splr_crat - pln.sbrk_crat, 0.6f - pln.splr_crat);
    draw_control(b, pln.drud[b], 0.75f - pln.drud_crat, 0.75f);
    draw_control(b, pln.elev[b], 0.75f - pln.elev_crat, 0.75f);
    return;
  }
  const int rdim = f_body_r_dim(b);
  if (rdim <= 0) return;
  const int r1 = (r + 1) % rdim;
  // Shades mirror left and right: with 8 radials, r = 0 to 7 gives k = 0, 1, 2, 3, 3, 2, 1, 0,
  // using palette entries fuse_col down to fuse_col - 7. The two triangles are tested separately
  // because four corners need not lie in one plane.
  const int k = r < rdim / 2 ? r : rdim - 1 - r;
  const int c1 = fuse_col - 2 * k, c2 = c1 - 1;
  // Triangle 1: (s, r), (s1, r), (s, r1), tested at (s, r).
  if (facing(tran_x[b][s][r1] - tran_x[b][s][r], tran_y[b][s][r1] - tran_y[b][s][r],
             tran_z[b][s][r1] - tran_z[b][s][r], tran_x[b][s][r] - tran_x[b][s1][r],
             tran_y[b][s][r] - tran_y[b][s1][r], tran_z[b][s][r] - tran_z[b][s1][r], tran_x[b][s][r],
             tran_y[b][s][r], tran_z[b][s][r]))
    drplane_rendering->draw_body_triangle(b, s, r, 1, plot_x[b][s][r], plot_y[b][s][r], plot_x[b][s1][r],
                                          plot_y[b][s1][r], plot_x[b][s][r1], plot_y[b][s][r1], c1);
  // Triangle 2: (s1, r), (s1, r1), (s, r1), tested at (s1, r1).
  if (facing(tran_x[b][s1][r1] - tran_x[b][s1][r], tran_y[b][s1][r1] - tran_y[b][s1][r],
             tran_z[b][s1][r1] - tran_z[b][s1][r], tran_x[b][s][r1] - tran_x[b][s1][r1],
             tran_y[b][s][r1] - tran_y[b][s1][r1], tran_z[b][s][r1] - tran_z[b][s1][r1], tran_x[b][s1][r1],
             tran_y[b][s1][r1], tran_z[b][s1][r1]))
    drplane_rendering->draw_body_triangle(b, s, r, 2, plot_x[b][s1][r], plot_y[b][s1][r], plot_x[b][s1][r1],
                                          plot_y[b][s1][r1], plot_x[b][s][r1], plot_y[b][s][r1], c2);
}

void draw_control(int EN, const int* control, float pc1, float pc2) {
  if (EN < 4 || EN > 11) return;  // propellers carry no control surfaces
  const int n = intlim(pln.els[EN], 0, PLN_ELS);
  for (int i = 0; i < n; i++) {
    if (!control[i]) continue;
    // Element i covers the span from i / n to (i + 1) / n with the chord interpolated: n = 4, i =
    // 1 and chords 2 to 1 give 0.25 to 0.5 and chords 1.75 and 1.5.
    const float f1 = static_cast<float>(i) / static_cast<float>(n), f2 = static_cast<float>(i + 1) / static_cast<float>(n);
    const float c1 = interp(0.0f, pln.Croot[EN], 1.0f, pln.Ctip[EN], f1);
    const float c2 = interp(0.0f, pln.Croot[EN], 1.0f, pln.Ctip[EN], f2);
    const float L1 = pln.semilen[EN] * f1, L2 = pln.semilen[EN] * f2;
    const float x1 = get_wing_xarm(EN, L1), y1 = get_wing_yarm(EN, L1), z1 = get_wing_zarm(EN, L1);
    const float x2 = get_wing_xarm(EN, L2), y2 = get_wing_yarm(EN, L2), z2 = get_wing_zarm(EN, L2);
    draw_line(x1 + pc1 * c1, y1, z1, x2 + pc1 * c2, y2, z2);  // A-B
    draw_line(x1 + pc2 * c1, y1, z1, x2 + pc2 * c2, y2, z2);  // P-Q
    // Cross lines close a run of flagged elements, so neighbours share one outline: flags 0 1 1 0
    // get one at the inner side of element 1 and one at the outer side of element 2. None is added
    // at the part's own root or tip.
    if (i > 0 && !control[i - 1]) draw_line(x1 + pc1 * c1, y1, z1, x1 + pc2 * c1, y1, z1);
    if (i < n - 1 && !control[i + 1]) draw_line(x2 + pc1 * c2, y2, z2, x2 + pc2 * c2, y2, z2);
  }
}

void draw_line(float x1, float y1, float z1, float x2, float y2, float z2) {
  const projected a = project(x1, y1, z1), b = project(x2, y2, z2);
  if (a.px >= con.off_int_lft && a.px <= con.off_int_rgt && a.py >= con.off_int_top && a.py <= con.off_int_bot &&
      b.px >= con.off_int_lft && b.px <= con.off_int_rgt && b.py >= con.off_int_top && b.py <= con.off_int_bot &&
      a.y > DRPLANE_NEAR_DEPTH && b.y > DRPLANE_NEAR_DEPTH) {
    MACIBM_line(line_col, a.px, a.py, b.px, b.py, 0);
    return;
  }
  // Cut at the near plane, then at the view rectangle, in floats.
  float ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  if (!(ay > DRPLANE_NEAR_DEPTH) && !(by > DRPLANE_NEAR_DEPTH)) return;
  if (!(ay > DRPLANE_NEAR_DEPTH) || !(by > DRPLANE_NEAR_DEPTH)) {
    // Just one end lies beyond the plane here, so the depths differ and the divisor is not zero.
    // Depths 1 and 5 with the plane at 3 give t = 0.5: the nearer end moves to the midpoint.
    const float t = (DRPLANE_NEAR_DEPTH - ay) / (by - ay);
    const float cx = ax + t * (bx - ax), cz = az + t * (bz - az);
    if (ay > DRPLANE_NEAR_DEPTH)
      bx = cx, by = DRPLANE_NEAR_DEPTH, bz = cz;
    else
      ax = cx, ay = DRPLANE_NEAR_DEPTH, az = cz;
  }
  const float sx1 = pixel_x(ax, ay), sy1 = pixel_y(az, ay), sx2 = pixel_x(bx, by), sy2 = pixel_y(bz, by);
  if (!std::isfinite(sx1) || !std::isfinite(sy1) || !std::isfinite(sx2) || !std::isfinite(sy2)) return;
  float t0, t1, u0, u1;
  thr_range_clip(sx1, sx2, static_cast<float>(con.off_int_lft), static_cast<float>(con.off_int_rgt), &t0, &t1);
  thr_range_clip(sy1, sy2, static_cast<float>(con.off_int_top), static_cast<float>(con.off_int_bot), &u0, &u1);
  // Positions run from 0 at the first end to 1 at the second. The visible stretch is what both
  // ranges share: 0.2 to 1 and 0 to 0.7 leave 0.2 to 0.7; without overlap nothing is drawn.
  const float lo = fltmax2(t0, u0), hi = fltmin2(t1, u1);
  if (!(hi >= lo)) return;
  MACIBM_line(line_col, round(sx1 + lo * (sx2 - sx1)), round(sy1 + lo * (sy2 - sy1)), round(sx1 + hi * (sx2 - sx1)),
              round(sy1 + hi * (sy2 - sy1)), 0);
}

void scoot_out_wing(int b, int s, float* x1w, float* y1w, float* z1w, float x2w, float y2w, float z2w) {
  if (s < 0 || s + 1 >= PLN_STATIONS) return;
  const bool horizontal = b >= 4 && b <= 9;
  const bool right_hand = b == 5 || b == 7 || b == 9 || b == 10 || b == 11;
  if (horizontal) {
    // The root must lie between the bottom and top radials at the test station; a surface mounted
    // above or below the fuselage stays as it is.
    if (!(*z1w >= pln.body_z[12][smid][4] && *z1w <= pln.body_z[12][smid][0])) return;
  } else {
    if (!(*y1w >= -pln.body_y[12][smid][rrgt] && *y1w <= pln.body_y[12][smid][rrgt])) return;
  }
  const float x1f = pln.body_x[12][s][rrgt], x2f = pln.body_x[12][s + 1][rrgt];
  const int radial = right_hand ? rrgt : rlft;
  // For parts 10 and 11 the y arguments carry heights, as project_surface swaps y and z, so the
  // outline followed is the fuselage top instead of a side.
  const float y1f = horizontal ? pln.body_y[12][s][radial] : pln.body_z[12][s][0];
  const float y2f = horizontal ? pln.body_y[12][s + 1][radial] : pln.body_z[12][s + 1][0];
  // Both edges are taken as straight lines and solved for the x they share. A wing edge from (4,
  // 0) to (6, 10) and an outline from (3, 1) to (7, 1) have slopes 5 and 0, giving x = 21 / 5 =
  // 4.2 and then w = 0.1, which puts the root at y = 1.
  const float mw = (y2w - *y1w) / (x2w - *x1w);
  const float mf = (y2f - y1f) / (x2f - x1f);
  const float x = (*x1w * mw - *y1w - mf * x1f + y1f) / (mw - mf);
  // A crossing that is not a number (parallel or vertical edges) fails the range test.
  if (!(x >= x1f && x <= x2f)) return;
  const float w = (x - *x1w) / (x2w - *x1w);
  // A crossing behind the root would move it inward, away from the tip, so the root is left alone.
  // Otherwise all three coordinates move by the same fraction, keeping it on its edge.
  if (!(w > 0.0f)) return;
  *x1w += w * (x2w - *x1w);
  *y1w += w * (y2w - *y1w);
  *z1w += w * (z2w - *z1w);
}

void viewtc(float x, float y, float z) {
  static const char* const rows[10] = {"...####...", ".########.", ".########.", "##########", "##########",
                                       "##########", "##########", ".########.", ".########.", "...####..."};
  draw_marker(rows, x, y, z, 5);
}

void viewgear(float x, float y, float z) {
  static const char* const rows[10] = {"...####...", ".##....##.", ".#......#.", "#........#", "#........#",
                                       "#........#", "#........#", ".#......#.", ".##....##.", "...####..."};
  draw_marker(rows, x, y, z, 4);
}

void viewcg(float x, float y, float z) {
  static const char* const rows[10] = {"...####...", ".####..##.", ".####...#.", "#####....#", "#####....#",
                                       "#....#####", "#....#####", ".#...####.", ".##..####.", "...####..."};
  draw_marker(rows, x, y, z, 5);
}

void viewpe(float x, float y, float z) {
  static const char* const rows[10] = {"...####...", ".##....##.", ".#......#.", "#..#..#..#", "#........#",
                                       "#........#", "#..#..#..#", ".#..##..#.", ".##....##.", "...####..."};
  draw_marker(rows, x, y, z, 4);
}
