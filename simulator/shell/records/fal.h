// Failures: reliability settings and the working flags of the failable systems.
#pragma once

inline constexpr int FAIL_MODES = 30;
inline constexpr int FAIL_ITEMS = 42;

// Items of `works`. The per-engine groups hold four items, engine 1 first.
inline constexpr int ITEM_VACUUM = 0;
inline constexpr int ITEM_ASI = 1;
inline constexpr int ITEM_HORIZON = 2;
inline constexpr int ITEM_ALTIMETER = 3;
inline constexpr int ITEM_TURN_SLIP = 4;
inline constexpr int ITEM_GYRO_COMPASS = 5;  // directional gyro: HSI and RMI
inline constexpr int ITEM_VVI = 6;
inline constexpr int ITEM_DISPLAY_LEFT = 7;
inline constexpr int ITEM_DISPLAY_RIGHT = 8;
inline constexpr int ITEM_ENGINE = 9;        // 9..12
inline constexpr int ITEM_AILERONS = 13;
inline constexpr int ITEM_ELEVATOR = 14;
inline constexpr int ITEM_RUDDER = 15;
inline constexpr int ITEM_FLAPS = 16;        // flap drive
inline constexpr int ITEM_SLATS = 17;        // slat drive
inline constexpr int ITEM_THROTTLES = 18;
inline constexpr int ITEM_GEAR = 19;         // 19 nose, 20 left, 21 right leg
inline constexpr int ITEM_HYDRAULICS = 22;
inline constexpr int ITEM_GOVERNOR = 23;     // 23..26
inline constexpr int ITEM_STABILITY = 27;    // stability augmentation
inline constexpr int ITEM_FLAP_SYMMETRY = 28;
inline constexpr int ITEM_PITCH_TRIM = 29;
inline constexpr int ITEM_REVERSER = 30;     // reverser locks 30..33
inline constexpr int ITEM_ANTI_ICE = 34;
inline constexpr int ITEM_OIL = 35;          // oil pressure 35..38
inline constexpr int ITEM_PANEL_LIGHTS = 39;
inline constexpr int ITEM_AUTOPILOT = 40;
inline constexpr int ITEM_TAIL_ROTOR = 41;

struct failurestruct {
  float fail_chance;             // extra random failure chance, per 1000
  float fail_slider[3];          // the reliability windows' sliders
  int fail_mode[FAIL_MODES];     // 1 always working, 2 mean time to fail, 3 inoperative
  float fail_mtbf[FAIL_MODES];   // mean time to failure (minutes)
  int works[FAIL_ITEMS];         // 1 works, 0 failed
  float vac_fail_time;           // time_total when the vacuum system failed
  float gyro_drift[2];           // drift rates of the gyro instruments after the vacuum failure
  float hyd_press;               // hydraulic pressure 0..1
  float oil_factor;              // power factor after an oil-pressure failure, 1..0
  int rat_out;                   // the ram-air turbine supplies the hydraulics
};
extern failurestruct fal;
