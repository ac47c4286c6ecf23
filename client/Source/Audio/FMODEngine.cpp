// The audio engine over the sound library.
#include "Source/Audio/FMODEngine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sdk/Log/LMLog.h"

namespace LMGameMediaEngine {

namespace {

// The engines alive, so that the library's end callback, which carries only the channel,
// reaches the engine that started it. Main thread only.
std::vector<LMFMODEngine*>& liveEngines() {
  static std::vector<LMFMODEngine*> s_engines;
  return s_engines;
}

}  // namespace

LMFMODEngine::LMFMODEngine() {
  checkResult(FMOD_System_Create(&m_pSystem));
  initSystem();
  liveEngines().push_back(this);
}

LMFMODEngine::~LMFMODEngine() {
  // Nothing is reported while the engine goes: the receiver may be gone already.
  auto& engines = liveEngines();
  engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
  m_pEventCallback = nullptr;
  for (auto& entry : m_mapSoundCache) checkResult(entry.second->release());
  m_mapSoundCache.clear();
  if (m_pSystem) {
    checkResult(m_pSystem->close());
    checkResult(m_pSystem->release());
    m_pSystem = nullptr;
  }
}

void LMFMODEngine::initSystem() {
  // As the library is used here, a failed init leaves the system; its later calls fail and
  // are logged one by one.
  if (m_pSystem) m_pSystem->init(kSystemChannels, FMOD_INIT_NORMAL, nullptr);
}

void LMFMODEngine::checkResult(FMOD_RESULT result) {
  if (result == FMOD_OK) return;
  LM_LOG(NOVA::LOG_ERROR, "NOVA", "NewSoundSystem FMOD error! (%d) %s", static_cast<int>(result),
         FMOD_ErrorString(result));
}

FMOD::Sound* LMFMODEngine::findOrCreateSound(const char* szPath, bool bLoop) {
  if (!szPath) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "NewSoundSystem createSound error: path is null!");
    return nullptr;
  }
  if (!m_pSystem) return nullptr;
  FMOD::Sound* pSound = nullptr;
  auto found = m_mapSoundCache.find(szPath);
  if (found != m_mapSoundCache.end()) {
    pSound = found->second;
  } else {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod createSound");
    checkResult(m_pSystem->createSound(szPath, FMOD_HARDWARE, nullptr, &pSound));
    // A failed creation is not remembered: the next request tries again.
    if (pSound) m_mapSoundCache[szPath] = pSound;
  }
  if (pSound) checkResult(pSound->setMode(bLoop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF));
  return pSound;
}

bool LMFMODEngine::isPlaying(FMOD::Channel* pChannel) const {
  bool bPlaying = false;
  if (pChannel) checkResult(pChannel->isPlaying(&bPlaying));
  return bPlaying;
}

void LMFMODEngine::startChannel(FMOD::Channel* pChannel, float fVolume, const char* szPath) {
  checkResult(pChannel->setVolume(fVolume));
  checkResult(pChannel->setPaused(false));
  checkResult(pChannel->setCallback(&LMFMODEngine::channelCallback));
  m_mapChannelPath[pChannel] = szPath;
}

// A play that starts nothing says so: its end is never reported, and a caller waiting for
// that end would wait for ever.
int LMFMODEngine::playBackgroundMusic(const char* szPath, bool bLoop) {
  if (!m_pSystem) return kPlayFailed;
  FMOD::Sound* pSound = findOrCreateSound(szPath, bLoop);
  // A sound that cannot be had leaves the current music playing.
  if (!pSound) return kPlayFailed;
  stopBackgroundMusic();
  checkResult(m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &m_pMusicChannel));
  if (!m_pMusicChannel) return kPlayFailed;
  startChannel(m_pMusicChannel, m_fMusicVolume, szPath);
  return kPlayStarted;
}

int LMFMODEngine::playEffect(const char* szPath) {
  if (!m_pSystem) return kPlayFailed;
  FMOD::Sound* pSound = findOrCreateSound(szPath, false);
  if (!pSound) return kPlayFailed;
  const int nSlot = findFreeEffectChannel();
  // Every slot busy: the new effect is dropped; no playing effect is cut.
  if (nSlot < 0 || nSlot >= kEffectSlots) return kPlayFailed;
  checkResult(m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &m_pEffectChannels[nSlot]));
  FMOD::Channel* pChannel = m_pEffectChannels[nSlot];
  if (!pChannel) return kPlayFailed;
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod playsound index:%d  ptr:%d", nSlot,
         static_cast<int>(reinterpret_cast<uintptr_t>(pChannel)));
  startChannel(pChannel, m_fEffectsVolume, szPath);
  return kPlayStarted;
}

int LMFMODEngine::findFreeEffectChannel() {
  if (!m_pSystem) return -1;
  int nResult = -1;
  for (int i = 0; i < kEffectSlots; ++i) {
    if (!m_pEffectChannels[i]) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod return new %d", i);
      return i;
    }
    bool bPlaying = false;
    // A failed call (the library gave the channel to another sound) counts as not playing.
    if (m_pEffectChannels[i]->isPlaying(&bPlaying) != FMOD_OK || !bPlaying) {
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod found ret %d", i);
      nResult = i;
      break;
    }
  }
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod return ret %d", nResult);
  return nResult;
}

void LMFMODEngine::stopBackgroundMusic() {
  if (!m_pSystem || !m_pMusicChannel) return;
  if (!isPlaying(m_pMusicChannel)) return;
  FMOD::Channel* pChannel = m_pMusicChannel;
  m_bStoppingByRequest = true;
  checkResult(pChannel->stop());
  m_bStoppingByRequest = false;
  // The end report ran inside the stop: a receiver may have started a new music there, on a
  // channel of its own or on this very one, which then plays again; that one is kept.
  if (m_pMusicChannel == pChannel && !isPlaying(pChannel)) m_pMusicChannel = nullptr;
}

void LMFMODEngine::stopAllEffects() {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod stopAllEffect");
  if (!m_pSystem) return;
  for (int i = 0; i < kEffectSlots; ++i) {
    // The stop's own end callback empties the slot.
    FMOD::Channel* pChannel = m_pEffectChannels[i];
    if (!pChannel || !isPlaying(pChannel)) continue;
    m_bStoppingByRequest = true;
    checkResult(pChannel->stop());
    m_bStoppingByRequest = false;
  }
}

void LMFMODEngine::pauseBackgroundMusic() {
  if (!m_pSystem || !m_pMusicChannel) return;
  if (isPlaying(m_pMusicChannel)) checkResult(m_pMusicChannel->setPaused(true));
}

void LMFMODEngine::resumeBackgroundMusic() {
  if (!m_pSystem || !m_pMusicChannel) return;
  bool bPaused = false;
  checkResult(m_pMusicChannel->getPaused(&bPaused));
  if (bPaused) checkResult(m_pMusicChannel->setPaused(false));
}

void LMFMODEngine::resumeAllEffects() {
  if (!m_pSystem) return;
  for (FMOD::Channel* pChannel : m_pEffectChannels) {
    if (!pChannel) continue;
    bool bPaused = false;
    checkResult(pChannel->getPaused(&bPaused));
    if (bPaused) checkResult(pChannel->setPaused(false));
  }
}

bool LMFMODEngine::isBackgroundMusicPlaying() {
  if (!m_pSystem || !m_pMusicChannel) return false;
  return isPlaying(m_pMusicChannel);
}

void LMFMODEngine::setBackgroundMusicVolume(float fVolume) {
  m_fMusicVolume = fVolume;
  applyMusicVolume();
}

void LMFMODEngine::setEffectsVolume(float fVolume) {
  m_fEffectsVolume = fVolume;
  applyEffectsVolume();
}

void LMFMODEngine::applyMusicVolume() {
  // A volume change also resumes a paused music.
  if (!m_pSystem || !m_pMusicChannel || !isPlaying(m_pMusicChannel)) return;
  checkResult(m_pMusicChannel->setVolume(m_fMusicVolume));
  checkResult(m_pMusicChannel->setPaused(false));
}

void LMFMODEngine::applyEffectsVolume() {
  if (!m_pSystem) return;
  for (FMOD::Channel* pChannel : m_pEffectChannels) {
    if (!pChannel || !isPlaying(pChannel)) continue;
    checkResult(pChannel->setVolume(m_fEffectsVolume));
    checkResult(pChannel->setPaused(false));
  }
}

void LMFMODEngine::update() {
  if (m_pSystem) m_pSystem->update();
}

void LMFMODEngine::freeEffectChannel(FMOD::Channel* pChannel) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod freeEffectChannel  ptr:%d",
         static_cast<int>(reinterpret_cast<uintptr_t>(pChannel)));
  if (!m_pSystem || !pChannel) return;
  for (int i = 0; i < kEffectSlots; ++i) {
    if (m_pEffectChannels[i] != pChannel) continue;
    m_pEffectChannels[i] = nullptr;
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod freeEffectChannel  index:%d", i);
  }
  if (m_pMusicChannel == pChannel) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "fmod freeBGChannel");
    m_pMusicChannel = nullptr;
  }
}

bool LMFMODEngine::ownsChannel(const FMOD::Channel* pChannel) const {
  if (m_mapChannelPath.count(const_cast<FMOD::Channel*>(pChannel)) != 0 || m_pMusicChannel == pChannel) return true;
  return std::find(std::begin(m_pEffectChannels), std::end(m_pEffectChannels), pChannel) != std::end(m_pEffectChannels);
}

FMOD_RESULT LMFMODEngine::channelCallback(FMOD::Channel* pChannel, FMOD_CHANNEL_CALLBACKTYPE eType, void*, void*) {
  if (eType != FMOD_CHANNEL_CALLBACKTYPE_END || !pChannel) return FMOD_OK;
  LMFMODEngine* pEngine = nullptr;
  for (LMFMODEngine* pLive : liveEngines())
    if (pLive->ownsChannel(pChannel)) pEngine = pLive;
  if (!pEngine) return FMOD_OK;
  std::string strPath;
  auto found = pEngine->m_mapChannelPath.find(pChannel);
  if (found != pEngine->m_mapChannelPath.end()) {
    strPath = found->second;
    pEngine->m_mapChannelPath.erase(found);
  }
  pEngine->freeEffectChannel(pChannel);
  pEngine->notifyPlayEnd(strPath, pEngine->m_bStoppingByRequest);
  return FMOD_OK;
}

FMOD::Channel* LMFMODEngine::getEffectChannel(int nSlot) const {
  return nSlot >= 0 && nSlot < kEffectSlots ? m_pEffectChannels[nSlot] : nullptr;
}

FMOD::Sound* LMFMODEngine::getCachedSound(const std::string& strPath) const {
  auto found = m_mapSoundCache.find(strPath);
  return found == m_mapSoundCache.end() ? nullptr : found->second;
}

std::string LMFMODEngine::getChannelPath(FMOD::Channel* pChannel) const {
  auto found = m_mapChannelPath.find(pChannel);
  return found == m_mapChannelPath.end() ? std::string() : found->second;
}

}  // namespace LMGameMediaEngine

namespace LMAudioEngine {

LMGameMediaEngine::IGameAudioEngine* getAudioEngine() {
  static LMGameMediaEngine::LMFMODEngine s_engine;
  return &s_engine;
}

}  // namespace LMAudioEngine
