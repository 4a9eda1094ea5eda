// The cockpit panel: the per-frame driver, the fixed faces, the pre-drawn strips, the drawing
// primitives of the moving parts, navigation-radio reception and the basic flight instruments.
//
// Slot table: instrument n (1 airspeed .. 9 glass screen, 10 altimeter-setting knob) is kept in
// pnl.ins_on / ins_x / ins_y at element n - 1, the convention the aircraft loader fills; use
// ins_slot(n) to index it.
#pragma once

inline constexpr int ins_slot(int n) { return n - 1; }

// Instrument numbers of the slot table.
inline constexpr int INS_AIRSPEED = 1, INS_ATTITUDE = 2, INS_ALTIMETER = 3, INS_SUPP = 4, INS_TURN = 5,
                     INS_HSI = 6, INS_VVI = 7, INS_ADF = 8, INS_GLASS = 9, INS_BARO_KNOB = 10;

// Colour codes of the panel (palette indices).
inline constexpr int PAN_BLACK = 11;  // background of every face, erase colour, copy key

// ---------------------------------------------------------------- driver

// One pass of the panel: status strip, temperature marker, chronometer, fuel pointer, gyros,
// transponder light, then every instrument the aircraft carries; clears redraw_all at its end.
void updatepanel();

// ---------------------------------------------------------------- fixed faces

// Draws the panel bitmap, strip, faces and scales into window 0 and asks for a full redraw.
void panplot();
void standard_engine_init();
void init_as();
void init_vvi();
void init_egt(int x, int y);
void init_tac(int x, int y);
void init_n1_(int x, int y);
void init_mpr(int x, int y);
void init_trq(int x, int y);
void init_ff_(int x, int y);
void init_ecam();
void init_tickmark(int x, int y, float r1, float r2, int angle, int color);
void init_entick(int x, int y, int ctr, int val, int phi, int nummod);
void tape_arc(const char* string, int x, int y, int d1, int d2, int del, int labelrat, float conv, int mod);
void tape_arc_mark(int color, int x, int y, int r1, int r2, int a1, int a2, int offset);
// Tick step, label divisor and number step of an engine gauge reaching to `max`.
void set_mod(int max, int* del, int* labelrat, int* mod);

// ---------------------------------------------------------------- strips and symbols

// One 5 x 9 digit cell of digit n (0..9) into dat[dx..dx+4][dy..dy+8]; dat's second index has jdim
// elements (90 or 12).
void init_tape(int* dat, int jdim, int dx, int dy, int n);
void init_nav_pic(int index, double c0, double c1, double c2, double c3, double c4, double c5, double c6, double c7,
                  double c8, double c9);
void init_nav_pic_line(int index, int y, double code);
// The digit strip, the labels of the airspeed tape and both heading cards, the three symbols.
void init_panel_pictures();

// ---------------------------------------------------------------- primitives

void tape(int x, int y, int h1, int h2);
void needle(int x1, int y1, int ang, float l, int c, int type);
void pole(int x, int y, int ang, float l1, float l2, int c);
void fuel_pointer(int dat, int c);
void ecam_pointer(int x, int y, int col);
void center_tick(int x, int y, int col);
void little_tick(int x, int y, int col);
void little_ticks(int x, int y, int col, int hdng);
void gsbar(int x, int y, int c);
void plot_dg(int x, int y, int n_hdg, int rad);
void ADD_wings(int x, int y, int col);
void hline(int ctr, int h1x, int h1y, const int* xlft, const int* xrgt, float tanphi_inv, int online1, int online2,
           int color, int ah_os_y);
void drop_it(int h1x, int h1y, int online1, int online2, int color, float tanphi_inv, int ah_os_y, int full);
void rollbar(int phi, float r1, float r2, int ah_os_x, int ah_os_y);
void pitchbar(float locpitch, int dy1, int dx1, int dy12, int dx12, float sinphi, float cosphi, int ah_os_x,
              int ah_os_y);
void plot_v_tape(int x, int y, float n);
void v_tape_4(int x, int y, float fnum);
void plot_tape_bug(int color, int x, int ytop, int yctr, int ybot, int dat);
void plot_glass_tape(int color, int x1, int x2, int ytop, int yctr, int ybot, int yextop, int yexbot, int dat,
                     int modline, int modnum, int pixrat, int plotnum, int dir, int type);
int xfrmx(float sinpsi, float cospsi, float x, float y);
int xfrmy(float sinpsi, float cospsi, float x, float y);
void plot_GPS_cdi(int x, int col);
void get_gps_data(float* crs, float* dis);
// A large number as three mantissa glyph digits and a small exponent digit (type 3 plain, 4 on
// black, 5 two mantissa digits); into the locked surface.
void REALTIME_expnum(int type, int x, int y, float input, int color);
// An angle in whole degrees wrapped fully into 0..359, whatever its size.
int wrap360(int a);

// ---------------------------------------------------------------- radios

// Tunes receiver w: 0 NAV1, 1 NAV2, 4 ADF, 5 GPS; other values do nothing.
void setnav(int w);
int check_nav(int n, int f1, int f2, float* minrange, float max_usable_range);
// The last entry of the navaid and airport tables in use, within the tables (-1 when empty).
int last_navaid();
int last_airport();
// True bearing (deg) from the aircraft to a local point.
double true_bearing_to(float x, float z);

// ---------------------------------------------------------------- morse idents and markers

inline constexpr int MORSE_ELEMENTS = 24;
// Element n becomes a dot (8), a dash (9) or the silent letter gap (7); element n + 1 starts
// 0.3, 0.5 or 1.0 s later.
void add_dot(int* type_snd, float* time_snd, int n);
void add_das(int* type_snd, float* time_snd, int n);
void add_qui(int* type_snd, float* time_snd, int n);
// Appends one character at *n: an upper-case letter's dots and dashes, then the letter gap.
void build_morse_id(char letter, int* type_snd, float* time_snd, int* n);
// Once per tenth-second tick: marker lamps and tones, marker detection, the selected station's
// identifier every 10 s.
void update_morse();
// Whether the aircraft was found over an outer, middle and inner marker at the last check.
void marker_state(int* over_outer, int* over_middle, int* over_inner);
void reset_morse();

// ---------------------------------------------------------------- radio-navigation and glass

void update_DME();
// What the DME shows: distance (nm), ground speed (kt), minutes to the station.
void dme_reading(float* dist, float* speed, float* minutes);
void update_GPS();
// NAV1's course and glideslope needles, n_vor and n_gls in pixels right and down.
void update_VORandGS(int n_vor, int n_gls);
void update_radalt();
void update_stormscope();
void update_vari();
void update_RMI();
void update_ADF();
// The ADF needle's angle (deg, relative to the nose).
float adf_needle();
// The 10 x 10 map symbol `type` (1 airport, 2 NDB, 3 VOR) into the locked surface.
void hs_plot_nav(int type, int x, int y, int color);
// The map displays: 16 glass panel map, 17 moving map, 18 weather radar, 19 the chart window's
// weather picture; sitdx by sitdy pixels.
void update_glass(int type, int sitdx, int sitdy);
void reset_radio_nav();
void reset_glass_map();

// ---------------------------------------------------------------- basic flight instruments

void update_compass();
void update_stall();
// The parking-brake lamp redrawn when the brake is no longer as it shows it, and on a full redraw.
void update_brakes_lamp();
void update_airspeed();
void update_turnslip();
void update_arthoriz();
void update_HSI_GS(int del);
void update_HSI_VOR(int idef);
void update_HSI_DG();
void update_alt();
void update_vvi();
// Returns every instrument's remembered state to its start (for a test or a new session).
void reset_flight_instruments();

// ---------------------------------------------------------------- engine gauges and ECAM

// Per engine en at gauge position (x, y); type is the needle type (10 from the standard set).
void update_tac(int en, int x, int y, int type);
void update_n1_(int en, int x, int y, int type);
void update_mpr(int en, int x, int y, int type);
void update_trq(int en, int x, int y, int type);
void update_ff_(int en, int x, int y, int type);
// The exhaust-temperature pointer; also smooths the shown temperature of engine en.
void update_egt(int en, int x, int y);
// "BURN" beside an afterburning engine's first gauge, or in a row for three or four engines.
void update_burn(int en, int x, int y);
// The standard engine gauges of every engine.
void standard_engine_update();
// The live part of the ECAM page ecam_page; clears redraw_eng.
void update_ecam();
// Forgets every engine gauge's last drawn position (for a test or a new session).
void reset_engine_gauges();

// ---------------------------------------------------------------- warnings and crash

// The ground-proximity warnings, checked at most every 2 simulated seconds.
void update_GPWS();
// The warnings of the latest check, in the order given, as voice buffer numbers (11..14 sink
// rate, pull up, gear, terrain; 22..24 the callouts 50, 25, 10); returns their count.
int gpws_warnings(int out[8]);
// Forgets the warning state (for a test or a new session).
void reset_GPWS();
// Ends a flight that hit the ground too hard: the impact picture, its messages, the restart.
void bendmetal(int instant);
// Pauses the flight as the pause control does: the sound loops stop and the control's label
// lights at once (P, or a click on it, flies on).
void pause_flight();

// ---------------------------------------------------------------- indicators and radio windows

// The colour of text over the 3-D view: black by clear day, else green; with pulse a cycle over
// the tenths of the second.
int text_col(int pulse);
// Position marks of the flap, sweep and thrust-vector levers from the surfaces' present state.
void plotflap();
void plotswee();
void plotvect();
// The light of gear leg w (0 nose, 1 left, 2 right): green down, red in transit, dark up.
void update_a_gearlight(int w);
// A push-button light at window pixels (x, y), lit or dark.
void EFIS_light(int x, int y, int on);
// An autopilot button, pressed with its light on or raised with it off.
void otto_button(int x, int y, int on);
// The volume mark of NAV radio w (0, 1): drawn (plot 1) or erased (plot 0).
void plotvol(int w, int plot);
// Radio window w: 0 NAV1, 1 NAV2, 2 COM1, 3 COM2, 4 ADF, 5 GPS, 6 transponder.
void plotnavfrq(int w);
// The upper row of the radio stack (NAV1 and COM1) is there only beside a course indicator or an
// RMI; otherwise the GPS display covers it.
bool upper_radio_row();

// ---------------------------------------------------------------- clicks and radio tuning

// Steps the volume of NAV radio w (0, 1) by inc within 0..1 and redraws its mark.
void VOLinc(int w, float inc);
// The GPS target `step` entries on through its table (wrapping both ways) to the next entry of the
// selected kind; `index` itself when the table holds none.
int gps_walk(int index, int step);
// The four GPS letters spell the identifier of the present target.
bool gps_code_is_target();

// ---------------------------------------------------------------- power quadrant

// Lever kinds; each is also the number of its handle's bitmap. Engines 2..4 of the per-engine
// kinds add 2000, 3000, 4000 to the id.
inline constexpr int LEVER_SLAT = 170, LEVER_SPEEDBRAKE = 171, LEVER_SWEEP = 172, LEVER_VECTOR = 173,
                     LEVER_THROTTLE = 174, LEVER_PROP = 175, LEVER_MIXTURE = 176, LEVER_FLAP = 177;
// The id of lever `kind` of engine e (0..3).
int lever_id(int kind, int e);
// The kind of lever id p, or -1 when p names no lever.
int lever_kind(int p);
// The engine (0..3) lever id p belongs to, or -1 when p names no lever.
int lever_engine(int p);
bool is_engine_lever(int kind);
// Draws lever p's slot or background and its handle (while the panel is painted).
void init_handle(int p);
