/*
 * Turns the parameters in afl and flp into tables of lift, drag and moment, and tells whether they
 * make a usable part. The three curve functions read derived terms kept in afl itself, so
 * set_derived_terms has to run after a parameter changes and before a curve is evaluated.
 * generate_tables does this and fills the shared cl, cd and cm, while foil_parameter_problem runs
 * the same filling into arrays of its own. airfoil_has_negative_drag judges whatever cd the last
 * generate_tables left.
 */
#include "foil_model.h"

#include <cmath>

#include "HL_FUNCT_math.h"

AFLstruct afl;
FLPstruct flp;
float cl[FOIL_TABLE_SIZE], cd[FOIL_TABLE_SIZE], cm[FOIL_TABLE_SIZE];
float cls, cds, cms;

// Lift and drag end at these values at 90 degrees, the moment at -0.32 (and 0.32 at -90).
static constexpr float LIFT_AT_90 = 0.0f;
static constexpr float DRAG_AT_90 = 1.28f;
static constexpr float MOMENT_AT_90 = -0.32f;

float fcolift(float al) {
  const AFLstruct& a = afl;
  if (fltrange(al, -20, -10)) {
    if (al < a.almin)
      return a.LstallnegPLdrop1 + a.Ldrop2 * std::pow((a.almin - al) / a.almintoend, (double)a.Lpowstl);
    // With almin between -20 and -10 both differences are negative or zero, so pow gets a base
    // from 0 to 1. At -12 degrees the default parameters give -3 / -5 = 0.6, and the lift is -0.77
    // + 0.33 * (0.6^1.4 - 1), about -0.94.
    return a.linlolift + a.Llintostall * (std::pow((a.almin - al) / a.almintolin, (double)a.Lpow) - 1.0);
  }
  if (fltrange(al, 10, 20)) {
    if (al < a.almax)
      return a.linhilift - a.Llintostall * (std::pow((a.almax - al) / a.almaxtolin, (double)a.Lpow) - 1.0);
    return a.LstallposMLdrop1 - a.Ldrop2 * std::pow((a.almax - al) / a.almaxtoend, (double)a.Lpowstl);
  }
  if (fltrange(al, -10, 10)) return a.clM * al + a.clB;
  // Beyond 20 degrees either way: straight down to no lift at 90.
  float end20 = fcolift(al > 0 ? 20.0f : -20.0f);
  return interp(20, end20, 90, LIFT_AT_90, std::fabs(al));
}

float fcodrag(float al) {
  const AFLstruct& a = afl;
  if (fltrange(al, -20, 20)) {
    // The curve is Dmin at alDmin and reaches Dal10 at 10 degrees. Without fabs, a negative base
    // with a fractional exponent would make pow return NaN.
    double d = a.Dmin + a.delD * std::pow(std::fabs((al - a.alDmin) / a.tenMalDmin), (double)a.Dpow);
    // With any of these at zero the bucket is skipped, which also keeps a zero Bwidth1 from being
    // a divisor and the reciprocal of a zero Bpower from being used.
    if (a.Bwidth > 0 && a.Bdepth > 0 && a.Bpower > 0) {
      float s = std::fabs(al - a.Blocalpha);
      if (fltrange(s, a.Bwidth1, a.Bwidth2))
        d = d - a.Bdepth1 * std::pow((s - a.Bwidth2) / (a.Bwidth1 - a.Bwidth2), (double)a.Bpwr1);
      else if (s < a.Bwidth1)
        d = d - (a.Bdepth2 * std::pow((a.Bwidth1 - s) / a.Bwidth1, (double)a.Bpwr2) + a.Bdepth1);
    }
    return (float)d;
  }
  // Exactly 20 or -20 is taken by the branch above, so the recursion is one level deep. This
  // relies on fltrange including both ends.
  float end20 = fcodrag(al > 0 ? 20.0f : -20.0f);
  return interp(20, end20, 90, DRAG_AT_90, std::fabs(al));
}

// Joins six points by straight lines and expects cmal2 <= cmal3 within -20 to 20. With the
// defaults, 3 degrees is halfway between -10 and 16, so the moment is halfway between -0.05 and
// -0.025, or -0.0375.
float fcomomt(float al) {
  const AFLstruct& a = afl;
  if (al <= -20) return interp(-90, -MOMENT_AT_90, -20, a.cm1, al);
  if (fltrange(al, -20, a.cmal2)) return interp(-20, a.cm1, a.cmal2, a.cm2, al);
  if (fltrange(al, a.cmal2, a.cmal3)) return interp(a.cmal2, a.cm2, a.cmal3, a.cm3, al);
  if (fltrange(al, a.cmal3, 20)) return interp(a.cmal3, a.cm3, 20, a.cm4, al);
  return interp(20, a.cm4, 90, MOMENT_AT_90, al);
}

// The order matters: Llintostall needs linhilift, and tenMalDmin needs alDmin. clM is a divisor
// here, so foil_parameter_problem rejects zero before calling this.
void set_derived_terms() {
  AFLstruct& a = afl;
  a.linlolift = a.clB - 10 * a.clM;
  a.linhilift = a.clB + 10 * a.clM;
  a.Llintostall = a.Lstall - a.linhilift;
  a.LstallnegPLdrop1 = -a.Lstall + 2 * a.clB + a.Ldrop1;
  a.LstallposMLdrop1 = a.Lstall - a.Ldrop1;
  a.alDmin = (a.DminCL - a.clB) / a.clM;
  a.tenMalDmin = 10 - a.alDmin;
  a.delD = a.Dal10 - a.Dmin;
  a.Blocalpha = (a.Bloc - a.clB) / a.clM;
  a.Bwidth1 = a.Bwidth / 2 / a.clM;
  a.Bwidth2 = a.Bwidth / a.clM;
  a.Bpwr1 = a.Bpower;
  a.Bpwr2 = 1 / a.Bpower;
  a.Bdepth1 = a.Bdepth * 0.5f;
  a.Bdepth2 = a.Bdepth;
  a.almintoend = a.almin + 20;
  a.almintolin = a.almin + 10;
  a.almaxtoend = a.almax - 20;
  a.almaxtolin = a.almax - 10;
}

// A value that is not finite is kept out of the tables: the plot truncates values to pixels.
static float finite_or_zero(double v, int& all_finite) {
  float f = (float)v;
  if (std::isfinite(f)) return f;
  all_finite = 0;
  return 0.0f;
}

// Fills the caller's arrays, but for an airfoil it also rewrites the derived terms in afl. Returns
// 0 if an entry had to be replaced by zero.
static int fill_tables(int device, float* tcl, float* tcd, float* tcm) {
  int all_finite = 1;
  if (device == FLAP_DEVICE) {
    const FLPstruct& f = flp;
    for (int i = 0; i <= FLAP_TABLE_LAST; i++) {
      // c runs from 0 to 1 and the polynomials have no constant term, so no deflection gives no
      // increment. With lco1 2, lco2 0 and lco3 -0.6, half deflection gives 1 - 0.075 = 0.925.
      double c = i / (double)FLAP_TABLE_LAST;
      double c2 = std::pow(c, 2.0), c3 = std::pow(c, 3.0);
      tcl[i] = finite_or_zero(f.lco1 * c + f.lco2 * c2 + f.lco3 * c3, all_finite);
      tcd[i] = finite_or_zero(f.dco1 * c + f.dco2 * c2 + f.dco3 * c3, all_finite);
      tcm[i] = finite_or_zero(f.mco1 * c + f.mco2 * c2 + f.mco3 * c3, all_finite);
    }
    return all_finite;
  }
  set_derived_terms();
  for (int i = -FOIL_ROW_MAX; i <= FOIL_ROW_MAX; i++) {
    float al = foil_row_angle(i);
    tcl[i + FOIL_ROW_MAX] = finite_or_zero(fcolift(al), all_finite);
    tcd[i + FOIL_ROW_MAX] = finite_or_zero(fcodrag(al), all_finite);
    tcm[i + FOIL_ROW_MAX] = finite_or_zero(fcomomt(al), all_finite);
  }
  return all_finite;
}

int generate_tables(int device) {
  int all_finite = fill_tables(device, cl, cd, cm);
  cls = 0.5f;
  // The plot draws 200 pixels per scaled unit, so an airfoil drag of 0.0065 stands 0.0065 * 50 *
  // 200 = 65 pixels above the zero line.
  cds = device == FLAP_DEVICE ? 5.0f : 50.0f;
  cms = 1.0f;
  return all_finite;
}

void set_default_parameters() {
  AFLstruct& a = afl;
  a = AFLstruct{};
  a.trat = 0.1f;
  a.Re = 4.5f;
  a.clB = 0.25f;
  a.clM = 0.102f;
  a.Lpow = 1.4f;
  a.Lstall = 1.6f;
  a.Ldrop1 = 0.1f;
  a.Ldrop2 = 0.8f;
  a.Lpowstl = 1.4f;
  a.almin = -15;
  a.almax = 15;
  a.DminCL = 0.2f;
  a.Dmin = 0.0065f;
  a.Dal10 = 0.0114f;
  a.Dpow = 2.3f;
  a.Bwidth = 0;
  a.Bdepth = 0;
  a.Bpower = 2;
  a.Bloc = 0;
  a.cmal2 = -10;
  a.cmal3 = 16;
  a.cm1 = 0.05f;
  a.cm2 = -0.05f;
  a.cm3 = -0.025f;
  a.cm4 = -0.075f;
  set_derived_terms();
  flp = FLPstruct{2, 0, -0.6f, 0.04f, 0.04f, 0, -0.6f, -0.1f, -0.1f};
}

const char* foil_parameter_problem(int device) {
  if (device == FLAP_DEVICE) {
    for (int n = 0; n < FLAP_PARAM_COUNT; n++)
      if (!std::isfinite(*flap_file_param(flp, n))) return "A flap coefficient is not a number.";
  } else {
    for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++)
      if (!std::isfinite(*airfoil_file_param(afl, n))) return "An airfoil parameter is not a number.";
    // The divisors the curves reach: the slope, the stall angles at the ends of the curved ranges,
    // and the distance from the angle of least drag to 10 degrees.
    if (afl.clM == 0) return "The lift slope clM must not be zero.";
    // Only these ends matter: at almin -10 or almax 20 the row at that very angle would compute 0
    // / 0, while at -20 or 10 the branch with the zero divisor is not entered.
    if (afl.almin == -10) return "The negative stall angle almin must not be -10.";
    if (afl.almax == 20) return "The positive stall angle almax must not be 20.";
    set_derived_terms();
    if (afl.tenMalDmin == 0) return "The lift of least drag DminCL must not lie at 10 degrees.";
  }
  // The curves themselves, for what the checks above cannot foresee (negative exponents, overflow).
  static float tcl[FOIL_TABLE_SIZE], tcd[FOIL_TABLE_SIZE], tcm[FOIL_TABLE_SIZE];
  if (!fill_tables(device, tcl, tcd, tcm))
    return "These parameters give coefficients that are not numbers (check the exponents).";
  return nullptr;
}

int airfoil_has_negative_drag() {
  for (int i = -FOIL_ROW_MAX; i <= FOIL_ROW_MAX; i++) {
    // Rows from -9.9 to -0.1 degrees may dip to -0.01; every other row must be 0 or above.
    float floor_value = (i > -100 && i < 0) ? -0.01f : 0.0f;
    if (cd[i + FOIL_ROW_MAX] < floor_value) return 1;
  }
  return 0;
}
