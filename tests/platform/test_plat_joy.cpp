// The joystick and force-feedback services without hardware: scripted sticks and recorded calls.
#include <gtest/gtest.h>

#include <string>

#include "plat_haptic.h"
#include "plat_joy.h"
#include "plat_sys.h"

namespace {

// The scripted sticks outlive a single test, so both slots are emptied before and after each one;
// a stick left attached would be counted by the next test.
class JoyService : public testing::Test {
 protected:
  void SetUp() override {
    plat_set_headless(true);
    // Cleared before opening, because plat_joy_open returns false while the service is marked
    // unsupported.
    plat_joy_script_unsupported(false);
    plat_joy_script_attach(0, false);
    plat_joy_script_attach(1, false);
    ASSERT_TRUE(plat_joy_open());
  }
  void TearDown() override {
    plat_joy_script_attach(0, false);
    plat_joy_script_attach(1, false);
  }
};

TEST_F(JoyService, NoStickReadsCentredAndFails) {
  plat_joy_state s{};
  EXPECT_EQ(plat_joy_count(), 0);
  // The state starts zeroed, so the centred values checked below must have been written by the
  // failing read.
  EXPECT_FALSE(plat_joy_read(0, &s));
  EXPECT_EQ(s.x, 32767u);
  EXPECT_EQ(s.buttons, 0u);
  EXPECT_EQ(s.pov, PLAT_JOY_HAT_CENTRED);
  EXPECT_STREQ(plat_joy_name(0), "");
}

TEST_F(JoyService, ScriptedStickIsReadUntilPulledOut) {
  plat_joy_script_attach(1, true);
  plat_joy_state set = plat_joy_centred();
  set.x = 0;
  set.buttons = 0b101;
  set.pov = 9000;
  plat_joy_script_set(1, set);
  plat_joy_state s{};
  EXPECT_EQ(plat_joy_count(), 1);
  // The index names a slot, not the nth stick present: with one stick in slot 1, reading slot 0
  // still fails.
  EXPECT_FALSE(plat_joy_read(0, &s));
  ASSERT_TRUE(plat_joy_read(1, &s));
  EXPECT_EQ(s.x, 0u);
  EXPECT_EQ(s.buttons, 0b101u);
  EXPECT_EQ(s.pov, 9000u);
  plat_joy_script_attach(1, false);
  // The state still holds x 0 and buttons 0b101 from the good read, so the checks below show that
  // a failed read replaces old values with centred ones.
  EXPECT_FALSE(plat_joy_read(1, &s));
  EXPECT_EQ(s.buttons, 0u);
  EXPECT_EQ(s.x, 32767u);
}

TEST_F(JoyService, UnsupportedSystemOffersNothing) {
  // Attached first, so that the zero count comes from the unsupported mark and not from an empty
  // slot.
  plat_joy_script_attach(0, true);
  plat_joy_script_unsupported(true);
  plat_joy_state s{};
  EXPECT_FALSE(plat_joy_open());
  EXPECT_EQ(plat_joy_count(), 0);
  EXPECT_FALSE(plat_joy_read(0, &s));
  // TearDown only detaches sticks, so the mark is taken back here.
  plat_joy_script_unsupported(false);
}

TEST(HapticService, EveryCallIsAcceptedAndRecordedInOrder) {
  plat_set_headless(true);
  plat_ff_clear_recorded();
  plat_ff_set_joystick_port(1);
  plat_ff_init_stick(0);
  plat_ff_enable_forces();
  plat_ff_x_spring(-100, 50, 50);
  plat_ff_y_spring(100, 50, 50);
  plat_ff_x_vibration(20, 20, 30);
  plat_ff_y_vibration(100, 100, 10);
  plat_ff_x_vibration_clear();
  plat_ff_y_vibration_clear();
  plat_ff_buffeting(40);
  plat_ff_buffeting_clear();
  plat_ff_jolt(100, 350, 250);
  plat_ff_clear_forces();
  plat_ff_close_stick();
  const auto& calls = plat_ff_recorded();
  const char* names[] = {"SetJoystickPort", "InitStick", "EnableForces", "XSpring", "YSpring",
                         "XVibration", "YVibration", "XVibrationClear", "YVibrationClear", "Buffeting",
                         "BuffetingClear", "Jolt", "ClearForces", "CloseStick"};
  // Stops the test on a wrong count, since the loop below would otherwise index names past its 14
  // entries.
  ASSERT_EQ(calls.size(), 14u);
  for (size_t k = 0; k < calls.size(); k++) EXPECT_EQ(std::string(calls[k].name), names[k]);
  // Index 11 is the twelfth call, the jolt, with its arguments in the order given.
  EXPECT_EQ(calls[11].a1, 100);
  EXPECT_EQ(calls[11].a2, 350);
  EXPECT_EQ(calls[11].a3, 250);
}

}  // namespace
