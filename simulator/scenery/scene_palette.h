// The scene palette: 62 sky, 63 overcast grey, 64 deck grey and ten haze rows of 18 colours from
// 65 (a row-0 colour c at haze row k is c + 18 k), for the lighting, the clouds and the
// temperature; and the simulator's colour transform for the time of day.
#pragma once

inline constexpr int PAL_SKY = 62;
inline constexpr int PAL_OVERCAST = 63;
inline constexpr int PAL_DECK = 64;
inline constexpr int PAL_HAZE_FIRST = 65;
inline constexpr int PAL_HAZE_COLS = 18;
inline constexpr int PAL_HAZE_ROWS = 10;

// Rebuilds entries 11..245 and hands them to the screen: 0 the scene, non-zero the world map.
void set_palette_for_conditions(int for_states);
// The colour inputs of one lighting (kept for set_palette_for_conditions).
void build_pal(float r_csky_in, float g_csky_in, float b_csky_in, float bright_rat);
// The simulator's time-of-day transform of a colour meant for palette index `index` (0 for a
// bitmap colour): dimming for dusk and night, the panel lighting, light amplification.
void sim_change_colors_for_time(int index, float* r_rat, float* g_rat, float* b_rat);
