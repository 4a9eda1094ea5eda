// The instruments that show what the radios receive: DME, the GPS readout, NAV1's course and
// glideslope indicator, the RMI and the ADF; and the radar altimeter, the stormscope and the
// total-energy variometer of the supplementary slot. Each keeps what it drew last and erases by
// drawing again in the face's black.
#include <cmath>
#include <cstdlib>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "sound.h"
#include "wth.h"

namespace {

constexpr int INK = 33;
constexpr int READOUT = 12;
constexpr int NEEDLE_RED = 17;
constexpr int SCALE_MARK = 31;

// Integers are kept in the picture's units, so a change too small to see draws nothing. A reset
// makes everything zero, itself a valid reading, so only a forced redraw then shows a reading that
// stays at zero.
struct radio_nav_memory {
  // DME
  float o_dmetime, o_dmedist, o_dmesped, o_dmemins;
  int o_dme_d, o_dme_s, o_dme_m;
  // GPS
  int o_i_def, o_i_crs, o_i_dis, o_i_vel, o_i_tim;
  // course indicator
  int o_flag, o_vor, o_gls, o_obs;
  // radar altimeter
  int o_agl, o_bug, below;
  // variometer
  float e_o;
  int o_dat;
  // RMI
  int o_card, o_brg;
  // ADF
  float adf;
  int o_adf, o_crd;
  // stormscope
  int o_scope_hdg, o_scope_x, o_scope_z;
};
radio_nav_memory mem;

int ix(int n) { return pnl.ins_x[ins_slot(n)]; }
int iy(int n) { return pnl.ins_y[ins_slot(n)]; }
float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// NaN and infinity become 0, and the first clamp keeps the value within int before rounding;
// 1234.6 within 0 to 999 gives 999.
int rounded_within(float v, int lo, int hi) { return intlim(round(fltlim(finite_or(v, 0), -1e8f, 1e8f)), lo, hi); }

// A point r pixels out along compass angle a.
int out_x(int x, int a, float r) { return x + static_cast<int>(r * isin(wrap360(a))); }
// Screen y grows downward, hence the minus: angle 0 points up and 90 to the right.
int out_y(int y, int a, float r) { return y - static_cast<int>(r * icos(wrap360(a))); }

// The radar altimeter's scale: 180 degrees over the first 500 ft, 180 more per 5000 ft above.
int radalt_angle(float feet) {
  // Both branches meet at 180 degrees: 250 ft gives 90, 500 ft gives 180. Callers limit the height
  // to 2500 ft, which gives 252.
  if (feet < 500) return static_cast<int>(feet * 180 / 500);
  return static_cast<int>(180 + (feet - 500) * 180 / 5000);
}

void adf_arrow(int cx, int cy, int a, int color) {
  const int tip_x = out_x(cx, a, 25), tip_y = out_y(cy, a, 25);
  MACIBM_line(color, tip_x, tip_y, out_x(cx, a + 180, 25), out_y(cy, a + 180, 25), 0);
  MACIBM_line(color, tip_x, tip_y, out_x(tip_x, a + 150, 7), out_y(tip_y, a + 150, 7), 0);
  MACIBM_line(color, tip_x, tip_y, out_x(tip_x, a + 210, 7), out_y(tip_y, a + 210, 7), 0);
}

// One of the two strips of the course card: 35 columns of a heading card from column `first`.
void card_strip(int x, int y, const int (&card)[360][12], int first) {
  int bx = 0, by = 0;
  MACIBM_startsurf3(x, y, 35, 12, PAN_BLACK, &bx, &by, 1);
  for (int i = 0; i < 35; i++) {
    // The strip may cross north: from column 350 it shows 350 to 359, then 0 to 24.
    const int col = wrap360(first + i);
    for (int r = 0; r < 12; r++)
      if (card[col][r] != PAN_BLACK) MACIBM_hspoint(card[col][r], i, r);
  }
  MACIBM_finishsurf3();
}

}  // namespace

// ---------------------------------------------------------------- DME

void update_DME() {
  const float now = msc.time_total;
  const float elapsed = now - mem.o_dmetime;
  // One reading is taken a second. A clock set back makes elapsed negative, which counts as a new
  // second, so the display does not wait for the old time to return.
  const bool within_the_second = elapsed < 1 && elapsed >= 0;
  if (within_the_second && !pnl.redraw_all) return;
  const int x = panel_os::radio();
  if (within_the_second) {
    // A full redraw inside the second shows the same reading again.
    fltnum(x + 501, 304, static_cast<float>(mem.o_dme_d) / 10, 3, 1, READOUT, 3, 0, 1);
    intnum(x + 534, 304, mem.o_dme_s, 3, READOUT, 3, 1, 1);
    intnum(x + 567, 304, mem.o_dme_m % 100, 2, READOUT, 3, 1, 1);
    return;
  }
  const int w = intlim(rdo.dme_mode, 0, 1);
  // Distance through the air, height difference included: 1852 m straight above a station the
  // slant is 1, not 0.
  const float slant = pythag3(rdo.nav_x[w] - static_cast<float>(flt.loc_x), rdo.nav_elev[w] - static_cast<float>(flt.loc_z),
                              rdo.nav_z[w] - static_cast<float>(flt.loc_y)) *
                      con.mtrstonm;
  // Smoothing keeps 0.6 of the last distance: from 10.0 towards a slant of 20.0 it gives 14.0,
  // then 16.4. Speed and time are taken from this smoothed value.
  const float dist = fltlim(finite_or(0.6f * mem.o_dmedist + 0.4f * slant, 0), 0, 999);
  // A speed needs a real interval (a clock set back gives none): the last one stays.
  if (elapsed >= 0.5f) mem.o_dmesped = fltlim(finite_or(std::fabs(dist - mem.o_dmedist) / elapsed * 3600, 0), 0, 999);
  mem.o_dmemins = mem.o_dmesped > 0 ? fltlim(dist / mem.o_dmesped * 60, 0, 999) : 0;
  // Overwritten only after the speed has been taken from the old distance.
  mem.o_dmedist = dist;
  mem.o_dmetime = now;

  const int d = rounded_within(dist * 10, 0, 999);
  const int s = rounded_within(mem.o_dmesped, 0, 999);
  const int m = rounded_within(mem.o_dmemins, 0, 999);
  if (d != mem.o_dme_d || pnl.redraw_all) fltnum(x + 501, 304, static_cast<float>(d) / 10, 3, 1, READOUT, 3, 0, 1);
  if (s != mem.o_dme_s || pnl.redraw_all) intnum(x + 534, 304, s, 3, READOUT, 3, 1, 1);
  if (m != mem.o_dme_m || pnl.redraw_all) intnum(x + 567, 304, m % 100, 2, READOUT, 3, 1, 1);
  mem.o_dme_d = d;
  mem.o_dme_s = s;
  mem.o_dme_m = m;
}

// Hands out the last reading of update_DME unrounded and measures nothing itself. All three
// pointers must be valid.
void dme_reading(float* dist, float* speed, float* minutes) {
  *dist = mem.o_dmedist;
  *speed = mem.o_dmesped;
  *minutes = mem.o_dmemins;
}

// ---------------------------------------------------------------- GPS

void update_GPS() {
  const bool all = pnl.redraw_all || pnl.gps_redraw;
  // Three pixels per unit with the sign turned: a deviation of 5 gives -15. The stop at 25 equals
  // the spacing of the marks drawn below.
  const int def = rounded_within(-rdo.nav_dev[0] * 3, -25, 25);
  // Rounding comes before the wrap so that 359.6 becomes 360 and then 0.
  const int crs = wrap360(rounded_within(rdo.gps_brg + static_cast<float>(geo.mag_var), -100000, 100000));
  const int dis = rounded_within(rdo.gps_dist * con.mtrstonm, 0, 9999);
  const int vel = rounded_within(flt.v * con.msctokts, 0, 9999);
  // At a standstill the time to go is shown as 0 rather than divided by nothing.
  const int tim = flt.v < 0.1f ? 0 : rounded_within(rdo.gps_dist / (flt.v * 60), 0, 9999);
  const int x = panel_os::radio();
  if (def != mem.o_i_def || all) {
    // Blacking out the old needle can take part of a mark with it, so the marks are drawn again
    // before the new needle.
    plot_GPS_cdi(mem.o_i_def, PAN_BLACK);
    for (int mark : {560, 585, 610}) MACIBM_line(READOUT, x + mark, 318, x + mark, 328, 0);
    plot_GPS_cdi(def, READOUT);
    mem.o_i_def = def;
  }
  if (crs != mem.o_i_crs || all) intnum(x + 530, 320, crs, 3, READOUT, 3, 1, 1);
  if (dis != mem.o_i_dis || all) intnum(x + 499, 335, dis, 4, READOUT, 3, 1, 1);
  if (vel != mem.o_i_vel || all) intnum(x + 540, 335, vel, 4, READOUT, 3, 1, 1);
  if (tim != mem.o_i_tim || all) intnum(x + 580, 335, tim, 3, READOUT, 3, 1, 1);
  mem.o_i_crs = crs;
  mem.o_i_dis = dis;
  mem.o_i_vel = vel;
  mem.o_i_tim = tim;
  pnl.gps_redraw = 0;
}

// ---------------------------------------------------------------- NAV1 course and glideslope

void update_VORandGS(int n_vor, int n_gls) {
  const int x = ix(INS_SUPP), y = iy(INS_SUPP);
  const int cx = x, cy = y - 14;
  if (rdo.nav_flag[0] != mem.o_flag || pnl.redraw_all) {
    MACIBM_fillrect(PAN_BLACK, x + 27, y - 18, 17, 7, 0);
    if (rdo.nav_flag[0] == 1)
      MACIBM_drstring(18, x + 29, y - 11, "TO", 5);
    else
      MACIBM_drstring(18, x + 27, y - 11, rdo.nav_flag[0] == 2 ? "FRM" : "NAV", 5);
    mem.o_flag = rdo.nav_flag[0];
  }
  // Limited before the comparison, so a needle against its stop causes no redraw, and to 22 so
  // that it stays inside the surface, which reaches 24 pixels from the centre.
  n_vor = intlim(n_vor, -22, 22);
  n_gls = intlim(n_gls, -22, 22);
  if (n_vor != mem.o_vor || n_gls != mem.o_gls || pnl.redraw_all) {
    int bx = cx, by = cy;
    MACIBM_startsurf3(cx - 24, cy - 24, 48, 48, PAN_BLACK, &bx, &by, 1);
    center_tick(bx, by, SCALE_MARK);
    little_ticks(bx, by, SCALE_MARK, 0);
    little_ticks(bx, by, SCALE_MARK, 90);
    MACIBM_hsvline(INK, bx + n_vor, by - 23, 46);
    MACIBM_hshline(INK, bx - 23, by + n_gls, 46);
    MACIBM_finishsurf3();
    mem.o_vor = n_vor;
    mem.o_gls = n_gls;
  }
  if (rdo.obs[0] != static_cast<float>(mem.o_obs) || pnl.redraw_all) {
    const int obs = static_cast<int>(finite_or(fltlim(rdo.obs[0], -1e6f, 1e6f), 0));
    // Each strip is centred on the dial, so column first + 17 lies under the centre line. For a
    // course of 90 that is 88 + 17 = 105 on both cards. As the course grows, the lower strip runs
    // backwards.
    card_strip(cx - 17, cy - 40, pnl.rose1, obs - 2);
    card_strip(cx - 17, cy + 30, pnl.rose2, 178 - obs);
    mem.o_obs = obs;
  }
}

// ---------------------------------------------------------------- radar altimeter

void update_radalt() {
  const float feet = fltlim(finite_or((flt.h + pln.mgearz - geo.ground_h) * con.mtrstoft, 0), 0, 2500);
  const int agl = radalt_angle(feet);
  const int bug = radalt_angle(fltlim(pnl.dh_set, 0, 2500));
  // Movements of 2 degrees or less are not drawn. The comparison is with the last drawn angles, so
  // a slow drift adds up until it shows.
  if (std::abs(agl - mem.o_agl) <= 2 && std::abs(bug - mem.o_bug) <= 2 && !pnl.redraw_all) return;
  const int cx = ix(INS_SUPP), cy = iy(INS_SUPP) - 14;
  // Both old marks go black before either new one is drawn, or a black stroke could cut a fresh
  // one.
  pole(cx, cy, mem.o_bug, 16, 26, PAN_BLACK);
  pole(cx, cy, mem.o_agl, 10, 26, PAN_BLACK);
  pole(cx, cy, bug, 16, 26, 19);
  pole(cx, cy, agl, 10, 26, INK);
  mem.o_agl = agl;
  mem.o_bug = bug;
  const int below = feet < pnl.dh_set ? 1 : 0;
  // Sounds on the step from at or above the set height to below it, not while staying below.
  if (below && !mem.below) play_buffer(SND_MINIMUMS, 0);
  mem.below = below;
}

// ---------------------------------------------------------------- stormscope

void update_stormscope() {
  const int hdg = static_cast<int>(fltwrap(flt.psi, -180, 180));
  // At 2.5 pixels per nautical mile the 44 pixel limit below is 17.6 miles. The position is
  // compared in whole pixels too, so flying straight redraws about every 0.4 miles.
  const float px_per_m = 2.5f * con.mtrstonm;
  const int ax = round(static_cast<float>(flt.loc_x) * px_per_m), az = round(static_cast<float>(flt.loc_y) * px_per_m);
  if (hdg == mem.o_scope_hdg && ax == mem.o_scope_x && az == mem.o_scope_z && !pnl.redraw_all && !pnl.scope_new)
    return;
  pnl.scope_new = 0;
  mem.o_scope_hdg = hdg;
  mem.o_scope_x = ax;
  mem.o_scope_z = az;

  const int cx = ix(INS_SUPP), cy = iy(INS_SUPP) - 14;
  MACIBM_fillcircle(PAN_BLACK, cx, cy, 46);
  for (int k = 0; k < STRIKE_RING; k++) {
    if (!(wth.ring_time[k] > msc.time_total)) continue;
    const float dx = wth.ring_x[k] - static_cast<float>(flt.loc_x), dz = wth.ring_y[k] - static_cast<float>(flt.loc_y);
    const float r = pythag(dx, dz) * px_per_m;
    // Written as a negation so that NaN is passed over as well. A mark reaches 2 pixels to each
    // side, so this limit keeps it inside the blacked circle of 46.
    if (!(r < 44)) continue;
    // Angle from the nose: a strike at true bearing 90 on heading 60 appears 30 degrees right of
    // the top.
    const int a = wrap360(static_cast<int>(true_bearing_to(wth.ring_x[k], wth.ring_y[k])) - hdg);
    const int sx = cx + static_cast<int>(isin(a) * r), sy = cy - static_cast<int>(icos(a) * r);
    MACIBM_hshline(INK, sx - 2, sy, 5);
    MACIBM_hsvline(INK, sx, sy - 2, 5);
  }
  MACIBM_line(SCALE_MARK, cx, cy - 45, cx, cy - 8, 0);
  MACIBM_line(SCALE_MARK, cx, cy + 10, cx, cy + 44, 0);
  MACIBM_line(SCALE_MARK, cx - 45, cy, cx - 11, cy, 0);
  MACIBM_line(SCALE_MARK, cx + 11, cy, cx + 45, cy, 0);
  MACIBM_hshline(SCALE_MARK, cx - 7, cy, 15);
  MACIBM_hshline(SCALE_MARK, cx - 7, cy - 1, 15);
  MACIBM_fillrect(SCALE_MARK, cx - 1, cy - 5, 3, 12, 0);
  MACIBM_hshline(SCALE_MARK, cx - 4, cy + 6, 9);
  MACIBM_hshline(SCALE_MARK, cx - 4, cy + 7, 9);
}

// ---------------------------------------------------------------- variometer

void update_vari() {
  const float g = 9.81f;
  // Energy per unit mass. Divided by g it is a height, so trading speed for height leaves the
  // needle near zero: slowing from 50 to 49 m/s pays for about 5 m of climb.
  const float e = g * static_cast<float>(flt.loc_z) + flt.v * flt.v / 2;
  const float rate = msc.dt > 0 ? (e - mem.e_o) / msc.dt : 0;
  // Stored on each call, drawn or not, because the rate divides by one frame's dt; a skipped frame
  // would make it too large.
  mem.e_o = e;
  const float fpm = finite_or(rate / g * con.msctofpm, 0);
  // 400 ft a minute is the full 128 degrees and zero rests at -90: a climb of 200 gives 64 - 90 =
  // -26.
  const int angle = static_cast<int>(fltlim(fpm * 128 / 400, -128, 128)) - 90;
  if (std::abs(angle - mem.o_dat) <= 2 && !pnl.redraw_all) return;
  const int cx = ix(INS_SUPP), cy = iy(INS_SUPP) - 14;
  needle(cx, cy, mem.o_dat, 25, PAN_BLACK, 10);
  needle(cx, cy, angle, 25, INK, 10);
  mem.o_dat = angle;
}

// ---------------------------------------------------------------- RMI

void update_RMI() {
  const int card = static_cast<int>(finite_or(pnl.gyro_psi, 0));
  const int brg = wrap360(static_cast<int>(fltlim(
      static_cast<float>(true_bearing_to(rdo.nav_x[0], rdo.nav_z[0])) + static_cast<float>(geo.mag_var), -1e6f, 1e6f)));
  if (std::abs(card - mem.o_card) <= 2 && std::abs(brg - mem.o_brg) <= 2 && !pnl.redraw_all) return;
  const int cx = ix(INS_SUPP), cy = iy(INS_SUPP) - 14;
  MACIBM_fillcircle(PAN_BLACK, cx, cy, 45);
  int bx = cx, by = cy;
  MACIBM_startsurf3(cx - 46, cy - 46, 93, 93, PAN_BLACK, &bx, &by, 0);
  plot_dg(bx, by, card, 45);
  MACIBM_finishsurf3();
  // Magnetic bearing less the card's heading is the angle from the nose: 90 on a card of 60 gives
  // 30. Drawn after the card, which would cover it.
  needle(cx, cy, brg - card, 35, NEEDLE_RED, 10);
  mem.o_card = card;
  mem.o_brg = brg;
}

// ---------------------------------------------------------------- ADF

void update_ADF() {
  // Adding 720 makes the angle positive, so the cast rounds down throughout. Bearing -10 on
  // heading 350 gives 360, wrapped to 0: dead ahead. Both are true directions, so no variation is
  // added.
  const double rel = true_bearing_to(rdo.ndb_x, rdo.ndb_z) - flt.psi + 720;
  const int target = wrap360(static_cast<int>(std::isfinite(rel) ? rel : 0));
  // The needle swings at 90 degrees a second, 4.5 in a 0.05 s frame, and moves on even when the
  // change is too small to draw.
  mem.adf = closer_linear(mem.adf, static_cast<float>(target), msc.dt * 90, 0, 360);
  const int a = static_cast<int>(mem.adf);
  if (std::abs(a - mem.o_adf) <= 2 && std::abs(pnl.adf_card - mem.o_crd) <= 2 && !pnl.redraw_all) return;
  const int cx = ix(INS_ADF), cy = iy(INS_ADF) - 14;
  MACIBM_fillcircle(PAN_BLACK, cx, cy, 45);
  int bx = cx, by = cy;
  MACIBM_startsurf3(cx - 46, cy - 46, 93, 93, PAN_BLACK, &bx, &by, 0);
  plot_dg(bx, by, wrap360(pnl.adf_card), 45);
  MACIBM_finishsurf3();
  // The arrow is measured from the nose, so turning the card does not move it.
  adf_arrow(cx, cy, a, NEEDLE_RED);
  mem.o_adf = a;
  mem.o_crd = pnl.adf_card;
}

float adf_needle() { return mem.adf; }

// ---------------------------------------------------------------- map symbols

void hs_plot_nav(int type, int x, int y, int color) {
  // Keeps the first index of nav_pic in range. x and y are the symbol's top left corner, and only
  // set pixels are painted, so the map shows through.
  if (type < 1 || type > 3) return;
  for (int i = 0; i < 10; i++)
    for (int j = 0; j < 10; j++)
      if (pnl.nav_pic[type][i][j]) MACIBM_hspoint(color, x + i, y + j);
}

void reset_radio_nav() { mem = radio_nav_memory{}; }
