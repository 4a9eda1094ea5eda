// The click map of the cockpit panel: every switch, knob, button and radio digit that reacts to
// the mouse, except the power-quadrant levers. One body does two jobs: a click at (mx, my) acts on
// the controls under it; the paint pass, panclick(-1, -1) with redraw_all set, draws every control
// that shows a state without changing it. The radio steps wrap each value within its band.
#include <cmath>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "aut.h"
#include "fal.h"
#include "flt.h"
#include "menus.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "usr.h"
#include "windows.h"

namespace {

constexpr int SWITCH_OFF = 150, SWITCH_ON = 151, LIGHT_OFF = 152, LIGHT_ON = 153;
constexpr int ABSENT_FILL = 23;
// The NDB and VOR numbers are compared directly with nav_type, so they must stay equal to the
// table's type numbers.
constexpr int GPS_AIRPORT = 1, GPS_NDB = 2, GPS_VOR = 3;
// This is the highest code, not the count: there are 37 codes, hence the + 1 in every modulus that
// uses it.
constexpr int GPS_LETTERS = 36;  // letter codes 0..36: space, digits, A..Z

// The trim tabs step at most every 0.3 s of simulated time while the button is held.
float trim_timer = 0;

int slot_x(int n) { return pnl.ins_x[ins_slot(n)]; }
int slot_y(int n) { return pnl.ins_y[ins_slot(n)]; }

// The drawing helpers do nothing while the panel cannot be drawn, so a control still changes its
// state and merely goes unpainted.
void bitmap(int x, int y, int id) {
  if (panel_drawable()) MACIBM_bitmap(x, y, id);
}
void fill(int colour, int x, int y, int w, int h) {
  if (panel_drawable()) MACIBM_fillrect(colour, x, y, w, h, 0);
}
void label(int x, int y, const char* text) {
  if (panel_drawable()) MACIBM_drstring(12, x, y, text, 5);
}

// Knob steps grow from 1 to 3 once the button has been held for 2 s.
int knob_step() { return msc.hold_time <= 2 ? 1 : 3; }

// A call repeated by the main loop while the button is held, not the press itself or a key.
bool held_repeat() { return msc.mousedown && msc.hold_time > 0.5f; }

// A switch or button acts on the press (or key) only: the main loop's repeats of a held button
// would flip it every pass. Knobs, digits and trims take the repeats.
bool press() { return !pnl.redraw_all && !held_repeat(); }

// ---------------------------------------------------------------- switch row

// The pause control's label: lit while the flight is paused.
void paused_label() {
  // The label is drawn in the background colour when the flight runs, which erases the lit text.
  if (panel_drawable()) MACIBM_drstring(msc.paused ? 17 : PAN_BLACK, panel_os::switches() + 737, 263, "paused", 4);
}

// box_x1 to box_x2 is the clickable column, and fill_x with fill_w the patch that covers an absent
// switch. The rows are the same for the whole switch row and sit in switch_hit.
struct switch_spec {
  bool present;
  int box_x1, box_x2, bitmap_x, fill_x, fill_w;
};

// The common form of a switch: a click toggles it, the paint pass draws it, an absent one is
// covered in the paint pass.
bool switch_hit(const switch_spec& s, int mx, int my) {
  // An absent switch returns false even in the paint pass, so the caller neither toggles nor draws
  // it.
  if (!s.present) {
    if (pnl.redraw_all) fill(ABSENT_FILL, s.fill_x, 251, s.fill_w, 10);
    return false;
  }
  return intbox(mx, my, s.box_x1, 250, s.box_x2, 270) || pnl.redraw_all;
}

void draw_switch(int x, bool on) { bitmap(x, 257, on ? SWITCH_ON : SWITCH_OFF); }

// A hit and a permitted change are kept apart: switch_hit lets the caller redraw, while click
// guards the change. A held button therefore redraws its switch without flipping it, and the paint
// pass reaches every fitted switch with click false.
void switch_row(int mx, int my) {
  const int s = panel_os::switches();
  const bool click = press();
  const bool hud = pln.HUDtype != 1;

  if (switch_hit({hud, 26, 66, 38, 27, 38}, mx, my)) {
    if (click) pnl.hud_on = !pnl.hud_on;
    draw_switch(38, pnl.hud_on);
  }
  if (switch_hit({pln.HUDtype == 3, 72, 112, 84, 73, 38}, mx, my)) {
    if (click) pnl.hud2_on = !pnl.hud2_on;
    draw_switch(84, pnl.hud2_on);
  }
  if (switch_hit({hud, 118, 133, 123, 119, 14}, mx, my)) {
    if (click) {
      pnl.hud_col_sw = !pnl.hud_col_sw;
      pnl.hud_color = pnl.hud_col_sw ? 57 : 58;
    }
    bitmap(123, 257, pnl.hud_col_sw ? LIGHT_ON : LIGHT_OFF);
  }
  // On a helicopter the hook and chute positions are skipped altogether, so the paint pass does
  // not cover them either.
  if (!pln.is_heli) {
    if (switch_hit({pln.arrestingEQ != 0, s + 544, s + 584, s + 556, s + 545, 38}, mx, my)) {
      if (click) pnl.hook_on = !pnl.hook_on;
      draw_switch(s + 556, pnl.hook_on);
    }
    if (switch_hit({pln.chuteEQ != 0, s + 498, s + 538, s + 510, s + 499, 38}, mx, my)) {
      if (click) pnl.chute_on = !pnl.chute_on;
      draw_switch(s + 510, pnl.chute_on);
    }
  }
  if (switch_hit({pln.antiiceEQ != 0, s + 590, s + 630, s + 602, s + 591, 38}, mx, my)) {
    if (click) pnl.antiice_on = !pnl.antiice_on;
    draw_switch(s + 602, pnl.antiice_on);
  }
  if (switch_hit({pln.jettisonEQ != 0, s + 636, s + 676, s + 648, s + 637, 38}, mx, my)) {
    // This works one way: a second click leaves the load at zero, and the switch shows on for any
    // load of 1 or less.
    if (click) flt.jett_load = 0;
    bitmap(s + 648, 257, flt.jett_load > 1 ? SWITCH_OFF : SWITCH_ON);
  }
  if (switch_hit({pln.jatoEQ != 0, s + 682, s + 722, s + 694, s + 683, 38}, mx, my)) {
    if (click) {
      pnl.jato_on = 1;
      // The switch position is derived from the time used, so taking off 0.1 makes it show on at
      // once: with a duration of 10 the rest is 9.9, a difference of 0.1 against the 0.01
      // tolerance. Each further press takes another 0.1.
      flt.jato_left -= 0.1f;
    }
    const bool unused = std::fabs(flt.jato_left - pln.jatodur) <= 0.01f;
    bitmap(s + 694, 257, unused ? SWITCH_OFF : SWITCH_ON);
  }
  if (intbox(mx, my, s + 730, 250, s + 800, 270) || pnl.redraw_all) {
    if (click) msc.paused = !msc.paused;
    // This also runs in the paint pass, where msc.paused is unchanged but the sound loops are
    // brought into line with it. Repeats of a held button are left out so that the loops are not
    // restarted on every pass.
    if (!held_repeat()) {
      if (msc.paused)
        stop_engine_and_windrain();
      else
        play_engine_and_windrain();
    }
    paused_label();
  }
}

// ---------------------------------------------------------------- autopilot targets

struct target_knob {
  // step, lo and hi are in the shown units, not those of the stored target. The last three fields
  // place and format the number.
  int box_x1, box_x2;
  float step, lo, hi;
  int shown_x, digits, sign;
};

const target_knob ALT_KNOB = {305, 325, 100, 0, 90000, 272, 5, 0};
const target_knob VS_KNOB = {390, 410, 100, -9000, 9000, 360, 4, 1};
const target_knob SPD_KNOB = {475, 495, 10, 0, 900, 445, 4, 0};

// One target through its display units: stepped by `step`, rounded to the knob's step size,
// limited and shown. `to_shown` converts the stored value into the shown units.
void step_target(float* target, float to_shown, const target_knob& k, float step) {
  // A step of 0 still rounds, limits and writes back, so merely showing a target can change its
  // stored value to what the display reads. An altitude at 90000 ft stepped up by 100 is limited
  // to 90000 again.
  float shown = *target * to_shown + step;
  shown = fltlim(fltnear(shown, k.step, 1), k.lo, k.hi);
  if (panel_drawable()) fltnum(k.shown_x, 255, shown, k.digits, 0, 12, 3, k.sign, 1);
  *target = shown / to_shown;
}

void target_knobs(int mx, int my, bool every) {
  // Held repeats are let through here, so a target keeps running while the button is down. With
  // every set, the three targets are shown again without a step, whatever the mouse position.
  const bool click = !pnl.redraw_all && !every;
  const float up = my < 265 ? 1.0f : -1.0f;
  const auto run = [&](float* target, float to_shown, const target_knob& k) {
    const bool hit = intbox(mx, my, k.box_x1, 255, k.box_x2, 275);
    if (!hit && !pnl.redraw_all && !every) return;
    // In the paint pass and the refresh the step is zero, so both go through the same rounding and
    // display as a click.
    step_target(target, to_shown, k, hit && click ? up * k.step : 0.0f);
  };
  run(&aut.alt_des, con.mtrstoft, ALT_KNOB);
  run(&aut.vvi_des, con.msctofpm, VS_KNOB);
  if (!pln.is_heli) run(&aut.spd_des, 1.0f, SPD_KNOB);
}

// ---------------------------------------------------------------- instrument knobs

void instrument_knobs(int mx, int my) {
  const bool click = !pnl.redraw_all;
  const int step = knob_step();

  // The attitude adjustment exists on panel type 1. The upper half of the box lowers it, the lower
  // half raises it, and the middle row changes nothing.
  if (click && pln.paneltype == 1) {
    const int x = slot_x(INS_ATTITUDE), y = slot_y(INS_ATTITUDE);
    if (intbox(mx, my, x + 35, y + 45, x + 70, y + 65)) {
      if (my < y + 55) usr.adi_adjust -= 1;
      if (my > y + 55) usr.adi_adjust += 1;
      usr.adi_adjust = intlim(usr.adi_adjust, -10, 10);
    }
  }

  if (click) {
    // On panel type 2 both knobs sit 27 pixels lower, so the shift goes into y once and the two
    // boxes follow it.
    const int x = slot_x(INS_HSI), y = slot_y(INS_HSI) + (pln.paneltype == 2 ? 27 : 0);
    if (intbox(mx, my, x - 55, y + 40, x - 20, y + 60)) {
      if (mx < x - 37) rdo.obs[1] -= static_cast<float>(step);
      if (mx > x - 37) rdo.obs[1] += static_cast<float>(step);
      rdo.obs[1] = fltwrap(rdo.obs[1], 0, 360);
    }
    if (intbox(mx, my, x + 30, y + 40, x + 65, y + 60)) {
      if (mx < x + 47) rdo.hdg_bug -= step;
      if (mx > x + 47) rdo.hdg_bug += step;
      // The bug is a whole number of degrees and wraps over 0..359, while the course above is a
      // float and wraps over 0..360; both cover one full circle.
      rdo.hdg_bug = intwrap(rdo.hdg_bug, 0, 359);
    }
  }

  const int bx = slot_x(INS_BARO_KNOB), by = slot_y(INS_BARO_KNOB);
  if (intbox(mx, my, bx - 15, by - 15, bx + 15, by + 15) || pnl.redraw_all) {
    const float baro_step = pln.paneltype == 1 ? 0.003f : 0.01f;
    if (click && my < by) pnl.baro_set += baro_step;
    if (click && my > by) pnl.baro_set -= baro_step;
    // The limit is applied in the paint pass too, so a setting from elsewhere is brought into
    // 28..32 before the panel is used.
    pnl.baro_set = fltlim(pnl.baro_set, 28, 32);
  }
}

void glass_map_controls(int mx, int my) {
  if (pln.paneltype != 2) return;
  const int x = slot_x(INS_GLASS), y = slot_y(INS_GLASS);
  if (!intbox(mx, my, x + 200, y + 255, x + 380, y + 275) && !pnl.redraw_all) return;
  // Range and mode change on the press alone, since repeats would run the range to its limit and
  // flicker the toggles. The lights below are redrawn on each hit.
  if (press()) {
    const int dx = mx - x;
    if (intrange(dx, 200, 230)) pnl.efis_range *= 2;
    if (intrange(dx, 230, 260)) pnl.efis_range /= 2;
    if (intrange(dx, 260, 290)) pnl.efis_mode = 1;
    if (intrange(dx, 290, 320)) pnl.efis_mode = 2;
    if (intrange(dx, 320, 350)) pnl.efis_wx = !pnl.efis_wx;
    if (intrange(dx, 350, 380)) pnl.efis_tcas = !pnl.efis_tcas;
  }
  EFIS_light(x + 272, y + 265, pnl.efis_mode == 1);
  EFIS_light(x + 302, y + 265, pnl.efis_mode == 2);
  EFIS_light(x + 332, y + 265, pnl.efis_wx);
  EFIS_light(x + 362, y + 265, pnl.efis_tcas);
  // Limiting after the change makes the ends sticky: from 15 the range doubles to 30, and the next
  // doubling to 60 falls back to 30.
  pnl.efis_range = fltlim(pnl.efis_range, 7.5f, 30);
  pnl.efis_redraw = 1;
}

void ecam_selector(int mx, int my) {
  if (!pln.ecam) return;
  const int e = panel_os::engine();
  const int old_page = pnl.ecam_page;
  if (!pnl.redraw_all && intbox(mx, my, e + 644, 420, e + 800, 440)) {
    const int dx = mx - e;
    for (int page = 4; page <= 8; page++)
      if (intrange(dx, 645 + 30 * (page - 4), 675 + 30 * (page - 4))) pnl.ecam_page = page;
  }
  // Holding the button on the current page ends here, so the fixed page face is not rebuilt on
  // each repeat.
  if (pnl.ecam_page == old_page && !pnl.redraw_all) return;
  // The page face wipes what was shown, so the live part must be drawn anew; update_ecam clears
  // this flag.
  pnl.redraw_eng = 1;
  if (panel_drawable()) init_ecam();
  for (int page = 4; page <= 8; page++) EFIS_light(e + 660 + 30 * (page - 4), 434, pnl.ecam_page == page);
}

void supplementary_knobs(int mx, int my) {
  const bool click = !pnl.redraw_all;
  const int x = slot_x(INS_SUPP), y = slot_y(INS_SUPP);
  const int step = knob_step();

  if (click && pln.supptype == 4 && intbox(mx, my, x - 50, y + 16, x - 20, y + 36)) {
    // The step is chosen from the value before the change. From 590 a click up gives 600 and the
    // next 700, while a click down from 600 goes straight to 500.
    const float dh_step = pnl.dh_set >= 600 ? 100.0f : 10.0f;
    if (mx < x - 35) pnl.dh_set -= dh_step;
    if (mx > x - 35) pnl.dh_set += dh_step;
    pnl.dh_set = fltlim(pnl.dh_set, 0, 2500);
  }
  // This knob turns the other way round from the HSI's course knob.
  if (click && pln.supptype == 1 && intbox(mx, my, x - 45, y + 16, x - 10, y + 36)) {
    if (mx < x - 27) rdo.obs[0] += static_cast<float>(step);
    if (mx > x - 27) rdo.obs[0] -= static_cast<float>(step);
    rdo.obs[0] = fltwrap(rdo.obs[0], 0, 360);
  }
  // The ADF card knob belongs to its own instrument slot and does not depend on the supplementary
  // type. Its left half adds degrees, as on the course knob above.
  if (click && pnl.ins_on[ins_slot(INS_ADF)]) {
    const int ax = slot_x(INS_ADF), ay = slot_y(INS_ADF);
    if (intbox(mx, my, ax - 52, ay + 25, ax - 18, ay + 45)) {
      if (mx < ax - 35) pnl.adf_card += step;
      if (mx > ax - 35) pnl.adf_card -= step;
      pnl.adf_card = intwrap(pnl.adf_card, 0, 359);
    }
  }

  if (pln.supptype == 3) {
    // One column of buttons holds the three modes at the top and the range steps below. The chain
    // tests falling edges in order, so each branch relies on the earlier ones having failed.
    const bool hit = intbox(mx, my, x + 30, y - 51, x + 45, y + 24);
    if (hit && press()) {
      if (my < y - 34)
        pnl.mmap_mode = 0;
      else if (my < y - 20)
        pnl.mmap_mode = 1;
      else if (my < y - 6)
        pnl.mmap_mode = 2;
      else if (my < y + 13)
        pnl.map_range /= 2;
      else
        pnl.map_range *= 2;
      pnl.map_range = fltlim(pnl.map_range, 7.5f, 30);
      pnl.map_redraw = 1;
    }
    if (hit || pnl.redraw_all) {
      bitmap(x + 31, y - 51, pnl.mmap_mode == 0 ? 143 : 142);
      bitmap(x + 31, y - 36, pnl.mmap_mode == 1 ? 145 : 144);
      bitmap(x + 31, y - 21, pnl.mmap_mode == 2 ? 147 : 146);
    }
  }

  if (pln.supptype == 6) {
    const bool hit = intbox(mx, my, x - 47, y + 32, x + 47, y + 53);
    if (hit && press()) {
      if (mx < x - 2) {
        pnl.radar_range *= 2;
      } else if (mx < x + 14) {
        // The strip from x + 14 to x + 30 has no branch: a press there changes nothing but still
        // asks for a redraw.
        pnl.radar_range /= 2;
      } else if (mx > x + 30) {
        pnl.radar_on = !pnl.radar_on;
        // Switching off blanks the picture here at once, instead of leaving the last image on the
        // screen.
        if (!pnl.radar_on) fill(PAN_BLACK, x - 42, y - 56, 85, 89);
      }
      pnl.radar_redraw = 1;
    }
    if (hit || pnl.redraw_all) {
      // The range is limited outside the press branch, so the paint pass also corrects a value
      // that came from elsewhere.
      pnl.radar_range = fltlim(pnl.radar_range, 7.5f, 30);
      bitmap(x - 17, y + 37, LIGHT_OFF);
      bitmap(x - 1, y + 37, LIGHT_OFF);
      bitmap(x + 34, y + 37, pnl.radar_on ? LIGHT_ON : LIGHT_OFF);
    }
  }

  // The two chronometer buttons answer whatever instrument the slot holds. Start and stop needs a
  // fresh press because repeats would toggle it, whereas the reset accepts repeats and holds the
  // time at zero while the button is down.
  if (press() && intbox(mx, my, x - 40, y + 58, x - 15, y + 78)) {
    msc.chrono_on = !msc.chrono_on;
    if (msc.chrono_on) msc.time_chrono += 1;
  }
  if (click && intbox(mx, my, x - 15, y + 58, x + 10, y + 78)) msc.time_chrono = 0;
}

// ---------------------------------------------------------------- radio stack

void ident_and_dme(int mx, int my) {
  const int r = panel_os::radio();
  const bool click = !pnl.redraw_all;
  const bool ident_hit = intbox(mx, my, r + 540, 275, r + 640, 290);
  if (ident_hit || pnl.redraw_all) {
    // Selecting is not a toggle, so held repeats need no guard: they store the same choice again.
    if (click) {
      if (mx < r + 560)
        rdo.ident_sel = 4;
      else if (mx < r + 580)
        rdo.ident_sel = 0;
      else if (mx < r + 600)
        rdo.ident_sel = 1;
      else if (mx < r + 620)
        rdo.ident_sel = 2;
      else
        rdo.ident_sel = 3;
    }
    // This order must match the click chain above, which gives the leftmost 20 pixels to receiver
    // 4 and the next to 0, 1, 2 and 3.
    static const int order[5] = {4, 0, 1, 2, 3};
    for (int k = 0; k < 5; k++) bitmap(r + 545 + 20 * k, 281, rdo.ident_sel == order[k] ? LIGHT_ON : LIGHT_OFF);
  }

  // Without the upper radio row the GPS display occupies this area, so the DME switch must neither
  // draw nor react.
  if (!upper_radio_row()) return;
  if (intbox(mx, my, r + 600, 295, r + 640, 315) || pnl.redraw_all) {
    if (click) rdo.dme_mode = mx >= r + 620 ? 1 : 0;
    bitmap(r + 602, 300, rdo.dme_mode == 0 ? SWITCH_ON : SWITCH_OFF);
    bitmap(r + 620, 300, rdo.dme_mode == 1 ? SWITCH_ON : SWITCH_OFF);
    label(r + 518, 311, "nm");
    label(r + 551, 311, "kt");
    label(r + 578, 311, "min");
  }
}

void radio_stack(int mx, int my) {
  const int r = panel_os::radio();
  struct row_spec {
    bool present;
    int top, split, bottom;
  };
  // Row 0 holds NAV1 and COM1, row 1 NAV2 and COM2. A click above split steps up, one on or below
  // it steps down.
  const row_spec rows[2] = {{upper_radio_row(), 348, 360, 372}, {true, 397, 409, 421}};
  // Whether box x1..x2 of row w takes this call, with the step it gives (0 in the paint pass).
  const auto step_in = [&](int w, int x1, int x2, int size, int* step) {
    const row_spec& row = rows[w];
    if (!row.present) return false;
    // In the paint pass each present box reports a hit with step 0, so the step functions below
    // redraw their windows without moving the value.
    if (pnl.redraw_all) {
      *step = 0;
      return true;
    }
    if (!intbox(mx, my, r + x1, row.top, r + x2, row.bottom)) return false;
    *step = my < row.split ? size : -size;
    return true;
  };
  int step = 0;
  for (int w = 0; w < 2; w++)
    if (step_in(w, 493, 517, 1, &step)) VOLinc(w, 0.1f * static_cast<float>(step));
  for (int w = 0; w < 2; w++) {
    if (step_in(w, 590, 614, 1, &step)) NAVinc(&rdo.nav_mhz[w], w, step);
    // The fraction moves by 5, half a MHz digit's worth of care is not needed: 95 + 5 passes the
    // band end and becomes 0, with no carry into the MHz part.
    if (step_in(w, 614, 638, 5, &step)) HUNinc(&rdo.nav_khz[w], w, step);
  }
  for (int w = 0; w < 2; w++) {
    if (step_in(w, 522, 546, 1, &step)) COMinc(&rdo.com_mhz[w], 2 + w, step);
    if (step_in(w, 546, 570, 5, &step)) HUNinc(&rdo.com_khz[w], 2 + w, step);
  }
}

void adf_and_transponder(int mx, int my) {
  // The ADF digits sit below the ADF instrument and exist only with it, while the four transponder
  // digits further down belong to the radio stack and are handled for every aircraft.
  if (pnl.ins_on[ins_slot(INS_ADF)]) {
    const int x = slot_x(INS_ADF), y = slot_y(INS_ADF);
    for (int k = 0; k < 3; k++) {
      const int x1 = x - 25 + 20 * k;
      if (!intbox(mx, my, x1, y + 58, x1 + 20, y + 82) && !pnl.redraw_all) continue;
      const int step = pnl.redraw_all ? 0 : (my < y + 70 ? 1 : -1);
      ADFinc(&rdo.adf_dig[k], 4, step);
    }
  }
  const int r = panel_os::radio();
  for (int k = 0; k < 4; k++) {
    const int x1 = r + 561 + 20 * k;
    if (!intbox(mx, my, x1, 443, x1 + 20, 463) && !pnl.redraw_all) continue;
    const int step = pnl.redraw_all ? 0 : (my <= 454 ? 1 : -1);
    XPNinc(&rdo.xpdr_dig[k], 6, step);
  }
}

// ---------------------------------------------------------------- GPS

bool gps_entry_of_kind(int n) {
  // Airports have a table of their own; NDBs and VORs share the navaid table, where the type must
  // be compared to tell them apart.
  if (rdo.gps_mode == GPS_AIRPORT) return apt_type[n] == 1;
  return nav_type[n] == rdo.gps_mode;
}

int gps_table_size() { return (rdo.gps_mode == GPS_AIRPORT ? last_airport() : last_navaid()) + 1; }

// Values from preferences or a situation may be stale: keep the GPS inside its tables.
void bound_gps_state() {
  // The mode is corrected first because it decides which table the size below is taken from.
  if (!intrange(rdo.gps_mode, GPS_AIRPORT, GPS_VOR)) rdo.gps_mode = GPS_AIRPORT;
  rdo.gps_cursor = intlim(rdo.gps_cursor, 0, 4);
  for (int& c : rdo.gps_code) c = intlim(c, 0, GPS_LETTERS);
  const int size = gps_table_size();
  // An empty table has size 0, which would give an upper limit of -1; the index is then held at 0
  // instead.
  rdo.gps_index = intlim(rdo.gps_index, 0, intmax2(size - 1, 0));
  const int apts = last_airport(), navs = last_navaid();
  rdo.gps_apt_index = intlim(rdo.gps_apt_index, 0, intmax2(apts, 0));
  rdo.gps_vor_index = intlim(rdo.gps_vor_index, 0, intmax2(navs, 0));
  rdo.gps_ndb_index = intlim(rdo.gps_ndb_index, 0, intmax2(navs, 0));
}

// The identifier of table entry n of the GPS's kind, four characters, blanks after a short one.
void gps_entry_id(int n, char id[4]) {
  const char* source = rdo.gps_mode == GPS_AIRPORT ? apt_id[n] : nav_id[n];
  // The length is bounded because an identifier that fills its field may lack a terminator. The
  // result has none either, so callers must read exactly four characters: SEA becomes S, E, A,
  // blank.
  const std::size_t length = strnlen(source, 4);
  for (std::size_t k = 0; k < 4; k++) id[k] = k < length ? source[k] : ' ';
}

// The identifier the four letter codes spell, terminated after its last letter that is not blank.
void spelt_id(char id[5]) {
  for (int k = 0; k < 4; k++) id[k] = code_to_char(rdo.gps_code[k]);
  id[4] = 0;
  // Trailing blanks are cut, but one between letters stays. Four blanks give an empty string,
  // which gps_controls tests before it searches.
  for (int k = 3; k >= 0 && id[k] == ' '; k--) id[k] = 0;
}

// One turn of the selector knob: step through the table to the next entry of the kind, or step
// the letter under the cursor.
void gps_selector(int direction) {
  int k = 1;
  // After one second the step follows the frame time, about 100 entries per second at any frame
  // rate: a 0.05 s frame gives 5. The lower limit of 1 keeps very short frames moving.
  if (msc.hold_time > 1) k = intlim(static_cast<int>(msc.dt * 100), 1, 100);
  // Cursor 0 means the table entry itself; 1 to 4 name a letter, hence the - 1 in the index below.
  if (rdo.gps_cursor == 0) {
    rdo.gps_index = gps_walk(rdo.gps_index, k * direction);
    pnl.gps_changed = 1;
  } else {
    int& code = rdo.gps_code[rdo.gps_cursor - 1];
    // A C++ remainder keeps the sign of its left side, so the modulus is added and taken again.
    // Stepping back from 0 gives -1, then 36; stepping back 100 gives -26, then 11.
    code = ((code + k * direction) % (GPS_LETTERS + 1) + GPS_LETTERS + 1) % (GPS_LETTERS + 1);
  }
}

void gps_marks(bool draw_cursor, bool draw_kinds) {
  const int r = panel_os::radio();
  if (pnl.redraw_all && panel_drawable()) {
    MACIBM_line(12, r + 548, 320, r + 549, 320, 0);
    MACIBM_line(12, r + 548, 323, r + 549, 323, 0);
    MACIBM_line(12, r + 547, 321, r + 547, 322, 0);
    MACIBM_line(12, r + 550, 321, r + 550, 322, 0);
    label(r + 520, 342, "nm");
    label(r + 561, 342, "kt");
    label(r + 596, 342, "min");
  }
  if (draw_cursor && panel_drawable()) {
    // The first mark belongs to the table position, the other four underline the letters. All five
    // are redrawn, so the mark the cursor has left is painted over in the resting colour.
    static const int at[5][2] = {{499, 314}, {499, 329}, {505, 329}, {511, 329}, {517, 329}};
    for (int f = 0; f < 5; f++)
      MACIBM_line(rdo.gps_cursor == f ? 12 : 14, r + at[f][0], at[f][1], r + at[f][0] + 4, at[f][1], 0);
  }
  if (draw_kinds) {
    bitmap(r + 621, 303, rdo.gps_mode == GPS_AIRPORT ? SWITCH_ON : SWITCH_OFF);
    bitmap(r + 621, 325, rdo.gps_mode == GPS_VOR ? SWITCH_ON : SWITCH_OFF);
    bitmap(r + 621, 347, rdo.gps_mode == GPS_NDB ? SWITCH_ON : SWITCH_OFF);
  }
}

void gps_controls(int mx, int my) {
  if (upper_radio_row()) return;
  const int r = panel_os::radio();
  if (!intbox(mx, my, r + 500, 303, r + 641, 369) && !pnl.redraw_all) return;
  bound_gps_state();
  pnl.gps_redraw = 1;
  // The selector knob must accept held repeats to run through the table, so click is the weak test
  // here; the cursor button further down uses press() instead.
  const bool click = !pnl.redraw_all;

  bool kind_hit = false;
  if (click && intrange(mx, r + 621, r + 641)) {
    // Each button is tied to the index last used with its kind, so going back to a kind returns to
    // its former target.
    const struct {
      int y1, y2, mode, *remembered;
    } kinds[3] = {{303, 325, GPS_AIRPORT, &rdo.gps_apt_index},
                  {325, 347, GPS_VOR, &rdo.gps_vor_index},
                  {347, 369, GPS_NDB, &rdo.gps_ndb_index}};
    for (const auto& kind : kinds) {
      if (!intrange(my, kind.y1, kind.y2)) continue;
      rdo.gps_mode = kind.mode;
      rdo.gps_index = *kind.remembered;
      pnl.gps_changed = 1;
      kind_hit = true;
    }
    // The kind may have changed to another table, so the index has to be fitted to that table
    // before anything reads an entry with it.
    bound_gps_state();
  }
  if (click && intbox(mx, my, r + 536, 349, r + 556, 369)) gps_selector(my < 359 ? -1 : 1);
  bool cursor_hit = false;
  if (press() && intbox(mx, my, r + 593, 349, r + 613, 369)) {
    rdo.gps_cursor = intwrap(rdo.gps_cursor + 1, 0, 4);
    cursor_hit = true;
  }

  // The data flows one way or the other: with the cursor at 0 the target sets the letters,
  // otherwise the letters may set the target.
  if (rdo.gps_cursor == 0) {
    char id[4];
    gps_entry_id(rdo.gps_index, id);
    for (int k = 0; k < 4; k++) rdo.gps_code[k] = char_to_code(id[k]);
  } else {
    // Only a spelt identifier that exists moves the target; the letters shown otherwise stand
    // apart from the target's (see plotnavfrq).
    char id[5];
    spelt_id(id);
    // Starting from the present index means a failed search leaves the target where it is. The
    // inequality test keeps gps_changed for a real change of target.
    int found = rdo.gps_index;
    const int last = rdo.gps_mode == GPS_AIRPORT ? last_airport() : last_navaid();
    if (id[0] && get_index_from_id(id, rdo.gps_mode == GPS_AIRPORT ? 1 : 2, last, &found) &&
        found != rdo.gps_index) {
      rdo.gps_index = found;
      pnl.gps_changed = 1;
    }
  }
  // The index is stored on every call, after both ways of changing it, so the remembered value of
  // the current kind stays up to date.
  if (rdo.gps_mode == GPS_AIRPORT)
    rdo.gps_apt_index = rdo.gps_index;
  else if (rdo.gps_mode == GPS_VOR)
    rdo.gps_vor_index = rdo.gps_index;
  else
    rdo.gps_ndb_index = rdo.gps_index;

  gps_marks(pnl.redraw_all || cursor_hit, pnl.redraw_all || kind_hit);
  plotnavfrq(5);
}

// ---------------------------------------------------------------- autopilot, brakes, trims, gear

void autopilot_buttons(int mx, int my) {
  const int r = panel_os::radio();
  if (!intbox(mx, my, r + 493, 481, r + 640, 512) && !pnl.redraw_all) return;
  if (press()) {
    // Heading, NAV1 and NAV2 exclude one another, and so do altitude, vertical speed and
    // glideslope. Pressing an active button switches it off, and speed is independent of both
    // groups.
    if (mx < r + 517) {
      aut.hdg = !aut.hdg;
      aut.nav1 = aut.nav2 = 0;
    } else if (mx < r + 537) {
      aut.nav1 = !aut.nav1;
      aut.hdg = aut.nav2 = 0;
    } else if (mx < r + 557) {
      aut.nav2 = !aut.nav2;
      aut.hdg = aut.nav1 = 0;
    } else if (mx < r + 580) {
      aut.alt = !aut.alt;
      aut.gls = aut.vvi = 0;
    } else if (mx < r + 600) {
      aut.vvi = !aut.vvi;
      aut.gls = aut.alt = 0;
      // The target takes the present flt.vu, so engaging this mode does not chase an old setting.
      aut.vvi_des = flt.vu;
    } else if (mx < r + 620) {
      aut.gls = !aut.gls;
      aut.alt = aut.vvi = 0;
    } else {
      aut.spd = !aut.spd;
    }
  }
  // The order must match the x positions in at, since one loop index serves both arrays.
  const int modes[7] = {aut.hdg, aut.nav1, aut.nav2, aut.alt, aut.vvi, aut.gls, aut.spd};
  static const int at[7] = {497, 517, 537, 560, 580, 600, 620};
  for (int k = 0; k < 7; k++) otto_button(r + at[k], 481, modes[k]);
  // The vertical-speed target may just have been replaced, so the numbers are shown again here;
  // target_knobs has already run earlier in the same call.
  target_knobs(-1, -1, true);
}

void transponder_ident(int mx, int my) {
  if (pnl.redraw_all) return;
  const int r = panel_os::radio();
  if (intbox(mx, my, r + 535, 426, r + 550, 441) || intbox(mx, my, r + 518, 442, r + 533, 457)) {
    pnl.xpdr_on_time = msc.time_total;
    // The interval ends 5 s after the latest click; a held button keeps moving both times on.
    pnl.xpdr_off_time = msc.time_total + 5;
  }
}

void parking_brake(int mx, int my) {
  const int r = panel_os::radio();
  if (!intbox(mx, my, r + 494, 560, r + 564, 576) && !pnl.redraw_all) return;
  // Any brake setting from 0.01 up counts as set, so a half-applied 0.5 is released to 0 rather
  // than raised to 1.
  if (press()) usr.brakes = usr.brakes >= 0.01f ? 0.0f : 1.0f;
  plotbrakes();
}

void trim_marker(float trim, int top) {
  if (!panel_drawable()) return;
  // The marker travels 14 pixels to either side of the centre: a trim of 0.5 moves it 7 pixels
  // right.
  const int x = panel_os::radio() + 586 + static_cast<int>(trim * 14);
  // The black columns at both ends erase the old marker. A click moves it by at most one pixel, so
  // one column on each side is enough.
  static const int colours[6] = {PAN_BLACK, 37, 17, 17, 38, PAN_BLACK};
  for (int k = 0; k < 6; k++) MACIBM_hsvline(colours[k], x - 3 + k, top, 3);
}

void trim_tabs(int mx, int my) {
  trim_timer += msc.dt;
  // A press or a key acts at once; a held button repeats no faster than every 0.3 s.
  if (trim_timer <= 0.3f && !pnl.redraw_all && held_repeat()) return;
  trim_timer = 0;
  const int r = panel_os::radio();
  // One step is 0.9 pixel of marker travel, about 0.064 of trim, so 16 steps lead from the centre
  // to either limit. The side is chosen by mx alone, and the loop then picks the tab by row.
  const float step = mx < r + 586 ? -0.9f / 14 : 0.9f / 14;
  const struct {
    float* trim;
    int y1, y2, marker_top;
  } tabs[2] = {{&flt.ail_trim, 520, 545, 525}, {&flt.rud_trim, 550, 575, 554}};
  for (const auto& tab : tabs) {
    if (!intbox(mx, my, r + 566, tab.y1, r + 606, tab.y2) && !pnl.redraw_all) continue;
    // The paint pass draws both markers but must leave the trims as they are, because mx is -1
    // there and would count as a step left.
    if (!pnl.redraw_all) *tab.trim = fltlim(*tab.trim + step, -1, 1);
    trim_marker(*tab.trim, tab.marker_top);
  }
}

void gear_handle(int mx, int my) {
  if (!pln.retractEQ) return;
  const int r = panel_os::radio();
  if (!intbox(mx, my, r + 609, 520, r + 640, 576) && !pnl.redraw_all) return;
  const bool click = press();
  if (click) {
    usr.gear_handle = !usr.gear_handle;
    play_buffer(8, 0);
  }
  bitmap(r + 616, 525, usr.gear_handle ? 162 : 161);
  for (int leg = 0; leg < 3; leg++) {
    // Each working leg gets its own random time 3 to 5 s ahead, so the legs do not finish
    // together. A failed leg gets a time so far off that it is not reached in a session. The time
    // is set before the light is updated.
    if (click) usr.gear_time[leg] = fal.works[ITEM_GEAR + leg] ? msc.time_total + fltrand(3, 5) : 9.9e9f;
    update_a_gearlight(leg);
  }
}

}  // namespace

int gps_walk(int index, int step) {
  const int size = gps_table_size();
  // An empty table must leave here, since the modulus below would divide by zero.
  if (size <= 0) return index;
  int n = intlim(index, 0, size - 1);
  for (int tries = 0; tries < size; tries++) {
    // The sum is formed in long long so that a large step cannot overflow, and the double modulus
    // handles steps back: with 10 entries, 1 - 3 gives -2 and then 8.
    n = static_cast<int>(((static_cast<long long>(n) + step) % size + size) % size);
    // Just the entries a whole number of steps away are tested, so a larger step skips entries of
    // the kind in between. If none of those visited matches, the old index is returned.
    if (gps_entry_of_kind(n)) return n;
  }
  return index;
}

bool gps_code_is_target() {
  const int size = gps_table_size();
  // The index is checked before the table is read, and an empty table counts as no match.
  if (!intrange(rdo.gps_index, 0, size - 1)) return false;
  char id[4];
  gps_entry_id(rdo.gps_index, id);
  for (int k = 0; k < 4; k++)
    if (code_to_char(intlim(rdo.gps_code[k], 0, GPS_LETTERS)) != id[k]) return false;
  return true;
}

void panclick(int mx, int my) {
  // A click in the outside view is settled here and does not reach the panel controls. The paint
  // pass comes with (-1, -1), which lies outside this box and goes on to the controls.
  if (intbox(mx, my, 0, 27, 800, 242)) {
    // Mouse flight is a toggle, so a held button would switch it on and off on each pass.
    if (held_repeat()) return;
    if (atc.list_shown)
      plot_atc_options(1);
    else
      msc.mouse_flight = !msc.mouse_flight;
    return;
  }
  if (!winsup() && !held_repeat() && intrange(my, 5, 20)) {
    if (intrange(mx, 0, 125)) handlemenu(411);
    if (intrange(mx, 130, 335)) handlemenu(410);
    if (intrange(mx, 410, 800)) handlemenu(501);
  }
  // Every group is called for each click and tests its own boxes, and the paint pass relies on
  // this to draw them all in one call.
  switch_row(mx, my);
  target_knobs(mx, my, false);
  instrument_knobs(mx, my);
  glass_map_controls(mx, my);
  ecam_selector(mx, my);
  supplementary_knobs(mx, my);
  ident_and_dme(mx, my);
  radio_stack(mx, my);
  adf_and_transponder(mx, my);
  gps_controls(mx, my);
  autopilot_buttons(mx, my);
  transponder_ident(mx, my);
  parking_brake(mx, my);
  trim_tabs(mx, my);
  gear_handle(mx, my);
}

void VOLinc(int w, float inc) {
  if (w < 0 || w > 1) return;
  // The old mark must be erased before the volume changes, because its position follows from the
  // stored value. In the paint pass the value stays and the mark is simply drawn again.
  plotvol(w, 0);
  if (!pnl.redraw_all) rdo.nav_vol[w] = fltlim(rdo.nav_vol[w] + inc, 0, 1);
  plotvol(w, 1);
}

namespace {
// One radio value stepped with a jump to the other end of its band, then its window redrawn.
void step_band(int* in, int index, int inc, int lo, int hi) {
  *in += inc;
  // The value jumps to the other end instead of carrying the excess over: 117 + 1 becomes 108, and
  // 0 - 5 in a 0..95 band becomes 95. With a step of 0 this still pulls a value outside the band
  // into it.
  if (*in > hi) *in = lo;
  if (*in < lo) *in = hi;
  plotnavfrq(index);
}
}  // namespace

void NAVinc(int* in, int index, int inc) { step_band(in, index, inc, 108, 117); }
void COMinc(int* in, int index, int inc) { step_band(in, index, inc, 118, 134); }
void HUNinc(int* in, int index, int inc) { step_band(in, index, inc, 0, 95); }
void ADFinc(int* in, int index, int inc) { step_band(in, index, inc, 0, 9); }
void XPNinc(int* in, int index, int inc) { step_band(in, index, inc, 0, 7); }

void pause_flight() {
  // The flag is set rather than toggled, so calling this on a paused flight leaves it paused. The
  // state and the sound are dealt with before the window test, so the pause holds even when the
  // label cannot be drawn.
  msc.paused = 1;
  stop_engine_and_windrain();
  if (!mnw.up[0] || !panel_drawable()) return;
  MACIBM_startwind(0, 0);
  paused_label();
}
