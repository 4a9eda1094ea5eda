// The one reader of "apt_dat" and "nav_dat": the units it fills the tables in, what it reports,
// and the lookup of a record by identifier.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HL_FILE_dat.h"
#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_con.h"
#include "test_support.h"

namespace {

const std::string HEADER = "I\n354 version\n354 version code 2\n";

// Runway 0 4000 ft by 100 ft, runway 1 3 ft by 50 ft, field at 1500 ft.
std::string airport_line(const char* id) {
  return std::string("1  34.100000 -117.200000  9 L  90   4000 100 225325  34.100000 -117.200000 27 R 270      3  50"
                     "      0   0.000000    0.000000  0 x   0      0   0      0   1500 1 ") +
         id + " Field\n";
}

std::string navaid_line(int type, const char* id) {
  return std::to_string(type) + "  34.200000 -117.300000   2000.0      113       20   90 " + id + " Station\n";
}

class DatReader : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    const std::string dir = scratch_folder("dat_reader");
    apt_path = dir + "apt_dat";
    nav_path = dir + "nav_dat";
    std::memset(apt_type, 0, sizeof apt_type);
    std::memset(nav_type, 0, sizeof nav_type);
  }
  void TearDown() override {
    if (inf.is_open()) inf.close();
  }
  std::string apt_path, nav_path;
};

TEST_F(DatReader, FillsTheTablesInTheUnitsAskedFor) {
  write_file(apt_path, HEADER + airport_line("KAAA") + "99\n");
  write_file(nav_path, HEADER + navaid_line(3, "AAA") + "99\n");
  const float ft = con.fttomtrs;
  struct row {
    dat_units units;
    int len0, width0, len1;
    float z, nav_z;
  };
  const row rows[] = {
      {dat_units::feet, 4000, 100, 3, 1500, 2000},
      // Lengths and widths truncated to whole metres: 3 ft is 0 m, no runway.
      {dat_units::metres, 1219, 30, 0, 1500 * ft, 2000 * ft},
  };
  for (const row& r : rows) {
    const dat_result apts = read_apt_dat({apt_path.c_str(), r.units, nullptr, nullptr});
    const dat_result navs = read_nav_dat({nav_path.c_str(), r.units, nullptr, nullptr});
    EXPECT_EQ(apts.status, DAT_READ);
    EXPECT_EQ(apts.count, 1);
    EXPECT_EQ(navs.status, DAT_READ);
    EXPECT_EQ(navs.count, 1);
    EXPECT_EQ(apt_len[0][0], r.len0);
    EXPECT_EQ(apt_width[0][0], r.width0);
    EXPECT_EQ(apt_len[0][1], r.len1);
    EXPECT_FLOAT_EQ(apt_z[0], r.z);
    EXPECT_FLOAT_EQ(nav_z[0], r.nav_z);
    EXPECT_EQ(nav_type[1], 0);  // the end mark is not stored
  }
}

TEST_F(DatReader, ReportsWhatItFoundAndLeavesOutWhatTheProgramRefuses) {
  EXPECT_EQ(read_apt_dat({apt_path.c_str(), dat_units::feet, nullptr, nullptr}).status, DAT_NOT_OPENED);

  // The program's test sees feet, before any conversion; a refused record gives up its slot.
  std::string text = HEADER;
  for (int n = 0; n < 401; n++) text += airport_line(n == 1 ? "KBAD" : "KAAA");
  write_file(apt_path, text + "99\n");
  static int steps;
  steps = 0;
  const dat_result got = read_apt_dat({apt_path.c_str(), dat_units::metres,
                                       [](int n) { return std::strcmp(apt_id[n], "KBAD") != 0 && apt_z[n] == 1500; },
                                       [] { steps++; }});
  EXPECT_EQ(got.status, DAT_READ);
  EXPECT_EQ(got.count, 400);
  EXPECT_EQ(steps, 2);  // after every 200 records kept
  EXPECT_STREQ(apt_id[1], "KAAA");
  EXPECT_EQ(apt_type[400], 0);

  // Read softly, a damaged record stops the read: what came before is kept, the half-read slot cleared.
  write_file(nav_path, HEADER + navaid_line(2, "AAA") + navaid_line(3, "BBB") + "4  34.2 -117.3 xx\n99\n");
  scan_soft_begin();
  const dat_result damaged = read_nav_dat({nav_path.c_str(), dat_units::metres, nullptr, nullptr});
  EXPECT_FALSE(scan_soft_end());
  EXPECT_EQ(damaged.status, DAT_DAMAGED);
  EXPECT_EQ(damaged.count, 2);
  EXPECT_EQ(nav_type[1], 3);
  EXPECT_EQ(nav_type[2], 0);
}

TEST(RecordById, DuplicateIdentifiersGiveTheFirstOrTheLastAsAsked) {
  std::memset(apt_id, 0, sizeof apt_id);
  std::memset(nav_id, 0, sizeof nav_id);
  const char* ids[] = {"KAAA", "KBBB", "KAAA", "KCCC", "KAAA"};
  for (int n = 0; n < 5; n++) {
    std::snprintf(apt_id[n], ID_LEN, "%s", ids[n]);
    std::snprintf(nav_id[n], ID_LEN, "%s", ids[n]);
  }
  struct row {
    const char* id;
    int last;
    id_match which;
    int found;
  };
  const row rows[] = {
      {"KAAA", 4, id_match::first, 0}, {"KAAA", 4, id_match::last, 4}, {"KAAA", 3, id_match::last, 2},
      {"KCCC", 2, id_match::first, -1}, {"KDDD", 4, id_match::last, -1},
      {"KBBBX", 4, id_match::first, 1},  // four characters compared
      {"KAAA", APT_MAX + 5, id_match::last, 4},  // bounded by the table
  };
  for (const row& r : rows) {
    EXPECT_EQ(find_airport_by_id(r.id, r.last, r.which), r.found) << r.id << " " << r.last;
    EXPECT_EQ(find_navaid_by_id(r.id, r.last, r.which), r.found) << r.id << " " << r.last;
  }
  std::memset(apt_id, 0, sizeof apt_id);
  std::memset(nav_id, 0, sizeof nav_id);
}

}  // namespace
