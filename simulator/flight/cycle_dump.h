// What the flight model's procedures share to write their cycle-dump lines into the report file,
// and the degree-argument sine and cosine of its deck and heading angles.
#pragma once
#include <cmath>
#include <ostream>

#include "HL_TYPES_con.h"
#include "flight_step.h"
#include "usr.h"

// Section rules and banners are made of this byte.
inline constexpr char RULE_BYTE = static_cast<char>(0xA5);

// A value in fixed notation with a field width and digits after the point: out << fx(8, 3, v).
struct fixed_fmt {
  int w, p;
  double v;
};
std::ostream& operator<<(std::ostream& out, fixed_fmt f);
inline fixed_fmt fx(int w, int p, double v) { return {w, p, v}; }

// A rule of 100 bytes, and a banner: three bytes, the title, bytes up to 100 characters.
void rule(std::ostream& out);
void banner(std::ostream& out, const char* title);

// True during the first half-step of a cycle dump, while the report file is there.
inline bool dumping() { return usr.dumping != 0 && flight_report != nullptr; }

// Sine and cosine of an angle in degrees, worked out in double. Inline, so that a sine and cosine
// of one angle cost one library call.
inline float sin_deg(float a) { return static_cast<float>(std::sin(static_cast<double>(a) * con.degtorad)); }
inline float cos_deg(float a) { return static_cast<float>(std::cos(static_cast<double>(a) * con.degtorad)); }
