// The data output drawn headless: the cockpit-screen slots over the view, large values in the
// exponent form, and the graph window's curves, scroll and read-out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "data_output.h"
#include "flt.h"
#include "grf.h"
#include "msc.h"
#include "panel_fixture.h"
#include "plat_window.h"
#include "scn.h"
#include "usr.h"

namespace {

class DataScreen : public PanelScreen {
 protected:
  void SetUp() override {
    PanelScreen::SetUp();
    ASSERT_TRUE(start_panel("Trainer 160.acf"));
    saved_time = scn.time;
    scn.time = 4;  // night: the screen text is bright green (12)
    saved_usr = usr;
  }
  void TearDown() override {
    scn.time = saved_time;
    usr = saved_usr;
    cleargraph();
    PanelScreen::TearDown();
  }
  std::vector<int> snapshot(int x0, int y0, int x1, int y1) const {
    std::vector<int> out;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) out.push_back(pixel(x, y));
    return out;
  }
  // Draws `what` into a cleared box of window 0, as the scene draws into its locked view.
  template <typename F>
  void in_view(F what) {
    MACIBM_startwind(0, 0);
    int xr = 0, yr = 0;
    MACIBM_startsurf3(0, 0, 800, 230, 11, &xr, &yr, 1);
    what();
    MACIBM_finishsurf3();
  }
  int saved_time = 0;
  userstruct saved_usr{};
};

TEST_F(DataScreen, ScreenSlotsShowTheirGroupsAndNothingForSlotsPastTheLast) {
  for (int& g : usr.scrn_list) g = -1;
  usr.scrn_list[0] = 5;
  usr.scrn_list[1] = 57;  // past the last group
  usr.scrn_list[5] = 49;
  usr.scrn_on = 1;
  flt.alpha = 4.5f;
  in_view(plot_screen_data);
  EXPECT_GT(count(12, 0, 15, 80, 45), 40);     // slot 0: two columns of names, values, units
  EXPECT_EQ(count(12, 0, 55, 200, 85), 0);     // slot 1 draws nothing
  EXPECT_GT(count(12, 665, 15, 745, 45), 40);  // slot 5 in the right column
  usr.scrn_on = 0;
  in_view(plot_screen_data);
  EXPECT_EQ(count(12, 0, 0, 800, 230), 0);
}

TEST_F(DataScreen, LargeValuesTakeTheExponentForm) {
  // 1234.5 with one decimal needs five digits: the four-digit field would drop the thousands.
  in_view([] { REALTIME_fltnum(3, 100, 100, 1234.5f, 4, 1, 12); });
  const std::vector<int> as_field = snapshot(90, 95, 140, 110);
  in_view([] { REALTIME_expnum(3, 100, 100, 1234.5f, 12); });
  EXPECT_EQ(as_field, snapshot(90, 95, 140, 110));
  // 234.5 fits: four digits and a point, not the exponent form.
  in_view([] { REALTIME_fltnum(3, 100, 100, 234.5f, 4, 1, 12); });
  const std::vector<int> fits = snapshot(90, 95, 140, 110);
  in_view([] { REALTIME_expnum(3, 100, 100, 234.5f, 12); });
  EXPECT_NE(fits, snapshot(90, 95, 140, 110));
  // Not a number draws nothing.
  in_view([] { REALTIME_fltnum(3, 100, 100, NAN, 4, 1, 12); });
  EXPECT_EQ(count(12, 90, 95, 140, 110), 0);
}

TEST_F(DataScreen, GraphWindowCurvesScrollAndReadOut) {
  for (int& g : usr.graf_list) g = -1;
  usr.graf_list[0] = 5;
  usr.graf_list[2] = 58;  // past the last group: a place without curves or labels
  grf.write_ctr = -1;
  grf.scroll = 0;
  cleargraph();
  msc.dt = 0.02f;
  for (int s = 0; s < 250; s++) {  // five seconds
    flt.alpha = 10 * std::sin(static_cast<float>(s) / 20);
    flt.beta = 2;
    grfload();
  }
  MACIBM_startwind(0, 0);
  grfplot();
  // One sample per pixel column, and the newest sample beyond the data.
  EXPECT_EQ(graph_sample_at(0), 0);
  EXPECT_EQ(graph_sample_at(100), 100);
  EXPECT_EQ(graph_sample_at(400), 249);
  EXPECT_GT(count(44, 105, 24, 606, 105), 200);  // alpha's curve in strip 0
  EXPECT_GT(count(38, 105, 24, 606, 105), 200);  // beta's
  EXPECT_EQ(count(44, 105, 204, 606, 285), 0);   // nothing in strip 2
  EXPECT_EQ(count(31, 60, 200, 105, 290), 0);    // nor its scale
  EXPECT_GT(count(31, 60, 20, 105, 110), 20);    // strip 0's scale
  // One second on: the plot starts 50 samples later.
  msc.mx = 125;
  msc.my = 390;
  grfclick();
  EXPECT_EQ(grf.scroll, 1);
  EXPECT_NEAR(graph_sample_at(0), 50, 1);
  // Ten seconds back stops at 0.
  msc.mx = 115;
  msc.my = 405;
  grfclick();
  EXPECT_EQ(grf.scroll, 0);
  // The read-out under the mouse, drawn into the graph window.
  const plat_hwnd saved_wind = mnw.wind[23];
  const int saved_up = mnw.up[23];
  mnw.wind[23] = screen;
  mnw.up[23] = 1;
  msc.mx = 205;
  msc.my = 60;
  grfdrag();
  mnw.wind[23] = saved_wind;
  mnw.up[23] = saved_up;
  MACIBM_startwind(0, 0);
  EXPECT_GT(count(31, 393, 394, 430, 401), 5);  // the time, 2.0 s
  EXPECT_GT(count(44, 26, 36, 60, 43), 5);      // alpha of that sample
  EXPECT_GT(count(38, 26, 56, 60, 63), 5);      // beta
}

}  // namespace
