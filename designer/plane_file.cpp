#include "plane_file.h"

#include "HL_FILE.h"
#include "HL_FUNCT.h"
#include "HL_TYPES_pln.h"
#include "defaults.h"
#include "screens.h"
#include "shell.h"

namespace {
int cancelled_at_dialog = 0;
}

int writeout_cancelled() { return cancelled_at_dialog; }

int writeout(int force_new_name) {
  cancelled_at_dialog = 0;
  if (design_named() && !force_new_name) return write_aircraft_file(pln.C_path);
  // The design takes the chosen name only once the file is written under it: a refused or failed
  // save leaves the caption and the next Save on the file the design came from.
  char file[PLN_NAME_LEN];
  char path[PLN_NAME_LEN];
  C_to_C(pln.C_file, file);
  C_to_C(pln.C_path, path);
  if (!MACIBM_save(file, path, FILE_TYPE_AIRCRAFT)) {
    cancelled_at_dialog = 1;
    return 0;
  }
  if (!write_aircraft_file(path)) return 0;
  C_to_C(file, pln.C_file);
  C_to_C(path, pln.C_path);
  set_design_named(1);
  resetwindownames();
  return 1;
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
  bring_design_into_field_ranges();
  return 1;
}
