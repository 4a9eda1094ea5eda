// Small helpers every program uses: range tests, limits and wraps, rounding, interpolation,
// distances, terrain-cell corners, random numbers, digit and string conversions, tile file
// names, flag packing and a wait. Floats are 32-bit; intermediates are computed in double.
//
// `round(float)` below lives in the global namespace beside C's round(double): include <cmath>,
// never <math.h>, whose using-declaration of std::round(float) would clash with it.
#pragma once
#include <cmath>
#include <string>

// Ranges, limits and wraps. The small ones are inline: the flight model calls them thousands of
// times a second.
int intpos(int in);                               // 1 when in > 0
int fltpos(float in);                             // 1 when in > 0
int intrange(int x, int x1, int x2);              // x1 <= x <= x2
inline int fltrange(float x, float x1, float x2) { return (x1 <= x && x <= x2) ? 1 : 0; }  // x1 <= x <= x2
int intbox(int x, int y, int x1, int y1, int x2, int y2);              // edges included
int fltbox(float x, float y, float x1, float y1, float x2, float y2);  // edges excluded
inline int intlim(int in, int min, int max) { return in < min ? min : in > max ? max : in; }
inline float fltlim(float in, float min, float max) { return in < min ? min : in > max ? max : in; }
int intwrap(int in, int min, int max);            // one step of (max - min + 1)
float fltwrap(float in, float min, float max);    // one step of (max - min)
int intnear(int in, int nearest, int up);
float fltnear(float in, float nearest, int round);
// Full wrap of a whole-degree angle into 0..359.
int wrap_degrees(int a);

// Minima, maxima, swaps (x2 wins a tie).
inline int intmin2(int x1, int x2) { return x1 < x2 ? x1 : x2; }
inline int intmax2(int x1, int x2) { return x1 > x2 ? x1 : x2; }
inline float fltmin2(float x1, float x2) { return x1 < x2 ? x1 : x2; }
inline float fltmax2(float x1, float x2) { return x1 > x2 ? x1 : x2; }
int intmin3(int x1, int x2, int x3);
int intmax3(int x1, int x2, int x3);
float fltmin3(float x1, float x2, float x3);
float fltmax3(float x1, float x2, float x3);
float fltmin4(float x1, float x2, float x3, float x4);
float fltmax4(float x1, float x2, float x3, float x4);
void flt_switch(float* a, float* b);
void int_switch(int* a, int* b);
void chr_switch(char* a, char* b);
void bol_switch(int* a, int* b);

// Signs, rounding, powers.
float fltsgn(float in);                   // 1 for in >= 0, else -1
int round(float in);                      // halves away from zero; limited to the int range
float fallout(float in, float lo, float hi);  // dead band
float sqr(float s);
float signsqr(float in);
float signsqrt(float in);

// Interpolation and geometry.
// y1 when x1 == x2: equal abscissae have no slope, the first ordinate stands for the edge.
inline float interp(float x1, float y1, float x2, float y2, float x) {
  if (x1 == x2) return y1;
  return static_cast<float>((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1) *
                                (static_cast<double>(x) - x1) +
                            y1);
}
float pythag(float p, float q);
float pythag3(float p, float q, float r);
int inside_cw_reg(float x1, float y1, float x2, float y2, float x, float y, float dis);
void convert_ij_dxy(int i, int j, int tri, int* i1, int* j1, int* i2, int* j2, int* i3, int* j3, int div);
void convert_ij_cw(int i, int j, int tri, int* i1, int* j1, int* i2, int* j2, int* i3, int* j3, int div, int di,
                   int dj);
// Angle in radians between two vectors; 0 when either has zero length.
float dotprod(float x1, float y1, float z1, float x2, float y2, float z2);
int facing(float i1, float j1, float k1, float i2, float j2, float k2, float x, float y, float z);

// Random numbers over draws of 0..32767 of the standard generator (seeded by each program).
int intrand(int min, int max);
float fltrand(float min, float max);

// Digits and strings.
int char_to_int(char input);     // '0'..'9' -> 0..9, '+' -> 1, '-' -> -1, else 0
char int_to_char(int input);     // 1..9 -> '1'..'9', else '0'
int str_is_int(const char* str);   // every character a digit (empty counts)
int str_is_frac(const char* str);  // "3/4"
int str_to_int(const char* str);   // 1..4 digits, else -1
float str_to_frac(const char* str);  // 3 characters: first / third; -1 otherwise or on a 0 denominator
// Writes `input` in decimal; the buffer holds at least INT_TO_STR_CAP characters.
inline constexpr int INT_TO_STR_CAP = 12;
void int_to_str(int input, char* C_string);
// A number for a message: in the shortest form ("%g", "1e+07" for ten million), or with a fixed
// number of decimals, always in the "C" locale's form.
std::string number_text(double v);
std::string fixed_text(double v, int decimals);
// Which side of its bound a value that breaks it lies on: above (its size counts) or below.
enum class beyond { above, below };
// The decimals `text` is written to: the digits after its point, less its power of ten ("1.5e+06"
// is written to -5 decimals, to the hundred thousand).
int decimals_written(const std::string& text);
// How a value that breaks its bound reads in a message: as `first` writes it, or with one decimal
// more than that at a time until it reads beyond the bound ("10.3", not "10", for a bound of 10);
// never with fewer digits than `first`.
std::string beyond_bound_text(double value, beyond side, double bound, const std::string& first);
// A number of any size for a message a reader takes in at a glance: whole below a million
// ("4492"; "0", never "-0"), beyond it three significant digits and a power of ten ("3.5e7", "-1.08e8");
// "not a number" and "infinity" for what is none.
std::string readable_text(double v);
// `text` with its first letter a capital, as a message's sentence starts.
std::string first_letter_capital(std::string text);
void sec_to_hrs_min(float sec, int* hrs, int* min);
// Terrain-tile name "+030-090/+034-085.env" (folder with the platform separator when append_folder
// is set, else "+034-085.env"); buffer of at least 22 characters. Latitudes -90..89 and longitudes
// -180..179 only: returns 0 and writes an empty name outside them, else 1.
int return_latlon_str_ENV(int lat_file, int lon_file, char* lookup_name, int append_folder);
// Elevation-grid name "W085N34.DEM"; buffer of at least 12 characters. Returns 0 (empty name) when
// |lat| > 99 or |lon| > 999.
int return_latlon_str_USGS(int lat_file, int lon_file, char* lookup_name);
void C_to_C(const char* C1, char* C2);
void C_plus_C(const char* C1, const char* C2, char* C3);
void app_C(char* C1, const char* C2);
char* lit_to_var(const char* C1);

// Flags and time.
int bol_to_int(int b1, int b2, int b3, int b4, int b5);
void int_to_bol(int code, int* b1, int* b2, int* b3, int* b4, int* b5);
// Waits deltime seconds while the screen keeps being presented.
void delay(float deltime);
