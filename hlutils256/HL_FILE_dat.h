// The one reader of the airport and navaid data files "apt_dat" and "nav_dat" (frame and limits in
// HL_FILE_env.h, record lines in HL_FILE_apt.h), shared by every program that loads the database.
// It reports what it found; each program words its own message from the result.
#pragma once

// The units the tables are filled in. The files hold feet. The simulator computes in metres and
// takes the database in metres; the editors keep feet so that what they save is what they read.
enum class dat_units {
  feet,    // as written: lengths, widths and elevations in feet
  metres,  // lengths and widths in whole metres (truncated toward zero), elevations in metres
};

// How one file is read.
struct dat_reading {
  const char* path;
  dat_units units;
  // Called for each record read, with its slot, before any conversion (values in feet); false
  // leaves the record out: its type is cleared and the next record takes the slot. May be null.
  bool (*keep)(int slot);
  // Called after every 200 records kept. May be null.
  void (*progress)();
};

// What a read found.
inline constexpr int DAT_READ = 1;                   // read up to the end mark
inline constexpr int DAT_NOT_OPENED = 0;             // missing or unreadable, or not a file of this frame
inline constexpr int DAT_FAILED_AFTER_VERSION = -1;  // the stream failed right after the version
inline constexpr int DAT_TOO_MANY = -2;              // a record beyond the table's limit
inline constexpr int DAT_DAMAGED = -3;               // a value could not be read (soft reading only)

struct dat_result {
  int status;  // one of the DAT_ values above
  int count;   // records kept in slots 0..count-1; with DAT_TOO_MANY the slot that did not fit
};

// Opens the file on the library's input stream (a wrong version ends the program with the
// library's wrong-version message), reads the third line's number and ignores it, then fills the
// airport or navaid table from slot 0 with the records up to the end mark 99, and closes it. The
// end mark is not stored. Reading failures end the program with "File-scanning error!" and the
// label "apt_dat" or "nav_dat" (or the line readers' labels), except between scan_soft_begin and
// scan_soft_end, where the read stops with DAT_DAMAGED and the half-read slot is cleared.
dat_result read_apt_dat(const dat_reading& how);
dat_result read_nav_dat(const dat_reading& how);
