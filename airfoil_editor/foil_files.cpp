#include "foil_files.h"

#include <string>

#include "HL_FILE_afl.h"
#include "HL_MNW.h"
#include "foil_model.h"

int writeoutpart(int device, const char* path_name) {
  if (const char* problem = foil_parameter_problem(device)) {
    MACIBM_alert("This part was not saved:", problem, path_name, "", 0);
    return 0;
  }
  generate_tables(device);
  if (device == FLAP_DEVICE) return write_flap_file(path_name, flp, cl, cd, cm);
  // A file the simulator would refuse is not written: the user hears its reason now.
  if (airfoil_has_negative_drag()) {
    MACIBM_alert("This airfoil was not saved: Aviotra would stop with",
                 "\"An airfoil used by this aircraft has negative drag at some angle of attack!\"", path_name,
                 "Make the drag bucket shallower (Bdepth) or raise the least drag (Dmin).", 0);
    return 0;
  }
  return write_airfoil_file(path_name, afl, cl, cd);
}

int readinpart(const char* path_name, int* device) {
  int new_device = AIRFOIL_DEVICE;
  afl_read_status s = read_foil_parameters(path_name, &new_device, afl, flp);
  switch (s.code) {
    case AFL_READ_OK:
      if (device) *device = new_device;
      return 1;
    case AFL_READ_NO_FILE: {
      // A file that is there but does not start as a part may be a damaged copy of one.
      bool damaged = false;
      const std::string reason = "Reason: " + afl_unopened_reason(path_name, damaged) + ".";
      MACIBM_alert("Sorry, I can't open the part!!!", path_name, reason.c_str(), damaged ? "Revert to back-up!" : "",
                   0);
      return 0;
    }
    case AFL_READ_WRONG_VERSION:
      MACIBM_alert("The following file is the wrong version for this version of Aviotra:", path_name,
                   "Throw that file away. You should only use the files that came with the program.",
                   "You may have to re-install Aviotra from the CD.", 0);
      return 0;
    case AFL_READ_WRONG_TYPE:
      MACIBM_alert("This does not appear to be a valid file type for Foilsmith!", "", "", "", 0);
      return 0;
    default:
      // Where the part stops being readable, in words: the readers' step names mean nothing to a user.
      MACIBM_alert("File-scanning error!", afl_scan_cause(s).c_str(), "file:", path_name, 0);
      return 0;
  }
}
