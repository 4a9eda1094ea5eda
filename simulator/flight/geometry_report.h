// The last step of every aircraft load: the warning of a steep attitude at rest, the geometry
// report, and the downwash map and factors. What the simulator refuses to fly it has refused by
// then (aircraft_flight_fault).
#pragma once
#include <ostream>

// Warns of an attitude at rest beyond 30 degrees, writes the report and fills pln.in_wash and
// pln.spec_wash.
void dump_geo();
// The downwash map and the downwash factors with their report lines.
void downwash_map();
void downwash_factors();

// The engineering report file, switched to fixed-point notation.
std::ostream& report_file();
