// Ground-proximity warnings: sink rate and pull-up by a height-dependent limit, gear and terrain
// when low with the gear up, and the height callouts in the last 50 feet of a landing. Checked
// on simulated time, so a paused simulator never warns.
#include <cmath>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "region.h"
#include "sound.h"
#include "usr.h"

namespace {

// Voice buffers of the warnings.
constexpr int SINK_RATE = 11, PULL_UP = 12, GEAR = 13, TERRAIN = 14, CALL_50 = 22, CALL_25 = 23, CALL_10 = 24;
constexpr float CHECK_EVERY = 2;  // s

struct gpws_memory {
  float next_time;
  int o_blo_50, o_blo_25, o_blo_10;
  int given[8];  // the warnings of the latest check, in order
  int count;
};
gpws_memory gw;

// The voice says it; the warning is also kept for the panel's readers and the tests.
void warn(int buffer) {
  play_buffer(buffer, 0);
  if (gw.count < 8) gw.given[gw.count++] = buffer;
}

// A straight line through (0 ft, at0) and (2500 ft, at2500), continued beyond both ends.
float limit_at(float h, float at0, float at2500) { return at0 + (at2500 - at0) * h / 2500.0f; }

}  // namespace

void update_GPWS() {
  if (!pln.bitchinbettyEQ || !msc.warn_gpws || !(msc.time_total > gw.next_time)) return;
  gw.next_time = msc.time_total + CHECK_EVERY;
  gw.count = 0;

  const float h = (flt.h - geo.ground_h - pln.mgearx * flt.sinthe + pln.mgearz * flt.costhe) * con.mtrstoft;
  if (!std::isfinite(h)) return;

  if (h < 2500) {
    const float v = flt.vu * con.msctofpm;
    const float l1 = limit_at(h, -1000, -5000), l2 = limit_at(h, -1500, -7000);
    const bool low_gear_up = !usr.gear_handle && h < 500 && flt.vu < 0;
    if (v < l2)
      warn(PULL_UP);
    else if (v < l1)
      warn(SINK_RATE);
    else if (low_gear_up && flt.kias < pln.Vfe)
      warn(GEAR);
    else if (low_gear_up && flt.kias > pln.Vfe)
      warn(TERRAIN);
  }

  const int b50 = h < 50, b25 = h < 25, b10 = h < 10;
  if (!flt.on_ground) {
    if (b10 && !gw.o_blo_10) warn(CALL_10);
    if (b25 && !gw.o_blo_25) warn(CALL_25);
    if (b50 && !gw.o_blo_50) warn(CALL_50);
  }
  gw.o_blo_10 = b10;
  gw.o_blo_25 = b25;
  gw.o_blo_50 = b50;
}

int gpws_warnings(int out[8]) {
  for (int k = 0; k < gw.count; k++) out[k] = gw.given[k];
  return gw.count;
}

void reset_GPWS() { gw = gpws_memory{}; }
