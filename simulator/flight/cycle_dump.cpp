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


// ---------------------------------------------------------------- the dump's own blocks

namespace {

std::string rule_bytes(int n) { return std::string(static_cast<size_t>(n), RULE_BYTE); }

void force_lines(std::ostream& out, const force_trace& t) {
  out << "   f_axil=" << fx(9, 0, t.axial) << " N,   L=" << fx(9, 0, t.L) << " N-m.\n";
  out << "   f_side=" << fx(9, 0, t.side) << " N,   M=" << fx(9, 0, t.M) << " N-m.\n";
  out << "   f_nrml=" << fx(9, 0, t.normal) << " N,   N=" << fx(9, 0, t.N) << " N-m.\n\n";
}

}  // namespace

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
  t.P = static_cast<double>(flt.Prad) * con.radtodeg;
  t.Q = static_cast<double>(flt.Qrad) * con.radtodeg;
  t.R = static_cast<double>(flt.Rrad) * con.radtodeg;
  return t;
}

void trackdiv(std::ostream& out, const dump_header_trace& t) {
  out << "\n";
  rule(out);
  rule(out);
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

void trackdiv() {
  if (flight_report) trackdiv(*flight_report, dump_header_now());
}

void aeroforcerep(std::ostream& out, const force_trace& t) {
  out << rule_bytes(3) << "RUNNING AERODYNAMIC FORCE AND TOTAL MOMENT TOTALS" << rule_bytes(48) << "\n";
  force_lines(out, t);
}

void propforcerep(std::ostream& out, const force_trace& t) {
  out << rule_bytes(3) << "RUNNING PROPULSIVE FORCE AND TOTAL MOMENT TOTALS" << rule_bytes(49) << "\n";
  force_lines(out, t);
}

void aeroforcerep() {
  if (dumping()) aeroforcerep(*flight_report, {flt.F_axil_aero, flt.F_side_aero, flt.F_nrml_aero, flt.L, flt.M, flt.N});
}

void propforcerep() {
  if (dumping()) propforcerep(*flight_report, {flt.F_axil_prop, flt.F_side_prop, flt.F_nrml_prop, flt.L, flt.M, flt.N});
}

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
  if (t.vectored || main_rotor) {
    out << "   elevator cyclic deflection: " << fx(4, 1, t.elev_cyclic) << " deg, positive command pitch up.\n";
    out << "   aileron cyclic deflection:  " << fx(4, 1, t.ail_cyclic) << " deg, positive command roll right.\n\n";
  }
  if (tail_rotor) return;
  out << "   The angle of attack of the prop disk (0=normal to flight path, 90=parallel to flight path) is "
      << t.diskalpha << " degrees.\n";
  out << "   Total 'mixed' propwash increase in speed well behind prop is " << fx(3, 1, t.propwash)
      << " m/s, pos in from ahead.\n";
}

void propheader(int eng, float x, float y, float z, int cw, int diskalpha) {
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
  t.elev_cyclic = flt.def_cyclic[0];
  t.ail_cyclic = flt.def_cyclic[1];
  t.propwash = flt.propwash[eng];
  propheader(*flight_report, t);
}

void write_report_end(std::ostream& out) { out << "\n\nend simulation."; }
