/*
 * Turns each engine's two cant angles from degrees into sines and cosines kept in pln, working in
 * double and narrowing only the results to float.
 */
#include "controls.h"

#include <cmath>

#include "HL_TYPES_con.h"
#include "HL_TYPES_pln.h"

void refresh_engine_cant() {
  for (int p = 0; p < PLN_PROPS; p++) {
    const double vert = static_cast<double>(pln.vertcant[p]) * con.degtorad;
    const double side = static_cast<double>(pln.sidecant[p]) * con.degtorad;
    pln.sin_vertcant[p] = static_cast<float>(std::sin(vert));
    pln.cos_vertcant[p] = static_cast<float>(std::cos(vert));
    pln.sin_sidecant[p] = static_cast<float>(std::sin(side));
    pln.cos_sidecant[p] = static_cast<float>(std::cos(side));
  }
}
