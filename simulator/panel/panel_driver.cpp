// One pass of the cockpit panel per pass of the main loop: the slow status strip, the
// outside-air-temperature marker, the chronometer, the fuel pointer, the gyros, the transponder
// light and every instrument the aircraft carries, in a fixed order. A full redraw (after a paint
// of window 0) lasts exactly one pass.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_offsets.h"
#include "plat_window.h"
#include "pnl.h"
#include "rdo.h"
#include "usr.h"
#include "wth.h"

namespace {

// The status box at (416, 4), 278 x 13.
constexpr int STATUS_X = 416, STATUS_W = 278;

// What the last pass drew, so an unchanged part can be skipped. All fields start at zero: 0 is no
// status code and no marker column, but it is a real reading for the chronometer and the fuel
// pointer, whose first drawing at 0 therefore depends on pnl.redraw_all.
struct driver_memory {
  int mod;
  int old_strcode;
  int old_oat_x;
  int old_chrono;
  int ofuel;
};
driver_memory drv;

// The aircraft file name cut to what fits in the status box.
void fitted_name(char* out, std::size_t cap) {
  std::snprintf(out, cap, "%s", pln.C_file);
  const int room = STATUS_W - 8;
  // Drops characters from the end until the text is at most 270 pixels wide or empty. Text starts
  // at 420, four pixels inside the box, so four stay free on the right too.
  for (std::size_t n = std::strlen(out); n > 0 && plat_text_width(PLAT_FONT_SYSTEM, out) > room; n--) out[n - 1] = 0;
}

void status_strip() {
  const bool second = msc.frames_per_tenth > 0 && msc.frame_ctr % msc.frames_per_tenth == 0 && msc.tenth_ctr == 0;
  if (!second && !pnl.redraw_all) return;
  // The turn runs 1 to 4 and a message can appear only in its own turn; otherwise code 5 shows the
  // aircraft name. With ice as the sole condition the codes go 5, 5, 3, 5. A full redraw also
  // moves the turn on.
  drv.mod++;
  if (drv.mod > 4) drv.mod = 1;
  bool oil_gone = false;
  for (int item = ITEM_OIL; item < ITEM_OIL + 4; item++)
    if (!fal.works[item]) oil_gone = true;
  int code = 5;
  if (drv.mod == 1 && usr.graf_on)
    code = 1;
  else if (drv.mod == 2 && usr.disk_on)
    code = 2;
  else if (drv.mod == 3 && msc.icing > 0)
    code = 3;
  else if (drv.mod == 4 && oil_gone)
    code = 4;
  if (code == drv.old_strcode && !pnl.redraw_all) return;
  drv.old_strcode = code;
  MACIBM_fillrect(PAN_BLACK, STATUS_X, 4, STATUS_W, 13, 0);
  switch (code) {
    case 1:
      MACIBM_drstring(13, 420, 14, "graphics data saving", 4);
      break;
    case 2:
      MACIBM_drstring(13, 420, 14, "disk outfile saving", 4);
      break;
    case 3:
      MACIBM_drstring(38, 420, 14, "picking up ice!", 4);
      break;
    case 4:
      MACIBM_drstring(38, 420, 14, "oil pressure gone!", 4);
      break;
    default: {
      char name[sizeof pln.C_file];
      fitted_name(name, sizeof name);
      MACIBM_drstring(13, 420, 14, name, 4);
      break;
    }
  }
}

void temperature_marker() {
  // Kelvin to Rankine to Fahrenheit: 288.15 K gives 518.67, then 59, and x = 738 + 29 = 767. The
  // limits keep x within 726 to 790, so it never equals the 0 that means nothing drawn yet.
  const int f = round(wth.temp_k * con.dgktodgr - 459.67f);
  const int x = 738 + intlim(f, -25, 105) / 2;
  if (x == drv.old_oat_x && !pnl.redraw_all) return;
  if (drv.old_oat_x != 0) {
    MACIBM_hsvline(PAN_BLACK, drv.old_oat_x, 13, 4);
    MACIBM_hsvline(PAN_BLACK, drv.old_oat_x + 1, 13, 4);
  }
  MACIBM_hsvline(17, x, 13, 4);
  MACIBM_hsvline(17, x + 1, 13, 4);
  drv.old_oat_x = x;
}

void chronometer() {
  if (!pnl.ins_on[ins_slot(INS_SUPP)]) return;
  // Limited before the conversion so that it fits an int; 125 s then prints as 2 and 5.
  const int s = static_cast<int>(fltlim(msc.time_chrono, 0, 5999999));
  if (s == drv.old_chrono && !pnl.redraw_all) return;
  const int x = pnl.ins_x[ins_slot(INS_SUPP)], y = pnl.ins_y[ins_slot(INS_SUPP)];
  intnum(x + 10, y + 65, s / 60, 2, 12, 3, 1, 1);
  intnum(x + 23, y + 65, s % 60, 2, 12, 3, 1, 1);
  drv.old_chrono = s;
}

void fuel_gauge() {
  // Pointer step 0 to 31: half a tank gives 15.5, cut to 15. A capacity of 0.01 or less reads as
  // empty, which avoids dividing by zero.
  const int p = pln.m_fuel > 0.01f ? intlim(static_cast<int>(fltlim(flt.fuel / pln.m_fuel * 31, -1, 40)), 0, 31) : 0;
  if (p == drv.ofuel && !pnl.redraw_all) return;
  fuel_pointer(drv.ofuel, PAN_BLACK);
  fuel_pointer(p, 17);
  drv.ofuel = p;
}

float wrap180(float v) { return fltwrap(v, -180, 180); }

float wrap0_360(float v) {
  const float w = std::fmod(v, 360.0f);
  return w < 0 ? w + 360.0f : w;
}

void gyros() {
  const float t = msc.time_total;
  const bool spin_up = flt.on_ground && pln.entype == 1 && t < 4;
  if (!fal.works[ITEM_VACUUM] || spin_up) {
    const float d = t - fal.vac_fail_time;
    if (d < 180) {
      // w falls from 1 at the failure to 0 after 180 s. At 90 s, r is 0.5 and w 0.25: this pass
      // moves each reading a quarter of the way to its target, which for pitch and roll is off by
      // half of gyro_drift. wrap180 on the difference takes the short way round, so 350 to 10 is
      // +20. After 180 s the readings freeze.
      const float r = d / 180, w = (1 - r) * (1 - r);
      pnl.gyro_the = wrap180(pnl.gyro_the + w * wrap180(flt.the180 + r * fal.gyro_drift[0] - pnl.gyro_the));
      pnl.gyro_phi = wrap180(pnl.gyro_phi + w * wrap180(flt.phi180 + r * fal.gyro_drift[1] - pnl.gyro_phi));
      pnl.gyro_psi = wrap0_360(pnl.gyro_psi + w * wrap180(flt.mag_psi - pnl.gyro_psi));
    }
    if (spin_up) {
      // Replaces all three blended readings. The wobble's size shrinks from 10 degrees at the
      // start to 5 at 2 s and none at 4 s.
      const float fade = 10 * (1 - t / 4);
      pnl.gyro_the = flt.the180 + fade * std::sin(10 * t);
      pnl.gyro_phi = flt.phi180 + fade * std::sin(20 * t);
      pnl.gyro_psi = flt.mag_psi;
    }
    return;
  }
  if (fal.works[ITEM_HORIZON]) {
    pnl.gyro_the = flt.the180;
    pnl.gyro_phi = flt.phi180;
  }
  if (fal.works[ITEM_GYRO_COMPASS]) pnl.gyro_psi = flt.mag_psi;
}

void transponder_light() {
  const float t = msc.time_total;
  int state;
  if (!(pnl.xpdr_off_time > t)) {
    state = 0;
  } else {
    // Distance to the nearer end of the flash, so the light steps up and down again. On at 10.0
    // and off at 10.5: 10.05 gives state 1, 10.1 gives 2, 10.25 gives 3, 10.4 gives 2 and 10.5
    // gives 0.
    const float near = fltmin2(std::fabs(t - pnl.xpdr_on_time), std::fabs(t - pnl.xpdr_off_time));
    state = near <= 0.08f ? 1 : (near <= 0.16f ? 2 : 3);
  }
  if (state == pnl.xpdr_light) return;
  pnl.xpdr_light = state;
  const int colours[4] = {PAN_BLACK, 38, 17, 37};
  MACIBM_fillrect(colours[state], panel_os::radio() + 499, 430, 2, 2, 0);
}

bool shown(int n) { return pnl.ins_on[ins_slot(n)] != 0; }

// The instrument of slot 4 by the aircraft's supplementary type, the GPS or DME readout that goes
// with it, and the glass panel's map.
void supplementary_instrument() {
  const int type = pln.supptype;
  if (shown(INS_SUPP)) {
    // The lower limit of 1 keeps the remainder below from dividing by zero.
    const int every_four_tenths = 4 * intlim(msc.frames_per_tenth, 1, 99);
    switch (type) {
      case 1:
        update_VORandGS(static_cast<int>(rdo.nav_dev[0] * 4), static_cast<int>(rdo.gs_dev[0] * 10));
        break;
      case 2:
        if (msc.frame_ctr % every_four_tenths == 0 || pnl.redraw_all) update_stormscope();
        break;
      case 3:
        update_glass(17, 62, 79);
        break;
      case 4:
        update_radalt();
        break;
      case 5:
        update_vari();
        break;
      case 6:
        if (pnl.radar_on) update_glass(18, 84, 88);
        break;
      case 7:
        update_RMI();
        break;
      default:
        break;
    }
  }
  if (upper_radio_row())
    update_DME();
  else
    update_GPS();
  if (pln.paneltype == 2 && fal.works[ITEM_DISPLAY_RIGHT]) update_glass(16, 180, 222);
}

}  // namespace

void updatepanel() {
  MACIBM_startwind(0, 0);
  status_strip();
  temperature_marker();
  chronometer();
  fuel_gauge();
  gyros();
  transponder_light();
  update_brakes_lamp();

  update_compass();
  update_stall();
  update_morse();
  update_GPWS();

  if (shown(INS_AIRSPEED)) update_airspeed();
  if (shown(INS_ATTITUDE)) update_arthoriz();
  if (shown(INS_ALTIMETER)) update_alt();
  if (shown(INS_TURN)) update_turnslip();
  if (shown(INS_HSI)) {
    update_HSI_DG();
    update_HSI_VOR(static_cast<int>(rdo.nav_dev[1] * 4));
    update_HSI_GS(static_cast<int>(rdo.gs_dev[1] * 11));
  }
  if (shown(INS_VVI)) update_vvi();
  if (shown(INS_ADF)) update_ADF();
  supplementary_instrument();

  if (pln.ecam)
    update_ecam();
  else
    standard_engine_update();
  if (pln.entype == 3)
    for (int e = 0; e < pln.numen && e < 4; e++) update_burn(e, panel_os::gauge_x(0, e), panel_os::gauge_y(0));

  // Cleared last, because the routines above read it; any that ran after the clearing would skip
  // an unchanged reading and leave the fresh face without it.
  pnl.redraw_all = 0;
}
