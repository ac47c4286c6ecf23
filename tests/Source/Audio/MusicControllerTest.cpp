// The music controller and the game sound over a real audio engine: sound requests through the
// local bus and the window/server manager, path rewriting, switches, volumes and the end event.
#include <gtest/gtest.h>

#include "Source/Audio/AudioFixture.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "support/LogCapture.h"
#include "framework/Base/LMComponentIds.h"

namespace {

using audiotest::End;
using LMGameMediaEngine::LMFMODEngine;
using LMGameMediaEngine::LMGameSound;

// Hears LM_EV_SOUND_PLAY_CALL_BACK on the local bus.
class SoundEnds : public IEventHandler {
public:
  SoundEnds() { subscribeEvent(LM_EV_SOUND_PLAY_CALL_BACK, this, &SoundEnds::onEnd); }
  int onEnd(int, LMFramework::LMEventParam* pParam) {
    auto* base = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (base) heard.push_back({base->strParam1, base->bParam1});
    return 0;
  }
  std::vector<End> heard;
};

class MusicControllerTest : public audiotest::AudioFixture {
protected:
  void SetUp() override {
    AudioFixture::SetUp();
    m_events.reset(new LMFramework::LMEventManager());
    m_engine.reset(new LMFMODEngine());
    m_sound.reset(new LMGameSound(m_engine.get()));
    m_controller.reset(new LMMusicController(*m_sound));
    m_controller->init();
    m_ends.reset(new SoundEnds());
  }
  void TearDown() override {
    m_ends.reset();
    m_controller.reset();
    m_sound.reset();
    m_engine.reset();
    m_events.reset();
    AudioFixture::TearDown();
  }
  // A request on the local bus; returns the parameter as the controller left it.
  LMMusicParam request(int operation, const std::string& path = "", bool enable = false, float value = 0.f) {
    LMMusicParam param;
    param.m_enmOperation = operation;
    param.setMusicPath(path);
    param.m_bEnable = enable;
    param.m_fParam = value;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
    return param;
  }
  void step(int count) { frames(*m_engine, count); }
  // The file playing on the music channel, relative to the resource root ("" for none).
  std::string music() {
    FMOD::Channel* channel = m_engine->getMusicChannel();
    if (!playing(channel)) return "";
    const std::string path = m_engine->getChannelPath(channel);
    const std::string root = m_dir.path() + "/";
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
  }
  int effectsPlaying() {
    int n = 0;
    for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i) n += playing(m_engine->getEffectChannel(i));
    return n;
  }

  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFMODEngine> m_engine;
  std::unique_ptr<LMGameSound> m_sound;
  std::unique_ptr<LMMusicController> m_controller;
  std::unique_ptr<SoundEnds> m_ends;
};

TEST_F(MusicControllerTest, PathsAreRewrittenUnderTheSoundFolder) {
  struct Case {
    const char* requested;
    const char* rewritten;
  };
  const Case kCases[] = {
      {"MusicEx/MusicEx_Welcome.m4a", "Sound/MusicEx/MusicEx_Welcome.ogg"},
      {"a.mp3.mp3", "Sound/a.mp3.ogg"},
      {"a.m4a.m4a", "Sound/a.m4a.ogg"},
      {"Special/SpecOk.ogg", "Sound/Special/SpecOk.ogg"},
      {"", "Sound/"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.rewritten, LMMusicController::rewritePath(c.requested)) << c.requested;
    // Every operation rewrites the parameter in place, also those that use no path.
    EXPECT_EQ(c.rewritten, request(LM_BG_MUSIC_PAUSE, c.requested).m_strResPath) << c.requested;
  }
  sound("MusicEx/MusicEx_Welcome.ogg", 1000);
  request(LM_BG_MUSIC_PLAY, "MusicEx/MusicEx_Welcome.m4a");
  EXPECT_EQ("Sound/MusicEx/MusicEx_Welcome.ogg", music());
  request(LM_BG_MUSIC_STOP);
  EXPECT_EQ((std::vector<End>{{m_dir.file("Sound/MusicEx/MusicEx_Welcome.ogg"), true}}), m_ends->heard);
}

TEST_F(MusicControllerTest, CurrentMusicIsPlayedOnceUntilStoppedReplacedOrSwitchedBackOn) {
  sound("Welcome.ogg", 1000);
  sound("Game.ogg", 1000);
  struct Step {
    int operation;
    const char* path;
    bool enable;
    const char* music;  // on the music channel afterwards
    bool started;       // the music channel started it afresh
  };
  const Step kSteps[] = {
      {LM_BG_MUSIC_PLAY, "Welcome.ogg", false, "Sound/Welcome.ogg", true},
      {LM_BG_MUSIC_PLAY, "Welcome.ogg", false, "Sound/Welcome.ogg", false},  // the current music: ignored
      {LM_BG_MUSIC_STOP, "", false, "", false},
      {LM_BG_MUSIC_PLAY, "Welcome.ogg", false, "Sound/Welcome.ogg", true},  // forgotten by the stop
      {LM_SET_MUSIC_ENABLE, "", false, "Sound/Welcome.ogg", false},         // the switch keeps the music
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Welcome.ogg", false},    // refused, yet current
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Welcome.ogg", false},
      {LM_SET_MUSIC_ENABLE, "", true, "Sound/Welcome.ogg", false},
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Game.ogg", true},  // it does not play: starts now
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Game.ogg", false},
      {LM_BG_MUSIC_PAUSE, "", false, "Sound/Game.ogg", false},
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Game.ogg", false},     // paused is still the current music
      {LM_LONG_EFFECT, "Welcome.ogg", false, "Sound/Welcome.ogg", true},  // clears the current music
      {LM_BG_MUSIC_PLAY, "Game.ogg", false, "Sound/Game.ogg", true},
      {LM_BG_MUSIC_PLAY, "Missing.ogg", false, "Sound/Game.ogg", false},  // no such file: nothing changes
      {LM_MUSIC_INVALID, "Welcome.ogg", false, "Sound/Game.ogg", false},
      {LM_EFFECT_STOP, "Welcome.ogg", false, "Sound/Game.ogg", false},
      {99, "Welcome.ogg", false, "Sound/Game.ogg", false},
  };
  int index = 0;
  for (const Step& s : kSteps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    request(s.operation, s.path, s.enable);
    step(2);
    EXPECT_EQ(s.music, music());
    // Two frames in: a fresh start stands at 33 ms, a music that went on further.
    unsigned int position = 0;
    if (FMOD::Channel* channel = m_engine->getMusicChannel()) channel->getPosition(&position);
    EXPECT_EQ(s.started, !music().empty() && position <= 34) << position;
  }
  EXPECT_EQ("Sound/Game.ogg", m_controller->getCurrentMusic());
}

TEST_F(MusicControllerTest, EndsOfSoundsAreAnnounced) {
  const std::string welcome = sound("Welcome.ogg", 1000);
  const std::string shortLong = sound("Fanfare.ogg", 200);
  request(LM_BG_MUSIC_PLAY, "Welcome.ogg");
  request(LM_BG_MUSIC_STOP);
  EXPECT_EQ((std::vector<End>{{welcome, true}}), m_ends->heard);
  m_ends->heard.clear();
  request(LM_LONG_EFFECT, "Fanfare.ogg");
  step(20);
  EXPECT_EQ((std::vector<End>{{shortLong, false}}), m_ends->heard);
  EXPECT_EQ("", music());
}

// A sound played once that starts nothing would never report an end: it is announced as
// stopped at once, so that no one waits for it (the avatar's try phrase did, for ever).
TEST_F(MusicControllerTest, PlaysThatStartNothingAreAnnouncedAsStoppedAtOnce) {
  const std::string longer = sound("Long.ogg", 5000);
  const std::string voice = sound("Voice.ogg", 300);
  // Not found on the search paths, the path stays as it was asked for.
  const std::string missing = "Sound/Missing.ogg";
  struct Case {
    const char* name;
    int busyEffects;  // long effects started first
    bool effectsOn;
    bool musicOn;
    int operation;
    const char* path;
    std::vector<End> announced;
    int effectsAfter;  // effects playing after the request
  };
  const Case kCases[] = {
      {"every effect slot busy", 16, true, true, LM_EFFECT_PLAY, "Voice.ogg", {{voice, true}}, 16},
      {"a free slot", 15, true, true, LM_EFFECT_PLAY, "Voice.ogg", {}, 16},
      {"no such file", 0, true, true, LM_EFFECT_PLAY, "Missing.ogg", {{missing, true}}, 0},
      {"no such file, exclusive", 3, true, true, LM_EFFECT_PLAY_MUTEX, "Missing.ogg", {{missing, true}}, 0},
      {"effects off", 0, false, true, LM_EFFECT_PLAY, "Voice.ogg", {{voice, true}}, 0},
      {"long effect, music off", 0, true, false, LM_LONG_EFFECT, "Voice.ogg", {{voice, true}}, 0},
      {"long effect, no such file", 0, true, true, LM_LONG_EFFECT, "Missing.ogg", {{missing, true}}, 0},
      {"long effect", 0, true, true, LM_LONG_EFFECT, "Voice.ogg", {}, 0},
      {"a path leaving the sound folder", 0, true, true, LM_EFFECT_PLAY, "../x.ogg", {{"Sound/../x.ogg", true}}, 0},
      // A looping music never ends by itself: nothing waits for its end.
      {"background music, no such file", 0, true, true, LM_BG_MUSIC_PLAY, "Missing.ogg", {}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    request(LM_SET_EFFECT_ENABLE, "", true);
    request(LM_SET_MUSIC_ENABLE, "", true);
    request(LM_BG_MUSIC_STOP);
    for (int i = 0; i < c.busyEffects; ++i) request(LM_EFFECT_PLAY, "Long.ogg");
    ASSERT_EQ(c.busyEffects, effectsPlaying());
    request(LM_SET_EFFECT_ENABLE, "", c.effectsOn);
    request(LM_SET_MUSIC_ENABLE, "", c.musicOn);
    m_ends->heard.clear();
    request(c.operation, c.path);
    // The exclusive request first stops the busy effects, each reported as it goes.
    if (c.operation == LM_EFFECT_PLAY_MUTEX) m_ends->heard.erase(m_ends->heard.begin(), m_ends->heard.begin() + 3);
    EXPECT_EQ(c.announced, m_ends->heard);
    EXPECT_EQ(c.effectsAfter, effectsPlaying());
    request(LM_SET_EFFECT_ENABLE, "", false);  // the busy effects go
  }
}

// The announcement of an effect that could not start is no end of the music playing the same
// file: that music stays the current one and is not started again.
TEST_F(MusicControllerTest, AnEffectOfTheMusicsFileThatCannotStartLeavesTheMusicCurrent) {
  const std::string welcome = sound("Welcome.ogg", 5000);
  sound("Long.ogg", 5000);
  request(LM_BG_MUSIC_PLAY, "Welcome.ogg");
  for (int i = 0; i < LMFMODEngine::kEffectSlots; ++i) request(LM_EFFECT_PLAY, "Long.ogg");
  m_ends->heard.clear();
  request(LM_EFFECT_PLAY, "Welcome.ogg");
  EXPECT_EQ((std::vector<End>{{welcome, true}}), m_ends->heard);
  step(30);
  request(LM_BG_MUSIC_PLAY, "Welcome.ogg");
  unsigned int position = 0;
  ASSERT_NE(m_engine->getMusicChannel(), nullptr);
  m_engine->getMusicChannel()->getPosition(&position);
  EXPECT_GE(position, 400u) << "the music played on";
}

TEST_F(MusicControllerTest, EffectSwitchesAndExclusiveEffects) {
  const std::string a = sound("A.ogg", 1000);
  const std::string b = sound("B.ogg", 1000);
  request(LM_EFFECT_PLAY, "A.ogg");
  request(LM_EFFECT_PLAY, "B.ogg");
  EXPECT_EQ(2, effectsPlaying());

  // An exclusive effect silences every other first.
  request(LM_EFFECT_PLAY_MUTEX, "B.ogg");
  EXPECT_EQ(1, effectsPlaying());
  EXPECT_EQ(b, m_engine->getChannelPath(m_engine->getEffectChannel(0)));
  EXPECT_EQ((std::vector<End>{{a, true}, {b, true}}), m_ends->heard);

  // Switched off: playing effects stop, later ones are refused.
  m_ends->heard.clear();
  request(LM_SET_EFFECT_ENABLE, "", false);
  EXPECT_EQ(0, effectsPlaying());
  EXPECT_EQ((std::vector<End>{{b, true}}), m_ends->heard);
  lmtest::LogCapture capture;
  request(LM_EFFECT_PLAY, "A.ogg");
  EXPECT_EQ(0, effectsPlaying());
  EXPECT_TRUE(capture.contains("getGameSound().playEffect " + a + ",-1"));
  EXPECT_EQ(-1, m_sound->playEffect(a.c_str(), false));

  // Switched on: paused effects go on and new ones play.
  request(LM_SET_EFFECT_ENABLE, "", true);
  request(LM_EFFECT_PLAY, "A.ogg");
  FMOD::Channel* channel = m_engine->getEffectChannel(0);
  ASSERT_TRUE(playing(channel));
  channel->setPaused(true);
  request(LM_SET_EFFECT_ENABLE, "", true);
  EXPECT_FALSE(paused(channel));
  EXPECT_EQ(-1, m_sound->playEffect(nullptr, false));
}

TEST_F(MusicControllerTest, VolumesReachTheEngine) {
  sound("Welcome.ogg", 1000);
  sound("A.ogg", 1000);
  struct Case {
    float requested;
    float atPlay;  // the music volume the engine gets when the music starts
  };
  const Case kCases[] = {{0.6f, 0.6f}, {1.5f, 0.2f}, {-0.5f, 0.f}, {1.0f, 1.0f}};
  for (const Case& c : kCases) {
    request(LM_BG_MUSIC_STOP);
    request(LM_BG_MUSIC_VOLUME, "", false, c.requested);
    EXPECT_FLOAT_EQ(c.requested, m_engine->getBackgroundMusicVolume());
    request(LM_BG_MUSIC_PLAY, "Welcome.ogg");
    EXPECT_FLOAT_EQ(c.atPlay, m_engine->getBackgroundMusicVolume()) << c.requested;
    EXPECT_FLOAT_EQ(c.atPlay, m_sound->getBackgroundMusicVolume()) << c.requested;
  }
  request(LM_EFFECT_VOLUME, "", false, 0.3f);
  request(LM_EFFECT_PLAY, "A.ogg");
  EXPECT_FLOAT_EQ(0.3f, volume(m_engine->getEffectChannel(0)));
  EXPECT_FLOAT_EQ(0.3f, m_engine->getEffectsVolume());
}

TEST_F(MusicControllerTest, BothEntriesTakeOnlyMusicParameters) {
  sound("Welcome.ogg", 1000);
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  const LMFramework::LMEventHandle target = manager->GetHandlerByName(LM_ID_MUSIC_CONTROLLER);
  ASSERT_EQ(m_controller->getHandle(), target);
  LMMusicParam param;
  param.m_enmOperation = LM_BG_MUSIC_PLAY;
  param.setMusicPath("Welcome.ogg");
  LMFramework::LMEventParamBase other;
  other.nParam1 = LM_BG_MUSIC_PLAY;
  other.strParam1 = "Welcome.ogg";
  struct Case {
    int type;
    int id;
    LMFramework::LMEventParam* param;
    bool handled;
  };
  const Case kCases[] = {
      {LM_EV_TP_UI_EVENT, LM_EV_UI_MUSIC_CONTROL, &param, false},
      {LM_EV_TP_CLIENT_INNER, LM_EV_SOUND_PLAY_CALL_BACK, &param, false},
      {LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &other, false},
      {LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, nullptr, false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.handled, m_controller->EventProc(c.type, c.id, c.param, LMFramework::LMEventHandle()));
    EXPECT_EQ("", music());
  }
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &other);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, nullptr);
  EXPECT_EQ("", music());
  EXPECT_TRUE(manager->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, target,
                                          LMFramework::LMEventHandle()));
  EXPECT_EQ("Sound/Welcome.ogg", music());
}

TEST_F(MusicControllerTest, PathsLeavingTheSoundFolderAreRefused) {
  // Files that a path leaving "Sound/" would reach.
  const std::string outside = m_dir.write("x.ogg", "");
  ASSERT_TRUE(lmtest::WriteToneOgg(outside, 500, 0.5f));
  sound("Special/ok.ogg", 500);
  const char* const kRefused[] = {"../x.ogg", "/x.ogg", "\\x.ogg", "Special/../../x.ogg", "Special\\..\\..\\x.ogg",
                                  "C:x.ogg",  "..",     "D:/x.ogg"};
  for (const char* path : kRefused) {
    for (int operation : {LM_EFFECT_PLAY, LM_LONG_EFFECT, LM_BG_MUSIC_PLAY, LM_EFFECT_PLAY_MUTEX}) {
      lmtest::LogCapture capture;
      request(operation, path);
      EXPECT_TRUE(capture.contains(std::string("sound path refused: ") + path)) << path << " op " << operation;
      EXPECT_EQ("", music()) << path;
      EXPECT_EQ(0, effectsPlaying()) << path;
    }
    EXPECT_FALSE(LMMusicController::isSafeSoundPath(path)) << path;
  }
  for (const char* path : {"Special/ok.ogg", "a..b.ogg", "Special/..x.ogg", "MusicEx/MusicEx_Welcome.m4a"})
    EXPECT_TRUE(LMMusicController::isSafeSoundPath(path)) << path;
  request(LM_EFFECT_PLAY, "Special/ok.ogg");
  EXPECT_EQ(1, effectsPlaying());
}

TEST(GameSoundTest, WithoutAnEngineNothingPlaysAndTheFailureIsLogged) {
  lmtest::LogCapture capture;
  LMGameSound sound(nullptr);
  EXPECT_TRUE(capture.contains("LMAudioEngine::getAudioEngine failed"));
  EXPECT_EQ(LMFMODEngine::kPlayFailed, sound.playEffect("a.ogg", true));
  EXPECT_EQ(LMFMODEngine::kPlayFailed, sound.playBackgroundMusic("a.ogg", true));
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());
  sound.update();

  // The controller over it announces every sound played once as stopped at once.
  LMFramework::LMEventManager events;
  LMMusicController controller(sound);
  controller.init();
  SoundEnds ends;
  for (int operation : {LM_EFFECT_PLAY, LM_EFFECT_PLAY_MUTEX, LM_LONG_EFFECT}) {
    LMMusicParam param;
    param.m_enmOperation = operation;
    param.setMusicPath("Voice.ogg");
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
  }
  ASSERT_EQ(3u, ends.heard.size());
  for (const End& end : ends.heard) {
    EXPECT_TRUE(end.stopped);
    EXPECT_NE(std::string::npos, end.path.find("Sound/Voice.ogg")) << end.path;
  }
}

}  // namespace
