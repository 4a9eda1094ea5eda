// The airfoil file (.afl) and the flap file (.flp): text files of version 363 that the airfoil
// editor writes and reads back, and that the simulator reads when it loads an aircraft.
#pragma once
#include <string>

inline constexpr int AFL_VERSION = 363;
inline constexpr int AIRFOIL_TYPE_CODE = 1234;  // line 3 of an airfoil file
inline constexpr int FLAP_TYPE_CODE = 2345;     // line 3 of a flap file
inline constexpr int AIRFOIL_DEVICE = 301;      // the editor's modes, also the file types of the dialogs
inline constexpr int FLAP_DEVICE = 302;

// The editor's coefficient tables: an airfoil uses entries 0..540 (entry i + 270 at the angle of
// row i, -270 <= i <= 270), a flap entries 0..400 (deflection ratio i / 400).
inline constexpr int FOIL_TABLE_SIZE = 541;
inline constexpr int FOIL_ROW_MAX = 270;
inline constexpr int FLAP_TABLE_LAST = 400;
inline constexpr int AIRFOIL_PARAM_COUNT = 25;
inline constexpr int FLAP_PARAM_COUNT = 9;
inline constexpr int FLAP_FILE_ROWS = 51;  // rows 0..50 of a flap file, table entry 8 i each

// The simulator's tables per airfoil: lift from 10 degrees up (rows 100..270), drag over all rows
// 0..270, for each sign of the angle.
inline constexpr int FOIL_LIFT_ROWS = 171;
inline constexpr int FOIL_DRAG_ROWS = 271;
inline constexpr int FOIL_FIRST_LIFT_ROW = 100;

// Airfoil parameters in the editor's order, then the terms derived from them (recomputed before use).
struct AFLstruct {
  float trat;     // thickness ratio: carried in the file only
  float Re;       // Reynolds number the curves stand for, millions
  float clB;      // lift coefficient at zero angle
  float clM;      // lift-curve slope per degree in the linear range
  float Lpow;     // exponent of the lift curve between the linear range and the stall
  float Lstall;   // maximum lift coefficient, reached at almax
  float Ldrop1;   // lift lost at once at the stall
  float Ldrop2;   // further lift lost from the stall angle to 20 degrees past zero
  float Lpowstl;  // exponent of the lift curve past the stall
  float almin;    // negative stall angle, degrees
  float almax;    // positive stall angle, degrees
  float DminCL;   // lift coefficient of least drag
  float Dmin;     // least drag coefficient
  float Dal10;    // drag coefficient at 10 degrees
  float Dpow;     // exponent of the drag curve
  float Bwidth;   // half width of the drag bucket, in lift coefficient
  float Bdepth;   // depth of the drag bucket
  float Bpower;   // shape exponent of the drag bucket
  float Bloc;     // lift coefficient at the bucket's centre
  float cmal2;    // angle of the second point of the moment curve
  float cmal3;    // angle of the third point of the moment curve
  float cm1;      // moment coefficient at -20 degrees
  float cm2;      // moment coefficient at cmal2
  float cm3;      // moment coefficient at cmal3
  float cm4;      // moment coefficient at 20 degrees

  float Llintostall;
  float linlolift;
  float linhilift;
  float LstallnegPLdrop1;
  float LstallposMLdrop1;
  float alDmin;
  float tenMalDmin;
  float delD;
  float Blocalpha;
  float Bwidth1;
  float Bwidth2;
  float Bpwr1;
  float Bpwr2;
  float Bdepth1;
  float Bdepth2;
  float almintoend;
  float almintolin;
  float almaxtoend;
  float almaxtolin;
};

// Flap increments: cubic polynomials in the deflection ratio for lift, drag and moment.
struct FLPstruct {
  float lco1, lco2, lco3;
  float dco1, dco2, dco3;
  float mco1, mco2, mco3;
};

// The 25 parameters in the order of the airfoil file's constants line, and the 9 of a flap file.
float* airfoil_file_param(AFLstruct& a, int n);
float* flap_file_param(FLPstruct& f, int n);
// The angle of table row i (-270..270): i / 10 within -200..200, i + 180 below, i - 180 above.
float foil_row_angle(int i);

// ---- Writing. Both writers refuse (alert, result 0, nothing written) when any value they would
// write is not finite; a failed save leaves the previous file in place and is reported.
// cl and cd hold FOIL_TABLE_SIZE entries.
int write_airfoil_file(const char* path, const AFLstruct& a, const float* cl, const float* cd);
// cl, cd and cm hold at least FLAP_TABLE_LAST + 1 entries.
int write_flap_file(const char* path, const FLPstruct& f, const float* cl, const float* cd, const float* cm);

// ---- Reading. Readers work on the file's whole text (CR, LF or CR LF line ends), never end the
// program and never read beyond what they were given; the caller turns a failure into its message.
enum afl_read_code {
  AFL_READ_OK = 0,
  AFL_READ_NO_FILE,        // cannot be opened, or no "I"/"A" marker line
  AFL_READ_WRONG_VERSION,  // version line is not 363 (or not a number)
  AFL_READ_WRONG_TYPE,     // the type code is not the one wanted
  AFL_READ_SCAN,           // a value is missing, not a number, or not finite
  AFL_READ_ANGLE,          // a table row does not hold its angle (a flap row: its index)
  AFL_READ_NEGATIVE_DRAG,  // a drag coefficient below what the simulator allows
  AFL_READ_ZERO_SLOPE,     // the lift slope clM is 0: no zero-lift angle
};

struct afl_read_status {
  int code;
  int type_code;       // the type code found (when one was read)
  int row;             // the table row of an angle or drag failure (k of the simulator's tables, either sign)
  int positive;        // 1 when that row is one of the positive angles
  float angle_wanted;  // angle failure: the row's angle and the one found
  float angle_got;
  const char* reader;  // scan failure: the reading step, as the library's readers name theirs
  // Scan failure, for a message a user reads (afl_scan_cause): where the reading stopped and what
  // belonged there.
  int line;            // the file's line, from 1
  int cut_short;       // 1 when the file ends there
  int too_large;       // 1 when a number stands there that no float holds (or an infinity)
  const char* wanted;  // what belongs there, e.g. "its device type code"
  int item, items;     // of a counted group (the constants): the one wanted, from 1, and how many
  char found[24];      // the start of what stands there instead
};

// The cause of a scan failure in words: where the file is cut short, or which line holds what
// instead of a number.
std::string afl_scan_cause(const afl_read_status& s);

// Why a file the readers take for no part (AFL_READ_NO_FILE) was not read: the system's reason when
// it cannot be read, else what is wrong with its first two lines (`damaged`). Every program that
// reads airfoils and flaps gives this reason.
std::string afl_unopened_reason(const char* path_name, bool& damaged);

// What the simulator takes from an airfoil file (the others of line 4 are read and dropped).
struct airfoil_file_tables {
  float Re;     // Reynolds number, millions
  float almax;  // stall angle, degrees
  float cl_neg[FOIL_LIFT_ROWS];  // slot k - 100 holds row k at the negative angle
  float cd_neg[FOIL_DRAG_ROWS];
  float cl_pos[FOIL_LIFT_ROWS];
  float cd_pos[FOIL_DRAG_ROWS];
  float clM, clB, cmal2, cmal3, cm1, cm2, cm3, cm4;  // the eight value lines
};

struct flap_file_tables {
  float cl[FLAP_FILE_ROWS], cd[FLAP_FILE_ROWS], cm[FLAP_FILE_ROWS];
};

// The whole file as text, found whatever its letter case; false when it cannot be read.
bool afl_read_text(const char* path, std::string& text);

// The simulator's reading of an airfoil file (header, type 1234, constants line, 542 rows with their
// angles and drag limits, eight value lines).
afl_read_status parse_airfoil_tables(const std::string& text, airfoil_file_tables& out);
afl_read_status read_airfoil_tables(const char* path, airfoil_file_tables& out);
// The simulator's reading of a flap file (header, type 2345, constants line, 51 rows of index,
// lift, drag, moment; each row must carry its own index, so a row that lost a value is not read
// shifted). Both simulator readings read the constants line as the editor's reading does.
afl_read_status parse_flap_tables(const std::string& text, flap_file_tables& out);
afl_read_status read_flap_tables(const char* path, flap_file_tables& out);
// The editor's reading: the type code tells airfoil or flap (*device 301 or 302); the parameters of
// line 4 go to a or f. Nothing else of the file is read. a and f change only on success.
afl_read_status parse_foil_parameters(const std::string& text, int* device, AFLstruct& a, FLPstruct& f);
afl_read_status read_foil_parameters(const char* path, int* device, AFLstruct& a, FLPstruct& f);
