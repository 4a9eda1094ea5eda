// The weather-report decoder: every output, and reports that break its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HL_FUNCT_wxr.h"
#include "HL_TYPES_con.h"

namespace {

// The integer fields use the same value. The decoder writes only what it finds, so a field still
// at -99 after the call was not taken from the report.
constexpr float UNSET = -99;

struct report {
  float z_time = UNSET, cld_base = UNSET, cld_tops = UNSET, vis = UNSET, temp = UNSET, dewp = UNSET;
  float wnd_dir = UNSET, wnd_spd = UNSET, wnd_gus = UNSET, baro = UNSET;
  int cld_type = -99, obs_vis = -99, obs_den = -99;
};

class Wxr : public testing::Test {
 protected:
  void SetUp() override {
    // con is shared by the whole program, so it is saved here and put back in TearDown.
    saved = con;
    set_con_constants();
  }
  void TearDown() override { con = saved; }
  static report decode(const std::string& text, float z_report = 0) {
    report r;
    // Every result goes out through a pointer into r, whose fields already hold the unset value.
    // z_report is the height that gets added to the cloud heights.
    decode_wxr(text.c_str(), z_report, &r.z_time, &r.cld_type, &r.cld_base, &r.cld_tops, &r.vis, &r.obs_vis,
               &r.obs_den, &r.temp, &r.dewp, &r.wnd_dir, &r.wnd_spd, &r.wnd_gus, &r.baro);
    return r;
  }
  constantstruct saved;
};

TEST_F(Wxr, ClearSkyReport) {
  report r = decode("SA 1755 CLR 15 121/75/51/2708/994", 300);
  // 17 * 3600 + 55 * 60 = 64500 seconds.
  EXPECT_EQ(r.z_time, 64500);
  EXPECT_EQ(r.cld_type, 0);
  EXPECT_EQ(r.cld_base, UNSET);
  EXPECT_FLOAT_EQ(r.vis, 15 * 1852.0f);
  EXPECT_EQ(r.obs_vis, -99);
  EXPECT_EQ(r.temp, 75);
  EXPECT_EQ(r.dewp, 51);
  // In 2708 the first two digits are tens of degrees and the last two are knots, giving 270 and 8.
  EXPECT_EQ(r.wnd_dir, 270);
  EXPECT_FLOAT_EQ(r.wnd_spd, 8 * con.ktstomsc);
  EXPECT_EQ(r.wnd_gus, 0);
  // 994 stands for 29.94, whereas 012 in a later test stands for 30.12.
  EXPECT_NEAR(r.baro, 29.94f, 1e-4f);
}

TEST_F(Wxr, LayersVisibilityAndRain) {
  report r = decode("SA 1755 15 SCT 30 BKN 250 OVC 7 R- 121/75/51/2708/994", 300);
  EXPECT_EQ(r.cld_type, 1);
  // The scattered layer at 15 is passed over and the broken one at 30 sets the base: 30 hundreds
  // of feet, converted to metres, plus the report height of 300. The tops come from the 250 layer
  // in the same way.
  EXPECT_FLOAT_EQ(r.cld_base, 3000 * con.fttomtrs + 300);
  EXPECT_FLOAT_EQ(r.cld_tops, 25000 * con.fttomtrs + 300);
  EXPECT_FLOAT_EQ(r.vis, 7 * 1852.0f);
  EXPECT_EQ(r.obs_vis, 2);
  EXPECT_EQ(r.obs_den, 1);
}

TEST_F(Wxr, ScatteredOnlyLeavesBaseAndTops) {
  report r = decode("SA 1755 15 SCT 10 121/75/51/2708/994");
  EXPECT_EQ(r.cld_type, 0);
  EXPECT_EQ(r.cld_base, UNSET);
  EXPECT_EQ(r.cld_tops, UNSET);
  EXPECT_FLOAT_EQ(r.vis, 10 * 1852.0f);
}

TEST_F(Wxr, Visibilities) {
  struct {
    const char* text;
    float miles;
  } cases[] = {
      {"SA 1755 CLR 1 1/2 121/75/51/2708/994", 1.5f},
      {"SA 1755 CLR 3/4 121/75/51/2708/994", 0.75f},
      {"SA 1755 CLR 2 1/4 RW 121/75/51/2708/994", 2.25f},
      {"SA 1755 CLR 3/4 RW 121/75/51/2708/994", 0.75f},
      {"SA 1755 CLR 8 RW 121/75/51/2708/994", 8},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(decode(c.text).vis, c.miles * 1852.0f) << c.text;
  // An empty token (two blanks) or five digits is no visibility.
  EXPECT_EQ(decode("SA 1755 CLR  121/75/51/2708/994").vis, UNSET);
  EXPECT_EQ(decode("SA 1755 CLR 12345 121/75/51/2708/994").vis, UNSET);
}

TEST_F(Wxr, WeatherTokens) {
  struct {
    const char* token;
    // The sign gives the intensity: minus is 1, none is 2, plus is 3. A trailing F changes the
    // kind for R, from 2 to 3, but not for RW or TRW. Lower case and S- are not recognised.
    int kind, intensity;
  } cases[] = {{"R-", 2, 1},     {"R", 2, 2},      {"R+", 2, 3},     {"R-F", 3, 1},   {"RF", 3, 2},
               {"R+F", 3, 3},    {"RW-", 4, 1},    {"RW", 4, 2},     {"RW+", 4, 3},   {"RW-F", 4, 1},
               {"RWF", 4, 2},    {"RW+F", 4, 3},   {"TRW-", 1, 1},   {"TRW", 1, 2},   {"TRW+", 1, 3},
               {"TRW-F", 1, 1},  {"TRWF", 1, 2},   {"TRW+F", 1, 3},  {"S-", -99, -99}, {"r-", -99, -99}};
  for (const auto& c : cases) {
    report r = decode(std::string("SA 1755 CLR 5 ") + c.token + " 121/75/51/2708/994");
    EXPECT_EQ(r.obs_vis, c.kind) << c.token;
    EXPECT_EQ(r.obs_den, c.intensity) << c.token;
  }
  // Too close to the time token to be weather.
  EXPECT_EQ(decode("SA 1755 CLR R- 121/75/51/2708/994").obs_vis, -99);
}

TEST_F(Wxr, SlashGroupWithoutPressure) {
  report r = decode("SA 1755 CLR 15 75/51/2715G25/012");
  EXPECT_EQ(r.temp, 75);
  EXPECT_EQ(r.dewp, 51);
  EXPECT_EQ(r.wnd_dir, 270);
  EXPECT_FLOAT_EQ(r.wnd_spd, 15 * con.ktstomsc);
  // The gust is stored as the excess over the steady wind: 25 - 15 = 10 knots, converted.
  EXPECT_FLOAT_EQ(r.wnd_gus, 25 * con.ktstomsc - 15 * con.ktstomsc);
  EXPECT_NEAR(r.baro, 30.12f, 1e-4f);
}

TEST_F(Wxr, VariableWind) {
  // The report gives no direction, so one decode proves little; fifty rounds check that each
  // result is a multiple of 10 from 0 to 350.
  for (int k = 0; k < 50; k++) {
    report r = decode("SA 1755 CLR 15 121/75/51/VR05/994");
    EXPECT_EQ(std::fmod(r.wnd_dir, 10.0f), 0);
    EXPECT_GE(r.wnd_dir, 0);
    EXPECT_LE(r.wnd_dir, 350);
    EXPECT_FLOAT_EQ(r.wnd_spd, 5 * con.ktstomsc);
  }
}

TEST_F(Wxr, FieldsNotTaken) {
  report r = decode("SA 1755 CLR 15 121/-5/0/27080/99");
  // A negative temperature and a dew point of 0 are both left unset.
  EXPECT_EQ(r.temp, UNSET);
  EXPECT_EQ(r.dewp, UNSET);
  EXPECT_EQ(r.wnd_dir, UNSET);  // five characters: no wind
  EXPECT_EQ(r.baro, UNSET);     // only two digits: no altimeter
  EXPECT_EQ(decode("SA 1755 CLR 15 121/75/51/2708/9").baro, UNSET);
  // Of four digits the first three count, so 0123 reads as 012.
  EXPECT_NEAR(decode("SA 1755 CLR 15 121/75/51/2708/0123").baro, 30.12f, 1e-4f);
}

TEST_F(Wxr, TimeTokenRules) {
  // The second token is not four characters: no time, and the sky scan starts at token 1.
  report r = decode("SA 30 BKN 5 121/75/51/2708/994");
  EXPECT_EQ(r.z_time, UNSET);
  EXPECT_EQ(r.cld_type, 1);
  EXPECT_FLOAT_EQ(r.cld_base, 3000 * con.fttomtrs);
  // Without a slash group the report yields at most the time.
  r = decode("SA 0930 30 BKN 5 R- a/75/51");
  EXPECT_EQ(r.z_time, 9 * 3600 + 30 * 60);
  // "30 BKN 5" would be readable by itself, but sky and visibility stay unset too when no slash
  // group is found.
  EXPECT_EQ(r.cld_type, -99);
  EXPECT_EQ(r.vis, UNSET);
  EXPECT_EQ(r.temp, UNSET);
  EXPECT_EQ(r.wnd_dir, UNSET);
}

TEST_F(Wxr, LimitsAreNotOverrun) {
  // Two hundred empty tokens, a group with many slashes, an endless token and no text at all.
  report r = decode("SA 1755" + std::string(200, ' ') + "121/75/51/2708/994");
  EXPECT_EQ(r.z_time, 64500);
  // Each extra blank makes an empty token that takes up one of the kept places, so the group is
  // never reached.
  EXPECT_EQ(r.temp, UNSET);  // the group lies past the 40 kept tokens
  r = decode("SA 1755 CLR 15 121/75/51/2708/994/1/2/3/4/5/6");
  // The surplus parts after the pressure are ignored and do not disturb the values before them.
  EXPECT_EQ(r.temp, 75);
  EXPECT_NEAR(r.baro, 29.94f, 1e-4f);
  // One token is 2000 slashes and the next 5000 digits; the visibility ahead of them must still
  // come through.
  r = decode("SA 1755 CLR 15 " + std::string(2000, '/') + " " + std::string(5000, '9'));
  EXPECT_FLOAT_EQ(r.vis, 15 * 1852.0f);
  r = decode("");
  EXPECT_EQ(r.z_time, UNSET);
  r = decode("/// //// ///");
  EXPECT_EQ(r.temp, UNSET);
}

}  // namespace
