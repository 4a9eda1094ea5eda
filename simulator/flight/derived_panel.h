// Panel and propeller data derived when an aircraft is loaded: the instrument slot table, the
// gauge scales, the panel layout offsets, the attitude-indicator clip tables, the glideslope bar,
// and each propeller's disc rings, disc area and inertia.
#pragma once

// The panel layout (pixels): [0] radio stack x offset, [1] engine-instrument block, [2]..[5] four
// further panel groups, [6..9] [10..13] [14..17] three rows of engine lever columns, [18..21]
// [22..25] [26..29] three rows of engine-gauge x positions, [30] [31] [32] their y positions.
inline constexpr int PAN_OS_SIZE = 33;
extern int pan_os[PAN_OS_SIZE];

// Rows of the panel's two instrument rows.
inline constexpr int PANEL_TOP_ROW_Y = 348;
inline constexpr int PANEL_BOTTOM_ROW_Y = 496;

// Distance in pixels between the centres of the instruments in panel locations lo and hi.
int ret_ins_sep(int lo, int hi);
// The slot table (shown flag and position of each instrument) from the panel locations.
void build_slot_table();
// Scales, offsets, attitude-indicator tables and glideslope bar of the loaded aircraft.
void finish_readin2();
// Disc rings, disc area and rotating inertia of propeller part EN (0..3), with its report lines.
void propeller_disc_data(int EN);

// The panel's gauge maxima: a dial reaches to the value rounded up to a tidy step.
int gage_me(float x);
float tac_max();   // rpm
float n1__max();   // percent
float mpr_max();   // inches of mercury
float trq_max();   // ft-lb
float ff__max();   // lb per hour
