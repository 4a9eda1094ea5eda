// Window clicks, paints and closes, and the airport starts of the place windows.
#include "flight_path.h"
#include "windows.h"

#include <cstdio>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_pln.h"
#include "atc.h"
#include "data_output.h"
#include "fal.h"
#include "flt.h"
#include "fpl.h"
#include "grf.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "place_windows.h"
#include "chart_windows.h"
#include "controller.h"
#include "region.h"
#include "settings_windows.h"
#include "start_states.h"
#include "usr.h"
#include "wth.h"

// Window 0 is the main window: its plot is the panel. One line per window.
windowprocs window_procs[SIM_WINDOWS] = {
    {nullptr, panplot, 0},                                   // 0 main window
    {id_click, id_plot, 1},                                  // 1 airport by identifier
    {namclick, namplot, 1},                                  // 2 airport by name
    {[] { plt_nrt_click(0, CHART_AREA); }, [] { plt_nrt_plot(CHART_AREA, 0); }, 1},  // 3 area map
    {wrlclick, wrlplot, 0},                                  // 4 world map
    {[] { latclick(0); }, latplot, 0},                       // 5 latitude and longitude
    {nullptr, whrplot, 0},                                   // 6 where am I?
    {gidclick, gidplot, 1},                                  // 7 identifier lookup
    {datclick, datplot, 0},                                  // 8 data output
    {[] { timclick(0); }, timplot, 0},                       // 9 time of day
    {[] { spaclick(0); }, spaplot, 0},                       // 10 weather: space
    {atmclick, atmplot, 0},                                  // 11 weather: atmosphere
    {[] { gndclick(0); }, gndplot, 0},                       // 12 weather: ground
    {[] { watclick(0); }, watplot, 0},                       // 13 weather: water
    {fltclick, fltplot, 1},                                  // 14 flight mode
    {joyclick, joyplot, 1},                                  // 15 joystick
    {[] { fueclick(0); }, fueplot, 0},                       // 16 fuel
    {[] { wgtclick(0); }, wgtplot, 0},                       // 17 weights
    {relclick, relplot, 0},                                  // 18 realistic reliability
    {insclick, insplot, 1},                                  // 19 instrument reliability
    {eqpclick, eqpplot, 1},                                  // 20 equipment reliability
    {sndclick, sndplot, 0},                                  // 21 sound
    {wrnclick, wrnplot, 0},                                  // 22 warnings
    {grfclick, grfplot, 1},                                  // 23 graphics output
    {nullptr, plot_path_window, 0},                          // 24 3-D flight path
    {nullptr, isoplot, 0},                                   // 25 isometric region
    {[] { plt_nrt_click(0, CHART_AIRPORT); }, [] { plt_nrt_plot(CHART_AIRPORT, 0); }, 1},  // 26 airport chart
    {plnclick, plnplot, 1},                                  // 27 flight plan
};

namespace {

// Runs when the fuel or the weights window (16 or 17) closes. It only warns: neither weight nor
// fuel is changed, and a weight exactly equal to m_max passes without an alert.
void check_weight() {
  if (flt.weight > pln.m_max)
    MACIBM_alert("Your total weight is above the maximum allowable weight for the airplane!",
                 "You will be breaking several Federal Aviation Regulations by flying this thing!",
                 "You SHOULD reduce your fuel or fixed load.", "", 0);
}

// Takes the last airport matching dest_id, whereas gotofield takes the first. When nothing matches
// it returns before any assignment, so the previous dest_apt, the vectoring state and the filed
// flag all stay as they were.
void flight_plan_closed() {
  const int found = find_airport_by_id(fpl.dest_id, geo.apt_last, id_match::last);
  if (found < 0) {
    say_own("I am unable to find an airport with that identifier. You will need to file to an airport that I "
            "have in my computer.");
    return;
  }
  atc.dest_apt = found;
  // The dialogue carries on in its state; radar vectors give way to the new plan.
  atc.vectoring = 0;
  // A plan that is already open counts as amended and keeps its flags; otherwise closing the
  // window is what files it.
  if (fpl.opened) {
    say_own("flight plan amended as requested.");
  } else {
    fpl.filed = 1;
    fpl.opened = 0;
  }
}

}  // namespace

// Starts at 1 because window 0, the main window, must not count: handlewindowclick and
// repeat_held_click use the answer to decide whether the panel may take the mouse.
int winsup() {
  for (int index = 1; index < SIM_WINDOWS; index++)
    if (mnw.up[index]) return 1;
  return 0;
}

// While any window is up, a press on the main window is dropped, so the panel can't be operated
// behind an open window. With none up, the press goes to the panel whatever the index.
void handlewindowclick(int index) {
  msc.skip_timing = 1;
  // Recorded before any return below, because repeat_held_click later looks here for the window
  // whose click it should repeat. An index outside the table is stored too; that function does its
  // own range check.
  mnw.dragging_index = index;
  if (winsup()) {
    if (index == 0 || index >= SIM_WINDOWS) return;
    MACIBM_startwind(index, 1);
    if (window_procs[index].click) window_procs[index].click();
    return;
  }
  panclick(msc.mx, msc.my);
  enginecondrag(msc.mx, msc.my);
}

void updatewin(int index) {
  msc.skip_timing = 1;
  if (index >= 0 && index < SIM_WINDOWS && window_procs[index].plot) window_procs[index].plot();
}

// Nothing repeats until hold_time is above 0.5, so a short press acts once, through
// handlewindowclick alone.
void repeat_held_click() {
  if (!msc.mousedown || msc.hold_time <= 0.5f) return;
  const int index = mnw.dragging_index;
  if (index < 0 || index >= SIM_WINDOWS) return;
  // A window closed under the held button repeats nothing, and the hold ends with it.
  if (index != 0 && !mnw.up[index]) {
    msc.mousedown = 0;
    return;
  }
  // The panel repeats under the same condition as a first press, that no window is up; the repeats
  // field of entry 0 isn't consulted. Only panclick is repeated here, not enginecondrag.
  if (index == 0) {
    if (!winsup()) panclick(msc.mx, msc.my);
  } else if (window_procs[index].repeats && window_procs[index].click) {
    window_procs[index].click();
  }
}

// Settings that need work beyond the window's own edits are applied here, on closing. A window
// without a case needs nothing further and falls to the default.
void process_zap(int index) {
  switch (index) {
    case 1: gotofield(msc.apt_id_entry, 0); break;
    case 2:
      // region_around doesn't check its index, so a start_apt outside the table has to be stopped
      // here, before apt_lat and apt_lon are read with it.
      if (msc.start_apt < 0 || msc.start_apt >= APT_MAX) break;
      region_around(msc.start_apt);
      msc.start_kind = START_KIND_RUNWAY;
      load_region();
      set_fltvars(START_AIRPORT);
      break;
    case 4: set_palette_for_conditions(0); break;
    case 5:
      // The result, 1 when the aircraft moved and 0 when no airport was found, is handed on so
      // that the closing step can tell the two apart.
      latlon_window_closed(set_up_env_with_request_latlon());
      break;
    case 8:
      set_rlt_grf_choices();
      cleargraph();
      break;
    case 11:
      // Every close of window 11 draws the whole map afresh, even if no setting changed. Each cell
      // compares its own draw from 0 to 0.99 with therm_cover: a cover of 1 fills every cell, as
      // no draw reaches it, and a cover of 0 leaves every cell at 0.
      for (auto& column : wth.thermal_map)
        for (int& cell : column) cell = fltrand(0, 0.99f) < wth.therm_cover ? 1 : 0;
      break;
    case 16:
    case 17: check_weight(); break;
    case 19:
      // Windows 19 and 20 divide the failure items between them: 0 to 8 here, 9 to FAIL_ITEMS - 1
      // below. Closing either sets its own share back to working and leaves the other's alone.
      for (int item = 0; item <= 8; item++) fal.works[item] = 1;
      break;
    case 20:
      for (int item = 9; item < FAIL_ITEMS; item++) fal.works[item] = 1;
      for (float& t : usr.gear_time) t = 0;
      break;
    case 24: stop_movie(); break;
    case 27: flight_plan_closed(); break;
    default: break;
  }
}

// Any type other than 1 searches the navaids. *index is written only after a match, so a caller
// may preset it and keep that value on failure.
int get_index_from_id(const char* id_req, int type, int maxdim, int* index) {
  const int found = type == 1 ? find_airport_by_id(id_req, maxdim, id_match::first)
                              : find_navaid_by_id(id_req, maxdim, id_match::first);
  if (found < 0) return 0;
  *index = found;
  return 1;
}

// The lookup goes into a local, so an unknown identifier leaves start_apt, the region and the
// aircraft untouched. On success the order matters: the origin and the start choices are set
// first, then the region is loaded, and the aircraft is placed last.
void gotofield(const char* apt_id_req, int rway_sel) {
  int found = msc.start_apt;
  if (!get_index_from_id(apt_id_req, 1, geo.apt_last, &found)) {
    MACIBM_alert("I could not find an airport with this ID anywhere in the country!",
                 "Small airports (with a NUMBER for the first digit) are not simulated.",
                 "There are still over 3,100 airports simulated by Aviotra.", "", 0);
    return;
  }
  msc.start_apt = found;
  region_around(found);
  msc.start_kind = START_KIND_RUNWAY;
  msc.start_end = rway_sel;
  load_region();
  set_fltvars(START_AIRPORT);
}

namespace {
// The region spans 2 degrees of latitude and 3 of longitude, so stepping back 1 and 1.5 puts the
// airport within half a degree of its centre. An airport at 40.3, -75.2 gives 39.3 and -76.7,
// rounded to 39 and -77: a region of 39..41 by -77..-74. A bare cast would cut -76.7 to -76 and
// shift it.
int region_lat0_around(int apt) { return static_cast<int>(round(apt_lat[apt][0] - 1.0f)); }
int region_lon0_around(int apt) { return static_cast<int>(round(apt_lon[apt][0] - 1.5f)); }
}  // namespace

// Moves only the origin; the caller must follow with load_region to get the matching terrain.
void region_around(int apt) {
  geo.lat0 = region_lat0_around(apt);
  geo.lon0 = region_lon0_around(apt);
}

// The range check comes first and short-circuits, so the tables aren't read with a bad index.
// Exact comparison works because region_around sets its whole degrees through the same two
// helpers.
int region_is_around(int apt) {
  return intrange(apt, 0, APT_MAX - 1) && geo.lat0 == region_lat0_around(apt) && geo.lon0 == region_lon0_around(apt);
}

int region_origin_around(int apt, int* lat0, int* lon0) {
  if (!intrange(apt, 0, APT_MAX - 1)) return 0;
  *lat0 = region_lat0_around(apt);
  *lon0 = region_lon0_around(apt);
  return 1;
}

// Compares plain differences in degrees, so a degree of longitude weighs as much as one of
// latitude. On a tie the lower index stays, because a later airport must be strictly nearer.
int nearest_airport(float lat, float lon, int (*also)(int)) {
  float best = 9.9e9f;
  int nearest = -1;
  for (int a = 0; a <= geo.apt_last && a < APT_MAX; a++) {
    // The type is tested before `also` is called, so the callback only sees airports of type 1.
    if (apt_type[a] != 1 || (also && !also(a))) continue;
    const float d = pythag(apt_lat[a][0] - lat, apt_lon[a][0] - lon);
    if (d < best) {
      best = d;
      nearest = a;
    }
  }
  return nearest;
}

// On entry geo.lat0 and geo.lon0 already hold the requested origin. For 40, -75 the search starts
// from the centre 41, -73.5; if the nearest airport lies at latitude 42.3, outside 40..42, the
// origin moves to round(41.3) = 41 before loading.
int set_up_env_with_request_latlon() {
  const int nearest =
      nearest_airport(static_cast<float>(geo.lat0) + 1.0f, static_cast<float>(geo.lon0) + 1.5f);
  if (nearest < 0) {
    MACIBM_alert("There is no airport loaded to go to.", "The aircraft stays where it is.", "", "", 0);
    return 0;
  }
  msc.start_kind = START_KIND_RUNWAY;
  msc.start_apt = nearest;
  // An airport outside the asked-for region takes the region with it, so the aircraft starts on
  // loaded terrain.
  if (!fltrange(apt_lat[nearest][0], static_cast<float>(geo.lat0), static_cast<float>(geo.lat0 + 2)) ||
      !fltrange(apt_lon[nearest][0], static_cast<float>(geo.lon0), static_cast<float>(geo.lon0 + 3)))
    region_around(nearest);
  load_region();
  set_fltvars(START_AIRPORT);
  return 1;
}
