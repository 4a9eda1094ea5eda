/*
 * Stores the aircraft's airfoil tables in fol and writes the lookup's working to the cycle dump.
 * store_airfoil fills one slot of fol, including the zero-lift angle, and foil_lookup later reads
 * that slot, so a slot must be stored before it is looked up. The lookup reaches the flight state
 * through foil_links and calls write_foil_dump when the dump flag is set.
 */
#include "foil.h"
#include "foil_lookup.h"

#include <cmath>
#include <iomanip>

#include "HL_FUNCT_math.h"
#include "flight_step.h"
#include "flt.h"
#include "initgen.h"
#include "usr.h"

foilstruct fol;

foillinkstruct foil_links = {flt.slat_fac, flt.alpha_stall, flt.stalled, &usr.dumping, &rep_file};

// Copies the pointer flight_report holds at the call, so a later redirection of the report needs
// another bind.
void bind_foil_links() { foil_links = {flt.slat_fac, flt.alpha_stall, flt.stalled, &usr.dumping, flight_report}; }

// EN indexes the part arrays unchecked, so callers pass it already limited, as foil_lookup does.
// cl is the lift before the slats' boost.
void write_foil_dump(std::ostream& out, int EN, int Re, int RT, bool slatted, float slat_fac, float ae, float cl,
                     float cd, float cm) {
  out << std::fixed;
  out << "   Finite-wing lift-slope reduction is to " << std::setw(3) << std::setprecision(2) << pln.al_D_al0[EN]
      << " of infinite.\n";
  if (slatted)
    out << "   Alpha-ratio due to slats is " << std::setw(3) << std::setprecision(2) << 1 / slat_fac
        << " at current slat deflection.\n";
  const char* reynolds = Re == 0 ? "LOW" : "HIGH";
  const char* station = RT == 0 ? "ROOT" : "TIP";
  // When neither Reynolds number nor station has its own airfoil, none of the three lines is
  // written.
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
  // A slat_fac of 1.25 with cl 1.0 prints a 25% boost to 1.25.
  if (slatted)
    out << "   Slats are boosting the resulting lift by " << std::setw(2) << std::setprecision(0) << (slat_fac - 1) * 100
        << "%, to a value of " << std::setw(4) << std::setprecision(2) << cl * slat_fac << "\n";
}

// The three result pointers must be valid, since the lookup writes through them unconditionally.
void anyfoil(float alpha, float* cl, float* cd, float* cm, int EN, int Re, int RT, int el) {
  foil_lookup(alpha, cl, cd, cm, EN, Re, RT, el);
}

void store_airfoil(const airfoil_file_tables& t, int EN, int Re, int RT) {
  // The lookup limits its indices the same way, so an Re of 2 is stored and found in slot 1.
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
  // The lookup shrinks angles about this point: slope 0.1 and intercept 0.2 give -2 degrees, so
  // with a reduction of 0.8 an alpha of 8 becomes 0.8 * 10 - 2 = 6.
  fol.alpha0[EN][Re][RT] = t.clM != 0 ? -t.clB / t.clM : 0.0f;
}
