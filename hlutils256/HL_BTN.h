// The built-in fonts and the immediate-mode widgets.
//
// Fonts: a 5 x 7 dot font, seven-segment LED digits of any size (drawn as lines) and forty fixed
// 4-pixel-wide digit glyphs, small (5 rows) and big (7 rows), plain or edged. The dot font and the
// glyphs write into the locked surface (clipped to it); LED digits draw either way.
//
// Widgets: one call per widget that hit-tests the mouse (msc_mx(), msc_my(), msc_mousedown()),
// changes the caller's variable, redraws and returns the redraw flag. Hit boxes include their edges.
#pragma once
#include <cstddef>

// ---------------------------------------------------------------- dot font

inline constexpr int HS_STRING_MAX = 400;  // characters a string drawing looks at

// One glyph from 35 dot flags, five per row (a..e left to right), rows 1..7 top to bottom. With
// `erase` clear dots are written in 11; without, only set dots. Fatal without a locked surface.
void let(int x, int y, int c, int erase,
         int a1, int b1, int c1, int d1, int e1, int a2, int b2, int c2, int d2, int e2,
         int a3, int b3, int c3, int d3, int e3, int a4, int b4, int c4, int d4, int e4,
         int a5, int b5, int c5, int d5, int e5, int a6, int b6, int c6, int d6, int e6,
         int a7, int b7, int c7, int d7, int e7);
// The glyph of character n (letters in either case, digits, space ' : . , - + ( )); nothing else.
void plot_letter(int x, int y, int c, int erase, char n);
// A string at 6-pixel pitch, set dots only. A word that would pass xmax goes to the next line
// (y + 10) when `newline` is set; otherwise drawing stops there.
void HS_plot_string(int x, int y, int c, const char* string, int xmax, int newline);
// Digit n (0..9) in the dot font.
void plot_number(int x, int y, int c, int erase, int n);

// ---------------------------------------------------------------- numbers

// The `dig` (1..5) low-order digits of `input` with leading zeros: dot font when size is -1 (a 1 is
// narrow), else LED digits of that size at a pitch of size + 1 + spaceinc.
void intnum(int x, int y, int input, int dig, int color, int size, int spaceinc, int erase);
// `input` as `dig` LED digits, the last `dec` after the point; a minus sign (or its erasure) left of
// the first digit when `drawsign` is set.
void fltnum(int x, int y, float input, int dig, int dec, int color, int size, int drawsign, int spaceinc);
// An LED digit cell of size s with segments b0 top, b1 upper left, b2 upper right, b3 middle,
// b4 lower left, b5 lower right, b6 bottom lit; `erase` paints the unlit ones 11.
void lightleds(int x, int y, int s, int color, int b0, int b1, int b2, int b3, int b4, int b5, int b6, int erase);
// The LED digit of value n: 0..9, 10 the minus sign; nothing for other values.
void digit(int x, int y, int s, int color, int n, int erase);

// ---------------------------------------------------------------- glyph digits

// Edged glyphs: lit segments in c1, every other segment pixel in c2 (an 8 has none).
void ADD_s_0e(int x, int y, int c1, int c2);
void ADD_s_1e(int x, int y, int c1, int c2);
void ADD_s_2e(int x, int y, int c1, int c2);
void ADD_s_3e(int x, int y, int c1, int c2);
void ADD_s_4e(int x, int y, int c1, int c2);
void ADD_s_5e(int x, int y, int c1, int c2);
void ADD_s_6e(int x, int y, int c1, int c2);
void ADD_s_7e(int x, int y, int c1, int c2);
void ADD_s_8e(int x, int y, int c1);
void ADD_s_9e(int x, int y, int c1, int c2);
void ADD_b_0e(int x, int y, int c1, int c2);
void ADD_b_1e(int x, int y, int c1, int c2);
void ADD_b_2e(int x, int y, int c1, int c2);
void ADD_b_3e(int x, int y, int c1, int c2);
void ADD_b_4e(int x, int y, int c1, int c2);
void ADD_b_5e(int x, int y, int c1, int c2);
void ADD_b_6e(int x, int y, int c1, int c2);
void ADD_b_7e(int x, int y, int c1, int c2);
void ADD_b_8e(int x, int y, int c1);
void ADD_b_9e(int x, int y, int c1, int c2);
// Plain glyphs: lit segments in c only.
void ADD_s_0ne(int x, int y, int c);
void ADD_s_1ne(int x, int y, int c);
void ADD_s_2ne(int x, int y, int c);
void ADD_s_3ne(int x, int y, int c);
void ADD_s_4ne(int x, int y, int c);
void ADD_s_5ne(int x, int y, int c);
void ADD_s_6ne(int x, int y, int c);
void ADD_s_7ne(int x, int y, int c);
void ADD_s_8ne(int x, int y, int c);
void ADD_s_9ne(int x, int y, int c);
void ADD_b_0ne(int x, int y, int c);
void ADD_b_1ne(int x, int y, int c);
void ADD_b_2ne(int x, int y, int c);
void ADD_b_3ne(int x, int y, int c);
void ADD_b_4ne(int x, int y, int c);
void ADD_b_5ne(int x, int y, int c);
void ADD_b_6ne(int x, int y, int c);
void ADD_b_7ne(int x, int y, int c);
void ADD_b_8ne(int x, int y, int c);
void ADD_b_9ne(int x, int y, int c);
// The glyph of digit f (0..9) of each family; nothing for other values.
void subADD_se(int x, int y, int f, int c1, int c2);
void subADD_be(int x, int y, int f, int c1, int c2);
void subADD_sne(int x, int y, int f, int c);
void subADD_bne(int x, int y, int f, int c);
// `input` as three glyph digits at x, x + 6, x + 12 (0..999 with leading zeros). Without a locked
// surface they draw on a temporary one: the edged forms opaque on color2, the plain with 11 clear.
void ADD_se(int color1, int color2, int x, int y, int input);
void ADD_be(int color1, int color2, int x, int y, int input);
void ADD_sne(int color, int x, int y, int input);
void ADD_bne(int color, int x, int y, int input);

// ---------------------------------------------------------------- widgets

// A 9 x 9 bevelled square, lit (12, 13, 14) or unlit (15, 16, 34).
void block(int x, int y, int on);
// Identifier character codes: 0 space, 1..10 "0".."9", 11..36 "A".."Z".
char code_to_char(int icode);  // other codes give '0'
int char_to_code(char ccode);  // other characters give 1
// The first 4 (6) characters of `string` (up to its end) in the dot font at 10-pixel pitch, on an
// opaque black temporary surface at (x, y). Need that no surface is locked.
void plot4char(int color, int x, int y, const char* string);
void plot6char(int color, int x, int y, const char* string);

// A file-name field: a click in (x, y)..(x+13, y+13) opens the Open dialog on C_file and C_path,
// whose array sizes are file_size and path_size. Draws the name when `up` (or the dialog's result)
// is set.
int instringbtn(int x, int y, char* C_file, std::size_t file_size, char* C_path, std::size_t path_size, int up,
                int file_type);
template <std::size_t F, std::size_t P>
int instringbtn(int x, int y, char (&C_file)[F], char (&C_path)[P], int up, int file_type) {
  return instringbtn(x, y, C_file, F, C_path, P, up, file_type);
}
// A check box; 1 when clicked (the flag toggled).
int inboolbtn(int x, int y, int* var);
// One box of a radio group: a press in its box sets *var = boxnum.
void inonebool(int x, int y, int* var, int boxnum);
// Cycling choices shown as one of their labels, with arrow boxes at x + dx stepping back (upper)
// or forward (lower). Values 0..1 for two labels, 1..N for N labels. The label shown stays inside
// the `width` pixels the widget erases for it.
int in2textbtn(int x, int y, const char* C1, const char* C2, int dx, int width, int* var, int up);
int in3textbtn(int x, int y, const char* C1, const char* C2, const char* C3, int dx, int width, int* var, int up);
int in4textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, int dx, int width,
               int* var, int up);
int in5textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5, int dx,
               int width, int* var, int up);
int in6textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5,
               const char* C6, int dx, int width, int* var, int up);
int in8textbtn(int x, int y, const char* C1, const char* C2, const char* C3, const char* C4, const char* C5,
               const char* C6, const char* C7, const char* C8, int dx, int width, int* var, int up);

// Identifier entry, one cell per character: a click in a cell's upper half steps its code down,
// in the lower half up. `string_size` is the caller's buffer size: no byte past it is read or
// written. in6charbtn ends the string after six characters (or at the buffer's last byte).
int in4charbtn(int color, int x, int y, char* string, int up, std::size_t string_size);
int in6charbtn(int color, int x, int y, char* string, int up, std::size_t string_size);
template <std::size_t N>
int in4charbtn(int color, int x, int y, char (&string)[N], int up) {
  return in4charbtn(color, x, y, string, up, N);
}
template <std::size_t N>
int in6charbtn(int color, int x, int y, char (&string)[N], int up) {
  return in6charbtn(color, x, y, string, up, N);
}

// Digit-by-digit number entry: `dig` (1..7) digits, `dec` after the point, negative values when
// `sign` is set; a press in a digit's upper half adds its place value, in the lower half subtracts.
int instdbtn(int color, int x, int y, float* var, int dig, int dec, int up, int sign);
// The largest value instdbtn's `dig` digits with `dec` decimals show (its limit; minus it below).
float instdbtn_largest(int dig, int dec);
// The same, limited to lo..hi.
int instdbtn_range(int color, int x, int y, float* var, int dig, int dec, int up, int sign, float lo, float hi);

// A seven-row scrolling list of entries ind1..ind2 centred on *center_index; with `mod_index` a
// click on a row band scrolls by -10, -3, -2, -1, +1, +2, +3, +10.
void plot_name_list(int os_x, int os_y, const char name[][40], const char id[][5], int* center_index, int ind1,
                    int ind2, int mod_index);
