// The simulation step of each sample aircraft of the suite folder, in cruise over the sample world,
// standing on the runway of its start airport and on the take-off roll there at full power, periodic
// events included, without the cycle dump. The controls are read before each step, as the main loop
// reads them, outside the step. Reports simulated seconds per CPU second. bench/flight_cost.sh
// counts the instructions of the same runs under callgrind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_apt.h"
#include "controls.h"
#include "country_data.h"
#include "flight_step.h"
#include "flt.h"
#include "initgen.h"
#include "load_plane.h"
#include "local_coords.h"
#include "msc.h"
#include "plat_sys.h"
#include "region.h"
#include "start_states.h"
#include "suite_samples.h"
#include "usr.h"
#include "wth.h"

namespace {

constexpr const char* START_AIRPORT_ID = "KSBD";
constexpr float CRUISE_HEIGHT = 1500.0f;  // m above the airport
constexpr float CRUISE_SPEED = 55.0f;     // m/s
constexpr float STEP = 0.02f;             // s
constexpr int STEPS_PER_LEG = 1500;       // 30 s of flight, then the cruise is set up again
constexpr int STEPS_PER_ROLL = 500;       // 10 s of the take-off roll, still on the runway

// Where each run starts: range(1) of the benchmark.
enum start_case { CRUISE = 0, STANDING = 1, TAKE_OFF_ROLL = 2 };

// The four sample aircraft of the suite folder.
const char* const SAMPLE_FILES[] = {"Trainer 160.acf", "Trainer 160 Floats.acf", "Twinjet 7.acf", "Rotor 4.acf"};

bool world_ready() {
  static bool ready = false, ok = false;
  if (ready) return ok;
  ready = true;
  if (!suite_samples::start_in_suite_folder("aviotra_bench_flight", 580)) return false;
  if (!suite_samples::load_world_around(START_AIRPORT_ID)) return false;
  ok = true;
  return true;
}

// The aircraft on the runway of the start airport (standing, or rolling at full power with the
// brakes off) or over it, level at cruise height and speed, heading north (the helicopter at a
// slow forward speed).
bool set_up(const char* file, start_case where) {
  if (!world_ready()) return false;
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  if (!suite_samples::load_sample_plane(file)) return false;
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
  if (where == TAKE_OFF_ROLL) {
    usr.brakes = 0;
    initpower(1.0f);
  }
  if (where == CRUISE) {
    float ground = 0;
    int i = 0, j = 0, t = 0;
    find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &ground, &i, &j, &t);
    usr.sit_x = static_cast<float>(flt.loc_x);
    usr.sit_z = static_cast<float>(flt.loc_y);
    usr.sit_y = ground + CRUISE_HEIGHT;
    usr.sit_psi = 0;
    usr.sit_v = pln.is_heli ? 20.0f : pln.entype == 3 ? 2 * CRUISE_SPEED : CRUISE_SPEED;
    set_fltvars(START_POSITION);
    initpower(0.7f);
  }
  msc.dt = STEP;
  msc.frames_per_tenth = 5;
  return true;
}

// Kept out of line: bench/flight_cost.sh counts the instructions inside it.
[[gnu::noinline]] void step_frame() {
  deg2integ();
  msc.frame_ctr = (msc.frame_ctr + 1) % 30000;
  if (msc.frame_ctr % msc.frames_per_tenth == 0) msc.tenth_ctr = (msc.tenth_ctr + 1) % 10;
}

// range(0): the sample aircraft (index into SAMPLE_FILES); range(1): the start_case.
void BM_SimulationStep(benchmark::State& state) {
  const char* file = SAMPLE_FILES[state.range(0)];
  const auto where = static_cast<start_case>(state.range(1));
  if (!set_up(file, where)) {
    state.SkipWithError("the sample aircraft or the sample world could not be loaded");
    return;
  }
  static const char* const case_names[] = {", cruise", ", on the ground", ", take-off roll"};
  state.SetLabel(std::string(file) + case_names[where]);
  const int steps_per_leg = where == TAKE_OFF_ROLL ? STEPS_PER_ROLL : STEPS_PER_LEG;
  const flightstruct start = flt;
  usr.dumping = usr.dump_req = 0;
  int steps = 0;
  for (auto _ : state) {
    if (steps == steps_per_leg) {
      state.PauseTiming();
      flt = start;
      reset_flight_memory();
      steps = 0;
      state.ResumeTiming();
    }
    control();  // the stick and levers, read each frame by the main loop
    step_frame();
    steps++;
    benchmark::DoNotOptimize(flt.L);
  }
  state.counters["sim_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(STEP) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulationStep)->ArgsProduct({{0, 1, 2, 3}, {CRUISE, STANDING, TAKE_OFF_ROLL}});
// The same runs over one whole cruise leg (three take-off rolls), the same steps every time: what
// bench/flight_cost.sh counts.
BENCHMARK(BM_SimulationStep)
    ->Name("BM_FlightCost")
    ->ArgsProduct({{0, 1, 2, 3}, {CRUISE, STANDING, TAKE_OFF_ROLL}})
    ->Iterations(STEPS_PER_LEG);

}  // namespace

