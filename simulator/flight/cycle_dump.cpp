/*
 * Writes the text of the flight model's cycle dump, turning small records of numbers into
 * fixed-width report lines. The forms without a stream copy the live flight state into a record
 * and hand it to the form that takes a stream, which formats what it is given and reads no flight
 * state. The element writers at the end have no such front: their callers supply both the stream
 * and the values. Text goes out as each call is made, so the order of calls is the order of the
 * report. Forces, moments and coefficients are printed as received and never recomputed here, so a
 * record has to be consistent before it is passed in.
 */
#include "cycle_dump.h"

#include <cmath>
#include <iomanip>
#include <string>

#include "HL_TYPES.h"
#include "flight_step.h"
#include "flt.h"
#include "msc.h"
#include "usr.h"
#include "wth.h"

// The width lasts for this one value, but fixed notation and the precision stay set on the stream
// afterwards. The width is a minimum, not a limit: fx(5, 1, 3.14159) gives "  3.1", while fx(2, 1,
// 123.46) still prints all of 123.5 and pushes the rest of the line to the right.
std::ostream& operator<<(std::ostream& out, fixed_fmt f) {
  return out << std::fixed << std::setw(f.w) << std::setprecision(f.p) << f.v;
}

void rule(std::ostream& out) { out << std::string(100, RULE_BYTE) << "\n"; }

// A title of 20 characters makes 23 with the leading bytes, so 77 more are added to reach 100.
void banner(std::ostream& out, const char* title) {
  std::string line(3, RULE_BYTE);
  line += title;
  // The test keeps the unsigned subtraction from wrapping round when the title has more than 97
  // characters; such a title is written whole and the line is simply longer.
  if (line.size() < 100) line += std::string(100 - line.size(), RULE_BYTE);
  out << line << "\n";
}


// ---------------------------------------------------------------- the dump's own blocks

namespace {

// n must not be negative: the cast would turn it into an enormous length and the string
// constructor would throw.
std::string rule_bytes(int n) { return std::string(static_cast<size_t>(n), RULE_BYTE); }

// Shared by the aerodynamic and propulsive blocks, so both keep the same layout. Each row pairs a
// force with a moment only to save space: axial with L, side with M, normal with N. The last row
// adds the blank line that closes the block.
void force_lines(std::ostream& out, const force_trace& t) {
  out << "   f_axil=" << fx(9, 0, t.axial) << " N,   L=" << fx(9, 0, t.L) << " N-m.\n";
  out << "   f_side=" << fx(9, 0, t.side) << " N,   M=" << fx(9, 0, t.M) << " N-m.\n";
  out << "   f_nrml=" << fx(9, 0, t.normal) << " N,   N=" << fx(9, 0, t.N) << " N-m.\n\n";
}

}  // namespace

// Takes a snapshot of the globals, so its values belong to the moment of the call; calling it
// after the state has been integrated would report a later state than the block's forces.
dump_header_trace dump_header_now() {
  dump_header_trace t{};
  t.frame = msc.frame_ctr;
  t.h = flt.h;
  t.rho = wth.rho;
  t.rho_ratio = wth.rho_ratio;
  t.vx = flt.vx;
  t.vy = flt.vy;
  t.vz = flt.vz;
  t.tas = flt.tas;
  t.psi = flt.psi;
  t.the180 = flt.the180;
  t.phi180 = flt.phi180;
  t.hpath = flt.hpath;
  t.vpath = flt.vpath;
  t.alpha = flt.alpha;
  t.beta = flt.beta;
  // The flight state keeps the rotation rates in radians and the report gives degrees, so 0.1
  // rad/s is written as 5.7. Each rate is widened first, so the product is formed in double
  // precision.
  t.P = static_cast<double>(flt.Prad) * con.radtodeg;
  t.Q = static_cast<double>(flt.Qrad) * con.radtodeg;
  t.R = static_cast<double>(flt.Rrad) * con.radtodeg;
  return t;
}

void trackdiv(std::ostream& out, const dump_header_trace& t) {
  out << "\n";
  rule(out);
  rule(out);
  // The parts add up to the 100 bytes of a rule: 3, then 16 of text, 6 for the frame and 75 more.
  // Changing the wording means changing the 75 as well; a frame counter above 999999 makes the
  // line longer.
  out << rule_bytes(3) << "AT TIME COUNTER " << std::setw(6) << t.frame << rule_bytes(75) << "\n";
  rule(out);
  rule(out);
  out << "h            =" << fx(6, 0, t.h) << " meters.\n";
  out << "rho          =" << fx(8, 6, t.rho) << " kg/cubic meter.\n";
  out << "density ratio=" << fx(8, 6, t.rho_ratio) << ".\n\n";
  out << "vx=" << fx(5, 1, t.vx) << " m/s.\n";
  out << "vy=" << fx(5, 1, t.vy) << " m/s.\n";
  out << "vz=" << fx(5, 1, t.vz) << " m/s.\n";
  out << "total airspeed=" << fx(2, 1, t.tas) << " m/s.\n\n";
  out << "psi  =" << fx(5, 1, t.psi) << " degrees.\n";
  out << "the  =" << fx(5, 1, t.the180) << " degrees.\n";
  out << "phi  =" << fx(5, 1, t.phi180) << " degrees.\n\n";
  out << "hpath=" << fx(5, 1, t.hpath) << " degrees.\n";
  out << "vpath=" << fx(5, 1, t.vpath) << " degrees.\n\n";
  out << "alpha=" << fx(5, 1, t.alpha) << " degrees.\n";
  out << "beta =" << fx(5, 1, t.beta) << " degrees.\n\n";
  out << "P=" << fx(5, 1, t.P) << " degrees/second.\n";
  out << "Q=" << fx(5, 1, t.Q) << " degrees/second.\n";
  out << "R=" << fx(5, 1, t.R) << " degrees/second.\n\n";
}

// Tests only that the report file is there, not the dumping flag as the other forms without a
// stream do, so the caller decides when a header is due.
void trackdiv() {
  if (flight_report) trackdiv(*flight_report, dump_header_now());
}

// The closing 48 bytes bring the 49-character title and its 3 leading bytes to 100.
void aeroforcerep(std::ostream& out, const force_trace& t) {
  out << rule_bytes(3) << "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS" << rule_bytes(48) << "\n";
  force_lines(out, t);
}

// This title is one character shorter than the aerodynamic one, hence 49 closing bytes instead of
// 48.
void propforcerep(std::ostream& out, const force_trace& t) {
  out << rule_bytes(3) << "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS" << rule_bytes(49) << "\n";
  force_lines(out, t);
}

// The braces fill force_trace by position, so the order must stay axial, side, normal, L, M, N.
// dumping() also guarantees that flight_report can be dereferenced.
void aeroforcerep() {
  if (dumping()) aeroforcerep(*flight_report, {flt.F_axil_aero, flt.F_side_aero, flt.F_nrml_aero, flt.L, flt.M, flt.N});
}

// Only the forces are the propulsive group's own. L, M and N are the same running totals the
// aerodynamic report reads, so what they include depends on when in the force build-up each report
// is called.
void propforcerep() {
  if (dumping()) propforcerep(*flight_report, {flt.F_axil_prop, flt.F_side_prop, flt.F_nrml_prop, flt.L, flt.M, flt.N});
}

// Works out once which of three kinds of block this is. On a helicopter engine 0 is the main rotor
// and any other a tail rotor; on other aircraft each engine is a propeller, numbered from 1 in the
// title. Both rotor titles have 10 characters, so one filler of 87 bytes suits either.
void propheader(std::ostream& out, const prop_header_trace& t) {
  const bool main_rotor = t.is_heli && t.eng == 0;
  const bool tail_rotor = t.is_heli && t.eng != 0;
  out << "\n";
  rule(out);
  rule(out);
  if (!t.is_heli)
    out << rule_bytes(3) << "PROPELLER, ENGINE #" << std::setw(1) << t.eng + 1 << rule_bytes(77) << "\n";
  else
    out << rule_bytes(3) << (main_rotor ? "MAIN ROTOR" : "TAIL ROTOR") << rule_bytes(87) << "\n";
  rule(out);
  rule(out);
  out << "   PROP HUB LOCATION: x=" << fx(3, 1, t.x) << " meters, y=" << fx(3, 1, t.y) << " meters, z="
      << fx(3, 1, t.z) << " meters.\n";
  out << "   The prop is turning " << (t.cw ? "clockwise at " : "counter-clockwise at ") << fx(3, 1, t.omega)
      << " rad per sec.\n";
  out << "   The engine torque is " << fx(1, 0, t.torque) << " N-m.\n\n";
  // Vectoring alone is enough here, so a helicopter with it fitted gets these lines for its tail
  // rotor too.
  if (t.vectored || main_rotor) {
    out << "   elevator cyclic deflection: " << fx(4, 1, t.elev_cyclic) << " deg, positive command pitch up.\n";
    out << "   aileron cyclic deflection:  " << fx(4, 1, t.ail_cyclic) << " deg, positive command roll right.\n\n";
  }
  // A tail rotor's block ends here, after any cyclic lines; the disc angle and propwash below are
  // left out for it.
  if (tail_rotor) return;
  out << "   The angle of attack of the prop disk (0=normal to flight path, 90=parallel to flight path) is "
      << t.diskalpha << " degrees.\n";
  out << "   Total 'mixed' propwash increase in speed well behind prop is " << fx(3, 1, t.propwash)
      << " m/s, pos in from ahead.\n";
}

// The caller gives the hub, the turning direction and the disc angle; speed, torque, cyclic and
// propwash come from the flight state.
void propheader(int eng, float x, float y, float z, int cw, int diskalpha) {
  // The range test must come before the reads below, since eng indexes the per-engine arrays. An
  // engine outside 0 to PLN_PROPS - 1 writes nothing.
  if (!dumping() || eng < 0 || eng >= PLN_PROPS) return;
  prop_header_trace t{};
  t.eng = eng;
  t.x = x;
  t.y = y;
  t.z = z;
  t.cw = cw;
  t.diskalpha = diskalpha;
  t.is_heli = pln.is_heli;
  t.vectored = pln.vectEQ;
  t.omega = flt.eng_speed[eng];
  t.torque = flt.torque[eng];
  // Element 0 of the cyclic pair is the elevator's deflection and element 1 the aileron's.
  t.elev_cyclic = flt.def_cyclic[0];
  t.ail_cyclic = flt.def_cyclic[1];
  t.propwash = flt.propwash[eng];
  propheader(*flight_report, t);
}

// The two newlines finish any open line and leave a gap. None follows the text, so anything
// written later would run on from it.
void write_report_end(std::ostream& out) { out << "\n\nend simulation."; }

// Spells out each product beside the result it was handed. With cl=0.5, an area of 2, V=50 and
// rho=1.2, the lift should arrive as 0.5 * 2 * 2500 * 1.2 / 2 = 1500 N. The moment has the chord
// as a further factor. The factors are shown rounded, so working the line by hand can differ
// slightly from the printed result.
void write_element_force(std::ostream& out, const element_force_trace& t) {
  out << "\n   This element has an infinite flow-direction modification of " << fx(3, 1, t.delta) << " degrees.\n";
  out << "   This rotates the lift and drag vectors through the infinite flow-modification angle.\n";
  out << "   This rotation turns the initial cl of " << fx(6, 4, t.cl) << " and cd of " << fx(5, 4, t.cd)
      << " along the direction of the flight path\n";
  out << "   to the new values of cl=" << fx(6, 4, t.cl_path) << " and cd=" << fx(5, 4, t.cd_path)
      << " along the direction of the flight path.\n\n";
  out << "   force=coeff*S*V*V*rho/2.0\n";
  out << "   lift=" << fx(8, 4, t.cl_path) << "* " << fx(6, 2, t.area) << "* sqr(" << fx(6, 1, t.V) << ") * "
      << fx(5, 4, t.rho) << " / 2         =" << fx(8, 0, t.lift) << " N\n";
  out << "   drag=" << fx(8, 4, t.cd_path) << "* " << fx(6, 2, t.area) << "* sqr(" << fx(6, 1, t.V) << ") * "
      << fx(5, 4, t.rho) << " / 2         =" << fx(8, 0, t.drag) << " N\n";
  out << "   momt=" << fx(8, 4, t.cm_path) << "* " << fx(6, 2, t.area) << "* sqr(" << fx(6, 1, t.V) << ") * "
      << fx(5, 4, t.rho) << " / 2 * " << fx(6, 1, t.chord) << "=" << fx(8, 0, t.momt) << " N-m\n\n";
}

namespace {

// sources must hold four values: root and tip at the first Reynolds number, then root and tip at
// the second. value is their finished blend, not worked out here.
void write_coefficient_summary(std::ostream& out, const char* title, const char* result, const float* sources,
                               float value) {
  out << title;
  out << "                   reyno 1   " << fx(8, 4, sources[0]) << "  " << fx(8, 4, sources[1]) << "\n";
  out << "                   reyno 2   " << fx(8, 4, sources[2]) << "  " << fx(8, 4, sources[3]) << "\n";
  out << "                   ---------- --------  --------\n";
  out << result << fx(6, 4, value) << "\n\n";
}

}  // namespace

// Lists the corrections in the order they are reported, ending with the final coefficients. The
// flags drop whole steps that did not apply: the lookup tables without a blend, the ground effect
// pair, the drag divergence line and the ice warning.
void write_subsonic_coefficients(std::ostream& out, const subsonic_trace& t) {
  if (t.blended) {
    out << "                   flight RE=" << fx(4, 1, t.re_meg) << " million\n";
    out << "                   element center=" << fx(4, 1, t.span_fraction) << "% of span\n\n";
    write_coefficient_summary(out, "CL Coeff summary:  ---------- --root--  --tip---\n",
                              "                   resultant cl=", t.sources_cl, t.blend_cl);
    write_coefficient_summary(out, "CD Coeff summary:  ---------- --root--  --tip---\n",
                              "                   resultant cd=", t.sources_cd, t.blend_cd);
    write_coefficient_summary(out, "CM Coeff summary:  ---------- --root--  --tip---\n",
                              "                   resultant cm=", t.sources_cm, t.blend_cm);
  }
  out << "   adding control-effects cl of " << fx(6, 4, t.modcl) << "\n";
  out << "   adding control-effects cd of " << fx(6, 5, t.modcd) << "\n";
  out << "   adding control-effects cm of " << fx(6, 4, t.modcm) << "\n";
  out << "   finite-wing lift   multiplier=" << fx(3, 2, t.lift_multiplier) << "\n";
  out << "   finite-wing moment multiplier=" << fx(3, 2, t.moment_multiplier) << "\n";
  if (t.ground_effect) {
    out << "   ground effect cdi  multiplier=" << fx(3, 2, t.ground_cdi) << "\n";
    out << "   ground effect cl   multiplier=" << fx(3, 2, t.ground_cl) << "\n";
  }
  out << "   adding cdi of " << fx(5, 4, t.cdi) << "\n";
  out << "   local mach#=" << fx(3, 2, t.mach) << "\n";
  out << "   Prandtl-Glauert cl mult by " << fx(3, 2, t.prandtl_glauert) << "\n";
  // The lift and moment coefficients share a single compressibility factor, so the same field is
  // printed twice.
  out << "   Prandtl-Glauert cm mult by " << fx(3, 2, t.prandtl_glauert) << "\n";
  if (t.divergent)
    out << "   drag divergent mach number exceeded, cd incremented by " << fx(5, 4, t.divergence_rise) << "\n";
  out << "   delta-wing moment change adds cm of " << fx(7, 4, t.delta_cm) << "\n";
  if (t.iced) out << "WARNING! ICE IS CHANGING THE COEFFICIENTS!\n";
  out << "   FINAL LOCAL-VELOCITY COEFFICIENTS: cl=" << fx(3, 2, t.cl) << ", cd=" << fx(5, 4, t.cd)
      << ", cm=" << fx(3, 2, t.cm) << "\n";
}

void write_part_banner(std::ostream& out, const char* title) {
  out << "\n";
  rule(out);
  rule(out);
  banner(out, title);
  rule(out);
  rule(out);
}

// Elements count from 0 in the code and from 1 in the report, so el 0 is titled ELEMENT #1. The
// flow is given twice, without and with the aircraft's rotation, so the difference between the two
// lines is what the rotation rates add at this element.
void write_element_flow(std::ostream& out, const element_flow_trace& t) {
  out << "\n";
  rule(out);
  out << std::string(3, RULE_BYTE) << "ELEMENT #" << t.el + 1 << std::string(87, RULE_BYTE) << "\n";
  rule(out);
  out << "   element x=" << fx(5, 1, t.X) << " m\n";
  out << "   element y=" << fx(5, 1, t.Y) << " m\n";
  out << "   element z=" << fx(5, 1, t.Z) << " m\n";
  out << "   After incidence, dihedral, and sweep, alpha=" << fx(4, 1, t.alpha) << " deg, V=" << fx(5, 1, t.V)
      << " m/s.\n";
  out << "   vector form,  BEFORE aircraft rotational velocities: V=" << fx(5, 1, t.axial_still)
      << " m/s axial, pos aft, " << fx(5, 1, t.normal_still) << " m/s normal, pos up.\n";
  out << "   vector form,  AFTER  aircraft rotational velocities: V=" << fx(5, 1, t.axial) << " m/s axial, pos aft, "
      << fx(5, 1, t.normal) << " m/s normal, pos up.\n";
}

// Rounded to whole metres per second, so an increment of 0.4 shows as 0.
void write_fin_propwash(std::ostream& out, float wash) {
  out << "   Axial speed increment due propwash is " << fx(1, 0, wash) << " m/s.\n";
}

void write_propwash_on_element(std::ostream& out, const element_propwash_trace& t) {
  out << "   The propwash from engine #" << t.engine + 1 << " is at an angle of " << fx(4, 1, t.direction)
      << " degrees. (0=horizontal)\n";
  // share is a fraction and becomes a percentage here: 0.25 is written as 25%.
  out << "   This causes " << fx(1, 0, t.share * 100) << "% of the total propwash to act on the surface.\n";
  out << "   The speed increment due to propwash is therefore " << fx(3, 1, t.wash) << " m/s.\n";
  out << "   Vector form AFTER propwash is: V=" << fx(5, 1, t.axial) << " m/s axial, pos aft, " << fx(5, 1, t.normal)
      << " m/s normal, pos up.\n";
}

// Follows the angle of attack from the flow alone to the final one, both beside the same speed V.
// The two stabiliser flags are independent, so a surface may show the deflection line, the trim
// line, both or neither.
void write_element_alpha(std::ostream& out, const element_alpha_trace& t) {
  out << "   The alpha increment due to downwash is " << fx(3, 1, t.downwash) << " degrees.\n";
  out << "   The surface is therefore at an alpha of " << fx(4, 1, t.alpha_from_flow) << " degrees while at "
      << fx(3, 1, t.V) << " m/s.\n";
  out << "   The change in infinite flow direction due to rotation rates, propwash, and downwash is "
      << fx(3, 1, t.dalpha) << " degrees.\n";
  if (t.hstab_deflects) out << "   alpha increment due hstab def=" << fx(3, 1, t.hstab_increment) << " degrees.\n";
  if (t.hstab_trims) out << "   alpha increment due hstab trim=" << fx(3, 1, t.trim_increment) << " degrees\n";
  out << "   Finally, surface is at an alpha of " << fx(4, 1, t.alpha) << " deg while at " << fx(3, 1, t.V)
      << " m/s.\n";
}

// deployment is a fraction, not an angle: half-extended flaps show as 0.50.
void write_flap_increment(std::ostream& out, float dcl, float dcd, float dcm, float deployment) {
  out << "   FLAP COEFF INC: cl incmntd by " << fx(5, 2, dcl) << ", cd incmntd by " << fx(5, 4, dcd)
      << ", cm incmntd by " << fx(5, 2, dcm) << ". (def=" << fx(5, 2, deployment) << ", 1=full deployment)\n\n";
}

// Takes one figure for all the devices together, so the caller has to add up their shares first.
void write_induced_alpha(std::ostream& out, float induced) {
  out << "   Effective alpha increased " << fx(3, 1, induced) << " degrees by all combined lift-incrementation devices.\n";
}
