// The scenes' test bench: the engine over an 800 x 600 window without a running scene, the real
// window/server event manager and UI event centre (which offers events to the running scene as
// the running client does), fresh display and toolkit contexts, the scene manager, and a test
// scene holding the program's UI layer with a root "Panel_root" and its "Panel_body_5".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/DisplayContext.h"
#include "Display/Logic/UIScale.h"
#include "Source/GUI/ToolkitContext.h"
#include "Source/GUI/UILayerBase.h"
#include "Source/Scene/SceneBase.h"
#include "Source/Scene/SceneManager.h"
#include "engine/core/base/ccMacros.h"
#include "engine/core/director/CCDirector.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Frame/GameServiceFacade.h"
#include "framework/Frame/LMUIEventCenter.h"
#include "support/EngineFixture.h"
#include "support/RunningSceneNeighbours.h"

namespace scenetest {

using Log = std::vector<std::string>;

// A scene of the program: a UI layer with the root and its body, its hooks recorded.
class TestScene : public LMSceneBase {
public:
  CREATE_FUNC(TestScene)
  ~TestScene() override { ++destroyed; }
  bool init() override {
    if (!LMSceneBase::init()) return false;
    m_pUILayer = LMUILayerBase::create();
    addChild(m_pUILayer);
    auto* root = cocos2d::ui::Layout::create();
    root->setName("Panel_root");
    root->setSize(cocos2d::CCSize(800, 600));
    auto* body = cocos2d::ui::Layout::create();
    body->setName("Panel_body_5");
    body->setSize(cocos2d::CCSize(800, 600));
    root->addChild(body);
    m_pUILayer->addRootWidget(root);
    m_pRootWidget = root;
    return true;
  }
  bool onFirstEnter() override {
    ++firstEnters;
    return true;
  }
  void onAnimationStart(const std::string& action) override { log.push_back("start " + action); }
  void onAnimationFinish(const std::string& name, const std::string& action) override {
    log.push_back("finish " + name + "|" + action);
  }
  void update(float) override { ++updates; }
  void tick(float) { ++ticks; }

  static inline int destroyed = 0;
  int firstEnters = 0;
  int updates = 0;
  int ticks = 0;
  Log log;
};

// The frame's neighbours as the running client has them for the scenes: the manager's current
// scene updated, UI events offered to the running scene.
class Neighbours : public lmtest::RunningSceneNeighbours {
public:
  void updateCurrentScene(float dt) override {
    if (LMSceneManager* manager = LMSceneManager::GetInstancePtr())
      if (cocos2d::CCScene* scene = manager->getCurrentScene()) scene->update(dt);
  }
};

class SceneFixture : public enginetest::ResourceFixture {
protected:
  void SetUp() override {
    ResourceFixture::SetUp();
    cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(kWidth, kHeight);
    LMUIScale::scaleX = LMUIScale::scaleY = LMUIScale::scale = LMUIScale::aspect = 1.f;
    TestScene::destroyed = 0;
    m_events = std::make_unique<LMFramework::LMEventManager>();
    m_centre = std::make_unique<LMFramework::LMUIEventCenter>(&m_neighbours);
    m_display = std::make_unique<CDisplayContext>();
    ASSERT_TRUE(m_display->Start());
    m_toolkit = std::make_unique<CToolkitContext>();
    ASSERT_TRUE(m_toolkit->Start());
    m_manager = std::make_unique<LMSceneManager>();
  }
  void TearDown() override {
    // The scenes leave the screen while the managers they report to live.
    director()->replaceScene(cocos2d::CCScene::create());
    step(2);
    m_manager.reset();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    m_toolkit.reset();
    m_display.reset();
    m_centre.reset();
    m_events.reset();
    cocos2d::extension::ActionManager::purge();
    ResourceFixture::TearDown();
  }
  LMSceneManager* manager() { return m_manager.get(); }
  // Registers the test scene under the name; the creator counts its calls.
  void registerTestScene(const std::string& name) {
    manager()->registerScene(name, [this, name] {
      ++m_built[name];
      TestScene* scene = TestScene::create();
      m_scenes.push_back(scene);
      return scene;
    });
  }
  TestScene* running() { return dynamic_cast<TestScene*>(director()->getRunningScene()); }

  static constexpr float kWidth = 800;
  static constexpr float kHeight = 600;
  Neighbours m_neighbours;
  std::unique_ptr<LMFramework::LMEventManager> m_events;
  std::unique_ptr<LMFramework::LMUIEventCenter> m_centre;
  std::unique_ptr<CDisplayContext> m_display;
  std::unique_ptr<CToolkitContext> m_toolkit;
  std::unique_ptr<LMSceneManager> m_manager;
  std::map<std::string, int> m_built;
  std::vector<TestScene*> m_scenes;  // not retained: for identity checks only
};

}  // namespace scenetest
