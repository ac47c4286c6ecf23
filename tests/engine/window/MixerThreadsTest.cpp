// The mixer's decoding thread against the audio thread: a long sound is mixed from another
// thread (as SDL's audio thread does) while the mixer's own thread decodes it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/window/SdlAudio.h"
#include "support/OggFile.h"
#include "support/TempDir.h"

namespace {

TEST(MixerThreadsTest, MixingWhileALongSoundDecodes) {
  lmtest::TempDir dir;
  const std::string music = dir.path() + "/music.ogg";
  ASSERT_TRUE(lmtest::WriteToneOgg(music, 11000, 0.5f));
  cocos2d::CAudioMixer mixer(44100);
  std::atomic<bool> done{false};
  std::atomic<int> loudest{0};
  std::thread audio([&] {
    std::vector<int16_t> out(2048);
    while (!done) {
      mixer.mix(out.data(), 1024);
      for (int16_t s : out) loudest = std::max<int>(loudest, s < 0 ? -s : s);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(mixer.start(0, music, true));
  bool complete = false;
  size_t samples = 0;
  for (int i = 0; i < 3000 && !complete; ++i) {
    mixer.setVolume(0, i % 2 ? 1.f : 0.9f);
    ASSERT_TRUE(mixer.decodeState(music, &samples, &complete, nullptr));
    if (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A second start of the same sound and a stop, while the audio thread mixes.
  ASSERT_TRUE(mixer.start(1, music, false));
  mixer.stop(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  done = true;
  audio.join();
  EXPECT_TRUE(complete);
  EXPECT_GT(loudest.load(), 2000);
}

}  // namespace
