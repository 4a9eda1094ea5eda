// The synthetic ground of the sample elevation grid, shared by its writer and the tests that
// import it: x and y are fractions of the tile eastward and northward (0..1).
#pragma once
#include <algorithm>
#include <cmath>

inline constexpr int SYNTHETIC_GRID_LAT = 35, SYNTHETIC_GRID_LON = -121;
inline constexpr int SYNTHETIC_GRID_N = 1201;
inline constexpr const char* SYNTHETIC_GRID_FILE = "synthetic_35N_121W.dem";
inline constexpr double SYNTHETIC_LAKE_X = 0.62, SYNTHETIC_LAKE_Y = 0.55, SYNTHETIC_LAKE_R = 0.08;
inline constexpr double SYNTHETIC_LAKE_H = 380.0;

// Where the sea ends at northward fraction y.
inline double synthetic_coast(double y) { return 0.22 + 0.06 * std::sin(2.0 * 3.141592653589793 * 1.5 * y); }

inline bool synthetic_in_lake(double x, double y) {
  return std::hypot(x - SYNTHETIC_LAKE_X, y - SYNTHETIC_LAKE_Y) < SYNTHETIC_LAKE_R;
}

// Metres: 0 in the sea, the lake's level in the lake, elsewhere ground rising from the coast with hills.
inline double synthetic_height(double x, double y) {
  const double coast = synthetic_coast(y);
  if (x < coast) return 0.0;
  if (synthetic_in_lake(x, y)) return SYNTHETIC_LAKE_H;
  const double d = x - coast;
  const double hills = 150.0 * (std::sin(12.0 * x) * std::cos(9.0 * y) + 1.0) * std::min(1.0, d * 8.0);
  return 4.0 + 700.0 * d + hills;
}
