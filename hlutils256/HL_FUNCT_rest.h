// How an aircraft stands at rest on level ground, and where the blade tips of its propellers and
// rotors reach: one geometry for the simulator, which starts the aircraft so and strikes a disc
// that meets the surface, and for the rule of what the simulator flies, which works on the file's
// units. Lengths are in any one unit throughout; arms are measured from the centre of gravity,
// x aft, y right, z up.
#pragma once

#include <vector>

#include "HL_FUNCT_geom.h"
#include "HL_TYPES_pln.h"

// The static deflection of a spring (in the unit whose foot is `foot`) for a maximum weight in lb:
// 0.2 ft at 1 lb growing to a foot at `foot_at_lb`, and no further.
float deflection_up_to_a_foot(float foot, float m_max_lb, float foot_at_lb);
// The wheels' springs take a foot at an airliner's weight; skids, body points and wing tips at
// 3000 lb.
inline constexpr float WHEELS_FOOT_AT_LB = 30000.0f;
inline constexpr float SKID_FOOT_AT_LB = 3000.0f;
// The grip of a tyre at its limit, and of a skid sliding, on a clean dry runway.
inline constexpr float DRY_RUNWAY_FRICTION = 1.0f;
// The stiffness of a skid's end spring (or a body point's, or a tip's) for weight W: a quarter of it
// on each of two springs sags them by the skids' deflection (`foot` and m_max_lb as above).
float skid_stiffness(float W, float foot, float m_max_lb);

// The centre of gravity's height above level ground and the pitch (deg, nose up) at rest.
struct rest_pose {
  float height, pitch;
};

// On the wheels, from the contact points of the nose and main legs before their springs sag: the
// legs are lengthened by their sag so that they bear the aircraft just there.
rest_pose rest_on_wheels(float ngearx, float ngearz, float mgearx, float mgearz);
// On the skid of length skidl from its front end at (skidx, skidz), its springs of stiffness
// skidcon at each end pressed by the weight W (W and skidcon in consistent units).
rest_pose rest_on_skid(float skidx, float skidz, float skidl, float W, float skidcon);

// Without wheels or skid: on the lowest of the points its airframe touches the ground with (its
// float or hull bottoms, a fuselage's keel, a tip), each sprung with stiffness k; the pitch is the
// one of least energy, the weight's and the springs' together, and the height the one at which the
// pressed points carry the weight W at that pitch.
struct side_point {
  float x, z;
};
rest_pose rest_on_points(const std::vector<side_point>& points, double W, double k);

// The same balance with each point on a spring of its own (stiffness k, weight per length), as the
// ground contact presses them all at once: the wheels on their legs, the skids' ends, the
// airframe's points. Pitch within 60 degrees either way.
struct sprung_point {
  float x, z, k;
};
rest_pose rest_on_sprung_points(const std::vector<sprung_point>& points, double W);
// The rest on the same springs that the aircraft settles into when it is set down at
// `set_down_pitch` (deg), as the simulator sets it down on its wheels or skids: the nearest pitch of
// least energy, not a lower one beyond a rise.
rest_pose settled_on_sprung_points(const std::vector<sprung_point>& points, double W, float set_down_pitch);
// The weight spring `s` carries with the aircraft at rest in `rest`.
double load_at_rest(const rest_pose& rest, const sprung_point& s);

// visit(tip, x, y, z, part, station) at each point of record `rec` that its airframe touches the
// ground with, at the record's own arms: the tips of parts 4..11 that `has_part` says it has (tip
// true, station -1), then each body's lowest line, station by station from the nose. `sweep` and
// `dihed` hold each part's sweep as flown and its dihedral (whole degrees 0..360).
template <class HasPart, class Visit>
void each_airframe_point_of(const planestruct& rec, const int* sweep, const int* dihed, HasPart&& has_part,
                            Visit&& visit) {
  for (int part = 4; part <= 11; part++) {
    if (!has_part(part)) continue;
    const float len = rec.semilen[part];
    const wing_span_line line = wing_span_line_at(part, sweep[part], dihed[part]);
    visit(true, line.x_per_len * len + rec.xarm[part], line.y_per_len * len + rec.yarm[part],
          line.z_per_len * len + rec.zarm[part], part, -1);
  }
  for (int part = 12; part <= 18; part++) {
    if (!has_part(part)) continue;
    float xos = 0, yos = 0, zos = 0;
    get_body_os(rec, part, &xos, &yos, &zos);
    const int r = f_body_r_dim(part) / 2;
    const int stations = f_body_s_dim(part) < PLN_STATIONS ? f_body_s_dim(part) : PLN_STATIONS;
    for (int s = 0; s < stations; s++)
      visit(false, rec.body_x[part][s][r] + xos, rec.body_y[part][s][r] + yos, rec.body_z[part][s][r] + zos, part,
            s);
  }
}

// A propeller's or rotor's disc: its hub, the unit axis it turns about and the blades' length.
struct disc_circle {
  float x, y, z;
  float ax, ay, az;
  float radius;
};
struct arm_point {
  float x, y, z;
};

// A propeller's thrust line, forward along the body canted up by the vertical cant and right by the
// side cant, from their sines and cosines; not yet of unit length once more is added to it.
arm_point thrust_line(float sin_vert, float cos_vert, float sin_side, float cos_side);
// The disc with its hub at (x, y, z) turning about `axis`, made of unit length (a zero axis stays).
disc_circle disc_about(float x, float y, float z, arm_point axis, float radius);
// The point of the blades' tip circle lowest along `down` (a direction in body arms): down laid in
// the disc's plane points to it. A disc lying square to `down` has its whole circle as low as the
// hub, which stands for it.
arm_point lowest_tip(const disc_circle& d, const float down[3]);

// How far below level ground (its unit; negative above) the point at arms `p` lies with the
// aircraft at rest in `rest`.
float below_ground_at_rest(const rest_pose& rest, arm_point p);
// Straight down in body arms with the aircraft pitched `pitch_deg` over level ground, wings level.
void down_at_pitch(float pitch_deg, float down[3]);
