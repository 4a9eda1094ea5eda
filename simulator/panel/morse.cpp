// The audio identifiers of the navigation stations in International Morse Code, and the outer,
// middle and inner marker lamps with their tone rhythms. Acts once per tenth-second tick.
#include <cmath>
#include <cstdlib>

#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_TYPES.h"
#include "flt.h"
#include "msc.h"
#include "panel.h"
#include "panel_offsets.h"
#include "pnl.h"
#include "rdo.h"
#include "region.h"
#include "sound.h"

namespace {

// DOT and DASH go to beepme as they stand, so changing their numbers changes the sound that is
// asked for. SILENT also marks an element that has already been played.
constexpr int SILENT = 7, DOT = 8, DASH = 9;
constexpr float DOT_TIME = 0.3f, DASH_TIME = 0.5f, LETTER_GAP = 1.0f, REPEAT_TIME = 10.0f;
constexpr int NAV_OUTER = 7, NAV_MIDDLE = 8, NAV_INNER = 9;

// The dots and dashes of 'A'..'Z'.
constexpr const char* morse_code[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                        ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                        "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};

struct morse_memory {
  int type_snd[MORSE_ELEMENTS];
  float time_snd[MORSE_ELEMENTS];
  int id_in_prog;
  int old_cntr;
  int overOM, overMM, overIM;
};
morse_memory mem;

// Sets element n and the start of element n + 1; outside the buffer nothing is written.
void add_element(int* type_snd, float* time_snd, int n, int kind, float length) {
  if (n < 0 || n >= MORSE_ELEMENTS) return;
  type_snd[n] = kind;
  // Start times form a chain. A letter A begun at 100.0 s puts its dot at 100.0, its dash at 100.3
  // and its gap at 100.8, so the next letter starts at 101.8. The last element has no successor to
  // time.
  if (n + 1 < MORSE_ELEMENTS) time_snd[n + 1] = time_snd[n] + length;
}

// The aircraft lies over a marker when both its latitude and longitude differences are inside
// the marker's half side.
bool over(int n, float half_side) {
  return std::fabs(nav_lat[n] - flt.lat) < half_side && std::fabs(nav_lon[n] - flt.lon) < half_side;
}

void find_markers() {
  mem.overOM = mem.overMM = mem.overIM = 0;
  if (flt.on_ground) return;
  const int last = last_navaid();
  for (int n = 0; n <= last; n++) {
    // Entries outside the region are passed over before their position is compared.
    if (!nav_inreg[n]) continue;
    if (nav_type[n] == NAV_OUTER && over(n, 0.004f)) mem.overOM = 1;
    if (nav_type[n] == NAV_MIDDLE && over(n, 0.003f)) mem.overMM = 1;
    if (nav_type[n] == NAV_INNER && over(n, 0.002f)) mem.overIM = 1;
  }
}

}  // namespace

void add_dot(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, DOT, DOT_TIME); }
void add_das(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, DASH, DASH_TIME); }
void add_qui(int* type_snd, float* time_snd, int n) { add_element(type_snd, time_snd, n, SILENT, LETTER_GAP); }

void build_morse_id(char letter, int* type_snd, float* time_snd, int* n) {
  // Any other character, such as a digit, blank or zero byte, adds just the one-second gap. Four
  // letters of at most four signs plus a gap take 20 of the 24 elements.
  if (letter >= 'A' && letter <= 'Z') {
    for (const char* e = morse_code[letter - 'A']; *e; e++) {
      if (*e == '.')
        add_dot(type_snd, time_snd, *n);
      else
        add_das(type_snd, time_snd, *n);
      (*n)++;
    }
  }
  add_qui(type_snd, time_snd, *n);
  (*n)++;
}

void update_morse() {
  const int c = msc.tenth_ctr;
  // The counter keeps its value over several frames, so a tick acts once; a full redraw passes
  // regardless.
  if (c == mem.old_cntr && !pnl.redraw_all) return;
  mem.old_cntr = c;
  const bool redraw = pnl.redraw_all != 0;
  const int x = panel_os::radio();

  int tone = 0;
  // On a redraw the second bitmap of each lamp is drawn last and stays. When several markers
  // overlap, a later block replaces the tone of an earlier one, so a tick sounds one marker tone
  // at most.
  if (mem.overOM || redraw) {
    if (c == 0) MACIBM_bitmap(x + 493, 276, 155);
    if (c == 5 || redraw) MACIBM_bitmap(x + 493, 276, 154);
    if (c == 0 && mem.overOM) tone = DASH;
  }
  if (mem.overMM || redraw) {
    if (c == 0 || c == 4) MACIBM_bitmap(x + 508, 276, 157);
    if (c == 2 || c == 9 || redraw) MACIBM_bitmap(x + 508, 276, 156);
    if (mem.overMM && c == 0) tone = DOT;
    if (mem.overMM && c == 4) tone = DASH;
  }
  if (mem.overIM || redraw) {
    if (c == 0 || c == 3 || c == 6) MACIBM_bitmap(x + 523, 276, 159);
    if (c == 2 || c == 5 || c == 8 || redraw) MACIBM_bitmap(x + 523, 276, 158);
    if (mem.overIM && (c == 0 || c == 3 || c == 6)) tone = DOT;
  }
  if (tone) beepme(tone);

  // Detection follows the lamp code because each lamp gets its second bitmap by tick 5, 9 or 8.
  // Were the flags cleared earlier in the second, a lamp could keep its first bitmap after the
  // marker is left.
  if (c == 9) find_markers();

  const float now = msc.time_total;
  if (!mem.id_in_prog) {
    const int receivers[3] = {0, 1, 4};
    for (int w : receivers) {
      // A selection of 2 or 3 matches none of these receivers, so no identifier is started for it.
      if (!rdo.rec[w] || w != rdo.ident_sel) continue;
      mem.id_in_prog = 1;
      mem.time_snd[0] = now;
      // Building writes just the elements it needs, so leftovers of a longer identifier must be
      // silenced first.
      for (int& kind : mem.type_snd) kind = SILENT;
      int n = 0;
      // The identifier is four characters, never terminated.
      for (int k = 0; k < 4; k++) build_morse_id(rdo.ident[w][k], mem.type_snd, mem.time_snd, &n);
    }
  }
  for (int n = 0; n < MORSE_ELEMENTS; n++) {
    // The comparison is strict, so the first element waits for a later pass than the one that
    // built it. Marking it SILENT afterwards keeps it from sounding again.
    if (mem.type_snd[n] == SILENT || !(mem.time_snd[n] < now)) continue;
    beepme(mem.type_snd[n]);
    mem.type_snd[n] = SILENT;
  }
  // The slowest case, such as QQQQ, starts its last dash 9.7 s in, just inside the 10 s. A changed
  // selection is taken up when this period ends.
  if (mem.time_snd[0] + REPEAT_TIME < now) mem.id_in_prog = 0;
}

void marker_state(int* over_outer, int* over_middle, int* over_inner) {
  *over_outer = mem.overOM;
  *over_middle = mem.overMM;
  *over_inner = mem.overIM;
}

void reset_morse() { mem = morse_memory{}; }
