// The airfoil lookup itself, inline so that the element passes, which make it ninety times a step,
// do not pay a call for it. anyfoil is the same lookup out of line.
#pragma once
#include <cmath>
#include <ostream>

#include "HL_FUNCT_blade.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "foil.h"

// The lookup's lines of the cycle dump: the angle, the coefficients before the slats' boost, and
// the boost.
void write_foil_dump(std::ostream& out, int EN, int Re, int RT, bool slatted, float slat_fac, float ae, float cl,
                     float cd, float cm);

[[gnu::always_inline]] inline void foil_lookup(float alpha, float* cl, float* cd, float* cm, int EN, int Re, int RT, int el) {
  constexpr float MOMENT_AT_90 = -0.32f;
  EN = intlim(EN, 0, PLN_PARTS - 1);
  Re = intlim(Re, 0, 1);
  RT = intlim(RT, 0, 1);
  el = intlim(el, 0, PLN_ELS - 1);

  // The side follows the angle as it comes in, not the reduced angle.
  const bool positive = alpha > 0;
  const float a0 = fol.alpha0[EN][Re][RT];
  float a = pln.al_D_al0[EN] * (alpha - a0);
  const bool slatted = pln.slat[EN][el] != 0;
  const float slat_fac = foil_links.slat_fac[EN];
  if (slatted) a = a / slat_fac;
  float ae = a + a0;
  // An angle that is not a number looks up 0 degrees, an infinite one the 90-degree end, so
  // nothing that is not a number leaves the lookup.
  if (std::isnan(ae)) ae = 0;
  if (std::isinf(ae)) ae = ae > 0 ? 90.0f : -90.0f;

  // The stall angle is the part's own (the airfoil's over the finite-wing reduction, stretched by
  // the slats), so it is compared with the element's angle as it came in, not the reduced one.
  foil_links.stalled[EN] = alpha > foil_links.alpha_stall[EN] ? 1 : 0;

  float lift, drag;
  section_lift_drag(ae, positive, fol.cl_neg[EN][Re][RT], fol.cl_pos[EN][Re][RT], fol.cd_neg[EN][Re][RT],
                    fol.cd_pos[EN][Re][RT], fol.clM[EN][Re][RT], fol.clB[EN][Re][RT], FOIL_FIRST_LIFT_ROW, &lift,
                    &drag);

  const float c2 = fol.cmal2[EN][Re][RT], c3 = fol.cmal3[EN][Re][RT];
  const float m1 = fol.cm1[EN][Re][RT], m2 = fol.cm2[EN][Re][RT], m3 = fol.cm3[EN][Re][RT],
              m4 = fol.cm4[EN][Re][RT];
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

  if (foil_links.dumping && *foil_links.dumping && foil_links.report)
    write_foil_dump(*foil_links.report, EN, Re, RT, slatted, slat_fac, ae, lift, drag, moment);
  if (slatted) lift = lift * slat_fac;
  *cl = lift;
  *cd = drag;
  *cm = moment;
}
