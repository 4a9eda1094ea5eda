#include "plane_file.h"

#include "HL_FILE.h"
#include "HL_TYPES_pln.h"
#include "defaults.h"
#include "shell.h"

namespace {
int cancelled_at_dialog = 0;
}

int writeout_cancelled() { return cancelled_at_dialog; }

int writeout(int force_new_name) {
  cancelled_at_dialog = 0;
  if (!design_named() || force_new_name) {
    if (!MACIBM_save(pln.C_file, pln.C_path, FILE_TYPE_AIRCRAFT)) {
      cancelled_at_dialog = 1;
      return 0;
    }
    resetwindownames();
    set_design_named(1);
  }
  return write_aircraft_file(pln.C_path);
}

int readin() {
  // The file is read whole before the design is touched.
  static planestruct file_plane;
  if (!read_aircraft_stream(pln.C_path, &file_plane, ACF_FOR_DESIGN)) {
    alert_aircraft_file_error();
    return 0;
  }
  set_up_for_type(file_plane.is_heli, pln.C_file, pln.C_path);
  copy_aircraft_file_members(&file_plane, &pln);
  return 1;
}
