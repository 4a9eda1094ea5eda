// The engine loop on the take-off roll at KSBD: its playback rate follows the engine's speed and
// the sound in the recorded stream grows louder as the throttle opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "HL_FUNCT_math.h"
#include "HL_TYPES.h"
#include "msc.h"
#include "plat_sound.h"
#include "sound.h"
#include "test_pilot.h"

using namespace test_pilot;

namespace {

class EngineSound : public TestPilot {
 protected:
  void SetUp() override {
    TestPilot::SetUp();
    plat_sound_close();
    std::snprintf(app_path, sizeof app_path, "%s/", SUITE_DIR);
    msc.sound_ok = init_sound();
    ASSERT_EQ(msc.sound_ok, 1);
    msc.sound_on = 1;
    msc.startup_done = 1;
  }
  void TearDown() override {
    dispose_sound();
    msc.sound_ok = msc.sound_on = msc.startup_done = 0;
    TestPilot::TearDown();
  }
  static int rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += static_cast<double>(v) * v;
    return static_cast<int>(std::sqrt(sum / static_cast<double>(s.size())));
  }
};

TEST_F(EngineSound, RateFollowsTheEngineSpeedOnTheTakeOffRoll) {
  ASSERT_TRUE(load(TRAINER));
  start_on_runway();
  msc.dt = 0.05f;
  play_engine_and_windrain();
  const int engine = ds_buf[ret_engsnd_en()];
  ASSERT_EQ(ret_engsnd_en(), SND_ENGINE_RECIP);
  ASSERT_TRUE(plat_sound_playing(engine));
  ASSERT_TRUE(plat_sound_playing(ds_buf[SND_WIND]));
  ASSERT_TRUE(fly(2));
  maintain_engine_sound();
  const int idle_rate = plat_sound_rate(engine);
  const int idle_volume = plat_sound_volume(engine);
  // The wheels settling on the runway at the start sound once; let that pass.
  plat_sound_pull(2 * PLAT_MIX_RATE);
  const int idle_loudness = rms(plat_sound_pull(PLAT_MIX_RATE / 2));

  usr.brakes = 0;
  int frames = 0, checks = 0;
  ASSERT_TRUE(fly(12, [&](stick& s) {
    s.throttle = 1;
    // Ten times a second, as the main loop does.
    if (++frames % 2) return;
    maintain_engine_sound();
    maintain_windrain_sound();
    const float omega = flt.eng_speed[0] / (2500.0f * con.rpmtorsc);
    EXPECT_EQ(plat_sound_rate(engine), intlim(round(omega * 22050.0f), 100, 100000)) << "at " << flt.eng_speed[0];
    checks++;
  }));
  EXPECT_GT(checks, 100);
  const int full_rate = plat_sound_rate(engine);
  const int full_volume = plat_sound_volume(engine);
  const int full_loudness = rms(plat_sound_pull(PLAT_MIX_RATE / 2));
  RecordProperty("idle_rate_hz", idle_rate);
  RecordProperty("full_rate_hz", full_rate);
  EXPECT_GT(full_rate, 1.5 * idle_rate);
  EXPECT_GT(full_volume, idle_volume);
  EXPECT_GT(full_loudness, idle_loudness);
  // The wind grows with the airspeed.
  EXPECT_GT(plat_sound_rate(ds_buf[SND_WIND]), 100);
  EXPECT_GT(plat_sound_volume(ds_buf[SND_WIND]), -5000);
}

}  // namespace
