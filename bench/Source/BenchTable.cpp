// The table benchmarks' shared start and teardown of the engine and the table scene.
#include "BenchTable.h"

#include <string>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Control/GameLogicComponent.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "framework/Event/LMEventManager.h"

namespace benchtable {

// Brings the engine up in dependency order: resource root, director and view, the download record,
// then the event manager, the display and toolkit contexts and the widget key files. enterTable
// relies on all of this and adds the scene manager. The destructor takes the scene down first and
// then releases the managers and contexts in reverse order of creation.
TableEngine::TableEngine(int sceneId, int playMode) : m_scene(sceneId, playMode) {
  cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  m_director = cocos2d::CCDirector::sharedDirector();
  m_director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
  cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(960, 640);
  // The table's package recorded as downloaded.
  m_program.write("Download/IncreDown.ini", std::string("[Ver_") + NLogic::CGameLogicComponent::kVersionText + "]\n" +
                                                NLogic::CGameLogicComponent::PackageName(2) + "=done\n");
  m_events = std::make_unique<LMFramework::LMEventManager>();
  m_display = std::make_unique<CDisplayContext>();
  m_display->Start();
  m_toolkit = std::make_unique<CToolkitContext>();
  m_toolkit->Start();
  CWidgetCache::getInstance()->loadKeyFilesFrom(std::string(LM_RESOURCE_DIR) + "/");
}

LMGameScene* TableEngine::enterTable() {
  // The empty scene gives the director a running scene that the table can replace; the frame after
  // it makes the switch.
  m_director->runWithScene(cocos2d::CCScene::create());
  m_director->mainLoop(1.f / 60);
  m_manager = std::make_unique<LMSceneManager>();
  m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
  m_manager->replaceScene(LMGameScene::kSceneName);
  // The replacement takes effect during this frame, so the running scene is read only afterwards.
  // The cast gives null if that scene is not an LMGameScene.
  m_director->mainLoop(1.f / 60);
  return dynamic_cast<LMGameScene*>(m_director->getRunningScene());
}

TableEngine::~TableEngine() {
  // An empty scene takes the table's place and one frame runs, so the table is left while its
  // manager, contexts and event manager still exist.
  m_director->replaceScene(cocos2d::CCScene::create());
  m_director->mainLoop(1.f / 60);
  m_manager.reset();
  LMGameScene::purgeGameLayout();
  m_toolkit.reset();
  m_display.reset();
  m_events.reset();
  cocos2d::CCDirector::purgeSharedDirector();
  cocos2d::CCEGLView::purgeSharedOpenGLView();
  cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace benchtable
