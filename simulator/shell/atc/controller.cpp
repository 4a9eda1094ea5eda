// The controller's answers and the IFR flight plan.
#include "controller.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "atc_phrases.h"
#include "flt.h"
#include "fpl.h"
#include "local_coords.h"
#include "nav_readin.h"
#include "msc.h"
#include "region.h"
#include "speech.h"
#include "windows.h"

namespace {

// Answers the pilot's requests and steps an IFR flight plan through its states. controller_respond
// parses a request, finds the airport or navaid it names and speaks a reply; approach requests
// pass on to ils_vectoring, which may give a heading, a clearance or chatter with other traffic.
// handle_plan moves atc.ifr_state along, partly on check-ins and partly on position or timers, and
// at the approach stage can feed a request back through controller_respond. The timers and last
// spoken targets are file-scope variables that outlive a call, and reset_controller_memory sets
// them back together.
constexpr float NEVER = 9.9e9f;
// Requests are answered only when their keyword ends within this many characters.
constexpr std::size_t REQUEST_WORD_LIMIT = 255;

float time_next_ils_vec = 0;
int old_hdg_des = 0, old_alt_des = 0;
// NEVER keeps a timer from running out before a check-in has armed it: the first in state 5, the
// second in state 6.
float time_to_come_handoff = NEVER, time_next_trans = NEVER;
// 1 after a random call has turned the pilot off course; enroute_call then owes an instruction to
// return to it.
int on_random = 0;

enum request_kind { REQ_NONE, REQ_EMERGENCY, REQ_TAXI, REQ_TAKEOFF, REQ_VECTORS, REQ_LANDING, REQ_ILS, REQ_LOC };

struct place {
  int index = -1;
  bool navaid = false;
  float x = 0, y = 0, z = 0;  // world east, north (m), elevation (m)
  const char* name = "";
};

// Whole-degree true bearing and distance (m) from the aircraft to a world point.
int bearing_to(float x, float y) {
  // East goes first in atan2, so the angle runs clockwise from north: a point due east gives 90.
  // West comes out as -90, so callers wrap the result where they need to.
  return round(std::atan2(x - static_cast<float>(flt.loc_x), y - static_cast<float>(flt.loc_y)) * con.radtodeg);
}
float distance_to(float x, float y) {
  return pythag(x - static_cast<float>(flt.loc_x), y - static_cast<float>(flt.loc_y));
}

request_kind parse_request(const char* request, const char** name) {
  if (std::strncmp(request, "dec", 3) == 0) return REQ_EMERGENCY;
  const char* word = std::strstr(request, "request");
  if (!word || static_cast<std::size_t>(word - request) + 7 > REQUEST_WORD_LIMIT) return REQ_NONE;
  const char* blank = word + 7;
  if (*blank != ' ') return REQ_NONE;
  struct keyword {
    const char* start;
    int name_offset;
    request_kind kind;
  };
  // Offsets count from the blank after "request": in "request landing X" the blank is character 7
  // and X is character 16, 9 further on. Three letters are compared because taxi and takeoff share
  // the first two. New wording in the option list needs a matching entry here.
  static const keyword words[] = {{"tax", 6, REQ_TAXI},    {"tak", 9, REQ_TAKEOFF}, {"vec", 9, REQ_VECTORS},
                                  {"lan", 9, REQ_LANDING}, {"I L", 7, REQ_ILS},     {"loc", 11, REQ_LOC}};
  const std::size_t rest = std::strlen(blank);
  for (const keyword& k : words) {
    if (std::strncmp(blank + 1, k.start, 3) != 0) continue;
    // A text that ends before its name gets no reply.
    if (static_cast<std::size_t>(k.name_offset) > rest) return REQ_NONE;
    *name = blank + k.name_offset;
    return k.kind;
  }
  return REQ_NONE;
}

place airport_place(int n) {
  place p;
  p.index = n;
  p.x = x_with_latlon(apt_lat[n][0], apt_lon[n][0]);
  p.y = y_with_lat(apt_lat[n][0]);
  p.z = apt_z[n];
  p.name = apt_name[n];
  return p;
}

place navaid_place(int n) {
  place p;
  p.index = n;
  p.navaid = true;
  p.x = x_with_latlon(nav_lat[n], nav_lon[n]);
  p.y = y_with_lat(nav_lat[n]);
  p.z = nav_z[n];
  p.name = nav_name[n];
  return p;
}

// The region airport nearest to a latitude and longitude (degrees as distance); -1 when none.
int nearest_region_airport(float lat, float lon) { return nearest_airport(lat, lon, atc_apt_inreg); }

// Leaves `found` untouched when it returns false. An emergency ignores the name; other requests
// need the whole name to match, and the first match in table order wins.
bool find_place(request_kind kind, const char* name_text, place* found) {
  if (kind == REQ_EMERGENCY) {
    const int n = nearest_region_airport(flt.lat, flt.lon);
    if (n < 0) return false;
    *found = airport_place(n);
    return true;
  }
  char name[ATC_TEXT_LEN];
  std::strncpy(name, name_text, ATC_TEXT_LEN - 1);
  name[ATC_TEXT_LEN - 1] = 0;
  const std::size_t length = std::strlen(name);
  if (length > 0 && name[length - 1] == '.') name[length - 1] = 0;
  if (kind == REQ_ILS || kind == REQ_LOC) {
    for (int n = 0; n <= geo.nav_last && n < NAV_MAX; n++)
      if (std::strncmp(nav_name[n], name, ATC_TEXT_LEN) == 0 && nav_type[n] != 0) {
        *found = navaid_place(n);
        return true;
      }
    return false;
  }
  for (int n = 0; n <= geo.apt_last && n < APT_MAX; n++)
    if (apt_type[n] == 1 && std::strncmp(apt_name[n], name, ATC_TEXT_LEN) == 0) {
      *found = airport_place(n);
      return true;
    }
  return false;
}

void append_miles(char* text, float metres) {
  atc_append_int(text, round(metres * con.mtrstonm));
  atc_append(text, " miles from your current position.");
}

// Radar vectors onto the localizer of `nav`, or the intercept clearance once the aircraft is there.
void ils_vectoring(const char* request, const place& nav, char* text) {
  const int loc = nav_hdng[nav.index];
  const int brng = bearing_to(nav.x, nav.y);
  const float dist = distance_to(nav.x, nav.y);
  const int deg_off = wrap180(brng - loc);
  const int heading_diff = wrap180(flt.psi_int - loc);
  const float nm = con.nmtomtrs;

  // Ready to intercept: within 8 degrees of the course, heading within 45 of it, 5 to 20 nautical
  // miles out. With the localizer on 270, a bearing of 265 and a heading of 250 give -5 and -20,
  // which qualifies at 12 miles.
  if (std::abs(deg_off) < 8 && std::abs(heading_diff) < 45 && dist > 5 * nm && dist < 20 * nm) {
    atc.vectoring = 0;
    atc_append(text, "intercept localizer ");
    app_altimeter_string(text);
    atc_append(text, " cleared ");
    atc_append(text, nav.name);
    atc_append(text, " contact tower.");
    // The plan counts as filed and opened even if none was, so handle_plan can carry the flight on
    // from state 8 through landing and ground.
    fpl.filed = fpl.opened = 1;
    atc.checkin = 1;
    atc.ifr_state = 8;
    const int airport = nearest_region_airport(nav_lat[nav.index], nav_lon[nav.index]);
    atc.dest_apt = airport < 0 ? 0 : airport;
    speakstring(text);
    return;
  }
  if (msc.time_total < time_next_ils_vec) return;
  time_next_ils_vec = msc.time_total + fltrand(15, 30);

  // The aim is a point 7 nautical miles before the navaid on its course: for a course of 90 it
  // lies 7 miles to the west.
  const float target_x = nav.x - 7 * nm * isin(loc);
  const float target_y = nav.y - 7 * nm * icos(loc);
  // A hovering or stopped aircraft still turns on a circle of some size.
  const float r = fltmax2(interp(100, 2, 200, 4, flt.kias), 0.5f) * nm;
  // A positive deg_off puts the aircraft left of the course, so the turning circle is centred on
  // that side, 1.1 radii from the aim point. With course 0 and a bearing of 20, the centre lies on
  // 270, to the west.
  const int crs = deg_off > 0 ? intwrap(loc - 90, 0, 359) : intwrap(loc + 90, 0, 359);
  const float centre_x = target_x + 1.1f * r * isin(crs);
  const float centre_y = target_y + 1.1f * r * icos(crs);
  int vector = bearing_to(centre_x, centre_y);
  const float d = distance_to(centre_x, centre_y);
  // The heading is offset from the circle's centre to run along its edge: r = 3 and d = 6 give
  // asin(0.5) = 30 degrees. Inside the circle asin has no answer, so the offset grows from 90 at
  // the edge to 180 at the centre, meeting the first formula at d = r.
  const int a = d > r ? round(std::asin(r / d) * con.radtodeg) : static_cast<int>(interp(0, 180, r, 90, d));
  vector = deg_off > 0 ? intwrap(vector + a, 0, 359) : intwrap(vector - a, 0, 359);

  const int field = round(nav.z * con.mtrstoft);
  int alt = field + (dist < 15 * nm ? 3000 : dist < 30 * nm ? 5000 : 10000);
  alt = intmin2(alt, fpl.cruise_alt);
  const float ground_ft = geo.ground_h * con.mtrstoft;
  // The ground check comes after the limit to cruise altitude, so terrain overrides the plan. A
  // field at 500 ft, 12 miles away, gives 3500; a cruise of 3000 cuts that to 3000, and ground at
  // 2200 raises it to 4700.
  if (ground_ft + 1000 > static_cast<float>(alt)) alt = static_cast<int>(ground_ft) + 2500;

  const int was_vectoring = atc.vectoring;
  // The vector is a true direction, so the variation is added before it is spoken as magnetic. The
  // first call of an approach forces a message.
  const int newvec = vector_me(vector + geo.mag_var, 5, alt, 100, was_vectoring ? 0 : 1, text);
  if (!was_vectoring) {
    atc.vectoring = 1;
    // A caller may pass atc.request itself, and strncpy onto its own source is undefined, so the
    // same pointer is not copied.
    if (request != atc.request) {
      std::strncpy(atc.request, request, ATC_TEXT_LEN - 1);
      atc.request[ATC_TEXT_LEN - 1] = 0;
    }
    atc_append(text, "vectors ");
    atc_append(text, nav.name);
    atc_append(text, ", if you would like another approach instead just tell me");
  }
  atc_append(text, ".");
  // Without a new instruction the assembled text is discarded, and the radio time goes to a random
  // call that cannot be for the pilot.
  if (newvec)
    speakstring(text);
  else
    make_random_call(0, 0);
}

// Takes one of three forms: on the ground at a towered field, on the ground elsewhere, or in the
// air. From a towered field the flight waits in state 4 for the climb-out; otherwise it goes
// straight to center, state 6, with a check-in pending.
void clearance() {
  char text[ATC_TEXT_LEN];
  start_command_string(text, 1);
  const int start = intlim(msc.start_apt, 0, APT_MAX - 1);
  fpl.init_alt = intnear(round(apt_z[start] * con.mtrstoft) + 2000, 500, 0);
  fpl.cruise_alt = intnear(fpl.cruise_alt, 1000, 0);
  // The first altitude stays at least 500 ft below cruise: a field at 3000 ft gives 5000, and with
  // a cruise of 5000 it comes down to 4500.
  if (fpl.cruise_alt - 500 < fpl.init_alt) fpl.init_alt = fpl.cruise_alt - 500;
  const bool towered = apt_twr[start] != 0;
  if (flt.on_ground && towered) {
    atc_append(text,
               fpl.ifr ? "cleared as filed maintain at or below " : "you are cleared as filed maintain at or below ");
    atc_append_int(text, fpl.init_alt);
    if (fpl.ifr) {
      atc_append(text, " expect ");
      atc_append_int(text, fpl.cruise_alt);
      atc_append(text, " 10 minutes after departure.");
    } else {
      atc_append(text, " initially, expect higher after that.");
    }
    atc_append(text, " Departure will be on on ");
    app_random_freq(text);
    atc_append(text, " squawk ");
    app_squawk(text);
    atc_append(text, " advise when ready to taxi.");
  } else if (flt.on_ground) {
    if (fpl.ifr) {
      int hours = 0, minutes = 0, void_hours = 0, void_minutes = 0;
      sec_to_hrs_min(msc.time_of_day, &hours, &minutes);
      sec_to_hrs_min(msc.time_of_day + 600, &void_hours, &void_minutes);
      atc_append(text, "cleared as filed maintain at or below ");
      atc_append_int(text, fpl.init_alt);
      atc_append(text, " expect ");
      atc_append_int(text, fpl.cruise_alt);
      atc_append(text, " 10 minutes after that. Contact center on ");
      app_random_freq(text);
      atc_append(text, " when airborne, squawk ");
      app_squawk(text);
      atc_append(text, " time now ");
      atc_append_int(text, hours);
      atc_append(text, " ");
      atc_append_int(text, minutes);
      atc_append(text, " Z, clearance void if not off by ");
      atc_append_int(text, void_hours);
      atc_append(text, " ");
      atc_append_int(text, void_minutes);
      atc_append(text, " Z.");
    } else {
      atc_append(text, "cleared as filed. Contact center on ");
      app_random_freq(text);
      atc_append(text, " when airborne. Squawk ");
      app_squawk(text);
      atc_append(text, ".");
    }
  } else {
    atc_append(text, "cleared as filed contact center ");
    app_random_freq(text);
    atc_append(text, ".");
  }
  speakstring(text);
  if (flt.on_ground && towered) {
    atc.ifr_state = 4;
  } else {
    atc.checkin = 1;
    atc.ifr_state = 6;
  }
}

const char* destination_name() { return apt_name[intlim(atc.dest_apt, 0, APT_MAX - 1)]; }

// Speaks at most one thing per call, in a fixed order of precedence: handoff to approach,
// altitude, speed, return to course, then a random call.
void enroute_call() {
  char text[ATC_TEXT_LEN];
  start_command_string(text, 1);
  const int dest = intlim(atc.dest_apt, 0, APT_MAX - 1);
  const place d = airport_place(dest);
  // The handoff distance grows with height, from 20 nautical miles at sea level to 120 at 30000
  // ft; 15000 ft gives 70.
  const float descent_nm = interp(0, 20, 30000 * con.fttomtrs, 120, static_cast<float>(flt.loc_z));
  const int alt = round(flt.h_ind * con.mtrstoft);
  if (distance_to(d.x, d.y) < descent_nm * con.nmtomtrs) {
    atc_append(text, "contact ");
    atc_append(text, d.name);
    atc_append(text, " approach on ");
    app_random_freq(text);
    atc.checkin = 1;
    atc.ifr_state = 7;
  } else if ((fpl.cruise_alt + 200 < alt && flt.vz > -2) || (fpl.cruise_alt - 200 > alt && flt.vz < 2)) {
    // Reached when the altitude is more than 200 ft off and the vertical speed is not already
    // correcting it: at 8300 for 8000, a vz of -1 is called out and a vz of -3 is left alone.
    atc_append(text, "your flight plan calls for ");
    atc_append_int(text, fpl.cruise_alt);
    atc_append(text, " feet while enroute, sir. I will need you to ");
    atc_append(text, alt < fpl.cruise_alt ? "climb" : "descend");
    atc_append(text, " and maintain that altitude. You may amend your plan if you want a different altitude.");
  } else if (flt.kias > 250 && flt.loc_z * con.mtrstoft < 10000) {
    atc_append(text, "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
  } else if (on_random) {
    on_random = 0;
    atc_append(text, "proceed back on course to ");
    atc_append(text, d.name);
  } else {
    // make_random_call does its own speaking, so returning here drops the call sign built above. A
    // result of 1 means the pilot was turned, which the branch before this one puts right on a
    // later call.
    on_random = make_random_call(1, 1);
    return;
  }
  speakstring(text);
}

// Prefers the localizer found along with the active runway and asks for it through
// controller_respond as if the pilot had, which leads to ils_vectoring. Without one, the plan is
// closed and the approach is left to the pilot.
void approach_clearance() {
  int rway = 0, direction = 1, found = 0, ils = 0;
  get_active_rway(atc.dest_apt, &rway, &direction, &found, &ils);
  if (found && ils >= 0 && ils < NAV_MAX) {
    char request[ATC_TEXT_LEN];
    request[0] = 0;
    atc_append(request, nav_type[ils] == 4 ? "request I L S " : "request localizer ");
    atc_append(request, nav_name[ils]);
    controller_respond(request);
    return;
  }
  say_own("cleared full approach of your choice.");
  fpl.filed = fpl.opened = 0;
}

}  // namespace

// The region's flags, so the controller's region is the Location menu's.
int atc_apt_inreg(int n) { return n >= 0 && n < APT_MAX ? apt_inreg[n] : 0; }
int atc_nav_inreg(int n) { return n >= 0 && n < NAV_MAX ? nav_inreg[n] : 0; }

void say_own(const char* words) {
  char text[ATC_TEXT_LEN];
  start_command_string(text, 1);
  atc_append(text, words);
  speakstring(text);
}

void reset_controller_memory() {
  time_next_ils_vec = 0;
  old_hdg_des = old_alt_des = 0;
  time_to_come_handoff = time_next_trans = NEVER;
  on_random = 0;
}

// Gives no answer to a null or unparsed request or an unknown name. The pointer is passed on
// unchanged, so ils_vectoring can recognise atc.request by its address.
void controller_respond(const char* request) {
  if (!request) return;
  const char* name = "";
  const request_kind kind = parse_request(request, &name);
  if (kind == REQ_NONE) return;
  place where;
  if (!find_place(kind, name, &where)) return;

  char text[ATC_TEXT_LEN];
  start_command_string(text, 1);
  const int brng = bearing_to(where.x, where.y);
  const float dist = distance_to(where.x, where.y);
  switch (kind) {
    case REQ_TAXI:
      atc_append(text, "taxi ");
      app_current_rway_string(text, where.index);
      atc_append(text, ".");
      break;
    case REQ_TAKEOFF:
      atc_append(text, "fly runway heading cleared for take off ");
      app_current_rway_string(text, where.index);
      atc_append(text, ".");
      break;
    case REQ_VECTORS:
      app_turn_string(text, brng + geo.mag_var, 5);
      atc_append(text, " vectors ");
      atc_append(text, where.name);
      atc_append(text, ".. They are about ");
      append_miles(text, dist);
      break;
    case REQ_LANDING:
      app_wind_string(text, where.index);
      atc_append(text, ", cleared to land ");
      app_current_rway_string(text, where.index);
      atc_append(text, " ");
      atc_append(text, where.name);
      atc_append(text, ".");
      break;
    case REQ_EMERGENCY:
      atc_append(text, "squawk 7 7 0 0 ");
      app_turn_string(text, brng + geo.mag_var, 5);
      atc_append(text, " vectors ");
      atc_append(text, where.name);
      atc_append(text, ", they are about ");
      append_miles(text, dist);
      // A filed plan stays filed but is no longer open, so the list offers to pick it up again and
      // the sequence restarts with a new clearance.
      fpl.opened = 0;
      atc.ifr_state = 1;
      break;
    case REQ_ILS:
    case REQ_LOC:
      ils_vectoring(request, where, text);
      return;
    case REQ_NONE:
      return;
  }
  speakstring(text);
}

// Appends what needs saying and returns 1 if there is something. force_message makes the altitude
// part due, so a forced call always returns 1.
int vector_me(int hdg_des, int hdg_near, int alt_des, int alt_near, int force_message, char* string) {
  hdg_des = intnear(hdg_des, hdg_near, 0);
  const bool heading_due = std::abs(hdg_des - old_hdg_des) > 5;
  const int ground = round(geo.ground_h * con.mtrstoft);
  // The floor of 1500 ft above the ground overrides the altitude asked for, and is applied before
  // rounding.
  if (alt_des - ground < 1500) alt_des = ground + 1500;
  alt_des = intnear(alt_des, alt_near, 0);
  const int alt = round(flt.h_ind * con.mtrstoft);
  const bool altitude_due = force_message || (alt_des + 200 < alt && flt.vz > -2) ||
                            (alt_des - 200 > alt && flt.vz < 2) || alt_des != old_alt_des;
  if (heading_due || force_message) {
    old_hdg_des = hdg_des;
    app_turn_string(string, hdg_des, hdg_near);
    atc_append(string, " ");
  }
  if (altitude_due) {
    old_alt_des = alt_des;
    atc_append(string, alt < alt_des ? "climb and maintain " : "descend and maintain ");
    atc_append_int(string, alt_des);
    atc_append(string, " feet ");
  }
  return heading_due || altitude_due ? 1 : 0;
}

// One step of the plan: 1 clearance, 4 climb-out, 5 departure, 6 center, 7 approach, 8 tower, 9
// landing roll, 10 ground. `ack` is 1 when the pilot has just checked in; states 8 and 10 wait for
// that, while 4 and 9 depend on the aircraft alone.
void handle_plan(int ack) {
  switch (atc.ifr_state) {
    case 1:
      clearance();
      break;
    case 4:
      // Both heights are in metres, so departure takes over 200 m above the ground.
      if (flt.h - geo.ground_h > 200) {
        say_own("contact departure.");
        atc.checkin = 1;
        atc.ifr_state = 5;
      }
      break;
    case 5:
      if (ack) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        atc_append(text, "radar contact. Climb to ");
        atc_append_int(text, fpl.cruise_alt);
        atc_append(text, " approved, proceed on course to ");
        atc_append(text, destination_name());
        atc_append(text, ".");
        speakstring(text);
        time_to_come_handoff = msc.time_total + fltrand(15, 45);
      } else if (msc.time_total > time_to_come_handoff) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        atc_append(text, "contact center ");
        app_random_freq(text);
        atc_append(text, ".");
        speakstring(text);
        atc.checkin = 1;
        atc.ifr_state = 6;
      }
      break;
    case 6:
      // While a check-in is awaited center stays quiet, so its timer cannot bring further calls
      // before the pilot has reported.
      if (atc.checkin && !ack) break;
      if (ack) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        atc_append(text, "roger proceed on course to ");
        atc_append(text, destination_name());
        atc_append(text, " ");
        app_altimeter_string(text);
        atc_append(text, ". ");
        if (fltrand(0, 1) < 0.3f) {
          atc_append(text, " Reset transponder squawk ");
          app_squawk(text);
          atc_append(text, ".");
        }
        speakstring(text);
        time_next_trans = msc.time_total + fltrand(15, 45);
      } else if (msc.time_total > time_next_trans) {
        time_next_trans = msc.time_total + fltrand(15, 30);
        enroute_call();
      }
      break;
    case 7: {
      if (atc.checkin && !ack) break;
      if (ack) approach_clearance();
      // approach_clearance may have closed the plan or, by an immediate intercept clearance, moved
      // it to state 8; the tower handoff below must not follow then.
      if (!fpl.opened || atc.ifr_state != 7) break;
      const int dest = intlim(atc.dest_apt, 0, APT_MAX - 1);
      const place d = airport_place(dest);
      if (!atc.vectoring && apt_twr[dest] && distance_to(d.x, d.y) < 10 * con.nmtomtrs) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        atc_append(text, " contact ");
        atc_append(text, d.name);
        atc_append(text, " tower on ");
        app_random_freq(text);
        speakstring(text);
        atc.checkin = 1;
        atc.ifr_state = 8;
      }
      break;
    }
    case 8:
      if (ack) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        app_wind_string(text, atc.dest_apt);
        atc_append(text, ", cleared to land ");
        app_current_rway_string(text, atc.dest_apt);
        atc_append(text, ",");
        speakstring(text);
        atc.ifr_state = 9;
      }
      break;
    case 9:
      if (flt.on_ground && flt.v < 10) {
        char text[ATC_TEXT_LEN];
        start_command_string(text, 1);
        atc_append(text, "make next turn-off contact ground ");
        // Ground frequencies stay on 121 with whole tenths: a draw of 7 gives f2 = 70, read as 1 2
        // 1 point 7 0.
        app_freq(text, 121, intrand(0, 9) * 10);
        atc_append(text, " when clear.");
        speakstring(text);
        atc.checkin = 1;
        atc.ifr_state = 10;
      }
      break;
    case 10:
      if (ack) {
        say_own("taxi to the ramp.");
        fpl.filed = fpl.opened = 0;
      }
      break;
    default:
      break;
  }
}
