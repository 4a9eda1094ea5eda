// Speech: texts spoken by the espeak-ng synthesiser into the sound mixer's voice channel,
// asynchronously and in the order given. Without the synthesiser or without the mixer there is
// no speech, and the caller shows its texts only.
#pragma once
#include <cstdint>
#include <vector>

// The voice asked for; the synthesiser takes the installed voice nearest to it.
struct plat_voice_wish {
  const char* language = "en-us";
  bool female = true;
  int age = 30;
};
// Starts the synthesiser with the voice nearest `wish`, speaking into the mixer. False when the
// synthesiser, the voice or the mixer (plat_sound_open) is not there.
bool plat_speech_open(const plat_voice_wish& wish);
// True between a successful plat_speech_open and plat_speech_close.
bool plat_speech_ok();
// Queues `text` behind whatever is still being spoken and returns at once. False when speech is
// not open or the text is refused (empty, or the queue is full).
bool plat_speech_say(const char* text);
// Waits until every queued text has been synthesised into the mixer (tests; never the frame loop).
void plat_speech_wait();
// Drops what is queued and stops speaking.
void plat_speech_close();

// Synthesises `text` at once into mono 16-bit samples (build-time tools; needs no mixer).
// Returns the sample rate, or 0 when the synthesiser or the voice is not there.
int plat_speech_render(const plat_voice_wish& wish, const char* text, std::vector<int16_t>& samples);
