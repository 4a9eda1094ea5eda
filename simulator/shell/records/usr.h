// The user record: joystick set-up, stick and surface commands, gear and brakes, view choice,
// data-output choices and the situation start.
#pragma once

inline constexpr int JOY_SLOTS = 16;      // button slots of the joystick
inline constexpr int JOY_CODE_MAX = 28;   // function codes 0..28
inline constexpr int DATA_ITEMS = 60;     // data-output items
inline constexpr int SCRN_LIST_LEN = 10;  // items shown on the screen
inline constexpr int GRAF_LIST_LEN = 4;   // items recorded for the graph
// The highest and fastest the simulator flies, and so starts and saves: the top of its standard
// atmosphere (no air above it), and the speed its flight model still holds together at in sea-level
// air. The area map's start fields and the situation files keep to them.
inline constexpr float FLIGHT_CEILING_FT = 259000.0f;
inline constexpr float FLIGHT_SPEED_MAX = 2000.0f;  // m/s

struct userstruct {
  int joy_kind;         // -1 none, 5 the first joystick, 6 the second
  float damping;        // rate damping 0..1
  float force_rat;      // force-feedback strength 0.5..2
  int nwheel_steer;     // the nosewheel follows the yaw axis
  int nwheel_steer2;    // avionics-stack switch: preferences put the radios back to defaults
  int quadrant_keys;    // the function keys act on each engine's lever
  int hel_button_throt; // helicopter throttle from joystick buttons
  float joy_ratio[3];   // stick sensitivity: pitch, yaw, roll; 0.5..1
  float nullzone[2];    // null zone of pitch and roll
  int joy_use[JOY_SLOTS];  // function code of each button slot
  float yoke_ptch, yoke_roll, yoke_hdng;  // yoke offsets -1..1
  float ctr_ptch, ctr_roll, ctr_hdng;     // stick centres
  float joy_ptch, joy_roll, joy_hdng;     // stick and pedal positions of the frame, -1..1
  float joy_thro;                         // throttle position of the frame
  float elev_con, ailn_con, rudd_con;     // final surface commands, -1..1
  float thro_con;                         // final throttle command, 0..1
  int gear_handle;      // 1 down
  int gear_down[3];     // nose, left, right leg: 1 down
  float gear_time[3];   // time_total at which each leg takes the handle's position
  int view_code;        // View menu id 601..626, 999 the flight-path replay
  int panel_hidden;
  float brakes;         // wheel brakes 0..1
  float toe_brakes[2];  // left, right 0..1
  int dumping;          // the one-cycle dump is being written
  int dump_req;         // a one-cycle dump has been asked for
  int disk_on, scrn_on, graf_on;   // some item is selected for the file, the screen, the graph
  int disk_sel[DATA_ITEMS];
  int scrn_sel[DATA_ITEMS];
  int scrn_list[SCRN_LIST_LEN];    // first ten screen items, -1 ends the list
  int graf_sel[DATA_ITEMS];
  int graf_list[GRAF_LIST_LEN];    // first four graph items, -1 ends the list
  float sit_x, sit_z, sit_y;       // next given-position start: east, north, elevation (m)
  float sit_psi;                   // its heading (degrees)
  float sit_v;                     // its speed (m/s)
  int adi_adjust;                  // attitude-indicator reference offset
};
extern userstruct usr;
