// Sound requests to the music controller.
#include "Source/Audio/MusicVolume.h"

#include "Source/Audio/MusicController.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "framework/Base/LMComponentIds.h"

namespace {

// Sent from the UI event centre, as the scripts' sound requests are; the parameter is the
// caller's and goes when the controller has handled it.
void SendMusicControl(LMMusicParam& param) {
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (!manager) return;
  // The controller registered under its name; the process's one is made on the first request
  // that finds none.
  LMFramework::LMEventHandle target = manager->GetHandlerByName(LM_ID_MUSIC_CONTROLLER);
  if (target.isNone()) {
    LMMusicController* controller = LMMusicController::getInstance();
    controller->ensureRegistered();
    target = controller->getHandle();
  }
  LMFramework::LMUIEventCenter* centre = LMFramework::LMUIEventCenter::GetInstancePtr();
  manager->SendEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param, target,
                              centre ? centre->getHandle() : LMFramework::LMEventHandle());
}

void SendMusicVolume(int nOperation, float fVolume) {
  LMMusicParam param;
  param.m_enmOperation = nOperation;
  param.m_fParam = fVolume;
  SendMusicControl(param);
}

}  // namespace

void playSoundEffect(const char* szPath, bool bExclusive) {
  LMMusicParam param;
  param.m_strResPath = szPath ? szPath : "";
  param.m_enmOperation = bExclusive ? LM_EFFECT_PLAY_MUTEX : LM_EFFECT_PLAY;
  SendMusicControl(param);
}

void setBackgroundMusicVolume(float fVolume) { SendMusicVolume(LM_BG_MUSIC_VOLUME, fVolume); }

void setEffectVolume(float fVolume) { SendMusicVolume(LM_EFFECT_VOLUME, fVolume); }
