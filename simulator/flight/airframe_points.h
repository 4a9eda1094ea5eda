// The points of the airframe that meet the ground when it touches: the lifting parts' tips and the
// bodies' lowest lines. The ground contact springs them every sub-step, and an aircraft with neither
// wheels nor skid rests on them. With the gear legs and the skids' ends they are every point the
// ground contact handles, and the points a start at rest lays on the terrain.
#pragma once

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_TYPES_pln.h"
#include "gear_contact.h"

// visit(kind, x, y, z, part, station) at each point's body arms (m; x aft, y right, z up): the tips
// of parts 4..11 (CONTACT_TIP, station -1), then each body's lowest line, station by station from
// the nose (CONTACT_BODY).
template <class Visit>
void each_airframe_point(Visit&& visit) {
  for (int part = 4; part <= 11; part++) {
    if (!have_this_part(part)) continue;
    const float len = pln.semilen[part];
    const wing_span_line line = get_wing_span_line(part);
    visit(CONTACT_TIP, line.x_per_len * len + pln.xarm[part], line.y_per_len * len + pln.yarm[part],
          line.z_per_len * len + pln.zarm[part], part, -1);
  }
  for (int part = 12; part <= 18; part++) {
    if (!have_this_part(part)) continue;
    float xos = 0, yos = 0, zos = 0;
    get_body_os(part, &xos, &yos, &zos);
    const int r = f_body_r_dim(part) / 2;
    const int stations = intmin2(f_body_s_dim(part), PLN_STATIONS);
    for (int s = 0; s < stations; s++)
      visit(CONTACT_BODY, pln.body_x[part][s][r] + xos, pln.body_y[part][s][r] + yos, pln.body_z[part][s][r] + zos,
            part, s);
  }
}

// Every point of the aircraft that can touch the ground or a deck, in the order they are handled:
// visit(kind, x, y, z, part, station) for the gear legs (nose, left, right;
// CONTACT_NOSE..CONTACT_RIGHT_MAIN) and the skids' ends (part -1), the lifting parts' tips (station
// -1) and the bodies' lowest lines, station by station from the nose.
template <class Visit>
void each_contact_point(Visit&& visit) {
  if (pln.gearEQ == 1) {
    visit(CONTACT_NOSE, pln.ngearx, 0.0f, pln.ngearz, -1, -1);
    visit(CONTACT_LEFT_MAIN, pln.mgearx, -pln.mgeary, pln.mgearz, -1, -1);
    visit(CONTACT_RIGHT_MAIN, pln.mgearx, pln.mgeary, pln.mgearz, -1, -1);
  }
  if (pln.skidEQ == 1) {
    visit(CONTACT_LEFT_SKID, pln.skidx, -pln.skidy, pln.skidz, -1, -1);
    visit(CONTACT_LEFT_SKID, pln.skidx + pln.skidl, -pln.skidy, pln.skidz, -1, -1);
    visit(CONTACT_RIGHT_SKID, pln.skidx, pln.skidy, pln.skidz, -1, -1);
    visit(CONTACT_RIGHT_SKID, pln.skidx + pln.skidl, pln.skidy, pln.skidz, -1, -1);
  }
  each_airframe_point(visit);
}
