// The simulator's global records.
#include "records.h"

#include <cstring>

#include "HL_TYPES_pln.h"
#include "atc.h"
#include "aut.h"
#include "fal.h"
#include "flt.h"
#include "foil.h"
#include "fpl.h"
#include "grf.h"
#include "msc.h"
#include "pnl.h"
#include "pth.h"
#include "rdo.h"
#include "region.h"
#include "scn.h"
#include "shp.h"
#include "sky.h"
#include "usr.h"
#include "wth.h"

// Defines the one instance of each record that the headers declare extern, and clears them
// together with three records defined elsewhere.
miscstruct msc;
userstruct usr;
autopilotstruct aut;
atcstruct atc;
flightplanstruct fpl;
flightstruct flt;
weatherstruct wth;
failurestruct fal;
scenestruct scn;
starstruct sky;
shipstruct shp;
pathstruct pth;
panelstruct pnl;
radiostruct rdo;
graphstruct grf;

namespace {

// Taking a reference keeps sizeof at the full record size. T must stay plain data, since memset
// would wreck a member such as std::string.
template <typename T>
void zero(T& record) {
  std::memset(&record, 0, sizeof record);
}

}  // namespace

// Zero is outside some documented ranges, such as fal.fail_mode (1 to 3), so those fields need
// setting afterwards.
void zero_sim_records() {
  zero(msc);
  zero(usr);
  zero(aut);
  zero(atc);
  zero(fpl);
  zero(flt);
  zero(wth);
  zero(fal);
  zero(scn);
  zero(sky);
  zero(shp);
  zero(pth);
  zero(pnl);
  zero(rdo);
  zero(grf);
  zero(pln);
  zero(fol);
  zero(geo);
}
