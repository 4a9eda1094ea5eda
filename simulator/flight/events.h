// The periodic events of the simulation step: about ten times a second (path record, storm at the
// aircraft, radio deviations, lights, surfaces, gear, wind), once a second (real weather, fuel,
// ice, failures, engines, hydraulics, oil, gravity, warnings, weather trend, rain) and twice a
// second (slat factor, stall angle, ground effect). All three are counted in frames and run
// inside the ten-per-second tick of the step.
#pragma once

// The real-weather file in the program folder (found whatever its letter case).
inline constexpr const char* WX_FILE_NAME = "world.rwx";
// Report text kept per line, terminator included.
inline constexpr int WX_REPORT_LEN = 400;
// Ice carried never grows beyond this (mass times 1 + ice).
inline constexpr float ICE_MAX = 1.0f;

// What the periodic events keep from call to call.
struct eventstatestruct {
  // ten per second
  int in_the_pipe = 0;        // the glideslope warning is armed
  float time_next_warn = 0;   // time_total before which it does not sound again
  // once a second
  int nav_seconds = 0;        // the radios are tuned every sixth second
  int wx_seconds = 0;         // the weather file is read again after 60 seconds
  int o_lat = 0, o_lon = 0;   // whole degrees of the last weather read
  int found_file = 0;         // a weather report of the region was applied once
  int first_time_through = 1;
  int wx_announced = 0;       // the real-weather notice has been shown
  float vis_target = 0, base_target = 0, tops_target = 0, precip_target = 0;
  float last_time = 0;        // time_total of the last fuel burn
  float time_hyd_fail = 0, time_oil_fail = 0;
  float change_use = 4;       // weather trend in use
  float shift_time = 0;       // time_total of the last random-trend draw
  int old_rain_stat = 0;
};
extern eventstatestruct evs;

void mod_evt();
void mod_sec();
// Each engine runs while it has fuel, its mixture burns and it has not failed.
void keep_engines_running();
void mod_semisec();
// The ground effect on the wings' or a helicopter's main rotor's lift and induced drag, from each
// one's height over the ground under the aircraft (geo.ground_h) as it is pitched now.
void set_ground_effect();
// 1 when failure mode w (0..29) fails now: mode 1 never but by the extra chance, mode 2 once in
// fail_mtbf minutes of calls on average, mode 3 at once.
int failme(int w);

// The stations of the weather file that can serve the loaded region: every airport of the region
// by its identifier (letter case ignored). The region load and every region move call it; the
// weather read also renews it when it finds the region changed.
void index_wx_stations();
// Reads the weather file now. 1 when a report of a station in the region was found and applied
// (targets, temperature, dew point, surface wind, barometer, time of day); 0 leaves every
// setting as it was.
int read_real_weather();

// The force-feedback stick's spring strength 0..100, and its engine vibration (magnitude and
// frequency in turns per second; 0 for jets, which shake nothing), as the once-a-second event
// gives them to the joystick.
int stick_spring_force();
int stick_vibration(int* magnitude, int* frequency);

// Back to the state of program start.
void reset_event_state();
