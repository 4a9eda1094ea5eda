// The dot font, LED and glyph digits, the number layouts and the widgets.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "HL_BTN.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "lib_program.h"
#include "plat_box.h"
#include "test_support.h"

namespace {

// The drawing, edge and paper colours must differ from one another and from 11, the default
// background of snapshot, because as_picture tells pixels apart by value alone.
constexpr int C = 12;      // drawing colour
constexpr int EDGE = 20;   // edge colour of the edged glyphs
// Black is 11, so on this paper a pixel that was painted black can be told from one that was not
// touched. On the default background the two look the same.
constexpr int PAPER = 30;  // a background that is not black

// The bytes of a w x h surface (cleared to `background`) after `draw`.
std::string snapshot(const std::function<void()>& draw, int w, int h, int background = 11) {
  // Surface slot 4 is taken for the whole drawing, so a draw callback must not create or dispose
  // that slot itself. The second call locks the surface, which the glyph routines insist on.
  MACIBM_initgworld(4, w, h);
  MACIBM_settogworld(4, w, h, background, 1);
  draw();
  std::string bytes;
  // The stride `row` may be larger than w, so each line is copied on its own and the result holds
  // exactly w * h bytes. The copy has to come before the surface is given back and disposed,
  // because pix points into it.
  for (int y = 0; y < h; y++) bytes.append(reinterpret_cast<const char*>(pix + y * row), w);
  MACIBM_copytoport(4, 0, 0, 0, 0, 0, 0, 1);
  MACIBM_disposegworld(4);
  return bytes;
}

// The same bytes as rows of '#' (C), '.' (11), '+' (EDGE) and '?' (anything else).
std::string as_picture(const std::string& bytes, int w) {
  std::string text;
  // A newline follows each w bytes, so 63 bytes at width 7 become nine rows. The cast to uint8_t
  // matters where char is signed, since a colour above 127 would otherwise be negative.
  for (size_t k = 0; k < bytes.size(); k++) {
    const uint8_t v = static_cast<uint8_t>(bytes[k]);
    text += v == C ? '#' : v == 11 ? '.' : v == EDGE ? '+' : '?';
    if ((k + 1) % w == 0) text += '\n';
  }
  return text;
}

uint8_t win_at(int x, int y) { return active_dc.pixels[y * active_dc.pitch + x]; }
void clear_window(int colour) {
  // Rows are pitch bytes apart but just width bytes of each are set, so any padding keeps its
  // contents.
  for (int y = 0; y < active_dc.height; y++) std::memset(active_dc.pixels + y * active_dc.pitch, colour, active_dc.width);
}
// The rectangle is half open: x1 and y1 are not counted. For example 100, 87, 220, 103 covers 120
// by 16 pixels. Nothing is clipped, so the corners must lie inside the window.
int win_count(uint8_t colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) n += win_at(x, y) == colour;
  return n;
}
// The bytes have the same packed layout as those of snapshot, so a window region can be compared
// directly with an off-screen drawing of the same size.
std::string win_bytes(int x0, int y0, int w, int h) {
  std::string bytes;
  for (int y = y0; y < y0 + h; y++) bytes.append(reinterpret_cast<const char*>(active_dc.pixels + y * active_dc.pitch + x0), w);
  return bytes;
}

class Fonts : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    MACIBM_startwind(0, 0);
  }
};

class Widgets : public Fonts {
 protected:
  // The base set-up has to run first, because clear_window writes through active_dc, which needs a
  // started window. The pointer is then parked outside the window, so no widget is hit until a
  // test places it.
  void SetUp() override {
    Fonts::SetUp();
    clear_window(11);
    mouse(-100, -100, 0);
  }
  // Writes the library's mouse state directly, without any event. The state stays until the next
  // call or until a widget changes it, so consecutive widget calls can see the same click.
  static void mouse(int x, int y, int down) {
    lib_msc.mx = x;
    lib_msc.my = y;
    lib_msc.mousedown = down;
  }
};

// ---------------------------------------------------------------- dot font

TEST_F(Fonts, GlyphsOfTheDotFont) {
  // The glyph is 5 by 7 dots. Drawn at (1, 1) on 7 by 9 pixels it leaves a border of one pixel,
  // where a dot outside the cell would show.
  const std::string a = snapshot([] { plot_letter(1, 1, C, 0, 'A'); }, 7, 9);
  EXPECT_EQ(as_picture(a, 7), ".......\n"
                              "..###..\n"
                              ".#...#.\n"
                              ".#...#.\n"
                              ".#####.\n"
                              ".#...#.\n"
                              ".#...#.\n"
                              ".#...#.\n"
                              ".......\n");
  EXPECT_EQ(snapshot([] { plot_letter(1, 1, C, 0, 'a'); }, 7, 9), a);
  EXPECT_EQ(as_picture(snapshot([] { plot_letter(1, 1, C, 0, '4'); }, 7, 9), 7), ".......\n"
                                                                              "....#..\n"
                                                                              "...##..\n"
                                                                              "..#.#..\n"
                                                                              ".#..#..\n"
                                                                              ".#####.\n"
                                                                              "....#..\n"
                                                                              "....#..\n"
                                                                              ".......\n");
  // A character without a glyph must match an untouched surface. The default background is black,
  // so a cell erased to black would look the same here.
  const std::string blank = snapshot([] {}, 7, 9);
  EXPECT_EQ(snapshot([] { plot_letter(1, 1, C, 0, '!'); }, 7, 9), blank);
  EXPECT_EQ(snapshot([] { plot_letter(1, 1, C, 1, '!'); }, 7, 9), blank);
  // With erase the clear dots of the cell become black.
  EXPECT_EQ(as_picture(snapshot([] { plot_letter(1, 1, C, 1, '-'); }, 7, 9, PAPER), 7), "???????\n"
                                                                                      "?.....?\n"
                                                                                      "?.....?\n"
                                                                                      "?.....?\n"
                                                                                      "?#####?\n"
                                                                                      "?.....?\n"
                                                                                      "?.....?\n"
                                                                                      "?.....?\n"
                                                                                      "???????\n");
}

TEST_F(Fonts, StringWrapsWholeWords) {
  // Builds a drawing of single letters at given positions. The lambda's copy of the
  // initializer_list does not copy the elements behind it, so the result must be used within the
  // same full expression, as the calls below do; storing it in a variable would leave it dangling.
  const auto letters = [](std::initializer_list<std::tuple<char, int, int>> placed) {
    return [placed] {
      for (const auto& [ch, x, y] : placed) plot_letter(x, y, C, 0, ch);
    };
  };
  // Letters advance by 6. CD would start at 18 and run past the width of 20, so the whole word
  // moves down one line of 10 pixels.
  EXPECT_EQ(snapshot([] { HS_plot_string(0, 0, C, "AB CD", 20, 1); }, 40, 20),
            snapshot(letters({{'A', 0, 0}, {'B', 6, 0}, {'C', 0, 10}, {'D', 6, 10}}), 40, 20));
  // With a last argument of 0 there is no second line: the word that does not fit is left out.
  EXPECT_EQ(snapshot([] { HS_plot_string(0, 0, C, "AB CD", 20, 0); }, 40, 20),
            snapshot(letters({{'A', 0, 0}, {'B', 6, 0}}), 40, 20));
  // A word longer than the width breaks after each character past the limit.
  EXPECT_EQ(snapshot([] { HS_plot_string(0, 0, C, "ABCDE", 12, 1); }, 40, 40),
            snapshot(letters({{'A', 0, 0}, {'B', 0, 10}, {'C', 0, 20}, {'D', 0, 30}, {'E', 6, 30}}), 40, 40));
}

// ---------------------------------------------------------------- numbers

TEST_F(Fonts, IntegerLayouts) {
  // Each case compares a whole number with the same digits placed one by one. Dot digits advance
  // by 6, so 007 lands at 1, 7 and 13, but a 1 sits two pixels further left and takes four: 215
  // lands at 1, 5 and 9. LED digits of size 4 advance by 5 plus the seventh argument, so a 2 there
  // gives 1, 8 and 15.
  struct {
    const char* name;
    std::function<void()> draw, expected;
  } cases[] = {
      {"007 in dots", [] { intnum(1, 1, 7, 3, C, -1, 0, 0); },
       [] { plot_number(1, 1, C, 0, 0), plot_number(7, 1, C, 0, 0), plot_number(13, 1, C, 0, 7); }},
      {"215: a 1 is narrow", [] { intnum(1, 1, 215, 3, C, -1, 0, 0); },
       [] { plot_number(1, 1, C, 0, 2), plot_number(5, 1, C, 0, 1), plot_number(9, 1, C, 0, 5); }},
      {"1234 in two digits", [] { intnum(1, 1, 1234, 2, C, -1, 0, 0); },
       [] { plot_number(1, 1, C, 0, 3), plot_number(7, 1, C, 0, 4); }},
      {"LED digits", [] { intnum(1, 1, 42, 3, C, 4, 2, 1); },
       [] { digit(1, 1, 4, C, 0, 1), digit(8, 1, 4, C, 4, 1), digit(15, 1, 4, C, 2, 1); }},
      {"no minus for 100000 and more", [] { intnum(1, 1, 104321, 5, C, 4, 0, 1); },
       [] { digit(6, 1, 4, C, 4, 1), digit(11, 1, 4, C, 3, 1), digit(16, 1, 4, C, 2, 1), digit(21, 1, 4, C, 1, 1); }},
      {"negative: only the zero places", [] { intnum(1, 1, -42, 3, C, -1, 0, 0); }, [] { plot_number(1, 1, C, 0, 0); }},
  };
  for (const auto& c : cases) EXPECT_EQ(snapshot(c.draw, 40, 12), snapshot(c.expected, 40, 12)) << c.name;
}

TEST_F(Fonts, DecimalLayouts) {
  // The digit count includes the decimals: -2.5 with 3 digits and 1 decimal is drawn as 0, 2 and
  // 5. Digits of size 4 advance by 5 and the point adds 2, giving 10, 15 and 22. The sign is digit
  // value 10, placed 6 pixels left of the number.
  struct {
    const char* name;
    std::function<void()> draw, expected;
  } cases[] = {
      {"-2.5", [] { fltnum(10, 1, -2.5f, 3, 1, C, 4, 1, 0); },
       [] {
         MACIBM_line(C, 19, 8, 20, 8, 0), MACIBM_line(C, 19, 9, 20, 9, 0);
         digit(4, 1, 4, C, 10, 1);
         digit(10, 1, 4, C, 0, 1), digit(15, 1, 4, C, 2, 1), digit(22, 1, 4, C, 5, 1);
       }},
      {"2.45 rounds to 2.5", [] { fltnum(10, 1, 2.45f, 2, 1, C, 4, 0, 0); },
       [] {
         // As a float, 2.45 is stored slightly high, at about 2.45000005, so rounding to one
         // decimal gives 5 and not 4.
         MACIBM_line(C, 14, 8, 15, 8, 0), MACIBM_line(C, 14, 9, 15, 9, 0);
         digit(10, 1, 4, C, 2, 1), digit(17, 1, 4, C, 5, 1);
       }},
      {"size 3 point", [] { fltnum(10, 1, 1.5f, 2, 1, C, 3, 0, 0); },
       [] { MACIBM_line(C, 14, 7, 14, 6, 0), digit(10, 1, 3, C, 1, 1), digit(16, 1, 3, C, 5, 1); }},
      {"positive sign cell erased", [] { fltnum(10, 1, 7, 1, 0, C, 4, 1, 0); },
       [] { digit(4, 1, 4, 11, 10, 1), digit(10, 1, 4, C, 7, 1); }},
      {"too large for seven places", [] { fltnum(10, 1, 1e12f, 7, 0, C, 2, 0, 0); },
       [] {
         // The value is limited to what seven places can show, so seven nines appear. Size 2
         // advances by 3, from 10 to 28.
         for (int k = 0; k < 7; k++) digit(10 + 3 * k, 1, 2, C, 9, 1);
       }},
  };
  // The paper colour makes unlit segments and the erased sign cell visible, so a missing or
  // surplus black segment fails the comparison too.
  for (const auto& c : cases) EXPECT_EQ(snapshot(c.draw, 40, 12, PAPER), snapshot(c.expected, 40, 12, PAPER)) << c.name;
}

TEST_F(Fonts, LedDigitSegments) {
  // The minus sign: middle segment lit, the six others painted black. The locked walk leaves
  // out each segment's end point.
  EXPECT_EQ(as_picture(snapshot([] { digit(1, 1, 4, C, 10, 1); }, 7, 11, PAPER), 7), "???????\n"
                                                                                     "?.....?\n"
                                                                                     "?.???.?\n"
                                                                                     "?.???.?\n"
                                                                                     "?.???.?\n"
                                                                                     "?####.?\n"
                                                                                     "?.???.?\n"
                                                                                     "?.???.?\n"
                                                                                     "?.???.?\n"
                                                                                     "?....??\n"
                                                                                     "???????\n");
  // Unlike 10, which paints its unlit segments black, the value 11 leaves the paper untouched.
  EXPECT_EQ(snapshot([] { digit(1, 1, 4, C, 11, 1); }, 7, 11, PAPER), snapshot([] {}, 7, 11, PAPER));
}

// ---------------------------------------------------------------- glyph digits

// The plain glyphs: rows top to bottom, small and big.
const char* const small_glyphs[10] = {"#### #..# #..# #..# ####", "...# ...# ...# ...# ...#", "#### ...# #### #... ####",
                                      "#### ...# #### ...# ####", "#..# #..# #### ...# ...#", "#### #... #### ...# ####",
                                      "#... #... #### #..# ####", "#### ...# ...# ...# ...#", "#### #..# #### #..# ####",
                                      "#### #..# #### ...# ...#"};
// Each row is four dots and a separator, so the dot at row r, column col is character r * 5 + col.
// glyph_picture depends on this spacing.
const char* const big_glyphs[10] = {
    "#### #..# #..# #..# #..# #..# ####", "...# ...# ...# ...# ...# ...# ...#", "#### ...# ...# #### #... #... ####",
    "#### ...# ...# #### ...# ...# ####", "#..# #..# #..# #### ...# ...# ...#", "#### #... #... #### ...# ...# ####",
    "#... #... #... #### #..# #..# ####", "#### ...# ...# ...# ...# ...# ...#", "#### #..# #..# #### #..# #..# ####",
    "#### #..# #..# #### ...# ...# ...#"};

using plain_glyph = void (*)(int, int, int);
using edged_glyph = void (*)(int, int, int, int);
// The index is the digit drawn, so the order of each function table has to match the order of the
// patterns.
const plain_glyph small_plain[10] = {ADD_s_0ne, ADD_s_1ne, ADD_s_2ne, ADD_s_3ne, ADD_s_4ne,
                                     ADD_s_5ne, ADD_s_6ne, ADD_s_7ne, ADD_s_8ne, ADD_s_9ne};
const plain_glyph big_plain[10] = {ADD_b_0ne, ADD_b_1ne, ADD_b_2ne, ADD_b_3ne, ADD_b_4ne,
                                   ADD_b_5ne, ADD_b_6ne, ADD_b_7ne, ADD_b_8ne, ADD_b_9ne};
// The entry for 8 is null because ADD_s_8e takes no edge colour and does not fit this signature.
// An 8 lights every segment, so nothing is left to edge. A caller must test for null before using
// the table.
const edged_glyph small_edged[10] = {ADD_s_0e, ADD_s_1e, ADD_s_2e, ADD_s_3e, ADD_s_4e,
                                     ADD_s_5e, ADD_s_6e, ADD_s_7e, nullptr,  ADD_s_9e};
const edged_glyph big_edged[10] = {ADD_b_0e, ADD_b_1e, ADD_b_2e, ADD_b_3e, ADD_b_4e,
                                   ADD_b_5e, ADD_b_6e, ADD_b_7e, nullptr,  ADD_b_9e};

// A glyph's picture in a 6-wide cell at (1, 1): '#' lit; with `edged`, '+' on the unlit segment
// pixels (row 0, the middle row, the bottom row, column 0, column 3).
std::string glyph_picture(const char* pattern, int rows, bool edged) {
  std::string text = "......\n";
  for (int r = 0; r < rows; r++) {
    text += '.';
    for (int col = 0; col < 4; col++) {
      const char dot = pattern[r * 5 + col];
      // The middle row is 2 for five rows and 3 for seven. Dots in columns 1 and 2 on the other
      // rows lie in the holes of the digit and stay background even when edged.
      const bool on_segment = r == 0 || r == rows / 2 || r == rows - 1 || col == 0 || col == 3;
      text += dot == '#' ? '#' : (edged && on_segment) ? '+' : '.';
    }
    text += ".\n";
  }
  return text + "......\n";
}

TEST_F(Fonts, FortyGlyphDigits) {
  for (int d = 0; d < 10; d++) {
    EXPECT_EQ(as_picture(snapshot([d] { small_plain[d](1, 1, C); }, 6, 7), 6), glyph_picture(small_glyphs[d], 5, false))
        << "small plain " << d;
    EXPECT_EQ(as_picture(snapshot([d] { big_plain[d](1, 1, C); }, 6, 9), 6), glyph_picture(big_glyphs[d], 7, false))
        << "big plain " << d;
    // The null entry for 8 selects the function without an edge colour, so all ten digits go
    // through the same check.
    const auto small = [d] { small_edged[d] ? small_edged[d](1, 1, C, EDGE) : ADD_s_8e(1, 1, C); };
    const auto big = [d] { big_edged[d] ? big_edged[d](1, 1, C, EDGE) : ADD_b_8e(1, 1, C); };
    EXPECT_EQ(as_picture(snapshot(small, 6, 7), 6), glyph_picture(small_glyphs[d], 5, true)) << "small edged " << d;
    EXPECT_EQ(as_picture(snapshot(big, 6, 9), 6), glyph_picture(big_glyphs[d], 7, true)) << "big edged " << d;
  }
}

TEST_F(Fonts, ThreeGlyphNumbers) {
  // The value is padded to three digits at a pitch of 6, so 7 is drawn as 0, 0 and 7 at x = 2, 8
  // and 14.
  EXPECT_EQ(snapshot([] { ADD_sne(C, 2, 1, 7); }, 20, 9),
            snapshot([] { ADD_s_0ne(2, 1, C), ADD_s_0ne(8, 1, C), ADD_s_7ne(14, 1, C); }, 20, 9));
  // 1000: the hundreds place is 10, no digit.
  EXPECT_EQ(snapshot([] { ADD_se(C, EDGE, 2, 1, 1000); }, 20, 9),
            snapshot([] { ADD_s_0e(8, 1, C, EDGE), ADD_s_0e(14, 1, C, EDGE); }, 20, 9));
  EXPECT_EQ(snapshot([] { ADD_bne(C, 2, 1, 908); }, 20, 9),
            snapshot([] { ADD_b_9ne(2, 1, C), ADD_b_0ne(8, 1, C), ADD_b_8ne(14, 1, C); }, 20, 9));
  // A value of 12 is not a digit and draws nothing. This function takes the position first and the
  // colours last, unlike ADD_se and ADD_be.
  EXPECT_EQ(snapshot([] { subADD_be(2, 1, 12, C, EDGE); }, 20, 9), snapshot([] {}, 20, 9));
}

TEST_F(Fonts, ThreeGlyphNumbersWithoutALockUseATemporarySurface) {
  // Three glyphs four pixels wide at a pitch of 6 cover 16 pixels. The edged reference is made on
  // the edge colour, because that is the background expected when the number is copied to the
  // window.
  const std::string edged = snapshot([] { ADD_be(C, EDGE, 0, 0, 345); }, 16, 7, EDGE);
  const std::string plain = snapshot([] { ADD_bne(C, 0, 0, 345); }, 16, 7, 11);
  // A window in neither black nor the edge colour shows which copied pixels were opaque and which
  // let the window through.
  clear_window(PAPER);
  ADD_be(C, EDGE, 100, 50, 345);  // opaque on the edge colour
  EXPECT_EQ(win_bytes(100, 50, 16, 7), edged);
  ADD_bne(C, 100, 70, 345);  // black left transparent
  // Black pixels of the plain reference become paper, since the transparent copy must leave the
  // window visible there.
  std::string expected = plain;
  for (char& v : expected)
    if (v == 11) v = PAPER;
  EXPECT_EQ(win_bytes(100, 70, 16, 7), expected);
  // The slot has to be free again after both calls, or later users of the temporary surface would
  // find it taken.
  EXPECT_EQ(gw_inuse[2], 0);
}

TEST_F(Fonts, GlyphsNeedALockedSurface) {
  // The glyph call runs without snapshot, so no surface is locked. EXPECT_EXIT runs it in a child
  // process, which lets the fatal exit happen without ending the test program. The message is a
  // regular expression, hence the escaped parentheses.
  EXPECT_EXIT(plot_letter(0, 0, C, 0, 'A'), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Attempted ADD_call when not locked to off-screen surf!\n\\(GPS ID letter-drawing\\)");
  EXPECT_EXIT(ADD_s_3ne(0, 0, C), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Attempted ADD_call when not locked to off-screen surf!\n\\(final digit-drawing\\)");
}

// ---------------------------------------------------------------- widgets

TEST_F(Widgets, CheckBoxHitBox) {
  // For a box at (50, 50) the hit area runs from 48 to 59 inclusive on both axes; the cases step
  // one pixel over each side. The button is not down in any of them, so being over the box is
  // enough to toggle.
  struct {
    int mx, my, toggles;
  } cases[] = {{48, 59, 1}, {47, 50, 0}, {59, 59, 1}, {60, 59, 0}, {48, 48, 1}, {50, 47, 0}, {54, 60, 0}};
  for (const auto& c : cases) {
    int flag = 0;
    mouse(c.mx, c.my, 0);
    EXPECT_EQ(inboolbtn(50, 50, &flag), c.toggles) << c.mx << "," << c.my;
    EXPECT_EQ(flag, c.toggles);
    EXPECT_EQ(win_at(53, 53), c.toggles ? 13 : 16);  // the face of a lit or unlit block
  }
  int flag = 1;
  mouse(50, 50, 0);
  inboolbtn(50, 50, &flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(Widgets, RadioBoxNeedsThePress) {
  // The same position is tried without and then with the press, and the choice changes just the
  // second time. A press stores the button's own number, here 3.
  int choice = 1;
  mouse(60, 60, 0);
  inonebool(50, 50, &choice, 3);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(win_at(54, 54), 16);
  mouse(60, 60, 1);
  inonebool(50, 50, &choice, 3);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(win_at(54, 54), 13);
  // One pixel further right is outside the box, so even a press leaves the choice at 3.
  mouse(61, 60, 1);
  inonebool(50, 50, &choice, 4);
  EXPECT_EQ(choice, 3);
}

TEST_F(Widgets, CyclingChoices) {
  constexpr int X = 100, Y = 100, DX = 150;
  // Above the row steps back and below it steps forward; at y = 100 itself the two boxes overlap.
  // The position alone counts, since the button is up throughout.
  const auto upper = [] { mouse(X + DX + 5, Y - 10, 0); };
  const auto lower = [] { mouse(X + DX + 5, Y + 10, 0); };
  const auto on_row = [] { mouse(X + DX + 5, Y, 0); };
  const auto away = [] { mouse(0, 0, 0); };
  const char* L[8] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
  // Two labels count from 0 to 1, the larger sets from 1 to n. On the shared row one step back and
  // one forward cancel out: 2 stays 2, yet a change is reported. Out-of-range values are corrected
  // without a hit, 100 to 4 and -7 to 1, and then no change is reported.
  struct {
    const char* name;
    int labels, start;
    std::function<void()> click;
    int expected, up;
  } cases[] = {
      {"4 labels, 4 forward wraps to 1", 4, 4, lower, 1, 1},
      {"2 labels, 0 back wraps to 1", 2, 0, upper, 1, 1},
      {"on the shared row both boxes take it", 3, 2, on_row, 2, 1},
      {"3 labels back from 1", 3, 1, upper, 3, 1},
      {"5 labels forward", 5, 2, lower, 3, 1},
      {"6 labels back", 6, 6, upper, 5, 1},
      {"8 labels forward from 8", 8, 8, lower, 1, 1},
      {"no hit", 4, 2, away, 2, 0},
      {"far out of range", 4, 100, away, 4, 0},
      {"far below range", 2, -7, away, 1, 0},
  };
  for (const auto& c : cases) {
    clear_window(11);
    int var = c.start;
    c.click();
    int up = 0;
    // Each label count has its own function. A row with a count that has no case here would call
    // nothing and leave up at 0.
    switch (c.labels) {
      case 2:
        up = in2textbtn(X, Y, L[0], L[1], DX, 120, &var, 0);
        break;
      case 3:
        up = in3textbtn(X, Y, L[0], L[1], L[2], DX, 120, &var, 0);
        break;
      case 4:
        up = in4textbtn(X, Y, L[0], L[1], L[2], L[3], DX, 120, &var, 0);
        break;
      case 5:
        up = in5textbtn(X, Y, L[0], L[1], L[2], L[3], L[4], DX, 120, &var, 0);
        break;
      case 6:
        up = in6textbtn(X, Y, L[0], L[1], L[2], L[3], L[4], L[5], DX, 120, &var, 0);
        break;
      case 8:
        up = in8textbtn(X, Y, L[0], L[1], L[2], L[3], L[4], L[5], L[6], L[7], DX, 120, &var, 0);
        break;
    }
    EXPECT_EQ(var, c.expected) << c.name;
    EXPECT_EQ(up, c.up) << c.name;
    // The draw argument is 0, so label pixels may appear only when the widget reports a change.
    // That is why the window is cleared before each case.
    EXPECT_EQ(win_count(12, X, Y - 13, X + 120, Y + 3) > 0, c.up == 1) << c.name;
  }
}

TEST_F(Widgets, CyclingChoiceShowsTheNewLabel) {
  int var = 1;
  mouse(0, 0, 0);
  // Draws the starting label with the pointer away, so the first count belongs to an unchanged
  // choice. The two labels use letters with different numbers of dots, which makes a switch show
  // up in the count.
  in2textbtn(100, 100, "AAAA", "IIII", 150, 120, &var, 1);
  const int wide = win_count(12, 100, 87, 220, 103);
  mouse(255, 110, 0);
  in2textbtn(100, 100, "AAAA", "IIII", 150, 120, &var, 0);
  EXPECT_EQ(var, 0);
  EXPECT_NE(win_count(12, 100, 87, 220, 103), wide);  // the old label was erased
}

TEST_F(Widgets, IdentifierEntry) {
  // Cells are 10 pixels wide, so cell 2 is aimed at x = 125. The upper half steps down and the
  // lower half steps up. Space is the lowest character, followed by 0. Characters that are not
  // allowed become 0 before the step, so the a in the first cell ends as 1.
  struct {
    const char* name;
    int cell, upper_half;
    const char* expected;
  } cases[] = {
      {"no hit: other characters become 0", -1, 0, "001 "},
      {"digit 1 stepped down", 2, 1, "000 "},
      {"space held at the bottom", 3, 1, "001 "},
      {"space stepped up", 3, 0, "0010"},
      {"first cell stepped up", 0, 0, "101 "},
  };
  for (const auto& c : cases) {
    char id[5] = "ab1 ";
    const int x = 100, y = 100;
    if (c.cell < 0)
      mouse(0, 0, 0);
    else
      mouse(x + 10 * c.cell + 5, c.upper_half ? y + 5 : y + 30, 0);
    const int up = in4charbtn(C, x, y, id, 0);
    EXPECT_STREQ(id, c.expected) << c.name;
    // A hit is reported even if the character could not move, as with the space already at the
    // bottom.
    EXPECT_EQ(up, c.cell >= 0) << c.name;
  }
  char top[5] = "ZZZZ";
  mouse(135, 130, 0);
  in4charbtn(C, 100, 100, top, 0);
  EXPECT_STREQ(top, "ZZZZ");  // limited, no wrap
}

TEST_F(Widgets, SixCharacterEntryStaysInsideTheBuffer) {
  // The guard directly follows the five bytes of id, so a write to a sixth character or a
  // terminator at index 6 would change it.
  struct {
    char id[5];
    char guard[3];
  } small = {"ABCD", "xy"};
  mouse(155, 130, 0);  // the sixth cell, which a 5-byte buffer does not have
  in6charbtn(C, 100, 100, small.id, 0);
  EXPECT_STREQ(small.id, "ABCD");
  EXPECT_STREQ(small.guard, "xy");

  // The pointer is still on the sixth cell, so the sixth A steps up to B. The seventh A is
  // replaced by the terminator.
  char wide[8] = "AAAAAAA";
  in6charbtn(C, 100, 100, wide, 0);
  EXPECT_STREQ(wide, "AAAAAB");  // six characters and the terminator at 6
  EXPECT_EQ(wide[7], 0);
}

TEST_F(Widgets, NumberEntry) {
  // Cells are 10 pixels wide and the last dec of them are decimals: with 3 digits and 1 decimal, x
  // = 105 is the tens and x = 125 the tenths. Here the upper half adds and the lower half
  // subtracts, the reverse of the identifier entry. The limit follows from the digits, so 99.9 +
  // 10 falls back to 99.9 and is still reported as a change.
  struct {
    const char* name;
    float start;
    int dig, dec, sign;
    int mx, my, down;
    float expected;
    int up;
  } cases[] = {
      {"add 10, limited to 99.9", 99.9f, 3, 1, 0, 105, 105, 1, 99.9f, 1},
      {"subtract 0.1", 99.9f, 3, 1, 0, 125, 130, 1, 99.8f, 1},
      {"without the press only the limits", 150, 3, 1, 0, 105, 105, 0, 99.9f, 0},
      {"unsigned stops at 0", 0.5f, 2, 1, 0, 105, 130, 1, 0, 1},
      {"signed goes below 0", 0.5f, 2, 1, 1, 105, 130, 1, -0.5f, 1},
      {"cell beyond dig is dead", 5, 2, 0, 0, 125, 105, 1, 5, 0},
      {"seven digits", 0, 7, 0, 0, 165, 105, 1, 1, 1},
  };
  for (const auto& c : cases) {
    float var = c.start;
    mouse(c.mx, c.my, c.down);
    const int up = instdbtn(C, 100, 100, &var, c.dig, c.dec, 0, c.sign);
    // Tenths have no exact float value, so a sum such as 99.9 - 0.1 is compared with a tolerance.
    EXPECT_NEAR(var, c.expected, 1e-4) << c.name;
    EXPECT_EQ(up, c.up) << c.name;
  }
  float ranged = 40;
  mouse(105, 105, 1);
  // The first of two cells adds 10, which gives 50, and the given upper limit of 45 cuts it back.
  instdbtn_range(C, 100, 100, &ranged, 2, 0, 0, 0, 10, 45);
  EXPECT_EQ(ranged, 45);
}

TEST_F(Widgets, NumberEntryDrawsItsDigitsInTheCells) {
  float var = 12.5f;
  // With the pointer away the value stays 12.5 and the call just draws.
  mouse(0, 0, 0);
  instdbtn(C, 100, 100, &var, 3, 1, 1, 0);
  // fltnum at (x + 3, y + 13), size 4, pitch 10: digits in the cells at 103, 113 and 123.
  EXPECT_EQ(win_at(107, 114), C);  // the right column of the 1
  EXPECT_EQ(win_at(103, 114), 11);  // its unlit left column painted black
  EXPECT_EQ(win_at(113, 113), C);  // top of the 2
  EXPECT_EQ(win_at(123, 113), C);  // top of the 5
  EXPECT_EQ(win_at(120, 121), C);  // the point between the cells
}

// Names "N<i>" and identifiers "<i>" for a list of 1000.
struct name_table {
  char name[1000][40];
  char id[1000][5];
  name_table() {
    for (int i = 0; i < 1000; i++) {
      // The longest texts, NAME 999 and 999, fit their fields with the terminator. Both bounds
      // repeat the array sizes above and must change with them.
      std::snprintf(name[i], 40, "NAME %d", i);
      std::snprintf(id[i], 5, "%d", i);
    }
  }
};

TEST_F(Widgets, NameListScrollsAndWraps) {
  // Static storage keeps the 45,000 bytes off the stack and lets the lambda below use the table
  // without capturing it.
  static name_table t;
  int center = 3;
  mouse(150, 220, 0);  // os_y + 20: two rows up
  plot_name_list(100, 200, t.name, t.id, &center, 0, 999, 1);
  EXPECT_EQ(center, 1);
  const std::string expected = snapshot(
      [] {
        // The new center 1 sits in the fourth of seven rows. The rows above it run back past 0 to
        // 999 and 998, and the colour changes with the distance from the center.
        const int shown[7] = {998, 999, 0, 1, 2, 3, 4};
        const int colours[7] = {14, 13, 12, 12, 12, 13, 14};
        for (int n = 0; n < 7; n++) {
          HS_plot_string(10, 3 + 10 * n, colours[n], t.name[shown[n]], 230, 0);
          HS_plot_string(231, 3 + 10 * n, colours[n], t.id[shown[n]], 265, 0);
        }
        MACIBM_framerect(12, 5, 31, 259, 10, 1);
      },
      269, 73);
  EXPECT_EQ(win_bytes(100, 200, 269, 73), expected);

  // A shared band edge takes both steps: os_y + 3 is -10 and -3.
  mouse(150, 203, 0);
  plot_name_list(100, 200, t.name, t.id, &center, 0, 999, 1);
  // Both steps add up to -13, so 1 becomes -12, which wraps to 988 in a list of 1000.
  EXPECT_EQ(center, 988);
  // Outside the list's columns nothing scrolls.
  mouse(416, 203, 0);
  plot_name_list(100, 200, t.name, t.id, &center, 0, 999, 1);
  EXPECT_EQ(center, 988);
}

TEST_F(Widgets, NameListOfFewOrNoEntries) {
  static name_table t;
  // The sentinel is wrapped into the five entries like any other number: -999 + 1000 = 1.
  int center = -999;  // a "none" sentinel
  mouse(0, 0, 0);
  plot_name_list(100, 200, t.name, t.id, &center, 0, 4, 1);
  EXPECT_EQ(center, 1);
  center = 7;
  plot_name_list(100, 200, t.name, t.id, &center, 5, 4, 1);  // empty: returns at once
  EXPECT_EQ(center, 7);
  clear_window(11);
  center = 3;
  // The center 3 lies outside a list whose single entry is 2. The call must still return and draw
  // text.
  plot_name_list(100, 200, t.name, t.id, &center, 2, 2, 0);
  EXPECT_GT(win_count(12, 100, 200, 369, 273), 0);
}

TEST_F(Widgets, FileFieldAfterACancelledDialog) {
  char file[400] = "plane.acf", path[400] = "";
  // The answer has to be set before the click, because instringbtn asks for a file as soon as it
  // is hit.
  plat_script_file_answer("");
  mouse(105, 105, 0);
  EXPECT_EQ(instringbtn(100, 100, file, path, 0, 306), 0);
  EXPECT_STREQ(file, "plane.acf");
  EXPECT_STREQ(path, "plane.acf");
  // The widget moves the pointer away after the dialog, so the same position is not taken as
  // another hit. The second call below relies on this: it draws the name and opens no dialog.
  EXPECT_EQ(lib_msc.mx, -9);
  EXPECT_EQ(lib_msc.my, -9);
  EXPECT_EQ(win_count(12, 100, 80, 400, 120), 0);
  // Not hit but asked to draw: the name is shown.
  EXPECT_EQ(instringbtn(100, 100, file, path, 1, 306), 1);
  EXPECT_GT(win_count(12, 117, 97, 330, 113), 0);
}

}  // namespace
