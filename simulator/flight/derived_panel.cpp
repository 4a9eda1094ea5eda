// Panel, gauge and propeller data of the loaded aircraft.
#include "derived_panel.h"

#include <cmath>
#include <iomanip>

#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "geometry_report.h"
#include "load_plane.h"
#include "pnl.h"

// Places the instruments on the panel and derives dial scales, drawing offsets and propeller disc
// data for the loaded aircraft. build_slot_table turns the instrument locations into slot
// positions in pnl. finish_readin2 then sets the ecam and tape flags and runs the setup steps,
// some of which read those flags, the slot positions and each other's results, so the slot table
// has to be built first. gage_me picks the round full-scale values behind several gauges, and
// propeller_disc_data works on its own, one propeller at a time.
int pan_os[PAN_OS_SIZE];

namespace {

// Locations outside 1..8 count as narrow, which also keeps the lookup within the table.
int half_width(int loc) {
  if (loc < 1 || loc > 8) return 50;
  return wide_instrument(ins_at_loc[loc]) ? 64 : 50;
}

struct slot_position {
  int shown, x, y;
};

// The glass panel's fixed places of slots 0..8; the supplementary instrument and the direction
// finder make room for a helicopter's visibility.
slot_position glass_slot(int slot) {
  static const slot_position slots[9] = {{1, 10, 304},  {1, 92, 355},  {1, 151, 307}, {1, 439, 348}, {0, 65, 496},
                                         {1, 92, 481},  {1, 189, 481}, {1, 439, 496}, {1, 0, 280}};
  // A copy is changed, so hiding slots 3 and 7 for a helicopter does not alter the static table
  // for the next aircraft.
  slot_position p = slots[slot];
  if ((slot == 3 || slot == 7) && pln.is_heli) p.shown = 0;
  return p;
}

// Turns each gauge's range into a factor of travel per unit. Airspeed types other than 1 to 3 keep
// the limits and exponent that pln already holds.
void set_scales() {
  // (c) airspeed dial of 330 degrees.
  if (pln.AStype == 1 || pln.AStype == 3) {
    pln.ASpwr = 1.0f;
    pln.Vmin = pln.vectEQ ? 0.0f : fltnear(pln.Vso - 10.0f, 10.0f, 1);
    pln.Vmax = fltnear(pln.Vne + 10.0f, 10.0f, 1);
  } else if (pln.AStype == 2) {
    // An exponent below 1 spreads the low speeds and squeezes the high ones. Over 60 to 449 the
    // factor is about 116.5, which puts 200 at about 173 degrees of the 330, where an even scale
    // would put it near 119.
    pln.ASpwr = 0.3f;
    pln.Vmin = 60.0f;
    pln.Vmax = 449.0f;
  }
  const double span = std::pow(pln.Vmax, pln.ASpwr) - std::pow(pln.Vmin, pln.ASpwr);
  // A dial whose two ends coincide has no scale; the needle then rests at its low end.
  pnl.as_scale = std::isfinite(span) && span != 0.0 ? static_cast<float>(330.0 / span) : 0.0f;

  // (d) vertical speed.
  if (pln.paneltype == 1) pnl.vvi_scale = con.msctofpm * (pln.VVItype == 2 ? 0.032f : 0.08f);
  if (pln.paneltype == 2) pnl.vvi_scale = con.msctofpm * 0.0225f;

  // (e) engine gauges: tapes of 100, dials of 270.
  const float full = pln.tape ? 100.0f : 270.0f;
  // The full scale is a round number above the aircraft's limit. At 2700 rpm the dial ends at
  // 3000, so a round gauge turns 270 / 3000 = 0.09 degrees per rpm.
  pnl.tac_scale = full / tac_max();
  pnl.n1_scale = full / n1__max();
  pnl.mpr_scale = full / mpr_max();
  pnl.trq_scale = full / trq_max();
  pnl.ff_scale = full / ff__max();
}

void set_panel_offsets() {
  if (pln.is_heli) {
    const int heli[6] = {-490, -101, -171, -115, -180, -180};
    for (int i = 0; i < 6; i++) pan_os[i] = heli[i];
  } else {
    pan_os[0] = pln.radiotype == 1 ? 0 : 156;
    pan_os[1] = pln.radiotype == 1 ? 0 : -155;
    pan_os[2] = 0;
    // Entries 3 to 5 copy entry 1, so it must be set before this line.
    pan_os[3] = pan_os[4] = pan_os[5] = pan_os[1];
  }
}

void set_attitude_members() {
  if (pln.paneltype == 1) {
    pln.ah_top_roll = 0;
    pln.ah_top_prim = 10;
    pln.ah_semidim_flt = 57.5f;
    pln.ah_dim_int = 115;
    pln.ah_bot_roll = 115;
    pln.ah_bot_prim = 105;
    pln.ah_semidim_int = 57;
  } else if (pln.paneltype == 2) {
    pln.ah_top_prim = 0;
    pln.ah_semidim_flt = 52.0f;
    pln.ah_dim_int = 104;
    pln.ah_bot_prim = 104;
    pln.ah_semidim_int = 52;
  }
}

// Fills pan_os from entry 6 on, with a layout that depends on the engine count. The single-engine
// or twin layout and the one for more engines use some of the same entries for different columns,
// so readers must branch on the same count.
void set_engine_columns() {
  static const int columns[4][3][4] = {{{667}, {717}, {757}},
                                       {{660, 674}, {712, 722}, {752, 762}},
                                       {{653, 667, 681}, {707, 717, 727}, {747, 757, 767}},
                                       {{646, 660, 674, 688}, {702, 712, 722, 732}, {742, 752, 762, 772}}};
  const int n = pln.numen;
  // Each of the three rows owns four entries. The third engine in the second row of a three-engine
  // aircraft lands at 6 + 4 + 2 = 12 and gets 727.
  if (n >= 1 && n <= 4)
    for (int row = 0; row < 3; row++)
      for (int e = 0; e < n; e++) pan_os[6 + 4 * row + e] = columns[n - 1][row][e];

  if (n <= 2) {
    for (int row = 0; row < 3; row++) {
      pan_os[18 + 4 * row] = 683;
      pan_os[19 + 4 * row] = 761;
    }
    pan_os[30] = pln.is_heli ? 315 : 272;
    pan_os[31] = pln.is_heli ? 392 : 326 - 3 * (pln.ecam ? 1 : 0);
    pan_os[32] = pln.is_heli ? 469 : 403 - 18 * (pln.ecam ? 1 : 0);
  } else {
    for (int e = 0; e < 4; e++) {
      pan_os[22 + e] = 685 + 10 * e;
      pan_os[26 + e] = 760 + 10 * e;
    }
    pan_os[31] = pan_os[32] = 412;
  }
}

// Ties the bar to slot 5 on panel type 1 and to slot 1 on type 2, so those slot positions must
// already be final. Other panel types leave the bar untouched.
void set_glideslope_bar() {
  if (pln.paneltype == 1) {
    pln.gsx1 = pnl.ins_x[5] - 58;
    pln.gsx2 = pnl.ins_x[5] + 53;
    pln.gsw = 5;
    pln.gsyc = pnl.ins_y[5];
  } else if (pln.paneltype == 2) {
    pln.gsx1 = pnl.ins_x[1] - 58;
    pln.gsx2 = pnl.ins_x[1] + 52;
    pln.gsw = 6;
    pln.gsyc = pnl.ins_y[1];
  } else {
    return;
  }
  pln.gsy1 = pln.gsyc - 2;
  pln.gsy2 = pln.gsyc + 2;
}

// The horizontal extent of the attitude picture per pixel row, from 0 to twice the half width.
void set_clip_tables() {
  if (pln.paneltype != 1 && pln.paneltype != 2) return;
  // The limits keep the row index inside the tables, while the half height below still comes from
  // the unlimited members.
  const int top = intlim(pln.ah_top_prim, 0, PLN_AH_ROWS - 1);
  const int bottom = intlim(pln.ah_bot_prim, 0, PLN_AH_ROWS - 1);
  const float half = static_cast<float>(pln.ah_bot_prim - pln.ah_top_prim) / 2.0f;
  float y = -half;
  for (int c = top; c <= bottom; c++) {
    int x1 = -pln.ah_semidim_int, x2 = pln.ah_semidim_int;
    // y is passed by address and keeps its value between rows, starting at the upper edge. Panel
    // type 2 skips this call, so each of its rows spans the full width.
    if (pln.paneltype == 1) work_down_circle(half, &y, &x1, &x2);
    // Adding the half width moves the origin from the centre to the left edge: with 57, the range
    // -57..57 becomes 0..114.
    pln.ahx1_prim[c] = x1 + pln.ah_semidim_int;
    pln.ahx2_prim[c] = x2 + pln.ah_semidim_int;
  }
  // Only panel type 1 has a separate roll picture; its circle starts again from its own upper
  // edge.
  if (pln.paneltype != 1) return;
  y = -pln.ah_semidim_flt;
  const int roll_top = intlim(pln.ah_top_roll, 0, PLN_AH_ROWS - 1);
  const int roll_bottom = intlim(pln.ah_bot_roll, 0, PLN_AH_ROWS - 1);
  for (int c = roll_top; c <= roll_bottom; c++) {
    int x1 = 0, x2 = 0;
    work_down_circle(pln.ah_semidim_flt, &y, &x1, &x2);
    pln.ahx1_roll[c] = x1 + pln.ah_semidim_int;
    pln.ahx2_roll[c] = x2 + pln.ah_semidim_int;
  }
}

}  // namespace

// Distance between the centres of two neighbours, with one pixel between them: 50 + 50 + 1 = 101
// for two narrow ones, 50 + 64 + 1 = 115 when one is wide.
int ret_ins_sep(int lo, int hi) { return half_width(lo) + half_width(hi) + 1; }

// Lays out two separate rows, locations 1 to 4 on top and 5 to 8 below, each centre following from
// the one to its left. Three narrow instruments stand at 52, 153 and 254.
void build_slot_table() {
  int X[9] = {};
  X[1] = half_width(1) + 2;
  X[5] = half_width(5) + 2;
  for (int loc = 2; loc <= 4; loc++) X[loc] = X[loc - 1] + ret_ins_sep(loc - 1, loc);
  for (int loc = 6; loc <= 8; loc++) X[loc] = X[loc - 1] + ret_ins_sep(loc - 1, loc);

  // A slot no location holds is absent, whatever the aircraft loaded before had there.
  for (int& on : pnl.ins_on) on = 0;
  for (int k = 1; k <= 8; k++) {
    bool placed = false;
    for (int loc = 1; loc <= 8; loc++)
      if (ins_at_loc[loc] == k) placed = true;
    pnl.ins_on[k - 1] = placed ? 1 : 0;
    // Instrument numbers start at 1 and slots at 0. Presence comes from ins_at_loc but the
    // position from loc_of_ins, so the two tables must agree.
    const int L = loc_of_ins[k];
    if (!placed || L < 1 || L > 8) continue;
    pnl.ins_x[k - 1] = X[L];
    pnl.ins_y[k - 1] = L <= 4 ? PANEL_TOP_ROW_Y : PANEL_BOTTOM_ROW_Y;
  }
  if (pln.paneltype == 2)
    for (int slot = 0; slot <= 8; slot++) {
      // The glass panel replaces positions and visibility of slots 0 to 8, whatever the loop above
      // gave them.
      const slot_position p = glass_slot(slot);
      pnl.ins_on[slot] = p.shown;
      pnl.ins_x[slot] = p.x;
      pnl.ins_y[slot] = p.y;
    }
  // The helicopter panel moves right: its right-most column stays empty.
  if (pln.is_heli)
    for (int slot = 0; slot <= 8; slot++) pnl.ins_x[slot] += 155;
  if (pln.paneltype == 1) {
    // Slot 9 hangs on another slot and is set after the helicopter's shift, so it moves along
    // without a shift of its own.
    pnl.ins_x[9] = pnl.ins_x[2] - 35;
    pnl.ins_y[9] = pnl.ins_y[2] + 50;
  } else {
    pnl.ins_x[9] = pnl.ins_x[8] + 175;
    pnl.ins_y[9] = pnl.ins_y[8] + 277;
  }
}

void finish_readin2() {
  // A helicopter with the glass panel gets ecam only with more than two engines. Both flags must
  // be set before the scales and the engine columns, which read them.
  pln.ecam = (pln.paneltype == 2 && !pln.is_heli) || pln.numen > 2 ? 1 : 0;
  pln.tape = pln.numen > 2 ? 1 : 0;
  set_scales();
  set_panel_offsets();
  set_attitude_members();
  set_engine_columns();
  set_glideslope_bar();
  set_clip_tables();
}

// Divides the disc into n rings of equal width, so the outer rings have more area; with a radius
// of 1 and four elements the outermost has about 1.37 of the total 3.14. The inertia is then
// estimated from the blades' size.
void propeller_disc_data(int EN) {
  if (EN < 0 || EN >= PLN_PROPS) return;
  const float R = pln.semilen[EN];
  const int n = pln.els[EN];
  std::ostream& out = report_file();
  out << "\n";
  if (!pln.is_heli)
    out << "The propeller ";
  else if (EN == 0)
    out << "The main rotor ";
  else if (EN == 1)
    out << "The tail rotor ";
  out << "DISC AREA is broken down into rings for propwash distribution as follows:\n";
  for (int el = 0; el < n && el < PLN_ELS; el++) {
    const float r1 = R * static_cast<float>(el) / static_cast<float>(n);
    const float r2 = R * static_cast<float>(el + 1) / static_cast<float>(n);
    pln.ringarea[EN][el] = con.pi * r2 * r2 - con.pi * r1 * r1;
    out << "   element number " << el + 1 << " (lat arm=" << std::setw(5) << std::setprecision(2)
        << get_wing_rarm(EN, el) * con.mtrstoft << " ft):   ring area=" << std::setw(6) << std::setprecision(2)
        << pln.ringarea[EN][el] << " square meters.\n";
  }
  pln.discarea[EN] = con.pi * R * R;
  const float chords = pln.Croot[EN] + pln.Ctip[EN];
  const float blade_area = R * chords * 0.5f;
  // Fifteen percent of the mean chord, since chords is the sum of root and tip.
  const float thickness = chords * 0.15f / 2.0f;
  // The squared 0.7071 R amounts to half of R squared, so the estimate places the blades' mass at
  // that one radius.
  pln.miprop[EN] = blade_area * thickness * 0.75f * 300.0f * pln.numblades[EN] * sqr(0.7071f * R);
}

// Gives the next round number strictly above the whole part of x, with a step that grows with x.
// An input of 100 still uses steps of 10 and gives 110; 2700 uses 500 and gives 3000; exactly 3000
// gives 3500.
int gage_me(float x) {
  // Beyond what the panel can show (or not a number): the largest dial.
  if (!(x < 1.0e9f)) x = 1.0e9f;
  if (x < -1.0e9f) x = -1.0e9f;
  int step = 10;
  const struct {
    float above;
    int step;
  } steps[] = {{100, 20},     {250, 50},     {500, 100},     {1000, 200},    {2500, 500},
               {5000, 1000},  {10000, 2000}, {25000, 5000},  {50000, 10000}, {100000, 20000},
               {250000, 50000}, {500000, 100000}};
  // The limits rise, so the last one that x exceeds decides the step; the rows must stay sorted.
  for (const auto& s : steps)
    if (x > s.above) step = s.step;
  const long long value = static_cast<long long>(x);
  // The next multiple of the step strictly above the whole value.
  long long multiple = value >= 0 ? (value / step + 1) * step : -((-value) / step) * step;
  if (multiple <= value) multiple += step;
  return static_cast<int>(multiple);
}

float tac_max() { return static_cast<float>(gage_me(pln.omegamax * con.rsctorpm)); }
float n1__max() { return 100.0f; }
float mpr_max() { return 30.0f; }
float trq_max() {
  // Torque is power over angular speed, with 0 for a propeller that does not turn. The dial gets a
  // 20 percent margin: 313 foot-pounds become about 375 and the scale ends at 400.
  const float torque = pln.omegamax > 0.0f ? pln.pmax / pln.omegamax * con.nmtoftlb : 0.0f;
  return static_cast<float>(gage_me(torque * 1.2f));
}
float ff__max() {
  float power = pln.pmax;
  // Jets are rated by thrust instead of power, tripled when burnerinc exceeds 1 so that the dial
  // has room for the flow with the burner lit.
  if (pln.entype == ENGINE_JET) power = pln.tmax * (pln.burnerinc > 1.0f ? 3.0f : 1.0f);
  return static_cast<float>(gage_me(burnin_fuel(power) * con.kgstolbs * 3600.0f));
}
