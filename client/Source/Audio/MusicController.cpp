// The music controller: sound requests in, game sound operations out, sound ends announced.
#include "Source/Audio/MusicController.h"

#include "engine/core/platform/CCFileUtils.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// Turns sound requests into calls on the game sound and sends an event when a sound ends. A
// request comes in by EventProc or by the local bus subscription, and both end in onMusicControl,
// which rewrites the path, checks it and switches on the operation. Ends come back from the game
// sound through onSoundEvent. Two strings carry the state between calls: the music last asked for
// and the file believed to be playing; together they decide whether a repeated music request is
// ignored or starts the track again.
const char kSoundFolder[] = "Sound/";

void replaceLast(std::string& text, const std::string& from, const std::string& to) {
  // The last match is replaced wherever it stands, not just at the end of the text; without a
  // match the text is unchanged.
  const size_t at = text.rfind(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

std::string fullPathOf(const std::string& path) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  return files ? files->fullPathForFilename(path) : path;
}

bool fileExists(const std::string& fullPath) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  return files && files->isFileExist(fullPath);
}

}  // namespace

LMMusicController* LMMusicController::getInstance() {
  static LMMusicController* s_controller = [] {
    auto* controller = new LMMusicController(getGameSound());
    // The subscription is made here and not in the constructor, so a controller built directly
    // gets no local bus requests until its init is called.
    controller->init();
    return controller;
  }();
  return s_controller;
}

LMMusicController::LMMusicController(LMGameMediaEngine::LMGameSound& sound)
    : LMFramework::LMEventHandler(true), m_sound(sound) {
  setName(LM_ID_MUSIC_CONTROLLER);
  // Comes after setName so that the registration carries the name by which senders look the
  // controller up.
  reRegister();
  m_sound.setSoundEventCallBack(this);
}

LMMusicController::~LMMusicController() {
  // A later controller may have taken over as receiver; its registration must survive this one's
  // end.
  if (m_sound.getSoundEventCallBack() == this) m_sound.setSoundEventCallBack(nullptr);
}

void LMMusicController::init() {
  subscribeEvent(LM_EV_UI_MUSIC_CONTROL, this, &LMMusicController::onLocalMusicControl);
}

bool LMMusicController::EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                  LMFramework::LMEventHandle sender) {
  // Requests handled here stop at this point; other events go on to the base class.
  if (handleEvent(nType, nEventID, pParam)) return true;
  return LMFramework::LMEventHandler::EventProc(nType, nEventID, pParam, sender);
}

bool LMMusicController::handleEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_CLIENT_INNER || nEventID != LM_EV_UI_MUSIC_CONTROL) return false;
  // A parameter of another type gives null, and the event counts as not handled.
  auto* pMusic = dynamic_cast<LMMusicParam*>(pParam);
  if (!pMusic) return false;
  return onMusicControl(pMusic);
}

int LMMusicController::onLocalMusicControl(int, LMFramework::LMEventParam* pParam) {
  if (auto* pMusic = dynamic_cast<LMMusicParam*>(pParam)) onMusicControl(pMusic);
  return 0;
}

std::string LMMusicController::rewritePath(const std::string& strPath) {
  std::string path = strPath;
  // For example "bg/a.mp3" becomes "Sound/bg/a.ogg". The match is case-sensitive, so "a.MP3" keeps
  // its ending.
  replaceLast(path, ".mp3", ".ogg");
  replaceLast(path, ".m4a", ".ogg");
  return kSoundFolder + path;
}

bool LMMusicController::isSafeSoundPath(const std::string& strPath) {
  if (!strPath.empty() && (strPath[0] == '/' || strPath[0] == '\\')) return false;
  if (strPath.find(':') != std::string::npos) return false;  // a drive name ("C:") or a scheme
  size_t start = 0;
  // Walks the segments between slashes of either kind. The test is <= so that an empty last
  // segment ends the loop normally: after it, start is size + 1.
  while (start <= strPath.size()) {
    size_t end = strPath.find_first_of("/\\", start);
    if (end == std::string::npos) end = strPath.size();
    // The whole segment is compared: "a/../b" is refused, while "a..b" passes.
    if (strPath.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool LMMusicController::onMusicControl(LMMusicParam* pParam) {
  if (!pParam) return false;
  // Copied before the parameter is overwritten: the check below needs the path as requested, since
  // behind "Sound/" a leading slash would no longer be seen.
  const std::string strRequested = pParam->m_strResPath;
  pParam->m_strResPath = rewritePath(strRequested);
  const std::string& strPath = pParam->m_strResPath;
  const int nOperation = pParam->m_enmOperation;
  const bool bPlays = nOperation == LM_EFFECT_PLAY || nOperation == LM_LONG_EFFECT || nOperation == LM_BG_MUSIC_PLAY ||
                      nOperation == LM_EFFECT_PLAY_MUTEX;
  std::string strFull;
  if (bPlays) {
    // Paths come from configuration and scripts: none may reach outside the sound folder.
    if (!isSafeSoundPath(strRequested)) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "sound path refused: %s", strRequested.c_str());
      // Whoever waits for an effect gets its end at once, under the rewritten path. Background
      // music has no such report here.
      if (nOperation != LM_BG_MUSIC_PLAY) announceEnd(strPath, true);
      return true;
    }
    strFull = fullPathOf(strPath);
  }
  switch (nOperation) {
    case LM_EFFECT_PLAY: {
      const int nResult = m_sound.playEffect(strFull.c_str(), false);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "getGameSound().playEffect %s,%d", strFull.c_str(), nResult);
      if (nResult < 0) announceEnd(strFull, true);
      break;
    }
    case LM_LONG_EFFECT: {
      // A long effect uses the background music call, so the music record is dropped and the next
      // request for the same music is not taken for a repeat.
      m_strCurMusic.clear();
      m_strCurMusicFile.clear();
      const int nResult = m_sound.playBackgroundMusic(strFull.c_str(), false);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "getGameSound().playBackgroundMusic");
      if (nResult < 0) announceEnd(strFull, true);
      break;
    }
    case LM_BG_MUSIC_PLAY:
      // The current music is left alone while it plays; when it was refused (music off) or
      // has ended, asking again with music on starts it.
      if (strPath == m_strCurMusic && (!m_strCurMusicFile.empty() || !m_sound.isMusicEnabled())) break;
      // Tested before the record changes: a missing file leaves the present music and its record
      // as they are.
      if (!fileExists(strFull)) break;
      m_strCurMusic = strPath;
      // Emptied before the play call and filled after it, so an end report for the former track
      // that arrives during the call cannot clear the new entry.
      m_strCurMusicFile.clear();
      m_sound.playBackgroundMusic(strFull.c_str(), true);
      if (m_sound.isMusicEnabled()) m_strCurMusicFile = strFull;
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "getGameSound().playBackgroundMusic");
      break;
    case LM_BG_MUSIC_PAUSE: m_sound.pauseBackgroundMusic(); break;
    case LM_BG_MUSIC_STOP:
      m_sound.stopBackgroundMusic();
      m_strCurMusic.clear();
      m_strCurMusicFile.clear();
      break;
    case LM_VIBRATE_PLAY: m_sound.vibrate(); break;
    case LM_SET_EFFECT_ENABLE:
      m_sound.setEffectsEnabled(pParam->m_bEnable);
      // setEffectsEnabled(false) just refuses later effects; this call also ends those already
      // playing.
      if (!pParam->m_bEnable) m_sound.stopAllEffects();
      break;
    case LM_SET_MUSIC_ENABLE: m_sound.setMusicEnabled(pParam->m_bEnable); break;
    case LM_SET_VIBRATE_ENABLE: m_sound.setVibrateEnabled(pParam->m_bEnable); break;
    case LM_EFFECT_PLAY_MUTEX: {
      const int nResult = m_sound.playEffect(strFull.c_str(), true);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "getGameSound().playEffect %s,%d", strFull.c_str(), nResult);
      if (nResult < 0) announceEnd(strFull, true);
      break;
    }
    case LM_BG_MUSIC_VOLUME: m_sound.setBackgroundMusicVolume(pParam->m_fParam); break;
    case LM_EFFECT_VOLUME: m_sound.setEffectsVolume(pParam->m_fParam); break;
    default: break;  // LM_MUSIC_INVALID, LM_EFFECT_STOP and unknown values
  }
  return true;
}

void LMMusicController::onSoundEvent(const std::string& strPath, bool bStopped) {
  // The requested path in m_strCurMusic stays, but with the file empty a repeated request starts
  // the music again.
  if (strPath == m_strCurMusicFile) m_strCurMusicFile.clear();
  announceEnd(strPath, bStopped);
}

void LMMusicController::announceEnd(const std::string& strPath, bool bStopped) {
  // The parameter lives on the stack, so a receiver must not keep a pointer to it.
  LMFramework::LMEventParamBase param;
  param.strParam1 = strPath;
  param.bParam1 = bStopped;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_SOUND_PLAY_CALL_BACK, &param);
}
