// Start-up, exit, message boxes, the window table and menus.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "lib_program.h"
#include "plat_box.h"
#include "plat_menu.h"
#include "plat_sys.h"
#include "plat_video.h"
#include "plat_window.h"
#include "test_support.h"

namespace {

class Mnw : public testing::Test {
 protected:
  void SetUp() override { start_library_headless(); }
};

TEST_F(Mnw, StartUpGivesTheMainWindowItsFrameAndTables) {
  // A captioned main window of 800 x 560 grows to 806 x 604 at (-3, 0) and keeps its client size:
  // taller than the display, it starts at the screen's top, and the screen holds it whole.
  EXPECT_EQ(mnw.x[0], -3);
  EXPECT_EQ(mnw.y[0], 0);
  EXPECT_LE(plat_window_rect(mnw.wind[0]).bottom, PLAT_SCREEN_H);
  EXPECT_EQ(mnw.dx[0], 806);
  EXPECT_EQ(mnw.dy[0], 604);
  const plat_rect client = plat_client_rect(mnw.wind[0]);
  EXPECT_EQ(client.right - client.left, 800);
  EXPECT_EQ(client.bottom - client.top, 560);
  EXPECT_EQ(wrc.left, client.left);
  EXPECT_NEAR(lookup_sin[90], 1.0f, 1e-7f);
  EXPECT_NEAR(lookup_cos[360], 1.0f, 1e-7f);
  EXPECT_EQ(lookup_sin[0], 0.0f);
  // The splash is drawn at the client's top-left: its black frame and white middle.
  MACIBM_startwind(0, 0);
  MACIBM_bitmap(0, 0, 500);
  EXPECT_EQ(active_dc.pixels[0], 11);
  EXPECT_EQ(active_dc.pixels[5 * active_dc.pitch + 5], 33);
}

TEST_F(Mnw, WindowGeometryFollowsTheWindowType) {
  struct Case {
    int type, dx, dy;
    int x, y, grown_dx, grown_dy;
  };
  const Case cases[] = {
      {8, 579, 371, 110, 114, 579, 371},  // no allowance, centred
      {7, 300, 200, 247, 178, 306, 244},  // caption: width + 6, height + 44
      {6, 400, 300, 200, 138, 400, 324},  // pop-up: height + 24
      {6, 800, 580, 0, 0, 800, 604},      // the simulator's main window: its menu bar at the top
      {8, 801, 601, 0, 0, 801, 601},      // wider than the screen: (800 - 801) / 2 truncates to 0
  };
  for (const Case& c : cases) {
    set_win_params(3, "x", c.dx, c.dy, c.type);
    EXPECT_EQ(mnw.x[3], c.x) << c.type;
    EXPECT_EQ(mnw.y[3], c.y) << c.type;
    EXPECT_EQ(mnw.dx[3], c.grown_dx) << c.type;
    EXPECT_EQ(mnw.dy[3], c.grown_dy) << c.type;
  }
  set_win_params(3, "Settings", 579, 371, 8);
  const int dragging = mnw.dragging_index;
  MACIBM_startwind(3, 0);
  EXPECT_EQ(mnw.up[3], 1);
  EXPECT_EQ(mnw.dragging_index, dragging);  // created without bringing to front
  const plat_rect outer = plat_window_rect(mnw.wind[3]);
  EXPECT_EQ(outer.right - outer.left, 585);
  EXPECT_EQ(outer.bottom - outer.top, 397);
  EXPECT_EQ(active_dc.width, 579);
  EXPECT_EQ(active_dc.height, 371);
  MACIBM_startwind(3, 1);
  EXPECT_EQ(mnw.dragging_index, 3);
}

TEST_F(Mnw, ClosingAWindowFreesItsSlotAndItsHandleMapsToTheMainWindow) {
  set_win_params(5, "Closing", 200, 100, 8);
  MACIBM_startwind(5, 1);
  const plat_hwnd wind = mnw.wind[5];
  EXPECT_EQ(win_to_index(wind), 5);
  MACIBM_killwind(5);
  EXPECT_EQ(mnw.up[5], 0);
  EXPECT_EQ(win_to_index(wind), 0);
  // Declaration kept: it reopens with the same geometry.
  MACIBM_startwind(5, 1);
  EXPECT_EQ(mnw.up[5], 1);
  MACIBM_killwind(5);
}

TEST_F(Mnw, InvalwindPaintsSynchronously) {
  set_win_params(6, "Painted", 100, 100, 8);
  MACIBM_startwind(6, 1);
  drain_messages();  // the paint queued at creation
  const int before = lib_msc.paints[6];
  MACIBM_invalwind(6);
  EXPECT_EQ(lib_msc.paints[6], before + 1);
  MACIBM_killwind(6);
}

struct FatalCase {
  const char* name;
  std::function<void()> call;
  const char* message;
};

TEST_F(Mnw, BoundChecksEndTheProgramWithTheirMessageAndNumber) {
  const FatalCase cases[] = {
      {"set_win_params", [] { set_win_params(62, "x", 10, 10, 8); }, "Whoa! set_win_params out of bounds!\n62"},
      {"startwind", [] { MACIBM_startwind(-1, 1); }, "MACIBM_startwind out of bounds\n-1"},
      {"handlezap", [] { MACIBM_handlezap(62); }, "zapwin out of bounds\n62"},
      {"killwind", [] { MACIBM_killwind(-5); }, "killwin out of bounds\n-5"},
      {"invalwind", [] { MACIBM_invalwind(100); }, "invalwind out of bounds\n100"},
      {"create_menu high", [] { MACIBM_create_menu(235, "x"); }, "Menu index out of range in create_menu!\n235"},
      {"create_menu zero", [] { MACIBM_create_menu(0, "x"); }, "Menu index must be 1->235!\n0"},
      {"create_submenu", [] { MACIBM_create_submenu(2, 235, 1, "x"); },
       "Menu index out of range in create_sub_menu!\n235"},
      {"append_menu", [] { MACIBM_append_menu(300, 30001, 0, "x"); }, "Menu index out of range in append_menu!\n300"},
      {"delete_menu_item", [] { MACIBM_delete_menu_item(-1, 0); }, "Menu index must be 1->235!\n-1"},
      {"delete_menu", [] { MACIBM_delete_menu(235); }, "Menu index out of range in delete_menu!\n235"},
  };
  for (const FatalCase& c : cases)
    EXPECT_EXIT(c.call(), testing::ExitedWithCode(FATAL_EXIT_STATUS), c.message) << c.name;
}

TEST_F(Mnw, CheckAndGrayOutsideTheMenuTableAreIgnored) {
  MACIBM_check_menu(-3, 201, 1);
  MACIBM_gray_menu(500, 201, 0);
  set_win_title(-1, "x");
  set_win_title(62, "x");
  SUCCEED();
}

TEST_F(Mnw, AppendMenuMarksTheKeyAndStartsAColumnAtMultiplesOf25) {
  MACIBM_create_menu(6, "Views");
  MACIBM_append_menu(6, 624, 2, "Cockpit");
  MACIBM_append_menu(6, 625, 0, "View");
  MACIBM_append_menu(6, 0, -1, "-");
  MACIBM_append_menu(6, 626, 9, "Far");  // key beyond the text: no mark
  MACIBM_append_menu(6, 627, -1, "Tower");
  MACIBM_create_submenu(6, 9, 650, "Spot");
  MACIBM_append_menu(9, 901, 0, "Left");
  plat_menu_item_info item;
  struct Expect {
    int position, command_id;
    bool separator, new_column;
    const char* label;
  };
  const Expect expected[] = {
      {0, 624, false, false, "Co&ckpit"}, {1, 625, false, true, "&View"},  {2, 0, true, false, ""},
      {3, 626, false, false, "Far"},      {4, 627, false, false, "Tower"}, {5, 0, false, true, "Spot"},
  };
  for (const Expect& e : expected) {
    ASSERT_TRUE(plat_menu_item(mnw.menu[6], e.position, &item)) << e.position;
    EXPECT_EQ(item.separator, e.separator) << e.position;
    EXPECT_EQ(item.new_column, e.new_column) << e.position;
    if (!e.separator) {
      EXPECT_EQ(item.label, e.label) << e.position;
    }
    if (!e.separator && e.command_id) {
      EXPECT_EQ(item.command_id, e.command_id) << e.position;
    }
  }
  EXPECT_EQ(item.submenu, mnw.menu[9]);

  MACIBM_check_menu(6, 625, 1);
  MACIBM_gray_menu(6, 626, 0);
  ASSERT_TRUE(plat_menu_item(mnw.menu[6], 1, &item));
  EXPECT_TRUE(item.checked);
  ASSERT_TRUE(plat_menu_item(mnw.menu[6], 3, &item));
  EXPECT_FALSE(item.enabled);

  MACIBM_delete_menu_item(6, 0);
  EXPECT_EQ(plat_menu_item_count(mnw.menu[6]), 5);
  MACIBM_delete_menu(6);
  EXPECT_EQ(mnw.menu[6], 0);
}

TEST_F(Mnw, RespondAlertMapsTheAnswers) {
  const struct {
    plat_answer answer;
    int result;
  } cases[] = {{PLAT_ANSWER_YES, 1}, {PLAT_ANSWER_NO, 2}, {PLAT_ANSWER_CANCEL, 3}};
  for (const auto& c : cases) {
    lib_msc.mousedown = 1;
    plat_script_box_answer(c.answer);
    EXPECT_EQ(MACIBM_respond_alert("Glider.acf"), c.result);
    EXPECT_EQ(lib_msc.mousedown, 0);
  }
  EXPECT_EQ(plat_last_box_text(), "Save changes to Glider.acf first?");
  EXPECT_EQ(plat_last_box_title(), "Quorvane Alert Question");
  // A name longer than the shared buffer is cut, not overflowed.
  const std::string long_name(1000, 'n');
  plat_script_box_answer(PLAT_ANSWER_NO);
  EXPECT_EQ(MACIBM_respond_alert(long_name.c_str()), 2);
  EXPECT_EQ(plat_last_box_text().size(), 399u);
}

TEST_F(Mnw, AlertJoinsItsLinesAndReleasesTheMouse) {
  lib_msc.mousedown = 1;
  MACIBM_alert("one", "two", "three", "four", 0);
  EXPECT_EQ(plat_last_box_text(), "one\n\ntwo\n\nthree\n\nfour");
  EXPECT_EQ(plat_last_box_title(), "Quorvane Message");
  EXPECT_EQ(lib_msc.mousedown, 0);
}

TEST_F(Mnw, FatalExitLeavesNonZeroAndLogsItsText) {
  EXPECT_EXIT(MACIBM_exitalert("Can't create surface", "3", "", ""), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Can't create surface\n3");
  EXPECT_NE(read_file("Error.out").find("Can't create surface\n3"), std::string::npos);
  EXPECT_EXIT(MACIBM_numberexitalert("Gworld index out of range!", -2147483647 - 1),
              testing::ExitedWithCode(FATAL_EXIT_STATUS), "Gworld index out of range!\n-2147483648");
}

TEST_F(Mnw, NormalExitLeavesWithZero) {
  EXPECT_EXIT(MACIBM_exitalert(nullptr, nullptr, nullptr, nullptr), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(MACIBM_exitalert("", "", "", ""), testing::ExitedWithCode(0), "");
  // The desktop's quit request takes the program's Exit command.
  EXPECT_EXIT(
      {
        plat_set_exit_command(201);
        plat_request_quit();
        drain_messages();
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(Mnw, FatalExitInsideTheExitPathEndsAtOnce) {
  // A destroy handler that fails during shutdown must not run the exit path twice.
  EXPECT_EXIT(
      {
        hooks.exit_close_streams = [] { MACIBM_exitalert("nested", "", "", ""); };
        MACIBM_exitalert("first", "", "", "");
      },
      testing::ExitedWithCode(FATAL_EXIT_STATUS), "first");
}

}  // namespace

namespace {

// Started with its error stream closed, the program must not take that number for its log: the
// copy of a fatal message meant for the terminal would land in the log beside the log's own.
TEST(MnwStart, FatalMessageIsLoggedOnceWhenStartedWithoutAnErrorStream) {
  const std::string empty_bitmaps = scratch_folder("no_bitmaps");
  EXPECT_EXIT(
      {
        close(STDERR_FILENO);
        plat_set_headless(true);
        plat_set_config_folder(scratch_folder("config"));
        std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s", empty_bitmaps.c_str());
        MACIBM_init("Library test", 800, 560, 7);
      },
      testing::ExitedWithCode(FATAL_EXIT_STATUS), "");
  const std::string log = read_file("Error.out");
  const std::string message = "Can't find resource bitmap!\n500\n";
  const size_t first = log.find(message);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(message, first + 1), std::string::npos) << log;
}

}  // namespace

namespace {

// Programs started from one folder share its log: a program started while another writes it
// spoils none of its bytes and loses no line of either; one started alone begins it afresh.
TEST(MnwLog, ProgramsStartedSideBySideKeepEveryLineOfEachOther) {
  namespace fs = std::filesystem;
  const fs::path before = fs::current_path();
  fs::current_path(scratch_folder("shared_log"));
  write_file("Error.out", "a line of a program that has ended\n");
  open_program_log("Aviotra");
  EXPECT_EQ(read_file("Error.out"), "") << "started alone, a program begins its log afresh";

  constexpr int LINES = 300;
  err << "Aviotra line 0\n" << std::flush;
  // Another program starts in the same folder and writes while the first does; then a third
  // starts and ends.
  const auto start_beside = [](const char* program, int lines) {
    const pid_t child = fork();
    if (child != 0) return child;
    open_program_log(program);
    for (int k = 0; k < lines; k++) err << program << " line " << k << "\n" << std::flush;
    std::_Exit(0);
  };
  const pid_t hullsmith = start_beside("Hullsmith", LINES);
  ASSERT_GT(hullsmith, 0);
  for (int k = 1; k < LINES; k++) err << "Aviotra line " << k << "\n" << std::flush;
  int status = 0;
  ASSERT_EQ(waitpid(hullsmith, &status, 0), hullsmith);
  const pid_t stormsmith = start_beside("Stormsmith", 1);
  ASSERT_GT(stormsmith, 0);
  ASSERT_EQ(waitpid(stormsmith, &status, 0), stormsmith);
  err << "Aviotra line " << LINES << "\n" << std::flush;

  const std::string log = read_file("Error.out");
  EXPECT_EQ(log.find('\0'), std::string::npos) << "no byte of the log is spoilt";
  std::map<std::string, int> seen;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) seen[line]++;
  std::map<std::string, int> expected;
  for (int k = 0; k <= LINES; k++) expected["Aviotra line " + std::to_string(k)] = 1;
  for (int k = 0; k < LINES; k++) expected["Hullsmith line " + std::to_string(k)] = 1;
  expected["Stormsmith line 0"] = 1;
  // Every line of each program, whole and once; nothing else.
  int missing = 0, spoilt = 0;
  for (const auto& [line, count] : expected) missing += seen[line] != count;
  for (const auto& [line, count] : seen) spoilt += expected.count(line) == 0;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(spoilt, 0);
  fs::current_path(before);
}

}  // namespace
