// The game sound front end.
#include "Source/Audio/GameSound.h"

#include "sdk/Log/LMLog.h"

namespace LMGameMediaEngine {

// Puts the player's switches and volumes between callers and the audio engine, and passes the
// engine's end reports on to one receiver. The object registers itself as the engine's event
// callback, so a report runs from the engine through onPlayEvent to the receiver, if one is set.
// Volumes are kept here and sent to the engine both when they are set and again before a play. The
// engine may be null: requests then do nothing or return kPlayFailed.
LMGameSound::LMGameSound(IGameAudioEngine* pEngine) : m_pEngine(pEngine) {
  if (!m_pEngine) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "LMAudioEngine::getAudioEngine failed");
    return;
  }
  m_pEngine->setEventCallback(this);
}

LMGameSound::~LMGameSound() {
  // Another object may have registered since, so the callback is cleared just when it is still
  // this one.
  if (m_pEngine && m_pEngine->getEventCallback() == this) m_pEngine->setEventCallback(nullptr);
}

int LMGameSound::playEffect(const char* szPath, bool bExclusive) {
  if (!szPath || !m_bEffectsEnabled || !m_pEngine) return IGameAudioEngine::kPlayFailed;
  m_pEngine->setEffectsVolume(m_fEffectsVolume);
  // Goes to the engine directly: this class's own stopAllEffects would also switch effects off.
  if (bExclusive) m_pEngine->stopAllEffects();
  return m_pEngine->playEffect(szPath);
}

int LMGameSound::playBackgroundMusic(const char* szPath, bool bLoop) {
  if (!szPath || !m_bMusicEnabled || !m_pEngine) return IGameAudioEngine::kPlayFailed;
  // A playing track is stopped first just for a looping request; a one-shot request reaches the
  // engine with the track still playing.
  if (m_pEngine->isBackgroundMusicPlaying() && bLoop) m_pEngine->stopBackgroundMusic();
  // As the settings have always read it: above full volume falls back to 0.2, not 1.0.
  if (m_fMusicVolume < 0.f) m_fMusicVolume = 0.f;
  if (m_fMusicVolume > 1.f) m_fMusicVolume = 0.2f;
  m_pEngine->setBackgroundMusicVolume(m_fMusicVolume);
  return m_pEngine->playBackgroundMusic(szPath, bLoop);
}

void LMGameSound::pauseBackgroundMusic() {
  if (m_pEngine) m_pEngine->pauseBackgroundMusic();
}

void LMGameSound::resumeBackgroundMusic() {
  // With music switched off, a paused track stays paused.
  if (m_pEngine && m_bMusicEnabled) m_pEngine->resumeBackgroundMusic();
}

void LMGameSound::stopBackgroundMusic() {
  if (m_pEngine && m_pEngine->isBackgroundMusicPlaying()) m_pEngine->stopBackgroundMusic();
}

bool LMGameSound::isBackgroundMusicPlaying() { return m_pEngine && m_pEngine->isBackgroundMusicPlaying(); }

void LMGameSound::stopAllEffects() {
  m_bEffectsEnabled = false;
  if (m_pEngine) m_pEngine->stopAllEffects();
}

void LMGameSound::resumeAllEffects() {
  m_bEffectsEnabled = true;
  if (m_pEngine) m_pEngine->resumeAllEffects();
}

void LMGameSound::setEffectsEnabled(bool bEnabled) {
  if (bEnabled)
    resumeAllEffects();
  else
    m_bEffectsEnabled = false;
}

void LMGameSound::setBackgroundMusicVolume(float fVolume) {
  m_fMusicVolume = fVolume;
  if (m_pEngine) m_pEngine->setBackgroundMusicVolume(fVolume);
}

void LMGameSound::setEffectsVolume(float fVolume) {
  m_fEffectsVolume = fVolume;
  if (m_pEngine) m_pEngine->setEffectsVolume(fVolume);
}

void LMGameSound::vibrate() {
  if (m_pEngine && m_bVibrateEnabled) m_pEngine->vibrate();
}

void LMGameSound::update() {
  if (m_pEngine) m_pEngine->update();
}

void LMGameSound::onPlayEvent(const std::string& strPath, bool bStopped) {
  if (m_pSoundEventCallBack) m_pSoundEventCallBack->onSoundEvent(strPath, bStopped);
}

}  // namespace LMGameMediaEngine

LMGameMediaEngine::LMGameSound& getGameSound() {
  static LMGameMediaEngine::LMGameSound s_sound(LMAudioEngine::getAudioEngine());
  return s_sound;
}
