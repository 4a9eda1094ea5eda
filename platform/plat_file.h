// File services for safe saving: exclusive creation, flushing to the disk, following links.
#pragma once
#include <cstddef>
#include <string>
#include <system_error>

// The longest path, terminator included, that the system takes in one call: a longer one can be
// neither opened, made nor looked at.
inline constexpr std::size_t PLAT_PATH_CAP = 4096;
// Why the system cannot take `path` at all (it is longer than PLAT_PATH_CAP - 1 bytes), in plain
// words naming its length; "" when it can.
std::string plat_path_too_long(const std::string& path);
// The longest name, in bytes, of an entry of `folder` on its file system.
std::size_t plat_name_max(const std::string& folder);

// Creates `path` as a new empty file readable and writable by its owner (and as the umask lets
// others). False when anything already stands at `path` or the file cannot be created; `why`,
// when given, then receives the system's error.
bool plat_create_exclusive(const std::string& path, std::error_code* why = nullptr);
// Flushes the data of the file at `path` to the disk. False when it cannot be opened or flushed;
// `why`, when given, then receives the system's error.
bool plat_sync_file(const std::string& path, std::error_code* why = nullptr);
// Flushes the folder's entries (a rename inside it) to the disk. False when that fails.
bool plat_sync_folder(const std::string& folder);
// The path `path` finally names after following every symbolic link of its last component
// (relative links are taken from the link's folder); `path` itself when it is no link. A chain
// of more than 40 links, or a loop, gives an empty string.
std::string plat_resolve_links(const std::string& path);

// Opens the log at `path` for this program and holds it (an advisory shared lock) until the next
// call or the process's end; the caller then writes it opened for appending, so each write lands
// at its end whoever else writes it. A log no other running program holds starts empty; one that
// another holds keeps every line, this program's following. False when the file cannot be opened;
// `why`, when given, then receives the system's error.
bool plat_claim_log(const std::string& path, std::error_code* why = nullptr);
