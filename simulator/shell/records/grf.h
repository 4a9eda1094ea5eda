// The data-graph recorder: the last 1800 samples of the four graph items.
#pragma once

inline constexpr int GRAF_SAMPLES = 1800;

struct graphstruct {
  int scroll;
  int write_ctr;   // newest sample, -1 after the selection is rebuilt
  int oldest_ctr;
  int wrapped;
  float dt[GRAF_SAMPLES];
  float dat[4][GRAF_SAMPLES][4];  // value column, sample, graph item
};
extern graphstruct grf;
