// The element passes' own angle helpers agree with the library's double-precision results to
// within a float's last bits, over every quadrant and the edges where they fold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "angles.h"

namespace {

constexpr double DEG = 57.29577951308232;

TEST(Angles, DirectionMatchesTheLibraryInEveryQuadrant) {
  double worst = 0;
  for (int k = -3600; k <= 3600; k++) {
    const double a = k * 0.05 / DEG;  // -180..180 degrees in twentieths
    for (const double r : {1e-3, 0.7, 55.0, 3e4}) {
      const float x = static_cast<float>(r * std::cos(a)), y = static_cast<float>(r * std::sin(a));
      const double want = std::atan2(static_cast<double>(y), static_cast<double>(x)) * DEG;
      worst = std::fmax(worst, std::fabs(atan2_deg(y, x) - want));
    }
  }
  EXPECT_LT(worst, 2e-5);  // a float holds 180 degrees to about 1.5e-5
}

TEST(Angles, DirectionAtTheAxesAndTheEdges) {
  struct row {
    float y, x, want;
  };
  const row rows[] = {{0, 1, 0},      {1, 0, 90},        {0, -1, 180},       {-1, 0, -90},
                      {1, 1, 45},     {-1, -1, -135},    {0, 0, 0},          {1, 1e-30f, 90},
                      {2, 2, 45},     {1e-30f, -1, 180}, {-1e-30f, -1, -180}};
  for (const row& r : rows) EXPECT_NEAR(atan2_deg(r.y, r.x), r.want, 1e-4) << r.y << ", " << r.x;
  EXPECT_TRUE(std::isnan(atan2_deg(std::numeric_limits<float>::quiet_NaN(), 1)));
}

TEST(Angles, SineAndCosineMatchTheLibrary) {
  double worst = 0;
  for (int k = -7200; k <= 7200; k++) {
    const float a = static_cast<float>(k) * 0.05f;
    float s = 0, c = 0;
    sincos_deg(a, &s, &c);
    worst = std::fmax(worst, std::fabs(s - std::sin(a / DEG)));
    worst = std::fmax(worst, std::fabs(c - std::cos(a / DEG)));
  }
  EXPECT_LT(worst, 3e-7);
}

}  // namespace
