// What the flight model's procedures share to write their cycle-dump lines into the report file.
#pragma once
#include <cmath>
#include <ostream>

#include "HL_TYPES_con.h"
#include "flight_step.h"
#include "usr.h"

// Section rules and banners are made of this byte.
inline constexpr char RULE_BYTE = static_cast<char>(0xA5);

// A value in fixed notation with a field width and digits after the point: out << fx(8, 3, v).
struct fixed_fmt {
  int w, p;
  double v;
};
std::ostream& operator<<(std::ostream& out, fixed_fmt f);
inline fixed_fmt fx(int w, int p, double v) { return {w, p, v}; }

// A rule of 100 bytes, and a banner: three bytes, the title, bytes up to 100 characters.
void rule(std::ostream& out);
void banner(std::ostream& out, const char* title);

// True during the first sub-step of a cycle dump, while the report file is there.
inline bool dumping() { return usr.dumping != 0 && flight_report != nullptr; }


// ---------------------------------------------------------------- the dump's own blocks
//
// Each writer takes the stream and a small record of what it reports, so that it can be called
// with values from anywhere (and tested); the forms without a stream fill the record from the
// flight state and write into the report file while dumping. Number forms below are (width,
// decimals) in fixed notation; every rule is made of RULE_BYTE.

// What the dump's header reports: the state at the start of the dumped sub-step.
struct dump_header_trace {
  int frame;                   // the frame counter, width 6
  double h;                    // altitude above sea level (m), (6, 0)
  double rho, rho_ratio;       // air density (kg/m3) and density ratio, (8, 6)
  double vx, vy, vz;           // velocity components as the flight model keeps them (m/s), (5, 1)
  double tas;                  // true airspeed (m/s), (2, 1)
  double psi, the180, phi180;  // heading, pitch, roll (deg), (5, 1)
  double hpath, vpath;         // ground track, flight-path angle (deg), (5, 1)
  double alpha, beta;          // (deg), (5, 1)
  double P, Q, R;              // roll, pitch, yaw rates (deg/s), (5, 1)
};
dump_header_trace dump_header_now();
// Two rules, "AT TIME COUNTER" with the frame, two rules, then the state lines in blocks.
void trackdiv(std::ostream& out, const dump_header_trace& t);
// The flight step's call before the first sub-step of a requested dump.
void trackdiv();

// A force group (body axes, N) and the moment totals (N m), as the running totals stand.
struct force_trace {
  double axial, side, normal;
  double L, M, N;
};
// The title line, then "f_axil", "f_side", "f_nrml" beside L, M, N, all (9, 0).
void aeroforcerep(std::ostream& out, const force_trace& t);
void propforcerep(std::ostream& out, const force_trace& t);
// The force computations' calls while dumping: the airframe's (propellers') group and the moments.
void aeroforcerep();
void propforcerep();

// One propeller or rotor, as its blade-element block begins.
struct prop_header_trace {
  int eng;                 // engine 0..3
  double x, y, z;          // hub position (m), (3, 1)
  int cw;                  // 1 turning clockwise
  int diskalpha;           // the disc's angle of attack (whole degrees)
  int is_heli;             // a helicopter: engine 0 the main rotor, any other the tail rotor
  int vectored;            // thrust vectoring fitted: the cyclic lines are written too
  double omega;            // rotation speed (rad/s), (3, 1)
  double torque;           // engine torque (N m), (1, 0)
  double elev_cyclic;      // elevator and aileron cyclic (deg), (4, 1)
  double ail_cyclic;
  double propwash;         // propwash speed well behind the disc (m/s), (3, 1)
};
// Rules, the title ("PROPELLER, ENGINE #n", "MAIN ROTOR" or "TAIL ROTOR"), the hub, the turning,
// the torque; the cyclic lines with vectoring or for a main rotor; the disc's angle of attack and
// the propwash except for a tail rotor.
void propheader(std::ostream& out, const prop_header_trace& t);
// The propeller computation's call: the rest of the record from the flight state.
void propheader(int eng, float x, float y, float z, int cw, int diskalpha);

// The report's last line, written as the user leaves the simulator.
void write_report_end(std::ostream& out);

// What one element's force came to, for its lines in the report.
struct element_force_trace {
  float delta;                     // infinite flow-direction change, degrees
  float cl, cd;                    // coefficients before the change
  float cl_path, cd_path, cm_path; // along the flight path
  float area, V, rho, chord;
  float lift, drag, momt;
};
void write_element_force(std::ostream& out, const element_force_trace& t);

// How an element's subsonic coefficients were built up, in the order the report gives it.
struct subsonic_trace {
  bool blended;  // two Reynolds numbers at root and tip: the four lookups and their blend
  float re_meg, span_fraction;
  float sources_cl[4], sources_cd[4], sources_cm[4];  // root and tip, low then high Reynolds number
  float blend_cl, blend_cd, blend_cm;
  float modcl, modcd, modcm;
  float lift_multiplier, moment_multiplier;
  bool ground_effect;
  float ground_cdi, ground_cl;
  float cdi, mach, prandtl_glauert;
  bool divergent;
  float divergence_rise;
  float delta_cm;
  bool iced;
  float cl, cd, cm;
};
void write_subsonic_coefficients(std::ostream& out, const subsonic_trace& t);

// The wing and tail pass, element by element.
void write_part_banner(std::ostream& out, const char* title);
struct element_flow_trace {
  int el;
  float X, Y, Z;                       // element centre, m
  float alpha, V;                      // after incidence, dihedral and sweep
  float axial_still, normal_still;     // before the aircraft's rotation rates, m/s
  float axial, normal;                 // after them
};
void write_element_flow(std::ostream& out, const element_flow_trace& t);
void write_fin_propwash(std::ostream& out, float wash);
struct element_propwash_trace {
  int engine;
  float direction, share, wash;        // slipstream angle (deg), fraction on the surface, speed added
  float axial, normal;                 // the flow after it
};
void write_propwash_on_element(std::ostream& out, const element_propwash_trace& t);
struct element_alpha_trace {
  float downwash, alpha_from_flow, V, dalpha;
  bool hstab_deflects;
  float hstab_increment;
  bool hstab_trims;
  float trim_increment;
  float alpha;                         // the surface's final angle of attack
};
void write_element_alpha(std::ostream& out, const element_alpha_trace& t);
void write_flap_increment(std::ostream& out, float dcl, float dcd, float dcm, float deployment);
void write_induced_alpha(std::ostream& out, float induced);
