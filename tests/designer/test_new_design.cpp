// A new aeroplane and a new helicopter made from the defaults, given on their screens what a new
// design lacks, saved through Save As. The simulator's tests load the files this writes when
// DESIGNER_OUTPUT names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HL_FILE_acf.h"
#include "HL_TYPES.h"
#include "designer_fixture.h"
#include "plat_box.h"
#include "shell.h"
#include "test_support.h"

namespace {

std::string output_folder() {
  const char* folder = std::getenv("DESIGNER_OUTPUT");
  if (folder && folder[0]) {
    std::filesystem::create_directories(folder);
    return std::string(folder) + "/";
  }
  return scratch_folder("new_designs");
}

void start_new(int heli) {
  start_designer();
  msc.planemod = 0;
  if (pln.is_heli != heli)
    handlemenu(heli ? 606 : 605);
  else
    handlemenu(201);
  ASSERT_EQ(pln.is_heli, heli);
  ASSERT_STREQ(pln.C_file, "Untitled.acf");
  EXPECT_EQ(msc.planenamed, 0);
}

// The propeller or rotor window's design rpm, one up through its last digit: the blades are designed.
void design_blades(int menu_item, int window) {
  handlemenu(menu_item);
  drain_messages();
  click_window(window, 88 + 45, 322 + 5);
  handlemenu(501);
}

void save_as(const std::string& path) {
  std::filesystem::remove(path);  // no overwrite question
  plat_script_file_answer(path);
  handlemenu(204);
  EXPECT_EQ(msc.planemod, 0);
  EXPECT_EQ(msc.planenamed, 1);
  static planestruct back;
  EXPECT_EQ(read_aircraft_file(path.c_str(), &back, ACF_FOR_FLIGHT), 1) << aircraft_file_error(0) << " "
                                                                        << aircraft_file_error(1);
}

TEST(NewDesign, AeroplaneFromTheDefaults) {
  start_new(0);
  pln.Vso = 45; pln.Vs = 52; pln.Vfe = 90; pln.Vno = 125; pln.Vne = 155;
  pln.pex = 6.5f; pln.pez = 1.5f;
  pln.pmax = 150; pln.omegamin = 600; pln.omegamax = 2700; pln.omegamingreen = 2100; pln.omegamaxgreen = 2700;
  pln.semilen[0] = 3.0f; pln.Croot[0] = 0.45f; pln.xarm[0] = -0.5f; pln.zarm[0] = 0.5f;
  pln.des_vel[0] = 100.0f; pln.des_rpm[0] = 2399.0f;
  pln.semilen[5] = 16.0f; pln.Croot[5] = 5.0f; pln.Ctip[5] = 4.0f; pln.xarm[5] = 7.5f; pln.zarm[5] = 2.5f;
  pln.ailn[5][4] = pln.ailn[5][5] = 1;
  pln.semilen[9] = 5.0f; pln.Croot[9] = 3.5f; pln.Ctip[9] = 2.5f; pln.xarm[9] = 21.0f; pln.zarm[9] = 0.5f;
  for (int el = 0; el < 4; el++) pln.elev[9][el] = 1;
  pln.semilen[10] = 4.0f; pln.Croot[10] = 4.0f; pln.Ctip[10] = 2.5f; pln.xarm[10] = 20.5f; pln.zarm[10] = 1.0f;
  pln.rudd[10][0] = 1;
  pln.ailn_crat = 0.25f; pln.elev_crat = 0.4f; pln.rudd_crat = 0.4f;
  pln.ailn_up = 20; pln.ailn_dn = 15; pln.elev_up = 25; pln.elev_dn = 20; pln.rudd_def = 20;
  pln.cgx = 7.5f; pln.cgz = 0.0f;
  pln.m_empty = 1400; pln.m_max = 2200; pln.m_fuel = 250;
  pln.gearEQ = 1; pln.nwsteer = 10; pln.sgear = 6;
  pln.ngearx = 3.0f; pln.ngearz = -4.0f; pln.mgearx = 9.0f; pln.mgeary = 4.0f; pln.mgearz = -4.0f;
  design_blades(307, 7);
  EXPECT_EQ(pln.des_rpm[0], 2400.0f);
  EXPECT_NE(pln.anginc[0][7], 0.0f);
  save_as(output_folder() + "New Aeroplane.acf");
}

TEST(NewDesign, HelicopterFromTheDefaults) {
  start_new(1);
  pln.Vne = 120;
  pln.pex = 3.0f; pln.pez = 2.0f;
  // A helicopter's rpm are its main rotor's: the 28-ft rotor's tips at 180 m/s.
  pln.pmax = 300; pln.omegamin = 100; pln.omegamax = 400; pln.omegamingreen = 330; pln.omegamaxgreen = 400;
  pln.semilen[0] = 14.0f; pln.Croot[0] = 0.6f; pln.xarm[0] = 8.0f; pln.zarm[0] = 5.0f;
  pln.des_vel[0] = 60.0f; pln.des_rpm[0] = 399.0f; pln.maxpitch[0] = 15.0f;
  pln.semilen[1] = 2.5f; pln.Croot[1] = 0.4f; pln.xarm[1] = 27.0f; pln.zarm[1] = 2.5f;
  pln.des_vel[1] = 30.0f; pln.des_rpm[1] = 1999.0f; pln.minpitch[1] = -15.0f; pln.maxpitch[1] = 15.0f;
  pln.trotor_rat = 5.0f;
  pln.vertcant[0] = 90.0f;  // mast upright: tilt 0 on the Rotor System screen
  pln.elevcyclic = 8.0f; pln.ailncyclic = 6.0f;
  pln.semilen[9] = 2.0f; pln.Croot[9] = 1.5f; pln.Ctip[9] = 1.5f; pln.xarm[9] = 22.0f;
  pln.semilen[10] = 2.5f; pln.Croot[10] = 2.0f; pln.Ctip[10] = 1.5f; pln.xarm[10] = 26.0f; pln.zarm[10] = 1.0f;
  pln.cgx = 8.0f;
  pln.m_empty = 1500; pln.m_max = 2400; pln.m_fuel = 300;
  pln.skidEQ = 1; pln.skidx = 3.0f; pln.skidy = 3.0f; pln.skidz = -4.0f; pln.skidl = 9.0f;
  // A helicopter panel has no right-most column: locations 4 and 8 are set to NONE on the Panel screen.
  handlemenu(302);
  drain_messages();
  click_window(36, 420, 256);
  click_window(36, 420, 386);
  handlemenu(501);
  EXPECT_EQ(pln.ins_of_loc[4], 0);
  EXPECT_EQ(pln.ins_of_loc[8], 0);
  design_blades(307, 41);
  design_blades(308, 42);
  EXPECT_EQ(pln.des_rpm[1], 2000.0f);
  EXPECT_NE(pln.anginc[1][7], 0.0f);
  save_as(output_folder() + "New Helicopter.acf");
}

}  // namespace
