/*
 * Loads a whole airport or navaid file into the global tables through one loop, read_dat. A
 * dat_kind gives that loop the table's type array, limit, line reader and unit conversion, and the
 * two public functions differ just in the one they pass. Slots fill from 0 without gaps, and a
 * slot counts as filled once n has moved past it.
 */
#include "HL_FILE_dat.h"

#include <cmath>

#include "HL_FILE_apt.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"

namespace {

constexpr int PROGRESS_STEP = 200;

// Drops the fraction instead of rounding: 100 feet is 30.48 metres and becomes 30.
int feet_to_whole_metres(int feet) { return static_cast<int>(std::trunc(feet * con.fttomtrs)); }

void airport_in_metres(int n) {
  for (int r = 0; r < RWY_MAX; r++) {
    apt_len[n][r] = feet_to_whole_metres(apt_len[n][r]);
    apt_width[n][r] = feet_to_whole_metres(apt_width[n][r]);
  }
  apt_z[n] = apt_z[n] * con.fttomtrs;
}

void navaid_in_metres(int n) { nav_z[n] = nav_z[n] * con.fttomtrs; }

int scan_airport(int n) {
  return scan_apt_line(apt_lat[n], apt_lon[n], apt_num[n], apt_lr[n], apt_hdng[n], apt_len[n], apt_width[n],
                       apt_lite[n], &apt_z[n], &apt_twr[n], apt_id[n], apt_name[n]);
}

int scan_navaid(int n) {
  return scan_nav_line(&nav_lat[n], &nav_lon[n], &nav_z[n], &nav_f1[n], &nav_f2[n], &nav_hdng[n], nav_id[n],
                       nav_name[n]);
}

// What differs between the two files.
struct dat_kind {
  const char* label;
  int limit;
  int* type;
  int (*scan)(int slot);
  void (*in_metres)(int slot);
};

dat_result read_dat(const dat_reading& how, const dat_kind& kind) {
  if (!inf_open(how.path, FILE_TYPE_ANY, DAT_VERSION, 1)) return {DAT_NOT_OPENED, 0};
  if (!inf.good()) {
    inf.close();
    return {DAT_FAILED_AFTER_VERSION, 0};
  }
  intscan(kind.label);  // "354 version code 2": read and not used
  int n = 0;
  int status = DAT_READ;
  for (;;) {
    const int type = intscanNOSN(kind.label);
    if (scan_soft_failed()) {
      status = DAT_DAMAGED;
      break;
    }
    // Tested before the limit, so a file with exactly kind.limit records still reads to its end.
    if (type == DAT_END_MARK) break;
    if (n >= kind.limit) {
      status = DAT_TOO_MANY;
      break;
    }
    // The type goes in before the scan, so the exits below that drop the record have to clear it
    // again.
    kind.type[n] = type;
    if (!kind.scan(n) || scan_soft_failed()) {
      kind.type[n] = 0;  // half a record is no record
      status = DAT_DAMAGED;
      break;
    }
    if (how.keep && !how.keep(n)) {
      kind.type[n] = 0;
      continue;
    }
    if (how.units == dat_units::metres) kind.in_metres(n);
    n++;
    // Placed after n++ and skipped for rejected records, so the call is not repeated for the same
    // count.
    if (how.progress && n % PROGRESS_STEP == 0) how.progress();
  }
  inf.close();
  return {status, n};
}

}  // namespace

dat_result read_apt_dat(const dat_reading& how) {
  return read_dat(how, {"apt_dat", APT_READ_MAX, apt_type, scan_airport, airport_in_metres});
}

dat_result read_nav_dat(const dat_reading& how) {
  return read_dat(how, {"nav_dat", NAV_READ_MAX, nav_type, scan_navaid, navaid_in_metres});
}
