// The weather: clouds, visibility and the renderer's haze terms, weather levels and trend, the air
// at the aircraft, wind layers and the wind now, water, temperature and dew point, thermals,
// runway condition, the storm field and lightning, the standard atmosphere and the barometer.
#pragma once

inline constexpr int WIND_LAYERS = 9;
inline constexpr int ATM_ROWS = 22;
inline constexpr int THERMAL_NI = 178, THERMAL_NJ = 159;  // one flag per cell of the region grid
inline constexpr int STORM_NI = 601, STORM_NJ = 401;      // 200 storm cells per tile each way
inline constexpr int STRIKE_BRANCHES = 4;                 // the bolt and up to three side branches
inline constexpr int BRANCH_POINTS = 20;
inline constexpr int STRIKE_RING = 60;                    // strikes the stormscope remembers
// The sea-level temperature the air model accepts (degrees F).
inline constexpr float TEMP_SL_MIN_F = -100.0f, TEMP_SL_MAX_F = 150.0f;

struct weatherstruct {
  int cloud_type;      // 0 clear, 1 overcast
  float cloud_base;    // m above sea level
  float cloud_tops;    // m above sea level
  float base_agl;      // cloud base above the start airport (m)
  float visibility;    // m
  float vis_eff;       // effective visibility E of the 3-D view (m), each frame
  float haze_near;     // 0.1 E: haze starts
  float haze_far;      // 1.5 E: nothing is drawn beyond
  float lite_all;      // 0.5 E: every point light
  float lite_half;     // E: every second point light
  float lite_eighth;   // 1.5 E: every eighth point light
  float storm_level;   // precipitation 1 none .. 5 severe
  float wind_level;    // 1 none .. 5 severe
  float shear_level;   // 1 none .. 5 very high
  int trend;           // 1 rapidly deteriorating .. 4 stagnant .. 7 rapidly improving, 8 random
  int change_on[5];    // the trend may change base and tops, visibility, precipitation, wind, shear
  float rho_ratio;     // air density / sea-level density, at the aircraft
  float rho;           // air density at the aircraft (kg/m3)
  float sound_speed;   // m/s at the aircraft
  float gravity;       // m/s2 at the aircraft's altitude, once a second
  float temp_k;        // temperature at the aircraft (K)
  float wind_dir[WIND_LAYERS];    // degrees magnetic, per altitude layer
  float wind_var[WIND_LAYERS];    // +- degrees of direction change per gust
  float wind_spd[WIND_LAYERS];    // m/s
  float gust_spd[WIND_LAYERS];    // +- m/s of speed change per gust
  float turbulence[WIND_LAYERS];  // 0..9
  float wave_h;        // wave height (m)
  float wave_l;        // wave length (m)
  float wave_spd;      // wave speed (m/s)
  int wave_dir;        // degrees
  float temp_sl;       // sea-level temperature (degrees F)
  float dewpoint;      // dew point (degrees F), from the real weather
  float therm_cover;   // fraction of the terrain with thermals
  float therm_climb;   // thermal climb rate (m/s)
  int space_level;     // upper-atmosphere setting 1..4
  int rwy_cond;        // 1 dry, 2 damp or slushy, 3 wet or icy
  float storm_here;    // storm intensity at the aircraft, ten times a second
  char atis_letter;    // information letter of the last ATIS
  float atm_table[ATM_ROWS][2];  // {altitude m, density kg/m3}, ascending
  float wind_x, wind_y, wind_z;  // wind now at the aircraft: east, north, up (m/s)
  int shear_on;        // a wind shear blows
  float rain_rat;      // rain on the windshield 0..1, also the rain sound's strength
  float barometer;     // inches of mercury
  int thermal_map[THERMAL_NI][THERMAL_NJ];  // 1 where a region grid cell has a thermal
  float storm_field[STORM_NI][STORM_NJ];    // storm intensity 0..1 over the region, [east][north]
  // Lightning: the strike showing and the stormscope's ring.
  int strike_on;       // a bolt is showing
  int strike_flash;    // flash phase, 1 and 0 frame by frame
  float strike_time;   // time_total when the bolt appeared (s)
  float strike_dur;    // how long it shows (s)
  int strike_i, strike_j;  // terrain cell of the strike
  int strike_nbranch;  // side branches 0..3
  int branch_end[STRIKE_BRANCHES];  // last point of each branch (0 the main bolt)
  float branch_x[STRIKE_BRANCHES][BRANCH_POINTS];  // east (m)
  float branch_y[STRIKE_BRANCHES][BRANCH_POINTS];  // north (m)
  float branch_z[STRIKE_BRANCHES][BRANCH_POINTS];  // height (m)
  float ring_x[STRIKE_RING], ring_y[STRIKE_RING];  // east, north of the last strikes (m)
  float ring_time[STRIKE_RING];  // time_total until which each shows; -1 an empty entry
};
extern weatherstruct wth;
