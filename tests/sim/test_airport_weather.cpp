// Storm and overcast sectors of the region and the magnetic variation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HL_TYPES_con.h"
#include "weather_sectors.h"
#include "wth.h"

namespace {

class SectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_con_constants();
    std::srand(7);
  }
};

struct VarCase {
  float lat, lon;
  int want;
};

TEST(MagneticVariation, SamplePoints) {
  const VarCase cases[] = {
      {34, -118, -14},   // about 14.3 degrees east between the 30 and 60 bands
      {30, -120, -13},   // on a table entry: -13.0379
      {0, 0, 7},         // -7.5737 truncated toward zero
      {-60, -180, -44},  // the first entry
      {60, 180, -5},     // the last column equals the first
      {34, 190, -10},    // past the date line: the same as -170
      {34, -170, -10},
  };
  for (const VarCase& c : cases) EXPECT_EQ(find_var(c.lat, c.lon), c.want) << c.lat << " " << c.lon;
}

TEST(MagneticVariation, ExtrapolatesBeyondSixtyAndSurvivesDamage) {
  // At 75 north, -120: 26.1904 + (26.1904 - 13.0379) / 2 = 32.77 east.
  EXPECT_EQ(find_var(75, -120), -32);
  EXPECT_EQ(find_var(std::nanf(""), 10), 0);
  EXPECT_EQ(find_var(10, 1e30f), find_var(10, 1e30f));  // no crash, a whole number
}

TEST_F(SectorTest, StormSectorBordersZeroAndValuesInRange) {
  for (int q = 0; q < 6; q++) {
    for (int i = 0; i < STORM_NI; i++)
      for (int j = 0; j < STORM_NJ; j++) wth.storm_field[i][j] = 0.5f;
    gen_wx_for_sec(q);
    const int i1 = 200 * (q % 3), j1 = 200 * (q / 3);
    float peak = 0;
    for (int i = i1; i <= i1 + 200; i++)
      for (int j = j1; j <= j1 + 200; j++) {
        const float v = wth.storm_field[i][j];
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (i == i1 || i == i1 + 200 || j == j1 || j == j1 + 200) {
          ASSERT_EQ(v, 0.0f) << i << " " << j;
        }
        peak = std::max(peak, v);
      }
    EXPECT_GT(peak, 0.0f);
    // Outside the sector nothing changed.
    const int outside_i = q % 3 == 0 ? 300 : 100;
    EXPECT_EQ(wth.storm_field[outside_i][j1 + 100], 0.5f);
  }
}

TEST_F(SectorTest, OvercastHeightsAndShadesInRange) {
  fill_all_ocast();
  const float d = 1000 * con.fttomtrs;
  for (int i = 0; i < OCAST_NI; i++)
    for (int j = 0; j < OCAST_NJ; j++) {
      ASSERT_GE(ocast_h[i][j], -2 * d - 1e-3f);
      ASSERT_LE(ocast_h[i][j], 0.0f);
      if (i < OCAST_NI - 1 && j < OCAST_NJ - 1)
        for (int k = 0; k < 2; k++) {
          ASSERT_GE(ocast_col[i][j][k], 65);
          ASSERT_LE(ocast_col[i][j][k], 245);
        }
    }
}

TEST_F(SectorTest, PagingMovesStormAndOvercast) {
  std::memset(wth.storm_field, 0, sizeof wth.storm_field);
  wth.storm_field[50][60] = 0.75f;
  shift_sectors_for_page(2);  // region moved west: old tile 0 becomes tile 1
  EXPECT_EQ(wth.storm_field[250][60], 0.75f);
  shift_sectors_for_page(3);  // and back east
  EXPECT_EQ(wth.storm_field[50][60], 0.75f);
  wth.storm_field[50][260] = 0.25f;
  shift_sectors_for_page(4);  // region moved north: the northern row becomes the southern
  EXPECT_EQ(wth.storm_field[50][60], 0.25f);

  ocast_h[3][20] = -7;
  ocast_col[3][20][1] = 99;
  shift_sectors_for_page(2);
  EXPECT_EQ(ocast_h[11][20], -7);
  EXPECT_EQ(ocast_col[11][20][1], 99);
  shift_sectors_for_page(5);
  EXPECT_EQ(ocast_h[11][28], -7);
  // Incoming sectors are filled afresh, their borders included.
  ocast_h[40][10] = 5;
  fill_incoming_ocast(3);
  EXPECT_LE(ocast_h[40][10], 0.0f);
}

}  // namespace
