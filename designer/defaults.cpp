/*
 * Puts the designer into airplane or helicopter mode and builds the record of a new design.
 * set_up_for_type refills the two type-dependent menus from fixed tables, closes the windows that
 * are up and clears the design-state flags; after that it resets the record, brings it into the
 * ranges the fields show and refreshes the window names. reset_plane_record does the record part
 * alone. Both work on the shared `pln`, while the small functions between them read and write the
 * flags in `msc` that say whether the design is changed and named.
 */
#include "defaults.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "HL_BTN.h"
#include "HL_FUNCT.h"
#include "HL_MNW.h"
#include "screens.h"
#include "shell.h"

namespace {

struct menu_item {
  int id;  // 0 for a separator
  const char* label;  // "&&" shows one '&'; a lone '&' would underline the next character
};

// An id is the menu's base plus the entry's position, separators counted: Wing 1 is the ninth
// entry and has 309. Inserting an entry therefore shifts the ids behind it. The same id can mean
// another screen on a helicopter, where 309 is the Rotor System.
const menu_item airplane_standard[] = {
    {301, "Viewpoint"}, {302, "Panel"}, {0, "-"}, {304, "Force Feedback"}, {0, "-"}, {306, "Engines"},
    {307, "Props"}, {0, "-"}, {309, "Wing 1"}, {310, "Wing 2"}, {311, "Horizontal Stabilizer"},
    {312, "Vertical Stabilizer 1"}, {313, "Vertical Stabilizer 2"}, {0, "-"}, {315, "Control Geometry"}, {0, "-"},
    {317, "Fuselage"}, {318, "Nacelles"}, {319, "Fuel Tanks or Floats"}, {0, "-"}, {321, "Weight && Balance"},
    {0, "-"}, {323, "Landing Gear"}};
const menu_item helicopter_standard[] = {
    {301, "Viewpoint"}, {302, "Panel"}, {0, "-"}, {304, "Force Feedback"}, {0, "-"}, {306, "Engine"},
    {307, "Main Rotor"}, {308, "Tail Rotor"}, {309, "Rotor System"}, {0, "-"}, {311, "Horizontal Stabilizer"},
    {312, "Vertical Stabilizer 1"}, {313, "Vertical Stabilizer 2"}, {0, "-"}, {315, "Fuselage"}, {316, "Nacelles"},
    {317, "Fuel Tanks or Floats"}, {0, "-"}, {319, "Weight && Balance"}, {0, "-"}, {321, "Landing Gear"},
    {322, "Skid"}};
const menu_item airplane_expert[] = {
    {401, "Prop"}, {402, "Wing 1"}, {403, "Wing 2"}, {404, "Horizontal Stabilizer"}, {405, "Vertical Stabilizer 1"},
    {406, "Vertical Stabilizer 2"}, {0, "-"}, {408, "Special Controls"}, {409, "VTOL Controls"}, {0, "-"},
    {411, "Artificial Stability"}};
const menu_item helicopter_expert[] = {
    {401, "Main Rotor"}, {402, "Tail Rotor"}, {403, "Horizontal Stabilizer"}, {0, "-"},
    {405, "Stability-Augmentation"}};

template <int N>
void append_items(int menu, const menu_item (&items)[N]) {
  for (const menu_item& item : items) MACIBM_append_menu(menu, item.id, -1, item.label);
}

constexpr int STANDARD_MENU = 3;
constexpr int EXPERT_MENU = 4;
constexpr int SPECIAL_MENU = 6;
constexpr int TO_AIRPLANE_ITEM = 605;
constexpr int TO_HELICOPTER_ITEM = 606;

// Cuts a long name to PLN_NAME_LEN - 1 characters and turns null into an empty name. dst must have
// room for PLN_NAME_LEN characters and must not overlap src, which snprintf does not allow.
void copy_name(char* dst, const char* src) { std::snprintf(dst, PLN_NAME_LEN, "%s", src ? src : ""); }

}  // namespace

int design_named() { return msc.planenamed; }
void set_design_state(int changed, int named) {
  msc.planemod = changed;
  msc.planenamed = named;
}
void set_design_named(int named) { msc.planenamed = named; }

void reset_plane_record(int is_heli, const char* name_arg, const char* path_arg) {
  // The caller may pass the record's own name and path, which the clear would wipe.
  char name[PLN_NAME_LEN];
  char path[PLN_NAME_LEN];
  copy_name(name, name_arg);
  copy_name(path, path_arg);

  // Whatever is not set below stays zero, such as the wing sizes and the weights.
  std::memset(&pln, 0, sizeof pln);
  pln.is_heli = is_heli;
  copy_name(pln.C_file, name);
  copy_name(pln.C_path, path);

  // Tail number: "N", three digits, two capital letters.
  pln.tailnum[0] = 'N';
  for (int i = 1; i <= 3; i++) pln.tailnum[i] = code_to_char(intrand(1, 10));
  for (int i = 4; i <= 5; i++) pln.tailnum[i] = code_to_char(intrand(11, 36));
  pln.tailnum[6] = '\0';

  // These members number their choices from 1, so a cleared 0 would match no radio button.
  // Airspeed units 2 is knots and panel type 1 is round instruments.
  pln.asi_units = 2;
  pln.paneltype = 1;
  pln.radiotype = 1;
  pln.AStype = 1;
  pln.supptype = 1;
  pln.HUDtype = 1;
  pln.VVItype = 1;
  // Location k starts with instrument k, so each instrument sits in one place, as fiddle_ins_loc
  // keeps it.
  for (int loc = 1; loc <= 8; loc++) pln.ins_of_loc[loc] = loc;
  pln.entype = 1;
  pln.numen = 1;
  pln.con_smooth = 2;
  for (int EN = 4; EN <= 7; EN++) pln.els[EN] = 6;
  pln.els[8] = pln.els[9] = 4;
  pln.els[10] = pln.els[11] = 1;
  pln.dihed[10] = pln.dihed[11] = 90;
  for (int p = 0; p < PLN_PROPS; p++) pln.numblades[p] = 2.0f;
  // The radii must be set before the loop below, which reads them to place the points.
  pln.body_r[12] = 3.0f;
  for (int EN = 13; EN < PLN_PARTS; EN++) pln.body_r[EN] = 2.0f;

  // Circular sections: a fuselage of radius 3 with stations 3 apart, the other bodies of radius 2;
  // radial 0 at the top, radial 2 on the right.
  for (int EN = PLN_FIRST_BODY; EN < PLN_PARTS; EN++)
    for (int s = 0; s < f_body_s_dim(EN); s++)
      for (int r = 0; r < f_body_r_dim(EN); r++) {
        // Radials are an eighth of a turn apart. Radial 1 of the fuselage is at 45 degrees, so y
        // and z are both 3 * 0.707 = 2.12.
        const float a = static_cast<float>(r) / 8.0f * con.pi * 2.0f;
        pln.body_x[EN][s][r] = 3.0f * static_cast<float>(s);
        pln.body_y[EN][s][r] = std::sin(a) * pln.body_r[EN];
        pln.body_z[EN][s][r] = std::cos(a) * pln.body_r[EN];
      }

  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    // Parts 0 to 3 are propellers, 4 to 7 wing halves, and the rest stabilizers.
    const char* foil = EN <= 3 ? DEFAULT_PROP_AIRFOIL : (EN <= 7 ? DEFAULT_WING_AIRFOIL : DEFAULT_STAB_AIRFOIL);
    copy_name(pln.Rafl0[EN], foil);
    copy_name(pln.Rafl1[EN], foil);
    copy_name(pln.Tafl0[EN], foil);
    copy_name(pln.Tafl1[EN], foil);
  }
  copy_name(pln.flap_str, DEFAULT_FLAP_FILE);
}

void set_up_for_type(int is_heli, const char* name_arg, const char* path_arg) {
  char name[PLN_NAME_LEN];
  char path[PLN_NAME_LEN];
  copy_name(name, name_arg);
  copy_name(path, path_arg);

  // Deleting position 0 moves the next item up, so repeating it empties the menu. The longest
  // table has 23 entries, fewer than the 41 passes.
  for (int i = 0; i < 41; i++) {
    MACIBM_delete_menu_item(STANDARD_MENU, 0);
    MACIBM_delete_menu_item(EXPERT_MENU, 0);
  }
  if (is_heli) {
    append_items(STANDARD_MENU, helicopter_standard);
    append_items(EXPERT_MENU, helicopter_expert);
  } else {
    append_items(STANDARD_MENU, airplane_standard);
    append_items(EXPERT_MENU, airplane_expert);
  }
  // The switch to the type already in force is the one grayed.
  MACIBM_gray_menu(SPECIAL_MENU, TO_AIRPLANE_ITEM, is_heli ? 1 : 0);
  MACIBM_gray_menu(SPECIAL_MENU, TO_HELICOPTER_ITEM, is_heli ? 0 : 1);

  for (int index = 1; index < WINDOW_MAX; index++)
    if (mnw.up[index]) MACIBM_killwind(index);
  set_design_state(0, 0);

  reset_plane_record(is_heli, name, path);
  // Must follow the reset, because it picks the windows to go through by pln.is_heli. On a new
  // helicopter it lifts the tail-rotor gear ratio from the cleared 0 to 1, the least its field
  // shows.
  bring_design_into_field_ranges();
  resetwindownames();
  MACIBM_invalwind(0);
}
