// The simulator's main loop as a user meets it: the program starts headless on the sample world
// as at a first start (the twin-jet chosen), and a scripted pilot flies five minutes from "KSBD"'s
// runway 6 with the panel shown: the take-off roll, a climb toward the east, a right turn at the
// region's eastern paging line (the page happens in the turn), and an approach back toward the
// field that puts the gear down, descends and takes the flaps as it slows. The loop is paced at
// 60 frames a second of its own clock, so the time step settles at a sixtieth of a second as on
// a real display.
//
// Reported per frame of the loop (the pass that does the frame's work, with the messages handled
// before it): the mean and the worst CPU time of the main thread, the count of frames over 8 ms,
// and the same per phase of the circuit. QUORVANE_CIRCUIT_TRACE=1 prints the pilot's log. Under
// valgrind's callgrind every frame that takes over four times the mean so far is dumped with its
// phase as the label (bench/circuit_cost.sh), so its cost can be told in instructions.
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "flt.h"
#include "frame.h"
#include "msc.h"
#include "plat_box.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "pnl.h"
#include "region.h"
#include "usr.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr float CIRCUIT_S = 300;
constexpr double SLOW_FRAME_MS = 8;
// The region's eastern paging line lies 0.05 degrees east of its middle column.
constexpr float TURN_START_EAST_OF_LINE = -0.01f;

enum phase { ROLL, CLIMB, CRUISE, TURN, APPROACH, PHASES };
const char* const PHASE_NAMES[PHASES] = {"take-off roll", "climb", "cruise", "turn", "approach"};

// The loop's clock: a sixtieth of a second per frame.
double clock_now_ms = 0;
uint32_t paced_clock() { return static_cast<uint32_t>(clock_now_ms); }

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One key as the keyboard gives it to the main window.
void press(unsigned vkey) { plat_post_message(mnw.wind[0], MSG_KEYDOWN, vkey, 0); }

// The stick reading curves a yoke offset p to sign(p)|p|^1.5: the offset that reads as `wanted`.
float yoke_for(float wanted) {
  const float w = fltlim(wanted, -1, 1);
  return (w < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(w), 2.0f / 3.0f);
}

float wrap180(float a) { return std::remainder(a, 360.0f); }

// The scripted pilot: the keypad yoke for stick and pedals, F1/F2 for the throttle, b, g and 2 for
// the brakes, the gear and the flaps, one key a frame at most, as a hand on the keyboard.
struct pilot {
  phase now = ROLL;
  float elev_hold = 0, pitch_hold = 0;
  float pitch = 0, roll = 0, yaw = 0, throttle = 1;
  float runway_heading = 0, field_x = 0, field_y = 0, field_z = 0;
  float cruise_height = 2900;  // above sea level (m): clear of the ridges east of the field
  float turn_at_lon = 0;
  bool gear_up = false;
  int flap_presses = 0;
  float next_key_time = 0;

  void start() {
    runway_heading = flt.psi180;
    field_x = static_cast<float>(flt.loc_x);
    field_y = static_cast<float>(flt.loc_y);
    field_z = static_cast<float>(flt.loc_z);
    turn_at_lon = static_cast<float>(geo.lon0) + 2.05f + TURN_START_EAST_OF_LINE;
  }

  void pitch_to(float wanted) {
    elev_hold = fltlim(elev_hold + 0.03f * (wanted - flt.the180) * msc.dt, -1, 1);
    pitch = elev_hold + 0.05f * (wanted - flt.the180) - 0.03f * flt.Q;
  }
  void bank_to(float bank) { roll = fltlim(0.05f * (bank - flt.phi180) - 0.02f * flt.P, -1, 1); }
  // Bank toward `heading`, at most `most` degrees.
  void heading_to(float heading, float most) { bank_to(fltlim(1.5f * wrap180(heading - flt.psi180), -most, most)); }
  // Climb or sink toward `height` (m above sea level), at most `rate` m/s.
  void height_to(float height, float rate) {
    const float climb_wanted = fltlim(0.1f * (height - static_cast<float>(flt.loc_z)), -rate, rate);
    pitch_hold = fltlim(pitch_hold + 0.3f * (climb_wanted - flt.vu) * msc.dt, -10, 15);
    pitch_to(fltlim(pitch_hold + 0.5f * (climb_wanted - flt.vu), -10, 15));
  }
  void speed_to(float kias) { throttle = fltlim(0.5f + 0.04f * (kias - flt.kias), 0, 1); }
  float bearing_to_field() const {
    const float east = field_x - static_cast<float>(flt.loc_x), north = field_y - static_cast<float>(flt.loc_y);
    return std::atan2(east, north) * 57.29578f;
  }

  void fly(float t) {
    const float vref_kt = std::max(msc.vref, 30.0f) / con.ktstomsc;
    const float above_field = static_cast<float>(flt.loc_z) - field_z;
    yaw = 0;
    switch (now) {
      case ROLL:
        throttle = 1;
        yaw = fltlim(0.1f * wrap180(runway_heading - flt.psi180) - 0.1f * flt.R, -1, 1);
        roll = 0;
        if (flt.kias > 1.25f * vref_kt) pitch_to(8);
        else pitch = 0;
        if (!flt.on_ground && above_field > 15) now = CLIMB;
        break;
      case CLIMB:
        throttle = 1;
        pitch_to(10);
        heading_to(above_field > 150 ? 100.0f : runway_heading, 20);
        if (static_cast<float>(flt.loc_z) > cruise_height - 150) now = CRUISE;
        break;
      case CRUISE:
        height_to(cruise_height, 15);
        speed_to(230);
        heading_to(100, 25);
        if (flt.lon > turn_at_lon) now = TURN;
        break;
      case TURN:
        height_to(cruise_height, 5);
        speed_to(1.5f * vref_kt);
        bank_to(45);
        if (std::fabs(wrap180(bearing_to_field() - flt.psi180)) < 30) now = APPROACH;
        break;
      case APPROACH:
        // Down toward the field with the gear out; the flaps follow as the speed falls.
        height_to(field_z + 450, 8);
        speed_to(1.5f * vref_kt);
        heading_to(bearing_to_field(), 25);
        break;
      case PHASES:
        break;
    }
    usr.yoke_ptch = yoke_for(pitch);
    usr.yoke_roll = yoke_for(roll);
    usr.yoke_hdng = yoke_for(yaw);
    keys(t);
  }

  bool slow_enough() const { return flt.kias < 1.9f * std::max(msc.vref, 30.0f) / con.ktstomsc; }

  void keys(float t) {
    if (t < next_key_time) return;
    next_key_time = t + 0.1f;
    if (now == ROLL && usr.brakes != 0) return press('B');
    if (now == CLIMB && !gear_up && flt.vu > 3) {
      gear_up = true;
      return press('G');
    }
    if (now == APPROACH && gear_up) {
      gear_up = false;
      return press('G');
    }
    if (now == APPROACH && slow_enough()) {
      if (flap_presses < 3) {
        flap_presses++;
        next_key_time = t + 3;
        return press('2');
      }
    }
    if (flt.throttle_req[0] < throttle - 0.04f) return press(VK_F2);
    if (flt.throttle_req[0] > throttle + 0.04f) return press(VK_F1);
  }
};

struct frame_costs {
  long frames = 0, slow = 0;
  double total_ms = 0, worst_ms = 0;
  void add(double ms) {
    frames++;
    total_ms += ms;
    worst_ms = std::max(worst_ms, ms);
    if (ms > SLOW_FRAME_MS) slow++;
  }
};

// Starts the simulator as a first start does, with the twin-jet chosen, up to its first frame.
bool start_simulator() {
  namespace fs = std::filesystem;
  const fs::path config = fs::temp_directory_path() / "aviotra_bench_circuit";
  fs::remove_all(config);
  fs::create_directories(config);
  plat_set_headless(true);
  plat_set_config_folder(config.string() + "/");
  plat_set_program_folder(SUITE_DIR);
  plat_script_file_answer(std::string(SUITE_DIR) + "/Twinjet 7.acf");
  frame_clock_ms = paced_clock;
  if (!open_program()) return false;
  start_up();
  usr.panel_hidden = 0;
  return std::strstr(pln.C_file, "Twinjet") != nullptr;
}

void BM_Circuit(benchmark::State& state) {
  if (!start_simulator()) {
    state.SkipWithError("the simulator did not start on the sample world with the twin-jet");
    return;
  }
  const bool trace = std::getenv("QUORVANE_CIRCUIT_TRACE") != nullptr;
  const bool under_callgrind = RUNNING_ON_VALGRIND != 0;
  frame_costs all, per_phase[PHASES];
  int pages = 0;
  phase worst_phase = ROLL;
  for (auto _ : state) {
    pilot p;
    p.start();
    float t = 0, next_trace = 0;
    double frame_start = thread_cpu_ms();
    while (t < CIRCUIT_S) {
      p.fly(t);
      const phase flying = p.now;
      const int lon0 = geo.lon0, lat0 = geo.lat0;
      if (under_callgrind) CALLGRIND_ZERO_STATS;
      bool panel_redrawn = pnl.redraw_all != 0;
      while (!main_loop_pass()) panel_redrawn = panel_redrawn || pnl.redraw_all != 0;
      const double now = thread_cpu_ms(), ms = now - frame_start;
      frame_start = now;
      if (ms > all.worst_ms) worst_phase = flying;
      all.add(ms);
      per_phase[flying].add(ms);
      const bool paged = geo.lon0 != lon0 || geo.lat0 != lat0;
      if (paged) pages++;
      char what[120];
      std::snprintf(what, sizeof what, "%5.1f s %-13s frame %ld%s%s", t, PHASE_NAMES[flying], all.frames,
                    paged ? ", paged" : "", panel_redrawn ? ", panel redrawn" : "");
      if (under_callgrind && (all.frames == 1 || ms > 4 * all.total_ms / static_cast<double>(all.frames)))
        CALLGRIND_DUMP_STATS_AT(what);
      if (trace && ms > 2) std::printf("%s: %.2f ms\n", what, ms);
      clock_now_ms += FRAME_MS;
      t += msc.dt;
      if (trace && t >= next_trace) {
        next_trace += 10;
        std::printf("%5.0f s %-13s lat %.4f lon %.4f  %5.0f m (ground %5.0f)  %3.0f kt  hdg %3.0f  bank %3.0f  "
                    "thr %.2f  brakes %.0f  flaps %d  gear %s  dt %.4f\n",
                    t, PHASE_NAMES[flying], flt.lat, flt.lon, flt.loc_z, geo.ground_h, flt.kias, flt.psi180,
                    flt.phi180, flt.throttle_req[0], usr.brakes, flt.flap_req, p.gear_up ? "up" : "down", msc.dt);
      }
    }
  }
  state.counters["frames"] = static_cast<double>(all.frames);
  state.counters["mean_ms"] = all.total_ms / static_cast<double>(std::max(all.frames, 1L));
  state.counters["worst_ms"] = all.worst_ms;
  state.counters["over_8ms"] = static_cast<double>(all.slow);
  state.counters["pages"] = pages;
  std::string label = std::string("worst in ") + PHASE_NAMES[worst_phase];
  state.SetLabel(label);
  for (int ph = 0; ph < PHASES; ph++) {
    const frame_costs& c = per_phase[ph];
    std::fprintf(stderr, "%-14s %6ld frames  mean %.2f ms  worst %.2f ms  over 8 ms: %ld\n", PHASE_NAMES[ph],
                 c.frames, c.total_ms / static_cast<double>(std::max(c.frames, 1L)), c.worst_ms, c.slow);
  }
}
BENCHMARK(BM_Circuit)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
