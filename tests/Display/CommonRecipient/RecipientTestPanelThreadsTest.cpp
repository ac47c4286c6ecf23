// The developer test panel on the road to the servers: the logged-in client seated at the
// loopback game server's table with the table's units current, the panel over a table scene;
// its switches and the direct result, clicked and typed through the window, reach the game peer
// as the test behaviour's requests, and the card-check switch is what the play check reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Display/CommonRecipient/RecipientTest.h"
#include "GameLogic/Logic/BehaviorTest.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCEGLView.h"
#include "engine/ui/TextField.h"
#include "gen/GameLogic/GameSvrMsgParaKRLTlv/GameSvrMsgParaKRLTlv.h"
#include "support/BodyPanelScene.h"
#include "support/RoadScreenWorld.h"

namespace {

using NDisplay::CRecipientTest;
using NLogic::CBehaviorTest;

constexpr int kTestPanelScene = 1000;  // the classic play mode's scene in this world

class TestPanelRoadTest : public lobbytest::RoadScreenWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(EnterTable(kTestPanelScene, 5000));
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMOneSceneData scene;
    scene.unSceneID = kTestPanelScene;
    scene.nPlayMode = 0;
    store->getOuterGameData()->m_vecSceneData = {scene};
    store->getInGameUserData()->setSceneID(kTestPanelScene);
    logic->initInner();
    ASSERT_NE(Unit<CBehaviorTest>(), nullptr) << "the table's test unit";
    // The local player sits at server chair 2, the next seats at 0 and 1.
    const int8_t chairs[] = {2, 0, 1};
    for (int8_t view = 0; view < 3; ++view) store->GetPlayerDataByViewChair(view)->m_cChair = chairs[view];

    ASSERT_NO_FATAL_FAILURE(StartScreen(960, 640));
  }
  void TearDown() override {
    StopScreen();
    LMDataManager* store = LMDataManager::GetInstancePtr();
    for (int8_t view = 0; view < 3; ++view) store->GetPlayerDataByViewChair(view)->m_cChair = -1;
    store->getOuterGameData()->m_vecSceneData.clear();
    store->getInGameUserData()->Reset();
    LMOneWordSetting::getInstance()->setCheckCard(false);
    LMOneWordSetting::getInstance()->setAutoNotGiveCard(false);
    LobbyWorld::TearDown();
  }
  // The table as the table scene is for its recipients: the root with body panel 4.
  void enter(bool withBody = true) {
    auto* scene =
        scenetest::BodyPanelScene::create("class TestPanelScene", 960, 640, withBody ? "Panel_body_4" : nullptr);
    m_panel = new CRecipientTest();
    m_panel->init(scene);
    scene->addRecipient(m_panel);
    ASSERT_NO_FATAL_FAILURE(RunScene(scene));
  }
  cocos2d::ui::Widget* part(const char* name) {
    return m_panel->getRoot() ? m_panel->getRoot()->getOffspringByName(name) : nullptr;
  }
  static bool Shown(cocos2d::ui::Widget* widget) {
    for (cocos2d::CCNode* node = widget; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return widget != nullptr;
  }
  // Only a widget the player sees is clicked.
  void clickOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(Shown(widget)) << widget->getName();
    RoadScreenWorld::clickOn(widget);
  }
  void type(const char* field, const std::string& text) {
    clickOn(part(field));
    cocos2d::CCEGLView::sharedOpenGLView()->handleCharInput(text);
    step(2);
  }
  // The table commands of that type the game peer received, each as its command bytes.
  std::vector<std::string> Commands(int32_t type) {
    std::vector<std::string> out;
    for (const peers::PeerPacket& request : gamePeer.Requests()) {
      if (request.msgId != peers::CGamePeer::kPlayId) continue;
      const std::string data = peers::CGamePeer::PlayData(request);
      GameSvr::TableCmd cmd;
      uint32_t used = 0;
      if (data.empty() || cmd.unpack(data.data(), static_cast<uint32_t>(data.size()), &used, 0) != 0) continue;
      if (cmd.iMsgType == type) out.push_back(data);
    }
    return out;
  }
  static std::string Int32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const char bytes[] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                          static_cast<char>(u)};
    return std::string(bytes, 4);
  }

  CRecipientTest* m_panel = nullptr;
};

TEST_F(TestPanelRoadTest, TheAutomaticPlaySwitchAsksTheServerAndFlips) {
  LMOneWordSetting::getInstance()->setCheckCard(true);
  LMOneWordSetting::getInstance()->setAutoNotGiveCard(true);
  enter();
  ASSERT_TRUE(Shown(m_panel->getRoot()));
  EXPECT_FALSE(LMOneWordSetting::getInstance()->getCheckCard()) << "cleared on entry";
  EXPECT_FALSE(LMOneWordSetting::getInstance()->isAutoNotGiveCard());
  for (const char* shown : {"Button_AI", "Button_NoCheckCard", "Button_Auto_NotGiveCard", "Panel_DiretResult"})
    EXPECT_TRUE(Shown(part(shown))) << shown;
  for (const char* hidden : {"Button_AI_Not", "Button_CheckCard", "Button_Normal_GiveCard"})
    EXPECT_FALSE(Shown(part(hidden))) << hidden;

  clickOn(part("Button_AI"));
  EXPECT_FALSE(Shown(part("Button_AI")));
  clickOn(part("Button_AI_Not"));
  EXPECT_TRUE(Shown(part("Button_AI")));
  ASSERT_TRUE(RunUntil([&] { return Sent(CBehaviorTest::kDebugWithAIMsgId).size() >= 2; }));
  const auto ai = Sent(CBehaviorTest::kDebugWithAIMsgId);
  ASSERT_EQ(ai.size(), 2u);
  EXPECT_EQ(ai[0].para.substr(2), std::string(1, '\x01'));
  EXPECT_EQ(ai[1].para.substr(2), std::string(1, '\x00'));
}

TEST_F(TestPanelRoadTest, TheCardCheckSwitchSetsThePlayCheckAndTellsTheServer) {
  enter();
  clickOn(part("Button_NoCheckCard"));
  EXPECT_TRUE(LMOneWordSetting::getInstance()->getCheckCard()) << "cards go unchecked";
  EXPECT_TRUE(Shown(part("Button_CheckCard")));
  clickOn(part("Button_CheckCard"));
  EXPECT_FALSE(LMOneWordSetting::getInstance()->getCheckCard());
  EXPECT_TRUE(Shown(part("Button_NoCheckCard")));
  ASSERT_TRUE(RunUntil([&] { return Commands(CBehaviorTest::kMsgFirstGive).size() >= 2; }));
  const auto sent = Commands(CBehaviorTest::kMsgFirstGive);
  EXPECT_EQ(sent[0].back(), '\x01');
  EXPECT_EQ(sent[1].back(), '\x00');
}

TEST_F(TestPanelRoadTest, TheDirectResultSendsTheTypedValuesBySeat) {
  enter();
  type("TextField_Order", "1");
  type("TextField_Multy", "2,3,4,9");
  type("TextField_Score", "100,,4294967246");
  clickOn(part("Button_DiretResult"));
  ASSERT_TRUE(RunUntil([&] { return !Commands(CBehaviorTest::kMsgTestValues).empty(); }));
  const std::string values = Commands(CBehaviorTest::kMsgTestValues).at(0);
  // View chair 1 is server chair 0. View chairs 0, 1, 2 sit at server chairs 2, 0, 1: the
  // multiples 2, 3, 4 land at 3, 4, 2; the fourth piece has no seat. The empty score piece is
  // dropped, so -50 is the second piece (view chair 1, server chair 0).
  const std::string golden =
      std::string("\x00", 1) + Int32(3) + Int32(4) + Int32(2) + Int32(-50) + Int32(0) + Int32(100);
  ASSERT_GE(values.size(), 25u);
  EXPECT_EQ(values.substr(values.size() - 25), golden);
}

TEST_F(TestPanelRoadTest, EmptyFieldsGiveTheLocalSeatFirstAndZeros) {
  enter();
  clickOn(part("Button_DiretResult"));
  ASSERT_TRUE(RunUntil([&] { return !Commands(CBehaviorTest::kMsgTestValues).empty(); }));
  const std::string values = Commands(CBehaviorTest::kMsgTestValues).at(0);
  ASSERT_GE(values.size(), 25u);
  EXPECT_EQ(values.substr(values.size() - 25), std::string("\x02", 1) + std::string(24, '\0'));
}

TEST_F(TestPanelRoadTest, WithoutABodyPanelNothingShowsAndOnlyTheSwitchesAreCleared) {
  LMOneWordSetting::getInstance()->setCheckCard(true);
  LMOneWordSetting::getInstance()->setAutoNotGiveCard(true);
  enter(false);
  EXPECT_EQ(m_panel->getRoot(), nullptr);
  EXPECT_FALSE(LMOneWordSetting::getInstance()->getCheckCard());
  EXPECT_FALSE(LMOneWordSetting::getInstance()->isAutoNotGiveCard());
  Frames(10);
  EXPECT_TRUE(Sent(CBehaviorTest::kDebugWithAIMsgId).empty());
}

// Leaving the table removes the panel; entering again builds it in its first state.
TEST_F(TestPanelRoadTest, EveryEntryBuildsThePanelAfresh) {
  enter();
  clickOn(part("Button_AI"));
  enter();
  ASSERT_NE(m_panel->getRoot(), nullptr);
  EXPECT_TRUE(Shown(part("Button_AI")));
  EXPECT_FALSE(Shown(part("Button_AI_Not")));
}

}  // namespace
