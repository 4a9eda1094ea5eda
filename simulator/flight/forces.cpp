#include "forces.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <ostream>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "accumulators.h"
#include "angles.h"
#include "cycle_dump.h"
#include "element.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "implicit_damping.h"
#include "jets.h"
#include "msc.h"
#include "pnl.h"
#include "props.h"
#include "usr.h"
#include "wth.h"

float downwash_on[PLN_PARTS][PLN_ELS];
int sidefail = -1;

namespace {

constexpr int FIRST_SURFACE = 4, LAST_SURFACE = 11;
constexpr int LAST_WASH_PART = 9;  // wings and horizontal stabilisers cast and take downwash

const char* part_title(int EN) {
  switch (EN) {
    case 4: return "LEFT WING ONE";
    case 5: return "RIGHT WING ONE";
    case 6: return "LEFT WING TWO";
    case 7: return "RIGHT WING TWO";
    case 8: return "LEFT HSTB";
    case 9: return "RIGHT HSTB";
    case 10: return "VERT STAB NUMBER 1";
    default: return "VERT STAB NUMBER 2";
  }
}

// Share of a propeller's slipstream that acts on a part at flow direction d (deg).
float wash_share(float d, float lo, float full, float hi) {
  if (d > hi || d < lo) return 0;
  if (d == full) return 1;
  if (d < full) return fltlim(interp(lo, 0, full, 1, d), 0, 1);
  return fltlim(interp(full, 1, hi, 0, d), 0, 1);
}

bool flaps_work_on(int side) {
  if (fal.works[ITEM_FLAP_SYMMETRY]) return true;
  return side == sidefail;
}

void engines_and_rockets(bool dump) {
  if (wth.rho > 0) {
    if (pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP)
      props();
    else if (pln.entype == ENGINE_JET)
      jets();
  }
  if (pnl.jato_on) {
    const int theta = wrap_degrees(static_cast<int>(fltlim(pln.jatotheta, -1e6f, 1e6f)));
    addFaprop(icos(theta) * pln.jatothrust, 0, pln.jatoz);
    addFnprop(isin(theta) * pln.jatothrust, pln.jatox, 0);
    flt.jato_left -= msc.dt;
    if (flt.jato_left < 0) pnl.jato_on = 0;
  }
  if (dump) {
    *flight_report << "After JATO:\n";
    aeroforcerep();
  }
  if (pln.puffEQ) {
    flt.L += pln.puffL * usr.ailn_con;
    flt.M += pln.puffM * usr.elev_con;
    flt.N += pln.puffN * usr.rudd_con;
  }
  if (dump) {
    *flight_report << "After puffers:\n";
    propforcerep();
  }
}

struct increments {
  float cl = 0, cd = 0, cm = 0, induced = 0;
  void add(int EN, int type, float rat, float def, const char* name, bool induces) {
    float dcl = 0, dcd = 0, dcm = 0;
    set_con_eff(EN, type, rat, def, &dcl, &dcd, &dcm, name);
    cl += dcl;
    cd += dcd;
    cm += dcm;
    if (induces) induced += induce_alpha(dcl, EN);
  }
};

// The control and flap increments of element el of part EN.
increments control_increments(int EN, int el, int side, bool dump) {
  increments inc;
  if (EN <= 7) {
    if (pln.ailn[EN][el]) inc.add(EN, CON_PLAIN, pln.ailn_crat, flt.def_ail[side], "AILERON", true);
    if (pln.splr[EN][el]) inc.add(EN, CON_SPOILER, pln.splr_crat, flt.def_splr[side], "SPOILER", false);
    if (pln.sbrk[EN][el] && flt.speedbrake > 0)
      inc.add(EN, CON_SPEEDBRAKE, pln.sbrk_crat, flt.speedbrake * pln.sbrk_def * 0.5f, "SPEEDBRAKE", false);
    if (pln.drud[EN][el]) inc.add(EN, CON_DRAG_RUDDER, pln.drud_crat, flt.def_drud[side], "DRAG-RUDDER", true);
  } else if (EN <= 9) {
    if (pln.hstabtype == 0 && pln.elev[EN][el])
      inc.add(EN, CON_PLAIN, pln.elev_crat, flt.def_elev[side], "ELEVATOR", true);
  } else {
    if (pln.rudd[EN][el]) inc.add(EN, CON_PLAIN, pln.rudd_crat, flt.def_rudd, "RUDDER", true);
  }
  const int detent = intlim(flt.flap_detent, 0, PLN_FLAP_STEPS - 1);
  if (pln.flap[EN][el] && flt.flap_detent > 0 && flaps_work_on(side)) {
    const float dcl = pln.clflap[detent], dcd = pln.cdflap[detent], dcm = pln.cmflap[detent];
    inc.cl += dcl;
    inc.cd += dcd;
    inc.cm += dcm;
    inc.induced += induce_alpha(dcl, EN);
    if (dump) write_flap_increment(*flight_report, dcl, dcd, dcm, flt.flap_detent * 0.02f);
  }
  return inc;
}

// The element's lift answers the velocity of its point across the flow: moving along its lift, the
// element meets the air at a smaller angle. The lift slope below the stall (per radian) sets how much.
void damp_element_motion(int EN, int el, float sindi, float cosdi, float X, float Y, float Z) {
  const float slope_per_deg = fol.clM[EN][0][0] * pln.al_D_al0[EN] * pln.cl_D_cl0[EN];
  const float k = 0.5f * wth.rho * flt.el_v[EN][el] * pln.s[EN][el] * fltmax2(slope_per_deg, 0.0f) * con.radtodeg;
  // The lift's line: its direction (forward, right, up) and the moments of a unit lift there.
  const float line[DAMPING_AXES] = {0, -sindi, cosdi, -(Y * cosdi + Z * sindi), -X * cosdi, X * sindi};
  add_motion_damping(k, line);
}

// A chord turning about its own span meets the air at a growing angle towards its trailing edge
// and a shrinking one towards its leading edge: thin-aerofoil theory gives a moment against the turn
// of pi/8 q S c (turn rate) c / V, scaled here by the part's lift slope against the thin aerofoil's
// 2 pi. A point element has no chord to turn, so a wide chord on a light airframe would otherwise
// pitch under its own moment with nothing to hold it. The damping per unit of V S c^2 of part EN:
float chord_turn_damping_factor(int EN) {
  const float slope_per_rad = fltmax2(fol.clM[EN][0][0] * pln.al_D_al0[EN] * pln.cl_D_cl0[EN], 0.0f) * con.radtodeg;
  return wth.rho * slope_per_rad / 32.0f;
}

// Gathers a part's chord damping, `k` (N m per rad/s) summed over its elements, about the
// elements' pitch axis, which in body axes is (M, N) = (cosdi, -sindi).
void gather_chord_turn_damping(float k, float sindi, float cosdi) {
  if (!(k > 0) || !std::isfinite(k)) return;
  add_rate_coupling(4, 4, -k * cosdi * cosdi);
  add_rate_coupling(4, 5, k * cosdi * sindi);
  add_rate_coupling(5, 4, k * cosdi * sindi);
  add_rate_coupling(5, 5, -k * sindi * sindi);
}

}  // namespace

void reset_force_memory() { std::memset(downwash_on, 0, sizeof downwash_on); }

void set_a1() {
  const bool dump = dumping();
  if (sidefail < 0) sidefail = intrand(0, 1);

  flt.F_axil_prop = flt.F_side_prop = flt.F_nrml_prop = 0;
  flt.F_axil_aero = flt.F_side_aero = flt.F_nrml_aero = 0;
  flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
  flt.M = flt.N = flt.L = 0;
  clear_motion_damping();

  engines_and_rockets(dump);

  // The downwash each element of a wing or stabiliser casts (deg: its part's downwash per lift
  // coefficient times its own) and the flow it meets (m/s), for the surfaces behind; and how much
  // of its part's wake reaches them (a stalled part's pulses).
  float cast_angle[PLN_PARTS][PLN_ELS] = {}, cast_speed[PLN_PARTS][PLN_ELS] = {};
  float wake_reaches[PLN_PARTS] = {};
  const bool propeller_engines = pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP;
  const int engines = intlim(pln.numen, 0, PLN_PROPS);

  // Each slipstream's direction against the body (deg), the same for every element it meets.
  float wash_direction[PLN_PROPS] = {};
  if (propeller_engines)
    for (int p = 0; p < engines; p++) {
      const float lnorm = flt.tas * flt.sinalpha - flt.propwash[p] * pln.sin_vertcant[p];
      const float laxil = flt.tas * flt.cosalpha + flt.propwash[p] * pln.cos_vertcant[p];
      wash_direction[p] = (lnorm == 0 && laxil == 0) ? 0.0f : atan2_deg(lnorm, laxil);
    }

  for (int EN = FIRST_SURFACE; EN <= LAST_SURFACE; EN++) {
    if (!have_this_part(EN)) continue;
    const bool left = EN == 4 || EN == 6 || EN == 8;
    const int side = left ? 0 : 1;
    const float s = left ? -1.0f : 1.0f;
    const int dihed = wrap_degrees(pln.dihed[EN]);
    const float sindi = s * isin(dihed);
    const float cosdi = icos(dihed);
    const float abs_sindi = std::fabs(sindi);
    const float eff_sweep = pln.sweepnow[EN] + s * flt.beta * cosdi + flt.alpha * abs_sindi;
    const float Vp = std::fabs(cos_deg(eff_sweep) * flt.tas);

    if (dump) write_part_banner(*flight_report, part_title(EN));

    const int els = intlim(pln.els[EN], 0, PLN_ELS);
    const wing_span_line line = get_wing_span_line(EN);
    const float chord_factor = chord_turn_damping_factor(EN);
    const float chord_turn = flt.Qrad * cosdi - flt.Rrad * sindi;  // rad/s, about the elements' span
    float chord_damping = 0;  // summed over the part, N m per rad/s
    for (int el = 0; el < els; el++) {
      const float a = flt.alpha * cosdi + pln.anginc[EN][el] - flt.beta * sindi;
      flt.el_dalpha[EN][el] = -a;
      float sin_a = 0, cos_a = 1;
      sincos_deg(a, &sin_a, &cos_a);
      float axial = cos_a * Vp;
      float normal = sin_a * Vp;

      const float r = get_wing_rarm(EN, el);
      const float X = line.x_per_len * r + pln.xarm[EN], Y = line.y_per_len * r + pln.yarm[EN],
                  Z = line.z_per_len * r + pln.zarm[EN];
      const float axial_still = axial, normal_still = normal;
      axial += -Z * flt.Qrad - Y * flt.Rrad;
      normal += (X * flt.Qrad + Y * flt.Prad) * cosdi + (Z * flt.Prad - X * flt.Rrad) * abs_sindi;
      if (dump) write_element_flow(*flight_report, {el, X, Y, Z, a, Vp, axial_still, normal_still, axial, normal});

      if (propeller_engines) {
        for (int p = 0; p < engines; p++) {
          if (!pln.in_propwash[EN][p][el]) continue;
          const float wash_full = flt.propwash[p];
          if (EN >= 10) {
            axial += wash_full;
            if (dump) write_fin_propwash(*flight_report, wash_full);
            continue;
          }
          const float d = wash_direction[p];
          const float share = wash_share(d, pln.lo_washdir[EN][p], pln.max_washdir[EN][p], pln.hi_washdir[EN][p]);
          const float wash = wash_full * share;
          axial += pln.cos_vertcant[p] * wash;
          normal -= pln.sin_vertcant[p] * wash;
          if (dump) write_propwash_on_element(*flight_report, {p, d, share, wash, axial, normal});
        }
      }

      flt.el_v[EN][el] = std::sqrt(axial * axial + normal * normal);
      const float flow = (axial == 0 && normal == 0) ? 0.0f : atan2_deg(normal, axial);
      flt.el_alpha[EN][el] = flow + downwash_on[EN][el];
      flt.el_dalpha[EN][el] += flt.el_alpha[EN][el];
      const float alpha_from_flow = flt.el_alpha[EN][el];
      const bool hstab_deflects = (EN == 8 || EN == 9) && pln.hstabtype == 1;
      const bool hstab_trims = (EN == 8 || EN == 9) && pln.flyingstabEQ;
      if (hstab_deflects) flt.el_alpha[EN][el] -= flt.def_elev[side];
      const float trim = hstab_trims ? flt.stab_trim * (pln.xarm[8] < 0 ? 1.0f : -1.0f) : 0.0f;
      if (hstab_trims) flt.el_alpha[EN][el] += trim;
      if (dump)
        write_element_alpha(*flight_report, {downwash_on[EN][el], alpha_from_flow, flt.el_v[EN][el],
                                             flt.el_dalpha[EN][el], hstab_deflects, -flt.def_elev[side], hstab_trims,
                                             trim, flt.el_alpha[EN][el]});

      const increments inc = control_increments(EN, el, side, dump);
      flt.el_alpha[EN][el] += inc.induced;
      if (dump) write_induced_alpha(*flight_report, inc.induced);

      float lift = 0, drag = 0, momt = 0;
      const float c = F_el_force(inc.cl, inc.cd, inc.cm, &lift, &drag, &momt, EN, el);
      addFaero(-drag, -lift * sindi, lift * cosdi, X, Y, Z);
      damp_element_motion(EN, el, sindi, cosdi, X, Y, Z);
      const float chord = pln.mac[EN][el];
      const float chord_k = chord_factor * flt.el_v[EN][el] * pln.s[EN][el] * chord * chord;
      chord_damping += chord_k;
      const float pitching = momt - chord_k * chord_turn;
      flt.M += pitching * cosdi;
      flt.N -= pitching * sindi;
      if (dump) aeroforcerep();
      cast_angle[EN][el] = pln.spec_wash[EN] * c;
      cast_speed[EN][el] = flt.el_v[EN][el];
    }
    gather_chord_turn_damping(chord_damping, sindi, cosdi);
    // A stalled surface's wake pulses.
    wake_reaches[EN] = flt.stalled[EN] ? static_cast<float>(std::fabs(std::sin(2.0 * flight_time_total()))) : 1.0f;
  }

  // Each surface behind takes the mean of its casters' elements' downwash, summed caster by caster
  // in part order. An element's wake turns the flow behind it as its lift's strength, the flow it
  // meets, stands to that flow: one meeting slower air than the surface behind turns it the less,
  // in proportion, and one that meets no air has no lift and turns nothing, whatever angle its
  // lookup found. Taken at its angle alone, the wing tips of an aircraft standing with its engine
  // running, met only by its millimetre-a-second rocking, turned their wake onto the tail in the
  // slipstream each way that rocking went, and the tail's push kept it rocking on its wheels.
  float wash_sum[PLN_PARTS][PLN_ELS] = {};
  for (int u = FIRST_SURFACE; u <= LAST_WASH_PART; u++) {
    const int cast_els = intlim(pln.els[u], 0, PLN_ELS);
    // The caster's downwash summed over its elements, and the slowest flow they meet: a surface
    // behind that meets no faster flow takes the sum as it stands. A caster that turns nothing is
    // passed.
    float cast_sum = 0, slowest = cast_els > 0 ? cast_speed[u][0] : 0.0f;
    bool casts = false;
    for (int e = 0; e < cast_els; e++) {
      cast_sum += cast_angle[u][e];
      slowest = fltmin2(slowest, cast_speed[u][e]);
      casts = casts || cast_angle[u][e] != 0;
    }
    if (!casts) continue;
    for (int w = FIRST_SURFACE; w <= LAST_WASH_PART; w++) {
      const int els = intlim(pln.els[w], 0, PLN_ELS);
      for (int el = 0; el < els; el++) {
        if (!pln.in_wash[u][w][el]) continue;
        const float met = flt.el_v[w][el];
        float cast = cast_sum;
        if (!(slowest >= met)) {
          cast = 0;
          for (int e = 0; e < cast_els; e++)
            cast += cast_speed[u][e] >= met ? cast_angle[u][e] : cast_angle[u][e] * (cast_speed[u][e] / met);
        }
        wash_sum[w][el] += cast / static_cast<float>(cast_els) * wake_reaches[u];
      }
    }
  }
  for (int w = FIRST_SURFACE; w <= LAST_WASH_PART; w++) {
    const int els = intlim(pln.els[w], 0, PLN_ELS);
    for (int el = 0; el < els; el++) downwash_on[w][el] = -wash_sum[w][el];
  }
}
