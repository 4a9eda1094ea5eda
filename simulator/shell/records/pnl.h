// The cockpit panel state: pre-drawn strips, scales and slot table, lever rows, redraw requests,
// switches and settings.
#pragma once

inline constexpr int PANEL_SLOTS = 11;

struct panelstruct {
  int num_strip[5][90];    // rolling digit strip [x][y], palette indices
  int as_tape[200][12];    // airspeed tape [x][y]
  int rose1[360][12];      // heading card, labels forward
  int rose2[360][12];      // heading card, labels reversed
  int nav_pic[4][10][10];  // navigation symbols 1..3
  float as_scale, vvi_scale;
  float tac_scale, n1_scale, mpr_scale, trq_scale, ff_scale;
  int ins_on[PANEL_SLOTS];
  int ins_x[PANEL_SLOTS], ins_y[PANEL_SLOTS];
  int han_slat, han_sbrk, han_sweep, han_vect;
  int han_thro[4], han_prop[4], han_mixt[4];
  int han_flap;
  int redraw_all;          // every instrument redraws in the next pass
  int gps_redraw, scope_new, efis_redraw, map_redraw, radar_redraw;
  int redraw_eng;
  int gps_changed;
  int xpdr_light;
  float xpdr_on_time, xpdr_off_time;
  int hud_on, hud2_on, radar_on, chute_on, jato_on, hook_on, antiice_on;
  int efis_mode, mmap_mode;
  float efis_range, map_range, radar_range;  // nm
  int efis_wx, efis_tcas;
  int ecam_page;           // 4..8
  float baro_set;          // altimeter setting (inHg), 28..32
  float dh_set;            // decision height (ft)
  int adf_card;
  float gyro_the, gyro_phi, gyro_psi;
  int hud_col_sw, hud_color;
};
extern panelstruct pnl;
