// The briefing: the pilot's request and four paragraphs in the briefer's words, one for the
// station nearest the departure and three for stations near the destination.
#include <cmath>
#include <string>
#include <vector>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES_con.h"
#include "shell.h"

namespace {

// Numbers are spoken as whole numbers, truncated toward zero.
std::string num(float v) {
  char text[INT_TO_STR_CAP];
  // Both limits lie within the range of int, so the cast stays defined for huge values.
  int_to_str(static_cast<int>(fltlim(v, -2e9f, 2e9f)), text);
  return text;
}
std::string num(int v) {
  char text[INT_TO_STR_CAP];
  int_to_str(v, text);
  return text;
}

// A value in some unit turned into another and rounded: a report of 15 kt says 15, never 14.
int spoken_round(float v) { return round(fltlim(v, -2e9f, 2e9f)); }

// Each phrase ends in a blank because spit_a_field appends the time or the station name straight
// after it.
const char* const DEPARTURE_OPENERS[6] = {
    "OK then, for your departure, ",       "All right, for your departure, ",
    "OK, for your departure airport, ",    "Let's see, for your departure area, ",
    "Stand by, for your departure, ",      "Well, for your departure region, "};
const char* const DESTINATION_OPENERS[6] = {
    "For your destination, ah, ",
    "For your destination, hmmm, ",
    "For your destination, let's see what I can find here, ",
    "For your destination, let's see what we've got here, ",
    "For your destination, hold on, ",
    "For your destination, well, "};
const char* const ALSO_OPENERS[6] = {"Also, ",
                                     "Also near your destination, ",
                                     "Also in your destination area, ",
                                     "And also we have, ",
                                     "Let's also look at this one... ",
                                     "Lemme also give you this one... "};
const char* const FINALLY_OPENERS[6] = {"And finally, ",
                                        "Lastly, near your destination, ",
                                        "Let's get one last one for you here, ",
                                        "And finally we have, ",
                                        "Let's also look at this last one... ",
                                        "Lemme also give you this last one... "};
const char* const FILLERS[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
const char* const WIND_FILLERS[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                     "For the winds... ", "Let's see what the wind is doing... "};

// One of six phrases, each equally likely; the draw never leaves the table.
const char* opener(const char* const table[6]) { return table[intlim(intrand(1, 6), 1, 6) - 1]; }
// One of five phrases for draws 1..5 of 1..10; nothing for the others.
const char* filler(const char* const table[5]) {
  const int pick = intlim(intrand(1, 10), 1, 10);
  return pick <= 5 ? table[pick - 1] : "";
}

bool have_airport(int slot) { return apt_apt_max > 0 && slot >= 0 && slot < apt_apt_max; }

float distance_to(int report, int airport) {
  return pythag(wxr_lat[report] - apt_lat[airport][0], wxr_lon[report] - apt_lon[airport][0]);
}

// Draws lines of text into a box of the window, clipped to it.
void draw_box(int x, int y, int dx, int dy, const std::vector<std::pair<int, std::string>>& lines) {
  int sx = x, sy = y;
  MACIBM_startsurf3(x, y, dx, dy, 11, &sx, &sy, 1);
  for (const auto& [top, text] : lines)
    if (top + 8 <= dy) HS_plot_string(sx + 2, sy + top, 12, text.c_str(), sx + 558, 0);
  MACIBM_finishsurf3();
}

}  // namespace

// The index at marks the first character not yet placed. Each pass skips blanks, so no line starts
// with one, then takes the rest of the text or breaks it. A width of 0 yields empty lines until
// max_lines stops the loop.
std::vector<std::string> wrap_lines(const std::string& text, int width, int max_lines) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && static_cast<int>(lines.size()) < max_lines) {
    while (at < text.size() && text[at] == ' ') at++;
    if (at >= text.size()) break;
    std::size_t end = at + static_cast<std::size_t>(width);
    if (end >= text.size()) {
      lines.push_back(text.substr(at));
      break;
    }
    // Break at the last blank that keeps the line within width; a word with none is cut.
    std::size_t cut = text.rfind(' ', end);
    // The blank found may be the one at end itself, which gives a line of exactly width
    // characters: "visibility one" at width 10 breaks at index 10. A blank before the line's start
    // is of no use, as cutting there would not advance.
    if (cut == std::string::npos || cut <= at) cut = end;
    lines.push_back(text.substr(at, cut - at));
    at = cut;
  }
  return lines;
}

// Appends one report after whatever string already holds, in a fixed order: time, station, sky,
// visibility and weather, temperature, wind, pressure. A value that fails its test is either said
// to be not reported or passed over in silence.
void spit_a_field(std::string& string, int index) {
  const int n = intlim(index, 0, WXR_MAX);
  if (wxr_z_time[n] > 0) string += "at " + num(wxr_z_time[n]) + " zulu, ";
  string += wxr_name[n];
  if (wxr_cld_type[n] == 0) {
    string += " is reporting clear skies, ";
  } else if (wxr_cld_type[n] == 1) {
    if (wxr_cld_base[n] > 0)
      string += " is reporting skies " + num(spoken_round(wxr_cld_base[n] * con.mtrstoft)) + " overcast, ";
    else
      string += " is reporting overcast skies, ";
  } else {
    string += " is not reporting sky conditions right now, ";
  }
  if (wxr_vis[n] <= 0) {
    string += "visibility not reported. ";
  } else {
    // The limits below are in nautical miles and sit between the spoken steps: 800 metres is about
    // 0.43 and is said as a half-mile, 5000 metres is about 2.7 and is said as 3 miles.
    const float v = wxr_vis[n] * con.mtrstonm;
    if (v < 0.3f)
      string += "visibility only one-quarter mile";
    else if (v < 0.6f)
      string += "visibility about a half-mile";
    else if (v < 0.8f)
      string += "visibility three-quarters";
    else if (v < 1.1f)
      string += "visibility one mile";
    else
      string += "visibility " + num(round(fltlim(v, 0, 2e9f))) + " miles";
    const int code = wxr_obs_vis[n], den = wxr_obs_den[n];
    if (code >= 1 && code <= 4) {
      // Rows follow code and columns follow den, both counted from 1: code 2 with den 3 gives " in
      // heavy rain. ".
      static const char* const INTENSITY[4][3] = {{" in light ", " in ", " in severe "},
                                                  {" in light ", " in moderate ", " in heavy "},
                                                  {" in light ", " in moderate ", " in heavy "},
                                                  {" in light ", " in moderate ", " in heavy "}};
      static const char* const KIND[4] = {"thunderstorms. ", "rain. ", "rain and fog. ", "rain showers. "};
      if (den >= 1 && den <= 3) string += INTENSITY[code - 1][den - 1];
      string += KIND[code - 1];
    } else {
      string += v < 7.0f ? " in haze. " : ". ";
    }
  }
  string += filler(FILLERS);
  if (wxr_temp[n] > 0 && wxr_dewp[n] > 0)
    string += "Temperature " + num(wxr_temp[n]) + ", dewpoint " + num(wxr_dewp[n]) + ". ";
  string += filler(WIND_FILLERS);
  if (wxr_wnd_dir[n] > -1 && wxr_wnd_spd[n] > -1) {
    // These limits apply to the stored speed, before its conversion to knots: a stored 6 passes
    // both and is spoken as 12.
    if (wxr_wnd_spd[n] < 2.0f) {
      string += "Wind calm, ";
    } else if (wxr_wnd_spd[n] < 5.0f) {
      string += "Wind light and variable, ";
    } else {
      string += "Wind " + num(wxr_wnd_dir[n]) + " at " + num(spoken_round(wxr_wnd_spd[n] * con.msctokts));
      // The gust is stored as an excess over the steady wind, so the two are added before
      // conversion: wind 10 with gust 5 is spoken as 19 gust 29.
      if (wxr_wnd_gus[n] > 0)
        string += " gust " + num(spoken_round((wxr_wnd_gus[n] + wxr_wnd_spd[n]) * con.msctokts));
      string += ", ";
    }
  }
  // Spoken in hundredths without a decimal point: 29.92 becomes 2992.5 with the added half, then
  // 2992 once truncated.
  if (wxr_baro[n] <= 0)
    string += "barometric pressure not reported.";
  else
    string += "barometric pressure " + num(std::trunc(wxr_baro[n] * 100 + 0.5f)) + ". ";
}

void choose_stations(int* dep_report, int dest_reports[3]) {
  *dep_report = 0;
  // Zero is the fallback, so a slot that no report takes speaks of report 0; with a single report
  // all four results are 0.
  dest_reports[0] = dest_reports[1] = dest_reports[2] = 0;
  if (!have_airport(bri.dep) || !have_airport(bri.arr)) return;
  float best = 999;
  float slot[3] = {999, 999, 999};
  for (int r = 0; r < wxr_apt_max; r++) {
    const float d_dep = distance_to(r, bri.dep);
    if (d_dep < best) {
      best = d_dep;
      *dep_report = r;
    }
    // Each report takes the first slot it beats; the slot's previous report is dropped.
    const float d = distance_to(r, bri.arr);
    // The slot distances stay in rising order, but a dropped report is not moved to the next slot:
    // distances 4, 6, 5, 7 leave reports 0, 2 and 3, though report 1 is nearer than report 3.
    for (int k = 0; k < 3; k++)
      if (d < slot[k]) {
        slot[k] = d;
        dest_reports[k] = r;
        break;
      }
  }
}

void compose_briefing(std::string& request, std::string paragraphs[4]) {
  const bool airports = have_airport(bri.dep) && have_airport(bri.arr);
  std::string plane = bri.plane_name;
  // Drops a four-character extension, so "Unselected.acf" is spoken as "Unselected". The size test
  // keeps the unsigned subtraction from wrapping on a shorter name.
  plane = plane.size() > 4 ? plane.substr(0, plane.size() - 4) : "";
  request = std::string("Hello, this is ") + bri.plane_tailnum + ", a " + plane;
  request += std::string(", planning a flight from ") + (airports ? apt_name[bri.dep] : "") + " to " +
             (airports ? apt_name[bri.arr] : "");
  request += ". Estimated time of departure will be " + num(bri.dep_ztime) + " zulu, ";
  // Vcruise is 0 until an aircraft is chosen; leaving out the estimate then also avoids a division
  // by zero.
  if (bri.Vcruise <= 1.0f || !airports) {
    request += "at ";
  } else {
    // A degree counts as 60 nautical miles on both axes, so the quotient is in hours when Vcruise
    // is in knots. Two degrees at 100 give 120 / 100 + 0.6, spoken as 1.8 hours.
    const float distance = 60 * pythag(apt_lat[bri.dep][0] - apt_lat[bri.arr][0], apt_lon[bri.dep][0] - apt_lon[bri.arr][0]);
    const float time = distance / bri.Vcruise + 0.6f;
    const int whole = static_cast<int>(fltlim(time, 0, 1e6f));
    const int tenths = round((time - whole) * 10);
    request += "estimating " + num(whole) + "." + num(tenths) + " hours enroute at ";
  }
  request += num(bri.alt) + " feet, and requesting a standard.";

  // The early return below fills only paragraph 0; the others must be empty so that gen_rep draws
  // no lines for them.
  for (int k = 0; k < 4; k++) paragraphs[k].clear();
  if (wxr_apt_max <= 0 || !airports) {
    // With no report of a known station there is nothing to speak of.
    paragraphs[0] = "I'm sorry, I have no weather reports for any station in the database right now, so I can't "
                    "brief you on your departure or your destination.";
    return;
  }
  int dep_report, dest[3];
  // Both airports and at least one report are certain here, so each index returned, the fallback 0
  // included, names a kept report.
  choose_stations(&dep_report, dest);
  const char* const* openers[4] = {DEPARTURE_OPENERS, DESTINATION_OPENERS, ALSO_OPENERS, FINALLY_OPENERS};
  const int stations[4] = {dep_report, dest[0], dest[1], dest[2]};
  for (int k = 0; k < 4; k++) {
    paragraphs[k] = opener(openers[k]);
    spit_a_field(paragraphs[k], stations[k]);
  }
}

void gen_rep() {
  std::string request, paragraphs[4];
  compose_briefing(request, paragraphs);
  // 92 characters of the dot font fit a line of the boxes; the request box holds 6 lines, each
  // paragraph 4 (the last 6), so no text runs into the next or out of its box.
  constexpr int LINE_CHARS = 92;
  std::vector<std::pair<int, std::string>> lines;
  int top = 2;
  for (const std::string& line : wrap_lines(request, LINE_CHARS, 6)) {
    lines.emplace_back(top, line);
    top += 10;
  }
  draw_box(20, 261, 562, 63, lines);
  lines.clear();
  for (int k = 0; k < 4; k++) {
    // Four lines of 10 pixels fill a block of 40. The last block starts at 122, and its sixth line
    // at 172 ends at 180, inside the box height of 187.
    top = 2 + 40 * k;
    for (const std::string& line : wrap_lines(paragraphs[k], LINE_CHARS, k == 3 ? 6 : 4)) {
      lines.emplace_back(top, line);
      top += 10;
    }
  }
  draw_box(20, 353, 562, 187, lines);
}
