// Reading the aircraft, airfoil and flap files into the simulator's records.
#include "load_plane.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <string>

#include "flight_step.h"
#include "HL_FILE_acf.h"
#include "HL_FILE_afl.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_MNW.h"
#include "HL_TYPES.h"
#include "cycle_dump.h"
#include "derived_geometry.h"
#include "derived_panel.h"
#include "flight_step.h"
#include "flt.h"
#include "foil.h"
#include "geometry_report.h"
#include "initgen.h"
#include "msc.h"
#include "plat_file.h"
#include "plat_sys.h"
#include "pnl.h"

// The centre of gravity as the aircraft file gives it, in metres once weight_and_balance has
// converted it. A refused load puts back the earlier values.
float file_cgx = 0, file_cgz = 0;
// Two tables that answer each other: the instrument code at a panel location, and the location of
// a code. Locations run from 1 to 8, so a 0 in loc_of_ins means the code is at none of them.
int ins_at_loc[PANEL_CODES];
int loc_of_ins[PANEL_CODES];
// Turns 1 at the first load that succeeds. From then on a refused load has an aircraft to go back
// to; before that load_plane can fall back only on the sample.
int plane_flown = 0;

namespace {

// The aircraft file as read, in the file's own units; the airfoil and flap names come from here.
planestruct file_rec;
char flap_path[PLN_NAME_LEN];
// Set by foils and read by flap_file, which runs later and looks at it only if some element has a
// flap. An unusable name on an aircraft without flaps therefore refuses nothing.
int flap_name_usable = 0;
float slat_increment = 0;
// The four lines of the latest refusal. try_load empties them at its start, so a caller must show
// them before it tries another load.
std::string error_line[4];

// The name and path of the aircraft flown, put back when a new one is refused.
char flown_file[PLN_NAME_LEN];
// Kept apart from the saved records because the caller has already put the wanted name into pln
// when a load starts: the records saved then hold the new name, not that of the aircraft flown.
char flown_path[PLN_NAME_LEN];

// Everything a load writes, as it was before the load started.
struct savedstruct {
  planestruct pln;
  foilstruct fol;
  float file_cgx, file_cgz;
  int ins_at_loc[PANEL_CODES], loc_of_ins[PANEL_CODES];
  int ins_on[PANEL_SLOTS], ins_x[PANEL_SLOTS], ins_y[PANEL_SLOTS];
  float as_scale, vvi_scale, tac_scale, n1_scale, mpr_scale, trq_scale, ff_scale;
  int pan_os[PAN_OS_SIZE];
  float payload, fuel, jett_load;
  float vref;
};
// There is one set of kept values and each try_load overwrites it, so a load must not be started
// from within another.
savedstruct saved;

// Calls copy(kept, live) for every record and value a load writes.
template <class Copy>
void each_loaded_value(Copy copy) {
  // A value that a load writes needs a member in savedstruct and a line here. Left out of this
  // list, it would keep the refused aircraft's value after the others had gone back.
  copy(saved.pln, pln);
  copy(saved.fol, fol);
  copy(saved.file_cgx, file_cgx);
  copy(saved.file_cgz, file_cgz);
  copy(saved.ins_at_loc, ins_at_loc);
  copy(saved.loc_of_ins, loc_of_ins);
  copy(saved.ins_on, pnl.ins_on);
  copy(saved.ins_x, pnl.ins_x);
  copy(saved.ins_y, pnl.ins_y);
  copy(saved.as_scale, pnl.as_scale);
  copy(saved.vvi_scale, pnl.vvi_scale);
  copy(saved.tac_scale, pnl.tac_scale);
  copy(saved.n1_scale, pnl.n1_scale);
  copy(saved.mpr_scale, pnl.mpr_scale);
  copy(saved.trq_scale, pnl.trq_scale);
  copy(saved.ff_scale, pnl.ff_scale);
  copy(saved.pan_os, pan_os);
  copy(saved.payload, flt.payload);
  copy(saved.fuel, flt.fuel);
  copy(saved.jett_load, flt.jett_load);
  copy(saved.vref, msc.vref);
}

// Copies raw bytes, so whatever is listed must be plain data that owns no memory: a std::string or
// a vector among the records would break on restoring.
void save_records() {
  each_loaded_value([](auto& kept, const auto& live) {
    // The arrays come in by reference and keep their full size here, so a kept array of another
    // length than the live one stops the build instead of letting memcpy run past its end.
    static_assert(sizeof kept == sizeof live);
    std::memcpy(&kept, &live, sizeof kept);
  });
}

void restore_records() {
  each_loaded_value([](const auto& kept, auto& live) { std::memcpy(&live, &kept, sizeof kept); });
}

// Cuts a name that is too long and always ends it with a zero; `to` must have room for
// PLN_NAME_LEN characters.
void copy_name(char* to, const char* from) { std::snprintf(to, PLN_NAME_LEN, "%s", from); }

void banner(std::ostream& out) {
  // The fixed format stays set on the stream, so it also governs the numbers written to it after
  // the banner.
  out << std::fixed;
  rule(out);
  out << "Aviotra flight simulator: aircraft geometry and derived data\n";
  out << "Simulating " << pln.C_file << '\n';
  rule(out);
}

bool file_exists(const char* path) {
  if (!path || !*path) return false;
  // Whatever stands there goes to the reader, which says why it cannot be read.
  std::error_code ec;
  // With an error code given, exists does not throw: a path that cannot be examined counts as
  // missing.
  return std::filesystem::exists(plat_find_path(path), ec);
}


// ---------------------------------------------------------------- file opening

// Until the file opens: ask for another when it is missing; nothing else is asked for.
int open_aircraft_file(int ask_when_missing) {
  // A loop, not a single test, because the file picked in the dialog is checked in the same way
  // and may be missing too. It ends with a file that exists or with a refusal.
  while (!file_exists(pln.C_path)) {
    // The first try at start-up passes 0 here, so a missing file goes straight back to load_plane,
    // which then turns to the sample aircraft without opening a dialog.
    if (!ask_when_missing)
      return load_refuse("The aircraft file that you last used ", pln.C_path,
                         "could not be found in the same folder as the 'Aviotra' application.", "");
    MACIBM_alert("The aircraft file that you last used ", pln.C_path,
                 "could not be found in the same folder as the 'Aviotra' application.",
                 "I will therefore shunt you directly to the aircraft opening routine, where you will select the "
                 "aircraft you want to fly.",
                 0);
    if (!MACIBM_open(pln.C_file, pln.C_path, FILE_TYPE_AIRCRAFT))
      return load_refuse("File opening failed or aborted.", pln.C_file, pln.C_path, "");
  }
  // Element counts are checked part by part below, after the checks the file puts before them.
  if (!read_aircraft_file(pln.C_path, &file_rec, ACF_FOR_DESIGN))
    return load_refuse(aircraft_file_error(0), aircraft_file_error(1), aircraft_file_error(2),
                       aircraft_file_error(3));
  return 1;
}

// ---------------------------------------------------------------- sections

// Every value of the design the simulator cannot fly, in the file's units before any is converted:
// the same rule as the designer's save.
int flyable_design() {
  std::string lines[4];
  if (!aircraft_flight_fault(pln, lines)) return 1;
  return load_refuse(lines[0].c_str(), lines[1].c_str(), lines[2].c_str(), lines[3].c_str());
}

void instruments() {
  pln.pex *= con.fttomtrs;
  pln.pey *= con.fttomtrs;
  pln.pez *= con.fttomtrs;

  // Both tables are emptied first, or codes that only the previous aircraft had on its panel would
  // keep their locations.
  std::memset(ins_at_loc, 0, sizeof ins_at_loc);
  std::memset(loc_of_ins, 0, sizeof loc_of_ins);
  for (int loc = 1; loc <= 8; loc++) {
    const int code = pln.ins_of_loc[loc];
    // A code placed twice keeps its last location: with code 5 at locations 2 and 7, loc_of_ins[5]
    // ends as 7, while ins_at_loc holds 5 at both.
    loc_of_ins[code] = loc;
    ins_at_loc[loc] = code;
  }
  build_slot_table();
}

// Has to run before finish_part, which chooses by entype whether a propeller's disc data are
// worked out and adds to the control flags cleared at the end here.
void powerplant() {
  if (pln.numen == 0) pln.entype = 0;
  pln.pmax *= con.hptowatt;
  pln.critalt *= con.fttomtrs;
  pln.omegamin *= con.rpmtorsc;
  pln.omegamax *= con.rpmtorsc;
  pln.omegamingreen *= con.rpmtorsc;
  pln.omegamaxgreen *= con.rpmtorsc;
  pln.tmax *= con.lbstontn;
  pln.facejet *= con.sftosmtr;
  pln.burnerinc *= con.lbstontn;
  pln.revthrustEQ = file_flag(pln.revthrustEQ);
  if (!pln.is_heli)
    for (int i = 1; i < PLN_PROPS; i++) {
      // Except on a helicopter, all engines share the cant of the first, whatever the file holds
      // for the others.
      pln.vertcant[i] = pln.vertcant[0];
      pln.sidecant[i] = pln.sidecant[0];
    }
  pln.vectEQ = file_flag(pln.vectEQ);
  pln.varpitchEQ = file_flag(pln.varpitchEQ);
  pln.collectEQ = pln.is_heli;
  // finish_part only ever raises these flags, one element at a time, so they must start from 0
  // here. Cleared after the parts were finished, they would hide every control surface.
  pln.ailnEQ = pln.splrEQ = pln.flapEQ = pln.slatEQ = 0;
  pln.sbrkEQ = pln.drudEQ = pln.elevEQ = pln.ruddEQ = 0;
}

// Part 114 onwards: flap file name, horizontal-stabilizer type and trim.
void foils() {
  // A name that cannot be used is only noted here. Whether it matters is known in flap_file, which
  // refuses it if the aircraft has flaps.
  flap_name_usable = data_file_path("flaps", file_rec.flap_str, flap_path, sizeof flap_path);
  // The stabilizer counts as a flying one when its trim range, of either sign, is more than 0.01.
  // A range of 2 is kept as it is; a range of 0 gives no flying stabilizer and becomes 0.5 below,
  // or 1 on a helicopter.
  pln.flyingstabEQ = std::fabs(pln.hstbtrimmax) > 0.01f && !pln.is_heli ? 1 : 0;
  if (!pln.flyingstabEQ) pln.hstbtrimmax = pln.is_heli ? 1.0f : 0.5f;
}

void controls() { slat_increment = pln.slat_inc; }

// Converts the outline points of the bodies alone, which begin at PLN_FIRST_BODY. The lifting
// parts' lengths and arms are converted in finish_part.
void fuselage() {
  pln.fusewash = file_flag(pln.fusewash);
  pln.nace_eq = file_flag(pln.nace_eq);
  pln.misc_eq = file_flag(pln.misc_eq);
  pln.misc_x *= con.fttomtrs;
  pln.misc_y *= con.fttomtrs;
  pln.misc_z *= con.fttomtrs;
  for (int EN = PLN_FIRST_BODY; EN < PLN_PARTS; EN++)
    for (int s = 0; s < PLN_FILE_STATIONS; s++)
      for (int r = 0; r < PLN_RADIALS; r++) {
        pln.body_x[EN][s][r] *= con.fttomtrs;
        pln.body_y[EN][s][r] *= con.fttomtrs;
        pln.body_z[EN][s][r] *= con.fttomtrs;
      }
}

void weight_and_balance() {
  file_cgx = file_rec.cgx * con.fttomtrs;
  file_cgz = file_rec.cgz * con.fttomtrs;
  pln.m_empty *= con.lbstokgs;
  pln.m_max *= con.lbstokgs;
  pln.m_fuel *= con.lbstokgs;
  pln.m_jettison *= con.lbstokgs;
  // The limit is 0.1 kg, as the load has just been converted from pounds.
  pln.jettisonEQ = pln.m_jettison > 0.1f ? 1 : 0;
  flt.fuel = 0.5f * pln.m_fuel;
  flt.jett_load = 0.5f * pln.m_jettison;
  // The flight starts halfway between empty and maximum weight. With 1000 kg maximum, 600 empty,
  // 200 of fuel and nothing to jettison, fuel and payload are 100 each and the total is 800. An
  // aircraft whose full tanks alone exceed the maximum would get a negative payload, hence the
  // floor at 0: 900 empty with the same fuel gives -50 before it.
  flt.payload = fltmax2(0.0f, 0.5f * (pln.m_max - pln.m_fuel - pln.m_jettison - pln.m_empty));
}

void gear() {
  pln.gearEQ = file_flag(pln.gearEQ);
  // Without gear the file's retraction flag is ignored, so retractEQ implies gearEQ.
  pln.retractEQ = pln.gearEQ ? file_flag(pln.retractEQ) : 0;
  pln.skidEQ = file_flag(pln.skidEQ);
  pln.nwsteerEQ = pln.nwsteer != 0.0f ? 1 : 0;
  pln.sgear *= con.sftosmtr;
  pln.ngearx *= con.fttomtrs;
  pln.ngearz *= con.fttomtrs;
  // Both positions must be in metres before they are compared. A tail wheel at 20 ft with main
  // wheels at 8 ft would, with only the first converted, compare 6.1 with 8 and be taken for a
  // nose wheel.
  pln.mgearx *= con.fttomtrs;
  // The steered wheel behind the main wheels is a tail wheel: it steers the other way.
  if (pln.ngearx > pln.mgearx) pln.nwsteer = -pln.nwsteer;
  pln.mgeary *= con.fttomtrs;
  pln.mgearz *= con.fttomtrs;
  pln.skidx *= con.fttomtrs;
  pln.skidy *= con.fttomtrs;
  pln.skidz *= con.fttomtrs;
  pln.skidl *= con.fttomtrs;
}

void special_controls() {
  pln.jatox *= con.fttomtrs;
  pln.jatoz *= con.fttomtrs;
  pln.jatothrust *= con.lbstontn;
  // The rockets count as fitted by their burning time, not by their thrust.
  pln.jatoEQ = pln.jatodur > 0.1f ? 1 : 0;
  pln.antiiceEQ = file_flag(pln.antiiceEQ);
  pln.arrestingEQ = file_flag(pln.arrestingEQ);
  pln.bitchinbettyEQ = file_flag(pln.bitchinbettyEQ);
  pln.autosbrkEQ = file_flag(pln.autosbrkEQ);
  pln.autofbrkEQ = file_flag(pln.autofbrkEQ);
  pln.autosweepEQ = file_flag(pln.autosweepEQ);
  pln.autoslatEQ = file_flag(pln.autoslatEQ);
  pln.speedbrake_area *= con.sftosmtr;
  // Tested after the conversion, so the limit is 0.01 square metres, about 0.11 square feet.
  pln.fbrkEQ = pln.speedbrake_area > 0.01f ? 1 : 0;
  pln.chute_area *= con.sftosmtr;
  pln.chuteEQ = pln.chute_area > 0.01f ? 1 : 0;
}

void vtol_controls() {
  pln.puffL *= con.ftlbtonm;
  pln.puffM *= con.ftlbtonm;
  pln.puffN *= con.ftlbtonm;
  // One axis with a positive moment is enough for the aircraft to have puffers.
  pln.puffEQ = pln.puffL > 0.0f || pln.puffM > 0.0f || pln.puffN > 0.0f ? 1 : 0;
}

void artificial_stability() {
  // Keeps the upper value at least 1 above the lower one, even when the file has them equal or
  // swapped: 100 and 80 become 100 and 101.
  if (pln.ASloV + 1.0f > pln.AShiV) pln.AShiV = pln.ASloV + 1.0f;
}

// ---------------------------------------------------------------- slats and flaps

void slat_effects() {
  static const char* const headings[6] = {"\nFor left wing #1:\n",  "\nFor right wing #1:\n",
                                          "\nFor left wing #2:\n",  "\nFor right wing #2:\n",
                                          "\nFor left horizontal stab:\n", "\nFor right horizontal stab:\n"};
  // Parts 4 to 9 are the four wing halves and the two halves of the horizontal stabilizer, the
  // same parts whose slats finish_part looks for. The headings are indexed from 4.
  for (int EN = 4; EN <= 9; EN++) {
    if (!record_has_part(pln, EN)) continue;
    bool slatted = false;
    for (int el = 0; el < pln.els[EN]; el++)
      if (pln.slat[EN][el]) slatted = true;
    // One slatted element is enough to stretch the whole part's data; a part with none keeps a
    // factor of 1, which changes nothing.
    if (!slatted) {
      pln.slat_effect[EN] = 1.0f;
      continue;
    }
    // The lookup divides angles by this factor: a stall angle of zero or a slat increment that
    // would undo the stall entirely gives no usable stretch.
    const float alpha_max = pln.alpha_max[EN];
    // The stall angle comes from grabafoil, so the airfoils must have been read by now. A stall at
    // 16 degrees with an increment of 8 gives 1.5; an increment of -20 would give -0.25 and is
    // held at 0.1.
    pln.slat_effect[EN] = alpha_max > 0.0f ? fltmax2((alpha_max + slat_increment) / alpha_max, 0.1f) : 1.0f;
    std::ostream& out = report_file();
    out << headings[EN - 4];
    out << "Full slat deployment will cause coefficient data to spread out alpha-wise to " << std::setw(2)
        << std::setprecision(0) << pln.slat_effect[EN] * 100 << "% of original.\n";
    out << "Full slat deployment will also change the lift coefficient by the same amount (keeping the lift SLOPE "
           "the same).\n";
  }
}

const char* const MOVE_THE_PROGRAM = "Please move the program to a folder with a shorter path.";
const char* const WRONG_VERSION_1 = "The following file is the wrong version for this version of Aviotra:";
const char* const WRONG_VERSION_3 = "Throw that file away. You should only use the files that came with the program.";
const char* const WRONG_VERSION_4 = "You may have to re-install Aviotra from the CD.";

// What the load says of a part file that did not open: missing, or there but not the file it
// should be (then named with what is wrong, in Foilsmith's words).
struct unopened_words {
  // The members only point at text the caller owns, which has to last until refuse_unopened
  // returns.
  const char* file;  // "The flap file", "An airfoil file"
  const char* missing_2;
  const char* missing_3;
  const char* missing_4;
  const char* damaged_2;
  const char* damaged_3;  // the reason follows
};
int refuse_unopened(const char* path, const unopened_words& w) {
  bool damaged = false;
  // Must come before the heading is put together: this call also sets `damaged`, which chooses the
  // heading's ending and the set of lines that follow.
  const std::string reason = "Reason: " + afl_unopened_reason(path, damaged) + ". Revert to back-up!";
  const std::string head = std::string(w.file) + " that is required by the aircraft you are attempting to fly " +
                           (damaged ? "cannot be read." : "could not be found.");
  if (damaged) return load_refuse(head.c_str(), w.damaged_2, w.damaged_3, reason.c_str());
  return load_refuse(head.c_str(), w.missing_2, w.missing_3, w.missing_4);
}

int flap_file() {
  if (!pln.flapEQ) return 1;
  if (!flap_name_usable) {
    // Tells apart the two ways a name can be unusable: a text means that the full path is too
    // long, an empty one that the name itself was rejected.
    const std::string too_long = data_file_path_too_long("flaps", file_rec.flap_str);
    if (!too_long.empty())
      return load_refuse("The flap file of this aircraft cannot be used:", file_rec.flap_str, too_long.c_str(),
                         MOVE_THE_PROGRAM);
    return load_refuse("This flap file name would lead outside the 'flaps' folder, so it is not used:",
                       file_rec.flap_str, "The flap file is named by the aircraft you are attempting to fly.",
                       "Go into Hullsmith and name a flap file of the 'flaps' folder.");
  }
  // Static, so the tables take no room on the stack. They also keep what an earlier read left, and
  // are used only after AFL_READ_OK.
  static flap_file_tables t;
  const afl_read_status s = read_flap_tables(flap_path, t);
  switch (s.code) {
    case AFL_READ_OK:
      break;
    case AFL_READ_NO_FILE:
      return refuse_unopened(flap_path, {"The flap file", "The name of the missing flap file is: ", flap_path,
                                         "Make sure the missing flap file is in the 'flaps' folder.",
                                         "The name of the flap file is: ", flap_path});
    case AFL_READ_WRONG_VERSION:
      return load_refuse(WRONG_VERSION_1, flap_path, WRONG_VERSION_3, WRONG_VERSION_4);
    case AFL_READ_SCAN:
      return load_refuse("File-scanning error!", afl_scan_cause(s).c_str(), "file:", flap_path);
    default:
      return load_refuse("An error occurred during read-in of the flaps file.",
                         "Either the file has been corrupted, or it is not really a flaps file. The corrupted flaps "
                         "file is: ",
                         flap_path,
                         "Re-generate the flaps file by opening it up with the 'Foilsmith' application and then "
                         "saving it.");
  }
  for (int i = 0; i < PLN_FLAP_STEPS; i++) {
    pln.clflap[i] = t.cl[i];
    pln.cdflap[i] = t.cd[i];
    pln.cmflap[i] = t.cm[i];
  }
  return 1;
}

// ---------------------------------------------------------------- the whole load

int read_and_derive(int ask_when_missing) {
  if (!open_aircraft_file(ask_when_missing)) return 0;
  banner(rep_file);
  banner(box_file);
  // From here on pln holds the file's units, and each section converts its own values in place. A
  // section run twice in one load would convert them twice, and code that needs metric values has
  // to come after the section that makes them.
  copy_aircraft_file_members(&file_rec, &pln);

  if (!flyable_design()) return 0;
  instruments();
  powerplant();
  // All parts are finished before flap_file runs, since only then is it known whether any element
  // has a flap.
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++)
    if (!finish_part(EN)) return 0;
  foils();
  controls();
  fuselage();
  weight_and_balance();
  gear();
  special_controls();
  vtol_controls();
  artificial_stability();

  if (!finish_readin1()) return 0;
  finish_readin2();
  slat_effects();
  if (!flap_file()) return 0;
  dump_geo();
  return 1;
}

int try_load(int ask_when_missing) {
  // Must come before anything is read, as the reading writes straight into the live records.
  save_records();
  for (std::string& line : error_line) line.clear();
  if (!read_and_derive(ask_when_missing)) {
    restore_records();
    if (plane_flown) {
      // The restored records still carry the refused name, so the flown one is written over it.
      // When nothing has been flown the refused name stays, and load_plane shows it in its
      // message.
      copy_name(pln.C_file, flown_file);
      copy_name(pln.C_path, flown_path);
    }
    return 0;
  }
  plane_flown = 1;
  // Noted only after the whole load has succeeded, so these names always belong to an aircraft
  // that passed every check.
  copy_name(flown_file, pln.C_file);
  copy_name(flown_path, pln.C_path);
  // Nothing the previous aircraft left between sub-steps carries over.
  reset_flight_memory();
  return 1;
}

void alert_refusal() {
  MACIBM_alert(error_line[0].c_str(), error_line[1].c_str(), error_line[2].c_str(), error_line[3].c_str(), 0);
}

// Airfoils used by each part, in the airfoil-file messages.
const char* foil_user(int EN) {
  // In the order of the part numbers: propellers 0 to 3, wing halves 4 to 7, horizontal stabilizer
  // 8 and 9, vertical stabilizers 10 and 11.
  static const char* const users[PLN_LIFTING_PARTS] = {
      "The foil file is used by prop 1.",          "The foil file is used by prop 2.",
      "The foil file is used by prop 3.",          "The foil file is used by prop 4.",
      "The foil file is used by wing number one.", "The foil file is used by wing number one.",
      "The foil file is used by wing number two.", "The foil file is used by wing number two.",
      "The foil file is used by the horiz stab.",  "The foil file is used by the horiz stab.",
      "The foil file is used by vertical stab number one.", "The foil file is used by vertical stab number two."};
  return EN >= 0 && EN < PLN_LIFTING_PARTS ? users[EN] : "";
}

// The airfoil files a part reads: root first always, the second Reynolds number and the tip ones
// when the part asks for them.
bool foil_file_used(int EN, int k) {
  // The cases follow the order of the path and name tables in finish_part: root, root at the
  // second Reynolds number, tip, tip at the second Reynolds number. The last needs both
  // differences.
  switch (k) {
    case 0: return true;
    case 1: return pln.diffRe[EN] != 0;
    case 2: return pln.diffRT[EN] != 0;
    default: return pln.diffRe[EN] != 0 && pln.diffRT[EN] != 0;
  }
}

}  // namespace

// Keeps the lines as copies, so callers may pass text from strings about to go out of scope, and
// null for an empty line. The 0 it returns lets a failing step refuse and return in one statement.
int load_refuse(const char* l1, const char* l2, const char* l3, const char* l4) {
  const char* lines[4] = {l1, l2, l3, l4};
  for (int i = 0; i < 4; i++) error_line[i] = lines[i] ? lines[i] : "";
  return 0;
}

// The pointer is good only until the next load or refusal changes the line; a number outside 0 to
// 3 gives an empty text.
const char* load_plane_error(int line) { return line >= 0 && line < 4 ? error_line[line].c_str() : ""; }

namespace {

// A name as the file holds it: a file chosen in another program is found by the name it was saved
// under, blanks at its ends included. Only a line end the file's reader left is dropped.
std::string name_as_written(const char* name) {
  std::string written = name;
  while (!written.empty() && (written.back() == '\r' || written.back() == '\n')) written.pop_back();
  return written;
}

}  // namespace

int data_file_path(const char* folder, const char* name, char* path, int path_size) {
  const std::string written = name_as_written(name);
  // Emptied first, so that a rejected name does not leave the previous aircraft's path behind.
  if (path_size > 0) path[0] = 0;
  if (!safe_file_name(written.c_str(), 0)) return 0;
  return ap_dir(folder, written.c_str(), path, static_cast<std::size_t>(path_size));
}

std::string data_file_path_too_long(const char* folder, const char* name) {
  const std::string written = name_as_written(name);
  // A rejected name gives an empty text here, just as a path that fits does. Callers ask only once
  // data_file_path has failed, and take the empty text to mean that the name is at fault.
  if (!safe_file_name(written.c_str(), 0)) return "";
  const std::string why = plat_path_too_long(ap_dir(folder, written.c_str()));
  if (why.empty()) return "";
  return first_letter_capital(why) + ".";
}

int finish_part(int EN) {
  if (EN < 0 || EN >= PLN_LIFTING_PARTS) return 0;
  if (EN < PLN_PROPS) {
    // The file's 0 becomes 1 and anything else -1, so the direction can be used as a sign.
    pln.propdir[EN] = file_rec.propdir[EN] == 0 ? 1 : -1;
    // The file gives this in inches: 12 of them become 0.3048 m.
    pln.des_adv[EN] *= con.fttomtrs / 12.0f;
    pln.des_rpm[EN] *= con.rpmtorsc;
    pln.des_vel[EN] *= con.ktstomsc;
  }
  // Whole degrees 0..359 for the sine and cosine tables.
  pln.sweep1[EN] = wrap_degrees(pln.sweep1[EN]);
  pln.sweep2[EN] = wrap_degrees(pln.sweep2[EN]);
  pln.dihed[EN] = wrap_degrees(pln.dihed[EN]);
  // Taken after the wrap, so the current sweep starts as a whole degree within the tables too.
  pln.sweepnow[EN] = pln.sweep1[EN];
  pln.semilen[EN] *= con.fttomtrs;
  pln.Croot[EN] *= con.fttomtrs;
  pln.Ctip[EN] *= con.fttomtrs;
  pln.xarm[EN] *= con.fttomtrs;
  pln.yarm[EN] *= con.fttomtrs;
  pln.zarm[EN] *= con.fttomtrs;
  pln.varsweepEQ[EN] = file_flag(pln.varsweepEQ[EN]);

  const bool exists = record_has_part(pln, EN) != 0;
  char* paths[4] = {pln.Rafl0[EN], pln.Rafl1[EN], pln.Tafl0[EN], pln.Tafl1[EN]};
  const char* names[4] = {file_rec.Rafl0[EN], file_rec.Rafl1[EN], file_rec.Tafl0[EN], file_rec.Tafl1[EN]};
  for (int k = 0; k < 4; k++) {
    const int usable = data_file_path("airfoils", names[k], paths[k], PLN_NAME_LEN);
    // Paths are built for every part, but a bad name stops the load only where the part exists and
    // reads that file. Names left over in unused places do no harm.
    if (exists && foil_file_used(EN, k) && !usable) {
      const std::string what = std::string("The airfoil named for the ") + aircraft_part_name(pln, EN) + " cannot be used:";
      const std::string too_long = data_file_path_too_long("airfoils", names[k]);
      if (!too_long.empty())
        return load_refuse(what.c_str(), names[k], too_long.c_str(), MOVE_THE_PROGRAM);
      return load_refuse(what.c_str(), names[k],
                         "An airfoil is named by its file name alone, and must be in the 'airfoils' folder.",
                         "Go into Hullsmith and select the airfoil again.");
    }
  }
  // An absent part leaves here with its values converted, but adds no control surfaces and gets no
  // areas.
  if (!exists) return 1;

  for (int el = 0; el < pln.els[EN]; el++) {
    // Each kind of surface counts only on the parts that can carry it: a flap marked on a vertical
    // stabilizer, for example, does not set flapEQ.
    if (EN >= 4 && EN <= 7) {
      if (pln.ailn[EN][el]) pln.ailnEQ = 1;
      if (pln.splr[EN][el]) pln.splrEQ = 1;
      if (pln.sbrk[EN][el]) pln.sbrkEQ = 1;
      if (pln.drud[EN][el]) pln.drudEQ = 1;
    }
    if (EN >= 4 && EN <= 9) {
      if (pln.flap[EN][el]) pln.flapEQ = 1;
      if (pln.slat[EN][el]) pln.slatEQ = 1;
    }
    if ((EN == 8 || EN == 9) && pln.elev[EN][el]) pln.elevEQ = 1;
    if ((EN == 10 || EN == 11) && pln.rudd[EN][el]) pln.ruddEQ = 1;
  }
  // Comes after the conversions above, so the part's lengths are already in metres.
  element_areas(EN);
  if (EN < PLN_PROPS && (pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP)) propeller_disc_data(EN);
  return 1;
}

// Reads one airfoil file into part EN: Re picks the first or second Reynolds number, RT the root
// (0) or the tip (1). Nothing is stored unless the whole file was read without fault.
int grabafoil(const char* name, int EN, int Re, int RT) {
  if (EN < 0 || EN >= PLN_LIFTING_PARTS || Re < 0 || Re > 1 || RT < 0 || RT > 1) return 0;
  const std::string named = std::string("The name of the airfoil file is: ") + name;
  const char* user = foil_user(EN);
  static airfoil_file_tables t;
  const afl_read_status s = read_airfoil_tables(name, t);
  switch (s.code) {
    case AFL_READ_OK:
      break;
    case AFL_READ_NO_FILE:
      return refuse_unopened(name, {"An airfoil file", named.c_str(), user,
                                    "Make sure the missing airfoil file is in the 'airfoils' folder.", named.c_str(),
                                    user});
    case AFL_READ_WRONG_VERSION:
      return load_refuse(WRONG_VERSION_1, name, WRONG_VERSION_3, WRONG_VERSION_4);
    case AFL_READ_SCAN:
      return load_refuse("File-scanning error!", afl_scan_cause(s).c_str(), "file:", name);
    case AFL_READ_ANGLE:
      // The reader stopped at the row: its tables are incomplete whatever the angles say.
      if (!wingalign(s.angle_got, s.angle_wanted, name)) return 0;
      return load_refuse("An error occurred during read-in of the airfoil file.",
                         "Either the file has been corrupted, or it is not really an airfoil file.",
                         "The corrupted file is:", name);
    case AFL_READ_NEGATIVE_DRAG:
      return load_refuse("An airfoil used by this aircraft has negative drag at some angle of attack!",
                         named.c_str(), user,
                         "This is not possible! Modify the airfoil in 'Foilsmith' to have positive drag.");
    default:  // another type code, or no lift slope (no zero-lift angle)
      return load_refuse(
          "An airfoil file that is required by the aircraft you are attempting to fly is corrupted.",
          named.c_str(), user, "Revert to back-up.");
  }
  store_airfoil(t, EN, Re, RT);
  // checkRediff compares the two values kept here, so both files of a root or tip must have been
  // read before it is called.
  pln.Re[EN][RT][Re] = t.Re;
  // Each file read for the part overwrites this, so the stall angle of the last one read is what
  // slat_effects uses.
  pln.alpha_max[EN] = t.almax;
  return 1;
}

int wingalign(float al1, float al2, const char* airfoil) {
  // Written so that an angle that is not a number fails the test and is refused too.
  if (std::fabs(al1 - al2) <= 0.00001f) return 1;
  report_file() << "Exited because looking in wingfile " << airfoil << " for alpha " << std::setw(1)
           << std::setprecision(0) << al2 << " but getting " << al1 << ".\n";
  return load_refuse("An error occurred during read-in of the airfoil file.",
                     "Either the file has been corrupted, or it is not really an airfoil file.",
                     "The corrupted file is:", airfoil);
}

int checkRediff(const char* file0, const char* file1, int EN, int RT) {
  if (EN < 0 || EN >= PLN_PARTS || RT < 0 || RT > 1) return 0;
  // Counted in millions: 3 and 4 pass, 3 and 3.5 do not. The limit sits a little under 1 so that
  // rounding does not refuse a pair exactly 1 apart.
  if (std::fabs(pln.Re[EN][RT][1] - pln.Re[EN][RT][0]) >= 0.99f) return 1;
  return load_refuse("You are attempting Reynolds number interpolation with two airfoils of similar Reynolds numbers.",
                     file0, file1, "You must use Reynolds numbers at lest 1 meg apart for Re interpolation.");
}

// Returns 1 with a new aircraft in place, or 0 with the one flown before still there.
int load_plane() {
  if (plane_flown) {
    if (try_load(1)) return 1;
    alert_refusal();
    return 0;
  }
  // Start-up: nothing flown yet to fall back on but the sample aircraft.
  if (try_load(0)) return 1;
  char wanted[PLN_NAME_LEN];
  // Copied because pln.C_path is about to be overwritten with the sample's path, while the message
  // must still name the aircraft that failed.
  copy_name(wanted, pln.C_path);
  // Shown before the sample is tried, since the next try_load clears the lines.
  alert_refusal();
  MACIBM_alert("The aircraft named in your preferences could not be loaded:", wanted,
               "You will fly the sample aircraft instead:", SAMPLE_AIRCRAFT, 0);
  copy_name(pln.C_file, SAMPLE_AIRCRAFT);
  // If the full path cannot be made, the bare name is tried instead.
  if (!ap_dir("", SAMPLE_AIRCRAFT, pln.C_path, sizeof pln.C_path)) copy_name(pln.C_path, SAMPLE_AIRCRAFT);
  // This time a missing file opens the dialog, so the user can still pick an aircraft when the
  // sample is gone.
  if (try_load(1)) return 1;
  // The last resort: no aircraft is loaded and no return follows, so this call must not come back.
  MACIBM_exitalert(error_line[0].c_str(), error_line[1].c_str(), error_line[2].c_str(), error_line[3].c_str());
}
