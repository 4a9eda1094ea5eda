// The element passes' own angle helpers agree with the library's double-precision results to
// within a float's last bits, over every quadrant and the edges where they fold; the attitude's
// helpers keep every digit of a double.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "HL_TYPES_con.h"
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

// Angles in degrees around every multiple of 90, where the fold changes quadrant, and across turns.
TEST(Angles, FineSineAndCosineKeepEveryDigit) {
  long double worst = 0;
  auto check = [&worst](double a) {
    double s = 2, c = 2;
    sincos_deg_fine(a, &s, &c);
    const long double r = static_cast<long double>(a) * 3.14159265358979323846264338327950288L / 180;
    worst = std::fmax(worst, std::fabs(s - std::sin(r)));
    worst = std::fmax(worst, std::fabs(c - std::cos(r)));
  };
  for (int k = -14400; k <= 14400; k++) check(k * 0.05 + 1e-3);
  for (int q = -16; q <= 16; q++)
    for (const double d : {-1e-9, -1e-6, 0.0, 1e-6, 1e-9, 44.999, -44.999}) check(q * 90 + d);
  EXPECT_LT(worst, 5e-16L);

  struct row {
    double a, s, c;
  };
  const row exact[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {360, 0, 1}, {450, 1, 0}};
  for (const row& r : exact) {
    double s = 2, c = 2;
    sincos_deg_fine(r.a, &s, &c);
    EXPECT_EQ(s, r.s) << r.a;
    EXPECT_EQ(c, r.c) << r.a;
  }
  set_con_constants();
  float s = 1, c = 0;
  sincos_deg_fine(-0.0f, &s, &c);
  EXPECT_TRUE(std::signbit(s)) << "the sine of -0 is -0";
  // The flight state's angles turn through the constants record's single-precision degree, as
  // the library's sine of a * con.degtorad does.
  int differ = 0, compared = 0;
  for (int k = -7200; k <= 7200; k++) {
    const float a = static_cast<float>(k) * 0.05f + 1e-3f;
    const double r = static_cast<double>(a) * con.degtorad;
    differ += sin_deg(a) != static_cast<float>(std::sin(r));
    differ += cos_deg(a) != static_cast<float>(std::cos(r));
    compared += 2;
  }
  EXPECT_LT(differ, compared / 1000) << "all but the rarest rounding to the same float";
  double sn = 0, cn = 0;
  sincos_deg_fine(std::numeric_limits<double>::quiet_NaN(), &sn, &cn);
  EXPECT_TRUE(std::isnan(sn) && std::isnan(cn));
  sincos_deg_fine(std::numeric_limits<double>::infinity(), &sn, &cn);
  EXPECT_TRUE(std::isnan(sn) && std::isnan(cn));
  sincos_deg_fine(1e12, &sn, &cn);
  EXPECT_NEAR(sn * sn + cn * cn, 1, 1e-12) << "past the fold the library answers";
}

TEST(Angles, FineDirectionKeepsEveryDigit) {
  long double worst = 0;
  for (int k = -3600; k <= 3600; k++) {
    const double a = k * 0.05 / DEG + 1e-7;
    for (const double r : {1e-3, 0.7, 55.0, 3e4}) {
      const double x = r * std::cos(a), y = r * std::sin(a);
      const long double want = std::atan2(static_cast<long double>(y), static_cast<long double>(x));
      worst = std::fmax(worst, std::fabs((atan2_fine(y, x) - want) / want));
    }
  }
  EXPECT_LT(worst, 2e-15L);
  // The axes, the signed zeros and the infinities, as the library gives them.
  const double inf = std::numeric_limits<double>::infinity();
  const double rows[][2] = {{0.0, 1}, {-0.0, 1},  {0.0, -1},  {-0.0, -1},   {0.0, 0.0},
                            {-0.0, -0.0}, {1, 0}, {-1, 0},   {inf, 1},     {1, -inf}, {-inf, -inf}};
  for (const auto& r : rows)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(atan2_fine(r[0], r[1])),
              std::bit_cast<std::uint64_t>(std::atan2(r[0], r[1])))
        << r[0] << ", " << r[1];
  EXPECT_TRUE(std::isnan(atan2_fine(std::numeric_limits<double>::quiet_NaN(), 1)));
}

}  // namespace
