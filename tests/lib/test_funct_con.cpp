// The constants record, the whole-degree tables and the view transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"

namespace {

class Con : public testing::Test {
 protected:
  void SetUp() override {
    saved = con;
    set_con_constants();
    set_lookup_tables();
  }
  // The per-frame members are shared state: other tests find them as they were.
  void TearDown() override { con = saved; }
  constantstruct saved;
  static void set_plan(float psi, float the, float phi) {
    con.sinPLANpsi = std::sin(psi);
    con.cosPLANpsi = std::cos(psi);
    con.sinPLANthe = std::sin(the);
    con.cosPLANthe = std::cos(the);
    con.sinPLANphi = std::sin(phi);
    con.cosPLANphi = std::cos(phi);
  }
  static void set_view(float psi, float the, float phi) {
    con.sinVIEWpsi = std::sin(psi);
    con.cosVIEWpsi = std::cos(psi);
    con.sinVIEWthe = std::sin(the);
    con.cosVIEWthe = std::cos(the);
    con.sinVIEWphi = std::sin(phi);
    con.cosVIEWphi = std::cos(phi);
  }
};

TEST_F(Con, StoredConstantsCarrySinglePrecision) {
  struct {
    float got, want;
  } cases[] = {
      {con.g, 9.7982788f},         {con.lbstontn, 4.444426f},     {con.pim2, 6.2831855f},
      {con.pid2, 1.5707964f},      {con.radtodeg, 57.295776f},    {con.ktstomsc, 0.51444447f},
      {con.rpmtorsc, 0.10471977f}, {con.fpmtomsc, 0.00508f},      {con.nmtomtrs, 1852.0f},
      {con.sftosmtr, 0.09290304f}, {con.ftlbtonm, 1.3546611f},    {con.endtomed, 514.939f},
      {con.enptomep, 47.839405f},  {con.enItomtI, 0.042140123f},  {con.mtrtoplt, 0.006666667f},
      {con.nm_to_sm, 1.1507795f},  {con.rho_h20, 1000.0f},        {con.e, 2.7182817f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, std::fabs(c.want) * 2e-7f) << c.want;
  // Each second factor is 1 over the first.
  EXPECT_EQ(con.mtrstoft, 1.0f / con.fttomtrs);
  EXPECT_EQ(con.degtorad, 1.0f / con.radtodeg);
  EXPECT_EQ(con.meptoenp, 1.0f / con.enptomep);
  EXPECT_EQ(con.mtrtonrt, 0.0f);  // set per region by the simulator only
}

TEST_F(Con, TableSineAndCosine) {
  EXPECT_EQ(isin(90), 1.0f);
  EXPECT_LT(std::fabs(icos(90)), 2e-7f);
  EXPECT_EQ(isin(360), lookup_sin[360]);
  EXPECT_EQ(icos(360), lookup_cos[360]);
  // Outside 0..360 the angle is folded: same values, no read past the tables.
  EXPECT_EQ(isin(-30), isin(330));
  EXPECT_EQ(icos(-30), icos(330));
  EXPECT_EQ(isin(725), isin(5));
  EXPECT_EQ(icos(-720), icos(0));
}

TEST_F(Con, RatioToPixel) {
  con.zom_pp45 = 600;
  con.off_view_center_fx = 400.0f;
  con.off_view_center_fy = 227.2f;
  EXPECT_EQ(XFRM_x(0), 400);
  EXPECT_EQ(XFRM_y(0), 227);
  EXPECT_EQ(XFRM_y(0.1f), 167);  // ratio y grows upward
  con.off_view_center_fx = 0;
  EXPECT_EQ(XFRM_x(-0.5f / 600.0f), -1);
}

TEST_F(Con, TwoDimensionalTurn) {
  EXPECT_NEAR(rx(0, 1, 90), 1.0f, 1e-6f);
  EXPECT_NEAR(ry(0, 1, 90), 0.0f, 2e-7f);
  EXPECT_NEAR(rx(1, 0, 90), 0.0f, 2e-7f);
  EXPECT_NEAR(ry(1, 0, 90), -1.0f, 1e-6f);
  EXPECT_NEAR(rx(0, 1, -270), 1.0f, 1e-6f);
}

struct vec {
  float x, y, z;
};

TEST_F(Con, BodyToWorldAndBack) {
  const float d90 = 1.5707964f;
  struct {
    float psi, the, phi;
    vec body, world;
  } cases[] = {
      {d90, 0, 0, {0, 1, 0}, {1, 0, 0}},   // heading 90: forward points east
      {0, 0, d90, {1, 0, 0}, {0, 0, -1}},  // roll 90: right wing points down
      {0, d90, 0, {0, 1, 0}, {0, 0, 1}},   // pitch 90: forward points up
  };
  for (const auto& c : cases) {
    set_plan(c.psi, c.the, c.phi);
    vec w, b;
    xfrm_VIEWP(c.body.x, c.body.y, c.body.z, &w.x, &w.y, &w.z);
    EXPECT_NEAR(w.x, c.world.x, 1e-6f);
    EXPECT_NEAR(w.y, c.world.y, 1e-6f);
    EXPECT_NEAR(w.z, c.world.z, 1e-6f);
    xfrm_VVECT(w.x, w.y, w.z, &b.x, &b.y, &b.z);
    EXPECT_NEAR(b.x, c.body.x, 1e-6f);
    EXPECT_NEAR(b.y, c.body.y, 1e-6f);
    EXPECT_NEAR(b.z, c.body.z, 1e-6f);
  }
  // Any orientation: the inverse undoes the rotation; outputs may alias the inputs.
  set_plan(0.7f, -0.3f, 1.1f);
  float x = 1.5f, y = -2.0f, z = 0.25f;
  xfrm_VIEWP(x, y, z, &x, &y, &z);
  xfrm_VVECT(x, y, z, &x, &y, &z);
  EXPECT_NEAR(x, 1.5f, 1e-5f);
  EXPECT_NEAR(y, -2.0f, 1e-5f);
  EXPECT_NEAR(z, 0.25f, 1e-5f);
}

TEST_F(Con, SceneAndPlanePoints) {
  // A viewpoint looking east from (10, 0, 0): a point 5 m east of it lies 5 m deep, centred.
  set_view(1.5707964f, 0, 0);
  con.VIEW_loc_x = 10;
  vec v;
  xfrm_SCENE(15 - con.VIEW_loc_x, 0, 0, &v.x, &v.y, &v.z);
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 5, 1e-6f);
  EXPECT_NEAR(v.z, 0, 1e-6f);
  // The aircraft at (20, 0, 3) heading north: its right wing tip (2, 0, 0) is at world (22, 0, 3),
  // 12 m deep on the view axis and 3 m above it.
  set_plan(0, 0, 0);
  con.PLAN_loc_x = 20;
  con.PLAN_loc_z = 3;
  xfrm_PLANE(2, 0, 0, &v.x, &v.y, &v.z);
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, 12, 1e-5f);
  EXPECT_NEAR(v.z, 3, 1e-5f);
}

TEST_F(Con, ShipPoints) {
  con.sinBOATpsi = 1;
  con.cosBOATpsi = 0;
  con.cosBOATthe = 1;
  con.cosBOATphi = 1;
  con.BOAT_loc_x = 100;
  con.BOAT_loc_y = 200;
  con.BOAT_loc_z = 1;
  vec w;
  xfrm_BOAT(0, 10, 0, &w.x, &w.y, &w.z);
  EXPECT_NEAR(w.x, 110, 1e-5f);
  EXPECT_NEAR(w.y, 200, 1e-5f);
  EXPECT_NEAR(w.z, 1, 1e-5f);
}

}  // namespace
