#include "jets.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "cycle_dump.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"

namespace {

float power(float base, double exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), exponent));
}

// Density factor of the engine's thrust at Mach number M: the density ratio, behind a normal shock
// above Mach 1, with the ram rise by bypass kind. Nothing clamps it: far beyond the engine's
// design Mach number it turns negative.
float density_factor(float M) {
  float s = wth.rho_ratio;
  if (M > 1) s *= 2.4f * M * M / (0.4f * M * M + 2);
  if (pln.bypass == 0)
    s *= M < 1 ? 1 + 0.15f * M : 1.15f - 3.25f * (M - 1);
  else
    s *= M < 2 ? 1 + 0.5f * M : 2 - (M - 2);
  return s;
}

// N1 (%) grows with the spool fraction to the power 1.75; idle is where it reaches IDLE_N1.
constexpr double N1_EXPONENT = 1.75;
float n1_of(float spool) { return 100 * power(spool, N1_EXPONENT); }
const float IDLE_SPOOL = power(IDLE_N1 / 100, 1 / N1_EXPONENT);

// The spool the throttle asks for: idle is 5 %, which a running engine never gets down to.
float spool_target(float throttle) { return 0.05f + 0.95f * throttle; }

}  // namespace

float jet_spool_for(float throttle) { return fltmax2(spool_target(fltlim(throttle, 0, 1)), IDLE_SPOOL); }

void jets() {
  const int engines = intlim(pln.numen, 0, PLN_PROPS);
  for (int e = 0; e < engines; e++) ajet(e, pln.xarm[e], pln.yarm[e], pln.zarm[e]);
}

void ajet(int eng, float x, float y, float z) {
  if (eng < 0 || eng >= PLN_PROPS) return;
  const float dt = msc.dt;
  float& spool = flt.spool[eng];
  float& n1 = flt.N1[eng];
  const bool running = flt.eng_running[eng] != 0;

  // Spool: the throttle sets a target; from a quarter N1 up the engine chases it, below that it only
  // winds up slowly on its own, and a stopped engine runs down. A low throttle's target lies below
  // a quarter N1, so the engine idles there until the throttle asks for more.
  const float target = spool_target(flt.throttle[eng]);
  const float del = target - spool;
  const float drive = fltsgn(del) * power(std::fabs(del), 1.75);
  const float f_dec = 3 * (n1 / 100) * (n1 / 100);
  float f_inc = 2 * drive + f_dec;
  if (n1 < IDLE_N1) f_inc = f_dec + 0.04f;
  if (!running) f_inc = 0;
  const float spool_time = fltmax2(pln.spooltime, MIN_SPOOL_TIME);
  spool = fltlim(spool + (f_inc - f_dec) * dt / spool_time, 0, 1);
  n1 = n1_of(spool);

  // Thrust: the engine's own (gross) thrust, and the ram drag of its intake, which only a spooled-up
  // engine swallows. Both are measured from the spool the engine idles at, not from a stopped
  // spool: an idling engine gives a hundredth of its thrust, and the spool above idle opens it up
  // to full.
  const float s = density_factor(flt.mach);
  const float full = pln.tmax * s;
  const float ram_drag = 0.3f * pln.facejet * flt.qbar;
  const float afterburner = flt.burner_on[eng] ? pln.burnerinc * wth.rho_ratio : 0.0f;
  const float above_idle = fltlim((spool - IDLE_SPOOL) / (1 - IDLE_SPOOL), 0, 1);
  float gross = 0;
  float drag = -ram_drag;
  if (running) {
    gross = 0.01f * pln.tmax * s * (1 - above_idle) + full * above_idle + afterburner;
    drag = -ram_drag * (1 - above_idle);
  }
  if (!fal.works[ITEM_OIL + eng]) {
    n1 *= fal.oil_factor;
    gross *= fal.oil_factor;
    drag *= fal.oil_factor;
  }
  // The reverser turns the engine's own thrust forward; the drag of the intake stays drag.
  if (pln.revthrustEQ && flt.reverser[eng]) gross *= -REVERSE_SHARE;
  flt.thrust[eng] = gross + drag;

  const float axial = flt.thrust[eng] * pln.cos_vertcant[eng];
  const float normal = flt.thrust[eng] * pln.sin_vertcant[eng];
  addFaprop(axial, y, z);
  addFsprop(0, x, z);
  addFnprop(normal, x, y);

  if (dumping()) {
    std::ostream& out = *flight_report;
    out << "\n";
    rule(out);
    banner(out, "JET ENGINE");
    rule(out);
    out << "   longitudinal thrust vector=" << fx(4, 2, pln.vertcant[eng]) << " degrees. (0=full aft)\n";
    out << "   x=" << fx(4, 1, x) << " m, y=" << fx(4, 1, y) << " m, z=" << fx(4, 1, z) << " m.\n";
    out << "   THISfaxil=" << fx(6, 0, axial) << " N, THISfnrml=" << fx(6, 0, normal) << " N\n";
    propforcerep();
  }
}
