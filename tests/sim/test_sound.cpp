// The sound bank: the sound-file loader, the volume and rate rules, the engine loop's choice and
// speech of the ATC message into the recorded stream, and the loops across a change of aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HL_TYPES.h"
#include "atc.h"
#include "menus.h"
#include "msc.h"
#include "plat_box.h"
#include "plat_sound.h"
#include "plat_speech.h"
#include "plat_sys.h"
#include "prefs.h"
#include "sound.h"
#include "speech.h"
#include "test_pilot.h"
#include "test_support.h"

namespace {

// Writes the number low byte first, as RIFF files store their sizes: 0x10000 becomes the bytes 00
// 00 01 00. The zero bytes are appended one by one, so they stay in the string instead of ending
// it.
std::string le32(uint32_t v) {
  std::string s;
  for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xff);
  return s;
}
// The braces build the string from the two characters themselves, so a zero byte is kept: le16(1)
// is two bytes, 01 00.
std::string le16(int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }

// The size field counts the body alone, neither the eight bytes before it nor any padding. A body
// of odd length gets no pad byte here; a caller that needs one appends it.
std::string chunk(const std::string& id, const std::string& body) {
  return id + le32(static_cast<uint32_t>(body.size())) + body;
}
// Sixteen bytes, the plain PCM layout. One channel of 16 bits at 22050 Hz gives 44100 bytes a
// second and 2 bytes a frame; the 4-bit case gives 11025 and, by integer division, 0.
std::string fmt_body(int tag, int channels, int rate, int bits) {
  return le16(tag) + le16(channels) + le32(static_cast<uint32_t>(rate)) +
         le32(static_cast<uint32_t>(rate * channels * bits / 8)) + le16(channels * bits / 8) + le16(bits);
}
// The RIFF size counts the four letters of WAVE and the chunks, not the eight bytes in front:
// PCM16 with SAMPLES is 24 + 408 bytes, so 436 is written.
std::string riff(const std::string& chunks) {
  return "RIFF" + le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}
const std::string PCM16 = chunk("fmt ", fmt_body(1, 1, 22050, 16));
// 400 bytes are 200 frames both as 16-bit mono and as 8-bit stereo, so one chunk serves both files
// that load.
const std::string SAMPLES = chunk("data", std::string(400, '\x10'));

// One file and the answer expected for it. The name is also the file's name and the end of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct wave_case {
  const char* name;
  std::string file;
  const char* message;  // null: loads
};

class WaveLoader : public testing::TestWithParam<wave_case> {};

TEST_P(WaveLoader, EachDamageHasItsMessage) {
  const wave_case& c = GetParam();
  const std::string folder = scratch_folder("waves");
  const std::string path = folder + c.name + ".wav";
  // Empty contents mean that no file is written, which gives the "missing" case a path with
  // nothing to open.
  if (!c.file.empty()) write_file(path, c.file);
  wave_sound sound;
  const char* message = read_wave_file(path, &sound);
  if (!c.message) {
    EXPECT_EQ(message, nullptr) << message;
    EXPECT_FALSE(sound.data.empty());
  } else {
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, c.message);
  }
}

// The pad byte after the three-byte LIST body puts the next chunk on an even offset, and the
// loader has to skip it to find the format. fmt_past_end promises 40 bytes and holds 16, while
// huge_fmt promises 65536 and is refused for its size, as giant_data is. half_a_sample has one
// byte where a frame takes two, so no whole sample is left. data_before_fmt shows that the data is
// looked for after the format. Messages are compared letter for letter.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveLoader,
    testing::Values(
        wave_case{"mono16", riff(PCM16 + SAMPLES), nullptr},
        wave_case{"stereo8_with_list",
                  riff(chunk("LIST", "abc") + std::string(1, '\0') + chunk("fmt ", fmt_body(1, 2, 11025, 8)) + SAMPLES),
                  nullptr},
        wave_case{"missing", "", "Failed to open sound file:"},
        wave_case{"not_riff", "RIFX" + le32(4) + "WAVE", "This is not a WAVE file."},
        wave_case{"avi", "RIFF" + le32(4) + "AVI ", "This is not a WAVE file."},
        wave_case{"no_fmt", riff(SAMPLES), "WAVE file is corrupted."},
        wave_case{"short_fmt", riff(chunk("fmt ", fmt_body(1, 1, 22050, 16).substr(0, 12)) + SAMPLES),
                  "Failed to read format chunk opening sound."},
        wave_case{"fmt_past_end", riff("fmt " + le32(40) + fmt_body(1, 1, 22050, 16)),
                  "Failed to read format chunk opening sound."},
        wave_case{"huge_fmt", riff("fmt " + le32(0x10000) + fmt_body(1, 1, 22050, 16)), "Out of memory opening sound."},
        wave_case{"float", riff(chunk("fmt ", fmt_body(3, 1, 22050, 32)) + SAMPLES),
                  "The sound file is not a PCM file."},
        wave_case{"adpcm", riff(chunk("fmt ", fmt_body(2, 1, 22050, 4)) + SAMPLES),
                  "The sound file is not a PCM file."},
        wave_case{"five_channels", riff(chunk("fmt ", fmt_body(1, 5, 22050, 16)) + SAMPLES), "WAVE file is corrupted."},
        wave_case{"no_data", riff(PCM16), "WAVE file has no data chunk."},
        wave_case{"data_before_fmt", riff(SAMPLES + PCM16), "WAVE file has no data chunk."},
        wave_case{"empty_data", riff(PCM16 + chunk("data", "")), "The sound-file data chunk has no data."},
        wave_case{"half_a_sample", riff(PCM16 + chunk("data", std::string(1, '\x10')) + std::string(1, '\0')),
                  "The sound-file data chunk has no data."},
        wave_case{"cut_data", riff(PCM16 + "data" + le32(4000) + std::string(100, '\x01')),
                  "Failed to read data chunk opeing sound."},
        wave_case{"giant_data", riff(PCM16 + "data" + le32(0x7fffffff) + std::string(100, '\x01')),
                  "Out of memory opening sound."}),
    [](const testing::TestParamInfo<wave_case>& info) { return std::string(info.param.name); });

// Opening a pipe that nobody writes to can block, so a loader that simply opened each path could
// hang here instead of failing. The answer expected is the one for a file that does not exist.
TEST(WaveLoaderOdd, FolderPipeOrDeviceAsASoundIsRefusedAtOnce) {
  for (const std::string& odd : odd_files(scratch_folder("odd_waves"), ".wav")) {
    wave_sound sound;
    const char* message = read_wave_file(odd, &sound);
    ASSERT_NE(message, nullptr) << odd;
    EXPECT_STREQ(message, "Failed to open sound file:") << odd;
  }
}

// Pins the limits of both results: rates stay within 100 to 100000 and volumes within -5000 to 0.
// A rate ratio of 1 gives 22050, while 10 already stops at the upper limit.
TEST(SoundRules, VolumeAndRateOfTheEdgeCases) {
  int frq = 0, vol = 0;
  ASSERT_TRUE(sound_frq_vol(1, 1, 0, 1, &frq, &vol));
  EXPECT_EQ(frq, 22050);
  EXPECT_EQ(vol, -907);
  ASSERT_TRUE(sound_frq_vol(1, 0, 0, 1, &frq, &vol));
  EXPECT_EQ(vol, -5000);
  ASSERT_TRUE(sound_frq_vol(0, 1, 0, 1, &frq, &vol));
  EXPECT_EQ(frq, 100);
  ASSERT_TRUE(sound_frq_vol(10, 1, 0, 1, &frq, &vol));
  EXPECT_EQ(frq, 100000);
  // Nothing below silence or below the lowest rate, and no number from a NaN.
  ASSERT_TRUE(sound_frq_vol(-2, -3, 0, 1, &frq, &vol));
  EXPECT_EQ(frq, 100);
  EXPECT_EQ(vol, -5000);
  EXPECT_FALSE(sound_frq_vol(std::nanf(""), 1, 0, 1, &frq, &vol));
  // Infinity is refused like a NaN, whereas the finite 3e38 further down is accepted and bounded.
  EXPECT_FALSE(sound_frq_vol(1, INFINITY, 0, 1, &frq, &vol));
  // A runaway engine or wind: ratios far beyond any int are bounded before they become one.
  for (float huge : {2.3e9f, 1e12f, 3e38f}) {
    // 2.3e9 is just past the largest 32-bit int, 2147483647. Converting such a float to int is
    // undefined, so the bound has to be applied while the value is still a float.
    ASSERT_TRUE(sound_frq_vol(huge, huge, 0, 1, &frq, &vol)) << huge;
    EXPECT_EQ(frq, 100000);
    EXPECT_EQ(vol, 0);
  }
}

TEST(SoundRules, EngineLoopOfEachAircraft) {
  struct engine_case {
    int is_heli, entype, sound;
  };
  // Aeroplane types 1 to 3 give 0 to 2 and helicopter types 1 and 2 give 3 and 4. A helicopter of
  // type 3 and an aeroplane of type 0 both fall back to 0.
  const engine_case cases[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 2}, {1, 1, 3}, {1, 2, 4}, {1, 3, 0}, {0, 0, 0}};
  for (const engine_case& c : cases) {
    pln.is_heli = c.is_heli;
    pln.entype = c.entype;
    EXPECT_EQ(ret_engsnd_en(), c.sound) << c.is_heli << " " << c.entype;
  }
  pln.is_heli = pln.entype = 0;
}

// The loudest sample of the next `count` of the recorded stream.
int loudest(size_t count) {
  int p = 0;
  // Pulling uses the samples up, so two calls in a row hear two successive stretches. The absolute
  // value is taken as an int because 32768, from -32768, does not fit 16 bits.
  for (int16_t v : plat_sound_pull(count)) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// The simulator's bank loaded from the suite folder into the recorded stream.
class SoundBank : public testing::Test {
 protected:
  char saved_app_path[sizeof app_path] = {};
  // The old app_path is saved before it is overwritten, and the suite folder is set before
  // init_sound, which loads the bank from there. If an ASSERT fails here, the test body is skipped
  // but TearDown still runs.
  void SetUp() override {
    start_library_headless();
    plat_sound_close();
    std::memcpy(saved_app_path, app_path, sizeof app_path);
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    msc.sound_ok = init_sound();
    ASSERT_EQ(msc.sound_ok, 1);
    msc.startup_done = 1;
    msc.sound_on = 1;
  }
  void TearDown() override {
    dispose_sound();
    msc.sound_ok = msc.startup_done = msc.sound_on = 0;
    // The tests after these find the program's folder as they left it.
    std::memcpy(app_path, saved_app_path, sizeof app_path);
  }
};

TEST_F(SoundBank, EverySoundLoadsAndIsHeard) {
  for (int n = 0; n < SOUND_COUNT; n++) {
    ASSERT_GT(ds_buf[n], 0) << sound_file_name[n];
    play_buffer(n, 0);
    EXPECT_GT(loudest(PLAT_MIX_RATE / 2), 3000) << sound_file_name[n];
    // Stopping each sound before the next one starts keeps a loud one from covering for a silent
    // one.
    stop_buffer(n);
  }
}

// The two switches are tried one at a time, each off while the other is on, so each must silence
// the bank by itself. The peak must be exactly 0.
TEST_F(SoundBank, NothingSoundsBeforeStartUpOrWithSoundOff) {
  msc.startup_done = 0;
  play_buffer(SND_BOOM, 0);
  EXPECT_EQ(loudest(2000), 0);
  msc.startup_done = 1;
  msc.sound_on = 0;
  play_buffer(SND_BOOM, 0);
  beepme(8);
  EXPECT_EQ(loudest(2000), 0);
}

// The threshold lies somewhere from 0.29 up to 2.0. At 2.0 the loop has the same rate and volume,
// 22050 and -907, that sound_frq_vol gives for ratios of 1.
TEST_F(SoundBank, ThunderBelowItsThresholdIsSilent) {
  play_thunder(0.29f);
  EXPECT_FALSE(plat_sound_playing(ds_buf[SND_THUNDER]));
  play_thunder(2.0f);
  EXPECT_TRUE(plat_sound_playing(ds_buf[SND_THUNDER]));
  EXPECT_EQ(plat_sound_rate(ds_buf[SND_THUNDER]), 22050);
  EXPECT_EQ(plat_sound_volume(ds_buf[SND_THUNDER]), -907);
}

TEST_F(SoundBank, MorseDotAndDash) {
  beepme(8);
  EXPECT_TRUE(plat_sound_playing(ds_buf[SND_DOT]));
  beepme(9);
  EXPECT_TRUE(plat_sound_playing(ds_buf[SND_DASH]));
  beepme(7);
}

TEST_F(SoundBank, NoEnginesGiveOnlyTheWind) {
  std::memset(&pln, 0, sizeof pln);
  pln.Vne = 150;
  play_engine_and_windrain();
  EXPECT_TRUE(plat_sound_playing(ds_buf[SND_WIND]));
  // Relies on the engine loops having consecutive numbers from SND_ENGINE_RECIP to SND_HELI_TURBO,
  // both included.
  for (int n = SND_ENGINE_RECIP; n <= SND_HELI_TURBO; n++) EXPECT_FALSE(plat_sound_playing(ds_buf[n]));
  // An engine type without engines asks nothing of the engine loop.
  pln.entype = 1;
  // The type now names an engine loop while the rest of pln, the engine count included, is still
  // zero. The loop's rate must stay at 22050.
  maintain_engine_sound();
  EXPECT_EQ(plat_sound_rate(ds_buf[SND_ENGINE_RECIP]), 22050);
  stop_engine_and_windrain();
  EXPECT_FALSE(plat_sound_playing(ds_buf[SND_WIND]));
}

// The engine loops of the mixer that are playing.
std::vector<int> engine_loops_playing() {
  std::vector<int> playing;
  for (int n = SND_ENGINE_RECIP; n <= SND_HELI_TURBO; n++)
    if (plat_sound_playing(ds_buf[n])) playing.push_back(n);
  return playing;
}

// The sample aircraft over the sample world with the bank loaded, started as the simulator starts.
class AircraftChange : public test_pilot::TestPilot {
 protected:
  // The loops are started after both switches are 1, since play_buffer is silent without them.
  // Unlike in SoundBank, app_path is set to the suite folder only after the bank and the aircraft
  // have been loaded.
  void SetUp() override {
    start_library_headless();
    TestPilot::SetUp();
    plat_sound_close();
    msc.sound_ok = init_sound();
    ASSERT_EQ(msc.sound_ok, 1);
    ASSERT_TRUE(load(test_pilot::TRAINER));
    start_on_runway();
    msc.sound_on = 1;
    msc.startup_done = 1;
    play_engine_and_windrain();
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
  }
  void TearDown() override {
    dispose_sound();
    msc.sound_ok = msc.startup_done = msc.sound_on = 0;
    TestPilot::TearDown();
  }
  static std::string suite_file(const char* name) { return (std::filesystem::path(SUITE_DIR) / name).string(); }
};

TEST_F(AircraftChange, OneEngineLoopAfterOpenAircraftAndLoadSituation) {
  EXPECT_EQ(engine_loops_playing(), std::vector<int>{SND_ENGINE_RECIP});
  // The answer to the file dialogue has to be queued before the menu command that asks for it.
  plat_script_file_answer(suite_file(test_pilot::TWINJET));
  handlemenu(201);
  ASSERT_EQ(pln.entype, 3);
  EXPECT_EQ(engine_loops_playing(), std::vector<int>{SND_ENGINE_JET});
  EXPECT_TRUE(plat_sound_playing(ds_buf[SND_WIND]));
  EXPECT_GT(loudest(PLAT_MIX_RATE / 4), 0);

  // A situation saved with the twin-jet, loaded while the trainer flies.
  const std::string situation = scratch_folder("aircraft_change") + "jet.sit";
  ASSERT_EQ(write_situation_file(situation.c_str()), 1);
  // Going back to the trainer first makes the load a real change; with the twin-jet still open its
  // loop would be playing already.
  plat_script_file_answer(suite_file(test_pilot::TRAINER));
  handlemenu(201);
  ASSERT_EQ(pln.entype, 1);
  EXPECT_EQ(engine_loops_playing(), std::vector<int>{SND_ENGINE_RECIP});
  ASSERT_EQ(load_situation_file(situation.c_str()), 1);
  ASSERT_EQ(pln.entype, 3);
  EXPECT_EQ(engine_loops_playing(), std::vector<int>{SND_ENGINE_JET});
}

TEST_F(SoundBank, SpokenMessageReachesTheStream) {
  msc.speech_ok = initspeechsynth();
  ASSERT_EQ(msc.speech_ok, 1);
  atc.voice_on = 1;
  speakstring("November one two three, runway two seven, cleared for take off.");
  plat_speech_wait();
  // Counted only after the wait, when the speech has been delivered. Pulling exactly this many
  // samples below also empties the voice queue, so the later check for 0 cannot be upset by the
  // first message.
  const size_t pending = plat_sound_voice_pending();
  EXPECT_GT(pending, static_cast<size_t>(PLAT_MIX_RATE));
  EXPECT_GT(loudest(pending), 1000);
  atc.voice_on = 0;
  speakstring("text only");
  plat_speech_wait();
  EXPECT_EQ(plat_sound_voice_pending(), 0u);
  plat_speech_close();
  msc.speech_ok = 0;
}

TEST(Speech, MessageIsCutAndShownForItsLength) {
  std::memset(&atc, 0, sizeof atc);
  msc.speech_ok = 0;
  msc.time_total = 100;
  atc.text_on = 1;
  std::string long_text(450, 'x');
  speakstring(long_text.c_str());
  EXPECT_EQ(std::strlen(atc.message), 399u);
  EXPECT_EQ(long_text.size(), 450u) << "the caller's text stays whole";
  speakstring("twenty characters...");
  // A message is shown for 0.1 s a character: 20 characters from time 100 last until 102.
  EXPECT_FLOAT_EQ(atc.msg_until, 102.0f);
  // Say again: the message spoken from itself.
  speakstring(atc.message);
  // Source and destination are the same buffer here, so the text has to survive being copied onto
  // itself.
  EXPECT_STREQ(atc.message, "twenty characters...");
  atc.text_on = 0;
  msc.time_total = 200;
  speakstring("not shown");
  // With the text off the message is still stored but its time is left alone; nine characters from
  // time 200 would otherwise have given 200.9.
  EXPECT_FLOAT_EQ(atc.msg_until, 102.0f);
  EXPECT_STREQ(atc.message, "not shown");
}

// Lower case and punctuation have no word and must clear the buffer: 'a' comes right after 'Z', so
// an untouched buffer would still hold "zooloo".
TEST(Speech, PhoneticAlphabet) {
  char word[16];
  const std::pair<char, const char*> cases[] = {{'9', "niner"},  {'0', "zero"}, {'A', "alpha"}, {'X', "x ray"},
                                                {'Z', "zooloo"}, {'a', ""},     {'-', ""}};
  for (const auto& c : cases) {
    get_phonetic(c.first, word);
    EXPECT_STREQ(word, c.second) << c.first;
  }
}

}  // namespace
