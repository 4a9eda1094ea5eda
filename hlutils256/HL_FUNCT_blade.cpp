/*
 * Supplies the aspect ratio and efficiency behind the finite-span lift loss and induced drag. The
 * tail rotor reckoning feeds part_aspect_ratio's result to wing_efficiency, lets a non-negative
 * biplane value replace it, then limits the efficiency to 0.5 to 1.
 */
#include "HL_FUNCT_blade.h"

#include <cmath>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"

float wing_efficiency(float AR, int sweep) {
  const double aspect = AR > 0.1f ? AR : 0.1f;
  const double base = 1.0 - 0.045 * std::pow(aspect, 0.68);
  const double e_straight = 1.78 * base - 0.64;
  const float sweep180 = std::fabs(fltwrap(static_cast<float>(sweep), -180.0f, 180.0f));
  // Held at 30 or more so that, for smaller sweeps, e_swept is the 30-degree end of the blend
  // below; 15 degrees gives the mean of both laws.
  const float swept = fltlim(sweep180, 30.0f, 90.0f);
  // cos 90 deg comes out a hair below zero in floating point; its root would not be a number.
  const double cosine = std::fmax(0.0, std::cos(static_cast<double>(swept) * con.degtorad));
  const double e_swept = 4.61 * base * std::pow(cosine, 0.15) - 3.1;
  if (sweep180 < 30.0f)
    return interp(0.0f, static_cast<float>(e_straight), 30.0f, static_cast<float>(e_swept), sweep180);
  return static_cast<float>(e_swept);
}

float biplane_efficiency_of(const planestruct& p) {
  if (!record_has_part(p, 4) || !record_has_part(p, 6)) return -1.0f;
  const float gap = std::fabs(p.zarm[4] - p.zarm[6]);
  // Negated so that a NaN also means no biplane.
  if (!(gap > std::fabs(p.xarm[4] - p.xarm[6]) && gap > 0.1f * p.Ctip[4] && gap > 0.1f * p.Ctip[6])) return -1.0f;
  const double gamma = gap / (p.semilen[4] + p.semilen[6]);
  const double sigma =
      0.9962 - 4.896 * gamma + 17.98 * gamma * gamma - 37.8 * std::pow(gamma, 3) + 31.0 * std::pow(gamma, 4);
  double mu = p.semilen[4] / p.semilen[6];
  // Shorter over longer: 20 and 25 ft give 0.8 in either order.
  if (mu > 1.0) mu = 1.0 / mu;
  const double denominator = 1.0 + 2.0 * sigma * mu + mu * mu;
  if (!(denominator > 0.0)) return -1.0f;
  return static_cast<float>(2.0 * mu * mu / denominator);
}

float part_aspect_ratio(float c_r, float c_t, float b, int sweep) {
  const float mean_chord = (c_r + c_t) / 2.0f;
  // Doubled because b is one side: 20 ft with chords 6 and 4, unswept, gives 8.
  const float AR = mean_chord > 0.0f ? 2.0f * b * icos(sweep) / mean_chord : 0.0f;
  return fltmax2(AR, 0.1f);
}
