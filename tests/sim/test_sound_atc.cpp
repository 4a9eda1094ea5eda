// Air-traffic control over the sample world at KSBD: phrases, the ATIS, the controller's answers,
// the IFR flight plan state by state and the option list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "atc_options.h"
#include "atc_phrases.h"
#include "controller.h"
#include "country_data.h"
#include "flt.h"
#include "frame.h"
#include "fpl.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "msc.h"
#include "plat_sound.h"
#include "plat_speech.h"
#include "region.h"
#include "scn.h"
#include "sound.h"
#include "speech.h"
#include "sample_world.h"
#include "test_support.h"
#include "windows.h"
#include "wth.h"
#include "prefs.h"

namespace {

// N123AB as the controller speaks it. The trailing space belongs to it, so the expected messages
// simply append their text.
const char* const CALL_SIGN = "november one two three alpha bravo ";

class Atc : public testing::Test {
 protected:
  // Rebuilds the world and clears the shared structures before each test, then fills in what the
  // controller reads. The region has to be loaded before sit_at, which takes the airport's
  // position and height from its tables. ifr_state 1 is a plan waiting for its clearance.
  void SetUp() override {
    start_library_headless();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    ksbd = load_sample_region();
    ASSERT_GE(ksbd, 0);
    std::memset(&atc, 0, sizeof atc);
    std::memset(&fpl, 0, sizeof fpl);
    std::memset(&flt, 0, sizeof flt);
    std::snprintf(pln.tailnum, sizeof pln.tailnum, "N123AB");
    atc.text_on = 1;
    atc.page = 5;
    atc.ifr_state = 1;
    msc.speech_ok = 0;
    msc.start_apt = ksbd;
    msc.time_total = 1000;
    // 17:50, the time behind "17 hundred zooloo" in the ATIS and "time now 17 50 Z" in the
    // clearance.
    msc.time_of_day = 17 * 3600 + 50 * 60;
    fpl.ifr = 1;
    fpl.cruise_alt = 5500;
    reset_controller_memory();
    sample_weather();
    sit_at(ksbd, true);
  }
  void TearDown() override { std::memcpy(app_path, saved_app_path, sizeof app_path); }

  // The sample report of KSBD: clear, 25 miles, 79/46 F, wind 240 at 12.5 kt, 29.94.
  void sample_weather() {
    std::memset(&wth, 0, sizeof wth);
    wth.cloud_type = 0;
    // 25 statute miles are 40234 m, or 21.7 nautical miles, which is why the ATIS says "visibility
    // 22".
    wth.visibility = 25 * 1609.344f;
    wth.storm_level = 1;
    wth.temp_sl = 79;
    wth.dewpoint = 46;
    wth.barometer = 29.94f;
    // The layers are all alike, so the controller reads the same wind whatever height it looks up.
    for (int l = 0; l < WIND_LAYERS; l++) {
      wth.wind_dir[l] = 240;
      wth.wind_spd[l] = 12.5f * con.ktstomsc;
    }
  }
  // The aircraft over airport n, on its ground or 1000 m above it.
  void sit_at(int n, bool on_ground) {
    // The local coordinates are derived from the latitude and longitude, so those are set first.
    // Setting ground_h along with the altitude makes the height above ground 0 or 1000 m. 110 kt
    // and 57 m/s are the same speed in the two units.
    flt.lat = apt_lat[n][0];
    flt.lon = apt_lon[n][0];
    flt.loc_x = x_with_latlon(flt.lat, flt.lon);
    flt.loc_y = y_with_lat(flt.lat);
    geo.ground_h = apt_z[n];
    flt.h = flt.h_ind = apt_z[n] + (on_ground ? 0 : 1000);
    flt.loc_z = flt.h;
    flt.on_ground = on_ground ? 1 : 0;
    flt.kias = on_ground ? 0 : 110;
    flt.v = on_ground ? 0 : 57;
  }
  std::string message() const { return atc.message; }
  // Click on main-list row r (after drawing, whose colours a click uses).
  void click_row(int r) {
    // Rows are 10 pixels high from 31 down, and the click falls in the middle of one: row 10 gives
    // 136.
    msc.my = 31 + 10 * r + 5;
    draw_list();
    plot_atc_options(1);
  }
  // The list drawn over a view surface, as the 3-D view draws it.
  static void draw_list() {
    // The surface lasts for this one call: it is created, drawn on, copied out and disposed of in
    // that order.
    MACIBM_initgworld(4, 800, 240);
    MACIBM_settogworld(4, 800, 240, 11, 1);
    plot_atc_options(0);
    MACIBM_copytoport(4, 0, 0, 0, 0, 0, 0, 1);
    MACIBM_disposegworld(4);
  }

  int ksbd = -1;
  char saved_app_path[sizeof app_path] = {};
};

std::string built(void (*build)(char*)) {
  // The phrase builders append to what is there, so the buffer must start as an empty string.
  char text[ATC_TEXT_LEN] = "";
  build(text);
  return text;
}

// The information letter may be any from A to Z, so it is read back and its word put into the
// expected text at both places. The wind of 240 is spoken as 2 5 0, the next ten above. Runway 6
// is in use although that wind favours the opposite direction, because the localizer decides
// first.
TEST_F(Atc, AtisOfTheSampleWeather) {
  give_ATIS(ksbd);
  char letter[16];
  get_phonetic(wth.atis_letter, letter);
  EXPECT_TRUE(wth.atis_letter >= 'A' && wth.atis_letter <= 'Z');
  EXPECT_EQ(message(), std::string("San Bernardino Intl information ") + letter +
                           ". 17 hundred zooloo weather. Sky clear visibility 22. Temperature 79 dewpoint 46. "
                           "Wind 2 5 0 at 12, altimeter 29 94. Arriving and departing runway 6. "
                           "Advise on initial contact you have " +
                           letter + ".");
  EXPECT_FLOAT_EQ(atc.msg_until, msc.time_total + 0.1f * static_cast<float>(message().size()));
}

TEST_F(Atc, AtisOfLowCloudAndFog) {
  wth.cloud_type = 1;
  // 730 ft above the airport is reported as 700, and half a nautical mile, 3038 ft, as a runway
  // visual range of 3000. At 30 F the storm is announced as snow.
  wth.cloud_base = apt_z[ksbd] + 730 * con.fttomtrs;
  wth.visibility = 0.5f * con.nmtomtrs;
  wth.storm_level = 3;
  wth.temp_sl = 30;
  give_ATIS(ksbd);
  EXPECT_NE(message().find("Measured ceiling 700 overcast R V R 3000, snow. Temperature 30 "), std::string::npos)
      << message();
}

// Floats such as 29.99 are not exact, so cutting the digits off one by one could lose a hundredth.
// 30.05 and 30.00 also show that the second pair keeps its leading zero.
TEST_F(Atc, AltimeterFromWholeHundredths) {
  const std::pair<float, const char*> cases[] = {{29.92f, "altimeter 29 92"}, {30.05f, "altimeter 30 05"},
                                                 {29.99f, "altimeter 29 99"}, {30.00f, "altimeter 30 00"},
                                                 {28.50f, "altimeter 28 50"}, {30.10f, "altimeter 30 10"}};
  for (const auto& c : cases) {
    wth.barometer = c.first;
    EXPECT_EQ(built(app_altimeter_string), c.second) << c.first;
  }
  // From 18000 ft up the standard setting 29 92 is given whatever the local pressure, and exactly
  // 18000 ft already counts.
  wth.barometer = 30.50f;
  flt.h = 18000 * con.fttomtrs;
  EXPECT_EQ(built(app_altimeter_string), "altimeter 29 92");
}

TEST_F(Atc, WindReports) {
  struct wind_case {
    float dir, spd, gust, var;
    const char* text;
  };
  // Speeds are in m/s and the spoken knots are cut, not rounded: 6 m/s is 11.66 kt and is read as
  // 11, and with 4 more of gust 19.4 becomes 19. In the fourth row 270 less and plus 20 is 250 and
  // 290, spoken as the next tens above, 2 6 0 and 3 0 0.
  const wind_case cases[] = {
      {270, 0, 0, 0, "Wind calm"},
      {120, 2.0f, 0, 0, "Wind light and variable"},
      {270, 6, 4, 5, "Wind shear alert. Wind 2 8 0 at 11 gust 19"},
      {270, 6, 0, 20, "Wind shear alert. Wind 2 8 0 at 11 variable 2 6 0 to 3 0 0"},
      {85, 5, 0, 0, "Wind 0 9 0 at 9"},
  };
  // Only the layer at the airport's height is changed, as that is the one the report reads.
  const int layer = wind_index(apt_z[ksbd]);
  for (const wind_case& c : cases) {
    wth.wind_dir[layer] = c.dir;
    wth.wind_spd[layer] = c.spd;
    wth.gust_spd[layer] = c.gust;
    wth.wind_var[layer] = c.var;
    char text[ATC_TEXT_LEN] = "";
    app_wind_string(text, ksbd);
    EXPECT_STREQ(text, c.text);
  }
}

// The step is the next one strictly above, so 90 becomes 100 and 0 becomes 10. Headings outside
// the circle are wrapped first: -5 is 355 and goes to 360, 724 is 4 and goes to 10. North is
// spoken as 3 6 0.
TEST_F(Atc, HeadingsGoToTheNextStepAbove) {
  const struct {
    int h, near;
    const char* text;
  } cases[] = {{90, 10, "1 0 0"}, {355, 10, "3 6 0"}, {-5, 5, "3 6 0"}, {0, 10, "0 1 0"}, {724, 10, "0 1 0"}};
  for (const auto& c : cases) {
    char text[ATC_TEXT_LEN] = "";
    app_heading_string(text, c.h, c.near);
    EXPECT_STREQ(text, c.text) << c.h;
  }
  char text[ATC_TEXT_LEN] = "";
  // From 10 to 350 the short way is 20 degrees left across north, not 340 right; the heading
  // spoken is again the next ten above.
  flt.mag_psi_int = 10;
  app_turn_string(text, 350, 10);
  EXPECT_STREQ(text, "turn left heading 3 6 0");
}

TEST_F(Atc, FrequencyAndSquawkDigitByDigit) {
  char text[ATC_TEXT_LEN] = "";
  app_freq(text, 121, 50);
  EXPECT_STREQ(text, "1 2 1 point 5 0");
  // The builders append, so the text is emptied before it is used again.
  text[0] = 0;
  app_squawk(text);
  // Four digits with three spaces between them make 7 characters, with the digits at 0, 2, 4 and
  // 6. The code itself is not fixed, only that its digits are octal.
  ASSERT_EQ(std::strlen(text), 7u);
  for (int k = 0; k < 7; k += 2) EXPECT_TRUE(text[k] >= '0' && text[k] <= '7');
}

// With a localizer found, its runway is used and ils is its index in the nav tables. For the
// second airport, KRAL, found comes back 0 and a runway must still be named.
TEST_F(Atc, ActiveRunwayFollowsTheLocalizerThenTheWind) {
  int rway = -1, direction = -1, found = -1, ils = -1;
  get_active_rway(ksbd, &rway, &direction, &found, &ils);
  EXPECT_EQ(found, 1);
  ASSERT_GE(ils, 0);
  EXPECT_EQ(nav_type[ils], 4);
  EXPECT_EQ(rway, 0);
  EXPECT_EQ(direction, 1);
  // Without a localizer near it, the wind decides.
  const int kont = airport_index("KRAL");
  ASSERT_GE(kont, 0);
  get_active_rway(kont, &rway, &direction, &found, &ils);
  EXPECT_EQ(found, 0);
  char text[ATC_TEXT_LEN] = "";
  app_current_rway_string(text, kont);
  EXPECT_NE(std::string(text).find("runway "), std::string::npos);
}

TEST_F(Atc, LongTailNumberStaysInsideTheText) {
  std::memset(pln.tailnum, 'N', 300);
  pln.tailnum[300] = 0;
  // Left uninitialised on purpose of the check: start_command_string has to begin the text itself
  // rather than append to it. 300 letters spoken as words far exceed the buffer, so the text must
  // fill it exactly up to the terminating null.
  char text[ATC_TEXT_LEN];
  start_command_string(text, 1);
  EXPECT_EQ(std::strlen(text), static_cast<size_t>(ATC_TEXT_LEN - 1));
  atc.list_shown = 1;
  click_row(10);  // the take-off request carries the call sign too
  EXPECT_LE(std::strlen(atc.message), static_cast<size_t>(ATC_TEXT_LEN - 1));
}

// Each of the first four requests lacks something: a known airport, a complete ILS request, any
// words after "request", or a known kind of request. The last one shows that the controller still
// answers afterwards.
TEST_F(Atc, RequestsForUnknownPlacesOrWordsGetNoReply) {
  controller_respond("request taxi Nowhere Field.");
  controller_respond("request I L");
  controller_respond("request");
  controller_respond("request hover San Bernardino Intl");
  EXPECT_EQ(message(), "");
  controller_respond("request taxi San Bernardino Intl.");
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "taxi runway 6.");
}

TEST_F(Atc, TakeOffVectorsLandingAndEmergency) {
  controller_respond("request takeoff San Bernardino Intl.");
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "fly runway heading cleared for take off runway 6.");
  const int kont = airport_index("KONT");
  sit_at(ksbd, false);
  // The nose is at 300 and Ontario lies at 265, hence the left turn. With no magnetic variation
  // the spoken heading does not depend on where the region is.
  flt.mag_psi_int = 300;
  geo.mag_var = 0;
  controller_respond("request vectors Ontario Intl");
  EXPECT_EQ(message(), std::string(CALL_SIGN) +
                           "turn left heading 2 6 5 vectors Ontario Intl.. They are about 18 miles from your "
                           "current position.");
  controller_respond("request landing Ontario Intl");
  EXPECT_NE(message().find(", cleared to land runway "), std::string::npos) << message();
  fpl.opened = 1;
  atc.ifr_state = 6;
  // Directly over Ontario, so the emergency vectors must name it at 0 miles. Declaring the
  // emergency also closes the open plan and puts it back in state 1.
  sit_at(kont, false);
  controller_respond("declaring an emergency");
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "squawk 7 7 0 0 turn ", 0), 0u) << message();
  EXPECT_NE(message().find("vectors Ontario Intl, they are about 0 miles"), std::string::npos) << message();
  EXPECT_EQ(fpl.opened, 0);
  EXPECT_EQ(atc.ifr_state, 1);
}

TEST_F(Atc, IlsVectorsThenIntercept) {
  int rway = 0, direction = 0, found = 0, ils = -1;
  get_active_rway(ksbd, &rway, &direction, &found, &ils);
  ASSERT_EQ(found, 1);
  const std::string request = std::string("request I L S ") + nav_name[ils];
  // Far out to the side: vectors, and the request is kept for the once-a-second repeat.
  sit_at(airport_index("KONT"), false);
  controller_respond(request.c_str());
  EXPECT_EQ(atc.vectoring, 1);
  EXPECT_STREQ(atc.request, request.c_str());
  EXPECT_NE(message().find("maintain "), std::string::npos) << message();
  EXPECT_NE(message().find(", if you would like another approach instead just tell me."), std::string::npos);
  // A stopped aircraft still gets a vector (its turn circle has a size).
  flt.kias = 0;
  msc.time_total += 100;
  controller_respond(atc.request);
  EXPECT_EQ(atc.vectoring, 1);
  // 10 nm out on the inbound course, heading along it: cleared at once.
  const float course = static_cast<float>(nav_hdng[ils]);
  // Steps back 10 nm from the localizer against its inbound course; on a course of 90, for
  // example, that is 10 nm due west of it.
  const float nx = x_with_latlon(nav_lat[ils], nav_lon[ils]), ny = y_with_lat(nav_lat[ils]);
  flt.loc_x = nx - 10 * con.nmtomtrs * isin(nav_hdng[ils]);
  flt.loc_y = ny - 10 * con.nmtomtrs * icos(nav_hdng[ils]);
  flt.psi_int = static_cast<int>(course);
  controller_respond(atc.request);
  EXPECT_EQ(atc.vectoring, 0);
  EXPECT_NE(message().find("intercept localizer altimeter 29 94 cleared "), std::string::npos) << message();
  // The approach clearance itself files and opens a plan to this airport, since the fixture left
  // both flags at 0. State 8 then waits to give the landing clearance.
  EXPECT_EQ(atc.ifr_state, 8);
  EXPECT_EQ(fpl.filed, 1);
  EXPECT_EQ(fpl.opened, 1);
  EXPECT_EQ(atc.dest_apt, ksbd);
}

TEST_F(Atc, FlightPlanStateByState) {
  const int kont = airport_index("KONT");
  atc.dest_apt = kont;
  fpl.filed = fpl.opened = 1;
  struct step {
    int ack;
    const char* says;  // after the call sign
    int next_state;
  };
  // 1: the clearance on the ground at a towered airport.
  handle_plan(0);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) +
                                "cleared as filed maintain at or below 3000 expect 5000 10 minutes after departure. "
                                "Departure will be on on 1 ",
                            0),
            0u)
      << message();
  EXPECT_NE(message().find(" advise when ready to taxi."), std::string::npos);
  // The clearance lowers the 5500 ft set by the fixture to 5000 and writes it back into the plan,
  // together with the first altitude.
  EXPECT_EQ(fpl.cruise_alt, 5000);
  EXPECT_EQ(fpl.init_alt, 3000);
  EXPECT_EQ(atc.ifr_state, 4);
  // 4: airborne above 200 m.
  handle_plan(0);
  EXPECT_EQ(atc.ifr_state, 4);
  sit_at(ksbd, false);
  handle_plan(0);
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "contact departure.");
  EXPECT_EQ(atc.ifr_state, 5);
  // checkin is 1 while the controller waits for the pilot's call on the new frequency. The test
  // makes that call by clearing it and passing 1 to handle_plan; passing 0 is the routine call
  // without an acknowledgement.
  EXPECT_EQ(atc.checkin, 1);
  // 5: radar contact on check-in, then the hand-off to center.
  atc.checkin = 0;
  handle_plan(1);
  EXPECT_EQ(message(),
            std::string(CALL_SIGN) + "radar contact. Climb to 5000 approved, proceed on course to Ontario Intl.");
  msc.time_total += 50;
  handle_plan(0);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "contact center 1 ", 0), 0u) << message();
  EXPECT_EQ(atc.ifr_state, 6);
  // 6: waits for the check-in, then acknowledges it.
  const std::string handoff = message();
  msc.time_total += 100;
  handle_plan(0);
  // Even 100 s later nothing new is said, because the check-in is still outstanding.
  EXPECT_EQ(message(), handoff);
  atc.checkin = 0;
  handle_plan(1);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "roger proceed on course to Ontario Intl altimeter 29 94. ", 0),
            0u)
      << message();
  // 6: near the destination the en-route call is the hand-off to approach.
  sit_at(kont, false);
  flt.loc_x += 5 * con.nmtomtrs;
  flt.h_ind = 5000 * con.fttomtrs;
  msc.time_total += 50;
  handle_plan(0);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "contact Ontario Intl approach on 1 ", 0), 0u) << message();
  EXPECT_EQ(atc.ifr_state, 7);
  // 7: on check-in, the approach: radar vectors to the destination's localizer or a visual.
  atc.checkin = 0;
  handle_plan(1);
  // Either outcome is accepted: vectors toward a localizer, or a plan that is no longer open.
  EXPECT_TRUE(atc.vectoring || !fpl.opened) << message();
  // 8: the landing clearance.
  atc.vectoring = 0;
  // Because state 7 can end in two ways, the plan is put into state 8 by hand before going on.
  fpl.filed = fpl.opened = 1;
  atc.ifr_state = 8;
  atc.checkin = 0;
  handle_plan(1);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "Wind 2 5 0 at 12, cleared to land runway ", 0), 0u) << message();
  EXPECT_EQ(message().back(), ',');
  EXPECT_EQ(atc.ifr_state, 9);
  // 9: stopped on the ground.
  sit_at(kont, true);
  handle_plan(0);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "make next turn-off contact ground 1 2 1 point ", 0), 0u);
  // Only the ends of the message are compared, which leaves the first digit after "point" free.
  EXPECT_EQ(message().substr(message().size() - 14), " 0 when clear.");
  EXPECT_EQ(atc.ifr_state, 10);
  // 10: the end.
  atc.checkin = 0;
  handle_plan(1);
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "taxi to the ramp.");
  EXPECT_EQ(fpl.filed, 0);
  EXPECT_EQ(fpl.opened, 0);
}

TEST_F(Atc, ClosingThePlanWindowKeepsTheDialogueGoing) {
  // Near Ontario, being vectored to San Bernardino's ILS, the pilot amends the plan to Ontario.
  int rway = 0, direction = 0, found = 0, ils = -1;
  get_active_rway(ksbd, &rway, &direction, &found, &ils);
  ASSERT_EQ(found, 1);
  const int kont = airport_index("KONT");
  sit_at(kont, false);
  flt.loc_x += 5 * con.nmtomtrs;
  atc.dest_apt = ksbd;
  fpl.filed = fpl.opened = 1;
  atc.ifr_state = 7;
  // The pending vectors and the kept request belong to San Bernardino. Closing the window must
  // drop the vectoring when the destination changes, or the repeated request would go on leading
  // there.
  atc.vectoring = 1;
  std::snprintf(atc.request, sizeof atc.request, "request I L S %s", nav_name[ils]);
  std::snprintf(fpl.dest_id, sizeof fpl.dest_id, "KONT");
  process_zap(27);
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "flight plan amended as requested.");
  EXPECT_EQ(atc.dest_apt, kont);
  EXPECT_EQ(atc.vectoring, 0);
  EXPECT_EQ(atc.ifr_state, 7);
  // The once-a-second call that follows hands the pilot to the tower.
  pln.entype = 0;
  // At 9 the next call completes a full second, so a single tenth_second_work also does the
  // once-a-second work.
  msc.tenth_ctr = 9;
  tenth_second_work();
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + " contact Ontario Intl tower on 1", 0), 0u) << message();
  EXPECT_EQ(atc.ifr_state, 8);
}

// Without a tower the clearance sends the pilot straight to center, so the state goes from 1 to 6
// and skips the departure steps. Each clearance moves the state on, which is why it is set back to
// 1 before the next.
TEST_F(Atc, ClearancesAwayFromATowerAndInTheAir) {
  const int krei = airport_index("KREI");
  ASSERT_GE(krei, 0);
  msc.start_apt = krei;
  sit_at(krei, true);
  fpl.cruise_alt = 5000;
  handle_plan(0);
  EXPECT_NE(message().find("cleared as filed maintain at or below 3500 expect 5000 10 minutes after that. Contact "
                           "center on "),
            std::string::npos)
      << message();
  // Ten minutes after 17:50 the hour carries over to 18:00, spoken "18 0" because the minutes get
  // no leading zero here.
  EXPECT_NE(message().find(" time now 17 50 Z, clearance void if not off by 18 0 Z."), std::string::npos) << message();
  EXPECT_EQ(atc.ifr_state, 6);
  atc.ifr_state = 1;
  fpl.ifr = 0;
  handle_plan(0);
  EXPECT_NE(message().find("cleared as filed. Contact center on "), std::string::npos);
  atc.ifr_state = 1;
  sit_at(krei, false);
  handle_plan(0);
  EXPECT_EQ(message().rfind(std::string(CALL_SIGN) + "cleared as filed contact center 1 ", 0), 0u) << message();
  // A start airport at 4000 ft: 6000 at first, then cut below the cruise altitude.
  apt_z[krei] = 4000 * con.fttomtrs;
  atc.ifr_state = 1;
  handle_plan(0);
  // 6000 ft would be above the cruise altitude of 5000, so the first altitude ends 500 ft below
  // it.
  EXPECT_EQ(fpl.init_alt, 4500);
}

TEST_F(Atc, OptionListOnTheGroundWithoutATower) {
  const int krei = airport_index("KREI");
  msc.start_apt = krei;
  sit_at(krei, true);
  atc.list_shown = 1;
  // Row 8 is never offered: a click there only closes the list.
  click_row(8);
  EXPECT_EQ(atc.list_shown, 0);
  EXPECT_EQ(message(), "");
  // Row 10 (take-off) needs a tower: not offered here.
  atc.list_shown = 1;
  click_row(10);
  EXPECT_EQ(atc.list_shown, 0);
  EXPECT_EQ(message(), "");
  scn.time = 1;
  EXPECT_EQ(atc_text_col(0), 11);
  scn.time = 4;
  EXPECT_EQ(atc_text_col(0), 12);
}

TEST_F(Atc, OptionListPagesOfAirports) {
  sit_at(ksbd, false);
  atc.list_shown = 1;
  click_row(11);
  // Unlike a request, this row opens a page of airports, so the list stays on the screen.
  EXPECT_EQ(atc.list_shown, 1);
  EXPECT_EQ(atc.page, 9);
  // The first airport of the page.
  msc.mx = 20;
  msc.my = 31;
  draw_list();
  plot_atc_options(1);
  EXPECT_EQ(atc.list_shown, 0);
  EXPECT_NE(message().find(" vectors "), std::string::npos) << message();
  EXPECT_EQ(use_apt(ksbd), 1);
  atc.page = 11;
  int ils_count = 0;
  // use_nav gives 1 for an entry the page offers, so the sum is the number of entries on page 11.
  for (int n = 0; n <= geo.nav_last; n++) ils_count += use_nav(n);
  EXPECT_GT(ils_count, 0);
}

TEST_F(Atc, TakeOffRequestGetsASpokenClearance) {
  // Any sound left open is closed first, and the bank must be up before the synthesiser, whose
  // speech goes into its stream. At the end they are shut down in the opposite order.
  plat_sound_close();
  ASSERT_EQ(init_sound(), 1);
  msc.speech_ok = initspeechsynth();
  ASSERT_EQ(msc.speech_ok, 1);
  atc.voice_on = 1;
  atc.list_shown = 1;
  click_row(10);
  EXPECT_EQ(message(), std::string(CALL_SIGN) + "fly runway heading cleared for take off runway 6.");
  plat_speech_wait();
  const size_t pending = plat_sound_voice_pending();
  // The clearance must yield more than 2 * PLAT_MIX_RATE samples, and the peak check then rules
  // out a long silence.
  EXPECT_GT(pending, static_cast<size_t>(2 * PLAT_MIX_RATE));
  int loudest = 0;
  for (int16_t v : plat_sound_pull(pending)) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  EXPECT_GT(loudest, 1000);
  plat_speech_close();
  msc.speech_ok = 0;
  msc.sound_ok = 1;
  dispose_sound();
  msc.sound_ok = 0;
}

}  // namespace

namespace {

// The controller's region is the Location menu's: a place exactly on the region's north or east
// edge is in it.
TEST_F(Atc, TheControllersRegionIncludesItsNorthAndEastEdges) {
  // The test moves this airport about, so it takes the last one in the table, or the one before if
  // the last is KSBD.
  const int apt = geo.apt_last == ksbd ? geo.apt_last - 1 : geo.apt_last;
  const int nav = 0;
  const float lat0 = static_cast<float>(geo.lat0), lon0 = static_cast<float>(geo.lon0);
  struct row {
    float lat, lon;
    int in;
  };
  // The region reaches 2 degrees north and 3 degrees east of its south-west corner lat0, lon0.
  // That corner and the north-east one are inside; 0.01 degree past the north, east or south edge
  // is outside.
  const row rows[] = {
      {lat0 + 1, lon0 + 1.5f, 1}, {lat0, lon0, 1},         {lat0 + 2, lon0 + 1.5f, 1}, {lat0 + 1, lon0 + 3, 1},
      {lat0 + 2, lon0 + 3, 1},    {lat0 + 2.01f, lon0 + 1, 0}, {lat0 + 1, lon0 + 3.01f, 0}, {lat0 - 0.01f, lon0 + 1, 0},
  };
  for (const row& r : rows) {
    apt_lat[apt][0] = nav_lat[nav] = r.lat;
    apt_lon[apt][0] = nav_lon[nav] = r.lon;
    // Works out the stored apt_inreg and nav_inreg flags again from the moved positions, so it has
    // to come before the checks, which want them to agree with the controller's own functions.
    finish_nav_readin();
    EXPECT_EQ(atc_apt_inreg(apt), r.in) << r.lat << " " << r.lon;
    EXPECT_EQ(atc_nav_inreg(nav), r.in) << r.lat << " " << r.lon;
    EXPECT_EQ(apt_inreg[apt], r.in);
    EXPECT_EQ(nav_inreg[nav], r.in);
  }
}

}  // namespace
