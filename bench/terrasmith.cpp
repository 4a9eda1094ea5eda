// The scenery editor's tile building after an elevation import: the whole mesh, height, diagonal
// and water pass over the synthetic ground, and one elevation lookup.
#include <benchmark/benchmark.h>

#include "../tools/support/synthetic_ground.h"
#include "shell.h"
#include "tile_mesh.h"

namespace {

void fill_synthetic_grid() {
  msc.map_latfile = SYNTHETIC_GRID_LAT;
  msc.map_lonfile = SYNTHETIC_GRID_LON;
  for (int i = 0; i < RAWZ_N; i++)
    for (int j = 0; j < RAWZ_N; j++)
      int_rawz[i][j] = static_cast<float>(synthetic_height((10 * i + 4) / 1200.0, (10 * j + 4) / 1200.0));
}

void BM_TileFromElevationGrid(benchmark::State& state) {
  fill_synthetic_grid();
  for (auto _ : state) {
    set_grid_water_diags();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TileFromElevationGrid)->Unit(benchmark::kMillisecond);

void BM_ElevationLookup(benchmark::State& state) {
  fill_synthetic_grid();
  float lon = SYNTHETIC_GRID_LON + 0.3f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(findz(lon, SYNTHETIC_GRID_LAT + 0.6f));
    lon += 1e-6f;
  }
}
BENCHMARK(BM_ElevationLookup);

}  // namespace
