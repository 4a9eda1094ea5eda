// The cockpit panel of the sample trainer: one panel pass per frame with every basic instrument
// moving, and the full redraw that follows a paint of the window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "fal.h"
#include "flt.h"
#include "initgen.h"
#include "load_plane.h"
#include "msc.h"
#include "panel.h"
#include "plat_sys.h"
#include "pnl.h"
#include "suite_samples.h"
#include "usr.h"
#include "wth.h"

namespace {

// The first call does the loading and later calls return its stored result, since both benchmarks
// share this setup and the library may enter each of them more than once.
bool panel_ready() {
  static bool ready = false, ok = false;
  if (ready) return ok;
  // Set before the loading steps, so a failed load leaves ok false and is not tried again.
  ready = true;
  if (!suite_samples::start_in_suite_folder("aviotra_bench_panel", 600)) return false;
  if (!suite_samples::load_sample_plane("Trainer 160.acf")) return false;
  draw_panel_strips();
  init_panel_pictures();
  for (int& w : fal.works) w = 1;
  msc.startup_done = 1;
  msc.dt = 0.02f;
  msc.frames_per_tenth = 5;
  msc.time_total = 100;
  wth.temp_k = 288;
  pnl.baro_set = 29.92f;
  usr.panel_hidden = 0;
  panplot();
  updatepanel();
  ok = true;
  return true;
}

// A gentle climbing turn that keeps every needle moving.
void move_aircraft(int frame) {
  // The time step equals msc.dt: frame 50 gives t = 1, so h_ind is 600 and psi is 20.
  const float t = static_cast<float>(frame) * 0.02f;
  flt.kias = 90 + 20 * std::sin(t * 0.5f);
  flt.h_ind = static_cast<float>(500 + 100 * t);
  flt.the180 = 5 * std::sin(t * 0.7f);
  flt.phi180 = 30 * std::sin(t * 0.3f);
  flt.R = 6 * std::sin(t * 0.3f);
  flt.vu = 5 * std::cos(t * 0.2f);
  // Comes back round to 0 after a full turn, at t = 18 or about frame 900.
  flt.psi = std::fmod(360 + 20 * t, 360.0f);
  flt.mag_psi = flt.psi;
  msc.time_total = 100 + t;
  msc.frame_ctr = frame % 30000;
}

void BM_PanelPassAllMoving(benchmark::State& state) {
  if (!panel_ready()) {
    state.SkipWithError("the sample trainer could not be loaded");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // Runs inside the timed loop, so its few sines count towards the measured pass.
    move_aircraft(frame++);
    updatepanel();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelPassAllMoving);

void BM_PanelFullRedraw(benchmark::State& state) {
  if (!panel_ready()) {
    state.SkipWithError("the sample trainer could not be loaded");
    return;
  }
  // No flight value changes between passes here; panplot goes before updatepanel, as in
  // panel_ready.
  for (auto _ : state) {
    panplot();
    updatepanel();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelFullRedraw);

}  // namespace
