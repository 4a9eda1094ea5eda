// A click at a widget's place on a design window changes its member and nothing else in the saved
// file; an unchanged design saves byte for byte as it was opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HL_BTN.h"
#include "HL_FILE_acf.h"
#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "HL_TYPES_pln.h"
#include "defaults.h"
#include "plat_box.h"
#include "plat_internal.h"
#include "plat_menu.h"
#include "designer_fixture.h"
#include "screens.h"
#include "shell.h"
#include "test_support.h"

namespace {

struct click_case {
  const char* what;
  int menu_item;
  int window;
  int x, y;
  const char* label;  // every changed line carries it
  int min_lines, max_lines;
};

const click_case click_cases[] = {
    {"number field: Vso up by 100", 301, 1, 53, 153, "Vso", 1, 1},
    {"radio group: glass panel", 302, 2, 22, 71, "paneltype", 1, 1},
    {"choice: retractable gear", 323, 23, 305, 42, "gear retractible", 1, 1},
    {"element column: incidence of the root element, both wing halves", 309, 9, 108, 199, "incidence", 2, 2},
    {"element column: aileron flag of the root element, both wing halves", 309, 9, 106, 243, "ailn", 2, 2},
    {"body section: a point of fuselage station 4", 317, 17, 10 + 66 * 4 + 30, 205, "[4][", 1, 3},
};

void PrintTo(const click_case& c, std::ostream* os) { *os << c.what; }

class ScreenClick : public testing::TestWithParam<click_case> {};

TEST_P(ScreenClick, ChangesOnlyItsMember) {
  const click_case& c = GetParam();
  start_designer();
  const std::string path = copy_of_sample(std::string("click_") + std::to_string(c.window));
  open_through_menu(path);
  ASSERT_STREQ(pln.C_file, "Trainer 160.acf");
  // The design as the window shows it (drawing a window applies the screens' own rules, such as
  // propellers 1..3 following propeller 0) is what the click is compared with.
  handlemenu(c.menu_item);
  drain_messages();
  handlemenu(203);
  const auto before = file_lines(path);

  click_window(c.window, c.x, c.y);
  EXPECT_EQ(msc.planemod, 1);
  handlemenu(203);
  EXPECT_EQ(msc.planemod, 0);

  const auto after = file_lines(path);
  const std::vector<int> changed = differing_lines(before, after);
  EXPECT_GE(static_cast<int>(changed.size()), c.min_lines) << c.what;
  EXPECT_LE(static_cast<int>(changed.size()), c.max_lines) << c.what;
  for (int line : changed)
    EXPECT_NE(after[static_cast<size_t>(line)].find(c.label), std::string::npos)
        << c.what << ": line " << line + 1 << " \"" << after[static_cast<size_t>(line)] << "\" changed";
  handlemenu(501);  // closes the window
}

INSTANTIATE_TEST_SUITE_P(Designer, ScreenClick, testing::ValuesIn(click_cases),
                         [](const testing::TestParamInfo<click_case>& info) {
                           return "Case" + std::to_string(info.index) + "Window" + std::to_string(info.param.window);
                         });

// The Propellers window has one chord field: a blade changed there is of constant chord, while a
// click that changes nothing leaves the trainer's tapered blade (root 0.55 ft, tip 0.20 ft) alone.
struct propeller_click_case {
  const char* what;
  int x, y;
  bool shaped;  // the click changed the propeller
};

const propeller_click_case propeller_click_cases[] = {
    {"blade chord up by an inch", 292 + 15, 118 + 5, true},
    {"blades up by one", 76 + 5, 29 + 5, true},
    {"a place without a widget", 480, 470, false},
};

void PrintTo(const propeller_click_case& c, std::ostream* os) { *os << c.what; }

class PropellerClick : public testing::TestWithParam<propeller_click_case> {};

TEST_P(PropellerClick, TheTipFollowsTheRootOnlyWhenThePropellerChanged) {
  const propeller_click_case& c = GetParam();
  start_with_sample("propeller_click");
  handlemenu(307);
  drain_messages();
  ASSERT_FLOAT_EQ(pln.Ctip[0], 0.20f) << "drawing the window";
  const float root = pln.Croot[0], blades = pln.numblades[0];
  click_window(7, c.x, c.y);
  EXPECT_EQ(pln.Croot[0] != root || pln.numblades[0] != blades, c.shaped) << "the click missed its field";
  for (int p = 0; p < PLN_PROPS; p++)
    EXPECT_FLOAT_EQ(pln.Ctip[p], c.shaped ? pln.Croot[0] : 0.20f) << "propeller " << p + 1;
  handlemenu(501);
}

INSTANTIATE_TEST_SUITE_P(Designer, PropellerClick, testing::ValuesIn(propeller_click_cases),
                         [](const testing::TestParamInfo<propeller_click_case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A value outside the aircraft reader's table is one Hullsmith never saves: it cannot open the
// file, keeps its design, and names the value and the file's text as the way to mend it. The
// simulator and the briefing, reading with the same table, are not sent to Hullsmith either.
struct refused_value_case {
  const char* what;
  const char* label;  // the line's label in the file
  const char* value;  // what the file holds there
  const char* named;  // how the message names the value
};

const refused_value_case refused_value_cases[] = {
    {"a propeller of 12 blades", "number blades", "12", "the blade count of propeller 1 is 12"},
    {"nose-wheel steering of 1000", "max nosewheel steering, deg", "1000.0", "\"max nosewheel steering, deg\" is 1000"},
};

void PrintTo(const refused_value_case& c, std::ostream* os) { *os << c.what; }

class RefusedValue : public testing::TestWithParam<refused_value_case> {};

TEST_P(RefusedValue, EveryReaderNamesAWayToMendItThatWorks) {
  const refused_value_case& c = GetParam();
  start_with_sample("refused_value");
  std::string text = read_file(std::string(SUITE_DIR) + "/Trainer 160.acf");
  const std::size_t label = text.find(std::string(" ") + c.label + "\n");
  ASSERT_NE(label, std::string::npos) << c.label;
  const std::size_t start = text.rfind('\n', label) + 1;
  text.replace(start, label - start, c.value);
  const std::string path = scratch_folder("refused_value_file") + "Refused.acf";
  write_file(path, text);

  open_through_menu(path);
  EXPECT_STREQ(pln.C_file, "Trainer 160.acf") << "the design open before stays";
  const std::string said = plat_last_box_text();
  EXPECT_NE(said.find(c.named), std::string::npos) << said;
  EXPECT_NE(said.find("Hullsmith saves no such value, so it cannot open this file"), std::string::npos) << said;
  EXPECT_NE(said.find("text editor"), std::string::npos) << said;

  static planestruct elsewhere;
  EXPECT_EQ(read_aircraft_file(path.c_str(), &elsewhere, ACF_FOR_DESIGN), 0);
  EXPECT_STREQ(aircraft_file_error(3), ACF_VALUE_REMEDY_ELSEWHERE);
  EXPECT_NE(std::string(aircraft_file_error(3)).find("Hullsmith cannot open such a file either"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Designer, RefusedValue, testing::ValuesIn(refused_value_cases),
                         [](const testing::TestParamInfo<refused_value_case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(DesignerFile, OpenAndSaveLeavesTheSampleByteForByte) {
  start_designer();
  const std::string path = copy_of_sample("round_trip");
  open_through_menu(path);
  EXPECT_EQ(msc.planemod, 0);
  EXPECT_EQ(msc.planenamed, 1);
  handlemenu(203);
  EXPECT_EQ(read_file(path), read_file(std::string(SUITE_DIR) + "/Trainer 160.acf"));
}

TEST(DesignerFile, DrawingEveryScreenAgainChangesNothing) {
  start_designer();
  const std::string path = copy_of_sample("all_screens");
  open_through_menu(path);
  const auto draw_all = [] {
    for (int item = 301; item <= 323; item++) handlemenu(item);
    for (int item = 401; item <= 411; item++) handlemenu(item);
    drain_messages();
    handlemenu(203);
  };
  draw_all();
  const std::string once = read_file(path);
  draw_all();
  EXPECT_EQ(read_file(path), once);
  handlemenu(501);
}

TEST(DesignerFile, DamagedFileKeepsTheOpenDesign) {
  start_designer();
  const std::string path = copy_of_sample("damaged");
  open_through_menu(path);
  const float vso = pln.Vso;
  std::string text = read_file(path);
  text.replace(text.find("    40 Vso"), 10, "  nope Vso");
  const std::string bad = std::filesystem::path(path).parent_path().string() + "/Bad.acf";
  write_file(bad, text);
  open_through_menu(bad);
  EXPECT_STREQ(pln.C_file, "Trainer 160.acf");
  EXPECT_FLOAT_EQ(pln.Vso, vso);
}

TEST(DesignerFile, FailedSaveOnNewAsksAgain) {
  start_designer();
  const std::string path = copy_of_sample("failed_save");
  open_through_menu(path);
  msc.planemod = 1;
  // The file's folder is gone, so the save fails: the question comes back; No then discards.
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  const int boxes = plat_box_count();
  plat_script_box_answer(PLAT_ANSWER_YES);  // save: fails and is reported
  plat_script_box_answer(PLAT_ANSWER_OK);   // the failure message
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  EXPECT_EQ(do_new_thing(), 0);
  EXPECT_GE(plat_box_count() - boxes, 3);
  EXPECT_EQ(msc.planemod, 1);
}

// A design in progress breaks what the simulator flies (a maximum weight typed before the wing, a
// long propeller at full rpm): Save and the question on leaving save it all the same and say, in
// the simulator's words, why it would not fly yet.
TEST(DesignerFile, ADesignTheSimulatorRefusesIsSavedWithItsReason) {
  start_designer();
  const struct {
    const char* what;
    void (*edit)();
    const char* reason;
  } cases[] = {
      {"a 99.9-ft propeller at 2700 rpm", [] { pln.semilen[0] = 99.9f; }, "would move at"},
      {"no stall speed yet", [] { pln.Vso = 0; }, "You entered a Vso of zero!"},
      {"an idle above the top rpm", [] { pln.omegamin = 9999; }, "idle rpm greater then the maximum"},
  };
  for (const auto& c : cases)
    for (const bool on_leaving : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (on_leaving ? ", saved on leaving" : ", saved with Save"));
      const std::string path = copy_of_sample(on_leaving ? "refused_leaving" : "refused_save");
      open_through_menu(path);
      const std::string before = read_file(path);
      c.edit();
      msc.planemod = 1;
      const int boxes = plat_box_count();
      if (on_leaving) {
        plat_script_box_answer(PLAT_ANSWER_YES);  // save changes first
        plat_script_box_answer(PLAT_ANSWER_OK);   // the note
        EXPECT_EQ(do_new_thing(), 1);
      } else {
        handlemenu(203);
        EXPECT_EQ(msc.planemod, 0);
      }
      EXPECT_NE(read_file(path), before) << "the design is saved";
      EXPECT_EQ(plat_box_count(), boxes + (on_leaving ? 2 : 1));
      const std::string said = plat_last_box_text();
      EXPECT_NE(said.find("Saved as Trainer 160.acf. Aviotra will refuse to fly it as it stands:"), std::string::npos)
          << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}

// The windows a text names: "the <name> window", "the <name>, <name> and <name> windows", "the
// '<name>' screen", "the Hullsmith <name> screen"; "no window" names none.
std::vector<std::string> windows_named(const std::string& text) {
  std::vector<std::string> titles;
  for (const char* word : {" window", " screen"})
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      if (at >= 2 && (text.compare(at - 2, 2, "no") == 0 || text.compare(at - 2, 2, "No") == 0)) continue;
      const std::size_t the = text.rfind("the ", at);
      std::string list = the == std::string::npos ? text.substr(0, at) : text.substr(the + 4, at - the - 4);
      for (const char* between : {", ", " and "})
        for (std::size_t cut = list.find(between); cut != std::string::npos; cut = list.find(between, cut + 1))
          list.replace(cut, std::strlen(between), "|");
      std::istringstream in(list);
      for (std::string title; std::getline(in, title, '|');) {
        // A quoted title: the quotes are not part of it.
        if (title.size() >= 2 && title.front() == '\'' && title.back() == '\'')
          title = title.substr(1, title.size() - 2);
        if (title.rfind("Hullsmith ", 0) == 0) title = title.substr(std::strlen("Hullsmith "));
        titles.push_back(title);
      }
    }
  return titles;
}

// The items of the Standard and Expert menus as the designer shows them for one kind of aircraft.
struct kind_menus {
  std::vector<std::string> standard, expert;
};

kind_menus menus_of_kind(int is_heli) {
  start_designer();
  msc.planemod = 0;
  set_up_for_type(is_heli, UNTITLED_PLANE, UNTITLED_PLANE);
  kind_menus menus;
  plat_menu_item_info bar_item;
  for (int on_bar = 0; plat_menu_item(main_menu, on_bar, &bar_item); ++on_bar) {
    const std::string title = plat_label_text(bar_item.label);
    std::vector<std::string>* items =
        title == "Standard" ? &menus.standard : title == "Expert" ? &menus.expert : nullptr;
    if (!items || !bar_item.submenu) continue;
    plat_menu_item_info item;
    for (int at = 0; plat_menu_item(bar_item.submenu, at, &item); ++at)
      if (!item.separator) items->push_back(plat_label_text(item.label));
  }
  EXPECT_FALSE(menus.standard.empty());
  EXPECT_FALSE(menus.expert.empty());
  return menus;
}

// Whether a window named as windows_named reads it opens from an item of these menus: the
// Standard menu's by the item alone, the Expert menu's as "Expert menu's <item>".
bool opened_from(const kind_menus& menus, const std::string& name) {
  const std::string expert = "Expert menu's ";
  const bool from_expert = name.rfind(expert, 0) == 0;
  const std::string item = from_expert ? name.substr(expert.size()) : name;
  const std::vector<std::string>& items = from_expert ? menus.expert : menus.standard;
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The note after a save tells its user, who is in Hullsmith, what to do there: no line sends them
// into Hullsmith, and none introduces a file name the note leaves out. A value set in a window of
// its own is sent there by the window's name.
TEST(DesignerFile, TheNoteOfARefusedDesignSaysWhatToDoInHullsmith) {
  const struct {
    const char* what;
    void (*edit)();
    const char* told;
    std::vector<const char*> windows;  // named in what it tells, as windows_named reads them
  } cases[] = {
      {"a 99.9-ft propeller at 2700 rpm", [] { pln.semilen[0] = 99.9f; }, "Change it in its window and save again.",
       {}},
      {"no stall speed yet", [] { pln.Vso = 0; }, "Change it in its window and save again.", {}},
      {"an idle above the top rpm", [] { pln.omegamin = 9999; },
       "That is not possible. Select the 'Engines' screen, and enter the engine rpm data.", {"Engines"}},
      {"an empty weight above the maximum", [] { pln.m_empty = pln.m_max + 100; },
       "Set the empty weight to less than the maximum weight!", {}},
      {"10 lb on the trainer's wings and tails",
       [] {
         pln.pmax = 10;
         pln.m_empty = 10;
       },
       "Raise the empty weight in the Weight & Balance window, or make the wings and tails smaller in the Wing 1, "
       "Wing 2, Horizontal Stabilizer, Vertical Stabilizer 1 and Vertical Stabilizer 2 windows.",
       {"Weight & Balance", "Wing 1", "Wing 2", "Horizontal Stabilizer", "Vertical Stabilizer 1",
        "Vertical Stabilizer 2"}},
      // 12 lb on 240.15 sq ft is 0.049969 lb per square foot, which reads 0.0500 to four decimals.
      {"12 lb on the trainer's wings of 19.2 ft with a root chord of 5.29 ft",
       [] {
         for (int EN : {4, 5}) {
           pln.semilen[EN] = 19.2f;
           pln.Croot[EN] = 5.29f;
         }
         pln.pmax = 10;
         pln.m_empty = 12;
       },
       "An empty weight of 12 lb on 240 sq ft of wings and tails is 0.04997 lb per square foot!",
       {}},
      {"a 99.9-ft propeller at 213 rpm",
       [] {
         pln.semilen[0] = 99.9f;
         pln.omegamax = 213;
         pln.omegamin = 100;
       },
       "Raise the empty weight in the Weight & Balance window, or shorten the propeller's radius in the Props "
       "window.",
       {"Weight & Balance", "Props"}},
      {"a 4.2-ft propeller, its hub 4.0 ft over the wheels",
       [] { pln.semilen[0] = 4.2f; },
       "Shorten the propeller's radius in the Props window, raise its hub in the Engines window or lower the nose "
       "wheel in the Landing Gear window.",
       {"Props", "Engines", "Landing Gear"}},
      {"rockets of 200000 lb",
       [] {
         pln.jatodur = 8;
         pln.jatothrust = 200000;
       },
       "Lower the JATO thrust in the Expert menu's Special Controls window, or raise the empty weight in the Weight & "
       "Balance window.",
       {"Expert menu's Special Controls", "Weight & Balance"}},
      {"a puffer of 999999 ft-lb", [] { pln.puffL = 999999; },
       "Lower the puffer moments in the Expert menu's VTOL Controls window, or raise the empty weight in the Weight & "
       "Balance window.",
       {"Expert menu's VTOL Controls", "Weight & Balance"}},
  };
  const kind_menus airplane = menus_of_kind(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* window : c.windows)
      EXPECT_TRUE(opened_from(airplane, window)) << window << " is no item of an airplane's menus";
    start_with_sample("refused_note");
    c.edit();
    handlemenu(203);
    const std::string said = plat_last_box_text();
    EXPECT_NE(said.find("Saved as Trainer 160.acf. Aviotra will refuse to fly it as it stands:"), std::string::npos)
        << said;
    EXPECT_NE(said.find(c.told), std::string::npos) << said;
    EXPECT_EQ(said.find("Hullsmith"), std::string::npos) << said;
    EXPECT_EQ(said.find("in question is:"), std::string::npos) << said;
    msc.planemod = 0;
  }
}

// The propeller's (or a rotor's) radius stepped up a tenth of a foot at a time, as its window keeps
// it, from 2.0 ft (a main rotor from 33.0 ft): each radius saves without a word up to the one the
// note names, and every one past it is told, naming that same radius. So typed back, the named
// radius saves, and one step back from a radius told is told again or saves silently.
TEST(DesignerFile, APropellerStepsUpSilentlyToTheRadiusItsNoteNames) {
  const struct {
    const char* what;
    void (*edit)();
    const char* bound;  // the longest radius that saves without a word
    const char* sample = "Trainer 160.acf";
    int part = 0;  // the propeller or rotor whose radius steps
    int from_tenths = 20, to_tenths = 45;
  } cases[] = {
      {"the trainer", [] {}, "3.5"},
      {"its hub 1.0 ft lower", [] { pln.zarm[0] -= 1.0f; }, "2.5"},
      {"its main wheels 0.1 ft lower", [] { pln.mgearz -= 0.1f; }, "3.4"},
      {"a taildragger",
       [] {
         pln.ngearx = 22.0f;
         pln.ngearz = -1.5f;
         pln.mgearx = 6.0f;
       },
       "3.5"},
      // Rotor 4's tail rotor: its push at rest, not its tips, bounds it.
      {"Rotor 4's tail rotor", [] {}, "3.6", "Rotor 4.acf", 1},
      // Rotor 4's main rotor with its mast tilted 10 degrees forward: its front tips as it slides on its
      // skids, pitched down by their grip, bound it.
      {"Rotor 4's main rotor tilted forward", [] { pln.vertcant[0] = 80.0f; }, "34.1", "Rotor 4.acf", 0, 330, 350},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start_with_sample("stepped_radius", c.sample);
    c.edit();
    std::string last_silent, named;
    for (int tenths = c.from_tenths; tenths <= c.to_tenths; tenths++) {
      const std::string radius = fixed_text(tenths / 10.0, 1);
      pln.semilen[c.part] = std::strtof(radius.c_str(), nullptr);
      msc.planemod = 1;
      const int boxes = plat_box_count();
      handlemenu(203);
      drain_messages();
      if (plat_box_count() == boxes) {
        EXPECT_TRUE(named.empty()) << radius << " ft saves silently past " << named << " ft";
        last_silent = radius;
        continue;
      }
      const std::string said = plat_last_box_text();
      const size_t at = said.find(" may be at most ");
      ASSERT_NE(at, std::string::npos) << radius << " ft: " << said;
      const std::string bound = said.substr(at + 16, said.find(" ft", at + 16) - at - 16);
      if (named.empty()) named = bound;
      EXPECT_EQ(bound, named) << radius << " ft: " << said;
    }
    EXPECT_EQ(last_silent, c.bound);
    EXPECT_EQ(named, c.bound);
    msc.planemod = 0;
  }
}

// Every window a refusal names, on an airplane and on a helicopter, is named as the item of that
// kind's menus that opens it; a value no window of the kind sets is sent to the file's text.
TEST(DesignerFile, EveryWindowARefusalNamesIsAnItemOfTheAircraftsOwnMenus) {
  const struct {
    const char* what;
    const char* names;  // the words that name its window, or the file's text
    const char* sample;
    void (*edit)(planestruct&);
  } cases[] = {
      {"an engine far aft", "the Engines window", "Trainer 160.acf", [](planestruct& p) { p.xarm[0] = 900; }},
      {"wing 1 far aft", "the Wing 1 window", "Trainer 160.acf", [](planestruct& p) { p.xarm[4] = 900; }},
      {"wing 2 far aft", "the Wing 2 window", "Trainer 160.acf",
       [](planestruct& p) {
         p.semilen[6] = 10;
         p.Croot[6] = p.Ctip[6] = 3;
         p.xarm[6] = 900;
       }},
      {"the horizontal stabilizer far aft", "the Horizontal Stabilizer window", "Trainer 160.acf",
       [](planestruct& p) { p.xarm[8] = 900; }},
      {"vertical stabilizer 1 far aft", "the Vertical Stabilizer 1 window", "Trainer 160.acf",
       [](planestruct& p) { p.xarm[10] = 900; }},
      {"vertical stabilizer 2 far aft", "the Vertical Stabilizer 2 window", "Trainer 160.acf",
       [](planestruct& p) {
         p.semilen[11] = 4;
         p.Croot[11] = p.Ctip[11] = 3;
         p.xarm[11] = 900;
       }},
      {"the main gear far out", "the Landing Gear window", "Trainer 160.acf", [](planestruct& p) { p.mgeary = 999; }},
      {"an airplane's skid far aft", "No window sets it on an airplane", "Trainer 160.acf",
       [](planestruct& p) {
         p.skidEQ = 1;
         p.skidl = 5;
         p.skidx = 900;
       }},
      {"rockets far aft", "the Expert menu's Special Controls window", "Trainer 160.acf",
       [](planestruct& p) {
         p.jatodur = 8;
         p.jatox = 900;
       }},
      {"the further body far aft", "the Fuel Tanks or Floats window", "Trainer 160.acf",
       [](planestruct& p) {
         p.misc_eq = 1;
         p.misc_x = 900;
       }},
      {"an engine heavier than the airplane", "power in the Engines window", "Trainer 160.acf",
       [](planestruct& p) { p.pmax = 99999; }},
      {"10 lb on the wings and tails", "Vertical Stabilizer 2 windows", "Trainer 160.acf",
       [](planestruct& p) {
         p.pmax = 10;
         p.m_empty = 10;
       }},
      {"a 99.9-ft propeller", "the Props window", "Trainer 160.acf",
       [](planestruct& p) {
         p.semilen[0] = 99.9f;
         p.omegamax = 213;
         p.omegamin = 100;
       }},
      {"a propeller reaching the ground", "the Props window", "Trainer 160.acf",
       [](planestruct& p) { p.semilen[0] = 4.2f; }},
      {"a float plane's propeller reaching the ground", "the Fuel Tanks or Floats window", "Trainer 160 Floats.acf",
       [](planestruct& p) { p.semilen[0] = 7.5f; }},
      {"an airplane's rockets too strong", "the JATO thrust in the Expert menu's Special Controls window",
       "Trainer 160.acf",
       [](planestruct& p) {
         p.jatodur = 8;
         p.jatothrust = 200000;
       }},
      {"an airplane's puffers too strong", "the Expert menu's VTOL Controls window", "Trainer 160.acf",
       [](planestruct& p) {
         p.m_max = 9999999;
         p.puffL = 999999;
       }},
      {"an airplane's idle above its top rpm", "the 'Engines' screen", "Trainer 160.acf",
       [](planestruct& p) { p.omegamin = 9999; }},
      {"a stabilator with a trim", "in the Hullsmith Horizontal Stabilizer screen.", "Trainer 160.acf",
       [](planestruct& p) {
         p.hstabtype = 1;
         p.hstbtrimmax = 5;
       }},
      {"a jet that never spools", "the 'Engines' screen", "Twinjet 7.acf", [](planestruct& p) { p.spooltime = 0; }},
      {"the main rotor far aft", "the Rotor System window", "Rotor 4.acf", [](planestruct& p) { p.xarm[0] = 900; }},
      {"the tail rotor far aft", "the Rotor System window", "Rotor 4.acf", [](planestruct& p) { p.xarm[1] = 900; }},
      {"a helicopter's horizontal stabilizer far aft", "the Horizontal Stabilizer window", "Rotor 4.acf",
       [](planestruct& p) { p.xarm[9] = 900; }},
      {"a helicopter's vertical stabilizer far aft", "the Vertical Stabilizer 1 window", "Rotor 4.acf",
       [](planestruct& p) { p.xarm[10] = 900; }},
      {"a helicopter's wing far aft", "No window sets it on a helicopter", "Rotor 4.acf",
       [](planestruct& p) {
         p.semilen[4] = 5;
         p.Croot[4] = p.Ctip[4] = 2;
         p.xarm[4] = 900;
       }},
      {"a helicopter's third engine far aft", "No window sets it on a helicopter", "Rotor 4.acf",
       [](planestruct& p) {
         p.numen = 3;
         p.xarm[2] = 900;
       }},
      {"the skid far aft", "the Skid window", "Rotor 4.acf", [](planestruct& p) { p.skidx = 900; }},
      {"a helicopter's wheels far out", "the Landing Gear window", "Rotor 4.acf",
       [](planestruct& p) {
         p.gearEQ = 1;
         p.mgeary = 999;
       }},
      {"a helicopter's rockets far aft", "No window sets it on a helicopter", "Rotor 4.acf",
       [](planestruct& p) {
         p.jatodur = 8;
         p.jatox = 900;
       }},
      {"a helicopter's further body far aft", "the Fuel Tanks or Floats window", "Rotor 4.acf",
       [](planestruct& p) {
         p.misc_eq = 1;
         p.misc_x = 900;
       }},
      {"Rotor 4 at 50 lb", "power in the Engine window", "Rotor 4.acf", [](planestruct& p) { p.m_empty = 50; }},
      {"rotors on too little weight", "the Main Rotor and Tail Rotor windows", "Rotor 4.acf",
       [](planestruct& p) {
         p.pmax = 1;
         p.m_empty = 1;
       }},
      {"a tail rotor reaching the ground", "the Tail Rotor window", "Rotor 4.acf",
       [](planestruct& p) { p.semilen[1] = 6.0f; }},
      {"a tail rotor reaching the ground with the fuselage hanging below the skids", "the Skid window", "Rotor 4.acf",
       [](planestruct& p) {
         p.skidz = -1.5f;
         p.semilen[1] = 6.0f;
       }},
      {"a tail rotor whose push at rest would roll it over onto a skid", "the Tail Rotor window", "Rotor 4.acf",
       [](planestruct& p) { p.semilen[1] = 4.5f; }},
      {"a helicopter's rockets too strong", "no window holds a helicopter's JATO thrust", "Rotor 4.acf",
       [](planestruct& p) {
         p.jatodur = 8;
         p.jatothrust = 9999999;
       }},
      {"a helicopter's puffers too strong", "no window holds a helicopter's puffer moments", "Rotor 4.acf",
       [](planestruct& p) { p.puffN = 999999; }},
      {"a helicopter's idle above its top rpm", "the 'Engine' screen", "Rotor 4.acf",
       [](planestruct& p) { p.omegamin = 9999; }},
      {"a helicopter's instrument in the right-most column", "the 'Panel' window", "Rotor 4.acf",
       [](planestruct& p) { p.ins_of_loc[4] = 1; }},
      {"a helicopter's jet that never spools", "the 'Engine' screen", "Rotor 4.acf",
       [](planestruct& p) {
         p.entype = ENGINE_JET;
         p.spooltime = 0;
       }},
  };
  const kind_menus menus[2] = {menus_of_kind(0), menus_of_kind(1)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    static planestruct design;
    const std::filesystem::path sample = std::filesystem::path(SUITE_DIR) / c.sample;
    ASSERT_EQ(read_aircraft_file(sample.c_str(), &design, ACF_FOR_DESIGN), 1);
    c.edit(design);
    std::string lines[4];
    ASSERT_EQ(aircraft_flight_fault(design, lines), 1);
    const std::string said = lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3];
    EXPECT_NE(said.find(c.names), std::string::npos) << said;
    const std::vector<std::string> named = windows_named(said);
    EXPECT_FALSE(named.empty()) << said;
    for (const std::string& title : named)
      EXPECT_TRUE(opened_from(menus[design.is_heli ? 1 : 0], title))
          << "\"" << title << "\" is no item of " << (design.is_heli ? "a helicopter's" : "an airplane's")
          << " menus: " << said;
  }
}

// An airfoil is named in the aircraft file by the file name chosen, blanks at its ends and all; a
// name the file cannot hold on its line (a line break in it) is refused when chosen, and the
// design keeps the airfoil it named.
TEST(DesignerFile, AnAirfoilChoiceKeepsItsNameOrIsRefusedWhenTheFileCannotHoldIt) {
  start_with_sample("foil_names");
  const std::string folder = scratch_folder("foil_names_airfoils");
  handlemenu(402);  // EXPERT: Wing 1, the right wing's airfoils
  drain_messages();
  const std::string kept = pln.Rafl0[5];
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{" Wing foil.afl ", true}, {"Two\nlines.afl", false}, {"Carriage\rreturn.afl", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(folder + c.name, "not read by the designer");
    const std::string before = pln.Rafl0[5];
    const int boxes = plat_box_count();
    plat_script_file_answer(folder + c.name);
    click_window(25, 49 + 5, 108 + 5);
    drain_messages();
    if (c.taken) {
      EXPECT_STREQ(pln.Rafl0[5], c.name);
      EXPECT_EQ(plat_box_count(), boxes);
    } else {
      EXPECT_EQ(std::string(pln.Rafl0[5]), before);
      EXPECT_EQ(plat_box_count(), boxes + 1);
      EXPECT_NE(plat_last_box_text().find("holds a line break"), std::string::npos) << plat_last_box_text();
    }
  }
  EXPECT_NE(kept, pln.Rafl0[5]);
  msc.planemod = 0;
}

TEST(DesignerShell, MenuItemsOpenTheirWindowsForTheType) {
  start_designer();
  handlemenu(201);
  EXPECT_EQ(pln.is_heli, 0);
  handlemenu(309);
  EXPECT_EQ(mnw.up[9], 1);
  handlemenu(411);
  EXPECT_EQ(mnw.up[34], 1);
  handlemenu(502);
  EXPECT_EQ(mnw.up[9] + mnw.up[34], 0);
  EXPECT_EQ(msc.background_type, 502);
  msc.planemod = 0;
  handlemenu(606);
  EXPECT_EQ(pln.is_heli, 1);
  handlemenu(322);
  EXPECT_EQ(mnw.up[56], 1);
  handlemenu(405);
  EXPECT_EQ(mnw.up[61], 1);
  drain_messages();
  // The tail rotor's cant follows the main rotor's turning direction at the next paint.
  pln.propdir[0] = 1;
  MACIBM_invalwind(56);
  EXPECT_FLOAT_EQ(pln.sidecant[1], -90.0f);
  msc.planemod = 0;
  handlemenu(605);
  EXPECT_EQ(pln.is_heli, 0);
  EXPECT_EQ(mnw.up[56], 0);
}

}  // namespace

namespace {

TEST(DesignerFile, AngleBeyondATurnIsRefusedAndTheScreensDrawTheDesignKept) {
  start_designer();
  const std::string good = copy_of_sample("angle_kept");
  open_through_menu(good);
  const int sweep_before = pln.sweep1[4];
  // Every sweep of the file at the largest whole number.
  const std::string path = copy_of_sample("angle_beyond");
  std::string text = read_file(path);
  for (std::size_t at = text.find(" sweep1, deg"); at != std::string::npos; at = text.find(" sweep1, deg", at + 20)) {
    const std::size_t start = text.rfind('\n', at) + 1;
    text.replace(start, at - start, "2147483647");
    at = start;
  }
  write_file(path, text);
  const int boxes = plat_box_count();
  open_through_menu(path);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("the sweep of propeller 1 is 2147483647; it must be -360 to 360."),
            std::string::npos)
      << plat_last_box_text();
  EXPECT_EQ(pln.sweep1[4], sweep_before);
  EXPECT_EQ(std::string(pln.C_path), good);
  // Every screen, the wing screens among them, draws what is kept.
  for (int item = 301; item <= 323; item++) handlemenu(item);
  drain_messages();
  handlemenu(501);
}

}  // namespace

namespace {

// A Save As that the save refuses: the design keeps the name and path it had, so the caption and
// the next Save name the file the design came from.
TEST(DesignerFile, RefusedSaveAsKeepsTheDesignsNameAndPath) {
  start_designer();
  const std::string path = copy_of_sample("refused_save_as");
  open_through_menu(path);
  handlemenu(309);  // a design window, whose caption names the file
  drain_messages();
  const float vso = pln.Vso;
  pln.Vso = std::nanf("");
  msc.planemod = 1;  // as the edit that made it would
  const std::string other = std::filesystem::path(path).parent_path().string() + "/Other.acf";
  const int boxes = plat_box_count();
  plat_script_file_answer(other);
  handlemenu(204);
  EXPECT_GT(plat_box_count(), boxes) << "the refusal is reported";
  EXPECT_FALSE(std::filesystem::exists(other));
  EXPECT_EQ(msc.planemod, 1);
  EXPECT_STREQ(pln.C_file, "Trainer 160.acf");
  EXPECT_EQ(std::string(pln.C_path), path);
  EXPECT_EQ(msc.planenamed, 1);
  // The next Save writes the file the design came from.
  pln.Vso = vso;
  std::filesystem::remove(path);
  handlemenu(203);
  EXPECT_EQ(msc.planemod, 0);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(other));
  handlemenu(501);
}

}  // namespace

namespace {

// What a design window shows is what the design holds: a design set up, read or switched holds
// every value within the range its field shows, so the save never refuses a value shown as valid.
struct design_case {
  const char* what;
  const char* sample;  // the sample file read; null for a new design
  int heli;
};

const design_case design_cases[] = {
    {"new airplane", nullptr, 0},
    {"new helicopter", nullptr, 1},
    {"twin-jet read", "Twinjet 7.acf", 0},
    {"helicopter read", "Rotor 4.acf", 1},
};

void PrintTo(const design_case& c, std::ostream* os) { *os << c.what; }

void set_up_design(const design_case& c) {
  start_designer();
  msc.planemod = 0;
  if (c.sample) {
    const std::string path = scratch_folder(std::string("held_") + std::to_string(c.heli)) + c.sample;
    std::filesystem::copy_file(std::string(SUITE_DIR) + "/" + c.sample, path,
                               std::filesystem::copy_options::overwrite_existing);
    open_through_menu(path);
    ASSERT_STREQ(pln.C_file, c.sample);
  } else if (pln.is_heli != c.heli) {
    handlemenu(c.heli ? 606 : 605);
  } else {
    handlemenu(201);
  }
  ASSERT_EQ(pln.is_heli, c.heli);
}

class DesignHeld : public testing::TestWithParam<design_case> {};

TEST_P(DesignHeld, EveryNumberFieldHoldsWhatItShows) {
  const design_case& c = GetParam();
  set_up_design(c);
  for (const design_window& window : design_windows) {
    if (window.heli != c.heli) continue;
    for (const screen_widget& w : screen_widgets(window.index)) {
      if (w.kind != WIDGET_FIELD || !w.number) continue;
      const float largest = instdbtn_largest(w.digits, w.decimals);
      const float lo = w.ranged ? w.lo : (w.sign ? -largest : 0.0f), hi = w.ranged ? w.hi : largest;
      EXPECT_TRUE(*w.number >= lo && *w.number <= hi)
          << window.name << ": the field at (" << w.x << ", " << w.y << ") shows " << lo << ".." << hi
          << " but the design holds " << *w.number;
    }
  }
  // The fields that show their member converted: a blade chord in inches, the mast's tilt.
  for (int p : {0, 1}) {
    if (p == 1 && !c.heli) continue;
    EXPECT_GE(pln.Croot[p] * 12.0f, 0.0f) << "propeller " << p;
    EXPECT_LE(pln.Croot[p] * 12.0f, 99.9f) << "propeller " << p;
  }
  if (c.heli) {
    // Stored back as 90 less the tilt: within a float's rounding of what is shown.
    EXPECT_GE(90.0f - pln.vertcant[0], 0.0f);
    EXPECT_LE(90.0f - pln.vertcant[0], 9.9f + 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Designer, DesignHeld, testing::ValuesIn(design_cases),
                         [](const testing::TestParamInfo<design_case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(DesignerFile, TwinJetSwitchedToPropellersSavesWhatItsWindowsShow) {
  start_designer();
  const std::string path = scratch_folder("switched_engines") + "Twinjet 7.acf";
  std::filesystem::copy_file(std::string(SUITE_DIR) + "/Twinjet 7.acf", path,
                             std::filesystem::copy_options::overwrite_existing);
  open_through_menu(path);
  ASSERT_EQ(pln.entype, 3);
  ASSERT_EQ(pln.numen, 2);
  handlemenu(306);
  drain_messages();
  click_window(6, 105 + 41 + 5, 49 + 5);  // the engine type's lower arrow: jet to reciprocating
  ASSERT_EQ(pln.entype, 1);
  handlemenu(501);
  const int boxes = plat_box_count();
  handlemenu(203);
  // Saved all the same; the propellers still want their elements before the simulator flies it.
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("The propeller 1 has no elements!"), std::string::npos) << plat_last_box_text();
  EXPECT_EQ(msc.planemod, 0);
  // A design rpm of 0 is no design speed, which the rpm field shows.
  for (int p = 0; p < pln.numen; p++) EXPECT_GE(pln.numblades[p], 2.0f) << "propeller " << p + 1;
}

}  // namespace

namespace {

// One design window opened over another from the menus and then closed with its close box: the
// one under it is still on the screen and takes clicks, and once it is closed too the main window
// shows the view again.
struct stacked_case {
  const char* what;
  int under_item, under;  // the window opened first: menu item and window index
  int over_item, over;    // the window opened over it
  int x, y;               // a click on the first window's widget
  float (*member)();      // what that click changes
};

const stacked_case stacked_cases[] = {
    {"Wing 1 under Engines", 309, 9, 306, 6, 15 + 15, 14 + 5, [] { return pln.semilen[5]; }},
    {"Panel under Force Feedback", 302, 2, 304, 4, 22, 71, [] { return static_cast<float>(pln.paneltype); }},
};

void PrintTo(const stacked_case& c, std::ostream* os) { *os << c.what; }

class StackedWindows : public testing::TestWithParam<stacked_case> {};

// Pixels of the main window's view area that are not black.
int lit_view_pixels() {
  const plat_dc dc = plat_get_dc(mnw.wind[0]);
  int lit = 0;
  for (int y = 12; y < 12 + 536; y++)
    for (int x = 12; x < 12 + 776; x++) lit += dc.pixels[y * dc.pitch + x] != 11;
  return lit;
}

TEST_P(StackedWindows, TheWindowUnderStaysOnTheScreenAndTheViewComesBack) {
  const stacked_case& c = GetParam();
  start_designer();
  open_through_menu(copy_of_sample(std::string("stacked_") + std::to_string(c.under)));
  choose_menu_item(501);
  ASSERT_GT(lit_view_pixels(), 0);
  choose_menu_item(c.under_item);
  choose_menu_item(c.over_item);
  ASSERT_EQ(mnw.up[c.over], 1);
  close_with_close_box(c.over);
  ASSERT_EQ(mnw.up[c.over], 0);
  ASSERT_EQ(mnw.up[c.under], 1);
  const float before = c.member();
  click_window(c.under, c.x, c.y);
  EXPECT_EQ(mnw.up[c.under], 1) << "the click went to the main window";
  EXPECT_NE(c.member(), before) << "the click did not reach " << c.what;
  close_with_close_box(c.under);
  EXPECT_GT(lit_view_pixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Designer, StackedWindows, testing::ValuesIn(stacked_cases),
                         [](const testing::TestParamInfo<stacked_case>& info) {
                           return "Case" + std::to_string(info.index) + "Window" + std::to_string(info.param.under);
                         });

}  // namespace

namespace {

// The shipped samples open as they are: nothing brought into a field's range, no note, the design
// unchanged, and a Save writes the file byte for byte.
class SampleOpened : public testing::TestWithParam<const char*> {};

// The file at `path` holds the shipped `sample` byte for byte; each line that differs is named.
void expect_saved_as_shipped(const std::string& path, const std::string& sample) {
  const auto saved = file_lines(path), shipped = file_lines(std::string(SUITE_DIR) + "/" + sample);
  for (int line : differing_lines(shipped, saved))
    ADD_FAILURE() << "line " << line + 1 << ": \"" << shipped[static_cast<size_t>(line)] << "\" saved as \""
                  << saved[static_cast<size_t>(line)] << "\"";
  EXPECT_TRUE(read_file(path) == read_file(std::string(SUITE_DIR) + "/" + sample)) << "not byte for byte";
}

TEST_P(SampleOpened, OpensUnchangedAndSavesAsItWas) {
  start_designer();
  const std::string sample = GetParam();
  const std::string path = scratch_folder("sample_opened_" + sample) + sample;
  std::filesystem::copy_file(std::string(SUITE_DIR) + "/" + sample, path,
                             std::filesystem::copy_options::overwrite_existing);
  const int boxes = plat_box_count();
  open_through_menu(path);
  ASSERT_STREQ(pln.C_file, sample.c_str());
  EXPECT_EQ(plat_box_count(), boxes) << plat_last_box_text();
  EXPECT_EQ(msc.planemod, 0);
  handlemenu(203);
  EXPECT_EQ(msc.planemod, 0);
  expect_saved_as_shipped(path, sample);
}

// Drawing a window applies the rules the designer keeps (propellers 2..4 following propeller 1,
// nacelles and mirrored parts copied); a shipped sample already follows them, so merely looking
// at every window of its type changes nothing that Save writes.
TEST_P(SampleOpened, EveryWindowDrawnSavesAsItWas) {
  start_designer();
  const std::string sample = GetParam();
  const std::string path = scratch_folder("sample_drawn_" + sample) + sample;
  std::filesystem::copy_file(std::string(SUITE_DIR) + "/" + sample, path,
                             std::filesystem::copy_options::overwrite_existing);
  open_through_menu(path);
  ASSERT_STREQ(pln.C_file, sample.c_str());
  int drawn = 0;
  for (int item : {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320,
                   321, 322, 323, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411}) {
    handlemenu(item);
    drain_messages();
    for (int index = 1; index < WINDOW_MAX; index++) drawn += mnw.up[index] ? 1 : 0;
    handlemenu(501);
  }
  EXPECT_GE(drawn, 20) << "windows opened";
  EXPECT_EQ(msc.planemod, 0);
  handlemenu(203);
  expect_saved_as_shipped(path, sample);
}

INSTANTIATE_TEST_SUITE_P(Designer, SampleOpened,
                         testing::Values("Trainer 160.acf", "Trainer 160 Floats.acf", "Twinjet 7.acf", "Rotor 4.acf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return "Sample" + std::to_string(info.index);
                         });

// A file whose values lie past what their fields show (yet within what the simulator reads) opens
// with one note naming each value changed, and the design counts as changed, so Save writes the
// values shown and a New or Open first asks.
struct past_case {
  const char* what;
  const char* sample;
  std::vector<std::pair<std::string, std::string>> lines;  // a line of the sample and its stand-in
  std::vector<std::string> named;                          // what the note says of each value
  std::vector<std::string> saved;                          // lines the Save writes
};

const past_case past_cases[] = {
    {"Vne and max power of an airplane",
     "Trainer 160.acf",
     {{"   160 Vne", "  1500 Vne"}, {" 160.0 max power", "100000.0 max power"}},
     {"Viewpoint, Vne: never exceed, kt or mph: read 1500, now 999",
      "Engines, max power, hp: read 100000, now 99999.9"},
     {"   999 Vne", "99999.9 max power"}},
    {"max power and main rotor design rpm of a helicopter",
     "Rotor 4.acf",
     {{" 124.0 max power", "100000.0 max power"}, {"   0.0 design rpm", "100000.0 design rpm"}},
     {"Engine, max power, hp: read 100000, now 99999", "Main Rotor, rpm: read 100000, now 99999"},
     {"99999.0 max power", "99999.0 design rpm"}},
};

void PrintTo(const past_case& c, std::ostream* os) { *os << c.what; }

class ValuesPastTheirFields : public testing::TestWithParam<past_case> {};

TEST_P(ValuesPastTheirFields, OpenWithOneNoteAndTheDesignChanged) {
  const past_case& c = GetParam();
  start_designer();
  std::string text = read_file(std::string(SUITE_DIR) + "/" + c.sample);
  for (const auto& [line, stand_in] : c.lines) {
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.replace(at, line.size(), stand_in);
  }
  const std::string path = scratch_folder(std::string("past_fields_") + c.sample) + c.sample;
  write_file(path, text);
  const int boxes = plat_box_count();
  open_through_menu(path);
  ASSERT_STREQ(pln.C_file, c.sample);
  EXPECT_EQ(plat_box_count(), boxes + 1) << "one note";
  const std::string& note = plat_last_box_text();
  for (const std::string& named : c.named) EXPECT_NE(note.find(named), std::string::npos) << named << " in\n" << note;
  int values_named = 0;
  for (std::size_t at = note.find(": read "); at != std::string::npos; at = note.find(": read ", at + 1))
    values_named++;
  EXPECT_EQ(values_named, static_cast<int>(c.named.size())) << note;
  EXPECT_EQ(msc.planemod, 1);
  handlemenu(203);
  EXPECT_EQ(msc.planemod, 0);
  const std::string saved = read_file(path);
  for (const std::string& line : c.saved) EXPECT_NE(saved.find("\n" + line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Designer, ValuesPastTheirFields, testing::ValuesIn(past_cases),
                         [](const testing::TestParamInfo<past_case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace

namespace {

// Save and Save As clear the changed mark when they write the file; cancelled at the chooser or
// failing (the target is flagged read-only), they leave the mark as it was, so leaving an unchanged
// design asks nothing.
enum class save_end { written, cancelled, failed };

struct save_mark_case {
  const char* what;
  int item;  // 203 Save, 204 Save As
  save_end end;
};

const save_mark_case save_mark_cases[] = {
    {"Save As written", 204, save_end::written},
    {"Save As cancelled", 204, save_end::cancelled},
    {"Save As failed", 204, save_end::failed},
    {"Save written", 203, save_end::written},
    {"Save failed", 203, save_end::failed},
};

void PrintTo(const save_mark_case& c, std::ostream* os) { *os << c.what; }

class SaveMark : public testing::TestWithParam<save_mark_case> {};

TEST_P(SaveMark, OnlyAWrittenFileClearsTheChangedMark) {
  const save_mark_case& c = GetParam();
  for (const int changed : {0, 1}) {
    SCOPED_TRACE(changed ? "changed design" : "unchanged design");
    const std::string path = start_with_sample(std::string("save_mark_") + std::to_string(changed));
    const std::string other = std::filesystem::path(path).parent_path().string() + "/Other.acf";
    std::filesystem::remove(other);
    const std::string target = c.item == 204 ? other : path;
    if (c.end == save_end::failed) {
      if (c.item == 204) write_file(other, "kept");
      std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    }
    if (c.item == 204) {
      plat_script_file_answer(c.end == save_end::cancelled ? "" : other);
      if (c.end == save_end::failed) plat_script_box_answer(PLAT_ANSWER_YES);  // replace the file
    }
    msc.planemod = changed;
    const int boxes = plat_box_count();
    handlemenu(c.item);
    EXPECT_EQ(msc.planemod, c.end == save_end::written ? 0 : changed);
    if (c.end == save_end::failed) {
      EXPECT_NE(plat_last_box_text().find("read-only"), std::string::npos) << plat_last_box_text();
    } else if (c.end == save_end::cancelled) {
      EXPECT_EQ(plat_box_count(), boxes);
    }
    if (c.end == save_end::failed) std::filesystem::permissions(target, std::filesystem::perms::owner_all);
    msc.planemod = 0;
  }
}

INSTANTIATE_TEST_SUITE_P(Designer, SaveMark, testing::ValuesIn(save_mark_cases),
                         [](const testing::TestParamInfo<save_mark_case>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
