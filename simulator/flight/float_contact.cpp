#include "float_contact.h"

#include <cmath>
#include <iomanip>
#include <ostream>

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"
#include "accumulators.h"
#include "cycle_dump.h"
#include "flt.h"
#include "flight_step.h"
#include "region.h"
#include "usr.h"

namespace {

// Skin-friction factor of a wetted patch (half the friction coefficient, as q = v|v| rho).
constexpr float SKIN_FRICTION = 0.00165f;
// A patch this short along the body has no slope to plane on (m).
constexpr float FLAT_DX = 1e-6f;

}  // namespace

float_patch float_patch_of(int en, int s, int r) {
  float_patch p{};
  const int stations = f_body_s_dim(en), radials = f_body_r_dim(en);
  if (stations < 1 || radials < 1) return p;
  // End stations and edge radials stand in for their missing neighbour.
  const int s0 = intlim(s - 1, 0, stations - 1), s1 = intlim(s + 1, 0, stations - 1);
  const int r0 = intlim(r - 1, 0, radials - 1), r1 = intlim(r + 1, 0, radials - 1);
  p.dxf = 0.5f * (pln.body_x[en][s1][r] - pln.body_x[en][s0][r]);
  p.dzf = 0.5f * (pln.body_z[en][s1][r] - pln.body_z[en][s0][r]);
  p.dyf = 0.5f * (pln.body_y[en][s][r0] - pln.body_y[en][s][r1]);

  p.dx = p.dxf * flt.costhe + p.dzf * flt.sinthe;
  p.dz = p.dzf * flt.costhe - p.dxf * flt.sinthe;
  p.dy = p.dyf;

  p.wet_area = std::fabs(p.dxf * p.dyf);
  p.cap_area = std::fabs(p.dy * p.dz);
  p.sid_area = std::fabs(p.dx * p.dz);

  // Steeper than 45 degrees, up or down, the patch faces the water rather than planing on it.
  p.slope = std::fabs(p.dx) < FLAT_DX ? 0.0f : p.dz / p.dx;
  if (!(std::fabs(p.slope) <= 1)) p.slope = 0;
  return p;
}

void handle_float_point(int en, int s, int r, float xos, float yos, float zos) {
  if (en < 0 || en >= PLN_PARTS || s < 0 || s >= PLN_STATIONS || r < 0 || r >= PLN_RADIALS) return;
  const float px = pln.body_x[en][s][r] + xos;
  const float py = pln.body_y[en][s][r] + yos;
  const float pz = pln.body_z[en][s][r] + zos;

  const float height = flt.h + pz * flt.costhe * flt.cosphi - px * flt.sinthe - py * flt.sinphi;
  const float vert_vel = flt.vu - px * flt.Qrad - py * flt.Prad;
  const float axial_v = flt.v_axial - py * flt.Rrad;

  const float depth = geo.ground_h - height;
  if (depth < 0) return;

  const float_patch p = float_patch_of(en, s, r);
  const float rho = con.rho_h20;
  const float displacement = depth * p.wet_area;
  const float q = axial_v * std::fabs(axial_v) * rho;

  const float nrmlforce_B = displacement * rho * con.g;
  const float nrmlforce_D = -vert_vel * std::fabs(vert_vel) * p.wet_area * rho;
  // Planing lift presses on the patch's whole bottom, growing with its trim to the flow: taken on
  // its frontal area alone it grows with the square of the trim and no float gets onto its step.
  const float nrmlforce_M = -axial_v * std::fabs(axial_v) * p.slope * p.wet_area * rho;
  const float axilforce_P = nrmlforce_M * p.slope;
  const float axilforce_F = -SKIN_FRICTION * p.wet_area * q;

  addFngear(nrmlforce_B, px, py);
  addFngear(nrmlforce_D, px, py);
  addFngear(nrmlforce_M, px, py);
  addFagear(axilforce_P, py, pz);
  addFagear(axilforce_F, py, pz);
  // The aircraft rests on the water as it would on the ground.
  flt.on_ground = 1;

  if (!usr.dumping || !flight_report) return;
  std::ostream& out = *flight_report;
  out << "\n[" << en << "][" << s << "][" << r << "],  x =" << fx(5, 2, px) << "  y =" << fx(5, 2, py)
      << "  z =" << fx(5, 2, pz) << "\n";
  out << "dxf=" << fx(5, 4, p.dxf) << " dyf=" << fx(5, 4, p.dyf) << " dzf=" << fx(5, 4, p.dzf) << "\n";
  out << "dx =" << fx(5, 4, p.dx) << " dy =" << fx(5, 4, p.dy) << " dz =" << fx(5, 4, p.dz) << "\n";
  out << "height=" << fx(5, 2, height) << ", vert_vel=" << fx(5, 2, vert_vel) << "\n";
  out << "axial_v=" << fx(5, 2, axial_v) << ", wet_area=" << fx(5, 4, p.wet_area) << " cap_area="
      << fx(5, 4, p.cap_area) << " sid_area=" << fx(5, 4, p.sid_area) << "\n";
  out << "displacement=" << fx(5, 1, displacement) << ", Q=" << fx(5, 1, q) << "\n";
  out << "nrmlforce_B=" << fx(5, 1, nrmlforce_B) << "\n";
  out << "nrmlforce_D=" << fx(5, 1, nrmlforce_D) << "\n";
  out << "nrmlforce_M=" << fx(5, 1, nrmlforce_M) << "\n";
  out << "axilforce_P=" << fx(5, 1, axilforce_P) << "\n";
  out << "axilforce_F=" << fx(5, 1, axilforce_F) << "\n";
}
