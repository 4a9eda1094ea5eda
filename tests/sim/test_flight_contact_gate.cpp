// The ground contact skips the contact points while none can reach the terrain: a take-off, a low
// circuit and a landing of the sample trainer flown with the skip and without it end in the same
// state to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "bodies_gear.h"
#include "events.h"
#include "fal.h"
#include "flight_step.h"
#include "pnl.h"
#include "region.h"
#include "scn.h"
#include "shp.h"
#include "test_pilot.h"
#include "weather.h"
#include "wth.h"

using namespace test_pilot;

namespace {

// Every record the simulation step reads or writes, to start two flights from the same state.
struct records {
  flightstruct f;
  miscstruct m;
  weatherstruct w;
  failurestruct a;
  userstruct u;
  panelstruct p;
  geostruct g;
  eventstatestruct e;
  wxcalcstatestruct x;
  shipstruct s;
  scenestruct c;
  void save() { f = flt, m = msc, w = wth, a = fal, u = usr, p = pnl, g = geo, e = evs, x = wxs, s = shp, c = scn; }
  void restore() const {
    flt = f, msc = m, wth = w, fal = a, usr = u, pnl = p, geo = g, evs = e, wxs = x, shp = s, scn = c;
    reset_flight_memory();
    std::srand(1);
  }
};

class ContactGateTest : public TestPilot {
 protected:
  void TearDown() override {
    contact_gate = 1;
    TestPilot::TearDown();
  }

  // Full power off the runway, a climbing turn at about 30 m, power off and down onto the ground
  // ahead: 60 s, near the ground throughout.
  void fly_low_circuit(int gate) {
    contact_gate = gate;
    gated_frames = touching_frames = 0;
    time_flown = 0;
    log.clear();
    controls = stick{};
    elev_hold = 0;
    float climb_hold = 0;
    ASSERT_TRUE(fly(60, [&](stick& s) {
      const float t = time_flown;
      const float h = height();
      if (t < 36) {
        s.throttle = 1;
        const bool rotating = flt.tas > 30 || !flt.on_ground;
        if (!rotating) {
          s.pitch = 0;
        } else {
          const float climb_wanted = fltlim(0.1f * (30 - h), -2, 3);
          climb_hold = fltlim(climb_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -10, 12);
          pitch_to(s, climb_hold + 0.5f * (climb_wanted - flt.vu));
        }
        bank_to(s, h > 15 ? 25.0f : 0.0f);
      } else {
        s.throttle = 0;
        const float sink_wanted = h > 6 ? -3.0f : -0.6f;
        climb_hold = fltlim(climb_hold + 0.3f * (sink_wanted - flt.vu) * msc.dt, -10, 12);
        pitch_to(s, climb_hold + 0.5f * (sink_wanted - flt.vu));
        bank_to(s, 0);
      }
      if (flt.on_ground) {
        s.yaw = fltlim(0.1f * heading_error() - 0.1f * flt.R, -1, 1);
        s.roll = fltlim(0.01f * heading_error(), -0.2f, 0.2f);
      } else {
        s.yaw = 0;
      }
      if (!contact_points_can_touch()) gated_frames++;
      if (flt.on_ground) touching_frames++;
    }));
  }
  int gated_frames = 0, touching_frames = 0;
};

TEST_F(ContactGateTest, ALowCircuitEndsInTheSameStateWithAndWithoutTheGate) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  msc.dt = 0.05f;
  msc.time_total = msc.time_of_day = msc.time_night = msc.time_instrument = msc.time_chrono = 0;
  usr.brakes = 0;
  records start;
  start.save();

  start.restore();
  ASSERT_NO_FATAL_FAILURE(fly_low_circuit(0));
  const flightstruct without_gate = flt;
  const int cell_i = geo.cell_i, cell_j = geo.cell_j, cell_t = geo.cell_t;
  const float ground_h = geo.ground_h;
  EXPECT_GT(touching_frames, 100) << "the roll and the landing touch";
  EXPECT_GT(gated_frames, 200) << "the flight rose clear of the ground";

  start.restore();
  ASSERT_NO_FATAL_FAILURE(fly_low_circuit(1));
  EXPECT_EQ(flt.on_ground, 1) << "landed";
  EXPECT_EQ(std::memcmp(&flt, &without_gate, sizeof flt), 0) << "the state differs";
  EXPECT_EQ(flt.loc_x, without_gate.loc_x);
  EXPECT_EQ(flt.loc_y, without_gate.loc_y);
  EXPECT_EQ(flt.loc_z, without_gate.loc_z);
  EXPECT_EQ(flt.the, without_gate.the);
  EXPECT_EQ(flt.vx, without_gate.vx);
  EXPECT_EQ(geo.cell_i, cell_i);
  EXPECT_EQ(geo.cell_j, cell_j);
  EXPECT_EQ(geo.cell_t, cell_t);
  EXPECT_EQ(geo.ground_h, ground_h);
}

// Well clear of the ground no point can touch; on the runway they can.
TEST_F(ContactGateTest, TheGateOpensOnlyNearTheGround) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  ASSERT_TRUE(fly(0.1f));
  EXPECT_EQ(contact_points_can_touch(), 1);
  start_in_air(300, 50);
  ASSERT_TRUE(fly(0.1f));
  EXPECT_EQ(contact_points_can_touch(), 0);
}

}  // namespace
