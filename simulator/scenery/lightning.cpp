// Lightning: the strike, its place in the stormscope's ring, the thunder and the bolt.
#include "lightning.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "pnl.h"
#include "region.h"
#include "scn.h"
#include "sound.h"
#include "wth.h"

namespace {

int next_strike = 0;  // the ring's write index

}  // namespace

void reset_strike_ring() { next_strike = 0; }

void build_branch(int branch, float x_start, float y_start, float z_start) {
  if (branch < 0 || branch >= STRIKE_BRANCHES) return;
  const float lo = 0.025f * z_start, hi = 0.1f * z_start;
  const float d = 1.5f * lo * (branch > 0 ? 2.0f : 1.0f);
  float* x = wth.branch_x[branch];
  float* y = wth.branch_y[branch];
  float* z = wth.branch_z[branch];
  x[0] = x_start, y[0] = y_start, z[0] = z_start;
  wth.branch_end[branch] = BRANCH_POINTS - 1;
  for (int k = 1; k < BRANCH_POINTS; k++) {
    x[k] = x[k - 1] + fltrand(-d, d);
    y[k] = y[k - 1] + fltrand(-d, d);
    z[k] = z[k - 1] - fltrand(lo, hi);
    if (k == BRANCH_POINTS - 1) {
      z[k] = 0;  // the last point is on the ground
      break;
    }
    if (z[k] < 0) {
      x[k] = x[k - 1], y[k] = y[k - 1], z[k] = z[k - 1];
      wth.branch_end[branch] = k;
      break;
    }
  }
}

void start_strike() {
  const float nm = con.nmtomtrs;
  const float x = static_cast<float>(flt.loc_x) + fltrand(-20, 20) * nm;
  const float y = static_cast<float>(flt.loc_y) + fltrand(-20, 20) * nm;
  const float x0 = grid_x[0][0], xn = grid_x[REGION_NI - 1][REGION_NJ - 1];
  const float y0 = grid_z[0][0], yn = grid_z[REGION_NI - 1][REGION_NJ - 1];

  if (!(std::fabs(xn - x0) > 1.0f && std::fabs(yn - y0) > 1.0f)) return;  // no region loaded

  // The storm cell under the candidate point.
  const int si = region_cell(x0, xn, STORM_NI, x), sj = region_cell(y0, yn, STORM_NJ, y);
  if (!(si >= 0 && si < STORM_NI && sj >= 0 && sj < STORM_NJ)) return;
  if (!(wth.storm_field[si][sj] * wth.storm_level > 2)) return;

  wth.strike_i = intlim(region_cell(x0, xn, REGION_NI - 1, x), 0, REGION_NI - 1);
  wth.strike_j = intlim(region_cell(y0, yn, REGION_NJ - 1, y), 0, REGION_NJ - 1);

  next_strike = intwrap(next_strike + 1, 0, STRIKE_RING - 1);
  if (next_strike < 0 || next_strike >= STRIKE_RING) next_strike = 0;
  wth.ring_x[next_strike] = x;
  wth.ring_y[next_strike] = y;
  wth.ring_time[next_strike] = msc.time_total + 120;
  pnl.scope_new = 1;

  if (scn.abovetops) return;  // seen from above the tops: logged, but no bolt and no thunder
  // A strike right at the aircraft is as loud as thunder gets.
  const float distance = fltmax2(pythag(x - static_cast<float>(flt.loc_x), y - static_cast<float>(flt.loc_y)), 1.0f);
  play_thunder(5 * nm / distance);
  wth.strike_nbranch = intrand(0, STRIKE_BRANCHES - 1);
  build_branch(0, x, y, 3000);
  for (int b = 1; b <= wth.strike_nbranch; b++) {
    const int mid = wth.branch_end[b - 1] / 2;
    build_branch(b, wth.branch_x[b - 1][mid], wth.branch_y[b - 1][mid], wth.branch_z[b - 1][mid]);
  }
  wth.strike_on = 1;
  wth.strike_time = msc.time_total;
  wth.strike_dur = fltrand(0.2f, 0.6f);
}

void manage_strike() {
  // Once the rain has stopped no strike is upkept: a bolt showing then must not stay lit.
  if (!wth.strike_on || !(wth.storm_level > 1)) {
    wth.strike_on = 0;
    wth.strike_flash = 0;
    return;
  }
  wth.strike_flash = wth.strike_flash ? 0 : 1;
  if (msc.time_total - wth.strike_dur > wth.strike_time) wth.strike_on = 0;
}
