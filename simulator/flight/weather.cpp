/*
 * Builds the wind at the aircraft from the settings in wth. wxcalc draws a random gust target now
 * and then, adds a running shear to it, and lets wth.wind_x, wind_y and wind_z follow the sum with
 * a lag, so the wind has no steps. The target, the call counter and the shear stay in wxs between
 * calls. assign_wind_tbl draws the layers that the gust targets are made from, and limwx brings
 * the settings into range.
 */
#include "weather.h"

#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "region.h"
#include "sound.h"
#include "wth.h"

wxcalcstatestruct wxs;

namespace {

// Base direction of the last full draw of the wind layers; drifts move toward it.
float wind_base_dir = 0;

// fltlim that also stops a NaN: it takes the lower bound.
float lim(float in, float lo, float hi) {
  // The test is negated because each comparison with a NaN is false: a NaN fails in >= lo and
  // returns lo.
  if (!(in >= lo)) return lo;
  return in > hi ? hi : in;
}

// Wraps into lo..hi by whole turns of hi - lo; a NaN becomes lo.
float wrap(float in, float lo, float hi) {
  // Both ends count as inside, so 360 stays 360. With 0..360, -90 leaves fmod as -90 and gets one
  // span added, giving 270; 370 gives 10.
  if (in >= lo && in <= hi) return in;
  if (!std::isfinite(in)) return lo;
  const float span = hi - lo;
  float out = std::fmod(in - lo, span);
  if (out < 0) out += span;
  return out + lo;
}

float height_above_ground() { return static_cast<float>(flt.loc_z) - geo.ground_h; }

int thermal_here() {
  // A cell off the map takes the nearest edge cell, so the lookup stays inside the array.
  const int i = intlim(geo.cell_i, 0, THERMAL_NI - 1);
  const int j = intlim(geo.cell_j, 0, THERMAL_NJ - 1);
  return wth.thermal_map[i][j];
}

void new_gust_target() {
  const int layer = intlim(wind_index(flt.h), 0, WIND_LAYERS - 1);
  // The gust part can outweigh the steady speed; the sum is then negative and the wind blows the
  // opposite way.
  const float speed = fltrand(-1, 1) * wth.gust_spd[layer] + wth.wind_spd[layer];
  const float dir_f = fltrand(-1, 1) * wth.wind_var[layer] + wth.wind_dir[layer] - static_cast<float>(geo.mag_var);
  // A broken setting must not reach the angle tables as a huge or undefined integer.
  const int dir = std::isfinite(dir_f) ? wrap_degrees(static_cast<int>(std::trunc(lim(dir_f, -1e6f, 1e6f)))) : 0;

  // The wind blows from the direction.
  const float steady_x = -isin(dir) * speed;
  const float steady_y = -icos(dir) * speed;
  const float steady_z = thermal_here() ? wth.therm_climb : 0.0f;

  const float turbulence = wth.turbulence[layer] * 2.0f;
  const float storm = wth.storm_here * 10.0f;

  const float height = height_above_ground();
  // Near the ground the wind weakens: horizontally to half at 10 m and below, vertically to
  // nothing at the surface. At 50 m the factors are 1 and 0.5.
  const float horizontal = lim(height / 20.0f, 0.5f, 1.0f);
  const float vertical = lim(height / 100.0f, 0.0f, 1.0f);

  wxs.target_x = (fltrand(-1, 1) * (storm + turbulence) + steady_x) * horizontal;
  wxs.target_y = (fltrand(-1, 1) * (storm + turbulence) + steady_y) * horizontal;
  wxs.target_z = (fltrand(-1, 1) * (storm + turbulence) + steady_z) * vertical;
}

void maybe_start_shear() {
  // Level 1 gives 300 s, level 5 gives 60 s. At level 3 a call starts a shear with chance 0.1 in
  // 180, which at ten calls a second means one in 180 s on average.
  const float mean_seconds = interp(1, 300, 5, 60, wth.shear_level);
  if (!(wth.shear_level > 1) || !(height_above_ground() < 300) || !(fltrand(0, mean_seconds) <= 0.1f)) return;
  wxs.shear_type = intrand(1, 3);
  wxs.shear_strt_time = msc.time_total;
  wxs.shear_stop_time = wxs.shear_strt_time + fltrand(10, 20);
  wxs.shear_speed = fltrand(30, 90) * con.ktstomsc;
  wxs.shear_vertv = fltrand(2000, 8000) * con.fpmtomsc;
  if (pln.bitchinbettyEQ && msc.warn_gpws) play_buffer(SND_WINDSHEAR, 0);
}

float lagged(float now, float goal) {
  if (!std::isfinite(goal)) goal = 0;
  return 0.9f * now + 0.1f * goal;
}

}  // namespace

void reset_wxcalc_state() {
  wxs = wxcalcstatestruct{};
  wind_base_dir = 0;
}

void transition(float* in, float goal, float newpart) { *in = (1.0f - newpart) * *in + newpart * goal; }

void wxcalc() {
  if (wxs.time > 10) {
    wxs.time = 0;
    new_gust_target();
  } else {
    wxs.time++;
  }

  float shear_x = 0, shear_y = 0, shear_z = 0;
  wth.shear_on = 0;
  if (wxs.shear_type == 0) maybe_start_shear();
  if (wxs.shear_type != 0) {
    // Runs from 0 at the start of the shear to 1 at its end.
    const float part = interp(wxs.shear_strt_time, 0, wxs.shear_stop_time, 1, msc.time_total);
    float srat = 0, vrat = 0;
    const float pi = con.pi;
    switch (wxs.shear_type) {
      case 1:  // a headwind that rises and falls
        srat = std::sin(pi * part);
        break;
      case 2:  // a tailwind
        srat = -std::sin(pi * part);
        break;
      default:  // a microburst: headwind, a downdraft peaking halfway, then tailwind
        srat = std::sin(2 * pi * part);
        // At part 0.25 the headwind is full, at 0.5 vrat is -1 and the headwind 0, at 0.75 the
        // tailwind is full.
        vrat = (std::cos(2 * pi * part) - 1) * 0.5f;
        break;
    }
    // A positive srat blows against the present heading, so the shear turns with the aircraft.
    shear_x = -wxs.shear_speed * srat * flt.sinpsi;
    shear_y = -wxs.shear_speed * srat * flt.cospsi;
    shear_z = wxs.shear_vertv * vrat;
    wth.shear_on = 1;
  }
  if (msc.time_total > wxs.shear_stop_time) wxs.shear_type = 0;

  wth.wind_x = lagged(wth.wind_x, wxs.target_x + shear_x);
  wth.wind_y = lagged(wth.wind_y, wxs.target_y + shear_y);
  wth.wind_z = lagged(wth.wind_z, wxs.target_z + shear_z);
}

void limwx() {
  const float ft = con.fttomtrs;
  const float kt = con.ktstomsc;
  if (wth.storm_level > 1.5f) wth.cloud_type = 1;

  const float field = intrange(msc.start_apt, 0, APT_MAX - 1) && std::isfinite(apt_z[msc.start_apt])
                          ? apt_z[msc.start_apt]
                          : 0.0f;
  // The order matters: the tops are limited from the corrected base, and base_agl is taken from
  // it. The base stops at 97999 ft to leave the tops their 2000 ft.
  wth.cloud_base = lim(wth.cloud_base, field + 50 * ft, 97999 * ft);
  wth.cloud_tops = lim(wth.cloud_tops, wth.cloud_base + 2000 * ft, 99999 * ft);
  wth.base_agl = wth.cloud_base - field;

  wth.visibility = lim(wth.visibility, 0.1f * con.nmtomtrs, 20 * con.nmtomtrs);

  wth.storm_level = lim(wth.storm_level, 1, 5);
  wth.wind_level = lim(wth.wind_level, 1, 5);
  wth.shear_level = lim(wth.shear_level, 1, 5);

  for (int l = 0; l < WIND_LAYERS; l++) {
    wth.wind_dir[l] = wrap(wth.wind_dir[l], 0, 360);
    wth.wind_var[l] = lim(wth.wind_var[l], 0, 180);
    wth.wind_spd[l] = lim(wth.wind_spd[l], 0, 99 * kt);
    wth.gust_spd[l] = lim(wth.gust_spd[l], 0, 99 * kt);
    wth.turbulence[l] = lim(wth.turbulence[l], 0, 9);
  }

  wth.wave_h = lim(wth.wave_h, 0, 9.9f);
  wth.wave_l = lim(wth.wave_l, 0, 99);
  wth.wave_spd = lim(wth.wave_spd, 0, 99);
  wth.wave_dir = static_cast<int>(lim(static_cast<float>(wth.wave_dir), 0, 360));
  wth.therm_cover = lim(wth.therm_cover, 0, 0.99f);
  wth.therm_climb = lim(wth.therm_climb, 0, 999 * con.fpmtomsc);
  // The air model divides by the absolute sea-level temperature and takes the root of the
  // temperature aloft: keep it on the earth's range.
  wth.temp_sl = lim(wth.temp_sl, TEMP_SL_MIN_F, TEMP_SL_MAX_F);
}

void assign_wind_tbl(float newpart) {
  if (newpart > 0.9f) wind_base_dir = fltrand(0, 359);
  const double level = lim(wth.wind_level, 1, 5);
  // Level 1 gives 0 (calm), level 3 about 0.35, level 5 gives 1. At level 3 a layer's speed is
  // thus drawn from 0 to about 32 kt.
  const float condition = static_cast<float>(std::pow((level - 1.0) / 4.0, 1.5));
  const float kt = con.ktstomsc;
  for (int l = 0; l < WIND_LAYERS; l++) {
    transition(&wth.wind_dir[l], wind_base_dir + fltrand(-90 * condition, 90 * condition), newpart);
    transition(&wth.wind_spd[l], fltrand(0, 90 * condition) * kt, newpart);
    transition(&wth.wind_var[l], fltrand(0, 150 * condition), newpart);
    transition(&wth.gust_spd[l], fltrand(0, 30 * condition) * kt, newpart);
    transition(&wth.turbulence[l], fltrand(0, 15 * condition), newpart);
  }
}
