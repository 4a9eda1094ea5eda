// Airfoil coefficient tables of the loaded aircraft and the one lookup into them.
#pragma once
#include <ostream>

#include "HL_FILE_afl.h"
#include "HL_TYPES_pln.h"

// Per part EN, Reynolds-number airfoil Re (0 first, 1 second) and root/tip RT (0 root, 1 tip).
// Row k of a table stands for the angle magnitude k / 10 up to row 200 and k - 180 degrees above;
// the negative tables hold the values at the negative angle of the same magnitude. Lift is tabled
// from row 100 (10 degrees) up, slot k - 100; below that it is the straight line clM * a + clB.
struct foilstruct {
  float cl_pos[PLN_PARTS][2][2][FOIL_LIFT_ROWS];
  float cd_pos[PLN_PARTS][2][2][FOIL_DRAG_ROWS];
  float cl_neg[PLN_PARTS][2][2][FOIL_LIFT_ROWS];
  float cd_neg[PLN_PARTS][2][2][FOIL_DRAG_ROWS];
  float clM[PLN_PARTS][2][2];    // slope of the straight-line lift, per degree
  float clB[PLN_PARTS][2][2];    // straight-line lift at zero angle
  float cmal2[PLN_PARTS][2][2];  // lower break angle of the moment curve, degrees
  float cmal3[PLN_PARTS][2][2];  // upper break angle
  float cm1[PLN_PARTS][2][2];    // moment at -20 degrees
  float cm2[PLN_PARTS][2][2];    // moment at cmal2
  float cm3[PLN_PARTS][2][2];    // moment at cmal3
  float cm4[PLN_PARTS][2][2];    // moment at 20 degrees
  float alpha0[PLN_PARTS][2][2]; // zero-lift angle -clB / clM, degrees
};
extern foilstruct fol;

// What the lookup shares with the rest of the flight model: per part the slat factor and the stall
// angle (set twice a second by the periodic events) and the stall flag it writes; the cycle-dump
// flag and the report file the dump lines go to. They point at the flight state's own members,
// the user record's cycle-dump flag and the engineering report file.
struct foillinkstruct {
  const float* slat_fac;     // [PLN_PARTS]
  const float* alpha_stall;  // [PLN_PARTS], degrees
  int* stalled;              // [PLN_PARTS]
  const int* dumping;        // the cycle-dump flag
  std::ostream* report;      // the engineering report file
};
extern foillinkstruct foil_links;
// Points the links back at the flight state (after something pointed them elsewhere).
void bind_foil_links();

// Lift, drag and moment coefficients of airfoil (EN, Re, RT) at the element's angle of attack
// alpha (degrees, any sign), after the finite-wing reduction and, when element el carries a slat,
// the slat's stretch and lift boost. Writes the part's stall flag.
void anyfoil(float alpha, float* cl, float* cd, float* cm, int EN, int Re, int RT, int el);

// Puts the tables read from an airfoil file into fol for (EN, Re, RT) and works out the zero-lift
// angle. The reader has refused a zero slope, so alpha0 is finite.
void store_airfoil(const airfoil_file_tables& t, int EN, int Re, int RT);
