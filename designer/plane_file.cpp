#include "plane_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "HL_FILE.h"
#include "HL_FUNCT.h"
#include "HL_MNW.h"
#include "HL_TYPES_pln.h"
#include "defaults.h"
#include "screens.h"
#include "shell.h"

namespace {
int cancelled_at_dialog = 0;
std::vector<field_change> changed_on_reading;
// The values a note names one by one; the box has room for about this many.
constexpr size_t NOTE_NAMED = 12;

// The simulator's words send its user to Hullsmith; the user of this note is in it already, so
// the note says what to do here instead.
std::string in_hullsmiths_words(std::string line) {
  static const struct {
    const char* simulator;
    const char* here;
  } words[] = {
      {"You need to change this in Hullsmith.", "Change it in its window and save again."},
      {"Go back into Hullsmith, ", ""},
      {"Go into Hullsmith, ", ""},
      {"Go into Hullsmith and ", ""},
      {" by using 'Hullsmith' to enter", " by entering"},
      {" in 'Hullsmith'", ""},
      {" in Hullsmith", ""},
  };
  for (const auto& w : words)
    for (std::size_t at = line.find(w.simulator); at != std::string::npos; at = line.find(w.simulator, at)) {
      line.replace(at, std::strlen(w.simulator), w.here);
      // What was the middle of a sentence may now begin it.
      const bool starts_sentence = at == 0 || (at >= 2 && line.compare(at - 2, 2, ". ") == 0);
      if (starts_sentence) line = line.substr(0, at) + first_letter_capital(line.substr(at));
      at += std::strlen(w.here);
    }
  return line;
}

// A design is saved whatever it holds, so that no work is lost; one the simulator would refuse is
// saved with its reason.
void note_if_not_flyable() {
  std::string refusal[4];
  if (!aircraft_flight_fault(pln, refusal)) return;
  // A last line that only names the file says nothing the title does not, nor does the line that
  // introduces it.
  if (refusal[3] == pln.C_file) {
    refusal[3].clear();
    if (!refusal[2].empty() && refusal[2].back() == ':') refusal[2].clear();
  }
  for (std::string& line : refusal) line = in_hullsmiths_words(line);
  std::string rest = refusal[2];
  if (!refusal[3].empty()) rest += (rest.empty() ? "" : " ") + refusal[3];
  const std::string head = std::string("Saved as ") + pln.C_file + ". Aviotra will refuse to fly it as it stands:";
  MACIBM_alert(head.c_str(), refusal[0].c_str(), refusal[1].c_str(), rest.c_str(), 0);
}

}  // namespace

int writeout_cancelled() { return cancelled_at_dialog; }

int writeout(int force_new_name) {
  cancelled_at_dialog = 0;
  if (design_named() && !force_new_name) {
    if (!write_aircraft_file(pln.C_path)) return 0;
    note_if_not_flyable();
    return 1;
  }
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
  note_if_not_flyable();
  return 1;
}

int readin() {
  // The file is read whole before the design is touched.
  static planestruct file_plane;
  // A value the reader refuses is one no Save of ours writes: the file's text is the way to mend it.
  set_aircraft_value_remedy(
      "Hullsmith saves no such value, so it cannot open this file: correct that value in a text editor, "
      "then open the file again.");
  const int read = read_aircraft_stream(pln.C_path, &file_plane, ACF_FOR_DESIGN);
  set_aircraft_value_remedy(ACF_VALUE_REMEDY_ELSEWHERE);
  if (!read) {
    alert_aircraft_file_error();
    return 0;
  }
  set_up_for_type(file_plane.is_heli, pln.C_file, pln.C_path);
  copy_aircraft_file_members(&file_plane, &pln);
  changed_on_reading.clear();
  bring_design_into_field_ranges(&changed_on_reading);
  return 1;
}

const std::vector<field_change>& values_changed_on_reading() { return changed_on_reading; }

void note_values_changed_on_reading() {
  const std::vector<field_change>& changed = changed_on_reading;
  if (changed.empty()) return;
  const std::string head =
      changed.size() == 1
          ? std::string("1 value of this file lies outside what its field shows; it now holds the nearest value shown:")
          : std::to_string(changed.size()) +
                " values of this file lie outside what their fields show; each now holds the nearest value shown:";
  std::string list;
  for (size_t k = 0; k < changed.size() && k < NOTE_NAMED; k++) {
    if (k) list += '\n';
    list += field_change_text(changed[k]);
  }
  if (changed.size() > NOTE_NAMED) list += "\n... and " + std::to_string(changed.size() - NOTE_NAMED) + " more.";
  MACIBM_alert(head.c_str(), pln.C_file, list.c_str(),
               "The design counts as changed: Save writes the values shown; until then the file stays as it was.",
               0);
}
