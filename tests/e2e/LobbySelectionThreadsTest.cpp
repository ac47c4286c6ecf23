// The lobby's road into a room over the real stack: the client logged in against the loopback
// peers (the lobby world), the real lobby scene on the shipped layouts with its selection
// panels, the real room units; a player clicks a play mode, a session tab and a room through the
// engine's view, and the room's quick entry reaches the directory and the game peer; the loading
// screen covers the lobby until the game server's answer brings the table scene. The quick
// start does the same with the room recommended for the player's beans. The loopback world's
// own tables, as the local-servers tool writes them, lead the same ways into its classic room.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Source/Scene/Main/GameScene.h"
#include "Source/Scene/Main/LobbyScene.h"
#include "Source/Scene/SceneManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"
#include "framework/Event/EventManager.h"
#include "peers/LobbyTables.h"
#include "sdk/Transaction/RoomFixture.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"

namespace {

using lobbyroad::ListedRoom;
using lobbyroad::LoadingShown;
using lobbyroad::Mode;
using lobbyroad::Room;
using lobbyroad::Session;

constexpr int32_t kPlain = 21;   // classic, beans 1000 to 100000
constexpr int32_t kRich = 22;    // classic, beans from 50000
constexpr int32_t kSmall = 23;   // classic, beans up to 1000
constexpr int32_t kSecond = 24;  // classic, beans 1000 to 100000: the room clicked
constexpr int64_t kBeans = 5000;

class LobbySelectionRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    ASSERT_NO_FATAL_FAILURE(StartScreen());
    m_manager->registerScene(LMGameScene::kSceneName, &LMGameScene::createScene);
    m_engine.runEmptyScene();

    // Two play modes: the classic one lists the rooms of its first session at once, with a
    // second session on the next tab; the ranked one has its own panel.
    Outer()->m_vecSceneData = {Room(kPlain, 0, 1000, 100000, "Plain"), Room(kRich, 0, 50000, -1, "Rich"),
                               Room(kSmall, 0, 0, 1000, "Small"), Room(kSecond, 0, 1000, 100000, "Second")};
    lobbyroad::Configure({Session("jingdian", 1, {kPlain, kRich}), Session("jingdian", 1, {kSmall, kSecond}),
                          Session("jingdian", 1, {kPlain})},
                         {Mode("jingdian", false, {0, 1}), Mode("jingji", false, {2})});
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean = kBeans;
    local.listen({LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING});
  }
  static LMOuterGameData* Outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  // Time for the selection timelines to end (0.07 s a frame, at most 9 frames).
  void Settle() { Tick(60); }
  bool AtTheTable() { return dynamic_cast<LMGameScene*>(m_engine.director()->getRunningScene()) != nullptr; }
  // The lobby open on the classic mode's first session, settled.
  void OpenClassicMode() {
    m_manager->replaceScene(LMOuterMainScene::kSceneName);
    Tick();
    ASSERT_NE(Lobby(), nullptr);
    Settle();
    Click(lobbyroad::ModeButton(1));
    Settle();
  }
  // The directory recommends a room of that scene; the game peer seats the player.
  void AnswerEntryInto(int32_t scene) {
    roomtest::Recommend recommend;
    recommend.searchScene = static_cast<uint32_t>(scene);
    recommend.scene = static_cast<uint32_t>(scene);
    directory.SetReply(6100, roomtest::RecommendPara(recommend, nettest::kGameId));
    gamePeer.AnswerRoomEntry(SeatedAt7(kBeans));
  }
  // After the entry was clicked: the loading screen over the lobby, one room login at the game
  // peer for that scene, and the table scene once the game server has answered.
  void ExpectEnteredAtTheTable(int32_t scene, size_t recommendations, size_t logins) {
    EXPECT_TRUE(LoadingShown()) << "the loading screen covers the lobby";
    EXPECT_FALSE(AtTheTable());
    ASSERT_TRUE(TickUntil([&] { return gamePeer.CountOf(15801) > logins; })) << "the room login at the game peer";
    EXPECT_EQ(RecommendedScenes(recommendations), std::vector<uint32_t>{static_cast<uint32_t>(scene)});
    EXPECT_EQ(Outer()->m_nCurSelectSceneID, scene);
    EXPECT_EQ(LMDataManager::GetInstancePtr()->getInGameUserData()->getSceneID(), scene);
    EXPECT_EQ(local.Heard(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING).size(), 1u) << "the loading screen asked for";
    EXPECT_TRUE(TickUntil([&] { return AtTheTable(); })) << "the table scene after the game server's answer";
    EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kGameScene);
    EXPECT_EQ(gamePeer.CountOf(15801), logins + 1);
    EXPECT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus == 4; })) << "in the room";
  }
  // The scenes the directory was asked to recommend a room of, from the given request on.
  std::vector<uint32_t> RecommendedScenes(size_t from) {
    std::vector<uint32_t> scenes;
    const std::vector<lobbytest::SentRequest> sent = Sent(6100);
    for (size_t i = from; i < sent.size(); ++i) {
      const auto request = Decode<AppQuickGameSvr::CReqRecommandRoom>(sent[i]);
      scenes.push_back(request ? request->stSearchInfo.stSearchTypeDefinedCondition.stSearchCondition.dwSceneID : 0u);
    }
    return scenes;
  }
};

TEST_F(LobbySelectionRoadTest, AModeATabAndARoomClickedEnterThatRoomAtTheGamePeer) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  // The classic mode: its first session's rooms on the first tab.
  OpenClassicMode();
  ASSERT_NE(ListedRoom(kPlain), nullptr) << "the first session's rooms";
  EXPECT_EQ(ListedRoom(kSecond), nullptr);
  // The second tab: the second session's rooms.
  Click(Control("Panel_SelectRoom_04", "Panel_Tab_Room_02"));
  Settle();
  NDisplay::UIRoomItem* room = ListedRoom(kSecond);
  ASSERT_NE(room, nullptr) << "the second session's rooms";
  EXPECT_EQ(ListedRoom(kPlain), nullptr);
  EXPECT_EQ(directory.CountOf(6100), recommendations) << "no entry before a room is clicked";
  EXPECT_EQ(gamePeer.CountOf(15801), logins);
  EXPECT_FALSE(LoadingShown());

  // The room: the directory recommends a room of its scene, the game peer takes the login.
  AnswerEntryInto(kSecond);
  Click(room->getItemRoot());
  ExpectEnteredAtTheTable(kSecond, recommendations, logins);
}

TEST_F(LobbySelectionRoadTest, TheQuickStartEntersTheRoomRecommendedForThePlayersBeans) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  OpenClassicMode();
  // With 5,000 beans: not the small room (up to 1,000) nor the rich one (from 50,000).
  AnswerEntryInto(kPlain);
  Click(Control("Pnl_QuickSelect", "Btn_QuickStart_main"));
  ExpectEnteredAtTheTable(kPlain, recommendations, logins);
}

TEST_F(LobbySelectionRoadTest, WithoutTheTablePackageARoomClickedWaitsForTheDownloadAndEntersNothing) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  OpenClassicMode();
  NDisplay::UIRoomItem* room = ListedRoom(kPlain);
  ASSERT_NE(room, nullptr);
  const int32_t chosen = Outer()->m_nCurSelectSceneID;
  // The package is still on its way: the room's click opens the wait over the lobby.
  lobbyroad::RecordTablePackage(dir, false);
  AnswerEntryInto(kPlain);
  EXPECT_FALSE(lobbyroad::DownloadWaitShown());
  Click(room->getItemRoot());
  Settle();
  EXPECT_TRUE(lobbyroad::DownloadWaitShown()) << "the wait for the table's package";
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Outer()->m_nCurSelectSceneID, chosen) << "no room chosen";
  // Nothing goes out: no recommendation, no room login, the lobby stays.
  Tick(60);
  EXPECT_EQ(directory.CountOf(6100), recommendations);
  EXPECT_EQ(gamePeer.CountOf(15801), logins);
  EXPECT_TRUE(local.Heard(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING).empty());
  EXPECT_FALSE(AtTheTable());
  EXPECT_EQ(m_manager->getCurrentSceneName(), LMSceneManager::kOuterMainScene);
}

// The loopback world's tables in the program folder (scenes, sessions, texts), read as at program
// start in place of the configuration above: the classic mode's card lists the one classic room,
// which the player (5,000 beans) enters by its click or by quick start.
enum class LoopbackRoad { kRoom, kQuickStart };

class LoopbackTablesRoadTest : public LobbySelectionRoadTest, public ::testing::WithParamInterface<LoopbackRoad> {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LobbySelectionRoadTest::SetUp());
    Outer()->m_vecSceneData.clear();
    Outer()->m_mapSceneData.clear();
    lobbyroad::Configure({}, {});
    m_savedStrings = Outer()->m_mapStringInfo;
    Outer()->m_mapStringInfo.clear();
    dir.write("Config/SceneInfo.ini", peers::SceneTable());
    dir.write("Config/SessionRoomCfgNew.ini", peers::SessionTable());
    dir.write("Config/StringInfo.ini", peers::StringTable());
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
    ASSERT_EQ(Outer()->m_SessionCfg.vecModeBtnCfg.size(), 1u) << "the session table read";
    ASSERT_NE(Outer()->getSceneDataBySceneID(peers::kClassicScene), nullptr) << "the scene table read";
    EXPECT_EQ(Outer()->getStringByID(8), peers::StringTexts().at(8)) << "the string table read";
  }
  void TearDown() override {
    LobbySelectionRoadTest::TearDown();
    Outer()->m_mapStringInfo = m_savedStrings;
  }
  std::map<uint32_t, std::string> m_savedStrings;
};

TEST_P(LoopbackTablesRoadTest, TheClassicCardsRoomIsEnteredByItsClickOrByQuickStart) {
  const size_t recommendations = directory.CountOf(6100);
  const size_t logins = gamePeer.CountOf(15801);
  OpenClassicMode();
  NDisplay::UIRoomItem* room = ListedRoom(peers::kClassicScene);
  ASSERT_NE(room, nullptr) << "the classic mode lists its room";
  AnswerEntryInto(peers::kClassicScene);
  Click(GetParam() == LoopbackRoad::kRoom ? room->getItemRoot() : Control("Pnl_QuickSelect", "Btn_QuickStart_main"));
  ExpectEnteredAtTheTable(peers::kClassicScene, recommendations, logins);
}

INSTANTIATE_TEST_SUITE_P(Roads, LoopbackTablesRoadTest,
                         ::testing::Values(LoopbackRoad::kRoom, LoopbackRoad::kQuickStart),
                         [](const ::testing::TestParamInfo<LoopbackRoad>& road) {
                           return road.param == LoopbackRoad::kRoom ? "Room" : "QuickStart";
                         });

}  // namespace
