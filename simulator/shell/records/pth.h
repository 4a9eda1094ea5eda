// The recorded flight path and its replay state.
#pragma once

inline constexpr int PATH_POINTS = 6000;

struct pathpoint {
  float x, z, y;          // east, north, elevation (m)
  float the, psi, phi;    // pitch, heading, roll (rad)
};

struct pathstruct {
  int wr_index;  // newest recorded point
  int rp_index;  // the point the replay shows
  pathpoint pt[PATH_POINTS];
  int pt_valid[PATH_POINTS];
  int chart_nav;  // navigation receiver the charts plot
  float ctr_x, ctr_z, ctr_y;
  float radius;
  float vis_fac;
};
extern pathstruct pth;
