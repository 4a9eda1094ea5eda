#include "plat_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

bool plat_create_exclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

namespace {

bool sync_path(const char* path, int flags) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool plat_sync_file(const std::string& path) { return sync_path(path.c_str(), 0); }

bool plat_sync_folder(const std::string& folder) { return sync_path(folder.empty() ? "." : folder.c_str(), O_DIRECTORY); }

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
