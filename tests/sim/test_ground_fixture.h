// A flat terrain region of land or water and a small hand-built aircraft standing on tricycle
// gear (no flying surfaces, engine off) for the ground, water and start-state tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "HL_TYPES.h"
#include "accumulators.h"
#include "bodies_gear.h"
#include "derived_geometry.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "implicit_damping.h"
#include "forces.h"
#include "initgen.h"
#include "local_coords.h"
#include "integrate.h"
#include "msc.h"
#include "pnl.h"
#include "region.h"
#include "shp.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"
#include "standard_air.h"

namespace ground_fixture {

// Grid spacing of the flat region (m).
inline constexpr float CELL = 1000.0f;

// Every grid point at elevation `elev`, every triangle land or water.
inline void flat_region(float elev, int wet) {
  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++) {
      grid_x[i][j] = i * CELL;
      grid_z[i][j] = j * CELL;
      grid_y[i][j] = elev;
      grid_div[i][j] = 0;
      grid_wet[i][j][0] = grid_wet[i][j][1] = wet;
      grid_boat[i][j] = grid_carrier[i][j] = 0;
    }
  geo.cell_i = 50;
  geo.cell_j = 50;
  geo.cell_t = 0;
  geo.on_carrier = geo.on_frigate = geo.on_roof = 0;
  geo.ground_h = elev;
}

// The flat land region tilted: the ground rises `rise` m per m toward the north; the cell, triangle
// and ground height under (x, y) go to geo.
inline void sloped_region(float rise, double x, double y) {
  flat_region(0, 0);
  for (int i = 0; i < REGION_NI; i++)
    for (int j = 0; j < REGION_NJ; j++) grid_y[i][j] = j * CELL * rise;
  find_local_h(static_cast<float>(x), static_cast<float>(y), &geo.ground_h, &geo.cell_i, &geo.cell_j, &geo.cell_t);
}

inline void clear_region() {
  std::memset(grid_x, 0, sizeof grid_x);
  std::memset(grid_z, 0, sizeof grid_z);
  std::memset(grid_y, 0, sizeof grid_y);
  std::memset(grid_wet, 0, sizeof grid_wet);
}

// The records the ground model reads, cleared, in still standard air.
inline void clear_records() {
  start_library_headless();
  all_working_standard_air();
  msc.dt = 0.02f;
  msc.ice = 0;
  msc.time_total = 0;
  msc.frames_per_tenth = 1;
  wth.rwy_cond = 1;
  wth.wind_x = wth.wind_y = wth.wind_z = 0;
  wth.wave_h = wth.wave_l = wth.wave_spd = 0;
  wth.wave_dir = 0;
  pnl.chute_on = 0;
  flight_report = &rep_file;
  set_atmosphere(0);
  wth.gravity = con.g;
  reset_flight_memory();
  reset_contact_memory();
}

// A 1000 kg aircraft with its nose wheel 1.2 m ahead of and its main wheels 0.4 m behind the
// centre of gravity, 1 m below it, on a 2.4 m track, with the springs and rest attitude derived
// as at load; nose-wheel steering of 20 degrees.
inline void build_gear_aircraft() {
  clear_records();
  pln.m_empty = 900;
  pln.m_max = 1000;
  pln.Vne = 150;
  pln.gearEQ = 1;
  pln.nwsteer = 20;
  pln.nwsteerEQ = 1;
  pln.ngearx = -1.2f;
  pln.ngearz = -1.0f;
  pln.mgearx = 0.4f;
  pln.mgeary = 1.2f;
  pln.mgearz = -1.0f;
  pln.Jxx_unitmass = 1.5f;
  pln.Jyy_unitmass = 2.0f;
  pln.Jzz_unitmass = 3.0f;
  gear_and_rest_attitude();
  flt.weight = 950;
  usr.gear_handle = 1;
  for (int& leg : usr.gear_down) leg = 1;
}

// Puts the aircraft at rest at (x, y) with its centre of gravity `height` above the ground,
// level, heading north.
inline void place(double x, double y, double height) {
  flt.loc_x = x;
  flt.loc_y = y;
  flt.loc_z = geo.ground_h + height;
  flt.h = static_cast<float>(flt.loc_z);
  flt.vx = flt.vy = flt.vz = 0;
  flt.the = flt.psi = flt.phi = 0;
  flt.costhe = flt.cospsi = flt.cosphi = 1;
  flt.sinthe = flt.sinpsi = flt.sinphi = 0;
  flt.cosalpha = flt.cosbeta = flt.cosvpath_air = flt.coshpath_air = flt.cosphi_path = 1;
  flt.cosvpath = flt.coshpath = 1;
}

// One sub-step of the flight model as the simulation step runs it.
inline void sub_step() {
  set_a1();
  set_a2();
  integ_v();
  integ_x();
}

// Runs sub-steps of msc.dt for `seconds`.
inline void run_for(float seconds) {
  const int steps = static_cast<int>(seconds / msc.dt);
  for (int n = 0; n < steps; n++) {
    sub_step();
    msc.time_total += msc.dt;
  }
}

inline float gear_load() { return flt.gear_nrml[0] + flt.gear_nrml[1] + flt.gear_nrml[2]; }

}  // namespace ground_fixture
