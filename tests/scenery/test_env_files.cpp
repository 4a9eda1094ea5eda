// Terrasmith's scenery files: terrain tiles written and read back (binary, the other byte order,
// the older text form), damaged tiles, and the airport and navaid database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "HL_FILE_env.h"
#include "HL_FILE_io.h"
#include "HL_MNW.h"
#include "HL_TYPES_apt.h"
#include "HL_TYPES_mnw.h"
#include "env_files.h"
#include "plat_box.h"
#include "test_support.h"

namespace {

// South-west corner of the tile used throughout: i runs east in steps of 1/59 degree and j runs
// north in steps of 1/79, so i = 59 lies on LON + 1 and j = 79 on LAT + 1.
constexpr int LAT = 33, LON = -119;

// Called inside the death tests' child process, on the left of a comma, so the parent's log stream
// stays open for later tests.
void quiet_log() { err.close(); }

// Despite the name, it gives either byte order: 3 becomes 03 00 00 00, or 00 00 00 03 when big is
// set.
std::string le32(uint32_t v, bool big) {
  std::string b(4, '\0');
  for (int k = 0; k < 4; k++) b[big ? 3 - k : k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  return b;
}
std::string i32(int v, bool big = false) {
  uint32_t u;
  // Copying the bits keeps negative numbers exact and avoids reading an int through a pointer of
  // another type.
  std::memcpy(&u, &v, 4);
  return le32(u, big);
}
std::string f32(float v, bool big = false) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return le32(u, big);
}

// A tile whose every value tells where it came from: points nudged off the regular mesh,
// elevations, diagonals and water in patterns.
void fill_tile() {
  // The nudge is at most 0.002 degree, well under the mesh steps of about 0.017 and 0.013, so
  // neighbours keep their order. Edge points get none, because a nudge outward would put them
  // outside the tile, which the writer refuses.
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      bool inner = i > 0 && j > 0 && i < ENV_NI - 1 && j < ENV_NJ - 1;
      planelat[i][j] = LAT + j / 79.0f + (inner ? 0.001f * ((i * 7 + j) % 5 - 2) : 0);
      planelon[i][j] = LON + i / 59.0f + (inner ? 0.001f * ((i + j * 3) % 5 - 2) : 0);
      // The remainder term breaks the even slope, so a shifted or swapped index shows up. For i =
      // 7, j = 3 the sum is 100 + 24.5 - 6.75 + 0 = 117.75.
      planez[i][j] = 100.0f + 3.5f * i - 2.25f * j + (i * j) % 7;
      // The diagonal and the two water flags repeat with periods 2, 3 and 4, so one read in place
      // of another is noticed.
      planediv[i][j] = (i + j) % 2;
      on_water[i][j][0] = i % 3 == 0;
      on_water[i][j][1] = j % 4 == 0;
    }
}

// The values a test chooses for an obstacle. The two cell numbers that end its record in the file
// are left out, since the writer works them out from the position.
struct obstacle {
  int kind;
  float lat, lon, dz;
};

// The binary form written byte by byte, so the reader is checked against the layout itself.
std::string tile_bytes(bool big, const std::vector<obstacle>& obs, bool end_mark = true) {
  // The first byte tells the reader the byte order of all that follows: 'a' for big-endian, 'i'
  // for little-endian.
  std::string b(1, big ? 'a' : 'i');
  b += i32(3, big);
  // Points go west to east within a row, rows from south to north, so point n stands for i = n %
  // 60 and j = n / 60. The damage offsets further down count on this order.
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      b += f32(LAT + j / 79.0f, big) + f32(LON + i / 59.0f, big) + f32(10.0f * i + j, big);
      // Bit 0 holds the diagonal, bits 1 and 2 the two water flags, so 7 is the highest sound
      // value. For i = 1, j = 2 it is 1 + 2 + 0 = 3.
      b += i32((i + j) % 2 + ((i % 2) ? 2 : 0) + ((j % 2) ? 4 : 0), big);
    }
  // A record takes 24 bytes. Its last two numbers are the cell, given here as -1 to show that the
  // reader accepts a tile whose cells were not filled in.
  for (const obstacle& o : obs) b += i32(o.kind, big) + f32(o.lat, big) + f32(o.lon, big) + f32(o.dz, big) + i32(-1, big) + i32(-1, big);
  if (end_mark) b += i32(99, big);
  return b;
}

// Gives a test its own program folder and an empty obstacle table. The library keeps tile, tables
// and paths in globals, so what one test leaves there would otherwise reach the next.
class EnvFiles : public testing::Test {
 protected:
  void SetUp() override {
    start_library_headless();
    dir = scratch_folder("env_files");
    // The library builds its paths from app_path, so it has to be set before the ap_dir and
    // env_tile_path calls below.
    std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
    std::filesystem::create_directories(ap_dir(DATA_FOLDER, ""));
    std::snprintf(apt_path, sizeof apt_path, "%s", ap_dir(DATA_FOLDER, "apt_dat").c_str());
    std::snprintf(nav_path, sizeof nav_path, "%s", ap_dir(DATA_FOLDER, "nav_dat").c_str());
    tile = env_tile_path(LAT, LON);
    std::filesystem::create_directories(std::filesystem::path(tile).parent_path());
    // Kind 0 marks an empty slot, so clearing the kinds is enough to empty the table.
    for (int n = 0; n < OBS_MAX; n++) obs_type[n] = 0;
  }
  void TearDown() override {
    // A test can end with the shared input or output file still open; both are let go here so that
    // the next one can open its own.
    if (inf.is_open()) inf.close();
    ouf_abandon();
  }
  static std::string log_text() {
    // Without the flush, text still in the stream's buffer would be missing from the file, and the
    // sizes compared before and after a read would be off.
    err.flush();
    return read_file("Error.out");
  }
  void expect_flat_water() {
    for (int i = 0; i < ENV_NI; i += 7)
      for (int j = 0; j < ENV_NJ; j += 9) {
        EXPECT_FLOAT_EQ(planelat[i][j], LAT + j / 79.0f);
        EXPECT_FLOAT_EQ(planelon[i][j], LON + i / 59.0f);
        EXPECT_EQ(planez[i][j], 0);
        EXPECT_EQ(planediv[i][j], 0);
        EXPECT_EQ(on_water[i][j][0] + on_water[i][j][1], 2);
      }
  }
  std::string dir, tile;
};

TEST_F(EnvFiles, TileNameFollowsTheTenDegreeFolders) {
  // Folder names round down, not towards zero: -119 falls in -120, -34 in -040 and -1 in -010.
  EXPECT_EQ(tile, ap_dir(DATA_FOLDER, "+030-120/+033-119.env"));
  EXPECT_EQ(env_tile_path(-34, 151), ap_dir(DATA_FOLDER, "-040+150/-034+151.env"));
  EXPECT_EQ(env_tile_path(9, -1), ap_dir(DATA_FOLDER, "+000-010/+009-001.env"));
  // A tile reaches one degree north of its corner, so latitude 90 has none and the path comes back
  // empty.
  EXPECT_EQ(env_tile_path(90, 0), "");
}

TEST_F(EnvFiles, TileRoundTripKeepsPointsAndTheObstaclesInside) {
  fill_tile();
  const obstacle slots[] = {
      {2, LAT + 0.5f, LON + 0.5f, 120},    // written
      {0, LAT + 0.5f, LON + 0.6f, 50},     // empty slot
      {3, LAT + 0.5f, LON + 1.5f, 300},    // in another tile
      {99, LAT + 0.5f, LON + 0.5f, 10},    // an end mark
      {1, LAT + 1.0f, LON + 0.25f, 40},    // on the north edge line: the next tile's only
      {6, LAT + 0.5f, LON - 0.0001f, 80},  // a hair outside
      {5, LAT + 0.25f, LON + 0.75f, 200},  // written
  };
  for (int n = 0; n < 7; n++) {
    obs_type[n] = slots[n].kind;
    obs_lat[n] = slots[n].lat;
    obs_lon[n] = slots[n].lon;
    obs_dz[n] = slots[n].dz;
  }
  ASSERT_EQ(write_tile_file(LAT, LON), 1);
  // One mark byte, 4 for the version, 60 * 80 points of 16 bytes and 4 for the end mark make
  // 76809; the two obstacles that belong to the tile add 24 each.
  EXPECT_EQ(std::filesystem::file_size(tile), 76809u + 2 * 24);
  EXPECT_EQ(read_file(tile)[0], 'i');

  // The reader fills the same globals the writer took its values from, so the originals are set
  // aside for comparison.
  float lat[ENV_NI][ENV_NJ], z[ENV_NI][ENV_NJ];
  std::memcpy(lat, planelat, sizeof lat);
  std::memcpy(z, planez, sizeof z);
  // Wipes the tile in memory; otherwise a reader that did nothing would pass.
  make_flat_tile(0, 0);
  obs_type[10] = 4;  // left from another tile
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  for (int i = 0; i < ENV_NI; i++)
    for (int j = 0; j < ENV_NJ; j++) {
      // Exact equality is right here: the binary form stores the floats' own bits, with no
      // rounding through text.
      ASSERT_EQ(planelat[i][j], lat[i][j]);
      ASSERT_EQ(planez[i][j], z[i][j]);
      ASSERT_EQ(planediv[i][j], (i + j) % 2);
      ASSERT_EQ(on_water[i][j][0], i % 3 == 0);
      ASSERT_EQ(on_water[i][j][1], j % 4 == 0);
    }
  // The two obstacles written from slots 0 and 6 come back packed into slots 0 and 1, followed by
  // the end mark and then empty slots.
  const int kinds[] = {2, 5, ENV_END_MARK, 0};
  for (int n = 0; n < 4; n++) EXPECT_EQ(obs_type[n], kinds[n]) << "slot " << n;
  EXPECT_FLOAT_EQ(obs_lat[1], LAT + 0.25f);
  EXPECT_FLOAT_EQ(obs_dz[1], 200);
  EXPECT_EQ(obs_type[10], 0);
}

TEST_F(EnvFiles, ObstacleCellsAreWritten) {
  make_flat_tile(LAT, LON);
  obs_type[0] = 2;
  obs_lat[0] = LAT + 10.5f / 79;
  obs_lon[0] = LON + 20.5f / 59;
  obs_dz[0] = 60;
  ASSERT_EQ(write_tile_file(LAT, LON), 1);
  std::string b = read_file(tile);
  ASSERT_EQ(b.size(), 76809u + 24);
  // The obstacle's record starts at 76805, after the header and the points, and its cell follows
  // 16 bytes of kind, latitude, longitude and height. The eastward number comes first.
  EXPECT_EQ(b.substr(76805 + 16, 8), i32(20) + i32(10));
}

TEST_F(EnvFiles, OtherByteOrderReadsTheSame) {
  std::vector<obstacle> obs = {{3, LAT + 0.5f, LON + 0.5f, 400}};
  write_file(tile, tile_bytes(true, obs));
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  // From the pattern in tile_bytes: 10 * 7 + 3 = 73.
  EXPECT_FLOAT_EQ(planez[7][3], 73);
  EXPECT_FLOAT_EQ(planelon[59][0], LON + 1.0f);
  EXPECT_EQ(planediv[1][2], 1);
  EXPECT_EQ(on_water[1][2][0], 1);
  EXPECT_EQ(on_water[1][2][1], 0);
  EXPECT_EQ(obs_type[0], 3);
  EXPECT_FLOAT_EQ(obs_dz[0], 400);
  // Written back it carries the little-endian mark; only the obstacle's cell, which the writer
  // fills in, differs from the bytes above.
  ASSERT_EQ(write_tile_file(LAT, LON), 1);
  std::string written = read_file(tile), expected = tile_bytes(false, obs);
  ASSERT_EQ(written.size(), expected.size());
  // The last 12 bytes are the two cell numbers and the end mark, so everything before them has to
  // match byte for byte.
  EXPECT_TRUE(written.compare(0, expected.size() - 12, expected, 0, expected.size() - 12) == 0);
  // Half a degree is 29.5 steps east and 39.5 steps north, hence cell 29, 39 where the source had
  // -1.
  EXPECT_TRUE(written.compare(expected.size() - 12, 8, i32(29) + i32(39)) == 0);
}

TEST_F(EnvFiles, MissingTileIsFlatWaterWithoutObstacles) {
  // Patterned values go in first, so that flat water afterwards can only come from the read.
  fill_tile();
  obs_type[0] = 2;
  EXPECT_EQ(read_tile_file(LAT, LON), ENV_MISSING);
  expect_flat_water();
  EXPECT_EQ(obs_type[0], 0);
}

TEST_F(EnvFiles, DamagedTilesAreShownAsWaterAndLogged) {
  std::string sound = tile_bytes(false, {{2, LAT + 0.5f, LON + 0.5f, 100}});
  std::string nan_elevation = sound;
  // Five header bytes, 100 points of 16 bytes, then 8 more to pass latitude and longitude: the
  // elevation of point 100, which is i = 40, j = 1.
  nan_elevation.replace(5 + 16 * 100 + 8, 4, f32(std::nanf("")));
  std::string outside = sound;
  outside.replace(5 + 16 * 200, 4, f32(LAT + 2.0f));
  std::string bad_flags = sound;
  // Offset 12 within a point is its flags; 64 sets a bit above the three in use.
  bad_flags.replace(5 + 16 * 300 + 12, 4, i32(64));
  std::string bad_kind = tile_bytes(false, {{7, LAT + 0.5f, LON + 0.5f, 100}});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut among the points", sound.substr(0, 40000)},
      {"cut among the obstacles", sound.substr(0, 76805 + 10)},
      {"no end mark", tile_bytes(false, {{2, LAT + 0.5f, LON + 0.5f, 100}}, false)},
      {"elevation not a number", nan_elevation},
      {"point outside the tile", outside},
      {"flags out of range", bad_flags},
      {"unknown obstacle kind", bad_kind},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(tile, c.bytes);
    // The previous case left flat water behind, so the pattern has to be laid again before the
    // next read.
    fill_tile();
    obs_type[0] = 5;
    // The log grows across the cases; its length now lets the text added by this read be cut out
    // below.
    std::size_t logged = log_text().size();
    EXPECT_EQ(read_tile_file(LAT, LON), ENV_DAMAGED);
    expect_flat_water();
    EXPECT_EQ(obs_type[0], 0);
    std::string added = log_text().substr(logged);
    EXPECT_NE(added.find(tile), std::string::npos) << added;
    // One line for a damaged tile, however many of its values are wrong.
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1);
  }
}

TEST_F(EnvFiles, TooManyObstaclesKeepsTheTableAndItsEndMark) {
  // Built without its end mark, so that more obstacles can be appended before the mark is added by
  // hand.
  std::string b = tile_bytes(false, {}, false);
  std::string one = i32(2) + f32(LAT + 0.5f) + f32(LON + 0.5f) + f32(50) + i32(0) + i32(0);
  b.reserve(b.size() + (OBS_MAX + 1) * one.size() + 4);
  // Two more than can be kept: the table's last slot goes to the end mark, which leaves OBS_MAX -
  // 1 for obstacles.
  for (int n = 0; n < OBS_MAX + 1; n++) b += one;
  b += i32(99);
  write_file(tile, b);
  // Too many obstacles is not damage: the tile is still read, the surplus is dropped and the log
  // says so.
  EXPECT_EQ(read_tile_file(LAT, LON), ENV_READ);
  EXPECT_EQ(obs_type[OBS_MAX - 2], 2);
  EXPECT_EQ(obs_type[OBS_MAX - 1], ENV_END_MARK);
  EXPECT_NE(log_text().find("obstacles beyond the table"), std::string::npos);
}

TEST_F(EnvFiles, WriterRefusesWhatTheReaderWouldRefuse) {
  const struct {
    const char* what;
    // The spoilers are lambdas without captures, which convert to plain function pointers; they
    // can do their work because the tile and the obstacles are globals.
    void (*spoil)();
  } cases[] = {
      {"a value is not a number", [] { planez[3][4] = std::nanf(""); }},
      {"an elevation is out of range", [] { planez[3][4] = ENV_ELEV_MAX + 5000; }},
      {"a point lies outside its tile", [] { planelon[58][40] = LON + 1.1f; }},
      {"an obstacle height is out of range", [] {
         obs_type[0] = 2;
         obs_lat[0] = LAT + 0.5f;
         obs_lon[0] = LON + 0.5f;
         obs_dz[0] = 25000;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's spoiling. Together with the cleared obstacle slot it makes the
    // first write below succeed, which gives the refused write a good file to leave alone.
    fill_tile();
    obs_type[0] = 0;
    ASSERT_EQ(write_tile_file(LAT, LON), 1);
    const std::string before = read_file(tile);
    const std::size_t logged = log_text().size();
    const int boxes = plat_box_count();
    c.spoil();
    EXPECT_EQ(write_tile_file(LAT, LON), 0);
    // Compared as a truth value, so a mismatch does not print two whole binary tiles.
    EXPECT_TRUE(read_file(tile) == before);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string added = log_text().substr(logged);
    EXPECT_NE(added.find(tile), std::string::npos) << added;
    // The case's label doubles as the wording expected in the log, so changing a label changes
    // what is tested.
    EXPECT_NE(added.find(c.what), std::string::npos) << added;
  }
}

// What stands at a tile's path and is no tile: named with why, shown as flat water, never a hang.
TEST_F(EnvFiles, WhatStandsInPlaceOfATileIsNamedWithWhy) {
  namespace fs = std::filesystem;
  // Opening a pipe that has no writer would block, and /dev/zero has no end, so the reader has to
  // look at the kind of file before it reads.
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"empty file", [](const std::string& p) { write_file(p, ""); }, "the file is empty"},
      {"garbage", [](const std::string& p) { write_file(p, "GIF89a and so on\n"); }, "does not start as a terrain tile"},
      {"a cut binary header", [](const std::string& p) { write_file(p, "i\x03"); }, "does not start as a terrain tile"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder"},
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Clears whatever the last case made, be it file, folder or pipe; for a symbolic link it
    // removes the link and leaves the device alone.
    fs::remove_all(tile, ec);
    c.make(tile);
    fill_tile();
    const std::size_t logged = log_text().size();
    const int boxes = plat_box_count();
    EXPECT_EQ(read_tile_file(LAT, LON), ENV_DAMAGED);
    expect_flat_water();
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string added = log_text().substr(logged);
    EXPECT_NE(added.find(tile), std::string::npos) << added;
    EXPECT_NE(added.find(c.why), std::string::npos) << added;
  }
  std::error_code ec;
  // The pipe or link must not stay at the path, where a later write or read of the tile would meet
  // it.
  fs::remove_all(tile, ec);
}

// The older text form: three numbers and five booleans a point line, a checkpoint, obstacles.
std::string text_tile(int code, int ni, int checkpoint) {
  // Header of the text form: mark, version, type code and the two point counts. The parameters let
  // a test spoil one of these values, or the checkpoint, at a time.
  std::string t = "I\n3 version\n" + std::to_string(code) + "\n" + std::to_string(ni) + "\n80\n";
  char line[96];
  for (int j = 0; j < ENV_NJ; j++)
    for (int i = 0; i < ENV_NI; i++) {
      // Point lines end in a carriage return and newline while the other lines end in a plain
      // newline, so the reader is tried with both. The last two booleans are set to 1 throughout.
      std::snprintf(line, sizeof line, "%.6f %.6f %.1f %d %d %d 1 1 point\r\n", LAT + j / 79.0, LON + i / 59.0,
                    5.0 * i + j, (i + j) % 2, i % 2, j % 2);
      t += line;
    }
  // Stands between the points and the obstacles, where a reader that has lost count would find
  // something else; 1 is the value accepted.
  t += std::to_string(checkpoint) + "\n";
  std::snprintf(line, sizeof line, "4 %.6f %.6f 150.0 3 3 pylon\n", LAT + 0.5, LON + 0.5);
  t += line;
  return t + "99\n";
}

TEST_F(EnvFiles, TextTileReads) {
  write_file(tile, text_tile(1001, 60, 1));
  ASSERT_EQ(read_tile_file(LAT, LON), ENV_READ);
  // From the pattern in text_tile: 5 * 4 + 7 = 27.
  EXPECT_FLOAT_EQ(planez[4][7], 27);
  EXPECT_EQ(planediv[4][7], 1);
  EXPECT_EQ(on_water[5][6][0], 1);
  EXPECT_EQ(on_water[5][6][1], 0);
  EXPECT_EQ(obs_type[0], 4);
  EXPECT_FLOAT_EQ(obs_dz[0], 150);
  EXPECT_EQ(obs_type[1], ENV_END_MARK);
}

// The simulator's reading keeps its fatal path for a tile of another version; the text form's
// wrong headers end the program in the same mode.
TEST_F(EnvFiles, BadTileHeadersEndTheProgramInTheFatalMode) {
  // The files are written before the death test, and the readers are called directly, because
  // read_tile_file refuses such tiles instead of ending the program.
  write_file(tile, text_tile(1002, 60, 1));
  EXPECT_EXIT((quiet_log(), read_env_text(tile.c_str(), LAT, LON)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "not really an environment file");
  write_file(tile, text_tile(1001, 59, 1));
  EXPECT_EXIT((quiet_log(), read_env_text(tile.c_str(), LAT, LON)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Data resolution mis-match");
  write_file(tile, text_tile(1001, 60, 2));
  EXPECT_EXIT((quiet_log(), read_env_text(tile.c_str(), LAT, LON)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Env file checkpoint busted!");
  std::string b = tile_bytes(false, {});
  // The version is the 4 bytes after the mark; 4 stands in place of the accepted 3.
  b.replace(1, 4, i32(4));
  write_file(tile, b);
  EXPECT_EXIT((quiet_log(), read_env_binary(tile.c_str(), LAT, LON, ENV_HEADER_FATAL)),
              testing::ExitedWithCode(FATAL_EXIT_STATUS), "wrong version");
}

// Terrasmith reads through the refusing mode: the file is named with why, and the tile shown and
// its obstacles stay as they were. So is a tile behind a link loop, which may be sound: the
// system's reason, never "damaged", also in the reading the import asks about.
TEST_F(EnvFiles, RefusedTilesAreNamedWithWhyAndTheTileShownStays) {
  namespace fs = std::filesystem;
  std::string other_version = tile_bytes(false, {});
  other_version.replace(1, 4, i32(4));
  std::string text_other_version = text_tile(1001, 60, 1);
  // Index 2 is the version digit, just after "I" and the newline.
  text_other_version[2] = '4';
  const fs::path folder = fs::path(tile).parent_path();
  const std::string name = fs::path(tile).filename().string();
  std::string upper = name;
  // The signs and digits stay as they are, so only the extension changes. The cast matters because
  // toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The bytes are captured by copy: the parameter refers to a temporary that is gone by the time
  // the case runs. The links helper below copies its list for the same reason.
  const auto bytes = [&](const std::string& b) { return [&, b] { write_file(tile, b); }; };
  const auto links = [&](std::vector<std::pair<std::string, std::string>> named) {
    return [&, named] {
      // The targets are bare names, which the system resolves within the link's own folder, so a
      // link named after itself makes a loop.
      for (const auto& [link, target] : named) fs::create_symlink(target, folder / link);
    };
  };
  const char* const loop = "it cannot be reached (Too many levels of symbolic links)";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* why;
  } cases[] = {
      {"binary of another version", bytes(other_version), "another version"},
      {"text of another version", bytes(text_other_version), "another version"},
      {"text type code", bytes(text_tile(1002, 60, 1)), "not really an environment file"},
      {"text point count", bytes(text_tile(1001, 59, 1)), "number of points"},
      {"text checkpoint", bytes(text_tile(1001, 60, 2)), "checkpoint"},
      {"a link to itself", links({{name, name}}), loop},
      {"two links round in a cycle", links({{name, "other.env"}, {"other.env", name}}), loop},
      {"a loop under the name in capitals", links({{upper, upper}}), loop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole folder goes, not just the tile, since some cases also leave links under other
    // names.
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make();
    fill_tile();
    obs_type[0] = 5;
    const std::size_t logged = log_text().size();
    const int boxes = plat_box_count();
    EXPECT_EQ(read_tile_file(LAT, LON), ENV_REFUSED);
    // The value fill_tile gave this point, 117.75, which shows that the refused read did not touch
    // the tile in memory.
    EXPECT_FLOAT_EQ(planez[7][3], 100.0f + 3.5f * 7 - 2.25f * 3 + (7 * 3) % 7);
    EXPECT_EQ(on_water[3][4][0], 1);
    EXPECT_EQ(obs_type[0], 5);
    EXPECT_EQ(plat_box_count(), boxes + 1);
    const std::string box = plat_last_box_text();
    // Searching backwards from position 0 can match only at the start, so this checks how the box
    // text begins.
    EXPECT_EQ(box.rfind("I cannot open this terrain tile, so the tile shown stays:", 0), 0u) << box;
    EXPECT_NE(box.find(c.why), std::string::npos) << box;
    const std::string added = log_text().substr(logged);
    EXPECT_NE(added.find(tile), std::string::npos) << added;
    EXPECT_NE(added.find(c.why), std::string::npos) << added;
    std::string fault;
    // The same refusal from the lower-level reader, which hands its reason back in a string.
    EXPECT_EQ(read_env_tile(tile, LAT, LON, fault), ENV_REFUSED);
    EXPECT_NE(fault.find(c.why), std::string::npos) << fault;
  }
  fs::remove_all(folder);
  fs::create_directories(folder);
}

// From a program folder whose path leaves no room for a tile's, a tile that is there is neither
// missing nor damaged: it is refused with the path's length, and the tile shown stays.
TEST_F(EnvFiles, ATilePastTheSystemsPathLimitIsRefusedAndTheTileShownStays) {
  fill_tile();
  // A sound tile has to exist, or the read further down could rightly call it missing.
  ASSERT_EQ(write_tile_file(LAT, LON), 1);
  const std::string base = scratch_folder("env_files long program folder");
  const std::string program = make_deep_folder(base, 4060);
  ASSERT_EQ(program.size(), 4060u);
  // Makes the same scenery reachable from the deep folder. The link's own path still fits the
  // system's limit; the tile's path, 41 bytes past the 4060, comes to 4101 and does not.
  std::filesystem::create_symlink(dir + DATA_FOLDER, program + DATA_FOLDER);
  std::snprintf(app_path, sizeof app_path, "%s", program.c_str());
  obs_type[0] = 5;
  const int boxes = plat_box_count();
  EXPECT_EQ(read_tile_file(LAT, LON), ENV_REFUSED);
  EXPECT_EQ(obs_type[0], 5);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  EXPECT_NE(plat_last_box_text().find("its path is 4101 bytes long, and the system takes paths of at most 4095 bytes"),
            std::string::npos)
      << plat_last_box_text();
  // The short program folder is put back before the deep tree is removed, so app_path does not go
  // on naming a folder that is gone.
  std::snprintf(app_path, sizeof app_path, "%s", dir.c_str());
  remove_deep(base.substr(0, base.size() - 1));
}

TEST_F(EnvFiles, CellOfAPositionOnTheMesh) {
  make_flat_tile(LAT, LON);
  int i = -1, j = -1;
  // Longitude comes first in this call. The position lies in the middle of cell 20, 10.
  find_ij_with_loc(LON + 20.5f / 59, LAT + 10.5f / 79, &i, &j);
  EXPECT_EQ(i, 20);
  EXPECT_EQ(j, 10);
  // Values no cell can have: a position west of the tile must leave both numbers as they were.
  i = j = -7;
  find_ij_with_loc(LON - 0.5f, LAT + 0.5f, &i, &j);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(j, -7);
}

void clear_tables() {
  // A type of 0 marks a slot as empty, so the other fields can keep their old contents.
  for (int n = 0; n < APT_MAX; n++) apt_type[n] = 0;
  for (int n = 0; n < NAV_MAX; n++) nav_type[n] = 0;
}

TEST_F(EnvFiles, DatabaseRoundTripSkipsEmptySlots) {
  clear_tables();
  // Three runways per airport, the third all zeros, which shows that a blank runway does not upset
  // the fields after it.
  const float lat[3] = {34.1f, 34.2f, 0}, lon[3] = {-117.2f, -117.3f, 0};
  const int num[3] = {6, 24, 0}, hdng[3] = {70, 250, 0}, len[3] = {10001, 5000, 0}, width[3] = {200, 75, 0},
            lite[3] = {321322, 0, 0};
  const char lr[3] = {'x', 'L', 'x'};
  // Slot 1 stays empty between two airports, so the writer has to skip a gap and not stop at it.
  for (int slot : {0, 2}) {
    apt_type[slot] = 1;
    for (int r = 0; r < 3; r++) {
      apt_lat[slot][r] = lat[r];
      apt_lon[slot][r] = lon[r];
      apt_num[slot][r] = num[r];
      apt_lr[slot][r] = lr[r];
      apt_hdng[slot][r] = hdng[r];
      apt_len[slot][r] = len[r];
      apt_width[slot][r] = width[r];
      apt_lite[slot][r] = lite[r];
    }
    apt_z[slot] = 1159;
    apt_twr[slot] = 1;
    std::snprintf(apt_id[slot], ID_LEN, "%s", slot ? "KTWO" : "KONE");
    std::snprintf(apt_name[slot], NAME_LEN, "Airport %d", slot);
  }
  nav_type[1] = 3;
  nav_lat[1] = 33.9f;
  nav_lon[1] = -117.5f;
  nav_z[1] = 1120;
  nav_f1[1] = 112;
  nav_f2[1] = 20;
  std::snprintf(nav_id[1], ID_LEN, "PDZ");
  std::snprintf(nav_name[1], NAME_LEN, "Paradise");
  ASSERT_EQ(write_apt_file(), 1);
  ASSERT_EQ(write_nav_file(), 1);
  // The three header lines are 2, 12 and 19 bytes long, 33 in all.
  EXPECT_EQ(read_file(apt_path).substr(0, 33), "I\n354 version\n354 version code 2\n");

  clear_tables();
  int steps = 0;
  // The callback is a plain function pointer, so its lambda cannot capture; it reaches the local
  // count through a static pointer, set anew on each run.
  static int* counter;
  counter = &steps;
  read_database_files([] { ++*counter; });
  // Progress is reported once per 200 airports, and two are too few for a call.
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(apt_type[0], 1);
  EXPECT_EQ(apt_type[1], 1);  // renumbered: the empty slot 1 was not written
  EXPECT_EQ(apt_type[2], 0);  // the end mark is not kept
  EXPECT_STREQ(apt_id[1], "KTWO");
  EXPECT_STREQ(apt_name[1], "Airport 2");
  EXPECT_EQ(apt_len[1][0], 10001);  // feet, as written: the editor saves what it read
  EXPECT_FLOAT_EQ(apt_z[1], 1159);
  EXPECT_EQ(apt_lr[1][1], 'L');
  EXPECT_EQ(apt_lite[1][0], 321322);
  EXPECT_FLOAT_EQ(apt_lat[1][1], 34.2f);
  EXPECT_EQ(nav_type[0], 3);
  EXPECT_STREQ(nav_id[0], "PDZ");
  EXPECT_EQ(nav_f2[0], 20);
  EXPECT_FLOAT_EQ(nav_z[0], 1120);
  EXPECT_STREQ(nav_name[0], "Paradise");
}

std::string airport_lines(int count) {
  // An airport line holds its type, three runways of eight fields, then elevation, tower flag,
  // identifier and name.
  std::string t = "I\n354 version\n354 version code 2\n";
  const std::string line =
      "1  34.100000 -117.200000  6 x  70  10001 200 321322   0.000000    0.000000  0 x   0      0   0      0"
      "   0.000000    0.000000  0 x   0      0   0      0   1159 1 KAAA Field\n";
  t.reserve(t.size() + count * line.size() + 4);
  for (int n = 0; n < count; n++) t += line;
  return t + "99\n";
}

TEST_F(EnvFiles, DatabaseLimits) {
  // An empty but sound navaid file, so the outcome depends on the airports alone.
  write_file(nav_path, "I\n354 version\n354 version code 2\n99\n");
  // Exactly as many airports as are accepted; one more, below, ends the program.
  write_file(apt_path, airport_lines(APT_READ_MAX));
  clear_tables();
  int steps = 0;
  static int* counter;
  counter = &steps;
  read_database_files([] { ++*counter; });
  EXPECT_EQ(apt_type[APT_READ_MAX - 1], 1);
  EXPECT_EQ(steps, APT_READ_MAX / 200);

  write_file(apt_path, airport_lines(APT_READ_MAX + 1));
  EXPECT_EXIT((quiet_log(), read_database_files(nullptr)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "Too many airports in world database!\n10000");
}

TEST_F(EnvFiles, DamagedDatabaseEndsTheProgram) {
  write_file(nav_path, "I\n354 version\n354 version code 2\n99\n");
  // The record breaks off after the first runway's heading, with three of that runway's eight
  // fields and all that follows absent.
  write_file(apt_path, "I\n354 version\n354 version code 2\n1  34.1 -117.2  6 x 70\n99\n");
  EXPECT_EXIT((quiet_log(), read_database_files(nullptr)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "File-scanning error!");
  // A header with no end mark: running out of file is an error too, not an empty database.
  write_file(apt_path, "I\n354 version\n354 version code 2\n");
  EXPECT_EXIT((quiet_log(), read_database_files(nullptr)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "File-scanning error!");
  std::filesystem::remove(apt_path);
  EXPECT_EXIT((quiet_log(), read_database_files(nullptr)), testing::ExitedWithCode(FATAL_EXIT_STATUS),
              "I am unable to access the airport data file!");
}

}  // namespace
