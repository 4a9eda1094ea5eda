// The simulator's load of the airport and navaid database: units, tower points, counts, limits,
// and records or files it cannot use.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "country_data.h"
#include "region.h"
#include "test_support.h"

namespace {

// Runs as the left side of the comma in each EXPECT_EXIT, so err is closed before the load starts.
// The statement runs in a child process, which leaves the parent's err open for log_text.
void quiet_log() { err.close(); }

// The three lines the load expects before the first record. Tests append records and then a 99
// line as the end mark.
const std::string HEADER = "I\n354 version\n354 version code 2\n";

// One airport line: runway 0 as given, runway 1 of length len1, runway 2 none.
std::string apt_line(float lat, float lon, int hdng, int len0, int width0, int len1, float z_ft, const char* id) {
  char line[400];
  // Both runways share one position. Runway 1 has a fixed heading of 270 and a width of 50 ft, and
  // the lighting number 225325 belongs to runway 0. Lengths, widths and elevation are written in
  // feet.
  std::snprintf(line, sizeof line,
                "1 %10.6f %11.6f  9 L %3d %6d %3d 225325 %10.6f %11.6f 27 R 270 %6d  50      0"
                "   0.000000    0.000000  0 x   0      0   0      0 %6.0f 1 %-4s Field %s\n",
                lat, lon, hdng, len0, width0, lat, lon, len1, z_ft, id, id);
  return line;
}

std::string nav_line(int type, float lat, float lon, float z_ft, const char* id) {
  char line[200];
  std::snprintf(line, sizeof line, "%d %10.6f %11.6f %8.1f      113       20   90 %4s Station %s\n", type, lat, lon,
                z_ft, id, id);
  return line;
}

// Points the global app_path at a scratch folder, so each test writes its own apt_dat and nav_dat
// there before calling init_country_data.
class WorldDatabase : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    // The copy must be taken before app_path is overwritten below, because TearDown restores it
    // for later tests.
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    dir = scratch_folder("world_database");
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    std::filesystem::create_directories(ap_dir(DATA_FOLDER, ""));
    // An empty navaid list is the default, so a test about airports needs to write only apt_dat.
    // Airports have no default.
    write_nav(HEADER + "99\n");
  }
  void write_apt(const std::string& text) { write_file(ap_dir(DATA_FOLDER, "apt_dat"), text); }
  void write_nav(const std::string& text) { write_file(ap_dir(DATA_FOLDER, "nav_dat"), text); }
  static std::string log_text() {
    // Text still buffered in err would be missing from the file read next.
    err.flush();
    return read_file("Error.out");
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }
  std::string dir;
  char saved_app_path[sizeof app_path];
};

TEST_F(WorldDatabase, FeetBecomeMetresAndTheTowerStandsLeftOfRunwayZero) {
  write_apt(HEADER + apt_line(34.5f, -118.25f, 90, 4, 100, 3, 1000, "KAAA") +
            apt_line(41.0f, -87.0f, 0, 5000, 150, 0, -115, "KBBB") + "99\n");
  write_nav(HEADER + nav_line(3, 34.6f, -118.3f, 2000, "AAA") + nav_line(6, 34.5f, -118.2f, 1000, "IAAA") + "99\n");
  init_country_data();
  EXPECT_EQ(geo.apt_last, 1);
  EXPECT_EQ(apt_len[0][0], 1);  // 4 ft: 1.2192 m, truncated
  EXPECT_EQ(apt_len[0][1], 0);  // 3 ft: no runway
  // 100 ft is 30.48 m, truncated to 30. Runway 1 keeps its width, 50 ft or 15.24 m cut to 15, even
  // though its length came out as 0.
  EXPECT_EQ(apt_width[0][0], 30);
  EXPECT_EQ(apt_width[0][1], 15);
  EXPECT_NEAR(apt_z[0], 304.8f, 1e-3);
  EXPECT_NEAR(apt_z[1], -115 * 0.3048f, 1e-3);
  EXPECT_EQ(apt_hdng[0][1], 270);
  EXPECT_EQ(apt_lite[0][0], 225325);
  // Heading 90 (east): three widths to the north, the longitude unchanged.
  EXPECT_NEAR(apt_twr_lat[0], 34.5f + 30 * con.mtrstonm * 3 / 60, 1e-6);
  EXPECT_NEAR(apt_twr_lon[0], -118.25f, 1e-6);
  // The field elevation of 1000 ft, 304.8 m, plus a tower height of 27 m.
  EXPECT_NEAR(apt_twr_y[0], 304.8f + 27, 1e-3);
  // Heading 0 (north): three widths to the west.
  EXPECT_NEAR(apt_twr_lat[1], 41.0f, 1e-6);
  // 150 ft truncates to 45 m, so the offset is 135 m. A degree of longitude is 60 nautical miles
  // times the cosine of the latitude, hence the division by icos(41).
  EXPECT_NEAR(apt_twr_lon[1], -87.0f - 45 * con.mtrstonm * 3 / (icos(41) * 60), 1e-5);
  EXPECT_STREQ(apt_id[1], "KBBB");
  // nav_last is the index of the last real navaid plus 2. Two navaids fill 0 and 1, the end mark
  // sits at 2, and nav_last is 3.
  EXPECT_EQ(geo.nav_last, 1 + 2);
  EXPECT_NEAR(nav_z[0], 2000 * 0.3048f, 1e-3);
  EXPECT_EQ(nav_type[2], DAT_END_MARK);
  EXPECT_STREQ(nav_id[1], "IAAA");
}

TEST_F(WorldDatabase, EmptyNavaidListGivesNoIndex) {
  write_apt(HEADER + apt_line(34.0f, -118.0f, 90, 5000, 100, 0, 1000, "KAAA") + "99\n");
  init_country_data();
  EXPECT_EQ(geo.apt_last, 0);
  // With no navaid the last real index is -1, and -1 + 2 gives 1.
  EXPECT_EQ(geo.nav_last, 1);
}

// Every position, region and start comes from an airport: a database with none that can be used
// ends the program with a clear message instead of computing with a left-out record.
TEST_F(WorldDatabase, NoUsableAirportEndsTheProgram) {
  write_apt(HEADER + "99\n");
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "There is no usable airport in the airport database!");
  // This file does hold records, but both latitudes lie beyond 90 degrees, so leaving them out
  // ends the same way as an empty list.
  write_apt(HEADER + apt_line(95.0f, -118.0f, 90, 5000, 100, 0, 1000, "KBAD") +
            apt_line(-97.0f, 20.0f, 90, 5000, 100, 0, 1000, "KBD2") + "99\n");
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "There is no usable airport in the airport database!");
}

TEST_F(WorldDatabase, FlatWaterStaysOnTheGlobeWhateverItIsAskedFor) {
  // The corner is limited to latitude 89 and longitude -180, so that the one-degree tile ends at
  // 90 and -179.
  env_flat_water(INT_MAX, INT_MIN);
  EXPECT_FLOAT_EQ(envtile.lat[0][0], 89.0f);
  EXPECT_FLOAT_EQ(envtile.lat[0][ENV_NJ - 1], 90.0f);
  EXPECT_FLOAT_EQ(envtile.lon[0][0], -180.0f);
  EXPECT_FLOAT_EQ(envtile.lon[ENV_NI - 1][0], -179.0f);
}

TEST_F(WorldDatabase, RecordsOffTheGlobeAreLeftOutAndLogged) {
  // KBAD fails on latitude, KNEG on length and KLON on longitude. KHIG has both a heading of 1000
  // and an elevation of 99000 ft, so it does not tell which one rejects it. KOK1's heading of -5
  // is wrapped to 355 instead of being rejected.
  write_apt(HEADER + apt_line(95.0f, -118.0f, 90, 5000, 100, 0, 1000, "KBAD") +
            apt_line(34.0f, -118.0f, -5, 5000, 100, 0, 1000, "KOK1") +
            apt_line(34.0f, -118.0f, 90, -5000, 100, 0, 1000, "KNEG") +
            apt_line(34.0f, 400.0f, 90, 5000, 100, 0, 1000, "KLON") +
            apt_line(34.0f, -118.0f, 1000, 5000, 100, 0, 99000, "KHIG") +
            apt_line(35.0f, -117.0f, 90, 5000, 100, 0, 1000, "KOK2") + "99\n");
  write_nav(HEADER + nav_line(12, 34.0f, -118.0f, 0, "XXX") + nav_line(3, -91.0f, -118.0f, 0, "YYY") +
            nav_line(2, 34.0f, -118.0f, 0, "NDB") + "99\n");
  // Error.out may already hold text from earlier loads, so only what is added after this size is
  // searched.
  std::size_t logged = log_text().size();
  init_country_data();
  EXPECT_EQ(geo.apt_last, 1);
  EXPECT_STREQ(apt_id[0], "KOK1");
  EXPECT_EQ(apt_hdng[0][0], 355);
  // Kept records are packed without gaps: KOK2 is sixth in the file but gets index 1.
  EXPECT_STREQ(apt_id[1], "KOK2");
  EXPECT_EQ(geo.nav_last, 0 + 2);
  EXPECT_STREQ(nav_id[0], "NDB");
  std::string added = log_text().substr(logged);
  for (const char* id : {"KBAD", "KNEG", "KLON", "KHIG", "XXX", "YYY"}) EXPECT_NE(added.find(id), std::string::npos) << id;
}

std::string many(const std::string& line, int count) {
  std::string t = HEADER;
  t.reserve(t.size() + line.size() * count + 4);
  for (int n = 0; n < count; n++) t += line;
  return t + "99\n";
}

TEST_F(WorldDatabase, TableLimits) {
  // Exactly the maximum must still load; one record more ends the program.
  write_apt(many(apt_line(34.0f, -118.0f, 90, 5000, 100, 0, 1000, "KAAA"), APT_READ_MAX));
  write_nav(many(nav_line(3, 34.0f, -118.0f, 0, "AAA"), NAV_READ_MAX));
  init_country_data();
  EXPECT_EQ(geo.apt_last, APT_READ_MAX - 1);
  // The last real index is NAV_READ_MAX - 1, and the usual 2 is added.
  EXPECT_EQ(geo.nav_last, NAV_READ_MAX + 1);

  // apt_dat is still full but within its limit, so the navaids alone cause this exit.
  write_nav(many(nav_line(3, 34.0f, -118.0f, 0, "AAA"), NAV_READ_MAX + 1));
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Too many navs in world database!");
  // nav_dat still holds one record too many, so the airport message also shows that the airport
  // limit is hit first.
  write_apt(many(apt_line(34.0f, -118.0f, 90, 5000, 100, 0, 1000, "KAAA"), APT_READ_MAX + 1));
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Too many airports in world database!");
}

TEST_F(WorldDatabase, FilesItCannotUseEndTheProgram) {
  write_apt(HEADER + "1  34.1 -117.2  6 x 70\n99\n");
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS), "File-scanning error!");
  // The latitude is printed as the text nan. It must stop the scan, since a NaN answers false to
  // every < or > test against a range limit.
  write_apt(HEADER + apt_line(std::nanf(""), -118.0f, 90, 5000, 100, 0, 1000, "KNAN") + "99\n");
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS), "File-scanning error!");
  write_apt(HEADER + apt_line(34.0f, -118.0f, 90, 5000, 100, 0, 1000, "KAAA"));  // no end mark
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS), "File-scanning error!");
  // Only the second line differs from HEADER, with 353 in place of 354.
  write_apt("I\n353 version\n354 version code 2\n99\n");
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS), "wrong version");
  std::filesystem::remove(ap_dir(DATA_FOLDER, "apt_dat"));
  EXPECT_EXIT((quiet_log(), init_country_data()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "I am unable to access a nav or airport data file!");
}

}  // namespace
