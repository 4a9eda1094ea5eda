#include "HL_FUNCT_flyable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HL_FILE_afl.h"
#include "HL_FILE_io.h"
#include "HL_FUNCT_blade.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"

namespace {

constexpr double FT_TO_M = 0.3048;
constexpr double RPM_TO_RAD_S = 6.283185307179586 / 60.0;
// A lifting part shorter than this (m) is no part at all to the simulator.
constexpr double PART_LEAST_M = 0.05;
constexpr const char* CHANGE_IN_HULLSMITH = "You need to change this in Hullsmith.";

// Weights, thrusts and moments as the designer's whole-number fields show them.
std::string whole_text(double v) {
  if (!(std::fabs(v) < 1e12) || v != std::floor(v)) return number_text(v);
  return fixed_text(v, 0);
}

// Hullsmith's windows by the menu items that open them, on an airplane and on a helicopter (the
// window's own title may differ: "Horizontal Stab or Canard" opens from "Horizontal Stabilizer");
// null where that kind of aircraft has no such window and the value is set in the file's text alone.
// An item of the Expert menu is named with it: that menu repeats names of the Standard menu's, and the
// menu bar has a Special menu besides.
struct hullsmith_window {
  const char* airplane;
  const char* helicopter;
  bool expert = false;
};
constexpr hullsmith_window ENGINES_WINDOW = {"Engines", "Engine"};
constexpr hullsmith_window GEAR_WINDOW = {"Landing Gear", "Landing Gear"};
constexpr hullsmith_window SKID_WINDOW = {nullptr, "Skid"};
constexpr hullsmith_window FURTHER_BODY_WINDOW = {"Fuel Tanks or Floats", "Fuel Tanks or Floats"};
constexpr hullsmith_window JATO_WINDOW = {"Special Controls", nullptr, true};
constexpr hullsmith_window PUFFERS_WINDOW = {"VTOL Controls", nullptr, true};
constexpr hullsmith_window FUSELAGE_WINDOW = {"Fuselage", "Fuselage"};
// Where each propeller's or rotor's blades are made, by part 0..3.
constexpr hullsmith_window BLADE_WINDOWS[PLN_PROPS] = {
    {"Props", "Main Rotor"}, {"Props", "Tail Rotor"}, {"Props", nullptr}, {"Props", nullptr}};
// Where a helicopter's tail rotor's airfoils are chosen.
constexpr hullsmith_window TAIL_ROTOR_AIRFOILS_WINDOW = {nullptr, "Tail Rotor", true};
// Where each part's position is set, by part 0..11.
constexpr hullsmith_window PART_WINDOWS[PLN_LIFTING_PARTS] = {
    {"Engines", "Rotor System"},
    {"Engines", "Rotor System"},
    {"Engines", nullptr},
    {"Engines", nullptr},
    {"Wing 1", nullptr},
    {"Wing 1", nullptr},
    {"Wing 2", nullptr},
    {"Wing 2", nullptr},
    {"Horizontal Stabilizer", "Horizontal Stabilizer"},
    {"Horizontal Stabilizer", "Horizontal Stabilizer"},
    {"Vertical Stabilizer 1", "Vertical Stabilizer 1"},
    {"Vertical Stabilizer 2", "Vertical Stabilizer 2"}};

// The menu item of window `w` on this aircraft's menus; null where it has none.
const char* title_of(const planestruct& p, const hullsmith_window& w) { return p.is_heli ? w.helicopter : w.airplane; }

// "the <item> window" of this aircraft's menus, or the file's text where it has none.
std::string where_set(const planestruct& p, const hullsmith_window& w) {
  const char* title = title_of(p, w);
  if (!title) return "the aircraft file's text";
  return std::string("the ") + (w.expert ? "Expert menu's " : "") + title + " window";
}

// What a refusal tells of a value no window of this kind of aircraft sets.
std::string change_in_file_text(const planestruct& p) {
  return std::string("No window sets it on ") + (p.is_heli ? "a helicopter" : "an airplane") +
         ": change it in the aircraft file's text.";
}

// The empty weight is raised where the remedies below name, a window of both kinds.
constexpr const char* RAISE_EMPTY_WEIGHT = "raise the empty weight in the Weight & Balance window";

// The rule's verdict: the four lines of the simulator's message.
struct verdict {
  std::string* lines;
  int refuse(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4) {
    lines[0] = l1;
    lines[1] = l2;
    lines[2] = l3;
    lines[3] = l4;
    return 1;
  }
};

// The simulator's test of a part, on the file's lengths: wings and tails shorter than 5 cm are none.
bool flown(const planestruct& p, int EN) {
  if (EN >= 4 && EN < PLN_LIFTING_PARTS) return p.semilen[EN] * FT_TO_M > PART_LEAST_M;
  return record_has_part(p, EN) != 0;
}

// The engine type the simulator flies: none without engines.
int engine_type(const planestruct& p) { return p.numen == 0 ? ENGINE_NONE : p.entype; }

bool propeller_engines(const planestruct& p) {
  const int type = engine_type(p);
  return type == ENGINE_PISTON || type == ENGINE_TURBOPROP;
}

bool variable_sweep(const planestruct& p) {
  return file_flag(p.varsweepEQ[4]) || file_flag(p.varsweepEQ[6]) || file_flag(p.varsweepEQ[8]);
}

// ---- what the lengths make

int length_fault(verdict& v, const planestruct& p, float value, const std::string& part) {
  if (std::fabs(value) <= FLYABLE_LENGTH_MAX_FT) return 0;
  return v.refuse("You entered a length of " + number_text(value) + " ft for the " + part + "!",
                  "No aircraft is that large: every length must lie within " + number_text(FLYABLE_LENGTH_MAX_FT) +
                      " ft.",
                  CHANGE_IN_HULLSMITH, p.C_file);
}

int lengths_fault(verdict& v, const planestruct& p) {
  const struct {
    float value;
    const char* part;
  } whole[] = {{p.pex, "pilot's eye"},      {p.pey, "pilot's eye"},     {p.pez, "pilot's eye"},
               {p.misc_x, "further body"},  {p.misc_y, "further body"}, {p.misc_z, "further body"},
               {p.body_r[12], "fuselage"},  {p.body_r[13], "nacelles"}, {p.body_r[17], "further body"},
               {p.cgx, "centre of gravity"}, {p.cgz, "centre of gravity"}, {p.ngearx, "nose gear"},
               {p.ngearz, "nose gear"},     {p.mgearx, "main gear"},    {p.mgeary, "main gear"},
               {p.mgearz, "main gear"},     {p.skidx, "skid"},          {p.skidy, "skid"},
               {p.skidz, "skid"},           {p.skidl, "skid"},          {p.jatox, "JATO rockets"},
               {p.jatoz, "JATO rockets"}};
  for (const auto& l : whole)
    if (length_fault(v, p, l.value, l.part)) return 1;
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    // A jet has no propeller parts, but its engines sit where their arms say.
    const bool engine = EN < PLN_PROPS && EN < p.numen;
    const bool part = record_has_part(p, EN) != 0;
    if (!part && !engine) continue;
    const std::string name = part ? aircraft_part_name(p, EN) : "engine " + std::to_string(EN + 1);
    for (float value : {p.semilen[EN], p.Croot[EN], p.Ctip[EN], p.xarm[EN], p.yarm[EN], p.zarm[EN]})
      if (length_fault(v, p, value, name)) return 1;
  }
  for (int EN = PLN_FIRST_BODY; EN < PLN_PARTS; EN++)
    for (int s = 0; s < PLN_FILE_STATIONS; s++)
      for (int r = 0; r < PLN_RADIALS; r++)
        for (float value : {p.body_x[EN][s][r], p.body_y[EN][s][r], p.body_z[EN][s][r]})
          if (length_fault(v, p, value, "body")) return 1;
  return 0;
}

// Blade elements meet the air at the tip's speed: far beyond the speed of sound no airfoil table
// holds.
int tip_speed_fault(verdict& v, const planestruct& p) {
  for (int EN = 0; EN < PLN_PROPS; EN++) {
    if (!record_has_part(p, EN)) continue;
    const double rpm = p.omegamax * (p.is_heli && EN == 1 ? p.trotor_rat : 1.0f);
    const double tip = std::fabs(p.semilen[EN]) * FT_TO_M * rpm * RPM_TO_RAD_S;
    if (tip <= FLYABLE_TIP_SPEED_MAX) continue;
    return v.refuse("The blade tips of the " + std::string(aircraft_part_name(p, EN)) + " would move at " +
                        fixed_text(tip, 0) + " m/s (radius " + number_text(p.semilen[EN]) + " ft at " +
                        number_text(rpm) + " rpm)!",
                    "No propeller or rotor turns that fast: its tips must stay below " +
                        number_text(FLYABLE_TIP_SPEED_MAX) + " m/s at the top rpm.",
                    CHANGE_IN_HULLSMITH, p.C_file);
  }
  return 0;
}

// A blade wider than it is long is no blade: its elements would meet the air as a wall.
int blade_chord_fault(verdict& v, const planestruct& p) {
  for (int EN = 0; EN < PLN_PROPS; EN++) {
    if (!record_has_part(p, EN)) continue;
    // A blade without length is refused on its own.
    const float chord = std::fmax(p.Croot[EN], p.Ctip[EN]);
    if (!(p.semilen[EN] > 0.0f) || chord <= p.semilen[EN]) continue;
    return v.refuse("You entered a blade chord of " + number_text(chord) + " ft for the " +
                        aircraft_part_name(p, EN) + " of radius " + number_text(p.semilen[EN]) + " ft!",
                    "A blade's chord may not exceed its length.", CHANGE_IN_HULLSMITH, p.C_file);
  }
  return 0;
}

// The radii of gyration come from the fuselage and the wings: a part far beyond them would push on
// an aircraft with no inertia out there. Every part, wheel and rocket lies within a few times the
// aircraft's size of the centre of gravity.
int reach_fault(verdict& v, const planestruct& p) {
  const double reach = std::fmax(FLYABLE_REACH_SIZES * aircraft_size_ft(p), FLYABLE_REACH_LEAST_FT);
  const auto beyond = [&](const std::string& what, const hullsmith_window& window, double x, double y, double z,
                          double extent) {
    const double dx = x - p.cgx, dz = z - p.cgz;
    const double distance = std::sqrt(dx * dx + y * y + dz * dz) + extent;
    if (distance <= reach) return false;
    v.refuse(what + ", set in " + where_set(p, window) + " at x " + fixed_text(x, 1) + ", y " + fixed_text(y, 1) +
                 ", z " + fixed_text(z, 1) + " ft, reaches " + fixed_text(distance, 1) +
                 " ft from the centre of gravity (set in the Weight & Balance window)!",
             "No part may reach farther than " + number_text(FLYABLE_REACH_SIZES) + " times the aircraft's size (" +
                 fixed_text(reach, 1) + " ft: its span, rotor or fuselage length).",
             title_of(p, window) ? CHANGE_IN_HULLSMITH : change_in_file_text(p), p.C_file);
    return true;
  };
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    const bool engine = EN < PLN_PROPS && EN < p.numen;
    const bool part = record_has_part(p, EN) != 0;
    if (!part && !engine) continue;
    // The Engines window places each engine with its propeller; its blades reach beyond the hub.
    const std::string name = EN < PLN_PROPS && !p.is_heli ? "Engine " + std::to_string(EN + 1)
                                                           : "The " + std::string(aircraft_part_name(p, EN));
    const double extent = part ? std::fabs(p.semilen[EN]) + std::fmax(std::fabs(p.Croot[EN]), std::fabs(p.Ctip[EN]))
                               : 0.0;
    if (beyond(name, PART_WINDOWS[EN], p.xarm[EN], p.yarm[EN], p.zarm[EN], extent)) return 1;
  }
  if (file_flag(p.gearEQ)) {
    if (beyond("The nose gear", GEAR_WINDOW, p.ngearx, 0, p.ngearz, 0)) return 1;
    if (beyond("The main gear", GEAR_WINDOW, p.mgearx, p.mgeary, p.mgearz, 0)) return 1;
  }
  if (file_flag(p.skidEQ) &&
      beyond("The skid", SKID_WINDOW, p.skidx, p.skidy, p.skidz, std::fabs(p.skidl)))
    return 1;
  if (p.jatodur > 0.1f &&
      beyond("The JATO rockets", JATO_WINDOW, p.jatox, 0, p.jatoz, 0))
    return 1;
  if (file_flag(p.misc_eq) &&
      beyond("The further body", FURTHER_BODY_WINDOW, p.misc_x, p.misc_y, p.misc_z, 0))
    return 1;
  return 0;
}

// ---- what the weights make

// The remedy of a value too large for the empty weight: lower `what` in its window, or raise the
// empty weight; where this kind of aircraft has no such window, lower `it` in the file's text.
std::string remedy_on_weight(const planestruct& p, const hullsmith_window& window, const std::string& what,
                             const char* it) {
  if (title_of(p, window))
    return "Go into Hullsmith and lower the " + what + " in " + where_set(p, window) + ", or " + RAISE_EMPTY_WEIGHT +
           ".";
  return "Go into Hullsmith and " + std::string(RAISE_EMPTY_WEIGHT) + "; no window holds " +
         (p.is_heli ? "a helicopter's " : "an airplane's ") + what + ", so lower " + it +
         " in the aircraft file's text.";
}

// The engines' own weight, at the lightest any engine of their kind is built to.
int engine_weight_fault(verdict& v, const planestruct& p) {
  const int type = engine_type(p);
  double lightest = 0;  // lb, all engines
  std::string per;
  if (type == ENGINE_PISTON || type == ENGINE_TURBOPROP) {
    const double per_hp = engine_weight_of(type).lightest;
    lightest = p.numen * std::fabs(p.pmax) * per_hp;
    per = number_text(per_hp) + " lb per hp";
  } else if (type == ENGINE_JET) {
    lightest = p.numen * std::fabs(p.tmax) * engine_weight_of(type).lightest;
    per = number_text(engine_weight_of(type).lightest) + " lb per lb of thrust";
  }
  // An empty weight of zero is refused with its own words below.
  if (!(p.m_empty > 0.0f) || lightest <= p.m_empty) return 0;
  const std::string engines = p.numen == 1 ? "The engine" : "The " + std::to_string(p.numen) + " engines";
  return v.refuse(engines + " of this power would weigh at least " + fixed_text(lightest, 0) + " lb (" + per +
                      ", the lightest built), more than the whole empty weight of " + whole_text(p.m_empty) + " lb!",
                  "Lower the engine's power in " + where_set(p, ENGINES_WINDOW) + ", or " + RAISE_EMPTY_WEIGHT + ".",
                  CHANGE_IN_HULLSMITH, p.C_file);
}

int jato_fault(verdict& v, const planestruct& p) {
  if (!(p.jatodur > 0.1f)) return 0;
  const double most = FLYABLE_JATO_WEIGHTS * p.m_empty;
  if (std::fabs(p.jatothrust) <= most) return 0;
  return v.refuse("You entered a JATO thrust of " +
                      beyond_bound_text(p.jatothrust, beyond::above, most, whole_text(p.jatothrust)) +
                      " lb for an empty weight of " + whole_text(p.m_empty) + " lb!",
                  "Aviotra does not fly rockets pushing harder than " + number_text(FLYABLE_JATO_WEIGHTS) +
                      " times the empty weight: here at most " + fixed_text(std::floor(most), 0) + " lb.",
                  remedy_on_weight(p, JATO_WINDOW, "JATO thrust", "it"),
                  p.C_file);
}

int puffer_fault(verdict& v, const planestruct& p) {
  const double most = FLYABLE_PUFFER_WEIGHTS * p.m_empty * aircraft_size_ft(p);
  const struct {
    float moment;
    const char* axis;
  } puffers[] = {{p.puffL, "roll"}, {p.puffM, "pitch"}, {p.puffN, "yaw"}};
  const std::string remedy = remedy_on_weight(p, PUFFERS_WINDOW, "puffer moments", "them");
  for (const auto& puff : puffers) {
    if (std::fabs(puff.moment) <= most) continue;
    return v.refuse("You entered a puffer " + std::string(puff.axis) + " moment of " +
                        beyond_bound_text(puff.moment, beyond::above, most, whole_text(puff.moment)) +
                        " ft-lb for an empty weight of " + whole_text(p.m_empty) + " lb!",
                    "Aviotra does not fly reaction jets stronger than " + number_text(FLYABLE_PUFFER_WEIGHTS) +
                        " times the empty weight acting at the aircraft's full size (" +
                        fixed_text(aircraft_size_ft(p), 1) + " ft): here at most " + fixed_text(std::floor(most), 0) +
                        " ft-lb.",
                    remedy, p.C_file);
  }
  return 0;
}

// The flying surfaces' area (sq ft) on the file's lengths: a helicopter's rotors are not among them.
double flying_surface_area(const planestruct& p) {
  double area = 0;
  for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
    if (flown(p, EN)) area += std::fabs(p.semilen[EN]) * 0.5 * (std::fabs(p.Croot[EN]) + std::fabs(p.Ctip[EN]));
  return area;
}

// The propeller and rotor discs' area (sq ft).
double disc_area(const planestruct& p) {
  double area = 0;
  for (int EN = 0; EN < PLN_PROPS; EN++)
    if (record_has_part(p, EN)) area += 3.141592653589793 * p.semilen[EN] * p.semilen[EN];
  return area;
}

int loading_fault(verdict& v, const planestruct& p) {
  const struct {
    double area, least;
    const char* what;
    const char* smaller;  // where the area is made smaller
  } loads[] = {{p.is_heli ? 0.0 : flying_surface_area(p), FLYABLE_LOADING_LEAST, "wings and tails",
                "make the wings and tails smaller in the Wing 1, Wing 2, Horizontal Stabilizer, Vertical "
                "Stabilizer 1 and Vertical Stabilizer 2 windows"},
               {disc_area(p), FLYABLE_DISC_LOADING_LEAST, "propeller and rotor discs",
                p.is_heli ? "shorten the rotors' radii in the Main Rotor and Tail Rotor windows"
                          : "shorten the propeller's radius in the Props window"}};
  for (const auto& l : loads) {
    const double least_weight = l.least * l.area;
    if (!(l.area > 0) || p.m_empty >= least_weight) continue;
    const double load = p.m_empty / l.area;
    const std::string weight = beyond_bound_text(p.m_empty, beyond::below, least_weight, whole_text(p.m_empty));
    return v.refuse("An empty weight of " + weight + " lb on " + fixed_text(l.area, 0) + " sq ft of " + l.what + " is " +
                        beyond_bound_text(load, beyond::below, l.least, fixed_text(load, 4)) + " lb per square foot!",
                    "Aviotra does not fly aircraft of less than " + number_text(l.least) + " lb per square foot of " +
                        l.what + ": empty, this one must weigh at least " + fixed_text(std::ceil(least_weight), 0) +
                        " lb.",
                    "Go into Hullsmith and " + std::string(RAISE_EMPTY_WEIGHT) + ", or " + l.smaller + ".",
                    p.C_file);
  }
  return 0;
}

// ---- what the simulator has always refused

int speeds_fault(verdict& v, const planestruct& p) {
  if (p.is_heli) return 0;
  const struct {
    float value;
    const char* message;
  } speeds[] = {{p.Vso, "You entered a Vso of zero!"},
                {p.Vs, "You entered a Vs  of zero!"},
                {p.Vfe, "You entered a Vfe of zero!"},
                {p.Vno, "You entered a Vno of zero!"},
                {p.Vne, "You entered a Vne of zero!"}};
  for (const auto& s : speeds)
    if (s.value == 0.0f) return v.refuse(s.message, CHANGE_IN_HULLSMITH, "", "");
  return 0;
}

int panel_fault(verdict& v, const planestruct& p) {
  int top_wide = 0, bottom_wide = 0;
  for (int loc = 1; loc <= 8; loc++) {
    const int code = p.ins_of_loc[loc];
    if (p.is_heli && (loc == 4 || loc == 8) && code != 0)
      return v.refuse("You have instruments selected for the right-most column in this helicopter!",
                      "Helicopters cannot have instruments in the right-most column!",
                      "The extra space is needed for increased low-angle visibility.",
                      "Go into Hullsmith and set the right-hand column to contain no instruments in the 'Panel' "
                      "window.");
    if (code < 0 || code > 8)
      return v.refuse("Invalid panel layout!", "An instrument code in the panel is not one Aviotra knows.",
                      "Go into Hullsmith and select the instruments of the panel again.", p.C_file);
    if (wide_instrument(code)) (loc <= 4 ? top_wide : bottom_wide)++;
    if (top_wide > 3 || bottom_wide > 3)
      return v.refuse("Invalid panel layout!",
                      "There can only be THREE WIDE INSTRUMENTS ON EACH ROW of the panel (the fourth must be "
                      "narrow to fit!)",
                      "The WIDE instruments are the 'standard six', namely the airspeed, horizon, altimeter, "
                      "turn-slip, HSI, and vertical speed.",
                      "Go into Hullsmith and select only 3 WIDE instruments for each row of instruments.");
  }
  return 0;
}

int spool_fault(verdict& v, const planestruct& p) {
  // The jet model spools by dividing by this time.
  if (engine_type(p) != ENGINE_JET || p.spooltime > 0.0f) return 0;
  return v.refuse("You entered a jet spool-up time of zero!", "The jet engines could never spool up or down.",
                  "Go into Hullsmith, select the '" + std::string(title_of(p, ENGINES_WINDOW)) +
                      "' screen, and enter the spool-up time.",
                  p.C_file);
}

// The element geometry divides by the element count and the chords.
int parts_fault(verdict& v, const planestruct& p) {
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    if (!flown(p, EN)) continue;
    const std::string part = aircraft_part_name(p, EN);
    if (p.els[EN] < 1 || p.els[EN] > PLN_ELS)
      return v.refuse("The " + part + " has no elements!", "Every wing, stabilizer, propeller and rotor needs 1 to 8 elements.",
                      "Go into Hullsmith and set the number of elements.", p.C_file);
    if (!(p.Croot[EN] > 0.0f) || !(p.Ctip[EN] >= 0.0f))
      return v.refuse("You entered a chord of zero or less for the " + part + "!",
                      "The root chord must be above zero, and the tip chord may not be negative.",
                      CHANGE_IN_HULLSMITH, p.C_file);
    if (EN < PLN_PROPS && !(p.semilen[EN] > 0.0f))
      return v.refuse("You entered a length of zero for the " + part + "!",
                      "A propeller or rotor without blades has no disc to work with.", CHANGE_IN_HULLSMITH,
                      p.C_file);
  }
  return 0;
}

int weights_fault(verdict& v, const planestruct& p) {
  if (!(p.m_empty > 0.0f))
    return v.refuse("You have entered an empty weight of zero!", "This defies the immutable laws of physics!",
                    "Please do not defy the immutable laws of physics!", p.C_file);
  if (!(p.m_max > 0.0f))
    return v.refuse("You have entered a maximum weight of zero!", "This defies the immutable laws of physics!",
                    "Please do not defy the immutable laws of physics!", p.C_file);
  return 0;
}

int skid_fault(verdict& v, const planestruct& p) {
  // The skid's loads and the attitude on it divide by its length.
  if (!file_flag(p.skidEQ) || p.skidl > 0.0f) return 0;
  return v.refuse("You entered a skid length of zero!",
                  "The skid must reach some way aft of its front end to carry the machine.",
                  "Go into Hullsmith and enter the length of the skid.", p.C_file);
}

// The checks of the whole geometry, in their old order.
int geometry_fault(verdict& v, const planestruct& p) {
  const int type = engine_type(p);
  const bool vectored = file_flag(p.vectEQ);
  for (int s = 1; s <= 8; s++)
    if (p.body_x[12][s][0] == p.body_x[12][s - 1][0])
      return v.refuse("You have entered a fuselage with at least two sections at the same station!",
                      "In other words, the longitudinal location of two fuselage cross-sections is the same.",
                      "This is not tenable for the aerodynamics/hydrodynamics flight model.",
                      "Please chnage this in Hullsmith.");
  if (p.paneltype == 2 && (p.supptype == 3 || p.supptype == 6))
    return v.refuse("You have indicated in 'Hullsmith' that this aircraft has a GLASS PANEL.",
                    "However, you have selected either the Argus or weather-radar as the equipment option.",
                    "The glass panel contains all the information of both the Argus and weather radar systems.",
                    "Therefore you need to change your equipment type to some other option.");
  if (p.m_empty > p.m_max)
    return v.refuse("You have selected an empty weight that is greater than the maximum weight for this airplane!",
                    "Go into Hullsmith and set the empty weight to less than the maximum weight!",
                    "The airplane in question is:", p.C_file);
  const bool flying_stab = std::fabs(p.hstbtrimmax) > 0.01f && !p.is_heli;
  if (p.hstabtype == 1 && flying_stab)
    return v.refuse("There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR.",
                    "You select the tail type for your airplane in the Hullsmith Horizontal Stabilizer screen.",
                    "If you select a tail-type of STABILATOR, you may NOT enter a STABILIZER trim. (Trim is "
                    "automatically 40% for stabilators).",
                    "You have selected a trim, though. Go into Hullsmith and set the STABILIZER trim to 0, or set "
                    "the tail-type to STABILIZER.");
  if (p.hstabtype == 1 && flown(p, 8))
    for (int el = 0; el < p.els[8] && el < PLN_ELS; el++)
      if (p.elev[8][el])
        return v.refuse("There are 2 different tail-types in Aviotra: STABILIZER and STABILATOR.",
                        "With STABILIZERS, an elevator moves for pitch control.",
                        "With STABILATORS, the whole tail moves for pitch control.",
                        "You have selected elevators as being on a STABILATOR, which is not acceptable. Correct "
                        "the design in Hullsmith.");
  if (file_flag(p.fusewash) && (type == ENGINE_JET || type == ENGINE_NONE))
    return v.refuse("You have selected the fuselage as being in propwash, yet there are no propellers on this "
                    "aircraft!",
                    "This has me very confused.",
                    "Select reciprocating or turboprop engines, or select the fuselage as NOT being in propwash.",
                    "Do this in 'Hullsmith'.");
  if (vectored) {
    if (propeller_engines(p) && (p.elevcyclic == 0.0f || p.ailncyclic == 0.0f) && (p.puffM == 0.0f || p.puffL == 0.0f))
      return v.refuse("This aircraft has vectored thrust, but does NOT have pitch and roll cyclic deflections or "
                      "puffers!",
                      "There will be no control authority in hover!",
                      "Add pitch and roll cyclic deflections or add puffers.",
                      "...or check the aircraft as being NON-VECTORED THRUST in Foilsmith, 'engines' menu.");
    if (type == ENGINE_JET && (p.puffL == 0.0f || p.puffM == 0.0f))
      return v.refuse("The puffer moments in pitch and roll are zero.",
                      "This will not allow you to manuever the aircraft in pitch or roll.",
                      "Put in some puffers for pitch and roll control....",
                      "...you can use differential vectoring for rudder control.");
  }
  bool flying_surface = false;
  for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
    if (flown(p, EN)) flying_surface = true;
  if (!flying_surface)
    return v.refuse("This aircraft has no flying surfaces!",
                    "You must have at least a stabilizer or something on the airplane!",
                    "Put on a wing or stabilizer or something in Hullsmith.", "");
  // Propellers take the first engine's cant; a helicopter's rotor its own.
  if (p.vertcant[0] != 0.0f && vectored)
    return v.refuse("This aircraft has both vectored thrust and a canted engine! The trigonometry for this is not "
                    "currently supported.",
                    "You must set the thrust-vectoring option OFF OR set the engine cants to ZERO in Hullsmith.",
                    "Call customer support if niether of these options is feasible.", "");
  if (vectored && variable_sweep(p))
    return v.refuse("Aircraft has vectored thrust and variable-sweep wing or stabilizer!",
                    "This is not allowed because the thrust vector and wing-sweep controls will overlap on the "
                    "engine control console.",
                    "Use vect thrust OR variable-sweep wings, not both.", "Correct the problem in Hullsmith.");
  if (file_flag(p.autosweepEQ) && !variable_sweep(p))
    return v.refuse("Your aircraft has been selected to have the wings and/or horizontal stabilizer sweep "
                    "automatically ",
                    "...yet neither the wings nor the horizontal stabilizer are selected for variable sweep!",
                    "This is untenable.", "Correct the problem in Hullsmith.");
  // The gear and the skid against the centre of gravity.
  const double nose = p.ngearx - p.cgx, main = p.mgearx - p.cgx;
  if (file_flag(p.gearEQ) && !((nose > 0 && main < 0) || (nose < 0 && main > 0)))
    return v.refuse("The center of gravity is not between the nose gear and the main gear!",
                    "This will result in a plane that falls on it's nose or tail on the ground!",
                    "Keep the CG between the landing gear by using 'Hullsmith' to enter the gear and CG in the "
                    "right place",
                    "");
  const double skid_front = p.skidx - p.cgx;
  if (file_flag(p.skidEQ) && (skid_front > 0 || skid_front + p.skidl < 0))
    return v.refuse("The center of gravity is not between the front and back of the skid!",
                    "This will result in a machine that falls on it's nose or tail on the ground!", "", "");
  // Equal speeds too: the engine's torque curve divides by their difference.
  if (propeller_engines(p) && !(p.omegamin < p.omegamax))
    return v.refuse("You entered an idle rpm greater then the maximum engine rpm in Hullsmith!",
                    "That is not possible. Go back into Hullsmith, select the '" +
                        std::string(title_of(p, ENGINES_WINDOW)) + "' screen, and enter the engine rpm data.",
                    "The airplane in question is:", p.C_file);
  if (p.is_heli && type == ENGINE_JET)
    return v.refuse("You are using a jet engine on this helicopter!",
                    "Helicopters may use reciprocating or turboprop engines only.",
                    "Generate a turboprop engine in Foilsmith, and select that engine for your helicopter in "
                    "Hullsmith.",
                    "");
  if (p.is_heli && type == ENGINE_NONE)
    return v.refuse("You have selected no engines for your helicopter!",
                    "Make sure you have either 1 or 2 engines selected for your helicopter in Hullsmith", "", "");
  return 0;
}

// ---- what stands on the ground

// One way the aircraft stands or runs on level ground, worked out on the file's lengths from the
// centre of gravity: its pose, the words for it, the window that places what bears it, and how far
// that gives when a landing's sink meets it.
struct standing {
  rest_pose rest;
  std::string how;  // "stands at rest on its wheels at its maximum weight"
  const hullsmith_window* window;
  const char* lengthen;  // what the remedy makes longer or lower; null: the wheel that lifts the tips
  double give_ft;        // the give in a landing, which the tips must clear at rest
  bool runs = false;     // a way it runs, not one it starts in
};

// How far (ft) springs of static deflection `deflection_ft` give beyond where they bear the weight
// when the aircraft meets them sinking at FLYABLE_LANDING_SINK: the sink's energy taken by springs
// that bear the whole weight over that deflection, v sqrt(d / g), their dampers and the wings' or
// rotor's lift left out.
double landing_give_ft(double deflection_ft) {
  const double d = std::fmax(deflection_ft, 0.0) * con.fttomtrs;
  return FLYABLE_LANDING_SINK * std::sqrt(d / con.g) * con.mtrstoft;
}

// What presses the ground at rest, each point on the spring the simulator gives it: the wheels on
// their legs (each leg lengthened by what the maximum weight sags it, so that a lighter aircraft
// stands higher), the skids' ends, and every point of the airframe (its body's lowest line, its
// tips, its floats), which bear wherever they hang lower than the gear.
struct ground_points {
  std::vector<sprung_point> points;
  size_t gear = 0;  // the first `gear` points are wheels or skid ends
  double wheel_deflection_ft = 0, skid_deflection_ft = 0;
};

// Whether the design stands on skids.
bool has_skids(const planestruct& p) { return file_flag(p.skidEQ) && p.skidl > 0.0f; }

ground_points points_on_ground(const planestruct& p) {
  ground_points g;
  const double W = p.m_max;
  g.skid_deflection_ft = deflection_up_to_a_foot(1.0f, p.m_max, SKID_FOOT_AT_LB);
  const double skidcon = skid_stiffness(p.m_max, 1.0f, p.m_max);
  const auto stiffness = [](double k) { return static_cast<float>(k > 0 ? k : 0); };
  if (file_flag(p.gearEQ)) {
    const double d = deflection_up_to_a_foot(1.0f, p.m_max, WHEELS_FOOT_AT_LB);
    g.wheel_deflection_ft = d;
    const double nx = p.ngearx - p.cgx, mx = p.mgearx - p.cgx, spread = mx - nx;
    const double F_n = spread != 0 ? W * mx / spread : 0.0, F_m = spread != 0 ? 0.5 * W * -nx / spread : 0.0;
    const double k_m = F_m / d, k_n = mx > nx ? k_m : F_n / d;
    const double sag_n = k_n != 0 ? F_n / k_n : 0.0, sag_m = k_m != 0 ? F_m / k_m : 0.0;
    // Each leg's wheel as it hangs unloaded; the weight presses it back up.
    g.points.push_back({static_cast<float>(nx), static_cast<float>(p.ngearz - p.cgz - sag_n), stiffness(k_n)});
    g.points.push_back({static_cast<float>(mx), static_cast<float>(p.mgearz - p.cgz - sag_m), stiffness(2 * k_m)});
  }
  if (has_skids(p)) {
    // Two skids, a spring at each end of each.
    for (float x : {p.skidx, p.skidx + p.skidl})
      g.points.push_back({x - p.cgx, p.skidz - p.cgz, stiffness(2 * skidcon)});
  }
  g.gear = g.points.size();
  int sweep[PLN_PARTS], dihed[PLN_PARTS];
  for (int EN = 0; EN < PLN_PARTS; EN++) {
    sweep[EN] = wrap_degrees(p.sweep1[EN]);
    dihed[EN] = wrap_degrees(p.dihed[EN]);
  }
  const auto has_part = [&p](int part) {
    return part < PLN_LIFTING_PARTS ? flown(p, part) : record_has_part(p, part) != 0;
  };
  each_airframe_point_of(p, sweep, dihed, has_part, [&](bool, float x, float, float z, int, int) {
    g.points.push_back({static_cast<float>(x - p.cgx), static_cast<float>(z - p.cgz), stiffness(skidcon)});
  });
  return g;
}

// The pitch (deg) the simulator sets the aircraft down at before it settles: on its skids where it
// has them, else on its wheels, else wherever its airframe rests lowest.
float set_down_pitch(const planestruct& p, const ground_points& g) {
  if (has_skids(p))
    return rest_on_skid(p.skidx - p.cgx, p.skidz - p.cgz, p.skidl, p.m_max, skid_stiffness(p.m_max, 1.0f, p.m_max))
        .pitch;
  if (file_flag(p.gearEQ))
    return rest_on_wheels(p.ngearx - p.cgx, p.ngearz - p.cgz, p.mgearx - p.cgx, p.mgearz - p.cgz).pitch;
  return rest_on_sprung_points(g.points, p.m_max).pitch;
}

// Sliding on its skids, the skids' grip on a dry runway drags at their bottoms, below the centre of
// gravity, and pitches the nose down until the springs pressed harder ahead and eased behind hold
// that moment: the pose from `rest`, where the same springs bear the weight, as they pitch and sink
// together by small angles (their force unchanged, their moment the grip's).
rest_pose sliding_on_its_skids(const ground_points& g, const rest_pose& rest) {
  const double pitch = rest.pitch * con.degtorad;
  double k = 0, k_lever = 0, k_lever2 = 0, borne = 0;
  for (const sprung_point& s : g.points) {
    const double load = load_at_rest(rest, s);
    if (!(load > 0)) continue;
    // How far aft of the centre of gravity the point lies along the ground.
    const double lever = s.x * std::cos(pitch) + s.z * std::sin(pitch);
    k += s.k;
    k_lever += s.k * lever;
    k_lever2 += s.k * lever * lever;
    borne += load;
  }
  const double stiffness = k > 0 ? k_lever2 - k_lever * k_lever / k : 0.0;
  if (!(stiffness > 0)) return rest;
  const double nose_down = DRY_RUNWAY_FRICTION * borne * rest.height / stiffness;
  return {static_cast<float>(rest.height - nose_down * k_lever / k),
          static_cast<float>(rest.pitch - nose_down * con.radtodeg)};
}

// The ways the aircraft stands and runs that its propellers and rotors must clear the ground in:
// at rest on whatever bears it, empty and at its maximum weight; sliding on its skids at its
// maximum weight, as it lands running; a tail-wheel airplane level on its main wheels, as it runs
// with its tail up and lands on them.
std::vector<standing> standings(const planestruct& p) {
  std::vector<standing> all;
  const bool floats = file_flag(p.misc_eq), skidded = has_skids(p);
  const double empty_share = p.m_max > 0 ? fltlim(p.m_empty / p.m_max, 0.0f, 1.0f) : 1.0;
  const ground_points g = points_on_ground(p);
  // Wheels bearing give as their legs do; skids and the airframe as the skids' springs.
  const double wheels = landing_give_ft(g.wheel_deflection_ft), skids = landing_give_ft(g.skid_deflection_ft);
  const float set_down = set_down_pitch(p, g);
  for (const double share : {1.0, empty_share}) {
    const rest_pose rest = settled_on_sprung_points(g.points, p.m_max * share, set_down);
    double on_gear = 0, on_airframe = 0;
    for (size_t i = 0; i < g.points.size(); i++)
      (i < g.gear ? on_gear : on_airframe) += load_at_rest(rest, g.points[i]);
    const std::string weight = share == 1.0 ? " at its maximum weight" : " empty";
    standing s{rest, "", nullptr, "", 0};
    if (on_gear >= on_airframe && skidded)
      s = {rest, "stands at rest on its skids" + weight, &SKID_WINDOW, "lower the skid", skids};
    else if (on_gear >= on_airframe && file_flag(p.gearEQ))
      s = {rest, "stands at rest on its wheels" + weight, &GEAR_WINDOW, nullptr, wheels};
    else if (skidded)
      s = {rest, "rests on its fuselage, below its skids," + weight, &SKID_WINDOW, "lower the skid", skids};
    else if (file_flag(p.gearEQ))
      s = {rest, "rests on its fuselage, below its wheels," + weight, &GEAR_WINDOW, "lengthen the gear", skids};
    else if (floats)
      s = {rest, "stands at rest on its floats" + weight, &FURTHER_BODY_WINDOW, "lower the floats", skids};
    else
      s = {rest, "rests on its fuselage" + weight, &FUSELAGE_WINDOW, "lower the fuselage", skids};
    all.push_back(s);
  }
  if (skidded && all.front().window == &SKID_WINDOW) {
    const standing& full = all.front();
    all.push_back({sliding_on_its_skids(g, full.rest),
                   "slides on its skids at its maximum weight, its nose pitched down by their grip", &SKID_WINDOW,
                   "lower the skid", skids, true});
  }
  if (file_flag(p.gearEQ) && p.ngearx > p.mgearx) {
    // Level on the main wheels at the maximum weight: their legs sag to where the file sets them.
    all.push_back({{p.cgz - p.mgearz, 0.0f}, "runs level on its main wheels, its tail up, at its maximum weight",
                   &GEAR_WINDOW, "lower the main wheels", wheels, true});
  }
  return all;
}

// The disc of propeller or rotor EN as it stands at rest: cant and all, no cyclic; a vectored
// airplane's engines start pointing ahead.
disc_circle disc_at_rest(const planestruct& p, int EN) {
  const int engine = p.is_heli ? EN : 0;
  const double vert_deg = file_flag(p.vectEQ) && !p.is_heli ? 0.0 : static_cast<double>(p.vertcant[engine]);
  const double vert = vert_deg * con.degtorad;
  const double side = static_cast<double>(p.sidecant[engine]) * con.degtorad;
  const arm_point axis = thrust_line(static_cast<float>(std::sin(vert)), static_cast<float>(std::cos(vert)),
                                     static_cast<float>(std::sin(side)), static_cast<float>(std::cos(side)));
  return disc_about(p.xarm[EN] - p.cgx, p.yarm[EN], p.zarm[EN] - p.cgz, axis, p.semilen[EN]);
}

// Whether the design has propeller or rotor EN, with blades.
bool has_disc(const planestruct& p, int EN) { return record_has_part(p, EN) && p.semilen[EN] > 0.0f; }

// How far (ft) the lowest blade tip of `disc` reaches below the ground as the aircraft stands `way`.
double tip_below_ground(const standing& way, const disc_circle& disc) {
  float down[3];
  down_at_pitch(way.rest.pitch, down);
  return below_ground_at_rest(way.rest, lowest_tip(disc, down));
}

// Standing on both its legs the aircraft pivots on one as the other is lowered: the leg on the
// tips' side lifts them by more than it is lowered, the other sinks them. The remedy names the
// wheel whose lowering lifts a tip `tip_x` (ft aft of the centre of gravity) the more.
std::string lower_the_wheel_lifting(const planestruct& p, double tip_x) {
  const double nose = p.ngearx - p.cgx, main = p.mgearx - p.cgx;
  const double nose_lifts = nose != main ? (tip_x - main) / (nose - main) : 0.0;
  if (!(nose_lifts > 0.5)) return "lower the main wheels";
  return p.ngearx < p.mgearx ? "lower the nose wheel" : "lower the tail wheel";
}

// The name of disc EN in the messages: "the propeller" where the airplane has one.
std::string disc_name(const planestruct& p, int EN) {
  int discs = 0;
  for (int e = 0; e < PLN_PROPS; e++) discs += has_disc(p, e);
  if (!p.is_heli && discs == 1) return "propeller";
  return aircraft_part_name(p, EN);
}

// A propeller or rotor that reaches the ground as the aircraft stands, or clears it by less than
// the gear gives in an ordinary landing, strikes it at once: the aircraft could never fly from it.
int ground_at_rest_fault(verdict& v, const planestruct& p) {
  bool discs = false;
  for (int EN = 0; EN < PLN_PROPS; EN++) discs = discs || has_disc(p, EN);
  if (!discs) return 0;
  const std::vector<standing> ways = standings(p);
  int deepest = -1;
  size_t worst_way = 0;
  double deepest_short = 0;
  for (int EN = 0; EN < PLN_PROPS; EN++) {
    if (!has_disc(p, EN)) continue;
    const disc_circle d = disc_at_rest(p, EN);
    for (size_t w = 0; w < ways.size(); w++) {
      const double short_by = tip_below_ground(ways[w], d) + ways[w].give_ft;
      if (short_by > 0 && short_by > deepest_short) deepest = EN, worst_way = w, deepest_short = short_by;
    }
  }
  if (deepest < 0) return 0;
  // The longest radius that clears in every way it stands: the lowest tip lies below the hub in
  // proportion to the radius.
  const disc_circle d = disc_at_rest(p, deepest);
  double longest = 1e30;
  for (const standing& way : ways) {
    const double hub_below = below_ground_at_rest(way.rest, {d.x, d.y, d.z});
    const double per_radius = d.radius > 0 ? (tip_below_ground(way, d) - hub_below) / d.radius : 0.0;
    const double room = -hub_below - way.give_ft;
    if (room <= 0)
      longest = 0;
    else if (per_radius > 0)
      longest = std::fmin(longest, room / per_radius);
  }
  // The Props, Main Rotor and Tail Rotor windows keep a radius to a tenth of a foot: the bound is
  // the longest radius the field holds that clears, a hair short of the bound itself so that
  // the rule's own rounding never refuses it.
  double bound = std::floor(longest * (1 - 1e-6) * 10.0) / 10.0;
  if (static_cast<double>(static_cast<float>(bound)) > longest * (1 - 1e-6)) bound -= 0.1;
  const standing& way = ways[worst_way];
  const double below = tip_below_ground(way, d);
  const std::string name = disc_name(p, deepest);
  const hullsmith_window& blades = BLADE_WINDOWS[deepest];
  // The radius as its field shows it, to a tenth; one the file holds finer is written whole.
  std::string shown = fixed_text(p.semilen[deepest], 1);
  if (std::strtof(shown.c_str(), nullptr) != p.semilen[deepest]) shown = number_text(p.semilen[deepest]);
  const std::string radius = "its radius (" + shown + " ft, set in " + where_set(p, blades) + ")";
  const std::string room = bound >= 0.1 ? radius + " may be at most " + fixed_text(bound, 1) + " ft"
                                        : "its hub itself stands too low for any radius";
  // Within half a hundredth of a foot of the ground counts as at it.
  constexpr double AT_THE_GROUND = 0.005;
  std::string reach = "clear the ground by only " + fixed_text(-below, 2) + " ft";
  if (below > -AT_THE_GROUND) reach = "reach the ground";
  if (below >= AT_THE_GROUND)
    reach = "reach " + beyond_bound_text(below, beyond::above, 0.0, fixed_text(below, 2)) + " ft below the ground";
  const bool floats = file_flag(p.misc_eq) && !file_flag(p.gearEQ) && !has_skids(p);
  // A float plane starts on the water or in the air; on land it rests where it is set down.
  const char* strikes = "It would strike the ground on its take-off run or in landing";
  if (below > -AT_THE_GROUND && !way.runs) strikes = "It would strike the ground at every start on land";
  if (floats) strikes = "It would strike the ground wherever it is set down on land";
  const char* gives = way.window == &GEAR_WINDOW ? "gear gives" : "skids give";
  if (way.window != &GEAR_WINDOW && way.window != &SKID_WINDOW) gives = "airframe gives";
  const char* what = p.is_heli ? "a rotor" : "a propeller";
  float down[3];
  down_at_pitch(way.rest.pitch, down);
  const std::string remedy_of_rest = way.lengthen ? way.lengthen : lower_the_wheel_lifting(p, lowest_tip(d, down).x);
  const std::string window_of_rest =
      title_of(p, *way.window) ? " in " + where_set(p, *way.window) : std::string(" in the aircraft file's text");
  return v.refuse("The blade tips of the " + name + " " + reach + " as the aircraft " + way.how + " (pitch " +
                      fixed_text(fltwrap(way.rest.pitch, -180.0f, 180.0f), 1) + " deg)!",
                  std::string(strikes) + ": " + what + " must clear the ground at rest by what the " + gives +
                      " in a landing at " + number_text(FLYABLE_LANDING_SINK) + " m/s of sink (" +
                      fixed_text(way.give_ft, 2) + " ft here), and " + room + ".",
                  "Go into Hullsmith and shorten the " + (p.is_heli ? std::string("rotor's") : "propeller's") +
                      " radius in " + where_set(p, blades) + ", raise its hub in " +
                      where_set(p, PART_WINDOWS[deepest]) + " or " + remedy_of_rest + window_of_rest + ".",
                  p.C_file);
}


// ---- what a tail rotor's push tips over

// The air the push at rest is weighed in: sea-level standard, as the design may stand anywhere.
constexpr float STANDARD_TEMPERATURE_K = 288.15f;
// How often the inflow through a ring is halved towards the one its thrust drives: far below a
// hundredth of a newton.
constexpr int INFLOW_HALVINGS = 60;

// The airfoil file `name` of the airfoils folder, as the simulator reads it when it loads the
// aircraft: false when it cannot be read or is damaged, which the loader tells in its own words.
bool read_named_airfoil(const char* name, airfoil_file_tables& t) {
  std::string written = name;
  while (!written.empty() && (written.back() == '\r' || written.back() == '\n')) written.pop_back();
  if (!safe_file_name(written.c_str(), 0)) return false;
  return read_airfoil_tables(ap_dir("airfoils", written.c_str()).c_str(), t).code == AFL_READ_OK;
}

// The airfoils of a rotor's blades as the flight blends them: root and tip, each at two Reynolds
// numbers where the design names them so.
struct rotor_airfoils {
  airfoil_file_tables foil[2][2];  // [root, tip][first, second Reynolds number]
  bool diff_re = false, diff_rt = false;
};

// The rotor EN's airfoils, or none where any of them cannot be read; `unread` then names the first
// that cannot.
std::unique_ptr<rotor_airfoils> read_rotor_airfoils(const planestruct& p, int EN, std::string& unread) {
  auto a = std::make_unique<rotor_airfoils>();
  a->diff_re = p.diffRe[EN] != 0;
  a->diff_rt = p.diffRT[EN] != 0;
  const char* names[2][2] = {{p.Rafl0[EN], p.Rafl1[EN]}, {p.Tafl0[EN], p.Tafl1[EN]}};
  for (int rt = 0; rt < (a->diff_rt ? 2 : 1); rt++)
    for (int re = 0; re < (a->diff_re ? 2 : 1); re++)
      if (!read_named_airfoil(names[rt][re], a->foil[rt][re])) {
        unread = names[rt][re];
        return nullptr;
      }
  return a;
}

struct section_coefficients {
  float cl, cd;
};

// One airfoil's section lift and drag at angle `alpha` as the flight looks them up, the angle
// reduced for the finite blade about the airfoil's zero-lift angle.
section_coefficients section_of(const airfoil_file_tables& t, float alpha, float al_D_al0) {
  const float a0 = t.clM != 0 ? -t.clB / t.clM : 0.0f;
  float ae = al_D_al0 * (alpha - a0) + a0;
  if (std::isnan(ae)) ae = 0;
  if (std::isinf(ae)) ae = ae > 0 ? 90.0f : -90.0f;
  section_coefficients c{};
  section_lift_drag(ae, alpha > 0, t.cl_neg, t.cl_pos, t.cd_neg, t.cd_pos, t.clM, t.clB, FOIL_FIRST_LIFT_ROW, &c.cl,
                    &c.cd);
  return c;
}

section_coefficients blend(const section_coefficients& first, const section_coefficients& second, float x_first,
                           float x_second, float x) {
  return {interp(x_first, first.cl, x_second, second.cl, x), interp(x_first, first.cd, x_second, second.cd, x)};
}

// A tail rotor as it turns at rest, in SI units: what the flight's blade elements meet.
struct rotor_at_rest {
  const rotor_airfoils* foils;
  int els;
  float radius_m, omega, blades, pitch, rho, sound_speed, e, AR;
  finite_span reduction;
  const float* incidence;
  float c_root_m, c_tip_m;
};

// The thrust (N) of element `el`'s ring of blades meeting inflow `w` (m/s) through the disc, as
// the flight's element makes it.
float ring_thrust(const rotor_at_rest& r, int el, float w) {
  const float n = static_cast<float>(r.els);
  const float c1 = interp(0, r.c_root_m, n, r.c_tip_m, static_cast<float>(el));
  const float c2 = interp(0, r.c_root_m, n, r.c_tip_m, static_cast<float>(el + 1));
  const float area = (c1 + c2) * r.radius_m * 0.5f / n;
  const float mac = c1 + c2 > 0.0f ? (c1 + c2 - c1 * c2 / (c1 + c2)) * 2.0f / 3.0f : 0.0f;
  const float Vr = (static_cast<float>(el) + 0.5f) / n * r.radius_m * r.omega;
  const float V = std::sqrt(w * w + Vr * Vr);
  const float alpha =
      fltwrap(static_cast<float>(std::atan2(-w, Vr) * con.radtodeg) + r.pitch + r.incidence[el], -180.0f, 180.0f);
  const rotor_airfoils& f = *r.foils;
  const float re_meg = V * r.rho * mac / con.muair / 1000000.0f;
  section_coefficients station[2];
  for (int rt = 0; rt < (f.diff_rt ? 2 : 1); rt++) {
    station[rt] = section_of(f.foil[rt][0], alpha, r.reduction.al_D_al0);
    if (f.diff_re) {
      const float re0 = f.foil[rt][0].Re, re1 = f.foil[rt][1].Re;
      const float re = fltlim(re_meg, fltmin2(re0, re1), fltmax2(re0, re1));
      station[rt] = blend(station[rt], section_of(f.foil[rt][1], alpha, r.reduction.al_D_al0), re0, re1, re);
    }
  }
  section_coefficients c = f.diff_rt ? blend(station[0], station[1], 0, n, el + 0.5f) : station[0];
  c.cl *= r.reduction.cl_D_cl0;
  c.cd += induced_drag(c.cl, r.e, r.AR);
  const float Mu = compressibility_mach(V, r.sound_speed);
  c.cl *= prandtl_glauert(Mu);
  c.cd += divergence_rise(Mu, divergence_mach(c.cl));
  const float s_d = V > 0 ? -w / V : 0.0f, c_d = V > 0 ? Vr / V : 1.0f;
  return r.blades * element_force_on_path(c.cl, c.cd, s_d, c_d, V, area, r.rho).lift;
}

// The tail rotor's push (N) at rest with a radius of `radius_ft`: each ring's thrust at the inflow
// its own thrust drives through it, inflow squared = thrust / (2 rho ring area), along the rotor's
// sideways line.
double tail_rotor_push_n(const planestruct& p, const rotor_airfoils& foils, float radius_ft) {
  constexpr int EN = 1;
  rotor_at_rest r{};
  r.foils = &foils;
  r.els = p.els[EN];
  r.radius_m = radius_ft * con.fttomtrs;
  r.c_root_m = p.Croot[EN] * con.fttomtrs;
  r.c_tip_m = p.Ctip[EN] * con.fttomtrs;
  r.omega = p.omegamax * p.trotor_rat * con.rpmtorsc;
  r.blades = p.numblades[EN];
  // Pedals centred: the blades midway between their lowest and highest pitch.
  r.pitch = interp(-1, p.maxpitch[EN], 1, p.minpitch[EN], 0);
  r.incidence = p.anginc[EN];
  r.rho = con.rhoSL;
  r.sound_speed = sound_speed_at(STANDARD_TEMPERATURE_K);
  const int sweep = wrap_degrees(p.sweep1[EN]);
  r.AR = part_aspect_ratio(p.Croot[EN], p.Ctip[EN], radius_ft, sweep);
  r.e = wing_efficiency(r.AR, sweep);
  const float biplane = biplane_efficiency_of(p);
  if (biplane >= 0.0f) r.e = biplane;
  r.e = fltlim(r.e, 0.5f, 1.0f);
  r.reduction = finite_span_reductions(r.e, r.AR);
  double thrust = 0;
  for (int el = 0; el < r.els; el++) {
    const float r1 = r.radius_m * static_cast<float>(el) / static_cast<float>(r.els);
    const float r2 = r.radius_m * static_cast<float>(el + 1) / static_cast<float>(r.els);
    const float ring = con.pi * r2 * r2 - con.pi * r1 * r1;
    // The inflow grows with it, the thrust falls: one inflow between no blade's limit either way.
    float lo = -2.0f * r.radius_m * r.omega, hi = -lo;
    for (int i = 0; i < INFLOW_HALVINGS; i++) {
      const float w = 0.5f * (lo + hi);
      (2.0f * r.rho * ring * w * std::fabs(w) < ring_thrust(r, el, w) ? lo : hi) = w;
    }
    thrust += ring_thrust(r, el, 0.5f * (lo + hi));
  }
  const double side = std::fabs(std::sin(static_cast<double>(p.sidecant[EN]) * con.degtorad));
  return thrust * side;
}

// A helicopter standing with no input turns its rotors at the governed speed with its pedals
// centred, and its tail rotor pushes it sideways from its hub: where the push times the hub's height
// outweighs the weight times its lever to the skid or wheels it would roll over, it rolls onto them
// at every start. Judged at the lightest the aircraft flies, empty, where the weight holds least.
int tail_rotor_push_fault(verdict& v, const planestruct& p) {
  constexpr int EN = 1;
  const bool skids = has_skids(p), wheels = file_flag(p.gearEQ) != 0;
  if (!p.is_heli || !has_disc(p, EN) || (!skids && !wheels) || !(p.m_empty > 0.0f)) return 0;
  // The lever from the centre of gravity across to the line it tips over: the skid itself, or the
  // line from the nose wheel to a main wheel where it passes the centre of gravity.
  double lever = std::fabs(p.skidy);
  if (!skids) {
    const double nx = p.ngearx - p.cgx, mx = p.mgearx - p.cgx;
    lever = mx != nx ? std::fabs(p.mgeary * nx / (nx - mx)) : 0.0;
  }
  std::string unread;
  const std::unique_ptr<rotor_airfoils> foils = read_rotor_airfoils(p, EN, unread);
  // Without its airfoils the push cannot be weighed, and the simulator flies no design whose
  // airfoils it cannot read: the designer's save tells it here, as the simulator's load would.
  if (!foils) {
    while (!unread.empty() && (unread.back() == '\r' || unread.back() == '\n')) unread.pop_back();
    return v.refuse("The airfoil named for the tail rotor (\"" + unread +
                        "\") cannot be read from the 'airfoils' folder!",
                    "Without it the tail rotor's push at rest cannot be weighed, and Aviotra flies no aircraft whose "
                    "airfoils it cannot read.",
                    "Go into Hullsmith and select the tail rotor's airfoil again in " +
                        where_set(p, TAIL_ROTOR_AIRFOILS_WINDOW) + ", or put its file in the 'airfoils' folder.",
                    p.C_file);
  }
  const ground_points g = points_on_ground(p);
  const rest_pose rest = settled_on_sprung_points(g.points, p.m_empty, set_down_pitch(p, g));
  const double height = -below_ground_at_rest(rest, {p.xarm[EN] - p.cgx, p.yarm[EN], p.zarm[EN] - p.cgz});
  const double holds = p.m_empty * lever;
  const auto tips = [&](float radius_ft) {
    return tail_rotor_push_n(p, *foils, radius_ft) * con.ntntolbs * height > holds;
  };
  if (!tips(p.semilen[EN])) return 0;
  // The longest radius the Tail Rotor window's tenths hold that stands.
  double bound = 0;
  for (int tenths = 1; tenths < 10.0 * p.semilen[EN]; tenths++) {
    const std::string radius = fixed_text(tenths / 10.0, 1);
    if (tips(std::strtof(radius.c_str(), nullptr))) break;
    bound = tenths / 10.0;
  }
  const double push_lb = tail_rotor_push_n(p, *foils, p.semilen[EN]) * con.ntntolbs;
  std::string shown = fixed_text(p.semilen[EN], 1);
  if (std::strtof(shown.c_str(), nullptr) != p.semilen[EN]) shown = number_text(p.semilen[EN]);
  const hullsmith_window& blades = BLADE_WINDOWS[EN];
  const std::string radius = "its radius (" + shown + " ft, set in " + where_set(p, blades) + ")";
  const std::string room = bound >= 0.1 ? radius + " may be at most " + fixed_text(bound, 1) + " ft"
                                        : "its hub stands too high for any radius";
  const char* bearer = skids ? "skid" : "wheels";
  const hullsmith_window& spread = skids ? SKID_WINDOW : GEAR_WINDOW;
  const double rpm = p.omegamax * p.trotor_rat;
  return v.refuse("The tail rotor pushes " + fixed_text(push_lb, 0) + " lb sideways from its hub " +
                      fixed_text(height, 1) + " ft above the ground as the aircraft stands at rest " +
                      (skids ? "on its skids" : "on its wheels") + " empty, turning at " + fixed_text(rpm, 0) +
                      " rpm with its pedals centred!",
                  "It would roll over onto " + std::string(skids ? "one skid" : "the wheels of one side") +
                      " at every start: in sea-level standard air " +
                      "the push times its height (" + fixed_text(push_lb * height, 0) + " ft-lb) may not exceed " +
                      "the empty weight times its lever to the " + bearer + " (" + whole_text(p.m_empty) + " lb at " +
                      fixed_text(lever, 1) + " ft: " + fixed_text(holds, 0) + " ft-lb), and " + room + ".",
                  "Go into Hullsmith and shorten the tail rotor's radius in " + where_set(p, blades) +
                      ", lower its hub in " + where_set(p, PART_WINDOWS[EN]) + " or set the " +
                      (skids ? "skids" : "main wheels") + " wider apart in " + where_set(p, spread) + ".",
                  p.C_file);
}
}  // namespace

int wide_instrument(int code) {
  return code == 1 || code == 2 || code == 3 || code == 5 || code == 6 || code == 7 ? 1 : 0;
}

const char* aircraft_part_name(const planestruct& rec, int EN) {
  if (rec.is_heli && EN == 0) return "main rotor";
  if (rec.is_heli && EN == 1) return "tail rotor";
  static const char* const names[PLN_LIFTING_PARTS] = {
      "propeller 1", "propeller 2", "propeller 3", "propeller 4", "left wing 1", "right wing 1", "left wing 2",
      "right wing 2", "left horizontal stabilizer", "right horizontal stabilizer", "vertical stabilizer 1",
      "vertical stabilizer 2"};
  return EN >= 0 && EN < PLN_LIFTING_PARTS ? names[EN] : "";
}

double aircraft_size_ft(const planestruct& p) {
  double size = 0;
  // Propellers, rotors and wings measure the aircraft across; the tails do not.
  for (int EN = 0; EN <= 7; EN++)
    if (record_has_part(p, EN)) size = std::fmax(size, 2.0 * std::fabs(p.semilen[EN]));
  float lo = p.body_x[12][0][0], hi = lo;
  for (int s = 0; s < PLN_FILE_STATIONS; s++)
    for (int r = 0; r < PLN_RADIALS; r++) {
      lo = std::fmin(lo, p.body_x[12][s][r]);
      hi = std::fmax(hi, p.body_x[12][s][r]);
    }
  return std::fmax(size, static_cast<double>(hi) - lo);
}

int aircraft_flight_fault(const planestruct& rec, std::string lines[4]) {
  verdict v{lines};
  for (int i = 0; i < 4; i++) lines[i].clear();
  return lengths_fault(v, rec) || tip_speed_fault(v, rec) || blade_chord_fault(v, rec) || reach_fault(v, rec) ||
         speeds_fault(v, rec) || panel_fault(v, rec) || spool_fault(v, rec) || parts_fault(v, rec) ||
         weights_fault(v, rec) || engine_weight_fault(v, rec) || loading_fault(v, rec) || jato_fault(v, rec) ||
         puffer_fault(v, rec) || skid_fault(v, rec) || geometry_fault(v, rec) ||
         ground_at_rest_fault(v, rec) || tail_rotor_push_fault(v, rec);
}
