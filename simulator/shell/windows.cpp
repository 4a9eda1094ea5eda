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
#include "fal.h"
#include "flt.h"
#include "fpl.h"
#include "grf.h"
#include "initgen.h"
#include "msc.h"
#include "panel.h"
#include "panel_calls.h"
#include "region.h"
#include "start_states.h"
#include "usr.h"
#include "wth.h"

// Window 0 is the main window: its plot is the panel.
windowprocs window_procs[SIM_WINDOWS] = {{nullptr, panplot, 0}};
// The initialiser is run for its side effect: it stores the path window's entry in the table at
// program start. The null click and the 0 for repeats mean that clicks and held buttons do nothing
// in that window.
[[maybe_unused]] const bool path_window_entry = (window_procs[PATH_WINDOW] = {nullptr, plot_path_window, 0}, true);

namespace {

// This only warns; the weight is left as it is.
void check_weight() {
  if (flt.weight > pln.m_max)
    MACIBM_alert("Your total weight is above the maximum allowable weight for the airplane!",
                 "You will be breaking several Federal Aviation Regulations by flying this thing!",
                 "You SHOULD reduce your fuel or fixed load.", "", 0);
}

void region_around(int apt) {
  geo.lat0 = round(apt_lat[apt][0] - 1.0f);
  geo.lon0 = round(apt_lon[apt][0] - 1.5f);
}

// Looks up the destination typed into the plan. An unknown identifier gets a spoken refusal and
// leaves the previous destination in force. A known one either amends a plan already opened or
// files a new one.
void flight_plan_closed() {
  int found = -1;
  // The scan does not stop at a match, so the last airport with this identifier wins.
  for (int a = 0; a <= geo.apt_last && a < APT_MAX; a++)
    if (std::strncmp(apt_id[a], fpl.dest_id, 4) == 0) found = a;
  char text[ATC_TEXT_LEN];
  if (found < 0) {
    start_command_string(text, 1);
    std::strncat(text,
                 "I am unable to find an airport with that identifier. You will need to file to an airport that I "
                 "have in my computer.",
                 sizeof text - std::strlen(text) - 1);
    speakstring(text);
    return;
  }
  atc.dest_apt = found;
  // A new destination starts the IFR sequence over, for an amended plan too.
  atc.ifr_state = 0;
  if (fpl.opened) {
    start_command_string(text, 1);
    std::strncat(text, "flight plan amended as requested.", sizeof text - std::strlen(text) - 1);
    speakstring(text);
  } else {
    fpl.filed = 1;
    fpl.opened = 0;
  }
}

}  // namespace

int winsup() {
  // Window 0, the main one, is not counted.
  for (int index = 1; index < SIM_WINDOWS; index++)
    if (mnw.up[index]) return 1;
  return 0;
}

void handlewindowclick(int index) {
  msc.skip_timing = 1;
  // Remembered before any test, because repeat_held_click uses it to decide which window a held
  // button belongs to.
  mnw.dragging_index = index;
  if (winsup()) {
    // While another window is up, clicks on the main window are ignored and the panel controls
    // stay untouched.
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

void repeat_held_click() {
  // A press must last beyond 0.5 before it repeats, so an ordinary click acts once.
  if (!msc.mousedown || msc.hold_time <= 0.5f) return;
  const int index = mnw.dragging_index;
  if (index < 0 || index >= SIM_WINDOWS) return;
  // A window closed under the held button repeats nothing, and the hold ends with it.
  if (index != 0 && !mnw.up[index]) {
    msc.mousedown = 0;
    return;
  }
  if (index == 0) {
    // The panel repeats only with no other window up, the same rule as for the first click.
    if (!winsup()) panclick(msc.mx, msc.my);
  } else if (window_procs[index].repeats && window_procs[index].click) {
    window_procs[index].click();
  }
}

// Carries out what a window was for once it closes, chosen by window number. Numbers without a
// case need no action.
void process_zap(int index) {
  switch (index) {
    case 1: gotofield(msc.apt_id_entry, 0); break;
    case 2:
      // Without a valid airport index the start is skipped, since region_around would read outside
      // the airport tables.
      if (msc.start_apt < 0 || msc.start_apt >= APT_MAX) break;
      // The order matters: the region's corner is set first, load_region then works on it, and the
      // aircraft is placed last.
      region_around(msc.start_apt);
      msc.start_kind = START_KIND_RUNWAY;
      load_region();
      set_fltvars(START_AIRPORT);
      break;
    case 4: set_palette_for_conditions(0); break;
    case 5: set_up_env_with_request_latlon(); break;
    case 8:
      set_rlt_grf_choices();
      break;
    case 11:
      // Each cell is drawn separately, so therm_cover is met only on average. The draw stops at
      // 0.99, so a cover of 1 marks every cell and a cover of 0 marks none.
      for (auto& column : wth.thermal_map)
        for (int& cell : column) cell = fltrand(0, 0.99f) < wth.therm_cover ? 1 : 0;
      break;
    case 16:
    case 17: check_weight(); break;
    case 19:
      // Items 0 to 8 belong to this window and the rest to window 20, so closing one leaves the
      // other's items alone.
      for (int item = 0; item <= 8; item++) fal.works[item] = 1;
      break;
    case 20:
      for (int item = 9; item < FAIL_ITEMS; item++) fal.works[item] = 1;
      // A time of 0 is already past, so no leg is left waiting to follow the gear handle.
      for (float& t : usr.gear_time) t = 0;
      break;
    case 24: stop_movie(); break;
    case 27: flight_plan_closed(); break;
    default: break;
  }
}

// Finds the first entry whose first four characters match, among airports for type 1 and navaids
// otherwise. maxdim is the last index to try, not a count, and is capped at the table's end. On
// failure *index keeps its old value.
int get_index_from_id(const char* id_req, int type, int maxdim, int* index) {
  const int limit = type == 1 ? APT_MAX - 1 : NAV_MAX - 1;
  for (int n = 0; n <= maxdim && n <= limit; n++) {
    const char* id = type == 1 ? apt_id[n] : nav_id[n];
    if (std::strncmp(id, id_req, 4) == 0) {
      *index = n;
      return 1;
    }
  }
  return 0;
}

// An unknown identifier only raises the alert; start airport, region and aircraft stay unchanged.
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

// Keeps the region corner already in geo and starts at the airport nearest to its centre, unlike
// gotofield, which moves the region to suit the airport.
void set_up_env_with_request_latlon() {
  msc.start_kind = START_KIND_RUNWAY;
  const float lat = static_cast<float>(geo.lat0) + 1.0f, lon = static_cast<float>(geo.lon0) + 1.5f;
  float best = 9.9e9f;
  int nearest = -1;
  for (int a = 0; a <= geo.apt_last && a < APT_MAX; a++) {
    // Only airports of type 1 are considered.
    if (apt_type[a] != 1) continue;
    const float d = pythag(apt_lat[a][0] - lat, apt_lon[a][0] - lon);
    // The strict comparison keeps the earlier airport when two are equally near.
    if (d < best) {
      best = d;
      nearest = a;
    }
  }
  // With no airport at all the aircraft stays where it is.
  if (nearest < 0) return;
  msc.start_apt = nearest;
  load_region();
  set_fltvars(START_AIRPORT);
}
