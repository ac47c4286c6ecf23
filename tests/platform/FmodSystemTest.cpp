// The sound stand-in: channel states and result codes of a table of calls, lengths read from
// real Ogg Vorbis files written here, and the end callback for stops and natural ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Sound/AudioOutput.h"
#include "platform/Sound/FmodSystem.h"
#include "support/OggFile.h"
#include "support/SettableClock.h"
#include "support/TempDir.h"

namespace {

struct EndRecord {
  FMOD::Channel* channel;
  FMOD_CHANNEL_CALLBACKTYPE type;
};
std::vector<EndRecord> g_ends;

FMOD_RESULT RecordEnd(FMOD::Channel* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*) {
  g_ends.push_back({channel, type});
  return FMOD_OK;
}

// Records what reaches the output, to show the output interface is driven.
struct RecordingOutput : lm::IAudioOutput {
  std::vector<std::string>* log;
  explicit RecordingOutput(std::vector<std::string>* l) : log(l) {}
  void start(int ch, const std::string&, bool loop, bool paused) override {
    log->push_back("start " + std::to_string(ch) + (loop ? " loop" : "") + (paused ? " paused" : ""));
  }
  void setVolume(int ch, float) override { log->push_back("volume " + std::to_string(ch)); }
  void setPaused(int ch, bool p) override { log->push_back((p ? "pause " : "resume ") + std::to_string(ch)); }
  void stop(int ch) override { log->push_back("stop " + std::to_string(ch)); }
};

class FmodSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_ends.clear();
    m_ogg = m_dir.path() + "/one_second.ogg";
    ASSERT_TRUE(lmtest::WriteToneOgg(m_ogg, 1000, 0.f));
    ASSERT_EQ(FMOD_OK, FMOD_System_Create(&m_system));
    ASSERT_EQ(FMOD_OK, m_system->init(32, FMOD_INIT_NORMAL, nullptr));
  }
  void TearDown() override { m_system->release(); }

  FMOD::Sound* create(FMOD_MODE loop) {
    FMOD::Sound* s = nullptr;
    EXPECT_EQ(FMOD_OK, m_system->createSound(m_ogg.c_str(), FMOD_HARDWARE, nullptr, &s));
    if (s) s->setMode(loop);
    return s;
  }
  FMOD::Channel* play(FMOD::Sound* s) {
    FMOD::Channel* c = nullptr;
    EXPECT_EQ(FMOD_OK, m_system->playSound(FMOD_CHANNEL_FREE, s, false, &c));
    if (c) c->setCallback(RecordEnd);
    return c;
  }
  static bool playing(FMOD::Channel* c) {
    bool p = false;
    c->isPlaying(&p);
    return p;
  }

  lmtest::ScopedClock m_clock;
  lmtest::TempDir m_dir;
  std::string m_ogg;
  FMOD::System* m_system = nullptr;
};

TEST_F(FmodSystemTest, LengthComesFromTheOggHeader) {
  FMOD::Sound* s = create(FMOD_LOOP_OFF);
  ASSERT_NE(nullptr, s);
  unsigned int length = 0;
  ASSERT_EQ(FMOD_OK, s->getLength(&length));
  EXPECT_NEAR(1000, static_cast<int>(length), 2);
}

TEST_F(FmodSystemTest, FilesThatCannotBeSoundsAreRefusedWithTheirCodes) {
  const std::string text = m_dir.path() + "/not_ogg.ogg";
  std::ofstream(text) << "this is no ogg stream";
  struct Case {
    std::string path;
    FMOD_RESULT expected;
  };
  const Case cases[] = {
      {m_dir.path() + "/missing.ogg", FMOD_ERR_FILE_NOTFOUND},
      {m_dir.path(), FMOD_ERR_FILE_NOTFOUND},  // a folder is no file
      {text, FMOD_ERR_FORMAT},
  };
  for (const Case& c : cases) {
    FMOD::Sound* s = reinterpret_cast<FMOD::Sound*>(1);
    EXPECT_EQ(c.expected, m_system->createSound(c.path.c_str(), FMOD_HARDWARE, nullptr, &s)) << c.path;
    EXPECT_EQ(nullptr, s) << c.path;
  }
  FMOD::Sound* s = nullptr;
  EXPECT_EQ(FMOD_ERR_INVALID_PARAM, m_system->createSound(nullptr, FMOD_HARDWARE, nullptr, &s));
  EXPECT_STREQ("File not found.", FMOD_ErrorString(FMOD_ERR_FILE_NOTFOUND));
  EXPECT_STREQ("Unknown error.", FMOD_ErrorString(static_cast<FMOD_RESULT>(999)));
}

TEST_F(FmodSystemTest, ThirtyThreeConcurrentSoundsLeaveTheLastWithoutAChannel) {
  FMOD::Sound* s = create(FMOD_LOOP_OFF);
  std::vector<FMOD::Channel*> channels;
  for (int i = 0; i < 32; ++i) channels.push_back(play(s));
  for (int i = 0; i < 32; ++i) {
    int index = -1;
    channels[i]->getIndex(&index);
    EXPECT_EQ(i, index);
  }
  FMOD::Channel* none = reinterpret_cast<FMOD::Channel*>(1);
  EXPECT_EQ(FMOD_ERR_CHANNEL_ALLOC, m_system->playSound(FMOD_CHANNEL_FREE, s, false, &none));
  EXPECT_EQ(nullptr, none);
  // A stopped channel is the next one handed out.
  channels[7]->stop();
  EXPECT_EQ(channels[7], play(s));
}

TEST_F(FmodSystemTest, ChannelStatesAfterEachCall) {
  FMOD::Sound* once = create(FMOD_LOOP_OFF);
  FMOD::Channel* c = play(once);
  ASSERT_NE(nullptr, c);
  // 1000 ms sound: paused time does not count; the end comes from update after the length.
  EXPECT_TRUE(playing(c));
  m_clock.advance(400);
  m_system->update();
  EXPECT_TRUE(playing(c));
  c->setPaused(true);
  bool paused = false;
  c->getPaused(&paused);
  EXPECT_TRUE(paused);
  m_clock.advance(5000);
  m_system->update();
  EXPECT_TRUE(playing(c)) << "a paused channel still counts as playing";
  EXPECT_TRUE(g_ends.empty());
  c->setPaused(false);
  m_clock.advance(599);
  m_system->update();
  EXPECT_TRUE(playing(c));
  m_clock.advance(1);
  m_system->update();
  EXPECT_FALSE(playing(c));
  ASSERT_EQ(1u, g_ends.size());
  EXPECT_EQ(c, g_ends[0].channel);
  EXPECT_EQ(FMOD_CHANNEL_CALLBACKTYPE_END, g_ends[0].type);
  // The finished handle answers as the library does for a reused channel.
  EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, c->setPaused(true));
  EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, c->getPaused(&paused));
  EXPECT_EQ(FMOD_ERR_INVALID_HANDLE, c->stop());
}

TEST_F(FmodSystemTest, LoopingSoundNeverEndsByItselfAndStopCallsBackAtOnce) {
  FMOD::Sound* loop = create(FMOD_LOOP_NORMAL);
  FMOD::Channel* c = play(loop);
  for (int i = 0; i < 10; ++i) {
    m_clock.advance(700);
    m_system->update();
  }
  EXPECT_TRUE(playing(c));
  unsigned int position = 0;
  c->getPosition(&position);
  EXPECT_EQ(7000u % 1000u, position);
  EXPECT_TRUE(g_ends.empty());
  EXPECT_EQ(FMOD_OK, c->stop());
  ASSERT_EQ(1u, g_ends.size()) << "the end callback runs inside stop";
  EXPECT_FALSE(playing(c));
}

TEST_F(FmodSystemTest, SettableLengthVolumeAndOutput) {
  std::vector<std::string> log;
  m_system->setOutput(std::make_unique<RecordingOutput>(&log));
  FMOD::Sound* s = create(FMOD_LOOP_OFF);
  s->setLength(50);
  FMOD::Channel* c = play(s);
  c->setVolume(0.2f);
  float volume = 0;
  c->getVolume(&volume);
  EXPECT_FLOAT_EQ(0.2f, volume);
  m_clock.advance(50);
  m_system->update();
  EXPECT_FALSE(playing(c));
  EXPECT_EQ((std::vector<std::string>{"start 0", "volume 0", "stop 0"}), log);
}

TEST_F(FmodSystemTest, EndCallbackMayStartTheNextSoundOnTheSameChannel) {
  static FMOD::System* system;
  static FMOD::Sound* next;
  system = m_system;
  next = create(FMOD_LOOP_OFF);
  FMOD::Channel* c = play(create(FMOD_LOOP_OFF));
  c->setCallback([](FMOD::Channel*, FMOD_CHANNEL_CALLBACKTYPE, void*, void*) {
    FMOD::Channel* again = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, next, false, &again);
    return FMOD_OK;
  });
  c->stop();
  EXPECT_TRUE(playing(c)) << "the freed channel was reused by the callback";
}

TEST(FmodSystemLifecycle, CallsBeforeInitAndAfterCloseFail) {
  FMOD::System* system = nullptr;
  ASSERT_EQ(FMOD_OK, FMOD_System_Create(&system));
  FMOD::Sound* s = nullptr;
  EXPECT_EQ(FMOD_ERR_UNINITIALIZED, system->createSound("x.ogg", FMOD_HARDWARE, nullptr, &s));
  EXPECT_EQ(FMOD_ERR_UNINITIALIZED, system->update());
  EXPECT_EQ(FMOD_ERR_INVALID_PARAM, system->init(33, FMOD_INIT_NORMAL, nullptr));
  EXPECT_EQ(FMOD_OK, system->init(32, FMOD_INIT_NORMAL, nullptr));
  EXPECT_EQ(FMOD_ERR_INITIALIZED, system->init(32, FMOD_INIT_NORMAL, nullptr));
  EXPECT_EQ(FMOD_OK, system->close());
  EXPECT_EQ(FMOD_ERR_UNINITIALIZED, system->update());
  EXPECT_EQ(FMOD_OK, system->release());
}

}  // namespace
