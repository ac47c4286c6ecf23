// The real lobby scene over the lobby world, for the end-to-end tests of the lobby's panels: the
// client logged in against the loopback peers, the client's UI started over it (support/
// ClientUiStart.h: engine, contexts, key files, the table's package recorded as downloaded) and
// the scene manager with the lobby on the shipped layouts; frames of the program and of the
// engine together, and clicks through the engine's view.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/SceneManager.h"
#include "support/ClientUiStart.h"
#include "support/LobbyWorld.h"
#include "support/ViewInput.h"

namespace lobbytest {

class LobbyOverWorld : public LobbyWorld {
protected:
  // After LogIn: the engine and the UI contexts, the lobby scene registered (not shown yet).
  void StartScreen() {
    ASSERT_NO_FATAL_FAILURE(m_ui.Start(dir, 960, 640, false));
    LMOuterMainScene::resetOnceDuties();
    m_manager = std::make_unique<LMSceneManager>();
    m_manager->registerScene(LMOuterMainScene::kSceneName, &LMOuterMainScene::create);
  }
  // After LogIn: the screen started and the lobby shown, ten frames on.
  void OpenLobby() {
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    m_engine.runEmptyScene();
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick(10);
    ASSERT_NE(Lobby(), nullptr);
  }
  void TearDown() override {
    m_engine.director()->replaceScene(cocos2d::CCScene::create());
    m_engine.step(2);
    m_manager.reset();
    LMOuterMainScene::resetOnceDuties();
    m_ui.Stop();
    // The world deletes the data stores with the selection it was given.
    LobbyWorld::TearDown();
  }

  // A frame of the program and of the engine together.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      m_engine.step();
    }
  }
  // Program and engine frames until done; false when it never comes.
  bool TickUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) Tick();
    return done();
  }
  LMOuterMainScene* Lobby() { return dynamic_cast<LMOuterMainScene*>(m_engine.director()->getRunningScene()); }
  cocos2d::ui::Widget* Control(const char* holder, const char* name) {
    LMOuterMainScene* lobby = Lobby();
    cocos2d::ui::Widget* root = lobby ? lobby->getRootWidget() : nullptr;
    cocos2d::ui::Widget* parent = root ? root->getOffspringByName(holder) : nullptr;
    return parent ? parent->getOffspringByName(name) : nullptr;
  }
  // A click at the widget's middle through the engine's view, then a frame.
  void Click(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    viewinput::ClickAt(viewinput::PointOf(widget));
    Tick();
  }

  uistart::ClientUi m_ui;
  uistart::ClientUi::Engine& m_engine = m_ui.engine;
  std::unique_ptr<LMSceneManager> m_manager;
};

}  // namespace lobbytest
