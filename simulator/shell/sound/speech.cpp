// Speech output of air-traffic control.
#include "speech.h"

#include <cstring>

#include "HL_MNW.h"
#include "atc.h"
#include "msc.h"
#include "plat_speech.h"

int initspeechsynth() {
  // The voice wanted: American English, a woman of about thirty, in a business-like manner.
  plat_voice_wish wish;
  wish.language = "en-us";
  wish.female = true;
  wish.age = 30;
  return plat_speech_open(wish) ? 1 : 0;
}

void speakstring(const char* cs) {
  if (!cs) return;
  // The message is cut in the record, never in the caller's text, and may be the message itself.
  const std::size_t length = strnlen(cs, ATC_TEXT_LEN - 1);
  std::memmove(atc.message, cs, length);
  atc.message[length] = 0;
  if (atc.text_on) atc.msg_until = msc.time_total + 0.1f * static_cast<float>(length);
  if (msc.speech_ok && atc.voice_on && !plat_speech_say(atc.message))
    MACIBM_alert("Can't speak ATC command!", "", "", "", 0);
}

void get_phonetic(char w, char* phonetic) {
  static const char* const digits[10] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "niner"};
  static const char* const letters[26] = {"alpha",  "bravo",   "charlie", "delta",  "echo",   "foxtrot", "golf",
                                          "hotel",  "india",   "juliet",  "kilo",   "lima",   "mike",    "november",
                                          "oscar",  "papa",    "quebec",  "romeo",  "sierra", "tango",   "uniform",
                                          "victor", "whiskey", "x ray",   "yankee", "zooloo"};
  phonetic[0] = 0;
  if (w >= '0' && w <= '9') std::strcpy(phonetic, digits[w - '0']);
  if (w >= 'A' && w <= 'Z') std::strcpy(phonetic, letters[w - 'A']);
}
