// The panel's input entry points in the form the simulator flies with before the cockpit panel's
// own click map and power quadrant are linked in: the same click points and lever columns act on
// the flight state, nothing is drawn. Every definition here is weak, so the panel's win.
#include "panel_calls.h"

#include <cstdio>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "atc.h"
#include "aut.h"
#include "derived_panel.h"
#include "flt.h"
#include "joystick.h"
#include "msc.h"
#include "pnl.h"
#include "usr.h"

namespace {

bool near(int v, int centre, int reach) { return v >= centre - reach && v <= centre + reach; }

void toggle_mode(int* flag, int* other1, int* other2) {
  *flag = !*flag;
  if (other1) *other1 = 0;
  if (other2) *other2 = 0;
}

float throttle_from_row(int row) {
  const float reverse_end = pln.revthrustEQ == 1 ? -0.33f : 0.0f;
  return interp(563, reverse_end, 515, 1, static_cast<float>(row));
}

}  // namespace

[[gnu::weak]] void panclick(int mx, int my) {
  const int b0 = pan_os[0], b2 = pan_os[2];
  // A held button repeats the click every pass: switches act on the press only.
  if (msc.mousedown && msc.hold_time > 0.5f) return;
  // The view area: the ATC option list when it is shown, else mouse flight on or off.
  if (my >= 27 && my <= 242) {
    if (atc.list_shown) plot_atc_options(1);
    else msc.mouse_flight = !msc.mouse_flight;
    return;
  }
  if (near(my, 481, 8)) {
    if (near(mx, b0 + 493, 8) || near(mx, b0 + 516, 8)) toggle_mode(&aut.hdg, &aut.nav1, &aut.nav2);
    else if (near(mx, b0 + 536, 8)) toggle_mode(&aut.nav1, &aut.hdg, &aut.nav2);
    else if (near(mx, b0 + 556, 8)) toggle_mode(&aut.nav2, &aut.hdg, &aut.nav1);
    else if (near(mx, b0 + 579, 8)) toggle_mode(&aut.alt, &aut.vvi, &aut.gls);
    else if (near(mx, b0 + 599, 8)) {
      toggle_mode(&aut.vvi, &aut.alt, &aut.gls);
      if (aut.vvi) aut.vvi_des = flt.vu;
    } else if (near(mx, b0 + 619, 8)) toggle_mode(&aut.gls, &aut.alt, &aut.vvi);
    else if (near(mx, b0 + 639, 8) && !pln.is_heli) toggle_mode(&aut.spd, nullptr, nullptr);
    return;
  }
  if (near(mx, b0 + 494, 6) && near(my, 560, 6)) {
    usr.brakes = usr.brakes > 0 ? 0.0f : 1.0f;
    plotbrakes();
  } else if ((near(mx, b0 + 609, 6) && near(my, 520, 6)) || (near(mx, b0 + 620, 6) && near(my, 540, 6))) {
    usr.gear_handle = !usr.gear_handle;
  } else if (near(mx, b2 + 745, 8) && near(my, 260, 8)) {
    msc.paused = !msc.paused;
  } else if (near(my, 530, 5) && (near(mx, b0 + 580, 4) || near(mx, b0 + 590, 4))) {
    flt.ail_trim = fltlim(flt.ail_trim + (mx > b0 + 585 ? 0.9f : -0.9f) / 14, -1, 1);
    plottrim();
  } else if (near(my, 560, 5) && (near(mx, b0 + 580, 4) || near(mx, b0 + 590, 4))) {
    flt.rud_trim = fltlim(flt.rud_trim + (mx > b0 + 585 ? 0.9f : -0.9f) / 14, -1, 1);
    plottrim();
  }
}

[[gnu::weak]] void enginecondrag(int mx, int my) {
  const int b1 = pan_os[1], b3 = pan_os[3], b5 = pan_os[5];
  if (mx >= b3 + 640 && mx <= b3 + 702 && my >= 508 && my <= 580) {
    const int row = intlim(my - 7, 515, 563);
    for (int e = 0; e < FLT_ENGINES; e++) {
      const int col = b3 + pan_os[6 + e];
      if (near(mx, b3 + 673, 3) || (mx >= col && mx < col + 14)) {
        pnl.han_thro[e] = row;
        flt.throttle_req[e] = throttle_from_row(row);
      }
    }
  } else if (mx >= b1 + 650 && mx < b1 + 679 && my >= 440 && my <= 506) {
    pnl.han_flap = intlim(my, 446, 500);
    flt.flap_req = round(interp(446, 0, 500, 50, static_cast<float>(pnl.han_flap)));
  } else if (mx >= b1 + 726 && mx < b1 + 745 && my >= 448 && my <= 488) {
    handle(171, my);
  } else if (near(mx, b5 + 787, 6) && my >= 510 && my <= 578) {
    const float step = 0.01f * (pln.hstbtrimmax > 0 ? pln.hstbtrimmax : 1.0f);
    flt.stab_trim = fltlim(flt.stab_trim + (my < 544 ? -step : step), -pln.hstbtrimmax, pln.hstbtrimmax);
    plottrim();
  }
}

[[gnu::weak]] float handle(int id, int y) {
  int top = 446, bottom = 500;
  int* stored = &pnl.han_flap;
  switch (id) {
    case 170: top = 463, bottom = 483, stored = &pnl.han_slat; break;
    case 171: top = 453, bottom = 483, stored = &pnl.han_sbrk; break;
    case 172: top = 460, bottom = 499, stored = &pnl.han_sweep; break;
    case 173: top = 446, bottom = 499, stored = &pnl.han_vect; break;
    default: break;
  }
  *stored = intlim(y, top, bottom);
  if (id == 171) flt.speedbrake = *stored <= 458 ? -1 : *stored <= 468 ? 0 : *stored <= 478 ? 1 : 2;
  return fltlim(interp(static_cast<float>(top), 1, static_cast<float>(bottom), 0, static_cast<float>(*stored)), 0, 1);
}

[[gnu::weak]] void plottrim() {}
[[gnu::weak]] void plotbrakes() {}
[[gnu::weak]] void NAVinc(int* in, int, int inc) { *in = intwrap(*in + inc, 108, 117); }
[[gnu::weak]] void COMinc(int* in, int, int inc) { *in = intwrap(*in + inc, 118, 134); }
[[gnu::weak]] void HUNinc(int* in, int, int inc) { *in = intwrap(*in + inc, 0, 95); }
[[gnu::weak]] void ADFinc(int* in, int, int inc) { *in = intwrap(*in + inc, 0, 9); }
[[gnu::weak]] void XPNinc(int* in, int, int inc) { *in = intwrap(*in + inc, 0, 7); }
