// The game's sound front end: the player's switches and volumes in front of the audio engine,
// and the hand-over of end-of-sound reports to one receiver (the music controller).
#pragma once

#include <string>

#include "Source/Audio/GameAudioEngine.h"

namespace LMGameMediaEngine {

class IGameSoundEventCallBack {
public:
  // stopped: true when the engine stopped the sound, false when it ran out.
  virtual void onSoundEvent(const std::string& strPath, bool bStopped) = 0;

protected:
  ~IGameSoundEventCallBack() = default;
};

class LMGameSound : public IAudioPlayEventCallback {
public:
  // Over that engine (not owned; null plays nothing); registers as its end receiver.
  explicit LMGameSound(IGameAudioEngine* pEngine);
  virtual ~LMGameSound();
  LMGameSound(const LMGameSound&) = delete;
  LMGameSound& operator=(const LMGameSound&) = delete;

  // IGameAudioEngine::kPlayFailed when the path is null, the switch is off or there is no
  // engine; else the engine's result (kPlayFailed too when nothing started).
  int playEffect(const char* szPath, bool bExclusive);
  int playBackgroundMusic(const char* szPath, bool bLoop);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying();
  // Switch effects off and stop them all / switch them on and resume the paused ones.
  void stopAllEffects();
  void resumeAllEffects();
  // true: as resumeAllEffects; false: only refuses later effects (playing ones go on).
  void setEffectsEnabled(bool bEnabled);
  void setMusicEnabled(bool bEnabled) { m_bMusicEnabled = bEnabled; }
  void setVibrateEnabled(bool bEnabled) { m_bVibrateEnabled = bEnabled; }
  bool isMusicEnabled() const { return m_bMusicEnabled; }
  bool isEffectsEnabled() const { return m_bEffectsEnabled; }
  bool isVibrateEnabled() const { return m_bVibrateEnabled; }
  void setBackgroundMusicVolume(float fVolume);
  void setEffectsVolume(float fVolume);
  float getBackgroundMusicVolume() const { return m_fMusicVolume; }
  float getEffectsVolume() const { return m_fEffectsVolume; }
  void vibrate();
  // Once per frame: the engine's update, where sounds that ran out report their end.
  void update();

  void setSoundEventCallBack(IGameSoundEventCallBack* pCallBack) { m_pSoundEventCallBack = pCallBack; }
  IGameSoundEventCallBack* getSoundEventCallBack() const { return m_pSoundEventCallBack; }
  IGameAudioEngine* getEngine() const { return m_pEngine; }

  void onPlayEvent(const std::string& strPath, bool bStopped) override;

private:
  bool m_bEffectsEnabled = true;
  bool m_bMusicEnabled = true;
  bool m_bVibrateEnabled = true;
  float m_fEffectsVolume = 0.5f;
  float m_fMusicVolume = 0.5f;
  IGameAudioEngine* m_pEngine;                               // not owned
  IGameSoundEventCallBack* m_pSoundEventCallBack = nullptr;  // not owned
};

}  // namespace LMGameMediaEngine

// The process's game sound over the process's audio engine, made on the first call.
LMGameMediaEngine::LMGameSound& getGameSound();
