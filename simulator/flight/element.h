// Element forces: the lift, drag and pitching moment of one spanwise element of a wing, tail or
// propeller blade from its local flow in the flight state, and the coefficient increments of the
// control surfaces on it.
#pragma once

// Control-surface kinds of set_con_eff.
inline constexpr int CON_PLAIN = 12;       // aileron, elevator, rudder
inline constexpr int CON_SPOILER = 13;
inline constexpr int CON_SPEEDBRAKE = 14;
inline constexpr int CON_DRAG_RUDDER = 15;

// Lift and drag (N) and moment (N m) of element el of part EN, with the summed control increments
// modcl, modcd, modcm. Returns the element's lift coefficient before the turn through its
// flow-direction angle.
float F_el_force(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int EN, int el);
// The same for a caller that has the sine and cosine of the element's flow-direction angle
// (flt.el_dalpha) at hand.
float F_el_force_turned(float modcl, float modcd, float modcm, float* lift, float* drag, float* momt, int EN, int el,
                        float sin_dalpha, float cos_dalpha);
// Coefficients of the element below and above Mach 1.
void Fco_subsonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el);
void Fco_supersonic(float modcl, float modcd, float modcm, float* cl, float* cd, float* cm, int EN, int el);
// Adds one linearised supersonic flat panel at alpha (deg), weighted by foil_rat.
void supersonic_flatplate(float alpha, float* cl, float* cd, float machno, float foil_rat);
// Increments of one control surface of chord ratio rat deflected def degrees (positive trailing
// edge up, lowering lift) on part EN; str names it in the cycle dump.
void set_con_eff(int EN, int con_type, float rat, float def, float* cl, float* cd, float* cm, const char* str);
