// Water contact of float and hull bodies: each body point stands for a patch of skin that, below
// the water surface, gives buoyancy, heave damping, planing lift and drag on its slope, and skin
// friction.
#pragma once

// Point r of station s of body part en, moved by xos, yos, zos (m; the body's mounting offset and
// the wave height): adds its water forces to the gear totals and marks the aircraft as on the
// surface when the point is wet.
void handle_float_point(int en, int s, int r, float xos, float yos, float zos);

// The patch a body point stands for: its extents along and around the body, and the slope of its
// bottom, steeper than 45 degrees either way counting as no planing surface.
struct float_patch {
  float dxf, dyf, dzf;  // along the body, around it, and the rise along it (body axes, m)
  float dx, dy, dz;     // the same turned by the pitch
  float wet_area, cap_area, sid_area;  // m2
  float slope;          // dz / dx, 0 when steeper than 1 either way
};
float_patch float_patch_of(int en, int s, int r);
