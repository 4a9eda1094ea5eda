// The parametric airfoil and flap model: lift, drag and moment curves of an airfoil from its
// parameters, and the increments of a flap from its polynomial coefficients.
#pragma once
#include "HL_FILE_afl.h"

extern AFLstruct afl;  // the airfoil being edited
extern FLPstruct flp;  // the flap being edited
// Coefficient tables of the part being edited and the plot scale that goes with each.
extern float cl[FOIL_TABLE_SIZE], cd[FOIL_TABLE_SIZE], cm[FOIL_TABLE_SIZE];
extern float cls, cds, cms;

// The coefficients at an angle in degrees, from afl including its derived terms.
float fcolift(float al);
float fcodrag(float al);
float fcomomt(float al);

// Recomputes the derived terms of afl from its parameters.
void set_derived_terms();
// Fills the tables and the scale factors for an airfoil (device 301) or a flap (302). Entries that
// come out not finite are stored as 0 so the plot stays drawable; the result is 0 when that
// happened, else 1.
int generate_tables(int device);

// The default parameters of both the airfoil and the flap.
void set_default_parameters();

// Why the parameters of the given device cannot make a usable part (a zero divisor, a value that is
// not finite, a curve that comes out not finite), or nullptr when they can. The message is one
// line; a save is refused while there is one.
const char* foil_parameter_problem(int device);
// For an airfoil: 1 when some drag coefficient of the tables is below what the simulator accepts
// (0 from 10 degrees of either sign outward, -0.01 from -9.9 to 0 degrees, 0 for positive angles).
int airfoil_has_negative_drag();
