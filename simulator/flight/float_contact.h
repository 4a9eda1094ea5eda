// Water contact of float and hull bodies: each body point stands for a patch of skin that, below
// the water surface, gives buoyancy, heave damping, planing lift and drag on its slope, a keel's
// resistance to sliding sideways, skin friction, and the push of the waves' pressure that carries
// the water it displaces round their orbit. Every force but the buoyancy and that push opposes the
// patch's motion against the water, so the water takes energy out of the aircraft's motion and
// puts in only what its waves move.
#pragma once

// How the water at a point moves with its waves: its surface stands `surface` (m) above the still
// water's level, rises at `rise` (m/s) and flows `north` and `east` (m/s), and it accelerates round
// its orbit `up`, `north` and `east` (m/s2), all at the surface; below it the orbit shrinks by
// exp(-decay depth). The float bridges waves shorter than itself: it takes `bridged` of their
// motion along its whole length together (see float_bridging). Its patches take the acceleration
// at their own points, and so together its mean over the float's length. The float as a whole
// follows the surface's flow at its middle, bridged so: `float_north` and `float_east` (m/s).
// Still water by default.
struct water_motion {
  float rise = 0, north = 0, east = 0;
  float accel_up = 0, accel_north = 0, accel_east = 0;
  float decay = 0;  // 1/m
  float bridged = 1;
  float surface = 0;
  float float_north = 0, float_east = 0;
};

// A wave shorter than a float of length `length` (m) pushes its ends opposite ways and the float
// bridges it: each patch takes the waves' push averaged over the float's length,
// sin(k l / 2) / (k l / 2) for waves of `decay` k (1/m), none beyond a wave as long as the float.
float float_bridging(float length, float decay);

// Point r of station s of body part en, moved by xos, yos, zos (m; the body's mounting offset), in
// water moving as `water`: adds its water forces to the gear totals, and their damping to the damping
// solve (see finish_float_points), and marks the aircraft as on the surface when its patch is wet.
void handle_float_point(int en, int s, int r, float xos, float yos, float zos, const water_motion& water = {});
// A sub-step's float points go between these two: the first forgets the last sub-step's heave and
// keel dampers, the second hands this sub-step's to the damping solve.
void start_float_points();
void finish_float_points();
// Away from the water, or at a new start, how far the water has run under each planing stretch is
// forgotten: a float meets the water afresh.
void forget_float_wetting();

// The patch a body point stands for: its extents along and around the body, and the slope of its
// bottom, steeper than 45 degrees either way counting as no planing surface.
struct float_patch {
  float dxf, dyf, dzf;  // along the body, around it, and the rise along it (body axes, m)
  float dzr;            // its height, from its lowest to its highest (m): the keel's depth
  float dx, dy, dz;     // the same turned by the pitch
  float wet_area;       // bottom area, |dxf dyf| (m2): buoyancy, heave damping, planing, friction
  float cap_area;       // frontal area, |dy dz| (m2)
  float sid_area;       // |dx dz| (m2), only reported in the cycle dump; the keel takes its own
                        // area, |dxf| by the depth under water up to dzr
  float slope;          // dz / dx, 0 when steeper than 1 either way
};
float_patch float_patch_of(int en, int s, int r);
