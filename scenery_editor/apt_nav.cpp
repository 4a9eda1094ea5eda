/*
 * Runs the airport and navaid screens, one pass per call of handle_apt or handle_nav. A pass first
 * lets Delete and New change the tables, then works out afresh which slots hold the wanted type,
 * brings the selected index into that range, serves the list and finally the fields, which edit
 * the table slot in place. The order matters, since a range or index from before a deletion could
 * name a slot that no longer belongs to the list. The selection and the range live in msc; a
 * nonzero `updating` forces a full redraw and keeps both buttons from acting.
 */
#include "apt_nav.h"

#include <cstring>

#include "HL_BTN.h"
#include "HL_FILE_apt.h"
#include "HL_FILE_env.h"
#include "HL_FUNCT_math.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "shell.h"

int nav_type_chosen = 2;

namespace {

constexpr int LIST_X = 371, LIST_Y = 42;
constexpr int WIDGET = 12;

// Both buttons need dragging to be off, so holding one down changes the table once and not again
// on every pass.
bool delete_pressed(int updating) { return !updating && !msc.dragging && intbox(msc.mx, msc.my, 368, 165, 643, 185); }
bool new_pressed(int updating) { return !updating && !msc.dragging && intbox(msc.mx, msc.my, 368, 188, 643, 208); }
// The list scrolls on a fresh press, and again on every pass once it has been held half a second.
bool list_serves() { return !msc.dragging || msc.dragtime >= 0.5f; }

// The first and last slot of `types` holding `type`; both -1 when none does.
void slot_range(const int* types, int slots, int type, int* lo, int* hi) {
  *lo = *hi = -1;
  // Runs through the whole table instead of stopping at the first other type, so slots between lo
  // and hi are not checked: types 1, 1, 0, 1 searched for 1 give 0 and 3.
  for (int n = 0; n < slots; n++)
    if (types[n] == type) {
      if (*lo < 0) *lo = n;
      *hi = n;
    }
}

// Deleting shifts records with this, one array at a time. A new array in the airport table must be
// added here too, or its values stay behind and end up with the wrong airport.
void copy_airport(int to, int from) {
  apt_type[to] = apt_type[from];
  for (int r = 0; r < RWY_MAX; r++) {
    apt_lat[to][r] = apt_lat[from][r];
    apt_lon[to][r] = apt_lon[from][r];
    apt_num[to][r] = apt_num[from][r];
    apt_lr[to][r] = apt_lr[from][r];
    apt_hdng[to][r] = apt_hdng[from][r];
    apt_len[to][r] = apt_len[from][r];
    apt_width[to][r] = apt_width[from][r];
    apt_lite[to][r] = apt_lite[from][r];
  }
  apt_z[to] = apt_z[from];
  apt_twr[to] = apt_twr[from];
  std::memcpy(apt_id[to], apt_id[from], ID_LEN);
  std::memcpy(apt_name[to], apt_name[from], NAME_LEN);
}

// Used in both directions, down for Delete and up for New. The last byte of both strings is set to
// zero, so a text that fills its slot still ends there.
void copy_navaid(int to, int from) {
  nav_type[to] = nav_type[from];
  nav_lat[to] = nav_lat[from];
  nav_lon[to] = nav_lon[from];
  nav_z[to] = nav_z[from];
  nav_f1[to] = nav_f1[from];
  nav_f2[to] = nav_f2[from];
  nav_hdng[to] = nav_hdng[from];
  std::memcpy(nav_id[to], nav_id[from], ID_LEN);
  nav_id[to][ID_LEN - 1] = 0;
  std::memcpy(nav_name[to], nav_name[from], NAME_LEN);
  nav_name[to][NAME_LEN - 1] = 0;
}

// An integer member edited in a float field; the field's value is taken back truncated.
void int_field(int x, int y, int* value, int dig, int sign) {
  // The widest of these fields has 5 digits, and a float holds whole numbers exactly up to
  // 16777216, so a value nobody edits comes back unchanged.
  float v = static_cast<float>(*value);
  instdbtn(WIDGET, x, y, &v, dig, 0, 1, sign);
  *value = static_cast<int>(v);
}
void float_field(int x, int y, float* value, int dig, int dec, int sign) {
  instdbtn(WIDGET, x, y, value, dig, dec, 1, sign);
}

void airport_fields(int n) {
  float_field(116, 218, &apt_z[n], 5, 0, 1);
  in4charbtn(WIDGET, 277, 218, apt_id[n], 1);
  // Only 1 counts as a tower. Other stored values are written back as 0, even when the button is
  // not touched.
  int tower = apt_twr[n] == 1 ? 1 : 0;
  in2textbtn(481, 239, " no", "yes", 5, 23, &tower, 1);
  apt_twr[n] = tower == 1 ? 1 : 0;
  for (int r = 0; r < RWY_MAX; r++) {
    // Each runway takes a block 90 pixels high: runway 0 has its rows at 286, 307 and 352, runway
    // 1 at 376, 397 and 442.
    const int y = 286 + 90 * r, y2 = 307 + 90 * r, y3 = 352 + 90 * r;
    float_field(77, y, &apt_lat[n][r], 6, 4, 1);
    float_field(159, y, &apt_lon[n][r], 7, 4, 1);
    int_field(253, y, &apt_num[n][r], 2, 0);
    int_field(318, y, &apt_hdng[n][r], 3, 0);
    int_field(400, y, &apt_len[n][r], 5, 0);
    int_field(480, y, &apt_width[n][r], 3, 0);
    // The selector counts from 1 while the table keeps a letter: 'R' becomes 3, and index 3 - 1 of
    // "xLR" gives 'R' back. Any other letter turns into 'x', and intlim keeps the index inside the
    // string.
    int letter = apt_lr[n][r] == 'L' ? 2 : apt_lr[n][r] == 'R' ? 3 : 1;
    in3textbtn(284, y2, "x", "L", "R", -2, 9, &letter, 1);
    apt_lr[n][r] = "xLR"[intlim(letter, 1, 3) - 1];
    int gls[2], rwy[2], app[2];
    // One code holds the lights of both runway ends. It is unpacked into three pairs, edited per
    // end in the loop below, and packed again only after both ends are done.
    code_to_lgts(gls, rwy, app, apt_lite[n][r]);
    const int ends[2] = {y2, y3};
    for (int e = 0; e < 2; e++) {
      in3textbtn(539, ends[e], "none", "VASI", "PAPI", 16, 47, &gls[e], 1);
      in5textbtn(597, ends[e], "none", "MIRL", "REIL", "RCLS", "TDZL", 16, 47, &rwy[e], 1);
      // The longest approach labels run past the selector's own width: clear to the window's edge.
      MACIBM_fillrect(11, 653, ends[e] - 10, 800 - 653, 13, 0);
      in6textbtn(653, ends[e], "none", "SSALR short app 1", "SALS  short app 2", "ALSF1 full app 1",
                 "ALSF2 full app 2", "ODALS rabbit only", 57, 129, &app[e], 1);
    }
    apt_lite[n][r] = lgts_to_code(gls, rwy, app);
  }
}

void navaid_fields(int n) {
  in4charbtn(WIDGET, 393, 218, nav_id[n], 1);
  // left_align_id reads and writes a string of four characters plus its end, so the end is set
  // first.
  nav_id[n][4] = 0;
  left_align_id(nav_id[n]);
  float_field(402, 296, &nav_lat[n], 6, 4, 1);
  float_field(392, 339, &nav_lon[n], 7, 4, 1);
  float_field(392, 382, &nav_z[n], 5, 0, 1);
  int_field(392, 425, &nav_hdng[n], 3, 1);
  int_field(392, 468, &nav_f1[n], 3, 0);
  int_field(432, 468, &nav_f2[n], 2, 0);
}

// Clears the mouse press after the alert, so the click that led here is not carried into the rest
// of the pass.
void refuse(const char* what, const char* why) {
  MACIBM_alert(what, why, "", "", 0);
  msc.mousedown = 0;
}

}  // namespace

// Works in place and needs room for 5 bytes. " SEA" becomes "SEA ", and a short " A" comes out
// filled up to four characters as "A   ".
void left_align_id(char* id) {
  int first = 0;
  while (first < 4 && id[first] == ' ') first++;
  // Nothing to move: no leading blank, four blanks, or blanks followed directly by the end of the
  // string.
  if (first == 0 || first == 4 || !id[first]) return;
  char kept[5] = "    ";
  for (int k = first; k < 4 && id[k]; k++) kept[k - first] = id[k];
  std::memcpy(id, kept, 5);
}

void handle_apt(int updating) {
  int redraw = updating;
  int lo, hi;
  slot_range(apt_type, APT_MAX, 1, &lo, &hi);
  const bool empty = lo < 0;
  if (delete_pressed(updating) && !empty && intrange(msc.apt_index, 0, APT_MAX - 1)) {
    // Each later airport moves down one slot. With airports in 0 to 9 and 5 deleted, 6 to 9 move
    // to 5 to 8 and the unchanged index now names the former 6; after deleting the last one, the
    // clamp further down moves the index back.
    for (int n = msc.apt_index; n < APT_MAX - 1; n++) copy_airport(n, n + 1);
    redraw = 1;
  }
  if (new_pressed(updating)) {
    // Searched again because a deletion in this same pass may have moved the end of the table.
    slot_range(apt_type, APT_MAX, 1, &lo, &hi);
    const int h = intmax2(hi, 0);
    if (h + 1 >= APT_MAX) {
      refuse("The airport table is full, so no airport is added.", "Delete an airport first.");
    } else {
      const int s = h + 1;
      // Every value gets a start here, because the slot may still hold an older record.
      apt_type[s] = 1;
      for (int r = 0; r < RWY_MAX; r++) {
        apt_lat[s][r] = apt_lon[s][r] = 0;
        apt_num[s][r] = apt_hdng[s][r] = apt_len[s][r] = apt_width[s][r] = apt_lite[s][r] = 0;
        apt_lr[s][r] = 'x';
      }
      apt_z[s] = 0;
      apt_twr[s] = 0;
      std::memcpy(apt_id[s], "    ", ID_LEN);
      std::snprintf(apt_name[s], NAME_LEN, "%s", "Untitled");
      msc.apt_index = s;
      redraw = 1;
    }
  }
  slot_range(apt_type, APT_MAX, 1, &lo, &hi);
  msc.lo_ind = lo;
  msc.hi_ind = hi;
  // With no airport there is no list, no field and nothing to click.
  if (lo < 0) return;
  // Needed on each pass: Delete, New or a fresh table can leave the index outside the range, and
  // everything below uses it as a subscript.
  msc.apt_index = intlim(msc.apt_index, lo, hi);
  // plot_name_list gets the index by address and can change it. The old value shows whether the
  // fields now belong to another airport.
  const int before = msc.apt_index;
  if (list_serves() || redraw)
    plot_name_list(LIST_X, LIST_Y, apt_name, apt_id, &msc.apt_index, lo, hi, updating == 0 && list_serves());
  // While a press is held the fields are passed over, unless the list has moved to another record
  // or a redraw is due.
  if (msc.apt_index != before || !msc.dragging || redraw) airport_fields(msc.apt_index);
}

void handle_nav(int updating) {
  int redraw = updating;
  int lo, hi;
  slot_range(nav_type, NAV_MAX, nav_type_chosen, &lo, &hi);
  if (delete_pressed(updating) && lo >= 0 && intrange(msc.nav_index, 0, NAV_MAX - 1)) {
    for (int n = msc.nav_index; n < NAV_MAX - 1; n++) copy_navaid(n, n + 1);
    redraw = 1;
  }
  if (new_pressed(updating)) {
    // count takes in navaids of all types, since they share one table, while h finds only the last
    // slot of the chosen type.
    int count = 0, h = 0;
    for (int n = 0; n < NAV_MAX; n++) {
      if (intrange(nav_type[n], 2, 9)) count++;
      if (nav_type[n] == nav_type_chosen) h = n;
    }
    // The readers take at most NAV_READ_MAX navaids, and the last slot would be pushed out.
    if (count >= NAV_READ_MAX || intrange(nav_type[NAV_MAX - 1], 2, 9) || h + 1 >= NAV_MAX - 1) {
      refuse("The navaid table is full, so no navaid is added.", "Delete a navaid first.");
    } else {
      // Goes from the end downwards so that no navaid is overwritten before it has been copied.
      // With h at 7, slot 8 is freed by moving 8 to 9, 9 to 10 and so on, and the new navaid
      // follows the last of its type.
      for (int n = NAV_MAX - 2; n >= h + 1; n--) copy_navaid(n + 1, n);
      const int s = h + 1;
      nav_type[s] = nav_type_chosen;
      std::memcpy(nav_id[s], "    ", ID_LEN);
      std::snprintf(nav_name[s], NAME_LEN, "%s", "Untitled");
      msc.nav_index = s;
      redraw = 1;
    }
  }
  const int type_before = nav_type_chosen;
  // The eight buttons share one value. A choice made by a lower button reaches those above it only
  // on the second pass.
  for (int pass = 0; pass < 2; pass++) {
    inonebool(36, 246, &nav_type_chosen, 2);
    inonebool(36, 270, &nav_type_chosen, 3);
    inonebool(36, 294, &nav_type_chosen, 4);
    // Type 6 has its row above type 5, so the rows do not follow the type numbers.
    inonebool(36, 318, &nav_type_chosen, 6);
    inonebool(36, 342, &nav_type_chosen, 5);
    inonebool(36, 366, &nav_type_chosen, 7);
    inonebool(36, 390, &nav_type_chosen, 8);
    inonebool(36, 414, &nav_type_chosen, 9);
  }
  if (nav_type_chosen != type_before) redraw = 1;
  slot_range(nav_type, NAV_MAX, nav_type_chosen, &lo, &hi);
  msc.lo_ind = lo;
  msc.hi_ind = hi;
  if (lo < 0) {
    // No navaid of this type: the list and the fields are cleared.
    MACIBM_fillrect(11, LIST_X, LIST_Y, 270, 74, 0);
    return;
  }
  // After a change of type the old index usually lies in another range. With slots 40 to 60
  // listed, 12 becomes 40 and 75 becomes 60.
  if (!intrange(msc.nav_index, lo, hi) || redraw) msc.nav_index = intlim(msc.nav_index, lo, hi);
  const int before = msc.nav_index;
  if (list_serves() || redraw)
    plot_name_list(LIST_X, LIST_Y, nav_name, nav_id, &msc.nav_index, lo, hi, updating == 0 && list_serves());
  if (msc.nav_index != before || !msc.dragging || redraw) navaid_fields(msc.nav_index);
}
