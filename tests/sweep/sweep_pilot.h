// The sweep's pilot: the test pilot, loading a sample light (no payload, a tenth of the fuel) or at
// its maximum weight, and flying cells that do not stop the test at a crash: each flight says how it
// ended and the hardest frame it met on the ground or the water.
#pragma once

#include <cmath>
#include <string>

#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "test_pilot.h"
#include "wth.h"

namespace sweep {

struct sample_aircraft {
  const char* name;  // in cell names
  const char* file;
};
inline constexpr sample_aircraft SAMPLES[] = {{"trainer", test_pilot::TRAINER},
                                              {"floats", test_pilot::FLOATPLANE},
                                              {"twinjet", test_pilot::TWINJET},
                                              {"rotor4", test_pilot::ROTOR}};

// What a flight met: how it ended ("" while it flies on) and the hardest frame on the ground or the
// water: the world velocity's change over the frame (g).
struct flight_watch {
  std::string ended;
  float hardest_g = 0, hardest_at = 0;  // g, s
  float t = 0;
  bool touched = false;
};

class SweepPilot : public test_pilot::TestPilot {
 protected:
  // The sample loaded, no weather; false where it does not load.
  bool load_sample(const sample_aircraft& a) { return load(a.file); }
  // After a start: light (no payload, a tenth of the fuel) or at the maximum weight.
  static void set_weight(bool full);

  // One frame as the main loop runs it, watched; false once the flight ended (crash, restart or a
  // value that is not a number).
  bool watched_frame(flight_watch& w);
  template <typename Rule>
  bool fly_watched(float seconds, flight_watch& w, Rule rule) {
    const int frames = static_cast<int>(seconds / msc.dt + 0.5f);
    for (int n = 0; n < frames; n++) {
      rule(controls);
      if (!watched_frame(w)) return false;
    }
    return true;
  }

  // The slowest the wings fly at the weight loaded in the air here (m/s).
  float stall_speed() const {
    const float weight = (pln.m_empty + flt.fuel + flt.payload + flt.jett_load) * con.g;
    return std::sqrt(2 * weight / (wth.rho * wing_area() * wing_clmax()));
  }
  // The ground speed (m/s).
  static float ground_speed() { return static_cast<float>(std::hypot(flt.vx, flt.vy)); }

 private:
  double last_vx = 0, last_vy = 0, last_vz = 0;
  bool have_last = false;
  int last_on_ground = 0;
};

// The common verdict of the ordinary work: no crash, no value that is not a number, no restart, no
// frame over 3 g on the ground or the water.
inline constexpr float GROUND_G = 3.0f;

}  // namespace sweep
