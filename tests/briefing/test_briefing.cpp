// The weather briefing: reports read from the weather file and matched to airports, the spoken
// fields of a report, the stations chosen, and the request and paragraphs of a sample flight.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_FILE_io.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "plat_box.h"
#include "shell.h"
#include "test_support.h"

namespace {

// Checks the weather briefing through its global state: bri holds the flight and aircraft, the
// wxr_ arrays hold the reports and the apt_ arrays the airports. Tests fill that state by hand, or
// write small files into a scratch folder and run the readers on them, then look at the composed
// text, the chosen stations or the message boxes. Airports have to be loaded before weather,
// because a report is kept only when its station matches a loaded airport. The last tests go
// through the window instead: they send mouse messages and let main_loop_pass act on them.
const std::string SUITE = SUITE_DIR;

class Briefing : public testing::Test {
 protected:
  // Zeroing bri gives an empty tail number, a cruise speed and altitude of 0, and departure and
  // arrival at airport 0. The reports and airports are not cleared here, so a test that depends on
  // their counts loads them or sets wxr_apt_max and apt_apt_max itself.
  void SetUp() override {
    start_library_headless();
    folder = scratch_folder("briefing");
    std::memset(&bri, 0, sizeof bri);
    std::snprintf(bri.plane_name, sizeof bri.plane_name, "%s", "Unselected.acf");
  }
  // An empty report in slot n with the station name given.
  static void blank_report(int n, const char* name) {
    std::snprintf(wxr_name[n], sizeof wxr_name[n], "%s", name);
    // The value -99 marks a field as not reported. It is spoken as "not reported" for visibility
    // and pressure, while the time, temperature and wind are left out. A test case therefore sets
    // only the fields it is about.
    wxr_z_time[n] = wxr_cld_base[n] = wxr_cld_tops[n] = wxr_vis[n] = -99;
    wxr_temp[n] = wxr_dewp[n] = wxr_wnd_dir[n] = wxr_wnd_spd[n] = wxr_wnd_gus[n] = wxr_baro[n] = -99;
    wxr_cld_type[n] = wxr_obs_vis[n] = wxr_obs_den[n] = -99;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so the sample flight
  // test checks wxr_apt_max again before going on.
  static void load_sample_world() {
    load_airport_file((SUITE + "/additional nav data/apt_dat").c_str());
    ASSERT_EQ(load_weather_file((SUITE + "/WORLD.rwx").c_str()), 1);  // found whatever its case
  }
  std::string folder;
};

// Each expected piece appears, in this order (fillers may stand between them).
void expect_in_order(const std::string& text, const std::vector<std::string>& pieces) {
  // The search resumes just after the piece last found, so a piece that stands too early, or one
  // copy of a piece that is listed twice, does not satisfy the check.
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = text.find(piece, at);
    ASSERT_NE(found, std::string::npos) << "\"" << piece << "\" missing after position " << at << " in:\n" << text;
    at = found + piece.size();
  }
}

TEST_F(Briefing, SpokenFieldsOfEveryKind) {
  // set is a plain function pointer, so the lambdas below can capture nothing and reach the report
  // through the globals and the slot number. An empty absent means that no text is ruled out.
  struct field_case {
    const char* what;
    void (*set)(int n);
    std::vector<std::string> pieces;
    const char* absent;
  };
  const field_case cases[] = {
      {"clear, ten miles, temperature, pressure",
       [](int n) {
         wxr_z_time[n] = 1750;
         wxr_cld_type[n] = 0;
         // Visibility is stored in metres and spoken in nautical miles: 18520 / 1852 = 10. At this
         // distance the sentence ends after "miles", whereas the shorter visibilities below, with
         // no weather given, are put down to haze.
         wxr_vis[n] = 18520;
         wxr_temp[n] = 75;
         wxr_dewp[n] = 60;
         wxr_baro[n] = 30.01f;
       },
       {"at 1750 zulu, Home Field is reporting clear skies, visibility 10 miles. ", "Temperature 75, dewpoint 60. ",
        "barometric pressure 3001. "},
       "Wind"},
      {"overcast with a base",
       [](int n) {
         wxr_cld_type[n] = 1;
         // Cloud bases are stored in metres, so the 3000 feet expected in the text are converted
         // here and have to survive the way back.
         wxr_cld_base[n] = 30 * 100 * con.fttomtrs;
       },
       {"Home Field is reporting skies 3000 overcast, visibility not reported. ", "barometric pressure not reported."},
       "zulu"},
      {"overcast without a base", [](int n) { wxr_cld_type[n] = 1; }, {"Home Field is reporting overcast skies, "}, ""},
      {"no sky", [](int) {}, {"Home Field is not reporting sky conditions right now, visibility not reported. "}, ""},
      {"quarter mile", [](int n) { wxr_vis[n] = 0.2f * con.nmtomtrs; }, {"visibility only one-quarter mile in haze. "}, ""},
      {"half mile", [](int n) { wxr_vis[n] = 0.5f * con.nmtomtrs; }, {"visibility about a half-mile in haze. "}, ""},
      {"three quarters", [](int n) { wxr_vis[n] = 0.75f * con.nmtomtrs; }, {"visibility three-quarters in haze. "}, ""},
      {"one mile", [](int n) { wxr_vis[n] = 1.0f * con.nmtomtrs; }, {"visibility one mile in haze. "}, ""},
      {"three miles of haze", [](int n) { wxr_vis[n] = 3 * con.nmtomtrs; }, {"visibility 3 miles in haze. "}, ""},
      {"severe thunderstorms",
       [](int n) {
         wxr_vis[n] = 3 * con.nmtomtrs;
         // In these cases wxr_obs_vis picks the kind of weather (1 thunderstorms, 2 rain, 3 rain
         // and fog, 4 rain showers) and wxr_obs_den its strength (1 light, 2 moderate, 3 severe).
         // A stated kind takes the place of the haze that 3 miles would otherwise bring.
         wxr_obs_vis[n] = 1;
         wxr_obs_den[n] = 3;
       },
       {"visibility 3 miles in severe thunderstorms. "}, "haze"},
      {"light rain",
       [](int n) {
         wxr_vis[n] = 7 * con.nmtomtrs;
         wxr_obs_vis[n] = 2;
         wxr_obs_den[n] = 1;
       },
       {"visibility 7 miles in light rain. "}, ""},
      {"moderate rain and fog",
       [](int n) {
         wxr_vis[n] = 2 * con.nmtomtrs;
         wxr_obs_vis[n] = 3;
         wxr_obs_den[n] = 2;
       },
       {"visibility 2 miles in moderate rain and fog. "}, ""},
      {"showers of unknown intensity",
       [](int n) {
         wxr_vis[n] = 5 * con.nmtomtrs;
         wxr_obs_vis[n] = 4;
         wxr_obs_den[n] = 7;
       },
       {"visibility 5 milesrain showers. "}, ""},
      {"calm", [](int n) { wxr_wnd_dir[n] = 0, wxr_wnd_spd[n] = 1; }, {"Wind calm, "}, ""},
      {"light and variable", [](int n) { wxr_wnd_dir[n] = 90, wxr_wnd_spd[n] = 3; }, {"Wind light and variable, "}, ""},
      {"wind in knots",
       [](int n) {
         wxr_wnd_dir[n] = 240;
         // Wind speed is stored in metres per second and spoken in knots. A gust of 0 must leave
         // the word out altogether, which the absent text checks.
         wxr_wnd_spd[n] = 15 * con.ktstomsc;
         wxr_wnd_gus[n] = 0;
       },
       {"Wind 240 at 15, "}, "gust"},
      {"wind with a gust",
       [](int n) {
         wxr_wnd_dir[n] = 270;
         wxr_wnd_spd[n] = 15 * con.ktstomsc;
         // The gust field holds the excess over the steady wind, not the peak. Here it is 25 - 15
         // = 10 knots, and the speaker has to add the 15 back to say "gust 25".
         wxr_wnd_gus[n] = 25 * con.ktstomsc - 15 * con.ktstomsc;
       },
       {"Wind 270 at 15 gust 25, "}, ""},
      {"frost point below zero",
       [](int n) {
         wxr_temp[n] = 30;
         // A dewpoint of -2 is a real value, unlike -99, yet the expected text drops the whole
         // temperature sentence, including the 30 that could have been spoken.
         wxr_dewp[n] = -2;
       },
       {"barometric pressure not reported."}, "Temperature"},
  };
  for (const field_case& c : cases) {
    // The filler words are drawn with std::rand, so each case runs under three fixed seeds: the
    // wording varies between runs of the loop but a failure can be repeated.
    for (unsigned seed : {1u, 2u, 3u}) {
      std::srand(seed);
      // The slot must be blanked before the case sets its fields, since blanking overwrites them
      // all and also removes what the previous case left behind.
      blank_report(5, "Home Field");
      c.set(5);
      std::string text;
      spit_a_field(text, 5);
      SCOPED_TRACE(c.what);
      expect_in_order(text, c.pieces);
      if (c.absent[0]) {
        EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
      }
    }
  }
  // Other cloud-base and wind values come out whole, never one less.
  for (int hundreds : {8, 15, 25, 30, 45, 120, 250}) {
    blank_report(5, "X");
    wxr_cld_type[5] = 1;
    // The metre value is a rounded float, so turning it back into feet can land just under the
    // whole number. Cutting off the fraction would then speak 2999 for a base of 3000.
    wxr_cld_base[5] = hundreds * 100 * con.fttomtrs;
    std::string text;
    spit_a_field(text, 5);
    EXPECT_NE(text.find("skies " + std::to_string(hundreds * 100) + " overcast"), std::string::npos) << text;
  }
  for (int knots = 10; knots <= 60; knots++) {  // below 5 m/s the wind is light and variable
    blank_report(5, "X");
    wxr_wnd_dir[5] = 100;
    // 10 knots is about 5.14 m/s, just above the 5 m/s limit, while 9 knots is about 4.63 m/s.
    // That is why the loop starts at 10.
    wxr_wnd_spd[5] = knots * con.ktstomsc;
    // The excess is the difference of two rounded products, so adding it back to the steady wind
    // is where a knot could get lost. For 10 knots the text must say "at 10 gust 19".
    wxr_wnd_gus[5] = (knots + 9) * con.ktstomsc - wxr_wnd_spd[5];
    std::string text;
    spit_a_field(text, 5);
    EXPECT_NE(text.find("at " + std::to_string(knots) + " gust " + std::to_string(knots + 9) + ", "), std::string::npos)
        << text;
  }
}

TEST_F(Briefing, SampleFlightNamesItsStationsAndTheirWeather) {
  load_sample_world();
  ASSERT_GT(wxr_apt_max, 10);
  bri.dep = airport_index("KSBD");
  bri.arr = airport_index("KBKL");
  ASSERT_GE(bri.dep, 0);
  ASSERT_GE(bri.arr, 0);
  const std::string plane = SUITE + "/Trainer 160.acf";
  std::snprintf(bri.plane_path, sizeof bri.plane_path, "%s", plane.c_str());
  std::snprintf(bri.plane_name, sizeof bri.plane_name, "%s", "Trainer 160.acf");
  ASSERT_EQ(read_plane_for_briefing(plane.c_str()), 1);
  EXPECT_STREQ(bri.plane_tailnum, "N160QT");
  // The cruise speed is 0.75 of the Vno of 127 knots, times 1.1, which makes about 104.8 knots.
  // The factor 1.1 is the one expected for engine type 1 in the cruise speed test below.
  EXPECT_NEAR(bri.Vcruise, 0.75f * 127 * 1.1f, 1e-3f);
  bri.alt = 5500;
  std::srand(7);
  std::string request, paragraphs[4];
  compose_briefing(request, paragraphs);
  // The departure time: 20 minutes after the last report's time.
  const std::string weather = read_file(SUITE + "/world.rwx");
  // The last report is taken because the departure time follows the file's final report, not that
  // of the departure airport. The marker is four characters long, so the hhmm digits begin at last
  // + 4.
  const std::size_t last = weather.rfind(" SA ");
  const int hhmm = std::stoi(weather.substr(last + 4, 4));
  // The sum is done in minutes because hhmm is not a decimal count: 1750 becomes 17 * 60 + 50 + 20
  // = 1090 minutes, which is written back as 1810. Adding 20 to 1750 directly would give 1770.
  int minutes = hhmm / 100 * 60 + hhmm % 100 + 20;
  EXPECT_EQ(static_cast<int>(bri.dep_ztime), minutes / 60 * 100 + minutes % 60);
  // The hours enroute are left open between the two pieces, so this test does not tie down the
  // estimate; the one-degree flight below does.
  expect_in_order(request, {"Hello, this is N160QT, a Trainer 160, planning a flight from San Bernardino Intl to "
                            "Burke Lakefront. Estimated time of departure will be " +
                                std::to_string(static_cast<int>(bri.dep_ztime)) + " zulu, estimating ",
                            " hours enroute at 5500 feet, and requesting a standard."});
  // KSBD SA 1750 CLR 25 139/79/46/2412/994 and KBKL SA 1750 25 BKN 60 OVC 7 R- 071/54/53/2314/974.
  expect_in_order(paragraphs[0], {"at 1750 zulu, San Bernardino Intl is reporting clear skies, visibility 25 miles. ",
                                  "Temperature 79, dewpoint 46. ", "Wind 240 at 12, ", "barometric pressure 2994. "});
  // Of the two cloud layers the first, 25 hundred feet, is spoken, and a broken layer is called
  // overcast as well. The group 2314 splits into 230 degrees at 14 knots, and 974 stands for 29.74
  // inches, spoken as 2974.
  expect_in_order(paragraphs[1], {"at 1750 zulu, Burke Lakefront is reporting skies 2500 overcast, visibility 7 miles "
                                  "in light rain. ",
                                  "Temperature 54, dewpoint 53. ", "Wind 230 at 14, ", "barometric pressure 2974. "});
  // The two other destination stations are reports of the sample file too.
  for (int k = 2; k < 4; k++) EXPECT_NE(paragraphs[k].find(" zulu, "), std::string::npos) << paragraphs[k];
  // The same seed gives the same briefing.
  std::srand(7);
  std::string again, again_paragraphs[4];
  compose_briefing(again, again_paragraphs);
  EXPECT_EQ(again_paragraphs[3], paragraphs[3]);
  gen_rep();  // drawn into its boxes
}

TEST_F(Briefing, RequestBeforeAnAircraftIsChosen) {
  load_sample_world();
  bri.dep = airport_index("KSBD");
  bri.arr = airport_index("KBKL");
  std::string request, paragraphs[4];
  compose_briefing(request, paragraphs);
  // With a cruise speed of 0 there is nothing to divide the distance by, so the estimate is left
  // out and the altitude follows directly after "zulu". The empty tail number leaves nothing
  // before the first comma, and the name loses its ".acf".
  expect_in_order(request, {"Hello, this is , a Unselected, planning a flight from ", " zulu, at 0 feet, and "
                                                                                     "requesting a standard."});
}

TEST_F(Briefing, TimeEnRouteForOneDegreeAt120Knots) {
  apt_apt_max = 2;
  apt_lat[0][0] = 40, apt_lon[0][0] = -80;
  apt_lat[1][0] = 41, apt_lon[1][0] = -80;
  bri.dep = 0, bri.arr = 1, bri.Vcruise = 120;
  // Only the count is set to 0. Reports loaded by an earlier test may still lie in the arrays, and
  // the briefing must not read them.
  wxr_apt_max = 0;
  std::string request, paragraphs[4];
  compose_briefing(request, paragraphs);
  // One degree of latitude is about 60 nautical miles, half an hour at 120 knots. The expected 1.1
  // hours shows that the estimate holds more than the straight cruise.
  EXPECT_NE(request.find("estimating 1.1 hours enroute at "), std::string::npos) << request;
  // F23: without any kept report the briefing says so instead of speaking a stale slot.
  EXPECT_NE(paragraphs[0].find("no weather reports"), std::string::npos);
  // The notice in the first paragraph stands for the whole briefing, so the other three have to
  // come back empty.
  EXPECT_TRUE(paragraphs[1].empty() && paragraphs[2].empty() && paragraphs[3].empty());
}

TEST_F(Briefing, DestinationSlotsFollowTheOrderOfTheReports) {
  apt_apt_max = 2;
  apt_lat[0][0] = 10, apt_lon[0][0] = 10;
  apt_lat[1][0] = 0, apt_lon[1][0] = 0;
  bri.dep = 0, bri.arr = 1;
  wxr_apt_max = 3;
  const float lat[3] = {1.0f, 0.5f, 0.8f};
  // With the destination at 0, 0 and all reports on its meridian, the latitude alone gives the
  // distance: 1.0, 0.5 and 0.8 degrees. The slots expected below are then 1, 2, 0, nearest first.
  // The departure at 10, 10 lies closest to report 0.
  for (int n = 0; n < 3; n++) wxr_lat[n] = lat[n], wxr_lon[n] = 0;
  int dep, dest[3];
  choose_stations(&dep, dest);
  EXPECT_EQ(dep, 0);
  EXPECT_EQ(dest[0], 1);
  EXPECT_EQ(dest[1], 2);
  EXPECT_EQ(dest[2], 0);
}

TEST_F(Briefing, WeatherFileReadsTheSameWhateverItsLineEnds) {
  load_airport_file((SUITE + "/additional nav data/apt_dat").c_str());
  // The middle station is not in the airport file. It sits between two known ones so that dropping
  // it must also close the gap: KBKL has to land in slot 1, not 2.
  const std::vector<std::string> lines = {"KSBD SA 1750 CLR 25 139/79/46/2412/994", "ZZZZ SA 1755 CLR 10 100/50/40/0000/990",
                                          "KBKL SA 2350 25 BKN 60 OVC 7 R- 071/54/53/2314/974"};
  struct variant {
    const char* name;
    const char* start;
    const char* end;
  };
  // The last variant puts the three bytes of a UTF-8 byte order mark before the first line. If
  // they were not skipped they would become part of the first station's identifier, and KSBD would
  // not be matched.
  const variant variants[] = {{"LF", "", "\n"}, {"CR LF", "", "\r\n"}, {"CR", "", "\r"}, {"BOM", "\xEF\xBB\xBF", "\n"}};
  for (const variant& v : variants) {
    std::string text = v.start;
    for (const std::string& line : lines) text += line + v.end;
    const std::string path = folder + "world.rwx";
    write_file(path, text);
    ASSERT_EQ(load_weather_file(path.c_str()), 1) << v.name;
    ASSERT_EQ(wxr_apt_max, 2) << v.name;  // the unknown station is not kept
    EXPECT_STREQ(wxr_id[0], "KSBD") << v.name;
    EXPECT_STREQ(wxr_id[1], "KBKL") << v.name;
    EXPECT_STREQ(wxr_name[1], "Burke Lakefront") << v.name;
    EXPECT_FLOAT_EQ(wxr_z_time[1], 2350) << v.name;
    EXPECT_FLOAT_EQ(wxr_baro[1], 29.74f) << v.name;
    EXPECT_FLOAT_EQ(bri.dep_ztime, 2410) << v.name;  // no wrap at midnight
  }
  write_file(folder + "none.rwx", "KSBD no time here\n");
  ASSERT_EQ(load_weather_file((folder + "none.rwx").c_str()), 1);
  // Without any readable time the base is 0, so 20 minutes later is 20. The 2410 left in bri by
  // the variants above must not survive.
  EXPECT_FLOAT_EQ(bri.dep_ztime, 20);
  // The reader itself only returns 0 for a missing file. Ending the program is left to init_data,
  // as a later test shows.
  EXPECT_EQ(load_weather_file((folder + "missing.rwx").c_str()), 0);
}

TEST_F(Briefing, ReportTableIsBounded) {
  // Lines of unknown stations never fill the table.
  std::string text;
  for (int k = 0; k < 2000; k++) text += "QQQQ SA 1200 CLR 10 100/50/40/0000/990\n";
  write_file(folder + "unknown.rwx", text);
  load_airport_file((SUITE + "/additional nav data/apt_dat").c_str());
  ASSERT_EQ(load_weather_file((folder + "unknown.rwx").c_str()), 1);
  EXPECT_EQ(wxr_apt_max, 0);
  std::string known;
  // Repeated reports of one station each take a slot, so copies of a single known line are enough
  // to fill the table to exactly WXR_MAX.
  for (int k = 0; k < WXR_MAX; k++) known += "KSBD SA 1200 CLR 10 100/50/40/0000/990\n";
  write_file(folder + "full.rwx", known);
  ASSERT_EQ(load_weather_file((folder + "full.rwx").c_str()), 1);
  EXPECT_EQ(wxr_apt_max, WXR_MAX);
  write_file(folder + "over.rwx", known + "KSBD SA 1200 CLR 10 100/50/40/0000/990\n");
  // One report past the limit ends the program with status 1 rather than writing beyond the table.
  // EXPECT_EXIT runs the call in a child process, so the test program itself goes on.
  EXPECT_EXIT(load_weather_file((folder + "over.rwx").c_str()), testing::ExitedWithCode(1), "");
}

// The airports as written (feet), the first of two sharing an identifier taking the report, and
// a missing file in this program's words.
TEST_F(Briefing, AirportFileAsWrittenAndItsMessage) {
  const std::string line =
      "1  34.100000 -117.200000  6 x  70  10001 200 321322   0.000000    0.000000  0 x   0      0   0      0"
      "   0.000000    0.000000  0 x   0      0   0      0   1159 1 KAAA ";
  // Both airports share the whole line, identifier KAAA included, and differ only in name, so the
  // name is what later tells which one took the report.
  write_file(folder + "apt_dat", "I\n354 version\n354 version code 2\n" + line + "First\n" + line + "Second\n99\n");
  load_airport_file((folder + "apt_dat").c_str());
  EXPECT_EQ(apt_apt_max, 2);
  EXPECT_FLOAT_EQ(apt_z[0], 1159);
  EXPECT_EQ(apt_len[0][0], 10001);
  // This report is in METAR form, with day and time together in 011755Z, unlike the SA lines used
  // elsewhere. The same reader has to accept both.
  write_file(folder + "WORLD.rwx", "KAAA 011755Z 24012KT 25SM CLR 26/08 A2994\n");
  ASSERT_EQ(load_weather_file((folder + "WORLD.rwx").c_str()), 1);
  EXPECT_EQ(wxr_apt_max, 1);
  EXPECT_STREQ(wxr_name[0], "First");
  EXPECT_EXIT(load_airport_file((folder + "none").c_str()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "I am unable to access a nav or airport data file!");
}

// An aircraft file the briefing cannot use is named with what is wrong with it; the request keeps
// the previous aircraft's values.
TEST_F(Briefing, AircraftFileThatCannotBeUsedIsNamedWithItsCause) {
  // The 42 and "N1" are markers: a refusal must leave both untouched, even when the file is good
  // up to a late line, as in fast.acf.
  bri.Vcruise = 42;
  std::snprintf(bri.plane_tailnum, sizeof bri.plane_tailnum, "%s", "N1");
  std::string fast = "I\n35 version\n1\n2\n3\n4\nN55\n2 units\n9\n10\n11\n1000 Vno\n";
  for (int line = 13; line < 37; line++) fast += "0\n";
  fast += "1 engine type\n";
  const std::string loop = folder + "loop.acf";
  // create_symlink throws if the name already exists, so a link left by an earlier run is removed
  // first. The link points to itself, which makes opening it fail with a loop error.
  std::filesystem::remove(loop);
  std::filesystem::create_symlink("loop.acf", loop);
  std::filesystem::create_directories(folder + "folder.acf");
  const struct {
    const char* name;
    const char* text;  // nullptr: left as it stands
    const char* first_line;
    const char* cause;
  } cases[] = {
      {"missing.acf", nullptr, "The aircraft file could not be opened:", "it is missing or cannot be reached"},
      {"folder.acf", nullptr, "The aircraft file could not be opened:", "The file cannot be read: it is a folder."},
      {"loop.acf", nullptr, "The aircraft file could not be opened:", "Too many levels of symbolic links"},
      {"empty.acf", "", "This is not an aircraft file:", "The file is empty."},
      {"garbage.acf", "<html>\n", "This is not an aircraft file:", ""},
      {"version.acf", "I\n36 version\n", "The following file is the wrong version for this version of Aviotra:",
       "Throw that file away."},
      {"short.acf", "I\n35 version\nline\nline\n", "This file does not have the shape of an aircraft file:",
       "It is cut short"},
      {"letters.acf", "I\n35 version\n1\n2\n3\n4\nN9\n1\n2\n3\n4\nfast Vno\n",
       "This file does not have the shape of an aircraft file:", "File-scanning error!"},
      {"fast.acf", fast.c_str(), "The aircraft file could not be loaded:", "Its Vno is not a speed from 0 to 999"},
  };
  for (const auto& c : cases) {
    const std::string path = folder + c.name;
    if (c.text) write_file(path, c.text);
    // The count is taken before the call because each refusal must show exactly one box, not none
    // and not a second one from a deeper reader.
    const int boxes = plat_box_count();
    EXPECT_EQ(read_plane_for_briefing(path.c_str()), 0) << c.name;
    EXPECT_EQ(plat_box_count(), boxes + 1) << c.name;
    const std::string text = plat_last_box_text();
    // Searching backwards from position 0 can only match at the start, so this tests that the box
    // begins with the heading, a blank line and the full path.
    EXPECT_EQ(text.rfind(std::string(c.first_line) + "\n\n" + path + "\n\n", 0), 0u) << text;
    // An empty cause is found in any text, so for garbage.acf only the heading and path are
    // checked.
    EXPECT_NE(text.find(c.cause), std::string::npos) << text;
    EXPECT_FLOAT_EQ(bri.Vcruise, 42) << c.name;
    EXPECT_STREQ(bri.plane_tailnum, "N1") << c.name;
  }
}

TEST_F(Briefing, VnoBeyondAnyAircraftIsRefusedWithAMessage) {
  // 3e38 still fits in a float, so it is read as a number and must be caught by the range check.
  // 1000 and -1 lie just outside the two ends of 0 to 999.
  for (const char* vno : {"3e38", "1000", "-1"}) {
    bri.Vcruise = 42;
    std::string text = std::string("I\n35 version\n1\n2\n3\n4\nN55\n2 units\n9\n10\n11\n") + vno + " Vno\n";
    for (int line = 13; line < 37; line++) text += "0\n";
    text += "1 engine type\n";
    const std::string path = folder + "fast.acf";
    write_file(path, text);
    const int boxes = plat_box_count();
    EXPECT_EQ(read_plane_for_briefing(path.c_str()), 0) << vno;
    EXPECT_EQ(plat_box_count(), boxes + 1) << vno;
    EXPECT_NE(plat_last_box_text().find("Its Vno is not a speed from 0 to 999 kt or mph."), std::string::npos) << vno;
    EXPECT_FLOAT_EQ(bri.Vcruise, 42) << vno;
  }
}

// A Vno the briefing refuses comes with a way to mend it that works: Hullsmith opens a file whose
// Vno the aircraft reader takes (and shows it as 999); a file it cannot open is mended in its text.
TEST_F(Briefing, VnoBeyondAnyAircraftNamesAWayToMendItThatWorks) {
  const struct {
    const char* vno;
    const char* remedy;
  } cases[] = {
      {"  1500", "Open it in Hullsmith, which shows that Vno as 999, and save it there."},
      {"  3000", "Hullsmith cannot open this file either: correct its Vno in a text editor"},
      {"    -1", "Hullsmith cannot open this file either: correct its Vno in a text editor"},
  };
  for (const auto& c : cases) {
    std::string text = read_file(SUITE + "/Trainer 160.acf");
    const std::size_t at = text.find(" Vno\n");
    ASSERT_NE(at, std::string::npos);
    // The number occupies the six characters before " Vno". The replacements are padded to six as
    // well, so the rest of the file keeps its place and only the speed differs.
    text.replace(at - 6, 6, c.vno);
    const std::string path = folder + "vno.acf";
    write_file(path, text);
    EXPECT_EQ(read_plane_for_briefing(path.c_str()), 0) << c.vno;
    const std::string said = plat_last_box_text();
    EXPECT_NE(said.find("Its Vno is not a speed from 0 to 999 kt or mph."), std::string::npos) << said;
    EXPECT_NE(said.find(c.remedy), std::string::npos) << said;
  }
}

TEST_F(Briefing, FolderPipeOrDeviceAsAFileIsRefusedAtOnce) {
  bri.Vcruise = 42;
  // Opening a pipe that has no writer would wait without end, so the kind of file has to be
  // checked before it is read. A reader that opens first would hang here rather than fail.
  for (const std::string& odd : odd_files(folder, ".rwx")) {
    EXPECT_EQ(load_weather_file(odd.c_str()), 0) << odd;
    // Counted after the weather call, so a box shown by that one would not be mistaken for the
    // aircraft refusal's.
    const int boxes = plat_box_count();
    EXPECT_EQ(read_plane_for_briefing(odd.c_str()), 0) << odd;
    EXPECT_EQ(plat_box_count(), boxes + 1) << odd;
    EXPECT_FLOAT_EQ(bri.Vcruise, 42) << odd;
  }
}

// At start, a weather file that is missing is asked for; one that is there but cannot be read
// (a folder, a pipe, a link loop) ends the program with what is wrong with it.
TEST_F(Briefing, WeatherFileThatCannotBeReadIsNamedWithItsReason) {
  namespace fs = std::filesystem;
  const std::string program = folder + "program/";
  const std::string weather = program + WEATHER_FILE_NAME;
  fs::create_directories(program + DATA_FOLDER);
  // The airport file is copied in so that the weather file is the only thing wrong with this
  // program folder. A missing airport file ends the program with the same exit status.
  fs::copy_file(SUITE + "/" + DATA_FOLDER + "/apt_dat", program + DATA_FOLDER + "/apt_dat",
                fs::copy_options::overwrite_existing);
  enum class kind { missing, folder, folder_other_case, pipe, loop, loop_other_case };
  // The messages name the file that is there, in its own letter case, or the name looked for.
  const struct {
    kind what;
    const char* message;
    const char* named;
  } cases[] = {
      {kind::missing, "I have not detected the file 'WORLD.rwx' in the Aviotra folder!", "WORLD.rwx"},
      {kind::folder, "The file cannot be read: it is a folder", "WORLD.rwx"},
      {kind::folder_other_case, "The file cannot be read: it is a folder", "world.rwx"},
      {kind::pipe, "The file cannot be read: it is not a plain file but a pipe", "WORLD.rwx"},
      {kind::loop, "The file cannot be read: it cannot be reached", "WORLD.rwx"},
      {kind::loop_other_case, "The file cannot be read: it cannot be reached", "world.rwx"},
  };
  const std::string lower = program + "world.rwx";
  // The first line names the file, the second gives its path; the reason follows (or, for a
  // missing file, is the first line).
  const auto named_then_reason = [&](const std::string& named, const std::string& reason) {
    const std::string naming = "'" + named + "' in the Aviotra folder.*" + program + named;
    // When the reason already names the file, as in the missing case, the pattern is the reason
    // followed by the path. Otherwise it is the naming line, the path and then the reason.
    return reason.find(named) != std::string::npos ? reason + ".*" + program + named : naming + ".*" + reason;
  };
  for (const auto& c : cases) {
    // Both spellings are removed before each case, or the entry left by the case before could be
    // found in place of the new one. remove_all deletes a link itself without following it, so the
    // loops cause no trouble.
    fs::remove_all(weather);
    fs::remove_all(lower);
    if (c.what == kind::loop_other_case) fs::create_symlink("world.rwx", lower);
    if (c.what == kind::folder_other_case) fs::create_directory(lower);
    if (c.what == kind::folder) fs::create_directory(weather);
    if (c.what == kind::pipe) {
      ASSERT_EQ(mkfifo(weather.c_str(), 0600), 0);
    }
    if (c.what == kind::loop) fs::create_symlink(WEATHER_FILE_NAME, weather);
    EXPECT_EXIT(
        {
          std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
          init_data();
        },
        testing::ExitedWithCode(FATAL_EXIT_STATUS), named_then_reason(c.named, c.message));
  }
  fs::remove_all(weather);
  fs::remove_all(lower);
}

TEST_F(Briefing, CruiseSpeedFromVnoEngineAndAirspeedUnit) {
  // Lines 7 tail number, 8 airspeed unit, 12 Vno, 37 engine type.
  const struct {
    int units, engine;
    // All but the last row give Vno in knots. A Vno of 100 yields 75 for engine types 0 and 7, and
    // that base times 1.1, 1.5 and 2 for types 1, 2 and 3. Unit 1 is miles per hour, so the last
    // row is also multiplied by 0.868976.
    float vno, cruise;
  } cases[] = {{2, 0, 100, 75}, {2, 1, 100, 82.5f}, {2, 2, 100, 112.5f}, {2, 3, 100, 150}, {2, 7, 100, 75},
               {1, 1, 100, 75 * 1.1f * 0.868976f}};
  for (const auto& c : cases) {
    std::string text = "I\n35 version\n1\n2\n3\n4\nN55\n" + std::to_string(c.units) + " units\n9\n10\n11\n" +
                       std::to_string(c.vno) + " Vno\n";
    for (int line = 13; line < 37; line++) text += "0\n";
    text += std::to_string(c.engine) + " engine type\n";
    const std::string path = folder + "speed.acf";
    write_file(path, text);
    ASSERT_EQ(read_plane_for_briefing(path.c_str()), 1) << c.engine;
    EXPECT_STREQ(bri.plane_tailnum, "N55");
    EXPECT_NEAR(bri.Vcruise, c.cruise, 1e-3f) << c.units << " " << c.engine;
  }
}

TEST_F(Briefing, LongTextStaysInsideItsLines) {
  // A single word of 150 letters offers no space to break at within 92 columns, so it has to be
  // split inside the word.
  const std::string word(150, 'W');
  const std::vector<std::string> lines = wrap_lines("Hello " + word + " and more words here", 92, 4);
  ASSERT_GE(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 92u);
  // 2000 characters would need 22 lines of 92. The limit of 4 holds, and the rest is dropped.
  EXPECT_LE(wrap_lines(std::string(2000, 'x'), 92, 4).size(), 4u);
  // A request with the longest names the files allow is drawn without running out of its box.
  std::memset(bri.plane_tailnum, 'T', TITLE_LEN - 1);
  std::memset(bri.plane_name, 'P', TITLE_LEN - 1);
  // Departure and arrival are both 0 after SetUp, so this one long name is spoken at both ends of
  // the flight.
  apt_apt_max = 1;
  std::memset(apt_name[0], 'A', NAME_LEN - 2);
  gen_rep();
}

}  // namespace

namespace {

TEST_F(Briefing, AClickServedByTheLoopMovesItsListEvenWhenReleasedAtOnce) {
  load_sample_world();
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Stormsmith/", SUITE_DIR);
  bri.dep = bri.arr = 0;
  MACIBM_invalwind(0);
  // The position packs y in the high half and x in the low half: y is 57 + 80 = 137 and x is 400.
  const intptr_t below_destination_list = (57 + 80) << 16 | 400;  // the +10 band
  // Press and release both arrive before the loop runs. The press has to be remembered, because by
  // then the button is already up and asking for its state would miss the click.
  plat_send_message(mnw.wind[0], MSG_LBUTTONDOWN, 0, below_destination_list);
  plat_send_message(mnw.wind[0], MSG_LBUTTONUP, 0, below_destination_list);
  main_loop_pass();
  EXPECT_EQ(bri.arr, 10);
  EXPECT_EQ(bri.dep, 0);
  main_loop_pass();  // nothing more without a new press
  EXPECT_EQ(bri.arr, 10);
  // A repaint with the pointer over the aircraft button opens no dialog; a press on it does.
  plat_script_file_answer(SUITE + "/Trainer 160.acf");
  // The pointer is placed over the button at x 25, y 205 with a file answer already waiting. If
  // painting opened the dialog, the name would change and the next check would fail.
  plat_send_message(mnw.wind[0], MSG_MOUSEMOVE, 0, (205 << 16) | 25);
  MACIBM_invalwind(0);
  EXPECT_STREQ(bri.plane_name, "Unselected.acf");
  plat_send_message(mnw.wind[0], MSG_LBUTTONDOWN, 0, (205 << 16) | 25);
  plat_send_message(mnw.wind[0], MSG_LBUTTONUP, 0, (205 << 16) | 25);
  main_loop_pass();
  EXPECT_STREQ(bri.plane_name, "Trainer 160.acf");
  EXPECT_STREQ(bri.plane_tailnum, "N160QT");
  EXPECT_GT(bri.Vcruise, 100);
}

// The aircraft button takes an aircraft from a program folder of any length the system takes.
TEST_F(Briefing, TheAircraftButtonChoosesFromAProgramFolderWithALongPath) {
  load_sample_world();
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Stormsmith/", SUITE_DIR);
  const std::string program = long_program_folder("stormsmith long program folder", 500);
  ASSERT_EQ(program.size(), 500u);
  // The answer is set before the click because the dialog opens, and takes it, inside
  // main_loop_pass.
  plat_script_file_answer(program + "Trainer 160.acf");
  plat_send_message(mnw.wind[0], MSG_LBUTTONDOWN, 0, (205 << 16) | 25);
  plat_send_message(mnw.wind[0], MSG_LBUTTONUP, 0, (205 << 16) | 25);
  main_loop_pass();
  EXPECT_STREQ(bri.plane_name, "Trainer 160.acf");
  // The whole path of 515 characters has to come back unchanged. A shorter buffer anywhere between
  // the dialog and bri would cut it.
  EXPECT_EQ(std::string(bri.plane_path), program + "Trainer 160.acf");
  EXPECT_STREQ(bri.plane_tailnum, "N160QT");
}

// A refused aircraft file leaves the aircraft chosen before: the field shows it again and the
// request names it, never the refused file.
TEST_F(Briefing, ARefusedAircraftLeavesTheOneChosenBefore) {
  load_sample_world();
  std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Stormsmith/", SUITE_DIR);
  write_file(folder + "EMPTY.acf", "");
  const auto choose = [](const std::string& answer) {
    plat_script_file_answer(answer);
    plat_send_message(mnw.wind[0], MSG_LBUTTONDOWN, 0, (205 << 16) | 25);
    plat_send_message(mnw.wind[0], MSG_LBUTTONUP, 0, (205 << 16) | 25);
    main_loop_pass();
  };
  const std::string trainer = SUITE + "/Trainer 160.acf";
  const struct {
    const char* before;  // the file chosen first; null for none
    const char* name;    // what the field shows after the refusal
    const char* request;
  } cases[] = {
      {nullptr, "Unselected.acf", "Hello, this is , a Unselected, planning"},
      {"Trainer 160.acf", "Trainer 160.acf", "Hello, this is N160QT, a Trainer 160, planning"},
  };
  for (const auto& c : cases) {
    // Each case starts from an unselected aircraft again, so the first one really has no earlier
    // choice to fall back on.
    std::memset(&bri, 0, sizeof bri);
    std::snprintf(bri.plane_name, sizeof bri.plane_name, "%s", "Unselected.acf");
    if (c.before) choose(SUITE + "/" + c.before);
    // Copied as a string because the refused choice could write over bri.plane_path. In the first
    // case it is empty and must stay so.
    const std::string path = bri.plane_path;
    const int boxes = plat_box_count();
    choose(folder + "EMPTY.acf");
    EXPECT_EQ(plat_box_count(), boxes + 1) << "the refusal is told";
    EXPECT_STREQ(bri.plane_name, c.name);
    EXPECT_EQ(std::string(bri.plane_path), path);
    std::string request, paragraphs[4];
    compose_briefing(request, paragraphs);
    EXPECT_EQ(request.rfind(c.request, 0), 0u) << request;
    // The refused file's name must not turn up anywhere in the request, even if the opening words
    // are right.
    EXPECT_EQ(request.find("EMPTY"), std::string::npos) << request;
  }
}

}  // namespace
