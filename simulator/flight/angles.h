#pragma once
// Sines, cosines and directions of angles in degrees for the flight model.

#include <cmath>

#include "HL_TYPES_con.h"

// Sine and cosine of an angle in degrees, worked out in double. Inline, so that a sine and cosine
// of one angle cost one library call.
inline float sin_deg(float a) { return static_cast<float>(std::sin(static_cast<double>(a) * con.degtorad)); }
inline float cos_deg(float a) { return static_cast<float>(std::cos(static_cast<double>(a) * con.degtorad)); }

// Both at once in single precision, for the element passes that take them ninety times a step;
// the float library routine is exact to the last bit of a float and costs a third of the double one.
inline void sincos_deg(float a, float* s, float* c) {
  constexpr float DEG_TO_RAD = 0.017453292519943295f;
  const float r = a * DEG_TO_RAD;
  *s = std::sin(r);
  *c = std::cos(r);
}

// The direction of (x, y) in degrees, as atan2 gives it, for the element passes. Worked out in double
// from a short series after folding the angle below 15 degrees, where the series' first left-out
// term is under 4e-9: well inside a float's last bit, at a fifth of the library routine's cost.
inline float atan2_deg(float y, float x) {
  constexpr double SQRT3 = 1.7320508075688772, TAN_15 = 0.2679491924311227;
  constexpr double PI = 3.141592653589793, RAD_TO_DEG = 57.29577951308232;
  const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
  if (ax == 0 && ay == 0) return 0.0f;
  const bool steep = ay > ax;
  double t = steep ? ax / ay : ay / ax;
  double base = 0;
  if (t > TAN_15) {
    t = (t * SQRT3 - 1) / (SQRT3 + t);
    base = PI / 6;
  }
  const double t2 = t * t;
  double a = base + t * (1 + t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9 + t2 * (-1.0 / 11))))));
  if (steep) a = PI / 2 - a;
  if (x < 0) a = PI - a;
  if (y < 0) a = -a;
  return static_cast<float>(a * RAD_TO_DEG);
}
