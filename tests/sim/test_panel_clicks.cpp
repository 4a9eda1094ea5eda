// The panel's controls over the sample trainer at KSBD: clicks on each radio knob half, the radio
// bands' wrap, the paint pass that changes nothing, the levers dragged (the flight model follows
// the throttle), every lever id with its engine, the indicators and radio windows as drawn, and
// the GPS selector over the sample database.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "aut.h"
#include "derived_panel.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "panel_fixture.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "usr.h"
#include "windows.h"

namespace {

// Starts every test from the same trainer, radio settings and released mouse, so that expected
// values can be written as plain numbers.
class Controls : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    ASSERT_TRUE(start_panel(test_pilot::TRAINER));
    pln.supptype = 1;  // the course indicator: both rows of the radio stack
    // Each frequency is held as whole megahertz and hundredths: these are 112.35, 110.50, 121.90
    // and 127.00.
    rdo.nav_mhz[0] = 112, rdo.nav_khz[0] = 35;
    rdo.nav_mhz[1] = 110, rdo.nav_khz[1] = 50;
    rdo.com_mhz[0] = 121, rdo.com_khz[0] = 90;
    rdo.com_mhz[1] = 127, rdo.com_khz[1] = 0;
    // Half volume leaves room for a step either way.
    rdo.nav_vol[0] = rdo.nav_vol[1] = 0.5f;
    // With no button held, each panclick() in a test counts as a fresh press; tests of holding set
    // both fields themselves.
    msc.mousedown = 0;
    msc.hold_time = 0;
    paint();
  }
  // A paint of window 0 and the panel pass after it.
  void paint() {
    // panplot() comes first, so that the panel pass draws on top of the fresh background.
    panplot();
    updatepanel();
  }
  // Counts the pixels of one colour index in a w by h box whose right and bottom edges are
  // excluded.
  int count(int colour, int x, int y, int w, int h) const {
    int n = 0;
    for (int j = y; j < y + h; j++)
      for (int i = x; i < x + w; i++) n += pixel(i, j) == colour;
    return n;
  }
  // A copy of all the screen's bytes, so two snapshots can be compared after further drawing.
  std::vector<uint8_t> snapshot() const {
    const plat_dc dc = plat_get_dc(screen);
    return std::vector<uint8_t>(dc.pixels, dc.pixels + dc.pitch * dc.height);
  }
  // The radio stack's horizontal offset; click columns on the stack are given relative to it,
  // while rows are window rows.
  int r() const { return pan_os[0]; }
};

// ---------------------------------------------------------------- radio knobs

struct knob_case {
  const char* name;
  int x, y;  // from the radio stack's offset, window row
  int* value;
  int expected;
};

// Upper halves step up and lower halves down. The kHz digits move by 5 and wrap without a carry:
// COM2 at 127.00 stepped down becomes 127.95, and the check on the other values proves that the
// 127 stayed.
TEST_F(Controls, EachRadioKnobHalfStepsItsDigit) {
  const knob_case cases[] = {
      {"NAV1 MHz up", 600, 350, &rdo.nav_mhz[0], 113},     {"NAV1 MHz down", 600, 365, &rdo.nav_mhz[0], 111},
      {"NAV1 kHz up", 625, 352, &rdo.nav_khz[0], 40},      {"NAV1 kHz down", 625, 360, &rdo.nav_khz[0], 30},
      {"NAV2 MHz up", 600, 400, &rdo.nav_mhz[1], 111},     {"NAV2 MHz down", 600, 420, &rdo.nav_mhz[1], 109},
      {"NAV2 kHz up", 630, 405, &rdo.nav_khz[1], 55},      {"NAV2 kHz down", 630, 409, &rdo.nav_khz[1], 45},
      {"COM1 MHz up", 530, 349, &rdo.com_mhz[0], 122},     {"COM1 MHz down", 530, 370, &rdo.com_mhz[0], 120},
      {"COM1 kHz up", 560, 355, &rdo.com_khz[0], 95}, {"COM1 kHz down", 560, 371, &rdo.com_khz[0], 85},
      {"COM2 MHz up", 535, 398, &rdo.com_mhz[1], 128},     {"COM2 MHz down", 535, 415, &rdo.com_mhz[1], 126},
      {"COM2 kHz up", 555, 400, &rdo.com_khz[1], 5},       {"COM2 kHz down wraps", 555, 421, &rdo.com_khz[1], 95},
  };
  for (const auto& c : cases) {
    const int before_values[8] = {rdo.nav_mhz[0], rdo.nav_khz[0], rdo.nav_mhz[1], rdo.nav_khz[1],
                                  rdo.com_mhz[0], rdo.com_khz[0], rdo.com_mhz[1], rdo.com_khz[1]};
    // Put back at the end of the case, so every row of the table starts from the SetUp() values.
    const int before = *c.value;
    panclick(r() + c.x, c.y);
    // These are pointers, unlike the copied values above, so that the one field the case may
    // change can be recognised by its address and left out.
    EXPECT_EQ(*c.value, c.expected) << c.name;
    // Every other frequency stays.
    const int* after_values[8] = {&rdo.nav_mhz[0], &rdo.nav_khz[0], &rdo.nav_mhz[1], &rdo.nav_khz[1],
                                  &rdo.com_mhz[0], &rdo.com_khz[0], &rdo.com_mhz[1], &rdo.com_khz[1]};
    for (int k = 0; k < 8; k++)
      if (after_values[k] != c.value) {
        EXPECT_EQ(*after_values[k], before_values[k]) << c.name;
      }
    *c.value = before;
  }
}

// A step is 0.1. From 0.05 a step down would pass zero, and the result has to be exactly 0.
TEST_F(Controls, VolumeKnobsStepAndStopAtTheirEnds) {
  panclick(r() + 500, 350);
  EXPECT_NEAR(rdo.nav_vol[0], 0.6f, 1e-5f);
  panclick(r() + 500, 415);
  EXPECT_NEAR(rdo.nav_vol[1], 0.4f, 1e-5f);
  rdo.nav_vol[1] = 0.05f;
  panclick(r() + 500, 415);
  EXPECT_EQ(rdo.nav_vol[1], 0);
}

// The click that steps NAV1 from 112 to 113 with the course indicator fitted leaves it at 112
// here.
TEST_F(Controls, TheUpperRowIsTheGpsWithoutACourseIndicator) {
  pln.supptype = 3;
  paint();
  panclick(r() + 600, 350);
  EXPECT_EQ(rdo.nav_mhz[0], 112);
}

struct band_case {
  void (*step)(int*, int, int);
  int start, inc, expected;
};

// The bands tested are 108 to 117 for NAV, 118 to 134 for COM, 0 to 95 in fives for the kHz
// digits, 0 to 9 for ADF and 0 to 7 for the transponder. An increment of 0 keeps the value. No
// panel is started, and the number stepped is a local.
TEST(RadioBands, JumpToTheOtherEndPastEither) {
  const band_case cases[] = {{NAVinc, 117, 1, 108}, {NAVinc, 108, -1, 117}, {NAVinc, 112, 1, 113},
                             {COMinc, 134, 1, 118}, {COMinc, 118, -1, 134}, {HUNinc, 95, 5, 0},
                             {HUNinc, 0, -5, 95},   {ADFinc, 9, 1, 0},      {ADFinc, 0, -1, 9},
                             {XPNinc, 7, 1, 0},     {XPNinc, 0, -1, 7},     {XPNinc, 3, 0, 3}};
  for (const auto& c : cases) {
    int v = c.start;
    c.step(&v, 6, c.inc);
    EXPECT_EQ(v, c.expected) << c.start << " + " << c.inc;
  }
}

// Digits step one at a time with no carry into their neighbours.
TEST_F(Controls, TransponderAndAdfDigits) {
  std::memset(rdo.xpdr_dig, 0, sizeof rdo.xpdr_dig);
  panclick(r() + 570, 450);  // first digit, upper half
  panclick(r() + 610, 460);  // third digit, lower half: wraps to 7
  EXPECT_EQ(rdo.xpdr_dig[0], 1);
  EXPECT_EQ(rdo.xpdr_dig[2], 7);
  // The edge shared by two boxes steps both.
  panclick(r() + 601, 445);
  // Both boxes are hit in their upper half: the second digit goes from 0 to 1, and the third, left
  // at 7, wraps to 0.
  EXPECT_EQ(rdo.xpdr_dig[1], 1);
  EXPECT_EQ(rdo.xpdr_dig[2], 0);

  ASSERT_TRUE(pnl.ins_on[ins_slot(INS_ADF)]);
  const int ax = pnl.ins_x[ins_slot(INS_ADF)], ay = pnl.ins_y[ins_slot(INS_ADF)];
  rdo.adf_dig[0] = 3, rdo.adf_dig[1] = 9, rdo.adf_dig[2] = 0;
  // The second digit wraps from 9 to 0 while the first stays 3; the next click takes the third
  // from 0 down to 9.
  panclick(ax + 5, ay + 60);
  panclick(ax + 25, ay + 80);
  EXPECT_EQ(rdo.adf_dig[0], 3);
  EXPECT_EQ(rdo.adf_dig[1], 0);
  EXPECT_EQ(rdo.adf_dig[2], 9);
}

TEST_F(Controls, AutopilotButtonsAndTargets) {
  // Targets are stored in metres and metres per second but stepped in feet and feet per minute,
  // hence the conversions and tolerances.
  aut.alt_des = 1000 * con.fttomtrs;
  panclick(r() + 500, 490);  // heading
  EXPECT_EQ(aut.hdg, 1);
  panclick(r() + 525, 490);  // NAV1 clears heading
  EXPECT_EQ(aut.nav1, 1);
  EXPECT_EQ(aut.hdg, 0);
  // 2.5 m/s is about 492 ft/min, which the knob's rounding turns into 500.
  flt.vu = 2.5f;
  panclick(r() + 590, 490);  // vertical speed takes the present climb
  EXPECT_EQ(aut.vvi, 1);
  // Taken, then shown to the knob's 100 ft/min.
  EXPECT_NEAR(aut.vvi_des * con.msctofpm, 500, 0.5f);
  panclick(310, 260);  // altitude target up 100 ft
  EXPECT_NEAR(aut.alt_des * con.mtrstoft, 1100, 0.05f);
  // The highest altitude target: a further click up leaves it there. The same is checked below for
  // the lowest climb target, -9000 ft/min.
  aut.alt_des = 90000 * con.fttomtrs;
  panclick(310, 260);
  EXPECT_NEAR(aut.alt_des * con.mtrstoft, 90000, 0.5f);
  aut.vvi_des = -9000 / con.msctofpm;
  panclick(400, 270);
  EXPECT_NEAR(aut.vvi_des * con.msctofpm, -9000, 0.5f);
}

// Drawing and click handling share panclick(). The point (-1, -1) lies on no control, so with
// redraw_all set the call paints without operating anything.
TEST_F(Controls, ThePaintPassChangesNoValue) {
  aut.alt_des = 1000 * con.fttomtrs;
  usr.brakes = 1;
  const radiostruct radios = rdo;
  const autopilotstruct autopilot = aut;
  const userstruct user = usr;
  const float trims[3] = {flt.ail_trim, flt.rud_trim, flt.stab_trim};
  pnl.redraw_all = 1;
  panclick(-1, -1);
  EXPECT_EQ(std::memcmp(&radios, &rdo, sizeof rdo), 0);
  // The autopilot is compared mode by mode rather than as a whole, because re-rounding may alter
  // the last bits of its targets.
  const int modes[7] = {aut.hdg, aut.nav1, aut.nav2, aut.alt, aut.vvi, aut.gls, aut.spd};
  const int modes_before[7] = {autopilot.hdg, autopilot.nav1, autopilot.nav2, autopilot.alt,
                               autopilot.vvi, autopilot.gls, autopilot.spd};
  EXPECT_EQ(std::memcmp(modes, modes_before, sizeof modes), 0);
  // The targets are only re-rounded to their knob steps.
  EXPECT_NEAR(aut.alt_des, autopilot.alt_des, 0.01f);
  EXPECT_EQ(std::memcmp(&user, &usr, sizeof usr), 0);
  EXPECT_EQ(trims[0], flt.ail_trim);
  EXPECT_EQ(trims[1], flt.rud_trim);
  EXPECT_EQ(trims[2], flt.stab_trim);
}

// The first click is made with the button up and counts as the press; the calls in the loop are
// repeats of a held button.
TEST_F(Controls, AHeldButtonRepeatsKnobsButNotSwitches) {
  usr.brakes = 0;
  aut.hdg = 0;
  msc.mouse_flight = 0;
  panclick(r() + 500, 565);  // the press sets the brake
  msc.mousedown = 1;
  msc.hold_time = 0.8f;
  // Five is odd on purpose of the check: if repeats worked the switches, the brake would end at 0
  // and heading and mouse flight at 1.
  for (int k = 0; k < 5; k++) {
    panclick(r() + 500, 565);
    panclick(r() + 500, 490);
    panclick(400, 100);
    panclick(r() + 600, 350);
  }
  EXPECT_EQ(usr.brakes, 1);
  EXPECT_EQ(aut.hdg, 0);
  EXPECT_EQ(msc.mouse_flight, 0);
  EXPECT_EQ(rdo.nav_mhz[0], 117);  // 112 and five repeats
  // The course goes from 10 to 13; a single press would move it by 1.
  msc.hold_time = 2.5f;  // past 2 s the course knob takes steps of 3
  rdo.obs[1] = 10;
  const int x = pnl.ins_x[ins_slot(INS_HSI)], y = pnl.ins_y[ins_slot(INS_HSI)] + 45;
  panclick(x - 25, y);
  EXPECT_FLOAT_EQ(rdo.obs[1], 13);
  msc.mousedown = 0;
}

// Row 100 lies in the outside view, where a click switches mouse flight and leaves the brakes as
// they were.
TEST_F(Controls, AClickInTheViewNeverReachesThePanel) {
  msc.mouse_flight = 0;
  const float brakes = usr.brakes;
  panclick(r() + 494, 100);
  EXPECT_EQ(msc.mouse_flight, 1);
  EXPECT_EQ(usr.brakes, brakes);
}

// The brake is a toggle, and its lamp is redrawn within the same click, with no panel pass in
// between.
TEST_F(Controls, BrakesGearAndTrimTabs) {
  usr.brakes = 0;
  panclick(r() + 500, 565);
  EXPECT_EQ(usr.brakes, 1);
  EXPECT_EQ(pixel(r() + 497, 562), 17);  // the annunciator lit
  panclick(r() + 500, 565);
  EXPECT_EQ(usr.brakes, 0);
  EXPECT_EQ(pixel(r() + 497, 562), PAN_BLACK);

  flt.ail_trim = 0;
  panclick(r() + 570, 530);
  // One click moves the tab by 0.9/14, here to the negative side.
  EXPECT_NEAR(flt.ail_trim, -0.9f / 14, 1e-6f);
  // Held, the tab steps no faster than every 0.3 s.
  msc.mousedown = 1;
  msc.hold_time = 0.6f;
  panclick(r() + 570, 530);
  EXPECT_NEAR(flt.ail_trim, -0.9f / 14, 1e-6f);
  // Of the seven calls made with the button held, exactly one steps the tab, which brings it to
  // -1.8/14.
  for (int k = 0; k < 6; k++) panclick(r() + 570, 530);
  EXPECT_NEAR(flt.ail_trim, -1.8f / 14, 1e-6f);
  msc.mousedown = 0;

  if (pln.retractEQ) {
    const int handle_before = usr.gear_handle;
    // One leg is failed before the handle moves. The working leg is due 3 to 5 seconds from now,
    // while the failed one gets a time so distant that it does not arrive.
    fal.works[ITEM_GEAR + 2] = 0;
    panclick(r() + 620, 540);
    EXPECT_NE(usr.gear_handle, handle_before);
    EXPECT_GE(usr.gear_time[0], msc.time_total + 3);
    EXPECT_LE(usr.gear_time[0], msc.time_total + 5);
    EXPECT_GT(usr.gear_time[2], 1e9f);
  }
}

TEST_F(Controls, SupplementaryInstrumentKnobs) {
  const int x = pnl.ins_x[ins_slot(INS_SUPP)], y = pnl.ins_y[ins_slot(INS_SUPP)];
  // The course indicator's knob turns the other way round from the HSI's.
  rdo.obs[0] = 100;
  panclick(x - 40, y + 20);
  EXPECT_FLOAT_EQ(rdo.obs[0], 101);
  panclick(x - 15, y + 20);
  EXPECT_FLOAT_EQ(rdo.obs[0], 100);

  pln.supptype = 4;  // radar altimeter: the decision height in tens, then hundreds
  // Steps are 10 below 600 and 100 from there on: 590 gives 600, then 700.
  pnl.dh_set = 590;
  panclick(x - 25, y + 20);
  EXPECT_FLOAT_EQ(pnl.dh_set, 600);
  panclick(x - 25, y + 20);
  EXPECT_FLOAT_EQ(pnl.dh_set, 700);

  pln.supptype = 3;  // moving map: three mode buttons, then the range halves and doubles
  pnl.map_range = 15;
  // Each row continues from the state the row before it left. The range runs 15, 7.5, stays at
  // 7.5, then 15, 30 and stays at 30, so both limits are met.
  const struct {
    int dy, mode;
    float range;
  } map_cases[] = {{-45, 0, 15}, {-30, 1, 15}, {-10, 2, 15}, {5, 2, 7.5f}, {5, 2, 7.5f}, {20, 2, 15}, {20, 2, 30}, {20, 2, 30}};
  for (const auto& c : map_cases) {
    panclick(x + 38, y + c.dy);
    EXPECT_EQ(pnl.mmap_mode, c.mode) << c.dy;
    EXPECT_FLOAT_EQ(pnl.map_range, c.range) << c.dy;
  }

  pln.supptype = 6;  // weather radar
  pnl.radar_on = 0;
  panclick(x + 40, y + 40);
  EXPECT_EQ(pnl.radar_on, 1);
  EXPECT_EQ(pnl.radar_redraw, 1);

  // Starting the clock also adds one second to its reading, so 30 shows as 31; the reset brings it
  // to 0.
  msc.time_chrono = 30;
  msc.chrono_on = 0;
  panclick(x - 30, y + 70);  // start
  EXPECT_EQ(msc.chrono_on, 1);
  EXPECT_FLOAT_EQ(msc.time_chrono, 31);
  panclick(x - 5, y + 70);  // reset
  EXPECT_FLOAT_EQ(msc.time_chrono, 0);
}

// Page buttons are placed from pan_os[1], the map buttons from the glass instrument's own
// position. Changing the page also sets redraw_eng, which asks for the engine area to be drawn
// again.
TEST_F(Controls, EcamPagesAndGlassMapButtons) {
  pln.ecam = 1;
  const int e = pan_os[1];
  panclick(e + 660, 430);
  EXPECT_EQ(pnl.ecam_page, 4);
  panclick(e + 675, 430);  // the edge shared by two buttons gives the higher page
  EXPECT_EQ(pnl.ecam_page, 5);
  panclick(e + 790, 430);
  EXPECT_EQ(pnl.ecam_page, 8);
  EXPECT_EQ(pnl.redraw_eng, 1);
  pln.ecam = 0;

  pln.paneltype = 2;
  const int gx = pnl.ins_x[ins_slot(INS_GLASS)], gy = pnl.ins_y[ins_slot(INS_GLASS)];
  // One click doubles the range from 15 to 30; the second finds it at its limit and changes
  // nothing.
  pnl.efis_range = 15;
  pnl.efis_mode = 1;
  pnl.efis_wx = 0;
  panclick(gx + 210, gy + 260);
  EXPECT_FLOAT_EQ(pnl.efis_range, 30);
  panclick(gx + 210, gy + 260);
  EXPECT_FLOAT_EQ(pnl.efis_range, 30);
  panclick(gx + 300, gy + 260);
  EXPECT_EQ(pnl.efis_mode, 2);
  panclick(gx + 330, gy + 260);
  EXPECT_EQ(pnl.efis_wx, 1);
  EXPECT_EQ(pnl.efis_redraw, 1);
  pln.paneltype = 1;
}

// ---------------------------------------------------------------- levers

TEST_F(Controls, DraggingTheThrottleMovesTheEngine) {
  // The handle is 14 pixels square and its stored row is its top edge, so 7 is added both ways to
  // point at its middle.
  const int x = pan_os[3] + pan_os[6] + 7;
  enginecondrag(x, 563 + 7);
  EXPECT_EQ(flt.throttle_req[0], 0);
  const float rpm_idle = flt.eng_speed[0];
  enginecondrag(x, 515 + 7);  // to the top
  EXPECT_EQ(pnl.han_thro[0], 515);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 1);
  // The lever sets only the request; the flight model has to be stepped before throttle and engine
  // speed follow it.
  for (int k = 0; k < 60; k++) deg2integ();
  EXPECT_GT(flt.throttle[0], 0.9f);
  EXPECT_GT(flt.eng_speed[0], rpm_idle * 1.2f);
  // The handle is drawn at its new row, the old place cleared.
  EXPECT_NE(count(PAN_BLACK, pan_os[3] + pan_os[6], 515, 14, 14), 14 * 14);
  // Idle is row 563 and full is 515, 48 rows apart, so row 539 is halfway and asks for 0.5.
  enginecondrag(x, 539 + 7);
  EXPECT_NEAR(flt.throttle_req[0], 0.5f, 1e-6f);
}

// Wherever the lever is dropped along its slot, the request is one of four values about a third of
// 50 apart. Rows outside 444 to 510 are dragged too but not judged.
TEST_F(Controls, FlapsSnapToFourDetents) {
  pln.flapEQ = 1;
  const int x = pan_os[1] + 660;
  for (int my = 440; my <= 512; my++) {
    enginecondrag(x, my);
    if (!intrange(my, 444, 510)) continue;
    const int f = flt.flap_req;
    EXPECT_TRUE(f == 0 || f == 17 || f == 33 || f == 50) << my << " gives " << f;
  }
  enginecondrag(x, 449);
  EXPECT_EQ(flt.flap_req, 0);
  enginecondrag(x, 505);
  EXPECT_EQ(flt.flap_req, 50);
}

// Near the top, the lever is held at row 463 with the brake retracted unless the automatic system
// is fitted; then it goes up to 453 and the value -1 means armed. Further down the slot it gives
// positive settings.
TEST_F(Controls, SpeedbrakeArmsOnlyWhenAutomatic) {
  pln.sbrkEQ = 1;
  const int x = pan_os[1] + 735;
  pln.autosbrkEQ = 0;
  enginecondrag(x, 450);
  EXPECT_EQ(flt.speedbrake, 0);
  EXPECT_EQ(pnl.han_sbrk, 463);
  pln.autosbrkEQ = 1;
  enginecondrag(x, 450);
  EXPECT_EQ(flt.speedbrake, -1);
  EXPECT_EQ(pnl.han_sbrk, 453);
  enginecondrag(x, 490);
  EXPECT_EQ(flt.speedbrake, 2);
}

// Below idle the lever stops at row 551 until the button has been held for more than a second.
// Then it reaches 563, where the reverser is out and the throttle request is full again, now as
// reverse thrust.
TEST_F(Controls, ReverseGateHoldsForASecond) {
  pln.revthrustEQ = 1;
  fal.works[ITEM_REVERSER] = 1;
  const int x = pan_os[3] + pan_os[6] + 7;
  msc.hold_time = 0.5f;
  enginecondrag(x, 579);
  EXPECT_EQ(pnl.han_thro[0], 551);
  EXPECT_EQ(flt.reverser[0], 0);
  msc.hold_time = 1.2f;
  enginecondrag(x, 579);
  EXPECT_EQ(pnl.han_thro[0], 563);
  EXPECT_EQ(flt.reverser[0], 1);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 1);
  // A failed reverser stays deployed whatever the lever.
  fal.works[ITEM_REVERSER] = 0;
  enginecondrag(x, 522);
  EXPECT_EQ(flt.reverser[0], 1);
}

// With a burner fitted, full throttle is already asked for two rows below the top, at 517; only
// row 515 lights the burner.
TEST_F(Controls, AfterburnerOnlyAtTheTopStop) {
  pln.burnerinc = 1000;
  const int x = pan_os[3] + pan_os[6] + 7;
  enginecondrag(x, 517 + 7);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 1);
  EXPECT_EQ(flt.burner_on[0], 0);
  enginecondrag(x, 515 + 7);
  EXPECT_EQ(flt.burner_on[0], 1);
}

// The screen must stay the same to the byte while the lever row and the frequency still take their
// new values.
TEST_F(Controls, AHiddenPanelChangesSettingsButDrawsNothing) {
  usr.panel_hidden = 1;
  const std::vector<uint8_t> before = snapshot();
  const int x = pan_os[3] + pan_os[6] + 7;
  enginecondrag(x, 530 + 7);
  EXPECT_EQ(pnl.han_thro[0], 530);
  panclick(r() + 600, 350);
  EXPECT_EQ(rdo.nav_mhz[0], 113);
  EXPECT_TRUE(before == snapshot());
}

// Checks that lever_id() is undone by lever_engine() and lever_kind() together for one to four
// engines.
TEST(LeverIds, EachEngineCountMapsEveryIdToItsEngine) {
  for (int engines = 1; engines <= 4; engines++) {
    for (int kind : {LEVER_THROTTLE, LEVER_PROP, LEVER_MIXTURE}) {
      for (int e = 0; e < engines; e++) {
        const int id = lever_id(kind, e);
        EXPECT_EQ(lever_engine(id), e) << id;
        EXPECT_EQ(lever_kind(id), kind) << id;
      }
    }
  }
  // The first engine has the bare number of its lever kind and later ones add thousands from 2000
  // up: engine index 1 of kind 174 is 2174. Hence 1174 names no lever and is among the bad ids
  // below.
  const int expected[12] = {174, 2174, 3174, 4174, 175, 2175, 3175, 4175, 176, 2176, 3176, 4176};
  for (int k = 0; k < 12; k++) EXPECT_EQ(lever_id(174 + k / 4, k % 4), expected[k]);
  for (int bad : {1174, 5174, 2177, 169, 178, -1, 0, 2170})
    EXPECT_EQ(lever_engine(bad) < 0 || lever_kind(bad) < 0, true) << bad;
}

TEST_F(Controls, EveryPerEngineHandleMovesItsOwnRow) {
  for (int kind : {LEVER_THROTTLE, LEVER_PROP, LEVER_MIXTURE}) {
    for (int e = 0; e < 4; e++) {
      // All twelve handles go back to the same row before each move, so that any handle moved by
      // mistake shows up.
      for (int k = 0; k < 4; k++) pnl.han_thro[k] = pnl.han_prop[k] = pnl.han_mixt[k] = 515;
      handle(lever_id(kind, e), 530);
      for (int k = 0; k < 4; k++) {
        EXPECT_EQ(pnl.han_thro[k], kind == LEVER_THROTTLE && k == e ? 530 : 515) << kind << " " << e;
        EXPECT_EQ(pnl.han_prop[k], kind == LEVER_PROP && k == e ? 530 : 515) << kind << " " << e;
        EXPECT_EQ(pnl.han_mixt[k], kind == LEVER_MIXTURE && k == e ? 530 : 515) << kind << " " << e;
      }
    }
  }
  // An id that names no lever changes nothing.
  EXPECT_EQ(handle(5174, 530), 0);
  EXPECT_EQ(handle(1174, 530), 0);
}

TEST_F(Controls, PitchTrimWheelMovesTheMarker) {
  const int x = pan_os[5] + 790;
  flt.stab_trim = 0;
  // Each call turns the wheel by a tenth of the full trim per second times the time step, so the
  // 200 calls add up.
  for (int k = 0; k < 200; k++) enginecondrag(x, 570);
  EXPECT_NEAR(flt.stab_trim, 200 * msc.dt * pln.hstbtrimmax * 0.1f, 1e-3f);
  // Trim from minus to plus its maximum maps to rows 524 to 564. Zero trim is row 544, so the
  // pixel at 545 is where the marker began and has to be black again after the move.
  const int y = round(interp(-pln.hstbtrimmax, 524, pln.hstbtrimmax, 564, flt.stab_trim));
  EXPECT_EQ(pixel(pan_os[5] + 789, y + 1), 33);
  EXPECT_EQ(pixel(pan_os[5] + 789, 545), PAN_BLACK);  // the trail is wiped
}

// ---------------------------------------------------------------- indicators and windows

TEST_F(Controls, RadioWindowsShowTheirDigits) {
  EXPECT_GT(count(12, r() + 590, 316, 50, 30), 20);  // NAV1 112.35
  EXPECT_GT(count(12, r() + 522, 365, 50, 30), 20);  // COM2 127.00
  EXPECT_GT(count(12, r() + 561, 414, 80, 28), 10);  // transponder
  // Another frequency, other segments.
  const std::vector<uint8_t> before = snapshot();
  // The step redraws its window by itself, so no paint is needed before the comparison.
  NAVinc(&rdo.nav_mhz[0], 0, 5);  // 117
  EXPECT_FALSE(before == snapshot());
}

// With the instrument taken out, stepping a digit must not draw where its window would be; once it
// is back, the same call draws lit pixels.
TEST_F(Controls, TheAdfWindowNeedsAnAdf) {
  const int ax = pnl.ins_x[ins_slot(INS_ADF)], ay = pnl.ins_y[ins_slot(INS_ADF)];
  pnl.ins_on[ins_slot(INS_ADF)] = 0;
  const std::vector<uint8_t> before = snapshot();
  ADFinc(&rdo.adf_dig[0], 4, 1);
  EXPECT_TRUE(before == snapshot());
  pnl.ins_on[ins_slot(INS_ADF)] = 1;
  ADFinc(&rdo.adf_dig[0], 4, 1);
  EXPECT_GT(count(12, ax - 15, ay + 28, 34, 30), 0);
}

TEST_F(Controls, GearLightsAndTextColours) {
  const struct {
    // Handle and leg both down give 12, both up give black, and a disagreement either way gives
    // 18.
    int handle, down, colour;
  } cases[] = {{1, 1, 12}, {1, 0, 18}, {0, 1, 18}, {0, 0, PAN_BLACK}};
  for (const auto& c : cases) {
    usr.gear_handle = c.handle;
    usr.gear_down[1] = c.down;
    update_a_gearlight(1);
    EXPECT_EQ(pixel(r() + 617, 569), c.colour) << c.handle << c.down;
  }
  // The colour swings between 12 and 16 and back once in ten counts.
  const int pulse[10] = {14, 13, 12, 12, 13, 14, 15, 16, 16, 15};
  for (int t = 0; t < 10; t++) {
    msc.tenth_ctr = t;
    EXPECT_EQ(text_col(1), pulse[t]);
  }
}

TEST_F(Controls, LeverMarksFollowTheSurfaces) {
  flt.flap_detent = 25;
  plotflap();
  // A setting of 25 is halfway between rows 446 and 500, giving 473: the mark is looked for at 475
  // and the background at 472.
  const int y = round(interp(0, 446, 50, 500, 25));
  EXPECT_EQ(pixel(pan_os[1] + 649, y + 2), 33);
  EXPECT_EQ(pixel(pan_os[1] + 649, y - 1), PAN_BLACK);
}

// ---------------------------------------------------------------- GPS

class Gps : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    // Set after the base SetUp(), which chooses the course indicator, and then painted again so
    // that the GPS takes over the upper row.
    pln.supptype = 3;
    rdo.gps_mode = 1;
    rdo.gps_cursor = 0;
    rdo.gps_index = 0;
    paint();
  }
  // Lists the table indices of one kind in table order, as the reference for gps_walk(). Mode 1
  // reads the airport table and other modes the navaid table; the last index is included in both.
  std::vector<int> entries_of_kind(int mode) const {
    std::vector<int> found;
    const int last = mode == 1 ? geo.apt_last : geo.nav_last;
    for (int n = 0; n <= last; n++)
      if (mode == 1 ? apt_type[n] == 1 : nav_type[n] == mode) found.push_back(n);
    return found;
  }
};

TEST_F(Gps, TheWalkWrapsBothWays) {
  for (int mode : {1, 2, 3}) {
    rdo.gps_mode = mode;
    const std::vector<int> kind = entries_of_kind(mode);
    // With fewer than two entries the first and last would be the same, and wrapping could not be
    // told from standing still.
    ASSERT_GE(kind.size(), 2u) << mode;
    EXPECT_EQ(gps_walk(kind.back(), 1), kind.front()) << mode;
    EXPECT_EQ(gps_walk(kind.front(), -1), kind.back()) << mode;
    // Big steps stay inside the table.
    int n = kind.front();
    // Steps of 100 alternate, backwards first, so the walk runs past the start of the table
    // straight away.
    for (int k = 0; k < 50; k++) {
      n = gps_walk(n, k % 2 ? 100 : -100);
      const int last = mode == 1 ? geo.apt_last : geo.nav_last;
      ASSERT_TRUE(intrange(n, 0, last));
    }
  }
  // A kind the table does not hold leaves the index alone.
  rdo.gps_mode = 42;
  EXPECT_EQ(gps_walk(3, 1), 3);
}

// The knob moves to the next entry of the chosen kind, skipping the others. The kind buttons
// switch between airports, VORs and NDBs, and the VOR last reached is also kept in gps_vor_index.
TEST_F(Gps, TheKnobSelectsAirportsAndNavaids) {
  const std::vector<int> airports = entries_of_kind(1);
  rdo.gps_index = airports.front();
  panclick(r() + 545, 365);  // the knob's lower half: on through the table
  EXPECT_EQ(rdo.gps_index, airports[1]);
  EXPECT_EQ(pnl.gps_changed, 1);
  EXPECT_TRUE(gps_code_is_target());
  panclick(r() + 545, 352);  // back
  EXPECT_EQ(rdo.gps_index, airports.front());

  panclick(r() + 630, 330);  // VOR
  EXPECT_EQ(rdo.gps_mode, 3);
  panclick(r() + 545, 365);
  EXPECT_EQ(nav_type[rdo.gps_index], 3);
  EXPECT_EQ(rdo.gps_vor_index, rdo.gps_index);
  panclick(r() + 630, 360);  // NDB
  EXPECT_EQ(rdo.gps_mode, 2);
  panclick(r() + 545, 365);
  EXPECT_EQ(nav_type[rdo.gps_index], 2);
}

TEST_F(Gps, SpellingAnIdentifierFindsItOrKeepsTheTarget) {
  int ksbd = -1;
  ASSERT_TRUE(get_index_from_id("KSBD", 1, geo.apt_last, &ksbd));
  // The target starts one airport past KSBD, so that finding KSBD is a real change.
  rdo.gps_index = gps_walk(ksbd, 1);
  paint();  // the letters follow the target while no letter is selected
  panclick(r() + 600, 360);  // cursor on the first letter
  EXPECT_EQ(rdo.gps_cursor, 1);
  const char* id = "KSBD";
  // Writing the codes directly does not move the target; the lookup happens at the next click on
  // the GPS.
  for (int k = 0; k < 4; k++) rdo.gps_code[k] = char_to_code(id[k]);
  pnl.gps_changed = 0;
  panclick(r() + 520, 320);  // any touch of the GPS looks the letters up
  EXPECT_EQ(rdo.gps_index, ksbd);
  EXPECT_EQ(pnl.gps_changed, 1);

  // Letters that name nothing: the target stays, its course is not recomputed, and the letters
  // show that they are not the target's.
  pnl.gps_changed = 0;
  // With the cursor on a letter, the knob turns that letter instead of walking through the table.
  panclick(r() + 545, 352);  // the first letter one down: "JSBD"
  EXPECT_EQ(rdo.gps_index, ksbd);
  EXPECT_EQ(pnl.gps_changed, 0);
  EXPECT_FALSE(gps_code_is_target());
  EXPECT_GT(count(38, r() + 499, 320, 23, 9), 0);
}

// The paint pass alone has to bring every selector field back into range, before the values are
// used as indices.
TEST_F(Gps, StaleStateFromAFileIsBounded) {
  rdo.gps_mode = 7;
  rdo.gps_index = 123456;
  rdo.gps_cursor = 9;
  rdo.gps_code[2] = 400;
  pnl.redraw_all = 1;
  panclick(-1, -1);
  pnl.redraw_all = 0;
  EXPECT_TRUE(intrange(rdo.gps_mode, 1, 3));
  EXPECT_TRUE(intrange(rdo.gps_index, 0, geo.apt_last));
  EXPECT_TRUE(intrange(rdo.gps_cursor, 0, 4));
  EXPECT_TRUE(intrange(rdo.gps_code[2], 0, 36));
}

}  // namespace
