// What the two fuzz targets of Stormsmith's readers share: the briefing program started headless
// over a few airports of its own, and the briefing composed from what was read.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "shell.h"
#include "fuzz_support.h"

// Stormsmith started with eight airports and a flight from the first to the second; false when
// the program could not start.
inline bool start_briefing_here() {
  if (!start_program_here("Stormsmith", 686, 560, {500})) return false;
  set_con_constants();
  const char* ids[] = {"KSBD", "KONT", "KRAL", "KRIV", "KREI", "KCNO", "KPOC", "KCCB"};
  for (int n = 0; n < 8; n++) {
    std::snprintf(apt_id[n], ID_LEN, "%s", ids[n]);
    std::snprintf(apt_name[n], NAME_LEN, "Field %d", n);
    apt_lat[n][0] = 34.1f - 0.1f * static_cast<float>(n);
    apt_lon[n][0] = -117.2f + 0.15f * static_cast<float>(n);
  }
  apt_apt_max = 8;
  bri.dep = 0;
  bri.arr = 1;
  bri.alt = 5500;
  bri.Vcruise = 110;
  std::snprintf(bri.plane_name, sizeof bri.plane_name, "Trainer 160.acf");
  std::snprintf(bri.plane_tailnum, sizeof bri.plane_tailnum, "N160TR");
  return true;
}

// The briefing a user asks for next; it must come out whatever was read.
inline void compose_briefing_here() {
  std::string request, paragraphs[4];
  compose_briefing(request, paragraphs);
  if (request.empty()) __builtin_trap();
}
