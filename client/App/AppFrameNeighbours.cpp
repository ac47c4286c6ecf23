// The program's frame neighbours.
#include "App/AppFrameNeighbours.h"

#include "Display/Logic/BackScene.h"
#include "GameLogic/Logic/CountDownMgr.h"
#include "GameLogic/NOVA/NovaEventHandler.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/Audio/GameSound.h"
#include "Source/GUI/PopupPanelManager.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCDirector.h"

// Connects the frame dispatcher's calls to the sound, count-down, popup and scene objects, holding
// no state of its own. The background scene, popup panels, scene manager and scenes may be absent;
// each is checked, so a tick is skipped and an event offer answers false. The event handler is
// installed before the service is made.
std::unique_ptr<LMFramework::IGameServiceFacade> CAppFrameNeighbours::createGameService() {
  // The service makes its SDK event handler in its set-up.
  NovaEventHandler::Install();
  return std::make_unique<NovaGameService>();
}

void CAppFrameNeighbours::updateGameSound() { getGameSound().update(); }

void CAppFrameNeighbours::tickCountDowns(float dt) { LMService::LMCountDownMgr::getInstance()->update(dt); }

bool CAppFrameNeighbours::offerToBackScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                           const LMFramework::LMEventHandle& sender) {
  // Looked up again on each offer, so no pointer to a scene is kept between events.
  LMBackScene* scene = LMBackScene::getInstance();
  return scene != nullptr && scene->EventProc(nType, nEventID, pParam, sender);
}

void CAppFrameNeighbours::updatePopupPanels(float dt) {
  if (LMPopupPanelManager* popups = LMPopupPanelManager::getInstance()) popups->update(dt);
}

void CAppFrameNeighbours::updateCurrentScene(float dt) {
  LMSceneManager* manager = LMSceneManager::GetInstancePtr();
  // Either the manager or its current scene may be null, and then nothing is updated.
  if (cocos2d::CCScene* scene = manager ? manager->getCurrentScene() : nullptr) scene->update(dt);
}

bool CAppFrameNeighbours::offerToRunningScene(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                                              const LMFramework::LMEventHandle& sender) {
  // The cast gives null both when no scene runs and when the running one is no LMSceneBase, so
  // both cases answer false.
  auto* scene = dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  return scene != nullptr && scene->EventProc(nType, nEventID, pParam, sender);
}
