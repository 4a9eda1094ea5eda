// The real-weather file: a report of the nearest station of the loaded region sets the weather,
// a file without one changes nothing, damaged lines are skipped, the file is read again on a
// new whole degree and every minute, and the weather drifts toward the report.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_TYPES.h"
#include "events.h"
#include "fal.h"
#include "flt.h"
#include "msc.h"
#include "plat_box.h"
#include "region.h"
#include "scn.h"
#include "test_support.h"
#include "weather.h"
#include "wth.h"
#include "standard_air.h"

namespace {

// The tests write station reports into a scratch folder that takes the place of app_path, then
// call read_real_weather() directly or let mod_sec() trigger it. A matching report puts
// temperature, wind, pressure and time straight into the globals, while cloud base, tops,
// visibility and precipitation go to evs as targets. On its later calls mod_sec() moves wth toward
// those targets. As all of this state is global, the fixture sets it before each test and resets
// the readers' state and app_path afterwards.
const char* REPORT_A = "SA 1755 15 SCT 30 BKN 250 OVC 7 R- 121/75/51/2708/994";
const char* REPORT_B = "SA 1850 CLR 15 121/60/40/0905/012";

class RealWeather : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    dir = scratch_folder("real_weather");
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    all_working_standard_air();
    reset_wxcalc_state();
    reset_event_state();
    for (int m = 0; m < FAIL_MODES; m++) fal.fail_mode[m] = 1;
    fal.fail_chance = 0;
    msc.start_apt = -1;
    // The user's own weather.
    wth.cloud_type = 0;
    // These starting values differ from what the reports give (wind level 3 against 1, shear 2
    // against 1, trend 6 against 4), so a test can tell a report that was applied from one that
    // was ignored.
    wth.cloud_base = 2000;
    wth.cloud_tops = 5000;
    wth.visibility = 20 * con.nmtomtrs;
    wth.storm_level = 1;
    wth.wind_level = 3;
    wth.shear_level = 2;
    wth.trend = 6;
    for (int l = 0; l < WIND_LAYERS; l++) {
      wth.wind_dir[l] = 100 + l;
      wth.wind_spd[l] = 4;
    }
    msc.time_of_day = 9 * 3600;
    scn.time = 4;

    // A region with its south-west corner at 34 N, 118 W, and an airport outside it.
    for (int n = 0; n < 8; n++) apt_type[n] = 0;
    // The elevation matters, since cloud heights in a report are above the station: KAAA's 300 m
    // is added to base and tops.
    add_airport(0, "KAAA", 34.5f, -117.0f, 300);
    add_airport(1, "KBBB", 35.2f, -116.5f, 100);
    add_airport(2, "KOUT", 40.0f, -100.0f, 50);
    add_airport(3, "KEDG", 36.0f, -115.0f, 10);  // on the region's north-east corner
    geo.apt_last = 3;
    geo.lat0 = 34;
    geo.lon0 = -118;
    // The index is built from the airports and the region's corner, so both have to be in place
    // first.
    index_wx_stations();
    flt.lat = 34.5f;
    flt.lon = -117.0f;
  }
  void TearDown() override {
    for (int n = 0; n < 8; n++) apt_type[n] = 0;
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    // The report read last would go on steering the weather of later flights.
    reset_wxcalc_state();
    reset_event_state();
  }
  void add_airport(int n, const char* id, float lat, float lon, float elev) {
    apt_type[n] = 1;
    std::snprintf(apt_id[n], ID_LEN, "%s", id);
    apt_lat[n][0] = lat;
    apt_lon[n][0] = lon;
    apt_z[n] = elev;
  }
  // The name is appended straight to dir, so dir has to end in a separator for the file to land
  // inside the folder.
  void weather_file(const std::string& text, const char* name = "world.rwx") { write_file(dir + name, text); }

  std::string dir;
  char saved_app_path[sizeof app_path];
};

// Worked from REPORT_A: the scattered layer at 15 is passed over, 30 BKN gives a base of 3000 ft
// and 250 OVC tops of 25000 ft, each plus 300 m. The group 2708 is wind from 270 degrees at 8
// knots, 994 is 29.94 inches, and 1755 becomes 17:55 in seconds.
TEST_F(RealWeather, ReportOfTheRegionSetsTheWeather) {
  weather_file(std::string("KAAA ") + REPORT_A + "\n");
  const int boxes = plat_box_count();
  ASSERT_EQ(read_real_weather(), 1);
  const float ft = con.fttomtrs;
  EXPECT_NEAR(evs.base_target, 3000 * ft + 300, 1e-2);
  EXPECT_NEAR(evs.tops_target, 25000 * ft + 300, 1e-2);
  EXPECT_NEAR(evs.vis_target, 7 * con.nmtomtrs, 1e-2);
  EXPECT_FLOAT_EQ(evs.precip_target, 2);  // light rain
  EXPECT_EQ(wth.cloud_type, 1);
  EXPECT_FLOAT_EQ(wth.temp_sl, 75);
  EXPECT_FLOAT_EQ(wth.dewpoint, 51);
  EXPECT_FLOAT_EQ(wth.wind_dir[0], 270);
  EXPECT_NEAR(wth.wind_spd[0], 8 * con.ktstomsc, 1e-4);
  EXPECT_FLOAT_EQ(wth.gust_spd[0], 0);
  EXPECT_NEAR(wth.barometer, 29.94f, 1e-4);
  EXPECT_FLOAT_EQ(msc.time_of_day, 17 * 3600 + 55 * 60);
  EXPECT_EQ(wth.trend, 4);
  EXPECT_EQ(wth.wind_level, 1);
  EXPECT_EQ(wth.shear_level, 1);
  EXPECT_EQ(evs.found_file, 1);
  // Local time 17.9 - 117/15 + 3 = 13.1 h: day.
  EXPECT_EQ(scn.time, 1);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("I have detected the file 'world.rwx' in the Aviotra folder."),
            std::string::npos);
  // The upper layers are spread round the surface wind.
  EXPECT_NEAR(wth.turbulence[0], 0.1f * wth.wind_spd[0], 1e-5);
  // With 8 knots from 270 at the surface, the layers above must lie within 240 to 300 degrees and
  // 4 to 12 knots. The range does not cross north, so a plain difference of directions is enough.
  for (int l = 1; l < WIND_LAYERS; l++) {
    EXPECT_LE(std::fabs(wth.wind_dir[l] - 270), 30 + 1e-3);
    EXPECT_GE(wth.wind_spd[l], 0.5f * wth.wind_spd[0] - 1e-4);
    EXPECT_LE(wth.wind_spd[l], 1.5f * wth.wind_spd[0] + 1e-4);
  }
  // The notice is given once.
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_EQ(plat_box_count(), boxes + 1);
}

// The two lines fail for different reasons: KOUT is an airport outside the region, and KZZZ is no
// airport at all.
TEST_F(RealWeather, NoStationOfTheRegionChangesNothing) {
  weather_file(std::string("KOUT ") + REPORT_A + "\nKZZZ " + REPORT_A + "\n");
  const weatherstruct before = wth;
  const float time_of_day = msc.time_of_day;
  const int boxes = plat_box_count();
  EXPECT_EQ(read_real_weather(), 0);
  EXPECT_EQ(std::memcmp(&before, &wth, sizeof wth), 0);
  EXPECT_EQ(msc.time_of_day, time_of_day);
  EXPECT_EQ(evs.found_file, 0);
  EXPECT_EQ(plat_box_count(), boxes);
  // Nor does the once-a-second event move the weather toward anything.
  for (int n = 0; n < 30; n++) {
    msc.time_total += 1;
    mod_sec();
  }
  EXPECT_EQ(wth.visibility, before.visibility);
  EXPECT_EQ(wth.cloud_base, before.cloud_base);
  EXPECT_EQ(wth.wind_level, before.wind_level);
  EXPECT_EQ(wth.shear_level, before.shear_level);
  EXPECT_EQ(wth.wind_dir[5], before.wind_dir[5]);
  EXPECT_EQ(scn.time, 4);
}

TEST_F(RealWeather, MissingFileIsSilent) {
  const int boxes = plat_box_count();
  EXPECT_EQ(read_real_weather(), 0);
  EXPECT_EQ(plat_box_count(), boxes);
  EXPECT_EQ(wth.wind_level, 3);
}

TEST_F(RealWeather, NearestStationWinsAndCaseIsIgnored) {
  weather_file(std::string("KAAA ") + REPORT_A + "\nkbbb " + REPORT_B + "\n", "WORLD.RWX");
  // This is 0.1 degree from KBBB on both axes; the second position below is as close to KAAA. The
  // same file then gives another report, so the choice follows the aircraft. REPORT_B's 012 reads
  // as 30.12, where 994 reads as 29.94.
  flt.lat = 35.1f;
  flt.lon = -116.6f;
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_FLOAT_EQ(wth.temp_sl, 60);
  EXPECT_EQ(wth.cloud_type, 0);
  EXPECT_NEAR(wth.barometer, 30.12f, 1e-4);
  flt.lat = 34.6f;
  flt.lon = -117.1f;
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_FLOAT_EQ(wth.temp_sl, 75);
}

TEST_F(RealWeather, StationsAreTheRegionsAirports) {
  weather_file(std::string("KEDG ") + REPORT_B + "\n");
  EXPECT_EQ(read_real_weather(), 1) << "an airport on the region's corner is in it";
  // The region moves away: the index follows it.
  geo.lat0 = 40;
  // The new corner puts KOUT inside and KEDG outside. index_wx_stations() is not called here, so
  // the read itself has to notice the move.
  geo.lon0 = -101;
  EXPECT_EQ(read_real_weather(), 0);
  weather_file(std::string("KOUT ") + REPORT_B + "\n");
  EXPECT_EQ(read_real_weather(), 1);
}

struct linecase {
  const char* what;
  std::string text;
};

class DamagedLines : public RealWeather, public testing::WithParamInterface<linecase> {};

// The good line must still be found after the damaged ones. KZZZ carries REPORT_B, whose 60
// degrees and 30.12 would show up if the wrong line were used.
TEST_P(DamagedLines, AreSkippedWithoutLosingStep) {
  weather_file(GetParam().text);
  ASSERT_EQ(read_real_weather(), 1) << GetParam().what;
  EXPECT_FLOAT_EQ(wth.temp_sl, 75) << GetParam().what;
  EXPECT_NEAR(wth.barometer, 29.94f, 1e-4) << GetParam().what;
}

// The junk case passes its length of 13 because the text holds a zero byte, at which a plain C
// string would end.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLines,
    testing::Values(
        linecase{"LF", std::string("KZZZ ") + REPORT_B + "\nKAAA " + REPORT_A + "\n"},
        linecase{"CR", std::string("KZZZ ") + REPORT_B + "\rKAAA " + REPORT_A + "\r"},
        linecase{"CR LF", std::string("KZZZ ") + REPORT_B + "\r\nKAAA " + REPORT_A + "\r\n"},
        linecase{"no last line end", std::string("KAAA ") + REPORT_A},
        linecase{"blank lines", std::string("\n\n   \nKAAA ") + REPORT_A + "\n\n"},
        linecase{"short lines", std::string("KA\nKAAA\nKAAA \nKAA\nKAAA ") + REPORT_A + "\n"},
        linecase{"blank report", std::string("KAAA      \nKAAA ") + REPORT_A + "\n"},
        linecase{"leading blanks", std::string("   KAAA ") + REPORT_A + "\n"},
        linecase{"overlong line", std::string("KZZZ ") + std::string(5000, 'X') + "\nKAAA " + REPORT_A + "\n"},
        linecase{"binary junk", std::string("\x01\x02\xff\xfe KAAA\x00zz\n", 13) + "KAAA " + REPORT_A + "\n"}),
    [](const testing::TestParamInfo<linecase>& info) {
      std::string name;
      // Googletest wants unique parameter names without blanks, so "CR LF" becomes "CRLF". The
      // cast keeps isalnum() defined for negative char values.
      for (char c : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST_F(RealWeather, ThunderstormRaisesShearAndPrecipitation) {
  weather_file("KAAA SA 1755 25 SCT 45 BKN 250 OVC 3 TRW+ 121/75/65/2015G35/985\n");
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_EQ(wth.shear_level, 5);
  EXPECT_EQ(evs.precip_target, 5);
  // G35 over a steady 15 knots is stored as the excess, 20 knots.
  EXPECT_NEAR(wth.gust_spd[0], 20 * con.ktstomsc, 1e-4);
  EXPECT_NEAR(wth.wind_var[0], 2 * wth.gust_spd[0], 1e-5);
  // The pressure group is left out from here on, and the fields after it must still be read
  // correctly. Shear must fall back to 1 once the storm is gone, and "1 1/2" is one visibility of
  // 1.5 miles.
  weather_file("KAAA SA 1755 8 BKN 20 OVC 1 1/2 R+F 75/65/2015/985\n");
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_EQ(wth.shear_level, 1);
  EXPECT_EQ(evs.precip_target, 5);
  EXPECT_NEAR(evs.vis_target, 1.5f * con.nmtomtrs, 1e-2);
  weather_file("KAAA SA 1755 30 SCT 50 BKN 6 RW 75/65/2015/985\n");
  ASSERT_EQ(read_real_weather(), 1);
  EXPECT_FLOAT_EQ(evs.precip_target, 3.5f);
}

TEST_F(RealWeather, ReadAgainOnANewDegreeOrAfterAMinute) {
  weather_file(std::string("KAAA ") + REPORT_A + "\n");
  msc.time_total = 1;
  mod_sec();
  EXPECT_FLOAT_EQ(wth.temp_sl, 75);
  weather_file("KAAA SA 1755 CLR 15 121/80/51/2708/994\n");
  // The file already says 80, so staying at 75 through second 60 proves that it is not read again
  // before a full minute has passed since second 1.
  for (int n = 2; n <= 60; n++) {
    msc.time_total = n;
    mod_sec();
    ASSERT_FLOAT_EQ(wth.temp_sl, 75) << "second " << n;
  }
  msc.time_total = 61;
  mod_sec();
  EXPECT_FLOAT_EQ(wth.temp_sl, 80);

  weather_file("KAAA SA 1755 CLR 15 121/85/51/2708/994\n");
  // The clock stays at 61 from here, so only the position can cause a read: 34.99 is still in
  // degree 34, and 35.01 is in the next.
  flt.lat = 34.99f;
  mod_sec();
  EXPECT_FLOAT_EQ(wth.temp_sl, 80);
  flt.lat = 35.01f;
  mod_sec();
  EXPECT_FLOAT_EQ(wth.temp_sl, 85);
}

TEST_F(RealWeather, DriftsTwoPercentASecond) {
  weather_file("KAAA SA 1755 5 OVC 5 121/75/51/2708/994\n");
  const float start = wth.visibility;
  for (int n = 1; n <= 60; n++) {
    msc.time_total = n;
    mod_sec();
  }
  const float target = 5 * con.nmtomtrs;
  const float covered = (start - wth.visibility) / (start - target);
  // Each second covers 2% of what remains, so 0.98^60 = 0.298 of the gap is left: visibility goes
  // from 20 miles to about 9.5 on its way to 5. The second that reads the file counts as a step
  // too.
  EXPECT_NEAR(covered, 1 - std::pow(0.98, 60), 1e-3);
  EXPECT_NEAR(covered, 0.70f, 0.01f);
  EXPECT_NEAR(wth.cloud_base, 2000 + (500 * con.fttomtrs + 300 - 2000) * covered, 1);
}

TEST_F(RealWeather, SlowFramesHoldTheVisibilityBelowThreeMiles) {
  weather_file("KAAA SA 1755 5 OVC 1/2 RF 121/75/74/2708/994\n");
  // The start lies below three miles but above the half-mile target, so without the hold the
  // visibility would fall at once.
  wth.visibility = 2.5f * con.nmtomtrs;
  msc.too_slow = 1;
  for (int n = 1; n <= 10; n++) {
    msc.time_total = n;
    mod_sec();
  }
  EXPECT_FLOAT_EQ(wth.visibility, 2.5f * con.nmtomtrs);
  msc.too_slow = 0;
  msc.time_total = 11;
  mod_sec();
  EXPECT_LT(wth.visibility, 2.5f * con.nmtomtrs);
}

}  // namespace
