// The scene layer's answers to the layers below it.
#include "Source/Scene/SceneServices.h"

#include "Source/Scene/LoadingSprite.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneBlur.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Widget.h"

namespace {

// Answers questions about scenes from the toolkit, the display framework and the background scene
// by passing them to the director, the scene manager or the loading animation. The object places
// itself in static slots when built and withdraws when destroyed, so callers reach it without
// knowing the scene layer. It also keeps at most one blurred snapshot, together with the scene it
// was taken from.
LMSceneBase* RunningSceneBase() {
  return dynamic_cast<LMSceneBase*>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

}  // namespace

// The manager is only stored here, since this runs inside the manager's own constructor.
LMSceneServices::LMSceneServices(LMSceneManager* pManager) : m_pManager(pManager) {
  ToolkitServices::sceneQuery = this;
  NDisplay::DisplayServices::currentScene = this;
  NDisplay::DisplayServices::loadingAnimation = this;
  LMBackScene::setSceneBase(this);
}

LMSceneServices::~LMSceneServices() {
  // Each of these slots is cleared only if it still points here, so another object that took it
  // over stays in place.
  if (ToolkitServices::sceneQuery == this) ToolkitServices::sceneQuery = nullptr;
  if (NDisplay::DisplayServices::currentScene == this) NDisplay::DisplayServices::currentScene = nullptr;
  if (NDisplay::DisplayServices::loadingAnimation == this) NDisplay::DisplayServices::loadingAnimation = nullptr;
  LMBackScene::setSceneBase(nullptr);
  // Passing the stored scene satisfies the match test in removeSnapshot.
  if (m_pSnapshot) removeSnapshot(m_pSnapshotScene);
}

std::string LMSceneServices::getRunningSceneName() {
  LMSceneBase* scene = RunningSceneBase();
  return scene ? scene->getSceneName() : std::string();
}

std::string LMSceneServices::getCurrentSceneName() { return m_pManager->getCurrentSceneName(); }

bool LMSceneServices::isLoadingShowing() {
  // peekInstance can give null, which counts as not showing.
  LoadingSprite* loading = LoadingSprite::peekInstance();
  return loading != nullptr && loading->isShowing();
}

void LMSceneServices::show(cocos2d::CCNode* pNode, int nZOrder, bool bFlag) {
  // A node that is not a Widget reaches the animation as null.
  LoadingSprite::getInstance()->startOnScene(dynamic_cast<cocos2d::ui::Widget*>(pNode), nZOrder, bFlag ? 1 : 0);
}

void LMSceneServices::hide() {
  if (LoadingSprite* loading = LoadingSprite::peekInstance()) loading->stopOnWidget();
}

NDisplay::CProvider* LMSceneServices::getCurrentProvider() { return m_pManager->getCurrentProvider(); }

bool (*LMSceneServices::s_tableQuery)() = nullptr;

bool LMSceneServices::isRunningSceneGameScene() {
  // An installed query decides alone; the name comparison is only the fallback.
  if (s_tableQuery) return s_tableQuery();
  return getRunningSceneName() == LMSceneManager::kGameScene;
}

bool LMSceneServices::EventProc(cocos2d::CCScene*, int, int, LMFramework::LMEventParam*, LMFramework::LMEventHandle) {
  return false;
}

bool LMSceneServices::isSnapshotShown(cocos2d::CCScene* pScene) {
  return m_pSnapshot != nullptr && m_pSnapshotScene == pScene;
}

// A request for another scene than the snapshot's changes nothing.
void LMSceneServices::removeSnapshot(cocos2d::CCScene* pScene) {
  if (!m_pSnapshot || m_pSnapshotScene != pScene) return;
  cocos2d::CCNode* snapshot = m_pSnapshot;
  // Both members are cleared before the node is detached, so a repeated call during cleanup
  // returns at once and the node is released only once.
  m_pSnapshot = nullptr;
  m_pSnapshotScene = nullptr;
  snapshot->removeFromParentAndCleanup(true);
  snapshot->release();
}

void LMSceneServices::takeSnapshot(cocos2d::CCScene* pScene) {
  if (!pScene) return;
  cocos2d::CCNode* snapshot = LMSceneBlur::takeSnapshot(pScene);
  // The old snapshot goes even if the new capture failed, so after a failure none is shown.
  if (m_pSnapshot) removeSnapshot(m_pSnapshotScene);
  if (!snapshot) return;
  pScene->addChild(snapshot);
  // This reference, beyond the parent's, keeps m_pSnapshot valid even if the scene drops its
  // children first. The scene pointer is only compared.
  snapshot->retain();
  m_pSnapshot = snapshot;
  m_pSnapshotScene = pScene;
}
