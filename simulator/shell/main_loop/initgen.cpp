// The one-time initialisation of the simulator.
#include "initgen.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "data_output.h"
#include "fal.h"
#include "flt.h"
#include "fpl.h"
#include "grf.h"
#include "msc.h"
#include "panel.h"
#include "pnl.h"
#include "pth.h"
#include "rdo.h"
#include "region.h"
#include "shp.h"
#include "sound.h"
#include "speech.h"
#include "sky.h"
#include "usr.h"
#include "wth.h"

// Prepares what the simulator needs once before a flight: sound, the atmosphere table, panel
// artwork, window sizes, the sky, the carrier model, default settings and the two output files.
// initgen runs these steps in order, and they leave their results in shared records such as shp,
// pnl, wth and usr. set_mon and clear_path stand apart from that sequence and reset the view
// geometry and the flight path when called. box_file_ok links the files to the data-output
// choices, which keep disk output off without it.
std::ofstream box_file;
std::ofstream rep_file;
int box_file_ok = 0;

namespace {

// Standard atmosphere: thousand feet, slugs per cubic foot.
constexpr float ATMOSPHERE[ATM_ROWS][2] = {
    {0, 0.0023769f},    {10, 0.001756f},      {20, 0.001267f},     {30, 0.0008907f},    {40, 0.0005873f},
    {50, 0.0003639f},   {60, 0.0002256f},     {70, 0.0001399f},    {80, 0.00008594f},   {90, 0.00005253f},
    {100, 0.00003211f}, {110, 0.00002001f},   {120, 0.0000127f},   {130, 0.00000819f},  {140, 0.000005364f},
    {150, 0.000003564f}, {160, 0.000002433f}, {170, 0.000001693f}, {180, 0.0000012f},   {190, 0.0000008589f},
    {200, 0.0000006061f}, {FLIGHT_CEILING_FT / 1000, 0}};

struct windowdecl {
  int index;
  const char* title;
  int dx, dy;
};
// Window 3 (the map) is declared by the region load, which knows its width.
constexpr windowdecl SETTINGS_WINDOWS[] = {
    {1, "Airport by ID", 176, 440},       {2, "Airport by Name", 351, 176},
    {4, "WORLD", 800, 450},                {5, "Set Lat/Lon", 246, 165},
    {6, "Where Am I?", 531, 121},          {7, "Airport IDs", 351, 176},
    {8, "Set Data Output", 620, 400},      {9, "Set Time Of Day", 183, 128},
    {10, "Set Weather Space", 197, 84},    {11, "Set Weather Atmosphere", 618, 527},
    {12, "Set Weather Ground", 197, 148},  {13, "Set Weather Water", 197, 271},
    {14, "Set Flight Mode", 350, 474},     {15, "Set Joystick Options", 539, 527},
    {16, "Set Fuel Load", 270, 131},       {17, "Set Weights", 436, 252},
    {18, "Set Reliability", 344, 345},     {19, "Set Reliability", 350, 481},
    {20, "Set Reliability", 682, 560},     {21, "Set Sound", 293, 250},
    {22, "Set Warnings", 550, 172},        {23, "Graphics Output", 620, 420},
    {24, "3-D Flight Path", 600, 419},     {25, "Isometric Region", 760, 540},
    {26, "", 432, 494},                    {27, "Flight Plan", 589, 415}};

// Tape and card colours.
constexpr int STRIP_BACK = 22;
constexpr int STRIP_INK = 33;

// The last byte is set by hand because strncpy leaves no terminator when the text fills the field;
// longer text is cut to cap - 1 characters, and cap must be at least 1.
void copy_text(char* dest, const char* text, std::size_t cap) {
  std::strncpy(dest, text, cap - 1);
  dest[cap - 1] = 0;
}

// A point along a deck line, `dis` metres from its start.
void along(float x1, float y1, float x2, float y2, float dis, float* x, float* y) {
  // The two ends must differ, or len is zero. The distance is not limited to the line, so callers
  // choose counts that fit: the first landing edge, about 196 m long, takes 20 lights with the
  // last at 190 m.
  const float len = std::hypot(x2 - x1, y2 - y1);
  *x = x1 + (x2 - x1) * dis / len;
  *y = y1 + (y2 - y1) * dis / len;
}

void set_light(int n, float x, float y, float z, int color) {
  shp.deck_lite_x[n] = x;
  shp.deck_lite_y[n] = y;
  shp.deck_lite_z[n] = z;
  shp.deck_lite_col[n] = color;
}

void set_segment(int n, float x1, float y1, float z1, float x2, float y2, float z2) {
  shp.seg_x[n][0] = x1;
  shp.seg_y[n][0] = y1;
  shp.seg_z[n][0] = z1;
  shp.seg_x[n][1] = x2;
  shp.seg_y[n][1] = y2;
  shp.seg_z[n][1] = z2;
}

}  // namespace

// The files are opened last, so on the first run box_file_ok is still 0 when set_rlt_grf_choices
// is called here and usr.disk_on comes out 0; only a call made after the files are open can turn
// disk output on. Seeding comes ahead of build_star_field, which draws random numbers.
void initgen() {
  seed_random();
  start_sound_and_speech();
  fill_atmosphere_table();
  draw_panel_strips();
  init_panel_pictures();
  declare_settings_windows();
  build_star_field();
  build_carrier();
  set_rlt_grf_choices();
  cleargraph();
  set_initial_values();
  open_output_files();
}

void start_sound_and_speech() {
  msc.sound_ok = init_sound();
  if (!msc.sound_ok)
    MACIBM_alert("Sound init failure!", "Sound will not be available, but you can still fly.",
                 "Pretend you are wearing ANR headsets!", "", 0);
  msc.speech_ok = initspeechsynth();
}

void seed_random() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  std::srand(static_cast<unsigned>(ms % 32000));
}

// Altitudes arrive in thousands of feet and are stored in metres: 10 becomes 10 * 0.3048 * 1000 =
// 3048. The conversion factors in con must be set before this runs.
void assign_hr(int index, float alt_eng, float rho_eng) {
  wth.atm_table[index][0] = alt_eng * con.fttomtrs * 1000.0f;
  wth.atm_table[index][1] = rho_eng * con.endtomed;
}

void fill_atmosphere_table() {
  for (int i = 0; i < ATM_ROWS; i++) assign_hr(i, ATMOSPHERE[i][0], ATMOSPHERE[i][1]);
}

// The scales and ticks of the airspeed tape and the heading cards; their digit labels are drawn
// into the same arrays by the panel's digit-cell writer.
void draw_panel_strips() {
  for (auto& column : pnl.as_tape)
    for (int& pixel : column) pixel = STRIP_BACK;
  // The scale has 2 pixels per unit and an offset of 5, so 0 falls on column 5 and 95 on column
  // 195. Multiples of ten get a tick in rows 9 to 11; the fives between them start two rows
  // higher.
  for (int v = 0; v <= 95; v += 5) {
    const int x = 2 * v + 5;
    for (int y = 9; y <= 11; y++) pnl.as_tape[x][y] = STRIP_INK;
    if (v % 10 != 0)
      for (int y = 7; y <= 8; y++) pnl.as_tape[x][y] = STRIP_INK;
  }

  for (int x = 0; x < 360; x++)
    for (int y = 0; y < 12; y++) pnl.rose1[x][y] = pnl.rose2[x][y] = STRIP_BACK;
  // Starting at -1 puts the first of the 36 ticks at x 5 and the last at 355, 10 pixels apart.
  // Each third one from k = 0 is three pixels wide on rose1 and the others are longer; -1 % 3 is
  // -1 in C++, so the first is a longer one. rose2 gets just the short common part.
  for (int k = -1; k <= 34; k++) {
    const int x = 10 * k + 15;
    for (int y = 0; y <= 2; y++) pnl.rose1[x][y] = pnl.rose2[x][y] = STRIP_INK;
    if (k % 3 == 0) {
      for (int y = 0; y <= 2; y++) pnl.rose1[x - 1][y] = pnl.rose1[x + 1][y] = STRIP_INK;
    } else {
      for (int y = 3; y <= 5; y++) pnl.rose1[x][y] = STRIP_INK;
    }
  }
}

void declare_settings_windows() {
  for (const windowdecl& w : SETTINGS_WINDOWS) set_win_params(w.index, w.title, w.dx, w.dy, 8);
}

void build_star_field() {
  const float moon_elev = fltrand(6, 12);
  const float moon_azim = fltrand(0, 360);
  sky.star_elev[0] = moon_elev * con.degtorad;
  sky.star_azim[0] = moon_azim * con.degtorad;
  for (int s = 1; s < STAR_COUNT; s++) {
    float elev = fltrand(0, 80);
    const float azim = fltrand(0, 360);
    // Nothing may shine right through the moon.
    if (fltrange(elev - moon_elev, -1, 1) && fltrange(azim - moon_azim, -1, 1)) elev += 2;
    sky.star_elev[s] = elev * con.degtorad;
    sky.star_azim[s] = azim * con.degtorad;
  }
}

// Turns a line into a four-cornered strip, with w as half its width. The heading is measured from
// the y axis, so a line from (0, 0) to (0, 10) with w 0.5 has heading 0 and corners (-0.5, 0),
// (-0.5, 10), (0.5, 10), (0.5, 0), in order round the outline.
void build_mark(int n, float x1, float y1, float x2, float y2, float z, float w, int color) {
  const float h = std::atan2(x2 - x1, y2 - y1);
  const float c = w * std::cos(h), s = w * std::sin(h);
  const float xs[4] = {x1 - c, x2 - c, x2 + c, x1 + c};
  const float ys[4] = {y1 + s, y2 + s, y2 - s, y1 - s};
  for (int k = 0; k < 4; k++) {
    shp.deck_mark_x[n][k] = xs[k];
    shp.deck_mark_y[n][k] = ys[k];
    shp.deck_mark_z[n][k] = z;
  }
  // Mark colours are passed 65 below the stored value: 15 is stored as 80 and 16 as 81. set_light
  // and the island colours use the stored value directly.
  shp.deck_mark_col[n] = color + 65;
}

// The point dis along the heading from (x1, y1) is the middle, and the ends lie 13 to each side at
// right angles to it, so a cable is 26 long.
void build_cable(int index, float x1, float y1, float z, float sin_psi, float cos_psi, float dis) {
  const float cx = x1 + dis * sin_psi, cy = y1 + dis * cos_psi;
  set_segment(index, cx - 13 * cos_psi, cy + 13 * sin_psi, z, cx + 13 * cos_psi, cy - 13 * sin_psi, z);
}

// Places a light relative to the lens, so shp.lens_x, lens_y and lens_z have to be set before the
// first call.
void build_vasi(int index, float d_lr, float d_ud, int color) {
  set_light(index, shp.lens_x + d_lr, shp.lens_y, shp.lens_z + d_ud, color);
}

// The side from the fourth corner back to the first is left open. build_carrier orders the corners
// so that this gap falls on the deck edge, at x 36 or x -35.
void build_elev(int i1, int i2, int i3, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                float y4, float z) {
  set_segment(i1, x1, y1, z, x2, y2, z);
  set_segment(i2, x2, y2, z, x3, y3, z);
  set_segment(i3, x3, y3, z, x4, y4, z);
}

// Builds the ship in its own axes: x across, y along it with the aft end near -314, z up from 0 at
// the waterline. Slots are numbered by hand: segments 0-4 are cables, 5-16 lifts and 17-21 the
// mast; marks 0-3 are tracks, 4-5 landing edges and 6-26 the centre line.
void build_carrier() {
  // Hull outline: waterline [0], deck level [1].
  const float hull[SHIP_HULL_PTS][4] = {{-18.4f, -306, -18.4f, -306},
                                        {-18.4f, -105, -18.4f, -80},
                                        {0.4f, -5, 0, -2},
                                        {18.4f, -105, 18.4f, -80},
                                        {18.4f, -306, 18.4f, -306}};
  for (int p = 0; p < SHIP_HULL_PTS; p++) {
    shp.hull_x[p][0] = hull[p][0];
    shp.hull_y[p][0] = hull[p][1];
    shp.hull_z[p][0] = 0;
    shp.hull_x[p][1] = hull[p][2];
    shp.hull_y[p][1] = hull[p][3];
    shp.hull_z[p][1] = 20;
  }

  // Deck edge at z 20 [0] and z 21 [1].
  const float deck[SHIP_DECK_PTS][2] = {{-19, -314}, {-19, -98},  {-15, 0},    {15, 0},     {19, -92},   {19, -308},
                                        {-19, -266}, {-35, -234}, {-35, -103}, {19, -251}, {36, -115}, {36, -251}};
  for (int p = 0; p < SHIP_DECK_PTS; p++)
    for (int level = 0; level < 2; level++) {
      shp.deck_x[p][level] = deck[p][0];
      shp.deck_y[p][level] = deck[p][1];
      shp.deck_z[p][level] = level ? 21.0f : 20.0f;
    }

  // Landing area: its two edge lines, the direction between them and the centre line.
  const float ax1 = -11, ay1 = -312.73f, ax2 = -35, ay2 = -118;
  const float bx1 = 13, by1 = -308.94f, bx2 = -18.39f, by2 = -83;
  // The edges are not parallel: they point about -7.0 and -7.9 degrees from the y axis, and their
  // mean of about -7.5 is the landing direction. A plain average works because both angles are far
  // from the jump at 180 degrees.
  const float land_dir = 0.5f * (std::atan2(ax2 - ax1, ay2 - ay1) + std::atan2(bx2 - bx1, by2 - by1));
  const float sin_land = std::sin(land_dir), cos_land = std::cos(land_dir);
  const float cx1 = 0.5f * (ax1 + bx1), cy1 = 0.5f * (ay1 + by1);
  const float centre_len = 212.185f;
  const float cx2 = cx1 + centre_len * sin_land, cy2 = cy1 + centre_len * cos_land;

  // Deck marks: catapult tracks, landing-area edges, the dashed centre line.
  const float tracks[4][4] = {{-15, -90, -11, -5}, {15, -90, 11, -5}, {-30, -225, -30, -140}, {-15, -215, -25, -130}};
  for (int m = 0; m < 4; m++) build_mark(m, tracks[m][0], tracks[m][1], tracks[m][2], tracks[m][3], 21, 0.5f, 16);
  build_mark(4, ax1, ay1, ax2, ay2, 21, 0.5f, 15);
  build_mark(5, bx1, by1, bx2, by2, 21, 0.5f, 15);
  for (int i = 0; i < 21; i++) {
    const float f1 = i / 21.0f, f2 = (i + 1) / 21.0f;
    build_mark(6 + i, cx1 + (cx2 - cx1) * f1, cy1 + (cy2 - cy1) * f1, cx1 + (cx2 - cx1) * f2,
               cy1 + (cy2 - cy1) * f2, 21, 0.5f, i % 2 == 0 ? 15 : 16);
  }

  // Deck lights, 10 m apart from the aft ends; the centre line's first light takes slot 41.
  float x, y;
  for (int k = 0; k < 20; k++) {
    along(ax1, ay1, ax2, ay2, 10.0f * k, &x, &y);
    set_light(k, x, y, 21, 59);
  }
  for (int k = 0; k < 22; k++) {
    along(bx1, by1, bx2, by2, 10.0f * k, &x, &y);
    set_light(20 + k, x, y, 21, 59);
  }
  for (int k = 0; k < 21; k++) {
    along(cx1, cy1, cx2, cy2, 10.0f * k, &x, &y);
    set_light(41 + k, x, y, 21, 55);
  }

  // Landing-light lens: datum lights beside it, the ball positions lowest first.
  shp.lens_x = -35;
  shp.lens_y = -230;
  shp.lens_z = 23;
  const float datum[6] = {-4, -3, -2, 2, 3, 4};
  for (int k = 0; k < 6; k++) build_vasi(62 + k, datum[k], 0, 57);
  build_vasi(68, 0, -1.5f, 18);
  const float ball[4] = {-0.75f, 0, 0.75f, 1.5f};
  for (int k = 0; k < 4; k++) build_vasi(69 + k, 0, ball[k], 59);

  // Island boxes around (28, -165): height above the deck, half width, half length.
  const float island[SHIP_ISLAND][3] = {{0, 6, 10},  {5, 6, 10},  {7, 8, 15},  {10, 8, 15},      {11, 8, 15},
                                        {13, 8, 15}, {14, 8, 15}, {15, 8, 15}, {15.5f, 7.5f, 14.5f}};
  for (int b = 0; b < SHIP_ISLAND; b++) {
    const float h = island[b][0], w = island[b][1], l = island[b][2];
    const float xs[4] = {28 + w, 28 - w, 28 - w, 28 + w};
    const float ys[4] = {-165 - l, -165 - l, -165 + l, -165 + l};
    for (int k = 0; k < 4; k++) {
      shp.isl_x[b][k] = xs[k];
      shp.isl_y[b][k] = ys[k];
      shp.isl_z[b][k] = 21 + h;
    }
    // Boxes alternate between the two colours, starting with 81; the exception for box 8 gives the
    // top one 82, like the box under it.
    shp.isl_col[b] = (b % 2 == 0 && b != 8) ? 81 : 82;
  }

  // Arresting cables across the centre line.
  for (int c = 0; c < 5; c++) build_cable(c, cx1, cy1, 21.2f, sin_land, cos_land, 40.0f + 10.0f * c);

  // Deck-lift outlines, three sides each.
  build_elev(5, 6, 7, 36, -251, 16, -251, 16, -231, 36, -231, 21);
  build_elev(8, 9, 10, 36, -211, 16, -211, 16, -191, 36, -191, 21);
  build_elev(11, 12, 13, 36, -140, 16, -140, 16, -120, 36, -120, 21);
  build_elev(14, 15, 16, -35, -125, -15, -125, -15, -105, -35, -105, 21);

  // Mast and yards above the island.
  set_segment(17, 28, -165, 36, 28, -165, 57);
  set_segment(18, 26, -165, 40, 30, -165, 40);
  set_segment(19, 24, -165, 50, 32, -165, 50);
  set_segment(20, 26, -165, 55, 30, -165, 55);
  set_segment(21, 28, -170, 36, 28, -170, 46);

  shp.cat_x = tracks[0][0];
  shp.cat_y = tracks[0][1];
  // The first track runs from (-15, -90) to (-11, -5), giving atan2(4, 85), about 2.7 degrees. The
  // wrap matters for land_psi, where about -7.5 becomes 352.5.
  shp.cat_psi = fltwrap(std::atan2(tracks[0][2] - tracks[0][0], tracks[0][3] - tracks[0][1]) * con.radtodeg, 0, 360);
  shp.land_psi = fltwrap(land_dir * con.radtodeg, 0, 360);
}

// zoom is static and builds up over the calls, so a zoom_mult of 1 keeps the present zoom and 2
// doubles it, within 1 to 1000. A gw other than 0 or 1 changes the zoom alone and keeps the
// surface of the last call, so one of those two must come first.
void set_mon(int gw, float zoom_mult) {
  static float zoom = 1;
  if (gw == 0) {
    if (usr.panel_hidden) {
      con.gwor_x_size = 800;
      con.gwor_y_size = 568;
      con.off_view_center_fx = 400;
      con.off_view_center_fy = 227.2f;
      con.HUD_lft = 100;
      con.HUD_rgt = 700;
      con.HUD_top = 10;
      con.HUD_bot = 558;
    } else {
      con.gwor_x_size = 800;
      con.gwor_y_size = pln.is_heli ? 568 : 235;
      con.off_view_center_fx = 400;
      con.off_view_center_fy = 110;
      con.HUD_lft = 200;
      con.HUD_rgt = 600;
      con.HUD_top = 10;
      con.HUD_bot = 229;
    }
  } else if (gw == 1) {
    con.gwor_x_size = 579;
    con.gwor_y_size = 371;
    con.off_view_center_fx = 289.5f;
    con.off_view_center_fy = 185.5f;
  }
  zoom = fltlim(zoom * zoom_mult, 1, 1000);
  con.zom_pp45 = zoom * 600;
  con.zom_45pp = 1 / con.zom_pp45;
  if (gw == 0 || gw == 1) {
    con.off_int_lft = 0;
    con.off_int_top = 5;
    con.off_int_rgt = con.gwor_x_size - 1;  // the last column inside the surface
    con.off_int_bot = con.gwor_y_size - 5;
    con.off_flt_lft = static_cast<float>(con.off_int_lft);
    con.off_flt_top = static_cast<float>(con.off_int_top);
    con.off_flt_rgt = static_cast<float>(con.off_int_rgt);
    con.off_flt_bot = static_cast<float>(con.off_int_bot);
  }
  // The limits are offsets from the view centre divided by the pixel scale. In an aeroplane with
  // the panel shown at zoom 1, left is (0 - 400) / 600 = -0.667. Pixel rows grow downwards, so
  // rat_top, taken from the bottom edge, is the lower limit (-0.2) and rat_bot the upper one
  // (0.175).
  con.rat_lft = (con.off_flt_lft - con.off_view_center_fx) * con.zom_45pp;
  con.rat_rgt = (con.off_flt_rgt - con.off_view_center_fx) * con.zom_45pp;
  con.rat_top = (con.off_view_center_fy - con.off_flt_bot) * con.zom_45pp;
  con.rat_bot = (con.off_view_center_fy - con.off_flt_top) * con.zom_45pp;
}

void clear_path() {
  pth.wr_index = 0;
  for (int p = 0; p < PATH_POINTS; p++) {
    pth.pt[p] = pathpoint{};
    pth.pt_valid[p] = 0;
  }
}

// Packs the chosen item numbers to the front of each list, with -1 in the unused places: choices 3
// and 7 give 3, 7, -1 and so on. Choices beyond a list's length are dropped from it. The recorded
// graph samples are wiped and flt.dist_air restarts at 0, so a call during a flight loses both.
void set_rlt_grf_choices() {
  for (int& item : usr.scrn_list) item = -1;
  for (int& item : usr.graf_list) item = -1;
  int n_scrn = 0, n_graf = 0;
  int any_disk = 0, any_scrn = 0, any_graf = 0;
  for (int k = 0; k < DATA_ITEMS; k++) {
    if (usr.scrn_sel[k] && n_scrn < SCRN_LIST_LEN) usr.scrn_list[n_scrn++] = k;
    if (usr.graf_sel[k] && n_graf < GRAF_LIST_LEN) usr.graf_list[n_graf++] = k;
    any_disk |= usr.disk_sel[k] != 0;
    any_scrn |= usr.scrn_sel[k] != 0;
    any_graf |= usr.graf_sel[k] != 0;
  }
  for (auto& column : grf.dat)
    for (auto& sample : column)
      for (float& value : sample) value = -999;
  grf.write_ctr = -1;
  // Without its file nothing goes to the disk.
  usr.disk_on = any_disk && box_file_ok;
  usr.scrn_on = any_scrn;
  usr.graf_on = any_graf;
  flt.dist_air = 0;
}

void set_initial_values() {
  fpl.ifr = 1;
  fpl.vfr = 0;
  fpl.dvfr = 0;
  copy_text(fpl.dep_id, "KAAA", sizeof fpl.dep_id);
  copy_text(fpl.dest_id, "KAAA", sizeof fpl.dest_id);
  copy_text(msc.apt_id_entry, "KAAA", sizeof msc.apt_id_entry);
  fpl.cruise_alt = 5000;
  pnl.hud_on = 1;
  pnl.hud2_on = 0;
  pnl.radar_on = 1;
  pnl.efis_mode = 1;
  pnl.mmap_mode = 1;
  pnl.efis_range = pnl.map_range = pnl.radar_range = 30.0f;
  pnl.ecam_page = 4;
  pnl.hud_col_sw = 1;
  pnl.hud_color = 57;
  msc.start_kind = 900;
  usr.sit_y = 5000 * con.fttomtrs;
  usr.sit_v = 200 * con.ktstomsc;
  geo.cell_i = 89;
  geo.cell_j = 79;
  geo.cell_t = 0;
  rdo.ident_sel = 2;
  const int xpdr[4] = {1, 2, 0, 0};
  for (int d = 0; d < 4; d++) rdo.xpdr_dig[d] = xpdr[d];
  pth.chart_nav = 1;
  for (float& slider : fal.fail_slider) slider = 0;
  for (int m = 0; m < FAIL_MODES; m++) {
    fal.fail_mode[m] = 1;
    fal.fail_mtbf[m] = 10.0f;
  }
  mnw.dragging_index = 0;
  msc.time_ratio = 1.0f;
  msc.time_of_day = 0;
  wth.trend = 4;
  // exit_simulation tests last_apt against 0, so with this mark an exit before the region load
  // leaves the saved settings alone.
  geo.last_apt = geo.last_vor = geo.last_ndb = -999;
}

void open_output_files() {
  // A stream that is still open refuses a second open, so both are closed first and their error
  // flags cleared.
  close_output_files();
  box_file.clear();
  rep_file.clear();
  box_file.open("Aviotra.box", std::ios::out | std::ios::trunc);
  rep_file.open("Aviotra.out", std::ios::out | std::ios::trunc);
  for (std::ofstream* file : {&box_file, &rep_file}) {
    file->imbue(std::locale::classic());
    file->setf(std::ios::fixed);
  }
  box_file_ok = box_file.is_open() ? 1 : 0;
  const bool rep_ok = rep_file.is_open();
  if (box_file_ok && rep_ok) return;
  const char* box_line = box_file_ok ? "" : "Data output to the file 'Aviotra.box' is switched off for this flight.";
  const char* rep_line = rep_ok ? "" : "The engineering report 'Aviotra.out' will not be written.";
  MACIBM_alert("I could not create the data-output files in the folder Aviotra runs in.", box_line, rep_line,
               "Check that the folder may be written to and that the disk has room.", 0);
  if (!box_file_ok) usr.disk_on = 0;
}

// The open tests matter because closing a stream that is not open sets its fail flag; with them
// the function may be called repeatedly.
void close_output_files() {
  if (box_file.is_open()) box_file.close();
  if (rep_file.is_open()) rep_file.close();
}
