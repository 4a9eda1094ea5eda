/*
 * Does the simulator's upkeep that need not run every frame: path history, radio needles, moving
 * surfaces, failures, fuel, ice, warnings and weather. mod_evt, mod_semisec and mod_sec are the
 * entry points and call the helpers in a set order. Weather reports are matched to an index of the
 * region's airports; the nearest one sets some values at once and leaves others as targets in evs,
 * which mod_sec approaches step by step. Failures travel through fal.works: roll_failures clears
 * an item, and the steps after it react. Counters, latches and failure times live in evs between
 * calls.
 */
#include "events.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "HL_FILE_io.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_wxr.h"
#include "HL_GRAPH_raster.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_pln.h"
#include "data_output.h"
#include "fal.h"
#include "flt.h"
#include "joystick.h"
#include "lightning.h"
#include "local_coords.h"
#include "msc.h"
#include "night_sky.h"
#include "panel.h"
#include "plat_sys.h"
#include "pnl.h"
#include "pth.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "sound.h"
#include "usr.h"
#include "weather.h"
#include "wth.h"

eventstatestruct evs;

namespace {

// ---- small helpers

// fltlim that also stops a NaN: it takes the lower bound.
float lim(float in, float lo, float hi) {
  if (!(in >= lo)) return lo;
  return in > hi ? hi : in;
}

// Whole part of a value that may be huge or undefined.
int trunc_int(float in) {
  // Converting a float beyond the range of int is undefined in C++, hence the zero for non-finite
  // input and the limits just inside that range.
  if (!std::isfinite(in)) return 0;
  return static_cast<int>(std::trunc(lim(in, -2e9f, 2e9f)));
}

// Limited to the size of the per-engine arrays, so that loops over engines stay inside them
// whatever the aircraft holds.
int engine_count() { return intlim(pln.numen, 0, PLN_PROPS); }

// Shaft speed as a share of the maximum; nothing for an aircraft without a maximum.
float omega_ratio(float omega) { return pln.omegamax > 0 ? omega / pln.omegamax : 0.0f; }

// A uniform draw in 0..1 with 30 bits of resolution from two of the generator's 15-bit draws, so
// that chances far below 1/32768 per call keep their size.
double fine_fraction() {
  const int hi = intrand(0, 32767);
  const int lo = intrand(0, 32767);
  // The added half keeps the result strictly between 0 and 1: a chance of 0 never fires and a
  // chance of 1 does each time.
  return (static_cast<double>(hi) * 32768.0 + lo + 0.5) / 1073741824.0;
}

bool items_work(int first, int count) {
  for (int k = first; k < first + count; k++)
    if (!fal.works[k]) return false;
  return true;
}

float degrees(double rad) { return static_cast<float>(rad * con.radtodeg); }

// ---- the weather stations of the loaded region

struct wx_station {
  uint32_t key;  // identifier in capitals, four characters packed
  int apt;       // airport index
};
// The first wx_station_count entries are in use, sorted by station_less; consider_report searches
// them by halving and needs that order.
wx_station wx_stations[APT_MAX];
int wx_station_count = 0;
bool wx_indexed = false;
// The region and last airport the index was built for. When one of them differs from geo,
// read_real_weather builds it anew.
int wx_index_lat0 = 0, wx_index_lon0 = 0, wx_index_apt_last = 0;

// The first character lands in the highest byte, so keys sort alphabetically. Shorter identifiers
// are filled with zeros and nothing is read past their end: "KSF" gives 0x4B534600.
uint32_t station_key(const char* id) {
  uint32_t key = 0;
  bool ended = false;
  for (int k = 0; k < 4; k++) {
    unsigned char c = ended ? 0 : static_cast<unsigned char>(id[k]);
    if (c == 0) ended = true;
    key = key << 8 | static_cast<uint32_t>(std::toupper(c));
  }
  return key;
}

bool station_less(const wx_station& a, const wx_station& b) {
  return a.key != b.key ? a.key < b.key : a.apt < b.apt;
}

bool index_is_current() {
  return wx_indexed && wx_index_lat0 == geo.lat0 && wx_index_lon0 == geo.lon0 && wx_index_apt_last == geo.apt_last;
}

// The line being read and the best report so far.
struct wx_reading {
  // Distance in degrees, starting above any that can occur, so the first matching station is
  // taken.
  float best = 9999;
  float station_elev = 0;
  bool matched = false;
  char report[WX_REPORT_LEN] = {};
};
wx_reading wx_read;
char line_report[WX_REPORT_LEN];
char wx_chunk[1 << 16];  // the file is read in blocks

void consider_report(const char* id, const char* report) {
  const uint32_t key = station_key(id);
  // Index -1 sorts ahead of each real airport with the same key, so the search lands on the first
  // of them.
  const wx_station probe{key, -1};
  const wx_station* first = std::lower_bound(wx_stations, wx_stations + wx_station_count, probe, station_less);
  // Several airports may share an identifier, and all are tried. The nearest over the whole file
  // wins; at equal distance the earlier one stays.
  for (const wx_station* s = first; s < wx_stations + wx_station_count && s->key == key; s++) {
    const float dist = pythag(flt.lat - apt_lat[s->apt][0], flt.lon - apt_lon[s->apt][0]);
    if (dist < wx_read.best) {
      wx_read.best = dist;
      wx_read.station_elev = apt_z[s->apt];
      std::memcpy(wx_read.report, report, WX_REPORT_LEN);
      wx_read.matched = true;
    }
  }
}

// One line of the file: the identifier (four characters, blanks before each skipped), one
// separator dropped, then the report. A line that ends before its report, or whose report is
// blank, is skipped; the next line starts afresh whatever this one held.
void read_wx_lines(std::filebuf& file) {
  // The parser's state lives outside the block loop, so a line may run across two blocks.
  char id[5] = {};
  int id_len = 0;
  int phase = 0;  // 0 identifier, 1 separator, 2 report
  int len = 0;
  bool blank = true;
  auto end_line = [&] {
    if (phase == 2 && !blank) {
      line_report[len] = 0;
      consider_report(id, line_report);
    }
    phase = 0;
    id_len = 0;
    len = 0;
    blank = true;
  };
  for (;;) {
    const std::streamsize got = file.sgetn(wx_chunk, sizeof wx_chunk);
    if (got <= 0) break;
    for (std::streamsize k = 0; k < got; k++) {
      const char c = wx_chunk[k];
      // A CR LF pair ends the line twice; the second time phase is 0 and nothing is reported.
      if (c == '\r' || c == '\n') {
        end_line();
        continue;
      }
      // "KLAX 12015KT" yields the identifier KLAX, drops the blank and keeps "12015KT".
      if (phase == 0) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        id[id_len++] = c;
        if (id_len == 4) phase = 1;
      } else if (phase == 1) {
        phase = 2;
      } else {
        // Past the room kept, each further character takes the last place.
        if (len < WX_REPORT_LEN - 1)
          line_report[len++] = c;
        else
          line_report[WX_REPORT_LEN - 2] = c;
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
      }
    }
  }
  // Takes in a last line that has no line end.
  end_line();
}

void set_lighting_from_report_time() {
  // Hours: 54000 seconds at longitude -75 give 15 - 5 + 3 = 13, which picks scn.time 1.
  const float t = msc.time_of_day / 3600.0f + flt.lon / 15.0f + 3.0f;
  if (t >= 6 && t <= 7)
    scn.time = 3;
  else if (t > 7 && t <= 8)
    scn.time = 2;
  else if (t > 8 && t <= 17)
    scn.time = 1;
  else if (t > 17 && t <= 19)
    scn.time = 2;
  else if (t > 19 && t <= 21)
    scn.time = 3;
  else
    scn.time = 4;
}

// Wind, temperatures, pressure and cloud type take effect at once. Cloud base, tops, visibility
// and precipitation go to evs targets, so that they change gradually. A trend of 4 makes
// weather_trend stand still, which would otherwise pull against the report.
void apply_report() {
  evs.found_file = 1;
  wth.trend = 4;
  int kind = 0, intensity = 0;
  decode_wxr(wx_read.report, wx_read.station_elev, &msc.time_of_day, &wth.cloud_type, &evs.base_target,
             &evs.tops_target, &evs.vis_target, &kind, &intensity, &wth.temp_sl, &wth.dewpoint, &wth.wind_dir[0],
             &wth.wind_spd[0], &wth.gust_spd[0], &wth.barometer);

  // Level 1 is the floor. Kind 1 at intensity 2 raises shear and precipitation to 4; kinds 2 to 4
  // at that intensity give precipitation 3.5 and leave shear at 1.
  wth.shear_level = 1;
  evs.precip_target = 1;
  if (intrange(intensity, 1, 3)) {
    if (kind == 1) {
      wth.shear_level = static_cast<float>(intensity + 2);
      evs.precip_target = wth.shear_level;
    } else if (intrange(kind, 2, 4)) {
      const float rain[3] = {2.0f, 3.5f, 5.0f};
      evs.precip_target = rain[intensity - 1];
    }
  }

  // The flag also limits the lighting to the first report, so later readings leave the user's
  // choice of scn.time alone.
  if (!evs.wx_announced) {
    evs.wx_announced = 1;
    MACIBM_alert("I have detected the file 'world.rwx' in the Aviotra folder.",
                 "I shall therefore use that file to set the TIME and WEATHER conditions, though you can over-ride "
                 "the TIME setting.",
                 "You can over-ride the WEATHER settings in the 'Set Weather' window as well, but REAL conditions "
                 "will soon over-ride YOUR settings!",
                 "For complete weather CONTROL, rather than using REAL weather, remove the file 'world.rwx' from the "
                 "Aviotra folder.",
                 0);
    set_lighting_from_report_time();
  }

  // Layer 0 is the reported wind; the layers above scatter about it. A reported 20 with gusts of
  // 10 gives turbulence 2 + 2 = 4 in layer 0 and winds of 10 to 30 higher up.
  wth.wind_level = 1;
  wth.wind_var[0] = 2 * wth.gust_spd[0];
  wth.turbulence[0] = 0.2f * wth.gust_spd[0] + 0.1f * wth.wind_spd[0];
  for (int l = 1; l < WIND_LAYERS; l++) {
    wth.wind_dir[l] = wth.wind_dir[0] + fltrand(-30, 30);
    wth.wind_spd[l] = fltrand(0.5f, 1.5f) * wth.wind_spd[0];
    wth.wind_var[l] = wth.wind_var[0] + fltrand(-30, 30);
    wth.gust_spd[l] = fltrand(0.5f, 1.5f) * wth.gust_spd[0];
    wth.turbulence[l] = fltrand(0.5f, 1.5f) * wth.turbulence[0];
  }
}

// ---- ten per second

void record_path_point() {
  // The history is a ring; an index outside it starts again at 0.
  int w = intrange(pth.wr_index, 0, PATH_POINTS - 1) ? pth.wr_index : 0;
  pth.wr_index = w;
  const pathpoint& last = pth.pt[w];
  // A point is stored only after more than 10 m of movement along an axis, so a parked aircraft
  // does not fill the ring. Written as a negation, the test also rejects an undefined position.
  if (!(std::fabs(flt.loc_x - last.x) > 10 || std::fabs(flt.loc_y - last.z) > 10)) return;
  w = (w + 1) % PATH_POINTS;
  pth.wr_index = w;
  pathpoint& p = pth.pt[w];
  // The path keeps height in y, so loc_y goes to z and loc_z to y.
  p.x = static_cast<float>(flt.loc_x);
  p.z = static_cast<float>(flt.loc_y);
  p.y = static_cast<float>(flt.loc_z);
  p.the = flt.the180 * con.degtorad;
  p.psi = flt.psi180 * con.degtorad;
  p.phi = flt.phi180 * con.degtorad;
  pth.pt_valid[w] = 1;
  // The slot after the newest point is marked invalid, which keeps the newest from being joined to
  // the oldest once the ring is full.
  pth.pt_valid[(w + 1) % PATH_POINTS] = 0;
}

void storm_at_aircraft() {
  if (scn.abovetops) {
    wth.storm_here = 0;
    return;
  }
  // The storm field's cell under the aircraft; the 5 x 5 block round it repeats the edge cells
  // where it reaches past the field.
  const int i = region_cell(grid_x[0][0], grid_x[REGION_NI - 1][REGION_NJ - 1], STORM_NI, static_cast<float>(flt.loc_x));
  const int j = region_cell(grid_z[0][0], grid_z[REGION_NI - 1][REGION_NJ - 1], STORM_NJ, static_cast<float>(flt.loc_y));
  float sum = 0;
  for (int di = -2; di <= 2; di++)
    for (int dj = -2; dj <= 2; dj++)
      sum += wth.storm_field[intlim(i + di, 0, STORM_NI - 1)][intlim(j + dj, 0, STORM_NJ - 1)];
  // Mean of the 25 cells, scaled by the level above 1: level 3 over a mean of 0.5 gives 1.0, and
  // level 1 gives none.
  wth.storm_here = (wth.storm_level - 1) * sum / 25.0f;
}

// in_the_pipe is a latch: set once the aircraft is settled on the approach, cleared by a climb
// above 1000 ft per minute, touchdown or a heading more than 45 degrees off. The clearing test
// comes second and so wins. Only while it is set does flying low sound the warning, at most once
// in two seconds. d is the localizer deviation in degrees.
void glideslope_warning(int w, float d) {
  const float off_course = std::fabs(fltwrap(flt.psi180 - rdo.nav_course[w], -180, 180));
  const float to_loc = pythag(rdo.nav_x[w] - static_cast<float>(flt.loc_x), rdo.nav_z[w] - static_cast<float>(flt.loc_y));
  if (std::fabs(d) < 5 && std::fabs(rdo.gs_dev[w]) < 2 && off_course < 10 && flt.vu < 100 * con.fpmtomsc &&
      to_loc < 10 * con.nmtomtrs)
    evs.in_the_pipe = 1;
  if (flt.vu > 1000 * con.fpmtomsc || flt.on_ground || off_course > 45) evs.in_the_pipe = 0;
  if (evs.in_the_pipe && flt.loc_z < 1000 * con.fttomtrs && rdo.gs_dev[w] < -1 &&
      msc.time_total > evs.time_next_warn) {
    play_buffer(SND_GLIDESLOPE, 0);
    evs.time_next_warn = msc.time_total + 2;
  }
}

void radio_deviations() {
  for (int w = 0; w < 2; w++) {
    rdo.nav_dev[w] = 0;
    rdo.gs_dev[w] = 0;
    if (!rdo.rec[w]) {
      rdo.nav_flag[w] = 0;
      continue;
    }
    const float bearing = degrees(std::atan2(static_cast<double>(rdo.nav_x[w]) - flt.loc_x,
                                             static_cast<double>(rdo.nav_z[w]) - flt.loc_y));
    // Kind 9 works from the selected course, with flag 1 toward the station and 2 away from it.
    // Without variation and with 80 selected, a bearing of 90 gives d = 10 and flag 1; a bearing
    // of 270 gives d = -170, so flag 2 and a needle of -10.
    if (rdo.nav_kind[w] == 9) {
      const float d = fltwrap(bearing - (rdo.obs[w] - static_cast<float>(geo.mag_var)), -180, 180);
      if (d >= -90 && d <= 90) {
        rdo.nav_flag[w] = 1;
        rdo.nav_dev[w] = d;
      } else {
        rdo.nav_flag[w] = 2;
        rdo.nav_dev[w] = -fltwrap(d + 180, -180, 180);
      }
    } else {
      // Other kinds have a fixed course; more than 90 degrees off it, the flag drops to 0 and the
      // needle stays centred.
      const float d = fltwrap(bearing - rdo.nav_course[w], -180, 180);
      if (d < -90 || d > 90) {
        rdo.nav_flag[w] = 0;
      } else {
        rdo.nav_flag[w] = 1;
        rdo.nav_dev[w] = d;
        // A kind other than 0 doubles as the glideslope angle in degrees. With kind 3, 300 m up at
        // 5000 m away is 3.43 degrees, so gs_dev is 0.43. The warning sees this value before it is
        // limited below.
        if (rdo.nav_kind[w] != 0) {
          const double across = pythag(rdo.gs_x[w] - static_cast<float>(flt.loc_x), rdo.gs_z[w] - static_cast<float>(flt.loc_y));
          rdo.gs_dev[w] = degrees(std::atan2(flt.loc_z - rdo.gs_elev[w], across)) - static_cast<float>(rdo.nav_kind[w]);
          if (pln.bitchinbettyEQ && msc.warn_gpws) glideslope_warning(w, d);
        }
      }
    }
    rdo.nav_dev[w] = fltlim(rdo.nav_dev[w], -5, 5);
    rdo.gs_dev[w] = fltlim(rdo.gs_dev[w], -2, 2);
  }
  // The GPS steers NAV1's needle unless the supplementary instrument is a VOR indicator or an RMI.
  if (pln.supptype != 1 && pln.supptype != 7) get_gps_data(&rdo.gps_brg, &rdo.gps_dist);
  // Course error times distance over 57.3 is the distance off course in nautical miles: 3 degrees
  // at 19.1 nm is 1 nm, shown as 4. This replaces the NAV1 value from the loop, so it must come
  // after it.
  if (pln.supptype != 1 && pln.supptype != 7)
    rdo.nav_dev[0] = fltwrap(rdo.gps_brg - rdo.gps_crs, -180, 180) * rdo.gps_dist * con.mtrstonm / 57.3f * 4;
}

// Moves *now toward cmd by step, taking cmd when nearer than a step (or a step away but for
// rounding, so that a run of float steps lands on the command).
template <typename T>
void step_toward(T* now, T cmd, T step) {
  // For whole-number types the extra part divides to 0 and the reach is exactly one step.
  const T reach = step + step / 10000;
  if (*now < cmd)
    *now = cmd - *now < reach ? cmd : *now + step;
  else if (*now > cmd)
    *now = *now - cmd < reach ? cmd : *now - step;
}

// Signed angles let the sweep pass through zero: from 350 to 20 it runs -10 to 20, so halfway is 5
// and not 185. The caller wraps the result back to 0..359.
int sweep_setting(int sweep) { return intwrap(sweep, -179, 180); }

void surfaces_and_gear() {
  // Panel flash light.
  if (pnl.xpdr_light == 0 && fltrand(0, 1) < 0.1f) {
    pnl.xpdr_on_time = msc.time_total;
    pnl.xpdr_off_time = msc.time_total + fltrand(0.1f, 0.3f);
  }

  // A tail-wheel aircraft tipped onto its nose lets off its brakes; brakes already below the
  // floor stay as they are.
  if (pln.ngearx > 0 && flt.the180 < fltwrap(pln.the_eqlbm, -180, 180) - 2 && usr.brakes > 0.25f)
    usr.brakes = fltmax2(usr.brakes * 0.95f, 0.25f);

  // Full travel takes 50 passes, about five seconds. A failed item leaves the slats where they
  // are.
  if (fal.works[ITEM_SLATS] && pln.slatEQ && std::fabs(flt.slat_now - flt.slat_cmd) > 0.001f)
    step_toward(&flt.slat_now, flt.slat_cmd, 0.02f);
  if (pln.varsweepEQ[4] || pln.varsweepEQ[6] || pln.varsweepEQ[8]) {
    if (std::fabs(flt.sweep_now - flt.sweep_cmd) > 0.001f) {
      step_toward(&flt.sweep_now, flt.sweep_cmd, 0.02f);
      plotswee();
    }
  }
  for (int p = 4; p <= 9; p++) {
    if (pln.varsweepEQ[p]) {
      const float s1 = static_cast<float>(sweep_setting(pln.sweep1[p]));
      const float s2 = static_cast<float>(sweep_setting(pln.sweep2[p]));
      pln.sweepnow[p] = intwrap(trunc_int(interp(0, s1, 1, s2, flt.sweep_now)), 0, 359);
    } else {
      pln.sweepnow[p] = pln.sweep1[p];
    }
  }

  if (!pln.is_heli && pln.vectEQ) {
    // Three degrees a pass. Engine 0 leads and the others copy it, so they cannot drift apart.
    step_toward(&pln.vertcant[0], static_cast<float>(flt.vect_cmd), 3.0f);
    for (int e = 1; e < PLN_PROPS; e++) pln.vertcant[e] = pln.vertcant[0];
    plotvect();
  }

  if (fal.works[ITEM_FLAPS] && pln.flapEQ) {
    // One detent a pass, and none once the flaps have failed.
    step_toward(&flt.flap_detent, flt.flap_req, 1);
    plotflap();
  }
}

void move_gear() {
  if (!pln.retractEQ) return;
  for (int leg = 0; leg < 3; leg++) {
    // Each leg follows the handle only after its own gear_time has passed, so the legs can change
    // at different moments. Its light is redrawn only on a change.
    if (usr.gear_down[leg] != usr.gear_handle && msc.time_total > usr.gear_time[leg]) {
      usr.gear_down[leg] = usr.gear_handle;
      update_a_gearlight(leg);
    }
  }
}

// ---- once a second

void tick_radio_tuning() {
  evs.nav_seconds++;
  if (evs.nav_seconds > 5) {
    evs.nav_seconds = 0;
    // The same test as in radio_deviations: for other instruments the GPS drives the NAV1 needle,
    // so station 0 is not retuned.
    const bool nav1_shown = pln.supptype == 1 || pln.supptype == 7;
    if (nav1_shown) setnav(0);
    setnav(1);
    setnav(4);
    if (!nav1_shown) setnav(5);
  }
}

void maybe_read_weather() {
  evs.wx_seconds++;
  const int lat_whole = trunc_int(flt.lat);
  const int lon_whole = trunc_int(flt.lon);
  // Reads again after 60 calls, or at once when a whole degree is crossed. The counter and
  // position are stored before reading, so a failed read waits for the next occasion too.
  if (lat_whole == evs.o_lat && lon_whole == evs.o_lon && evs.wx_seconds <= 59) return;
  evs.o_lat = lat_whole;
  evs.o_lon = lon_whole;
  evs.wx_seconds = 0;
  read_real_weather();
}

void drift_toward_real_weather() {
  // Set by apply_report; until then no report has supplied targets to move to.
  if (!evs.found_file) return;
  transition(&wth.cloud_base, evs.base_target, 0.02f);
  transition(&wth.cloud_tops, evs.tops_target, 0.02f);
  transition(&wth.storm_level, evs.precip_target, 0.02f);
  const float three_nm = 3 * con.nmtomtrs;
  // While the frame rate forces the visibility toward 3 nm it is not pulled back past it.
  const bool held = msc.too_slow && ((wth.visibility > three_nm && evs.vis_target > wth.visibility) ||
                                     (wth.visibility < three_nm && evs.vis_target < wth.visibility));
  if (!held) transition(&wth.visibility, evs.vis_target, 0.02f);
}

void burn_fuel() {
  float flow = 0;
  for (int e = 0; e < engine_count(); e++) flow += flt.fuel_flow[e];
  // A restart sets the clock back: no fuel comes back into the tanks.
  const float elapsed = fltmax2(msc.time_total - evs.last_time, 0.0f);
  flt.fuel -= flow * elapsed;
  evs.last_time = msc.time_total;
  // An undefined amount becomes 0 as well, after which keep_engines_running stops all engines.
  flt.fuel = lim(flt.fuel, 0, pln.m_fuel);
}

void accrete_ice() {
  const float celsius = wth.temp_k - 273.15f;
  msc.icing = 0;
  // Working anti-ice takes precedence over the weather. Without it, cloud between 0 and -20
  // degrees adds 1.0 in about 300 seconds, and at +10 degrees ice melts at the same rate. Below
  // -20 it stays as it is.
  if (pnl.antiice_on && fal.works[ITEM_ANTI_ICE]) {
    msc.ice -= 0.01f;
  } else if (celsius >= -20 && celsius <= 0) {
    if (wth.cloud_type == 1 && !scn.abovetops && !scn.belowbases) {
      msc.icing = 1;
      msc.ice += 0.00333f;
    }
  } else if (celsius > 0) {
    msc.ice -= celsius * 0.00333f / 10;
  }
  msc.ice = lim(msc.ice, 0, ICE_MAX);
}

// First item failed by each mode; the per-engine modes add the engine drawn this second.
constexpr int MODE_ITEM[FAIL_MODES] = {ITEM_VACUUM,     1,  2,  3,  4,  5,  6, ITEM_DISPLAY_LEFT, ITEM_DISPLAY_RIGHT,
                                       ITEM_ENGINE,     13, 14, 15, ITEM_FLAPS, ITEM_SLATS, ITEM_THROTTLES,
                                       ITEM_GEAR,       20, 21, ITEM_HYDRAULICS, ITEM_GOVERNOR, 27, 28, 29,
                                       ITEM_REVERSER,   ITEM_ANTI_ICE, ITEM_OIL, 39, 40, 41};

// Mode numbers are positions in MODE_ITEM and are shared with mode_applies and fal.fail_mode; a
// change to one must be carried to the others. The item of each of these modes is the first of
// four, one per engine.
bool per_engine_mode(int mode) { return mode == 9 || mode == 20 || mode == 24 || mode == 26; }

bool mode_applies(int mode) {
  const int numen = engine_count();
  switch (mode) {
    case 0:
      return pln.paneltype == 1;
    case 7:
    case 8:
      return pln.paneltype == 2;
    case 9:
      // All four items must still work, so once one engine has failed this mode takes no second
      // one. Governors, reversers and oil follow the same rule.
      return numen >= 1 && items_work(ITEM_ENGINE, 4);
    case 10:
      return pln.ailnEQ;
    case 13:
    case 22:
      return pln.flapEQ;
    case 14:
      return pln.slatEQ;
    case 15:
      return numen >= 1;
    case 16:
    case 17:
    case 18:
      return pln.gearEQ;
    case 19:
      return pln.ff_hydraulic;
    case 20:
      return items_work(ITEM_GOVERNOR, 4);
    case 24:
      return pln.revthrustEQ && items_work(ITEM_REVERSER, 4);
    case 25:
      return pln.antiiceEQ;
    case 26:
      return numen >= 1 && items_work(ITEM_OIL, 4);
    case 29:
      return pln.is_heli;
    default:
      return true;
  }
}

void black_out_failed_displays() {
  if (pln.paneltype != 2) return;
  const int x = pnl.ins_x[8], y = pnl.ins_y[8];
  if (!fal.works[ITEM_DISPLAY_LEFT]) MACIBM_fillrect(11, x + 7, y + 22, 184, 236, 0);
  if (!fal.works[ITEM_DISPLAY_RIGHT]) MACIBM_fillrect(11, x + 199, y + 22, 182, 236, 0);
}

void roll_failures() {
  const int numen = engine_count();
  // One draw serves all per-engine modes of this call.
  const int e = numen >= 1 ? intrand(0, numen - 1) : 0;
  bool ecam_event = false;
  for (int mode = 0; mode < FAIL_MODES; mode++) {
    const int item = MODE_ITEM[mode] + (per_engine_mode(mode) ? e : 0);
    // An item already failed is passed over, so its failure time is not set again and the declines
    // timed from it do not restart.
    if (!mode_applies(mode) || !fal.works[item]) continue;
    if (!failme(mode)) continue;
    fal.works[item] = 0;
    if (mode == 0 || intrange(mode, 9, 26)) ecam_event = true;
    if (mode == 0) {
      fal.vac_fail_time = msc.time_total;
      fal.gyro_drift[0] = fallout(fltrand(-40, 40), -10, 10);
      fal.gyro_drift[1] = fallout(fltrand(-20, 20), -10, 10);
    }
    if (mode == 19) evs.time_hyd_fail = msc.time_total;
    if (mode == 26) evs.time_oil_fail = msc.time_total;
  }
  if (ecam_event && pln.ecam) {
    play_buffer(SND_CAUTION, 0);
    pnl.ecam_page = 8;
    init_ecam();
  }
  // Repeated on each call, not just on a new failure, so a dead display is blanked again after
  // anything has drawn over it.
  black_out_failed_displays();
}

}  // namespace

// Worked out afresh each time: an engine stopped for lack of fuel or mixture runs again once that
// returns. Slots beyond the engine count are set to 0.
void keep_engines_running() {
  const int numen = engine_count();
  for (int e = 0; e < PLN_PROPS; e++)
    flt.eng_running[e] =
        e < numen && flt.fuel > 0.01f && flt.mix_power[e] > 0.01f && fal.works[ITEM_ENGINE + e] ? 1 : 0;
}

namespace {

bool any_engine_running() {
  for (int e = 0; e < engine_count(); e++)
    if (flt.eng_running[e]) return true;
  return false;
}

// Later tests overrule earlier ones, so a failed hydraulic system decides the pressure whatever
// the engines or the turbine supply.
void keep_hydraulics() {
  const int numen = engine_count();
  fal.rat_out = 0;
  if (pln.is_heli) {
    fal.hyd_press = omega_ratio(flt.eng_speed[0]);
  } else if (!pln.ff_hydraulic || !intrange(pln.entype, 1, 3) || numen == 0) {
    fal.hyd_press = 1;
  } else {
    float sum = 0;
    // N1 is a percentage, shaft speed a share of its maximum; both end up near 0..1. At full speed
    // the pressure is 0.7 + 0.2 = 0.9.
    for (int e = 0; e < numen; e++) sum += pln.entype == ENGINE_JET ? flt.N1[e] / 100.0f : omega_ratio(flt.eng_speed[e]);
    fal.hyd_press = 0.7f + 0.2f * sum / static_cast<float>(numen);
    if (!any_engine_running() && !flt.on_ground) {
      // The ram-air turbine: pressure grows with airspeed.
      fal.rat_out = 1;
      fal.hyd_press = pln.Vne > 0 ? lim(flt.kias / pln.Vne, 0, 1) : 0.0f;
    }
  }
  if (flt.h > 20000) fal.hyd_press = 1;
  // Falls from 0.85 to nothing in 90 seconds: 45 seconds after the failure it is 0.425.
  if (!fal.works[ITEM_HYDRAULICS])
    fal.hyd_press = lim(interp(evs.time_hyd_fail, 0.85f, evs.time_hyd_fail + 90, 0, msc.time_total), 0, 1);
  if (!std::isfinite(fal.hyd_press)) fal.hyd_press = 0;
}

void keep_oil() {
  // One failure among the four items is enough. After 60 seconds the factor is 0.8, and it reaches
  // 0 at 300.
  fal.oil_factor = items_work(ITEM_OIL, 4) ? 1.0f : 1.0f - lim((msc.time_total - evs.time_oil_fail) / 300.0f, 0, 1);
}

void keep_gravity() {
  const double r = static_cast<double>(flt.h) + con.rearth;
  // Inverse-square law; with an unusable height the last gravity is kept.
  if (r > 0 && std::isfinite(r)) wth.gravity = static_cast<float>(con.muearth / (r * r));
}

void speed_warnings() {
  if (pln.is_heli) return;
  // Vne and Vfe are in the unit of the airspeed indicator: knots for asi_units 2, otherwise miles
  // per hour, where 100 knots count as 115.
  const float v = pln.asi_units == 2 ? flt.kias : flt.kias * 1.15f;
  if (!flt.surface_lost && pln.Vne > 0 && v > 1.1f * pln.Vne && msc.warn_redline) {
    MACIBM_alert("You just busted the redline speed.", "I shall now remove a critical flying surface.",
                 "Enjoy the ride down.",
                 "(To avoid this occurrence again, you can fly more slowly or select the 'Warnings' item in the "
                 "'Settings' menu).",
                 0);
    flt.surface_lost = 1;
  }
  if (!flt.flap_damage && pln.Vfe > 0 && v > pln.Vfe && flt.flap_req > 0 && msc.warn_flaps) {
    MACIBM_alert("You just extended the flaps above Vfe.", "", "",
                 "(To avoid this occurrence again, you can fly right or go to the 'Warnings' item in the 'Settings' "
                 "menu.",
                 0);
    flt.flap_damage = 1;
  }
  // Retracting the flaps clears the damage, which also lets the warning come again. surface_lost
  // has no such reset here.
  if (flt.flap_req == 0) flt.flap_damage = 0;
}

// Moves a weather level one hundredth of the trend, now and then.
void trend_level(float* level, float del) {
  // del sets both the odds and the size of the step: at 1/3 about every third call moves the level
  // by 0.0033. A positive del lowers it.
  if (fltrand(0, 1) < std::fabs(del)) *level = fltlim(*level - 0.01f * del, 1, 5);
}

void weather_trend() {
  if (wth.trend == 4) return;
  if (wth.trend == 8) {
    // Trend 8 draws a new tendency every ten minutes, and also when the clock has been set back,
    // which would otherwise hold up the next draw.
    if (msc.time_total - evs.shift_time > 600 || msc.time_total < evs.shift_time) {
      evs.change_use = fallout(fltrand(1, 7), 3, 5);
      evs.shift_time = msc.time_total;
    }
  } else {
    evs.change_use = static_cast<float>(wth.trend);
  }
  // Maps 1..7 to -1..1, with 4 as no change. At 7 the tops sink and the base and visibility rise
  // by 0.2% a call.
  const float del = (evs.change_use - 4) / 3;
  if (wth.change_on[0]) {
    wth.cloud_tops *= (500 - del) / 500;
    wth.cloud_base *= (500 + del) / 500;
  }
  if (wth.change_on[1]) wth.visibility *= (500 + del) / 500;
  if (wth.change_on[2]) trend_level(&wth.storm_level, del);
  if (wth.change_on[3]) {
    trend_level(&wth.wind_level, del);
    assign_wind_tbl(0.05f);
  }
  if (wth.change_on[4]) trend_level(&wth.shear_level, del);
  limwx();
}

void rain_sound() {
  const int raining = !scn.abovetops && wth.temp_sl > 32 && wth.storm_level > 1 ? 1 : 0;
  // Acts only on a change, so that the looping sound is not started again each second.
  if (!evs.first_time_through && raining != evs.old_rain_stat) {
    raining ? play_buffer(SND_RAIN, 1) : stop_buffer(SND_RAIN);
  }
  evs.old_rain_stat = raining;
}

}  // namespace

// ---- the stations

void index_wx_stations() {
  wx_station_count = 0;
  // A last index of -1 gives an empty index. At most one entry is made per airport, so the array
  // cannot overflow.
  const int last = intlim(geo.apt_last, -1, APT_MAX - 1);
  for (int a = 0; a <= last; a++) {
    if (apt_type[a] != 1) continue;
    if (!latlon_in_region(apt_lat[a][0], apt_lon[a][0])) continue;
    wx_stations[wx_station_count++] = wx_station{station_key(apt_id[a]), a};
  }
  std::sort(wx_stations, wx_stations + wx_station_count, station_less);
  wx_indexed = true;
  wx_index_lat0 = geo.lat0;
  wx_index_lon0 = geo.lon0;
  wx_index_apt_last = geo.apt_last;
}

// Returns 1 only when a report was applied. If the file is refused, cannot be opened or names no
// station in the region, the weather and targets stay untouched.
int read_real_weather() {
  if (!index_is_current()) index_wx_stations();
  const std::string path = plat_find_path(std::string(app_path) + WX_FILE_NAME);
  std::filebuf file;
  if (!input_file_refusal(path).empty() || !file.open(path, std::ios::in | std::ios::binary)) return 0;
  // Starts from a clean slate; otherwise the best distance of the last reading could shut out all
  // reports of this one.
  wx_read = wx_reading{};
  read_wx_lines(file);
  file.close();
  if (!wx_read.matched) return 0;
  apply_report();
  return 1;
}

// ---- the cadences

void mod_evt() {
  record_path_point();
  storm_at_aircraft();
  radio_deviations();
  scn.blink++;
  if (scn.blink > 60) scn.blink = 0;
  step_rwy_flashers();
  surfaces_and_gear();
  wxcalc();
  if (usr.disk_on) dskoutproc();
  move_gear();
}

// The order carries effects forward within the same second: fuel is burnt and failures are drawn
// before engines, hydraulics and oil are worked out from them.
void mod_sec() {
  tick_radio_tuning();
  restart_rwy_flashers();
  // On the first pass the targets equal the present weather, so there is no drift toward unset
  // values. This must precede the reading, whose report may replace them.
  if (evs.first_time_through) {
    evs.vis_target = wth.visibility;
    evs.base_target = wth.cloud_base;
    evs.tops_target = wth.cloud_tops;
    evs.precip_target = wth.storm_level;
  }
  maybe_read_weather();
  drift_toward_real_weather();
  limwx();
  burn_fuel();
  accrete_ice();
  roll_failures();
  keep_engines_running();
  keep_hydraulics();
  keep_oil();
  if (wth.storm_level > 1 && wth.temp_sl > 32) start_strike();
  keep_gravity();
  speed_warnings();
  stick_forces_each_second();
  weather_trend();
  rain_sound();
  evs.first_time_through = 0;
}

void mod_semisec() {
  for (int p = 4; p <= 11; p++) {
    if (!have_this_part(p)) continue;
    // Grows from 1 with slats in to slat_effect with slats out: with an effect of 1.2 and slats
    // half out it is 1.1, raising a 15 degree stall angle to 16.5.
    flt.slat_fac[p] = interp(0, 1, 1, pln.slat_effect[p], flt.slat_now);
    flt.alpha_stall[p] = pln.alpha_max[p] * flt.slat_fac[p];
  }
  set_ground_effect();
}

void set_ground_effect() {
  const int first = pln.is_heli ? 0 : 4;
  const int last = pln.is_heli ? 0 : 9;
  for (int p = first; p <= last; p++) {
    if (!have_this_part(p) || !(pln.semilen[p] > 0)) continue;
    // Height of the part itself above the ground: its offsets from the aircraft's reference point
    // are turned by the pitch angle.
    const float above = flt.h + pln.zarm[p] * flt.costhe - pln.xarm[p] * flt.sinthe - geo.ground_h;
    // Height in semi-spans; the floor of 0.1 keeps the cube below from vanishing on the ground.
    const float g = lim(above / pln.semilen[p], 0.1f, 1e6f);
    const float s = sqr(8 * g);
    // At a quarter semi-span s is 4, so the induced drag factor is 0.8. High up it approaches 1.
    flt.ge_cdi[p] = s / (s + 1);
    const double cube = static_cast<double>(g) * g * g;
    // One semi-span up with aspect ratio 6, lift gains about 1.4%.
    flt.ge_cl[p] = pln.AR[p] > 0 ? static_cast<float>(1 + (std::pow(1 / cube + 1, 0.04) - 1) * 3 / pln.AR[p]) : 1.0f;
  }
}

int failme(int w) {
  if (!intrange(w, 0, FAIL_MODES - 1)) return 0;
  int r = 0;
  // In mode 2 with fail_mtbf 10 the odds are 1 in 600 a call; a value of 0 fails at once. Mode 3
  // fails on each call.
  switch (fal.fail_mode[w]) {
    case 2:
      // Once a second: a mean time of fail_mtbf minutes.
      r = fine_fraction() * 60.0 * fal.fail_mtbf[w] < 1.0 ? 1 : 0;
      break;
    case 3:
      r = 1;
      break;
    default:
      break;
  }
  if (r == 0) {
    const double chance = fal.fail_chance / 1000.0;
    // Both draws must succeed, so the chance is squared: fail_chance 10 means 0.01 twice, or 1 in
    // 10000 a call. It also applies to mode 2 when its own draw has missed.
    r = fine_fraction() < chance && fine_fraction() < chance ? 1 : 0;
  }
  return r;
}

// Gives 0..100. An aeroplane with vne_ratio_sqd at 1 gets 75; a helicopter at full rotor speed
// gets 50, or none with hydraulic controls.
int stick_spring_force() {
  float s;
  if (!pln.is_heli)
    s = 0.75f * flt.vne_ratio_sqd;
  else
    s = pln.ff_hydraulic ? 0.0f : 0.5f * sqr(omega_ratio(flt.eng_speed[0]));
  return trunc_int(lim(s * 100, 0, 100));
}

int stick_vibration(int* magnitude, int* frequency) {
  *magnitude = 0;
  *frequency = 0;
  if (pln.entype == ENGINE_JET) return 0;
  const float omega =
      pln.is_heli || engine_count() <= 1 ? flt.eng_speed[0] : (flt.eng_speed[0] + flt.eng_speed[1]) / 2;
  // At half speed this is 10, which becomes 15 for an aeroplane; even a stopped propeller leaves
  // it 10.
  int m = trunc_int(omega_ratio(omega) * 20);
  if (!pln.is_heli)
    m = m / 2 + 10;
  else if (pln.ff_hydraulic)
    m = 0;
  *magnitude = m;
  *frequency = trunc_int(omega / con.pim2);
  return 1;
}

void reset_event_state() {
  evs = eventstatestruct{};
  // Drops the station index too, so the next reading rebuilds it even for an unchanged region.
  wx_indexed = false;
  wx_station_count = 0;
}
