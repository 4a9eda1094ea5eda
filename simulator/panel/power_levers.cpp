// The power quadrant: flap, slat, speedbrake, sweep and thrust-vector levers above; collective or
// throttles, propeller and mixture levers per engine and the pitch-trim wheel below. Dragging
// with the mouse turns a row into a lever setting; each handle is drawn where its setting puts it.
#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "panel_offsets.h"
#include "pnl.h"

namespace {

// A lever's place and travel. top and bottom limit the row of the handle's upper edge, and the top
// row reads 1 while the bottom row reads 0. slot_offset is the column within the handle where the
// slot frame runs, and stored points at the row kept in pnl.
struct lever_geometry {
  int x, width, height, top, bottom, slot_offset;
  int* stored;
};

// Where lever `p` sits and which handle row it keeps; false for an id that names no lever.
bool geometry_of(int p, lever_geometry* g) {
  // Both lookups have to pass: lever_kind checks the last three digits and lever_engine checks the
  // thousands, so an id with too high an engine is refused only by the second.
  const int kind = lever_kind(p), e = lever_engine(p);
  if (kind < 0 || e < 0) return false;
  const int eng = panel_os::engine();
  switch (kind) {
    case LEVER_FLAP: *g = {eng + 650, 29, 8, 446, 500, 13, &pnl.han_flap}; return true;
    case LEVER_SLAT: *g = {eng + 688, 19, 5, 463, 483, 8, &pnl.han_slat}; return true;
    case LEVER_SPEEDBRAKE: *g = {eng + 726, 19, 5, 453, 483, 8, &pnl.han_sbrk}; return true;
    case LEVER_SWEEP: *g = {eng + 766, 25, 9, 460, 499, 11, &pnl.han_sweep}; return true;
    case LEVER_VECTOR: *g = {eng + 769, 23, 9, 446, 499, 10, &pnl.han_vect}; return true;
    case LEVER_THROTTLE:
      *g = {panel_os::throttle() + panel_os::thr_col(e), 14, 14, 515, 563, 5, &pnl.han_thro[e]};
      return true;
    case LEVER_PROP: *g = {eng + panel_os::prop_col(e), 10, 27, 515, 550, 3, &pnl.han_prop[e]}; return true;
    case LEVER_MIXTURE:
      *g = {panel_os::mixture() + panel_os::mix_col(e), 10, 27, 515, 550, 3, &pnl.han_mixt[e]};
      return true;
    default: return false;
  }
}

// A narrow slot frame, 3 pixels wide and 63 rows high, lit from the upper left.
void lever_slot(int x, int top) {
  MACIBM_line(25, x, top, x + 2, top, 0);
  MACIBM_line(25, x, top, x, top + 63, 0);
  MACIBM_line(29, x, top + 63, x + 2, top + 63, 0);
  MACIBM_line(29, x + 2, top, x + 2, top + 63, 0);
}

bool in_column(int mx, int x1, int x2) { return intrange(mx, x1, x2) != 0; }

// Flap detents, and the slats and sweep that follow the flaps on aircraft that do it themselves.
void flap_lever(int my) {
  // Snaps to four detents 18 rows apart. Their readings of 1, 2/3, 1/3 and 0 request 0, 17, 33 and
  // 50.
  const int r = my - 3;
  const int row = r < 455 ? 446 : r <= 473 ? 464 : r <= 491 ? 482 : 500;
  const float v = handle(LEVER_FLAP, row);
  flt.flap_req = round((1 - v) * 50);
  // Flaps up reads 1 and commands 1; the first detent commands the root of 2/3, about 0.82; full
  // flap commands 0.
  if (pln.autosweepEQ) flt.sweep_cmd = std::sqrt(v);
  // The slats have no middle position here: any flap detent but the top one sends them to their
  // bottom row, which commands 1. The call also moves the slat handle.
  if (pln.autoslatEQ) flt.slat_cmd = 1 - handle(LEVER_SLAT, row < 447 ? 463 : 483);
}

// Settings run from -1 at the top row to 2 at the bottom. Without the automatic system, r is
// raised to 467 at least, so the topmost choice left is setting 0.
void speedbrake_lever(int my) {
  int r = my - 2;
  // Only an automatic speedbrake has the armed detent.
  if (!pln.autosbrkEQ && r < 468) r = 467;
  int row = 483, setting = 2;
  if (r < 458) {
    row = 453;
    setting = -1;
  } else if (r <= 468) {
    row = 463;
    setting = 0;
  } else if (r <= 478) {
    row = 473;
    setting = 1;
  }
  flt.speedbrake = setting;
  // Called for the picture only: the setting comes from the detent, so the returned position is
  // dropped.
  handle(LEVER_SPEEDBRAKE, row);
}

void upper_quadrant(int mx, int my) {
  const int e = panel_os::engine();
  if (pln.flapEQ && in_column(mx, e + 650, e + 679)) flap_lever(my);
  if (pln.slatEQ && in_column(mx, e + 688, e + 707)) {
    const int r = my - 2;
    // Three detents, 463, 473 and 483, command 0, 0.5 and 1.
    flt.slat_cmd = 1 - handle(LEVER_SLAT, r < 468 ? 463 : r <= 478 ? 473 : 483);
  }
  if ((pln.sbrkEQ || pln.fbrkEQ) && in_column(mx, e + 726, e + 745)) speedbrake_lever(my);
  const bool sweeps = pln.varsweepEQ[4] || pln.varsweepEQ[6] || pln.varsweepEQ[8];
  // Sweep has no detents, and the mouse row is shifted so the handle is gripped near its middle.
  // When the sweep follows the flaps the lever cannot be dragged.
  if (sweeps && !pln.autosweepEQ && in_column(mx, e + 766, e + 791)) flt.sweep_cmd = 1 - handle(LEVER_SWEEP, my - 4);
  if (pln.vectEQ && in_column(mx, e + 769, e + 792))
    flt.vect_cmd = static_cast<int>((1 - handle(LEVER_VECTOR, my - 4)) * 120);
}

void throttles(int mx, int my) {
  const int t = panel_os::throttle(), engines = intlim(pln.numen, 0, FLT_ENGINES);
  bool selected[FLT_ENGINES] = {};
  bool any = false;
  // A narrow strip of columns in the row takes hold of all the throttles at once.
  const bool all = in_column(mx, t + 668, t + 678);
  for (int e = 0; e < engines; e++) {
    selected[e] = all || in_column(mx, t + panel_os::thr_col(e), t + panel_os::thr_col(e) + 14);
    any = any || selected[e];
  }
  // The reverse gate: the handle stops at idle until the button has been held for a second.
  if (any && pln.revthrustEQ) {
    // Above the gate the hold time is kept at zero, so the second starts only on reaching row 558.
    // That row puts the handle at 551, which reads 0.25, just above the 0.24 where reverse begins.
    if (my < 558) msc.hold_time = 0;
    if (my >= 558 && msc.hold_time < 1) my = 558;
  }
  for (int e = 0; e < engines; e++) {
    if (!selected[e]) continue;
    const float v = handle(lever_id(LEVER_THROTTLE, e), my - 7);
    float s = v;
    flt.burner_on[e] = 0;
    // With an afterburner the top twentieth of the travel is full dry power. Handle rows 516 and
    // 517 give a setting of 1, and only row 515 lights the burner; below that the setting is
    // stretched so 0.95 reads 1.
    if (pln.burnerinc > 1) {
      if (v > 0.95f) {
        s = 1;
        flt.burner_on[e] = my - 7 < 516 ? 1 : 0;
      } else {
        s = v / 0.95f;
      }
    }
    flt.throttle_req[e] = s;
    if (pln.revthrustEQ) {
      // The lowest 24 percent is reverse, and there the request grows as the lever goes down: 0.24
      // asks for 0, 0.12 for half and 0 for full reverse thrust. Above it the rest is rescaled to
      // 0..1.
      flt.reverser[e] = s < 0.24f ? 1 : 0;
      flt.throttle_req[e] = s < 0.24f ? (0.24f - s) / 0.24f : (s - 0.24f) / 0.76f;
    }
  }
  // A failed reverser stays deployed.
  for (int e = 0; e < engines; e++)
    if (!fal.works[ITEM_REVERSER + e]) flt.reverser[e] = 1;
}

void lower_quadrant(int mx, int my) {
  const int t = panel_os::throttle(), engines = intlim(pln.numen, 0, FLT_ENGINES);
  // The collective borrows the first engine's throttle handle, so a collective aircraft never
  // reaches throttles().
  if (pln.collectEQ && in_column(mx, t + 659, t + 687)) {
    const float v = handle(LEVER_THROTTLE, my - 7);
    // The top of the travel gives minimum pitch and the bottom maximum.
    flt.prop_pitch[0] = interp(1, pln.minpitch[0], 0, pln.maxpitch[0], v);
    if (!pln.is_heli) flt.prop_pitch[1] = flt.prop_pitch[0];
  }
  if (!pln.collectEQ && pln.entype != 0) throttles(mx, my);

  const int e0 = panel_os::engine();
  if ((pln.entype == 1 || pln.entype == 2) && pln.varpitchEQ && !pln.collectEQ) {
    // Like the throttles, the strip at these columns moves every engine's lever together.
    const bool all = in_column(mx, e0 + 718, e0 + 724);
    for (int e = 0; e < engines; e++) {
      if (!all && !in_column(mx, e0 + panel_os::prop_col(e), e0 + panel_os::prop_col(e) + 10)) continue;
      // Full up commands omegamax; full down commands omegamingreen, not zero.
      flt.prop_cmd[e] = interp(0, pln.omegamingreen, 1, pln.omegamax, handle(lever_id(LEVER_PROP, e), my - 11));
    }
  }
  if (pln.entype != 0) {
    const int m = panel_os::mixture();
    const bool all = in_column(mx, m + 758, m + 764);
    for (int e = 0; e < engines; e++) {
      if (!all && !in_column(mx, m + panel_os::mix_col(e), m + panel_os::mix_col(e) + 10)) continue;
      flt.mixture[e] = handle(lever_id(LEVER_MIXTURE, e), my - 11);
    }
  }

  const int trim = panel_os::trim();
  if (fal.works[ITEM_PITCH_TRIM] && in_column(mx, trim + 781, trim + 798)) {
    // Holding above row 545 trims negative, below it positive. The step is a tenth of the limit
    // per unit of msc.dt, so the speed does not depend on the frame rate.
    const float d = my < 545 ? -1.0f : 1.0f;
    flt.stab_trim = fltlim(flt.stab_trim + d * msc.dt * pln.hstbtrimmax * 0.1f, -pln.hstbtrimmax, pln.hstbtrimmax);
    plottrim();
  }
}

}  // namespace

// The range test relies on LEVER_SLAT being the lowest lever id and LEVER_FLAP the highest. An id
// of 1000 or more is valid only for a lever that exists per engine.
int lever_kind(int p) {
  const int kind = p % 1000;
  if (p < 0 || kind < LEVER_SLAT || kind > LEVER_FLAP) return -1;
  return p < 1000 || is_engine_lever(kind) ? kind : -1;
}

bool is_engine_lever(int kind) { return kind == LEVER_THROTTLE || kind == LEVER_PROP || kind == LEVER_MIXTURE; }

// Inverse of lever_id: 3000 plus a kind gives engine index 2. An id below 1000 gives 0 without a
// check of its kind, which is left to lever_kind.
int lever_engine(int p) {
  if (p < 0) return -1;
  if (p < 1000) return 0;
  // Engines 2..4 add 2000, 3000, 4000: there is no id with 1000 added.
  const int e = p / 1000 - 1;
  if (e < 1 || e >= FLT_ENGINES || !is_engine_lever(p % 1000)) return -1;
  return e;
}

int lever_id(int kind, int e) { return e <= 0 ? kind : kind + 1000 * (e + 1); }

// Moves a lever's handle to row my, held within its travel, and returns its position, 1 at the top
// and 0 at the bottom. The row is stored even while the panel cannot be drawn, so settings keep
// working and init_handle can show the handle there later.
float handle(int p, int my) {
  // An automatic sweep lever is neither moved nor drawn.
  if (lever_kind(p) == LEVER_SWEEP && pln.autosweepEQ) return 0;
  lever_geometry g{};
  if (!geometry_of(p, &g)) return 0;
  const int row = intlim(my, g.top, g.bottom);
  if (row != *g.stored || pnl.redraw_all) {
    const bool draw = panel_drawable();
    if (draw) {
      // The old row must be read before it is overwritten below, as it tells where to erase.
      const int old = *g.stored;
      MACIBM_fillrect(PAN_BLACK, g.x, old, g.width, g.height, 0);
      // The black rectangle also wipes the slot's two edges behind the handle, so that stretch of
      // them is drawn again.
      if (g.slot_offset > 0) {
        MACIBM_line(25, g.x + g.slot_offset, old, g.x + g.slot_offset, old + g.height, 0);
        MACIBM_line(29, g.x + g.slot_offset + 2, old, g.x + g.slot_offset + 2, old + g.height, 0);
      }
    }
    *g.stored = row;
    if (draw) MACIBM_bitmap(g.x, row, lever_kind(p));
  }
  // For the flap lever, row 464 in 446..500 gives 1 - 18/54, or 2/3.
  return fltlim(interp(static_cast<float>(g.top), 1, static_cast<float>(g.bottom), 0, static_cast<float>(row)), 0, 1);
}

// Paints the lever's slot or scale first, then the handle over it.
void init_handle(int p) {
  lever_geometry g{};
  if (!geometry_of(p, &g)) return;
  if (panel_drawable()) {
    const int eng = panel_os::engine(), e = lever_engine(p);
    switch (lever_kind(p)) {
      // Each slot starts one row above the travel, and its 63 rows end where the handle's lower
      // edge comes at the bottom: 500 + 8 here, 563 + 14 for a throttle.
      case LEVER_FLAP: lever_slot(eng + 663, 445); break;
      case LEVER_SLAT: MACIBM_bitmap(eng + 682, 462, 164); break;
      case LEVER_SPEEDBRAKE: MACIBM_bitmap(eng + 720, 452, pln.autosbrkEQ ? 166 : 165); break;
      case LEVER_SWEEP: MACIBM_bitmap(eng + 764, 445, 167); break;
      case LEVER_VECTOR: MACIBM_bitmap(eng + 754, 445, 168); break;
      case LEVER_THROTTLE: lever_slot(panel_os::throttle() + 5 + panel_os::thr_col(e), 514); break;
      case LEVER_PROP: lever_slot(eng + 3 + panel_os::prop_col(e), 514); break;
      case LEVER_MIXTURE: lever_slot(panel_os::mixture() + 3 + panel_os::mix_col(e), 514); break;
      default: break;
    }
  }
  // Passing the stored row back leaves the setting alone; since the row has not changed, handle()
  // draws it only while pnl.redraw_all is set.
  handle(p, *g.stored);
}

// Entry point for a mouse drag. The lower box reaches from the throttles' offset to the trim
// wheel's, because those sections shift separately.
void enginecondrag(int mx, int my) {
  const int e = panel_os::engine();
  if (!pln.is_heli && intbox(mx, my, e + 645, 444, e + 797, 510)) upper_quadrant(mx, my);
  if (intbox(mx, my, panel_os::throttle() + 645, 513, panel_os::trim() + 797, 579)) lower_quadrant(mx, my);
}
