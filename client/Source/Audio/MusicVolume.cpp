// Volume requests to the music controller.
#include "Source/Audio/MusicVolume.h"

#include "Source/Audio/MusicController.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace {

// Posted from the UI event centre, as the scripts' sound requests are.
void PostMusicVolume(int nOperation, float fVolume) {
  LMFramework::LMEventManager* manager = LMFramework::LMEventManager::GetInstancePtr();
  if (!manager) return;
  LMMusicParam param;
  param.m_enmOperation = nOperation;
  param.m_fParam = fVolume;
  LMFramework::LMUIEventCenter* centre = LMFramework::LMUIEventCenter::GetInstancePtr();
  manager->PostEventToHandler(LM_EV_TP_CLIENT_INNER, LM_EV_UI_MUSIC_CONTROL, &param,
                              manager->GetHandlerByName(LMMusicController::kHandlerName),
                              centre ? centre->getHandle() : LMFramework::LMEventHandle());
}

}  // namespace

void setBackgroundMusicVolume(float fVolume) { PostMusicVolume(LM_BG_MUSIC_VOLUME, fVolume); }

void setEffectsVolume(float fVolume) { PostMusicVolume(LM_EFFECT_VOLUME, fVolume); }
