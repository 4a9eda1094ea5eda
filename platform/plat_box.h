// Modal message boxes and the Open and Save file chooser, drawn on the screen by the layer.
#pragma once
#include <string>

// Yes/No questions (the chooser's overwrite question) answer No to Escape and the close box.
enum plat_box_kind { PLAT_BOX_OK_INFO, PLAT_BOX_YESNOCANCEL_QUESTION, PLAT_BOX_YESNO_QUESTION };
enum plat_answer { PLAT_ANSWER_OK = 1, PLAT_ANSWER_YES, PLAT_ANSWER_NO, PLAT_ANSWER_CANCEL };

// Shows a modal box over the screen until it is answered; long texts wrap, "\n" breaks lines.
// Closing a question box, or Escape, answers Cancel. Returns the answer.
plat_answer plat_message_box(const char* text, const char* title, plat_box_kind kind);
// The default message sound.
void plat_beep();

// Tests: the next boxes take these answers at once, in order; with none queued a headless
// box answers as Escape would (OK, Cancel, or No for a Yes/No question). The last box's text
// and title are kept, and every box, scripted or not, is counted.
void plat_script_box_answer(plat_answer answer);
const std::string& plat_last_box_text();
const std::string& plat_last_box_title();
int plat_box_count();

struct plat_file_filter {
  const char* label;    // "Aircraft (*.acf)"
  const char* pattern;  // "*.acf"
};
// Modal Open or Save chooser: folder list, file-name entry, type filter; Save asks before
// overwriting. `path` holds the starting folder or file on entry and the chosen full path on
// return; `filter_index` the filter shown first and chosen. `default_ext` (without dot, or null)
// is appended on Save when the name has none. Returns false when cancelled.
bool plat_file_dialog(bool save, const char* title, const plat_file_filter* filters, int filter_count,
                      int* filter_index, std::string& path, const char* default_ext);
// The chooser's folder line: a folder under the home folder as "~/...", others as they are.
std::string plat_folder_for_display(const std::string& folder);
// Tests: the next chooser takes this path as if typed into its name field and confirmed (an
// empty text cancels it). The chooser's own rules apply: a relative name is taken in the
// starting folder, Save adds the default extension and asks before overwriting, Open needs an
// existing file. When the path is refused the chooser stays open; headless, with no input
// queued, it is then cancelled. Headless with nothing scripted, input queued with
// plat_inject_key/plat_inject_mouse drives it, and it is cancelled once that runs out.
void plat_script_file_answer(const std::string& path);
