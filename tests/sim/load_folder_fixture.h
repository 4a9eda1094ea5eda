// A panel-screen test with a program folder of its own, named for the test, and the sample aircraft
// loaded there: a file the test then refuses leaves this aircraft flown rather than none.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "load_plane.h"
#include "panel_fixture.h"
#include "test_load_support.h"

class SampleInLoadFolder : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '-';
    enter_load_folder(name);
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0);
  }
  void TearDown() override {
    leave_load_folder();
    PanelScreen::TearDown();
  }
};
