#include "integrate.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "angles.h"
#include "cycle_dump.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "pnl.h"
#include "region.h"
#include "usr.h"
#include "weather_sectors.h"
#include "wth.h"

namespace {

// The pitch in -180..180 before the latest attitude update.
float old_the180 = 0;

// Within this of the vertical the Euler rates switch to a form that cannot run away.
constexpr float NEAR_VERTICAL = 89.9f;

float atan2_deg(double y, double x) {
  // Both zero: no direction; 0 keeps the sines and cosines defined.
  if (y == 0 && x == 0) return 0;
  return static_cast<float>(atan2_fine(y, x) * con.radtodeg);
}

void wrap_attitude180() {
  flt.the180 = wrap_angle180(flt.the);
  flt.psi180 = wrap_angle180(flt.psi);
  flt.phi180 = wrap_angle180(flt.phi);
}

}  // namespace

void reset_integration_memory() { old_the180 = 0; }

void integ_v() {
  const float dt = msc.dt;
  flt.P += flt.Pdot * dt;
  flt.Q += flt.Qdot * dt;
  flt.R += flt.Rdot * dt;

  const float d = usr.damping;
  flt.P *= 1 - 6 * d * dt;
  flt.Q *= 1 - 6 * d * dt;
  flt.R *= 1 - 3 * d * dt;

  flt.Prad = flt.P * con.degtorad;
  flt.Qrad = flt.Q * con.degtorad;
  flt.Rrad = flt.R * con.degtorad;

  if (std::fabs(flt.the180) > NEAR_VERTICAL) {
    flt.phi_dot = 0;
    flt.the_dot = std::fabs(flt.phi180) > 90 ? -flt.Q : flt.Q;
    flt.the_dot += flt.the180 > 0 ? -std::fabs(flt.R) : std::fabs(flt.R);
    flt.psi_dot = flt.P;
  } else {
    const float turn = flt.Q * flt.sinphi + flt.R * flt.cosphi;
    flt.phi_dot = flt.P + (flt.sinthe / flt.costhe) * turn;
    flt.the_dot = flt.Q * flt.cosphi - flt.R * flt.sinphi;
    flt.psi_dot = turn / flt.costhe;
  }

  flt.vx += static_cast<double>(flt.ax) * dt;
  flt.vy += static_cast<double>(flt.ay) * dt;
  flt.vz += static_cast<double>(flt.az) * dt;
}

void integ_x() {
  const float dt = msc.dt;
  wrap_attitude180();

  flt.v = static_cast<float>(std::sqrt(flt.vx * flt.vx + flt.vy * flt.vy + flt.vz * flt.vz));

  const double air_x = flt.vx - wth.wind_x;
  const double air_y = flt.vy - wth.wind_y;
  const double air_z = flt.vz - wth.wind_z;

  flt.tas = static_cast<float>(std::sqrt(air_x * air_x + air_y * air_y + air_z * air_z));
  flt.mach = wth.sound_speed > 0 ? flt.tas / wth.sound_speed : 0.0f;
  flt.v_axial = flt.tas * flt.cosalpha * flt.cosbeta;
  const float sigma = wth.rho_ratio > 0 ? wth.rho_ratio : 0.0f;
  flt.kias = flt.tas * flt.cosalpha * std::sqrt(sigma) * con.msctokts;
  flt.qbar = 0.5f * wth.rho * flt.tas * flt.tas;
  // A never-exceed speed of 0 has no ratio; interp then answers 0.
  flt.vne_ratio_sqd = sqr(interp(0, 0, pln.Vne, 1, flt.kias));
  flt.dist_air += flt.v_axial * dt;
  if (flt.kias < 0) flt.kias = 0;

  flt.the = wrap_angle360(flt.the + flt.the_dot * dt);
  flt.psi = wrap_angle360(flt.psi + flt.psi_dot * dt);
  flt.phi = wrap_angle360(flt.phi + flt.phi_dot * dt);

  old_the180 = flt.the180;
  wrap_attitude180();
  if (std::fabs(old_the180) < 90 && std::fabs(flt.the180) > 90) {
    // The nose has just gone over the top: the same attitude, told the other way round.
    flt.the = wrap_angle360(180 - flt.the);
    flt.phi = wrap_angle360(flt.phi + 180);
    flt.psi = wrap_angle360(flt.psi + 180);
    wrap_attitude180();
  }

  flt.psi_int = round(flt.psi);
  geo.mag_var = find_var(flt.lat, flt.lon);
  flt.mag_psi = wrap_angle360(geo.mag_var + flt.psi);
  flt.mag_psi_int = round(flt.mag_psi);

  sincos_deg_fine(flt.the, &con.sinPLANthe, &con.cosPLANthe);
  sincos_deg_fine(flt.psi, &con.sinPLANpsi, &con.cosPLANpsi);
  sincos_deg_fine(flt.phi, &con.sinPLANphi, &con.cosPLANphi);

  flt.loc_x += dt * flt.vx;
  flt.loc_y += dt * flt.vy;
  flt.loc_z += dt * flt.vz;
  flt.h = static_cast<float>(flt.loc_z);

  // 1000 feet per inch of mercury between the altimeter setting and the actual pressure.
  flt.h_ind = flt.h + (pnl.baro_set - wth.barometer) * con.fttomtrs * 1000.0f;

  // Through the region's own conversions, which hold across its moves: the region's corner is not
  // on the meridian the east coordinates are laid out from once it has paged east or west.
  flt.lat = lat_with_y(static_cast<float>(flt.loc_y));
  flt.lon = lon_with_xy(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y));

  flt.vu = static_cast<float>(flt.vz);

  flt.vpath = atan2_deg(flt.vz, std::sqrt(flt.vx * flt.vx + flt.vy * flt.vy));
  flt.hpath = wrap_angle360(atan2_deg(flt.vx, flt.vy));
  flt.vpath_air = atan2_deg(air_z, std::sqrt(air_x * air_x + air_y * air_y));
  flt.hpath_air = wrap_angle360(atan2_deg(air_x, air_y));

  float right = 0, forward = 0, up = 0;
  xfrm_VVECT(static_cast<float>(air_x), static_cast<float>(air_y), static_cast<float>(air_z), &right, &forward, &up);
  flt.alpha = atan2_deg(-up, forward);
  flt.beta = atan2_deg(-right, forward);

  flt.sinthe = con.sinPLANthe;
  flt.costhe = con.cosPLANthe;
  flt.sinpsi = con.sinPLANpsi;
  flt.cospsi = con.cosPLANpsi;
  flt.sinphi = con.sinPLANphi;
  flt.cosphi = con.cosPLANphi;
  sincos_deg_fine(flt.alpha, &flt.sinalpha, &flt.cosalpha);
  sincos_deg_fine(flt.beta, &flt.sinbeta, &flt.cosbeta);
  sincos_deg_fine(flt.hpath, &flt.sinhpath, &flt.coshpath);
  sincos_deg_fine(flt.vpath, &flt.sinvpath, &flt.cosvpath);
  sincos_deg_fine(flt.hpath_air, &flt.sinhpath_air, &flt.coshpath_air);
  sincos_deg_fine(flt.vpath_air, &flt.sinvpath_air, &flt.cosvpath_air);
}

int crs_wrapped() {
  const float delta = fltwrap(flt.psi180 - fltwrap(flt.hpath, -180, 180), -180, 180);
  return std::fabs(delta) > 90 ? 1 : 0;
}
