// The dot font, LED digits and glyph digits.
#include <cmath>
#include <cstring>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"

namespace {

// ---------------------------------------------------------------- dot font table

struct dot_glyph {
  char upper, lower;  // the characters drawn with it
  // Seven strings of five, "#" for a set dot; plot_letter reads columns 0..4 of each row without
  // checking its length.
  const char* rows[7];
};

// In the order plot_letter tests them.
const dot_glyph dot_font[] = {
    {' ', ' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'\'', '\'', {"..#..", "..#..", ".....", ".....", ".....", ".....", "....."}},
    {'0', '0', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'1', '1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'2', '2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', '3', {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."}},
    {'4', '4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', '5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', '6', {".###.", "#....", "####.", "#...#", "#...#", "#...#", ".###."}},
    {'7', '7', {"#####", "....#", "....#", "...#.", "..#..", "..#..", "..#.."}},
    {'8', '8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', '9', {".###.", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
    {'A', 'a', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', 'b', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', 'c', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', 'd', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', 'e', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', 'f', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', 'g', {".###.", "#...#", "#....", "#....", "#..##", "#...#", ".####"}},
    {'H', 'h', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', 'i', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', 'j', {"....#", "....#", "....#", "....#", "....#", "#...#", ".###."}},
    {'K', 'k', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', 'l', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', 'm', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
    {'N', 'n', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', 'o', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', 'p', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', 'q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..##", ".####"}},
    {'R', 'r', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "#...#"}},
    {'S', 's', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
    {'T', 't', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', 'u', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', 'v', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', 'w', {"#...#", "#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', 'x', {"#...#", ".#.#.", "..#..", "..#..", "..#..", ".#.#.", "#...#"}},
    {'Y', 'y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', 'z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {':', ':', {".....", ".....", "..#..", ".....", ".....", ".....", "..#.."}},
    {'.', '.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {',', ',', {".....", ".....", ".....", ".....", "..#..", "..#..", ".#..."}},
    {'-', '-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', '+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'(', '(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', ')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};

// Guards let and glyph_digit, which put single points on the locked surface: with `locked` clear
// the program ends here with a message, and `what` tells which kind of drawing was tried.
void require_locked(const char* what) {
  if (!locked) MACIBM_exitalert("Attempted ADD_call when not locked to off-screen surf!", what, "", "");
}

// ---------------------------------------------------------------- seven segments

enum segment { TOP, UPPER_LEFT, UPPER_RIGHT, MIDDLE, LOWER_LEFT, LOWER_RIGHT, BOTTOM };

// Lit segments of values 0..10 (10 the minus sign), in the order top .. bottom.
const int segments_of[11][7] = {
    {1, 1, 1, 0, 1, 1, 1},  // 0
    {0, 0, 1, 0, 0, 1, 0},  // 1
    {1, 0, 1, 1, 1, 0, 1},  // 2
    {1, 0, 1, 1, 0, 1, 1},  // 3
    {0, 1, 1, 1, 0, 1, 0},  // 4
    {1, 1, 0, 1, 0, 1, 1},  // 5
    {0, 1, 0, 1, 1, 1, 1},  // 6
    {1, 0, 1, 0, 0, 1, 0},  // 7
    {1, 1, 1, 1, 1, 1, 1},  // 8
    {1, 1, 1, 1, 0, 1, 0},  // 9
    {0, 0, 0, 1, 0, 0, 0},  // minus
};

// Whether pixel (col, row) of a glyph cell (4 wide, 5 or 7 rows) belongs to segment s.
bool on_segment(int s, int col, int row, bool big) {
  // The middle row counts for the upper and the lower half alike, so segments overlap: in the
  // small cell, pixel (0, 2) is in UPPER_LEFT, MIDDLE and LOWER_LEFT.
  const int mid = big ? 3 : 2, last = big ? 6 : 4;
  switch (s) {
    case TOP:
      return row == 0;
    case MIDDLE:
      return row == mid;
    case BOTTOM:
      return row == last;
    case UPPER_LEFT:
      return col == 0 && row <= mid;
    case UPPER_RIGHT:
      return col == 3 && row <= mid;
    case LOWER_LEFT:
      return col == 0 && row >= mid;
    case LOWER_RIGHT:
      return col == 3 && row >= mid;
  }
  return false;
}

// One glyph digit: lit segment pixels in c1; with `edged`, the other segment pixels in c2.
void glyph_digit(int x, int y, int f, bool big, bool edged, int c1, int c2) {
  require_locked("(final digit-drawing)");
  if (f < 0 || f > 9) return;
  const int rows = big ? 7 : 5;
  for (int r = 0; r < rows; r++) {
    for (int col = 0; col < 4; col++) {
      bool lit = false, segment_pixel = false;
      // A pixel is lit as soon as one of its segments is. For a 1, pixel (3, 0) lies in the unlit
      // TOP and the lit UPPER_RIGHT and gets c1, while (0, 0) lies only in unlit ones and gets c2
      // when edged. A pixel in no segment, such as (1, 1), is not written.
      for (int s = 0; s < 7; s++) {
        if (!on_segment(s, col, r, big)) continue;
        segment_pixel = true;
        // The column is the enum value, so the order of `segment` and of the table's columns must
        // change together.
        if (segments_of[f][s]) lit = true;
      }
      if (lit)
        MACIBM_hspoint(c1, x + col, y + r);
      else if (edged && segment_pixel)
        MACIBM_hspoint(c2, x + col, y + r);
    }
  }
}

// Three glyph digits of `input`, on a temporary surface when none is locked.
void three_glyphs(int x, int y, int input, bool big, bool edged, int c1, int c2) {
  // 345 splits into 3, 4 and 5, and 7 into 0, 0 and 7. From 1000 up f1 passes 9 and its glyph
  // stays blank: 1234 gives 12, 3 and 4 and shows only 34. Places that come out negative stay
  // blank too.
  const int f1 = input / 100, f2 = (input - 100 * f1) / 10, f3 = input - 100 * f1 - 10 * f2;
  // Read before a surface is opened, since `locked` is set from then on; it also keeps a surface
  // the caller opened from being finished here.
  const bool temporary = !locked;
  // Two steps of 6 and a glyph 4 wide make 16 pixels. The glyphs are placed from what the call
  // leaves in x and y, which are local copies, so the caller's coordinates stay as they were.
  if (temporary) MACIBM_startsurf3(x, y, 16, big ? 7 : 5, edged ? c2 : 11, &x, &y, edged ? 1 : 0);
  glyph_digit(x, y, f1, big, edged, c1, c2);
  glyph_digit(x + 6, y, f2, big, edged, c1, c2);
  glyph_digit(x + 12, y, f3, big, edged, c1, c2);
  if (temporary) MACIBM_finishsurf3();
}

}  // namespace

// ---------------------------------------------------------------- dot font

void let(int x, int y, int c, int erase,
         int a1, int b1, int c1, int d1, int e1, int a2, int b2, int c2, int d2, int e2,
         int a3, int b3, int c3, int d3, int e3, int a4, int b4, int c4, int d4, int e4,
         int a5, int b5, int c5, int d5, int e5, int a6, int b6, int c6, int d6, int e6,
         int a7, int b7, int c7, int d7, int e7) {
  require_locked("(GPS ID letter-drawing)");
  const int dots[7][5] = {{a1, b1, c1, d1, e1}, {a2, b2, c2, d2, e2}, {a3, b3, c3, d3, e3}, {a4, b4, c4, d4, e4},
                          {a5, b5, c5, d5, e5}, {a6, b6, c6, d6, e6}, {a7, b7, c7, d7, e7}};
  for (int r = 0; r < 7; r++) {
    for (int col = 0; col < 5; col++) {
      if (dots[r][col])
        MACIBM_hspoint(c, x + col, y + r);
      else if (erase)
        MACIBM_hspoint(11, x + col, y + r);
    }
  }
}

void plot_letter(int x, int y, int c, int erase, char n) {
  // The first matching entry is drawn and ends the search; a character that is not in the table
  // draws nothing and is no error.
  for (const dot_glyph& glyph : dot_font) {
    if (n != glyph.upper && n != glyph.lower) continue;
    int d[7][5];
    for (int r = 0; r < 7; r++)
      for (int col = 0; col < 5; col++) d[r][col] = glyph.rows[r][col] == '#';
    // The flags go in row by row, in the order of let's parameters a1..e1 to a7..e7; two swapped
    // arguments would still compile.
    let(x, y, c, erase, d[0][0], d[0][1], d[0][2], d[0][3], d[0][4], d[1][0], d[1][1], d[1][2], d[1][3], d[1][4],
        d[2][0], d[2][1], d[2][2], d[2][3], d[2][4], d[3][0], d[3][1], d[3][2], d[3][3], d[3][4], d[4][0], d[4][1],
        d[4][2], d[4][3], d[4][4], d[5][0], d[5][1], d[5][2], d[5][3], d[5][4], d[6][0], d[6][1], d[6][2], d[6][3],
        d[6][4]);
    return;
  }
}

void HS_plot_string(int x, int y, int c, const char* string, int xmax, int newline) {
  if (!string) return;
  const int x1 = x;
  int i = 0;
  // The count is tested before the character, so at most HS_STRING_MAX characters are read even
  // without a terminator; the look-ahead below has the same bound.
  while (i < HS_STRING_MAX && string[i]) {
    plot_letter(x, y, c, 0, string[i]);
    x += 6;
    i++;
    // Where the text would stand after the rest of the current word.
    long x_eow = x;
    // Nothing is added at a space or at the string's end. From x 0 with xmax 30, "AB CDE" stands
    // at 18 after the space; CDE needs 18 more, and 36 passes 30, so it starts the next line or,
    // without newline, is not drawn.
    for (int j = i; j < HS_STRING_MAX && string[j] && string[j] != ' '; j++) x_eow += 6;
    if (x_eow > xmax) {
      if (!newline) break;
      x = x1;
      y += 10;
    }
  }
}

void plot_number(int x, int y, int c, int erase, int n) {
  // Without this test other values would reach other characters: '0' + 10 is ':' in ASCII, which
  // the font has.
  if (n < 0 || n > 9) return;
  plot_letter(x, y, c, erase, static_cast<char>('0' + n));
}

// ---------------------------------------------------------------- numbers

void intnum(int x, int y, int input, int dig, int color, int size, int spaceinc, int erase) {
  int f[5];
  // 305 gives 0, 0, 3, 0, 5; with dig 3 drawing starts at index 2 and shows 305. Higher digits are
  // dropped without a sign of it: 12345 with dig 3 shows 345.
  f[0] = input / 10000;
  int rest = input - 10000 * f[0];
  f[1] = rest / 1000;
  rest -= 1000 * f[1];
  f[2] = rest / 100;
  rest -= 100 * f[2];
  f[3] = rest / 10;
  f[4] = rest - 10 * f[3];
  // The last `dig` of the five places; the units always.
  int first = 5 - dig;
  if (first < 0) first = 0;
  if (first > 4) first = 4;
  for (int k = first; k < 5; k++) {
    // A place beyond 0..9 (a negative input or one of 100000 and more) draws nothing.
    const bool drawable = f[k] >= 0 && f[k] <= 9;
    if (size == -1) {
      if (drawable) plot_number(x, y, color, erase, f[k]);
      // A 1 fills only columns 1 and 2 of its cell, so a step with a 1 on either side shrinks from
      // 6 to 4. The test k < 4 also keeps f[k + 1] inside the array.
      if (k < 4) x += (f[k] == 1 || f[k + 1] == 1) ? 4 : 6;
    } else {
      if (drawable) digit(x, y, size, color, f[k], erase);
      x += size + 1 + spaceinc;
    }
  }
}

void fltnum(int x, int y, float input, int dig, int dec, int color, int size, int drawsign, int spaceinc) {
  // Seven places at most: larger magnitudes are held at 9999999.
  double scaled = static_cast<double>(input) * std::pow(10.0, dec);
  // Only NaN differs from itself; it is shown as 0, because converting it to int is undefined.
  if (!(scaled == scaled)) scaled = 0;
  // Rounds half a unit away from zero, and the cast then cuts the fraction: 12.36 with dec 1 is
  // 123.6, then 124.1, then 124.
  scaled = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
  // Capping before the cast keeps infinities and huge values inside int and inside the seven
  // places of f.
  if (scaled > 9999999.0) scaled = 9999999.0;
  if (scaled < -9999999.0) scaled = -9999999.0;
  int inum = static_cast<int>(scaled);
  // Taken from the rounded integer: -0.04 with dec 1 becomes -0.9, is cut to 0 and shows no minus
  // sign.
  const bool neg = inum < 0;
  if (neg) inum = -inum;
  int f[7];
  int place = 1000000;
  for (int k = 0; k < 7; k++) {
    f[k] = inum / place;
    inum -= f[k] * place;
    place /= 10;
  }
  const int pitch = size + 1 + spaceinc;
  // p pulls the point back into the gap before the first decimal. With size 4, spaceinc 5, dig 4
  // and dec 1 the pitch is 10 and xdec is x + 30 + 1 - 5 = x + 26, between the third digit's end
  // at x + 24 and the fourth's start at x + 30.
  const int p = spaceinc == 5 ? 5 : 2;
  if (dec > 0) {
    const int ydec = y + 2 * size;
    if (size == 3) {
      const int xdec = x + (dig - dec) * pitch + 2 - p;
      MACIBM_line(color, xdec, ydec, xdec, ydec - 1, 0);
    } else {
      const int xdec = x + (dig - dec) * pitch + 1 - p;
      MACIBM_line(color, xdec, ydec - 1, xdec + 1, ydec - 1, 0);
      MACIBM_line(color, xdec, ydec, xdec + 1, ydec, 0);
    }
  }
  // For a value that is not negative the sign is drawn in 11, which wipes a minus left by an
  // earlier value. Its cell ends at x - 2, clear of the first digit.
  if (drawsign) digit(x - size - 2, y, size, neg ? color : 11, 10, 1);
  // At spacing 5 the gap already has room for the point; otherwise the decimals move 2 pixels to
  // the right.
  const int g = spaceinc == 5 ? 0 : 2;
  for (int k = 7; k >= 1; k--) {
    if (dec == k) x += g;
    // dig 4 starts at f[3], so larger places are dropped: 12345 shows 2345. The k == 1 case draws
    // the units even when dig is below 1.
    if (dig >= k || k == 1) {
      digit(x, y, size, color, f[7 - k], 1);
      x += pitch;
    }
  }
}

void lightleds(int x, int y, int s, int color, int b0, int b1, int b2, int b3, int b4, int b5, int b6, int erase) {
  const int lit[7] = {b0, b1, b2, b3, b4, b5, b6};
  // Segment end points: top, upper left, upper right, middle, lower left, lower right, bottom.
  const int ends[7][4] = {{x, y, x + s, y},
                          {x, y, x, y + s},
                          {x + s, y, x + s, y + s},
                          {x, y + s, x + s, y + s},
                          {x, y + s, x, y + 2 * s},
                          {x + s, y + s, x + s, y + 2 * s},
                          {x, y + 2 * s, x + s, y + 2 * s}};
  // The unlit segments go first: neighbours share end points, and painting 11 afterwards would
  // knock the corners out of lit ones.
  if (erase)
    for (int k = 0; k < 7; k++)
      if (!lit[k]) MACIBM_line(11, ends[k][0], ends[k][1], ends[k][2], ends[k][3], 0);
  for (int k = 0; k < 7; k++)
    if (lit[k]) MACIBM_line(color, ends[k][0], ends[k][1], ends[k][2], ends[k][3], 0);
}

void digit(int x, int y, int s, int color, int n, int erase) {
  // Keeps the index within the table's eleven rows, whose column order is that of b0..b6 in
  // lightleds.
  if (n < 0 || n > 10) return;
  const int* b = segments_of[n];
  lightleds(x, y, s, color, b[0], b[1], b[2], b[3], b[4], b[5], b[6], erase);
}

// ---------------------------------------------------------------- glyph digits

#define EDGED_GLYPH(name, big, f) \
  void name(int x, int y, int c1, int c2) { glyph_digit(x, y, f, big, true, c1, c2); }
#define PLAIN_GLYPH(name, big, f) \
  void name(int x, int y, int c) { glyph_digit(x, y, f, big, false, c, c); }

// Each line here defines one public function of the header. The 8s are written out below because
// they take a single colour.
EDGED_GLYPH(ADD_s_0e, false, 0)
EDGED_GLYPH(ADD_s_1e, false, 1)
EDGED_GLYPH(ADD_s_2e, false, 2)
EDGED_GLYPH(ADD_s_3e, false, 3)
EDGED_GLYPH(ADD_s_4e, false, 4)
EDGED_GLYPH(ADD_s_5e, false, 5)
EDGED_GLYPH(ADD_s_6e, false, 6)
EDGED_GLYPH(ADD_s_7e, false, 7)
EDGED_GLYPH(ADD_s_9e, false, 9)
EDGED_GLYPH(ADD_b_0e, true, 0)
EDGED_GLYPH(ADD_b_1e, true, 1)
EDGED_GLYPH(ADD_b_2e, true, 2)
EDGED_GLYPH(ADD_b_3e, true, 3)
EDGED_GLYPH(ADD_b_4e, true, 4)
EDGED_GLYPH(ADD_b_5e, true, 5)
EDGED_GLYPH(ADD_b_6e, true, 6)
EDGED_GLYPH(ADD_b_7e, true, 7)
EDGED_GLYPH(ADD_b_9e, true, 9)
// Every segment of an 8 is lit: no edge colour.
void ADD_s_8e(int x, int y, int c1) { glyph_digit(x, y, 8, false, true, c1, c1); }
void ADD_b_8e(int x, int y, int c1) { glyph_digit(x, y, 8, true, true, c1, c1); }
PLAIN_GLYPH(ADD_s_0ne, false, 0)
PLAIN_GLYPH(ADD_s_1ne, false, 1)
PLAIN_GLYPH(ADD_s_2ne, false, 2)
PLAIN_GLYPH(ADD_s_3ne, false, 3)
PLAIN_GLYPH(ADD_s_4ne, false, 4)
PLAIN_GLYPH(ADD_s_5ne, false, 5)
PLAIN_GLYPH(ADD_s_6ne, false, 6)
PLAIN_GLYPH(ADD_s_7ne, false, 7)
PLAIN_GLYPH(ADD_s_8ne, false, 8)
PLAIN_GLYPH(ADD_s_9ne, false, 9)
PLAIN_GLYPH(ADD_b_0ne, true, 0)
PLAIN_GLYPH(ADD_b_1ne, true, 1)
PLAIN_GLYPH(ADD_b_2ne, true, 2)
PLAIN_GLYPH(ADD_b_3ne, true, 3)
PLAIN_GLYPH(ADD_b_4ne, true, 4)
PLAIN_GLYPH(ADD_b_5ne, true, 5)
PLAIN_GLYPH(ADD_b_6ne, true, 6)
PLAIN_GLYPH(ADD_b_7ne, true, 7)
PLAIN_GLYPH(ADD_b_8ne, true, 8)
PLAIN_GLYPH(ADD_b_9ne, true, 9)

void subADD_se(int x, int y, int f, int c1, int c2) {
  // Because f is tested here first, a value outside 0..9 returns before glyph_digit's surface
  // check and is not fatal even with no surface locked.
  if (f >= 0 && f <= 9) glyph_digit(x, y, f, false, true, c1, c2);
}
void subADD_be(int x, int y, int f, int c1, int c2) {
  if (f >= 0 && f <= 9) glyph_digit(x, y, f, true, true, c1, c2);
}
void subADD_sne(int x, int y, int f, int c) {
  if (f >= 0 && f <= 9) glyph_digit(x, y, f, false, false, c, c);
}
void subADD_bne(int x, int y, int f, int c) {
  if (f >= 0 && f <= 9) glyph_digit(x, y, f, true, false, c, c);
}

// Colours come first here but last in three_glyphs. The number is padded with zeros, so 7 is drawn
// as 007.
void ADD_se(int color1, int color2, int x, int y, int input) { three_glyphs(x, y, input, false, true, color1, color2); }
void ADD_be(int color1, int color2, int x, int y, int input) { three_glyphs(x, y, input, true, true, color1, color2); }
// The one colour fills both colour arguments; with `edged` false the second is not used, and a
// temporary surface is opened with 11 instead.
void ADD_sne(int color, int x, int y, int input) { three_glyphs(x, y, input, false, false, color, color); }
void ADD_bne(int color, int x, int y, int input) { three_glyphs(x, y, input, true, false, color, color); }
