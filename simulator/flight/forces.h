// The force build-up that opens every sub-step: clears the totals, runs the engines, JATO and
// puffers, then every element of the wings, stabilisers and fins, and the downwash they cast.
#pragma once

#include "HL_TYPES_pln.h"

void set_a1();
// Downwash (deg) cast on each element of parts 4..9, kept from one sub-step to the next.
extern float downwash_on[PLN_PARTS][PLN_ELS];
// Forgets the downwash of the last sub-step (a new aircraft or a new flight).
void reset_force_memory();
// The side (0 left, 1 right) whose flaps keep working after a flap-asymmetry failure; drawn once
// per run on the first build-up, -1 until then.
extern int sidefail;
