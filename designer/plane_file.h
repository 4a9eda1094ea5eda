// The designer's Save, Save As and Open of the aircraft file.
#pragma once
#include <vector>

#include "screens.h"

// Saves the design; with force_new_name (Save As), or while the design has no name, asks for the
// file first. Every design is saved, finished or not; when the simulator would refuse to fly it, a
// note after the save says why in the simulator's words. Returns 1 when the file was written, 0
// when the user cancelled or the save failed (the user has been told why, and the file on the disk
// is as it was).
int writeout(int force_new_name);
// 1 when the last writeout ended because the user cancelled its file dialog, 0 when it wrote the
// file or the writing failed.
int writeout_cancelled();

// Reads the aircraft file pln.C_path, which the caller has opened with inf_open(pln.C_path, 307,
// 35, ...), and closes it. The record is reset to the defaults of the file's type and then takes
// every value the file carries; a value outside what its field shows is brought to the nearest one
// shown and listed in values_changed_on_reading. Returns 1 when read; a damaged file is refused
// with a message and 0, and `pln` keeps the design it held.
int readin();
// The values the last readin brought into their fields' ranges; empty when the design is the file's.
const std::vector<field_change>& values_changed_on_reading();
// Tells the user, in one note, of the values the last readin changed; nothing when there are none.
void note_values_changed_on_reading();
