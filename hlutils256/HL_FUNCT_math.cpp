/*
 * Supplies the numeric, geometric, text and timing helpers as free functions whose results rest on
 * their arguments alone, apart from the random draws and the wait. Intermediates are widened to
 * double or int64_t, and where a result could leave the int range it is brought back by
 * clamp_to_int or clamp64 before the cast. The random functions share the state of std::rand
 * through draw15, so their sequence depends on the seeding and on other callers of rand. Text
 * results are either returned as std::string or written into a buffer that the caller must have
 * made large enough.
 */
#include "HL_FUNCT_math.h"

#include <algorithm>
#include <cfloat>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat_sys.h"

namespace {

// A double brought into the int range (NaN gives 0), so no conversion is undefined.
int clamp_to_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

int clamp64(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// One draw of 0..32767 whatever the range of the host's rand: the formulas are made for it.
int draw15() { return std::rand() % 32768; }

}  // namespace

int intpos(int in) { return in > 0 ? 1 : 0; }
int fltpos(float in) { return in > 0 ? 1 : 0; }
int intrange(int x, int x1, int x2) { return (x1 <= x && x <= x2) ? 1 : 0; }
int intbox(int x, int y, int x1, int y1, int x2, int y2) {
  return (x1 <= x && x <= x2 && y1 <= y && y <= y2) ? 1 : 0;
}
int fltbox(float x, float y, float x1, float y1, float x2, float y2) {
  return (x1 < x && x < x2 && y1 < y && y < y2) ? 1 : 0;
}
// The span counts both ends, so 0..359 steps by 360 and 361 becomes 1. A value more than one span
// outside is still outside afterwards; int64_t keeps the span and the sum from overflowing.
int intwrap(int in, int min, int max) {
  int64_t span = static_cast<int64_t>(max) - min + 1;
  if (in < min) return clamp64(in + span);
  if (in > max) return clamp64(in - span);
  return in;
}
// Here the two ends are the same place, so the span is max - min: 370 in 0..360 becomes 10. Both
// ends are returned unchanged.
float fltwrap(float in, float min, float max) {
  if (in < min) return in + (max - min);
  if (in > max) return in - (max - min);
  return in;
}
int intnear(int in, int nearest, int up) {
  if (nearest == 0) return in;
  // Division truncates towards zero, so 23 to tens gives 2 and -25 gives -2. The direction already
  // covered by truncation needs no step (23 down is 20, -25 up is -20); the other one goes a
  // multiple further (23 up is 30, -25 down is -30).
  int64_t q = static_cast<int64_t>(in) / nearest;
  if (up && q >= 0) return clamp64((q + 1) * nearest);
  if (!up && q < 0) return clamp64((q - 1) * nearest);
  return clamp64(q * nearest);
}
float fltnear(float in, float nearest, int round) {
  if (nearest == 0) return in;
  double q = static_cast<double>(in) / nearest;
  // With round set, halves go away from zero: 7.5 to fives is 1.5, then 2, giving 10. Without it
  // the fraction is dropped and the result is 5.
  if (round)
    q = q >= 0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5);
  else
    q = std::trunc(q);
  return static_cast<float>(q * nearest);
}
// The remainder of a negative angle is negative, so 360 is added: -30 gives 330. The second
// remainder turns the 360 this makes of an exact multiple back into 0.
int wrap_degrees(int a) { return ((a % 360) + 360) % 360; }

int intmin3(int x1, int x2, int x3) { return intmin2(intmin2(x1, x2), x3); }
int intmax3(int x1, int x2, int x3) { return intmax2(intmax2(x1, x2), x3); }
float fltmin3(float x1, float x2, float x3) { return fltmin2(fltmin2(x1, x2), x3); }
float fltmax3(float x1, float x2, float x3) { return fltmax2(fltmax2(x1, x2), x3); }
float fltmin4(float x1, float x2, float x3, float x4) { return fltmin2(fltmin2(x1, x2), fltmin2(x3, x4)); }
float fltmax4(float x1, float x2, float x3, float x4) { return fltmax2(fltmax2(x1, x2), fltmax2(x3, x4)); }
void flt_switch(float* a, float* b) {
  float t = *a;
  *a = *b;
  *b = t;
}
void int_switch(int* a, int* b) {
  int t = *a;
  *a = *b;
  *b = t;
}
void chr_switch(char* a, char* b) {
  char t = *a;
  *a = *b;
  *b = t;
}
void bol_switch(int* a, int* b) { int_switch(a, b); }

float fltsgn(float in) { return in >= 0 ? 1.0f : -1.0f; }
int round(float in) {
  // Adding the half in double matters: in float, the largest value below 0.5 plus 0.5 would
  // already round up to 1.
  double v = in;
  return clamp_to_int(v >= 0 ? v + 0.5 : v - 0.5);
}
// A value inside lo..hi is pushed out to an edge, hi for zero and above, lo for negative ones;
// values outside pass unchanged.
float fallout(float in, float lo, float hi) {
  if (lo <= in && in <= hi) return in >= 0 ? hi : lo;
  return in;
}
float sqr(float s) { return s * s; }
float signsqr(float in) { return in > 0 ? in * in : -(in * in); }
float signsqrt(float in) {
  return in > 0 ? static_cast<float>(std::sqrt(static_cast<double>(in)))
                : static_cast<float>(-std::sqrt(-static_cast<double>(in)));
}

// Squaring in double keeps large floats from overflowing before the root is taken.
float pythag(float p, float q) {
  double a = p, b = q;
  return static_cast<float>(std::sqrt(a * a + b * b));
}
float pythag3(float p, float q, float r) {
  double a = p, b = q, c = r;
  return static_cast<float>(std::sqrt(a * a + b * b + c * c));
}
// Tests a point against one edge, from point 1 to point 2, of a region walked clockwise with x to
// the right and y up: an edge running right has the inside below it, one running down has it to
// the left. A positive dis widens the inside, measured along y or x and not square to the edge.
int inside_cw_reg(float x1, float y1, float x2, float y2, float x, float y, float dis) {
  float dx = std::fabs(x2 - x1);
  float dy = std::fabs(y2 - y1);
  // Interpolating along the longer extent keeps the slope within +-1 and the divisor off zero. Two
  // coincident points fall to the second branch, where interp returns x1.
  if (dy < dx) {
    float yl = interp(x1, y1, x2, y2, x);
    if (x2 < x1) return (y + dis > yl) ? 1 : 0;
    return (y - dis < yl) ? 1 : 0;
  }
  float xl = interp(y1, x1, y2, x2, y);
  if (y2 < y1) return (x - dis < xl) ? 1 : 0;
  return (x + dis > xl) ? 1 : 0;
}

namespace {
void set3(int* i1, int* j1, int* i2, int* j2, int* i3, int* j3, int a1, int b1, int a2, int b2, int a3, int b3) {
  *i1 = a1;
  *j1 = b1;
  *i2 = a2;
  *j2 = b2;
  *i3 = a3;
  *j3 = b3;
}
}  // namespace

// Corners of one of the two triangles of a grid cell. The right-angled corner comes first, then
// its neighbour along i, then its neighbour along j, so differences from the first corner give the
// slopes along each axis. With div set the cell is split from (i, j) to (i+1, j+1), otherwise
// along the other diagonal.
void convert_ij_dxy(int i, int j, int tri, int* i1, int* j1, int* i2, int* j2, int* i3, int* j3, int div) {
  if (div) {
    if (tri == 0)
      set3(i1, j1, i2, j2, i3, j3, i, j + 1, i + 1, j + 1, i, j);
    else
      set3(i1, j1, i2, j2, i3, j3, i + 1, j, i, j, i + 1, j + 1);
  } else {
    if (tri == 0)
      set3(i1, j1, i2, j2, i3, j3, i, j, i + 1, j, i, j + 1);
    else
      set3(i1, j1, i2, j2, i3, j3, i + 1, j + 1, i, j + 1, i + 1, j);
  }
}
// The same split for a cell of di by dj, but ordered for winding: the ends of the diagonal first,
// the right-angled corner last. With i to the right and j up the order is clockwise while di and
// dj have the same sign; opposite signs reverse it.
void convert_ij_cw(int i, int j, int tri, int* i1, int* j1, int* i2, int* j2, int* i3, int* j3, int div, int di,
                   int dj) {
  if (div) {
    if (tri == 0)
      set3(i1, j1, i2, j2, i3, j3, i + di, j + dj, i, j, i, j + dj);
    else
      set3(i1, j1, i2, j2, i3, j3, i, j, i + di, j + dj, i + di, j);
  } else {
    if (tri == 0)
      set3(i1, j1, i2, j2, i3, j3, i, j + dj, i + di, j, i, j);
    else
      set3(i1, j1, i2, j2, i3, j3, i + di, j, i, j + dj, i + di, j + dj);
  }
}
float dotprod(float x1, float y1, float z1, float x2, float y2, float z2) {
  double dot = static_cast<double>(x1) * x2 + static_cast<double>(y1) * y2 + static_cast<double>(z1) * z2;
  double len = std::sqrt(static_cast<double>(x1) * x1 + static_cast<double>(y1) * y1 + static_cast<double>(z1) * z1) *
               std::sqrt(static_cast<double>(x2) * x2 + static_cast<double>(y2) * y2 + static_cast<double>(z2) * z2);
  // Written as a negation so that a NaN length is caught along with zero; infinite lengths give 0
  // too.
  if (!(len > 0) || !std::isfinite(len)) return 0;
  double c = dot / len;
  // Rounding can push parallel vectors just past +-1.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return static_cast<float>(std::acos(c));
}
// Takes the cross product of the first two vectors as a normal and answers 1 when the third points
// against it. Swapping the first two flips the normal, so their order matters; a third vector at
// right angles to it gives 0.
int facing(float i1, float j1, float k1, float i2, float j2, float k2, float x, float y, float z) {
  double nx = static_cast<double>(j1) * k2 - static_cast<double>(k1) * j2;
  double ny = static_cast<double>(k1) * i2 - static_cast<double>(i1) * k2;
  double nz = static_cast<double>(i1) * j2 - static_cast<double>(j1) * i2;
  return (nx * x + ny * y + nz * z < 0) ? 1 : 0;
}

int intrand(int min, int max) {
  int64_t r = draw15();
  // Dividing by 32767 lets the top draw reach one past the range: for 1..6 it gives 1 + 6 = 7,
  // which the next line brings back to 6.
  int64_t v = min + ((static_cast<int64_t>(max) - min + 1) * r) / 32767;
  if (v > max && max >= min) v = max;
  return clamp64(v);
}
float fltrand(float min, float max) {
  // Both ends can be drawn, 0 giving min and 32767 giving max.
  double r = draw15();
  return static_cast<float>(min + (static_cast<double>(max) - min) / 32767.0 * r);
}

int char_to_int(char input) {
  if (input >= '0' && input <= '9') return input - '0';
  if (input == '+') return 1;
  if (input == '-') return -1;
  return 0;
}
char int_to_char(int input) {
  if (input >= 1 && input <= 9) return static_cast<char>('0' + input);
  return '0';
}
int str_is_int(const char* str) {
  for (const char* c = str; *c; c++)
    if (*c < '0' || *c > '9') return 0;
  return 1;
}
int str_is_frac(const char* str) {
  if (std::strlen(str) != 3) return 0;
  return (char_to_int(str[0]) > 0 && str[1] == '/' && char_to_int(str[2]) > 0) ? 1 : 0;
}
int str_to_int(const char* str) {
  size_t len = std::strlen(str);
  // Four digits at most keep the value within 9999, and as no sign is accepted, -1 can only mean
  // failure.
  if (len == 0 || len > 4) return -1;
  int v = 0;
  for (size_t k = 0; k < len; k++) {
    if (str[k] < '0' || str[k] > '9') return -1;
    v = v * 10 + (str[k] - '0');
  }
  return v;
}
float str_to_frac(const char* str) {
  if (std::strlen(str) != 3) return -1.0f;
  int den = char_to_int(str[2]);
  if (den == 0) return -1.0f;
  return static_cast<float>(char_to_int(str[0])) / static_cast<float>(den);
}
std::string number_text(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string fixed_text(double v, int decimals) {
  char text[64];
  // snprintf cuts text longer than 63 characters instead of running past the buffer.
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

int decimals_written(const std::string& text) {
  const std::size_t point = text.find('.'), power = text.find_first_of("eE");
  const std::size_t digits_end = power == std::string::npos ? text.size() : power;
  int decimals = point == std::string::npos || point > digits_end ? 0 : static_cast<int>(digits_end - point - 1);
  // atoi reads the exponent's sign too, so a negative power adds decimals: "2.5e-05" gives 1 + 5 =
  // 6.
  if (power != std::string::npos) decimals -= std::atoi(text.c_str() + power + 1);
  return decimals;
}

std::string beyond_bound_text(double value, beyond side, double bound, const std::string& first) {
  // Judges the text as a reader would, by converting it back, so rounding in the text counts.
  const auto reads_beyond = [&](const std::string& text) {
    const double read = std::strtod(text.c_str(), nullptr);
    return side == beyond::above ? std::fabs(read) > bound : read < bound;
  };
  if (reads_beyond(first)) return first;
  // A first text with a power of ten can have negative decimals, hence the floor of 0: "1e+07"
  // gives -7, and 10000001 is then tried whole. If 20 decimals still do not read beyond the bound,
  // the first text stands.
  for (int decimals = std::max(decimals_written(first) + 1, 0); decimals <= 20; decimals++) {
    const std::string text = fixed_text(value, decimals);
    if (reads_beyond(text)) return text;
  }
  return first;
}

std::string readable_text(double v) {
  if (v != v) return "not a number";
  if (v > DBL_MAX) return "infinity";
  if (v < -DBL_MAX) return "minus infinity";
  // The limit is where whole rounding would reach 1000000, so 999999.5 already reads "1e6".
  if (std::fabs(v) < 999999.5) {
    // A small negative value rounds to nought, which has no sign.
    const std::string whole = fixed_text(v, 0);
    return whole == "-0" ? "0" : whole;
  }
  char text[64];
  // This format puts a point in the mantissa, which stops the removal of zeros below: "1.00"
  // becomes "1." and then "1".
  std::snprintf(text, sizeof text, "%.2e", v);
  std::string mantissa(text, std::strcspn(text, "eE"));
  const char* exponent = text + mantissa.size();
  // "8.50e+07" reads "8.5e7": no trailing zeros, no point without decimals, no sign or zeros in
  // the exponent.
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  return mantissa + "e" + std::to_string(*exponent ? std::atoi(exponent + 1) : 0);
}

std::string first_letter_capital(std::string text) {
  // toupper is undefined for negative values other than EOF, which a plain char above 127 may be,
  // hence the unsigned cast.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void int_to_str(int input, char* C_string) {
  char digits[INT_TO_STR_CAP];
  int n = 0;
  // The magnitude as unsigned, so the most negative int has one too.
  unsigned int mag = input < 0 ? 0u - static_cast<unsigned int>(input) : static_cast<unsigned int>(input);
  // Digits come out lowest first and are copied back in reverse. Testing at the end gives zero its
  // one digit.
  do {
    digits[n++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag > 0);
  int k = 0;
  if (input < 0) C_string[k++] = '-';
  while (n > 0) C_string[k++] = digits[--n];
  C_string[k] = 0;
}
void sec_to_hrs_min(float sec, int* hrs, int* min) {
  int s = clamp_to_int(std::trunc(static_cast<double>(sec)));
  *hrs = s / 3600;
  *min = s / 60 - *hrs * 60;
}

namespace {
// Rounds down for negative values as well: -85 gives -(94 / 10) = -9, and -80 stays -8.
int floor_div10(int v) { return v >= 0 ? v / 10 : -((-v + 9) / 10); }
char sign_of(int v) { return v >= 0 ? '+' : '-'; }
int mag(int v) { return v >= 0 ? v : -v; }
}  // namespace

int return_latlon_str_ENV(int lat_file, int lon_file, char* lookup_name, int append_folder) {
  // Must come before the formatting: these limits keep each number to three digits, on which the
  // 21-character length rests.
  if (lat_file < -90 || lat_file > 89 || lon_file < -180 || lon_file > 179) {
    lookup_name[0] = 0;
    return 0;
  }
  // The 10-degree block's south-west corner, also for negative values (floor, not truncation).
  int lat_fldr = floor_div10(lat_file) * 10;
  int lon_fldr = floor_div10(lon_file) * 10;
  char tile[24], name[48];
  std::snprintf(tile, sizeof tile, "%c%03d%c%03d.env", sign_of(lat_file), mag(lat_file), sign_of(lon_file),
                mag(lon_file));
  if (append_folder)
    std::snprintf(name, sizeof name, "%c%03d%c%03d%c%s", sign_of(lat_fldr), mag(lat_fldr), sign_of(lon_fldr),
                  mag(lon_fldr), plat_separator, tile);
  else
    std::snprintf(name, sizeof name, "%s", tile);
  // In range the name has at most 21 characters.
  std::memcpy(lookup_name, name, strnlen(name, 21));
  lookup_name[strnlen(name, 21)] = 0;
  return 1;
}
int return_latlon_str_USGS(int lat_file, int lon_file, char* lookup_name) {
  if (mag(lat_file) > 99 || mag(lon_file) > 999) {
    lookup_name[0] = 0;
    return 0;
  }
  // Longitude comes first here, unlike the .env names, and a zero coordinate is written as W or S.
  // The check above holds the name to 11 characters plus the terminator.
  std::snprintf(lookup_name, 12, "%c%03d%c%02d.DEM", lon_file > 0 ? 'E' : 'W', mag(lon_file), lat_file > 0 ? 'N' : 'S',
                mag(lat_file));
  return 1;
}
void C_to_C(const char* C1, char* C2) { std::memmove(C2, C1, std::strlen(C1) + 1); }
void C_plus_C(const char* C1, const char* C2, char* C3) {
  // Both lengths are taken before anything moves, and the second string is moved first, so C3 may
  // be the same buffer as C1 or as C2; copying C1 first would overwrite a C2 that starts at C3.
  size_t n1 = std::strlen(C1), n2 = std::strlen(C2);
  std::memmove(C3 + n1, C2, n2 + 1);
  std::memmove(C3, C1, n1);
}
void app_C(char* C1, const char* C2) {
  size_t n1 = std::strlen(C1);
  std::memmove(C1 + n1, C2, std::strlen(C2) + 1);
}
// Only drops the const: the characters are not copied, so a literal passed through here must not
// be written to.
char* lit_to_var(const char* C1) { return const_cast<char*>(C1); }

// Packs the flags with b1 as the lowest bit; any non-zero flag counts as one.
int bol_to_int(int b1, int b2, int b3, int b4, int b5) {
  return (b1 ? 1 : 0) + (b2 ? 2 : 0) + (b3 ? 4 : 0) + (b4 ? 8 : 0) + (b5 ? 16 : 0);
}
// Undoes bol_to_int for 0..31 by taking off the largest power first: 13 sets b4, leaves 5, sets
// b3, leaves 1, sets b1. A negative code sets none, and one of 32 or more sets all five.
void int_to_bol(int code, int* b1, int* b2, int* b3, int* b4, int* b5) {
  *b1 = *b2 = *b3 = *b4 = *b5 = 0;
  if (code >= 16) {
    *b5 = 1;
    code -= 16;
  }
  if (code >= 8) {
    *b4 = 1;
    code -= 8;
  }
  if (code >= 4) {
    *b3 = 1;
    code -= 4;
  }
  if (code >= 2) {
    *b2 = 1;
    code -= 2;
  }
  if (code >= 1) *b1 = 1;
}
void delay(float deltime) {
  // The negated test also turns away NaN.
  if (!(deltime > 0)) return;
  double ms = std::trunc(static_cast<double>(deltime) * 1000.0);
  // Capped at one day, which keeps the cast to 32 bits in range.
  if (ms > 86400000.0) ms = 86400000.0;
  uint32_t start = plat_ticks_ms();
  uint32_t wait = static_cast<uint32_t>(ms);
  // Unsigned differences keep the wait right across the clock's wrap.
  while (plat_ticks_ms() - start < wait) {
    uint32_t left = wait - (plat_ticks_ms() - start);
    // Waits in slices of at most 10 ms, so the clock is read again often and the last slice is
    // only what is left.
    plat_delay_ms(left < 10 ? left : 10);
  }
}
