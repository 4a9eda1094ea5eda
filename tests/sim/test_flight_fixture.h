// A small hand-built aircraft for the flight-model tests: two wing halves of four elements, a
// stabiliser of two elements a side behind the centre of gravity, one fin; one airfoil with a
// straight lift line of 0.1 per degree through -2 degrees; standard air at sea level.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "forces.h"
#include "initgen.h"
#include "msc.h"
#include "pnl.h"
#include "scn.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"
#include "standard_air.h"

namespace flight_fixture {

// Airfoil of part EN: lift 0.1 per degree through -2 degrees (through 0 when symmetric) up to the
// tables, then held beyond 12 degrees; drag 0.006 + 0.0002 a^2; moment -0.05 in the middle range
// (0 when symmetric).
inline void make_airfoil(int EN, bool symmetric = false) {
  const float camber = symmetric ? 0.0f : 0.2f;
  for (int k = 0; k < FOIL_DRAG_ROWS; k++) {
    const float a = k <= 200 ? k / 10.0f : k - 180.0f;
    fol.cd_pos[EN][0][0][k] = 0.006f + 0.0002f * a * a;
    fol.cd_neg[EN][0][0][k] = 0.006f + 0.0002f * a * a;
  }
  for (int k = FOIL_FIRST_LIFT_ROW; k < FOIL_DRAG_ROWS; k++) {
    const float a = k <= 200 ? k / 10.0f : k - 180.0f;
    fol.cl_pos[EN][0][0][k - FOIL_FIRST_LIFT_ROW] = a < 12 ? 0.1f * a + camber : 1.2f + camber;
    fol.cl_neg[EN][0][0][k - FOIL_FIRST_LIFT_ROW] = a < 12 ? -0.1f * a + camber : -1.2f + camber;
  }
  fol.clM[EN][0][0] = 0.1f;
  fol.clB[EN][0][0] = camber;
  fol.alpha0[EN][0][0] = -camber / 0.1f;
  fol.cmal2[EN][0][0] = -10;
  fol.cmal3[EN][0][0] = 10;
  const float cm_mid = symmetric ? 0.0f : -0.05f;
  fol.cm1[EN][0][0] = symmetric ? 0.03f : -0.02f;
  fol.cm2[EN][0][0] = cm_mid;
  fol.cm3[EN][0][0] = cm_mid;
  fol.cm4[EN][0][0] = symmetric ? -0.03f : -0.08f;
}

inline void make_surface(int EN, float semilen, int els, float chord, float xarm, int dihed, float incidence,
                         bool symmetric = false) {
  pln.semilen[EN] = semilen;
  pln.els[EN] = els;
  pln.Croot[EN] = pln.Ctip[EN] = chord;
  pln.xarm[EN] = xarm;
  pln.dihed[EN] = dihed;
  for (int el = 0; el < els; el++) {
    pln.anginc[EN][el] = incidence;
    pln.s[EN][el] = semilen / els * chord;
    pln.mac[EN][el] = chord;
  }
  pln.AR[EN] = 2 * semilen / chord;
  pln.e[EN] = 0.8f;
  pln.al_D_al0[EN] = 1;
  pln.cl_D_cl0[EN] = 1;
  pln.cm_D_cm0[EN] = 1;
  pln.Re[EN][0][0] = pln.Re[EN][0][1] = 3;
  make_airfoil(EN, symmetric);
  flt.alpha_stall[EN] = 16;
  flt.slat_fac[EN] = 1;
  flt.ge_cdi[EN] = 1;
  flt.ge_cl[EN] = 1;
}

// Resets every record the flight model reads and builds the aircraft, level at 50 m/s true
// airspeed with the given angle of attack, at sea level on a standard day.
inline void build_aircraft(float alpha = 2.0f) {
  start_library_headless();
  all_working_standard_air();
  msc.dt = 0.05f;
  msc.ice = 0;
  // No periodic event falls due while the tests step: the frame counter is never a multiple.
  msc.frames_per_tenth = 99;
  msc.frame_ctr = 1;
  msc.time_total = 0;
  pnl.jato_on = 0;
  flight_report = &rep_file;
  restart_flight = nullptr;
  reset_flight_memory();

  pln.m_empty = 700;
  pln.m_max = 1100;
  pln.Vne = 160;
  pln.con_smooth = 3;
  pln.Jxx_unitmass = 1.5f;
  pln.Jyy_unitmass = 2.0f;
  pln.Jzz_unitmass = 3.0f;
  make_surface(PART_WING_L, 5.0f, 4, 1.5f, 0.0f, 0, 2.0f);
  make_surface(PART_WING_R, 5.0f, 4, 1.5f, 0.0f, 0, 2.0f);
  make_surface(PART_STAB_L, 1.8f, 2, 1.0f, 4.5f, 0, -2.0f);
  make_surface(PART_STAB_R, 1.8f, 2, 1.0f, 4.5f, 0, -2.0f);
  make_surface(PART_FIN, 1.4f, 2, 1.2f, 4.6f, 90, 0.0f, true);
  for (int EN : {PART_WING_L, PART_WING_R})
    for (int el = 2; el < 4; el++) pln.ailn[EN][el] = 1;
  for (int EN : {PART_STAB_L, PART_STAB_R})
    for (int el = 0; el < 2; el++) pln.elev[EN][el] = 1;
  for (int el = 0; el < 2; el++) pln.rudd[PART_FIN][el] = 1;
  pln.ailn_crat = 0.25f;
  pln.ailn_up = 20;
  pln.ailn_dn = 15;
  pln.elev_crat = 0.35f;
  pln.elev_up = 25;
  pln.elev_dn = 20;
  pln.rudd_crat = 0.4f;
  pln.rudd_def = 25;

  set_atmosphere(0);
  flt.tas = 50;
  flt.alpha = alpha;
  flt.sinalpha = std::sin(alpha * con.degtorad);
  flt.cosalpha = std::cos(alpha * con.degtorad);
  flt.cosbeta = 1;
  flt.costhe = 1;
  flt.cosphi = 1;
  flt.mach = flt.tas / wth.sound_speed;
}

// The aileron, elevator and rudder deflections of the flight controls for commands -1..1
// (positive: roll right, nose up, nose right), with the tail behind the centre of gravity.
inline void deflect(float ailn_con, float elev_con, float rudd_con) {
  if (ailn_con < 0) {
    flt.def_ail[0] = -ailn_con * pln.ailn_up;
    flt.def_ail[1] = ailn_con * pln.ailn_dn;
  } else {
    flt.def_ail[0] = -ailn_con * pln.ailn_dn;
    flt.def_ail[1] = ailn_con * pln.ailn_up;
  }
  const float d = elev_con > 0 ? elev_con * pln.elev_up : elev_con * pln.elev_dn;
  flt.def_elev[0] = flt.def_elev[1] = d;
  flt.def_rudd = -rudd_con * pln.rudd_def;
}

}  // namespace flight_fixture
