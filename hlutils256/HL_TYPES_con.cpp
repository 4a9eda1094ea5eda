/*
 * Fills the constants record and the whole-degree sine and cosine tables, then uses both to map
 * ratios to pixels and turn vectors between axes. The constants come first, because the tables are
 * built from con.degtorad and rx and ry read the tables. The three-axis transforms instead take
 * ready-made sines and cosines from con, so those members must be current before a call.
 */
#include "HL_TYPES_con.h"

#include <cmath>

#include "HL_FUNCT_math.h"

constantstruct con;
float lookup_sin[LOOKUP_SIZE];
float lookup_cos[LOOKUP_SIZE];

void set_lookup_tables() {
  for (int i = 0; i < LOOKUP_SIZE; i++) {
    // With con.degtorad still zero, each sine entry would be 0 and each cosine entry 1.
    const float a = static_cast<float>(i) * con.degtorad;
    lookup_sin[i] = static_cast<float>(std::sin(static_cast<double>(a)));
    lookup_cos[i] = static_cast<float>(std::cos(static_cast<double>(a)));
  }
}

// Each value is stored as a float before the next formula reads it, so every factor carries the
// single-precision rounding the rest of the suite was tuned with (g is 9.7982788, not 9.80665).
void set_con_constants() {
  con.muearth = 398601184346112.0f;
  con.rearth = 6378145.0f;
  con.rhoSL = 1.225f;
  con.pSL = 101325.0f;
  con.muair = 1.7894e-5f;
  con.gammaairM1 = 0.4f;
  con.pi = 3.1415927f;
  con.pim2 = static_cast<float>(con.pi * 2.0);
  con.pid2 = static_cast<float>(con.pi * 0.5);
  con.R = 287.0f;
  con.e = 2.7182817f;
  // Weight, torque and pressure factors below build on g, so it must be set before them.
  con.g = con.muearth / sqr(con.rearth);
  con.rho_h20 = 1000.0f;

  con.lbstokgs = 0.4535925f;
  con.kgstolbs = 1.0f / con.lbstokgs;
  con.fttomtrs = 0.3048f;
  con.mtrstoft = 1.0f / con.fttomtrs;
  con.hptowatt = 745.7f;
  con.watttohp = 1.0f / con.hptowatt;
  con.dgrtodgk = 0.5555556f;
  con.dgktodgr = 1.0f / con.dgrtodgk;
  con.radtodeg = static_cast<float>(180.0 / con.pi);
  con.degtorad = 1.0f / con.radtodeg;
  con.ktstomsc = static_cast<float>(con.fttomtrs * 1.687809861111111);
  con.msctokts = 1.0f / con.ktstomsc;
  // One turn per minute is 360 degrees in 60 seconds, or 6 degrees per second, about 0.10472
  // rad/s.
  con.rpmtorsc = static_cast<float>(con.degtorad * 6.0);
  con.rsctorpm = 1.0f / con.rpmtorsc;
  con.fpmtomsc = static_cast<float>(con.fttomtrs / 60.0);
  con.msctofpm = 1.0f / con.fpmtomsc;
  con.nmtomtrs = static_cast<float>(con.fttomtrs * 6076.1155);
  con.mtrstonm = 1.0f / con.nmtomtrs;
  con.sftosmtr = con.fttomtrs * con.fttomtrs;
  con.smtrtosf = 1.0f / con.sftosmtr;
  con.lbstontn = con.lbstokgs * con.g;
  con.ntntolbs = 1.0f / con.lbstontn;
  con.ftlbtonm = con.lbstontn * con.fttomtrs;
  con.nmtoftlb = 1.0f / con.ftlbtonm;
  con.endtomed = static_cast<float>(con.g * con.lbstokgs / std::pow(static_cast<double>(con.fttomtrs), 4.0));
  con.medtoend = 1.0f / con.endtomed;
  // Pounds per square foot to pascals: 4.4444 * 10.7639 is about 47.84. Both factors must already
  // be set.
  con.enptomep = con.lbstontn * con.smtrtosf;
  con.meptoenp = 1.0f / con.enptomep;
  con.enItomtI = con.sftosmtr * con.lbstokgs;
  con.mtltoenl = 1.0f / con.enItomtI;
  con.nm_to_sm = 1.1507795f;
  con.sm_to_nm = 1.0f / con.nm_to_sm;
  con.mtrtoplt = 0.006666667f;
  con.plttomtr = 1.0f / con.mtrtoplt;
}

// Ratio 0 lands on the view centre; with zom_pp45 500 and centre 512, ratio 1 gives pixel 1012.
int XFRM_x(float rat) { return round(rat * con.zom_pp45 + con.off_view_center_fx); }
int XFRM_y(float rat) { return round(con.off_view_center_fy - rat * con.zom_pp45); }

// At hdng 90, north (0, 1) becomes east (1, 0). Pass the original x and y to both rx and ry;
// overwriting x between the calls spoils the second result.
float rx(float x, float y, int hdng) { return icos(hdng) * x + isin(hdng) * y; }
float ry(float x, float y, int hdng) { return icos(hdng) * y - isin(hdng) * x; }

namespace {

struct orientation {
  // The functions plan, view and boat fill these by position, so the order here must match their
  // lists.
  float spsi, sthe, sphi, cpsi, cthe, cphi;
};

// Body to world: roll, then pitch, then heading.
void body_to_world(const orientation& o, float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  // With a 90 degree right roll, the right-wing point (1, 0, 0) gets zr = -1 and xt = 0, so it
  // points straight down.
  float zr = zi * o.cphi - xi * o.sphi;
  float xt = xi * o.cphi + zi * o.sphi;
  float yt = yi * o.cthe - zr * o.sthe;
  float zo = zr * o.cthe + yi * o.sthe;
  float xo = xt * o.cpsi + yt * o.spsi;
  float yo = yt * o.cpsi - xt * o.spsi;
  *xout = xo;
  *yout = yo;
  *zout = zo;
}

// World to view or body: the exact inverse, heading, then pitch, then roll.
void world_to_body(const orientation& o, float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  // At heading 90, a point due east (1, 0, 0) gives xh = 0 and yh = 1, straight ahead.
  float xh = xi * o.cpsi - yi * o.spsi;
  float yh = yi * o.cpsi + xi * o.spsi;
  float zp = zi * o.cthe - yh * o.sthe;
  float yo = yh * o.cthe + zi * o.sthe;
  float xo = xh * o.cphi - zp * o.sphi;
  float zo = zp * o.cphi + xh * o.sphi;
  *xout = xo;
  *yout = yo;
  *zout = zo;
}

orientation plan() {
  return {con.sinPLANpsi, con.sinPLANthe, con.sinPLANphi, con.cosPLANpsi, con.cosPLANthe, con.cosPLANphi};
}
orientation view() {
  return {con.sinVIEWpsi, con.sinVIEWthe, con.sinVIEWphi, con.cosVIEWpsi, con.cosVIEWthe, con.cosVIEWphi};
}
orientation boat() {
  return {con.sinBOATpsi, con.sinBOATthe, con.sinBOATphi, con.cosBOATpsi, con.cosBOATthe, con.cosBOATphi};
}

}  // namespace

void xfrm_VIEWP(float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  body_to_world(plan(), xi, yi, zi, xout, yout, zout);
}
void xfrm_SCENE(float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  world_to_body(view(), xi, yi, zi, xout, yout, zout);
}
void xfrm_VVECT(float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  world_to_body(plan(), xi, yi, zi, xout, yout, zout);
}
void xfrm_PLANE(float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  float x, y, z;
  body_to_world(plan(), xi, yi, zi, &x, &y, &z);
  // The offset is in world axes, so it is added between the two rotations. With all angles zero,
  // the aircraft at y 1000 and the viewpoint at y 900, body point (0, 5, 0) comes out at depth
  // 105.
  x = x + con.PLAN_loc_x - con.VIEW_loc_x;
  y = y + con.PLAN_loc_y - con.VIEW_loc_y;
  z = z + con.PLAN_loc_z - con.VIEW_loc_z;
  world_to_body(view(), x, y, z, xout, yout, zout);
}
void xfrm_BOAT(float xi, float yi, float zi, float* xout, float* yout, float* zout) {
  float x, y, z;
  // Rotation comes before the ship's position is added, so the ship turns about its own origin.
  // Subtract the viewpoint before passing the result to xfrm_SCENE.
  body_to_world(boat(), xi, yi, zi, &x, &y, &z);
  *xout = x + con.BOAT_loc_x;
  *yout = y + con.BOAT_loc_y;
  *zout = z + con.BOAT_loc_z;
}
