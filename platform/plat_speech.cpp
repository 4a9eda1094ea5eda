// Speech on espeak-ng in its synchronous mode, run on a worker thread of the layer so that the
// caller never waits; the samples go to the mixer's voice channel, not to espeak's own output.
#include "plat_speech.h"

#include <espeak-ng/speak_lib.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "plat_internal.h"
#include "plat_sound.h"

namespace {

constexpr std::size_t QUEUE_MAX = 32;

// Kept for the life of the process: the worker may still wait on them while the program exits.
struct speech_state {
  std::mutex synth_lock;  // espeak is used by one thread at a time
  int synth_rate = 0;     // 0 until espeak started
  bool synth_failed = false;
  std::vector<int16_t>* render_target = nullptr;  // where the callback puts samples; null: the mixer

  std::mutex queue_lock;
  std::condition_variable queue_changed;
  std::deque<std::string> queue;
  int busy = 0;  // texts taken off the queue and not yet finished
  bool open = false;
  bool worker_started = false;
};
speech_state& state() {
  static speech_state* s = new speech_state;
  return *s;
}

int synth_callback(short* wav, int count, espeak_EVENT*) {
  speech_state& s = state();
  if (!wav || count <= 0) return 0;
  if (s.render_target)
    s.render_target->insert(s.render_target->end(), wav, wav + count);
  else
    plat_sound_queue_voice(wav, static_cast<std::size_t>(count), s.synth_rate);
  return 0;
}

// Starts espeak once (synth_lock held). The data folder may be missing: espeak is then told not
// to end the program, and speech is simply unavailable.
bool start_synth() {
  speech_state& s = state();
  if (s.synth_rate > 0) return true;
  if (s.synth_failed) return false;
  static int rate = 0;
  plat_without_stderr([] {
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    return rate > 0;
  });
  if (rate <= 0) {
    s.synth_failed = true;
    return false;
  }
  s.synth_rate = rate;
  espeak_SetSynthCallback(synth_callback);
  return true;
}

bool choose_voice(const plat_voice_wish& wish) {
  espeak_VOICE spec;
  std::memset(&spec, 0, sizeof spec);
  spec.languages = wish.language;
  spec.gender = wish.female ? 2 : 1;
  spec.age = static_cast<unsigned char>(wish.age > 0 && wish.age < 256 ? wish.age : 0);
  if (espeak_SetVoiceByProperties(&spec) == EE_OK) return true;
  spec.gender = 0;
  return espeak_SetVoiceByProperties(&spec) == EE_OK;
}

// Speaks `text` into `target`, or to the mixer when it is null (synth_lock held).
espeak_ERROR synth(const std::string& text, std::vector<int16_t>* target) {
  speech_state& s = state();
  s.render_target = target;
  const espeak_ERROR result =
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
  s.render_target = nullptr;
  return result;
}

void speak_now(const std::string& text) {
  std::lock_guard<std::mutex> hold(state().synth_lock);
  synth(text, nullptr);
}

void worker() {
  speech_state& s = state();
  std::unique_lock<std::mutex> lock(s.queue_lock);
  for (;;) {
    s.queue_changed.wait(lock, [&] { return !s.queue.empty(); });
    std::string text = std::move(s.queue.front());
    s.queue.pop_front();
    s.busy++;
    lock.unlock();
    speak_now(text);
    lock.lock();
    s.busy--;
    s.queue_changed.notify_all();
  }
}

}  // namespace

bool plat_speech_open(const plat_voice_wish& wish) {
  speech_state& s = state();
  // Speech that nobody could hear is no speech.
  if (!plat_sound_is_open()) return false;
  {
    std::lock_guard<std::mutex> hold(s.synth_lock);
    if (!start_synth() || !choose_voice(wish)) return false;
  }
  std::lock_guard<std::mutex> hold(s.queue_lock);
  if (!s.worker_started) {
    std::thread(worker).detach();
    s.worker_started = true;
  }
  s.open = true;
  return true;
}

bool plat_speech_ok() {
  speech_state& s = state();
  std::lock_guard<std::mutex> hold(s.queue_lock);
  return s.open;
}

bool plat_speech_say(const char* text) {
  speech_state& s = state();
  if (!text || !text[0]) return false;
  std::lock_guard<std::mutex> hold(s.queue_lock);
  if (!s.open || s.queue.size() >= QUEUE_MAX) return false;
  s.queue.emplace_back(text);
  s.queue_changed.notify_all();
  return true;
}

void plat_speech_wait() {
  speech_state& s = state();
  std::unique_lock<std::mutex> lock(s.queue_lock);
  s.queue_changed.wait(lock, [&] { return s.queue.empty() && s.busy == 0; });
}

void plat_speech_close() {
  speech_state& s = state();
  std::unique_lock<std::mutex> lock(s.queue_lock);
  s.queue.clear();
  s.open = false;
  s.queue_changed.wait(lock, [&] { return s.busy == 0; });
}

int plat_speech_render(const plat_voice_wish& wish, const char* text, std::vector<int16_t>& samples) {
  speech_state& s = state();
  std::lock_guard<std::mutex> hold(s.synth_lock);
  if (!text || !start_synth() || !choose_voice(wish)) return 0;
  return synth(text, &samples) == EE_OK ? s.synth_rate : 0;
}
