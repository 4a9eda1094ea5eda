// The input side: each key of the map reaches its action, every menu id dispatches, the joystick's
// axes, null zone, curve and button slots, force-feedback requests, and the window procedure's
// mouse handling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_con.h"
#include "atc.h"
#include "aut.h"
#include "controls.h"
#include "derived_panel.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "initgen.h"
#include "joystick.h"
#include "keys.h"
#include "menus.h"
#include "msc.h"
#include "plat_box.h"
#include "plat_haptic.h"
#include "plat_joy.h"
#include "plat_menu.h"
#include "plat_msg.h"
#include "pnl.h"
#include "prefs.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "shell.h"
#include "test_support.h"
#include "usr.h"
#include "windows.h"

namespace {

// Most tests drive the simulator through its global structs: they set fields, call one entry point
// and read the fields back. Nothing is passed in or returned, so the state that SetUp lays down is
// part of what each expected value means.
class Input : public testing::Test {
 protected:
  // The order matters. Windows are closed and their messages drained before the structs are
  // zeroed, so whatever closing a window writes into those structs is wiped, and no late message
  // reaches the test. The non-zero values follow the memsets, which would otherwise erase them.
  void SetUp() override {
    start_library_headless();
    drain_messages();
    // Starts at 1 because window 0 is the main window, which the mouse and menu tests below still
    // need.
    for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
    drain_messages();
    declare_settings_windows();
    set_win_params(3, "Area Low Enroute", 400, 494, 8);
    std::memset(&usr, 0, sizeof usr);
    std::memset(&aut, 0, sizeof aut);
    std::memset(&msc, 0, sizeof msc);
    std::memset(&flt, 0, sizeof flt);
    std::memset(&rdo, 0, sizeof rdo);
    std::memset(&atc, 0, sizeof atc);
    std::memset(&pnl, 0, sizeof pnl);
    std::memset(pan_os, 0, sizeof pan_os);
    std::memset(&ctl, 0, sizeof ctl);
    // Unlike the structs above, scn and pln are not cleared whole. Fields not set here keep what
    // an earlier test left in them, so a test that changes another one must have it reset here
    // too.
    scn.lamp = 0;
    pln.supptype = 0;
    pln.is_heli = 0;
    pln.bitchinbettyEQ = 0;
    // The held-trim test works from this travel: 0.05 s x 0.5 x 0.1 moves the trim 0.0025 a read.
    pln.hstbtrimmax = 0.5f;
    // Lies between the two weights of the overweight test: 2000 must warn and 500 must not.
    pln.m_max = 1000;
    // Two piston engines on fixed levers, flaps, a speedbrake and retractable gear.
    pln.entype = 1;
    pln.numen = 2;
    pln.collectEQ = 0;
    pln.revthrustEQ = 0;
    pln.burnerinc = 0;
    pln.varpitchEQ = 0;
    pln.flapEQ = 1;
    pln.sbrkEQ = 1;
    pln.autosbrkEQ = 0;
    pln.retractEQ = 1;
    // Everything starts working; the reliability test sets the entries to 0 itself to see which
    // ones come back.
    for (int& w : fal.works) w = 1;
    fal.hyd_press = 1;
    msc.dt = 0.05f;
    // The forward view. The q and e cases, and the release of a held view button, count on
    // starting from here.
    usr.view_code = 601;
    // The value that MACIBM_initjoy leaves when it finds no stick; Stick::attach replaces it.
    usr.joy_kind = -1;
    // The ratio multiplies the curved stick value, so the zero left by the memset would flatten
    // the readings to nothing.
    usr.joy_ratio[0] = usr.joy_ratio[1] = usr.joy_ratio[2] = 1;
    usr.force_rat = 1;
    // The number falls as the throttle opens: F2 takes it below 563, while F1 takes 530 to 532.
    pnl.han_thro[0] = 563;
    // Flap detents are 18 apart: from 446 the key 2 gives 464, and from the last one, 500, the key
    // 1 gives 482.
    pnl.han_flap = 446;
    pnl.han_sbrk = 463;
    pnl.han_slat = 463;
    rdo.com_mhz[0] = 120;
    rdo.nav_mhz[1] = 110;
    // The scripted stick and the recorded force calls live outside the structs, so they need their
    // own reset. The start-up test counts exactly three recorded calls and would fail on
    // leftovers.
    plat_joy_script_attach(0, false);
    plat_ff_clear_recorded();
  }
  // Cleans up again after the test, so that open windows and a scripted stick do not pass to a
  // test that does not use this fixture.
  void TearDown() override {
    for (int index = 1; index < SIM_WINDOWS; index++) MACIBM_killwind(index);
    drain_messages();
    plat_joy_script_attach(0, false);
  }
};

// A key press as the window system gives it.
void press(unsigned vkey, bool shift = false) { translate_key(vkey, shift ? 1 : 0); }

// One row of the key table. An empty before means that the state from SetUp is enough; effect
// reads the globals after the press and says whether the action happened.
struct keycase {
  const char* name;
  unsigned vkey;
  bool shift;
  std::function<void()> before;
  std::function<bool()> effect;
};

// Takes WithParamInterface and not TestWithParam, because Input already derives from testing::Test
// and a second Test base would make the class ambiguous.
class KeyMap : public Input, public testing::WithParamInterface<keycase> {};

TEST_P(KeyMap, ReachesItsAction) {
  const keycase& c = GetParam();
  // A nullptr in the table becomes an empty std::function, and calling one throws.
  if (c.before) c.before();
  press(c.vkey, c.shift);
  EXPECT_TRUE(c.effect()) << c.name;
}

// Rows are numbered by position in the test names, so one put in the middle renumbers those after
// it; the name text appears on failure. Some rows pin limits: roll 0.95 + 0.1 stops at 1, the
// right arrow takes 0 - 0.05 round to about 6.23, and a transponder digit goes from 0 down to 7.
// Others pin what must stay put, such as pitch under keypad 5.
const keycase KEY_CASES[] = {
    {"F2 raises the throttles", VK_F2, false, nullptr, [] { return pnl.han_thro[0] < 563 && flt.throttle_req[0] > 0; }},
    {"F1 lowers them", VK_F1, false, [] { pnl.han_thro[0] = 530; },
     [] { return pnl.han_thro[0] == 532; }},
    {"Shift+F1 without the quadrant option does nothing", VK_F1, true, [] { pnl.han_thro[0] = 530; },
     [] { return pnl.han_thro[0] == 530; }},
    {"F3 does nothing", VK_F3, false, [] { pnl.han_thro[0] = 530; }, [] { return pnl.han_thro[0] == 530; }},
    {"keypad 2 pitches up", VK_NUMPAD2, false, nullptr, [] { return std::fabs(usr.yoke_ptch - 0.05f) < 1e-6f; }},
    {"keypad 8 pitches down", VK_NUMPAD8, false, nullptr, [] { return std::fabs(usr.yoke_ptch + 0.05f) < 1e-6f; }},
    {"keypad 4 rolls left", VK_NUMPAD4, false, nullptr, [] { return std::fabs(usr.yoke_roll + 0.1f) < 1e-6f; }},
    {"keypad 6 rolls right", VK_NUMPAD6, false, nullptr, [] { return std::fabs(usr.yoke_roll - 0.1f) < 1e-6f; }},
    {"keypad 1 yaws left", VK_NUMPAD1, false, nullptr, [] { return std::fabs(usr.yoke_hdng + 0.1f) < 1e-6f; }},
    {"keypad 3 yaws right", VK_NUMPAD3, false, nullptr, [] { return std::fabs(usr.yoke_hdng - 0.1f) < 1e-6f; }},
    {"keypad 5 centres roll and yaw, not pitch", VK_NUMPAD5, false,
     [] { usr.yoke_ptch = usr.yoke_roll = usr.yoke_hdng = 0.5f; },
     [] { return usr.yoke_roll == 0 && usr.yoke_hdng == 0 && usr.yoke_ptch == 0.5f; }},
    {"keypad yoke stops at full", VK_NUMPAD6, false, [] { usr.yoke_roll = 0.95f; }, [] { return usr.yoke_roll == 1; }},
    {"left arrow turns the free view", VK_LEFT, false, nullptr, [] { return std::fabs(msc.free_psi - 0.05f) < 1e-6f; }},
    {"right arrow wraps", VK_RIGHT, false, nullptr, [] { return msc.free_psi > 6.2f; }},
    {"up arrow", VK_UP, false, nullptr, [] { return std::fabs(msc.free_the - 0.05f) < 1e-6f; }},
    {"down arrow stops at level", VK_DOWN, false, nullptr, [] { return msc.free_the == 0; }},
    {"w forwards", 'W', false, [] { usr.view_code = 612; }, [] { return usr.view_code == 601; }},
    {"s down 4", 'S', false, nullptr, [] { return usr.view_code == 602; }},
    {"x down 8", 'X', false, nullptr, [] { return usr.view_code == 603; }},
    {"z backwards", 'Z', false, nullptr, [] { return usr.view_code == 612 && usr.panel_hidden; }},
    {"a chase keeps the panel", 'A', false, nullptr, [] { return usr.view_code == 619 && !usr.panel_hidden; }},
    {"| free", VK_OEM_5, true, nullptr, [] { return usr.view_code == 621; }},
    {"f above 10", 'F', false, nullptr, [] { return usr.view_code == 623; }},
    {"r above 40", 'R', false, nullptr, [] { return usr.view_code == 622; }},
    {"_ full screen with HUD", VK_OEM_MINUS, true, nullptr, [] { return usr.view_code == 625; }},
    {"+ full screen without HUD", VK_OEM_PLUS, true, nullptr, [] { return usr.view_code == 626; }},
    {"v satellite", 'V', false, nullptr, [] { return usr.view_code == 614 && usr.panel_hidden; }},
    {"t tower", 'T', false, nullptr, [] { return usr.view_code == 615; }},
    {"# on runway", '3', true, nullptr, [] { return usr.view_code == 616; }},
    {"End is #", VK_END, false, nullptr, [] { return usr.view_code == 616; }},
    {"@ spot view 20 m east", '2', true, [] { flt.loc_x = 100; }, [] { return usr.view_code == 617 && msc.spot_eye_x == 120; }},
    {"c circling", 'C', false, nullptr, [] { return usr.view_code == 620; }},
    {"d the low-enroute chart", 'D', false, nullptr, [] { return mnw.up[3] && msc.chart_map == 503; }},
    {"q from forwards to left 45", 'Q', false, nullptr, [] { return usr.view_code == 605; }},
    {"q steps on to left 90", 'Q', false, [] { usr.view_code = 605; }, [] { return usr.view_code == 607; }},
    {"q from right 45 to forwards", 'Q', false, [] { usr.view_code = 606; }, [] { return usr.view_code == 601; }},
    {"e from forwards to right 45", 'E', false, nullptr, [] { return usr.view_code == 606; }},
    {"e from backwards to left 135", 'E', false, [] { usr.view_code = 612; }, [] { return usr.view_code == 609; }},
    {", light amplification", VK_OEM_COMMA, false, nullptr, [] { return scn.lamp == 1; }},
    {", also in the replay view", VK_OEM_COMMA, false, [] { usr.view_code = 999; }, [] { return scn.lamp == 1; }},
    {"w does nothing in the replay view", 'W', false, [] { usr.view_code = 999; }, [] { return usr.view_code == 999; }},
    {"space shows the ATC options", VK_SPACE, false, nullptr, [] { return atc.list_shown == 1 && atc.page == 5; }},
    {"space fires the catapult", VK_SPACE, false, [] { flt.cat_state = 27; },
     [] { return flt.cat_state == 28 && atc.list_shown == 0; }},
    {"! autopilot off", '1', true, [] { aut.alt = aut.nav1 = aut.spd = 1; },
     [] { return !aut.hdg && !aut.nav1 && !aut.nav2 && !aut.alt && !aut.vvi && !aut.gls && !aut.spd; }},
    {"Page Up is !", VK_PRIOR, false, [] { aut.gls = 1; }, [] { return !aut.gls && !aut.hdg; }},
    {"$ heading mode", '4', true, nullptr, [] { return aut.hdg == 1; }},
    {"Home is $", VK_HOME, false, [] { aut.nav2 = 1; }, [] { return aut.hdg == 1 && aut.nav2 == 0; }},
    {"% NAV1 mode", '5', true, nullptr, [] { return aut.nav1 == 1; }},
    {"^ NAV2 mode", '6', true, nullptr, [] { return aut.nav2 == 1; }},
    {"& altitude hold", '7', true, nullptr, [] { return aut.alt == 1; }},
    {"* glideslope", '8', true, [] { aut.alt = 1; }, [] { return aut.gls == 1 && aut.alt == 0; }},
    {"2 flaps down a detent", '2', false, nullptr, [] { return pnl.han_flap == 464 && flt.flap_req > 0; }},
    {"2 at the last detent stays", '2', false, [] { pnl.han_flap = 500; }, [] { return pnl.han_flap == 500; }},
    {"1 flaps up a detent", '1', false, [] { pnl.han_flap = 500; }, [] { return pnl.han_flap == 482; }},
    {"6 speed brake out", '6', false, nullptr, [] { return pnl.han_sbrk == 473 && flt.speedbrake == 1; }},
    {"7 aileron trim left", '7', false, nullptr, [] { return flt.ail_trim < 0; }},
    {"8 aileron trim right", '8', false, nullptr, [] { return flt.ail_trim > 0; }},
    {"9 rudder trim left", '9', false, nullptr, [] { return flt.rud_trim < 0; }},
    {"0 rudder trim right", '0', false, nullptr, [] { return flt.rud_trim > 0; }},
    {"[ trim nose down", VK_OEM_4, false, nullptr, [] { return flt.stab_trim < 0; }},
    {"] trim nose up", VK_OEM_6, false, nullptr, [] { return flt.stab_trim > 0; }},
    {"g gear", 'G', false, [] { usr.gear_handle = 1; }, [] { return usr.gear_handle == 0; }},
    {"keypad 7 is g", VK_NUMPAD7, false, [] { usr.gear_handle = 1; }, [] { return usr.gear_handle == 0; }},
    {"b brakes", 'B', false, nullptr, [] { return usr.brakes == 1; }},
    {"p pause", 'P', false, nullptr, [] { return msc.paused == 1; }},
    {"Q COM1 down with a course indicator", 'Q', true, [] { pln.supptype = 1; }, [] { return rdo.com_mhz[0] == 119; }},
    {"W COM1 up", 'W', true, [] { pln.supptype = 7; }, [] { return rdo.com_mhz[0] == 121; }},
    {"Q COM1 needs the course indicator", 'Q', true, nullptr, [] { return rdo.com_mhz[0] == 120; }},
    {"G NAV2 down", 'G', true, nullptr, [] { return rdo.nav_mhz[1] == 109; }},
    {"K NAV2 hundredths up by 5", 'K', true, nullptr, [] { return rdo.nav_khz[1] == 5; }},
    {"Z transponder digit wraps", 'Z', true, nullptr, [] { return rdo.xpdr_dig[0] == 7; }},
    {"/ re-centres the stick", VK_OEM_2, false, [] { usr.ctr_ptch = 0.3f; }, [] { return usr.ctr_ptch == 0; }},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyMap, testing::ValuesIn(KEY_CASES));

// With the quadrant option on, Shift picks the second engine and the plain key the first. A press
// moves a lever by 2, so from 530 one goes to 528 and the other to 532. The table above holds the
// opposite case, where Shift+F1 without the option leaves the lever alone.
TEST_F(Input, QuadrantKeysMoveEachEngine) {
  usr.quadrant_keys = 1;
  pan_os[6] = 646;
  pan_os[7] = 660;
  pnl.han_thro[0] = pnl.han_thro[1] = 530;
  press(VK_F2, true);  // engine 2 up
  EXPECT_EQ(pnl.han_thro[0], 530);
  EXPECT_EQ(pnl.han_thro[1], 528);
  press(VK_F1);  // engine 1 down
  EXPECT_EQ(pnl.han_thro[0], 532);
}

struct menucase {
  int id;
  std::function<bool()> effect;
};

class MenuIds : public Input, public testing::WithParamInterface<menucase> {};

TEST_P(MenuIds, Dispatch) {
  const menucase& c = GetParam();
  handlemenu(c.id);
  EXPECT_TRUE(c.effect()) << c.id;
}

// True when window index is up and the others from 1 on are down. Window 0 is not looked at.
// Comparing both sides as bools lets any non-zero flag count as up.
bool up_only(int index) {
  for (int w = 1; w < SIM_WINDOWS; w++)
    if ((mnw.up[w] != 0) != (w == index)) return false;
  return true;
}

// Built by a function because whole ranges of ids share one rule. The lambdas run long after the
// loops have ended, so they capture their values by copy; a captured reference would dangle.
std::vector<menucase> menu_cases() {
  std::vector<menucase> cases;
  // Pairs of menu id and the window it must open. Two ids may share a window: 313 and 508 both
  // open window 4.
  const int window_of[][2] = {{309, 1},  {310, 2},  {313, 4},  {314, 5},  {322, 6},  {325, 7},  {401, 8},
                              {403, 9},  {405, 10}, {406, 11}, {407, 12}, {408, 13}, {410, 14}, {411, 15},
                              {413, 16}, {414, 17}, {416, 18}, {417, 19}, {418, 20}, {420, 21}, {422, 22},
                              {507, 25}, {508, 4}};
  for (const auto& w : window_of) {
    const int index = w[1];
    cases.push_back({w[0], [index] { return up_only(index); }});
  }
  // The charts share window 3, so the window being up proves little by itself; chart_map tells
  // which chart was asked for. 311 gives the same chart as 503, and 312 the same as 504.
  cases.push_back({311, [] { return up_only(3) && msc.chart_map == 503; }});
  cases.push_back({312, [] { return up_only(3) && msc.chart_map == 504; }});
  for (int id = 503; id <= 505; id++) cases.push_back({id, [id] { return up_only(3) && msc.chart_map == id; }});
  for (int id = 601; id <= 626; id++) {
    // Five ids of the range get no case, which leaves 21 views.
    if (id == 604 || id == 611 || id == 613 || id == 618 || id == 624) continue;
    // The forward views 601 to 603 and the chase view 619 keep the panel; the rest must hide it,
    // so 605 expects panel_hidden 1.
    const bool panel = id <= 603 || id == 619;
    cases.push_back({id, [id, panel] { return usr.view_code == id && usr.panel_hidden == (panel ? 0 : 1); }});
  }
  // Asks for no more than that the command returns.
  cases.push_back({628, [] { return true; }});
  cases.push_back({631, [] { return scn.lamp == 1; }});
  cases.push_back({711, [] { return msc.note_time == 1; }});
  cases.push_back({701, [] { return usr.dump_req == 1; }});
  // An id that belongs to no command must leave the view where SetUp put it.
  cases.push_back({1200, [] { return usr.view_code == 601; }});  // no command
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuIds, testing::ValuesIn(menu_cases()));

TEST_F(Input, EveryCommandClosesTheSettingsWindowsFirst) {
  handlemenu(413);
  // Stops here if the window never opened, since finding it closed afterwards would then mean
  // nothing.
  ASSERT_TRUE(mnw.up[16]);
  handlemenu(602);
  EXPECT_FALSE(mnw.up[16]);
  EXPECT_EQ(usr.view_code, 602);
}

TEST_F(Input, AlertsOfTheCommands) {
  struct {
    int id;
    int boxes;
  } cases[] = {{501, 1}, {701, 1}, {705, 1}, {706, 1}, {707, 1}, {708, 1}, {709, 1}};
  for (const auto& c : cases) {
    // An entry of -1 names nothing to record, so command 501 has an empty list and must alert
    // instead of opening the record window. SetUp does not run between these commands, hence the
    // refill on each pass.
    for (int& g : usr.graf_list) g = -1;
    // The box counter runs on through the whole program, so the tests compare differences and not
    // totals.
    const int before = plat_box_count();
    handlemenu(c.id);
    EXPECT_EQ(plat_box_count() - before, c.boxes) << c.id;
  }
  EXPECT_FALSE(mnw.up[23]);  // nothing to graph: the record window stays shut
}

// The stick.

struct curvecase {
  // The null zone is taken off the size of the input, the rest is raised to 1.5 and the sign put
  // back. With a zone of 0.01, an input of 0.005 gives 0 and -1 gives -0.99^1.5, about -0.985. The
  // result is not stretched back, so full deflection stays short of 1.
  float in, nz, out;
};

// Needs none of the simulator's state, so it does not derive from Input.
class CurveJoy : public testing::TestWithParam<curvecase> {};

TEST_P(CurveJoy, TakesTheNullZoneAndCurves) {
  float v = GetParam().in;
  EXPECT_NEAR(curve_joy(&v, GetParam().nz), GetParam().out, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, CurveJoy,
                         testing::Values(curvecase{0.005f, 0.01f, 0}, curvecase{-0.005f, 0.01f, 0},
                                         curvecase{1, 0.01f, std::pow(0.99f, 1.5f)},
                                         curvecase{-1, 0.01f, -std::pow(0.99f, 1.5f)},
                                         curvecase{0.5f, 0, std::pow(0.5f, 1.5f)}, curvecase{0, 0.01f, 0}));

class Stick : public Input {
 protected:
  // Plugs in a scripted stick with the given position and marks it as known, which stands in for
  // MACIBM_initjoy. It can be called again within a test to replace the position.
  void attach(plat_joy_state s) {
    plat_joy_script_attach(0, true);
    plat_joy_script_set(0, s);
    usr.joy_kind = 5;
  }
  float p = 0, r = 0, h = 0, t = 0;
};

TEST_F(Stick, CentredStickReadsNothingAndFullLeftReadsOne) {
  attach(plat_joy_centred());
  MACIBM_getjoy(&p, &r, &h, &t, 1, 0, 0);
  EXPECT_NEAR(p, 0, 1e-4f);
  EXPECT_NEAR(r, 0, 1e-4f);
  EXPECT_NEAR(h, 0, 1e-4f);
  plat_joy_state s = plat_joy_centred();
  // The axis is centred at 32767 and 0 is one end, so the reading is 32767 / 32767 = 1.
  s.x = 0;
  attach(s);
  MACIBM_getjoy(&p, &r, &h, &t, 1, 0, 0);
  EXPECT_FLOAT_EQ(r, 1);
}

// Pins the order of the steps. Pitch is curved first and scaled after: 0.5 x 0.99^1.5 is about
// 0.49, where scaling first would give about 0.34. The yoke's roll is added before the curve, so
// 0.25 comes out as 0.25^1.5 = 0.125.
TEST_F(Stick, NullZoneSensitivityAndYokeOffsets) {
  plat_joy_state s = plat_joy_centred();
  s.y = 0;  // full forward: pitch +1
  attach(s);
  usr.nullzone[0] = 0.01f;
  usr.joy_ratio[0] = 0.5f;
  usr.yoke_roll = 0.25f;
  MACIBM_getjoy(&p, &r, &h, &t, 0, 0, 1);
  EXPECT_NEAR(p, 0.5f * std::pow(0.99f, 1.5f), 1e-4f);
  EXPECT_NEAR(r, std::pow(0.25f, 1.5f), 1e-3f);
}

TEST_F(Stick, CalibrationMeasuresTheCentres) {
  plat_joy_state s = plat_joy_centred();
  // 3277 / 32767 is 0.1. The calibration must store this offset as the centre, and the next read
  // takes it off again and gives 0.
  s.x = 32767 - 3277;  // roll 0.1
  attach(s);
  cal_stick();
  EXPECT_NEAR(usr.ctr_roll, 0.1f, 1e-3f);
  MACIBM_getjoy(&p, &r, &h, &t, 0, 0, 0);
  EXPECT_NEAR(r, 0, 1e-3f);
}

TEST_F(Stick, ButtonSlots) {
  // Left unset on purpose of the check: the zeros expected below have to be written by
  // fill_button_slots.
  int slots[JOY_SLOTS];
  fill_button_slots(0b11, PLAT_JOY_HAT_CENTRED, slots);
  EXPECT_EQ(slots[4] + slots[5], 0);  // buttons 1 and 2 together fire neither
  fill_button_slots(0b1, 4500, slots);
  EXPECT_EQ(slots[0] + slots[1] + slots[2] + slots[3], 0);  // a diagonal hat fires none
  EXPECT_EQ(slots[4], 1);
  // Slots 0 to 3 belong to the hat and button n has slot n + 3, so bit 11, the twelfth button,
  // lands in slot 15. The hat angle is in hundredths of a degree: 27000 is 270 degrees and gives
  // slot 2.
  fill_button_slots(1u << 11, 27000, slots);
  EXPECT_EQ(slots[15], 1);
  EXPECT_EQ(slots[2], 1);
}

TEST_F(Stick, HeldViewButtonShowsItsViewAndReturnsOnRelease) {
  // Slot 4 is the first button; the value is the action given to it, here the left 90 view.
  usr.joy_use[4] = 11;
  plat_joy_state s = plat_joy_centred();
  s.buttons = 1;
  attach(s);
  MACIBM_getjoy(&p, &r, &h, &t, 0, 1, 1);
  EXPECT_EQ(usr.view_code, 607);
  // The stick stays attached and only the button changes, so the second read sees a release and
  // not an unplugged stick.
  s.buttons = 0;
  plat_joy_script_set(0, s);
  MACIBM_getjoy(&p, &r, &h, &t, 0, 1, 1);
  EXPECT_EQ(usr.view_code, 601);
}

TEST_F(Stick, HeldTrimButtonActsEveryRead) {
  usr.joy_use[8] = 1;  // button 5: trim nose up
  plat_joy_state s = plat_joy_centred();
  s.buttons = 1u << 4;
  attach(s);
  // Each read adds 0.0025, so three give 0.0075. An action that fired just on the press would stop
  // at 0.0025.
  for (int k = 0; k < 3; k++) MACIBM_getjoy(&p, &r, &h, &t, 0, 1, 1);
  // The wheel turns the trim a tenth of its travel per second of simulated time.
  EXPECT_NEAR(flt.stab_trim, 3 * msc.dt * pln.hstbtrimmax * 0.1f, 1e-5f);
}

TEST_F(Stick, PulledOutStickCentresClearsButtonsAndAlertsOnce) {
  plat_joy_state s = plat_joy_centred();
  s.x = 0;
  s.buttons = 1;
  attach(s);
  MACIBM_getjoy(&p, &r, &h, &t, 0, 0, 0);
  // Proves that the stick was being read, so that the zero after the unplugging is a change.
  ASSERT_GT(r, 0.9f);
  plat_joy_script_attach(0, false);
  const int before = plat_box_count();
  MACIBM_getjoy(&p, &r, &h, &t, 0, 0, 0);
  // The second read without a stick must add no box: the alert belongs to the loss, not to each
  // read.
  MACIBM_getjoy(&p, &r, &h, &t, 0, 0, 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(n_button_pressed[4], 0);
  EXPECT_EQ(plat_box_count() - before, 1);
}

TEST_F(Stick, StartWithAndWithoutAStick) {
  attach(plat_joy_centred());
  EXPECT_EQ(MACIBM_initjoy(), 1);
  EXPECT_EQ(usr.joy_kind, 5);
  const auto& calls = plat_ff_recorded();
  // Must be an ASSERT, since indexing a shorter list below would run past its end.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_STREQ(calls[0].name, "SetJoystickPort");
  EXPECT_EQ(calls[0].a1, 1);
  EXPECT_STREQ(calls[1].name, "InitStick");
  EXPECT_STREQ(calls[2].name, "EnableForces");
  plat_joy_script_attach(0, false);
  const int before = plat_box_count();
  EXPECT_EQ(MACIBM_initjoy(), 0);
  EXPECT_EQ(usr.joy_kind, -1);
  EXPECT_EQ(plat_box_count() - before, 1);
  cal_stick();
  EXPECT_EQ(usr.ctr_roll, 0);
}

// Inputs on the first two lines, and the recorded call expected from them on the last two. A null
// name means that no call may be recorded.
struct forcecase {
  float rat;
  int type, a1, a2, a3;
  const char* name;
  int c1, c2, c3;
};

class ForceCall : public Input, public testing::WithParamInterface<forcecase> {};

TEST_P(ForceCall, LimitsAndScales) {
  const forcecase& c = GetParam();
  usr.force_rat = c.rat;
  forcecall(c.type, c.a1, c.a2, c.a3);
  const auto& calls = plat_ff_recorded();
  // Returns before back(), which is undefined on an empty list.
  if (!c.name) {
    EXPECT_TRUE(calls.empty());
    return;
  }
  ASSERT_FALSE(calls.empty());
  EXPECT_STREQ(calls.back().name, c.name);
  EXPECT_EQ(calls.back().a1, c.c1);
  EXPECT_EQ(calls.back().a2, c.c2);
  EXPECT_EQ(calls.back().a3, c.c3);
}

// Strength is multiplied by the ratio and then held to 100: 60 x 2 gives 100, and 1 x 0.5 is cut
// to 0. The vibration's last value is not scaled but held to 50, so 70 gives 50. A jolt's
// direction wraps into a circle, -10 to 350 and 400 to 40, and its length stops at 2500.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceCall,
    testing::Values(forcecase{0.5f, 17, 1, 10, 0, "XVibration", 0, 0, 10},
                    forcecase{2.0f, 17, 60, 70, 0, "XVibration", 100, 100, 50},
                    forcecase{1.0f, 18, 100, 10, 0, "YVibration", 100, 100, 10},
                    forcecase{1.0f, 16, -300, 50, 80, "YSpring", 50, 80, 80},
                    forcecase{1.5f, 16, 0, 0, 80, "YSpring", 0, 100, 100},
                    forcecase{1.0f, 23, 100, -10, 3000, "Jolt", 100, 350, 2500},
                    forcecase{1.0f, 23, 100, 400, 250, "Jolt", 100, 40, 250},
                    forcecase{1.0f, 21, 150, 0, 0, "Buffeting", 100, 0, 0},
                    forcecase{1.0f, 19, 0, 0, 0, "XVibrationClear", 0, 0, 0},
                    forcecase{1.0f, 20, 0, 0, 0, "YVibrationClear", 0, 0, 0},
                    forcecase{1.0f, 22, 0, 0, 0, "BuffetingClear", 0, 0, 0},
                    forcecase{1.0f, 24, 0, 0, 0, "ClearForces", 0, 0, 0},
                    forcecase{1.0f, 99, 1, 1, 1, nullptr, 0, 0, 0}));

// The controls.

TEST_F(Input, VerticalModeEngagedAtRestFliesNoNaN) {
  aut.alt = 1;
  aut.vvi_des = 2;
  aut.alt_des = 300;
  flt.v = 0;
  control();
  // isfinite refuses infinity as well as NaN. The trim is carried from step to step, so one bad
  // value would stay in it.
  EXPECT_TRUE(std::isfinite(flt.stab_trim));
  EXPECT_TRUE(std::isfinite(usr.elev_con));
}

TEST_F(Input, TouchdownDeploysTheArmedSpeedbrakeOnceAndDropsTheAutopilot) {
  pln.autosbrkEQ = 1;
  // -1 is armed and 2 is what the touchdown makes of it.
  flt.speedbrake = -1;
  aut.hdg = aut.alt = 1;
  flt.on_ground = 1;
  control();
  EXPECT_EQ(flt.speedbrake, 2);
  EXPECT_FALSE(aut.hdg || aut.alt);
  // Stowed by hand while still on the ground: the next step must leave it alone, because the
  // deployment answers the arming and not the ground contact itself.
  flt.speedbrake = 0;
  control();
  EXPECT_EQ(flt.speedbrake, 0);
}

// Without pedals a helicopter in the air yaws by itself. A steady yaw moment (the rotor's torque
// above the hover's collective) stops the turn only once the nose is off: from then on the yaw rate
// is zero, so a law on the rate alone gives no pedal and the heading lost stays lost. The hover
// answers the heading lost since lift-off too, within bounds, and takes a new start's heading afresh.
TEST_F(Input, TheHelicoptersAutomaticYawHoldsTheHeadingItLiftedOffWith) {
  pln.is_heli = 1;
  msc.vref = 25;
  flt.on_ground = 0;
  // Each call runs one control step and moves the held heading's memory on, so the checks below
  // depend on their order.
  const auto pedal_at = [](float psi, float rate = 0) {
    flt.psi = psi;
    flt.R = rate;
    control();
    return usr.joy_hdng;
  };
  EXPECT_FLOAT_EQ(pedal_at(70), 0) << "the heading at lift-off is the one held";
  // The law gives 0.04 of pedal per degree off and 0.02 per unit of rate, both against the turn:
  // 10 degrees give -0.4, and a rate of 1 makes it -0.42.
  EXPECT_NEAR(pedal_at(80), -0.4f, 1e-4f) << "10 degrees right of it, not turning: left pedal";
  EXPECT_NEAR(pedal_at(80, 1), -0.42f, 1e-4f) << "and the rate on top";
  EXPECT_NEAR(pedal_at(65), 0.2f, 1e-4f);
  // The error is held to 15 degrees, and 15 x 0.04 is 0.6. The held heading is pulled along to 120
  // - 15 = 105, which is why 105 needs no pedal on the next line.
  EXPECT_NEAR(pedal_at(120), -0.6f, 1e-4f) << "50 degrees off answers 15";
  EXPECT_NEAR(pedal_at(105), 0, 1e-4f) << "the held heading was drawn after the nose";

  // A step on the ground lets go of the old heading, so the first step in the air takes 355. The
  // step to 5 is then 10 degrees to the right through north, not 350 to the left.
  flt.on_ground = 1;
  pedal_at(350);
  flt.on_ground = 0;
  EXPECT_FLOAT_EQ(pedal_at(355), 0) << "a new lift-off holds its own heading";
  EXPECT_NEAR(pedal_at(5), -0.4f, 1e-4f) << "across north";

  // Signals a new start. Without it, 200 would be far to the left of the held 355 and would answer
  // with the full 0.6.
  flight_memory_resets++;
  EXPECT_FLOAT_EQ(pedal_at(200), 0) << "a new start in the air";

  // Turns vref into knots, so that the speed stands exactly at vref.
  flt.kias = msc.vref / con.ktstomsc;
  // Turns from 200 to 249.5 in half-degree steps, then holds 250 for 40 steps, 2 s at this dt.
  // Back in the hover, a heading still held near 200 would give -0.6; the tolerance of 0.01 allows
  // a quarter of a degree.
  for (int frame = 0; frame < 100; frame++) pedal_at(200 + frame * 0.5f, 10);
  for (int frame = 0; frame < 40; frame++) pedal_at(250);
  flt.kias = 0;
  EXPECT_NEAR(pedal_at(250), 0, 0.01f) << "in forward flight the held heading follows the nose";

  // 300 is 50 degrees from the heading just held, so the automatic yaw would give -0.6 if it still
  // ran.
  usr.nwheel_steer = 1;
  EXPECT_FLOAT_EQ(pedal_at(300), 0) << "with rudder pedals the pilot yaws, and the pedals are centred";
}

TEST_F(Input, MouseYokeFollowsThePointer) {
  msc.mouse_flight = 1;
  msc.mx = 500;
  msc.my = 227;
  control();
  EXPECT_FLOAT_EQ(usr.yoke_roll, 1);
  EXPECT_FLOAT_EQ(usr.yoke_ptch, 1);
  EXPECT_FLOAT_EQ(usr.joy_roll, 1);
}

// The window procedure.

TEST_F(Input, MousePositionsOutsideTheWindowAreHeldAtItsEdge) {
  // The message packs y in the high 16 bits and x in the low 16, both signed. Read as unsigned,
  // 0xFFFB would be 65531 and be held at the right edge instead of the left.
  const intptr_t outside = static_cast<intptr_t>((static_cast<uint32_t>(9000) << 16) | 0xFFFBu);  // x -5
  handle_IBM_win(mnw.wind[0], MSG_MOUSEMOVE, 0, outside);
  EXPECT_EQ(msc.mx, 0);
  EXPECT_EQ(msc.my, mnw.dy[0] - 1);
}

// The keypad flies whatever NumLock says: with it off the desktop reports keypad 8 as an arrow,
// which must not turn the free view instead.
TEST_F(Input, Keypad8WithNumLockOnAndOffGivesTheSameYokeMove) {
  for (bool numlock : {true, false}) {
    usr.yoke_ptch = 0;
    // Starts off the stop at level, so that an arrow key in either direction would show.
    msc.free_the = 0.5f;
    // Enters at the platform's side and passes through the message queue, unlike press(), because
    // what NumLock changes happens before translate_key.
    plat_inject_keypad_digit(8, numlock);
    drain_messages();
    EXPECT_FLOAT_EQ(usr.yoke_ptch, -0.05f) << (numlock ? "NumLock on" : "NumLock off");
    EXPECT_FLOAT_EQ(msc.free_the, 0.5f) << (numlock ? "NumLock on" : "NumLock off");
  }
}

// A click on "Location", one Escape, and the next key reaches the flight.
TEST_F(Input, OneEscapeClosesAMenuAndTheNextKeyReachesTheFlight) {
  const int location[] = {1};
  // Asks the menu where the title lies instead of fixing pixels; an empty rectangle would leave
  // nothing to click, hence the ASSERT.
  const plat_rect title = plat_menu_item_rect(mnw.wind[0], location, 1);
  ASSERT_GT(title.right, title.left);
  const int x = (title.left + title.right) / 2, y = (title.top + title.bottom) / 2;
  plat_inject_mouse(MSG_LBUTTONDOWN, x, y);
  plat_inject_mouse(MSG_LBUTTONUP, x, y);
  plat_inject_key(VK_ESCAPE, false);
  // The messages wait in order until the drain. If one Escape left the menu open, the menu would
  // take this key and the brakes would stay off.
  plat_inject_key('B', false);
  drain_messages();
  EXPECT_EQ(usr.brakes, 1);
}

// The click is handed straight to window 0 while window 8 is up. It must start no drag, work no
// control and leave the settings window open.
TEST_F(Input, ClickOnTheMainWindowUnderASettingsWindowDoesNothing) {
  handlemenu(401);
  ASSERT_TRUE(mnw.up[8]);
  msc.mx = 494;
  msc.my = 560;
  handlewindowclick(0);
  EXPECT_EQ(mnw.dragging_index, 0);
  EXPECT_EQ(usr.brakes, 0);
  EXPECT_TRUE(mnw.up[8]);
}

TEST_F(Input, HeldClickOnAClosedWindowRepeatsNothing) {
  // SetUp has closed window 3, so the held click points at a window that is gone; the repeat must
  // drop the click.
  mnw.dragging_index = 3;
  msc.mousedown = 1;
  msc.hold_time = 1;
  repeat_held_click();
  EXPECT_EQ(msc.mousedown, 0);
}

TEST_F(Input, ClosingTheWeightWindowsWarnsOfOverweight) {
  flt.weight = 2000;
  const int before = plat_box_count();
  // Either weight window checks on closing, so the two give two boxes; the later close at 500 must
  // leave the count at 2.
  process_zap(16);
  process_zap(17);
  EXPECT_EQ(plat_box_count() - before, 2);
  flt.weight = 500;
  process_zap(16);
  EXPECT_EQ(plat_box_count() - before, 2);
}

TEST_F(Input, ClosingTheReliabilityWindowsRepairs) {
  for (int& w : fal.works) w = 0;
  usr.gear_time[1] = 50;
  process_zap(19);
  // The two windows repair different entries: closing 19 mends 8 and must not touch 9, while
  // closing 20 mends 41 and clears the gear time as well.
  EXPECT_EQ(fal.works[8], 1);
  EXPECT_EQ(fal.works[9], 0);
  process_zap(20);
  EXPECT_EQ(fal.works[41], 1);
  EXPECT_EQ(usr.gear_time[1], 0);
}

TEST_F(Input, LoadSituationStopsAfterAFileThatCannotBeOpened) {
  const int before = plat_box_count();
  // Returns 0 after one alert; carrying on to read a file that never opened could raise more.
  EXPECT_EQ(load_situation_file("/nonexistent/folder/nothing.sit"), 0);
  EXPECT_EQ(plat_box_count() - before, 1);
}

}  // namespace
