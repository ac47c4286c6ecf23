// The lobby's world of lobbytest::LobbyWorld with a screen on it: the logged-in client beside
// the engine, the display and toolkit contexts and the shipped resources, for the tests that
// show a panel whose behaviour talks to the loopback peers.
//
// Use: derive the fixture from lobbytest::RoadScreenWorld; in SetUp call LogIn(), then
// ASSERT_NO_FATAL_FAILURE(StartScreen(width, height)) and ASSERT_NO_FATAL_FAILURE(RunScene(scene))
// with the scene that holds the panels (a scenetest::BodyPanelScene: it is fitted to the window
// as the program's scenes are, its root given to the resize manager); in TearDown call StopScreen() first, then put back what the test changed,
// then LobbyWorld::TearDown(). Between them:
//   - step(n)         n engine frames of 1/60 s;
//   - RunShown(done)  the program's frames with an engine frame and the queued local events
//                     in each, until done() holds;
//   - clickOn(widget) the pointer moved onto the widget's middle and a left click there through
//                     the GL view, then half a second of frames; the middle must lie in the
//                     window (viewinput).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/Provider.h"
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
#include "support/ResizeNotice.h"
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
  // The scene run (or put in place of the running one) and stepped into, then fitted to the
  // window as the program's scenes are after their entry: the resize notice scales the root the
  // scene gave the resize manager from the client area to the window, so what is sized to the
  // client area lies inside the window.
  static void RunScene(cocos2d::CCScene* scene) {
    ASSERT_NE(scene, nullptr);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    if (director->getRunningScene()) {
      director->replaceScene(scene);
      step(2);
    } else {
      director->runWithScene(scene);
      step();
    }
    // The root given to the resize manager as the program's scenes give theirs on entry (the
    // provider takes it back as it leaves).
    if (auto* provider = dynamic_cast<NDisplay::CProvider*>(scene))
      NDisplay::CResizeManager::getInstance()->setRootWidget(provider->getWidget());
    ASSERT_TRUE(lmtest::SendResizeNotice());
    step();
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
    ASSERT_NO_FATAL_FAILURE(viewinput::MoveOnto(widget));
    ASSERT_NO_FATAL_FAILURE(viewinput::ClickOn(widget));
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
