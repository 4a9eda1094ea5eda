#include "start_states.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "atc.h"
#include "aut.h"
#include "bodies_gear.h"
#include "controls.h"
#include "events.h"
#include "fal.h"
#include "flight_step.h"
#include "flt.h"
#include "fpl.h"
#include "initgen.h"
#include "jets.h"
#include "local_airport.h"
#include "local_coords.h"
#include "msc.h"
#include "plat_haptic.h"
#include "pnl.h"
#include "region.h"
#include "shell.h"
#include "shp.h"
#include "traffic.h"
#include "usr.h"
#include "wth.h"

namespace {

// Distances of the final-approach starts from the threshold (nm) and their path angle (deg).
constexpr float VFR_FINAL_NM = 1.5f;
constexpr float ILS_FINAL_NM = 9.0f;
constexpr float FINAL_PATH_DEG = 3.0f;
// An approach start never comes closer to the ground than this (ft).
constexpr float APPROACH_CLEARANCE_FT = 500.0f;
// Ship approaches: distance (nm) for helicopters and airplanes, and the path angle (deg).
constexpr float SHIP_APP_NM_HELI = 1.0f;
constexpr float SHIP_APP_NM = 2.0f;
constexpr double SHIP_PATH_DEG = 3.5;
// The carrier's flight deck above the water (m).
constexpr float CARRIER_DECK = 21.0f;
// Approach speed as a multiple of the reference stall speed.
constexpr float APPROACH_SPEED = 1.2f;
constexpr int VIEW_FORWARDS = 601;
constexpr int SETTINGS_WINDOW_LAST = 27;

double sin_deg(double a) { return std::sin(a * con.degtorad); }

// The runway start's airport: the chosen one, or the first of the database when the choice
// names no airport.
int start_airport() {
  if (intrange(msc.start_apt, 0, geo.apt_last) && apt_type[msc.start_apt] == 1) return msc.start_apt;
  MACIBM_alert("The start airport is not in the airport database.", "Starting at the first airport instead.", "",
               "", 0);
  msc.start_apt = 0;
  return 0;
}

void start_at_airport() {
  if (msc.start_kind != START_KIND_VFR && msc.start_kind != START_KIND_ILS) msc.start_kind = START_KIND_RUNWAY;
  // An aircraft with nothing to stand on starts in the air.
  if (msc.start_kind == START_KIND_RUNWAY && pln.gearEQ != 1 && pln.skidEQ != 1) msc.start_kind = START_KIND_VFR;
  if (!intrange(msc.start_end, 0, 5)) {
    MACIBM_alert("rway_sel out of range!", "Starting from the first runway end instead.", "", "", 0);
    msc.start_end = 0;
  }
  if (geo.apt_last < 0) {
    MACIBM_alert("There is no airport in the airport database to start at.", "", "", "", 0);
    return;
  }
  const int n = start_airport();
  int r = msc.start_end / 2;
  const bool backwards = msc.start_end % 2 == 1;
  if (apt_len[n][r] < 1) r = 0;

  // From the runway's centre point to the threshold the start looks down.
  const int hdg = apt_hdng[n][r];
  const float half_len = apt_len[n][r] / 2.0f;
  const float sign = backwards ? 1.0f : -1.0f;
  const float dx = sign * isin(hdg) * half_len;
  const float dy = sign * icos(hdg) * half_len;
  const float hdg_offset = backwards ? 180.0f : 0.0f;

  flt.loc_x = x_with_latlon(apt_lat[n][r], apt_lon[n][r]) + dx;
  flt.loc_y = y_with_lat(apt_lat[n][r]) + dy;
  flt.loc_z = apt_z[n];
  flt.psi = fltwrap(hdg + hdg_offset, 0, 360);
  msc.rwy_eye_x = static_cast<float>(flt.loc_x) + 2.0f;
  msc.rwy_eye_z = static_cast<float>(flt.loc_y) + 2.0f;
  msc.rwy_eye_y = static_cast<float>(flt.loc_z) + 2.0f;

  if (msc.start_kind == START_KIND_RUNWAY) {
    flt.the = pln.the_eqlbm;
    flt.loc_z += pln.h_eqlbm;
    flt.v = 0.1f;
    initpower(GROUND_START_POWER);
    setgear(1);
    return;
  }

  const float d = (msc.start_kind == START_KIND_VFR ? VFR_FINAL_NM : ILS_FINAL_NM) * con.nmtomtrs;
  const int psi_whole = static_cast<int>(flt.psi);
  flt.loc_x -= isin(psi_whole) * d;
  flt.loc_y -= icos(psi_whole) * d;
  flt.loc_z += sin_deg(FINAL_PATH_DEG) * d;
  float ground = 0;
  int i = 0, j = 0, t = 0;
  find_local_h(static_cast<float>(flt.loc_x), static_cast<float>(flt.loc_y), &ground, &i, &j, &t);
  const float clearance = APPROACH_CLEARANCE_FT * con.fttomtrs;
  if (ground + clearance > flt.loc_z) {
    MACIBM_alert(
        "Starting off on a nice 3 degree glideslope to this runway would put you dangerously close to rising "
        "terrain.",
        "I will therefore start you off on a steeper glideslope to the field.",
        "This approach is likely to be challenging... remember to keep adequate terrain clearance!", "", 0);
    flt.loc_z = ground + clearance;
  }
  flt.the = 0;
  flt.v = APPROACH_SPEED * msc.vref;
  initpower(0.5f);
  setgear(0);
}

void take_situation_start() {
  flt.loc_x = usr.sit_x;
  flt.loc_y = usr.sit_z;
  flt.loc_z = usr.sit_y;
  flt.psi = fltwrap(usr.sit_psi, 0, 360);
  flt.v = usr.sit_v;
  flt.the = 0;
}

terrain_under terrain_under_aircraft() { return terrain_under_point(flt.loc_x, flt.loc_y); }

// The way a start set down on the ground moves: along the ground under it, rising or falling as it
// does along the heading, whatever the pitch it rests at; else along the pitch, as a start in the
// air flies off.
struct start_path {
  bool along_ground = false;
  rest_along_terrain rest{};  // where it was set down: the ground's pitch, rise and the load's shares
};
start_path path_of_start;

void move_along_ground(const rest_along_terrain& rest) {
  path_of_start = {true, rest};
}

}  // namespace

namespace {

// A situation saved at rest on the ground holds no attitude: one no higher than this (m) above
// its rest there is laid along the terrain at the height it was saved at, or at its rest where it
// lies lower. Higher it was flying, and flies on as it was.
constexpr float SITUATION_AT_REST_ABOVE = 0.5f;

void start_at_position() {
  take_situation_start();
  initpower(flt.v > msc.vref ? 0.5f : GROUND_START_POWER);
  setgear(flt.v < msc.vref ? 1 : 0);
  if (flt.v >= msc.vref) return;
  const terrain_under under = terrain_under_aircraft();
  if (under.afloat()) return;
  const rest_along_terrain rest = rest_on_terrain(under, flt.loc_x, flt.loc_y, flt.psi);
  if (flt.loc_z > rest.height + SITUATION_AT_REST_ABOVE) return;
  move_along_ground(rest);
  // On level ground the situation loads level, at the height it was saved at, as it always has.
  if (rest.ground_pitch == 0 && rest.phi == 0) return;
  flt.the = rest.the;
  flt.phi = rest.phi;
  flt.loc_z = std::max(flt.loc_z, rest.height);
}

void start_over_beacon() {
  take_situation_start();
  initpower(0.5f);
  setgear(0);
  const terrain_under under = terrain_under_aircraft();
  if (under.height > flt.loc_z) {
    // Below the ground: on it instead, at rest, laid along it; afloat on water, at the height and
    // pitch it rests at on level ground, its bottoms at the surface, from where it settles to its
    // waterline: its reference at the surface would put its floats a metre and more under water,
    // and the water would throw it up out of them.
    initpower(GROUND_START_POWER);
    setgear(1);
    if (under.afloat()) {
      flt.loc_z = under.height + pln.h_eqlbm;
      flt.the = pln.the_eqlbm;
      return;
    }
    const rest_along_terrain rest = rest_on_terrain(under, flt.loc_x, flt.loc_y, flt.psi);
    move_along_ground(rest);
    flt.loc_z = rest.height;
    flt.the = rest.the;
    flt.phi = rest.phi;
  }
}

void start_at_ship(int type_start, float sx, float sy, float sz) {
  if (type_start == START_CATAPULT) {
    flt.loc_x = sx + shp.cat_x;
    flt.psi = fltwrap(shp.cat_psi, 0, 360);
    initpower(0.5f);
    flt.loc_y = sy + shp.cat_y;
    flt.the = 0;
    setgear(1);
    flt.loc_z = sz + pln.h_eqlbm + CARRIER_DECK;
    flt.v = 0.01f;
    flt.cat_state = CAT_HELD;
    return;
  }
  // From the south along the landing direction: the frigate's pad takes any, the carrier's deck
  // its angled deck.
  const float d = (pln.is_heli ? SHIP_APP_NM_HELI : SHIP_APP_NM) * con.nmtomtrs;
  const int a = type_start == START_FRIGATE_APP ? 0 : static_cast<int>(shp.land_psi);
  flt.loc_x = sx - isin(a) * d;
  flt.psi = fltwrap(static_cast<float>(a), 0, 360);
  initpower(0.2f);
  flt.loc_y = sy - icos(a) * d;
  flt.the = 0;
  setgear(0);
  flt.loc_z = sz + std::sin(SHIP_PATH_DEG * con.degtorad) * d;
  flt.v = APPROACH_SPEED * msc.vref;
}

bool is_ship_start(int type_start) {
  return type_start == START_FRIGATE_APP || type_start == START_CARRIER_APP || type_start == START_CATAPULT;
}

void reset_flight_state() {
  flt.flap_damage = 0;
  flt.surface_lost = 0;
  flt.kias = 0;

  handlemenu(VIEW_FORWARDS);
  for (int index = 1; index <= SETTINGS_WINDOW_LAST; index++) MACIBM_killwind(index);

  const int psi_whole = round(flt.psi), the_whole = round(flt.the);
  if (path_of_start.along_ground) {
    // Rolling on the ground it rolls along it, at its speed, however it is pitched on its gear.
    const float pitch = path_of_start.rest.ground_pitch * con.degtorad;
    const float along = std::cos(pitch) * flt.v;
    flt.vx = isin(psi_whole) * along;
    flt.vy = icos(psi_whole) * along;
    flt.vz = std::sin(pitch) * flt.v;
  } else {
    flt.vx = isin(psi_whole) * flt.v;
    flt.vy = icos(psi_whole) * flt.v;
    flt.vz = isin(the_whole) * flt.v;
  }

  flt.h = static_cast<float>(flt.loc_z);
  flt.psi_int = static_cast<int>(flt.psi);
  geo.ground_h = -999.0f;
  flt.the180 = fltwrap(flt.the, -180, 180);
  flt.psi180 = fltwrap(flt.psi, -180, 180);
  flt.phi180 = fltwrap(flt.phi, -180, 180);

  msc.frame_ctr = 0;
  msc.tenth_ctr = 0;
  flt.cable_caught = 0;
  flt.F_axil_aero = flt.F_side_aero = flt.F_nrml_aero = 0;
  flt.F_axil_gear = flt.F_side_gear = flt.F_vert_gear = 0;
  flt.M = flt.N = flt.L = 0;
  flt.P = flt.Q = flt.R = 0;
  flt.Prad = flt.Qrad = flt.Rrad = 0;
  flt.alpha = flt.beta = 0;
  flt.vu = 0;
  flt.tas = 0;
  flt.qbar = 0;
  flt.vne_ratio_sqd = 0;
  flt.Pdot = flt.Qdot = flt.Rdot = 0;
  flt.hpath = flt.psi;
  flt.vpath = 0;
  flt.sinthe = static_cast<float>(sin_deg(flt.the180));
  flt.costhe = static_cast<float>(std::cos(flt.the180 * con.degtorad));
  flt.sinpsi = static_cast<float>(sin_deg(flt.psi180));
  flt.cospsi = static_cast<float>(std::cos(flt.psi180 * con.degtorad));
  flt.sinphi = static_cast<float>(sin_deg(flt.phi180));
  flt.cosphi = static_cast<float>(std::cos(flt.phi180 * con.degtorad));
  // No angle of attack, sideslip or climb yet: the first force build-up reads these before the
  // first integration derives them.
  flt.sinalpha = flt.sinbeta = flt.sinvpath = flt.sinvpath_air = 0;
  flt.cosalpha = flt.cosbeta = flt.cosvpath = flt.cosvpath_air = 1;
  flt.hpath_air = flt.hpath;
  flt.sinhpath = flt.sinhpath_air = flt.sinpsi;
  flt.coshpath = flt.coshpath_air = flt.cospsi;
  flt.sinphi_path = flt.sinphi;
  flt.cosphi_path = flt.cosphi;

  flt.stab_trim = 0;
  flt.slat_now = flt.slat_cmd = 0;
  flt.speedbrake = 0;
  flt.sweep_now = flt.sweep_cmd = pln.autosweepEQ ? 1.0f : 0.0f;
  flt.flap_detent = flt.flap_req = 0;
  flt.ail_trim = 0;
  flt.rud_trim = 0;

  if (pln.vectEQ == 1 && !pln.is_heli) {
    flt.vect_cmd = 0;
    for (int e = 0; e < PLN_PROPS; e++) {
      pln.vertcant[e] = 0;
      pln.sin_vertcant[e] = 0;
      pln.cos_vertcant[e] = 1;
    }
  }
}

void reset_levers() {
  pnl.han_slat = 463;
  pnl.han_sbrk = 463;
  pnl.han_sweep = 460;
  pnl.han_vect = 446;
  pnl.han_flap = 446;
  if (pln.collectEQ) {
    pnl.han_thro[0] = static_cast<int>(interp(pln.maxpitch[0], 563, pln.minpitch[0], 515, flt.prop_pitch[0]));
  } else {
    const float reverse_end = pln.revthrustEQ == 1 ? -0.33f : 0.0f;
    for (int e = 0; e < FLT_ENGINES; e++)
      pnl.han_thro[e] = static_cast<int>(interp(reverse_end, 563, 1, 515, flt.throttle_req[e]));
  }
  for (int e = 0; e < FLT_ENGINES; e++) pnl.han_prop[e] = pnl.han_mixt[e] = 515;
}

void reset_systems() {
  for (int& w : fal.works) w = 1;

  atc.list_shown = 0;
  atc.page = 5;
  atc.vectoring = 0;
  atc.msg_until = 0;
  atc.ifr_state = 1;
  atc.checkin = 0;
  fpl.filed = 0;
  fpl.opened = 0;

  con.VIEW_loc_x = static_cast<float>(flt.loc_x);
  con.VIEW_loc_y = static_cast<float>(flt.loc_y);
  con.VIEW_loc_z = static_cast<float>(flt.loc_z);

  msc.paused = 0;
  pnl.efis_redraw = 1;
  pnl.map_redraw = 1;
  pnl.ecam_page = 4;
  pnl.gps_redraw = 1;
  aut.hdg = aut.nav1 = aut.nav2 = 0;
  aut.alt = aut.vvi = aut.gls = 0;
  aut.spd = 0;

  clear_path();
  flt.jato_left = pln.jatodur;

  pnl.jato_on = 0;
  msc.frames_per_tenth = 1;
  msc.skip_timing = 1;
  msc.mousedown = 0;
  pnl.chute_on = 0;
  pnl.hook_on = 0;
  msc.ice = 0;
  usr.adi_adjust = 0;

  for (float& age : wth.ring_time) age = -1.0f;  // the stormscope shows no old strikes
  pnl.gps_changed = 1;  // the GPS course starts from here
  pnl.efis_wx = pnl.efis_tcas = 1;
}

}  // namespace

int find_nearest_ship(int type_start, float* x, float* y, float* z) {
  float best = 9.9e9f;
  int found = 0;
  // A ship's point lies between a cell's corner and the opposite one, so the last row and
  // column of points hold no cell.
  for (int i = 0; i < REGION_NI - 1; i++)
    for (int j = 0; j < REGION_NJ - 1; j++) {
      const int has = type_start == START_FRIGATE_APP ? grid_boat[i][j] : grid_carrier[i][j];
      if (!has) continue;
      const float px = 0.5f * (grid_x[i][j] + grid_x[i + 1][j + 1]);
      const float py = 0.5f * (grid_z[i][j] + grid_z[i + 1][j + 1]);
      const float pz = 0.5f * (grid_y[i][j] + grid_y[i + 1][j + 1]);
      const float dist = pythag(px - static_cast<float>(flt.loc_x), py - static_cast<float>(flt.loc_y));
      if (dist < best) {
        best = dist;
        *x = px;
        *y = py;
        *z = pz;
        found = 1;
      }
    }
  return found;
}

void initpower(float pwr) {
  const int engines = intlim(pln.numen, 0, FLT_ENGINES);
  for (int e = 0; e < engines; e++) {
    flt.throttle_req[e] = pwr;
    flt.throttle[e] = pwr;
    flt.prop_cmd[e] = pln.omegamax;
    flt.mixture[e] = 1.0f;
    flt.eng_speed[e] = pln.is_heli ? pln.omegamax : pln.omegamin + (pln.omegamax - pln.omegamin) * std::sqrt(pwr);
    flt.MP[e] = 20 * pwr + 10;
    flt.N1[e] = 60 * pwr + 40;
    flt.fuel_flow[e] = 0;
    flt.egt_shown[e] = pwr;
    flt.spool[e] = jet_spool_for(pwr);  // a jet already settled at that throttle
    if (pwr < 0.1f) {
      flt.eng_speed[e] = 1.0f;
      flt.N1[e] = 0;
      flt.spool[e] = 0;
    }
    flt.prop_pitch[e] = interp(0, pln.minpitch[e], 1, pln.maxpitch[e], flt.throttle[e]);
  }
  // Every disc, a helicopter's tail rotor among them, starts without the last flight's wash.
  for (int e = 0; e < FLT_ENGINES; e++) {
    flt.thrust[e] = 0;
    flt.propwash[e] = 10.0f;
    for (int ring = 0; ring < FLT_ELS; ring++) {
      flt.ring_thrust[e][ring] = 0;
      flt.ring_wash[e][ring] = 10.0f;
    }
    flt.torque[e] = 0;
  }
}

void setgear(int setting) {
  usr.gear_handle = pln.retractEQ == 1 ? setting : 1;
  for (int& leg : usr.gear_down) leg = usr.gear_handle;
  usr.brakes = setting ? 1.0f : 0.0f;
}

void set_fltvars(int type_start) {
  float sx = 0, sy = 0, sz = 0;
  if (is_ship_start(type_start) && !find_nearest_ship(type_start, &sx, &sy, &sz)) {
    // The flight goes on where it is.
    MACIBM_alert("I can't find any ships in the area!", "", "", "", 0);
    return;
  }
  // Wings level, but where a start at rest lays the aircraft along a slope.
  flt.phi = 0;
  path_of_start = {};
  switch (type_start) {
    case START_AIRPORT:
      start_at_airport();
      break;
    case START_POSITION:
      start_at_position();
      break;
    case START_BEACON:
      start_over_beacon();
      break;
    default:
      break;
  }
  flt.cat_state = CAT_FREE;
  if (is_ship_start(type_start)) start_at_ship(type_start, sx, sy, sz);

  // Nothing the flight model kept from the last flight may act on this one.
  reset_flight_memory();
  reset_contact_memory();
  // Set down at rest on a slope, its wheels or skids hold the slope's pull from the start.
  const rest_along_terrain& laid = path_of_start.rest;
  if (path_of_start.along_ground && flt.v < 1 && !laid.shares.empty())
    hold_at_rest_on_slope(laid.rise_ahead, laid.rise_right, laid.shares);
  reset_flight_state();
  reset_levers();
  reset_systems();
  plat_ff_clear_forces();
  for (int t = 0; t < TRAFFIC_COUNT; t++) make_a_plane(t, 1);
  if (geo.apt_last >= 0) setnewlocale();
}
