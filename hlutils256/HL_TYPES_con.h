// The constants record `con`: physical constants and unit factors (set once at start-up), the
// per-frame view, aircraft and ship orientation, and the view-ratio-to-pixel mapping; the sine
// and cosine tables of whole degrees, and the transforms that read them.
//
// Axes: x right (east), y forward (north), z up. Heading turns clockwise seen from above, pitch
// is positive nose up, roll positive right wing down.
#pragma once

struct constantstruct {
  // Physical constants.
  float muearth, rearth, rhoSL, pSL, muair, gammaairM1, pi, pim2, pid2, R, e, g, rho_h20;
  // Unit-factor pairs: the second of each is 1 / the first.
  float lbstokgs, kgstolbs;
  float fttomtrs, mtrstoft;
  float hptowatt, watttohp;
  float dgrtodgk, dgktodgr;
  float radtodeg, degtorad;
  float ktstomsc, msctokts;
  float rpmtorsc, rsctorpm;
  float fpmtomsc, msctofpm;
  float nmtomtrs, mtrstonm;
  float sftosmtr, smtrtosf;
  float lbstontn, ntntolbs;
  float ftlbtonm, nmtoftlb;
  float endtomed, medtoend;
  float enptomep, meptoenp;
  float enItomtI, mtltoenl;
  float nm_to_sm, sm_to_nm;
  float mtrtoplt, plttomtr;
  float mtrtonrt, nrttomtr;  // set by the simulator per loaded region
  // View mapping and per-frame members.
  float zom_pp45, zom_45pp;
  float VIEW_loc_x, VIEW_loc_y, VIEW_loc_z;
  float sinVIEWpsi, sinVIEWthe, sinVIEWphi;
  float cosVIEWpsi, cosVIEWthe, cosVIEWphi;
  float PLAN_loc_x, PLAN_loc_y, PLAN_loc_z;
  float sinPLANpsi, sinPLANthe, sinPLANphi;
  float cosPLANpsi, cosPLANthe, cosPLANphi;
  float BOAT_loc_x, BOAT_loc_y, BOAT_loc_z;
  float sinBOATpsi, sinBOATthe, sinBOATphi;
  float cosBOATpsi, cosBOATthe, cosBOATphi;
  float off_view_center_fx, off_view_center_fy;
  int gwor_x_size, gwor_y_size;
  int off_int_lft, off_int_top, off_int_rgt, off_int_bot;
  float off_flt_lft, off_flt_top, off_flt_rgt, off_flt_bot;
  float rat_lft, rat_top, rat_rgt, rat_bot;
  int HUD_lft, HUD_top, HUD_rgt, HUD_bot;
};
extern constantstruct con;

// sin and cos of i degrees, i = 0..360 (filled at start-up).
inline constexpr int LOOKUP_SIZE = 361;
extern float lookup_sin[LOOKUP_SIZE];
extern float lookup_cos[LOOKUP_SIZE];

// Fills the physical constants and unit factors of con, in single precision (start-up).
void set_con_constants();
// Fills lookup_sin and lookup_cos from con.degtorad (start-up, after set_con_constants).
void set_lookup_tables();

// Table sine and cosine of whole degrees; an angle outside 0..360 is wrapped into 0..359 first.
inline float isin(int a) { return lookup_sin[a < 0 || a > 360 ? ((a % 360) + 360) % 360 : a]; }
inline float icos(int a) { return lookup_cos[a < 0 || a > 360 ? ((a % 360) + 360) % 360 : a]; }
// View ratio to pixel (screen y grows downward, ratio y upward).
int XFRM_x(float rat);
int XFRM_y(float rat);
// The point x (east), y (north) turned clockwise by hdng whole degrees.
float rx(float x, float y, int hdng);
float ry(float x, float y, int hdng);
// Body axes to world axes by the PLAN roll, pitch, heading; no translation.
void xfrm_VIEWP(float xi, float yi, float zi, float* xout, float* yout, float* zout);
// A vector relative to the viewpoint, world axes to view axes (x right, y depth, z up).
void xfrm_SCENE(float xi, float yi, float zi, float* xout, float* yout, float* zout);
// World axes to the aircraft's body axes (PLAN sines and cosines).
void xfrm_VVECT(float xi, float yi, float zi, float* xout, float* yout, float* zout);
// A point in body axes to view axes.
void xfrm_PLANE(float xi, float yi, float zi, float* xout, float* yout, float* zout);
// A point in a ship's axes to world axes.
void xfrm_BOAT(float xi, float yi, float zi, float* xout, float* yout, float* zout);
