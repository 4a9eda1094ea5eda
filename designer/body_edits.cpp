/*
 * Edits the shape of bodies stored in pln as stations along the length, each a ring of radial
 * points. Smoothing, section copying, mouse editing and whole-part copying change those shared
 * tables in place, after checking the part number and limiting the dimensions to the table sizes.
 * The mouse editor moves points on one half of a ring only; keep_section must then run to limit
 * that half and mirror it to the other. Smoothing measures the mean radius before and after its
 * passes to restore the body's size.
 */
#include "body_edits.h"

#include <cmath>
#include <numbers>

#include "HL_BTN.h"
#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "screens.h"
#include "shell.h"

namespace {

// Section boxes of a body window: station s has its left edge at BOX_LEFT + BOX_PITCH s.
constexpr int BOX_LEFT = 10;
constexpr int BOX_PITCH = 66;
constexpr int BOX_TOP = 189;
constexpr int BOX_BOTTOM = 315;
constexpr int BOX_WIDTH = 61;
// Midway between BOX_TOP and BOX_BOTTOM; a z of 0 is drawn on this row.
constexpr int CENTRE_ROW = 252;
constexpr int SECTION_BITMAP = 201;

// Below this mean radius a body has no size to restore (every interior point on the centre line).
constexpr float LEAST_RADIUS = 1.0e-6f;

int bounded_stations(int sdim) { return intlim(sdim, 0, PLN_STATIONS); }
int bounded_radials(int rdim) { return intlim(rdim, 0, PLN_RADIALS); }
bool body_part(int en) { return en >= PLN_FIRST_BODY && en < PLN_PARTS; }

}  // namespace

float ret_z_center(int en, int s, int rdim) {
  rdim = bounded_radials(rdim);
  if (!body_part(en) || s < 0 || s >= PLN_STATIONS || rdim == 0) return 0.0f;
  float sum = 0.0f;
  for (int r = 0; r < rdim; r++) sum += pln.body_z[en][s][r];
  return sum / static_cast<float>(rdim);
}

// Averages the distance of the interior points from their own section's centre. The end stations
// are left out, as smoothit does not move them; with fewer than three stations the result is 0.
float ret_ave_rad(int en, int sdim, int rdim) {
  sdim = bounded_stations(sdim);
  rdim = bounded_radials(rdim);
  if (!body_part(en)) return 0.0f;
  float sum = 0.0f;
  int points = 0;
  for (int s = 1; s <= sdim - 2; s++) {
    const float zc = ret_z_center(en, s, rdim);
    for (int r = 0; r < rdim; r++) {
      sum += pythag(pln.body_y[en][s][r], pln.body_z[en][s][r] - zc);
      points++;
    }
  }
  return points > 0 ? sum / static_cast<float>(points) : 0.0f;
}

void smoothit(int en, float part_x, float part_yz, int sdim, int rdim) {
  sdim = bounded_stations(sdim);
  rdim = bounded_radials(rdim);
  if (!body_part(en) || rdim == 0) return;
  const float R1 = ret_ave_rad(en, sdim, rdim);

  // Lengthwise, in place: station s uses station s - 1 already smoothed.
  for (int s = 1; s <= sdim - 2; s++)
    for (int r = 0; r < rdim; r++) {
      const float xb = pln.body_x[en][s - 1][r], xt = pln.body_x[en][s][r], xa = pln.body_x[en][s + 1][r];
      // Neighbours at the same x would make the divisor below zero.
      if (xb == xa) continue;
      float& y = pln.body_y[en][s][r];
      float& z = pln.body_z[en][s][r];
      // Reads the straight line between the neighbours at xt: x of 0, 1 and 4 with outer y of 2
      // and 6 give (1 * 6 + 3 * 2) / 4 = 3.
      const float yi = ((xt - xb) * pln.body_y[en][s + 1][r] + (xa - xt) * pln.body_y[en][s - 1][r]) / (xa - xb);
      const float zi = ((xt - xb) * pln.body_z[en][s + 1][r] + (xa - xt) * pln.body_z[en][s - 1][r]) / (xa - xb);
      y += part_x * (yi - y);
      z += part_x * (zi - z);
    }

  // Roundness: towards the ellipse through the side point and the top and bottom points.
  for (int s = 1; s <= sdim - 2; s++) {
    const float zc = ret_z_center(en, s, rdim);
    // Taken before the loop overwrites these points. With 16 radials, point 0 is the top, 4 the
    // side and 8 the bottom, matching t of zero, a quarter and a half turn.
    const float a = pln.body_y[en][s][rdim / 4];
    const float b = 0.5f * (pln.body_z[en][s][0] - pln.body_z[en][s][rdim / 2]);
    for (int r = 0; r < rdim; r++) {
      const float t = static_cast<float>(r) / static_cast<float>(rdim) * 2.0f * std::numbers::pi_v<float>;
      pln.body_y[en][s][r] = part_yz * a * std::sin(t) + (1.0f - part_yz) * pln.body_y[en][s][r];
      pln.body_z[en][s][r] = part_yz * (b * std::cos(t) + zc) + (1.0f - part_yz) * pln.body_z[en][s][r];
    }
  }

  // Size: back to the mean radius before smoothing. A body with no size left (all sections on the
  // centre line) keeps its points rather than taking a division by zero.
  const float R2 = ret_ave_rad(en, sdim, rdim);
  if (!(R2 > LEAST_RADIUS)) return;
  const float scale = R1 / R2;
  // Scaling about each section's own centre leaves its height alone and brings the mean radius
  // back to R1.
  for (int s = 1; s <= sdim - 2; s++) {
    const float zc = ret_z_center(en, s, rdim);
    for (int r = 0; r < rdim; r++) {
      pln.body_z[en][s][r] = zc + scale * (pln.body_z[en][s][r] - zc);
      pln.body_y[en][s][r] = scale * pln.body_y[en][s][r];
    }
  }
}

void handle_copysection(int en, int s_dim, int r_dim) {
  s_dim = bounded_stations(s_dim);
  r_dim = bounded_radials(r_dim);
  if (!body_part(en) || s_dim < 3) return;
  const int mx = msc.mx;
  // Only interior stations take part. For srce 2, a pointer left of 172 copies to station 1,
  // otherwise to 3; where the limit turns dest back into srce, nothing changes.
  const int srce = intlim((mx - BOX_LEFT) / BOX_PITCH, 1, s_dim - 2);
  const int dest = intlim(mx < srce * BOX_PITCH + 40 ? srce - 1 : srce + 1, 1, s_dim - 2);
  for (int r = 0; r < r_dim; r++) {
    pln.body_y[en][dest][r] = pln.body_y[en][srce][r];
    pln.body_z[en][dest][r] = pln.body_z[en][srce][r];
  }
}

void handle_modsection(int en, int s_dim, int r_dim, int sc1, int sc2, float rad, int all) {
  s_dim = bounded_stations(s_dim);
  r_dim = bounded_radials(r_dim);
  if (!body_part(en) || r_dim < 2 || !(rad > 0.0f)) return;
  const float k = 61.0f / rad;
  const int half = r_dim / 2;
  for (int s = 0; s < s_dim; s++) {
    const int xs = BOX_LEFT + BOX_PITCH * s;
    design_number(BOX_PITCH * s + 23, 150, &pln.body_x[en][s][0], 4, 1, all, 1);

    if (all) MACIBM_bitmap(xs - 3, BOX_TOP, SECTION_BITMAP);
    if (intbox(msc.mx, msc.my, xs, BOX_TOP, xs + BOX_WIDTH, BOX_BOTTOM)) {
      MACIBM_bitmap(xs - 3, BOX_TOP, SECTION_BITMAP);
      const float y = static_cast<float>(msc.mx - xs - 1) / k;
      const float z = static_cast<float>(255 - msc.my) / k;
      if (s == sc1 || s == sc2) {
        for (int r = 0; r <= half; r++) {
          pln.body_y[en][s][r] = 0.0f;
          pln.body_z[en][s][r] = z;
        }
      } else {
        int nearest = 0;
        float best = 9999.0f;
        for (int r = 0; r <= half; r++) {
          const float d = pythag(pln.body_y[en][s][r] - y, pln.body_z[en][s][r] - z);
          if (d < best) {
            best = d;
            nearest = r;
          }
        }
        pln.body_y[en][s][nearest] = y;
        pln.body_z[en][s][nearest] = z;
        // Point 0 has to stay above point half, as smoothit takes the half-height from their
        // difference.
        if (pln.body_z[en][s][0] < pln.body_z[en][s][half]) flt_switch(&pln.body_z[en][s][0], &pln.body_z[en][s][half]);
      }
    }
    // Must come before the drawing, which shows the limited points, and runs for each station
    // because design_number may have changed the x of point 0.
    keep_section(en, s, r_dim, rad);

    int last_x = 0, last_y = 0;
    for (int r = 0; r <= half; r++) {
      const int px = xs + round(pln.body_y[en][s][r] * k);
      const int py = CENTRE_ROW - round(pln.body_z[en][s][r] * k);
      MACIBM_framerect(18, px - 2, py - 2, 5, 5, 0);
      if (r >= 1) MACIBM_line(17, last_x, last_y, px, py, 0);
      last_x = px;
      last_y = py;
    }
  }
}

void keep_section(int en, int s, int r_dim, float rad) {
  r_dim = bounded_radials(r_dim);
  if (!body_part(en) || s < 0 || s >= PLN_STATIONS || r_dim < 2) return;
  const int half = r_dim / 2;
  for (int r = 1; r < r_dim; r++) pln.body_x[en][s][r] = pln.body_x[en][s][0];
  for (int r = 0; r <= half; r++) {
    pln.body_y[en][s][r] = fltlim(pln.body_y[en][s][r], 0.0f, rad);
    pln.body_z[en][s][r] = fltlim(pln.body_z[en][s][r], -rad, rad);
  }
  pln.body_y[en][s][0] = 0.0f;
  pln.body_y[en][s][half] = 0.0f;
  // With r_dim 16, points 1 to 7 are mirrored to 15 down to 9, while 0 and 8 have no partner. An
  // odd r_dim would leave one point unwritten.
  for (int r = 1; r <= half - 1; r++) {
    pln.body_y[en][s][r_dim - r] = -pln.body_y[en][s][r];
    pln.body_z[en][s][r_dim - r] = pln.body_z[en][s][r];
  }
}

// The sizes come from e1, so points of e2 beyond them stay as they were.
void copy_body(int e1, int e2) {
  if (!body_part(e1) || !body_part(e2)) return;
  const int sdim = bounded_stations(f_body_s_dim(e1)), rdim = bounded_radials(f_body_r_dim(e1));
  for (int s = 0; s < sdim; s++)
    for (int r = 0; r < rdim; r++) {
      pln.body_x[e2][s][r] = pln.body_x[e1][s][r];
      pln.body_y[e2][s][r] = pln.body_y[e1][s][r];
      pln.body_z[e2][s][r] = pln.body_z[e1][s][r];
    }
}

// Bodies 14 to 16 are overwritten from 13, and 18 from 17, so changes made directly to them are
// lost here. The sign of y is kept.
void copy_mirrored_parts() {
  copy_body(13, 14);
  copy_body(13, 15);
  copy_body(13, 16);
  copy_body(17, 18);
  copy_foil(5, 4);
  copy_foil(7, 6);
  copy_foil(9, 8);
}
