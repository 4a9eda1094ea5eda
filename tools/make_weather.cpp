// Makes the sample real-weather file "world.rwx" in the program folder: one hourly surface report
// per station of the sample database, so that the simulator's real weather and the weather
// briefing have something to read.
// Usage: make_weather <program folder>
//
// The stations are the airports of tools/world/airports.txt (the sample database's own list)
// whose identifier has four characters; three-character fields file no reports. Each line is
// the identifier, one blank and the report, ended by a single line feed (the briefing reads the
// identifier character by character, so neither a carriage return nor leading blanks may stand
// before it):
//   KSBD SA 1755 CLR 25 121/78/49/2508/992
// The weather is invented, not observed: a spread of clear, scattered, broken and overcast skies,
// rain, showers, thunderstorms, fog and gusts, chosen per area (a marine layer on the Los Angeles
// coast, dry and gusty desert, rain and fog round Lake Erie, thunderstorms round Chicago) and
// varied per station by a fixed seed, so every build writes the same file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_save.h"

namespace {

namespace fs = std::filesystem;

struct station {
  std::string id;
  double lat, lon;
  double elev_ft;
};

// Sky (pairs of height in hundreds of feet and cover, or CLR), visibility in miles, weather.
struct sky_pattern {
  const char* sky;
  const char* vis;
  const char* wx;
};

const sky_pattern PATTERNS[] = {
    {"CLR", "25", ""},                        // 0 clear
    {"45 SCT", "20", ""},                     // 1 scattered
    {"40 SCT 120 BKN", "15", ""},             // 2 scattered and broken
    {"9 OVC", "5", ""},                       // 3 low overcast
    {"4 OVC", "1 1/2", "R-F"},                // 4 drizzle and fog under a low deck
    {"25 BKN 60 OVC", "7", "R-"},             // 5 light rain
    {"15 OVC", "4", "R"},                     // 6 rain
    {"2 OVC", "1/2", "RF"},                   // 7 fog
    {"8 BKN 20 OVC", "1 1/2", "R+F"},         // 8 heavy rain and fog
    {"30 SCT 50 BKN", "6", "RW"},             // 9 showers
    {"25 SCT 45 BKN 250 OVC", "3", "TRW+"},   // 10 heavy thunderstorm
    {"35 BKN 200 OVC", "5", "TRW-"},          // 11 light thunderstorm
    {"40 SCT", "10", "RW-"},                  // 12 light showers
    {"250 BKN", "30", ""},                    // 13 high broken
    {"12 SCT 25 BKN", "3/4", "RW+F"},         // 14 heavy showers in fog
};

// The patterns each area cycles through, station by station.
const int COAST[] = {3, 1, 4, 3, 2, 0, 13, 1};
const int INLAND[] = {0, 1, 0, 2, 13, 0, 1, 12};
const int DESERT[] = {0, 0, 1, 0, 13, 0};
const int LAKE_ERIE[] = {5, 6, 7, 8, 2, 9, 6, 12, 14};
const int CHICAGO[] = {2, 9, 10, 11, 5, 1, 10, 12, 0};

// A small fixed-seed generator: the file must not change from build to build.
struct seeded {
  uint32_t state;
  explicit seeded(const std::string& id) : state(2166136261u) {
    for (unsigned char c : id) state = (state ^ c) * 16777619u;
  }
  int next(int lo, int hi) {
    state = state * 1664525u + 1013904223u;
    return lo + static_cast<int>((state >> 8) % static_cast<uint32_t>(hi - lo + 1));
  }
};

std::vector<station> read_stations(const fs::path& file, bool* ok) {
  std::vector<station> found;
  std::ifstream in(file);
  *ok = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string word;
    if (!(fields >> word) || word != "airport") continue;
    station s;
    if (!(fields >> s.id >> s.lat >> s.lon >> s.elev_ft)) {
      std::fprintf(stderr, "make_weather: unreadable airport line: %s\n", line.c_str());
      *ok = false;
      continue;
    }
    if (s.id.size() == 4) found.push_back(s);
  }
  return found;
}

std::string two_digits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

std::string three_digits(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", v);
  return text;
}

enum area { AREA_COAST, AREA_INLAND, AREA_DESERT, AREA_LAKE_ERIE, AREA_CHICAGO };

area area_of(const station& s) {
  if (s.lon > -85) return AREA_LAKE_ERIE;
  if (s.lon > -100) return AREA_CHICAGO;
  if (s.lon > -117.0 || s.lat > 34.35) return AREA_DESERT;
  if (s.lon < -117.75 && s.elev_ft < 400) return AREA_COAST;
  return AREA_INLAND;
}

int pattern_for(area a, int nth) {
  switch (a) {
    case AREA_COAST:
      return COAST[nth % (sizeof COAST / sizeof COAST[0])];
    case AREA_INLAND:
      return INLAND[nth % (sizeof INLAND / sizeof INLAND[0])];
    case AREA_DESERT:
      return DESERT[nth % (sizeof DESERT / sizeof DESERT[0])];
    case AREA_LAKE_ERIE:
      return LAKE_ERIE[nth % (sizeof LAKE_ERIE / sizeof LAKE_ERIE[0])];
    default:
      return CHICAGO[nth % (sizeof CHICAGO / sizeof CHICAGO[0])];
  }
}

// Wind: direction in tens of degrees, speed and gust in knots ("2508", "2718G30", "VR04").
std::string wind_group(area a, const sky_pattern& p, seeded& rnd, int nth) {
  const bool stormy = p.wx[0] == 'T';
  int dir = 25, speed = 8, gust = 0;
  switch (a) {
    case AREA_COAST:
      dir = rnd.next(24, 27);
      speed = rnd.next(4, 10);
      break;
    case AREA_INLAND:
      dir = rnd.next(23, 27);
      speed = rnd.next(5, 12);
      if (nth % 4 == 3) gust = speed + rnd.next(8, 14);
      break;
    case AREA_DESERT:
      dir = rnd.next(26, 30);
      speed = rnd.next(12, 22);
      gust = speed + rnd.next(8, 16);
      break;
    case AREA_LAKE_ERIE:
      dir = rnd.next(22, 25);
      speed = rnd.next(8, 16);
      if (nth % 3 == 1) gust = speed + rnd.next(6, 12);
      break;
    case AREA_CHICAGO:
      dir = rnd.next(19, 23);
      speed = rnd.next(10, 18);
      if (stormy) gust = speed + rnd.next(12, 20);
      break;
  }
  if (a == AREA_INLAND && nth == 2) return "VR04";  // light and variable
  std::string group = two_digits(dir) + two_digits(speed);
  if (gust > speed) {
    group += 'G';
    group += two_digits(gust);
  }
  return group;
}

std::string report_for(const station& s, int nth_in_area, seeded& rnd) {
  const area a = area_of(s);
  const sky_pattern& p = PATTERNS[pattern_for(a, nth_in_area)];

  int temp = 0, spread = 0, altimeter = 0, pressure = 0;
  switch (a) {
    case AREA_COAST:
      temp = rnd.next(64, 72);
      spread = rnd.next(4, 12);
      altimeter = rnd.next(990, 996);
      break;
    case AREA_INLAND:
      temp = rnd.next(76, 86);
      spread = rnd.next(22, 36);
      altimeter = rnd.next(988, 994);
      break;
    case AREA_DESERT:
      temp = rnd.next(92, 104);
      spread = rnd.next(45, 60);
      altimeter = rnd.next(982, 990);
      break;
    case AREA_LAKE_ERIE:
      temp = rnd.next(46, 56);
      spread = p.wx[0] ? rnd.next(0, 3) : rnd.next(5, 10);
      altimeter = rnd.next(972, 982);
      break;
    case AREA_CHICAGO:
      temp = rnd.next(68, 80);
      spread = rnd.next(6, 14);
      altimeter = rnd.next(980, 988);
      break;
  }
  const int dew = temp - spread > 1 ? temp - spread : 1;
  // Sea-level pressure in tenths of millibars beyond 1000 (the altimeter in inches times 33.86).
  pressure = static_cast<int>((altimeter / 100.0 + 20.0) * 338.639 + 0.5) % 1000;

  std::string text = "SA 17" + two_digits(50 + rnd.next(0, 8)) + " " + p.sky + " " + p.vis;
  if (p.wx[0]) text += std::string(" ") + p.wx;
  text += " ";
  // Some stations leave the sea-level pressure out: the group then has three slashes.
  if (rnd.next(0, 4) != 0) text += three_digits(pressure) + "/";
  text += std::to_string(temp) + "/" + std::to_string(dew) + "/" + wind_group(a, p, rnd, nth_in_area) + "/" +
          three_digits(altimeter % 1000);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_weather <program folder>\n");
    return 2;
  }
  bool ok = false;
  const fs::path inputs = fs::path(__FILE__).parent_path() / "world";
  const std::vector<station> stations = read_stations(inputs / "airports.txt", &ok);
  if (!ok || stations.empty()) {
    std::fprintf(stderr, "make_weather: no stations read from %s\n", (inputs / "airports.txt").string().c_str());
    return 1;
  }

  int seen[5] = {};
  std::string file_text;
  for (const station& s : stations) {
    seeded rnd(s.id);
    const area a = area_of(s);
    file_text += s.id + " " + report_for(s, seen[a]++, rnd) + "\n";
  }

  return tool_save("make_weather", (fs::path(argv[1]) / "world.rwx").string(), file_text) ? 0 : 1;
}
