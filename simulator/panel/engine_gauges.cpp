// The moving parts of the engine instruments: dial needles or tapes for engine speed, N1,
// manifold pressure, torque and fuel flow, the exhaust-temperature pointer, the afterburner word,
// and the ECAM lower display's live pages (engines, fuel, flight controls, hydraulics).
#include <cmath>
#include <cstdlib>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "usr.h"

namespace {

// Sets the size of each per-engine array below; the engine loops stop here even if pln.numen is
// larger.
constexpr int ENGINES = 4;

// The last drawn state of each moving part, so that the next update can skip an unchanged part or
// erase the old one exactly where it stands. The dial fields hold positions in degrees, egt and
// the pointer fields hold pixel columns.
struct gauge_memory {
  int tac[ENGINES], n1[ENGINES], mpr[ENGINES], trq[ENGINES], ff[ENGINES];
  int egt[ENGINES];
  // False until egt holds a real column; the column depends on x, which is known only at the first
  // update_egt.
  bool egt_started[ENGINES];
  int burn[ENGINES];         // -1: never drawn
  int page6_colour[5];       // slats, flaps, speedbrakes, reverser 1, reverser 2; -1 never drawn
  int control_x[3];          // aileron, rudder, elevator pointers
  // The lagged column keeps its fraction here; hyd_drawn is the whole column on the screen.
  // Lagging the integer instead would lose every step smaller than a pixel.
  float hyd_smooth[2];
  int hyd_drawn[2];
  bool ecam_started;
};
gauge_memory gm;

using panel_os::gauge_x;
using panel_os::gauge_y;

// A gauge position from a value that may be huge or not a number: dials wrap anyway, tapes clamp.
int position(float value_times_scale) {
  // This test comes before the limit because converting a NaN to an integer is undefined.
  if (!std::isfinite(value_times_scale)) return 0;
  return round(fltlim(value_times_scale, -180, 540));
}

// The number beside a dial; it appears only on ECAM dials, never with tapes, and digits and
// decimals are ignored when shown is false.
struct readout {
  bool shown;
  int digits, decimals;
};

// The common pattern of the dial and tape gauges.
void move_gauge(int* old, int p, float value, const readout& r, int x, int y, int type) {
  // Dials ignore changes of up to 2 degrees, tapes ignore none. Since *old changes only when
  // something is drawn, slow drift adds up: from 100, a dial stays put at 102 and moves at 103.
  const int threshold = pln.tape ? 0 : 2;
  if (!(std::abs(p - *old) > threshold || pnl.redraw_all || (pln.ecam && pnl.redraw_eng))) return;
  if (pln.tape) {
    tape(x, y, *old, p);
  } else {
    if (pln.ecam && r.shown) {
      const float shown = std::isfinite(value) ? fltlim(value, -99999, 99999) : 0.0f;
      fltnum(x - 7, y + 6, shown, r.digits, r.decimals, 12, 2, 1, 1);
    }
    // The old needle is erased before the new one is drawn; the other way round, black would cut
    // the new needle where the two overlap. Position 0 lies at needle angle 180.
    needle(x, y, *old + 180, 19, PAN_BLACK, type);
    needle(x, y, p + 180, 19, type == 11 ? 27 : 33, type);
  }
  *old = p;
}

// An index out of range falls on the first or last engine instead of outside the arrays.
int engine_index(int en) { return intlim(en, 0, ENGINES - 1); }

}  // namespace

void update_tac(int en, int x, int y, int type) {
  en = engine_index(en);
  const float rpm = flt.eng_speed[en] * con.rsctorpm;
  move_gauge(&gm.tac[en], position(rpm * pnl.tac_scale), rpm, {true, 4, 0}, x, y, type);
}

void update_n1_(int en, int x, int y, int type) {
  en = engine_index(en);
  const float n1 = flt.N1[en];
  move_gauge(&gm.n1[en], position(n1 * pnl.n1_scale), n1, {true, 3, 0}, x, y, type);
}

void update_mpr(int en, int x, int y, int type) {
  en = engine_index(en);
  const float mp = flt.MP[en];
  move_gauge(&gm.mpr[en], position(mp * pnl.mpr_scale), mp, {true, 4, 1}, x, y, type);
}

void update_trq(int en, int x, int y, int type) {
  en = engine_index(en);
  const float ftlb = flt.torque[en] * con.nmtoftlb;
  move_gauge(&gm.trq[en], position(ftlb * pnl.trq_scale), ftlb, {true, 5, 0}, x, y, type);
}

// Works like the other dials but without a number, and with the position limited a second time to
// 0..360, so a huge flow stops after one full turn and a negative one at zero.
void update_ff_(int en, int x, int y, int type) {
  en = engine_index(en);
  const float pph = flt.fuel_flow[en] * con.kgstolbs * 3600.0f;
  const int p = intlim(position(pph * pnl.ff_scale), 0, 360);
  move_gauge(&gm.ff[en], p, pph, {false, 0, 0}, x, y, type);
}

void update_egt(int en, int x, int y) {
  if (pln.tape) return;
  en = engine_index(en);
  // Seeds the old column on the first call, so that the erase below hits this gauge and not column
  // 0.
  if (!gm.egt_started[en]) {
    gm.egt[en] = x;
    gm.egt_started[en] = true;
  }
  // A first-order lag: each call closes the fraction msc.dt of the gap. From 0 towards 1 with a dt
  // of 0.1 it gives 0.1. The state lives in flt, so reset_engine_gauges does not clear it.
  float shown = flt.egt_shown[en] + (flt.egt_rat[en] - flt.egt_shown[en]) * msc.dt;
  if (!std::isfinite(shown)) shown = 0;
  flt.egt_shown[en] = shown;
  // The pointer travels 30 pixels, from x - 8 to x + 22; a shown value of 0.5 lands on x + 7.
  const int p = static_cast<int>(fltlim(static_cast<float>(x - 8) + 30 * shown, static_cast<float>(x - 8),
                                        static_cast<float>(x + 22)));
  if (p == gm.egt[en] && !pnl.redraw_all) return;
  MACIBM_hsvline(PAN_BLACK, gm.egt[en], y + 2, 5);
  MACIBM_hsvline(33, p, y + 2, 5);
  gm.egt[en] = p;
}

void update_burn(int en, int x, int y) {
  // Written as a negated comparison so that a NaN also leaves the gauge out.
  if (!(pln.burnerinc > 0.1f)) return;
  en = engine_index(en);
  int bx = x - 17, by = y + 12;
  // With more than two engines the words move to one row, 40 pixels apart; index 2 starts at 725
  // from the panel's engine origin.
  if (pln.numen > 2) {
    bx = panel_os::engine() + 645 + 40 * en;
    by = 285;
  }
  const int on = flt.burner_on[en] ? 1 : 0;
  if (on == gm.burn[en] && !pnl.redraw_all && !pnl.redraw_eng) return;
  MACIBM_drstring(on ? 17 : PAN_BLACK, bx, by, "BURN", 4);
  gm.burn[en] = on;
}

// Picks the gauges by engine type. On a helicopter every engine uses column 0, so the engines'
// needles share one dial, each with its own memory, and the speed needle is drawn for engine 0
// alone.
void standard_engine_update() {
  for (int e = 0; e < pln.numen && e < ENGINES; e++) {
    const int col = pln.is_heli ? 0 : e;
    const int x1 = gauge_x(0, col), x2 = gauge_x(1, col), x3 = gauge_x(2, col);
    const int y1 = gauge_y(0), y2 = gauge_y(1), y3 = gauge_y(2);
    if (!pln.is_heli) {
      if (pln.entype == 1) {
        update_egt(e, x1, y1);
        update_tac(e, x2, y2, 10);
        if (pln.varpitchEQ) update_mpr(e, x3, y3, 10);
      } else if (pln.entype == 2) {
        update_tac(e, x2, y2, 10);
        update_trq(e, x3, y3, 10);
      } else if (pln.entype == 3) {
        update_n1_(e, x2, y2, 10);
        update_ff_(e, x3, y3, 10);
      }
    } else if (pln.entype == 1 || pln.entype == 2) {
      if (e == 0) update_tac(e, x1, y1, 10);
      update_trq(e, x2, y2, 10);
      if (pln.entype == 1)
        update_mpr(e, x3, y3, 10);
      else
        update_n1_(e, x3, y3, 10);
    }
  }
}

// ---------------------------------------------------------------- ECAM pages

namespace {

// The largest endurance its three-digit readout shows (h).
constexpr double ENDURANCE_FULL = 99.9;

// Each of the first two rows shows half of the total in the third. A fuel of 720 with a flow of
// 0.1 gives 7200 s, so 2.0 h, and at 150 kt a range of 300.
void fuel_page() {
  if (pln.numen < 1 || pln.entype == 0) return;
  const int x = panel_os::engine() + 718;
  // The rows below are those of the numbers' bottom edges; the digits draw down from their top
  // row, so they go one digit height lower to stand on the line of their labels.
  constexpr int DIGIT_HEIGHT = 7;
  auto number = [](int nx, int ny, double value, int digits, int decimals) {
    fltnum(nx, ny + DIGIT_HEIGHT, static_cast<float>(value), digits, decimals, 47, 3, 0, 2);
  };
  const double lbs = con.kgstolbs;
  const double fuel = fltlim(flt.fuel, 0, 1e7f);
  number(x, 293, fuel / 2 * lbs, 6, 0);
  number(x, 303, fuel / 2 * lbs, 6, 0);
  number(x, 313, fuel * lbs, 6, 0);
  double flow = 0;
  for (int e = 0; e < pln.numen && e < ENGINES; e++) {
    // A bad flow counts as zero, so one engine cannot spoil the sum that endurance and range rest
    // on.
    const double f = std::isfinite(flt.fuel_flow[e]) ? fltlim(flt.fuel_flow[e], 0, 1e4f) : 0.0f;
    flow += f;
    number(x, 333 + 10 * e, f * lbs * 3600, 6, 0);
  }
  // With the engines stopped the endurance is unbounded: the readouts stop at their full width.
  const double hours = flow > 1e-9 ? fuel / flow / 3600 : ENDURANCE_FULL;
  const double endurance = hours < ENDURANCE_FULL ? hours : ENDURANCE_FULL;
  const double range = fltlim(static_cast<float>(endurance * flt.v * con.msctokts), 0, 99999);
  number(panel_os::engine() + 734, 383, endurance, 3, 1);
  number(panel_os::engine() + 724, 393, range, 5, 0);
}

// Movement takes precedence over extension; a part at rest and retracted is painted black, which
// hides its mark.
int state_colour(bool moving, bool extended) { return moving ? 17 : (extended ? 13 : PAN_BLACK); }

void controls_page() {
  const int x0 = panel_os::engine();
  // The order here must match places, sizes and page6_colour, which are all read with the same k.
  const int colours[5] = {
      state_colour(std::fabs(flt.slat_now - flt.slat_cmd) >= 0.001f, flt.slat_now >= 0.001f),
      state_colour(flt.flap_detent != flt.flap_req, flt.flap_detent != 0),
      state_colour(false, flt.speedbrake > 0),
      state_colour(false, flt.reverser[0] != 0),
      state_colour(false, flt.reverser[1] != 0),
  };
  struct rect {
    int x, y;
  };
  static const rect places[5][2] = {{{662, 307}, {729, 307}},
                                    {{675, 321}, {726, 321}},
                                    {{675, 314}, {754, 314}},
                                    {{709, 338}, {709, 338}},
                                    {{726, 338}, {726, 338}}};
  static const int sizes[5][2] = {{53, 2}, {43, 4}, {15, 2}, {9, 5}, {9, 5}};
  for (int k = 0; k < 5; k++) {
    if (colours[k] == gm.page6_colour[k] && !pnl.redraw_eng) continue;
    for (const rect& r : places[k]) MACIBM_fillrect(colours[k], x0 + r.x, r.y, sizes[k][0], sizes[k][1], 0);
    gm.page6_colour[k] = colours[k];
  }
  const float commands[3] = {usr.ailn_con, usr.rudd_con, usr.elev_con};
  const int rows[3] = {357, 375, 393};
  for (int k = 0; k < 3; k++) {
    // A command that is not a number centres the pointer. Full deflection is 30 pixels: 0.5 stands
    // at x0 + 760.
    const float c = std::isfinite(commands[k]) ? fltlim(commands[k], -1, 1) : 0.0f;
    const int x = static_cast<int>(static_cast<float>(x0 + 745) + 30 * c);
    if (x == gm.control_x[k] && !pnl.redraw_eng) continue;
    ecam_pointer(gm.control_x[k], rows[k], PAN_BLACK);
    ecam_pointer(x, rows[k], 33);
    gm.control_x[k] = x;
  }
}

void hydraulics_page() {
  const int x0 = panel_os::engine();
  bool pump1 = true, pump2 = true;
  if (pln.entype != 0) {
    pump1 = flt.eng_running[0] != 0;
    // A single engine drives both pumps, so the second array slot is not consulted for it.
    pump2 = (pln.numen == 1 ? flt.eng_running[0] : flt.eng_running[1]) != 0;
  }
  MACIBM_drstring(pump1 ? 25 : 18, x0 + 657, 310, "HYDRAULIC PUMP 1", 5);
  MACIBM_drstring(pump2 ? 25 : 18, x0 + 657, 320, "HYDRAULIC PUMP 2", 5);
  MACIBM_drstring(fal.rat_out ? 17 : 25, x0 + 657, 337, "RAM AIR TURBINE ON", 5);
  const float p = std::isfinite(fal.hyd_press) ? fltlim(fal.hyd_press, 0, 1) : 0.0f;
  // Keeping dt within 0..1 makes the line below a true weighted mean; a long frame reaches the
  // target but cannot overshoot it.
  const float dt = fltlim(msc.dt, 0, 1);
  const int rows[2] = {357, 375};
  for (int k = 0; k < 2; k++) {
    gm.hyd_smooth[k] = (static_cast<float>(x0 + 734) + 53 * p) * dt + (1 - dt) * gm.hyd_smooth[k];
    const int x = static_cast<int>(gm.hyd_smooth[k]);
    if (std::abs(x - gm.hyd_drawn[k]) <= 1 && !pnl.redraw_eng) continue;
    ecam_pointer(gm.hyd_drawn[k], rows[k], PAN_BLACK);
    ecam_pointer(x, rows[k], 33);
    gm.hyd_drawn[k] = x;
  }
}

}  // namespace

void update_ecam() {
  // The rest columns depend on the panel origin, so they are set on the first call after a reset
  // and not in the reset itself.
  if (!gm.ecam_started) {
    for (int& x : gm.control_x) x = panel_os::engine() + 745;
    for (int k = 0; k < 2; k++) {
      gm.hyd_smooth[k] = static_cast<float>(panel_os::engine() + 775);
      gm.hyd_drawn[k] = panel_os::engine() + 775;
    }
    gm.ecam_started = true;
  }
  switch (pnl.ecam_page) {
    case 4:
      standard_engine_update();
      break;
    case 5:
      fuel_page();
      break;
    case 6:
      controls_page();
      break;
    case 7:
      hydraulics_page();
      break;
    default:
      break;
  }
  // Cleared only after the page has been drawn, since the page functions read it to force a
  // repaint. Anything else that needs it, such as update_burn, must run before this point.
  pnl.redraw_eng = 0;
}

void reset_engine_gauges() {
  gm = gauge_memory{};
  // Zero would mean "drawn as off" here, so -1 is needed to make the first update draw.
  for (int& b : gm.burn) b = -1;
  for (int& c : gm.page6_colour) c = -1;
}
