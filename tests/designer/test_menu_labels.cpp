// The designer's menu items read on screen as they are named: an '&' in a name is shown, not
// taken for the mark of an underlined letter.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "defaults.h"
#include "designer_fixture.h"
#include "plat_internal.h"
#include "plat_menu.h"
#include "shell.h"

namespace {

// The text shown for command `command_id` in `menu` or its submenus; empty when absent.
std::string shown_text(plat_menu menu, int command_id) {
  plat_menu_item_info info;
  for (int position = 0; plat_menu_item(menu, position, &info); ++position) {
    if (info.submenu) {
      const std::string inner = shown_text(info.submenu, command_id);
      if (!inner.empty()) return inner;
    } else if (!info.separator && info.command_id == command_id) {
      return plat_label_text(info.label);
    }
  }
  return "";
}

// Every underlined letter in `menu` and its submenus is a letter or digit a key can reach.
void expect_only_key_mnemonics(plat_menu menu) {
  plat_menu_item_info info;
  for (int position = 0; plat_menu_item(menu, position, &info); ++position) {
    if (info.separator) continue;
    const char mnemonic = plat_label_mnemonic(info.label);
    if (mnemonic) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(mnemonic))) << info.label;
    }
    if (info.submenu) expect_only_key_mnemonics(info.submenu);
  }
}

TEST(DesignerMenus, WeightAndBalanceReadsWithItsAmpersandForBothTypes) {
  start_designer();
  const struct {
    int is_heli;
    int command_id;
  } cases[] = {{1, 319}, {0, 321}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.is_heli ? "helicopter" : "aeroplane");
    msc.planemod = 0;
    set_up_for_type(c.is_heli, "", "");
    EXPECT_EQ(shown_text(main_menu, c.command_id), "Weight & Balance");
    expect_only_key_mnemonics(main_menu);
  }
}

}  // namespace
