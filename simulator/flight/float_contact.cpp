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
#include "gear_contact.h"
#include "implicit_damping.h"
#include "msc.h"
#include "region.h"
#include "usr.h"

namespace {

// Skin-friction factor of a wetted patch (half the friction coefficient, as q = v|v| rho).
constexpr float SKIN_FRICTION = 0.00165f;
// A patch this short along the body has no slope to plane on (m).
constexpr float FLAT_DX = 1e-6f;
// No float patch reaches further above its point than this (m).
constexpr float FLAT_REACH = 1.0f;
// The rate at which the press of a newly wetted stretch's slope builds up, per length of the
// stretch the water runs under it: a little over half of it once the water has run the stretch's
// length, as a wing's lift builds after it enters a gust.
constexpr float SLOPE_BUILD_PER_LENGTH = 0.85f;

// The water's forces take their moments, and its points their velocities, on level levers
// (addFgear).
constexpr bool WATER_LEVEL_LEVERS = true;

// The heave and keel dampers of the wet patches, up and sideways at every patch, gathered over a
// sub-step's float points and added to the damping solve at once.
parallel_dampers heave_dampers, keel_dampers;

// How much of each planing stretch (station s of line r of body part en, each of its two halves)
// the water its slope turns down has run under so far: the share its slope presses on. Only a
// flight that has touched the water since it was last forgotten holds any.
float slope_wetted[PLN_PARTS][PLN_STATIONS][PLN_RADIALS][2];
bool slope_wetted_held = false;

void add_dampers_along(const parallel_dampers& dampers, const heading_vector& along) {
  float at_centre[DAMPING_AXES], per_arm[3][DAMPING_AXES];
  contact_line(along, 0, 0, 0, at_centre, WATER_LEVEL_LEVERS);
  contact_line(along, 1, 0, 0, per_arm[0], WATER_LEVEL_LEVERS);
  contact_line(along, 0, 1, 0, per_arm[1], WATER_LEVEL_LEVERS);
  contact_line(along, 0, 0, 1, per_arm[2], WATER_LEVEL_LEVERS);
  for (float* line : per_arm)
    for (int i = 0; i < DAMPING_AXES; i++) line[i] -= at_centre[i];
  add_parallel_dampers(dampers, at_centre, per_arm);
}

// The slope of a bottom `dxf` long rising `dzf` along the body (m), as pitched: its rise over its
// run, 0 when steeper than 45 degrees either way (it then faces the water rather than planing on it).
float pitched_slope(float dxf, float dzf) {
  const float dx = dxf * flt.costhe + dzf * flt.sinthe, dz = dzf * flt.costhe - dxf * flt.sinthe;
  const float slope = std::fabs(dx) < FLAT_DX ? 0.0f : dz / dx;
  return std::fabs(slope) <= 1 ? slope : 0.0f;
}

// A stretch of a patch's bottom that planes on one slope: its length along the body (m), its area
// (m2), its slope as pitched, and the share of it under water.
struct planing_part {
  float length, area, slope, wetted;
};

// The half of the patch at station s of line r reaching halfway to station `to`, `dyf` wide, its
// point `depth` (m) under water: it wets from its lower end.
planing_part half_patch(int en, int s, int r, int to, float dyf, float depth) {
  const float bx = 0.5f * (pln.body_x[en][to][r] - pln.body_x[en][s][r]);
  const float bz = 0.5f * (pln.body_z[en][to][r] - pln.body_z[en][s][r]);
  // How high its far end lies above the point.
  const float reach = bz * flt.costhe * flt.cosphi - bx * flt.sinthe;
  float wetted = depth >= 0 ? 1.0f : 0.0f;
  if (std::fabs(reach) >= 1e-6f) wetted = reach > 0 ? fltlim(depth / reach, 0, 1) : fltlim(1 - depth / reach, 0, 1);
  return {std::fabs(bx), std::fabs(bx * dyf), pitched_slope(bx, bz), wetted};
}

}  // namespace

float float_bridging(float length, float decay) {
  const float half_turn = 0.5f * decay * length;
  return half_turn > 1e-3f ? fltmax2(std::sin(half_turn) / half_turn, 0.0f) : 1.0f;
}

void start_float_points() { heave_dampers = keel_dampers = {}; }

void forget_float_wetting() {
  // Called at every sub-step over land: the table is cleared once, not every time.
  if (slope_wetted_held)
    for (auto& part : slope_wetted)
      for (auto& station : part)
        for (auto& line : station) line[0] = line[1] = 0;
  slope_wetted_held = false;
}

void finish_float_points() {
  add_dampers_along(heave_dampers, {0, 0, 1});
  add_dampers_along(keel_dampers, {0, 1, 0});
}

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
  // The patch reaches halfway to each radial neighbour: a side patch spans half the rise between
  // them, a keel patch down at the bottom half the rise to the higher one.
  const float z = pln.body_z[en][s][r];
  const float z0 = 0.5f * (pln.body_z[en][s][r0] + z), z1 = 0.5f * (pln.body_z[en][s][r1] + z);
  p.dzr = fltmax2(z, fltmax2(z0, z1)) - fltmin2(z, fltmin2(z0, z1));

  p.dx = p.dxf * flt.costhe + p.dzf * flt.sinthe;
  p.dz = p.dzf * flt.costhe - p.dxf * flt.sinthe;
  p.dy = p.dyf;

  p.wet_area = std::fabs(p.dxf * p.dyf);
  p.cap_area = std::fabs(p.dy * p.dz);
  p.sid_area = std::fabs(p.dx * p.dz);

  p.slope = pitched_slope(p.dxf, p.dzf);
  return p;
}

void handle_float_point(int en, int s, int r, float xos, float yos, float zos, const water_motion& water) {
  if (en < 0 || en >= PLN_PARTS || s < 0 || s >= PLN_STATIONS || r < 0 || r >= PLN_RADIALS) return;
  const float px = pln.body_x[en][s][r] + xos;
  const float py = pln.body_y[en][s][r] + yos;
  const float pz = pln.body_z[en][s][r] + zos;

  // Under a crest the point lies the deeper in the water, but the float's forces still act where
  // the point is: moved by the wave's height, their arms would swing with the waves and the float
  // would pitch and roll about points the waves carry up and down.
  const float height = flt.h + pz * flt.costhe * flt.cosphi - px * flt.sinthe - py * flt.sinphi;
  const float point_depth = geo.ground_h + water.surface - height;
  float* slope_wet = slope_wetted[en][s][r];
  // No patch reaches this far above its point (its slope is at most 1).
  if (!(point_depth >= -FLAT_REACH)) {
    slope_wet[0] = slope_wet[1] = 0;
    return;
  }
  const float_patch p = float_patch_of(en, s, r);
  // The patch's bottom spans |dz| in height along its length about its point: it wets from its low
  // end, and the water meets, presses on and drags the part under. So its forces come on smoothly
  // as it goes under instead of leaping on as its point does; a bottom level in the water wets all
  // at once.
  const float rise = std::fabs(p.dz);
  const float wetted = rise > 0 ? fltlim(0.5f + point_depth / rise, 0, 1) : (point_depth >= 0 ? 1.0f : 0.0f);
  // Where the bottom sweeps up toward the bow ahead of the point, the patch planes as its two
  // halves, each on its own slope over its own wetted part. Taken as one, the upswept bow's slope
  // would press on all the flat run behind it as that run wets, and wet it from too low besides:
  // under way the float would meet each wave with about half as hard a blow again as its shape
  // takes, and at a crawl waves overtaking it would press on that slope and carry it along on their
  // faces at their own speed. Elsewhere the patch planes as one.
  planing_part planing[2] = {{std::fabs(p.dxf), p.wet_area, p.slope, wetted}, {}};
  int halves = 1;
  if (s > 0 && pln.body_z[en][s - 1][r] > pln.body_z[en][s][r]) {
    planing[0] = half_patch(en, s, r, s - 1, p.dyf, point_depth);
    planing[1] = half_patch(en, s, r, intmin2(s + 1, f_body_s_dim(en) - 1), p.dyf, point_depth);
    halves = 2;
  }
  if (!(wetted > 0) && !(planing[0].wetted > 0) && !(planing[1].wetted > 0)) {
    slope_wet[0] = slope_wet[1] = 0;
    return;
  }
  const float depth = fltmax2(point_depth, 0);

  // The waves' orbit shrinks with the depth: at the patch's skin it runs at `at_skin` of the
  // surface's, over the water the patch displaces at `over_column` of it on the mean. A wave much
  // shorter than the float's draught hardly moves the water under it. A float that rides long waves
  // rises and falls with their surface and meets the orbit as deep under it as it floats; one that
  // bridges short waves lies still while they pass, and its skin meets the orbit of a fixed depth
  // under the still water's level, whose mean flow is nil: counted from the passing surface
  // instead, the orbit would run faster under each trough, against the waves, than under each
  // crest, with them, and the keel would drag the float into the waves.
  const float below = water.decay * depth;
  const float riding_depth = fltmax2(point_depth - (1 - water.bridged) * water.surface, 0);
  const float at_skin = std::exp(-water.decay * riding_depth);
  // The displaced column runs from the skin up to the surface the patch meets; where that lies
  // above the level the orbit is counted from (under a crest the float bridges), the water there
  // moves as the surface does. Taken from that level down to the skin instead, the column under a
  // trough counted water the patch does not displace, and a shallow patch there was pushed several
  // times as hard as the water it displaces.
  const float column_top = fltmax2(riding_depth - depth, 0);
  const float over_column =
      below > 1e-4f ? (std::exp(-water.decay * column_top) - at_skin) / below + fltmax2(depth - riding_depth, 0) / depth
                    : 1.0f;
  // The patch's motion against the water, which the waves' orbit carries along and lifts: every
  // force but the buoyancy and the waves' pressure counts this, so none feeds a motion of the
  // water's own.
  const heading_vector v = point_velocity(px, py, pz, water.east * at_skin, water.north * at_skin, WATER_LEVEL_LEVERS);
  const float heave = v.up - water.rise * at_skin;
  const float axial_v = v.forward;
  const float side_v = v.right;
  // The float planes on its way through the water as a whole: against the orbit it follows, at
  // its middle and bridged over its length, not against each patch's own orbit. Taken on each
  // patch's way against the orbit where it lies, the orbit's to-and-fro flow runs under a bottom
  // that sweeps up steeply at the bow and hardly aft, and the press, growing with the square of the
  // flow on slopes unlike fore and aft, turns that swing into a steady thrust: at rest in steep
  // waves it pumped the float into them (in 14 m waves 2 m high, about 90 N against their travel).
  // Against the orbit it follows, a float riding the waves has no way to plane on, and one running
  // through them planes on its speed at the instant.
  const float planing_way = point_velocity(px, py, pz, water.float_east, water.float_north, WATER_LEVEL_LEVERS).forward;

  const float rho = con.rho_h20;
  const float displacement = depth * p.wet_area;
  const float q = axial_v * std::fabs(axial_v) * rho;

  // The waves' pressure carries the water round its orbit and, as much, the water the patch
  // displaces: beside the buoyancy, a push on that mass as large as the water's own acceleration.
  // A floating body rides the orbit so; only the drag-like forces below answer its motion against
  // the water.
  //
  // Along and across, each patch takes the water's acceleration where it lies, as it does up: the
  // pressure that pushes it is the pressure where it is. Taken at the float's middle for every
  // patch, the push met the float's depth at its ends, which swings as it pitches through the
  // waves a little out of step with them, with the water's acceleration elsewhere, and that
  // product had a steady part against the waves' travel: at rest in steep waves it drove the float
  // into them (in 14 m waves 2 m high, about 170 N).
  const float carried = displacement * rho * over_column;
  const float nrmlforce_B = displacement * rho * con.g;
  const float nrmlforce_W = carried * water.accel_up;
  const float axilforce_W = carried * (water.accel_east * flt.sinpsi + water.accel_north * flt.cospsi);
  const float sideforce_W = carried * (water.accel_east * flt.cospsi - water.accel_north * flt.sinpsi);
  // The bottom resists heaving through the water it meets, as it rises and falls round its orbit.
  const float nrmlforce_D = -heave * std::fabs(heave) * p.wet_area * wetted * rho;
  // Planing: the water meets the slope of the patch's bottom with the patch's way and heave
  // through it (m/s, along its normal scaled by its length) and presses on the whole bottom, growing
  // with the trim: taken on its frontal area alone it grows with the square of the trim and no float
  // gets onto its step. The press is normal to the patch and answers its motion along that normal,
  // so the planing takes energy and never gives it.
  //
  // Where the bottom draws away from the water, a slope sweeping up behind the way or a bottom
  // rising, the water follows it and pulls, down to where its pressure there falls to the air's:
  // no harder than the still water presses at that depth. A float that planes clear of the water
  // has no depth to be pulled at. Pressing only, the press left out the pull of the stern's upsweep
  // and of a rising bottom: the float ran through the water with too little of its drag, and at idle
  // waves overtaking it carried it on their faces at their own speed, and from ahead it ran faster
  // through them than over calm water.
  //
  // The press of the slope is that of the water it turns down, which reaches a stretch only as it
  // runs under it: a stretch newly wetted takes it over about the time the float runs its length,
  // as a wing's lift builds after a gust, while its heave against the water presses at once. So a
  // float meeting waves at speed is not kicked off each crest by the full press of every stretch
  // the crest wets, and one riding the waves' orbit at rest is not pushed along by the slopes their
  // passing wets and dries. The water leaves a drying stretch at once, though: its slope never
  // presses on more of it than is wet. Held on after the water had gone, the press would lift a
  // float rising from the water the further, and one porpoising on its step would swing the
  // higher at every bounce.
  float nrmlforce_M = 0, axilforce_P = 0;
  // A patch planing as one leaves its second record at 0.
  for (int half = 0; half < halves; half++) {
    const planing_part& part = planing[half];
    const float run_under =
        fltmin2(SLOPE_BUILD_PER_LENGTH * std::fabs(planing_way) * msc.dt / fltmax2(part.length, FLAT_DX), 1);
    slope_wet[half] = fltmin2(slope_wet[half] + (part.wetted - slope_wet[half]) * run_under, part.wetted);
    slope_wetted_held = slope_wetted_held || slope_wet[half] != 0;
    if (!(part.wetted > 0)) continue;
    // N per m/s of inflow, were the whole stretch wet.
    const float water_met = std::fabs(planing_way) * part.area * rho;
    const float pressed = water_met * part.wetted;
    const float still_pressure = rho * con.g * depth * part.area * part.wetted;
    const float press =
        fltmax2(water_met * (-part.slope * planing_way * slope_wet[half] - heave * part.wetted), -still_pressure);
    nrmlforce_M += press;
    axilforce_P += press * part.slope;
    // Its resistance for the damping solve, along the normal.
    const float normal_sq = 1 + part.slope * part.slope, normal = std::sqrt(normal_sq);
    float line[DAMPING_AXES];
    add_motion_damping(pressed * normal_sq, contact_line({part.slope / normal, 0, 1 / normal}, px, py, pz, line, WATER_LEVEL_LEVERS));
  }
  const float axilforce_F = -SKIN_FRICTION * p.wet_area * wetted * q;
  // The keel: the float's side, as deep as it is under, resists sliding through the water and
  // turning, as its bottom resists heaving. Growing with the depth, it comes and goes smoothly as the
  // float settles or rises onto its step.
  const float keel_area = std::fabs(p.dxf) * fltmin2(depth, p.dzr);
  const float sideforce_K = -side_v * std::fabs(side_v) * keel_area * rho;

  addFgear(axilforce_P + axilforce_F + axilforce_W, sideforce_K + sideforce_W,
          nrmlforce_B + nrmlforce_W + nrmlforce_D + nrmlforce_M, px, py, pz, WATER_LEVEL_LEVERS);
  // The same resistances for the damping solve, each as the force over the speed it opposes: a
  // large step takes a patch to rest against the water instead of throwing it back.
  gather_damper(heave_dampers, std::fabs(heave) * p.wet_area * wetted * rho, px, py, pz);
  gather_damper(keel_dampers, std::fabs(side_v) * keel_area * rho, px, py, pz);
  // The aircraft rests on the water as it would on the ground.
  flt.on_ground = 1;

  if (!usr.dumping || !flight_report) return;
  std::ostream& out = *flight_report;
  out << "\n[" << en << "][" << s << "][" << r << "],  x =" << fx(5, 2, px) << "  y =" << fx(5, 2, py)
      << "  z =" << fx(5, 2, pz) << "\n";
  out << "dxf=" << fx(5, 4, p.dxf) << " dyf=" << fx(5, 4, p.dyf) << " dzf=" << fx(5, 4, p.dzf) << "\n";
  out << "dx =" << fx(5, 4, p.dx) << " dy =" << fx(5, 4, p.dy) << " dz =" << fx(5, 4, p.dz) << "\n";
  out << "height=" << fx(5, 2, height) << ", vert_vel=" << fx(5, 2, heave) << "\n";
  out << "axial_v=" << fx(5, 2, axial_v) << ", wet_area=" << fx(5, 4, p.wet_area) << " cap_area="
      << fx(5, 4, p.cap_area) << " sid_area=" << fx(5, 4, p.sid_area) << "\n";
  out << "displacement=" << fx(5, 1, displacement) << ", Q=" << fx(5, 1, q) << "\n";
  out << "nrmlforce_B=" << fx(5, 1, nrmlforce_B) << "\n";
  out << "nrmlforce_D=" << fx(5, 1, nrmlforce_D) << "\n";
  out << "nrmlforce_M=" << fx(5, 1, nrmlforce_M) << "\n";
  out << "axilforce_P=" << fx(5, 1, axilforce_P) << "\n";
  out << "axilforce_F=" << fx(5, 1, axilforce_F) << "\n";
  out << "sideforce_K=" << fx(5, 1, sideforce_K) << "\n";
  out << "keel_area=" << fx(5, 4, keel_area) << "\n";
  // The waves' push, so that the forces above sum to the patch's.
  out << "nrmlforce_W=" << fx(5, 1, nrmlforce_W) << "\n";
  out << "axilforce_W=" << fx(5, 1, axilforce_W) << "\n";
  out << "sideforce_W=" << fx(5, 1, sideforce_W) << "\n";
}
