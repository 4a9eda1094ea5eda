// The airport and navaid screens, name entry, the save questions, the exit and the preferences.
#include <cctype>
#include <cmath>
#include <filesystem>

#include "HL_FUNCT_math.h"
#include "apt_nav.h"
#include "editor_fixture.h"
#include "plat_box.h"

using editor_fixture::Editor;

namespace {

// The tests set the editor's global tables and msc directly, then act through click,
// handle_wrlkey, injected keys or handlemenu. A box answer has to be scripted before the call that
// asks for it.
class Records : public Editor {};

TEST_F(Records, StartUpReadsTheDatabaseAndShowsAFlatWaterTile) {
  EXPECT_EQ(msc.edit_mode, SCREEN_MAP);
  EXPECT_EQ(msc.map_latfile, 33);
  EXPECT_EQ(msc.map_lonfile, -119);
  EXPECT_EQ(msc.map_res, 99);
  EXPECT_EQ(apt_type[0], 1);
  EXPECT_STREQ(apt_id[0], "QHOM");
  EXPECT_EQ(nav_type[0], 3);
  EXPECT_EQ(on_water[30][40][1], 1);
  // Point column 79 is the last one and lies on the tile's north edge: 33 + 79/79 = 34.
  EXPECT_EQ(planelat[0][79], 34);
}

TEST_F(Records, StartUpShowsTheStartTileFromItsFileWhenThereIsOne) {
  planez[10][10] = 321;
  on_water[10][10][0] = 0;
  obs_type[0] = 2;
  obs_lat[0] = 33.5f;
  obs_lon[0] = -118.5f;
  ASSERT_EQ(writeout(SCREEN_MAP), 1);
  // Flattening the tile in memory after the save means the 321 and the dry triangle can only come
  // back from the file that init_data reads.
  make_flat_tile(33, -119);
  init_data();
  EXPECT_EQ(planez[10][10], 321);
  EXPECT_EQ(on_water[10][10][0], 0);
  EXPECT_EQ(obs_type[0], 2);
  EXPECT_EQ(msc.map_dirty, 0);
}

TEST_F(Records, NewAirportWithTwoRunwaysAndANavaidAreSavedAndReadBack) {
  msc.edit_mode = SCREEN_APT;
  redraw();
  click(500, 195);  // New
  // Slot 0 holds the fixture's QHOM, so the new record lands in slot 1 and becomes the selected
  // one.
  ASSERT_EQ(msc.apt_index, 1);
  EXPECT_STREQ(apt_name[1], "Untitled");
  EXPECT_EQ(apt_lr[1][0], 'x');
  EXPECT_EQ(msc.apt_dirty, 1);
  EXPECT_EQ(msc.map_dirty, 1);  // an airport click marks the tile too
  const int n = 1;
  std::snprintf(apt_id[n], ID_LEN, "QNEW");
  // Key 0xBD erases one character, so eight presses empty the eight letters of "Untitled" before
  // the new name is typed.
  for (int k = 0; k < 8; k++) handle_wrlkey(0xBD);
  for (const char* c = "New Field"; *c; c++) handle_wrlkey(*c);
  const float lat[2] = {35.3f, 35.31f}, lon[2] = {-120.6f, -120.59f};
  for (int r = 0; r < 2; r++) {
    apt_lat[n][r] = lat[r];
    apt_lon[n][r] = lon[r];
    apt_num[n][r] = r == 0 ? 9 : 18;
    apt_hdng[n][r] = r == 0 ? 90 : 180;
    // Gives 6000 for the first runway and 5000 for the second, so the read-back can tell whether
    // the two were swapped.
    apt_len[n][r] = 6000 - 1000 * r;
    apt_width[n][r] = 150;
  }
  apt_z[n] = 200;
  redraw();
  click(481 + 5 + 3, 239 + 3);  // tower: the lower arrow steps to "yes"
  click(284 - 2 + 3, 307 + 13);  // letter of runway 1: x -> L
  EXPECT_EQ(apt_lr[n][0], 'L');
  msc.edit_mode = SCREEN_NAV;
  redraw();
  click(36 + 3, 294 + 3);  // localizer type
  EXPECT_EQ(nav_type_chosen, 4);
  // New takes its type from nav_type_chosen, so the localizer button must be clicked first.
  click(500, 195);
  const int v = msc.nav_index;
  ASSERT_EQ(nav_type[v], 4);
  // The redraw changes the stored id as well as the picture: the leading blank goes to the end and
  // the length stays four. After saving and reading, the trailing blank is gone too, which is why
  // the last check expects "INW".
  std::snprintf(nav_id[v], ID_LEN, " INW");
  redraw();
  EXPECT_STREQ(nav_id[v], "INW ");  // kept readable: no leading blank
  nav_lat[v] = 35.29f;
  nav_lon[v] = -120.62f;
  nav_f1[v] = 109;
  nav_f2[v] = 50;
  nav_hdng[v] = 90;
  ASSERT_EQ(writeout(SCREEN_APT), 1);
  ASSERT_EQ(writeout(SCREEN_NAV), 1);
  EXPECT_EQ(msc.apt_dirty, 0);
  EXPECT_EQ(msc.nav_dirty, 0);

  // Emptying both tables before the read ensures that every record checked below came from the
  // files just written.
  for (int k = 0; k < APT_MAX; k++) apt_type[k] = 0;
  for (int k = 0; k < NAV_MAX; k++) nav_type[k] = 0;
  read_database_files(nullptr);
  const int a = airport_index("QNEW");
  ASSERT_EQ(a, 1);
  EXPECT_STREQ(apt_name[a], "New Field");
  EXPECT_EQ(apt_twr[a], 1);
  EXPECT_EQ(apt_lr[a][0], 'L');
  // Floats near 35 are about 0.000004 apart, so this tolerance allows a difference of two steps at
  // most.
  EXPECT_NEAR(apt_lat[a][1], 35.31f, 1e-5);
  EXPECT_EQ(apt_len[a][1], 5000);
  EXPECT_EQ(apt_hdng[a][1], 180);
  // The navaid is looked up by its type, so the test does not depend on which slot the reader
  // gives it.
  int found = -1;
  for (int k = 0; k < NAV_MAX; k++)
    if (nav_type[k] == 4) found = k;
  ASSERT_GE(found, 0);
  EXPECT_STREQ(nav_id[found], "INW");
  EXPECT_STREQ(nav_name[found], "Untitled");
  EXPECT_EQ(nav_f1[found], 109);
}

TEST_F(Records, DeleteMovesTheLaterAirportsDown) {
  msc.edit_mode = SCREEN_APT;
  redraw();
  click(500, 195);
  click(500, 195);
  std::snprintf(apt_id[2], ID_LEN, "QTWO");
  // New selects the record it adds, so the selection is set back to slot 1 by hand. Deleting there
  // must bring QTWO down from slot 2 and leave slot 2 empty.
  msc.apt_index = 1;
  click(500, 175);  // Delete
  EXPECT_STREQ(apt_id[1], "QTWO");
  EXPECT_EQ(apt_type[2], 0);
}

TEST_F(Records, FullTablesRefuseNewRecords) {
  msc.edit_mode = SCREEN_APT;
  // A record in the last slot is enough for the table to count as full, even with free slots
  // before it.
  apt_type[APT_MAX - 1] = 1;
  int boxes = plat_box_count();
  click(500, 195);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  msc.edit_mode = SCREEN_NAV;
  nav_type_chosen = 3;
  // The limit for navaids is NAV_READ_MAX, not the array's size: slot NAV_READ_MAX exists and is
  // free, yet the new record is refused and the slot stays empty.
  for (int k = 0; k < NAV_READ_MAX; k++) nav_type[k] = 3;
  boxes = plat_box_count();
  click(500, 195);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_EQ(nav_type[NAV_READ_MAX], 0);
  // Slot 0 keeps its record and the rest are emptied, so this refusal comes from the occupied last
  // slot and not from the number of navaids.
  for (int k = 1; k < NAV_MAX; k++) nav_type[k] = 0;
  nav_type[NAV_MAX - 1] = 5;  // the last slot would be pushed out
  boxes = plat_box_count();
  click(500, 195);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  nav_type_chosen = 2;
}

TEST_F(Records, EmptyListsShowNoFieldsAndTakeNoClicks) {
  for (int k = 0; k < APT_MAX; k++) apt_type[k] = 0;
  msc.edit_mode = SCREEN_APT;
  redraw();
  // This is the Delete button, pressed while there is no airport to delete.
  click(500, 175);
  click(400, 60);
  EXPECT_EQ(msc.lo_ind, -1);
  msc.edit_mode = SCREEN_NAV;
  nav_type_chosen = 9;
  redraw();
  click(400, 60);
  EXPECT_EQ(msc.hi_ind, -1);
  nav_type_chosen = 2;
}

TEST_F(Records, NamesTakeLettersDigitsAndSpaceUpTo38Characters) {
  msc.edit_mode = SCREEN_APT;
  msc.apt_index = 0;
  // Traced from "Home Field": '0' is appended, '!' is ignored, and the two 0x2D keys erase the '0'
  // and the 'd', leaving "Home Fiel".
  handle_wrlkey('0');
  handle_wrlkey('!');
  handle_wrlkey(0x2D);
  handle_wrlkey(0x2D);
  EXPECT_STREQ(apt_name[0], "Home Fiel");
  // The name has 9 characters here, so 29 of the 60 presses fit and the other 31 are dropped.
  for (int k = 0; k < 60; k++) handle_wrlkey('x');
  EXPECT_EQ(std::strlen(apt_name[0]), 38u);
  // Erasing from an empty string must leave it empty and not step in front of its first character.
  char empty[40] = "";
  edit_string(empty, 0xBD);
  EXPECT_STREQ(empty, "");
  // On the map screen no name is being edited, so the key must not reach the airport name.
  msc.edit_mode = SCREEN_MAP;
  handle_wrlkey('q');
  EXPECT_EQ(std::strlen(apt_name[0]), 38u);
}

TEST_F(Records, KeysComeInLowerCaseUnlessShiftIsHeld) {
  msc.edit_mode = SCREEN_APT;
  msc.apt_index = 0;
  // Injected keys carry a key code and a shift state, and reach the editor only when
  // drain_messages runs. This covers the translation to characters that direct calls of
  // handle_wrlkey skip.
  plat_inject_key('A', false);
  plat_inject_key('B', true);
  plat_inject_key('0', false);
  drain_messages();
  EXPECT_STREQ(apt_name[0], "Home FieldaB0");
}

// Keys that type no letter, digit or space leave a name as it was: function keys, the keypad's
// operators, the keypad with NumLock off, the navigation and editing keys, and keys with Ctrl or Alt.
TEST_F(Records, KeysThatAreNotCharactersLeaveANameUnchanged) {
  struct key_case {
    const char* what;
    unsigned vkey;
    bool ctrl;
  };
  // Many of these key codes equal the code of a printable character: VK_F1 is 0x70, which is 'p',
  // and VK_SUBTRACT is 0x6D, which is 'm'. A handler that took the key code for a character would
  // type those letters.
  const key_case keys[] = {
      {"keypad minus", VK_SUBTRACT, false}, {"keypad plus", VK_ADD, false},  {"keypad times", VK_MULTIPLY, false},
      {"keypad point", VK_DECIMAL, false},  {"keypad divide", VK_DIVIDE, false}, {"F1", VK_F1, false},
      {"F2", VK_F2, false},                 {"F5", VK_F5, false},              {"F9", VK_F9, false},
      {"F12", VK_F12, false},               {"left", VK_LEFT, false},          {"up", VK_UP, false},
      {"home", VK_HOME, false},             {"end", VK_END, false},            {"page up", VK_PRIOR, false},
      {"page down", VK_NEXT, false},        {"delete", VK_DELETE, false},      {"tab", VK_TAB, false},
      {"return", VK_RETURN, false},         {"escape", VK_ESCAPE, false},      {"pause", VK_PAUSE, false},
      {"shift", VK_SHIFT, false},           {"ctrl+A", 'A', true},             {"ctrl+P", 'P', true},
  };
  for (int screen : {SCREEN_APT, SCREEN_NAV}) {
    msc.edit_mode = screen;
    msc.apt_index = 0;
    msc.nav_index = 0;
    // Makes slot 0 a live navaid, so that the navaid screen has a name to edit.
    nav_type[0] = 3;
    std::snprintf(apt_name[0], NAME_LEN, "Home Field");
    std::snprintf(nav_name[0], NAME_LEN, "Home VOR");
    for (const auto& k : keys) {
      // The name is not restored between keys, so one key that gets through makes the checks after
      // it fail as well; the first failure names the culprit.
      plat_inject_key(k.vkey, false, false, k.ctrl);
      drain_messages();
      EXPECT_STREQ(screen == SCREEN_APT ? apt_name[0] : nav_name[0], screen == SCREEN_APT ? "Home Field" : "Home VOR")
          << k.what;
    }
    for (int digit = 0; digit <= 9; digit++) {
      plat_inject_keypad_digit(digit, false);
      drain_messages();
    }
    EXPECT_STREQ(screen == SCREEN_APT ? apt_name[0] : nav_name[0], screen == SCREEN_APT ? "Home Field" : "Home VOR")
        << "keypad with NumLock off";
  }
  // With NumLock on the keypad types its digits, never the letters of its key codes.
  msc.edit_mode = SCREEN_APT;
  // The key code of keypad 1 is 0x61, the character code of 'a', so a wrong translation would give
  // "Home Fielda".
  plat_inject_keypad_digit(1, true);
  drain_messages();
  EXPECT_STREQ(apt_name[0], "Home Field1");
}

TEST_F(Records, SaveQuestionAnswers) {
  msc.map_dirty = 1;
  // The second argument decides whether the question is asked, not the dirty flag: with 0 the call
  // returns 1 although map_dirty is set. A result of 1 lets the caller go on, and 0, as after
  // Cancel, stops it.
  EXPECT_EQ(handle_save(SCREEN_MAP, 0), 1);
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  EXPECT_EQ(handle_save(SCREEN_MAP, 1), 0);
  EXPECT_EQ(plat_last_box_text(), "Save changes to Terrain file first?");
  plat_script_box_answer(PLAT_ANSWER_NO);
  EXPECT_EQ(handle_save(SCREEN_APT, 1), 1);
  EXPECT_EQ(plat_last_box_text(), "Save changes to Airport file first?");
  plat_script_box_answer(PLAT_ANSWER_YES);
  EXPECT_EQ(handle_save(SCREEN_MAP, 1), 1);
  EXPECT_TRUE(std::filesystem::exists(env_tile_path(33, -119)));
  EXPECT_EQ(msc.map_dirty, 0);
}

TEST_F(Records, AFailedSaveKeepsTheOldFileAndStopsTheExit) {
  const std::string before = read_file(data + "apt_dat");
  // Without write permission on the folder, no new file can be created in it.
  std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // A superuser can write in spite of the permissions, so a probe file finds out whether the save
  // can fail at all; if it cannot, the failure checks are skipped.
  const bool writable = std::filesystem::exists(data + "probe") || [&] {
    std::ofstream probe(data + "probe");
    return static_cast<bool>(probe);
  }();
  msc.apt_dirty = 1;
  if (!writable) {
    plat_script_box_answer(PLAT_ANSWER_YES);
    EXPECT_EQ(handle_save(SCREEN_APT, 1), 0);
    EXPECT_EQ(msc.apt_dirty, 1);
    // Exit: the terrain is clean, the airport save fails, so the program goes on.
    msc.map_dirty = 0;
    plat_script_box_answer(PLAT_ANSWER_YES);
    // If the exit went through, it would end the test program here; coming back is part of what is
    // tested.
    handlemenu(205);
    EXPECT_EQ(msc.apt_dirty, 1);
  }
  // The checks above are EXPECTs, which do not leave the test, so the permissions are restored
  // even after a failure.
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
  EXPECT_EQ(read_file(data + "apt_dat"), before);
}

TEST_F(Records, ExitAsksForEveryChangedFileAndCancelKeepsRunning) {
  msc.edit_mode = SCREEN_APT;
  redraw();
  click(500, 60);  // a click on the airport screen marks airports and the tile
  EXPECT_EQ(msc.map_dirty, 1);
  EXPECT_EQ(msc.apt_dirty, 1);
  const int boxes = plat_box_count();
  plat_script_box_answer(PLAT_ANSWER_NO);
  // The answers are used in order: No for the terrain, then Cancel for the airports. Cancel stops
  // the exit before the preferences are written.
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  handlemenu(205);
  EXPECT_EQ(plat_box_count(), boxes + 2);
  EXPECT_EQ(plat_last_box_text(), "Save changes to Airport file first?");
  EXPECT_FALSE(std::filesystem::exists(env_tile_path(33, -119)));
  EXPECT_FALSE(std::filesystem::exists(prefs_path));
  // The statement runs in a child process. The exit with 3 is reached only if handlemenu returns,
  // and then the expected status 0 does not match. Files the child writes remain, so the parent
  // can check for the preferences afterwards.
  EXPECT_EXIT(
      {
        plat_script_box_answer(PLAT_ANSWER_NO);
        plat_script_box_answer(PLAT_ANSWER_NO);
        handlemenu(205);
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(prefs_path));
}

TEST_F(Records, PreferencesThatCannotBeSavedAtExitAreLoggedAndEndWithAFailureStatus) {
  // A plain file where the preferences' folder should be.
  write_file(dir + "not a folder", "kept");
  // A path that leads through a plain file fails for every user, unlike a folder closed by
  // permissions.
  std::snprintf(prefs_path, sizeof prefs_path, "%snot a folder/Terrasmith.prf", dir.c_str());
  // With all three flags clear no save question comes up, and the preferences are the only thing
  // that can fail.
  msc.map_dirty = msc.apt_dirty = msc.nav_dirty = 0;
  EXPECT_EXIT(
      {
        handlemenu(205);
        std::exit(5);
      },
      testing::ExitedWithCode(FAILED_SAVE_EXIT_STATUS), "");
  EXPECT_EQ(read_file(dir + "not a folder"), "kept");
  const std::string log = read_file("Error.out");
  EXPECT_NE(log.find(std::string("I could not save the file! ") + prefs_path + " ("),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("ending with status 3."), std::string::npos) << log;
}

TEST_F(Records, PreferencesRoundTrip) {
  // Each value differs from its start value (33, -119, 0, 0, 0), so a value that was not read back
  // would show.
  msc.map_latfile = -34;
  msc.map_lonfile = 151;
  msc.map_mode = 2;
  msc.apt_index = 17;
  msc.nav_index = 19000;
  ASSERT_EQ(write_prefs(), 1);
  EXPECT_EQ(read_file(prefs_path),
            "I\n354 version\n-34.000000 dat\n151.000000 dat\n2 dat\n17 dat\n19000 dat\n");
  set_start_values();
  ASSERT_EQ(read_prefs(), 1);
  EXPECT_EQ(msc.map_latfile, -34);
  EXPECT_EQ(msc.map_lonfile, 151);
  EXPECT_EQ(msc.map_mode, 2);
  EXPECT_EQ(msc.apt_index, 17);
  EXPECT_EQ(msc.nav_index, 19000);
}

TEST_F(Records, PreferencesOutOfRangeKeepTheStartValues) {
  struct {
    const char* text;
  } cases[] = {
      {"I\n354 version\n95.000000 dat\n-500 dat\n7 dat\n10000 dat\n-3 dat\n"},
      {"I\n354 version\nnan dat\ninf dat\n-1 dat\n99999999 dat\n20000 dat\n"},
  };
  // The first case has 10000, one past the highest airport index, and the second 20000, one past
  // the highest navaid index. The nan matters because it compares false with both limits, so a
  // test for "too low or too high" would let it pass.
  for (const auto& c : cases) {
    write_file(prefs_path, c.text);
    set_start_values();
    read_prefs();
    EXPECT_EQ(msc.map_latfile, 33) << c.text;
    EXPECT_EQ(msc.map_lonfile, -119);
    EXPECT_EQ(msc.map_mode, 0);
    EXPECT_EQ(msc.apt_index, 0);
    EXPECT_EQ(msc.nav_index, 0);
  }
  // The 40 would be a valid latitude, but a file of another version is turned down as a whole.
  write_file(prefs_path, "I\n353 version\n40 dat\n");
  set_start_values();
  EXPECT_EQ(read_prefs(), 0);
  EXPECT_EQ(msc.map_latfile, 33);
}

// Values out of range are not taken silently: one alert names the file and each value refused.
TEST_F(Records, PreferencesOutOfRangeAreNamedInOneAlert) {
  // Each of the first five rows has one bad value among good ones, so the alert must name that
  // one. The last row holds values at the ends of the ranges, such as latitude -90 and navaid
  // 19999, which must be accepted.
  const struct {
    const char* text;
    const char* named;  // empty: every value is taken, no alert
  } cases[] = {
      {"I\n354 version\n95.000000 dat\n-119 dat\n0 dat\n0 dat\n0 dat\n", "latitude 95"},
      {"I\n354 version\n33 dat\n-500 dat\n0 dat\n0 dat\n0 dat\n", "longitude -500"},
      {"I\n354 version\n33 dat\n-119 dat\n7 dat\n0 dat\n0 dat\n", "map mode 7"},
      {"I\n354 version\n33 dat\n-119 dat\n0 dat\n10000 dat\n0 dat\n", "airport 10000"},
      {"I\n354 version\n33 dat\n-119 dat\n0 dat\n0 dat\n-3 dat\n", "navaid -3"},
      {"I\n354 version\n-90 dat\n179 dat\n3 dat\n9999 dat\n19999 dat\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write_file(prefs_path, c.text);
    set_start_values();
    const int boxes = plat_box_count();
    // A value out of range does not make the file unreadable, so the read still counts as done.
    EXPECT_EQ(read_prefs(), 1);
    if (!*c.named) {
      EXPECT_EQ(plat_box_count(), boxes);
      continue;
    }
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_NE(plat_last_box_text().find(prefs_path), std::string::npos) << plat_last_box_text();
    EXPECT_NE(plat_last_box_text().find(c.named), std::string::npos) << plat_last_box_text();
  }
}

// A preferences file that is there but cannot be read is kept aside with one alert, whatever the
// damage; the start values stay. A missing file or one of another version says nothing.
TEST_F(Records, DamagedPreferencesAreKeptAsideWithOneAlert) {
  const std::string head = "I\n354 version\n33.000000 dat\n";
  const struct {
    const char* what;
    // A std::string and not a C string, because some of the texts contain NULs that would cut a C
    // string short.
    std::string text;
  } cases[] = {
      {"NULs inside a number", head + "-11" + std::string(64, '\0') + "9.000000 dat\n0 dat\n0 dat\n0 dat\n"},
      {"NULs after the values", head + "-119.000000 dat\n0 dat\n0 dat\n" + std::string(64, '\0')},
      {"cut after two values", head + "-119.000000 dat\n"},
      {"a line without its number", head + "-119.000000 dat\nmode dat\n0 dat\n0 dat\n"},
      {"an empty file", ""},
      {"no header", "33.000000 dat\n-119.000000 dat\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = std::string(prefs_path) + ".damaged";
    // Removes the copy kept by the previous case, so the comparison below sees this case's file.
    std::filesystem::remove(damaged);
    write_file(prefs_path, c.text);
    set_start_values();
    msc.map_lonfile = -100;  // told apart from the damaged file's -11 and its -119
    const int boxes = plat_box_count();
    EXPECT_EQ(read_prefs(), 0);
    // Nothing is taken from a damaged file, not even values before the damage: in "cut after two
    // values" the -119 is readable, yet -100 stays.
    EXPECT_EQ(msc.map_lonfile, -100);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    EXPECT_FALSE(std::filesystem::exists(prefs_path));
    EXPECT_TRUE(read_file(damaged) == c.text);
  }
  // Here the empty text stands for no file at all; a file that exists but is empty counts as
  // damage in the table above.
  for (const char* quiet : {"I\n353 version\n40 dat\n", ""}) {
    std::filesystem::remove(prefs_path);
    if (*quiet) write_file(prefs_path, quiet);
    const int boxes = plat_box_count();
    EXPECT_EQ(read_prefs(), 0);
    EXPECT_EQ(plat_box_count(), boxes);
    EXPECT_EQ(std::filesystem::exists(prefs_path), *quiet != 0);
  }
}

// A preferences file behind a link loop is no damage and no missing file: one alert with the
// system's reason, the start values, and the link left as it stands.
TEST_F(Records, PreferencesBehindALinkLoopAreNamedAndLeftAsTheyStand) {
  namespace fs = std::filesystem;
  const fs::path prefs = prefs_path;
  std::string upper = prefs.filename().string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The second round puts the link under the name in capitals, so the file must be found without
  // regard to case, while the alert still gives the usual spelling.
  for (const fs::path& loop : {prefs, prefs.parent_path() / upper}) {
    SCOPED_TRACE(loop.string());
    fs::remove(prefs);
    // The link's target is its own name in the same folder, so following it never ends and the
    // system reports too many levels.
    fs::create_symlink(loop.filename(), loop);
    set_start_values();
    msc.map_lonfile = -100;
    const int boxes = plat_box_count();
    EXPECT_EQ(read_prefs(), 0);
    EXPECT_EQ(msc.map_lonfile, -100);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string box = plat_last_box_text();
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(box.rfind("I could not read the preferences file \"Terrasmith.prf\", so the start values are used:", 0), 0u)
        << box;
    EXPECT_NE(box.find("Too many levels of symbolic links"), std::string::npos) << box;
    EXPECT_TRUE(fs::is_symlink(loop));
    // symlink_status looks at the link itself. A plain exists would follow a link that had been
    // moved aside and fail on the loop.
    EXPECT_FALSE(fs::exists(fs::symlink_status(prefs_path + std::string(".damaged"))));
    fs::remove(loop);
  }
}

}  // namespace
