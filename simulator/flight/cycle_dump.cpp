#include "cycle_dump.h"

#include <cmath>
#include <iomanip>
#include <string>

#include "HL_TYPES_con.h"
#include "flight_step.h"
#include "usr.h"

std::ostream& operator<<(std::ostream& out, fixed_fmt f) {
  return out << std::fixed << std::setw(f.w) << std::setprecision(f.p) << f.v;
}

void rule(std::ostream& out) { out << std::string(100, RULE_BYTE) << "\n"; }

void banner(std::ostream& out, const char* title) {
  std::string line(3, RULE_BYTE);
  line += title;
  if (line.size() < 100) line += std::string(100 - line.size(), RULE_BYTE);
  out << line << "\n";
}

