// What the force model needs that the aircraft file does not hold, derived once per load: element
// areas and chords, planform and finite-wing factors, the airfoil tables, arms from the centre of
// gravity, body areas and the fuselage centroid, radii of gyration, gear springs and the attitude
// at rest, the most forward lifting surface, the reference stall speed and the propwash map.
// Each step writes its account to the report file.
#pragma once

#include "HL_FUNCT_blade.h"

// Areas and mean chords of the elements of lifting part EN (right after its section is read).
void element_areas(int EN);

// Every step below, in this order, with the airfoil files read on the way. Returns 0 when an
// airfoil refuses the aircraft (load_plane_error has the message).
int finish_readin1();

// The planform a part's finite-wing factors come from: its own, or for wings 1 and 2 whose ends
// meet, the joined wing's.
struct planformstruct {
  float c_r, c_t;  // root and tip chord (m)
  float b;         // length along the span (m)
  int sweep;       // quarter-chord sweep, whole degrees 0..359
};
planformstruct part_planform(int EN);
// Sweep of the leading edge (deg) of a planform.
float leading_edge_sweep(const planformstruct& p);
// Efficiency of the stacked left wings 1 and 2 when they form a biplane, else a negative value.
float biplane_efficiency();

void planform_factors();
int airfoils_and_finite_wing();
void shift_arms_to_cg();
// Cross-section area of station s of body EN (radials 0..4 from the top down one side).
float section_area(int EN, int s);
void body_areas();
void radii_of_gyration();
// Static deflection of the wheels' springs (m) for a maximum mass in kg.
float static_deflection(float m_max);
// Static deflection of the skids', body points' and wing tips' springs (m), likewise.
float skid_static_deflection(float m_max);
// The wheels', skid's and airframe's springs, and the height and pitch at rest (h_eqlbm,
// the_eqlbm): on the wheels, on the skid, or without either on the airframe's lowest points.
void gear_and_rest_attitude();
void find_fwd_foil();
// Reference stall speed (m/s): the speed at lift coefficient 0.8 on the wings at maximum mass.
float reference_stall_speed();
void propwash_map();
