// Message boxes and the file chooser of the platform layer, answered by script or queued input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat_box.h"
#include "plat_internal.h"
#include "plat_msg.h"
#include "plat_sys.h"
#include "test_support.h"

// Declared by hand, so the parameter types must match the definition or the program will not link.
// It has to stay outside the unnamed namespace, where it would name a different function.
bool plat_pattern_match(const std::string& patterns, const std::string& name);

namespace {

class PlatBoxes : public ::testing::Test {
 protected:
  std::string folder;
  // The position is the filter index used by the tests: 0 shows aircraft files, 1 shows
  // everything.
  const plat_file_filter filters[2] = {{"Aircraft (*.acf)", "*.acf"}, {"Any (*.*)", "*.*"}};

  // Headless mode is set before the platform starts. The folder then holds one subfolder, one file
  // that matches *.acf only if letter case is ignored, and one that does not match at all.
  void SetUp() override {
    plat_set_headless(true);
    ASSERT_TRUE(plat_init(true));
    folder = scratch_folder("chooser");
    std::filesystem::create_directories(folder + "Planes");
    write_file(folder + "Cub.ACF", "I\n35 version\n");
    write_file(folder + "notes.txt", "x");
  }
  void TearDown() override { plat_quit(); }

  // path goes in as the starting place and comes out as the choice. Without a filter argument the
  // aircraft filter applies; "acf" is the extension for names typed without one.
  bool choose(bool save, std::string& path, int* filter = nullptr) {
    int index = 0;
    return plat_file_dialog(save, save ? "Save As" : "Open", filters, 2, filter ? filter : &index, path, "acf");
  }
};

TEST_F(PlatBoxes, ScriptedAnswersComeInOrderAndTheLastBoxIsKept) {
  // The count runs on across boxes, so tests compare it with a value taken beforehand and not with
  // a fixed number.
  int before = plat_box_count();
  plat_script_box_answer(PLAT_ANSWER_NO);
  plat_script_box_answer(PLAT_ANSWER_YES);
  EXPECT_EQ(plat_message_box("Save changes to a first?", "Quorvane Alert Question", PLAT_BOX_YESNOCANCEL_QUESTION),
            PLAT_ANSWER_NO);
  EXPECT_EQ(plat_message_box("second", "t2", PLAT_BOX_YESNOCANCEL_QUESTION), PLAT_ANSWER_YES);
  EXPECT_EQ(plat_last_box_text(), "second");
  EXPECT_EQ(plat_last_box_title(), "t2");
  EXPECT_EQ(plat_box_count(), before + 2);
}

// With no scripted answer the result depends on the buttons: Cancel where there is one, No for
// yes/no, and OK for a plain notice. Null texts are accepted and recorded as empty.
TEST_F(PlatBoxes, HeadlessBoxesAnswerAsEscapeWould) {
  EXPECT_EQ(plat_message_box("i", "t", PLAT_BOX_OK_INFO), PLAT_ANSWER_OK);
  EXPECT_EQ(plat_message_box("q", "t", PLAT_BOX_YESNOCANCEL_QUESTION), PLAT_ANSWER_CANCEL);
  EXPECT_EQ(plat_message_box("q", "t", PLAT_BOX_YESNO_QUESTION), PLAT_ANSWER_NO);
  EXPECT_EQ(plat_message_box(nullptr, nullptr, PLAT_BOX_OK_INFO), PLAT_ANSWER_OK);
  EXPECT_EQ(plat_last_box_text(), "");
}

TEST_F(PlatBoxes, LongTextsWrapToTheWidthAndBreakAtNewLines) {
  std::string path = "/a/very/long/folder/name/that/does/not/fit/on/one/line/of/any/message/box/file.acf";
  auto lines = plat_wrap_text(PLAT_FONT_VARIABLE, "First line\n\nCannot open " + path, 150);
  // The first line, the empty one and at least two pieces of the rest, since the path alone is
  // wider than 150.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "First line");
  EXPECT_EQ(lines[1], "");
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(plat_text_width(PLAT_FONT_VARIABLE, l.c_str()), 150) << l;
    // The pieces are joined without separators, so the file name is found even if a break falls
    // inside it.
    joined += l;
  }
  EXPECT_NE(joined.find("file.acf"), std::string::npos);
}

// Semicolons separate alternatives, and *.* also takes names without a dot. Dots and blanks at the
// end of a name are passed over, so "End.acf. ." matches, but a blank inside the extension does
// not.
TEST(PlatPatterns, MatchIgnoresLetterCase) {
  const struct {
    const char* patterns;
    const char* name;
    bool match;
  } cases[] = {
      {"*.acf", "Cub.ACF", true},     {"*.acf", "cub.acf.bak", false}, {"*.*", "README", true},
      {"*.afl;*.flp", "f.FLP", true}, {"*.sit", "a.acf", false},       {"n?ca*.afl", "NACA0012.afl", true},
      {"*.acf", "End.acf ", true},    {"*.acf", "End.acf. .", true},   {"*.acf", "End.acfx ", false},
      {"*.acf", "End.ac f", false},   {"*.*", " ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(plat_pattern_match(c.patterns, c.name), c.match) << c.patterns << " " << c.name;
}

TEST_F(PlatBoxes, AScriptedNameIsTakenInTheStartingFolder) {
  plat_script_file_answer("Cub.ACF");
  // The starting path ends in a pattern instead of a file name; only its folder part is used to
  // complete the scripted name.
  std::string path = folder + "*.acf";
  int filter = 1;
  ASSERT_TRUE(choose(false, path, &filter));
  EXPECT_EQ(path, folder + "Cub.ACF");
  EXPECT_EQ(filter, 1);
}

TEST_F(PlatBoxes, AnEmptyScriptCancels) {
  // An empty answer counts as cancelling, and path must keep its old value.
  plat_script_file_answer("");
  std::string path = folder;
  EXPECT_FALSE(choose(false, path));
  EXPECT_EQ(path, folder);
}

TEST_F(PlatBoxes, OpenNeedsAnExistingFileFoundWhateverItsCase) {
  plat_script_file_answer(folder + "cub.acf");
  std::string path = folder;
  ASSERT_TRUE(choose(false, path));
  // The result carries the spelling on disk, not the one typed.
  EXPECT_EQ(path, folder + "Cub.ACF");
  int boxes = plat_box_count();
  plat_script_file_answer("missing.acf");
  EXPECT_FALSE(choose(false, path));
  // A missing file is reported in exactly one box, and the chooser then gives up without a choice.
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("missing.acf"), std::string::npos);
}

// A file past the system's whole-path limit exists, but cannot be opened: the message says so.
TEST_F(PlatBoxes, OpenSaysWhyAFileAtAVeryLongPathCannotBeOpened) {
  const std::string base = (std::filesystem::current_path() / "scratch" / "deep chooser").string();
  remove_deep(base);  // a tree this deep is more than the folder helpers can clear
  // The folder path is 4300 bytes long and "Deep.acf" adds 8, which gives the 4308 in the message.
  const std::string deep = make_deep_folder(scratch_folder("deep chooser"), 4300);
  write_deep_file(deep + "Deep.acf", "I\n35 version\n");
  // Shows that the file is really there, so the refusal below is about the length of the path and
  // not a missing file.
  ASSERT_EQ(read_deep_file(deep + "Deep.acf"), "I\n35 version\n");
  const int boxes = plat_box_count();
  plat_script_file_answer(deep + "Deep.acf");
  std::string path = folder;
  EXPECT_FALSE(choose(false, path));
  EXPECT_EQ(plat_box_count(), boxes + 1);
  const std::string text = plat_last_box_text();
  // rfind with position 0 can match only at the start, so the result 0 means that the message
  // begins with this text.
  EXPECT_EQ(text.rfind("This file cannot be opened: its path is 4308 bytes long, and the system takes paths of at "
                       "most 4095 bytes.",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find(deep + "Deep.acf"), std::string::npos);
  EXPECT_EQ(path, folder);
  // Cleared here too, as the ordinary folder helpers could not remove it.
  remove_deep(base);
}

TEST_F(PlatBoxes, SaveAddsTheExtensionAndAsksBeforeReplacing) {
  std::string path = folder + "Untitled.acf";
  plat_script_file_answer("New");
  ASSERT_TRUE(choose(true, path));
  EXPECT_EQ(path, folder + "New.acf");

  write_file(folder + "Old.acf", "x");
  plat_script_file_answer("Old");
  // Answers the replace question that the chooser asks about Old.acf. No makes the whole choice
  // fail, while Yes further down lets it through.
  plat_script_box_answer(PLAT_ANSWER_NO);
  path = folder;
  EXPECT_FALSE(choose(true, path));
  EXPECT_EQ(plat_last_box_text(), "Old.acf already exists. Do you want to replace it?");

  plat_script_file_answer("Old");
  plat_script_box_answer(PLAT_ANSWER_YES);
  path = folder;
  ASSERT_TRUE(choose(true, path));
  EXPECT_EQ(path, folder + "Old.acf");
}

// Blanks at the ends of a name belong to it: Open finds such files, Save As writes the name as typed.
TEST_F(PlatBoxes, BlanksAtTheEndsOfANameAreKept) {
  // The blank is the only thing that sets these names apart from "lead.acf" and "trail.acf", so
  // trimming would make the lookups below fail or hit the wrong name.
  write_file(folder + " lead.acf", "x");
  write_file(folder + "trail.acf ", "x");
  write_file(folder + "blank.acf", "x");
  const struct {
    bool save;
    const char* typed;
    const char* chosen;  // nullptr: refused with a message
    bool asked;          // the replace question came
  } cases[] = {
      {false, " lead.acf", " lead.acf", false},   {false, "trail.acf ", "trail.acf ", false},
      {false, "lead.acf", nullptr, false},        {false, " Cub.acf", nullptr, false},
      {true, "blank.acf ", "blank.acf ", false},  {true, " blank.acf", " blank.acf", false},
      {true, " lead.acf", " lead.acf", true},     {true, "  new", "  new.acf", false},
  };
  for (const auto& c : cases) {
    const int boxes = plat_box_count();
    // Queued only when a question is expected; an unused answer would stay in the queue and be
    // taken by a later box.
    if (c.asked) plat_script_box_answer(PLAT_ANSWER_YES);
    plat_script_file_answer(c.typed);
    std::string path = folder;
    EXPECT_EQ(choose(c.save, path), c.chosen != nullptr) << "[" << c.typed << "]";
    EXPECT_EQ(path, c.chosen ? folder + c.chosen : folder) << "[" << c.typed << "]";
    // One box appears either for the replace question or for the refusal, and none otherwise.
    EXPECT_EQ(plat_box_count(), boxes + (c.asked || !c.chosen ? 1 : 0)) << "[" << c.typed << "]";
    if (!c.chosen) {
      EXPECT_NE(plat_last_box_text().find(std::string(c.typed) + " was not found"), std::string::npos)
          << plat_last_box_text();
    }
  }
  // A name chosen from the list is taken whole too.
  int any = 1;
  // The keys are queued before the chooser opens, which then reads them. The third row is "
  // lead.acf", as its blank sorts ahead of the other names.
  for (int row = 0; row < 3; ++row) plat_inject_key(VK_DOWN, false);  // past ".." and "Planes"
  plat_inject_key(VK_RETURN, false);
  std::string path = folder;
  ASSERT_TRUE(choose(false, path, &any));
  EXPECT_EQ(path, folder + " lead.acf");
}

// Whatever Save As writes under a type's extension is in that type's Open list: alone in its
// folder, it is the row after "..".
TEST_F(PlatBoxes, EveryFileSaveAsWritesUnderTheExtensionIsInTheOpenList) {
  for (const char* typed : {"End.acf ", "End.acf  ", "End.acf.", "End.acf. ", ".acf", ".End.acf", "End.ACF", "End"}) {
    SCOPED_TRACE(std::string("[") + typed + "]");
    // The folder has to be empty in every round, or the saved file would not be the second row.
    const std::string alone = scratch_folder("chooser one file");
    plat_script_file_answer(typed);
    std::string saved = alone;
    ASSERT_TRUE(choose(true, saved));
    // The chooser only returns a name, so the file must be created here before Open can list it.
    write_file(saved, "I\n35 version\n");
    // The first Down reaches ".." and the second the saved file.
    plat_inject_key(VK_DOWN, false);
    plat_inject_key(VK_DOWN, false);
    plat_inject_key(VK_RETURN, false);
    std::string opened = alone;
    EXPECT_TRUE(choose(false, opened));
    EXPECT_EQ(opened, saved);
  }
}

TEST_F(PlatBoxes, TypedKeysDriveTheChooserAndNameAFolderToEnterIt) {
  // The second argument of plat_inject_key gives the capital letter, so only P is sent with it.
  // Return on the name of a folder enters that folder, and the next keys start a new name there.
  write_file(folder + "Planes/Jet.acf", "x");
  for (unsigned key : {unsigned('P'), unsigned('L'), unsigned('A'), unsigned('N'), unsigned('E'), unsigned('S')})
    plat_inject_key(key, key == 'P');
  plat_inject_key(VK_RETURN, false);
  // X is typed and removed again with Backspace, which must leave "J" for the rest of the name.
  for (unsigned key : {unsigned('J'), unsigned('X'), unsigned(VK_BACK), unsigned('E'), unsigned('T'),
                       unsigned(VK_OEM_PERIOD), unsigned('A'), unsigned('C'), unsigned('F')})
    plat_inject_key(key, key == 'J');
  plat_inject_key(VK_RETURN, false);
  std::string path = folder;
  ASSERT_TRUE(choose(false, path));
  EXPECT_EQ(path, folder + "Planes/Jet.acf");
  // Escape cancels and leaves the path as it was.
  plat_inject_key(VK_ESCAPE, false);
  std::string kept = folder;
  EXPECT_FALSE(choose(false, kept));
  EXPECT_EQ(kept, folder);
}

// The first key replaces the whole of "Untitled.acf", extension included, so .acf has to be added
// again to the typed "later".
TEST_F(PlatBoxes, TheOfferedNameIsSelectedSoTypingReplacesIt) {
  for (unsigned key : {unsigned('L'), unsigned('A'), unsigned('T'), unsigned('E'), unsigned('R')})
    plat_inject_key(key, false);
  plat_inject_key(VK_RETURN, false);
  std::string path = folder + "Untitled.acf";
  ASSERT_TRUE(choose(true, path));
  EXPECT_EQ(path, folder + "later.acf");
}

TEST_F(PlatBoxes, CtrlAHomeAndEndInTheNameBox) {
  // The name goes from the offered one to "x", then "y" after Ctrl+A, "zy" after Home and Z, and
  // "zyw" after End and W. The extension is added on Return.
  plat_inject_key('X', false);
  plat_inject_key('A', false, false, true);  // Ctrl+A selects "x" again
  plat_inject_key('Y', false);
  plat_inject_key(VK_HOME, false);
  plat_inject_key('Z', false);
  plat_inject_key(VK_END, false);
  plat_inject_key('W', false);
  plat_inject_key(VK_RETURN, false);
  std::string path = folder + "Untitled.acf";
  ASSERT_TRUE(choose(true, path));
  EXPECT_EQ(path, folder + "zyw.acf");
}

TEST(PlatFolderLine, FoldersUnderHomeShowAsTilde) {
  const char* old = std::getenv("HOME");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv.
  const std::string kept = old ? old : "";
  setenv("HOME", "/home/pilot", 1);
  EXPECT_EQ(plat_folder_for_display("/home/pilot/Flights/"), "~/Flights/");
  EXPECT_EQ(plat_folder_for_display("/home/pilot/"), "~/");
  // Begins with the same letters as the home folder but is a different one, so the comparison must
  // end at a slash.
  EXPECT_EQ(plat_folder_for_display("/home/pilots/"), "/home/pilots/");
  EXPECT_EQ(plat_folder_for_display("/tmp/"), "/tmp/");
  // A variable that was not set before is removed again instead of being left empty.
  if (old) setenv("HOME", kept.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(PlatBoxes, TheWorkingFolderNeverChanges) {
  auto before = std::filesystem::current_path();
  // This answer names a folder, so it leads to no file and both calls below end without a choice.
  plat_script_file_answer("Planes");
  plat_script_file_answer("");
  std::string path = folder;
  EXPECT_FALSE(choose(false, path));
  EXPECT_FALSE(choose(false, path));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
