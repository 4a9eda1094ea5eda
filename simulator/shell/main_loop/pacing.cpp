#include "pacing.h"

#include <cmath>

#include "frame.h"
#include "plat_sys.h"
#include "plat_video.h"

pacingstruct pacing = {1000.0 / 60.0, 0, 0, -1, 0};
void (*pace_wait_ms)(uint32_t ms) = plat_delay_ms;

void pace_start() {
  const int vsync_hz = plat_vsync_rate();
  pacing.vsync = vsync_hz > 0 ? 1 : 0;
  pacing.period_ms = 1000.0 / (vsync_hz > 0 ? vsync_hz : plat_target_frame_rate());
  pacing.enabled = plat_headless() ? 0 : 1;
  pacing.deadline_ms = -1;
  pacing.frame_end = frame_clock_ms();
}

float pace_period_s() { return static_cast<float>(pacing.period_ms / 1000.0); }

uint32_t pace_check_clock() { return pacing.enabled ? pacing.frame_end : frame_clock_ms(); }

void pace_frame() {
  plat_present();
  if (!pacing.enabled || !(pacing.period_ms > 0)) return;
  // With vsync the present has already waited for the display; the wait only keeps a frame that
  // showed nothing new from running ahead, a little short so that it never misses a refresh.
  const double period = pacing.vsync ? pacing.period_ms * 0.97 : pacing.period_ms;
  const double now = frame_clock_ms();
  // The deadline is where this frame began: the first frame, or a clock that jumped, begins now.
  if (pacing.deadline_ms < 0 || pacing.deadline_ms - now > period) pacing.deadline_ms = now;
  pacing.deadline_ms += period;
  // A frame over its time lets the next one catch up; more than a frame behind (a slow spell, a
  // dialog) the count starts afresh.
  if (now - pacing.deadline_ms > period) pacing.deadline_ms = now;
  if (pacing.deadline_ms > now) pace_wait_ms(static_cast<uint32_t>(std::floor(pacing.deadline_ms - now)));
  pacing.frame_end = frame_clock_ms();
}
