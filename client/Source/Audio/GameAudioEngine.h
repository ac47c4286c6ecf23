// The audio engine's interface: one background-music channel, up to 16 effect channels, two
// volumes and one receiver of end-of-sound reports. Paths are full file paths.
#pragma once

#include <string>

namespace FMOD {
class Channel;
}

namespace LMGameMediaEngine {

// Hears the end of every played sound: stopped is true when the engine itself stopped it.
class IAudioPlayEventCallback {
public:
  virtual void onPlayEvent(const std::string& strPath, bool bStopped) = 0;

protected:
  ~IAudioPlayEventCallback() = default;
};

class IGameAudioEngine {
public:
  // What the play operations answer: the sound started (its end will be reported), or nothing
  // plays and no end will ever be reported. Every negative answer means the latter.
  static constexpr int kPlayStarted = 0;
  static constexpr int kPlayFailed = -1;

  virtual ~IGameAudioEngine() = default;

  virtual int playEffect(const char* szPath) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual int playBackgroundMusic(const char* szPath, bool bLoop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void stopAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual bool isBackgroundMusicPlaying() = 0;
  virtual void setBackgroundMusicVolume(float fVolume) = 0;
  virtual void setEffectsVolume(float fVolume) = 0;
  virtual float getBackgroundMusicVolume() = 0;
  virtual float getEffectsVolume() = 0;
  virtual void vibrate() {}
  virtual void update() {}
  virtual void freeEffectChannel(FMOD::Channel* pChannel) { (void)pChannel; }
  // Tells the registered callback, when there is one.
  virtual void notifyPlayEnd(const std::string& strPath, bool bStopped) {
    if (m_pEventCallback) m_pEventCallback->onPlayEvent(strPath, bStopped);
  }
  // One callback; a later call replaces it (null forgets it).
  void setEventCallback(IAudioPlayEventCallback* pCallback) { m_pEventCallback = pCallback; }
  IAudioPlayEventCallback* getEventCallback() const { return m_pEventCallback; }

protected:
  IAudioPlayEventCallback* m_pEventCallback = nullptr;  // not owned
};

}  // namespace LMGameMediaEngine

namespace LMAudioEngine {
// The process's engine, made on the first call and destroyed at exit.
LMGameMediaEngine::IGameAudioEngine* getAudioEngine();
}  // namespace LMAudioEngine
