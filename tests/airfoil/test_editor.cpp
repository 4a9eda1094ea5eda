// The editor as a user drives it: fields change the curves on the plot, the scan line reads them
// out, files are saved and opened through the dialogs, and no command loses an unsaved part.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "HL_FILE_afl.h"
#include "HL_GRAPH.h"
#include "HL_MNW.h"
#include "foil_files.h"
#include "foil_model.h"
#include "plat_box.h"
#include "plat_msg.h"
#include "plat_window.h"
#include "shell.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class Editor : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    std::snprintf(bitmap_folder, sizeof bitmap_folder, "%s/bitmaps/Foilsmith/", SUITE_DIR);
    folder = scratch_folder("editor");
    msc.view = VIEW_ALPHA;
    msc.mx = msc.my = 0;
    switchmode(AIRFOIL_DEVICE);
    reset_to_default();
    MACIBM_invalwind(0);
    drain_messages();
  }
  static intptr_t at(int x, int y) { return static_cast<intptr_t>((y << 16) | x); }
  static void click(int x, int y) {
    plat_send_message(mnw.wind[0], MSG_LBUTTONDOWN, 0, at(x, y));
    plat_send_message(mnw.wind[0], MSG_LBUTTONUP, 0, at(x, y));
  }
  static void move(int x, int y) {
    plat_send_message(mnw.wind[0], MSG_MOUSEMOVE, 0, at(x, y));
    lineup(0);
  }
  static int pixel(int x, int y) {
    const plat_dc dc = plat_get_dc(mnw.wind[0]);
    return dc.pixels[y * dc.pitch + x];
  }
  // The screen row of a plotted value.
  static int plot_row(float v) { return 220 - static_cast<int>(std::trunc(200 * v)); }
  // Saves through Save As into `name` of the scratch folder, answering Yes if asked to overwrite.
  std::string save_as(const char* name) {
    const std::string path = folder + name;
    if (fs::exists(path)) plat_script_box_answer(PLAT_ANSWER_YES);
    plat_script_file_answer(path);
    handlemenu(CMD_SAVE_AS);
    return path;
  }
  std::string folder;
};

TEST_F(Editor, StartsUntitledInAirfoilModeWithTheDefaults) {
  EXPECT_EQ(msc.device, AIRFOIL_DEVICE);
  EXPECT_EQ(msc.haveaname, 0);
  EXPECT_EQ(msc.devicemod, 0);
  EXPECT_STREQ(msc.C_openfile, "Untitled Airfoil.afl");
  EXPECT_NE(std::string(msc.path_name).find("airfoils/Untitled Airfoil.afl"), std::string::npos);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.6f);
  // The lift curve is drawn: at 10 degrees (column 300) cl = 0.25 + 1.02.
  EXPECT_NEAR(cl[370], 1.27f, 1e-5f);
  EXPECT_EQ(pixel(PLOT_X + 300, plot_row(cl[370] * 0.5f)), 12);
}

TEST_F(Editor, MaximumLiftFieldMovesThePlottedPeakAndTheSavedFileCarriesIt) {
  const int peak = 270 + 149;  // 14.9 degrees, just below the stall
  const int column = peak - 70;
  const float old_peak = cl[peak];
  EXPECT_NEAR(old_peak, 1.6f, 0.01f);
  EXPECT_EQ(pixel(PLOT_X + column, plot_row(old_peak * 0.5f)), 12);
  // Lstall's second digit (tenths), lower half: 1.6 becomes 1.5.
  click(192 + 10 + 5, 85 + 30);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.5f);
  EXPECT_EQ(msc.devicemod, 1);
  EXPECT_NEAR(cl[peak], 1.5f, 0.01f);
  EXPECT_EQ(pixel(PLOT_X + column, plot_row(cl[peak] * 0.5f)), 12);
  EXPECT_EQ(pixel(PLOT_X + column, plot_row(old_peak * 0.5f)), 11);

  const std::string path = save_as("edited.afl");
  EXPECT_EQ(msc.haveaname, 1);
  EXPECT_STREQ(msc.C_openfile, "edited.afl");
  EXPECT_EQ(msc.devicemod, 1);  // saving leaves the changed flag as it was
  airfoil_file_tables t;
  ASSERT_EQ(read_airfoil_tables(path.c_str(), t).code, AFL_READ_OK);
  EXPECT_FLOAT_EQ(t.almax, 15.0f);
  for (int k = 0; k < FOIL_LIFT_ROWS; k++) {
    EXPECT_NEAR(t.cl_pos[k], cl[270 + 100 + k], 1e-5f) << k;
    EXPECT_NEAR(t.cl_neg[k], cl[270 - 100 - k], 1e-5f) << k;
  }
  for (int k = 0; k < FOIL_DRAG_ROWS; k++) {
    EXPECT_NEAR(t.cd_pos[k], cd[270 + k], 1e-5f) << k;
    EXPECT_NEAR(t.cd_neg[k], cd[270 - k], 1e-5f) << k;
  }
  EXPECT_NEAR(t.cl_pos[149 - 100], 1.5f, 0.01f);
  // Save again under its name: no dialog.
  afl.Lstall = 1.7f;
  handlemenu(CMD_SAVE);
  ASSERT_EQ(read_airfoil_tables(path.c_str(), t).code, AFL_READ_OK);
  EXPECT_NEAR(t.cl_pos[149 - 100], 1.7f, 0.01f);
}

TEST_F(Editor, ScanLineFollowsTheMouseInsideThePlotOnly) {
  move(PLOT_X + 300, 200);
  EXPECT_EQ(scan_column(), 300);
  EXPECT_EQ(pixel(PLOT_X + 300, 30), 33);
  move(PLOT_X + 120, 200);
  EXPECT_EQ(scan_column(), 120);
  EXPECT_EQ(pixel(PLOT_X + 300, 30), 11);  // the old line is erased
  move(700, 200);                          // outside: the line stays
  EXPECT_EQ(scan_column(), 120);
  EXPECT_EQ(pixel(PLOT_X + 120, 30), 33);
}

TEST_F(Editor, LiftViewKeepsEveryColumnOnThePlotWhateverTheStallAngles) {
  handlemenu(VIEW_LIFT);
  EXPECT_EQ(msc.view, VIEW_LIFT);
  // Stall angles the fields allow but the tables do not hold: nothing is read or drawn outside.
  const float cases[][2] = {{-15, 15}, {30, 40}, {-40, -30}, {-99.999f, 99.999f}};
  for (const auto& c : cases) {
    afl.almin = c[0];
    afl.almax = c[1];
    MACIBM_invalwind(0);
    for (int x = 0; x <= PLOT_COLUMNS; x += 10) plotelement(x, 4, 1);
  }
  handlemenu(VIEW_ALPHA);
  EXPECT_EQ(msc.view, VIEW_ALPHA);
}

TEST_F(Editor, AFieldThatWouldDivideByZeroKeepsTheCurvesFiniteAndIsNotSaved) {
  // clM 0.102 down to 0.002 and then to 0 through the field's digits.
  afl.clM = 0.0001f;
  click(70 + 40 + 5, 85 + 30);  // last digit, lower half
  EXPECT_FLOAT_EQ(afl.clM, 0.0f);
  for (int i = 0; i < FOIL_TABLE_SIZE; i++) ASSERT_TRUE(std::isfinite(cl[i]) && std::isfinite(cd[i])) << i;
  const std::string path = folder + "zero slope.afl";
  plat_script_file_answer(path);
  const int boxes = plat_box_count();
  handlemenu(CMD_SAVE_AS);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(msc.haveaname, 0);
}

TEST_F(Editor, SwitchingToTheFlapAndBackKeepsBothParts) {
  afl.Lstall = 1.45f;
  msc.devicemod = 1;
  const std::string airfoil = folder + "wing.afl";
  plat_script_box_answer(PLAT_ANSWER_YES);  // save changes first?
  plat_script_file_answer(airfoil);
  handlemenu(CMD_FLAP);
  EXPECT_EQ(msc.device, FLAP_DEVICE);
  EXPECT_STREQ(msc.C_openfile, "Untitled Flap.flp");
  EXPECT_EQ(msc.devicemod, 0);
  // The flap panel: lco1's first digit, upper half: 2 becomes 3.
  click(9 + 5, 85 + 5);
  EXPECT_FLOAT_EQ(flp.lco1, 3.0f);
  EXPECT_NEAR(cl[400], 3.0f + 0.0f - 0.6f, 1e-5f);
  const std::string flap = folder + "flap.flp";
  plat_script_box_answer(PLAT_ANSWER_YES);
  plat_script_file_answer(flap);
  handlemenu(CMD_AIRFOIL);
  EXPECT_EQ(msc.device, AIRFOIL_DEVICE);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.6f);  // a new untitled airfoil

  // Both come back from their files, each in its own mode.
  plat_script_file_answer(flap);
  handlemenu(CMD_OPEN);
  EXPECT_EQ(msc.device, FLAP_DEVICE);
  EXPECT_FLOAT_EQ(flp.lco1, 3.0f);
  EXPECT_STREQ(msc.C_openfile, "flap.flp");
  EXPECT_EQ(msc.haveaname, 1);
  plat_script_file_answer(airfoil);
  handlemenu(CMD_OPEN);
  EXPECT_EQ(msc.device, AIRFOIL_DEVICE);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.45f);
  flap_file_tables f;
  EXPECT_EQ(read_flap_tables(flap.c_str(), f).code, AFL_READ_OK);
}

TEST_F(Editor, CancellingTheQuestionOrTheSaveDialogKeepsThePart) {
  afl.Lstall = 1.45f;
  msc.devicemod = 1;
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  handlemenu(CMD_NEW);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.45f);
  plat_script_box_answer(PLAT_ANSWER_YES);
  plat_script_file_answer("");  // the Save dialog cancelled
  handlemenu(CMD_FLAP);
  EXPECT_EQ(msc.device, AIRFOIL_DEVICE);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.45f);
  plat_script_box_answer(PLAT_ANSWER_NO);
  handlemenu(CMD_NEW);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.6f);
  EXPECT_EQ(msc.devicemod, 0);
}

TEST_F(Editor, AnyClickMarksThePartChanged) {
  click(700, 500);
  EXPECT_EQ(msc.devicemod, 1);
}

TEST_F(Editor, ExitWithUnsavedChangesAsks) {
  msc.devicemod = 1;
  plat_script_box_answer(PLAT_ANSWER_CANCEL);
  handlemenu(CMD_EXIT);  // still here
  EXPECT_EQ(plat_last_box_text(), "Save changes to Untitled Airfoil.afl first?");
  EXPECT_EQ(msc.devicemod, 1);
  EXPECT_EXIT(
      {
        plat_script_box_answer(PLAT_ANSWER_NO);
        handlemenu(CMD_EXIT);
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(Editor, AFailedSaveKeepsTheOldFileAndThePartAndTheCommandIsNotCarriedOut) {
  const std::string path = save_as("kept.afl");
  const std::string old_text = read_file(path);
  ASSERT_FALSE(old_text.empty());
  afl.Lstall = 1.3f;
  msc.devicemod = 1;
  fs::permissions(path, fs::perms::owner_read);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Yes to the question on Exit: the save fails, so the program stays with the part.
  plat_script_box_answer(PLAT_ANSWER_YES);
  const int boxes = plat_box_count();
  handlemenu(CMD_EXIT);
  EXPECT_GT(plat_box_count(), boxes + 1);  // the question and the could-not-save message
  EXPECT_FLOAT_EQ(afl.Lstall, 1.3f);
  EXPECT_EQ(msc.devicemod, 1);
  // Save alone fails the same way.
  handlemenu(CMD_SAVE);
  fs::permissions(folder, fs::perms::owner_all);
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_EQ(read_file(path), old_text);
  EXPECT_STREQ(msc.C_openfile, "kept.afl");
}

TEST_F(Editor, AnUnreadableFileIsRefusedAndThePartStays) {
  const std::string path = folder + "broken.afl";
  write_file(path, "I\n363 version\n9999 device type code\n");
  afl.Lstall = 1.45f;
  plat_script_file_answer(path);
  handlemenu(CMD_OPEN);
  EXPECT_FLOAT_EQ(afl.Lstall, 1.45f);
  EXPECT_STREQ(msc.C_openfile, "Untitled Airfoil.afl");
  EXPECT_EQ(plat_last_box_text().find("This does not appear to be a valid file type for Foilsmith!"), 0u);
}

TEST_F(Editor, TheSampleAirfoilOpensAndPlots) {
  plat_script_file_answer(std::string(SUITE_DIR) + "/airfoils/NACA 2412 (popular).afl");
  handlemenu(CMD_OPEN);
  EXPECT_STREQ(msc.C_openfile, "NACA 2412 (popular).afl");
  EXPECT_EQ(msc.haveaname, 1);
  // Lift at 0 degrees (column 200) is the airfoil's clB.
  EXPECT_NEAR(cl[270], afl.clB, 1e-6f);
  EXPECT_EQ(pixel(PLOT_X + 200, plot_row(cl[270] * 0.5f)), 12);
}

// From a program folder whose path is longer than a window title, the airfoils of its own folder
// open and a part is saved there, each keeping its whole path.
TEST_F(Editor, OpensAndSavesFromAProgramFolderWithALongPath) {
  const std::string kept_app_path = app_path;
  struct restore {
    const std::string& path;
    ~restore() { std::snprintf(app_path, sizeof app_path, "%s", path.c_str()); }
  } restored{kept_app_path};
  const std::string program = long_program_folder("foilsmith long program folder", 500);
  ASSERT_EQ(program.size(), 500u);
  std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
  reset_to_default();
  EXPECT_EQ(std::string(msc.path_name), program + "airfoils/Untitled Airfoil.afl");

  const std::string sample = program + "airfoils/NACA 2412 (popular).afl";
  plat_script_file_answer(sample);
  handlemenu(CMD_OPEN);
  EXPECT_STREQ(msc.C_openfile, "NACA 2412 (popular).afl");
  EXPECT_EQ(std::string(msc.path_name), sample);
  EXPECT_EQ(msc.haveaname, 1);

  afl.Lstall = 1.45f;
  const std::string mine = program + "mine.afl";
  plat_script_file_answer(mine);
  handlemenu(CMD_SAVE_AS);
  EXPECT_EQ(std::string(msc.path_name), mine);
  airfoil_file_tables t;
  EXPECT_EQ(read_airfoil_tables(mine.c_str(), t).code, AFL_READ_OK);
}

}  // namespace
