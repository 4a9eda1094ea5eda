// The drawing layer: surfaces, palette and bitmaps; the rasteriser.
#pragma once
#include "HL_GRAPH_surf.h"
#include "HL_GRAPH_raster.h"
