// The simulator's one-time initialisation and the small procedures it shares with others: the
// standard-atmosphere rows, the screen mapping of the 3-D view, the flight-path reset, the
// data-output item lists and the carrier builders.
#pragma once
#include <fstream>

// The data-output file "Aviotra.box" and the engineering report "Aviotra.out", open from the
// one-time initialisation to the exit path, in fixed-point notation.
extern std::ofstream box_file;
extern std::ofstream rep_file;
// 1 when "Aviotra.box" could be opened; without it nothing is ever selected for the disk.
extern int box_file_ok;

void initgen();
// Atmosphere row `index`: altitude alt_eng thousand feet, density rho_eng slugs per cubic foot.
void assign_hr(int index, float alt_eng, float rho_eng);
// Screen mapping of the 3-D view: gw 0 the main view, 1 the flight-path replay window, any
// other value changes the zoom only. The zoom is multiplied by zoom_mult and kept within 1..1000.
void set_mon(int gw, float zoom_mult);
void clear_path();
// Rebuilds the screen and graph item lists and the channel flags from the selections, empties
// the graph ring and the distance flown.
void set_rlt_grf_choices();

// Carrier builders (ship axes, metres).
void build_mark(int n, float x1, float y1, float x2, float y2, float z, float w, int color);
void build_cable(int index, float x1, float y1, float z, float sin_psi, float cos_psi, float dis);
void build_vasi(int index, float d_lr, float d_ud, int color);
void build_elev(int i1, int i2, int i3, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                float y4, float z);

// Parts of initgen, in its order.
void seed_random();
void start_sound_and_speech();
void fill_atmosphere_table();
void draw_panel_strips();
void declare_settings_windows();
void build_star_field();
void build_carrier();
void set_initial_values();
void open_output_files();
// The exit path's closing of the two files above.
void close_output_files();
