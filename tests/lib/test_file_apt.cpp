// Airport and navaid record lines, written to the column and read back, and the lights code.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "HL_FILE_apt.h"
#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "HL_TYPES_mnw.h"
#include "HL_TYPES_apt.h"
#include "test_support.h"

namespace {

// A death test's child runs in the same working folder: its fatal texts go to stderr only, not
// into the log the other tests read.
void quiet_log() { err.close(); }

// Value-initialised throughout, so a runway slot that a test leaves alone has number 0 and a NUL
// letter. The writer turns that letter into 'x', which is why the expected lines end with an 'x'
// runway.
struct airport {
  float lat[3] = {}, lon[3] = {};
  int num[3] = {}, hdng[3] = {}, len[3] = {}, width[3] = {}, lite[3] = {};
  char lr[3] = {};
  float z = 0;
  int twr = 0;
  char id[ID_LEN] = "";
  char name[NAME_LEN] = "";
};

struct navaid {
  float lat = 0, lon = 0, z = 0;
  int f1 = 0, f2 = 0, hdng = 0;
  char id[ID_LEN] = "";
  char name[NAME_LEN] = "";
};

// Sends records through the library's writer into a scratch file and back through its reader. The
// calls go dumped(), open_lines(), then read_apt() or read_nav() in the order of the lines, since
// all of them share the library's global input and output streams.
class RecordLines : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("record_lines");
  }
  void TearDown() override {
    // The stream and the soft-reading state are global, so a test stopped early by an ASSERT would
    // otherwise hand an open file or a recorded failure to the next one.
    if (inf.is_open()) inf.close();
    if (scan_soft_failed()) scan_soft_end();
  }
  // A database file holding the given lines after its header, opened for reading.
  void open_lines(const std::string& lines) {
    // The version in the header has to equal the 354 passed to inf_open, or the open is refused
    // before any record is read.
    write_file(dir + "db", "I\n354 version\n" + lines);
    ASSERT_EQ(inf_open((dir + "db").c_str(), 307, 354, 0), 1);
  }
  int read_apt(airport& a) {
    // The record type is a separate read ahead of scan_apt_line, which takes up the line right
    // after it. The form that doesn't skip to the next line is needed, or the rest of the record
    // would be lost.
    int type = intscanNOSN("db");
    EXPECT_EQ(type, 1);
    return scan_apt_line(a.lat, a.lon, a.num, a.lr, a.hdng, a.len, a.width, a.lite, &a.z, &a.twr, a.id, a.name);
  }
  int read_nav(navaid& n) {
    intscanNOSN("db");
    return scan_nav_line(&n.lat, &n.lon, &n.z, &n.f1, &n.f2, &n.hdng, n.id, n.name);
  }
  // The text dump_apt_line / dump_nav_line write for the given records.
  std::string dumped(const airport* a, const navaid* n) {
    // Either pointer may be null, which leaves that record out. With both given, the airport line
    // comes first, so a reader has to call read_apt before read_nav.
    EXPECT_EQ(ouf_open((dir + "out").c_str(), 307, 354), 1);
    if (a)
      dump_apt_line(1, a->lat, a->lon, a->num, a->lr, a->hdng, a->len, a->width, a->lite, a->z, a->twr, a->id,
                    a->name);
    if (n) dump_nav_line(3, n->lat, n->lon, n->z, n->f1, n->f2, n->hdng, n->id, n->name);
    EXPECT_EQ(ouf_close(), 1);
    std::string text = read_file(dir + "out");
    // ouf_open writes the two header lines itself. They are cut off here so that callers can
    // compare bare records, and open_lines puts the same header back.
    return text.substr(std::string("I\n354 version\n").size());
  }
  static airport sample_airport() {
    airport a;
    // Coordinates are binary fractions such as 34.5 and -85.125, which six decimals hold exactly.
    // This lets the round trip compare floats with plain equality.
    a.lat[0] = 34.5f, a.lon[0] = -85.25f, a.num[0] = 18, a.lr[0] = 'L', a.hdng[0] = 175, a.len[0] = 5000;
    a.width[0] = 100, a.lite[0] = 324;
    a.lat[1] = 34.25f, a.lon[1] = -85.125f, a.num[1] = 36, a.lr[1] = 'R', a.hdng[1] = 355, a.len[1] = 12000;
    a.width[1] = 150, a.lite[1] = 225325;
    // The fraction is there to be lost: the line carries the elevation as a whole number, so
    // 1234.4 is written as 1234 and reads back as 1234.0.
    a.z = 1234.4f;
    a.twr = 1;
    snprintf(a.id, sizeof a.id, "KABC");
    snprintf(a.name, sizeof a.name, "Test Field");
    return a;
  }
  static navaid sample_navaid() {
    navaid n;
    n.lat = 34.5f, n.lon = -85.25f, n.z = 1020.5f, n.f1 = 113, n.f2 = 90, n.hdng = 45;
    snprintf(n.id, sizeof n.id, "ABCD");
    snprintf(n.name, sizeof n.name, "Alpha VOR");
    return n;
  }
  std::string dir;
};

TEST_F(RecordLines, AirportLineToTheColumn) {
  airport a = sample_airport();
  EXPECT_EQ(dumped(&a, nullptr),
            "1  34.500000  -85.250000 18 L 175   5000 100    324 "
            " 34.250000  -85.125000 36 R 355  12000 150 225325 "
            "  0.000000    0.000000  0 x   0      0   0      0 "
            "  1234 1 KABC Test Field\n");
}

TEST_F(RecordLines, NavaidLineToTheColumn) {
  navaid n = sample_navaid();
  EXPECT_EQ(dumped(nullptr, &n), "3  34.500000  -85.250000   1020.5      113       90   45 ABCD Alpha VOR\n");
}

TEST_F(RecordLines, RoundTripIncludingShortIdentifiers) {
  // Identifiers shorter than four characters, down to an empty one, must not make the reader take
  // the start of the name as part of the identifier.
  for (const char* id : {"KABC", "ABC", "AB", ""}) {
    airport a = sample_airport();
    snprintf(a.id, sizeof a.id, "%s", id);
    navaid n = sample_navaid();
    snprintf(n.id, sizeof n.id, "%s", id);
    std::string text = dumped(&a, &n);
    // The 99 after both records shows that each reader stops at the end of its own line. Reading
    // too little or too much would make the last intscanNOSN return something else.
    open_lines(text + "99\n");
    airport b;
    navaid m;
    ASSERT_EQ(read_apt(b), 1);
    ASSERT_EQ(read_nav(m), 1);
    EXPECT_EQ(intscanNOSN("db"), 99);
    for (int r = 0; r < 3; r++) {
      EXPECT_EQ(b.lat[r], a.lat[r]);
      EXPECT_EQ(b.lon[r], a.lon[r]);
      EXPECT_EQ(b.num[r], a.num[r]);
      EXPECT_EQ(b.hdng[r], a.hdng[r]);
      EXPECT_EQ(b.len[r], a.len[r]);
      EXPECT_EQ(b.width[r], a.width[r]);
      EXPECT_EQ(b.lite[r], a.lite[r]);
    }
    EXPECT_EQ(b.lr[0], 'L');
    // The third runway was never filled in, so its NUL letter comes back as the 'x' the writer put
    // in its place.
    EXPECT_EQ(b.lr[2], 'x');
    EXPECT_EQ(b.z, 1234.0f);
    EXPECT_EQ(b.twr, 1);
    EXPECT_STREQ(b.id, id);
    EXPECT_STREQ(b.name, "Test Field");
    EXPECT_EQ(m.lat, n.lat);
    EXPECT_EQ(m.z, n.z);
    EXPECT_EQ(m.f1, 113);
    EXPECT_EQ(m.f2, 90);
    EXPECT_EQ(m.hdng, 45);
    EXPECT_STREQ(m.id, id);
    EXPECT_STREQ(m.name, "Alpha VOR");
  }
}

TEST_F(RecordLines, HeadingsWrapFully) {
  // Pairs of heading given and heading expected, in the range 0 to 359. For example, -400 needs
  // two full turns added, -400 + 720 = 320, so a single correction by 360 would not be enough. The
  // value passes through both writer and reader, so the test binds the pair, not one of them.
  const int cases[][2] = {{360, 0}, {-5, 355}, {720, 0}, {-400, 320}, {359, 359}};
  for (const auto& c : cases) {
    airport a = sample_airport();
    a.hdng[1] = c[0];
    navaid n = sample_navaid();
    n.hdng = c[0];
    open_lines(dumped(&a, &n));
    airport b;
    navaid m;
    ASSERT_EQ(read_apt(b), 1);
    ASSERT_EQ(read_nav(m), 1);
    EXPECT_EQ(b.hdng[1], c[1]) << c[0];
    EXPECT_EQ(m.hdng, c[1]) << c[0];
  }
}

// A hand-made airport line with the given tower text and what follows it.
std::string apt_line(const std::string& tower, const std::string& tail) {
  // Only the first runway is filled; the other two are zeros with the letter 'x'. The tail has to
  // bring its own leading blank and line end, which lets a caller leave either of them out.
  return "1 34.5 -85.25 18 L 175 5000 100 324 0 0 0 x 0 0 0 0 0 0 0 x 0 0 0 0 1234 " + tower + tail;
}

TEST_F(RecordLines, HandMadeLines) {
  std::string long_name(45, 'n');
  open_lines(apt_line("2", " ABCD " + long_name + "\r\n") +      // tower 2 is no tower; name cut to 38
             apt_line("1", " AB") + "\n" +                     // trailing blanks stripped, no name
             "3 34.5 -85.25 1020.5 113 90 45    ABCD Alpha\n" +  // extra blanks before the identifier
             "3 34.5 -85.25 1020.5 113 90 45      " + long_name + "\n" +  // empty identifier
             apt_line("0", " WXYZ Last line"));                          // no line end at all
  airport a;
  ASSERT_EQ(read_apt(a), 1);
  EXPECT_EQ(a.twr, 0);
  EXPECT_STREQ(a.id, "ABCD");
  // The 45 letters are cut to 38 and the rest of the line is dropped, for the next read_apt has to
  // start at the following record.
  EXPECT_EQ(std::string(a.name), long_name.substr(0, 38));
  ASSERT_EQ(read_apt(a), 1);
  EXPECT_EQ(a.twr, 1);
  EXPECT_STREQ(a.id, "AB");
  EXPECT_STREQ(a.name, "");
  navaid n;
  ASSERT_EQ(read_nav(n), 1);
  EXPECT_STREQ(n.id, "ABCD");
  EXPECT_STREQ(n.name, "Alpha");
  // Six blanks before the name mean an empty identifier, while the four blanks in the record
  // before it were just skipped. The name must then not be taken for the identifier.
  ASSERT_EQ(read_nav(n), 1);
  EXPECT_STREQ(n.id, "");
  EXPECT_EQ(std::string(n.name), long_name.substr(0, 38));
  ASSERT_EQ(read_apt(a), 1);
  EXPECT_STREQ(a.id, "WXYZ");
  EXPECT_STREQ(a.name, "Last line");
}

TEST_F(RecordLines, WriterKeepsEachRecordOnItsLine) {
  // Each odd value here would break the line or its columns if written as it stands: line ends
  // inside a name, a blank runway letter, a NaN elevation and a control character in an
  // identifier.
  airport a = sample_airport();
  snprintf(a.name, sizeof a.name, "Two\nlines\rhere");
  a.lr[0] = ' ';
  a.z = std::numeric_limits<float>::quiet_NaN();
  navaid n = sample_navaid();
  // The literal is in two pieces because a hex escape runs on through every hex digit, and A and B
  // are hex digits too.
  snprintf(n.id, sizeof n.id, "\x0e" "AB");  // would read back as a blank the reader skips
  std::string long_name(NAME_LEN - 1, 'q');
  snprintf(n.name, sizeof n.name, "%s", long_name.c_str());
  open_lines(dumped(&a, &n));
  airport b;
  navaid m;
  ASSERT_EQ(read_apt(b), 1);
  EXPECT_STREQ(b.name, "Two lines here");
  EXPECT_EQ(b.lr[0], 'x');
  EXPECT_EQ(b.z, 0.0f);
  ASSERT_EQ(read_nav(m), 1);
  EXPECT_STREQ(m.id, "AB");
  EXPECT_EQ(std::string(m.name), long_name.substr(0, 38));
}

TEST_F(RecordLines, DamagedLinesFailSoftlyOrWithTheLabel) {
  // The lines break off after the coordinates, after the type, at unreadable bytes, and in the
  // middle of a runway with no line end. In each one the type still reads as 1, so the failure
  // falls inside scan_apt_line and carries its label.
  const char* damaged[] = {"1 34.5 -85.25\n", "1\n", "1 \x01\x02\x03\n", "1 34.5 -85.25 18 L 175 5000 100 324 0"};
  for (const char* line : damaged) {
    open_lines(line);
    scan_soft_begin();
    airport a;
    EXPECT_EQ(read_apt(a), 0) << line;
    EXPECT_NE(scan_soft_message().find("scan apt line"), std::string::npos) << line;
    EXPECT_EQ(scan_soft_end(), 0);
  }
  open_lines("3 34.5 x\n");
  scan_soft_begin();
  navaid n;
  EXPECT_EQ(read_nav(n), 0);
  EXPECT_NE(scan_soft_message().find("scan nav line"), std::string::npos);
  scan_soft_end();

  // The same short line without scan_soft_begin, so the failure ends the program. The text names
  // intscanNOSN because the runway number is the first value missing after the two coordinates.
  auto read = [&] {
    open_lines("1 34.5 -85.25\n");
    airport a;
    read_apt(a);
  };
  EXPECT_EXIT((quiet_log(), read()), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "File-scanning error!\nintscanNOSN\nfile:\nscan apt line");
}

TEST(LightsCode, SplitsEachEnd) {
  // The low three digits belong to end 0 and the next three to end 1; within each group the
  // hundreds give gls, the tens rwy and the units app. So 225325 splits into 325 and 225, and a
  // units digit of 5 gives app 5 at both ends. In the hundreds, 5 stands for gls 2, and in the
  // units 8 and 9 stand for app 2 and 3.
  struct {
    int code;
    int gls[2], rwy[2], app[2];
  } cases[] = {
      {0, {1, 1}, {1, 1}, {1, 1}},
      {324, {3, 1}, {2, 1}, {4, 1}},
      {225325, {3, 2}, {2, 2}, {5, 5}},
      {111356, {3, 1}, {5, 1}, {6, 1}},
      {7, {1, 1}, {1, 1}, {1, 1}},  // units 7 reads as 1
      {8, {1, 1}, {1, 1}, {2, 1}},
      {9, {1, 1}, {1, 1}, {3, 1}},
      {60, {1, 1}, {1, 1}, {1, 1}},   // tens 6 reads as 1
      {400, {1, 1}, {1, 1}, {1, 1}},  // hundreds 4 reads as 1
      {500, {2, 1}, {1, 1}, {1, 1}},
      {-324, {1, 1}, {1, 1}, {1, 1}},
  };
  for (const auto& c : cases) {
    int gls[2], rwy[2], app[2];
    code_to_lgts(gls, rwy, app, c.code);
    for (int e = 0; e < 2; e++) {
      EXPECT_EQ(gls[e], c.gls[e]) << c.code << " end " << e;
      EXPECT_EQ(rwy[e], c.rwy[e]) << c.code << " end " << e;
      EXPECT_EQ(app[e], c.app[e]) << c.code << " end " << e;
    }
  }
}

TEST(LightsCode, PacksAndRoundTrips) {
  int gls[2] = {3, 1}, rwy[2] = {5, 1}, app[2] = {6, 1};
  EXPECT_EQ(lgts_to_code(gls, rwy, app), 111356);
  // Of the six values only rwy[1] = 2 and app[1] = 3 are in range. They add 20000 and 3000, which
  // makes 23000.
  int bad_gls[2] = {4, 0}, bad_rwy[2] = {6, 2}, bad_app[2] = {7, 3};
  EXPECT_EQ(lgts_to_code(bad_gls, bad_rwy, bad_app), 23000);  // kinds outside their values add nothing
  for (int g = 1; g <= 3; g++)
    for (int r = 1; r <= 5; r++)
      for (int a = 1; a <= 6; a++) {
        // End 1 counts down while end 0 counts up, so that swapped ends show up. With g = 1, r = 2
        // and a = 3, end 1 gets 3, 4 and 4.
        int G[2] = {g, 4 - g}, R[2] = {r, 6 - r}, A[2] = {a, 7 - a};
        int out_g[2], out_r[2], out_a[2];
        code_to_lgts(out_g, out_r, out_a, lgts_to_code(G, R, A));
        for (int e = 0; e < 2; e++) {
          EXPECT_EQ(out_g[e], G[e]);
          EXPECT_EQ(out_r[e], R[e]);
          EXPECT_EQ(out_a[e], A[e]);
        }
      }
}

}  // namespace
