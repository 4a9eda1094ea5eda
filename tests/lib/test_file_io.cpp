// The container convention: headers, value readers, line ends, byte orders, the failure paths,
// safe saving, paths and the file dialogs.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "HL_TYPES_mnw.h"
#include "plat_box.h"
#include "plat_sys.h"
#include "test_support.h"

namespace {

// A death test's child runs in the same working folder: its fatal texts go to stderr only, not
// into the log the other tests read.
void quiet_log() { err.close(); }

// Gives each test a scratch folder and clears the global input and output streams afterwards.
// Tests put() a file with exact bytes, open it with inf_open and read values in file order, or
// save through ouf_open and ouf_close and compare the bytes on disk.
class FileIo : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("file_io");
  }
  void TearDown() override {
    if (inf.is_open()) inf.close();
    // Drops a save that a failed test left half written, so the next test's ouf_open starts with
    // nothing pending.
    ouf_abandon();
  }
  std::string put(const std::string& name, const std::string& bytes) {
    write_file(dir + name, bytes);
    return dir + name;
  }
  std::string dir;
};

// Builds the expected bytes by shifting, so the result doesn't depend on the byte order of the
// machine running the test. For example, 3 becomes 03 00 00 00.
std::string le32(uint32_t v) {
  std::string s;
  for (int k = 0; k < 4; k++) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
  return s;
}
std::string be32(uint32_t v) {
  std::string s = le32(v);
  return std::string(s.rbegin(), s.rend());
}
// Copies the float's bytes with memcpy, since reading it through a pointer of another type would
// be undefined behaviour.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// An 'A' marker opens a text file just as 'I' does, and the bare carriage return after it sets
// x_eln, the line end that later reads look for.
TEST_F(FileIo, OtherPlatformMarkerWithCarriageReturns) {
  std::string f = put("a.txt", "A\r35 version\r12 label\r");
  ASSERT_EQ(inf_open(f.c_str(), 307, 35, 0), 1);
  EXPECT_EQ(x_eln, '\r');
  EXPECT_EQ(inf_is_bin, 0);
  EXPECT_EQ(intscan(f.c_str()), 12);
}

TEST_F(FileIo, AllLineEndsReadAlike) {
  for (std::string eol : {"\n", "\r", "\r\n"}) {
    std::string text = "I" + eol + "1380 version" + eol + "12 first" + eol + "-2.5 second" + eol + "1 flag" + eol +
                       "0 flag" + eol + "Name here" + eol + "7 8 nine" + eol + eol + "42 after blank" + eol;
    std::string f = put("eol.txt", text);
    ASSERT_EQ(inf_open(f.c_str(), 301, 1380, 0), 1);
    // With "\r\n" the line end is taken to be '\n', so the '\r' before it is left over on each
    // line. The string checks below make sure that it does not end up in the text.
    EXPECT_EQ(x_eln, eol == "\r" ? '\r' : '\n');
    EXPECT_EQ(intscan("t"), 12);
    EXPECT_EQ(fltscan("t"), -2.5f);
    EXPECT_EQ(bolscan("t"), 1);
    EXPECT_EQ(bolscan("t"), 0);
    char name[40];
    stringscan(name, "t", 40);
    EXPECT_STREQ(name, "Name here");
    EXPECT_EQ(intscanNOSN("t"), 7);
    EXPECT_EQ(intscanNOSN("t"), 8);
    stringscan(name, "t", 40);
    // intscanNOSN stops right behind the 8, so the blank before "nine" belongs to the string.
    EXPECT_STREQ(name, " nine");
    rln("t");
    EXPECT_EQ(intscan("t"), 42);  // number reading skips a blank line
  }
}

TEST_F(FileIo, BinaryInBothByteOrders) {
  // The marker alone tells the byte order: 'i' for little-endian and 'a' for big-endian. Both
  // files hold the same four values, so only rev_inf_bin may differ between the two cases.
  struct {
    char marker;
    std::string (*order)(uint32_t);
    int reversed;
  } cases[] = {{'i', le32, 0}, {'a', be32, 1}};
  for (const auto& c : cases) {
    // The first integer is the version that inf_open checks and consumes; the reads below begin at
    // the -5.
    std::string bytes = std::string(1, c.marker) + c.order(3) + c.order(static_cast<uint32_t>(-5)) +
                        c.order(bits(2.5f)) + c.order(1);
    std::string f = put("b.bin", bytes);
    ASSERT_EQ(inf_open(f.c_str(), 308, 3, 0), 1) << c.marker;
    EXPECT_EQ(inf_is_bin, 1);
    EXPECT_EQ(rev_inf_bin, c.reversed);
    EXPECT_EQ(intscan("b"), -5);
    EXPECT_EQ(fltscanNOSN("b"), 2.5f);
    char untouched[8] = "keep";
    stringscan(untouched, "b", 8);  // nothing in binary files
    EXPECT_STREQ(untouched, "keep");
    EXPECT_EQ(bolscan("b"), 1);
  }
}

// Every head inf_open refuses, and what the diagnosis beside it says of it.
TEST_F(FileIo, OpenRefusesQuietlyAndTheHeadIsDiagnosedAsItWasRead) {
  using namespace std::string_literals;
  using fault = file_head_fault;
  // Version 1380 or 35 is what the caller asks for, and the bytes are what it finds. Literals with
  // embedded zero bytes need the s suffix, because a conversion from a plain literal would stop at
  // the first zero.
  struct {
    std::string bytes;
    int ftype, version;
    fault why;
  } cases[] = {
      {"I\n-1 version\nz\n", 307, 1380, fault::other_version},  // invalidated preferences
      {"I\nxx version\n", 307, 1380, fault::no_version},          // no number on the version line
      {"X\n35 version\n", 306, 35, fault::no_marker},
      {"", 306, 35, fault::empty},
      {"\xEF\xBB\xBF", 306, 35, fault::empty},                    // a signature alone
      {"I", 306, 35, fault::no_marker},                           // cut after the marker
      {"I 35 version\n", 306, 35, fault::no_marker},              // no line end after the marker
      {"I\n36 version\n", 306, 35, fault::other_version},         // not asked to alert
      {"\xEF\xBB\xBFI\r\n36 version\r\n", 306, 35, fault::other_version},
      {"I\n35 version", 306, 35, fault::cut_short},                // no line end after the version
      {"x\x01\0\0\0"s, 308, 1, fault::no_marker},
      {"i\x01\0"s, 308, 1, fault::cut_short},
      {"i\x02\0\0\0"s, 308, 1, fault::other_version},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string f = put("bad.txt", c.bytes);
    // The open and the diagnosis examine the same file separately. Checking them side by side
    // keeps them from drifting apart, so that a file refused by one is not called good by the
    // other.
    EXPECT_EQ(inf_open(f.c_str(), c.ftype, c.version, 0), 0);
    const file_head head = examine_file_head(f.c_str(), c.ftype, c.version);
    EXPECT_EQ(head.fault, c.why);
    // rfind with position 0 can match only at the very start, so this asks whether the bytes begin
    // with the signature.
    EXPECT_EQ(head.byte_order_mark, c.bytes.rfind("\xEF\xBB\xBF", 0) == 0);
    if (c.why == fault::other_version) {
      EXPECT_NE(head.version, c.version);
    }
  }
  // Even with the last argument set to 1, a missing file just returns 0. Ending the program is for
  // a wrong version, as WrongVersionEndsTheProgramWhenAsked shows.
  EXPECT_EQ(inf_open((dir + "missing.txt").c_str(), 307, 1, 1), 0);
  const file_head missing = examine_file_head((dir + "missing.txt").c_str(), 307, 1);
  EXPECT_EQ(missing.fault, fault::unreadable);
  EXPECT_EQ(missing.why, INPUT_FILE_MISSING);
  // The opposite check: a signature, carriage returns and the right version must pass both the
  // diagnosis and the open.
  const std::string good = put("good.txt", "\xEF\xBB\xBFI\r7 version\r3 v\r");
  EXPECT_EQ(examine_file_head(good.c_str(), 307, 7).fault, fault::none);
  EXPECT_EQ(inf_open(good.c_str(), 307, 7, 0), 1);
}

TEST_F(FileIo, TextWithAnEditorSignature) {
  std::string f = put("bom.txt", "\xEF\xBB\xBFI\r\n7 version\r\n3 v\r\n");
  ASSERT_EQ(inf_open(f.c_str(), 307, 7, 0), 1);
  EXPECT_EQ(intscan("bom"), 3);
}

TEST_F(FileIo, FindsFilesWhateverTheirCase) {
  // The name on disk and the name asked for differ in case in both the stem and the extension, so
  // on a case-sensitive file system a plain open would miss it.
  std::string real = put("MixedCase.TXT", "I\n5 version\n9 v\n");
  std::string asked = dir + "mixedcase.txt";
  ASSERT_EQ(inf_open(asked.c_str(), 307, 5, 0), 1);
  EXPECT_EQ(intscan("m"), 9);
}

TEST_F(FileIo, WrongVersionEndsTheProgramWhenAsked) {
  std::string f = put("v.txt", "I\n34 version\n");
  // EXPECT_EXIT runs the statement in a child process, so closing the log and ending the program
  // leave this process untouched.
  EXPECT_EXIT((quiet_log(), inf_open(f.c_str(), 306, 35, 1)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "wrong version for this version of Aviotra");
}

TEST_F(FileIo, NoSkipFormLeavesTheLabel) {
  std::string f = put("n.txt", "I\n1 version\n12 label\n13 next\n");
  ASSERT_EQ(inf_open(f.c_str(), 307, 1, 0), 1);
  EXPECT_EQ(intscanNOSN("n"), 12);
  char rest[20];
  stringscan(rest, "n", 20);
  // The unread label keeps its leading blank, and the intscan after it has to find 13 on the next
  // line.
  EXPECT_STREQ(rest, " label");
  EXPECT_EQ(intscan("n"), 13);
}

TEST_F(FileIo, StringScanKeepsDimMinusTwo) {
  struct {
    // A buffer of dim characters keeps at most dim - 2 of them: with 40, a line of 38 survives
    // whole and one of 39 loses its last letter. With dim 2 nothing is kept, yet the rest of the
    // line must still be consumed.
    int length, dim, kept;
  } cases[] = {{45, 40, 38}, {38, 40, 38}, {39, 40, 38}, {0, 40, 0}, {5, 2, 0}};
  for (const auto& c : cases) {
    std::string line;
    for (int k = 0; k < c.length; k++) line.push_back(static_cast<char>('a' + k % 26));
    std::string f = put("s.txt", "I\n1 version\n" + line + "\r\n7\n");
    ASSERT_EQ(inf_open(f.c_str(), 307, 1, 0), 1);
    char buf[64];
    // The buffer is larger than any dim in the table and filled with '#', so a write one place
    // past the stated size would show at buf[dim].
    std::memset(buf, '#', sizeof buf);
    stringscan(buf, "s", c.dim);
    EXPECT_EQ(std::string(buf), line.substr(0, c.kept)) << c.length << " " << c.dim;
    EXPECT_EQ(buf[c.dim], '#');  // nothing written past the buffer
    EXPECT_EQ(intscan("s"), 7);
  }
}

TEST_F(FileIo, ReadingFailuresAreFatalWithTheReaderName) {
  // Each body makes another reader give up. The integer is past the range of int and 1e999 past
  // that of a float. The lone "12" reads well as a number, but there is no line end to skip to, so
  // the failure is reported by "rln middle" and not by intscan.
  struct {
    const char* body;
    int which;  // 0 intscan, 1 fltscan, 2 stringscan, 3 intscanNOSN
    const char* reader;
  } cases[] = {
      {"abc\n", 0, "intscan"},
      {"99999999999 huge\n", 0, "intscan"},
      {"1e999 huge\n", 1, "fltscan"},
      {"12", 0, "rln middle"},
      {"", 2, "stringscan"},
      {"\x01\x02", 3, "intscanNOSN"},
  };
  for (const auto& c : cases) {
    std::string f = put("f.txt", std::string("I\n1 version\n") + c.body);
    auto read = [&] {
      // If the open fails, the lambda simply returns, and the death test then fails because the
      // child did not exit.
      if (inf_open(f.c_str(), 307, 1, 0) != 1) return;
      char buf[10];
      switch (c.which) {
        case 0: intscan("my file"); break;
        case 1: fltscan("my file"); break;
        case 2: stringscan(buf, "my file", 10); break;
        default: intscanNOSN("my file"); break;
      }
    };
    EXPECT_EXIT((quiet_log(), read()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
                std::string("File-scanning error!\n") + c.reader + "\nfile:\nmy file")
        << c.reader;
  }
}

TEST_F(FileIo, SoftReadingKeepsTheFirstFailure) {
  // One good line, one that is no number, and another good line that must not be read once the
  // failure has been recorded.
  std::string f = put("soft.txt", "I\n1 version\n5 ok\nnot a number\n6\n");
  ASSERT_EQ(inf_open(f.c_str(), 307, 1, 0), 1);
  scan_soft_begin();
  EXPECT_EQ(intscan("soft file"), 5);
  EXPECT_EQ(scan_soft_failed(), 0);
  EXPECT_EQ(fltscan("soft file"), 0.0f);
  EXPECT_EQ(scan_soft_failed(), 1);
  EXPECT_EQ(intscan("other"), 0);  // later reads do nothing
  char buf[8] = "x";
  // A string read after the failure empties the buffer instead of leaving the old text, so the
  // caller doesn't mistake stale contents for data.
  stringscan(buf, "other", 8);
  EXPECT_STREQ(buf, "");
  // The message still names "soft file" although two reads labelled "other" came later: the first
  // failure is the one worth reporting.
  EXPECT_EQ(scan_soft_message(), "File-scanning error! fltscan file: soft file");
  // scan_soft_end returns 0 when something failed and 1 when all went well, and it clears the
  // failure. The second pass below, stopped after the good line, gets the 1.
  EXPECT_EQ(scan_soft_end(), 0);
  EXPECT_EQ(scan_soft_failed(), 0);

  ASSERT_EQ(inf_open(f.c_str(), 307, 1, 0), 1);
  scan_soft_begin();
  EXPECT_EQ(intscan("soft file"), 5);
  EXPECT_EQ(scan_soft_end(), 1);
}

TEST_F(FileIo, NonFiniteBinaryFloatIsAFailure) {
  // These bits are a quiet NaN. Text input can't produce one here, but raw bytes can, so the
  // binary path has to check the value after reading it.
  std::string f = put("nan.bin", "i" + le32(1) + le32(0x7FC00000u));
  ASSERT_EQ(inf_open(f.c_str(), 308, 1, 0), 1);
  scan_soft_begin();
  EXPECT_EQ(fltscan("nan"), 0.0f);
  EXPECT_EQ(scan_soft_end(), 0);
}

TEST_F(FileIo, Checkpoints) {
  // A checkpoint stands between blank lines in the file. The read of 5 after it shows that reading
  // goes on correctly past the second blank.
  std::string f = put("c.acf", "I\n35 version\n\n101 checkpoint\n\n5 next\n");
  ASSERT_EQ(inf_open(f.c_str(), 306, 35, 0), 1);
  EXPECT_EQ(checkpoint(101), 1);
  EXPECT_EQ(intscan("c"), 5);

  std::string bad = put("d.acf", "I\n35 version\n\n102 checkpoint\n\n");
  auto read = [&] {
    if (inf_open(bad.c_str(), 306, 35, 0) == 1) checkpoint(101);
  };
  EXPECT_EXIT((quiet_log(), read()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "An error occurred during read-in of the aircraft file.\nEither the file has been corrupted,or it is "
              "not really an aircraft file.\nWanted checkpoint 101, but got point 102.\n");

  ASSERT_EQ(inf_open(bad.c_str(), 306, 35, 0), 1);
  // The same bad file again, now read softly: checkpoint returns 0 and the wording goes into the
  // soft message instead of ending the program.
  scan_soft_begin();
  EXPECT_EQ(checkpoint(101), 0);
  EXPECT_NE(scan_soft_message().find("Wanted checkpoint 101, but got point 102."), std::string::npos);
  EXPECT_EQ(scan_soft_end(), 0);
}

TEST_F(FileIo, WritesTheContainerInTheCLocale) {
  // A locale that would spoil the file if the stream followed it: 1234567 would come out as
  // 1.234.567 and 2.5 with a decimal comma.
  struct comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
    char do_thousands_sep() const override { return '.'; }
  };
  // The locale owns the facet and deletes it with its last reference, so there is no matching
  // delete.
  std::locale old = std::locale::global(std::locale(std::locale::classic(), new comma));
  std::string f = dir + "w.afl";
  ASSERT_EQ(ouf_open(f.c_str(), 301, 363), 1);
  ouf << 1234567 << " count\n" << 2.5f << " value\n";
  EXPECT_EQ(ouf_close(), 1);
  EXPECT_EQ(read_file(f), "I\n363 version\n1234567 count\n2.500000 value\n");
  ASSERT_EQ(inf_open(f.c_str(), 301, 363, 0), 1);
  EXPECT_EQ(intscan("w"), 1234567);
  EXPECT_EQ(fltscan("w"), 2.5f);
  // The global locale applies to the whole process, so it must be put back before other tests
  // format numbers.
  std::locale::global(old);
}

TEST_F(FileIo, WritesBinaryLittleEndian) {
  std::string f = dir + "w.bin";
  ASSERT_EQ(ouf_open(f.c_str(), 308, 3), 1);
  ouf_bin_int(-2);
  ouf_bin_flt(1.0f);
  ASSERT_EQ(ouf_close(), 1);
  // The marker 'i' is followed by the version and the two values. -2 is stored as FE FF FF FF in
  // two's complement, and 1.0 has the bits 3F800000.
  EXPECT_EQ(read_file(f), "i" + le32(3) + le32(0xFFFFFFFEu) + le32(0x3F800000u));
}

// Covers a save that breaks while writing, targets refused at the open, and a save given up on
// purpose. In each case the old contents must survive, and each failure shows exactly one box.
TEST_F(FileIo, FailedSaveKeepsThePreviousFile) {
  std::string f = put("keep.sit", "previous");
  int boxes = plat_box_count();
  ASSERT_EQ(ouf_open(f.c_str(), 305, 1380), 1);
  EXPECT_EQ(read_file(f), "previous");  // untouched while writing
  ouf << "half";
  // Setting the bit by hand makes the failure surface at ouf_close, the point where the caller
  // learns whether the save took place.
  ouf.setstate(std::ios::badbit);  // as a full disk would
  EXPECT_EQ(ouf_close(), 0);
  EXPECT_EQ(read_file(f), "previous");
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("I could not save the file!"), std::string::npos);
  // Nothing is left beside it.
  int files = 0;
  // Counted before the folder and the second file are made below, so the one regular file expected
  // is keep.sit itself.
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);

  // A folder in the target's place is reported too.
  std::filesystem::create_directory(dir + "folder.sit");
  EXPECT_EQ(ouf_open((dir + "folder.sit").c_str(), 305, 1), 0);
  // A missing folder and a read-only file cannot be saved either.
  EXPECT_EQ(ouf_open((dir + "no/such/x.sit").c_str(), 305, 1), 0);
  std::filesystem::permissions(f, std::filesystem::perms::owner_read);
  // Replacing a file by rename needs write permission on its folder, not on the file, so the
  // read-only flag has to be checked for its own sake.
  EXPECT_EQ(ouf_open(f.c_str(), 305, 1), 0);
  EXPECT_EQ(read_file(f), "previous");
  // One box from the failed close and one from each of the three refused opens.
  EXPECT_EQ(plat_box_count(), boxes + 4);

  // Abandoning a save leaves the target as it was.
  std::string g = put("abandon.sit", "old");
  ASSERT_EQ(ouf_open(g.c_str(), 305, 1), 1);
  EXPECT_EQ(ouf_target(), g);
  ouf_abandon();
  EXPECT_EQ(read_file(g), "old");
  // After ouf_abandon there is no save left to finish, so ouf_close reports 0 rather than success.
  EXPECT_EQ(ouf_close(), 0);  // nothing open
}

// The temporary's tag would carry a name this long past the file system's 255 bytes.
TEST_F(FileIo, ANameThatCanBeOpenedCanBeSaved) {
  namespace fs = std::filesystem;
  // 246 letters and ".sit" make 250 bytes, which is allowed. The tag ".0123456789abcdef.saving"
  // takes 24 more and would make 274, so the temporary has to shorten the stem: 231 + 24 = 255.
  const std::string name = std::string(246, 'n') + ".sit";
  const std::string f = put(name, "previous");
  ASSERT_EQ(name.size(), 250u);
  // Left by a save of it killed two days ago, named as the save below names its temporary.
  const std::string stale = put(std::string(231, 'n') + ".0123456789abcdef.saving", "ha");
  // The age is what marks a temporary as abandoned. Without setting the time back, the file would
  // look like a save in progress and be left alone.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(48));
  ASSERT_EQ(ouf_open(f.c_str(), 305, 1380), 1);
  ouf << 5 << " five\n";
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(read_file(f), "I\n1380 version\n5 five\n");
  // save_file_bytes reports success as an empty string, and it has to cope with the long name as
  // ouf_open does.
  EXPECT_EQ(save_file_bytes(f.c_str(), "whole"), "");
  EXPECT_EQ(read_file(f), "whole");
  EXPECT_FALSE(fs::exists(stale));
  for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename().string(), name);
}

// The message of a failed save gives the system's reason, not a guess.
TEST_F(FileIo, AFailedSaveSaysTheSystemsReason) {
  // Each target fails for a different reason: a folder that isn't there, a name of 252 + 4 = 256
  // bytes where 255 are allowed, and a whole path beyond the limit. The last length is the folder
  // plus 4200 letters plus the 6 bytes of "/x.sit".
  struct refused {
    std::string target;
    std::string reason;
  };
  const refused cases[] = {
      {dir + "no/such/x.sit", "No such file or directory"},
      {dir + std::string(252, 'n') + ".sit", "File name too long"},
      {dir + std::string(4200, 'n') + "/x.sit",
       "its path is " + std::to_string(dir.size() + 4206) + " bytes long, and the system takes paths of at most 4095"},
  };
  for (const refused& c : cases) {
    const int boxes = plat_box_count();
    EXPECT_EQ(ouf_open(c.target.c_str(), 305, 1), 0);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string text = plat_last_box_text();
    EXPECT_NE(text.find("I could not save the file!"), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // Neither a full disk nor a read-only file is the cause in these cases, so naming one would
    // send the user the wrong way.
    EXPECT_EQ(text.find("disk be full"), std::string::npos) << text;
    EXPECT_EQ(text.find("read-only"), std::string::npos) << text;
  }
}

TEST_F(FileIo, SaveReplacesTheTarget) {
  std::string f = put("new.sit", "previous");
  ASSERT_EQ(ouf_open(f.c_str(), 305, 1380), 1);
  ouf << 5 << " five\n";
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(read_file(f), "I\n1380 version\n5 five\n");
}

// The whole-file save the build tools and the bitmap writer use: the exact bytes, or the reason
// with the previous file intact, nothing left beside it, and no alert (the caller reports).
TEST_F(FileIo, SavingWholeBytesReplacesTheTargetOrGivesTheReason) {
  namespace fs = std::filesystem;
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The CR, LF and 0xFF show that nothing is translated on the way.
  const std::string bytes("RIFF\0\r\n\xff end", 12);
  const int boxes = plat_box_count();
  const std::string saved = put("whole.wav", "previous");
  EXPECT_EQ(save_file_bytes(saved.c_str(), bytes), "");
  EXPECT_EQ(read_file(saved), bytes);
  EXPECT_EQ(save_file_bytes((dir + "fresh.rwx").c_str(), bytes), "");
  EXPECT_EQ(read_file(dir + "fresh.rwx"), bytes);

  fs::create_directory(dir + "folder.dem");
  const std::string read_only = put("read_only.rwx", "previous");
  // Only the owner's read bit is left, which is what the "flagged read-only" refusal below rests
  // on.
  fs::permissions(read_only, fs::perms::owner_read);
  struct refused {
    std::string target;
    const char* reason;
  };
  for (const refused& c : {refused{dir + "folder.dem", "a folder stands in its place"},
                           refused{read_only, "it is flagged read-only"},
                           refused{dir + "no/such/x.wav", "no new file can be made in its folder: No such file or directory"}}) {
    EXPECT_EQ(save_file_bytes(c.target.c_str(), bytes), c.reason) << c.target;
  }
  EXPECT_EQ(read_file(read_only), "previous");
  EXPECT_TRUE(fs::is_directory(dir + "folder.dem"));
  // Neither the good saves nor the refused ones may leave a temporary in the folder.
  for (auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".saving") << e.path();
  EXPECT_EQ(plat_box_count(), boxes);
}

TEST_F(FileIo, OtherSavesTemporariesStayAndOnlyStaleOnesAreSwept) {
  namespace fs = std::filesystem;
  std::string f = put("stale.prf", "previous");
  // Left by saves killed two days ago, in both namings.
  const std::string old_temps[] = {put("stale.prf.saving", "half a fi"),
                                   put("stale.prf.0123456789abcdef.saving", "ha")};
  for (const std::string& t : old_temps) {
    fs::permissions(t, fs::perms::owner_read);
    fs::last_write_time(t, fs::file_time_type::clock::now() - std::chrono::hours(48));
  }
  // Another program's save of the same file, running now, and a file of another name.
  const std::string running = put("stale.prf.fedcba9876543210.saving", "half");
  // Old enough to be swept, but "notes" is not a tag of 16 hex digits, so it counts as a user's
  // own file and stays.
  const std::string other = put("stale.prf.notes.saving", "mine");
  fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(48));
  // Something that is no file where the old fixed temporary went does not stop a save.
  fs::create_directory(dir + "stale.prf.1111111111111111.saving");

  ASSERT_EQ(ouf_open(f.c_str(), 305, 7), 1);
  ouf << 1 << " one\n";
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_EQ(read_file(f), "I\n7 version\n1 one\n");
  for (const std::string& t : old_temps) EXPECT_FALSE(fs::exists(t)) << t;
  EXPECT_EQ(read_file(running), "half");
  EXPECT_EQ(read_file(other), "mine");
  EXPECT_TRUE(fs::is_directory(dir + "stale.prf.1111111111111111.saving"));
}

// The whole text one side of the race saves: long enough that two saves overlap.
std::string race_text(char side) {
  // Begins with the header that ouf_open writes for version 1, so the text can be compared with
  // the whole file on disk.
  std::string t = "I\n1 version\n";
  for (int k = 0; k < 3000; k++) t += std::string(1, side) + " " + std::to_string(k) + " line of one side\n";
  return t;
}

// One side of the race below: saves its own whole text `count` times and checks, after each
// save, that the file holds one side's text whole. Runs only when started by the race.
TEST(SaveRace, OneSide) {
  const char* file = std::getenv("SAVE_RACE_FILE");
  const char* side = std::getenv("SAVE_RACE_SIDE");
  // In an ordinary run of all tests the variables are not set, and this half of the race skips
  // itself.
  if (!file || !side) GTEST_SKIP() << "started by SaveRace.TwoProcessesSavingOneFileLeaveItWhole";
  start_library_headless();
  const std::string mine = race_text(side[0]), theirs = race_text(side[0] == 'A' ? 'B' : 'A');
  int saved = 0, whole = 0;
  for (int n = 0; n < 100; n++) {
    if (ouf_open(file, 307, 1) == 1) {
      // ouf_open has already written the header, so only the text after it is sent.
      ouf << mine.substr(std::string("I\n1 version\n").size());
      saved += ouf_close();
    }
    const std::string found = read_file(file);
    // The other process may have saved in between, so either text is right. A mixture, a cut file
    // or an empty one is not counted.
    whole += found == mine || found == theirs ? 1 : 0;
  }
  EXPECT_EQ(saved, 100);
  EXPECT_EQ(whole, 100);
}

TEST(SaveRace, TwoProcessesSavingOneFileLeaveItWhole) {
  start_library_headless();
  const std::string file = scratch_folder("save_race") + "Shared.acf";
  // The file must exist before the race, since each side may read it at any time after its first
  // save attempt.
  write_file(file, "I\n1 version\n");
  char self[4096];
  // readlink adds no terminator, so one byte is held back for the zero set below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = 0;
  pid_t children[2];
  for (int k = 0; k < 2; k++) {
    const std::string file_env = "SAVE_RACE_FILE=" + file;
    const std::string side_env = std::string("SAVE_RACE_SIDE=") + (k == 0 ? "A" : "B");
    // The two settings come before the inherited environment, so a variable of the same name
    // further down does not win the lookup.
    std::vector<std::string> env_text = {file_env, side_env};
    for (char** e = environ; *e; e++) env_text.push_back(*e);
    std::vector<char*> env;
    // The pointers are taken only after env_text is complete, because growing the vector could
    // move the strings and leave them dangling. The list ends with a null pointer, as posix_spawn
    // expects.
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::string filter = "--gtest_filter=SaveRace.OneSide";
    char* argv[] = {self, filter.data(), nullptr};
    ASSERT_EQ(posix_spawn(&children[k], self, nullptr, nullptr, argv, env.data()), 0);
  }
  // Both children were started before the first wait, so they really run side by side; waiting
  // inside the loop above would turn the race into two saves in a row.
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "one side found a broken file or a failed save";
  }
  const std::string last = read_file(file);
  EXPECT_TRUE(last == race_text('A') || last == race_text('B'));
  // No temporary is left behind.
  int entries = 0;
  // Counts whatever is left in the folder, where Shared.acf should be the sole entry.
  for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

// A folder, a named pipe or an endless device where a file should be: every reader of the
// library's open path refuses it at once, with a reason.
TEST_F(FileIo, FolderPipeAndDeviceAreRefusedByEveryReader) {
  // The order of the paths has to match the reasons below: a folder first, then the two that are a
  // pipe or a device. Opening a pipe for reading can block until someone writes, so the kind must
  // be checked before the open.
  const std::vector<std::string> odd = odd_files(dir, ".dat");
  const char* const reasons[] = {"it is a folder", "it is not a plain file but a pipe or a device",
                                 "it is not a plain file but a pipe or a device"};
  for (int k = 0; k < 3; k++) {
    const std::string& path = odd[k];
    SCOPED_TRACE(path);
    EXPECT_EQ(input_file_refusal(path), reasons[k]);
    EXPECT_EQ(inf_open(path.c_str(), 307, 1, 0), 0);
    EXPECT_EQ(inf_open(path.c_str(), 308, 1, 0), 0);
    // Starts out filled to show that a refused read empties the caller's string instead of leaving
    // old bytes in it.
    std::string bytes = "x";
    EXPECT_FALSE(read_input_file(path, bytes));
    EXPECT_EQ(bytes, "");
    std::ifstream in;
    EXPECT_FALSE(open_input_file(in, path));
    EXPECT_FALSE(in.is_open());
  }
  EXPECT_EQ(input_file_refusal(dir + "missing.dat"), "it is missing or cannot be reached");
  // A plain file beyond the reader's bound is refused too; within it, read whole.
  const std::string f = put("plain.dat", "12345");
  // The bound is inclusive: five bytes are refused at 4 and read whole at 5.
  EXPECT_EQ(input_file_refusal(f, 4), "it is far larger than any file of its kind");
  std::string bytes;
  EXPECT_FALSE(read_input_file(f, bytes, 4));
  EXPECT_TRUE(read_input_file(f, bytes, 5));
  EXPECT_EQ(bytes, "12345");
}

TEST_F(FileIo, SaveThroughALinkKeepsTheLink) {
  namespace fs = std::filesystem;
  fs::create_directories(dir + "elsewhere");
  std::string real = put("elsewhere/real.prf", "previous");
  fs::remove(dir + "link.prf");
  // The link text is relative, so it has to be resolved from the folder holding the link and not
  // from the working folder.
  fs::create_symlink("elsewhere/real.prf", dir + "link.prf");
  ASSERT_EQ(ouf_open((dir + "link.prf").c_str(), 305, 2), 1);
  ouf << 9 << " nine\n";
  ASSERT_EQ(ouf_close(), 1);
  // A rename onto the link's own name would replace the link with a plain file and leave the real
  // one unchanged. The save therefore has to go to the place where the link points.
  EXPECT_TRUE(fs::is_symlink(dir + "link.prf"));
  EXPECT_EQ(read_file(real), "I\n2 version\n9 nine\n");
  EXPECT_FALSE(fs::exists(dir + "elsewhere/real.prf.saving"));
  EXPECT_FALSE(fs::exists(dir + "link.prf.saving"));

  // A link to a file not yet made creates it where the link points.
  fs::remove(dir + "ahead.prf");
  fs::remove(dir + "elsewhere/later.prf");
  fs::create_symlink("elsewhere/later.prf", dir + "ahead.prf");
  ASSERT_EQ(ouf_open((dir + "ahead.prf").c_str(), 305, 2), 1);
  ASSERT_EQ(ouf_close(), 1);
  EXPECT_TRUE(fs::is_symlink(dir + "ahead.prf"));
  EXPECT_EQ(read_file(dir + "elsewhere/later.prf"), "I\n2 version\n");

  // A loop of links cannot be saved through.
  fs::remove(dir + "loop1.prf");
  fs::remove(dir + "loop2.prf");
  fs::create_symlink("loop2.prf", dir + "loop1.prf");
  fs::create_symlink("loop1.prf", dir + "loop2.prf");
  // The two links point at each other, so following them never reaches a file, and the open has to
  // give up with 0.
  EXPECT_EQ(ouf_open((dir + "loop1.prf").c_str(), 305, 2), 0);
}

TEST_F(FileIo, DataFolderPaths) {
  const std::string app = app_path;
  const std::string sep(1, plat_separator);
  EXPECT_EQ(ap_dir("", "apt_dat"), app + "apt_dat");
  EXPECT_EQ(ap_dir(DATA_FOLDER, "apt_dat"), app + "additional nav data" + sep + "apt_dat");
  // A backslash inside the folder argument becomes the platform's separator, so folder names
  // written in either style lead to the same place.
  EXPECT_EQ(ap_dir("a\\b", "c"), app + "a" + sep + "b" + sep + "c");
  char path[400];
  EXPECT_EQ(ap_dir(DATA_FOLDER, "nav_dat", path), 1);
  EXPECT_EQ(std::string(path), app + "additional nav data" + sep + "nav_dat");
  std::string long_name(500, 'n');
  // The result doesn't fit in 400 characters, so the call returns 0 and leaves an empty path, not
  // a cut one that might name another file.
  EXPECT_EQ(ap_dir(DATA_FOLDER, long_name.c_str(), path), 0);
  EXPECT_STREQ(path, "");
  char small[8];
  // The path needs room for the application folder, the letter x and the terminator, hence size +
  // 2. The folder's length varies with where the test runs, so the expected result is worked out
  // and not fixed.
  EXPECT_EQ(ap_dir("", "x", small, sizeof small), app.size() + 2 <= sizeof small ? 1 : 0);
}

// A name passes if it names one entry within a folder: no separator of either style, not empty,
// and not "." or "..". Two dots inside a longer name, as in "a..b.afl", do no harm and are
// allowed.
TEST_F(FileIo, SafeFileNames) {
  struct {
    const char* name;
    int safe;
  } cases[] = {{"naca2412.afl", 1}, {"with space.afl", 1}, {"a..b.afl", 1}, {"", 0},        {".", 0},
               {"..", 0},           {"../x.afl", 0},       {"sub/x.afl", 0}, {"sub\\x.afl", 0}, {"/etc/passwd", 0}};
  for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.name, 0), c.safe) << c.name;
  int boxes = plat_box_count();
  // With the second argument set to 1, a refusal also shows a box quoting the name; with 0, as in
  // the table, it is silent.
  EXPECT_EQ(safe_file_name("../../x", 1), 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("../../x"), std::string::npos);
}

TEST_F(FileIo, DialogFilters) {
  struct {
    int type;
    const char* label;
    const char* pattern;
    const char* ext;
  } cases[] = {{301, "Airfoil (*.afl)", "*.afl", "afl"}, {302, "Flap (*.flp)", "*.flp", "flp"},
               {305, "Situation (*.sit)", "*.sit", "sit"}, {306, "Aircraft (*.acf)", "*.acf", "acf"},
               {307, "Any (*.*)", "*.*", "*"}, {999, "Any (*.*)", "*.*", "*"}};  // unknown keeps the last
  for (const auto& c : cases) {
    set_up_IBM_filter(c.type);
    EXPECT_STREQ(filter_str, c.label);
    // The filter is a label and a pattern, each ended by a zero, with one more zero to close the
    // list. The pattern thus starts one place after the label's terminator.
    const char* pattern = filter_str + std::strlen(filter_str) + 1;
    EXPECT_STREQ(pattern, c.pattern);
    EXPECT_EQ(pattern[std::strlen(pattern) + 1], 0);  // two terminators end the list
    EXPECT_STREQ(def_ext, c.ext);
  }
}

// The hook before a dialog adds 1 and the one after it adds 10, so the sum tells them apart. One
// dialog gives 11, and two give 22.
int dialog_calls;
void count_dialog_before() { dialog_calls += 1; }
void count_dialog_after() { dialog_calls += 10; }

TEST_F(FileIo, OpenAndSaveDialogs) {
  hooks.dialog_before = count_dialog_before;
  hooks.dialog_after = count_dialog_after;
  dialog_calls = 0;
  char file[FILE_NAME_CAP] = "", path[FILE_NAME_CAP] = "*.acf";
  std::string chosen = put("Chosen.acf", "x");
  plat_script_file_answer(chosen);
  EXPECT_EQ(MACIBM_open(file, path, 306), 1);
  EXPECT_EQ(std::string(path), chosen);
  EXPECT_STREQ(file, "Chosen.acf");
  EXPECT_EQ(dialog_calls, 11);

  // An empty answer stands for a cancelled dialog. The call returns 0 and keeps the path from
  // before, but both hooks still run, so whatever the first one did gets undone.
  plat_script_file_answer("");  // cancelled
  EXPECT_EQ(MACIBM_save(file, path, 306), 0);
  EXPECT_EQ(std::string(path), chosen);
  EXPECT_EQ(dialog_calls, 22);

  // A path longer than the buffers is refused with a message, not the end of the program.
  int boxes = plat_box_count();
  // The 450 letters alone are more than the caller's buffer holds, so the choice is refused with
  // one box and the earlier path stays.
  plat_script_file_answer(dir + std::string(450, 'p') + ".acf");
  EXPECT_EQ(MACIBM_save(file, path, 306), 0);
  EXPECT_EQ(std::string(path), chosen);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  // The hooks are global, so they are taken out again before another test opens a dialog.
  hooks.dialog_before = nullptr;
  hooks.dialog_after = nullptr;
}

// The dialogs take any path the caller's buffers and the system hold, and refuse a longer path or
// name plainly without writing past or into the caller's buffers.
TEST_F(FileIo, DialogsTakePathsUpToTheCallersBuffers) {
  // Two limits apply to a path, the caller's buffer and the system's own, and the smaller one
  // decides. A buffer of 2 * PATH_CAP therefore still refuses a path of PATH_CAP characters. The
  // name has a buffer and a limit of its own, and each limit is one less than the size to leave
  // room for the terminator.
  struct dialog_case {
    const char* what;
    std::size_t path_length, name_length, path_size, file_size;
    const char* refusal;  // nullptr when the path is taken
  };
  const dialog_case cases[] = {
      {"a path longer than a window title", 450, 20, PATH_CAP, FILE_NAME_CAP, nullptr},
      {"the longest path the system takes", PATH_CAP - 1, 20, 2 * PATH_CAP, FILE_NAME_CAP, nullptr},
      {"a path longer than the caller's buffer", 450, 20, FILE_NAME_CAP, FILE_NAME_CAP, "takes paths of at most 399"},
      {"a path longer than the system takes", PATH_CAP, 20, 2 * PATH_CAP, FILE_NAME_CAP, "takes paths of at most 4095"},
      {"a name longer than the caller's buffer", 450, 40, PATH_CAP, 40, "takes names of at most 39"},
  };
  for (const dialog_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string(c.name_length - 4, 'n') + ".acf";
    // The folder is built to the length left over after the name, so that the whole path has
    // exactly path_length characters and tests the limit to the byte.
    const std::string folder = make_deep_folder(scratch_folder(std::string("dialog ") + c.what), c.path_length - name.size());
    const std::string chosen = folder + name;
    ASSERT_EQ(chosen.size(), c.path_length);
    std::vector<char> file(c.file_size, 0), path(c.path_size, 0);
    // Known texts stand in both buffers beforehand. After a refusal they must be unchanged, which
    // rules out a partly copied path or a name without its path.
    std::strcpy(file.data(), "kept.acf");
    std::strcpy(path.data(), "*.acf");
    const int boxes = plat_box_count();
    plat_script_file_answer(chosen);
    EXPECT_EQ(run_file_dialog(true, file.data(), file.size(), path.data(), path.size(), 306), c.refusal ? 0 : 1);
    EXPECT_EQ(std::string(path.data()), c.refusal ? "*.acf" : chosen);
    EXPECT_EQ(std::string(file.data()), c.refusal ? "kept.acf" : name);
    EXPECT_EQ(plat_box_count(), boxes + (c.refusal ? 1 : 0));
    if (c.refusal) {
      EXPECT_NE(plat_last_box_text().find(c.refusal), std::string::npos) << plat_last_box_text();
    }
  }
}

}  // namespace
