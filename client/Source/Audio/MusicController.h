// The one receiver of sound requests (LM_EV_UI_MUSIC_CONTROL with an LMMusicParam, from the
// local bus or as a window/server event to "lm_MusicController"): it puts the path under
// "Sound/", carries the operation out on the game sound and announces every end of a sound
// with LM_EV_SOUND_PLAY_CALL_BACK. A sound played once (an effect or a long effect) that does
// not start at all (switched off, no free channel, no engine, no such file) is announced as
// stopped at once: whoever waits for its end is not left waiting.
#pragma once

#include <string>

#include "Source/Audio/GameSound.h"
#include "framework/Event/EventHandler.h"
#include "framework/Event/LMEventHandler.h"

class LMMusicParam;

class LMMusicController : public LMFramework::LMEventHandler,
                          public IEventHandler,
                          public LMGameMediaEngine::IGameSoundEventCallBack {
public:
  // The process's controller over the process's game sound, made (and subscribed) on the first
  // call and kept to the exit.
  static LMMusicController* getInstance();

  // Registers under its name and as the game sound's end receiver.
  explicit LMMusicController(LMGameMediaEngine::LMGameSound& sound);
  ~LMMusicController() override;

  // Subscribes LM_EV_UI_MUSIC_CONTROL on the local bus.
  void init() override;

  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;
  void onSoundEvent(const std::string& strPath, bool bStopped) override;

  // Carries one request out; the path in the parameter is rewritten in place. True when handled.
  bool onMusicControl(LMMusicParam* pParam);

  // "Sound/" + the path with its last ".mp3" and then its last ".m4a" turned into ".ogg".
  static std::string rewritePath(const std::string& strPath);
  // False for a path that would leave the sound folder (a ".." segment, an absolute path or a
  // drive name).
  static bool isSafeSoundPath(const std::string& strPath);

  const std::string& getCurrentMusic() const { return m_strCurMusic; }

private:
  bool handleEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam);
  // LM_EV_SOUND_PLAY_CALL_BACK with the path and the stopped flag.
  void announceEnd(const std::string& strPath, bool bStopped);
  int onLocalMusicControl(int nEventID, LMFramework::LMEventParam* pParam);

  LMGameMediaEngine::LMGameSound& m_sound;
  std::string m_strCurMusic;
  // The file of the current music while it plays: empty when it was refused (music off) or
  // has ended, so that asking for it again starts it.
  std::string m_strCurMusicFile;
};
