// The login scene's hand-over over the real stack: the client logged in against the loopback
// peers, the login scene kept in the scene cache as the program keeps it, shown first and
// handing over to the lobby on the login's end. A room then entered from the lobby brings
// exactly one table scene: the login scene, still alive in the cache, leaves the room entry's
// answer to the lobby. Shown again (as after the resource download), the login scene takes the
// answer of a room entry itself and leads to the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/LoginInfoData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/LoginScene.h"
#include "Source/Scene/SceneManager.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Transaction/RoomFixture.h"

namespace handover {
namespace {

constexpr int32_t kRoom = 21;  // classic, beans 1000 to 100000
constexpr int64_t kBeans = 5000;

class LoginHandOverRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    // Every table scene the manager builds is counted (only compared, never used afterwards).
    m_manager->registerScene(LMGameScene::kSceneName, [this]() -> cocos2d::CCScene* {
      cocos2d::CCScene* scene = LMGameScene::createScene();
      if (scene) m_tables.push_back(scene);
      return scene;
    });
    m_manager->registerScene(LMLoginSceneEx::kSceneName, &LMLoginSceneEx::createScene);
    m_engine.runEmptyScene();

    LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecSceneData = {
        lobbyroad::Room(kRoom, 0, 1000, 100000, "Plain")};
    lobbyroad::Configure({lobbyroad::Session("jingdian", 1, {kRoom})}, {lobbyroad::Mode("jingdian", false, {0})});
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = kBeans;
    m_savedLoginType = LoginInfo()->getLoginType();
  }
  void TearDown() override {
    LoginInfo()->setLoginType(m_savedLoginType);
    LobbyOverWorld::TearDown();
  }
  static LMLoginInfoData* LoginInfo() { return LMDataManager::GetInstancePtr()->getLoginInfoData(); }
  bool AtTheTable() { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()) != nullptr; }
  bool AtTheLogin() { return dynamic_cast<LMLoginSceneEx*>(m_engine.director()->getRunningScene()) != nullptr; }

  // The program's start: the login scene built into the cache and shown. The player has logged
  // in already (a developer login, ready at its first confirmation); the login's end names the
  // lobby, and the scene hands over to it a tenth of a second later.
  void ShowTheLoginAndHandOver() {
    LoginInfo()->setLoginType(E_LOGIN_TYPE_PC);
    m_manager->preloadScene(LMLoginSceneEx::kSceneName);
    m_manager->replaceScene(LMLoginSceneEx::kSceneName);
    Tick(2);
    ASSERT_TRUE(AtTheLogin());
    LMFramework::LMEventParamBase end;
    end.strParam1 = LMSceneManager::kOuterMainScene;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LOGIN_END_RSP, &end);
    ASSERT_TRUE(TickUntil([&] { return Lobby() != nullptr; })) << m_manager->getCurrentSceneName();
    Tick(10);
  }
  // The game peer seats the player at a room of kRoom the directory recommends.
  void AnswerTheEntry() {
    roomtest::Recommend recommend;
    recommend.searchScene = static_cast<uint32_t>(kRoom);
    recommend.scene = static_cast<uint32_t>(kRoom);
    directory.SetReply(6100, roomtest::RecommendPara(recommend, nettest::kGameId));
    gamePeer.AnswerRoomEntry(SeatedAt7(kBeans));
  }
  // At the table with the one table scene built, still running some frames later.
  void ExpectOneTableScene() {
    ASSERT_TRUE(TickUntil([&] { return AtTheTable(); })) << m_manager->getCurrentSceneName();
    EXPECT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "in the room";
    Tick(30);
    ASSERT_TRUE(AtTheTable());
    ASSERT_EQ(m_tables.size(), 1u) << "table scenes built for one room entry";
    EXPECT_EQ(m_engine.director()->getRunningScene(), m_tables[0]);
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
  }

  std::vector<cocos2d::CCScene*> m_tables;
  int m_savedLoginType = 0;
};

TEST_F(LoginHandOverRoadTest, ARoomEnteredFromTheLobbyAfterTheLoginBuildsOneTableScene) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  const size_t logins = gamePeer.CountOf(15801);
  Click(lobbyroad::ModeButton(1));
  Tick(60);
  NDisplay::UIRoomItem* room = lobbyroad::ListedRoom(kRoom);
  ASSERT_NE(room, nullptr);
  AnswerTheEntry();
  Click(room->getItemRoot());
  ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login at the game peer";
  ASSERT_NO_FATAL_FAILURE(ExpectOneTableScene());
  EXPECT_FALSE(capture.contains("replace to GameScene")) << "the login scene stayed out of the lobby's entry";
}

TEST_F(LoginHandOverRoadTest, TheLoginSceneShownAgainLeadsARoomEntryToTheTable) {
  ASSERT_NO_FATAL_FAILURE(ShowTheLoginAndHandOver());
  // Back to the cached login scene, as the resource download does; the logic enters a room
  // (as for a game the servers hold) and the login scene brings the table.
  m_manager->replaceScene(LMLoginSceneEx::kSceneName);
  ASSERT_TRUE(TickUntil([&] { return AtTheLogin(); }));
  Tick(2);
  ASSERT_TRUE(AtTheLogin());
  ASSERT_TRUE(m_tables.empty());
  // The held game's room, as the lock query's answer records it.
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kRoom);
  ASSERT_TRUE(EnterTable(static_cast<uint32_t>(kRoom), kBeans));
  ASSERT_NO_FATAL_FAILURE(ExpectOneTableScene());
  EXPECT_TRUE(capture.contains("replace to GameScene"));
}

}  // namespace
}  // namespace handover
