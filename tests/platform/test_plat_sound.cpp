// The sound mixer's recorded stream and speech into it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "plat_sound.h"
#include "plat_speech.h"
#include "plat_sys.h"

namespace {

// A mono 16-bit sine of `cycles` whole periods in `frames` samples, as a sound file holds it.
std::vector<uint8_t> sine_bytes(int frames, int cycles, double amplitude) {
  std::vector<uint8_t> bytes(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * cycles * i / frames)));
    bytes[2 * i] = static_cast<uint8_t>(v & 0xff);
    bytes[2 * i + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
  }
  return bytes;
}

int zero_crossings(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

class Mixer : public testing::Test {
 protected:
  void SetUp() override {
    plat_set_headless(true);
    ASSERT_TRUE(plat_sound_open());
    ASSERT_TRUE(plat_sound_recording());
  }
  void TearDown() override {
    plat_sound_close();
    plat_set_headless(false);
  }
  int looped_sine() {
    const std::vector<uint8_t> bytes = sine_bytes(2205, 20, 0.5);  // 200 Hz at 22050
    return plat_sound_create(plat_pcm_format{}, bytes.data(), bytes.size());
  }
};

TEST_F(Mixer, SilentUntilSomethingPlays) {
  EXPECT_EQ(peak(plat_sound_pull(1000)), 0);
  const int id = looped_sine();
  ASSERT_GT(id, 0);
  EXPECT_EQ(peak(plat_sound_pull(1000)), 0);
}

TEST_F(Mixer, DoubleRateGivesTwiceTheZeroCrossings) {
  const int id = looped_sine();
  ASSERT_TRUE(plat_sound_play(id, true));
  const int at_own_rate = zero_crossings(plat_sound_pull(PLAT_MIX_RATE));
  ASSERT_TRUE(plat_sound_set_rate(id, 2 * PLAT_MIX_RATE));
  const int at_double_rate = zero_crossings(plat_sound_pull(PLAT_MIX_RATE));
  EXPECT_NEAR(at_own_rate, 400, 2);
  EXPECT_NEAR(at_double_rate, 2 * at_own_rate, 2);
}

TEST_F(Mixer, MinusSixDecibelsHalvesTheAmplitude) {
  const int id = looped_sine();
  ASSERT_TRUE(plat_sound_play(id, true));
  const int full = peak(plat_sound_pull(4410));
  ASSERT_TRUE(plat_sound_set_volume(id, -600));
  const int halved = peak(plat_sound_pull(4410));
  EXPECT_NEAR(full, 0.5 * 32767, 40);
  EXPECT_NEAR(static_cast<double>(halved) / full, std::pow(10.0, -0.3), 0.005);
}

TEST_F(Mixer, OneShotEndsAndStartsAgainFromTheBeginning) {
  const std::vector<uint8_t> bytes = sine_bytes(1000, 10, 0.5);
  const int id = plat_sound_create(plat_pcm_format{}, bytes.data(), bytes.size());
  ASSERT_TRUE(plat_sound_play(id, false));
  EXPECT_GT(peak(plat_sound_pull(1000)), 0);
  EXPECT_FALSE(plat_sound_playing(id));
  EXPECT_EQ(peak(plat_sound_pull(500)), 0);
  ASSERT_TRUE(plat_sound_play(id, false));
  EXPECT_TRUE(plat_sound_playing(id));
  EXPECT_GT(peak(plat_sound_pull(500)), 0);
}

TEST_F(Mixer, StopKeepsThePosition) {
  const std::vector<uint8_t> bytes = sine_bytes(1000, 10, 0.5);
  const int id = plat_sound_create(plat_pcm_format{}, bytes.data(), bytes.size());
  ASSERT_TRUE(plat_sound_play(id, false));
  plat_sound_pull(600);
  ASSERT_TRUE(plat_sound_stop(id));
  EXPECT_EQ(peak(plat_sound_pull(300)), 0);
  ASSERT_TRUE(plat_sound_play(id, false));
  plat_sound_pull(400);
  EXPECT_FALSE(plat_sound_playing(id)) << "the rest was 400 samples";
}

TEST_F(Mixer, RefusesWhatItCannotPlay) {
  const std::vector<uint8_t> bytes = sine_bytes(100, 1, 0.5);
  plat_pcm_format odd;
  odd.bits = 24;
  EXPECT_EQ(plat_sound_create(odd, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(plat_sound_create(plat_pcm_format{}, bytes.data(), 1), 0);
  const int id = plat_sound_create(plat_pcm_format{}, bytes.data(), bytes.size());
  EXPECT_FALSE(plat_sound_set_volume(id, 1));
  EXPECT_FALSE(plat_sound_set_volume(id, PLAT_VOLUME_MIN - 1));
  EXPECT_FALSE(plat_sound_set_rate(id, PLAT_RATE_MIN - 1));
  EXPECT_FALSE(plat_sound_set_rate(id, PLAT_RATE_MAX + 1));
  EXPECT_FALSE(plat_sound_play(id + 100, false));
  EXPECT_TRUE(plat_sound_set_rate(id, PLAT_RATE_MAX));
}

TEST_F(Mixer, EightBitStereoIsMixedToMono) {
  plat_pcm_format format;
  format.channels = 2;
  format.bits = 8;
  // Left at +0.5, right at -0.5: the mix is silence; both at +0.5 is half scale.
  std::vector<uint8_t> cancel = {192, 64, 192, 64, 192, 64, 192, 64};
  std::vector<uint8_t> same = {192, 192, 192, 192, 192, 192, 192, 192};
  const int a = plat_sound_create(format, cancel.data(), cancel.size());
  const int b = plat_sound_create(format, same.data(), same.size());
  plat_sound_play(a, true);
  EXPECT_EQ(peak(plat_sound_pull(100)), 0);
  plat_sound_stop(a);
  plat_sound_play(b, true);
  EXPECT_NEAR(peak(plat_sound_pull(100)), 16384, 2);
}

TEST_F(Mixer, SpeechReachesTheRecordedStream) {
  plat_voice_wish wish;
  ASSERT_TRUE(plat_speech_open(wish));
  EXPECT_TRUE(plat_speech_ok());
  ASSERT_TRUE(plat_speech_say("cleared for take off"));
  plat_speech_wait();
  const size_t pending = plat_sound_voice_pending();
  ASSERT_GT(pending, static_cast<size_t>(PLAT_MIX_RATE / 4));
  EXPECT_GT(peak(plat_sound_pull(pending)), 1000);
  EXPECT_EQ(plat_sound_voice_pending(), 0u);
  plat_speech_close();
  EXPECT_FALSE(plat_speech_say("anything"));
}

TEST(Speech, NeedsTheMixer) {
  plat_sound_close();
  plat_voice_wish wish;
  EXPECT_FALSE(plat_speech_open(wish));
}

TEST(Speech, RendersForTools) {
  plat_voice_wish wish;
  wish.female = false;
  std::vector<int16_t> samples;
  const int rate = plat_speech_render(wish, "pull up", samples);
  ASSERT_GT(rate, 0);
  EXPECT_GT(samples.size(), static_cast<size_t>(rate / 5));
  EXPECT_GT(peak(samples), 1000);
}

// Made before every other object of the program, so it is destroyed after all of them: armed, it
// holds the exit open once the mixer's own records are gone, long enough for the audio thread to
// mix again and for a sanitizer to report what it touched.
struct exit_hold {
  bool armed = false;
  ~exit_hold() {
    if (armed) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  }
};
__attribute__((init_priority(101))) exit_hold hold_after_destructors;

// The program ends (its windows lost, say) while the audio device still mixes: the device must
// not mix from the sounds the exit has freed.
TEST(MixerAtExit, EndingWhileTheDeviceMixesIsClean) {
  // The child's sanitizer report, unsymbolised, is written well within the hold.
  const char* old = std::getenv("ASAN_OPTIONS");
  const std::string saved = old ? old : "";
  setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "symbolize=0").c_str(), 1);
  EXPECT_EXIT(
      {
        // Off the dummy video driver the mixer opens a device; the dummy audio driver calls it
        // from its own thread.
        unsetenv("SDL_VIDEODRIVER");
        plat_set_headless(false);
        if (!plat_sound_open() || plat_sound_recording()) std::_Exit(2);
        const std::vector<uint8_t> bytes = sine_bytes(2205, 20, 0.5);
        for (int k = 0; k < 4; k++)
          plat_sound_play(plat_sound_create(plat_pcm_format{}, bytes.data(), bytes.size()), true);
        // The device is mixing once it takes from the voice queue.
        const std::vector<int16_t> voice(PLAT_MIX_RATE, 1000);
        plat_sound_queue_voice(voice.data(), voice.size(), PLAT_MIX_RATE);
        while (plat_sound_voice_pending() == voice.size()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        hold_after_destructors.armed = true;
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  if (old)
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
}

}  // namespace
