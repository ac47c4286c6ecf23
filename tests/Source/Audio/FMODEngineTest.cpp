// The audio engine over the sound library stand-in: effect slots, the music channel, volumes,
// the sound cache and the end reports, with real Ogg files and stepped time.
#include <gtest/gtest.h>

#include "Source/Audio/AudioFixture.h"
#include "support/LogCapture.h"

namespace {

using audiotest::End;
using LMGameMediaEngine::LMFMODEngine;

// Each test drives a fresh engine with short generated tones, then reads back its channels, its
// cached sounds, the log and the ends that reached the recorder. Time moves only when a test steps
// frames, so a tone runs out at a known frame, and such an end is reported from the engine's
// update. A stop is reported within the stopping call, with no frame needed. The base fixture must
// be set up before the engine is made, and the engine is released before the base is torn down.
class FMODEngineTest : public audiotest::AudioFixture {
protected:
  void SetUp() override {
    AudioFixture::SetUp();
    m_engine.reset(new LMFMODEngine());
    m_engine->setEventCallback(&m_ends);
  }
  void TearDown() override {
    m_engine.reset();
    AudioFixture::TearDown();
  }
  // Adds one for each slot that holds a channel, since the comparison counts as 0 or 1.
  int busySlots() const {
    int n = 0;
    for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i) n += m_engine->getEffectChannel(i) != nullptr;
    return n;
  }

  std::unique_ptr<LMFMODEngine> m_engine;
  // The engine is given the address of this recorder. Members are destroyed in reverse order, so
  // the recorder would go before the engine; the reset in TearDown makes sure the engine is gone
  // first.
  audiotest::EndRecorder m_ends;
};

TEST_F(FMODEngineTest, SeventeenthEffectIsDroppedAndTheLowestEndedSlotIsReused) {
  // At 2000 ms these outlast the 166 ms stepped below, so only the two short sounds can end during
  // the test.
  const std::string longer = sound("Long.ogg", 2000);
  const std::string shorter = sound("Short.ogg", 100);
  // Slots 3 and 7 hold the short sound; they end first.
  for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i)
    EXPECT_EQ(LMFMODEngine::kPlayStarted, m_engine->playEffect((i == 3 || i == 7 ? shorter : longer).c_str()));
  // With all plays started, the literal 16 also pins the number of slots, so a changed constant
  // shows up here.
  ASSERT_EQ(16, busySlots());
  // Kept to compare slot by slot after the refused play: a count alone would miss an effect that
  // was swapped for the new one.
  FMOD::Channel* slots[LMFMODEngine::kEffectSlots];
  for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i) slots[i] = m_engine->getEffectChannel(i);

  lmtest::LogCapture capture;
  EXPECT_EQ(LMFMODEngine::kPlayFailed, m_engine->playEffect(longer.c_str())) << "no slot: nothing started";
  EXPECT_TRUE(capture.contains("fmod return ret -1"));
  for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i) EXPECT_EQ(slots[i], m_engine->getEffectChannel(i)) << i;
  EXPECT_TRUE(m_ends.ends.empty()) << "no playing effect is cut for the new one";

  frames(*m_engine, 10);  // 166 ms: both short sounds ran out
  // The two expected ends are equal, so this checks how many were reported and that neither was a
  // stop, but not their order.
  EXPECT_EQ((std::vector<End>{{shorter, false}, {shorter, false}}), m_ends.ends);
  EXPECT_EQ(nullptr, m_engine->getEffectChannel(3));
  EXPECT_EQ(nullptr, m_engine->getEffectChannel(7));

  // Slots 3 and 7 are both free now, and the new effect must land in 3 and leave 7 empty.
  EXPECT_EQ(LMFMODEngine::kPlayStarted, m_engine->playEffect(shorter.c_str()));
  EXPECT_NE(nullptr, m_engine->getEffectChannel(3));
  EXPECT_EQ(nullptr, m_engine->getEffectChannel(7));
  EXPECT_TRUE(playing(m_engine->getEffectChannel(3)));
  // No effects volume was set on this engine, so 0.2 is what an effect starts with by default.
  EXPECT_FLOAT_EQ(0.2f, volume(m_engine->getEffectChannel(3)));
}

TEST_F(FMODEngineTest, MusicEndsAreReportedWithWhoEndedThem) {
  const std::string music = sound("Music.ogg", 500);
  const std::string other = sound("Other.ogg", 500);
  struct Case {
    const char* name;
    bool loop;
    int steps;         // frames stepped after the play
    bool stopAfter;    // then stopBackgroundMusic
    const char* next;  // then a new music, or null
    std::vector<End> ends;
    bool freedLog;
  };
  // The music lasts 500 ms. Three frames are 50 ms, well inside it; 40 frames are 666 ms, past its
  // end; 90 frames are 1500 ms, three times its length, so a loop that failed would have ended by
  // then.
  const Case kCases[] = {
      {"stopped by request", true, 3, true, nullptr, {{music, true}}, true},
      {"runs out", false, 40, false, nullptr, {{music, false}}, true},
      {"a looping music never runs out", true, 90, false, nullptr, {}, false},
      {"a new music stops the old one", true, 3, false, "other", {{music, true}}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_engine.reset(new LMFMODEngine());
    m_engine->setEventCallback(&m_ends);
    m_ends.ends.clear();
    m_engine->setBackgroundMusicVolume(0.7f);
    // Starts after the previous case's engine is gone, so a line logged while that one was
    // released cannot count for this case.
    lmtest::LogCapture capture;
    EXPECT_EQ(LMFMODEngine::kPlayStarted, m_engine->playBackgroundMusic(music.c_str(), c.loop));
    EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
    frames(*m_engine, c.steps);
    if (c.stopAfter) m_engine->stopBackgroundMusic();
    if (c.next) m_engine->playBackgroundMusic(other.c_str(), true);
    EXPECT_EQ(c.ends, m_ends.ends);
    EXPECT_EQ(c.freedLog, capture.contains("fmod freeBGChannel"));
    if (c.next) {
      ASSERT_TRUE(playing(m_engine->getMusicChannel()));
      EXPECT_FLOAT_EQ(0.7f, volume(m_engine->getMusicChannel())) << "the new music starts at the stored volume";
    } else {
      // Without a next music, an expected end means silence and no expected end means the music is
      // still on.
      EXPECT_EQ(c.ends.empty(), m_engine->isBackgroundMusicPlaying());
    }
  }
}

// A receiver that starts a music from the end report of the one being stopped: the engine keeps
// the new music's channel, which it can still pause and stop.
TEST_F(FMODEngineTest, AMusicStartedFromTheReportOfAStopIsKept) {
  const std::string first = sound("First.ogg", 2000);
  const std::string next = sound("Next.ogg", 2000);
  struct Chain : LMGameMediaEngine::IAudioPlayEventCallback {
    void onPlayEvent(const std::string& strPath, bool bStopped) override {
      ends.push_back({strPath, bStopped});
      // Matching both the path and the stop keeps this to a single restart: when the second music
      // is stopped its path differs from the first, so the chain ends there.
      if (strPath == from && bStopped) engine->playBackgroundMusic(to.c_str(), true);
    }
    LMFMODEngine* engine = nullptr;
    std::string from, to;
    std::vector<End> ends;
  } chain;
  chain.engine = m_engine.get();
  chain.from = first;
  chain.to = next;
  m_engine->setEventCallback(&chain);
  ASSERT_EQ(LMFMODEngine::kPlayStarted, m_engine->playBackgroundMusic(first.c_str(), true));
  // The receiver runs inside this call and starts the next music before the call returns. The
  // engine must not clear its music channel after the report, or it would lose the new one.
  m_engine->stopBackgroundMusic();
  ASSERT_NE(m_engine->getMusicChannel(), nullptr) << "the new music's channel";
  EXPECT_EQ(m_engine->getChannelPath(m_engine->getMusicChannel()), next);
  EXPECT_TRUE(m_engine->isBackgroundMusicPlaying());
  m_engine->stopBackgroundMusic();
  EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
  EXPECT_EQ((std::vector<End>{{first, true}, {next, true}}), chain.ends);
  // The chain is a local that dies with the test body, while the engine lives until TearDown, so
  // the engine is pointed back at the fixture's recorder.
  m_engine->setEventCallback(&m_ends);
}

TEST_F(FMODEngineTest, UnloadableMusicLeavesTheCurrentOnePlayingAndIsLogged) {
  const std::string music = sound("Music.ogg", 1000);
  m_engine->playBackgroundMusic(music.c_str(), true);
  FMOD::Channel* channel = m_engine->getMusicChannel();
  // The file exists but holds no Ogg data, so opening it works and decoding fails, which gives a
  // different error code from the missing file.
  m_dir.write("Sound/Broken.ogg", "not an ogg file");
  struct Case {
    std::string path;
    int code;
  };
  const Case kCases[] = {{m_dir.file("Sound/Missing.ogg"), FMOD_ERR_FILE_NOTFOUND},
                         {m_dir.file("Sound/Broken.ogg"), FMOD_ERR_FORMAT}};
  for (const Case& c : kCases) {
    lmtest::LogCapture capture;
    EXPECT_EQ(LMFMODEngine::kPlayFailed, m_engine->playBackgroundMusic(c.path.c_str(), true)) << c.path;
    // The same channel must still be there and playing: a load that fails may not stop the old
    // music first.
    EXPECT_EQ(channel, m_engine->getMusicChannel()) << c.path;
    EXPECT_TRUE(playing(channel));
    EXPECT_TRUE(capture.contains("NewSoundSystem FMOD error! (" + std::to_string(c.code) + ") " +
                                 FMOD_ErrorString(static_cast<FMOD_RESULT>(c.code))))
        << c.path;
    EXPECT_EQ(LMFMODEngine::kPlayFailed, m_engine->playEffect(c.path.c_str()));
    EXPECT_EQ(nullptr, m_engine->getEffectChannel(0));
    // A failed sound is not remembered: the next request tries the file again.
    EXPECT_EQ(nullptr, m_engine->getCachedSound(c.path));
  }
  EXPECT_TRUE(m_ends.ends.empty());
  lmtest::LogCapture capture;
  EXPECT_EQ(LMFMODEngine::kPlayFailed, m_engine->playEffect(nullptr));
  EXPECT_TRUE(capture.contains("NewSoundSystem createSound error: path is null!"));
  EXPECT_EQ(LMFMODEngine::kPlayFailed, m_engine->playBackgroundMusic(nullptr, false));
}

TEST_F(FMODEngineTest, PauseResumeAndVolumeChanges) {
  const std::string music = sound("Music.ogg", 1000);
  const std::string effect = sound("Effect.ogg", 1000);
  m_engine->playBackgroundMusic(music.c_str(), true);
  m_engine->playEffect(effect.c_str());
  // Both pointers are used for the rest of the test, since pausing, resuming and volume changes
  // keep the channel a sound plays on.
  FMOD::Channel* bg = m_engine->getMusicChannel();
  FMOD::Channel* fx = m_engine->getEffectChannel(0);

  m_engine->pauseBackgroundMusic();
  EXPECT_TRUE(paused(bg));
  EXPECT_TRUE(m_engine->isBackgroundMusicPlaying()) << "a paused channel still counts as playing";
  m_engine->resumeBackgroundMusic();
  EXPECT_FALSE(paused(bg));

  // A volume change resumes a paused music and applies at once; volumes are not clamped here.
  m_engine->pauseBackgroundMusic();
  m_engine->setBackgroundMusicVolume(0.4f);
  EXPECT_FALSE(paused(bg));
  EXPECT_FLOAT_EQ(0.4f, volume(bg));

  // Paused on the channel itself, not through the engine, so the calls that follow must act on the
  // channel's real state.
  fx->setPaused(true);
  m_engine->setEffectsVolume(0.3f);
  EXPECT_FALSE(paused(fx));
  EXPECT_FLOAT_EQ(0.3f, volume(fx));
  EXPECT_FLOAT_EQ(0.4f, volume(bg)) << "the effects volume leaves the music alone";

  fx->setPaused(true);
  m_engine->resumeAllEffects();
  EXPECT_FALSE(paused(fx));

  m_engine->setBackgroundMusicVolume(1.5f);
  EXPECT_FLOAT_EQ(1.5f, m_engine->getBackgroundMusicVolume());

  m_engine->stopAllEffects();
  EXPECT_EQ(nullptr, m_engine->getEffectChannel(0));
  // Reported as stopped without a frame being stepped.
  EXPECT_EQ((std::vector<End>{{effect, true}}), m_ends.ends);
  EXPECT_TRUE(playing(bg)) << "stopping the effects leaves the music";
}

TEST_F(FMODEngineTest, OnePathSharesOneSoundAndTakesTheLatestLoopMode) {
  const std::string music = sound("Music.ogg", 300);
  m_engine->playBackgroundMusic(music.c_str(), true);
  FMOD::Sound* first = m_engine->getCachedSound(music);
  ASSERT_NE(nullptr, first);
  // Begins after the first play, so a creation line in it could only come from the second request
  // for the same path.
  lmtest::LogCapture capture;
  m_engine->playEffect(music.c_str());
  EXPECT_EQ(first, m_engine->getCachedSound(music));
  EXPECT_EQ(1u, m_engine->getCachedSoundCount());
  EXPECT_FALSE(capture.contains("fmod createSound"));
  FMOD_MODE mode = 0;
  first->getMode(&mode);
  EXPECT_EQ(FMOD_LOOP_OFF, mode);
  // Both play the one sound at once; the effect's play does not change a running channel.
  EXPECT_TRUE(playing(m_engine->getMusicChannel()));
  EXPECT_TRUE(playing(m_engine->getEffectChannel(0)));
  // 30 frames are 500 ms, past the 300 ms tone: the effect ends once while the music has already
  // wrapped round.
  frames(*m_engine, 30);
  EXPECT_EQ((std::vector<End>{{music, false}}), m_ends.ends) << "the effect ran out; the music loops on";
  EXPECT_TRUE(playing(m_engine->getMusicChannel()));
}

TEST_F(FMODEngineTest, NoCallbackNoReportAndAnEngineGoingAwayReportsNothing) {
  const std::string music = sound("Music.ogg", 300);
  m_engine->setEventCallback(nullptr);
  m_engine->playBackgroundMusic(music.c_str(), false);
  // The music runs out here with no receiver set. The recorder is attached only afterwards, and
  // the empty list at the end also shows that this end is not delivered late.
  frames(*m_engine, 30);
  EXPECT_FALSE(m_engine->isBackgroundMusicPlaying());
  m_engine->setEventCallback(&m_ends);
  m_engine->playBackgroundMusic(music.c_str(), true);
  m_engine->playEffect(music.c_str());
  // A looping music and an effect are both still playing when the engine is released, and neither
  // may be reported as stopped.
  m_engine.reset();
  EXPECT_TRUE(m_ends.ends.empty());
}

TEST_F(FMODEngineTest, TwoEnginesReportTheirOwnEnds) {
  const std::string music = sound("Music.ogg", 200);
  LMFMODEngine second;
  audiotest::EndRecorder secondEnds;
  second.setEventCallback(&secondEnds);
  // Both engines play the same path, so only the recorder reached and the stopped flag tell their
  // ends apart.
  m_engine->playEffect(music.c_str());
  second.playBackgroundMusic(music.c_str(), true);
  second.stopBackgroundMusic();
  EXPECT_TRUE(m_ends.ends.empty());
  EXPECT_EQ((std::vector<End>{{music, true}}), secondEnds.ends);
  // Only the first engine is stepped, 333 ms for a 200 ms tone, so its effect runs out and is
  // reported to its own recorder.
  frames(*m_engine, 20);
  EXPECT_EQ((std::vector<End>{{music, false}}), m_ends.ends);
}

}  // namespace
