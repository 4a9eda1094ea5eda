// The basic flight instruments: magnetic compass, stall warning, airspeed, turn coordinator with
// slip ball, attitude indicator, the three layers of the HSI, altimeter and vertical speed.
// Each keeps what it drew last and redraws only past its threshold or on a full redraw; the
// old pointer is erased by drawing it again in the face's background colour.
#include <cmath>
#include <cstdlib>

#include "HL_BTN.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "joystick.h"
#include "pnl.h"
#include "sound.h"
#include "rdo.h"
#include "region.h"
#include "usr.h"
#include "wth.h"

namespace {

// A heading for a card that turns whole degrees: 0..360, north when it is not a number.
float card_heading(float v) {
  if (!std::isfinite(v)) return 0;
  // fmod keeps the sign of its input, so -10 stays -10 and becomes 350 below. A tiny negative
  // value can round up to exactly 360, which is why callers wrap their angles again.
  const float w = std::fmod(v, 360.0f);
  return w < 0 ? w + 360.0f : w;
}

constexpr int INK = 33;
constexpr int GLASS_TAPE_BACK = 46;
constexpr int CELL_BACK = 23;

// What each instrument drew last, and the lagged states.
struct instrument_memory {
  float compass;
  int o_hed;  // compass card drawn
  int o_warn;
  int o_full;  // buffet state felt last
  // In order: the needle angle, the knots counter, the angle of the limit pole, and the glass
  // tape's value in half knots.
  int o_ang_v, o_dig_v, o_dat_b, o_dat_t;
  float o_mac;
  float ts, slip;
  int o_ind, o_bet;
  int o_the, o_phi, o_adj, o_slipmark;
  int o_hdg, o_obs, o_ntf, o_bug;
  int o_def, o_def_hdg, o_def_obs, o_def_ntf, o_def_bug;
  // The ends of the course deviation bar as last drawn; zeros in the first pair mean there is
  // nothing to erase.
  int bar_x1, bar_y1, bar_x2, bar_y2;
  int odat;  // glideslope row
  int o_alt, o_alt_tape, o_alt_ralt, o_alt_prnt;
  float o_alt_baro;
  float vvi;
  int o_vvi;
};
// Starts as zeros, and for most fields zero is an ordinary reading, not a mark for "never drawn".
// The first complete picture therefore depends on pnl.redraw_all.
instrument_memory mem;

bool glass() { return pln.paneltype == 2; }
// While this holds, the glass instruments return before drawing or updating anything, so the
// memory still matches what was last painted.
bool glass_dark() { return glass() && !fal.works[ITEM_DISPLAY_RIGHT]; }
int ix(int n) { return pnl.ins_x[ins_slot(n)]; }
int iy(int n) { return pnl.ins_y[ins_slot(n)]; }

float degsin(float deg) { return static_cast<float>(std::sin(deg * 3.14159265358979323846 / 180.0)); }
float degcos(float deg) { return static_cast<float>(std::cos(deg * 3.14159265358979323846 / 180.0)); }

// A point r pixels out along compass angle t, the HSI's card turning the other way.
int back_x(int x, int t, float r) { return x - static_cast<int>(r * isin(t)); }
int back_y(int y, int t, float r) { return y - static_cast<int>(r * icos(t)); }

// Airspeed in the dial's unit.
float dial_speed() { return pln.asi_units == 2 ? flt.kias : flt.kias * con.nm_to_sm; }

// The scale follows a power law, which lets a dial spread some speeds more than others. With an
// ASpwr of 1, a Vmin of 40 and an as_scale of 2, a speed of 100 gives 120 degrees. The result
// stays within 0..330.
int airspeed_angle(float v) {
  // Catches NaN as well as negative speeds; a negative base with a fractional power would itself
  // give NaN.
  if (!(v > 0)) v = 0;
  const double a = (std::pow(v, pln.ASpwr) - std::pow(pln.Vmin, pln.ASpwr)) * pnl.as_scale;
  if (!std::isfinite(a)) return 0;
  return intlim(static_cast<int>(fltlim(static_cast<float>(a), -1000, 1000)), 0, 330);
}

// The drum counter window of the AStype 3 dial.
void airspeed_drum(int cx, int cy, int counter) {
  int xr = 0, yr = 0;
  MACIBM_startsurf3(cx - 16, cy - 30, 34, 15, PAN_BLACK, &xr, &yr, 1);
  MACIBM_hshline(25, 0, 0, 34);
  MACIBM_hsvline(25, 0, 0, 15);
  MACIBM_hshline(29, 0, 14, 34);
  MACIBM_hsvline(29, 33, 0, 15);
  // The tape has 200 columns, two per knot, and holds the last two digits of the counter. At 123
  // kt m is 23 and the window is centred on column 51, showing 36..66. The double remainder keeps
  // the index valid past either end: column -10 becomes 190.
  const int m = ((counter % 100) + 100) % 100;
  for (int c = -15; c <= 15; c++) {
    const int col = ((2 * m + 5 + c) % 200 + 200) % 200;
    for (int r = 1; r <= 12; r++) MACIBM_hspoint(pnl.as_tape[col][r - 1], 16 + c, r);
  }
  MACIBM_finishsurf3();
}

void glass_airspeed() {
  const int x = ix(INS_AIRSPEED), y = iy(INS_AIRSPEED);
  // The tape counts half knots, so 120.6 kt gives 241 and the tape moves twice per knot.
  const int value = static_cast<int>(fltlim(flt.kias * 2, 0, 1e6f));
  if (value != mem.o_dat_t || pnl.redraw_all) {
    const float bugs[4] = {pln.Vso, pln.Vs, pln.Vno, pln.Vne};
    const int bug_colours[4] = {INK, 12, 17, 18};
    // The tape's numbers are glyphs: the box is drawn on a surface of its own.
    int bx = x, by = y;
    MACIBM_startsurf3(x, y, 23, 103, PAN_BLACK, &bx, &by, 0);
    // One routine both draws and erases: repeating the old value in the background colour removes
    // exactly the marks it made. This works only while mem.o_dat_t is the value last drawn.
    auto draw = [&](int v, bool erase) {
      for (int b = 0; b < 4; b++)
        plot_tape_bug(erase ? GLASS_TAPE_BACK : bug_colours[b], bx + 19, -51, by + 51, 51,
                      v - static_cast<int>(fltlim(2 * bugs[b], -1e6f, 1e6f)));
      plot_glass_tape(erase ? GLASS_TAPE_BACK : INK, bx + 1, bx + 15, -50, by + 51, 50, by + 43, by + 59, v, 10, 20, 2,
                      1, 21, 22);
    };
    // On a full redraw the old marks may no longer be there, so the whole background is laid
    // afresh.
    if (pnl.redraw_all)
      MACIBM_fillrect(GLASS_TAPE_BACK, bx, by, 22, 102, 0);
    else
      draw(mem.o_dat_t, true);
    draw(value, false);
    MACIBM_finishsurf3();
    // Readouts of 1000 kt and more keep to the three-digit cell.
    ADD_be(12, CELL_BACK, x + 2, y + 48, intlim(round(flt.kias), 0, 999));
    mem.o_dat_t = value;
  }
  if (std::fabs(flt.mach - mem.o_mac) >= 0.01f || pnl.redraw_all) {
    fltnum(x + 9, y + 107, flt.mach, 3, 2, 12, 3, 0, 1);
    mem.o_mac = flt.mach;
  }
}

}  // namespace

// Also returns the lagged states to zero, so the compass, turn, slip and vertical speed pointers
// start again from there.
void reset_flight_instruments() { mem = instrument_memory{}; }

// ---------------------------------------------------------------- compass and stall lamp

void update_compass() {
  const float psi = std::isfinite(flt.psi) ? fltlim(flt.psi, 0, 360) : 0;
  // A triangle wave: 0 at north and south, 90 at east and west. Heading 120 gives 60.
  const float b = psi <= 180 ? 90.0f - std::fabs(std::trunc(psi - 90)) : 90.0f - std::fabs(std::trunc(psi - 270));
  // The acceleration along the heading. The error it causes is greatest on east and west: a value
  // of 2 at heading 90 swings the target by -36 degrees.
  const float along = static_cast<float>(flt.ax * flt.sinpsi + flt.ay * flt.cospsi);
  const float accel_error = -along * b / 5.0f;
  const float turn_error = (90.0f - static_cast<float>(geo.lat0)) / 2.0f * degcos(psi) * degsin(flt.phi);
  float target = flt.mag_psi + accel_error + turn_error;
  if (!std::isfinite(target)) target = std::isfinite(flt.mag_psi) ? flt.mag_psi : 0;
  target = std::fmod(std::fmod(target, 360.0f) + 360.0f, 360.0f);
  // The shortest way round, between -180 and 180. From 350 to 10 the sum is 200, which gives +20
  // and not -340.
  float swing = std::fmod(target - mem.compass + 540.0f, 360.0f) - 180.0f;
  // The card closes only the fraction msc.dt of the swing per call, so it trails the target.
  mem.compass += swing * msc.dt;
  if (!std::isfinite(mem.compass)) mem.compass = 0;
  mem.compass = std::fmod(std::fmod(mem.compass, 360.0f) + 360.0f, 360.0f);

  const int card = static_cast<int>(mem.compass);
  if (std::abs(card - mem.o_hed) <= 2 && !pnl.redraw_all) return;
  mem.o_hed = card;
  // The strip is drawn on a cleared box and copied whole: the small glyphs need a surface.
  int xr = 0, yr = 0;
  MACIBM_startsurf3(354, 2, 38, 10, PAN_BLACK, &xr, &yr, 1);
  // Each step of k is ten degrees and five pixels, and higher headings lie to the left. At card
  // 90, k = 9 falls on column 19, under the lubber mark; marks whose numerals would leave the
  // strip are skipped.
  for (int k = card / 10 - 4; k <= card / 10 + 4; k++) {
    const int x = card / 2 + 19 - 5 * k;
    if (x < 4 || x > 34) continue;
    // Wraps the mark number into 1..36, so north reads 36 and not 0.
    const int kk = ((k - 1) % 36 + 36) % 36 + 1;
    // Every third mark, thus every 30 degrees, gets its two digits and a longer line; heading 90
    // reads "09".
    if (kk % 3 == 0) {
      MACIBM_hsvline(31, x, 5, 4);  // rows 7..10 of the window
      subADD_sne(x - 5, 0, kk / 10, 31);
      subADD_sne(x + 2, 0, kk % 10, 31);
    } else {
      MACIBM_hsvline(31, x, 7, 2);
    }
  }
  // Drawn last so that no passing mark covers it.
  MACIBM_hsvline(17, 19, 0, 2);  // lubber mark
  MACIBM_finishsurf3();
}

// The wing part the stall warning watches: the first wing, else the second; -1 without either.
int stall_warning_part() {
  for (int part : {4, 6})
    if (have_this_part(part)) return part;
  return -1;
}

// Handles two separate events: the buffet, once the wing part has stalled, and the warning, which
// begins 3 degrees earlier. Each has its own memory, because force effects and the horn must act
// on a change only, not on every frame.
void update_stall() {
  const int part = stall_warning_part();
  // A stick without hydraulic controls or a shaker feels the stalled wing buffet instead.
  const int buffet = part >= 0 && flt.stalled[part] ? 1 : 0;
  if (buffet != mem.o_full) {
    mem.o_full = buffet;
    if (!pln.ff_hydraulic && !pln.ff_stickshaker) {
      // Beyond the never-exceed speed the shaking is already at its strongest.
      const float ratio = flt.vne_ratio_sqd > 1 ? 1.0f : flt.vne_ratio_sqd >= 0 ? flt.vne_ratio_sqd : 0.0f;
      if (buffet)
        forcecall(18, static_cast<int>(ratio * 500), 5, 0);
      else
        forcecall(20, 0, 0, 0);
    }
  }
  const float vref_kt = msc.vref * con.msctokts;
  // The speed condition keeps the warning quiet on the ground and at a crawl: with a reference
  // speed of 60 kt it needs more than 18 kt. A stall angle of 16 warns above 13.
  const bool warn = part >= 0 && flt.kias > 0.3f * vref_kt && flt.el_alpha[part][0] > flt.alpha_stall[part] - 3;
  if (static_cast<int>(warn) == mem.o_warn && !pnl.redraw_all) return;
  // Taken before the memory is updated. A full redraw repaints the lamp, but must not restart the
  // horn or the shaker.
  const bool changed = mem.o_warn != (warn ? 1 : 0);
  mem.o_warn = warn ? 1 : 0;
  MACIBM_fillrect(warn ? 36 : 35, 7, 254, 9, 9, 0);
  if (!changed) return;
  // The horn sounds while the warning lasts, and a stick shaker shakes with it.
  if (warn) {
    play_buffer(SND_STALL, 1);
    if (pln.ff_stickshaker) forcecall(18, 100, 10, 0);
  } else {
    stop_buffer(SND_STALL);
    if (pln.ff_stickshaker) forcecall(20, 0, 0, 0);
  }
}

// ---------------------------------------------------------------- airspeed

void update_airspeed() {
  if (glass()) {
    if (!glass_dark()) glass_airspeed();
    return;
  }
  const int cx = ix(INS_AIRSPEED), cy = iy(INS_AIRSPEED);
  // Starting from the drawn values means that a failed instrument freezes at its last reading,
  // while a full redraw can still repaint it.
  int angle = mem.o_ang_v, counter = mem.o_dig_v;
  if (fal.works[ITEM_ASI]) {
    angle = airspeed_angle(dial_speed());
    counter = intlim(round(flt.kias), 0, 99999);
  }
  // The drum dial must follow each whole knot, so it redraws on any change of the counter; the
  // others wait for more than 2 degrees.
  bool redraw = pnl.redraw_all != 0;
  if (pln.AStype == 3)
    redraw = redraw || counter != mem.o_dig_v;
  else
    redraw = redraw || std::abs(angle - mem.o_ang_v) > 2;
  if (redraw) {
    // The order matters: the needle's path crosses the drum window, so the old needle goes before
    // the window is painted and the new one is laid on top.
    needle(cx, cy, mem.o_ang_v, 35, PAN_BLACK, 10);
    if (pln.AStype == 3) airspeed_drum(cx, cy, counter);
    needle(cx, cy, angle, 35, INK, 10);
    mem.o_ang_v = angle;
    mem.o_dig_v = counter;
  }
  if (pln.entype == 3) {
    // The Mach limit as an airspeed at the present density, so it falls with height: 0.8 times 300
    // times the root of a density ratio of 0.25 is 120, before conversion to knots. The lower of
    // this and Vne applies.
    const float mmo_kt = pln.Mmo * wth.sound_speed * std::sqrt(fltmax2(wth.rho_ratio, 0)) * con.msctokts;
    float limit = fltmin2(pln.Vne, mmo_kt);
    if (pln.asi_units != 2) limit = fltmin2(pln.Vne, mmo_kt * con.nm_to_sm);
    const int pole_angle = intlim(wrap360(airspeed_angle(limit)), 0, 350);
    // Also runs after a needle redraw, because erasing the needle may have cut the pole.
    if (std::abs(pole_angle - mem.o_dat_b) > 2 || redraw) {
      pole(cx, cy, mem.o_dat_b, 15, 35, PAN_BLACK);
      pole(cx, cy, pole_angle, 15, 35, 18);
      mem.o_dat_b = pole_angle;
      // The needle may have crossed the pole.
      needle(cx, cy, angle, 35, INK, 10);
    }
  }
}

// ---------------------------------------------------------------- turn coordinator

void update_turnslip() {
  const int cx = ix(INS_TURN), cy = iy(INS_TURN);
  if (fal.works[ITEM_TURN_SLIP]) {
    // The turn rate becomes the bank of the little aircraft, ten degrees per unit and at most 55.
    // With the instrument failed this block is skipped and both pointers hold still.
    const float rate = std::isfinite(flt.R) ? flt.R : 0;
    mem.ts = closer_assymp(mem.ts, fltlim(rate * 10, -55, 55), msc.dt);
    const float side = flt.F_side_prop + flt.F_side_aero + flt.F_side_gear;
    float normal = flt.F_nrml_prop + flt.F_nrml_aero + flt.F_vert_gear;
    // Keeps the divisor away from zero without changing its sign, so the ball does not jump sides.
    if (std::fabs(normal) < 0.1f) normal = normal < 0 ? -0.1f : 0.1f;
    // Three pixels per degree of apparent tilt: a force ratio of 0.05 is about 2.9 degrees, or 8.6
    // pixels. The limit below is 15.
    float ball = static_cast<float>(std::atan(side / normal) * 180.0 / 3.14159265358979323846) * 3;
    if (!std::isfinite(ball)) ball = 0;
    mem.slip = closer_assymp(mem.slip, fltlim(ball, -15, 15), msc.dt);
  }
  const int ind = wrap360(round(mem.ts));
  // Compares the signed angles, not the wrapped ones: going from 1 to -1 is a change of 2, where
  // wrapped angles would differ by 358. Wrapping is left to the drawing.
  if (std::abs(round(mem.ts) - mem.o_ind) > 2 || pnl.redraw_all) {
    auto aircraft = [cx, cy](int a, int colour) {
      needle(cx, cy, a + 270, 33, colour, 10);
      needle(cx, cy, a + 90, 33, colour, 10);
      needle(cx, cy, a, 15, colour, 10);
      MACIBM_fillcircle(colour, cx, cy, 6);
    };
    aircraft(wrap360(mem.o_ind), PAN_BLACK);
    aircraft(ind, INK);
    mem.o_ind = round(mem.ts);
  }
  const int bet = round(mem.slip);
  if (bet != mem.o_bet || pnl.redraw_all) {
    // The ball is three columns wide and moves left for positive slip. Its old columns are blacked
    // out first, since old and new can overlap.
    for (int k = -1; k <= 1; k++) MACIBM_line(PAN_BLACK, cx - mem.o_bet + k, cy + 39, cx - mem.o_bet + k, cy + 44, 0);
    for (int k = -1; k <= 1; k++) MACIBM_line(INK, cx - bet + k, cy + 39, cx - bet + k, cy + 44, 0);
    mem.o_bet = bet;
  }
}

// ---------------------------------------------------------------- attitude indicator

void update_arthoriz() {
  if (glass_dark()) return;
  // The bars are placed in whole pixels: a pitch that is not a number shows level.
  const float gyro_the = std::isfinite(pnl.gyro_the) ? fltlim(pnl.gyro_the, -180, 180) : 0.0f;
  // One and a half pixels per degree; a pitch of 10 moves the horizon by 15.
  const int pitch = round(gyro_the * 1.5f);
  const int roll = wrap360(round(pnl.gyro_phi));
  // Sideslip has no useful direction at almost no airspeed, so the mark is centred there.
  // Otherwise it moves five pixels per degree: a beta of 2 puts it at -10.
  const int slipmark = flt.tas < 1 ? 0 : intlim(round(-flt.beta * 5), -40, 40);
  // The slip mark exists only on the glass version, so on the others a change of sideslip alone
  // must not cause a redraw.
  bool changed = pitch != mem.o_the || roll != mem.o_phi || usr.adi_adjust != mem.o_adj;
  if (glass()) changed = changed || slipmark != mem.o_slipmark;
  if (!changed && !pnl.redraw_all) return;
  mem.o_the = pitch;
  mem.o_phi = roll;
  mem.o_adj = usr.adi_adjust;
  mem.o_slipmark = slipmark;

  const int semi = pln.ah_semidim_int, dim = pln.ah_dim_int;
  const int cx = ix(INS_ATTITUDE), cy = iy(INS_ATTITUDE);
  int os_x = cx - semi, os_y = cy - semi;
  // Gives os_x and os_y the origin to draw from; everything up to MACIBM_finishsurf3 must use them
  // instead of the window position. The matching finish is needed on every path from here.
  MACIBM_startsurf3(cx - semi, cy - semi, dim + 1, dim + 1, PAN_BLACK, &os_x, &os_y, 0);

  // The horizon through the pitch point, turned by the roll; ground lies below it.
  float s = isin(roll);
  const float c = icos(roll);
  // With level wings the sine is zero and the quotient below would be infinite. The floor turns it
  // into a finite slope of about 10000, whichever sign the tiny sine had.
  if (std::fabs(s) < 1e-4f) s = 1e-4f;
  const float tanphi_inv = c / s;
  // The horizon shifts by the pitch along the tilted vertical: level wings and a pitch of 15 put
  // this point 15 rows below the centre.
  const int h1x = os_x + semi + static_cast<int>(static_cast<float>(pitch) * s);
  const int h1y = os_y + semi + static_cast<int>(static_cast<float>(pitch) * c);
  // Past a half turn of roll the sine changes sign and the two halves swap, so the colours are
  // exchanged between the same two calls.
  const bool ground_right = s > 0;
  const int sky = glass() ? 39 : 40, ground = glass() ? 41 : 42;
  drop_it(h1x, h1y, 1, 0, ground_right ? ground : sky, tanphi_inv, os_y, 1);
  drop_it(h1x, h1y, 0, 1, ground_right ? sky : ground, tanphi_inv, os_y, 1);
  if (!glass()) {
    drop_it(h1x, h1y, 1, 0, ground_right ? 41 : 39, tanphi_inv, os_y, 0);
    drop_it(h1x, h1y, 0, 1, ground_right ? 39 : 41, tanphi_inv, os_y, 0);
  }

  const float sinphi = isin(roll), cosphi = icos(roll);
  const struct {
    int deg, half;
  } bars[] = {{-90, 14}, {-20, 14}, {-15, 7}, {-10, 14}, {-5, 7}, {5, 7}, {10, 14}, {15, 7}, {20, 14}, {90, 14}};
  for (const auto& bar : bars) {
    // The bar's distance from the present pitch in degrees: at a pitch of 10 the bar for 10 gives
    // 0.
    const float locpitch = gyro_the - static_cast<float>(bar.deg);
    const int dx1 = static_cast<int>(static_cast<float>(bar.half) * cosphi);
    const int dy1 = static_cast<int>(static_cast<float>(bar.half) * sinphi);
    pitchbar(locpitch, dy1, dx1, 2 * dy1, 2 * dx1, sinphi, cosphi, os_x, os_y);
  }

  if (!glass()) {
    for (int mark : {-60, -30, -20, -10, 0, 10, 20, 30, 60}) {
      // Zero is also a multiple of 30, so the top mark is a long one, reaching 55 pixels instead
      // of 52.
      const bool long_mark = mark % 30 == 0;
      rollbar(roll + mark, 49, long_mark ? 55 : 52, os_x, os_y);
    }
    ADD_wings(os_x + semi, os_y + semi, 31);
    ADD_wings(os_x + semi, os_y + semi + 1, 31);
  } else {
    // The glass roll scale is a straight row, one pixel per degree. Roll is made signed first: 350
    // counts as -10 and moves the row 10 pixels right, where 350 itself would push it out of the
    // box.
    const int centre = os_x + semi - (roll > 180 ? roll - 360 : roll);
    for (int mark : {-45, -30, -20, -10, 0, 10, 20, 30, 45}) {
      const int x = centre + mark;
      if (x < os_x + 1 || x > os_x + dim - 1) continue;
      const int len = (mark % 10 == 0 && std::abs(mark) <= 20 && mark != 0) ? 3 : 5;
      MACIBM_hsvline(INK, x, os_y + 1, len);
    }
    for (int r = 15; r <= 16; r++) MACIBM_hshline(INK, os_x + semi + slipmark - 2, os_y + r, 5);
    ADD_wings(os_x + semi, os_y + semi, INK);
    ADD_wings(os_x + semi, os_y + semi + 1, INK);
    if (wth.shear_on && pln.bitchinbettyEQ && msc.warn_gpws)
      HS_plot_string(os_x + 23, os_y + 30, 17, "WIND SHEAR!", os_x + dim, 0);
  }
  MACIBM_finishsurf3();
}

// ---------------------------------------------------------------- HSI

void update_HSI_GS(int del) {
  if (glass_dark()) return;
  const int row = del + pln.gsyc;
  if (row == mem.odat && !pnl.redraw_all) return;
  // Row 0 stands for "nothing drawn yet", so there are no old bars to erase.
  if (mem.odat != 0) {
    gsbar(pln.gsx1, mem.odat, 0);
    gsbar(pln.gsx2, mem.odat, 0);
  }
  gsbar(pln.gsx1, row, 1);
  gsbar(pln.gsx2, row, 1);
  mem.odat = row;
}

void update_HSI_VOR(int idef) {
  if (glass_dark()) return;
  const float gyro = card_heading(pnl.gyro_psi), course = card_heading(rdo.obs[1]);
  const int hdg = static_cast<int>(gyro), obs = static_cast<int>(course);
  // Apart from idef, these are the same conditions that make update_HSI_DG repaint. That repaint
  // wipes the face, deviation bar included, so the card has to be drawn first in a frame and this
  // routine after it; in the reverse order the bar would be gone until something changed again.
  if (idef == mem.o_def && hdg == mem.o_def_hdg && obs == mem.o_def_obs && rdo.nav_flag[1] == mem.o_def_ntf &&
      rdo.hdg_bug == mem.o_def_bug && !pnl.redraw_all)
    return;
  mem.o_def = idef;
  mem.o_def_hdg = hdg;
  mem.o_def_obs = obs;
  mem.o_def_ntf = rdo.nav_flag[1];
  mem.o_def_bug = rdo.hdg_bug;

  const int x = ix(INS_HSI), y = iy(INS_HSI);
  const int a = wrap360(static_cast<int>(gyro + 360 - course));
  const float s = isin(a), c = icos(a);
  // The old bar is removed before the centre marks are redrawn, otherwise the black line could cut
  // through them.
  if (mem.bar_x1 || mem.bar_y1) MACIBM_line(PAN_BLACK, mem.bar_x1, mem.bar_y1, mem.bar_x2, mem.bar_y2, 0);

  int bx = x, by = y;
  MACIBM_startsurf3(x - 52, y - 52, 104, 104, PAN_BLACK, &bx, &by, 0);
  center_tick(bx, by, 17);
  // Chooses the side of the arrow. With a at 0 its tip lies 10 pixels above the centre row for
  // flag 1 and 10 below for flag 2; any other flag folds the arrow into a flat line.
  const float f = rdo.nav_flag[1] == 1 ? 1.0f : (rdo.nav_flag[1] == 2 ? -1.0f : 0.0f);
  auto point_x = [&](float r, float off) { return bx + round(r * c - off * f * s); };
  auto point_y = [&](float r, float off) { return by + round(-r * s - off * f * c); };
  MACIBM_line(17, point_x(10, 3), point_y(10, 3), point_x(15, 10), point_y(15, 10), 0);
  MACIBM_line(17, point_x(15, 10), point_y(15, 10), point_x(20, 3), point_y(20, 3), 0);
  little_ticks(bx, by, 17, a);
  MACIBM_finishsurf3();

  const float fd = static_cast<float>(idef);
  // The bar reaches 30 pixels either way along the course and is shifted sideways by the
  // deviation. With a at 0 it is a vertical line at x + idef. The ends are kept in mem because the
  // next call must erase this very line.
  mem.bar_x1 = x + static_cast<int>(30 * s) + static_cast<int>(fd * c);
  mem.bar_y1 = y + static_cast<int>(30 * c) - static_cast<int>(fd * s);
  mem.bar_x2 = x - static_cast<int>(30 * s) + static_cast<int>(fd * c);
  mem.bar_y2 = y - static_cast<int>(30 * c) - static_cast<int>(fd * s);
  MACIBM_line(17, mem.bar_x1, mem.bar_y1, mem.bar_x2, mem.bar_y2, 0);
}

void update_HSI_DG() {
  if (glass_dark()) return;
  const float gyro = card_heading(pnl.gyro_psi);
  const int hdg = static_cast<int>(gyro), obs = static_cast<int>(card_heading(rdo.obs[1]));
  if (hdg == mem.o_hdg && obs == mem.o_obs && rdo.nav_flag[1] == mem.o_ntf && rdo.hdg_bug == mem.o_bug &&
      !pnl.redraw_all)
    return;
  mem.o_hdg = hdg;
  mem.o_obs = obs;
  mem.o_ntf = rdo.nav_flag[1];
  mem.o_bug = rdo.hdg_bug;

  const int x = ix(INS_HSI), y = iy(INS_HSI);
  // Clears the whole face, so all that turns with the heading is rebuilt below; the deviation bar
  // is left to update_HSI_VOR.
  MACIBM_fillcircle(PAN_BLACK, x, y, 52);
  int bx = x, by = y;
  MACIBM_startsurf3(x - 53, y - 53, 107, 107, PAN_BLACK, &bx, &by, 0);
  plot_dg(bx, by, hdg, 52);
  // The bug is set against the heading less the magnetic variation: a gyro of 100, a variation of
  // 10 and a bug of 60 give 30, which places the bug 30 degrees left of the top. The two short
  // strokes that follow meet there as a V.
  const int b = wrap360(static_cast<int>(card_heading(gyro - static_cast<float>(geo.mag_var))) - rdo.hdg_bug);
  const int px = bx - static_cast<int>(50 * isin(b)), py = by - static_cast<int>(50 * icos(b));
  needle(px, py, 180 - b + 30, 10, 48, 0);
  needle(px, py, 180 - b - 30, 10, 48, 0);

  const int a = wrap360(hdg + 360 - obs);
  // The course arrow's tip is 40 pixels out; its barbs run back to 32 pixels, 8 degrees to either
  // side. The tail stroke covers the same distances on the opposite side.
  const int tip_x = back_x(bx, a, 40), tip_y = back_y(by, a, 40);
  MACIBM_line(17, tip_x, tip_y, back_x(bx, wrap360(a - 8), 32), back_y(by, wrap360(a - 8), 32), 0);
  MACIBM_line(17, tip_x, tip_y, back_x(bx, wrap360(a + 8), 32), back_y(by, wrap360(a + 8), 32), 0);
  const int tail = wrap360(a + 180);
  MACIBM_line(17, back_x(bx, tail, 40), back_y(by, tail, 40), back_x(bx, tail, 32), back_y(by, tail, 32), 0);
  // The fixed heading mark at the top, three columns wide, drawn after the card so that it stays
  // on top.
  for (int col = bx - 1; col <= bx + 1; col++) MACIBM_hsvline(17, col, by - 51, 8);
  MACIBM_finishsurf3();

  if (glass()) {
    ADD_be(INK, CELL_BACK, x - 32, y - 60, wrap360(hdg));
    ADD_be(17, CELL_BACK, x + 17, y - 60, wrap360(obs));
  }
}

// ---------------------------------------------------------------- altimeter

void update_alt() {
  const float feet = flt.h_ind * con.mtrstoft;
  if (glass()) {
    if (glass_dark()) return;
    const int x = ix(INS_ALTIMETER), y = iy(INS_ALTIMETER);
    // The tape counts tens of feet: 5230 ft gives 523. The limit comes before the conversion, as a
    // huge float would not fit an integer.
    const int value = static_cast<int>(fltlim(feet / 10, -1e8f, 1e8f));
    // The decision-height bug sits at ground height plus the decision height.
    const float above_ground_ft = (flt.h - geo.ground_h) * con.mtrstoft;
    // Zero exactly at the decision height, so the bug then meets the tape's centre. At 500 ft
    // above ground with 200 set it is 30 units away.
    const int ground_bug = static_cast<int>(fltlim((above_ground_ft - pnl.dh_set) * 0.1f, -1e8f, 1e8f));
    if (value != mem.o_alt_tape || ground_bug != mem.o_alt_ralt || pnl.redraw_all) {
      if (pnl.redraw_all) {
        MACIBM_fillrect(GLASS_TAPE_BACK, x, y, 25, 97, 0);
      } else {
        // Erasing repeats the drawing calls below with the old values and the background colour;
        // the geometry arguments of both must stay the same or marks are left behind.
        plot_tape_bug(GLASS_TAPE_BACK, x + 1, -48, y + 48, 48, mem.o_alt_ralt);
        plot_glass_tape(GLASS_TAPE_BACK, x + 9, x + 1, -47, y + 48, 47, y + 40, y + 56, mem.o_alt_tape, 10, 10, 1, 0,
                        21, 22);
      }
      plot_tape_bug(18, x + 1, -48, y + 48, 48, ground_bug);
      plot_glass_tape(INK, x + 9, x + 1, -47, y + 48, 47, y + 40, y + 56, value, 10, 10, 1, 0, 21, 22);
      mem.o_alt_tape = value;
      mem.o_alt_ralt = ground_bug;
    }
    // The printed fields change only every hundred feet, apart from the tape. At 5230 ft they read
    // 57, 52 and 47 from top to bottom; below zero they show 0.
    const int hundreds = static_cast<int>(fltlim(feet / 100, -1e8f, 1e8f));
    if (hundreds != mem.o_alt_prnt || pnl.redraw_all) {
      // The three fields keep to their three-digit cells.
      ADD_be(INK, GLASS_TAPE_BACK, x + 9, y + 2, intlim(hundreds + 5, 0, 999));
      ADD_be(12, CELL_BACK, x + 9, y + 45, intlim(hundreds, 0, 999));
      ADD_be(INK, GLASS_TAPE_BACK, x + 9, y + 88, intlim(hundreds - 5, 0, 999));
      mem.o_alt_prnt = hundreds;
    }
    if (std::fabs(pnl.baro_set - mem.o_alt_baro) > 0.005f || pnl.redraw_all) {
      fltnum(x + 2, y + 103, pnl.baro_set, 4, 2, 12, 3, 0, 1);
      mem.o_alt_baro = pnl.baro_set;
    }
    return;
  }

  const int cx = ix(INS_ALTIMETER), cy = iy(INS_ALTIMETER);
  int a = mem.o_alt;
  if (fal.works[ITEM_ALTIMETER]) {
    // Wrapping at a million feet keeps the angle small and positive, and a whole number of turns
    // for both hands, so they do not jump there.
    double wrapped = std::fmod(static_cast<double>(std::isfinite(feet) ? feet : 0), 1000000.0);
    if (wrapped < 0) wrapped += 1000000.0;
    // 0.36 degrees per foot is one turn per 1000 ft. For 5230 ft a is 1882: the long hand stands
    // at 82, the short one, at a tenth of the rate, at 188, and a / 36 gives the 52 hundreds for
    // the drum.
    a = static_cast<int>(wrapped * 0.36);
  }
  if (a == mem.o_alt && !pnl.redraw_all) return;
  // Both old hands are erased before the drum window is painted and the new ones drawn after it,
  // as they sweep across the window.
  needle(cx, cy, mem.o_alt % 360, 36, PAN_BLACK, 10);
  needle(cx, cy, (mem.o_alt / 10) % 360, 25, PAN_BLACK, 11);

  // The drum window below the centre: altimeter setting, then hundreds of feet and "00".
  int xr = 0, yr = 0;
  MACIBM_startsurf3(cx - 28, cy + 9, 56, 27, CELL_BACK, &xr, &yr, 1);
  MACIBM_hshline(25, 0, 0, 56);
  MACIBM_hsvline(25, 0, 0, 27);
  MACIBM_hshline(29, 0, 26, 56);
  MACIBM_hsvline(29, 55, 0, 27);
  // The setting is passed in hundredths, so 29.92 becomes 2992.
  v_tape_4(16, 3, pnl.baro_set * 100);
  v_tape_4(4, 15, static_cast<float>(a / 36));
  plot_letter(28, 16, INK, 0, '0');
  plot_letter(34, 16, INK, 0, '0');
  MACIBM_finishsurf3();

  needle(cx, cy, (a / 10) % 360, 25, INK, 11);
  needle(cx, cy, a % 360, 36, INK, 10);
  mem.o_alt = a;
}

// ---------------------------------------------------------------- vertical speed

void update_vvi() {
  if (glass_dark()) return;
  const float limit = glass() ? 90.0f : 160.0f;
  // A failed instrument keeps its lagged value, so the needle stays where it was.
  if (fal.works[ITEM_VVI]) {
    const float rate = std::isfinite(flt.vu) ? flt.vu : 0;
    mem.vvi = closer_assymp(mem.vvi, fltlim(rate * pnl.vvi_scale, -limit, limit), msc.dt);
  }
  // Zero vertical speed stands at -90 degrees. After a reset o_vvi is 0, so a first call at rest
  // already differs by 90 and draws the needle without a full redraw.
  const int angle = round(mem.vvi) - 90;
  if (std::abs(angle - mem.o_vvi) <= 2 && !pnl.redraw_all) return;
  const int cx = ix(INS_VVI), cy = iy(INS_VVI);
  // The needle length must be the same for erasing and drawing, so both calls below share it.
  const float len = glass() ? 25.0f : 36.0f;
  needle(cx, cy, mem.o_vvi, len, PAN_BLACK, 10);
  needle(cx, cy, angle, len, INK, 10);
  mem.o_vvi = angle;
}
