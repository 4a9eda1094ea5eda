#include "pacing.h"

#include <cmath>

#include "plat_sys.h"

void pace_frame(float frame_s) {
  // The end of the current frame on the clock (ms); frames are laid end to end so that their mean
  // length is exactly the step however coarse the clock is.
  static double deadline = -1;
  const double step_ms = static_cast<double>(frame_s) * 1000.0;
  if (plat_headless() || !(step_ms > 0)) {
    deadline = -1;
    return;
  }
  const double now = plat_ticks_ms();
  // More than a few frames behind (a slow frame, a dialog): start counting afresh.
  if (deadline < 0 || now - deadline > 4 * step_ms + 50) deadline = now;
  deadline += step_ms;
  if (deadline > now) plat_delay_ms(static_cast<uint32_t>(std::floor(deadline - now)));
}
