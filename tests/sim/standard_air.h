// The start of most simulator tests: every record of the simulator cleared, every system of the
// aircraft working, and the standard sea-level day (59 °F, 29.92 inHg) with the altimeter set to it.
#pragma once

#include "fal.h"
#include "initgen.h"
#include "pnl.h"
#include "records.h"
#include "wth.h"

inline void all_working_standard_air() {
  zero_sim_records();
  fill_atmosphere_table();
  for (int& w : fal.works) w = 1;
  wth.temp_sl = 59.0f;
  wth.barometer = 29.92f;
  pnl.baro_set = 29.92f;
}
