#pragma once
// Sines, cosines and directions of angles in degrees for the flight model.

#include <cmath>

#include "HL_TYPES_con.h"

// Sine and cosine of an angle in degrees to double precision. The angle is first brought within 45
// degrees of a multiple of 90 exactly, in degrees, so that an angle near a whole turn keeps every
// digit; there the series' first left-out terms are under 5e-17. Angles past a billion degrees,
// infinite or not a number go to the library.
[[gnu::always_inline]] inline void sincos_deg_fine(double a, double* s, double* c) {
  constexpr double DEG_TO_RAD = 0.017453292519943295, ROUNDER = 6755399441055744.0;  // 1.5 * 2^52
  if (!(std::fabs(a) < 1e9)) {
    *s = std::sin(a * DEG_TO_RAD);
    *c = std::cos(a * DEG_TO_RAD);
    return;
  }
  // The nearest multiple of 90 degrees: adding and taking away 1.5 * 2^52 rounds to a whole number.
  const double quarters = (a * (1.0 / 90) + ROUNDER) - ROUNDER;
  const double x = (a - quarters * 90) * DEG_TO_RAD;  // the difference is exact
  const double x2 = x * x;
  // sin(-0) stays -0.
  const double sx =
      x == 0 ? x : x + x * x2 *
              (-1.0 / 6 +
               x2 * (1.0 / 120 +
                     x2 * (-1.0 / 5040 +
                           x2 * (1.0 / 362880 +
                                 x2 * (-1.0 / 39916800 + x2 * (1.0 / 6227020800 + x2 * (-1.0 / 1307674368000)))))));
  const double cx =
      1 + x2 * (-1.0 / 2 +
                x2 * (1.0 / 24 +
                      x2 * (-1.0 / 720 +
                            x2 * (1.0 / 40320 +
                                  x2 * (-1.0 / 3628800 +
                                        x2 * (1.0 / 479001600 +
                                              x2 * (-1.0 / 87178291200 + x2 * (1.0 / 20922789888000))))))));
  switch (static_cast<long long>(quarters) & 3) {
    case 0: *s = sx, *c = cx; break;
    case 1: *s = cx, *c = -sx; break;
    case 2: *s = -sx, *c = -cx; break;
    default: *s = -cx, *c = sx; break;
  }
}

// The same, rounded to float, for the attitude, path and sweep angles. These take the flight
// state's degree as the constants record holds it, in single precision, as the flight model always
// has: an angle of a degrees turns a * con.degtorad radians.
inline double record_degrees(float a) {
  constexpr double RAD_TO_DEG = 57.29577951308232;
  return static_cast<double>(a) * (static_cast<double>(con.degtorad) * RAD_TO_DEG);
}
inline void sincos_deg_fine(float a, float* s, float* c) {
  double sd = 0, cd = 1;
  sincos_deg_fine(record_degrees(a), &sd, &cd);
  *s = static_cast<float>(sd);
  *c = static_cast<float>(cd);
}
inline float sin_deg(float a) {
  double s = 0, c = 1;
  sincos_deg_fine(record_degrees(a), &s, &c);
  return static_cast<float>(s);
}
inline float cos_deg(float a) {
  double s = 0, c = 1;
  sincos_deg_fine(record_degrees(a), &s, &c);
  return static_cast<float>(c);
}

// Both at once in single precision, for the element passes that take them ninety times a step;
// the float library routine is exact to the last bit of a float and costs a third of the double one.
inline void sincos_deg(float a, float* s, float* c) {
  constexpr float DEG_TO_RAD = 0.017453292519943295f;
  const float r = a * DEG_TO_RAD;
  *s = std::sin(r);
  *c = std::cos(r);
}

// The direction helpers below fold (x, y) into the first eighth of a turn and the ratio t of the
// smaller side to the larger below tan 15 degrees, by taking 30 degrees off, so that a short series
// in t converges fast; then they unfold the angle the series gives.
struct folded_direction {
  double t, base;  // the direction within the first eighth is base + atan(t) (radians)
  bool steep;      // |y| > |x|
};
inline folded_direction fold_direction(double ax, double ay) {
  constexpr double SQRT3 = 1.7320508075688772, TAN_15 = 0.2679491924311227, PI = 3.141592653589793;
  folded_direction f{ay > ax ? ax / ay : ay / ax, 0, ay > ax};
  if (f.t > TAN_15) {
    f.t = (f.t * SQRT3 - 1) / (SQRT3 + f.t);
    f.base = PI / 6;
  }
  return f;
}
inline double unfold_direction(double a, bool steep, bool x_negative, bool y_negative) {
  constexpr double PI = 3.141592653589793;
  if (steep) a = PI / 2 - a;
  if (x_negative) a = PI - a;
  return y_negative ? -a : a;
}

// The direction of (x, y) in degrees, as atan2 gives it, for the element passes: the series' first
// left-out term is under 4e-9, well inside a float's last bit, at a fifth of the library routine's
// cost.
inline float atan2_deg(float y, float x) {
  constexpr double RAD_TO_DEG = 57.29577951308232;
  const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
  if (ax == 0 && ay == 0) return 0.0f;
  const folded_direction f = fold_direction(ax, ay);
  const double t = f.t, t2 = t * t;
  const double a =
      f.base + t * (1 + t2 * (-1.0 / 3 + t2 * (1.0 / 5 + t2 * (-1.0 / 7 + t2 * (1.0 / 9 + t2 * (-1.0 / 11))))));
  return static_cast<float>(unfold_direction(a, f.steep, x < 0, y < 0) * RAD_TO_DEG);
}

// The direction of (x, y) in radians as atan2 gives it, to double precision, for the attitude and path
// angles: the series run on to where its first left-out term is under 2e-17.
inline double atan2_fine(double y, double x) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::atan2(y, x);
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (ax == 0 && ay == 0) return std::atan2(y, x);
  const folded_direction f = fold_direction(ax, ay);
  const double t = f.t, t2 = t * t;
  double a = t2 * (1.0 / 25 + t2 * (-1.0 / 27 + t2 * (1.0 / 29)));
  a = t2 * (1.0 / 19 + t2 * (-1.0 / 21 + t2 * (1.0 / 23 - a)));
  a = t2 * (1.0 / 13 + t2 * (-1.0 / 15 + t2 * (1.0 / 17 - a)));
  a = t2 * (1.0 / 7 + t2 * (-1.0 / 9 + t2 * (1.0 / 11 - a)));
  a = f.base + t * (1 + t2 * (-1.0 / 3 + t2 * (1.0 / 5 - a)));
  return unfold_direction(a, f.steep, x < 0, std::signbit(y));
}
