// Menus of the platform layer: building, columns, check marks, greying and choosing by mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat_menu.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "plat_video.h"

namespace {

// Handles nothing itself and hands each message to the default procedure, so the tests see only
// the platform layer's own behaviour.
intptr_t quiet_proc(plat_hwnd wind, unsigned message, uintptr_t wparam, intptr_t lparam) {
  return plat_def_window_proc(wind, message, wparam, lparam);
}

// Each test gets a window with two menus and works in one pattern: item() finds a rectangle,
// click() or an injected key acts on it, and commands() or keys_down() drains the queue to see
// what came of it. File holds Open 201, a separator, Greyed 203 and Exit 206 at positions 0 to 3;
// View holds ids 601 to 630 at positions 0 to 29.
class PlatMenus : public ::testing::Test {
 protected:
  plat_hwnd main = 0;
  plat_menu bar = 0, file = 0, view = 0;

  void SetUp() override {
    plat_set_headless(true);
    ASSERT_TRUE(plat_init(true));
    plat_register_class("test", quiet_proc);
    main = plat_create_window("main", PLAT_FRAME_CAPTION, true, -3, -2, 806, 604);
    bar = plat_create_menu_bar();
    file = plat_create_popup();
    plat_append_item(file, 201, "&Open", false);
    plat_append_separator(file);
    plat_append_item(file, 203, "&Greyed", false);
    plat_append_item(file, 206, "E&xit", false);
    plat_append_submenu(bar, file, "&File", false);
    view = plat_create_popup();
    // The last argument is true for i = 25 only, so the item with id 625, at position 24, begins
    // the second column.
    for (int i = 1; i <= 30; ++i) plat_append_item(view, 600 + i, ("View " + std::to_string(i)).c_str(), i == 25);
    // File was appended first, so paths into it start with 0 and paths into View with 1; a menu
    // that a test adds to the bar gets 2.
    plat_append_submenu(bar, view, "&View", false);
    plat_enable_item(file, 203, false);
    plat_set_window_menu(main, bar);
    commands();  // the paint of the creation
  }
  void TearDown() override { plat_quit(); }

  // The wparams of the queued messages of one kind; the queue is emptied.
  static std::vector<int> queued(unsigned message) {
    // Messages of other kinds are taken off and dropped too, so after commands() a call to
    // keys_down() finds nothing of the same input. Ask for one kind per step.
    std::vector<int> found;
    plat_msg msg;
    while (plat_peek_message(&msg, true))
      if (msg.message == message) found.push_back(static_cast<int>(msg.wparam));
    return found;
  }
  // Command ids that reached the queue.
  std::vector<int> commands() { return queued(MSG_COMMAND); }
  // Keys that reached the program.
  std::vector<int> keys_down() { return queued(MSG_KEYDOWN); }
  // Presses and releases at the middle of the rectangle. On a menu title this opens the menu and
  // leaves it open after the release, so a second click can choose an item.
  void click(plat_rect r) {
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    plat_inject_mouse(MSG_LBUTTONDOWN, x, y);
    plat_inject_mouse(MSG_LBUTTONUP, x, y);
  }
  // The path holds zero-based positions from the bar downwards: {0} is the File title, {0, 3} is
  // Exit, and {0, 4, 1} is the second item of a submenu at File's position 4. The menu need not be
  // open for its rectangles to be asked.
  plat_rect item(std::vector<int> path) {
    return plat_menu_item_rect(main, path.data(), static_cast<int>(path.size()));
  }
};

TEST_F(PlatMenus, ItemsKeepTheirLabelsChecksAndGreying) {
  plat_check_item(file, 201, true);
  plat_menu_item_info info;
  ASSERT_TRUE(plat_menu_item(file, 0, &info));
  EXPECT_TRUE(info.checked);
  EXPECT_EQ(info.label, "&Open");
  ASSERT_TRUE(plat_menu_item(file, 1, &info));
  EXPECT_TRUE(info.separator);
  ASSERT_TRUE(plat_menu_item(file, 2, &info));
  EXPECT_FALSE(info.enabled);
  ASSERT_TRUE(plat_menu_item(bar, 1, &info));
  EXPECT_EQ(info.submenu, view);
  // File has positions 0 to 3, so 9 is out of range and the lookup reports failure.
  EXPECT_FALSE(plat_menu_item(file, 9, &info));
  EXPECT_EQ(plat_menu_item_count(view), 30);
  // Checks and greying look in the menu given only.
  plat_check_item(view, 201, true);
  ASSERT_TRUE(plat_menu_item(file, 0, &info));
  EXPECT_TRUE(info.checked);
}

TEST_F(PlatMenus, DeletingAnItemTakesItsSubmenuAlong) {
  plat_menu sub = plat_create_popup();
  plat_append_item(sub, 901, "x", false);
  plat_append_submenu(file, sub, "Sub", false);
  // The submenu was appended after File's four items, which puts it at position 4.
  ASSERT_TRUE(plat_delete_item(file, 4));
  // A count of -1 tells that the handle no longer names a menu.
  EXPECT_EQ(plat_menu_item_count(sub), -1);
  // Only positions 0 to 3 remain, so deleting the same position again is refused.
  EXPECT_FALSE(plat_delete_item(file, 4));
  plat_destroy_menu(sub);  // already gone: ignored
  plat_destroy_menu(12345);
  EXPECT_EQ(plat_menu_item_count(file), 4);
}

TEST_F(PlatMenus, ANewColumnStartsAtTheMarkedItem) {
  // Position 23 is "View 24", the last of the first column; position 24 is "View 25", the marked
  // item.
  plat_rect first = item({1, 0}), last_of_first = item({1, 23}), starts = item({1, 24});
  EXPECT_EQ(starts.top, first.top);
  EXPECT_GT(starts.left, last_of_first.right);
  EXPECT_EQ(item({1, 29}).left, starts.left);
}

TEST_F(PlatMenus, LongMenusBreakIntoColumnsThatStayOnTheScreen) {
  plat_menu many = plat_create_popup();
  for (int i = 0; i < 70; ++i) plat_append_item(many, 1000 + i, "Airport with a long name", false);
  plat_append_submenu(bar, many, "&Location", false);
  // Items of one column share their left edge, so each change of it counts as a new column.
  // Starting from -1, which no item on the screen can have, makes the first item count as column
  // one.
  int columns = 0, last_left = -1;
  for (int i = 0; i < 70; ++i) {
    plat_rect r = item({2, i});
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, PLAT_SCREEN_W);
    EXPECT_LE(r.bottom, PLAT_SCREEN_H);
    if (r.left != last_left) ++columns, last_left = r.left;
  }
  EXPECT_GE(columns, 3);
}

TEST_F(PlatMenus, ClickingAnItemPostsItsCommandToTheWindow) {
  click(item({0}));
  // Position 3 is Exit, hence the 206 expected below.
  click(item({0, 3}));
  plat_msg msg;
  // The first message in the queue must already be the command, so the mouse input that worked the
  // menu was not queued ahead of it.
  ASSERT_TRUE(plat_peek_message(&msg, true));
  EXPECT_EQ(msg.wind, main);
  EXPECT_EQ(msg.message, unsigned(MSG_COMMAND));
  EXPECT_EQ(msg.wparam, 206u);
}

TEST_F(PlatMenus, GreyedItemsAndSeparatorsCannotBeChosen) {
  click(item({0}));
  click(item({0, 2}));  // greyed
  click(item({0, 1}));  // separator
  EXPECT_TRUE(commands().empty());
  // Ungreyed, the same item gives its command.
  plat_enable_item(file, 203, true);
  click(item({0}));
  click(item({0, 2}));
  EXPECT_EQ(commands(), std::vector<int>{203});
}

TEST_F(PlatMenus, APressOutsideClosesTheMenuAndIsNotPassedOn) {
  click(item({0}));
  // The middle of this rectangle is (401, 301), a point away from the open File menu.
  click({400, 300, 402, 302});
  click(item({0, 0}));  // the menu is closed: this is a click on the client area
  std::vector<int> ids = commands();
  EXPECT_TRUE(ids.empty());
}

TEST_F(PlatMenus, DraggingFromTheBarToAnItemChoosesIt) {
  // Position 26 of View has the id 600 + 27 = 627.
  plat_rect title = item({1}), target = item({1, 26});
  plat_inject_mouse(MSG_LBUTTONDOWN, title.left + 3, title.top + 3);
  // The button stays down during the move, so it is the release over the item that chooses it,
  // without a second press.
  plat_inject_mouse(MSG_MOUSEMOVE, target.left + 5, target.top + 5);
  plat_inject_mouse(MSG_LBUTTONUP, target.left + 5, target.top + 5);
  EXPECT_EQ(commands(), std::vector<int>{627});
}

TEST_F(PlatMenus, SubmenusCascadeAndTheirItemsCanBeChosen) {
  plat_menu sub = plat_create_popup();
  plat_append_item(sub, 1501, "Runway &09", false);
  plat_append_item(sub, 1502, "Runway &27", false);
  plat_append_submenu(file, sub, "&Takeoff", false);
  plat_rect parent = item({0, 4}), child = item({0, 4, 1});
  // The submenu opens to the right of its parent item and may overlap it by up to 4 pixels.
  EXPECT_GE(child.left, parent.right - 4);
  click(item({0}));
  // Resting the pointer on the parent item is enough to open the submenu; it is not clicked.
  plat_inject_mouse(MSG_MOUSEMOVE, (parent.left + parent.right) / 2, (parent.top + parent.bottom) / 2);
  click(child);
  EXPECT_EQ(commands(), std::vector<int>{1502});
}

// One row of the keyboard test: the keys are injected in order, then the queued command ids must
// equal the expected list, where an empty list means that nothing was chosen.
struct key_case {
  const char* what;
  std::vector<std::pair<unsigned, bool>> keys;  // key and Alt
  std::vector<int> expected;
};

TEST_F(PlatMenus, KeyboardOpensAndChoosesByMnemonicsArrowsAndEnter) {
  // With F10 and Right the first Down opens View on its first item and the second moves to the
  // next, giving 602. Up straight after Alt+F lands on File's last item, 206.
  const key_case cases[] = {
      {"Alt+F then x", {{'F', true}, {'X', false}}, {206}},
      {"F10, down, enter", {{VK_F10, false}, {VK_DOWN, false}, {VK_RETURN, false}}, {201}},
      {"F10, right, down, down, enter",
       {{VK_F10, false}, {VK_RIGHT, false}, {VK_DOWN, false}, {VK_DOWN, false}, {VK_RETURN, false}},
       {602}},
      {"greyed by letter", {{'F', true}, {'G', false}}, {}},
      {"escape twice", {{'F', true}, {VK_ESCAPE, false}, {VK_ESCAPE, false}, {'X', false}}, {}},
      {"up wraps past the separator", {{'F', true}, {VK_UP, false}, {VK_RETURN, false}}, {206}},
  };
  for (const auto& c : cases) {
    for (const auto& [key, alt] : c.keys) plat_inject_key(key, false, alt);
    // Reading the commands also empties the queue, so the next row starts without leftovers.
    EXPECT_EQ(commands(), c.expected) << c.what;
  }
}

TEST_F(PlatMenus, AfterEscapeAClickOnAnotherTitleOpensIt) {
  click(item({0}));
  plat_inject_key(VK_ESCAPE, false);
  // The pointer passes over the next title on its way to the click.
  const plat_rect title = item({1});
  plat_inject_mouse(MSG_MOUSEMOVE, title.left + 3, title.top + 3);
  click(title);
  click(item({1, 0}));
  EXPECT_EQ(commands(), std::vector<int>{601});
}

TEST_F(PlatMenus, TheProgramDoesNotSeeTheMenuKeys) {
  plat_inject_key('F', false, true);
  plat_inject_key(VK_DOWN, false);
  plat_inject_key(VK_ESCAPE, false);
  plat_msg msg;
  // Checks for a message of whatever kind, so neither the three keys nor a command may be left in
  // the queue.
  EXPECT_FALSE(plat_peek_message(&msg, true));
}

// Every way out of a menu opened by a click on its title closes it at once, and the next key
// reaches the program; a key the menu has no use for closes it and reaches the program itself.
TEST_F(PlatMenus, EveryWayOutClosesTheMenuAtOnceAndNoKeyIsLost) {
  enum leave_by { ESCAPE, CLICK_OUTSIDE, CLICK_TITLE, ALT, F10, OTHER_KEY };
  struct way_out {
    const char* what;
    leave_by by;
    // The keys the program must receive, in order, from the way out and the 'B' pressed after it.
    // Only the numpad key appears beside 'B', as Escape, Alt and F10 are used up by the menu.
    std::vector<int> keys;
  };
  const way_out ways[] = {
      {"one Escape", ESCAPE, {'B'}},
      {"a click outside", CLICK_OUTSIDE, {'B'}},
      {"a second click on the title", CLICK_TITLE, {'B'}},
      {"Alt", ALT, {'B'}},
      {"F10", F10, {'B'}},
      {"a key of no use to the menu", OTHER_KEY, {VK_NUMPAD8, 'B'}},
  };
  for (const auto& w : ways) {
    // Each round opens File afresh, which relies on the round before having closed it.
    click(item({0}));
    switch (w.by) {
      case ESCAPE:
        plat_inject_key(VK_ESCAPE, false);
        break;
      case CLICK_OUTSIDE:
        click({400, 300, 402, 302});
        break;
      case CLICK_TITLE:
        click(item({0}));
        break;
      case ALT:
        plat_inject_key(VK_MENU, false, true);
        break;
      case F10:
        plat_inject_key(VK_F10, false);
        break;
      case OTHER_KEY:
        plat_inject_key(VK_NUMPAD8, false);
        break;
    }
    // Pressed directly after the way out, with no step between, so a menu that was still open
    // would take the key and the list would lack 'B'.
    plat_inject_key('B', false);
    EXPECT_EQ(keys_down(), w.keys) << w.what;
    // The menu is closed: a click on an item's place is a click on the window.
    click(item({0, 0}));
    // The click fell where Open lies, so a menu still open would have queued 201.
    EXPECT_TRUE(commands().empty()) << w.what;
  }
}

TEST_F(PlatMenus, EscapeStepsBackFromASubmenuThenCloses) {
  plat_menu sub = plat_create_popup();
  plat_append_item(sub, 1501, "Runway &09", false);
  plat_append_submenu(file, sub, "&Takeoff", false);
  plat_inject_key('F', false, true);
  plat_inject_key('T', false);  // opens the submenu
  // Closes the submenu only; File stays open and takes the Down that follows, which therefore
  // never reaches the program.
  plat_inject_key(VK_ESCAPE, false);
  plat_inject_key(VK_DOWN, false);  // still in the File menu
  // This second Escape closes File itself, so 'B' is the first key to get through.
  plat_inject_key(VK_ESCAPE, false);
  plat_inject_key('B', false);
  EXPECT_EQ(keys_down(), std::vector<int>{'B'});
}

}  // namespace
