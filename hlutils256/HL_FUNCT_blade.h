// A lifting part's finite-span factors and a blade element's lift and drag: one reckoning for the
// simulator's flight, which makes them every step, and for the rule of what the simulator flies,
// which weighs a helicopter's tail rotor's push at rest. Angles in degrees; forces, speeds and
// densities in SI units; lengths in any one unit where only their ratios count.
#pragma once

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"

// Above this local Mach number the compressibility factor stops growing.
inline constexpr float PG_MACH_CAP = 0.8f;

// Oswald efficiency of a wing of aspect ratio AR and sweep (whole degrees), before any limit.
float wing_efficiency(float AR, int sweep);
// Efficiency of the stacked left wings 1 and 2 of `rec` when they form a biplane, else a negative
// value; it stands for every part of the aircraft, propellers, rotors and tails included.
float biplane_efficiency_of(const planestruct& rec);
// The aspect ratio of a part of root and tip chord c_r, c_t, length b along its span and
// quarter-chord sweep `sweep` (whole degrees); a sweep at or beyond 90 degrees has no span left,
// and the efficiency law needs a positive ratio.
float part_aspect_ratio(float c_r, float c_t, float b, int sweep);

// The finite span's reduction of the section's lift: the lift slope falls to q of the section's,
// taken as a smaller angle at which the section's data are looked up and a smaller coefficient.
struct finite_span {
  float q, al_D_al0, cl_D_cl0;
};
inline finite_span finite_span_reductions(float e, float AR) {
  const float q = 1.0f / (1.0f + 2.0f * con.pi / (con.pi * e * AR));
  return {q, 1.0f - 0.68f * (1.0f - q), 1.0f - 0.32f * (1.0f - q)};
}

// The section's lift and drag at effective angle `ae` (the side by the angle as it came in,
// `positive`): a straight lift line within 10 degrees, the tables beyond; the tables end at row
// 270 (90 degrees), and the lookup stays just inside so that row 271 is never read. Lift rows are
// held from row FOIL_FIRST_LIFT_ROW.
[[gnu::always_inline]] inline void section_lift_drag(float ae, bool positive, const float* cl_neg, const float* cl_pos,
                                                     const float* cd_neg, const float* cd_pos, float clM, float clB,
                                                     int first_lift_row, float* lift, float* drag) {
  constexpr float LAST_ROW_POSITION = 269.99f;
  const float mag = std::fabs(ae);
  float r = mag <= 20 ? mag * 10 : mag - 20 + 200;
  if (r > LAST_ROW_POSITION) r = LAST_ROW_POSITION;
  const int lo = static_cast<int>(r);
  const int hi = lo + 1;
  const float wlo = static_cast<float>(hi) - r;
  const float whi = 1 - wlo;
  const float* lift_table = positive ? cl_pos : cl_neg;
  const float* drag_table = positive ? cd_pos : cd_neg;
  if (mag < 10)
    *lift = clM * ae + clB;
  else
    *lift = wlo * lift_table[lo - first_lift_row] + whi * lift_table[hi - first_lift_row];
  *drag = wlo * drag_table[lo] + whi * drag_table[hi];
}

// The drag the lift induces on a part of efficiency e and aspect ratio AR.
inline float induced_drag(float cl, float e, float AR) {
  const float span_eff = e * con.pi * AR;
  return span_eff != 0 ? cl * cl / span_eff : 0.0f;
}

// The local Mach number the compressibility factor takes: V over the speed of sound, up to the cap.
inline float compressibility_mach(float V, float sound_speed) {
  const float M = sound_speed > 0 ? V / sound_speed : 0.0f;
  return fltlim(M, 0, PG_MACH_CAP);
}
inline float prandtl_glauert(float Mu) { return 1.0f / std::sqrt(1.0f - Mu * Mu); }
// The Mach number at which the drag rises, for lift coefficient cl, and the rise beyond it.
inline float divergence_mach(float cl) { return 0.7f - 0.2f * cl; }
inline float divergence_rise(float Mu, float Md) { return Mu > Md ? 2.5f * (Mu - Md) * (Mu - Md) : 0.0f; }

// The speed of sound (m/s) in air of temperature temp_k.
inline float sound_speed_at(float temp_k) { return std::sqrt(401.8f * fltmax2(temp_k, 0.0f)); }

// An element's force along the path it meets the air on, turned by the path's angle (its sine and
// cosine s_d, c_d): lift across the path, drag along it, at speed V over area `area` in air of
// density rho.
struct element_force {
  float cl_path, cd_path, qS, lift, drag;
};
inline element_force element_force_on_path(float cl, float cd, float s_d, float c_d, float V, float area, float rho) {
  element_force f;
  f.cl_path = cl * c_d + cd * s_d;
  f.cd_path = cd * c_d - cl * s_d;
  f.qS = V * V * area * rho * 0.5f;
  f.lift = f.cl_path * f.qS;
  f.drag = f.cd_path * f.qS;
  return f;
}
