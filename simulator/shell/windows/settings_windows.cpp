// The environment, aircraft and system settings windows.
#include "settings_windows.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "atc.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "fpl.h"
#include "joystick.h"
#include "msc.h"
#include "plat_window.h"
#include "usr.h"
#include "weather.h"
#include "weather_sectors.h"
#include "windows.h"
#include "wth.h"

// Edits the weather, control, loading, failure, sound and flight-plan records through on-screen
// widgets. The usual path converts a stored value to display units, lets a widget change the local
// copy, and converts it back into the record, so redraws write the records too. Plot procedures
// draw the background and then run the same widgets as a click, several of them after setting the
// pointer to -1 so that no widget is hit. Between clicks, drawnull gathers stick peaks in
// null_seen, which joyclick copies into the null zone on request. Linked values, such as cloud
// base and tops or the parts of the gross weight, are brought into line before they are shown.
float null_seen[2] = {0, 0};
// The slot whose functions window 15 shows; drawnull changes it when a button is pressed, and it
// stays after the release.
int joy_slot_selected = 0;

namespace {

constexpr int INK = 12;        // widget and digit colour
constexpr int DIGIT_SIZE = 4;  // LED digits of the tables
constexpr int DIGIT_GAP = 5;

// The last slider hit of each reliability slider (window 19's, window 20's two).
int last_slider_my[3] = {-1, -1, -1};

// Snaps to a multiple of step, which must not be zero: 0.6 with step 0.25 is 2.4 steps, rounded to
// 2, giving 0.5.
float nearest(float v, float step) { return std::round(v / step) * step; }

// Works on the shared pointer position, so setting msc.mx and msc.my to -1 makes it false for the
// rectangles used here.
bool mouse_in(int x1, int y1, int x2, int y2) { return intbox(msc.mx, msc.my, x1, y1, x2, y2) != 0; }

// A text choice stored in a float record member (the weather levels).
int level_choice(float level) { return intlim(round(level), 1, 5); }

}  // namespace

// y is the bottom edge, as the rectangle starts 12 pixels higher. The off state is painted too, so
// a falling level erases its old blocks.
void level_block(int x, int y, int bln) { MACIBM_fillrect(bln ? 12 : 23, x, y - 12, 20, 12, 0); }

// ---------------------------------------------------------------- window 10

void spaclick(int all) {
  in4textbtn(20, 53, "                light", "            moderate", "               heavy", "              severe",
             71, 157, &wth.space_level, all);
}

void spaplot() {
  MACIBM_bitmap(0, 0, 136);
  spaclick(1);
}

// ---------------------------------------------------------------- window 11

namespace {

// The cloud layer in feet, kept consistent with the field elevation by whichever field moved.
void cloud_fields(int all) {
  // All the arithmetic is in feet, while the record keeps metres. An airport index outside the
  // table counts as a field at sea level.
  const float ft = con.fttomtrs;
  const int apt = msc.start_apt;
  // The airport table holds elevations in metres once loaded.
  const float field = apt >= 0 && apt < APT_MAX ? apt_z[apt] / ft : 0.0f;
  float tops = wth.cloud_tops / ft, base = wth.cloud_base / ft, agl = base - field;
  // Tops stay at least 2000 feet above the field and push the base down when they come too close:
  // with field 500 and base 5000, tops set to 6000 move the base to 4000 and the height above
  // ground to 3500.
  if (instdbtn(12, 19, 31, &tops, 5, 0, all, 0)) {
    tops = fltmax2(tops, field + 2000);
    base = fltmin2(base, tops - 2000);
    agl = base - field;
  }
  // Here the base leads and the tops give way upwards: a base raised to 8000 under tops of 9000
  // lifts them to 10000.
  if (instdbtn(12, 19, 93, &base, 5, 0, all, 0)) {
    base = fltmax2(base, field + 50);
    tops = fltmax2(tops, base + 2000);
    agl = base - field;
  }
  if (instdbtn(12, 112, 93, &agl, 5, 0, all, 0)) {
    // The upper limit keeps the base at or below 97999, so tops 2000 feet higher still fit the
    // five digits of their field.
    agl = fltlim(agl, 50, 97999 - field);
    base = agl + field;
    tops = fltmax2(tops, base + 2000);
  }
  // Written on every call, drawing included, so the height above ground follows a change of start
  // airport while the base itself stays put.
  wth.cloud_tops = tops * ft;
  wth.cloud_base = base * ft;
  wth.base_agl = agl * ft;
}

// One row of the wind table: the steps by the pointer, then the changed columns redrawn.
void wind_row(int k, int all) {
  const float kt = con.ktstomsc;
  // Row k is centred on cy, with the raising band above it and the lowering band below: for k = 1,
  // y 79 to 89 steps up and 104 to 114 steps down.
  const int cy = 59 + 40 * k;
  int step = 0;
  if (intrange(msc.my, cy - 20, cy - 10)) step = 1;
  if (intrange(msc.my, cy + 5, cy + 15)) step = -1;
  // Kept so that the columns changed by the step, or by limwx after it, can be told from those
  // that need no redraw.
  const float before[5] = {wth.wind_dir[k], wth.wind_spd[k], wth.wind_var[k], wth.gust_spd[k], wth.turbulence[k]};
  if (step != 0 && !all) {
    const int mx = msc.mx;
    // Each pair of ranges covers two digits of one number, so the pointer's x picks the size of
    // the step. On the shared pixel 303 the first test wins and the step is 100.
    if (intrange(mx, 293, 303)) wth.wind_dir[k] += 100.0f * step;
    else if (intrange(mx, 303, 313)) wth.wind_dir[k] += 10.0f * step;
    else if (intrange(mx, 333, 343)) wth.wind_spd[k] += 10.0f * kt * step;
    else if (intrange(mx, 343, 353)) wth.wind_spd[k] += 1.0f * kt * step;
    else if (intrange(mx, 373, 383)) wth.wind_var[k] += 100.0f * step;
    else if (intrange(mx, 383, 393)) wth.wind_var[k] += 10.0f * step;
    else if (intrange(mx, 413, 423)) wth.gust_spd[k] += 10.0f * kt * step;
    else if (intrange(mx, 423, 433)) wth.gust_spd[k] += 1.0f * kt * step;
    else if (intrange(mx, 453, 463)) wth.turbulence[k] += 1.0f * step;
  }
  // Has to run before the after copy is taken, so that the digits drawn are the limited ones.
  limwx();
  const float after[5] = {wth.wind_dir[k], wth.wind_spd[k], wth.wind_var[k], wth.gust_spd[k], wth.turbulence[k]};
  const int y = 51 + 40 * k;
  auto column = [&](int c, int x, float shown, int digits) {
    if (all || before[c] != after[c]) fltnum(x, y, shown, digits, 0, INK, DIGIT_SIZE, 0, DIGIT_GAP);
  };
  // Only the display is rounded to tens: a stored direction of 247 shows as 250 and stays 247 in
  // the record.
  column(0, 293, 10.0f * static_cast<float>(round(wth.wind_dir[k] / 10.0f)), 3);
  column(1, 333, wth.wind_spd[k] / kt, 2);
  column(2, 373, wth.wind_var[k], 3);
  column(3, 413, wth.gust_spd[k] / kt, 2);
  column(4, 453, wth.turbulence[k], 1);
}

}  // namespace

void atmplotdata(int all) {
  const float nm = con.nmtomtrs;
  // Choosing a clear sky takes the storm level down to its lowest choice, the counterpart of a
  // storm below forcing an overcast sky.
  if (in2textbtn(105, 51, "         clear", "       overcast", 47, 100, &wth.cloud_type, all) && wth.cloud_type == 0)
    wth.storm_level = 1;
  cloud_fields(all);

  float vis = wth.visibility / nm;
  instdbtn_range(12, 17, 159, &vis, 3, 1, all, 0, 0.1f, 20);
  wth.visibility = vis * nm;

  // The record holds a float and the buttons need an int from 1 to 5, so a copy is edited and
  // stored back only on a click. A level between two choices therefore survives a redraw.
  int storm = level_choice(wth.storm_level);
  if (in5textbtn(40, 247, "                none", "                light", "            moderate", "               heavy",
                 "              severe", 71, 157, &storm, all) &&
      !all) {
    wth.storm_level = static_cast<float>(storm);
    // A storm needs cloud, so levels above 1 switch the sky to overcast; level 1 also turns
    // strike_on off.
    if (storm > 1) wth.cloud_type = 1;
    if (storm == 1) wth.strike_on = 0;
  }
  int wind = level_choice(wth.wind_level);
  if (in5textbtn(40, 313, "                none", "                light", "            moderate", "               heavy",
                 "              severe", 71, 157, &wind, all) &&
      !all) {
    wth.wind_level = static_cast<float>(wind);
    // Runs only when the level is clicked, and before the wind rows are drawn, so redrawing does
    // not disturb rows set by hand and the rows below show the result.
    assign_wind_tbl(1.0f);
    for (int n = 0; n < 6; n++) assign_wind_tbl(0.1f);
  }
  int shear = level_choice(wth.shear_level);
  if (in5textbtn(40, 379, "                none", "               slight", "            moderate", "                high",
                 "            very high", 71, 157, &shear, all) &&
      !all)
    wth.shear_level = static_cast<float>(shear);
  in8textbtn(40, 445, "  rapidly deteriorating", "         deteriorating", "gradually deteriorating",
             "            stagnant", "   gradually improving", "           improving", "     rapidly improving",
             "             RANDOM!", 71, 157, &wth.trend, all);

  for (int k = 0; k < WIND_LAYERS; k++) wind_row(k, all);

  instdbtn_range(12, 483, 29, &wth.temp_sl, 3, 0, all, 1, -20, 120);
  // The record keeps a fraction and the widget edits a percentage: 0.25 is shown as 25 and goes
  // back as 0.25.
  float pct = wth.therm_cover * 100.0f;
  instdbtn(12, 548, 75, &pct, 2, 0, all, 0);
  wth.therm_cover = pct * 0.01f;
  float fpm = wth.therm_climb * con.msctofpm;
  instdbtn(12, 538, 113, &fpm, 3, 0, all, 0);
  wth.therm_climb = fpm * con.fpmtomsc;
  instdbtn_range(12, 477, 173, &wth.barometer, 4, 2, all, 0, 25, 35);

  // The test for all limits this to the click pass, so redrawing the window never generates new
  // weather.
  if (!all && mouse_in(476, 215, 602, 240))
    for (int quadrant = 0; quadrant < 6; quadrant++) gen_wx_for_sec(quadrant);

  // These boxes receive no redraw flag, so any pass made with the pointer on one of them counts as
  // a click.
  for (int s = 0; s < 5; s++) inboolbtn(246, 428 + 17 * s, &wth.change_on[s]);
}

void atmclick() {
  // The first pass applies the click. The second redraws everything, because one change can alter
  // fields drawn earlier, as a storm does with the cloud type.
  atmplotdata(0);
  limwx();
  const int mx = msc.mx, my = msc.my;
  // Takes the pointer off the window for the second pass; otherwise the same click would be
  // applied twice and a change box would flip back. The position is restored at the end for the
  // caller.
  msc.mx = msc.my = -1;
  atmplotdata(1);
  limwx();
  msc.mx = mx;
  msc.my = my;
}

void atmplot() {
  MACIBM_bitmap(0, 0, 209);
  atmclick();
}

// ---------------------------------------------------------------- windows 12 and 13

void gndclick(int all) {
  in3textbtn(20, 53, "         clean and dry", "        damp or slushy", "           wet or icy", 71, 157, &wth.rwy_cond,
             all);
}

void gndplot() {
  MACIBM_bitmap(0, 0, 210);
  gndclick(1);
}

void watclick(int all) {
  const float ft = con.fttomtrs, kt = con.ktstomsc;
  // Heights, lengths and speeds are shown in feet and knots but stored in the simulation's own
  // units, so each one is converted on the way in and out.
  float height = wth.wave_h / ft;
  instdbtn(12, 18, 55, &height, 3, 1, all, 0);
  wth.wave_h = height * ft;
  float separation = wth.wave_l / ft;
  // The lower limit of 1 foot keeps the wave length above zero.
  instdbtn_range(12, 18, 110, &separation, 3, 0, all, 0, 1, 999);
  wth.wave_l = separation * ft;
  float speed = wth.wave_spd / kt;
  instdbtn(12, 18, 165, &speed, 3, 0, all, 0);
  wth.wave_spd = speed * kt;
  // The record holds whole degrees, so the float from the widget is rounded before it is wrapped:
  // 360 becomes 0.
  float direction = static_cast<float>(wth.wave_dir);
  instdbtn(12, 18, 220, &direction, 3, 0, all, 0);
  // The waves' degree lookups take 0..359 only.
  wth.wave_dir = wrap_degrees(round(direction));
}

void watplot() {
  MACIBM_bitmap(0, 0, 211);
  watclick(1);
}

// ---------------------------------------------------------------- window 14

void up_damp() {
  // The thresholds run 0.875, 0.625, 0.375, 0.125 from the bottom block up, and a block lights
  // when damping is below its own. Damping 0.5 lights two, 0 lights all four and 1 none.
  for (int i = 1; i <= 4; i++)
    level_block(21, 100 - 14 * i, usr.damping < interp(1, 0.875f, 4, 0.125f, static_cast<float>(i)));
}

void fltclick() {
  if (intrange(msc.mx, 16, 46) && intrange(msc.my, 23, 95)) {
    // The value grows downwards in quarter steps: y 60 gives 27 / 57 = 0.47, snapped to 0.5. The
    // hit area reaches past both ends of the scale, which is why the result is limited to 0..1.
    usr.damping = fltlim(nearest(interp(30, 0, 87, 1, static_cast<float>(msc.my - 3)), 0.25f), 0, 1);
    up_damp();
  }
  // Choices 1 to 4 stand for ratios 0.5 to 2.0 in halves. The value is written back on every call,
  // so a stored 1.2 becomes choice 2 and then 1.0.
  int strength = intlim(round(usr.force_rat * 2.0f), 1, 4);
  in4textbtn(247, 149, "      light", "    normal", "     heavy", "  overdrive", 32, 77, &strength, 1);
  usr.force_rat = static_cast<float>(strength) / 2.0f;
  inboolbtn(17, 249, &usr.nwheel_steer);
  inboolbtn(17, 298, &usr.nwheel_steer2);
  inboolbtn(17, 347, &usr.quadrant_keys);
  inboolbtn(17, 408, &usr.hel_button_throt);
}

void fltplot() {
  MACIBM_bitmap(0, 0, 137);
  up_damp();
  fltclick();
}

// ---------------------------------------------------------------- window 15

void up_joy(int x, float dat) {
  // The thresholds 0.5625, 0.6875, 0.8125 and 0.9375 lie midway between the slider's steps of
  // 0.125, so a ratio of 0.75 lights exactly two blocks.
  for (int i = 1; i <= 4; i++) level_block(x, 129 - 14 * i, dat > interp(1, 0.5625f, 4, 0.9375f, static_cast<float>(i)));
}

void joyclick() {
  if (intrange(msc.my, 59, 116)) {
    // The top of the slider is 1 and the bottom 0.5: y 90 gives about 0.754, snapped to 0.75.
    const float v = fltlim(nearest(interp(59, 1, 116, 0.5f, static_cast<float>(msc.my - 3)), 0.125f), 0.5f, 1);
    struct slider {
      int x1, x2, axis, meter_x;
    };
    // The middle slider belongs to joy_ratio[2] and the right one to joy_ratio[1]; joyplot pairs
    // the meters the same way, so the two must change together.
    for (const slider& s : {slider{16, 46, 0, 21}, slider{50, 80, 2, 55}, slider{84, 114, 1, 89}})
      if (intrange(msc.mx, s.x1, s.x2)) {
        usr.joy_ratio[s.axis] = v;
        up_joy(s.meter_x, v);
      }
  }
  // Clears the collected peaks along with the zone in use; peaks left standing would come back
  // with the next copy.
  if (mouse_in(22, 150, 162, 180)) null_seen[0] = null_seen[1] = usr.nullzone[0] = usr.nullzone[1] = 0;
  // Takes over the largest deflections drawnull has seen, pitch in 0 and roll in 1.
  if (mouse_in(22, 185, 162, 210)) {
    usr.nullzone[0] = null_seen[0];
    usr.nullzone[1] = null_seen[1];
  }
}

void joyplot() {
  MACIBM_bitmap(0, 0, 214);
  up_joy(21, usr.joy_ratio[0]);
  up_joy(55, usr.joy_ratio[2]);
  up_joy(89, usr.joy_ratio[1]);
  joyclick();
  // Starts the peaks from the zone in use, after joyclick, so the box drawnull shows first is the
  // current setting and can only grow from there.
  null_seen[0] = usr.nullzone[0];
  null_seen[1] = usr.nullzone[1];
}

void drawnull() {
  // Does nothing unless window 15 is up, so it can be called regularly, whatever windows are open.
  if (!mnw.up[15]) return;
  MACIBM_startwind(15, 0);
  float pitch = 0, roll = 0, yaw = 0, throttle = 0;
  MACIBM_getjoy(&pitch, &roll, &yaw, &throttle, 0, 0, 0);
  // A peak never falls by itself, so an infinite reading let in once would stay until the reset
  // button.
  if (std::isfinite(pitch)) null_seen[0] = fltmax2(null_seen[0], std::fabs(pitch));
  if (std::isfinite(roll)) null_seen[1] = fltmax2(null_seen[1], std::fabs(roll));
  MACIBM_fillrect(11, 42, 217, 100, 100, 0);
  // Full deflection is 50 pixels each way around 92, 267: a peak of 0.2 draws a box 20 pixels
  // wide. Larger peaks are limited so the box stays in its black square.
  const int half_x = round(50.0f * fltlim(null_seen[1], 0, 1)), half_y = round(50.0f * fltlim(null_seen[0], 0, 1));
  MACIBM_framerect(12, 92 - half_x, 267 - half_y, 2 * half_x, 2 * half_y, 0);
  MACIBM_line(31, 87, 267, 97, 267, 0);
  MACIBM_line(31, 92, 262, 92, 272, 0);
  // Counts down and stops at the first hit, so with several buttons held the highest slot wins;
  // with none held the selection stays.
  for (int b = JOY_SLOTS - 1; b >= 0; b--)
    if (n_button_pressed[b]) {
      joy_slot_selected = b;
      break;
    }
  for (int b = 0; b < JOY_SLOTS; b++)
    MACIBM_framerect(b == joy_slot_selected ? 38 : 11, 197, 35 + 20 * b, 110, 15, 0);
  // Comes after the button scan, so the choices shown and clicked belong to the slot just
  // selected.
  for (int c = 0; c < JOY_FUNCTIONS; c++) inonebool(322, 35 + 15 * c, &usr.joy_use[joy_slot_selected], c);
  plat_present();
}

// ---------------------------------------------------------------- windows 16 and 17

namespace {

// Aircraft without this tank or load have a capacity near zero; they get ratio 0 instead of a
// division by it.
float capacity_ratio(float load, float capacity) { return capacity > 0.01f ? load / capacity : 0.0f; }

void gross_weight() { flt.weight = gross_mass(); }

void pounds(int x, int y, float kg) { fltnum(x, y, kg * con.kgstolbs, 7, 0, INK, DIGIT_SIZE, 0, DIGIT_GAP); }

}  // namespace

// Estimates the time left at a fixed part of full output, taken from pmax for propeller engines
// and tmax for the others. Fuel 300 with two engines burning 0.01 a second gives a flow of 72 an
// hour and about 4.2 hours.
float fuel_endurance_hours() {
  const bool propeller = pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP;
  const float setting = propeller ? pln.pmax * 0.55275f : pln.tmax * 0.27975f;
  const float flow = burnin_fuel(setting) * static_cast<float>(pln.numen) * 3600.0f;
  // Written so that NaN fails it as well as zero and negative flow; each of these reports 0 hours.
  if (!(flow > 0) || !std::isfinite(flow)) return 0;
  const float hours = flt.fuel / flow;
  return std::isfinite(hours) ? hours : 0;
}

void fueclick(int forceup) {
  // The widget edits the filled share of the tank, from 0 to 1, and the mass follows from it. With
  // no capacity both come out as 0.
  float ratio = capacity_ratio(flt.fuel, pln.m_fuel);
  instdbtn_range(12, 47, 26, &ratio, 3, 2, forceup, 0, 0, 1);
  flt.fuel = ratio * pln.m_fuel;
  gross_weight();
  pounds(92, 39, flt.fuel);
  // Three digits with one after the point show at most 99.9 hours.
  fltnum(188, 39, fltmin2(fuel_endurance_hours(), 99.9f), 3, 1, INK, DIGIT_SIZE, 0, DIGIT_GAP);
}

void fueplot() {
  MACIBM_bitmap(0, 0, 212);
  fueclick(1);
}

void wgtclick(int forceup) {
  float payload = flt.payload * con.kgstolbs;
  instdbtn_range(12, 115, 71, &payload, 7, 0, forceup, 0, 0, pln.m_max * con.kgstolbs);
  float fuel = capacity_ratio(flt.fuel, pln.m_fuel);
  instdbtn_range(12, 70, 117, &fuel, 3, 2, forceup, 0, 0, 1);
  float load = capacity_ratio(flt.jett_load, pln.m_jettison);
  instdbtn_range(12, 70, 162, &load, 3, 2, forceup, 0, 0, 1);
  flt.payload = payload * con.lbstokgs;
  flt.fuel = fuel * pln.m_fuel;
  flt.jett_load = load * pln.m_jettison;
  // Must follow the three stores above and precede the figures below, so that the total shown
  // includes this click.
  gross_weight();
  pounds(118, 39, pln.m_empty);
  pounds(118, 130, flt.fuel);
  pounds(118, 175, flt.jett_load);
  pounds(118, 216, flt.weight);
  pounds(330, 216, pln.m_max);
}

void wgtplot() {
  MACIBM_bitmap(0, 0, 138);
  wgtclick(1);
}

// ---------------------------------------------------------------- windows 18 to 20

void relclick() { instdbtn(12, 166, 71, &fal.fail_chance, 1, 0, 1, 0); }

void relplot() {
  MACIBM_bitmap(0, 0, 215);
  msc.mx = msc.my = -1;
  relclick();
}

void set_fail_sit(int c, int x_os, int y_os, int reset, float frat) {
  if (!intrange(c, 0, FAIL_MODES - 1)) return;
  if (reset) {
    // Lower reliability means longer times here: slider 0.25 gives t = 50 and slider 1 gives 5. At
    // 0.5, t is 35 and each item draws its own time between 35 and 70; results above 99 are cut to
    // fit two digits.
    const float t = interp(0.25f, 50, 1, 5, frat);
    fal.fail_mtbf[c] = fltlim(fltrand(t, 2 * t), 0, 99);
    // A slider at zero makes its items always work; any other setting puts them on mean time to
    // fail.
    fal.fail_mode[c] = frat < 0.01f ? 1 : 2;
  }
  // y_os is the first item of the column, so item 9 with y_os 9 starts at row 0; rows are 39
  // pixels apart.
  const int row = c - y_os;
  in3textbtn(x_os + 152, row * 39 + 142, "  always working", "mean time to fail>", "      inoperative", 54, 122,
             &fal.fail_mode[c], 1);
  instdbtn(12, x_os + 282, row * 39 + 121, &fal.fail_mtbf[c], 2, 0, 1, 0);
}

namespace {

// Reliability slider s at x: a hit sets its value and reports whether its items start again.
int reliability_slider(int s, int x) {
  int reset = 0;
  if (mouse_in(x, 17, x + 28, 78)) {
    fal.fail_slider[s] = fltlim(nearest(interp(17, 0, 76, 1, static_cast<float>(msc.my - 3)), 0.25f), 0, 1);
    // Items start again only when the hit is at another height than the last one. Without this,
    // repeated calls at one position would draw new random times each time.
    reset = msc.my != last_slider_my[s];
    last_slider_my[s] = msc.my;
  }
  // Blocks run downwards with thresholds 0.125 to 0.875 and light when theirs is above the value,
  // so 0.5 lights the lower two and 0 lights all four.
  for (int i = 1; i <= 4; i++)
    level_block(x + 4, 19 + 14 * i, interp(1, 0.125f, 4, 0.875f, static_cast<float>(i)) > fal.fail_slider[s]);
  return reset;
}

}  // namespace

void insclick() {
  // The slider runs first because the items read the fail_slider value it has just set.
  const int reset = reliability_slider(0, 17);
  for (int c = 0; c <= 8; c++) set_fail_sit(c, 0, 0, reset, fal.fail_slider[0]);
}

void insplot() {
  MACIBM_bitmap(0, 0, 139);
  msc.mx = msc.my = -1;
  insclick();
}

void eqpclick() {
  // Two independent columns: slider 1 governs items 9 to 18 on the left, slider 2 the rest, 332
  // pixels to the right. Each item range must start at the y_os passed with it.
  const int reset_left = reliability_slider(1, 17);
  for (int c = 9; c <= 18; c++) set_fail_sit(c, 0, 9, reset_left, fal.fail_slider[1]);
  const int reset_right = reliability_slider(2, 350);
  for (int c = 19; c < FAIL_MODES; c++) set_fail_sit(c, 332, 19, reset_right, fal.fail_slider[2]);
}

void eqpplot() {
  MACIBM_bitmap(0, 0, 208);
  // The widgets below treat the pointer position as a click, so it is moved away before they are
  // drawn.
  msc.mx = msc.my = -1;
  eqpclick();
}

// ---------------------------------------------------------------- windows 21 and 22

void sndclick() {
  inboolbtn(19, 18, &msc.sound_on);
  inboolbtn(19, 41, &msc.warn_gpws);
  inboolbtn(19, 64, &atc.voice_on);
  inboolbtn(19, 87, &atc.text_on);
}

namespace {

// Text in the system font, broken between words so no line is wider than `width`; returns the y
// of the line after it.
int wrapped_text(int color, int x, int y, int width, const std::string& text) {
  std::istringstream words(text);
  std::string line, word;
  auto put_line = [&] {
    if (line.empty()) return;
    MACIBM_drstring(color, x, y, line.c_str(), 4);
    y += 16;
    line.clear();
  };
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // A word that is too wide by itself still goes on a line of its own, since an empty line
    // accepts anything; it is not split.
    if (!line.empty() && plat_text_width(PLAT_FONT_SYSTEM, longer.c_str()) > width) {
      put_line();
      line = word;
    } else {
      line = longer;
    }
  }
  // The last line has no following word to push it out. Empty text draws nothing and returns y
  // unchanged.
  put_line();
  return y;
}

}  // namespace

void sndplot() {
  MACIBM_bitmap(0, 0, 140);
  MACIBM_fillrect(11, 21, 113, 250, 120, 0);
  if (msc.speech_ok) {
    wrapped_text(12, 26, 130, 240, "Speech synthesis for air traffic control voice output IS installed on this machine.");
  } else {
    // Two lines from y 130 end at 162, which puts the hint at 170; a third line moves it to 186.
    const int after = wrapped_text(12, 26, 130, 240,
                                   "Speech synthesis for air traffic control voice output is not installed on this "
                                   "machine.");
    // The hint 40 pixels lower, or below a longer first text.
    wrapped_text(12, 26, intmax2(170, after + 8), 240,
                 "Install the espeak-ng speech package from your system's package manager.");
  }
  sndclick();
}

void wrnclick() {
  inboolbtn(19, 29, &msc.warn_slow);
  inboolbtn(19, 76, &msc.warn_redline);
  inboolbtn(19, 123, &msc.warn_flaps);
}

void wrnplot() {
  MACIBM_bitmap(0, 0, 141);
  msc.mx = msc.my = -1;
  wrnclick();
}

// ---------------------------------------------------------------- window 27

void plnclick() {
  MACIBM_drstring(25, 80, 45, pln.tailnum, 4);
  MACIBM_drstring(25, 160, 45, pln.C_file, 4);
  MACIBM_drstring(25, 12, 382, "several shades", 4);
  MACIBM_drstring(25, 12, 392, "of gray triangles", 4);

  // Pointers to the three flags let one loop treat them alike, box b at 17 pixels times b.
  int* rules[3] = {&fpl.ifr, &fpl.vfr, &fpl.dvfr};
  for (int b = 0; b < 3; b++) {
    // The box is drawn and tested before anything is skipped. Switching a flag off leaves the
    // others alone, so all three may be off.
    if (!inboolbtn(10, 21 + 17 * b, rules[b]) || !*rules[b]) continue;
    // At most one kind of flight: the others clear and show it.
    for (int o = 0; o < 3; o++)
      if (o != b) {
        *rules[o] = 0;
        // Redraws the cleared box; the pointer is on box b, so this call does not toggle it.
        inboolbtn(10, 21 + 17 * o, rules[o]);
      }
  }
  in4charbtn(12, 355, 28, fpl.dep_id, 1);
  in4charbtn(12, 26, 234, fpl.dest_id, 1);
  // The altitude is an int in the record, so it passes through a float for the widget and is
  // rounded back.
  float cruise = static_cast<float>(fpl.cruise_alt);
  instdbtn(12, 527, 28, &cruise, 5, 0, 1, 0);
  fpl.cruise_alt = round(cruise);
}

void plnplot() {
  MACIBM_bitmap(0, 0, 204);
  msc.mx = msc.my = -1;
  plnclick();
}

