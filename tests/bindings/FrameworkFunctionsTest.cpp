// The framework package's question whether the table runs, as the program's own code asks it:
// the scene manager's current scene (the one it ran or replaced last, before the director shows
// it) tested for the table's class, answered the same through the scene layer to the layers
// below it; scripts do not reach it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/SceneManager.h"
#include "bindings/FrameworkBindings.h"
#include "bindings/FrameworkFunctions.h"
#include "support/BodyPanelScene.h"
#include "support/EngineFixture.h"
#include "support/ScriptProbe.h"

namespace {

template <class Table>
cocos2d::CCScene* MakeTable() {
  auto* table = new Table();
  table->autorelease();
  return table;
}

cocos2d::CCScene* MakeBodyScene(const char* name) {
  return scenetest::BodyPanelScene::create(name, 960, 640, "Panel_body_2");
}

class FrameworkFunctionsTest : public enginetest::EngineFixture, protected lmtest::ScriptProbe {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    openScripts();
    lmbindings::OpenFrameworkBindings(L);
  }
  void TearDown() override {
    if (m_scenes) {
      director()->replaceScene(cocos2d::CCScene::create());
      step();
      m_scenes.reset();
    }
    EngineFixture::TearDown();
  }
  // The answer the layers below the scenes are given.
  static bool callersAnswer() {
    NDisplay::ICurrentScene* scenes = NDisplay::DisplayServices::currentScene;
    return scenes != nullptr && scenes->isRunningSceneGameScene();
  }
  std::unique_ptr<LMSceneManager> m_scenes;
};

TEST_F(FrameworkFunctionsTest, OnlyATableMadeCurrentIsTheRunningTable) {
  EXPECT_FALSE(isRunningSceneGameScene()) << "no scene manager";
  m_scenes = std::make_unique<LMSceneManager>();
  EXPECT_FALSE(isRunningSceneGameScene()) << "no scene run yet";
  EXPECT_FALSE(callersAnswer()) << "no scene run yet";

  m_scenes->registerScene(LMSceneManager::kLoginScene, [] { return MakeBodyScene("class LMLoginSceneEx"); });
  m_scenes->registerScene(LMSceneManager::kOuterMainScene, [] { return MakeBodyScene("class LMOuterMainScene"); });
  ASSERT_TRUE(m_scenes->runScene(LMSceneManager::kLoginScene));
  step();

  using Creator = LMSceneManager::Creator;
  const char* const kLogin = LMSceneManager::kLoginScene;
  const char* const kLobby = LMSceneManager::kOuterMainScene;
  const char* const kTable = LMSceneManager::kGameScene;
  struct Case {
    const char* what;
    const char* scene;  // replaced into, under its registered name
    Creator table;      // the creator registered under the table's name for the case
    bool frame;         // a frame shows the scene before the question
    bool expected;
  };
  // The login scene and the lobby take turns, so that no scene replaces itself.
  const std::vector<Case> cases = {
      {"the login scene runs", nullptr, nullptr, false, false},
      {"the lobby runs", kLobby, nullptr, true, false},
      {"a normal table replaced in, before the frame shows it", kTable, MakeTable<CInGameRecipientManagerNormal>, false,
       true},
      {"the login scene in its place, the table never shown", kLogin, nullptr, true, false},
      {"a bankrupt table", kTable, MakeTable<CInGameRecipientManagerBankrupt>, false, true},
      {"the lobby in its place", kLobby, nullptr, true, false},
      {"a challenge table", kTable, MakeTable<CInGameRecipientManagerChallenge>, false, true},
      {"the login scene in its place", kLogin, nullptr, true, false},
      {"a competitive table", kTable, MakeTable<CInGameRecipientManagerCompetitive>, false, true},
      {"the lobby in its place", kLobby, nullptr, true, false},
      {"another scene under the table's name, shown", kTable, [] { return MakeBodyScene("class LookAlike"); }, true,
       false},
  };
  for (const Case& c : cases) {
    if (c.table) {
      m_scenes->unregisterScene(LMSceneManager::kGameScene);
      m_scenes->registerScene(LMSceneManager::kGameScene, c.table);
    }
    if (c.scene) m_scenes->replaceScene(c.scene);
    if (c.frame) step();
    EXPECT_EQ(isRunningSceneGameScene(), c.expected) << c.what;
    EXPECT_EQ(callersAnswer(), c.expected) << c.what << " (the scene layer's answer)";
    // A script of the program's own state, packages open, has no such function.
    ASSERT_EQ(run("seen = tostring(isRunningSceneGameScene)"), "") << c.what;
    EXPECT_EQ(globalString("seen"), "nil") << c.what;
  }
}

}  // namespace
