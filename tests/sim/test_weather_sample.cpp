// The sample real-weather file in the program folder: one report per station of the sample
// database, read the same way by the simulator and the weather briefing, with a spread of weather.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_wxr.h"
#include "HL_TYPES.h"
#include "country_data.h"
#include "events.h"
#include "flt.h"
#include "msc.h"
#include "plat_sys.h"
#include "region.h"
#include "scn.h"
#include "test_support.h"
#include "weather.h"
#include "wth.h"
#include "prefs.h"

namespace {

// Loads the sample report file once per test and points the global app_path at the suite folder,
// so that the simulator's reader and the test look at the same file. The old path must come back,
// as app_path outlives the test.
class SampleWeather : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    text = read_file(plat_find_path(std::string(SUITE_DIR) + "/WORLD.rwx"));
    // A fatal failure in SetUp keeps the test body from running on empty text; TearDown still
    // restores the path.
    ASSERT_FALSE(text.empty()) << "the sample weather is not built";
    init_country_data();
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }
  std::string text;
  char saved_app_path[sizeof app_path];
};

// Walks the file line by line. A line is a four-character station, a space and the report, and the
// limits on the decoded values also catch fields the decoder did not fill.
TEST_F(SampleWeather, EveryLineIsAStationReportWithASpreadOfWeather) {
  EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end with a single line feed";
  std::set<std::string> stations;
  int clear = 0, scattered = 0, broken = 0, overcast = 0, gusts = 0, fraction = 0;
  std::set<int> kinds;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "the last line ends too";
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    SCOPED_TRACE(line);
    ASSERT_GT(line.size(), 5u);
    const std::string id = line.substr(0, 4);
    EXPECT_EQ(line[4], ' ');
    EXPECT_GE(airport_index(id.c_str()), 0) << "a station of the sample database";
    // insert returns false in second when the station is already there, which exposes a duplicate.
    EXPECT_TRUE(stations.insert(id).second) << "one report per station";

    const std::string report = line.substr(5);
    // -99 lies outside the accepted ranges below, so a checked field that decode_wxr leaves unset
    // fails its test. obs_vis starts at 0 because 0 means no obstruction.
    float z_time = -99, base = -99, tops = -99, vis = -99, temp = -99, dewp = -99, dir = -99, spd = -99, gus = -99,
          baro = -99;
    int cld = -99, obs_vis = 0, obs_den = 0;
    decode_wxr(report.c_str(), 0, &z_time, &cld, &base, &tops, &vis, &obs_vis, &obs_den, &temp, &dewp, &dir, &spd,
               &gus, &baro);
    EXPECT_GT(z_time, 0);
    EXPECT_GE(cld, 0);
    EXPECT_GT(vis, 0);
    EXPECT_GT(temp, 0);
    EXPECT_GT(dewp, 0);
    EXPECT_LE(dewp, temp);
    EXPECT_GE(dir, 0);
    EXPECT_GE(spd, 0);
    EXPECT_GE(gus, 0);
    EXPECT_GT(baro, 29);
    EXPECT_LT(baro, 31);
    // The spaces on both sides make sure a whole word is matched and not part of another group.
    if (report.find(" CLR ") != std::string::npos) clear++;
    if (report.find(" SCT ") != std::string::npos) scattered++;
    if (report.find(" BKN ") != std::string::npos) broken++;
    if (report.find(" OVC ") != std::string::npos) overcast++;
    if (cld == 1) {
      EXPECT_GT(tops, base - 1);
    }
    if (gus > 0) gusts++;
    // Counts visibilities with a part of a mile, such as 2.5. The margin of 0.1 ignores a whole
    // number that the conversion left slightly too high.
    const float miles = vis / con.nmtomtrs;
    if (miles - std::floor(miles) > 0.1f) fraction++;
    if (obs_vis) kinds.insert(obs_vis);
  }
  EXPECT_GT(stations.size(), 50u);
  EXPECT_LE(stations.size(), 1500u) << "the briefing keeps at most 1500 reports";
  EXPECT_GT(clear, 0);
  EXPECT_GT(scattered, 0);
  EXPECT_GT(broken, 0);
  EXPECT_GT(overcast, 0);
  EXPECT_GT(gusts, 0);
  EXPECT_GT(fraction, 0);
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4})) << "thunderstorms, rain, rain with fog, showers";
}

// Places the aircraft on a station, lets the simulator pick and read its weather, then decodes the
// same line directly and compares the two.
TEST_F(SampleWeather, TheSimulatorFliesInTheNearestStationsReport) {
  for (const char* id : {"KSBD", "KBKL", "KCGX"}) {
    SCOPED_TRACE(id);
    const int n = airport_index(id);
    ASSERT_GE(n, 0);
    set_region_origin(n);
    // Exactly at the station's coordinates, so no other station can be nearer.
    flt.lat = apt_lat[n][0];
    flt.lon = apt_lon[n][0];
    // State from the previous station is dropped and the station index rebuilt for the new region
    // before the file is read.
    reset_event_state();
    index_wx_stations();
    ASSERT_EQ(read_real_weather(), 1);
    // The station's own line, as the decoder reads it.
    const std::size_t at = text.find(std::string(id) + " ");
    ASSERT_NE(at, std::string::npos);
    // Skips the station and its space, five characters, and stops before the line feed.
    const std::string report = text.substr(at + 5, text.find('\n', at) - at - 5);
    float z_time = 0, base = 0, tops = 0, vis = 0, temp = 0, dewp = 0, dir = 0, spd = 0, gus = 0, baro = 0;
    int cld = 0, obs_vis = 0, obs_den = 0;
    // The field elevation goes in here, where the first test passes 0.
    decode_wxr(report.c_str(), apt_z[n], &z_time, &cld, &base, &tops, &vis, &obs_vis, &obs_den, &temp, &dewp, &dir,
               &spd, &gus, &baro);
    EXPECT_FLOAT_EQ(wth.temp_sl, temp);
    EXPECT_FLOAT_EQ(wth.barometer, baro);
    // The visibility is compared with the target held in evs, not with the current value in wth.
    EXPECT_FLOAT_EQ(evs.vis_target, vis);
    EXPECT_FLOAT_EQ(msc.time_of_day, z_time);
  }
}

}  // namespace
