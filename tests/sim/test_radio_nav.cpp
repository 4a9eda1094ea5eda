// The radios at work over the sample world: the ILS of KSBD's runway 6 on final (localizer and
// glideslope needles, flags, DME against the slant range, the marker lamps and tones), the morse
// identifier of the nearest VOR with its timing, the ADF on the sample NDB, the GPS selector's
// walk and spelling, and the map displays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "derived_panel.h"
#include "events.h"
#include "fal.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "nav_readin.h"
#include "panel.h"
#include "panel_fixture.h"
#include "plat_sound.h"
#include "plat_window.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "sound.h"
#include "test_support.h"
#include "wth.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr double M_PER_DEG = 60 * 1852.0;

int find_navaid(int type, const char* id) {
  for (int n = 0; n <= geo.nav_last; n++)
    if (nav_type[n] == type && std::strncmp(nav_id[n], id, 4) == 0) return n;
  return -1;
}

int find_airport(const char* id) {
  for (int n = 0; n <= geo.apt_last; n++)
    if (apt_type[n] == 1 && std::strncmp(apt_id[n], id, 4) == 0) return n;
  return -1;
}

class Radios : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    ASSERT_TRUE(start_panel(test_pilot::TRAINER));
    reset_morse();
    reset_radio_nav();
    reset_glass_map();
    loc = find_navaid(4, "ISBD");
    gs = find_navaid(6, "ISBD");
    ASSERT_GE(loc, 0);
    ASSERT_GE(gs, 0);
    rdo.nav_mhz[0] = nav_f1[loc];
    rdo.nav_khz[0] = nav_f2[loc];
    rdo.dme_mode = 0;
    course = nav_hdng[loc];
    panplot();
    updatepanel();
  }
  void TearDown() override {
    reset_glass_map();
    PanelScreen::TearDown();
  }

  // The aircraft at a latitude and longitude, `elev` m above sea level, heading `psi`, airborne.
  void put(double lat, double lon, double elev, float psi) {
    flt.lat = static_cast<float>(lat);
    flt.lon = static_cast<float>(lon);
    flt.loc_x = x_with_latlon(flt.lat, flt.lon);
    flt.loc_y = y_with_lat(flt.lat);
    flt.loc_z = elev;
    flt.h = static_cast<float>(elev);
    flt.psi = psi;
    flt.psi180 = fltwrap(psi, -180, 180);
    flt.on_ground = 0;
  }
  // On final: `before` m short of the glideslope antenna along the course, `left` m left of the
  // centre line through the localizer, `above` m above the 3-degree path.
  void on_final(double before, double left, double above) {
    const double h = course * DEG;
    const double east = -std::sin(h) * before - std::cos(h) * left;
    const double north = -std::cos(h) * before + std::sin(h) * left;
    // The centre line runs through the localizer, the glideslope antenna stands 120 m to its right.
    const double base_lat = nav_lat[gs] + std::sin(h) * 120 / M_PER_DEG;
    const double base_lon = nav_lon[gs] - std::cos(h) * 120 / (M_PER_DEG * std::cos(nav_lat[gs] * DEG));
    const double lat = base_lat + north / M_PER_DEG;
    const double lon = base_lon + east / (M_PER_DEG * std::cos(base_lat * DEG));
    const double across = std::hypot(before, 120.0);
    put(lat, lon, nav_z[gs] + across * std::tan(3 * DEG) + above, course);
  }
  void receive() {
    setnav(0);
    mod_evt();
  }

  int loc = -1, gs = -1;
  int course = 0;
};

// ---------------------------------------------------------------- ILS

TEST_F(Radios, IlsOnFinalDeviationsAreSignedAndFlagged) {
  on_final(5 * 1852, 0, 0);
  receive();
  ASSERT_EQ(rdo.rec[0], 1);
  EXPECT_EQ(rdo.nav_kind[0], 3);
  EXPECT_EQ(std::strncmp(rdo.ident[0], "ISBD", 4), 0);
  EXPECT_EQ(rdo.nav_flag[0], 1);
  EXPECT_NEAR(rdo.nav_dev[0], 0, 0.2);
  EXPECT_NEAR(rdo.gs_dev[0], 0, 0.05);

  struct offset {
    double left, above;
    int dev_sign, gs_sign;
  };
  const offset cases[] = {{300, 0, 1, 0}, {-300, 0, -1, 0}, {0, 60, 0, 1}, {0, -60, 0, -1}};
  for (const offset& o : cases) {
    on_final(5 * 1852, o.left, o.above);
    receive();
    EXPECT_EQ(rdo.nav_flag[0], 1);
    if (o.dev_sign) {
      EXPECT_GT(rdo.nav_dev[0] * o.dev_sign, 0.5f) << o.left;
    }
    if (o.gs_sign) {
      EXPECT_GT(rdo.gs_dev[0] * o.gs_sign, 0.3f) << o.above;
    }
  }

  // Left of course and high: the course needle stands right of centre, the glideslope needle low.
  on_final(5 * 1852, 300, 60);
  receive();
  updatepanel();
  const int n_vor = static_cast<int>(rdo.nav_dev[0] * 4), n_gls = static_cast<int>(rdo.gs_dev[0] * 10);
  ASSERT_GT(n_vor, 2);
  ASSERT_GT(n_gls, 2);
  const int dial_x = cx(INS_SUPP), dial_y = cy(INS_SUPP) - 14;
  EXPECT_EQ(pixel(dial_x + n_vor, dial_y - 18), 33);
  EXPECT_EQ(pixel(dial_x - 18, dial_y + n_gls), 33);
  save("radios_ils_final.bmp");

  // Past the localizer the receiver hears nothing and the flag drops.
  const double h = course * DEG;
  put(nav_lat[loc] + std::cos(h) * 3000 / M_PER_DEG,
      nav_lon[loc] + std::sin(h) * 3000 / (M_PER_DEG * std::cos(nav_lat[loc] * DEG)), nav_z[loc] + 300, course);
  receive();
  EXPECT_EQ(rdo.rec[0], 0);
  EXPECT_EQ(rdo.nav_flag[0], 0);
  updatepanel();

  // Out of range: 40 nm out on the ground's level.
  on_final(40 * 1852, 0, 0);
  flt.h = 0;
  receive();
  EXPECT_EQ(rdo.rec[0], 0);
  EXPECT_EQ(rdo.nav_flag[0], 0);
}

TEST_F(Radios, DmeFollowsTheSlantRangeDownFinal) {
  const float lx = x_with_latlon(nav_lat[loc], nav_lon[loc]), lz = y_with_lat(nav_lat[loc]);
  const float speed = 60;  // m/s along the path
  float slant = 0;
  for (int s = 0; s <= 90; s++) {
    on_final(8 * 1852 - speed * s, 0, 0);
    if (s % 6 == 0) setnav(0);
    msc.time_total = 100.0f + static_cast<float>(s);
    updatepanel();
    slant = pythag3(lx - static_cast<float>(flt.loc_x), nav_z[loc] - static_cast<float>(flt.loc_z),
                    lz - static_cast<float>(flt.loc_y)) *
            con.mtrstonm;
  }
  float dist, kt, minutes;
  dme_reading(&dist, &kt, &minutes);
  EXPECT_NEAR(dist, slant, 0.1f);
  EXPECT_NEAR(kt, speed * con.msctokts, 4.0f);
  EXPECT_NEAR(minutes, dist / kt * 60, 0.5f);

  // A full redraw in the same second keeps the speed a number.
  pnl.redraw_all = 1;
  updatepanel();
  dme_reading(&dist, &kt, &minutes);
  EXPECT_NEAR(kt, speed * con.msctokts, 4.0f);
  save("radios_dme.bmp");
}

// ---------------------------------------------------------------- markers and morse

class RadiosWithSound : public Radios {
 protected:
  void SetUp() override {
    Radios::SetUp();
    plat_sound_close();
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    msc.sound_ok = init_sound();
    ASSERT_EQ(msc.sound_ok, 1);
    msc.sound_on = 1;
  }
  void TearDown() override {
    dispose_sound();
    msc.sound_ok = msc.sound_on = 0;
    Radios::TearDown();
  }
  // One tenth-second tick k after the start at 100 s; returns 8 for a dot, 9 for a dash, 0.
  int tick(int k) {
    msc.tenth_ctr = k % 10;
    msc.time_total = static_cast<float>(100.0 + 0.1 * k);
    update_morse();
    int heard = 0;
    if (plat_sound_playing(ds_buf[SND_DOT])) heard = 8;
    if (plat_sound_playing(ds_buf[SND_DASH])) heard = heard ? -1 : 9;
    stop_buffer(SND_DOT);
    stop_buffer(SND_DASH);
    return heard;
  }
};

TEST_F(RadiosWithSound, MarkerLampsLightOverEachMarker) {
  struct marker {
    int type;
    const char* id;
    int lit_bitmap_x;  // from the radio section
  };
  const marker markers[] = {{7, "SBOM", 493}, {8, "SBMM", 508}, {9, "SBIM", 523}};
  int k = 1;
  for (const marker& m : markers) {
    const int n = find_navaid(m.type, m.id);
    ASSERT_GE(n, 0) << m.id;
    ASSERT_TRUE(nav_inreg[n]) << m.id;
    put(nav_lat[n] + 0.0005, nav_lon[n] - 0.0005, nav_z[n] + 200, static_cast<float>(course));
    while (k % 10 != 0) tick(k++);  // through the check at tenth 9
    int over[3];
    marker_state(&over[0], &over[1], &over[2]);
    for (int t = 7; t <= 9; t++) EXPECT_EQ(over[t - 7], t == m.type ? 1 : 0) << m.id << " kind " << t;
    // Lit at tenth 0 with the marker's first tone, dark again later in the second.
    const int lamp_x = pan_os[0] + m.lit_bitmap_x + 6, lamp_y = 282;
    const int tone = tick(k++);
    EXPECT_EQ(tone, m.type == 7 ? 9 : 8) << m.id;
    const int lit = pixel(lamp_x, lamp_y);
    bool went_dark = false;
    for (int c = 1; c <= 8; c++) {
      tick(k++);
      went_dark = went_dark || pixel(lamp_x, lamp_y) != lit;
    }
    EXPECT_TRUE(went_dark) << m.id;
  }
  // On the ground nothing is detected.
  flt.on_ground = 1;
  while (k % 10 != 0) tick(k++);
  int over[3];
  marker_state(&over[0], &over[1], &over[2]);
  EXPECT_EQ(over[0] + over[1] + over[2], 0);
}

TEST_F(RadiosWithSound, VorIdentifierKeysItsMorseWithTheTiming) {
  // The VOR nearest KSBD.
  const int apt = find_airport("KSBD");
  ASSERT_GE(apt, 0);
  int vor = -1;
  float best = 1e9f;
  for (int n = 0; n <= geo.nav_last; n++) {
    if (nav_type[n] != 3) continue;
    const float d = pythag(nav_lat[n] - apt_lat[apt][0], nav_lon[n] - apt_lon[apt][0]);
    if (d < best) {
      best = d;
      vor = n;
    }
  }
  ASSERT_GE(vor, 0);
  rdo.nav_mhz[0] = nav_f1[vor];
  rdo.nav_khz[0] = nav_f2[vor];
  put(nav_lat[vor] + 0.1, nav_lon[vor], 1500, 0);
  setnav(0);
  ASSERT_EQ(rdo.rec[0], 1);
  rdo.ident_sel = 0;
  reset_morse();

  // The expected elements from the code table: start times from the identifier's start.
  const char* codes[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                           ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                           "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
  std::vector<std::pair<int, double>> expected;
  double t = 0;
  for (int c = 0; c < 4 && nav_id[vor][c]; c++) {
    const char letter = nav_id[vor][c];
    if (letter >= 'A' && letter <= 'Z')
      for (const char* e = codes[letter - 'A']; *e; e++) {
        expected.push_back({*e == '.' ? 8 : 9, t});
        t += *e == '.' ? 0.3 : 0.5;
      }
    t += 1.0;
  }
  ASSERT_GE(expected.size(), 3u);

  // The identifier starts at the first tick that acts (k = 1, 100.1 s); each element sounds at
  // the first tick after its start time.
  std::vector<std::pair<int, int>> heard;
  for (int k = 1; k <= 130; k++) {
    const int h = tick(k);
    ASSERT_NE(h, -1) << "a dot and a dash at once at tick " << k;
    if (h) heard.push_back({h, k});
  }
  const double start = 0.1;
  std::vector<std::pair<int, int>> want;
  for (int round = 0; round < 2; round++) {
    // Once 10 s have passed since the first element's time, the tick after the one that notices
    // starts the identifier again.
    const double round_start = round == 0 ? start : start + 10.2;
    for (const auto& e : expected) {
      const double at = round_start + e.second;
      int k = static_cast<int>(std::floor(at * 10 + 1e-6)) + 1;
      if (k <= 130) want.push_back({e.first, k});
    }
  }
  EXPECT_EQ(heard, want) << "identifier " << std::string(nav_id[vor], 4);
}

TEST(MorseElements, LettersDigitsAndBlanks) {
  int type[MORSE_ELEMENTS] = {};
  float time[MORSE_ELEMENTS] = {};
  int n = 0;
  time[0] = 50;
  for (char c : {'A', 'B', '3', ' '}) build_morse_id(c, type, time, &n);
  const int kinds[] = {8, 9, 7, 9, 8, 8, 8, 7, 7, 7};
  const float starts[] = {50, 50.3f, 50.8f, 51.8f, 52.3f, 52.6f, 52.9f, 53.2f, 54.2f, 55.2f};
  ASSERT_EQ(n, 10);
  for (int k = 0; k < n; k++) {
    EXPECT_EQ(type[k], kinds[k]) << k;
    EXPECT_NEAR(time[k], starts[k], 1e-4) << k;
  }
  // Past the buffer nothing is written.
  n = MORSE_ELEMENTS - 1;
  build_morse_id('Q', type, time, &n);
  EXPECT_EQ(n, MORSE_ELEMENTS + 4);
}

// ---------------------------------------------------------------- ADF, GPS

TEST_F(Radios, AdfPointsAtTheSampleNdb) {
  const int ndb = find_navaid(2, "SBD");
  ASSERT_GE(ndb, 0);
  rdo.adf_dig[0] = nav_f1[ndb] / 100;
  rdo.adf_dig[1] = nav_f1[ndb] / 10 % 10;
  rdo.adf_dig[2] = nav_f1[ndb] % 10;
  struct look {
    float psi;
    float needle;
  };
  const look looks[] = {{0, 0}, {90, 270}, {180, 180}, {300, 60}};
  for (const look& l : looks) {
    put(nav_lat[ndb] - 5.0 / 60, nav_lon[ndb], 1000, l.psi);  // 5 nm south
    setnav(4);
    ASSERT_EQ(rdo.rec[4], 1);
    for (int k = 0; k < 100; k++) updatepanel();  // 5 s at 90 degrees a second
    EXPECT_NEAR(std::fabs(fltwrap(adf_needle() - l.needle, -180, 180)), 0, 2.0f) << l.psi;
  }
  save("radios_adf.bmp");
}

// ---------------------------------------------------------------- displays

TEST_F(Radios, SupplementaryInstrumentsAndMapsDraw) {
  wth.storm_level = 4;
  for (int i = 0; i < STORM_NI; i++)
    for (int j = 0; j < STORM_NJ; j++) wth.storm_field[i][j] = (i / 40 + j / 40) % 2 ? 0.9f : 0;
  pnl.map_range = pnl.radar_range = 30;
  wth.ring_x[0] = static_cast<float>(flt.loc_x) + 20000;
  wth.ring_y[0] = static_cast<float>(flt.loc_y);
  wth.ring_time[0] = msc.time_total + 100;
  pnl.radar_on = 1;
  pnl.dh_set = 200;
  rdo.gps_mode = 1;
  rdo.gps_index = find_airport("KSBD");
  pnl.gps_changed = 1;
  setnav(5);
  for (int type = 1; type <= 7; type++) {
    pln.supptype = type;
    panplot();
    for (int k = 0; k < 5; k++) {
      msc.frame_ctr = k;
      updatepanel();
    }
    char name[40];
    std::snprintf(name, sizeof name, "radios_supp%d.bmp", type);
    save(name);
  }
  // The weather radar shows storm colours on its screen.
  pln.supptype = 6;
  panplot();
  updatepanel();
  int storm_pixels = 0;
  for (int y = cy(INS_SUPP) - 56; y < cy(INS_SUPP) + 32; y++)
    for (int x = cx(INS_SUPP) - 42; x < cx(INS_SUPP) + 42; x++)
      if (pixel(x, y) >= 12 && pixel(x, y) <= 21) storm_pixels++;
  EXPECT_GT(storm_pixels, 200);

  // The radar altimeter calls minimums once on the way down through the decision height.
  plat_sound_close();
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  msc.sound_ok = init_sound();
  msc.sound_on = 1;
  pln.supptype = 4;
  panplot();
  int calls = 0;
  for (int ft = 400; ft >= 100; ft -= 10) {
    flt.h = geo.ground_h - pln.mgearz + ft * con.fttomtrs;
    updatepanel();
    if (plat_sound_playing(ds_buf[SND_MINIMUMS])) calls++;
    stop_buffer(SND_MINIMUMS);
  }
  EXPECT_EQ(calls, 1);
  dispose_sound();
  msc.sound_ok = msc.sound_on = 0;
}

TEST_F(Radios, GlassMapShowsAirportsWeatherAndTheAircraft) {
  pln.paneltype = 2;
  build_slot_table();
  finish_readin2();
  wth.storm_level = 3;
  for (int i = 0; i < STORM_NI; i++)
    for (int j = 0; j < STORM_NJ; j++) wth.storm_field[i][j] = j % 50 < 10 ? 1.0f : 0;
  pnl.efis_wx = 1;
  pnl.efis_tcas = 1;
  pnl.efis_range = 15;
  const int apt = find_airport("KSBD");
  put(apt_lat[apt][0] - 0.05, apt_lon[apt][0], 1000, 30);
  for (int mode : {1, 2}) {
    pnl.efis_mode = mode;
    panplot();
    updatepanel();
    const int x1 = cx(INS_GLASS) + 200, y1 = cy(INS_GLASS) + 23;
    int weather = 0, symbols = 0;
    for (int y = y1; y < y1 + 222; y++)
      for (int x = x1; x < x1 + 180; x++) {
        const int p = pixel(x, y);
        if (p >= 12 && p <= 16) weather++;
        if (p == 33) symbols++;
      }
    EXPECT_GT(weather, 500) << mode;
    EXPECT_GT(symbols, 30) << mode;
    const int ay = mode == 1 ? 222 * 3 / 4 : 111;
    EXPECT_EQ(pixel(x1 + 90, y1 + ay), 17) << mode;  // the aircraft symbol's centre
    save(mode == 1 ? "radios_glass_map1.bmp" : "radios_glass_map2.bmp");
  }
  // Near the region's corner and in the chart form every sample stays inside the storm field.
  put(geo.lat0 + 0.001, geo.lon0 + 0.001, 1000, 225);
  pnl.redraw_all = 1;
  updatepanel();
  geo.chart_zoom = 2.5f;
  geo.chart_org_x = grid_x[0][0] - 30000;
  geo.chart_org_y = grid_z[0][0] - 30000;
  update_glass(19, 400, 300);
}

}  // namespace
