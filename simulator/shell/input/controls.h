// The flight controls read each frame before the simulation step.
#pragma once

// One frame of the controls: the pilot's stick, yoke and keys and the autopilot become the
// elevator, aileron, rudder and throttle commands and the surface, cyclic and tail-rotor
// deflections; touch-down deploys an armed speedbrake, sets the auto brakes and drops the autopilot.
void control();
// The thrust lines' sines and cosines from each engine's vertical and side cant (degrees), refreshed
// every frame since thrust vectoring moves the vertical cant in flight.
void refresh_engine_cant();

// What control keeps from frame to frame (zero at program start).
struct controlstatestruct {
  int old_alt;         // a vertical autopilot mode was engaged
  float initial_trim;  // stabiliser trim when it engaged
  float tune;          // integral term of the vertical channel (deg of pitch)
  float o_throt;       // throttle command of the previous frame
  float o_speed;       // kias of the previous engaged auto-throttle frame
  int old_onsurface;   // on_ground of the previous frame
  int old_revtrhust;   // a reverser was on in the previous frame
  // The helicopter's automatic yaw: the heading it holds (0..360) while it works, and the flight
  // start that heading belongs to (a new start or a landing takes the heading afresh).
  int yaw_hold_on;
  int yaw_hold_start;
  float yaw_hold_psi;
};
extern controlstatestruct ctl;
