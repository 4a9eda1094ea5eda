// Integration of motion: the order of the updates, attitude through the vertical, air data,
// latitude and longitude, alpha and beta, and the track test.
#include <cmath>

#include "integrate.h"
#include "region.h"
#include "test_flight_fixture.h"

namespace {

using namespace flight_fixture;

class Integrate : public testing::Test {
 protected:
  void SetUp() override {
    build_aircraft();
    std::memset(&flt, 0, sizeof flt);
    flt.costhe = flt.cosphi = flt.cosalpha = flt.cosbeta = 1;
    wth.wind_x = wth.wind_y = wth.wind_z = 0;
    usr.damping = 0;
  }
  void pass() {
    integ_v();
    integ_x();
  }
};

TEST_F(Integrate, VelocitiesFirstThenPositionsFromTheNewVelocities) {
  // Free fall in vacuum: velocity is updated before it moves the aircraft, so after n steps of h
  // the drop is g h^2 n (n + 1) / 2, not the n (n - 1) / 2 of plain explicit Euler.
  wth.rho = 0;
  const float g = 9.8f, h = 0.02f;
  msc.dt = h;
  flt.loc_z = 1000;
  flt.az = -g;
  const int n = 50;
  for (int k = 0; k < n; k++) pass();
  const double gd = g, hd = h;
  EXPECT_NEAR(flt.vz, -gd * hd * n, 1e-9);
  EXPECT_NEAR(flt.loc_z, 1000 - gd * hd * hd * n * (n + 1) / 2.0, 1e-6);
  EXPECT_FLOAT_EQ(flt.h, static_cast<float>(flt.loc_z));
  EXPECT_FLOAT_EQ(flt.vu, static_cast<float>(flt.vz));
  EXPECT_NEAR(flt.vpath, -90, 1e-3);
}

TEST_F(Integrate, PitchUpThroughTheVerticalIsReExpressed) {
  flt.the = 89;
  flt.psi = 30;
  flt.phi = 0;
  flt.the180 = 89;
  flt.sinthe = std::sin(89 * con.degtorad);
  flt.costhe = std::cos(89 * con.degtorad);
  flt.Q = 40;  // two degrees in one pass of 0.05 s
  msc.dt = 0.05f;
  pass();
  EXPECT_NEAR(flt.the, 89, 1e-3);
  EXPECT_NEAR(flt.psi, 210, 1e-3);
  EXPECT_NEAR(std::fabs(flt.phi180), 180, 1e-3);
  EXPECT_NEAR(flt.the180, 89, 1e-3);
  // The nose points where it did: straight up and a little toward the old heading.
  const float old_nose_north = std::cos(91 * con.degtorad) * std::cos(30 * con.degtorad);
  const float new_nose_north = std::cos(89 * con.degtorad) * std::cos(210 * con.degtorad);
  EXPECT_NEAR(old_nose_north, new_nose_north, 1e-5f);
}

TEST_F(Integrate, NearTheVerticalHeadingFollowsRollRate) {
  flt.the180 = 89.95f;
  flt.P = 10;
  flt.Q = 5;
  flt.R = 3;
  msc.dt = 0.01f;
  integ_v();
  EXPECT_FLOAT_EQ(flt.phi_dot, 0);
  EXPECT_FLOAT_EQ(flt.psi_dot, 10);
  EXPECT_FLOAT_EQ(flt.the_dot, 5 - 3);
}

TEST_F(Integrate, DampingSlowsTheRates) {
  usr.damping = 1;
  flt.P = flt.Q = flt.R = 10;
  msc.dt = 0.05f;
  integ_v();
  EXPECT_FLOAT_EQ(flt.P, 10 * (1 - 6 * 0.05f));
  EXPECT_FLOAT_EQ(flt.R, 10 * (1 - 3 * 0.05f));
  EXPECT_FLOAT_EQ(flt.Prad, flt.P * con.degtorad);
}

TEST_F(Integrate, AngleOfAttackAndSideslipSigns) {
  msc.dt = 0.001f;
  // Flying north level with the nose 5 degrees up.
  flt.vy = 50;
  flt.the = 5;
  pass();
  EXPECT_NEAR(flt.alpha, 5, 1e-3);
  EXPECT_NEAR(flt.beta, 0, 1e-3);
  // Flying north with the nose yawed 10 degrees right: sideslip positive.
  flt.the = 0;
  flt.psi = 10;
  pass();
  EXPECT_NEAR(flt.beta, 10, 1e-3);
  EXPECT_NEAR(flt.hpath, 0, 1e-3);
}

TEST_F(Integrate, AirDataFromTheAirRelativeVelocity) {
  msc.dt = 0.001f;
  flt.vy = 60;
  wth.wind_y = 10;  // a tailwind
  pass();
  pass();  // the second pass uses the alpha of the first
  EXPECT_NEAR(flt.tas, 50, 1e-4);
  EXPECT_NEAR(flt.v, 60, 1e-4);
  EXPECT_NEAR(flt.kias, 50 * std::sqrt(wth.rho_ratio) * con.msctokts, 1e-3);
  EXPECT_NEAR(flt.qbar, 0.5f * wth.rho * 2500, 1e-2);
  EXPECT_NEAR(flt.mach, 50 / wth.sound_speed, 1e-6);
  EXPECT_NEAR(flt.vne_ratio_sqd, sqr(flt.kias / pln.Vne), 1e-5);
}

TEST_F(Integrate, BackwardAirspeedShowsZeroButKeepsItsRatio) {
  msc.dt = 0.001f;
  flt.cosalpha = -1;  // angle of attack of 180 degrees from the last pass
  flt.vy = 50;
  integ_x();
  EXPECT_FLOAT_EQ(flt.kias, 0);
  EXPECT_GT(flt.vne_ratio_sqd, 0);
}

TEST_F(Integrate, NeverExceedSpeedOfZeroGivesNoRatio) {
  pln.Vne = 0;
  flt.vy = 50;
  integ_x();
  EXPECT_FLOAT_EQ(flt.vne_ratio_sqd, 0);
}

TEST_F(Integrate, LatitudeAndLongitudeByNauticalMiles) {
  msc.dt = 1;
  geo.lat0 = 34;
  geo.lon0 = -118;
  // As a load of the region there leaves it: every tile laid out from its west edge.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 2; j++) {
      geo.tile_lon_ref[i][j] = -118;
      geo.tile_x_ref[i][j] = grid_x[0][0];
    }
  flt.loc_x = grid_x[0][0];
  flt.loc_y = grid_z[0][0];
  flt.vy = 60 * con.nmtomtrs;  // sixty nautical miles in one pass
  integ_x();
  EXPECT_NEAR(flt.lat, 35, 1e-3);
  EXPECT_NEAR(flt.lon, -118, 1e-4);
  flt.vy = 0;
  flt.vx = 60 * con.nmtomtrs * std::cos(35 * con.degtorad);
  integ_x();
  EXPECT_NEAR(flt.lon, -117, 1e-3);
}

TEST_F(Integrate, IndicatedAltitudeThousandFeetPerInch) {
  flt.loc_z = 1000;
  pnl.baro_set = 30.92f;
  wth.barometer = 29.92f;
  integ_x();
  EXPECT_NEAR(flt.h_ind, 1000 + 304.8f, 1e-2);
}

TEST_F(Integrate, TrackAgainstHeading) {
  struct track_case {
    float psi, hpath;
    int wrapped;
  };
  const track_case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 180, 1}, {90, 181, 1}, {90, 179, 0}, {270, 1, 1}, {270, 0, 0}};
  for (const auto& c : cases) {
    flt.psi180 = c.psi > 180 ? c.psi - 360 : c.psi;
    flt.hpath = c.hpath;
    EXPECT_EQ(crs_wrapped(), c.wrapped) << c.psi << " " << c.hpath;
  }
}

TEST_F(Integrate, ZeroVelocityLeavesDefinedAngles) {
  integ_x();
  EXPECT_FLOAT_EQ(flt.vpath, 0);
  EXPECT_FLOAT_EQ(flt.alpha, 0);
  EXPECT_FLOAT_EQ(flt.cosvpath_air, 1);
}

}  // namespace
