// Filling clipped triangles into the simulator's 800 x 568 view surface, against a plain memset
// of the same surface. Both report pixels per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "HL_GRAPH.h"
#include "plat_sys.h"

namespace {

constexpr int VIEW_W = 800, VIEW_H = 568;

struct triangle {
  int x[3], y[3];
  int colour;
};

// Triangles of mixed sizes scattered over and past the view, turned clockwise on screen.
std::vector<triangle> make_triangles(int count) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> cx(-100, VIEW_W + 100), cy(-100, VIEW_H + 100), size(4, 220), colour(12, 245);
  std::vector<triangle> list;
  for (int k = 0; k < count; k++) {
    triangle t;
    const int x0 = cx(random), y0 = cy(random), s = size(random);
    std::uniform_int_distribution<int> off(-s, s);
    for (int v = 0; v < 3; v++) {
      t.x[v] = x0 + off(random);
      t.y[v] = y0 + off(random);
    }
    const long area = static_cast<long>(t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) -
                      static_cast<long>(t.x[2] - t.x[0]) * (t.y[1] - t.y[0]);
    if (area < 0) std::swap(t.x[1], t.x[2]), std::swap(t.y[1], t.y[2]);
    t.colour = colour(random);
    list.push_back(t);
  }
  return list;
}

void lock_view() {
  static bool made = false;
  if (!made) {
    // Surfaces only: the layer without a window.
    plat_set_headless(true);
    plat_init(true);
    MACIBM_initgworld(0, VIEW_W, VIEW_H);
    made = true;
  }
  MACIBM_settogworld(0, VIEW_W, VIEW_H, 11, 1);
  X_LFT = 0, X_RGT = VIEW_W - 1, Y_TOP = 0, Y_BOT = VIEW_H - 1;
}

void unlock_view() { MACIBM_copytoport(0, 0, 0, 0, 0, 0, 0, 1); }

// Pixels one pass writes: each triangle drawn alone on a cleared surface, counted.
long pixels_per_pass(const std::vector<triangle>& list) {
  long total = 0;
  for (const triangle& t : list) {
    std::memset(pix, 11, static_cast<size_t>(row) * VIEW_H);
    MACIBM_clipped_poly3(12, t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    for (int y = 0; y < VIEW_H; y++)
      for (int x = 0; x < VIEW_W; x++) total += pix[y * row + x] == 12;
  }
  return total;
}

void BM_clipped_triangles(benchmark::State& state) {
  const std::vector<triangle> list = make_triangles(static_cast<int>(state.range(0)));
  lock_view();
  const long pixels = pixels_per_pass(list);
  for (auto _ : state) {
    for (const triangle& t : list) MACIBM_clipped_poly3(t.colour, t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    benchmark::DoNotOptimize(pix);
    benchmark::ClobberMemory();
  }
  unlock_view();
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(pixels) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["triangles_per_second"] = benchmark::Counter(
      static_cast<double>(list.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_clipped_triangles)->Arg(1000)->Arg(10000);

// Large triangles: the two halves of the view and a few that reach past its edges, where the
// span fill itself dominates.
void BM_large_triangles(benchmark::State& state) {
  const std::vector<triangle> list = {{{0, VIEW_W - 1, 0}, {0, 0, VIEW_H - 1}, 20},
                                      {{VIEW_W - 1, VIEW_W - 1, 0}, {0, VIEW_H - 1, VIEW_H - 1}, 21},
                                      {{-300, VIEW_W + 300, 400}, {-50, -50, VIEW_H + 200}, 22},
                                      {{100, 700, 100}, {50, 500, 500}, 23}};
  lock_view();
  const long pixels = pixels_per_pass(list);
  for (auto _ : state) {
    for (const triangle& t : list) MACIBM_clipped_poly3(t.colour, t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    benchmark::DoNotOptimize(pix);
    benchmark::ClobberMemory();
  }
  unlock_view();
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(pixels) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_large_triangles);

void BM_memset_view(benchmark::State& state) {
  lock_view();
  int colour = 11;
  for (auto _ : state) {
    for (int y = 0; y < VIEW_H; y++) std::memset(pix + y * row, colour, VIEW_W);
    colour = colour == 11 ? 12 : 11;
    benchmark::DoNotOptimize(pix);
    benchmark::ClobberMemory();
  }
  unlock_view();
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(VIEW_W) * VIEW_H * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_memset_view);

}  // namespace
