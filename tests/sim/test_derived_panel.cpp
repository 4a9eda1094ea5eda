// The panel data of a loaded aircraft: slot table, dial and gauge scales, panel layout, attitude
// clip tables, glideslope bar, and the propeller's disc data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "HL_TYPES.h"
#include "derived_panel.h"
#include "load_plane.h"
#include "pnl.h"
#include "test_load_support.h"

namespace {

// The tests work on the globals pln and pnl, so SetUp reloads the sample before each one. A test
// then changes a few fields and calls build_slot_table() or finish_readin2() to rerun the
// derivation without another load.
class DerivedPanel : public testing::Test {
 protected:
  void SetUp() override {
    enter_load_folder(testing::UnitTest::GetInstance()->current_test_info()->name());
    // A fatal failure here makes gtest skip the test body but still run TearDown, so the folder is
    // left either way.
    ASSERT_EQ(load_sample_aircraft(), 1) << load_plane_error(0) << "\n" << load_plane_error(2);
  }
  void TearDown() override { leave_load_folder(); }

  // Instrument code of each location 1..8.
  static void place(const int (&codes)[8]) {
    // Two maps are kept in step: location to code, and code back to location, where 0 means not
    // placed. Clearing the second first drops the places from the loaded sample. Empty locations
    // share code 0, so its entry just keeps the last of them.
    std::memset(loc_of_ins, 0, sizeof loc_of_ins);
    for (int loc = 1; loc <= 8; loc++) {
      ins_at_loc[loc] = codes[loc - 1];
      loc_of_ins[codes[loc - 1]] = loc;
    }
  }
};

TEST_F(DerivedPanel, SampleSlotTable) {
  // Rows: airspeed, attitude, altimeter (wide), supplementary (narrow); turn-slip, HSI, VSI, ADF.
  const int x[4] = {66, 195, 324, 439};
  // Slots 0 to 3 are the upper row and 4 to 7 the lower one, so slot % 4 picks the column: slot 6
  // is in column 2, at x 324, y 496.
  for (int slot = 0; slot < 8; slot++) {
    EXPECT_EQ(pnl.ins_on[slot], 1) << slot;
    EXPECT_EQ(pnl.ins_x[slot], x[slot % 4]) << slot;
    EXPECT_EQ(pnl.ins_y[slot], slot < 4 ? 348 : 496) << slot;
  }
  EXPECT_EQ(pnl.ins_x[9], 324 - 35);  // beside the altimeter
  EXPECT_EQ(pnl.ins_y[9], 348 + 50);
  EXPECT_EQ(pln.gsx1, 195 - 58);  // beside the HSI
  EXPECT_EQ(pln.gsx2, 195 + 53);
  EXPECT_EQ(pln.gsyc, 496);
  EXPECT_EQ(pln.gsy1, 494);
  EXPECT_EQ(pln.gsy2, 498);
}

TEST_F(DerivedPanel, LocationsFromInstrumentWidths) {
  pln.paneltype = 1;
  pln.is_heli = 0;
  // Slot is code minus one, while x comes from the location. Code 4 in location 2 therefore shows
  // up as slot 3 at 66 + 115 = 181, and code 3 in location 3 as slot 2 at 296.
  place({1, 4, 3, 0, 5, 0, 0, 0});
  EXPECT_EQ(ret_ins_sep(1, 2), 115);
  build_slot_table();
  EXPECT_EQ(pnl.ins_x[0], 66);
  EXPECT_EQ(pnl.ins_x[3], 181);
  EXPECT_EQ(pnl.ins_x[2], 296);
  EXPECT_EQ(pnl.ins_x[4], 66);
  EXPECT_EQ(pnl.ins_y[4], 496);
  // Codes 2 and 8 are in no location, so slots 1 and 7 must be off.
  EXPECT_EQ(pnl.ins_on[1], 0);
  EXPECT_EQ(pnl.ins_on[7], 0);
  // Beyond the last instrument: X4 = 296 + 115.
  EXPECT_EQ(pnl.ins_x[2] + ret_ins_sep(3, 4), 411);

  // A helicopter's instruments sit 155 further right, 66 + 155 = 221. The glass panel below shifts
  // by the same amount.
  pln.is_heli = 1;
  build_slot_table();
  EXPECT_EQ(pnl.ins_x[0], 221);
}

TEST_F(DerivedPanel, GlassPanelPlaces) {
  pln.paneltype = 2;
  pln.is_heli = 0;
  build_slot_table();
  // Slot 4 is hidden here yet still gets coordinates, so a position alone does not mean that a
  // slot is drawn.
  const int shown[9] = {1, 1, 1, 1, 0, 1, 1, 1, 1};
  const int x[9] = {10, 92, 151, 439, 65, 92, 189, 439, 0};
  const int y[9] = {304, 355, 307, 348, 496, 481, 481, 496, 280};
  for (int slot = 0; slot < 9; slot++) {
    EXPECT_EQ(pnl.ins_on[slot], shown[slot]) << slot;
    EXPECT_EQ(pnl.ins_x[slot], x[slot]) << slot;
    EXPECT_EQ(pnl.ins_y[slot], y[slot]) << slot;
  }
  EXPECT_EQ(pnl.ins_x[9], 175);
  EXPECT_EQ(pnl.ins_y[9], 557);
  pln.is_heli = 1;
  build_slot_table();
  EXPECT_EQ(pnl.ins_on[3], 0);
  EXPECT_EQ(pnl.ins_on[7], 0);
  EXPECT_EQ(pnl.ins_x[1], 92 + 155);
}

// A round-dial aircraft loaded after a glass-panel one has no glass screen, nor any slot the
// glass panel placed that no location of its own holds.
TEST_F(DerivedPanel, RoundDialAfterGlassKeepsNoGlassSlot) {
  std::string glass = sample_aircraft_text();
  set_acf_value(glass, "paneltype", "2");
  ASSERT_EQ(load_acf_text(glass, "Glass.acf"), 1) << load_plane_error(0);
  // This secures the premise: unless the glass panel really switched slot 8 on, finding it off
  // after the second load would prove nothing.
  ASSERT_EQ(pnl.ins_on[8], 1);
  std::string round_dial = sample_aircraft_text();
  // The last argument counts occurrences of the label from 0, hence loc - 1 for locations numbered
  // from 1.
  for (int loc = 4; loc <= 8; loc++) set_acf_value(round_dial, "ins in this loc", "0", loc - 1);
  ASSERT_EQ(load_acf_text(round_dial, "Round.acf"), 1) << load_plane_error(0);
  const int shown[PANEL_SLOTS] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int slot = 0; slot < PANEL_SLOTS; slot++) EXPECT_EQ(pnl.ins_on[slot], shown[slot]) << slot;
}

TEST_F(DerivedPanel, AirspeedDial) {
  pln.AStype = 1;
  pln.Vso = 54;
  pln.Vne = 163;
  pln.vectEQ = 0;
  finish_readin2();
  EXPECT_FLOAT_EQ(pln.Vmin, 40);
  EXPECT_FLOAT_EQ(pln.Vmax, 170);
  EXPECT_FLOAT_EQ(pln.ASpwr, 1);
  // The needle sweeps 330 degrees over 170 - 40 = 130 units of speed, about 2.54 degrees each.
  EXPECT_NEAR(pnl.as_scale, 330.0 / 130.0, 1e-5);
  pln.vectEQ = 1;
  finish_readin2();
  EXPECT_FLOAT_EQ(pln.Vmin, 0);
  pln.AStype = 2;
  finish_readin2();
  EXPECT_FLOAT_EQ(pln.Vmin, 60);
  EXPECT_FLOAT_EQ(pln.Vmax, 449);
  // The type 2 dial is not linear: the sweep is divided by the difference of the end speeds raised
  // to 0.3, about 330 / 2.83 = 116.5.
  EXPECT_NEAR(pnl.as_scale, 330.0 / (std::pow(449.0, 0.3) - std::pow(60.0, 0.3)), 1e-3);
  // A dial whose ends meet has no scale, and no division by zero.
  pln.AStype = 1;
  // Vectored thrust forces the low end to 0, so it has to be off again before a high Vso can bring
  // the two ends together.
  pln.vectEQ = 0;
  pln.Vso = 190;
  pln.Vne = 170;
  finish_readin2();
  EXPECT_FLOAT_EQ(pnl.as_scale, 0.0f);
}

TEST_F(DerivedPanel, EngineCountsAndPanelLayout) {
  pln.paneltype = 1;
  pln.is_heli = 0;
  pln.radiotype = 1;
  pln.numen = 2;
  finish_readin2();
  EXPECT_EQ(pln.tape, 0);
  EXPECT_EQ(pln.ecam, 0);
  EXPECT_NEAR(pnl.tac_scale, 270.0f / tac_max(), 1e-6);
  EXPECT_NEAR(pnl.n1_scale, 2.7f, 1e-6);
  // Each pair is an index into pan_os and the offset expected there; the tables below have the
  // same form. Entry 6 moves with the engine count so that the group stays centred on 667: 660 and
  // 674 for two engines, 653 to 681 for three, 667 itself for one.
  const int two[][2] = {{6, 660}, {7, 674}, {10, 712}, {11, 722}, {14, 752}, {15, 762}, {18, 683}, {19, 761},
                        {22, 683}, {27, 761}, {30, 272}, {31, 326}, {32, 403}, {0, 0}, {1, 0}, {5, 0}};
  for (const auto& e : two) EXPECT_EQ(pan_os[e[0]], e[1]) << e[0];

  pln.numen = 3;
  finish_readin2();
  // The third engine alone switches both tape and ecam on, as panel and radio type are unchanged
  // from the block above.
  EXPECT_EQ(pln.tape, 1);
  EXPECT_EQ(pln.ecam, 1);
  EXPECT_NEAR(pnl.mpr_scale, 100.0f / 30.0f, 1e-5);
  const int three[][2] = {{6, 653}, {8, 681}, {16, 767}, {22, 685}, {25, 715}, {26, 760}, {29, 790}, {31, 412},
                          {32, 412}};
  for (const auto& e : three) EXPECT_EQ(pan_os[e[0]], e[1]) << e[0];

  pln.numen = 2;
  pln.paneltype = 2;
  pln.radiotype = 2;
  finish_readin2();
  EXPECT_EQ(pln.ecam, 1);  // a glass panel shows the engine page
  EXPECT_EQ(pan_os[31], 323);
  EXPECT_EQ(pan_os[32], 385);
  EXPECT_EQ(pan_os[0], 156);
  EXPECT_EQ(pan_os[4], -155);

  // The glass panel and radio type 2 carry over from the previous block, so these offsets hold for
  // that combination.
  pln.is_heli = 1;
  pln.numen = 1;
  finish_readin2();
  const int heli[][2] = {{0, -490}, {1, -101}, {2, -171}, {3, -115}, {5, -180}, {6, 667}, {30, 315}, {31, 392},
                         {32, 469}};
  for (const auto& e : heli) EXPECT_EQ(pan_os[e[0]], e[1]) << e[0];
}

TEST_F(DerivedPanel, AttitudeClipTables) {
  // Conventional panel (the sample): a horizon of radius 47.5 in rows 10..105, a face of 57.5.
  EXPECT_EQ(pln.ah_semidim_int, 57);
  // In the middle row the horizon spans 57.5 - 47.5 = 10 to 57.5 + 47.5 = 105, with 104 as the
  // last column. At rows 10 and 105 the circle has shrunk to a point, and both edges meet at 57.
  EXPECT_EQ(pln.ahx1_prim[57], 10);
  EXPECT_EQ(pln.ahx2_prim[57], 104);
  EXPECT_EQ(pln.ahx1_prim[10], 57);
  EXPECT_EQ(pln.ahx2_prim[105], 57);
  EXPECT_EQ(pln.ahx1_roll[57], 0);
  EXPECT_EQ(pln.ahx2_roll[58], 114);
  EXPECT_EQ(pln.ahx1_roll[0], 57);
  // Towards the middle row the left edge may only move outwards; a step back would notch the
  // circle.
  for (int c = 10; c < 57; c++) EXPECT_LE(pln.ahx1_prim[c + 1], pln.ahx1_prim[c]) << c;

  // On glass the horizon is a full square, so no row is clipped to a circle.
  pln.paneltype = 2;
  finish_readin2();
  for (int c = 0; c <= 104; c++) {
    EXPECT_EQ(pln.ahx1_prim[c], 0);
    EXPECT_EQ(pln.ahx2_prim[c], 104);
  }
  EXPECT_EQ(pln.gsw, 6);
}

TEST_F(DerivedPanel, PropellerDiscOfTheSample) {
  // Radius 3.0 ft, two blades, chords 0.55 and 0.20 ft, eight elements.
  EXPECT_NEAR(pln.discarea[0], 2.626771, 1e-4);
  // Eight elements on a 3 ft radius are 0.375 ft wide. The innermost ring is a full circle of that
  // radius, 0.442 square feet or 0.041 square meters, so the rings must add up to the whole disc.
  EXPECT_NEAR(pln.ringarea[0][0], 0.041043, 1e-5);
  float rings = 0;
  for (int el = 0; el < 8; el++) rings += pln.ringarea[0][el];
  EXPECT_NEAR(rings, pln.discarea[0], 1e-4);
  EXPECT_NEAR(pln.miprop[0], 0.337106, 1e-5);
  const std::string report = load_report_text();
  EXPECT_NE(report.find("\nThe propeller DISC AREA is broken down into rings for propwash distribution as follows:\n"
                        "   element number 1 (lat arm= 0.19 ft):   ring area=  0.04 square meters.\n"),
            std::string::npos);
}

TEST_F(DerivedPanel, GaugeMaxima) {
  EXPECT_EQ(gage_me(0), 10);
  EXPECT_EQ(gage_me(95), 100);
  EXPECT_EQ(gage_me(100), 110);
  EXPECT_EQ(gage_me(101), 120);
  EXPECT_EQ(gage_me(2700), 3000);
  EXPECT_EQ(gage_me(600000), 700000);
  EXPECT_EQ(gage_me(-5), 0);
  // The dial scales divide by such maxima, as in 270 / tac_max(), so even an input that is not a
  // number has to give a positive one.
  EXPECT_GT(gage_me(NAN), 0);
  EXPECT_FLOAT_EQ(tac_max(), 3000);  // 2700 rpm
  // Torque is power over turning speed, so a zero maximum speed is the input that could make the
  // result infinite.
  pln.omegamax = 0;
  EXPECT_TRUE(std::isfinite(trq_max()));
  EXPECT_GT(ff__max(), 0);
}

}  // namespace
