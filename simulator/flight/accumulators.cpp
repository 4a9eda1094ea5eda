/*
 * Adds gear, cable and water forces to the flight state's totals and supplies the small
 * calculations the flight model shares. Only addFgear changes flt; the helpers return their result
 * or, in work_down_circle, write through pointers. Because addFgear adds to what the totals
 * already hold, calling it twice for one force counts that force twice.
 */
#include "accumulators.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "flt.h"

void addFgear(float forward, float right, float up, float x, float y, float z, bool level_levers) {
  flt.F_axil_gear += forward;
  flt.F_side_gear += right;
  flt.F_vert_gear += up;
  // On a level aircraft, 1000 N up at a wheel 2 m aft and 1 m right adds -2000 to M, nose down,
  // and -1000 to L, a roll to the left.
  const body_moments m = moments_at(turned_into_body(forward, right, up, level_levers), x, y, z);
  flt.L += m.L;
  flt.M += m.M;
  flt.N += m.N;
}

float dampedforce(float p, float v, float k, float gamma) {
  const float limit = 5.0f * pln.m_max * con.g;
  const float force = p * k + v * gamma;
  // A force that is not a number pushes nothing rather than spreading.
  if (std::isnan(force)) return 0;
  return fltlim(force, -limit, limit);
}

float induce_alpha(float clmod, int EN) {
  if (flt.mach > 1) return 0;
  EN = intlim(EN, 0, PLN_PARTS - 1);
  // The limits keep a zero or extreme aspect ratio from blowing up the division. An increment of 1
  // at aspect ratio 8 gives 1 / (pi * 8) radians, about 2.3 degrees.
  const float aspect = fltlim(pln.AR[EN], 2, 20);
  return clmod / (con.pi * aspect) * con.radtodeg;
}

float closer_linear(float nowval, float termval, float deltamax, float lo, float hi) {
  float delta = termval - nowval;
  if (delta > (lo + hi) / 2) delta -= hi - lo;
  if (delta < -(lo + hi) / 2) delta += hi - lo;
  // The rate limit has to follow the wrap: on 0..360, going from 350 to 10 with deltamax 5, the
  // difference -340 becomes 20, is cut to 5, and the result is 355.
  delta = fltlim(delta, -deltamax, deltamax);
  return fltwrap(nowval + delta, lo, hi);
}

float closer_assymp(float nowval, float termval, float speedrat) {
  return nowval * (1 - speedrat) + termval * speedrat;
}

float findarea(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3) {
  // Half the length of the cross product of two edges, so the order of the corners does not matter
  // and corners in one line give 0.
  const double ax = x2 - x1, ay = y2 - y1, az = z2 - z1;
  const double bx = x3 - x1, by = y3 - y1, bz = z3 - z1;
  const double cx = ay * bz - az * by;
  const double cy = az * bx - ax * bz;
  const double cz = ax * by - ay * bx;
  return static_cast<float>(0.5 * std::sqrt(cx * cx + cy * cy + cz * cz));
}

float interp9(float x1, float x2, float x3, float y1, float y2, float y3, float z11, float z21, float z31, float z12,
              float z22, float z32, float z13, float z23, float z33, float x, float y) {
  const bool left = x < x2;
  // A y equal to y2 uses the lower pair of rows; both pairs share row 2, so the value does not
  // jump there.
  const bool upper = y > y2;
  const float xa = left ? x1 : x2, xb = left ? x2 : x3;
  const float ya = upper ? y1 : y2, yb = upper ? y2 : y3;
  // The two bounding rows of the quadrant, each as its (column a, column b) values.
  float row_a_lo, row_a_hi, row_b_lo, row_b_hi;
  if (upper) {
    row_a_lo = left ? z11 : z21;
    row_a_hi = left ? z21 : z31;
    row_b_lo = left ? z12 : z22;
    row_b_hi = left ? z22 : z32;
  } else {
    row_a_lo = left ? z12 : z22;
    row_a_hi = left ? z22 : z32;
    row_b_lo = left ? z13 : z23;
    row_b_hi = left ? z23 : z33;
  }
  const float along_a = interp(xa, row_a_lo, xb, row_a_hi, x);
  const float along_b = interp(xa, row_b_lo, xb, row_b_hi, x);
  return interp(ya, along_a, yb, along_b, y);
}

float findspecwash(float hDs, float xDs, float AR, float TR) {
  AR = fltlim(AR, 3, 15);
  TR = fltlim(TR, 0.1f, 1.1f);
  auto table = [&](float a11, float a21, float a31, float a12, float a22, float a32, float a13, float a23,
                   float a33) { return interp9(6, 9, 12, 1.0f, 0.5f, 0.2f, a11, a21, a31, a12, a22, a32, a13, a23, a33, AR, TR); };
  const float e0 = table(6.2f, 4.0f, 3.0f, 8.0f, 5.1f, 3.9f, 9.1f, 6.1f, 4.3f);
  const float k = table(-5.25f, -3.5f, -2.51f, -8.17f, -5.33f, -4.0f, -12.0f, -7.38f, -5.0f);
  const float m4 = table(0.8f, 0.6f, 0.5f, 0.7f, 0.5f, 0.4f, 0.4f, 0.3f, 0.1f);
  const float m0 = table(1.5f, 1.3f, 1.0f, 1.5f, 1.1f, 0.7f, 1.4f, 1.0f, 0.4f);

  const float wash = fltlim(k * hDs + e0, 0, 10);
  const float beyond = xDs - 0.6f;
  // The distance enters twice, here and in the subtraction below, so the loss grows with its
  // square until change reaches 10. At aspect ratio 9, taper 0.5 and height 0, wash is 5.1 and the
  // slope 1.1; xDs 1.0 gives 5.1 - 0.4 * 0.44 = 4.92. Closer than 0.6, a positive slope gives a
  // negative product, which is limited to 0, so the wash stays whole.
  const float change = fltlim(beyond * interp(0, m0, 0.4f, m4, hDs), 0, 10);
  const float result = wash - beyond * change;
  // Far behind the caster the wash has died out; it never becomes upwash.
  if (!(result > 0)) return 0;
  return result;
}

void work_down_circle(float r, float* y, int* x1, int* x2) {
  // The height is limited before the cast because converting a float too large for an int is
  // undefined. A caller stepping through rows must stop by itself once *y passes r.
  if (std::fabs(*y) > std::fabs(r)) MACIBM_numberexitalert("y>r", static_cast<int>(fltlim(*y, -1e9f, 1e9f)));
  const double arg = static_cast<double>(r) * r - static_cast<double>(*y) * *y;
  const double half = arg > 0 ? std::sqrt(arg) : 0.0;
  *x1 = static_cast<int>(-half);
  *x2 = static_cast<int>(half);
  *y += 1;
}

float burnin_fuel(float pow_thr) {
  float full_pph = 0;  // pounds per hour at full power or thrust
  float idle_share = 0.05f;
  float full_at = pln.tmax;
  switch (pln.entype) {
    case 1:
      full_pph = pln.pmax * con.watttohp * 0.42f;
      idle_share = 0.01f;
      full_at = pln.pmax;
      break;
    case 2:
      full_pph = pln.pmax * con.watttohp * 0.63f;
      full_at = pln.pmax;
      break;
    case 3:
      full_pph = pln.tmax * con.ntntolbs * (pln.bypass == 0 ? 0.5f : 0.8f);
      break;
    default:
      full_pph = 0;
      break;
  }
  const float idle_pph = full_pph * idle_share;
  // A type 1 engine of 200 hp burns 84 lb/h at full power and 0.84 at idle, so half power gives
  // 42.42 lb/h, about 0.0053 kg/s.
  float flow_pph = interp(0, idle_pph, full_at, full_pph, pow_thr);
  // Written as a negated test so that a flow that is not a number also falls back to idle, as
  // negative power does.
  if (!(flow_pph >= idle_pph)) flow_pph = idle_pph;
  return flow_pph * con.lbstokgs / 3600.0f;
}

float wrap_angle180_far(float a) {
  if (!std::isfinite(a)) return a;
  if (a >= -180 && a <= 180) return a;
  // One turn off, the most common case: a single subtraction rounds exactly as the general form.
  if (a > 180 && a < 540) return a - 360.0f;
  if (a < -180 && a > -540) return a + 360.0f;
  // fmod keeps the sign of its argument, so a negative remainder needs one more turn: -800 gives
  // -620, then -260, then 100, and finally -80.
  double w = std::fmod(static_cast<double>(a) + 180.0, 360.0);
  if (w < 0) w += 360.0;
  return static_cast<float>(w - 180.0);
}

float wrap_angle360(float a) {
  if (!std::isfinite(a)) return a;
  // Both ends are kept, so 0 and 360 can each come back for the same direction.
  if (a >= 0 && a <= 360) return a;
  if (a > 360 && a < 720) return a - 360.0f;
  if (a < 0 && a > -360) return a + 360.0f;
  double w = std::fmod(static_cast<double>(a), 360.0);
  if (w < 0) w += 360.0;
  return static_cast<float>(w);
}
