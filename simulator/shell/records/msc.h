// The simulator's own program record: timing, counters, sound and speech flags, mouse state,
// start choice and the eye points of the outside views.
#pragma once

inline constexpr int MSC_TEXT_LEN = 400;

struct miscstruct {
  int skip_timing;        // 1: the next time-step measurement spans a pause and is skipped
  float dt;               // simulation time step (s)
  float time_ratio;       // real time per simulated time over the last timing check, 0.2..5
  float time_total;       // total flight time (s)
  float time_of_day;      // time of day (s)
  float time_night;       // night flight time (s)
  float time_instrument;  // instrument flight time (s)
  float time_chrono;      // the panel chronometer (s)
  int frame_ctr;          // frames simulated, counted 0..29999
  int tenth_ctr;          // 10 Hz ticks within the current second, 0..9
  int frames_per_tenth;   // frames per tenth of a second, 1..99
  int startup_done;       // the start-up sequence has finished
  int chrono_on;
  int speech_ok, sound_ok, sound_on;
  int mx, my;             // mouse position in the client area of the window under it
  int start_kind;         // 900 on the runway, 1000 VFR final, 1100 ILS final
  int start_apt;          // airport index of the start airport
  int start_end;          // runway-end choice at the start airport, 0..5
  int chart_apt;          // airport index of the airport chart
  float vref;             // the aircraft's reference stall speed (m/s)
  char apt_id_entry[MSC_TEXT_LEN];
  float icing;            // ice is forming (written once a second)
  float ice;              // ice carried by the aircraft
  int mouse_flight;
  int paused;
  int chart_map;
  float path_cam_x, path_cam_z, path_cam_y;  // camera of the flight-path view (m)
  int warn_slow, warn_redline, warn_flaps, warn_gpws;
  int mousedown;
  float hold_time;        // seconds the mouse button has been held
  int note_time;          // report the logged flight times at exit
  float free_psi, free_the;  // free-view heading and pitch offsets (rad)
  float rwy_eye_x, rwy_eye_z, rwy_eye_y;     // on-runway eye point (m)
  float spot_eye_x, spot_eye_z, spot_eye_y;  // spot-view eye point (m)
  int too_slow;           // the last timing check had to cap the time step
};
extern miscstruct msc;
