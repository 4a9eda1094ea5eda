// The mixer behind plat_sound.h: sounds decoded to float at load, mixed with linear
// interpolation at their own playback rate, on SDL's audio thread or on demand into the recorded
// stream.
#include "plat_sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>

#include "plat_internal.h"

namespace {

// Level, speed and place are kept per sound, so two ids mix independently even when made from the
// same data.
struct mixed_sound {
  std::vector<float> samples;  // mono, -1..1
  int rate = PLAT_MIX_RATE;
  // In hundredths of a decibel: 0 leaves the samples as decoded, and anything at or below
  // PLAT_VOLUME_MIN is silence.
  int volume = 0;
  double position = 0;  // in source samples
  bool playing = false;
  bool looping = false;
};

// A queue eaten from the front while it is mixed; unlike a mixed_sound it has no volume, no loop
// and no way to replay.
struct voice_channel {
  std::deque<float> samples;
  int rate = PLAT_MIX_RATE;
  double position = 0;  // fraction into the front sample
};

std::mutex mix_lock;  // guards everything below against the audio thread
std::map<int, mixed_sound> sounds;
voice_channel voice;
// Starts at 1 so that 0 can mean failure, and is not reset on close, so an id from before a close
// does not match a sound made after it.
int next_id = 1;
bool mixer_open = false;
bool mixer_recording = false;
SDL_AudioDeviceID device = 0;
std::string open_error;
int beep_id = 0;

// Decibels to a factor: -2000 is -20 dB and gives 10^-1 = 0.1, while -600 gives about 0.5.
float gain_of(int hundredths_db) {
  if (hundredths_db <= PLAT_VOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredths_db / 2000.0));
}

// Mixes `count` output samples into `out` (called with mix_lock held).
void mix_into(float* out, std::size_t count) {
  std::fill(out, out + count, 0.0f);
  for (auto& entry : sounds) {
    mixed_sound& s = entry.second;
    if (!s.playing || s.samples.empty()) continue;
    // Source samples consumed per output sample: a sound at half the mix rate steps by 0.5, so
    // each of its samples spans two outputs.
    const double step = static_cast<double>(s.rate) / PLAT_MIX_RATE;
    const float gain = gain_of(s.volume);
    const double length = static_cast<double>(s.samples.size());
    for (std::size_t i = 0; i < count; ++i) {
      // Wraps a loop and keeps the fraction, so the pitch stays even across the seam: with length
      // 100, position 100.5 becomes 0.5. The modulo also copes with a step longer than the whole
      // sound.
      if (s.position >= length) s.position = std::fmod(s.position, length);
      const std::size_t at = static_cast<std::size_t>(s.position);
      const float frac = static_cast<float>(s.position - static_cast<double>(at));
      const float a = s.samples[at];
      // The last sample blends into the first in a loop; in a one-shot it blends with itself,
      // which avoids reading past the end.
      const std::size_t next = at + 1 < s.samples.size() ? at + 1 : (s.looping ? 0 : at);
      out[i] += gain * (a + (s.samples[next] - a) * frac);
      s.position += step;
      // A one-shot stops at its last sample and starts from the beginning next time.
      if (!s.looping && s.position >= length) {
        s.playing = false;
        // Parking the position exactly at the end is the mark plat_sound_play looks for when it
        // decides to rewind.
        s.position = length;
        break;
      }
    }
  }
  // The voice is not interpolated: the front sample is held until the position reaches 1. At a
  // step of 0.5 each sample is heard twice; at 2 every other one is skipped. An empty queue simply
  // adds nothing.
  const double voice_step = static_cast<double>(voice.rate) / PLAT_MIX_RATE;
  for (std::size_t i = 0; i < count && !voice.samples.empty(); ++i) {
    out[i] += voice.samples.front();
    voice.position += voice_step;
    while (voice.position >= 1.0 && !voice.samples.empty()) {
      voice.samples.pop_front();
      voice.position -= 1.0;
    }
  }
}

// Several loud sounds at once are bent softly toward full scale instead of clipping.
float limited(float v) {
  // Up to 0.75 the value passes unchanged; above it tanh squeezes the excess into the remaining
  // 0.25, so 1.0 becomes about 0.94 and no sum goes beyond 1.0.
  constexpr float knee = 0.75f, room = 1.0f - knee;
  const float magnitude = std::fabs(v);
  if (magnitude <= knee) return v;
  return std::copysign(knee + room * std::tanh((magnitude - knee) / room), v);
}

// The cast cannot overflow because limited() keeps the magnitude within 1.0, hence the result
// within 32767.
void to_int16(const float* in, int16_t* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float v = limited(in[i]);
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
}

// SDL gives the length in bytes. Only the mixing holds the lock; limiting and conversion work on a
// local buffer, so callers on other threads wait less.
void SDLCALL audio_callback(void*, Uint8* stream, int len) {
  const std::size_t count = static_cast<std::size_t>(len) / sizeof(int16_t);
  std::vector<float> mixed(count);
  {
    std::lock_guard<std::mutex> hold(mix_lock);
    mix_into(mixed.data(), count);
  }
  to_int16(mixed.data(), reinterpret_cast<int16_t*>(stream), count);
}

// The program may end without closing the mixer (its display lost, say): the exit then frees the
// records above while the device's thread may still mix them. Registered once a device is open,
// after those records were made, this runs before they are destroyed: it stops the callback and
// holds the device's lock so no callback starts again.
void stop_device_at_exit() {
  if (!device) return;
  SDL_PauseAudioDevice(device, 1);
  SDL_LockAudioDevice(device);
}

// The pointer leads into the map, so mix_lock must be held from this call until the last use of
// the result.
mixed_sound* find_sound(int id) {
  auto it = sounds.find(id);
  return it == sounds.end() ? nullptr : &it->second;
}

}  // namespace

bool plat_sound_open() {
  if (mixer_open) return true;
  open_error.clear();
  if (plat_headless()) {
    mixer_open = mixer_recording = true;
    return true;
  }
  // The callable is a plain function pointer, so the lambda captures nothing and leaves its
  // results in `device` and `open_error`.
  const bool ok = plat_without_stderr([] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      open_error = std::string("no audio system: ") + SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = PLAT_MIX_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = audio_callback;
    // Allowing no changes (the last 0) makes SDL convert for the hardware itself, so the callback
    // can count on mono 16-bit samples at PLAT_MIX_RATE.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
      open_error = std::string("no audio device: ") + SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  });
  if (!ok) return false;
  mixer_open = true;
  mixer_recording = false;
  static const bool stop_registered = std::atexit(stop_device_at_exit) == 0;
  (void)stop_registered;
  // SDL opens a device paused; the callback starts running only from here.
  SDL_PauseAudioDevice(device, 0);
  return true;
}

const std::string& plat_sound_error() { return open_error; }
bool plat_sound_is_open() { return mixer_open; }
bool plat_sound_recording() { return mixer_open && mixer_recording; }

void plat_sound_close() {
  // The device is closed before mix_lock is taken: closing waits for a running callback, which
  // itself needs that lock, so the opposite order could deadlock.
  if (device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
  }
  std::lock_guard<std::mutex> hold(mix_lock);
  sounds.clear();
  voice = voice_channel{};
  beep_id = 0;
  mixer_open = mixer_recording = false;
}

int plat_sound_create(const plat_pcm_format& format, const uint8_t* data, std::size_t bytes) {
  if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16)) return 0;
  if (format.rate < PLAT_RATE_MIN || format.rate > PLAT_RATE_MAX || !data) return 0;
  // Stereo 16-bit makes 4 bytes a frame; 10 bytes then give 2 frames and the odd 2 bytes are
  // dropped.
  const std::size_t frame_bytes = static_cast<std::size_t>(format.channels * format.bits / 8);
  const std::size_t frames = bytes / frame_bytes;
  if (frames == 0) return 0;
  mixed_sound s;
  s.samples.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < format.channels; ++c) {
      const uint8_t* p = data + f * frame_bytes + static_cast<std::size_t>(c * format.bits / 8);
      // 8-bit samples are unsigned around 128 (0 becomes -1, 128 becomes 0); 16-bit ones are
      // signed, low byte first.
      if (format.bits == 8)
        sum += (static_cast<float>(p[0]) - 128.0f) / 128.0f;
      else
        sum += static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8))) / 32768.0f;
    }
    // Averaging rather than adding the channels keeps the mono sample within -1..1.
    s.samples[f] = sum / static_cast<float>(format.channels);
  }
  s.rate = format.rate;
  std::lock_guard<std::mutex> hold(mix_lock);
  const int id = next_id++;
  sounds[id] = std::move(s);
  return id;
}

bool plat_sound_play(int id, bool loop) {
  std::lock_guard<std::mutex> hold(mix_lock);
  mixed_sound* s = find_sound(id);
  if (!s) return false;
  // Only a sound that ran to its end rewinds. One stopped midway resumes where it was, and one
  // already playing just takes the new loop setting.
  if (!s->playing && s->position >= static_cast<double>(s->samples.size())) s->position = 0;
  s->playing = true;
  s->looping = loop;
  return true;
}

bool plat_sound_stop(int id) {
  std::lock_guard<std::mutex> hold(mix_lock);
  mixed_sound* s = find_sound(id);
  if (!s) return false;
  s->playing = false;
  return true;
}

bool plat_sound_set_volume(int id, int hundredths_db) {
  if (hundredths_db < PLAT_VOLUME_MIN || hundredths_db > 0) return false;
  std::lock_guard<std::mutex> hold(mix_lock);
  mixed_sound* s = find_sound(id);
  if (!s) return false;
  s->volume = hundredths_db;
  return true;
}

// The position counts source samples, so a change of rate in mid-play needs no adjustment and
// causes no jump.
bool plat_sound_set_rate(int id, int samples_per_second) {
  if (samples_per_second < PLAT_RATE_MIN || samples_per_second > PLAT_RATE_MAX) return false;
  std::lock_guard<std::mutex> hold(mix_lock);
  mixed_sound* s = find_sound(id);
  if (!s) return false;
  s->rate = samples_per_second;
  return true;
}

bool plat_sound_playing(int id) {
  std::lock_guard<std::mutex> hold(mix_lock);
  const mixed_sound* s = find_sound(id);
  return s && s->playing;
}

int plat_sound_volume(int id) {
  std::lock_guard<std::mutex> hold(mix_lock);
  const mixed_sound* s = find_sound(id);
  return s ? s->volume : PLAT_VOLUME_MIN;
}

int plat_sound_rate(int id) {
  std::lock_guard<std::mutex> hold(mix_lock);
  const mixed_sound* s = find_sound(id);
  return s ? s->rate : 0;
}

void plat_sound_queue_voice(const int16_t* samples, std::size_t count, int rate) {
  if (!samples || count == 0 || rate < PLAT_RATE_MIN || rate > PLAT_RATE_MAX) return;
  std::lock_guard<std::mutex> hold(mix_lock);
  if (!mixer_open) return;
  // One rate serves the whole queue: samples still waiting from earlier calls are also played at
  // the new one.
  voice.rate = rate;
  for (std::size_t i = 0; i < count; ++i) voice.samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
}

// Counted in samples at the voice's own rate, not in output samples.
std::size_t plat_sound_voice_pending() {
  std::lock_guard<std::mutex> hold(mix_lock);
  return voice.samples.size();
}

void plat_sound_beep() {
  static bool no_device = false;  // a machine without sound is asked once
  if (!mixer_open) {
    if (no_device || plat_headless()) return;
    if (!plat_sound_open()) {
      no_device = true;
      return;
    }
  }
  if (!beep_id) {
    const int samples = PLAT_MIX_RATE / 8;
    std::vector<uint8_t> tone(static_cast<std::size_t>(samples) * 2);
    for (int i = 0; i < samples; ++i) {
      // Ramps over the first and last 200 samples (i = 100 gives 0.5), so the tone does not click
      // at its edges.
      const double fade = std::min(1.0, std::min(i, samples - i) / 200.0);
      const auto v = static_cast<int16_t>(5000.0 * fade * std::sin(2.0 * M_PI * 880.0 * i / PLAT_MIX_RATE));
      tone[2 * i] = static_cast<uint8_t>(v & 0xff);
      tone[2 * i + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    beep_id = plat_sound_create(plat_pcm_format{}, tone.data(), tone.size());
  }
  // A beep already sounding is not started again, so many boxes at once give one tone.
  if (!plat_sound_playing(beep_id)) plat_sound_play(beep_id, false);
}

// In recording mode time advances only here: each call moves every playing sound on by `count`
// output samples. Otherwise the result is `count` zeros.
std::vector<int16_t> plat_sound_pull(std::size_t count) {
  std::vector<int16_t> out(count, 0);
  if (!plat_sound_recording()) return out;
  std::vector<float> mixed(count);
  {
    std::lock_guard<std::mutex> hold(mix_lock);
    mix_into(mixed.data(), count);
  }
  to_int16(mixed.data(), out.data(), count);
  return out;
}

// Swaps the process's descriptor 2, so whatever other threads print meanwhile is lost too. The
// flushes keep earlier text on the real stream and the work's own text off it.
bool plat_without_stderr(bool (*work)()) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int sink = open("/dev/null", O_WRONLY);
  // Without a saved copy the stream could not be restored, so if either descriptor is missing the
  // work runs with its messages visible.
  if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
  if (sink >= 0) close(sink);
  const bool result = work();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  return result;
}
