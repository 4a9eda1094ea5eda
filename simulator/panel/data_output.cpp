// The data-output groups: their labels, values and digit formats, the three channels' emitters,
// the numbers of the screen and the graph window, and the rows of the data file.
#include "data_output.h"

#include <cmath>
#include <cstring>
#include <iomanip>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc_options.h"
#include "flt.h"
#include "grf.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "region.h"
#include "usr.h"
#include "wth.h"

// A null pointer turns the file output off: the disk channel and dskoutproc then return without
// writing.
std::ostream* data_output_file = &box_file;

namespace {

// The labels as stored; group_label pads each to 39 characters so that reading a column by its
// position never runs past the text.
const char* const LABELS[DATA_GROUPS] = {
    "FREQ /sec",
    "TIME rtio",
    "TIME  sec",
    "DRAT part",
    " RHO sft3",
    "ALPH  deg BETA  deg",
    "HPTH  deg",
    "VPTH  deg",
    "THT1 part THT2 part THT3 part THT4 part",
    "PRP1  rpm PRP2  rpm PRP3  rpm PRP4  rpm",
    "SWP1  deg SWP2  deg HSWP  deg TVEC  deg",
    "ELEV yoke AILN yoke RUDD yoke",
    "ELEV surf AILN surf RUDD surf",
    "TRIM  deg FLAP part SLAT part",
    "GEAR  0/1 WBRK part WBRK part SPBK  0/1",
    "Vtru ktas Vind kias",
    " VVI  fpm",
    "MACH    #",
    "   A ktas",
    "   Q  psf",
    "   M ftlb    L ftlb    N ftlb",
    "Qdot d/ss Pdot d/ss Rdot d/ss",
    "   Q  d/s    P  d/s    R  d/s",
    "PTCH  deg ROLL  deg",
    "HDNG true HDNG  mag MVAR  deg",
    "dist   ft dist   nm",
    " LAT  deg  LON  deg  ALT   ft",
    "   G unit",
    "POWR 1,hp POWR 2,hp POWR 3,hp POWR 4,hp",
    "THST 1,lb THST 2,lb THST 3,lb THST 4,lb",
    "NTRQ ftlb NTRQ ftlb NTRQ ftlb NTRQ ftlb",
    "RPM1  rpm RPM2  rpm RPM3  rpm RPM4  rpm",
    "PTCH  deg PTCH  deg PTCH  deg PTCH  deg",
    "PWSH   kt PWSH   kt PWSH   kt PWSH   kt",
    "MP 1 inhg MP 2 inhg MP 3 inhg MP 4 inhg",
    "N1 1 pcnt N1 2 pcnt N1 3 pcnt N1 4 pcnt",
    "FF 1  rat FF 2  rat FF 3  rat FF 4  rat",
    "LIFT   lb DRAG   lb SIDE   lb",
    "NORM   lb AXIL   lb SIDE   lb",
    "NOSE f,lb LEFT f,lb RIGT f,lb BODY f,lb",
    " L/D  rat",
    "PEF1  rat PEF2  rat PEF3  rat PEF4  rat",
    "AILN  deg AILN  deg",
    "SPLR  deg SPLR  deg",
    "ELEV  deg ELEV  deg",
    "RUDD  deg",
    "DRUD  deg DRUD  deg",
    "CYCL  deg CYCL  deg",
    "PALD   lb FUEL   lb JETI   lb",
    "EMPTY  lb GROS   lb",
    "FF#1 lb/h FF#2 lb/h FF#3 lb/h FF#4 lb/h",
};

// Digits and decimals of each column, written as t.d; 0 for unused columns.
struct format {
  // t counts all digits, decimals included: {4, 1} holds up to 999.9 and {3, 2} up to 9.99. A
  // larger value is drawn in exponent form.
  int t, d;
};
// A row belongs to the label at the same index in LABELS and to the case of that number in
// group_values, so a group added or moved must change in all three places.
const format FORMATS[DATA_GROUPS][4] = {
    {{4, 1}}, {{3, 2}}, {{4, 1}}, {{4, 3}}, {{4, 4}},
    {{4, 1}, {4, 1}}, {{4, 1}}, {{4, 1}},
    {{3, 2}, {3, 2}, {3, 2}, {3, 2}},
    {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
    {{3, 0}, {3, 0}, {3, 0}, {3, 0}},
    {{3, 2}, {3, 2}, {3, 2}}, {{3, 2}, {3, 2}, {3, 2}},
    {{4, 2}, {3, 2}, {3, 2}},
    {{1, 0}, {3, 2}, {3, 2}, {1, 0}},
    {{4, 0}, {4, 0}}, {{4, 0}}, {{4, 2}}, {{3, 0}}, {{4, 0}},
    {{4, 0}, {4, 0}, {4, 0}}, {{3, 0}, {3, 0}, {3, 0}}, {{4, 1}, {4, 1}, {4, 1}},
    {{3, 0}, {3, 0}}, {{3, 0}, {3, 0}, {2, 0}}, {{4, 0}, {4, 0}},
    {{3, 1}, {4, 1}, {4, 0}}, {{3, 1}},
    {{4, 0}, {4, 0}, {4, 0}, {4, 0}}, {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
    {{4, 0}, {4, 0}, {4, 0}, {4, 0}}, {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
    {{2, 0}, {2, 0}, {2, 0}, {2, 0}}, {{3, 0}, {3, 0}, {3, 0}, {3, 0}},
    {{3, 0}, {3, 0}, {3, 0}, {3, 0}}, {{3, 0}, {3, 0}, {3, 0}, {3, 0}},
    {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
    {{4, 0}, {4, 0}, {4, 0}}, {{4, 0}, {4, 0}, {4, 0}}, {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
    {{4, 2}}, {{4, 3}, {4, 3}, {4, 3}, {4, 3}},
    {{3, 1}, {3, 1}}, {{3, 1}, {3, 1}}, {{3, 1}, {3, 1}}, {{3, 1}}, {{3, 1}, {3, 1}}, {{3, 1}, {3, 1}},
    {{4, 0}, {4, 0}, {4, 0}}, {{4, 0}, {4, 0}},
    {{4, 0}, {4, 0}, {4, 0}, {4, 0}},
};

// A NaN is never the marker, since the comparison fails. The emitters can therefore tell an unused
// column, which they skip, from a value that cannot be shown.
bool is_marker(float v, float within) { return std::fabs(v - DATA_MARKER) < within; }

// A quotient, or NaN (shown as a dash) when the divisor is too small to give a meaningful one.
float quotient(float num, float den) {
  constexpr float SMALLEST_DIVISOR = 1e-6f;
  if (!(std::fabs(den) > SMALLEST_DIVISOR)) return NAN;
  return num / den;
}

// 350 becomes -10 and 270 becomes -90, so a small bank to the other side reads as a small negative
// number.
float wrap180(float a) {
  if (!std::isfinite(a)) return a;
  return static_cast<float>(std::remainder(static_cast<double>(a), 360.0));
}

// Reads four entries whatever the number of engines, so per_engine must hold at least four.
void engine_values(const float* per_engine, float factor, float add, float v[4]) {
  for (int e = 0; e < 4; e++) v[e] = per_engine[e] * factor + add;
}

// Column k's name (0) or unit (1) as four characters and a NUL.
void column_text(const char* label, int k, int unit, char out[5]) {
  // A column is ten characters wide: four of name, a space, four of unit, a space. In "ALPH  deg
  // BETA  deg" column 1 has its name at 10 and its unit at 15. The unit of column 3 ends at
  // character 39, so the label must be padded to that length.
  std::memcpy(out, label + 10 * k + 5 * unit, 4);
  out[4] = 0;
}

bool name_is_blank(const char* label, int k) {
  for (int c = 0; c < 4; c++)
    if (label[10 * k + c] != ' ') return false;
  return true;
}

// The screen slot's place: left column for slots 0..4, right for 5..9.
int screen_x(int slot) { return slot < 5 ? 0 : 665; }
// Rows are 40 pixels apart and start again in the right column: slot 7 is the third row there, at
// y 110.
int screen_y(int slot) { return 30 + 40 * (slot % 5); }

void draw_dash(int x, int y, int color) { MACIBM_hshline(color, x, y + 3, 6); }

// The reported failure of a data-file write: once per run.
bool data_file_failure_told = false;

}  // namespace

// ---------------------------------------------------------------- groups

void group_label(int index, char out[DATA_LABEL_LEN + 1]) {
  // Filled with spaces first, so an index out of range gives a blank label whose columns are all
  // skipped, and a short label gets its padding.
  std::memset(out, ' ', DATA_LABEL_LEN);
  out[DATA_LABEL_LEN] = 0;
  if (index < 0 || index >= DATA_GROUPS) return;
  const size_t n = std::strlen(LABELS[index]);
  std::memcpy(out, LABELS[index], n < DATA_LABEL_LEN ? n : DATA_LABEL_LEN);
}

void set_dig_dec(int en, int* t1, int* t2, int* t3, int* t4, int* d1, int* d2, int* d3, int* d4) {
  int* t[4] = {t1, t2, t3, t4};
  int* d[4] = {d1, d2, d3, d4};
  for (int k = 0; k < 4; k++) {
    // An unknown group gives 0 digits and 0 decimals; REALTIME_fltnum raises the digits to 1. A
    // caller may pass null for any result it does not need.
    const format f = en >= 0 && en < DATA_GROUPS ? FORMATS[en][k] : format{0, 0};
    if (t[k]) *t[k] = f.t;
    if (d[k]) *d[k] = f.d;
  }
}

void group_values(int index, float v[4]) {
  // Columns that the group does not fill keep the marker, which tells the emitters to leave them
  // out.
  for (int k = 0; k < 4; k++) v[k] = DATA_MARKER;
  const float lbs = con.kgstolbs, newton_lbs = con.ntntolbs, ftlb = con.nmtoftlb;
  switch (index) {
    // With a time step of zero the quotient is NaN, so the frame rate shows as a dash instead of
    // infinity.
    case 0: v[0] = quotient(1, msc.dt); break;
    case 1: v[0] = msc.time_ratio; break;
    case 2: v[0] = msc.time_total; break;
    case 3: v[0] = wth.rho_ratio; break;
    case 4: v[0] = wth.rho * con.medtoend; break;
    case 5: v[0] = flt.alpha; v[1] = flt.beta; break;
    case 6: v[0] = flt.hpath; break;
    case 7: v[0] = wrap180(flt.vpath); break;
    // The added 0.005 is half of the last digit shown, because REALTIME_fltnum cuts off instead of
    // rounding. A throttle stored as 0.28999999 would otherwise read 0.28; with it 0.29 appears.
    case 8: engine_values(flt.throttle, 1, 0.005f, v); break;
    case 9: engine_values(flt.eng_speed, con.rsctorpm, 0, v); break;
    case 10:
      v[0] = static_cast<float>(pln.sweepnow[PART_WING_L]);
      v[1] = static_cast<float>(pln.sweepnow[PART_WING2_L]);
      v[2] = static_cast<float>(pln.sweepnow[PART_STAB_L]);
      v[3] = pln.vertcant[0];
      break;
    case 11: v[0] = usr.joy_ptch; v[1] = usr.joy_roll; v[2] = usr.joy_hdng; break;
    case 12: v[0] = usr.elev_con; v[1] = usr.ailn_con; v[2] = usr.rudd_con; break;
    case 13: v[0] = flt.stab_trim; v[1] = static_cast<float>(flt.flap_detent) * 0.02f; v[2] = flt.slat_now; break;
    case 14:
      v[0] = static_cast<float>(usr.gear_handle);
      v[1] = usr.toe_brakes[0];
      v[2] = usr.toe_brakes[1];
      v[3] = static_cast<float>(flt.speedbrake);
      break;
    case 15: v[0] = flt.tas * con.msctokts; v[1] = flt.kias; break;
    case 16: v[0] = flt.vu * con.msctofpm; break;
    case 17: v[0] = quotient(flt.tas, wth.sound_speed); break;
    case 18: v[0] = wth.sound_speed * con.msctokts; break;
    case 19: v[0] = flt.qbar * con.meptoenp; break;
    case 20: v[0] = flt.M * ftlb; v[1] = flt.L * ftlb; v[2] = flt.N * ftlb; break;
    case 21: v[0] = flt.Qdot; v[1] = flt.Pdot; v[2] = flt.Rdot; break;
    case 22: v[0] = flt.Q; v[1] = flt.P; v[2] = flt.R; break;
    case 23: v[0] = wrap180(flt.the); v[1] = wrap180(flt.phi); break;
    case 24:
      v[0] = static_cast<float>(flt.psi_int);
      v[1] = static_cast<float>(flt.mag_psi_int);
      v[2] = static_cast<float>(geo.mag_var);
      break;
    case 25: v[0] = flt.dist_air * con.mtrstoft; v[1] = flt.dist_air * con.mtrstonm; break;
    case 26: v[0] = flt.lat; v[1] = flt.lon; v[2] = flt.h * con.mtrstoft; break;
    case 27: {
      const float g = wth.gravity > 0 ? wth.gravity : con.g;
      // Gravity is added to the vertical acceleration, so unaccelerated flight reads 1 and free
      // fall 0. As the length of a vector the result has no sign: it does not tell a push from a
      // pull. The squares are summed in double, where large accelerations do not overflow.
      const double up = static_cast<double>(flt.az) + g;
      v[0] = quotient(static_cast<float>(std::sqrt(static_cast<double>(flt.ax) * flt.ax +
                                                   static_cast<double>(flt.ay) * flt.ay + up * up)),
                      g);
      break;
    }
    case 28: engine_values(flt.power, con.watttohp, 0, v); break;
    case 29: engine_values(flt.thrust, newton_lbs, 0, v); break;
    case 30: engine_values(flt.torque, ftlb, 0, v); break;
    case 31: engine_values(flt.eng_speed, con.rsctorpm, 0, v); break;
    case 32: engine_values(flt.prop_pitch, 1, 0, v); break;
    case 33: engine_values(flt.propwash, con.msctokts, 0, v); break;
    case 34: engine_values(flt.MP, 1, 0, v); break;
    case 35: engine_values(flt.N1, 1, 0, v); break;
    // Groups 36 and 50 give the same numbers under different labels. The factor 3600 turns a flow
    // per second into one per hour.
    case 36:
    case 50: engine_values(flt.fuel_flow, lbs * 3600, 0, v); break;
    case 37:
      v[0] = flt.F_nrml_aero * newton_lbs;
      // The axial force is negated so that drag, which acts backwards, reads positive. Group 40
      // does the same: 5000 N normal and -500 N axial give a ratio of 10.
      v[1] = -flt.F_axil_aero * newton_lbs;
      v[2] = flt.F_side_aero * newton_lbs;
      break;
    case 38:
      v[0] = flt.F_nrml_prop * newton_lbs;
      v[1] = flt.F_axil_prop * newton_lbs;
      v[2] = flt.F_side_prop * newton_lbs;
      break;
    case 39:
      for (int g = 0; g < 3; g++) v[g] = flt.gear_nrml[g] * newton_lbs;
      // The wing tips and the bodies touching: an aircraft leaning on a wing shows it here.
      v[3] = flt.airframe_nrml * newton_lbs;
      break;
    case 40: v[0] = quotient(flt.F_nrml_aero, -flt.F_axil_aero); break;
    case 41:
      // Thrust times speed is the useful power; divided by the engine's power it gives the
      // efficiency. An engine without power shows a dash.
      for (int e = 0; e < 4; e++) v[e] = quotient(flt.thrust[e] * flt.tas, flt.power[e]);
      break;
    case 42: v[0] = flt.def_ail[0]; v[1] = flt.def_ail[1]; break;
    case 43: v[0] = flt.def_splr[0]; v[1] = flt.def_splr[1]; break;
    case 44: v[0] = flt.def_elev[0]; v[1] = flt.def_elev[1]; break;
    case 45: v[0] = flt.def_rudd; break;
    case 46: v[0] = flt.def_drud[0]; v[1] = flt.def_drud[1]; break;
    case 47: v[0] = flt.def_cyclic[0]; v[1] = flt.def_cyclic[1]; break;
    case 48: v[0] = flt.payload * lbs; v[1] = flt.fuel * lbs; v[2] = flt.jett_load * lbs; break;
    case 49: v[0] = pln.m_empty * lbs; v[1] = flt.weight * lbs; break;
    default: return;
  }
  // An infinity becomes NaN as well, so the emitters have one case to draw as a dash. Unused
  // columns pass through this limit too: DATA_MARKER must lie within DATA_LIMIT, or is_marker
  // would no longer recognise them.
  for (int k = 0; k < 4; k++)
    v[k] = std::isfinite(v[k]) ? fltlim(v[k], -DATA_LIMIT, DATA_LIMIT) : NAN;
}

// ---------------------------------------------------------------- channels

void out_label(int type, int index, int misc_dat) {
  if (index < 0 || index >= DATA_GROUPS) return;
  char label[DATA_LABEL_LEN + 1];
  group_label(index, label);
  sub_out_label(type, misc_dat, label);
}

void out_dat(int type, int index, int misc_dat) {
  if (index < 0 || index >= DATA_GROUPS) return;
  float v[4];
  group_values(index, v);
  sub_out_dat(type, index, misc_dat, v[0], v[1], v[2], v[3]);
}

// What misc_dat means depends on the channel: the screen takes a slot 0..SCRN_LIST_LEN - 1, the
// graph a pixel height around which the four rows are set, and the disk ignores it.
void sub_out_label(int type, int misc_dat, const char* string) {
  // Columns are read by position, so a shorter string would be read past its end.
  if (!string || std::strlen(string) < DATA_LABEL_LEN) return;
  char name[5], unit[5];
  switch (type) {
    case CHANNEL_DISK: {
      if (!data_output_file) return;
      std::ostream& out = *data_output_file;
      for (int k = 0; k < 4; k++) {
        column_text(string, k, 0, name);
        column_text(string, k, 1, unit);
        for (char* c : {name, unit})
          for (int i = 0; i < 4; i++)
            if (c[i] == ' ') c[i] = '_';
        // Names are set to the right of their four characters, so the last one tells whether the
        // column is used: "   Q" becomes "___Q" and is written, a blank name becomes "____" and is
        // left out.
        if (name[3] != '_') out << name << "," << unit << " | ";
      }
      break;
    }
    case CHANNEL_GRAPH: {
      const int rows[4] = {misc_dat - 32, misc_dat - 12, misc_dat + 8, misc_dat + 28};
      for (int k = 0; k < 4; k++) {
        if (name_is_blank(string, k)) continue;
        column_text(string, k, 0, name);
        column_text(string, k, 1, unit);
        MACIBM_drstring(CURVE_COLOURS[k], 13, rows[k], name, 5);
        MACIBM_drstring(CURVE_COLOURS[k], 48, rows[k], unit, 5);
      }
      break;
    }
    case CHANNEL_SCREEN: {
      if (misc_dat < 0 || misc_dat >= SCRN_LIST_LEN) return;
      const int color = atc_text_col(0);
      const int y = screen_y(misc_dat);
      for (int k = 0; k < 4; k++) {
        if (name_is_blank(string, k)) continue;
        // Columns are 30 pixels apart. The name goes above the row and the unit below it, which
        // leaves y itself for the value that sub_out_dat draws at the same x.
        const int x = screen_x(misc_dat) + 10 + 30 * k;
        column_text(string, k, 0, name);
        column_text(string, k, 1, unit);
        HS_plot_string(x, y - 10, color, name, x + 30, 0);
        HS_plot_string(x, y + 10, color, unit, x + 30, 0);
      }
      break;
    }
    default: break;
  }
}

// Here misc_dat is the slot on the screen and the curve's place in grf.dat on the graph, unlike
// the pixel height that sub_out_label takes for the graph.
void sub_out_dat(int type, int index, int misc_dat, float v1, float v2, float v3, float v4) {
  const float v[4] = {v1, v2, v3, v4};
  switch (type) {
    case CHANNEL_DISK: {
      if (!data_output_file) return;
      std::ostream& out = *data_output_file;
      for (float value : v) {
        if (is_marker(value, 0.01f)) continue;
        // A dash keeps the column in place for a value that cannot be given. The field is nine
        // wide like the heading, which has four characters of name, a comma and four of unit.
        if (std::isnan(value))
          out << std::setw(9) << "-" << " | ";
        else
          out << std::fixed << std::setprecision(2) << std::setw(9) << value << " | ";
      }
      break;
    }
    case CHANNEL_GRAPH: {
      if (misc_dat < 0 || misc_dat >= GRAF_LIST_LEN) return;
      if (grf.write_ctr < 0 || grf.write_ctr >= GRAF_SAMPLES) return;
      // The graph keeps no NaN: a value that cannot be shown is stored as the marker, which
      // graph_num does not draw.
      for (int k = 0; k < 4; k++) grf.dat[k][grf.write_ctr][misc_dat] = std::isnan(v[k]) ? DATA_MARKER : v[k];
      break;
    }
    case CHANNEL_SCREEN: {
      if (misc_dat < 0 || misc_dat >= SCRN_LIST_LEN) return;
      int t[4], d[4];
      set_dig_dec(index, &t[0], &t[1], &t[2], &t[3], &d[0], &d[1], &d[2], &d[3]);
      const int color = atc_text_col(0);
      const int y = screen_y(misc_dat);
      for (int k = 0; k < 4; k++) {
        if (is_marker(v[k], 0.001f)) continue;
        const int x = screen_x(misc_dat) + 10 + 30 * k;
        if (std::isnan(v[k]))
          draw_dash(x, y, color);
        else if (std::fabs(v[k]) < 9999)
          REALTIME_fltnum(3, x, y, v[k], t[k], d[k], color);
        else
          REALTIME_expnum(3, x, y, v[k], color);
      }
      break;
    }
    default: break;
  }
}

void plot_screen_data() {
  if (!usr.scrn_on) return;
  for (int slot = 0; slot < SCRN_LIST_LEN; slot++) {
    const int n = usr.scrn_list[slot];
    // A negative entry is an empty slot. It is passed over without closing the gap, so the other
    // groups keep their places.
    if (n < 0) continue;
    out_label(CHANNEL_SCREEN, n, slot);
    out_dat(CHANNEL_SCREEN, n, slot);
  }
}

// ---------------------------------------------------------------- numbers

void REALTIME_dec(int color, int x, int y) {
  // The point is a square of two by two pixels whose right edge is at x.
  for (int j = 0; j <= 1; j++)
    for (int i = -1; i <= 0; i++) MACIBM_hspoint(color, x + i, y + j);
}

void REALTIME_fltnum(int type, int x, int y, float input, int dig, int dec, int color) {
  if (!std::isfinite(input)) return;
  // At most four digits, because divisor has four entries, and no more decimals than digits.
  dig = intlim(dig, 1, 4);
  dec = intlim(dec, 0, dig);
  const double scaled = std::fabs(static_cast<double>(input)) * std::pow(10.0, dec);
  // Digits beyond the field would be lost (a thousands digit above 9 draws nothing): such a value
  // takes the exponent form.
  if (scaled >= std::pow(10.0, dig)) {
    REALTIME_expnum(type, x, y, input, color);
    return;
  }
  // The decimals are cut, not rounded: 12.34 with 3 digits and 1 decimal gives 123 and is drawn as
  // 12.3. Leading zeros are drawn too, so 5 in a field of 4 reads 0005.
  const int n = static_cast<int>(scaled);
  const int divisor[4] = {1, 10, 100, 1000};
  int px = x;
  for (int place = dig; place >= 1; place--) {  // place 1 the units, counted from the right
    // Two extra pixels before the first decimal make room for the point, which is drawn after the
    // loop at the end of the whole digits.
    if (place == dec) px += 2;
    const int digit_value = (n / divisor[place - 1]) % 10;
    if (type == 4)
      subADD_be(px, y, digit_value, color, PAN_BLACK);
    else
      subADD_bne(px, y, digit_value, color);
    px += 6;
  }
  if (dec > 0) REALTIME_dec(color, x + 6 * (dig - dec), y + 5);
  // The sign stands in the four pixels left of x, outside the digit field. A negative value too
  // close to zero gets none.
  if (input < -0.000001f) MACIBM_hshline(color, x - 4, y + 3, 2);
}

void graph_num(int x, int y, float v, int t, int d, int c) {
  if (is_marker(v, 0.001f) || !std::isfinite(v)) return;
  int xr = 0, yr = 0;
  // The surface begins four pixels to the left so that the minus sign fits in. Drawing goes to x
  // and y shifted by xr and yr. The early return stands before this call, so a surface that is
  // started is also finished.
  MACIBM_startsurf3(x - 4, y, 28, 7, PAN_BLACK, &xr, &yr, 1);
  if (std::fabs(v) < 9999)
    REALTIME_fltnum(4, x + xr, y + yr, v, t, d, c);
  else
    REALTIME_expnum(4, x + xr, y + yr, v, c);
  MACIBM_finishsurf3();
}

void graph_plot(int x, int y, float v1, float v2, float v3, float v4, int index, int type) {
  if (index < 0 || index >= DATA_GROUPS) return;
  int t[4], d[4];
  set_dig_dec(index, &t[0], &t[1], &t[2], &t[3], &d[0], &d[1], &d[2], &d[3]);
  // Type 1 writes the four values below each other, each in its own format and curve colour. Type
  // 2 writes three values, all in the format of the group's first column, and leaves v4 unused.
  if (type == 1) {
    const float v[4] = {v1, v2, v3, v4};
    for (int k = 0; k < 4; k++) graph_num(x, y - 2 + 20 * k, v[k], t[k], d[k], CURVE_COLOURS[k]);
  } else if (type == 2) {
    graph_num(x, y - 40, v1, t[0], d[0], 31);
    graph_num(x, y - 3, v2, t[0], d[0], 31);
    graph_num(x, y + 32, v3, t[0], d[0], 31);
  }
}

// ---------------------------------------------------------------- the data file

void dskoutproc() {
  if (!data_output_file) return;
  std::ostream& out = *data_output_file;
  // The headings are repeated whenever the tenth counter is back at 0. They go through the same
  // selection in the same order as the values below, so that the columns match.
  if (msc.tenth_ctr == 0) {
    out << "\n";
    for (int k = 0; k < DATA_ITEMS; k++)
      if (usr.disk_sel[k]) out_label(CHANNEL_DISK, k, 0);
    out << "\n";
  }
  for (int k = 0; k < DATA_ITEMS; k++)
    if (usr.disk_sel[k]) out_dat(CHANNEL_DISK, k, 0);
  out << "\n";
  // A second's rows reach the disk together; a crash loses at most that.
  if (msc.tenth_ctr == 0) out.flush();
  // Tested after the flush, which is where a full disk may first show. Output is switched off at
  // each failure, but the alert appears just once, even if the user switches it on again.
  if (!out) {
    usr.disk_on = 0;
    if (!data_file_failure_told) {
      data_file_failure_told = true;
      MACIBM_alert("I could not write to the data-output file 'Aviotra.box'.",
                   "Data output to the file is switched off for this flight.",
                   "Check that the disk has room and the folder Aviotra runs in may be written to.", "", 0);
    }
  }
}
