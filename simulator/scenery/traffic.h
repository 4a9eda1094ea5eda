// The ten other aircraft flying round the user's aircraft: placed and re-placed here, moved by the
// simulation step and drawn as four lights each.
#pragma once

inline constexpr int TRAFFIC_COUNT = 10;
// Point 0 the aircraft (a pulsing beacon), 1 its left (red), 2 its right (green), 3 its tail
// (white) light.
inline constexpr int TRAFFIC_POINTS = 4;
// Traffic stays within this distance of the user (nm) and this far above the terrain (m).
inline constexpr float TRAFFIC_RANGE_NM = 30.0f;
inline constexpr float TRAFFIC_CLEARANCE = 500.0f;

extern float traf_x[TRAFFIC_COUNT][TRAFFIC_POINTS];  // east (m)
extern float traf_z[TRAFFIC_COUNT][TRAFFIC_POINTS];  // north (m)
extern float traf_y[TRAFFIC_COUNT][TRAFFIC_POINTS];  // elevation (m)
extern float traf_speed[TRAFFIC_COUNT];              // ground speed (m/s)
extern int traf_hdng[TRAFFIC_COUNT];                 // heading, whole degrees 0..359

// Places aircraft t (0..9) anew round the user's aircraft, headed roughly towards it: anywhere
// within 30 nm when `initial`, else exactly 30 nm out.
void make_a_plane(int t, int initial);
// One simulation step of dt seconds for every aircraft: along its heading, kept clear of the
// terrain, re-made once it is beyond 30 nm, its three outline lights placed round it.
void move_traffic(float dt);
// The four lights of aircraft t in the 3-D view.
void draw_a_plane(int t);
// Every aircraft that lies on the viewer's side of the cloud layer.
void draw_traffic();
