/*
 * Turns the local flow at one element into lift, drag and pitching moment. F_el_force finds the
 * sine and cosine of the flow-direction angle and hands over to F_el_force_turned, which gets
 * coefficients from the subsonic or supersonic routine, turns them onto the flight path and scales
 * them by speed, density, area and chord. Angles, speeds and ground-effect factors are read from
 * flt and the geometry from pln, so both must be up to date before a call. set_con_eff works apart
 * from that path and gives the increments of one control surface. While a dump is running, the
 * steps also write their figures to flight_report.
 */
#include "element.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "HL_FUNCT_blade.h"
#include "HL_FUNCT_math.h"
#include "accumulators.h"
#include "angles.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "cycle_dump.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "foil_lookup.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"

namespace {

struct coeffs {
  float cl, cd, cm;
};

// Blend of the two Reynolds-number airfoils of one station; a pair given high-then-low is
// taken in its own order, so the blend stays a ramp either way.
coeffs blend_reynolds(const coeffs& first, const coeffs& second, float re_first, float re_second, float re_flight) {
  // The sorted pair serves only the limit; interp still gets the stations in their given order. A
  // flight value outside the pair is held at the nearer end: with 6 then 3 and a flight value of
  // 8, re_use is 6 and the first airfoil's figures result.
  const float re_lo = fltmin2(re_first, re_second), re_hi = fltmax2(re_first, re_second);
  const float re_use = fltlim(re_flight, re_lo, re_hi);
  return {interp(re_first, first.cl, re_second, second.cl, re_use),
          interp(re_first, first.cd, re_second, second.cd, re_use),
          interp(re_first, first.cm, re_second, second.cm, re_use)};
}

// Re and RT are each 0 or 1: Re picks one of the two Reynolds-number airfoils, RT the root or the
// tip.
coeffs look_up(float alpha, int EN, int Re, int RT, int el) {
  coeffs c{};
  anyfoil(alpha, &c.cl, &c.cd, &c.cm, EN, Re, RT, el);
  return c;
}

// The first airfoil of the station, which every element looks up, without a call.
coeffs look_up_first(float alpha, int EN, int el) {
  coeffs c{};
  foil_lookup(alpha, &c.cl, &c.cd, &c.cm, EN, 0, 0, el);
  return c;
}


}  // namespace

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int EN, int el) {
  // The indices are limited here because el_dalpha is read before the call below, which limits
  // them again for callers that enter there directly.
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  float s_d = 0, c_d = 1;
  sincos_deg(flt.el_dalpha[EN][el], &s_d, &c_d);
  return F_el_force_turned(modcl, modcd, modcm, lift, drag, momt, EN, el, s_d, c_d);
}

float F_el_force_turned(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int EN, int el,
                        float s_d, float c_d) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  float cl = 0, cd = 0, cm = 0;
  // One Mach number, flt.mach, decides for every element. A fast propeller blade on a slow
  // aircraft therefore stays on the subsonic path, whatever its own speed.
  if (flt.mach < 1)
    Fco_subsonic(modcl, modcd, modcm, &cl, &cd, &cm, EN, el);
  else
    Fco_supersonic(modcl, modcd, modcm, &cl, &cd, &cm, EN, el);

  const float delta = flt.el_dalpha[EN][el];

  const float V = flt.el_v[EN][el];
  const float area = pln.s[EN][el];
  const float chord = pln.mac[EN][el];
  const element_force f = element_force_on_path(cl, cd, s_d, c_d, V, area, wth.rho);
  // The moment coefficient is not turned with lift and drag. It refers to the chord, hence the
  // extra chord factor in momt.
  const float cl_path = f.cl_path, cd_path = f.cd_path, cm_path = cm;
  *lift = f.lift;
  *drag = f.drag;
  *momt = cm_path * f.qS * chord;

  if (dumping())
    write_element_force(*flight_report, {delta, cl, cd, cl_path, cd_path, cm_path, area, V, wth.rho, chord, *lift,
                                         *drag, *momt});
  return cl;
}

// Works in a fixed order, each step using the lift left by the one before: tables, Reynolds and
// span blends, control increments, multipliers, induced drag, ground effect, compressibility, drag
// divergence, moment shift, ice. Moving a step changes the result even where the formulas stay the
// same.
void Fco_subsonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  const bool diff_re = pln.diffRe[EN] != 0;
  const bool diff_rt = pln.diffRT[EN] != 0;
  // The tables cover one turn; an angle past it is the same flow direction.
  const float alpha = wrap_angle180(flt.el_alpha[EN][el]);
  const float V = flt.el_v[EN][el];
  // Filled only for the report: most steps never write it.
  const bool dump = dumping();
  subsonic_trace t;

  coeffs c = look_up_first(alpha, EN, el);
  if (diff_re || diff_rt) {
    // A variant the part does not have is a copy of its neighbour rather than a second lookup, so
    // root and tip hold usable figures whichever flags are set.
    const coeffs root0 = c;
    const coeffs root1 = diff_re ? look_up(alpha, EN, 1, 0, el) : root0;
    const coeffs tip0 = diff_rt ? look_up(alpha, EN, 0, 1, el) : root0;
    const coeffs tip1 = diff_rt && diff_re ? look_up(alpha, EN, 1, 1, el) : tip0;
    // In millions, so pln.Re must be in millions too. At 50 m/s, density 1.225, chord 1.5 m and
    // viscosity 1.8e-5 this gives about 5.1.
    const float re_meg = V * wth.rho * pln.mac[EN][el] / con.muair / 1000000.0f;
    coeffs root = root0, tip = tip0;
    if (diff_re) {
      root = blend_reynolds(root0, root1, pln.Re[EN][0][0], pln.Re[EN][0][1], re_meg);
      if (diff_rt) tip = blend_reynolds(tip0, tip1, pln.Re[EN][1][0], pln.Re[EN][1][1], re_meg);
    }
    c = root;
    const float els = static_cast<float>(pln.els[EN]);
    if (diff_rt) {
      // The element's middle, counted in elements from the root: of 10 elements, element 0 lies at
      // 0.5 and takes 95% root and 5% tip.
      const float centre = el + 0.5f;
      c.cl = interp(0, root.cl, els, tip.cl, centre);
      c.cd = interp(0, root.cd, els, tip.cd, centre);
      c.cm = interp(0, root.cm, els, tip.cm, centre);
    }
    if (dump && diff_rt && diff_re) {
      t.re_meg = re_meg;
      t.span_fraction = els > 0 ? (el + 0.5f) / els : 0.0f;
      const coeffs* sources[4] = {&root0, &tip0, &root1, &tip1};
      for (int k = 0; k < 4; k++) {
        t.sources_cl[k] = sources[k]->cl;
        t.sources_cd[k] = sources[k]->cd;
        t.sources_cm[k] = sources[k]->cm;
      }
      t.blend_cl = c.cl;
      t.blend_cd = c.cd;
      t.blend_cm = c.cm;
    }
  }

  // Added ahead of the multipliers, so these scale the control effect on lift and moment as well.
  // Drag has no multiplier.
  c.cl += modcl;
  c.cd += modcd;
  c.cm += modcm;
  c.cl *= pln.cl_D_cl0[EN];
  c.cm *= pln.cm_D_cm0[EN];

  // Uses the lift before ground effect and compressibility, so their gain in lift does not raise
  // the induced drag.
  float cdi = induced_drag(c.cl, pln.e[EN], pln.AR[EN]);
  // These are the parts for which set_ground_effect keeps factors; both ranges must change
  // together.
  const bool ground_part = pln.is_heli ? EN == 0 : (EN >= 4 && EN <= 9);
  const bool in_ground_effect = c.cl > 0 && ground_part;
  if (in_ground_effect) {
    cdi *= flt.ge_cdi[EN];
    c.cl *= flt.ge_cl[EN];
  }
  c.cd += cdi;

  // M goes only to the report; the corrections use Mu.
  const float M = wth.sound_speed > 0 ? V / wth.sound_speed : 0.0f;
  const float Mu = compressibility_mach(V, wth.sound_speed);
  const float pg = prandtl_glauert(Mu);
  c.cl *= pg;
  c.cm *= pg;

  // One Mach number for the test and the rise, so no step appears where the two would disagree.
  const float Md = divergence_mach(c.cl);
  const bool divergent = Mu > Md;
  const float rise = divergence_rise(Mu, Md);
  if (divergent) c.cd += rise;

  // With delta_fac 1 and a lift coefficient of 0.8 the moment shifts by -0.2.
  const float delta_cm = -pln.delta_fac[EN] * c.cl * 0.25f;
  c.cm += delta_cm;

  // With ice at 0.2, lift is divided by 1.1 and drag multiplied by 1.8. The moment keeps the value
  // found from the lift without ice.
  const float ice = msc.ice;
  const bool iced = ice > 0.001f;
  if (iced) {
    c.cl = c.cl / (1 + 0.5f * ice);
    c.cd = c.cd * (1 + 4 * ice);
  }
  *cl = c.cl;
  *cd = c.cd;
  *cm = c.cm;

  if (dump) {
    t.blended = diff_rt && diff_re;
    t.ground_effect = in_ground_effect;
    t.divergent = divergent;
    t.divergence_rise = rise;
    t.iced = iced;
    t.modcl = modcl;
    t.modcd = modcd;
    t.modcm = modcm;
    t.lift_multiplier = pln.cl_D_cl0[EN];
    t.moment_multiplier = pln.cm_D_cm0[EN];
    t.ground_cdi = flt.ge_cdi[EN];
    t.ground_cl = flt.ge_cl[EN];
    t.cdi = cdi;
    t.mach = M;
    t.prandtl_glauert = pg;
    t.delta_cm = delta_cm;
    t.cl = c.cl;
    t.cd = c.cd;
    t.cm = c.cm;
    write_subsonic_coefficients(*flight_report, t);
  }
}

// Sums four half-weight panels, two at alpha - theta and two at alpha + theta, like the faces of a
// thin double wedge. At zero alpha their lifts cancel while their drags add up, which leaves the
// thickness drag.
void Fco_supersonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  const float alpha = wrap_angle180(flt.el_alpha[EN][el]);
  float lift = 0, drag = 0;
  // The wedge angle grows with aspect ratio: 1.5 degrees up to a ratio of 1.5, 2.75 at 2, 4 from
  // 2.5 on.
  const float theta = fltlim(interp(1.5f, 1.5f, 2.5f, 4.0f, pln.AR[EN]), 1.5f, 4.0f);
  const float Mu = fltlim(flt.mach, 1.1f, 3.0f);
  supersonic_flatplate(alpha - theta, &lift, &drag, Mu, 0.5f);
  supersonic_flatplate(alpha + theta, &lift, &drag, Mu, 0.5f);
  supersonic_flatplate(alpha + theta, &lift, &drag, Mu, 0.5f);
  supersonic_flatplate(alpha - theta, &lift, &drag, Mu, 0.5f);
  drag += 0.0005f;
  float moment = -0.25f * lift;

  const bool dump = dumping();
  if (dump) {
    std::ostream& out = *flight_report;
    out << "\n";
    out << "   SUPERSONIC COEFFICIENTS:\n";
    out << "      alpha =" << fx(6, 2, alpha) << "\n";
    out << "      machno=" << fx(6, 2, flt.mach) << "\n";
    out << "      cl=" << fx(7, 4, lift) << "\n";
    out << "      cd=" << fx(7, 4, drag) << "\n";
    out << "      cm=" << fx(7, 4, moment) << "\n";
  }
  // The increments come after the moment was taken from the lift, so modcl adds no moment of its
  // own; that arrives through modcm.
  lift += modcl;
  drag += modcd;
  moment += modcm;
  if (dump) {
    std::ostream& out = *flight_report;
    out << "   WITH CONTROL EFFECTS, WE GET:\n";
    out << "      with control effect of (" << fx(7, 4, modcl) << "), cl=" << fx(7, 4, lift) << "\n";
    out << "      with control effect of (" << fx(7, 4, modcd) << "), cd=" << fx(7, 4, drag) << "\n";
    out << "      with control effect of (" << fx(7, 4, modcm) << "), cm=" << fx(7, 4, moment) << "\n";
  }
  *cl = lift;
  *cd = drag;
  *cm = moment;
}

void supersonic_flatplate(float alpha, float* cl, float* cd, float machno, float foil_rat) {
  const double ar = static_cast<double>(alpha) * con.degtorad;
  const double beta2 = static_cast<double>(machno) * machno - 1;
  // Below Mach 1 the linear panel has no meaning; callers keep machno at 1.1 or more.
  if (!(beta2 > 0)) return;
  // At 2 degrees and Mach 1.5, cp is 0.0698 / 1.118 = 0.062, so a half-weight panel adds about
  // 0.031 lift. The results are added to what *cl and *cd already hold, so the caller must zero
  // them first.
  const double cp = 2 * ar / std::sqrt(beta2);
  *cl += static_cast<float>(cp * std::cos(ar) * foil_rat);
  *cd += static_cast<float>(cp * std::sin(ar) * foil_rat);
}

void set_con_eff(int EN, int con_type, float rat, float def, float* cl, float* cd, float* cm, const char* str) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  const float r = rat;
  // Slopes per degree of deflection. A chord ratio of 0.25 gives lift 0.048, drag 0.003 and moment
  // 0.030.
  float lift = (14.92f * r + 1.114f - 11.58f * r * r) * con.pi / 180.0f * 0.67f;
  float drag = 0.003f * r / 0.25f;
  float moment = (0.75f - 0.5f * r) * lift;
  // The moment was formed from the unscaled lift, so a spoiler's doubled lift does not double its
  // moment. Kinds without a case, such as CON_PLAIN, keep the slopes as they are.
  switch (con_type) {
    case CON_SPOILER:
      lift *= 2;
      drag *= 2;
      moment *= 0.5f;
      break;
    case CON_SPEEDBRAKE:
      lift *= 0.5f;
      drag *= 2;
      moment = 0;
      break;
    case CON_DRAG_RUDDER:
      lift *= 0;
      drag *= 4;
      moment *= 0;
      break;
    default:
      break;
  }
  const bool dump = dumping();
  if (dump) {
    std::ostream& out = *flight_report;
    out << "\n";
    out << "   " << str << " THEORETICAL RESULTS FOR " << fx(5, 2, r) << " CHORD SURFACE:\n";
    out << "      cl=" << fx(7, 4, lift) << " per degree\n";
    out << "      cd=" << fx(7, 4, drag) << " per degree\n";
    out << "      cm=" << fx(7, 4, moment) << " per degree\n";
  }

  const float d = def;
  // Lift and moment take opposite signs from the deflection, while drag grows either way.
  lift = -d * lift;
  drag = std::fabs(d) * drag;
  moment = d * moment;
  if (dump) {
    std::ostream& out = *flight_report;
    out << "   AFTER " << str << " DEFELCTION OF " << fx(5, 2, d) << " DEG:\n";
    out << "      cl change due to surface is:" << fx(7, 4, lift) << "\n";
    out << "      cd change due to surface is:" << fx(7, 4, drag) << "\n";
    out << "      cm change due to surface is:" << fx(7, 4, moment) << "\n";
  }

  // The losses below touch lift only. They multiply: 25 degrees leaves 0.77, a stalled part 0.2 of
  // that, and con_smooth 1 another 0.7, about 0.11 in all.
  const float mag = std::fabs(d);
  float loss;
  if (mag < 10)
    loss = 1;
  else if (mag < 15)
    loss = interp(10, 1, 15, 0.98f, mag);
  else if (mag < 20)
    loss = interp(15, 0.98f, 20, 0.86f, mag);
  else if (mag < 30)
    loss = interp(20, 0.86f, 30, 0.68f, mag);
  else if (mag < 40)
    loss = interp(30, 0.68f, 40, 0.60f, mag);
  else if (mag < 50)
    loss = interp(40, 0.60f, 50, 0.55f, mag);
  else if (mag < 60)
    loss = interp(50, 0.55f, 60, 0.50f, mag);
  else
    loss = 0.5f;
  lift *= loss;
  if (flt.stalled[EN]) lift *= 0.2f;
  if (pln.con_smooth == 1)
    lift *= 0.7f;
  else if (pln.con_smooth == 2)
    lift *= 0.85f;
  if (dump) {
    std::ostream& out = *flight_report;
    out << "   AFTER FINITE-DEFLECTION LOSSES, STALLED SURFACE LOSSES, AND FOIL ROUGHNESS LOSSES:\n";
    out << "      cl change due to surface is:" << fx(7, 4, lift) << "\n\n";
  }
  *cl = lift;
  *cd = drag;
  *cm = moment;
}
