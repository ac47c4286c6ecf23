// The three scenes on one road, as the scene manager and the director drive them: the login
// scene runs first, the login's events bring the real lobby, a room entry replaces it by the
// table, and leaving the table brings back the same lobby, whose first-entry duties ran once.
#include <gtest/gtest.h>

#include <algorithm>

#include "LobbySceneFixture.h"
#include "LoginSceneFixture.h"
#include "gen/framework/Event/LMEventId.h"

namespace gamescenetest {
namespace {

class SceneRoadTest : public LoginSceneFixture {
protected:
  void SetUp() override {
    LoginSceneFixture::SetUp();
    // The real lobby in the stand-in's place.
    m_manager->unregisterScene(LMOuterMainScene::kSceneName);
    m_manager->registerScene(LMOuterMainScene::kSceneName, &LMOuterMainScene::create);
    LMOuterMainScene::resetOnceDuties();
  }
  void addUnits(StandInUnits& units) override {
    units.addUnit(new LobbyPlayerInfoUnit(), NLogic::ILobbyPlayerInfo::kUnitName);
  }
  void TearDown() override {
    LoginSceneFixture::TearDown();
    LMOuterMainScene::resetOnceDuties();
  }
  size_t count(const std::string& line) const { return static_cast<size_t>(std::count(log.begin(), log.end(), line)); }
};

TEST_F(SceneRoadTest, FromTheLoginSceneToTheLobbyToTheTableAndBack) {
  m_store = std::make_unique<lmtest::OneSceneStore>(kSceneId, 26);
  ASSERT_NE(startLogin(), nullptr);
  EXPECT_EQ(only({"hand-over"}), Log{"hand-over login"});
  ASSERT_TRUE(m_manager->isCached(LMOuterMainScene::kSceneName)) << "the lobby is built while the login runs";
  send(4, 0);
  send(LM_EV_LTU_RSP_GET_AVATAR_LIST);
  send(LM_EV_LTU_RSP_NEWBIE_GUIDE_FLAG);
  send(LM_EV_UI_LOGIN_END_RSP, 0, LMOuterMainScene::kSceneName);
  director()->mainLoop(0.2f);
  step();
  auto* lobby = dynamic_cast<LMOuterMainScene*>(director()->getRunningScene());
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->getRecipients().size(), 75u);
  EXPECT_EQ(count("relief funds"), 1u);

  // A room entry: the table of the room's play mode replaces the lobby.
  m_manager->replaceScene(LMGameScene::kSceneName);
  step();
  ASSERT_NE(dynamic_cast<LMGameScene*>(director()->getRunningScene()), nullptr);
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMGameScene::kSceneName);

  // Leaving the table: the same lobby, its recipients and first-entry duties not made again.
  m_manager->replaceScene(LMOuterMainScene::kSceneName);
  step();
  EXPECT_EQ(director()->getRunningScene(), lobby);
  EXPECT_EQ(lobby->getRecipients().size(), 75u);
  EXPECT_EQ(count("relief funds"), 1u);
  EXPECT_EQ(count("clear record flags"), 3u) << "two entries and the exit between them";
}

}  // namespace
}  // namespace gamescenetest
