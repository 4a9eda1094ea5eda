// System services: start-up of the layer, time, folders and data-file lookup.
#pragma once
#include <cstdint>
#include <string>

// Starts the layer: video (or the dummy driver when headless), events, text fonts.
// Returns false when the window system cannot be started.
bool plat_init(bool headless);
// True after plat_set_headless(true) or when SDL runs on its dummy video driver.
bool plat_headless();
// Makes the next plat_init headless whatever the caller asks (tests, tools).
void plat_set_headless(bool on);
// Shuts the layer down; safe to call twice.
void plat_quit();
// Opens the null device on any standard stream the program was started without, so a file opened
// later (the log) does not take its number and receive what is written to that stream.
void plat_keep_standard_streams();

// Milliseconds from a monotonic clock (never CPU time).
uint32_t plat_ticks_ms();
// Waits the given milliseconds while still presenting the screen and taking input.
void plat_delay_ms(uint32_t ms);

// Folder of the running executable, ending in '/'. Empty when the system cannot name it, its path
// being longer than the system takes; `why`, when given, then receives that reason in plain words.
std::string plat_program_folder(std::string* why = nullptr);
// Tests and tools: the program folder the suite's files are read from, in place of the executable's.
void plat_set_program_folder(const std::string& folder);
// Per-user configuration folder ending in '/', created when missing ($XDG_CONFIG_HOME/quorvane
// or ~/.config/quorvane); plat_set_config_folder overrides it (tests).
std::string plat_config_folder();
void plat_set_config_folder(const std::string& folder);

// The path of an existing file or folder whose components match `path` whatever their letter
// case; `path` itself when it exists as given or when nothing matches. Backslashes, which names
// written by the suite on other systems may carry, are taken as separators when needed.
std::string plat_find_path(const std::string& path);
// The platform's folder separator.
inline constexpr char plat_separator = '/';
