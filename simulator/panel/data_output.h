// The data output: 51 groups of flight data, each with four value columns and a 39-character
// label, sent to three channels: the data file "Aviotra.box" (7), the graph recorder (8) and the
// cockpit screen over the 3-D view (9). Also the number drawing the screen and the graph window
// share, and the graph window "Graphics Output" (window 23) with its 1800-frame recorder.
#pragma once
#include <ostream>

inline constexpr int DATA_GROUPS = 51;      // groups 0..50; slots 51..59 of the selections emit nothing
inline constexpr int DATA_LABEL_LEN = 39;   // four columns of ten characters, the last one cut
inline constexpr float DATA_MARKER = -999;  // a column the group does not use
inline constexpr float DATA_LIMIT = 9.9e9f; // values are kept within plus or minus this

inline constexpr int CHANNEL_DISK = 7, CHANNEL_GRAPH = 8, CHANNEL_SCREEN = 9;

// The curve colours of the four columns in the graph window.
inline constexpr int CURVE_COLOURS[4] = {44, 38, 12, 27};

// ---------------------------------------------------------------- groups and labels

// The label of group `index`, padded with blanks to exactly 39 characters (and a NUL). Characters
// 10k..10k+3 name column k, 10k+5..10k+8 give its unit. Any index outside 0..50 gives blanks.
void group_label(int index, char out[DATA_LABEL_LEN + 1]);
// The four values of group `index` from the flight state, limited; DATA_MARKER in unused columns.
// A quotient whose divisor is zero (lift over drag with no drag, propulsive efficiency with no
// power) or any value that is not finite comes back as NaN, which every channel shows as a dash
// (the graph as a gap). Outside 0..50 all four are DATA_MARKER.
void group_values(int index, float v[4]);
// Digits and decimals per column of group `en` on the screen and in the graph window; zeros for
// unused columns and for any index outside 0..50.
void set_dig_dec(int en, int* t1, int* t2, int* t3, int* t4, int* d1, int* d2, int* d3, int* d4);

// Emits the labels (values) of group `index` on channel `type`; nothing for an index outside
// 0..50. misc_dat: the screen slot 0..9; the graph item 0..3 for values, the middle row of the
// item's strip for labels; 0 for the disk.
void out_label(int type, int index, int misc_dat);
void out_dat(int type, int index, int misc_dat);
void sub_out_label(int type, int misc_dat, const char* string);
void sub_out_dat(int type, int index, int misc_dat, float v1, float v2, float v3, float v4);

// Where channel 7 writes: the data file "Aviotra.box" unless a test points it elsewhere.
extern std::ostream* data_output_file;

// The screen channel's step of the scene driver: labels and values of every screen slot.
void plot_screen_data();

// ---------------------------------------------------------------- numbers

// A 2 x 2 decimal point whose upper right pixel is (x, y), into the locked surface.
void REALTIME_dec(int color, int x, int y);
// |input| with `dec` decimals as `dig` glyph digits (6 pixels each, 2 more before the decimals),
// truncated; a minus line left of a negative value. Type 3 plain, 4 on black. A value too large
// for its digits is drawn in the exponent form instead. Into the locked surface.
void REALTIME_fltnum(int type, int x, int y, float input, int dig, int dec, int color);
// A value in a black 28 x 7 box at (x - 4, y) of the current window; nothing for a marker value.
void graph_num(int x, int y, float v, int t, int d, int c);
// Type 1: the four columns of group `index` in the curve colours at rows y - 2, + 18, + 38, + 58;
// type 2: three values in the first column's format at rows y - 40, - 3, + 32 in colour 31.
void graph_plot(int x, int y, float v1, float v2, float v3, float v4, int index, int type);

// ---------------------------------------------------------------- the data file

// One row of the groups chosen for the disk (a blank line and the label line before it once a
// second). A write that fails is reported once and ends the disk output.
void dskoutproc();

// ---------------------------------------------------------------- the graph window

// Empties the recorder: every value the marker, every time step 999 s, not wrapped.
void cleargraph();
// Records one sample of the four graph items; once per running frame while any is chosen.
void grfload();
// Paint, time scale and curves, a click, and the read-out under the mouse of window 23.
void grfplot();
void graphdata();
float getscale(int selectCTR);
void ftdpoint(int x, int y, int timeCTR, int varCTR, int selectCTR);
void grfclick();
void grfdrag();
// The sample shown at pixel column c (0..500) of the plot, after the last graphdata.
int graph_sample_at(int c);
