// Edge rules of the maths, string and flag helpers.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "plat_sys.h"

namespace {

// Range limits are closed at both ends, while zero does not count as positive for intpos.
TEST(FunctRanges, EndsAndBoxEdges) {
  EXPECT_EQ(intrange(5, 5, 9), 1);
  EXPECT_EQ(intrange(9, 5, 9), 1);
  EXPECT_EQ(intrange(10, 5, 9), 0);
  EXPECT_EQ(fltrange(1.0f, 1.0f, 2.0f), 1);
  // A point on an edge: the int box includes it, the float box does not.
  EXPECT_EQ(intbox(0, 5, 0, 0, 10, 10), 1);
  EXPECT_EQ(fltbox(0, 5, 0, 0, 10, 10), 0);
  EXPECT_EQ(fltbox(1, 5, 0, 0, 10, 10), 1);
  EXPECT_EQ(intpos(0), 0);
  EXPECT_EQ(fltpos(0.001f), 1);
  EXPECT_EQ(intlim(-3, 0, 10), 0);
  EXPECT_EQ(intlim(13, 0, 10), 10);
  EXPECT_EQ(fltlim(0.5f, 0, 1), 0.5f);
}

// The columns a and b change meaning with the test: for the wraps they are the lowest and highest
// value, for intnear the step and a 0 or 1 that picks the direction.
struct int_case {
  int in, a, b, want;
};

TEST(FunctRanges, WrapsTakeOneStep) {
  // The integer span counts both ends, so 0 to 359 is 360 wide: -1 becomes 359 and 360 becomes 0.
  // Only one span is added or taken off, which is why 720 comes back as 360, still outside the
  // range.
  const int_case cases[] = {{-1, 0, 359, 359}, {720, 0, 359, 360}, {360, 0, 359, 0}, {100, 0, 359, 100}};
  for (const int_case& c : cases) EXPECT_EQ(intwrap(c.in, c.a, c.b), c.want) << c.in;
  // The float span is the plain difference of the ends, 360 here, so 370 gives 10.
  EXPECT_EQ(fltwrap(370, 0, 360), 10);
  EXPECT_EQ(fltwrap(-180, -180, 180), -180);
  EXPECT_EQ(fltwrap(-190, -180, 180), 170);
  // The span is 2147483648, one more than an int holds; INT_MIN plus that span is exactly 0.
  EXPECT_EQ(intwrap(INT_MIN, 0, INT_MAX), 0);  // no overflow on a full-range span
  // wrap_degrees repeats the turn until the angle lies in 0 to 359, unlike intwrap: -400 needs two
  // turns and ends at 320. Its cases leave a and b unused.
  const int_case full[] = {{720, 0, 0, 0}, {-400, 0, 0, 320}, {360, 0, 0, 0}, {-5, 0, 0, 355}, {359, 0, 0, 359}};
  for (const int_case& c : full) EXPECT_EQ(wrap_degrees(c.in), c.want) << c.in;
}

TEST(FunctRanges, Nearest) {
  // With the last argument at 1 a number already on a multiple still moves on, 20 to 30, and -5
  // goes past 0 to 10. With 0 the result is the multiple below, so -21 gives -30. A step of zero
  // returns the input instead of dividing by it.
  const int_case cases[] = {{20, 10, 1, 30}, {21, 10, 0, 20}, {-21, 10, 0, -30}, {-5, 10, 1, 10}, {7, 0, 1, 7}};
  for (const int_case& c : cases) EXPECT_EQ(intnear(c.in, c.a, c.b), c.want) << c.in;
  // Unlike intnear, the float version with 1 rounds to the nearest multiple, halves away from
  // zero.
  EXPECT_EQ(fltnear(2.5f, 1, 1), 3);
  EXPECT_EQ(fltnear(-2.5f, 1, 1), -3);
  EXPECT_EQ(fltnear(2.7f, 1, 0), 2);
  EXPECT_EQ(fltnear(2.7f, 0, 1), 2.7f);
}

TEST(FunctMinMax, TiesAndOrder) {
  EXPECT_EQ(intmin3(3, 1, 2), 1);
  EXPECT_EQ(intmax3(3, 1, 2), 3);
  EXPECT_EQ(fltmin4(4, 3, 2, 1), 1);
  EXPECT_EQ(fltmax4(1, 4, 2, 3), 4);
  float a = 1, b = 2;
  flt_switch(&a, &b);
  EXPECT_EQ(a, 2);
  char c1 = 'a', c2 = 'b';
  chr_switch(&c1, &c2);
  EXPECT_EQ(c1, 'b');
  // -0.0 and 0.0 compare equal: the second wins the tie.
  EXPECT_TRUE(std::signbit(fltmin2(0.0f, -0.0f)));
}

TEST(FunctRounding, HalvesAwayFromZero) {
  struct {
    // 0.49999997f is the largest float below one half: adding 0.5f in single precision would round
    // up to 1 and give the wrong whole number. Values too large for an int stop at its limits, and
    // NaN gives 0.
    float in;
    int want;
  } cases[] = {{-2.5f, -3}, {2.49f, 2}, {2.5f, 3}, {-0.5f, -1}, {0.49999997f, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN},
               {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(round(c.in), c.want) << c.in;
  EXPECT_EQ(fltsgn(0), 1);
  EXPECT_EQ(fltsgn(-0.1f), -1);
}

TEST(FunctRounding, DeadBandAndPowers) {
  // A value inside the band is pushed out to the edge on its own side, with zero going to the
  // upper edge; a value already outside, such as 3, is left as it is.
  EXPECT_EQ(fallout(0.2f, -1, 1), 1);
  EXPECT_EQ(fallout(-0.2f, -1, 1), -1);
  EXPECT_EQ(fallout(0, -1, 1), 1);
  EXPECT_EQ(fallout(3, -1, 1), 3);
  EXPECT_EQ(signsqr(-3), -9);
  EXPECT_EQ(signsqr(3), 9);
  EXPECT_EQ(signsqrt(-9), -3);
  EXPECT_EQ(signsqrt(0), 0);
  EXPECT_EQ(sqr(-4), 16);
}

TEST(FunctGeometry, InterpolationAndDistances) {
  EXPECT_FLOAT_EQ(interp(0, 0, 10, 100, 5), 50);
  EXPECT_FLOAT_EQ(interp(0, 0, 10, 100, 20), 200);  // extrapolates
  EXPECT_EQ(interp(3, 7, 3, 9, 100), 7);             // equal abscissae: finite
  EXPECT_FLOAT_EQ(pythag(3, 4), 5);
  EXPECT_FLOAT_EQ(pythag3(2, 3, 6), 7);
}

TEST(FunctGeometry, InsideClockwiseRegion) {
  // Square 0..10 walked clockwise with y up: (0,0) -> (0,10) -> (10,10) -> (10,0).
  struct {
    // Each case tests one directed edge from (x1, y1) to (x2, y2), not the whole square; dis is
    // how far outside the point may lie and still pass. A point 1 to the left of the first edge
    // fails with 0 and passes with 2.
    float x1, y1, x2, y2, x, y, dis;
    int want;
  } cases[] = {
      {0, 0, 0, 10, 5, 5, 0, 1},     // steep edge toward +y: inside on its right
      {0, 0, 0, 10, -1, 5, 0, 0},    // left of it: outside
      {0, 0, 0, 10, -1, 5, 2, 1},    // within the allowance
      {0, 10, 10, 10, 5, 5, 0, 1},   // flat edge toward +x: inside below
      {0, 10, 10, 10, 5, 11, 0, 0},  // above: outside
      {10, 0, 0, 0, 5, 5, 0, 1},     // flat edge toward -x: inside above
      {10, 10, 10, 0, 5, 5, 0, 1},   // steep edge toward -y: inside on its left
      {10, 10, 10, 0, 11, 5, 0, 0},
      {4, 4, 4, 4, 5, 5, 0, 1},      // a zero-length edge stays finite
  };
  for (const auto& c : cases) EXPECT_EQ(inside_cw_reg(c.x1, c.y1, c.x2, c.y2, c.x, c.y, c.dis), c.want);
}

TEST(FunctGeometry, TerrainTriangleCorners) {
  int c[6];
  // The strings keep the corner order, which is part of what is tested. convert_ij_dxy gives the
  // right-angled corner first, then its neighbour along i, then the one along j. convert_ij_cw
  // walks the triangle clockwise with j up, and its last arguments 2 and 3 are the cell size, so
  // the far corner of (5,7) is (7,10). div picks the diagonal that both triangles share.
  auto corners = [&](bool cw, int tri, int div) {
    if (cw)
      convert_ij_cw(5, 7, tri, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], div, 2, 3);
    else
      convert_ij_dxy(5, 7, tri, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], div);
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + " " + std::to_string(c[2]) + "," +
           std::to_string(c[3]) + " " + std::to_string(c[4]) + "," + std::to_string(c[5]);
  };
  EXPECT_EQ(corners(false, 0, 1), "5,8 6,8 5,7");
  EXPECT_EQ(corners(false, 1, 1), "6,7 5,7 6,8");
  EXPECT_EQ(corners(false, 0, 0), "5,7 6,7 5,8");
  EXPECT_EQ(corners(false, 1, 0), "6,8 5,8 6,7");
  EXPECT_EQ(corners(true, 0, 1), "7,10 5,7 5,10");
  EXPECT_EQ(corners(true, 1, 1), "5,7 7,10 7,7");
  EXPECT_EQ(corners(true, 0, 0), "5,10 7,7 5,7");
  EXPECT_EQ(corners(true, 1, 0), "7,7 5,10 7,10");
}

TEST(FunctGeometry, AnglesAndFacing) {
  EXPECT_NEAR(dotprod(1, 0, 0, 0, 1, 0), 1.5707964f, 1e-6f);
  // Parallel and anti-parallel vectors whose rounded cosine passes +-1 still give an angle.
  EXPECT_NEAR(dotprod(0.1f, 0.1f, 0.1f, 0.3f, 0.3f, 0.3f), 0.0f, 1e-3f);
  EXPECT_NEAR(dotprod(0.7f, 0.2f, 0.1f, 0.7f, 0.2f, 0.1f), 0.0f, 1e-3f);
  EXPECT_NEAR(dotprod(0.1f, 0.7f, 0.3f, -0.1f, -0.7f, -0.3f), 3.1415927f, 1e-6f);
  // A zero-length vector has no direction, so the angle is given as 0 rather than NaN from a
  // division by zero.
  EXPECT_EQ(dotprod(0, 0, 0, 1, 0, 0), 0.0f);
  // x cross y = z: facing when the eye vector points against it.
  EXPECT_EQ(facing(1, 0, 0, 0, 1, 0, 0, 0, -1), 1);
  EXPECT_EQ(facing(1, 0, 0, 0, 1, 0, 0, 0, 1), 0);
}

TEST(FunctRandom, StaysInItsRange) {
  // A fixed seed keeps the sequence the same from run to run with a given C library.
  std::srand(7);
  bool saw_max = false;
  for (int k = 0; k < 20000; k++) {
    int v = intrand(0, 359);
    ASSERT_TRUE(v >= 0 && v <= 359) << v;
    // Staying in range would also hold if 359 could never be drawn, so the top end has to be seen
    // at least once; about 55 hits are expected in 20000 draws.
    saw_max |= (v == 359);
    ASSERT_EQ(intrand(5, 5), 5);
    int wide = intrand(INT_MIN, INT_MAX);  // a span past 2^16 does not overflow
    (void)wide;
    // The difference of these ends is twice FLT_MAX, which is infinite in single precision, so the
    // finite check catches a span computed in float.
    float f = fltrand(-FLT_MAX, FLT_MAX);
    ASSERT_TRUE(std::isfinite(f));
    float g = fltrand(2, 3);
    ASSERT_TRUE(g >= 2 && g <= 3);
  }
  EXPECT_TRUE(saw_max);
}

TEST(FunctStrings, DigitsAndNumbers) {
  EXPECT_EQ(char_to_int('7'), 7);
  EXPECT_EQ(char_to_int('+'), 1);
  EXPECT_EQ(char_to_int('-'), -1);
  EXPECT_EQ(char_to_int('x'), 0);
  EXPECT_EQ(int_to_char(9), '9');
  EXPECT_EQ(int_to_char(10), '0');
  struct {
    // str_is_int looks at the characters only, so an empty string and five digits pass it;
    // str_to_int still answers -1 for both, its mark for no value.
    const char* s;
    int is_int, value, is_frac;
  } cases[] = {{"0042", 1, 42, 0}, {"12345", 1, -1, 0}, {"", 1, -1, 0},    {"4a", 0, -1, 0},
               {"1/2", 0, -1, 1},  {"+/2", 0, -1, 1},   {"0/2", 0, -1, 0}, {"3/0", 0, -1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(str_is_int(c.s), c.is_int) << c.s;
    EXPECT_EQ(str_to_int(c.s), c.value) << c.s;
    EXPECT_EQ(str_is_frac(c.s), c.is_frac) << c.s;
  }
  EXPECT_EQ(str_to_frac("3/4"), 0.75f);
  EXPECT_EQ(str_to_frac("3x4"), 0.75f);  // the middle is not looked at
  EXPECT_EQ(str_to_frac("3/0"), -1.0f);
  EXPECT_EQ(str_to_frac("12"), -1.0f);
}

TEST(FunctStrings, IntToStrWholeRange) {
  struct {
    int in;
    const char* want;
  } cases[] = {{-305, "-305"}, {0, "0"}, {99999, "99999"}, {123456789, "123456789"},
               {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
  for (const auto& c : cases) {
    // INT_MIN needs 12 characters with its sign and terminator, and its positive counterpart does
    // not fit an int.
    char buf[INT_TO_STR_CAP];
    int_to_str(c.in, buf);
    EXPECT_STREQ(buf, c.want);
  }
}

// Whole up to a million, then three significant digits and a power of ten; never a long row of
// digits, nor a nought with a sign.
TEST(FunctStrings, ReadableTextOfAnySize) {
  // The limit applies after rounding, so 999999.6 already reads 1e6. A half goes toward zero here,
  // -0.5 to 0, whereas round takes -0.5 to -1.
  struct {
    double in;
    const char* want;
  } cases[] = {{0, "0"},
               {-0.0, "0"},
               {-0.4, "0"},
               {-0.5, "0"},
               {-0.6, "-1"},
               {4492.4, "4492"},
               {-999999.4, "-999999"},
               {999999.6, "1e6"},
               {3.5e7, "3.5e7"},
               {-1.08e8, "-1.08e8"},
               {89531263138377271913480192.0, "8.95e25"},
               {1.234e-300, "0"},
               {DBL_MAX, "1.8e308"},
               {NAN, "not a number"},
               {INFINITY, "infinity"},
               {-INFINITY, "minus infinity"}};
  for (const auto& c : cases) EXPECT_EQ(readable_text(c.in), c.want) << c.in;
}

// A value past its bound reads past it: as first written when that shows it, else with a decimal
// more at a time; the decimals a text is written to count its power of ten.
TEST(FunctStrings, BeyondBoundTextShowsTheValueBeyondItsBound) {
  // For 10.02 over a bound of 10, one more decimal would read 10.0, still the bound, so a second
  // is added. The bound is compared by size, which lets -90.4 count as above 90.
  struct {
    double value;
    beyond side;
    double bound;
    const char* first;
    const char* want;
  } cases[] = {{10.3, beyond::above, 10, "10", "10.3"},
               {10.02, beyond::above, 10, "10", "10.02"},
               {-90.4, beyond::above, 90, "-90", "-90.4"},
               {12, beyond::above, 10, "12", "12"},
               {0.04997, beyond::below, 0.05, "0.0500", "0.04997"},
               {1400, beyond::below, 1500, "1400", "1400"}};
  for (const auto& c : cases) EXPECT_EQ(beyond_bound_text(c.value, c.side, c.bound, c.first), c.want) << c.value;
  EXPECT_EQ(decimals_written("10.25"), 2);
  EXPECT_EQ(decimals_written("12"), 0);
  // One decimal less a power of six gives -5: the text is exact only to the hundred thousands.
  EXPECT_EQ(decimals_written("1.5e+06"), -5);
}

TEST(FunctStrings, TimeAndFlags) {
  int h, m;
  // 7325.9 s is 2 h, 2 min and 5.9 s; the leftover seconds are dropped.
  sec_to_hrs_min(7325.9f, &h, &m);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(m, 2);
  int b[5];
  int_to_bol(bol_to_int(1, 0, 1, 0, 1), &b[0], &b[1], &b[2], &b[3], &b[4]);
  EXPECT_EQ(b[0] + 2 * b[1] + 4 * b[2] + 8 * b[3] + 16 * b[4], 21);
  EXPECT_EQ(b[1] + b[3], 0);
  for (int code = 0; code < 32; code++) {
    int_to_bol(code, &b[0], &b[1], &b[2], &b[3], &b[4]);
    EXPECT_EQ(bol_to_int(b[0], b[1], b[2], b[3], b[4]), code);
  }
  // Any nonzero flag counts as one, so 5 and -1 set bits 0 and 4: 1 + 16 = 17.
  EXPECT_EQ(bol_to_int(5, 0, 0, 0, -1), 17);
}

TEST(FunctStrings, TileNames) {
  const std::string sep(1, plat_separator);
  struct {
    int lat, lon, folder;
    std::string want;
  } cases[] = {{34, -85, 1, "+030-090" + sep + "+034-085.env"},
               {-1, -1, 1, "-010-010" + sep + "-001-001.env"},
               {0, 0, 0, "+000+000.env"},
               {-61, -181 + 1, 1, "-070-180" + sep + "-061-180.env"},  // floor, not truncation
               {-90, 179, 1, "-090+170" + sep + "-090+179.env"}};
  for (const auto& c : cases) {
    // The longest name fills this exactly: 8 characters of folder, a separator, 12 of file name
    // and the terminator.
    char buf[22];
    EXPECT_EQ(return_latlon_str_ENV(c.lat, c.lon, buf, c.folder), 1);
    EXPECT_EQ(buf, c.want);
  }
  // The old text shows that a refused position empties the buffer rather than leaving it
  // untouched.
  char buf[22] = "x";
  EXPECT_EQ(return_latlon_str_ENV(90, 0, buf, 1), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(return_latlon_str_ENV(0, -1000, buf, 1), 0);
  // Longitude comes first in this name, with letters in place of signs; 11 characters and the
  // terminator fill the 12.
  char usgs[12];
  EXPECT_EQ(return_latlon_str_USGS(34, -85, usgs), 1);
  EXPECT_STREQ(usgs, "W085N34.DEM");
  EXPECT_EQ(return_latlon_str_USGS(-12, 150, usgs), 1);
  EXPECT_STREQ(usgs, "E150S12.DEM");
  EXPECT_EQ(return_latlon_str_USGS(120, 0, usgs), 0);
}

TEST(FunctStrings, CopyAndJoin) {
  // C_to_C and C_plus_C take the destination last, app_C takes it first and extends it in place,
  // so the buffer needs room for the joined text.
  char a[32], b[32];
  C_to_C("abc", a);
  C_plus_C(a, "def", b);
  EXPECT_STREQ(b, "abcdef");
  app_C(b, "g");
  EXPECT_STREQ(b, "abcdefg");
  const char* lit = "lit";
  // This compares addresses, not text: the same pointer comes back, so no copy is made and the
  // characters must not be written to.
  EXPECT_EQ(lit_to_var(lit), lit);
}

}  // namespace
