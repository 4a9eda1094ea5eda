// The 3-D view on the sample world at "KSBD": frames of start_looking alone at 10 and 20 nm by day
// and by night, the flight-path view's window at 40 nm, a frame that pages a tile column, and the
// whole frame of the main loop (flight step and view). Figures are frames per second of CPU time.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "country_data.h"
#include "flight_step.h"
#include "flt.h"
#include "initgen.h"
#include "load_plane.h"
#include "local_coords.h"
#include "msc.h"
#include "plat_surface.h"
#include "plat_sys.h"
#include "region.h"
#include "scene.h"
#include "scene_palette.h"
#include "scn.h"
#include "start_states.h"
#include "suite_samples.h"
#include "usr.h"
#include "wth.h"

namespace {

// The library without a window in the suite folder, the world around KSBD and the sample trainer
// on its runway, by day in clear air.
bool ready() {
  static bool done = false, ok = false;
  if (done) return ok;
  done = true;
  hooks.change_colors_for_time = sim_change_colors_for_time;
  if (!suite_samples::start_in_suite_folder("aviotra_bench_view", 580)) return false;
  MACIBM_initgworld(0, 800, 568);
  MACIBM_initgworld(1, 579, 371);
  if (!suite_samples::load_world_around("KSBD")) return false;
  if (!suite_samples::load_sample_plane("Trainer 160.acf")) return false;
  msc.start_kind = START_KIND_RUNWAY;
  set_fltvars(START_AIRPORT);
  msc.dt = 0.02f;
  msc.frames_per_tenth = 5;
  ok = true;
  return true;
}

void set_scene(int view, float visibility_nm) {
  scn.time = 1;
  wth.cloud_type = 0;
  wth.visibility = visibility_nm * con.nmtomtrs;
  wth.vis_eff = wth.visibility;
  usr.view_code = view;
  usr.panel_hidden = 1;
  reset_scene_memory();
  start_looking();  // palette and bounds of the first frame
}

// Pixels of the last frame that are not sky, as a check that the frame drew the ground.
double ground_pixels(int w) {
  int pitch = 0;
  const uint8_t* p = plat_lock_surface(dd_off[w], &pitch);
  long n = 0;
  for (int y = 0; y < plat_surface_height(dd_off[w]); y++)
    for (int x = 0; x < plat_surface_width(dd_off[w]); x++) n += p[y * pitch + x] >= 65 && p[y * pitch + x] <= 244;
  plat_unlock_surface(dd_off[w]);
  return static_cast<double>(n);
}

void frames_per_second(benchmark::State& state) {
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
}

// range(0): visibility in nautical miles, view 601 on the runway facing the hills.
void BM_ViewFrame(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("the sample world or aircraft did not load");
  set_scene(601, static_cast<float>(state.range(0)));
  for (auto _ : state) start_looking();
  frames_per_second(state);
  state.counters["ground_pixels"] = ground_pixels(0);
}
BENCHMARK(BM_ViewFrame)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// range(0): visibility in nautical miles, view 601 on the runway at night: stars, city lights,
// runway, taxiway and threshold lights, beacons and the buildings' lights.
void BM_NightFrame(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("the sample world or aircraft did not load");
  set_scene(601, static_cast<float>(state.range(0)));
  scn.time = 4;
  start_looking();
  for (auto _ : state) start_looking();
  frames_per_second(state);
  scn.time = 1;
}
BENCHMARK(BM_NightFrame)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The flight-path view's window (579 x 371) with a camera 3 km above the airport looking along
// the runway and down 20 degrees, effective visibility 40 nm.
void BM_FlightPathViewFrame(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("the sample world or aircraft did not load");
  set_scene(999, 40);
  msc.path_cam_x = static_cast<float>(flt.loc_x);
  msc.path_cam_z = static_cast<float>(flt.loc_y);
  msc.path_cam_y = static_cast<float>(flt.loc_z) + 3000;
  con.VIEW_loc_x = msc.path_cam_x, con.VIEW_loc_y = msc.path_cam_z, con.VIEW_loc_z = msc.path_cam_y;
  scn.VIEW_psi = flt.psi * con.degtorad;
  scn.VIEW_the = -20 * con.degtorad;
  scn.VIEW_phi = 0;
  start_looking();
  for (auto _ : state) start_looking();
  frames_per_second(state);
  state.counters["ground_pixels"] = ground_pixels(1);
  usr.view_code = 601;
  set_mon(0, 1.0f);
}
BENCHMARK(BM_FlightPathViewFrame)->Unit(benchmark::kMillisecond);

// Every frame the aircraft stands just past the region's east or west paging line, so each
// frame moves the region by a tile column and reads two tiles.
void BM_PagingFrame(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("the sample world or aircraft did not load");
  set_scene(601, 10);
  const double x = flt.loc_x;
  const float lat = flt.lat;
  bool east = true;
  for (auto _ : state) {
    flt.loc_x = x_with_latlon(lat, static_cast<float>(geo.lon0) + (east ? 2.1f : 0.9f));
    east = !east;
    start_looking();
  }
  // Back where the aircraft was.
  flt.loc_x = x;
  geo.lat0 = round(apt_lat[msc.start_apt][0] - 1.0f);
  geo.lon0 = round(apt_lon[msc.start_apt][0] - 1.5f);
  load_region();
  frames_per_second(state);
}
BENCHMARK(BM_PagingFrame)->Unit(benchmark::kMillisecond);

// The main loop's work per frame: the view, then one flight step (no panel yet).
void BM_WholeFrame(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("the sample world or aircraft did not load");
  set_scene(601, static_cast<float>(state.range(0)));
  for (auto _ : state) {
    start_looking();
    deg2integ();
  }
  frames_per_second(state);
}
BENCHMARK(BM_WholeFrame)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
