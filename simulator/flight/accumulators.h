// The accumulators through which every force enters the flight state's totals, and the small
// helpers the flight model shares. Arms are body axes from the reference point (x aft, y right,
// z up, m); forces axial forward, side right, normal up (N).
#pragma once

#include "flt.h"

// Propulsive forces, body axes. Inline, like the aerodynamic one below: the element passes make
// them a hundred times a step.
inline void addFaprop(float faxil, float y, float z) {
  flt.F_axil_prop += faxil;
  flt.M -= faxil * z;
  flt.N -= faxil * y;
}
inline void addFsprop(float fside, float x, float z) {
  flt.F_side_prop += fside;
  flt.L += fside * z;
  flt.N -= fside * x;
}
inline void addFnprop(float fnrml, float x, float y) {
  flt.F_nrml_prop += fnrml;
  flt.L -= fnrml * y;
  flt.M -= fnrml * x;
}
// Gear, cable and water forces in heading axes (forward along the heading laid level, right, up),
// acting at body arms x, y, z. The totals stay in heading axes; the moments take the force into body
// axes through the pitch and roll, so a wheel's push on a steep slope has the lever it has there,
// not the one it has on level ground.
//
// `level_levers` takes the moments with the body arms as if the aircraft stood level, as the water's
// forces on floats and hulls still do: their planing, drags and the waves' push were shaped on
// those levers, and on the true ones a float plane's righting in roll vanishes near 35 degrees of
// heel, which the steepest seas the Water window makes reach. The ground's forces take the true
// levers.
void addFgear(float forward, float right, float up, float x, float y, float z, bool level_levers = false);
// A force in heading axes turned into body axes (axial, side, normal) through the pitch and roll;
// on level levers its heading-axes components as they stand.
struct body_axes_force {
  float axial, side, normal;
};
inline body_axes_force turned_into_body(float forward, float right, float up, bool level_levers = false) {
  if (level_levers) return {forward, right, up};
  const float st = flt.sinthe, ct = flt.costhe, sf = flt.sinphi, cf = flt.cosphi;
  return {forward * ct + up * st, forward * sf * st + right * cf - up * sf * ct,
          -forward * cf * st + right * sf + up * cf * ct};
}
// The moments (roll right, pitch up, yaw right) of a body-axes force at body arms x, y, z.
struct body_moments {
  float L, M, N;
};
inline body_moments moments_at(const body_axes_force& f, float x, float y, float z) {
  return {f.side * z - f.normal * y, -f.axial * z - f.normal * x, -f.axial * y - f.side * x};
}
inline void addFagear(float faxil, float x, float y, float z) { addFgear(faxil, 0, 0, x, y, z); }
inline void addFsgear(float fside, float x, float y, float z) { addFgear(0, fside, 0, x, y, z); }
inline void addFngear(float fnrml, float x, float y, float z) { addFgear(0, 0, fnrml, x, y, z); }
// Aerodynamic force in flight-path axes (axial = -drag, side, normal = lift); the moments take
// it into body axes through the flight state's alpha and beta.
inline void addFaero(float faxil_path, float fside_path, float fnrml_path, float x, float y, float z) {
  flt.F_axil_aero += faxil_path;
  flt.F_side_aero += fside_path;
  flt.F_nrml_aero += fnrml_path;

  const float axial_b = faxil_path * flt.cosbeta + fside_path * flt.sinbeta;
  const float side_b = fside_path * flt.cosbeta - faxil_path * flt.sinbeta;
  const float normal_b = fnrml_path;
  const float axial = axial_b * flt.cosalpha + normal_b * flt.sinalpha;
  const float normal = normal_b * flt.cosalpha - axial_b * flt.sinalpha;
  const float side = side_b;
  flt.L -= normal * y - side * z;
  flt.M -= axial * z + normal * x;
  flt.N -= axial * y + side * x;
}

// Spring-damper force p * k + v * gamma, limited to five times the maximum weight either way.
float dampedforce(float p, float v, float k, float gamma);
// Induced angle (deg) of a lift-coefficient increment on part EN; 0 above Mach 1.
float induce_alpha(float clmod, int EN);
// nowval moved toward termval by at most deltamax the short way round the circular range lo..hi.
float closer_linear(float nowval, float termval, float deltamax, float lo, float hi);
// First-order lag: nowval * (1 - speedrat) + termval * speedrat.
float closer_assymp(float nowval, float termval, float speedrat);
// Area of a triangle in space.
float findarea(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);
// Piecewise-bilinear lookup in a 3 by 3 table: columns x1 < x2 < x3, rows y1 > y2 > y3, zij the
// value of column i and row j; extrapolated from the outer quadrant.
float interp9(float x1, float x2, float x3, float y1, float y2, float y3, float z11, float z21, float z31, float z12,
              float z22, float z32, float z13, float z23, float z33, float x, float y);
// Downwash (deg per unit lift coefficient) a surface casts on one behind it, from the height hDs
// and fore-and-aft distance xDs (both in semispans of the caster), its aspect and taper ratios.
// Never below 0: far behind, the wash dies out instead of turning into upwash.
float findspecwash(float hDs, float xDs, float AR, float TR);
// One row of a circle scan of radius r: *x1, *x2 the truncated chord ends at height *y, then *y
// goes up by 1. A row beyond the radius is fatal ("y>r").
void work_down_circle(float r, float* y, int* x1, int* x2);
// Fuel flow (kg/s) of one engine at power (W, propeller engines) or thrust (N, jets) pow_thr.
float burnin_fuel(float pow_thr);

// Angles wrapped fully (any number of turns) into -180..180 and 0..360; what is not a number
// stays so, for the step's guard to see. Inline for the angles already in range, the usual case.
float wrap_angle180_far(float a);
inline float wrap_angle180(float a) { return a >= -180 && a <= 180 ? a : wrap_angle180_far(a); }
float wrap_angle360(float a);
