// The director and the frame step.
#include "engine/core/director/CCDirector.h"

#include "engine/core/actions/CCActionManager.h"
#include "engine/core/base/CCPoolManager.h"
#include "engine/core/base/CCLog.h"
#include "engine/core/nodes/CCBatchNodeMgr.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/tree/CCScene.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/core/director/CCTouchDispatcher.h"
#include "engine/core/input/CCAccelerometer.h"
#include "engine/core/input/CCKeypadDispatcher.h"
#include "engine/core/label/CCLabelBMFont.h"
#include "engine/core/render/CCWindowBackend.h"

namespace cocos2d {

namespace {
// Runs the frame step and the scene stack behind one lazily created director. Scene calls only
// edit the stack and record a pending scene; mainLoop later performs the swap, between the
// scheduler update and drawing. The stack, the running slot and the pending slot each hold their
// own reference to a scene, so one scene may be retained several times. Ending is deferred in the
// same way: end sets a flag, and the next mainLoop tears everything down instead of running a
// frame.
CCDirector* g_director = nullptr;
}

CCDirector* CCDirector::sharedDirector() {
  if (!g_director) g_director = new CCDirector();
  return g_director;
}

void CCDirector::purgeSharedDirector() {
  if (!g_director) return;
  CCDirector* director = g_director;
  // The global still points here during tearDown, so exit callbacks that call sharedDirector reach
  // this director and do not create a second one.
  director->tearDown();
  g_director = nullptr;
  director->release();
  CCBatchNodeMgr::PurgeInstance();
  CCPoolManager::sharedPoolManager()->finalize();
}

CCDirector::CCDirector() {
  m_pScheduler = new CCScheduler();
  m_pTouchDispatcher = new CCTouchDispatcher();
  m_pAccelerometer = new CCAccelerometer();
  m_pActionManager = new CCActionManager();
  // Actions advance only through this scheduler slot, so setScheduler and setActionManager have to
  // register it again.
  m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

CCKeypadDispatcher* CCDirector::getKeypadDispatcher() const { return CCKeypadDispatcher::sharedDispatcher(); }

CCDirector::~CCDirector() {
  CC_SAFE_RELEASE(m_pActionManager);
  CC_SAFE_RELEASE(m_pScheduler);
  CC_SAFE_RELEASE(m_pTouchDispatcher);
  delete m_pAccelerometer;
}

// Takes the running scene through its exit calls and cleanup before any reference is dropped, then
// empties the pending slot, the stack and the background. Each slot is released separately because
// each made its own retain.
void CCDirector::tearDown() {
  if (m_pRunningScene) {
    m_pRunningScene->onExitTransitionDidStart();
    m_pRunningScene->onExit();
    m_pRunningScene->cleanup();
  }
  CC_SAFE_RELEASE_NULL(m_pRunningScene);
  CC_SAFE_RELEASE_NULL(m_pNextScene);
  for (CCScene* scene : m_scenes) scene->release();
  m_scenes.clear();
  if (m_pBackGroundScene) {
    m_pBackGroundScene->onExitTransitionDidStart();
    m_pBackGroundScene->onExit();
    m_pBackGroundScene->cleanup();
    CC_SAFE_RELEASE_NULL(m_pBackGroundScene);
  }
  if (m_pScheduler) m_pScheduler->unscheduleAll();
  // Nodes left running actions outside the scenes are held by the manager: let them go.
  if (m_pActionManager) m_pActionManager->removeAllActions();
  // The bitmap fonts read so far go with the director; a label still alive keeps its own.
  FNTConfigRemoveCache();
  // From here on mainLoop returns early, and nothing in the director clears the flag; a new run
  // needs purgeSharedDirector first.
  m_bEnded = true;
}

void CCDirector::setOpenGLView(CCEGLView* view) { m_pobOpenGLView = view; }

void CCDirector::setAnimationInterval(double interval) {
  // Zero and negative intervals are ignored and the previous one stays.
  if (interval > 0) m_dAnimationInterval = interval;
}

CCSize CCDirector::getWinSize() const {
  if (!m_pobOpenGLView) return CCSizeZero;
  return m_pobOpenGLView->getDesignResolutionSize();
}

CCSize CCDirector::getVisibleSize() const { return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSizeZero; }

CCPoint CCDirector::getVisibleOrigin() const {
  return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPointZero;
}

// Moves the action manager's update slot to the new scheduler; other targets registered with the
// old one are not carried over.
void CCDirector::setScheduler(CCScheduler* scheduler) {
  if (!scheduler || scheduler == m_pScheduler) return;
  scheduler->retain();
  if (m_pScheduler) {
    m_pScheduler->unscheduleUpdateForTarget(m_pActionManager);
    m_pScheduler->release();
  }
  m_pScheduler = scheduler;
  m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
  if (!actionManager || actionManager == m_pActionManager) return;
  actionManager->retain();
  if (m_pActionManager) {
    // Unscheduled while the old manager is still referenced, so that the scheduler is never asked
    // about a released object.
    m_pScheduler->unscheduleUpdateForTarget(m_pActionManager);
    m_pActionManager->release();
  }
  m_pActionManager = actionManager;
  m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

void CCDirector::runWithScene(CCScene* scene) {
  if (!scene) return;
  if (m_pRunningScene || m_pNextScene) {
    replaceScene(scene);
    return;
  }
  pushScene(scene);
}

void CCDirector::replaceScene(CCScene* scene) {
  if (!scene) return;
  if (m_scenes.empty()) {
    pushScene(scene);
    return;
  }
  m_bSendCleanupToScene = true;
  // One retain is for the stack slot and the second for the pending slot. Retaining before the
  // release below keeps the scene alive when it replaces itself.
  scene->retain();
  m_scenes.back()->release();
  m_scenes.back() = scene;
  scene->retain();
  // A second request before the swap displaces the first pending scene, which then never enters
  // through this slot.
  CC_SAFE_RELEASE(m_pNextScene);
  m_pNextScene = scene;
}

void CCDirector::pushScene(CCScene* scene) {
  if (!scene) return;
  // The covered scene stays on the stack and may enter again, so it must exit without cleanup.
  m_bSendCleanupToScene = false;
  scene->retain();
  m_scenes.push_back(scene);
  scene->retain();
  CC_SAFE_RELEASE(m_pNextScene);
  m_pNextScene = scene;
}

void CCDirector::popScene() {
  if (m_scenes.empty()) return;
  m_scenes.back()->release();
  m_scenes.pop_back();
  if (m_scenes.empty()) {
    // Popping the last scene asks for the end; the running scene keeps its own reference until
    // mainLoop tears it down.
    end();
    return;
  }
  m_bSendCleanupToScene = true;
  CCScene* scene = m_scenes.back();
  scene->retain();
  CC_SAFE_RELEASE(m_pNextScene);
  m_pNextScene = scene;
}

void CCDirector::popToRootScene() {
  if (m_scenes.size() <= 1) {
    if (m_scenes.size() == 1 && m_scenes.back() != m_pRunningScene) popScene();
    return;
  }
  while (m_scenes.size() > 1) {
    m_scenes.back()->release();
    m_scenes.pop_back();
  }
  m_bSendCleanupToScene = true;
  CCScene* scene = m_scenes.back();
  scene->retain();
  CC_SAFE_RELEASE(m_pNextScene);
  m_pNextScene = scene;
}

// Called only with a pending scene. The old scene exits before the new one enters, and its
// reference is released last so that it outlives the callbacks of both.
void CCDirector::setNextScene() {
  CCScene* next = m_pNextScene;  // the next-scene reference becomes the running one
  m_pNextScene = nullptr;
  CCScene* old = m_pRunningScene;
  // A push followed by a pop within one frame leaves the running scene pending: the extra
  // reference is dropped and the scene neither exits nor enters.
  if (old == next) {
    next->release();
    return;
  }
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (m_bSendCleanupToScene) old->cleanup();
  }
  m_pRunningScene = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
  if (old) old->release();
}

// Null removes the current background. Entering happens at once, not at the next frame as with the
// stack.
void CCDirector::setBackGroundScene(CCScene* scene) {
  if (scene == m_pBackGroundScene) return;
  if (m_pBackGroundScene) {
    m_pBackGroundScene->onExitTransitionDidStart();
    m_pBackGroundScene->onExit();
    m_pBackGroundScene->release();
  }
  m_pBackGroundScene = scene;
  if (scene) {
    scene->retain();
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
  }
}

void CCDirector::pause() { m_bPaused = true; }

void CCDirector::resume() { m_bPaused = false; }

void CCDirector::mainLoop(float dt) {
  if (m_bPurgeDirectorInNextLoop) {
    m_bPurgeDirectorInNextLoop = false;
    tearDown();
    // Drains what the teardown autoreleased, since this step returns before the usual drain.
    CCPoolManager::sharedPoolManager()->pop();
    return;
  }
  if (m_bInvalid || m_bEnded) return;
  if (dt < 0) dt = 0;
  m_fDeltaTime = dt;
  m_dEngineTime += dt;
  ++m_uTotalFrames;

  // Pausing stops only the scheduler: engine time, scene swaps and drawing go on.
  if (!m_bPaused) m_pScheduler->update(dt);
  // Comes after the update, so a scene requested by a scheduled callback is swapped in and drawn
  // in this same frame.
  if (m_pNextScene) setNextScene();
  CCWindowBackend* window = m_pobOpenGLView ? m_pobOpenGLView->getBackend() : nullptr;
  if (window) window->beginFrame();
  if (m_pBackGroundScene) m_pBackGroundScene->visit();
  if (m_pRunningScene) m_pRunningScene->visit();
  // Drawing deferred during the walk runs now, in global z-order.
  CCBatchNodeMgr::GetInstance()->FlushDraw();
  if (window) window->endFrame();

  ++m_uStatsFrames;
  m_dStatsTime += dt;
  // Four steps of 0.25 s report 4 frames per second; a single step of 2 s reports 0.5.
  if (m_dStatsTime >= 1.0) {
    float fps = static_cast<float>(m_uStatsFrames / m_dStatsTime);
    m_uStatsFrames = 0;
    m_dStatsTime = 0;
    if (m_floatCallback) m_floatCallback(fps);
  }

  // Drained last, so objects autoreleased during the frame stay alive until it has been drawn.
  CCPoolManager::sharedPoolManager()->pop();
}

}  // namespace cocos2d
