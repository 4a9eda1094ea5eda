// The scene state of the 3-D view.
#pragma once

struct scenestruct {
  int time;        // lighting: 1 day, 2 late dawn or early dusk, 3 early dawn or late dusk, 4 night
  int lamp;        // light amplification
  int vis_class;
  int strip_it;
  int i_min, j_min, i_max, j_max;
  int outer_first, outer_end, inner_first, inner_end;
  int quad;
  int outer_is_i;
  int outer_step, inner_step;
  int obs_last;
  int blink;       // 0..60
  int star_last;
  int abovetops;   // the eye is above the cloud tops
  int belowbases;  // the eye is below the cloud bases
  int lights_on;
  int sky_col;
  int rway_ahead[3];
  float rab_x[3][2], rab_y[3][2], rab_z[3][2], rab_dx[3][2], rab_dy[3][2];  // sequenced flashers
  float VIEW_the, VIEW_psi, VIEW_phi;  // rad
};
extern scenestruct scn;
