// Makes the sample airfoils and the flap that new aircraft name, from the airfoil editor's model:
//   <program folder>/airfoils/Clark-Y (good propeller).afl, NACA 2412 (popular).afl,
//   NACA 0009 (symmetrical).afl and <program folder>/flaps/plain flap.flp.
// Usage: make_airfoils <program folder>
//
// The parameters come from published section data at Reynolds numbers of a few million:
// zero-lift angle -clB/clM, lift-curve slope clM per degree, maximum lift Lstall at the stall angle
// almax, least drag Dmin at the lift DminCL, drag at 10 degrees Dal10, and the quarter-chord moment.
// Lpow is chosen so the curved part of the lift joins the straight line without a kink:
// Lpow = clM (almax - 10) / (Lstall - clB - 10 clM).
#include <cstdio>
#include <filesystem>
#include <string>

#include "HL_FILE_afl.h"
#include "foil_files.h"
#include "foil_model.h"
#include "plat_sys.h"

namespace {

struct airfoil_sample {
  const char* file;
  float p[AIRFOIL_PARAM_COUNT];  // in the order of the file's constants line
};

// clang-format off
const airfoil_sample airfoil_samples[] = {
  //                                  trat   Re    almin  almax  clB   clM    Lpow  Lstall Ldrop1 Ldrop2 Lpowstl DminCL Dmin    Dal10   Dpow  cmal2  cmal3  cm1    cm2    cm3     cm4    Bwidth Bdepth Bpower Bloc
  // Clark Y, 11.7 % thick, flat bottom: zero lift at -3.5 deg, cl max 1.55 at 16 deg, cm -0.08.
  {"Clark-Y (good propeller).afl",   {0.117f, 3.0f, -14.0f, 16.0f, 0.34f, 0.098f, 2.5f, 1.55f, 0.10f, 0.65f, 1.4f,   0.30f, 0.0070f, 0.0130f, 2.3f, -10.0f, 15.0f, -0.02f, -0.08f, -0.075f, -0.11f, 0.0f,  0.0f,  2.0f,  0.0f}},
  // NACA 2412: zero lift at -2.2 deg, slope 0.105, cl max 1.65 at 16 deg, cd min 0.0060, cm -0.05.
  {"NACA 2412 (popular).afl",        {0.12f,  6.0f, -16.0f, 16.0f, 0.23f, 0.105f, 1.7f, 1.65f, 0.10f, 0.70f, 1.4f,   0.15f, 0.0060f, 0.0110f, 2.3f, -10.0f, 14.0f,  0.02f, -0.05f, -0.045f, -0.09f, 0.0f,  0.0f,  2.0f,  0.0f}},
  // NACA 0009: symmetrical, slope 0.109, cl max 1.3 at 13 deg with a sharp leading-edge stall,
  // cd min 0.0052 at zero lift, no moment about the quarter chord in the linear range.
  {"NACA 0009 (symmetrical).afl",    {0.09f,  6.0f, -13.0f, 13.0f, 0.0f,  0.109f, 1.55f, 1.30f, 0.30f, 0.40f, 1.2f,  0.0f,  0.0052f, 0.0100f, 2.3f, -10.0f, 10.0f,  0.03f,  0.0f,   0.0f,   -0.03f, 0.0f,  0.0f,  2.0f,  0.0f}},
};

// A plain trailing-edge flap of a quarter chord: lift increment 0.9 at full deflection, losing
// effectiveness as it goes down; drag rising with the square; nose-down moment 0.2.
struct flap_sample {
  const char* file;
  float p[FLAP_PARAM_COUNT];  // lco1 lco2 lco3 dco1 dco2 dco3 mco1 mco2 mco3
};
const flap_sample flap_samples[] = {
  {"plain flap.flp", {1.6f, -0.7f, 0.0f, 0.01f, 0.05f, 0.03f, -0.35f, 0.15f, 0.0f}},
};
// clang-format on

bool make_airfoil(const std::filesystem::path& folder, const airfoil_sample& s) {
  set_default_parameters();
  for (int n = 0; n < AIRFOIL_PARAM_COUNT; n++) *airfoil_file_param(afl, n) = s.p[n];
  if (const char* problem = foil_parameter_problem(AIRFOIL_DEVICE)) {
    std::fprintf(stderr, "make_airfoils: %s: %s\n", s.file, problem);
    return false;
  }
  generate_tables(AIRFOIL_DEVICE);
  if (airfoil_has_negative_drag()) {
    std::fprintf(stderr, "make_airfoils: %s: negative drag\n", s.file);
    return false;
  }
  std::string path = (folder / s.file).string();
  airfoil_file_tables check;
  if (!writeoutpart(AIRFOIL_DEVICE, path.c_str()) || read_airfoil_tables(path.c_str(), check).code != AFL_READ_OK) {
    std::fprintf(stderr, "make_airfoils: could not write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool make_flap(const std::filesystem::path& folder, const flap_sample& s) {
  set_default_parameters();
  for (int n = 0; n < FLAP_PARAM_COUNT; n++) *flap_file_param(flp, n) = s.p[n];
  if (const char* problem = foil_parameter_problem(FLAP_DEVICE)) {
    std::fprintf(stderr, "make_airfoils: %s: %s\n", s.file, problem);
    return false;
  }
  std::string path = (folder / s.file).string();
  flap_file_tables check;
  if (!writeoutpart(FLAP_DEVICE, path.c_str()) || read_flap_tables(path.c_str(), check).code != AFL_READ_OK) {
    std::fprintf(stderr, "make_airfoils: could not write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_airfoils <program folder>\n");
    return 2;
  }
  plat_set_headless(true);
  std::filesystem::path program_folder = argv[1];
  std::filesystem::path airfoils = program_folder / "airfoils";
  std::filesystem::path flaps = program_folder / "flaps";
  std::error_code ec;
  std::filesystem::create_directories(airfoils, ec);
  std::filesystem::create_directories(flaps, ec);
  bool ok = true;
  for (const airfoil_sample& s : airfoil_samples) ok = make_airfoil(airfoils, s) && ok;
  for (const flap_sample& s : flap_samples) ok = make_flap(flaps, s) && ok;
  return ok ? 0 : 1;
}
