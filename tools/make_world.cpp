// Makes the sample world in the program folder's "additional nav data": the airport and navaid
// database ("apt_dat", "nav_dat") and the terrain tiles of the regions around the airports,
// with the suite's own writers.
// Usage: make_world <program folder>
//
// Its inputs are the readable data files beside this source, in tools/world/: airports.txt,
// navaids.txt, tiles.txt, relief.txt, water.txt and obstacles.txt (each tells its own format).
//
// Terrain: a point's ground is the blend of the relief's levels, its ranges and peaks, and a seeded
// noise scaled by the local roughness; under each airport's runways (and one terrain cell around,
// where the simulator levels the ground itself) it is the field elevation, blended into the
// surroundings. Every value is a function of the point's place on the global grid of tile points,
// so tiles agree along their shared edges. Land never lies quite flat (a triangle within about a
// metre of level counts as water to the scenery editor's import), so a small alternating offset is
// added to open ground.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HL_FILE_apt.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_mnw.h"
#include "plat_sys.h"

namespace {

namespace fs = std::filesystem;

// One minute of latitude is taken as one nautical mile, so a degree is 111120 m. East-west
// distances need the cosine of the latitude as a further factor, which every user of this constant
// applies itself.
constexpr double M_PER_DEG = 60.0 * 1852.0;  // metres per degree of latitude
constexpr double FT = 0.3048;
constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr int CELLS_I = ENV_NI - 1;  // 59 cells west to east per tile
constexpr int CELLS_J = ENV_NJ - 1;  // 79 cells south to north

// ---- the data -------------------------------------------------------------------------------------

struct runway_in {
  int num = 0;
  // Stays 'x' when the runway number carries no L or R. The defaults of this struct are also what
  // fill_airport_table writes into the runway slots an airport does not use.
  char letter = 'x';
  int hdng = 0;
  int len_ft = 0, width_ft = 0;
  double lat = 0, lon = 0;  // midpoint
  // Both ends' light kinds packed into one number by lgts_to_code.
  int lights = 0;
};
struct airport_in {
  std::string id, name;
  double lat = 0, lon = 0, elev_ft = 0;
  bool tower = false;
  std::vector<runway_in> rwys;
};
struct navaid_in {
  int type = 0;
  double lat = 0, lon = 0, elev_ft = 0;
  // Whole part and hundredths of the frequency: 110.30 becomes 110 and 30. An ndb keeps 0 in f2,
  // and only the parts of an ils get a heading.
  int f1 = 0, f2 = 0, hdng = 0;
  std::string id, name;
};
struct level_in {
  // Elevation in metres, and the height in metres by which the hills may swing about it. The
  // values have no border: landscape blends all levels by distance.
  double lat, lon, elev, rough;
};
struct range_in {
  // half_km is the distance from the line at which the height has fallen to exp(-1), about 37
  // percent, not the outer edge of the range.
  double lat1, lon1, lat2, lon2, half_km, height;
};
struct peak_in {
  double lat, lon, radius_km, height;
};
struct outline_in {
  // False for an island, which cuts dry land out of any water around it whatever the order in the
  // file (see water_at).
  bool water = true;
  double level = 0;
  std::string name;
  std::vector<double> lat, lon;
  // The bounding box starts inside out, so the first point sets all four limits.
  double lat_min = 1e9, lat_max = -1e9, lon_min = 1e9, lon_max = -1e9;
};
struct obstacle_in {
  int kind;
  double lat, lon, height_ft;
};
struct around_in {
  std::string id;
  int count, kind;
  double low_ft, high_ft;
};
struct block_in {
  // South-west corner in whole degrees, then the number of one-degree tiles northward and
  // eastward.
  int lat, lon, rows, cols;
};

std::vector<airport_in> airports;
std::vector<navaid_in> navaids;
std::vector<level_in> levels;
std::vector<range_in> ranges;
std::vector<peak_in> peaks;
std::vector<outline_in> outlines;
std::vector<obstacle_in> obstacles;
std::vector<around_in> arounds;
std::vector<block_in> blocks;
// Mixed into every hash3 value, so another seed changes the hills, the crests of the ranges and
// the scattered obstacles together.
uint32_t noise_seed = 1;

// Set by complain and never cleared. The readers carry on after a bad line so that one run reports
// all the faults it can find; main tests the flag between the stages.
bool failed = false;

void complain(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "make_world: %s:%d: %s\n", file.c_str(), line, what.c_str());
  failed = true;
}

// Lines of a data file without comments and blank lines, numbered for messages.
std::vector<std::pair<int, std::string>> data_lines(const fs::path& path) {
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(path);
  if (!in) {
    complain(path.string(), 0, "cannot open");
    return out;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    n++;
    // In a file with CR LF line ends the carriage return can survive getline; left there, it would
    // end up in the names that rest_of takes up to the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t first = line.find_first_not_of(" \t");
    // Only a # that is the first visible character makes a comment; later in a line it is data.
    if (first == std::string::npos || line[first] == '#') continue;
    out.emplace_back(n, line);
  }
  return out;
}

std::istringstream words(const std::string& line) {
  std::istringstream in(line);
  // The classic locale keeps the point as decimal mark, whatever locale the program runs under.
  in.imbue(std::locale::classic());
  return in;
}

std::string rest_of(std::istringstream& in) {
  std::string rest;
  // When the words before have used up the line, getline sets the fail bit, so the callers'
  // in.fail() also catches a missing name. A line that ends in blanks does not fail but gives an
  // empty string, hence the separate a.name.empty() test in read_airports.
  std::getline(in, rest);
  std::size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

int light_kind(const std::string& name, const char* const* names, int count) {
  // Kinds count from 1, so "NONE" is 1 and 0 is left to mean an unknown name.
  for (int k = 0; k < count; k++)
    if (name == names[k]) return k + 1;
  return 0;
}

// "PAPI/MIRL/SSALR" into the three kinds of one runway end; false when a name is unknown.
bool parse_lights(const std::string& text, int* gls, int* rwy, int* app) {
  static const char* const gls_names[] = {"NONE", "VASI", "PAPI"};
  static const char* const rwy_names[] = {"NONE", "MIRL", "REIL", "RCLS", "TDZL"};
  static const char* const app_names[] = {"NONE", "SSALR", "SALS", "ALSF1", "ALSF2", "ODALS"};
  // When there is no first slash, npos itself is passed on: npos + 1 would wrap to 0 and search
  // the text from its start.
  std::size_t a = text.find('/'), b = text.find('/', a == std::string::npos ? a : a + 1);
  if (a == std::string::npos || b == std::string::npos) return false;
  *gls = light_kind(text.substr(0, a), gls_names, 3);
  *rwy = light_kind(text.substr(a + 1, b - a - 1), rwy_names, 5);
  *app = light_kind(text.substr(b + 1), app_names, 6);
  // "PAPI/MIRL/SSALR" gives 3, 2 and 2. A zero from any of the three means an unknown name; a
  // third slash ends up in the last part and fails there too.
  return *gls && *rwy && *app;
}

void read_airports(const fs::path& path) {
  // A runway line belongs to the last airport line above it, so the order in the file matters. A
  // faulty airport is still stored, which keeps its runways from being added to the airport
  // before.
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    in >> key;
    if (key == "airport") {
      airport_in a;
      std::string tower;
      in >> a.id >> a.lat >> a.lon >> a.elev_ft >> tower;
      a.name = rest_of(in);
      if (in.fail() || a.id.empty() || a.id.size() > 4 || (tower != "tower" && tower != "notower") || a.name.empty())
        complain(path.string(), n, "bad airport line");
      a.tower = tower == "tower";
      airports.push_back(a);
    } else if (key == "runway") {
      std::string number, start, far;
      double east = 0, north = 0;
      runway_in r;
      in >> number >> r.hdng >> r.len_ft >> r.width_ft >> east >> north >> start >> far;
      int g[2], w[2], p[2];
      // The list must not outgrow RWY_MAX, the number of runway slots fill_airport_table writes
      // per airport. The airports.empty() test comes before back() for the same reason of order: a
      // runway line may stand first in the file.
      if (in.fail() || airports.empty() || airports.back().rwys.size() >= RWY_MAX ||
          !parse_lights(start, &g[0], &w[0], &p[0]) || !parse_lights(far, &g[1], &w[1], &p[1])) {
        complain(path.string(), n, "bad runway line");
        continue;
      }
      // "25L" splits into 25 and 'L'; "25" has no letter, so digits is npos and the whole text is
      // the number. A suffix other than L or R is dropped and leaves 'x'.
      std::size_t digits = number.find_first_not_of("0123456789");
      r.num = std::atoi(number.substr(0, digits).c_str());
      r.letter = (digits != std::string::npos && (number[digits] == 'L' || number[digits] == 'R')) ? number[digits] : 'x';
      r.lights = lgts_to_code(g, w, p);
      const airport_in& a = airports.back();
      // East and north are metres from the airport's position to the runway's midpoint. The
      // latitude comes first because the longitude step uses its cosine: at 34 degrees, 1000 m
      // north is 0.0090 degrees and 1000 m east is 0.0109.
      r.lat = a.lat + north / M_PER_DEG;
      r.lon = a.lon + east / (M_PER_DEG * std::cos(r.lat * DEG));
      airports.back().rwys.push_back(r);
    } else {
      complain(path.string(), n, "unknown line");
    }
  }
  // The airport table holds positions per runway only, so an airport without runways would come
  // out at 0, 0.
  for (const airport_in& a : airports)
    if (a.rwys.empty()) complain(path.string(), 0, "airport " + a.id + " has no runway");
}

void read_relief(const fs::path& path) {
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    in >> key;
    if (key == "seed") {
      in >> noise_seed;
    } else if (key == "level") {
      level_in l;
      in >> l.lat >> l.lon >> l.elev >> l.rough;
      levels.push_back(l);
    } else if (key == "range") {
      range_in r;
      in >> r.lat1 >> r.lon1 >> r.lat2 >> r.lon2 >> r.half_km >> r.height;
      ranges.push_back(r);
    } else if (key == "peak") {
      peak_in p;
      in >> p.lat >> p.lon >> p.radius_km >> p.height;
      peaks.push_back(p);
    } else {
      complain(path.string(), n, "unknown line");
      continue;
    }
    // One test serves all the kinds of line; the entry has been stored by now, but the set flag
    // makes main stop before it is used.
    if (in.fail()) complain(path.string(), n, "bad " + key + " line");
  }
}

void read_water(const fs::path& path) {
  // True between a "water" or "island" line and its "end". Points go to outlines.back(), which is
  // only valid while this is set.
  bool open = false;
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    in >> key;
    if (key == "water" || key == "island") {
      if (open) complain(path.string(), n, "outline not ended");
      outline_in o;
      o.water = key == "water";
      // An island line has no level: the word after the key already belongs to its name.
      if (o.water) in >> o.level;
      o.name = rest_of(in);
      if (in.fail()) complain(path.string(), n, "bad " + key + " line");
      outlines.push_back(o);
      open = true;
    } else if (key == "end") {
      // Three points are the least that inside_outline can work with; its count minus one must not
      // wrap below zero. Testing open first keeps back() away from an empty list.
      if (!open || outlines.back().lat.size() < 3) complain(path.string(), n, "outline of fewer than three points");
      open = false;
    } else {
      // A point line has no keyword, so key has swallowed its latitude; a fresh stream reads the
      // line again from the start.
      auto pt = words(line);
      double lat, lon;
      pt >> lat >> lon;
      if (pt.fail() || !open) {
        complain(path.string(), n, "bad outline point");
        continue;
      }
      outline_in& o = outlines.back();
      o.lat.push_back(lat);
      o.lon.push_back(lon);
      o.lat_min = std::min(o.lat_min, lat);
      o.lat_max = std::max(o.lat_max, lat);
      o.lon_min = std::min(o.lon_min, lon);
      o.lon_max = std::max(o.lon_max, lon);
    }
  }
  if (open) complain(path.string(), 0, "last outline not ended");
}

void read_tiles(const fs::path& path) {
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    block_in b;
    in >> key >> b.lat >> b.lon >> b.rows >> b.cols;
    // Tiles are named by their south-west corner, so the far edge may reach 90 or 180 but not pass
    // it: latitude 88 with 2 rows makes tiles 88 and 89.
    if (key != "block" || in.fail() || b.rows < 1 || b.cols < 1 || b.lat < -90 || b.lat + b.rows > 90 ||
        b.lon < -180 || b.lon + b.cols > 180)
      complain(path.string(), n, "bad block line");
    else
      blocks.push_back(b);
  }
}

void read_obstacles(const fs::path& path) {
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    in >> key;
    if (key == "obstacle") {
      obstacle_in o;
      in >> o.kind >> o.lat >> o.lon >> o.height_ft;
      if (in.fail() || o.kind < 2 || o.kind > 6) complain(path.string(), n, "bad obstacle line");
      obstacles.push_back(o);
    } else if (key == "around") {
      around_in a;
      in >> a.id >> a.count >> a.kind >> a.low_ft >> a.high_ft;
      if (in.fail() || a.kind < 2 || a.kind > 6 || a.count < 0) complain(path.string(), n, "bad around line");
      arounds.push_back(a);
    } else {
      complain(path.string(), n, "unknown line");
    }
  }
}

const airport_in* find_airport(const std::string& id) {
  for (const airport_in& a : airports)
    if (a.id == id) return &a;
  // Null for an unknown identifier; the callers must test for it. The pointers stay valid because
  // the list no longer grows once read_airports is done.
  return nullptr;
}

// ---- the ground -----------------------------------------------------------------------------------

// Runway field boxes as the simulator makes them (half a width left of the centre line to four
// and a half widths right, the whole length), in metres about the runway's midpoint.
struct fieldbox {
  double lat, lon;              // the runway midpoint
  double x1, x2, z1, z2;        // east and north extent (m)
  double elev;                  // m
};
// Filled once by make_field_boxes. It has to be complete before any ground is asked for, navaid
// elevations included, or the airfields would not be levelled.
std::vector<fieldbox> fields;

void make_field_boxes() {
  for (const airport_in& a : airports)
    for (const runway_in& r : a.rwys) {
      double h = r.hdng * DEG, half = r.len_ft * FT / 2;
      // Smallest and largest start reversed so that the first corner replaces them.
      fieldbox b = {r.lat, r.lon, 1e30, -1e30, 1e30, -1e30, a.elev_ft * FT};
      for (double w : {-0.5 * r.width_ft * FT, 4.5 * r.width_ft * FT})
        for (double along : {-half, half}) {
          // Turns runway axes into east and north: along the heading is (sin h, cos h), to its
          // right (cos h, -sin h). Heading 90, 6000 by 150 ft, gives x from -914.4 to 914.4 and z
          // from -205.74 to 22.86. The box is square to the compass, so for a slanting runway it
          // covers more than the strip itself.
          double x = std::sin(h) * along + std::cos(h) * w;
          double z = std::cos(h) * along - std::sin(h) * w;
          b.x1 = std::min(b.x1, x);
          b.x2 = std::max(b.x2, x);
          b.z1 = std::min(b.z1, z);
          b.z2 = std::max(b.z2, z);
        }
      fields.push_back(b);
    }
}

// Distance (m) from a point to a field box, 0 inside.
double field_distance(const fieldbox& b, double lat, double lon) {
  double x = (lon - b.lon) * M_PER_DEG * std::cos(b.lat * DEG);
  double z = (lat - b.lat) * M_PER_DEG;
  // At most one of the two differences is positive, the one for the side the point lies beyond;
  // between the sides the 0.0 wins. The two axes then combine to the distance to the nearest edge
  // or corner.
  double dx = std::max({b.x1 - x, 0.0, x - b.x2});
  double dz = std::max({b.z1 - z, 0.0, z - b.z2});
  return std::sqrt(dx * dx + dz * dz);
}

// The ground is level with the field within FLAT_MARGIN of a box (one terrain cell, where the
// simulator levels it too) and blends into the landscape over BLEND more.
constexpr double FLAT_MARGIN = 1800, BLEND = 2500;

// Weight 0..1 of the nearest field's elevation at a point, and that elevation.
double field_weight(double lat, double lon, double* elev) {
  double best = 0;
  for (const fieldbox& b : fields) {
    // A cheap rejection before the exact distance. 0.1 degree of latitude is 11.1 km, well beyond
    // the 4300 m of margin and blend plus half a runway; 0.15 degree of longitude is 13.8 km at
    // latitude 34 and shrinks toward the poles.
    if (std::fabs(lat - b.lat) > 0.1 || std::fabs(lon - b.lon) > 0.15) continue;
    double d = field_distance(b, lat, lon);
    double w = d <= FLAT_MARGIN ? 1.0 : (d >= FLAT_MARGIN + BLEND ? 0.0 : 1.0 - (d - FLAT_MARGIN) / BLEND);
    // Eases the straight ramp so that the slope is zero at both ends and no crease shows where the
    // blend begins and stops. At 2425 m the ramp gives 0.75 and this makes it 0.84; the middle,
    // 3050 m, stays 0.5.
    w = w * w * (3 - 2 * w);
    // The strict comparison leaves elev alone when no field is near, so callers set it beforehand.
    // Where two flat zones overlap with weight 1, the box that comes first in the list decides the
    // elevation.
    if (w > best) {
      best = w;
      *elev = b.elev;
    }
  }
  return best;
}

bool in_field_box(double lat, double lon, double margin) {
  for (const fieldbox& b : fields) {
    if (std::fabs(lat - b.lat) > 0.1 || std::fabs(lon - b.lon) > 0.15) continue;
    if (field_distance(b, lat, lon) <= margin) return true;
  }
  return false;
}

uint32_t hash3(int32_t a, int32_t b, uint32_t c) {
  // Depends on nothing but the lattice point, the octave and the seed, and keeps no state, so
  // tiles can be built in any order and still agree. The arithmetic is unsigned because it is
  // meant to wrap.
  uint32_t h = noise_seed * 0x9E3779B1u ^ c * 0x85EBCA77u;
  h ^= static_cast<uint32_t>(a) * 0xC2B2AE3Du;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(b) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Smooth value noise in -1..1 over a lattice of the given spacing (km).
double value_noise(double x_km, double y_km, double spacing, uint32_t octave) {
  double x = x_km / spacing, y = y_km / spacing;
  // Floor, not a cast, since western longitudes give negative x: -2.3 must fall in cell -3 with
  // 0.7 as its fraction. A cast would give -2 and a fraction below zero.
  double fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  double tx = x - fx, ty = y - fy;
  // Flattens the blend at the lattice points, where straight interpolation would leave visible
  // ridges.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Maps the full 32-bit range onto -1..1: hash 0 gives -1, 4294967295 gives 1.
  auto v = [&](int32_t a, int32_t b) { return hash3(a, b, octave) / 2147483647.5 - 1.0; };
  double v0 = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  double v1 = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return v0 + (v1 - v0) * ty;
}

// Hills and valleys: -1..1 over wavelengths from 25 km down to 1.5 km.
double hills(double lat, double lon) {
  double y = lat * M_PER_DEG / 1000, x = lon * M_PER_DEG / 1000 * std::cos(lat * DEG);
  static const double spacing[5] = {25, 11, 5, 2.5, 1.5};
  static const double weight[5] = {1.0, 0.55, 0.3, 0.15, 0.08};
  double sum = 0, total = 0;
  for (int k = 0; k < 5; k++) {
    // The layer's index is passed as the octave, so each layer draws its own lattice values
    // instead of repeating the same pattern at another size.
    sum += weight[k] * value_noise(x, y, spacing[k], static_cast<uint32_t>(k));
    total += weight[k];
  }
  // The weights add up to 2.08; dividing by their sum keeps the result within -1..1.
  return sum / total;
}

double distance_km(double lat1, double lon1, double lat2, double lon2) {
  // Treats the earth as flat with the cosine of the mean latitude, which is good enough for the
  // short distances that carry weight here.
  double c = std::cos((lat1 + lat2) / 2 * DEG);
  double dx = (lon2 - lon1) * c * M_PER_DEG / 1000, dy = (lat2 - lat1) * M_PER_DEG / 1000;
  return std::sqrt(dx * dx + dy * dy);
}

double segment_distance_km(double lat, double lon, const range_in& r) {
  double c = std::cos(lat * DEG);
  // Longitudes are shrunk by the cosine at the asked point, so that both axes are in degrees of
  // latitude and a right angle is a right angle.
  double ax = r.lon1 * c, ay = r.lat1, bx = r.lon2 * c, by = r.lat2, px = lon * c, py = lat;
  double dx = bx - ax, dy = by - ay;
  double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
  // Beyond either end of the line the distance is taken to that end, which rounds off the range.
  t = std::clamp(t, 0.0, 1.0);
  double qx = ax + t * dx, qy = ay + t * dy;
  return std::hypot(px - qx, py - qy) * M_PER_DEG / 1000;
}

// The landscape before the fields: levels, ranges, peaks and hills.
double landscape(double lat, double lon) {
  double wsum = 0, level = 0, rough = 0;
  auto add_level = [&](double alat, double alon, double elev, double r) {
    double d = distance_km(lat, lon, alat, alon);
    // The weight falls with about the cube of the distance. The 25, which is 5 km squared, keeps
    // it finite at the point itself and spreads the influence: at 5 km a level still has about a
    // third of its weight at 0 km.
    double w = 1.0 / std::pow(d * d + 25.0, 1.5);
    wsum += w;
    level += w * elev;
    rough += w * r;
  };
  for (const level_in& l : levels) add_level(l.lat, l.lon, l.elev, l.rough);
  // Every airport also acts as a level with a roughness of only 8 m, so the land already tends to
  // the field's elevation before field_weight blends the rest.
  for (const airport_in& a : airports) add_level(a.lat, a.lon, a.elev_ft * FT, 8);
  level /= wsum;
  rough /= wsum;
  double relief = 0;
  for (const range_in& r : ranges) {
    double d = segment_distance_km(lat, lon, r) / r.half_km;
    // The noise varies the crest between 0.75 and 1.25 of its height; octave 7 is not used by
    // hills, so the two patterns are unrelated. Past 4 half widths exp(-16) is about a
    // ten-millionth, so the cut leaves no step: under a millimetre for a 3000 m range.
    if (d < 4) relief += r.height * std::exp(-d * d) * (0.75 + 0.5 * (value_noise(lon * 80, lat * 80, 3, 7) * 0.5 + 0.5));
  }
  for (const peak_in& p : peaks) {
    double d = distance_km(lat, lon, p.lat, p.lon) / p.radius_km;
    if (d < 4) relief += p.height * std::exp(-d * d);
  }
  // Mountains are rugged in proportion to their height.
  return level + relief + (rough + 0.25 * std::fabs(relief)) * hills(lat, lon);
}

bool inside_outline(const outline_in& o, double lat, double lon) {
  if (lat < o.lat_min || lat > o.lat_max || lon < o.lon_min || lon > o.lon_max) return false;
  bool in = false;
  std::size_t n = o.lat.size();
  // Counts how many edges lie east of the point; an odd count means inside. b trails a and starts
  // at the last point, which closes the outline without its first point being repeated.
  for (std::size_t a = 0, b = n - 1; a < n; b = a++) {
    // With > on both sides, a corner exactly at this latitude counts as below for both of its
    // edges, so it is not counted wrongly. Level edges drop out here too, which keeps the division
    // below from dividing by zero.
    if ((o.lat[a] > lat) != (o.lat[b] > lat)) {
      double x = o.lon[b] + (lat - o.lat[b]) / (o.lat[a] - o.lat[b]) * (o.lon[a] - o.lon[b]);
      if (lon < x) in = !in;
    }
  }
  return in;
}

// The water at a position: its surface elevation, or false on land.
bool water_at(double lat, double lon, double* level) {
  const outline_in* found = nullptr;
  for (const outline_in& o : outlines) {
    if (!inside_outline(o, lat, lon)) continue;
    if (!o.water) return false;
    // The first water listed wins where two overlap, but the loop goes on because an island
    // further down still turns the point into land.
    if (!found) found = &o;
  }
  if (!found) return false;
  *level = found->level;
  return true;
}

// ---- one tile on the global grid of points --------------------------------------------------------

// Global point indices: I = (lon + 180) 59 + i, J = (lat + 90) 79 + j.
double lat_of(int J) {
  // Works from the global index alone, so neighbours get exactly the same number for a shared
  // point: J 9796 is both point 79 of tile 33 and point 0 of tile 34, and gives 34.0 for either.
  int tile = J / CELLS_J;
  return (tile - 90) + (J - tile * CELLS_J) / static_cast<double>(CELLS_J);
}
double lon_of(int I) {
  int tile = I / CELLS_I;
  return (tile - 180) + (I - tile * CELLS_I) / static_cast<double>(CELLS_I);
}

constexpr int PAD = 4;  // points computed around the tile, so shared edges come out the same
// Sizes of the padded grid, 68 by 88 points; PI is a count here, not the circle constant.
constexpr int PI = ENV_NI + 2 * PAD, PJ = ENV_NJ + 2 * PAD;

// Scratch space for a single tile. build_tile overwrites it, and write_tile must copy the result
// out before the next tile is begun.
struct tilework {
  int I0, J0;  // global index of padded point (0, 0)
  double lat[PI][PJ], lon[PI][PJ], z[PI][PJ], weight[PI][PJ];
  // Which diagonal cuts the cell: 1 joins (i, j) with (i + 1, j + 1), 0 joins the other two
  // corners.
  int div[PI][PJ];
  // Per cell and triangle, whereas water_pt below is per point: a point counts as water when at
  // least one wet triangle touches it.
  int wet[PI][PJ][2];
  double wet_level[PI][PJ][2];
  int water_pt[PI][PJ];
  double water_level[PI][PJ];
};
tilework work;

void corners(int i, int j, int t, int* a, int* b) {
  // Gives the grid indices of the three corners of triangle t. They depend on the cell's diagonal,
  // so work.div has to be set before this is called.
  convert_ij_dxy(i, j, t, &a[0], &b[0], &a[1], &b[1], &a[2], &b[2], work.div[i][j]);
}

void build_tile(int lat_file, int lon_file) {
  // The passes below build on each other: heights choose the diagonals, diagonals shape the
  // triangles, wet triangles mark their corners, and only then are the heights changed for water
  // and shore. For tile 33, -118 the origin is I0 = 3654, J0 = 9713.
  work.I0 = (lon_file + 180) * CELLS_I - PAD;
  work.J0 = (lat_file + 90) * CELLS_J - PAD;
  // Ground with the fields levelled.
  for (int i = 0; i < PI; i++)
    for (int j = 0; j < PJ; j++) {
      double lat = lat_of(work.J0 + j), lon = lon_of(work.I0 + i);
      work.lat[i][j] = lat;
      work.lon[i][j] = lon;
      double field = 0;
      double w = field_weight(lat, lon, &field);
      work.weight[i][j] = w;
      // With weight 1 the landscape drops out and the point gets the field's exact elevation.
      work.z[i][j] = (1 - w) * landscape(lat, lon) + w * field;
    }
  // Diagonals along the ground: the cut joins the opposite corners that differ least.
  for (int i = 0; i + 1 < PI; i++)
    for (int j = 0; j + 1 < PJ; j++) {
      int d02 = round(static_cast<float>(std::fabs(work.z[i][j] - work.z[i + 1][j + 1])));
      int d13 = round(static_cast<float>(std::fabs(work.z[i + 1][j] - work.z[i][j + 1])));
      // The differences are whole metres, so ties are common on gentle ground. They alternate by
      // global index, not by tile index, so that cells in the padding get the same cut as in the
      // neighbouring tile.
      work.div[i][j] = d13 < d02 ? 0 : (d02 < d13 ? 1 : ((work.I0 + i + work.J0 + j) & 1));
    }
  // Water triangles by their middle; a runway field is always dry.
  for (int i = 0; i + 1 < PI; i++)
    for (int j = 0; j + 1 < PJ; j++)
      for (int t = 0; t < 2; t++) {
        int a[3], b[3];
        corners(i, j, t, a, b);
        double lat = (work.lat[a[0]][b[0]] + work.lat[a[1]][b[1]] + work.lat[a[2]][b[2]]) / 3;
        double lon = (work.lon[a[0]][b[0]] + work.lon[a[1]][b[1]] + work.lon[a[2]][b[2]]) / 3;
        double level = 0;
        // The 100 m margin keeps water off the runway's edge even where an outline runs across the
        // field.
        work.wet[i][j][t] = water_at(lat, lon, &level) && !in_field_box(lat, lon, 100) ? 1 : 0;
        work.wet_level[i][j][t] = level;
      }
  // Corners of water triangles lie on the water's surface.
  for (int i = 0; i < PI; i++)
    for (int j = 0; j < PJ; j++) work.water_pt[i][j] = 0;
  for (int i = 0; i + 1 < PI; i++)
    for (int j = 0; j + 1 < PJ; j++)
      for (int t = 0; t < 2; t++) {
        if (!work.wet[i][j][t]) continue;
        int a[3], b[3];
        corners(i, j, t, a, b);
        for (int k = 0; k < 3; k++)
          if (!work.water_pt[a[k]][b[k]]) {
            // A corner shared by two waters of different level keeps that of the first wet
            // triangle met.
            work.water_pt[a[k]][b[k]] = 1;
            work.water_level[a[k]][b[k]] = work.wet_level[i][j][t];
          }
      }
  // The edge cells' neighbours lie outside the padding: those are only used for the tile's
  // own points, which are PAD points inside.
  static double final_z[PI][PJ];
  for (int i = 0; i < PI; i++)
    for (int j = 0; j < PJ; j++) {
      double z = work.z[i][j];
      // Points with full field weight pass through unchanged: neither water, shore nor the
      // alternating offset may disturb the level ground under a runway. For the rest, a shore
      // point next to water is raised to at least 2.5 m above it and one two points away to 4 m;
      // after the offset of 1.6 m the nearer one still stands 0.9 m clear.
      bool open_ground = work.weight[i][j] < 1;
      if (work.water_pt[i][j] && open_ground) {
        z = work.water_level[i][j];
      } else if (open_ground && i >= 2 && j >= 2 && i + 2 < PI && j + 2 < PJ) {
        // A shore: land stands a little above the water next to it.
        for (int di = -2; di <= 2; di++)
          for (int dj = -2; dj <= 2; dj++)
            if (work.water_pt[i + di][j + dj])
              z = std::max(z, work.water_level[i + di][j + dj] + 1 + 1.5 * std::max(std::abs(di), std::abs(dj)));
        // Open ground is never quite level.
        z += ((work.I0 + i + work.J0 + j) & 1) ? 1.6 : -1.6;
      }
      final_z[i][j] = z;
    }
  for (int i = 0; i < PI; i++)
    for (int j = 0; j < PJ; j++) work.z[i][j] = final_z[i][j];
}

// The ground at any position (navaid elevations): the landscape with fields and water.
double ground_at(double lat, double lon) {
  // Answers for an exact position, without the shore rise and the alternating offset that
  // build_tile adds to its points, so the two can differ by some metres on open ground. Full field
  // weight takes precedence over water, as it does there.
  double level = 0;
  double field = 0;
  double w = field_weight(lat, lon, &field);
  if (w < 1 && water_at(lat, lon, &level)) return level;
  return (1 - w) * landscape(lat, lon) + w * field;
}

// ---- obstacles ------------------------------------------------------------------------------------

struct placed {
  int kind;
  double lat, lon, height_ft;
};
// Keyed by the tile's south-west corner, the same pair that write_tile is called with.
std::map<std::pair<int, int>, std::vector<placed>> tile_obstacles;

std::pair<int, int> tile_of(double lat, double lon) {
  // Floor is needed for western and southern positions: longitude -117.3 belongs to tile -118,
  // where a cast would give -117.
  return {static_cast<int>(std::floor(lat)), static_cast<int>(std::floor(lon))};
}

bool obstacle_room(double lat, double lon, double spacing_m) {
  for (const placed& p : tile_obstacles[tile_of(lat, lon)])
    if (distance_km(lat, lon, p.lat, p.lon) * 1000 < spacing_m) return false;
  return true;
}

void place_obstacles() {
  // The listed obstacles go in first and unchecked, so the scattered ones keep their distance from
  // them.
  for (const obstacle_in& o : obstacles) tile_obstacles[tile_of(o.lat, o.lon)].push_back({o.kind, o.lat, o.lon, o.height_ft});
  for (const around_in& a : arounds) {
    const airport_in* ap = find_airport(a.id);
    if (!ap) {
      complain("obstacles.txt", 0, "no airport " + a.id);
      continue;
    }
    // Seeded per airport and line, so adding a line elsewhere moves nothing here.
    uint32_t id_hash = 2166136261u;
    for (char c : a.id) id_hash = (id_hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The kind is part of the seed, so two "around" lines for one airport with different kinds get
    // different places.
    uint32_t state = hash3(static_cast<int32_t>(id_hash & 0x7FFFFFFF), a.kind, 99);
    auto next = [&state]() {
      state = state * 1664525u + 1013904223u;
      // Uses the upper 24 bits, giving 0 up to just below 1.
      return (state >> 8) / 16777216.0;
    };
    int made = 0;
    // At most 400 tries per wanted obstacle, so a crowded or watery neighbourhood cannot keep the
    // loop going for ever.
    for (int attempt = 0; attempt < 400 * a.count && made < a.count; attempt++) {
      // A candidate lies 700 to 3500 m from the airport's position. All three numbers are drawn
      // before it is tested, so a refused one uses up as many as an accepted one.
      double bearing = next() * 360 * DEG, dist = 700 + next() * 2800, h = a.low_ft + next() * (a.high_ft - a.low_ft);
      double lat = ap->lat + std::cos(bearing) * dist / M_PER_DEG;
      double lon = ap->lon + std::sin(bearing) * dist / (M_PER_DEG * std::cos(ap->lat * DEG));
      double level = 0;
      if (in_field_box(lat, lon, 250) || water_at(lat, lon, &level) || !obstacle_room(lat, lon, 80)) continue;
      tile_obstacles[tile_of(lat, lon)].push_back({a.kind, lat, lon, std::round(h)});
      made++;
    }
    // A shortage is only reported; it does not set failed, and the world is still written.
    if (made < a.count) std::fprintf(stderr, "make_world: only %d of %d obstacles found room near %s\n", made, a.count, a.id.c_str());
  }
}

// ---- writing --------------------------------------------------------------------------------------

float out_lat[ENV_NI][ENV_NJ], out_lon[ENV_NI][ENV_NJ], out_z[ENV_NI][ENV_NJ];
int out_div[ENV_NI][ENV_NJ], out_wet[ENV_NI][ENV_NJ][2];
int obs_kind[OBS_MAX];
float obs_la[OBS_MAX], obs_lo[OBS_MAX], obs_h[OBS_MAX];
// The tile's corner for regular_cell, whose parameters carry only the position. In tile -118,
// longitude -117.5 lies 0.5 * 59 = 29.5 cells in, so in cell 29.
int cell_lat = 0, cell_lon = 0;

// The regular mesh's cell of a position.
void regular_cell(float lon, float lat, int* i, int* j) {
  *i = intlim(static_cast<int>(std::floor((lon - cell_lon) * CELLS_I)), 0, CELLS_I - 1);
  *j = intlim(static_cast<int>(std::floor((lat - cell_lat) * CELLS_J)), 0, CELLS_J - 1);
}

bool write_tile(int lat_file, int lon_file) {
  build_tile(lat_file, lon_file);
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      // The padding is dropped here: padded point (4, 4) becomes point (0, 0) of the tile.
      out_lat[i][j] = static_cast<float>(work.lat[i + PAD][j + PAD]);
      out_lon[i][j] = static_cast<float>(work.lon[i + PAD][j + PAD]);
      out_z[i][j] = static_cast<float>(work.z[i + PAD][j + PAD]);
      out_div[i][j] = work.div[i + PAD][j + PAD];
      out_wet[i][j][0] = work.wet[i + PAD][j + PAD][0];
      out_wet[i][j][1] = work.wet[i + PAD][j + PAD][1];
    }
  int n = 0;
  for (const placed& p : tile_obstacles[{lat_file, lon_file}]) {
    // Obstacles beyond the table's size are left out; the listed ones come first in the list, so
    // scattered ones are the first to go.
    if (n >= OBS_MAX) break;
    obs_kind[n] = p.kind;
    obs_la[n] = static_cast<float>(p.lat);
    obs_lo[n] = static_cast<float>(p.lon);
    obs_h[n] = static_cast<float>(p.height_ft);
    n++;
  }
  // Must be set before write_env_tile, which is handed regular_cell.
  cell_lat = lat_file;
  cell_lon = lon_file;
  if (!write_env_tile(lat_file, lon_file, out_lat, out_lon, out_z, out_div, out_wet, n, obs_kind, obs_la, obs_lo, obs_h,
                      regular_cell))
    return false;
  // The tile must read back whole.
  std::string path = env_tile_path(lat_file, lon_file);
  if (read_env_binary(path.c_str(), lat_file, lon_file, 0) != ENV_READ || envtile.obs_count != n) {
    std::fprintf(stderr, "make_world: %s does not read back (%s)\n", path.c_str(), env_read_fault().c_str());
    return false;
  }
  return true;
}

void copy_text(char* out, const std::string& text, std::size_t cap) {
  // cap includes the closing zero, so at most cap - 1 characters are kept and longer text is cut.
  std::size_t n = std::min(text.size(), cap - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

void fill_airport_table() {
  for (std::size_t n = 0; n < airports.size() && n < static_cast<std::size_t>(APT_MAX); n++) {
    const airport_in& a = airports[n];
    apt_type[n] = 1;
    // Goes through all the slots, not just the used ones; the rest get a default runway of length
    // 0.
    for (int r = 0; r < RWY_MAX; r++) {
      runway_in rw;
      if (r < static_cast<int>(a.rwys.size())) rw = a.rwys[r];
      apt_lat[n][r] = static_cast<float>(rw.lat);
      apt_lon[n][r] = static_cast<float>(rw.lon);
      apt_num[n][r] = rw.num;
      apt_lr[n][r] = rw.letter;
      apt_hdng[n][r] = rw.hdng;
      apt_len[n][r] = rw.len_ft;
      apt_width[n][r] = rw.width_ft;
      apt_lite[n][r] = rw.lights;
    }
    // Elevations stay in feet in this table, while the terrain code works in metres.
    apt_z[n] = static_cast<float>(a.elev_ft);
    apt_twr[n] = a.tower ? 1 : 0;
    copy_text(apt_id[n], a.id, ID_LEN);
    copy_text(apt_name[n], a.name, NAME_LEN - 1);
  }
}

navaid_in at_ground(navaid_in v) {
  // Needs the relief, the water and the field boxes in place. The elevation is rounded to whole
  // feet.
  v.elev_ft = std::round(ground_at(v.lat, v.lon) / FT);
  return v;
}

void read_navaids(const fs::path& path) {
  for (auto& [n, line] : data_lines(path)) {
    auto in = words(line);
    std::string key;
    in >> key;
    if (key == "vor" || key == "ndb") {
      navaid_in v;
      double freq = 0;
      in >> v.id >> v.lat >> v.lon >> freq;
      v.name = rest_of(in);
      if (in.fail() || v.id.empty() || v.id.size() > 4) {
        complain(path.string(), n, "bad " + key + " line");
        continue;
      }
      v.type = key == "vor" ? 3 : 2;
      // The small addition keeps a whole number that is stored a hair too low from being floored
      // to the one below. The hundredths are rounded for a similar reason: 0.3 has no exact binary
      // form, and cutting it off could give 29 instead of 30.
      v.f1 = static_cast<int>(std::floor(freq + 1e-6));
      v.f2 = key == "vor" ? static_cast<int>(std::lround((freq - v.f1) * 100)) : 0;
      navaids.push_back(at_ground(v));
    } else if (key == "ils") {
      std::string apt, rwy, id;
      double freq = 0;
      in >> apt >> rwy >> freq >> id;
      const airport_in* a = find_airport(apt);
      const runway_in* r = nullptr;
      if (a)
        for (const runway_in& c : a->rwys) {
          // Rebuilds the name from the number, which has lost any leading zero: runway "07" must
          // be written as 7 in an ils line, and 25 with letter 'L' as 25L.
          std::string name = std::to_string(c.num) + (c.letter == 'x' ? std::string() : std::string(1, c.letter));
          if (name == rwy) r = &c;
        }
      if (in.fail() || !r || id.size() > 4) {
        complain(path.string(), n, "bad ils line");
        continue;
      }
      // Along the course from the runway's midpoint (m), and to its right.
      auto spot = [&](double along, double right) {
        // The same turn as in make_field_boxes. A negative along lies on the approach side of the
        // midpoint.
        double h = r->hdng * DEG;
        double east = std::sin(h) * along + std::cos(h) * right, north = std::cos(h) * along - std::sin(h) * right;
        std::pair<double, double> p = {r->lat + north / M_PER_DEG, r->lon + east / (M_PER_DEG * std::cos(r->lat * DEG))};
        return p;
      };
      double half = r->len_ft * FT / 2;
      int f1 = static_cast<int>(std::floor(freq + 1e-6)), f2 = static_cast<int>(std::lround((freq - f1) * 100));
      std::string label = a->id + " " + rwy;
      auto add = [&](int type, std::pair<double, double> p, int g1, int g2, const std::string& nid, const std::string& name) {
        navaid_in v;
        v.type = type;
        v.lat = p.first;
        v.lon = p.second;
        v.f1 = g1;
        v.f2 = g2;
        v.hdng = r->hdng;
        v.id = nid;
        v.name = name;
        navaids.push_back(at_ground(v));
      };
      // Two letters for the marker names: KSBD gives "SB" and so "SBOM", which keeps within four
      // characters.
      std::string pair = a->id.size() >= 3 ? a->id.substr(a->id.size() - 3, 2) : a->id;
      // One ils line becomes five navaids. On a 6000 ft runway (half is 914.4 m) the localizer
      // stands at 1214.4 m, 300 m past the far end, and the glideslope at -609.4 m, 305 m in from
      // the threshold and 120 m to the right. The markers lie before the threshold: the outer at
      // -9248.4 m, the middle at -1840.4 m, the inner at -1219.4 m.
      add(4, spot(half + 300, 0), f1, f2, id, label + " localizer");
      add(6, spot(-half + 305, 120), f1, f2, id, label + " glideslope");
      add(7, spot(-half - 4.5 * 1852, 0), 75, 0, pair + "OM", label + " outer marker");
      add(8, spot(-half - 0.5 * 1852, 0), 75, 0, pair + "MM", label + " middle marker");
      add(9, spot(-half - 305, 0), 75, 0, pair + "IM", label + " inner marker");
    } else {
      complain(path.string(), n, "unknown line");
    }
  }
}

void fill_navaid_table() {
  // Entries beyond the table's size are silently left out, in the order of the file.
  for (std::size_t n = 0; n < navaids.size() && n < static_cast<std::size_t>(NAV_READ_MAX); n++) {
    const navaid_in& v = navaids[n];
    nav_type[n] = v.type;
    nav_lat[n] = static_cast<float>(v.lat);
    nav_lon[n] = static_cast<float>(v.lon);
    nav_z[n] = static_cast<float>(v.elev_ft);
    nav_f1[n] = v.f1;
    nav_f2[n] = v.f2;
    nav_hdng[n] = v.hdng;
    copy_text(nav_id[n], v.id, ID_LEN);
    copy_text(nav_name[n], v.name, NAME_LEN - 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_world <program folder>\n");
    return 2;
  }
  plat_set_headless(true);
  set_con_constants();
  // __FILE__ is the source path given at compile time, so the tool finds its inputs only while the
  // source tree stays where it was built.
  const fs::path inputs = fs::path(__FILE__).parent_path() / "world";
  read_airports(inputs / "airports.txt");
  read_relief(inputs / "relief.txt");
  read_water(inputs / "water.txt");
  read_tiles(inputs / "tiles.txt");
  read_obstacles(inputs / "obstacles.txt");
  // Stops before anything is written, and before field boxes are made from faulty runways.
  if (failed) return 1;
  make_field_boxes();
  // Comes after the other readers: ils lines look up airports, and each navaid's elevation needs
  // the relief, the water and the field boxes.
  read_navaids(inputs / "navaids.txt");
  if (failed) return 1;

  std::string folder = fs::path(argv[1]).string();
  if (folder.empty() || folder.back() != plat_separator) folder.push_back(plat_separator);
  // The extra one is for the closing zero that the copy below takes along.
  if (folder.size() + 1 > sizeof app_path) return 1;
  std::memcpy(app_path, folder.c_str(), folder.size() + 1);
  std::error_code ec;
  // The error code is not examined; if the folder cannot be made, writing the database below fails
  // and reports it.
  fs::create_directories(ap_dir(DATA_FOLDER, ""), ec);

  fill_airport_table();
  fill_navaid_table();
  if (!write_apt_dat(ap_dir(DATA_FOLDER, "apt_dat").c_str()) || !write_nav_dat(ap_dir(DATA_FOLDER, "nav_dat").c_str())) {
    std::fprintf(stderr, "make_world: could not write the database\n");
    return 1;
  }

  // Has to precede the tiles, since write_tile takes its obstacles from tile_obstacles.
  place_obstacles();
  for (const block_in& b : blocks)
    for (int lat = b.lat; lat < b.lat + b.rows; lat++)
      for (int lon = b.lon; lon < b.lon + b.cols; lon++)
        if (!write_tile(lat, lon)) return 1;
  // An "around" line with an unknown airport sets failed only in place_obstacles; the tiles are
  // then still written, but the exit code tells of it.
  return failed ? 1 : 0;
}
