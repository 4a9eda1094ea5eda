// The aircraft file (".acf", text, version 35): one writer and one reader for every program.
//
// Every file has 984 lines and every member sits on a fixed line: sections 100..122 cut by
// checkpoints (an empty line, the marker line, an empty line), twelve part sections for the
// propellers, wings and stabilisers, and the body point grid. Values are in the designer's units
// (ft, ft^2, lb, hp, rpm, kt, deg); nothing is converted here.
//
// The reader never ends the program: it reads into the record it is given (a scratch record) and
// reports a damaged file with a message, so the caller keeps its aircraft until a file has been
// read whole. Members that hold a raw number from the file: the int members `fusewash`,
// `nace_eq`, `misc_eq`, `revthrustEQ`, `vectEQ`, `varpitchEQ`, `varsweepEQ`, the gear and
// equipment EQ members and `propdir` keep the value written (2 stays 2); a reader that wants a flag
// compares them with 1. `is_heli`, `ff_hydraulic`, `ff_stickshaker`, `diffRe` and `diffRT` are
// flags (1 only when the file holds exactly 1).
#pragma once

#include <string>

struct planestruct;

inline constexpr int ACF_VERSION = 35;
inline constexpr int ACF_LINES = 984;
// ouf_open kinds of the two aircraft types (both text).
inline constexpr int ACF_KIND_AIRPLANE = 303;
inline constexpr int ACF_KIND_HELICOPTER = 304;

// What the reader demands beyond the format's own limits.
enum acf_rules {
  ACF_FOR_DESIGN = 0,  // a design in progress: a part may still have no elements
  ACF_FOR_FLIGHT = 1,  // every part the aircraft has needs 1..8 elements
};

// Writes the aircraft `pln` to `path`. The record is checked first: a value that is not a finite
// number, or a count or value outside what the reader accepts, refuses the save with a message.
// The file is written beside the target and renamed over it only when complete, so a failed save
// leaves the previous file as it was. Returns 1 when saved, 0 otherwise (the user has been told why).
int write_aircraft_file(const char* path);
// Writes the section of part EN under checkpoint number `check` with the marker label `label`
// ("prop1EN" ... "vstb2EN") to ouf.
void spitapart(int check, int EN, const char* label);

// Reads the aircraft file at `path` into `rec` (cleared first). Returns 1 when the whole file read
// cleanly and every count, code and value lies in its range (lengths need only be finite: the
// simulator bounds them itself); otherwise 0, with the reason kept for aircraft_file_error and
// alert_aircraft_file_error, and `rec` holding a partial read to throw away.
int read_aircraft_file(const char* path, planestruct* rec, int rules);
// The same for a file the caller has already opened with inf_open(path, 307, 35, ...), from the
// value after the version line on; `path` labels the messages. Closes inf.
int read_aircraft_stream(const char* path, planestruct* rec, int rules);
// The last line of the message for a file holding a value the reader refuses (a count, code or
// value outside its range): what the user of the program reading can do. The reader's ranges are
// the designer's save check, so Hullsmith saved no such file and cannot open it either: the
// remedy lies in the file's text. Programs that read aircraft to fly or brief keep the default;
// Hullsmith sets its own.
inline constexpr const char* ACF_VALUE_REMEDY_ELSEWHERE =
    "Hullsmith cannot open such a file either: correct that value in a text editor, or choose another aircraft.";
void set_aircraft_value_remedy(const char* remedy);
// After inf_open(path, ...) refused an aircraft file: keeps for aircraft_file_error why (it cannot
// be read, is no aircraft file, or is of another version).
void explain_aircraft_open_failure(const char* path);
// Reads the section of part EN, checking checkpoint `check` first, into the record being read.
// Returns 0 once the read has failed.
int grabapart(int check, int EN);

// Line `line` (0..3) of the message of the last failed read or refused save; empty when none.
const char* aircraft_file_error(int line);
// Shows that message in an alert box.
void alert_aircraft_file_error();

// Copies every member the aircraft file carries from `from` to `to` (only the elements and rows
// the file holds); `to` keeps every other member, its file name and path among them.
void copy_aircraft_file_members(const planestruct* from, planestruct* to);
