// 16.16 fixed-point value used by the rasteriser's edge walks.
//
// Every operation is computed in 64 bits and the result limited to the 32-bit range, so no
// shift or sum is ever undefined; values that fit (|v| < 32768) behave exactly like plain
// 16.16 arithmetic.
#pragma once
#include <cstdint>

namespace fixed_detail {
inline int32_t saturate(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}
// n / d rounded to the nearest integer, halves away from zero; d != 0.
inline __int128 div_round(__int128 n, __int128 d) {
  const bool negative = (n < 0) != (d < 0);
  const __int128 an = n < 0 ? -n : n;
  const __int128 ad = d < 0 ? -d : d;
  const __int128 q = (2 * an + ad) / (2 * ad);
  return negative ? -q : q;
}
}  // namespace fixed_detail

// a x 65536 / b with a 64-bit product, rounded to the nearest integer (halves away from zero);
// -1 when b is 0 or the result does not fit in 32 bits.
inline long fixed_div(long a, long b) {
  if (b == 0) return -1;
  const __int128 q = fixed_detail::div_round(static_cast<__int128>(a) * 65536, b);
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<long>(q);
}

class Fixed {
 public:
  int32_t fx = 0;  // the value times 65536

  Fixed() = default;
  Fixed(int i) : fx(fixed_detail::saturate(static_cast<int64_t>(i) * 65536)) {}
  Fixed(long l) : fx(fixed_detail::saturate(clamp_whole(l) * 65536)) {}

  // Rounds toward minus infinity.
  operator int() const { return fx >> 16; }
  explicit operator double() const { return fx / 65536.0; }
  int Int() const { return fx >> 16; }
  int Frac() const { return fx & 0xFFFF; }

  Fixed operator/(Fixed a) const { return raw(fixed_div(fx, a.fx)); }
  Fixed& operator+=(Fixed a) {
    fx = fixed_detail::saturate(static_cast<int64_t>(fx) + a.fx);
    return *this;
  }
  Fixed& operator-=(Fixed a) {
    fx = fixed_detail::saturate(static_cast<int64_t>(fx) - a.fx);
    return *this;
  }
  Fixed& operator*=(Fixed a) {
    fx = (*this * a).fx;
    return *this;
  }
  Fixed& operator/=(Fixed a) {
    fx = fixed_div(fx, a.fx);
    return *this;
  }
  Fixed operator+(Fixed a) const { return raw(fixed_detail::saturate(static_cast<int64_t>(fx) + a.fx)); }
  Fixed operator-(Fixed a) const { return raw(fixed_detail::saturate(static_cast<int64_t>(fx) - a.fx)); }
  Fixed operator*(Fixed a) const { return raw(fixed_detail::saturate((static_cast<int64_t>(fx) * a.fx) >> 16)); }
  int operator<(Fixed a) const { return fx < a.fx ? 1 : 0; }
  int operator>(Fixed a) const { return fx > a.fx ? 1 : 0; }
  int operator==(Fixed a) const { return fx == a.fx ? 1 : 0; }
  int operator!=(Fixed a) const { return fx != a.fx ? 1 : 0; }

  // A value from its raw 16.16 representation.
  static Fixed raw(int64_t fx_value) {
    Fixed f;
    f.fx = fixed_detail::saturate(fx_value);
    return f;
  }

 private:
  static int64_t clamp_whole(long l) {
    if (l > 32768) return 32768;
    if (l < -32769) return -32769;
    return l;
  }
};
