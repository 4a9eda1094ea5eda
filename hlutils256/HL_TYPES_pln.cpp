#include "HL_TYPES_pln.h"

// Static storage: every member starts at zero.
planestruct pln;
