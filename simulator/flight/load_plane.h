// Loading an aircraft: the aircraft file named by pln.C_path with its airfoil and flap files,
// converted to SI units, checked, and handed to the derivation passes (derived geometry, panel and
// gauge data, validation and the geometry report).
//
// A load works in the live records and keeps a copy of the aircraft flown before: when the file,
// an airfoil, the flap file or any check refuses the new aircraft, the reason is shown and every
// record the load touches (pln, the airfoil tables, the panel's slot table and scales, the panel
// layout, the initial masses, the reference stall speed) is put back as it was.
#pragma once
#include <string>

// The sample aircraft in the program folder, flown when the preferences' aircraft cannot be loaded
// at start-up.
inline constexpr const char* SAMPLE_AIRCRAFT = "Trainer 160.acf";
inline constexpr int PANEL_CODES = 11;  // instrument codes 0..8 fit; the tables hold 11

// The centre of gravity as the aircraft file gives it (m); every arm is moved to it at load.
extern float file_cgx, file_cgz;
// Instrument code of each panel location 1..8, and panel location of each instrument code.
extern int ins_at_loc[PANEL_CODES];
extern int loc_of_ins[PANEL_CODES];
// 1 once an aircraft has been loaded in this run. Until then a refused aircraft cannot leave the
// aircraft flown before in place, so the sample aircraft is loaded instead (start-up).
extern int plane_flown;

// Loads the aircraft file at pln.C_path (and its airfoils and flap file). Returns 1 when pln now
// holds the aircraft named by pln.C_path. Otherwise the reason has been shown and:
// - once an aircraft has been flown, that aircraft stays (pln.C_file and C_path name it again) and
//   0 is returned;
// - at start-up the sample aircraft of the program folder is loaded instead (1); when that fails
//   too, the program ends with the reason.
// A missing file leads to the Open dialog (at start-up only for the sample aircraft).
int load_plane();

// Reads the airfoil file at path `name` into the tables of part EN, Reynolds-number airfoil Re
// (0 first, 1 second) and root/tip RT (0 root, 1 tip); sets pln.Re and pln.alpha_max of the part.
// Returns 1, or 0 when the load is refused (load_plane_error has the message).
int grabafoil(const char* name, int EN, int Re, int RT);
// 0 (refused) when the two Reynolds numbers of root/tip pair RT of part EN are less than one
// million apart; the two paths only go into the message.
int checkRediff(const char* file0, const char* file1, int EN, int RT);
// 0 (refused, with a line to the report file) when the angle al1 read from an airfoil-table row is
// not the row's angle al2; `airfoil` names the file.
int wingalign(float al1, float al2, const char* airfoil);

// Refuses the aircraft being loaded with four message lines; always returns 0.
int load_refuse(const char* l1, const char* l2, const char* l3, const char* l4);
// Line 0..3 of the message of the last refused load; empty when none.
const char* load_plane_error(int line);

// Converts the section of lifting part EN just read (SI units, flags, element areas and, for the
// propellers of piston and turboprop engines, the disc data). Returns 0 when refused.
int finish_part(int EN);
// Path of `name` inside the program folder's `folder`, for a name read from the aircraft file:
// the name is kept as written, blanks at its ends included; only line-end characters the reader
// left are dropped. 0 (and path empty) when the name would leave the folder or the path does not
// fit `path_size`.
int data_file_path(const char* folder, const char* name, char* path, int path_size);
// When data_file_path gave 0 for a name inside the folder only because the path is longer than
// the system takes: that reason as a sentence naming the folder; "" otherwise.
std::string data_file_path_too_long(const char* folder, const char* name);
