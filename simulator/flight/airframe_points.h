// The points of the airframe that meet the ground when it touches: the lifting parts' tips and the
// bodies' lowest lines. The ground contact springs them every sub-step, and an aircraft with neither
// wheels nor skid rests on them. With the gear legs and the skids' ends they are every point the
// ground contact handles, and the points a start at rest lays on the terrain.
#pragma once

#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_rest.h"
#include "HL_TYPES_pln.h"
#include "gear_contact.h"

// visit(kind, x, y, z, part, station) at each point's body arms (m; x aft, y right, z up): the tips
// of parts 4..11 (CONTACT_TIP, station -1), then each body's lowest line, station by station from
// the nose (CONTACT_BODY).
template <class Visit>
void each_airframe_point(Visit&& visit) {
  each_airframe_point_of(pln, pln.sweepnow, pln.dihed, have_this_part,
                         [&visit](bool tip, float x, float y, float z, int part, int station) {
                           visit(tip ? CONTACT_TIP : CONTACT_BODY, x, y, z, part, station);
                         });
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
