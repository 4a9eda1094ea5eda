// The last step of every aircraft load: the checks that refuse designs the flight model or the
// panel cannot handle, the geometry report, and the downwash map and factors.
#pragma once
#include <ostream>

// Runs the checks; a failing one refuses the aircraft (returns 0, load_plane_error has its four
// lines), except the attitude at rest, which only warns. Then writes the report and fills
// pln.in_wash and pln.spec_wash. Returns 1 when the aircraft passed.
int dump_geo();

// The checks alone, in their order; 0 when one refuses.
int geometry_checks();
// The downwash map and the downwash factors with their report lines.
void downwash_map();
void downwash_factors();

// The engineering report file, switched to fixed-point notation.
std::ostream& report_file();
