// Phrase builders of air-traffic control, the ATIS and the traffic chatter.
#include "atc_phrases.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "flt.h"
#include "local_coords.h"
#include "msc.h"
#include "region.h"
#include "speech.h"
#include "wth.h"

namespace {

// Builds the words a controller speaks by appending pieces to one fixed-size text and handing the
// result to speakstring. The small builders end in atc_append, which cuts at the end of the
// buffer, so they can be chained without length checks. start_command_string empties the text and
// so must come first; give_ATIS begins with an empty text of its own instead. Wind phrases read
// the weather layer at the airport's height, and one runway choice serves both the ATIS and the
// controller's taxi, take-off and landing answers.
const char* const PLANE_NAMES[] = {"Cessna 152",     "Cessna 172",     "Piper Warrior",  "Piper Archer",
                                   "Piper Arrow",    "Beech Duke",     "Tobago",         "Trinidad",
                                   "Mooney",         "Glasair",        "Lancair",        "Beech Duchess",
                                   "Beech Baron",    "Cessna 310",     "Cessna 414",     "Pilatus PC 12",
                                   "Beech Starship", "Piaggio Avanti", "Lear 35",        "Lear 55",
                                   "Cessna Citation", "Boeing 727",    "Boeing 737",     "Boeing 757",
                                   "Boeing 767",     "Airbus A-300"};
constexpr int PLANE_COUNT = static_cast<int>(sizeof PLANE_NAMES / sizeof PLANE_NAMES[0]);

// Takes the last decimal digit, so callers can pass n / 100, n / 10 and n unreduced: 270 gives 2,
// 27 and 270, read as 2 7 0.
void append_digit(char* text, int digit) {
  const char s[2] = {static_cast<char>('0' + std::abs(digit) % 10), 0};
  atc_append(text, s);
}

// The last three digits of n, read one by one.
void append_three_digits(char* text, int n) {
  append_digit(text, n / 100);
  atc_append(text, " ");
  append_digit(text, n / 10);
  atc_append(text, " ");
  append_digit(text, n);
}

// The runway end (of up to three runways) most nearly along `course`: runway 0 end 1 first; runways
// 1 and 2 only when they exist; a later candidate only with a strictly smaller difference.
void best_end_for(int apt, int course, int* rway, int* direction) {
  int best = 999;
  for (int r = 0; r < RWY_MAX; r++) {
    if (r > 0 && apt_len[apt][r] <= 1) continue;
    const int end1 = std::abs(wrap180(course - apt_hdng[apt][r]));
    // The far end points 180 degrees the other way. For course 200 and a runway heading of 10, end
    // 1 is 170 off and end 2 is wrap180(370) = 10 off, so end 2 wins.
    const int end2 = std::abs(wrap180(course - apt_hdng[apt][r] + 180));
    if (end1 < best) {
      best = end1;
      *rway = r;
      *direction = 1;
    }
    if (end2 < best) {
      best = end2;
      *rway = r;
      *direction = 2;
    }
  }
}


}  // namespace

// The remainder lies between -359 and 359, so one correction is enough: 270 becomes -90, and -180
// becomes 180.
int wrap180(int a) {
  int w = a % 360;
  if (w > 180) w -= 360;
  if (w < -179) w += 360;
  return w;
}

// The text must already be terminated and must not overlap `more`, since the bytes go through
// memcpy. A full text leaves room 0 and stays as it is; otherwise the tail of `more` that does not
// fit is dropped without notice.
void atc_append(char* text, const char* more) {
  const std::size_t have = strnlen(text, ATC_TEXT_LEN - 1);
  const std::size_t room = ATC_TEXT_LEN - 1 - have;
  const std::size_t add = strnlen(more, room);
  std::memcpy(text + have, more, add);
  text[have + add] = 0;
}

void atc_append_int(char* text, int number) {
  char digits[INT_TO_STR_CAP];
  int_to_str(number, digits);
  atc_append(text, digits);
}

void app_rand_plane(char* string, float z) {
  // Below 10000 ft the draw covers entries 0 to 17, from there up 11 to 25, so the middle of the
  // table is shared. The order of PLANE_NAMES therefore matters when a type is added.
  const int index = z < 10000 ? intrand(0, 17) : intrand(11, 25);
  if (index >= 0 && index < PLANE_COUNT) atc_append(string, PLANE_NAMES[index]);
}

void app_freq(char* string, int f1, int f2) {
  append_three_digits(string, f1);
  atc_append(string, " point ");
  append_digit(string, f2 / 10);
  atc_append(string, " ");
  append_digit(string, f2);
}

void app_random_freq(char* string) { app_freq(string, intrand(118, 134), intrand(0, 19) * 5); }

void app_squawk(char* string) {
  for (int k = 0; k < 4; k++) {
    if (k > 0) atc_append(string, " ");
    append_digit(string, intrand(0, 7));
  }
}

void get_active_rway(int apt_to_check, int* rway, int* direction, int* ils_loc_found, int* ILS_to_use) {
  *ils_loc_found = 0;
  *rway = 0;
  *direction = 1;
  if (apt_to_check < 0 || apt_to_check >= APT_MAX) return;
  const int apt = apt_to_check;
  const int layer = wind_index(apt_z[apt]);
  const int wind_dir = static_cast<int>(wth.wind_dir[layer]);
  const int wind_spd = static_cast<int>(wth.wind_spd[layer]);
  if (apt_len[apt][1] > apt_len[apt][0]) *rway = 1;
  // Compared with the runway just chosen, not with runway 0, so the longest of three wins and a
  // tie keeps the lower number.
  if (apt_len[apt][2] > apt_len[apt][*rway]) *rway = 2;

  int best = 999;
  for (int i = 0; i <= geo.nav_last && i < NAV_MAX; i++) {
    if (nav_type[i] != 4 && nav_type[i] != 5) continue;
    if (pythag(nav_lat[i] - apt_lat[apt][0], nav_lon[i] - apt_lon[apt][0]) * 60.0f >= 5.0f) continue;
    const int d = std::abs(wrap180(wind_dir - nav_hdng[i]));
    // The localizer closest to the wind direction wins: with wind from 250, one on 270 is 20 off
    // and one on 90 is 160 off. The runway end is chosen again at each improvement, along the
    // localizer's heading rather than the wind.
    if (d < best) {
      best = d;
      *ILS_to_use = i;
      *ils_loc_found = 1;
      best_end_for(apt, nav_hdng[i], rway, direction);
    }
  }
  // wind_spd has lost its fraction, so 2.9 m/s counts as 2 and fails against 5 knots (about 2.57
  // m/s), while 3 passes. In lighter wind the longest runway and end 1 stand.
  if (!*ils_loc_found && static_cast<float>(wind_spd) > 5.0f * con.ktstomsc)
    best_end_for(apt, wind_dir, rway, direction);
}

void app_current_rway_string(char* string, int apt) {
  int rway = 0, direction = 1, found = 0, ils = 0;
  get_active_rway(apt, &rway, &direction, &found, &ils);
  if (apt < 0 || apt >= APT_MAX) return;
  int num = apt_num[apt][rway];
  // The number of the opposite end differs by 18: runway 27 gives 45, wrapped to 9. Left and right
  // change places as well when seen from that end.
  if (direction == 2) num = intwrap(num + 18, 1, 36);
  atc_append(string, "runway ");
  atc_append_int(string, num);
  const char letter = apt_lr[apt][rway];
  if (letter == 'L') atc_append(string, direction == 1 ? " left" : " right");
  if (letter == 'R') atc_append(string, direction == 1 ? " right" : " left");
}

void app_heading_string(char* string, int h, int hownear) {
  // C++ keeps the sign in a remainder, so -10 stays -10 and needs the added 360 to become 350.
  // app_wind_string can pass such values when it subtracts the variation.
  h %= 360;
  if (h < 0) h += 360;
  h = intnear(h, hownear, 1);
  if (h == 0) h = 360;
  append_three_digits(string, h);
}

void app_turn_string(char* string, int h, int hownear) {
  atc_append(string, wrap180(h - flt.mag_psi_int) > 0 ? "turn right heading " : "turn left heading ");
  app_heading_string(string, h, hownear);
}

void app_altimeter_string(char* string) {
  const float baro = flt.h * con.mtrstoft < 18000 ? wth.barometer : 29.92f;
  // Whole hundredths first: 30.05 is 3005 hundredths, never 30 and 4.
  const int hundredths_total = round(baro * 100.0f);
  const int whole = hundredths_total / 100;
  const int hundredths = std::abs(hundredths_total % 100);
  atc_append(string, "altimeter ");
  atc_append_int(string, whole);
  atc_append(string, hundredths < 10 ? " 0" : " ");
  atc_append_int(string, hundredths);
}

void app_wind_string(char* string, int n) {
  if (n < 0 || n >= APT_MAX) return;
  const int layer = wind_index(apt_z[n]);
  const int dir = static_cast<int>(wth.wind_dir[layer]);
  const int vel = static_cast<int>(wth.wind_spd[layer] * con.msctokts);
  const int gust = static_cast<int>((wth.wind_spd[layer] + wth.gust_spd[layer] + wth.storm_here) * con.msctokts);
  const int var = static_cast<int>(wth.wind_var[layer]);
  // Calm and light are judged on the gust figure, which includes storm wind, so a slow mean wind
  // with strong gusts is still reported in full.
  if (gust < 1) {
    atc_append(string, "Wind calm");
    return;
  }
  if (gust < 5) {
    atc_append(string, "Wind light and variable");
    return;
  }
  // Speeds are already cut to whole knots: 12 with gusts of 20 differ by 8, which gives both this
  // alert and the gust figure at the end.
  if (var > 10 || gust - vel > 5) atc_append(string, "Wind shear alert. ");
  atc_append(string, "Wind ");
  app_heading_string(string, dir, 10);
  atc_append(string, " at ");
  atc_append_int(string, vel);
  if (var > 10) {
    atc_append(string, " variable ");
    app_heading_string(string, dir - var, 10);
    atc_append(string, " to ");
    app_heading_string(string, dir + var, 10);
  }
  if (gust - vel > 5) {
    atc_append(string, " gust ");
    atc_append_int(string, gust);
  }
}

// Discards what the string held, so it has to be the first builder used. The word for each
// character is followed by a blank, so the next phrase needs none in front.
void start_command_string(char* string, int us) {
  char call_sign[ATC_TEXT_LEN];
  if (us) {
    std::strncpy(call_sign, pln.tailnum, ATC_TEXT_LEN - 1);
    call_sign[ATC_TEXT_LEN - 1] = 0;
  } else {
    call_sign[0] = 'N';
    for (int k = 1; k <= 3; k++) call_sign[k] = code_to_char(intrand(1, 10));
    call_sign[4] = code_to_char(intrand(1, 36));
    call_sign[5] = code_to_char(intrand(11, 36));
    call_sign[6] = 0;
  }
  string[0] = 0;
  char phonetic[16];
  for (const char* c = call_sign; *c; c++) {
    get_phonetic(*c, phonetic);
    atc_append(string, phonetic);
    atc_append(string, " ");
  }
}

// Kinds 5 and 6 are both traffic vectors and 7 and 8 both frequency changes, so each of these
// calls is drawn twice as often as one of the first four. A frequency change meant for the pilot
// returns 0 but sets atc.checkin.
int make_random_call(int can_be_us, int can_change_frq) {
  char text[ATC_TEXT_LEN];
  const int comtype = intrand(1, 8);
  switch (comtype) {
    case 1:
      start_command_string(text, 0);
      atc_append(text, "squawk 1 2 0 0 good day.");
      break;
    case 2:
      start_command_string(text, 0);
      atc_append(text, "can you keep your speed up a bit sir?");
      break;
    case 3:
      start_command_string(text, 0);
      atc_append(text, "contact me on ");
      app_random_freq(text);
      atc_append(text, " please.");
      break;
    case 4: {
      static const char* const clock[5] = {"10 o-clock,", "11 o-clock,", "12 o-clock,", "1 o-clock,", "2 o-clock,"};
      start_command_string(text, 0);
      atc_append(text, "you have traffic at your ");
      atc_append(text, clock[intrand(1, 5) - 1]);
      atc_append(text, " should be no factor.");
      break;
    }
    case 5:
    case 6: {
      const float elevation_ft = static_cast<float>(flt.loc_z) * con.mtrstoft;
      if (elevation_ft >= 20000) return 0;
      const int us = can_be_us && fltrand(0, 1) < 0.1f ? 1 : 0;
      const int delpsi = static_cast<int>(fallout(static_cast<float>(intrand(-45, 45)), -20, 20));
      start_command_string(text, us);
      app_turn_string(text, flt.mag_psi_int + delpsi, 10);
      atc_append(text, " vectors around a ");
      app_rand_plane(text, elevation_ft);
      // The traffic lies away from the turn, or nearer the nose for a wide one: -40 gives 12
      // o'clock, -25 gives 1, 25 gives 10 and 40 gives 11.
      if (delpsi < -30)
        atc_append(text, " at your 12 o-clock.");
      else if (delpsi < 0)
        atc_append(text, " at your 1 o-clock.");
      else if (delpsi < 30)
        atc_append(text, " at your 10 o-clock.");
      else
        atc_append(text, " at your 11 o-clock.");
      speakstring(text);
      return us;
    }
    case 7:
    case 8: {
      const int us = can_be_us && can_change_frq && fltrand(0, 1) < 0.1f ? 1 : 0;
      start_command_string(text, us);
      atc_append(text, "contact center on ");
      app_random_freq(text);
      atc_append(text, ".");
      if (us) atc.checkin = 1;
      break;
    }
    default:
      return 0;
  }
  speakstring(text);
  return 0;
}

void give_ATIS(int n) {
  // The range tests stand before apt_type[n], so an index outside the table is not used to read
  // it.
  if (n < 0 || n >= APT_MAX || apt_type[n] != 1) MACIBM_exitalert("Requesting ATIS for non-apt!", "", "", "");
  const char letter = code_to_char(intrand(11, 36));
  wth.atis_letter = letter;
  char letter_word[16];
  get_phonetic(letter, letter_word);
  char text[ATC_TEXT_LEN] = "";

  int hours = 0, minutes = 0;
  sec_to_hrs_min(msc.time_of_day, &hours, &minutes);
  atc_append(text, apt_name[n]);
  atc_append(text, " information ");
  atc_append(text, letter_word);
  atc_append(text, ". ");
  atc_append_int(text, hours);
  atc_append(text, " hundred zooloo weather. ");

  if (wth.cloud_type == 0) {
    atc_append(text, "Sky clear ");
  } else {
    // The ceiling is height above the field, not above sea level. It is given in steps of 50 ft up
    // to 1000, 100 up to 10000 and 500 beyond.
    int c = round((wth.cloud_base - apt_z[n]) * con.mtrstoft);
    if (c > 10000)
      c = intnear(c, 500, 0);
    else if (c > 1000)
      c = intnear(c, 100, 0);
    else
      c = intnear(c, 50, 0);
    atc_append(text, "Measured ceiling ");
    atc_append_int(text, c);
    atc_append(text, " overcast ");
  }

  const float vis_nm = wth.visibility * con.mtrstonm;
  // At one nautical mile or less the report changes to runway visual range in feet, in steps of
  // 100.
  if (vis_nm > 1) {
    atc_append(text, "visibility ");
    atc_append_int(text, round(vis_nm));
  } else {
    atc_append(text, "R V R ");
    atc_append_int(text, intnear(round(wth.visibility * con.mtrstoft), 100, 0));
  }

  if (wth.storm_level > 1.5f)
    atc_append(text, wth.temp_sl > 32 ? ", rain. " : ", snow. ");
  else
    atc_append(text, ". ");

  atc_append(text, "Temperature ");
  atc_append_int(text, static_cast<int>(wth.temp_sl));
  atc_append(text, " dewpoint ");
  atc_append_int(text, static_cast<int>(wth.dewpoint));
  atc_append(text, ". ");

  app_wind_string(text, n);
  atc_append(text, ", ");
  app_altimeter_string(text);
  atc_append(text, ". ");

  atc_append(text, "Arriving and departing ");
  app_current_rway_string(text, n);
  atc_append(text, ". ");

  atc_append(text, "Advise on initial contact you have ");
  atc_append(text, letter_word);
  atc_append(text, ".");
  speakstring(text);
}
