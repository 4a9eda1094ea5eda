// The flight state: written by the flight model, read by the rest of the simulator.
// World axes: x east, y north, z up (elevation), metres from the region's south-west grid point.
// Body arms: x aft, y right, z up. Body forces: axial forward, side right, normal up.
// Moments: L roll (right wing down), M pitch (nose up), N yaw (nose right). Angles in degrees.
#pragma once

inline constexpr int FLT_PARTS = 19;  // part indices of the aircraft definition
inline constexpr int FLT_ELS = 8;     // elements per part
inline constexpr int FLT_ENGINES = 4;

struct flightstruct {
  float stab_trim;            // stabiliser trim (deg), added to an all-moving stabiliser
  float slat_now, slat_cmd;   // slat deployment now and commanded, 0..1
  int speedbrake;             // -1 armed, 0 retracted, 1 half, 2 full
  float sweep_now, sweep_cmd; // wing sweep now and commanded, 0..1
  int vect_cmd;               // thrust-vector command (deg), from the panel lever and the start states
  float throttle[FLT_ENGINES];      // throttle each engine acts on, 0..1 (lags throttle_req)
  float throttle_req[FLT_ENGINES];  // throttle lever asked for, 0..1
  float prop_cmd[FLT_ENGINES];      // propeller-speed command of each propeller lever (rad/s)
  int flap_detent;            // flap deployment in fiftieths, 0..50
  int flap_req;               // flap handle detent asked for, 0..50
  float ail_trim, rud_trim;   // aileron and rudder trim, -1..1
  int cable_caught;           // 1 while the hook holds an arresting cable
  int cat_state;              // 27 held on the catapult, 28 launching, 29 free

  float F_axil_prop, F_side_prop, F_nrml_prop;  // propulsive totals (N), body axes
  float F_axil_aero, F_side_aero, F_nrml_aero;  // aerodynamic totals (N), along the air path
  float F_axil_gear, F_side_gear, F_vert_gear;  // gear, cable and water totals (N), heading axes
  float M, N, L;                                // moment totals (N m)
  float Pdot, Qdot, Rdot;                       // deg/s2
  float P, Q, R;                                // body rates, deg/s
  float Prad, Qrad, Rrad;                       // body rates, rad/s
  float the_dot, psi_dot, phi_dot;              // Euler-angle rates, deg/s
  float the, psi, phi;                          // 0..360
  float the180, psi180, phi180;                 // -180..180
  float ax, ay, az;                             // world accelerations (m/s2), gravity included
  double vx, vy, vz;                            // world velocity (m/s)
  float v;                    // inertial speed (m/s)
  float tas;                  // true airspeed (m/s)
  float mach;
  float v_axial;              // airspeed along the body's long axis (m/s)
  float kias;                 // indicated airspeed (kt), never below 0
  float vu;                   // vertical speed (m/s)
  float qbar;                 // dynamic pressure (Pa)
  float vne_ratio_sqd;        // (kias / Vne)^2
  double loc_x, loc_y, loc_z; // world position (m); loc_z is the elevation
  float menu_float;           // read by the menu commands only
  float lat, lon;             // degrees
  float h;                    // altitude above sea level (m)
  float h_ind;                // altitude shown by the altimeter (m)
  float dist_air;             // distance flown through the air along the body axis (m)
  float hpath, vpath;         // direction (0..360) and climb angle of the inertial velocity
  float hpath_air, vpath_air; // the same relative to the air
  float alpha, beta;          // angle of attack and sideslip
  float sinphi, cosphi;
  float sinphi_path, cosphi_path;  // roll about the air-relative flight path
  float sinthe, costhe, sinpsi, cospsi, sinalpha, cosalpha, sinbeta, cosbeta, sinhpath, coshpath, sinvpath,
      cosvpath, sinhpath_air, coshpath_air, sinvpath_air, cosvpath_air;
  int psi_int;                // true heading, whole degrees
  float mag_psi;              // magnetic heading 0..360
  int mag_psi_int;
  float ge_cdi[FLT_PARTS];    // ground-effect induced-drag factor per part
  float ge_cl[FLT_PARTS];     // ground-effect lift factor per part
  float propwash[FLT_ENGINES];                    // slipstream speed increment behind each disc (m/s)
  float ring_thrust[FLT_ENGINES][FLT_ELS];        // thrust of each ring of each disc (N)
  float ring_wash[FLT_ENGINES][FLT_ELS];          // induced speed through each ring (m/s)
  int stalled[FLT_PARTS];
  float slat_fac[FLT_PARTS];
  float alpha_stall[FLT_PARTS];                   // stall angle per part (deg)
  float el_v[FLT_PARTS][FLT_ELS];                 // local airspeed of each element (m/s)
  float el_alpha[FLT_PARTS][FLT_ELS];             // angle of attack of each element (deg)
  float el_dalpha[FLT_PARTS][FLT_ELS];            // flow-direction change from rotation, propwash, downwash (deg)
  float def_ail[2];           // aileron deflection, left then right (deg)
  float def_splr[2];          // spoiler deflection, left then right
  float def_elev[2];          // elevator deflection, left then right
  float def_drud[2];          // drag-rudder deflection, left then right
  float def_cyclic[2];        // rotor elevator and aileron cyclic
  float def_rudd;             // rudder deflection (both fins)
  int on_ground;              // some contact point touched in this sub-step
  float gear_nrml[3];         // normal force on nose, left main, right main gear, a skid on its side (N)
  float airframe_nrml;        // normal force on the wing tips and body points that touch (N)
  int eng_running[FLT_ENGINES];
  float prop_torque[FLT_ENGINES];  // torque absorbed by each propeller (N m)
  float torque[FLT_ENGINES];       // engine shaft torque (N m)
  float spool[FLT_ENGINES];        // jet spool fraction 0..1
  float egt_shown[FLT_ENGINES];    // exhaust-temperature indication, smoothed by the panel
  float mixture[FLT_ENGINES];      // mixture lever 0..1
  float power[FLT_ENGINES];        // engine power (W)
  float thrust[FLT_ENGINES];       // engine thrust (N)
  float prop_pitch[FLT_ENGINES];   // collective blade pitch (deg)
  float mix_power[FLT_ENGINES];    // fraction of power the mixture allows
  float egt_rat[FLT_ENGINES];      // exhaust-gas temperature fraction 0..1
  float eng_speed[FLT_ENGINES];    // propeller or rotor shaft speed (rad/s)
  float N1[FLT_ENGINES];           // gas-generator speed (%)
  float MP[FLT_ENGINES];           // manifold pressure (inHg)
  float fuel_flow[FLT_ENGINES];    // kg/s
  float payload, fuel, jett_load;  // kg
  float weight;                    // gross mass (kg)
  float jato_left;                 // JATO burn time left (s)
  int flap_damage;                 // flaps were extended above Vfe
  int surface_lost;                // a critical flying surface was removed
  int reverser[FLT_ENGINES];       // thrust reverser selected
  int burner_on[FLT_ENGINES];      // afterburner lit
};
extern flightstruct flt;
