// Geometric questions about the aircraft record `pln`: element and span positions of the lifting
// parts, point counts of each part, which parts the aircraft has, where bodies are mounted, and the
// blade-element design of a propeller. Lengths are in whatever unit `pln` holds at the time.
#pragma once

// Spanwise arm of the centre of element el of part EN; 0 for a part without elements.
float get_wing_rarm(int EN, int el);
// Position of the point at span length len along part EN (x aft, y right, z up).
float get_wing_xarm(int EN, float len);
float get_wing_yarm(int EN, float len);
float get_wing_zarm(int EN, float len);
// The same for many points of one part: how far x, y and z go per unit of span length, so that the
// position at len is the part's arm plus len times these, as the three above work it out.
struct wing_span_line {
  float x_per_len, y_per_len, z_per_len;
};
wing_span_line get_wing_span_line(int EN);
// The same for part EN at any sweep and dihedral (whole degrees 0..360).
wing_span_line wing_span_line_at(int EN, int sweep, int dihed);

// Geometry points of part b along its length (at most 18) and around it.
int f_body_s_dim(int b);
int f_body_r_dim(int b);

// 1 when the aircraft has part 0..18, else 0.
int have_this_part(int part);
// The same rules for any record (a file being read into a scratch record), without the hook.
struct planestruct;
int record_has_part(const planestruct& rec, int part);
// The simulator sets this hook: it answers 1 for the surface that has broken off in flight, which
// the aircraft then no longer has. Null in every other program.
extern int (*part_lost_in_flight)(int part);

// Mounting offset of body part en (12..18); other parts leave the outputs unchanged.
void get_body_os(int en, float* xos, float* yos, float* zos);
// The same on any record.
void get_body_os(const planestruct& rec, int en, float* xos, float* yos, float* zos);

// Designs the 8 blade elements of propeller index from its design point, in the designer's units:
// type 4 after an edit of the advance per revolution, type 5 after an edit of rpm or airspeed.
// A design point that has no blade or no rotation to design for leaves the record as it was.
inline constexpr int DESIGN_PROP_FROM_ADVANCE = 4;
inline constexpr int DESIGN_PROP_FROM_SPEED = 5;
void design_prop(int index, int type);

// Makes surface e2 (a left half) the mirror of surface e1 (its right half): the airfoil names,
// sweeps, dihedral, span, chords, arms with yarm negated, the airfoil flags and the elements'
// incidence, with the control flags the kind of surface carries (wings: aileron, spoiler, flap,
// slat, speedbrake, drag rudder; horizontal stabiliser: elevator, flap, slat).
void copy_foil(int e1, int e2);
