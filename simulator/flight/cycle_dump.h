// What the flight model's procedures share to write their cycle-dump lines into the report file,
// and the degree-argument sine and cosine of its deck and heading angles.
#pragma once
#include <ostream>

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
bool dumping();

float sin_deg(float a);
float cos_deg(float a);
