// The ATC option list.
#include "atc_options.h"

#include <cstring>

#include "HL_BTN.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH_raster.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "atc.h"
#include "atc_phrases.h"
#include "controller.h"
#include "flt.h"
#include "fpl.h"
#include "msc.h"
#include "region.h"
#include "panel.h"
#include "scn.h"
#include "speech.h"
#include "wth.h"

namespace {

// Draws the pilot's list of radio calls and turns a click on it into a state change or a spoken
// exchange. Drawing the main page works out which rows are on offer and keeps their colours in
// `col`; a click reads those stored colours, so the page must be drawn before it can be clicked.
// Rows that need an airport or navaid switch atc.page, and the second page is rebuilt from the
// region tables both for drawing and for clicking. The choice becomes a request text that
// controller_respond parses, or goes straight to give_ATIS.
constexpr int ROWS = 17;
constexpr int PAGE_MAIN = 5, PAGE_ATIS = 6, PAGE_VECTORS = 9, PAGE_LANDING = 10, PAGE_ILS = 11, PAGE_LOC = 12;
constexpr int COLUMN_ROWS = 15;
constexpr int ENTRIES_MAX = 60;

// Colours of the main list as last drawn; 0: the row is not offered.
int col[ROWS] = {};

// One page of choices. `index` holds airport or navaid numbers in ascending order, laid out down a
// column first, so entry k stands in column k / 15 and row k % 15: entry 17 is the third row of
// the second column.
struct second_page {
  int width = 150;
  int columns = 4;
  int count = 0;
  int index[ENTRIES_MAX] = {};
};

int start_airport() { return intlim(msc.start_apt, 0, APT_MAX - 1); }
int destination() { return intlim(atc.dest_apt, 0, APT_MAX - 1); }

void row_text(int row, char* text) {
  // atc_append adds at the terminator, so the text must be emptied first. Rows 3, 8 and 15 have no
  // case and stay empty, which leaves gaps between the groups of the list.
  text[0] = 0;
  const char* tail = pln.tailnum;
  switch (row) {
    case 0: atc_append(text, "File flight plan"); break;
    case 1: atc_append(text, "Amend flight plan"); break;
    case 2: atc_append(text, "Get ATIS..."); break;
    case 4:
      atc_append(text, tail);
      atc_append(text, " would like to pick up my flight plan.");
      break;
    case 5:
      atc_append(text, tail);
      atc_append(text, " would like to close my flight plan.");
      break;
    case 6:
      // The named states are those in which handle_plan waits for a check-in. Departure is named
      // after the start airport; approach, tower and ground after the destination.
      switch (atc.ifr_state) {
        case 5:
          atc_append(text, apt_name[start_airport()]);
          atc_append(text, " departure ");
          atc_append(text, tail);
          atc_append(text, " with you.");
          break;
        case 6:
          atc_append(text, "Center, ");
          atc_append(text, tail);
          atc_append(text, " with you.");
          break;
        case 7:
          atc_append(text, apt_name[destination()]);
          atc_append(text, " approach ");
          atc_append(text, tail);
          atc_append(text, " with you inbound.");
          break;
        case 8:
          atc_append(text, apt_name[destination()]);
          atc_append(text, " tower ");
          atc_append(text, tail);
          atc_append(text, " with you inbound.");
          break;
        case 10:
          atc_append(text, apt_name[destination()]);
          atc_append(text, " ground ");
          atc_append(text, tail);
          atc_append(text, " clear active.");
          break;
        default:
          atc_append(text, tail);
          atc_append(text, " with you.");
      }
      break;
    case 7:
      atc_append(text, tail);
      atc_append(text, " say again please.");
      break;
    case 9:
      atc_append(text, tail);
      atc_append(text, " request taxi to active ");
      atc_append(text, apt_name[start_airport()]);
      break;
    case 10:
      atc_append(text, tail);
      atc_append(text, " request take off ");
      atc_append(text, apt_name[start_airport()]);
      break;
    case 11:
      atc_append(text, tail);
      atc_append(text, " request vectors...");
      break;
    case 12:
      atc_append(text, tail);
      atc_append(text, " request landing...");
      break;
    case 13:
      atc_append(text, tail);
      atc_append(text, " request ILS...");
      break;
    case 14:
      atc_append(text, tail);
      atc_append(text, " request localizer...");
      break;
    case 16:
      atc_append(text, tail);
      atc_append(text, " DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!");
      break;
    default: break;
  }
}

void colour_rows() {
  const int plain = atc_text_col(0), pulse = atc_text_col(1);
  const bool airborne = !flt.on_ground;
  const bool at_towered_start = flt.on_ground && apt_twr[start_airport()] != 0;
  // Colours go back to 0 on each redraw, so a row that is no longer offered also stops taking
  // clicks.
  std::memset(col, 0, sizeof col);
  const bool offered[ROWS] = {!fpl.filed,
                              fpl.filed != 0,
                              true,
                              false,
                              fpl.filed && !fpl.opened,
                              fpl.filed && fpl.opened,
                              atc.checkin != 0,
                              atc.message[0] != 0,
                              false,
                              at_towered_start,
                              at_towered_start,
                              airborne,
                              airborne,
                              airborne,
                              airborne,
                              false,
                              airborne};
  const bool plan_ready_to_go = fpl.filed && atc.ifr_state == 4 && at_towered_start;
  const bool recommended[ROWS] = {!fpl.filed, false, false, false, fpl.filed && !fpl.opened, false,
                                  fpl.filed && atc.checkin, false, false, plan_ready_to_go, plan_ready_to_go,
                                  false, false, false, false, false, false};
  for (int r = 0; r < ROWS; r++)
    if (offered[r]) col[r] = plain;
  // This second pass replaces plain with pulsing. Each recommended condition implies the offered
  // one of the same row, so it cannot add a row that was not on offer.
  for (int r = 0; r < ROWS; r++)
    if (recommended[r]) col[r] = pulse;
}

void fill_page(second_page* page) {
  const bool navaids = atc.page == PAGE_ILS || atc.page == PAGE_LOC;
  page->width = navaids ? 300 : 150;
  page->columns = navaids ? 2 : 4;
  page->count = 0;
  // Both layouts fit the index array: 2 columns of 15 give 30 navaids, 4 columns give 60 airports,
  // which equals ENTRIES_MAX. Entries beyond the capacity are left out.
  const int capacity = page->columns * COLUMN_ROWS;
  if (navaids) {
    for (int n = 0; n <= geo.nav_last && n < NAV_MAX && page->count < capacity; n++)
      if (use_nav(n)) page->index[page->count++] = n;
  } else {
    for (int n = 0; n <= geo.apt_last && n < APT_MAX && page->count < capacity; n++)
      if (use_apt(n)) page->index[page->count++] = n;
  }
}

void main_page_action(int row) {
  char text[ATC_TEXT_LEN];
  char request[ATC_TEXT_LEN];
  const char* start_name = apt_name[start_airport()];
  switch (row) {
    case 0:
      std::memcpy(fpl.dep_id, apt_id[start_airport()], 4);
      MACIBM_startwind(27, 1);
      break;
    case 1: MACIBM_startwind(27, 1); break;
    case 2: atc.page = PAGE_ATIS; break;
    case 4:
      fpl.opened = 1;
      atc.ifr_state = 1;
      break;
    case 5:
      fpl.filed = fpl.opened = atc.vectoring = 0;
      text[0] = 0;
      atc_append(text, pln.tailnum);
      atc_append(text, " flight plan closed. Squawk 1 2 0 0. Good day.");
      speakstring(text);
      break;
    case 6:
      // Cleared before handle_plan, because that call may ask for a further check-in, as
      // clearance() does away from a towered field; clearing afterwards would lose it.
      atc.checkin = 0;
      handle_plan(1);
      break;
    case 7: speakstring(atc.message); break;
    case 9:
    case 10:
      request[0] = 0;
      // The wording must match the keyword offsets in parse_request, and find_place strips the
      // closing full stop before comparing names.
      atc_append(request, row == 9 ? "request taxi " : "request takeoff ");
      atc_append(request, start_name);
      atc_append(request, ".");
      controller_respond(request);
      atc.vectoring = 0;
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      atc.page = row == 11 ? PAGE_VECTORS : row == 12 ? PAGE_LANDING : row == 13 ? PAGE_ILS : PAGE_LOC;
      // With vectoring off, the next approach request counts as a new one: ils_vectoring then
      // forces a full instruction and stores the request text.
      atc.vectoring = 0;
      break;
    case 16: controller_respond("declaring an emergency"); break;
    default: break;
  }
}

void main_page(int is_clicked) {
  // Rows are 10 high and the first begins at pointer y 31, so y 58 gives 27 / 10 = row 2.
  // Positions above or below the list count as its first or last row.
  const int r = intlim((msc.my - 31) / 10, 0, ROWS - 1);
  if (is_clicked) {
    if (!col[r]) {
      atc.list_shown = 0;
      return;
    }
    // Rows 2 and 11 to 14 lead to a second page, so they keep the list open.
    if (r != 2 && (r < 11 || r > 15)) atc.list_shown = 0;
    main_page_action(r);
    return;
  }
  colour_rows();
  char text[ATC_TEXT_LEN];
  for (int row = 0; row < ROWS; row++) {
    if (!col[row]) continue;
    row_text(row, text);
    HS_plot_string(12, 15 + 10 * row, col[row], text, 628, 0);
  }
  if (col[r]) MACIBM_framerect(atc_text_col(0), 10, 13 + 10 * r, 620, 10, 1);
}

void choice_page(int is_clicked) {
  second_page page;
  fill_page(&page);
  // With no entries the column and row limits below would be worked out from -1, so the page draws
  // nothing and ignores clicks while the list stays open.
  if (page.count == 0) return;
  const bool navaids = atc.page == PAGE_ILS || atc.page == PAGE_LOC;
  const int last_column = (page.count - 1) / COLUMN_ROWS;
  const int c = intlim((msc.mx - 17) / page.width, 0, last_column);
  // The last column may be shorter: 20 entries give last_column 19 / 15 = 1 and m = 19 % 15 = 4,
  // so the pointer cannot select an entry past the twentieth.
  const int m = c == last_column ? (page.count - 1) % COLUMN_ROWS : COLUMN_ROWS - 1;
  const int j = intlim((msc.my - 31) / 10, 0, m);
  if (is_clicked) {
    atc.list_shown = 0;
    const int n = page.index[c * COLUMN_ROWS + j];
    char request[ATC_TEXT_LEN];
    request[0] = 0;
    switch (atc.page) {
      case PAGE_ATIS: give_ATIS(n); return;
      case PAGE_VECTORS: atc_append(request, "request vectors "); break;
      case PAGE_LANDING: atc_append(request, "request landing "); break;
      case PAGE_ILS: atc_append(request, "request I L S "); break;
      case PAGE_LOC: atc_append(request, "request localizer "); break;
      default: return;
    }
    atc_append(request, navaids ? nav_name[n] : apt_name[n]);
    controller_respond(request);
    return;
  }
  const int plain = atc_text_col(0);
  for (int k = 0; k < page.count; k++) {
    const int column = k / COLUMN_ROWS, row = k % COLUMN_ROWS;
    const int n = page.index[k];
    HS_plot_string(20 + column * page.width, 15 + 10 * row, plain, navaids ? nav_name[n] : apt_name[n],
                   14 + (column + 1) * page.width, 0);
  }
  MACIBM_framerect(plain, 18 + c * page.width, 13 + 10 * j, page.width - 2, 10, 1);
}

}  // namespace

int atc_text_col(int pulse) { return text_col(pulse); }

// The answer depends on atc.page, which must therefore be set before fill_page runs; pages other
// than 11 and 12 list no navaids.
int use_nav(int n) {
  if (!atc_nav_inreg(n)) return 0;
  if (atc.page == PAGE_ILS) return nav_type[n] == 4 ? 1 : 0;
  if (atc.page == PAGE_LOC) return nav_type[n] == 5 ? 1 : 0;
  return 0;
}

int use_apt(int n) {
  if (!atc_apt_inreg(n) || apt_type[n] != 1) return 0;
  if (atc.page == PAGE_ATIS || atc.page == PAGE_LANDING) return apt_twr[n] ? 1 : 0;
  if (atc.page == PAGE_VECTORS) return 1;
  return 0;
}

// Drawing and clicking share the same functions, so the pointer arithmetic that frames a choice is
// also the one that picks it.
void plot_atc_options(int is_clicked) {
  if (atc.page == PAGE_MAIN)
    main_page(is_clicked);
  else
    choice_page(is_clicked);
}

void toggle_atc_options() {
  atc.list_shown = atc.list_shown ? 0 : 1;
  atc.page = PAGE_MAIN;
}
