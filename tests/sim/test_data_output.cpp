// The data output: group labels and formats, the rows of "Aviotra.box" byte for byte with the
// banner an aircraft load writes, quotients without a divisor, the slots past the last group,
// the cycle dump's own blocks against their layout, and the graph recorder's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "HL_TYPES.h"
#include "cycle_dump.h"
#include "data_output.h"
#include "flt.h"
#include "grf.h"
#include "initgen.h"
#include "msc.h"
#include "plat_box.h"
#include "test_load_support.h"
#include "test_pilot.h"
#include "test_support.h"
#include "usr.h"
#include "wth.h"

namespace {

// The byte 0xA5 is above the range of a signed char, so it is cast explicitly; banners and dump
// titles are compared with runs of this byte.
std::string rule(int n) { return std::string(static_cast<size_t>(n), static_cast<char>(0xA5)); }

// Points the disk channel at a string for one test and clears every choice.
class DiskRows : public ::testing::Test {
 protected:
  // The globals are copied before a test changes them, so each test can write to usr, flt and pln
  // freely. msc is not saved whole: only tenth_ctr is, and a test that changes another field of
  // msc must put it back itself.
  void SetUp() override {
    start_library_headless();
    saved_file = data_output_file;
    data_output_file = &rows;
    saved_usr = usr;
    saved_flt = flt;
    saved_pln = pln;
    saved_tenth = msc.tenth_ctr;
    std::memset(usr.disk_sel, 0, sizeof usr.disk_sel);
  }
  void TearDown() override {
    // The stream is a member of the fixture and dies with it, so the global pointer must leave it
    // here.
    data_output_file = saved_file;
    usr = saved_usr;
    flt = saved_flt;
    pln = saved_pln;
    msc.tenth_ctr = saved_tenth;
  }
  std::ostringstream rows;
  std::ostream* saved_file = nullptr;
  userstruct saved_usr{};
  flightstruct saved_flt{};
  planestruct saved_pln{};
  int saved_tenth = 0;
};

// The loop runs past both ends of the group range, since a group number outside it must still give
// a full-width, terminated label. Callers cut names and units out by fixed position and rely on
// that width.
TEST(DataGroups, EveryLabelIsThirtyNineCharactersReadByPosition) {
  char label[DATA_LABEL_LEN + 1];
  for (int g = -3; g < 62; g++) {
    group_label(g, label);
    EXPECT_EQ(std::strlen(label), static_cast<size_t>(DATA_LABEL_LEN)) << g;
  }
  // The name takes the first four characters and the unit, right-aligned, the four from offset 5.
  // The disk row prints the same label as "EMPT,__lb".
  group_label(49, label);
  EXPECT_EQ(std::string(label, 4), "EMPT");
  EXPECT_EQ(std::string(label + 5, 4), "  lb");
  // A slot past the last group gives blanks over the full width, not an empty string.
  group_label(55, label);
  EXPECT_EQ(std::string(label), std::string(DATA_LABEL_LEN, ' '));
}

TEST(DataGroups, DigitFormatsAndSlotsPastTheLastGroup) {
  struct row {
    int group;
    int t[4], d[4];
  };
  // In each row t holds the digits before the point and d the decimals, column by column; 0 digits
  // means the column is unused. Group 50 still has four columns, while 51, 59 and -1 lie outside
  // the groups and must zero all eight outputs.
  const row rows[] = {
      {2, {4, 0, 0, 0}, {1, 0, 0, 0}},   {13, {4, 3, 3, 0}, {2, 2, 2, 0}}, {14, {1, 3, 3, 1}, {0, 2, 2, 0}},
      {26, {3, 4, 4, 0}, {1, 1, 0, 0}},  {41, {4, 4, 4, 4}, {3, 3, 3, 3}}, {50, {4, 4, 4, 4}, {0, 0, 0, 0}},
      {39, {4, 4, 4, 4}, {0, 0, 0, 0}},
      {51, {0, 0, 0, 0}, {0, 0, 0, 0}},  {59, {0, 0, 0, 0}, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    // No expected value is 9, so an output that set_dig_dec leaves unwritten fails the comparison.
    int t[4] = {9, 9, 9, 9}, d[4] = {9, 9, 9, 9};
    set_dig_dec(r.group, &t[0], &t[1], &t[2], &t[3], &d[0], &d[1], &d[2], &d[3]);
    for (int k = 0; k < 4; k++) {
      EXPECT_EQ(t[k], r.t[k]) << r.group << " column " << k;
      EXPECT_EQ(d[k], r.d[k]) << r.group << " column " << k;
    }
  }
}

TEST_F(DiskRows, GroupsFiveAndFortyNineByteForByte) {
  flt.alpha = 2.5f;
  flt.beta = -1.25f;
  // The weights are stored in kilograms and printed in pounds, so 1650 lb has to survive the
  // conversion both ways.
  pln.m_empty = 1650 * con.lbstokgs;
  flt.weight = 2300 * con.lbstokgs;
  usr.disk_sel[5] = usr.disk_sel[49] = 1;
  // Counter 0 is the whole second: it puts a blank line and the label line before the values.
  // Counter 1 adds a row of values only, so the two calls give one label line and two equal rows.
  msc.tenth_ctr = 0;
  dskoutproc();
  msc.tenth_ctr = 1;
  dskoutproc();
  // Every value is nine characters wide, then " | ".
  const std::string values = "     2.50 |     -1.25 |   1650.00 |   2300.00 | \n";
  EXPECT_EQ(rows.str(), "\nALPH,_deg | BETA,_deg | EMPT,__lb | GROS,__lb | \n" + values + values);
}

TEST_F(DiskRows, RowsWithoutALabelUntilTheNextWholeSecondAndWideValuesWiden) {
  // The fixture does not save time_total, so the test restores it before its check.
  const float saved_time = msc.time_total;
  msc.time_total = 1234567;  // wider than nine characters
  usr.disk_sel[2] = 1;
  msc.tenth_ctr = 3;
  dskoutproc();
  msc.time_total = saved_time;
  // With two decimals the value takes ten characters: nine is a minimum width, and no digit is
  // cut. Disk rows print two decimals even here, where set_dig_dec gives group 2 only one.
  EXPECT_EQ(rows.str(), "1234567.00 | \n");
}

TEST_F(DiskRows, QuotientsWithoutDivisorShowADash) {
  flt.F_nrml_aero = 1000;
  flt.F_axil_aero = 0;  // no drag
  for (int e = 0; e < 4; e++) {
    flt.power[e] = 0;  // no power
    // Thrust and airspeed are not zero, so the dashes of group 41 come from the missing power and
    // not from an empty numerator.
    flt.thrust[e] = 100;
  }
  flt.tas = 30;
  usr.disk_sel[40] = usr.disk_sel[41] = 1;
  msc.tenth_ctr = 5;
  dskoutproc();
  // Group 40 fills one column and group 41 four, one for each engine, which makes five dashes.
  EXPECT_EQ(rows.str(), "        - |         - |         - |         - |         - | \n");
  float v[4];
  // The missing quotient is carried as NaN in the values; the dash appears only when the row is
  // written.
  group_values(40, v);
  EXPECT_TRUE(std::isnan(v[0]));
  // 1000 N normal against -100 N axial gives +10: the quotient comes out positive although the
  // axial force is negative.
  flt.F_axil_aero = -100;
  group_values(40, v);
  EXPECT_FLOAT_EQ(v[0], 10);
}

TEST_F(DiskRows, SlotsPastTheLastGroupEmitNothing) {
  for (int s = 51; s < DATA_ITEMS; s++) usr.disk_sel[s] = 1;
  msc.tenth_ctr = 0;
  dskoutproc();
  // The three newlines are the blank line, the label line and the row of values, the last two
  // without any content.
  EXPECT_EQ(rows.str(), "\n\n\n");
  // The same slots are also asked for directly on every channel, with -1 as the number below the
  // range; none may add to the disk stream.
  for (int type : {CHANNEL_DISK, CHANNEL_GRAPH, CHANNEL_SCREEN}) {
    out_label(type, 55, 0);
    out_dat(type, 59, 0);
    out_dat(type, -1, 0);
  }
  EXPECT_EQ(rows.str(), "\n\n\n");
}

TEST_F(DiskRows, AFailedWriteIsReportedOnceAndEndsTheDiskOutput) {
  usr.disk_sel[3] = 1;
  usr.disk_on = 1;
  msc.tenth_ctr = 0;
  // With badbit set, every later write to the stream fails, and the state stays set until it is
  // cleared.
  rows.setstate(std::ios::badbit);  // as a full disk leaves it
  const int boxes = plat_box_count();
  dskoutproc();
  EXPECT_EQ(usr.disk_on, 0);
  EXPECT_EQ(plat_box_count(), boxes + 1);
  // Switching the output on again over the same failed stream must not bring a second box.
  usr.disk_on = 1;
  dskoutproc();
  EXPECT_EQ(plat_box_count(), boxes + 1);
}

TEST_F(DiskRows, ValuesAreLimited) {
  flt.h = 1e12f;
  flt.lat = -12.5f;
  flt.lon = 1e30f;
  float v[4];
  // Group 26 has three columns. The latitude lies within the limit and passes unchanged, the two
  // huge values are cut to DATA_LIMIT, and the unused fourth column holds DATA_MARKER.
  group_values(26, v);
  EXPECT_FLOAT_EQ(v[0], -12.5f);
  EXPECT_FLOAT_EQ(v[1], DATA_LIMIT);
  EXPECT_FLOAT_EQ(v[2], DATA_LIMIT);
  EXPECT_FLOAT_EQ(v[3], DATA_MARKER);
}

TEST(DataFile, EveryAircraftLoadWritesItsBanner) {
  enter_load_folder("data_output_banner");
  ASSERT_TRUE(load_sample_aircraft());
  // The file is read back through a second stream, which sees only what box_file has already
  // flushed.
  box_file.flush();
  std::ifstream in(load_folder() + "Aviotra.box", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  leave_load_folder();
  // Two rule lines of 100 bytes and a newline each make 202 bytes, the least a banner can take.
  ASSERT_GE(text.size(), 202u);
  EXPECT_EQ(text.substr(0, 101), rule(100) + "\n");
  const std::string simulating = std::string("Simulating ") + pln.C_file + "\n";
  const size_t at = text.find(simulating);
  ASSERT_NE(at, std::string::npos);
  // The substring runs to the end of the file, so this also checks that nothing follows the
  // closing rule.
  EXPECT_EQ(text.substr(at + simulating.size()), rule(100) + "\n");
}

class DiskFlight : public test_pilot::TestPilot {};

TEST_F(DiskFlight, TenRowsASecondAndALabelLineEverySecond) {
  ASSERT_TRUE(load(test_pilot::TRAINER));
  start_on_runway();
  std::ostringstream rows;
  std::ostream* const saved_file = data_output_file;
  data_output_file = &rows;
  std::memset(usr.disk_sel, 0, sizeof usr.disk_sel);
  usr.disk_sel[15] = 1;
  usr.disk_on = 1;
  // The main loop's ten-per-second tick at this step.
  msc.dt = 0.02f;
  // Five frames of 0.02 s make a tenth of a second, so 3 s of flight give about 30 rows and 3
  // label lines.
  msc.frames_per_tenth = 5;
  const bool flown = fly(3.0f);
  // The pointer goes back before ASSERT_TRUE can leave the test, because the local stream is
  // destroyed on return.
  data_output_file = saved_file;
  usr.disk_on = 0;
  usr.disk_sel[15] = 0;
  ASSERT_TRUE(flown);
  std::istringstream lines(rows.str());
  int labels = 0, values = 0;
  for (std::string line; std::getline(lines, line);) {
    // The label line must be tested first: it too has 24 characters with " | " at position 9, and
    // would otherwise count as a row of values. The blank line before each label line matches
    // neither.
    if (line == "Vtru,ktas | Vind,kias | ")
      labels++;
    else if (line.size() == 24 && line.substr(9, 3) == " | ")
      values++;
  }
  EXPECT_NEAR(labels, 3, 1);
  EXPECT_NEAR(values, 30, 2);
}

// ---------------------------------------------------------------- the cycle dump's blocks

TEST(CycleDump, HeaderBlockLayout) {
  // Several values sit on a rounding edge. 0.25 and 91.25 are exact ties and go to the even digit,
  // 0.2 and 91.2, while 55.55 is stored slightly below its decimal value and prints as 55.5.
  dump_header_trace t{};
  t.frame = 1234;
  t.h = 1523.6;
  t.rho = 1.0555;
  t.rho_ratio = 0.8616;
  t.vx = 12.34;
  t.vy = -5.06;
  t.vz = 0.25;
  t.tas = 55.55;
  t.psi = 90;
  t.the180 = -2.5;
  t.phi180 = 10;
  t.hpath = 91.25;
  t.vpath = -3;
  t.alpha = 4.44;
  t.beta = -0.5;
  t.P = 1;
  t.Q = -2;
  t.R = 3.3;
  std::ostringstream out;
  trackdiv(out, t);
  const std::string expected = "\n" + rule(100) + "\n" + rule(100) + "\n" + rule(3) + "AT TIME COUNTER   1234" +
                               rule(75) + "\n" + rule(100) + "\n" + rule(100) + "\n" +
                               "h            =  1524 meters.\n"
                               "rho          =1.055500 kg/cubic meter.\n"
                               "density ratio=0.861600.\n\n"
                               "vx= 12.3 m/s.\n"
                               "vy= -5.1 m/s.\n"
                               "vz=  0.2 m/s.\n"
                               "total airspeed=55.5 m/s.\n\n"
                               "psi  = 90.0 degrees.\n"
                               "the  = -2.5 degrees.\n"
                               "phi  = 10.0 degrees.\n\n"
                               "hpath= 91.2 degrees.\n"
                               "vpath= -3.0 degrees.\n\n"
                               "alpha=  4.4 degrees.\n"
                               "beta = -0.5 degrees.\n\n"
                               "P=  1.0 degrees/second.\n"
                               "Q= -2.0 degrees/second.\n"
                               "R=  3.3 degrees/second.\n\n";
  EXPECT_EQ(out.str(), expected);
  // The banner line is as wide as the rules.
  EXPECT_EQ((rule(3) + "AT TIME COUNTER   1234" + rule(75)).size(), 100u);
}

TEST(CycleDump, ForceLinesLayout) {
  // The values are given by position: axial, side and normal force, then the moments L, M and N.
  // The tie 800.5 rounds to the even 800.
  const force_trace t{-1234.4, 56.6, 10500, -7, 800.5, 0};
  std::ostringstream aero, prop;
  aeroforcerep(aero, t);
  propforcerep(prop, t);
  const std::string lines =
      "   f_axil=    -1234 N,   L=       -7 N-m.\n"
      "   f_side=       57 N,   M=      800 N-m.\n"
      "   f_nrml=    10500 N,   N=        0 N-m.\n\n";
  // The closing rule is shorter or longer with the title so that the line stays 100 wide: 3 + 49 +
  // 48 here, 3 + 48 + 49 for the propulsive title.
  const std::string aero_title = rule(3) + "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS" + rule(48);
  const std::string prop_title = rule(3) + "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS" + rule(49);
  EXPECT_EQ(aero.str(), aero_title + "\n" + lines);
  EXPECT_EQ(prop.str(), prop_title + "\n" + lines);
  EXPECT_EQ(aero_title.size(), 100u);
  EXPECT_EQ(prop_title.size(), 100u);
}

TEST(CycleDump, PropellerAndRotorHeaders) {
  prop_header_trace t{};
  // Engines count from 0 in the trace and from 1 in the text, so this one prints as "#2".
  t.eng = 1;
  t.x = -1.25;
  t.y = 2;
  t.z = 0.5;
  t.cw = 1;
  t.diskalpha = 7;
  t.omega = 251.33;
  t.torque = 456.7;
  t.propwash = 12.34;
  const std::string rules = "\n" + rule(100) + "\n" + rule(100) + "\n";
  const std::string hub = "   PROP HUB LOCATION: x=-1.2 meters, y=2.0 meters, z=0.5 meters.\n";
  const std::string tail = "   The angle of attack of the prop disk (0=normal to flight path, 90=parallel to flight "
                           "path) is 7 degrees.\n"
                           "   Total 'mixed' propwash increase in speed well behind prop is 12.3 m/s, pos in from "
                           "ahead.\n";
  std::ostringstream aircraft;
  propheader(aircraft, t);
  EXPECT_EQ(aircraft.str(), rules + rule(3) + "PROPELLER, ENGINE #2" + rule(77) + "\n" + rule(100) + "\n" +
                                rule(100) + "\n" + hub + "   The prop is turning clockwise at 251.3 rad per sec.\n" +
                                "   The engine torque is 457 N-m.\n\n" + tail);

  // The same trace now describes a helicopter, where the engine number selects the rotor: 0 is the
  // main rotor, 1 the tail rotor.
  t.is_heli = 1;
  t.eng = 0;
  t.cw = 0;
  t.elev_cyclic = 2.5;
  t.ail_cyclic = -1;
  std::ostringstream main_rotor;
  propheader(main_rotor, t);
  EXPECT_NE(main_rotor.str().find(rule(3) + "MAIN ROTOR" + rule(87) + "\n"), std::string::npos);
  EXPECT_NE(main_rotor.str().find("counter-clockwise at 251.3 rad per sec.\n"), std::string::npos);
  EXPECT_NE(main_rotor.str().find("   elevator cyclic deflection:  2.5 deg, positive command pitch up.\n"
                                  "   aileron cyclic deflection:  -1.0 deg, positive command roll right.\n\n"),
            std::string::npos);
  EXPECT_NE(main_rotor.str().find(tail), std::string::npos);

  // The cyclic angles stay set in the trace, so their absence from the text below shows that the
  // tail rotor's block leaves them out whatever they hold.
  t.eng = 1;
  std::ostringstream tail_rotor;
  propheader(tail_rotor, t);
  EXPECT_NE(tail_rotor.str().find(rule(3) + "TAIL ROTOR" + rule(87) + "\n"), std::string::npos);
  // The tail rotor's block ends with its torque.
  const std::string end = "   The engine torque is 457 N-m.\n\n";
  EXPECT_EQ(tail_rotor.str().substr(tail_rotor.str().size() - end.size()), end);
  EXPECT_EQ(tail_rotor.str().find("cyclic"), std::string::npos);
}

TEST(CycleDump, ReportEndLine) {
  std::ostringstream out;
  write_report_end(out);
  // The closing line has no newline after it.
  EXPECT_EQ(out.str(), "\n\nend simulation.");
}

// ---------------------------------------------------------------- the graph recorder

class GraphRing : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_usr = usr;
    saved_flt = flt;
    saved_dt = msc.dt;
    for (int& g : usr.graf_list) g = -1;
    usr.graf_list[0] = 5;
    usr.graf_list[1] = 55;  // past the last group: takes a place, records nothing
    // grfload advances the counter before it stores, so from -1 the first sample lands at index 0.
    grf.write_ctr = -1;
    cleargraph();
    msc.dt = 0.02f;
  }
  void TearDown() override {
    usr = saved_usr;
    flt = saved_flt;
    msc.dt = saved_dt;
    cleargraph();
  }
  userstruct saved_usr{};
  flightstruct saved_flt{};
  float saved_dt = 0;
};

TEST_F(GraphRing, WrapsAtEighteenHundredSamples) {
  // Each sample carries its own number as alpha, so the value read back tells which sample an
  // index holds. 1800 samples fill indices 0 to 1799 without wrapping.
  for (int s = 0; s < GRAF_SAMPLES; s++) {
    flt.alpha = static_cast<float>(s);
    grfload();
  }
  EXPECT_EQ(grf.write_ctr, GRAF_SAMPLES - 1);
  EXPECT_EQ(grf.wrapped, 0);
  EXPECT_EQ(grf.oldest_ctr, 0);
  EXPECT_FLOAT_EQ(grf.dat[0][0][0], 0);
  EXPECT_FLOAT_EQ(grf.dat[0][GRAF_SAMPLES - 1][0], GRAF_SAMPLES - 1);
  // The indices of dat are column, sample and graph place, in that order.
  EXPECT_FLOAT_EQ(grf.dat[2][7][0], DATA_MARKER);  // group 5 has two columns
  EXPECT_FLOAT_EQ(grf.dat[0][7][1], DATA_MARKER);  // slot 55 records nothing
  // The next sample overwrites index 0, and 5000 cannot be mistaken for an earlier value. The
  // oldest sample is then the one after it, at index 1.
  flt.alpha = 5000;
  grfload();
  EXPECT_EQ(grf.write_ctr, 0);
  EXPECT_EQ(grf.wrapped, 1);
  EXPECT_EQ(grf.oldest_ctr, 1);
  EXPECT_FLOAT_EQ(grf.dat[0][0][0], 5000);
  // Another 1799 samples bring the write position back to the last index, where the oldest wraps
  // round to 0; one more starts the next lap.
  for (int s = 0; s < GRAF_SAMPLES - 1; s++) grfload();
  EXPECT_EQ(grf.write_ctr, GRAF_SAMPLES - 1);
  EXPECT_EQ(grf.oldest_ctr, 0);
  grfload();
  EXPECT_EQ(grf.write_ctr, 0);
  EXPECT_EQ(grf.oldest_ctr, 1);
}

TEST_F(GraphRing, ClearingAndScale) {
  flt.alpha = 0.5f;
  flt.beta = -0.25f;
  grfload();
  // Values within -1..1 are drawn at 33 pixels per unit.
  EXPECT_FLOAT_EQ(getscale(0), 33);
  // The scale follows the largest magnitude in the place, whatever its sign: 33 pixels / 66 = 0.5
  // pixels per unit.
  flt.alpha = -66;
  grfload();
  EXPECT_FLOAT_EQ(getscale(0), 0.5f);
  // Clearing must also forget the -66, or the scale would stay at 0.5. Place 9, which has no
  // group, gives the same default of 33.
  cleargraph();
  EXPECT_FLOAT_EQ(grf.dat[0][1][0], DATA_MARKER);
  EXPECT_FLOAT_EQ(grf.dt[1], 999);
  EXPECT_EQ(grf.wrapped, 0);
  EXPECT_FLOAT_EQ(getscale(0), 33);
  EXPECT_FLOAT_EQ(getscale(9), 33);
}

}  // namespace
