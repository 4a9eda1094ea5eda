// The star field.
#pragma once

inline constexpr int STAR_COUNT = 2000;

struct starstruct {
  float star_elev[STAR_COUNT];  // rad above the horizon
  float star_azim[STAR_COUNT];  // rad from north
};
extern starstruct sky;
