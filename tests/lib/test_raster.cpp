// The rasteriser on both paths (locked surface and window), the clipper, Fixed and text.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "Fixed.h"
#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "test_support.h"

namespace {

constexpr int C = 12;  // the drawing colour of the cases; 11 is the background

// ---------------------------------------------------------------- pictures

// Rows of '#' (colour C), '.' (background 11) or '?' (anything else), joined by newlines.
std::string picture(const std::function<uint8_t(int, int)>& at, int x0, int y0, int w, int h) {
  std::string text;
  for (int y = y0; y < y0 + h; y++) {
    for (int x = x0; x < x0 + w; x++) {
      const uint8_t v = at(x, y);
      text += v == C ? '#' : v == 11 ? '.' : '?';
    }
    text += '\n';
  }
  return text;
}

// Ends each line with a newline, the last one included, just as picture() does, so the two strings
// compare equal when the pixels agree.
std::string rows(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// Slot 4 cleared and locked for the life of the object.
struct locked_surface {
  int w, h;
  // The slot is allocated before it is cleared and locked. While the object lives, the drawing
  // calls that honour the lock go to this surface and not to the window.
  locked_surface(int w_, int h_, int colour = 11) : w(w_), h(h_) {
    MACIBM_initgworld(4, w, h);
    MACIBM_settogworld(4, w, h, colour, 1);
  }
  // The copy has zero width and height, so it moves no pixels; it is there to end the lock before
  // the slot is disposed of. Tests that go on to draw into the window after this scope depend on
  // that.
  ~locked_surface() {
    MACIBM_copytoport(4, 0, 0, 0, 0, 0, 0, 1);
    MACIBM_disposegworld(4);
  }
  // Reads through the globals pix and row, which describe the locked surface, so it holds only
  // while this object is alive. There is no range check: x must be 0..w-1 and y 0..h-1.
  uint8_t at(int x, int y) const { return pix[y * row + x]; }
  std::string pic(int x0, int y0, int pw, int ph) const {
    return picture([this](int x, int y) { return at(x, y); }, x0, y0, pw, ph);
  }
  // Counts over the whole surface; each comparison adds 0 or 1.
  int count(uint8_t colour) const {
    int n = 0;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) n += at(x, y) == colour;
    return n;
  }
};

// Rows are pitch bytes apart, which need not equal the width, so the offset has to use pitch. The
// coordinates are not checked.
uint8_t win_at(int x, int y) { return active_dc.pixels[y * active_dc.pitch + x]; }
std::string win_pic(int x0, int y0, int w, int h) { return picture(win_at, x0, y0, w, h); }
// Fills row by row and only width bytes of each, leaving the bytes between width and pitch alone.
void clear_window(int colour) {
  for (int y = 0; y < active_dc.height; y++) std::memset(active_dc.pixels + y * active_dc.pitch, colour, active_dc.width);
}
// The ranges are half open: x1 and y1 are not counted, so (0, 0, 60, 60) looks at columns and rows
// 0..59.
int win_count(uint8_t colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += win_at(x, y) == colour;
  return n;
}

class Raster : public testing::Test {
 protected:
  // Each test starts with the clip at the whole window and background 11 everywhere. A lock left
  // over from an earlier test would send drawing to a surface instead, so it stops the test here.
  void SetUp() override {
    start_library_headless();
    MACIBM_startwind(0, 0);
    ASSERT_NE(active_dc.pixels, nullptr);
    ASSERT_EQ(locked, 0);
    clear_window(11);
  }
};

// ---------------------------------------------------------------- Fixed

TEST(FixedPoint, DivisionRoundsToNearestAndFailsSoft) {
  // The quotient is a * 65536 / b: 3.0 / 5.0 gives 39321.6, rounded to 39322. Failures return -1,
  // which is also the true result of the fifth row, so the value alone does not tell the two
  // apart. The table needs a 64-bit long, since 40000L * 65536L is 2621440000.
  struct {
    long a, b, expected;
  } cases[] = {
      {3 * 65536L, 5 * 65536L, 39322},   // 0.6
      {4 * 65536L, 5 * 65536L, 52429},   // 0.8
      {-1, 3, -21845},                   // -21845.33
      {1, 131072, 1},                    // 0.5 away from zero
      {-1, 131072, -1},                  // -0.5 away from zero
      {5, 0, -1},                        // division by zero
      {40000L * 65536L, 65536, -1},      // result beyond 32 bits
      {LONG_MAX, 3, -1},                 // product beyond 64 bits
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_div(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(FixedPoint, OperationsAndLimits) {
  EXPECT_EQ((Fixed(3) / Fixed(5)).fx, 39322);
  EXPECT_EQ(int(Fixed(-1)), -1);
  Fixed half = Fixed(1) / Fixed(2);
  // Minus one half is stored as -32768, and the conversion rounds down to -1 where a plain C++
  // cast from floating point would give 0.
  EXPECT_EQ(int(Fixed(0) - half), -1);  // toward minus infinity
  Fixed x = Fixed(2);
  x += half;
  // 2.5 in 16.16 form: 2 * 65536 for the whole part and 32768 for the half.
  EXPECT_EQ(x.fx, 2 * 65536 + 32768);
  EXPECT_TRUE(Fixed(1) < Fixed(2));
  EXPECT_FALSE(Fixed(2) < Fixed(2));
  // Beyond the 16-bit whole range values stop at the limit instead of wrapping.
  EXPECT_EQ(Fixed(40000).fx, INT32_MAX);
  // The scaled value would be -2621440000, below the 32-bit minimum of -2147483648, so it stops
  // there.
  EXPECT_EQ(Fixed(-40000).fx, INT32_MIN);
  EXPECT_EQ(Fixed(100000L).fx, INT32_MAX);
  // Each operand fits, but the sum of 64000 does not; this shows that += stops at the limit as
  // well as the constructors.
  Fixed big = Fixed(32000);
  big += Fixed(32000);
  EXPECT_EQ(big.fx, INT32_MAX);
}

// ---------------------------------------------------------------- primitives on both paths

struct pixel_case {
  const char* name;
  // Takes no arguments and names no target, so the same call can run once under a lock and once
  // without.
  std::function<void()> draw;
  std::string on_surface, on_window;  // pictures of the 8 x 6 area at the origin
};

// The two paths differ in which edge pixels they include, and these pictures pin that down. A
// surface line omits its end point, so 2..6 fills columns 2..5, while the window fills 2..6. A
// surface rectangle takes in one more column and row than its size, so 2 x 1 fills 3 x 2, while
// the window fills exactly 2 x 1. Surface polygons leave out their bottom row and window polygons
// keep it.
TEST_F(Raster, PixelSetsOnBothPaths) {
  const pixel_case cases[] = {
      {"zero-length line", [] { MACIBM_line(C, 3, 2, 3, 2, 0); },
       rows({"........", "........", "........", "........", "........", "........"}),
       rows({"........", "........", "...#....", "........", "........", "........"})},
      {"line 3-4-5", [] { MACIBM_line(C, 0, 0, 3, 4, 0); },
       rows({"#.......", ".#......", ".#......", "..#.....", "........", "........"}),
       rows({"#.......", ".#......", "..#.....", "..#.....", "...#....", "........"})},
      {"horizontal line", [] { MACIBM_line(C, 2, 5, 6, 5, 0); },
       rows({"........", "........", "........", "........", "........", "..####.."}),
       rows({"........", "........", "........", "........", "........", "..#####."})},
      {"vertical line upward", [] { MACIBM_line(C, 3, 4, 3, 1, 0); },
       rows({"........", "........", "...#....", "...#....", "...#....", "........"}),
       rows({"........", "...#....", "...#....", "...#....", "...#....", "........"})},
      {"run of -3", [] { MACIBM_hshline(C, 5, 1, -3); },
       rows({"........", "..###...", "........", "........", "........", "........"}),
       rows({"........", ".#####..", "........", "........", "........", "........"})},
      {"vertical run", [] { MACIBM_hsvline(C, 1, 1, 3); },
       rows({"........", ".#......", ".#......", ".#......", "........", "........"}),
       rows({"........", ".#......", ".#......", ".#......", "........", "........"})},
      {"filled rectangle", [] { MACIBM_fillrect(C, 0, 0, 2, 1, 0); },
       rows({"###.....", "###.....", "........", "........", "........", "........"}),
       rows({"##......", "........", "........", "........", "........", "........"})},
      {"rectangle outline", [] { MACIBM_framerect(C, 1, 1, 3, 2, 0); },
       rows({"........", ".####...", ".#..#...", ".####...", "........", "........"}),
       rows({"........", ".###....", ".###....", "........", "........", "........"})},
      {"triangle", [] { MACIBM_poly3(C, 0, 0, 4, 0, 0, 4, 0); },
       rows({"#####...", "####....", "###.....", "##......", "........", "........"}),
       rows({"#####...", "####....", "###.....", "##......", "#.......", "........"})},
      {"vertical collinear triangle", [] { MACIBM_poly3(C, 2, 0, 2, 3, 2, 5, 0); },
       rows({"........", "........", "........", "........", "........", "........"}),
       rows({"........", "........", "........", "........", "........", "........"})},
      {"flat triangle", [] { MACIBM_poly3(C, 0, 2, 3, 2, 7, 2, 0); },
       rows({"........", "........", "........", "........", "........", "........"}),
       rows({"........", "........", "........", "........", "........", "........"})},
      {"quadrilateral", [] { MACIBM_poly4(C, 1, 1, 5, 1, 5, 4, 1, 4, 0); },
       rows({"........", ".#####..", ".#####..", ".#####..", "........", "........"}),
       rows({"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"})},
      {"fan of 9 vertices", [] {
         // Vertices 3 to 8 all sit at (0, 4), so the shape is a plain rectangle and the repeated
         // points must add nothing. The count passed is the index of the last vertex, 8 for nine
         // points.
         int xs[9] = {0, 5, 5, 0, 0, 0, 0, 0, 0}, ys[9] = {0, 0, 4, 4, 4, 4, 4, 4, 4};
         MACIBM_polyN(C, xs, ys, 8, 0);
       },
       rows({"######..", "######..", "######..", "######..", "........", "........"}),
       rows({"######..", "######..", "######..", "######..", "######..", "........"})},
      {"fan beyond the clipper's 24 points", [] {
         // The first four points alone would form a visible rectangle and the remaining 21 are
         // zero. With last index 24 there are 25 points, and the polygon is dropped whole, not cut
         // short.
         int xs[25] = {0, 5, 5, 0}, ys[25] = {0, 0, 4, 4};
         MACIBM_polyN(C, xs, ys, 24, 0);
       },
       rows({"........", "........", "........", "........", "........", "........"}),
       rows({"........", "........", "........", "........", "........", "........"})},
  };
  for (const pixel_case& c : cases) {
    {
      // The inner scope matters: the surface must be unlocked when it closes, or the second draw()
      // would miss the window.
      locked_surface s(8, 6);
      c.draw();
      EXPECT_EQ(s.pic(0, 0, 8, 6), c.on_surface) << c.name << " (surface)";
    }
    // The window keeps what the previous case drew, so it is wiped before each window run.
    clear_window(11);
    c.draw();
    EXPECT_EQ(win_pic(0, 0, 8, 6), c.on_window) << c.name << " (window)";
  }
}

TEST_F(Raster, WindowDrawingStaysInsideTheClip) {
  MACIBM_setclip(100, 100, 140, 130);  // columns 100..139, rows 100..129
  MACIBM_line(C, 0, 0, 300, 300, 0);
  // The distance between the ends is 4294967295, more than an int holds, so this fails if the line
  // code subtracts in 32 bits.
  MACIBM_line(C, INT_MIN, 115, INT_MAX, 115, 0);
  // Rows 90..94 lie wholly above the clip, so this rectangle must leave no pixel at all although
  // it spans every column.
  MACIBM_fillrect(C, -5000000, 90, 10000000, 5, 0);
  MACIBM_framerect(C, 95, 95, 30, 30, 0);
  MACIBM_poly3(C, -100000, 128, 100000, 128, 120, 1000000, 0);
  MACIBM_fillcircle(C, 120, 150, 25);
  MACIBM_arc(C, 120, 115, 1, 2000000, 0, 90);
  MACIBM_drstring(C, 90, 112, "CLIPPED TEXT", 4);
  MACIBM_startwind(0, 0);  // the clip back to the whole window
  // Without this check the comparison below would also pass if nothing had been drawn, as 0 equals
  // 0.
  EXPECT_GT(win_count(C, 100, 100, 140, 130), 0);
  EXPECT_EQ(win_count(C, 0, 0, active_dc.width, active_dc.height), win_count(C, 100, 100, 140, 130));
}

TEST_F(Raster, SurfaceWritesStayInsideTheSurfaceWhateverTheCoordinates) {
  locked_surface s(40, 30);
  MACIBM_line(C, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0);
  MACIBM_line(C, -100000, 15, 100000, 15, 0);
  // Starts ten columns left of the surface and runs far past its right side, so all of row 3 is
  // covered.
  MACIBM_hshline(C, -10, 3, INT_MAX);
  // A negative run goes left from column 50, which is already outside, across the whole of row 4.
  MACIBM_hshline(C, 50, 4, INT_MIN);
  // Starts far above and ends at about row 1073741823, so it covers column 39 from top to bottom.
  MACIBM_hsvline(C, 39, INT_MIN / 2, INT_MAX);
  // Columns run 0..39, so this point and the next each lie one column outside.
  MACIBM_hspoint(C, 40, 0);
  MACIBM_hspoint(C, -1, 29);
  MACIBM_fillrect(C, 35, 25, 100, 100, 0);
  // All four sides fall outside the 40 x 30 surface: the left and top at -20, the right and bottom
  // near 180.
  MACIBM_framerect(C, -20, -20, 200, 200, 0);
  MACIBM_poly3(C, -1000000, -5, 1000000, -5, 20, 2000000000, 0);
  // The vertices are as far apart as int allows, so the edge differences exceed 32 bits in both
  // directions.
  MACIBM_poly3(C, 20, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, 0);
  MACIBM_drstring(C, 30, 20, "OVER THE EDGE", 5);
  // The long horizontal line and the runs reached the edges; nothing crashed (bounds are
  // checked by the sanitizer in test builds).
  EXPECT_EQ(s.at(0, 15), C);
  EXPECT_EQ(s.at(39, 15), C);
  EXPECT_EQ(s.at(0, 3), C);
  EXPECT_EQ(s.at(39, 3), C);
  // The last pixel of the surface is covered by the run down column 39 and by the rectangle
  // starting at (35, 25).
  EXPECT_EQ(s.at(39, 29), C);
}

// ---------------------------------------------------------------- circles and arcs

TEST_F(Raster, CirclesAndArcs) {
  MACIBM_fillcircle(C, 20, 20, 5);
  // The picture starts at 14, so the filled part spans 15..24 both ways: radius 5 reaches 5 pixels
  // left and up of the centre but only 4 right and down.
  EXPECT_EQ(win_pic(14, 14, 12, 12), rows({"............", "....####....", "..########..", "..########..",
                                           ".##########.", ".##########.", ".##########.", ".##########.",
                                           "..########..", "..########..", "....####....", "............"}));
  clear_window(11);
  MACIBM_framecircle(C, 20, 20, 5);
  // Kept as the reference that the full arc below has to match pixel for pixel.
  const std::string circle = win_pic(10, 10, 20, 20);
  EXPECT_EQ(win_at(20, 20), 11);  // an outline only
  EXPECT_EQ(win_at(15, 19), C);

  clear_window(11);
  MACIBM_arc(C, 20, 20, 5, 5, 0, 360);  // 360 wraps to 0: a whole circle
  EXPECT_EQ(win_pic(10, 10, 20, 20), circle);

  clear_window(11);
  MACIBM_arc(C, 20, 20, 5, 5, 90, 90);
  // Equal angles of 90 give an empty arc, unlike 0 to 360 above. As nothing was drawn, the window
  // needs no clearing before the next arc.
  EXPECT_EQ(win_count(C, 0, 0, 60, 60), 0);

  // A quarter from 0 (up) clockwise to 90 (right): the upper-right part of the circle only.
  MACIBM_arc(C, 20, 20, 5, 5, 0, 90);
  // Columns 20..25 and rows 14..19 hold the upper-right quarter. The next line compares this count
  // with a larger area, so a stray pixel in another quarter would show.
  EXPECT_GT(win_count(C, 20, 14, 26, 20), 4);
  EXPECT_EQ(win_count(C, 0, 0, 60, 60), win_count(C, 20, 14, 26, 20));
  // Angles out of range wrap: -270 is 90, 720 is 0.
  const std::string quarter = win_pic(10, 10, 20, 20);
  clear_window(11);
  MACIBM_arc(C, 20, 20, 5, 5, 720, -270);
  EXPECT_EQ(win_pic(10, 10, 20, 20), quarter);

  // Thick: one circle per radius.
  clear_window(11);
  MACIBM_arc(C, 30, 30, 4, 8, 0, 360);
  EXPECT_EQ(win_at(30, 30), 11);
  // Six pixels above the centre lies between the radii 4 and 8 and must be set; so must the point
  // seven below, while the centre stays background.
  EXPECT_EQ(win_at(30, 24), C);
  EXPECT_EQ(win_at(30, 37), C);
}

TEST_F(Raster, WindowOnlyShapesDrawNothingWhileLocked) {
  // Types 4 and 6 of MACIBM_drstring belong to this group: under a lock they reach neither the
  // surface nor the window. Type 5 does draw into a locked surface, as the dot font test shows.
  locked_surface s(40, 40);
  MACIBM_framecircle(C, 20, 20, 5);
  MACIBM_filloval(C, 20, 20, 8, 4);
  MACIBM_fillcircle(C, 20, 20, 5);
  MACIBM_drstring(C, 5, 20, "SYSTEM", 4);
  MACIBM_drstring(C, 5, 20, "VARIABLE", 6);
  EXPECT_EQ(s.count(C), 0);
  EXPECT_EQ(win_count(C, 0, 0, 60, 60), 0);
  // The arc is drawn into the window even so.
  MACIBM_arc(C, 20, 20, 5, 5, 0, 180);
  EXPECT_GT(win_count(C, 0, 0, 60, 60), 0);
  EXPECT_EQ(s.count(C), 0);
}

// ---------------------------------------------------------------- clipping

class Clipping : public Raster {
 protected:
  // The base set-up starts the library first; only then are the clipper's global limits set. All
  // four limits are inclusive, so the rectangle is 20 x 20 pixels.
  void SetUp() override {
    Raster::SetUp();
    X_LFT = 10, X_RGT = 29, Y_TOP = 5, Y_BOT = 24;
  }
  // Every pixel of colour C lies in the clip rectangle.
  static bool inside_clip(const locked_surface& s) {
    // Looks at colour C only, so the background and other colours outside the rectangle do not
    // count.
    for (int y = 0; y < s.h; y++)
      for (int x = 0; x < s.w; x++)
        if (s.at(x, y) == C && (x < X_LFT || x > X_RGT || y < Y_TOP || y > Y_BOT)) return false;
    return true;
  }
};

TEST_F(Clipping, LinesAreCutAtEachEdge) {
  struct {
    const char* edge;
    int x1, y1, x2, y2;
    // For "right" and "bottom" the pixel is taken a little short of the edge: a surface line omits
    // its last pixel, so a line cut at column 29 ends at 28 and the check uses 27.
    int reach_x, reach_y;  // a pixel the cut line must keep
  } cases[] = {
      {"left", 0, 12, 20, 12, 10, 12},  {"right", 15, 12, 39, 12, 27, 12}, {"top", 15, 0, 15, 20, 15, 5},
      {"bottom", 20, 10, 20, 29, 20, 22}, {"corner", 0, 0, 39, 29, 13, 9},
  };
  for (const auto& c : cases) {
    locked_surface s(40, 30);
    MACIBM_hsclippedline(C, c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(inside_clip(s)) << c.edge;
    EXPECT_EQ(s.at(c.reach_x, c.reach_y), C) << c.edge;
  }
  locked_surface s(40, 30);
  MACIBM_hsclippedline(C, 0, 0, 39, 2);  // misses the rectangle
  EXPECT_EQ(s.count(C), 0);
  // With both x values equal there is no crossing with the left edge to compute, so the side has
  // to be rejected by its position alone.
  MACIBM_hsclippedline(C, 5, 10, 5, 20);  // parallel to the left edge, outside it
  EXPECT_EQ(s.count(C), 0);
}

// The result is the part of the side, as fractions from x1 to x2, that lies in 10..29. From 0 to
// 20 it enters at 10 / 20 = 0.5 and stays in until 1; from 35 to 25 it enters at (35 - 29) / 10 =
// 0.6. A constant x yields the full range inside and an empty one outside.
TEST_F(Clipping, RangeClipOfASide) {
  struct {
    float x1, x2, tmin, tmax;
  } cases[] = {
      {0, 20, 0.5f, 1},   {20, 0, 0, 0.5f},  {15, 25, 0, 1},   {25, 35, 0, 0.4f},
      {35, 25, 0.6f, 1},  {15, 15, 0, 1},    {5, 5, 0, 0},     {40, 40, 0, 0},
  };
  for (const auto& c : cases) {
    float tmin, tmax;
    thr_range_clip(c.x1, c.x2, 10, 29, &tmin, &tmax);
    // For a side that lies outside, only emptiness counts; the exact fractions are left open.
    if (c.tmax <= c.tmin) {
      EXPECT_LE(tmax, tmin) << c.x1 << ".." << c.x2;
    } else {
      EXPECT_FLOAT_EQ(tmin, c.tmin) << c.x1 << ".." << c.x2;
      EXPECT_FLOAT_EQ(tmax, c.tmax) << c.x1 << ".." << c.x2;
    }
  }
}

TEST_F(Clipping, TrianglesAreCutAtEachEdge) {
  // Clockwise on screen; each crosses one edge of the rectangle 10..29 x 5..24.
  struct {
    const char* edge;
    int x1, y1, x2, y2, x3, y3;
    // A pixel that must still be filled after the cut. For "bottom" it is on row 23, because a
    // surface polygon leaves out its last row, 24.
    int reach_x, reach_y;
  } cases[] = {
      {"left", 0, 10, 20, 8, 20, 20, 10, 12},     {"right", 15, 8, 39, 12, 15, 20, 29, 12},
      {"top", 12, 0, 25, 15, 12, 15, 14, 5},      {"bottom", 12, 10, 25, 29, 12, 29, 14, 23},
      {"corner", 0, 0, 20, 8, 8, 20, 10, 5},
  };
  for (const auto& c : cases) {
    locked_surface s(40, 30);
    MACIBM_clipped_poly3(C, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
    EXPECT_TRUE(inside_clip(s)) << c.edge;
    EXPECT_EQ(s.at(c.reach_x, c.reach_y), C) << c.edge;
  }
}

// The corner (10, 5) is inside this triangle, since the side from (0, 0) to (20, 8) passes x = 10
// at y = 4. No side goes through it, so the clipper has to add it as a vertex of its own, with
// code 4.
TEST_F(Clipping, CornerOfTheRectangleJoinsTheOutline) {
  locked_surface s(40, 30);
  MACIBM_clipped_poly3(C, 0, 0, 20, 8, 8, 20);
  bool corner = false;
  // poly_vert_max is the index of the last vertex, not a count, so the loop includes it; -1 stands
  // for an empty buffer.
  for (int k = 0; k <= poly_vert_max; k++)
    corner |= poly_x[k] == X_LFT && poly_y[k] == Y_TOP && clip_code[k] == 4;
  EXPECT_TRUE(corner);
}

TEST_F(Clipping, TriangleOnTheEdgesIsDrawnUnclipped) {
  std::string direct;
  {
    locked_surface s(40, 30);
    MACIBM_poly3(C, 10, 5, 29, 5, 10, 24, 1);
    direct = s.pic(0, 0, 40, 30);
  }
  locked_surface s(40, 30);
  // Set to the empty value beforehand, so that any use of the vertex buffer shows up in the check
  // below.
  poly_vert_max = -1;
  MACIBM_clipped_poly3(C, 10, 5, 29, 5, 10, 24);
  EXPECT_EQ(poly_vert_max, -1);  // the buffer was not used
  EXPECT_EQ(s.pic(0, 0, 40, 30), direct);
}

// No vertex lies in the rectangle and no side crosses it, so the outline consists of the four
// corners alone.
TEST_F(Clipping, PolygonHoldingTheWholeRectangleFillsIt) {
  locked_surface s(40, 30);
  MACIBM_clipped_poly3(C, -1000, -1000, 3000, -1000, -1000, 3000);
  EXPECT_TRUE(inside_clip(s));
  // Rows Y_TOP..Y_BOT-1: a filled triangle leaves its bottom row to the next one.
  EXPECT_EQ(s.count(C), (X_RGT - X_LFT + 1) * (Y_BOT - Y_TOP));
  // The surface is not cleared in between; this call only has to stay inside the limits.
  MACIBM_clipped_poly4(C, -1000, -1000, 3000, -1000, 3000, 3000, -1000, 3000);
  EXPECT_TRUE(inside_clip(s));
}

TEST_F(Clipping, QuadrilateralsAreCut) {
  locked_surface s(40, 30);
  MACIBM_clipped_poly4(C, 0, 0, 39, 0, 39, 29, 0, 29);
  EXPECT_TRUE(inside_clip(s));
  EXPECT_EQ(s.at(10, 5), C);
  EXPECT_EQ(s.at(29, 23), C);
}

TEST_F(Clipping, PolygonBufferNeverOverflows) {
  poly_vert_max = -1;
  // Every point differs from the one before, so none is dropped as a repeat and the buffer fills
  // up to its last index.
  for (int k = 0; k < 40; k++) thr_add_poly_point(k, k, 0);
  EXPECT_EQ(poly_vert_max, POLY_BUFFER_SIZE - 1);
  // With the buffer full, the corner walk and the polygon builder must add nothing more.
  thr_walk_poly(2, 5);
  thr_form_poly(1, 2, 3, 4, 2, 3);
  EXPECT_EQ(poly_vert_max, POLY_BUFFER_SIZE - 1);
  // An unclipped vertex repeated is stored once; clipped points are kept.
  poly_vert_max = -1;
  thr_add_poly_point(3, 3, 0);
  thr_add_poly_point(3, 3, 0);
  thr_add_poly_point(3, 3, 2);
  // Index 1 means two stored points: (3, 3) once with code 0, and once more with code 2.
  EXPECT_EQ(poly_vert_max, 1);
}

TEST_F(Clipping, WalkAddsTheCornersClockwise) {
  poly_vert_max = -1;
  // The walk goes through the edges in the order 4, 3, 5, 2 and adds the corner at the start of
  // each edge it enters, marked with that edge's code.
  thr_walk_poly(4, 2);  // top to left: top-right, bottom-right, bottom-left
  ASSERT_EQ(poly_vert_max, 2);
  EXPECT_EQ(poly_x[0], X_RGT);
  EXPECT_EQ(poly_y[0], Y_TOP);
  EXPECT_EQ(clip_code[0], 3);
  EXPECT_EQ(poly_x[1], X_RGT);
  EXPECT_EQ(poly_y[1], Y_BOT);
  EXPECT_EQ(clip_code[1], 5);
  EXPECT_EQ(poly_x[2], X_LFT);
  EXPECT_EQ(poly_y[2], Y_BOT);
  EXPECT_EQ(clip_code[2], 2);
  // Code 0 marks an unclipped point, so there is no edge to walk from; walking from an edge to
  // itself passes no corner. Both leave the buffer as it is.
  thr_walk_poly(0, 3);
  thr_walk_poly(5, 5);
  EXPECT_EQ(poly_vert_max, 2);
}

// ---------------------------------------------------------------- text

TEST_F(Raster, DotFontTextOnBothPaths) {
  std::string expected;
  {
    locked_surface s(60, 20);
    // This call takes the top of the text and MACIBM_drstring takes its baseline: 3 here matches
    // 10 - 7 below.
    HS_plot_string(4, 3, C, "AB1", 800, 0);
    expected = s.pic(0, 0, 60, 20);
  }
  {
    locked_surface s(60, 20);
    MACIBM_drstring(C, 4, 10, "AB1", 5);
    EXPECT_EQ(s.pic(0, 0, 60, 20), expected);
  }
  // Without a lock: a temporary surface whose black stays transparent.
  clear_window(20);
  MACIBM_drstring(C, 4, 10, "AB1", 5);
  // Slot 2 must be free again once the call returns.
  EXPECT_EQ(gw_inuse[2], 0);
  std::string on_window = win_pic(0, 0, 60, 20);
  // The locked picture serves as a mask: where it shows background the window must keep its own
  // 20, and elsewhere both must agree. The newlines sit at the same places in both strings.
  for (size_t k = 0; k < on_window.size(); k++)
    if (expected[k] == '.') {
      EXPECT_EQ(on_window[k], '?') << k;  // background 20 untouched
    } else {
      EXPECT_EQ(on_window[k], expected[k]) << k;
    }
}

TEST_F(Raster, EmptyDotFontStringDrawsNothing) {
  clear_window(20);
  MACIBM_drstring(C, 4, 10, "", 5);
  // The area is 60 x 20 pixels, and every one must still hold the background.
  EXPECT_EQ(win_count(20, 0, 0, 60, 20), 60 * 20);
  locked_surface s(20, 20);
  MACIBM_drstring(C, 4, 10, "", 5);
  EXPECT_EQ(s.count(C), 0);
}

TEST_F(Raster, WindowTextSitsAboveItsBaseline) {
  MACIBM_drstring(C, 10, 40, "Hello", 4);
  EXPECT_GT(win_count(C, 10, 27, 80, 43), 0);
  // Counts rows 0..25, so with the baseline at 40 no glyph may rise into them.
  EXPECT_EQ(win_count(C, 0, 0, 200, 26), 0);
  clear_window(11);
  MACIBM_drstring(C, 10, 40, "Hello", 6);
  EXPECT_GT(win_count(C, 10, 27, 80, 43), 0);
}

}  // namespace
