// The lobby's world of lobbytest::LobbyWorld with a screen on it: the logged-in client beside
// the engine, the display and toolkit contexts and the shipped resources, for the tests that
// show a panel whose behaviour talks to the loopback peers.
//
// Use: derive the fixture from lobbytest::RoadScreenWorld; in SetUp call LogIn(), then
// ASSERT_NO_FATAL_FAILURE(StartScreen(width, height)) and RunScene(scene) with the scene that
// holds the panels; in TearDown call StopScreen() first, then put back what the test changed,
// then LobbyWorld::TearDown(). Between them:
//   - step(n)         n engine frames of 1/60 s;
//   - RunShown(done)  the program's frames with an engine frame and the queued local events
//                     in each, until done() holds;
//   - clickOn(widget) a left click at the widget's middle through the GL view, then half a
//                     second of frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/ResizeManager.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/core/platform/CCFileUtils.h"
#include "engine/core/tree/CCScene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "support/EngineFixture.h"
#include "support/LobbyWorld.h"
#include "support/ViewInput.h"

namespace lobbytest {

class RoadScreenWorld : public LobbyWorld {
protected:
  // The engine's view at the window size, the display and toolkit contexts started, the
  // shipped resources as the resource root.
  void StartScreen(float width, float height) {
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(width, height);
    ASSERT_TRUE(m_display.Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    cocos2d::CCFileUtils::sharedFileUtils()->setDefaultResRootPath(LM_RESOURCE_DIR);
  }
  // The first scene run and stepped into, the client size taken from the window.
  static void RunScene(cocos2d::CCScene* scene) {
    cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
    step();
    NDisplay::CResizeManager::getInstance()->computeClientSize();
  }
  // An empty scene in place of the running one, the shared sprites and the engine's shared
  // parts torn down, the contexts stopped.
  void StopScreen() {
    cocos2d::CCDirector::sharedDirector()->replaceScene(cocos2d::CCScene::create());
    step(2);
    DetailTipsSprite::purgeInstance();
    LoadingSprite::purgeInstance();
    EngineTeardown().tearDown();
    m_toolkit.reset();
    m_display.Stop();
    cocos2d::extension::ActionManager::purge();
  }

  static void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) cocos2d::CCDirector::sharedDirector()->mainLoop(1.f / 60);
  }
  bool RunShown(const std::function<bool()>& done) {
    return RunUntil([&] {
      step();
      LMFramework::LMEventManager::GetInstancePtr()->DispatchQueuedEvents();
      return done();
    });
  }
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCPoint at = viewinput::PointOf(widget);
    cocos2d::CCEGLView::sharedOpenGLView()->handleMouseMove(at.x, at.y);
    viewinput::ClickAt(at);
    step(30);
  }

  CDisplayContext m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;

private:
  // The engine test bench's tear-down, for a world that runs the engine beside the program.
  struct EngineTeardown : enginetest::EngineFixture {
    void TestBody() override {}
    void tearDown() { EngineFixture::TearDown(); }
  };
};

}  // namespace lobbytest
