// Maths, conversions, the weather-report decoder and the aircraft-geometry helpers.
#pragma once
#include "HL_FUNCT_math.h"
#include "HL_FUNCT_wxr.h"
#include "HL_FUNCT_geom.h"
#include "HL_FUNCT_flyable.h"
