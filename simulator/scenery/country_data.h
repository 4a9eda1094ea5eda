// The airport and navaid database as the simulator holds it: the library's tables filled from
// "apt_dat" and "nav_dat" with lengths, widths and elevations in metres, and each airport's tower
// point (the control-tower view and the airport beacon).
#pragma once
#include "HL_TYPES_apt.h"

extern float apt_twr_lat[APT_MAX];  // latitude of the tower point
extern float apt_twr_lon[APT_MAX];  // longitude of the tower point
extern float apt_twr_y[APT_MAX];    // elevation of the tower eye: airport elevation + 27 m

// Reads both database files once at start-up; geo.apt_last and geo.nav_last give the last
// indices (nav_last includes the carrier's two radio slots behind the file's navaids). A missing
// or unreadable file, or one with more than 10000 airports or 19997 navaids, ends the program.
// A record that cannot be placed on the globe (latitude, longitude, elevation or runway size out
// of range, unknown type) is left out with a line in "Error.out". A database without one usable
// airport ends the program with a message naming the file.
void init_country_data();
// The reading half of init_country_data, without the check for a usable airport: it stops at the
// first failed read when reading softly (scan_soft_begin), so a damaged file is refused there.
void read_country_data();
