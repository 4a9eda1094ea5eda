// The points of the airframe that meet the ground when it touches: the lifting parts' tips and the
// bodies' lowest lines. The ground contact springs them every sub-step, and an aircraft with neither
// wheels nor skid rests on them.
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
