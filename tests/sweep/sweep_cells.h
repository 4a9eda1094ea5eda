// The sweep's cells: each flight of the sweep is one cell, named by what was flown and at which step,
// judged against a bound that physics sets. Every cell goes to the table; a cell outside its bound
// fails its group unless the list of cells known to be outside names it.
#pragma once

#include <string>

#include "HL_FUNCT_math.h"

namespace sweep {

// The step as a cell's name and the table give it: "0.0167", "0.05", "0.07".
std::string step_name(float dt);

// Records one cell: `cell` names it without its step (e.g. "slope/trainer/light/27.1deg/hdg090"),
// `figure` is what was measured and `bound` what it was judged against.
void record(const std::string& cell, float dt, bool within, const std::string& figure, const std::string& bound);

// A number as the table prints it.
inline std::string num(double value, int decimals = 2) { return fixed_text(value, decimals); }

}  // namespace sweep
