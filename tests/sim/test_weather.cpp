// Wind at the aircraft: the layer wind reached with its lag, gust targets, height factors and
// thermals, wind shears and microbursts; the weather limits; new wind layers from the wind level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "region.h"
#include "test_support.h"
#include "weather.h"
#include "wth.h"

namespace {

// Base for the wind tests. wxcalc takes its input from the globals flt, wth, msc and geo and
// leaves its results in wxs and wth.wind_x, wind_y and wind_z, so a test sets globals, calls it a
// number of times and reads them back.
class Wind : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memset(&flt, 0, sizeof flt);
    std::memset(&wth, 0, sizeof wth);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&geo, 0, sizeof geo);
    // wxcalc counts its calls between runs. Starting that count afresh is what makes the first
    // gust target fall on the twelfth call, in SetUp and wherever a loop resets it again.
    reset_wxcalc_state();
    // After the memset start_apt would be 0, which is a valid airport index; -1 stands for none.
    msc.start_apt = -1;
    // Level 1 is the lowest step: no shear starts and the drawn wind is calm.
    wth.shear_level = 1;
    wth.wind_level = 1;
    wth.storm_level = 1;
    // Level flight 500 m above the ground in wind layer 4 (4,000 to 5,000 ft).
    fly_at(1300, 800);
  }
  // Elevation and ground are in metres above sea level. The elevation selects the wind layer,
  // while the difference of the two is the height that governs ground effects, thermals and shear.
  void fly_at(float elevation, float ground) {
    flt.h = elevation;
    flt.loc_z = elevation;
    geo.ground_h = ground;
  }
  // The same wind in all layers with each random spread at 0, so the target can be worked out
  // exactly. Tests that want gusts or turbulence add them afterwards.
  void steady_wind(float dir, float speed) {
    for (int l = 0; l < WIND_LAYERS; l++) {
      wth.wind_dir[l] = dir;
      wth.wind_spd[l] = speed;
      wth.wind_var[l] = 0;
      wth.gust_spd[l] = 0;
      wth.turbulence[l] = 0;
    }
  }
  // The calls up to and including the one that sets the first gust target.
  void first_target() {
    // The twelfth call also moves the wind its first tenth toward the new target, so tests of the
    // target read wxs and not wth.
    for (int n = 0; n < 12; n++) wxcalc();
  }
};

// The step is (goal - value) * part: from 10 toward 0 with 0.5 gives 5. A part of 1 lands on the
// goal and 0 changes nothing.
TEST(Transition, MovesItsShareOfTheWay) {
  struct tcase {
    float in, goal, part, out;
  };
  for (const tcase& c : {tcase{0, 10, 0.1f, 1}, tcase{10, 0, 0.5f, 5}, tcase{3, 7, 1, 7}, tcase{3, 7, 0, 3}}) {
    float v = c.in;
    transition(&v, c.goal, c.part);
    EXPECT_FLOAT_EQ(v, c.out) << c.in << " " << c.goal << " " << c.part;
  }
}

// Each call closes a tenth of the remaining gap. The twelfth gives 10 * 0.1 = 1, the next 1 + 9 *
// 0.1 = 1.9, which is 10 * (1 - 0.9^2); hence the exponent n + 1 in the loop.
TEST_F(Wind, LayerWindIsReachedWithTheLag) {
  steady_wind(270, 10);  // from the west: blowing east
  for (int n = 0; n < 11; n++) wxcalc();
  EXPECT_EQ(wth.wind_x, 0) << "no target before the twelfth call";
  wxcalc();
  EXPECT_NEAR(wxs.target_x, 10, 1e-4);
  EXPECT_NEAR(wth.wind_x, 1, 1e-4);
  for (int n = 1; n <= 40; n++) {
    wxcalc();
    EXPECT_NEAR(wth.wind_x, 10 * (1 - std::pow(0.9, n + 1)), 1e-3) << "after " << n + 12 << " calls";
  }
  EXPECT_NEAR(wth.wind_y, 0, 1e-3);
  EXPECT_EQ(wth.wind_z, 0);
}

// Directions name where the wind comes from, so 90 blows toward negative x. The magnetic variation
// is subtracted: 10 - 10 = 0, and 350 + 10 = 360, both a wind from the north.
TEST_F(Wind, SteadyWindBlowsFromItsDirectionLessTheVariation) {
  struct dcase {
    float dir;
    int mag_var;
    float x, y;
  };
  for (const dcase& c : {dcase{0, 0, 0, -8}, dcase{90, 0, -8, 0}, dcase{180, 0, 0, 8}, dcase{10, 10, 0, -8},
                         dcase{350, -10, 0, -8}}) {
    SCOPED_TRACE(c.dir);
    // Without the reset, twelve calls would still set a target, but the state of the previous case
    // would carry over.
    reset_wxcalc_state();
    steady_wind(c.dir, 8);
    geo.mag_var = c.mag_var;
    first_target();
    EXPECT_NEAR(wxs.target_x, c.x, 1e-3);
    EXPECT_NEAR(wxs.target_y, c.y, 1e-3);
  }
}

// 200 m is about 656 ft and falls in layer 0; 6000 m is about 19,700 ft and falls in layer 8, the
// one for everything above 15,000 ft.
TEST_F(Wind, EachLayerGivesItsOwnWind) {
  steady_wind(270, 0);
  wth.wind_spd[0] = 3;  // below 1,000 ft
  wth.wind_spd[8] = 30; // above 15,000 ft
  fly_at(200, 100);
  first_target();
  EXPECT_NEAR(wxs.target_x, 3, 1e-4);
  reset_wxcalc_state();
  fly_at(6000, 100);
  first_target();
  EXPECT_NEAR(wxs.target_x, 30, 1e-4);
}

// A speed of 10 with gusts of 5 keeps the target between 5 and 15. In 36 calls three new targets
// are drawn; asking for two changes leaves room for a draw that repeats the last value.
TEST_F(Wind, GustTargetChangesEveryTwelfthCall) {
  steady_wind(270, 10);
  for (int l = 0; l < WIND_LAYERS; l++) wth.gust_spd[l] = 5;
  first_target();
  int changes = 0;
  float last = wxs.target_x;
  for (int n = 1; n <= 36; n++) {
    wxcalc();
    if (wxs.target_x != last) {
      EXPECT_EQ(n % 12, 0) << "changed at call " << n;
      changes++;
    }
    last = wxs.target_x;
    EXPECT_GE(wxs.target_x, 5 - 1e-3);
    EXPECT_LE(wxs.target_x, 15 + 1e-3);
  }
  EXPECT_GE(changes, 2);
}

// The horizontal wind is halved up to 10 m and is three quarters at 15 m. The updraft grows with
// height: 3 m/s times 0.1 at 10 m is 0.3, and the full 3 is there at 100 m.
TEST_F(Wind, NearTheGroundHalfTheWindAndNoUpdraft) {
  steady_wind(270, 10);
  wth.therm_climb = 3;
  geo.cell_i = 40;
  geo.cell_j = 60;
  // Only this cell has a thermal, and the aircraft is placed in it through geo.cell_i and cell_j.
  wth.thermal_map[40][60] = 1;
  struct hcase {
    float height, x, z;
  };
  for (const hcase& c : {hcase{0, 5, 0}, hcase{10, 5, 0.3f}, hcase{15, 7.5f, 0.45f}, hcase{100, 10, 3}}) {
    SCOPED_TRACE(c.height);
    reset_wxcalc_state();
    fly_at(800 + c.height, 800);
    first_target();
    EXPECT_NEAR(wxs.target_x, c.x, 1e-3);
    EXPECT_NEAR(wxs.target_z, c.z, 1e-3);
  }
  // Outside the thermal's cell, and with the cell out of the region, no updraft.
  reset_wxcalc_state();
  fly_at(900, 800);
  geo.cell_i = 41;
  first_target();
  EXPECT_EQ(wxs.target_z, 0);
  reset_wxcalc_state();
  // Cell numbers that lie outside the thermal map, as when the aircraft has left the region. They
  // must give no updraft rather than be used as an index.
  geo.cell_i = 5000;
  geo.cell_j = -7;
  first_target();
  EXPECT_EQ(wxs.target_z, 0);
}

TEST_F(Wind, TurbulenceAndStormStayWithinTheirSpread) {
  steady_wind(270, 0);
  for (int l = 0; l < WIND_LAYERS; l++) wth.turbulence[l] = 2;  // +-4 m/s
  wth.storm_here = 0.3f;                                          // +-3 m/s
  float most = 0;
  // 4800 calls give 400 targets. The limit of 7 is 4 from turbulence plus 3 from the storm;
  // neither reaches 5 alone, so a maximum above 5 shows that both are added.
  for (int n = 0; n < 12 * 400; n++) {
    wxcalc();
    most = std::fmax(most, std::fabs(wxs.target_x));
    ASSERT_LE(std::fabs(wxs.target_z), 7.0f + 1e-3f);
  }
  EXPECT_LE(most, 7.0f + 1e-3f);
  EXPECT_GT(most, 5.0f);
}

struct shearcase {
  float level;
  float height;
  int fewest, most;  // shears started in 6000 s
};

// Wind already derives from testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WindShear : public Wind, public testing::WithParamInterface<shearcase> {};

// Runs 60000 calls at steps of 0.1 s and counts how often a shear begins. The height limit is
// exclusive: 299 m still gets shears, 300 m none.
TEST_P(WindShear, StartsAtItsLevelsRateBelow300m) {
  const shearcase& c = GetParam();
  wth.shear_level = c.level;
  fly_at(800 + c.height, 800);
  int started = 0;
  for (int n = 0; n < 60000; n++) {
    msc.time_total = n * 0.1f;
    // A start is a change of shear_type from 0 to something else within one call, so a shear that
    // keeps blowing is counted once.
    const int before = wxs.shear_type;
    wxcalc();
    if (before == 0 && wxs.shear_type != 0) {
      started++;
      EXPECT_GE(wxs.shear_stop_time - wxs.shear_strt_time, 10 - 1e-3);
      EXPECT_LE(wxs.shear_stop_time - wxs.shear_strt_time, 20 + 1e-3);
      EXPECT_GE(wxs.shear_speed, 30 * con.ktstomsc - 1e-3);
      EXPECT_LE(wxs.shear_speed, 90 * con.ktstomsc + 1e-3);
    }
  }
  // Starts are random, so the bounds are wide around the expected number instead of close to it.
  EXPECT_GE(started, c.fewest);
  EXPECT_LE(started, c.most);
}

// Level 5: about once a minute while none blows (each lasts 10 to 20 s): about 80 in 6000 s.
INSTANTIATE_TEST_SUITE_P(Levels, WindShear,
                         testing::Values(shearcase{1, 50, 0, 0}, shearcase{5, 50, 50, 115}, shearcase{5, 299, 50, 115},
                                         shearcase{5, 300, 0, 0}, shearcase{3, 50, 10, 60}));

// The 300 m limit applies to starting only. At 1900 m above the ground a shear placed by hand runs
// on, and no new one can begin after it, so the state at the end is unambiguous.
TEST_F(Wind, AStartedShearRunsToItsEndAboveTheFloor) {
  wth.shear_level = 5;
  fly_at(2000, 100);
  wxs.shear_type = 1;
  wxs.shear_strt_time = 0;
  wxs.shear_stop_time = 15;
  wxs.shear_speed = 20;
  for (int n = 0; n < 150; n++) {
    msc.time_total = n * 0.1f;
    wxcalc();
    ASSERT_EQ(wth.shear_on, 1) << msc.time_total;
  }
  // The stop time itself still belongs to the shear; it ends at the first call after it. shear_on
  // is read one call later again.
  msc.time_total = 15;
  wxcalc();
  EXPECT_EQ(wxs.shear_type, 1);
  msc.time_total = 15.1f;
  wxcalc();
  EXPECT_EQ(wxs.shear_type, 0);
  msc.time_total = 15.2f;
  wxcalc();
  EXPECT_EQ(wth.shear_on, 0);
}

// Type 1 is a headwind and type 2 a tailwind, both strongest halfway. Type 3 goes through a
// headwind, then a downdraft at the middle, then a tailwind, and is back to nothing at both ends.
TEST_F(Wind, ShearProfiles) {
  struct pcase {
    int type;
    float time;  // the shear runs from 100 to 110 s
    float along, up;  // shear along the heading (positive a headwind) and upward, share of speed
  };
  // Facing east, a headwind blows toward negative x, which is why the expected wind_x carries a
  // minus sign.
  flt.sinpsi = 1;  // heading east
  flt.cospsi = 0;
  for (const pcase& c : {pcase{1, 100, 0, 0}, pcase{1, 105, 1, 0}, pcase{2, 105, -1, 0}, pcase{3, 100, 0, 0},
                         pcase{3, 102.5f, 1, -0.5f}, pcase{3, 105, 0, -1}, pcase{3, 107.5f, -1, -0.5f},
                         pcase{3, 110, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.time);
    wxs.shear_type = c.type;
    wxs.shear_strt_time = 100;
    wxs.shear_stop_time = 110;
    wxs.shear_speed = 20;
    wxs.shear_vertv = 10;
    wxs.time = 0;
    msc.time_total = c.time;
    // Starting from still air, one call leaves exactly a tenth of the shear. Type 3 at 102.5 s
    // gives -0.1 * 20 = -2 along x and 0.1 * 10 * -0.5 = -0.5 upward.
    wth.wind_x = wth.wind_y = wth.wind_z = 0;
    wxcalc();
    // One tick moves the wind a tenth of the way to the shear.
    EXPECT_NEAR(wth.wind_x, -0.1f * 20 * c.along, 1e-4);
    EXPECT_NEAR(wth.wind_z, 0.1f * 10 * c.up, 1e-4);
  }
}

// Each new wind value is mixed from the old one, so a NaN that got in once would never leave.
// Thirty calls are enough for targets to be drawn from the bad setting.
TEST_F(Wind, NoNumberInTheSettingsBlowsNoNumber) {
  steady_wind(std::numeric_limits<float>::quiet_NaN(), 10);
  for (int n = 0; n < 30; n++) wxcalc();
  EXPECT_TRUE(std::isfinite(wth.wind_x));
  steady_wind(270, std::numeric_limits<float>::quiet_NaN());
  for (int n = 0; n < 30; n++) wxcalc();
  EXPECT_TRUE(std::isfinite(wth.wind_x));
  EXPECT_TRUE(std::isfinite(wth.wind_y));
}

class Limits : public Wind {
 protected:
  // Starts from settings that are within their limits, so that limwx has only the value under test
  // to correct.
  void SetUp() override {
    Wind::SetUp();
    wth.cloud_base = 3000;
    wth.cloud_tops = 6000;
    wth.visibility = 10 * con.nmtomtrs;
    steady_wind(270, 5);
  }
};

// The tops give way, not the base: 3100 m is raised to 3000 + 609.6 = 3609.6 m.
TEST_F(Limits, TopsStayAbove2000FeetOverTheBase) {
  wth.cloud_tops = wth.cloud_base + 100;
  limwx();
  EXPECT_FLOAT_EQ(wth.cloud_tops, 3000 + 2000 * con.fttomtrs);
}

// Precipitation counts from storm level 2 on; 1.5 leaves the sky as it was set.
TEST_F(Limits, PrecipitationForcesOvercast) {
  wth.cloud_type = 0;
  wth.storm_level = 1.5f;
  limwx();
  EXPECT_EQ(wth.cloud_type, 0);
  wth.storm_level = 2;
  limwx();
  EXPECT_EQ(wth.cloud_type, 1);
}

// The base is lifted to 50 ft over the field: 500 + 15.24 = 515.24 m. base_agl is measured from
// the airport, so it is 15.24 m.
TEST_F(Limits, BaseStaysAboveTheStartAirport) {
  apt_z[7] = 500;
  msc.start_apt = 7;
  wth.cloud_base = 400;
  limwx();
  EXPECT_FLOAT_EQ(wth.cloud_base, 500 + 50 * con.fttomtrs);
  EXPECT_NEAR(wth.base_agl, 50 * con.fttomtrs, 1e-4);
  // SetUp does not clear apt_z, so the changed elevation has to be undone here.
  apt_z[7] = 0;
}

TEST_F(Limits, EverySettingInItsRange) {
  // One setting: set puts in a bad value, get reads the field after limwx, and expect is the value
  // it should then have. Both are plain function pointers, so their lambdas cannot capture.
  struct lcase {
    const char* what;
    void (*set)();
    float (*get)();
    float expect;
  };
  const float nm = con.nmtomtrs, kt = con.ktstomsc, ft = con.fttomtrs;
  // Static copies of the conversion factors, which the lambdas can use without a capture.
  static float s_nm, s_kt, s_ft;
  s_nm = nm;
  s_kt = kt;
  s_ft = ft;
  const lcase cases[] = {
      {"visibility low", [] { wth.visibility = 0; }, [] { return wth.visibility; }, 0.1f * nm},
      {"visibility high", [] { wth.visibility = 100 * s_nm; }, [] { return wth.visibility; }, 20 * nm},
      {"visibility NaN", [] { wth.visibility = std::numeric_limits<float>::quiet_NaN(); },
       [] { return wth.visibility; }, 0.1f * nm},
      {"base high", [] { wth.cloud_base = 200000 * s_ft; }, [] { return wth.cloud_base; }, 97999 * ft},
      {"tops high", [] { wth.cloud_tops = 200000 * s_ft; }, [] { return wth.cloud_tops; }, 99999 * ft},
      {"precipitation", [] { wth.storm_level = 0; }, [] { return wth.storm_level; }, 1},
      {"wind level", [] { wth.wind_level = 7; }, [] { return wth.wind_level; }, 5},
      {"shear level", [] { wth.shear_level = -3; }, [] { return wth.shear_level; }, 1},
      {"direction 370", [] { wth.wind_dir[3] = 370; }, [] { return wth.wind_dir[3]; }, 10},
      {"direction -30", [] { wth.wind_dir[3] = -30; }, [] { return wth.wind_dir[3]; }, 330},
      {"direction 1090", [] { wth.wind_dir[3] = 1090; }, [] { return wth.wind_dir[3]; }, 10},
      {"variation", [] { wth.wind_var[8] = 200; }, [] { return wth.wind_var[8]; }, 180},
      {"speed", [] { wth.wind_spd[0] = 200 * s_kt; }, [] { return wth.wind_spd[0]; }, 99 * kt},
      {"gusts", [] { wth.gust_spd[0] = -1; }, [] { return wth.gust_spd[0]; }, 0},
      {"turbulence", [] { wth.turbulence[5] = 12; }, [] { return wth.turbulence[5]; }, 9},
      {"wave height", [] { wth.wave_h = 20; }, [] { return wth.wave_h; }, 9.9f},
      {"wave length", [] { wth.wave_l = 200; }, [] { return wth.wave_l; }, 99},
      {"wave speed", [] { wth.wave_spd = -5; }, [] { return wth.wave_spd; }, 0},
      {"wave direction", [] { wth.wave_dir = 400; }, [] { return static_cast<float>(wth.wave_dir); }, 360},
      {"thermal coverage", [] { wth.therm_cover = 1; }, [] { return wth.therm_cover; }, 0.99f},
      {"thermal climb", [] { wth.therm_climb = 100; }, [] { return wth.therm_climb; }, 999 * con.fpmtomsc},
      {"sea-level temperature", [] { wth.temp_sl = -500; }, [] { return wth.temp_sl; }, TEMP_SL_MIN_F},
  };
  // Wind directions wrap (1090 - 3 * 360 = 10, and -30 + 360 = 330), whereas the wave direction is
  // cut off at 360. A visibility that is NaN ends at the low limit.
  for (const lcase& c : cases) {
    // Undoes the setting of the previous case, so each case tests one value alone.
    SetUp();
    c.set();
    limwx();
    EXPECT_NEAR(c.get(), c.expect, std::fabs(c.expect) * 1e-6f + 1e-4f) << c.what;
  }
}

// A share of 1 replaces the old table completely, so nothing of the earlier speeds, gusts and
// spreads may remain at level 1.
TEST_F(Wind, NoWindLevelGivesCalmLayersOnOneDirection) {
  steady_wind(123, 20);
  for (int l = 0; l < WIND_LAYERS; l++) {
    wth.wind_var[l] = 40;
    wth.gust_spd[l] = 5;
    wth.turbulence[l] = 3;
  }
  wth.wind_level = 1;
  assign_wind_tbl(1.0f);
  for (int l = 0; l < WIND_LAYERS; l++) {
    EXPECT_EQ(wth.wind_spd[l], 0);
    EXPECT_EQ(wth.gust_spd[l], 0);
    EXPECT_EQ(wth.wind_var[l], 0);
    EXPECT_EQ(wth.turbulence[l], 0);
    EXPECT_EQ(wth.wind_dir[l], wth.wind_dir[0]);
  }
  EXPECT_GE(wth.wind_dir[0], 0);
  EXPECT_LE(wth.wind_dir[0], 359);
}

// The draws are random, so only their limits are checked. These belong to assign_wind_tbl; limwx
// has its own, such as 9 for turbulence where the draw allows 15.
TEST_F(Wind, SevereWindLevelDrawsWithinItsRanges) {
  wth.wind_level = 5;
  assign_wind_tbl(1.0f);
  float base = 0;
  // The mean of the layer directions stands in for the common direction around which the layers
  // are drawn.
  for (int l = 0; l < WIND_LAYERS; l++) base += wth.wind_dir[l] / WIND_LAYERS;
  for (int l = 0; l < WIND_LAYERS; l++) {
    EXPECT_LE(wth.wind_spd[l], 90 * con.ktstomsc + 1e-3);
    EXPECT_LE(wth.gust_spd[l], 30 * con.ktstomsc + 1e-3);
    EXPECT_LE(wth.wind_var[l], 150 + 1e-3);
    EXPECT_LE(wth.turbulence[l], 15 + 1e-3);
    EXPECT_LE(std::fabs(wth.wind_dir[l] - base), 180 + 1e-3);
  }
}

// The direction of the full draw is remembered and a share of 0.1 moves toward it without drawing
// anew: the speed goes from 10 to 9 and the offset of 50 degrees to 45. The difference is plain,
// with no wrap at 360.
TEST_F(Wind, SmallSharesDriftTowardTheLastDraw) {
  wth.wind_level = 1;
  assign_wind_tbl(1.0f);
  const float base = wth.wind_dir[0];
  steady_wind(base + 50, 10);
  assign_wind_tbl(0.1f);
  for (int l = 0; l < WIND_LAYERS; l++) {
    EXPECT_NEAR(wth.wind_spd[l], 9, 1e-4);
    EXPECT_NEAR(wth.wind_dir[l], base + 45, 1e-3);
  }
}

}  // namespace
