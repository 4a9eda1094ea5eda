// The panel's parking-brake lamp shows the brake as the last start left it: flying with the brake
// released, Location > Local VR and a click on the map at 0 ft sets the aircraft down on its
// brakes, and the lamp lights in the first panel pass after the map closes.
#include <gtest/gtest.h>

#include "HL_MNW.h"
#include "chart_windows.h"
#include "initgen.h"
#include "menus.h"
#include "panel.h"
#include "panel_fixture.h"
#include "panel_offsets.h"
#include "simulator_windows.h"
#include "test_support.h"
#include "windows.h"

namespace {

class BrakeLamp : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    sim_windows.open();
  }
  void TearDown() override {
    sim_windows.close_all();
    msc.mousedown = 0;
    PanelScreen::TearDown();
  }
  // The lamp's colour, inside its fill clear of its text.
  int lamp() const { return pixel(panel_os::radio() + 497, 562); }
  // One pass of the main loop's panel: only with no window up.
  static void main_loop_panel() {
    if (!winsup()) updatepanel();
  }

  simulator_windows sim_windows;
};

TEST_F(BrakeLamp, AStartFromTheLocalMapLightsTheLampItSets) {
  ASSERT_TRUE(start_panel(test_pilot::TRAINER));
  start_in_air(300, 50);
  ASSERT_EQ(usr.brakes, 0.0f);
  panplot();
  main_loop_panel();
  ASSERT_EQ(lamp(), PAN_BLACK) << "released";

  handlemenu(312);
  drain_messages();
  ASSERT_TRUE(mnw.up[3]);
  // The map painted over the panel, which repaints without its controls while the map is up.
  panplot();
  main_loop_panel();
  // At 0 ft where it flies, over the runway.
  usr.sit_y = 0;
  usr.sit_v = 0;
  usr.sit_psi = flt.psi;
  const float x = static_cast<float>(flt.loc_x), y = static_cast<float>(flt.loc_y);
  msc.mx = pixelxfinder(x, CHART_AREA);
  msc.my = pixelyfinder(y, CHART_AREA);
  msc.mousedown = 1;
  handlewindowclick(3);
  msc.mousedown = 0;
  drain_messages();
  ASSERT_FALSE(winsup());
  ASSERT_EQ(usr.brakes, 1.0f) << "set down on its brakes";
  main_loop_panel();
  EXPECT_EQ(lamp(), 17) << "the lamp lit";
}

}  // namespace
