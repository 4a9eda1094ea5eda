#include "HL_FUNCT_geom.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"

int (*part_lost_in_flight)(int part) = nullptr;

namespace {

// Left halves of the wings and the horizontal stabiliser lie on the negative-y side.
float span_side(int EN) { return (EN == 4 || EN == 6 || EN == 8) ? -1.0f : 1.0f; }

}  // namespace

float get_wing_rarm(int EN, int el) {
  // A part without elements has no element centre; 0 keeps callers away from inf.
  if (pln.els[EN] <= 0) return 0.0f;
  return (static_cast<float>(el) + 0.5f) / static_cast<float>(pln.els[EN]) * pln.semilen[EN];
}

wing_span_line wing_span_line_at(int EN, int sweep, int dihed) {
  return {isin(sweep), span_side(EN) * icos(dihed) * icos(sweep), isin(dihed) * icos(sweep)};
}

wing_span_line get_wing_span_line(int EN) { return wing_span_line_at(EN, pln.sweepnow[EN], pln.dihed[EN]); }

// Each the same product as the span line's, so either way gives the same point.
float get_wing_xarm(int EN, float len) { return isin(pln.sweepnow[EN]) * len + pln.xarm[EN]; }

float get_wing_yarm(int EN, float len) {
  return span_side(EN) * icos(pln.dihed[EN]) * icos(pln.sweepnow[EN]) * len + pln.yarm[EN];
}

float get_wing_zarm(int EN, float len) { return isin(pln.dihed[EN]) * icos(pln.sweepnow[EN]) * len + pln.zarm[EN]; }

int f_body_s_dim(int b) {
  if (b >= 0 && b <= 3) {
    // Two points per blade; the point rows are arrays of 18, so at most 9 blades fit.
    const float points = pln.numblades[b] * 2.0f;
    if (!(points > 0.0f)) return 0;
    if (points >= PLN_STATIONS) return PLN_STATIONS;
    return static_cast<int>(points);
  }
  if (b == 12) return 9;
  if (b >= 13 && b <= 18) return 5;
  return 2;
}

int f_body_r_dim(int b) { return (b >= 12 && b <= 18) ? PLN_RADIALS : 1; }

int record_has_part(const planestruct& rec, int part) {
  const int props = rec.entype != ENGINE_JET;
  switch (part) {
    case 0: return (props && rec.numen >= 1) || rec.is_heli ? 1 : 0;
    case 1: return (props && rec.numen >= 2) || rec.is_heli ? 1 : 0;
    case 2: return props && rec.numen >= 3 ? 1 : 0;
    case 3: return props && rec.numen >= 4 ? 1 : 0;
    case 12: return 1;
    case 17: return rec.misc_eq ? 1 : 0;
    case 18: return rec.misc_eq && rec.misc_y > 0.01f ? 1 : 0;
    default: break;
  }
  if (part >= 4 && part <= 11) return rec.semilen[part] > 0.05f ? 1 : 0;
  if (part >= 13 && part <= 16) return rec.nace_eq && rec.numen >= part - 12 ? 1 : 0;
  return 0;
}

int have_this_part(int part) {
  if (part_lost_in_flight && part_lost_in_flight(part)) return 0;
  return record_has_part(pln, part);
}

void get_body_os(int en, float* xos, float* yos, float* zos) { get_body_os(pln, en, xos, yos, zos); }

void get_body_os(const planestruct& rec, int en, float* xos, float* yos, float* zos) {
  if (en == 12) {
    *xos = 0.0f;
    *yos = 0.0f;
    *zos = 0.0f;
  } else if (en >= 13 && en <= 16) {
    // A nacelle sits where its engine's propeller is.
    *xos = rec.xarm[en - 13];
    *yos = rec.yarm[en - 13];
    *zos = rec.zarm[en - 13];
  } else if (en == 17 || en == 18) {
    *xos = rec.misc_x;
    *yos = en == 17 ? -rec.misc_y : rec.misc_y;
    *zos = rec.misc_z;
  }
}

void design_prop(int index, int type) {
  if (index < 0 || index >= PLN_PROPS) return;
  if (type != DESIGN_PROP_FROM_ADVANCE && type != DESIGN_PROP_FROM_SPEED) return;

  // Working values in SI.
  const double L = pln.semilen[index] * con.fttomtrs;
  double A = pln.des_adv[index] * con.fttomtrs / 12.0;
  const double omega = pln.des_rpm[index] * con.rpmtorsc;
  double V = pln.des_vel[index] * con.ktstomsc;
  const double two_pi = 2.0 * con.pi;

  // No blade, or (designing from the speed) no rotation: the angles would be inf or NaN, and the
  // designer would save numbers no reader can parse. Keep the previous design instead.
  if (!std::isfinite(L) || !std::isfinite(A) || !std::isfinite(omega) || !std::isfinite(V)) return;
  if (!(L > 0.0)) return;
  if (type == DESIGN_PROP_FROM_SPEED && !(omega > 0.0)) return;

  float incidence[PLN_ELS];
  for (int el = 0; el < PLN_ELS; el++) {
    const double r = (el + 0.5) / PLN_ELS * L;
    const double ratio = type == DESIGN_PROP_FROM_ADVANCE ? A / (two_pi * r) : V / (omega * r);
    incidence[el] = static_cast<float>(std::atan(ratio) * con.radtodeg);
  }
  if (type == DESIGN_PROP_FROM_ADVANCE)
    V = omega / two_pi * A;
  else
    A = V / (omega / two_pi);

  float new_minpitch = pln.minpitch[index];
  float new_maxpitch = pln.maxpitch[index];
  if (pln.varpitchEQ == 1) {
    // Incidences relative to the blade pitch that the governor sets in flight.
    const float tip_pitch = static_cast<float>(std::atan(A / (two_pi * L)) * con.radtodeg);
    if (!pln.is_heli) {
      new_minpitch = 0.0f;
      new_maxpitch = tip_pitch + 10.0f;
    }
    for (float& inc : incidence) inc -= tip_pitch;
  }
  const float new_vel = static_cast<float>(V * con.msctokts);
  const float new_adv = static_cast<float>(A * con.mtrstoft * 12.0);

  // Write back only a design that is finite throughout.
  bool finite = std::isfinite(new_minpitch) && std::isfinite(new_maxpitch) && std::isfinite(new_vel) &&
                std::isfinite(new_adv);
  for (float inc : incidence) finite = finite && std::isfinite(inc);
  if (!finite) return;

  pln.els[index] = PLN_ELS;
  for (int el = 0; el < PLN_ELS; el++) pln.anginc[index][el] = incidence[el];
  pln.minpitch[index] = new_minpitch;
  pln.maxpitch[index] = new_maxpitch;
  if (type == DESIGN_PROP_FROM_ADVANCE)
    pln.des_vel[index] = new_vel;
  else
    pln.des_adv[index] = new_adv;
}

void copy_foil(int e1, int e2) {
  if (e1 < 0 || e1 >= PLN_LIFTING_PARTS || e2 < 0 || e2 >= PLN_LIFTING_PARTS) return;
  C_to_C(pln.Rafl0[e1], pln.Rafl0[e2]);
  C_to_C(pln.Rafl1[e1], pln.Rafl1[e2]);
  C_to_C(pln.Tafl0[e1], pln.Tafl0[e2]);
  C_to_C(pln.Tafl1[e1], pln.Tafl1[e2]);
  pln.sweep1[e2] = pln.sweep1[e1];
  pln.sweep2[e2] = pln.sweep2[e1];
  pln.dihed[e2] = pln.dihed[e1];
  pln.semilen[e2] = pln.semilen[e1];
  pln.Croot[e2] = pln.Croot[e1];
  pln.Ctip[e2] = pln.Ctip[e1];
  pln.xarm[e2] = pln.xarm[e1];
  pln.yarm[e2] = 0.0f - pln.yarm[e1];  // a centred part stays +0, not -0
  pln.zarm[e2] = pln.zarm[e1];
  pln.diffRe[e2] = pln.diffRe[e1];
  pln.diffRT[e2] = pln.diffRT[e1];
  pln.varsweepEQ[e2] = pln.varsweepEQ[e1];
  pln.els[e2] = pln.els[e1];
  const int els = intlim(pln.els[e1], 0, PLN_ELS);
  const bool wing = e1 >= 4 && e1 <= 7;
  const bool hstab = e1 == 8 || e1 == 9;
  for (int el = 0; el < els; el++) {
    pln.anginc[e2][el] = pln.anginc[e1][el];
    if (wing) {
      pln.ailn[e2][el] = pln.ailn[e1][el];
      pln.splr[e2][el] = pln.splr[e1][el];
      pln.flap[e2][el] = pln.flap[e1][el];
      pln.slat[e2][el] = pln.slat[e1][el];
      pln.sbrk[e2][el] = pln.sbrk[e1][el];
      pln.drud[e2][el] = pln.drud[e1][el];
    } else if (hstab) {
      pln.elev[e2][el] = pln.elev[e1][el];
      pln.flap[e2][el] = pln.flap[e1][el];
      pln.slat[e2][el] = pln.slat[e1][el];
    }
  }
}
