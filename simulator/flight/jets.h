// Jet engines: the spool toward the throttle, thrust from the static thrust by air density, Mach
// number and bypass kind, ram drag at the intake, afterburner, reverser and oil loss.
#pragma once

// Every jet engine of the aircraft, in one sub-step.
void jets();
// Jet engine eng at x, y, z (body axes, m): spools it and adds its thrust along its vertical cant.
void ajet(int eng, float x, float y, float z);

// The shortest spool time (s) the engines are integrated with: a file giving 0 would divide by
// zero, and a spool much quicker than the time step would swing about its target.
inline constexpr float MIN_SPOOL_TIME = 0.1f;
// N1 (%) of a running engine at idle; below it the engine only winds up slowly on its own.
inline constexpr float IDLE_N1 = 25.0f;
// The spool fraction a running engine settles at for throttle 0..1: the throttle's target, but
// never below idle at IDLE_N1.
float jet_spool_for(float throttle);
// The share of the forward thrust a reverser turns into reverse thrust.
inline constexpr float REVERSE_SHARE = 0.4f;
