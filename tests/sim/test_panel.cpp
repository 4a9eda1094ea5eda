// The cockpit panel drawn headless over the sample trainer at KSBD: needles against their known
// angles, the horizon and turn needle in a right bank, the climb on the vertical-speed needle, a
// failed instrument, the redraw threshold, the stall buffet on the stick, the pictures of the strips
// and the radio reception.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "derived_panel.h"
#include "fal.h"
#include "flt.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "plat_haptic.h"
#include "plat_window.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "panel_fixture.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {


class Panel : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    ASSERT_TRUE(start_panel(test_pilot::TRAINER));
    panplot();
    updatepanel();
  }

  std::vector<uint8_t> snapshot() const {
    const plat_dc dc = plat_get_dc(screen);
    return std::vector<uint8_t>(dc.pixels, dc.pixels + dc.pitch * dc.height);
  }
  void passes(int n) {
    for (int k = 0; k < n; k++) updatepanel();
  }

  // A steady right bank of 30 degrees, climbing at 5 m/s, nose up 5 degrees, at 50 m/s.
  void bank_and_climb() {
    flt.the180 = 5;
    flt.phi180 = 30;
    flt.vu = 5;
    flt.kias = 50 * con.msctokts;
    flt.R = static_cast<float>(9.81 * std::tan(30 * 3.14159265 / 180) / 50 * 180 / 3.14159265);
    passes(300);
  }

};

TEST_F(Panel, FacesAndStripAreDrawn) {
  EXPECT_EQ(pixel(cx(INS_AIRSPEED), cy(INS_AIRSPEED) + 20), PAN_BLACK);  // dial centre
  EXPECT_NE(pixel(cx(INS_AIRSPEED) - 62, cy(INS_AIRSPEED)), PAN_BLACK);  // bezel
  EXPECT_EQ(pixel(360, 5), PAN_BLACK);  // compass window
  save("panel_trainer_rest.bmp");
}

struct needle_case {
  int angle;
  int dx, dy;  // where the tip of a 35-pixel needle lands
};

TEST_F(Panel, AirspeedNeedleAtItsAngle) {
  const needle_case cases[] = {{0, 0, -35}, {90, 35, 0}, {180, 0, 35}, {270, -35, 0}};
  for (const auto& c : cases) {
    // The speed whose dial angle is half a degree past the case's angle.
    const float dial = pln.Vmin + (static_cast<float>(c.angle) + 0.5f) / pnl.as_scale;
    flt.kias = pln.asi_units == 2 ? dial : dial / con.nm_to_sm;
    passes(1);
    const int tx = cx(INS_AIRSPEED) + c.dx, ty = cy(INS_AIRSPEED) + c.dy;
    EXPECT_EQ(pixel(tx - (c.angle == 270 ? -1 : 0), ty + (c.angle == 180 ? -1 : 0)), 33) << c.angle;
  }
}

TEST_F(Panel, AltimeterHandsAtTheirAngles) {
  const struct {
    float feet;
    int long_dx, long_dy;
  } cases[] = {{250, 36, 0}, {500, 0, 36}, {750, -36, 0}, {1000, 0, -36}};
  for (const auto& c : cases) {
    flt.h_ind = (c.feet + 1) * con.fttomtrs;
    passes(1);
    const int x = cx(INS_ALTIMETER) + c.long_dx, y = cy(INS_ALTIMETER) + c.long_dy;
    // The tip pixel, or its neighbour toward the centre for a line that stops short of its end.
    const bool hit = pixel(x, y) == 33 || pixel(x - c.long_dx / 36, y - c.long_dy / 36) == 33;
    EXPECT_TRUE(hit) << c.feet;
  }
}

TEST_F(Panel, RightBankTiltsTheHorizonAndDeflectsTheTurnNeedle) {
  const int ax = cx(INS_ATTITUDE), ay = cy(INS_ATTITUDE);
  passes(5);
  EXPECT_EQ(pixel(ax - 30, ay - 20), 40);  // sky above
  EXPECT_EQ(pixel(ax + 30, ay + 20), 42);  // ground below
  bank_and_climb();
  save("panel_trainer_bank.bmp");
  // Banked right, the horizon rises on the right: ground at the right, sky at the left of a row
  // just above the centre.
  EXPECT_EQ(pixel(ax + 40, ay - 8), 42);
  EXPECT_EQ(pixel(ax - 40, ay - 8), 40);
  // The turn needle: the right wing of the miniature aircraft is down.
  const int tx = cx(INS_TURN), ty = cy(INS_TURN);
  const float a = 90 + std::fmin(55.0f, flt.R * 10);
  const int wx = tx + static_cast<int>(28 * std::sin(a * 3.14159265 / 180));
  const int wy = ty - static_cast<int>(28 * std::cos(a * 3.14159265 / 180));
  EXPECT_GT(wy, ty + 5);
  EXPECT_TRUE(pixel(wx, wy) == 33 || pixel(wx, wy + 1) == 33 || pixel(wx + 1, wy) == 33) << wx << "," << wy;
  // Climbing: the vertical-speed needle points above the centre line.
  const int vx = cx(INS_VVI), vy = cy(INS_VVI);
  bool above = false;
  for (int x = vx - 36; x <= vx + 36; x++)
    for (int y = vy - 36; y < vy - 5; y++)
      if (pixel(x, y) == 33 && std::hypot(x - vx, y - vy) < 33) above = true;
  EXPECT_TRUE(above);
}

TEST_F(Panel, FailedInstrumentKeepsItsIndication) {
  flt.kias = pln.Vmin + 40;
  passes(200);  // the lagging needles (the ADF's among them) settle
  const std::vector<uint8_t> before = snapshot();
  fal.works[ITEM_ASI] = 0;
  flt.kias = pln.Vmin + 90;
  passes(1);
  EXPECT_TRUE(snapshot() == before);
  pnl.redraw_all = 1;
  passes(1);
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(Panel, NothingChangedDrawsNothing) {
  passes(200);  // lags settle
  const std::vector<uint8_t> before = snapshot();
  passes(3);
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(Panel, HelicopterHasItsOwnLayout) {
  ASSERT_TRUE(load(test_pilot::ROTOR));
  start_on_runway();
  panplot();
  updatepanel();
  EXPECT_EQ(cx(INS_AIRSPEED), 66 + 155);
  EXPECT_EQ(pixel(cx(INS_AIRSPEED), cy(INS_AIRSPEED) + 20), PAN_BLACK);
  save("panel_helicopter.bmp");
}

// The glass-panel forms of the instruments draw inside the screen's boxes.
TEST_F(Panel, GlassPanelDraws) {
  pln.paneltype = 2;
  build_slot_table();
  finish_readin2();
  panplot();
  for (int k = 0; k < 20; k++) {
    flt.kias = 80.0f + 60.0f * static_cast<float>(k);  // past 1000 kt the readout keeps to its cell
    flt.h_ind = 300.0f * static_cast<float>(k) * 100;
    flt.phi180 = 10.0f * static_cast<float>(k);
    flt.vu = -20.0f + 2.0f * static_cast<float>(k);
    updatepanel();
  }
  EXPECT_EQ(pixel(cx(INS_AIRSPEED), cy(INS_AIRSPEED) + 20), 46);  // airspeed tape background
  save("panel_glass.bmp");
}

// Out-of-range inputs stay on the panel: a long file name keeps to the status box, angles of any
// size and the drum counter at any speed draw without leaving their tables.
TEST_F(Panel, OutOfRangeInputsStayInBounds) {
  const std::vector<uint8_t> before = snapshot();
  const std::string name = pln.C_file;
  std::memset(pln.C_file, 'W', sizeof pln.C_file - 1);
  pln.C_file[sizeof pln.C_file - 1] = 0;
  pnl.redraw_all = 1;
  passes(1);
  for (int y = 4; y <= 17; y++)
    for (int x = 694; x <= 699; x++) EXPECT_EQ(pixel(x, y), before[y * 800 + x]) << x << "," << y;
  // A name that long takes its time to be drawn, at every full redraw below.
  std::snprintf(pln.C_file, sizeof pln.C_file, "%s", name.c_str());

  pln.AStype = 3;
  for (float kias : {0.0f, 5.0f, 99.5f, 150.0f, 1e6f}) {
    flt.kias = kias;
    passes(1);
  }
  for (int angle : {-100000, -361, 721, 100000}) {
    needle(400, 400, angle, 30, 33, 11);
    pole(400, 400, angle, 10, 30, 33);
  }
  pnl.gyro_psi = 359.9f;
  rdo.hdg_bug = 359;
  geo.mag_var = -30;
  pnl.redraw_all = 1;
  passes(1);
  // Headings and courses that are not numbers, or far beyond a turn, reach no int unbounded: the
  // attitude indicator and the HSI show what they show for the bounded values, north and level
  // for what is no number, a heading's place within the turn, a pitch held within half a turn.
  ASSERT_TRUE(pnl.ins_on[ins_slot(INS_ATTITUDE)] && pnl.ins_on[ins_slot(INS_HSI)]);
  const auto show = [&](float heading, float pitch) {
    pnl.gyro_psi = flt.mag_psi = heading;
    pnl.gyro_the = flt.the180 = pitch;
    rdo.obs[1] = heading;
    pnl.redraw_all = 1;
    passes(1);
    std::vector<int> shown;
    for (int n : {INS_ATTITUDE, INS_HSI})
      for (int y = cy(n) - 58; y <= cy(n) + 58; y++)
        for (int x = cx(n) - 58; x <= cx(n) + 58; x++) shown.push_back(pixel(x, y));
    return shown;
  };
  for (float input : {std::nanf(""), INFINITY, -3e38f, 1e30f, -720.5f}) {
    SCOPED_TRACE(input);
    const float turn = std::fmod(input, 360.0f);
    const float heading = !std::isfinite(input) ? 0 : turn < 0 ? turn + 360 : turn;
    const float pitch = !std::isfinite(input) ? 0 : std::clamp(input, -180.0f, 180.0f);
    ASSERT_TRUE(heading >= 0 && heading < 360);
    const std::vector<int> bounded = show(heading, pitch), shown = show(input, input);
    ASSERT_EQ(shown.size(), bounded.size());
    int differing = 0;
    for (std::size_t k = 0; k < shown.size(); k++) differing += shown[k] != bounded[k];
    EXPECT_EQ(differing, 0);
  }
  show(0, 0);
}

// The stick's feel of a stalled wing: a buffet without hydraulic controls or a shaker, nothing
// with either (the shaker shakes with the warning instead), each request once per change.
TEST_F(Panel, StalledWingBuffetsTheStick) {
  struct buffet_case {
    int hydraulic, shaker;
    std::vector<std::string> requests;  // on the stall, then on its end
  };
  const buffet_case cases[] = {{0, 0, {"YVibration 61 61 5", "YVibrationClear 0 0 0"}}, {1, 0, {}}, {0, 1, {}}};
  usr.force_rat = 1;
  flt.kias = 0;  // the warning stays silent
  flt.vne_ratio_sqd = 0.1234f;
  for (const buffet_case& c : cases) {
    pln.ff_hydraulic = c.hydraulic;
    pln.ff_stickshaker = c.shaker;
    plat_ff_clear_recorded();
    for (int stalled : {1, 1, 0, 0}) {
      flt.stalled[4] = stalled;
      update_stall();
    }
    std::vector<std::string> requests;
    for (const plat_ff_call& call : plat_ff_recorded())
      requests.push_back(std::string(call.name) + " " + std::to_string(call.a1) + " " + std::to_string(call.a2) + " " +
                         std::to_string(call.a3));
    EXPECT_EQ(requests, c.requests) << c.hydraulic << " " << c.shaker;
  }
}

TEST(PanelPictures, DigitStripCardsAndSymbols) {
  draw_panel_strips();
  init_panel_pictures();
  for (int n = 0; n < 10; n++)
    for (int i = 0; i < 5; i++) {
      EXPECT_EQ(pnl.num_strip[i][9 * n], 23);
      EXPECT_EQ(pnl.num_strip[i][9 * n + 8], 23);
    }
  EXPECT_EQ(pnl.num_strip[2][1 + 9], 33);  // the stem of the 1
  for (int x = 13; x <= 17; x++) EXPECT_EQ(pnl.rose1[x][3], 23) << x;  // the "0" cell under its tick
  EXPECT_EQ(pnl.rose1[14][4], 33);
  EXPECT_EQ(pnl.as_tape[0][2], 33);  // the first "0" of "00"
  EXPECT_EQ(pnl.as_tape[1][1], 33);
  const char* pictures[3][10] = {
      {"....##....", "..######..", ".##....##.", ".#......#.", "##......##", "##......##", ".#......#.",
       ".##....##.", "..######..", "....##...."},
      {"...#.#.#..", ".#..#.#...", "..#.....#.", "#...##.#..", ".#.#..#..#", "#..#..#.#.", "..#.##...#",
       ".#.....#..", "...#.#..#.", "..#.#.#..."},
      {"..........", "..##...##.", ".#########", ".###...###", "..#.....#.", "..#.....#.", "...#...#..",
       "....###...", "....###...", ".........."}};
  for (int p = 0; p < 3; p++)
    for (int y = 0; y < 10; y++)
      for (int x = 0; x < 10; x++)
        EXPECT_EQ(pnl.nav_pic[p + 1][x][y], pictures[p][y][x] == '#' ? 1 : 0) << p + 1 << " " << x << "," << y;
}

TEST(PanelPrimitives, AnglesWrapFully) {
  const int cases[][2] = {{-10, 350}, {370, 10}, {-725, 355}, {1080, 0}, {359, 359}};
  for (const auto& c : cases) EXPECT_EQ(wrap360(c[0]), c[1]) << c[0];
}

TEST_F(Panel, RadioHearsTheNearestStationWithinRange) {
  int vor = -1;
  for (int n = 0; n <= geo.nav_last && vor < 0; n++)
    if (nav_type[n] == 3) vor = n;
  ASSERT_GE(vor, 0);
  rdo.nav_mhz[1] = nav_f1[vor];
  rdo.nav_khz[1] = nav_f2[vor];
  flt.lat = nav_lat[vor] + 0.5f;
  flt.lon = nav_lon[vor];
  flt.h = 0;
  setnav(1);
  EXPECT_EQ(rdo.rec[1], 1);
  EXPECT_EQ(rdo.nav_kind[1], 9);
  EXPECT_EQ(std::strncmp(rdo.ident[1], nav_id[vor], 4), 0);
  flt.lat = nav_lat[vor] + 1.0f;  // beyond 8/9 degree at sea level
  setnav(1);
  EXPECT_EQ(rdo.rec[1], 0);
  flt.h = 30000 * con.fttomtrs;  // 28/9 degree up high
  setnav(1);
  EXPECT_EQ(rdo.rec[1], 1);
}

// The bitmaps the panel draws: sizes, and black where the code erases.
TEST(PanelBitmaps, SizesAndErasedAreas) {
  struct picture {
    int id, w, h;
    std::vector<std::pair<int, int>> black;
  };
  const picture pictures[] = {
      {206, 800, 22, {{373, 6}, {725, 13}, {791, 16}, {500, 10}}},
      {128, 800, 333, {{10, 10}}},
      {129, 629, 333, {{10, 10}}},
      {198, 155, 309, {{10, 159}, {11, 160}, {30, 264}, {100, 255}, {100, 284}}},
      {199, 154, 77, {{70, 29}, {95, 27}, {120, 31}, {20, 15}}},
      {178, 128, 130, {{64, 64}, {64, 10}}},
      {179, 128, 130, {{64, 64}, {20, 64}}},
      {180, 128, 130, {{64, 64}, {64, 30}}},
      {181, 128, 130, {{64, 64}, {49, 103}, {79, 108}}},
      {182, 128, 130, {{64, 64}, {64, 20}}},
      {183, 128, 130, {{64, 64}}},
      {184, 388, 294, {{100, 100}}},
      {185, 100, 100, {{50, 50}, {30, 30}}},
      {191, 100, 27, {{62, 14}}},
      {192, 100, 147, {{50, 50}}},
      {193, 76, 76, {{38, 38}}},
      {194, 58, 15, {{25, 4}}},
      {160, 32, 56, {{15, 39}, {9, 49}, {21, 49}}},
      {163, 16, 64, {{7, 30}}},
  };
  for (const auto& p : pictures) {
    const std::string path = std::string(SUITE_DIR) + "/bitmaps/Aviotra/" + std::to_string(p.id) + ".bmp";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 54u);
    auto u32 = [&](size_t at) { return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24; };
    const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
    EXPECT_EQ(w, p.w) << p.id;
    EXPECT_EQ(h, p.h) << p.id;
    const size_t bits = u32(10), stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
    for (const auto& [x, y] : p.black) {
      const size_t at = bits + static_cast<size_t>(h - 1 - y) * stride + static_cast<size_t>(x);
      ASSERT_LT(at, file.size());
      EXPECT_EQ(file[at], 11) << p.id << " at " << x << "," << y;
    }
    // Only the panel's colours.
    int strays = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        const uint8_t c = file[bits + static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
        if (c < 11 || c > 52) strays++;
      }
    EXPECT_EQ(strays, 0) << p.id;
  }
}

}  // namespace
