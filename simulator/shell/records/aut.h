// The autopilot: its seven mode flags and its targets.
#pragma once

struct autopilotstruct {
  int hdg, nav1, nav2;  // lateral modes, at most one set
  int alt, vvi, gls;    // vertical modes, at most one set
  int spd;              // auto-throttle
  float alt_des;        // altitude target (m)
  float vvi_des;        // vertical-speed target (m/s)
  float spd_des;        // speed target (kt indicated)
};
extern autopilotstruct aut;
