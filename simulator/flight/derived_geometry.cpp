// Derived aircraft geometry: everything the force model reads per part and per element.
#include "derived_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <vector>

#include "HL_FUNCT_blade.h"
#include "HL_FUNCT_flyable.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES.h"
#include "accumulators.h"
#include "airframe_points.h"
#include "geometry_report.h"
#include "load_plane.h"
#include "msc.h"

namespace {

// Derives the aircraft geometry that the force model reads, working on the shared global pln and
// writing an account of most steps to the report file. element_areas runs separately per lifting
// part, and its areas feed the later sums. finish_readin1 then drives the rest: planform factors,
// airfoils and finite-wing corrections first, next the one shift of all arms to the centre of
// gravity, and after that the steps that measure distances from it. Those later steps cover body
// areas, radii of gyration, gear springs and rest attitude, reference speed and propwash. Because
// several steps change pln in place, order and single execution matter.
bool has(int EN) { return record_has_part(pln, EN) != 0; }

double rad_to_deg(double a) { return a * con.radtodeg; }

// The joined-wing test: the two points lie within `tolerance` of each other along every axis.
bool ends_meet(int EN1, float len1, int EN2, float len2, float tolerance) {
  // All three axes must pass, and the comparison is strict, so a tolerance of zero (a tip chord of
  // zero) can never report a joint.
  return std::fabs(get_wing_xarm(EN1, len1) - get_wing_xarm(EN2, len2)) < tolerance &&
         std::fabs(get_wing_yarm(EN1, len1) - get_wing_yarm(EN2, len2)) < tolerance &&
         std::fabs(get_wing_zarm(EN1, len1) - get_wing_zarm(EN2, len2)) < tolerance;
}

void write_finite_wing_report(int EN, float q) {
  // The table is indexed by part number, so its order must follow the numbering of the lifting
  // parts. A helicopter's parts 0 and 1 are caught before the lookup because they are rotors, not
  // propellers.
  static const char* const names[PLN_LIFTING_PARTS] = {
      "Prop 1\n",  "Prop 2\n", "Prop 3\n", "Prop 4\n", "Left Wing #1\n", "Right Wing #1\n", "Left Wing #2\n",
      "Right Wing #2\n", "Left Horizontal Stab/Canard\n", "Right Horizontal Stab/Canard\n",
      "Vertical Stabilizer #1\n", "Vertical Stabilizer #2\n"};
  std::ostream& out = report_file();
  out << "\nFinite Wing for ";
  if (pln.is_heli && EN == 0)
    out << "Main Rotor\n";
  else if (pln.is_heli && EN == 1)
    out << "Tail Rotor\n";
  else
    out << names[EN];
  out << "   Oswalds efficiency factor based on AR (" << std::setw(3) << std::setprecision(2) << pln.AR[EN]
      << ") and sweep (" << pln.sweep1[EN] << " deg) is " << std::setw(3) << std::setprecision(2) << pln.e[EN]
      << ".\n";
  out << std::setprecision(0);
  out << "   Thoretical lift-slope reduction is to " << std::setw(2) << q * 100 << "% of the 2-D value.\n";
  out << "   We will accomplish this by:\n";
  out << "      using coefficient data at an angle of attack that is " << std::setw(2) << pln.al_D_al0[EN] * 100
      << "% of actual,\n";
  out << "      and reducing airfoil lift coefficients to            " << std::setw(2) << pln.cl_D_cl0[EN] * 100
      << "% of their 2-D value.\n";
  out << "      Based on AR and sweep, cm change is to               " << std::setw(2) << pln.cm_D_cm0[EN] * 100
      << "% of it's 2-D value.\n";
  out << "      Based on AR and TR, aerodynamic center is moved      " << std::setw(2) << pln.delta_fac[EN] * 100
      << "% of the way from the the 25% chord to the 50% chord.\n";
}

// The one, two or four airfoil files of a part, in the order root 1, root 2, tip 1, tip 2.
int read_part_airfoils(int EN) {
  // Up to four files are read: diffRe adds a second one at the root, diffRT adds the tip, and both
  // together add a second one at the tip. Each pair is passed to checkRediff only after both of
  // its files have been read. The first failure returns 0 and leaves the remaining files unread.
  if (!grabafoil(pln.Rafl0[EN], EN, 0, 0)) return 0;
  if (pln.diffRe[EN]) {
    if (!grabafoil(pln.Rafl1[EN], EN, 1, 0)) return 0;
    if (!checkRediff(pln.Rafl0[EN], pln.Rafl1[EN], EN, 0)) return 0;
  }
  if (pln.diffRT[EN]) {
    if (!grabafoil(pln.Tafl0[EN], EN, 0, 1)) return 0;
    if (pln.diffRe[EN]) {
      if (!grabafoil(pln.Tafl1[EN], EN, 1, 1)) return 0;
      if (!checkRediff(pln.Tafl0[EN], pln.Tafl1[EN], EN, 1)) return 0;
    }
  }
  return 1;
}

// Squared distances of a point from the roll, pitch and yaw axes.
struct axis_distances {
  double xx, yy, zz;
};
axis_distances distances(double x, double y, double z) { return {y * y + z * z, x * x + z * z, x * x + y * y}; }

}  // namespace

// Splits the part into n strips of equal span and takes the chord at both edges of each strip from
// the straight line between root and tip. With a root chord of 2, a tip chord of 1, a length of 4
// and four elements, the first strip has chords 2 and 1.75 and an area of 3.75 * 4 * 0.5 / 4 =
// 1.875.
void element_areas(int EN) {
  const int n = pln.els[EN];
  // An element count outside the arrays leaves s and mac untouched; it also keeps n from being
  // zero in the divisions below.
  if (n < 1 || n > PLN_ELS) return;
  for (int el = 0; el < n; el++) {
    const float c1 = interp(0, pln.Croot[EN], static_cast<float>(n), pln.Ctip[EN], static_cast<float>(el));
    const float c2 = interp(0, pln.Croot[EN], static_cast<float>(n), pln.Ctip[EN], static_cast<float>(el + 1));
    pln.s[EN][el] = (c1 + c2) * pln.semilen[EN] * 0.5f / static_cast<float>(n);
    // Mean aerodynamic chord of a trapezoid. For chords 2 and 1.75 it gives (3.75 - 3.5 / 3.75) *
    // 2 / 3, about 1.88. Two zero chords would divide by zero, hence the test.
    pln.mac[EN][el] = c1 + c2 > 0.0f ? (c1 + c2 - c1 * c2 / (c1 + c2)) * 2.0f / 3.0f : 0.0f;
  }
}

// Starts from the part's own planform and replaces it only when the tip of part 5 meets the root
// of part 7, or the other way round. The right-hand parts 5 and 7 are tested on behalf of all four
// wing parts, so left and right get the same joined planform.
planformstruct part_planform(int EN) {
  planformstruct p{pln.Croot[EN], pln.Ctip[EN], pln.semilen[EN], pln.sweep1[EN]};
  if (EN < 4 || EN > 7 || !has(5) || !has(7)) return p;
  bool joined = false;
  // The inner part supplies the root chord and the outer part the tip chord. The tolerance is a
  // fifth of the chord at the inner part's tip, so it grows with the size of the wing.
  if (ends_meet(5, pln.semilen[5], 7, 0.0f, 0.2f * pln.Ctip[5])) {
    p.c_r = pln.Croot[5];
    p.c_t = pln.Ctip[7];
    joined = true;
  }
  if (ends_meet(7, pln.semilen[7], 5, 0.0f, 0.2f * pln.Ctip[7])) {
    p.c_r = pln.Croot[7];
    p.c_t = pln.Ctip[5];
    joined = true;
  }
  if (!joined) return p;
  p.b = pln.semilen[5] + pln.semilen[7];
  // Sweeps are stored as 0..359, so they are made signed before averaging. Sweeps of 350 and 10 on
  // equal lengths become -10 and 10 and average 0, where the raw numbers would give 180.
  const float sweep5 = static_cast<float>(intwrap(pln.sweep1[5], -179, 180));
  const float sweep7 = static_cast<float>(intwrap(pln.sweep1[7], -179, 180));
  const float mean = p.b > 0.0f ? (sweep5 * pln.semilen[5] + sweep7 * pln.semilen[7]) / p.b : 0.0f;
  // The cast drops the fraction toward zero and intwrap brings the result back to the stored
  // range: a mean of -4.6 becomes -4 and then 356.
  p.sweep = intwrap(static_cast<int>(mean), 0, 359);
  return p;
}

float leading_edge_sweep(const planformstruct& p) {
  // The sweep belongs to the quarter-chord line, so a quarter of the root chord is added and a
  // quarter of the tip chord taken off to get from leading edge to leading edge. Chords of 2 and 1
  // on an unswept length of 5 give dx = 0.25 and dy = 5, an edge swept by about 2.9 degrees.
  const double dx = 0.25 * p.c_r + isin(p.sweep) * p.b - 0.25 * p.c_t;
  const double dy = icos(p.sweep) * p.b;
  // Straight across at 90 degrees of sweep: the edge runs along the x axis.
  if (dy == 0.0) return dx > 0 ? 90.0f : (dx < 0 ? -90.0f : 0.0f);
  return static_cast<float>(rad_to_deg(std::atan(dx / dy)));
}

// Fills delta_fac, AR and e for each part present. It has to run before airfoils_and_finite_wing,
// which reads AR and adjusts e further.
void planform_factors() {
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    if (!has(EN)) continue;
    const planformstruct p = part_planform(EN);
    const float le_sweep = leading_edge_sweep(p);
    const float taper = p.c_r > 0.0f ? 1.0f - p.c_t / p.c_r : 0.0f;
    // Both factors are held to 0..1, so forward sweep or a tip wider than the root gives no shift
    // instead of a negative one. A leading edge at 32.5 degrees with a tip half as wide as the
    // root gives 0.5 * 0.5 = 0.25.
    pln.delta_fac[EN] = fltlim(le_sweep / 65.0f, 0.0f, 1.0f) * fltlim(taper, 0.0f, 1.0f);
    pln.AR[EN] = part_aspect_ratio(p.c_r, p.c_t, p.b, p.sweep);
    pln.e[EN] = wing_efficiency(pln.AR[EN], p.sweep);
  }
}

float biplane_efficiency() { return biplane_efficiency_of(pln); }

// Reads the airfoils of each part and turns its span efficiency and aspect ratio into the factors
// that reduce 2-D airfoil data to the finite wing. It stops at the first part whose airfoils fail,
// with earlier parts already done and later ones not.
int airfoils_and_finite_wing() {
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    if (!has(EN)) continue;
    if (!read_part_airfoils(EN)) return 0;
    // The stacked wings' value stands for every part, propellers and tails included.
    const float biplane = biplane_efficiency();
    // A negative value means there is no biplane, and the part keeps its own efficiency. The
    // override comes before the limit so that either value ends within 0.5..1.
    if (biplane >= 0.0f) pln.e[EN] = biplane;
    pln.e[EN] = fltlim(pln.e[EN], 0.5f, 1.0f);
    const finite_span f = finite_span_reductions(pln.e[EN], pln.AR[EN]);
    const float q = f.q;
    pln.al_D_al0[EN] = f.al_D_al0;
    pln.cl_D_cl0[EN] = f.cl_D_cl0;
    const float cosine = icos(pln.sweep1[EN]);
    const float denominator = pln.AR[EN] + 2.0f * cosine;
    // With no sweep this is AR / (AR + 2), so an aspect ratio of 6 keeps 0.75 of the 2-D moment.
    // Sweep lowers it through the squared cosine, and a denominator that is not positive yields 0.
    pln.cm_D_cm0[EN] = denominator > 0.0f ? pln.AR[EN] * cosine * cosine / denominator : 0.0f;
    // The quotient overwrites its own input, so alpha_max must hold the 2-D angle when this line
    // is reached. With al_D_al0 at 0.8, an angle of 16 degrees becomes 20.
    pln.alpha_max[EN] = pln.alpha_max[EN] / pln.al_D_al0[EN];
    write_finite_wing_report(EN, q);
  }
  return 1;
}

// Moves the origin of the stored positions to the centre of gravity by subtracting in place, so it
// must run exactly once per load; a second call would shift everything again. Lateral arms are
// left as they are.
void shift_arms_to_cg() {
  float* xs[] = {&pln.pex, &pln.ngearx, &pln.mgearx, &pln.skidx, &pln.jatox, &pln.misc_x};
  float* zs[] = {&pln.pez, &pln.ngearz, &pln.mgearz, &pln.skidz, &pln.jatoz, &pln.misc_z};
  for (float* x : xs) *x -= file_cgx;
  for (float* z : zs) *z -= file_cgz;
  for (int EN = 0; EN < PLN_LIFTING_PARTS; EN++) {
    pln.xarm[EN] -= file_cgx;
    pln.zarm[EN] -= file_cgz;
  }
  for (int s = 0; s < PLN_FILE_STATIONS; s++)
    for (int r = 0; r < PLN_RADIALS; r++) {
      // Only body 12, the fuselage, is moved point by point. The areas of bodies 13 and 17 come
      // from y and differences of z, which a shift does not change.
      pln.body_x[12][s][r] -= file_cgx;
      pln.body_z[12][s][r] -= file_cgz;
    }
}

// Adds the four strips between neighbouring radials, each the mean half width times the drop in z,
// then doubles the sum for the other side. A square outline with y = 0, 1, 1, 1, 0 and z = 1, 1,
// 0, -1, -1 gives 0 + 1 + 1 + 0, doubled to 4. The sum is positive only when z falls from radial 0
// to radial 4.
float section_area(int EN, int s) {
  float area = 0;
  for (int r = 1; r <= 4; r++)
    area += (pln.body_y[EN][s][r - 1] + pln.body_y[EN][s][r]) / 2.0f *
            (pln.body_z[EN][s][r - 1] - pln.body_z[EN][s][r]);
  return 2.0f * area;
}

// Frontal areas are the largest cross-section among the stations, not a sum. Side and top areas of
// the fuselage are trapezoids added up between neighbouring stations.
void body_areas() {
  pln.nace_s = 0;
  pln.misc_s = 0;
  pln.fuse_s_frn = 0;
  for (int s = 0; s <= 4; s++) {
    pln.nace_s = fltmax2(pln.nace_s, section_area(13, s));
    pln.misc_s = fltmax2(pln.misc_s, section_area(17, s));
  }
  for (int s = 0; s <= 8; s++) pln.fuse_s_frn = fltmax2(pln.fuse_s_frn, section_area(12, s));
  pln.fuse_s_sid = 0;
  pln.fuse_s_top = 0;
  for (int s = 0; s < 8; s++) {
    // Signed length between stations, taken at the top radial. Stations must run in the direction
    // of growing x, or the panels would subtract from the side and top areas.
    const float length = pln.body_x[12][s + 1][0] - pln.body_x[12][s][0];
    const float height0 = pln.body_z[12][s][0] - pln.body_z[12][s][4];
    const float height1 = pln.body_z[12][s + 1][0] - pln.body_z[12][s + 1][4];
    // body_y holds one side only, so the half width at the middle radial is doubled.
    const float width0 = 2.0f * pln.body_y[12][s][2];
    const float width1 = 2.0f * pln.body_y[12][s + 1][2];
    pln.fuse_s_sid += (height0 + height1) / 2.0f * length;
    pln.fuse_s_top += (width0 + width1) / 2.0f * length;
  }
}

void radii_of_gyration() {
  double S = 0, xcent = 0, zcent = 0, Jxx = 0, Jyy = 0, Jzz = 0;
  // The fuselage skin: two triangles per panel, all of the first kind before the second.
  for (int kind = 0; kind < 2; kind++)
    for (int s = 0; s < 8; s++)
      for (int r = 0; r < 4; r++) {
        // The first kind takes corners (s, r), (s, r+1), (s+1, r+1) and the second (s, r), (s+1,
        // r), (s+1, r+1). The two share a diagonal and together cover the panel once.
        const int corner[3][2] = {{s, r}, {kind == 0 ? s : s + 1, kind == 0 ? r + 1 : r}, {s + 1, r + 1}};
        float px[3], py[3], pz[3];
        for (int k = 0; k < 3; k++) {
          px[k] = pln.body_x[12][corner[k][0]][corner[k][1]];
          py[k] = pln.body_y[12][corner[k][0]][corner[k][1]];
          pz[k] = pln.body_z[12][corner[k][0]][corner[k][1]];
        }
        // Both sides of the fuselage.
        const double a = 2.0 * findarea(px[0], py[0], pz[0], px[1], py[1], pz[1], px[2], py[2], pz[2]);
        const double xc = (px[0] + px[1] + px[2]) / 3.0;
        const double yc = (py[0] + py[1] + py[2]) / 3.0;
        const double zc = (pz[0] + pz[1] + pz[2]) / 3.0;
        const axis_distances d = distances(xc, yc, zc);
        S += a;
        xcent += a * xc;
        zcent += a * zc;
        Jxx += a * d.xx;
        Jyy += a * d.yy;
        Jzz += a * d.zz;
      }
  // The fuselage centroid has to be taken here, while S still holds fuselage skin alone; the loop
  // below adds the lifting surfaces to the same sum.
  pln.fusexcent = S > 0 ? static_cast<float>(xcent / S) : 0.0f;
  pln.fusezcent = S > 0 ? static_cast<float>(zcent / S) : 0.0f;

  for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++) {
    if (!has(EN)) continue;
    for (int el = 0; el < pln.els[EN]; el++) {
      const float len = get_wing_rarm(EN, el);
      const axis_distances d = distances(get_wing_xarm(EN, len), get_wing_yarm(EN, len), get_wing_zarm(EN, len));
      const double area = pln.s[EN][el];
      Jxx += 0.5 * area * d.xx;
      Jyy += 0.5 * area * d.yy;
      Jzz += 0.5 * area * d.zz;
      S += area;
    }
  }
  if (S > 0) {
    Jxx /= S;
    Jyy /= S;
    Jzz /= S;
  } else {
    Jxx = Jyy = Jzz = 0;
  }

  std::ostream& out = report_file();
  out << "\n\nBased on fuselage and wing surface-area distribution:\n" << std::setprecision(1);
  out << "   The radius of gyration in roll  is " << std::setw(3) << std::sqrt(Jxx) << " meters.\n";
  out << "   The radius of gyration in pitch is " << std::setw(3) << std::sqrt(Jyy) << " meters.\n";
  out << "   The radius of gyration in yaw   is " << std::setw(3) << std::sqrt(Jzz) << " meters.\n";

  if (pln.entype != ENGINE_NONE) {
    double engine = 0;  // kg
    const double per_power = engine_weight_of(pln.entype).typical;
    // Power in watts is turned into horsepower, multiplied by pounds per horsepower and converted
    // to kilograms. Jets do the same from thrust. An engine type that matches neither test keeps a
    // weight of 0.
    if (pln.entype == ENGINE_PISTON || pln.entype == ENGINE_TURBOPROP)
      engine = pln.pmax * con.watttohp * per_power * con.lbstokgs;
    if (pln.entype == ENGINE_JET) engine = pln.tmax * con.ntntolbs * per_power * con.lbstokgs;
    // The weight per power is a light engine's; a design with more power for its weight has built
    // its engines lighter. However powerful they are, the engines weigh no more than the airframe
    // around them, which keeps its share of the inertia.
    const int engines = intlim(pln.numen, 1, PLN_PROPS);
    engine = std::fmin(engine, ENGINES_SHARE_OF_EMPTY_MAX * pln.m_empty / engines);
    // The airframe's part of the empty mass. With 1000 kg empty and two engines of 150 kg, the
    // surface-based values are scaled by 0.7 and each engine adds 0.15 times its own squared
    // distances, so the weights still add up to 1.
    const double share = std::fmax(0.0, (pln.m_empty - engines * engine) / pln.m_empty);
    Jxx *= share;
    Jyy *= share;
    Jzz *= share;
    for (int i = 0; i < pln.numen && i < PLN_PROPS; i++) {
      const axis_distances d = distances(pln.xarm[i], pln.yarm[i], pln.zarm[i]);
      const double fraction = engine / pln.m_empty;
      Jxx += fraction * d.xx;
      Jyy += fraction * d.yy;
      Jzz += fraction * d.zz;
      out << "\nEngine number " << i + 1 << ", however, weighs " << std::setprecision(0) << engine
          << " kg, and is at:\n" << std::setprecision(1);
      out << "long arm=" << std::setw(6) << pln.xarm[i] << " meters.\n";
      out << "lat  arm=" << std::setw(6) << pln.yarm[i] << " meters.\n";
      out << "vert arm=" << std::setw(6) << pln.zarm[i] << " meters.\n";
    }
    out << "\nFinal radii of gyration are then as follows:\n" << std::setprecision(1);
    out << "   The radius of gyration in roll is  " << std::setw(3) << std::sqrt(Jxx) << " meters.\n";
    out << "   The radius of gyration in pitch is " << std::setw(3) << std::sqrt(Jyy) << " meters.\n";
    out << "   The radius of gyration in yaw is   " << std::setw(3) << std::sqrt(Jzz) << " meters.\n";
  }
  out << "\n";
  // These are squared radii (square metres), that is, inertia per unit of mass; the report prints
  // their square roots.
  pln.Jxx_unitmass = static_cast<float>(Jxx);
  pln.Jyy_unitmass = static_cast<float>(Jyy);
  pln.Jzz_unitmass = static_cast<float>(Jzz);
}

// Fraction of critical damping applied to nose and main legs alike. Critical damping is twice the
// square root of stiffness times carried mass.
constexpr float GEAR_DAMPING_RATIO = 0.7f;

// A light aircraft's gear sags a few inches under its weight; a foot belongs to an airliner's
// struts. Softer, a trainer on its brakes at full power tips several degrees onto its nose wheel.
float static_deflection(float m_max) {
  // The mass goes in as pounds because the limit is in pounds, while the length of a foot goes in
  // as metres so that the result is in metres.
  return deflection_up_to_a_foot(con.fttomtrs, m_max * con.kgstolbs, WHEELS_FOOT_AT_LB);
}

// Skids, body points and wing tips keep the softer rule, a foot from 3000 lb up: the wheels' rule
// would make a light helicopter's skids more than twice as stiff.
float skid_static_deflection(float m_max) {
  return deflection_up_to_a_foot(con.fttomtrs, m_max * con.kgstolbs, SKID_FOOT_AT_LB);
}

namespace {

// The points in side view where an aircraft without wheels or skid rests: the lifting parts' tips
// and every body's lowest line, station by station, as the ground contact takes them.
std::vector<side_point> airframe_contact_points() {
  std::vector<side_point> points;
  each_airframe_point([&points](int, float x, float, float z, int, int) { points.push_back({x, z}); });
  return points;
}

// At rest on the skids: on them alone where the airframe hangs clear of the ground; where it hangs
// lower it bears with them, and the aircraft starts where skids and airframe settle together, not
// pressed into the ground and thrown up.
rest_pose settled_on_skid(float W) {
  // The skids are first assumed to carry the whole weight. That pose is kept unless at least one
  // airframe point would lie below the ground in it.
  const rest_pose on_skids = rest_on_skid(pln.skidx, pln.skidz, pln.skidl, W, pln.skidcon);
  bool airframe_pressed = false;
  std::vector<sprung_point> points = {{pln.skidx, pln.skidz, 2 * pln.skidcon},
                                      {pln.skidx + pln.skidl, pln.skidz, 2 * pln.skidcon}};
  for (const side_point& a : airframe_contact_points()) {
    // Every airframe point joins the list, not only those already pressed, because settling
    // changes height and pitch and can bring others down to the ground.
    points.push_back({a.x, a.z, pln.skidcon});
    airframe_pressed = airframe_pressed || below_ground_at_rest(on_skids, {a.x, 0, a.z}) > 0;
  }
  return airframe_pressed ? settled_on_sprung_points(points, W, on_skids.pitch) : on_skids;
}

}  // namespace

// Splits the weight between the wheels by moments about the centre of gravity, sizes springs and
// dampers from those loads, then finds the pose at rest. The arms must already be measured from
// the centre of gravity.
void gear_and_rest_attitude() {
  const float W = pln.m_max * con.g;
  const float d = static_deflection(pln.m_max);
  // Wheels at the same station share no load between them; the check of the gear refuses them.
  const float spread = pln.mgearx - pln.ngearx;
  // A nose wheel at -1.5 and main wheels at 0.5 give a spread of 2, so the nose carries 0.25 W and
  // each main leg 0.5 * 1.5 / 2 = 0.375 W. Nose plus both mains add up to W.
  const float F_n = spread != 0.0f ? W * pln.mgearx / spread : 0.0f;
  const float F_m = spread != 0.0f ? 0.5f * W * -pln.ngearx / spread : 0.0f;
  pln.ngearcon = F_n / d;
  pln.mgearcon = F_m / d;
  // With the nose wheel ahead of the mains, its spring takes the main legs' stiffness and so sags
  // by less than d when its load is the smaller one. A tail wheel keeps the spring made from its
  // own load.
  if (pln.mgearx > pln.ngearx) pln.ngearcon = pln.mgearcon;
  // Dampers at 0.7 of critical for the mass each leg carries: stiffer springs with 0.2 s of
  // damping would be over-damped and ring at the largest time step.
  pln.ngeardmp = GEAR_DAMPING_RATIO * 2.0f * std::sqrt(std::fabs(pln.ngearcon * F_n / con.g));
  // A leg carrying 3000 N with a sag of 0.1 m has a spring of 30000 N/m and about 306 kg on it,
  // which gives a damper of roughly 4240 N s/m.
  pln.mgeardmp = GEAR_DAMPING_RATIO * 2.0f * std::sqrt(std::fabs(pln.mgearcon * F_m / con.g));
  // Computed even for an aircraft without skids, because the airframe points rest on the same
  // stiffness in the branch below.
  pln.skidcon = skid_stiffness(W, con.fttomtrs, pln.m_max * con.kgstolbs);
  pln.skiddmp = 0.05f * pln.skidcon;

  // Without wheels or skid the aircraft rests on its airframe: floats, a hull or its belly.
  if (!pln.gearEQ && !pln.skidEQ) {
    const rest_pose rest = rest_on_points(airframe_contact_points(), W, pln.skidcon);
    pln.h_eqlbm = rest.height;
    pln.the_eqlbm = fltwrap(rest.pitch, 0.0f, 360.0f);
    return;
  }
  pln.h_eqlbm = 0;
  pln.the_eqlbm = 0;
  if (pln.gearEQ) {
    // The rest pose uses the wheel positions as loaded, so it must be found before the two lines
    // below lower them.
    const rest_pose rest = rest_on_wheels(pln.ngearx, pln.ngearz, pln.mgearx, pln.mgearz);
    pln.h_eqlbm = rest.height;
    pln.the_eqlbm = fltwrap(rest.pitch, 0.0f, 360.0f);
    // Lowers the free wheel by its own static sag, so that under the resting load it comes back to
    // the position used for the rest pose. The test avoids dividing by a zero spring, as when both
    // wheels share a station.
    if (pln.ngearcon != 0.0f) pln.ngearz -= F_n / pln.ngearcon;
    if (pln.mgearcon != 0.0f) pln.mgearz -= F_m / pln.mgearcon;
  }
  // Runs after the wheels, so an aircraft with both ends up with the height and pitch of the skid.
  if (pln.skidEQ && pln.skidl > 0.0f) {
    const rest_pose rest = settled_on_skid(W);
    pln.h_eqlbm = rest.height;
    pln.the_eqlbm = fltwrap(rest.pitch, 0.0f, 360.0f);
  }
}

// The smallest x is the most forward. On a tie the lower part number wins, and 4 stays as the
// answer when no lifting surface is present.
void find_fwd_foil() {
  float most_forward = 99999.0f;
  pln.fwd_foil = 4;
  for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
    if (has(EN) && pln.xarm[EN] < most_forward) {
      most_forward = pln.xarm[EN];
      pln.fwd_foil = EN;
    }
}

// Solves weight = 0.5 * density * speed squared * area * 0.8 for the speed. A weight of 10000 N on
// 14 square metres at a density of 1.225 gives about 38 m/s.
float reference_stall_speed() {
  if (pln.is_heli) return 50.0f * con.ktstomsc;
  const float W = pln.m_max * con.g;
  float S = 0;
  // Root plus tip chord times the length of one side is the area of both sides, so only the left
  // part is read.
  if (has(4)) S += (pln.Croot[4] + pln.Ctip[4]) * pln.semilen[4];
  if (has(6)) S += (pln.Croot[6] + pln.Ctip[6]) * pln.semilen[6];
  // Without wing 1 or 2 (a tandem of stabilizers) whatever lifts carries the weight.
  if (!(S > 0.0f))
    for (int EN = 4; EN < PLN_LIFTING_PARTS; EN++)
      if (has(EN))
        for (int el = 0; el < pln.els[EN]; el++) S += pln.s[EN][el];
  // Written as a negation so that a NaN area takes the 50-knot fallback too, the same value
  // helicopters get.
  if (!(S > 0.0f)) return 50.0f * con.ktstomsc;
  return static_cast<float>(std::sqrt(2.0 * W / (S * con.rhoSL * 0.8)));
}

// Marks which elements lie in the stream of each propeller, stores the stream angles that bound
// the effect, and reports both. Only surfaces behind the propeller count.
void propwash_map() {
  static const char* const engines[PLN_PROPS] = {"NUMBER ONE ", "NUMBER TWO ", "NUMBER THREE ", "NUMBER FOUR "};
  static const char* const parts[6] = {"onto LEFT WING ONE:", "onto RIGHT WING ONE:", "onto LEFT WING TWO:",
                                       "onto RIGHT WING TWO:", "onto LEFT HORIZONTAL STABILIZER or CANARD:",
                                       "onto RIGHT HORIZONTAL STABILIZER or CANARD:"};
  // The marks are only ever set further down, so those of a previously loaded aircraft have to be
  // cleared first.
  for (int EN = 4; EN <= 9; EN++)
    for (int p = 0; p < PLN_PROPS; p++)
      for (int el = 0; el < pln.els[EN] && el < PLN_ELS; el++) pln.in_propwash[EN][p][el] = 0;

  std::ostream& out = report_file();
  for (int p = 0; p < PLN_PROPS; p++) {
    if (!has(p)) continue;
    for (int EN = 4; EN <= 9; EN++) {
      if (!has(EN) || !(pln.xarm[p] < pln.xarm[EN])) continue;
      bool washed = false;
      for (int el = 0; el < pln.els[EN]; el++) {
        const float lateral = get_wing_yarm(EN, get_wing_rarm(EN, el));
        // The element's middle must fall within the disc seen from above: a propeller at 2 m with
        // a radius of 1 m washes elements whose middle lies between 1 m and 3 m.
        if (fltrange(lateral, pln.yarm[p] - pln.semilen[p], pln.yarm[p] + pln.semilen[p])) {
          pln.in_propwash[EN][p][el] = 1;
          washed = true;
        }
      }
      if (!washed) continue;
      const double dx = pln.xarm[EN] - pln.xarm[p];
      const double dz = pln.zarm[EN] - pln.zarm[p];
      // Angles from the propeller to the surface, with one disc radius added or taken off in
      // height for the limits. A surface 4 m behind at equal height and a radius of 1 m gives 0
      // and about plus and minus 14 degrees. They are written only for pairs with a washed
      // element.
      pln.max_washdir[EN][p] = static_cast<float>(rad_to_deg(std::atan2(dz, dx)));
      pln.hi_washdir[EN][p] = static_cast<float>(rad_to_deg(std::atan2(dz + pln.semilen[p], dx)));
      pln.lo_washdir[EN][p] = static_cast<float>(rad_to_deg(std::atan2(dz - pln.semilen[p], dx)));
      out << "\n" << "For propwash from engine " << engines[p] << parts[EN - 4] << "\n" << std::setprecision(0);
      out << "There will be no   propwash if the propwash stream angle is above " << std::setw(4)
          << pln.hi_washdir[EN][p] << " degrees.\n";
      out << "There will be full propwash if the propwash stream angle is       " << std::setw(4)
          << pln.max_washdir[EN][p] << " degrees.\n";
      out << "There will be no   propwash if the propwash stream angle is below " << std::setw(4)
          << pln.lo_washdir[EN][p] << " degrees.\n";
      out << "The computer will interpolate automatically between these numbers based on prop stream angle.\n";
    }
  }

  out << "\nPROPWASH SITUATION: ('----' means no propwash on element, 1 through 4 means propwash from that engine "
         "on element).\n\n";
  static const char* const labels[3] = {"WING ONE:        ", "WING TWO:        ", "HORIZONTAL STAB: "};
  for (int pair = 0; pair < 3; pair++) {
    const int left = 4 + 2 * pair;
    const int right = left + 1;
    if (!has(left)) continue;
    const int count = pln.els[left];
    // Prints one fixed-width cell, blank beyond the element count so the columns stay aligned. An
    // element washed by propellers 1 and 3 shows '1-3-'.
    auto element = [&](int EN, int el) {
      out << ' ';
      if (el >= count) {
        out << "    ";
      } else {
        for (int p = 0; p < PLN_PROPS; p++) out << (pln.in_propwash[EN][p][el] ? static_cast<char>('1' + p) : '-');
      }
      out << ' ';
    };
    out << labels[pair];
    // The left side is printed from tip to root and the right side from root to tip, so a row
    // reads across the aircraft with the fuselage in the middle.
    for (int el = PLN_ELS - 1; el >= 0; el--) element(left, el);
    out << "FUSE";
    for (int el = 0; el < PLN_ELS; el++) element(right, el);
    out << "\n";
  }
}

// A refused airfoil returns before the shift, so the arms then still have the file's origin.
// element_areas must already have run for each part, since the radii of gyration and the fallback
// in the stall speed read its areas.
int finish_readin1() {
  planform_factors();
  if (!airfoils_and_finite_wing()) return 0;
  shift_arms_to_cg();
  body_areas();
  radii_of_gyration();
  gear_and_rest_attitude();
  find_fwd_foil();
  msc.vref = reference_stall_speed();
  propwash_map();
  return 1;
}
