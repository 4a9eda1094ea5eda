#include "HL_TYPES_pln.h"

#include "HL_TYPES_mnw.h"

// The record's texts hold the paths of the aircraft, airfoil and flap files whole.
static_assert(PLN_NAME_LEN >= PATH_CAP);

// Static storage: every member starts at zero.
planestruct pln;
