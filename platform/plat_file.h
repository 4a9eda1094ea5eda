// File services for safe saving: exclusive creation, flushing to the disk, following links.
#pragma once
#include <string>

// Creates `path` as a new empty file readable and writable by its owner (and as the umask lets
// others). False when anything already stands at `path` or the file cannot be created.
bool plat_create_exclusive(const std::string& path);
// Flushes the data of the file at `path` to the disk. False when it cannot be opened or flushed.
bool plat_sync_file(const std::string& path);
// Flushes the folder's entries (a rename inside it) to the disk. False when that fails.
bool plat_sync_folder(const std::string& folder);
// The path `path` finally names after following every symbolic link of its last component
// (relative links are taken from the link's folder); `path` itself when it is no link. A chain
// of more than 40 links, or a loop, gives an empty string.
std::string plat_resolve_links(const std::string& path);
