// The flight plan.
#pragma once

inline constexpr int FPL_TEXT_LEN = 400;

struct flightplanstruct {
  int filed;
  int opened;            // ATC follows the filed plan
  int ifr, vfr, dvfr;    // flight rules, exactly one set
  char dep_id[FPL_TEXT_LEN];
  char dest_id[FPL_TEXT_LEN];
  int init_alt;          // ft
  int cruise_alt;        // ft
};
extern flightplanstruct fpl;
