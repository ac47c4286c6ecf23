// The audio engine over the sound library: a sound per path, created once and kept; the music
// on one channel, effects on 16 slots; every end reported with whether the engine stopped it.
#pragma once

#include <map>
#include <string>

#include "Source/Audio/GameAudioEngine.h"
#include "platform/Sound/FmodSystem.h"

namespace LMGameMediaEngine {

class LMFMODEngine : public IGameAudioEngine {
public:
  static constexpr int kEffectSlots = 16;
  static constexpr int kSystemChannels = 32;

  LMFMODEngine();
  ~LMFMODEngine() override;
  LMFMODEngine(const LMFMODEngine&) = delete;
  LMFMODEngine& operator=(const LMFMODEngine&) = delete;

  int playEffect(const char* szPath) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  int playBackgroundMusic(const char* szPath, bool bLoop) override;
  void stopBackgroundMusic() override;
  void stopAllEffects() override;
  void resumeAllEffects() override;
  bool isBackgroundMusicPlaying() override;
  void setBackgroundMusicVolume(float fVolume) override;
  void setEffectsVolume(float fVolume) override;
  float getBackgroundMusicVolume() override { return m_fMusicVolume; }
  float getEffectsVolume() override { return m_fEffectsVolume; }
  void update() override;
  void freeEffectChannel(FMOD::Channel* pChannel) override;

  // The library's end-of-play entry: finds the engine that started the channel.
  static FMOD_RESULT channelCallback(FMOD::Channel* pChannel, FMOD_CHANNEL_CALLBACKTYPE eType, void* pData1,
                                     void* pData2);

  // Inspection, for the owner's checks and tests.
  FMOD::System* getSystem() const { return m_pSystem; }
  FMOD::Channel* getMusicChannel() const { return m_pMusicChannel; }
  FMOD::Channel* getEffectChannel(int nSlot) const;
  size_t getCachedSoundCount() const { return m_mapSoundCache.size(); }
  FMOD::Sound* getCachedSound(const std::string& strPath) const;
  // The path playing on the channel ("" when none).
  std::string getChannelPath(FMOD::Channel* pChannel) const;

private:
  void initSystem();
  // Logs a failed library call; the operation goes on.
  static void checkResult(FMOD_RESULT result);
  FMOD::Sound* findOrCreateSound(const char* szPath, bool bLoop);
  int findFreeEffectChannel();
  void startChannel(FMOD::Channel* pChannel, float fVolume, const char* szPath);
  void applyMusicVolume();
  void applyEffectsVolume();
  bool isPlaying(FMOD::Channel* pChannel) const;
  bool ownsChannel(const FMOD::Channel* pChannel) const;

  float m_fMusicVolume = 0.2f;
  float m_fEffectsVolume = 0.2f;
  FMOD::System* m_pSystem = nullptr;
  FMOD::Channel* m_pMusicChannel = nullptr;
  FMOD::Channel* m_pEffectChannels[kEffectSlots] = {};
  std::map<FMOD::Channel*, std::string> m_mapChannelPath;
  std::map<std::string, FMOD::Sound*> m_mapSoundCache;  // owned
  bool m_bStoppingByRequest = false;
};

}  // namespace LMGameMediaEngine
