// The small indicators beside the panel's controls: lever position marks, the pitch-trim marker,
// the gear lights, push-button lights, the autopilot buttons, the parking-brake annunciator, the
// NAV volume marks and the digit windows of the radio stack. Each draws straight into window 0 at
// fixed places that follow the panel's section offsets.
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "usr.h"
#include "wth.h"

namespace {

constexpr int DIGIT_COLOUR = 12;
// Letters of a GPS identifier that do not name the target being flown to.
constexpr int UNMATCHED_COLOUR = 38;
constexpr int GPS_NAME_LEN = 19;

int trim_row_drawn = 544;

// A lever's position mark: a black line with a shorter coloured one inside it.
void lever_mark(int x, int y, int black_len, int colour, int colour_len) {
  MACIBM_hsvline(PAN_BLACK, x, y - 1, black_len);
  MACIBM_hsvline(colour, x, y + 1, colour_len);
}

// The navaid or airport table entry the GPS points at, or null when the index lies outside it.
const char* gps_target_name() {
  if (rdo.gps_mode == 1) {
    if (!intrange(rdo.gps_index, 0, last_airport())) return nullptr;
    return apt_name[rdo.gps_index];
  }
  if (!intrange(rdo.gps_index, 0, last_navaid())) return nullptr;
  return nav_name[rdo.gps_index];
}

void plot_gps_window() {
  const int r = panel_os::radio();
  char name[GPS_NAME_LEN + 1] = {};
  if (const char* full = gps_target_name()) std::memcpy(name, full, strnlen(full, GPS_NAME_LEN));
  char letters[5] = {};
  for (int k = 0; k < 4; k++) letters[k] = code_to_char(rdo.gps_code[k]);
  const int colour = gps_code_is_target() ? DIGIT_COLOUR : UNMATCHED_COLOUR;
  MACIBM_fillrect(PAN_BLACK, r + 499, 305, 114, 9, 0);
  MACIBM_drstring(DIGIT_COLOUR, r + 499, 312, name, 5);
  MACIBM_fillrect(PAN_BLACK, r + 499, 320, 23, 9, 0);
  MACIBM_drstring(colour, r + 499, 327, letters, 5);
}

}  // namespace

bool upper_radio_row() { return pln.supptype == 1 || pln.supptype == 7; }

int text_col(int pulse) {
  static const int cycle[10] = {14, 13, 12, 12, 13, 14, 15, 16, 16, 15};
  if (pulse && msc.tenth_ctr >= 0 && msc.tenth_ctr <= 9) return cycle[msc.tenth_ctr];
  return scn.time == 1 && (wth.cloud_type == 0 || scn.abovetops) ? PAN_BLACK : 12;
}

void plotflap() {
  if (!panel_drawable()) return;
  const int y = round(interp(0, 446, 50, 500, static_cast<float>(flt.flap_detent)));
  lever_mark(panel_os::engine() + 649, y, 10, 33, 6);
}

void plotswee() {
  if (!panel_drawable()) return;
  const int y = round(interp(0, 460, 1, 499, flt.sweep_now));
  for (int x : {panel_os::engine() + 765, panel_os::engine() + 792}) lever_mark(x, y, 11, 17, 7);
}

void plotvect() {
  if (!panel_drawable()) return;
  const int y = round(interp(0, 446, 120, 499, pln.vertcant[0]));
  for (int x : {panel_os::engine() + 768, panel_os::engine() + 793}) lever_mark(x, y, 11, 17, 7);
}

void plottrim() {
  const float travel = pln.hstbtrimmax;
  const int y = round(interp(-travel, 524, travel, 564, flt.stab_trim));
  if (!((y != trim_row_drawn && !usr.panel_hidden) || pnl.redraw_all)) return;
  if (!msc.startup_done) return;
  const int x = panel_os::trim() + 787;
  MACIBM_fillrect(PAN_BLACK, x, trim_row_drawn, 5, 4, 0);
  MACIBM_bitmap(x, y, 169);
  trim_row_drawn = y;
}

void update_a_gearlight(int w) {
  if (w < 0 || w > 2 || !panel_drawable()) return;
  int colour = PAN_BLACK;
  if (usr.gear_handle && usr.gear_down[w])
    colour = 12;
  else if (usr.gear_down[w] != usr.gear_handle)
    colour = 18;
  const int r = panel_os::radio();
  static const int at[3][2] = {{622, 558}, {616, 568}, {628, 568}};
  MACIBM_fillrect(colour, r + at[w][0], at[w][1], 4, 4, 0);
}

void EFIS_light(int x, int y, int on) {
  if (!panel_drawable()) return;
  const int highlight = on ? 12 : 15, face = on ? 13 : 16, edge = on ? 14 : 34;
  MACIBM_fillrect(face, x, y, 4, 3, 0);
  MACIBM_line(highlight, x + 1, y + 1, x + 2, y + 1, 0);
  MACIBM_line(edge, x, y + 3, x + 4, y + 3, 0);
  MACIBM_line(edge, x + 4, y, x + 4, y + 3, 0);
}

void otto_button(int x, int y, int on) {
  if (!panel_drawable()) return;
  MACIBM_bitmap(x, y, on ? 149 : 148);
  if (on)
    EFIS_light(x + 7, y + 5, on);
  else
    EFIS_light(x + 9, y + 7, on);
}

namespace {
// The parking brake as its lamp last showed it: -1 before the lamp is first drawn.
int brakes_shown = -1;
bool brakes_set() { return usr.brakes > 0.01f; }
}  // namespace

void plotbrakes() {
  if (!panel_drawable()) return;
  const int r = panel_os::radio();
  const bool set = brakes_set();
  MACIBM_fillrect(set ? 17 : PAN_BLACK, r + 496, 561, 66, 13, 0);
  MACIBM_drstring(set ? 19 : 27, r + 505, 572, "brakes", 4);
  brakes_shown = set ? 1 : 0;
}

void update_brakes_lamp() {
  // Whatever set or released the brake (a start, a situation, a crash, the automatic brakes), and
  // after a repaint that covered the lamp while a window was up.
  if ((brakes_set() ? 1 : 0) != brakes_shown || pnl.redraw_all) plotbrakes();
}

void plotvol(int w, int plot) {
  if (w < 0 || w > 1 || !panel_drawable()) return;
  if (w == 0 && !upper_radio_row()) return;
  const int cx = panel_os::radio() + 506, cy = w == 0 ? 360 : 409;
  const int a = static_cast<int>(fltlim(rdo.nav_vol[w], 0, 1) * 270);
  const int x = cx - static_cast<int>(isin(a) * 4), y = cy + static_cast<int>(icos(a) * 4);
  const int colour = plot ? 37 : 25;
  MACIBM_fillrect(colour, x, y, 1, 2, 0);
}

void plotnavfrq(int w) {
  if (!panel_drawable()) return;
  const int r = panel_os::radio();
  switch (w) {
    case 0:
    case 1: {
      if (w == 0 && !upper_radio_row()) return;
      const int row = w == 0 ? 332 : 381;
      intnum(r + 594, row, rdo.nav_mhz[w] - 100, 2, DIGIT_COLOUR, 4, 2, 1);
      intnum(r + 614, row, rdo.nav_khz[w], 2, DIGIT_COLOUR, 4, 2, 1);
      return;
    }
    case 2:
    case 3: {
      if (w == 2 && !upper_radio_row()) return;
      const int row = w == 2 ? 332 : 381;
      intnum(r + 526, row, rdo.com_mhz[w - 2] - 100, 2, DIGIT_COLOUR, 4, 2, 1);
      intnum(r + 546, row, rdo.com_khz[w - 2], 2, DIGIT_COLOUR, 4, 2, 1);
      return;
    }
    case 4: {
      // Only an aircraft showing an ADF has this window; elsewhere its place belongs to others.
      if (!pnl.ins_on[ins_slot(INS_ADF)]) return;
      const int x = pnl.ins_x[ins_slot(INS_ADF)], y = pnl.ins_y[ins_slot(INS_ADF)] + 45;
      for (int k = 0; k < 3; k++) intnum(x - 13 + 10 * k, y, rdo.adf_dig[k], 1, DIGIT_COLOUR, 4, 2, 1);
      return;
    }
    case 5:
      if (upper_radio_row()) return;
      plot_gps_window();
      return;
    case 6:
      for (int k = 0; k < 4; k++) intnum(r + 565 + 20 * k, 428, rdo.xpdr_dig[k], 1, DIGIT_COLOUR, 3, 2, 1);
      return;
    default:
      return;
  }
}
