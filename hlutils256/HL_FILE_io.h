// File conventions: the one input stream `inf` and output stream `ouf`, the container header
// (marker letter and version), the value readers, the aircraft-file checkpoint, data-folder
// paths and the Open and Save dialogs.
//
// Text container: "I\n" then "<version> version\n", then one value per line, each followed by a
// label the readers skip. Readers also accept the marker 'A', and lines ended by CR, LF or CR LF.
// Binary container: 'i' then the version as 4 bytes little-endian, then 32-bit little-endian ints
// and IEEE floats; a reader also accepts 'a', meaning every later value has its bytes reversed.
// All numbers are written and read in the "C" locale.
#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// File type codes given to inf_open, ouf_open and the dialogs.
inline constexpr int FILE_TYPE_AIRFOIL = 301;    // "afl"
inline constexpr int FILE_TYPE_FLAP = 302;       // "flp"
inline constexpr int FILE_TYPE_SITUATION = 305;  // "sit"
inline constexpr int FILE_TYPE_AIRCRAFT = 306;   // "acf"
inline constexpr int FILE_TYPE_ANY = 307;        // any text file
inline constexpr int FILE_TYPE_BINARY = 308;     // binary container

// Capacity of the dialogs' path and file-name buffers (characters, terminator included).
inline constexpr int FILE_NAME_CAP = 400;

extern std::ifstream inf;  // the one input file open at a time
extern std::ofstream ouf;  // the one output file open at a time (fixed-point notation in text files)
extern int inf_is_bin;     // 1 while inf was opened as a binary file
extern int rev_inf_bin;    // 1 when the binary file being read has the other byte order (marker 'a')
extern char x_eln;         // the line-end character of the text file being read
extern int inf_other_version;  // 1 when the last inf_open found a sound header of another version

// The dialog record, filled per call by MACIBM_open / MACIBM_save.
struct filedialogstruct {
  int lStructSize;         // 76
  int owner;               // window index owning the dialog, -1 for none
  const char* lpstrFilter; // filter_str
  int nFilterIndex;        // 1 = first filter
  char* lpstrFile;         // chosen full path
  int nMaxFile;            // the caller's path size
  char* lpstrFileTitle;    // chosen file name without folder
  int nMaxFileTitle;       // the caller's file-name size
  const char* lpstrDefExt; // def_ext
  int Flags;               // FILE_DIALOG_* below
};
inline constexpr int FILE_DIALOG_PATH_MUST_EXIST = 0x800;
inline constexpr int FILE_DIALOG_FILE_MUST_EXIST = 0x1000;
inline constexpr int FILE_DIALOG_OVERWRITE_PROMPT = 0x2;
extern filedialogstruct fn;
extern char filter_str[400];  // "Aircraft (*.acf)\0*.acf\0\0"
extern char def_ext[4];       // "acf"

// Input files. Only a regular file is ever read: a folder, a named pipe or a device handed as a
// file is refused before it is opened (so nothing blocks at the open or reads for ever), and so is
// a file larger than the reader's bound.
inline constexpr std::uintmax_t INPUT_FILE_MAX_BYTES = 256u << 20;
// Why `path` (found whatever its letter case) cannot be read: "" when it can be opened, else a
// short reason such as "it is a folder", INPUT_FILE_MISSING when nothing stands there, or the
// system's words for a link loop or a file shut by its permissions.
inline constexpr const char* INPUT_FILE_MISSING = "it is missing or cannot be reached";
std::string input_file_refusal(const std::string& path, std::uintmax_t max_bytes = INPUT_FILE_MAX_BYTES);
// The part of input_file_refusal that is no fault of the file: the system's reason when something
// stands at `path` that cannot be followed (a link loop, a folder on its way shut to us); "" when
// nothing is there or it can be looked at. Such a file may well be sound.
std::string input_file_unreachable(const std::string& path);
// Opens `path` (found whatever its letter case) for binary reading when input_file_refusal has
// nothing against it. False, with `in` closed, otherwise.
bool open_input_file(std::ifstream& in, const std::string& path, std::uintmax_t max_bytes = INPUT_FILE_MAX_BYTES);
// The whole of `path` into `bytes`; false (and `bytes` empty) when it is refused or a read fails.
bool read_input_file(const std::string& path, std::string& bytes, std::uintmax_t max_bytes = INPUT_FILE_MAX_BYTES);

// Opens `inf_name` (found whatever its letter case) as a text file, or binary when ftype is 308,
// checks the marker and reads the version. Returns 1 when the file opened with the right version
// and the stream is good; 0 when it is missing, unreadable, has no marker or no number on the
// version line, or has another version and alert_bad_version is 0 (inf_other_version then tells
// that case apart). With alert_bad_version set a wrong version ends the program with the
// wrong-version message. The caller reads and closes inf.
int inf_open(const char* inf_name, int ftype, int version, int alert_bad_version);

// What keeps inf_open from taking a file's head, found by the same reading.
enum class file_head_fault {
  none,           // inf_open takes it
  unreadable,     // it cannot be opened: file_head::why gives input_file_refusal's reason
  read_failed,    // the system failed a read of it
  empty,          // nothing in it (a UTF-8 signature alone counts as nothing)
  no_marker,      // it does not start with the marker letter and its line end
  no_version,     // no number where the version belongs
  other_version,  // file_head::version holds the version found
  cut_short,      // it ends within its version line
};
struct file_head {
  file_head_fault fault = file_head_fault::none;
  std::string why;               // unreadable: why
  bool byte_order_mark = false;  // a text file starts with a UTF-8 signature (which inf_open skips)
  int version = 0;               // the version read, when one was
};
// The diagnosis of `path` (type and version as given to inf_open) for the message of a reader that
// inf_open, or a reader of the same head, refused. Reads nothing through inf.
file_head examine_file_head(const char* path, int ftype, int version);

// Starts writing `ouf_name`: ouf is opened on a temporary file of its own beside the target
// (save_temp_create) and the header is written; the target is untouched until ouf_close. A
// symbolic link is followed: the file it names is replaced and the link stays. Returns 1 when the
// stream is good; otherwise shows the could-not-save message (and logs it) and returns 0, and the
// caller writes nothing.
int ouf_open(const char* ouf_name, int ftype, int version);
// Finishes the file opened by ouf_open with save_temp_commit. Returns 1 when saved; on any failure
// the previous target stays intact, the could-not-save message is shown and logged, and 0 is
// returned. Every writer closes with this, never with ouf.close().
int ouf_close();
// Abandons the file opened by ouf_open (for example a writer that refuses a value): closes and
// removes the temporary file; the target stays as it was.
void ouf_abandon();
// The file ouf_open is writing to (the target), empty when none.
const std::string& ouf_target();
// The one way the suite replaces a file, used by ouf_open/ouf_close and every other writer.
// save_temp_create makes a new empty temporary "<target>.<unique>.saving" beside `target` (the
// resolved file a link names; the target's name shortened where the whole would pass the file
// system's name limit), created exclusively so two programs saving the same file at once
// never share or remove each other's temporary, and sweeps that target's temporaries older than a
// day (left by saves that were killed). It gives the resolved target and the temporary, or "" and
// the reason. save_temp_commit flushes the temporary to the disk, gives it the permissions of the
// file it replaces and renames it over the target: the last rename wins and the file is always
// whole. On failure it removes the temporary and gives the reason; "" when saved.
std::string save_temp_create(const char* name, std::string& target, std::string& temp);
// Why no save can replace `target` (a resolved path): it, or the shortest temporary a save makes
// beside it, is longer than the system takes in a path; "" when a save fits.
std::string save_path_too_long(const std::string& target);
std::string save_temp_commit(const std::string& temp, const std::string& target);
// Writes `bytes` as the whole file `name` through save_temp_create and save_temp_commit: "" when
// saved; otherwise the reason, and the previous file stays intact.
std::string save_file_bytes(const char* name, std::string_view bytes);
// The could-not-save message for `name` with the reason (the system's own where it gave one): a
// line in the log and the alert.
void report_failed_save(const char* name, const std::string& why);

// Binary values for files opened with type 308: 4 bytes little-endian whatever the host.
void ouf_bin_int(int value);
void ouf_bin_flt(float value);

// Skips the rest of the current text line (nothing in binary files).
void rln(const char* fname);
// One value and the rest of its line (text) or 4 bytes (binary). `fname` names the file or a
// label in the failure message.
int intscan(const char* fname);
float fltscan(const char* fname);
int bolscan(const char* fname);  // intscan(fname) == 1
// The same without skipping the rest of the line, so several values can share a line.
int intscanNOSN(const char* fname);
float fltscanNOSN(const char* fname);
int bolscanNOSN(const char* fname);
// The rest of the current line into C_string, a buffer of dim characters: a line of up to dim - 2
// characters is read whole, a longer one keeps its first dim - 2. Nothing in binary files.
void stringscan(char* C_string, const char* fname, int dim);
// Skips a line, reads a number with its line, skips a line; a number other than pointwanted is
// the wrong-checkpoint failure. Returns 1 when the checkpoint matched.
int checkpoint(int pointwanted);

// Reading failures. Normally a failure ends the program with "File-scanning error!", the reader's
// name, "file:" and fname (or the checkpoint message). Between scan_soft_begin() and
// scan_soft_end() a failure does not end the program: the first failure's texts are kept, every
// later read returns 0 and reads nothing, and scan_soft_end() returns 1 only when every read was
// clean. Use it for files the user chose, so a damaged file is refused with a message.
void scan_soft_begin();
int scan_soft_failed();
// The kept failure texts joined into one line, empty when none.
const std::string& scan_soft_message();
int scan_soft_end();
// For readers built on these (record lines, file loaders): the failure path above with four texts
// of the caller's own (fatal, or kept in soft reading).
void scan_failure(const char* t1, const char* t2, const char* t3, const char* t4);
// Reads the rest of the current text line (CR, LF or CR LF; a last line may lack its end) into
// `line`, keeping at most 4096 characters. An end of file before any character is the failure
// "File-scanning error!", reader, "file:", fname; then 0 is returned (soft reading).
int read_rest_of_line(std::string& line, const char* reader, const char* fname);

// Moves a file that could not be read aside to "<path>.damaged" (replacing an older one), so it
// is kept for the user to look at, and says so in one alert: `what`, where the file is kept (or
// that it could not be kept), `next`. Returns the kept name, empty when it could not be moved.
std::string keep_damaged_file(const char* path, const char* what, const char* next);

// path = the program folder + (dir + separator when dir is not empty) + file. A backslash in dir
// becomes the platform separator. Returns 1 when the path fits path_size; otherwise path is
// empty and 0 is returned, so no wrong file is ever opened.
int ap_dir(const char* dir, const char* file, char* path, std::size_t path_size = 400);
std::string ap_dir(const char* dir, const char* file);
// The data folder of every program, under the program folder.
inline constexpr const char* DATA_FOLDER = "additional nav data";

// 1 when `name` (read from a file, e.g. an airfoil name) names a file inside its folder: not
// empty, no separator of either platform, not "." or "..". Otherwise 0, after an alert naming it
// when show_alert is set.
int safe_file_name(const char* name, int show_alert);

// The Open and Save dialogs. C_path is the initial file name or pattern and receives the chosen
// full path; C_file receives the chosen name without folder. Both are written within the caller's
// array sizes: a chosen path or name that does not fit them (or is longer than a system path) is
// refused in plain words and nothing is written. Filter and default extension by file_type (an
// unknown type keeps the previous ones). Return 1 when a file was chosen, 0 when cancelled or
// refused.
int run_file_dialog(bool save, char* C_file, std::size_t file_size, char* C_path, std::size_t path_size,
                    int file_type);
template <std::size_t F, std::size_t P>
int MACIBM_open(char (&C_file)[F], char (&C_path)[P], int file_type) {
  return run_file_dialog(false, C_file, F, C_path, P, file_type);
}
template <std::size_t F, std::size_t P>
int MACIBM_save(char (&C_file)[F], char (&C_path)[P], int file_type) {
  return run_file_dialog(true, C_file, F, C_path, P, file_type);
}
void build_IBM_filter(const char* name, const char* ext);
void set_up_IBM_filter(int file_type);
