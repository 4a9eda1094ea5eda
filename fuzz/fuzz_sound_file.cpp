// Fuzzes the simulator's sound-file reader: whatever the bytes, a file is refused with one of its
// messages or read into a sound that the mixer takes and plays (the loader ends the program when
// the mixer refuses what the reader passed).
#include <cstddef>
#include <cstdint>
#include <string>

#include "plat_sound.h"
#include "plat_sys.h"
#include "sound.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    plat_set_headless(true);
    return app_path_own_folder() && plat_sound_open();
  }();
  if (!started) return 0;
  static const std::string path = std::string(app_path) + "fuzz-sound.wav";
  if (!write_input(path, data, size)) return 0;

  wave_sound sound;
  if (read_wave_file(path, &sound)) return 0;
  plat_pcm_format format;
  format.channels = sound.channels;
  format.bits = sound.bits;
  format.rate = sound.rate;
  const int id = plat_sound_create(format, sound.data.data(), sound.data.size());
  if (!id) __builtin_trap();
  plat_sound_play(id, false);
  plat_sound_pull(512);
  // A fresh bank for the next input.
  plat_sound_close();
  plat_sound_open();
  return 0;
}
