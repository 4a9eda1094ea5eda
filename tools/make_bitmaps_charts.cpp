// Draws the backgrounds of the simulator's place, data-selection and chart windows into
// <suite folder>/bitmaps/Aviotra/: airport by identifier (130), the area map's control strip (131),
// latitude and longitude (132), the world map (133, from tools/world_map/coastlines.txt), data
// output (134), time of day (135), the isometric region's frame (202), the airport chart (203),
// the airport lists (207) and the position report (213).
//
// Every label, box and arrow sits where the window's widgets take their clicks. Only palette
// indices 11..55 are used (they keep their colours under the scene's palettes), and black (11)
// is left where the windows draw their own digits, lists and pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "bitmap_canvas.h"
#include "plat_sys.h"
#include "plat_window.h"

namespace {

constexpr int BLACK = 11, GREEN = 12, DARK_GREEN = 14;
constexpr int G1 = 22, G2 = 23, G3 = 24, G4 = 25, G5 = 26, G6 = 27, G7 = 28, G8 = 29, G9 = 30, G10 = 31, G11 = 32;
constexpr int WHITE = 33, CREAM = 37, OCEAN = 39, DEEP = 40, NAVY = 45, GRID_BLUE = 47, AMBER = 48;
constexpr int FACE = G4;       // window face
constexpr int LABEL = G11;     // printed labels
constexpr int HEADING = AMBER; // titles
constexpr int ARROW = CREAM;   // arrows and button captions

// A raised button face.
void plate(canvas& c, int x, int y, int w, int h, int face = G6) {
  fill(c, x, y, w, h, face);
  bevel(c, x, y, w, h, G9, G1);
}

// A sunken black window.
void well(canvas& c, int x, int y, int w, int h) {
  fill(c, x, y, w, h, BLACK);
  bevel(c, x - 1, y - 1, w + 2, h + 2, G1, G8);
}

// A solid triangle pointing up, down, left or right, centred on (cx, cy), `size` pixels from tip to base.
enum direction { UP, DOWN, LEFT, RIGHT };
void triangle(canvas& c, int cx, int cy, int size, direction d, int colour) {
  for (int k = 0; k < size; k++) {
    const int half = k * 3 / 4;
    const int along = k - size / 2;
    for (int s = -half; s <= half; s++) {
      switch (d) {
        case UP: put(c, cx + s, cy + along, colour); break;
        case DOWN: put(c, cx + s, cy - along, colour); break;
        case LEFT: put(c, cx + along, cy + s, colour); break;
        case RIGHT: put(c, cx - along, cy + s, colour); break;
      }
    }
  }
}

// The digit-entry fields of the widgets: a black window behind the LED digits, with an arrow
// over each digit's upper (adding) half and under its lower (taking away) half. Cells are 10
// pixels wide from x, 35 high from y; the digits stand 13 pixels down.
void digit_field(canvas& c, int x, int y, int digits, bool sign) {
  const int left = sign ? x - 10 : x - 3;
  well(c, left, y + 10, x + 10 * digits + 3 - left, 16);
  for (int k = 0; k < digits; k++) {
    triangle(c, x + 10 * k + 5, y + 4, 5, UP, ARROW);
    triangle(c, x + 10 * k + 5, y + 31, 5, DOWN, ARROW);
  }
}

// ---------------------------------------------------------------- the control strip of both charts

// Widgets sit at x offsets from the window's right edge `dx`; the strip starts at dx - 71.
void control_strip(canvas& c, int dx, bool airport) {
  const int x0 = dx - 71;
  fill(c, x0, 0, 71, 494, G3);
  fill(c, x0, 0, 1, 494, G1);
  fill(c, x0 + 1, 0, 1, 494, G6);
  const int mid = x0 + 36;
  dots_centred(c, mid, 3, "PLACE", HEADING);
  dots_centred(c, mid, 12, "AIRCRAFT", HEADING);
  dots_centred(c, mid, 28, "HEADING", LABEL);
  digit_field(c, dx - 51, 41, 3, false);
  dots_centred(c, mid, 90, "ALTITUDE FT", LABEL);
  digit_field(c, dx - 66, 103, 6, false);
  dots_centred(c, mid, 152, "AIRSPEED KT", LABEL);
  digit_field(c, dx - 61, 165, 5, false);
  const char* hint[] = {"CLICK THE", "MAP TO", "PLACE THE", "AIRCRAFT"};
  for (int k = 0; k < 4; k++) dots_centred(c, mid, 206 + 9 * k, hint[k], CREAM);
  fill(c, x0 + 4, 252, 63, 1, G1);

  plate(c, x0 + 3, 264, 65, 16);
  dots_centred(c, mid, 268, "ZOOM +", ARROW);
  plate(c, x0 + 3, 282, 65, 16);
  dots_centred(c, mid, 286, "ZOOM -", ARROW);
  // Pan arrows in their boxes: north, south, west, east.
  plate(c, dx - 43, 311, 18, 18);
  triangle(c, dx - 34, 320, 8, UP, ARROW);
  plate(c, dx - 43, 347, 18, 18);
  triangle(c, dx - 34, 356, 8, DOWN, ARROW);
  plate(c, dx - 61, 329, 18, 18);
  triangle(c, dx - 52, 338, 8, LEFT, ARROW);
  plate(c, dx - 25, 329, 18, 18);
  triangle(c, dx - 16, 338, 8, RIGHT, ARROW);
  plate(c, x0 + 3, 371, 65, 43);
  dots_centred(c, mid, 377, "CENTRE", ARROW);
  dots_centred(c, mid, 388, "ON", ARROW);
  dots_centred(c, mid, 399, "AIRCRAFT", ARROW);

  fill(c, x0 + 4, 419, 63, 1, G1);
  dots_centred(c, mid, 424, "GLIDE-SLOPE", HEADING);
  if (!airport) {
    dots_centred(c, mid, 435, "PROFILE", LABEL);
    dots_centred(c, mid, 444, "FOLLOWS", LABEL);
    // The NAV choice: its label box is the widget's, the arrows step it.
    well(c, dx - 54, 465, 40, 13);
    triangle(c, dx - 36, 459, 6, UP, ARROW);
    triangle(c, dx - 36, 484, 6, DOWN, ARROW);
  } else {
    dots_centred(c, mid, 435, "PROFILE", LABEL);
    dots_centred(c, mid, 444, "SHIFT", LABEL);
    plate(c, dx - 69, 461, 33, 18);
    triangle(c, dx - 53, 470, 9, LEFT, ARROW);
    plate(c, dx - 34, 461, 33, 18);
    triangle(c, dx - 18, 470, 9, RIGHT, ARROW);
  }
}

// ---------------------------------------------------------------- window 1: airport by identifier

canvas airport_by_id() {
  canvas c(176, 440);
  c.lock();
  fill(c, 0, 0, 176, 440, FACE);
  writer out(c);
  dots(c, 8, 16, "AIRPORT", HEADING);
  dots(c, 8, 26, "ID", HEADING);
  out.paragraph(8, 44, 78, "Click one letter or digit in each column.", LABEL);
  out.paragraph(8, 110, 78, "Close the window to fly from that airport.", LABEL);
  fill(c, 91, 13, 72, 418, NAVY);
  frame(c, 90, 12, 74, 420, G2);
  for (int p = 0; p < 4; p++)
    for (int row = 0; row < 37; row++) {
      const int x = 93 + 17 * p, y = 16 + 11 * row;
      const char ch = code_to_char(row);
      if (ch == ' ') {
        fill(c, x + 5, y + 8, 5, 1, G7);  // the blank
      } else {
        const char s[2] = {ch, 0};
        dots(c, x + 5, y + 2, s, CREAM);
      }
    }
  return c;
}

// ---------------------------------------------------------------- windows 2 and 7: airport lists

canvas airport_list() {
  canvas c(351, 176);
  c.lock();
  fill(c, 0, 0, 351, 176, FACE);
  writer out(c);
  dots_centred(c, 175, 5, "AIRPORTS", HEADING);
  out.at(20, 17, "Click a row to bring it to the middle.", LABEL);
  plate(c, 20, 36, 316, 22);
  triangle(c, 150, 47, 7, UP, ARROW);
  dots(c, 160, 44, "UP 10", ARROW);
  frame(c, 19, 60, 271, 75, G2);
  plate(c, 20, 137, 316, 22);
  triangle(c, 150, 148, 7, DOWN, ARROW);
  dots(c, 160, 145, "DOWN 10", ARROW);
  // The rows of the list step it by -3 .. +3: arrows beside them say so.
  fill(c, 293, 62, 43, 72, G3);
  for (int band = -3; band <= 3; band++) {
    const int y = 94 + 10 * band + 5;
    if (band == 0) {
      fill(c, 312, y - 1, 4, 3, ARROW);
      continue;
    }
    for (int k = 0; k < std::abs(band); k++)
      triangle(c, 304 + 10 * k, y, 6, band < 0 ? UP : DOWN, ARROW);
  }
  return c;
}

// ---------------------------------------------------------------- window 4: the world

struct outline {
  bool water;
  std::vector<std::pair<double, double>> points;  // longitude, latitude
};

std::vector<outline> read_coastlines(const std::filesystem::path& path, bool* ok) {
  std::vector<outline> shapes;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "make_bitmaps_charts: cannot read %s\n", path.string().c_str());
    *ok = false;
    return shapes;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    n++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "land" || first == "water") {
      shapes.push_back({first == "water", {}});
      continue;
    }
    std::istringstream numbers(line);
    double lon, lat;
    while (numbers >> lon >> lat) {
      if (shapes.empty() || lon < -180 || lon > 180 || lat < -90 || lat > 90) {
        std::fprintf(stderr, "%s:%d: a point outside any outline or off the globe\n", path.string().c_str(), n);
        *ok = false;
        break;
      }
      shapes.back().points.push_back({lon, lat});
    }
  }
  return shapes;
}

// The map's projection: longitude -180..180 over x 0..800, latitude 80..-60 over y 0..400.
double map_x(double lon) { return (lon + 180.0) / 360.0 * 800.0; }
double map_y(double lat) { return (80.0 - lat) / 140.0 * 400.0; }

// Fills an outline, pixel centres inside by the even-odd rule.
void fill_outline(canvas& c, const outline& o, int colour) {
  const size_t n = o.points.size();
  if (n < 3) return;
  for (int y = 0; y < c.height; y++) {
    const double py = y + 0.5;
    std::vector<double> crossings;
    for (size_t k = 0; k < n; k++) {
      const double x1 = map_x(o.points[k].first), y1 = map_y(o.points[k].second);
      const double x2 = map_x(o.points[(k + 1) % n].first), y2 = map_y(o.points[(k + 1) % n].second);
      if ((y1 <= py && y2 > py) || (y2 <= py && y1 > py)) crossings.push_back(x1 + (py - y1) / (y2 - y1) * (x2 - x1));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5)); x + 0.5 < crossings[k + 1]; x++) put(c, x, y, colour);
  }
}

void trace_outline(canvas& c, const outline& o, int colour) {
  const size_t n = o.points.size();
  for (size_t k = 0; k < n; k++) {
    const double x1 = map_x(o.points[k].first), y1 = map_y(o.points[k].second);
    const double x2 = map_x(o.points[(k + 1) % n].first), y2 = map_y(o.points[(k + 1) % n].second);
    const int steps = static_cast<int>(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))) + 1;
    for (int s = 0; s <= steps; s++) {
      const double t = static_cast<double>(s) / steps;
      put(c, static_cast<int>(x1 + t * (x2 - x1)), static_cast<int>(y1 + t * (y2 - y1)), colour);
    }
  }
}

canvas world_map(const std::vector<outline>& shapes) {
  canvas c(800, 450);
  c.lock();
  fill(c, 0, 0, 800, 450, OCEAN);
  // Every 30 degrees, dotted.
  for (int lon = -150; lon <= 150; lon += 30) {
    const int x = static_cast<int>(map_x(lon));
    for (int y = 0; y < 450; y += 3) put(c, x, y, GRID_BLUE);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const int y = static_cast<int>(map_y(lat));
    for (int x = 0; x < 800; x += 3) put(c, x, y, GRID_BLUE);
  }
  for (const outline& o : shapes) fill_outline(c, o, o.water ? OCEAN : DARK_GREEN);
  for (const outline& o : shapes) trace_outline(c, o, o.water ? GRID_BLUE : GREEN);
  for (int lat = -60; lat <= 60; lat += 30) {
    char s[8];
    std::snprintf(s, sizeof s, "%d%s", std::abs(lat), lat > 0 ? "N" : lat < 0 ? "S" : "");
    dots(c, 3, static_cast<int>(map_y(lat)) - 9, s, WHITE);
  }
  for (int lon = -150; lon <= 150; lon += 30) {
    char s[8];
    std::snprintf(s, sizeof s, "%d%s", std::abs(lon), lon > 0 ? "E" : lon < 0 ? "W" : "");
    dots(c, static_cast<int>(map_x(lon)) + 3, 3, s, WHITE);
  }
  const char* note = "CLICK A PLACE TO FLY THERE";
  fill(c, 400 - dots_width(note) / 2 - 4, 432, dots_width(note) + 8, 13, DEEP);
  dots_centred(c, 400, 435, note, WHITE);
  return c;
}

// ---------------------------------------------------------------- window 5: latitude and longitude

canvas latitude_longitude() {
  canvas c(246, 165);
  c.lock();
  fill(c, 0, 0, 246, 165, FACE);
  writer out(c);
  dots(c, 8, 22, "AIRPORT LATITUDE", LABEL);
  dots(c, 8, 32, "(DEG, NORTH +)", LABEL);
  digit_field(c, 153, 14, 2, true);
  dots(c, 8, 67, "AIRPORT LONGITUDE", LABEL);
  dots(c, 8, 77, "(DEG, EAST +)", LABEL);
  digit_field(c, 143, 59, 3, true);
  fill(c, 8, 100, 230, 1, G2);
  out.paragraph(8, 106, 232,
                "Close this window to load the region around this point, then choose an airport there from the "
                "Location menu.",
                CREAM);
  return c;
}

// ---------------------------------------------------------------- window 6: where am I?

canvas where_am_i() {
  canvas c(531, 121);
  c.lock();
  fill(c, 0, 0, 531, 121, FACE);
  dots(c, 10, 8, "WHERE AM I?", HEADING);
  writer out(c);
  out.at(10, 20, "The aircraft's position and the airport nearest to it.", LABEL);
  dots(c, 20, 52, "LAT", LABEL);
  well(c, 55, 48, 48, 15);
  dots(c, 110, 52, "DEG", LABEL);
  dots(c, 20, 72, "LON", LABEL);
  well(c, 55, 68, 55, 15);
  dots(c, 117, 72, "DEG", LABEL);
  well(c, 10, 86, 511, 18);
  return c;
}

// ---------------------------------------------------------------- window 8: data output

const char* const DATA_GROUPS[51] = {
    "frequency", "real-time ratio", "time elapsed", "sigma", "rho", "alpha, beta", "horizontal path",
    "vertical path", "throttle", "prop", "wing sweep, thrust vec", "stick&rud ail/elv/rud",
    "flight control ail/elv/rud", "trim, flaps, and slats", "gear, brake, speedbrake", "Vtrue, Vindicated",
    "vertical velocity", "mach number", "local speed of sound", "dynamic pressure", "angular moments",
    "angular accels", "angular velocities", "pitch and roll", "heading", "distance travelled",
    "lat, lon, altitude", "G-loading", "power", "thrust", "engine torque", "propellor rpm", "propellor pitch",
    "propwash speed", "manifold press", "N1", "fuel flow", "aerodynamic forces (lift/drag/side)",
    "engine forces, based on aircraft axis system", "landing gear forces", "lift over drag ratio",
    "prop efficiency", "aileron defs", "roll spoiler defs", "elevator defs", "rudder def", "yaw-brake defs",
    "cyclics & diff yaw", "payload weights", "total weights", "fuel-flow weights"};

// The window's row of a group, as the window computes it.
int data_row_y(int g) {
  int row = g;
  if (g >= 3 && g <= 4) row = g + 1;
  else if (g >= 5 && g <= 7) row = g + 2;
  else if (g >= 8 && g <= 14) row = g + 3;
  else if (g >= 15 && g <= 19) row = g + 4;
  else if (g >= 20 && g <= 24) row = g - 20;
  else if (g >= 25 && g <= 27) row = g - 19;
  else if (g >= 28 && g <= 36) row = g - 18;
  else if (g >= 37 && g <= 38) row = g - 17;
  else if (g == 39) row = g - 16;
  else if (g >= 40 && g <= 41) row = g - 40;
  else if (g >= 42 && g <= 47) row = g - 39;
  else if (g >= 48 && g <= 50) row = g - 38;
  return row * 15 + 46;
}

int data_column_x(int g) { return g < 20 ? 4 : g < 40 ? 236 : 430; }

canvas data_output(bool* ok) {
  canvas c(620, 400);
  c.lock();
  fill(c, 0, 0, 620, 400, FACE);
  writer out(c);
  const int columns[3] = {4, 236, 430}, right[3] = {232, 426, 618};
  for (int k = 0; k < 3; k++) {
    const int x = columns[k];
    // Staircase headings over the three box columns, each with a tick down to its column.
    const char* heads[3] = {"DISK FILE", "GRAPHIC DISPLAY", "COCKPIT DISPLAY"};
    const int dx[3] = {5, 22, 39};
    for (int h = 0; h < 3; h++) {
      dots(c, x + dx[h] + 1, 2 + 10 * h, heads[h], HEADING);
      fill(c, x + dx[h] + 4, 10 + 10 * h, 1, 32 - (10 + 10 * h), HEADING);
    }
    if (k > 0) fill(c, x - 4, 30, 1, 366, G2);
  }
  for (int g = 0; g < 51; g++) {
    const int x = data_column_x(g), y = data_row_y(g);
    for (int box : {5, 22, 39}) block(x + box, y - 11, 0);
    const int label_x = x + 55;
    const int room = right[g < 20 ? 0 : g < 40 ? 1 : 2] - label_x;
    const char* label = DATA_GROUPS[g];
    if (writer::width(label) <= room) {
      out.at(label_x, y - 13, label, LABEL);
      continue;
    }
    // A long label takes two lines, on its row and the blank row after it, or else the blank row before.
    auto blank_row = [&](int row_y) {
      for (int other = 0; other < 51; other++)
        if (data_column_x(other) == x && data_row_y(other) == row_y) return false;
      return true;
    };
    std::string first = label, second;
    while (writer::width(first.c_str()) > room && first.find(' ') != std::string::npos) {
      const size_t cut = first.rfind(' ');
      second = first.substr(cut + 1) + (second.empty() ? "" : " " + second);
      first = first.substr(0, cut);
    }
    const bool down = blank_row(y + 15), up = blank_row(y - 15);
    if ((!down && !up) || writer::width(first.c_str()) > room || writer::width(second.c_str()) > room) {
      std::fprintf(stderr, "make_bitmaps_charts: the data-output label \"%s\" does not fit\n", label);
      *ok = false;
    }
    const int top = down ? y - 13 : y - 28;
    out.at(label_x, top, first.c_str(), LABEL);
    out.at(label_x + 8, top + 15, second.c_str(), LABEL);
  }
  return c;
}

// ---------------------------------------------------------------- window 9: time of day

canvas time_of_day() {
  canvas c(183, 128);
  c.lock();
  fill(c, 0, 0, 183, 128, FACE);
  dots_centred(c, 91, 8, "TIME OF DAY", HEADING);
  well(c, 16, 42, 160, 13);  // the field of the choice, as wide as its longest text
  triangle(c, 91, 36, 7, UP, ARROW);
  triangle(c, 91, 61, 7, DOWN, ARROW);
  writer out(c);
  out.paragraph(10, 76, 165, "Dusk and night show the lights: lower the visibility to speed up the simulation.",
                CREAM);
  return c;
}

// ---------------------------------------------------------------- window 25: isometric region

canvas isometric_frame() {
  canvas c(760, 540);
  c.lock();
  fill(c, 0, 0, 760, 540, BLACK);
  frame(c, 9, 9, 742, 522, G5);
  dots(c, 11, 531, "ISOMETRIC REGION: THE LOADED TERRAIN FROM THE SOUTH-WEST, AND THE FLIGHT PATH", G8);
  return c;
}

// ---------------------------------------------------------------- window 26: airport chart

canvas airport_chart() {
  canvas c(432, 494);
  c.lock();
  fill(c, 0, 0, 432, 494, G3);
  // The chart's map, its profile strip and their frames.
  frame(c, 5, 5, 351, 307, WHITE);
  fill(c, 7, 7, 347, 303, G10);
  frame(c, 5, 311, 237, 89, WHITE);
  fill(c, 7, 312, 232, 86, G10);
  // Elevation and plan boxes.
  fill(c, 246, 312, 109, 16, G10);
  frame(c, 245, 311, 111, 18, WHITE);
  // On the row of the elevation's digits.
  dots(c, 250, 313, "ELEV", BLACK);
  dots(c, 318, 313, "FT", BLACK);
  fill(c, 246, 329, 109, 97, G10);
  frame(c, 245, 328, 111, 99, WHITE);
  // Approach categories: the speed band and the circling radius of each.
  dots(c, 9, 406, "APPROACH CATEGORY", HEADING);
  writer out(c);
  out.at(9, 414, "by speed over the threshold", LABEL);
  fill(c, 7, 431, 348, 58, G10);
  frame(c, 6, 430, 350, 60, WHITE);
  const int col_x[5] = {7, 97, 162, 227, 292};
  const char* const head[5] = {"CATEGORY", "A", "B", "C", "D"};
  const char* const speed[5] = {"KNOTS", "UNDER 91", "91-120", "121-140", "141-165"};
  const char* const circle[5] = {"CIRCLING NM", "1.3", "1.5", "1.7", "2.3"};
  for (int k = 0; k < 5; k++) {
    if (k > 0) fill(c, col_x[k], 431, 1, 58, G5);
    dots(c, col_x[k] + 4, 436, head[k], BLACK);
    dots(c, col_x[k] + 4, 455, speed[k], BLACK);
    dots(c, col_x[k] + 4, 474, circle[k], BLACK);
  }
  fill(c, 7, 449, 348, 1, G5);
  fill(c, 7, 468, 348, 1, G5);
  control_strip(c, 432, true);
  return c;
}

canvas area_strip() {
  canvas c(71, 494);
  c.lock();
  control_strip(c, 71, false);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bitmaps_charts <suite folder>\n");
    return 2;
  }
  plat_set_headless(true);
  if (!plat_init(true)) return 1;
  set_qvan_colors();
  set_startup_colors();
  const std::string folder = std::string(argv[1]) + "/bitmaps/Aviotra/";
  std::filesystem::create_directories(folder);

  bool ok = true;
  const auto shapes = read_coastlines(std::filesystem::path(__FILE__).parent_path() / "world_map" / "coastlines.txt", &ok);
  ok = write_picture(folder, 130, airport_by_id()) && ok;
  ok = write_picture(folder, 131, area_strip()) && ok;
  ok = write_picture(folder, 132, latitude_longitude()) && ok;
  ok = write_picture(folder, 133, world_map(shapes)) && ok;
  ok = write_picture(folder, 134, data_output(&ok)) && ok;
  ok = write_picture(folder, 135, time_of_day()) && ok;
  ok = write_picture(folder, 202, isometric_frame()) && ok;
  ok = write_picture(folder, 203, airport_chart()) && ok;
  ok = write_picture(folder, 207, airport_list()) && ok;
  ok = write_picture(folder, 213, where_am_i()) && ok;
  return ok ? 0 : 1;
}
