// Traffic placed, moved and re-made round the user's aircraft; the carrier and the frigate drawn
// over the sample world: deck contact, the arresting cables, the landing lens, the carrier's radios
// as the navigation receivers find them, and the terrain's projected points left as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "HL_FUNCT.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "initgen.h"
#include "night_sky.h"
#include "local_coords.h"
#include "msc.h"
#include "panel.h"
#include "plat_surface.h"
#include "pnl.h"
#include "primitives.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "ships.h"
#include "shp.h"
#include "test_pilot.h"
#include "traffic.h"
#include "usr.h"
#include "wth.h"

namespace {

// Size of the off-screen world the tests draw into; the pixel counts scan this whole area.
constexpr int W = 800, H = 568;
// Palette index the world is filled with before drawing. A pixel holding another value counts as
// drawn, so anything drawn in 62 itself would go uncounted.
constexpr int SKY = 62;

// Wrapping the difference before taking its size keeps headings on either side of north close: 359
// against 1 gives 358, which wraps to -2, so the result is 2.
float heading_diff(float a, float b) { return std::fabs(fltwrap(a - b, -180, 180)); }

class Traffic : public test_pilot::TestPilot {};

// Two of three calls ask for an initial placement, which may land anywhere inside the range; the
// third asks for a replacement, which must appear on the range circle itself. Because 3 and the
// ten slots share no factor, 300 rounds take every slot through both kinds.
TEST_F(Traffic, MadeWithinThirtyMilesHeadedRoughlyAtTheUser) {
  flt.loc_x = 40000, flt.loc_y = 50000;
  const float range = TRAFFIC_RANGE_NM * con.nmtomtrs;
  for (int n = 0; n < 300; n++) {
    const int t = n % TRAFFIC_COUNT, initial = n % 3 != 0;
    make_a_plane(t, initial);
    const float dx = traf_x[t][0] - 40000, dy = traf_z[t][0] - 50000;
    const float d = pythag(dx, dy);
    if (initial)
      EXPECT_LE(d, range + 1);
    else
      EXPECT_NEAR(d, range, 1);
    const float feet = traf_y[t][0] * con.mtrstoft;
    EXPECT_GE(feet, 499.9f);
    EXPECT_LE(feet, 30000.1f);
    // Speed rises linearly with height, from 200 knots at 500 feet to 600 at 30000. Halfway up, at
    // 15250 feet, the fraction is 0.5 and the speed 400.
    EXPECT_NEAR(traf_speed[t] * con.msctokts, 200 + 400 * (feet - 500) / 29500, 0.05f);
    EXPECT_GE(traf_hdng[t], 0);
    EXPECT_LE(traf_hdng[t], 359);
    // Close to the user the bearing swings widely for a small change of position, so the heading
    // is judged only beyond 100.
    if (d > 100) {
      const float towards_user = std::atan2(-dx, -dy) * con.radtodeg;
      EXPECT_LE(heading_diff(static_cast<float>(traf_hdng[t]), towards_user), 46) << n;
    }
  }
  make_a_plane(-1, 1);  // an index outside 0..9 places nothing
  make_a_plane(TRAFFIC_COUNT, 1);
}

TEST_F(Traffic, StepKeepsClearOfTerrainRemakesBeyondRangeAndHangsTheOutlineLights) {
  start_on_runway();
  for (int t = 0; t < TRAFFIC_COUNT; t++) {
    // Every start made all ten within range.
    EXPECT_LE(pythag(traf_x[t][0] - static_cast<float>(flt.loc_x), traf_z[t][0] - static_cast<float>(flt.loc_y)),
              TRAFFIC_RANGE_NM * con.nmtomtrs + 1);
    // The aircraft are strung out eastward 1000 apart with headings 36 degrees apart, so each one
    // tests its own direction of movement over its own piece of terrain.
    traf_x[t][0] = static_cast<float>(flt.loc_x) + 1000 * t;
    traf_z[t][0] = static_cast<float>(flt.loc_y);
    traf_y[t][0] = 0;  // under the ground
    traf_speed[t] = 100;
    traf_hdng[t] = 36 * t;
  }
  // Slot 9 replaces what the loop gave it: one mile past the 30-mile range and heading east,
  // further away, so the step has to place it anew.
  traf_x[9][0] = static_cast<float>(flt.loc_x) + 31 * con.nmtomtrs;  // out of range
  traf_hdng[9] = 90;
  move_traffic(0.1f);
  for (int t = 0; t < 9; t++) {
    const float x = traf_x[t][0], z = traf_z[t][0], y = traf_y[t][0];
    // Speed 100 over a 0.1 step covers 10 along the heading. For t = 1, heading 36, that is about
    // 5.88 east.
    EXPECT_NEAR(x, static_cast<float>(flt.loc_x) + 1000 * t + 10 * isin(36 * t), 0.01f);
    // The grid point nearest it.
    const int i = intlim(round((x - grid_x[0][0]) / (grid_x[177][158] - grid_x[0][0]) * 177), 0, 177);
    const int j = intlim(round((z - grid_z[0][0]) / (grid_z[177][158] - grid_z[0][0]) * 158), 0, 158);
    // The clearance is measured from the height of the nearest grid point, not from a height
    // interpolated between points, which is why the indices are rounded and why the match can be
    // exact.
    EXPECT_FLOAT_EQ(y, grid_y[i][j] + TRAFFIC_CLEARANCE) << t;
    // With heading measured clockwise from north, forward is (s, c) and right is (c, -s). At
    // heading 90 the left light therefore lies 20 to the north.
    const float s = isin(traf_hdng[t]), c = icos(traf_hdng[t]);
    EXPECT_NEAR(traf_x[t][1], x - 20 * c, 1e-2f);  // left
    EXPECT_NEAR(traf_z[t][1], z + 20 * s, 1e-2f);
    EXPECT_NEAR(traf_x[t][2], x + 20 * c, 1e-2f);  // right
    EXPECT_NEAR(traf_z[t][2], z - 20 * s, 1e-2f);
    EXPECT_NEAR(traf_x[t][3], x - 20 * s, 1e-2f);  // tail
    EXPECT_NEAR(traf_z[t][3], z - 20 * c, 1e-2f);
    for (int p = 1; p < 4; p++) EXPECT_FLOAT_EQ(traf_y[t][p], y - 2);
  }
  EXPECT_NEAR(pythag(traf_x[9][0] - static_cast<float>(flt.loc_x), traf_z[9][0] - static_cast<float>(flt.loc_y)),
              TRAFFIC_RANGE_NM * con.nmtomtrs, 1);
}

TEST_F(Traffic, LightsShowInFrontWithinRangeOnly) {
  if (!gw_inuse[0]) MACIBM_initgworld(0, W, H);
  usr.panel_hidden = 1;
  set_mon(0, 0.0f);
  X_LFT = con.off_int_lft, X_RGT = con.off_int_rgt, Y_TOP = con.off_int_top, Y_BOT = con.off_int_bot;
  wth.lite_eighth = 3000;
  // The eye sits at the origin, level and facing north, so a light's z coordinate is directly its
  // depth in the view.
  con.VIEW_loc_x = con.VIEW_loc_y = con.VIEW_loc_z = 0;
  con.sinVIEWthe = con.sinVIEWpsi = con.sinVIEWphi = 0;
  con.cosVIEWthe = con.cosVIEWpsi = con.cosVIEWphi = 1;
  scn.blink = 0;  // the beacons are lit
  const struct {
    float depth;
    bool shown;
  } cases[] = {{3.0f, false}, {3.5f, true}, {2999.0f, true}, {3000.0f, false}, {-50.0f, false}};
  for (const auto& c : cases) {
    // All four lights share one point, so the lit count is either one complete beacon block or
    // nothing. The cases sit on both sides of the limits: 3.0 and 3000 are already hidden.
    for (int p = 0; p < 4; p++) traf_x[0][p] = 0, traf_z[0][p] = c.depth, traf_y[0][p] = 0;
    MACIBM_settogworld(0, W, H, SKY, 1);
    draw_a_plane(0);
    int pitch = 0;
    const uint8_t* px = plat_lock_surface(dd_off[0], &pitch);
    int lit = 0;
    // Rows are stepped by the surface's pitch, which may be larger than W.
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) lit += px[y * pitch + x] != SKY;
    plat_unlock_surface(dd_off[0]);
    EXPECT_EQ(lit, c.shown ? 4 : 0) << c.depth;  // the beacon's 2-by-2 block covers the three lights
  }
  set_mon(0, 0.0f);
}

// The sample world's carrier (or a cell made to hold one) seen from above and behind.
class Ships : public test_pilot::TestPilot {
 protected:
  // Contact flags, hook and cable are globals that outlive a test, so they are cleared here before
  // any drawing. The eye starts about 632 from the ship, well inside the light and haze distances
  // set here.
  void SetUp() override {
    TestPilot::SetUp();
    if (!gw_inuse[0]) MACIBM_initgworld(0, W, H);
    build_carrier();
    usr.panel_hidden = 1;
    set_mon(0, 0.0f);
    X_LFT = con.off_int_lft, X_RGT = con.off_int_rgt, Y_TOP = con.off_int_top, Y_BOT = con.off_int_bot;
    wth.lite_all = wth.lite_half = wth.lite_eighth = 20000;
    wth.haze_near = 5000, wth.haze_far = 20000;
    scn.vis_class = 0;
    geo.on_carrier = geo.on_frigate = 0;
    flt.cable_caught = 0;
    pnl.hook_on = 0;
    ship = {grid_x[20][30], grid_z[20][30], 0};
    look_from(ship.x, ship.y - 600, 200);
  }
  // The hook and the cable are released so that a later test does not begin with an aircraft held
  // on the deck.
  void TearDown() override {
    pnl.hook_on = 0;
    flt.cable_caught = 0;
    TestPilot::TearDown();
  }
  // The eye at (x, y, z) looking north and down at the ship.
  void look_from(float x, float y, float z) {
    // The eye aims at a point 150 south of the ship's reference point. From the starting position
    // that point is 450 ahead and 200 below, a pitch of about -24 degrees.
    con.VIEW_loc_x = x, con.VIEW_loc_y = y, con.VIEW_loc_z = z;
    const float the = std::atan2(ship.z - z, pythag(ship.x - x, ship.y - 150 - y));
    con.sinVIEWthe = std::sin(the), con.cosVIEWthe = std::cos(the);
    con.sinVIEWpsi = 0, con.cosVIEWpsi = 1, con.sinVIEWphi = 0, con.cosVIEWphi = 1;
  }
  // Counts whatever differs from the fill colour, so the world must have been refilled with SKY
  // before the drawing being measured.
  static long drawn_pixels() {
    int pitch = 0;
    const uint8_t* px = plat_lock_surface(dd_off[0], &pitch);
    long n = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) n += px[y * pitch + x] != SKY;
    plat_unlock_surface(dd_off[0]);
    return n;
  }
  // Offsets run along the world's east and north axes from the ship's reference point. Height and
  // the on_ground flag stay as they were.
  void on_deck(float x, float y) {
    flt.loc_x = ship.x + x;
    flt.loc_y = ship.y + y;
  }
  struct {
    float x, y, z;
  } ship;
};

// Deck contact is worked out inside draw_a_carr, so each new aircraft position needs another draw
// before the flag means anything.
TEST_F(Ships, CarrierDeckContactAndItsHeight) {
  on_deck(0, -150);
  MACIBM_settogworld(0, W, H, SKY, 1);
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(geo.on_carrier, 1);
  EXPECT_FLOAT_EQ(geo.carrier_deck_h, ship.z + 21);
  EXPECT_GT(drawn_pixels(), 5000);
  for (float x : {-30.0f, 30.0f}) {  // the two overhangs
    // Cleared before each draw; otherwise the contact found at the previous position would let
    // this check pass.
    geo.on_carrier = 0;
    on_deck(x, -160);
    draw_a_carr(ship.x, ship.y, ship.z);
    EXPECT_EQ(geo.on_carrier, 1) << x;
  }
  geo.on_carrier = 0;
  on_deck(60, -150);  // over the water beside it
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(geo.on_carrier, 0);
}

TEST_F(Ships, TheHookCatchesACableOnlyWhenDownOnTheDeckAndLetsGoRollingBack) {
  // Midpoint between the first end of segment 0 and the second end of segment 4, as offsets from
  // the ship, which puts the aircraft in the middle of the cables.
  const float cx = 0.5f * (shp.seg_x[0][0] + shp.seg_x[4][1]), cy = 0.5f * (shp.seg_y[0][0] + shp.seg_y[4][1]);
  on_deck(cx, cy);
  flt.on_ground = 1;
  flt.kias = 100;
  flt.v = 50;
  flt.beta = 0;
  msc.dt = 0.02f;
  // From here each draw follows a change to one condition, so a failure points at the hook, the
  // ground contact or the direction of roll.
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(flt.cable_caught, 0) << "hook up";
  pnl.hook_on = 1;
  flt.on_ground = 0;
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(flt.cable_caught, 0) << "airborne";
  flt.on_ground = 1;
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(flt.cable_caught, 1);
  // The pull grows with the square of the speed: 50 * 50 / 200 = 12.5.
  EXPECT_FLOAT_EQ(shp.cable_pull, 50 * 50 / 200.0f);
  // A sideslip of 179 degrees means the aircraft is moving almost straight backwards, which must
  // release the cable even with the hook still down.
  flt.beta = 179;
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(flt.cable_caught, 0);
  flt.beta = 0;
  on_deck(cx, cy + 200);  // beyond the cables
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(flt.cable_caught, 0);
}

TEST_F(Ships, LensBallByGlideAngle) {
  // The cases fit an offset from 3.5 degrees, cut toward zero and held within two lights of 70:
  // 2.4 is 1.1 low and gives 69, while 5.6 is 2.1 high and gives 72.
  const struct {
    float glide;
    int light;
  } cases[] = {{3.5f, 70}, {2.6f, 70}, {4.4f, 70}, {2.4f, 69}, {1.0f, 68}, {-20.0f, 68}, {5.6f, 72}, {45.0f, 72}};
  for (const auto& c : cases) EXPECT_EQ(lens_ball_light(c.glide), c.light) << c.glide;
  EXPECT_EQ(shp.deck_lite_col[68], 18);
}

TEST_F(Ships, TheCarrierRadiosAreFoundByTheNavigationReceiver) {
  // The carrier's two radios occupy the last two navigation slots, localizer last and glideslope
  // just before it.
  const int loc = geo.nav_last, gs = geo.nav_last - 1;
  ASSERT_GE(gs, 0);
  nav_type[loc] = nav_type[gs] = 0;  // what an earlier drawing left
  MACIBM_settogworld(0, W, H, SKY, 1);
  draw_a_carr(ship.x, ship.y, ship.z);
  EXPECT_EQ(nav_type[loc], 4);
  EXPECT_EQ(nav_type[gs], 6);
  EXPECT_EQ(nav_f1[loc], 108);
  EXPECT_EQ(nav_f2[loc], 0);
  EXPECT_EQ(nav_hdng[loc], static_cast<int>(shp.land_psi));
  EXPECT_EQ(nav_hdng[gs], 4);
  EXPECT_STREQ(nav_id[loc], "----");
  EXPECT_STREQ(nav_name[gs], "USS Enterprise");

  // Five miles out on the extended landing line, heading along it, tuned to 108.00.
  const float psi = shp.land_psi * con.degtorad, d = 5 * con.nmtomtrs;
  // Subtracting the landing direction puts the aircraft on the approach side, with the ship ahead
  // of it on the landing heading.
  flt.loc_x = ship.x - std::sin(psi) * d;
  flt.loc_y = ship.y - std::cos(psi) * d;
  flt.loc_z = flt.h = 500;
  flt.psi = shp.land_psi;
  // Latitude and longitude are derived from the new local position so that both descriptions of
  // where the aircraft is agree when the receiver runs.
  flt.lat = lat_with_y(static_cast<float>(flt.loc_y));
  flt.lon = lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y));
  rdo.nav_mhz[0] = 108;
  rdo.nav_khz[0] = 0;
  setnav(0);
  EXPECT_EQ(rdo.rec[0], 1);
  EXPECT_EQ(rdo.nav_kind[0], 3) << "localizer with glideslope";
  EXPECT_FLOAT_EQ(rdo.nav_course[0], static_cast<float>(nav_hdng[loc]));
  // The station found lies 80 beyond deck light 41 along the landing heading; nav_x holds east and
  // nav_z north.
  EXPECT_NEAR(rdo.nav_x[0], ship.x + shp.deck_lite_x[41] + 80 * std::sin(psi), 2);
  EXPECT_NEAR(rdo.nav_z[0], ship.y + shp.deck_lite_y[41] + 80 * std::cos(psi), 2);
}

TEST_F(Ships, FrigatePadContactAndTheTerrainPointsLeftAlone) {
  geo.boat_psi = geo.boat_the = geo.boat_phi = 0;
  // The terrain's projected points keep what they hold across the ships' drawing.
  for (int i = 0; i < 12; i++)
    for (int j = 0; j < 73; j++) grid_tran_x[i][j] = grid_tran_y[i][j] = grid_tran_z[i][j] = 1234.5f;
  flt.loc_x = ship.x;
  flt.loc_y = ship.y - 55;
  MACIBM_settogworld(0, W, H, SKY, 1);
  draw_a_boat(ship.x, ship.y, ship.z);
  EXPECT_EQ(geo.on_frigate, 1);
  EXPECT_FLOAT_EQ(geo.frig_pt[0], ship.x);
  EXPECT_FLOAT_EQ(geo.frig_pt[1], ship.y);
  EXPECT_FLOAT_EQ(geo.frig_pt[2], ship.z);
  EXPECT_GT(drawn_pixels(), 500);
  // The carrier is drawn as well before the marker values are checked, so the loop below covers
  // both ships.
  draw_a_carr(ship.x, ship.y + 2000, ship.z);
  for (int i = 0; i < 12; i++)
    for (int j = 0; j < 73; j++) ASSERT_EQ(grid_tran_y[i][j], 1234.5f) << i << " " << j;
  geo.on_frigate = 0;
  flt.loc_y = ship.y + 50;  // the forecastle is no helicopter deck
  draw_a_boat(ship.x, ship.y, ship.z);
  EXPECT_EQ(geo.on_frigate, 0);

  // Rolled and pitched, the frigate still draws, and a pulse offset from a position west of the
  // origin gives a beacon colour.
  geo.boat_phi = 0.2f, geo.boat_the = 6.2f;
  // A negative x covers positions west of the origin; cut to a whole number it is the same -12345
  // handed to pulse_color below.
  draw_a_boat(-12345.6f, ship.y, ship.z);
  EXPECT_GE(pulse_color(-12345), 11);
}

}  // namespace
