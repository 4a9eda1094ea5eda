// Everything on the panel that does not move: the panel bitmaps, the top strip, the instrument
// faces of the aircraft's layout, the printed airspeed and vertical-speed scales, the engine-gauge
// faces and scales and the fixed part of the ECAM pages. Painting window 0 asks every moving part
// to draw itself again over the fresh faces.
#include <cmath>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "fal.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "shell.h"
#include "usr.h"

namespace {

constexpr int INK = 33;

int ix(int n) { return pnl.ins_x[ins_slot(n)]; }
int iy(int n) { return pnl.ins_y[ins_slot(n)]; }
bool on(int n) { return pnl.ins_on[ins_slot(n)] != 0; }

using panel_os::gauge_x;
using panel_os::gauge_y;

// a(V): the airspeed dial's angle of speed V, within the dial.
int dial_angle(float v) {
  // Written as a negated test so that NaN also becomes 0; a negative speed raised to a fractional
  // power would give NaN.
  if (!(v > 0)) v = 0;
  // Vmin sits at angle 0 and ASpwr bends the scale. With ASpwr 1, Vmin 40 and as_scale 2, a speed
  // of 100 lands at 120 degrees.
  const double a = (std::pow(v, pln.ASpwr) - std::pow(pln.Vmin, pln.ASpwr)) * pnl.as_scale;
  if (!std::isfinite(a)) return 0;
  // The float is bounded before the conversion, since an out-of-range float to int is undefined.
  // The second limit lets a mark run at most 10 degrees below zero and stops it at 340.
  return intlim(static_cast<int>(fltlim(static_cast<float>(a), -1000, 1000)), -10, 340);
}

const char* control_text() {
  // The mean of the three ratios is shown to the nearest ten percent: 1, 1 and 0.4 give 0.8 and
  // read 80%. Anything at or below 0.55 reads 50%.
  const float m = (usr.joy_ratio[0] + usr.joy_ratio[1] + usr.joy_ratio[2]) / 3.0f;
  if (m > 0.95f) return "controls: 100%";
  if (m > 0.85f) return "controls: 90%";
  if (m > 0.75f) return "controls: 80%";
  if (m > 0.65f) return "controls: 70%";
  if (m > 0.55f) return "controls: 60%";
  return "controls: 50%";
}

const char* mode_text() {
  // Damping is rounded to quarters, so 0.3 gives 1.2 and then case 1. The default takes 4 and also
  // any value outside 0 to 3.
  switch (round(usr.damping * 4)) {
    case 0:
      return "mode: realistic";
    case 1:
      return "mode: slightly easy";
    case 2:
      return "mode: somewhat easy";
    case 3:
      return "mode: quite easy";
    default:
      return "mode: very easy";
  }
}

int supp_face(int supptype) {
  // Indexed by supptype; 0 means no face, which panplot tests before drawing. Types 2 and 7 share
  // one bitmap.
  static const int faces[8] = {0, 185, 187, 186, 188, 189, 190, 187};
  return supptype >= 1 && supptype <= 7 ? faces[supptype] : 0;
}

}  // namespace

// ---------------------------------------------------------------- engine-gauge scales

void set_mod(int data, int* tickmod, int* numbmod, int* labelrat) {
  // Each row holds a lower bound, the tick step, the number step and the divisor for printed
  // numbers. The last row whose bound is below data wins, so the bounds must stay in rising order.
  // For 2700 that is the 2500 row: a tick each 100, a number each 500, and 2500 printed as 25.
  // Exactly 2500 still takes the row before.
  static const int rows[13][4] = {{-2147483647, 2, 10, 1}, {100, 5, 20, 1},          {250, 10, 50, 1},
                                  {500, 20, 100, 100},     {1000, 50, 200, 100},      {2500, 100, 500, 100},
                                  {5000, 200, 1000, 100},  {10000, 500, 2000, 100},   {25000, 1000, 5000, 100},
                                  {50000, 2000, 10000, 100}, {100000, 5000, 20000, 1000}, {250000, 10000, 50000, 1000},
                                  {500000, 20000, 100000, 1000}};
  int chosen = 0;
  for (int r = 1; r < 13; r++)
    if (data > rows[r][0]) chosen = r;
  *tickmod = rows[chosen][1];
  *numbmod = rows[chosen][2];
  *labelrat = rows[chosen][3];
}

void init_tickmark(int x, int y, float r1, float r2, int angle, int color) {
  // Angles run clockwise from straight up: sine goes to x and cosine is subtracted from y because
  // y grows downward. At 90 degrees the tick points right.
  const float s = isin(angle), c = icos(angle);
  MACIBM_line(color, x + static_cast<int>(r1 * s), y - static_cast<int>(r1 * c), x + static_cast<int>(r2 * s),
              y - static_cast<int>(r2 * c), 0);
}

void init_entick(int x, int y, int ctr, int val, int phi, int nummod) {
  const int dig = val < 10 ? 1 : (val < 100 ? 2 : 3);
  // A nummod of 0 means a scale without numbers and must be tested before the remainder.
  const bool numbered = nummod != 0 && ctr % nummod == 0;
  if (pln.tape) {
    // On a tape phi is a height in pixels above y, not an angle. Each further digit moves the
    // number 4 pixels left, which keeps the last digits in one column.
    const int delx = dig == 1 ? 0 : (dig == 2 ? -4 : -8);
    MACIBM_line(INK, numbered ? x - 11 : x - 7, y - phi, x - 4, y - phi, 0);
    if (numbered) intnum(x + delx - 15, y - phi - 2, val, dig, INK, 2, 1, 0);
    return;
  }
  const int delx = dig == 1 ? -1 : (dig == 2 ? -3 : -5);
  phi = wrap360(phi);
  init_tickmark(x, y, 22, 23, phi, INK);
  if (numbered)
    intnum(x + round(28 * isin(phi)) + delx, y - round(28 * icos(phi)) - 2, val, dig, INK, 2, 1, 0);
}

void tape_arc(const char* string, int x, int y, int d1, int d2, int del, int labelrat, float conv, int mod) {
  // A dial starts at the bottom, hence the 180 degrees, while a tape starts at its foot with no
  // offset. With conv 0.9 the value 50 falls at 225 degrees on a dial and 45 pixels up on a tape.
  int os = 180, label_x = x + 4, label_y = y + 26;
  if (pln.tape) {
    os = 0;
    label_x = x - 35;
    label_y = y + 2;
    MACIBM_line(INK, x - 4, y, x - 4, y - 100, 0);
  }
  // A step of 0 would keep the loop below from ending, and a labelrat of 0 would divide by zero.
  if (del < 1) del = 1;
  if (labelrat < 1) labelrat = 1;
  for (int c = d1; c <= d2; c += del) init_entick(x, y, c, c / labelrat, round(static_cast<float>(c) * conv + static_cast<float>(os)), mod);
  MACIBM_drstring(INK, label_x, label_y, string, 5);
}

void tape_arc_mark(int color, int x, int y, int r1, int r2, int a1, int a2, int offset) {
  if (pln.tape) {
    // The tape version draws one short line per pixel from a1 to a2 and ignores the radii and the
    // offset. For a dial, callers pass 180 as the offset to match the start angle in tape_arc.
    for (int a = a1; a <= a2; a++) MACIBM_line(color, x - 8, y - a, x - 5, y - a, 0);
    return;
  }
  MACIBM_arc(color, x, y, r1, r2, a1 + offset, a2 + offset);
}

namespace {

void engine_face(int x, int y) {
  if (!pln.ecam) MACIBM_bitmap(x - 38, y - 38, 193);
}

void scale_with_mod(const char* label, int x, int y, float max, float scale) {
  // The steps come from the scale's own maximum, limited first so the conversion to int is
  // defined. A maximum of 0 or less leaves just the mark at 0.
  const int top = static_cast<int>(fltlim(max, 0, 1e7f));
  int tickmod, numbmod, labelrat;
  set_mod(top, &tickmod, &numbmod, &labelrat);
  tape_arc(label, x, y, 0, top, tickmod, labelrat, scale, numbmod);
}

}  // namespace

void init_egt(int x, int y) {
  if (!pln.tape) MACIBM_bitmap(x - 28, y, 194);
}

void init_tac(int x, int y) {
  engine_face(x, y);
  const float k = con.rsctorpm;
  // Turns an angular speed into the same units as the RPM scale drawn at the end, so marks and
  // ticks agree. The result is bounded before it becomes an int.
  auto at = [&](float omega) { return static_cast<int>(fltlim(omega * k * pnl.tac_scale, -1e6f, 1e6f)); };
  if (!pln.is_heli) {
    const int a = at(pln.omegamax);
    tape_arc_mark(18, x, y, 22, 25, a - 4, a + 4, 180);
  } else {
    // A helicopter gets a mark at each end of its green range and a thin arc between them, where
    // other aircraft get a single mark at omegamax.
    const int lo = at(pln.omegamingreen), hi = at(pln.omegamaxgreen);
    tape_arc_mark(18, x, y, 22, 25, lo - 4, lo + 4, 180);
    tape_arc_mark(18, x, y, 22, 25, hi - 4, hi + 4, 180);
    tape_arc_mark(12, x, y, 22, 23, lo, hi, 180);
  }
  scale_with_mod("RPM", x, y, tac_max(), pnl.tac_scale);
}

void init_n1_(int x, int y) {
  engine_face(x, y);
  const int a = round(pnl.n1_scale * 100);
  tape_arc_mark(18, x, y, 22, 25, a - 5, a + 5, 180);
  tape_arc("N1", x, y, 0, 100, 2, 1, pnl.n1_scale, 10);
}

void init_mpr(int x, int y) {
  engine_face(x, y);
  tape_arc("MP", x, y, 0, 30, 1, 1, pnl.mpr_scale, 5);
}

void init_trq(int x, int y) {
  engine_face(x, y);
  scale_with_mod("TRQ", x, y, trq_max(), pnl.trq_scale);
}

void init_ff_(int x, int y) {
  engine_face(x, y);
  scale_with_mod("FF", x, y, ff__max(), pnl.ff_scale);
}

void standard_engine_init() {
  // Tape gauges need one scale for all engines, so a single pass is enough. With dials each engine
  // has its own column, up to four, except on a helicopter, where they share column 0 and the same
  // scale is painted again in place.
  const int count = pln.tape ? 1 : pln.numen;
  for (int e = 0; e < count && e < 4; e++) {
    const int col = pln.is_heli ? 0 : e;
    const int x1 = gauge_x(0, col), x2 = gauge_x(1, col), x3 = gauge_x(2, col);
    const int y1 = gauge_y(0), y2 = gauge_y(1), y3 = gauge_y(2);
    // Outside helicopters the top row gets a face for entype 1 only. For entype 3 updatepanel
    // draws its burn readout at that row.
    if (!pln.is_heli) {
      if (pln.entype == 1) {
        init_egt(x1, y1);
        init_tac(x2, y2);
        if (pln.varpitchEQ) init_mpr(x3, y3);
      } else if (pln.entype == 2) {
        init_tac(x2, y2);
        init_trq(x3, y3);
      } else if (pln.entype == 3) {
        init_n1_(x2, y2);
        init_ff_(x3, y3);
      }
    } else if (pln.entype == 1 || pln.entype == 2) {
      init_tac(x1, y1);
      init_trq(x2, y2);
      if (pln.entype == 1)
        init_mpr(x3, y3);
      else
        init_n1_(x3, y3);
    }
  }
}

void init_ecam() {
  const int x0 = panel_os::engine();
  // Wipes the previous page first, so a page number outside 4 to 8 leaves the area black.
  MACIBM_fillrect(PAN_BLACK, x0 + 647, 291, 150, 126, 0);
  switch (pnl.ecam_page) {
    case 4:
      // The gauge scales are shared with the ordinary panel; engine_face leaves out its bitmaps
      // when pln.ecam is set.
      standard_engine_init();
      break;
    case 5: {
      // These start at 0 and are added to each coordinate below, so they carry just the shift that
      // MACIBM_startsurf3 puts in them. Drawing has to end before MACIBM_finishsurf3.
      int xr = 0, yr = 0;
      MACIBM_startsurf3(x0 + 647, 291, 150, 126, PAN_BLACK, &xr, &yr, 0);
      const int x = x0 + 660 + xr;
      HS_plot_string(x, 300 + yr, 47, "FUEL L:         LB", x + 150, 0);
      HS_plot_string(x, 310 + yr, 47, "FUEL R:         LB", x + 150, 0);
      HS_plot_string(x, 320 + yr, 47, "FUEL TOT:       LB", x + 150, 0);
      const char* flows[4] = {"FF #1:          PPH", "FF #2:          PPH", "FF #3:          PPH",
                              "FF #4:          PPH"};
      // One line per engine, 10 pixels apart: the fourth is at 370, clear of the endurance line at
      // 390.
      for (int e = 0; e < pln.numen && e < 4; e++) HS_plot_string(x, 340 + 10 * e + yr, 47, flows[e], x + 150, 0);
      HS_plot_string(x, 390 + yr, 47, "ENDURANCE:      HR", x + 150, 0);
      HS_plot_string(x, 400 + yr, 47, "RANGE:          NM", x + 150, 0);
      MACIBM_finishsurf3();
      break;
    }
    case 6:
      MACIBM_bitmap(x0 + 648, 300, 196);
      break;
    case 7:
      MACIBM_bitmap(x0 + 648, 300, 197);
      MACIBM_drstring(INK, x0 + 657, 362, "HYD PRS A", 5);
      MACIBM_drstring(INK, x0 + 657, 380, "HYS PRS B", 5);
      break;
    case 8: {
      struct caption {
        const char* text;
        int item;  // -1: always colour 25
      };
      static const caption left[12] = {{"AILERONS", 13},   {"ELEVATORS", 14}, {"RUDDERS", 15},   {"SLATS", 17},
                                       {"FLAP DISAG", 16}, {"THROTTLES", 18}, {"HYD SYSTEM", 22}, {"S.A.S.", 27},
                                       {"ASSYM FLAP", 28}, {"STAB TRIM", 29}, {"T. REVERSE", -1}, {"ANTI-ICE", 34}};
      static const caption right[12] = {{"ENGINE #1", 9},    {"ENGINE #2", 10},   {"ENGINE #3", 11},
                                        {"ENGINE #4", 12},   {"OIL PRES #1", 35}, {"OIL PRES #2", 36},
                                        {"OIL PRES #3", 37}, {"OIL PRES #4", 38}, {nullptr, 0},
                                        {"NOSE GEAR", 19},   {"LEFT GEAR", 20},   {"RIGHT GEAR", 21}};
      // The sign is tested first, so the -1 entry never indexes fal.works. A failed item is
      // written in colour 18.
      auto colour = [](int item) { return item < 0 || fal.works[item] ? 25 : 18; };
      for (int r = 0; r < 12; r++) {
        MACIBM_drstring(colour(left[r].item), x0 + 657, 300 + 10 * r, left[r].text, 5);
        if (right[r].text) MACIBM_drstring(colour(right[r].item), x0 + 727, 300 + 10 * r, right[r].text, 5);
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------- dial scales

void init_as() {
  const int cx = ix(INS_AIRSPEED), cy = iy(INS_AIRSPEED);
  int dotick1, dotick2, dolabel1, dolabel2, brk;
  // Type 2 has finer steps up to 200 and coarser ones above. Other dials set brk to 0 and use one
  // pair of steps chosen by the speed range: a range of 200 gives a tick each 5 and a number each
  // 20.
  if (pln.AStype == 2) {
    brk = 200;
    dotick1 = 5;
    dotick2 = 10;
    dolabel1 = 20;
    dolabel2 = 50;
  } else {
    brk = 0;
    const float range = pln.Vmax - pln.Vmin;
    const int steps[5][2] = {{5, 10}, {5, 20}, {10, 40}, {15, 60}, {25, 75}};
    const int k = range < 150 ? 0 : (range < 300 ? 1 : (range < 500 ? 2 : (range < 600 ? 3 : 4)));
    dotick1 = dotick2 = steps[k][0];
    dolabel1 = dolabel2 = steps[k][1];
  }

  if (pln.entype != 3) {
    if (!pln.is_heli) {
      // This arc lies at radius 36 to 38, inside the next two at 38 to 40, because the speed
      // ranges can overlap. The arcs use the screen centre cx, cy, as they are drawn before the
      // surface is opened.
      MACIBM_arc(INK, cx, cy, 36, 38, dial_angle(pln.Vso), dial_angle(pln.Vfe));
      MACIBM_arc(12, cx, cy, 38, 40, dial_angle(pln.Vs), dial_angle(pln.Vno));
      MACIBM_arc(17, cx, cy, 38, 40, dial_angle(pln.Vno), dial_angle(pln.Vne));
    }
    const int vne = dial_angle(pln.Vne);
    MACIBM_arc(18, cx, cy, 38, 44, vne - 3, vne + 3);
  }

  int x = cx, y = cy;
  MACIBM_startsurf3(cx - 58, cy - 58, 116, 116, PAN_BLACK, &x, &y, 0);
  // The limit of 5000 bounds the loop as well as the conversion, and starting at 0 or above keeps
  // pow away from negative speeds.
  const int v_first = static_cast<int>(fltlim(pln.Vmin, -1, 5000)), v_last = static_cast<int>(fltlim(pln.Vmax, -1, 5000));
  for (int v = intmax2(v_first, 0); v <= v_last; v++) {
    const int tick = v > brk ? dotick2 : dotick1;
    const int label = v > brk ? dolabel2 : dolabel1;
    if (tick < 1 || v % tick != 0) continue;
    // The same curve as dial_angle but without its angle limits, so ticks are not pushed together
    // at the ends of the dial.
    const double raw = (std::pow(static_cast<double>(v), pln.ASpwr) - std::pow(pln.Vmin, pln.ASpwr)) * pnl.as_scale;
    const int angle = std::isfinite(raw) ? round(static_cast<float>(raw)) : 0;
    init_tickmark(x, y, 38, 42, angle, INK);
    // Vmin itself gets no number: with Vmin 40 and numbers each 20, the first one printed is 60.
    if (static_cast<float>(v) > pln.Vmin && label > 0 && v % label == 0) {
      const int lx = x + static_cast<int>(50 * isin(angle)) - 9 + (v < 100 ? 3 : 0);
      const int ly = y - static_cast<int>(50 * icos(angle)) - 3;
      intnum(lx, ly, v, v < 100 ? 2 : 3, INK, -1, 1, 0);
    }
  }
  MACIBM_finishsurf3();
}

void init_vvi() {
  const bool fine_dial = pln.VVItype == 1;
  const int maximum = fine_dial ? 20 : 50;
  const int fine_limit = fine_dial ? 10 : 50, fine_step = fine_dial ? 1 : 2;
  const int coarse = fine_dial ? 5 : 10, number = coarse;
  const int cx = ix(INS_VVI), cy = iy(INS_VVI);
  int x = cx, y = cy;
  MACIBM_startsurf3(cx - 58, cy - 58, 116, 116, PAN_BLACK, &x, &y, 0);
  for (int i = -maximum; i <= maximum; i++) {
    // Zero points left and the scale spreads 160 degrees each way: 0 gives -90, or 270; the top
    // value gives 70 and the bottom one 110. The 40 degrees between those two stay empty.
    const int angle = wrap360(round(-160.0f + 320.0f * static_cast<float>(i + maximum) /
                                                  static_cast<float>(2 * maximum) - 90.0f));
    // On the fine dial each unit has a tick below 10 and each fifth one beyond; the longer coarse
    // ticks are drawn over the short ones.
    if (std::abs(i) < fine_limit && i % fine_step == 0) init_tickmark(x, y, 38, 40, angle, INK);
    if (i % coarse == 0) init_tickmark(x, y, 38, 43, angle, INK);
    if (i % number == 0) {
      // Climb and descent print the same unsigned numbers; the side of the dial tells them apart.
      const int value = std::abs(i);
      intnum(x + static_cast<int>(50 * isin(angle)) - 4, y - static_cast<int>(50 * icos(angle)) - 3, value,
             value > 9 ? 2 : 1, INK, -1, 1, 0);
    }
  }
  MACIBM_finishsurf3();
}

// ---------------------------------------------------------------- the whole panel

void panplot() {
  if (!msc.startup_done || usr.panel_hidden) return;
  MACIBM_startwind(0, 0);
  // Set ahead of the winsup() return, so a paint that stops there still makes updatepanel do a
  // full pass.
  pnl.redraw_all = 1;

  MACIBM_bitmap(0, 247, pln.is_heli ? 129 : 128);
  MACIBM_bitmap(panel_os::radio() + 489, 271, 198);
  if (winsup()) return;

  // The black copy goes first, one pixel up and left, and shows as an edge behind the coloured
  // text.
  MACIBM_drstring(PAN_BLACK, 165, 261, pln.tailnum, 4);
  MACIBM_drstring(17, 166, 262, pln.tailnum, 4);

  MACIBM_bitmap(0, 0, 206);
  MACIBM_drstring(13, 10, 14, control_text(), 4);
  MACIBM_drstring(13, 130, 14, mode_text(), 4);

  if (pln.paneltype == 1) {
    const int faces[8] = {0, 178, 179, 180, 0, 181, 182, 183};
    for (int n : {INS_AIRSPEED, INS_ATTITUDE, INS_ALTIMETER, INS_TURN, INS_HSI, INS_VVI})
      if (on(n)) MACIBM_bitmap(ix(n) - 64, iy(n) - 64, faces[n]);
  }
  if (on(INS_ADF)) MACIBM_bitmap(ix(INS_ADF) - 50, iy(INS_ADF) - 64, 192);
  if (on(INS_SUPP)) {
    // This strip starts 54 pixels below the centre and lies under the chronometer digits, which
    // the driver prints at 65 below. It is drawn even when the type has no face.
    MACIBM_bitmap(ix(INS_SUPP) - 50, iy(INS_SUPP) + 54, 191);
    const int face = supp_face(pln.supptype);
    if (face) MACIBM_bitmap(ix(INS_SUPP) - 50, iy(INS_SUPP) - 64, face);
  }
  if (pln.supptype != 1 && pln.supptype != 7) MACIBM_bitmap(panel_os::radio() + 490, 294, 199);
  if (pln.paneltype == 2) MACIBM_bitmap(ix(INS_GLASS), iy(INS_GLASS), 184);

  if (pln.ecam) {
    MACIBM_bitmap(panel_os::engine() + 644, 288, 195);
    // The display bitmap covers the lower page: draw its fixed part and its live part again.
    init_ecam();
    pnl.redraw_eng = 1;
  } else
    standard_engine_init();

  // The printed scales come after the face bitmaps, which would otherwise cover them.
  if (pln.paneltype == 1) {
    if (on(INS_AIRSPEED)) init_as();
    if (on(INS_VVI)) init_vvi();
  }

  const int w = pln.is_heli ? 85 : 155;
  // The black fill is one pixel larger than the frame on each side. Helicopters get the lower box
  // alone, and a narrower one.
  if (!pln.is_heli) MACIBM_fillrect(PAN_BLACK, panel_os::engine() + 643, 442, w + 2, 70, 0);
  MACIBM_fillrect(PAN_BLACK, panel_os::engine() + 643, 511, w + 2, 70, 0);
  if (!pln.is_heli) MACIBM_framerect(INK, panel_os::engine() + 644, 443, w, 68, 0);
  MACIBM_framerect(INK, panel_os::engine() + 644, 512, w, 68, 0);

  if (pln.retractEQ) MACIBM_bitmap(panel_os::radio() + 608, 520, 160);
  MACIBM_bitmap(panel_os::trim() + 782, 514, 163);
  plottrim();

  // The lever handles over their slots, then every switch, knob and radio window.
  if (pln.slatEQ) init_handle(LEVER_SLAT);
  if (pln.sbrkEQ || pln.fbrkEQ) init_handle(LEVER_SPEEDBRAKE);
  if (pln.varsweepEQ[4] || pln.varsweepEQ[6] || pln.varsweepEQ[8]) {
    init_handle(LEVER_SWEEP);
    plotswee();
  }
  if (pln.vectEQ) {
    init_handle(LEVER_VECTOR);
    plotvect();
  }
  if (pln.flapEQ) {
    init_handle(LEVER_FLAP);
    plotflap();
  }
  if (pln.entype != 0) {
    // The limit keeps the engine index passed to lever_id within 0 to 3.
    const int engines = intlim(pln.numen, 0, 4);
    // With a collective a single handle stands in for all throttles and no propeller handles are
    // drawn; the mixture handles below are set up per engine in both cases.
    if (pln.collectEQ) {
      init_handle(LEVER_THROTTLE);
    } else {
      for (int e = 0; e < engines; e++) init_handle(lever_id(LEVER_THROTTLE, e));
      if (pln.varpitchEQ && (pln.entype == 1 || pln.entype == 2))
        for (int e = 0; e < engines; e++) init_handle(lever_id(LEVER_PROP, e));
    }
    for (int e = 0; e < engines; e++) init_handle(lever_id(LEVER_MIXTURE, e));
  }
  // The point is off the panel. The call comes last so that what it paints lies over the bitmaps
  // and boxes above.
  panclick(-1, -1);
}
