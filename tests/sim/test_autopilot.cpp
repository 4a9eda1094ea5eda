// The autopilot flown by the test pilot: heading hold, altitude capture, and the sample ILS at KSBD
// followed down to 200 ft over the threshold. The pilot's hands stay at the trim the pilot found;
// only the autopilot flies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "aut.h"
#include "local_coords.h"
#include "rdo.h"
#include "region.h"
#include "start_states.h"
#include "test_pilot.h"
#include "test_support.h"

namespace {

using test_pilot::TestPilot;

constexpr float FT = 0.3048f;

struct ils_site {
  float loc_x = 0, loc_z = 0;          // localizer antenna (m)
  float gs_x = 0, gs_z = 0, gs_y = 0;  // glideslope antenna and its elevation (m)
  float course = 0;                    // localizer course (deg true)
  bool found = false;
};

ils_site find_ils(const char* id) {
  ils_site s;
  bool loc = false, gs = false;
  for (int n = 0; n < NAV_MAX; n++) {
    if (std::strncmp(nav_id[n], id, 4) != 0) continue;
    if (nav_type[n] == 4 || nav_type[n] == 5) {
      s.loc_x = x_with_latlon(nav_lat[n], nav_lon[n]);
      s.loc_z = y_with_lat(nav_lat[n]);
      s.course = static_cast<float>(nav_hdng[n]);
      loc = true;
    } else if (nav_type[n] == 6) {
      s.gs_x = x_with_latlon(nav_lat[n], nav_lon[n]);
      s.gs_z = y_with_lat(nav_lat[n]);
      // The glideslope's elevation is that of the ground under its antenna.
      int i = 0, j = 0, t = 0;
      find_local_h(s.gs_x, s.gs_z, &s.gs_y, &i, &j, &t);
      gs = true;
    }
  }
  s.found = loc && gs;
  return s;
}

class Autopilot : public TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    ASSERT_TRUE(load(test_pilot::TRAINER));
  }

  // NAV2 receiving the sample ILS from where the aircraft is: localizer deviation (deg, the
  // station's bearing less the course, ±5) and glideslope deviation (deg above the 3-degree path, ±2).
  void receive(const ils_site& ils) {
    const float bearing =
        std::atan2(ils.loc_x - static_cast<float>(flt.loc_x), ils.loc_z - static_cast<float>(flt.loc_y)) * 57.29578f;
    rdo.nav_kind[1] = 3;
    rdo.nav_course[1] = ils.course;
    rdo.nav_dev[1] = fltlim(fltwrap(bearing - ils.course, -180, 180), -5, 5);
    const float d = pythag(ils.gs_x - static_cast<float>(flt.loc_x), ils.gs_z - static_cast<float>(flt.loc_y));
    const float above = std::atan2(static_cast<float>(flt.loc_z) - ils.gs_y, d) * 57.29578f;
    rdo.gs_dev[1] = fltlim(above - 3, -2, 2);
  }

  // Metres right of the localizer course line (inbound).
  float right_of_course(const ils_site& ils) const {
    const float c = ils.course * 0.01745329f;
    const float dx = static_cast<float>(flt.loc_x) - ils.loc_x, dz = static_cast<float>(flt.loc_y) - ils.loc_z;
    return dx * std::cos(c) - dz * std::sin(c);
  }
};

TEST_F(Autopilot, HeadingHoldTurnsToANewHeadingAndHoldsIt) {
  start_in_air(600, 45);
  ASSERT_TRUE(trim_level(45, 40));
  const float start_alt = flt.h_ind;
  rdo.hdg_bug = static_cast<int>(fltwrap(flt.psi + 90, 0, 360));
  aut.hdg = 1;
  aut.alt = 1;
  aut.alt_des = start_alt;
  aut.vvi_des = 500 * FT / 60;
  float worst_heading = 0, worst_alt = 0;
  const float t_end = time_flown + 120;
  ASSERT_TRUE(fly(120, [&](test_pilot::stick&) {
    if (time_flown > t_end - 30) {
      worst_heading = std::fmax(worst_heading, std::fabs(fltwrap(flt.psi - rdo.hdg_bug, -180, 180)));
      worst_alt = std::fmax(worst_alt, std::fabs(flt.h_ind - start_alt));
    }
  }));
  EXPECT_LT(std::fabs(fltwrap(flt.psi - static_cast<float>(rdo.hdg_bug), -180, 180)), 2.0f);
  EXPECT_LT(worst_heading, 2.0f);
  EXPECT_LT(std::fabs(flt.h_ind - start_alt), 50 * FT);
  EXPECT_LT(worst_alt, 50 * FT);
}

TEST_F(Autopilot, AltitudeHoldCapturesANewAltitude) {
  start_in_air(600, 45);
  ASSERT_TRUE(trim_level(45, 40));
  // South-west, away from the mountains north of the field.
  rdo.hdg_bug = 200;
  aut.hdg = 1;
  aut.alt = 1;
  aut.alt_des = flt.h_ind + 500 * FT;
  aut.vvi_des = 500 * FT / 60;
  aut.spd = 1;
  aut.spd_des = flt.kias;
  float worst = 0;
  const float t_end = time_flown + 180;
  ASSERT_TRUE(fly(180, [&](test_pilot::stick&) {
    if (time_flown > t_end - 30) worst = std::fmax(worst, std::fabs(flt.h_ind - aut.alt_des));
  }));
  EXPECT_LT(std::fabs(flt.h_ind - aut.alt_des), 50 * FT);
  EXPECT_LT(worst, 50 * FT);
}

TEST_F(Autopilot, FollowsTheSampleIlsTo200FeetOverTheThreshold) {
  const ils_site ils = find_ils("ISBD");
  ASSERT_TRUE(ils.found);
  // Flown over the sample terrain as it is: the path must clear it all the way down.
  msc.start_kind = START_KIND_ILS;
  msc.start_apt = airport_index("KSBD");
  msc.start_end = 0;
  set_fltvars(START_AIRPORT);
  ground = ils.gs_y;
  controls = test_pilot::stick{};
  controls.throttle = flt.throttle_req[0];
  receive(ils);
  aut.nav2 = 1;
  aut.gls = 1;
  aut.spd = 1;
  aut.spd_des = 1.3f * msc.vref / 0.5144f;
  float worst_lateral = 0, worst_path = 0;
  bool reached = false;
  const auto follow = [&](test_pilot::stick&) {
    receive(ils);
    const float height = static_cast<float>(flt.loc_z) - ils.gs_y;
    const float d = pythag(ils.gs_x - static_cast<float>(flt.loc_x), ils.gs_z - static_cast<float>(flt.loc_y));
    // After the capture (below 1500 ft), the path is followed.
    if (height < 1500 * FT) {
      worst_lateral = std::fmax(worst_lateral, std::fabs(right_of_course(ils)));
      worst_path = std::fmax(worst_path, std::fabs(height - d * std::tan(3 * 0.01745329f)));
    }
    if (height < 200 * FT) reached = true;
  };
  for (int half_second = 0; half_second < 1200 && !reached; half_second++) ASSERT_TRUE(fly(0.5f, follow));
  ASSERT_TRUE(reached) << "still " << flt.loc_z - ils.gs_y << " m above the glideslope antenna";
  EXPECT_LT(std::fabs(right_of_course(ils)), 20.0f);
  EXPECT_LT(std::fabs(rdo.gs_dev[1]), 0.5f);
  EXPECT_LT(worst_lateral, 60.0f);
  EXPECT_LT(worst_path, 30.0f);
}

}  // namespace
