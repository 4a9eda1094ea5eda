#include "plat_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

static_assert(PLAT_PATH_CAP == PATH_MAX, "a path as the system takes it");

std::string plat_path_too_long(const std::string& path) {
  if (path.size() < PLAT_PATH_CAP) return "";
  return "its path is " + std::to_string(path.size()) + " bytes long, and the system takes paths of at most " +
         std::to_string(PLAT_PATH_CAP - 1) + " bytes";
}

std::size_t plat_name_max(const std::string& folder) {
  const long most = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
}

namespace {

void note_error(std::error_code* why) {
  if (why) *why = std::error_code(errno, std::generic_category());
}

bool sync_path(const char* path, int flags, std::error_code* why) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) {
    note_error(why);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) note_error(why);
  if (::close(fd) != 0) {
    if (ok) note_error(why);
    ok = false;
  }
  return ok;
}

}  // namespace

bool plat_create_exclusive(const std::string& path, std::error_code* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    note_error(why);
    return false;
  }
  if (::close(fd) == 0) return true;
  note_error(why);
  return false;
}

bool plat_sync_file(const std::string& path, std::error_code* why) { return sync_path(path.c_str(), 0, why); }

bool plat_sync_folder(const std::string& folder) {
  return sync_path(folder.empty() ? "." : folder.c_str(), O_DIRECTORY, nullptr);
}

std::string plat_resolve_links(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path current(path);
  for (int hops = 0; hops <= 40; hops++) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) return current.string();
    fs::path next = fs::read_symlink(current, ec);
    if (ec) return std::string();
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return std::string();
}

namespace {
// The log this program holds; its lock goes with it when closed.
int claimed_log_fd = -1;
}  // namespace

bool plat_claim_log(const std::string& path, std::error_code* why) {
  if (claimed_log_fd >= 0) ::close(claimed_log_fd);
  claimed_log_fd = -1;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    note_error(why);
    return false;
  }
  // Alone on it, this program starts the log afresh. Another program's shared hold refuses the
  // exclusive one: the log it writes is kept whole.
  const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // A log that cannot be emptied is written on at its end all the same.
  const bool emptied = alone && ::ftruncate(fd, 0) == 0;
  static_cast<void>(emptied);
  // Shared from here on, so the next program to start keeps this one's lines. Where the file
  // system takes no locks the log is still appended to.
  (void)::flock(fd, LOCK_SH);
  claimed_log_fd = fd;
  return true;
}
