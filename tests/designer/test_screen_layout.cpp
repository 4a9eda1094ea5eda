// The design screens as a user reads them: every label on the row of its boxes and clear of every
// other box, each choice's text inside its box, the digit row of every number box free of marks,
// and drawing a screen of a new design changes nothing in it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "designer_fixture.h"
#include "plat_window.h"
#include "screens.h"
#include "shell.h"
#include "test_support.h"

namespace {

bool empty(const widget_box& b) { return b.x2 < b.x1; }

bool overlap(const widget_box& a, const widget_box& b, int gap) {
  return a.x1 <= b.x2 + gap && b.x1 <= a.x2 + gap && a.y1 <= b.y2 && b.y1 <= a.y2;
}

std::string describe(const screen_widget& w) {
  return std::string(w.label && w.label[0] ? w.label : (w.unit ? w.unit : "")) + " at (" + std::to_string(w.x) +
         ", " + std::to_string(w.y) + ")";
}

// The menu item that opens design window `index` for its type.
int menu_item_of(const design_window& w) {
  if (!w.heli) return w.index + (w.index <= 23 ? AIRPLANE_STANDARD_OFFSET : AIRPLANE_EXPERT_OFFSET);
  return w.index + (w.index <= 56 ? HELICOPTER_STANDARD_OFFSET : HELICOPTER_EXPERT_OFFSET);
}

// A new design of the type, with the main window painted.
void new_design(int heli) {
  start_designer();
  msc.planemod = 0;
  if (pln.is_heli != heli) handlemenu(heli ? 606 : 605);
  msc.planemod = 0;
  handlemenu(201);
  drain_messages();
}

// Opens window `w` and lets it paint; returns its client pixels.
plat_dc open_and_paint(const design_window& w) {
  handlemenu(menu_item_of(w));
  drain_messages();
  return plat_get_dc(mnw.wind[w.index]);
}

int pixel(const plat_dc& dc, int x, int y) { return dc.pixels[y * dc.pitch + x]; }

TEST(DesignScreens, CheckRowLabelsSitOnTheRowsOfTheirBoxes) {
  for (int index : {9, 10, 11, 12, 13}) {
    const int part = index == 9 ? 5 : index == 10 ? 7 : index == 11 ? 9 : index == 12 ? 10 : 11;
    const char* const* labels = nullptr;
    const int rows = surface_check_rows(part, &labels);
    ASSERT_GT(rows, 0);
    for (int k = 0; k < rows; k++) {
      // The boxes of row k: block_base's 11 rows under the check box.
      const int top = SURFACE_CHECK_ROW0 + SURFACE_CHECK_PITCH * k - 1, bottom = top + 10;
      int found = 0;
      for (const screen_widget& w : screen_widgets(index)) {
        if (w.kind != WIDGET_TEXT || std::strcmp(w.label, labels[k]) != 0 || w.x >= SURFACE_COLUMN_X0) continue;
        found++;
        const widget_box cell = label_box(w);
        const int middle = (cell.y1 + cell.y2) / 2;
        EXPECT_GE(middle, top) << "window " << index << " \"" << labels[k] << "\"";
        EXPECT_LE(middle, bottom) << "window " << index << " \"" << labels[k] << "\"";
      }
      EXPECT_EQ(found, 1) << "window " << index << " \"" << labels[k] << "\"";
    }
  }
}

TEST(DesignScreens, LabelsAndUnitsKeepClearOfEveryBoxAndInsideTheWindow) {
  start_designer();
  for (const design_window& window : design_windows) {
    const std::vector<screen_widget>& widgets = screen_widgets(window.index);
    for (const screen_widget& w : widgets) {
      for (const widget_box& text : {label_box(w), unit_box(w)}) {
        if (empty(text)) continue;
        EXPECT_GE(text.x1, 2) << window.name << ": " << describe(w);
        EXPECT_GE(text.y1, 0) << window.name << ": " << describe(w);
        EXPECT_LE(text.x2, window.width - 3) << window.name << ": " << describe(w);
        EXPECT_LE(text.y2, window.height - 1) << window.name << ": " << describe(w);
        for (const screen_widget& other : widgets) {
          const widget_box frame = frame_box(other);
          if (empty(frame)) continue;
          EXPECT_FALSE(overlap(text, frame, 2)) << window.name << ": the text of " << describe(w)
                                                << " runs into the box of " << describe(other);
        }
      }
    }
  }
}

// The file and the flight measure every position from the design's reference point, and the
// centre of gravity lies where Weight & Balance puts it from there: a heading that says where its
// positions are measured from names the reference.
TEST(DesignScreens, EveryHeadingOfPositionsNamesTheReferenceTheyAreMeasuredFrom) {
  start_designer();
  int headings = 0;
  for (const design_window& window : design_windows)
    for (const screen_widget& w : screen_widgets(window.index)) {
      if (w.kind != WIDGET_TEXT || !w.label || !std::strstr(w.label, " FROM ")) continue;
      headings++;
      EXPECT_NE(std::strstr(w.label, "REFERENCE"), nullptr) << window.name << ": " << w.label;
    }
  EXPECT_GE(headings, 9);
}

// Every design window of a new design of each type, open and painted: `look(window, pixels)`.
void look_at_every_window(const std::function<void(const design_window&, const plat_dc&)>& look) {
  for (int heli : {0, 1}) {
    new_design(heli);
    for (const design_window& window : design_windows) {
      if (window.heli != heli) continue;
      const plat_dc dc = open_and_paint(window);
      ASSERT_NE(dc.pixels, nullptr) << window.name;
      look(window, dc);
      handlemenu(501);
    }
  }
}

TEST(DesignScreens, ChoiceTextsStayInsideTheirBoxes) {
  look_at_every_window([](const design_window& window, const plat_dc& dc) {
    for (const screen_widget& w : screen_widgets(window.index)) {
      if (!(w.kind == WIDGET_CHOICE || (w.kind == WIDGET_SPECIAL && w.choice[0]))) continue;
      // From the end of the label's width through the box's frame: no text colour.
      const widget_box box = choice_box(w);
      int ink = 0;
      for (int y = w.y - 12; y <= w.y + 3; y++)
        for (int x = w.x + w.width; x <= box.x2 && x < dc.width; x++) ink += pixel(dc, x, y) == 12;
      EXPECT_EQ(ink, 0) << window.name << ": the choice at (" << w.x << ", " << w.y << ")";
    }
  });
}

TEST(DesignScreens, NoMarkCrossesTheDigitRowOfANumberBox) {
  look_at_every_window([](const design_window& window, const plat_dc& dc) {
    for (const screen_widget& w : screen_widgets(window.index)) {
      if (w.kind != WIDGET_FIELD || !w.number) continue;
      // Digits stand at x + 3 + 10 k, 5 pixels wide, rows y + 13 .. y + 21; between two of them
      // (clear of the decimal point) the box is black.
      int marks = 0;
      for (int k = 0; k + 1 < w.digits; k++)
        for (int dx : {8, 12})
          for (int y = w.y + 13; y <= w.y + 21; y++) marks += pixel(dc, w.x + 10 * k + dx, y) != 11;
      EXPECT_EQ(marks, 0) << window.name << ": " << describe(w);
    }
  });
}

TEST(DesignScreens, DrawingAScreenOfANewDesignChangesNothingInIt) {
  for (int heli : {0, 1}) {
    new_design(heli);
    for (const design_window& window : design_windows) {
      // The body windows' section editor keeps each section's top and bottom on the centre line
      // and within the drawing radius whenever it draws: its own rule, not a field's.
      if (window.heli != heli || find_body_window(window.index)) continue;
      std::vector<unsigned char> before(sizeof pln);
      std::memcpy(before.data(), &pln, sizeof pln);
      open_and_paint(window);
      MACIBM_invalwind(window.index);
      drain_messages();
      const auto* after = reinterpret_cast<const unsigned char*>(&pln);
      size_t first = sizeof pln;
      for (size_t k = 0; k < sizeof pln && first == sizeof pln; k++)
        if (after[k] != before[k]) first = k;
      EXPECT_EQ(first, sizeof pln) << window.name << (heli ? " (helicopter)" : "")
                                   << ": drawing changed the design at byte " << first;
      handlemenu(501);
      std::memcpy(&pln, before.data(), sizeof pln);
    }
  }
}

// Each design window, frame and all, lies inside the program window's client area: under its menu
// bar, so every menu stays within reach, and clear of its borders, so no edge of it is cut.
TEST(DesignScreens, EveryWindowFitsInsideTheProgramWindowUnderItsMenuBar) {
  for (int heli : {0, 1}) {
    new_design(heli);
    const plat_rect program = plat_client_rect(mnw.wind[0]);
    for (const design_window& window : design_windows) {
      if (window.heli != heli) continue;
      handlemenu(menu_item_of(window));
      const plat_rect outer = plat_window_rect(mnw.wind[window.index]);
      EXPECT_GE(outer.top, program.top) << window.name << " covers the menu bar";
      EXPECT_LE(outer.bottom, program.bottom) << window.name << " runs past the bottom";
      EXPECT_GE(outer.left, program.left) << window.name << " runs past the left";
      EXPECT_LE(outer.right, program.right) << window.name << " runs past the right";
      handlemenu(501);
    }
  }
}

TEST(DesignScreens, TheRotorSystemShowsAMastTiltItCannotHoldWithoutStoringIt) {
  new_design(1);
  pln.vertcant[0] = 0.0f;  // a tilt of 90 from vertical, set outside the windows: more than 2.1 digits show
  const design_window* rotor = find_design_window(43);
  ASSERT_NE(rotor, nullptr);
  open_and_paint(*rotor);
  EXPECT_FLOAT_EQ(pln.vertcant[0], 0.0f);
  // A click on the tenths digit's lower half takes 0.1 from the 9.9 shown.
  click_window(43, 168 + 15, 14 + 30);
  EXPECT_NEAR(pln.vertcant[0], 90.0f - 9.8f, 1e-4f);
  handlemenu(501);
}

}  // namespace
