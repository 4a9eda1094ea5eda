// The sound mixer: a bank of sampled sounds played on the audio device, each once or looping,
// with its own volume and playback rate. Headless (tests, tools) the mixer has no device and runs
// into a recorded stream that the caller pulls; that is also what a run without sound gets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Samples per second of the mixed output.
inline constexpr int PLAT_MIX_RATE = 22050;
// Volumes are hundredths of a decibel: 0 full, PLAT_VOLUME_MIN and below silent.
inline constexpr int PLAT_VOLUME_MIN = -10000;
// Playback rates the mixer accepts (source samples per second).
inline constexpr int PLAT_RATE_MIN = 100, PLAT_RATE_MAX = 100000;

// Opens the default audio device quietly (the audio libraries' own complaints are kept off the
// terminal); headless it opens the recorded stream instead. False when no device could be opened.
bool plat_sound_open();
// Why the last plat_sound_open failed, one line.
const std::string& plat_sound_error();
// True while the mixer runs (on a device or into the recorded stream).
bool plat_sound_is_open();
// True when the mixer runs into the recorded stream rather than a device.
bool plat_sound_recording();
// Stops mixing and forgets every sound; safe to call twice.
void plat_sound_close();

// Linear PCM as a sound file carries it: 1 or 2 channels of 8-bit unsigned or 16-bit signed
// little-endian samples at `rate` per second.
struct plat_pcm_format {
  int channels = 1;
  int bits = 16;
  int rate = PLAT_MIX_RATE;
};
// Copies `bytes` of samples into a new sound, stopped at position 0, full volume, playing at its
// own rate. Returns its id (> 0), or 0 for an unusable format or an empty block.
int plat_sound_create(const plat_pcm_format& format, const uint8_t* data, std::size_t bytes);
// Plays from the current position; a sound that ran to its end starts again from the beginning.
// A playing sound keeps playing (its loop flag changes). False for an unknown id.
bool plat_sound_play(int id, bool loop);
// Stops and keeps the position. False for an unknown id.
bool plat_sound_stop(int id);
// Volume in hundredths of a decibel, PLAT_VOLUME_MIN..0. False for an unknown id or a value outside.
bool plat_sound_set_volume(int id, int hundredths_db);
// Playback rate in source samples per second, PLAT_RATE_MIN..PLAT_RATE_MAX. False likewise.
bool plat_sound_set_rate(int id, int samples_per_second);
bool plat_sound_playing(int id);
int plat_sound_volume(int id);
int plat_sound_rate(int id);

// Queues mono 16-bit samples at `rate` onto the voice channel, which plays them in order after
// whatever it already holds (speech uses it).
void plat_sound_queue_voice(const int16_t* samples, std::size_t count, int rate);
// Samples still waiting on the voice channel.
std::size_t plat_sound_voice_pending();

// A short soft tone, the default message sound; opens the mixer when it is not open.
void plat_sound_beep();

// Recorded stream only: mixes the next `count` output samples (mono, PLAT_MIX_RATE) and returns them.
std::vector<int16_t> plat_sound_pull(std::size_t count);
