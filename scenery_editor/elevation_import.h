// Import of a plain-text elevation grid of one degree (1201 profiles of 1201 heights): the reader
// finds its way by short character patterns, keeps about every tenth height in int_rawz and hands
// over to the mesh builder.
#pragma once

// Runs the import of the chosen file. Returns 1 when the tile in memory was replaced.
int import_USGS(const char* filename, const char* pathname);
// 1 when the whole grid was read (and msc.map_latfile, map_lonfile set to its south-west
// corner); 0 when a pattern was not found. using_sci 0 the plain variant, 1 the exponent one.
int read_USGS_file(const char* pathname, int using_sci);
// Reads characters (blanks and line ends skipped) until the last three (four) equal the ones
// asked for, within 1001 characters: 1 found, 0 not.
int scan_until_3(char p_req, char q_req, char r_req);
int scan_until_4(char p_req, char q_req, char r_req, char s_req);
// One corner coordinate written as mantissa, exponent letter, signed exponent, in arc-seconds;
// returned in degrees.
double latlon_scan();
