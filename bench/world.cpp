// The terrain region on the sample world: a full load around the start airport, one page of a
// tile column as the aircraft flies, and the terrain height under a point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "country_data.h"
#include "flt.h"
#include "local_coords.h"
#include "plat_sys.h"
#include "region.h"

namespace {

int start_airport = -1;

// The sample world's database, read once; the region origin as the simulator sets it there.
void set_up_world() {
  if (start_airport >= 0) return;
  plat_set_headless(true);
  set_con_constants();
  set_lookup_tables();
  std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  init_country_data();
  start_airport = find_airport_by_id("KSBD", geo.apt_last, id_match::last);
  if (start_airport < 0) start_airport = 0;
}

void at_start_airport() {
  geo.lat0 = round(apt_lat[start_airport][0] - 1.0f);
  geo.lon0 = round(apt_lon[start_airport][0] - 1.5f);
  flt.lat = apt_lat[start_airport][0];
  flt.lon = apt_lon[start_airport][0];
  flt.h = apt_z[start_airport];
}

void BM_RegionLoad(benchmark::State& state) {
  set_up_world();
  at_start_airport();
  for (auto _ : state) {
    load_region();
    benchmark::DoNotOptimize(grid_y[89][79]);
  }
}
BENCHMARK(BM_RegionLoad)->Unit(benchmark::kMillisecond);

// Each pass moves the region one tile east or back west: the shift of every region array and
// the reading of the two incoming tiles.
void BM_PageOneTileColumn(benchmark::State& state) {
  set_up_world();
  at_start_airport();
  load_region();
  bool east = true;
  for (auto _ : state) {
    flt.lon = east ? geo.lon0 + 2.06f : geo.lon0 + 0.94f;
    benchmark::DoNotOptimize(page_tiles());
    east = !east;
  }
}
BENCHMARK(BM_PageOneTileColumn)->Unit(benchmark::kMillisecond);

void BM_TerrainHeight(benchmark::State& state) {
  set_up_world();
  at_start_airport();
  load_region();
  float x = x_with_latlon(flt.lat, flt.lon), y = y_with_lat(flt.lat);
  int step = 0;
  for (auto _ : state) {
    float h = 0;
    int i = 0, j = 0, t = 0;
    step = (step + 1) % 97;
    find_local_h(x + 211.0f * step, y - 157.0f * step, &h, &i, &j, &t);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_TerrainHeight);

}  // namespace
