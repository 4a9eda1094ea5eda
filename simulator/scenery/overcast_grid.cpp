/*
 * Storage for the overcast grid's per-cell positions, heights, divisions and colour pairs.
 */
#include "overcast_grid.h"

float ocast_x[OCAST_NI][OCAST_NJ];
float ocast_z[OCAST_NI][OCAST_NJ];
float ocast_h[OCAST_NI][OCAST_NJ];
int ocast_div[OCAST_NI][OCAST_NJ];
int ocast_col[OCAST_NI][OCAST_NJ][2];
