// The pictures the instruments scroll instead of drawing: the rolling digit strip, the airspeed
// tape, the two heading cards, and the three small symbols of the map displays.
#include <cmath>

#include "panel.h"
#include "pnl.h"

namespace {

constexpr int CELL_BACK = 23;   // digit-cell background
constexpr int STRIP_INK = 33;

// The 5 x 7 digit font, one string of 35 dots per digit, rows top to bottom.
constexpr const char* DIGIT_FONT[10] = {
    ".###.#...##...##...##...##...#.###.", "..#...##....#....#....#....#....#..",
    ".###.#...#....#...#...#...#...#####", ".###.#...#....#..##.....##...#.###.",
    "...#...##..#.#.#..#.#####...#....#.", "######....####.....#....##...#.###.",
    ".###.#....####.#...##...##...#.###.", "#####....#....#...#...#....#....#..",
    ".###.#...##...#.###.#...##...#.###.", ".###.#...##...##...#.####....#.###.",
};

}  // namespace

void init_tape(int* dat, int jdim, int dx, int dy, int n) {
  if (n < 0 || n > 9) return;
  for (int i = 0; i < 5; i++) {
    int* column = dat + (dx + i) * jdim;
    column[dy] = CELL_BACK;
    column[dy + 8] = CELL_BACK;
    for (int r = 0; r < 7; r++) column[dy + 1 + r] = DIGIT_FONT[n][r * 5 + i] == '#' ? STRIP_INK : CELL_BACK;
  }
}

void init_nav_pic_line(int index, int y, double code) {
  if (index < 0 || index > 3 || y < 0 || y > 9) return;
  // The codes pass the int range: take each digit in floating point.
  for (int x = 0; x < 10; x++) {
    const double place = std::pow(10.0, 9 - x);
    const int d = static_cast<int>(std::fmod(std::floor(code / place), 10.0));
    pnl.nav_pic[index][x][y] = d >= 2 ? 1 : 0;
  }
}

void init_nav_pic(int index, double c0, double c1, double c2, double c3, double c4, double c5, double c6, double c7,
                  double c8, double c9) {
  const double codes[10] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9};
  for (int y = 0; y < 10; y++) init_nav_pic_line(index, y, codes[y]);
}

// The start-up's tape and card scales are drawn with their ticks (initgen); this adds the digit
// strip, the labels of the tape and the cards, and the symbols.
void init_panel_pictures() {
  for (int n = 0; n <= 9; n++) init_tape(&pnl.num_strip[0][0], 90, 0, 9 * n, n);

  for (int v = 0; v <= 90; v += 10) {
    init_tape(&pnl.as_tape[0][0], 12, 2 * v, 0, v / 10);
    init_tape(&pnl.as_tape[0][0], 12, 2 * v + 6, 0, 0);
  }

  auto label = [](int (*card)[12], int x, int number) {
    if (number < 10) {
      init_tape(&card[0][0], 12, x - 2, 3, number);
    } else {
      init_tape(&card[0][0], 12, x - 5, 3, number / 10);
      init_tape(&card[0][0], 12, x + 1, 3, number % 10);
    }
  };
  for (int k = 0; k <= 33; k += 3) {
    label(pnl.rose1, 10 * k + 15, k);
    label(pnl.rose2, 10 * k + 15, 36 - k);
  }

  init_nav_pic(1, 1111221111., 1122222211., 1221111221., 1211111121., 2211111122., 2211111122., 1211111121.,
               1221111221., 1122222211., 1111221111.);
  init_nav_pic(2, 1112121211., 1211212111., 1121111121., 2111221211., 1212112112., 2112112121., 1121221112.,
               1211111211., 1112121121., 1121212111.);
  init_nav_pic(3, 1111111111., 1122111221., 1222222222., 1222111222., 1121111121., 1121111121., 1112111211.,
               1111222111., 1111222111., 1111111111.);
}
