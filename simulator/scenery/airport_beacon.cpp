/*
 * Works out the flash from the airport index and scn.blink alone, so no state is kept between
 * calls.
 */
#include "airport_beacon.h"

#include "HL_FUNCT_math.h"
#include "HL_TYPES_apt.h"
#include "country_data.h"
#include "local_coords.h"
#include "night_sky.h"
#include "scn.h"

void plot_airport_beacon(int n) {
  if (n < 0 || n >= APT_MAX) return;
  // Adding 60 keeps c within 0 to 59 for a negative sum: -7 becomes 53.
  const int c = ((10 * n + scn.blink) % 60 + 60) % 60;
  const float x = x_with_latlon(apt_twr_lat[n], apt_twr_lon[n]), y = y_with_lat(apt_twr_lat[n]), z = apt_twr_y[n];
  if (intrange(c, 14, 15)) generalplot(x, y, z, LIGHT_WHITE, 3);
  if (intrange(c, 44, 46)) generalplot(x, y, z, LIGHT_GREEN, 3);
  if (intrange(c, 10, 20)) generalplot(x, y, z, LIGHT_WHITE, 1);
  if (intrange(c, 40, 50)) generalplot(x, y, z, LIGHT_GREEN, 1);
}
