// The design screens: 45 small windows, each a background picture with widgets at fixed pixel
// positions bound to members of `pln`. One table per window lists its widgets with the label and
// unit its background shows, so the screen that is clicked and the picture the user reads come
// from the same positions.
#pragma once
#include <string>
#include <vector>

// The design windows: index in the window table, name, client size, background bitmap, and
// whether the window belongs to helicopter making.
struct design_window {
  int index;
  const char* name;
  int width, height;
  int bitmap;
  int heli;
};
inline constexpr int DESIGN_WINDOW_COUNT = 45;
extern const design_window design_windows[DESIGN_WINDOW_COUNT];
// The entry of window `index`; null for an index that is not a design window.
const design_window* find_design_window(int index);

// Menu id minus window index for airplane Standard, airplane Expert, helicopter Standard and
// helicopter Expert items.
inline constexpr int AIRPLANE_STANDARD_OFFSET = 300;
inline constexpr int AIRPLANE_EXPERT_OFFSET = 377;
inline constexpr int HELICOPTER_STANDARD_OFFSET = 266;
inline constexpr int HELICOPTER_EXPERT_OFFSET = 344;

enum widget_kind {
  WIDGET_FIELD,       // digit-by-digit number, optionally limited to lo..hi
  WIDGET_ANGLE,       // whole degrees kept as 0..359, shown and edited as -179..180
  WIDGET_CHOICE,      // two or three labels cycling through an int
  WIDGET_RADIO,       // one box of a radio group: sets the int to `value`
  WIDGET_CHECK,       // check box flipping an int 0/1
  WIDGET_FILE,        // airfoil (301) or flap (302) file name from the Open dialog
  WIDGET_IDENT,       // six-character identifier
  WIDGET_COUNT,       // element count button with its columns (drawn by insecbtn)
  WIDGET_TEXT,        // background text only
  WIDGET_FRAME,       // background frame only: x, y, width (digits), height (decimals)
  WIDGET_SPECIAL,     // a widget the window's own code handles; the table gives its label
};

enum label_side { LABEL_ABOVE, LABEL_LEFT, LABEL_RIGHT, LABEL_NONE };

struct screen_widget {
  widget_kind kind;
  int x, y;
  float* number = nullptr;  // fields
  int* flag = nullptr;      // angles, choices, radio boxes, check boxes, counts
  char* text = nullptr;     // file names and identifiers (PLN_NAME_LEN characters)
  char* path = nullptr;     // file fields: the dialog's path buffer
  int digits = 0, decimals = 0, sign = 0;
  bool ranged = false;
  float lo = 0.0f, hi = 0.0f;
  int value = 0;                              // radio boxes
  const char* choice[3] = {nullptr, nullptr, nullptr};  // choice labels in value order
  int first_value = 0;                        // value of choice[0]: 0 for two labels, 1 for three
  int dx = 0, width = 0;                      // choices: arrow offset and label width
  int file_kind = 0;
  const char* label = nullptr;
  const char* unit = nullptr;
  label_side side = LABEL_ABOVE;
  const char* name = nullptr;  // what a note calls a field whose label alone does not say it
  int special = 0;      // WIDGET_SPECIAL: which of the windows' own widgets (screens.cpp)
  bool repeat = false;  // run a second time in the same call (radio groups, instrument locations)
};

// The widgets of design window `index` in the order they are handled; empty for other indices.
const std::vector<screen_widget>& screen_widgets(int index);

// The pixel box a widget takes on the screen (x1, y1)..(x2, y2), for the background and for tests
// that click it.
struct widget_box {
  int x1, y1, x2, y2;
};
widget_box field_box(const screen_widget& w);
// The frame the background draws round a widget (a number box, a choice's label box, a check or
// radio box, a file-name field); empty (x2 < x1) for widgets without one.
widget_box frame_box(const screen_widget& w);
// Where the background writes a widget's label and its unit: text cells of the variable face,
// 13 rows high, placed from the widget's boxes; empty (x2 < x1) when there is no such text.
widget_box label_box(const screen_widget& w);
widget_box unit_box(const screen_widget& w);
// The label box of a cycling choice: the label shown stays between x1 and x2.
widget_box choice_box(const screen_widget& w);
inline constexpr int TEXT_CELL_HEIGHT = 13;

// A number field bound to a design member, in the member's own unit or a shown copy of it: the
// field shows `*value` limited to lo..hi (ranged) or to what its digits show, and `*value` takes
// the shown value only when a click changed it, so drawing a screen changes no member. Returns 1
// when it changed `*value`.
int design_number(int x, int y, float* value, int digits, int decimals, int all, int sign);
int design_number_range(int x, int y, float* value, int digits, int decimals, int all, int sign, float lo, float hi);

// A value that bring_design_into_field_ranges changed: the window and field that show it, and the
// value before and after, in the field's unit.
struct field_change {
  std::string field;  // e.g. "Viewpoint, Vne: never exceed (kt or mph)"
  float read, now;
};
// "<field>: read <value>, now <value>".
std::string field_change_text(const field_change& change);

// Brings every value the design windows of the current type show into the range of its field, so
// that the design holds what its windows show and a save never refuses a value shown as valid.
// Runs where the design is set up, read or switched to another engine kind: drawing a window
// stores nothing. Each value changed is added to `changes` when given.
void bring_design_into_field_ranges(std::vector<field_change>* changes = nullptr);

// Draws (actually_clicked 0) or clicks (1, at msc.mx, msc.my) design window EN.
void handlewindowclick(int EN, int actually_clicked);
// The chooser of instrument location c (1..8) at x, y.
void fiddle_ins_loc(int c, int x, int y, int all);
// Element count *num with its columns of per-element fields; EN 0 for the engines, else the part.
void insecbtn(int EN, int* num, int x, int y, int mindim, int maxdim, int all);
// The backgrounds of one element column (draw 1) or their erasure (draw 0).
void columndraw(int EN, int x, int draw);
void block_base(int x, int y, int draw);

// Element columns: first column and pitch of the engines and of the surfaces.
inline constexpr int ENGINE_COLUMN_X0 = 99;
inline constexpr int ENGINE_COLUMN_PITCH = 55;
inline constexpr int SURFACE_COLUMN_X0 = 103;
inline constexpr int SURFACE_COLUMN_PITCH = 41;
// Rows of the engine position fields and of a surface's incidence field and check boxes.
inline constexpr int ENGINE_ROWS[3] = {110, 155, 200};
inline constexpr int SURFACE_INCIDENCE_ROW = 194;
inline constexpr int SURFACE_CHECK_ROW0 = 240;
inline constexpr int SURFACE_CHECK_PITCH = 12;
// Top of a check box's label cell from the top of its box.
inline constexpr int CHECK_LABEL_DY = -3;
// Labels of the check-box rows of a surface part, top to bottom, and their count.
int surface_check_rows(int part, const char* const** labels);
// The Panel window's instrument names, chooser rows and the arrangement box.
extern const char* const instrument_names[9];
inline constexpr int RADIO_BOX_X1 = 529, RADIO_BOX_Y1 = 340, RADIO_BOX_X2 = 660, RADIO_BOX_Y2 = 360;
// Location c (1..8) of the instrument chooser: its x and y.
void instrument_location(int c, int* x, int* y);
// Body windows: body part, stations, and where the radius field sits.
struct body_window {
  int part, stations, radius_x, radius_y;
};
// The body edited by window `index`; null for other windows.
const body_window* find_body_window(int index);
// The editing radius of a body window: its field's value, kept within what the field shows.
float section_radius(const body_window& body);
// The sections of body window `index` as its every pass keeps them (the draw pass without the
// drawing); nothing for other windows.
void keep_body_window_sections(int index);
// An airplane's propellers 1..3 take the values of propeller 0, as every window call keeps them.
void copy_propeller_zero();
