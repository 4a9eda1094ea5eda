// Choosing the GPS target: the selector knob walks the airport or navaid table to the next entry
// of the selected kind, or spells an identifier letter by letter; the spelt identifier is then
// looked up, and the kind remembers its last target.
#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "panel.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"

namespace {

constexpr int GPS_AIRPORT = 1;
constexpr int LETTER_CODES = 37;  // 0 blank, 1..10 digits, 11..36 letters

int airport_count() { return intlim(geo.apt_last, -1, APT_MAX - 1) + 1; }
int navaid_count() { return intlim(geo.nav_last, -1, NAV_MAX - 1) + 1; }

int table_count() { return rdo.gps_mode == GPS_AIRPORT ? airport_count() : navaid_count(); }

bool of_selected_kind(int n) {
  if (rdo.gps_mode == GPS_AIRPORT) return apt_type[n] == 1;
  return nav_type[n] == rdo.gps_mode;
}

int wrap_into(int value, int count) { return ((value % count) + count) % count; }

// The identifier of table entry n, four characters.
const char* entry_ident(int n) { return rdo.gps_mode == GPS_AIRPORT ? apt_id[n] : nav_id[n]; }

}  // namespace

int gps_walk(int step, int direction) {
  const int count = table_count();
  if (count <= 0) return 0;
  const int move = wrap_into(step * direction, count);
  int n = wrap_into(rdo.gps_index, count);
  // One full round at most: a table without an entry of the kind keeps the old target.
  for (int tries = 0; tries < count; tries++) {
    n = wrap_into(n + move, count);
    if (of_selected_kind(n)) {
      rdo.gps_index = n;
      return 1;
    }
    if (move == 0) break;
  }
  return 0;
}

void gps_select_step(int step, int direction) {
  rdo.gps_mode = intlim(rdo.gps_mode, 1, 3);
  rdo.gps_cursor = intlim(rdo.gps_cursor, 0, 4);
  if (rdo.gps_cursor == 0) {
    gps_walk(step, direction);
  } else {
    int& code = rdo.gps_code[rdo.gps_cursor - 1];
    code = wrap_into(code + step * direction, LETTER_CODES);
  }
  pnl.gps_changed = 1;
}

int gps_select_settle() {
  rdo.gps_mode = intlim(rdo.gps_mode, 1, 3);
  const int count = table_count();
  int matched = 1;
  if (rdo.gps_cursor == 0) {
    if (intrange(rdo.gps_index, 0, count - 1)) {
      const char* id = entry_ident(rdo.gps_index);
      // A short identifier ends early; its remaining letters are blanks.
      bool ended = false;
      for (int k = 0; k < 4; k++) {
        ended = ended || id[k] == 0;
        rdo.gps_code[k] = ended ? 0 : char_to_code(id[k]);
      }
    }
  } else {
    char spelt[5] = {};
    for (int k = 0; k < 4; k++) spelt[k] = code_to_char(intlim(rdo.gps_code[k], 0, LETTER_CODES - 1));
    // Trailing blanks end a short identifier the way the tables keep it.
    for (int k = 3; k >= 0 && spelt[k] == ' '; k--) spelt[k] = 0;
    // The first entry of the selected kind with these letters (an NDB and a VOR may share them).
    int found = -1;
    for (int n = 0; n < count && found < 0; n++)
      if (of_selected_kind(n) && std::strncmp(entry_ident(n), spelt, 4) == 0) found = n;
    matched = found >= 0;
    if (matched) {
      rdo.gps_index = found;
    } else {
      // The letters name no entry of this kind: the course is not turned toward the old target.
      matched = 0;
      pnl.gps_changed = 0;
    }
  }
  if (rdo.gps_mode == GPS_AIRPORT)
    rdo.gps_apt_index = rdo.gps_index;
  else if (rdo.gps_mode == 3)
    rdo.gps_vor_index = rdo.gps_index;
  else
    rdo.gps_ndb_index = rdo.gps_index;
  return matched;
}
