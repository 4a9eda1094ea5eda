// The test pilot starts the float trainer on the water: the start lays it on the surface as it rests
// on level ground, and it settles to its waterline, never thrown up out of the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HL_TYPES_pln.h"
#include "msc.h"
#include "flt.h"
#include "test_pilot.h"

using namespace test_pilot;

namespace {

class FloatPlaneStart : public TestPilot, public testing::WithParamInterface<float> {};

// Over its first 5 s it sinks onto its waterline, some centimetres, and rocks there: it never rises
// above where it was laid, nor faster than a fall from there to the lowest it sank would bring it
// down (the water gives back no more than the drop), and no frame changes its speed by more than a g.
TEST_P(FloatPlaneStart, SettlesOntoItsWaterlineWithoutBeingThrownUp) {
  ASSERT_TRUE(load(FLOATPLANE));
  start_on_water();
  set_step(GetParam());
  const double laid = flt.loc_z;
  EXPECT_NEAR(laid, pln.h_eqlbm, 1e-3) << "laid with its bottoms at the surface, as on level ground";
  double highest = laid, lowest = laid;
  float fastest_up = 0, hardest = 0;
  double last_vz = flt.vz;
  ASSERT_TRUE(fly(5, [&](stick& s) {
    s = stick{};
    highest = std::max(highest, flt.loc_z);
    lowest = std::min(lowest, flt.loc_z);
    fastest_up = std::max(fastest_up, static_cast<float>(flt.vz));
    hardest = std::max(hardest, static_cast<float>(std::fabs(flt.vz - last_vz) / msc.dt / 9.80665));
    last_vz = flt.vz;
  }));
  EXPECT_LT(fastest_up, std::sqrt(2 * 9.80665 * (laid - lowest)));
  EXPECT_LT(highest, laid + 0.01);
  EXPECT_GT(lowest, laid - 0.5) << "it floats";
  EXPECT_LT(hardest, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FloatPlaneStart, testing::ValuesIn(STEPS));

}  // namespace
