// Start states at the sample world's start airport KSBD (one runway, heading 70, 10001 ft), at a
// given position, over a beacon and at the ships; engine power and gear settings; the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "atc.h"
#include "aut.h"
#include "country_data.h"
#include "fpl.h"
#include "local_coords.h"
#include "menus.h"
#include "nav_readin.h"
#include "plat_box.h"
#include "pth.h"
#include "start_states.h"
#include "test_ground_fixture.h"
#include "sample_world.h"
#include "test_support.h"
#include "prefs.h"

using namespace ground_fixture;

namespace {

// A point on the ground plane in the region's local metres, x eastward and y northward as in
// flt.loc_x and flt.loc_y.
struct xy {
  double x, y;
};

// Gives each test a small aircraft in the sample region with a start set up at the first runway
// end of KSBD. A test changes one setting, calls set_fltvars and reads the result from the global
// structures, so anything it needs to differ must be set before that call.
class Start : public testing::Test {
 protected:
  void SetUp() override {
    build_gear_aircraft();
    // The path is saved before it is overwritten, so that TearDown can put it back for the tests
    // that follow.
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    ksbd = load_sample_region();
    // A negative index would be used to read the airport arrays, so the test stops here.
    ASSERT_GE(ksbd, 0);

    // The power test's figures follow from these values: engine speed runs from 60 to 280, and a
    // blade pitch midway between 10 and 30 is 20.
    pln.numen = 1;
    pln.entype = 1;
    pln.omegamin = 60;
    pln.omegamax = 280;
    pln.minpitch[0] = 10;
    pln.maxpitch[0] = 30;
    pln.jatodur = 4;
    // Approach starts are expected at 1.2 * 30 = 36 m/s, and the catapult's acceleration is worked
    // out from the same speed.
    msc.vref = 30;
    msc.start_kind = START_KIND_RUNWAY;
    msc.start_apt = ksbd;
    msc.start_end = 0;
  }
  void TearDown() override {
    std::memcpy(app_path, saved_app_path, sizeof app_path);
    clear_region();
  }

  xy centre() const { return {x_with_latlon(apt_lat[ksbd][0], apt_lon[ksbd][0]), y_with_lat(apt_lat[ksbd][0])}; }
  double runway_length() const { return apt_len[ksbd][0]; }
  // Bearing (deg, 0..360) from the aircraft to a point.
  static double bearing_to(xy p) {
    // East goes in first, which turns the angle into a compass bearing, clockwise from north. A
    // point due west gives -90, which the next line turns into 270.
    double b = std::atan2(p.x - flt.loc_x, p.y - flt.loc_y) * con.radtodeg;
    return b < 0 ? b + 360 : b;
  }
  static double distance_to(xy p) { return std::hypot(p.x - flt.loc_x, p.y - flt.loc_y); }
  // Terrain height under the aircraft where it now stands, so call it after set_fltvars. The cell
  // indices and triangle outputs are required by find_local_h but not used.
  static float ground_under() {
    float h = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &h, &i, &j, &t);
    return h;
  }

  int ksbd = -1;
  // Sized from the global itself, so the copies in SetUp and TearDown cover the whole path both
  // ways.
  char saved_app_path[sizeof app_path];
};

TEST_F(Start, RunwayStartAtBothEndsOfTheRunway) {
  struct row {
    int end;
    float heading;
  };
  xy starts[2];
  // The second end's heading is the reciprocal of the first: 70 + 180 = 250.
  for (const row& r : {row{0, 70.0f}, row{1, 250.0f}}) {
    SCOPED_TRACE(r.end);
    msc.start_end = r.end;
    set_fltvars(START_AIRPORT);
    EXPECT_FLOAT_EQ(flt.psi, r.heading);
    // At the threshold, looking down the whole runway.
    EXPECT_NEAR(distance_to(centre()), runway_length() / 2, 0.5);
    // Distance alone would also fit the far threshold. The bearing to the centre matches the
    // heading only at the near end; from the far end it would be 180 degrees off.
    EXPECT_NEAR(bearing_to(centre()), r.heading, 0.05);
    EXPECT_NEAR(flt.loc_z, apt_z[ksbd] + pln.h_eqlbm, 1e-3);
    EXPECT_NEAR(flt.h, apt_z[ksbd] + pln.h_eqlbm, 1e-3);
    EXPECT_EQ(flt.the, pln.the_eqlbm);
    EXPECT_NEAR(std::hypot(flt.vx, flt.vy), 0.1, 1e-6);
    // Idle power, gear down, parking brake set, levers home.
    EXPECT_FLOAT_EQ(flt.throttle_req[0], 0.02f);
    EXPECT_FLOAT_EQ(flt.throttle[0], 0.02f);
    EXPECT_EQ(pnl.han_thro[0], 562);
    EXPECT_EQ(usr.gear_handle, 1);
    EXPECT_EQ(usr.gear_down[0] + usr.gear_down[1] + usr.gear_down[2], 3);
    EXPECT_EQ(usr.brakes, 1.0f);
    EXPECT_EQ(pnl.han_sbrk, 463);
    EXPECT_EQ(pnl.han_flap, 446);
    EXPECT_EQ(pnl.han_prop[0], 515);
    EXPECT_EQ(flt.cat_state, CAT_FREE);
    EXPECT_EQ(geo.ground_h, -999.0f);
    // The outside views' eye stands 2 m off the threshold point.
    EXPECT_NEAR(msc.rwy_eye_y, apt_z[ksbd] + 2.0, 1e-3);
    starts[r.end] = {flt.loc_x, flt.loc_y};
  }
  // Both starts lie half a length from the centre, so being a full length apart proves they are at
  // opposite ends.
  EXPECT_NEAR(std::hypot(starts[1].x - starts[0].x, starts[1].y - starts[0].y), runway_length(), 1.0);
}

TEST_F(Start, ARunwayEndOutOfRangeFallsBackToTheFirstEndWithAnAlert) {
  set_fltvars(START_AIRPORT);
  const xy first{flt.loc_x, flt.loc_y};
  // Counted after the reference start, so that only the second start's alert can raise it.
  const int boxes = plat_box_count();
  msc.start_end = 7;
  set_fltvars(START_AIRPORT);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("rway_sel out of range!"), std::string::npos);
  // The bad selection is also written back as 0, not just ignored for this one start.
  EXPECT_EQ(msc.start_end, 0);
  EXPECT_NEAR(flt.loc_x, first.x, 1e-3);
  EXPECT_NEAR(flt.loc_y, first.y, 1e-3);
}

// Ends are numbered two to a runway, so 4 means runway 2, end 0. Unlike an end that is out of
// range, this falls back without an alert.
TEST_F(Start, AMissingRunwayFallsBackToTheFirstRunway) {
  set_fltvars(START_AIRPORT);
  const xy first{flt.loc_x, flt.loc_y};
  const int boxes = plat_box_count();
  msc.start_end = 4;  // the third runway's end: KSBD has one runway
  set_fltvars(START_AIRPORT);
  EXPECT_EQ(plat_box_count(), boxes);
  EXPECT_NEAR(flt.loc_x, first.x, 1e-3);
  EXPECT_NEAR(flt.loc_y, first.y, 1e-3);
  EXPECT_FLOAT_EQ(flt.psi, 70.0f);
}

// The index lies past the end of the airport arrays. The test asks that it be replaced by 0 and
// that the position stays finite, not where the aircraft ends up.
TEST_F(Start, AStartAirportOutsideTheDatabaseIsRefusedWithAnAlert) {
  const int boxes = plat_box_count();
  msc.start_apt = APT_MAX + 5;
  set_fltvars(START_AIRPORT);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(msc.start_apt, 0);
  EXPECT_TRUE(std::isfinite(flt.loc_x) && std::isfinite(flt.loc_y));
}

TEST_F(Start, ApproachStartsLieOnTheirFinal) {
  struct row {
    int kind;
    float nm;
  };
  for (const row& r : {row{START_KIND_VFR, 1.5f}, row{START_KIND_ILS, 9.0f}}) {
    SCOPED_TRACE(r.kind);
    msc.start_kind = r.kind;
    const int boxes = plat_box_count();
    set_fltvars(START_AIRPORT);
    const double d = r.nm * con.nmtomtrs;
    // The final is measured from the threshold but the distance from the runway's centre, hence
    // the added half length: 1.5 nm is 2,778 m, plus about 1,524 m.
    EXPECT_NEAR(distance_to(centre()), d + runway_length() / 2, 1.0);
    EXPECT_NEAR(bearing_to(centre()), 70.0, 0.05);
    EXPECT_FLOAT_EQ(flt.psi, 70.0f);
    // A 3 degree path to the threshold, never closer than 500 ft to the ground under it.
    const double on_path = apt_z[ksbd] + std::sin(3 * con.degtorad) * d;
    const double floor = ground_under() + 500 * con.fttomtrs;
    EXPECT_NEAR(flt.loc_z, std::fmax(on_path, floor), 0.05);
    // An alert is expected only when the terrain limit lifts the start above the 3 degree path.
    EXPECT_EQ(plat_box_count(), on_path < floor ? boxes + 1 : boxes);
    EXPECT_NEAR(std::hypot(flt.vx, flt.vy), 1.2 * msc.vref, 1e-3);
    EXPECT_FLOAT_EQ(flt.throttle_req[0], 0.5f);
    EXPECT_EQ(pnl.han_thro[0], 539);
    EXPECT_EQ(usr.brakes, 0.0f);
  }
  // 1.5 nm on 3 degrees is only about 477 ft: the VFR final always starts higher.
  msc.start_kind = START_KIND_VFR;
  set_fltvars(START_AIRPORT);
  EXPECT_NE(plat_last_box_text().find("dangerously close to rising terrain"), std::string::npos);
}

// A runway start needs something to stand on, so the start kind itself is changed to the VFR
// final. Its path is about 145 m above the field at 1.5 nm, which clears the 100 m asked for
// below.
TEST_F(Start, AnAircraftWithNeitherGearNorSkidsStartsOnVFRFinal) {
  pln.gearEQ = 0;
  pln.skidEQ = 0;
  set_fltvars(START_AIRPORT);
  EXPECT_EQ(msc.start_kind, START_KIND_VFR);
  EXPECT_GT(flt.loc_z, apt_z[ksbd] + 100);
}

TEST_F(Start, GivenPositionTakesPowerAndGearFromItsSpeed) {
  struct row {
    float v, power;
    int gear;
  };
  pln.retractEQ = 1;
  // Power and gear switch at different speeds: 30 already gets idle power but still has the gear
  // up, and 20 has it down.
  for (const row& r : {row{40, 0.5f, 0}, row{30, 0.02f, 0}, row{20, 0.02f, 1}}) {
    SCOPED_TRACE(r.v);
    // The sit fields use another axis order: sit_x and sit_z are the horizontal position, and
    // sit_y is the height that ends up in loc_z.
    usr.sit_x = 60000;
    usr.sit_z = 70000;
    usr.sit_y = 3000;
    usr.sit_psi = 135;
    usr.sit_v = r.v;
    set_fltvars(START_POSITION);
    EXPECT_EQ(flt.loc_x, 60000.0);
    EXPECT_EQ(flt.loc_y, 70000.0);
    EXPECT_EQ(flt.loc_z, 3000.0);
    EXPECT_FLOAT_EQ(flt.psi, 135.0f);
    EXPECT_FLOAT_EQ(flt.throttle_req[0], r.power);
    EXPECT_EQ(usr.gear_handle, r.gear);
    // Heading 135 is south-east, so at 40 m/s vx is about 28.3 and vy about -28.3.
    EXPECT_NEAR(flt.vx, std::sin(135 * con.degtorad) * r.v, 1e-3);
    EXPECT_NEAR(flt.vy, std::cos(135 * con.degtorad) * r.v, 1e-3);
  }
}

TEST_F(Start, ABeaconStartBelowTheGroundIsPutOnTheGround) {
  const xy c = centre();
  usr.sit_x = static_cast<float>(c.x);
  usr.sit_z = static_cast<float>(c.y);
  usr.sit_y = 10;  // far under the field
  usr.sit_psi = 10;
  usr.sit_v = 0;
  set_fltvars(START_BEACON);
  EXPECT_NEAR(flt.loc_z, apt_z[ksbd] + pln.h_eqlbm, 0.01);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 0.02f);
  EXPECT_EQ(usr.gear_handle, 1);
  // High above it: in the air with gear up and cruise power.
  pln.retractEQ = 1;
  usr.sit_y = 3000;
  usr.sit_v = 60;
  set_fltvars(START_BEACON);
  EXPECT_EQ(flt.loc_z, 3000.0);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 0.5f);
  EXPECT_EQ(usr.gear_handle, 0);
}

// Location > Over VOR and Over NDB start 1000 m above the navaid; the database holds metres.
TEST_F(Start, OverVorAndOverNdbStartAThousandMetresAboveTheNavaid) {
  const int slot = NAV_MAX - 1;  // a slot no file or carrier fills
  // These globals outlive the test, so they are kept here and put back at the end.
  const int kept_vor = menu_vor[0], kept_ndb = menu_ndb[0], kept_last_vor = geo.last_vor, kept_last_ndb = geo.last_ndb;
  struct row {
    int command, type;
    float z;
  };
  // Each command is tried at two elevations to show that the height is added to without
  // conversion: 500 must give 1500 and 2000 must give 3000. Taking 500 for feet would give about
  // 1152.
  const row rows[] = {{1201, 3, 500}, {1201, 3, 2000}, {1301, 2, 500}, {1301, 2, 2000}};
  for (const row& r : rows) {
    nav_type[slot] = r.type;
    nav_lat[slot] = apt_lat[ksbd][0] + 0.05f;
    nav_lon[slot] = apt_lon[ksbd][0];
    nav_z[slot] = r.z;
    menu_vor[0] = menu_ndb[0] = slot;
    // Raises a negative last index to 0 so that entry 0 lies within the list, and leaves a higher
    // one alone.
    geo.last_vor = intmax2(geo.last_vor, 0);
    geo.last_ndb = intmax2(geo.last_ndb, 0);
    handlemenu(r.command);
    EXPECT_FLOAT_EQ(usr.sit_y, r.z + 1000) << r.command << " at " << r.z << " m";
    EXPECT_NEAR(flt.loc_z, r.z + 1000, 1e-3) << r.command << " at " << r.z << " m";
  }
  nav_type[slot] = 0;
  menu_vor[0] = kept_vor, menu_ndb[0] = kept_ndb, geo.last_vor = kept_last_vor, geo.last_ndb = kept_last_ndb;
}

// Adds known ship settings to the airport fixture and starts with no ship in the region. A test
// places one by setting a cell's flag in grid_carrier.
class ShipStart : public Start {
 protected:
  void SetUp() override {
    Start::SetUp();
    // The region's own ships are placed at random: these tests place their own.
    std::memset(grid_boat, 0, sizeof grid_boat);
    std::memset(grid_carrier, 0, sizeof grid_carrier);
    shp.land_psi = 350.5f;
    shp.cat_x = 3;
    shp.cat_y = -40;
    shp.cat_psi = 2.0f;
  }
  // A ship's point: between cell corners [i][j] and [i + 1][j + 1].
  static xy ship_point(int i, int j) {
    // The midpoint of the cell's diagonal. It reads the corner at i + 1 and j + 1, so a ship
    // cannot sit in the last row or column of grid points.
    return {0.5 * (grid_x[i][j] + grid_x[i + 1][j + 1]), 0.5 * (grid_z[i][j] + grid_z[i + 1][j + 1])};
  }
};

TEST_F(ShipStart, NoShipInTheRegionLeavesTheFlightAsItWas) {
  set_fltvars(START_AIRPORT);
  const xy before{flt.loc_x, flt.loc_y};
  for (int type : {START_FRIGATE_APP, START_CARRIER_APP, START_CATAPULT}) {
    const int boxes = plat_box_count();
    set_fltvars(type);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    // Position 0 means the alert must begin with these words, not merely contain them.
    EXPECT_EQ(plat_last_box_text().find("I can't find any ships in the area!"), 0u);
    EXPECT_EQ(flt.loc_x, before.x);
    EXPECT_EQ(flt.loc_y, before.y);
  }
}

TEST_F(ShipStart, TheNearestShipWinsAndTheLastCellIsSearchedWithinTheGrid) {
  flt.loc_x = grid_x[176][157];
  flt.loc_y = grid_z[176][157];
  grid_carrier[10][10] = 1;
  grid_carrier[176][157] = 1;  // its point reaches the region's last grid point
  grid_carrier[177][158] = 1;  // a flag on the last point holds no cell
  float x = 0, y = 0, z = 0;
  ASSERT_EQ(find_nearest_ship(START_CARRIER_APP, &x, &y, &z), 1);
  const xy want = ship_point(176, 157);
  EXPECT_FLOAT_EQ(x, static_cast<float>(want.x));
  EXPECT_FLOAT_EQ(y, static_cast<float>(want.y));
  // The same flags must not count for a frigate approach, whose own grid is empty.
  EXPECT_EQ(find_nearest_ship(START_FRIGATE_APP, &x, &y, &z), 0);
  grid_carrier[10][10] = grid_carrier[176][157] = grid_carrier[177][158] = 0;
}

TEST_F(ShipStart, CarrierApproachAndCatapult) {
  grid_carrier[20][30] = 1;
  const xy ship = ship_point(20, 30);
  flt.loc_x = ship.x + 5000;
  flt.loc_y = ship.y;

  set_fltvars(START_CARRIER_APP);
  const double d = 2 * con.nmtomtrs;
  // The start lies 3,704 m back along the landing heading: for 350 degrees that is about 643 m
  // east and 3,648 m south of the ship.
  EXPECT_NEAR(flt.loc_x, ship.x - std::sin(350 * con.degtorad) * d, 0.5);
  EXPECT_NEAR(flt.loc_y, ship.y - std::cos(350 * con.degtorad) * d, 0.5);
  // The ship's height is the mean of the same two corners as its position. The 3.5 degree path
  // adds about 226 m.
  EXPECT_NEAR(flt.loc_z, 0.5 * (grid_y[20][30] + grid_y[21][31]) + std::sin(3.5 * con.degtorad) * d, 0.05);
  EXPECT_FLOAT_EQ(flt.psi, 350.0f);
  EXPECT_FLOAT_EQ(flt.throttle_req[0], 0.2f);
  EXPECT_EQ(flt.cat_state, CAT_FREE);

  // A helicopter starts half as far out.
  pln.is_heli = 1;
  set_fltvars(START_CARRIER_APP);
  EXPECT_NEAR(std::hypot(flt.loc_x - ship.x, flt.loc_y - ship.y), con.nmtomtrs, 0.5);
  pln.is_heli = 0;

  set_fltvars(START_CATAPULT);
  // The catapult offsets are added straight to east and north, not turned with the ship's heading.
  EXPECT_NEAR(flt.loc_x, ship.x + 3, 1e-2);
  EXPECT_NEAR(flt.loc_y, ship.y - 40, 1e-2);
  EXPECT_NEAR(flt.loc_z, 0.5 * (grid_y[20][30] + grid_y[21][31]) + pln.h_eqlbm + 21, 1e-2);
  EXPECT_EQ(flt.cat_state, CAT_HELD);
  EXPECT_EQ(usr.gear_handle, 1);
  grid_carrier[20][30] = 0;
}

TEST_F(Start, CatapultHoldsThenLaunchesAlongItsHeading) {
  set_fltvars(START_AIRPORT);
  flt.cat_state = CAT_HELD;
  // A speed of 5 m/s is given on purpose, so that the zeros below show the hold cancelling it.
  flt.vx = 3;
  flt.vy = 4;
  set_a1();
  set_a2();
  EXPECT_EQ(flt.vx, 0.0);
  EXPECT_EQ(flt.vy, 0.0);

  // Launching along a 90 degree deck: all of it eastward, reaching the launch speed in 100 m.
  shp.cat_psi = 90;
  flt.cat_state = CAT_LAUNCHING;
  set_a1();
  set_a2();
  // Speed squared over twice the distance: 30 * 30 / 200 = 4.5 m/s2.
  EXPECT_NEAR(flt.ax, msc.vref * msc.vref / 200, 1e-3);
  EXPECT_NEAR(flt.ay, 0.0f, 1e-4);
}

TEST_F(Start, InitpowerSetsEveryEngine) {
  pln.numen = 2;
  // The fixture fills in the pitch range of the first engine only.
  pln.minpitch[1] = 10;
  pln.maxpitch[1] = 30;
  initpower(0.05f);
  for (int e = 0; e < 2; e++) {
    EXPECT_EQ(flt.N1[e], 0.0f);
    EXPECT_EQ(flt.spool[e], 0.0f);
    EXPECT_EQ(flt.eng_speed[e], 1.0f);
    // Both manifold pressures in this test fit 10 + 20 * power: 11 at 0.05 and 20 at 0.5.
    EXPECT_FLOAT_EQ(flt.MP[e], 11.0f);
  }
  initpower(0.5f);
  for (int e = 0; e < 2; e++) {
    EXPECT_FLOAT_EQ(flt.MP[e], 20.0f);
    EXPECT_FLOAT_EQ(flt.N1[e], 70.0f);
    // Engine speed grows with the square root of power, giving about 215.6 here, where a straight
    // line would give 170.
    EXPECT_FLOAT_EQ(flt.eng_speed[e], 60 + 220 * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(flt.prop_pitch[e], 20.0f);
    EXPECT_FLOAT_EQ(flt.prop_cmd[e], pln.omegamax);
    EXPECT_EQ(flt.mixture[e], 1.0f);
    EXPECT_EQ(flt.propwash[e], 10.0f);
    EXPECT_EQ(flt.ring_wash[e][7], 10.0f);
  }
  EXPECT_EQ(flt.throttle_req[2], 0.0f);  // no third engine
  pln.is_heli = 1;
  initpower(0.5f);
  // A helicopter gets full speed at the same half power.
  EXPECT_EQ(flt.eng_speed[0], pln.omegamax);
}

TEST_F(Start, SetgearKeepsFixedGearDown) {
  pln.retractEQ = 0;
  setgear(0);
  EXPECT_EQ(usr.gear_handle, 1);
  EXPECT_EQ(usr.gear_down[2], 1);
  // Fixed gear overrides the handle but not the brake, which follows the requested setting.
  EXPECT_EQ(usr.brakes, 0.0f);
  pln.retractEQ = 1;
  setgear(0);
  EXPECT_EQ(usr.gear_handle, 0);
  EXPECT_EQ(usr.gear_down[0] + usr.gear_down[1] + usr.gear_down[2], 0);
  setgear(1);
  EXPECT_EQ(usr.gear_down[0] + usr.gear_down[1] + usr.gear_down[2], 3);
  EXPECT_EQ(usr.brakes, 1.0f);
}

// Every field is first set to a value a fresh flight would not have, so a reset left out of
// set_fltvars shows up as a leftover. When a start has to clear a new field, add it to both
// halves.
TEST_F(Start, EveryStartBeginsAFreshFlight) {
  o_down[CONTACT_NOSE] = 1;
  wave_phase = 0.4;
  for (int& w : fal.works) w = 0;
  aut.alt = aut.hdg = 1;
  atc.ifr_state = 7;
  fpl.filed = fpl.opened = 1;
  flt.P = 20;
  flt.cable_caught = 1;
  flt.flap_detent = flt.flap_req = 30;
  flt.flap_damage = 1;
  msc.ice = 0.2f;
  msc.frame_ctr = 77;
  pnl.jato_on = 1;
  set_fltvars(START_AIRPORT);
  EXPECT_EQ(o_down[CONTACT_NOSE], 0);
  EXPECT_EQ(wave_phase, 0.0);
  for (int w : fal.works) EXPECT_EQ(w, 1);
  EXPECT_EQ(aut.alt + aut.hdg, 0);
  // The IFR state restarts at 1, not 0.
  EXPECT_EQ(atc.ifr_state, 1);
  EXPECT_EQ(atc.page, 5);
  EXPECT_EQ(fpl.filed + fpl.opened, 0);
  EXPECT_EQ(flt.P, 0.0f);
  EXPECT_EQ(flt.cable_caught, 0);
  EXPECT_EQ(flt.flap_detent + flt.flap_req + flt.flap_damage, 0);
  EXPECT_EQ(msc.ice, 0.0f);
  EXPECT_EQ(msc.frame_ctr, 0);
  EXPECT_EQ(msc.skip_timing, 1);
  EXPECT_EQ(pnl.jato_on, 0);
  // Refilled from the aircraft's jatodur, which the fixture sets to 4.
  EXPECT_EQ(flt.jato_left, 4.0f);
  EXPECT_EQ(pth.wr_index, 0);
  EXPECT_FLOAT_EQ(con.VIEW_loc_x, static_cast<float>(flt.loc_x));
}

}  // namespace
