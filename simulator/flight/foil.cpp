#include "foil.h"

#include <cmath>
#include <iomanip>

#include "HL_FUNCT_math.h"
#include "flight_step.h"
#include "flt.h"
#include "initgen.h"
#include "usr.h"

foilstruct fol;

foillinkstruct foil_links = {flt.slat_fac, flt.alpha_stall, flt.stalled, &usr.dumping, &rep_file};

void bind_foil_links() { foil_links = {flt.slat_fac, flt.alpha_stall, flt.stalled, &usr.dumping, flight_report}; }

// The tables end at row 270 (90 degrees); the lookup stays just inside so row 271 is never read.
static constexpr float LAST_ROW_POSITION = 269.99f;
static constexpr float MOMENT_AT_90 = -0.32f;

static void write_dump_lines(std::ostream& out, int EN, int Re, int RT, bool slatted, float slat_fac, float ae,
                             float cl, float cd, float cm) {
  out << std::fixed;
  out << "   Finite-wing lift-slope reduction is to " << std::setw(3) << std::setprecision(2) << pln.al_D_al0[EN]
      << " of infinite.\n";
  if (slatted)
    out << "   Alpha-ratio due to slats is " << std::setw(3) << std::setprecision(2) << 1 / slat_fac
        << " at current slat deflection.\n";
  const char* reynolds = Re == 0 ? "LOW" : "HIGH";
  const char* station = RT == 0 ? "ROOT" : "TIP";
  if (pln.diffRe[EN] && !pln.diffRT[EN])
    out << "These coefficients are using the " << reynolds << " Reynolds number airfoil,\n";
  if (pln.diffRT[EN] && !pln.diffRe[EN]) out << "These coefficients are at the " << station << ",\n";
  if (pln.diffRe[EN] && pln.diffRT[EN])
    out << "These coefficients are using the " << reynolds << " Reynolds number airfoil " << station << ",\n";
  out << "   At an effective angle of attack (after finite-wing and slat alpha reduction) of " << std::setw(2)
      << std::setprecision(1) << ae << " degrees:\n";
  if (std::fabs(ae) >= 10) {
    out << "   We look up lift, drag, and moment coefficients in tables to get cl=" << std::setw(3)
        << std::setprecision(2) << cl << ", cd=" << std::setw(5) << std::setprecision(4) << cd
        << " cm=" << std::setw(3) << std::setprecision(2) << cm << "\n";
  } else {
    out << "   We look up drag coefficients in tables to get cd=" << std::setw(6) << std::setprecision(5) << cd
        << "\n";
    out << "   We use straight-line lift and moment curves to get cl=" << std::setw(5) << std::setprecision(4) << cl
        << ", cm=" << std::setw(5) << std::setprecision(4) << cm << "\n";
  }
}

void anyfoil(float alpha, float* cl, float* cd, float* cm, int EN, int Re, int RT, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  Re = intlim(Re, 0, 1);
  RT = intlim(RT, 0, 1);
  el = intlim(el, 0, PLN_ELS - 1);

  // The side follows the angle as it comes in, not the reduced angle.
  bool positive = alpha > 0;
  float a0 = fol.alpha0[EN][Re][RT];
  float a = pln.al_D_al0[EN] * (alpha - a0);
  bool slatted = pln.slat[EN][el] != 0;
  float slat_fac = foil_links.slat_fac[EN];
  if (slatted) a = a / slat_fac;
  float ae = a + a0;
  // An angle that is not a number looks up 0 degrees, an infinite one the 90-degree end, so
  // nothing that is not a number leaves the lookup.
  if (std::isnan(ae)) ae = 0;
  if (std::isinf(ae)) ae = ae > 0 ? 90.0f : -90.0f;

  // The stall angle is the part's own (the airfoil's over the finite-wing reduction, stretched by
  // the slats), so it is compared with the element's angle as it came in, not the reduced one.
  foil_links.stalled[EN] = alpha > foil_links.alpha_stall[EN] ? 1 : 0;

  float mag = std::fabs(ae);
  float r = mag <= 20 ? mag * 10 : mag - 20 + 200;
  if (r > LAST_ROW_POSITION) r = LAST_ROW_POSITION;
  int lo = (int)r;
  int hi = lo + 1;
  float wlo = hi - r;
  float whi = 1 - wlo;

  const float* lift_table = positive ? fol.cl_pos[EN][Re][RT] : fol.cl_neg[EN][Re][RT];
  const float* drag_table = positive ? fol.cd_pos[EN][Re][RT] : fol.cd_neg[EN][Re][RT];
  float lift;
  if (mag < 10)
    lift = fol.clM[EN][Re][RT] * ae + fol.clB[EN][Re][RT];
  else
    lift = wlo * lift_table[lo - FOIL_FIRST_LIFT_ROW] + whi * lift_table[hi - FOIL_FIRST_LIFT_ROW];
  float drag = wlo * drag_table[lo] + whi * drag_table[hi];

  float c2 = fol.cmal2[EN][Re][RT], c3 = fol.cmal3[EN][Re][RT];
  float m1 = fol.cm1[EN][Re][RT], m2 = fol.cm2[EN][Re][RT], m3 = fol.cm3[EN][Re][RT], m4 = fol.cm4[EN][Re][RT];
  float moment;
  if (fltrange(ae, c2, c3))
    moment = interp(c2, m2, c3, m3, ae);
  else if (fltrange(ae, c3, 20))
    moment = interp(c3, m3, 20, m4, ae);
  else if (fltrange(ae, -20, c2))
    moment = interp(-20, m1, c2, m2, ae);
  else if (ae >= 20)
    moment = interp(20, m4, 90, MOMENT_AT_90, ae);
  else
    moment = interp(-90, -MOMENT_AT_90, -20, m1, ae);

  bool dumping = foil_links.dumping && *foil_links.dumping && foil_links.report;
  if (dumping) write_dump_lines(*foil_links.report, EN, Re, RT, slatted, slat_fac, ae, lift, drag, moment);
  if (slatted) {
    lift = lift * slat_fac;
    if (dumping)
      *foil_links.report << "   Slats are boosting the resulting lift by " << std::setw(2) << std::setprecision(0)
                         << (slat_fac - 1) * 100 << "%, to a value of " << std::setw(4) << std::setprecision(2)
                         << lift << "\n";
  }
  *cl = lift;
  *cd = drag;
  *cm = moment;
}

void store_airfoil(const airfoil_file_tables& t, int EN, int Re, int RT) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  Re = intlim(Re, 0, 1);
  RT = intlim(RT, 0, 1);
  for (int k = 0; k < FOIL_LIFT_ROWS; k++) {
    fol.cl_neg[EN][Re][RT][k] = t.cl_neg[k];
    fol.cl_pos[EN][Re][RT][k] = t.cl_pos[k];
  }
  for (int k = 0; k < FOIL_DRAG_ROWS; k++) {
    fol.cd_neg[EN][Re][RT][k] = t.cd_neg[k];
    fol.cd_pos[EN][Re][RT][k] = t.cd_pos[k];
  }
  fol.clM[EN][Re][RT] = t.clM;
  fol.clB[EN][Re][RT] = t.clB;
  fol.cmal2[EN][Re][RT] = t.cmal2;
  fol.cmal3[EN][Re][RT] = t.cmal3;
  fol.cm1[EN][Re][RT] = t.cm1;
  fol.cm2[EN][Re][RT] = t.cm2;
  fol.cm3[EN][Re][RT] = t.cm3;
  fol.cm4[EN][Re][RT] = t.cm4;
  fol.alpha0[EN][Re][RT] = t.clM != 0 ? -t.clB / t.clM : 0.0f;
}
