// Aircraft-loading tests: a program folder of their own holding copies of the sample aircraft,
// airfoils and flap file, aircraft-file text edits, and the report file.
#pragma once
#include <string>

// Makes a fresh program folder `name` with the sample data, points app_path at it and sends the
// report and data-output files there. Leaves nothing flown (plane_flown 0).
void enter_load_folder(const std::string& name);
// The program folder and report file as they were.
void leave_load_folder();
const std::string& load_folder();

// The sample aircraft file's text.
std::string sample_aircraft_text();
// The sample made a helicopter: rotor and tail rotor, nothing in the panel's right-most column.
std::string helicopter_text();
// The sample made a motor glider: wings of 30-ft semi-length and 3.5/1.5-ft chords `wing_height`
// ft above the centre line, 700 lb empty, 1,100 lb at most, 80 hp, on main wheels `wheel_arm` ft
// either side of the centre line (0: one wheel). On narrow gear it rests on a wing tip.
std::string motor_glider_text(const char* wheel_arm, const char* wing_height);
// Replaces the value on the nth line (0 first) whose label is `label`; the test fails when there
// is no such line.
void set_acf_value(std::string& text, const std::string& label, const std::string& value, int nth = 0);
// Replaces airfoil name k (0 root first, 1 root second, 2 tip first, 3 tip second) of part EN.
void set_acf_airfoil(std::string& text, int EN, int k, const std::string& name);
// Replaces the incidence row of part EN (one value per element).
void set_acf_incidence(std::string& text, int EN, const std::string& values);
// The first occurrence of `from` replaced by `to` (the test fails when missing).
void replace_text(std::string& text, const std::string& from, const std::string& to);

// Writes `text` as `file` in the program folder and loads it: pln.C_file and C_path name it.
int load_acf_text(const std::string& text, const char* file = "Test.acf");
// Loads the sample aircraft as at start-up; afterwards it is the aircraft flown.
int load_sample_aircraft();
// A copy of airfoil `from` of the folder saved as `to`, with the replacements made.
void write_airfoil_variant(const char* from, const char* to, const std::string& old1 = "",
                           const std::string& new1 = "");

// Everything written to the report file so far.
std::string load_report_text();
