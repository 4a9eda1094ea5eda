// Wind at the aircraft: the steady wind of the altitude layer with gusts, turbulence, thermals and
// storm turbulence, occasional wind shears and microbursts; the limits of every weather setting;
// new wind layers drawn from the wind level.
#pragma once

// What wxcalc keeps from call to call.
struct wxcalcstatestruct {
  int time = 0;                       // call counter 0..11: a new gust target every 12th call
  float target_x = 0, target_y = 0, target_z = 0;  // gust target east, north, up (m/s)
  int shear_type = 0;                 // 0 none, 1 headwind, 2 tailwind, 3 microburst
  float shear_strt_time = 0;          // time_total at which the shear began (s)
  float shear_stop_time = 9.9e9f;     // time_total at which it ends (s)
  float shear_speed = 0;              // horizontal shear speed (m/s)
  float shear_vertv = 0;              // microburst downdraft (m/s)
};
extern wxcalcstatestruct wxs;

// The wind vector now at the aircraft (wth.wind_x, wind_y, wind_z); ten times a second.
void wxcalc();
// *in moves the fraction newpart of the way to goal.
void transition(float* in, float goal, float newpart);
// Keeps every weather setting inside its allowed range.
void limwx();
// Moves the nine wind layers toward new random values drawn from the wind level; 1.0 replaces
// them, small values drift them toward the base direction of the last full draw.
void assign_wind_tbl(float newpart);
// Back to the state of program start (the wind now is the weather record's).
void reset_wxcalc_state();
