#include "element.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "HL_FUNCT_math.h"
#include "accumulators.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "cycle_dump.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"

namespace {

// Above this local Mach number the compressibility factor stops growing.
constexpr float PG_MACH_CAP = 0.8f;

struct coeffs {
  float cl, cd, cm;
};

// Blend of the two Reynolds-number airfoils of one station; a pair given high-then-low is
// taken in its own order, so the blend stays a ramp either way.
coeffs blend_reynolds(const coeffs& first, const coeffs& second, float re_first, float re_second, float re_flight) {
  const float re_lo = fltmin2(re_first, re_second), re_hi = fltmax2(re_first, re_second);
  const float re_use = fltlim(re_flight, re_lo, re_hi);
  return {interp(re_first, first.cl, re_second, second.cl, re_use),
          interp(re_first, first.cd, re_second, second.cd, re_use),
          interp(re_first, first.cm, re_second, second.cm, re_use)};
}

coeffs look_up(float alpha, int EN, int Re, int RT, int el) {
  coeffs c{};
  anyfoil(alpha, &c.cl, &c.cd, &c.cm, EN, Re, RT, el);
  return c;
}

void dump_summary(std::ostream& out, const char* title, const char* result, float r1_root, float r1_tip,
                  float r2_root, float r2_tip, float value) {
  out << title;
  out << "                   reyno 1   " << fx(8, 4, r1_root) << "  " << fx(8, 4, r1_tip) << "\n";
  out << "                   reyno 2   " << fx(8, 4, r2_root) << "  " << fx(8, 4, r2_tip) << "\n";
  out << "                   ---------- --------  --------\n";
  out << result << fx(6, 4, value) << "\n\n";
}

}  // namespace

float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int EN, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  float cl = 0, cd = 0, cm = 0;
  if (flt.mach < 1)
    Fco_subsonic(modcl, modcd, modcm, &cl, &cd, &cm, EN, el);
  else
    Fco_supersonic(modcl, modcd, modcm, &cl, &cd, &cm, EN, el);

  const float delta = flt.el_dalpha[EN][el];
  const double dr = static_cast<double>(delta) * con.degtorad;
  const float c_d = static_cast<float>(std::cos(dr)), s_d = static_cast<float>(std::sin(dr));
  const float cl_path = cl * c_d + cd * s_d;
  const float cd_path = cd * c_d - cl * s_d;
  const float cm_path = cm;

  const float V = flt.el_v[EN][el];
  const float area = pln.s[EN][el];
  const float chord = pln.mac[EN][el];
  const float qS = V * V * area * wth.rho * 0.5f;
  *lift = cl_path * qS;
  *drag = cd_path * qS;
  *momt = cm_path * qS * chord;

  if (dumping()) {
    std::ostream& out = *flight_report;
    out << "\n   This element has an infinite flow-direction modification of " << fx(3, 1, delta) << " degrees.\n";
    out << "   This rotates the lift and drag vectors through the infinite flow-modification angle.\n";
    out << "   This rotation turns the initial cl of " << fx(6, 4, cl) << " and cd of " << fx(5, 4, cd)
        << " along the direction of the flight path\n";
    out << "   to the new values of cl=" << fx(6, 4, cl_path) << " and cd=" << fx(5, 4, cd_path)
        << " along the direction of the flight path.\n\n";
    out << "   force=coeff*S*V*V*rho/2.0\n";
    out << "   lift=" << fx(8, 4, cl_path) << "* " << fx(6, 2, area) << "* sqr(" << fx(6, 1, V) << ") * "
        << fx(5, 4, wth.rho) << " / 2         =" << fx(8, 0, *lift) << " N\n";
    out << "   drag=" << fx(8, 4, cd_path) << "* " << fx(6, 2, area) << "* sqr(" << fx(6, 1, V) << ") * "
        << fx(5, 4, wth.rho) << " / 2         =" << fx(8, 0, *drag) << " N\n";
    out << "   momt=" << fx(8, 4, cm_path) << "* " << fx(6, 2, area) << "* sqr(" << fx(6, 1, V) << ") * "
        << fx(5, 4, wth.rho) << " / 2 * " << fx(6, 1, chord) << "=" << fx(8, 0, *momt) << " N-m\n\n";
  }
  return cl;
}

void Fco_subsonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  const bool diff_re = pln.diffRe[EN] != 0;
  const bool diff_rt = pln.diffRT[EN] != 0;
  // The tables cover one turn; an angle past it is the same flow direction.
  const float alpha = wrap_angle180(flt.el_alpha[EN][el]);
  const float V = flt.el_v[EN][el];

  const coeffs root0 = look_up(alpha, EN, 0, 0, el);
  const coeffs root1 = diff_re ? look_up(alpha, EN, 1, 0, el) : root0;
  const coeffs tip0 = diff_rt ? look_up(alpha, EN, 0, 1, el) : root0;
  const coeffs tip1 = diff_rt && diff_re ? look_up(alpha, EN, 1, 1, el) : tip0;

  const float re_meg = V * wth.rho * pln.mac[EN][el] / con.muair / 1000000.0f;
  coeffs root = root0, tip = tip0;
  if (diff_re) {
    root = blend_reynolds(root0, root1, pln.Re[EN][0][0], pln.Re[EN][0][1], re_meg);
    if (diff_rt) tip = blend_reynolds(tip0, tip1, pln.Re[EN][1][0], pln.Re[EN][1][1], re_meg);
  }
  coeffs c = root;
  const float els = static_cast<float>(pln.els[EN]);
  if (diff_rt) {
    const float centre = el + 0.5f;
    c.cl = interp(0, root.cl, els, tip.cl, centre);
    c.cd = interp(0, root.cd, els, tip.cd, centre);
    c.cm = interp(0, root.cm, els, tip.cm, centre);
  }

  const bool dump = dumping();
  if (dump && diff_rt && diff_re) {
    std::ostream& out = *flight_report;
    out << "                   flight RE=" << fx(4, 1, re_meg) << " million\n";
    out << "                   element center=" << fx(4, 1, els > 0 ? (el + 0.5f) / els : 0.0f) << "% of span\n\n";
    dump_summary(out, "CL Coeff summary:  ---------- --root--  --tip---\n", "                   resultant cl=",
                 root0.cl, tip0.cl, root1.cl, tip1.cl, c.cl);
    dump_summary(out, "CD Coeff summary:  ---------- --root--  --tip---\n", "                   resultant cd=",
                 root0.cd, tip0.cd, root1.cd, tip1.cd, c.cd);
    dump_summary(out, "CM Coeff summary:  ---------- --root--  --tip---\n", "                   resultant cm=",
                 root0.cm, tip0.cm, root1.cm, tip1.cm, c.cm);
  }

  c.cl += modcl;
  c.cd += modcd;
  c.cm += modcm;
  if (dump) {
    std::ostream& out = *flight_report;
    out << "   adding control-effects cl of " << fx(6, 4, modcl) << "\n";
    out << "   adding control-effects cd of " << fx(6, 5, modcd) << "\n";
    out << "   adding control-effects cm of " << fx(6, 4, modcm) << "\n";
  }

  c.cl *= pln.cl_D_cl0[EN];
  c.cm *= pln.cm_D_cm0[EN];
  if (dump) {
    *flight_report << "   finite-wing lift   multiplier=" << fx(3, 2, pln.cl_D_cl0[EN]) << "\n";
    *flight_report << "   finite-wing moment multiplier=" << fx(3, 2, pln.cm_D_cm0[EN]) << "\n";
  }

  const float span_eff = pln.e[EN] * con.pi * pln.AR[EN];
  float cdi = span_eff != 0 ? c.cl * c.cl / span_eff : 0.0f;
  const bool ground_part = pln.is_heli ? EN == 0 : (EN >= 4 && EN <= 9);
  if (c.cl > 0 && ground_part) {
    cdi *= flt.ge_cdi[EN];
    c.cl *= flt.ge_cl[EN];
    if (dump) {
      *flight_report << "   ground effect cdi  multiplier=" << fx(3, 2, flt.ge_cdi[EN]) << "\n";
      *flight_report << "   ground effect cl   multiplier=" << fx(3, 2, flt.ge_cl[EN]) << "\n";
    }
  }
  c.cd += cdi;
  if (dump) *flight_report << "   adding cdi of " << fx(5, 4, cdi) << "\n";

  const float M = wth.sound_speed > 0 ? V / wth.sound_speed : 0.0f;
  const float Mu = fltlim(M, 0, PG_MACH_CAP);
  const float pg = 1.0f / std::sqrt(1.0f - Mu * Mu);
  c.cl *= pg;
  c.cm *= pg;
  if (dump) {
    *flight_report << "   local mach#=" << fx(3, 2, M) << "\n";
    *flight_report << "   Prandtl-Glauert cl mult by " << fx(3, 2, pg) << "\n";
    *flight_report << "   Prandtl-Glauert cm mult by " << fx(3, 2, pg) << "\n";
  }

  // One Mach number for the test and the rise, so no step appears where the two would disagree.
  const float Md = 0.7f - 0.2f * c.cl;
  if (Mu > Md) {
    const float rise = 2.5f * (Mu - Md) * (Mu - Md);
    c.cd += rise;
    if (dump) *flight_report << "   drag divergent mach number exceeded, cd incremented by " << fx(5, 4, rise) << "\n";
  }

  const float delta_cm = -pln.delta_fac[EN] * c.cl * 0.25f;
  c.cm += delta_cm;
  if (dump) *flight_report << "   delta-wing moment change adds cm of " << fx(7, 4, delta_cm) << "\n";

  const float ice = msc.ice;
  if (ice > 0.001f) {
    c.cl = c.cl / (1 + 0.5f * ice);
    c.cd = c.cd * (1 + 4 * ice);
    if (dump) *flight_report << "WARNING! ICE IS CHANGING THE COEFFICIENTS!\n";
  }
  if (dump)
    *flight_report << "   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=" << fx(3, 2, c.cl) << ", cd=" << fx(5, 4, c.cd)
                   << ", cm=" << fx(3, 2, c.cm) << "\n";
  *cl = c.cl;
  *cd = c.cd;
  *cm = c.cm;
}

void Fco_supersonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  el = intlim(el, 0, PLN_ELS - 1);
  const float alpha = wrap_angle180(flt.el_alpha[EN][el]);
  float lift = 0, drag = 0;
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
  const double cp = 2 * ar / std::sqrt(beta2);
  *cl += static_cast<float>(cp * std::cos(ar) * foil_rat);
  *cd += static_cast<float>(cp * std::sin(ar) * foil_rat);
}

void set_con_eff(int EN, int con_type, float rat, float def, float* cl, float* cd, float* cm, const char* str) {
  EN = intlim(EN, 0, PLN_PARTS - 1);
  const float r = rat;
  float lift = (14.92f * r + 1.114f - 11.58f * r * r) * con.pi / 180.0f * 0.67f;
  float drag = 0.003f * r / 0.25f;
  float moment = (0.75f - 0.5f * r) * lift;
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
