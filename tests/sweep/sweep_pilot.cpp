/*
 * Sets the aircraft's load and steps its flight frame by frame, noting in a flight_watch why it
 * ended and its hardest ground frame. Once `ended` is set, further calls return false without
 * stepping.
 */
#include "sweep_pilot.h"

#include <algorithm>

#include "HL_TYPES_pln.h"
#include "flight_step.h"
#include "flt.h"
#include "wth.h"

namespace sweep {

void SweepPilot::set_weight(bool full) {
  flt.jett_load = 0;
  flt.fuel = full ? pln.m_fuel : 0.1f * pln.m_fuel;
  // Payload fills what the empty weight and fuel leave below m_max, and is zero when they exceed
  // it.
  flt.payload = full ? std::max(0.0f, pln.m_max - pln.m_empty - flt.fuel) : 0.0f;
}

bool SweepPilot::watched_frame(flight_watch& w) {
  if (!w.ended.empty()) return false;
  // A new watch must not compare its first frame with the previous flight's velocity.
  if (w.t == 0) have_last = false;
  const frame_end end = step_one_frame();
  w.t += msc.dt;
  const double values[] = {flt.loc_x, flt.loc_y, flt.loc_z, flt.vx, flt.vy, flt.vz, flt.the, flt.psi, flt.phi,
                           flt.P,     flt.Q,     flt.R,     flt.ax, flt.ay, flt.az, flt.tas, flt.alpha};
  for (double v : values)
    if (!std::isfinite(v)) {
      w.ended = "not a number at " + std::to_string(w.t) + " s";
      return false;
    }
  if (end == FRAME_RESTARTED) {
    w.ended = "restarted by the guard at " + std::to_string(w.t) + " s";
    return false;
  }
  if (end == FRAME_CRASHED) {
    char text[64];
    std::snprintf(text, sizeof text, "crashed at %.2f s: ", w.t);
    w.ended = text + last_crash_cause;
    return false;
  }
  // Both frames must be on the ground, so the frame of touchdown is not measured. A change of 0.5
  // m/s over 0.05 s is 10 m/s2, about 1 g.
  if (have_last && flt.on_ground && last_on_ground) {
    const double dv = std::sqrt((flt.vx - last_vx) * (flt.vx - last_vx) + (flt.vy - last_vy) * (flt.vy - last_vy) +
                                (flt.vz - last_vz) * (flt.vz - last_vz));
    const float g = static_cast<float>(dv / msc.dt / con.g);
    if (g > w.hardest_g) w.hardest_g = g, w.hardest_at = w.t;
  }
  w.touched = w.touched || flt.on_ground;
  last_vx = flt.vx, last_vy = flt.vy, last_vz = flt.vz;
  last_on_ground = flt.on_ground;
  have_last = true;
  return true;
}

}  // namespace sweep
