#include "cycle_dump.h"

#include <cmath>
#include <iomanip>
#include <string>

#include "HL_TYPES_con.h"
#include "flight_step.h"
#include "usr.h"

std::ostream& operator<<(std::ostream& out, fixed_fmt f) {
  return out << std::fixed << std::setw(f.w) << std::setprecision(f.p) << f.v;
}

void rule(std::ostream& out) { out << std::string(100, RULE_BYTE) << "\n"; }

void banner(std::ostream& out, const char* title) {
  std::string line(3, RULE_BYTE);
  line += title;
  if (line.size() < 100) line += std::string(100 - line.size(), RULE_BYTE);
  out << line << "\n";
}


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

void write_coefficient_summary(std::ostream& out, const char* title, const char* result, const float* sources,
                               float value) {
  out << title;
  out << "                   reyno 1   " << fx(8, 4, sources[0]) << "  " << fx(8, 4, sources[1]) << "\n";
  out << "                   reyno 2   " << fx(8, 4, sources[2]) << "  " << fx(8, 4, sources[3]) << "\n";
  out << "                   ---------- --------  --------\n";
  out << result << fx(6, 4, value) << "\n\n";
}

}  // namespace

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

void write_fin_propwash(std::ostream& out, float wash) {
  out << "   Axial speed increment due propwash is " << fx(1, 0, wash) << " m/s.\n";
}

void write_propwash_on_element(std::ostream& out, const element_propwash_trace& t) {
  out << "   The propwash from engine #" << t.engine + 1 << " is at an angle of " << fx(4, 1, t.direction)
      << " degrees. (0=horizontal)\n";
  out << "   This causes " << fx(1, 0, t.share * 100) << "% of the total propwash to act on the surface.\n";
  out << "   The speed increment due to propwash is therefore " << fx(3, 1, t.wash) << " m/s.\n";
  out << "   Vector form AFTER propwash is: V=" << fx(5, 1, t.axial) << " m/s axial, pos aft, " << fx(5, 1, t.normal)
      << " m/s normal, pos up.\n";
}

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

void write_flap_increment(std::ostream& out, float dcl, float dcd, float dcm, float deployment) {
  out << "   FLAP COEFF INC: cl incmntd by " << fx(5, 2, dcl) << ", cd incmntd by " << fx(5, 4, dcd)
      << ", cm incmntd by " << fx(5, 2, dcm) << ". (def=" << fx(5, 2, deployment) << ", 1=full deployment)\n\n";
}

void write_induced_alpha(std::ostream& out, float induced) {
  out << "   Effective alpha increased " << fx(3, 1, induced) << " degrees by all combined lift-incrementation devices.\n";
}
