// The environment, aircraft and system settings windows: a click on each widget changes its
// record member, and what the windows set is what the aircraft then meets in flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "fal.h"
#include "flt.h"
#include "fpl.h"
#include "initgen.h"
#include "joystick.h"
#include "local_coords.h"
#include "msc.h"
#include "accumulators.h"
#include "plat_box.h"
#include "plat_joy.h"
#include "settings_windows.h"
#include "simulator_windows.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "windows.h"
#include "wth.h"

namespace {

using test_pilot::TestPilot;

class SettingsWindows : public TestPilot {
 protected:
  void SetUp() override {
    start_library_headless();
    TestPilot::SetUp();
    msc.mousedown = 0;
    sim_windows.open();
  }
  void TearDown() override {
    sim_windows.close_all();
    TestPilot::TearDown();
  }
  simulator_windows sim_windows;

  // Opens window `index` as its menu does and paints it.
  void open(int index) {
    msc.mx = msc.my = -1;  // the pointer rests nowhere on the window
    MACIBM_startwind(index, 1);
    updatewin(index);
  }
  // A press at (x, y) in window `index`, as the window procedure passes it on.
  void click(int index, int x, int y) {
    msc.mx = x;
    msc.my = y;
    msc.mousedown = 1;
    handlewindowclick(index);
    msc.mousedown = 0;
  }
  // Closing the window applies what it set.
  void close(int index) {
    MACIBM_killwind(index);
    drain_messages();
  }
};

struct widgetcase {
  const char* name;
  int window;
  int x, y;                            // where the click lands
  std::function<void()> before;         // the member's starting value
  std::function<float()> member;
  float expected;
};

void PrintTo(const widgetcase& c, std::ostream* os) { *os << c.name; }

class SettingsWidgets : public SettingsWindows, public testing::WithParamInterface<widgetcase> {};

TEST_P(SettingsWidgets, ClickChangesTheMember) {
  const widgetcase& c = GetParam();
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  c.before();
  open(c.window);
  click(c.window, c.x, c.y);
  EXPECT_NEAR(c.member(), c.expected, 1e-3) << c.name;
}

const float KT = 0.514444f, FT = 0.3048f;

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsWidgets,
    testing::Values(
        widgetcase{"space_density_steps_up", 10, 95, 60, [] { wth.space_level = 2; }, [] { return wth.space_level; }, 3},
        widgetcase{"clear_sky_stops_precipitation", 11, 155, 58, [] { wth.cloud_type = 1; wth.storm_level = 3; },
                   [] { return wth.storm_level; }, 1},
        widgetcase{"wind_layer_0_ten_knots_up", 11, 335, 42, [] { wth.wind_spd[0] = 0; },
                   [] { return wth.wind_spd[0] / KT; }, 10},
        widgetcase{"wind_layer_3_direction_ten_down", 11, 305, 59 + 120 + 8, [] { wth.wind_dir[3] = 90; },
                   [] { return wth.wind_dir[3]; }, 80},
        widgetcase{"turbulence_layer_8_up", 11, 455, 59 + 320 - 15, [] { wth.turbulence[8] = 0; },
                   [] { return wth.turbulence[8]; }, 1},
        widgetcase{"temperature_ten_up", 11, 495, 33, [] { wth.temp_sl = 59; }, [] { return wth.temp_sl; }, 69},
        widgetcase{"barometer_inch_up", 11, 490, 177, [] { wth.barometer = 29.92f; }, [] { return wth.barometer; },
                   30.92f},
        widgetcase{"precipitation_makes_overcast", 11, 115, 254, [] { wth.storm_level = 1; wth.cloud_type = 0; },
                   [] { return static_cast<float>(wth.cloud_type * 10) + wth.storm_level; }, 12},
        widgetcase{"rate_of_change_affects_visibility", 11, 248, 447, [] { wth.change_on[1] = 0; },
                   [] { return wth.change_on[1]; }, 1},
        widgetcase{"runway_condition_steps", 12, 95, 60, [] { wth.rwy_cond = 1; }, [] { return wth.rwy_cond; }, 2},
        widgetcase{"wave_height_ten_feet_up", 13, 22, 60, [] { wth.wave_h = 1 * FT; },
                   [] { return wth.wave_h / FT; }, 11},
        widgetcase{"wave_direction_wraps", 13, 22, 225, [] { wth.wave_dir = 350; }, [] { return wth.wave_dir; }, 90},
        widgetcase{"damping_from_the_meter", 14, 30, 60, [] { usr.damping = 0; }, [] { return usr.damping; }, 0.5f},
        widgetcase{"force_feedback_heavier", 14, 285, 155, [] { usr.force_rat = 1; }, [] { return usr.force_rat; },
                   1.5f},
        widgetcase{"force_feedback_wraps_to_light", 14, 285, 155, [] { usr.force_rat = 2; },
                   [] { return usr.force_rat; }, 0.5f},
        widgetcase{"rudder_pedals", 14, 20, 252, [] { usr.nwheel_steer = 0; }, [] { return usr.nwheel_steer; }, 1},
        widgetcase{"pitch_sensitivity", 15, 20, 70, [] { usr.joy_ratio[0] = 1; }, [] { return usr.joy_ratio[0]; },
                   0.875f},
        widgetcase{"yaw_sensitivity_least", 15, 90, 116, [] { usr.joy_ratio[1] = 1; }, [] { return usr.joy_ratio[1]; },
                   0.5f},
        widgetcase{"reset_null_zone", 15, 90, 160, [] { usr.nullzone[0] = 0.2f; }, [] { return usr.nullzone[0]; }, 0},
        widgetcase{"fuel_tenth_less", 16, 60, 55, [] { flt.fuel = pln.m_fuel; },
                   [] { return flt.fuel / pln.m_fuel; }, 0.9f},
        widgetcase{"payload_hundred_pounds_more", 17, 158, 75, [] { flt.payload = 0; },
                   [] { return std::round(flt.payload / 0.45359237f); }, 100},
        widgetcase{"overall_failure_chance", 18, 170, 75, [] { fal.fail_chance = 1; }, [] { return fal.fail_chance; }, 2},
        widgetcase{"airspeed_indicator_inoperative", 19, 210, 39 + 142 + 5, [] { fal.fail_mode[1] = 2; },
                   [] { return fal.fail_mode[1]; }, 3},
        widgetcase{"tail_rotor_mean_time", 20, 332 + 285, 10 * 39 + 121 + 5, [] { fal.fail_mtbf[29] = 20; },
                   [] { return fal.fail_mtbf[29]; }, 30},
        widgetcase{"standard_sound", 21, 22, 20, [] { msc.sound_on = 1; }, [] { return msc.sound_on; }, 0},
        widgetcase{"controller_text", 21, 22, 90, [] { atc.text_on = 0; }, [] { return atc.text_on; }, 1},
        widgetcase{"frame_rate_warning", 22, 22, 31, [] { msc.warn_slow = 1; }, [] { return msc.warn_slow; }, 0},
        widgetcase{"flaps_warning", 22, 22, 125, [] { msc.warn_flaps = 0; }, [] { return msc.warn_flaps; }, 1},
        widgetcase{"vfr_clears_ifr", 27, 12, 40, [] { fpl.ifr = 1; fpl.vfr = 0; },
                   [] { return static_cast<float>(fpl.ifr * 10 + fpl.vfr); }, 1},
        widgetcase{"cruise_ten_thousand_up", 27, 530, 32, [] { fpl.cruise_alt = 3500; },
                   [] { return fpl.cruise_alt; }, 13500}),
    [](const testing::TestParamInfo<widgetcase>& info) { return std::string(info.param.name); });

// The cloud rules hold whichever of the three fields moves.
TEST_F(SettingsWindows, CloudTopsStayAboveTheBase) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  const float field = apt_z[msc.start_apt] / FT;  // the table holds metres once loaded
  wth.cloud_base = (field + 1000) * FT;
  wth.cloud_tops = (field + 5000) * FT;
  open(11);
  // Tops down by 10,000 ft: held at field + 2,000 ft with the base 2,000 ft below them, on the
  // field; the redraw's base rule then lifts the base 50 ft above the field and the tops with it.
  click(11, 22, 55);
  EXPECT_NEAR(wth.cloud_tops / FT, field + 2050, 0.5);
  EXPECT_NEAR(wth.cloud_base / FT, field + 50, 0.5);
  EXPECT_NEAR(wth.base_agl / FT, 50, 0.5);
}

TEST_F(SettingsWindows, ReliabilitySliderRandomisesOnlyOnANewRow) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  open(19);
  click(19, 30, 60);
  for (int c = 0; c <= 8; c++) EXPECT_EQ(fal.fail_mode[c], 2);
  fal.fail_mtbf[3] = 77;
  click(19, 30, 60);
  EXPECT_FLOAT_EQ(fal.fail_mtbf[3], 77);
  click(19, 30, 18);  // the top: perfectly reliable
  EXPECT_FLOAT_EQ(fal.fail_slider[0], 0);
  for (int c = 0; c <= 8; c++) EXPECT_EQ(fal.fail_mode[c], 1);
}

// A 20-knot wind set in the layer of the field (KSBD lies at 1,159 ft, in the 1,000 to 2,000 ft
// layer) reaches the aircraft parked on the runway, slowed as the ground slows it.
TEST_F(SettingsWindows, WindSetInTheAtmosphereWindowBlowsOverTheParkedAircraft) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  ASSERT_TRUE(fly(2));
  EXPECT_LT(log.back().tas, 0.5f);
  const int layer = wind_index(flt.h);
  ASSERT_EQ(layer, 1);
  const int row_top = 59 + 40 * layer - 17;
  open(11);
  click(11, 335, row_top);  // +10 kt
  click(11, 335, row_top);  // +10 kt
  EXPECT_NEAR(wth.wind_spd[layer], 20 * KT, 1e-3);
  EXPECT_FLOAT_EQ(wth.wind_spd[0], 0);
  close(11);
  ASSERT_TRUE(fly(30));
  // Within 20 m of the ground the wind blows at half its layer's speed.
  EXPECT_NEAR(log.back().tas / KT, 10, 1.5);
}

TEST_F(SettingsWindows, ClosingTheAtmosphereWindowSpreadsTheThermals) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  open(11);
  click(11, 552, 79);  // coverage +10 %
  EXPECT_NEAR(wth.therm_cover, 0.1f, 1e-4);
  close(11);
  int cells = 0;
  for (auto& column : wth.thermal_map)
    for (int cell : column) cells += cell;
  EXPECT_NEAR(static_cast<float>(cells) / (THERMAL_NI * THERMAL_NJ), 0.1f, 0.01f);
}

// An item made inoperative in the equipment window fails its system at the next second in flight.
TEST_F(SettingsWindows, InoperativeItemFailsInFlight) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_in_air(600, 55);
  open(20);
  const int row = 13 - 9;  // flaps
  fal.fail_mode[13] = 2;
  click(20, 210, row * 39 + 142 + 5);
  EXPECT_EQ(fal.fail_mode[13], 3);
  close(20);
  EXPECT_EQ(fal.works[ITEM_FLAPS], 1);
  ASSERT_TRUE(fly(3));
  EXPECT_EQ(fal.works[ITEM_FLAPS], 0);
  EXPECT_EQ(fal.works[ITEM_SLATS], 1);
}

// The overall failure chance set in window 18 fails systems that their own settings keep working.
TEST_F(SettingsWindows, OverallChanceFailsSystems) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_in_air(600, 55);
  open(18);
  fal.fail_chance = 0;
  for (int n = 0; n < 9; n++) click(18, 170, 75);  // the digit's upper half, nine times
  EXPECT_FLOAT_EQ(fal.fail_chance, 9);
  close(18);
  for (int& mode : fal.fail_mode) mode = 1;
  // At 9 in 1000 an item fails in a given second at (9/1000)^2: too rare for a test; at the
  // digit's reach of 9 the window cannot go higher, so the roll itself is checked with the
  // largest chance the record holds.
  fal.fail_chance = 999;
  ASSERT_TRUE(fly(2));
  int failed = 0;
  for (int w : fal.works) failed += w == 0;
  EXPECT_GT(failed, 0);
}

// The fuel window's endurance for the sample trainer: full tanks at 75 % throttle.
TEST_F(SettingsWindows, FuelEnduranceOfTheTrainer) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  flt.fuel = pln.m_fuel;
  ASSERT_EQ(pln.entype, ENGINE_PISTON);
  const float flow_kg_h = burnin_fuel(pln.pmax * 0.55275f) * static_cast<float>(pln.numen) * 3600.0f;
  const float hours = fuel_endurance_hours();
  EXPECT_NEAR(hours, flt.fuel / flow_kg_h, 1e-3);
  // 240 lb of fuel at about 37 lb an hour.
  EXPECT_GT(hours, 4.0f);
  EXPECT_LT(hours, 8.0f);
  std::printf("trainer: %.1f lb of fuel, %.1f lb/h, %.2f h\n", flt.fuel * 2.20462f, flow_kg_h * 2.20462f, hours);
}

// Without engines, or with engines that burn nothing, the endurance is 0, never a division by 0.
TEST_F(SettingsWindows, EnduranceWithoutBurn) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  flt.fuel = pln.m_fuel;
  const int engines = pln.numen;
  pln.numen = 0;
  EXPECT_EQ(fuel_endurance_hours(), 0);
  pln.numen = engines;
  pln.pmax = 0;
  EXPECT_EQ(fuel_endurance_hours(), 0);
  open(16);  // draws the window with the endurance: nothing to overflow
  close(16);
}

TEST_F(SettingsWindows, OverweightAlertOnClose) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  open(17);
  flt.payload = pln.m_max;
  click(17, 0, 0);
  const int boxes = plat_box_count();
  close(17);
  EXPECT_EQ(plat_box_count(), boxes + 1);
}

// The live null-zone view: the stick's largest deflection, the selected button slot and the
// function given to that slot by a click.
TEST_F(SettingsWindows, NullZoneAndButtonSlots) {
  usr.nullzone[0] = usr.nullzone[1] = 0;
  for (float& r : usr.joy_ratio) r = 1;
  open(15);
  EXPECT_FLOAT_EQ(null_seen[0], usr.nullzone[0]);
  plat_joy_state stick{};
  stick.x = static_cast<uint32_t>(1.2f * 32767.0f);  // roll -0.2
  stick.y = static_cast<uint32_t>(0.9f * 32767.0f);  // pitch 0.1
  stick.z = stick.r = 32767;
  stick.buttons = 1u << 5;  // button 6: slot 9
  stick.pov = PLAT_JOY_HAT_CENTRED;
  plat_joy_script_attach(0, true);
  plat_joy_script_set(0, stick);
  usr.joy_kind = 5;
  drawnull();
  // The stick as the controls read it: curved, 0.1 pitch gives 0.1^1.5.
  const float pitch = std::pow(0.1f, 1.5f), roll = std::pow(0.2f, 1.5f);
  EXPECT_NEAR(null_seen[0], pitch, 0.002f);
  EXPECT_NEAR(null_seen[1], roll, 0.002f);
  EXPECT_EQ(joy_slot_selected, 9);
  msc.mx = 325;
  msc.my = 35 + 15 * 19 + 5;
  msc.mousedown = 1;
  drawnull();
  msc.mousedown = 0;
  EXPECT_EQ(usr.joy_use[9], 19);  // gear
  click(15, 90, 195);             // use this null-zone
  EXPECT_NEAR(usr.nullzone[0], pitch, 0.002f);
  EXPECT_NEAR(usr.nullzone[1], roll, 0.002f);
  plat_joy_script_attach(0, false);
  usr.joy_kind = -1;
}

}  // namespace
