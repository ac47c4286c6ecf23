// The road from the platform lobby's hand-over to the lobby on the real game-logic units: the
// login behaviour starts the login over the loopback peers, the after-login chain reads the
// tables and asks the services, and the login's decision sends the player to the lobby or back
// into a game the servers still hold.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/LoginStartSeam.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"
#include "support/LobbyWorld.h"

namespace {

constexpr int kLoginResponse = 4;

class LoginRoadTest : public lobbytest::LobbyWorld {
protected:
  void SetUp() override {
    dir.write("Config/SceneInfo.ini",
              "[all]\nShowScenesInfoCount=1\n[ShowScenesInfo0]\nPlayMode=3\nPlayModeName=Classic\n");
    ASSERT_TRUE(StartLogic());
    local.listen({kLoginResponse, LM_EV_LGE_LOGIN_REPLAY, LM_EV_UI_LOGIN_END_RSP});
  }
  // The login as the login scene starts it; true once the response came and the directory
  // holds the session.
  bool LogInFromTheLobby() {
    NLogic::ILoginStart* start = Unit<NLogic::ILoginStart>();
    EXPECT_NE(start, nullptr);
    if (start == nullptr) return false;
    start->loginWithHandOver();
    return RunUntil([&] { return !local.Heard(kLoginResponse).empty() && Data()->m_userInfo.nLoginStage == 3; });
  }
  static LMInGameUserData* Table() { return LMDataManager::GetInstancePtr()->getInGameUserData(); }
};

TEST_F(LoginRoadTest, LogsInReadsTheTablesAndAsksTheServices) {
  ASSERT_TRUE(LogInFromTheLobby());
  const auto response = local.Heard(kLoginResponse);
  ASSERT_EQ(response.size(), 1u);
  EXPECT_EQ(response[0].param.nResult, 0);
  EXPECT_EQ(response[0].param.nParam1, 0);
  const auto& modes = LMDataManager::GetInstancePtr()->getOuterGameData()->m_vecPlayModeData;
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].strPlayModeName, "Classic");
  // The items, the player configuration and the newbie check reach the directory.
  ASSERT_TRUE(RunUntil(
      [&] { return directory.CountOf(15903) >= 1 && directory.CountOf(16065) >= 4 && directory.CountOf(16028) >= 1; }));
  // No game is held: the lobby's units stay current and no replay is raised.
  Frames(30);
  EXPECT_TRUE(local.Heard(LM_EV_LGE_LOGIN_REPLAY).empty());
  EXPECT_EQ(logic->getCurrentUnitManager(), logic->getOuterUnitManager());
}

TEST_F(LoginRoadTest, AGameTheServersHoldIsEnteredAgain) {
  roomtest::Recommend held;
  held.locked = 1;
  held.lockServer = roomtest::kServerId;
  held.lockRoom = 3;
  directory.SetReply(6100, roomtest::RecommendPara(held, nettest::kGameId));
  ASSERT_TRUE(LogInFromTheLobby());
  ASSERT_TRUE(RunUntil([&] { return !local.Heard(LM_EV_LGE_LOGIN_REPLAY).empty(); }));
  EXPECT_TRUE(local.Heard(LM_EV_UI_LOGIN_END_RSP).empty());
  EXPECT_TRUE(Table()->m_bIsReplay);
  EXPECT_EQ(Table()->m_shSvrID, roomtest::kServerId);
  EXPECT_EQ(Table()->m_shRoomID, 3);

  // The login scene's answer when the table's resources are there: back into the game.
  peers::CGamePeer::LoginAnswer answer;
  answer.dialogId = 101;
  answer.playerId = 101;
  answer.uin = lobbytest::kUin;
  answer.tableId = 7;
  answer.seatId = 1;
  gamePeer.AnswerRoomEntry(answer);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_LOGIN_REPLAY_ENTER, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Data()->m_userInfo.nRoomStatus >= 3; }));
  EXPECT_GE(gamePeer.CountOf(15801), 1u);
  // The room's answer ends the replay: a later entry from the lobby is a plain one again.
  EXPECT_TRUE(RunUntil([&] { return !Table()->m_bIsReplay; }));
}

}  // namespace
